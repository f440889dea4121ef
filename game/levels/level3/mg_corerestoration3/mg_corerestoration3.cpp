/*
 * Runs the crystal game on the scene's timers and animations, with CoreBoard deciding what each
 * catch means. Every launch point has one timer that alternates between drawing a crystal and
 * letting it fly, and StopItem ends a flight and arms the next draw. A separate fast timer
 * compares the crystals with the catch area and the disc, and passes hits on to the slots, the
 * lives or the stage change. Init must run first, since it binds the timers and the handle; Open
 * then starts the crystals and the catch test. Progress is written to the saved entry as it
 * happens, and Restore rebuilds the picture from it.
 */
#include "game/levels/level3/mg_corerestoration3/mg_corerestoration3.hpp"

#include <fmt/format.h>

#include <cmath>

#include "engine/engine.hpp"
#include "game/rooms/room_api.hpp"

namespace curio::game {

namespace {
constexpr const char* kBack = "spr_corerestoration3_back";
constexpr const char* kDisc = "spr_corerestoration3_center";
constexpr const char* kCatchArea = "obj_corerestoration3_center";
constexpr const char* kHandle = "obj_corerestoration3_center_drag";
constexpr const char* kCatchTimer = "tmr_corerestoration3_items";
constexpr const char* kBarTimer = "tmr_corerestoration3_health";
constexpr const char* kBar = "spr_corerestoration3_health";
constexpr const char* kLayers = "assets/levels/level3/mg_corerestoration3/layers/";
constexpr const char* kSfx = "audio/level3/sfx/aud_mg_corerestoration3_";
constexpr double kTargetX = 490, kTargetY = 320;
constexpr double kCatchStep = 0.01, kFade = 0.2, kSlotFade = 0.3, kBarTime = 0.5, kWinDelay = 1.0, kResetHold = 1.0;
constexpr int kBarSteps = 10;

// Where a point's crystal starts and how it is tilted. Each flight runs from here to the common
// target at kTargetX, kTargetY.
struct Launch {
  double x, y, tilt;
};
constexpr Launch kLaunch[CoreBoard::kPoints] = {{-371, -200, 0.5}, {1395, -200, -0.5}, {1395, 384, -0.5},
                                                {1395, 968, -0.5}, {-371, 968, 0.5},   {-371, 384, 0.5}};

// The crystals' names, made once: the catch test asks for each of them a hundred times a second.
const std::string& CrystalName(int i) {
  static const std::array<std::string, CoreBoard::kPoints> names = [] {
    std::array<std::string, CoreBoard::kPoints> n;
    for (int k = 1; k <= CoreBoard::kPoints; ++k) n[k - 1] = fmt::format("spr_corerestoration3_item_{}", k);
    return n;
  }();
  return names[i - 1];
}

std::string Timer(int i) { return fmt::format("tmr_corerestoration3_item_{}", i); }
std::string Break(int i) { return fmt::format("anm_corerestoration3_item_{}", i); }
std::string Slot(int s, int k) { return fmt::format("spr_corerestoration3_crystal_{}_{}", s, k); }
std::string Panel(int s) { return fmt::format("obj_corerestoration3_stage_{}", s); }
void Sfx(Game& game, const char* n) { game.cmn.PlayAudio("sfx", kSfx + std::string(n), 0, 0, std::nullopt); }
}  // namespace

// A number outside 1 to 6 still gets a name, built on the spot, because CrystalName would index
// past its array.
std::string MgCorerestoration3::Crystal(int i) {
  if (i < 1 || i > CoreBoard::kPoints) return fmt::format("spr_corerestoration3_item_{}", i);
  return CrystalName(i);
}

MgCorerestoration3::MgCorerestoration3(Game& game)
    : MiniGameFrame(game, kName, "level3", "rm_sourcecore3", "rm_sourcecore3") {
  music = "audio/aud_mg_ho_1_mus";
  keep_music = true;
}

// The bounds are hundredths of a second: Draw(500, 800) gives a time between 5 and 8 seconds.
double MgCorerestoration3::Draw(int lo, int hi) { return engine().random.Int(lo, hi) / 100.0; }

// State is cleared before the timers are bound, and Restore, handed to InitFrame, then fills the
// board from the save.
void MgCorerestoration3::Init() {
  auto& e = engine();
  auto& scene = e.scene;
  board_ = CoreBoard{};
  spawning_ = {};
  flying_ = {};
  colour_ = {};
  next_.fill(Next::kDraw);
  is_start_ = winning_ = turning_ = false;
  bar_end_ = nullptr;
  auto timer = [&](const std::string& name, std::function<void()> on_end) {
    // A timer that is already in the scene is only bound again. A missing one is created, provided
    // the game's own object exists to hold it.
    if (!scene.Exists(name)) {
      if (!scene.Exists(Name())) return;
      e.timers.Create(name, Name(), 1);
    }
    scene.Bind(name, engine::Trigger::End, engine::Handler([on_end = std::move(on_end)](const engine::PointerEvent&) {
                 on_end();
                 return Json();
               }));
  };
  for (int i = 1; i <= CoreBoard::kPoints; ++i)
    timer(Timer(i), [this, i] {
      // One timer serves both halves of a point's cycle; next_, set by Arm, says which half has
      // just run out.
      if (next_[i - 1] == Next::kFly)
        Fly(i);
      else
        SpawnItem(i);
    });
  // The test keeps itself going: each round sets the timer to 0.01 s and plays it again. The timer
  // is looked up after the round, not before, because a catch may change the scene.
  timer(kCatchTimer, [this] {
    CheckCatches();
    if (engine::Object* t = engine().scene.Find(kCatchTimer)) {
      t->duration = kCatchStep;
      engine().timers.Play(*t);
    }
  });
  // Ten ticks of 0.05 s make up the 0.5 s run. The width is worked out from the start and end
  // widths at each tick, so rounding does not add up, and u is capped at 1.
  timer(kBarTimer, [this] {
    ++bar_step_;
    const double u = static_cast<double>(bar_step_) / kBarSteps;
    SetBar(bar_from_ + (bar_to_ - bar_from_) * engine::Curve(3, std::min(u, 1.0)));
    if (bar_step_ < kBarSteps) {
      engine().timers.SetTime(kBarTimer, kBarTime / kBarSteps);
      // On the last step the callback is moved out of bar_end_ before it is called, so it may
      // start another bar run without its new callback being cleared.
      engine().timers.Play(kBarTimer);
    } else if (auto end = std::exchange(bar_end_, nullptr)) {
      end();
    }
  });
  // The handle's resting place, to which StopRotate returns it after each drag.
  if (engine::Object* h = scene.Find(kHandle)) {
    handle_x_ = h->x;
    handle_y_ = h->y;
  }
  auto pointer = [&](engine::Trigger t, std::function<void(const engine::PointerEvent&)> fn) {
    scene.Bind(kHandle, t, engine::Handler([fn = std::move(fn)](const engine::PointerEvent& ev) {
                 fn(ev);
                 return Json();
               }));
  };
  pointer(engine::Trigger::Enter, [this](const engine::PointerEvent&) { game.cmn.SetCursor(CURSOR_HAND); });
  pointer(engine::Trigger::Leave, [this](const engine::PointerEvent&) { game.cmn.SetCursor(CURSOR_DEFAULT); });
  pointer(engine::Trigger::DragStart, [this](const engine::PointerEvent& ev) { StartRotate(ev.x, ev.y); });
  pointer(engine::Trigger::DragMove, [this](const engine::PointerEvent& ev) { Rotate(ev.x, ev.y); });
  pointer(engine::Trigger::Drop, [this](const engine::PointerEvent&) { StopRotate(); });
  InitFrame([this] { Restore(); }, nullptr, kBack);
}

void MgCorerestoration3::OnFirstStart() {
  if (Json* e = Entry()) CoreBoard::SaveFresh(*e);
}

// ---- entering and leaving ----

void MgCorerestoration3::Open() {
  FirstVisit();
  if (!Won()) {
    EnterMode();
    // is_start_ stays set until the next Init, so a later visit starts only the catch test and
    // does not draw a second set of first waits for the crystals.
    if (!is_start_) StartItems();
    StartCatchTest();
  }
  OpenSounds(music, keep_music);
}

void MgCorerestoration3::PreClose() {
  MiniGameFrame::PreClose();
  // Only the catch test stops here; the crystals' own timers are left as they are.
  StopCatchTest();
}

// ---- the crystals ----

void MgCorerestoration3::Arm(int i, double seconds, Next next) {
  auto& e = engine();
  // Recorded before the checks below, so next_ holds the latest request even when no timer is
  // started.
  next_[i - 1] = next;
  // A won game draws no more crystals: their cycle would go on breaking them, with their sound, in every room
  // that follows.
  if (winning_) return;
  if (!e.scene.Exists(Timer(i))) return;
  e.timers.SetTime(Timer(i), seconds);
  e.timers.Play(Timer(i));
}

void MgCorerestoration3::StartItems() {
  is_start_ = true;
  // The upper bound grows with the point, which spreads the first crystals out: point 1 waits at
  // most 1 s, point 6 at most 6 s.
  for (int i = 1; i <= CoreBoard::kPoints; ++i) Arm(i, Draw(1, 100 * i), Next::kDraw);
}

// Chooses the colour, the flight time and a wait of 1 to 3 s before take-off. spawning_ is set
// from here until StopItem, so a point never has two crystals under way.
void MgCorerestoration3::SpawnItem(int i) {
  if (spawning_[i - 1]) return;
  spawning_[i - 1] = true;
  const double wait = Draw(100, 300);
  flight_[i - 1] = Draw(500, 800);
  colour_[i - 1] = engine().random.Int(1, CoreBoard::kColours);
  Arm(i, wait, Next::kFly);
}

void MgCorerestoration3::Fly(int i) {
  auto& e = engine();
  engine::Object* c = e.scene.Find(Crystal(i));
  if (!c) return;
  const Launch& from = kLaunch[i - 1];
  c->alpha = 1;
  c->visible = true;
  c->angle = from.tilt;
  // StopItem moves this area far away to take the crystal out of the tests; each flight has to set
  // it again.
  c->input_rect = engine::Rect{-35, -35, 70, 70};
  c->picture = kLayers + std::string(CoreBoard::ColourName(colour_[i - 1]));
  flying_[i - 1] = true;
  const double t = flight_[i - 1];
  // A crystal that reaches the target without being caught or broken on the way ends here and
  // breaks.
  e.anim.Play(Crystal(i), KeyRows(engine::Prop::Pos, {{0, {from.x, from.y}}, {t, {kTargetX, kTargetY}}}, 0),
              [this, i] { StopItem(i, true); });
  e.anim.Play(Crystal(i), KeyRows(engine::Prop::Scale, {{0, {1.0, 1.0}}, {t, {0.6, 0.6}}}, 0));
}

// Ends a point's crystal, whether it flies, waits or is already gone, and prepares the next one.
// The pause adds up: a 0.2 s fade, 1 to 3 s until the draw, then SpawnItem's own 1 to 3 s, so the
// next flight starts about 2.2 to 6.2 s later.
void MgCorerestoration3::StopItem(int i, bool with_break) {
  auto& e = engine();
  const std::string crystal = Crystal(i);
  flying_[i - 1] = false;
  // A wait that is still running would otherwise launch the crystal during its fade.
  if (e.scene.Exists(Timer(i))) e.timers.Stop(Timer(i));
  const double wait = Draw(100, 300);
  engine::Object* c = e.scene.Find(crystal);
  if (!c) {
    spawning_[i - 1] = false;
    return;
  }
  // The position animation has to stop before the place is read for the break, and the old alpha
  // animation before the new fade begins.
  for (engine::Prop p : {engine::Prop::Alpha, engine::Prop::Pos, engine::Prop::Scale}) e.anim.Stop(crystal, p);
  if (engine::Object* b = e.scene.Find(Break(i))) {
    b->x = c->x;
    b->y = c->y + 30;
  }
  // Met by no hit test from now on.
  c->input_rect = engine::Rect{-1000, 0, 0, 0};
  // The crystal is parked at the first launch point only once it is invisible. The next draw is
  // armed here, so it can't begin while the old crystal still fades.
  e.anim.Play(crystal, KeyRows(engine::Prop::Alpha, {{0, {1.0}}, {kFade, {0.0}}}), [this, i, wait] {
    if (engine::Object* p = engine().scene.Find(Crystal(i))) {
      p->x = kLaunch[0].x;
      p->y = kLaunch[0].y;
    }
    Arm(i, wait, Next::kDraw);
  });
  // The break needs spawning_ still set, which is why the flag is cleared only at the end. A
  // second stop of the same crystal therefore plays no second break.
  if (with_break && spawning_[i - 1] && e.scene.Exists(Break(i))) {
    if (engine::Object* b = e.scene.Find(Break(i))) {
      b->alpha = 1;
      b->visible = true;
    }
    game.cmn.AnimPlay(
        Break(i),
        [this, i] {
          // After the animation the break is hidden and put back to frame 0, ready for its next
          // use.
          if (engine::Object* b = engine().scene.Find(Break(i))) b->alpha = 0;
          Apply(engine(), {Frame(Break(i), 0)});
        },
        "aud_mg_corerestoration3_2");
  }
  spawning_[i - 1] = false;
}

void MgCorerestoration3::StopAllItems() {
  // Each stopped point arms its next draw after the fade, so the crystals come back by themselves
  // unless the game is won by then.
  for (int i = 1; i <= CoreBoard::kPoints; ++i) StopItem(i, false);
}

// ---- the catch test ----

void MgCorerestoration3::StartCatchTest() {
  auto& e = engine();
  if (!e.scene.Exists(kCatchTimer)) return;
  e.timers.SetTime(kCatchTimer, kCatchStep);
  e.timers.Play(kCatchTimer);
}

void MgCorerestoration3::StopCatchTest() {
  if (engine().scene.Exists(kCatchTimer)) engine().timers.Stop(kCatchTimer);
}

void MgCorerestoration3::CheckCatches() {
  auto& s = engine().scene;
  const engine::Object* area = s.Find(kCatchArea);
  const engine::Object* disc = s.Find(kDisc);
  if (!area || !disc) return;
  // The two areas are measured once for the six crystals. A catch or a break changes the scene: after one, every
  // test is the scene's own again.
  const engine::Rect area_rect = s.ScreenRect(*area, true), disc_rect = s.ScreenRect(*disc, true);
  bool measured = true;
  for (int i = 1; i <= CoreBoard::kPoints; ++i) {
    // A catch in this round may have won the game, and the remaining crystals must not count any
    // more. A round that starts after the win also ends here.
    if (winning_) return;
    const std::string& crystal = CrystalName(i);
    const engine::Object* c = s.Find(crystal);
    if (!c) continue;
    bool caught = false, broken = false;
    if (measured) {
      const engine::Rect r = s.ScreenRect(*c, true);
      // The catch area goes first: a crystal that touches both the area and the disc counts as
      // caught, not broken.
      caught = r.Intersects(area_rect);
      broken = !caught && r.Intersects(disc_rect);
    } else {
      caught = s.HitTest(crystal, kCatchArea);
      broken = !caught && s.HitTest(crystal, kDisc);
    }
    if (caught) {
      // StopItem leaves colour_ alone, so Caught can still read it. Stopping first also takes the
      // crystal out of the next round's test, so it can't be counted twice.
      StopItem(i, false);
      Caught(i);
    } else if (broken) {
      StopItem(i, true);
    }
    if (caught || broken) measured = false;
  }
}

void MgCorerestoration3::Caught(int i) {
  // Read before the switch below, because NextStage moves the board on while the slot's name and
  // flag belong to the stage of the catch.
  const int stage = board_.stage();
  const CoreBoard::Caught c = board_.CatchColour(colour_[i - 1]);
  if (c.kind == CoreBoard::Catch::kWrong) {
    LoseLife();
    return;
  }
  auto& e = engine();
  game.int_.Lock(true);
  const std::string slot = Slot(stage, c.slot);
  const bool won = c.kind == CoreBoard::Catch::kWon;
  if (won) winning_ = true;
  // After the winning catch the lock stays on, and WinAnim's delayed action takes it off.
  const auto release = [this, won] {
    if (!won) game.int_.Lock(false);
  };
  if (e.scene.Exists(slot))
    e.anim.Play(slot, KeyRows(engine::Prop::Alpha, {{0, {0.0}}, {kSlotFade, {1.0}}}), release);
  else
    release();
  Sfx(game, "3");
  switch (c.kind) {
    case CoreBoard::Catch::kWon:
      WinAnim();
      break;
    case CoreBoard::Catch::kStageDone:
      NextStage();
      break;
    default:
      // Only a slot that leaves the stage unfinished is saved as a flag; a finished stage is
      // recorded by the new stage number in NextStage.
      SaveSlot(stage, c.slot, true);
      break;
  }
}

// ---- lives ----

void MgCorerestoration3::SetBar(double width) {
  if (engine::Object* b = engine().scene.Find(kBar)) {
    // Only the width changes. A bar without a crop starts from its full rectangle.
    engine::Rect r = b->more->crop.value_or(b->rect);
    r.w = width;
    b->more.edit().crop = r;
  }
}

// Starts from the width shown now, so a life lost while the bar still moves carries on without a
// jump. The new callback replaces the one that was waiting, which then never runs.
void MgCorerestoration3::RunBar(double to, std::function<void()> on_end) {
  auto& e = engine();
  const engine::Object* b = e.scene.Find(kBar);
  bar_from_ = b && b->more->crop ? b->more->crop->w : CoreBoard::BarWidth(CoreBoard::kLives);
  bar_to_ = to;
  bar_step_ = 0;
  bar_end_ = std::move(on_end);
  if (!e.scene.Exists(kBarTimer)) {
    // With no timer to drive it the bar jumps to its end, and the callback still runs, so a lost
    // life is saved or the stage restarted all the same.
    SetBar(to);
    if (auto end = std::exchange(bar_end_, nullptr)) end();
    return;
  }
  e.timers.SetTime(kBarTimer, kBarTime / kBarSteps);
  e.timers.Play(kBarTimer);
}

// The board loses the life at once, but the save and a restart wait for the bar. The callback
// reads the lives when it runs, so after two quick losses the one write holds the final number.
void MgCorerestoration3::LoseLife() {
  const int left = board_.LoseLife();
  RunBar(CoreBoard::BarWidth(left), [this] {
    if (board_.health() <= 0) {
      ResetStage();
    } else if (Json* e = Entry()) {
      (*e)["health"] = board_.health();
    }
  });
}

void MgCorerestoration3::ResetStage() {
  // The board goes first: ShowSlots and the saved lives below are read from it. Flags of earlier
  // stages are left untouched in the save.
  board_.RestartStage();
  StopAllItems();
  SetBar(CoreBoard::BarWidth(CoreBoard::kLives));
  ShowSlots();
  for (int s = board_.stage(); s <= CoreBoard::kStages; ++s)
    for (int k = 1; k <= static_cast<int>(CoreBoard::Needed(s).size()); ++k) SaveSlot(s, k, false);
  if (Json* e = Entry()) (*e)["health"] = board_.health();
}

void MgCorerestoration3::NextStage() {
  auto& e = engine();
  game.int_.Lock(true);
  const int from = board_.stage();
  if (e.scene.Exists(Panel(from)))
    e.anim.Play(Panel(from), KeyRows(engine::Prop::Alpha, {{0, {1.0}}, {kSlotFade, {0.0}}}));
  // The old panel's name is taken before this call and the new one's after it. The lives are not
  // refilled: a player with one life left enters stage 2 with one.
  board_.NextStage();
  if (Json* en = Entry()) (*en)["stage"] = board_.stage();
  const std::string to = Panel(board_.stage());
  if (e.scene.Exists(to))
    e.anim.Play(to, KeyRows(engine::Prop::Alpha, {{0, {0.0}}, {kSlotFade, {1.0}}}), [this] { game.int_.Lock(false); });
  else
    game.int_.Lock(false);
  Sfx(game, "4");
}

// ---- the disc ----

void MgCorerestoration3::ShowDisc(double angle) {
  // The bearing grows counter-clockwise on screen, as the engine's angles do: the disc follows the pointer.
  if (engine::Object* d = engine().scene.Find(kDisc)) d->angle = angle;
}

void MgCorerestoration3::StartRotate(double x, double y) {
  auto& e = engine();
  const engine::Object* d = e.scene.Find(kDisc);
  if (!d) return;
  const engine::Point at = e.scene.PositionIn(kDisc);
  turning_ = true;
  press_x_ = x;
  press_y_ = y;
  // turned_ starts at the present angle, so a release without any move uses that and not the end
  // of an earlier drag.
  press_angle_ = turned_ = board_.angle();
  press_bearing_ = CoreBoard::Bearing(x - at.x, y - at.y);
  Sfx(game, "1");
}

void MgCorerestoration3::Rotate(double x, double y) {
  if (!turning_ || (x == press_x_ && y == press_y_)) return;
  const engine::Point at = engine().scene.PositionIn(kDisc);
  // Only the change of bearing since the press counts, so the disc doesn't jump to the pointer.
  // Pressing level with the disc on its right (1.57) at angle 0 and dragging to straight below (0)
  // gives -1.57, which StopRotate wraps to 4.71.
  turned_ = press_angle_ + CoreBoard::Bearing(x - at.x, y - at.y) - press_bearing_;
  ShowDisc(turned_);
}

void MgCorerestoration3::StopRotate() {
  auto& e = engine();
  // The engine leaves the released handle where it was let go: it goes back over the disc.
  if (engine::Object* h = e.scene.Find(kHandle)) {
    h->x = handle_x_;
    h->y = handle_y_;
  }
  if (!turning_) return;
  turning_ = false;
  board_.set_angle(CoreBoard::Wrap(turned_));
  ShowDisc(board_.angle());
  if (Json* en = Entry()) (*en)["ang"] = board_.angle();
}

// ---- saved state ----

void MgCorerestoration3::SaveSlot(int stage, int slot, bool caught) {
  Json* en = Entry();
  if (!en) return;
  Json& value = (*en)["value"];
  // A list of the wrong shape is replaced by a fresh one first, so the write below has a place to
  // go.
  if (!value.is_array() || value.size() != CoreBoard::kStages) {
    Json fresh = Json::object();
    CoreBoard::SaveFresh(fresh);
    value = fresh["value"];
  }
  Json& slots = value[stage - 1];
  if (slots.is_array() && slot >= 1 && slot <= static_cast<int>(slots.size())) slots[slot - 1] = caught;
}

void MgCorerestoration3::ShowSlots() {
  auto& e = engine();
  const int s = board_.stage();
  for (int k = 1; k <= static_cast<int>(CoreBoard::Needed(s).size()); ++k) {
    // A slot's fade-in that is still running would overwrite the alpha set on the next line.
    e.anim.Stop(Slot(s, k), engine::Prop::Alpha);
    SetAlpha(e, Slot(s, k), board_.IsCaught(s, k) ? 1 : 0);
  }
}

void MgCorerestoration3::Restore() {
  auto& e = engine();
  Json* en = Entry();
  if (!en || !board_.Load(*en)) {
    // A damaged save would leave the stage undefined: the game starts afresh and says so.
    e.log.Write("Mini-game mg_corerestoration3: saved game is damaged, it starts afresh");
    board_ = CoreBoard{};
    if (en) CoreBoard::SaveFresh(*en);
  }
  ShowSlots();
  SetBar(CoreBoard::BarWidth(board_.health()));
  ShowDisc(board_.angle());
  // The order matters: in stage 1 both calls name the same panel, and the second one must win.
  SetAlpha(e, Panel(1), 0);
  SetAlpha(e, Panel(board_.stage()), 1);
}

void MgCorerestoration3::Reset() {
  game.int_.Lock(true);
  StopCatchTest();
  StopAllItems();
  spawning_ = {};
  if (Json* en = Entry()) {
    // SaveFresh writes stage 1, so the saved stage is kept aside and put back before Restore loads
    // the entry. A reset in stage 2 stays there with three lives, empty slots and the disc at 0.
    const Json stage = en->value("stage", Json(board_.stage()));
    CoreBoard::SaveFresh(*en);
    (*en)["stage"] = stage;
  }
  Restore();
  // Input stays locked and nothing can be caught or broken by the test for one second after the
  // reset.
  game.cmn.WaitAndRun(Action("mg_corerestoration3_reset",
                             [this] {
                               game.int_.Lock(false);
                               StartCatchTest();
                             }),
                      kResetHold);
}

// ---- skip and win ----

void MgCorerestoration3::Skip() {
  // The fades started here end after WinAnim has set winning_, so Arm then refuses to start new
  // crystals.
  StopAllItems();
  WinAnim();
}

// Reached from the last catch and from Skip, so it sets winning_ itself. The lock is released only
// after FinishWin, one second later.
void MgCorerestoration3::WinAnim() {
  winning_ = true;
  game.int_.Lock(true);
  StopCatchTest();
  game.cmn.WaitAndRun(Action("mg_corerestoration3_win",
                             [this] {
                               FinishWin();
                               game.int_.Lock(false);
                             }),
                      kWinDelay);
}

}  // namespace curio::game
