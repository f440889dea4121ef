// Chapter 2's progress rows: each event once, no row before a row it needs, every event the chapter's modules
// hint or subscribe has a row, the steps inside a close-up belong to its item, and items that a win gives are
// used after that win.
#include <map>
#include <set>

#include "tests/support/progress_rows.hpp"
#include "tests/game/levels/level2/chapter2_fixture.hpp"

namespace curio::test {
namespace {

using RowList = std::vector<game::ProgressRow>;

class Level2Rows : public Chapter2Test {
 protected:
  const RowList rows = game::Level2ProgressRows();
  const RowIndex index{rows};
  const game::ProgressRow* RowOf(const std::string& event) const { return index.RowOf(event); }
  bool Waits(const std::string& event, const std::string& on) const { return index.Waits(event, on); }
};

TEST_F(Level2Rows, EachEventOnceAndNoRowBeforeWhatItNeeds) {
  ExpectEachEventOnceAfterWhatItNeeds(rows);
  // The other portal's rows open the chapter as its story tells them.
  const std::vector<std::pair<std::string, std::vector<std::string>>> first = {
      {"beg_level2", {""}},
      {"opn_anotherportal2", {""}},
      {"get_hacksawtail2", {"opn_anotherportal2"}},
      {"get_claypot2", {"opn_anotherportal2"}},
      {"clk_note2_1", {"opn_anotherportal2"}},
      {"get_deflatedball2", {"clk_note2_1"}},
      {"use_umbrella2", {"opn_anotherportal2"}},
      {"get_stoneear2", {"use_umbrella2"}},
      {"get_hacksawblade2", {"use_umbrella2"}},
      {"use_stoneear2", {"get_stoneear2"}},
      {"use_claypot2", {"get_claypot2"}},
      {"get_silvermirror2_1", {"use_stoneear2", "use_claypot2"}},
      {"get_wingednut2", {"use_stoneear2", "use_claypot2"}},
      {"use_hacksawblade2", {"get_hacksawblade2"}},
      {"use_wingednut2", {"get_wingednut2", "use_hacksawblade2"}},
      {"use_hacksawtail2", {"get_hacksawtail2"}},
  };
  ASSERT_GT(rows.size(), first.size());
  for (size_t i = 0; i < first.size(); ++i) {
    EXPECT_EQ(rows[i].event, first[i].first) << i;
    EXPECT_EQ(rows[i].needs, first[i].second) << rows[i].event;
  }
}

// Whatever the chapter's modules hint or subscribe needs an entry, which only a row makes.
TEST_F(Level2Rows, EveryEventTheChaptersModulesHintOrSubscribeHasARow) {
  Enter();
  ExpectEveryHintedOrSubscribedStepHasARow(game, index, '2');
}

TEST_F(Level2Rows, TheStepsInsideACloseUpBelongToItsItem) {
  Enter();
  for (const game::DeployItemRow& d : inv().deploy().items()) {
    std::vector<std::string> steps;
    for (const game::ActionRow& u : d.uses) steps.push_back(u.event);
    if (d.result) steps.push_back(d.result->event);
    for (const game::DeployResultRow& r : d.more_results) steps.push_back(r.event);
    for (const std::string& step : steps) {
      const game::ProgressRow* r = RowOf(step);
      ASSERT_NE(r, nullptr) << step;
      EXPECT_EQ(r->owner, "inv_" + d.item) << step;
    }
  }
  const game::ProgressRow* pad = RowOf(game::Level2Inv::kPadWin);
  ASSERT_NE(pad, nullptr);
  EXPECT_EQ(pad->owner, "inv_disassembledphone2");
}

// Items that come from a win, a dialogue or a mini-game's opening rather than from a room's pickup: their step
// waits for it.
TEST_F(Level2Rows, ItemsFromWinsAreUsedAfterTheirWins) {
  const std::pair<const char*, const char*> given[] = {
      {"use_phonebattery2", "win_whoarethesepeople2"},   {"use_attickey2", "win_picturesonwall2ho"},
      {"use_bottleofperfume2", "win_picturesonwall2ho"}, {"use_bronzehook2", "get_bronzehook2"},
      {"get_bronzehook2", "opn_perfumemaking2"},         {"get_ladyasperfume2", "win_perfumemaking2"},
      {"use_pineconeweight2_2", "win_woodenship2ho"},    {"get_amuletshiled2", "win_codecracking2"},
      {"get_ritualcandle2_4", "win_codecracking2"},      {"use_animalskull2", "win_poisonousplants2"},
      {"get_boxofmatches2", "win_artifactorstable2"},    {"get_ladyaspicture2", "dlg_level2_inv_mother2_1"},
      {"get_number42", "dlg_level2_inv_mother2_2"},
  };
  for (const auto& [use, win] : given) {
    const game::ProgressRow* r = RowOf(use);
    ASSERT_NE(r, nullptr) << use;
    ASSERT_TRUE(index.Has(win)) << win;
    EXPECT_TRUE(Waits(use, win)) << use << " does not wait for " << win;
  }
}

}  // namespace
}  // namespace curio::test
