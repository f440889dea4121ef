#pragma once
// Where a chapter's rooms lay out their own view: nothing of a room lies under the caption band, where a tap only
// clears the caption while one shows.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/engine.hpp"
#include "game/screen/int_blackbartext_impl.hpp"

namespace curio::test {

// The band's screen rectangle, from the caption panel's own scene data.
inline engine::Rect CaptionBand(engine::Engine& engine) {
  engine.scene.Create("int_blackbartext", engine::Scene::kInterface);
  EXPECT_TRUE(engine.scenedata.LoadForModule(game::IntBlackBarTextImpl::kPath));
  return engine.scene.ScreenRect(engine.scene.At("obj_int_blackbartext_transpanent"), true);
}

// Checks every object of the room on screen against the band; answers how many objects it looked at.
inline int ExpectNothingUnderCaptionBand(engine::Engine& engine, const std::string& room, const engine::Rect& band) {
  int seen = 0;
  std::vector<std::string> todo = engine.scene.Children(room);
  while (!todo.empty()) {
    const std::string name = todo.back();
    todo.pop_back();
    // A dialogue's figures play over the room; its taps go to its own panel.
    if (name.rfind("dlg_", 0) == 0) continue;
    for (const std::string& kid : engine.scene.Children(name)) todo.push_back(kid);
    const engine::Rect r = engine.scene.ScreenRect(engine.scene.At(name), true);
    // Videos fill the screen and take no tap.
    if (r.w <= 0 || r.h <= 0 || r.w >= 1024) continue;
    ++seen;
    EXPECT_FALSE(r.Intersects(band)) << name << " [" << r.x << "," << r.y << " " << r.w << "x" << r.h << "]";
  }
  return seen;
}

}  // namespace curio::test
