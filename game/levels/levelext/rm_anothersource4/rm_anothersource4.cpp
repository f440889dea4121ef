/*
 * Runs one story room of the bonus chapter. The constructor fills the frame's tables (zones,
 * pickups, uses, dialogues, events) with data and small callbacks, and Story, on entry, picks the
 * first story step whose event is not yet done. Steps hand over to each other through callbacks:
 * the trap video starts the dialogue, whose follow-up plays Ladya's leaving. Progress lives in the
 * done events, and the story steps set theirs in an end callback, so a step broken off earlier is
 * picked up again.
 */
#include "game/levels/levelext/rm_anothersource4/rm_anothersource4.hpp"

#include "engine/engine.hpp"
#include "game/levels/levelext/levelext_chapter.hpp"
#include "game/rooms/room_api.hpp"

namespace curio::game {

namespace {
constexpr const char* kOpen = "opn_anothersource4";
constexpr const char* kFolio = "zz_openfolio4";
constexpr const char* kSource = "zz_desecratesource4";
constexpr const char* kTrap = "see_anothersource4_trap4";
constexpr const char* kLadya = "dlg_anothersource4_ladya4_1";
constexpr const char* kLeaves = "see_anothersource4_ladyaleaves";
constexpr const char* kTrip = "see_anothersource4_trip4";
constexpr const char* kPurification = "see_anothersource4_purification4";
constexpr const char* kPhoto = "use_photowithaddress4";
constexpr const char* kSpell = "use_spellofrelease4";
constexpr const char* kSceneWin = "win_realitycomparison4";
constexpr const char* kGameWin = "win_cleansingfromfilth4";
constexpr const char* kReturn = "see_anotherstore4_returnbymotorbike4";
// The cube's use opens this gate and the won scene deletes it; the game's gate below goes with its
// win, and the house gate is shown after the photo's use.
constexpr const char* kSceneGate = "gho_anothersource4_realitycomparison4";
constexpr const char* kGameGate = "gmg_anothersource4_cleansingfromfilth4";
constexpr const char* kHouseGate = "grm_anothersource4_ladyashouse4";
constexpr const char* kLeavesAnim = "anm_anothersource4_ladyaleaves";
constexpr const char* kFolioView = "anm_anothersource4_openfolio4";
// The dialogue starts this track and LadyaLeaves stops it by the same name, so both must go on
// using one constant.
constexpr const char* kFightMusic = "audio/aud_danger_fight_mus";
constexpr const char* kKeeperVoice = "audio/levelext/voc/aud_anothersource4_keepervoice_2_voc";
constexpr const char* kKeeperCaption = "sub_anothersource4_keepervoice_2";
// Each task name serves twice: as the key task given to the interface and as the flag kept under
// kOpen that says it was given.
constexpr const char* kTask6 = "task_4_6";
constexpr const char* kTask8 = "task_4_8";
// A prefix, not a full name: with "filth" added it gives
// "spr_anothersource4_cleansingfromfilth4_filth".
constexpr const char* kApparatus = "spr_anothersource4_cleansingfromfilth4_";
constexpr double kMusicStop = 2.0, kMusicFade = 0.5, kKeeperTime = 3.0;

// A freed pickup of the desecrated source: its sprite takes input and its sparkle area is lit.
Changes Free(const std::string& x) {
  // For "toywall4" the two objects are "spr_desecratesource4_toywall4" and
  // "gfx_desecratesource4_toywall4", so a new find's scene objects must follow both patterns.
  return {Input("spr_desecratesource4_" + x), Activate("gfx_desecratesource4_" + x)};
}
}  // namespace

RmAnothersource4::RmAnothersource4(Game& g) : RoomFrame(g, kName, "levelext") {
  auto done = DoneTest(game.cmn);
  zones = {
      {.zone = kFolio,
       .events = {"use_cubeofdata4_2", kSpell},
       .env = "audio/levelext/env/aud_zz_openfolio4_env",
       .env_fade = kZoneEnvFade},
      {.zone = kSource,
       .events = {"get_wyvernsscale4", "get_magicalstencil4", "get_toywall4", "get_magicalsymbol4_5", "get_clothpouch4",
                  "use_ritualdagger4", "use_bamboocane4", "get_screensaver_4_2"},
       .env = "audio/levelext/env/aud_zz_desecratesource4_env",
       .env_fade = kZoneEnvFade},
  };
  // The source's pickups ask no economy gate; each leaves its picture in the room view too. A tap on either item
  // of a pair takes both, the tapped one first.
  auto source_pickup = [this](const std::string& x, const char* partner) {
    // The short name x yields the rest: "toywall4" gives the event "get_toywall4" and the room
    // picture "spr_anothersource4_desecratesource4_toywall4".
    PickupRow r{.event = "get_" + x,
                .zone = kSource,
                .final_state = {Del("spr_anothersource4_desecratesource4_" + x)},
                .gate = ""};
    // A null partner marks a find that is taken alone, as the scale is. The callback keeps the
    // bare pointer, which holds because the callers pass string literals.
    if (partner) {
      r.follow_up = [this, partner] { Pickup(partner, false); };
      r.by = {partner};
    }
    return r;
  };
  // The event name carries the part's number 5 but the inventory item does not, so item, picture
  // and counter are set by hand on top of the common row.
  PickupRow symbol = source_pickup("magicalsymbol4_5", "get_clothpouch4");
  symbol.item = "inv_magicalsymbol4";
  symbol.picture = "assets/levels/levelext/rm_anotherstore4/zz_mechanicaldoll4/inv/inv_magicalsymbol4_5";
  symbol.counter = "magicalsymbol4";
  pickups = {
      source_pickup("wyvernsscale4", nullptr),
      source_pickup("magicalstencil4", "get_toywall4"),
      source_pickup("toywall4", "get_magicalstencil4"),
      symbol,
      source_pickup("clothpouch4", "get_magicalsymbol4_5"),
  };
  // Shared by the use's animation and its end picture, which must name the same object.
  const std::string cube_anim = "anm_openfolio4_use_cubeofdata4_2";
  uses = {
      {.event = kSpell,
       .zone = kFolio,
       .final_state = {Del("anm_openfolio4_use_spellofrelease4"), Del("anm_openfolio4_sphere_static"),
                       Del("anm_openfolio4_sphere_dissapearing"), Show("anm_openfolio4_spellofrelease4_static"),
                       Play("anm_openfolio4_spellofrelease4_static"), Input("obj_openfolio4_use_cubeofdata4_2"),
                       Show("spr_anothersource4_openfolio4_book_open")},
       .after_final =
           [this] {
             // The sequence is changed before Play so that the view starts on the spell's picture.
             if (engine::Object* o = engine().scene.Find(kFolioView)) o->more.edit().sequence = "static_spell";
             Apply(engine(), {Play(kFolioView)});
           },
       // The sphere vanishes after the cast; the use ends with it.
       .stage =
           [this](Step next) {
             // Hiding is enough here, because the final state deletes both objects. Left visible,
             // they would show together with the vanishing sphere.
             Apply(engine(), {Hide("anm_openfolio4_use_spellofrelease4"), Hide("anm_openfolio4_sphere_static")});
             game.cmn.AnimPlay("anm_openfolio4_sphere_dissapearing", next, "");
           }},
      // The cube's use place takes it only after the spell, on the folio's gate as on the place itself.
      {.event = "use_cubeofdata4_2",
       .zone = kFolio,
       .item = "inv_cubeofdata4",
       .place = "obj_openfolio4_use_cubeofdata4_2",
       .anim = cube_anim,
       .sound = "aud_use_cubeofdata4_2",
       .before = {Del("anm_openfolio4_spellofrelease4_static"), Del("anm_openfolio4_cubeofdata4_2_idle")},
       .final_state = Changes{Del(kFolioView)} + EndPicture(cube_anim, false) + Changes{Gate(kSceneGate)},
       .guard = [done] { return done(kSpell); }},
      // A scale still lying on the dagger's place is taken first.
      {.event = "use_ritualdagger4",
       .zone = kSource,
       .final_state = EndPicture("anm_desecratesource4_use_ritualdagger4", true) + Free("magicalstencil4") +
                      Free("toywall4") + Changes{Show("spr_anothersource4_desecratesource4_ritualdagger4")},
       .takes = {"get_wyvernsscale4"}},
      {.event = "use_bamboocane4",
       .zone = kSource,
       .final_state = EndPicture("anm_desecratesource4_use_bamboocane4", true) + Free("magicalsymbol4_5") +
                      Free("clothpouch4") +
                      Changes{Hide("spr_anothersource4_desecratesource4_grid"),
                              Show("spr_anothersource4_desecratesource4_bamboocane4")}},
      // The photo's end steps run at its animation's end; the trip video that follows marks it done.
      {.event = kPhoto,
       .final_state = EndPicture("anm_anothersource4_use_photowithaddress4", false),
       .after_final = [this] { ShowGate(game, kHouseGate, true); },
       .stage =
           [this](Step) {
             // The step passed in goes unused, so the lock is lifted and the "_end" handler called
             // by hand. An open zone is closed before the trip video starts over the room.
             game.int_.Lock(false);
             game.cmn.CallEventHandler(std::string(kPhoto) + "_end", "");
             if (game.common.IsInSubRoom()) game.cmn.CloseSubRoom(false);
             Trip();
           }},
  };
  dialogues = {
      {.event = kLadya,
       .phrases = 3,
       .character = "anm_anothersource4_ladya4_1_ladya_static",
       .location = kLeavesAnim,
       .skip_pictures = {"vid_anothersource4_ladya4_1_skip"},
       .music = kFightMusic,
       .follow_up = [this] { LadyaLeaves(); },
       .hint = engine::Fields("type", "click", "clk_obj", "obj_anothersource4_ladya4_1", "room", kName)},
  };
  idles = {
      {.zone = kFolio, .item = "spellofrelease4", .sound = "aud_openfolio4_spellofrelease4_idle"},
      {.zone = kFolio, .item = "cubeofdata4_2", .sound = "aud_openfolio4_cubeofdata4_2_idle"},
      {.zone = kSource, .item = "ritualdagger4", .sound = "aud_desecratesource4_ritualdagger4_idle"},
      {.zone = kSource, .item = "bamboocane4", .sound = "aud_desecratesource4_bamboocane4_idle"},
  };
  bonuses = {{.event = "get_screensaver_4_2",
              .zone = kSource,
              .room_copy = "spr_anothersource4_desecratesource4_screensaver_4_2"}};
  // The win's handler copies this text, since it runs long after the constructor's local is gone.
  const std::string apparatus = kApparatus;
  events = {
      {.event = kOpen, .handler = [] {}, .from = "rm_storagecontrol4"},
      {.event = kTrap, .hint = false},
      {.event = kPurification, .hint = false},
      {.event = kTrip,
       .changes = {Del("spr_anothersource4_bike"), Del("anm_anothersource4_use_photowithaddress4")},
       .hint = false},
      {.event = kLeaves, .changes = {Del(kLeavesAnim)}, .hint = false},
      // What the player does in the cleansing's scene shows on the room's picture of it.
      {.event = "get_ritualdagger4", .changes = {Del(apparatus + "ritualdagger4")}, .hint = false},
      {.event = "use_magicalsymbol4",
       .changes = {Show(apparatus + "symbols_green")},
       .also_under = {"use_magicalsymbol4_end"},
       .hint = false},
      {.event = "use_essenceofpurity4",
       .changes = {Show(apparatus + "essenceofpurity4")},
       .also_under = {"use_essenceofpurity4_end"},
       .hint = false},
      {.event = kGameWin,
       .handler =
           [this, apparatus] {
             // A load also queues this for a mini-game started and not won.
             if (!game.cmn.IsEventDone(kGameWin)) return;
             // Clears the pictures that the two uses above put up along with the dirty ones, then
             // shows the finished set, so the two states never mix.
             Apply(engine(), {Del(kGameGate), Del(apparatus + "filth"), Del(apparatus + "disassembled_mg"),
                              Del(apparatus + "symbols_green"), Del(apparatus + "essenceofpurity4"),
                              Show(apparatus + "collected_mg"), Show(apparatus + "filth_clean"),
                              Show(apparatus + "symbols_white")});
           },
       .hint = false},
      {.event = kSceneWin,
       .handler =
           [this] {
             // The same test as for the game's win: without it, a call before the win would remove
             // a gate the player still needs.
             if (game.cmn.IsEventDone(kSceneWin)) DeleteIfAny(engine(), kSceneGate);
           },
       .hint = false},
  };
  PublishDrops();
}

void RmAnothersource4::PreOpen() {
  // Undoes the trip's darkening, in every mode.
  Apply(engine(), {Tint(Name(), 1, 1, 1)});
  // The reset comes before the base call, so that it cannot wipe out a black tint set by OnPreOpen
  // afterwards.
  RoomFrame::PreOpen();
}

void RmAnothersource4::OnPreOpen() {
  // The room fades in black behind the video its Open starts.
  Cmn& c = game.cmn;
  // The two cases mirror Story's tests for Trap and Purification and must change with them. With
  // the trap done and the game won, the room is black until the purification is done, then stays
  // lit.
  if (!c.IsEventDone(kTrap) || (c.IsEventDone(kGameWin) && !c.IsEventDone(kPurification)))
    Apply(engine(), {Tint(Name(), 0, 0, 0)});
}

void RmAnothersource4::Story() {
  Cmn& c = game.cmn;
  // Comes ahead of the rest because the task flags below are kept under this same event.
  if (!c.IsEventDone(kOpen)) FirstVisit();
  if (!c.IsEventDone(kTrap))
    Trap();
  else if (!c.IsEventDone(kLadya))
    StartDialogue(kLadya);
  else if (!c.IsEventDone(kLeaves))
    LadyaLeaves();
  else if (c.IsEventDone(kGameWin) && !c.IsEventDone(kPurification))
    Purification();
  // The key tasks come once each: their flags stay in the room's first-entry record.
  if (c.IsEventDone(kSceneWin) && !EntryFlag(game, kOpen, kTask6)) {
    // One task at most per entry: if both are due, this branch wins and task 8 waits for a later
    // entry, when task 6 has its flag.
    KeeperVoice();
  } else if (c.IsEventDone(kReturn) && !EntryFlag(game, kOpen, kTask8)) {
    game.interface.KeyTaskAdd(kTask8, true, nullptr, nullptr);
    SetEntryFlag(game, kOpen, kTask8);
  }
}

// Sets the event before calling its handler, then lifts the black tint before the dialogue, which
// would otherwise play in a dark room. The video's bool is ignored, so either value leads on to
// the dialogue.
void RmAnothersource4::Trap() {
  StoryVideo(*this, "vid_anothersource4_trap4", {{"sfx", "audio/levelext/mus/aud_trap_mus"}}, false, [this](bool) {
    game.cmn.SetEventDone(kTrap);
    game.cmn.CallEventHandler(kTrap, "");
    Apply(engine(), {Tint(Name(), 1, 1, 1)});
    StartDialogue(kLadya);
  });
}

void RmAnothersource4::LadyaLeaves() {
  PlayLocked(kLeavesAnim, "aud_anothersource4_ladyaleaves", [this] {
    game.cmn.SetEventDone(kLeaves);
    game.cmn.CallEventHandler(kLeaves, "");
    // The task is looked up in the progress rows by this event, so the rows must keep an entry for
    // it.
    game.interface.KeyTaskAdd(KeyTaskOf(LevelextProgressRows(), kLeaves), true, nullptr, nullptr);
  });
  // Runs beside the animation, not after it: the music starts to fade at 2.0 and, with the 0.5
  // fade, is out at about 2.5, whatever the animation's length.
  game.cmn.WaitAndRun(Action(Name() + "_fight_music_end",
                             [this] {
                               game.cmn.StopAudio("mus", kFightMusic, kMusicFade);
                               game.rules.PlayMusEnv();
                             }),
                      kMusicStop);
}

void RmAnothersource4::KeeperVoice() {
  // A step cut short before its end comes again on the next entry: the flag is set only then.
  game.int_.Lock(true);
  game.cmn.PlayAudio("voc", kKeeperVoice, 0, 0, std::nullopt);
  game.cmn.ShowBbt(kKeeperCaption, 0, false);
  // The timer, not the end of the recording, lifts the lock and hides the caption; a longer voice
  // line needs a larger kKeeperTime.
  game.cmn.WaitAndRun(Action(Name() + "_keeper_voice",
                             [this] {
                               game.int_.Lock(false);
                               game.interface.KeyTaskAdd(kTask6, true, nullptr, nullptr);
                               SetEntryFlag(game, kOpen, kTask6);
                               game.interface.widgets.blackbartext.Hide();
                             }),
                      kKeeperTime);
}

void RmAnothersource4::Trip() {
  StoryVideo(*this, "vid_anothersource4_trip4", {{"sfx", "audio/levelext/mus/aud_trip_mus"}}, true, [this](bool) {
    // The photo's use counts as done here and not when its animation ends, so breaking off the
    // video leaves both events open. They are set before GotoRoom, which leaves this room.
    game.cmn.SetEventDone(kPhoto);
    game.cmn.SetEventDone(kTrip);
    game.cmn.CallEventHandler(kTrip, "");
    game.common.GotoRoom("rm_ladyashouse4", 0, false);
  });
}

// Reached from Story once the cleansing is won. Unlike Trap it does not restore the tint: the
// player moves on to the next room, and PreOpen resets it on a later entry.
void RmAnothersource4::Purification() {
  StoryVideo(*this, "vid_anothersource4_purification4", {{"sfx", "audio/levelext/mus/aud_purification_mus"}}, false,
             [this](bool) {
               game.cmn.SetEventDone(kPurification);
               game.cmn.CallEventHandler(kPurification, "");
               game.common.GotoRoom("rm_changedhall4", 0, false);
             });
}

}  // namespace curio::game
