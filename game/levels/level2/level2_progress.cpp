// The progress rows of chapter 2 in story order: the order the hint button walks and a load replays handlers in.
// Owners: the room where the step is done (zones included), a deploy item's `inv_` name for the steps inside its
// close-up, or empty for a chapter-wide step.
#include "game/levels/level2/mod_level2.hpp"

namespace curio::game {

namespace {
constexpr const char* kPortal = "rm_anotherportal2";
constexpr const char* kHacksaw = "inv_brokenhacksaw2";
constexpr const char* kPhone = "inv_disassembledphone2";
constexpr const char* kSaucer = "inv_shatteredsaucer2";
constexpr const char* kKit = "inv_firstaidkit2";

ProgressRow Row(std::string event, std::string owner, std::vector<std::string> needs = {""}) {
  return ProgressRow{std::move(event), std::move(owner), std::move(needs), false};
}
}  // namespace

std::vector<ProgressRow> Level2ProgressRows() {
  std::vector<ProgressRow> rows = {
      // The other portal.
      Row("beg_level2", ""),
      Row("opn_anotherportal2", ""),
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
      Row("opn_whoarethesepeople2", kPortal, {"opn_anotherportal2"}),
      Row("win_whoarethesepeople2", "ho_whoarethesepeople2", {"opn_whoarethesepeople2"}),
      Row("dlg_level2_inv_mother2_1", "", {"win_whoarethesepeople2"}),
      Row("get_ladyaspicture2", "", {"dlg_level2_inv_mother2_1"}),
      Row("get_taxinumber2", "", {"dlg_level2_inv_mother2_1"}),
      Row("use_phonebattery2", kPhone, {"win_whoarethesepeople2"}),
      Row("use_taxinumber2", kPhone, {"get_taxinumber2"}),
      Row("win_disassembledphone2_interactive", kPhone, {"use_phonebattery2", "use_taxinumber2"}),
      Row("see_level2_inv_taxicall2", "", {"win_disassembledphone2_interactive"}),
      Row("opn_ladyashouse2", "", {"see_level2_inv_taxicall2"}),
      Row("opn_anotherstore2", "", {"opn_ladyashouse2"}),
      Row("dlg_level2_inv_mother2_2", "", {"opn_anotherstore2"}),
      Row("get_number42", "", {"dlg_level2_inv_mother2_2"}),
      Row("opn_bookpicture2", "rm_anotherstore2", {"opn_anotherstore2"}),
      Row("win_bookpicture2", "ho_bookpicture2", {"opn_bookpicture2"}),
      Row("use_glue2", kSaucer, {"opn_anotherstore2"}),
      Row("use_saucershards2", kSaucer, {"opn_anotherstore2"}),
      Row("get_saucer2", kSaucer, {"use_glue2", "use_saucershards2"}),
      Row("opn_perfumemaking2", "rm_attic2", {"opn_ladyashouse2"}),
      Row("use_flavorant2", "mg_perfumemaking2", {"opn_perfumemaking2"}),
      Row("use_bottleofperfume2", "mg_perfumemaking2", {"opn_perfumemaking2"}),
      Row("get_bronzehook2", "mg_perfumemaking2", {"opn_perfumemaking2"}),
      Row("win_perfumemaking2", "mg_perfumemaking2", {"opn_ladyashouse2"}),
      Row("get_ladyasperfume2", "mg_perfumemaking2", {"win_perfumemaking2"}),
      Row("opn_changedportal2", "", {"opn_anotherstore2"}),
      Row("opn_poisonousplants2", "rm_changedportal2", {"opn_changedportal2"}),
      Row("win_poisonousplants2", "ho_poisonousplants2", {"opn_poisonousplants2"}),
      Row("use_snakesymbol2", kKit, {"opn_changedportal2"}),
      Row("use_bowlsymbol2", kKit, {"opn_changedportal2"}),
      Row("get_scalpel2", kKit, {"use_snakesymbol2", "use_bowlsymbol2"}),
      Row("get_syringe2", kKit, {"use_snakesymbol2", "use_bowlsymbol2"}),
      Row("opn_codecracking2", "mg_codecracking2", {"opn_changedportal2"}),
      Row("win_codecracking2", "mg_codecracking2", {"opn_changedportal2"}),
      Row("get_ritualcandle2_4", "mg_codecracking2", {"win_codecracking2"}),
      Row("get_amuletshiled2", "mg_codecracking2", {"win_codecracking2"}),
      Row("opn_fightwithladya2", "mg_fightwithladya2", {"win_codecracking2"}),
      Row("win_fightwithladya2", "mg_fightwithladya2", {"win_codecracking2"}),
  };
  for (int n = 1; n <= 3; ++n) rows.push_back(Row("get_collect_2_" + std::to_string(n), ""));
  for (int n = 1; n <= 5; ++n) rows.push_back(Row("get_screensaver_2_" + std::to_string(n), ""));
  // The last row has no prerequisite list at all.
  rows.push_back(ProgressRow{"get_screensaver_2_6", "", {}, true});
  return rows;
}

}  // namespace curio::game
