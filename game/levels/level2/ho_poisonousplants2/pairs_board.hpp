#pragma once
// The rules of the pairs scene: eight pairs found by selecting one half and then the other, three leaves that
// cover three halves until taken away, and the counter of pairs still to find. No engine calls.
#include <array>

#include "engine/json.hpp"

namespace curio::game {

class PairsBoard {
 public:
  static constexpr int kPairs = 8, kLeaves = 3;

  struct Half {
    int pair = 0;  // 1 to 8; 0 for none
    bool second = false;
    bool operator==(const Half&) const = default;
  };
  // The half that leaf L (1 to 3) covers.
  static Half Covered(int leaf);
  // Pairs still to find with that many found entries (two per pair), any half dropped.
  static int Left(int found_entries);

  enum class Press {
    kSelected,  // nothing was selected: the pressed half is now
    kCleared,   // a half of another pair, or the selected half again: the selection is emptied
    kFound,     // the other half of the selected pair: the pair is found and the selection emptied
  };
  // A press on a half; `was` gets the selection it replaced (whose highlights go out).
  Press Select(Half half, Half* was = nullptr);
  const Half& Selected() const { return selected_; }
  void ClearSelection() { selected_ = {}; }

  bool Covers(int leaf) const { return leaf >= 1 && leaf <= kLeaves && leaves_[leaf - 1] == 1; }
  // The leaf is taken away; false when it already was or there is no such leaf.
  bool TakeLeaf(int leaf);
  void ResetLeaves() { leaves_ = {1, 1, 1}; }

  // The saved `leaves_states`: three numbers, 1 while the leaf covers, 0 once gone.
  void SaveLeaves(engine::Json& entry) const;
  // Takes a saved list of three 0/1; anything else leaves every leaf covering and answers false.
  bool LoadLeaves(const engine::Json& entry);

 private:
  Half selected_{};
  std::array<int, kLeaves> leaves_{1, 1, 1};
};

}  // namespace curio::game
