#pragma once
// What this game's looks of the HUD buttons share: the binding of the button's input object to the core's
// MouseDown and the placement on wide screens, at the left or right edge.
#include <optional>
#include <string>

#include "game/shared/interface/widget.hpp"

namespace curio::game {

class HudButtonImpl : public WidgetImpl {
 public:
  struct Look {
    const char* input;               // the input object bound to the core's MouseDown
    std::optional<int> direction;    // -1 left edge, 1 right edge
    std::optional<double> position;  // x on the 1024-wide canvas
    bool places_itself = false;      // WIDESCREEN_UPDATE false: its own WideScreenUpdate places it
  };
  HudButtonImpl(Game& game, std::string name, Look look);

  void Init() override;
  bool HasWideScreenUpdate() const override { return look_.places_itself; }
  // The button stands at its position, moved by half of the width beyond 1024 towards its edge.
  void WideScreenUpdate() override;

 private:
  Look look_;
};

class IntButtonGuideImpl : public HudButtonImpl {
 public:
  static constexpr const char* kName = "int_button_guide_impl";
  static constexpr const char* kPath = "assets/interface/int_button_guide_impl";
  explicit IntButtonGuideImpl(Game& game) : HudButtonImpl(game, kName, {"obj_int_button_guide", -1, 0, false}) {}
};

class IntButtonMenuImpl : public HudButtonImpl {
 public:
  static constexpr const char* kName = "int_button_menu_impl";
  static constexpr const char* kPath = "assets/interface/int_button_menu_impl";
  explicit IntButtonMenuImpl(Game& game) : HudButtonImpl(game, kName, {"obj_int_button_menu", 1, 942, true}) {}
};

class IntButtonResetImpl : public HudButtonImpl {
 public:
  static constexpr const char* kName = "int_button_reset_impl";
  static constexpr const char* kPath = "assets/interface/int_button_reset_impl";
  explicit IntButtonResetImpl(Game& game)
      : HudButtonImpl(game, kName, {"obj_int_button_reset", std::nullopt, std::nullopt, false}) {}
};

}  // namespace curio::game
