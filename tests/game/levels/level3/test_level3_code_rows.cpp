// Chapter 3's progress rows against the code of its rooms: each row comes after every row that the code making it
// waits for (its guards, the row that lets its object take a tap, the row that gives its item, the step whose end
// starts it), and a load gives no item back whose uses are all done.
#include "tests/game/levels/level3/rooms3_fixture.hpp"
#include "tests/support/code_rows.hpp"

namespace curio::test {
namespace {

using engine::Json;

class Level3CodeRows : public Level3Rooms {
 protected:
  std::vector<game::ProgressRow> rows = game::Level3ProgressRows();
  CodeRows code{rows};

  // Reads every table of the chapter, as Init filled them in.
  void Gather() {
    code.Modules(engine, game::Level3Chapter().ModuleNames());
    code.Deploy(inv().deploy());
    // Steps the rooms' own code starts at the end of another.
    for (const auto& [first, then] : {std::pair{"see_worldshall3_teleport3", "opn_backyard3"},
                                      std::pair{"win_corerestoration3", "see_sourcecore3_sourcerestore3"},
                                      std::pair{"see_sourcecore3_sourcerestore3", "dlg_sourcecore3_keeper3_2"},
                                      std::pair{"use_dischargedstaff3", "get_staffofabsorption3"},
                                      std::pair{"get_staffofabsorption3", "see_sourcecore3_transfertopast3"},
                                      std::pair{"see_sourcecore3_transfertopast3", "opn_souvenirstore3"},
                                      std::pair{"dlg_level3_inv_mother3_1", "get_crystaloforder3"}})
      code.Chain(first, then);
    code.PickupRowsGiveTheirItems();
    // The start items come with the chapter's start; the zones' searches pay theirs at their win.
    for (const char* item : {"inv_yellowflower3", "inv_ladyasbracelet3", "inv_reticule3"})
      code.Gives(item, "beg_level3");
    code.Gives("inv_kite3", "win_caringarage3ho");
    code.Gives("inv_scissors3", "win_battlebasrelief3ho");
  }
};

TEST_F(Level3CodeRows, EveryRowComesAfterWhatTheCodeThatMakesItWaitsFor) {
  Enter();
  Gather();
  ASSERT_GT(code.Made(), 60u);
  EXPECT_EQ(code.Faults(engine, [this](size_t at) { code.Upto(track(), at); }), "");
}

// A load replays the rows in order: an item whose uses are all done is not in the strip again.
TEST_F(Level3CodeRows, ALoadGivesNoItemBackWhoseUsesAreDone) {
  LoadBefore("opn_souvenirstore3", "rm_sourcecore3");
  Gather();
  EXPECT_EQ(code.GivenBack([this](const std::string& e) { return Done(e); },
                           [this](const std::string& item) { return Holds(item); }),
            "");
  EXPECT_TRUE(Done("use_dischargedstaff3"));
}

}  // namespace
}  // namespace curio::test
