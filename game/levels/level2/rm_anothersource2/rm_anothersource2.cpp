/*
 * Runs the chapter's last room, from the bushes to the switch to the next chapter. The constructor
 * fills the tables for RoomFrame; the poisoned syringe opens the way to the magic source, where
 * the porcelain goblet is filled. The first conversation gives the bracelet and opens the place
 * for the filled goblet, whose use starts the second conversation. That one ends in the keeper's
 * video and the fight, and an entry after the won fight plays the outro, saves and switches level.
 * Story() resumes this chain from the done flags, and the room's own colours, read in Init(), are
 * put back at each entry.
 */
#include "game/levels/level2/rm_anothersource2/rm_anothersource2.hpp"

#include "engine/engine.hpp"
#include "game/rooms/room_api.hpp"

namespace curio::game {

namespace {
constexpr const char* kOpen = "opn_anothersource2";
constexpr const char* kSource = "zz_magicsource2";
constexpr const char* kStatue = "zz_scientiststatue2";
constexpr const char* kStones = "zz_pileofstones2";
constexpr const char* kLadya1 = "dlg_anothersource2_ladya2_1";
constexpr const char* kLadya2 = "dlg_anothersource2_ladya2_2";
constexpr const char* kKeeper = "see_anothersource2_keeperappearance2";
constexpr const char* kFight = "win_fightwithladya2";
constexpr const char* kFightGate = "gmg_anothersource2_fightwithladya2";
constexpr const char* kStonesFlag = "opn_pileofstones2";
constexpr const char* kWater = "vid_magicsource2_water_static";
constexpr const char* kGobletVideo = "vid_magicsource2_use_porcelaingoblet2";
constexpr const char* kGiveLipsync = "obj_anothersource2_ladya2_1_ladya_give_lipsink";
constexpr const char* kGive = "anm_anothersource2_ladya2_1_ladya_give";
constexpr const char* kUpHand = "anm_scientiststatue2_static_up_hand";
constexpr const char* kOutroVideo = "vid_anothersource2_outro2";
}  // namespace

RmAnothersource2::RmAnothersource2(Game& g) : RoomFrame(g, kName, "level2") {
  // The lambdas below take this by copy, since they run after the constructor has returned and a
  // reference to the local would dangle.
  auto done = DoneTest(game.cmn);
  const ZoneOpenArgs wide = FreeZoneOpen();
  zones = {
      {.zone = kSource,
       .events = {"get_gobletwithessence2", "use_porcelaingoblet2"},
       .open = wide,
       .env = "audio/level2/env/aud_zz_magicsource2_env"},
      {.zone = kStatue,
       .events = {"get_magnifyingglass2", "get_pesticiderecipe2", "use_squarecap2", "use_sextant2",
                  "get_screensaver_2_6"},
       .open = wide},
      {.zone = kStones,
       .events = {"get_sextant2", "clk_debris2"},
       .Open =
           [this] {
             // Once() uses up the flag at the first opening, so later openings stay without the
             // text.
             if (Once(kStonesFlag)) game.cmn.ShowBbt("bbt_pileofstones2_open", 0, false);
           }},
  };
  // The sextant is the one pickup here left to the player's tap, and clk_debris2 has to open it
  // first. The rows with .by name the uses that may hand the item out; the statue's two items name
  // both uses, because either can be the second.
  pickups = {
      // Taken for the player by the porcelain goblet's use, the glass and the recipe by the statue's second use.
      {.event = "get_gobletwithessence2", .zone = kSource, .gate = "", .by = {"use_porcelaingoblet2"}},
      {.event = "get_magnifyingglass2",
       .zone = kStatue,
       .final_state = {Del("spr_anothersource2_scientiststatue2_magnifyingglass2")},
       .gate = "",
       .by = {"use_squarecap2", "use_sextant2"}},
      {.event = "get_pesticiderecipe2",
       .zone = kStatue,
       .final_state = {Del("spr_anothersource2_scientiststatue2_pesticiderecipe2")},
       .gate = "",
       .by = {"use_squarecap2", "use_sextant2"}},
      {.event = "get_sextant2", .zone = kStones, .final_state = {Del("spr_anothersource2_pileofstones2_sextant2")}},
  };
  // A guard holds a use back until an earlier event is done. The source's guard asks for
  // use_poisonedsyringe2, the same use that puts up the gate to the source's zone.
  uses = {
      {.event = "use_porcelaingoblet2",
       .zone = kSource,
       .anim = "-",
       .before = {Del("vid_magicsource2_porcelaingoblet2_idle")},
       .final_state = {Del(kGobletVideo)},
       .guard = [done] { return done("use_poisonedsyringe2"); },
       // A video in place of the use animation, its sound given by path.
       .stage =
           [this](Step next) {
             auto& e = engine();
             // The goblet's video takes the place of the running water, so the water is hidden
             // here and stopped below; follow_up brings it back.
             Apply(e, {Hide(kWater), Show(kGobletVideo)});
             e.video.Stop(kWater);
             // If the video is absent or does not start, next() is called directly. Otherwise the
             // use would wait for an end that does not come, and the goblet would stay unfilled.
             if (!e.scene.Exists(kGobletVideo) || !e.video.Play(kGobletVideo, next)) next();
             game.cmn.PlayAudio("sfx", "audio/level2/sfx/aud_use_porcelaingoblet2", 0, 0, std::nullopt);
           },
       .follow_up =
           [this] {
             // The filled goblet is shown first so that Pickup() has a visible sprite to take; the
             // water video returns after that.
             Apply(engine(), {Show("spr_magicsource2_gobletwithessence2")});
             Pickup("get_gobletwithessence2", false);
             Apply(engine(), {Show(kWater)});
             if (engine().scene.Exists(kWater)) engine().video.Play(kWater, nullptr, true);
           }},
      {.event = "use_squarecap2",
       .zone = kStatue,
       .before = {Del("anm_scientiststatue2_statue_light_1"), Show("anm_scientiststatue2_statue_light_2")},
       .final_state = {Show("anm_scientiststatue2_use_squarecap2"), Frame("anm_scientiststatue2_use_squarecap2", 1000),
                       Show("anm_anothersource2_scientiststatue2_squarecap2"),
                       Play("anm_anothersource2_scientiststatue2_squarecap2")},
       .after_final =
           [this, done] {
             // True in whichever of the two statue uses comes second; the sextant's row makes the
             // mirrored check. After the first use the statue keeps its lowered hand.
             if (done("use_sextant2")) StatueFinal();
           },
       .stage = StatueStage("use_sextant2"),
       .follow_up = [this] { StatueHandsOut("use_sextant2"); },
       // The idle animations are the statue's own and stay until both uses are done.
       .keep_idle = true},
      // The object the sextant frees is a plain target: nothing is bound to it, so it takes no input.
      {.event = "use_sextant2",
       .zone = kStatue,
       .final_state = {Show("anm_scientiststatue2_use_sextant2"), Frame("anm_scientiststatue2_use_sextant2", 1000),
                       Activate("gfx_scientiststatue2_object"), Show("spr_anothersource2_scientiststatue2_sextant2")},
       .after_final =
           [this, done] {
             if (done("use_squarecap2")) StatueFinal();
           },
       .stage = StatueStage("use_squarecap2"),
       .follow_up = [this] { StatueHandsOut("use_squarecap2"); },
       .keep_idle = true},
      {.event = "use_poisonedsyringe2",
       .before = {Del("anm_anothersource2_thornybushes_static")},
       .final_state = {Show("anm_anothersource2_use_poisonedsyringe2"),
                       Frame("anm_anothersource2_use_poisonedsyringe2", 800), Gate("gzz_anothersource2_magicsource2")}},
      // Ladya's place takes input only after the first conversation; a goblet dropped on it before that is not
      // taken either. The use is done by the end of the second conversation, which its animation starts.
      {.event = "use_gobletwithessence2",
       .before = {Del("anm_anothersource2_ladya1_static_1"), Play("anm_anothersource2_gobletwithessence2_light")},
       .final_state = {Del("anm_anothersource2_use_gobletwithessence2"), Show("anm_anothersource2_ladya1_static_2"),
                       Play("anm_anothersource2_ladya1_static_2")},
       .after_final =
           [this] {
             // Comes after final_state, which has just shown the figure's second animation, so the
             // goblet's light can be tied to it. Both are looked up first because either may be
             // gone; ExpeditionCorrection() deletes the figure, for one.
             auto& s = engine().scene;
             if (s.Exists("anm_anothersource2_gobletwithessence2_light") &&
                 s.Exists("anm_anothersource2_ladya1_static_2"))
               s.Attach("anm_anothersource2_gobletwithessence2_light", "anm_anothersource2_ladya1_static_2");
           },
       .guard = [done] { return done(kLadya1); },
       .stage =
           [this](Step) {
             // The continuation is left unused on purpose: the second conversation takes over the
             // end of this use. The lock is released and the end handler called by hand, so that
             // the goblet's end picture is there before the conversation starts. The event is
             // marked done in kLadya2's follow_up.
             game.int_.Lock(false);
             game.cmn.CallEventHandler("use_gobletwithessence2_end", "");
             StartDialogue(kLadya2);
           }},
  };
  clicks = {
      // The debris' animation stays as the picture of the moved stones; nothing is bound to it.
      {.event = "clk_debris2",
       .zone = kStones,
       .place = "obj_pileofstones2_clk_debris2",
       .final_state = {Del("spr_anothersource2_pileofstones2_stones"), Show("anm_pileofstones2_clk_debris2"),
                       Frame("anm_pileofstones2_clk_debris2", 800), Input("spr_pileofstones2_sextant2"),
                       Activate("gfx_pileofstones2_sextant2")},
       .follow_up = [this] { game.cmn.ShowBbt("bbt_pileofstones2_clk_debris2", 0, false); }},
  };
  // The first conversation has five phrases and .handover = 5, so the bracelet changes hands at
  // the last one; its gift name is the event handled further below. The second has no .taps, since
  // the goblet's use starts it.
  dialogues = {
      {.event = kLadya1,
       .taps = {"obj_anothersource2_dlg_ladya2_1_focus", "obj_anothersource2_dlg_ladya2_1"},
       .before = {Del("obj_anothersource2_dlg_ladya2_1")},
       .final_state = {Input("obj_anothersource2_use_gobletwithessence2")},
       .phrases = 5,
       .character = "anm_anothersource2_ladya2_1_ladya_static",
       .location = "anm_anothersource2_ladya1_static_1",
       .skip_pictures = {"vid_anothersource2_ladya2_1_1_skip", "vid_anothersource2_ladya2_1_5_skip"},
       .music = "audio/aud_dialogue_etc_mus",
       .music_pause = 75,
       .handover = 5,
       .hand = "anm_anothersource2_ladya2_1_ladya_hand",
       .give = kGive,
       .lipsync = kGiveLipsync,
       .gifts = {"get_ladyasbracelet2"},
       .follow_up =
           [this] {
             auto& s = engine().scene;
             if (s.Exists(kGiveLipsync) && s.Exists(kGive)) s.Attach(kGiveLipsync, kGive);
             game.interface.KeyTaskAdd(
                 "task_2_7", true, [this] { game.cmn.ShowBbt("bbt_anothersource2_dlg_ladya2_1", 0, false); }, nullptr);
           }},
      {.event = kLadya2,
       .phrases = 1,
       .character = "anm_anothersource2_ladya2_2_ladya_static",
       .skip_pictures = {"vid_anothersource2_ladya2_2_1_skip"},
       .music = "audio/aud_tension_1_mus",
       .music_pause = 86,
       .follow_up =
           [this] {
             engine().anim.StopFrames(kGive);
             // Marked done before the video, because KeeperVideo() ends by leaving for the fight.
             game.cmn.SetEventDone("use_gobletwithessence2");
             KeeperVideo();
           }},
  };
  // While neither statue item is placed, both idle animations play together, whichever item was
  // asked for. Once one is placed, its own idle is left out and the other plays alone.
  idles = {
      {.zone = kStatue,
       .item = "squarecap2",
       .sound = "aud_xx_zz_scientiststatue2_1",
       .extra =
           [this] {
             if (!game.cmn.IsEventDone("use_sextant2"))
               game.cmn.AnimPlay("anm_scientiststatue2_sextant2_idle", nullptr, "");
           }},
      {.zone = kStatue,
       .item = "sextant2",
       .sound = "aud_xx_zz_scientiststatue2_1",
       .extra =
           [this] {
             if (!game.cmn.IsEventDone("use_squarecap2"))
               game.cmn.AnimPlay("anm_scientiststatue2_squarecap2_idle", nullptr, "");
           }},
      {.item = "poisonedsyringe2",
       .sound = "aud_xx_rm_anothersource2_1",
       .extra =
           [this] {
             Apply(engine(),
                   {Hide("anm_anothersource2_thornybushes_static"), Stop("anm_anothersource2_thornybushes_static")});
           },
       .at_end =
           [this] {
             // Puts the still bushes back after the idle. The idle also returns to frame 0, so it
             // does not show its last picture when it next appears.
             Apply(engine(),
                   {Hide("anm_anothersource2_poisonedsyringe2_idle"),
                    Frame("anm_anothersource2_poisonedsyringe2_idle", 0),
                    Show("anm_anothersource2_thornybushes_static"), Play("anm_anothersource2_thornybushes_static")});
           }},
      {.item = "gobletwithessence2", .sound = "aud_anothersource2_gobletwithessence2_idle"},
  };
  bonuses = {
      {.event = "get_collect_2_3"},
      {.event = "get_screensaver_2_6", .zone = kStatue},
  };
  // The keeper's event puts up the gate to the fight, and the won fight removes it. In between the
  // gate stays, which lets a player who left the fight enter it again.
  events = {
      {.event = kOpen, .handler = [] {}, .from = "rm_changedportal2"},
      // The bracelet comes only from the first conversation's end.
      {.event = "get_ladyasbracelet2",
       .handler =
           [this] {
             // The sprite is named as the place the item comes from, so it is not deleted
             // beforehand; its shadow is a separate object and has to be removed as well.
             game.int_.InventoryItemAdd("inv_ladyasbracelet2", "spr_anothersource2_ladyasbracelet2", "", nullptr);
             DeleteIfAny(engine(), "spr_anothersource2_ladyasbracelet2_shadow");
           },
       .instant = true,
       .hint = false},
      {.event = kKeeper, .changes = {Gate(kFightGate)}, .hint = false},
      {.event = kFight,
       .handler =
           [this] {
             // A load also queues this for a fight started and not won.
             if (game.cmn.IsEventDone(kFight)) DeleteIfAny(engine(), kFightGate);
           },
       .hint = false},
  };
  PublishDrops();
}

void RmAnothersource2::Init() {
  RoomFrame::Init();
  auto& e = engine();
  // Reads the room's colours before any video or outro has darkened it; PreOpen() puts these
  // values back. Without a room object the members keep their initial values.
  if (const engine::Object* room = e.scene.Find(Name())) {
    r_ = room->r;
    g_ = room->g;
    b_ = room->b;
  }
  // The magic source's idle answer is a video with its sound given by path.
  const std::string idle = "magicsource2_porcelaingoblet2_idle";
  engine::Module::Publish(idle, [this](const engine::Args&) {
    MagicSourceIdle();
    return Json();
  });
  // The binding finds the function by the name "<room>.<idle>", so it must use the same string
  // that was published above. A scene without this object is simply left unbound.
  e.scene.BindIfThere("obj_magicsource2_use_porcelaingoblet2", engine::Trigger::Down,
                      engine::Handler::Named(Name() + "." + idle));
}

void RmAnothersource2::MagicSourceIdle() {
  auto& e = engine();
  const char* video = "vid_magicsource2_porcelaingoblet2_idle";
  // Input is locked while the video plays, and the end step releases it.
  game.int_.Lock(true);
  auto end = [this] { game.int_.Lock(false); };
  // With no video to play, the lock is released right away; otherwise the room would stay locked.
  // The sound and the text below come in either case.
  if (!e.scene.Exists(video) || !e.video.Play(video, end)) end();
  game.cmn.PlayAudio("sfx", "audio/level2/sfx/aud_xx_zz_magicsource2_1", 0, 0, std::nullopt);
  game.cmn.ShowBbt("bbt_magicsource2_use_porcelaingoblet2", 0, false);
}

// The statue's counterpart to a paired use. With the square cap placed first, the sextant is not
// done and next() runs at once. When the sextant follows, the raised hand plays, StatueFinal()
// keeps it as the end picture and StatueHandsOut() gives both items.
Stage RmAnothersource2::StatueStage(const char* other) {
  return [this, other](Step next) {
    if (!game.cmn.IsEventDone(other)) return next();
    // Both idle pictures are still in the scene because the two rows set keep_idle. Hiding is
    // enough here; StatueFinal() deletes them.
    Apply(engine(), {Hide("anm_scientiststatue2_squarecap2_idle"), Hide("anm_scientiststatue2_sextant2_idle")});
    game.cmn.AnimPlay(kUpHand, next, "aud_zz_scientiststatue2_anim");
  };
}

void RmAnothersource2::StatueFinal() {
  // The raised hand is the statue's end picture; nothing is bound to it, so it takes no input.
  Apply(engine(), {Del("anm_scientiststatue2_squarecap2_idle"), Del("anm_scientiststatue2_sextant2_idle"),
                   Del("spr_anothersource2_scientiststatue2_hand_down"), Show(kUpHand), Frame(kUpHand, 1000),
                   Show("spr_anothersource2_scientiststatue2_hand_up")});
}

void RmAnothersource2::StatueHandsOut(const char* other) {
  // After the first of the two uses the statue gives nothing.
  if (!game.cmn.IsEventDone(other)) return;
  Pickup("get_magnifyingglass2", false);
  Pickup("get_pesticiderecipe2", false);
}

// ---- visits ----

void RmAnothersource2::PreOpen() {
  // The videos and the outro darken the room and nothing of theirs lights it again: every entry starts from the
  // room's own colours, and only the outro's entry darkens it once more.
  Apply(engine(), {Tint(Name(), r_, g_, b_)});
  // The tint comes first, so that the black OnPreOpen() may put on is not painted over by the
  // room's own colours.
  RoomFrame::PreOpen();
}

void RmAnothersource2::OnPreOpen() {
  // A won fight means this entry leads to the outro, so the room is black before the video begins.
  if (game.cmn.IsEventDone(kFight)) Apply(engine(), {Tint(Name(), 0, 0, 0)});
}

// Takes out the figure that the final state of use_gobletwithessence2 leaves standing.
void RmAnothersource2::ExpeditionCorrection() { DeleteIfAny(engine(), "anm_anothersource2_ladya1_static_2"); }

// At most one branch runs. A player who has seen the keeper but not won the fight gets none of
// them and goes on through the fight's gate.
void RmAnothersource2::Story() {
  Cmn& c = game.cmn;
  if (!c.IsEventDone(kOpen)) {
    game.rules.StopMusEnv(false);
    FirstVisit();
  } else if (c.IsEventDone(kLadya2) && !c.IsEventDone(kKeeper)) {
    // The second conversation is over but the keeper's video was not finished, for instance
    // because the game was closed during it; it plays again from the start.
    KeeperVideo();
  } else if (c.IsEventDone(kFight)) {
    SeeOutro2();
  }
}

// ---- the keeper and the outro ----

void RmAnothersource2::KeeperVideo() {
  StoryVideo(*this, "vid_anothersource2_keeperappearance2", VideoSounds(*this, "keeperappearance2", true), true,
             [this](bool) {
               // The event is set at the end of the video, not at its start, which is what lets
               // Story() repeat an interrupted one. The handler call then puts up the fight's gate
               // before the room is left.
               game.cmn.SetEventDone(kKeeper);
               game.cmn.CallEventHandler(kKeeper, "");
               game.common.GotoRoom("mg_fightwithladya2", 1, false);
             });
}

void RmAnothersource2::SeeOutro2() {
  // The lock and the hidden interface last for the whole video; the callback undoes both before
  // anything else can return early.
  game.int_.Lock(true);
  game.cmn.InterfaceSetVisible(false);
  StoryVideo(*this, kOutroVideo, VideoSounds(*this, "outro2", true), true, [this](bool) {
    auto& e = engine();
    game.int_.Lock(false);
    e.resources.ReleaseUnused();
    game.cmn.InterfaceSetVisible(true);
    const Chapter* chapter = game.chapters.Find(Level());
    const std::string next = chapter ? chapter->next_level : std::string();
    // Reached with an unknown chapter as well as with an empty name. Input and interface are
    // already back, so the player can go on using the room.
    if (next.empty()) {
      e.log.Write("Room " + Name() + ": the chapter names no next level; the outro stays in the room");
      return;
    }
    // A filled next name proves that chapter is not null here. The saved position moves to the
    // next chapter's first room; without a common record this is skipped, and saving and switching
    // still follow.
    if (Json* common = state::TrackCommon(game.kelm_global(), game.prg.current)) {
      (*common)["chapter"] = next;
      (*common)["currentroom"] = chapter->next_room;
    }
    // Saved before the switch: a game closed in between, or a next chapter whose level is missing, would
    // otherwise leave the disk in this room and replay the outro at every Continue.
    game.common.SaveProfiles();
    game.SwitchLevel(next, std::nullopt);
  });
}

}  // namespace curio::game
