#pragma once
// A place as a finger meets it on the real interface: what of it takes a tap lies clear of what the game screen
// lays over it (the HUD's controls, the strip, an open zone's close, the caption band and a puzzle's reset), and a
// tap at its centre reaches it.
#include <gtest/gtest.h>

#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "engine/engine.hpp"
#include "support/hud_controls.hpp"

namespace curio::test {

// How much of the place must lie clear of what lies over it.
enum class Clear {
  kCentre,     // the centre of what takes a tap
  kTapRect,    // the whole of what takes a tap
  kEveryRect,  // the whole of what takes a tap, and of every other object of the place with a size on screen
};

// What the game screen lays over a place, wherever it stands and whether it shows it now or later.
inline std::vector<std::string> PlaceOver() {
  std::vector<std::string> out(std::begin(kHudControls), std::end(kHudControls));
  out.insert(out.end(), {kHudStrip, kHudZoneClose, kHudCaptionBand, kHudResetButton});
  return out;
}

struct PlaceSeen {
  int objects = 0;  // objects with a size checked against what lies over the place
  int taps = 0;     // of them, what takes a tap
};

// Whether a finger may take the object now, as the pointer finds it: it and every parent shown, active and taking
// input, and its pointer bound (or it is dragged). A picture with no alpha counts: the pointer reaches it.
inline bool PlaceTakesTap(const engine::Object& o) {
  bool bound = o.drag;
  for (const auto& [trigger, handler] : o.triggers) bound = bound || (trigger != engine::Trigger::End && handler);
  if (!bound) return false;
  for (const engine::Object* p = &o; p; p = p->parent)
    if (!p->visible || !p->active || !p->input) return false;
  return true;
}

// Checks the objects below `place` (a zone's own only when the place is that zone; with `only`, of what takes a tap
// just the objects it names) and answers how many it looked at.
inline PlaceSeen ExpectPlaceClear(engine::Engine& engine, const std::string& place, Clear clear,
                                  const std::function<bool(const std::string&)>& only = {}) {
  std::vector<std::pair<std::string, engine::Rect>> over;
  for (const std::string& name : PlaceOver())
    if (const engine::Object* b = engine.scene.Find(name)) {
      const engine::Rect r = engine.scene.ScreenRect(*b, true);
      if (r.w > 0 && r.h > 0) over.emplace_back(name, r);  // a control with no size lies over nothing
    }
  auto text = [](const engine::Rect& r) {
    return "[" + std::to_string(int(r.x)) + "," + std::to_string(int(r.y)) + " " + std::to_string(int(r.w)) + "x" +
           std::to_string(int(r.h)) + "]";
  };
  PlaceSeen seen;
  std::vector<std::string> todo = engine.scene.Children(place);
  while (!todo.empty()) {
    const std::string name = todo.back();
    todo.pop_back();
    if (name.rfind("zz_", 0) == 0 && name != place) continue;
    for (const std::string& kid : engine.scene.Children(name)) todo.push_back(kid);
    const engine::Object& o = engine.scene.At(name);
    const engine::Rect r = engine.scene.ScreenRect(o, true);
    if (r.w <= 0 || r.h <= 0) continue;
    const bool taps = PlaceTakesTap(o) && (!only || only(name));
    // A video fills the screen and takes no tap; the frame the interface lays inside an open zone is its own.
    if (!taps && (clear != Clear::kEveryRect || r.w >= 1024 || name.find("_int_") != std::string::npos)) continue;
    ++seen.objects;
    const double x = r.cx(), y = r.cy();
    for (const auto& [b, br] : over) {
      if (taps && clear == Clear::kCentre) {
        EXPECT_FALSE(br.Contains(x, y)) << name << " at " << x << "," << y << " lies under " << b << " " << text(br);
      } else {
        EXPECT_FALSE(br.Intersects(r)) << name << " " << text(r) << " lies under " << b << " " << text(br);
      }
    }
    if (!taps) continue;
    ++seen.taps;
    const engine::Object* top = engine.scene.PickAt(x, y);
    EXPECT_TRUE(top == &o) << name << " at " << x << "," << y << ": a tap reaches "
                           << (top ? top->name : std::string("nothing"));
  }
  return seen;
}

}  // namespace curio::test
