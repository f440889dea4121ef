#pragma once
// The rules of the domino puzzle: sixteen dominoes of fixed orientation in sixteen slots, swapped two of one
// orientation at a time, won when all fifteen links between touching halves match. No engine calls.
#include <array>
#include <optional>
#include <vector>

#include "engine/json.hpp"

namespace curio::game {

class DominoBoard {
 public:
  static constexpr int kCount = 16;
  using Arrangement = std::array<int, kCount>;  // the domino in each slot (slot 1 first)

  struct Link {
    int slot, half, other_slot, other_half;
  };

  static const Arrangement& StartArrangement();
  static const Arrangement& Solution();
  static const std::vector<Link>& Links();
  static bool Vertical(int domino);
  static int HalfValue(int domino, int half);
  static std::array<double, 2> SlotPosition(int slot);

  DominoBoard() : value_(StartArrangement()) {}

  const Arrangement& value() const { return value_; }
  int At(int slot) const { return value_[slot - 1]; }
  int SlotOf(int domino) const;
  bool Holds(const Link& link) const;
  // The lit halves: {domino, half} of every link that holds.
  std::vector<std::array<int, 2>> LitHalves() const;
  bool IsWin() const;

  // The click rule's swap of two dominoes (same orientation); false when they cannot be swapped.
  bool Swap(int domino_a, int domino_b);
  void Reset() { value_ = StartArrangement(); }
  void Solve() { value_ = Solution(); }

  // `value` of the entry: 16 domino numbers by slot.
  engine::Json Save() const;
  // Takes a saved arrangement when it holds each domino once and every one in a slot of its orientation.
  bool Load(const engine::Json& value);

  // The selection of the click rule.
  std::optional<int> current;

 private:
  Arrangement value_;
};

}  // namespace curio::game
