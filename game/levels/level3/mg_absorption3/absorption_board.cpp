/*
 * Keeps the fight's stage, power and tile angles and answers whether a tile, a line or the whole
 * board is in place. Angles run from 0 down to -5.235 in steps of kTurn, and 0 is the solved
 * position. LineLit and IsWin both judge their tiles through InPlace, while Save and Load carry
 * the three values to and from a JSON entry.
 */
#include "game/levels/level3/mg_absorption3/absorption_board.hpp"

#include <cmath>

namespace curio::game {

namespace {
bool Zero(double a) { return std::abs(a) < 1e-6; }
}  // namespace

// Tiles 3 and 26 begin at -3.141, the half turn that InPlace accepts for them, so these two start
// in place.
const AbsorptionBoard::Angles& AbsorptionBoard::StartAngles() {
  static const Angles start = {-2.094, -1.047, -3.141, -4.188, -1.047, -5.235, -3.141, -1.047, -2.094,
                               -4.188, -4.188, -5.235, -3.141, -1.047, -2.094, -3.141, -5.235, -3.141,
                               -4.188, -5.235, -3.141, -1.047, -2.094, -5.235, -4.188, -3.141};
  return start;
}

const std::vector<int>& AbsorptionBoard::Line(int n) {
  static const std::vector<int> lines[kLines] = {
      {1, 4, 5, 8, 9, 10, 12, 14, 19, 22, 23, 26},
      {2, 5, 6, 11, 13, 14, 17, 18, 21, 22, 25},
      {3, 6, 7, 10, 11, 12, 13, 15, 16, 17, 18, 19, 20, 24},
  };
  return lines[(n >= 1 && n <= kLines ? n : 1) - 1];
}

double AbsorptionBoard::Turned(double a) {
  const double b = a + kTurn;
  // From -4.188 a click gives -5.235; the next gives -6.282, a full turn, which becomes 0.
  return b < -6.0 ? 0 : b;
}

bool AbsorptionBoard::InPlace(int tile, int line) const {
  const double a = Angle(tile);
  if (Zero(a)) return true;
  // Tiles 3 and 26 look the same turned half way; tile 14 only for line 1.
  if (tile == 3 || tile == 26) return HalfTurn(a);
  if (tile == 14) return line == 1 && HalfTurn(a);
  return false;
}

bool AbsorptionBoard::LineLit(int line) const {
  for (int tile : Line(line))
    if (!InPlace(tile, line)) return false;
  return true;
}

bool AbsorptionBoard::IsWin() const {
  // The three lists together cover all 26 tiles, so this holds exactly when all three lines are
  // lit.
  for (int t = 1; t <= kTiles; ++t)
    if (!InPlace(t, 0)) return false;
  return true;
}

int AbsorptionBoard::AddPower(int change) {
  power_ += change;
  if (power_ < 0) power_ = 0;
  return power_;
}

void AbsorptionBoard::Save(engine::Json& entry) const {
  entry["stage"] = stage_;
  entry["power"] = power_;
  engine::Json angs = engine::Json::array();
  for (double a : angles_) angs.push_back(a);
  entry["angs"] = std::move(angs);
}

bool AbsorptionBoard::Load(const engine::Json& entry) {
  if (!entry.is_object()) return false;
  const auto stage = entry.find("stage"), power = entry.find("power"), angs = entry.find("angs");
  if (stage == entry.end() || power == entry.end() || angs == entry.end()) return false;
  if (!stage->is_number() || !power->is_number() || !angs->is_array() || angs->size() != kTiles) return false;
  const double s = stage->get<double>(), p = power->get<double>();
  // Power 4 is refused because reaching it ends stage 1; the floor test keeps fractions out before
  // the cast to int.
  if ((s != 1 && s != 2) || p < 0 || p >= kPowerNeeded || p != std::floor(p)) return false;
  Angles loaded{};
  for (int i = 0; i < kTiles; ++i) {
    const engine::Json& a = (*angs)[i];
    if (!a.is_number()) return false;
    const double v = a.get<double>();
    // One of the six turns a tile can stand at.
    bool known = false;
    for (int k = 0; k < 6; ++k) known = known || std::abs(v - k * kTurn) < 0.01;
    if (!known) return false;
    loaded[i] = v;
  }
  stage_ = static_cast<int>(s);
  power_ = static_cast<int>(p);
  angles_ = loaded;
  return true;
}

}  // namespace curio::game
