/*
 * Connects the scene's objects to a `CoordinatesBoard` and leads the player from the note to the
 * feather, the token and then the puzzle itself. Each stage opens the next: reading the note frees
 * the feather, taking it opens the socket, and using the token there calls `Start`. In the game, a
 * ring drag or a button press changes `board_`, locks input while the picture settles, redraws
 * from the board and ends in `CheckWin`, which either finishes the game or saves. The board is the
 * source for what is drawn; the scene is read back only for a dragged ring's angle.
 */
#include "game/levels/level1/mg_mgcoordinates1/mg_mgcoordinates1.hpp"

#include <cmath>

#include <fmt/format.h>

#include "engine/engine.hpp"
#include "game/rooms/room_api.hpp"

namespace curio::game {

namespace {
constexpr const char* kBoard = "obj_mgcoordinates1_mg";
constexpr const char* kCenterLine = "obj_mgcoordinates1_center_line";
constexpr const char* kNote = "spr_mgcoordinates1_note";
constexpr const char* kNoteOver = "spr_mgcoordinates1_note_over";
constexpr const char* kNotePicture = "assets/levels/level1/mg_mgcoordinates1/layers/note_small_2";
constexpr const char* kFeather = "spr_mgcoordinates1_feather1";
constexpr const char* kFeatherGfx = "gfx_mgcoordinates1_feather1";
constexpr const char* kFeatherHint = "obj_mgcoordinates1_feather1_hint";
constexpr const char* kSocket = "obj_mgcoordinates1_use_coordinatestoken1";
constexpr const char* kSocketIdle = "anm_mgcoordinates1_coordinatestoken1_idle";
constexpr const char* kTokenAnim = "anm_mgcoordinates1_use_coordinatestoken1";
constexpr const char* kHintTarget = "spr_mgcoordinates1_back";
constexpr const char* kToken = "inv_coordinatestoken1";
constexpr const char* kFeatherItem = "inv_feather1";
constexpr const char* kGetFeather = "get_feather1";
constexpr const char* kUseToken = "use_coordinatestoken1";
constexpr const char* kOpen = "opn_mgcoordinates1";
constexpr const char* kNoteFlag = "mgcoordinates1_note";
constexpr const char* kTilePicture = "assets/levels/level1/mg_mgcoordinates1/layers/part_";
constexpr const char* kMusic = "audio/aud_mg_ho_1_mus";
constexpr const char* kLoop = "audio/level1/sfx/aud_mg_mgcoordinates1_loop_";
constexpr const char* kClick = "audio/level1/sfx/aud_mg_mgcoordinates1_click";
constexpr const char* kIdleSound = "aud_xx_mg_mgcoordinates1_1";
constexpr const char* kTokenSound = "aud_use_coordinatestoken1";
constexpr const char* kIdleCaption = "bbt_mgcoordinates1_use_coordinatestoken1";
// `kShift` must stay longer than `kSlide`: the redraw after a shift puts the sliding tiles back on
// their places, and should come when they have arrived.
constexpr double kSettle = 0.2, kShift = 0.4, kSlide = 0.3, kSkipWin = 2.0, kNoteRead = 0.3;

// Slot 3 is row 2, place 3, and so gives `spr_mgcoordinates1_tile_2_3`.
std::string Tile(int slot) {
  const CoordSlot& s = CoordinatesBoard::Slots()[slot];
  return fmt::format("spr_mgcoordinates1_tile_{}_{}", s.row, s.place);
}
std::string Ring(int n) { return fmt::format("spr_mgcoordinates1_circle_{}", n); }
std::string Holder(int n) { return fmt::format("obj_mgcoordinates1_circle_{}", n); }
std::string Handle(int n) { return Ring(n) + "_drag"; }
std::string CenterTile(int k) { return fmt::format("spr_mgcoordinates1_center_tile_{}", k); }
// Takes a side as the board counts it, 0 left and 1 right, and the scene's names count from 1.
// `Button` below takes -1 and +1 instead.
std::string CacheTile(int side) { return fmt::format("spr_mgcoordinates1_cache_tile_{}", side + 1); }
std::string Button(int side) { return side < 0 ? "spr_mgcoordinates1_button_left" : "spr_mgcoordinates1_button_right"; }

// An empty slot is only made transparent and keeps its last picture, so no picture name is built
// from 0.
void ShowValue(engine::Object& o, int v) {
  o.alpha = v == CoordinatesBoard::kEmpty ? 0 : 1;
  if (v != CoordinatesBoard::kEmpty) o.picture = kTilePicture + std::to_string(v);
}
}  // namespace

MgCoordinates1::MgCoordinates1(Game& game) : MiniGameFrame(game, kName, "level1", "rm_worldshall1", "rm_worldshall1") {}

void MgCoordinates1::Init() {
  auto& scene = engine().scene;
  // Binds nothing when the scene lacks the object. The reference to `scene` is used only while
  // `Init` runs; the handlers find their objects by name at each event, since some of them are
  // deleted during play.
  auto bind = [&scene](const std::string& object, engine::Trigger t, std::function<void(Point)> fn) {
    engine::Object* o = scene.Find(object);
    if (!o) return;
    engine::Scene::Bind(*o, t, engine::Handler([fn = std::move(fn)](const engine::PointerEvent& ev) {
      fn(Point{ev.x, ev.y});
      return Json();
    }));
  };
  for (int n = 1; n <= CoordinatesBoard::kRings; ++n) {
    const std::string light = Ring(n) + "_light";
    // Read here, before a drag can move the handle, because `StopRotate` returns it to this point.
    if (const engine::Object* h = scene.Find(Handle(n))) handle_home_[n - 1] = {h->x, h->y};
    bind(Handle(n), engine::Trigger::Down, [this, n](Point p) { StartRotate(n, p); });
    bind(Handle(n), engine::Trigger::DragStart,
         [this, n](Point) { game.cmn.PlayAudio("sfx", kLoop + std::to_string(n), 1, 0, std::nullopt); });
    bind(Handle(n), engine::Trigger::DragMove, [this, n](Point p) { Rotate(n, p); });
    bind(Handle(n), engine::Trigger::Drop, [this, n](Point) { StopRotate(n); });
    bind(Handle(n), engine::Trigger::Enter, [this, light](Point) {
      game.cmn.SetCursor(CURSOR_GET);
      if (engine::Object* l = engine().scene.Find(light)) l->alpha = 1;
    });
    bind(Handle(n), engine::Trigger::Leave, [this, light](Point) {
      game.cmn.SetCursor(CURSOR_DEFAULT);
      if (engine::Object* l = engine().scene.Find(light)) l->alpha = 0;
    });
  }
  // These are the values `MoveCenter` expects, not the 0 and 1 of the board's side slots.
  for (int side : {-1, 1}) {
    const std::string light = Button(side) + "_light";
    bind(Button(side), engine::Trigger::Down, [this, side](Point) { MoveCenter(side); });
    bind(Button(side), engine::Trigger::Enter, [this, light](Point) {
      game.cmn.SetCursor(CURSOR_HAND);
      if (engine::Object* l = engine().scene.Find(light)) l->alpha = 1;
    });
    bind(Button(side), engine::Trigger::Leave, [this, light](Point) {
      game.cmn.SetCursor(CURSOR_DEFAULT);
      if (engine::Object* l = engine().scene.Find(light)) l->alpha = 0;
    });
  }
  bind(kFeather, engine::Trigger::Down, [this](Point) { TakeFeather(); });
  bind(kSocket, engine::Trigger::Down, [this](Point) { SocketIdle(); });
  bind(kNote, engine::Trigger::Down, [this](Point) { NoteClick(); });
  bind(kNoteOver, engine::Trigger::Down, [this](Point) { NoteClick(); });
  Publish(kUseToken, [this](const engine::Args&) { return Json(UseToken()); });

  Cmn& c = game.cmn;
  // A note read earlier has its effects applied again at opening. `ReadNote` sets fixed states, so
  // running it twice does no more than running it once.
  c.AddSubscriber(
      kOpen,
      [this] {
        if (EntryFlag(game, kOpen, kNoteFlag)) ReadNote();
      },
      Name());
  c.AddSubscriber(
      kGetFeather, [this] { game.int_.InventoryItemAdd(kFeatherItem, kFeather, "", nullptr); }, "");
  // The socket takes input only from here on, after the feather has been taken.
  c.AddSubscriber(
      kGetFeather,
      [this] {
        DeleteIfAny(engine(), kFeatherGfx);
        if (engine::Object* s = engine().scene.Find(kSocket)) s->input = true;
      },
      Name());
  // The token's use in three steps: the item leaves the inventory, the socket goes, the finished
  // token and the board appear. They are subscribed together under the event's own name and singly
  // under the `_inv`, `_beg` and `_end` names, which `UseToken` calls around its animation.
  std::function<void()> inv = [this] { game.int_.InventoryItemRemove(kToken); };
  std::function<void()> beg = [this] {
    DeleteIfAny(engine(), kSocket);
    DeleteIfAny(engine(), kSocketIdle);
    if (engine::Object* n = engine().scene.Find(kNote)) n->input = false;
  };
  std::function<void()> end = [this] {
    // Sets the frame outright, so the result does not depend on the animation having played.
    Apply(engine(), {Frame(kTokenAnim, 100), Show(kTokenAnim)});
    SetBoardInput(true);
  };
  c.AddSubscriber(kUseToken, inv, "");
  c.AddSubscriber(kUseToken, beg, Name());
  c.AddSubscriber(kUseToken, end, Name());
  c.AddSubscriber(std::string(kUseToken) + "_inv", inv, Name());
  c.AddSubscriber(std::string(kUseToken) + "_beg", beg, Name());
  c.AddSubscriber(std::string(kUseToken) + "_end", end, Name());
  InitFrame([this] { Restore(); }, [this] { SetBoardInput(false); }, kHintTarget);
  // The hint keys are the event names. The feather's hint points at an object that `ReadNote`
  // moves into place.
  game.rules.hint[kGetFeather] = Json{{"type", "get"}, {"get_obj", kFeatherHint}, {"room", Name()}};
  game.rules.hint[kUseToken] = Json{{"type", "use"}, {"use_obj", kToken}, {"use_place", kSocket}, {"room", Name()}};
}

void MgCoordinates1::PreOpen() {
  // A replay that has not begun gets the start arrangement written to its entry before
  // `ReplayOrVisit` runs, in place of what an earlier game left there.
  if (Replay() && !Begun())
    if (Json* e = Entry()) CoordinatesBoard().Save(*e);
  ReplayOrVisit();
  ArrangeTiles();
  ArrangeCenter();
}

void MgCoordinates1::Open() {
  FirstVisit();
  // `Start` enters the mode only once, when the token is placed, so a later visit to an unfinished
  // game has to do it here.
  if (TokenPlaced() && !Won()) EnterMode();
  OpenSounds(Begun() ? kMusic : "", false);
}

void MgCoordinates1::PreClose() {
  LeaveMode();
  if (Begun()) StopMusic(kMusic);
}

void MgCoordinates1::Close() {
  ResumeRotation();
  if (!TokenPlaced()) game.cmn.NoteScaleEnd({kNote}, true);
}

bool MgCoordinates1::TokenPlaced() { return game.cmn.IsEventDone(kUseToken); }

void MgCoordinates1::SetBoardInput(bool on) {
  if (engine::Object* b = engine().scene.Find(kBoard)) b->input = on;
}

// ---- before the game ----

void MgCoordinates1::NoteClick() {
  // The note can be scaled on every click, but the part below runs only until the reading has been
  // recorded.
  game.cmn.NoteScale({kNote}, true, std::nullopt, std::nullopt);
  if (EntryFlag(game, kOpen, kNoteFlag)) return;
  game.cmn.WaitAndRun(Action("mg_mgcoordinates1_note_read",
                             [this] {
                               SetEntryFlag(game, kOpen, kNoteFlag);
                               ReadNote();
                             }),
                      kNoteRead);
}

// Called `kNoteRead` seconds after the first click, and again at opening once the flag is set.
// Each object is looked up separately, so a missing one does not stop the rest.
void MgCoordinates1::ReadNote() {
  auto& e = engine();
  DeleteIfAny(e, kNoteOver);
  if (engine::Object* f = e.scene.Find(kFeather)) f->input = true;
  if (engine::Object* g = e.scene.Find(kFeatherGfx)) g->active = true;
  if (engine::Object* n = e.scene.Find(kNote)) {
    n->x = 120;
    n->z = 2;
    n->picture = kNotePicture;
  }
  if (engine::Object* h = e.scene.Find(kFeatherHint)) {
    h->x = 0;
    h->y = 0;
  }
}

void MgCoordinates1::TakeFeather() {
  if (game.cmn.IsEventDone(kGetFeather)) return;
  // Marked as done before the handlers run, so the test above already turns away a second click.
  game.cmn.SetEventDone(kGetFeather);
  game.cmn.CallEventHandler(kGetFeather, "");
  game.cmn.GetObjectSfx();
}

void MgCoordinates1::SocketIdle() {
  game.int_.Lock(true);
  game.cmn.AnimPlay(
      kSocketIdle, [this] { game.int_.Lock(false); }, kIdleSound);
  game.cmn.ShowBbt(kIdleCaption, 0, false);
}

// Returns true as soon as the animation starts, while the event is marked as done only when it
// ends. Input stays locked in between. The feather must have been taken, and a second use is
// refused.
bool MgCoordinates1::UseToken() {
  Cmn& c = game.cmn;
  if (!c.ApplyObj(kToken, kSocket) || !c.IsEventDone(kGetFeather) || c.IsEventDone(kUseToken)) return false;
  c.CallEventHandler(std::string(kUseToken) + "_inv", "");
  c.CallEventHandler(std::string(kUseToken) + "_beg", "");
  game.int_.Lock(true);
  c.AnimPlay(
      kTokenAnim,
      [this] {
        game.int_.Lock(false);
        game.cmn.SetEventDone(kUseToken);
        // The `_end` step shows the token and gives the board its input before `Start` sets up the
        // first arrangement.
        game.cmn.CallEventHandler(std::string(kUseToken) + "_end", "");
        Start();
      },
      kTokenSound);
  return true;
}

void MgCoordinates1::Start() {
  EnterMode();
  board_.Restart();
  // Saved at once, so that the entry holds the start arrangement even if no move follows.
  SaveBoard();
  game.cmn.PlayAudio("mus", kMusic, 1, 1, std::nullopt);
}

// ---- the board ----

void MgCoordinates1::SaveBoard() {
  if (Json* e = Entry()) board_.Save(*e);
}

// Brings board, rings and tiles in line with the entry. Without an entry the scene is drawn from
// `board_` as it stands.
void MgCoordinates1::Restore() {
  if (const Json* e = Entry()) board_.Load(*e);
  auto& scene = engine().scene;
  for (int n = 1; n <= CoordinatesBoard::kRings; ++n)
    if (engine::Object* r = scene.Find(Ring(n))) r->angle = CoordinatesBoard::RingAngles(n)[board_.Index(n) - 1];
  ArrangeCenter();
  ArrangeTiles();
}

// Draws the tiles on their fixed places; a turn shows only in which value each place has. It also
// brings back the centre row's tiles, which `MoveCenter` makes transparent.
void MgCoordinates1::ArrangeTiles() {
  auto& scene = engine().scene;
  for (int k = 0; k < CoordinatesBoard::kSlots; ++k) {
    engine::Object* t = scene.Find(Tile(k));
    if (!t) continue;
    const CoordSlot& s = CoordinatesBoard::Slots()[k];
    ShowValue(*t, board_.Value(k));
    t->x = s.x;
    t->y = s.y;
    t->angle = s.angle;
  }
  // The holder carries only the turn of the current drag. Once `TurnRing` has moved the values,
  // that turn must go back to 0 or it would count twice.
  for (int n = 1; n <= CoordinatesBoard::kRings; ++n)
    if (engine::Object* h = scene.Find(Holder(n))) h->angle = 0;
}

// The centre line has its own tiles, at x[1] to x[7] for places 4.1 to 4.7, with the side slots at
// x[0] and x[8]. Their x is set again each time because the slides move them.
void MgCoordinates1::ArrangeCenter() {
  auto& scene = engine().scene;
  const auto& x = CoordinatesBoard::TrackX();
  for (int side = 0; side < 2; ++side)
    if (engine::Object* t = scene.Find(CacheTile(side))) {
      t->x = side == 0 ? x[0] : x[8];
      ShowValue(*t, board_.Cache(side));
    }
  for (int k = 1; k <= 7; ++k)
    if (engine::Object* t = scene.Find(CenterTile(k))) {
      t->x = x[k];
      ShowValue(*t, board_.Value(4, k));
    }
}

// Must run before `Rotate`, which measures from the values stored here. There is one set of them
// for all rings, so only one ring can be turned at a time.
void MgCoordinates1::StartRotate(int ring, Point pointer) {
  auto& e = engine();
  const engine::Object* r = e.scene.Find(Ring(ring));
  press_angle_ = r ? r->angle : 0;
  centre_ = e.scene.Exists(Ring(ring)) ? e.scene.PositionIn(Ring(ring)) : Point{};
  press_ = e.cursor.ToScene(pointer);
  // With x as the first argument the bearing is 0 along +y and grows towards +x. `Rotate` must use
  // the same order.
  bearing_ = std::atan2(press_.x - centre_.x, press_.y - centre_.y);
}

void MgCoordinates1::Rotate(int ring, Point pointer) {
  auto& e = engine();
  const Point q = e.cursor.ToScene(pointer);
  if (q == press_) return;
  // The turn since the press, not since the last move, so errors do not add up. From (0, 100) to
  // (100, 0) relative to the centre it is 1.571 - 0 = 1.571, which takes ring 3 from angle 0 to
  // index 2.
  const double d = std::atan2(q.x - centre_.x, q.y - centre_.y) - bearing_;
  if (engine::Object* r = e.scene.Find(Ring(ring))) r->angle = press_angle_ + d;
  if (engine::Object* h = e.scene.Find(Holder(ring))) h->angle = d;
}

void MgCoordinates1::StopRotate(int ring) {
  auto& e = engine();
  game.cmn.StopAudio("sfx", kLoop + std::to_string(ring), 0);
  // The handle stays with its ring: only the picture turns.
  if (engine::Object* h = e.scene.Find(Handle(ring)); h && ring >= 1 && ring <= CoordinatesBoard::kRings) {
    h->x = handle_home_[ring - 1].x;
    h->y = handle_home_[ring - 1].y;
  }
  engine::Object* r = e.scene.Find(Ring(ring));
  // Several turns, or a jump of the bearing where `atan2` wraps, can leave the angle far outside
  // the table. Ring 1 released at 6.28 comes back as 0 and gets index 1, and the twelve steps back
  // from index 13 change no value.
  const double reduced = CoordinatesBoard::Reduce(r ? r->angle : 0);
  // A release between two steps snaps to the nearest one, so the picture and the saved values agree.
  const int index = CoordinatesBoard::SnapIndex(ring, reduced);
  if (r) r->angle = CoordinatesBoard::RingAngles(ring)[index - 1];
  // The values must move before `AnimateTiles` draws them, as that also takes the drag's turn off
  // the holder.
  board_.TurnRing(ring, index);
  AnimateTiles();
}

void MgCoordinates1::AnimateTiles() {
  ArrangeTiles();
  game.int_.Lock(true);
  // The centre line is refreshed too, since a turn can change row 4 and the next shift shows those
  // tiles as they were last drawn.
  auto done = [this] {
    game.int_.Lock(false);
    ArrangeCenter();
    CheckWin();
  };
  // Alpha goes from 1 to 1, so the animation serves as a wait of `kSettle` seconds. Without the
  // board object a timer does the same, because `done` has to run to release the lock.
  if (engine().scene.Exists(kBoard))
    engine().anim.Play(kBoard, engine::Keyframes::Of(engine::Prop::Alpha, 0, {{0, 1}, {kSettle, 1}}), done);
  else
    game.cmn.DelayFunc(kSettle, done, "", "tmr_mgcoordinates1_settle");
}

// The board shifts at once, while the centre line still shows the old values and slides them one
// track step. The delayed call then draws the new values on the unmoved places, which looks the
// same. With a full side slot the click, the lock and the redraw still happen, but nothing slides.
void MgCoordinates1::MoveCenter(int side) {
  auto& e = engine();
  game.cmn.PlayAudio("sfx", kClick, 0, 0, std::nullopt);
  game.int_.Lock(true);
  game.cmn.DelayFunc(
      kShift,
      [this] {
        game.int_.Lock(false);
        ArrangeCenter();
        ArrangeTiles();
        if (engine::Object* l = engine().scene.Find(kCenterLine)) l->alpha = 0;
        CheckWin();
      },
      "", "tmr_mgcoordinates1_shift");
  for (int p = 1; p <= 7; ++p)
    if (engine::Object* t = e.scene.Find(Tile(CoordinatesBoard::SlotIndex(4, p)))) t->alpha = 0;
  if (engine::Object* l = e.scene.Find(kCenterLine)) l->alpha = 1;
  const auto& x = CoordinatesBoard::TrackX();
  auto slide = [&e](const std::string& tile, double from, double to) {
    if (const engine::Object* t = e.scene.Find(tile))
      e.anim.Play(tile, engine::Keyframes::Of(engine::Prop::Pos, 0, {{0, {from, t->y}}, {kSlide, {to, t->y}}}));
  };
  if (side < 0 && board_.Cache(0) == CoordinatesBoard::kEmpty) {
    board_.ShiftLeft();
    // Tile 1 slides from x[1] = -215 to x[0] = -287, into the left side slot, while the right side
    // tile takes the place freed at x[7].
    for (int k = 1; k <= 7; ++k) slide(CenterTile(k), x[k], x[k - 1]);
    slide(CacheTile(1), x[8], x[7]);
  } else if (side > 0 && board_.Cache(1) == CoordinatesBoard::kEmpty) {
    board_.ShiftRight();
    for (int k = 1; k <= 7; ++k) slide(CenterTile(k), x[k], x[k + 1]);
    slide(CacheTile(0), x[0], x[1]);
  }
}

// Runs after the lock is released at the end of each turn or shift. An arrangement that wins goes
// to `WinSequence` and is not saved here.
void MgCoordinates1::CheckWin() {
  if (board_.IsWin())
    WinSequence();
  else
    SaveBoard();
}

void MgCoordinates1::WinSequence() {
  game.int_.Lock(true);
  FinishWin();
  game.int_.Lock(false);
}

// Shows the solved board for `kSkipWin` seconds with input locked, then wins without passing
// through `CheckWin`.
void MgCoordinates1::Skip() {
  board_.Solve();
  game.int_.Lock(true);
  ArrangeCenter();
  ArrangeTiles();
  game.cmn.DelayFunc(
      kSkipWin, [this] { WinSequence(); }, "", "tmr_mgcoordinates1_skip");
}

void MgCoordinates1::Reset() {
  // The fresh board goes through the entry, and `Restore` reads it back, so save, board and scene
  // agree. Without an entry `board_` keeps its values.
  if (Json* e = Entry()) CoordinatesBoard().Save(*e);
  Restore();
}

}  // namespace curio::game
