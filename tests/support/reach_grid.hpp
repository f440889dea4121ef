#pragma once
// The screen tapped at a grid of points: each press goes to what the scene draws on top there (but where a cover over
// the whole screen hands it on), and to what the account of what a tap reaches (the program's `shown`) says lies
// there, nothing where it says nothing does; a tap by name on each object it lists goes to a point where a press
// reaches that object.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/engine.hpp"
#include "game/shell/reach.hpp"

namespace curio::test {

// What takes a pointer as the scene draws it, topmost last: shown, active and taking input with every parent, a
// pointer trigger bound, with its input area's box on the screen. Read from the draw order itself, not from the
// pick, and with no regard for any account of where a press is handed on.
struct DrawnTaker {
  const engine::Object* object;
  engine::Rect box;
};
inline std::vector<DrawnTaker> DrawnTakers(const engine::Engine& engine) {
  std::vector<engine::Object*> order;
  engine.scene.DrawOrder(order);
  std::vector<DrawnTaker> out;
  for (const engine::Object* o : order) {
    bool bound = false;
    for (const auto& [t, h] : o->triggers) bound = bound || (t != engine::Trigger::End && h);
    if (!bound || !game::WhyBlocked(*o).empty()) continue;
    const engine::Rect box = engine.scene.ScreenRect(*o, true);
    if (box.w > 0 && box.h > 0) out.push_back({o, box});
  }
  return out;
}
// The topmost of them whose box on the screen holds the point; null when none does.
inline const engine::Object* DrawnTopAt(const std::vector<DrawnTaker>& takers, engine::Point p) {
  for (auto it = takers.rbegin(); it != takers.rend(); ++it)
    if (it->box.Contains(p.x, p.y)) return it->object;
  return nullptr;
}
// A cover over the whole screen that draws nothing of its own (an open note's shield) may hand a press on to what
// lies beneath it; nothing else may.
inline bool ScreenCover(const engine::Engine& engine, const engine::Object& o) {
  const double extra = std::max(0.0, engine.settings.app_width - 1024) / 2;
  const engine::Rect r = engine.scene.ScreenRect(o, true);
  return o.picture.empty() && o.children.empty() && r.x <= -extra && r.y <= 0 && r.x + r.w >= 1024 + extra &&
         r.y + r.h >= 768;
}

// The grid's step in screen points: fine enough for the HUD's smallest buttons, coarse enough to stay quick.
inline constexpr double kReachGridStep = 16;

// Checks the screen as it stands; `where` names the state in the failures. Answers how many objects it lists.
inline int ExpectGridAgreesWithShown(const engine::Engine& engine, const std::string& where) {
  const std::vector<game::Reach> shown = game::Reaches(engine);
  auto name = [](const engine::Object* o) { return o ? o->name : std::string("nothing"); };
  int faults = 0;
  constexpr int kFaultsTold = 8;  // the first few of a state, not a screenful
  auto fault = [&](const std::string& text) {
    if (++faults <= kFaultsTold) ADD_FAILURE() << where << ": " << text;
  };
  for (const game::Reach& r : shown) {
    if (const std::string why = game::WhyUnreachable(engine, r.object->name); !why.empty())
      fault("shown lists " + r.object->name + ", and a tap by name is refused: " + why);
    // A cover that hands presses on sends a tap on it wherever it hands the press: the grid checks it.
    if (r.hands_to) continue;
    const std::optional<engine::Point> at = game::TapPoint(engine, *r.object);
    if (!at) {
      fault("shown lists " + r.object->name + ", which a tap by name cannot reach");
      continue;
    }
    const engine::Object* got = game::ReachedAt(engine, *at);
    if (got != r.Taker() || !r.Takes(*at))
      fault("tap " + r.object->name + " presses (" + std::to_string(at->x) + "," + std::to_string(at->y) +
            "), which reaches " + name(got));
  }
  const std::vector<DrawnTaker> drawn = DrawnTakers(engine);
  const double extra = std::max(0.0, engine.settings.app_width - 1024) / 2;
  // Off the whole numbers, where the edges of what is laid out lie.
  for (double y = kReachGridStep / 2 + 0.25; y < 768; y += kReachGridStep)
    for (double x = -extra + kReachGridStep / 2 + 0.25; x < 1024 + extra; x += kReachGridStep) {
      const engine::Object* got = game::ReachedAt(engine, {x, y});
      // What is drawn on top takes the press: no control hands it on to one drawn beneath.
      if (const engine::Object* top = DrawnTopAt(drawn, {x, y}); got != top && !(top && ScreenCover(engine, *top)))
        fault("a tap at (" + std::to_string(int(x)) + "," + std::to_string(int(y)) + ") reaches " + name(got) +
              ", where " + name(top) + " is drawn on top");
      std::vector<const game::Reach*> claims;
      for (const game::Reach& r : shown)
        if (r.Takes({x, y})) claims.push_back(&r);
      const engine::Object* said = claims.empty() ? nullptr : claims.front()->Taker();
      if (claims.size() <= 1 && said == got) continue;
      std::string text = "a tap at (" + std::to_string(int(x)) + "," + std::to_string(int(y)) + ") reaches " +
                         name(got) + ", where shown gives ";
      for (size_t i = 0; i < claims.size(); ++i) text += (i ? " and " : "") + claims[i]->object->name;
      fault(claims.empty() ? text + "nothing" : text);
    }
  if (faults > kFaultsTold) ADD_FAILURE() << where << ": " << faults - kFaultsTold << " more";
  return static_cast<int>(shown.size());
}

}  // namespace curio::test
