/*
 * Registers the module classes of the mini hidden-object puzzles, then one factory for each
 * task-list class, keyed by the path it is loaded from.
 */
#include <memory>

#include "game/shell/module.hpp"
#include "game/widgets/mini_ho/mini_ho.hpp"
#include "game/widgets/mini_ho/mini_ho_classes.hpp"

namespace curio::game {

void RegisterMiniHo(Game& game) {
  auto& modules = game.engine.modules;
  RegisterMiniHoClasses(game);
  // The task lists' class modules, loaded by the interface's InitMiniHo after the host panel.
  const std::pair<const char*, const char*> kTaskClasses[] = {
      {"assets/shared/mini_ho/mini_ho_task_base", MiniHoTaskClassModule::kBase},
      {"assets/shared/mini_ho/mini_ho_task_symbol", MiniHoTaskClassModule::kSymbol},
      {"assets/shared/mini_ho/mini_ho_task_text", MiniHoTaskClassModule::kText},
      {"assets/shared/mini_ho/mini_ho_task_count", MiniHoTaskClassModule::kCount},
      {"assets/shared/mini_ho/mini_ho_task_pairs", MiniHoTaskClassModule::kPairs},
  };
  for (const auto& [path, name] : kTaskClasses) {
    // The factory outlives this loop, so it carries its own copy of the name; `game` is held by
    // reference and must live as long as the factory does.
    const std::string n = name;
    modules.Register(path, [&game, n] { return std::make_unique<MiniHoTaskClassModule>(game, n); });
  }
}

}  // namespace curio::game
