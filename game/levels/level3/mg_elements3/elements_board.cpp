/*
 * Holds a grid of fixed barriers, targets and movable mirrors, and follows four coloured rays
 * through it. A mirror is moved in two steps, PickUp and then Drop, with at most one held at a
 * time. Trace works the rays out from the present layout on each call and stores nothing, so it
 * also fits a board with a mirror lifted out. Save and Load carry only the layout.
 */
#include "game/levels/level3/mg_elements3/elements_board.hpp"

#include <fmt/format.h>

#include <utility>

namespace curio::game {

namespace {
using Dir = ElementsBoard::Dir;

// The two open sides of each mirror, 1 to 9.
constexpr std::pair<Dir, Dir> kSides[] = {
    {Dir::kDown, Dir::kRight}, {Dir::kUp, Dir::kLeft},   {Dir::kDown, Dir::kLeft},
    {Dir::kDown, Dir::kRight}, {Dir::kUp, Dir::kRight},  {Dir::kUp, Dir::kLeft},
    {Dir::kUp, Dir::kRight},   {Dir::kDown, Dir::kLeft}, {Dir::kDown, Dir::kRight},
};

// A ray's starting corner and first direction. The corners hold barrier codes in the layouts,
// which does no harm because the trace reads only the cells it steps into.
struct Source {
  BoardCell cell;
  Dir first;
  int target;  // the code of its own target
};
// Green, white, red, blue.
constexpr Source kSources[] = {
    {{1, 1}, Dir::kDown, -2}, {{1, 8}, Dir::kDown, -3}, {{7, 1}, Dir::kUp, -5}, {{7, 8}, Dir::kUp, -4}};

// Rows grow downwards and columns to the right. The result may lie off the board, so callers check
// it with Inside before reading the cell.
BoardCell Step(BoardCell c, Dir d) {
  switch (d) {
    case Dir::kUp:
      return {c.row - 1, c.col};
    case Dir::kDown:
      return {c.row + 1, c.col};
    case Dir::kLeft:
      return {c.row, c.col - 1};
    case Dir::kRight:
      return {c.row, c.col + 1};
  }
  return c;
}

Dir Reverse(Dir d) {
  switch (d) {
    case Dir::kUp:
      return Dir::kDown;
    case Dir::kDown:
      return Dir::kUp;
    case Dir::kLeft:
      return Dir::kRight;
    case Dir::kRight:
      return Dir::kLeft;
  }
  return d;
}

bool Inside(BoardCell c) {
  return c.row >= 1 && c.row <= ElementsBoard::kRows && c.col >= 1 && c.col <= ElementsBoard::kCols;
}
bool Fixed(int code) { return code < 0; }
}  // namespace

// Cells hold 0 when empty, 1 to 9 for a mirror and a negative code for what can't move. Load
// compares saved boards with this layout, so a change to its fixed cells makes older saves fail.
const ElementsBoard::Layout& ElementsBoard::StartLayout() {
  static const Layout start = {{{-1, 0, 1, 0, 0, 8, 0, -1},
                                {0, 0, 0, 0, -1, 0, 0, 0},
                                {5, -1, 0, 4, 0, 0, 6, 0},
                                {0, 0, -2, -3, -4, -5, 0, 0},
                                {0, 0, 0, -1, -1, 0, 0, 7},
                                {0, 3, 0, 0, 0, 0, 2, 0},
                                {-1, 0, 0, 9, 0, 0, 0, -1}}};
  return start;
}

const ElementsBoard::Layout& ElementsBoard::SolutionLayout() {
  static const Layout solution = {{{-1, 0, 0, 1, 0, 8, 0, -1},
                                   {0, 0, 0, 0, -1, 7, 0, 2},
                                   {0, -1, 0, 0, 4, 0, 0, 3},
                                   {5, 0, -2, -3, -4, -5, 0, 0},
                                   {0, 0, 0, -1, -1, 0, 0, 0},
                                   {9, 0, 0, 0, 0, 6, 0, 0},
                                   {-1, 0, 0, 0, 0, 0, 0, -1}}};
  return solution;
}

const std::array<const char*, ElementsBoard::kColours>& ElementsBoard::Colours() {
  static const std::array<const char*, kColours> colours = {"green", "white", "red", "blue"};
  return colours;
}

// The two cells are put in order first, so a segment has one name whichever way the ray runs: from
// 2,1 up to 1,1 and back both give `ver_11_21`.
std::string ElementsBoard::Segment(BoardCell a, BoardCell b) {
  if (b.row < a.row || b.col < a.col) std::swap(a, b);
  const char* kind = a.row == b.row ? "hor" : "ver";
  return fmt::format("spr_elements3_ray_{}_{}{}_{}{}", kind, a.row, a.col, b.row, b.col);
}

// In the solution layout green goes down from 1,1 to mirror 5 at 4,1, enters by its upper side,
// leaves to the right and reaches its target -2 at 4,3.
std::array<ElementsBoard::Ray, ElementsBoard::kColours> ElementsBoard::Trace() const {
  std::array<Ray, kColours> rays;
  for (int k = 0; k < kColours; ++k) {
    Ray& ray = rays[k];
    ray.colour = Colours()[k];
    BoardCell cur = kSources[k].cell;
    Dir dir = kSources[k].first;
    // Each step lights a segment the ray has not lit before, so the trace ends on the board's finite segments.
    for (;;) {
      const BoardCell next = Step(cur, dir);
      const std::string seg = Segment(cur, next);
      bool seen = false;
      for (const std::string& s : ray.segments) seen = seen || s == seg;
      if (seen) break;
      // The segment is added before the cell is looked at, so a ray is also drawn into the
      // barrier, target or edge that stops it.
      ray.segments.push_back(seg);
      // Off the board counts as a barrier; this check also keeps At from being asked for a cell
      // that doesn't exist.
      const int code = Inside(next) ? At(next) : kBarrier;
      if (code == kBarrier) break;
      if (code == kEmpty) {
        cur = next;
        continue;
      }
      // Any target stops the ray, but only the one of its own colour counts as reached.
      if (code <= -2) {
        ray.reached = code == kSources[k].target;
        break;
      }
      // A mirror: the ray comes in through the side it moves away from and leaves through the other open side.
      const Dir in = Reverse(dir);
      // Mirror 5 opens up and right: a ray moving down enters from above and turns right, one
      // moving left enters from the right and turns up. A ray that meets a closed side ends there.
      const auto [a, b] = kSides[code - 1];
      if (in == a)
        dir = b;
      else if (in == b)
        dir = a;
      else
        break;
      cur = next;
    }
  }
  return rays;
}

bool ElementsBoard::AllReached() const {
  for (const Ray& r : Trace())
    if (!r.reached) return false;
  return true;
}

std::optional<BoardCell> ElementsBoard::Find(int n) const {
  for (int r = 1; r <= kRows; ++r)
    for (int c = 1; c <= kCols; ++c)
      if (layout_[r - 1][c - 1] == n) return BoardCell{r, c};
  return std::nullopt;
}

// The mirror's cell becomes empty while it is held, so rays pass through it. from_ remembers the
// cell and is set whenever held_ is, which Drop relies on.
bool ElementsBoard::PickUp(int n) {
  if (held_ || n < 1 || n > kMirrors) return false;
  const auto cell = Find(n);
  if (!cell) return false;
  layout_[cell->row - 1][cell->col - 1] = kEmpty;
  held_ = n;
  from_ = cell;
  return true;
}

ElementsBoard::Put ElementsBoard::Drop(int n, std::optional<BoardCell> cell) {
  if (!held_ || *held_ != n) return Put::kNone;
  held_.reset();
  // PickUp has emptied the mirror's old cell, so dropping it back there counts as placed.
  if (cell && Inside(*cell) && At(*cell) == kEmpty) {
    layout_[cell->row - 1][cell->col - 1] = n;
    from_.reset();
    return Put::kPlaced;
  }
  layout_[from_->row - 1][from_->col - 1] = n;
  from_.reset();
  // The mirror is back in its old cell either way; the answer tells a cell that can't take it from
  // a drop with no cell at all.
  return cell ? Put::kRefused : Put::kOff;
}

void ElementsBoard::SetLayout(const Layout& layout) {
  layout_ = layout;
  held_.reset();
  from_.reset();
}

// A mirror in the hand is in no cell, so a layout saved at that moment lacks it and Load turns it
// down.
void ElementsBoard::Save(engine::Json& entry) const {
  engine::Json rows = engine::Json::array();
  for (const auto& row : layout_) {
    engine::Json r = engine::Json::array();
    for (int code : row) r.push_back(code);
    rows.push_back(std::move(r));
  }
  entry["value"] = std::move(rows);
}

bool ElementsBoard::Load(const engine::Json& entry) {
  if (!entry.is_object()) return false;
  const auto it = entry.find("value");
  if (it == entry.end() || !it->is_array() || it->size() != kRows) return false;
  Layout layout{};
  std::array<int, kMirrors + 1> seen{};
  for (int r = 0; r < kRows; ++r) {
    const engine::Json& row = (*it)[r];
    if (!row.is_array() || row.size() != kCols) return false;
    for (int c = 0; c < kCols; ++c) {
      if (!row[c].is_number_integer()) return false;
      const int code = row[c].get<int>();
      const int fixed = StartLayout()[r][c];
      // Barriers and targets stand where the board has them; mirrors move only between the other cells.
      if (Fixed(fixed) != Fixed(code) || (Fixed(code) && code != fixed)) return false;
      // Has to come before the count, which uses the code as an index into seen (0 to 9).
      if (code > kMirrors) return false;
      if (code > 0 && seen[code]++) return false;
      layout[r][c] = code;
    }
  }
  // Together with the duplicate check this makes sure that each of the nine mirrors is there
  // exactly once.
  for (int n = 1; n <= kMirrors; ++n)
    if (!seen[n]) return false;
  // Reached only when the whole grid has passed, so a refused entry leaves the present board and a
  // held mirror alone.
  SetLayout(layout);
  return true;
}

}  // namespace curio::game
