/*
 * Runs a picker over two fixed scene lists and launches the scene picked. The selection lives in
 * mg_num, ho_num and cur_scr: ChangeNum and SwitchType change it and mirror it into the saved
 * entry, Init resets it, and the opn_replayroom subscriber restores it. OpenTask loads a scene at
 * its first choice and again after a win, noting in owned_ the subscriptions it makes so that they
 * can be dropped before a rebuild. The scene then calls LoadHandlerHo or LoadHandlerMg, which runs
 * its story handlers and points its exit gate back to this room.
 */
#include "game/levels/levelrpl/rm_replayroom/rm_replayroom.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <unordered_set>

#include "engine/engine.hpp"
#include "game/levels/levelrpl/mod_levelrpl.hpp"
#include "game/rooms/room_api.hpp"

namespace curio::game {

namespace {
constexpr const char* kType = "rpl";
constexpr const char* kOpenEvent = "opn_replayroom";
constexpr const char* kClick = "audio/aud_rm_replayroom_click";
constexpr const char* kEnv = "audio/aud_rm_replayroom_env";
constexpr const char* kCounter = "txt_replayroom_counter";
constexpr const char* kCounterMax = "txt_replayroom_counter_max";
constexpr const char* kPlay = "obj_replayroom_button_play";
constexpr const char* kScreen = "obj_replayroom_button_screen";
// Shown over the preview while the selected scene is not in this build.
constexpr const char* kLocked = "spr_replayroom_locked";
constexpr const char* kPreviews = "assets/levels/levelrpl/rm_replayroom/layers/";
constexpr const char* kInventoryRoot = "int_inventory";
constexpr const char* kHintButton = "InterfaceWidget_BtnHint";
constexpr const char* kGuideButton = "InterfaceWidget_BtnGuide";
constexpr double kHover = 0.2, kCounterHold = 0.25, kCrossFade = 0.3;

std::string ScreenOf(const std::string& kind) { return "spr_replayroom_screen_" + kind; }

using ItemAddSig = void(const std::string& item, const std::string& object, const std::string& picture,
                        std::function<void()> end);
using ItemRemoveSig = void(const std::string& item);
}  // namespace

RmReplayroom::RmReplayroom(Game& game) : RoomModule(game, kName) {
  Declare({RoomOp::Init, RoomOp::PreOpen, RoomOp::Open, RoomOp::PreClose, RoomOp::Close});
  // A call without a string as its first argument yields an empty name, which both load hooks
  // ignore.
  auto text_arg = [](const engine::Args& args) {
    return !args.empty() && args[0].is_string() ? args[0].get<std::string>() : std::string();
  };
  Publish("LoadHandlerHo", [this, text_arg](const engine::Args& args) {
    LoadHandlerHo(text_arg(args));
    return Json();
  });
  Publish("LoadHandlerMg", [this, text_arg](const engine::Args& args) {
    LoadHandlerMg(text_arg(args));
    return Json();
  });
  Publish("GetCurrentReplayLevel", [this](const engine::Args&) { return Json(GetCurrentReplayLevel()); });
  Publish("ExitRoom", [this](const engine::Args&) {
    ExitRoom();
    return Json();
  });
}

// The saved mg_num is a position in this list counted from 1, so reordering changes which scene an
// existing save points at. The length must equal kCount, because the range checks use kCount and
// not the size of the list.
const std::vector<std::string>& RmReplayroom::MgList() {
  static const std::vector<std::string> list = {
      "mg_mgdomino1",           "mg_mgbattle1",     "mg_mgcoordinates1",   "mg_perfumemaking2", "mg_codecracking2",
      "mg_fightwithladya2",     "mg_elements3",     "mg_corerestoration3", "mg_absorption3",    "mg_sourceoffilth4",
      "mg_cleansingfromfilth4", "mg_imprisonment4", "mg_forgesounds4"};
  return list;
}

const std::vector<std::string>& RmReplayroom::HoList() {
  static const std::vector<std::string> list = {
      "ho_hopersonalfile1", "ho_homoney1",         "ho_hoidentification1",  "ho_whoarethesepeople2",
      "ho_bookpicture2",    "ho_poisonousplants2", "ho_historyofevents3",   "ho_reserveelements3",
      "ho_powersremoval3",  "ho_pastevents4",      "ho_realitycomparison4", "ho_diligentstudent4",
      "ho_barriermagic4"};
  return list;
}

// The last character of the name decides: mg_mgdomino1 gives "1" and ho_barriermagic4 gives "ext".
// An empty name gives an empty suffix, so GetCurrentReplayLevel returns an empty string when the
// selection is out of range.
std::string RmReplayroom::FolderSuffix(const std::string& scene) {
  if (scene.empty()) return {};
  const std::string digit = scene.substr(scene.size() - 1);
  return digit == "4" ? "ext" : digit;
}

// For mg_forgesounds4 the folder part is assets/levels/levelext/mg_forgesounds4/. The result must
// equal the path the scene's module is registered under, or Available reports the scene as locked.
std::string RmReplayroom::ScenePath(const std::string& scene) {
  return fmt::format("assets/levels/level{}/{}/mod_{}", FolderSuffix(scene), scene, ShortName(scene));
}

// The numbers count from 1 and the vectors from 0, so mg_num 13 reads element 12. A number out of
// range gives an empty name, which Available rejects.
std::string RmReplayroom::Selected() const {
  const auto& list = cur_scr == "mg" ? MgList() : HoList();
  const int n = cur_scr == "mg" ? mg_num : ho_num;
  return n >= 1 && n <= kCount ? list[n - 1] : std::string();
}

bool RmReplayroom::Available(const std::string& scene) const {
  return !scene.empty() && engine().modules.Registered(ScenePath(scene));
}

std::string RmReplayroom::GetCurrentReplayLevel() const { return FolderSuffix(Selected()); }

// The selection is stored inside the progress entry of the opn_replayroom event itself, so
// replacing that entry as a whole would lose the selection.
Json& RmReplayroom::Entry() {
  return state::Obj(state::Obj(state::Obj(game.kelm_global(), "progress"), kType), kOpenEvent);
}

void RmReplayroom::Bind(const std::string& object, engine::Trigger trigger, std::function<void(RmReplayroom&)> fn) {
  auto& scene = engine().scene;
  engine::Object* o = scene.Find(object);
  if (!o) return;
  // The handler keeps the game instead of this and looks the room up when the event fires, so an
  // event that arrives without the module loaded does nothing.
  Game* g = &game;
  engine::Scene::Bind(*o, trigger, engine::Handler([g, fn = std::move(fn)](const engine::PointerEvent&) {
    if (auto* r = g->engine.modules.Get<RmReplayroom>(kName)) fn(*r);
    return Json();
  }));
}

// ---- life cycle ----

void RmReplayroom::Init() {
  game.room.Define(kName);
  mg_num = ho_num = 1;
  cur_scr = "mg";
  loaded_.clear();
  owned_.clear();
  using T = engine::Trigger;
  for (const char* button : {"play", "prev", "next", "mgs", "hos", "exit"}) {
    const std::string object = std::string("obj_replayroom_button_") + button;
    Bind(object, T::Enter, [b = std::string(button)](RmReplayroom& r) { r.BtnEnter(b); });
    Bind(object, T::Leave, [b = std::string(button)](RmReplayroom& r) { r.BtnLeave(b); });
  }
  Bind(kPlay, T::Down, [](RmReplayroom& r) { r.OpenTask(); });
  Bind(kScreen, T::Enter, [](RmReplayroom& r) { r.game.cmn.SetCursor(CURSOR_HAND); });
  Bind(kScreen, T::Leave, [](RmReplayroom& r) { r.game.cmn.SetCursor(CURSOR_DEFAULT); });
  Bind(kScreen, T::Down, [](RmReplayroom& r) { r.OpenTask(); });
  Bind("obj_replayroom_button_prev", T::Down, [](RmReplayroom& r) { r.ChangeNum(-1); });
  Bind("obj_replayroom_button_next", T::Down, [](RmReplayroom& r) { r.ChangeNum(+1); });
  Bind("obj_replayroom_button_mgs", T::Down, [](RmReplayroom& r) { r.SwitchType("mg"); });
  Bind("obj_replayroom_button_hos", T::Down, [](RmReplayroom& r) { r.SwitchType("ho"); });
  Bind("obj_replayroom_button_exit", T::Down, [](RmReplayroom& r) { r.ExitRoom(); });
  ShowPreview("mg", mg_num);
  ShowPreview("ho", ho_num);

  Game* g = &game;
  game.cmn.AddSubscriber(
      kOpenEvent,
      [g] {
        // Until the first visit has marked the event done there is no saved selection to read, and
        // the defaults from Init stand.
        auto* r = g->engine.modules.Get<RmReplayroom>(kName);
        if (r && g->cmn.IsEventDone(kOpenEvent)) r->RestoreSelection();
      },
      kName);
  // No sparkle areas and no gate highlights: nothing to switch with the game mode.
  game.cmn.AddSubscriber(
      "update_game_mode_replayroom", [] {}, kName);
}

void RmReplayroom::RestoreSelection() {
  const Json& e = Entry();
  // A missing key or a number outside 1 to 13, such as 0 or 20, falls back to 1, so the selection
  // always names a list entry.
  auto index = [&e](const char* key) {
    const int n = state::Int(e, key, 1);
    return n >= 1 && n <= kCount ? n : 1;
  };
  mg_num = index("mg_num");
  ho_num = index("ho_num");
  const std::string kind = state::Text(e, "cur_scr", "mg");
  cur_scr = kind == "ho" ? "ho" : "mg";
  ShowPreview("mg", mg_num);
  ShowPreview("ho", ho_num);
  ShowCounter(cur_scr == "mg" ? mg_num : ho_num);
  auto& scene = engine().scene;
  if (engine::Object* o = scene.Find(ScreenOf("mg"))) o->alpha = cur_scr == "mg" ? 1 : 0;
  if (engine::Object* o = scene.Find(ScreenOf("ho"))) o->alpha = cur_scr == "ho" ? 1 : 0;
}

void RmReplayroom::PreOpen() {
  game.interface.WidgetSetInput(kHintButton, false);
  EndPlaceShows(game);
  if (!game.cmn.IsEventDone(kOpenEvent)) {
    // The three keys are written before the event is marked done, so a restore that follows the
    // event reads 1, 1 and "mg".
    Json& e = Entry();
    e["mg_num"] = 1;
    e["ho_num"] = 1;
    e["cur_scr"] = "mg";
    game.cmn.SetEventDone(kOpenEvent);
  }
  if (auto* level = engine().modules.Get<LevelRpl>(LevelRpl::kName)) level->InterfaceDisable();
  ShowPreview(cur_scr, cur_scr == "mg" ? mg_num : ho_num);
}

void RmReplayroom::Open() {
  game.cmn.StopAllMus();
  game.cmn.StopAllEnv("", false);
  game.cmn.PlayAudio("env", kEnv, 1, 0, std::nullopt);
}

void RmReplayroom::PreClose() {
  if (auto* level = engine().modules.Get<LevelRpl>(LevelRpl::kName)) level->InterfaceDisable();
  game.rules.StopMusEnv(false);
}

// ---- the selection ----

void RmReplayroom::Click() { game.cmn.PlayAudio("sfx", kClick, 0, 0, std::nullopt); }

// The picture is set even for the kind that is not on show, so both screens are ready for a
// cross-fade; ("ho", 2) picks ho/ho_homoney1 under the previews folder. The play button, the
// screen's input and the lock picture follow only the kind on show, so cur_scr must be up to date
// before the call.
void RmReplayroom::ShowPreview(const std::string& kind, int index) {
  const auto& list = kind == "mg" ? MgList() : HoList();
  if (index < 1 || index > kCount) return;
  if (engine::Object* o = engine().scene.Find(ScreenOf(kind))) o->picture = kPreviews + kind + "/" + list[index - 1];
  if (kind != cur_scr) return;
  // An entry whose scene is not in this build is shown locked and takes no input.
  const bool open = Available(list[index - 1]);
  auto& scene = engine().scene;
  for (const char* button : {kPlay, kScreen})
    if (engine::Object* o = scene.Find(button)) o->input = open;
  if (engine::Object* o = scene.Find(kLocked)) o->visible = !open;
}

void RmReplayroom::ShowCounter(int index) {
  auto& scene = engine().scene;
  if (engine::Object* t = scene.Find(kCounter)) t->text = std::to_string(index);
  if (engine::Object* t = scene.Find(kCounterMax)) t->text = std::to_string(kCount);
}

void RmReplayroom::ChangeNum(int step) {
  Click();
  // n refers to the member itself, so assigning it moves the selection. At 13 a step of +1 gives
  // 1, at 1 a step of -1 gives 13, and 5 with +1 gives 6.
  int& n = cur_scr == "mg" ? mg_num : ho_num;
  if (n == kCount && step > 0)
    n = 1;
  else if (n == 1 && step < 0)
    n = kCount;
  else
    n = std::clamp(n + step, 1, kCount);
  ShowPreview(cur_scr, n);
  if (engine::Object* t = engine().scene.Find(kCounter)) t->text = std::to_string(n);
  Entry()[cur_scr == "mg" ? "mg_num" : "ho_num"] = n;
}

void RmReplayroom::SwitchType(const std::string& kind) {
  Click();
  // This test comes before the lock because the unlock hangs on a fade that an early return would
  // never start.
  if (kind == cur_scr || (kind != "mg" && kind != "ho")) return;
  auto& e = engine();
  Game* g = &game;
  game.int_.Lock(true);
  // The old kind is kept for the fade-out, since cur_scr has to name the new one by the time
  // ShowPreview runs.
  const std::string from = cur_scr;
  cur_scr = kind;
  Entry()["cur_scr"] = kind;
  auto show_counter = [g] {
    if (auto* r = g->engine.modules.Get<RmReplayroom>(kName))
      r->ShowCounter(r->cur_scr == "mg" ? r->mg_num : r->ho_num);
  };
  // The counter is held at full alpha for 0.25 and only then gets the new number, so the text
  // changes late in the 0.3 cross-fade and not at its start. With no counter object there is
  // nothing to wait for and the update runs at once.
  if (e.scene.Exists(kCounter))
    e.anim.Play(kCounter, engine::Keyframes::Of(engine::Prop::Alpha, 3, {{0, 1.0}, {kCounterHold, 1.0}}), show_counter);
  else
    show_counter();
  e.anim.Fade(ScreenOf(kind), 0, 1, kCrossFade, 3, [g] { g->int_.Lock(false); });
  e.anim.Fade(ScreenOf(from), 1, 0, kCrossFade, 3);
  ShowPreview(kind, kind == "mg" ? mg_num : ho_num);
}

void RmReplayroom::BtnEnter(const std::string& button) {
  game.cmn.SetCursor(CURSOR_HAND);
  const std::string focus = "spr_replayroom_button_" + button + "_focus";
  // The fade starts from the current alpha, so a pointer that leaves halfway through causes no
  // jump.
  if (const engine::Object* o = engine().scene.Find(focus)) engine().anim.Fade(focus, o->alpha, 1, kHover, 0);
}

void RmReplayroom::BtnLeave(const std::string& button) {
  game.cmn.SetCursor(CURSOR_DEFAULT);
  const std::string focus = "spr_replayroom_button_" + button + "_focus";
  if (const engine::Object* o = engine().scene.Find(focus)) engine().anim.Fade(focus, o->alpha, 0, kHover, 0);
}

// ---- entering a scene ----

void RmReplayroom::DropSubscriptions(const std::string& scene) {
  // Records are matched by address through the lists of all events, since a scene may subscribe to
  // events that others listen to as well. The owned_ entry is erased last because it keeps the
  // records alive while their addresses are compared.
  auto it = owned_.find(scene);
  if (it == owned_.end()) return;
  std::unordered_set<const Subscriber*> gone;
  for (const auto& rec : it->second) {
    gone.insert(rec.get());
    // A placement still waiting in the event queue then runs nothing.
    rec->func = [] {};
  }
  for (auto& [event, list] : game.cmn.subscribers)
    list.erase(
        std::remove_if(list.begin(), list.end(), [&gone](const SubscriberPtr& r) { return gone.count(r.get()); }),
        list.end());
  owned_.erase(it);
}

void RmReplayroom::OpenTask() {
  auto& e = engine();
  game.int_.Lock(false);
  Click();
  const std::string scene = Selected();
  if (!Available(scene)) return;
  const std::string short_name = ShortName(scene);
  const std::string win = "win_" + short_name;
  // A won scene is torn down here and then falls into the load below. A scene that is loaded but
  // not won skips both blocks and is entered again as it was left.
  if (game.cmn.IsEventDone(win)) {
    e.scene.Delete(scene);
    if (Prefix(scene) == "ho") e.scene.Delete("spr_" + short_name + "_win");
    loaded_[scene] = false;
    DropSubscriptions(scene);
    // The scene is built anew: what the won run wrote into its entry (finds, flags, a puzzle's pieces) would
    // rebuild that run into it, so the entry starts as fresh as at the first choice.
    state::Obj(state::Obj(game.kelm_global(), "progress"), kType)[win] = Json{{"done", 0}, {"start", 0}};
  }
  if (!loaded_[scene]) {
    // The scene's subscriptions are found by difference: with 40 records now and 46 after Init and
    // Load, the 6 new ones go to owned_. The snapshot has to come before the module load, or
    // subscriptions made during it would count as someone else's.
    std::unordered_set<const Subscriber*> before;
    for (const auto& [event, list] : game.cmn.subscribers)
      for (const SubscriberPtr& r : list) before.insert(r.get());
    auto* m = dynamic_cast<RoomModule*>(e.modules.Load(ScenePath(scene)));
    // loaded_ is still false at this point, so the next click tries the load again.
    if (!m) return;
    if (e.scene.Exists(scene)) e.scene.Attach(scene, engine::Scene::kRoomHub);
    m->Init();
    m->Load();
    auto& mine = owned_[scene];
    for (const auto& [event, list] : game.cmn.subscribers)
      for (const SubscriberPtr& r : list)
        if (!before.count(r.get())) mine.push_back(r);
    loaded_[scene] = true;
  }
  game.common.GotoRoom(scene, 1, true);
  // InterfaceDisable hides the guide button along with the others for the hub, so it has to be
  // brought back for the scene.
  game.interface.WidgetSetVisible(kGuideButton, true, false);
  game.interface.WidgetSetInput(kGuideButton, true);
}

void RmReplayroom::ExitRoom() {
  auto& e = engine();
  Click();
  // Saving comes before the switch, so the selection and the scenes' progress are written before
  // this level gives way to the menu.
  game.common.SaveProfiles();
  e.profiles.SaveSettings();
  e.cursor.Set(CURSOR_DEFAULT);
  if (engine::Object* o = e.scene.Find(kInventoryRoot)) o->input = true;
  game.SwitchLevel("menu", std::string("game"));
}

// ---- the hooks ----

void RmReplayroom::RewireExitGate(const std::string& room) {
  std::string exit;
  // The exit room's name is what the scene's Init wrote into its relations record, and the gate's
  // name is built from the short names of both rooms. Without an exit room or such a gate, only a
  // log line is written and no binding changes.
  if (const Json* rel = state::Find(game.game.relations, room)) exit = state::Text(*rel, "exitroom");
  const std::string gate = "grm_" + ShortName(room) + "_" + ShortName(exit);
  auto& scene = engine().scene;
  engine::Object* o = exit.empty() ? nullptr : scene.Find(gate);
  if (!o) {
    engine().log.Write("Replay: no exit gate " + gate + " in " + room);
    return;
  }
  Game* g = &game;
  engine::Scene::Bind(*o, engine::Trigger::Down, engine::Handler([g](const engine::PointerEvent&) {
    g->common.GotoRoom(kName, 1, false);
    return Json();
  }));
  engine::Scene::Bind(*o, engine::Trigger::Enter, engine::Handler([g, gate](const engine::PointerEvent&) {
    g->cmn.GateMouseEnter(CURSOR_DOWN, "replayroom", gate);
    return Json();
  }));
}

ScopedOverride<RmReplayroom::SubscribeSig> RmReplayroom::InstantSubscribing(const std::string& room) {
  Game* g = &game;
  // The subscribing in place now is the one a subscription is handed on to.
  auto original = game.cmn.AddSubscriber.fn();
  // The replacement ignores the room it is given and passes an empty one on. A hook has to keep
  // the returned object in a local until its last handler has run, because the redirection lasts
  // only as long as that object.
  return ScopedOverride<SubscribeSig>(
      game.cmn.AddSubscriber,
      [this, g, room, original](const std::string& event, std::function<void()> fn, const std::string&) {
        if (!original) return;
        original(event, std::move(fn), "");
        // Made by the scene's handlers: it goes with the scene's module.
        auto it = g->cmn.subscribers.find(event);
        // The last record in the event's list is taken as the one just made, which relies on new
        // subscribers being appended at the end.
        if (it != g->cmn.subscribers.end() && !it->second.empty()) owned_[room].push_back(it->second.back());
      });
}

void RmReplayroom::LoadHandlerHo(const std::string& room) {
  if (room.empty()) return;
  // Redirected before the win handler is called, so that whatever the handler subscribes is
  // recorded under this room.
  const auto subscribe = InstantSubscribing(room);
  game.cmn.CallEventHandler("win_" + ShortName(room), "");
  RewireExitGate(room);
}

void RmReplayroom::LoadHandlerMg(const std::string& room) {
  if (room.empty()) return;
  Game* g = &game;
  const auto subscribe = InstantSubscribing(room);
  // The story's pickups inside the mini-game leave the scene and reach no inventory; its uses take nothing.
  ScopedOverride<ItemAddSig> add(game.int_.InventoryItemAdd, [g](const std::string&, const std::string& object,
                                                                 const std::string&, std::function<void()>) {
    if (!object.empty()) g->engine.scene.Delete(object);
  });
  ScopedOverride<ItemRemoveSig> remove(game.int_.InventoryItemRemove, [](const std::string&) {});

  // The win event is treated apart. Its entry is not marked done here, since OpenTask would then
  // take the scene as won and rebuild it at the next choice, but its handler still runs, last if
  // the hint table does not list it for this room. With two other events and an unlisted win, two
  // entries are marked and three handlers run.
  const std::string win = "win_" + ShortName(room);
  Json& track = state::Obj(state::Obj(game.kelm_global(), "progress"), kType);
  std::vector<std::string> events;
  const Json& hint = game.rules.hint;
  if (hint.is_object())
    for (auto it = hint.begin(); it != hint.end(); ++it)
      if (it.value().is_object() && state::Text(it.value(), "room") == room) events.push_back(it.key());
  // Every entry is marked before any handler runs, so each handler finds the others done.
  for (const std::string& event : events)
    if (event != win) track[event] = Json{{"done", 1}, {"start", 1}};
  RewireExitGate(room);
  if (std::find(events.begin(), events.end(), win) == events.end()) events.push_back(win);
  for (const std::string& event : events) game.cmn.CallEventHandler(event, "");
}

}  // namespace curio::game
