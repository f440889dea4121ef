// The port table `port`: device tests, delayed calls, the tap shield and small utilities. The table is built
// once at every start, before the interface; the members of the other concerns are added by their builders.
#include "game/phone/port_table.hpp"

#include <string>

#include "engine/engine.hpp"
#include "game/shell/mod_common.hpp"

namespace curio::game {

namespace {
const char* const kPortObjects[] = {"obj_port_tap_down", "tmr_port_tap_down", "tmr_common_forbidscale",
                                    "tmr_common_logevent", "tmr_port_show_popup"};
constexpr const char* kTapShield = "obj_port_tap_down";
constexpr const char* kCallPrefix = "port_call_func_timer_";
constexpr const char* kTapPrefix = "port_tap_down_";
constexpr const char* kTapTimerPrefix = "port_tap_down_timer_";
constexpr double kDefaultDelay = 0.7;
// Roots of the scene: an object under one of them is on the scene (or parked in the room hub), not in storage.
const char* const kSceneRoots[] = {engine::Scene::kLevel, engine::Scene::kLevelInternal, engine::Scene::kInterface,
                                   engine::Scene::kTransporter, engine::Scene::kRoomHub};

double Delay(double seconds) { return seconds > 0 ? seconds : kDefaultDelay; }

void SetShield(engine::Engine& e, bool on) {
  if (engine::Object* o = e.scene.Find(kTapShield)) o->input = on;
}

}  // namespace

bool OnPhone(const engine::Engine& e) { return e.settings.platform == "ios" || e.settings.platform == "android"; }

std::string StartPortTimer(engine::Engine& e, const std::string& prefix, double seconds, std::function<void()> on_end) {
  std::string name;
  do {
    name = prefix + std::to_string(e.random.Int(10, 9000));
  } while (e.scene.Exists(name));
  e.timers.Create(name, engine::Scene::kLevel, seconds);
  e.scene.Bind(name, engine::Trigger::End,
               engine::Handler([&e, name, on_end = std::move(on_end)](const engine::PointerEvent&) {
                 // The end runs before the timer goes, so an action may look at it; a copy survives the delete.
                 auto run = on_end;
                 if (run) run();
                 e.scene.Delete(name);
                 return Json();
               }));
  e.timers.Play(name);
  return name;
}

bool TopParentIsStorage(const engine::Engine& e, const std::string& object) {
  const engine::Object* o = e.scene.Find(object);
  if (!o) return false;
  while (o->parent) o = o->parent;
  for (const char* root : kSceneRoots)
    if (o->name == root) return false;
  // Taken off the scene: the object (or its topmost ancestor) hangs nowhere.
  return true;
}

void BuildPortTable(Game& game) {
  PortHub& port = game.port;
  // Once per start: every hub starts fresh at a start, and nothing between the two builds of a start changes what
  // the table is built from.
  if (port.built) return;
  port.built = true;
  engine::Engine* e = &game.engine;
  port.inDevices = [e] { return OnPhone(*e) ? 1 : 0; };
  port.isPortable = port.inDevices;
  port.isTablet = [e] { return e->settings.tablet ? 1 : 0; };

  // The language is asked once per start: the port dialogs, the guide and the profile names read the value.
  port.ios_lang = "en";
  if (OnPhone(*e)) {
    const std::string lang = e->bridge().Language().value_or("");
    bool supported = false;
    for (const std::string& l : port.lang_array) supported = supported || l == lang;
    if (supported) port.ios_lang = lang;
  }

  port.Init = [e] {
    for (const char* name : kPortObjects)
      if (e->scene.Exists(name)) e->scene.Attach(name, engine::Scene::kLevel);
    // The shield swallows the taps it covers while its input is on.
    e->scene.BindIfThere(kTapShield, engine::Trigger::Down,
                         engine::Handler([](const engine::PointerEvent&) { return Json(true); }));
  };
  port.callFuncTimer = [e](double seconds, std::function<void()> then) {
    if (!then) return;
    StartPortTimer(*e, kCallPrefix, Delay(seconds), std::move(then));
  };
  port.TapDown = [e](double seconds) {
    SetShield(*e, true);
    StartPortTimer(*e, kTapPrefix, Delay(seconds), [e] { SetShield(*e, false); });
  };
  port.TapDownTimer = [e](double seconds, std::function<void()> then) {
    SetShield(*e, true);
    StartPortTimer(*e, kTapTimerPrefix, Delay(seconds), [e, then = std::move(then)] {
      SetShield(*e, false);
      if (then) then();
    });
  };
  port.TapDownEnd = [e] { SetShield(*e, false); };
  // Saved tables are trees: a copy is a copy of every level.
  port.clone = [](const Json& v) { return v; };
  port.string_check = [e](const std::vector<std::string>& keys) {
    for (const std::string& k : keys)
      if (e->strings.Has(k)) return k;
    return keys.empty() ? std::string() : keys.front();
  };
  port.topParentIsStorage = [e](const std::string& o) { return TopParentIsStorage(*e, o); };
  port.TableToString = [](const Json& t, int depth, const std::string& lf, const std::string& ct) {
    return Common::TableToString(t, depth, lf.empty() ? "\n" : lf, ct.empty() ? "\t" : ct);
  };
  port.DebugEndTimer = [e] { e->log.Write("DebugEndTimer"); };

  BuildPortTouch(game);
  BuildPortGates(game);
  BuildPortZoom(game);
  BuildPortMilestones(game);
  BindPortDispatcher(game);

  // On a phone or tablet a room entered lights its marked gates and enlarges its listed videos, the zoom of the
  // scene left is reset and the new room's set, and a popup the port shows goes.
  Game* g = &game;
  game.common.room_change.Listen("port", [g](const RoomChange& change) {
    PortHub& p = g->port;
    if (p.inDevices() != 1) return;
    p.GrmLightOn(change.room);
    p.VideoResizeInRoom(change.room);
    g->engine.bus.Send(engine::msg::kLevelResetZoomHo);
    p.Scale(1, change.room);
    if (p.active_popup) {
      p.active_popup = false;
      g->interface.PopupHide();
    }
  });
}

}  // namespace curio::game
