/*
 * Keeps the hexagonal board as cells holding node numbers and, for each node, arms with a
 * direction and a partner. PickUp empties a cell and breaks the node's links, and Drop fills a
 * cell and lets Link join the node to its neighbours, so a move is always that pair. A stage is
 * solved once no arm is free, whatever cells the nodes are in. Start and solution layouts come
 * from one table, and loading checks a saved layout in full before it replaces the one in play.
 */
#include "game/levels/levelext/mg_sourceoffilth4/filth_board.hpp"

#include <algorithm>
#include <set>

namespace curio::game {

namespace {
using engine::Json;

// One node of a stage; its number is its place in the list plus one. `dirs` and `arms` must be
// equally long, because LoadStage takes the number of arms from the start layout and WonLook loads
// solved boards through it.
struct NodeRow {
  HexCell start;
  std::vector<int> dirs;
  HexCell solved;
  std::vector<HexArm> arms;
};

// Solved links are written from both ends and have to agree. In stage 1, node 1 at row 2, column 5
// has arm {6, 4}: direction 6 leads to column 4 of the same row, where node 4 stands with {3, 1},
// the opposite direction back to node 1.
const std::vector<NodeRow>& Rows(int stage) {
  static const std::array<std::vector<NodeRow>, FilthBoard::kStages> kRows = {{
      {
          {{1, 2}, {3}, {2, 5}, {{6, 4}}},
          {{3, 3}, {1, 2}, {1, 3}, {{2, 3}, {3, 4}}},
          {{2, 4}, {1, 5}, {1, 4}, {{4, 4}, {5, 2}}},
          {{2, 6}, {1, 4, 6}, {2, 4}, {{1, 3}, {3, 1}, {6, 2}}},
      },
      {
          {{1, 1}, {5}, {3, 4}, {{1, 6}}},
          {{3, 1}, {1, 3}, {1, 4}, {{4, 6}, {5, 5}}},
          {{1, 4}, {3, 5}, {2, 2}, {{2, 5}, {3, 4}}},
          {{2, 3}, {2, 4, 6}, {2, 3}, {{1, 5}, {2, 6}, {6, 3}}},
          {{2, 5}, {3, 4, 5, 6}, {1, 3}, {{2, 2}, {3, 6}, {4, 4}, {5, 3}}},
          {{2, 6}, {1, 2, 4, 6}, {2, 4}, {{1, 2}, {4, 1}, {5, 4}, {6, 5}}},
      },
      {
          {{1, 1}, {1, 5}, {1, 1}, {{2, 6}, {3, 8}}},
          {{3, 1}, {5, 6}, {1, 4}, {{3, 3}, {5, 9}}},
          {{3, 2}, {2, 4}, {1, 5}, {{4, 4}, {6, 2}}},
          {{1, 3}, {1, 6}, {2, 5}, {{1, 3}, {5, 5}}},
          {{1, 5}, {2, 6}, {3, 4}, {{2, 4}, {6, 7}}},
          {{1, 6}, {2, 3, 4}, {1, 2}, {{3, 9}, {4, 8}, {5, 1}}},
          {{3, 4}, {2, 4, 5}, {2, 3}, {{1, 9}, {3, 5}, {6, 8}}},
          {{3, 5}, {1, 4, 5, 6}, {2, 2}, {{1, 6}, {2, 9}, {3, 7}, {6, 1}}},
          {{2, 7}, {1, 3, 4, 5}, {1, 3}, {{2, 2}, {4, 7}, {5, 8}, {6, 6}}},
      },
  }};
  // Stages count from 1 and are not checked here, so a caller must pass 1 to 3.
  return kRows[stage - 1];
}

FilthBoard::Layout Build(int stage, bool solved) {
  FilthBoard::Layout l;
  const auto& rows = Rows(stage);
  for (size_t i = 0; i < rows.size(); ++i) {
    const HexCell c = solved ? rows[i].solved : rows[i].start;
    // Nodes are numbered from 1 because 0 marks an empty cell.
    l.cells[c.row - 1][c.col - 1] = static_cast<int>(i) + 1;
    if (solved) {
      l.arms.push_back(rows[i].arms);
    } else {
      std::vector<HexArm> arms;
      // Start arms are all free, even where two nodes stand side by side; links come only from
      // putting a node down.
      for (int d : rows[i].dirs) arms.push_back({d, 0});
      l.arms.push_back(arms);
    }
  }
  return l;
}

// Cells off the board are left out, so the third row has 6 entries where the others have 7.
// LoadStage expects these widths.
Json CellsJson(const FilthBoard::Cells& cells) {
  Json rows = Json::array();
  for (int r = 1; r <= FilthBoard::kRows; ++r) {
    Json row = Json::array();
    for (int c = 1; c <= FilthBoard::kCols; ++c)
      if (FilthBoard::Exists({r, c})) row.push_back(cells[r - 1][c - 1]);
    rows.push_back(row);
  }
  return rows;
}

// An arm becomes a pair: [3, 4] points in direction 3 and is linked to node 4, [3, false] is free.
// A partner of 0 is never written, and LoadStage would refuse it.
Json ArmsJson(const FilthBoard::Arms& arms) {
  Json nodes = Json::array();
  for (const auto& node : arms) {
    Json list = Json::array();
    for (const HexArm& a : node) list.push_back(Json::array({a.dir, a.partner ? Json(a.partner) : Json(false)}));
    nodes.push_back(list);
  }
  return nodes;
}

// The range is checked on the wide value, before the narrowing to int could turn a huge number
// into one that fits. `out` changes only on success.
bool ReadInt(const Json& j, int lo, int hi, int& out) {
  if (!j.is_number_integer()) return false;
  const auto v = j.get<long long>();
  if (v < lo || v > hi) return false;
  out = static_cast<int>(v);
  return true;
}
}  // namespace

int FilthBoard::Count(int stage) { return static_cast<int>(Rows(stage).size()); }

bool FilthBoard::Exists(HexCell c) {
  return c.row >= 1 && c.row <= kRows && c.col >= 1 && c.col <= kCols && !(c.row == kRows && c.col == kCols);
}

// Half a turn round six directions counted from 1: 2 gives 4 % 6 + 1 = 5, and 5 gives 7 % 6 + 1 =
// 2.
int FilthBoard::Opposite(int dir) { return (dir + 2) % 6 + 1; }

std::optional<HexCell> FilthBoard::Neighbour(HexCell c, int dir) {
  // Odd columns sit half a cell lower than even ones.
  static constexpr int kEven[6][2] = {{-1, 0}, {-1, 1}, {0, 1}, {1, 0}, {0, -1}, {-1, -1}};
  static constexpr int kOdd[6][2] = {{-1, 0}, {0, 1}, {1, 1}, {1, 0}, {1, -1}, {0, -1}};
  if (dir < 1 || dir > 6) return std::nullopt;
  // From row 2, column 4 (even), direction 2 leads to row 1, column 5; from there (odd), the
  // opposite direction 5 leads back. The two tables must stay mirrored like this, or a link would
  // join nodes that do not face each other.
  const auto& s = c.col % 2 == 0 ? kEven[dir - 1] : kOdd[dir - 1];
  const HexCell n{c.row + s[0], c.col + s[1]};
  if (!Exists(n)) return std::nullopt;
  return n;
}

double FilthBoard::Angle(int dir) {
  static constexpr double kAngs[6] = {0, -1.04667, -2.09333, -3.14, -4.18667, -5.23333};
  return dir >= 1 && dir <= 6 ? kAngs[dir - 1] : 0;
}

const FilthBoard::Layout& FilthBoard::Start(int stage) {
  static const std::array<Layout, kStages> kStarts{Build(1, false), Build(2, false), Build(3, false)};
  return kStarts[stage - 1];
}

const FilthBoard::Layout& FilthBoard::Solution(int stage) {
  static const std::array<Layout, kStages> kSolved{Build(1, true), Build(2, true), Build(3, true)};
  return kSolved[stage - 1];
}

std::optional<HexCell> FilthBoard::Find(int node) const {
  for (int r = 1; r <= kRows; ++r)
    for (int c = 1; c <= kCols; ++c)
      if (Exists({r, c}) && At({r, c}) == node) return HexCell{r, c};
  return std::nullopt;
}

bool FilthBoard::PickUp(int node) {
  // Only one node can be held at a time, since from_ and held_ have room for one.
  if (held_ || node < 1 || node > Count(stage_)) return false;
  const auto at = Find(node);
  if (!at) return false;
  Layout& l = layouts_[stage_ - 1];
  from_ = *at;
  held_ = node;
  l.cells[at->row - 1][at->col - 1] = kEmpty;
  for (HexArm& a : l.arms[node - 1]) {
    if (!a.partner) continue;
    // Two cells touch in one direction only, so a pair of nodes shares at most one link and the
    // search can stop at the first match. Both arms keep their direction and only become free.
    for (HexArm& b : l.arms[a.partner - 1])
      if (b.partner == node) {
        b.partner = 0;
        break;
      }
    a.partner = 0;
  }
  return true;
}

// Picks the arm of a node that can serve a direction. An arm already pointing there is used if
// free, and if it is linked the answer is -1; otherwise the first free arm is chosen and Link
// turns it. This keeps two arms of a node from sharing a direction, which LoadStage insists on.
int FilthBoard::FreeArm(int node, int dir) const {
  const auto& arms = current().arms[node - 1];
  for (size_t k = 0; k < arms.size(); ++k)
    if (arms[k].dir == dir) return arms[k].partner ? -1 : static_cast<int>(k);
  for (size_t k = 0; k < arms.size(); ++k)
    if (!arms[k].partner) return static_cast<int>(k);
  return -1;
}

void FilthBoard::Link(int x, HexCell at, Put& put) {
  Layout& l = layouts_[stage_ - 1];
  // Neighbours are tried clockwise from the top, and the earlier ones get the arms. A node with
  // one arm and willing neighbours in directions 2 and 4 links to the one at 2 only.
  for (int d = 1; d <= 6; ++d) {
    const auto n = Neighbour(at, d);
    if (!n) continue;
    const int y = At(*n);
    if (y == kEmpty) continue;
    const int o = Opposite(d);
    const int kx = FreeArm(x, d), ky = FreeArm(y, o);
    // Both ends need an arm before either is written, so no link is left one-sided.
    if (kx < 0 || ky < 0) continue;
    l.arms[x - 1][kx] = {d, y};
    l.arms[y - 1][ky] = {o, x};
    put.linked = true;
    put.moved.push_back(y);
  }
  put.moved.push_back(x);
}

std::optional<FilthBoard::Put> FilthBoard::Drop(int node, std::optional<HexCell> hit) {
  if (held_ != node) return std::nullopt;
  Put put;
  // The cell it came from was emptied by PickUp and nothing else can move meanwhile, so it is free
  // to take the node back. Links are made afresh there too, and may differ from those broken.
  put.cell = hit && Exists(*hit) && At(*hit) == kEmpty ? *hit : from_;
  layouts_[stage_ - 1].cells[put.cell.row - 1][put.cell.col - 1] = node;
  held_.reset();
  Link(node, put.cell, put);
  return put;
}

bool FilthBoard::Solved() const {
  // A held node has its links broken, but the stage does not count as solved with a node off the
  // board in any case.
  if (held_) return false;
  for (const auto& node : current().arms)
    for (const HexArm& a : node)
      if (!a.partner) return false;
  return true;
}

void FilthBoard::NextStage() {
  held_.reset();
  // Stays on the last stage when called there.
  if (stage_ < kStages) ++stage_;
}

void FilthBoard::SetLayout(const Layout& l) {
  layouts_[stage_ - 1] = l;
  // The new layout has its own place for each node, so a node still held would stand on the board
  // twice.
  held_.reset();
}

void FilthBoard::Save(Json& entry) const {
  // Lists that are missing or of the wrong length are first written anew for all stages, so the
  // indexing below finds its slot. Save belongs after Drop: with a node held, the cells would be
  // one node short and LoadStage would refuse them.
  if (!entry["cells"].is_array() || entry["cells"].size() != kStages || !entry["links"].is_array() ||
      entry["links"].size() != kStages)
    SaveStarts(entry);
  entry["cells"][stage_ - 1] = CellsJson(current().cells);
  entry["links"][stage_ - 1] = ArmsJson(current().arms);
}

void FilthBoard::SaveStarts(Json& entry) {
  Json cells = Json::array(), links = Json::array();
  for (int s = 1; s <= kStages; ++s) {
    cells.push_back(CellsJson(Start(s).cells));
    links.push_back(ArmsJson(Start(s).arms));
  }
  entry["cells"] = cells;
  entry["links"] = links;
}

void FilthBoard::SaveFresh(Json& entry) {
  entry["stage"] = 1;
  SaveStarts(entry);
}

bool FilthBoard::LoadStage(const Json& entry, int stage) {
  if (stage < 1 || stage > kStages || !entry.is_object()) return false;
  const Json* cells = entry.contains("cells") ? &entry["cells"] : nullptr;
  const Json* links = entry.contains("links") ? &entry["links"] : nullptr;
  if (!cells || !links || !cells->is_array() || !links->is_array() || cells->size() != kStages ||
      links->size() != kStages)
    return false;
  const Json& rows = (*cells)[stage - 1];
  const Json& nodes = (*links)[stage - 1];
  const int count = Count(stage);
  // Filled aside and moved in at the very end, so each early return leaves the board untouched.
  Layout l;
  if (!rows.is_array() || rows.size() != kRows) return false;
  std::set<int> seen;
  for (int r = 1; r <= kRows; ++r) {
    const Json& row = rows[r - 1];
    const int width = r == kRows ? kCols - 1 : kCols;
    if (!row.is_array() || static_cast<int>(row.size()) != width) return false;
    for (int c = 1; c <= width; ++c) {
      int v = 0;
      if (!ReadInt(row[c - 1], 0, count, v)) return false;
      // Empty cells may repeat, a node may not. Together with the count after the loop this means
      // that each node from 1 to `count` appears exactly once.
      if (v != kEmpty && !seen.insert(v).second) return false;
      l.cells[r - 1][c - 1] = v;
    }
  }
  if (static_cast<int>(seen.size()) != count) return false;
  if (!nodes.is_array() || static_cast<int>(nodes.size()) != count) return false;
  for (int i = 1; i <= count; ++i) {
    const Json& arms = nodes[i - 1];
    if (!arms.is_array() || arms.size() != Start(stage).arms[i - 1].size()) return false;
    std::vector<HexArm> list;
    std::set<int> dirs;
    for (const Json& a : arms) {
      HexArm arm;
      if (!a.is_array() || a.size() != 2 || !ReadInt(a[0], 1, 6, arm.dir) || !dirs.insert(arm.dir).second) return false;
      if (a[1].is_boolean()) {
        // Only false stands for a free arm; it leaves the partner at 0.
        if (a[1].get<bool>()) return false;
      } else if (!ReadInt(a[1], 1, count, arm.partner) || arm.partner == i) {
        return false;
      }
      list.push_back(arm);
    }
    l.arms.push_back(std::move(list));
  }
  layouts_[stage - 1] = std::move(l);
  held_.reset();
  return true;
}

bool FilthBoard::Load(const Json& entry) {
  int stage = 0;
  if (!entry.is_object() || !entry.contains("stage") || !ReadInt(entry["stage"], 1, kStages, stage)) return false;
  // LoadStage works on a copy that carries the other stages' layouts along. The stage is set after
  // the assignment, which would otherwise overwrite it with the old one.
  FilthBoard copy = *this;
  if (!copy.LoadStage(entry, stage)) return false;
  *this = std::move(copy);
  stage_ = stage;
  return true;
}

}  // namespace curio::game
