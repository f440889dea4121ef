// Chapter 1 as the rest of the game sees it: the description its folder registers.
#include "game/levels/level1/ho_hoidentification1/ho_hoidentification1.hpp"
#include "game/levels/level1/ho_homoney1/ho_homoney1.hpp"
#include "game/levels/level1/ho_hopersonalfile1/ho_hopersonalfile1.hpp"
#include "game/levels/level1/mg_mgbattle1/mg_mgbattle1.hpp"
#include "game/levels/level1/mg_mgcoordinates1/mg_mgcoordinates1.hpp"
#include "game/levels/level1/mg_mgdomino1/mg_mgdomino1.hpp"
#include "game/levels/level1/level1_chapter.hpp"
#include "game/levels/level1/mod_level1_inv.hpp"
#include "game/levels/level1/rm_artifactsstock1/rm_artifactsstock1.hpp"
#include "game/levels/level1/rm_magicspring1/rm_magicspring1.hpp"
#include "game/levels/level1/rm_magicstore1/rm_magicstore1.hpp"
#include "game/levels/level1/rm_policestation1/rm_policestation1.hpp"
#include "game/levels/level1/rm_portal1/rm_portal1.hpp"
#include "game/levels/level1/rm_souvenirshop1/rm_souvenirshop1.hpp"
#include "game/levels/level1/rm_worldshall1/rm_worldshall1.hpp"

