/*
 * Runs a two-stage fight on top of AbsorptionBoard: catching thrown items, then turning tiles. In
 * stage 1 SpawnItem arms a delayed Throw, the end of the flight calls CheckIntersect, and
 * UpdatePower either arms the next throw or hands over to NextStage; meanwhile a self-restarting
 * timer keeps the catcher at the cursor. In stage 2 ItemClick turns a tile, saves its angle and
 * tests for the win. Delayed throws carry the round_ they were armed in, and raising round_ makes
 * the old ones do nothing. Restore rebuilds the board and the picture from the saved entry.
 */
#include "game/levels/level3/mg_absorption3/mg_absorption3.hpp"

#include <fmt/format.h>

#include "engine/engine.hpp"
#include "game/rooms/room_api.hpp"

namespace curio::game {

namespace {
constexpr const char* kBack = "spr_absorption3_back";
constexpr const char* kStage1 = "obj_absorption3_stage_1";
constexpr const char* kStage1Over = "obj_absorption3_stage_1_over";
constexpr const char* kStage2 = "obj_absorption3_stage_2";
constexpr const char* kCatcher = "obj_absorption3_stage_1_target";
constexpr const char* kCatcherTimer = "tmr_absorption3_stage_1_target";
constexpr const char* kHitBox = "obj_absorption3_stage_1_item";
constexpr const char* kFlight = "anm_absorption3_stage_1_item";
constexpr const char* kStatic = "anm_absorption3_stage_1_ladya_static";
constexpr const char* kAttack = "anm_absorption3_stage_1_ladya_attack";
constexpr const char* kDefeat = "anm_absorption3_stage_1_ladya_defeat";
constexpr const char* kStageWin = "anm_absorption3_stage_1_win";
constexpr const char* kPowerLight = "spr_absorption3_stage_1_power_light";
constexpr const char* kGate = "grm_absorption3_souvenirstore3";
constexpr const char* kGateFocus = "grm_absorption3_souvenirstore3_focus";
constexpr const char* kThrowAction = "mg_absorption3_throw";
constexpr const char* kSfx = "audio/level3/sfx/aud_mg_absorption3_";
constexpr const char* kLayers = "assets/levels/level3/mg_absorption3/layers/";
constexpr double kFollow = 0.01, kLowestY = 160, kTurnTime = 0.3, kFade = 0.3;
// Where the hit box is put for each spot. kFlights at the same index names the flight played for
// it, so the two tables must keep the same order.
constexpr double kSpots[AbsorptionBoard::kSpots][2] = {{80, 530}, {400, 530}, {930, 450}};
const char* const kFlights[AbsorptionBoard::kSpots] = {"use_ball", "use_ball_2", "use_ball_3"};

std::string Mark(int k) { return fmt::format("spr_absorption3_stage_1_power_item_{}", k); }
std::string LinePic(int n) { return fmt::format("spr_absorption3_stage_2_line_{}", n); }
void Sfx(Game& game, const char* n) { game.cmn.PlayAudio("sfx", kSfx + std::string(n), 0, 0, std::nullopt); }
void Layer(engine::Engine& e, const char* o, bool on) {
  if (engine::Object* l = e.scene.Find(o)) {
    l->input = on;
    l->active = on;
  }
}
}  // namespace

std::string MgAbsorption3::Tile(int i) { return fmt::format("spr_absorption3_stage_2_item_{}", i); }

MgAbsorption3::MgAbsorption3(Game& game)
    : MiniGameFrame(game, kName, "level3", "rm_souvenirstore3", "rm_souvenirstore3") {
  music = "audio/aud_danger_fight_loop_mus";
  keep_music = false;
  Declare({RoomOp::Info});
}

// Raising round_ along with the fresh board makes any throw armed before this call return without
// effect.
void MgAbsorption3::BuildState() {
  board_ = AbsorptionBoard{};
  pending_ = flying_ = is_start_ = false;
  ++round_;
}

void MgAbsorption3::Init() {
  auto& e = engine();
  auto& scene = e.scene;
  BuildState();
  for (int i = 1; i <= AbsorptionBoard::kTiles; ++i) {
    const std::string t = Tile(i);
    widget_util::OnPointer(scene, t, engine::Trigger::Down, [this, i] { ItemClick(i); });
    widget_util::OnPointer(scene, t, engine::Trigger::Enter, [this] { game.cmn.SetCursor(CURSOR_HAND); });
    widget_util::OnPointer(scene, t, engine::Trigger::Leave, [this] { game.cmn.SetCursor(CURSOR_DEFAULT); });
  }
  // The timer needs the scene object as its owner and is created once; a later Init finds it and
  // only binds the handler.
  if (!scene.Exists(kCatcherTimer) && scene.Exists(Name())) e.timers.Create(kCatcherTimer, Name(), kFollow);
  // Each end moves the catcher and starts the timer again, which makes a loop of kFollow steps.
  // StopTimer breaks it, since only this handler keeps it going.
  scene.BindIfThere(kCatcherTimer, engine::Trigger::End, engine::Handler([this](const engine::PointerEvent&) {
                      MoveCatcher();
                      StartTimer();
                      return Json();
                    }));
  InitFrame([this] { Restore(); }, nullptr, kBack);
}

void MgAbsorption3::OnFirstStart() {
  // A temporary default board fills the entry with stage 1, power 0 and the start angles, so that
  // Load later finds all three fields whole.
  if (Json* en = Entry()) AbsorptionBoard{}.Save(*en);
}

// ---- entering and leaving ----

void MgAbsorption3::PreOpen() {
  if (!Begun()) OnFirstStart();
  ReplayOrVisit();
  if (Replay()) return;
  // In the story the fight cannot be left before it is won.
  if (engine::Object* g = engine().scene.Find(kGate)) {
    g->alpha = 0;
    g->input = false;
    g->active = false;
  }
  if (game.port.isPortable() == 1) game.port.GrmEventLightOff(kGateFocus);
}

void MgAbsorption3::Open() {
  FirstVisit();
  if (!Won()) {
    EnterMode();
    // is_start_ lets one visit start the throws and the timer once, even if Open runs again;
    // PreClose clears it.
    if (!is_start_ && board_.stage() == 1) {
      is_start_ = true;
      SpawnItem();
      StartTimer();
    }
  }
  OpenSounds(music, keep_music);
}

void MgAbsorption3::PreClose() {
  MiniGameFrame::PreClose();
  // Left in stage 1 (the replay room's gate): no throw of this visit lands later, and the next Open starts
  // the cycle again.
  CancelThrow();
  StopTimer();
  is_start_ = false;
}

// ---- stage 1: the throws ----

void MgAbsorption3::StartTimer() {
  auto& e = engine();
  if (!e.scene.Exists(kCatcherTimer)) return;
  e.timers.SetTime(kCatcherTimer, kFollow);
  e.timers.Play(kCatcherTimer);
}

void MgAbsorption3::StopTimer() {
  if (engine().scene.Exists(kCatcherTimer)) engine().timers.Stop(kCatcherTimer);
}

void MgAbsorption3::MoveCatcher() {
  auto& e = engine();
  engine::Object* c = e.scene.Find(kCatcher);
  if (!c || !c->parent) return;
  // The cursor is converted to the coordinates of the catcher's parent, because x and y are set in
  // that space. Only y is limited: a local point of (500, 90) puts the catcher at (500, 160).
  engine::Point p = e.scene.ToLocal(*c->parent, e.input.Cursor());
  if (p.y < kLowestY) p.y = kLowestY;
  c->x = p.x;
  c->y = p.y;
}

void MgAbsorption3::SpawnItem() {
  // pending_ allows a single waiting throw, so calls from Open, Reset and UpdatePower cannot stack
  // up several.
  if (pending_ || board_.stage() != 1) return;
  pending_ = true;
  // Whole hundredths are drawn and divided by 100.0, so 350 gives a delay of 3.5; an integer
  // divisor would drop the fraction.
  const double delay = engine().random.Int(200, 500) / 100.0;
  const int spot = engine().random.Int(1, AbsorptionBoard::kSpots);
  const unsigned round = round_;
  game.cmn.WaitAndRun(Action(kThrowAction, [this, spot, round] { Throw(spot, round); }), delay);
}

void MgAbsorption3::Throw(int spot, unsigned round) {
  // A stale throw leaves before touching pending_, which CancelThrow has already cleared and which
  // may by now belong to a newer throw.
  if (round != round_ || board_.stage() != 1) return;
  auto& e = engine();
  pending_ = false;
  flying_ = true;
  if (engine::Object* f = e.scene.Find(kFlight)) {
    f->more.edit().sequence = kFlights[spot - 1];
    f->alpha = 1;
  }
  if (engine::Object* s = e.scene.Find(kStatic)) {
    s->alpha = 0;
    e.anim.StopFrames(kStatic);
  }
  if (engine::Object* a = e.scene.Find(kAttack)) a->alpha = 1;
  // The attack and the flight run side by side. The end of the attack only brings back the idle
  // figure; the end of the flight decides the result.
  game.cmn.AnimPlay(
      kAttack,
      [this] {
        auto& en = engine();
        if (engine::Object* s = en.scene.Find(kStatic)) {
          s->alpha = 1;
          en.anim.PlayFrames(kStatic, {}, {}, {}, true);
        }
        SetAlpha(en, kAttack, 0);
        Apply(en, {Frame(kAttack, 0)});
      },
      "aud_mg_absorption3_1");
  e.anim.PlayFrames(kFlight, kFlights[spot - 1], {}, [this, spot, round] { CheckIntersect(spot, round); });
}

// Judges the throw at the moment its flight ends: the hit box is moved to the spot's coordinates,
// (400, 530) for spot 2, and tested against the catcher where it stands now. A catch changes the
// power at once, a miss only after the defeat animation.
void MgAbsorption3::CheckIntersect(int spot, unsigned round) {
  if (round != round_ || board_.stage() != 1) return;
  auto& e = engine();
  flying_ = false;
  if (engine::Object* h = e.scene.Find(kHitBox)) {
    h->x = kSpots[spot - 1][0];
    h->y = kSpots[spot - 1][1];
  }
  if (e.scene.Exists(kHitBox) && e.scene.Exists(kCatcher) && e.scene.HitTest(kHitBox, kCatcher)) {
    UpdatePower(+1);
    Flash(true);
    Sfx(game, "4");
    return;
  }
  if (engine::Object* d = e.scene.Find(kDefeat)) d->alpha = 1;
  flying_ = true;  // the miss is not over until the defeat has played
  game.cmn.AnimPlay(
      kDefeat,
      [this, round] {
        // Checked again because the round may have been cancelled while the defeat was playing;
        // without this a reopened fight would lose power for an old miss.
        if (round != round_ || board_.stage() != 1) return;
        flying_ = false;
        SetAlpha(engine(), kDefeat, 0);
        Apply(engine(), {Frame(kDefeat, 0)});
        UpdatePower(-1);
        Flash(false);
        Sfx(game, "3");
      },
      "aud_mg_absorption3_2");
}

void MgAbsorption3::Flash(bool caught) {
  auto& e = engine();
  engine::Object* l = e.scene.Find(kPowerLight);
  if (!l) return;
  l->picture = kLayers + std::string(caught ? "life_frame_blue_add" : "life_frame_red_add");
  // The light rises until 0.3, holds until 0.5 and is gone at 0.8.
  e.anim.Play(kPowerLight, KeyRows(engine::Prop::Alpha, {{0, {0.0}}, {0.3, {1.0}}, {0.5, {1.0}}, {0.8, {0.0}}}));
}

// Closes the stage 1 cycle. A catch at power 3 gives 4 and starts the passage; a miss at 0 stays
// at 0 and arms another throw. The power that ends the stage is not written to the entry, because
// Load refuses 4.
void MgAbsorption3::UpdatePower(int change) {
  const int power = board_.AddPower(change);
  if (power >= AbsorptionBoard::kPowerNeeded) {
    NextStage();
  } else {
    if (Json* en = Entry()) (*en)["power"] = power;
    SpawnItem();
  }
  // Runs after both branches, so the fourth mark lights as well when the stage is won.
  ShowMarks();
}

void MgAbsorption3::ShowMarks() {
  for (int k = 1; k <= AbsorptionBoard::kPowerNeeded; ++k) SetAlpha(engine(), Mark(k), board_.power() >= k ? 1 : 0);
}

void MgAbsorption3::CancelThrow() {
  auto& e = engine();
  // Flight and defeat callbacks from the old round compare this number with their own copy and
  // return, even if they still fire.
  ++round_;
  pending_ = flying_ = false;
  // The same name re-arms the pending delay with nothing to run.
  if (game.cmn.WaitAndRun) game.cmn.WaitAndRun(Action(kThrowAction, [] {}), 0.01);
  if (e.scene.Exists(kFlight)) e.anim.StopFrames(kFlight);
  if (e.scene.Exists(kDefeat)) {
    e.anim.StopFrames(kDefeat);
    // The defeat's own callback would normally hide it, but it returns early once the round has
    // changed, so it is hidden here.
    SetAlpha(e, kDefeat, 0);
  }
  if (e.scene.Exists(kHitBox)) e.anim.Stop(kHitBox, engine::Prop::Pos);
}

// ---- the passage ----

void MgAbsorption3::NextStage() {
  auto& e = engine();
  game.int_.Lock(true);
  StopTimer();
  CancelThrow();
  if (engine::Object* s2 = e.scene.Find(kStage2)) s2->active = true;
  if (engine::Object* s = e.scene.Find(kStatic)) {
    s->alpha = 0;
    // An attack still playing sets the idle figure's alpha back to 1 when it ends; with visible
    // off the figure stays hidden all the same.
    s->visible = false;
    e.anim.StopFrames(kStatic);
  }
  game.cmn.AnimPlay(
      kStageWin,
      [this] {
        auto& en = engine();
        for (const char* o : {kStage1, kStage1Over})
          if (en.scene.Exists(o)) en.anim.Play(o, KeyRows(engine::Prop::Alpha, {{0, {1.0}}, {kFade, {0.0}}}));
        auto arrived = [this] {
          auto& eng = engine();
          game.int_.Lock(false);
          // Stage 1 is switched off only here, so that its layers stay active while they fade.
          Layer(eng, kStage1, false);
          Layer(eng, kStage1Over, false);
          if (engine::Object* s2 = eng.scene.Find(kStage2)) {
            s2->input = true;
            s2->visible = true;
          }
          board_.set_stage(2);
          if (Json* en2 = Entry()) (*en2)["stage"] = 2;
          if (const auto& set = game.interface.widgets.infopanel.SetInfo) set();
        };
        if (engine::Object* s2 = en.scene.Find(kStage2)) {
          s2->visible = true;
          en.anim.Play(kStage2, KeyRows(engine::Prop::Alpha, {{0, {0.0}}, {kFade, {1.0}}}), arrived);
        } else {
          // Without a stage 2 object there is no fade to wait for, but the lock must still be
          // released and the stage recorded.
          arrived();
        }
      },
      "aud_mg_absorption3_5");
}

// ---- stage 2: the tiles ----

void MgAbsorption3::SaveAngles() {
  // Only the angles are copied out of the full save. In stage 2 the board may still hold power 4,
  // and writing that would make Load reject the whole entry.
  if (Json* en = Entry()) {
    Json all = Json::object();
    board_.Save(all);
    (*en)["angs"] = all["angs"];
  }
}

void MgAbsorption3::ItemClick(int i) {
  if (board_.stage() != 2 || i < 1 || i > AbsorptionBoard::kTiles || Won()) return;
  auto& e = engine();
  const double a = board_.Angle(i);
  const double b = a + AbsorptionBoard::kTurn;
  // The new angle is stored only when the turn ends, so a second click during it would start from
  // the old one; the lock prevents that.
  game.int_.Lock(true);
  Sfx(game, "6");
  // The animation runs to the unwrapped angle: from -5.235 the tile goes on to -6.282 and the
  // board then stores 0. Animating to 0 would spin it backwards.
  e.anim.Play(Tile(i), KeyRows(engine::Prop::Angle, {{0, {a}}, {kTurnTime, {b}}}), [this, i, b] {
    game.int_.Lock(false);
    // The tile object stays at the full turn it was animated to, which looks the same as 0.
    board_.SetAngle(i, b < -6.0 ? 0 : b);
    if (board_.IsWin()) {
      WinAnim();
    } else if (Json* en = Entry()) {
      Json& angs = (*en)["angs"];
      // Normally one element is replaced; a list that is absent or of the wrong length is written
      // anew from the board.
      if (angs.is_array() && angs.size() == AbsorptionBoard::kTiles)
        angs[i - 1] = board_.Angle(i);
      else
        SaveAngles();
    }
    // Also runs after a win, so the line completed by the last click still lights up with its
    // sound.
    UpdateLines(true);
  });
}

void MgAbsorption3::UpdateLines(bool with_sound) {
  auto& e = engine();
  for (int n = 1; n <= AbsorptionBoard::kLines; ++n) {
    engine::Object* l = e.scene.Find(LinePic(n));
    if (!l) continue;
    // The old alpha serves as the memory of whether the line was lit, so the sound plays on the
    // change from dark to lit and not on each click while it stays lit.
    const bool was_dark = l->alpha == 0;
    const bool lit = board_.LineLit(n);
    l->alpha = lit ? 1 : 0;
    if (lit && was_dark && with_sound) Sfx(game, "7");
  }
}

// ---- saved state ----

void MgAbsorption3::Restore() {
  auto& e = engine();
  Json* en = Entry();
  // A missing entry and a refused one end the same way, with a fresh board in stage 1; the entry,
  // if there is one, is overwritten so the next Load succeeds.
  if (!en || !board_.Load(*en)) {
    e.log.Write("Mini-game mg_absorption3: saved fight is damaged, it starts afresh");
    board_ = AbsorptionBoard{};
    if (en) board_.Save(*en);
  }
  if (board_.stage() == 1) {
    ShowMarks();
    return;
  }
  for (const char* o : {kStage1, kStage1Over}) {
    SetAlpha(e, o, 0);
    Layer(e, o, false);
  }
  if (engine::Object* s2 = e.scene.Find(kStage2)) {
    s2->alpha = 1;
    s2->visible = s2->input = s2->active = true;
  }
  for (int i = 1; i <= AbsorptionBoard::kTiles; ++i)
    if (engine::Object* t = e.scene.Find(Tile(i))) {
      // A turn still running would go on writing the angle, so it is stopped before the saved one
      // is set.
      e.anim.Stop(Tile(i), engine::Prop::Angle);
      t->angle = board_.Angle(i);
    }
  UpdateLines(false);
}

// Restarts the current stage only; stage 2 does not fall back to the throws. The entry must be
// updated before the closing Restore, which loads the board from it and would otherwise bring back
// the old power or angles.
void MgAbsorption3::Reset() {
  auto& e = engine();
  if (board_.stage() == 1) {
    board_.set_power(0);
    ShowMarks();
    if (Json* en = Entry()) (*en)["power"] = 0;
    if (e.scene.Exists(kHitBox)) {
      e.anim.Stop(kHitBox, engine::Prop::Pos);
      SetAlpha(e, kHitBox, 0);
    }
    SpawnItem();
  } else {
    board_.ResetTiles();
    SaveAngles();
    for (int n = 1; n <= AbsorptionBoard::kLines; ++n) SetAlpha(e, LinePic(n), 0);
  }
  Restore();
}

// ---- skip and win ----

void MgAbsorption3::Skip() {
  auto& e = engine();
  game.int_.Lock(true);
  if (board_.stage() == 1) {
    // A throw waiting or in the air when the stage ends by the skip must not land in stage 2.
    CancelThrow();
    if (engine::Object* h = e.scene.Find(kHitBox)) {
      h->alpha = 0;
      h->active = false;
    }
    if (engine::Object* a = e.scene.Find(kAttack)) {
      a->alpha = 0;
      a->visible = false;
      e.anim.StopFrames(kAttack);
    }
    NextStage();
    // CancelThrow stops the flight's frames but leaves its picture showing, so it fades out from
    // whatever alpha it has.
    if (engine::Object* f = e.scene.Find(kFlight))
      e.anim.Play(kFlight, KeyRows(engine::Prop::Alpha, {{0, {f->alpha}}, {kFade, {0.0}}}));
    return;
  }
  // The tiles turn together to -6.28, a full turn that looks like 0. The lines light at 0.5, after
  // the turns end at 0.3, and the win follows at 2.0. The two delays have different names, since
  // reusing one would re-arm the first.
  for (int i = 1; i <= AbsorptionBoard::kTiles; ++i)
    if (e.scene.Exists(Tile(i)))
      e.anim.Play(Tile(i), KeyRows(engine::Prop::Angle, {{0, {board_.Angle(i)}}, {kTurnTime, {-6.28}}}));
  game.cmn.WaitAndRun(Action("mg_absorption3_skip_lines",
                             [this] {
                               for (int n = 1; n <= AbsorptionBoard::kLines; ++n) SetAlpha(engine(), LinePic(n), 1);
                             }),
                      0.5);
  game.cmn.WaitAndRun(Action("mg_absorption3_skip_win",
                             [this] {
                               game.int_.Lock(false);
                               WinAnim();
                             }),
                      2.0);
}

void MgAbsorption3::WinAnim() {
  game.int_.Lock(true);
  FinishWin();
  game.int_.Lock(false);
}

}  // namespace curio::game
