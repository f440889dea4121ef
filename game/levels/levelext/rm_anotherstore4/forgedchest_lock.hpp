#pragma once
// The rules of the forged chest's lock: three buttons, each stepping its picture through the states 1, 2, 3 and
// round again; the chest opens when all three show 1. No engine calls.
#include <array>
#include <string>

#include "engine/json.hpp"

namespace curio::game {

class ForgedChestLock {
 public:
  static constexpr int kButtons = 3;
  static constexpr int kFirst = 1;
  static constexpr int kLast = 3;
  using Values = std::array<int, kButtons>;
  static constexpr Values kStart{2, 3, 2};
  static constexpr Values kWin{1, 1, 1};

  // The picture of picture `item` (1..3) in `state`.
  static std::string Picture(int item, int state);
  // The button `obj_forgedchest4_button_<b>`.
  static std::string Button(int button);

  const Values& Value() const { return value_; }
  int Value(int item) const { return item >= 1 && item <= kButtons ? value_[item - 1] : 0; }
  // Steps picture `button` on by one (3 turns to 1) and answers its new state; 0 for no such button.
  int Click(int button);
  bool IsWin() const { return value_ == kWin; }
  // The first button, in the order 1, 2, 3, whose picture is not solved; 0 when all are.
  int FirstWrong() const;

  // The record's values of a fresh level: the start position.
  void Init() { value_ = kStart; }
  // The saved `value` of the start and of the win.
  static void SaveStart(engine::Json& entry);
  static void SaveWon(engine::Json& entry);
  // Writes the state of picture `item` into its place of the saved `value` (the whole list when none is saved).
  void SavePlace(engine::Json& entry, int item) const;
  // Takes the saved `value`; a missing or damaged list leaves the record as it stands and answers false.
  bool Load(const engine::Json& entry);

 private:
  Values value_ = kStart;
};

}  // namespace curio::game