namespace curio::game {

namespace {
// Event names, spelled exactly as in the progress rows and kept in the same relative order. Only
// opn_, use_ and win_ events appear, not the pick-ups or dialogues, and the list ends at
// use_mirroredbill1, so the money scene and the portal add nothing to it. Renaming an event in the
// progress table means renaming it here as well, since the two are tied only by the text.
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

// Each row names a module with its prefix, then a room without the rm_ prefix. For the six ho_ and
// mg_ modules the room is the same one c.exits sends them back to, so the two tables have to
// change together. Neighbouring rooms on the main path appear from both sides: rm_souvenirshop1
// with policestation1 carries 1, and rm_policestation1 with souvenirshop1 carries 0.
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

// Videos are grouped under a room name without its prefix, or under level1_inv for those that
// belong to the inventory. The hidden camera's entry has to keep the name level1_deploy.cpp plays
// it by, and the second value is text, not a number.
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

// The last member of a page lists the objects it points at; pages that point at nothing leave it
// empty. These are plain scene names, so renaming a target means changing it here too:
// obj_deploy_inv_brokenscanner1_use_napkins1 is the napkins' place in the scanner's close-up.
// tutorial_ho1 also names another page of this list, tutorial_hint, which must keep its id.
std::vector<TutorialPage> TutorialPages() {
  return {
      {"tutorial_start", true, 512, 330, true, "", {}},
      {"tutorial_dialog", false, 590, 520, false, "", {{"obj_policestation1_dlg_chris1_1_focus", 0, 100, 0, false}}},
      {"tutorial_openzz", false, 780, 170, false, "", {{"gzz_policestation1_researchplace1", -60, -60, 4, false}}},
      {"tutorial_get", false, 512, 200, false, "", {{"spr_researchplace1_magnet1", -60, -60, 4, false}}},
      {"tutorial_use",
       false,
       340,
       530,
       false,
       "",
       {{"inv_magnet1", 0, -40, 3.14, true}, {"obj_officeequipment1_use_magnet1", 0, 40, 0, false}}},
      {"tutorial_deploy", false, 340, 530, false, "", {{"inv_brokenscanner1", 0, -40, 3.14, true}}},
      {"tutorial_deploy_open", false, 512, 100, false, "", {}},
      {"tutorial_deploy_use",
       false,
       460,
       530,
       false,
       "",
       {{"inv_napkins1", 0, -40, 3.14, true}, {"obj_deploy_inv_brokenscanner1_use_napkins1", 0, 50, 0, false}}},
      {"tutorial_deploy_plus", false, 340, 530, false, "", {{"inv_brokenscanner1", 0, -40, 3.14, true}}},
      {"tutorial_ho", false, 420, 230, false, "", {{"gho_policestation1_hopersonalfile1", 100, 0, 1.57, false}}},
      {"tutorial_ho1", false, 512, 480, false, "tutorial_hint", {{"", 512, 610, 3.14, false}}},
      {"tutorial_hint", false, 700, 400, false, "", {{"obj_int_button_hint", -70, -80, 4, false}}},
      {"tutorial_minigame",
       false,
       700,
       400,
       false,
       "",
       {{"obj_int_button_reset", 0, -50, 3.14, false}, {"int_button_skip_impl", -90, -160, 4, false}}},
      {"tutorial_map", false, 512, 330, false, "", {}},
      {"tutorial_cameo", true, 400, 450, false, "", {{"obj_int_button_skull", 40, -60, -4, false}}},
      {"tutorial_achievements", false, 690, 200, false, "", {{"obj_int_achievements", 110, 0, 1.57, true}}},
      {"tutorial_collectibles", false, 512, 330, false, "", {}},
      {"tutorial_screensavers", false, 512, 330, false, "", {}},
  };
}

}  // namespace

// Fills a fresh description on each call and returns it by value. Ids that a module already
// defines are read from its constants, while the tables above repeat names as text and have to be
// kept in step by hand.
Chapter Level1Chapter() {
  Chapter c;
  c.id = "level1";
  c.number = 1;
  c.counted_always = true;
  c.inventory = Level1Inv::kName;
  c.make_inventory = MakerOf<Level1Inv>();
  c.start_room = RmPolicestation1::kName;
  // Thirteen modules, and each has at least one row in Gates(). A module added here needs its gate
  // there, and a scene or mini-game also needs its return room in c.exits.
  c.modules = {ModuleOf<HoPersonalFile1>(),  ModuleOf<HoMoney1>(),        ModuleOf<HoIdentification1>(),
               ModuleOf<MgDomino1>(),        ModuleOf<MgBattle1>(),       ModuleOf<MgCoordinates1>(),
               ModuleOf<RmPolicestation1>(), ModuleOf<RmSouvenirshop1>(), ModuleOf<RmArtifactsstock1>(),
               ModuleOf<RmPortal1>(),        ModuleOf<RmMagicspring1>(),  ModuleOf<RmWorldshall1>(),
               ModuleOf<RmMagicstore1>()};
  // The function is handed over, not its result: the rows are built at its first call and then
  // shared, so filling this description does not build them.
  c.progress_rows = &Level1ProgressRows;
  c.milestones = Milestones();
  c.gates = Gates();
  c.videos = Videos();
  // Each event here is also the prerequisite of the same dialogue in the progress rows, for
  // example win_hopersonalfile1 for dlg_level1_inv_mother1_1. Moving a conversation to another
  // point of the story means changing both places.
  c.cameo = {
      {"win_hopersonalfile1", "dlg_level1_inv_mother1_1", "level1_inv"},
      {"see_failedmagic1", "dlg_level1_inv_mother1_2", "level1_inv"},
      {"opn_worldshall1", "dlg_level1_inv_mother1_3", "level1_inv"},
  };
  // The later chapters of the main story offer these pages too (a page whose target is not in the chapter on
  // screen is not shown).
  c.tutorial = TutorialPages();
  // The napkins are a part of the broken scanner. Their progress row needs only
  // opn_policestation1, while the scanner needs use_smallkey1, so this event can come before the
  // player holds the item the napkins go into.
  c.deploy_tutorial_event = "get_napkins1";
  // Level and room both come from the worlds hall's constants, so the way onward is defined in one
  // place.
  c.next_level = RmWorldshall1::kNextLevel;
  c.next_room = RmWorldshall1::kNextRoom;
  // Names carry no rm_ prefix here. The list is not the same as the modules: carsonhouse1 is on it
  // without being one of this chapter's modules.
  c.map_rooms = {"policestation1", "souvenirshop1", "artifactsstock1", "portal1",
                 "magicspring1",   "worldshall1",   "magicstore1",     "carsonhouse1"};
  c.fights = {"mgbattle1"};
  // Each name is the common stem of numbered pick-ups and the number is how many there are:
  // scannerbuttons1 with 2 stands for get_scannerbuttons1_1 and get_scannerbuttons1_2. Only
  // crystal1 sets the third value; the other two keep its default.
  c.counters = {{"scannerbuttons1", 2}, {"domino1", 2}, {"crystal1", 3, false}};
  // The scenes and mini-games with the room each returns to.
  c.exits = {
      {"ho_hopersonalfile1", "rm_policestation1"},
      {"ho_homoney1", "rm_artifactsstock1"},
      {"ho_hoidentification1", "rm_worldshall1"},
      {"mg_mgdomino1", "rm_souvenirshop1"},
      {"mg_mgbattle1", "rm_portal1"},
      {"mg_mgcoordinates1", "rm_worldshall1"},
  };
  c.hide_map = true;
  c.level_up = true;
  return c;
}

}  // namespace curio::game
