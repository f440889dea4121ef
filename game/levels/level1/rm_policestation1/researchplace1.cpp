/*
 * Holds the puzzle's state as a stage number, four ring values and five found marks, and takes
 * only moves that fit the stage: TurnRing in stage 1, FindDetail in stage 2. Other moves change
 * nothing. The last turn does not change the stage by itself; the caller sees `stage_done` and
 * calls NextStage when its animation is over.
 */
#include "game/levels/level1/rm_policestation1/researchplace1.hpp"

namespace curio::game {

namespace {
bool Ring(int r) { return r >= 1 && r <= Researchplace1Board::kRings; }
bool Detail(int i) { return i >= 1 && i <= Researchplace1Board::kDetails; }
}  // namespace

void Researchplace1Board::Restart() {
  stage_ = 1;
  rounds_ = kStart;
  items_.fill(false);
}

void Researchplace1Board::Reset() {
  if (stage_ == 1)
    rounds_ = kStart;
  else
    items_.fill(false);
}

bool Researchplace1Board::Turnable(int ring) const {
  return stage_ == 1 && Ring(ring) && rounds_[ring - 1] != kWin[ring - 1];
}

Researchplace1Board::Turn Researchplace1Board::TurnRing(int ring) {
  Turn t;
  if (!Turnable(ring)) return t;
  int& v = rounds_[ring - 1];
  t.from = Angle(v);
  ++v;
  t.to = Angle(v);
  // The end angle is taken before the value wraps, so the ring keeps its direction. From value 8
  // it turns from -5.495 to -6.28, and only then becomes 1, whose own angle is 0.
  if (v >= kLastValue) v = 1;
  t.solved = v == kWin[ring - 1];
  t.stage_done = IsNextStage();
  return t;
}

bool Researchplace1Board::Findable(int detail) const { return stage_ == 2 && Detail(detail) && !items_[detail - 1]; }

bool Researchplace1Board::FindDetail(int detail) {
  if (!Findable(detail)) return false;
  items_[detail - 1] = true;
  return IsWin();
}

bool Researchplace1Board::IsNextStage() const { return rounds_ == kWin; }

bool Researchplace1Board::IsWin() const {
  for (bool f : items_)
    if (!f) return false;
  return true;
}

Json Researchplace1Board::Rounds() const {
  Json out = Json::array();
  for (int v : rounds_) out.push_back(v);
  return out;
}

Json Researchplace1Board::Items() const {
  Json out = Json::array();
  for (bool f : items_) out.push_back(f);
  return out;
}

void Researchplace1Board::Load(const Json& entry) {
  Restart();
  if (!entry.is_object()) return;
  if (auto s = entry.find("stage"); s != entry.end() && s->is_number_integer() && (*s == 1 || *s == 2))
    stage_ = s->get<int>();
  if (auto r = entry.find("rounds"); r != entry.end() && r->is_array() && r->size() == kRings) {
    bool ok = true;
    // One bad value drops the whole list. The range is 1 to 8, as TurnRing leaves no 9 behind.
    for (const Json& v : *r) ok = ok && v.is_number_integer() && v.get<int>() >= 1 && v.get<int>() < kLastValue;
    if (ok)
      for (int i = 0; i < kRings; ++i) rounds_[i] = (*r)[i].get<int>();
  }
  if (auto it = entry.find("items"); it != entry.end() && it->is_array() && it->size() == kDetails) {
    bool ok = true;
    for (const Json& v : *it) ok = ok && v.is_boolean();
    if (ok)
      for (int i = 0; i < kDetails; ++i) items_[i] = (*it)[i].get<bool>();
  }
  // The turn that solved the rings is saved before its stage change ends: a load goes on in stage 2.
  if (stage_ == 1 && IsNextStage()) stage_ = 2;
}

}  // namespace curio::game
