// The bonus chapter's own checks of its progress rows beside every chapter's (test_chapter_rows): every
// collectible and wallpaper piece has a row, the close-ups' uses wait for their items, and the hints of the
// close-ups' steps and every descriptor's targets stand in the scene data.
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

// The chapter's start marks them again from the profile's records, which needs their entries.
TEST_F(LevelextRows, EveryCollectibleAndWallpaperPieceHasARow) {
  for (int n = 1; n <= 3; ++n) EXPECT_NE(RowOf("get_collect_4_" + std::to_string(n)), nullptr) << n;
  for (int n = 1; n <= 6; ++n) EXPECT_NE(RowOf("get_screensaver_4_" + std::to_string(n)), nullptr) << n;
}

// Each use inside a close-up waits for the item and its part in the strip; the four writings keep their order,
// after both parts. (Who owns the steps: test_chapter_rows.)
TEST_F(LevelextRows, TheUsesInsideACloseUpWaitForTheItemAndTheWritingsKeepTheirOrder) {
  for (const auto& r : rows) {
    if (!r.owner.starts_with("inv_") || !r.event.starts_with("use_")) continue;
    EXPECT_TRUE(index.Waits(r.event, "get_" + r.owner.substr(4))) << r.event;
  }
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
  for (const auto& [event, h] : rules().hint.Read().items()) {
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

}  // namespace
}  // namespace curio::test
