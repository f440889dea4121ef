/*
 * Turns cursor heights into slider snaps, tests them against the winning set and moves them in and
 * out of the save entry. Snap indices and slider numbers count from 1, so array lookups subtract
 * one.
 */
#include "game/levels/level2/rm_attic2/fatherschest_board.hpp"

#include <algorithm>
#include <cmath>

#include "engine/json_input.hpp"
#include "game/levels/level2/saved_fields.hpp"

namespace curio::game {

const std::array<double, ChestSliders::kSnaps>& ChestSliders::SnapHeights() {
  static const std::array<double, kSnaps> heights = {35, 60, 100, 140, 180};
  return heights;
}

const ChestSliders::Positions& ChestSliders::WinPositions() {
  static const Positions win = {3, 4, 3, 5};
  return win;
}

// Cursor 500 gives 500 - 384 = 116, which snaps to index 3 (height 100, 16 away against 24 for
// 140).
double ChestSliders::DragY(double cursor_y) { return std::clamp(cursor_y - kYOffset, kMinY, kMaxY); }

int ChestSliders::NearestSnap(double y) {
  int best = 1;
  double best_distance = 1000;
  for (int i = 1; i <= kSnaps; ++i) {
    const double d = std::abs(Height(i) - y);
    // Strictly nearer only: a tie keeps the earlier, lower height.
    if (d < best_distance) {
      best = i;
      best_distance = d;
    }
  }
  return best;
}

ChestSliders::Snap ChestSliders::Release(int slider, double y) {
  if (slider < 1 || slider > kSliders) return {};
  const int index = NearestSnap(y);
  // Stored before IsWin() runs, so the answer already counts this slider.
  pos_[slider - 1] = index;
  return {index, Height(index), IsWin()};
}

void ChestSliders::Save(engine::Json& entry) const {
  if (!entry.is_object()) entry = engine::Json::object();
  entry["sliders_pos"] = pos_;
}

void ChestSliders::SaveSnap(engine::Json& entry, int slider) const {
  // The range test comes first: short-circuiting keeps a bad slider number from indexing pos_.
  if (slider < 1 || slider > kSliders ||
      !level2::SetListItem(entry, "sliders_pos", kSliders, slider - 1, pos_[slider - 1]))
    Save(entry);
}

bool ChestSliders::Load(const engine::Json& entry) {
  const engine::Json* list = level2::Field(entry, "sliders_pos");
  if (!list || !list->is_array() || list->size() != kSliders) return false;
  Positions pos{};
  for (int s = 0; s < kSliders; ++s) {
    const std::optional<int> v = engine::IntFromJson((*list)[s]);
    if (!v || *v < 1 || *v > kSnaps) return false;
    pos[s] = *v;
  }
  // Copied only after all four values pass, so a bad last item cannot leave a half-loaded lock.
  pos_ = pos;
  return true;
}

}  // namespace curio::game
