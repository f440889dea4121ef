// The button-order puzzle in a zoom zone of a fixture chapter: right presses move the hint on and win, a wrong
// press flashes and starts over, and a derived puzzle's hooks are used in place of the class's own.
#include "game/rules/play_fixture.hpp"
#include "game/widgets/mg/input_code.hpp"

namespace curio::test {
namespace {

// Records the hooks, disables each pressed button and wins only after its own animation.
class Derived : public game::InputCode {
 public:
  using InputCode::InputCode;
  std::vector<std::string> seen;
  void Save() override { seen.push_back("save"); }
  void DisabledButton(const std::string& button) override {
    seen.push_back("disable " + button);
    if (engine::Object* b = game_.engine.scene.Find(button)) b->input = false;
  }
  void WinAnim() override {
    seen.push_back("win anim");
    Win();
  }
};

class InputCodeTest : public PlayTest {
 protected:
  std::unique_ptr<game::InputCode> puzzle;
  std::vector<std::string> handlers;

  void SetUp() override {
    PlayTest::SetUp();
    game::RegisterMg(game);
    rows = {Row("get_key", "rm_a"), Row("get_cup", "rm_a"), Row("win_lock", "rm_a")};
    hints["win_lock"] = Json{{"type", "click"}, {"room", "rm_a"}, {"zz", "zz_lock"}};
    Play();
    Put("zz_lock", "rm_a", {-250, -250, 500, 500});
    for (int i = 1; i <= 3; ++i) Put(Button(i), "zz_lock", {-200.0 + 60 * i, 0, 40, 40});
    for (const char* f : {"obj_lock_mmg_right", "obj_lock_mmg_wrong"}) Put(f, "zz_lock").alpha = 0;
    game.cmn.AddSubscriber(
        "win_lock", [this] { handlers.push_back("win_lock"); }, "");
  }
  template <class T = game::InputCode>
  T& Make(game::InputCodeSounds sound) {
    engine::Keyframes press{engine::Prop::Scale, {}};
    press.Add(0, 0, {1, 1}).Add(0.3, 0, {0.9, 0.9});
    puzzle = std::make_unique<T>(game, "lock", std::vector<int>{3, 1, 2}, 3, std::move(sound),
                                 game::InputCodeAnim{"", press});
    puzzle->Start();
    return static_cast<T&>(*puzzle);
  }
  static std::string Button(int n) { return "obj_lock_button" + std::to_string(n); }
  void Press(int n) {
    engine.scene.Fire(Button(n), engine::Trigger::Down);
    Advance(0.31);
  }
  std::string HintButton() { return rules().hint["win_lock"].value("clk_obj", ""); }
  bool Locked() { return engine.scene.At("obj_int_lock").input; }
};

TEST_F(InputCodeTest, RightPressesMoveTheHintAndTheLastWins) {
  EXPECT_TRUE(engine.modules.Exists("Input_Code"));  // the class module the shell loads at start-up
  Make({"audio/aud_click", "audio/aud_right", ""});
  EXPECT_TRUE(game.cmn.IsEventStart("win_lock"));
  ASSERT_EQ(game.game.progress_names.size(), 3u);
  EXPECT_EQ(game.game.progress_names[0].event, "win_lock");
  EXPECT_EQ(game.game.progress_names[1].event, "get_key");  // the others keep their order
  EXPECT_EQ(game.game.progress_names[2].event, "get_cup");
  EXPECT_EQ(HintButton(), Button(3));
  EXPECT_EQ(rules().hint["win_lock"]["zz"], "zz_lock");  // the owner's fields stay

  engine.scene.Fire(Button(3), engine::Trigger::Down);
  EXPECT_TRUE(Locked());  // locked for the press animation
  Advance(0.31);
  EXPECT_FALSE(Locked());
  Press(1);
  EXPECT_EQ(HintButton(), Button(2));
  EXPECT_EQ(puzzle->code().cur, (std::vector<int>{3, 1}));
  EXPECT_FALSE(game.cmn.IsEventDone("win_lock"));
  EXPECT_EQ(Sounds("audio/aud_right"), 2);

  Press(2);
  EXPECT_TRUE(game.cmn.IsEventDone("win_lock"));
  EXPECT_EQ(handlers, (std::vector<std::string>{"win_lock"}));
  // The win starts while the right flash still plays.
  EXPECT_TRUE(engine.anim.Playing("obj_lock_mmg_right", engine::Prop::Alpha));
  EXPECT_EQ(Sounds("audio/aud_click"), 3);
}

TEST_F(InputCodeTest, AWrongPressFlashesThenStartsOverWithEveryButtonBack) {
  Derived& d = Make<Derived>({"audio/aud_click", "", "audio/aud_wrong"});
  Press(3);
  Press(2);
  EXPECT_EQ(Sounds("audio/aud_wrong"), 1);
  EXPECT_TRUE(Locked());  // the flash runs under the lock
  Advance(0.1);
  EXPECT_GT(engine.scene.At("obj_lock_mmg_wrong").alpha, 0);
  EXPECT_EQ(puzzle->code().cur.size(), 2u);
  EXPECT_FALSE(engine.scene.At(Button(2)).input);
  Advance(0.3);
  EXPECT_FALSE(Locked());
  EXPECT_TRUE(puzzle->code().cur.empty());
  EXPECT_EQ(HintButton(), Button(3));
  for (int i = 1; i <= 3; ++i) EXPECT_TRUE(engine.scene.At(Button(i)).input) << i;
  EXPECT_EQ(d.seen, (std::vector<std::string>{"save", "disable " + Button(3), "save", "disable " + Button(2)}));

  // The derived puzzle's win animation is the one that runs.
  for (int n : {3, 1, 2}) Press(n);
  EXPECT_EQ(d.seen.back(), "win anim");
  EXPECT_TRUE(game.cmn.IsEventDone("win_lock"));
}

TEST_F(InputCodeTest, WithoutAWrongSoundAWrongPressResetsAtOnce) {
  Make({"audio/aud_click", "", ""});
  Press(1);
  EXPECT_FALSE(Locked());
  EXPECT_TRUE(puzzle->code().cur.empty());
  EXPECT_FALSE(engine.anim.Playing("obj_lock_mmg_wrong", engine::Prop::Alpha));
  EXPECT_EQ(engine.scene.At("obj_lock_mmg_wrong").alpha, 0);
  // Hide forgets a started attempt.
  Press(3);
  puzzle->Hide();
  EXPECT_TRUE(puzzle->code().cur.empty());
}

TEST_F(InputCodeTest, AMissingPressObjectStillJudgesThePressAndLetsInputGo) {
  engine::Keyframes press{engine::Prop::Alpha, {}};
  press.Add(0, 0, {1}).Add(0.3, 0, {0.5});
  puzzle = std::make_unique<game::InputCode>(game, "lock", std::vector<int>{3, 1, 2}, 3,
                                             game::InputCodeSounds{"audio/aud_click", "", ""},
                                             game::InputCodeAnim{"anm_lock_dial", press});
  engine.scene.Fire(Button(3), engine::Trigger::Down);
  EXPECT_FALSE(Locked());
  EXPECT_EQ(puzzle->code().cur, (std::vector<int>{3}));
  // A puzzle that is gone leaves its buttons inert.
  puzzle.reset();
  engine.scene.Fire(Button(1), engine::Trigger::Down);
  EXPECT_FALSE(Locked());
}

}  // namespace
}  // namespace curio::test
