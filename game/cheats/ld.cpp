#include "game/cheats/ld.hpp"

#include "engine/engine.hpp"
#include "game/rules/common_impl.hpp"
#include "game/shell/once_timer.hpp"

namespace curio::game::ld {

std::vector<std::string> StringDivide(const std::string& text, const std::string& separator) {
  return CommonImpl::StringDivide(text, separator);
}

void StartTimer(Game& game, double seconds, std::function<void()> fn) { StartOnceTimer(game, seconds, std::move(fn)); }

void StartTimer(Game& game, const std::string& name, double seconds, std::function<void()> fn) {
  StartOnceTimer(game, name, seconds, std::move(fn));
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
