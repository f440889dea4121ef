/*
 * Passes small requests of the menu rooms to a hook of the port layer or the rules when that hook
 * is set, and otherwise does a plainer job with the engine or the shared delay of the dialogs. The
 * hook is tested at the time of the call, so one that is set later takes over from the next call
 * on. The delayed fallbacks keep a pointer to the game, which must outlive them.
 */
#include "game/levels/menu/menu_util.hpp"

#include <algorithm>
#include <cctype>

#include "game/dialogs/dialog_service.hpp"

namespace curio::game::menu {

namespace {
constexpr const char* kTapShield = "obj_port_tap_down";
constexpr double kDefaultShield = 0.7;

// A scene without the shield object is left as it is, so the delays below still run there.
void Shield(Game& game, bool on) {
  if (engine::Object* o = game.engine.scene.Find(kTapShield)) o->input = on;
}
}  // namespace

void TapDownTimer(Game& game, double seconds, std::function<void()> then) {
  // Zero or a negative length becomes 0.7 before the hook is tested, so the hook and the fallback
  // get the same length.
  if (seconds <= 0) seconds = kDefaultShield;
  if (game.port.TapDownTimer) {
    game.port.TapDownTimer(seconds, std::move(then));
    return;
  }
  Shield(game, true);
  Game* g = &game;
  dialogs::After(game, seconds, [g, then] {
    // The shield goes down before `then` runs, so a follow-up that raises it again finds its own
    // shield still up.
    Shield(*g, false);
    if (then) then();
  });
}

void TapDown(Game& game, double seconds) {
  if (seconds <= 0) seconds = kDefaultShield;
  if (game.port.TapDown) {
    game.port.TapDown(seconds);
    return;
  }
  // The empty follow-up is skipped by the test in the delayed call.
  TapDownTimer(game, seconds, {});
}

void CallFuncTimer(Game& game, double seconds, std::function<void()> then) {
  if (seconds <= 0) seconds = kDefaultShield;
  if (game.port.callFuncTimer)
    game.port.callFuncTimer(seconds, std::move(then));
  else
    dialogs::After(game, seconds, std::move(then));
}

bool IsGameStarted(Game& game) {
  if (!game.port_common.IsGameStarted) return true;
  return game.port_common.IsGameStarted();
}

void CheckConnections(Game& game, std::function<void()> follow_up) {
  if (game.port_common.CheckConnections) {
    game.port_common.CheckConnections(std::move(follow_up));
    return;
  }
  // No port layer: nothing to wait for.
  if (follow_up) follow_up();
}

void ShowPortDialog(Game& game, const std::string& name) { game.engine.bridge().PortRequest("dialog", "show", name); }

void ShowPanels(Game& game, bool show) {
  auto& b = game.engine.bridge();
  b.PortRequest("energy_panel", show ? "show" : "hide");
  b.PortRequest("coins_panel", show ? "show" : "hide");
}

void Sfx(Game& game, const std::string& path) { dialogs::PlaySfx(game, path); }

void PlayAudio(Game& game, const std::string& kind, const std::string& path, bool loop) {
  if (game.cmn.PlayAudio) {
    game.cmn.PlayAudio(kind, path, loop ? 1 : 0, 0, std::nullopt);
    return;
  }
  const auto ch = engine::ChannelFromName(kind);
  // A kind the engine has no channel for plays on the effects channel.
  game.engine.audio.Play(ch.value_or(engine::Channel::Effects), path, loop);
}

void StopAudio(Game& game, const std::string& kind, const std::string& path, double fade) {
  if (game.cmn.StopAudio)
    game.cmn.StopAudio(kind, path, fade);
  else
    game.engine.audio.Stop(path, fade);
}

void StopAllEnv(Game& game, const std::string& keep, bool keep_music) {
  if (game.cmn.StopAllEnv)
    game.cmn.StopAllEnv(keep, keep_music);
  else
    game.engine.audio.StopChannel(engine::Channel::Ambience, 1);
}

void StopAllMus(Game& game) {
  if (game.cmn.StopAllMus)
    game.cmn.StopAllMus();
  else
    game.engine.audio.StopChannel(engine::Channel::Soundtrack, 0.5);
}

void StopMusEnv(Game& game) { game.rules.StopMusEnv(false); }

void SetCursor(Game& game, int cursor) {
  if (game.cmn.SetCursor)
    game.cmn.SetCursor(cursor);
  else
    game.engine.cursor.Set(cursor);
}

void SetState(engine::Engine& e, const std::string& name, bool active, bool visible, bool input,
              std::optional<double> alpha) {
  engine::Object* o = e.scene.Find(name);
  if (!o) return;
  o->active = active;
  o->visible = visible;
  o->input = input;
  // Without a value the object keeps the alpha it has, for instance one set by a fade.
  if (alpha) o->alpha = *alpha;
}

}  // namespace curio::game::menu
