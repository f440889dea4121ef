// Chapter 1 as the rest of the game sees it: the description its folder registers.
#include "game/levels/level1/mod_level1.hpp"
#include "game/levels/level1/rm_worldshall1/rm_worldshall1.hpp"
#include "game/rooms/chapter_script.hpp"

namespace curio::game {

namespace {
std::vector<std::string> Milestones() {
  return {"opn_policestation1",
          "use_magnet1",
          "use_smallkey1",
          "use_instructorfigurine1",
          "use_policemanfigurine1",
          "use_flashlight1",
          "opn_hopersonalfile1",
          "win_hopersonalfile1",
          "use_letteropener1",
          "use_clip1",
          "use_napkins1",
          "use_scannerbuttons1",
          "use_scanner1",
          "win_researchplace1",
          "opn_souvenirshop1",
          "use_dagger1_1",
          "use_dagger1_2",
          "use_tweezers1",
          "use_symbolamulet1",
          "use_wires1",
          "use_insulatingtape1",
          "use_proof1",
          "use_domino1",
          "opn_mgdomino1",
          "win_mgdomino1",
          "opn_artifactsstock1",
          "use_mirror1",
          "use_banana1",
          "use_dollshairpin1",
          "use_dollsbelt1",
          "use_ultravioletlamp1",
          "win_accounting1ho",
          "use_coin1",
          "use_dollseye1",
          "use_scarf1",
          "use_buckle1",
          "use_shard1",
          "use_mirroredbill1"};
}

std::vector<ChapterGate> Gates() {
  return {
      {"ho_hoidentification1", "worldshall1", 1},
      {"ho_homoney1", "artifactsstock1", 1},
      {"ho_hopersonalfile1", "policestation1", 1},
      {"mg_mgbattle1", "portal1", 1},
      {"mg_mgcoordinates1", "worldshall1", 1},
      {"mg_mgdomino1", "souvenirshop1", 1},
      {"rm_artifactsstock1", "souvenirshop1", 1},
      {"rm_artifactsstock1", "portal1", 0},
      {"rm_magicspring1", "portal1", 1},
      {"rm_magicstore1", "worldshall1", 1},
      {"rm_policestation1", "souvenirshop1", 0},
      {"rm_portal1", "artifactsstock1", 1},
      {"rm_portal1", "worldshall1", 0},
      {"rm_souvenirshop1", "policestation1", 1},
      {"rm_souvenirshop1", "artifactsstock1", 0},
      {"rm_worldshall1", "portal1", 1},
      {"rm_worldshall1", "magicstore1", 0},
  };
}

std::vector<ChapterVideos> Videos() {
  return {
      {"level1_inv",
       {{"vid_level1_inv_hiddencamera1_clk_hiddencamera1", "1.334"},
        {"vid_level1_inv_bag1_failedmagic1", "1.334"},
        {"vid_level1_inv_transfer1_2", "1.334"}}},
      {"magicspring1", {{"vid_magicspring1_acquaintance1", "1.334"}}},
      {"policestation1", {{"vid_policestation1_intro1", "1.334"}, {"vid_policestation1_transfer1_1", "1.334"}}},
      {"portal1", {{"vid_portal1_keeper1", "1.334"}, {"vid_portal1_transfer1_3", "1.334"}}},
      {"souvenirshop1", {{"vid_souvenirshop1_guardian1", "1.334"}}},
      {"worldshall1", {{"vid_worldshall1_outro1", "1.334"}, {"vid_worldshall1_clew1", "1.334"}}},
  };
}

}  // namespace

Chapter Level1Chapter() {
  Chapter c;
  c.id = Level1::kName;
  c.number = 1;
  c.counted_always = true;
  c.inventory = "level1_inv";
  c.start_room = Level1::kStartRoom;
  c.modules = Level1Modules();
  c.progress_rows = &Level1ProgressRows;
  c.milestones = Milestones();
  c.gates = Gates();
  c.videos = Videos();
  c.cameo = {
      {"win_hopersonalfile1", "dlg_level1_inv_mother1_1", "level1_inv"},
      {"see_failedmagic1", "dlg_level1_inv_mother1_2", "level1_inv"},
      {"opn_worldshall1", "dlg_level1_inv_mother1_3", "level1_inv"},
  };
  c.tutorial = StoryTutorialPages();
  c.next_level = RmWorldshall1::kNextLevel;
  c.next_room = RmWorldshall1::kNextRoom;
  c.register_modules = &RegisterLevel1;
  return c;
}

}  // namespace curio::game
