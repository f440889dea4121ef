#pragma once
// What the menu rooms share: the port layer's small services with a stand-in while the port layer is not built
// (a tap shield, one-shot timers, the start-up handshake, port dialogs and panels), safe opening of links, and
// the room lookup that delayed calls use to find their room again.
#include <functional>
#include <string>

#include "engine/engine.hpp"
#include "game/shell/game.hpp"
#include "game/shell/links.hpp"

namespace curio::game::menu {

// The tap shield for `seconds`, then `then` (`TapDownTimer` of `port`).
void TapDownTimer(Game& game, double seconds, std::function<void()> then);
// The tap shield alone for `seconds` (`TapDown` of `port`).
void TapDown(Game& game, double seconds);
// `then` once after `seconds` (`callFuncTimer` of `port`).
void CallFuncTimer(Game& game, double seconds, std::function<void()> then);

// The start-up handshake of the free-to-play variant: done when the port layer says so, or when there is no
// port layer to ask (nothing to wait for then).
bool IsGameStarted(Game& game);
void CheckConnections(Game& game, std::function<void()> follow_up);

// The port layer's dialog request ("dialog", "show", name) and its energy and coins panels.
void ShowPortDialog(Game& game, const std::string& name);
void ShowPanels(Game& game, bool show);

// The sound of a menu control on the effects channel.
void Sfx(Game& game, const std::string& path);
// Sound through the rules' audio (kind "sfx", "env", "mus", "voc"; path below "assets/"), which keeps a looped
// track from starting twice; straight to the engine while the rules are not loaded.
void PlayAudio(Game& game, const std::string& kind, const std::string& path, bool loop);
void StopAudio(Game& game, const std::string& kind, const std::string& path, double fade = 0);
void StopAllEnv(Game& game, const std::string& keep = {}, bool keep_music = false);
void StopAllMus(Game& game);
// Stops the background-music rotation (`StopMusEnv` of the rules).
void StopMusEnv(Game& game);

// The cursor, through the rules (which keep it in hardcore and custom modes) when they are loaded.
void SetCursor(Game& game, int cursor);

// A scene object's flags at once.
void SetState(engine::Engine& e, const std::string& name, bool active, bool visible, bool input,
              std::optional<double> alpha = std::nullopt);

// Runs `fn` on the room module `name` when it is loaded (delayed calls find their room again this way).
template <class T>
std::function<void()> OnRoom(Game& game, const std::string& name, void (T::*fn)()) {
  Game* g = &game;
  return [g, name, fn] {
    if (T* r = g->engine.modules.Get<T>(name)) (r->*fn)();
  };
}

}  // namespace curio::game::menu
