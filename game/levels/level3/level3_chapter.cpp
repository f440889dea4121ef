// Chapter 3 as the rest of the game sees it: the description its folder registers.
#include "game/levels/level3/ho_historyofevents3/ho_historyofevents3.hpp"
#include "game/levels/level3/ho_reserveelements3/ho_reserveelements3.hpp"
#include "game/levels/level3/ho_powersremoval3/ho_powersremoval3.hpp"
#include "game/levels/level3/mg_elements3/mg_elements3.hpp"
#include "game/levels/level3/mg_corerestoration3/mg_corerestoration3.hpp"
#include "game/levels/level3/mg_absorption3/mg_absorption3.hpp"
#include "game/levels/level3/rm_worldshall3/rm_worldshall3.hpp"
#include "game/levels/level3/rm_backyard3/rm_backyard3.hpp"
#include "game/levels/level3/rm_housebasement3/rm_housebasement3.hpp"
#include "game/levels/level3/rm_magicalreserve3/rm_magicalreserve3.hpp"
#include "game/levels/level3/rm_sourcecore3/rm_sourcecore3.hpp"
#include "game/levels/level3/rm_souvenirstore3/rm_souvenirstore3.hpp"
#include "game/levels/level3/level3_chapter.hpp"
#include "game/levels/level3/mod_level3_inv.hpp"

namespace curio::game {

// Builds the description anew on each call. Modules enter through their types, but the events and
// rooms below are plain strings that have to match the progress rows and each other by spelling
// alone.
Chapter Level3Chapter() {
  Chapter c;
  c.id = "level3";
  c.number = 3;
  c.inventory = Level3Inv::kName;
  c.make_inventory = MakerOf<Level3Inv>();
  c.start_room = RmWorldshall3::kName;
  c.modules = {ModuleOf<HoHistoryofevents3>(), ModuleOf<HoReserveelements3>(), ModuleOf<HoPowersremoval3>(),
               ModuleOf<MgElements3>(),        ModuleOf<MgCorerestoration3>(), ModuleOf<MgAbsorption3>(),
               ModuleOf<RmWorldshall3>(),      ModuleOf<RmBackyard3>(),        ModuleOf<RmHousebasement3>(),
               ModuleOf<RmMagicalreserve3>(),  ModuleOf<RmSourcecore3>(),      ModuleOf<RmSouvenirstore3>()};
  // The function is handed over, not its rows, so they are not built until something calls it.
  c.progress_rows = &Level3ProgressRows;
  // The finale of the main story closes the list.
  c.milestones = {"win_absorption3"};
  c.finale = "win_absorption3";
  // Scene and mini-game rows name the room they are entered from. A link between two rooms is
  // listed from both sides, with 1 where the second name is the room nearer the start room and 0
  // the other way round: rm_backyard3 with worldshall3 has 1, rm_worldshall3 with backyard3 has 0.
  c.gates = {
      {"ho_historyofevents3", "worldshall3", 1},    {"ho_powersremoval3", "sourcecore3", 1},
      {"ho_reserveelements3", "housebasement3", 1}, {"mg_absorption3", "souvenirstore3", 1},
      {"mg_corerestoration3", "sourcecore3", 1},    {"mg_elements3", "magicalreserve3", 1},
      {"rm_backyard3", "housebasement3", 0},        {"rm_backyard3", "worldshall3", 1},
      {"rm_backyard3", "magicalreserve3", 0},       {"rm_housebasement3", "backyard3", 1},
      {"rm_magicalreserve3", "backyard3", 1},       {"rm_magicalreserve3", "sourcecore3", 0},
      {"rm_sourcecore3", "magicalreserve3", 1},     {"rm_sourcecore3", "souvenirstore3", 0},
      {"rm_souvenirstore3", "sourcecore3", 1},      {"rm_worldshall3", "backyard3", 0},
  };
  // Keyed by room names without the rm_ prefix. Three of the four videos also have a see_ event in
  // the progress rows; vid_souvenirstore3_outro3 has none.
  c.videos = {
      {"sourcecore3", {{"vid_sourcecore3_transfertopast3", "1.334"}, {"vid_sourcecore3_sourcerestore3", "1.334"}}},
      {"souvenirstore3", {{"vid_souvenirstore3_outro3", "1.334"}}},
      {"worldshall3", {{"vid_worldshall3_teleport3", "1.334"}}},
  };
  // The progress rows hold the same pair: there the mother's dialogue needs opn_sourcecore3.
  c.cameo = {{"opn_sourcecore3", "dlg_level3_inv_mother3_1", "level3_inv"}};
  // The same pages as the earlier chapters': a player coming from there keeps the pages already shown.
  c.tutorial_of = "level1";
  // The main story ends here: the finale hands on to no chapter.
  c.map_rooms = {"worldshall3", "backyard3", "housebasement3", "magicalreserve3", "sourcecore3", "souvenirstore3"};
  c.fights = {"absorption3"};
  // The numbers match the numbered get_ events of the progress rows: portalfragment3 with 4 has
  // get_portalfragment3_1 to get_portalfragment3_4, all needed by use_portalfragment3.
  c.counters = {{"portalfragment3", 4}, {"yellowcrystalshard3", 3}, {"demonicfinger3", 2}, {"starchart3", 3}};
  return c;
}

}  // namespace curio::game
