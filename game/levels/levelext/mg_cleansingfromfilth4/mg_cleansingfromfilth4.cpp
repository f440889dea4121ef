/*
 * Runs a mini-game in which two items are placed, after which rings are turned by dragging until
 * the board reports them all at zero. Place starts a placement, EndPlacement marks it done, and
 * the second one to finish calls StartGame. From then on a drag goes through StartRotate, Rotate
 * and StopRotate, which share `held_`, `turned_` and the press fields. The board holds the settled
 * angles, and the save entry gets them after each release that does not win. WinAnim and Skip both
 * end in WinTail, which finishes the win. A dagger that can be picked up here runs on its own
 * event, apart from the rings.
 */
#include "game/levels/levelext/mg_cleansingfromfilth4/mg_cleansingfromfilth4.hpp"

#include <utility>

#include "engine/engine.hpp"
#include "game/levels/levelext/numbered_name.hpp"
#include "game/rooms/room_api.hpp"

namespace curio::game {

namespace {
constexpr const char* kBack = "spr_cleansingfromfilth4_back";
constexpr const char* kRings = "obj_cleansingfromfilth4_items";
constexpr const char* kStatic = "anm_cleansingfromfilth4_magicalsymbol4_static";
constexpr const char* kBackLayer = "anm_cleansingfromfilth4_back_1";
constexpr const char* kWin = "anm_cleansingfromfilth4_win";
constexpr const char* kDagger = "spr_cleansingfromfilth4_ritualdagger4";
constexpr const char* kDaggerEvent = "get_ritualdagger4";
constexpr const char* kSymbol = "use_magicalsymbol4";
constexpr const char* kEssence = "use_essenceofpurity4";
// Both places' idle clicks play this one sound, the symbol's as well as the essence's.
constexpr const char* kIdleSound = "aud_cleansingfromfilth4_essenceofpurity4_idle";
constexpr const char* kSfx = "audio/levelext/sfx/aud_mg_cleansingfromfilth4_";
constexpr int kUsedFrame = 800;
// The turn has to fit inside the tail: the rings move for 0.3 and WinTail hides them at 1.0, so
// they are seen at rest in between.
constexpr double kSymbolFade = 0.3, kWinTurn = 0.3, kWinTail = 1.0;

// StartRotate and StopRotate both build the name here, so the loop that is stopped is the one that
// was started.
std::string Loop(int i) { return NumberedName(kSfx, "circle_", i, "_loop"); }
}  // namespace

std::string MgCleansingfromfilth4::Ring(int i) { return NumberedName("spr_cleansingfromfilth4_item_", i); }
// Each ring is two objects: the handle takes the pointer and is dragged about, while the ring's
// own sprite only changes its angle.
std::string MgCleansingfromfilth4::Handle(int i) { return Ring(i) + "_drag"; }

// Any event other than the essence's gets the symbol's row. The table is static because the
// callbacks of Init and Place keep references to its rows long after the call returns.
const MgCleansingfromfilth4::Use& MgCleansingfromfilth4::UseOf(const std::string& event) {
  static const Use kUses[2] = {
      {kSymbol, "inv_magicalsymbol4", "obj_cleansingfromfilth4_use_magicalsymbol4",
       "anm_cleansingfromfilth4_use_magicalsymbol4", "aud_use_magicalsymbol4",
       "anm_cleansingfromfilth4_magicalsymbol4_idle", kIdleSound},
      {kEssence, "inv_essenceofpurity4", "obj_cleansingfromfilth4_use_essenceofpurity4",
       "anm_cleansingfromfilth4_use_essenceofpurity4", "aud_use_essenceofpurity4",
       "anm_cleansingfromfilth4_essenceofpurity4_idle", kIdleSound},
  };
  return event == kUses[1].event ? kUses[1] : kUses[0];
}

MgCleansingfromfilth4::MgCleansingfromfilth4(Game& game)
    : MiniGameFrame(game, kName, "levelext", "rm_anothersource4", "rm_anothersource4") {
  music = "audio/aud_mg_ho_1_mus";
  keep_music = true;
  // Scene data binds the items' drops to these from the module's load on.
  for (const char* use : {kSymbol, kEssence})
    Publish(use, [this, use](const engine::Args&) { return Json(Place(UseOf(use))); });
}

// Asked of the event record and not of a member, so the answer also holds when the placements were
// made on an earlier visit.
bool MgCleansingfromfilth4::BothPlaced() { return game.cmn.IsEventDone(kSymbol) && game.cmn.IsEventDone(kEssence); }

void MgCleansingfromfilth4::Init() {
  auto& scene = engine().scene;
  board_ = RingsBoard{};
  held_ = 0;
  for (int i = 1; i <= RingsBoard::kRings; ++i) {
    engine::Object* o = scene.Find(Handle(i));
    // A ring whose handle is not in the scene is passed over and simply cannot be dragged.
    if (!o) continue;
    o->drag = true;
    // StopRotate puts the handle back to this position. Rings count from 1 and the arrays from 0,
    // so ring 1 is kept at index 0.
    handle_x_[i - 1] = o->x;
    handle_y_[i - 1] = o->y;
    widget_util::OnPointer(*o, engine::Trigger::Enter, [this] { game.cmn.SetCursor(CURSOR_GET); });
    widget_util::OnPointer(*o, engine::Trigger::Leave, [this] { game.cmn.SetCursor(CURSOR_DEFAULT); });
    engine::Scene::Bind(*o, engine::Trigger::DragStart, engine::Handler([this, i](const engine::PointerEvent& ev) {
      StartRotate(i, ev.x, ev.y);
      return Json();
    }));
    engine::Scene::Bind(*o, engine::Trigger::DragMove, engine::Handler([this](const engine::PointerEvent& ev) {
      Rotate(ev.x, ev.y);
      return Json();
    }));
    engine::Scene::Bind(*o, engine::Trigger::Drop, engine::Handler([this](const engine::PointerEvent&) {
      StopRotate();
      return Json();
    }));
  }
  ShowRings();
  for (const char* event : {kSymbol, kEssence}) {
    const Use& use = UseOf(event);
    RegisterUse(
        use, [this, &use] { PlacedState(use); }, [this, &use] { IdleBeside(use); });
  }
  // The dagger: taken by a click whenever the scene lets it be reached.
  game.rules.hint[kDaggerEvent] = Json{{"type", "get"}, {"get_obj", kDagger}, {"room", Name()}};
  // The event has two handlers: this one, with an empty owner, puts the dagger in the inventory;
  // the next, under this mini-game's name, removes the sprites that went with it.
  game.cmn.AddSubscriber(
      kDaggerEvent, [this] { game.int_.InventoryItemAdd("inv_ritualdagger4", kDagger, "", nullptr); }, "");
  game.cmn.AddSubscriber(
      kDaggerEvent,
      [this] {
        for (const char* o : {"gfx_cleansingfromfilth4_ritualdagger4", "spr_cleansingfromfilth4_ritualdagger4_shadow",
                              "spr_cleansingfromfilth4_ritualdagger4_over"})
          DeleteIfAny(engine(), o);
      },
      Name());
  widget_util::OnPointer(scene, kDagger, engine::Trigger::Down, [this] { TakeDagger(); });
  InitFrame([this] { Restore(); }, [this] { DeleteIfAny(engine(), kRings); }, kBack);
}

// ---- the two placements and the dagger ----

bool MgCleansingfromfilth4::Place(const Use& use) {
  // The refusals up to ApplyObj return before the lock and the event handlers, so a drop that is
  // turned down starts nothing.
  if (game.cmn.IsEventDone(use.event)) return false;
  // The symbol goes on its place only once all five parts are found.
  if (use.event == std::string(kSymbol))
    for (int part = 1; part <= 5; ++part)
      if (!game.cmn.IsEventDone(NumberedName("get_magicalsymbol4_", part))) return false;
  if (!game.cmn.ApplyObj(use.item, use.place)) return false;
  game.cmn.CallEventHandler(std::string(use.event) + "_inv", "");
  game.cmn.CallEventHandler(std::string(use.event) + "_beg", "");
  // Held for the whole placement. Both ways out of the animation's callback lead to EndPlacement,
  // which releases it.
  game.int_.Lock(true);
  game.cmn.AnimPlay(
      use.anim,
      [this, &use] {
        auto& e = engine();
        // Only the symbol has a second layer, which fades in over 0.3 before the placement ends;
        // the essence ends as soon as its animation does.
        if (use.event != std::string(kSymbol) || !e.scene.Exists(kStatic)) {
          EndPlacement(use);
          return;
        }
        e.anim.Play(kStatic, KeyRows(engine::Prop::Alpha, {{0, 0.0}, {kSymbolFade, 1.0}}),
                    [this, &use] { EndPlacement(use); });
      },
      use.sound);
  return true;
}

void MgCleansingfromfilth4::EndPlacement(const Use& use) {
  game.int_.Lock(false);
  // Must come before BothPlaced is asked. With the symbol placed first, one event is done and
  // nothing starts; when the essence follows, both are done and the rings begin. The other order
  // works the same way.
  game.cmn.SetEventDone(use.event);
  game.cmn.CallEventHandler(std::string(use.event) + "_end", "");
  if (BothPlaced()) StartGame();
}

// Shows the result of a finished placement without playing it, by setting the animation straight
// to its used frame.
void MgCleansingfromfilth4::PlacedState(const Use& use) {
  auto& e = engine();
  Apply(e, {Frame(use.anim, kUsedFrame), Show(use.anim)});
  SetAlpha(e, use.anim, 1);
  if (use.event == std::string(kSymbol) && e.scene.Exists(kStatic)) {
    SetAlpha(e, kStatic, 1);
    e.anim.PlayFrames(kStatic, {}, {}, {}, true);
  }
  if (BothPlaced()) Apply(e, {Input(kRings)});
}

// A tap on either place stirs the other one too while that one is still empty.
void MgCleansingfromfilth4::IdleBeside(const Use& use) {
  const Use& other = UseOf(use.event == std::string(kSymbol) ? kEssence : kSymbol);
  if (!game.cmn.IsEventDone(other.event) && engine().scene.Exists(other.idle))
    game.cmn.AnimPlay(other.idle, nullptr, "");
}

void MgCleansingfromfilth4::TakeDagger() {
  // A second click finds the event done and stops here, so the dagger is not handed out twice.
  if (game.cmn.IsEventDone(kDaggerEvent)) return;
  game.cmn.SetEventDone(kDaggerEvent);
  game.cmn.CallEventHandler(kDaggerEvent, "");
  game.cmn.GetObjectSfx();
}

// Reached only at the moment the second item is placed. The starting angles are saved before the
// mode is entered, so leaving without a turn still has angles to load.
void MgCleansingfromfilth4::StartGame() {
  board_.Reset();
  if (Json* e = Entry()) board_.Save(*e);
  EnterMode();
}

// ---- entering and leaving ----

void MgCleansingfromfilth4::PreOpen() {
  // On a replay not yet begun, fresh angles replace the saved ones before the visit goes on.
  if (Replay() && !Begun())
    if (Json* e = Entry()) RingsBoard::SaveFresh(*e);
  ReplayOrVisit();
}

void MgCleansingfromfilth4::Open() {
  FirstVisit();
  // Coming back to an unfinished game enters the mode here, since StartGame ran when the second
  // item was placed and does not run again.
  if (BothPlaced() && !Won()) EnterMode();
  OpenSounds(Begun() ? music : "", keep_music);
}

void MgCleansingfromfilth4::PreClose() {
  // A ring still held at closing is let go as if dropped, which stops its loop and settles its
  // angle.
  StopRotate();
  LeaveMode();
  if (Begun()) StopMusic(music);
}

// ---- the rings ----

void MgCleansingfromfilth4::ShowRing(int i, double angle) {
  // The bearing grows counter-clockwise on screen, as the engine's angles do: the ring follows the pointer.
  if (engine::Object* r = engine().scene.Find(Ring(i))) r->angle = angle;
}

void MgCleansingfromfilth4::ShowRings() {
  for (int i = 1; i <= RingsBoard::kRings; ++i) ShowRing(i, board_.value(i));
}

void MgCleansingfromfilth4::StartRotate(int i, double x, double y) {
  auto& e = engine();
  // Without the ring's sprite `held_` is not set, so the drag that follows turns nothing.
  if (!e.scene.Exists(Ring(i))) return;
  const engine::Point at = e.scene.PositionIn(Ring(i));
  held_ = i;
  press_x_ = x;
  press_y_ = y;
  // `turned_` starts at the present angle, so a press released without moving hands the board the
  // angle it already had.
  press_angle_ = turned_ = board_.value(i);
  press_bearing_ = RingsBoard::Bearing(x - at.x, y - at.y);
  game.cmn.PlayAudio("sfx", Loop(i), 1, 0, std::nullopt);
}

void MgCleansingfromfilth4::Rotate(double x, double y) {
  if (!held_ || (x == press_x_ && y == press_y_)) return;
  const engine::Point at = engine().scene.PositionIn(Ring(held_));
  // The ring turns by the change of bearing since the press, so it does not jump to the pointer.
  // Pressed at bearing 0.5 with the ring at 1.0, a pointer now at 0.8 gives 1.0 + 0.8 - 0.5 = 1.3.
  // Each move counts from the press, not from the move before, so rounding does not add up.
  turned_ = press_angle_ + RingsBoard::Bearing(x - at.x, y - at.y) - press_bearing_;
  ShowRing(held_, turned_);
}

void MgCleansingfromfilth4::StopRotate() {
  // Cleared first, so a call with no ring held, such as PreClose after an ordinary drop, returns
  // at once.
  const int i = std::exchange(held_, 0);
  if (!i) return;
  auto& e = engine();
  // The engine leaves the released handle where it was let go: it goes back over its ring.
  if (engine::Object* h = e.scene.Find(Handle(i))) {
    h->x = handle_x_[i - 1];
    h->y = handle_y_[i - 1];
  }
  game.cmn.StopAudio("sfx", Loop(i), 0);
  // The board takes the raw dragged angle and answers with the one to show, which may differ from
  // where the pointer left the ring.
  ShowRing(i, board_.Release(i, turned_));
  if (board_.AllAtZero()) {
    WinAnim(true);
  } else if (Json* en = Entry()) {
    // Only the released ring has changed, so only its angle is written.
    board_.SaveRing(*en, i);
  }
}

// ---- saved state ----

void MgCleansingfromfilth4::Restore() {
  const Json* en = Entry();
  // No entry and an entry the board refuses are treated alike: both lead to fresh angles, written
  // back where there is an entry.
  if (!en || !board_.Load(*en)) {
    // Damaged angles would leave the rings nowhere: they start afresh and say so.
    engine().log.Write("Mini-game mg_cleansingfromfilth4: saved angles are damaged, the rings start afresh");
    board_.Reset();
    if (Json* w = Entry()) board_.Save(*w);
  }
  ShowRings();
}

void MgCleansingfromfilth4::Reset() {
  // Goes by way of the save entry, so that the board, the saved angles and the sprites all end up
  // the same through Restore.
  if (Json* e = Entry()) RingsBoard::SaveFresh(*e);
  Restore();
}

// ---- skip and win ----

void MgCleansingfromfilth4::WinAnim(bool with_turn) {
  auto& e = engine();
  game.int_.Lock(true);
  if (with_turn)
    for (int i = 1; i <= RingsBoard::kRings; ++i)
      if (e.scene.Exists(Ring(i)))
        e.anim.Play(Ring(i), KeyRows(engine::Prop::Angle,
                                     {{0, board_.value(i)}, {kWinTurn, RingsBoard::Home(board_.value(i))}}));
  // With the turn the tail waits 1.0; without it the delay is 0. The lock taken above stays on
  // until WinTail's animation has ended.
  game.cmn.WaitAndRun(Action("mg_cleansingfromfilth4_win", [this] { WinTail(); }), with_turn ? kWinTail : 0);
}

void MgCleansingfromfilth4::WinTail() {
  auto& e = engine();
  SetAlpha(e, kRings, 0);
  SetAlpha(e, UseOf(kSymbol).anim, 0);
  if (e.scene.Exists(kStatic)) {
    SetAlpha(e, kStatic, 0);
    e.anim.StopFrames(kStatic);
  }
  // The layer stays opaque until 2.4 and fades out over the last 0.6.
  if (e.scene.Exists(kBackLayer))
    e.anim.Play(kBackLayer, KeyRows(engine::Prop::Alpha, {{0, 1.0}, {2.4, 1.0}, {3.0, 0.0}}));
  game.cmn.AnimPlay(
      kWin,
      [this] {
        // The win is recorded before the lock is lifted, so no input comes in between.
        FinishWin();
        game.int_.Lock(false);
      },
      "aud_cleansingfromfilth4_win");
}

void MgCleansingfromfilth4::Skip() {
  auto& e = engine();
  StopRotate();
  game.cmn.PlayAudio("sfx", kSfx + std::string("1"), 0, 0, std::nullopt);
  game.int_.Lock(true);
  for (int i = 1; i <= RingsBoard::kRings; ++i) {
    // The distance home is also the duration: a ring 2.0 away turns for 2.0 and one 0.5 away for
    // 0.5, so all move at one speed. A ring already home has t = 0 and is not animated.
    const double v = board_.value(i), home = RingsBoard::Home(v), t = std::abs(home - v);
    if (t > 0 && e.scene.Exists(Ring(i))) e.anim.Play(Ring(i), KeyRows(engine::Prop::Angle, {{0, v}, {t, home}}));
  }
  game.cmn.WaitAndRun(Action("mg_cleansingfromfilth4_skip", [this] { WinTail(); }), board_.SkipTime() + kWinTail);
}

}  // namespace curio::game
