/*
 * Drives a room whose story goes step by step, each step marked by a saved event or entry flag:
 * intro, task note, first talk, the zones with their puzzle, second talk and transfer to the next
 * room. The constructor fills tables whose lambdas start these steps, and Story picks the step
 * still open on entry, so a game closed midway goes on from there. The puzzle's rules live in
 * `board_`. `research_` calls the functions set in Researchplace1Puzzle, while the click functions
 * change the board first and animate the scene after it.
 */
#include "game/levels/level1/rm_policestation1/rm_policestation1.hpp"

#include <fmt/printf.h>

#include "engine/engine.hpp"
#include "game/rooms/room_api.hpp"
#include "game/levels/level1/mod_level1_inv.hpp"

namespace curio::game {

namespace {
constexpr const char* kRoom = "rm_policestation1";
constexpr const char* kResearch = "zz_researchplace1";
constexpr const char* kArchive = "zz_policearchive1";
constexpr const char* kCorner = "zz_personalcorner1";
constexpr const char* kOffice = "zz_officeequipment1";

// Events.
constexpr const char* kOpen = "opn_policestation1";
constexpr const char* kBegin = "beg_level1";
constexpr const char* kChris1 = "dlg_policestation1_chris1_1";
constexpr const char* kChris2 = "dlg_policestation1_chris1_2";
constexpr const char* kTransfer = "see_policestation1_transfer1_1";
constexpr const char* kTutorialSeen = "see_policestation1_tutorial";
constexpr const char* kMother = "dlg_level1_inv_mother1_1";
constexpr const char* kHoWin = "win_hopersonalfile1";
constexpr const char* kPuzzleWin = "win_researchplace1";
constexpr const char* kPuzzle = "researchplace1";

// Saved flags.
constexpr const char* kTaskFlag = "task_1_1";
constexpr const char* kNoteFlag = "officeequipment1_note";
constexpr const char* kBbtFlag = "show_bbt";
constexpr const char* kMotherNoteFlag = "task_1_3";

// Objects.
constexpr const char* kTaskNote = "obj_policestation1_task_1_1";
constexpr const char* kCameoArea = "obj_policestation1_tutorial_cameo";
constexpr const char* kHoGate = "gho_policestation1_hopersonalfile1";
constexpr const char* kShopGate = "grm_policestation1_souvenirshop1";
constexpr const char* kNote = "spr_officeequipment1_note2";
constexpr const char* kNotePicture = "assets/levels/level1/rm_policestation1/zz_officeequipment1/layers/note3";
constexpr const char* kIntroVideo = "vid_policestation1_intro1";
constexpr const char* kTransferVideo = "vid_policestation1_transfer1_1";
constexpr const char* kPanel = "obj_researchplace1_mmg";
constexpr const char* kStage1 = "obj_researchplace1_mmg_stage_1";
constexpr const char* kStage2 = "obj_researchplace1_mmg_stage_2";

// Sounds.
constexpr const char* kIntroMusic = "audio/level1/mus/aud_policestation1_intro1_mus";
constexpr const char* kIntroVoice = "audio/level1/voc/aud_policestation1_intro1_voc";
constexpr const char* kTransferMusic = "audio/level1/mus/aud_policestation1_transfer1_1_mus";
constexpr const char* kOfficeEnv = "audio/level1/env/aud_zz_officeequipment1_env";
constexpr const char* kDialogueMusic = "audio/aud_dialogue_etc_mus";
constexpr const char* kMoveSound = "audio/level1/sfx/aud_mmg_zz_researchplace1_move_%d";
constexpr const char* kFoundSound = "audio/level1/sfx/aud_mmg_zz_researchplace1_rignt";
constexpr const char* kStageSound = "audio/level1/sfx/aud_mmg_zz_researchplace1_win_1";
constexpr const char* kWinSound = "audio/level1/sfx/aud_mmg_zz_researchplace1_win_2";

// Captions and the next room.
constexpr const char* kOpenCaption = "bbt_policestation1_open";
constexpr const char* kHoCaption = "bbt_policestation1_hopersonalfile1";
constexpr const char* kScannerCaption = "bbt_researchplace1_use_scanner1_after";
constexpr const char* kNextRoom = "rm_souvenirshop1";

constexpr double kEnvFade = 0.7;
// These times depend on each other. A skip goes on after kSkipTime, so that has to outlast the
// ring turn and the detail fade it starts; the stage change uses kRingTime for its first half and
// ends at kStageTime.
constexpr double kRingTime = 0.5, kStageTime = 1.0, kFoundTime = 0.3, kSkipTime = 1.0;
constexpr double kRevealTime = 0.5, kResultTime = 2.0, kShrinkTime = 0.5;
// A ring after a whole turn, the same as the board's Angle(9): -0.785 * 8 = -6.28.
constexpr double kSolvedAngle = -6.28;
constexpr double kNoteDelay = 0.3, kTintDelay = 0.5, kBubbleDelay = 0.4;

// A ring has two objects: angles and input are set on this one, while taps and hovering are bound
// to its picture.
std::string Ring(int r) { return "obj_researchplace1_round_" + std::to_string(r); }
std::string RingPicture(int r) { return "spr_researchplace1_round_" + std::to_string(r); }
std::string RingLight(int r) { return RingPicture(r) + "_light"; }
std::string DetailArea(int i) { return "obj_researchplace1_item_" + std::to_string(i); }
std::string DetailMark(int i) { return "spr_researchplace1_item_" + std::to_string(i); }
std::string DetailLight(int i) { return "spr_researchplace1_example_" + std::to_string(i) + "_light"; }

// The alpha of an object that may have been hidden: it is shown as well.
void ShowWithAlpha(engine::Engine& e, const std::string& object, double alpha) {
  if (engine::Object* o = e.scene.Find(object)) {
    o->alpha = alpha;
    o->visible = true;
  }
}
void SetAngle(engine::Engine& e, const std::string& object, double angle) {
  if (engine::Object* o = e.scene.Find(object)) o->angle = angle;
}

}  // namespace

// ---- the tables ----

RmPolicestation1::RmPolicestation1(Game& g)
    : RoomFrame(g, kName, "level1"), research_(g, kPuzzle, InZonePuzzle::Hud::MiniGame) {
  // The lambdas below capture `c` by reference. It names the game's own object and not a local
  // one, so they stay valid after the constructor ends, for as long as the game lives.
  Cmn& c = g.cmn;
  // Gives `research_` its callbacks before it is bound to the zone and asked for its event row
  // further down.
  Researchplace1Puzzle();
  zones = {
      {.zone = kResearch,
       .events = {"get_magnet1", "use_scanner1", kPuzzleWin},
       .Open =
           [&c] {
             if (!c.IsEventDone("get_magnet1") && !c.IsTutorialShown("tutorial_get")) c.TutorialShow("tutorial_get");
           },
       .Close =
           [this, &c] {
             c.NoteScaleEnd({"spr_researchplace1_note"}, true);
             // Leaving the zone after the win leads on to the second talk. If the game was closed
             // before that talk, Story starts it on the next entry.
             if (c.IsEventDone(kPuzzleWin)) StartDialogue(kChris2);
           },
       .Info = [this]() -> std::optional<std::string> {
         // The stage number comes from the saved entry and not from the board, so a stage change
         // has to be saved before the info panel is updated. While the puzzle does not run there
         // is no text.
         if (!research_.Runs()) return std::nullopt;
         const Json* entry = FindEntry(game, kPuzzleWin);
         return std::to_string(entry ? state::Int(*entry, "stage", 1) : 1);
       }},
      {.zone = kArchive,
       .events = {"get_brokenscanner1", "get_policemanfigurine1", "use_smallkey1", "use_flashlight1"},
       .Close =
           [&c] {
             if (c.IsEventDone("use_flashlight1") && !c.IsTutorialShown("tutorial_ho")) c.TutorialShow("tutorial_ho");
           }},
      {.zone = kCorner,
       .events = {"get_screensaver_1_1", "get_flashlight1", "get_napkins1", "get_scannerbuttons1_1",
                  "get_scannerbuttons1_2", "get_tweezers1", "use_policemanfigurine1", "use_instructorfigurine1",
                  "use_clip1"},
       .keep_gate = true,
       .Close = [&c] { c.NoteScaleEnd({"spr_personalcorner1_note"}, true); }},
      {.zone = kOffice,
       .events = {"get_smallkey1", "get_instructorfigurine1", "get_clip1", "use_magnet1", "use_letteropener1"},
       .keep_gate = true,
       .Open =
           [&c] {
             // The tutorial on using items waits for the moment it can be followed: the magnet is
             // held and its place is in view.
             if (c.IsEventDone("get_magnet1") && !c.IsEventDone("use_magnet1") && !c.IsTutorialShown("tutorial_use"))
               c.TutorialShow("tutorial_use");
             // This sound plays between the use of the letter opener and the taking of the clip.
             // The use's follow_up starts it when the zone is already open.
             if (c.IsEventDone("use_letteropener1") && !c.IsEventDone("get_clip1"))
               c.PlayAudio("env", kOfficeEnv, 1, 0, std::nullopt);
           },
       .Close =
           [&c] {
             c.NoteScaleEnd({"spr_officeequipment1_note1"}, true);
             c.NoteScaleEnd({kNote}, true);
             // Once the clip is taken this test fails, so the pickup's follow_up has to stop the
             // sound itself.
             if (c.IsEventDone("use_letteropener1") && !c.IsEventDone("get_clip1"))
               c.StopAudio("env", kOfficeEnv, kEnvFade);
           }},
  };
  // Index 0 has to stay the research place row: both this binding and the wrapper below go by
  // position, so a row put in front would give the puzzle to another zone.
  research_.Bind(zones[0]);
  // A stage or the win saved before its animation ended finishes once the HUD is back.
  zones[0].Open = [this, open = std::move(zones[0].Open)] {
    // The row's earlier Open was moved into this wrapper, which calls it without a test; the row
    // therefore needs an Open of its own.
    open();
    if (!research_.Runs()) return;
    // The board is solved at the tap, but the stage change and the win start only at the end of an
    // animation. If that end never came, opening the zone starts them here. Load already turns
    // solved rings into stage 2, so the first case is for a board still held from play.
    if (board_.stage() == 1 && board_.IsNextStage())
      Researchplace1NextStage();
    else if (board_.stage() == 2 && board_.IsWin())
      research_.WinAnim();
  };
  // The two buttons share one inventory item and one counter and differ only in their picture,
  // this path with 1 or 2 added.
  const std::string buttons_inv = "assets/levels/level1/rm_policestation1/zz_personalcorner1/inv/inv_scannerbuttons1_";
  // Some final states open the next thing to take. The broken scanner frees the policeman figurine
  // behind it, and the tweezers free the second scanner button. Without those Input and Activate
  // steps the later pickup could not be reached.
  pickups = {
      {.event = "get_magnet1", .zone = kResearch, .final_state = {Del("spr_policestation1_researchplace1_magnet1")}},
      {.event = "get_brokenscanner1",
       .zone = kArchive,
       .final_state = {Input("spr_policearchive1_policemanfigurine1"),
                       Activate("gfx_policearchive1_policemanfigurine1")},
       .follow_up = [&c] { c.TutorialShow("tutorial_deploy"); }},
      {.event = "get_policemanfigurine1", .zone = kArchive},
      {.event = "get_flashlight1", .zone = kCorner},
      {.event = "get_napkins1",
       .zone = kCorner,
       .final_state = {Del("spr_policestation1_personalcorner1_napkins1")},
       .follow_up =
           [&c] {
             // The page on combining more parts makes sense only with the scanner already held.
             if (c.IsEventDone("get_brokenscanner1")) c.TutorialShow("tutorial_deploy_plus");
           }},
      {.event = "get_scannerbuttons1_1",
       .zone = kCorner,
       .item = "inv_scannerbuttons1",
       .picture = buttons_inv + "1",
       .counter = "scannerbuttons1"},
      {.event = "get_scannerbuttons1_2",
       .zone = kCorner,
       .item = "inv_scannerbuttons1",
       .picture = buttons_inv + "2",
       .counter = "scannerbuttons1"},
      {.event = "get_tweezers1",
       .zone = kCorner,
       .final_state = {Input("spr_personalcorner1_scannerbuttons1_2"),
                       Activate("gfx_personalcorner1_scannerbuttons1_2")}},
      {.event = "get_smallkey1",
       .zone = kOffice,
       .final_state = {Del("spr_policestation1_officeequipment1_smallkey1")},
       .gate = "",
       .by = {"use_magnet1"}},
      {.event = "get_instructorfigurine1",
       .zone = kOffice,
       .also_tap = {"obj_officeequipment1_instructorfigurine1"},
       .final_state = {Del("spr_policestation1_officeequipment1_instructorfigurine1")}},
      {.event = "get_clip1",
       .zone = kOffice,
       .final_state = {Del("spr_policestation1_officeequipment1_clip1"),
                       Del("spr_policestation1_officeequipment1_red_light"), Del("anm_officeequipment1_red_light"),
                       Stop("anm_officeequipment1_mfp_static")},
       .follow_up = [&c] { c.StopAudio("env", kOfficeEnv, kEnvFade); }},
  };

  // The second figurine placed plays the shelf opening before input comes back.
  auto shelf_stage = [this, &c](const char* other) {
    // Called with the other figurine's event. If that one is not placed yet, there is nothing more
    // to play; otherwise the shelf opens and `next` is handed to its animation. Either figurine
    // may come first, as both rows use this with each other's name.
    return [this, &c, other](Step next) {
      if (!c.IsEventDone(other)) {
        next();
        return;
      }
      // The shared idle animation covers both places, so it is put away before the shelf moves.
      Apply(engine(), {Hide("anm_personalcorner1_policemanfigurine1_instructorfigurine1_idle")});
      game.cmn.AnimPlay("anm_personalcorner1_shelf_open", next, "aud_zz_personalcorner1_open");
    };
  };
  auto shelf_final = [this, &c](const char* other) {
    // The same test for the state that remains: only with both figurines placed is the shelf open
    // and its contents free.
    return [this, &c, other] {
      if (c.IsEventDone(other)) ShelfOpen();
    };
  };
  uses = {
      {.event = "use_scanner1",
       .zone = kResearch,
       .final_state = {Show("anm_researchplace1_use_scanner1"), Frame("anm_researchplace1_use_scanner1", 100),
                       Gate(kPanel), Move(kPanel, 0, 0), Scale(kPanel, 1, 1),
                       Show("spr_policestation1_researchplace1_scanner1")},
       .stage =
           [this](Step next) {
             // The panel reveal: input stays locked through it.
             auto& e = engine();
             // Alpha 0 goes on together with visibility, so the panel does not flash at full
             // strength before its fade begins.
             ShowWithAlpha(e, kPanel, 0);
             // The panel grows out of the point -50, -160 in 0.5 s and ends at the place and scale
             // that final_state sets. All three animations are equally long and only the last
             // carries `next`. Researchplace1WinAnim plays the same move backwards.
             e.anim.Play(kPanel, KeyRows(engine::Prop::Scale, {{0, {0, 0}}, {kRevealTime, {1, 1}}}));
             e.anim.Play(kPanel, KeyRows(engine::Prop::Pos, {{0, {-50, -160}}, {kRevealTime, {0, 0}}}));
             e.anim.Play(kPanel, KeyRows(engine::Prop::Alpha, {{0, {0}}, {kRevealTime, {1}}}), next);
           },
       .follow_up =
           [this, &c] {
             // The puzzle starts only now, after the reveal, so its saved entry and the rings are
             // set up when the player gets input back.
             research_.Start();
             c.ShowBbt(kScannerCaption, 0, false);
           }},
      {.event = "use_smallkey1",
       .zone = kArchive,
       .final_state = {Del("anm_policearchive1_light_1"), Frame("anm_policearchive1_use_smallkey1", 100),
                       Input("spr_policearchive1_brokenscanner1"), Input("obj_policearchive1_use_flashlight1"),
                       Activate("gfx_policearchive1_brokenscanner1"), Show("anm_policearchive1_light_2"),
                       Play("anm_policearchive1_light_2"), Show("spr_policestation1_policearchive1_door_open")},
       .with_anim =
           [this] {
             // Both lights hold for 0.8 s while the key turns and then change places in 0.2 s. The
             // end matches final_state, which deletes the first light and shows the second.
             auto& e = engine();
             e.anim.Play("anm_policearchive1_light_1",
                         KeyRows(engine::Prop::Alpha, {{0, {1}}, {0.8, {1}}, {1.0, {0}}}));
             e.anim.Play("anm_policearchive1_light_2",
                         KeyRows(engine::Prop::Alpha, {{0, {0}}, {0.8, {0}}, {1.0, {1}}}));
           }},
      {.event = "use_flashlight1",
       .zone = kArchive,
       .final_state = {Gate(kHoGate)},
       .guard = [&c] { return c.IsEventDone("use_smallkey1"); }},
      {.event = "use_policemanfigurine1",
       .zone = kCorner,
       .final_state = {Show("anm_personalcorner1_use_policemanfigurine1"),
                       Frame("anm_personalcorner1_use_policemanfigurine1", 100),
                       Show("spr_policestation1_personalcorner1_policemanfigurine1")},
       .after_final = shelf_final("use_instructorfigurine1"),
       .stage = shelf_stage("use_instructorfigurine1"),
       .keep_idle = true},
      {.event = "use_instructorfigurine1",
       .zone = kCorner,
       .final_state = {Show("anm_personalcorner1_use_instructorfigurine1"),
                       Frame("anm_personalcorner1_use_instructorfigurine1", 100),
                       Show("spr_policestation1_personalcorner1_instructorfigurine1")},
       .after_final = shelf_final("use_policemanfigurine1"),
       .stage = shelf_stage("use_policemanfigurine1"),
       .keep_idle = true},
      {.event = "use_clip1",
       .zone = kCorner,
       .final_state = {Del("spr_policestation1_personalcorner1_pencilbox_close"), Show("anm_personalcorner1_use_clip1"),
                       Frame("anm_personalcorner1_use_clip1", 200), Input("spr_personalcorner1_tweezers1"),
                       Activate("gfx_personalcorner1_tweezers1"),
                       Show("spr_policestation1_personalcorner1_pencilbox_open")}},
      {.event = "use_magnet1",
       .zone = kOffice,
       .final_state = {Show("anm_officeequipment1_use_magnet1"), Input("anm_officeequipment1_use_magnet1"),
                       Frame("anm_officeequipment1_use_magnet1", 110), Input("spr_officeequipment1_smallkey1"),
                       Activate("gfx_officeequipment1_smallkey1")},
       .before_done = [this] { Pickup("get_smallkey1", false); },
       .on_drop =
           [this] {
             // The tutorial's bubble goes 0.4 s after the magnet is dropped. The action captures
             // the game and not the room, as it needs nothing else.
             Game& g = game;
             game.cmn.WaitAndRun(Action("policestation1_tutorial_hide", [&g] { g.interface.TutorialHide(false); }),
                                 kBubbleDelay);
           }},
      {.event = "use_letteropener1",
       .zone = kOffice,
       .before = {Input("anm_officeequipment1_mfp_static"), Play("anm_officeequipment1_mfp_static")},
       .final_state = {Show("anm_officeequipment1_use_letteropener1"),
                       Frame("anm_officeequipment1_use_letteropener1", 150), Input("spr_officeequipment1_clip1"),
                       Activate("gfx_officeequipment1_clip1"),
                       Show("spr_policestation1_officeequipment1_letteropener1"),
                       Show("spr_policestation1_officeequipment1_mfp_part"),
                       Show("spr_policestation1_officeequipment1_mfp_inside"),
                       Show("spr_policestation1_officeequipment1_clip1")},
       .follow_up = [&c] { c.PlayAudio("env", kOfficeEnv, 1, 0, std::nullopt); }},
  };

  // The two figurines wait in one common idle animation. Their uses set keep_idle, since the
  // second place still needs it after the first is filled; ShelfOpen deletes it at last.
  const std::vector<std::string> figurines = {"anm_personalcorner1_policemanfigurine1_instructorfigurine1_idle"};
  idles = {
      {.zone = kResearch, .item = "scanner1", .sound = "aud_xx_zz_researchplace1_1"},
      {.zone = kArchive, .item = "smallkey1", .sound = "aud_xx_zz_policearchive1_key"},
      {.zone = kArchive, .item = "flashlight1", .sound = "aud_policearchive1_flashlight1_idle"},
      {.zone = kCorner, .item = "policemanfigurine1", .sound = "aud_xx_zz_personalcorner1_2", .anims = figurines},
      {.zone = kCorner, .item = "instructorfigurine1", .sound = "aud_xx_zz_personalcorner1_2", .anims = figurines},
      {.zone = kCorner, .item = "clip1", .sound = "aud_xx_zz_personalcorner1_1"},
      {.zone = kOffice, .item = "magnet1", .sound = "aud_xx_zz_officeequipment1_2"},
      {.zone = kOffice, .item = "letteropener1", .sound = "aud_xx_zz_officeequipment1_1"},
  };
  bonuses = {{.event = "get_screensaver_1_1", .zone = kCorner}};
  // The first talk opens the four zones through the gates in its final state, so the rest of the
  // room depends on it. The second leads straight into the transfer.
  dialogues = {
      {.event = kChris1,
       .taps = {"obj_policestation1_dlg_chris1_1", "obj_policestation1_dlg_chris1_1_focus"},
       .instant = true,
       .before = {Del("obj_policestation1_dlg_chris1_1")},
       .final_state = {Del("anm_policestation1_chris1"), Gate("gzz_policestation1_researchplace1"),
                       Gate("gzz_policestation1_policearchive1"), Gate("gzz_policestation1_personalcorner1"),
                       Gate("gzz_policestation1_officeequipment1")},
       .character = "anm_policestation1_chris1_1_chris_static",
       .fade_out = {"anm_policestation1_chris1"},
       .skip_pictures = {"vid_policestation1_chris1_1_1_skip"},
       .music = kDialogueMusic,
       .music_pause = 75,
       .follow_up =
           [&g] {
             // The tutorial on opening zones is handed to the task card as its callback, so the
             // two do not start at the same moment.
             g.interface.KeyTaskAdd(
                 "task_1_2", true, [&g] { g.cmn.TutorialShow("tutorial_openzz"); }, nullptr);
           },
       .hint = Json{{"type", "click"}, {"clk_obj", "obj_policestation1_dlg_chris1_1_focus"}, {"room", kRoom}}},
      {.event = kChris2,
       .character = "anm_policestation1_chris1_2_chris_static",
       .skip_pictures = {"vid_policestation1_chris1_2_1_skip"},
       .follow_up = [this] { Transfer(); }},
  };
  // Handlers here bring the scene in line with what is saved, and some are called during play as
  // well: Transfer calls the transfer event's handler to open the gate to the shop.
  events = {
      {.event = kOpen, .handler = [this] { FirstVisitState(); }},
      // The first step is reading the task note: the hint points there.
      {.event = kTutorialSeen, .hint = Json{{"type", "click"}, {"clk_obj", kTaskNote}, {"room", kRoom}}},
      {.event = kMother, .changes = {Del(kCameoArea)}, .also_under = {std::string(kMother) + "_end"}},
      {.event = kTransfer,
       .handler =
           [&g] {
             Apply(g.engine, {Gate(kShopGate)});
             if (g.port.isPortable() == 1) g.port.GrmEventLightOn(std::string(kShopGate) + "_focus");
           }},
      {.event = kHoWin, .handler = [this] { HoWon(); }, .instant = true},
      research_.Row(kResearch, kPanel,
                    [this] {
                      // With the puzzle won its panel has no more use, and the zone is checked
                      // again because its list of events holds this win.
                      DeleteIfAny(engine(), kPanel);
                      game.cmn.CheckZz(Name(), kResearch);
                    }),
  };
  // The drops are there as soon as the module is: scene data binds them to the items.
  for (const UseRow& r : uses) {
    // The name is copied into the callback, as `r` lasts only for this turn of the loop.
    const std::string item = ShortName(r.event);
    engine::Module::Publish("use_" + item, [this, item](const engine::Args&) { return Drop(item); });
  }
}

// ---- set-up ----

void RmPolicestation1::Init() {
  RoomFrame::Init();
  auto& e = engine();
  // Publishes a step under a name and, if an object is given, binds a press on it to that name
  // with the room's in front. An empty object publishes the step alone, for callers that go by
  // name.
  auto publish = [this, &e](const std::string& op, const std::string& object, std::function<void()> fn) {
    // The function is moved into the wrapper, which drops the arguments and answers with an empty
    // value, so the steps can be plain functions without parameters.
    engine::Module::Publish(op, [fn = std::move(fn)](const engine::Args&) {
      fn();
      return Json();
    });
    if (!object.empty()) e.scene.BindIfThere(object, engine::Trigger::Down, engine::Handler::Named(Name() + "." + op));
  };
  publish("policestation1_task_1_1", kTaskNote, [this] { TaskNote(); });
  publish("officeequipment1_note2_click", kNote, [this] { NoteClick(); });
  // A tap on the enlarged note puts it back the same way.
  e.scene.BindIfThere("obj_officeequipment1_note2_big", engine::Trigger::Down,
                      engine::Handler::Named(Name() + ".officeequipment1_note2_click"));
  // The area answers only after HoWon has turned its input on.
  publish("policestation1_tutorial_cameo", kCameoArea, [this] { CameoTap(); });
  publish(kTutorialSeen, "", [this] { SeeTutorial(); });
  publish("SeeIntro1", "", [this] { SeeIntro1(); });
  publish(kTransfer, "", [this] { Transfer(); });
  publish("TutorialCheck", "", [this] { TutorialCheck(); });
}

void RmPolicestation1::ShelfOpen() {
  // The end state of the opened shelf: the animation stands at frame 100 and the flashlight and
  // the first scanner button can be taken. It runs when the events of both figurines are done.
  Apply(engine(), {Del("anm_personalcorner1_policemanfigurine1_instructorfigurine1_idle"),
                   Show("anm_personalcorner1_shelf_open"), Input("anm_personalcorner1_shelf_open"),
                   Frame("anm_personalcorner1_shelf_open", 100), Input("spr_personalcorner1_scannerbuttons1_1"),
                   Input("spr_personalcorner1_flashlight1"), Activate("gfx_personalcorner1_scannerbuttons1_1"),
                   Activate("gfx_personalcorner1_flashlight1"), Show("spr_policestation1_personalcorner1_shelf_open")});
}

// The changes of the note close-up's first use, and the first task note once given.
void RmPolicestation1::FirstVisitState() {
  // Reads two saved flags and repeats their changes in the scene. It serves as the opening event's
  // handler and is called by NoteClick right after the first flag is set, so play and a loaded
  // game end with the same picture.
  auto& e = engine();
  // The note has been moved off the instructor figurine's place, so that figurine can now be
  // taken.
  if (EntryFlag(game, kOpen, kNoteFlag))
    Apply(e, {Move(kNote, 169, -192), Picture(kNote, kNotePicture), Show("spr_policestation1_officeequipment1_note2"),
              Input("spr_officeequipment1_instructorfigurine1"), Activate("gfx_officeequipment1_instructorfigurine1"),
              Del("spr_policestation1_officeequipment1_note1")});
  if (EntryFlag(game, kOpen, kTaskFlag)) DeleteIfAny(e, kTaskNote);
}

void RmPolicestation1::HoWon() {
  Cmn& c = game.cmn;
  auto& e = engine();
  // The event may be started without being won, so the gate and the button wait for the win while
  // the tap area below is looked at either way.
  const bool won = c.IsEventDone(kHoWin);
  if (won) {
    DeleteIfAny(e, kHoGate);
    if (!InExpedition(game)) {
      game.interface.widgets.button_skull.Activate();
    }
  }
  // Each step down the saved entry may be missing, and a null pointer is passed along instead of
  // being read. Without a number at the end the tap area is left as it is.
  const Json* tutorial = FindEntry(game, "see_tutorial");
  const Json* st = tutorial ? state::Find(*tutorial, "state") : nullptr;
  const Json* no = st ? state::Find(*st, "no") : nullptr;
  if (!no || !no->is_number()) return;
  // Any one of these four makes the tap area needless: a negative number, the page already shown,
  // the caption given on an earlier entry, or the mother's talk done. Otherwise it takes taps from
  // the win on.
  if (no->get<double>() < 0 || c.IsTutorialShown("tutorial_cameo") || EntryFlag(game, kHoWin, kBbtFlag) ||
      c.IsEventDone(kMother)) {
    DeleteIfAny(e, kCameoArea);
  } else if (won) {
    SetInput(e, kCameoArea, true);
  }
}

void RmPolicestation1::OnPreOpen() {
  Cmn& c = game.cmn;
  const bool begun = c.IsEventDone(kBegin);
  // SeeIntro1 shows the interface again when the intro ends.
  if (!begun) c.InterfaceSetVisible(false);
  // The room is darkened before it opens if a video comes first, the intro or the transfer, so the
  // scene is not seen for a moment before it. The intro's end sets the tint back to 1, 1, 1; the
  // transfer ends in another room.
  if (!begun || (c.IsEventDone(kChris2) && !c.IsEventDone(kTransfer))) Apply(engine(), {Tint(Name(), 0, 0, 0)});
}

// The task note and the cameo tutorial's tap area belong to the story, whose mother's steps take them away.
void RmPolicestation1::ExpeditionCorrection() { Apply(engine(), {Del(kTaskNote), Del(kCameoArea)}); }

// ---- the story ----

void RmPolicestation1::Story() {
  Cmn& c = game.cmn;
  FirstVisit();
  // A save from before the step was marked at the tap may hold the note taken and its step open: it was read.
  if (EntryFlag(game, kOpen, kTaskFlag) && !c.IsEventDone(kTutorialSeen)) {
    // This marks the step done, so the next entry passes the test above and goes on to the steps
    // below.
    SeeTutorial();
    return;
  }
  // The tests go in the order of the story and only the first open step runs. A game closed during
  // the transfer video has the second talk done and the transfer not, so it falls through to
  // Transfer and plays it again. Moving a test up would let a later step run before an earlier
  // one.
  if (!c.IsEventDone(kBegin)) {
    SeeIntro1();
  } else if (!EntryFlag(game, kOpen, kTaskFlag)) {
    TaskNote();
  } else if (c.IsEventDone(kMother) && !EntryFlag(game, kMother, kMotherNoteFlag)) {
    // The mother's task note belongs to the inventory module and is called by name.
    engine().modules.CallNamed(std::string(Level1Inv::kName) + ".level1_inv_task_1_3");
  } else if (c.IsEventDone(kPuzzleWin) && !c.IsEventDone(kChris2)) {
    StartDialogue(kChris2);
  } else if (c.IsEventDone(kChris2) && !c.IsEventDone(kTransfer)) {
    Transfer();
  } else {
    TutorialCheck();
  }
  // Comes after the chain above on purpose. TutorialCheck shows the cameo page only if this flag
  // is set, so the entry that gives the caption does not show the page too; a later one does.
  if (c.IsEventDone(kHoWin) && !EntryFlag(game, kHoWin, kBbtFlag)) {
    SetEntryFlag(game, kHoWin, kBbtFlag);
    c.ShowBbt(kHoCaption, 0, false);
  }
}

void RmPolicestation1::TutorialCheck() {
  Cmn& c = game.cmn;
  auto shown = [&c](const char* page) { return c.IsTutorialShown(page); };
  // At most one page is picked from the chain, the earliest whose condition holds and which was
  // not shown. With the start page seen and the first talk not done, that is the page on
  // dialogues.
  const char* page = nullptr;
  if (!shown("tutorial_start"))
    page = "tutorial_start";
  else if (!shown("tutorial_dialog") && !c.IsEventDone(kChris1))
    page = "tutorial_dialog";
  else if (!shown("tutorial_openzz") && c.IsEventDone(kChris1))
    page = "tutorial_openzz";
  else if (!shown("tutorial_deploy") && c.IsEventDone("get_brokenscanner1"))
    page = "tutorial_deploy";
  else if (!shown("tutorial_ho") && c.IsEventDone("use_flashlight1"))
    page = "tutorial_ho";
  if (page) c.TutorialShow(page);
  // Tested apart from the chain, as the page does not depend on the earlier ones. The mother's
  // talk makes it needless.
  if (c.IsEventDone(kHoWin) && !shown("tutorial_cameo") && EntryFlag(game, kHoWin, kBbtFlag) && !c.IsEventDone(kMother))
    c.TutorialShow("tutorial_cameo");
}

void RmPolicestation1::TaskNote() {
  // Set before anything else, so a game closed while the task card is up does not offer the note
  // again; Story tests this flag.
  SetEntryFlag(game, kOpen, kTaskFlag);
  DeleteIfAny(engine(), kTaskNote);
  // The note is read once taken: its step is done now, so the hint never points at the gone note while the task
  // card is up or when the card's end never comes. The tutorial's page still waits for the card.
  game.cmn.SetEventDone(kTutorialSeen);
  // After the first conversation its task is the current one; the note must not put the first back.
  if (game.cmn.IsEventDone(kChris1)) {
    SeeTutorial();
    return;
  }
  // The tutorial goes in as the card's callback and so follows the card.
  game.interface.KeyTaskAdd(
      kTaskFlag, true, [this] { SeeTutorial(); }, nullptr);
}

void RmPolicestation1::SeeTutorial() {
  game.cmn.TutorialShow("tutorial_start");
  // TaskNote has marked this already, but Story also comes here with the step still open, and then
  // this line is the one that closes it.
  game.cmn.SetEventDone(kTutorialSeen);
}

void RmPolicestation1::CameoTap() {
  // A page already shown is not shown again by another tap.
  if (game.cmn.IsTutorialShown("tutorial_cameo")) return;
  game.cmn.TutorialShow("tutorial_cameo");
  DeleteIfAny(engine(), kCameoArea);
}

void RmPolicestation1::NoteClick() {
  // The small note and the enlarged one both lead here, so one call serves for opening and for
  // putting back.
  game.cmn.NoteScale({kNote}, true, std::nullopt, std::nullopt);
  if (EntryFlag(game, kOpen, kNoteFlag)) return;
  // The first look at the note also moves it aside, 0.3 s after the tap, so that the change comes
  // while the note is being enlarged.
  game.cmn.WaitAndRun(Action("officeequipment1_note2_move",
                             [this] {
                               // Tested again because a second tap within those 0.3 s passes the
                               // test above: the flag is set only here.
                               if (EntryFlag(game, kOpen, kNoteFlag)) return;
                               // The flag has to be set before FirstVisitState, which reads it to
                               // decide whether to move the note.
                               SetEntryFlag(game, kOpen, kNoteFlag);
                               FirstVisitState();
                             }),
                      kNoteDelay);
}

void RmPolicestation1::SeeIntro1() {
  auto& e = engine();
  Game& g = game;
  e.bridge().Analytics("Tutorial", Json{{"step_id", "prehistory_play"}, {"step_number", 13}});
  // One ending for both results of the video, told apart by `skipped`. It marks the intro as seen
  // first, then undoes what OnPreOpen did to the interface and the tint.
  auto end = [this, &g](bool skipped) {
    Cmn& c = g.cmn;
    c.SetEventDone(kBegin);
    if (skipped) {
      g.engine.bridge().Analytics("Tutorial", Json{{"step_id", "prehistory_skip"}, {"step_number", 14}});
      // Only a skip cuts the sounds off; after a full video they are left to run out. The music
      // was started as "sfx", so it is stopped under that name.
      c.StopAudio("sfx", kIntroMusic, 0);
      c.StopAudio("voc", kIntroVoice, 0);
    }
    c.InterfaceSetVisible(true);
    // The room's own ambience is started afresh once the other ambient sounds are stopped.
    c.StopAllEnv(ambience, true);
    c.PlayAudio("env", ambience, 1, 0, std::nullopt);
    c.ShowBbt(kOpenCaption, 0, false);
    Apply(g.engine, {Tint(Name(), 1, 1, 1)});
  };
  // The rule for showing videos may be unset. Then the sounds still start and the ending is called
  // directly at the bottom, so the story does not hang on a video that never plays.
  const bool screen = static_cast<bool>(game.rules.PlayDialogVideo);
  if (screen) game.rules.PlayDialogVideo(kIntroVideo, end, end);
  game.cmn.PlayAudio("sfx", kIntroMusic, 0, 0, std::nullopt);
  game.cmn.PlayAudio("voc", kIntroVoice, 0, 0, std::nullopt);
  if (!screen) end(false);
}

// Reached from the second talk's follow-up, from Story after an interrupted transfer, and by its
// published name.
void RmPolicestation1::Transfer() {
  Game& g = game;
  auto end = [this, &g](bool skipped) {
    Cmn& c = g.cmn;
    // Marked done before the room changes, or coming back would play the transfer again. The
    // handler is then called to open the shop's gate at once and not only at the next load.
    c.SetEventDone(kTransfer);
    c.CallEventHandler(kTransfer, "");
    c.PlayAudio("env", ambience, 1, 0, std::nullopt);
    if (skipped) c.StopAudio("sfx", kTransferMusic, 0);
    game.common.GotoRoom(kNextRoom, 1, false);
  };
  const bool screen = static_cast<bool>(game.rules.PlayDialogVideo);
  if (screen) game.rules.PlayDialogVideo(kTransferVideo, end, end);
  game.cmn.PlayAudio("sfx", kTransferMusic, 0, 0, std::nullopt);
  // The name is copied so that the delayed action needs the game alone and not this room object.
  const std::string room = Name();
  game.cmn.WaitAndRun(Action("policestation1_transfer_tint",
                             [&g, room] {
                               // After 0.5 s the room is darkened and an open zone is closed, so
                               // neither shows when the video ends.
                               Apply(g.engine, {Tint(room, 0, 0, 0)});
                               if (!g.cmn.current_zz.empty()) g.cmn.CloseSubRoom(false);
                             }),
                      kTintDelay);
  // With no video to wait for, the change of room follows directly.
  if (!screen) end(false);
}

// ---- the research place puzzle ----

// The rings are the first stage and the details the second; a skip ends only the stage it is in, and each step
// is saved as it is made, so a game closed during an animation goes on from there.
void RmPolicestation1::Researchplace1Puzzle() {
  // A new run fills all three saved fields at once, so a load never meets a half-written entry.
  // They have to be in place before the info panel asks for the stage.
  research_.start = [this](Json& entry) {
    board_.Restart();
    entry["stage"] = board_.stage();
    entry["rounds"] = board_.Rounds();
    entry["items"] = board_.Items();
    Researchplace1Show();
    game.interface.InfoPanelUpdate();
  };
  // The board takes the entry first and the scene is then drawn from the board, since Load may go
  // on to stage 2 by itself.
  research_.load = [this](const Json& entry) {
    board_.Load(entry);
    Researchplace1Show();
  };
  research_.reset = [this](Json& entry) {
    // The board decides what a reset means by its stage; the rest here brings the entry and the
    // scene after it.
    board_.Reset();
    if (board_.stage() == 1) {
      entry["rounds"] = board_.Rounds();
      return;
    }
    entry["items"] = board_.Items();
    auto& e = engine();
    // Details found before give up their marks and lights, and their areas take taps again, as
    // Researchplace1ItemClick switches an area off for good.
    for (int i = 1; i <= Researchplace1Board::kDetails; ++i) {
      SetInput(e, DetailArea(i), true);
      if (engine::Object* m = e.scene.Find(DetailMark(i))) m->alpha = 0;
      if (engine::Object* l = e.scene.Find(DetailLight(i))) l->alpha = 0;
    }
  };
  // Both get a continuation from `research_` and pass it on by move; it has to be called once the
  // animation is over.
  research_.skip_stage = [this](Step win) { Researchplace1SkipStage(std::move(win)); };
  research_.win_anim = [this](Step next) { Researchplace1WinAnim(std::move(next)); };
}

void RmPolicestation1::InitPuzzles() {
  // The board begins at its start values here; a saved game replaces them later through the load
  // function.
  board_.Restart();
  auto& e = engine();
  auto publish = [this](const std::string& op, std::function<void(int)> fn) {
    // A call without a whole number in second place is ignored, so a wrong binding does nothing.
    engine::Module::Publish(op, [fn = std::move(fn)](const engine::Args& a) {
      // The sender comes first, then the number the binding gave.
      if (a.size() > 1 && a[1].is_number_integer()) fn(a[1].get<int>());
      return Json();
    });
  };
  publish("Researchplace1RoundClick", [this](int r) { Researchplace1RoundClick(r); });
  publish("Researchplace1RoundMEnter", [this](int r) { Researchplace1RoundMEnter(r); });
  publish("Researchplace1RoundMLeave", [this](int r) { Researchplace1RoundMLeave(r); });
  publish("Researchplace1ItemClick", [this](int i) { Researchplace1ItemClick(i); });
  auto bind = [this, &e](const std::string& object, engine::Trigger t, const char* op, int n) {
    // The number travels with the binding, which lets one published function serve all rings or
    // all details.
    e.scene.BindIfThere(object, t, engine::Handler::Named(Name() + "." + op, {Json(n)}));
  };
  for (int r = 1; r <= Researchplace1Board::kRings; ++r) {
    bind(RingPicture(r), engine::Trigger::Down, "Researchplace1RoundClick", r);
    bind(RingPicture(r), engine::Trigger::Enter, "Researchplace1RoundMEnter", r);
    bind(RingPicture(r), engine::Trigger::Leave, "Researchplace1RoundMLeave", r);
  }
  for (int i = 1; i <= Researchplace1Board::kDetails; ++i)
    bind(DetailArea(i), engine::Trigger::Down, "Researchplace1ItemClick", i);
}

void RmPolicestation1::Save(bool stage, bool rounds, bool items) {
  Json* entry = research_.Entry();
  // Without an entry there is nothing to write to. The three switches let a step write just the
  // field it changed.
  if (!entry) return;
  if (stage) (*entry)["stage"] = board_.stage();
  if (rounds) (*entry)["rounds"] = board_.Rounds();
  if (items) (*entry)["items"] = board_.Items();
}

// A solved ring takes no taps, whether it was turned there, loaded so or started so (ring 4).
void RmPolicestation1::LockSolvedRings() {
  auto& e = engine();
  // Sets input in both directions: rings still to turn are switched on again, which a puzzle
  // started anew needs.
  for (int r = 1; r <= Researchplace1Board::kRings; ++r) SetInput(e, Ring(r), board_.Turnable(r));
}

// The board's stage as the scene shows it.
void RmPolicestation1::Researchplace1Show() {
  auto& e = engine();
  // In stage 1 only the angles and the input are set, for the stage's panels are taken as the
  // scene has them. The start values 4, 2, 5 and 1 give the angles -2.355, -0.785, -3.14 and 0.
  if (board_.stage() == 1) {
    for (int r = 1; r <= Researchplace1Board::kRings; ++r)
      SetAngle(e, Ring(r), Researchplace1Board::Angle(board_.value(r)));
    LockSolvedRings();
    return;
  }
  // The first stage is made clear and also closed to input; with alpha alone it could still take
  // the taps meant for the details.
  ShowWithAlpha(e, kStage1, 0);
  SetInput(e, kStage1, false);
  ShowWithAlpha(e, kStage2, 1);
  SetInput(e, kStage2, true);
  for (int i = 1; i <= Researchplace1Board::kDetails; ++i) {
    // Details not found are left as the scene has them. The found ones get the same end state that
    // a tap on them gives.
    if (!board_.found(i)) continue;
    SetInput(e, DetailArea(i), false);
    ShowWithAlpha(e, DetailMark(i), 1);
    ShowWithAlpha(e, DetailLight(i), 1);
  }
}

void RmPolicestation1::Researchplace1RoundClick(int ring) {
  // Tested before the lock and the sound, so a tap on a solved ring, or one in the other stage,
  // has no effect at all.
  if (!board_.Turnable(ring)) return;
  auto& e = engine();
  // The board moves at once and the picture follows, which is why the angles are kept in `t`: the
  // ring's value may have wrapped to 1 already while the animation still has to reach -6.28.
  const Researchplace1Board::Turn t = board_.TurnRing(ring);
  // Saved as it is made, the solving turn too: a game closed during the turn keeps it.
  Save(false, true, false);
  // Locked until the turn ends, or a second tap would start a new turn from an angle the ring has
  // not reached.
  game.int_.Lock(true);
  game.cmn.PlayAudio("sfx", fmt::sprintf(kMoveSound, e.random.Int(1, 6)), 0, 0, std::nullopt);
  e.anim.Play(Ring(ring), KeyRows(engine::Prop::Angle, {{0, {t.from}}, {kRingTime, {t.to}}}), [this, ring, t] {
    game.int_.Lock(false);
    // The last ring needs no lock of its own, as the stage change closes the whole first stage to
    // input.
    if (t.stage_done) {
      Researchplace1NextStage();
      return;
    }
    // A solved ring is switched off only after its turn has been seen.
    if (t.solved) SetInput(engine(), Ring(ring), false);
  });
}

void RmPolicestation1::Researchplace1RoundMEnter(int ring) {
  game.cmn.SetCursor(CURSOR_HAND);
  // The highlight is a picture of its own over the ring, shown and cleared through its alpha.
  if (engine::Object* l = engine().scene.Find(RingLight(ring))) l->alpha = 1;
}

void RmPolicestation1::Researchplace1RoundMLeave(int ring) {
  game.cmn.SetCursor(CURSOR_DEFAULT);
  if (engine::Object* l = engine().scene.Find(RingLight(ring))) l->alpha = 0;
}

void RmPolicestation1::Researchplace1NextStage() {
  auto& e = engine();
  // Reached from the last turn, from a skip and from opening the zone with the rings solved. Input
  // is locked until the second stage is fully shown.
  game.int_.Lock(true);
  SetInput(e, kStage1, false);
  e.anim.Play(kStage1, KeyRows(engine::Prop::Alpha, {{0, {1}}, {kRingTime, {0}}}));
  board_.NextStage();
  // Saved as it is made, so quitting during the fade does not lose the solved rings.
  Save(true, false, false);
  game.cmn.PlayAudio("sfx", kStageSound, 0, 0, std::nullopt);
  ShowWithAlpha(e, kStage2, 0);
  // The second stage holds alpha 0 for 0.5 s, just as long as the first needs to fade out, and is
  // full at 1 s, so the two are never mixed.
  e.anim.Play(kStage2, KeyRows(engine::Prop::Alpha, {{0, {0}}, {kRingTime, {0}}, {kStageTime, {1}}}), [this] {
    game.int_.Lock(false);
    Save(true, false, false);
    // The details take taps only from here on. The stage is saved by now, so the info panel shows
    // 2.
    SetInput(engine(), kStage2, true);
    game.interface.InfoPanelUpdate();
  });
}

void RmPolicestation1::Researchplace1ItemClick(int detail) {
  // Outside stage 2, or for a detail found before, the tap is dropped.
  if (!board_.Findable(detail)) return;
  auto& e = engine();
  game.int_.Lock(true);
  SetInput(e, DetailArea(detail), false);
  ShowWithAlpha(e, DetailLight(detail), 0);
  e.anim.Play(DetailLight(detail), KeyRows(engine::Prop::Alpha, {{0, {0}}, {kFoundTime, {1}}}));
  game.cmn.PlayAudio("sfx", kFoundSound, 0, 0, std::nullopt);
  // True only for the fifth detail, whichever that is. The result is kept for the animation's end,
  // where the win begins.
  const bool win = board_.FindDetail(detail);
  // The winning detail is saved at once: a load then finishes the win instead of asking for it again.
  if (win) Save(false, false, true);
  // The mark fades in beside the light in the same 0.3 s, and its end alone carries the callback.
  // For a detail that is not the last, that is also where the save is made.
  ShowWithAlpha(e, DetailMark(detail), 0);
  e.anim.Play(DetailMark(detail), KeyRows(engine::Prop::Alpha, {{0, {0}}, {kFoundTime, {1}}}), [this, win] {
    game.int_.Lock(false);
    if (win)
      research_.WinAnim();
    else
      Save(false, false, true);
  });
}

void RmPolicestation1::Researchplace1WinAnim(Step next) {
  auto& e = engine();
  // The whole ending takes 2.5 s: the hint texts go in 0.3 s, the result fades in by 0.6 s and
  // stands until 2 s, and then the panel shrinks for 0.5 s.
  game.cmn.PlayAudio("sfx", kWinSound, 0, 0, std::nullopt);
  for (const char* t : {"txt_researchplace1_fingerprint_1", "txt_researchplace1_fingerprint_2"})
    e.anim.Play(t, KeyRows(engine::Prop::Alpha, {{0, {1}}, {kFoundTime, {0}}}));
  e.anim.Play("txt_researchplace1_result",
              KeyRows(engine::Prop::Alpha, {{0, {0}}, {0.3, {0}}, {0.6, {1}}, {kResultTime, {1}}}));
  game.cmn.WaitAndRun(
      Action("researchplace1_win_shrink",
             [this, next = std::move(next)] {
               // Plays the reveal of use_scanner1 backwards, back into the point -50, -160. `next`
               // hangs on the last of the three equally long animations, so the win goes on once,
               // with the panel gone.
               auto& en = engine();
               en.anim.Play(kPanel, KeyRows(engine::Prop::Scale, {{0, {1, 1}}, {kShrinkTime, {0, 0}}}));
               en.anim.Play(kPanel, KeyRows(engine::Prop::Pos, {{0, {0, 0}}, {kShrinkTime, {-50, -160}}}));
               en.anim.Play(kPanel, KeyRows(engine::Prop::Alpha, {{0, {1}}, {kShrinkTime, {0}}}), next);
             }),
      kResultTime);
}

void RmPolicestation1::Researchplace1SkipStage(Step win) {
  auto& e = engine();
  game.int_.Lock(true);
  // Read once and kept, so the delayed action ends the same stage whose animations were started
  // here.
  const int stage = board_.stage();
  if (stage == 1) {
    for (int r = 1; r <= Researchplace1Board::kRings; ++r) {
      // Each ring goes from where it stands to a whole turn: one at value 4 turns from -2.355 to
      // -6.28. The board's values stay as they are, which a load allows, since it takes a saved
      // stage 2 without looking at the rings.
      const double from = e.scene.Exists(Ring(r)) ? e.scene.At(Ring(r)).angle : 0;
      e.anim.Play(Ring(r), KeyRows(engine::Prop::Angle, {{0, {from}}, {kRingTime, {kSolvedAngle}}}));
    }
  } else {
    for (int i = 1; i <= Researchplace1Board::kDetails; ++i) {
      // Details the player has found already are shown, so only the others fade in.
      if (board_.found(i)) continue;
      SetInput(e, DetailArea(i), false);
      for (const std::string& o : {DetailMark(i), DetailLight(i)}) {
        ShowWithAlpha(e, o, 0);
        e.anim.Play(o, KeyRows(engine::Prop::Alpha, {{0, {0}}, {kFoundTime, {1}}}));
      }
    }
  }
  // Waits 1 s, longer than the 0.5 s turn and the 0.3 s fade, before going on. After the rings the
  // puzzle continues with the details, and only a skip in the second stage calls `win`.
  game.cmn.WaitAndRun(Action("researchplace1_skip",
                             [this, stage, win = std::move(win)] {
                               if (stage == 1)
                                 Researchplace1NextStage();
                               else
                                 win();
                             }),
                      kSkipTime);
}

}  // namespace curio::game
