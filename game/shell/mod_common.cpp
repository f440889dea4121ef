#include "game/shell/mod_common.hpp"

#include <fmt/printf.h>

#include <algorithm>
#include <cmath>
#include <string_view>
#include <vector>

#include "engine/engine.hpp"
#include "engine/text_hash.hpp"
#include "game/shell/common_menu.hpp"
#include "game/shell/cursors.hpp"
#include "game/shell/messages.hpp"
#include "game/shell/mod_room.hpp"
#include "game/shell/saved_check.hpp"
#include "game/shell/saved_state.hpp"

namespace curio::game {

namespace {
constexpr const char* kMenuLevel = "menu";
constexpr const char* kCmnTimers = "cmn_timers";
constexpr const char* kBannerFormat = "Project < %s > version: %s ( %s).";
constexpr const char* kFatalNoSave = "FATAL ERROR! Save doesn't exist!";
constexpr const char* kSaveHeldBack = "Autosave is off: the current profile did not load and its file is kept.";
constexpr const char* kReplayRoom = "rm_replayroom";
constexpr const char* kMenuRoom = "rm_menu";
constexpr const char* kIntroRoom = "rm_intro";
constexpr const char* kFpsTimer = "tmr_common_fps";
constexpr const char* kStampFormat = "%Y-%m-%d %H:%M:%S";
constexpr int kTableDepthLimit = 32;
constexpr const char* kDialogCommonText = "txt_dialog_common";
constexpr const char* kSecretClockPause = "int_timer_scr.PauseTimer";
constexpr const char* kSecretBannerHide = "int_morph_scr.Hide";
constexpr const char* kPassingSecretWin = "common_impl.PassingSecretWin";
// About a hundred years of play.
constexpr double kMaxSecretTime = 3.2e9;
constexpr const char* kBotPath = "assets/shared/cheater/mod_botcontroller";

GameModule* LoadAndInit(engine::Engine& e, const char* path) {
  if (!e.modules.Registered(path)) return nullptr;
  auto* m = dynamic_cast<GameModule*>(e.modules.Load(path));
  if (m) m->Init();
  return m;
}
}  // namespace

std::string LevelModulePath(const std::string& level) { return InventoryModulePath(level, level); }

std::string InventoryModulePath(const std::string& level, const std::string& inventory) {
  return fmt::sprintf("assets/levels/%s/mod_%s", level, inventory);
}

std::string ModulePath(const std::string& level, const std::string& module) {
  return fmt::sprintf("assets/levels/%s/%s/mod_%s", level, module, Common::GetObjectName(module));
}

StartResult StartShell(Game& game, std::optional<std::string> point, std::optional<std::string> param) {
  engine::Engine& e = game.engine;
  engine::Engine::Dispatch guard(e);
  // Without its texts and scenes the game runs on with nothing on screen: the answer says why. A level switch's
  // start runs on the data the first start looked at. Data short of a part the start does not need (a test's
  // string table beside levels made in code) still starts.
  const std::string data_problem = e.StartingLevel() ? std::string() : e.assets().Unusable();
  StartResult result;
  // A profile folder the game cannot keep its saves in (held by another program or engine, or out of reach) is
  // refused before anything is started on it: every save would fail while the player plays on.
  if (const std::string folder = e.StartingLevel() ? std::string() : e.profiles.ClaimFolder();
      data_problem.empty() && !folder.empty()) {
    result.problem = "the profile folder cannot be used: " + folder;
    e.log.Error(result.problem);
    return result;
  }
  game.state_at_start = game.kelm_global();
  auto* common = dynamic_cast<Common*>(e.modules.Load(path::kCommon));
  if (!common) {
    result.problem = "the game shell is not registered";
    return result;
  }
  const std::string level = LevelModulePath(point.value_or(kMenuLevel));
  e.SetLevelLoading(true);
  common->Start(std::move(point), std::move(param));
  e.SetLevelLoading(false);
  // A start has built its room when the room module has one on screen or on its way, or when it hands on to
  // another level at once. What stood in the way is in the log already (a room refused, a level not found).
  const Room* room = e.modules.Get<Room>(Room::kName);
  const bool built = e.SwitchPending() || (room && (room->Switching() || !room->GetCurrent().empty()));
  if (!data_problem.empty())
    result.problem = "the game's data cannot be used: " + data_problem;
  else if (!e.modules.Registered(level) && !e.SwitchPending())
    result.problem = "the level module " + level + " was not found";
  else if (!built)
    result.problem = "the start entered no room (see the log)";
  if (!built && !data_problem.empty()) e.log.Error(result.problem);
  result.ok = result.problem.empty();
  return result;
}

void PlaySfxTrack(Game& game, const std::string& path, int loop, double fade) {
  game.engine.audio.Play(engine::Channel::Effects, path, loop > 0, fade);
}

Common::Common(Game& game) : GameModule(game, kName) {
  // Written when the shell module loads, before its start and before any profile load.
  Json& g = game.kelm_global();
  if (!g.is_object()) g = Json::object();
  g["gamemode"] = 1;
}

// ---- start ----

void Common::Start(std::optional<std::string> point, std::optional<std::string> param) {
  if (!point && !param && !game.first_start_done) {
    SubscribeEvents(game);
    game.first_start_done = true;
  }
  InitShell();
  const std::string level = point.value_or(kMenuLevel);
  auto& e = engine();
  // The level's Start may read texts (the menu reads "window_title_qz"): the tables answer from the first start.
  // Each start takes up a table edited since, or one that could not be read before; an unchanged one is not parsed
  // again.
  e.strings.Refresh({path::kStrings, path::kStringsQz});
  const std::string level_path = LevelModulePath(level);
  auto* level_module = dynamic_cast<LevelModule*>(e.modules.Load(level_path));
  if (level_module) {
    level_module->Start(param);
  } else {
    e.log.Write("Level module not found: " + level_path);
  }
  game.port.Init();
}

void Common::InitShell() {
  auto& e = engine();
  game.ResetHubs();
  PublishHub();
  game.cmn.progress_types = {"std", "ext", "scr", "rpl", "exp"};
  game.cmn.gamemode_types = {"casual", "advanced", "hardcore", "custom"};

  LoadAndInit(e, path::kRoom);
  LoadAndInit(e, path::kSubroom);
  // The interface places its first widgets (the input blocker, the date-time card) by the port table's notch
  // test, so the table is built before it at every start; the rules module's load then finds it built.
  game.BuildPortTable();
  LoadAndInit(e, path::kInterface);
  LoadAndInit(e, path::kCommonImpl);
  InitSubscribers();
  if (e.modules.Registered(path::kInputCode)) e.modules.Load(path::kInputCode);

  engine::Object& timers = e.scene.Create(kCmnTimers, engine::Scene::kLevelInternal);
  timers.input = false;
  game.InitDialogs();

  if (e.settings.cheat && e.settings.editor)
    state.log_switches = std::array<bool, 5>{};
  else
    state.log_switches.reset();
  state.is_enabled_show_window = true;
  game.cmn.StampedLogTrace = [this](const engine::Args& values) { StampedLogTrace(values); };
  e.bridge().PortRequest("init");
}

void Common::PublishHub() {
  CommonHub& h = game.common;
  h.LevelLoad = [this](const std::string& level, const std::string& type, const std::string& start,
                       const std::optional<std::string>& cheat,
                       const std::vector<std::string>& menu) { LevelLoad(level, type, start, cheat, menu); };
  h.GotoStartRoom = [this](const std::string& r) { GotoStartRoom(r); };
  h.MenuLoad = [this](const std::optional<std::string>& p, const std::vector<std::string>& r) { MenuLoad(p, r); };
  h.ProjectSet = [this] { ProjectSet(); };

  h.GotoRoom = [this](const std::string& r, int fade, bool no_record) { GotoRoom(r, fade, no_record); };
  h.GetCurrentRoom = [this] { return state.current_room; };
  h.GetPrevRoom = [this] { return state.prev_room; };
  h.IsInSubRoom = [this] { return !game.cmn.current_zz.empty(); };
  h.GetCurrentSubRoom = [this] { return game.cmn.current_zz; };
  h.GetPrevSubRoom = [] { return std::string(); };

  h.AddSubscribersToQueue = [this](const std::string& ev) { AddSubscribersToQueue(ev); };
  h.CallRoomEventHandlers = [this](const std::string& place) { CallRoomEventHandlers(place); };

  h.ProfileInit = [this] { ProfileInit(); };
  h.ProfileSet = [this](const std::string& n, bool no_check) { ProfileSet(n, no_check); };
  h.ProfileCheck = [this] { ProfileCheck(); };
  h.ProfileNameTrim = [](const std::string& n) { return ProfileNameTrim(n); };
  h.ProgressReset = [this](const std::string& t, const Json& kept) { ProgressReset(t, kept); };
  h.WinSecretRoom = [this] { WinSecretRoom(); };
  h.ProfileAdd = [this](const std::string& typed) { return ProfileAdd(typed); };
  h.SaveProfiles = [this] { return SaveProfiles(); };
  h.LeaveGameSave = [this] { LeaveGameSave(); };

  h.SoundDeviceCheck = [this] { SoundDeviceCheck(); };
  h.IsSoundDeviceChecked = [this] { return state.is_sounddevicechecked; };
  h.SetWindowFlag = [this](bool on) { state.is_enabled_show_window = on; };
  h.GetWindowFlag = [this] { return state.is_enabled_show_window; };
  h.PerformanceCheck = [this] { PerformanceCheck(); };

  h.UpdateGameMode = [this](int m) { UpdateGameMode(m); };
  h.GetGameMode = [this] { return GetGameMode(); };
  h.SaveInterfaceTimers = [this] { SaveInterfaceTimers(); };
  h.CursorLoad = [this](const std::string& c, const std::string& p, int id) { CursorLoad(c, p, id); };
  h.SetCheaterKeyF = [this](int k, const std::string& l, const std::string& b, const std::string& s) {
    SetCheaterKeyF(k, l, b, s);
  };
  h.GetCheaterLevelNumByLevelName = [this](const std::string& l) { return GetCheaterLevelNumByLevelName(l); };
  h.CheaterReset = [this] { CheaterReset(); };
  h.AnimForCur = [this](const std::vector<ParallaxRow>& rows, double x, double y) { return AnimForCur(rows, x, y); };

  h.GetObjectName = [](const std::string& o) { return GetObjectName(o); };
  h.GetObjectPrefix = [](const std::string& o) { return GetObjectPrefix(o); };
  h.ConditionChoose = [](const Json& c, const Json& a, const Json& b) { return ConditionChoose(c, a, b); };
  h.GetObjParamsForSet = [this](const std::string& o) { return GetObjParamsForSet(o); };
  h.SilentLogTrace = [this](int level, const std::string& text) { SilentLogTrace(level, text); };
  h.TableToString = [](const Json& t, int depth, const std::string& le, const std::string& ind) {
    return TableToString(t, depth, le, ind);
  };

  h.DialogWindowShow = [this](const std::string& d, const Json& p, bool from_cursor) {
    DialogWindowShow(d, p, from_cursor);
  };
  h.DialogWindowHide = [this](const std::string& d) { DialogWindowHide(d); };
  PublishMenuCommands(game);
}

void Common::ProjectSet() {
  auto& e = engine();
  state.project_name = e.strings.Get("window_title_qz");
  state.project_version = e.settings.project_version;
  if (!state.is_fromgame) {
    const std::string stars(92, '*');
    e.log.Write(stars);
    e.log.Write(fmt::sprintf(kBannerFormat, *state.project_name, *state.project_version,
                             e.settings.cheat ? "CHEATER " : "NONE "));
    e.log.Write(stars);
  }
  CheaterReset();
}

// ---- levels ----

bool Common::LoadProfileAtStart() {
  // The keys this start's modules wrote do not outlive the profile load (the player's game mode among them).
  if (game.state_at_start) {
    engine().discard.Put(std::move(game.kelm_global()));
    game.kelm_global() = std::move(*game.state_at_start);
    game.state_at_start.reset();
  }
  if (!engine().profiles.LoadCurrent(true)) return false;
  if (!CheckLoadedState()) {
    // Its file is kept aside: the player is told at the next profile check, and the start goes on afresh.
    engine().profiles.KeepNotice(engine().profiles.Current(), "corrupt");
    ProfileInit();
    return false;
  }
  CheckSavedChapters();
  return true;
}

void Common::InitModule(const std::string& level, const std::string& module) {
  auto& e = engine();
  auto* m = dynamic_cast<GameModule*>(e.modules.Load(ModulePath(level, module)));
  if (e.scene.Exists(module)) e.scene.Attach(module, engine::Scene::kRoomHub);
  if (game.game.relations.is_object()) game.game.relations[module] = Json::object();
  if (m) m->Init();
}

namespace {
// A progress track's entries by name, filed in one pass: a chapter start looks up every one of its hundreds of
// steps, and a walk down the track's ordered map compares each step's long name a dozen times.
class TrackIndex {
 public:
  explicit TrackIndex(Json& track) {
    size_t n = 16;
    while (n < 2 * (track.size() + 8)) n *= 2;
    slots_.resize(n);
    for (auto it = track.begin(); it != track.end(); ++it) Add(it.key(), *it);
  }
  Json* Find(std::string_view key) const {
    for (size_t i = engine::TextHash{}(key) & (slots_.size() - 1);; i = (i + 1) & (slots_.size() - 1)) {
      const Slot& s = slots_[i];
      if (!s.value) return nullptr;
      if (s.key == key) return s.value;
    }
  }
  // `key` must outlive the index (a key of the track itself).
  void Add(std::string_view key, Json& value) {
    if (2 * (++used_) > slots_.size()) Grow();
    Place(key, value);
  }

