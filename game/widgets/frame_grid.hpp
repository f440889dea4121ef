#pragma once
// Nine-patch frame sizing: the lattice of a frame from a wanted size, and a frame size from content.
#include <array>
#include <optional>
#include <string>

#include "engine/json.hpp"

namespace curio::game {

// The corner and middle piece sizes of a frame's lattice.
struct GridPieces {
  double corner_w = 0, corner_h = 0;
  double mid_w = 0, mid_h = 0;
};

// What FrameGridSet is given. The right and bottom corners default to the left and top ones.
struct GridParams {
  double grid_w = 0, grid_h = 0;
  double corner_w = 0, corner_h = 0;
  double mid_w = 0, mid_h = 0;
  std::optional<double> corner2_w, corner2_h;
  double start_x = 0, start_y = 0;

  // A frame of w x h made of these pieces.
  static GridParams Of(double w, double h, const GridPieces& pieces) {
    GridParams p;
    p.grid_w = w;
    p.grid_h = h;
    p.corner_w = pieces.corner_w;
    p.corner_h = pieces.corner_h;
    p.mid_w = pieces.mid_w;
    p.mid_h = pieces.mid_h;
    return p;
  }
};

// The anchor points' name suffixes, in the order GridLayout::anchors holds them.
inline constexpr std::array<const char*, 9> kGridAnchors = {"_mid",     "_top",     "_bot",     "_lft",    "_rgt",
                                                            "_lft_top", "_rgt_top", "_lft_bot", "_rgt_bot"};

struct GridLayout {
  double w = 0, h = 0;                     // the size after raising it to two corners and a middle
  std::array<engine::Point, 16> points{};  // index 4 * row + column
  engine::Rect input;                      // about the frame object's origin
  std::array<engine::Point, 9> anchors{};  // see kGridAnchors
};

GridLayout LayoutFrameGrid(const GridParams& p);

// The size constants of an implementation module that frames read; absent and 0 mean "not set".
struct GridConstants {
  std::optional<double> GRID_CORNER_W, GRID_CORNER_H;
  std::optional<double> GRID_MID_W, GRID_MID_H;
  std::optional<double> GRID_BORDER_W, GRID_BORDER_H;
  std::optional<double> GRID_FIXED_W, GRID_FIXED_H;
  std::optional<double> GRID_MIN_W, GRID_MIN_H;
  std::optional<double> GRID_MAX_W, GRID_MAX_H;
  std::optional<double> MIN_W, MAX_W, MIN_H, MAX_H;

  // The piece sizes these constants set, `fallback`'s where they set none.
  GridPieces Pieces(const GridPieces& fallback = {}) const {
    return {GRID_CORNER_W.value_or(fallback.corner_w), GRID_CORNER_H.value_or(fallback.corner_h),
            GRID_MID_W.value_or(fallback.mid_w), GRID_MID_H.value_or(fallback.mid_h)};
  }
};

// The frame size for content of that size: fixed size, else content plus border within min and max (the
// maximum wins).
engine::Point ParamsForGrid(const GridConstants& c, double content_w, double content_h);

}  // namespace curio::game
