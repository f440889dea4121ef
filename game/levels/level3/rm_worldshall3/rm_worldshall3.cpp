/*
 * Describes one playable room as data and adds the few steps that data cannot carry. The
 * constructor fills the tables inherited from `RoomFrame`, in which the same event names link a
 * zone to its pickup, use, group and idle rows, and then calls `PublishDrops`. Where a result
 * depends on progress the rows hold closures, which ask for finished events when they run, not
 * when they are built. `Story` hands out tasks and texts from the same events. `Teleport` is
 * reached from the second rune's follow-up or from `Story`, and its event is set only when the
 * video ends.
 */
#include "game/levels/level3/rm_worldshall3/rm_worldshall3.hpp"

#include "engine/engine.hpp"
#include "game/levels/level3/level3_chapter.hpp"
#include "game/rooms/room_api.hpp"

namespace curio::game {

namespace {
constexpr const char* kOpen = "opn_worldshall3";
constexpr const char* kDesk = "zz_deskdrawers3";
constexpr const char* kDevice = "zz_alchemicaldevice3";
constexpr const char* kCabinet = "zz_keeperscabinet3";
constexpr const char* kPortal = "zz_portalofrealities3";
constexpr const char* kScene = "win_historyofevents3";
constexpr const char* kTeleport = "see_worldshall3_teleport3";
constexpr const char* kTeleportVideo = "vid_worldshall3_teleport3";
constexpr const char* kTeleportMusic = "audio/level3/mus/aud_teleport2_mus";
constexpr const char* kKeeper = "anm_worldshall3_keeper";
constexpr const char* kPortalAnim = "anm_worldshall3_portal";
constexpr const char* kYardGate = "grm_worldshall3_backyard3";
constexpr const char* kPress = "spr_worldshall3_alchemicaldevice3_press_pump";
// The height at which the pump group's `after_final` leaves the press.
constexpr double kPressY = 542;
constexpr double kTintDelay = 0.5;
// Part n stands at index n - 1. The guard of `use_yellowcrystalshard3` needs all three, because
// the parts share one inventory item and that item's presence alone does not prove it complete.
const char* const kShards[] = {"get_yellowcrystalshard3_1", "get_yellowcrystalshard3_2", "get_yellowcrystalshard3_3"};
// The pictures of all three shards come from the portal zone's folder, though two of the shards
// lie in other zones. The closing slash is needed, since `part` appends the file name directly.
constexpr const char* kShardPicture = "assets/levels/level3/rm_worldshall3/zz_portalofrealities3/inv/";
constexpr const char* kFragmentPicture = "assets/levels/level3/rm_worldshall3/zz_keeperscabinet3/inv/";

}  // namespace

// The local helpers come before the tables that call them, and the closures copy what they need
// from them. Those that capture `this` rely on the room outliving its tables.
RmWorldshall3::RmWorldshall3(Game& g) : RoomFrame(g, kName, "level3") {
  // A test that the closures below take by copy; calling it later gives the progress of that
  // moment.
  auto done = DoneTest(game.cmn);
  // Used by the portal zone alone; the other three zones keep the default opening.
  const ZoneOpenArgs frameless = FreeZoneOpen(Point{-80, 100});
  // Each zone lists the events that happen inside it, and the rows below name the same zone again,
  // so a moved event has to change in both places. `use_healingcrystal3` is missing here because
  // its place is in the room view.
  zones = {
      {.zone = kDesk,
       .events = {"get_brokentrident3", "get_yellowcrystalshard3_3", "get_horseshoemagnet3", "get_evermooretoken3",
                  "get_portalfragment3_2", "use_triangularkey3", "use_keepersamulet3"}},
      {.zone = kDevice,
       .events = {"get_healingcrystal3", "get_storageemblem3", "use_yellowflower3", "use_yellowcrystalshard3",
                  "get_screensaver_3_1"}},
      {.zone = kCabinet,
       .events = {"get_keepersamulet3", "get_yellowcrystalshard3_2", "get_letteropener3", "get_portalfragment3_1",
                  "use_storageemblem3", "use_greendragonfigurine3", "use_reddragonfigurine3"}},
      {.zone = kPortal,
       .events = {"get_yellowcrystalshard3_1", "use_ansuzrune3", "use_othalarune3"},
       .open = frameless},
  };
  // The emblem's pickup lets the note be read; a zone closed over the open note puts it back.
  notes = {{.zone = kDevice, .when = [done] { return done("get_storageemblem3"); }}};
  // Part n of a multi-part item: its own fly-in picture, and the item's part counter.
  auto part = [](const std::string& item, const char* folder, const char* counter) {
    // The item name is copied into the closure, but `folder` and `counter` stay plain pointers, so
    // callers must pass strings that live as long as the program, as the literals and constants
    // here do.
    return [item, folder, counter](int n, const char* zone, Changes final_state) {
      const std::string x = item + "_" + std::to_string(n);
      // For n = 3 of the shard, x is "yellowcrystalshard3_3": the event becomes
      // "get_yellowcrystalshard3_3" and the picture file "inv_yellowcrystalshard3_3", while the
      // item stays "inv_yellowcrystalshard3" without a number, so that every part lands in the
      // same item.
      return PickupRow{.event = "get_" + x,
                       .zone = zone,
                       .item = "inv_" + item,
                       .picture = folder + ("inv_" + x),
                       .final_state = std::move(final_state),
                       .counter = counter};
    };
  };
  const auto shard = part("yellowcrystalshard3", kShardPicture, "yellowcrystalshard3");
  // The amulet's fragment is never charged, tapped or taken along.
  auto uncharged = [](PickupRow r) {
    // The row is taken by value, so only this copy loses its gate; fragment 2, built by the same
    // maker, keeps the value it was given.
    r.gate = "";
    return r;
  };
  // Both fragments take their pictures from the cabinet's folder, including the second one, which
  // is picked up in the desk.
  const auto fragment = part("portalfragment3", kFragmentPicture, "portalfragment3");
  // Room-view copies the hall leaves in place on purpose (the second and third shards, the magnet, the amulet,
  // the letter opener and the first fragment) are not in their pickups' final states.
  pickups = {
      {.event = "get_brokentrident3",
       .zone = kDesk,
       .final_state = {Del("spr_worldshall3_deskdrawers3_brokentrident3")}},
      shard(3, kDesk, {}),
      {.event = "get_horseshoemagnet3", .zone = kDesk},
      {.event = "get_evermooretoken3",
       .zone = kDesk,
       .final_state = {Del("spr_worldshall3_deskdrawers3_evermooretoken3")}},
      fragment(2, kDesk, {Del("spr_worldshall3_deskdrawers3_portalfragment3_2")}),
      {.event = "get_healingcrystal3",
       .zone = kDevice,
       .final_state = {Del("spr_worldshall3_alchemicaldevice3_healingcrystal3")}},
      {.event = "get_storageemblem3",
       .zone = kDevice,
       .final_state = {Input("spr_alchemicaldevice3_note"), Del("spr_worldshall3_alchemicaldevice3_storageemblem3")}},
      // One charge takes the fragment that lies on the amulet along with it.
      {.event = "get_keepersamulet3", .zone = kCabinet, .takes = {"get_portalfragment3_1"}},
      shard(2, kCabinet, {}),
      {.event = "get_letteropener3", .zone = kCabinet},
      uncharged(fragment(1, kCabinet, {})),
      shard(1, kPortal, {Del("spr_worldshall3_portalofrealities3_yellowcrystalshard3_1")}),
  };
  // The end state once flower and shard are both in. It removes the pieces and animations that the
  // two single uses left behind, whichever came last, and brings out the healing crystal that
  // `get_healingcrystal3` later takes away.
  const Changes pumped = {Del("anm_alchemicaldevice3_use_yellowflower3"),
                          Del("anm_alchemicaldevice3_use_yellowcrystalshard3"),
                          Del("anm_alchemicaldevice3_yellowcrystalshard3_idle"),
                          Del("spr_worldshall3_alchemicaldevice3_yellowcrystalshard3"),
                          Del("spr_worldshall3_alchemicaldevice3_yellowflower3"),
                          Show("anm_alchemicaldevice3_pump"),
                          Input("anm_alchemicaldevice3_pump"),
                          Frame("anm_alchemicaldevice3_pump", 800),
                          Input("spr_alchemicaldevice3_healingcrystal3"),
                          Activate("gfx_alchemicaldevice3_healingcrystal3"),
                          Show("spr_worldshall3_alchemicaldevice3_healingcrystal3")};
  // The first list is spelled out as `Changes` because a bare braced list cannot stand on the left
  // of `+`. The two things revealed are the ones that `get_keepersamulet3` takes together through
  // its `takes` entry.
  const Changes casket_open =
      Changes{Del("anm_keeperscabinet3_casket_idle"), Del("spr_worldshall3_keeperscabinet3_cascet_door"),
              Show("anm_keeperscabinet3_casket_open"), Input("anm_keeperscabinet3_casket_open"),
              Frame("anm_keeperscabinet3_casket_open", 800)} +
      Reveal("keeperscabinet3", "portalfragment3_1") + Reveal("keeperscabinet3", "keepersamulet3");
  // Makes the `after_final` of one rune, given the event of the other. With ansuz placed first,
  // its call finds othala undone and returns; othala's call then finds ansuz done and opens the
  // yard gate. Either order therefore opens the portal once the pair is complete.
  auto portal_open = [this](const char* other) {
    return [this, other] {
      if (!game.cmn.IsEventDone(other)) return;
      ShowGate(game, kYardGate, true);
      // The sequence is changed before `Play` is applied, so that the animation starts in the
      // active state.
      if (engine::Object* p = engine().scene.Find(kPortalAnim)) p->more.edit().sequence = "static_portal_active";
      Apply(engine(), {Play(kPortalAnim)});
    };
  };
  // Pairs the runes in the same way as `portal_open`, but for leaving the room: the first rune's
  // follow-up does nothing and the second one's starts the video.
  auto teleport_after = [this](const char* other) {
    return [this, other] {
      if (game.cmn.IsEventDone(other)) Teleport();
    };
  };
  // Guards both figurines. Despite its name it asks for the storage emblem, because that use opens
  // the cabinet door and gives the two figurine places their input.
  auto after_figurine = [done] { return done("use_storageemblem3"); };
  // Each final state describes the scene as the use leaves it, and many also reveal the next
  // finds: the triangular key brings out shard 3 and the magnet, the amulet brings out the token
  // and fragment 2. A thing revealed here needs its pickup row above. Uses that work in pairs
  // leave only their own piece in place and have the common result in `groups`.
  uses = {
      {.event = "use_triangularkey3",
       .zone = kDesk,
       .final_state =
           Changes{Show("anm_deskdrawers3_use_triangularkey3"), Input("anm_deskdrawers3_use_triangularkey3"),
                   Frame("anm_deskdrawers3_use_triangularkey3", 800), Show("spr_worldshall3_deskdrawers3_open")} +
           Reveal("deskdrawers3", "yellowcrystalshard3_3") + Reveal("deskdrawers3", "horseshoemagnet3")},
      {.event = "use_keepersamulet3",
       .zone = kDesk,
       .final_state =
           Changes{Del("spr_worldshall3_deskdrawers3_casket_close"), Show("anm_deskdrawers3_use_keepersamulet3"),
                   Frame("anm_deskdrawers3_use_keepersamulet3", 800),
                   Show("spr_worldshall3_deskdrawers3_casket_open")} +
           Reveal("deskdrawers3", "evermooretoken3") + Reveal("deskdrawers3", "portalfragment3_2")},
      {.event = "use_yellowflower3",
       .zone = kDevice,
       .final_state = {Show("anm_alchemicaldevice3_use_yellowflower3"),
                       Frame("anm_alchemicaldevice3_use_yellowflower3", 800),
                       Show("spr_worldshall3_alchemicaldevice3_yellowflower3")}},
      {.event = "use_yellowcrystalshard3",
       .zone = kDevice,
       .final_state = {Show("anm_alchemicaldevice3_use_yellowcrystalshard3"),
                       Frame("anm_alchemicaldevice3_use_yellowcrystalshard3", 800),
                       Show("spr_worldshall3_alchemicaldevice3_yellowcrystalshard3")},
       .guard = [done] { return done(kShards[0]) && done(kShards[1]) && done(kShards[2]); },
       .keep_idle = true},
      {.event = "use_storageemblem3",
       .zone = kCabinet,
       .final_state =
           Changes{Del("anm_keeperscabinet3_use_storageemblem3"), Del("spr_worldshall3_keeperscabinet3_door_close")} +
           Reveal("keeperscabinet3", "yellowcrystalshard3_2") + Reveal("keeperscabinet3", "letteropener3") +
           Changes{Input("obj_keeperscabinet3_use_greendragonfigurine3"),
                   Input("obj_keeperscabinet3_use_reddragonfigurine3"),
                   Show("spr_worldshall3_keeperscabinet3_door_open")}},
      {.event = "use_greendragonfigurine3",
       .zone = kCabinet,
       .final_state = {Del("anm_keeperscabinet3_use_greendragonfigurine3"),
                       Show("spr_keeperscabinet3_greendragonfigurine3"),
                       Show("spr_worldshall3_keeperscabinet3_greendragonfigurine3")},
       .guard = after_figurine},
      {.event = "use_reddragonfigurine3",
       .zone = kCabinet,
       .final_state = {Del("anm_keeperscabinet3_use_reddragonfigurine3"),
                       Show("spr_keeperscabinet3_reddragonfigurine3"),
                       Show("spr_worldshall3_keeperscabinet3_reddragonfigurine3")},
       .guard = after_figurine},
      {.event = "use_ansuzrune3",
       .zone = kPortal,
       .final_state = {Del("anm_portalofrealities3_use_ansuzrune3"), Show("spr_portalofrealities3_ansuzrune3"),
                       Show("spr_worldshall3_portalofrealities3_ansuzrune3")},
       .after_final = portal_open("use_othalarune3"),
       .follow_up = teleport_after("use_othalarune3")},
      {.event = "use_othalarune3",
       .zone = kPortal,
       .final_state = {Del("anm_portalofrealities3_use_othalarune3"), Show("spr_portalofrealities3_othalarune3_1"),
                       Show("spr_portalofrealities3_othalarune3_2"),
                       Show("spr_worldshall3_portalofrealities3_othalarune3")},
       .after_final = portal_open("use_ansuzrune3"),
       .follow_up = teleport_after("use_ansuzrune3")},
      // The keeper steps aside for the crystal; its use place lies in the room itself.
      {.event = "use_healingcrystal3",
       .before = {Hide(kKeeper), Stop(kKeeper)},
       .final_state = {Show("anm_worldshall3_use_healingcrystal3"), Frame("anm_worldshall3_use_healingcrystal3", 800),
                       Gate("gho_worldshall3_historyofevents3")}},
  };
  // Ties a pair of uses to one further animation and end state: flower and shard to the pump, the
  // two figurines to the casket. The idle animation named here is also the one that the end state
  // deletes, so it does not go on beside the opened device or casket.
  groups = {
      {.uses = {"use_yellowflower3", "use_yellowcrystalshard3"},
       .anim = "anm_alchemicaldevice3_pump",
       .sound = "aud_zz_alchemicaldevice3_last",
       .hide = {"anm_alchemicaldevice3_yellowcrystalshard3_idle"},
       .idle = "anm_alchemicaldevice3_yellowcrystalshard3_idle",
       .final_state = pumped,
       .after_final =
           [this] {
             // The press is looked up when the change is made, and a scene without it is left as
             // it is.
             if (engine::Object* p = engine().scene.Find(kPress)) p->y = kPressY;
           }},
      {.uses = {"use_greendragonfigurine3", "use_reddragonfigurine3"},
       .anim = "anm_keeperscabinet3_casket_open",
       .sound = "aud_zz_keeperscabinet3_anim_open",
       .hide = {"anm_keeperscabinet3_casket_idle"},
       .idle = "anm_keeperscabinet3_casket_idle",
       .final_state = casket_open},
  };
  // Plays the idle of the neighbouring use place as well, unless that place is already filled.
  // With the shard in and the flower still to come, the flower's row thus plays only its own idle.
  // This needs a call instead of an `anims` entry because the answer changes during play.
  auto beside = [this](const char* unless, const char* anim, const char* sound) {
    return [this, unless, anim, sound] {
      if (!game.cmn.IsEventDone(unless)) game.cmn.AnimPlay(anim, nullptr, sound);
    };
  };
  // Rows are kept per item, so places that share one animation repeat it: both figurines name the
  // casket's idle and both runes the portal's. Whichever of the two is still to be used, the same
  // idle belongs to it.
  idles = {
      {.zone = kDesk, .item = "triangularkey3", .sound = "aud_xx_zz_deskdrawers3_triangularkey3"},
      {.zone = kDesk, .item = "keepersamulet3", .sound = "aud_xx_zz_deskdrawers3_keepersamulet3"},
      {.zone = kDevice,
       .item = "yellowflower3",
       .sound = "aud_xx_zz_alchemicaldevice3_yellowflower3",
       .extra = beside("use_yellowcrystalshard3", "anm_alchemicaldevice3_yellowcrystalshard3_idle",
                       "aud_xx_zz_alchemicaldevice3_left")},
      {.zone = kDevice,
       .item = "yellowcrystalshard3",
       .sound = "aud_xx_zz_alchemicaldevice3_left",
       .extra = beside("use_yellowflower3", "anm_alchemicaldevice3_yellowflower3_idle",
                       "aud_xx_zz_alchemicaldevice3_yellowflower3")},
      {.zone = kCabinet, .item = "storageemblem3", .sound = "aud_xx_zz_keeperscabinet3_storageemblem3"},
      {.zone = kCabinet,
       .item = "greendragonfigurine3",
       .sound = "aud_xx_zz_keeperscabinet3_box",
       .anims = {"anm_keeperscabinet3_casket_idle"}},
      {.zone = kCabinet,
       .item = "reddragonfigurine3",
       .sound = "aud_xx_zz_keeperscabinet3_box",
       .anims = {"anm_keeperscabinet3_casket_idle"}},
      {.zone = kPortal,
       .item = "ansuzrune3",
       .sound = "aud_xx_zz_portalofrealities3_runes",
       .anims = {"anm_portalofrealities3_idle"}},
      {.zone = kPortal,
       .item = "othalarune3",
       .sound = "aud_xx_zz_portalofrealities3_runes",
       .anims = {"anm_portalofrealities3_idle"}},
  };
  // The wallpaper piece lies in the device zone and names the copy of it that the room view shows;
  // the collectible has neither a zone nor such a copy.
  bonuses = {
      {.event = "get_collect_3_1"},
      {.event = "get_screensaver_3_1",
       .zone = kDevice,
       .room_copy = "spr_worldshall3_alchemicaldevice3_screensaver_3_1"},
  };
  // The opening and teleport events have empty handlers because `Story` and `Teleport` do their
  // work directly. The scene event has a real one, since it must put the room right after a win.
  events = {
      {.event = kOpen, .handler = [] {}, .hint = false},
      // The backyard's first visit: the keeper has left the hall for good.
      {.event = "opn_backyard3", .changes = {Del(kKeeper)}, .hint = false},
      {.event = kTeleport, .handler = [] {}, .hint = false},
      {.event = kScene,
       .handler =
           [this] {
             // A load also queues this for a scene started and not won.
             if (!game.cmn.IsEventDone(kScene)) return;
             // Takes back what `use_healingcrystal3` set up: the scene's entrance and the crystal
             // animation go before the keeper, hidden by that use, is shown again.
             Apply(engine(), {Del("gho_worldshall3_historyofevents3"), Del("anm_worldshall3_use_healingcrystal3")});
             // Chosen before the `Play` below, so that the keeper returns in this sequence and not
             // in the one he had before the scene.
             if (engine::Object* k = engine().scene.Find(kKeeper)) k->more.edit().sequence = "static_custodian";
             Apply(engine(), {Show(kKeeper), Play(kKeeper)});
           },
       .hint = false},
  };
  // Stays last, when every table above is filled.
  PublishDrops();
}

void RmWorldshall3::PreOpen() {
  // The base class prepares the room first. The tint that follows is needed because `Teleport`
  // leaves the room at 0, 0, 0; without it a player coming back from the backyard would find the
  // hall black.
  RoomFrame::PreOpen();
  // Undoes the teleport's darkening, in every mode.
  Apply(engine(), {Tint(Name(), 1, 1, 1)});
}

// Goes through the steps in story order. Each is held back by an event or a one-time mark, so
// entering the room again repeats only what has not been finished. The last step restarts the
// teleport when both runes are in but its own event is not.
void RmWorldshall3::Story() {
  Cmn& c = game.cmn;
  if (!c.IsEventDone("beg_level3")) c.SetEventDone("beg_level3");
  if (!c.IsEventDone(kOpen)) {
    FirstVisit();
    // The text hangs on the task's callback instead of being shown at once, and the task itself is
    // looked up from the chapter's progress rows by the opening event.
    game.interface.KeyTaskAdd(
        KeyTaskOf(Level3ProgressRows(), kOpen), true, [this] { game.cmn.ShowBbt("bbt_worldshall3_open", 0, false); },
        nullptr);
  }
  // The order of the two tests matters: `Once` is asked only after the scene is won, so an earlier
  // visit cannot use up the one-time mark.
  if (c.IsEventDone(kScene) && Once("task_3_2")) {
    game.interface.KeyTaskAdd("task_3_2", true, nullptr, nullptr);
    c.ShowBbt("bbt_worldshall3_historyofevents3", 0, false);
  }
  // A teleport whose video never reached its end plays again.
  if (c.IsEventDone("use_ansuzrune3") && c.IsEventDone("use_othalarune3") && !c.IsEventDone(kTeleport)) Teleport();
}

// Expects both runes to be placed; the callers check this. The video and the darkening run side by
// side, and the room change waits for the video's callback.
void RmWorldshall3::Teleport() {
  // The callback ignores its argument, so whatever the video reports at its end, the player goes
  // on to the backyard.
  StoryVideo(*this, kTeleportVideo, {{"sfx", kTeleportMusic}}, false, [this](bool) {
    // Marked before the handlers are called and the room is left. If it came after the room
    // change, or not at all, `Story` could start the teleport again on the next visit.
    game.cmn.SetEventDone(kTeleport);
    game.cmn.CallEventHandler(kTeleport, "");
    game.common.GotoRoom("rm_backyard3", 0, false);
  });
  // A copy for the delayed action, which runs after this function has returned.
  const std::string name = Name();
  game.cmn.WaitAndRun(Action(name + "_teleport_tint", [this, name] { Apply(engine(), {Tint(name, 0, 0, 0)}); }),
                      kTintDelay);
}

}  // namespace curio::game
