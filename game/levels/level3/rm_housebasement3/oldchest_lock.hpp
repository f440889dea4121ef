#pragma once
// The rules of the old chest's combination lock: three rolls of five symbols; a click turns a roll to its next
// symbol (after 5 comes 1) and the lock opens at 3, 2, 5. No engine calls.
#include <array>

#include "engine/json.hpp"

namespace curio::game {

class OldChestLock {
 public:
  static constexpr int kRolls = 3;
  static constexpr int kFirst = 1, kLast = 5;
  using Rolls = std::array<int, kRolls>;
  static constexpr Rolls kStart{1, 4, 2};
  static constexpr Rolls kWin{3, 2, 5};

  const Rolls& Values() const { return value_; }
  int Value(int roll) const { return value_[roll - 1]; }
  // Turns roll 1..3 on; its new symbol (0 for no such roll).
  int Turn(int roll);
  bool IsWin() const { return value_ == kWin; }
  // The first roll, from 1, that does not show its solution symbol; 0 when none.
  int FirstWrong() const;
  // The saved `value` list into the rolls; false (rolls kept) when it is not three symbols 1..5.
  bool Load(const engine::Json& entry);
  // The start state of the saved entry: the whole list.
  static void SaveStart(engine::Json& entry);
  // One roll's symbol into the saved list; a missing or damaged list is written whole.
  void SaveRoll(engine::Json& entry, int roll) const;

 private:
  Rolls value_ = kStart;
};

}  // namespace curio::game
