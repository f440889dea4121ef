// The cheat panel's life, its hot keys, its buttons and the opening and closing of its lists.
#include "game/cheats/cheater.hpp"

#include <fmt/format.h>

#include "engine/engine.hpp"
#include "engine/payload.hpp"
#include "game/cheats/forcing.hpp"
#include "game/shell/cursors.hpp"
#include "game/shell/saved_state.hpp"
#include "game/widgets/widget_kinds.hpp"

namespace curio::game {

namespace {
using engine::Json;
using engine::Object;
using engine::Trigger;
namespace obj = cheater_obj;

// Hot keys (the desktop platform's virtual-key codes).
constexpr int kKeyTab = 9;
constexpr int kKeyPause = 19;
constexpr int kKeySpace = 32;
constexpr int kKeyH = 72;
constexpr int kKeyI = 73;
constexpr int kKeyQ = 81;
constexpr int kKeyS = 83;
constexpr int kKeyT = 84;
constexpr int kKeyNumPlus = 107;
constexpr int kKeyNumMinus = 109;
constexpr int kKeyF1 = 112;
constexpr int kKeyF5 = 116;
constexpr int kKeyF12 = 123;
constexpr int kKeyEquals = 187;
constexpr int kKeyMinus = 189;

// The button heights of the "custom" and the "wide" mode.
constexpr double kHeightCustom = 10;
constexpr double kHeightWide = 30;
constexpr int kRootZ = 13;
// Handed to the subroom timer as its time, so a zone's name reaches the panel only when that timer
// ends.
constexpr double kSubroomDelay = 0.625;

// The word returned here is spliced into scene object names: Tab::Room gives "cheater_room",
// "cheater_room_list" and "spr_cheater_room_back". Changing a word cuts the tab off from its
// objects, and the lookups then quietly find nothing.
const char* TabName(Cheater::Tab t) {
  switch (t) {
    case Cheater::Tab::Progress:
      return "progress";
    case Cheater::Tab::Room:
      return "room";
    case Cheater::Tab::Execute:
      return "execute";
    case Cheater::Tab::Music:
      return "music";
  }
  return "";
}

constexpr Cheater::Tab kTabs[] = {Cheater::Tab::Progress, Cheater::Tab::Room, Cheater::Tab::Execute,
                                  Cheater::Tab::Music};

std::string TabList(Cheater::Tab t) { return fmt::format("cheater_{}_list", TabName(t)); }
std::string TabBack(Cheater::Tab t) { return fmt::format("spr_cheater_{}_back", TabName(t)); }

// Gives null for a key without a name, which HotKeyLog takes as "write nothing".
const char* KeyName(int code) {
  switch (code) {
    case kKeyTab:
      return "Tab";
    case kKeyPause:
      return "Pause/Break";
    case kKeySpace:
      return "Space";
    case kKeyH:
      return "H";
    case kKeyI:
      return "I";
    case kKeyQ:
      return "Q";
    case kKeyS:
      return "S";
    case kKeyT:
      return "T";
    case kKeyNumPlus:
      return "(Numpad) +";
    case kKeyNumMinus:
      return "(Numpad) -";
    case kKeyF12:
      return "F12";
    case kKeyEquals:
      return "=";
    case kKeyMinus:
      return "-";
    default:
      break;
  }
  static const char* const kF[] = {"F1", "F2", "F3", "F4", "F5"};
  // The F keys' codes are consecutive, so the offset from F1 is the index: 114 - 112 = 2 gives
  // "F3". The table and the upper bound must grow together.
  if (code >= kKeyF1 && code <= kKeyF5) return kF[code - kKeyF1];
  return nullptr;
}
}  // namespace

// Callbacks that may outlive the panel keep the Game pointer and come through here at each call,
// instead of holding the panel itself. They test the result for null, so a call without a panel
// does nothing.
Cheater* Cheater::Of(Game& game) { return game.engine.modules.Get<Cheater>(kName); }

Cheater::Cheater(Game& game) : GameModule(game, kName) {
  Publish("UpdateSfxText", [this](const engine::Args& a) {
    // Arguments come untyped from the caller: a missing or non-string name becomes an empty
    // string, and a missing or non-boolean flag becomes false.
    const std::string name = !a.empty() && a[0].is_string() ? a[0].get<std::string>() : std::string();
    const bool exists = a.size() > 1 && a[1].is_boolean() && a[1].get<bool>();
    UpdateSfxText(name, exists);
    return Json();
  });
  Publish("BbtPrg", [this](const engine::Args& a) {
    BbtPrg(!a.empty() && a[0].is_string() ? a[0].get<std::string>() : std::string());
    return Json();
  });
  Publish("Step", [this](const engine::Args&) {
    Step();
    return Json();
  });
}

Cheater::~Cheater() {
  DropSubscriptions();
  // This subscription is kept outside subs_, so DropSubscriptions does not reach it.
  if (screenshot_sub_) engine().bus.Unsubscribe(*screenshot_sub_);
}

void Cheater::Log(const std::string& text) const { game.engine.log.Write(kLogPrefix + text); }

void Cheater::Init() {
  auto& e = engine();
  auto& scene = e.scene;
  Object* root = scene.Find(obj::kRoot);
  // Without the root nothing further is set up: no buttons, no subscriptions, no hooks for the
  // game and no bot.
  if (!root) {
    Log("the panel's scene is missing");
    return;
  }
  // Above the level and the interface; hidden until Alt+F1.
  scene.Attach(obj::kRoot, engine::Scene::kApplication);
  root->z = kRootZ;
  // The three flags go together, here and in HandleAltF1: a panel that is merely invisible could
  // still take input.
  root->visible = false;
  root->active = false;
  root->input = false;

  InitButtons();
  InitReviewMode();
  InitKeyboard();

  on_screen_ = false;
  currentroom_ = game.room.GetCurrent();
  is_ipad_ = false;
  is_show_done_ = true;
  column_ = {{List::Progress, 0}, {List::Room, 0}, {List::Music, 0}};
  done_amount_ = 0;
  is_progress_executing_now = false;

  HeightChange();
  ControlButtons({{"mode", 1}, {"skip", 1}, {"sound", 1}});
  ButDown();
  UpdateRoom(currentroom_);
  Subscribe();
  on_screen_ = false;

  // These hooks let the rest of the game reach the panel without knowing its class. Each looks the
  // panel up when called, and Destroy puts an empty set in their place.
  CheaterOps& ops = game.interface.widgets.cheater;
  Game* g = &game;
  ops.Step = [g] {
    if (Cheater* c = Cheater::Of(*g)) c->Step();
  };
  ops.UpdateRoom = [g](const std::string& room) {
    if (Cheater* c = Cheater::Of(*g)) c->UpdateRoom(room);
  };
  ops.UpdateSubroom = [g](const std::string& zone) {
    if (Cheater* c = Cheater::Of(*g)) c->StartUpdateSubroom(zone);
  };
  ops.IsForcing = [g] {
    Cheater* c = Cheater::Of(*g);
    // Without a panel the answer is false, so the game goes on as if nothing were being forced.
    return c && c->is_progress_executing_now;
  };

  CheboxaryInit();
  BotInit();
  TryToRevertProgress();
}

void Cheater::Destroy() {
  auto& scene = engine().scene;
  // A level left in review mode would stay frozen.
  if (review_) ReleaseReview();
  for (const char* o : {obj::kDefaultHub, obj::kRoot, obj::kReviewField, obj::kLagTimer})
    if (scene.Exists(o)) scene.Delete(o);
  DropSubscriptions();
  game.interface.widgets.cheater = CheaterOps{};
}

void Cheater::Subscribe() {
  // Dropping the old subscriptions first makes a second call harmless. With two toggle
  // subscriptions alive, one Alt+F1 would open the panel and close it again at once.
  DropSubscriptions();
  auto& bus = engine().bus;
  Game* g = &game;
  subs_.push_back(bus.Subscribe(engine::msg::kCheatPanelToggle, [g](const Json&) {
    if (Cheater* c = Cheater::Of(*g)) c->HandleAltF1();
  }));
  subs_.push_back(bus.Subscribe(engine::msg::kCheatPanelKey, [g](const Json& f) {
    const engine::Payload p(engine::msg::kCheatPanelKey, f, &g->engine.log);
    // A message without a key becomes -1, which has no name and matches no case, so it is neither
    // logged nor acted on.
    if (Cheater* c = Cheater::Of(*g)) c->HotKey(p.Int("key").value_or(-1));
  }));
  // The panel keeps its place whatever the screen's width.
  subs_.push_back(bus.Subscribe(Command_Interface_UpdateTextures, [](const Json&) {}));
}

void Cheater::DropSubscriptions() {
  for (engine::Bus::SubId id : subs_) engine().bus.Unsubscribe(id);
  // Emptying the list lets Destroy and then the destructor both call this without unsubscribing
  // the same id twice.
  subs_.clear();
}

// Turns a panel function into a scene handler. The handler owns its copy of the function but not
// the panel, which it looks up at each event.
engine::Handler Cheater::Reach(PanelFn f) {
  Game* g = &game;
  return engine::Handler([g, f = std::move(f)](const engine::PointerEvent&) {
    if (Cheater* c = Cheater::Of(*g)) f(*c);
    return Json();
  });
}

// An object missing from the scene is skipped, and an empty function leaves its trigger unbound,
// so a button may have a press action without any hover effect.
void Cheater::Wire(const std::string& name, PanelFn down, PanelFn enter, PanelFn leave) {
  auto& scene = engine().scene;
  engine::Object* o = scene.Find(name);
  if (!o) return;
  // The array points at the by-value parameters, so that the loop can move each function into its
  // handler. After the loop a bound parameter must not be used again.
  const std::pair<Trigger, PanelFn*> triggers[] = {
      {Trigger::Down, &down}, {Trigger::Enter, &enter}, {Trigger::Leave, &leave}};
  for (const auto& [trigger, fn] : triggers)
    if (*fn) engine::Scene::Bind(*o, trigger, Reach(std::move(*fn)));
}

void Cheater::InitButtons() {
  auto highlighted = [this](const std::string& name, PanelFn down) {
    Wire(
        name, std::move(down), [name](Cheater& c) { c.ButtonMouseEnter(name); },
        [name](Cheater& c) { c.ButtonMouseLeave(name); });
  };
  Wire(obj::kClose, [](Cheater& c) { c.Close(); });
  highlighted("spr_cheater_sound_back", [](Cheater& c) { c.SoundOnOff(); });
  highlighted("spr_cheater_skip_back", [](Cheater& c) { c.SkipVideo(); });
  highlighted("spr_cheater_mode_back", [](Cheater& c) { c.ChangeMode(); });
  for (Tab t : kTabs) highlighted(TabBack(t), [t](Cheater& c) { c.ButtonDown(t); });
  highlighted(obj::kStep, [](Cheater& c) { c.ProgressStep(); });
  highlighted(obj::kCheckBack, [](Cheater& c) { c.ProgressCheckDown(); });
  highlighted("spr_cheater_console_clear", [](Cheater& c) { c.ConsoleClearDown(); });
  Wire(
      "spr_cheater_console_keyboard", [](Cheater& c) { c.KeyboardDown(); }, [](Cheater& c) { c.KeyboardHover(true); },
      [](Cheater& c) { c.KeyboardHover(false); });
  // Three lists with two arrows each make six bindings; every handler carries its own side and
  // list by value.
  for (List list : {List::Progress, List::Room, List::Music})
    for (const char* side : {"left", "right"}) {
      const std::string s = side;
      Wire(
          ArrowName(list, side), [s, list](Cheater& c) { c.MoveList(s, list); },
          [](Cheater& c) { c.engine().cursor.Set(CURSOR_LEFT); },
          [](Cheater& c) { c.engine().cursor.Set(CURSOR_DEFAULT); });
    }
  Wire("obj_cheater_default_review_field", [](Cheater& c) { c.ReviewMark(); });
  // A text edit's End trigger is its Enter key: it ends the note being written.
  for (const char* edit : {"ted_cheater_execute", "ted_cheater_default_review_field_text"})
    engine().scene.BindIfThere(edit, Trigger::End, Reach([](Cheater& c) { c.ReviewTextEditingDone(); }));
}

void Cheater::ButtonMouseEnter(const std::string& sprite) {
  engine().cursor.Set(CURSOR_HAND);
  // Hover uses only the r channel, while SetListState marks an open tab in b. Kept apart, neither
  // effect wipes out the other.
  if (Object* o = engine().scene.Find(sprite)) o->r = 0;
}

void Cheater::ButtonMouseLeave(const std::string& sprite) {
  engine().cursor.Set(CURSOR_DEFAULT);
  constexpr std::string_view kBack = "_back";
  // The length is tested first because compare throws when its start lies past the end, as the
  // subtraction would make it for a name shorter than the suffix. "spr_cheater_mode_back" goes
  // back to 0.9, "spr_cheater_console_clear" to 1.
  const bool back =
      sprite.size() >= kBack.size() && sprite.compare(sprite.size() - kBack.size(), kBack.size(), kBack) == 0;
  if (Object* o = engine().scene.Find(sprite)) o->r = back ? 0.9 : 1;
}

// Sets every size and offset from h alone, never from the current value, so it can be repeated
// without drift. Height 10 puts the lists at y 20 and the check and console buttons at -20; height
// 30 puts them at 40 and -40.
void Cheater::HeightChange() {
  auto& scene = engine().scene;
  const double h = is_ipad_ ? kHeightWide : kHeightCustom;
  auto set = [&](const char* name, auto fn) {
    if (Object* o = scene.Find(name)) fn(*o);
  };
  for (const char* n :
       {"spr_cheater_room_back", "spr_cheater_progress_back", "spr_cheater_execute_back", "spr_cheater_music_back",
        "spr_cheater_progress_check", "spr_cheater_console_clear", "spr_cheater_console_keyboard"})
    set(n, [h](Object& o) { o.sy = h; });
  for (const char* n : {"cheater_room_back", "cheater_progress_back", "cheater_execute_back", "cheater_music_back"})
    set(n, [h](Object& o) { o.y = h; });
  for (const char* n : {"cheater_progress_check", "cheater_console_clear", "cheater_console_keyboard"})
    set(n, [h](Object& o) { o.y = -h - 10; });
  set(obj::kCorner, [h](Object& o) {
    o.sy = h;
    o.y = h;
  });
  set(obj::kButtons, [h](Object& o) { o.y = h - 10; });
  for (const char* n : {"cheater_execute_list", "cheater_room_list", "cheater_progress_list", "cheater_music_list"})
    set(n, [h](Object& o) { o.y = h + 10; });
}

void Cheater::ChangeMode() {
  is_ipad_ = !is_ipad_;
  HeightChange();
}

void Cheater::ButDown() {
  auto& e = engine();
  auto& scene = e.scene;
  if (Object* v = scene.Find(obj::kVersionText)) {
    const std::string project = e.settings.project_version.empty() ? "unknown" : e.settings.project_version;
    v->text = "ver: " + e.settings.engine_version + " / " + project;
    v->text_key.clear();
  }
  // Each call flips the FPS display: a playing timer passes false, a stopped or absent one passes
  // true.
  ShowFPS(!(scene.Exists(obj::kFpsTimer) && e.timers.Playing(obj::kFpsTimer)));
  const bool menu = game.cmn.is_inmenunow;
  for (Tab t : kTabs) {
    // In the menu the progress and room tabs are hidden and take no input; the other two stay.
    const bool on = !menu || t == Tab::Execute || t == Tab::Music;
    if (Object* o = scene.Find(fmt::format("cheater_{}", TabName(t)))) {
      o->visible = on;
      o->input = on;
    }
  }
}

void Cheater::UpdateRoom(const std::string& room) {
  auto& scene = engine().scene;
  // An empty name keeps the last room, so the call merely rewrites the label. The subroom label is
  // cleared in either case.
  if (!room.empty()) currentroom_ = room;
  if (Object* o = scene.Find(obj::kRoomText)) {
    o->text = currentroom_;
    o->text_key.clear();
  }
  if (Object* o = scene.Find(obj::kSubroomText)) {
    o->text.clear();
    o->text_key.clear();
  }
}

void Cheater::StartUpdateSubroom(const std::string& zone) {
  auto& e = engine();
  engine::Object* o = e.scene.Find(obj::kSubroomTimer);
  if (!o) return;
  engine::Engine* eng = &e;
  engine::Scene::Bind(*o, Trigger::End, engine::Handler([eng, zone](const engine::PointerEvent&) {
    // The label is looked up when the timer ends, not when it starts, since it may be gone by
    // then.
    if (Object* o = eng->scene.Find(obj::kSubroomText)) {
      o->text = zone;
      o->text_key.clear();
    }
    return Json();
  }));
  e.timers.SetTime(obj::kSubroomTimer, kSubroomDelay);
  e.timers.Play(obj::kSubroomTimer);
}

void Cheater::HandleAltF1() {
  on_screen_ = !on_screen_;
  if (Object* o = engine().scene.Find(obj::kRoot)) {
    o->visible = on_screen_;
    o->active = on_screen_;
    o->input = on_screen_;
  }
}

void Cheater::HotKeyLog(int code) {
  const char* name = KeyName(code);
  if (!name) return;
  // In review mode only the two keys that switch the mode are logged; the mark keys still act, but
  // silently.
  if (review_ && code != kKeyPause && code != kKeyF12) return;
  Log(std::string("Hot key ") + name + " pressed");
}

// Works in two stages: the review keys act in either mode, the rest only outside it. Some keys,
// such as Tab and H, are logged but have no action here.
void Cheater::HotKey(int code) {
  HotKeyLog(code);
  switch (code) {
    case kKeyPause:
    case kKeyF12:
      ReviewMode();
      return;
    case kKeyNumPlus:
    case kKeyEquals:
      ReviewMarkUp();
      return;
    case kKeyNumMinus:
    case kKeyMinus:
      ReviewMarkDown();
      return;
    default:
      break;
  }
  // Stops the keys below from skipping or advancing the game while a review holds the level.
  if (review_) return;
  switch (code) {
    case kKeyT:
      if (!game.cmn.is_inmenunow) BotTryStartStop();
      break;
    case kKeyQ: {
      // The track of the level on screen: the timed search's key makes its type current without a level.
      if (forcing::TrackType(game) == "scr")
        SecretSetCurrentTaskDone();
      else
        Step();
      break;
    }
    case kKeyS:
      // One key serves both kinds of scene; SkipVideo does nothing unless the video widget is up.
      SkipVideo();
      SkipDialogCharacter();
      break;
    case kKeySpace:
      SkipMG();
      break;
    case kKeyI:
      InterfaceSetVisible();
      break;
    default:
      break;
  }
}

void Cheater::SkipVideo() {
  if (game.interface.IsAdded(InterfaceWidget_DialogVideo)) game.interface.widgets.dialog_video.SkipClick();
}

bool Cheater::ListVisible(Tab tab) const {
  const Object* o = engine().scene.Find(TabList(tab));
  // A list missing from the scene counts as closed.
  return o && o->visible;
}

void Cheater::SetListState(Tab tab, bool open) {
  auto& scene = engine().scene;
  if (Object* o = scene.Find(TabList(tab))) {
    o->visible = open;
    o->input = open;
    o->g = open ? 1 : 0;
  }
  if (Object* b = scene.Find(TabBack(tab))) b->b = open ? 0 : 1;
}

// Pressing a tab toggles its list and closes the others: with Progress open, Room swaps the two,
// and Room again leaves all closed. The wanted state is read before any list changes.
void Cheater::ButtonDown(Tab tab) {
  auto& scene = engine().scene;
  const bool open = !ListVisible(tab);
  // The music tab refreshes its own panel and leaves the close area as it was; for the others that
  // area takes input only while a list is open.
  if (tab == Tab::Music) {
    UpdateSfxPanel();
  } else if (Object* c = scene.Find(obj::kClose)) {
    c->input = open;
  }
  if (open) {
    CheboxaryListHide();
    switch (tab) {
      case Tab::Progress:
        ShowProgress();
        break;
      case Tab::Room:
        ShowRooms();
        break;
      case Tab::Music:
        ShowMusic();
        break;
      case Tab::Execute:
        break;  // the console has nothing to build
    }
  }
  // Every tab is written, not just the pressed one, which keeps at most one list open.
  for (Tab t : kTabs) SetListState(t, t == tab ? open : false);
}

void Cheater::Close() {
  for (Tab t : {Tab::Room, Tab::Progress, Tab::Execute})
    if (ListVisible(t)) {
      // The list is known to be visible, so this toggle can only close it. It also shuts the
      // remaining lists, hence the return after the first match.
      ButtonDown(t);
      return;
    }
}

}  // namespace curio::game
