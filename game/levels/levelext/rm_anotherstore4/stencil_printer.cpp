/*
 * Keeps the state of a layer-printing puzzle, decides what a print does and whether the canvas
 * wins, works out the next hint move, and reads and writes the state as JSON. PrintLayer changes
 * the canvas and CheckWin then judges it; neither calls the other, so the caller does both.
 * NextMove only reads the state and measures the canvas against the same table as CheckWin.
 * can_draw is neither saved nor read back from a saved object. The selected colour is an index
 * from 1, while a layer holds the colour's name.
 */
#include "game/levels/levelext/rm_anotherstore4/stencil_printer.hpp"

#include <algorithm>

#include "engine/json_input.hpp"

namespace curio::game {

namespace {
constexpr const char* kPageField = "selector_panel_idx";
constexpr const char* kStencilField = "image_idx";
constexpr const char* kColorField = "current_color_idx";
constexpr const char* kCanvasField = "canvas";

// Index i here is colour i + 1 everywhere else, and kTints below follows the same order, so a
// colour added or moved has to change in both arrays.
const std::array<const char*, StencilPrinter::kColors> kNames = {"grey", "pink", "green", "blue", "yellow", "red"};
const std::array<StencilPrinter::Tint, StencilPrinter::kColors> kTints = {
    {{0.8, 0.8, 0.8}, {1, 0.15, 0.87}, {0, 0.84, 0.59}, {0.27, 0.53, 1}, {1, 0.93, 0}, {1, 0.17, 0.06}}};
// Each layer position's accepted layers: the two blue stencils may change places.
const std::vector<StencilPrinter::Layer> kWinTable[StencilPrinter::kWinLayers] = {
    {{1, "pink"}},   {{2, "blue"}, {3, "blue"}}, {{3, "blue"}, {2, "blue"}}, {{4, "green"}}, {{5, "red"}},
    {{6, "yellow"}},
};
const StencilPrinter::Layer kSolved[StencilPrinter::kWinLayers] = {{1, "pink"},  {2, "blue"}, {3, "blue"},
                                                                   {4, "green"}, {5, "red"},  {6, "yellow"}};
// Matches the top layer of kSolved: stencil 6 lies on page (6 - 1) / 3 + 1 = 2, and yellow is
// colour 5.
constexpr int kSolvedPage = 2, kSolvedStencil = 6, kSolvedColor = 5;

engine::Json& Entry(engine::Json& entry) {
  if (!entry.is_object()) entry = engine::Json::object();
  return entry;
}
engine::Json CanvasJson(const std::vector<StencilPrinter::Layer>& canvas) {
  engine::Json list = engine::Json::array();
  // Bottom layer first, each as a pair such as [1, "pink"]; Load expects this same shape and
  // order.
  for (const StencilPrinter::Layer& l : canvas) list.push_back(engine::Json::array({l.stencil, l.color}));
  return list;
}
// A whole number within [lo, hi] under the key, or empty.
std::optional<int> Ranged(const engine::Json& entry, const char* key, int lo, int hi) {
  const auto it = entry.find(key);
  if (it == entry.end()) return std::nullopt;
  const std::optional<int> v = engine::IntFromJson(*it);
  if (!v || *v < lo || *v > hi) return std::nullopt;
  return v;
}
}  // namespace

const std::array<const char*, StencilPrinter::kColors>& StencilPrinter::ColorNames() { return kNames; }

std::string StencilPrinter::ColorName(int index) { return index >= 1 && index <= kColors ? kNames[index - 1] : ""; }

int StencilPrinter::ColorIndex(const std::string& name) {
  for (int i = 0; i < kColors; ++i)
    if (name == kNames[i]) return i + 1;
  return 0;
}

StencilPrinter::Tint StencilPrinter::GetRGBColor(const std::string& name) {
  const int i = ColorIndex(name);
  return i ? kTints[i - 1] : Tint{};
}

bool StencilPrinter::Accepts(int position, const Layer& layer) {
  if (position < 1 || position > kWinLayers) return false;
  const std::vector<Layer>& row = kWinTable[position - 1];
  return std::find(row.begin(), row.end(), layer) != row.end();
}

double StencilPrinter::SliderX(double x) { return std::clamp(x, kSliderOut, kSliderIn); }

void StencilPrinter::Init() {
  can_draw = false;
  page = kStartPage;
  stencil = kStartStencil;
  color = kStartColor;
  canvas.clear();
}

int StencilPrinter::PageAfter(const std::string& direction) const {
  // An unknown direction and a step off either end give 0: from page 4, up makes 5, which is
  // refused, so pages do not wrap. The member page itself stays as it was.
  const int next = direction == "up" ? page + 1 : direction == "down" ? page - 1 : 0;
  return next >= 1 && next <= kPages ? next : 0;
}

StencilPrinter::Print StencilPrinter::PrintLayer() {
  Print p;
  const auto it = std::find_if(canvas.begin(), canvas.end(), [this](const Layer& l) { return l.stencil == stencil; });
  if (it != canvas.end()) {
    // Positions count from 1. With stencils 1, 4, 2 on the canvas and 4 chosen, removed is 2, and
    // the new layer lands at place 3 because the erase comes before the push.
    p.removed = static_cast<int>(it - canvas.begin()) + 1;
    canvas.erase(it);
  }
  canvas.push_back({stencil, ColorName(color)});
  p.place = static_cast<int>(canvas.size());
  return p;
}

StencilPrinter::Check StencilPrinter::CheckWin() const {
  const size_t n = canvas.size();
  if (n >= static_cast<size_t>(kMaxLayers)) return Check::Reset;
  if (n != static_cast<size_t>(kWinLayers)) return Check::None;
  // Six layers in a wrong order are not the end: printing one of them again keeps the count at six
  // and can still bring the win.
  for (int i = 0; i < kWinLayers; ++i)
    if (!Accepts(i + 1, canvas[i])) return Check::None;
  return Check::Win;
}

StencilPrinter::Move StencilPrinter::NextMove() const {
  for (const Layer& l : canvas)
    if (l.stencil > kWinLayers) return {Move::Reset};
  // The layers from the bottom that stand where the table wants them.
  size_t right = 0;
  while (right < canvas.size() && Accepts(static_cast<int>(right) + 1, canvas[right])) ++right;
  if (right == static_cast<size_t>(kWinLayers)) return {Move::None};
  // The goal: the table's order, the blue pair as the right part of the canvas has it.
  std::vector<Layer> goal(std::begin(kSolved), std::end(kSolved));
  if (right >= 2 && canvas[1].stencil == 3) std::swap(goal[1], goal[2]);
  // The missing layers are printed in order; those printed so far lie on top.
  size_t next = right;
  // Looks for the longest run of goal layers, starting at right, that already lies on top. With 1
  // pink, 4 green, 2 blue, right is 1; the run 2, 3 does not match the top two, the run 2 alone
  // does, so next becomes 2 and stencil 3 is wanted. Printing 4 later lifts it from below onto the
  // top.
  for (size_t j = kWinLayers; j-- > right;) {
    const size_t n = j - right + 1;
    if (canvas.size() < right + n) continue;
    if (std::equal(goal.begin() + static_cast<long>(right), goal.begin() + static_cast<long>(j) + 1,
                   canvas.end() - static_cast<long>(n))) {
      next = j + 1;
      break;
    }
  }
  // next is below 6 here: with distinct stencils from 1 to 6, a run reaching the last goal layer
  // would fill the canvas from right upward, and right would already have counted it.
  const Layer& want = goal[next];
  if (stencil != want.stencil) {
    // A loaded paper blocks a stencil change (see TakesStencil) but not a colour change, so only
    // this branch asks to unload.
    if (can_draw) return {Move::Unload};
    const int at = PageOf(want.stencil);
    if (page < at) return {Move::PageUp};
    if (page > at) return {Move::PageDown};
    return {Move::Stencil, want.stencil};
  }
  const int c = ColorIndex(want.color);
  if (color != c) return {Move::Color, c};
  if (!can_draw) return {Move::Load};
  return {Move::Print};
}

void StencilPrinter::Save(engine::Json& entry) const {
  SavePage(entry);
  SaveStencil(entry);
  SaveColor(entry);
  SaveCanvas(entry);
}
void StencilPrinter::SavePage(engine::Json& entry) const { Entry(entry)[kPageField] = page; }
void StencilPrinter::SaveStencil(engine::Json& entry) const { Entry(entry)[kStencilField] = stencil; }
void StencilPrinter::SaveColor(engine::Json& entry) const { Entry(entry)[kColorField] = color; }
void StencilPrinter::SaveCanvas(engine::Json& entry) const { Entry(entry)[kCanvasField] = CanvasJson(canvas); }

void StencilPrinter::SaveStart(engine::Json& entry) {
  StencilPrinter p;
  p.Init();
  p.Save(entry);
}

void StencilPrinter::SaveSolved(engine::Json& entry) {
  StencilPrinter p;
  p.page = kSolvedPage;
  p.stencil = kSolvedStencil;
  p.color = kSolvedColor;
  p.canvas.assign(std::begin(kSolved), std::end(kSolved));
  p.Save(entry);
}

bool StencilPrinter::Load(const engine::Json& entry) {
  if (!entry.is_object()) {
    Init();
    return false;
  }
  bool whole = true;
  auto take = [&](const char* key, int lo, int hi, int fallback) {
    const std::optional<int> v = Ranged(entry, key, lo, hi);
    whole = whole && v.has_value();
    return v.value_or(fallback);
  };
  page = take(kPageField, 1, kPages, kStartPage);
  stencil = take(kStencilField, 1, kStencils, kStartStencil);
  color = take(kColorField, 1, kColors, kStartColor);
  canvas.clear();
  const auto it = entry.find(kCanvasField);
  // Page, stencil and colour already taken stay in force even when the canvas is missing.
  if (it == entry.end() || !it->is_array()) return false;
  for (const engine::Json& l : *it) {
    const bool pair = l.is_array() && l.size() == 2 && l[1].is_string();
    const std::optional<int> s = pair ? engine::IntFromJson(l[0]) : std::nullopt;
    const std::string name = pair ? l[1].get<std::string>() : std::string();
    const bool repeated =
        s && std::any_of(canvas.begin(), canvas.end(), [&s](const Layer& x) { return x.stencil == *s; });
    if (!s || *s < 1 || *s > kStencils || !ColorIndex(name) || repeated ||
        canvas.size() >= static_cast<size_t>(kMaxLayers)) {
      whole = false;
      continue;
    }
    canvas.push_back({*s, name});
  }
  return whole;
}

}  // namespace curio::game
