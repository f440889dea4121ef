#pragma once
// The rules of the alchemist table, without the scene: five items, each clicked once in any order; all five
// done wins. Each item plays its own sound number.
#include <array>

#include "engine/json.hpp"

namespace curio::game {

class AlchemistTable {
 public:
  static constexpr int kCount = 5;
  static constexpr std::array<int, kCount> kSounds = {4, 2, 3, 5, 1};

  void Reset() { value_.fill(false); }
  // Item i (1 to kCount) done; false for an index out of range or an item already done.
  bool Done(int i);
  bool IsDone(int i) const { return i >= 1 && i <= kCount && value_[i - 1]; }
  bool IsWin() const;
  // The lowest item not done (1 to kCount), or 0 when all are.
  int FirstOpen() const;
  static int Sound(int i) { return i >= 1 && i <= kCount ? kSounds[i - 1] : 0; }

  // The saved `items`: one boolean per item.
  engine::Json Items() const;
  void Load(const engine::Json& items);

 private:
  std::array<bool, kCount> value_{};
};

}  // namespace curio::game
