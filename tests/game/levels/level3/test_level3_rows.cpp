// Chapter 3's progress rows: each event once, no row before a row it needs, the chapter's opening rows as the
// story tells them, every event the chapter's modules hint or subscribe has a row, and items that a win or a
// dialogue gives are used after it.
#include <map>
#include <set>

#include "tests/support/progress_rows.hpp"
#include "tests/game/levels/level3/chapter3_fixture.hpp"

namespace curio::test {
namespace {

using RowList = std::vector<game::ProgressRow>;

class Level3Rows : public Chapter3Test {
 protected:
  const RowList rows = game::Level3ProgressRows();
  const RowIndex index{rows};
  const game::ProgressRow* RowOf(const std::string& event) const { return index.RowOf(event); }
  bool Waits(const std::string& event, const std::string& on) const { return index.Waits(event, on); }
};

TEST_F(Level3Rows, EachEventOnceAndNoRowBeforeWhatItNeeds) {
  ExpectEachEventOnceAfterWhatItNeeds(rows);
  using S = std::vector<std::string>;
  struct First {
    const char* event;
    const char* owner;
    S needs;
  };
  const First first[] = {
      {"beg_level3", "", {""}},
      {"opn_worldshall3", "", {""}},
      {"get_brokentrident3", "rm_worldshall3", {"opn_worldshall3"}},
      {"get_yellowcrystalshard3_1", "rm_worldshall3", {"opn_worldshall3"}},
      {"get_storageemblem3", "rm_worldshall3", {"opn_worldshall3"}},
      {"use_storageemblem3", "rm_worldshall3", {"get_storageemblem3"}},
      {"get_yellowcrystalshard3_2", "rm_worldshall3", {"use_storageemblem3"}},
      {"get_letteropener3", "rm_worldshall3", {"use_storageemblem3"}},
      {"use_letteropener3", "inv_reticule3", {"get_letteropener3"}},
      {"get_triangularkey3", "inv_reticule3", {"use_letteropener3"}},
      {"get_othalarune3", "inv_reticule3", {"use_letteropener3"}},
      {"use_triangularkey3", "rm_worldshall3", {"get_triangularkey3"}},
      {"get_yellowcrystalshard3_3", "rm_worldshall3", {"use_triangularkey3"}},
      {"get_horseshoemagnet3", "rm_worldshall3", {"use_triangularkey3"}},
      {"use_yellowflower3", "rm_worldshall3", {"opn_worldshall3"}},
      {"use_yellowcrystalshard3",
       "rm_worldshall3",
       {"get_yellowcrystalshard3_1", "get_yellowcrystalshard3_2", "get_yellowcrystalshard3_3"}},
      {"get_healingcrystal3", "rm_worldshall3", {"use_yellowflower3", "use_yellowcrystalshard3"}},
      {"use_healingcrystal3", "rm_worldshall3", {"get_healingcrystal3"}},
  };
  ASSERT_GT(rows.size(), std::size(first));
  for (size_t i = 0; i < std::size(first); ++i) {
    EXPECT_EQ(rows[i].event, first[i].event) << i;
    EXPECT_EQ(rows[i].owner, first[i].owner) << rows[i].event;
    EXPECT_EQ(rows[i].needs, first[i].needs) << rows[i].event;
  }
  EXPECT_EQ(rows.back().event, "get_screensaver_3_6");
  EXPECT_TRUE(rows.back().no_needs);
  EXPECT_TRUE(rows.back().needs.empty());
}

// Whatever the chapter's modules hint or subscribe needs an entry, which only a row makes.
TEST_F(Level3Rows, EveryEventTheChaptersModulesHintOrSubscribeHasARow) {
  Enter();
  ExpectEveryHintedOrSubscribedStepHasARow(game, index, '3');
}

// The steps inside a close-up belong to its item, so the plus marker and the closing count them.
TEST_F(Level3Rows, TheStepsOfTheDeployItemsBelongToTheirItems) {
  const std::pair<const char*, std::vector<std::string>> items[] = {
      {"inv_brokentrident3", {"use_horseshoemagnet3", "use_annasbelt3", "get_magnettrident3"}},
      {"inv_reticule3", {"use_letteropener3", "get_triangularkey3", "get_othalarune3"}},
      {"inv_studentspencilcase3", {"use_elementring3", "use_starring3", "get_starchart3_1", "get_ruler3"}},
      {"inv_blinddeitymask3",
       {"use_goldenfangs3", "use_emeraldeyes3", "use_tiarawithcrescent3", "get_sighteddeitymask3"}},
      {"inv_staffbody3", {"use_ladyasbracelet3", "use_stafftip3", "use_sphereofabsorption3", "get_dischargedstaff3"}},
  };
  std::set<std::string> inside;
  for (const auto& [item, steps] : items)
    for (const std::string& step : steps) {
      inside.insert(step);
      const game::ProgressRow* r = RowOf(step);
      ASSERT_NE(r, nullptr) << step;
      EXPECT_EQ(r->owner, item) << step;
    }
  for (const auto& r : rows) {
    if (r.owner.starts_with("inv_")) {
      EXPECT_TRUE(inside.count(r.event)) << r.event << " is not a close-up's step";
    }
  }
}

// Items that come from a win, a dialogue or a close-up rather than a room's pickup: their use waits for it.
TEST_F(Level3Rows, ItemsGivenByWinsAndDialoguesAreUsedAfterThem) {
  const std::pair<const char*, const char*> given[] = {
      {"use_ansuzrune3", "win_historyofevents3"},
      {"use_annaslocket3", "win_reserveelements3"},
      {"use_blindskull3", "win_powersremoval3"},
      {"use_kite3", "win_caringarage3ho"},
      {"use_scissors3", "win_battlebasrelief3ho"},
      {"use_ritualscroll3", "win_elements3"},
      {"use_elementring3", "win_elements3"},
      {"use_claytree3", "dlg_magicalreserve3_keeper3_1"},
      {"use_crystaloforder3", "dlg_level3_inv_mother3_1"},
      {"use_themissword3", "dlg_sourcecore3_keeper3_2"},
      {"use_stafftip3", "dlg_sourcecore3_keeper3_2"},
      {"use_dischargedstaff3", "get_dischargedstaff3"},
      {"use_magnettrident3", "get_magnettrident3"},
      {"use_sighteddeitymask3", "get_sighteddeitymask3"},
      {"use_othalarune3", "use_letteropener3"},
      {"use_dischargedstaff3", "win_corerestoration3"},
      {"opn_souvenirstore3", "get_staffofabsorption3"},
      {"win_absorption3", "use_staffofabsorption3"},
      // The cameo's dialogue is offered only once the source core is open.
      {"dlg_level3_inv_mother3_1", "opn_sourcecore3"},
  };
  for (const auto& [use, win] : given) {
    ASSERT_NE(RowOf(use), nullptr) << use;
    ASSERT_TRUE(index.Has(win)) << win;
    EXPECT_TRUE(Waits(use, win)) << use << " does not wait for " << win;
  }
}

}  // namespace
}  // namespace curio::test
