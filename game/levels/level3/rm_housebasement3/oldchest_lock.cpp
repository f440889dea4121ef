/*
 * Turns and compares the rolls of a combination lock and moves them to and from a saved JSON
 * entry. A list read back is checked as a whole before any roll changes, so a damaged save leaves
 * the rolls as they were.
 */
#include "game/levels/level3/rm_housebasement3/oldchest_lock.hpp"

namespace curio::game {

namespace {
bool Symbol(const engine::Json& v) {
  return v.is_number_integer() && v.get<int>() >= OldChestLock::kFirst && v.get<int>() <= OldChestLock::kLast;
}
// One bad element rejects the whole list: 3, 2, 6 fails just as a list of two does, and so does a
// symbol stored as text.
bool Readable(const engine::Json* list) {
  if (!list || !list->is_array() || list->size() != OldChestLock::kRolls) return false;
  for (const auto& v : *list)
    if (!Symbol(v)) return false;
  return true;
}
engine::Json List(const OldChestLock::Rolls& rolls) {
  engine::Json out = engine::Json::array();
  for (int v : rolls) out.push_back(v);
  return out;
}
}  // namespace

int OldChestLock::Turn(int roll) {
  if (roll < 1 || roll > kRolls) return 0;
  int& v = value_[roll - 1];
  v = v >= kLast ? kFirst : v + 1;
  return v;
}

int OldChestLock::FirstWrong() const {
  for (int i = 0; i < kRolls; ++i)
    if (value_[i] != kWin[i]) return i + 1;
  return 0;
}

bool OldChestLock::Load(const engine::Json& entry) {
  const engine::Json* list = entry.is_object() && entry.contains("value") ? &entry["value"] : nullptr;
  if (!Readable(list)) return false;
  for (int i = 0; i < kRolls; ++i) value_[i] = (*list)[i].get<int>();
  return true;
}

void OldChestLock::SaveStart(engine::Json& entry) {
  entry["start"] = 1;
  entry["value"] = List(kStart);
}

void OldChestLock::SaveRoll(engine::Json& entry, int roll) const {
  if (roll < 1 || roll > kRolls) return;
  // The check comes before the single write below, which needs an array that already has all three
  // places.
  if (!entry.contains("value") || !Readable(&entry["value"])) {
    entry["value"] = List(value_);
    return;
  }
  entry["value"][roll - 1] = value_[roll - 1];
}

}  // namespace curio::game
