#pragma once
// Where turned pictures point on the screen, read from the scene's transform as drawing and picking use it: for
// tests that check that a picture turns the way its angle and the finger say.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>

#include "engine/engine.hpp"

namespace curio::test {

// The screen direction, as a unit vector, of the object's own axis `axis` (from its origin).
inline engine::Point DrawnAxis(const engine::Scene& scene, const engine::Object& o, engine::Point axis) {
  const engine::Point a = scene.ToScreen(o, {0, 0}), b = scene.ToScreen(o, axis);
  const double l = std::hypot(b.x - a.x, b.y - a.y);
  return {(b.x - a.x) / l, (b.y - a.y) / l};
}

// The screen direction, as a unit vector, from one point to another.
inline engine::Point Towards(engine::Point from, engine::Point to) {
  const double l = std::hypot(to.x - from.x, to.y - from.y);
  return {(to.x - from.x) / l, (to.y - from.y) / l};
}

// The angle between two directions, from 0 to pi.
inline double AngleBetween(engine::Point u, engine::Point v) {
  return std::abs(std::remainder(std::atan2(v.y, v.x) - std::atan2(u.y, u.x), 2 * std::numbers::pi));
}

// A finger drags a turned picture by the point it pressed: the picture's point that lay under the press lies
// under the release once the drag `drag` has run (the release as far from the turn's centre as the press), within
// `slack` screen points (a release that snaps the picture to a step sets it a little apart).
template <typename Drag>
void ExpectFollowsFinger(engine::Engine& engine, const std::string& picture, engine::Point press, engine::Point release,
                         Drag drag, double slack = 1e-6) {
  const engine::Object* o = engine.scene.Find(picture);
  ASSERT_NE(o, nullptr) << picture;
  const engine::Point taken = engine.scene.ToLocal(*o, press);
  drag();
  o = engine.scene.Find(picture);
  ASSERT_NE(o, nullptr) << picture;
  const engine::Point now = engine.scene.ToScreen(*o, taken);
  EXPECT_NEAR(now.x, release.x, slack) << picture << " taken at " << press.x << "," << press.y;
  EXPECT_NEAR(now.y, release.y, slack) << picture << " taken at " << press.x << "," << press.y;
}

}  // namespace curio::test
