// The bonus chapter as the rest of the game sees it: the description its folder registers. Its rooms, scenes and
// mini-games are named in load order, each with its maker.
#include "game/levels/levelext/levelext_chapter.hpp"
#include "game/levels/levelext/ho_barriermagic4/ho_barriermagic4.hpp"
#include "game/levels/levelext/ho_diligentstudent4/ho_diligentstudent4.hpp"
#include "game/levels/levelext/ho_pastevents4/ho_pastevents4.hpp"
#include "game/levels/levelext/ho_realitycomparison4/ho_realitycomparison4.hpp"
#include "game/levels/levelext/mg_cleansingfromfilth4/mg_cleansingfromfilth4.hpp"
#include "game/levels/levelext/mg_forgesounds4/mg_forgesounds4.hpp"
#include "game/levels/levelext/mg_imprisonment4/mg_imprisonment4.hpp"
#include "game/levels/levelext/mg_sourceoffilth4/mg_sourceoffilth4.hpp"
#include "game/levels/levelext/mod_levelext_inv.hpp"
#include "game/levels/levelext/rm_anothersource4/rm_anothersource4.hpp"
#include "game/levels/levelext/rm_anotherstore4/rm_anotherstore4.hpp"
#include "game/levels/levelext/rm_changedcontrol4/rm_changedcontrol4.hpp"
#include "game/levels/levelext/rm_changedhall4/rm_changedhall4.hpp"
#include "game/levels/levelext/rm_ladyashouse4/rm_ladyashouse4.hpp"
#include "game/levels/levelext/rm_magicalforge4/rm_magicalforge4.hpp"
#include "game/levels/levelext/rm_storagecontrol4/rm_storagecontrol4.hpp"
#include "game/levels/levelext/rm_storagelibrary4/rm_storagelibrary4.hpp"
#include "game/levels/levelext/rm_worldshall4/rm_worldshall4.hpp"

