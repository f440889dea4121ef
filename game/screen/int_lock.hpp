#pragma once
// The game's own small widgets that every start adds: the input blocker `int_lock` ("assets/interface/int_lock")
// and the date-time card `int_datetime` ("assets/interface/int_datetime").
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

// The date-time card of the optional widgets; the hub adds it at every start and no level shows it.
class IntDatetime : public Widget {
 public:
  static constexpr const char* kName = "int_datetime";
  explicit IntDatetime(Game& game) : Widget(game, kName) {}

  void Init(int z) override;
};

}  // namespace curio::game
