#include "game/cheats/ld.hpp"

#include "engine/engine.hpp"
#include "game/rules/common_impl.hpp"

namespace curio::game::ld {

namespace {
constexpr const char* kParent = "cmn_timers";
constexpr const char* kTempPrefix = "tmr_global_temp_timer_";
constexpr int kMaxNumber = 100000;
}  // namespace

std::vector<std::string> StringDivide(const std::string& text, const std::string& separator) {
  return CommonImpl::StringDivide(text, separator);
}

void StartTimer(Game& game, double seconds, std::function<void()> fn) {
  auto& e = game.engine;
  std::string name;
  do {
    name = kTempPrefix + std::to_string(e.random.Int(1, kMaxNumber));
  } while (e.scene.Exists(name));
  StartTimer(game, name, seconds, std::move(fn));
}

void StartTimer(Game& game, const std::string& name, double seconds, std::function<void()> fn) {
  auto& e = game.engine;
  // Creating replaces a timer of that name still pending, so its old end never runs.
  e.timers.Create(name, e.scene.Exists(kParent) ? kParent : engine::Scene::kLevelInternal, seconds);
  engine::Engine* eng = &e;
  e.scene.Bind(name, engine::Trigger::End, engine::Handler([eng, name, fn](const engine::PointerEvent&) {
                 eng->scene.Delete(name);
                 if (fn) fn();
                 return engine::Json();
               }));
  e.timers.Play(name);
}

engine::Json TableContains(const engine::Json& collection, const engine::Json& value, bool want_key) {
  engine::Json key = 0;
  bool found = false;
  auto visit = [&](const engine::Json& k, const engine::Json& entry) {
    bool match = false;
    if (entry.is_array() || entry.is_object()) {
      for (const engine::Json& inner : entry) match = match || inner == value;
    } else {
      match = entry == value;
    }
    if (match) {
      found = true;
      key = k;
    }
  };
  if (collection.is_array()) {
    for (size_t i = 0; i < collection.size(); ++i) visit(engine::Json(i + 1), collection[i]);
  } else if (collection.is_object()) {
    for (auto it = collection.begin(); it != collection.end(); ++it) visit(engine::Json(it.key()), it.value());
  }
  if (want_key) return key;
  return found;
}

}  // namespace curio::game::ld