namespace curio::game {

// Builds the whole chapter description in one local Chapter and returns it by value, so the caller
// gets its own and no state is kept here between calls. Two kinds of names go in: those taken from
// classes, which the compiler checks, and plain strings in the tables below, which it doesn't.
// Rooms in those tables go by their short form, such as "worldshall4", while the first column of
// the gates has the prefixed form, "rm_worldshall4". A rename therefore has to be carried through
// gates, videos and map rooms by hand.
Chapter LevelextChapter() {
  Chapter c;
  c.id = "levelext";
  c.number = 4;
  c.track = "ext";
  c.story = ChapterStory::Bonus;
  // The name and the maker come from the same class and have to change together, or the chapter
  // would name one inventory and build another.
  c.inventory = LevelextInv::kName;
  c.make_inventory = MakerOf<LevelextInv>();
  // Taken from the room's class, so a changed kName follows by itself. The same room stands first
  // in the map rooms below.
  c.start_room = RmWorldshall4::kName;
  // Scenes come first, then mini-games, then rooms in the order of the map rooms below.
  c.modules = {ModuleOf<HoPastevents4>(),     ModuleOf<HoRealitycomparison4>(), ModuleOf<HoDiligentstudent4>(),
               ModuleOf<HoBarriermagic4>(),   ModuleOf<MgSourceoffilth4>(),     ModuleOf<MgCleansingfromfilth4>(),
               ModuleOf<MgImprisonment4>(),   ModuleOf<MgForgesounds4>(),       ModuleOf<RmWorldshall4>(),
               ModuleOf<RmStoragecontrol4>(), ModuleOf<RmAnothersource4>(),     ModuleOf<RmLadyashouse4>(),
               ModuleOf<RmAnotherstore4>(),   ModuleOf<RmChangedhall4>(),       ModuleOf<RmChangedcontrol4>(),
               ModuleOf<RmStoragelibrary4>(), ModuleOf<RmMagicalforge4>()};
  // Only the function's address is handed over: building the description doesn't ask for the rows.
  c.progress_rows = &LevelextProgressRows;
  // Its finale closes the list.
  c.milestones = {"win_imprisonment4"};
  // The same string as the one milestone above; change both together.
  c.finale = "win_imprisonment4";
  // Rows are sorted by module name, not by route. For a room, 1 marks the room before it in the
  // map rooms and 0 the one after: rm_ladyashouse4 has anothersource4 with 1 and anotherstore4
  // with 0. The first room so has no 1 row and the last no 0 row. Scenes and mini-games have one
  // row each, with 1. A room put into the middle of the route needs two rows of its own and a
  // changed row in both neighbours.
  c.gates = {
      {"ho_barriermagic4", "changedcontrol4", 1},
      {"ho_diligentstudent4", "ladyashouse4", 1},
      {"ho_pastevents4", "worldshall4", 1},
      {"ho_realitycomparison4", "anothersource4", 1},
      {"mg_cleansingfromfilth4", "anothersource4", 1},
      {"mg_forgesounds4", "storagelibrary4", 1},
      {"mg_imprisonment4", "changedcontrol4", 1},
      {"mg_sourceoffilth4", "worldshall4", 1},
      {"rm_anothersource4", "storagecontrol4", 1},
      {"rm_anothersource4", "ladyashouse4", 0},
      {"rm_anotherstore4", "ladyashouse4", 1},
      {"rm_anotherstore4", "changedhall4", 0},
      {"rm_changedcontrol4", "changedhall4", 1},
      {"rm_changedcontrol4", "storagelibrary4", 0},
      {"rm_changedhall4", "anotherstore4", 1},
      {"rm_changedhall4", "changedcontrol4", 0},
      {"rm_ladyashouse4", "anothersource4", 1},
      {"rm_ladyashouse4", "anotherstore4", 0},
      {"rm_magicalforge4", "storagelibrary4", 1},
      {"rm_storagecontrol4", "worldshall4", 1},
      {"rm_storagecontrol4", "anothersource4", 0},
      {"rm_storagelibrary4", "changedcontrol4", 1},
      {"rm_storagelibrary4", "magicalforge4", 0},
      {"rm_worldshall4", "storagecontrol4", 0},
  };
  // Grouped by room; a room without clips, such as changedhall4, has no row. The second value of a
  // clip is text, not a number.
  c.videos = {
      {"anothersource4",
       {{"vid_anothersource4_trap4", "1.334"},
        {"vid_anothersource4_trip4", "1.334"},
        {"vid_anothersource4_purification4", "1.334"}}},
      {"anotherstore4", {{"vid_anotherstore4_returnbymotorbike4", "1.334"}}},
      // Scene data places this one at its own size.
      {"changedcontrol4", {{"vid_changedcontrol4_outro4", "1.334"}, {"vid_changedcontrol4_barrier_destruction", "1"}}},
      {"ladyashouse4", {{"vid_ladyashouse4_portaltostore4", "1.334"}}},
      {"storagelibrary4", {{"vid_storagelibrary4_gotoforge4", "1.334"}}},
      {"worldshall4", {{"vid_worldshall4_intro4", "1.334"}, {"vid_worldshall4_portalfailure4", "1.334"}}},
  };
  // No tutorial pages of its own: the bonus chapter shares the main story's record and its pages.
  // The finale ends in the credits, which lead back to the menu: it hands on to no chapter.
  c.map_rooms = {"worldshall4",  "storagecontrol4", "anothersource4",  "ladyashouse4", "anotherstore4",
                 "changedhall4", "changedcontrol4", "storagelibrary4", "magicalforge4"};
  // The names stand without the "inv_" that the deploy code puts before its icons' names.
  c.counters = {{"portalactivator4", 3},
                {"realitydata4", 2},
                {"magicalsymbol4", 5},
                {"magicalreagent4", 3},
                {"clavichordkey4", 4}};
  return c;
}

}  // namespace curio::game
