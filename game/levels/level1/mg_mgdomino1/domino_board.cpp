/*
 * Holds which domino lies in which slot and judges the arrangement by the values that meet at
 * fixed links between slots. `value_` always holds each domino once, in a slot of its own
 * orientation: the start and the solution are built so, `Swap` exchanges two of one orientation,
 * and `Load` refuses anything else. Dominoes, slots and halves count from 1, the arrays from 0.
 */
#include "game/levels/level1/mg_mgdomino1/domino_board.hpp"

namespace curio::game {

namespace {
// Domino n: vertical, value of half 1, value of half 2.
struct Weight {
  bool vertical;
  int half1, half2;
};
constexpr Weight kWeights[DominoBoard::kCount] = {
    {true, 1, 2}, {false, 3, 4},  {false, 1, 5}, {true, 6, 1},  {false, 7, 8}, {false, 2, 1},
    {true, 9, 1}, {false, 10, 4}, {true, 9, 11}, {false, 9, 1}, {true, 8, 2},  {false, 11, 6},
    {true, 3, 5}, {true, 4, 7},   {false, 4, 2}, {true, 5, 10},
};
constexpr double kPositions[DominoBoard::kCount][2] = {
    {179, 193}, {299, 227}, {332, 347}, {212, 373}, {91, 403},  {245, 491}, {453, 371}, {485, 494},
    {608, 526}, {485, 259}, {608, 227}, {727, 258}, {849, 227}, {761, 370}, {793, 481}, {908, 516},
};
}  // namespace

const DominoBoard::Arrangement& DominoBoard::StartArrangement() {
  // Also defines each slot's orientation for `Load`, so a new start with another pattern of
  // orientations would make it refuse older saves.
  static const Arrangement a = {16, 15, 11, 12, 14, 13, 3, 9, 2, 1, 10, 4, 5, 6, 7, 8};
  return a;
}

const DominoBoard::Arrangement& DominoBoard::Solution() {
  static const Arrangement a = {9, 12, 4, 10, 7, 1, 3, 16, 8, 13, 2, 14, 15, 5, 11, 6};
  return a;
}

const std::vector<DominoBoard::Link>& DominoBoard::Links() {
  // Slot, half, other slot, other half. In the solution the first link joins half 2 of domino 9
  // with half 1 of domino 12, both 11.
  static const std::vector<Link> links = {
      {1, 2, 2, 1},   {2, 2, 3, 1},   {3, 2, 4, 2},   {4, 1, 5, 1},   {6, 1, 4, 2},
      {7, 1, 3, 2},   {8, 1, 7, 2},   {9, 1, 8, 2},   {10, 2, 7, 2},  {11, 1, 10, 1},
      {12, 1, 11, 2}, {13, 1, 12, 1}, {14, 1, 12, 2}, {15, 1, 14, 2}, {16, 1, 15, 2},
  };
  return links;
}

bool DominoBoard::Vertical(int domino) { return kWeights[domino - 1].vertical; }

int DominoBoard::HalfValue(int domino, int half) {
  return half == 1 ? kWeights[domino - 1].half1 : kWeights[domino - 1].half2;
}

std::array<double, 2> DominoBoard::SlotPosition(int slot) { return {kPositions[slot - 1][0], kPositions[slot - 1][1]}; }

int DominoBoard::SlotOf(int domino) const {
  for (int s = 0; s < kCount; ++s)
    if (value_[s] == domino) return s + 1;
  // 0 means that the domino is in no slot.
  return 0;
}

bool DominoBoard::Holds(const Link& l) const {
  return HalfValue(At(l.slot), l.half) == HalfValue(At(l.other_slot), l.other_half);
}

// A half that touches several others can be listed more than once, as slot 7's half 2 is when both
// of its links hold.
std::vector<std::array<int, 2>> DominoBoard::LitHalves() const {
  std::vector<std::array<int, 2>> out;
  for (const Link& l : Links()) {
    if (!Holds(l)) continue;
    out.push_back({At(l.slot), l.half});
    out.push_back({At(l.other_slot), l.other_half});
  }
  return out;
}

// Tests the links rather than comparing with `Solution`, so any arrangement that satisfies them
// wins.
bool DominoBoard::IsWin() const {
  for (const Link& l : Links())
    if (!Holds(l)) return false;
  return true;
}

bool DominoBoard::Swap(int a, int b) {
  // The ranges come first because `Vertical` reads its table unchecked. They also ensure that
  // `SlotOf` finds both dominoes below.
  if (a < 1 || a > kCount || b < 1 || b > kCount || a == b || Vertical(a) != Vertical(b)) return false;
  const int sa = SlotOf(a), sb = SlotOf(b);
  value_[sa - 1] = b;
  value_[sb - 1] = a;
  return true;
}

engine::Json DominoBoard::Save() const {
  engine::Json out = engine::Json::array();
  for (int d : value_) out.push_back(d);
  return out;
}

bool DominoBoard::Load(const engine::Json& value) {
  if (!value.is_array() || value.size() != kCount) return false;
  // Filled aside and copied at the end, so a refused save leaves the board untouched.
  Arrangement a{};
  std::array<bool, kCount> seen{};
  for (int s = 0; s < kCount; ++s) {
    const engine::Json& v = value[s];
    if (!v.is_number_integer()) return false;
    const int d = v.get<int>();
    // Sixteen numbers from 1 to 16 without a repeat must include every domino.
    if (d < 1 || d > kCount || seen[d - 1]) return false;
    // A slot takes only dominoes of its own orientation, which the start arrangement shows.
    if (Vertical(d) != Vertical(StartArrangement()[s])) return false;
    seen[d - 1] = true;
    a[s] = d;
  }
  value_ = a;
  return true;
}

}  // namespace curio::game
