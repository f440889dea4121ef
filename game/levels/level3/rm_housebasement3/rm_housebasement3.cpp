/*
 * Runs the basement room with its three zones: the old chest, the chest of drawers and the wine
 * shelving. The constructor fills the tables of zones, pickups, uses, groups and idles with their
 * scene changes and callbacks, and InitPuzzles connects the lock's buttons to LockClick. The zones
 * feed one another: drawing the cork uncovers the lock combination, the opened chest gives the
 * drawer handle, and the opened drawer gives the lighter used on the wax. The chest's lock starts
 * after three uses; from then on clicks change lock_, and the pictures, the saved entry and the
 * hint follow it.
 */
#include "game/levels/level3/rm_housebasement3/rm_housebasement3.hpp"

#include <string>

#include "engine/engine.hpp"
#include "game/rooms/room_api.hpp"

namespace curio::game {

namespace {
constexpr const char* kChest = "zz_oldchest3";
constexpr const char* kDrawers = "zz_oakchestofdrawers3";
constexpr const char* kShelving = "zz_wineshelving3";
constexpr const char* kOil = "use_oilflask3";
constexpr const char* kSponge = "use_steelsponge3";
constexpr const char* kCombination = "use_lockcombination3";
constexpr const char* kHandle = "get_chestofdrawershandle3";
constexpr const char* kRustIdle = "anm_oldchest3_rust_idle";
constexpr const char* kHandleIdle = "anm_oldchest3_chestofdrawershandle3_idle";
constexpr const char* kButtons = "obj_oldchest3_buttons";
constexpr const char* kLockOpen = "anm_oldchest3_lock_open";
constexpr const char* kRollPicture = "assets/levels/level3/rm_housebasement3/zz_oldchest3/layers/roll";
constexpr const char* kClickSound = "audio/level3/sfx/aud_zz_oldchest3_click";
// Taken from the worlds hall's cabinet folder and not from this room's own assets, so a move or a
// new name there has to be repeated here.
constexpr const char* kFragmentPicture =
    "assets/levels/level3/rm_worldshall3/zz_keeperscabinet3/inv/inv_portalfragment3_3";
// The swap at 0.1 has to fall where the flash is opaque, from 0.1 to 0.2 of its 0.3. Change one of
// these times and the key rows in LockClick must follow, or the symbol is seen jumping.
constexpr double kSwapDelay = 0.1;
constexpr double kFlashTime = 0.3;
// A chest use is raised to kUseZ once its animation has begun. The sponge's and the combination's
// animation objects belong to their final states, so they are set back to kParkedZ; the oil's is
// deleted by its final state and needs no such step.
constexpr int kUseZ = 20;
constexpr int kParkedZ = 11;

std::string Button(int roll) { return "obj_oldchest3_button_" + std::to_string(roll); }
std::string Roll(int roll) { return "spr_oldchest3_item_" + std::to_string(roll); }
std::string Flash(int roll) { return "spr_oldchest3_item_anim_" + std::to_string(roll); }
std::string RollPicture(int symbol) { return kRollPicture + std::to_string(symbol); }

// A missing object is passed over. The sponge's animation needs this, since kCleanLock deletes the
// object that its use raises and parks.
void SetZ(engine::Engine& e, const std::string& object, int z) {
  if (engine::Object* o = e.scene.Find(object)) o->z = z;
}

// Clears what the two single uses leave behind: the oil's final state shows the second rust
// sprite, the sponge's shows its animation and its sprite, and all three are deleted here. An
// object newly shown by either use needs its Del in this list too, or it stays in view beside the
// clean lock.
const Changes kCleanLock = {
    Del("anm_oldchest3_use_steelsponge3"),      Del("anm_oldchest3_steelsponge3_rust"),           Del(kRustIdle),
    Del("spr_housebasement3_oldchest3_rust_2"), Del("spr_housebasement3_oldchest3_steelsponge3"), Show(kLockOpen)};
// The open drawer replaces both use animations, which the handle's and the glue's final states
// show, and then turns on the lighter and the water bottle. Each of the two needs its sprite's
// input and its gfx object, so they appear here in pairs.
const Changes kDrawerOpen = {Del("anm_oakchestofdrawers3_box_idle"),
                             Del("anm_oakchestofdrawers3_use_chestofdrawershandle3"),
                             Del("anm_oakchestofdrawers3_use_bookglue3"),
                             Show("anm_oakchestofdrawers3_open"),
                             Input("anm_oakchestofdrawers3_open"),
                             Frame("anm_oakchestofdrawers3_open", 800),
                             Input("spr_oakchestofdrawers3_kitchenlighter3"),
                             Input("spr_oakchestofdrawers3_waterbottle3"),
                             Activate("gfx_oakchestofdrawers3_kitchenlighter3"),
                             Activate("gfx_oakchestofdrawers3_waterbottle3"),
                             Show("spr_housebasement3_oakchestofdrawers3_box_open")};
}  // namespace

RmHousebasement3::RmHousebasement3(Game& g) : RoomFrame(g, kName, "level3") {
  // The callbacks below are stored and run after the constructor has returned. They therefore
  // capture done, lock_ready and handle_idle by copy; a reference to one of these locals would
  // dangle.
  auto done = DoneTest(game.cmn);
  // The rolls take clicks once the lock is clean and its mechanism fitted, whichever use came last.
  auto lock_ready = [this, done] {
    // Runs after the final state of the oil, the sponge and the combination alike, and does
    // nothing while one of them is still open. With sponge and combination done, for example, the
    // test on kOil fails and the buttons stay as they are.
    if (done(kOil) && done(kSponge) && done(kCombination)) Apply(engine(), {Input(kButtons)});
  };
  const ZoneOpenArgs frameless = FreeZoneOpen(Point{-80, 100});

  // A start writes 1, 4, 2 into the entry and leaves lock_ alone; it is LockLoad that carries a
  // saved list into the rolls and their pictures.
  puzzle_.start = [](Json& entry) { OldChestLock::SaveStart(entry); };
  puzzle_.load = [this](const Json& entry) { LockLoad(entry); };
  puzzle_.win_anim = [this](Step next) { LockWinAnim(std::move(next)); };
  // Points at the first roll that is still wrong: 3, 4, 2 gives 2, hence obj_oldchest3_button_2.
  // With all rolls right the result is 0 and the hint entry is left untouched.
  puzzle_.hint = [this](Json& h) {
    if (const int wrong = lock_.FirstWrong()) h["clk_obj"] = Button(wrong);
  };

  zones = {
      {.zone = kChest, .events = {kHandle, kOil, kSponge, kCombination, "win_oldchest3"}},
      {.zone = kDrawers,
       .events = {"get_winecorkscrew3", "get_kitchenlighter3", "get_waterbottle3", "use_chestofdrawershandle3",
                  "use_bookglue3"},
       .open = frameless},
      {.zone = kShelving,
       .events = {"get_travelersamulet3", "get_portalfragment3_3", "get_steelsponge3", "get_lockcombination3",
                  "get_starring3", "use_winecorkscrew3", "use_kitchenlighter3", "get_screensaver_3_4"}},
  };

  // The fragment's row spells out its item, picture and counter because the names differ: the
  // event is get_portalfragment3_3, but the item is inv_portalfragment3 and the counter
  // portalfragment3.
  pickups = {
      {.event = kHandle,
       .zone = kChest,
       .final_state = {Del(kHandleIdle), Del("spr_housebasement3_oldchest3_chestofdrawershandle3")}},
      {.event = "get_winecorkscrew3",
       .zone = kDrawers,
       .final_state = {Del("spr_housebasement3_oakchestofdrawers3_winecorkscrew3")}},
      {.event = "get_kitchenlighter3",
       .zone = kDrawers,
       .final_state = {Del("spr_housebasement3_oakchestofdrawers3_kitchenlighter3")}},
      {.event = "get_waterbottle3",
       .zone = kDrawers,
       .final_state = {Del("spr_housebasement3_oakchestofdrawers3_waterbottle3")}},
      // The amulet's and the star ring's pictures stay in the room view.
      {.event = "get_travelersamulet3", .zone = kShelving},
      {.event = "get_portalfragment3_3",
       .zone = kShelving,
       .item = "inv_portalfragment3",
       .picture = kFragmentPicture,
       .final_state = {Del("spr_housebasement3_wineshelving3_portalfragment3_3")},
       .counter = "portalfragment3"},
      {.event = "get_steelsponge3",
       .zone = kShelving,
       .final_state = {Del("spr_housebasement3_wineshelving3_steelsponge3")}},
      {.event = "get_lockcombination3",
       .zone = kShelving,
       .final_state = {Del("spr_housebasement3_wineshelving3_lockcombination3")}},
      {.event = "get_starring3", .zone = kShelving},
  };

  // Two of the shelving's uses also open the way to pickups: the cork's turns on the lock
  // combination and the fragment, the wax's the amulet and the star ring. As in kDrawerOpen, an
  // item takes an Input for its sprite and an Activate for its gfx object.
  uses = {
      {.event = kOil,
       .zone = kChest,
       .before = {Hide(kRustIdle)},
       .final_state = {Del("anm_oldchest3_use_oilflask3"), Del("spr_housebasement3_oldchest3_rust_1"),
                       Show("spr_oldchest3_rust_oiled"), Show("spr_housebasement3_oldchest3_rust_2")},
       .after_begin = [this] { SetZ(engine(), "anm_oldchest3_use_oilflask3", kUseZ); },
       .after_final =
           [this, done, lock_ready] {
             // Alone, the oil leaves the corroded lock's idle standing again.
             if (!done(kSponge)) Apply(engine(), {Show(kRustIdle)});
             lock_ready();
           },
       .follow_up = [this] { StartLockWhenReady(); },
       .keep_idle = true},
      {.event = kSponge,
       .zone = kChest,
       .final_state = {Show("anm_oldchest3_use_steelsponge3"), Frame("anm_oldchest3_use_steelsponge3", 800),
                       Show("spr_housebasement3_oldchest3_steelsponge3")},
       .after_begin = [this] { SetZ(engine(), "anm_oldchest3_use_steelsponge3", kUseZ); },
       .after_final =
           [this, lock_ready] {
             SetZ(engine(), "anm_oldchest3_use_steelsponge3", kParkedZ);
             lock_ready();
           },
       .follow_up = [this] { StartLockWhenReady(); },
       .keep_idle = true},
      {.event = kCombination,
       .zone = kChest,
       .final_state = {Show("anm_oldchest3_use_lockcombination3"), Frame("anm_oldchest3_use_lockcombination3", 800),
                       Show("spr_housebasement3_oldchest3_lockcombination3")},
       .after_begin = [this] { SetZ(engine(), "anm_oldchest3_use_lockcombination3", kUseZ); },
       .after_final =
           [this, lock_ready] {
             SetZ(engine(), "anm_oldchest3_use_lockcombination3", kParkedZ);
             lock_ready();
           },
       .follow_up = [this] { StartLockWhenReady(); }},
      {.event = "use_chestofdrawershandle3",
       .zone = kDrawers,
       .final_state = {Show("anm_oakchestofdrawers3_use_chestofdrawershandle3"),
                       Input("anm_oakchestofdrawers3_use_chestofdrawershandle3"),
                       Frame("anm_oakchestofdrawers3_use_chestofdrawershandle3", 100)},
       .keep_idle = true},
      {.event = "use_bookglue3",
       .zone = kDrawers,
       .final_state = {Show("anm_oakchestofdrawers3_use_bookglue3"), Input("anm_oakchestofdrawers3_use_bookglue3"),
                       Frame("anm_oakchestofdrawers3_use_bookglue3", 800)},
       .keep_idle = true},
      {.event = "use_winecorkscrew3",
       .zone = kShelving,
       .final_state = {Del("spr_housebasement3_wineshelving3_cork"), Show("anm_wineshelving3_use_winecorkscrew3"),
                       Input("anm_wineshelving3_use_winecorkscrew3"),
                       Frame("anm_wineshelving3_use_winecorkscrew3", 800), Input("spr_wineshelving3_lockcombination3"),
                       Input("spr_wineshelving3_portalfragment3_3"), Activate("gfx_wineshelving3_lockcombination3"),
                       Activate("gfx_wineshelving3_portalfragment3_3")}},
      {.event = "use_kitchenlighter3",
       .zone = kShelving,
       .final_state = {Del("spr_wineshelving3_wax"), Show("anm_wineshelving3_use_kitchenlighter3"),
                       Input("anm_wineshelving3_use_kitchenlighter3"),
                       Frame("anm_wineshelving3_use_kitchenlighter3", 800), Input("spr_wineshelving3_travelersamulet3"),
                       Input("spr_wineshelving3_starring3"), Activate("gfx_wineshelving3_travelersamulet3"),
                       Activate("gfx_wineshelving3_starring3")}},
  };
  // Oil and sponge share a group that ends in the clean lock. The combination stands outside it,
  // so the wait for all three uses lies in lock_ready for the buttons and in StartLockWhenReady
  // for the puzzle; a further use on the lock would have to be added to both.
  groups = {
      {.uses = {kOil, kSponge},
       .anim = "anm_oldchest3_steelsponge3_rust",
       .sound = "aud_zz_oldchest3_last_anim",
       .hide = {kRustIdle},
       .idle = kRustIdle,
       .final_state = kCleanLock},
      {.uses = {"use_chestofdrawershandle3", "use_bookglue3"},
       .anim = "anm_oakchestofdrawers3_open",
       .sound = "aud_zz_oakchestofdrawers3_anim_use",
       .idle = "anm_oakchestofdrawers3_box_idle",
       .final_state = kDrawerOpen},
  };

  // The old chest's places also stir the handle while it is still there.
  auto handle_idle = [this, done] {
    // The handle's pickup deletes this animation's object, so the test keeps it from being played
    // afterwards. The sound name is empty because the idle rows that call this bring their own.
    if (!done(kHandle)) game.cmn.AnimPlay(kHandleIdle, {}, "");
  };
  idles = {
      {.zone = kChest,
       .item = "oilflask3",
       .sound = "aud_xx_zz_oldchest3_rust",
       .anims = {kRustIdle},
       .extra = handle_idle},
      {.zone = kChest,
       .item = "steelsponge3",
       .sound = "aud_xx_zz_oldchest3_rust",
       .anims = {kRustIdle},
       .extra = handle_idle},
      {.zone = kChest, .item = "lockcombination3", .sound = "aud_xx_zz_oldchest3_shine", .extra = handle_idle},
      {.zone = kDrawers,
       .item = "chestofdrawershandle3",
       .sound = "aud_xx_zz_oakchestofdrawers3_cell",
       .anims = {"anm_oakchestofdrawers3_box_idle"}},
      {.zone = kDrawers,
       .item = "bookglue3",
       .sound = "aud_xx_zz_oakchestofdrawers3_cell",
       .anims = {"anm_oakchestofdrawers3_box_idle"}},
      {.zone = kShelving, .item = "winecorkscrew3", .sound = "aud_xx_zz_wineshelving3_colb"},
      {.zone = kShelving, .item = "kitchenlighter3", .sound = "aud_xx_zz_wineshelving3_blood"},
  };
  bonuses = {
      {.event = "get_collect_3_2"},
      {.event = "get_screensaver_3_4", .zone = kShelving},
  };
  events = {
      {.event = "opn_housebasement3", .handler = [] {}, .from = "rm_backyard3"},
      {.event = "win_reserveelements3",
       .handler =
           [this, done] {
             // The handler tests the event itself, so a call before the win leaves both objects in
             // place.
             if (done("win_reserveelements3"))
               Apply(engine(), {Del("spr_housebasement3_oldchest3_reserveelements3"),
                                Del("gho_housebasement3_reserveelements3")});
           }},
      puzzle_.Row(kChest, Button(1), [this] { LockFinal(); }),
  };
  // The worlds hall's scene won: the next key task, once.
  visits = {{.when = [done] { return done("win_historyofevents3"); }, .key_task = "task_3_4"}};
  PublishDrops();
}

void RmHousebasement3::InitPuzzles() {
  // The roll number is the last argument, placed there by the binding below. A call without an
  // integer at the end is ignored, and LockClick checks the range. The published name must match
  // the one bound after Name() and the dot, or the click finds no handler.
  engine::Module::Publish("Oldchest3ItemClick", [this](const engine::Args& a) {
    if (!a.empty() && a.back().is_number_integer()) LockClick(a.back().get<int>());
    return Json();
  });
  engine::Module::Publish("Oldchest3CursorHand", [this](const engine::Args&) {
    game.cmn.SetCursor(CURSOR_HAND);
    return Json();
  });
  engine::Module::Publish("Oldchest3CursorDefault", [this](const engine::Args&) {
    game.cmn.SetCursor(CURSOR_DEFAULT);
    return Json();
  });
  auto& scene = engine().scene;
  // Rolls count from 1, as in the object names. A button that the scene lacks is skipped, and the
  // others still get their click and cursor bindings.
  for (int i = 1; i <= OldChestLock::kRolls; ++i) {
    const std::string button = Button(i);
    engine::Object* o = scene.Find(button);
    if (!o) continue;
    engine::Scene::Bind(*o, engine::Trigger::Down, engine::Handler::Named(Name() + ".Oldchest3ItemClick", {Json(i)}));
    engine::Scene::Bind(*o, engine::Trigger::Enter, engine::Handler::Named(Name() + ".Oldchest3CursorHand"));
    engine::Scene::Bind(*o, engine::Trigger::Leave, engine::Handler::Named(Name() + ".Oldchest3CursorDefault"));
  }
}

// Called as the follow-up of all three chest uses, so their order does not matter: after oil and
// combination it returns without effect, and the sponge then starts the puzzle. The Started test
// keeps a further call from starting it again, which would write the start list over the player's
// rolls.
void RmHousebasement3::StartLockWhenReady() {
  Cmn& c = game.cmn;
  if (c.IsEventDone(kOil) && c.IsEventDone(kSponge) && c.IsEventDone(kCombination) && !puzzle_.Started())
    puzzle_.Start();
}

// The pictures are set even when the saved list is refused, so the screen shows what lock_ really
// holds: rolls that were never turned appear as 1, 4, 2.
void RmHousebasement3::LockLoad(const Json& entry) {
  if (!lock_.Load(entry))
    engine().log.Write("Basement: the old chest's saved rolls are unreadable, kept as they stand");
  Changes pictures;
  for (int i = 1; i <= OldChestLock::kRolls; ++i) pictures.push_back(Picture(Roll(i), RollPicture(lock_.Value(i))));
  Apply(engine(), pictures);
}

// Turns the roll in lock_ at once and lets the screen catch up during the flash; the win test, the
// save and the hint wait for its end. From 1, 4, 2 the solution takes 2, 3 and 3 clicks, 8 in all,
// the second roll passing through 5 and 1 to reach 2.
void RmHousebasement3::LockClick(int roll) {
  // Only a running lock turns, and only one roll at a time (the flash holds the input lock).
  if (!puzzle_.Runs() || roll < 1 || roll > OldChestLock::kRolls || turning_) return;
  lock_.Turn(roll);
  turning_ = true;
  game.int_.Lock(true);
  // Both branches below must finish with this step, since it is what clears turning_ and releases
  // the input lock taken above. Both are released before the win test, so the win animation does
  // not start under this click's lock.
  auto end = [this, roll] {
    turning_ = false;
    game.int_.Lock(false);
    if (lock_.IsWin()) {
      // The winning turn returns before SaveRoll. When the last click takes roll 3 from 4 to 5,
      // the list saved by these clicks still reads 3, 2, 4, which is why LockFinal draws kWin and
      // not the saved symbols.
      puzzle_.WinAnim();
      return;
    }
    if (Json* entry = puzzle_.Entry()) lock_.SaveRoll(*entry, roll);
    puzzle_.UpdateHint();
  };
  auto& e = engine();
  // Without a flash object the end step still comes after the same 0.3, so the lock works on with
  // just the picture swap to see.
  if (e.scene.Exists(Flash(roll)))
    e.anim.Play(Flash(roll), KeyRows(engine::Prop::Alpha, {{0, {0}}, {0.1, {1}}, {0.2, {1}}, {kFlashTime, {0}}}), end);
  else
    game.cmn.WaitAndRun(Action("oldchest3_flash_end", end), kFlashTime);
  // The picture swaps where the flash is opaque, to the symbol the roll holds then.
  game.cmn.WaitAndRun(Action("oldchest3_swap",
                             [this, roll] { Apply(engine(), {Picture(Roll(roll), RollPicture(lock_.Value(roll)))}); }),
                      kSwapDelay);
  Sfx(game, kClickSound);
}

// The step passed in goes on to the animation and is moved away, so it must not be used after that
// call. The test on kHandle keeps a handle that was already taken from being picked up a second
// time.
void RmHousebasement3::LockWinAnim(Step next) {
  game.cmn.AnimPlay(kLockOpen, std::move(next), "aud_zz_oldchest3_open_cell_win");
  // The handle comes with the opening, through its own economy gate; refused, it stays in the zone.
  if (!game.cmn.IsEventDone(kHandle)) Pickup(kHandle, true);
}

// Puts the chest into its solved state: solution pictures, closed chest removed, buttons without
// input, open chest shown. It reads nothing from lock_, so the result is the same whatever the
// rolls hold when it runs.
void RmHousebasement3::LockFinal() {
  // The open lock shows its solution, after a load as after the last click.
  Changes rolls;
  for (int i = 1; i <= OldChestLock::kRolls; ++i)
    rolls.push_back(Picture(Roll(i), RollPicture(OldChestLock::kWin[i - 1])));
  Apply(engine(), rolls);
  Apply(engine(), {Del("obj_housebasement3_oldchest3_close"), NoInput(kButtons),
                   Gate("gho_housebasement3_reserveelements3"), Show("obj_housebasement3_oldchest3_open")});
  game.cmn.CheckZz(kName, kChest);
}

}  // namespace curio::game
