/*
 * The unnamed overload draws random names until the scene holds no object of that name, then hands
 * over to the named one, which creates the timer, binds its end and only then plays it.
 */
#include "game/shell/once_timer.hpp"

#include "engine/engine.hpp"

namespace curio::game {

namespace {
constexpr const char* kParent = "cmn_timers";
constexpr const char* kTempPrefix = "tmr_global_temp_timer_";
constexpr int kMaxNumber = 100000;
}  // namespace

void StartOnceTimer(Game& game, double seconds, std::function<void()> fn) {
  auto& e = game.engine;
  std::string name;
  do {
    name = kTempPrefix + std::to_string(e.random.Int(1, kMaxNumber));
  } while (e.scene.Exists(name));
  StartOnceTimer(game, name, seconds, std::move(fn));
}

void StartOnceTimer(Game& game, const std::string& name, double seconds, std::function<void()> fn) {
  auto& e = game.engine;
  // Creating replaces a timer of that name still pending, so its old end never runs.
  e.timers.Create(name, e.scene.Exists(kParent) ? kParent : engine::Scene::kLevelInternal, seconds);
  engine::Engine* eng = &e;
  e.scene.Bind(name, engine::Trigger::End, engine::Handler([eng, name, fn](const engine::PointerEvent&) {
                 // Deleting comes before fn, so fn may start a new timer under this same name
                 // without this handler deleting it afterwards.
                 eng->scene.Delete(name);
                 if (fn) fn();
                 return engine::Json();
               }));
  e.timers.Play(name);
}

}  // namespace curio::game
