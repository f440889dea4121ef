#pragma once
// The rules of the source of filth: three hexagonal boards of 20 cells, the nodes of each stage with their arms,
// the links a node makes where it is put down, the stage's start and solution layouts, and the saved fields. No
// engine calls; the arms' turning and the stage fades are the module's.
#include <array>
#include <optional>
#include <vector>

#include "engine/json.hpp"

namespace curio::game {

struct HexCell {
  int row = 0, col = 0;  // rows 1 to 3 from the top, columns 1 to 7 from the left
  bool operator==(const HexCell&) const = default;
};

struct HexArm {
  int dir = 1;      // 1 up, then clockwise to 6 up and left
  int partner = 0;  // the linked node, 0 while the arm is free
  bool operator==(const HexArm&) const = default;
};

class FilthBoard {
 public:
  static constexpr int kStages = 3, kRows = 3, kCols = 7, kEmpty = 0;
  using Cells = std::array<std::array<int, kCols>, kRows>;
  using Arms = std::vector<std::vector<HexArm>>;  // per node, arm 1 first

  struct Layout {
    Cells cells{};
    Arms arms;
    bool operator==(const Layout&) const = default;
  };

  // Nodes in stage s: 4, 6 and 9.
  static int Count(int stage);
  // Row 3 has no seventh cell.
  static bool Exists(HexCell c);
  static int Opposite(int dir);
  // The neighbour of a cell in a direction, by the parity of its column; none off the board.
  static std::optional<HexCell> Neighbour(HexCell c, int dir);
  // An arm's angle in radians for its direction: a sixth of 6.28 less for each step clockwise.
  static double Angle(int dir);
  static const Layout& Start(int stage);
  static const Layout& Solution(int stage);

  int stage() const { return stage_; }
  const Layout& layout(int stage) const { return layouts_[stage - 1]; }
  const Layout& current() const { return layout(stage_); }
  int At(HexCell c) const { return current().cells[c.row - 1][c.col - 1]; }
  // The cell of a node of the current stage, row by row; none while it is held.
  std::optional<HexCell> Find(int node) const;
  std::optional<int> Held() const { return held_; }

  // Takes a node of the current stage up: its cell is left empty and its links are broken on both sides.
  bool PickUp(int node);
  struct Put {
    HexCell cell;            // where the node now stands
    bool linked = false;     // at least one new link
    std::vector<int> moved;  // the nodes whose arms may have changed direction, the node itself last
  };
  // Puts the held node down in the cell hit when it is empty, else back in the cell it came from, and links it
  // there. None when that node is not held.
  std::optional<Put> Drop(int node, std::optional<HexCell> hit);
  // Every arm of every node of the current stage is linked.
  bool Solved() const;
  void Solve() { SetLayout(Solution(stage_)); }
  // The current stage's start layout, the stage kept.
  void RestartStage() { SetLayout(Start(stage_)); }
  // On to the next stage, which starts from what the board holds for it.
  void NextStage();
  void SetLayout(const Layout& l);

  // The current stage's `cells` and `links` into the entry; the other stages' stay as written.
  void Save(engine::Json& entry) const;
  // `stage` 1 and every stage's start layout.
  static void SaveFresh(engine::Json& entry);
  // The start layouts of every stage, the stage kept.
  static void SaveStarts(engine::Json& entry);
  // Takes `stage` and that stage's layout when they are whole: every node in one existing cell, the arms of
  // each node as many as it has, directions 1 to 6, none twice on a node, partners other nodes of the stage
  // or false. Anything else leaves the board as it was and answers false.
  bool Load(const engine::Json& entry);
  // Takes a stage's layout alone (the won board's last stage), under the same checks.
  bool LoadStage(const engine::Json& entry, int stage);

 private:
  int FreeArm(int node, int dir) const;
  void Link(int node, HexCell at, Put& put);

  int stage_ = 1;
  std::array<Layout, kStages> layouts_{Start(1), Start(2), Start(3)};
  std::optional<int> held_;
  HexCell from_{};
};

}  // namespace curio::game
