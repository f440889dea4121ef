/*
 * Lights five candles in order with two counters: value_ rises when a match hits, saved_ only when
 * that candle's lighting ends, so a save made in between does not count a candle that is still
 * lighting. DropMatch comes first, and EndLighting follows with the candle it returned.
 */
#include "game/levels/level2/rm_anotherstore2/artifactorstable_board.hpp"

#include "engine/json_input.hpp"
#include "game/levels/level2/saved_fields.hpp"

namespace curio::game {

namespace {
constexpr int kStillFlames[CandleTable::kCandles] = {2, 1, 3, 4, 5};
}  // namespace

int CandleTable::StillFlame(int candle) { return candle >= 1 && candle <= kCandles ? kStillFlames[candle - 1] : 0; }

std::string CandleTable::DropArea(int candle) {
  return "obj_artifactorstable2_ritualcandle2_" + std::to_string(candle);
}

CandleTable::Drop CandleTable::DropMatch(bool hits_due) {
  if (!hits_due || IsWin()) return {};
  // A hit on candle 4 gives {4, true}; a hit on candle 5 raises value_ to 6 and gives {5, false},
  // so the last candle also uses up the match.
  const int lit = value_++;
  return {lit, !IsWin()};
}

CandleTable::LightingEnd CandleTable::EndLighting(int candle) {
  LightingEnd end;
  end.won = IsWin();
  if (end.won || candle < 1 || candle > kCandles) return end;
  // Read before saved_ rises below, when it could no longer be 1.
  end.first = saved_ == 1;
  // One lighting ends at a time (input is locked through it), in the order they began.
  if (saved_ <= candle) saved_ = candle + 1;
  return end;
}

bool CandleTable::TakeWinAnim() {
  if (win_anim_) return false;
  win_anim_ = true;
  return true;
}

void CandleTable::Save(engine::Json& entry) const {
  if (!entry.is_object()) entry = engine::Json::object();
  entry["value"] = saved_;
}

bool CandleTable::Load(const engine::Json& entry) {
  const engine::Json* v = level2::Field(entry, "value");
  const std::optional<int> value = v && v->is_number() ? engine::IntFromJson(*v) : std::nullopt;
  if (!value || *value < 1 || *value > kCandles) {
    value_ = saved_ = 1;
    return false;
  }
  value_ = saved_ = *value;
  return true;
}

}  // namespace curio::game
