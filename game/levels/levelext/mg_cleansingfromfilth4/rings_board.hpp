#pragma once
// The rules of the cleansing from filth: four rings turned around their centres, the angle a release keeps, the
// test that every ring stands at the zero mark, the whole turn each ring settles on at the win or the skip, and
// the saved angles. No engine calls.
#include <array>

#include "engine/json.hpp"

namespace curio::game {

class RingsBoard {
 public:
  static constexpr int kRings = 4;
  static constexpr double kTurn = 6.28, kTolerance = 0.3;
  static const std::array<double, kRings>& Starts();

  // The angle a released ring keeps: brought near one turn, 6.1 giving -0.18 and -0.1 giving 6.18.
  static double Released(double raw);
  // At the zero mark: within the tolerance of 0 or of a whole turn, bounds included.
  static bool AtZero(double angle);
  // The whole turn a ring settles on: 6.28 from half a turn on, else 0.
  static double Home(double angle);
  // The pointer's bearing from a ring's centre: the arc tangent of the horizontal over the vertical offset.
  static double Bearing(double dx, double dy);

  double value(int ring) const { return values_[ring - 1]; }
  // A ring let go at a raw angle: the angle it keeps.
  double Release(int ring, double raw);
  bool AllAtZero() const;
  // The skip's longest turn to the whole turns at one radian a second, in seconds.
  double SkipTime() const;
  void Reset() { values_ = Starts(); }

  // The saved field `value`: the four angles.
  void Save(engine::Json& entry) const;
  void SaveRing(engine::Json& entry, int ring) const;
  static void SaveFresh(engine::Json& entry);
  // Takes `value` when it holds four finite numbers; anything else leaves the rings as they were and answers
  // false.
  bool Load(const engine::Json& entry);

 private:
  std::array<double, kRings> values_ = Starts();
};

}  // namespace curio::game
