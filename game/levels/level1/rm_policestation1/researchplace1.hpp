#pragma once
// The rules of the research place puzzle: four rings turned a step at a time to their marked value, then five
// details of a fingerprint to find. No engine calls: the room binds it to the scene and saves what it reports.
#include <array>

#include "game/rooms/room_api.hpp"

namespace curio::game {

class Researchplace1Board {
 public:
  static constexpr int kRings = 4;
  static constexpr int kDetails = 5;
  static constexpr int kLastValue = 9;  // a whole turn, which is value 1 again
  static constexpr std::array<int, kRings> kStart{4, 2, 5, 1};
  static constexpr std::array<int, kRings> kWin{1, 1, 1, 1};
  static constexpr double kStep = -0.785;

  Researchplace1Board() { Restart(); }

  // The start values: stage 1, the rings at their start values, no detail found.
  void Restart();
  // Back to the start of the stage the board is in; a reset never leaves stage 2.
  void Reset();

  // The angle a ring shows for a value.
  static double Angle(int value) { return kStep * (value - 1); }

  // A solved ring takes no taps.
  bool Turnable(int ring) const;
  // One step of a ring: the angles to turn it between. The value after 9 is 1 again (drawn as a whole turn).
  struct Turn {
    double from = 0, to = 0;
    bool solved = false;      // this ring now stands at its solved value
    bool stage_done = false;  // every ring does
  };
  Turn TurnRing(int ring);

  // A detail found; true when it was the last one. A found detail takes no more taps.
  bool Findable(int detail) const;
  bool FindDetail(int detail);

  bool IsNextStage() const;
  bool IsWin() const;
  void NextStage() { stage_ = 2; }

  int stage() const { return stage_; }
  int value(int ring) const { return rounds_[ring - 1]; }
  bool found(int detail) const { return items_[detail - 1]; }

  // The saved fields of the puzzle's entry: `stage`, `rounds` and `items`.
  Json Rounds() const;
  Json Items() const;
  // Takes what an entry holds; a damaged or missing field leaves its start value.
  void Load(const Json& entry);

 private:
  int stage_ = 1;
  std::array<int, kRings> rounds_{};
  std::array<bool, kDetails> items_{};
};

}  // namespace curio::game
