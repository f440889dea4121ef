// The progress rows of chapter 2 in story order: the order the hint button walks and a load replays handlers in.
// Owners: the room where the step is done (zones, and the scenes and mini-games entered from it, included), a
// deploy item's `inv_` name for the steps inside its close-up, or empty for a chapter-wide step. Each row needs
// the steps that free it: the guards of its drop, the handlers that make its object takeable, the wins and
// dialogues that give its item.
#include "game/levels/level2/level2_chapter.hpp"

namespace curio::game {

namespace {
// Builds one table of steps and shares it through a single accessor. Row makes an ordinary entry,
// BuildRows lists the entries and appends a specially flagged last one, and Level2ProgressRows
// keeps the result and returns a reference to it. Owners come from the constants below, so a
// misspelt constant fails to compile, but event names are plain strings that the compiler cannot
// check against each other. The position of a row matters as much as its content: in the listed
// rows each named need is the event of a row higher up, so one pass from top to bottom meets the
// needs first.
constexpr const char* kPortal = "rm_anotherportal2";
// This owner appears in two separate stretches. After the house's own block it returns among the
// attic rows, from use_cowboyfigurine2 to get_flavorant2, because the cowboy figurine comes from
// the attic's use_bronzehook2. Grouping all house rows together would put use_cowboyfigurine2
// above the row that gives its item.
constexpr const char* kHouse = "rm_ladyashouse2";
// The four chest sliders show how a collecting step is gated. The first needs only opn_attic2, the
// second use_ladyasperfume2, the third use_saucer2 and the fourth get_toyboat2, and
// use_chestslider2 lists all four. It therefore cannot come free before the longest of those
// chains is done.
constexpr const char* kAttic = "rm_attic2";
// Rows with this owner continue into the storeroom block. For example, use_ritualcandle2 needs
// five candles, and the fifth needs get_firstaidkit2, which needs use_clockkey2, whose key is
// obtained in the storeroom.
constexpr const char* kStore = "rm_anotherstore2";
// Progress here alternates with the store, so the order of the two owners' rows is tied together.
// win_woodenship2ho frees use_pineconeweight2_2 in the store, which leads through the ancient seal
// to get_safehandle2. That handle returns here for use_safehandle2, one of the two needs of
// opn_codecracking2.
constexpr const char* kStoreroom = "rm_storeroom2";
// The syringe steps mix two kinds of gating. The four use_ rows for matches, mushroom, recipe and
// syringe do not depend on one another, and clk_flask2 waits for all of them. After that the
// clicks form a strict chain: flask, matches, mushroom, syringe, then get_poisonedsyringe2.
constexpr const char* kChanged = "rm_changedportal2";
// use_gobletwithessence2 names dlg_anothersource2_ladya2_1 as well as its item. The chain that
// fills the goblet never passes through that dialogue, so without the second need the goblet could
// count as usable before the talk had taken place.
constexpr const char* kSource = "rm_anothersource2";
// The blade must go in before the wing nut, while the tail has no such order. get_metalhacksaw2
// lists only the wing nut and the tail, since the blade is already implied by use_wingednut2.
constexpr const char* kHacksaw = "inv_brokenhacksaw2";
// This value carries the inv_ prefix, unlike the constant of the same name in the dial pad code,
// which holds the bare item name. Each sits in its own file's unnamed namespace, so the two do not
// clash, but their values are not interchangeable. Battery and taxi number may be used in either
// order, and the pad's win needs both.
constexpr const char* kPhone = "inv_disassembledphone2";
// Both repair steps also need get_shatteredsaucer2, because they happen inside that item's
// close-up: holding the glue or the shards alone is not enough. The glue comes from the house and
// the shards from the attic.
constexpr const char* kSaucer = "inv_shatteredsaucer2";
// The kit is obtained in the store but its two symbols in the changed portal, so each use_ row
// here needs its symbol and get_firstaidkit2. Both symbols must be in place before the scalpel or
// the syringe comes free.
constexpr const char* kKit = "inv_firstaidkit2";

// Makes a row with its last field false. Leaving out needs gives a list with one empty string, not
// an empty list, so code that tests needs.empty() sees a difference between such a row and the one
// appended at the end of BuildRows. Only beg_level2 and opn_anotherportal2 rely on this default.
// The row is returned by value, which lets a call to HandsOut be chained directly onto it, as
// eight rows do for task_2_1 to task_2_8.
ProgressRow Row(std::string event, std::string owner, std::vector<std::string> needs = {""}) {
  // The arguments are by-value copies, so they can be moved into the row without touching the
  // caller's strings. Event and owner are both strings, and swapping them would still compile, so
  // their order has to be kept by hand.
  return ProgressRow{std::move(event), std::move(owner), std::move(needs), false};
}

// A new step belongs below every step it needs, even if that separates it from other rows of the
// same owner. Renaming an event means changing each needs list that mentions it too. Needs list
// direct conditions, with earlier ones usually reached through them: win_perfumemaking2 names
// use_flavorant2, which names get_flavorant2, which names use_stonepattern2, and so on back to the
// figurines.
std::vector<ProgressRow> BuildRows() {
  // Needs with two or more names take a single pair of braces, one string per name. An extra pair
  // around exactly two literals could be read as one string built from a pair of pointers, which
  // compiles but is undefined behaviour. The entries are copied from the initializer list into the
  // vector, a cost paid once per call of this function.
  std::vector<ProgressRow> rows = {
      // The other portal.
      Row("beg_level2", ""),
      Row("opn_anotherportal2", "").HandsOut("task_2_1"),
      Row("get_hacksawtail2", kPortal, {"opn_anotherportal2"}),
      Row("get_claypot2", kPortal, {"opn_anotherportal2"}),
      Row("clk_note2_1", kPortal, {"opn_anotherportal2"}),
      Row("get_deflatedball2", kPortal, {"clk_note2_1"}),
      Row("use_umbrella2", kPortal, {"opn_anotherportal2"}),
      Row("get_stoneear2", kPortal, {"use_umbrella2"}),
      Row("get_hacksawblade2", kPortal, {"use_umbrella2"}),
      Row("use_stoneear2", kPortal, {"get_stoneear2"}),
      Row("use_claypot2", kPortal, {"get_claypot2"}),
      Row("get_silvermirror2_1", kPortal, {"use_stoneear2", "use_claypot2"}),
      Row("get_wingednut2", kPortal, {"use_stoneear2", "use_claypot2"}),
      Row("use_hacksawblade2", kHacksaw, {"get_hacksawblade2"}),
      Row("use_wingednut2", kHacksaw, {"get_wingednut2", "use_hacksawblade2"}),
      Row("use_hacksawtail2", kHacksaw, {"get_hacksawtail2"}),
      Row("get_metalhacksaw2", kHacksaw, {"use_wingednut2", "use_hacksawtail2"}),
      Row("use_metalhacksaw2", kPortal, {"get_metalhacksaw2"}),
      Row("get_airpump2", kPortal, {"use_metalhacksaw2"}),
      Row("use_deflatedball2", kPortal, {"get_deflatedball2"}),
      Row("use_airpump2", kPortal, {"get_airpump2"}),
      Row("get_disassembledphone2", kPortal, {"use_deflatedball2", "use_airpump2"}),
      Row("get_adleaflet2", kPortal, {"use_deflatedball2", "use_airpump2"}),
      Row("use_adleaflet2", kPortal, {"get_adleaflet2"}),
      Row("opn_whoarethesepeople2", kPortal, {"use_adleaflet2"}),
      Row("win_whoarethesepeople2", kPortal, {"opn_whoarethesepeople2"}),
      Row("dlg_level2_inv_mother2_1", "", {"win_whoarethesepeople2"}).HandsOut("task_2_2"),
      Row("get_ladyaspicture2", "", {"dlg_level2_inv_mother2_1"}),
      Row("get_taxinumber2", "", {"dlg_level2_inv_mother2_1"}),
      // The battery is the scene's reward.
      Row("use_phonebattery2", kPhone, {"get_disassembledphone2", "win_whoarethesepeople2"}),
      Row("use_taxinumber2", kPhone, {"get_disassembledphone2", "get_taxinumber2"}),
      Row("win_disassembledphone2_interactive", kPhone, {"use_phonebattery2", "use_taxinumber2"}),
      Row("see_level2_inv_taxicall2", "", {"win_disassembledphone2_interactive"}),
      Row("get_collect_2_1", kPortal, {"opn_anotherportal2"}),
      Row("get_screensaver_2_1", kPortal, {"opn_anotherportal2"}),

      // The lady's house.
      Row("opn_ladyashouse2", "", {"see_level2_inv_taxicall2"}),
      Row("use_kerchief2", kHouse, {"opn_ladyashouse2"}),
      Row("get_richardspicture2", kHouse, {"use_kerchief2"}),
      Row("get_silvermirror2_2", kHouse, {"use_kerchief2"}),
      Row("use_silvermirror2", kHouse, {"get_silvermirror2_1", "get_silvermirror2_2", "use_kerchief2"}),
      Row("use_ladyaspicture2", kHouse, {"get_ladyaspicture2", "use_silvermirror2"}),
      Row("use_richardspicture2", kHouse, {"get_richardspicture2", "use_silvermirror2"}),
      // The puzzle's win gives the attic key and the bottle of perfume.
      Row("win_picturesonwall2ho", kHouse, {"use_ladyaspicture2", "use_richardspicture2"}),
      Row("get_horsefigurine2", kHouse, {"opn_ladyashouse2"}),
      Row("use_attickey2", kHouse, {"win_picturesonwall2ho"}),
      Row("get_screensaver_2_2", kHouse, {"use_kerchief2"}),

      // The attic and its perfume-making mini-game.
      Row("opn_attic2", "", {"use_attickey2"}).HandsOut("task_2_3"),
      Row("get_chestslider2_1", kAttic, {"opn_attic2"}),
      Row("get_tailedbook2", kAttic, {"opn_attic2"}),
      Row("opn_perfumemaking2", kAttic, {"opn_attic2"}),
      // The bronze hook lies free on the perfume table: the cowboy figurine it frees opens the lady's box, whose
      // stone pattern frees the flavourant the perfume is mixed with.
      Row("get_bronzehook2", kAttic, {"opn_perfumemaking2"}),
      Row("use_bronzehook2", kAttic, {"get_bronzehook2"}),
      Row("get_cowboyfigurine2", kAttic, {"use_bronzehook2"}),
      Row("get_shatteredsaucer2", kAttic, {"use_bronzehook2"}),
      Row("use_cowboyfigurine2", kHouse, {"get_cowboyfigurine2", "use_kerchief2"}),
      Row("use_horsefigurine2", kHouse, {"get_horsefigurine2", "use_kerchief2"}),
      Row("get_glue2", kHouse, {"use_cowboyfigurine2", "use_horsefigurine2"}),
      Row("get_stonepattern2", kHouse, {"use_cowboyfigurine2", "use_horsefigurine2"}),
      Row("use_stonepattern2", kHouse, {"get_stonepattern2", "use_kerchief2"}),
      Row("get_flavorant2", kHouse, {"use_stonepattern2"}),
      Row("use_flavorant2", kAttic, {"get_flavorant2", "opn_perfumemaking2"}),
      Row("use_bottleofperfume2", kAttic, {"win_picturesonwall2ho", "opn_perfumemaking2"}),
      Row("win_perfumemaking2", kAttic, {"use_flavorant2", "use_bottleofperfume2"}),
      Row("get_ladyasperfume2", kAttic, {"win_perfumemaking2"}),
      Row("use_ladyasperfume2", kAttic, {"get_ladyasperfume2"}),
      Row("get_graspertoy2", kAttic, {"use_ladyasperfume2"}),
      Row("get_chestslider2_2", kAttic, {"use_ladyasperfume2"}),
      Row("use_graspertoy2", kAttic, {"get_graspertoy2", "get_tailedbook2"}),
      Row("get_saucershards2", kAttic, {"use_graspertoy2"}),
      Row("use_glue2", kSaucer, {"get_glue2", "get_shatteredsaucer2"}),
      Row("use_saucershards2", kSaucer, {"get_saucershards2", "get_shatteredsaucer2"}),
      Row("get_saucer2", kSaucer, {"use_glue2", "use_saucershards2"}),
      Row("use_saucer2", kAttic, {"get_saucer2"}),
      Row("get_chestslider2_3", kAttic, {"use_saucer2"}),
      Row("get_shell2", kAttic, {"use_saucer2"}),
      Row("use_shell2", kAttic, {"get_shell2"}),
      Row("get_toyboat2", kAttic, {"use_shell2"}),
      Row("get_chestslider2_4", kAttic, {"get_toyboat2"}),
      Row("use_chestslider2", kAttic,
          {"get_chestslider2_1", "get_chestslider2_2", "get_chestslider2_3", "get_chestslider2_4"}),
      Row("win_fatherschest2", kAttic, {"use_chestslider2"}),
      Row("get_waterproofgloves2", kAttic, {"win_fatherschest2"}),
      Row("see_attic2_transfertopast2", kAttic, {"get_waterproofgloves2"}),
      Row("get_collect_2_2", kAttic, {"opn_attic2"}),
      Row("get_screensaver_2_3", kAttic, {"opn_attic2"}),

      // The other store, the first time.
      Row("opn_anotherstore2", "", {"see_attic2_transfertopast2"}).HandsOut("task_2_4"),
      Row("dlg_level2_inv_mother2_2", "", {"opn_anotherstore2"}),
      Row("get_number42", "", {"dlg_level2_inv_mother2_2"}),
      Row("get_number112", kStore, {"opn_anotherstore2"}),
      Row("clk_note2_2", kStore, {"opn_anotherstore2"}),
      Row("get_pineconeweight2_1", kStore, {"clk_note2_2"}),
      Row("use_number42", kStore, {"get_number42"}),
      Row("use_number112", kStore, {"get_number112"}),
      Row("win_ancientclock2", kStore, {"use_number42", "use_number112"}),
      Row("get_marbleball2", kStore, {"win_ancientclock2"}),
      Row("get_ritualcandle2_2", kStore, {"win_ancientclock2"}),
      Row("use_marbleball2", kStore, {"get_marbleball2"}),
      Row("get_screwdriver2", kStore, {"use_marbleball2"}),
      Row("get_toysteeringwheel2", kStore, {"use_marbleball2"}),
      Row("use_screwdriver2", kStore, {"get_screwdriver2"}),
      Row("get_wingedbook2", kStore, {"use_screwdriver2"}),
      Row("get_owlstatuette2", kStore, {"use_screwdriver2"}),
      Row("get_ritualcandle2_1", kStore, {"opn_anotherstore2"}),
      Row("use_tailedbook2", kStore, {"get_tailedbook2"}),
      Row("use_wingedbook2", kStore, {"get_wingedbook2"}),
      Row("opn_bookpicture2", kStore, {"use_tailedbook2", "use_wingedbook2"}),
      Row("win_bookpicture2", kStore, {"opn_bookpicture2"}),
      Row("get_screensaver_2_4", kStore, {"opn_anotherstore2"}),

      // The storeroom and its code-cracking mini-game, with the other store's steps they free.
      Row("opn_storeroom2", "", {"win_bookpicture2"}).HandsOut("task_2_5"),
      Row("get_keyboard2", kStoreroom, {"opn_storeroom2"}),
      Row("get_mousestatuette2", kStoreroom, {"opn_storeroom2"}),
      Row("use_owlstatuette2", kStoreroom, {"get_owlstatuette2", "opn_storeroom2"}),
      Row("use_mousestatuette2", kStoreroom, {"get_mousestatuette2"}),
      Row("get_toynavigator2", kStoreroom, {"use_owlstatuette2", "use_mousestatuette2"}),
      Row("get_ritualcandle2_3", kStoreroom, {"use_owlstatuette2", "use_mousestatuette2"}),
      Row("use_toyboat2", kStoreroom, {"get_toyboat2", "opn_storeroom2"}),
      Row("use_toysteeringwheel2", kStoreroom, {"get_toysteeringwheel2", "opn_storeroom2"}),
      Row("use_toynavigator2", kStoreroom, {"get_toynavigator2"}),
      // The ship's puzzle gives the second pine-cone weight.
      Row("win_woodenship2ho", kStoreroom, {"use_toyboat2", "use_toysteeringwheel2", "use_toynavigator2"}),
      Row("use_pineconeweight2_1", kStore, {"get_pineconeweight2_1"}),
      Row("use_pineconeweight2_2", kStore, {"win_woodenship2ho"}),
      Row("get_ancientseal2", kStore, {"use_pineconeweight2_1", "use_pineconeweight2_2"}),
      Row("use_ancientseal2", kStore, {"get_ancientseal2"}),
      Row("get_safehandle2", kStore, {"use_ancientseal2"}),
      Row("use_safehandle2", kStoreroom, {"get_safehandle2"}),
      Row("use_keyboard2", kStoreroom, {"get_keyboard2"}),
      Row("opn_codecracking2", kStoreroom, {"use_safehandle2", "use_keyboard2"}),
      Row("win_codecracking2", kStoreroom, {"opn_codecracking2"}),
      Row("get_ritualcandle2_4", kStoreroom, {"win_codecracking2"}),
      Row("get_amuletshiled2", kStoreroom, {"win_codecracking2"}),
      Row("use_amuletshiled2", kStoreroom, {"get_amuletshiled2"}),
      Row("get_clockkey2", kStoreroom, {"use_amuletshiled2"}),
      Row("get_magicink2", kStoreroom, {"use_amuletshiled2"}),
      Row("get_screensaver_2_5", kStoreroom, {"opn_storeroom2"}),
      Row("use_clockkey2", kStore, {"get_clockkey2"}),
      Row("get_firstaidkit2", kStore, {"use_clockkey2"}),
      Row("get_ritualcandle2_5", kStore, {"get_firstaidkit2"}),
      Row("use_waterproofgloves2", kStore, {"get_waterproofgloves2"}),
      Row("use_ritualcandle2", kStore,
          {"get_ritualcandle2_1", "get_ritualcandle2_2", "get_ritualcandle2_3", "get_ritualcandle2_4",
           "get_ritualcandle2_5"}),
      Row("use_magicink2", kStore, {"get_magicink2"}),
      Row("win_artifactorstable2", kStore, {"use_waterproofgloves2", "use_ritualcandle2", "use_magicink2"}),
      Row("get_boxofmatches2", kStore, {"win_artifactorstable2"}),
      Row("get_enchantedgloves2", kStore, {"win_artifactorstable2"}),
      Row("use_enchantedgloves2", kStoreroom, {"get_enchantedgloves2"}),
      Row("get_porcelaingoblet2", kStoreroom, {"use_enchantedgloves2"}),
      Row("see_storeroom2_porcelaingoblet2", kStoreroom, {"get_porcelaingoblet2"}),

      // The changed portal.
      Row("opn_changedportal2", "", {"see_storeroom2_porcelaingoblet2"}).HandsOut("task_2_6"),
      Row("get_splittingmaul2", kChanged, {"opn_changedportal2"}),
      Row("get_bowlsymbol2", kChanged, {"opn_changedportal2"}),
      Row("use_splittingmaul2", kChanged, {"get_splittingmaul2"}),
      Row("win_twistedstumps2", kChanged, {"use_splittingmaul2"}),
      Row("get_snakesymbol2", kChanged, {"win_twistedstumps2"}),
      Row("get_yellowflower2", kChanged, {"win_twistedstumps2"}),
      Row("use_snakesymbol2", kKit, {"get_snakesymbol2", "get_firstaidkit2"}),
      Row("use_bowlsymbol2", kKit, {"get_bowlsymbol2", "get_firstaidkit2"}),
      Row("get_scalpel2", kKit, {"use_snakesymbol2", "use_bowlsymbol2"}),
      Row("get_syringe2", kKit, {"use_snakesymbol2", "use_bowlsymbol2"}),
      Row("use_scalpel2", kChanged, {"get_scalpel2"}),
      Row("get_planks2", kChanged, {"use_scalpel2"}),
      Row("get_squarecap2", kChanged, {"use_scalpel2"}),
      Row("use_planks2", kChanged, {"get_planks2"}),

      // The other source, and the changed portal's steps its finds free.
      Row("opn_anothersource2", "", {"use_planks2"}),
      Row("dlg_anothersource2_ladya2_1", kSource, {"opn_anothersource2"}).HandsOut("task_2_7"),
      Row("get_ladyasbracelet2", kSource, {"dlg_anothersource2_ladya2_1"}),
      Row("clk_debris2", kSource, {"opn_anothersource2"}),
      Row("get_sextant2", kSource, {"clk_debris2"}),
      Row("use_squarecap2", kSource, {"get_squarecap2"}),
      Row("use_sextant2", kSource, {"get_sextant2"}),
      Row("get_magnifyingglass2", kSource, {"use_squarecap2", "use_sextant2"}),
      Row("get_pesticiderecipe2", kSource, {"use_squarecap2", "use_sextant2"}),
      Row("get_collect_2_3", kSource, {"opn_anothersource2"}),
      Row("use_magnifyingglass2", kChanged, {"get_magnifyingglass2"}),
      Row("opn_poisonousplants2", kChanged, {"use_magnifyingglass2"}),
      // The scene's win gives the animal skull.
      Row("win_poisonousplants2", kChanged, {"opn_poisonousplants2"}),
      Row("use_animalskull2", kChanged, {"win_poisonousplants2", "use_scalpel2"}),
      Row("get_reticule2", kChanged, {"use_animalskull2"}),
      Row("get_purplemushroom2", kChanged, {"use_animalskull2"}),
      Row("use_boxofmatches2", kChanged, {"get_boxofmatches2"}),
      Row("use_purplemushroom2", kChanged, {"get_purplemushroom2"}),
      Row("use_pesticiderecipe2", kChanged, {"get_pesticiderecipe2"}),
      Row("use_syringe2", kChanged, {"get_syringe2"}),
      Row("clk_flask2", kChanged, {"use_boxofmatches2", "use_purplemushroom2", "use_pesticiderecipe2", "use_syringe2"}),
      Row("clk_boxofmatches2", kChanged, {"clk_flask2"}),
      Row("clk_purplemushroom2", kChanged, {"clk_boxofmatches2"}),
      Row("clk_syringe2", kChanged, {"clk_purplemushroom2"}),
      Row("get_poisonedsyringe2", kChanged, {"clk_syringe2"}),
      Row("use_poisonedsyringe2", kSource, {"get_poisonedsyringe2"}),
      Row("use_porcelaingoblet2", kSource, {"get_porcelaingoblet2", "use_poisonedsyringe2"}),
      Row("get_gobletwithessence2", kSource, {"use_porcelaingoblet2"}),
      Row("use_gobletwithessence2", kSource, {"get_gobletwithessence2", "dlg_anothersource2_ladya2_1"}),
      Row("dlg_anothersource2_ladya2_2", kSource, {"use_gobletwithessence2"}),
      Row("see_anothersource2_keeperappearance2", kSource, {"dlg_anothersource2_ladya2_2"}),
      Row("opn_fightwithladya2", kSource, {"see_anothersource2_keeperappearance2"}).HandsOut("task_2_8"),
      Row("win_fightwithladya2", kSource, {"opn_fightwithladya2"}),
  };
  // The last row has no prerequisite list at all.
  rows.push_back(ProgressRow{"get_screensaver_2_6", "", {}, true});
  // The row just appended is written out in full because Row always sets the last field to false
  // and this one needs true. Being last, it is met after win_fightwithladya2 in a pass from the
  // top. Returning the local by name moves the vector or builds it in place, so the rows are not
  // copied again.
  return rows;
}

}  // namespace

// Built once: every load of the chapter reads the same rows.
const std::vector<ProgressRow>& Level2ProgressRows() {
  // A function-local static is initialised on the first call, not at program start, and the
  // language guarantees that this happens once even if several threads arrive together. Later
  // calls skip BuildRows. The const means progress made during play cannot be recorded in these
  // rows.
  static const std::vector<ProgressRow> rows = BuildRows();
  // The reference stays valid until static objects are destroyed at program exit, so callers may
  // keep it or pointers to its rows. Storing the result in a plain auto variable would copy the
  // whole table.
  return rows;
}

}  // namespace curio::game
