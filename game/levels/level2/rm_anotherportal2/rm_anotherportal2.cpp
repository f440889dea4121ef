/*
 * Sets up the chapter's start room from tables that the constructor fills for the RoomFrame base:
 * zones, notes, pickups, uses, clicks, idle animations, bonuses and events. Rows refer to one
 * another by event name, and the done flags of those events decide which state applies. Two pairs
 * of uses, ball with air pump and stone ear with claypot, work in either order: PairStage() plays
 * the shared animation at the second one, and after_final adds the joint end state. Story()
 * handles the visit: first arrival, a taxi call still to be shown, and the text after the won
 * scene.
 */
#include "game/levels/level2/rm_anotherportal2/rm_anotherportal2.hpp"

#include "engine/engine.hpp"
#include "game/levels/level2/level2_chapter.hpp"
#include "game/rooms/room_api.hpp"

namespace curio::game {

namespace {
constexpr const char* kOpen = "opn_anotherportal2";
constexpr const char* kBoard = "zz_bulletinboard2";
constexpr const char* kSteps = "zz_rotundasteps2";
constexpr const char* kBicycle = "zz_brokenbicycle2";
constexpr const char* kDonkey = "zz_donkeystatue2";
// This and kTaxi repeat Level2Inv::kPadWin and Level2Inv::kTaxiEvent. The strings must stay equal,
// or Story() would no longer notice a won dial pad whose taxi call is still to come.
constexpr const char* kPadWon = "win_disassembledphone2_interactive";
constexpr const char* kTaxi = "see_level2_inv_taxicall2";
constexpr const char* kScene = "win_whoarethesepeople2";
constexpr const char* kSceneFlag = "bbt_whoarethesepeople2";
constexpr const char* kFirstMusic = "audio/aud_first_appear_2_mus";
constexpr double kFirstPause = 44;
constexpr double kNoteClose = 0.3;
// A tapped close-up drops its board note at once; the click completes after this pause.
const Changes kPumpedBall = {Del("anm_rotundasteps2_airpump2_idle"),
                             Del("anm_rotundasteps2_use_airpump2"),
                             Del("spr_anotherportal2_rotundasteps2_deflatedball2"),
                             Del("spr_anotherportal2_rotundasteps2_hose"),
                             Del("spr_anotherportal2_rotundasteps2_stone"),
                             Show("anm_rotundasteps2_airpump2"),
                             Input("anm_rotundasteps2_airpump2"),
                             Frame("anm_rotundasteps2_airpump2", 800),
                             Show("spr_anotherportal2_rotundasteps2_deflatedball2_pumped"),
                             Input("spr_rotundasteps2_disassembledphone2"),
                             Activate("gfx_rotundasteps2_disassembledphone2"),
                             Input("spr_rotundasteps2_adleaflet2"),
                             Activate("gfx_rotundasteps2_adleaflet2"),
                             Input("spr_rotundasteps2_note")};
// The joint end state of the stone ear and the claypot, put on by whichever comes second. It swaps
// the idle donkey for the moved one and opens the first silver mirror part. Like kPumpedBall it
// lives at namespace scope, because when_done keeps a reference to it.
const Changes kDonkeyMoved = {Del("anm_donkeystatue2_donkey_idle"),
                              Show("anm_donkeystatue2_donkey"),
                              Input("anm_donkeystatue2_donkey"),
                              Frame("anm_donkeystatue2_donkey", 800),
                              Show("spr_anotherportal2_donkeystatue2_ground"),
                              Input("spr_donkeystatue2_silvermirror2_1"),
                              Activate("gfx_donkeystatue2_silvermirror2_1")};
}  // namespace

Stage RmAnotherportal2::PairStage(const char* other, std::vector<std::string> hide, const char* anim,
                                  const char* sound) {
  // The list is moved into the closure, but the other three arguments stay plain pointers, so
  // callers must pass literals or other text that lives as long as the room.
  return [this, other, hide = std::move(hide), anim, sound](Step next) {
    // The first use of a pair has nothing to animate and goes straight on. Example: the ball goes
    // in first, use_airpump2 is not done, so next() runs at once; when the pump follows,
    // use_deflatedball2 is done and the shared animation plays.
    if (!game.cmn.IsEventDone(other)) return next();
    // The single-use pictures would show through the shared animation. They are made transparent
    // rather than deleted, since the end steps still work on the objects; names not found in the
    // scene are skipped.
    for (const std::string& o : hide)
      if (engine::Object* x = engine().scene.Find(o)) x->alpha = 0;
    // The rest of the use is handed over as the animation's continuation, so the end state does
    // not cut the animation short.
    game.cmn.AnimPlay(anim, next, sound);
  };
}

RmAnotherportal2::RmAnotherportal2(Game& g) : RoomFrame(g, kName, "level2") {
  auto done = DoneTest(game.cmn);
  // Builds an after_final step that puts on a joint state once the partner use is done. The
  // changes are captured by reference and read long after the constructor has returned, so pass a
  // namespace-scope constant; a temporary list would be left dangling.
  auto when_done = [this](const char* ev, const Changes& changes) {
    return [this, ev, &changes] {
      if (game.cmn.IsEventDone(ev)) Apply(engine(), changes);
    };
  };
  const ZoneOpenArgs frameless = FreeZoneOpen(Point{-80, 100});
  // The event names tie a zone to the rows below that carry the same .zone; keep both sides in
  // step. Events that happen in the room itself, such as use_umbrella2 and get_stoneear2, stand in
  // no zone here.
  zones = {
      {.zone = kSteps,
       .events = {"get_hacksawtail2", "get_disassembledphone2", "get_adleaflet2", "use_deflatedball2", "use_airpump2"}},
      {.zone = kBicycle, .events = {"get_airpump2", "get_claypot2", "use_metalhacksaw2"}, .open = frameless},
      {.zone = kBoard, .events = {"get_deflatedball2", "use_adleaflet2", "clk_note2_1"}},
      {.zone = kDonkey,
       .events = {"get_wingednut2", "get_silvermirror2_1", "use_stoneear2", "use_claypot2", "get_screensaver_2_1"}},
  };
  // The steps' note has an extra condition that matches kPumpedBall: its sprite takes input only
  // after both the ball and the pump are used.
  notes = {
      {.zone = kBoard, .until = "clk_note2_1"},
      {
          .zone = kSteps,
          .until = "get_adleaflet2",
          .when = [done] { return done("use_airpump2") && done("use_deflatedball2"); },
      },
  };
  // Several pickups wait for another step to open them. At the statue the order is ear and
  // claypot, then the silver mirror part, whose final state opens the winged nut. The stone ear
  // and the hacksaw blade are opened by the umbrella, and the deflated ball by the board note.
  pickups = {
      // Taken for the player by the ball's use, so never charged.
      {.event = "get_hacksawtail2",
       .zone = kSteps,
       .final_state = {Del("spr_anotherportal2_rotundasteps2_hacksawtail2")},
       .gate = ""},
      {.event = "get_disassembledphone2",
       .zone = kSteps,
       .final_state = {Del("spr_anotherportal2_rotundasteps2_disassembledphone2")}},
      // Its hint rings the leaflet itself, the sprite its tap takes, also while the leaflet's close-up is open:
      // the note beside it only opens that close-up.
      {.event = "get_adleaflet2",
       .zone = kSteps,
       .final_state = {Del("spr_rotundasteps2_note"), Del("spr_anotherportal2_rotundasteps2_adleaflet2")},
       .follow_up = [this] { game.cmn.NoteScaleEnd({"spr_rotundasteps2_note"}, true); }},
      {.event = "get_airpump2", .zone = kBicycle, .final_state = {Del("spr_anotherportal2_brokenbicycle2_airpump2")}},
      // Taken for the player by the hacksaw's use, so never charged.
      {.event = "get_claypot2",
       .zone = kBicycle,
       .final_state = {Del("spr_anotherportal2_brokenbicycle2_claypot2")},
       .gate = ""},
      {.event = "get_deflatedball2",
       .zone = kBoard,
       .final_state = {Del("spr_anotherportal2_bulletinboard2_deflatedball2")}},
      {.event = "get_wingednut2", .zone = kDonkey, .final_state = {Del("spr_anotherportal2_donkeystatue2_wingednut2")}},
      {.event = "get_silvermirror2_1",
       .zone = kDonkey,
       .item = "inv_silvermirror2",
       .picture = "assets/levels/level2/rm_anotherportal2/zz_donkeystatue2/inv/inv_silvermirror2_1",
       .final_state = {Input("spr_donkeystatue2_wingednut2"), Activate("gfx_donkeystatue2_wingednut2"),
                       Del("spr_anotherportal2_donkeystatue2_silvermirror2_1")},
       .counter = "silvermirror2"},
      {.event = "get_stoneear2"},
      {.event = "get_hacksawblade2"},
  };
  // final_state describes a use on its own; after_final adds what depends on a second use and has
  // to come after it. For example, the pump's final_state shows anm_rotundasteps2_use_airpump2,
  // and kPumpedBall deletes it again when the ball is in too.
  uses = {
      {.event = "use_deflatedball2",
       .zone = kSteps,
       .final_state = {Del("anm_rotundasteps2_use_deflatedball2"),
                       Show("spr_anotherportal2_rotundasteps2_deflatedball2")},
       .after_final =
           [this] {
             // With the pump already used, the joint state replaces the deflated ball just shown.
             // Without it, the idle pump picture appears and the pump's target starts taking
             // input.
             if (game.cmn.IsEventDone("use_airpump2"))
               Apply(engine(), kPumpedBall);
             else
               Apply(engine(), {Show("anm_rotundasteps2_airpump2_idle"), Input("obj_rotundasteps2_use_airpump2")});
           },
       .takes = {"get_hacksawtail2"},
       .stage = PairStage("use_airpump2", {"anm_rotundasteps2_use_deflatedball2", "anm_rotundasteps2_use_airpump2"},
                          "anm_rotundasteps2_airpump2", "aud_zz_rotundasteps2_anim_pump"),
       .follow_up =
           [this] {
             // Only the ball's use without the pump yet gets the text; the other order plays the pump instead.
             if (!game.cmn.IsEventDone("use_airpump2"))
               game.cmn.ShowBbt("bbt_rotundasteps2_use_deflatedball2_after", 0, false);
           }},
      {.event = "use_airpump2",
       .zone = kSteps,
       .final_state = {Show("anm_rotundasteps2_use_airpump2"), Frame("anm_rotundasteps2_use_airpump2", 800),
                       Show("spr_anotherportal2_rotundasteps2_airpump2"), Del("anm_rotundasteps2_airpump2_idle")},
       .after_final = when_done("use_deflatedball2", kPumpedBall),
       .stage = PairStage("use_deflatedball2", {"anm_rotundasteps2_use_airpump2", "anm_rotundasteps2_airpump2_idle"},
                          "anm_rotundasteps2_airpump2", "aud_zz_rotundasteps2_anim_pump"),
       .keep_idle = true},
      {.event = "use_metalhacksaw2",
       .zone = kBicycle,
       .final_state = {Show("anm_brokenbicycle2_use_metalhacksaw2"), Input("anm_brokenbicycle2_use_metalhacksaw2"),
                       Frame("anm_brokenbicycle2_use_metalhacksaw2", 800), Input("spr_brokenbicycle2_airpump2"),
                       Activate("gfx_brokenbicycle2_airpump2"), Show("spr_anotherportal2_brokenbicycle2_chain_cut"),
                       Del("spr_anotherportal2_brokenbicycle2_chain")},
       .takes = {"get_claypot2"}},
      {.event = "use_adleaflet2",
       .zone = kBoard,
       .before = {Del("anm_bulletinboard2_ducttape_static")},
       .final_state = {Show("anm_bulletinboard2_use_adleaflet2"), Frame("anm_bulletinboard2_use_adleaflet2", 800),
                       Gate("gho_anotherportal2_whoarethesepeople2"),
                       Show("spr_anotherportal2_bulletinboard2_adleaflet2")}},
      {.event = "use_stoneear2",
       .zone = kDonkey,
       .final_state = {Show("anm_donkeystatue2_use_stoneear2"), Frame("anm_donkeystatue2_use_stoneear2", 800),
                       Show("spr_anotherportal2_donkeystatue2_stoneear2")},
       .after_final = when_done("use_claypot2", kDonkeyMoved),
       .stage = PairStage("use_claypot2", {"anm_donkeystatue2_donkey_idle"}, "anm_donkeystatue2_donkey",
                          "aud_zz_donkeystatue2_anim")},
      {.event = "use_claypot2",
       .zone = kDonkey,
       .final_state = {Del("anm_donkeystatue2_use_claypot2"), Show("anm_donkeystatue2_claypot2_static"),
                       Play("anm_donkeystatue2_claypot2_static"), Show("spr_anotherportal2_donkeystatue2_claypot2")},
       .after_final = when_done("use_stoneear2", kDonkeyMoved),
       .stage = PairStage("use_stoneear2", {"anm_donkeystatue2_donkey_idle"}, "anm_donkeystatue2_donkey",
                          "aud_zz_donkeystatue2_anim")},
      {.event = "use_umbrella2",
       .final_state = {Show("anm_anotherportal2_use_umbrella2"), Input("anm_anotherportal2_use_umbrella2"),
                       Frame("anm_anotherportal2_use_umbrella2", 800), Input("spr_anotherportal2_stoneear2"),
                       Input("spr_anotherportal2_hacksawblade2"), Activate("gfx_anotherportal2_stoneear2"),
                       Activate("gfx_anotherportal2_hacksawblade2")}},
  };
  // The anim value "-" stands where a use or click has no animation of its own; the stage supplies
  // the timing instead. Here it waits kNoteClose before going on to the end state, which deletes
  // the note's pictures and opens the ball.
  clicks = {
      {.event = "clk_note2_1",
       .zone = kBoard,
       .place = "obj_bulletinboard2_note_big",
       .anim = "-",
       .final_state = {Del("spr_bulletinboard2_note"), Del("spr_bulletinboard2_note_big"),
                       Del("spr_anotherportal2_bulletinboard2_note"), Input("spr_bulletinboard2_deflatedball2"),
                       Activate("gfx_bulletinboard2_deflatedball2")},
       .with_anim =
           [this] {
             // Input goes off together with the picture, so a second tap on the small note cannot
             // start the click again during the pause. The sprite itself is deleted later by
             // final_state.
             Apply(engine(), {NoInput("spr_bulletinboard2_note"), Hide("spr_bulletinboard2_note")});
             game.cmn.NoteScale({"spr_bulletinboard2_note"}, false, std::nullopt, std::nullopt);
           },
       .stage = [this](Step next) { game.cmn.WaitAndRun(Action("rm_anotherportal2_note_read", next), kNoteClose); },
       // The close-up stays the note's own: its small picture and the big one go at the end.
       .keep_place = true,
       .hint = Json{{"type", "click"},
                    {"clk_obj", "spr_bulletinboard2_note"},
                    {"room", kName},
                    {"zz", kBoard},
                    {"zz_gate", "gzz_anotherportal2_bulletinboard2"}}},
  };
  // Makes an idle row's extra step, which plays neighbouring idle animations next to the item's
  // own. A null second entry means no condition; otherwise the animation is left out once that
  // event is done. For stoneear2 the donkey moves each time, the claypot's idle just until
  // use_claypot2. The list is captured by copy because the step outlives this call.
  auto beside = [this](std::vector<std::pair<const char*, const char*>> anims) {
    return [this, anims] {
      for (const auto& [anim, unless] : anims)
        if (!unless || !game.cmn.IsEventDone(unless)) game.cmn.AnimPlay(anim, nullptr, "");
    };
  };
  idles = {
      {.zone = kSteps, .item = "deflatedball2", .sound = "aud_xx_zz_rotundasteps2_1"},
      {.zone = kSteps, .item = "airpump2", .sound = "aud_xx_zz_rotundasteps2_2"},
      {.zone = kBicycle, .item = "metalhacksaw2", .sound = "aud_xx_zz_brokenbicycle2_1"},
      {.zone = kBoard,
       .item = "adleaflet2",
       .sound = "aud_xx_zz_bulletinboard2_1",
       .extra =
           [this] {
             // The still tape and the leaflet's idle animation show the same spot, so the still
             // one is hidden and stopped while the idle runs.
             Apply(engine(), {Hide("anm_bulletinboard2_ducttape_static"), Stop("anm_bulletinboard2_ducttape_static")});
           },
       .at_end =
           [this] {
             // Undoes the extra step above. Without it the board would keep the idle's picture and
             // have no tape after the first wrong attempt.
             Apply(engine(), {Show("anm_bulletinboard2_ducttape_static"), Play("anm_bulletinboard2_ducttape_static"),
                              Hide("anm_bulletinboard2_adleaflet2_idle")});
           }},
      {.zone = kDonkey,
       .item = "stoneear2",
       .sound = "aud_xx_zz_donkeystatue2_1",
       .extra =
           beside({{"anm_donkeystatue2_donkey_idle", nullptr}, {"anm_donkeystatue2_claypot2_idle", "use_claypot2"}})},
      {.zone = kDonkey,
       .item = "claypot2",
       .sound = "aud_xx_zz_donkeystatue2_1",
       .extra =
           beside({{"anm_donkeystatue2_donkey_idle", nullptr}, {"anm_donkeystatue2_stoneear2_idle", "use_stoneear2"}})},
      {.item = "umbrella2", .sound = "aud_xx_rm_anotherportal2_1"},
  };
  bonuses = {
      {.event = "get_collect_2_1"},
      {.event = "get_screensaver_2_1",
       .zone = kDonkey,
       .room_copy = "spr_anotherportal2_donkeystatue2_screensaver_2_1"},
  };
  // kOpen has an empty handler because a first visit changes no object here; Story() reads its
  // done flag instead.
  events = {
      {.event = kOpen, .handler = [] {}},
      {.event = kScene,
       .handler =
           [this] {
             // A load also queues this for a scene started and not won.
             if (!game.cmn.IsEventDone(kScene)) return;
             // The won scene loses its gate, which use_adleaflet2 had put up, along with the board
             // pictures belonging to it. While the scene is not won the gate has to stay, so that
             // the player can go back in.
             Apply(
                 engine(),
                 {Del("gho_anotherportal2_whoarethesepeople2"), Del("spr_anotherportal2_bulletinboard2_posters"),
                  Del("spr_anotherportal2_bulletinboard2_adleaflet2"), Del("spr_anotherportal2_bulletinboard2_trace")});
             if (!InExpedition(game)) game.interface.widgets.button_skull.Activate();
           },
       .instant = true},
  };
  PublishDrops();
}

// The first visit and the pending taxi call exclude each other, while the text about the scene is
// checked on its own afterwards.
void RmAnotherportal2::Story() {
  Cmn& c = game.cmn;
  if (!c.IsEventDone("beg_level2")) c.SetEventDone("beg_level2");
  if (!c.IsEventDone(kOpen)) {
    FirstVisit();
    // The opening text is passed as the key task's callback instead of being shown directly, so
    // the two do not start together.
    game.interface.KeyTaskAdd(
        KeyTaskOf(Level2ProgressRows(), kOpen), true, [this] { game.cmn.ShowBbt("bbt_anotherportal2_open", 0, false); },
        nullptr);
    c.PlayAudio("mus", kFirstMusic, 0, 0, kFirstPause);
  } else if (c.IsEventDone(kPadWon) && !c.IsEventDone(kTaxi)) {
    // Picks up a taxi call that was cut off, for instance by closing the game after the dial pad
    // was won. The name becomes "level2_inv.see_level2_inv_taxicall2", the function
    // Level2Inv::Init() publishes, so that module must be loaded.
    engine().modules.CallNamed(std::string("level2_inv.") + kTaxi);
  }
  // The order of the two tests matters: Once() is reached after the scene is won. Asked first, it
  // would use up the flag on an earlier visit and the text would be lost.
  if (c.IsEventDone(kScene) && Once(kSceneFlag)) c.ShowBbt("bbt_anotherportal2_whoarethesepeople2", 0, false);
}

}  // namespace curio::game
