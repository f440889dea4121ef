/*
 * Keeps five done flags, numbered 1 to 5 for callers and stored at index 0 to 4, and turns them
 * into a JSON array and back.
 */
#include "game/levels/level1/rm_worldshall1/alchemist_table.hpp"

namespace curio::game {

bool AlchemistTable::Done(int i) {
  if (i < 1 || i > kCount || value_[i - 1]) return false;
  value_[i - 1] = true;
  return true;
}

bool AlchemistTable::IsWin() const {
  for (bool v : value_)
    if (!v) return false;
  return true;
}

int AlchemistTable::FirstOpen() const {
  for (int i = 0; i < kCount; ++i)
    if (!value_[i]) return i + 1;
  return 0;
}

engine::Json AlchemistTable::Items() const {
  engine::Json items = engine::Json::array();
  for (bool v : value_) items.push_back(v);
  return items;
}

void AlchemistTable::Load(const engine::Json& items) {
  // Cleared first, so a missing or short array leaves the items it lacks open.
  Reset();
  if (!items.is_array()) return;
  for (int i = 0; i < kCount && i < static_cast<int>(items.size()); ++i)
    value_[i] = items[i].is_boolean() && items[i].get<bool>();
}

}  // namespace curio::game
