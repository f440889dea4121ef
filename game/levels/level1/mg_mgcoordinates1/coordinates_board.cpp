/*
 * Keeps a puzzle's state as 25 slot values, two side slots and three ring indices, and changes it
 * by turning a ring or shifting the centre row. The rings and that row share places in `values_`,
 * so a tile moved by one can then be carried off by the other. A released angle goes through
 * `Reduce` and `SnapIndex`, and `TurnRing` compares the resulting index with the stored one to
 * learn how far to move. `Save` and `Load` carry the same three parts through JSON, with checks on
 * the way in.
 */
#include "game/levels/level1/mg_mgcoordinates1/coordinates_board.hpp"

#include <cmath>
#include <cstdlib>

#include "engine/angle.hpp"

namespace curio::game {

namespace {
constexpr int kRowSizes[7] = {1, 3, 5, 7, 5, 3, 1};

// Slots in row order: row, place, x, y, angle, start value, goal value.
struct SlotRow {
  int row, place;
  double x, y, angle;
  int start, goal;
};
// The entries must stand in the order `Idx` counts: row 2, place 3 is entry 3. Start and goal hold
// eight 2s each, and since turns and shifts only move values, a goal with another number of them
// could not be reached by play.
constexpr SlotRow kTable[CoordinatesBoard::kSlots] = {
    {1, 1, 1, -216, 0.000, 1, 1},    {2, 1, -107, -188, 0.523, 1, 1}, {2, 2, 1, -144, 0.000, 2, 2},
    {2, 3, 109, -186, -0.523, 2, 1}, {3, 1, -186, -109, 1.046, 2, 2}, {3, 2, -101, -102, 0.785, 1, 1},
    {3, 3, 1, -72, 0.000, 2, 2},     {3, 4, 102, -101, -0.785, 1, 1}, {3, 5, 188, -107, -1.046, 1, 2},
    {4, 1, -215, 0, 0.000, 1, 1},    {4, 2, -143, 0, 0.000, 1, 1},    {4, 3, -71, 0, 0.000, 1, 2},
    {4, 4, 1, 0, 0.000, 1, 1},       {4, 5, 73, 0, 0.000, 1, 2},      {4, 6, 145, 0, 0.000, 2, 1},
    {4, 7, 217, 0, 0.000, 1, 1},     {5, 1, -187, 108, 0.523, 1, 1},  {5, 2, -101, 101, 0.785, 2, 1},
    {5, 3, 1, 72, 0.000, 1, 2},      {5, 4, 103, 102, 0.785, 2, 1},   {5, 5, 188, 108, 1.046, 2, 1},
    {6, 1, -108, 188, -0.523, 1, 1}, {6, 2, 1, 144, 0.000, 1, 2},     {6, 3, 109, 187, 0.523, 1, 1},
    {7, 1, 1, 216, 0.000, 1, 1},
};

// Adds the sizes of the rows above, then the place counted from 0: row 4, place 1 gives 1 + 3 + 5
// + 0 = 9. Neither argument is checked.
int Idx(int row, int place) {
  int k = 0;
  for (int r = 1; r < row; ++r) k += kRowSizes[r - 1];
  return k + place - 1;
}

const std::vector<std::vector<int>>& Rings() {
  // Place 4.4 is in no ring, so only the shifts change it.
  static const std::vector<std::vector<int>> rings = {
      {Idx(1, 1), Idx(2, 3), Idx(3, 5), Idx(4, 7), Idx(5, 5), Idx(6, 3), Idx(7, 1), Idx(6, 1), Idx(5, 1), Idx(4, 1),
       Idx(3, 1), Idx(2, 1)},
      {Idx(2, 2), Idx(3, 4), Idx(4, 6), Idx(5, 4), Idx(6, 2), Idx(5, 2), Idx(4, 2), Idx(3, 2)},
      {Idx(3, 3), Idx(4, 5), Idx(5, 3), Idx(4, 3)},
  };
  return rings;
}

const std::vector<std::vector<double>>& Angles() {
  // Each list has one angle more than its ring has places: the last is the full turn, which looks
  // like the first but has its own index.
  static const std::vector<std::vector<double>> angles = {
      {0, 0.523, 1.046, 1.570, 2.093, 2.616, 3.14, 3.663, 4.186, 4.710, 5.233, 5.756, 6.28},
      {0, 0.785, 1.570, 2.355, 3.140, 3.925, 4.71, 5.495, 6.280},
      {0, 1.570, 3.140, 4.710, 6.280},
  };
  return angles;
}

// For ring 1 this is just under half a step of 0.523; for rings 2 and 3 it is more than half, so
// two neighbouring angles can both be within it.
constexpr double kTolerance[3] = {0.261, 0.524, 0.786};
// The places of the goal pattern's picture pieces.
const int kGoalPictures[8] = {Idx(2, 2), Idx(3, 1), Idx(3, 3), Idx(3, 5), Idx(4, 3), Idx(4, 5), Idx(5, 3), Idx(6, 2)};

bool ValidRing(int ring) { return ring >= 1 && ring <= CoordinatesBoard::kRings; }
}  // namespace

const std::array<CoordSlot, CoordinatesBoard::kSlots>& CoordinatesBoard::Slots() {
  static const std::array<CoordSlot, kSlots> slots = [] {
    std::array<CoordSlot, kSlots> s{};
    for (int k = 0; k < kSlots; ++k) s[k] = {kTable[k].row, kTable[k].place, kTable[k].x, kTable[k].y, kTable[k].angle};
    return s;
  }();
  return slots;
}

int CoordinatesBoard::SlotIndex(int row, int place) { return Idx(row, place); }
const std::vector<int>& CoordinatesBoard::RingPlaces(int ring) { return Rings()[ring - 1]; }
const std::vector<double>& CoordinatesBoard::RingAngles(int ring) { return Angles()[ring - 1]; }
double CoordinatesBoard::Tolerance(int ring) { return kTolerance[ring - 1]; }

const std::array<double, 9>& CoordinatesBoard::TrackX() {
  static const std::array<double, 9> x = {-287, -215, -143, -71, 1, 73, 145, 217, 289};
  return x;
}

double CoordinatesBoard::Reduce(double a) { return engine::WrapTurns(a); }

int CoordinatesBoard::SnapIndex(int ring, double reduced) {
  const std::vector<double>& angles = RingAngles(ring);
  // The lowest index within the tolerance wins. On ring 2, 0.5 gives index 1, because 0.5 < 0.524
  // ends the search before 0.785 is tried.
  for (size_t i = 0; i < angles.size(); ++i)
    if (std::abs(angles[i] - reduced) < Tolerance(ring)) return static_cast<int>(i) + 1;
  // Reached when no angle is within the tolerance, as in the narrow gaps of ring 1. A tie keeps
  // the lower index.
  size_t best = 0;
  for (size_t i = 1; i < angles.size(); ++i)
    if (std::abs(angles[i] - reduced) < std::abs(angles[best] - reduced)) best = i;
  return static_cast<int>(best) + 1;
}

void CoordinatesBoard::Restart() {
  for (int k = 0; k < kSlots; ++k) values_[k] = kTable[k].start;
  cache_ = {0, 0};
  index_ = {1, 1, 1};
}

void CoordinatesBoard::Solve() {
  for (int k = 0; k < kSlots; ++k) values_[k] = kTable[k].goal;
  cache_ = {0, 0};
  index_ = {1, 1, 1};
}

void CoordinatesBoard::TurnRing(int ring, int index) {
  // The ring is tested first because `RingAngles` uses it as an array position without a check.
  if (!ValidRing(ring) || index < 1 || index > static_cast<int>(RingAngles(ring).size())) return;
  const std::vector<int>& places = RingPlaces(ring);
  const size_t n = places.size();
  // Going from index 1 to 13 on ring 1 takes twelve steps over twelve places, which leaves the
  // values as they were.
  const int steps = std::abs(index - index_[ring - 1]);
  for (int s = 0; s < steps; ++s) {
    // Each step reads from a copy, since writing in place would overwrite values still to be
    // moved. A rising index gives each place the value of its clockwise neighbour: on ring 1,
    // place 1.1 takes the value of 2.3.
    std::vector<int> old(n);
    for (size_t p = 0; p < n; ++p) old[p] = values_[places[p]];
    for (size_t p = 0; p < n; ++p)
      values_[places[p]] = index > index_[ring - 1] ? old[(p + 1) % n] : old[(p + n - 1) % n];
  }
  // Set only after the loop, which still needs the old index to know the direction.
  index_[ring - 1] = index;
}

// From the start, the row 1 1 1 1 1 2 1 becomes 1 1 1 1 2 1 0 with a 1 in the left side slot. The
// 0 comes from the empty right side slot, and `ShiftRight` then undoes the move exactly.
void CoordinatesBoard::ShiftLeft() {
  if (cache_[0] != kEmpty) return;
  cache_[0] = values_[Idx(4, 1)];
  for (int p = 1; p < 7; ++p) values_[Idx(4, p)] = values_[Idx(4, p + 1)];
  values_[Idx(4, 7)] = cache_[1];
  cache_[1] = kEmpty;
}

void CoordinatesBoard::ShiftRight() {
  if (cache_[1] != kEmpty) return;
  cache_[1] = values_[Idx(4, 7)];
  // Runs downwards so that each place is read before it is overwritten.
  for (int p = 7; p > 1; --p) values_[Idx(4, p)] = values_[Idx(4, p - 1)];
  values_[Idx(4, 1)] = cache_[0];
  cache_[0] = kEmpty;
}

bool CoordinatesBoard::IsWin() const {
  // Only the picture places are tested. With eight 2s on the board, filling these eight leaves
  // none for elsewhere, and an empty slot elsewhere does not prevent a win.
  for (int k : kGoalPictures)
    if (values_[k] != kPicture) return false;
  return true;
}

void CoordinatesBoard::Save(engine::Json& entry) const {
  engine::Json rows = engine::Json::array();
  int k = 0;
  for (int size : kRowSizes) {
    engine::Json row = engine::Json::array();
    for (int p = 0; p < size; ++p) row.push_back(values_[k++]);
    rows.push_back(std::move(row));
  }
  entry["cur_state"] = std::move(rows);
  entry["cache"] = {cache_[0], cache_[1]};
  entry["cur_ang"] = {index_[0], index_[1], index_[2]};
}

void CoordinatesBoard::Load(const engine::Json& entry) {
  auto value_ok = [](const engine::Json& v) { return v.is_number_integer() && v.get<int>() >= 0 && v.get<int>() <= 2; };
  if (auto it = entry.find("cur_state"); it != entry.end() && it->is_array() && it->size() == 7) {
    // All seven rows are checked before the first value is written, so a damaged list cannot leave
    // the board half loaded.
    bool ok = true;
    for (size_t r = 0; r < 7 && ok; ++r) {
      const engine::Json& row = (*it)[r];
      ok = row.is_array() && row.size() == static_cast<size_t>(kRowSizes[r]);
      for (size_t p = 0; ok && p < row.size(); ++p) ok = value_ok(row[p]);
    }
    if (ok) {
      int k = 0;
      for (const engine::Json& row : *it)
        for (const engine::Json& v : row) values_[k++] = v.get<int>();
    }
  }
  if (auto it = entry.find("cache");
      it != entry.end() && it->is_array() && it->size() == 2 && value_ok((*it)[0]) && value_ok((*it)[1]))
    cache_ = {(*it)[0].get<int>(), (*it)[1].get<int>()};
  // Unlike the two fields above, this one is taken ring by ring: a bad index leaves just that
  // ring's own in place.
  if (auto it = entry.find("cur_ang"); it != entry.end() && it->is_array() && it->size() == 3) {
    for (int ring = 1; ring <= kRings; ++ring) {
      const engine::Json& v = (*it)[ring - 1];
      const int max = static_cast<int>(RingAngles(ring).size());
      if (v.is_number_integer() && v.get<int>() >= 1 && v.get<int>() <= max) index_[ring - 1] = v.get<int>();
    }
  }
}

}  // namespace curio::game
