// Chapter 2 as the rest of the game sees it: the description its folder registers.
#include "game/levels/level2/ho_whoarethesepeople2/ho_whoarethesepeople2.hpp"
#include "game/levels/level2/ho_bookpicture2/ho_bookpicture2.hpp"
#include "game/levels/level2/ho_poisonousplants2/ho_poisonousplants2.hpp"
#include "game/levels/level2/mg_perfumemaking2/mg_perfumemaking2.hpp"
#include "game/levels/level2/mg_codecracking2/mg_codecracking2.hpp"
#include "game/levels/level2/mg_fightwithladya2/mg_fightwithladya2.hpp"
#include "game/levels/level2/rm_anotherportal2/rm_anotherportal2.hpp"
#include "game/levels/level2/rm_ladyashouse2/rm_ladyashouse2.hpp"
#include "game/levels/level2/rm_attic2/rm_attic2.hpp"
#include "game/levels/level2/rm_anotherstore2/rm_anotherstore2.hpp"
#include "game/levels/level2/rm_storeroom2/rm_storeroom2.hpp"
#include "game/levels/level2/rm_changedportal2/rm_changedportal2.hpp"
#include "game/levels/level2/rm_anothersource2/rm_anothersource2.hpp"
#include "game/levels/level2/level2_chapter.hpp"
#include "game/levels/level2/mod_level2_inv.hpp"

namespace curio::game {

// Fills a new description on each call and keeps no state. Modules and the start room take their
// names from the classes, but the tables below use plain strings that the compiler cannot check,
// so renaming a room or scene means changing its rows here as well.
Chapter Level2Chapter() {
  Chapter c;
  c.id = "level2";
  c.number = 2;
  // The name and the maker must come from the same class, so change both together.
  c.inventory = Level2Inv::kName;
  c.make_inventory = MakerOf<Level2Inv>();
  c.start_room = RmAnotherportal2::kName;
  c.modules = {ModuleOf<HoWhoarethesepeople2>(), ModuleOf<HoBookpicture2>(),  ModuleOf<HoPoisonousplants2>(),
               ModuleOf<MgPerfumemaking2>(),     ModuleOf<MgCodecracking2>(), ModuleOf<MgFightwithladya2>(),
               ModuleOf<RmAnotherportal2>(),     ModuleOf<RmLadyashouse2>(),  ModuleOf<RmAttic2>(),
               ModuleOf<RmAnotherstore2>(),      ModuleOf<RmStoreroom2>(),    ModuleOf<RmChangedportal2>(),
               ModuleOf<RmAnothersource2>()};
  // Passes the function itself, not its result, so building the description does not ask for the
  // rows.
  c.progress_rows = &Level2ProgressRows;
  // The first name carries its module prefix, the second is a room without one. Each link between
  // two rooms has two rows, one from either side, so adding or removing a link takes both. Rows
  // leading to the next room of `map_rooms` hold 0, and all the others hold 1: `rm_attic2` has 0
  // towards `anotherstore2` and 1 back to `ladyashouse2`.
  c.gates = {
      {"ho_bookpicture2", "anotherstore2", 1},
      {"ho_poisonousplants2", "changedportal2", 1},
      {"ho_whoarethesepeople2", "anotherportal2", 1},
      {"mg_codecracking2", "storeroom2", 1},
      {"mg_fightwithladya2", "anothersource2", 1},
      {"mg_perfumemaking2", "attic2", 1},
      {"rm_anotherportal2", "ladyashouse2", 0},
      {"rm_anothersource2", "changedportal2", 1},
      {"rm_anotherstore2", "attic2", 1},
      {"rm_anotherstore2", "storeroom2", 0},
      {"rm_attic2", "ladyashouse2", 1},
      {"rm_attic2", "anotherstore2", 0},
      {"rm_changedportal2", "storeroom2", 1},
      {"rm_changedportal2", "anothersource2", 0},
      {"rm_ladyashouse2", "anotherportal2", 1},
      {"rm_ladyashouse2", "attic2", 0},
      {"rm_storeroom2", "anotherstore2", 1},
      {"rm_storeroom2", "changedportal2", 0},
  };
  // Keyed by the owner's name without the module prefix; `level2_inv` is the inventory. An owner
  // may have several videos, as `anothersource2` does.
  c.videos = {
      {"level2_inv", {{"vid_level2_inv_taxicall2", "1.334"}}},
      {"anothersource2", {{"vid_anothersource2_keeperappearance2", "1.334"}, {"vid_anothersource2_outro2", "1.334"}}},
      {"attic2", {{"vid_attic2_transfertopast2", "1.334"}}},
      {"storeroom2", {{"vid_storeroom2_porcelaingoblet2", "1.334"}}},
  };
  // Both dialogues are listed under the inventory, `level2_inv`, and not under the scene or room
  // named in the first column.
  c.cameo = {
      {"win_whoarethesepeople2", "dlg_level2_inv_mother2_1", "level2_inv"},
      {"opn_anotherstore2", "dlg_level2_inv_mother2_2", "level2_inv"},
  };
  // The same pages as chapter 1's: a player coming from there keeps the pages already shown.
  c.tutorial_of = "level1";
  // The outro hands on to chapter 3.
  c.next_level = "level3";
  // A plain string, because this room belongs to the next chapter and is not among the modules
  // above. It keeps the `rm_` prefix that `map_rooms` leaves out.
  c.next_room = "rm_worldshall3";
  // The seven rooms in the order in which the gates link them, from the start room to the last.
  c.map_rooms = {"anotherportal2", "ladyashouse2",   "attic2",        "anotherstore2",
                 "storeroom2",     "changedportal2", "anothersource2"};
  // The name of the fight module without its `mg_` prefix.
  c.fights = {"fightwithladya2"};
  c.counters = {{"silvermirror2", 2}, {"chestslider2", 4}, {"ritualcandle2", 5}};
  return c;
}

}  // namespace curio::game
