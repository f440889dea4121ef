// The panel's test aids: the toggle list under its corner button, the frame-rate readout, the sound switch, the
// skips of the keyboard, the autoplay bot's start and stop, and the soundhelper trace of finished actions.
#include <fmt/format.h>
#include <fmt/printf.h>

#include <algorithm>
#include <cctype>

#include "engine/engine.hpp"
#include "game/cheats/cheater.hpp"
#include "game/shell/cursors.hpp"
#include "game/shell/saved_state.hpp"
#include "game/widgets/widget_kinds.hpp"

namespace curio::game {

namespace {
using engine::Json;
using engine::Object;
using engine::Trigger;
namespace obj = cheater_obj;

constexpr const char* kBotPath = "assets/shared/cheater/mod_botcontroller";
constexpr const char* kEntryPrefix = "spr_cheater_but_cheboxary_";
constexpr const char* kLabelFont = "assets/shared/cheater/arial";
constexpr const char* kBack = "assets/shared/cheater/editor_back";
constexpr int kCornerZ = 999;
constexpr double kEntryWidth = 350;
constexpr int kPiecesPerChapter = 6;
constexpr double kFpsTime = 0.2;
constexpr double kVolumeOn = 0.7;
constexpr double kWarp = 2.5;
constexpr double kSlow = 0.5;
constexpr int kLagIterations = 4'999'999;
constexpr double kHelperLine = 20;
constexpr double kHelperGap = 30;
constexpr const char* kAnimGroup = "AnimSounds";
constexpr const char* kActionsGroup = "ActionsDone";
constexpr const char* kUsePlaceGroup = "UsePlace";

struct Toggle {
  const char* name;
  const char* label;
  void (Cheater::*run)();
};
const Toggle kToggles[] = {
    {"FPS_lower", "Вкл/выкл тормоза", &Cheater::FPS_lower},
    {"TimeWarp", "Ускорить время", &Cheater::TimeWarp},
    {"TimeSlow", "Замедлить время", &Cheater::TimeSlow},
    {"ChangeFontForScreenObjs", "Заменить тексты на имя шрифта", &Cheater::ChangeFontForScreenObjs},
    {"Get_all_collectibles", "Взять все коллектиблзы", &Cheater::Get_all_collectibles},
    {"Get_all_screensavers", "Взять все скринсейверы", &Cheater::Get_all_screensavers},
    {"InterfaceSetVisible", "Скрыть интерфейс", &Cheater::InterfaceSetVisible},
    {"DisableGameLock", "Снять блок с игры", &Cheater::DisableGameLock},
};

// The FPS timer's end: the readout again, keeping the timer going or not as the readout before asked.
struct FpsOnEnd {
  Game* game;
  bool playing;
  // The panel is found by its name at every end; only the cast is kept.
  KeptCast<Cheater> cast;
  Json operator()(const engine::PointerEvent&) const {
    if (Cheater* c = cast.Get(game->engine.modules, Cheater::kName)) c->ShowFPS(playing);
    return Json();
  }
};

// A text in one of the game's fonts has its font under the fonts folder, written with either slash.
bool StartsWithFonts(const std::string& font) {
  return font.rfind("assets/fonts", 0) == 0 || font.rfind("assets\\fonts", 0) == 0;
}

// The font's path without the fonts folder and the slash after it.
std::string FontName(const std::string& font) {
  std::string rest = font.substr(std::string_view("assets/fonts").size());
  if (!rest.empty() && (rest[0] == '/' || rest[0] == '\\')) rest.erase(0, 1);
  return rest;
}
}  // namespace

// ---- the toggle list ----

void Cheater::CheboxaryInit() {
  auto& scene = engine().scene;
  toggles_.clear();
  if (Object* corner = scene.Find(obj::kCorner)) {
    corner->input = true;
    corner->z = kCornerZ;
    Wire(
        obj::kCorner, [](Cheater& c) { c.CheboxaryListShow(); }, [](Cheater& c) { c.game.cmn.SetCursor(CURSOR_HAND); },
        [](Cheater& c) { c.game.cmn.SetCursor(CURSOR_DEFAULT); });
  }
  SoundhelperInit();
  for (const Toggle& t : kToggles) CheboxaryListAdd(t.name, t.label);
}

void Cheater::CheboxaryListAdd(const std::string& name, const std::string& label) {
  auto& scene = engine().scene;
  toggles_.emplace_back(name, label);
  const Object* corner = scene.Find(obj::kCorner);
  if (!corner) return;
  const int i = static_cast<int>(toggles_.size());
  const double w = corner->rect.w, h = corner->rect.h, sx = corner->sx, sy = corner->sy;
  const std::string row = kEntryPrefix + name;
  const std::string text = "txt_" + row;
  const std::string back = "spr_back_" + row;

  // The entry keeps its own size whatever the corner button's scale, so its scale undoes the button's and its
  // numbers are in the screen's units.
  Object& c = scene.Create(row, obj::kCorner);
  c.visible = false;
  c.input = false;
  c.sx = sx != 0 ? 1 / sx : 1;
  c.sy = sy != 0 ? 1 / sy : 1;
  c.x = -w / 2;
  c.y = h * i;
  c.rect = {0, -(h / 2) * sy, kEntryWidth * sx, h * sy};
  c.input_rect = c.rect;
  auto hover = [text](int cursor, double green) {
    return [text, cursor, green](Cheater& c) {
      c.game.cmn.SetCursor(cursor);
      if (Object* t = c.engine().scene.Find(text)) {
        t->r = 1;
        t->g = green;
        t->b = 1;
      }
    };
  };
  Wire(
      row, [name](Cheater& c) { c.RunToggle(name); }, hover(CURSOR_HAND, 0), hover(CURSOR_DEFAULT, 1));

  Object& t = scene.Create(text, row);
  t.more.edit().font = kLabelFont;
  t.input = false;
  t.text = fmt::format("{}) {}", i, label);
  const engine::Point size = scene.TextSize(text);
  t.rect = {0, -size.y / 2, size.x, size.y};

  Object& b = scene.Create(back, row);
  b.picture = kBack;
  b.input = false;
  b.z = -1;
  b.rect = {-1, -1, 2, 2};
  b.x = size.x / 2;
  b.sx = size.x / 2;
  b.sy = size.y * 0.32;
  b.r = b.g = b.b = 0;
}

void Cheater::CheboxaryListShow() {
  auto& scene = engine().scene;
  bool shown = false;
  for (const auto& [name, label] : toggles_)
    if (Object* o = scene.Find(kEntryPrefix + name)) {
      const bool on = !o->visible;
      o->visible = on;
      o->input = on;
      shown = shown || on;
    }
  // The entries stack down over the place the lists open in: an open list closes.
  if (shown)
    for (Tab t : {Tab::Room, Tab::Progress, Tab::Execute, Tab::Music})
      if (ListVisible(t)) {
        if (t != Tab::Music) ButtonDown(t);
        SetListState(t, false);
      }
}

void Cheater::CheboxaryListHide() {
  auto& scene = engine().scene;
  for (const auto& [name, label] : toggles_)
    if (Object* o = scene.Find(kEntryPrefix + name)) {
      o->visible = false;
      o->input = false;
    }
}

bool Cheater::RunToggle(const std::string& name) {
  for (const Toggle& t : kToggles)
    if (name == t.name) {
      (this->*t.run)();
      return true;
    }
  return false;
}

// ---- the toggles ----

void Cheater::FPS_lower() {
  if (lag_on_) {
    lag_on_ = false;
    return;
  }
  lag_on_ = true;
  LagStep();
}

void Cheater::LagStep() {
  auto& e = engine();
  if (!lag_on_ || e.scene.Exists(obj::kLagTimer)) return;
  // The lag is the point: the loop burns the frame, and volatile keeps the compiler from dropping it.
  volatile std::uint64_t sum = 0;
  for (int i = 0; i < kLagIterations; ++i) sum = sum + static_cast<std::uint64_t>(i) + 1;
  ++lag_steps_;
  // The next step waits for the next frame: a step run again within the same frame would never let it end.
  e.timers.Create(obj::kLagTimer, e.scene.Exists("cmn_timers") ? "cmn_timers" : engine::Scene::kLevelInternal, 0);
  Game* g = &game;
  e.NextFrame([g] {
    if (g->engine.scene.Exists(obj::kLagTimer)) g->engine.scene.Delete(obj::kLagTimer);
    if (Cheater* c = Cheater::Of(*g)) c->LagStep();
  });
}

void Cheater::SpeedToggle(double factor) {
  auto& e = engine();
  if (e.TestMode())
    e.SetTestMode(false);
  else
    e.SetTestMode(true, factor);
}

void Cheater::TimeWarp() { SpeedToggle(kWarp); }
void Cheater::TimeSlow() { SpeedToggle(kSlow); }

void Cheater::ChangeFontForScreenObjs() {
  auto& e = engine();
  auto trace = [this](const std::string& line) { game.cmn.StampedLogTrace({Json(line)}); };
  if (replaced_texts_) {
    trace(">>>> ChangeFontForScreenObjs >>>> RETURN FONTS AND VALUES");
    for (const auto& [name, saved] : *replaced_texts_)
      if (Object* o = e.scene.Find(name)) {
        o->text = saved.first;
        o->text_key = saved.second;
      }
    replaced_texts_.reset();
    return;
  }
  trace(">>>> ChangeFontForScreenObjs");
  replaced_texts_.emplace();
  // What is shown: the level's own root holds only a tap shield and timers; the room on screen and its open zone
  // hang under the internal level root, and the dialogues and the HUD under the interface root.
  for (const char* root : {engine::Scene::kLevel, engine::Scene::kLevelInternal, engine::Scene::kInterface})
    WalkFonts(root, *replaced_texts_);
  trace("<<<< ChangeFontForScreenObjs");
}

void Cheater::WalkFonts(const std::string& name, std::map<std::string, std::pair<std::string, std::string>>& saved) {
  auto& e = engine();
  Object* o = e.scene.Find(name);
  if (!o) {
    game.cmn.StampedLogTrace({Json("[error]: object not finded >> " + name)});
    return;
  }
  if (StartsWithFonts(o->more->font)) {
    saved[name] = {o->text, o->text_key};
    std::string font = FontName(o->more->font);
    std::transform(font.begin(), font.end(), font.begin(), [](unsigned char ch) { return std::toupper(ch); });
    o->text = "[" + font + "]";
    o->text_key.clear();
  }
  for (const std::string& child : e.scene.Children(name)) {
    if (child == name) {
      game.cmn.StampedLogTrace({Json("[error]: PARRENT IN CHILD!")});
      continue;
    }
    WalkFonts(child, saved);
  }
}

void Cheater::Get_all_collectibles() {
  Json& g = game.kelm_global();
  Json* track = Track();
  if (!track) return;
  for (int c = 1; c <= 4; ++c)
    for (int n = 1; n <= 3; ++n) {
      const std::string event = fmt::format("get_collect_{}_{}", c, n);
      if (!track->contains(event)) continue;
      game.cmn.SetEventDone(event);
      game.cmn.CallEventHandler(event, "");
      state::Obj(g, "collect")[event] = Json{{"done", 1}};
    }
}

void Cheater::Get_all_screensavers() {
  Json& g = game.kelm_global();
  Json* track = Track();
  if (!track) return;
  Json& records = state::Obj(g, "screensavers");
  const Json had_count = records.contains("count") ? records["count"] : Json();
  // Every chapter's pieces count as taken, also a chapter whose pieces this track does not hold.
  records["count"] = Json::array({kPiecesPerChapter, kPiecesPerChapter, kPiecesPerChapter, kPiecesPerChapter});
  for (int c = 1; c <= 4; ++c) {
    // A piece the player found keeps its order and its place in the secret room; a new one comes after the
    // pieces of its chapter found so far.
    const Json* counted =
        had_count.is_array() && had_count.size() >= static_cast<size_t>(c) ? &had_count[c - 1] : nullptr;
    int found = counted && counted->is_number() ? static_cast<int>(counted->get<double>()) : 0;
    for (int n = 1; n <= kPiecesPerChapter; ++n) {
      const std::string event = fmt::format("get_screensaver_{}_{}", c, n);
      if (!track->contains(event)) continue;
      game.cmn.SetEventDone(event);
      game.cmn.CallEventHandler(event, "");
      const Json* had = state::Find(records, event);
      if (had && state::Num(*had, "done") == 1) continue;
      records[event] = Json{{"done", 1}, {"idx", ++found}};
    }
  }
}

void Cheater::InterfaceSetVisible() {
  Object* ui = engine().scene.Find(engine::Scene::kInterface);
  if (!ui) return;
  const bool on = !ui->input;
  ui->input = on;
  ui->visible = on;
}

void Cheater::DisableGameLock() { game.int_.Lock(false); }

// ---- readouts, sound, skips ----

void Cheater::ShowFPS(bool playing) {
  auto& e = engine();
  if (Object* t = e.scene.Find(obj::kFpsText)) {
    const double fps = e.FrameRate();
    if (fps != fps_shown_ || fps_text_.empty()) {
      fps_shown_ = fps;
      fps_text_ = "fps: " + fmt::sprintf("%.1f", fps);
    }
    if (t->text != fps_text_) t->text = fps_text_;
    t->text_key.clear();
  }
  engine::Object* o = e.scene.Find(obj::kFpsTimer);
  if (!o) return;
  // Each readout arms the timer again: its end is bound anew only when it runs something else.
  const auto bound = o->triggers.find(Trigger::End);
  const FpsOnEnd* was = bound == o->triggers.end() ? nullptr : bound->second.fn.target<FpsOnEnd>();
  if (!was || was->game != &game || was->playing != playing)
    engine::Scene::Bind(*o, Trigger::End, engine::Handler(FpsOnEnd{&game, playing, {}}));
  o->duration = kFpsTime;
  if (playing)
    e.timers.Play(*o);
  else
    e.timers.Stop(obj::kFpsTimer);
}

void Cheater::SoundOnOff() {
  sound_on_ = !sound_on_;
  for (const char* channel : {"sfx", "env", "soundtrack", "voice"})
    engine().audio.SetVolume(channel, sound_on_ ? kVolumeOn : 0);
}

void Cheater::ControlButtons(const std::map<std::string, int>& options) {
  for (const auto& [option, value] : options)
    if (Object* o = engine().scene.Find("spr_cheater_" + option + "_back")) {
      const double v = value / 2.0 + 0.5;
      o->r = o->g = o->b = v;
    }
}

void Cheater::SkipMG() {
  auto& e = engine();
  std::string scene = game.common.GetCurrentSubRoom();
  if (scene.empty()) scene = game.common.GetCurrentRoom();
  const bool mg = scene.rfind("mg_", 0) == 0, zone = scene.rfind("zz_", 0) == 0;
  if (!mg && !zone) return;
  const Object* skip = e.scene.Find("int_button_skip");
  const Object* lock = e.scene.Find("obj_int_lock");
  if (!skip || !skip->input || (lock && lock->input)) return;
  if (zone) {
    if (ZoneTable* z = game.subroom.Zone(scene); z && z->Skip) z->Skip();
  } else if (auto* m = e.modules.Get<RoomModule>(scene); m && m->has(RoomOp::Skip)) {
    m->Skip();
  }
}

void Cheater::SkipDialogCharacter() {
  if (game.interface.IsAdded(InterfaceWidget_DialogCharacter)) game.interface.widgets.dialog_character.SkipClick();
}

// ---- the autoplay bot ----

void Cheater::BotInit() {
  auto& e = engine();
  if (!e.modules.Registered(kBotPath)) return;
  if (auto* bot = dynamic_cast<GameModule*>(e.modules.Load(kBotPath))) bot->Init();
  game.cheats.BotInit();
}

void Cheater::BotTryStartStop() {
  if (!game.cheats.BotTryStartStop) {
    Log("no autoplay bot in this build");
    return;
  }
  game.cheats.BotTryStartStop();
}

// ---- the soundhelper panel ----

void Cheater::SoundhelperInit() {
  auto& scene = engine().scene;
  helper_groups_.clear();
  helper_lines_.clear();
  const std::pair<const char*, int> groups[] = {{kAnimGroup, 5}, {kActionsGroup, 5}, {kUsePlaceGroup, 1}};
  double dy = kHelperLine;
  int k = 0;
  for (const auto& entry : groups) {
    // Plain names: a structured binding cannot be captured by the lambda below on every compiler.
    const char* group = entry.first;
    const int lines = entry.second;
    ++k;
    helper_groups_.push_back(group);
    std::vector<std::string>& names = helper_lines_[group];
    for (int i = 0; i <= lines; ++i) names.push_back(fmt::format("txt_cheater_soundhelper_{}_{}_{}", group, k, i));
    if (scene.Exists(obj::kSoundHelper)) {
      auto text = [&](int i, const std::string& value) {
        Object& t = scene.Create(names[i], obj::kSoundHelper);
        t.more.edit().font = kLabelFont;
        t.input = false;
        t.y = dy + kHelperLine * i;
        t.text = value;
      };
      text(0, group);
      for (int i = 1; i <= lines; ++i) text(i, fmt::format("{}_{}", k, i));
    }
    dy += kHelperLine * lines + kHelperGap;
  }
  const Json& hint = game.rules.hint;
  if (!hint.is_object()) return;
  Game* g = &game;
  for (auto it = hint.begin(); it != hint.end(); ++it) {
    const std::string key = it.key();
    game.cmn.AddSubscriber(
        key + "_end",
        [g, key] {
          if (Cheater* c = Cheater::Of(*g)) c->SoundHelperWrite(kActionsGroup, key);
        },
        "");
  }
}

void Cheater::SoundHelperWrite(const std::string& group, const std::string& text) {
  auto& scene = engine().scene;
  auto names = helper_lines_.find(group);
  if (names == helper_lines_.end()) return;
  const int lines = static_cast<int>(names->second.size()) - 1;
  auto line = [&](int i) { return scene.Find(names->second[i]); };
  for (int i = lines; i >= 2; --i) {
    Object* to = line(i);
    Object* from = line(i - 1);
    if (to && from) to->text = from->text;
  }
  if (Object* first = line(1)) first->text = text;
}

void Cheater::BbtPrg(const std::string& text) { SoundHelperWrite(kUsePlaceGroup, text); }

}  // namespace curio::game
