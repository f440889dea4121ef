// The progress rows are the chapter's story order: each row must come after every row that the code making it
// waits for (the guards of its use or click, the row that lets its object take a tap, the row that puts its item
// into the strip).
#include "game/levels/level1/mod_level1_inv.hpp"
#include "tests/game/levels/level1/rooms_fixture.hpp"
#include "tests/support/code_rows.hpp"

namespace curio::test {
namespace {

using engine::Json;

class Level1Rows : public Level1Rooms {
 protected:
  std::vector<game::ProgressRow> rows = game::Level1ProgressRows();
  CodeRows code{rows};

  // Reads every table of the chapter, as Init filled them in.
  void Gather() {
    code.Modules(engine, game::Level1Chapter().ModuleNames());
    code.Deploy(engine.modules.Get<game::Level1Inv>(game::Level1Inv::kName)->deploy());
    // Steps the rooms' own code starts at the end of another.
    for (const auto& [first, then] :
         {std::pair{"use_coin1", "dlg_souvenirshop1_chris1_3"},
          std::pair{"dlg_souvenirshop1_chris1_3", "see_souvenirshop1_leave1"},
          std::pair{"dlg_souvenirshop1_chris1_4", "see_souvenirshop1_guardian1"},
          std::pair{"use_dollshairpin1", "clk_artifactsshelf1"}, std::pair{"use_dollsbelt1", "clk_artifactsshelf1"},
          std::pair{"use_dollshairpin1", "get_hammer1"}, std::pair{"use_dollsbelt1", "get_hammer1"}})
      code.Chain(first, then);
    code.PickupRowsGiveTheirItems();
    // The puzzles of two zones pay theirs at their win.
    code.Gives("inv_coin1", "win_accounting1ho");
    code.Gives("inv_minitube1", "win_workmess1ho");
  }
};

TEST_F(Level1Rows, EveryRowComesAfterWhatTheCodeThatMakesItWaitsFor) {
  EnterRoom("rm_policestation1");
  Gather();
  ASSERT_GT(code.Made(), 100u);
  EXPECT_EQ(code.Faults(engine, [this](size_t at) { code.Upto(track(), at); }), "");
}

// A load replays the rows in order: an item whose uses are all done is not in the strip again.
TEST_F(Level1Rows, ALoadGivesNoItemBackWhoseUsesAreDone) {
  LoadBefore("see_level1_inv_transfer1_2", "rm_artifactsstock1");
  Gather();
  EXPECT_EQ(code.GivenBack([this](const std::string& e) { return Done(e); },
                           [this](const std::string& item) { return Holds(item); }),
            "");
  EXPECT_TRUE(Done("use_amuletfountain1"));
}

}  // namespace
}  // namespace curio::test
