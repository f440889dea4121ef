#include "game/rules/common_impl.hpp"
#include "game/rules/achiev.hpp"
#include "game/rules/screen_rules.hpp"
#include "game/rules/dialog_buttons.hpp"
#include "game/rules/keys.hpp"
#include "game/rules/secret.hpp"

#include <algorithm>

#include "engine/engine.hpp"
#include "game/shell/mod_common.hpp"
#include "game/shell/saved_state.hpp"

namespace curio::game {

namespace {
struct CursorRow {
  const char* constant;
  const char* picture;
  int system_id;
};
// Loaded in this order: a constant's number is its row.
constexpr CursorRow kCursorTable[] = {
    {"CURSOR_NULL", "", 0},
    {"CURSOR_DEFAULT", "assets/interface/cursors/cursor", 2},
    {"CURSOR_LOUPE", "assets/interface/cursors/cursor_loupe", 10},
    {"CURSOR_GET", "assets/interface/cursors/cursor_get", 4},
    {"CURSOR_HAND", "assets/interface/cursors/cursor_hand", 4},
    {"CURSOR_USE", "assets/interface/cursors/cursor_use", 4},
    {"CURSOR_DOWN", "assets/interface/cursors/cursor_down", 14},
    {"CURSOR_UP", "assets/interface/cursors/cursor_up", 14},
    {"CURSOR_LEFT", "assets/interface/cursors/cursor_left", 14},
    {"CURSOR_RIGHT", "assets/interface/cursors/cursor_right", 14},
    {"CURSOR_FINGER", "assets/interface/cursors/cursor_finger", 4},
    {"CURSOR_DIALOG_CHARACTER", "assets/interface/cursors/cursor_dialog_character", 10},
    {"CURSOR_BRUSH", "assets/interface/cursors/cursor_brush/cursor_brush", 6},
    {"BRUSH_BEIGE", "assets/interface/cursors/cursor_brush/cursor_brush_beige", 7},
    {"BRUSH_BLUE", "assets/interface/cursors/cursor_brush/cursor_brush_blue", 8},
    {"BRUSH_BROWN", "assets/interface/cursors/cursor_brush/cursor_brush_brown", 9},
    {"BRUSH_RED", "assets/interface/cursors/cursor_brush/cursor_brush_red", 11},
    {"BRUSH_WHITE", "assets/interface/cursors/cursor_brush/cursor_brush_white", 12},
    {"SPELL_EXPLOSION", "assets/interface/cursors/cursor_spells/anm_cursor1", 2},
    {"SPELL_FLY", "assets/interface/cursors/cursor_spells/anm_cursor2", 2},
    {"SPELL_SLEEP", "assets/interface/cursors/cursor_spells/anm_cursor3", 2},
    {"SPELL_HEAL", "assets/interface/cursors/cursor_spells/anm_cursor4", 2},
};

// The platform's energy balance record (`type` with its `value`, `barCapacity`).
constexpr const char* kBalanceRequest = "ledger.balance";
constexpr const char* kReplayLevel = "rm_replayroom.GetCurrentReplayLevel";
constexpr const char* kCheaterSfxText = "cheater.UpdateSfxText";
constexpr const char* kNoLevelLine = "### ERROR: common_impl.AnimPlay: level == nil";
constexpr const char* kStopwatchPrefix = "tmr_enter_subgame_";
constexpr double kStopwatchTime = 9999;
constexpr const char* kEndContent = "EndContent";

// Rooms whose visits the chapter map does not record.
const char* const kNoMapRooms[] = {"rm_menu",      "rm_intro",        "rm_credits",      "rm_achievements", "rm_extra",
                                   "rm_moregames", "rm_collectibles", "rm_screensavers", "rm_secretroom",   "rm_diary"};

// The names and the fresh achievements record depend on the constant list alone: made once, copied at every start.
const std::vector<std::string>& AchievementNames() {
  static const std::vector<std::string> kNames = AchievementRules::Names();
  return kNames;
}
const Json& FreshAchievementsRecord() {
  static const Json kRecord = [] {
    Json rec = {{"previous_room", ""},
                {"count", {{"get_collect", 0}, {"get_screensavers", 0}, {"win_mg", 0}, {"win_ho", 0}, {"ho_3", 0}}},
                {"found", Json::object()}};
    for (const std::string& name : AchievementNames()) rec[name] = Json{{"done", 0}};
    return rec;
  }();
  return kRecord;
}
}  // namespace

CommonImpl::CommonImpl(Game& game) : GameModule(game, kName), achievement_names(AchievementNames()) {
  // Written when the module loads, before Init and before any profile load.
  Json& g = game.kelm_global();
  if (!g.is_object()) g = Json::object();
  for (const Chapter& chapter : game.chapters.All()) g[chapter.Counter()] = 0;
  for (const char* key : {"level", "energy_count"}) g[key] = 0;
  game.BuildPortTable();
  // The platform (and the phone developer panel) press the back key by name.
  Publish("AndroidBackPressed", [this](const engine::Args&) {
    AndroidBackPressed();
    return Json();
  });
  Publish("EnableAndroidBackButton", [this](const engine::Args& a) {
    EnableAndroidBackButton(!a.empty() && a[0].is_boolean() && a[0].get<bool>());
    return Json();
  });
}

void CommonImpl::LoadCursors() {
  for (const CursorRow& row : kCursorTable) game.common.CursorLoad(row.constant, row.picture, row.system_id);
}

Json CommonImpl::BalanceRecord() { return engine().bridge().Request(kBalanceRequest); }

void CommonImpl::Init() {
  // 1-2: cursors and the chapter jumps of cheat builds.
  LoadCursors();
  for (const Chapter& chapter : game.chapters.All()) game.common.SetCheaterKeyF(chapter.number, chapter.id, "", "");
  // 3
  subscribers_included = true;
  delayed_calls_.clear();
  // 4: audio channel lists.
  game.cmn.audio = Json::object();
  channels_ = Json{{"sfx", Json::array()},
                   {"env", Json::array()},
                   {"mus", Json::array()},
                   {"voc", Json::array()},
                   {"mus_env", Json::array()}};
  InitScreenRules(*this);  // fills AudioInit among the rest
  AudioInit();
  // 5: note close-ups.
  note_ = Json{{"current", nullptr}, {"scale", {{"pos_x", 0}, {"pos_y", 0}}}};
  zz_note_ = Json{{"scale", {{"pos_x", 0}, {"pos_y", 0}}}};
  // 6
  animtime = 0.3;
  show_hint = Json::object();
  free_ho_ = false;
  hint = Json::object();
  // 7: the economy's kind is the platform's: an energy economy starts at 0, which its balance record settles
  // below; the coins economy, and a platform that names none (a desktop), is 3.
  if (!balance_type) balance_type = engine().bridge().EconomyType() == std::optional<std::string>("energy") ? 0 : 3;
  if (*balance_type == 0) {
    const Json rec = BalanceRecord();
    const Json* type = state::Find(rec, "type");
    balance_type = type ? state::Int(*type, "value", 1) : 1;
  }
  // 8
  dialog_character_loc.clear();
  dial_icons = Json::array();
  // 9: the every-start keys of the saved state.
  Json& g = game.kelm_global();
  g["energy_count"] = 0;
  g["ho_hint_use"] = 0;
  g["ho_and_mg"] = Json::object();
  // The first free offer gives more once per profile, not once per level start.
  if (!g.contains("first_purchase_free") || !g["first_purchase_free"].is_boolean()) g["first_purchase_free"] = true;
  g["openho"] = Json::object();
  g["skip_count"] = 0;
  g["coins_count"] = 0;
  g["last_energy_event"] = "menu";
  // 10
  PublishCmn();
  RulesHub& r = game.rules;
  r.CheckEnergyBalance = [this] { CheckEnergyBalance(); };
  r.ProfileInit = [this] { ProfileInit(); };
  r.ProgressReset = [this](const std::string& type) { ProgressReset(type); };
  r.GotoRoom = [this](const std::string& room, int fade, bool no_record) { GotoRoom(room, fade, no_record); };
  r.PrintText = [this](const std::string& object, const std::string& text_id, double time,
                       std::function<void()> on_end) { PrintText(object, text_id, time, std::move(on_end)); };
  r.ShowText = [this](const std::string& object) { ShowText(object); };
  // Of every room change: the location report, then the start of a hidden-object scene or mini-game.
  game.common.room_change.Listen("rules.ChangeLocation",
                                 [this](const RoomChange& c) { ReportChangeLocation(c.room, c.on_screen); });
  game.common.room_change.Listen("rules.EnterSubgameRoom", [this](const RoomChange& c) { EnterSubgameRoom(c.room); });
  InitPlayRules();
  InitKeyRules(*this);
  InitDialogButtonRules(*this);
  InitTalkRules();
  InitStoryRules();
  // 11: the volume-fade state lives with the audio concern.
  // 12
  AchievementsInit(true);
  note_["current"] = nullptr;
  // 13: the print list went with the typewriter built anew above.
  is_in_map = 0;
}

void CommonImpl::PublishCmn() {
  Cmn& c = game.cmn;
  Game& g = game;
  c.SetEventDone = [this](const std::string& e) { SetEventDone(e); };
  c.IsEventDone = [this](const std::string& e) { return IsEventDone(e); };
  c.SetEventStart = [this](const std::string& e) { SetEventStart(e); };
  c.IsEventStart = [this](const std::string& e) { return IsEventStart(e); };
  c.StepDone = [this](const std::string& e) { ReportStep(e); };

  // Those of `common`, looked up when called.
  c.GotoSubRoom = [&g](const std::string& z, const ZoneOpenArgs& a) { g.common.GotoSubRoom(z, a); };
  c.CloseSubRoom = [&g](bool keep) { g.common.CloseSubRoom(keep); };
  c.GetObjectName = [](const std::string& o) { return Common::GetObjectName(o); };
  c.DialogWindowShow = [&g](const std::string& d, const Json& p, bool from_cursor) {
    g.common.DialogWindowShow(d, p, from_cursor);
  };

  c.CheckZz = [this](const std::string& r, const std::string& z) { CheckZz(r, z); };
  c.IsAllEventsDoneZz = [this](const std::string& r, const std::string& z) { return IsAllEventsDoneZz(r, z); };

  c.WaitAndRun = [this](const Action& a, double s) { WaitAndRun(a, s); };
  c.GetPositionObject = [this](const std::string& o) { return GetPositionObject(o); };
  c.CopyArray = [](const Json& t) { return CopyArray(t); };
  c.ShowHideMmg = [this](const std::string& o, const std::array<double, 4>& s, const std::array<double, 4>& e,
                         std::function<void()> done,
                         const std::optional<MmgShadow>& shadow) { ShowHideMmg(o, s, e, std::move(done), shadow); };
  c.BinSearch = [](const Json& l, const Json& v, int n) { return BinSearch(l, v, n); };
  c.DelayFunc = [this](double d, std::function<void()> done, const std::string& parent, const std::string& name) {
    DelayFunc(d, std::move(done), parent, name);
  };
  c.CubicInterpolation = [this](const std::string& o, double t, double step, const std::array<Point, 4>& p,
                                std::function<void()> done) { CubicInterpolation(o, t, step, p, std::move(done)); };
  c.ObjDelete = [this](const std::string& o, double f, std::function<void()> done) {
    ObjDelete(o, f, std::move(done));
  };
  c.ObjFade = [this](const std::string& o, double f, int k, std::function<void()> done) {
    ObjFade(o, f, k, std::move(done));
  };
  c.FindIndex = [](const Json& l, const Json& e, bool rev) { return FindIndex(l, e, rev); };

  auto sfx = [&g](const char* path) {
    return [&g, path] {
      if (g.cmn.PlayAudio)
        g.cmn.PlayAudio("sfx", path, 0, 0, std::nullopt);
      else
        g.engine.audio.Play(engine::Channel::Effects, path);
    };
  };
  c.GetObjectSfx = sfx("audio/aud_get_inv_sfx");
  c.GetObjectInvSfx = sfx("audio/aud_inv_take_object");
  c.GetInvObjectSfx = sfx("audio/aud_take_inventory");
  c.UseItem = [](const std::vector<std::function<bool()>>& drops) {
    for (const auto& d : drops)
      if (d && d()) return true;
    return false;
  };
  c.GetNoteScaleList = [this] { return &note_; };
  c.GetZZScaleList = [this] { return &zz_note_; };
  c.SecretroomInit = [this] { SecretroomInit(); };

  c.AnimPlay = [this](const std::string& o, std::function<void()> done, const std::string& sound) {
    AnimPlay(o, std::move(done), sound);
  };
  c.FreeHo = [this](bool on) { free_ho_ = on; };
  c.LogEvents_IsAllProgressDone = [this] { return LogEvents_IsAllProgressDone(); };
}

void CommonImpl::CheckEnergyBalance() {
  if (!balance_type || *balance_type != 0) return;
  auto& log = engine().log;
  const Json rec = BalanceRecord();
  if (const Json* type = state::Find(rec, "type")) {
    balance_type = state::Int(*type, "value", 1);
    log.Write("Отработал все четко");
    return;
  }
  const double cap = state::Num(rec, "barCapacity", -1);
  for (int c : {1, 300, 600}) {
    if (cap == c) {
      balance_type = 3;
      log.Write("Отработал через костыль с barCapacity = " + std::to_string(c));
      return;
    }
  }
  balance_type = 1;
  log.Write("Отработал по умолчанию = 1");
}

// ---- profile hooks ----

void CommonImpl::ProfileInit() {
  Json& g = game.kelm_global();
  g["collect"] = Json::object();
  g["screensavers"] = Json::object();
  AchievementsInit();
  SecretroomInit();
}

void CommonImpl::ProgressReset(const std::string& type) {
  Json* c = state::TrackCommon(game.kelm_global(), type);
  if (!c) return;
  (*c)["chapter"] = game.chapters.FirstOf(type);
}

void CommonImpl::AchievementsInit(bool level_start) {
  achievement_names = AchievementNames();
  if (!level_start) game.achievements_waiting.clear();
  game.kelm_global()["achievements"] = FreshAchievementsRecord();
  auto& e = engine();
  // At a level start the timer parent of the last level is about to be made anew, and the poll with it.
  if (level_start || !e.scene.Exists(AchievementRules::kPollTimer))
    e.timers.Create(AchievementRules::kPollTimer, engine::Scene::kLevelInternal);
  // Names granted before the switch go on to the notice of this level.
  if (level_start && !game.achievements_waiting.empty() && achievements) achievements->CheckAnimAchiev();
}

void CommonImpl::SecretroomInit() {
  if (!secret) secret = std::make_shared<SecretRules>(game, *this);
  secret->SecretroomInit();
}

// ---- the room hook ----

void CommonImpl::GotoRoom(const std::string& room, int fade, bool no_record) {
  (void)fade;
  (void)no_record;
  DeleteHintFx();
  DeployInvHideIfShown();
  const Json& g = game.kelm_global();
  const std::string type = state::Text(g, "currentprogress");
  const std::string prefix = Common::GetObjectPrefix(room);
  const bool menu_room =
      std::any_of(std::begin(kNoMapRooms), std::end(kNoMapRooms), [&](const char* r) { return room == r; });
  if (!room.empty() && !menu_room && room.find("_scr") == std::string::npos && prefix != "ho" && prefix != "mg" &&
      type != "exp" && type != "rpl") {
    // The chapter map records the visit and draws it; without the map the visit list is kept all the same.
    if (game.int_.VisitMapRoom)
      game.int_.VisitMapRoom(room);
    else
      MapVisit(room);
  }
  engine().bridge().ReportLocation(room.empty() ? std::string("rm_menu") : room);
  game.kelm_global()["last_energy_event"] = room.empty() ? "menu" : "main_screen";
}

// ---- zone completion ----

bool CommonImpl::IsAllEventsDoneZz(const std::string& room, const std::string& zone) {
  auto* m = engine().modules.Get<RoomModule>(room);
  if (!m) return false;
  auto it = m->room_events.find(zone);
  if (it == m->room_events.end()) return false;
  const Json* track = state::Track(game.kelm_global(), game.prg.current);
  for (const std::string& ev : it->second) {
    const Json* entry = track ? state::Find(*track, ev) : nullptr;
    if (entry && entry->is_object() && state::Num(*entry, "done") == 0) return false;
  }
  return true;
}

void CommonImpl::CheckZz(const std::string& room, const std::string& zone) {
  if (!IsAllEventsDoneZz(room, zone)) return;
  ZoneTable* table = game.subroom.Zone(zone);
  if (!table || !table->Undeleteble)
    engine().scene.Delete("gzz_" + Common::GetObjectName(room) + "_" + Common::GetObjectName(zone));
  if (!LevelLoading()) game.cmn.CloseSubRoom(false);
}

// ---- frame animations and analytics stopwatches ----

std::string CommonImpl::SoundFolder() {
  Json& g = game.kelm_global();
  const std::string type = state::Text(g, "currentprogress");
  if (type == "rpl") {
    // The replayed scene's chapter, whatever the replay track's own chapter is.
    const Json level = engine().modules.CallNamed(kReplayLevel);
    const std::string digit = level.is_string() ? level.get<std::string>() : std::string();
    if (digit.empty()) return {};
    return std::string("level") + (digit == "4" ? "ext" : digit);
  }
  const Json* c = state::TrackCommon(g, type);
  return c ? state::Text(*c, "chapter") : std::string();
}

void CommonImpl::AnimPlay(const std::string& object, std::function<void()> on_end, const std::string& sound) {
  auto& e = engine();
  const bool cheat_line = !sound.empty() && e.settings.cheat;
  // Callers lock input around the animation: the end must come in every case.
  auto end = [&e, cheat_line, on_end = std::move(on_end)] {
    if (cheat_line) e.modules.CallNamed(kCheaterSfxText, {Json(""), Json(false)});
    if (on_end) on_end();
  };
  engine::Object* o = e.scene.Find(object);
  if (!o) {
    end();
    return;
  }
  if (o->alpha == 0) o->alpha = 1;
  e.anim.PlayFrames(object, {}, {}, std::move(end));
  if (sound.empty()) return;
  std::string path = sound;
  if (sound.find('/') == std::string::npos) {
    const std::string folder = SoundFolder();
    if (folder.empty()) {
      e.log.Write(kNoLevelLine);
      return;
    }
    path = "audio/" + folder + "/sfx/" + sound;
  }
  if (game.cmn.PlayAudio)
    game.cmn.PlayAudio("sfx", path, 0, 0, std::nullopt);
  else
    e.audio.Play(engine::Channel::Effects, path);
  if (e.settings.cheat) e.modules.CallNamed(kCheaterSfxText, {Json(sound), Json(e.audio.Exists(path))});
}

void CommonImpl::DTDLogEvents_Start_timer(const std::string& kind, const std::string& name) {
  (void)kind;  // a paused stopwatch is not resumed whatever the kind: it starts again
  auto& e = engine();
  const std::string timer = kStopwatchPrefix + name;
  if (e.scene.Exists(timer)) e.scene.Delete(timer);
  e.timers.Create(timer, engine::Scene::kLevel, kStopwatchTime);
  e.scene.Bind(timer, engine::Trigger::End, engine::Handler([&e, timer](const engine::PointerEvent&) {
                 e.scene.Delete(timer);
                 return Json();
               }));
  e.timers.Play(timer);
  // What the gate has charged so far: the win report sends what was spent since this start.
  e.scene.At(timer).user = Json{{"charged", Charged()}};
}

void CommonImpl::LogEvents_Enter_subgame(const std::string& kind, const std::string& name) {
  DTDLogEvents_Start_timer(kind, name);
}

void CommonImpl::EnterSubgameRoom(const std::string& room) {
  const std::string prefix = Common::GetObjectPrefix(room);
  if (prefix != "ho" && prefix != "mg") return;
  auto& e = engine();
  Json& g = game.kelm_global();
  state::Obj(g, "ho_and_mg")["previous"] = room;
  // The start is reported once per stopwatch: entering again while it runs only starts it again.
  if (!e.scene.Exists(kStopwatchPrefix + room))
    e.bridge().NamedEvent("startProgressionEvent", Json{{"eventName", room}, {"source", room}});
  LogEvents_Enter_subgame(prefix, room);
  // What the win's report counts as earned starts from here.
  const double energy = e.bridge().Energy().value_or(0);
  g["energy_count"] = energy;
  const bool coins = game.rules.balance_type == 3;
  g["energy_count_start"] = coins ? e.bridge().Coins().value_or(0) : energy;
}

double CommonImpl::LogEvents_Exit_subgame(const std::string& kind, const std::string& name) {
  if (name.empty()) return 0;
  auto& e = engine();
  const std::string timer = kStopwatchPrefix + name;
  engine::Object* o = e.scene.Find(timer);
  if (!o) return kStopwatchTime;
  // A paused stopwatch keeps the time it showed when it was paused.
  const double left = e.timers.Playing(timer) ? e.timers.TimeLeft(timer) : state::Num(o->user, "left");
  const double spent = std::max(0.0, kStopwatchTime - left);
  if (kind == "mg") {
    if (!o->user.is_object()) o->user = Json::object();
    o->user["left"] = left;
    e.timers.Stop(timer);
  } else {
    e.scene.Delete(timer);
  }
  return spent;
}

double CommonImpl::Charged() { return game.port_common.ChargedTotal(); }

double CommonImpl::SpentSince(const std::string& stopwatch) {
  const engine::Object* o = engine().scene.Find(kStopwatchPrefix + stopwatch);
  if (!o || !o->user.is_object()) return 0;
  return std::max(0.0, Charged() - o->user.value("charged", 0.0));
}

bool CommonImpl::LogEvents_IsAllProgressDone() {
  auto& e = engine();
  e.log.Write("public.LogEvents_IsAllProgressDone()");
  Json& g = game.kelm_global();
  bool all = true;
  for (const char* type : {"std", "ext"}) {
    const Json* c = state::TrackCommon(g, type);
    all = all && c && state::Flag(*c, "gamewin");
  }
  if (all) {
    e.log.Write("std and ext gamewin==true");
    int done = 0;
    const Json* a = state::Find(g, "achievements");
    for (const std::string& name : achievement_names) {
      const Json* rec = a ? state::Find(*a, name) : nullptr;
      if (rec && state::Num(*rec, "done") == 1) ++done;
    }
    all = done == static_cast<int>(achievement_names.size());
    e.log.Write(all ? std::string("all achivements is done") : std::to_string(done) + " achivements is done");
  } else {
    e.log.Write("std and ext gamewin==FALSE");
  }
  if (!all) {
    e.log.Write("ALL FALSE");
    return false;
  }
  // A milestone, not a count: the achievements room asks again at every description it opens, and a second
  // report would count one player's finished game twice. The mark is saved with the profile.
  if (!state::Flag(g, "end_content_reported")) {
    e.bridge().Analytics(kEndContent);
    g["end_content_reported"] = true;
  }
  e.log.Write("IsAllProgressDone - true");
  return true;
}

}  // namespace curio::game
