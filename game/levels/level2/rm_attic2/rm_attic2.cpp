/*
 * Builds the attic room from tables of zones, pickups, uses, idles and events, and hand-codes what
 * rows can't hold: a chest lock with sliders, a dog that answers at random, and the video that
 * leads to the next room. The constructor fills the tables, then Init and InitPuzzles publish
 * handlers by name and bind them to scene objects. A drag on the lock reaches the slider methods
 * through those names; they move the sprites, while board_ holds the positions and chest_ runs the
 * start, load, win and saving. Drags count only between the puzzle's start and its win. The opened
 * chest gives access to the gloves, and taking them runs Transfer.
 */
#include "game/levels/level2/rm_attic2/rm_attic2.hpp"

#include <string>

#include "engine/engine.hpp"
#include "game/levels/level2/level2_chapter.hpp"
#include "game/rooms/room_api.hpp"

namespace curio::game {

namespace {
constexpr const char* kOpen = "opn_attic2";
constexpr const char* kAquarium = "zz_acquarium2";
constexpr const char* kChest = "zz_fatherschest2";
constexpr const char* kToys = "zz_childrenstoys2";
constexpr const char* kGloves = "get_waterproofgloves2";
constexpr const char* kVideo = "see_attic2_transfertopast2";
constexpr const char* kNextRoom = "rm_anotherstore2";
constexpr const char* kWallpaper = "get_screensaver_2_3";
constexpr const char* kPerfume = "use_ladyasperfume2";
constexpr const char* kToysEnv = "audio/level2/env/aud_zz_childrenstoys2_env";
constexpr const char* kLockArea = "obj_fatherschest2_mmg";
constexpr const char* kDragSound = "audio/level2/sfx/aud_mmg_zz_fatherschest2_1";
constexpr const char* kSnapSound = "audio/level2/sfx/aud_mmg_zz_fatherschest2_2";
constexpr const char* kDog = "anm_childrenstoys2_dog_static";
constexpr const char* kDogIdle = "anm_childrenstoys2_ladyasperfume2_idle";
// Only a prefix: SliderPart appends the part's number, so part 3 gets the picture name ending in
// "inv_chestslider2_3".
constexpr const char* kPartPicture = "assets/levels/level2/rm_attic2/zz_childrenstoys2/inv/inv_chestslider2_";
constexpr double kLockFade = 0.5;
constexpr double kShrinkTime = 0.3;
constexpr int kDogSounds = 7;

// Sliders are numbered from 1 in object names and in board_ calls; only the WinPositions list is
// indexed from 0.
std::string Slider(int i) { return "spr_fatherschest2_slider_" + std::to_string(i); }
std::string DragArea(int i) { return "obj_fatherschest2_slider_" + std::to_string(i) + "_dragobj"; }

// Makes the pickup row for one part of the lock. The parts share one item and one counter and
// differ in event and picture: part 2 gives "get_chestslider2_2". Those event names are spelled
// out again in the zones' lists and in the guard of "use_chestslider2", so they have to stay in
// step.
PickupRow SliderPart(int part, const char* zone, Changes final_state) {
  const std::string n = std::to_string(part);
  return {.event = "get_chestslider2_" + n,
          .zone = zone,
          .item = "inv_chestslider2",
          .picture = kPartPicture + n,
          .final_state = std::move(final_state),
          .counter = "chestslider2"};
}
}  // namespace

RmAttic2::RmAttic2(Game& g) : RoomFrame(g, kName, "level2"), chest_(g, "fatherschest2", InZonePuzzle::Hud::MiniGame) {
  // Captured by copy in the lambdas below, because they run long after this constructor and its
  // locals are gone.
  auto done = DoneTest(game.cmn);
  const ZoneOpenArgs wide = FreeZoneOpen();
  const ZoneOpenArgs frameless = FreeZoneOpen(Point{-80, 80});

  // The entry is written at once, so a saved list exists before the first drop changes a single
  // slider in it.
  chest_.start = [this](Json& entry) {
    board_.Reset();
    board_.Save(entry);
  };
  // PlaceSliders runs whether or not the load worked, so the sprites always end up where board_
  // says they are.
  chest_.load = [this](const Json& entry) {
    if (!board_.Load(entry)) engine().log.Write("Attic: the chest's saved sliders are unreadable, kept as they stand");
    PlaceSliders();
  };
  // Changes the board and the saved entry but moves no sprite; the sliders on the screen follow
  // when the load callback runs PlaceSliders.
  chest_.reset = [this](Json& entry) {
    board_.Reset();
    board_.Save(entry);
  };
  // Moves only the sprites to the winning heights. The board itself is solved later, in the won
  // callback. Slider 1 takes element 0 of the winning list, hence the i - 1.
  chest_.solve = [this] {
    for (int i = 1; i <= ChestSliders::kSliders; ++i)
      PlaceSlider(i, ChestSliders::Height(ChestSliders::WinPositions()[i - 1]));
  };
  // The step handed in has to be called when the animation ends, so it is passed on rather than
  // run here.
  chest_.win_anim = [this](Step next) { ShrinkChestLock(std::move(next)); };
  chest_.final_anim = "anm_fatherschest2_open_chest";
  chest_.final_sound = "aud_zz_fatherschest2_open_chest";
  // Solving the board here covers both ways to win: after the solve callback the board still holds
  // the old positions, and after a winning drop the last slider has not been saved.
  chest_.won = [this](Json& entry) {
    board_.Solve();
    board_.Save(entry);
  };

  // The order of these rows matters, since the chest's row is picked by its index below. The
  // events listed for a zone include its bonus and its puzzle's win as well as pickups and uses.
  zones = {
      {.zone = kAquarium,
       .events = {"get_cowboyfigurine2", "get_shatteredsaucer2", "get_toyboat2", "get_chestslider2_4",
                  "use_bronzehook2", "use_shell2"},
       .open = wide},
      {.zone = kChest,
       .events = {"get_saucershards2", "get_tailedbook2", kGloves, "use_chestslider2", "use_graspertoy2",
                  "win_fatherschest2", kWallpaper}},
      // The dog's ambience sounds until the perfume calms it.
      {.zone = kToys,
       .events = {"get_graspertoy2", "get_chestslider2_1", "get_chestslider2_2", kPerfume},
       .open = frameless,
       .env = kToysEnv,
       .env_while = [done] { return !done(kPerfume); }},
  };
  // Index 1 is the kChest row. A zone inserted before it would tie the lock to the wrong zone, and
  // the call has to come after the table is filled.
  chest_.Bind(zones[1]);

  // The final states also carry the order of play. Taking the toy boat gives input to slider part
  // 4, and taking the book gives input to the place where the grasper toy is used, so neither can
  // be reached earlier through these rows.
  pickups = {
      SliderPart(3, "", {}),
      {.event = "get_shell2"},
      {.event = "get_cowboyfigurine2",
       .zone = kAquarium,
       .final_state = {Del("spr_attic2_acquarium2_cowboyfigurine2")}},
      {.event = "get_shatteredsaucer2",
       .zone = kAquarium,
       .final_state = {Del("spr_attic2_acquarium2_shatteredsaucer2")}},
      {.event = "get_toyboat2",
       .zone = kAquarium,
       .final_state = {Input("spr_acquarium2_chestslider2_4"), Activate("gfx_acquarium2_chestslider2_4"),
                       Del("spr_attic2_acquarium2_toyboat2")}},
      SliderPart(4, kAquarium, {Del("spr_attic2_acquarium2_chestslider2_4")}),
      // Taken for the player by the grasper toy's use, so never charged and never tapped.
      {.event = "get_saucershards2",
       .zone = kChest,
       .final_state = {Del("spr_attic2_fatherschest2_saucershards2")},
       .after_inventory = [this] { Apply(engine(), {Show("spr_fatherschest2_saucershards2")}); },
       .gate = ""},
      {.event = "get_tailedbook2",
       .zone = kChest,
       .final_state = {Del("spr_attic2_fatherschest2_tailedbook2"), Input("obj_fatherschest2_use_graspertoy2")}},
      // Uncharged: the gloves end the room and start the transfer at once.
      {.event = kGloves,
       .zone = kChest,
       .final_state = {Del("spr_attic2_fatherschest2_waterproofgloves2")},
       .gate = "",
       .follow_up =
           [this, done] {
             // With the wallpaper piece still there the zone check keeps the zone open: close it here.
             if (!done(kWallpaper)) game.cmn.CloseSubRoom(false);
             // Comes after the close, so the video does not start over a zone that is still open.
             Transfer();
           }},
      {.event = "get_graspertoy2", .zone = kToys, .final_state = {Del("spr_attic2_childrenstoys2_graspertoy2")}},
      SliderPart(1, kToys, {Del("spr_attic2_childrenstoys2_chestslider2_1")}),
      SliderPart(2, kToys, {Del("spr_attic2_childrenstoys2_chestslider2_2")}),
  };
  // Several uses unlock the next pickups through Input in their final state: the saucer frees
  // slider part 3 and the shell, the bronze hook frees the figurine and the shattered saucer, and
  // the shell frees the toy boat.
  uses = {
      {.event = "use_saucer2",
       .sound = "aud_rm_attic2_use_dish",
       .final_state = {Show("anm_attic2_use_saucer2"), Input("anm_attic2_use_saucer2"),
                       Frame("anm_attic2_use_saucer2", 800), Input("spr_attic2_chestslider2_3"),
                       Input("spr_attic2_shell2"), Activate("gfx_attic2_chestslider2_3"),
                       Activate("gfx_attic2_shell2")}},
      {.event = "use_bronzehook2",
       .zone = kAquarium,
       .final_state = {Del("spr_attic2_acquarium2_net"), Show("anm_acquarium2_use_bronzehook2"),
                       Input("anm_acquarium2_use_bronzehook2"), Frame("anm_acquarium2_use_bronzehook2", 800),
                       Input("spr_acquarium2_shatteredsaucer2"), Input("spr_acquarium2_cowboyfigurine2"),
                       Activate("gfx_acquarium2_shatteredsaucer2"), Activate("gfx_acquarium2_cowboyfigurine2"),
                       Show("spr_attic2_acquarium2_bronzehook2"), Show("spr_attic2_acquarium2_net_up"),
                       Show("spr_attic2_acquarium2_shatteredsaucer2"), Show("spr_attic2_acquarium2_cowboyfigurine2")}},
      {.event = "use_shell2",
       .zone = kAquarium,
       .final_state = {Show("anm_acquarium2_use_shell2"), Frame("anm_acquarium2_use_shell2", 800),
                       Input("spr_acquarium2_toyboat2"), Activate("gfx_acquarium2_toyboat2"),
                       Show("spr_attic2_acquarium2_casket_open")}},
      // All four parts open the lock; it fades in before the use ends and the puzzle starts.
      {.event = "use_chestslider2",
       .zone = kChest,
       .final_state = {Del("anm_fatherschest2_use_chestslider2"), Del("anm_fatherschest2_chestslider2_idle"),
                       Show("anm_fatherschest2_open_chest"), Show(kLockArea), Input(kLockArea),
                       Show("spr_attic2_fatherschest2_chestslider2")},
       .guard =
           [done] {
             // Tests the four pickup events one by one, not the shared counter. With parts 1, 2
             // and 4 taken and 3 missing, the guard returns false and the lock stays shut.
             return done("get_chestslider2_1") && done("get_chestslider2_2") && done("get_chestslider2_3") &&
                    done("get_chestslider2_4");
           },
       .stage =
           [this](Step next) {
             // Replaces the plain end of the use with a fade. The area is shown first and made
             // transparent before the animation starts, so it does not flash at full strength.
             auto& e = engine();
             Apply(e, {Show(kLockArea)});
             SetAlpha(e, kLockArea, 0);
             // The step travels with the fade as its end callback. If it were dropped here, the
             // use would not finish and the follow-up that starts the puzzle would not come.
             e.anim.Play(kLockArea, KeyRows(engine::Prop::Alpha, {{0, {0}}, {kLockFade, {1}}}, 0), std::move(next));
           },
       .follow_up = [this] { chest_.Start(); },
       .keep_idle = true},
      {.event = "use_graspertoy2",
       .zone = kChest,
       // The grasper stays at the end of its animation, as a load shows it too.
       .final_state = {Show("anm_fatherschest2_use_graspertoy2"), Frame("anm_fatherschest2_use_graspertoy2", 800)},
       .guard = [done] { return done("get_tailedbook2"); },
       .hands = {"get_saucershards2"}},
      {.event = kPerfume,
       .zone = kToys,
       .before = {Del(kDog)},
       .final_state = {Show("anm_childrenstoys2_use_ladyasperfume2"), Input("anm_childrenstoys2_use_ladyasperfume2"),
                       Frame("anm_childrenstoys2_use_ladyasperfume2", 800), Input("spr_childrenstoys2_graspertoy2"),
                       Input("spr_childrenstoys2_chestslider2_2"), Activate("gfx_childrenstoys2_graspertoy2"),
                       Activate("gfx_childrenstoys2_chestslider2_2"),
                       Picture("spr_attic2_childrenstoys2_dog",
                               "assets/levels/level2/rm_attic2/layers/zz_childrenstoys2/zz_childrenstoys2_dog_kind"),
                       Show("spr_attic2_childrenstoys2_graspertoy2"), Show("spr_attic2_childrenstoys2_chestslider2_2")},
       .follow_up = [this] { StopZoneEnv(game, kToysEnv, 0); }},
  };
  // There is no row for the perfume, because its sound is drawn at random on each press; DogIdle
  // builds that row when it is needed.
  idles = {
      {.item = "saucer2", .sound = "aud_xx_rm_attic2_1"},
      {.zone = kAquarium, .item = "bronzehook2", .sound = "aud_xx_zz_acquarium2_1"},
      {.zone = kAquarium, .item = "shell2", .sound = "aud_xx_zz_acquarium2_2"},
      {.zone = kChest, .item = "chestslider2", .sound = "aud_xx_zz_fatherschest2_1"},
      {.zone = kChest, .item = "graspertoy2", .sound = "aud_xx_zz_fatherschest2_2"},
  };
  // The wallpaper piece lies in the chest's zone and is in that zone's event list, which is why
  // the gloves' follow-up has to test for it.
  bonuses = {
      {.event = "get_collect_2_2"},
      {.event = kWallpaper, .zone = kChest, .room_copy = "spr_attic2_fatherschest2_screensaver_2_3"},
  };
  // The handlers of kOpen and kVideo are empty: the work of a first visit is done in Story and
  // that of the transfer in Transfer.
  events = {
      {.event = kOpen, .handler = [] {}, .from = "rm_ladyashouse2"},
      {.event = kVideo, .handler = [] {}},
      // The won mini-game leaves the flavorant standing on the attic's table and the flask gone with the perfume;
      // the room shows that also where the mini-game is not loaded (the expedition) or not entered again.
      {.event = "win_perfumemaking2",
       .handler =
           [this] {
             // The handler can be reached without the mini-game being won; then the flask and its
             // cap must stay on the table.
             if (!game.cmn.IsEventDone("win_perfumemaking2")) return;
             Apply(engine(), {Show("spr_attic2_perfumemaking2_flavorant2"), Del("spr_attic2_perfumemaking2_flask"),
                              Del("spr_attic2_perfumemaking2_flask_cap")});
           }},
      // Waits in the queue until the player is back from the mini-game.
      {.event = "get_ladyasperfume2", .changes = {Del("gmg_attic2_perfumemaking2")}},
      chest_.Row(kChest, kLockArea, [this] { ChestFinalState(); }),
  };
  PublishDrops();
}

// The base class is initialised first, then the handler is published, then bound. The bound name
// is the room's name, a dot and the published name, so the two strings must be changed together.
void RmAttic2::Init() {
  RoomFrame::Init();
  // The dog's answer plays one of its sounds at random, so it is bound here rather than from a fixed row.
  engine::Module::Publish("childrenstoys2_ladyasperfume2_idle", [this](const engine::Args&) {
    DogIdle();
    return Json();
  });
  auto& scene = engine().scene;
  const std::string place = "obj_childrenstoys2_use_ladyasperfume2";
  scene.BindIfThere(place, engine::Trigger::Down,
                    engine::Handler::Named(Name() + ".childrenstoys2_ladyasperfume2_idle"));
}

// Publishes five operations for the lock and binds them to each slider's drag area. The sprites
// take no drag themselves; the invisible link between area and slider is the number passed along.
void RmAttic2::InitPuzzles() {
  auto& scene = engine().scene;
  // Wraps a method that takes a slider number into a published handler. A call with fewer than two
  // arguments, or whose second is not an integer, is ignored. For the second slider the arguments
  // are "obj_fatherschest2_slider_2_dragobj" and 2, so fn gets 2.
  auto op = [this](const std::string& name, std::function<void(int)> fn) {
    engine::Module::Publish(name, [fn = std::move(fn)](const engine::Args& a) {
      // Called with the drag area's name, then the slider's number.
      if (a.size() > 1 && a[1].is_number_integer()) fn(a[1].get<int>());
      return Json();
    });
  };
  op("Fatherschest2SliderStartDrag", [this](int i) { SliderStartDrag(i); });
  op("Fatherschest2DragSlider", [this](int i) { DragSlider(i); });
  op("Fatherschest2SliderSnap", [this](int i) { SliderSnap(i); });
  // The cursor operations ignore the number, but they go through the same wrapper and so still run
  // only when one is passed.
  op("Fatherschest2CursorHand", [this](int) { game.cmn.SetCursor(CURSOR_HAND); });
  op("Fatherschest2CursorDefault", [this](int) { game.cmn.SetCursor(CURSOR_DEFAULT); });
  // The names on the right must match the ones published above, letter for letter, since they are
  // looked up as text.
  const std::pair<engine::Trigger, const char*> binds[] = {{engine::Trigger::Enter, "Fatherschest2CursorHand"},
                                                           {engine::Trigger::Leave, "Fatherschest2CursorDefault"},
                                                           {engine::Trigger::DragStart, "Fatherschest2SliderStartDrag"},
                                                           {engine::Trigger::DragMove, "Fatherschest2DragSlider"},
                                                           {engine::Trigger::Drop, "Fatherschest2SliderSnap"}};
  for (int i = 1; i <= ChestSliders::kSliders; ++i) {
    engine::Object* area = scene.Find(DragArea(i));
    // A missing area skips only its own slider; the others are still bound.
    if (!area) continue;
    area->drag = true;
    for (const auto& [trigger, name] : binds)
      engine::Scene::Bind(*area, trigger, engine::Handler::Named(Name() + "." + name, {Json(i)}));
  }
}

// ---- the chest's lock ----

void RmAttic2::PlaceSlider(int slider, double y) {
  auto& scene = engine().scene;
  engine::Object* s = scene.Find(Slider(slider));
  // Without the slider its drag area is left alone too, as there is no place to put it back to.
  if (!s) return;
  s->y = y;
  // The drag area was carried with the pointer: it goes back over its slider.
  if (engine::Object* area = scene.Find(DragArea(slider))) {
    // The x is restored as well: the pointer can carry the area sideways, while the slider moves
    // only up and down.
    area->x = s->x;
    area->y = y;
  }
}

// Redraws the lock from the board, turning each slider's stored index into a height.
void RmAttic2::PlaceSliders() {
  for (int i = 1; i <= ChestSliders::kSliders; ++i) PlaceSlider(i, ChestSliders::Height(board_.Index(i)));
}

// Gives only the sound of the grab. The movement comes from DragSlider and the result from
// SliderSnap.
void RmAttic2::SliderStartDrag(int slider) {
  if (!chest_.Runs()) return;
  (void)slider;
  Sfx(game, kDragSound);
}

// Moves the sprite and nothing else; the board learns the new place on release. The range check
// comes before the number is used to build an object name.
void RmAttic2::DragSlider(int slider) {
  if (!chest_.Runs() || slider < 1 || slider > ChestSliders::kSliders) return;
  auto& e = engine();
  engine::Object* s = e.scene.Find(Slider(slider));
  if (!s) return;
  // The cursor in the zone's own scene, whose origin lies 384 down it: read through the slider's parent, the
  // knob stays under the finger wherever the zone stands on the screen and however it is scaled.
  const engine::Point local = s->parent ? e.scene.ToLocal(*s->parent, e.input.Cursor()) : e.input.Cursor();
  // SliderSnap later reads this y back from the sprite, so the value left here decides where the
  // slider snaps.
  s->y = ChestSliders::DragY(local.y + ChestSliders::kYOffset);
}

void RmAttic2::SliderSnap(int slider) {
  // The saved list is made by the start: a slider that takes a drop before it moves nothing and saves nothing.
  if (!chest_.Runs() || slider < 1 || slider > ChestSliders::kSliders) {
    // The drag area has moved with the pointer even though the lock is not running, so it is put
    // back where the board holds the slider. Numbers out of range are dropped without touching the
    // board.
    if (slider >= 1 && slider <= ChestSliders::kSliders)
      PlaceSlider(slider, ChestSliders::Height(board_.Index(slider)));
    return;
  }
  const engine::Object* s = engine().scene.Find(Slider(slider));
  if (!s) return;
  // Release records the slider's new position on the board and returns both the height to rest at
  // and whether the lock is now open.
  const ChestSliders::Snap snap = board_.Release(slider, s->y);
  Sfx(game, kSnapSound);
  // Done before the win is looked at, so the closing animation starts with the knob already in its
  // place.
  PlaceSlider(slider, snap.y);
  if (snap.won) {
    // The winning slider is not saved: the win writes the whole winning list at its end.
    chest_.WinAnim();
    return;
  }
  // Without an entry the drop still counts on the board but is not written to the save.
  if (Json* entry = chest_.Entry()) board_.SaveSnap(*entry, slider);
}

void RmAttic2::ShrinkChestLock(Step next) {
  auto& e = engine();
  // Shown before the lock starts to fade, so there is something behind it as it goes.
  Apply(e, {Show("obj_fatherschest2_after_mmg")});
  // Fade, move and shrink run side by side over the same 0.3. Only the last one carries the step,
  // so the step runs once; given to all three it would run three times. A change to one duration
  // has to keep the scale animation the longest.
  e.anim.Play(kLockArea, KeyRows(engine::Prop::Alpha, {{0, {1}}, {kShrinkTime, {0}}}, 0));
  e.anim.Play(kLockArea, KeyRows(engine::Prop::Pos, {{0, {0, 0}}, {kShrinkTime, {96, 23}}}, 0));
  e.anim.Play(kLockArea, KeyRows(engine::Prop::Scale, {{0, {1, 1}}, {kShrinkTime, {0, 0}}}, 0), std::move(next));
}

// Sets the chest as it stands after the win, passed to the puzzle's event row. The lock and the
// opening animation are deleted, and the gloves get their input here, so they can't be taken
// before the lock is open.
void RmAttic2::ChestFinalState() {
  Apply(engine(), {Del(kLockArea), Del("anm_fatherschest2_open_chest"), Input("spr_fatherschest2_waterproofgloves2"),
                   Activate("gfx_fatherschest2_waterproofgloves2"), Show("spr_attic2_fatherschest2_chest_open"),
                   Hide("spr_attic2_fatherschest2_chest_up"), Show("obj_fatherschest2_after_mmg")});
  // Runs last, when the zone's objects are already in their final state.
  game.cmn.CheckZz(Name(), kChest);
}

// ---- the dog ----

void RmAttic2::DogIdle() {
  // The resting dog is hidden and stopped first, otherwise two dogs would be drawn over each other
  // during the answer.
  Apply(engine(), {Hide(kDog), Stop(kDog)});
  // Built anew on each press, because the sound name holds a random number: a draw of 3 gives
  // "aud_xx_zz_childrenstoys2_3".
  IdleRow row{.zone = kToys,
              .item = "ladyasperfume2",
              .sound = "aud_xx_zz_childrenstoys2_" + std::to_string(engine().random.Int(1, kDogSounds)),
              .anims = {kDogIdle},
              .caption = "bbt_childrenstoys2_use_ladyasperfume2",
              .place = "obj_childrenstoys2_use_ladyasperfume2",
              .at_end = [this] {
                // Rewinding to frame 0 lets the next answer start from its beginning; then the
                // resting dog takes over again.
                Apply(engine(), {Hide(kDogIdle), Frame(kDogIdle, 0)});
                game.cmn.AnimPlay(kDog, nullptr, "");
              }};
  IdleReaction(game, row);
}

// ---- visits and the transfer ----

void RmAttic2::Story() {
  // Picks one of three cases: a first visit, a transfer that was begun but not finished, or
  // nothing to tell.
  Cmn& c = game.cmn;
  if (!c.IsEventDone(kOpen)) {
    FirstVisit();
    game.interface.KeyTaskAdd(KeyTaskOf(Level2ProgressRows(), kOpen), true, nullptr, nullptr);
  } else if (c.IsEventDone(kGloves) && !c.IsEventDone(kVideo)) {
    // Reached when the gloves are taken but the video did not run to its end, for example after
    // leaving the game in the middle of it. Without this the player would be stuck in a finished
    // room.
    Transfer();
  }
}

// Everything happens in the callback at the video's end. Its bool is not looked at, so either
// value leads to the next room.
void RmAttic2::Transfer() {
  StoryVideo(*this, "vid_attic2_transfertopast2", VideoSounds(*this, "transfertopast2", true), true, [this](bool) {
    Cmn& c = game.cmn;
    // Both events are marked before the room changes. If kVideo were left unset, Story would start
    // the video again on the next visit.
    c.SetEventDone(kGloves);
    c.SetEventDone(kVideo);
    c.CallEventHandler(kVideo, "");
    game.common.GotoRoom(kNextRoom, 1, false);
  });
}

}  // namespace curio::game
