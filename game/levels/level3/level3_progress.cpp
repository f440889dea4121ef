// The progress rows of chapter 3 in story order: the order the hint button walks and a load replays handlers in.
// Owners: the room where the step is done (zones, and the scenes and mini-games entered from it, included), a
// deploy item's `inv_` name for the steps inside its close-up, or empty for a chapter-wide step. Each row needs
// the steps that free it: the uses that reveal its object, the wins and dialogues that give its item.
#include "game/levels/level3/level3_chapter.hpp"

namespace curio::game {

namespace {
// The hall's steps come in two runs. The second needs the figurines from the backyard as well as
// use_storageemblem3 from the first run. The row that opens a further room belongs to the room the
// player leaves, so opn_backyard3 is owned here and not by the backyard.
constexpr const char* kHall = "rm_worldshall3";
// The backyard is visited several times, so its rows lie in separate runs between those of other
// rooms. An item may be won here and used elsewhere: win_caringarage3ho has this owner, while
// use_kite3, the step it frees, belongs to the reserve.
constexpr const char* kYard = "rm_backyard3";
// Two runs as well. The second waits for the reserve: use_demonicfinger3 frees get_bookglue3, that
// frees use_bookglue3, and together with use_chestofdrawershandle3 this frees the lighter and the
// water bottle.
constexpr const char* kBasement = "rm_housebasement3";
// The altar shows how rooms feed each other: opn_elements3 needs four uses made here, but the kite
// and the bottle with water come from the backyard, while the clay tree and the amphora of fire
// are found in the reserve itself.
constexpr const char* kReserve = "rm_magicalreserve3";
// Both opn_corerestoration3 and opn_powersremoval3 are owned by this room, since the mini-game and
// the scene are entered from it. The powers removal scene has the blind skull as its reward, so
// use_blindskull3 needs win_powersremoval3 and there is no get_ row for the skull.
constexpr const char* kCore = "rm_sourcecore3";
// Three steps in a straight chain. The last, win_absorption3, is also the chapter's milestone and
// finale in Level3Chapter, so the names have to stay the same.
constexpr const char* kStore = "rm_souvenirstore3";
// This and the four names below are the item names of the deploy tables with inv_ in front:
// brokentrident3 there is inv_brokentrident3 here. Each of the trident's two uses needs the
// trident and its own part but not the other use, so either part may go in first.
constexpr const char* kTrident = "inv_brokentrident3";
// One use frees two takes here, and neither take needs the other, which fits the two independent
// results in the deploy table.
constexpr const char* kReticule = "inv_reticule3";
// Both rings have to be in before either content can be taken. The star chart piece from here is
// the first of three; use_starchart3 in the reserve waits for all of them.
constexpr const char* kCase = "inv_studentspencilcase3";
// Three uses in any order, each needing the mask and its own part; get_sighteddeitymask3 needs all
// three uses, just as the deploy handlers finish the mask only when the other parts are done.
constexpr const char* kMask = "inv_blinddeitymask3";
// No row of this list gives the bracelet, so use_ladyasbracelet3 waits for the staff body alone,
// while the tip and the sphere each need their own get_ row besides.
constexpr const char* kStaff = "inv_staffbody3";

// Makes an ordinary row, with the fourth field false. The default for needs is a list holding one
// empty name, which is not the same as an empty list; beg_level3 and opn_worldshall3 are the two
// rows that rely on it. The strings are taken by value and moved, so literals and built lists both
// work. HandsOut is chained onto the result where a step gives a task.
ProgressRow Row(std::string event, std::string owner, std::vector<std::string> needs = {""}) {
  return ProgressRow{std::move(event), std::move(owner), std::move(needs), false};
}

// Lists the steps so that each need names the event of a row further up; a new row has to go below
// those it needs, or a replay in list order would reach it before its cause. A step with several
// needs waits for all of them: the three yellow shards free use_yellowcrystalshard3, and that with
// use_yellowflower3 frees get_healingcrystal3, then use_healingcrystal3 and opn_historyofevents3.
// Tasks task_3_1 to task_3_10 are handed out in the order of their numbers, so moving a row that
// hands one out can upset that order.
std::vector<ProgressRow> BuildRows() {
  std::vector<ProgressRow> rows = {
      // The worlds hall.
      Row("beg_level3", ""),
      Row("opn_worldshall3", "").HandsOut("task_3_1"),
      Row("get_brokentrident3", kHall, {"opn_worldshall3"}),
      Row("get_yellowcrystalshard3_1", kHall, {"opn_worldshall3"}),
      Row("get_storageemblem3", kHall, {"opn_worldshall3"}),
      Row("use_storageemblem3", kHall, {"get_storageemblem3"}),
      Row("get_yellowcrystalshard3_2", kHall, {"use_storageemblem3"}),
      Row("get_letteropener3", kHall, {"use_storageemblem3"}),
      Row("use_letteropener3", kReticule, {"get_letteropener3"}),
      Row("get_triangularkey3", kReticule, {"use_letteropener3"}),
      Row("get_othalarune3", kReticule, {"use_letteropener3"}),
      Row("use_triangularkey3", kHall, {"get_triangularkey3"}),
      Row("get_yellowcrystalshard3_3", kHall, {"use_triangularkey3"}),
      Row("get_horseshoemagnet3", kHall, {"use_triangularkey3"}),
      Row("use_yellowflower3", kHall, {"opn_worldshall3"}),
      Row("use_yellowcrystalshard3", kHall,
          {"get_yellowcrystalshard3_1", "get_yellowcrystalshard3_2", "get_yellowcrystalshard3_3"}),
      Row("get_healingcrystal3", kHall, {"use_yellowflower3", "use_yellowcrystalshard3"}),
      Row("use_healingcrystal3", kHall, {"get_healingcrystal3"}),
      Row("opn_historyofevents3", kHall, {"use_healingcrystal3"}),
      Row("win_historyofevents3", kHall, {"opn_historyofevents3"}).HandsOut("task_3_2", "opn_worldshall3"),
      Row("use_ansuzrune3", kHall, {"win_historyofevents3"}),
      Row("use_othalarune3", kHall, {"get_othalarune3"}),
      Row("get_collect_3_1", kHall, {"opn_worldshall3"}),
      Row("get_screensaver_3_1", kHall, {"opn_worldshall3"}),
      Row("see_worldshall3_teleport3", kHall, {"use_ansuzrune3", "use_othalarune3"}),
      Row("opn_backyard3", kHall, {"see_worldshall3_teleport3"}).HandsOut("task_3_3"),

      // The backyard: the garage, the trident for the pool, the gazebo's note.
      Row("get_metalhanger3", kYard, {"opn_backyard3"}),
      Row("use_metalhanger3", kYard, {"get_metalhanger3"}),
      Row("get_annasbelt3", kYard, {"use_metalhanger3"}),
      Row("get_oilflask3", kYard, {"use_metalhanger3"}),
      Row("get_screensaver_3_2", kYard, {"use_metalhanger3"}),
      Row("use_horseshoemagnet3", kTrident, {"get_brokentrident3", "get_horseshoemagnet3"}),
      Row("use_annasbelt3", kTrident, {"get_brokentrident3", "get_annasbelt3"}),
      Row("get_magnettrident3", kTrident, {"use_horseshoemagnet3", "use_annasbelt3"}),
      Row("use_magnettrident3", kYard, {"get_magnettrident3"}),
      Row("get_greendragonfigurine3", kYard, {"use_magnettrident3"}),
      Row("get_reservepicture3", kYard, {"use_magnettrident3"}),
      Row("get_reddragonfigurine3", kYard, {"opn_backyard3"}),
      Row("get_screensaver_3_3", kYard, {"opn_backyard3"}),

      // Back in the worlds hall: the figurines open the cabinet's casket, the amulet the drawer's.
      Row("use_greendragonfigurine3", kHall, {"get_greendragonfigurine3", "use_storageemblem3"}),
      Row("use_reddragonfigurine3", kHall, {"get_reddragonfigurine3", "use_storageemblem3"}),
      Row("get_portalfragment3_1", kHall, {"use_greendragonfigurine3", "use_reddragonfigurine3"}),
      Row("get_keepersamulet3", kHall, {"use_greendragonfigurine3", "use_reddragonfigurine3"}),
      Row("use_keepersamulet3", kHall, {"get_keepersamulet3"}),
      Row("get_evermooretoken3", kHall, {"use_keepersamulet3"}),
      Row("get_portalfragment3_2", kHall, {"use_keepersamulet3"}),

      // The backyard's basement door.
      Row("use_evermooretoken3", kYard, {"get_evermooretoken3"}),
      Row("win_basementdoor3", kYard, {"use_evermooretoken3"}),
      Row("opn_housebasement3", kYard, {"win_basementdoor3"}).HandsOut("task_3_4", "opn_housebasement3"),

      // The house basement: the old chest and its scene, the wine shelving.
      Row("get_chestofdrawershandle3", kBasement, {"opn_housebasement3"}),
      Row("get_winecorkscrew3", kBasement, {"opn_housebasement3"}),
      Row("get_steelsponge3", kBasement, {"opn_housebasement3"}),
      Row("get_screensaver_3_4", kBasement, {"opn_housebasement3"}),
      Row("get_collect_3_2", kBasement, {"opn_housebasement3"}),
      Row("use_winecorkscrew3", kBasement, {"get_winecorkscrew3"}),
      Row("get_lockcombination3", kBasement, {"use_winecorkscrew3"}),
      Row("get_portalfragment3_3", kBasement, {"use_winecorkscrew3"}),
      Row("use_oilflask3", kBasement, {"get_oilflask3", "opn_housebasement3"}),
      Row("use_steelsponge3", kBasement, {"get_steelsponge3"}),
      Row("use_lockcombination3", kBasement, {"get_lockcombination3"}),
      Row("win_oldchest3", kBasement, {"use_oilflask3", "use_steelsponge3", "use_lockcombination3"}),
      Row("opn_reserveelements3", kBasement, {"win_oldchest3"}),
      Row("win_reserveelements3", kBasement, {"opn_reserveelements3"}),

      // The backyard's pool and the portal to the magical reserve.
      Row("use_annaslocket3", kYard, {"win_reserveelements3"}),
      Row("get_portalfragment3_4", kYard, {"use_annaslocket3"}),
      Row("use_portalfragment3", kYard,
          {"get_portalfragment3_1", "get_portalfragment3_2", "get_portalfragment3_3", "get_portalfragment3_4"}),
      Row("use_reservepicture3", kYard, {"get_reservepicture3"}),
      Row("opn_magicalreserve3", kYard, {"use_portalfragment3", "use_reservepicture3"})
          .HandsOut("task_3_5", "opn_magicalreserve3"),

      // The magical reserve: the keeper's welcome, the hearth and the book rack.
      Row("dlg_magicalreserve3_keeper3_1", kReserve, {"opn_magicalreserve3"}),
      Row("get_claytree3", kReserve, {"dlg_magicalreserve3_keeper3_1"}),
      Row("get_poker3", kReserve, {"opn_magicalreserve3"}),
      Row("get_demonicfinger3_1", kReserve, {"opn_magicalreserve3"}),
      Row("get_collect_3_3", kReserve, {"opn_magicalreserve3"}),
      Row("get_screensaver_3_5", kReserve, {"opn_magicalreserve3"}),
      Row("use_poker3", kReserve, {"get_poker3"}),
      Row("get_amphoraoffire3", kReserve, {"use_poker3"}),
      Row("get_demonicfinger3_2", kReserve, {"use_poker3"}),
      Row("use_demonicfinger3", kReserve, {"get_demonicfinger3_1", "get_demonicfinger3_2"}),
      Row("get_bookglue3", kReserve, {"use_demonicfinger3"}),
      Row("get_studentspencilcase3", kReserve, {"use_demonicfinger3"}),

      // The basement's chest of drawers and wine shelving, then the backyard's suitcase and pool.
      Row("use_chestofdrawershandle3", kBasement, {"get_chestofdrawershandle3"}),
      Row("use_bookglue3", kBasement, {"get_bookglue3"}),
      Row("get_kitchenlighter3", kBasement, {"use_chestofdrawershandle3", "use_bookglue3"}),
      Row("get_waterbottle3", kBasement, {"use_chestofdrawershandle3", "use_bookglue3"}),
      Row("use_kitchenlighter3", kBasement, {"get_kitchenlighter3"}),
      Row("get_travelersamulet3", kBasement, {"use_kitchenlighter3"}),
      Row("get_starring3", kBasement, {"use_kitchenlighter3"}),
      Row("use_travelersamulet3", kYard, {"get_travelersamulet3", "use_metalhanger3"}),
      Row("win_caringarage3ho", kYard, {"use_travelersamulet3"}),
      Row("use_waterbottle3", kYard, {"get_waterbottle3"}),
      Row("get_bottlewithwater3", kYard, {"use_waterbottle3"}),

      // The reserve's altar and its elements, the pencil case, the desk and the cat.
      Row("use_kite3", kReserve, {"win_caringarage3ho"}),
      Row("use_bottlewithwater3", kReserve, {"get_bottlewithwater3"}),
      Row("use_claytree3", kReserve, {"get_claytree3"}),
      Row("use_amphoraoffire3", kReserve, {"get_amphoraoffire3"}),
      Row("opn_elements3", kReserve, {"use_kite3", "use_bottlewithwater3", "use_claytree3", "use_amphoraoffire3"}),
      Row("win_elements3", kReserve, {"opn_elements3"}),
      Row("get_elementring3", kReserve, {"win_elements3"}),
      Row("get_ritualscroll3", kReserve, {"win_elements3"}),
      Row("use_elementring3", kCase, {"get_studentspencilcase3", "get_elementring3"}),
      Row("use_starring3", kCase, {"get_studentspencilcase3", "get_starring3"}),
      Row("get_starchart3_1", kCase, {"use_elementring3", "use_starring3"}),
      Row("get_ruler3", kCase, {"use_elementring3", "use_starring3"}),
      Row("use_ruler3", kReserve, {"get_ruler3"}),
      Row("get_starchart3_2", kReserve, {"use_ruler3"}),
      Row("get_catsfood3", kReserve, {"use_ruler3"}),
      Row("use_catsfood3", kReserve, {"get_catsfood3"}),
      Row("get_starchart3_3", kReserve, {"use_catsfood3"}),
      Row("get_stainedglassmask3", kReserve, {"use_catsfood3"}),
      Row("use_starchart3", kReserve, {"get_starchart3_1", "get_starchart3_2", "get_starchart3_3"}),
      Row("opn_sourcecore3", kReserve, {"use_starchart3"}),

      // The source core: the mother's gift, the snow and the ice, the heart restored.
      Row("dlg_level3_inv_mother3_1", "", {"opn_sourcecore3"}).HandsOut("task_3_6"),
      Row("get_crystaloforder3", "", {"dlg_level3_inv_mother3_1"}),
      Row("get_sunpendant3", kCore, {"opn_sourcecore3"}),
      Row("get_archaeologistsbrush3", kCore, {"opn_sourcecore3"}),
      Row("use_archaeologistsbrush3", kCore, {"get_archaeologistsbrush3"}),
      Row("get_blinddeitymask3", kCore, {"use_archaeologistsbrush3"}),
      Row("get_sunvambraces3", kCore, {"use_archaeologistsbrush3"}),
      Row("use_sunpendant3", kCore, {"get_sunpendant3"}),
      Row("use_sunvambraces3", kCore, {"get_sunvambraces3"}),
      Row("get_crystalofchaos3", kCore, {"use_sunpendant3", "use_sunvambraces3"}),
      Row("get_themisscales3", kCore, {"use_sunpendant3", "use_sunvambraces3"}),
      Row("use_ritualscroll3", kCore, {"get_ritualscroll3", "opn_sourcecore3"}),
      Row("use_crystalofchaos3", kCore, {"get_crystalofchaos3"}),
      Row("use_crystaloforder3", kCore, {"get_crystaloforder3"}),
      Row("opn_corerestoration3", kCore, {"use_ritualscroll3", "use_crystalofchaos3", "use_crystaloforder3"}),
      Row("win_corerestoration3", kCore, {"opn_corerestoration3"}),
      Row("see_sourcecore3_sourcerestore3", kCore, {"win_corerestoration3"}),
      Row("dlg_sourcecore3_keeper3_2", kCore, {"see_sourcecore3_sourcerestore3"}).HandsOut("task_3_7"),
      Row("get_staffbody3", kCore, {"dlg_sourcecore3_keeper3_2"}),
      Row("get_themissword3", kCore, {"dlg_sourcecore3_keeper3_2"}),

      // Back in the reserve: the Themis casket, the sun of the book rack.
      Row("use_themissword3", kReserve, {"get_themissword3"}),
      Row("use_themisscales3", kReserve, {"get_themisscales3"}),
      Row("get_goldenfangs3", kReserve, {"use_themissword3", "use_themisscales3"}),
      Row("get_deitystainedglass3", kReserve, {"use_themissword3", "use_themisscales3"}),
      Row("use_deitystainedglass3", kReserve, {"get_deitystainedglass3"}),
      Row("use_stainedglassmask3", kReserve, {"get_stainedglassmask3"}),
      Row("get_emeraldeyes3", kReserve, {"use_deitystainedglass3", "use_stainedglassmask3"}),
      Row("get_flashlight3", kReserve, {"use_deitystainedglass3", "use_stainedglassmask3"}),

      // The source core again: the bas-relief, the archaeologist's bag, the mask and its scene, the staff.
      Row("use_flashlight3", kCore, {"get_flashlight3"}),
      Row("win_battlebasrelief3ho", kCore, {"use_flashlight3"}),
      Row("use_scissors3", kCore, {"win_battlebasrelief3ho"}),
      Row("get_tiarawithcrescent3", kCore, {"use_scissors3"}),
      // The second of a pair taken gives the pair's task: the later of the two in story order.
      Row("get_dumbskull3", kCore, {"use_scissors3"}).HandsOut("task_3_8"),
      Row("use_goldenfangs3", kMask, {"get_blinddeitymask3", "get_goldenfangs3"}),
      Row("use_emeraldeyes3", kMask, {"get_blinddeitymask3", "get_emeraldeyes3"}),
      Row("use_tiarawithcrescent3", kMask, {"get_blinddeitymask3", "get_tiarawithcrescent3"}),
      Row("get_sighteddeitymask3", kMask, {"use_goldenfangs3", "use_emeraldeyes3", "use_tiarawithcrescent3"}),
      Row("use_sighteddeitymask3", kCore, {"get_sighteddeitymask3"}),
      Row("opn_powersremoval3", kCore, {"use_sighteddeitymask3"}),
      Row("win_powersremoval3", kCore, {"opn_powersremoval3"}),
      Row("use_blindskull3", kCore, {"win_powersremoval3"}),
      Row("use_dumbskull3", kCore, {"get_dumbskull3"}),
      Row("get_archaeologistskey3", kCore, {"use_blindskull3", "use_dumbskull3"}),
      Row("get_sphereofabsorption3", kCore, {"use_blindskull3", "use_dumbskull3"}),
      Row("use_archaeologistskey3", kCore, {"get_archaeologistskey3"}),
      Row("get_stafftip3", kCore, {"use_archaeologistskey3"}),
      Row("use_ladyasbracelet3", kStaff, {"get_staffbody3"}),
      Row("use_stafftip3", kStaff, {"get_staffbody3", "get_stafftip3"}),
      Row("use_sphereofabsorption3", kStaff, {"get_staffbody3", "get_sphereofabsorption3"}),
      Row("get_dischargedstaff3", kStaff, {"use_ladyasbracelet3", "use_stafftip3", "use_sphereofabsorption3"})
          .HandsOut("task_3_9"),
      Row("use_dischargedstaff3", kCore, {"get_dischargedstaff3", "win_corerestoration3"}),
      Row("get_staffofabsorption3", kCore, {"use_dischargedstaff3"}),
      Row("see_sourcecore3_transfertopast3", kCore, {"get_staffofabsorption3"}),
      Row("opn_souvenirstore3", kCore, {"see_sourcecore3_transfertopast3"}).HandsOut("task_3_10"),

      // The souvenir store: the final fight.
      Row("use_staffofabsorption3", kStore, {"opn_souvenirstore3"}),
      Row("opn_absorption3", kStore, {"use_staffofabsorption3"}),
      Row("win_absorption3", kStore, {"opn_absorption3"}),
  };
  // The last row has no prerequisite list at all.
  rows.push_back(ProgressRow{"get_screensaver_3_6", "", {}, true});
  // The row pushed last is built without Row(), which would set the fourth field to false; here it
  // is true. Its needs list is empty, unlike the {""} of the two opening rows, so code that reads
  // the first need must check the size.
  return rows;
}

}  // namespace

// Built once: every load of the chapter reads the same rows.
const std::vector<ProgressRow>& Level3ProgressRows() {
  // A local static is initialised on the first call, and since C++11 that holds even if several
  // threads arrive at once. Later calls skip BuildRows and get the same vector, so references to
  // its rows stay valid until the program's statics are destroyed. It is const: a caller that
  // wants to change rows has to work on a copy.
  static const std::vector<ProgressRow> rows = BuildRows();
  return rows;
}

}  // namespace curio::game
