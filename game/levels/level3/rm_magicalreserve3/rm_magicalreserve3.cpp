/*
 * Fills the room's tables in the constructor for the RoomFrame base to run, and keeps the altar's
 * ending and the story start in a few methods. Rows are tied together by event names: the ruler
 * frees a star chart part and the cat food, and the cat food then frees the hearth's chart part
 * and mask. The altar takes its own path, where its four uses share the check AltarFull, which
 * decides whether the doors open and whether the player goes on to the elements mini-game.
 * Progress is read from the game's event flags; the class declares no fields of its own.
 */
#include "game/levels/level3/rm_magicalreserve3/rm_magicalreserve3.hpp"

#include <string>

#include "engine/engine.hpp"
#include "game/rooms/room_api.hpp"

namespace curio::game {

namespace {
constexpr const char* kOpen = "opn_magicalreserve3";
constexpr const char* kDesk = "zz_desk3";
constexpr const char* kAltar = "zz_altarofrestoration3";
constexpr const char* kHearth = "zz_magicalhearth3";
constexpr const char* kRack = "zz_bookrack3";
constexpr const char* kKeeper = "dlg_magicalreserve3_keeper3_1";
constexpr const char* kGive = "anm_magicalreserve3_keeper3_1_keeper_give";
constexpr const char* kGiveLipsync = "obj_magicalreserve3_keeper3_1_keeper_give_lipsink";
constexpr const char* kElementsGate = "gmg_magicalreserve3_elements3";
constexpr const char* kElements = "mg_elements3";
constexpr const char* kHearthEnv = "audio/level3/env/aud_zz_magicalhearth3_env";
// A prefix, not a whole path: part_of adds the part's number, so part 2 of the chart gets a
// picture name ending in inv_starchart3_2.
constexpr const char* kChartPicture =
    "assets/levels/level3/common_inventory3/inv_studentspencilcase3/inv/inv_starchart3_";
constexpr const char* kFingerPicture =
    "assets/levels/level3/rm_magicalreserve3/zz_altarofrestoration3/inv/inv_demonicfinger3_";
constexpr const char* kPlatesIdle = "anm_altarofrestoration3_plates_idle";
constexpr const char* kDoors = "anm_altarofrestoration3_doors_open";
// The uses AltarFull walks through. They must match the rows made with altar_use below: a use left
// out here would let the doors open without it, and a name that is never marked done would keep
// them shut.
const char* const kAltarUses[] = {"use_kite3", "use_bottlewithwater3", "use_claytree3", "use_amphoraoffire3"};

// The room-view copy of a zone sprite.
Change Copy(const std::string& place_x) { return Del("spr_magicalreserve3_" + place_x); }
// Builds the close-up's sprite name, without the room prefix that Copy adds: PickupInput("desk3",
// "catsfood3") gives input to spr_desk3_catsfood3, while Copy("desk3_catsfood3") deletes
// spr_magicalreserve3_desk3_catsfood3.
Change PickupInput(const std::string& place, const std::string& x) { return Input("spr_" + place + "_" + x); }
Change Sparkle(const std::string& place, const std::string& x) { return Activate("gfx_" + place + "_" + x); }
}  // namespace

// The lambdas stored in the rows outlive this constructor, so locals such as done are captured by
// value. A capture by reference would dangle as soon as the constructor returns.
RmMagicalreserve3::RmMagicalreserve3(Game& g) : RoomFrame(g, kName, "level3") {
  auto done = DoneTest(game.cmn);
  const ZoneOpenArgs wide = FreeZoneOpen();

  // Each event listed here has its own row further down with the same zone, and the two must
  // agree. use_starchart3 stands in no list, because its row names no zone.
  zones = {
      {.zone = kDesk,
       .events = {"get_starchart3_2", "get_poker3", "get_catsfood3", "get_goldenfangs3", "get_deitystainedglass3",
                  "use_ruler3", "use_themissword3", "use_themisscales3"},
       .open = wide},
      {.zone = kAltar,
       .events = {"get_demonicfinger3_1", "use_kite3", "use_bottlewithwater3", "use_claytree3", "use_amphoraoffire3"}},
      {.zone = kHearth,
       .events = {"get_starchart3_3", "get_amphoraoffire3", "get_demonicfinger3_2", "get_stainedglassmask3",
                  "use_poker3", "use_catsfood3", "get_screensaver_3_5"},
       .env = kHearthEnv},
      {.zone = kRack,
       .events = {"get_studentspencilcase3", "get_bookglue3", "get_emeraldeyes3", "get_flashlight3",
                  "use_deitystainedglass3", "use_demonicfinger3", "use_stainedglassmask3"},
       .open = wide},
  };
  // The altar's Close puts its note back from the close-up.
  notes = {{.zone = kAltar}};

  // A part of a multi-part item: the item once more, with the part's own icon, then its counter.
  auto part_of = [](const std::string& x, const char* picture, const char* counter) {
    // The item name is captured as a string of its own, since this function is called after
    // part_of has returned. A caller may pass a row with other fields set, such as takes or gate;
    // the fields written here replace what that row held in them.
    return [x, picture, counter](int part, const char* zone, Changes final_state, PickupRow row = {}) {
      const std::string n = std::to_string(part);
      // For example, finger(1, kAltar, ...) gives the event get_demonicfinger3_1 and the item
      // inv_demonicfinger3. The parts share one item name, so the event is what tells them apart.
      row.event = "get_" + x + "_" + n;
      row.zone = zone;
      row.item = "inv_" + x;
      row.picture = picture + n;
      row.final_state = std::move(final_state);
      row.counter = counter;
      return row;
    };
  };
  auto chart = part_of("starchart3", kChartPicture, "starchart3");
  auto finger = part_of("demonicfinger3", kFingerPicture, "demonicfinger3");
  // The cat food lies beside the chart's part: one tap takes both.
  pickups = {
      chart(2, kDesk, {Copy("desk3_starchart3_2")}, {.takes = {"get_catsfood3"}}),
      {.event = "get_poker3", .zone = kDesk, .final_state = {Copy("desk3_poker3")}},
      {.event = "get_catsfood3", .zone = kDesk, .final_state = {Copy("desk3_catsfood3")}, .gate = ""},
      {.event = "get_goldenfangs3", .zone = kDesk, .final_state = {Copy("desk3_goldenfangs3")}},
      {.event = "get_deitystainedglass3", .zone = kDesk, .final_state = {Copy("desk3_deitystainedglass3")}},
      // It lies beside the altar's note, and its hint rings the part itself: the note only opens its close-up, whose
      // mark (deleted once the part is taken, so no hint leads there again) lies on the close-up.
      finger(1, kAltar, {Del("obj_altarofrestoration3_note_big_hint")}),
      chart(3, kHearth, {Copy("magicalhearth3_starchart3_3")}),
      // The amphora and the second finger part are freed by the poker, which hands them over.
      {.event = "get_amphoraoffire3",
       .zone = kHearth,
       .final_state = {Copy("magicalhearth3_amphoraoffire3")},
       .gate = ""},
      finger(2, kHearth, {}, {.gate = ""}),
      {.event = "get_stainedglassmask3", .zone = kHearth, .final_state = {Copy("magicalhearth3_stainedglassmask3")}},
      {.event = "get_studentspencilcase3", .zone = kRack, .final_state = {Copy("bookrack3_studentspencilcase3")}},
      {.event = "get_bookglue3", .zone = kRack, .final_state = {Copy("bookrack3_bookglue3")}},
      {.event = "get_emeraldeyes3", .zone = kRack, .final_state = {Copy("bookrack3_emeraldeyes3")}},
      {.event = "get_flashlight3", .zone = kRack, .final_state = {Copy("bookrack3_flashlight3")}},
  };

  // The altar is not a plain group: only some of its use animations go when the doors open.
  auto altar_use = [this](const char* event, Changes final_state, Changes own_step = {}) {
    UseRow row{.event = event, .zone = kAltar, .final_state = std::move(final_state), .keep_idle = true};
    row.after_final = [this] {
      if (AltarFull()) AltarOpens();
    };
    // The stage either hands on at once or plays the doors first. The use in progress is left out
    // of the check, so it counts as laid whether or not it is marked done yet: with kite, water
    // and tree done, the amphora's stage finds the altar full.
    row.stage = [this, ev = std::string(event), own = std::move(own_step)](Step next) {
      if (!AltarFull(ev)) {
        next();
        return;
      }
      // The idle plates are hidden before the doors play, so the two do not show together. own
      // then adds what this item needs at that moment, which is nothing for all but the amphora.
      Apply(engine(), {Hide(kPlatesIdle)});
      Apply(engine(), own);
      // next becomes the animation's end step, so the use goes on only after the doors have
      // played. Dropping it would leave the use unfinished.
      game.cmn.AnimPlay(kDoors, std::move(next), "aud_zz_altarofrestoration3_cell_open");
    };
    // Asked again with no exception, so this use must be marked done by now, or the last element
    // would not lead into the mini-game. After the first three uses the test fails and the player
    // stays.
    row.follow_up = [this] {
      if (AltarFull()) EnterElements();
    };
    return row;
  };
  // An item hidden behind a use is freed by that use's final state, where PickupInput and Sparkle
  // name it; the poker's row differs and lists its two items under hands. The ruler's row also
  // moves the chart part and the cat food in the room view and changes their pictures.
  uses = {
      {.event = "use_ruler3",
       .zone = kDesk,
       .final_state = {Show("anm_desk3_use_ruler3"), Frame("anm_desk3_use_ruler3", 800), Input("anm_desk3_use_ruler3"),
                       PickupInput("desk3", "starchart3_2"), Sparkle("desk3", "starchart3_2"),
                       PickupInput("desk3", "catsfood3"), Sparkle("desk3", "catsfood3"),
                       Move("spr_magicalreserve3_desk3_starchart3_2", 253, 593),
                       Picture("spr_magicalreserve3_desk3_starchart3_2",
                               "assets/levels/level3/rm_magicalreserve3/layers/zz_desk3/zz_desk_moon_cart_2"),
                       Move("spr_magicalreserve3_desk3_catsfood3", 255, 587),
                       Picture("spr_magicalreserve3_desk3_catsfood3",
                               "assets/levels/level3/rm_magicalreserve3/layers/zz_desk3/zz_desk_fish_crisps_2")}},
      {.event = "use_themissword3",
       .zone = kDesk,
       .final_state = {Show("spr_desk3_themissword3"), Show("spr_desk3_themissword3_idle"),
                       Show("spr_magicalreserve3_desk3_themissword3"), Del("anm_desk3_use_themissword3")},
       .keep_idle = true},
      {.event = "use_themisscales3",
       .zone = kDesk,
       .final_state = {Show("spr_desk3_themisscales3"), Show("spr_desk3_themisscales3_idle"),
                       Show("spr_magicalreserve3_desk3_themisscales3"), Del("anm_desk3_use_themisscales3")},
       .keep_idle = true},
      altar_use("use_kite3", {Del("anm_altarofrestoration3_use_kite3"), Play("anm_altarofrestoration3_kite3_static"),
                              Play("anm_magicalreserve3_altarofrestoration3_kite3")}),
      altar_use("use_bottlewithwater3", {Show("anm_altarofrestoration3_use_bottlewithwater3"),
                                         Frame("anm_altarofrestoration3_use_bottlewithwater3", 800),
                                         Play("anm_altarofrestoration3_water_static"),
                                         Show("spr_magicalreserve3_altarofrestoration3_bottlewithwater3"),
                                         Play("anm_magicalreserve3_altarofrestoration3_water")}),
      altar_use("use_claytree3",
                {Show("anm_altarofrestoration3_use_claytree3"), Frame("anm_altarofrestoration3_use_claytree3", 800),
                 Show("spr_magicalreserve3_altarofrestoration3_claytree3")}),
      altar_use("use_amphoraoffire3",
                {Del("anm_altarofrestoration3_use_amphoraoffire3"), Play("anm_altarofrestoration3_fire_static"),
                 Play("anm_magicalreserve3_altarofrestoration3_fire")},
                {Hide("anm_altarofrestoration3_use_amphoraoffire3"), Play("anm_altarofrestoration3_fire_static")}),
      {.event = "use_poker3",
       .zone = kHearth,
       .final_state = {Show("anm_magicalhearth3_use_poker3"), Frame("anm_magicalhearth3_use_poker3", 800),
                       Input("anm_magicalhearth3_use_poker3")},
       .hands = {"get_amphoraoffire3", "get_demonicfinger3_2"}},
      {.event = "use_catsfood3",
       .zone = kHearth,
       .before = {Del("anm_magicalhearth3_cat_static_1")},
       .final_state = {Del("anm_magicalhearth3_use_catsfood3"), Play("anm_magicalhearth3_cat_static_2"),
                       Input("anm_magicalhearth3_cat_static_2"), PickupInput("magicalhearth3", "starchart3_3"),
                       Sparkle("magicalhearth3", "starchart3_3"), PickupInput("magicalhearth3", "stainedglassmask3"),
                       Sparkle("magicalhearth3", "stainedglassmask3"),
                       Show("spr_magicalreserve3_magicalhearth3_catsfood3")},
       .after_final =
           [this] {
             // The room-view cat turns to the bird it watches now.
             auto& e = engine();
             const std::string cat = "anm_magicalreserve3_magicalhearth3_cat_static";
             if (!e.scene.Exists(cat)) return;
             e.anim.PlayFrames(cat, "func_catbird_2", {}, {}, true);
           }},
      {.event = "use_deitystainedglass3",
       .zone = kRack,
       .final_state = {Del("anm_bookrack3_use_deitystainedglass3"), Show("spr_bookrack3_deitystainedglass3"),
                       Show("spr_magicalreserve3_bookrack3_deitystainedglass3")},
       .keep_idle = true},
      {.event = "use_demonicfinger3",
       .zone = kRack,
       .final_state = {Del("spr_magicalreserve3_bookrack3_book_close"),
                       Del("spr_magicalreserve3_bookrack3_hands_close"), Show("anm_bookrack3_use_demonicfinger3"),
                       Frame("anm_bookrack3_use_demonicfinger3", 800), Input("anm_bookrack3_use_demonicfinger3"),
                       PickupInput("bookrack3", "bookglue3"), Sparkle("bookrack3", "bookglue3"),
                       PickupInput("bookrack3", "studentspencilcase3"), Sparkle("bookrack3", "studentspencilcase3"),
                       Show("spr_magicalreserve3_bookrack3_book_open"),
                       Show("spr_magicalreserve3_bookrack3_hands_open")},
       .guard = [done] { return done("get_demonicfinger3_1") && done("get_demonicfinger3_2"); }},
      {.event = "use_stainedglassmask3",
       .zone = kRack,
       .final_state = {Del("anm_bookrack3_use_stainedglassmask3"), Show("spr_bookrack3_stainedglassmask3"),
                       Show("spr_magicalreserve3_bookrack3_stainedglassmask3")},
       .keep_idle = true},
      {.event = "use_starchart3",
       .final_state = {Show("anm_magicalreserve3_use_starchart3"), Frame("anm_magicalreserve3_use_starchart3", 800)},
       .after_final =
           [this] {
             auto& e = engine();
             if (e.scene.Exists("anm_magicalreserve3_use_starchart3"))
               e.scene.At("anm_magicalreserve3_use_starchart3").z = 2;
             // The gate to the source core comes with the completed chart. The guard below holds
             // the use back until three parts are taken; parts 2 and 3 have pickup rows in this
             // room, part 1 has none.
             ShowGate(game, "grm_magicalreserve3_sourcecore3", true);
           },
       .guard = [done] { return done("get_starchart3_1") && done("get_starchart3_2") && done("get_starchart3_3"); }},
  };
  // Each group depends on two uses, and its final state frees two items. The casket gives the
  // golden fangs and the stained glass, and that glass is one of the two pieces the book rack's
  // sun waits for, so the casket has to be opened before the sun.
  groups = {
      {.uses = {"use_themissword3", "use_themisscales3"},
       .anim = "anm_desk3_casket_open",
       .sound = "aud_zz_desk3_open_after",
       .idle = "anm_desk3_casket_idle",
       .final_state = {Show("anm_desk3_casket_open"), Frame("anm_desk3_casket_open", 800),
                       Input("anm_desk3_casket_open"), PickupInput("desk3", "goldenfangs3"),
                       Sparkle("desk3", "goldenfangs3"), PickupInput("desk3", "deitystainedglass3"),
                       Sparkle("desk3", "deitystainedglass3"), Show("spr_magicalreserve3_desk3_casket_open")}},
      {.uses = {"use_deitystainedglass3", "use_stainedglassmask3"},
       .anim = "anm_bookrack3_sun_open",
       .sound = "aud_zz_bookrack3_open_after",
       .idle = "anm_bookrack3_sun_idle",
       .final_state = {Del("spr_magicalreserve3_bookrack3_cap"), Show("anm_bookrack3_sun_open"),
                       Frame("anm_bookrack3_sun_open", 800), Input("anm_bookrack3_sun_open"),
                       PickupInput("bookrack3", "emeraldeyes3"), Sparkle("bookrack3", "emeraldeyes3"),
                       PickupInput("bookrack3", "flashlight3"), Sparkle("bookrack3", "flashlight3")}},
  };
  // Items that belong together name the same idle animation: sword and scales the casket's, the
  // two rack pieces the sun's, the four elements the plates'. The group rows above name the
  // casket's and the sun's again, so a rename has to reach both tables.
  idles = {
      {.zone = kDesk, .item = "ruler3", .sound = "aud_xx_zz_desk3_screw"},
      {.zone = kDesk, .item = "themissword3", .sound = "aud_xx_zz_desk3_box", .anims = {"anm_desk3_casket_idle"}},
      {.zone = kDesk, .item = "themisscales3", .sound = "aud_xx_zz_desk3_box", .anims = {"anm_desk3_casket_idle"}},
      {.zone = kAltar,
       .item = "kite3",
       .sound = "aud_xx_zz_altarofrestoration3_cell",
       .anims = {"anm_altarofrestoration3_plates_idle"}},
      {.zone = kAltar,
       .item = "bottlewithwater3",
       .sound = "aud_xx_zz_altarofrestoration3_cell",
       .anims = {"anm_altarofrestoration3_plates_idle"}},
      {.zone = kAltar,
       .item = "claytree3",
       .sound = "aud_xx_zz_altarofrestoration3_cell",
       .anims = {"anm_altarofrestoration3_plates_idle"}},
      {.zone = kAltar,
       .item = "amphoraoffire3",
       .sound = "aud_xx_zz_altarofrestoration3_cell",
       .anims = {"anm_altarofrestoration3_plates_idle"}},
      {.zone = kHearth, .item = "poker3", .sound = "aud_xx_zz_magicalhearth3_warm"},
      // The cat leaves its pose while it answers, and takes it up again after.
      {.zone = kHearth,
       .item = "catsfood3",
       .sound = "aud_xx_zz_magicalhearth3_creature",
       .extra =
           [this] {
             Apply(engine(), {Hide("anm_magicalhearth3_cat_static_1"), Stop("anm_magicalhearth3_cat_static_1")});
           },
       .at_end =
           [this] {
             // The answer animation is hidden and set back to frame 0, so the next answer starts
             // from its beginning. This has to stay the counterpart of extra above, or the cat
             // would be missing or shown twice.
             Apply(engine(), {Play("anm_magicalhearth3_cat_static_1"), Hide("anm_magicalhearth3_catsfood3_idle"),
                              Frame("anm_magicalhearth3_catsfood3_idle", 0)});
           }},
      {.zone = kRack,
       .item = "deitystainedglass3",
       .sound = "aud_xx_zz_bookrack3_masks",
       .anims = {"anm_bookrack3_sun_idle"}},
      {.zone = kRack, .item = "demonicfinger3", .sound = "aud_xx_zz_bookrack3_book"},
      {.zone = kRack,
       .item = "stainedglassmask3",
       .sound = "aud_xx_zz_bookrack3_masks",
       .anims = {"anm_bookrack3_sun_idle"}},
      {.item = "starchart3", .sound = "aud_xx_rm_magicalreserve3_loc"},
  };
  bonuses = {
      {.event = "get_collect_3_3"},
      {.event = "get_screensaver_3_5",
       .zone = kHearth,
       .room_copy = "spr_magicalreserve3_magicalhearth3_screensaver_3_5"},
  };
  // The gift is handed over through its event: get_claytree3 in the events table adds the item to
  // the inventory. The clay tree is one of the altar's four elements, so the altar waits for this
  // conversation too.
  dialogues = {
      {.event = kKeeper,
       .final_state = {Del(kKeeper)},
       .character = "anm_magicalreserve3_keeper3_1_keeper_static",
       .location = "anm_magicalreserve3_keeper",
       .skip_pictures = {"vid_magicalreserve3_keeper3_1_1_skip", "vid_magicalreserve3_keeper3_1_2_skip"},
       .music = "audio/aud_dialogue_etc_mus",
       .music_pause = 75,
       .handover = 2,
       .hand = "anm_magicalreserve3_keeper3_1_keeper_hand",
       .give = kGive,
       .lipsync = kGiveLipsync,
       .gifts = {"get_claytree3"},
       .hint = Json{{"type", "click"}, {"clk_obj", kKeeper}, {"room", kName}}},
  };
  visits = {
      {.when = [done] { return done("win_historyofevents3"); }, .key_task = "task_3_5"},
  };
  events = {
      {.event = kOpen, .handler = [] {}, .from = "rm_backyard3"},
      // Raised by the source core's first visit; it waits in the queue until the player is back here.
      {.event = "opn_sourcecore3", .changes = {Del("anm_magicalreserve3_keeper")}, .hint = false},
      // Comes only from the keeper's conversation's end.
      {.event = "get_claytree3",
       .handler = [this] { game.int_.InventoryItemAdd("inv_claytree3", "spr_magicalreserve3_claytree3", "", nullptr); },
       .instant = true,
       .hint = false},
      {.event = "get_elementring3",
       .handler =
           [this, done] {
             // The mini-game's gate goes once both the ring and the scroll are taken. Each handler
             // tests the other's event, so the order does not matter: the ring taken first leaves
             // the gate standing, and the scroll then finds get_elementring3 done and deletes it.
             if (done("get_ritualscroll3")) DeleteIfAny(engine(), kElementsGate);
           },
       .hint = false},
      {.event = "get_ritualscroll3",
       .handler =
           [this, done] {
             if (done("get_elementring3")) DeleteIfAny(engine(), kElementsGate);
           },
       .hint = false},
      {.event = "win_elements3", .handler = [] {}, .hint = false},
  };
  PublishDrops();
}

// Walks the four altar uses and stops at the first that is neither excepted nor done. Called with
// a name, it tells whether that use would complete the altar; called without one, whether the
// altar is complete.
bool RmMagicalreserve3::AltarFull(const std::string& but) const {
  for (const char* use : kAltarUses)
    if (use != but && !game.cmn.IsEventDone(use)) return false;
  return true;
}

// Sets the opened altar without playing anything: it deletes the plates' idle that the live stage
// only hid, brings in the gate to the mini-game and changes the room-view sprites. It is run by
// after_final of a use that finds the altar full.
void RmMagicalreserve3::AltarOpens() {
  // The doors stay open at their last frame, as the live opening leaves them.
  Apply(engine(), {Del("spr_magicalreserve3_altarofrestoration3_kite3"), Del(kPlatesIdle),
                   Play("anm_magicalreserve3_altarofrestoration3"), Gate(kElementsGate),
                   Show("spr_magicalreserve3_altarofrestoration3_elements3"), Show(kDoors), Frame(kDoors, 800)});
}

void RmMagicalreserve3::EnterElements() {
  // The altar zone may still be open (its finger part not taken): it closes first, the lock held through the
  // closing, so that its veil and frame are gone before the mini-game is on screen.
  if (!game.cmn.current_zz.empty()) {
    game.int_.Lock(true);
    game.cmn.CloseSubRoom(true);
  }
  // The lock is released before the room change, so it is not carried into the mini-game.
  auto go = [this] {
    game.int_.Lock(false);
    game.common.GotoRoom(kElements, 1, false);
  };
  // AfterClose is a callable that may be unset, hence the test. When it is set, go is handed to it
  // to wait for the closing; otherwise the player moves on at once.
  if (game.subroom.AfterClose)
    game.subroom.AfterClose(go);
  else
    go();
}

// The first visit is dealt with before the conversation. Until the keeper's event is done, his
// conversation is started again by this method, so one that was cut short is offered anew.
void RmMagicalreserve3::Story() {
  FirstVisit();
  if (!game.cmn.IsEventDone(kKeeper)) StartDialogue(kKeeper);
}

}  // namespace curio::game
