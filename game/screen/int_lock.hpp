#pragma once
// The input blocker `int_lock` ("assets/interface/int_lock"), which every start adds.
#include "game/widgets/widget.hpp"

namespace curio::game {

// The full-screen input blocker: its area "obj_int_lock" takes every tap while its input is on.
class IntLock : public Widget {
 public:
  static constexpr const char* kName = "int_lock";
  static constexpr const char* kArea = "obj_int_lock";
  explicit IntLock(Game& game) : Widget(game, kName) {}

  void Init(int z) override;
  void Show() override;
  void Hide() override;
};

}  // namespace curio::game
