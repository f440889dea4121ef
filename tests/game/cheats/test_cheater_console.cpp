// The console: the on-screen keyboard's typing, one-shot shift and two layouts, backspace, clear, and the enter
// key that hands the line to the silent trace and hides the keyboard.
#include "game/shell/cursors.hpp"
#include "tests/game/cheats/cheater_fixture.hpp"

namespace curio::test {
namespace {

using V = std::vector<std::string>;

class CheaterConsole : public CheaterTest {
 protected:
  void SetUp() override {
    CheaterTest::SetUp();
    StartChapter({"opn_a"});
    game.common.SilentLogTrace = [this](int, const std::string& text) { traced.push_back(text); };
    AltF1();
    Tap("spr_cheater_execute_back");
  }
  V traced;
  std::string& Field() { return O("ted_cheater_execute").text; }
  std::string Label(const char* key) { return O(std::string("txt_cheater_console_keyboard_keys_") + key).text; }
  // Presses keys by position, as a pointer meets them.
  void Press(std::initializer_list<const char*> keys) {
    for (const char* k : keys) {
      const std::string name = std::string("spr_cheater_console_keyboard_keys_") + k;
      EXPECT_EQ(Tap(name), name);
    }
  }
  bool KeysShown() {
    engine::Object& keys = O("cheater_console_keyboard_keys");
    EXPECT_EQ(keys.visible, keys.input);
    return keys.visible;
  }
};

TEST_F(CheaterConsole, TheShiftHoldsForOneSymbolAndTheLayoutsSwitch) {
  ASSERT_FALSE(KeysShown());
  Tap("spr_cheater_console_keyboard");
  ASSERT_TRUE(KeysShown());
  Press({"3_1", "1_1", "1_2", "3_1", "3_1", "1_3"});
  EXPECT_EQ(Field(), "Qwe");
  EXPECT_EQ(Label("1_1"), "q");
  // Space releases a pending shift.
  Press({"3_1", "4_3"});
  EXPECT_FALSE(panel().KeyboardShift());
  EXPECT_EQ(Label("2_1"), "a");
  // The switch key names the layout it leads back to; the shifted digits keep the digits but for two keys.
  Press({"4_1"});
  EXPECT_EQ(Label("4_1"), "abc");
  EXPECT_EQ(Label("1_1"), "1");
  Press({"3_1"});
  EXPECT_EQ(Label("1_1"), "1");
  EXPECT_EQ(Label("2_2"), "\\");
  EXPECT_EQ(Label("2_9"), "'");
  EXPECT_EQ(Label("2_3"), "{");
  Press({"2_2", "2_2", "2_9"});
  EXPECT_EQ(Field(), "Qwe \\/\"");
  Press({"4_1"});
  EXPECT_EQ(Label("4_1"), "123");
  EXPECT_EQ(Label("1_1"), "q");
  // Hiding and showing goes back to the letters, unshifted, and leaves the switch key's label alone.
  Press({"4_1", "3_1"});
  Tap("spr_cheater_console_keyboard");
  EXPECT_FALSE(KeysShown());
  Tap("spr_cheater_console_keyboard");
  EXPECT_EQ(panel().KeyboardLayout(), "abc");
  EXPECT_FALSE(panel().KeyboardShift());
  EXPECT_EQ(Label("1_1"), "q");
  EXPECT_EQ(Label("4_1"), "abc");
}

TEST_F(CheaterConsole, BackspaceTakesTheWholeLastCharacterAndClearEmptiesTheField) {
  Tap("spr_cheater_console_keyboard");
  Press({"1_11"});
  EXPECT_EQ(Field(), "");
  Field() = "caf\xC3\xA9";
  Press({"1_11"});
  EXPECT_EQ(Field(), "caf");
  Press({"1_11", "1_11", "1_11", "1_11"});
  EXPECT_EQ(Field(), "");
  Field() = "abc";
  Tap("spr_cheater_console_clear");
  EXPECT_EQ(Field(), "");
}

TEST_F(CheaterConsole, EnterTracesTheLineKeepsItAndHidesTheKeyboard) {
  Tap("spr_cheater_console_keyboard");
  Press({"3_9"});
  EXPECT_EQ(traced, V{"Code executed: "});
  EXPECT_FALSE(KeysShown());
  Tap("spr_cheater_console_keyboard");
  Press({"1_5", "1_3", "1_1"});
  Press({"3_9"});
  EXPECT_EQ(Field(), "teq");
  EXPECT_EQ(traced.back(), "Code executed: teq");
  EXPECT_FALSE(LogHas("Code executed"));
  // Enter in the field itself ends a review note only; with none it changes nothing.
  engine.scene.Fire("ted_cheater_execute", engine::Trigger::End);
  EXPECT_EQ(Field(), "teq");
  EXPECT_EQ(traced.size(), 2u);
}

TEST_F(CheaterConsole, KeysAndTheKeyboardButtonLightUnderThePointer) {
  Tap("spr_cheater_console_keyboard");
  engine::Object& key = O("spr_cheater_console_keyboard_keys_2_4");
  engine.scene.Fire(key.name, engine::Trigger::Enter);
  EXPECT_EQ(key.r, 0);
  EXPECT_EQ(engine.cursor.Current(), game::CURSOR_HAND);
  engine.scene.Fire(key.name, engine::Trigger::Leave);
  EXPECT_EQ(key.r, 1);
  EXPECT_EQ(engine.cursor.Current(), game::CURSOR_DEFAULT);
  engine.scene.Fire("spr_cheater_console_keyboard", engine::Trigger::Leave);
  EXPECT_DOUBLE_EQ(O("spr_cheater_console_keyboard").r, 0.9);
}

}  // namespace
}  // namespace curio::test
