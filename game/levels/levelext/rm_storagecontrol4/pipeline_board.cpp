/*
 * Steps the pipe sections round and carries their states to and from a saved entry, as a plain
 * list under one key.
 */
#include "game/levels/levelext/rm_storagecontrol4/pipeline_board.hpp"

#include <numbers>

namespace curio::game {

namespace {
constexpr const char* kField = "pipes_states";
}

std::pair<double, double> PipelineBoard::Turn(int section) {
  if (section < 1 || section > kSections) return {0, 0};
  int& s = states_[section - 1];
  const double from = Degrees(s);
  // Taken before the state moves on: state 2 turns from 60 to 120 and becomes 3.
  const double to = s * kStep;
  s = s + 1 > kStates ? 1 : s + 1;
  return {from, to};
}

double PipelineBoard::Angle(int state) { return -Degrees(state) * std::numbers::pi / 180.0; }

void PipelineBoard::Save(engine::Json& entry) const {
  engine::Json list = engine::Json::array();
  for (int s : states_) list.push_back(s);
  entry[kField] = list;
}

bool PipelineBoard::HasSaved(const engine::Json& entry) { return entry.is_object() && entry.contains(kField); }

bool PipelineBoard::Load(const engine::Json& entry) {
  if (!HasSaved(entry)) return false;
  const engine::Json& list = entry[kField];
  if (!list.is_array() || list.size() != kSections) return false;
  // Filled first and copied over only when complete, so a bad entry halfway leaves the board
  // untouched.
  States read{};
  for (int i = 0; i < kSections; ++i) {
    const engine::Json& v = list[i];
    if (!v.is_number()) return false;
    const double d = v.get<double>();
    // The range is tested before the cast, which also refuses NaN; 2.0 passes and 2.5 does not.
    if (!(d >= 1 && d <= kStates) || d != static_cast<int>(d)) return false;
    read[i] = static_cast<int>(d);
  }
  states_ = read;
  return true;
}

}  // namespace curio::game
