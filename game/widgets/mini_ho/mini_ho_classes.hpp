#pragma once
// The class modules of the mini hidden-object task lists ("assets/shared/mini_ho/mini_ho_task_<kind>"). Loading
// one stands for the kind being there: it copies the host panel's font colour, which every list of its kind
// then takes when it is made.
#include <optional>
#include <string>

#include "game/widgets/mini_ho/mini_ho_task.hpp"
#include "game/shell/module.hpp"

namespace curio::game {

class MiniHoTaskClassModule : public GameModule {
 public:
  static constexpr const char* kBase = "MiniHoTaskBase";
  static constexpr const char* kSymbol = "MiniHoTaskSymbol";
  static constexpr const char* kText = "MiniHoTaskText";
  static constexpr const char* kCount = "MiniHoTaskCount";
  static constexpr const char* kPairs = "MiniHoTaskPairs";
  // The host panel's module, whose "FONTCOLOR" operation answers {R, G, B} while it exists.
  static constexpr const char* kHost = "int_taskpanel_mini_ho";

  MiniHoTaskClassModule(Game& game, std::string name);

  // Null when the host panel was not there at load time.
  std::optional<MiniHoColour> font;
};

}  // namespace curio::game
