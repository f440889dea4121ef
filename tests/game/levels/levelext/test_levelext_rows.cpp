// The bonus chapter's progress rows: each event once, no row before a row it needs, the chapter's opening rows as
// the story tells them, every event the chapter's modules hint or subscribe has a row, the close-ups' steps belong
// to their items, every collectible and wallpaper piece has a row, and items a win or a close-up gives are used
// after it.
#include <algorithm>
#include <set>

#include "tests/game/levels/levelext/chapterext_fixture.hpp"
#include "tests/support/progress_rows.hpp"

namespace curio::test {
namespace {

class LevelextRows : public ChapterExtTest {
 protected:
  const std::vector<game::ProgressRow>& rows = game::LevelextProgressRows();
  const RowIndex index{rows};
  const game::ProgressRow* RowOf(const std::string& event) const { return index.RowOf(event); }
};

TEST_F(LevelextRows, EachEventOnceAndNoRowBeforeWhatItNeeds) {
  ExpectEachEventOnceAfterWhatItNeeds(rows);
  using S = std::vector<std::string>;
  struct First {
    const char* event;
    const char* owner;
    S needs;
  };
  const First first[] = {
      {"beg_levelext", "", {""}},
      {"opn_worldshall4", "", {""}},
      {"get_emptysource4", "rm_worldshall4", {"opn_worldshall4"}},
      {"get_sampleglass4", "rm_worldshall4", {"opn_worldshall4"}},
      {"clk_realitydata4", "rm_worldshall4", {"opn_worldshall4"}},
      {"get_cardindexlabel4", "rm_worldshall4", {"opn_worldshall4"}},
      {"use_cardindexlabel4", "rm_worldshall4", {"get_cardindexlabel4"}},
      {"clk_storagecardindex4", "rm_worldshall4", {"use_cardindexlabel4"}},
      {"get_purplecapsule4", "rm_worldshall4", {"clk_storagecardindex4"}},
      {"get_solventspray4", "rm_worldshall4", {"clk_storagecardindex4"}},
      {"use_solventspray4", "rm_worldshall4", {"get_solventspray4"}},
      {"get_realitydata4_1", "rm_worldshall4", {"use_solventspray4"}},
      {"get_tuningfork4", "rm_worldshall4", {"use_solventspray4"}},
      {"use_tuningfork4", "rm_worldshall4", {"get_tuningfork4"}},
      {"get_realitydata4_2", "rm_worldshall4", {"use_tuningfork4"}},
      {"get_greencapsule4", "rm_worldshall4", {"use_tuningfork4"}},
      {"use_purplecapsule4", "inv_emptysource4", {"get_emptysource4", "get_purplecapsule4"}},
      {"use_greencapsule4", "inv_emptysource4", {"get_emptysource4", "get_greencapsule4"}},
  };
  ASSERT_GT(rows.size(), std::size(first));
  for (size_t i = 0; i < std::size(first); ++i) {
    EXPECT_EQ(rows[i].event, first[i].event) << i;
    EXPECT_EQ(rows[i].owner, first[i].owner) << rows[i].event;
    EXPECT_EQ(rows[i].needs, first[i].needs) << rows[i].event;
  }
  EXPECT_EQ(rows.back().event, "get_screensaver_4_6");
  EXPECT_EQ(rows.back().owner, "");
  EXPECT_TRUE(rows.back().no_needs);
  EXPECT_TRUE(rows.back().needs.empty());
}

// Whatever the chapter's modules hint or subscribe needs an entry, which only a row makes.
TEST_F(LevelextRows, EveryEventTheChaptersModulesHintOrSubscribeHasARow) {
  Enter();
  ExpectEveryHintedOrSubscribedStepHasARow(game, index, '4');
}

// The chapter's start marks them again from the profile's records, which needs their entries.
TEST_F(LevelextRows, EveryCollectibleAndWallpaperPieceHasARow) {
  for (int n = 1; n <= 3; ++n) EXPECT_NE(RowOf("get_collect_4_" + std::to_string(n)), nullptr) << n;
  for (int n = 1; n <= 6; ++n) EXPECT_NE(RowOf("get_screensaver_4_" + std::to_string(n)), nullptr) << n;
}

// The steps inside a close-up belong to its item, so the plus marker and the closing count them, and only they.
TEST_F(LevelextRows, TheStepsOfTheDeployItemsBelongToTheirItems) {
  const std::pair<const char*, std::vector<std::string>> items[] = {
      {"inv_emptysource4", {"use_purplecapsule4", "use_greencapsule4", "get_sourceofpower4"}},
      {"inv_spellparchments4",
       {"use_spellcastersquill4", "use_magicalstencil4", "clk_spellparchments4_1", "clk_spellparchments4_2",
        "clk_spellparchments4_3", "clk_spellparchments4_4", "get_spellofrelease4"}},
      {"inv_richardsdiary4", {"use_diarykey4", "win_deploy_inv_richardsdiary4ho"}},
      {"inv_gravitystone4", {"use_clothpouch4", "use_needlefile4", "get_levitationpowder4"}},
      {"inv_pointer4", {"use_laserlens4", "use_lasercrystal4", "use_aaabattery4", "get_laserpointer4"}},
      {"inv_incompletetoy4", {"use_toyhammer4", "use_brushwithmastic4", "use_toygolemshead4", "get_toygolem4"}},
      {"inv_magicalmolding4", {"use_magicalborax4", "use_enchantedore4", "get_artifactblank4"}},
      {"inv_musicbox4", {"use_musiccylinder4", "get_amuletheart4"}},
  };
  std::set<std::string> inside;
  for (const auto& [item, steps] : items)
    for (const std::string& step : steps) {
      inside.insert(step);
      const game::ProgressRow* r = RowOf(step);
      ASSERT_NE(r, nullptr) << step;
      EXPECT_EQ(r->owner, item) << step;
      // Each use waits for the item and its part in the strip.
      if (step.starts_with("use_")) {
        EXPECT_TRUE(index.Waits(step, "get_" + std::string(item).substr(4))) << step;
      }
    }
  for (const auto& r : rows)
    if (r.owner.starts_with("inv_")) {
      EXPECT_TRUE(inside.count(r.event)) << r.event << " is not a close-up's step";
    }
  // The four writings keep their order, after both parts.
  for (int n = 2; n <= 4; ++n)
    EXPECT_EQ(RowOf("clk_spellparchments4_" + std::to_string(n))->needs,
              std::vector<std::string>{"clk_spellparchments4_" + std::to_string(n - 1)});
  EXPECT_TRUE(index.Waits("clk_spellparchments4_1", "use_spellcastersquill4"));
  EXPECT_TRUE(index.Waits("clk_spellparchments4_1", "use_magicalstencil4"));
}

// The hint button reaches every step inside a close-up: its descriptor opens the item's close-up from its icon and
// points at an object the close-up has.
TEST_F(LevelextRows, EveryStepOfACloseUpHintsIntoItsCloseUp) {
  Enter();
  const engine::Json& hints = rules().hint;
  for (const auto& r : rows) {
    if (!r.owner.starts_with("inv_")) continue;
    SCOPED_TRACE(r.event);
    ASSERT_TRUE(hints.contains(r.event));
    const engine::Json& h = hints[r.event];
    EXPECT_EQ(h["room"], "int_deploy_inv");
    EXPECT_EQ(h["zz"], "deploy_" + r.owner);
    EXPECT_EQ(h["zz_gate"], r.owner);
    EXPECT_TRUE(engine.scene.Exists(r.owner));
    const std::string kind = game::Prefix(r.event);
    std::vector<std::string> targets;
    if (kind == "get") {
      EXPECT_EQ(h["type"], "get");
      targets = {h["get_obj"].get<std::string>()};
    } else if (kind == "use") {
      EXPECT_EQ(h["type"], "use");
      targets = {h["use_obj"].get<std::string>(), h["use_place"].get<std::string>()};
    } else {
      EXPECT_EQ(h["type"], "click");
      // The search's target is written when it starts.
      if (kind == "clk") targets = {h["clk_obj"].get<std::string>()};
    }
    for (const std::string& t : targets) EXPECT_TRUE(engine.scene.Exists(t)) << t;
  }
}

// Every target and gate a descriptor of the chapter names is an object of the scene data, and its room one of the
// chapter's modules or a close-up.
TEST_F(LevelextRows, EveryTargetAndGateADescriptorNamesExists) {
  Enter();
  const std::vector<std::string>& modules = game.game.room_names;
  int checked = 0;
  for (const auto& [event, h] : rules().hint.items()) {
    if (!h.is_object() || !index.Has(event)) continue;
    SCOPED_TRACE(event);
    const std::string room = h.value("room", "");
    if (!room.starts_with("int_")) {
      EXPECT_NE(std::find(modules.begin(), modules.end(), room), modules.end()) << room;
      if (!engine.modules.Get<game::RoomModule>(room)) continue;
    }
    for (const char* key : {"get_obj", "use_obj", "use_place", "clk_obj", "zz", "zz_gate"}) {
      if (!h.contains(key)) continue;
      ASSERT_TRUE(h[key].is_string()) << key;
      EXPECT_TRUE(engine.scene.Exists(h[key].get<std::string>())) << key << " " << h[key];
    }
    ++checked;
  }
  EXPECT_GT(checked, 60);
}

// Items that come from a win or a close-up rather than a room's pickup: their use waits for it.
TEST_F(LevelextRows, ItemsGivenByWinsAndCloseUpsAreUsedAfterThem) {
  const std::pair<const char*, const char*> given[] = {
      {"use_sourceofpower4", "get_sourceofpower4"},
      {"use_spellofrelease4", "get_spellofrelease4"},
      {"use_mirrorshard4", "win_deploy_inv_richardsdiary4ho"},
      {"use_levitationpowder4", "get_levitationpowder4"},
      {"use_laserpointer4", "get_laserpointer4"},
      {"use_toygolem4", "get_toygolem4"},
      {"use_artifactblank4", "get_artifactblank4"},
      {"use_amuletheart4", "get_amuletheart4"},
      {"use_enchantedore4", "win_cavecollapse4ho"},
      {"use_magicalborax4", "get_magicalmolding4"},
      {"use_photowithaddress4", "win_realitycomparison4"},
      {"use_richardsring4", "win_diligentstudent4"},
      {"use_cubeofdata4_1", "win_pastevents4"},
      {"use_ritualdagger4", "get_ritualdagger4"},
      {"use_magicalstencil4", "use_ritualdagger4"},
      {"use_magicalsymbol4", "get_magicalsymbol4_5"},
      {"win_imprisonment4", "see_changedcontrol4_newbarrier4"},
  };
  for (const auto& [use, win] : given) {
    ASSERT_NE(RowOf(use), nullptr) << use;
    ASSERT_TRUE(index.Has(win)) << win;
    EXPECT_TRUE(index.Waits(use, win)) << use << " does not wait for " << win;
  }
}

}  // namespace
}  // namespace curio::test
