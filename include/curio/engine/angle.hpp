#pragma once
// Angles of the scene, in radians.
#include <cmath>

namespace curio::engine {

// A released angle brought near one turn, as the turning puzzles keep it: one turn is 6.28; above 6 the angle loses
// whole turns until it is 6 or less (6.1 gives -0.18), below 0 it gains whole turns until it is 0 or more (-0.1
// gives 6.18). The turns are counted at once, so an angle of any size (a damaged save's) takes no longer than a
// small one and comes out in range; an angle that is not finite is 0.
inline double WrapTurns(double a) {
  constexpr double kTurn = 6.28;
  if (!std::isfinite(a)) return 0;
  if (a > 6) {
    a = std::fmod(a, kTurn);
    if (a > 6) a -= kTurn;
  } else if (a < 0) {
    a = std::fmod(a, kTurn);
    if (a < 0) a += kTurn;
  }
  return a + 0.0;  // no negative zero
}

}  // namespace curio::engine
