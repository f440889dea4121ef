/*
 * Computes the 4 x 4 lattice, input box and anchors of a nine-patch frame, and a frame's size from
 * its content. LayFramesOverTheirBoxes walks a scene tree and passes shrunken pieces through
 * LayoutFrameGrid into the engine's grid. ParamsForGrid is plain arithmetic and touches no scene.
 */
#include "game/widgets/frame_grid.hpp"

#include <algorithm>
#include <cmath>

#include "engine/engine.hpp"
#include "game/widgets/frame_layout.hpp"

namespace curio::game {

GridLayout LayoutFrameGrid(const GridParams& p) {
  const double c2w = p.corner2_w.value_or(p.corner_w);
  const double c2h = p.corner2_h.value_or(p.corner_h);
  GridLayout g;
  // With corners of 20 and a middle of 30, a wanted width of 50 becomes 70, so the inner columns
  // cannot cross.
  g.w = std::max(p.grid_w, p.corner_w + c2w + p.mid_w);
  g.h = std::max(p.grid_h, p.corner_h + c2h + p.mid_h);
  // The lattice uses whole half sizes: an odd size loses one unit.
  const double hw = std::floor(g.w / 2), hh = std::floor(g.h / 2);
  // For a width of 101 the columns span 100, while `w`, the input box and the anchors keep 101.
  const double l = p.start_x - hw, r = p.start_x + hw, t = p.start_y - hh, b = p.start_y + hh;
  const std::array<double, 4> cols = {l, l + p.corner_w, r - c2w, r};
  const std::array<double, 4> rows = {t, t + p.corner_h, b - c2h, b};
  for (int row = 0; row < 4; ++row)
    for (int col = 0; col < 4; ++col) g.points[4 * row + col] = {cols[col], rows[row]};
  // Input and anchors are centred on the object's origin, not on the lattice centre.
  g.input = {-g.w / 2, -g.h / 2, g.w, g.h};
  const double x = g.w / 2, y = g.h / 2;
  g.anchors = {{{0, 0}, {0, -y}, {0, y}, {-x, 0}, {x, 0}, {-x, -y}, {x, -y}, {-x, y}, {x, y}}};
  return g;
}

int LayFramesOverTheirBoxes(engine::Engine& e, const std::string& root,
                            const std::function<GridPieces(const engine::Object&)>& pieces) {
  int laid = 0;
  auto walk = [&](auto& self, engine::Object& o) -> void {
    if (o.kind == engine::Kind::Grid) {
      const engine::Rect spans = e.grid.Extent(o.name);
      if (spans.w <= 0 || spans.h <= 0) {
        // The box stays what the scene gives: pieces too large for it shrink to share it.
        GridPieces fit = pieces(o);
        // The middle is clamped first, then the corners split what is left. In a box 100 wide, a
        // middle of 40 cuts corners of 50 to 30; the sum is exactly 100, so LayoutFrameGrid does
        // not raise the size.
        fit.mid_w = std::min(fit.mid_w, o.rect.w);
        fit.mid_h = std::min(fit.mid_h, o.rect.h);
        fit.corner_w = std::min(fit.corner_w, (o.rect.w - fit.mid_w) / 2);
        fit.corner_h = std::min(fit.corner_h, (o.rect.h - fit.mid_h) / 2);
        GridParams p = GridParams::Of(o.rect.w, o.rect.h, fit);
        p.start_x = o.rect.cx();
        p.start_y = o.rect.cy();
        const GridLayout g = LayoutFrameGrid(p);
        e.grid.SetPoints(o.name, g.points);
        ++laid;
      }
    }
    // Children are visited whether or not this object is a frame, so nested frames are reached
    // too.
    for (engine::Object* c : o.children) self(self, *c);
  };
  if (engine::Object* r = e.scene.Find(root)) walk(walk, *r);
  return laid;
}

namespace {
double Axis(double content, const std::optional<double>& fixed, const std::optional<double>& border,
            const std::optional<double>& min, const std::optional<double>& max) {
  // A fixed size of 0 or less counts as unset and falls through to the content.
  if (fixed && *fixed > 0) return *fixed;
  double v = content + border.value_or(0);
  if (min && *min > 0) v = std::max(v, *min);
  // Applied last so that it beats the minimum: content 300 plus border 40 is raised to a minimum
  // of 400, then cut to a maximum of 360.
  if (max && *max > 0) v = std::min(v, *max);
  return v;
}
}  // namespace

engine::Point ParamsForGrid(const GridConstants& c, double content_w, double content_h) {
  return {Axis(content_w, c.GRID_FIXED_W, c.GRID_BORDER_W, c.GRID_MIN_W, c.GRID_MAX_W),
          Axis(content_h, c.GRID_FIXED_H, c.GRID_BORDER_H, c.GRID_MIN_H, c.GRID_MAX_H)};
}

}  // namespace curio::game
