/*
 * Binds the dial puzzle's rules to the scene: a press reaches ItemClick, DialsBoard decides it,
 * and the fades and turns then show what the board already holds. AfterClick runs once they have
 * ended and saves, moves on to the next stage or wins. While such a step runs, busy_ makes
 * ItemClick refuse further presses and the interface is locked. Restore and Reset bring the board
 * and the saved entry into line and leave the drawing to ShowStage. Ladya's two animations run
 * apart from this, in a chain of callbacks that ladya_round_ can end.
 */
#include "game/levels/levelext/mg_imprisonment4/mg_imprisonment4.hpp"

#include "engine/engine.hpp"
#include "game/levels/levelext/numbered_name.hpp"
#include "game/rooms/room_api.hpp"

namespace curio::game {

namespace {
constexpr const char* kBack = "spr_imprisonment4_back";
constexpr const char* kStatic = "anm_imprisonment4_ladya_static";
constexpr const char* kAttack = "anm_imprisonment4_ladya_attack";
constexpr const char* kLights[] = {"anm_imprisonment4_light_1", "anm_imprisonment4_light_2"};
constexpr const char* kSfx = "audio/levelext/sfx/aud_mg_imprisonment4_";
// kClickHold has to stay longer than the other two: AfterClick runs at 0.6, when the colour fades
// (0.3) and the turns (0.5) are over.
constexpr double kColourTime = 0.3, kTurnTime = 0.5, kClickHold = 0.6, kSkipHold = 1.0;

std::string Icon(int s, int i) { return MgImprisonment4::Pointer(s, i) + "_icon"; }
std::string Glow(int s, int i) { return MgImprisonment4::Pointer(s, i) + "_light"; }
std::string StageAnim(int s) { return NumberedName("anm_imprisonment4_stage_", s); }
std::string Crack(int s) { return NumberedName("obj_imprisonment4_crack_", s); }
void PrisonSfx(Game& game, int n) { game.cmn.PlayAudio("sfx", kSfx + std::to_string(n), 0, 0, std::nullopt); }
// Writes the same value to all three channels, so 1 is the full colour, 0.5 a half-dark one and 0
// black. A missing object is passed over.
void Colour(engine::Engine& e, const std::string& o, double v) {
  if (engine::Object* x = e.scene.Find(o)) x->r = x->g = x->b = v;
}
// `end` runs in both cases: after the last row, or at once when the object is missing. NextStage
// depends on this, because its `end` is what releases the lock and busy_.
void Fade(engine::Engine& e, const std::string& o, std::initializer_list<engine::Keyframes::Row> rows,
          std::function<void()> end = {}) {
  if (e.scene.Exists(o))
    e.anim.Play(o, KeyRows(engine::Prop::Alpha, rows), std::move(end));
  else if (end)
    end();
}
}  // namespace

std::string MgImprisonment4::Dial(int s, int i) { return NumberedName("obj_imprisonment4_stage_", s, "_item_", i); }
std::string MgImprisonment4::Pointer(int s, int i) { return NumberedName("spr_imprisonment4_stage_", s, "_item_", i); }
std::string MgImprisonment4::Cell(int s, int c) { return NumberedName("spr_imprisonment4_stage_", s, "_cell_", c); }
std::string MgImprisonment4::Board(int s) { return NumberedName("obj_imprisonment4_stage_", s); }

MgImprisonment4::MgImprisonment4(Game& game)
    : MiniGameFrame(game, kName, "levelext", "rm_changedcontrol4", "rm_changedcontrol4") {
  music = "audio/aud_danger_fight_loop_mus";
  keep_music = true;
}

void MgImprisonment4::Init() {
  auto& scene = engine().scene;
  board_ = DialsBoard{};
  busy_ = false;
  // Counting on here too makes a callback left from an earlier chain return without starting
  // another animation.
  ++ladya_round_;
  for (int s = 1; s <= DialsBoard::kStages; ++s)
    for (int i = 1; i <= DialsBoard::Dials(s); ++i) {
      engine::Object* p = scene.Find(Pointer(s, i));
      if (!p) continue;
      widget_util::OnPointer(*p, engine::Trigger::Enter, [this, s, i] {
        engine().cursor.Set(CURSOR_HAND);
        SetAlpha(engine(), Glow(s, i), 1);
      });
      widget_util::OnPointer(*p, engine::Trigger::Leave, [this, s, i] {
        engine().cursor.Set(CURSOR_DEFAULT);
        SetAlpha(engine(), Glow(s, i), 0);
      });
      widget_util::OnPointer(*p, engine::Trigger::Down, [this, s, i] {
        // The dials of all three boards get handlers here, and ItemClick knows only a dial number,
        // so a press on another stage's dial would be taken for the current stage's dial of that
        // number.
        if (board_.stage() == s) ItemClick(i);
      });
    }
  InitFrame([this] { Restore(); }, nullptr, kBack);
}

// Gives the entry `stage` 1 and whole lists for all three stages. Later saves replace only the
// current stage's lists, so the others have to be there from the start.
void MgImprisonment4::OnFirstStart() {
  if (Json* e = Entry()) DialsBoard::SaveFresh(*e);
}

// ---- entering and leaving ----

void MgImprisonment4::PreOpen() {
  MiniGameFrame::PreOpen();
  StartLadya();
}

void MgImprisonment4::PreClose() {
  MiniGameFrame::PreClose();
  // Ladya plays only on screen: the chain ends here and the next entry starts a fresh one.
  ++ladya_round_;
  auto& e = engine();
  // Both are stopped because either one may be the one playing when the scene closes.
  for (const char* a : {kStatic, kAttack})
    if (e.scene.Exists(a)) e.anim.StopFrames(a);
}

// ---- Ladya ----

void MgImprisonment4::StartLadya() {
  // One chain at a time: a chain still running from an earlier entry finds its count moved on and stops.
  LadyaStep(++ladya_round_, false);
}

// Shows one of the two animations and plays it with a callback that calls this method again for
// the other. The callback carries the round it was started with: if it holds 3 and PreClose has
// since counted on to 4, the step returns before it touches the scene.
void MgImprisonment4::LadyaStep(unsigned round, bool attack) {
  auto& e = engine();
  if (round != ladya_round_) return;
  const char* on = attack ? kAttack : kStatic;
  const char* off = attack ? kStatic : kAttack;
  // This test comes before the other animation is hidden, so when the next one is missing the
  // chain ends with the last one still in view.
  if (!e.scene.Exists(on)) return;
  if (e.scene.Exists(off)) {
    e.anim.StopFrames(off);
    // Back to frame 0 while hidden, so that no late frame is left on it for its next turn.
    Apply(e, {Hide(off), Frame(off, 0)});
  }
  // The lights hang on whichever animation is shown; left on the other one, they would belong to a
  // hidden object.
  for (const char* l : kLights)
    if (e.scene.Exists(l)) e.scene.Attach(l, on);
  Apply(e, {Show(on)});
  game.cmn.AnimPlay(
      on, [this, round, attack] { LadyaStep(round, !attack); },
      attack ? "aud_imprisonment4_ladya_attack" : "aud_imprisonment4_ladya_static");
}

// ---- the dials ----

void MgImprisonment4::ItemClick(int i) {
  auto& e = engine();
  if (busy_) return;
  const int s = board_.stage();
  // Press has already changed the board when it returns: the dial is fixed, its cells are filled
  // and the others stand one position on. Everything below only brings the screen up to that
  // state, which is why a refused click can return here with nothing to undo.
  const auto click = board_.Press(i);
  if (!click) return;
  busy_ = true;
  PrisonSfx(game, 1);
  game.int_.Lock(true);
  if (engine::Object* d = e.scene.Find(Dial(s, i))) d->input = false;
  // The end colours, black for the icon and half-dark for the dial, are the ones ShowStage gives a
  // fixed dial, so a restored board looks like a played one.
  if (e.scene.Exists(Icon(s, i)))
    e.anim.Play(Icon(s, i), KeyRows(engine::Prop::Color, {{0, {1.0, 1.0, 1.0}}, {kColourTime, {0.0, 0.0, 0.0}}}));
  if (e.scene.Exists(Dial(s, i)))
    e.anim.Play(Dial(s, i), KeyRows(engine::Prop::Color, {{0, {1.0, 1.0, 1.0}}, {kColourTime, {0.5, 0.5, 0.5}}}));
  for (int c : click->cells) Fade(e, Cell(s, c), {{0, 0.0}, {kColourTime, 1.0}});
  for (int d : click->turned) {
    const std::string dial = Dial(s, d);
    if (!e.scene.Exists(dial)) continue;
    // The position after the turn, read now for the callback.
    const int to = board_.position(s, d);
    // The turn runs to from + 1 without wrapping, so a dial leaving position 6 goes on to the
    // angle of 7 in the same direction instead of spinning back. The callback then sets the angle
    // of the position the board holds, so the next turn starts from a value in the normal range.
    e.anim.Play(dial,
                KeyRows(engine::Prop::Angle,
                        {{0, DialsBoard::Angle(click->from)}, {kTurnTime, DialsBoard::Angle(click->from + 1)}}),
                [this, dial, to] {
                  if (engine::Object* o = engine().scene.Find(dial)) o->angle = DialsBoard::Angle(to);
                });
  }
  game.cmn.WaitAndRun(Action("mg_imprisonment4_click", [this] { AfterClick(); }), kClickHold);
}

void MgImprisonment4::AfterClick() {
  // Lock and busy_ are released first, because NextStage takes both again for its own fades and
  // Win takes the lock.
  game.int_.Lock(false);
  busy_ = false;
  if (!board_.StageFilled()) {
    // Only an unfinished stage has its lists saved here. After a filled one, NextStage writes the
    // new `stage` instead.
    if (Json* e = Entry()) board_.Save(*e);
  } else if (board_.stage() == DialsBoard::kStages) {
    Win();
  } else {
    NextStage();
  }
}

// ---- stages, skip and the win ----

void MgImprisonment4::NextStage() {
  auto& e = engine();
  busy_ = true;
  game.int_.Lock(true);
  const int from = board_.stage();
  if (engine::Object* b = e.scene.Find(Board(from))) b->input = false;
  // The board moves on before the fades, so `from` has to be read above and `to` below this call.
  board_.NextStage();
  const int to = board_.stage();
  // The three fades out and the three in overlap by design of their times: cracks and the old
  // stage animation change between 0.5 and 0.8, the two boards between 1.0 and 1.3.
  Fade(e, Board(from), {{0, 1.0}, {1.0, 1.0}, {1.3, 0.0}});
  Fade(e, Crack(from), {{0, 1.0}, {0.5, 1.0}, {0.8, 0.0}});
  Fade(e, StageAnim(from), {{0, 1.0}, {0.5, 1.0}, {0.8, 0.0}});
  Fade(e, Crack(to), {{0, 0.0}, {0.5, 0.0}, {0.8, 1.0}});
  Fade(e, StageAnim(to), {{0, 0.0}, {1.0, 0.0}, {1.3, 1.0}});
  game.cmn.WaitAndRun(Action("mg_imprisonment4_stage_sound", [this] { PrisonSfx(game, 2); }), 1.0);
  Fade(e, Board(to), {{0, 0.0}, {1.0, 0.0}, {1.3, 1.0}}, [this, from, to] {
    auto& en = engine();
    game.int_.Lock(false);
    busy_ = false;
    if (en.scene.Exists(StageAnim(from))) en.anim.StopFrames(StageAnim(from));
    if (en.scene.Exists(StageAnim(to))) en.anim.PlayFrames(StageAnim(to), {}, {}, {}, true);
    if (engine::Object* b = en.scene.Find(Board(to))) b->input = true;
    // Written only when the new board is fully shown; until then the entry still names the stage
    // before. The new stage's lists need no saving, as the entry has held fresh ones since the
    // start or the last reset.
    if (Json* en_ = Entry()) (*en_)["stage"] = to;
  });
}

void MgImprisonment4::Win() {
  game.int_.Lock(true);
  FinishWin();
  game.int_.Lock(false);
}

void MgImprisonment4::Skip() {
  auto& e = engine();
  busy_ = true;
  game.int_.Lock(true);
  const int s = board_.stage();
  // The count of dials serves as the count of cells too, here and in ShowStage. The fades change
  // only the picture; the board's own cells stay as they were, and the stage captured below
  // decides what follows.
  for (int c = 1; c <= DialsBoard::Dials(s); ++c)
    if (!board_.filled(s, c)) Fade(e, Cell(s, c), {{0, 0.0}, {kColourTime, 1.0}});
  game.cmn.WaitAndRun(Action("mg_imprisonment4_skip",
                             [this, s] {
                               game.int_.Lock(false);
                               busy_ = false;
                               if (s == DialsBoard::kStages)
                                 Win();
                               else
                                 NextStage();
                             }),
                      kSkipHold);
}

// ---- saved state ----

void MgImprisonment4::ShowStage() {
  auto& e = engine();
  const int s = board_.stage();
  for (int i = 1; i <= DialsBoard::Dials(s); ++i) {
    const bool on = board_.active(s, i);
    if (engine::Object* d = e.scene.Find(Dial(s, i))) {
      // A turn still running would go on writing the angle over the one set next.
      e.anim.Stop(Dial(s, i), engine::Prop::Angle);
      d->angle = DialsBoard::Angle(board_.position(s, i));
      d->input = on;
    }
    Colour(e, Dial(s, i), on ? 1.0 : 0.5);
    Colour(e, Icon(s, i), on ? 1.0 : 0.0);
    SetAlpha(e, Cell(s, i), board_.filled(s, i) ? 1 : 0);
  }
}

void MgImprisonment4::Restore() {
  auto& e = engine();
  const Json* en = Entry();
  // A failed Load leaves the board unchanged, so it is replaced outright and the entry rewritten
  // to match it.
  if (!en || !board_.Load(*en)) {
    // A damaged save would leave the board undefined: the game starts afresh and says so.
    e.log.Write("Mini-game mg_imprisonment4: saved game is damaged, it starts afresh");
    board_ = DialsBoard{};
    if (Json* w = Entry()) DialsBoard::SaveFresh(*w);
  }
  const int s = board_.stage();
  // Stage 1 is taken as the scene has it. For a later stage the first board is hidden and made
  // deaf, and the saved one takes its place with its crack and its looping animation.
  if (s > 1) {
    SetAlpha(e, Board(1), 0);
    Apply(e, {NoInput(Board(1))});
    SetAlpha(e, StageAnim(1), 0);
    if (e.scene.Exists(StageAnim(1))) e.anim.StopFrames(StageAnim(1));
    SetAlpha(e, Board(s), 1);
    Apply(e, {Input(Board(s))});
    SetAlpha(e, Crack(s), 1);
    SetAlpha(e, StageAnim(s), 1);
    if (e.scene.Exists(StageAnim(s))) e.anim.PlayFrames(StageAnim(s), {}, {}, {}, true);
  }
  ShowStage();
}

// The entry gets fresh lists for every stage while `stage` stays, and the board restarts the same
// stage, so the two agree without a reload.
void MgImprisonment4::Reset() {
  if (Json* e = Entry()) DialsBoard::SaveFreshLists(*e);
  board_.RestartStage();
  ShowStage();
}

}  // namespace curio::game
