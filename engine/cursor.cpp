/*
 * Holds a table of numbered cursor shapes with one number current, and maps screen points into the
 * scene through a zoom factor and centre. Set accepts only numbers that Load has filled in.
 * ToScene reads the zoom state that SetZoom and ResetZoom write, and once BindBus has run, two bus
 * messages can also reset it.
 */
#include "engine/cursor.hpp"

#include <cmath>

#include "engine/engine.hpp"

namespace curio::engine {

void Cursor::Load(int number, std::string_view picture, int system_id) {
  shapes_[number] = Shape{std::string(picture), system_id};
}

const Cursor::Shape* Cursor::Find(int number) const {
  auto it = shapes_.find(number);
  return it == shapes_.end() ? nullptr : &it->second;
}

bool Cursor::Set(int number) {
  if (!shapes_.count(number)) {
    if (engine_.settings.cheat) engine_.log.Write("Cursor: not loaded: " + std::to_string(number));
    return false;
  }
  const bool changed = current_ != number;
  current_ = number;
  // Counts every accepted Set, even one repeating the current number; the trace hears only real
  // changes.
  ++changes_;
  if (changed && trace_) {
    const std::string& picture = shapes_[number].picture;
    trace_(std::to_string(number) + " " + (picture.empty() ? std::string("none") : picture));
  }
  return true;
}

void Cursor::SetZoomEnabled(bool on) {
  zoom_enabled_ = on;
  if (!on) ResetZoom();
}

void Cursor::SetZoom(double factor, std::optional<Point> centre) {
  // The negated test refuses NaN along with zero and negatives. ToScene divides by factor_, so
  // zero must not get in.
  if (!(factor > 0) || !std::isfinite(factor)) return;
  factor_ = factor;
  centre_ = centre;
}

void Cursor::ResetZoom() {
  factor_ = 1;
  centre_.reset();
}

Point Cursor::ScreenCentre() const { return {engine_.settings.app_width / 2, engine_.settings.app_height / 2}; }

Point Cursor::ZoomCentre() const { return centre_ ? *centre_ : ScreenCentre(); }

Point Cursor::ToScene(Point screen) const {
  Point mid = ScreenCentre(), c = ZoomCentre();
  // With an 800x600 screen, factor 2 and zoom centre (100, 100), screen point (500, 300) lies 100
  // right of the middle and maps to (150, 100).
  return {c.x + (screen.x - mid.x) / factor_, c.y + (screen.y - mid.y) / factor_};
}

Point Cursor::PositionInScene() const { return ToScene(engine_.input.Cursor()); }

void Cursor::BindBus() {
  if (bound_) return;
  bound_ = true;
  engine_.bus.Subscribe(msg::kLevelSetZoom, [this](const Json& f) {
    auto it = f.find("zoom");
    // A missing field, or one neither boolean nor number, counts as off and so resets the zoom.
    bool on = it != f.end() && ((it->is_boolean() && it->get<bool>()) || (it->is_number() && it->get<double>() != 0));
    SetZoomEnabled(on);
  });
  engine_.bus.Subscribe(msg::kLevelResetZoomHo, [this](const Json&) { ResetZoom(); });
}

}  // namespace curio::engine
