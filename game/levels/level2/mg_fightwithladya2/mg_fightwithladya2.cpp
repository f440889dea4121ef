/*
 * Runs the chip fight on the scene: it builds the draggable field, turns drag events into board
 * calls and plays out what the board decides. StartDragChip, DragChip and DropChip follow one
 * drag; a chain that scores goes on to RemoveChips, whose timers add the score and then lead to a
 * win, a loss, a redraw or a save. The board holds the kinds and counters, while pictures, lights,
 * lines and bars are set from it. Input is locked during the timed steps, and each path that locks
 * it releases it in a callback.
 */
#include "game/levels/level2/mg_fightwithladya2/mg_fightwithladya2.hpp"

#include "engine/engine.hpp"
#include "game/rooms/room_api.hpp"

namespace curio::game {

namespace {
constexpr const char* kBack = "spr_fightwithladya2_back";
constexpr const char* kItems = "obj_fightwithladya2_items";
constexpr const char* kDragLayer = "obj_fightwithladya2_drag";
constexpr const char* kField = "obj_fightwithladya2_field";
constexpr const char* kUseLight = "anm_fightwithladya2_use_light";
constexpr const char* kRest = "anm_fightwithladya2_static_custodian_lady";
constexpr const char* kCustodian = "anm_fightwithladya2_use_custodian";
constexpr const char* kLady = "anm_fightwithladya2_use_lady";
constexpr const char* kFx[] = {"anm_fightwithladya2_fx_custodian_1", "anm_fightwithladya2_fx_custodian_2"};
constexpr const char* kParallax = "anm_fightwithladya2_back";
constexpr const char* kBackTimer = "tmr_fightwithladya2_back_anim";
constexpr const char* kGate = "grm_fightwithladya2_anothersource2";
constexpr const char* kGateFocus = "grm_fightwithladya2_anothersource2_focus";
constexpr const char* kLinePicture = "assets/levels/level2/mg_fightwithladya2/anims/anm_electro_line";
constexpr const char* kSfx = "audio/level2/sfx/aud_mg_fightwithladya2_";
// Times in seconds, tied to the animations: at 0.5 Turn swaps a chip's picture, at 1.0 its turn is
// over, and 1.5 is the moment in LoseAnim when the field is still faded out.
constexpr double kScoreBar = 0.5, kScoreEnd = 1.0, kRestartAt = 1.5, kBackStep = 1.0 / 20;

std::string Cell(ChipCell c) { return std::to_string(c.row) + "_" + std::to_string(c.col); }
std::string Chip(ChipCell c) { return "spr_fightwithladya2_item_" + Cell(c); }
std::string Light(ChipCell c) { return Chip(c) + "_light"; }
std::string Line(ChipCell c) { return "obj_fightwithladya2_item_line_" + Cell(c); }
std::string LineAnim(ChipCell c) { return "anm_fightwithladya2_item_line_" + Cell(c); }
// The name carries the cell, so each chip of a chain can have a flash of its own at the same time.
std::string Flash(ChipCell c) { return std::string(kUseLight) + Cell(c); }
std::string Bar(int kind) { return "spr_fightwithladya2_counter_fill_" + std::to_string(kind); }
std::string KindPicture(int kind) {
  return "assets/levels/level2/mg_fightwithladya2/layers/item_" + std::to_string(kind);
}

template <typename Fn>
void ForCells(Fn&& fn) {
  for (int r = 1; r <= FightBoard::kRows; ++r)
    for (int c = 1; c <= FightBoard::kCols; ++c) fn(ChipCell{r, c});
}
}  // namespace

std::string MgFightwithladya2::Handle(ChipCell c) { return "obj_fightwithladya2_drag_" + Cell(c); }
std::string MgFightwithladya2::Holder(ChipCell c) { return "obj_fightwithladya2_item_" + Cell(c); }

MgFightwithladya2::MgFightwithladya2(Game& game)
    : MiniGameFrame(game, kName, "level2", "rm_anothersource2", "rm_anothersource2") {
  music = "audio/aud_danger_fight_loop_mus";
  keep_music = false;
  resume_rotation = false;
}

// Starts from an empty board and empty bars, hands Restore to the frame and sets the background
// loop going.
void MgFightwithladya2::Init() {
  board_ = FightBoard{};
  for (int k = 1; k <= FightBoard::kKinds; ++k) SetBar(k, 0);
  InitFrame([this] { Restore(); }, nullptr, kBack);
  back_x_ = back_y_ = 0;
  BackAnim();
}

// ---- entering and leaving ----

void MgFightwithladya2::PreOpen() {
  auto& e = engine();
  // The drag switch is turned off while the game is open; PreClose and WinAnim turn it back on.
  e.bridge().SetDragSwitch(0);
  if (!Begun()) Start();
  ReplayOrVisit();
  // A replay keeps its way out, so the gate below is left as it is.
  if (Replay()) return;
  // In the story the fight cannot be left before it is won.
  if (engine::Object* g = e.scene.Find(kGate)) {
    g->alpha = 0;
    g->input = false;
    g->active = false;
  }
  if (game.port.isPortable() == 1) game.port.GrmEventLightOff(kGateFocus);
}

void MgFightwithladya2::Open() {
  if (FirstVisit() && !Replay()) game.interface.KeyTaskAdd("task_2_8", true, nullptr, nullptr);
  // An already won fight opens without entering the mode.
  if (!Won()) EnterMode();
  OpenSounds(music, false);
}

void MgFightwithladya2::PreClose() {
  MiniGameFrame::PreClose();
  engine().bridge().SetDragSwitch(1);
}

// Prepares the entry for a new fight. The zeros only give both fields their shape: Load refuses
// kind 0, and the Restart at the end replaces them with a drawn field and saves it.
void MgFightwithladya2::Start() {
  if (Json* e = Entry()) {
    Json rows = Json::array();
    for (int r = 0; r < FightBoard::kRows; ++r) rows.push_back(Json::array({0, 0, 0, 0, 0, 0}));
    (*e)["field"] = std::move(rows);
    (*e)["count"] = Json::array({0, 0, 0, 0, 0, 0});
  }
  Restart();
}

// ---- the field ----

void MgFightwithladya2::ShowChip(ChipCell c) {
  auto& scene = engine().scene;
  const std::string picture = KindPicture(board_.At(c));
  // The light is a second picture over the same cell, so it has to change together with the chip
  // or the highlight would show the old kind.
  for (const std::string& o : {Chip(c), Light(c)})
    if (engine::Object* s = scene.Find(o)) s->picture = picture;
}

// Makes the drag layer anew: for each cell an unseen handle that takes the drag and a hidden line
// to the next chip. The chips themselves are existing holder objects, which are only put in place
// and given their pictures.
void MgFightwithladya2::BuildField() {
  auto& e = engine();
  // The old layer goes first, because the handles and lines below are created again under the same
  // names.
  DeleteIfAny(e, kDragLayer);
  if (!e.scene.Exists(kItems)) {
    e.log.Write("Mini-game mg_fightwithladya2: no " + std::string(kItems) + ", the field cannot be built");
    return;
  }
  engine::Object& layer = e.scene.Create(kDragLayer, kItems);
  layer.z = 10;
  ForCells([&](ChipCell c) {
    const auto p = FightBoard::CellPos(c);
    if (engine::Object* h = e.scene.Find(Holder(c))) {
      h->x = p[0];
      h->y = p[1];
      h->active = h->visible = true;
      // The holder takes no pointer input; the handle made below at the same position does.
      // DragChip still tests the handle against the holder.
      h->input = false;
      h->input_rect = engine::Rect{-5, -5, 10, 10};
    }
    ShowChip(c);
    engine::Object& handle = e.scene.Create(Handle(c), kDragLayer);
    handle.x = p[0];
    handle.y = p[1];
    handle.z = 10;
    // The handle is 60 units wide on cells 95 apart, so idle handles do not overlap.
    handle.rect = engine::Rect{-30, -30, 60, 60};
    handle.input_rect = handle.rect;
    handle.drag = true;
    // The handle is what moves with the pointer, unseen; the chip stays in its cell during the
    // drag.
    handle.alpha = 0;
    auto& scene = e.scene;
    widget_util::OnPointer(scene, Handle(c), engine::Trigger::Down,
                           [this] { game.cmn.PlayAudio("sfx", kSfx + std::string("1_1"), 0, 0, std::nullopt); });
    widget_util::OnPointer(scene, Handle(c), engine::Trigger::Enter, [this] { game.cmn.SetCursor(CURSOR_HAND); });
    widget_util::OnPointer(scene, Handle(c), engine::Trigger::Leave, [this] { game.cmn.SetCursor(CURSOR_DEFAULT); });
    // The cell is captured by value and names the handle, so all later events of this drag report
    // the cell it started from and not the chain's end.
    widget_util::OnPointer(scene, Handle(c), engine::Trigger::DragStart, [this, c] { StartDragChip(c); });
    widget_util::OnPointer(scene, Handle(c), engine::Trigger::DragMove, [this, c] { DragChip(c); });
    widget_util::OnPointer(scene, Handle(c), engine::Trigger::Drop, [this, c] { DropChip(c); });
    engine::Object& line = e.scene.Create(Line(c), kDragLayer);
    line.x = p[0];
    line.y = p[1];
    line.z = 10;
    line.input = line.visible = line.active = false;
    line.sx = 0.2;
    engine::Object& anim = e.scene.Create(LineAnim(c), Line(c));
    anim.picture = kLinePicture;
    // The picture sits 74 units along its parent line, so that turning the line swings it around
    // the chip's centre.
    anim.x = 74;
    anim.input = false;
    anim.playing = true;
  });
}

// Makes the lights match the chain: all go out, then those of its chips come on. With an empty
// chain this simply clears the field.
void MgFightwithladya2::ChipAnim() {
  auto& e = engine();
  ForCells([&](ChipCell c) { SetAlpha(e, Light(c), 0); });
  for (const ChipCell& c : board_.Chain()) SetAlpha(e, Light(c), 1);
}

void MgFightwithladya2::EraseLine() {
  ForCells([this](ChipCell c) {
    if (engine::Object* l = engine().scene.Find(Line(c))) l->visible = l->active = false;
  });
}

// Redraws the whole chain after a join or a cut. Each line belongs to the cell it starts from, so
// a chain of four shows three lines and its end has none. From 1_1 to 1_2 the angle is 0 at scale
// 0.7; from 1_2 on to 2_3 it is -0.785 at scale 1.0.
void MgFightwithladya2::DrawLine() {
  EraseLine();
  const auto& chain = board_.Chain();
  for (size_t i = 0; i + 1 < chain.size(); ++i)
    if (engine::Object* l = engine().scene.Find(Line(chain[i]))) {
      const FightBoard::Line line = FightBoard::LineTo(chain[i], chain[i + 1]);
      l->visible = l->active = true;
      l->angle = line.angle;
      l->sx = line.x_scale;
    }
  game.cmn.PlayAudio("sfx", kSfx + std::string("1_") + std::to_string(engine().random.Int(1, 3)), 0, 0, std::nullopt);
}

void MgFightwithladya2::Pulse(ChipCell c) {
  if (engine().scene.Exists(Holder(c)))
    engine().anim.Play(Holder(c), KeyRows(engine::Prop::Scale, {{0, {1, 1}}, {0.1, {1.1, 1.1}}, {0.2, {1, 1}}}));
}

// ---- the drag ----

void MgFightwithladya2::StartDragChip(ChipCell c) {
  if (!board_.StartChain(c)) return;
  ChipAnim();
  // The handle's input rectangle shrinks from 60 to 30 units a side while it is dragged; DropChip
  // restores it.
  if (engine::Object* h = engine().scene.Find(Handle(c))) h->input_rect = engine::Rect{-15, -15, 30, 30};
  Pulse(c);
}

// Handles one movement of the handle that began at start. Cells are visited row by row, and each
// one that the handle touches is offered to the board. A join changes the chain's end at once, so
// cells visited later in the same movement are measured against the new end.
void MgFightwithladya2::DragChip(ChipCell start) {
  auto& e = engine();
  if (!board_.Dragging() || !e.scene.Exists(Handle(start))) return;
  for (int r = 1; r <= FightBoard::kRows; ++r)
    for (int col = 1; col <= FightBoard::kCols; ++col) {
      const ChipCell c{r, col};
      if (c == board_.ChainEnd() || !e.scene.Exists(Holder(c)) || !e.scene.HitTest(Handle(start), Holder(c))) continue;
      switch (board_.DragOver(c)) {
        case FightBoard::Over::kStop:
          // Ends the whole visit, not just this cell; the next movement starts again from the
          // first row.
          return;
        case FightBoard::Over::kAtEnd:
          continue;
        case FightBoard::Over::kJoined:
          // A joined chip pulses and then shares the redraw with a cut.
          Pulse(c);
          [[fallthrough]];
        case FightBoard::Over::kCut:
          DrawLine();
          ChipAnim();
          break;
      }
    }
}

void MgFightwithladya2::DropChip(ChipCell start) {
  auto& e = engine();
  // The kind has to be read before Drop, which resets it to 0.
  const int kind = board_.ChainKind();
  const std::vector<ChipCell> chain = board_.Drop();
  EraseLine();
  // A chain of fewer than three chips comes back empty, and RemoveChips then only puts the lights
  // out.
  RemoveChips(chain, kind);
  game.cmn.PlayAudio("sfx", kSfx + std::string("unclick"), 0, 0, std::nullopt);
  // The engine leaves a released handle where it was dropped: it goes back to its cell, where the next drag from
  // that cell begins.
  if (engine::Object* h = e.scene.Find(Handle(start))) {
    const auto p = FightBoard::CellPos(start);
    h->x = p[0];
    h->y = p[1];
    h->input_rect = engine::Rect{-30, -30, 60, 60};
  }
}

// ---- scoring ----

void MgFightwithladya2::Turn(ChipCell c, bool flash) {
  auto& e = engine();
  const std::string holder = Holder(c);
  if (!e.scene.Exists(holder)) return;
  if (flash && e.scene.Exists(kUseLight)) {
    if (engine::Object* f = e.scene.Clone(kUseLight, Flash(c), holder)) {
      f->visible = true;
      f->alpha = 1;
      f->x = f->y = 0;
      e.anim.PlayFrames(Flash(c));
    }
  }
  e.anim.Play(
      holder,
      KeyRows(engine::Prop::Scale, {{0, {1, 1}}, {0.2, {1.3, 1.3}}, {0.5, {0, 0}}, {0.8, {1.3, 1.3}}, {1.0, {1, 1}}}),
      [this, c, flash] {
        if (flash) DeleteIfAny(engine(), Flash(c));
      });
  e.anim.Play(holder, KeyRows(engine::Prop::Angle, {{0, 0.0}, {1.0, -6.28}}));
  // Alpha stays at 1 throughout: this animation serves as a half-second timer. It ends just when
  // the scale above reaches 0, so the picture changes while the chip cannot be seen.
  e.anim.Play(holder, KeyRows(engine::Prop::Alpha, {{0, 1.0}, {0.5, 1.0}}), [this, c, flash] {
    if (flash) board_.SetKind(c, FightBoard::RandomChip(engine().random));
    ShowChip(c);
  });
}

// Scores a dropped chain in two timed steps. At 0.5 s the counter and its bar move and the lights
// go out; at 1.0 s, when the chips have their new kinds, the board says what comes next. Asking
// earlier would judge the old field and the old count.
void MgFightwithladya2::RemoveChips(const std::vector<ChipCell>& chain, int kind) {
  if (chain.empty()) {
    ChipAnim();
    return;
  }
  game.int_.Lock(true);
  game.cmn.PlayAudio("sfx", kSfx + std::string("3"), 0, 0, std::nullopt);
  for (const ChipCell& c : chain) Turn(c, true);
  const int length = static_cast<int>(chain.size());
  // Kind and length are captured, since the board's chain is already over and the chips are being
  // redrawn by the time this runs.
  game.cmn.WaitAndRun(Action("mg_fightwithladya2_anim",
                             [this, kind, length] {
                               const FightBoard::BarMove move = board_.Score(kind, length);
                               RunBar(kind, move.from, move.to, 0.3, 3);
                               ChipAnim();
                             }),
                      kScoreBar);
  game.cmn.WaitAndRun(Action("mg_fightwithladya2_remove",
                             [this] {
                               // Released before the branches, because a win, a loss and a redraw
                               // each take a lock of their own.
                               game.int_.Lock(false);
                               switch (board_.AfterScore()) {
                                 case FightBoard::After::kWin:
                                   WinAnim();
                                   break;
                                 case FightBoard::After::kLose:
                                   LoseAnim();
                                   break;
                                 case FightBoard::After::kRedraw:
                                   ShuffleField();
                                   break;
                                 case FightBoard::After::kSave:
                                   SaveProgress();
                                   break;
                               }
                             }),
                      kScoreEnd);
}

// Replaces a field that has no chain of three left. The new kinds are on the board at once, but
// the pictures follow halfway through the turn. The counters stay, and the save at the end also
// stores the chain that was just scored.
void MgFightwithladya2::ShuffleField() {
  game.int_.Lock(true);
  game.cmn.PlayAudio("sfx", kSfx + std::string("4"), 0, 0, std::nullopt);
  board_.DrawPlayable(engine().random);
  ForCells([this](ChipCell c) { Turn(c, false); });
  game.cmn.WaitAndRun(Action("mg_fightwithladya2_remove",
                             [this] {
                               game.int_.Lock(false);
                               SaveProgress();
                             }),
                      kScoreEnd);
}

void MgFightwithladya2::SaveProgress() {
  if (Json* e = Entry()) board_.Save(*e);
}

void MgFightwithladya2::SetBar(int kind, double fill) {
  // Bars grow by their y-scale, from 0 for empty to 1 for full.
  if (engine::Object* b = engine().scene.Find(Bar(kind))) b->sy = fill;
}

void MgFightwithladya2::RunBar(int kind, double from, double to, double time, int curve) {
  auto& e = engine();
  const engine::Object* b = e.scene.Find(Bar(kind));
  if (!b) return;
  // The animation sets both scales, so the bar's own x-scale is passed through unchanged.
  const double sx = b->sx;
  e.anim.Play(Bar(kind), KeyRows(engine::Prop::Scale, {{0, {sx, from}}, {time, {sx, to}}}, curve));
}

// Brings back the saved fight. Load changes nothing unless the entry is whole, and in that case
// the field is built and the bars jump straight to their fills.
void MgFightwithladya2::Restore() {
  auto& e = engine();
  const Json* entry = Entry();
  if (!entry || !board_.Load(*entry)) {
    // A damaged field would leave nothing to play: the fight starts afresh.
    e.log.Write("Mini-game mg_fightwithladya2: saved field is damaged, a new fight is drawn");
    // Restart builds the field, saves it and empties the bars itself, so nothing below is needed.
    Restart();
    return;
  }
  BuildField();
  for (int k = 1; k <= FightBoard::kKinds; ++k) SetBar(k, board_.Fill(k));
}

// ---- win, loss and restart ----

void MgFightwithladya2::Fighters(const std::string& shown) {
  auto& e = engine();
  for (const char* o : {kRest, kCustodian, kLady}) SetAlpha(e, o, o == shown ? 1 : 0);
  for (const char* fx : kFx)
    if (e.scene.Exists(fx) && e.scene.Exists(shown)) e.scene.Attach(fx, shown);
}

void MgFightwithladya2::Skip() { WinAnim(); }

void MgFightwithladya2::WinAnim() {
  auto& e = engine();
  e.bridge().SetDragSwitch(1);
  game.int_.Lock(true);
  // After a real win these bars are already full. After a skip they may not be: a count of 6 runs
  // from 0.4 to 1.
  for (int k = 4; k <= 6; ++k) RunBar(k, board_.Fill(k), 1.0, 0.15, 0);
  // Kept as a function because it runs either when the field has faded out or, with no field
  // object, right away.
  auto attack = [this] {
    Fighters(kCustodian);
    game.cmn.PlayAudio("sfx", kSfx + std::string("win"), 0, 0, std::nullopt);
    game.cmn.AnimPlay(
        kCustodian,
        [this] {
          // The win is finished before input is released.
          FinishWin();
          game.int_.Lock(false);
        },
        "aud_mg_fightwithladya2_6");
  };
  if (e.scene.Exists(kField))
    e.anim.Play(kField, KeyRows(engine::Prop::Alpha, {{0, 1.0}, {0.3, 0.0}}), attack);
  else
    attack();
}

// Plays the loss and begins again. The field fades out by 0.3 s, stays unseen until 1.5 s and is
// back at 1.8 s; Restart is timed for 1.5 s, so the new chips appear as it fades in. Input is
// released by the end of the figure's animation, not by the restart.
void MgFightwithladya2::LoseAnim() {
  auto& e = engine();
  game.int_.Lock(true);
  Fighters(kLady);
  if (e.scene.Exists(kField))
    e.anim.Play(kField, KeyRows(engine::Prop::Alpha, {{0, 1.0}, {0.3, 0.0}, {1.5, 0.0}, {1.8, 1.0}}));
  game.cmn.AnimPlay(
      kLady,
      [this] {
        game.int_.Lock(false);
        Fighters(kRest);
      },
      "aud_mg_fightwithladya2_5");
  game.cmn.WaitAndRun(Action("mg_fightwithladya2_restart", [this] { Restart(); }), kRestartAt);
}

void MgFightwithladya2::Reset() { Restart(); }

// Begins a new fight with a fresh field and zero counters; the first start, the reset, a loss and
// a damaged save all come here. The board restarts before the rest, since the lights, the chips
// and the save are all taken from it.
void MgFightwithladya2::Restart() {
  // A drag still held belongs to the old field: it ends before its handle goes with the drag layer.
  if (board_.Dragging()) engine().input.EndDrag();
  EraseLine();
  board_.Restart(engine().random);
  ChipAnim();
  BuildField();
  SaveProgress();
  for (int k = 1; k <= FightBoard::kKinds; ++k) SetBar(k, 0);
}

// ---- the background ----

void MgFightwithladya2::BackAnim() {
  auto& e = engine();
  engine::Object* timer = e.scene.Find(kBackTimer);
  if (!timer) {
    // Without the mini-game's own object there is nothing to hang the timer on, and the loop does
    // not start.
    if (!e.scene.Exists(Name())) return;
    e.timers.Create(kBackTimer, Name(), kBackStep);
    timer = &e.scene.At(kBackTimer);
    engine::Scene::Bind(*timer, engine::Trigger::End, engine::Handler([this](const engine::PointerEvent&) {
      BackAnim();
      return Json();
    }));
  }
  timer->duration = kBackStep;
  e.timers.Play(*timer);
  // The background follows the pointer twenty times a second: its one layer is named once.
  static const std::vector<ParallaxRow> kLayer{{kParallax, 0, 0, 20, 1}};
  const Point p = game.common.AnimForCur(kLayer, back_x_, 0);
  // The result is kept, because the next step takes the x reached here as its input.
  back_x_ = p.x;
  back_y_ = p.y;
}

}  // namespace curio::game
