/*
 * Turns taps on an on-screen keyboard, or text handed in by a host, into the name of a new
 * profile. The scene's text object holds the name, so edits read it through Field and write it
 * back through SetField. newprofileclick marks the default name as a placeholder that the next tap
 * wipes. Init hangs a hook on game.common that sets is_fromdialogprofile, and Down uses up that
 * flag to reopen the profile list after a successful add.
 */
#include "game/dialogs/dialog_addprofile.hpp"

#include <algorithm>
#include <cctype>

#include "engine/engine.hpp"

namespace curio::game::dialogs {

namespace {
constexpr const char* kBackspace = "wnd_dialog_addprofile_backspace";
constexpr const char* kKeyPrefix = "wnd_dialog_addprofile_";
const ButtonModes kModes = {{"new", {false, true, false}}, {"add", {true, false, true}}};
constexpr const char* kWindow = "wnd_dialog_addprofile";
// The window without the on-screen keyboard, and the margin it keeps round the keyboard.
constexpr engine::Rect kWindowBox{-220, -120, 440, 240};
constexpr double kKeyboardMargin = 10;

// Bytes of the UTF-8 character that begins with this byte.
size_t CharBytes(unsigned char b) {
  if (b >= 0xF0) return 4;
  if (b >= 0xE0) return 3;
  if (b >= 0xC0) return 2;
  return 1;
}

// The text cut to at most `max` bytes at a character boundary, without control characters.
std::string CleanName(std::string_view text, size_t max) {
  std::string out;
  for (size_t i = 0; i < text.size();) {
    const auto b = static_cast<unsigned char>(text[i]);
    // The min stops a character cut off at the end of the text from being read past it: a lone
    // 0xE2 there counts as 1 byte, not 3.
    const size_t n = std::min(CharBytes(b), text.size() - i);
    if (n == 1 && (b < 0x20 || b == 0x7F)) {
      ++i;
      continue;
    }
    // Ends the name instead of skipping: with a limit of 10 and 9 bytes kept, a two-byte character
    // stops here and no shorter one after it gets in.
    if (out.size() + n > max) break;
    out.append(text.substr(i, n));
    i += n;
  }
  return out;
}

DialogAddprofile* Module(Game& game) {
  return game.engine.modules.Get<DialogAddprofile>(DialogModuleName(DialogAddprofile::kDialog));
}
}  // namespace

DialogAddprofile::DialogAddprofile(Game& game) : DialogModule(game, kDialog) {
  // Scene data binds the keys with their character: "dialog_addprofile.ButtonTap" ["a"].
  Publish("ButtonTap", [this](const engine::Args& a) {
    ButtonTap(ArgText(a, 1));
    return Json();
  });
  Publish("BackspaceTap", [this](const engine::Args&) {
    BackspaceTap();
    return Json();
  });
  Publish("ButtonFadeOn", [this](const engine::Args& a) {
    ButtonFadeOn(ArgText(a, 0));
    return Json();
  });
  Publish("ButtonFadeOff", [this](const engine::Args&) {
    ButtonFadeOff();
    return Json();
  });
}

void DialogAddprofile::Init() {
  is_fromdialogprofile = false;
  newprofileclick = 0;
  game.common.AddprofileFromList = [this] { is_fromdialogprofile = true; };
  game.common.AddprofileFieldReset = [this] { SetField(kDefaultName); };
}

std::string DialogAddprofile::Field() const {
  const engine::Object* o = engine().scene.Find(kField);
  return o ? o->text : std::string();
}

void DialogAddprofile::SetField(const std::string& text) {
  if (engine::Object* o = engine().scene.Find(kField)) o->text = text;
}

void DialogAddprofile::Open(const Json& param, Point) {
  NoteOpen(param);
  SetField(kDefaultName);
  auto& e = engine();
  engine::Rect box = kWindowBox;
  if (OnPhone(game)) {
    e.bridge().Analytics("ShowWindowName");
    if (engine::Object* k = e.scene.Find(kKeyboard)) {
      k->active = k->visible = k->input = true;
      k->alpha = 1;
      // The window is drawn round the keyboard too.
      const double bottom = k->y + k->rect.y + k->rect.h + kKeyboardMargin;
      // The height counts from box.y, which is -120: a keyboard ending at 290 puts bottom at 300
      // and gives 420, while one ending at 110 or less leaves the window's own 240.
      box.h = std::max(box.h, bottom - box.y);
    }
    newprofileclick = 1;
  }
  if (engine::Object* w = e.scene.Find(kWindow)) w->rect = box;
  const std::string mode = ParamText(param);
  // Any other mode is the first-start one, which always has a way on.
  ButtonsSet(game, kDialog, kModes, kModes.count(mode) ? mode : "new");
}

void DialogAddprofile::ButtonMouseDown(const std::string& button, const Json&) {
  if (button == "left" || button == "center")
    Down();
  else if (button == "right")
    Close();
}

void DialogAddprofile::Down() {
  auto& e = engine();
  const std::string name = game.common.ProfileNameTrim(Field());
  SetField(name);
  // ProfileAdd answers with the message type that explains a refusal, or empty on success. After a
  // refusal the dialog stays open with the trimmed name for another try.
  const std::string refused = game.common.ProfileAdd(name);
  if (!refused.empty()) {
    e.trace.Note("profile", "refused \"" + name + "\": " + refused);
    Show(game, "common", refused, false);
    return;
  }
  const auto& list = e.profiles.List();
  // Rows count from 1, so a name found at index 2 gives row 3.
  for (size_t i = 0; i < list.size(); ++i)
    if (list[i] == name) game.common.profile_current_row = static_cast<int>(i) + 1;
  e.trace.Note("profile", "added \"" + name + "\"");
  if (is_fromdialogprofile) {
    is_fromdialogprofile = false;
    if (auto it = game.common.dialog.find("profile"); it != game.common.dialog.end()) it->second.Open("", {512, 384});
  }
  // The typed name is personal data: analytics get it only with the player's consent.
  if (OnPhone(game) && StoredConsent(game) == 1) e.bridge().Analytics("EnterName", Json{{"user_name", name}});
  Close();
}

void DialogAddprofile::ButtonTap(const std::string& character) {
  ButtonClickSound(game);
  ButtonFadeOn(kKeyPrefix + character);
  if (newprofileclick == 1) {
    newprofileclick = 0;
    SetField("");
  }
  std::string field = Field();
  // Must come before the subtraction below: both sizes are unsigned, and a field longer than the
  // limit would wrap round to a huge allowance.
  if (field.size() >= kMaxNameBytes || character.empty()) return;
  std::string c = CleanName(character, kMaxNameBytes - field.size());
  // Only a one-byte first character is raised to a capital. The size test also keeps c[0] off an
  // empty string, and the cast is needed because toupper is undefined for a negative char.
  if (field.empty() && c.size() == 1) c[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(c[0])));
  SetField(field + c);
}

