// Chapter 2 as the rest of the game sees it: the description its folder registers.
#include "game/levels/level2/mod_level2.hpp"
#include "game/rooms/chapter_script.hpp"

namespace curio::game {

Chapter Level2Chapter() {
  Chapter c;
  c.id = "level2";
  c.number = 2;
  c.inventory = "level2_inv";
  c.start_room = Level2::kStartRoom;
  c.modules = Level2Modules();
  c.progress_rows = &Level2ProgressRows;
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
  c.videos = {
      {"level2_inv", {{"vid_level2_inv_taxicall2", "1.334"}}},
      {"anothersource2", {{"vid_anothersource2_keeperappearance2", "1.334"}, {"vid_anothersource2_outro2", "1.334"}}},
      {"attic2", {{"vid_attic2_transfertopast2", "1.334"}}},
      {"storeroom2", {{"vid_storeroom2_porcelaingoblet2", "1.334"}}},
  };
  c.cameo = {
      {"win_whoarethesepeople2", "dlg_level2_inv_mother2_1", "level2_inv"},
      {"opn_anotherstore2", "dlg_level2_inv_mother2_2", "level2_inv"},
  };
  // The same pages as chapter 1's: a player coming from there keeps the pages already shown.
  c.tutorial = StoryTutorialPages();
  // The outro hands on to chapter 3.
  c.next_level = "level3";
  c.next_room = "rm_worldshall3";
  c.register_modules = &RegisterLevel2;
  return c;
}

}  // namespace curio::game
