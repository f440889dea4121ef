#pragma once
// The rules of a counting mini hidden-object puzzle, without the scene: a number of objects to find in any
// order, the task panel showing only how many are left. Its saved fields are `found`, `task` (1 still to find,
// 0 found) and `marked`.
#include <vector>

#include "engine/json.hpp"

namespace curio::game {

class CountFinds {
 public:
  explicit CountFinds(int count = 6) : task_(count, 1) {}

  void Reset() { task_.assign(task_.size(), 1); }
  int Count() const { return static_cast<int>(task_.size()); }
  // Object i (1 to Count) found; false for an index out of range or one found before.
  bool Find(int i);
  bool IsFound(int i) const { return i >= 1 && i <= Count() && task_[i - 1] == 0; }
  int Found() const;
  int Left() const { return Count() - Found(); }
  bool IsWin() const { return Left() == 0; }
  // The lowest object still to find, 0 when none.
  int FirstOpen() const;

  void Write(engine::Json& entry) const;
  void Load(const engine::Json& entry);

 private:
  std::vector<int> task_;
};

}  // namespace curio::game
