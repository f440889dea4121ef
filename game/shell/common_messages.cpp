// Interface click messages and engine notifications: subscribed once, on the first start; every receiver finds
// the shell module of the level running now.
#include <algorithm>

#include "engine/engine.hpp"
#include "engine/payload.hpp"
#include "game/shell/cursors.hpp"
#include "game/shell/messages.hpp"
#include "game/shell/mod_common.hpp"
#include "game/shell/saved_state.hpp"

namespace curio::game {

namespace {
constexpr const char* kGotoMenuLine = "common: go to the main menu";
constexpr const char* kHeartbeatLine = "common: heartbeat error";
constexpr const char* kMessageWindow = "wnd_dialog_common";
constexpr const char* kSaveFailedMessage = "savefailed";

Common* Shell(Game& g) { return g.engine.modules.Get<Common>(Common::kName); }

// The fields of a message as the checked reader gives them: a wrong type reads as absent, with a log line.
engine::Payload Fields(Game* g, const char* message, const Json& fields) {
  return engine::Payload(message, fields, &g->engine.log);
}
}  // namespace

void Common::SubscribeEvents(Game& game) {
  auto& subs = game.shell_subscriptions;
  Game* g = &game;
  // Every receiver is an engine callback: a level switch it asks for runs after it returns.
  struct GuardedBus {
    Game* g;
    engine::Bus::SubId Subscribe(const char* message, engine::Bus::Handler h) {
      Game* game = g;
      return game->engine.bus.Subscribe(message, [game, h = std::move(h)](const Json& fields) {
        engine::Engine::Dispatch guard(game->engine);
        h(fields);
      });
    }
  } bus{g};
  auto rules = [g](const char* message, auto fn) {
    return [g, message, fn](const Json& fields) { fn(g->rules, Fields(g, message, fields)); };
  };

  subs.push_back(bus.Subscribe(msg::Event_ButtonGuide_Click, [g](const Json&) {
    g->rules.ButtonGuide_Click();
    g->interface.StrategyGuideShow(std::nullopt);
  }));
  subs.push_back(
      bus.Subscribe(msg::Event_ButtonHint_Click, rules(msg::Event_ButtonHint_Click, [](RulesHub& r, const auto& f) {
                      r.ButtonHint_Click(f.Flag("hint_state").value_or(false));
                    })));
  subs.push_back(
      bus.Subscribe(msg::Event_ButtonReset_Click,
                    rules(msg::Event_ButtonReset_Click, [](RulesHub& r, const auto&) { r.ButtonReset_Click(); })));
  subs.push_back(
      bus.Subscribe(msg::Event_ButtonSkip_Click, rules(msg::Event_ButtonSkip_Click, [](RulesHub& r, const auto& f) {
                      r.ButtonSkip_Click(f.Flag("skip_ready").value_or(false));
                    })));
  subs.push_back(bus.Subscribe(msg::Event_ButtonLock_Click, [g](const Json&) {
    g->interface.InventoryAutoHideSet(!g->interface.InventoryAutoHideGet(), false);
    g->rules.ButtonLock_Click();
  }));
  subs.push_back(
      bus.Subscribe(msg::Event_ButtonMap_Click,
                    rules(msg::Event_ButtonMap_Click, [](RulesHub& r, const auto&) { r.ButtonMap_Click(); })));
  subs.push_back(bus.Subscribe(msg::Event_ButtonMenu_Click, [g](const Json&) {
    g->rules.ButtonMenu_Click();
    g->common.DialogWindowShow("options", "game", true);
  }));
  subs.push_back(bus.Subscribe(msg::Event_FrameSubroom_Click, [g](const Json&) {
    g->common.CloseSubRoom(false);
    g->rules.FrameSubroom_Click();
    g->interface.CheaterUpdateSubroom("");
  }));
  subs.push_back(bus.Subscribe(msg::Event_Tutorial_Click, [g](const Json& f) {
    // The button's id is a number or a name; the rules read either.
    const Json* id = state::Find(f, "button_id");
    g->rules.Tutorial_Click(id ? *id : Json());
  }));
  subs.push_back(
      bus.Subscribe(msg::Event_HoHint_NoObjects,
                    rules(msg::Event_HoHint_NoObjects, [](RulesHub& r, const auto&) { r.HoHint_NoObjects(); })));
  subs.push_back(bus.Subscribe(msg::Event_DialogHo_Show, [g](const Json&) {
    if (Common::GetObjectPrefix(g->room.GetCurrent()) != "ho") return;
    g->rules.DialogHo_Show();
  }));
  subs.push_back(bus.Subscribe(msg::Event_DialogHo_Hide,
                               rules(msg::Event_DialogHo_Hide, [](RulesHub& r, const auto&) { r.DialogHo_Hide(); })));
  subs.push_back(bus.Subscribe(msg::Event_PanelNotification_Click, [g](const Json& f) {
    const Json* t = state::Find(f, "notification_type");
    g->rules.PanelNotification_Click(t ? *t : Json());
  }));

  subs.push_back(bus.Subscribe(engine::msg::kCheatKeyPressed, [g](const Json& f) {
    const int key = Fields(g, engine::msg::kCheatKeyPressed, f).Int("key").value_or(0);
    if (Common* c = Shell(*g)) c->OnCheatKey(key);
  }));
  subs.push_back(bus.Subscribe(notify::kScreenModeToggled, [g](const Json& f) {
    const engine::Payload p = Fields(g, notify::kScreenModeToggled, f);
    if (Common* c = Shell(*g))
      c->OnScreenModeToggled(p.Flag("togglefullscreen").value_or(false), p.Flag("togglewidescreen").value_or(false));
  }));
  subs.push_back(bus.Subscribe(notify::kApplicationClosing, [g](const Json&) {
    if (Common* c = Shell(*g)) c->ApplicationClose();
  }));
  // A phone may end a program in the background without a closing: what the closing would save is saved at the
  // pause, and on the disk before the pause is over.
  subs.push_back(bus.Subscribe(notify::kApplicationPaused, [g](const Json&) {
    if (Common* c = Shell(*g)) c->ApplicationPause();
  }));
  subs.push_back(bus.Subscribe(notify::kGotoMainMenu, [g](const Json&) {
    if (Common* c = Shell(*g)) c->OnGotoMainMenu();
  }));
  subs.push_back(bus.Subscribe(notify::kHeartbeatError, [g](const Json&) {
    if (Common* c = Shell(*g)) c->OnHeartbeatError();
  }));
  subs.push_back(bus.Subscribe(engine::msg::kSaveFailed, [g](const Json&) {
    if (Common* c = Shell(*g)) c->OnSaveFailed();
  }));
}

void Common::UnsubscribeEvents(Game& game) {
  for (engine::Bus::SubId id : game.shell_subscriptions) game.engine.bus.Unsubscribe(id);
  game.shell_subscriptions.clear();
}

void Common::OnCheatKey(int key) {
  // Developer keys are for testers: a release build ignores them, so no key press can wipe a player's progress.
  if (!engine().settings.cheat) return;
  const long long index = static_cast<long long>(key) - 111;  // no key code overflows it
  if (index >= 1 && index <= 12) {
    auto it = state.keys.find("F" + std::to_string(index));
    if (it != state.keys.end() && !it->second.level.empty()) game.SwitchLevel(it->second.level, std::to_string(index));
  }
  game.rules.CheaterKeyPress(key);
}

void Common::OnScreenModeToggled(bool fullscreen, bool widescreen) {
  if (game.cmn.is_inmenunow) game.common.MenuButtonSetPos();
  if (!fullscreen && !widescreen && state.is_enabled_show_window) {
    const auto& changed = game.common.togglescreen_is_changed;
    auto it = changed.find("widescreen");
    const bool wide = it != changed.end() && it->second;
    DialogWindowShow("togglescreen", wide ? "wide" : "full", false);
    return;
  }
  game.common.OptionsCheckSet({"fullscreen", "widescreen"});
  if (state.is_enabled_show_window) PerformanceCheck();
}

void Common::LeaveGameSave() {
  SaveInterfaceTimers();
  game.interface.InventoryAutoHideSave();
  SaveProfiles();
}

void Common::ApplicationClose() {
  // What the closing writes into the saved state is saved with it, or it would be lost with the application.
  if (!game.cmn.is_inmenunow) LeaveGameSave();
  UnsubscribeEvents(game);
  game.rules.Application_Closing();
}

void Common::ApplicationPause() {
  if (!game.cmn.is_inmenunow) LeaveGameSave();
  engine().profiles.Flush();
}

void Common::OnGotoMainMenu() {
  auto& e = engine();
  e.log.Write(kGotoMenuLine);
  SaveInterfaceTimers();
  if (!game.cmn.is_inmenunow) SaveProfiles();
  e.cursor.Set(CURSOR_DEFAULT);
  game.SwitchLevel("menu", std::string("game"));
}

void Common::OnHeartbeatError() {
  engine().log.Write(kHeartbeatLine);
  const std::string room = game.room.GetCurrent();
  if (room == "rm_intro") return;
  if (room == "rm_menu") {
    game.port_common.IsGameStartedOff();
    GotoRoom("rm_intro", 1, false);
    return;
  }
  OnGotoMainMenu();
}

void Common::ShowProfileMessage(const std::string& type) {
  // Shown over the failed-save message, it takes that one's place: the failed save is told again at the next room
  // switch, as a failed save that came while another message was on screen is.
  const std::vector<std::string> open = game.interface.widgets.window.Stack();
  if (engine().profiles.SaveFailing() && std::find(open.begin(), open.end(), kMessageWindow) != open.end())
    game.save_failed_due = true;
  DialogWindowShow("common", type, false);
}

void Common::OnSaveFailed() {
  // Another message on screen is not replaced: the notice waits for the next room switch.
  const std::vector<std::string> open = game.interface.widgets.window.Stack();
  if (std::find(open.begin(), open.end(), kMessageWindow) != open.end()) {
    game.save_failed_due = true;
    return;
  }
  game.save_failed_due = false;
  DialogWindowShow("common", kSaveFailedMessage, false);
}

}  // namespace curio::game
