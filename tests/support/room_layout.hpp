#pragma once
// A place and the game screen's controls as a finger meets them on the real interface. Where two controls meet, the
// one the scene draws on top takes the tap there (a button hung into another widget's slot stands where it is drawn,
// not at its own widget's z), and the places (rooms, zones, scenes, mini-games, close-ups) lie beneath every widget.
// No control hands a press on to one drawn beneath it. So a tap at a control's centre
// reaches it, and a tap at any point of what is drawn of it, or of its reach, goes to it or to something that stands
// above it; no point of it is dead.
#include <gtest/gtest.h>

#include <functional>
#include <iterator>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/engine.hpp"
#include "game/shell/reach.hpp"
#include "support/hud_controls.hpp"

namespace curio::test {

// The root's child the object lies in: its widget or its place.
inline const engine::Object* TopHolder(const engine::Object& o) {
  const engine::Object* a = &o;
  while (a->parent && a->parent->parent) a = a->parent;
  return a;
}

inline bool Within(const engine::Object* o, const engine::Object& root) {
  for (; o; o = o->parent)
    if (o == &root) return true;
  return false;
}

// Where objects stand in the screen's order, read once for a screen as it is.
class TapOrder {
 public:
  // `beneath`: objects the screen puts beneath everything else of their place (the expedition's back band).
  explicit TapOrder(const engine::Scene& scene, std::vector<const engine::Object*> beneath = {})
      : beneath_(std::move(beneath)) {
    std::vector<engine::Object*> drawn;
    scene.DrawOrder(drawn);
    for (size_t i = 0; i < drawn.size(); ++i) index_[drawn[i]] = i;
  }

  // Whether `b` stands above `a` where the two meet: as the scene draws them. Two widgets of one z have no order
  // between them (which one the scene draws last is happenstance).
  bool Above(const engine::Object& b, const engine::Object& a) const {
    const Place pa = PlaceOf(a), pb = PlaceOf(b);
    if (pa.root == pb.root && pa.holder == pb.holder && Beneath(a) != Beneath(b)) return Beneath(a);
    if (pa.root == pb.root && pa.holder != pb.holder && pa.widget && pb.widget && pa.holder->z == pb.holder->z)
      return false;
    return Drawn(b) > Drawn(a);
  }

