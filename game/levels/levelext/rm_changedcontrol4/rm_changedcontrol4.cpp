/*
 * Sets up a story room from tables and plays its scenes. The constructor fills the zones, pickups,
 * uses, dialogues and events that the room frame works from. The first words lead to Barrier; once
 * the barrier scene is won, an entry plays MagicTrace; the artifact's drop destroys the barrier
 * and leads to the second words, then to NewBarrier and the mini-game; the won mini-game leads to
 * the outro and the credits. Progress is shared through the done events, from which Story picks
 * the scene that is due on entry.
 */
#include "game/levels/levelext/rm_changedcontrol4/rm_changedcontrol4.hpp"

#include <memory>

#include "engine/engine.hpp"
#include "game/levels/levelext/levelext_chapter.hpp"
#include "game/rooms/room_api.hpp"

namespace curio::game {

namespace {
constexpr const char* kOpen = "opn_changedcontrol4";
constexpr const char* kPortal = "zz_brokenportal4";
constexpr const char* kShelving = "zz_ruinedshelving4";
constexpr const char* kBackpack = "zz_ladyasbackpack4";
// These event names tie the tables, Story and the scene methods together; the suffixes _inv, _beg
// and _end are added to some of them at run time, so a search for the full name will not find
// those calls.
constexpr const char* kFirstWords = "dlg_changedcontrol4_ladya4_2";
constexpr const char* kSecondWords = "dlg_changedcontrol4_ladya4_3";
constexpr const char* kBarrierSeen = "see_changedcontrol4_barrier4";
constexpr const char* kTraceSeen = "see_changedcontrol4_magictrace4";
constexpr const char* kNewBarrierSeen = "see_changedcontrol4_newbarrier4";
constexpr const char* kMonocle = "use_monocleofrecognition4";
constexpr const char* kArtifact = "use_artifactofimprisonment4";
constexpr const char* kSceneWin = "win_barriermagic4";
constexpr const char* kGameWin = "win_imprisonment4";
constexpr const char* kHairpin = "use_ladyashairpin4";
constexpr const char* kBrush = "get_alchemybrush4";
constexpr const char* kArtifactItem = "inv_artifactofimprisonment4";
constexpr const char* kArtifactPlace = "obj_changedcontrol4_use_artifactofimprisonment4";
constexpr const char* kArtifactAnim = "anm_changedcontrol4_use_artifactofimprisonment4";
constexpr const char* kArtifactStatic = "anm_changedcontrol4_artifactofimprisonment4_static";
constexpr const char* kBarrier = "anm_changedcontrol4_barrier_static";
constexpr const char* kFragments = "anm_changedcontrol4_barrier_fragments_static";
constexpr const char* kTrash = "anm_changedcontrol4_barrier_trash_fragments_static";
constexpr const char* kDestruction = "vid_changedcontrol4_barrier_destruction";
constexpr const char* kSceneGate = "gho_changedcontrol4_barriermagic4";
constexpr int kBarrierPictures = 12;
constexpr const char* kGameGate = "gmg_changedcontrol4_imprisonment4";
constexpr const char* kLibraryGate = "grm_changedcontrol4_storagelibrary4";
constexpr const char* kLadya = "anm_changedcontrol4_ladya_static";
constexpr const char* kGame = "mg_imprisonment4";
constexpr const char* kCredits = "rm_credits";
constexpr const char* kMagicEnv = "audio/levelext/env/aud_rm_changedcontrol4_magic_env";
constexpr const char* kFightMusic = "audio/aud_danger_fight_mus";
constexpr const char* kOutro = "vid_changedcontrol4_outro4";
constexpr const char* kOutroMusic = "audio/levelext/mus/aud_outro4_mus";
constexpr const char* kOutroVoice = "audio/levelext/voc/aud_vid_changedcontrol4_outro4_voc";
constexpr const char* kReagentPicture =
    "assets/levels/levelext/rm_changedhall4/zz_scatteredthings4/inv/inv_magicalreagent4_";
constexpr double kFightMusicEnd = 2.0;
constexpr double kFightMusicFade = 0.5;
constexpr double kTensionPause = 86;

// A looping picture shown and set playing.
Changes Running(const std::string& anim) { return {Show(anim), Play(anim)}; }
}  // namespace

RmChangedcontrol4::RmChangedcontrol4(Game& g) : RoomFrame(g, kName, "levelext") {
  auto done = DoneTest(game.cmn);
  const ZoneOpenArgs free_zone = FreeZoneOpen();
  // Each event listed under a zone has its row further down with the same zone, and the two have
  // to stay in step. The zones depend on one another: the portal holds the hairpin that opens the
  // backpack, the backpack holds a statue image for the shelving, and the shelving holds the oil
  // that goes back to the backpack.
  zones = {
      {.zone = kPortal,
       .events = {"get_magicalreagent4_3", "get_ladyashairpin4", "get_laserlens4", "use_portalbasrelief4"}},
      {.zone = kShelving,
       .events = {"get_nailpuller4", "get_magicalreagent4_2", kBrush, "get_oil4", "get_blacksmithsheart4",
                  "use_womanstatueimage4", "use_scientiststatueimage4", "use_amuletwings4", "use_amuletheart4",
                  "get_screensaver_4_4"},
       .open = free_zone},
      {.zone = kBackpack,
       .events = {"get_scientiststatueimage4", "get_pointer4", "get_screwdriver4", kHairpin, "use_oil4"}},
  };
  auto reagent = [](int n, const char* zone) {
    // For n = 3 this gives the event get_magicalreagent4_3 and a picture ending in 3; the item and
    // the counter carry no number, so the parts gather under one inventory item.
    const std::string x = "magicalreagent4_" + std::to_string(n);
    return PickupRow{.event = "get_" + x,
                     .zone = zone,
                     .item = "inv_magicalreagent4",
                     .picture = kReagentPicture + std::to_string(n),
                     .counter = "magicalreagent4"};
  };
  PickupRow reagent3 = reagent(3, kPortal);
  reagent3.final_state = {Del("spr_changedcontrol4_brokenportal4_magicalreagent4_3")};
  PickupRow reagent2 = reagent(2, kShelving);
  // The same sprite stands in the nail puller's row, as both items are taken by one tap; deleting
  // it in both rows gives the same picture whichever row is applied.
  reagent2.final_state = {Del("spr_changedcontrol4_ruinedshelving4_items")};
  reagent2.gate = "";
  pickups = {
      reagent3,
      {.event = "get_ladyashairpin4",
       .zone = kPortal,
       .final_state = {Del("spr_changedcontrol4_brokenportal4_ladyashairpin4")}},
      {.event = "get_laserlens4",
       .zone = kPortal,
       .final_state = {Del("spr_changedcontrol4_brokenportal4_laserlens4")}},
      // One tap on the nail puller takes the reagent's part lying on it as well.
      {.event = "get_nailpuller4",
       .zone = kShelving,
       .final_state = {Del("spr_changedcontrol4_ruinedshelving4_items")},
       .takes = {"get_magicalreagent4_2"}},
      reagent2,
      {.event = kBrush,
       .zone = kShelving,
       .final_state = {Del("spr_changedcontrol4_ruinedshelving4_alchemybrush4")},
       .gate = "",
       .by = {"use_womanstatueimage4", "use_scientiststatueimage4"}},
      {.event = "get_oil4", .zone = kShelving},
      {.event = "get_blacksmithsheart4", .zone = kShelving},
      {.event = "get_scientiststatueimage4",
       .zone = kBackpack,
       .final_state = {Del("spr_changedcontrol4_ladyasbackpack4_scientiststatueimage4")}},
      {.event = "get_pointer4",
       .zone = kBackpack,
       .final_state = {Del("spr_changedcontrol4_ladyasbackpack4_pointer4")}},
      {.event = "get_screwdriver4", .zone = kBackpack},
  };
  // Each pair's opening is built once and shared by both of its uses.
  const auto picture_open = std::make_shared<const Changes>(
      Changes{Del("anm_ruinedshelving4_picture_idle"), Del("spr_changedcontrol4_ruinedshelving4_painting1"),
              Show("anm_ruinedshelving4_picture_open"), Frame("anm_ruinedshelving4_picture_open", 800),
              Show("spr_changedcontrol4_ruinedshelving4_painting3")} +
      Reveal("ruinedshelving4", "magicalreagent4_2") + Reveal("ruinedshelving4", "nailpuller4"));
  const auto horse_open = std::make_shared<const Changes>(
      Changes{Del("anm_ruinedshelving4_horse_idle"), Show("spr_changedcontrol4_ruinedshelving4_horse2")} +
      EndPicture("anm_ruinedshelving4_horse_open", true) + Reveal("ruinedshelving4", "oil4") +
      Reveal("ruinedshelving4", "blacksmithsheart4"));
  // Two images open the picture and two amulet parts the horse: the second of a pair, whichever it is, plays the
  // opening after its own animation; the first only puts the idle picture back.
  struct Pair {
    const char* idle;
    const char* open;
    // What the opening leaves behind, applied when both uses of the pair are done.
    std::shared_ptr<const Changes> opened;
  };
  const Pair picture{"anm_ruinedshelving4_picture_idle", "anm_ruinedshelving4_picture_open", picture_open};
  const Pair horse{"anm_ruinedshelving4_horse_idle", "anm_ruinedshelving4_horse_open", horse_open};
  auto paired = [this, done](const std::string& x, const std::string& other, const Pair& p, const char* sound,
                             Changes room_view, bool brush) {
    // For x = "amuletwings4" the row gets the event use_amuletwings4, the animation
    // anm_ruinedshelving4_use_amuletwings4 and the sprite spr_ruinedshelving4_amuletwings4_idle,
    // so the scene has to name its objects this way.
    const std::string event = "use_" + x;
    const std::string anim = "anm_ruinedshelving4_use_" + x;
    // Copies for the callbacks below, which run after p and the constructor's locals are gone.
    const std::string idle = p.idle, open = p.open, snd = sound;
    const std::shared_ptr<const Changes> opened = p.opened;
    return UseRow{.event = event,
                  .zone = kShelving,
                  .final_state = Changes{Del(anim), Show("spr_ruinedshelving4_" + x + "_idle"),
                                         Show("spr_ruinedshelving4_" + x + "_use")} +
                                 room_view,
                  .after_final =
                      [this, other, opened] {
                        // On the first use the other event is not done and nothing happens here;
                        // after both, the row applies the opened state whichever order the uses
                        // came in.
                        if (game.cmn.IsEventDone(other)) Apply(engine(), *opened);
                      },
                  .with_anim = [this, idle] { SetAlpha(engine(), idle, 0); },
                  .stage =
                      [this, done, other, anim, idle, open, snd, brush](Step next) {
                        if (!game.cmn.IsEventDone(other)) {
                          // First of the pair: the idle picture that with_anim made transparent
                          // comes back, and the opening waits for the second item.
                          SetAlpha(engine(), idle, 1);
                          next();
                          return;
                        }
                        // Only the picture pair passes brush as true; the test keeps a brush
                        // already taken from being taken again.
                        if (brush && !done(kBrush)) Pickup(kBrush, false);
                        // The use animation is made transparent so that it does not cover the
                        // opening, and next goes to AnimPlay so that the rest of the use follows
                        // the opening.
                        SetAlpha(engine(), anim, 0);
                        game.cmn.AnimPlay(open, next, snd);
                      },
                  .keep_idle = true};
  };
  // Two guards fix an order: the oil needs the hairpin's use, which opens the backpack, and the
  // artifact needs the won barrier scene.
  uses = {
      {.event = "use_portalbasrelief4",
       .zone = kPortal,
       .before = {Attach("spr_brokenportal4_laserlens4", "anm_brokenportal4_use_portalbasrelief4"),
                  Attach("spr_brokenportal4_laserlens4_shadow", "anm_brokenportal4_use_portalbasrelief4"),
                  Attach("spr_brokenportal4_magicalreagent4_3", "anm_brokenportal4_use_portalbasrelief4")},
       .final_state = Changes{Del("spr_changedcontrol4_brokenportal4_door_close")} +
                      EndPicture("anm_brokenportal4_use_portalbasrelief4", true) +
                      Reveal("brokenportal4", "magicalreagent4_3") + Reveal("brokenportal4", "laserlens4") +
                      Changes{Show("spr_changedcontrol4_brokenportal4_portalbasrelief4"),
                              Show("spr_changedcontrol4_brokenportal4_door_open")}},
      paired("womanstatueimage4", "use_scientiststatueimage4", picture, "aud_ruinedshelving4_picture_open_2", {}, true),
      paired("scientiststatueimage4", "use_womanstatueimage4", picture, "aud_ruinedshelving4_picture_open",
             {Show("spr_changedcontrol4_ruinedshelving4_painting2")}, true),
      paired("amuletwings4", "use_amuletheart4", horse, "aud_ruinedshelving4_picture_open",
             {Show("spr_changedcontrol4_ruinedshelving4_amuletwings4")}, false),
      paired("amuletheart4", "use_amuletwings4", horse, "aud_ruinedshelving4_picture_open",
             {Show("spr_changedcontrol4_ruinedshelving4_amuletheart4")}, false),
      {.event = kHairpin,
       .zone = kBackpack,
       .final_state =
           Changes{Attach("spr_ladyasbackpack4_pointer4", "anm_ladyasbackpack4_oil4_idle"),
                   Attach("spr_ladyasbackpack4_pointer4_shadow", "anm_ladyasbackpack4_oil4_idle"),
                   Attach("spr_ladyasbackpack4_scientiststatueimage4", "anm_ladyasbackpack4_oil4_idle"),
                   Attach("spr_ladyasbackpack4_scientiststatueimage4_shadow", "anm_ladyasbackpack4_oil4_idle"),
                   Del("anm_ladyasbackpack4_use_ladyashairpin4"), Del("spr_changedcontrol4_ladyasbackpack4_close"),
                   Show("anm_ladyasbackpack4_oil4_idle"), Input("anm_ladyasbackpack4_oil4_idle")} +
           Reveal("ladyasbackpack4", "pointer4") + Reveal("ladyasbackpack4", "scientiststatueimage4") +
           Changes{Input("obj_ladyasbackpack4_use_oil4"), Show("spr_changedcontrol4_ladyasbackpack4_open")}},
      // The hairpin left the pointer and the statue image on the oil's idle animation, which goes with the oil's
      // use: they go back to the zone first, or they would leave with it untaken.
      {.event = "use_oil4",
       .zone = kBackpack,
       .before = {Attach("spr_ladyasbackpack4_pointer4", kBackpack),
                  Attach("spr_ladyasbackpack4_pointer4_shadow", kBackpack),
                  Attach("spr_ladyasbackpack4_scientiststatueimage4", kBackpack),
                  Attach("spr_ladyasbackpack4_scientiststatueimage4_shadow", kBackpack),
                  Del("anm_ladyasbackpack4_oil4_idle")},
       .final_state = EndPicture("anm_ladyasbackpack4_use_oil4", true) + Reveal("ladyasbackpack4", "screwdriver4"),
       .guard = [done] { return done(kHairpin); },
       .keep_idle = true},
      {.event = kMonocle,
       .before = {Play(kFragments), Play(kTrash)},
       .final_state = Changes{Del("anm_changedcontrol4_use_monocleofrecognition4")} +
                      Running("anm_changedcontrol4_monocleofrecognition4_static") +
                      Changes{Gate(kSceneGate), Show(kFragments), Show(kTrash)},
       .with_anim =
           [this] {
             // Both pictures stay at alpha 0 until 1.5 and reach 1 at 3.5, so the pieces fade in
             // during the monocle's use instead of appearing as soon as they are set playing. One
             // that the scene lacks is passed over.
             for (const char* f : {kFragments, kTrash})
               if (engine().scene.Exists(f))
                 engine().anim.Play(f, KeyRows(engine::Prop::Alpha, {{0, {0}}, {1.5, {0}}, {3.5, {1}}}, 0));
           }},
      // Its drop is the room's own (ArtifactDrop): the use is done only at the end of Ladya's second words.
      {.event = kArtifact,
       .final_state = Changes{Del(kArtifactAnim), Del(kDestruction), Del(kFragments), Del(kTrash)} +
                      Running(kArtifactStatic) + Changes{Hide(kBarrier), Stop(kBarrier)},
       .guard = [done] { return done(kSceneWin); }},
  };
  const std::string shelving_sound = "aud_ruinedshelving4_picture_idle";
  const std::vector<std::string> picture_idle = {"anm_ruinedshelving4_picture_idle"};
  const std::vector<std::string> horse_idle = {"anm_ruinedshelving4_horse_idle"};
  idles = {
      {.zone = kPortal, .item = "portalbasrelief4", .sound = "aud_brokenportal4_portalbasrelief4_idle"},
      {.zone = kShelving, .item = "womanstatueimage4", .sound = shelving_sound, .anims = picture_idle},
      {.zone = kShelving, .item = "scientiststatueimage4", .sound = shelving_sound, .anims = picture_idle},
      {.zone = kShelving, .item = "amuletwings4", .sound = "aud_ruinedshelving4_horse_idle", .anims = horse_idle},
      {.zone = kShelving, .item = "amuletheart4", .sound = "aud_ruinedshelving4_horse_idle", .anims = horse_idle},
      {.zone = kBackpack, .item = "ladyashairpin4", .sound = "aud_ladyasbackpack4_ladyashairpin4_idle"},
      {.zone = kBackpack, .item = "oil4", .sound = "aud_ladyasbackpack4_oil4_idle"},
  };
  bonuses = {{.event = "get_screensaver_4_4", .zone = kShelving}};
  // Each follow_up starts the next scene straight after the words. Story starts the same scene on
  // a later entry if the game was left between the two, so both paths have to call the same
  // method.
  dialogues = {
      {.event = kFirstWords,
       .final_state = {Stop("anm_changedcontrol4_ladya4_2_ladya_static")},
       .phrases = 3,
       .character = "anm_changedcontrol4_ladya4_2_ladya_static",
       .location = kLadya,
       .skip_pictures = {"vid_changedcontrol4_ladya4_2_1_skip"},
       .music = kFightMusic,
       .follow_up = [this] { Barrier(); }},
      {.event = kSecondWords,
       .final_state = {Stop("anm_changedcontrol4_ladya4_3_ladya_static"), Gate(kGameGate)},
       .phrases = 3,
       .character = "anm_changedcontrol4_ladya4_3_ladya_static",
       .location = kLadya,
       .skip_pictures = {"vid_changedcontrol4_ladya4_3_1_skip"},
       .music = "audio/aud_tension_1_mus",
       .music_pause = kTensionPause,
       .follow_up = [this] { NewBarrier(); },
       // The artifact's use counts only now: a game left before this point gives it back.
       .marks = {kArtifact}},
  };
  // The story animations leave everything in their final states, which a load replays; their start does nothing.
  auto story_animation = [this](const std::string& event, Changes final_state) {
    // Two rows answer the two calls SeeAnimation makes: for see_changedcontrol4_barrier4 the empty
    // handler stands under see_changedcontrol4_barrier4_beg and the final state under
    // see_changedcontrol4_barrier4_end.
    events.push_back({.event = event, .handler = [] {}, .also_under = {event + "_beg"}, .hint = false});
    events.push_back(
        {.event = event, .changes = std::move(final_state), .also_under = {event + "_end"}, .hint = false});
  };
  events = {
      {.event = kOpen,
       .handler =
           [this] {
             if (!InExpedition(game)) game.int_.RoomMapSetValue("storagecontrol4", false);
           },
       .instant = true,
       .from = "rm_changedhall4"},
      {.event = kGameWin,
       .handler =
           [this] {
             // A load also queues this for a mini-game started and not won.
             if (game.cmn.IsEventDone(kGameWin)) DeleteIfAny(engine(), kGameGate);
           },
       .hint = false},
      {.event = kSceneWin,
       .handler =
           [this] {
             // The event is asked first so that a call before the win leaves the scene's gate and
             // the barrier's pieces in place.
             if (!game.cmn.IsEventDone(kSceneWin)) return;
             Apply(engine(), {Del(kSceneGate), Del("anm_changedcontrol4_monocleofrecognition4_static"), Del(kFragments),
                              Del(kTrash), Input(kArtifactPlace)});
             // The won scene took the barrier's twelve pictures down one by one; where the scene is not loaded
             // (the expedition) or not entered again, the won room shows them gone all the same.
             for (int n = 1; n <= kBarrierPictures; ++n)
               SetAlpha(engine(), "spr_changedcontrol4_task" + std::to_string(n), 0);
             ShowGate(game, kLibraryGate, true);
           },
       .hint = false},
  };
  // These calls have to follow the assignment to events above, which would throw away rows pushed
  // earlier. The barrier's final state swaps the one-time animation for the loop and lets the
  // monocle's place take input.
  story_animation(kBarrierSeen, Changes{Del("anm_changedcontrol4_barrier")} + Running(kBarrier) +
                                    Changes{Input("obj_changedcontrol4_use_monocleofrecognition4")});
  story_animation(kTraceSeen, {Frame("anm_changedcontrol4_magictrace4", 800)});
  // The artifact's final state hid and stopped kBarrier; the new barrier brings the same loop
  // back, so its state has to be applied after the artifact's.
  story_animation(kNewBarrierSeen, Changes{Del("anm_changedcontrol4_newbarrier")} + Running(kBarrier));
  // The uses table holds a row for the artifact too, so its special drop is published last, over
  // the plain one.
  PublishDrops();
  PublishArtifactDrop();
}

void RmChangedcontrol4::Init() {
  RoomFrame::Init();
  // The frame's tap bindings publish the plain drop again; the artifact's own one takes its place.
  PublishArtifactDrop();
}

void RmChangedcontrol4::PublishArtifactDrop() {
  engine::Module::Publish(kArtifact, [this](const engine::Args&) { return ArtifactDrop(); });
}

// Handles the artifact dropped on its place, from the energy check to the destruction video.
// Returns an empty Json when the energy check refuses, false when the drop does not count, and
// true once the scene has begun. It does not mark the use as done; the second words do that
// through marks, so leaving before their end lets the player use the artifact again.
Json RmChangedcontrol4::ArtifactDrop() {
  Cmn& c = game.cmn;
  if (!game.port_common.CheckEnergy("use", false)) return Json();
  if (c.IsEventDone(kArtifact) || !c.IsEventDone(kSceneWin) || !c.ApplyObj(kArtifactItem, kArtifactPlace)) return false;
  c.CallEventHandler(std::string(kArtifact) + "_inv", "");
  c.CallEventHandler(std::string(kArtifact) + "_beg", "");
  // Input stays locked through the animation and the video; BarrierDestroyed is what releases it,
  // so a new way out of this sequence has to reach that method too.
  game.int_.Lock(true);
  c.AnimPlay(
      kArtifactAnim,
      [this] {
        auto& e = engine();
        Apply(e, {Hide(kArtifactAnim), Hide(kBarrier), Show(kDestruction)});
        Apply(e, Running(kArtifactStatic));
        // The destruction plays in the scene, without a skip; without its video the story goes on at once.
        if (!e.video.Play(kDestruction, [this] { BarrierDestroyed(); })) BarrierDestroyed();
      },
      "aud_use_artifactofimprisonment4");
  return true;
}

// Ends what ArtifactDrop began: releases its lock, reports the use's _end and starts the second
// words. The artifact's event is still not done here; it becomes so at the dialogue's end.
void RmChangedcontrol4::BarrierDestroyed() {
  game.int_.Lock(false);
  game.cmn.CallEventHandler(std::string(kArtifact) + "_end", "");
  StartDialogue(kSecondWords);
  game.cmn.StopAudio("env", kMagicEnv, 0);
}

void RmChangedcontrol4::OnPreOpen() {
  // The outro starts on a black room; the next level load builds the scene anew.
  if (game.cmn.IsEventDone(kGameWin)) Apply(engine(), {Tint(Name(), 0, 0, 0)});
}

void RmChangedcontrol4::ExpeditionCorrection() {
  DeleteIfAny(engine(), kLadya);
  DeleteIfAny(engine(), kArtifactStatic);
}

void RmChangedcontrol4::PlayMagicEnv() { game.cmn.PlayAudio("env", kMagicEnv, 1, 0, std::nullopt); }

// Works from the done events alone, so the story can go on after the game was left between scenes.
// With the second words done but the new barrier not seen, the chain falls to NewBarrier; with it
// seen and the mini-game not won, no scene plays and the gate opened by the second words leads on.
void RmChangedcontrol4::Story() {
  Cmn& c = game.cmn;
  auto done = DoneTest(c);
  // The magic hums while a barrier stands.
  if ((done(kBarrierSeen) && !done(kArtifact)) || (done(kNewBarrierSeen) && !done(kGameWin))) PlayMagicEnv();
  if (!done(kOpen)) FirstVisit();
  // One story step per entry: the first that is due.
  if (!done(kFirstWords))
    StartDialogue(kFirstWords);
  else if (!done(kBarrierSeen))
    Barrier();
  else if (done(kSceneWin) && !done(kTraceSeen))
    MagicTrace();
  else if (done(kSecondWords) && !done(kNewBarrierSeen))
    NewBarrier();
  else if (done(kGameWin))
    SeeOutro4();
}

// Plays a story animation through PlayLocked, between the event's _beg and _end calls. The event
// is marked done only after the animation has ended, so a game left in the middle plays it again
// on a later entry.
void RmChangedcontrol4::SeeAnimation(const std::string& event, const std::string& anim, const std::string& sound,
                                     Step next) {
  game.cmn.CallEventHandler(event + "_beg", "");
  PlayLocked(anim, sound, [this, event, next] {
    // Marked before next runs, because next may leave the room, as NewBarrier's does.
    game.cmn.SetEventDone(event);
    game.cmn.CallEventHandler(event + "_end", "");
    if (next) next();
  });
}

void RmChangedcontrol4::Barrier() {
  // The music change runs on its own wait, beside the animation and not after it: the fight music
  // started by the first words fades out and PlayMusEnv takes over.
  game.cmn.WaitAndRun(Action(Name() + "_fight_music_end",
                             [this] {
                               game.cmn.StopAudio("mus", kFightMusic, kFightMusicFade);
                               game.rules.PlayMusEnv();
                             }),
                      kFightMusicEnd);
  SeeAnimation(kBarrierSeen, "anm_changedcontrol4_barrier", "aud_changedcontrol4_barrier", [this] {
    game.interface.KeyTaskAdd(KeyTaskOf(LevelextProgressRows(), kBarrierSeen), true, nullptr, nullptr);
    PlayMagicEnv();
  });
}

// Started by Story, so it plays on the first entry after the barrier scene is won.
void RmChangedcontrol4::MagicTrace() {
  SeeAnimation(kTraceSeen, "anm_changedcontrol4_magictrace4", "aud_changedcontrol4_magictrace4", [this] {
    game.interface.KeyTaskAdd(KeyTaskOf(LevelextProgressRows(), kTraceSeen), true, nullptr, nullptr);
  });
}

// Ends by moving to the mini-game. Once the event is done, Story does not call this again, and a
// player who comes back with the mini-game unfinished uses its gate.
void RmChangedcontrol4::NewBarrier() {
  SeeAnimation(kNewBarrierSeen, "anm_changedcontrol4_newbarrier", "aud_changedcontrol4_barrier_2", [this] {
    PlayMagicEnv();
    game.common.GotoRoom(kGame, 0, false);
  });
}

void RmChangedcontrol4::SeeOutro4() {
  Cmn& c = game.cmn;
  // Room sounds and music stop first, since the video brings its own two tracks; the interface
  // hidden here is not shown again by OutroEnd, which goes on to the credits.
  c.StopAllEnv("", false);
  c.StopAllMus();
  c.InterfaceSetVisible(false);
  // The video dialog blocks input while it plays; the outro takes no lock of its own.
  StoryVideo(*this, kOutro, {{"sfx", kOutroMusic}, {"voc", kOutroVoice}}, false,
             [this](bool skipped) { OutroEnd(skipped); });
}

// The outro records no event: every entry with the imprisonment won plays it again, up to the credits, which mark
// the chapter won.
void RmChangedcontrol4::OutroEnd(bool) {
  // Skipped or watched to the end, the outro finishes the same way, so the argument has no name.
  auto& e = engine();
  engine::Bridge& bridge = e.bridge();
  // An empty answer counts as no, so the placement is requested only when the bridge reports
  // marketing as present.
  if (bridge.MarketingPresent().value_or(false))
    bridge.Request(engine::bridge_req::kPlacement, Json{{"name", "after_outro_ext"}});
  bridge.Analytics("FinishBG");
  // Profiles and settings are written before the room change, which comes last.
  game.common.SaveProfiles();
  e.profiles.SaveSettings();
  game.cmn.SetCursor(CURSOR_DEFAULT);
  game.common.GotoRoom(kCredits, 0, false);
}

}  // namespace curio::game
