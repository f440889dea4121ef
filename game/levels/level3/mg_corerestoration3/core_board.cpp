/*
 * Keeps the state of the crystal game: the stage, the filled slots, the lives and the disc's
 * angle. A caught colour goes through CatchColour, whose answer tells the caller whether to go on,
 * change stage, finish or take a life; a catch by itself changes neither stage nor lives. Save
 * writes the same four fields that Load checks.
 */
#include "game/levels/level3/mg_corerestoration3/core_board.hpp"

#include <cmath>

#include "engine/angle.hpp"

namespace curio::game {

const char* CoreBoard::ColourName(int colour) {
  static const char* const names[] = {"yellow", "blue", "purple", "green", "red", "black", "brown", "grey", "pinc"};
  return colour >= 1 && colour <= kColours ? names[colour - 1] : "";
}

const std::vector<int>& CoreBoard::Needed(int stage) {
  static const std::vector<int> first = {1, 2}, second = {1, 3, 4, 5};
  return stage == 2 ? second : first;
}

double CoreBoard::Wrap(double a) { return engine::WrapTurns(a); }

double CoreBoard::Bearing(double dx, double dy) { return std::atan2(dx, dy); }

// Three lives give 399, two about 266.3 and one about 133.7; with none a strip of width 1 stays.
double CoreBoard::BarWidth(int lives) { return 398.0 / 3 * (lives > 0 ? lives : 0) + 1; }

// Takes the first free slot that needs the colour. In stage 2 colour 4 fills slot 3, and a second
// crystal of colour 4 finds that slot taken and counts as wrong.
CoreBoard::Caught CoreBoard::CatchColour(int colour) {
  const std::vector<int>& need = Needed(stage_);
  std::vector<bool>& slots = caught_[stage_ - 1];
  for (size_t k = 0; k < need.size(); ++k) {
    if (need[k] != colour || slots[k]) continue;
    slots[k] = true;
    bool all = true;
    for (bool s : slots) all = all && s;
    const int slot = static_cast<int>(k) + 1;
    if (!all) return {Catch::kSlot, slot};
    return {stage_ == kStages ? Catch::kWon : Catch::kStageDone, slot};
  }
  return {Catch::kWrong, 0};
}

// Earlier stages keep their flags and the angle stays, while Reset clears both.
void CoreBoard::RestartStage() {
  health_ = kLives;
  for (int s = stage_; s <= kStages; ++s) caught_[s - 1].assign(caught_[s - 1].size(), false);
}

void CoreBoard::NextStage() {
  if (stage_ < kStages) ++stage_;
}

void CoreBoard::Reset() {
  health_ = kLives;
  angle_ = 0;
  for (auto& slots : caught_) slots.assign(slots.size(), false);
}

void CoreBoard::Save(engine::Json& entry) const {
  entry["stage"] = stage_;
  entry["health"] = health_;
  entry["ang"] = angle_;
  engine::Json value = engine::Json::array();
  for (const auto& slots : caught_) {
    engine::Json s = engine::Json::array();
    for (bool c : slots) s.push_back(c);
    value.push_back(std::move(s));
  }
  entry["value"] = std::move(value);
}

void CoreBoard::SaveFresh(engine::Json& entry) { CoreBoard{}.Save(entry); }

bool CoreBoard::Load(const engine::Json& entry) {
  if (!entry.is_object()) return false;
  auto num = [&](const char* key) -> const engine::Json* {
    const auto it = entry.find(key);
    return it != entry.end() && it->is_number() ? &*it : nullptr;
  };
  const engine::Json* stage = num("stage");
  const engine::Json* health = num("health");
  const engine::Json* ang = num("ang");
  const auto value = entry.find("value");
  if (!stage || !health || !ang || value == entry.end() || !value->is_array() || value->size() != kStages) return false;
  const double s = stage->get<double>(), h = health->get<double>(), a = ang->get<double>();
  if ((s != 1 && s != 2) || (h != 1 && h != 2 && h != 3) || !std::isfinite(a)) return false;
  // The flags are read into a copy and the members are set only after the last check, so a bad
  // entry can't leave the board half changed. The copy also supplies the expected length of each
  // list.
  std::array<std::vector<bool>, kStages> caught = caught_;
  for (int k = 0; k < kStages; ++k) {
    const engine::Json& slots = (*value)[k];
    if (!slots.is_array() || slots.size() != caught[k].size()) return false;
    for (size_t i = 0; i < slots.size(); ++i) {
      if (!slots[i].is_boolean()) return false;
      caught[k][i] = slots[i].get<bool>();
    }
  }
  stage_ = static_cast<int>(s);
  health_ = static_cast<int>(h);
  angle_ = a;
  caught_ = caught;
  return true;
}

}  // namespace curio::game