 private:
  struct Place {
    const engine::Object* root = nullptr;
    const engine::Object* holder = nullptr;  // the root's child it lies in
    bool widget = false;                     // a widget of the interface
  };
  static Place PlaceOf(const engine::Object& o) {
    Place p;
    for (const engine::Object* a = &o; a; a = a->parent) {
      if (!a->parent) {
        p.root = a;
        break;
      }
      p.holder = a;
    }
    p.widget = p.root && p.root->name == engine::Scene::kInterface && p.holder;
    return p;
  }
  bool Beneath(const engine::Object& o) const {
    for (const engine::Object* b : beneath_)
      if (Within(&o, *b)) return true;
    return false;
  }
  size_t Drawn(const engine::Object& o) const {
    const auto it = index_.find(&o);
    return it == index_.end() ? 0 : it->second;
  }
  std::vector<const engine::Object*> beneath_;
  std::unordered_map<const engine::Object*, size_t> index_;
};

inline std::string RectText(const engine::Rect& r) {
  return "[" + std::to_string(int(r.x)) + "," + std::to_string(int(r.y)) + " " + std::to_string(int(r.w)) + "x" +
         std::to_string(int(r.h)) + "]";
}

// Whether `at` is the control or a part of it, or a press area of the same place lying exactly on it (a pickup's
// picture over its tap area, a note's cover over the note), which a press anywhere on it reaches instead.
inline bool TakesAsIt(const engine::Scene& scene, const engine::Object* at, const engine::Object& o) {
  if (Within(at, o)) return true;
  return at && TopHolder(*at) == TopHolder(o) && scene.ScreenRect(*at, true) == scene.ScreenRect(o, true);
}

// What a press at the screen point reaches: what lies on top there, or what that hands the press to.
inline const engine::Object* ReachedAt(const engine::Engine& engine, double x, double y) {
  const engine::Object* top = engine.scene.PickAt(x, y);
  return top ? game::HandedTo(engine, *top, {x, y}) : nullptr;
}

inline constexpr engine::Rect kLayoutScreen{0, 0, 1024, 768};

// The rule above for one control that takes a tap now: its centre, and a grid of points over what is drawn of it and
// over its reach, on the screen. A press area drawn by another object (a dialog's button under its frame) is checked
// by its reach alone (`drawn` false).
inline void ExpectReachedWhereNothingStandsAbove(const engine::Engine& engine, const engine::Object& o,
                                                 const TapOrder& order, bool drawn_too = true) {
  const engine::Rect drawn = engine.scene.ScreenRect(o, false), reach = engine.scene.ScreenRect(o, true);
  if (reach.w > 0 && reach.h > 0 && kLayoutScreen.Contains(reach.cx(), reach.cy())) {
    const engine::Object* at = ReachedAt(engine, reach.cx(), reach.cy());
    // Something smaller of the same holder lying on its centre leaves it the rest (an item on the strip).
    bool smaller = false;
    if (at && !TakesAsIt(engine.scene, at, o) && TopHolder(*at) == TopHolder(o)) {
      const engine::Rect r = engine.scene.ScreenRect(*at, true);
      smaller = r.w * r.h < reach.w * reach.h && drawn.Intersects(r);
    }
    EXPECT_TRUE(TakesAsIt(engine.scene, at, o) || smaller)
        << "a tap at the centre " << reach.cx() << "," << reach.cy() << " of " << o.name << " " << RectText(reach)
        << " reaches " << (at ? at->name : std::string("nothing"));
  }
  for (const engine::Rect& r : {drawn, reach}) {
    if (r.w <= 0 || r.h <= 0 || (!drawn_too && &r != &reach)) continue;
    for (double fx : {0.02, 0.25, 0.5, 0.75, 0.98})
      for (double fy : {0.02, 0.25, 0.5, 0.75, 0.98}) {
        const double x = r.x + fx * r.w, y = r.y + fy * r.h;
        if (!kLayoutScreen.Contains(x, y)) continue;
        const engine::Object* at = ReachedAt(engine, x, y);
        EXPECT_TRUE(TakesAsIt(engine.scene, at, o) || (at && order.Above(*at, o)))
            << "a tap at " << x << "," << y << " on " << o.name << " " << RectText(r) << " reaches "
            << (at ? at->name + ", which stands beneath it" : std::string("nothing"));
      }
  }
}

// What the game screen lays over a place, wherever it stands and whether it shows it now or later.
inline std::vector<std::string> PlaceOver() {
  std::vector<std::string> out(std::begin(kHudControls), std::end(kHudControls));
  out.insert(out.end(), {kHudStrip, kHudZoneClose, kHudCaptionBand, kHudResetButton});
  return out;
}

struct PlaceSeen {
  int objects = 0;  // objects with a size on screen looked at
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

// Checks what takes a tap below `place` (a zone's own only when the place is that zone; with `only`, just the objects
// it names) by the rule above, and that no centre of it lies under what the screen lays over the place, shown now
// or later (the strip, a zone's close, the caption band and a puzzle's reset while shown); answers how many objects
// it looked at.
inline PlaceSeen ExpectPlaceClear(engine::Engine& engine, const std::string& place,
                                  const std::function<bool(const std::string&)>& only = {}) {
  std::vector<std::pair<std::string, engine::Rect>> over;
  for (const std::string& name : PlaceOver())
    if (const engine::Object* b = engine.scene.Find(name)) {
      const bool hud = name != kHudStrip && name != kHudZoneClose && name != kHudCaptionBand && name != kHudResetButton;
      if (!hud && !engine.scene.Shown(*b, true)) continue;
      const engine::Rect r = engine.scene.ScreenRect(*b, true);
      if (r.w > 0 && r.h > 0) over.emplace_back(name, r);  // a control with no size lies over nothing
    }
  const TapOrder order(engine.scene);
  PlaceSeen seen;
  std::vector<std::string> todo = engine.scene.Children(place);
  while (!todo.empty()) {
    const std::string name = todo.back();
    todo.pop_back();
    if (name.rfind("zz_", 0) == 0 && name != place) continue;
    for (const std::string& kid : engine.scene.Children(name)) todo.push_back(kid);
    const engine::Object& o = engine.scene.At(name);
    const engine::Rect r = engine.scene.ScreenRect(o, true);
    // A video fills the screen and takes no tap; the frame the interface lays inside an open zone is its own.
    if (r.w <= 0 || r.h <= 0 || r.w >= 1024 || name.find("_int_") != std::string::npos) continue;
    ++seen.objects;
    if (!PlaceTakesTap(o) || (only && !only(name))) continue;
    ++seen.taps;
    for (const auto& [b, br] : over)
      EXPECT_FALSE(br.Contains(r.cx(), r.cy()))
          << name << " at " << r.cx() << "," << r.cy() << " lies under " << b << " " << RectText(br);
    ExpectReachedWhereNothingStandsAbove(engine, o, order);
  }
  return seen;
}

}  // namespace curio::test
