// Review mode: the frozen level under the review field, notes begun, written, dropped when empty, dragged and
// resized, the connector between mark and box, and the screenshot that ends the mode.
#include <fmt/format.h>

#include <algorithm>

#include "engine/screenshot.hpp"
#include "game/shell/cursors.hpp"
#include "tests/game/cheats/cheater_fixture.hpp"

namespace curio::test {
namespace {

constexpr const char* kField = "obj_cheater_review_field";
std::string Mark(int n) { return fmt::format("spr_cheater_review_field_mark_{}", n); }
std::string Back(int n) { return fmt::format("spr_cheater_review_field_back_{}", n); }
std::string Edit(int n) { return fmt::format("ted_cheater_review_field_text_{}", n); }
std::string Text(int n) { return fmt::format("txt_cheater_review_field_text_{}", n); }
std::string Link(int n) { return fmt::format("grd_cheater_review_field_link_{}", n); }

class CheaterReview : public CheaterTest {
 protected:
  void SetUp() override {
    CheaterTest::SetUp();
    StartChapter({"opn_a", "get_key"});
  }
  // The level's own root and the room on screen, which hangs under the internal level root.
  bool LevelActive() {
    EXPECT_EQ(engine.scene.ParentName("rm_a"), engine::Scene::kLevelInternal);
    const bool room = engine.scene.Shown(O("rm_a"), true);
    EXPECT_EQ(O(engine::Scene::kLevel).active, room);
    return room;
  }
  // Begins a note where the tester clicks and writes it; Enter ends it.
  void Note(double x, double y, const std::string& text, bool enter = true) {
    engine.input.Tap(x, y);
    O(Edit(panel().ReviewMarkCount())).text = text;
    if (enter) engine.scene.Fire(Edit(panel().ReviewMarkCount()), engine::Trigger::End);
  }
  bool Exists(const std::string& name) { return engine.scene.Exists(name); }
  void ExpectPoint(int index, double x, double y, const std::string& link = Link(1)) {
    const engine::Point p = engine.grid.GetPoint(link, index);
    EXPECT_NEAR(p.x, x, 0.05) << index;
    EXPECT_NEAR(p.y, y, 0.05) << index;
  }
};

TEST_F(CheaterReview, TheReviewKeyFreezesTheLevelAndItsSecondPressSavesTheScreenshotBeforeTheNotesGo) {
  // The panel is hidden: the key works all the same.
  ASSERT_FALSE(panel().OnScreen());
  Key(123);
  EXPECT_TRUE(panel().ReviewOn());
  EXPECT_FALSE(LevelActive());
  EXPECT_TRUE(engine.LevelPaused());
  EXPECT_EQ(engine.scene.ParentName(kField), engine::Scene::kApplication);
  EXPECT_EQ(engine.scene.ParentName(game::cheater_obj::kReviewField), kField);
  EXPECT_TRUE(engine.anim.Playing(game::cheater_obj::kReviewField, engine::Prop::Alpha));

  Note(300, 200, "the door sticks");
  EXPECT_EQ(O(Mark(1)).x, 300);
  EXPECT_EQ(O(Back(1)).x, 486);
  EXPECT_FALSE(Exists(Edit(1)));
  EXPECT_EQ(O(Text(1)).text, "the door sticks");
  EXPECT_FALSE(O(Text(1)).input);
  EXPECT_TRUE(O(Mark(1)).input && O(Back(1)).input);
  // Right of the middle the box goes to the left; an empty note is gone and its number is not used again.
  Note(700, 300, "");
  EXPECT_EQ(panel().ReviewMarkCount(), 2);
  for (const std::string& o : {Mark(2), Back(2), Link(2), Edit(2), Text(2)}) EXPECT_FALSE(Exists(o)) << o;
  Note(600, 500, "", false);
  EXPECT_EQ(O(Back(3)).x, 414);
  // While a note is written a click begins none.
  engine.input.Tap(100, 100);
  EXPECT_EQ(panel().ReviewMarkCount(), 3);
  O(Edit(3)).text = "typo here";

  engine.bus.ClearLog();
  Key(19);
  EXPECT_TRUE(engine.bus.WasSent(engine::msg::kCheatScreenshot));
  // The note being written is on the picture; the level waits for the picture.
  EXPECT_EQ(O(Text(3)).text, "typo here");
  EXPECT_TRUE(panel().ReviewOn());
  EXPECT_FALSE(LevelActive());
  Key(19);
  Advance(0.1);
  EXPECT_EQ(std::count_if(engine.bus.Log().begin(), engine.bus.Log().end(),
                          [](const auto& s) { return s.message == engine::msg::kCheatScreenshot; }),
            1);
  EXPECT_FALSE(panel().ReviewOn());
  EXPECT_TRUE(LevelActive());
  EXPECT_FALSE(engine.LevelPaused());
  EXPECT_FALSE(Exists(kField));
  for (const std::string& o : {Mark(1), Text(1), Mark(3), Text(3)}) EXPECT_FALSE(Exists(o)) << o;
  EXPECT_TRUE(Exists(game::cheater_obj::kReviewField));
  EXPECT_EQ(engine.bus.Subscribers(engine::msg::kScreenshotSaved), 0u);

  // The next use starts with an empty field, and the numbers go on.
  Key(123);
  EXPECT_TRUE(engine.scene.Children(kField) == std::vector<std::string>{game::cheater_obj::kReviewField});
  Note(300, 200, "again");
  EXPECT_TRUE(Exists(Text(4)));
}

TEST_F(CheaterReview, TheConnectorRunsBetweenTheFacingEdgesAndTheDraggedMarkResizes) {
  Key(123);
  Note(300, 200, "a");
  // The box lies to the right: from the mark's right edge to the box's left edge, 18 px wide.
  ExpectPoint(0, 332, 191);
  ExpectPoint(3, 336, 191);
  ExpectPoint(12, 332, 209);
  ExpectPoint(15, 336, 209);

  engine.scene.Fire(Mark(1), engine::Trigger::DragStart);
  EXPECT_EQ(engine.cursor.Current(), game::CURSOR_NULL);
  for (int code : {107, 187, 109}) Key(code);
  EXPECT_NEAR(O(Mark(1)).sx, 1.1, 1e-9);
  EXPECT_NEAR(O(Mark(1)).sy, 1.1, 1e-9);
  engine.scene.Fire(Mark(1), engine::Trigger::Drop);
  EXPECT_EQ(engine.cursor.Current(), game::CURSOR_DEFAULT);
  Key(189);
  EXPECT_NEAR(O(Mark(1)).sx, 1.1, 1e-9);  // no mark is dragged now

  // The box dragged below the mark: from the mark's lower edge to the box's upper edge.
  engine.input.DragDrop(Back(1), 300, 400);
  EXPECT_EQ(O(Back(1)).x, 300);
  EXPECT_EQ(O(Text(1)).y, 400);
  ExpectPoint(0, 309, 235.2);
  ExpectPoint(15, 291, 368);
  // A mark dragged onto the box's left: the left side.
  engine.input.DragDrop(Mark(1), 600, 400);
  EXPECT_EQ(O(Mark(1)).x, 600);
  ExpectPoint(0, 564.8, 409);
  ExpectPoint(15, 450, 391);
}

TEST_F(CheaterReview, TheBoxGrowsWithTheTextWhileItIsWritten) {
  Key(123);
  Note(300, 200, "one", false);
  Advance(0.02);
  EXPECT_DOUBLE_EQ(O(Back(1)).sy, 16.0 / 64);
  O(Edit(1)).text = "one\ntwo\nthree\nfour";
  Advance(0.02);
  EXPECT_DOUBLE_EQ(O(Back(1)).sy, 1);
  engine.scene.Fire("ted_cheater_execute", engine::Trigger::End);  // Enter in the console ends it too
  EXPECT_FALSE(panel().ReviewTextEditing());
  EXPECT_EQ(O(Text(1)).text, "one\ntwo\nthree\nfour");
  EXPECT_FALSE(Exists("tmr_cheater_review_field_text_1"));
}

TEST_F(CheaterReview, ALevelStartedInReviewModeIsNotLeftFrozen) {
  Key(123);
  Note(300, 200, "a");
  Start("level1");
  FinishSwitch();
  EXPECT_TRUE(LevelActive());
  EXPECT_FALSE(engine.LevelPaused());
  EXPECT_FALSE(panel().ReviewOn());
  EXPECT_EQ(engine.bus.Subscribers(engine::msg::kScreenshotSaved), 0u);
}

}  // namespace
}  // namespace curio::test
