// The phone developer panel's life, its window and panel, the command words of its buttons and its information
// lines.
#include "game/cheats/cheater_ios.hpp"

#include <algorithm>

#include "engine/engine.hpp"
#include "game/cheats/forcing.hpp"
#include "game/screen/int_button_hint_impl.hpp"
#include "game/screen/int_deploy_inv.hpp"
#include "game/shell/saved_state.hpp"

namespace curio::game {

namespace {
using engine::Json;
using engine::Object;
namespace obj = cheater_ios_obj;

constexpr const char* kMenuRooms[] = {"rm_menu", "rm_sequel", "rm_extra", "rm_intro"};
// The buttons a menu room disables.
constexpr const char* kGameButtons[] = {"wnd_dialog_cheater_hint", "wnd_dialog_cheater_next",
                                        "wnd_dialog_cheater_rooms", "wnd_dialog_cheater_progress"};
constexpr double kTapShield = 0.1;
constexpr int kKeyTab = 9;
// F1 has the key code 112, so a key code minus 111 gives the function key's number: 117 is F6.
constexpr int kKeyBeforeF1 = 111;
constexpr const char* kCheaterProfile = "Cheater";

// A command word, the button it flashes ("" for none) and the cheat key it sends (0 for none).
struct Word {
  const char* word;
  const char* button;
  int key;
};
// CheIOS_Cheater looks its word up here. A word with a key goes to ForceLevel; a word with 0 is
// told apart by its text there, so a new one needs both a row here and a branch in that method.
constexpr Word kWords[] = {
    {"hint", "wnd_dialog_cheater_hint", 0},
    {"next", "wnd_dialog_cheater_next", 0},
    {"visible", obj::kVisible, 0},
    {"level1", "wnd_dialog_cheater_f1", 112},
    {"level2", "wnd_dialog_cheater_f2", 113},
    {"level3", "wnd_dialog_cheater_f3", 114},
    {"level4", "wnd_dialog_cheater_f4", 115},
    {"levelscr", "wnd_dialog_cheater_f5", 116},
    {"levelalt", "wnd_dialog_cheater_f6", 117},
    {"rooms", "wnd_dialog_cheater_rooms", 0},
    {"progress", "wnd_dialog_cheater_progress", 0},
    {"finish", "wnd_dialog_cheater_finish", 0},
    {"drag1", "", 0},
    {"drag0", "", 0},
};

void SetText(engine::Scene& scene, const char* name, const std::string& text) {
  if (Object* o = scene.Find(name)) {
    o->text = text;
    o->text_key.clear();
  }
}

void Shown(engine::Scene& scene, const char* name, bool on) {
  if (Object* o = scene.Find(name)) o->visible = on;
}

// Counts from the end, because the object's name comes first and the bound word last: for
// {"wnd_dialog_cheater_f1", "level1"} back 0 gives "level1". The size check keeps the unsigned
// subtraction from wrapping around, and an argument that is not a string gives an empty one.
std::string Arg(const engine::Args& a, size_t back = 0) {
  if (a.size() <= back) return {};
  const Json& v = a[a.size() - 1 - back];
  return v.is_string() ? v.get<std::string>() : std::string();
}

// Wraps a method without parameters as a published operation that ignores its arguments and
// returns an empty Json. The lambda holds the module by reference, so it may be called only while
// that module lives.
void Publish0(CheaterIos& m, const char* name, void (CheaterIos::*op)()) {
  m.Publish(name, [&m, op](const engine::Args&) {
    (m.*op)();
    return Json();
  });
}
}  // namespace

CheaterIos* CheaterIos::Of(Game& game) { return game.engine.modules.Get<CheaterIos>(kName); }

CheaterIos::CheaterIos(Game& game) : GameModule(game, kName) {
  // Scene data calls an operation with the object's name first, then the arguments it binds.
  Publish("CheIOS_Cheater", [this](const engine::Args& a) {
    CheIOS_Cheater(Arg(a));
    return Json();
  });
  Publish("CheIOS_ButtonTap", [this](const engine::Args& a) {
    CheIOS_ButtonTap(Arg(a));
    return Json();
  });
  // Scene data can call this name and the next with any arguments; neither changes anything.
  Publish("CheIOS_ButtonFadeOff", [](const engine::Args&) { return Json(); });
  Publish("CheIOS_dragdrop", [](const engine::Args&) { return Json(); });
  Publish0(*this, "hightlight", &CheaterIos::hightlight_press);
  Publish0(*this, "hightlightUpdateState", &CheaterIos::hightlightUpdateState);
  Publish0(*this, "example_function", &CheaterIos::example_function);
  Publish0(*this, "CheIOS_fps", &CheaterIos::CheIOS_fps);
  Publish0(*this, "CheIOS_progress_update", &CheaterIos::CheIOS_progress_update);
  Publish0(*this, "CheIOS_room_update", &CheaterIos::CheIOS_room_update);
  Publish0(*this, "CheIOS_example_update", &CheaterIos::CheIOS_example_update);
  Publish0(*this, "CheIOS_energy_update", &CheaterIos::CheIOS_energy_update);
  Publish0(*this, "CheIOS_coins_update", &CheaterIos::CheIOS_coins_update);
  Publish0(*this, "CheIOS_placement_update", &CheaterIos::CheIOS_placement_update);
  // This name and the next two lead to update methods already published above, so a change to one
  // of those methods shows under both of its names.
  Publish0(*this, "CheIOS_Energy", &CheaterIos::CheIOS_energy_update);
  Publish0(*this, "CheIOS_Coins", &CheaterIos::CheIOS_coins_update);
  Publish0(*this, "CheIOS_Placement", &CheaterIos::CheIOS_placement_update);
  Publish0(*this, "CheIOS_clk", &CheaterIos::CheIOS_clk);
  Publish0(*this, "CheIOS_drag", &CheaterIos::CheIOS_drag);
  Publish0(*this, "CheIOS_BackspaceTap", &CheaterIos::CheIOS_BackspaceTap);
  Publish0(*this, "CheIOS_ButtonFadeOn", &CheaterIos::CheIOS_ButtonFadeOn);
  Publish0(*this, "testFunc", &CheaterIos::testFunc);
  Publish0(*this, "init_log_switch", &CheaterIos::init_log_switch);
  Publish0(*this, "CheIOS_LogShow", &CheaterIos::CheIOS_LogShow);
  Publish0(*this, "CheIOS_LogHide", &CheaterIos::CheIOS_LogHide);
  Publish0(*this, "CheIOS_LogScrollDrag", &CheaterIos::CheIOS_LogScrollDrag);
  Publish0(*this, "CheIOS_LogScrollDragDrop", &CheaterIos::CheIOS_LogScrollDragDrop);
  Publish0(*this, "CheIOS_checkFps", &CheaterIos::CheIOS_checkFps);
  Publish0(*this, "CheIOS_fpsChange", &CheaterIos::CheIOS_fpsChange);
}

CheaterIos::~CheaterIos() {
  // The capture is this instance's: the engine's own operation comes back when it goes.
  if (capturing_) game.engine.log.Replace({});
}

void CheaterIos::Log(const std::string& line) const { game.engine.log.Write(line); }

engine::Handler CheaterIos::Reach(PanelFn f) {
  // The handler keeps the game, not this instance, and looks the panel up when the event fires.
  // After the panel is gone the press does nothing, and after a reload it reaches the new
  // instance.
  Game* g = &game;
  return engine::Handler([g, f = std::move(f)](const engine::PointerEvent&) {
    if (CheaterIos* c = CheaterIos::Of(*g)) f(*c);
    return Json();
  });
}

// Puts the window on the application root and leaves it open to input, while the panel and the
// list inside start hidden. Without the window it returns early, so the two presses at the end are
// not bound either.
void CheaterIos::Init() {
  auto& e = engine();
  auto& scene = e.scene;
  Object* window = scene.Find(obj::kWindow);
  if (!window) {
    Log("cheater_ios: the panel's scene is missing");
    return;
  }
  // The engine has no layer of its own for developer tools above the interface: the application root is it.
  scene.Attach(obj::kWindow, engine::Scene::kApplication);
  window->input = true;
  window->alpha = 1;
  window->x = 0;
  window->y = 0;
  if (e.settings.platform == "android" && e.settings.screen_width > 0 && e.settings.screen_height > 0) {
    // The scale is the application's size over the screen's: an application width of 2048 on a
    // screen width of 1024 gives sx 2. The test above keeps a screen size of zero out of the
    // division.
    window->sx = e.settings.app_width / e.settings.screen_width;
    window->sy = e.settings.app_height / e.settings.screen_height;
  }
  if (Object* panel = scene.Find(obj::kPanel)) {
    // An alpha of 0 is what PanelOpen reads as closed, so the first Toggle opens the panel.
    panel->alpha = 0;
    panel->input = false;
  }
  if (Object* list = scene.Find(obj::kListFull)) {
    list->alpha = 0;
    list->input = false;
    list->active = false;
    list->visible = false;
  }
  scene.BindIfThere(obj::kExample, engine::Trigger::Down, Reach([](CheaterIos& c) { c.example_function(); }));
  scene.BindIfThere(obj::kHighlight, engine::Trigger::Down, Reach([](CheaterIos& c) { c.hightlight_press(); }));
}

// The panel's alpha doubles as its open state. The exact comparison holds because Init and Toggle
// write just 0 or 1; a fade on the panel would make it count as closed until it reached 1.
bool CheaterIos::PanelOpen() const {
  const Object* panel = engine().scene.Find(obj::kPanel);
  return panel && panel->alpha == 1;
}

// Dips the button's alpha from 1 to 0.5 and back. The last keyframe is 1, so the button ends fully
// opaque. Words without a button, such as "drag1", pass an empty name and are skipped here.
void CheaterIos::Flash(const std::string& button) {
  auto& e = engine();
  if (button.empty() || !e.scene.Exists(button)) return;
  engine::Keyframes k{engine::Prop::Alpha, {}};
  k.Add(0, 0, {1}).Add(0.2, 0, {0.5}).Add(0.4, 0, {1});
  e.anim.Play(button, k);
}

// Runs one command word in three stages: look it up in kWords, apply the words that just set a
// value, then shield the tap, flash the button and act on the rest. An unknown word is logged and
// leaves before the shield and the flash.
void CheaterIos::CheIOS_Cheater(const std::string& dir) {
  const Word* word = nullptr;
  for (const Word& w : kWords)
    if (dir == w.word) word = &w;
  if (!word) {
    Log("cheater_ios: no button has the word \"" + dir + "\"");
    return;
  }
  auto& e = engine();
  Json& g = game.kelm_global();
  if (dir == "finish") {
    // Both the "std" and the "ext" track are marked won, with no test of which one is being
    // played.
    for (const char* type : {"std", "ext"}) state::MadeTrackCommon(g, type)["gamewin"] = true;
  } else if (dir == "drag1" || dir == "drag0") {
    e.bridge().SetDragSwitch(dir == "drag1" ? 1 : 0);
  }
  // For "finish", "drag1" and "drag0" the work is already done: they have no key and match no
  // branch below, so just the shield and the flash are left.
  game.port.TapDown(kTapShield);
  Flash(word->button);

  if (word->key) {
    // The key is tested before the words, so the six level words need no branches of their own.
    ForceLevel(word->key);
  } else if (dir == "next") {
    const int first = ProgressFindNumber();
    // The same row is given as first and last, so a single row is forced. If the row found is done
    // already, nothing is forced.
    if (!forcing::RowDone(game, rows_, first)) CheIOS_ProgressExecute(first, first);
  } else if (dir == "hint") {
    game.interface.ButtonHintReload(0);
    // The hint module is looked up at each press and may be absent; the reload above happens
    // either way.
    if (auto* look = e.modules.Get<IntButtonHintImpl>(IntButtonHintImpl::kName)) look->ChangeToStatic();
  } else if (dir == "visible") {
    Toggle();
  } else if (dir == "rooms") {
    // This test goes by the shell's menu flag, while UpdateButtons goes by the room's name. The
    // shield and the flash have already happened when it returns.
    if (game.cmn.is_inmenunow) return;
    CheIOS_room_update();
    ShowArea(false, false);
  } else if (dir == "progress") {
    if (game.cmn.is_inmenunow) return;
    // The list is filled before ShowArea makes it visible.
    CheIOS_progress_update();
    ShowArea(true, true);
  }
}

// Makes sure a profile is in use, then sends the key as a cheat key message. A refused profile and
// a level that is not registered are both logged, and the key is sent all the same.
void CheaterIos::ForceLevel(int key) {
  auto& e = engine();
  if (e.profiles.Current() == engine::Profiles::kNoProfiles) {
    // As the add-profile dialog does after adding one: the new profile is current and selected in the list.
    const std::string refused = game.common.ProfileAdd(kCheaterProfile);
    if (!refused.empty()) Log("cheater_ios: no profile \"" + std::string(kCheaterProfile) + "\": " + refused);
    const auto& list = e.profiles.List();
    // Rows of the profile list count from 1, so a match at index 0 selects row 1. With no match
    // the selected row stays as it was.
    for (size_t i = 0; i < list.size(); ++i)
      if (list[i] == kCheaterProfile) game.common.profile_current_row = static_cast<int>(i) + 1;
  }
  // The shell switches only to a level registered for the function key; the key goes to the rules either way.
  const int number = key - kKeyBeforeF1;
  const auto& chapters = game.chapters.All();
  if (std::none_of(chapters.begin(), chapters.end(), [number](const Chapter& c) { return c.number == number; }))
    Log("cheater_ios: no level has the key F" + std::to_string(number) + ", so none is started");
  e.bus.Send(engine::msg::kCheatKeyPressed, {{"key", key}});
}

// Here keyboard tells whether the on-screen keyboard is touched at all, and with_keyboard gives
// the state it gets. Without a value for keyboard, the list is shown and the keyboard stays as it
// is.
void CheaterIos::ShowArea(bool with_keyboard, std::optional<bool> keyboard) {
  auto& scene = engine().scene;
  if (Object* list = scene.Find(obj::kListFull)) {
    // Init clears these same four properties, so all four have to be set again for the list to
    // come back.
    list->alpha = 1;
    list->input = true;
    list->active = true;
    list->visible = true;
  }
  if (!keyboard) return;
  if (Object* k = scene.Find(obj::kKeyboard)) {
    k->alpha = with_keyboard ? 1 : 0;
    k->input = with_keyboard;
    k->active = with_keyboard;
    k->visible = with_keyboard;
  }
}

// Opens or closes the panel. The information lines, the log and the highlight text are brought up
// to date first, on closing as well as on opening and even when the panel's object is missing.
void CheaterIos::Toggle() {
  auto& scene = engine().scene;
  CheIOS_fps();
  CheIOS_LogHide();
  hightlightUpdateState();
  Object* panel = scene.Find(obj::kPanel);
  if (!panel) return;
  if (PanelOpen()) {
    FpsOnClose();
    panel->alpha = 0;
    panel->input = false;
    CheIOS_clk();
    return;
  }
  SetText(scene, obj::kFpsLabel, "Hide");
  panel->alpha = 1;
  panel->input = true;
  FpsOnOpen();
  // The buttons are set for the room on screen at the moment of opening; closing leaves them as
  // they are.
  UpdateButtons();
}

void CheaterIos::UpdateButtons() {
  // The shell records no room in the menu level, so the room on screen tells a menu room.
  const std::string room = game.room.GetCurrent();
  bool menu = false;
  for (const char* r : kMenuRooms) menu = menu || room == r;
  for (const char* b : kGameButtons)
    if (Object* o = engine().scene.Find(b)) {
      // Both states are written in full, so a button disabled in a menu room gets its input and
      // full colour back at the next call made in a game room.
      o->input = !menu;
      o->r = o->g = o->b = menu ? 0.5 : 1;
    }
}

// Fills the room, zone, progress and level lines, and reads rows_ afresh, which the "next" command
// later uses for its test of a done row.
void CheaterIos::CheIOS_fps() {
  auto& e = engine();
  auto& scene = e.scene;
  std::string room = game.common.GetCurrentRoom();
  // In the menu level the shell's own record is empty, so the room on screen is named instead.
  if (room.empty()) room = game.room.GetCurrent();
  SetText(scene, obj::kRoomLine, room);

  const std::string zone = game.common.GetCurrentSubRoom();
  // A zone takes precedence over a deployed inventory item. The item's name is used when there is
  // no zone, and the line is hidden when that name is empty too.
  if (!zone.empty()) {
    SetText(scene, obj::kSubLine, zone);
    Shown(scene, obj::kSubLine, true);
  } else if (auto* deploy = e.modules.Get<IntDeployInv>(IntDeployInv::kName)) {
    const std::string item = deploy->GetCurrentName();
    SetText(scene, obj::kSubLine, item);
    Shown(scene, obj::kSubLine, !item.empty());
  } else {
    SetText(scene, obj::kSubLine, "");
  }

  const Json* track = forcing::Track(game);
  rows_ = forcing::Rows(game);
  if (track && !rows_.empty()) {
    for (const ProgressRow& r : rows_) {
      const Json* entry = state::Find(*track, r.event);
      // Shows the first row in story order that the track holds as not done. A row without an
      // entry is passed over, not taken as pending: with A done, B absent and C at 0, the line
      // shows C.
      if (entry && state::Num(*entry, "done") == 0) {
        SetText(scene, obj::kProgLine, r.event);
        Shown(scene, obj::kProgLine, true);
        break;
      }
    }
    const Json* common = state::Find(*track, "common");
    // A track without "common" gives an empty chapter name, which hides the level line.
    const std::string chapter = common ? state::Text(*common, "chapter") : std::string();
    SetText(scene, obj::kLevelLine, chapter);
    Shown(scene, obj::kLevelLine, !chapter.empty());
  }
  CheIOS_checkFps();
}

void CheaterIos::hightlight_press() {
  Log("\xd1\x81heater_ios.hightlight");
  engine().bus.Send(engine::msg::kCheatKeyPressed, {{"key", kKeyTab}});
  // The flag is flipped here on each press and takes no answer from whoever receives the Tab key,
  // so it counts presses and does not read the highlight's real state.
  hightlight = !hightlight;
  hightlightUpdateState();
}

// Writes the text from the flag alone, so Toggle can call it to refresh the label without changing
// the highlight.
void CheaterIos::hightlightUpdateState() {
  SetText(engine().scene, obj::kHighlightText, hightlight ? "h on" : "h off");
}

void CheaterIos::example_function() {
  Log("\xd1\x81heater_ios.example_function");
  CheIOS_example_update();
}

}  // namespace curio::game
