/*
 * Steps the three picture states of the chest's lock and moves them to and from the saved JSON
 * entry. A click changes only the states held in memory; the caller then stores that one place
 * with SavePlace, or SaveWon stores the whole winning list. From the start 2, 3, 2 the win takes
 * five clicks: two, one and two.
 */
#include "game/levels/levelext/rm_anotherstore4/forgedchest_lock.hpp"

#include "engine/json_input.hpp"

namespace curio::game {

namespace {
constexpr const char* kValue = "value";
constexpr const char* kPicture = "assets/levels/levelext/rm_anotherstore4/zz_forgedchest4/layers/item";

engine::Json ListOf(const ForgedChestLock::Values& v) { return engine::Json::array({v[0], v[1], v[2]}); }
}  // namespace

std::string ForgedChestLock::Picture(int item, int state) {
  return kPicture + std::to_string(item) + "_" + std::to_string(state);
}

std::string ForgedChestLock::Button(int button) { return "obj_forgedchest4_button_" + std::to_string(button); }

int ForgedChestLock::Click(int button) {
  if (button < 1 || button > kButtons) return 0;
  int& v = value_[button - 1];
  v = v >= kLast ? kFirst : v + 1;
  return v;
}

int ForgedChestLock::FirstWrong() const {
  for (int i = 0; i < kButtons; ++i)
    if (value_[i] != kWin[i]) return i + 1;
  return 0;
}

void ForgedChestLock::SaveStart(engine::Json& entry) {
  if (!entry.is_object()) entry = engine::Json::object();
  entry["start"] = 1;
  entry[kValue] = ListOf(kStart);
}

void ForgedChestLock::SaveWon(engine::Json& entry) {
  if (!entry.is_object()) entry = engine::Json::object();
  entry[kValue] = ListOf(kWin);
}

void ForgedChestLock::SavePlace(engine::Json& entry, int item) const {
  if (item < 1 || item > kButtons) return;
  if (!entry.is_object()) entry = engine::Json::object();
  engine::Json& v = entry[kValue];
  // A missing list or one of the wrong length cannot take a single place, so all three current
  // states are written instead.
  if (!v.is_array() || v.size() != kButtons) {
    v = ListOf(value_);
    return;
  }
  v[item - 1] = value_[item - 1];
}

bool ForgedChestLock::Load(const engine::Json& entry) {
  if (!entry.is_object()) return false;
  const auto it = entry.find(kValue);
  if (it == entry.end() || !it->is_array() || it->size() != kButtons) return false;
  // Read aside first, so a list such as 1, 2, 7 is refused without changing the first two states.
  Values read{};
  for (int i = 0; i < kButtons; ++i) {
    const std::optional<int> v = engine::IntFromJson((*it)[i]);
    if (!v || *v < kFirst || *v > kLast) return false;
    read[i] = *v;
  }
  value_ = read;
  return true;
}

}  // namespace curio::game
