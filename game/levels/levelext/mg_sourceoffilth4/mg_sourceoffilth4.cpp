/*
 * Puts the hexagonal board on screen and turns drags into moves: the start of a drag takes a node
 * up through ItemClick, and ItemDrop finds the cell under it, lets FilthBoard place and link it,
 * then shows the result with PlaceNodes and TurnArms. A solved stage leads to NextStage or
 * WinAnim, and Skip reaches the same two after setting the solution. is_anim_ spans these longer
 * sequences, keeping nodes from being taken up and short turns from releasing the interface lock
 * early. Restore, Reset and WonLook rebuild the picture from the saved entry.
 */
#include "game/levels/levelext/mg_sourceoffilth4/mg_sourceoffilth4.hpp"

#include <cmath>

#include "engine/engine.hpp"
#include "game/levels/levelext/numbered_name.hpp"
#include "game/rooms/room_api.hpp"

namespace curio::game {

namespace {
constexpr const char* kBack = "spr_sourceoffilth4_back";
constexpr const char* kTransporter = "obj_sourceoffilth4_transporter";
constexpr const char* kSfx = "audio/levelext/sfx/aud_mg_sourceoffilth4_";
// An arm does not sweep round: at kTurnJump it is invisible and changes direction, and by kTurnEnd
// it is back in view.
constexpr double kTurnJump = 0.25, kTurnEnd = 0.5;
constexpr double kSkipSwap = 0.3, kSkipEnd = 1.0, kFadeSound = 1.0, kFadeEnd = 1.3, kWinDelay = 1.0;

std::string Cells(int s) { return NumberedName("obj_sourceoffilth4_stage_", s, "_cells"); }
std::string Drop(int s, int i) { return MgSourceoffilth4::Node(s, i) + "_drop"; }
std::string LitLook(int s, int i) { return MgSourceoffilth4::Node(s, i) + "_linked"; }
std::string UnlitLook(int s, int i) { return MgSourceoffilth4::Node(s, i) + "_unlinked"; }
void Sfx(Game& game, int n) { game.cmn.PlayAudio("sfx", kSfx + std::to_string(n), 0, 0, std::nullopt); }

// Visits the cells row by row from the top left, an order that ItemDrop's choice of cell depends
// on.
template <typename Fn>
void ForCells(Fn&& fn) {
  for (int r = 1; r <= FilthBoard::kRows; ++r)
    for (int c = 1; c <= FilthBoard::kCols; ++c)
      if (FilthBoard::Exists({r, c})) fn(HexCell{r, c});
}
}  // namespace

std::string MgSourceoffilth4::Stage(int s) { return NumberedName("obj_sourceoffilth4_stage_", s); }
std::string MgSourceoffilth4::Cell(int s, HexCell c) {
  return NumberedName("obj_sourceoffilth4_stage_", s, "_cell_", c.row, "_", c.col);
}
std::string MgSourceoffilth4::Node(int s, int i) { return NumberedName("obj_sourceoffilth4_stage_", s, "_item_", i); }
std::string MgSourceoffilth4::Arm(int s, int i, int k) {
  return NumberedName("spr_sourceoffilth4_stage_", s, "_item_", i, "_link_", k);
}

MgSourceoffilth4::MgSourceoffilth4(Game& game)
    : MiniGameFrame(game, kName, "levelext", "rm_worldshall4", "rm_worldshall4") {
  music = "audio/aud_mg_ho_1_mus";
  keep_music = true;
}

void MgSourceoffilth4::Init() {
  auto& scene = engine().scene;
  board_ = FilthBoard{};
  is_anim_ = false;
  for (int s = 1; s <= FilthBoard::kStages; ++s) {
    ForCells([&](HexCell c) {
      // A square of 40 centred on the cell's origin, against 90 for a node below.
      if (engine::Object* o = scene.Find(Cell(s, c))) o->input_rect = engine::Rect{-20, -20, 40, 40};
    });
    for (int i = 1; i <= FilthBoard::Count(s); ++i) {
      engine::Object* o = scene.Find(Node(s, i));
      if (!o) continue;
      o->drag = true;
      o->input_rect = engine::Rect{-45, -45, 90, 90};
      widget_util::OnPointer(*o, engine::Trigger::Enter, [this] { engine().cursor.Set(CURSOR_HAND); });
      widget_util::OnPointer(*o, engine::Trigger::Leave, [this] { engine().cursor.Set(CURSOR_DEFAULT); });
      // Taken up when the drag begins, which the engine follows with exactly one drop.
      widget_util::OnPointer(*o, engine::Trigger::DragStart, [this, s, i] {
        // The nodes of all stages have handlers, while ItemClick and ItemDrop take only a number
        // within the current stage.
        if (board_.stage() == s) ItemClick(i);
      });
      widget_util::OnPointer(*o, engine::Trigger::Drop, [this, s, i] {
        if (board_.stage() == s) ItemDrop(i);
      });
    }
  }
  // Every stage's nodes in their start cells with the arms at their start angles.
  for (int s = 1; s <= FilthBoard::kStages; ++s) {
    // PlaceNodes sets the arms of the current stage alone, and NextStage does not call it. Without
    // this loop a later stage would fade in with whatever angles the scene gives its arms.
    const FilthBoard::Layout& l = FilthBoard::Start(s);
    for (int i = 1; i <= FilthBoard::Count(s); ++i)
      for (size_t k = 0; k < l.arms[i - 1].size(); ++k)
        if (engine::Object* a = scene.Find(Arm(s, i, static_cast<int>(k) + 1)))
          a->angle = FilthBoard::Angle(l.arms[i - 1][k].dir);
  }
  InitFrame([this] { Restore(); }, [this] { WonLook(); }, kBack);
}

void MgSourceoffilth4::OnFirstStart() {
  if (Json* e = Entry()) FilthBoard::SaveFresh(*e);
}

// ---- the board on screen ----

void MgSourceoffilth4::PlaceNodes(bool angles_at_once) {
  auto& e = engine();
  const int s = board_.stage();
  for (int i = 1; i <= FilthBoard::Count(s); ++i) {
    // None for a held node, which then stays where it hangs.
    const auto cell = board_.Find(i);
    if (cell && e.scene.Exists(Node(s, i)) && e.scene.Exists(Cell(s, *cell))) {
      e.scene.Attach(Node(s, i), Cell(s, *cell));
      engine::Object& n = e.scene.At(Node(s, i));
      n.x = n.y = 0;
    }
    if (!angles_at_once) continue;
    const auto& arms = board_.current().arms[i - 1];
    for (size_t k = 0; k < arms.size(); ++k) {
      const std::string a = Arm(s, i, static_cast<int>(k) + 1);
      if (engine::Object* o = e.scene.Find(a)) {
        // These are the three properties TurnArms animates. An arm caught halfway through a turn
        // could be narrowed to nothing or transparent, so the animations are stopped and the full
        // size and alpha put back.
        for (engine::Prop p : {engine::Prop::Angle, engine::Prop::Scale, engine::Prop::Alpha}) e.anim.Stop(a, p);
        o->angle = FilthBoard::Angle(arms[k].dir);
        o->sx = o->sy = 1;
        o->alpha = 1;
      }
    }
  }
}

void MgSourceoffilth4::TurnArms(int node) {
  auto& e = engine();
  const int s = board_.stage();
  const auto& arms = board_.current().arms[node - 1];
  for (size_t k = 0; k < arms.size(); ++k) {
    const std::string a = Arm(s, node, static_cast<int>(k) + 1);
    engine::Object* o = e.scene.Find(a);
    const double to = FilthBoard::Angle(arms[k].dir);
    // Arms already at their angle are skipped, so a node listed as moved may well have nothing to
    // play and then takes no lock.
    if (!o || std::abs(o->angle - to) < 1e-6) continue;
    const double from = o->angle;
    game.int_.Lock(true);
    // Two rows at the same time make the angle step at 0.25 instead of sliding, at the moment when
    // the arm's alpha and width are both 0.
    e.anim.Play(a, KeyRows(engine::Prop::Angle, {{0, from}, {kTurnJump, from}, {kTurnJump, to}}));
    e.anim.Play(a, KeyRows(engine::Prop::Alpha, {{0, 1.0}, {kTurnJump, 0.0}, {kTurnEnd, 1.0}}));
    e.anim.Play(a, KeyRows(engine::Prop::Scale, {{0, {1.0, 1.0}}, {kTurnJump, {0.0, 0.8}}, {kTurnEnd, {1.0, 1.0}}}),
                [this] {
                  // When the drop solved the stage, is_anim_ is already set by the time a turn
                  // ends, and the lock is left to the stage change or the win. Otherwise a turn
                  // ending at 0.5 would free the interface in the middle of a fade.
                  if (!is_anim_) game.int_.Lock(false);
                });
  }
}

// Changes the nodes of a stage from their unlinked to their linked look. The animated form waits
// 0.5, as long as an arm's turn, and then crosses over by 0.8.
void MgSourceoffilth4::Lit(int s, bool animated) {
  auto& e = engine();
  for (int i = 1; i <= FilthBoard::Count(s); ++i) {
    if (!animated) {
      SetAlpha(e, LitLook(s, i), 1);
      SetAlpha(e, UnlitLook(s, i), 0);
      continue;
    }
    if (e.scene.Exists(LitLook(s, i)))
      e.anim.Play(LitLook(s, i), KeyRows(engine::Prop::Alpha, {{0, 0.0}, {0.5, 0.0}, {0.8, 1.0}}));
    if (e.scene.Exists(UnlitLook(s, i)))
      e.anim.Play(UnlitLook(s, i), KeyRows(engine::Prop::Alpha, {{0, 1.0}, {0.5, 1.0}, {0.8, 0.0}}));
  }
}

// ---- the nodes ----

void MgSourceoffilth4::ItemClick(int i) {
  auto& e = engine();
  const int s = board_.stage();
  // PickUp comes second, so during an animation the board is not touched and no node is held.
  if (is_anim_ || !board_.PickUp(i)) return;
  // Moves the node off its cell for the drag; PlaceNodes hangs it back on one after the drop.
  if (e.scene.Exists(kTransporter)) e.scene.AttachInPlace(Node(s, i), kTransporter);
  Sfx(game, 1);
}

void MgSourceoffilth4::ItemDrop(int i) {
  auto& e = engine();
  const int s = board_.stage();
  // A drag whose pick-up was refused still ends in a drop, which stops here without a sound or a
  // change.
  if (board_.Held() != i) return;
  Sfx(game, 3);
  std::optional<HexCell> hit;
  ForCells([&](HexCell c) {
    // The first cell touched wins, even if the node overlaps several. An occupied one may be
    // chosen too; the board then sends the node back to the cell it left.
    if (!hit && e.scene.Exists(Cell(s, c)) && e.scene.Exists(Drop(s, i)) && e.scene.HitTest(Drop(s, i), Cell(s, c)))
      hit = c;
  });
  const auto put = board_.Drop(i, hit);
  if (!put) return;
  PlaceNodes(false);
  if (put->linked) Sfx(game, 2);
  // `moved` holds the neighbours that got a link as well as the node itself, since an arm on
  // either side may have a new direction.
  for (int n : put->moved) TurnArms(n);
  if (board_.Solved()) {
    is_anim_ = true;
    if (s == FilthBoard::kStages)
      WinAnim();
    else
      NextStage();
  } else {
    // Saved after each drop that leaves the stage open. On the last stage WinAnim saves the solved
    // board; on an earlier one only the new stage number is written.
    SaveBoard();
  }
}

// ---- stages, skip and the win ----

void MgSourceoffilth4::NextStage() {
  auto& e = engine();
  const int from = board_.stage();
  game.int_.Lock(true);
  Lit(from, true);
  if (engine::Object* c = e.scene.Find(Stage(from))) {
    c->input = false;
    e.anim.Play(Stage(from), KeyRows(engine::Prop::Alpha, {{0, 1.0}, {1.0, 1.0}, {kFadeEnd, 0.0}}));
  }
  // `from` is read before this call and `to` after it; Lit and the fade out above use the old
  // stage.
  board_.NextStage();
  const int to = board_.stage();
  game.cmn.WaitAndRun(Action("mg_sourceoffilth4_stage_sound", [this] { Sfx(game, 4); }), kFadeSound);
  // Also run directly when the new stage's object is missing, so that the lock and is_anim_ cannot
  // stay set. The entry needs only the new number, as the stage's layout has been in it since the
  // start or the last reset.
  auto done = [this, to] {
    game.int_.Lock(false);
    if (engine::Object* c = engine().scene.Find(Stage(to))) c->input = true;
    if (Json* en = Entry()) (*en)["stage"] = to;
    is_anim_ = false;
  };
  if (e.scene.Exists(Stage(to)))
    e.anim.Play(Stage(to), KeyRows(engine::Prop::Alpha, {{0, 0.0}, {1.0, 0.0}, {kFadeEnd, 1.0}}), done);
  else
    done();
}

void MgSourceoffilth4::WinAnim() {
  game.int_.Lock(true);
  Lit(FilthBoard::kStages, true);
  game.cmn.WaitAndRun(Action("mg_sourceoffilth4_win",
                             [this] {
                               // Saved before the win is reported, because WonLook takes the last
                               // stage's layout from the entry. The delay of 1.0 outlasts Lit,
                               // which ends at 0.8.
                               SaveBoard();
                               FinishWin();
                               game.int_.Lock(false);
                               is_anim_ = false;
                             }),
                      kWinDelay);
}

void MgSourceoffilth4::Skip() {
  auto& e = engine();
  if (is_anim_) return;
  game.int_.Lock(true);
  is_anim_ = true;
  const int s = board_.stage();
  // Out by 0.3, back by 0.6, then held to 1.0. The solution is put in at 0.3, when the cells are
  // at alpha 0, and the stage change waits until they have been in view again.
  if (e.scene.Exists(Cells(s)))
    e.anim.Play(Cells(s), KeyRows(engine::Prop::Alpha, {{0, 1.0}, {kSkipSwap, 0.0}, {0.6, 1.0}, {kSkipEnd, 1.0}}));
  game.cmn.WaitAndRun(Action("mg_sourceoffilth4_skip_swap",
                             [this] {
                               board_.Solve();
                               // Angles are set at once here: turning the arms would take a lock
                               // and an animation of its own.
                               PlaceNodes(true);
                             }),
                      kSkipSwap);
  game.cmn.WaitAndRun(Action("mg_sourceoffilth4_skip_end",
                             [this, s] {
                               if (s == FilthBoard::kStages)
                                 WinAnim();
                               else
                                 NextStage();
                             }),
                      kSkipEnd);
}

// ---- saved state ----

void MgSourceoffilth4::SaveBoard() {
  if (Json* e = Entry()) board_.Save(*e);
}

void MgSourceoffilth4::Restore() {
  auto& e = engine();
  const Json* en = Entry();
  if (!en || !board_.Load(*en)) {
    // A damaged layout would leave nodes nowhere: the stage saved (or the first) starts afresh and says so.
    e.log.Write("Mini-game mg_sourceoffilth4: saved layout is damaged, the stage starts afresh");
    // Load has left the board as it was, so the stage restarted is the one the board holds: the
    // first after Init, the one being played when Reset led here.
    board_.RestartStage();
    if (Json* w = Entry()) {
      (*w)["stage"] = board_.stage();
      SaveBoard();
    }
  }
  const int s = board_.stage();
  // Only the first stage's object and the saved one's are switched; for stage 1 the scene stays as
  // it is.
  if (s > 1) {
    Apply(e, {NoInput(Stage(1))});
    SetAlpha(e, Stage(1), 0);
    Apply(e, {Input(Stage(s))});
    SetAlpha(e, Stage(s), 1);
  }
  // Needed for stage 1 too, as a saved layout seldom matches the positions and angles set up in
  // Init.
  PlaceNodes(true);
}

// Works through the entry: start layouts are written for every stage with `stage` kept, and
// Restore then loads and shows them like any saved game.
void MgSourceoffilth4::Reset() {
  if (Json* e = Entry()) FilthBoard::SaveStarts(*e);
  Restore();
}

void MgSourceoffilth4::WonLook() {
  auto& e = engine();
  DeleteIfAny(e, Stage(1));
  DeleteIfAny(e, Stage(2));
  const int last = FilthBoard::kStages;
  // The last stage's board as it was solved: shown, its nodes in their cells and lit.
  const Json* en = Entry();
  while (board_.stage() < last) board_.NextStage();
  // LoadStage fills the last stage's layout but does not move the board to it, and PlaceNodes
  // shows only the current stage, so the board is first stepped on to the last one. If the saved
  // layout is missing or refused, the table's solution is shown instead.
  if (!en || !board_.LoadStage(*en, last)) board_.Solve();
  PlaceNodes(true);
  // A fade still running on the stage would write over the alpha set next.
  e.anim.Stop(Stage(last), engine::Prop::Alpha);
  SetAlpha(e, Stage(last), 1);
  Apply(e, {NoInput(Stage(last))});
  Lit(last, false);
}

}  // namespace curio::game
