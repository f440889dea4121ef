/*
 * Runs the hex chase as a chain of timed steps over one BattleBoard. A press moves the player's
 * figure, and when that step ends the board is updated and the result is a restart, a win or the
 * enemy's step, which can itself end in a restart. Input is locked from the press until the chain
 * ends, and the position is saved once it is the player's turn again. Cell inputs are derived from
 * the player's current cell, so they must be switched off before that cell changes and on again
 * afterwards.
 */
#include "game/levels/level1/mg_mgbattle1/mg_mgbattle1.hpp"

#include <vector>

#include <fmt/format.h>

#include "engine/engine.hpp"
#include "game/rooms/room_api.hpp"

namespace curio::game {

namespace {
// The cells, their highlights and the figures stand in the board's frame, which the scene data places on the screen.
constexpr const char* kCells = "obj_mgbattle1_cells";
constexpr const char* kPerson = "obj_mgbattle1_person";
constexpr const char* kEnemy = "obj_mgbattle1_enemy";
constexpr const char* kWinAnim = "anm_mgbattle1_win";
constexpr const char* kBackGate = "grm_mgbattle1_portal1";
constexpr const char* kBackFocus = "grm_mgbattle1_portal1_focus";
constexpr const char* kHintTarget = "spr_mgbattle1_back";
constexpr const char* kMoveSound = "audio/level1/sfx/aud_mg_mgbattle1_move_1";
constexpr const char* kEnemySound = "audio/level1/sfx/aud_mg_mgbattle1_move_2";
constexpr const char* kWrongSound = "audio/level1/sfx/aud_mg_mgbattle1_wrong";
constexpr const char* kWinSound = "aud_mg_mgbattle1_win";
constexpr const char* kMusic = "audio/aud_tension_1_loop_mus";
constexpr const char* kOpenCaption = "bbt_mgbattle1_open";
// Seconds. kDepth is half of kStep, and the 0.3 s delays below are the middle of kBlink, so these
// values have to change together.
constexpr double kStep = 0.4, kDepth = 0.2, kBlink = 0.6, kEnemyFall = 1.5;
// The cells' names are made once per process: every level start names every cell.
std::string Cell(HexCell c) {
  constexpr int rows = BattleBoard::kRows, cols = BattleBoard::kCols;
  static const std::vector<std::string> names = [] {
    std::vector<std::string> t;
    t.reserve(rows * cols);
    for (int r = 1; r <= rows; ++r)
      for (int k = 1; k <= cols; ++k) t.push_back(fmt::format("obj_mgbattle1_cell_{}_{}", r, k));
    return t;
  }();
  // Names are stored row by row: (6, 1) is at index 5 * 13 + 0 = 65 and (11, 13) at 142, the last.
  // A position outside the board gets its name built on the spot.
  if (c.r >= 1 && c.r <= rows && c.c >= 1 && c.c <= cols) return names[(c.r - 1) * cols + (c.c - 1)];
  return fmt::format("obj_mgbattle1_cell_{}_{}", c.r, c.c);
}
std::string LightOf(int r, int c) { return fmt::format("spr_mgbattle1_light_{}_{}", r, c); }

// The figure is invisible at 0.3 s, which is when the callers move it to another cell unseen.
engine::Keyframes Blink() { return engine::Keyframes::Of(engine::Prop::Alpha, 3, {{0, 1}, {0.3, 0}, {kBlink, 1}}); }

Json CellJson(HexCell c) { return Json::array({c.r, c.c}); }
// Writes `out` only when the value is a pair of integers naming an existing cell; otherwise `out`
// keeps what it held.
bool CellFrom(const Json& j, HexCell& out) {
  if (!j.is_array() || j.size() != 2 || !j[0].is_number_integer() || !j[1].is_number_integer()) return false;
  const HexCell c{j[0].get<int>(), j[1].get<int>()};
  if (!BattleBoard::Exists(c)) return false;
  out = c;
  return true;
}
}  // namespace

MgBattle1::MgBattle1(Game& game) : MiniGameFrame(game, kName, "level1", "rm_portal1", "rm_magicspring1") {
  music = kMusic;
  first_caption = kOpenCaption;
}

void MgBattle1::Init() {
  auto& scene = engine().scene;
  for (int r = 1; r <= BattleBoard::kRows; ++r)
    for (int c = 1; c <= BattleBoard::kCols; ++c) {
      // The six even columns of row 11 have no cell, so 137 of the 143 positions get an object.
      if (!BattleBoard::Exists({r, c})) continue;
      const std::string cell = Cell({r, c});
      engine::Object& o = scene.Create(cell, scene.Exists(kCells) ? kCells : Name());
      const auto p = BattleBoard::Centre({r, c});
      o.x = p[0];
      o.y = p[1];
      o.rect = {-BattleBoard::kCellW / 2, -BattleBoard::kCellH / 2, BattleBoard::kCellW, BattleBoard::kCellH};
      // Every cell starts closed to input. SetInputs opens the ones around the player, so obstacle
      // cells stay closed.
      o.input = false;
      scene.Bind(cell, engine::Trigger::Down, engine::Handler([this, r, c](const engine::PointerEvent&) {
                   CellClick(r, c);
                   return Json();
                 }));
      scene.Bind(cell, engine::Trigger::Enter, engine::Handler([this, r, c](const engine::PointerEvent&) {
                   CellHover(r, c, true);
                   return Json();
                 }));
      scene.Bind(cell, engine::Trigger::Leave, engine::Handler([this, r, c](const engine::PointerEvent&) {
                   CellHover(r, c, false);
                   return Json();
                 }));
    }
  SetPersonsPosition();
  SetInputs(true);
  InitFrame([this] { Restore(); }, nullptr, kHintTarget);
}

void MgBattle1::PreOpen() {
  if (!Begun()) Start();
  // On a replay the method returns here, before the code that hides the gate back.
  if (Replay()) {
    ReplayOrVisit();
    return;
  }
  ReplayOrVisit();
  if (engine::Object* g = engine().scene.Find(kBackGate)) {
    g->alpha = 0;
    g->input = false;
    g->active = false;
  }
  if (game.port.isPortable() == 1) game.port.GrmEventLightOff(kBackFocus);
}

// Writes the start cells, not board_, and writes nothing when there is no entry.
void MgBattle1::Start() {
  if (Json* e = Entry()) {
    (*e)["person"] = CellJson(BattleBoard::kPlayerStart);
    (*e)["enemy"] = CellJson(BattleBoard::kEnemyStart);
  }
}

void MgBattle1::Save() {
  if (Json* e = Entry()) {
    (*e)["person"] = CellJson(board_.player);
    (*e)["enemy"] = CellJson(board_.enemy);
  }
}

void MgBattle1::Restore() {
  // Has to run before the board changes: it closes the neighbours of the current player cell,
  // which would otherwise stay open after the player is placed elsewhere.
  SetInputs(false);
  if (const Json* e = Entry()) {
    HexCell p = board_.player, en = board_.enemy;
    // Both cells must be valid and different before either is taken, so a half-read position never
    // reaches the board. A missing key becomes an empty Json, which CellFrom refuses.
    const bool ok = CellFrom(state::Find(*e, "person") ? (*e)["person"] : Json(), p) &&
                    CellFrom(state::Find(*e, "enemy") ? (*e)["enemy"] : Json(), en) && !(p == en);
    if (ok) {
      board_.player = p;
      board_.enemy = en;
    } else if (state::Find(*e, "person")) {
      engine().log.Write("Mini-game mg_mgbattle1: saved cells are damaged, the board starts over");
      board_.Restart();
    }
  }
  SetInputs(true);
  SetPersonsPosition();
}

void MgBattle1::SetPersonsPosition() {
  auto& scene = engine().scene;
  auto place = [&scene](const char* figure, HexCell c) {
    engine::Object* o = scene.Find(figure);
    if (!o) return;
    const auto p = BattleBoard::Centre(c);
    o->x = p[0];
    o->y = p[1];
    o->z = c.r;
  };
  place(kPerson, board_.player);
  place(kEnemy, board_.enemy);
}

void MgBattle1::SetInputs(bool on) {
  auto& scene = engine().scene;
  // Works on the neighbours of board_.player as it is now, so a call with false must come before
  // the player's cell is changed.
  for (int n = 1; n <= 6; ++n) {
    const HexCell c = BattleBoard::Neighbour(board_.player, n);
    const int code = BattleBoard::Code(c);
    if (code == BattleBoard::kEmpty || code == BattleBoard::kExit)
      if (engine::Object* o = scene.Find(Cell(c))) o->input = on;
  }
  // Closed whatever `on` says, as the loop may just have opened the enemy's cell.
  if (engine::Object* o = scene.Find(Cell(board_.enemy))) o->input = false;
}

void MgBattle1::CellHover(int r, int c, bool enter) {
  const engine::Object* cell = engine().scene.Find(Cell({r, c}));
  // Only entering depends on the cell's input. Leaving always clears the cursor and the light,
  // even if the cell was closed while the pointer was over it.
  if (enter && (!cell || !cell->input)) return;
  game.cmn.SetCursor(enter ? CURSOR_HAND : CURSOR_DEFAULT);
  if (engine::Object* l = engine().scene.Find(LightOf(r, c))) l->alpha = enter ? 1 : 0;
}

// Moves only the figure; the caller updates board_ when kStep has passed. Without the figure it
// does nothing, while the caller's own timer still carries the game on.
void MgBattle1::Move(const std::string& figure, HexCell from, HexCell to) {
  auto& e = engine();
  if (!e.scene.Exists(figure)) return;
  const auto a = BattleBoard::Centre(from), b = BattleBoard::Centre(to);
  e.anim.Play(figure, engine::Keyframes::Of(engine::Prop::Pos, 3, {{0, {a[0], a[1]}}, {kStep, {b[0], b[1]}}}));
  // The z order follows the row (a figure on a lower row covers one on a higher row); it changes halfway.
  e.scene.At(figure).z = from.r;
  // The timer is named after the figure without its first four characters, such as
  // "tmr_mgbattle1_person_depth", so the two figures have separate timers.
  game.cmn.DelayFunc(
      kDepth,
      [this, figure, to] {
        if (engine::Object* o = engine().scene.Find(figure)) o->z = to.r;
      },
      "", "tmr_" + figure.substr(4) + "_depth");
}

void MgBattle1::CellClick(int r, int c) {
  const HexCell to{r, c};
  bool allowed = false;
  // Checks the rules again instead of relying on the cell's input, because this method is public.
  for (const HexCell& m : board_.Moves()) allowed = allowed || m == to;
  if (!allowed) return;
  game.int_.Lock(true);
  Move(kPerson, board_.player, to);
  // board_.player is still the old cell here, so this closes the cells that were open for this
  // move.
  SetInputs(false);
  game.cmn.PlayAudio("sfx", kMoveSound, 0, 0, std::nullopt);
  game.cmn.DelayFunc(
      kStep,
      [this, to] {
        board_.player = to;
        if (engine::Object* o = engine().scene.Find(kPerson)) o->z = to.r;
        AfterPlayerMove();
      },
      "", "tmr_mgbattle1_person");
}

void MgBattle1::AfterPlayerMove() {
  // Loss is tested before the win: reaching the exit (6, 13) with the enemy on (7, 13) restarts
  // the game.
  if (board_.IsLose()) {
    Restart();
  } else if (board_.IsWin()) {
    WinSequence();
    auto& e = engine();
    if (e.scene.Exists(kPerson)) {
      const auto a = BattleBoard::Centre(BattleBoard::kExitCell), b = BattleBoard::Centre(BattleBoard::kBeyondExit);
      // Walks the figure out of the board, from (988, 264) to (1064, 240), while board_.player
      // stays on the exit cell.
      e.anim.Play(kPerson, engine::Keyframes::Of(engine::Prop::Pos, 3, {{0, {a[0], a[1]}}, {kStep, {b[0], b[1]}}}));
    }
  } else {
    EnemyMove();
  }
}

void MgBattle1::EnemyMove() {
  const std::optional<HexCell> next = board_.NextEnemyCell();
  if (!next) {
    // Nowhere to go: the enemy stands and the player moves again.
    game.int_.Lock(false);
    Save();
    SetInputs(true);
    return;
  }
  game.int_.Lock(true);
  Move(kEnemy, board_.enemy, *next);
  game.cmn.PlayAudio("sfx", kEnemySound, 0, 0, std::nullopt);
  const HexCell to = *next;
  game.cmn.DelayFunc(
      kStep,
      [this, to] {
        game.int_.Lock(false);
        board_.enemy = to;
        if (engine::Object* o = engine().scene.Find(kEnemy)) o->z = to.r;
        // The enemy catches the player by standing next to them, so the test is repeated after its
        // step. Saving only in the other branch keeps a lost position out of the entry.
        if (board_.IsLose()) {
          Restart();
        } else {
          Save();
          SetInputs(true);
        }
      },
      "", "tmr_mgbattle1_enemy");
}

void MgBattle1::Restart() {
  auto& e = engine();
  game.int_.Lock(true);
  game.cmn.PlayAudio("sfx", kWrongSound, 0, 0, std::nullopt);
  if (e.scene.Exists(kPerson)) e.anim.Play(kPerson, Blink());
  // Both figures go back to their start cells in the middle of the blink, while they are
  // invisible. The inputs open later, in `end`, when board_.player is the start cell again.
  game.cmn.WaitAndRun(Action("mg_mgbattle1_restart",
                             [this] {
                               board_.Restart();
                               SetPersonsPosition();
                             }),
                      0.3);
  auto end = [this] {
    game.int_.Lock(false);
    SetInputs(true);
    Save();
  };
  // `end` lifts the lock, so it must run even without an enemy figure; a timer of the same length
  // then replaces the animation's callback.
  if (e.scene.Exists(kEnemy))
    e.anim.Play(kEnemy, Blink(), end);
  else
    game.cmn.DelayFunc(kBlink, end, "", "tmr_mgbattle1_blink");
}

void MgBattle1::WinSequence() {
  auto& e = engine();
  game.int_.Lock(true);
  if (e.scene.Exists(kEnemy)) {
    const auto a = BattleBoard::Centre(board_.enemy), w = BattleBoard::Centre(BattleBoard::kEnemyWinCell);
    e.anim.Play(kEnemy, Blink());
    // Runs beside the blink: the position holds for 0.3 s, then jumps within 0.0001 s to the win
    // cell while the enemy is invisible. board_.enemy is left as it was.
    e.anim.Play(
        kEnemy,
        engine::Keyframes::Of(engine::Prop::Pos, 0, {{0, {a[0], a[1]}}, {0.3, {a[0], a[1]}}, {0.3001, {w[0], w[1]}}}),
        [this] {
          // One more than the last row, 11, so the enemy is drawn above a figure on any row.
          if (engine::Object* o = engine().scene.Find(kEnemy)) o->z = 12;
        });
  }
  auto fall = [this] {
    auto& eng = engine();
    auto finish = [this] {
      game.int_.Lock(false);
      FinishWin();
    };
    // 504 is the centre height of kEnemyWinCell, 48 * 11 - 24, so the fall starts where the jump
    // ended. The lock is lifted after the fall, or at once when there is no enemy figure.
    if (const engine::Object* o = eng.scene.Find(kEnemy))
      eng.anim.Play(kEnemy, engine::Keyframes::Of(engine::Prop::Pos, 3, {{0, {o->x, 504}}, {kEnemyFall, {o->x, 760}}}),
                    finish);
    else
      finish();
  };
  // Waits for the blink to end; the fall then starts as the callback of the win animation.
  game.cmn.DelayFunc(
      kBlink, [this, fall] { game.cmn.AnimPlay(kWinAnim, fall, kWinSound); }, "", "tmr_mgbattle1_win");
}

void MgBattle1::Skip() {
  auto& e = engine();
  game.int_.Lock(true);
  SetInputs(false);
  if (e.scene.Exists(kPerson)) e.anim.Play(kPerson, Blink());
  game.cmn.WaitAndRun(Action("mg_mgbattle1_skip",
                             [this] {
                               // The same place where the walk after a normal win ends. It lies
                               // outside the table, so IsWin is false there and WinSequence is
                               // called directly.
                               board_.player = BattleBoard::kBeyondExit;
                               if (engine::Object* o = engine().scene.Find(kPerson)) {
                                 const auto p = BattleBoard::Centre(BattleBoard::kBeyondExit);
                                 o->x = p[0];
                                 o->y = p[1];
                                 o->z = BattleBoard::kBeyondExit.r;
                               }
                             }),
                      0.3);
  game.cmn.DelayFunc(
      kBlink, [this] { WinSequence(); }, "", "tmr_mgbattle1_skip");
}

void MgBattle1::Reset() {
  // Closes the cells around the old position before Restart replaces it; the second call opens
  // those around the start cell. No blink or lock is used here, and the new position is saved at
  // once.
  SetInputs(false);
  board_.Restart();
  SetPersonsPosition();
  SetInputs(true);
  Save();
}

}  // namespace curio::game
