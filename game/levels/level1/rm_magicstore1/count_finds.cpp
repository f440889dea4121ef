/*
 * Marks objects as found in a list of numbers and works its counts out from that list, so Load
 * needs only the saved `task` and ignores `found` and `marked`.
 */
#include "game/levels/level1/rm_magicstore1/count_finds.hpp"

namespace curio::game {

bool CountFinds::Find(int i) {
  if (i < 1 || i > Count() || task_[i - 1] == 0) return false;
  task_[i - 1] = 0;
  return true;
}

int CountFinds::Found() const {
  int n = 0;
  for (int t : task_) n += t == 0 ? 1 : 0;
  return n;
}

// With six objects and numbers 1 and 3 found, the list is 0 1 0 1 1 1: Found gives 2, and this
// gives 2, an index counted from 1.
int CountFinds::FirstOpen() const {
  for (int i = 0; i < Count(); ++i)
    if (task_[i] != 0) return i + 1;
  return 0;
}

void CountFinds::Write(engine::Json& entry) const {
  if (!entry.is_object()) entry = engine::Json::object();
  entry["found"] = Found();
  entry["task"] = task_;
  entry["marked"] = std::vector<int>(task_.size(), 0);
}

void CountFinds::Load(const engine::Json& entry) {
  Reset();
  if (!entry.is_object()) return;
  auto it = entry.find("task");
  if (it == entry.end() || !it->is_array()) return;
  // A damaged list keeps what it cannot give still to find.
  for (int i = 0; i < Count() && i < static_cast<int>(it->size()); ++i)
    if ((*it)[i].is_number() && (*it)[i].get<double>() == 0) task_[i] = 0;
}

}  // namespace curio::game
