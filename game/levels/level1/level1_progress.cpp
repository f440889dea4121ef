// The progress rows of chapter 1 in story order: the order the hint button walks and a load replays handlers in.
// Owners: the room where the step is done (zones included), a deploy item's `inv_` name for the steps inside its
// close-up, or empty for a chapter-wide step.
#include "game/levels/level1/level1_chapter.hpp"

namespace curio::game {

namespace {
constexpr const char* kPolice = "rm_policestation1";
constexpr const char* kShop = "rm_souvenirshop1";
constexpr const char* kStock = "rm_artifactsstock1";
constexpr const char* kPortal = "rm_portal1";
constexpr const char* kSpring = "rm_magicspring1";
constexpr const char* kHall = "rm_worldshall1";
constexpr const char* kStore = "rm_magicstore1";

ProgressRow Row(const char* event, const char* owner, std::vector<std::string> needs = {""}) {
  return ProgressRow{event, owner, std::move(needs), false};
}

// A mother's dialogue: its entry's note flag is set when the task note is taken, which gives nothing more once
// the task's work is done, so a remade entry takes the flag as soon as the work is done. The note is the key
// task the conversation hands out, its flag kept in the conversation's own entry.
ProgressRow Mother(const char* event, const char* needs, const char* note, const char* work) {
  ProgressRow row = Row(event, "", {needs}).HandsOut(note, event);
  row.flags.push_back({note, work});
  return row;
}

std::vector<ProgressRow> BuildRows() {
  std::vector<ProgressRow> rows = {
      // The police station.
      Row("beg_level1", ""),
      Row("opn_policestation1", ""),
      Row("see_policestation1_tutorial", kPolice, {"opn_policestation1"})
          .HandsOut("task_1_1", "opn_policestation1", "tutorial_start"),
      Row("dlg_policestation1_chris1_1", kPolice, {"opn_policestation1"}).HandsOut("task_1_2"),
      Row("get_magnet1", kPolice, {"dlg_policestation1_chris1_1"}),
      Row("get_instructorfigurine1", kPolice, {"dlg_policestation1_chris1_1"}),
      Row("use_magnet1", kPolice, {"get_magnet1"}),
      Row("get_smallkey1", kPolice, {"use_magnet1"}),
      Row("use_smallkey1", kPolice, {"get_smallkey1"}),
      Row("get_brokenscanner1", kPolice, {"use_smallkey1"}),
      Row("get_policemanfigurine1", kPolice, {"get_brokenscanner1"}),
      Row("get_napkins1", kPolice, {"opn_policestation1"}),
      Row("use_instructorfigurine1", kPolice, {"get_instructorfigurine1"}),
      Row("use_policemanfigurine1", kPolice, {"get_policemanfigurine1"}),
      Row("get_scannerbuttons1_1", kPolice, {"use_instructorfigurine1", "use_policemanfigurine1"}),
      Row("get_flashlight1", kPolice, {"use_instructorfigurine1", "use_policemanfigurine1"}),
      Row("use_flashlight1", kPolice, {"get_flashlight1", "use_smallkey1"}),
      Row("opn_hopersonalfile1", kPolice, {"use_flashlight1"}),
      Row("win_hopersonalfile1", kPolice, {"opn_hopersonalfile1"}),
      Mother("dlg_level1_inv_mother1_1", "win_hopersonalfile1", "task_1_3", "use_letteropener1"),
      Row("get_letteropener1", "", {"dlg_level1_inv_mother1_1"}),
      Row("use_letteropener1", kPolice, {"get_letteropener1"}),
      Row("get_clip1", kPolice, {"use_letteropener1"}),
      Row("use_clip1", kPolice, {"get_clip1"}),
      Row("get_tweezers1", kPolice, {"use_clip1"}),
      Row("get_scannerbuttons1_2", kPolice, {"get_tweezers1"}),
      Row("use_napkins1", "inv_brokenscanner1", {"get_napkins1", "get_brokenscanner1"}),
      Row("use_scannerbuttons1", "inv_brokenscanner1", {"get_scannerbuttons1_1", "get_scannerbuttons1_2"}),
      Row("get_scanner1", "inv_brokenscanner1", {"use_napkins1", "use_scannerbuttons1"}),
      Row("use_scanner1", kPolice, {"get_scanner1"}),
      Row("win_researchplace1", kPolice, {"use_scanner1"}),
      Row("get_screensaver_1_1", kPolice, {"dlg_policestation1_chris1_1"}),
      Row("dlg_policestation1_chris1_2", kPolice, {"win_researchplace1"}),
      Row("see_policestation1_transfer1_1", kPolice, {"dlg_policestation1_chris1_2"}),

      // The souvenir shop, first stay: the dagger on the dolls and the guardian, the tweezers, the symbol amulet
      // on the code door; the hidden camera's proof brings the guardian video, then the domino opens the door.
      Row("opn_souvenirshop1", "", {"see_policestation1_transfer1_1"}).HandsOut("task_1_4", "opn_souvenirshop1"),
      Row("get_dagger1", kShop, {"opn_souvenirshop1"}),
      Row("clk_doll1", kShop, {"opn_souvenirshop1"}),
      Row("get_domino1_1", kShop, {"clk_doll1"}),
      Row("use_dagger1_1", kShop, {"get_dagger1", "clk_doll1"}),
      Row("get_hiddencamera1", kShop, {"use_dagger1_1"}),
      Row("use_dagger1_2", kShop, {"get_dagger1"}),
      Row("get_dollsbelt1", kShop, {"use_dagger1_2"}),
      Row("get_wires1", kShop, {"use_dagger1_2"}),
      Row("use_tweezers1", kShop, {"get_tweezers1", "use_dagger1_2"}),
      Row("get_scarf1", kShop, {"use_tweezers1"}),
      Row("get_symbolamulet1", kShop, {"opn_souvenirshop1"}),
      Row("use_symbolamulet1", kShop, {"get_symbolamulet1"}),
      Row("get_mirror1", kShop, {"use_symbolamulet1"}),
      Row("get_insulatingtape1", kShop, {"get_mirror1"}),
      Row("use_wires1", "inv_hiddencamera1", {"get_wires1", "get_hiddencamera1"}),
      Row("use_insulatingtape1", "inv_hiddencamera1", {"get_insulatingtape1", "use_wires1"}),
      Row("clk_hiddencamera1", "inv_hiddencamera1", {"use_wires1", "use_insulatingtape1"}),
      Row("get_proof1", "inv_hiddencamera1", {"clk_hiddencamera1"}),
      Row("use_proof1", kShop, {"get_proof1"}),
      Row("dlg_souvenirshop1_chris1_4", kShop, {"use_proof1"}),
      Row("see_souvenirshop1_guardian1", kShop, {"dlg_souvenirshop1_chris1_4"})
          .HandsOut("task_1_5", "opn_souvenirshop1"),
      Row("get_domino1_2", kShop, {"see_souvenirshop1_guardian1"}),
      Row("use_domino1", kShop, {"get_domino1_1", "get_domino1_2", "get_insulatingtape1"}),
      Row("opn_mgdomino1", kShop, {"use_domino1"}),
      Row("win_mgdomino1", kShop, {"opn_mgdomino1"}),
      Row("get_screensaver_1_2", kShop, {"opn_souvenirshop1"}),
      Row("get_collect_1_1", kShop, {"opn_souvenirshop1"}),

      // The artifacts stock, first stay: the mirror frees the banana, the banana the hairpin; the doll's two parts
      // free the shelf, whose lamp starts the accounting puzzle that pays the coin.
      Row("opn_artifactsstock1", "", {"win_mgdomino1"}),
      Row("use_mirror1", kStock, {"get_mirror1"}),
      Row("get_banana1", kStock, {"use_mirror1"}),
      Row("use_banana1", kStock, {"get_banana1"}),
      Row("get_dollshairpin1", kStock, {"use_banana1"}),
      Row("clk_mirroredbill1", kStock, {"get_dollshairpin1"}),
      Row("use_dollshairpin1", kStock, {"get_dollshairpin1"}),
      Row("use_dollsbelt1", kStock, {"get_dollsbelt1"}),
      Row("get_hammer1", kStock, {"use_dollshairpin1", "use_dollsbelt1"}),
      Row("clk_artifactsshelf1", kStock, {"use_dollshairpin1", "use_dollsbelt1"}),
      Row("get_ultravioletlamp1", kStock, {"clk_artifactsshelf1"}),
      Row("use_ultravioletlamp1", kStock, {"get_ultravioletlamp1"}),
      Row("win_accounting1ho", kStock, {"use_ultravioletlamp1"}),
      Row("get_dollseye1", kStock, {"opn_artifactsstock1"}),
      Row("get_screensaver_1_3", kStock, {"clk_artifactsshelf1"}),

      // The souvenir shop again: the coin opens the guardian's door and Chris hands over the bag; the dolls' eye
      // and the scarf; the bag's mirrored bill fails its magic and the mother gives the ring pass.
      Row("use_coin1", kShop, {"get_scarf1", "use_proof1", "win_accounting1ho"}),
      Row("dlg_souvenirshop1_chris1_3", kShop, {"use_coin1"}),
      Row("get_bag1", kShop, {"dlg_souvenirshop1_chris1_3"}),
      Row("see_souvenirshop1_leave1", kShop, {"dlg_souvenirshop1_chris1_3"}),
      Row("use_dollseye1", kShop, {"get_dollseye1", "use_dagger1_1"}),
      Row("get_buckle1", kShop, {"use_dollseye1"}),
      Row("use_scarf1", kShop, {"get_scarf1"}),
      Row("get_shard1", kShop, {"use_scarf1"}),
      Row("use_buckle1", "inv_bag1", {"get_buckle1", "get_bag1"}),
      Row("use_shard1", "inv_bag1", {"get_shard1", "use_buckle1"}),
      Row("get_mirroredbill1", "inv_bag1", {"use_buckle1", "use_shard1"}),
      Row("see_failedmagic1", "", {"get_mirroredbill1"}),
      Mother("dlg_level1_inv_mother1_2", "see_failedmagic1", "task_1_6", "use_ringpass1"),
      Row("get_ringpass1", "", {"dlg_level1_inv_mother1_2"}),

      // The artifacts stock again: the mirrored bill opens the money scene, whose amulet fountain opens the shelf's
      // compartment with the chisel and the broken compass; the chisel and the hammer open the mirror's cell in
      // the shop, whose essence vial fills the compass.
      Row("use_mirroredbill1", kStock, {"get_mirroredbill1", "clk_mirroredbill1"}),
      Row("opn_homoney1", kStock, {"use_mirroredbill1"}),
      Row("win_homoney1", kStock, {"opn_homoney1"}),
      Row("use_amuletfountain1", kStock, {"win_homoney1", "clk_artifactsshelf1"}),
      Row("get_chisel1", kStock, {"use_amuletfountain1"}),
      Row("get_brokencompass1", kStock, {"use_amuletfountain1"}),
      Row("use_chisel1", kShop, {"get_chisel1", "use_scarf1"}),
      Row("use_hammer1", kShop, {"get_hammer1", "use_chisel1"}),
      Row("get_essencevial1", kShop, {"use_hammer1"}),
      Row("use_essencevial1", "inv_brokencompass1", {"get_essencevial1", "get_brokencompass1"}),
      Row("get_emptyvial1", "inv_brokencompass1", {"use_essencevial1"}),
      Row("see_level1_inv_transfer1_2", "", {"get_emptyvial1"}),

      // The portal: the ring pass opens the column, the scissors the thickets, the nuts the hollow, the valve
      // the fountain.
      Row("opn_portal1", "", {"see_level1_inv_transfer1_2"}),
      Row("use_ringpass1", kPortal, {"get_ringpass1"}),
      Row("get_gardenscissors1", kPortal, {"opn_portal1"}),
      Row("get_chimerafigurine1", kPortal, {"use_ringpass1"}),
      Row("get_candle1", kPortal, {"use_ringpass1"}),
      Row("use_gardenscissors1", kPortal, {"get_gardenscissors1"}),
      Row("get_nuts1", kPortal, {"use_gardenscissors1"}),
      Row("get_crystal1_1", kPortal, {"get_nuts1"}),
      Row("use_nuts1", kPortal, {"get_nuts1"}),
      Row("get_valve1", kPortal, {"use_nuts1"}),
      Row("get_crystal1_2", kPortal, {"use_nuts1"}),
      Row("use_valve1", kPortal, {"get_valve1"}),
      Row("get_crystal1_3", kPortal, {"use_valve1"}),
      Row("use_emptyvial1", kPortal, {"use_valve1"}),
      Row("get_water1", kPortal, {"use_emptyvial1"}),
      Row("use_crystal1", kPortal, {"get_crystal1_1", "get_crystal1_2", "get_crystal1_3", "get_chimerafigurine1"}),
      Row("see_portal1_keeper1", kPortal, {"use_crystal1", "use_ringpass1"}),
      Row("opn_mgbattle1", kPortal, {"see_portal1_keeper1"}),
      Row("win_mgbattle1", kPortal, {"opn_mgbattle1"}),
      Row("get_screensaver_1_4", kPortal, {"opn_portal1"}),

      // The magic spring: the keeper first; the statue, the overwhelmed spring and the flower bed; the grotto
      // ends in the essence vessel, which goes back to the portal.
      Row("opn_magicspring1", "", {"win_mgbattle1"}),
      Row("see_magicspring1_acquaintance1", kSpring, {"opn_magicspring1"}),
      Row("dlg_magicspring1_keeper1_1", kSpring, {"see_magicspring1_acquaintance1"}).HandsOut("task_1_7"),
      Row("get_lighter1", kSpring, {"dlg_magicspring1_keeper1_1"}),
      Row("get_daguerreotypeglass1", kSpring, {"opn_magicspring1"}),
      Row("use_chimerafigurine1", kSpring, {"get_chimerafigurine1"}),
      Row("get_tube1", kSpring, {"use_chimerafigurine1"}),
      Row("get_scoopnetbase1", kSpring, {"get_tube1"}),
      Row("get_crowbar1", kSpring, {"opn_magicspring1"}),
      Row("use_crowbar1", kSpring, {"get_crowbar1"}),
      Row("get_netpiece1", kSpring, {"use_crowbar1"}),
      Row("clk_netpiece1", "inv_scoopnetbase1", {""}),
      Row("use_netpiece1", "inv_scoopnetbase1", {"get_netpiece1", "get_scoopnetbase1"}),
      Row("get_net1", "inv_scoopnetbase1", {"use_netpiece1"}),
      Row("use_net1", kSpring, {"get_net1"}),
      Row("win_flowers1", kSpring, {"use_net1"}),
      Row("get_petals1", kSpring, {"win_flowers1"}),
      Row("use_candle1", kSpring, {"get_candle1"}),
      Row("use_lighter1", kSpring, {"get_lighter1", "use_candle1"}),
      Row("get_mortar1", kSpring, {"use_lighter1"}),
      Row("get_glassplate1", kSpring, {"use_lighter1"}),
      Row("use_water1", "inv_mortar1", {"get_water1", "get_mortar1"}),
      Row("use_petals1", "inv_mortar1", {"get_petals1", "get_mortar1"}),
      Row("get_essencebillet1", "inv_mortar1", {"use_water1", "use_petals1"}),
      Row("use_essencebillet1", kSpring, {"get_essencebillet1", "use_lighter1"}),
      Row("use_tube1", kSpring, {"get_tube1", "use_essencebillet1"}),
      Row("get_essencevessel1", kSpring, {"use_tube1"}).HandsOut("task_1_8"),
      Row("get_screensaver_1_5", kSpring, {"opn_magicspring1"}),
      Row("get_collect_1_2", kSpring, {"opn_magicspring1"}),
      Row("use_essencevessel1", kPortal, {"get_essencevessel1", "use_ringpass1"}),
      Row("see_portal1_transfer1_3", kPortal, {"use_essencevessel1"}),

      // The worlds hall, first stay: the mirror opens the identification scene, whose glasses clear the table.
      Row("opn_worldshall1", "", {"see_portal1_transfer1_3"}),
      Mother("dlg_level1_inv_mother1_3", "opn_worldshall1", "task_1_9", "use_magicdust1"),
      Row("get_magicdust1", "", {"dlg_level1_inv_mother1_3"}),
      Row("get_hook1", kHall, {"opn_worldshall1"}),
      Row("use_glassplate1", kHall, {"get_glassplate1"}),
      Row("use_magicdust1", kHall, {"get_magicdust1", "use_glassplate1"}),
      Row("opn_hoidentification1", kHall, {"use_magicdust1"}),
      Row("win_hoidentification1", kHall, {"opn_hoidentification1"}),
      Row("use_glasses1", kHall, {"win_hoidentification1"}),
      Row("win_alchemisttable1", kHall, {"use_glasses1"}),
      Row("get_jar1", kHall, {"opn_worldshall1"}),
      Row("get_developer1", kHall, {"win_alchemisttable1"}),
      Row("use_developer1", "inv_daguerreotypeglass1", {"get_developer1", "get_daguerreotypeglass1"}),
      Row("get_clew1", kHall, {"win_alchemisttable1"}),
      Row("use_clew1", kHall, {"get_clew1"}),

      // The magic store, and the coordinates mini-game of the hall: its feather starts the work mess, whose
      // tube completes the archive request, which brings the token the mini-game takes.
      Row("opn_magicstore1", "", {"use_clew1"}),
      Row("use_hook1", kStore, {"get_hook1"}),
      Row("get_kerchief1", kStore, {"use_hook1"}),
      Row("get_appleslice1", kStore, {"use_hook1"}).HandsOut("task_1_10"),
      Row("use_appleslice1", kStore, {"get_appleslice1"}),
      Row("use_jar1", kStore, {"get_jar1"}),
      Row("get_umbrella1", kStore, {"use_jar1", "use_appleslice1"}),
      Row("get_featheramulet1", kStore, {"get_umbrella1"}),
      Row("get_paper1", kStore, {"opn_magicstore1"}),
      Row("use_featheramulet1", kStore, {"get_featheramulet1"}),
      Row("use_paper1", "inv_daguerreotypeglass1", {"get_paper1", "use_developer1"}),
      Row("opn_mgcoordinates1", kHall, {"opn_worldshall1"}),
      Row("get_feather1", kHall, {"opn_mgcoordinates1"}),
      Row("use_feather1", kStore, {"get_feather1", "use_featheramulet1"}),
      Row("win_workmess1ho", kStore, {"use_feather1"}),
      Row("use_minitube1", "inv_daguerreotypeglass1", {"win_workmess1ho", "get_daguerreotypeglass1"}),
      Row("get_archiverequest1", "inv_daguerreotypeglass1", {"use_developer1", "use_paper1", "use_minitube1"}),
      Row("use_archiverequest1", kStore, {"get_archiverequest1", "use_hook1"}),
      Row("get_coordinatestoken1", kStore, {"use_archiverequest1"}).HandsOut("task_1_11"),
      Row("get_brokenhacksaw1", kStore, {"use_archiverequest1"}),
      Row("use_coordinatestoken1", kHall, {"get_coordinatestoken1", "get_feather1"}),
      Row("win_mgcoordinates1", kHall, {"use_coordinatestoken1"}),
      Row("get_collect_1_3", kStore, {"opn_magicstore1"}),
  };
  // The last row has no prerequisite list at all.
  rows.push_back(ProgressRow{"get_screensaver_1_6", "", {}, true});
  return rows;
}

}  // namespace

// Built once: every load of the chapter reads the same rows.
const std::vector<ProgressRow>& Level1ProgressRows() {
  static const std::vector<ProgressRow> rows = BuildRows();
  return rows;
}

}  // namespace curio::game
