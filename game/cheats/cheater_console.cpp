// The console of the execute tab: a one-line field typed with an on-screen keyboard of 33 keys in two layouts
// with a one-shot shift. Enter hands the line to the silent trace; nothing is interpreted or run.
#include <fmt/format.h>

#include <array>

#include "engine/engine.hpp"
#include "game/cheats/cheater.hpp"
#include "game/shell/cursors.hpp"

namespace curio::game {

namespace {
using engine::Object;

constexpr const char* kField = "ted_cheater_execute";
constexpr const char* kKeys = "cheater_console_keyboard_keys";
constexpr const char* kButton = "spr_cheater_console_keyboard";
// The number of keys in each row. The label tables are 11 cells wide in every row, so the cells
// past these counts hold kKeep and stand for no key.
constexpr int kRowKeys[] = {11, 9, 9, 4};
// A cell that leaves the key's label as it is.
constexpr const char* kKeep = "zz";

using Labels = std::array<std::array<const char*, 11>, 4>;
// clang-format off
const Labels kAbc = {{
    {"q", "w", "e", "r", "t", "y", "u", "i", "o", "p", kKeep},
    {"a", "s", "d", "f", "g", "h", "j", "k", "l", kKeep, kKeep},
    {"shift", "z", "x", "c", "v", "b", "n", "m", kKeep, kKeep, kKeep},
    {kKeep, ",", kKeep, ".", kKeep, kKeep, kKeep, kKeep, kKeep, kKeep, kKeep},
}};
const Labels kAbcShift = {{
    {"Q", "W", "E", "R", "T", "Y", "U", "I", "O", "P", kKeep},
    {"A", "S", "D", "F", "G", "H", "J", "K", "L", kKeep, kKeep},
    {"shift", "Z", "X", "C", "V", "B", "N", "M", kKeep, kKeep, kKeep},
    {kKeep, ",", kKeep, ".", kKeep, kKeep, kKeep, kKeep, kKeep, kKeep, kKeep},
}};
const Labels kDigits = {{
    {"1", "2", "3", "4", "5", "6", "7", "8", "9", "0", kKeep},
    {"#", "/", "{", "}", "(", ")", "*", ":", "\"", kKeep, kKeep},
    {"shift", "[", "]", "+", "=", "-", "_", ";", kKeep, kKeep, kKeep},
    {kKeep, ",", kKeep, ".", kKeep, kKeep, kKeep, kKeep, kKeep, kKeep, kKeep},
}};
// Shift changes two labels here: "/" becomes "\" at 2_2 and the double quote becomes "'" at 2_9.
// The other keys keep what kDigits painted, so kDigits has to be painted before this table.
const Labels kDigitsShift = {{
    {kKeep, kKeep, kKeep, kKeep, kKeep, kKeep, kKeep, kKeep, kKeep, kKeep, kKeep},
    {kKeep, "\\", kKeep, kKeep, kKeep, kKeep, kKeep, kKeep, "'", kKeep, kKeep},
    {"shift", kKeep, kKeep, kKeep, kKeep, kKeep, kKeep, kKeep, kKeep, kKeep, kKeep},
    {kKeep, ",", kKeep, ".", kKeep, kKeep, kKeep, kKeep, kKeep, kKeep, kKeep},
}};
// clang-format on

std::string KeySprite(const std::string& p) { return "spr_cheater_console_keyboard_keys_" + p; }
std::string KeyLabel(const std::string& p) { return "txt_cheater_console_keyboard_keys_" + p; }
std::string Pos(int row, int key) { return fmt::format("{}_{}", row, key); }
}  // namespace

void Cheater::InitKeyboard() {
  for (int r = 1; r <= 4; ++r)
    for (int k = 1; k <= kRowKeys[r - 1]; ++k) {
      const std::string p = Pos(r, k);
      // Typing the key's label is the default action, and the tests below replace it for the five
      // positions that act otherwise. The position is copied into the handler because p ends with
      // each turn of the loop.
      PanelFn down = [p](Cheater& c) { c.KeyDown(p); };
      if (p == "1_11") down = [](Cheater& c) { c.Backspace(); };
      if (p == "3_1") down = [](Cheater& c) { c.ShiftDown(); };
      if (p == "3_9")
        down = [](Cheater& c) {
          // Enter logs the line first, then toggles the keyboard away. Neither call clears the
          // field, so its text is still there afterwards.
          c.ConsoleDown();
          c.KeyboardDown();
        };
      if (p == "4_1") down = [](Cheater& c) { c.SwitchLayout(); };
      if (p == "4_3") down = [](Cheater& c) { c.Space(); };
      Wire(
          KeySprite(p), std::move(down), [p](Cheater& c) { c.KeyHover(p, true); },
          [p](Cheater& c) { c.KeyHover(p, false); });
    }
}

// KeyDown types whatever text a label holds, so repainting the labels is also what changes the
// characters the keys give.
void Cheater::UpdateKeyboard() {
  const bool digits = keyboard_layout_ == "123";
  const Labels& t = digits ? (keyboard_shift_ ? kDigitsShift : kDigits) : (keyboard_shift_ ? kAbcShift : kAbc);
  auto& scene = engine().scene;
  for (int r = 1; r <= 4; ++r)
    for (int k = 1; k <= 11; ++k) {
      const char* cell = t[r - 1][k - 1];
      if (std::string_view(cell) == kKeep) continue;
      if (Object* label = scene.Find(KeyLabel(Pos(r, k)))) {
        label->text = cell;
        label->text_key.clear();
      }
    }
}

// A missing label types nothing but still uses up the shift. With the shift on, 1_1 appends "Q",
// and the repaint then turns its label back to "q".
void Cheater::KeyDown(const std::string& position, std::optional<std::string> symbol) {
  auto& scene = engine().scene;
  std::string s;
  if (symbol) {
    s = *symbol;
  } else if (const Object* label = scene.Find(KeyLabel(position))) {
    s = label->text;
  }
  if (Object* field = scene.Find(kField)) {
    field->text += s;
    field->text_key.clear();
  }
  // The shift holds for one typed symbol only.
  if (keyboard_shift_) {
    keyboard_shift_ = false;
    UpdateKeyboard();
  }
}

void Cheater::ShiftDown() {
  keyboard_shift_ = !keyboard_shift_;
  UpdateKeyboard();
}

void Cheater::SwitchLayout() {
  // The switch key names the layout it leads back to.
  if (Object* label = engine().scene.Find(KeyLabel("4_1"))) {
    // This has to come before the flip below, while keyboard_layout_ still holds the layout being
    // left: going from "abc" to "123" writes "abc" on the key. The tables hold kKeep at 4_1, so
    // UpdateKeyboard leaves this text alone.
    label->text = keyboard_layout_;
    label->text_key.clear();
  }
  keyboard_layout_ = keyboard_layout_ == "abc" ? "123" : "abc";
  // Dropping the shift makes the repaint use the plain table, which kDigitsShift builds on.
  keyboard_shift_ = false;
  UpdateKeyboard();
}

void Cheater::Backspace() {
  Object* field = engine().scene.Find(kField);
  if (!field || field->text.empty()) return;
  // The whole last character, not the last byte of it.
  std::string& t = field->text;
  // UTF-8 continuation bytes start with the bits 10, so the loop steps back over them to the lead
  // byte. For "a" followed by the bytes C3 A9, end goes from 2 to 1 and the erase leaves "a". The
  // empty check above keeps size() - 1 from wrapping around.
  size_t end = t.size() - 1;
  while (end > 0 && (static_cast<unsigned char>(t[end]) & 0xC0) == 0x80) --end;
  t.erase(end);
}

// Going through KeyDown means that a space uses up the shift too.
void Cheater::Space() { KeyDown("4_3", " "); }

void Cheater::KeyboardDown() {
  Object* keys = engine().scene.Find(kKeys);
  if (!keys) return;
  const bool shown = !keys->visible;
  keys->visible = shown;
  keys->input = shown;
  // Both showing and hiding go back to unshifted letters, but the labels are repainted only when
  // the keys come into view.
  keyboard_layout_ = "abc";
  keyboard_shift_ = false;
  if (shown) UpdateKeyboard();
}

void Cheater::KeyHover(const std::string& position, bool over) {
  engine().cursor.Set(over ? CURSOR_HAND : CURSOR_DEFAULT);
  if (Object* key = engine().scene.Find(KeySprite(position))) key->r = over ? 0 : 1;
}

void Cheater::KeyboardHover(bool over) {
  engine().cursor.Set(over ? CURSOR_HAND : CURSOR_DEFAULT);
  // The button rests at 0.9 red, unlike the keys, which go back to 1.
  if (Object* button = engine().scene.Find(kButton)) button->r = over ? 0 : 0.9;
}

void Cheater::ConsoleClearDown() {
  if (Object* field = engine().scene.Find(kField)) {
    field->text.clear();
    field->text_key.clear();
  }
}

void Cheater::ConsoleDown() {
  const Object* field = engine().scene.Find(kField);
  // Without a field the trace still gets its line, with nothing after the prefix.
  game.common.SilentLogTrace(0, "Code executed: " + (field ? field->text : std::string()));
}

}  // namespace curio::game
