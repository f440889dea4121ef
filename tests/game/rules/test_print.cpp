// The typewriter: a text writes itself letter by letter with the typing sound and ends with the whole text.
#include "game/rules/print.hpp"
#include "support/game_fixture.hpp"

namespace curio::test {
namespace {

class Typewriter : public GameTest {
 protected:
  int ends = 0;
  void SetUp() override {
    GameTest::SetUp();
    Start();
    engine.audio.SetDefaultLength(10000);
    Make("txt_task", engine::Scene::kInterface).text_key = "str_old";
  }
  void Print(const std::string& key, const std::string& text, double time) {
    engine.strings.Set(key, text);
    rules().PrintText("txt_task", key, time, [this] { ++ends; });
  }
  std::string Shown() { return engine.scene.At("txt_task").text; }
  std::string Key() { return engine.scene.At("txt_task").text_key; }
};

TEST_F(Typewriter, WritesOneMoreLetterEachShareOfTheTimeThenLeavesTheWholeText) {
  Print("str_task_a", "abcdefghijklmnopqrstuvwxyz0123", 1.5);  // 30 letters: one each 0.05 s
  EXPECT_EQ(Shown(), "a");
  EXPECT_TRUE(Key().empty());
  EXPECT_TRUE(engine.audio.IsPlaying("audio/aud_type"));
  EXPECT_EQ(engine.scene.ParentName("tmr_txt_task"), "txt_task");
  Advance(0.051);
  EXPECT_EQ(Shown(), "ab");
  Advance(0.5);
  EXPECT_EQ(Shown(), "abcdefghijkl");
  EXPECT_EQ(ends, 0);
  Advance(1.0);
  EXPECT_EQ(ends, 1);
  EXPECT_EQ(Key(), "str_task_a");
  EXPECT_TRUE(Shown().empty());
  EXPECT_FALSE(engine.audio.IsPlaying("audio/aud_type"));
  EXPECT_FALSE(engine.scene.Exists("tmr_txt_task"));
}

// Rules dropped while a text on the interface is still typing (a level switch drops them, the interface stays)
// leave the typing timer nothing to do: the text stops where it stood.
TEST_F(Typewriter, RulesDroppedMidTextLeaveItsTimerNothingToDo) {
  engine.strings.Set("str_task_c", "abcdefghij");
  auto printer = std::make_unique<game::PrintRules>(game);
  printer->PrintText("txt_task", "str_task_c", 1.0, [this] { ++ends; });
  Advance(0.25);
  const std::string stood = Shown();
  printer.reset();
  Advance(2);
  EXPECT_EQ(Shown(), stood);
  EXPECT_EQ(ends, 0);
}

TEST_F(Typewriter, StepsByLettersSoNoLetterShowsByHalf) {
  Print("str_task_b", "Привет", 0.6);  // 6 letters in 12 bytes
  EXPECT_EQ(Shown(), "П");
  Advance(0.101);
  EXPECT_EQ(Shown(), "Пр");
  Advance(0.3);
  EXPECT_EQ(Shown(), "Приве");
  Advance(0.2);
  EXPECT_EQ(ends, 1);
  EXPECT_EQ(game::PrintRules::Letters("a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80"), 4u);
  // A broken sequence counts a byte as a letter and never reads past the end.
  EXPECT_EQ(game::PrintRules::Letters("a\xE2\x82"), 3u);
  EXPECT_EQ(game::PrintRules::FirstLetters("\xC3\xA9z", 1), "\xC3\xA9");
}

TEST_F(Typewriter, ClickingFinishesAtOnceWithTheSameEnd) {
  Print("str_task_c", "abcdef", 0);  // no time: 3 s
  Advance(1.01);
  EXPECT_EQ(Shown(), "abc");
  rules().ShowText("txt_task");
  EXPECT_EQ(ends, 1);
  EXPECT_EQ(Key(), "str_task_c");
  EXPECT_FALSE(engine.audio.IsPlaying("audio/aud_type"));
  Advance(3);
  EXPECT_EQ(ends, 1);
  rules().ShowText("txt_task");  // nothing runs on it any more
  EXPECT_EQ(ends, 1);
}

TEST_F(Typewriter, WithoutATimeTheTextTakesThreeSeconds) {
  Print("str_task_d", "abc", 0);
  Advance(2.9);
  EXPECT_EQ(ends, 0);
  Advance(0.2);
  EXPECT_EQ(ends, 1);
}

}  // namespace
}  // namespace curio::test
