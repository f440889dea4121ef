/*
 * Describes one adventure room as tables of zones, pickups, uses, groups, idles and events, with a
 * few methods for what the tables cannot say. Two chains lead out of the room: the key assembled
 * from four parts opens the clavichord and goes on to a mini-game, and the second of two runes
 * opens the portal, plays a video and goes on to the forge. Their pieces may come in either order,
 * so rows ask whether the partner's event is done. The last rune's event is marked by the video's
 * end and not by the usual steps of its use.
 */
#include "game/levels/levelext/rm_storagelibrary4/rm_storagelibrary4.hpp"

#include "engine/engine.hpp"
#include "game/rooms/room_api.hpp"

namespace curio::game {

namespace {
constexpr const char* kOpen = "opn_storagelibrary4";
constexpr const char* kBirdCat = "zz_birdcatnearhouse4";
constexpr const char* kClavichord = "zz_magicalclavichord4";
constexpr const char* kPortal = "zz_workingportal4";
constexpr const char* kGlobe = "zz_constellationglobe4";
constexpr const char* kSowilo = "use_sowilorune4";
constexpr const char* kAlgiz = "use_algizrune4";
constexpr const char* kCassiopeia = "use_constellationofcassiopeia4";
constexpr const char* kOrion = "use_constellationoforion4";
constexpr const char* kKeyUse = "use_clavichordkey4";
constexpr const char* kGame = "mg_forgesounds4";
constexpr const char* kGameWin = "win_forgesounds4";
constexpr const char* kGameGate = "gmg_storagelibrary4_forgesounds4";
constexpr const char* kRuneReward = "get_algizrune4";
constexpr const char* kMoldingReward = "get_magicalmolding4";
constexpr const char* kForgeGate = "grm_storagelibrary4_magicalforge4";
constexpr const char* kForge = "rm_magicalforge4";
constexpr const char* kVideo = "vid_storagelibrary4_gotoforge4";
constexpr const char* kVideoSeen = "see_storagelibrary4_gotoforge4";
constexpr const char* kVideoMusic = "audio/levelext/mus/aud_gotoforge_mus";
constexpr const char* kPortalOpen = "anm_workingportal4_portal_open";
constexpr const char* kRunesIdle = "anm_workingportal4_runes_idle";
constexpr const char* kRoomPortal = "anm_storagelibrary4_workingportal4_portal";
constexpr const char* kRoomCat = "anm_storagelibrary4_birdcatnearhouse4_cat_static";
constexpr const char* kBirdCatLoop = "anm_birdcatnearhouse4_birdcat_static";
constexpr const char* kBirdCatIdle = "anm_birdcatnearhouse4_laserpointer4_idle";
constexpr const char* kConstellations = "anm_constellationglobe4_constellations_static";
constexpr const char* kGlobeOpen = "anm_constellationglobe4_globe_open";
// Only the beginning of a path: the number of the key part is added to it, so part 2 ends in
// "inv_clavichordkey4_2".
constexpr const char* kKeyPicture =
    "assets/levels/levelext/rm_storagelibrary4/zz_constellationglobe4/inv/inv_clavichordkey4_";

// A room-view animation switched to another clip of its frames, playing.
void PlayClip(engine::Engine& e, const std::string& anim, const char* clip) {
  // The clip is chosen before Play, so that the animation runs through the new frames. An absent
  // object is passed over here.
  if (engine::Object* o = e.scene.Find(anim)) o->more.edit().sequence = clip;
  Apply(e, {Play(anim)});
}
}  // namespace

RmStoragelibrary4::RmStoragelibrary4(Game& g) : RoomFrame(g, kName, "levelext") {
  // A copy of this test goes into each lambda that needs it, because those run after the
  // constructor's locals are gone.
  auto done = DoneTest(game.cmn);
  zones = {
      {.zone = kBirdCat,
       .events = {"get_chestkey4", "get_incompletetoy4", "get_clavichordkey4_2", "use_laserpointer4"}},
      {.zone = kClavichord,
       .events = {"get_toygolemshead4", "get_lasercrystal4", "get_constellationoforion4", "use_trebleclefmonogram4",
                  kKeyUse}},
      {.zone = kPortal,
       .events = {"get_amuletwings4", "get_trebleclefmonogram4", "get_clavichordkey4_4", kSowilo,
                  "use_portalmicrocircuit4", kAlgiz}},
      // The wallpaper piece keeps the globe's gate until it too is taken.
      {.zone = kGlobe,
       .events = {"get_clavichordkey4_1", "get_aaabattery4", kCassiopeia, kOrion, "get_screensaver_4_5"}},
  };
  // Row for one part of the key. The parts have their own events and pictures but share one
  // inventory item and one counter: key(2, kBirdCat) gives "get_clavichordkey4_2", counted under
  // "clavichordkey4". This room has rows for parts 1, 2 and 4; the third part's event is merely
  // tested by the guard of the key's use.
  auto key = [](int n, const char* zone) {
    const std::string x = "clavichordkey4_" + std::to_string(n);
    return PickupRow{.event = "get_" + x,
                     .zone = zone,
                     .item = "inv_clavichordkey4",
                     .picture = kKeyPicture + std::to_string(n),
                     .counter = "clavichordkey4"};
  };
  PickupRow key2 = key(2, kBirdCat);
  key2.final_state = {Del("spr_storagelibrary4_birdcatnearhouse4_clavichordkey4_2")};
  // The fourth part lies under the amulet wings: they go first, uncharged, and both fly to the strip.
  PickupRow key4 = key(4, kPortal);
  key4.takes = {"get_amuletwings4"};
  pickups = {
      {.event = "get_chestkey4",
       .zone = kBirdCat,
       .final_state = {Del("spr_storagelibrary4_birdcatnearhouse4_chestkey4")}},
      {.event = "get_incompletetoy4", .zone = kBirdCat},
      key2,
      {.event = "get_toygolemshead4",
       .zone = kClavichord,
       .final_state = {Del("spr_storagelibrary4_magicalclavichord4_toygolemshead4")}},
      {.event = "get_lasercrystal4", .zone = kClavichord},
      {.event = "get_constellationoforion4", .zone = kClavichord},
      {.event = "get_amuletwings4", .zone = kPortal, .gate = ""},
      {.event = "get_trebleclefmonogram4", .zone = kPortal},
      key4,
      key(1, kGlobe),
      {.event = "get_aaabattery4", .zone = kGlobe},
  };
  // A rune shows itself; the second of the two opens the portal, and live it first plays the opening and the forge
  // video, whose end marks it done.
  auto rune = [this, done](const char* event, const char* other) {
    const std::string x = ShortName(event);
    return UseRow{.event = event,
                  .zone = kPortal,
                  .final_state = EndPicture("anm_workingportal4_use_" + x, false),
                  .after_final =
                      [this, other] {
                        // This rune's own row is being finished, so the partner's event alone
                        // tells whether both are in and the portal stands open.
                        if (game.cmn.IsEventDone(other)) PortalOpening();
                      },
                  .stage =
                      [this, done, event, other](Step next) {
                        // The first rune has nothing more to show and goes on with the usual
                        // steps. With Sowilo placed first, kAlgiz is not done and next runs; Algiz
                        // then finds kSowilo done and takes the long way below.
                        if (!done(other)) {
                          next();
                          return;
                        }
                        game.cmn.AnimPlay(
                            kPortalOpen,
                            [this, event] {
                              // On this path next is not called, so what must happen before
                              // leaving is done by hand: input is released, the close-up is shut,
                              // and the event travels on to the video, which marks it done at its
                              // end.
                              game.int_.Lock(false);
                              game.cmn.CloseSubRoom(false);
                              PlayGotoForgeVideo(event);
                            },
                            "aud_workingportal4_portal_open");
                      },
                  .keep_idle = true};
  };
  auto constellation = [](const char* event) {
    const std::string x = ShortName(event);
    return UseRow{
        .event = event,
        .zone = kGlobe,
        .final_state = {Del("anm_constellationglobe4_use_" + x), Show("spr_constellationglobe4_" + x + "_static")}};
  };
  uses = {
      {.event = "use_laserpointer4",
       .zone = kBirdCat,
       .before = {Del(kBirdCatLoop)},
       .final_state = EndPicture("anm_birdcatnearhouse4_use_laserpointer4", true) +
                      Reveal("birdcatnearhouse4", "clavichordkey4_2") + Reveal("birdcatnearhouse4", "chestkey4") +
                      Changes{Show("spr_storagelibrary4_birdcatnearhouse4_clavichordkey4_2"),
                              Show("spr_storagelibrary4_birdcatnearhouse4_chestkey4")},
       .after_final = [this] { PlayClip(engine(), kRoomCat, "static_cat_house"); }},
      // The whole key goes into the clavichord, only with all four parts; its note opens and the forge sounds
      // begin.
      {.event = kKeyUse,
       .zone = kClavichord,
       .final_state = {Hide("anm_magicalclavichord4_use_clavichordkey4"), Hide("anm_magicalclavichord4_note_open"),
                       Gate(kGameGate), Show("spr_storagelibrary4_magicalclavichord4_clavichordkey4")},
       .guard =
           [done] {
             // The four parts come in no fixed order and one of them from outside this room, so
             // each event is asked for by name.
             return done("get_clavichordkey4_1") && done("get_clavichordkey4_2") && done("get_clavichordkey4_3") &&
                    done("get_clavichordkey4_4");
           },
       .stage =
           [this](Step next) {
             // The note opens as a part of the use, and next waits for it, so the mini-game does
             // not start before the note has been seen.
             game.cmn.AnimPlay("anm_magicalclavichord4_note_open", std::move(next), "aud_zz_magicalclavichord4_paper");
           },
       .follow_up =
           [this] {
             // A zone left open over the mini-game would freeze its frame there and answer its drops.
             game.cmn.CloseSubRoom(false);
             game.common.GotoRoom(kGame, 1, false);
           }},
      {.event = "use_trebleclefmonogram4",
       .zone = kClavichord,
       .final_state = Changes{Del("spr_storagelibrary4_magicalclavichord4_door_close")} +
                      EndPicture("anm_magicalclavichord4_use_trebleclefmonogram4", true) +
                      Reveal("magicalclavichord4", "lasercrystal4") +
                      Reveal("magicalclavichord4", "constellationoforion4") +
                      Changes{Show("spr_storagelibrary4_magicalclavichord4_door_open")}},
      rune(kSowilo, kAlgiz),
      {.event = "use_portalmicrocircuit4",
       .zone = kPortal,
       .final_state = EndPicture("anm_workingportal4_use_portalmicrocircuit4", true) +
                      Reveal("workingportal4", "amuletwings4") + Reveal("workingportal4", "clavichordkey4_4") +
                      Changes{Show("spr_storagelibrary4_workingportal4_portalmicrocircuit4"),
                              Show("spr_storagelibrary4_workingportal4_open")}},
      rune(kAlgiz, kSowilo),
      constellation(kCassiopeia),
      constellation(kOrion),
  };
  // The globe opens after the second constellation, whichever that is, so its end state sits in
  // this group and not in either constellation's own row. It uncovers the battery and the first
  // part of the key.
  groups = {
      {.uses = {kCassiopeia, kOrion},
       .anim = kGlobeOpen,
       .sound = "aud_constellationglobe4_globe_open",
       .hide = {kConstellations},
       .final_state = Changes{Del(kConstellations), Del("spr_storagelibrary4_constellationglobe4_close"),
                              Del("spr_storagelibrary4_constellationglobe4_close_light")} +
                      EndPicture(kGlobeOpen, true) + Reveal("constellationglobe4", "aaabattery4") +
                      Reveal("constellationglobe4", "clavichordkey4_1") +
                      Changes{Show("spr_storagelibrary4_constellationglobe4_open"),
                              Show("spr_storagelibrary4_constellationglobe4_open_light")}},
  };
  // Each constellation's idle shows the other's too while that one is still missing.
  auto partner = [this, done](const char* other_use, std::string other_idle) {
    // Takes the other idle's name as a string of its own, since the row keeps the lambda. With
    // Orion already placed, a tap on Cassiopeia's socket plays nothing extra; with both missing,
    // the two constellations play together.
    return [this, done, other_use, other_idle] {
      if (!done(other_use)) game.cmn.AnimPlay(other_idle, nullptr, "");
    };
  };
  // The runes have one idle animation between them, so both rows name it and either socket plays
  // it.
  const std::vector<std::string> runes_idle = {kRunesIdle};
  idles = {
      // The bird and cat's loop hides while the idle plays and comes back at its end.
      {.zone = kBirdCat,
       .item = "laserpointer4",
       .sound = "aud_birdcatnearhouse4_laserpointer4_idle",
       .extra = [this] { SetAlpha(engine(), kBirdCatLoop, 0); },
       .at_end =
           [this] {
             // Undoes what extra did at the start: the idle leaves the scene and the loop is shown
             // and started again. Without this step the bird and cat would stay out of sight after
             // the first tap.
             Apply(engine(), {Hide(kBirdCatIdle), Show(kBirdCatLoop), Play(kBirdCatLoop)});
           }},
      {.zone = kClavichord, .item = "clavichordkey4", .sound = "aud_magicalclavichord4_clavichordkey4_idle"},
      {.zone = kClavichord, .item = "trebleclefmonogram4", .sound = "aud_magicalclavichord4_trebleclefmonogram4_idle"},
      {.zone = kPortal, .item = "sowilorune4", .sound = "aud_workingportal4_runes_idle", .anims = runes_idle},
      {.zone = kPortal, .item = "portalmicrocircuit4", .sound = "aud_workingportal4_portalmicrocircuit4_idle"},
      {.zone = kPortal, .item = "algizrune4", .sound = "aud_workingportal4_runes_idle", .anims = runes_idle},
      {.zone = kGlobe,
       .item = "constellationofcassiopeia4",
       .sound = "aud_constellationglobe4_constellationofcassiopeia4_idle",
       .extra = partner(kOrion, "anm_constellationglobe4_constellationoforion4_idle")},
      {.zone = kGlobe,
       .item = "constellationoforion4",
       .sound = "aud_constellationglobe4_constellationoforion4_idle",
       .extra = partner(kCassiopeia, "anm_constellationglobe4_constellationofcassiopeia4_idle")},
  };
  bonuses = {{.event = "get_collect_4_3"}, {.event = "get_screensaver_4_5", .zone = kGlobe}};
  // The way back into the mini-game goes once both of its rewards are taken; either may be taken last.
  auto reward = [this](const char* event, const char* other) {
    // The handler asks about its own event as well, so a call made before the reward is taken
    // leaves the gate alone. If the rune is taken first, the molding is still missing and the gate
    // stays; taking the molding then finds both done and removes it.
    return EventRow{.event = event,
                    .handler =
                        [this, event, other] {
                          if (game.cmn.IsEventDone(event) && game.cmn.IsEventDone(other))
                            Apply(engine(), {Del(kGameGate)});
                        },
                    .hint = false};
  };
  events = {
      {.event = kOpen, .handler = [] {}, .from = "rm_changedcontrol4"},
      reward(kRuneReward, kMoldingReward),
      reward(kMoldingReward, kRuneReward),
      {.event = kGameWin, .handler = [] {}, .hint = false},
      {.event = kVideoSeen, .handler = [] {}, .hint = false},
  };
  PublishDrops();
}

void RmStoragelibrary4::PreOpen() {
  // Undoes the forge video's darkening, in every mode.
  Apply(engine(), {Tint(Name(), 1, 1, 1)});
  RoomFrame::PreOpen();
}

// Sets the open portal as an end state, without playing the opening: the runes' idle goes, the
// gate to the forge appears and the portal in the room view changes to its active clip. The played
// opening is in the stage of the second rune.
void RmStoragelibrary4::PortalOpening() {
  auto& e = engine();
  Apply(e, Changes{Del(kRunesIdle)} + EndPicture(kPortalOpen, false));
  ShowGate(game, kForgeGate, true);
  PlayClip(e, kRoomPortal, "static_portal_active");
}

void RmStoragelibrary4::PlayGotoForgeVideo(const std::string& event) {
  // The event name is captured by value, because the callback runs when the video ends, long after
  // this call. Its bool is ignored, so the same steps follow whichever value it brings.
  StoryVideo(*this, kVideo, {{"sfx", kVideoMusic}}, true, [this, event](bool) {
    Cmn& c = game.cmn;
    // Each event is marked before its handler is called, so that the handler finds it done. The
    // room change stands last: the rune and the video are both on record before the player leaves
    // for the forge.
    c.SetEventDone(event);
    c.CallEventHandler(event + "_end", "");
    c.SetEventDone(kVideoSeen);
    c.CallEventHandler(kVideoSeen, "");
    game.common.GotoRoom(kForge, 1, false);
  });
}

}  // namespace curio::game
