#pragma once
// The rules of the stencil printer in the mechanical doll: a stencil chosen on one of four selector pages and a
// colour are printed as a layer on a canvas, a stencil printed again leaves its old layer for the top, six layers
// in the win table's order win and a twelfth layer clears the canvas. No engine calls.
#include <array>
#include <string>
#include <vector>

#include "engine/json.hpp"

namespace curio::game {

class StencilPrinter {
 public:
  static constexpr int kStencils = 12;
  static constexpr int kPages = 4;
  static constexpr int kColors = 6;
  static constexpr int kMaxLayers = 12;
  static constexpr int kWinLayers = 6;
  // The record after Init and after a reset: page 1, stencil 3, grey.
  static constexpr int kStartPage = 1;
  static constexpr int kStartStencil = 3;
  static constexpr int kStartColor = 1;
  // The slider's travel and the point past which a drop loads the paper.
  static constexpr double kSliderOut = -180;
  static constexpr double kSliderIn = 0;
  static constexpr double kLoadBeyond = -50;

  struct Layer {
    int stencil = 0;
    std::string color;
    bool operator==(const Layer&) const = default;
  };
  struct Tint {
    double r = 1, g = 1, b = 1;
  };

  // The colour names by index 1..6, and the tint of a colour by name (white for an unknown one).
  static const std::array<const char*, kColors>& ColorNames();
  static std::string ColorName(int index);
  static int ColorIndex(const std::string& name);
  static Tint GetRGBColor(const std::string& name);
  // Whether layer position 1..6 of the win table accepts the layer.
  static bool Accepts(int position, const Layer& layer);
  // The slider's x for a pointer at `x` in the panel, within its travel; the paper's x for a slider's x.
  static double SliderX(double x);
  static double PaperX(double slider_x) { return -95 + 1.25 * (180 + slider_x); }
  static bool Loads(double slider_x) { return slider_x > kLoadBeyond; }

  bool can_draw = false;
  int page = kStartPage;
  int stencil = kStartStencil;
  int color = kStartColor;
  std::vector<Layer> canvas;

  // Paper not loaded, page 1, stencil 3, grey, empty canvas.
  void Init();
  // A page step "up" or "down": the new page, or 0 when there is none that way.
  int PageAfter(const std::string& direction) const;
  bool TakesStencil(int idx) const { return !can_draw && idx >= 1 && idx <= kStencils && idx != stencil; }
  bool TakesColor(int c) const { return c >= 1 && c <= kColors && c != color; }

  struct Print {
    int removed = 0;  // the position the chosen stencil's old layer left, 0 for none
    int place = 0;    // the new layer's position
  };
  // The print: the chosen stencil's old layer leaves, the new one goes on top in the chosen colour.
  Print PrintLayer();

  enum class Check { None, Win, Reset };
  // Fewer than six layers or seven to eleven: nothing; six in the table's order: the win; twelve: a reset.
  Check CheckWin() const;

  // The selector page that shows stencil n: three stencils a page, in their order.
  static int PageOf(int stencil) { return (stencil - 1) / 3 + 1; }
  // The next move toward the win for the hint: the layers already right stay, the missing ones are printed in
  // the table's order (a stencil printed again goes on top), and a canvas holding a stencil the table does not
  // use can only be reset.
  struct Move {
    enum Kind { Reset, Unload, PageUp, PageDown, Stencil, Color, Load, Print, None } kind = None;
    int arg = 0;
  };
  Move NextMove() const;

  // The saved fields: all four, and each one on its own.
  void Save(engine::Json& entry) const;
  void SavePage(engine::Json& entry) const;
  void SaveStencil(engine::Json& entry) const;
  void SaveColor(engine::Json& entry) const;
  void SaveCanvas(engine::Json& entry) const;
  // The saved fields of the start and of a reset, and the solved state a skip writes.
  static void SaveStart(engine::Json& entry);
  static void SaveSolved(engine::Json& entry);
  // Page, stencil, colour and canvas from the saved fields; a field missing or out of range keeps the start's
  // value and a layer that is damaged or repeats a stencil is left out: false when anything was not taken.
  bool Load(const engine::Json& entry);
};

}  // namespace curio::game
