// Chapter 2's progress rows against the code of the rooms that are built: each row comes after every row that
// the code making it waits for (its guards, the row that lets its object take a tap, the row that gives its item,
// the step whose end starts it), and a load gives no item back whose uses are all done.
#include "tests/game/levels/level2/rooms2_fixture.hpp"
#include "tests/support/code_rows.hpp"

namespace curio::test {
namespace {

using engine::Json;

class Level2CodeRows : public Level2Rooms {
 protected:
  std::vector<game::ProgressRow> rows = game::Level2ProgressRows();
  CodeRows code{rows};

  // Reads every table of the chapter, as Init filled them in.
  void Gather() {
    code.Modules(engine, game::Level2Chapter().ModuleNames());
    code.Deploy(inv().deploy());
    // Steps the rooms' own code starts at the end of another.
    for (const auto& [first, then] :
         {std::pair{"use_gobletwithessence2", "dlg_anothersource2_ladya2_2"},
          std::pair{"dlg_anothersource2_ladya2_2", "see_anothersource2_keeperappearance2"},
          std::pair{"see_anothersource2_keeperappearance2", "opn_fightwithladya2"},
          std::pair{"use_porcelaingoblet2", "get_gobletwithessence2"},
          std::pair{"use_squarecap2", "get_magnifyingglass2"}, std::pair{"use_sextant2", "get_magnifyingglass2"},
          std::pair{"get_magnifyingglass2", "get_pesticiderecipe2"}})
      code.Chain(first, then);
    code.PickupRowsGiveTheirItems();
    // The start items come with the chapter's start; the zones' puzzles pay theirs at their win.
    for (const char* item : {"inv_umbrella2", "inv_kerchief2", "inv_brokenhacksaw2"}) code.Gives(item, "beg_level2");
    code.Gives("inv_attickey2", "win_picturesonwall2ho");
    code.Gives("inv_pineconeweight2_2", "win_woodenship2ho");
  }
};

TEST_F(Level2CodeRows, EveryRowComesAfterWhatTheCodeThatMakesItWaitsFor) {
  Enter();
  Gather();
  ASSERT_GT(code.Made(), 40u);
  EXPECT_EQ(code.Faults(engine, [this](size_t at) { code.Upto(track(), at); }), "");
}

// A load replays the rows in order: an item whose uses are all done is not in the strip again.
TEST_F(Level2CodeRows, ALoadGivesNoItemBackWhoseUsesAreDone) {
  LoadBefore("opn_fightwithladya2", "rm_anothersource2");
  Gather();
  EXPECT_EQ(code.GivenBack([this](const std::string& e) { return Done(e); },
                           [this](const std::string& item) { return Holds(item); }),
            "");
  EXPECT_TRUE(Done("use_gobletwithessence2"));
}

}  // namespace
}  // namespace curio::test