void DialogAddprofile::BackspaceTap() {
  ButtonClickSound(game);
  ButtonFadeOn(kBackspace);
  if (newprofileclick == 1) {
    newprofileclick = 0;
    SetField("");
  }
  std::string field = Field();
  if (field.empty()) return;
  // Removes the last character whole, also one of several bytes.
  size_t cut = field.size() - 1;
  while (cut > 0 && (static_cast<unsigned char>(field[cut]) & 0xC0) == 0x80) --cut;
  // With the bytes 5A 6F C3 A9, cut steps back from A9 to C3 at index 2, and 5A 6F is left.
  SetField(field.substr(0, cut));
}

void DialogAddprofile::ButtonFadeOn(const std::string& key) {
  auto& e = engine();
  if (!e.scene.Exists(key)) return;
  engine::Keyframes k{engine::Prop::Color, {}};
  // Ends on full white again, so a tap needs no matching ButtonFadeOff.
  k.Add(0, 0, {1, 1, 1}).Add(0.15, 0, {0.6, 0.6, 0.6}).Add(0.3, 0, {1, 1, 1});
  e.anim.Play(key, k);
}

void DialogAddprofile::Type(std::string_view text) {
  // Without this the next tap would take the typed text for the placeholder and wipe it.
  newprofileclick = 0;
  SetField(CleanName(text, kMaxNameBytes));
}

bool TypeIntoFocusedEdit(Game& game, std::string_view text) {
  DialogAddprofile* m = Module(game);
  if (!m || !IsTop(game, DialogAddprofile::kDialog)) return false;
  m->Type(text);
  return true;
}

bool ConfirmFocusedEdit(Game& game) {
  DialogAddprofile* m = Module(game);
  if (!m || !IsTop(game, DialogAddprofile::kDialog)) return false;
  m->Down();
  return true;
}

}  // namespace curio::game::dialogs