 private:
  struct Slot {
    std::string_view key;
    Json* value = nullptr;
  };
  void Place(std::string_view key, Json& value) {
    size_t i = engine::TextHash{}(key) & (slots_.size() - 1);
    while (slots_[i].value && slots_[i].key != key) i = (i + 1) & (slots_.size() - 1);
    slots_[i] = {key, &value};
  }
  void Grow() {
    std::vector<Slot> old(slots_.size() * 2);
    old.swap(slots_);
    for (const Slot& s : old)
      if (s.value) Place(s.key, *s.value);
  }
  std::vector<Slot> slots_;
  size_t used_ = 0;
};
}  // namespace

void Common::LevelLoad(const std::string& level, const std::string& type, const std::string& start_room,
                       const std::optional<std::string>& cheat_index, const std::vector<std::string>& menu_modules) {
  auto& e = engine();
  // Copy: an Init may not change the list under the loop, but a chapter could rebuild `game`.
  const std::vector<std::string> rooms = game.game.room_names;
  for (const std::string& m : rooms) InitModule(level, m);
  for (const std::string& m : menu_modules) InitModule(kMenuLevel, m);

  state.save_blocked = false;
  if (!LoadProfileAtStart()) {
    e.log.Write(kFatalNoSave);
    const std::string current = e.profiles.Current();
    if (e.profiles.IsDamaged(current) || e.profiles.Unreadable(current)) {
      state.save_blocked = true;
      e.log.Write(kSaveHeldBack);
    }
    // What is in memory may be another player's game: this profile starts from its own fresh state, so no
    // save can ever write someone else's progress under its name.
    ProfileInit();
  }
  {
    Json& g = game.kelm_global();
    UpdateGameMode(state::Int(g, "gamemode", 0));
    g["currentprogress"] = type;
    Json& track = state::Obj(state::Obj(g, "progress"), type);
    state::Obj(track, "common")["chapter"] = level;
    game.interface.InventoryAutoHideLoad();
    game.interface.ButtonHintReload(0);
    if (cheat_index) {
      try {
        CheatJump(type, std::stoi(*cheat_index));
      } catch (const std::exception&) {
        e.log.Write("Cheat jump: bad key index " + *cheat_index);
      }
    }
    GiveHandOuts(level, track);
    TrackIndex entries(track);
    for (const ProgressRow& row : game.game.progress_names) {
      Json* entry = entries.Find(row.event);
      if (!entry || !entry->is_object()) {
        Json& fresh = track[row.event];
        fresh = Json{{"done", 0}, {"start", 0}};
        if (!entry) entries.Add(track.find(row.event).key(), fresh);
      } else if (state::Num(*entry, "done") == 1 || state::Num(*entry, "start") > 0) {
        AddSubscribersToQueue(row.event);
      }
    }
  }
  game.prg.current = type;
  for (const std::string& m : rooms) {
    if (auto* rm = e.modules.Get<RoomModule>(m)) rm->Load();
  }
  CheaterReset();
  e.cursor.Set(CURSOR_DEFAULT);
  game.room.SetAutosave(!state.save_blocked);
  GotoStartRoom(start_room);
}

// A pickup the game hands out by itself at the end of other steps is done once they are: a game closed between
// them, or a row of it mended, would otherwise leave the item nowhere to be found. It is marked here, before the
// replay, so that the replay gives it with the rest in the story's order.
void Common::GiveHandOuts(const std::string& level, Json& track) {
  auto& e = engine();
  std::vector<const HandOut*> all;
  auto gather = [&](const std::string& module) {
    if (const auto* m = e.modules.Get<RoomModule>(module))
      for (const HandOut& h : m->hand_outs) all.push_back(&h);
  };
  if (const Chapter* chapter = game.chapters.Find(level); chapter && !chapter->inventory.empty())
    gather(chapter->inventory);
  for (const std::string& m : game.game.room_names) gather(m);
  if (all.empty()) return;
  auto done = [&track](const std::string& event) { return state::RowDone(track, event); };
  auto row = [this](const std::string& event) {
    for (const ProgressRow& r : game.game.progress_names)
      if (r.event == event) return true;
    return false;
  };
  // A hand-out may itself hand out another (a pickup that takes its companion).
  for (bool more = true; more;) {
    more = false;
    for (const HandOut* h : all) {
      if (done(h->pickup)) continue;
      bool ready = !h->by.empty();
      for (const std::string& b : h->by) ready = ready && done(b);
      // The walk over the level's rows last: most loads find no hand-out ready.
      if (!ready || !row(h->pickup)) continue;
      Json& entry = track[h->pickup];
      if (!entry.is_object()) entry = Json::object();
      entry["done"] = 1;
      entry["start"] = 1;
      e.log.Write("Saved progress: " + h->pickup + " comes with " + h->by.back() + ", which is done; it is given");
      more = true;
    }
  }
}

void Common::CheatJump(const std::string& type, int index) {
  auto it = state.keys.find("F" + std::to_string(index));
  if (it == state.keys.end()) return;
  const KeyBinding& b = it->second;
  Json& track = state::Obj(state::Obj(game.kelm_global(), "progress"), type);
  Json& common = state::Obj(track, "common");
  if (b.startroom.empty())
    common.erase("currentroom");
  else
    common["currentroom"] = b.startroom;
  int flag = b.prg_elem.empty() ? 0 : 1;
  for (const ProgressRow& row : game.game.progress_names) {
    if (row.event == b.prg_elem) flag = 0;
    track[row.event] = Json{{"done", flag}, {"start", flag}};
  }
}

bool Common::KnownRoom(const std::string& room) {
  // A saved name is outside data: only a room, scene or mini-game the level loaded, with its objects, may be
  // entered (the level loads exactly the chapter's modules).
  return engine().modules.Find(room) != nullptr && engine().scene.Exists(room);
}

void Common::CheckSavedChapters() {
  Json* progress = state::Find(game.kelm_global(), "progress");
  if (!progress || !progress->is_object()) return;
  for (auto it = progress->begin(); it != progress->end(); ++it) {
    const std::string type = it.key();
    Json* common = state::TrackCommon(game.kelm_global(), type);
    if (!common || !common->is_object()) continue;
    const std::string first = game.chapters.FirstOf(type);
    const std::string saved = state::Text(*common, "chapter");
    if (!game.chapters.Find(first)) {
      // A post-game mode plays its own level, whatever its track says: a chapter named there would load a story
      // chapter in that chapter's own track and move the story.
      if (saved == first || !common->contains("chapter")) continue;
      engine().log.Write("Saved chapter \"" + saved + "\" is not the level of the mode \"" + type +
                         "\"; the mode plays \"" + first + "\"");
      (*common)["chapter"] = first;
      continue;
    }
    const Chapter* c = game.chapters.Find(saved);
    if (c && c->track == type) continue;
    engine().log.Write("Saved chapter \"" + saved + "\" is not a chapter of the track \"" + type +
                       "\"; the track goes on at \"" + first + "\"");
    (*common)["chapter"] = first;
  }
}

void Common::GotoStartRoom(const std::string& start_room) {
  Json& g = game.kelm_global();
  std::string room = start_room;
  if (Json* c = state::TrackCommon(g, state::Text(g, "currentprogress", "std"))) {
    const std::string saved = state::Text(*c, "currentroom");
    if (!saved.empty() && KnownRoom(saved)) {
      room = saved;
    } else if (!saved.empty()) {
      engine().log.Write("Saved room \"" + saved + "\" is not a room of this chapter; the chapter starts at \"" +
                         start_room + "\"");
    }
  }
  if (start_room.find(kReplayRoom) != std::string::npos) room = start_room;
  GotoRoom(room, 0, false);
}

void Common::MenuLoad(const std::optional<std::string>& param, const std::vector<std::string>& rooms) {
  auto& e = engine();
  auto repair = [&](const char* line) {
    // Before the first profile there is nothing to be damaged: a fresh start is no failed load.
    const std::string current = e.profiles.Current();
    if (current == engine::Profiles::kNoProfiles) return;
    e.log.Write(line);
    // A file that cannot be read now is no damage: it stays as it is, the fresh state is not saved over it, and
    // the player is told at the next check.
    if (e.profiles.Unreadable(current)) {
      ProfileSet(current, true);
      return;
    }
    // The damaged file goes aside before the fresh state is written, and the player is told at the next check.
    // The notice is in the list first, so that a program cut off before the file is kept tells it next time.
    const bool due = e.profiles.Notice(current) == "corrupt";
    e.profiles.KeepNotice(current, "corrupt");
    const bool kept = e.profiles.KeepDamaged(current);
    const bool unkept = !kept && e.profiles.IsDamaged(current);
    ProfileSet(current, true);
    // The save keeps a damaged file it writes over (a second name, or a move that goes through this time): that is
    // told as a copy kept now is. Only where no copy is made is the notice dropped; the file is then still in its
    // place, and the next check tells that instead.
    const bool kept_by_save = unkept && !e.profiles.IsDamaged(current);
    if (!kept && !kept_by_save && !due) e.profiles.NoticeShown(current);
  };
  if (!LoadProfileAtStart())
    repair("public.Start Проверка профилей: текущий поврежден.");
  else if (game.kelm_global().is_null())
    repair("public.Start Проверка профилей: game_data null");
  e.profiles.LoadCurrent(true);

  state.is_fromgame = param;
  for (const std::string& r : rooms) InitModule(kMenuLevel, r);
  e.cursor.Set(CURSOR_DEFAULT);
  game.cmn.is_inmenunow = true;
  state.is_enabled_show_window = false;

  std::string start = kMenuRoom;
  if (!param) {
    start = kIntroRoom;
    if (auto* menu = e.modules.Get<RoomModule>(kMenuRoom)) {
      Game& g = game;
      menu->open_once = [&g] {
        if (auto* c = g.engine.modules.Get<Common>(kName)) c->RunStartupChecks();
        if (auto* m = g.engine.modules.Get<RoomModule>(kMenuRoom)) m->Open();
      };
    }
  } else {
    ShowProfileNotice();
  }
  GotoRoom(start, 0, false);
}

// ---- rooms ----

void Common::GotoRoom(const std::string& room, int fade, bool no_record) {
  auto& e = engine();
  if (game.save_failed_due) OnSaveFailed();
  // A room that cannot be entered is refused before any of the change happens: nothing is recorded as the room
  // to come back to, charged at the gate or reported.
  if (!RoomCanOpen(game, room)) return;
  e.bridge().ReportLocation(room.empty() ? std::string(kMenuRoom) : room);

  // The change is announced: a refused one (the economy's gate) changes nothing, and what the layers above do of
  // an accepted one runs once the room is recorded, before the rooms swap.
  RoomChangeHooks& hooks = game.common.room_change;
  const RoomChange change{room, fade, no_record, game.room.GetCurrent()};
  if (!hooks.Gate(change)) return;
  // The room the pointer rested on goes: what it hovered there (a gate just pressed) is left, so the room shows
  // no highlight when it is entered again.
  e.input.EndHover();

  if (!game.cmn.is_inmenunow && !no_record) {
    Json& g = game.kelm_global();
    state.prev_room = change.on_screen;
    state.current_room = room;
    Json& track = state::Obj(state::Obj(g, "progress"), state::Text(g, "currentprogress", "std"));
    state::Obj(track, "common")["currentroom"] = room;
    CallRoomEventHandlers(room);
  }
  game.interface.CheaterUpdateRoom(room);
  hooks.Announce(change);
  game.rules.GotoRoom(room, fade, no_record);
  game.room.Switch(room);
}

// ---- dialogs ----

namespace {
// A window whose frame its controller sized takes the frame's box as its own: what lies inside the window is
// what lies inside the frame drawn round it (a tap on it counts as one on the window).
void FitWindowToFrame(engine::Scene& scene, const std::string& window, const std::string& frame) {
  engine::Object* w = scene.Find(window);
  const engine::Object* f = scene.Find(frame);
  if (!w || !f || f->rect.w <= 0 || f->rect.h <= 0) return;
  // The frame's box in the window's own space, through the holders between them (the port's rescaled wrapper).
  double x0 = f->rect.x, y0 = f->rect.y, x1 = f->rect.x + f->rect.w, y1 = f->rect.y + f->rect.h;
  for (const engine::Object* a = f; a && a != w; a = a->parent) {
    if (!a->parent) return;  // the frame is not the window's
    x0 = a->x + x0 * a->sx;
    x1 = a->x + x1 * a->sx;
    y0 = a->y + y0 * a->sy;
    y1 = a->y + y1 * a->sy;
  }
  w->rect = engine::Rect{std::min(x0, x1), std::min(y0, y1), std::abs(x1 - x0), std::abs(y1 - y0)};
}
}  // namespace

void Common::DialogWindowShow(const std::string& dialog, const Json& param, bool from_cursor) {
  constexpr Point kCentre{512, 384};
  // The controller is told where the pointer was; the window itself always grows from the screen centre.
  const Point start = from_cursor ? engine().cursor.PositionInScene() : kCentre;
  const Json p = param.is_null() ? Json("") : param;
  Game& g = game;
  const std::string name = dialog;
  game.interface.WindowShow(
      path::kCommonImpl, kRulesModule, "wnd_dialog_" + dialog,
      [&g, name, p, start] {
        auto it = g.common.dialog.find(name);
        if (it != g.common.dialog.end()) it->second.Open(p, start);
        FitWindowToFrame(g.engine.scene, "wnd_dialog_" + name, "grd_dialog_" + name);
      },
      kCentre, kCentre);
}

void Common::DialogWindowHide(const std::string& dialog) { game.interface.WindowHide("wnd_dialog_" + dialog); }

// ---- the timed morphing search ----

std::string Common::SecretTimeText(double seconds) {
  // A damaged saved time must not overflow the conversion.
  const double whole = std::isfinite(seconds) ? std::clamp(std::ceil(seconds), 0.0, kMaxSecretTime) : 0.0;
  const auto s = static_cast<long long>(whole);
  return fmt::sprintf("%d:%d:%d", s / 3600, s % 3600 / 60, s % 60);
}

void Common::WinSecretRoom() {
  auto& e = engine();
  Json& secret = state::Obj(game.kelm_global(), "secret");
  Json& achiev = state::Obj(secret, "achiev");
  const Json* temp = state::Find(secret, "achiev_temp");
  // A medal once earned stays earned; the others take what this run kept.
  for (auto it = achiev.begin(); it != achiev.end(); ++it)
    if (!state::Flag(achiev, it.key())) *it = temp && state::Flag(*temp, it.key());
  const double run = state::Num(secret, "curr_time");
  const double best = state::Num(secret, "best_time");
  if (best == 0 || run < best) secret["best_time"] = run;
  if (engine::Object* t = e.scene.Find(kDialogCommonText)) {
    t->more.edit().params[0] = SecretTimeText(run);
    t->more.edit().params[1] = SecretTimeText(state::Num(secret, "best_time"));
  }
  // The search's widgets are optional: a level without them still ends the run.
  e.modules.CallNamed(kSecretClockPause);
  e.modules.CallNamed(kSecretBannerHide);
  e.modules.CallNamed(kPassingSecretWin);
  Json& scr = state::MadeTrackCommon(game.kelm_global(), "scr");
  scr["gamewin"] = true;
  scr["gamestart"] = false;
  DialogWindowShow("common", "finishsecretroom", false);
}

// ---- game mode, cursors, keys ----

void Common::UpdateGameMode(int mode) {
  const Json& g = game.kelm_global();
  const int real = mode;
  if (mode == 3 && state::Int(g, "gamemode") == 3) {
    const Json* custom = state::Find(g, "gamemode_custom");
    if (custom && state::Flag(*custom, "sparkle_area")) mode = 0;
  }
  game.rules.UpdateGameModeRules();
  if (engine().settings.free_to_play) mode = 1;
  engine().bus.Send(msg::Command_UpdateGameMode, Json{{"mode", mode}, {"realmode", real}});
}

int Common::GetGameMode() { return state::Int(game.kelm_global(), "gamemode", 0); }

void Common::SaveInterfaceTimers() {
  auto& e = engine();
  Json& g = game.kelm_global();
  const std::string room = game.room.GetCurrent();
  Json* track_ptr = state::Track(g, state::Text(g, "currentprogress", "std"));
  if (!track_ptr || !track_ptr->is_object()) return;  // no game in this saved state
  Json& track = *track_ptr;
  // The mini-game on screen: a mini-game room, or the puzzle of the open zone (its zone's name after "zz_").
  std::string mini;
  if (GetObjectPrefix(room) == "mg") {
    mini = GetObjectName(room);
  } else if (GetObjectPrefix(game.cmn.current_zz) == "zz") {
    // A zone's puzzle keeps a skip fraction only while its mini-game HUD is up: a plain puzzle has none.
    const std::string zone_game = GetObjectName(game.cmn.current_zz);
    const std::string shown = std::string(kRulesModule) + ".MiniGameShown";
    if (e.modules.Resolves(shown) && e.modules.CallNamed(shown, {Json(zone_game)}) == Json(true)) mini = zone_game;
  }
  if (!mini.empty()) {
    const std::string entry_name = "win_" + mini;
    Json* entry = state::Find(track, entry_name);
    if (entry && entry->is_object() && state::Num(*entry, "start") == 1 && state::Num(*entry, "done") == 0) {
      const double skip = game.interface.ButtonSkipGetTime();
      (*entry)["skiptimer"] = skip;
      e.log.Write("save skip for < " + entry_name + " > =  " + state::NumText(skip));
      // Its stopwatch's time too, or a closed game would take it back to the zone's last close.
      const std::string stop = std::string(kRulesModule) + ".PassingMgStop";
      if (e.modules.Resolves(stop)) e.modules.CallNamed(stop, {Json(mini)});
    }
  }
  // A hidden-object scene on screen keeps its stopwatch's time as its close would, or a quit would lose it.
  if (GetObjectPrefix(room) == "ho" && game.rules.PassingHoStop) game.rules.PassingHoStop();
  const double hint = game.interface.ButtonHintGetTime();
  state::Obj(track, "common")["hinttimer"] = hint;
  e.log.Write("Save HINT = " + state::NumText(hint));
  game.rules.SaveInterfaceTimersHook();
}

void Common::CursorLoad(const std::string& constant, const std::string& picture, int system_id) {
  state.cursors[constant] = state.cursor_counter;
  engine().cursor.Load(state.cursor_counter, picture, system_id);
  ++state.cursor_counter;
}

void Common::SetCheaterKeyF(int key, const std::string& level, const std::string& prg_elem,
                            const std::string& startroom) {
  state.keys["F" + std::to_string(key)] = KeyBinding{level, prg_elem, startroom};
}

std::string Common::GetCheaterLevelNumByLevelName(const std::string& level) const {
  for (const auto& [key, b] : state.keys)
    if (b.level == level) return key.substr(1);
  return {};
}

void Common::CheaterReset() {
  auto& e = engine();
  if (!e.settings.cheat) return;
  if (auto* cheater = e.modules.Get<GameModule>("cheater")) cheater->Destroy();
  LoadAndInit(e, path::kCheater);
  // The panel's Init loads the autoplay bot; a build without the panel loads it here.
  if (!e.modules.Registered(path::kCheater) && LoadAndInit(e, kBotPath)) game.cheats.BotInit();
  // Phones get the on-screen developer panel besides; a level switch drops it with the rest of the level.
  if ((e.settings.platform == "android" || e.settings.platform == "ios") && !e.modules.Exists("cheater_ios"))
    LoadAndInit(e, path::kCheaterIos);
}

Point Common::AnimForCur(const std::vector<ParallaxRow>& rows, double x, double y) {
  auto& e = engine();
  const double width = e.settings.app_width;
  const double dx = (1366 - width) / 342;
  const Point c = e.cursor.PositionInScene();
  const double nx = x + ((c.x - 512) / width - x) / 16;
  const double ny = y + ((c.y - 384) / 768 - y) / 16;
  for (const ParallaxRow& r : rows) {
    engine::Object& o = e.scene.At(r.object);
    o.x = r.start_x + dx * r.f + nx * r.k * 3;
    o.y = r.start_y + ny * r.k * r.f;
  }
  return {nx, ny};
}

// ---- utilities and logs ----

std::string Common::GetObjectName(const std::string& object) {
  auto p = object.find('_');
  return p == std::string::npos ? std::string() : object.substr(p + 1);
}

std::string Common::GetObjectPrefix(const std::string& object) {
  auto p = object.find('_');
  return p == std::string::npos ? std::string() : object.substr(0, p);
}

Json Common::ConditionChoose(const Json& condition, const Json& a, const Json& b) {
  const bool set = !condition.is_null() && !(condition.is_boolean() && !condition.get<bool>());
  return set ? a : b;
}

Json Common::GetObjParamsForSet(const std::string& object) {
  const engine::Object* o = engine().scene.Find(object);
  if (!o) return nullptr;
  Json r = engine::PropertiesToJson(*o);
  r.erase("name");
  return r;
}

void Common::SilentLogTrace(int level, const std::string& text) {
  if (!state.log_switches || level < 1 || level > 5) return;
  if ((*state.log_switches)[level - 1]) engine().log.Write(text);
}

std::string Common::TableToString(const Json& table, int depth, const std::string& line_end,
                                  const std::string& indent) {
  if (!table.is_object() && !table.is_array()) return {};
  std::string prefix;
  for (int i = 0; i < depth; ++i) prefix += indent;
  std::string out = depth == 0 ? line_end : std::string();
  auto one = [&](const std::string& key, const Json& v) {
    const bool nested = v.is_object() || v.is_array();
    std::string text = v.is_string() ? "'" + v.get<std::string>() + "'" : nested ? "table" : state::ValueText(v);
    out += prefix + key + " = " + text + line_end;
    // Saved tables are trees; the limit only keeps a pathological depth from running away.
    if (nested && depth + 1 < kTableDepthLimit) out += TableToString(v, depth + 1, line_end, indent);
  };
  if (table.is_array()) {
    for (size_t i = 0; i < table.size(); ++i) one(std::to_string(i + 1), table[i]);
  } else {
    for (auto it = table.begin(); it != table.end(); ++it) one(it.key(), it.value());
  }
  return out;
}

void Common::StampedLogTrace(const engine::Args& values) {
  auto& e = engine();
  std::string text = " ";
  if (values.size() > 1) {
    for (const Json& v : values) {
      if (v.is_object() || v.is_array())
        text += "\ntable\n" + TableToString(v, 1);
      else
        text += state::ValueText(v) + "; ";
    }
  } else if (values.size() == 1) {
    const Json& v = values[0];
    text += (v.is_object() || v.is_array()) ? TableToString(v, 1) : state::ValueText(v);
  }
  // The port layer is initialised once per start (at the end of InitShell), not by every line written here.
  e.log.Write(e.wall.Format(kStampFormat) + text);
}

// ---- start-up checks ----

void Common::RunStartupChecks() {
  auto& scene = engine().scene;
  if (!scene.Exists(kFpsTimer)) {
    engine().timers.Create(kFpsTimer, kCmnTimers, 1.0);
  }
  scene.Attach(kFpsTimer, kCmnTimers);
  Game& g = game;
  scene.Bind(kFpsTimer, engine::Trigger::End, engine::Handler([&g](const engine::PointerEvent&) {
               g.common.PerformanceCheck();
               return Json();
             }));
  state.is_enabled_show_window = true;
  CheckForceFullScreen();
}

void Common::CheckForceFullScreen() {
  if (engine().settings.forced_screen_mode && !state.is_fromgame) {
    DialogWindowShow("togglescreen", nullptr, false);
  } else {
    SoundDeviceCheck();
  }
}

void Common::SoundDeviceCheck() {
  state.is_sounddevicechecked = true;
  auto& e = engine();
  if (e.settings.no_sound_device && !state.is_fromgame) {
    state.is_enabled_show_window = false;
    DialogWindowShow("common", "noaudio", false);
    ProfileInit();
  } else {
    ProfileSet(e.profiles.Current(), false);
  }
}

void Common::PerformanceCheck() {
  auto& e = engine();
  e.timers.Stop(kFpsTimer);
  e.scene.Delete(kFpsTimer);
  state.fps_check_done = true;
}

}  // namespace curio::game
