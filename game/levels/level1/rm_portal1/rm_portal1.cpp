/*
 * Fills the portal room's tables of zones, pickups, uses, idle reactions and events in the
 * constructor, for the inherited room frame to act on. Progress is kept as done events in
 * game.cmn, which the guards, the zone sounds and the story step all read, so changing an event's
 * name or the moment it is set changes the order of play. The crystals lead to the keeper video
 * and the battle, the essence vessel to the transfer video and the worlds hall. At the end of each
 * video its events are set first, then their handlers are called, and the room change comes last.
 */
#include "game/levels/level1/rm_portal1/rm_portal1.hpp"

#include "engine/engine.hpp"
#include "game/rooms/room_api.hpp"

namespace curio::game {

namespace {
constexpr const char* kZoneEnv = "audio/level1/env/aud_zz_fountain1_env";
constexpr const char* kKeeperVideo = "vid_portal1_keeper1";
constexpr const char* kKeeperMusic = "audio/level1/mus/aud_portal1_keeper1_mus";
constexpr const char* kKeeperVoice = "audio/level1/voc/aud_portal1_keeper1_voc";
constexpr const char* kTransferVideo = "vid_portal1_transfer1_3";
constexpr const char* kTransferMusic = "audio/level1/mus/aud_portal1_transfer1_3_mus";
constexpr const char* kTensionMusic = "audio/aud_tension_1_mus";
constexpr double kTensionPause = 86;
constexpr const char* kBackGate = "grm_portal1_artifactsstock1";
constexpr const char* kBattle = "mg_mgbattle1";
constexpr const char* kHall = "rm_worldshall1";
// The three crystal pickups name this one counter and the same item, but keep separate events. The
// guard of use_crystal1 tests those events, not the counter.
constexpr const char* kCrystalCounter = "crystal1";
}  // namespace

RmPortal1::RmPortal1(Game& g) : RoomFrame(g, kName, "level1") {
  // The guards capture this tester by value. It is a local of the constructor, so a capture by
  // reference would dangle once the constructor returns.
  auto done = DoneTest(game.cmn);
  zones = {
      {.zone = "zz_fountain1",
       .events = {"get_crystal1_3", "get_water1", "use_valve1", "use_emptyvial1"},
       .Open =
           [this] {
             // The fountain sounds only after the valve is in place. On the visit when the valve
             // is used the zone is already open, so the follow-up of use_valve1 starts the sound
             // then, and this line does it on later openings.
             if (game.cmn.IsEventDone("use_valve1")) PlayZoneEnv(game, kZoneEnv);
           },
       .Close =
           [this] {
             // The same test as in Open, so a sound that was not started is not stopped either.
             if (game.cmn.IsEventDone("use_valve1")) StopZoneEnv(game, kZoneEnv);
           }},
      {.zone = "zz_controlcolumn1",
       .events = {"get_gardenscissors1", "get_chimerafigurine1", "get_candle1", "use_ringpass1", "use_crystal1",
                  "use_essencevessel1"}},
      {.zone = "zz_hollow1", .events = {"get_screensaver_1_4", "get_valve1", "get_crystal1_2", "use_nuts1"}},
      {.zone = "zz_thickets1", .events = {"get_crystal1_1", "get_nuts1", "use_gardenscissors1"}},
  };
  // Part of the play order sits in these final states: taking the nuts gives input to crystal 1_1,
  // and taking the valve gives it to crystal 1_2. Removing such an Input entry would leave the
  // next object without the step that enables it.
  pickups = {
      {.event = "get_crystal1_3", .zone = "zz_fountain1", .item = "inv_crystal1", .counter = kCrystalCounter},
      {.event = "get_water1", .zone = "zz_fountain1", .gate = "", .by = {"use_emptyvial1"}},
      {.event = "get_gardenscissors1",
       .zone = "zz_controlcolumn1",
       .also_tap = {"obj_controlcolumn1_gardenscissors1"},
       .final_state = {Del("spr_portal1_controlcolumn1_gardenscissors1")},
       .gate = ""},
      {.event = "get_chimerafigurine1",
       .zone = "zz_controlcolumn1",
       .final_state = {Input("obj_controlcolumn1_use_crystal1")}},
      {.event = "get_candle1", .zone = "zz_controlcolumn1"},
      {.event = "get_valve1",
       .zone = "zz_hollow1",
       .final_state = {Input("spr_hollow1_crystal1_2"), Activate("gfx_hollow1_crystal1_2"),
                       Del("spr_portal1_hollow1_valve1")}},
      {.event = "get_crystal1_2",
       .zone = "zz_hollow1",
       .item = "inv_crystal1",
       .final_state = {Del("spr_portal1_hollow1_crystal1_2")},
       .counter = kCrystalCounter},
      {.event = "get_crystal1_1",
       .zone = "zz_thickets1",
       .item = "inv_crystal1",
       .final_state = {Del("spr_portal1_thickets1_crystal1_1")},
       .counter = kCrystalCounter},
      {.event = "get_nuts1",
       .zone = "zz_thickets1",
       .final_state = {Input("spr_thickets1_crystal1_1"), Activate("gfx_thickets1_crystal1_1"),
                       Del("spr_portal1_thickets1_nuts1")}},
  };
  // Each use prepares the next one through Input entries, and some also have a guard on an earlier
  // event. At the fountain, for example, use_valve1 gives input to the place for the empty vial,
  // and the guard of use_emptyvial1 asks for use_valve1 as well.
  uses = {
      {.event = "use_valve1",
       .zone = "zz_fountain1",
       .before = {Del("anm_fountain1_valve1_idle_1"), Del("anm_fountain1_valve1_idle_2")},
       .final_state = {Del("anm_fountain1_use_valve1"), Del("spr_portal1_fountain1_water_dirty"),
                       Input("obj_fountain1_use_emptyvial1"), Input("spr_fountain1_crystal1_3"),
                       Activate("gfx_fountain1_crystal1_3"), Show("anm_fountain1_water_static"),
                       Input("anm_fountain1_water_static"), Play("anm_fountain1_water_static"),
                       Show("spr_portal1_fountain1_valve1"), Play("anm_portal1_fountain")},
       .follow_up =
           [this] {
             // The zone's Open callback ran before the valve was in, so it skipped the sound; it
             // has to be started here for the rest of this visit.
             game.cmn.ShowBbt("bbt_fountain1_use_valve1_after", 0, false);
             PlayZoneEnv(game, kZoneEnv);
           }},
      {.event = "use_emptyvial1",
       .zone = "zz_fountain1",
       .final_state = {Del("anm_fountain1_use_emptyvial1")},
       .guard = [done] { return done("use_valve1"); },
       .follow_up =
           [this] {
             // The filled vial is the water: its sprite shows and flies into the strip at once.
             Apply(engine(), {Show("spr_fountain1_water1")});
             Pickup("get_water1", false);
           }},
      {.event = "use_ringpass1",
       .zone = "zz_controlcolumn1",
       .before = {Del("anm_controlcolumn1_ringpass1_idle_2")},
       .final_state = {Del("spr_portal1_controlcolumn1_close"), Show("anm_controlcolumn1_use_ringpass1"),
                       Input("anm_controlcolumn1_use_ringpass1"), Frame("anm_controlcolumn1_use_ringpass1", 100),
                       Input("spr_controlcolumn1_chimerafigurine1"), Input("spr_controlcolumn1_candle1"),
                       Activate("gfx_controlcolumn1_chimerafigurine1"), Activate("gfx_controlcolumn1_candle1"),
                       Input("obj_controlcolumn1_use_essencevessel1")},
       .after_final =
           [this] {
             // This animation object stays in the scene after the use, so its z is set as part of
             // the final state. Find gives null when the object is absent, and the step is then
             // skipped.
             if (engine::Object* o = engine().scene.Find("anm_controlcolumn1_use_ringpass1")) o->z = 0;
           },
       .takes = {"get_gardenscissors1"}},
      {.event = "use_crystal1",
       .zone = "zz_controlcolumn1",
       .final_state = {Show("anm_controlcolumn1_use_crystal1"), Frame("anm_controlcolumn1_use_crystal1", 800),
                       Gate("gmg_portal1_mgbattle1")},
       .guard =
           [done] {
             // All four must be held: with crystals 1 and 2 taken but not 3, the result is false.
             // The figurine counts too, because its pickup is what gives input to the place where
             // the crystals go.
             return done("get_crystal1_1") && done("get_crystal1_2") && done("get_crystal1_3") &&
                    done("get_chimerafigurine1");
           },
       // The use is marked done by the keeper video's end, so a game left during the video makes it again.
       .stage =
           [this](Step) {
             // The Step is unnamed and not called, so this stage does by hand what it needs from
             // the end of a use: it releases the lock, calls the end handler and closes the zone
             // before the video starts.
             game.int_.Lock(false);
             game.cmn.CallEventHandler("use_crystal1_end", "");
             game.cmn.CloseSubRoom(false);
             KeeperVideo();
           }},
      {.event = "use_essencevessel1",
       .zone = "zz_controlcolumn1",
       .final_state = {Show("anm_controlcolumn1_use_essencevessel1"),
                       Frame("anm_controlcolumn1_use_essencevessel1", 800), Show("anm_controlcolumn1_magic_static"),
                       Play("anm_controlcolumn1_magic_static")},
       .after_begin =
           [this] {
             if (engine::Object* o = engine().scene.Find("anm_controlcolumn1_use_essencevessel1")) o->z = 8;
           },
       .guard = [done] { return done("use_ringpass1"); },
       .stage =
           [this](Step next) {
             // The glow fades in from alpha 0 to 1 over the key times 0 to 0.5, and next runs as
             // the animation's end. Without the object there is nothing to wait for, so next is
             // called directly; otherwise the use would stop here and its follow-up, the transfer
             // video, would not start.
             auto& e = engine();
             if (!e.scene.Exists("anm_controlcolumn1_magic_static")) return next();
             e.scene.At("anm_controlcolumn1_magic_static").visible = true;
             e.anim.Play("anm_controlcolumn1_magic_static", KeyRows(engine::Prop::Alpha, {{0, 0.0}, {0.5, 1.0}}), next);
           },
       .follow_up = [this] { TransferVideo(); }},
      {.event = "use_nuts1",
       .zone = "zz_hollow1",
       .before = {Del("anm_hollow1_squirrel_static")},
       .final_state = {Del("anm_portal1_hollow1_squirrel"), Show("anm_hollow1_use_nuts1"),
                       Frame("anm_hollow1_use_nuts1", 800), Input("spr_hollow1_valve1"),
                       Activate("gfx_hollow1_valve1")}},
      {.event = "use_gardenscissors1",
       .zone = "zz_thickets1",
       .final_state = {Del("spr_portal1_thickets1_branches_2"), Show("anm_thickets1_use_gardenscissors1"),
                       Frame("anm_thickets1_use_gardenscissors1", 200), Input("spr_thickets1_nuts1"),
                       Activate("gfx_thickets1_nuts1")}},
  };
  idles = {
      {.zone = "zz_fountain1",
       .item = "valve1",
       .sound = "aud_xx_zz_fountain1_1",
       .anims = {"anm_fountain1_valve1_idle_1", "anm_fountain1_valve1_idle_2"}},
      {.zone = "zz_fountain1", .item = "emptyvial1", .sound = "aud_xx_zz_fountain1_2"},
      {.zone = "zz_controlcolumn1",
       .item = "ringpass1",
       .sound = "aud_xx_zz_controlcolumn1_stone",
       .anims = {"anm_controlcolumn1_ringpass1_idle", "anm_controlcolumn1_ringpass1_idle_2"}},
      {.zone = "zz_controlcolumn1", .item = "crystal1", .sound = "aud_xx_zz_controlcolumn1_2"},
      {.zone = "zz_controlcolumn1", .item = "essencevessel1", .sound = "aud_xx_zz_controlcolumn1_1"},
      {.zone = "zz_hollow1",
       .item = "nuts1",
       .sound = "aud_xx_zz_hollow1_1",
       .extra =
           [this] {
             // The squirrel's resting animation gives way while the idle reaction to the nuts
             // plays; at_end brings it back.
             Apply(engine(), {Hide("anm_hollow1_squirrel_static"), Stop("anm_hollow1_squirrel_static")});
           },
       .at_end =
           [this] {
             // The reaction is hidden and set back to frame 0, so that it starts from its
             // beginning the next time, and the resting animation takes over again.
             Apply(engine(), {Hide("anm_hollow1_nuts1_idle"), Frame("anm_hollow1_nuts1_idle", 0),
                              Show("anm_hollow1_squirrel_static"), Play("anm_hollow1_squirrel_static")});
           }},
      {.zone = "zz_thickets1", .item = "gardenscissors1", .sound = "aud_xx_zz_thickets1_1"},
  };
  bonuses = {
      {.event = "get_screensaver_1_4", .zone = "zz_hollow1", .room_copy = "spr_portal1_hollow1_screensaver_1_4"}};
  events = {
      {.event = "opn_portal1",
       .handler =
           [this] {
             // The map locks match OnPreOpen, which hides the gate back to the artifacts stock.
             // The magic animation belongs to the opening zoom in Story and may already be gone,
             // hence the tolerant delete.
             LockOnMap(game, {"souvenirshop1", "artifactsstock1"});
             DeleteIfAny(engine(), "anm_portal1_magic");
           },
       .instant = true,
       .from = "rm_artifactsstock1"},
      {.event = "see_portal1_keeper1",
       .changes = {Del("spr_portal1_bush_1"), Show("spr_portal1_bush_2"), Gate("gmg_portal1_mgbattle1")}},
      {.event = "see_portal1_transfer1_3", .handler = [this] { ShowGate(game, "grm_portal1_worldshall1", true); }},
      {.event = "win_mgbattle1",
       .handler =
           [this] {
             // A load also queues this for a battle started and not won.
             if (!game.cmn.IsEventDone("win_mgbattle1")) return;
             // The battle's gate was put up by use_crystal1 and see_portal1_keeper1. It goes for
             // good once the battle is won, and the gate to the spring takes its place as the way
             // on.
             DeleteIfAny(engine(), "gmg_portal1_mgbattle1");
             ShowGate(game, "grm_portal1_magicspring1", false);
           }},
  };
  // Stays after the last table, so that the tables are complete when the drops are published.
  PublishDrops();
}

void RmPortal1::PreOpen() {
  RoomFrame::PreOpen();
  // Undoes the videos' black tint in every mode.
  Apply(engine(), {Tint(Name(), 1, 1, 1)});
}

void RmPortal1::OnPreOpen() { HideGate(game, kBackGate); }

// Handles the first entry and one interrupted step. If the game was left during the transfer
// video, use_essencevessel1 is done and see_portal1_transfer1_3 is not, so the video plays again.
// The keeper video needs no such branch: its use is not marked done until the video ends, so the
// player can repeat the use.
void RmPortal1::Story() {
  Cmn& c = game.cmn;
  if (!c.IsEventDone("opn_portal1")) {
    RoomZoom(
        {.scale = 1.6, .to = {-717, -100}, .time = 1.0, .anim = "anm_portal1_magic", .sound = "aud_rm_portal1_anim_1"},
        [this] {
          // The first-visit steps, the text and the music wait for the end of the zoom.
          FirstVisit();
          game.cmn.ShowBbt("bbt_portal1_open", 0, false);
          game.cmn.PlayAudio("mus", kTensionMusic, 0, 0, kTensionPause);
        });
  } else if (c.IsEventDone("use_essencevessel1") && !c.IsEventDone("see_portal1_transfer1_3")) {
    TransferVideo();
  }
}

// Both events are set here because the stage of use_crystal1 does not call its Step. The video's
// bool argument is ignored, so its value makes no difference to the story. GotoRoom comes last,
// since the handler before it still changes this room's scene.
void RmPortal1::KeeperVideo() {
  StoryVideo(*this, kKeeperVideo, {{"sfx", kKeeperMusic}, {"voc", kKeeperVoice}}, true, [this](bool) {
    Cmn& c = game.cmn;
    c.SetEventDone("use_crystal1");
    c.SetEventDone("see_portal1_keeper1");
    c.CallEventHandler("see_portal1_keeper1", "");
    c.PlayAudio("env", ambience, 1, 0, std::nullopt);
    game.common.GotoRoom(kBattle, 1, false);
  });
}

// Reached from the follow-up of use_essencevessel1 and, after an interruption, from Story. The
// handler called at the end shows the gate to the worlds hall, so the way there remains when the
// player comes back to this room.
void RmPortal1::TransferVideo() {
  StoryVideo(*this, kTransferVideo, {{"sfx", kTransferMusic}}, true, [this](bool) {
    Cmn& c = game.cmn;
    c.SetEventDone("see_portal1_transfer1_3");
    c.CallEventHandler("see_portal1_transfer1_3", "");
    c.PlayAudio("env", ambience, 1, 0, std::nullopt);
    game.common.GotoRoom(kHall, 1, false);
  });
}

}  // namespace curio::game
