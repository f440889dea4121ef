#pragma once
// The rules of the coordinates puzzle: 25 tile slots in rows of 1, 3, 5, 7, 5, 3 and 1, three rings that turn by
// fixed steps, the centre row that shifts through two side slots, and the goal pattern. No engine calls.
#include <array>
#include <vector>

#include "engine/json.hpp"

namespace curio::game {

struct CoordSlot {
  int row = 0, place = 0;  // slot i.j: place j of row i, both from 1
  double x = 0, y = 0, angle = 0;
};

class CoordinatesBoard {
 public:
  static constexpr int kSlots = 25;
  static constexpr int kRings = 3;
  static constexpr int kEmpty = 0, kBlank = 1, kPicture = 2;

  // Slot k (0 to 24, in row order) with its position and angle in the board's frame.
  static const std::array<CoordSlot, kSlots>& Slots();
  static int SlotIndex(int row, int place);
  // Ring n (1 to 3): its places clockwise from the top (slot indices), its fixed angles and its tolerance.
  static const std::vector<int>& RingPlaces(int ring);
  static const std::vector<double>& RingAngles(int ring);
  static double Tolerance(int ring);
  // The nine x positions of the centre row's track: left side slot, places 4.1 to 4.7, right side slot.
  static const std::array<double, 9>& TrackX();

  // A released ring's angle brought near one turn: above 6 it loses 6.28 while above 6; below 0 it gains
  // 6.28 while below 0. The result is not tested again.
  static double Reduce(double angle);
  // The index (from 1) a ring released at the reduced angle snaps to: the first fixed angle within the
  // tolerance, else the nearest one, so the ring never rests between steps.
  static int SnapIndex(int ring, double reduced);

  CoordinatesBoard() { Restart(); }
  void Restart();
  void Solve();  // the goal arrangement, side slots empty, every ring at index 1

  // Moves the ring's values to index i (one place per step) and makes i its index.
  void TurnRing(int ring, int index);
  // The centre row through the side slots; a press whose side slot is full moves nothing.
  void ShiftLeft();
  void ShiftRight();
  bool IsWin() const;

  int Value(int slot) const { return values_[slot]; }
  int Value(int row, int place) const { return values_[SlotIndex(row, place)]; }
  void SetValue(int slot, int v) { values_[slot] = v; }
  int Cache(int side) const { return cache_[side]; }  // 0 left, 1 right
  int Index(int ring) const { return index_[ring - 1]; }

  // The saved fields: `cur_state` (7 lists), `cache` {left, right}, `cur_ang` {ring 1, 2, 3}.
  void Save(engine::Json& entry) const;
  // Takes what the entry holds; a field that is missing or damaged keeps the board's own.
  void Load(const engine::Json& entry);

 private:
  std::array<int, kSlots> values_{};
  std::array<int, 2> cache_{};
  std::array<int, kRings> index_{};
};

}  // namespace curio::game
