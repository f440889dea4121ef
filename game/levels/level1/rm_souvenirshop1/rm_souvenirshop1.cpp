/*
 * Fills the souvenir shop's tables in the constructor for the inherited room frame to act on, and
 * adds the steps that need code: key task notes, a note close-up, extra tweezers replies, doll
 * eyes that follow the cursor and the story chain. Progress lives in done events in game.cmn and
 * in task flags kept in the entry of the opening event. The conversations, the guardian video and
 * the leaving animation start one another through callbacks, each marking its event at its end.
 * Story reads the same events at entry and resumes the first step that was cut short, so an event
 * must not be set before its step is over.
 */
#include "game/levels/level1/rm_souvenirshop1/rm_souvenirshop1.hpp"

#include <algorithm>

#include "engine/engine.hpp"
#include "game/rooms/room_api.hpp"

namespace curio::game {

namespace {
constexpr const char* kOpen = "opn_souvenirshop1";
constexpr const char* kGuardianEvent = "see_souvenirshop1_guardian1";
constexpr const char* kLeaveEvent = "see_souvenirshop1_leave1";
constexpr const char* kChris3 = "dlg_souvenirshop1_chris1_3";
constexpr const char* kChris4 = "dlg_souvenirshop1_chris1_4";
constexpr const char* kMother2 = "dlg_level1_inv_mother1_2";
constexpr const char* kGuardianVideo = "vid_souvenirshop1_guardian1";
constexpr const char* kGuardianMusic = "audio/level1/mus/aud_souvenirshop1_guardian1_mus";
constexpr const char* kFirstMusic = "audio/aud_first_appear_1_mus";
constexpr double kFirstPause = 31;
constexpr const char* kChris = "anm_souvenirshop1_chris1";
constexpr const char* kPersFrames = "func_pers_anm_two";
constexpr double kEyeReach = 3;
// A prefix, not a whole path: the two domino pickups append "1" or "2", so the pieces show
// different pictures while sharing one item and one counter.
constexpr const char* kDominoPicture = "assets/levels/level1/rm_souvenirshop1/zz_exoticdolls1/inv/inv_domino1_";
constexpr const char* kDominoCounter = "domino1";
constexpr double kRateUsDelay = 0.3;

// The number links three things: task 4 has the scene object obj_souvenirshop1_task_1_4, the flag
// task_1_4 in the opening event's entry, and the same task_1_4 as its name in the key task list.
std::string TaskNote(int n) { return "obj_souvenirshop1_task_1_" + std::to_string(n); }
std::string TaskFlag(int n) { return "task_1_" + std::to_string(n); }
}  // namespace

// Each row holds an eye's sprite name and the scene point from which EyeOffset measures the
// cursor. A sprite renamed in the scene has to be renamed here too, or FollowCursor will pass over
// it.
const std::array<RmSouvenirshop1::Eye, RmSouvenirshop1::kEyes> RmSouvenirshop1::kEyeTable = {{
    {"spr_exoticdolls1_doll_eye_1", 304, 280},
    {"spr_exoticdolls1_doll_eye_2", 342, 272},
    {"spr_exoticdolls1_doll_eye_3", 482, 210},
    {"spr_exoticdolls1_doll_eye_4", 684, 340},
    {"spr_exoticdolls1_doll_eye_5", 722, 334},
    {"spr_exoticdolls1_doll_eye_6", 540, 210},
}};

// Moves an eye by a hundredth of the cursor's distance, at most 3 either way. For the first eye at
// (304, 280), a cursor at (804, 180) gives (5, -1), held to (3, -1). The axes are limited
// separately, so the reach is a square, not a circle.
Point RmSouvenirshop1::EyeOffset(const Eye& eye, Point cursor) {
  auto hold = [](double v) { return std::clamp(v, -kEyeReach, kEyeReach); };
  return {hold((cursor.x - eye.x) / 100), hold((cursor.y - eye.y) / 100)};
}

RmSouvenirshop1::RmSouvenirshop1(Game& g) : RoomFrame(g, kName, "level1") {
  auto done = DoneTest(game.cmn);
  // The dagger is used twice; the second use takes it.
  auto dagger_after = [this](const char* other) {
    // Each dagger row passes the event of the other use, so the two can come in either order. If
    // the guardian's rope is cut first, use_dagger1_1 is not done and the dagger stays; the later
    // use on the doll finds use_dagger1_2 done and removes it. The pointer is captured by value
    // and refers to a string literal, so it stays valid.
    return [this, other] {
      if (game.cmn.IsEventDone(other)) game.int_.InventoryItemRemove("inv_dagger1");
    };
  };
  // Two zones clean up on closing. The guardian zone ends the close-up that the Note handler
  // starts, and the doll zone drops eyes_watch_, which ends the FollowCursor loop that its PreOpen
  // began.
  zones = {
      {.zone = "zz_brokenmirror1",
       .events = {"get_dagger1", "get_shard1", "get_essencevial1", "use_scarf1", "use_hammer1", "use_chisel1"}},
      {.zone = "zz_guardian1",
       .events = {"get_scarf1", "get_symbolamulet1", "get_wires1", "get_dollsbelt1", "get_domino1_2", "use_tweezers1",
                  "use_dagger1_2", "use_coin1"},
       .Close = [this] { game.cmn.NoteScaleEnd({"spr_guardian1_note"}, true); }},
      {.zone = "zz_codedoor1", .events = {"get_mirror1", "get_insulatingtape1", "use_symbolamulet1", "use_domino1"}},
      {.zone = "zz_exoticdolls1",
       .events = {"get_screensaver_1_2", "get_domino1_1", "get_hiddencamera1", "get_buckle1", "use_dagger1_1",
                  "use_dollseye1", "clk_doll1"},
       .PreOpen = [this] { WatchEyes(); },
       .Close = [this] { eyes_watch_.reset(); }},
  };
  // The row of get_bag1 has no zone because the bag is a gift at the end of conversation chris1_3.
  // Some rows also enable the next step: taking the mirror gives input to the insulating tape, and
  // taking the tape gives it to the place for the dominoes.
  pickups = {
      {.event = "get_dagger1",
       .zone = "zz_brokenmirror1",
       .also_tap = {"obj_brokenmirror1_dagger1"},
       .final_state = {Del("spr_souvenirshop1_brokenmirror1_dagger1")}},
      {.event = "get_shard1",
       .zone = "zz_brokenmirror1",
       .final_state = {Del("spr_souvenirshop1_brokenmirror1_shard1")},
       .gate = ""},
      {.event = "get_essencevial1",
       .zone = "zz_brokenmirror1",
       .final_state = {Del("spr_souvenirshop1_brokenmirror1_essencevial1")}},
      {.event = "get_scarf1",
       .zone = "zz_guardian1",
       .final_state = {Del("spr_souvenirshop1_gurdian1_scarf1")},
       .gate = ""},
      {.event = "get_symbolamulet1",
       .zone = "zz_guardian1",
       .also_tap = {"obj_guardian1_symbolamulet1"},
       .final_state = {Del("spr_souvenirshop1_gurdian1_symbolamulet1")}},
      {.event = "get_wires1",
       .zone = "zz_guardian1",
       .final_state = {Del("spr_souvenirshop1_gurdian1_wires")},
       .gate = "",
       .silent = true},
      {.event = "get_dollsbelt1", .zone = "zz_guardian1", .gate = ""},
      {.event = "get_domino1_2",
       .zone = "zz_guardian1",
       .item = "inv_domino1",
       .picture = std::string(kDominoPicture) + "2",
       .final_state = {Del("spr_souvenirshop1_gurdian1_domino2_2"), Del("spr_guardian1_domino1_2_over")},
       .counter = kDominoCounter},
      {.event = "get_mirror1",
       .zone = "zz_codedoor1",
       .final_state = {Input("spr_codedoor1_insulatingtape1"), Activate("gfx_codedoor1_insulatingtape1"),
                       Del("spr_souvenirshop1_codedoor1_mirror1")}},
      {.event = "get_insulatingtape1",
       .zone = "zz_codedoor1",
       .final_state = {Input("obj_codedoor1_use_domino1"), Del("spr_souvenirshop1_codedoor1_insulatingtape1")}},
      {.event = "get_domino1_1",
       .zone = "zz_exoticdolls1",
       .item = "inv_domino1",
       .picture = std::string(kDominoPicture) + "1",
       .final_state = {Del("spr_souvenirshop1_exoticdolls1_domino1_1")},
       .counter = kDominoCounter},
      {.event = "get_hiddencamera1",
       .zone = "zz_exoticdolls1",
       .final_state = {Del("spr_exoticdolls1_hiddencamera1_over"),
                       Del("spr_souvenirshop1_exoticdolls1_hiddencamera1")}},
      {.event = "get_buckle1",
       .zone = "zz_exoticdolls1",
       .final_state = {Del("spr_souvenirshop1_exoticdolls1_buckle1")},
       .gate = ""},
      {.event = "get_bag1", .sprite = "spr_souvenirshop1_bag1", .gate = "", .hint = false},
  };
  // The broken mirror goes scarf, chisel, hammer, held both by Input entries and by guards. Chisel
  // and hammer share one idle animation, which is deleted by the hammer's row and not by the
  // chisel's, because the hammer still needs it. The dagger rows spell out item, place, animation
  // and sound, since their event names carry a suffix that the item inv_dagger1 lacks.
  uses = {
      {.event = "use_scarf1",
       .zone = "zz_brokenmirror1",
       .final_state = {Del("anm_brokenmirror1_use_scarf1"), Input("obj_brokenmirror1_use_chisel1")},
       .hands = {"get_shard1"}},
      {.event = "use_chisel1",
       .zone = "zz_brokenmirror1",
       .final_state = {Show("anm_brokenmirror1_use_chisel1"), Frame("anm_brokenmirror1_use_chisel1", 100),
                       Input("obj_brokenmirror1_use_hammer1"), Show("spr_souvenirshop1_brokenmirror1_chisel1")},
       .guard = [done] { return done("use_scarf1"); },
       .keep_idle = true},
      {.event = "use_hammer1",
       .zone = "zz_brokenmirror1",
       .before = {Del("anm_brokenmirror1_chisel1_hammer1_idle"), Del("anm_brokenmirror1_use_chisel1")},
       .final_state = {Del("anm_brokenmirror1_use_hammer1"), Del("spr_souvenirshop1_brokenmirror1_chisel1"),
                       Input("spr_brokenmirror1_essencevial1"), Activate("gfx_brokenmirror1_essencevial1"),
                       Show("spr_souvenirshop1_brokenmirror1_open")},
       .guard = [done] { return done("use_chisel1"); },
       .keep_idle = true},
      {.event = "use_dagger1_2",
       .zone = "zz_guardian1",
       .item = "inv_dagger1",
       .place = "obj_guardian1_use_dagger1_2",
       .anim = "anm_guardian1_use_dagger1_2",
       .sound = "aud_use_dagger1_2",
       .before = {Del("anm_guardian1_dagger1_2_idle")},
       .final_state = {Del("anm_guardian1_use_dagger1_2"), Input("obj_guardian1_use_tweezers1")},
       .inventory = dagger_after("use_dagger1_1"),
       .hands = {"get_dollsbelt1", "get_wires1"}},
      {.event = "use_tweezers1",
       .zone = "zz_guardian1",
       .final_state = {Show("anm_guardian1_use_tweezers1"), Frame("anm_guardian1_use_tweezers1", 800)},
       .after_final =
           [this] {
             // The coin's place needs both the tweezers used and the proof shown, in either order.
             // If the proof came first, this step opens it. If the tweezers came first, it returns
             // here, and the handler of see_souvenirshop1_guardian1 opens it later after testing
             // use_tweezers1. A change to one side must be matched on the other.
             if (!game.cmn.IsEventDone("use_proof1")) return;
             Apply(engine(),
                   {Del("anm_guardian1_tail_lock"), Del("anm_guardian1_door_close"), Input("obj_guardian1_use_coin1")});
           },
       .guard = [done] { return done("use_dagger1_2"); },
       .follow_up = [this] { Apply(engine(), {Show("spr_brokenmirror1_shard1")}); },
       .hands = {"get_scarf1"}},
      {.event = "use_coin1",
       .zone = "zz_guardian1",
       .before = {Del("anm_guardian1_door_close"), Del("anm_guardian1_coin1_idle_2"),
                  Del("anm_guardian1_use_tweezers1")},
       .final_state = {Del("spr_souvenirshop1_gurdian1_door_close"), Del("spr_souvenirshop1_gurdian1_dragon_tail_down"),
                       Show("anm_guardian1_use_coin1"), Frame("anm_guardian1_use_coin1", 800),
                       Show("spr_souvenirshop1_gurdian1_dragon_tail_up"), Show("spr_souvenirshop1_gurdian1_door_open")},
       .guard = [done] { return done("get_scarf1") && done("use_proof1"); },
       .follow_up = [this] { StartDialogue(kChris3); }},
      {.event = "use_symbolamulet1",
       .zone = "zz_codedoor1",
       .final_state = {Del("anm_codedoor1_use_symbolamulet1"), Del("spr_souvenirshop1_codedoor1_cap"),
                       Input("spr_codedoor1_mirror1"), Activate("gfx_codedoor1_mirror1")}},
      {.event = "use_domino1",
       .zone = "zz_codedoor1",
       .final_state = {Del("spr_souvenirshop1_codedoor1_door_close"), Gate("gmg_souvenirshop1_mgdomino1"),
                       Show("spr_souvenirshop1_codedoor1_domino1")},
       .guard = [done] { return done("get_domino1_1") && done("get_domino1_2") && done("get_insulatingtape1"); },
       .follow_up = [this] { game.common.GotoRoom("mg_mgdomino1", 1, false); },
       .keep_idle = true},
      {.event = "use_dagger1_1",
       .zone = "zz_exoticdolls1",
       .item = "inv_dagger1",
       .place = "obj_exoticdolls1_use_dagger1_1",
       .anim = "anm_exoticdolls1_use_dagger1_1",
       .sound = "aud_use_dagger1_1",
       .before = {Del("anm_exoticdolls1_dagger1_1_idle")},
       .final_state = {Del("anm_exoticdolls1_use_dagger1_1"), Show("anm_exoticdolls1_dollseye1_idle"),
                       Input("spr_exoticdolls1_hiddencamera1"), Activate("gfx_exoticdolls1_hiddencamera1"),
                       Show("spr_souvenirshop1_exoticdolls1_face_open"), Input("obj_exoticdolls1_use_dollseye1")},
       .inventory = dagger_after("use_dagger1_2"),
       .guard = [done] { return done("clk_doll1"); }},
      {.event = "use_dollseye1",
       .zone = "zz_exoticdolls1",
       .final_state = {Del("spr_souvenirshop1_exoticdolls1_face_open"), Show("anm_exoticdolls1_use_dollseye1"),
                       Frame("anm_exoticdolls1_use_dollseye1", 200)},
       .takes = {"get_hiddencamera1"},
       .takes_charged = true,
       .hands = {"get_buckle1"}},
      {.event = "use_proof1",
       // The use is done by the end of conversation chris1_4, which its animation starts.
       .stage =
           [this](Step) {
             // The Step is not called, so the use does not finish by itself. The follow-up of
             // chris1_4 sets use_proof1 and calls its end handler instead; if the game is left in
             // mid conversation, the proof still counts as unused.
             game.int_.Lock(false);
             StartDialogue(kChris4);
           }},
  };
  // The click moves the doll aside, which gives input to domino 1_1 and to the dagger's place on
  // the doll. The guard of use_dagger1_1 reads this same event. The inventory callback is empty on
  // purpose of the row: a click uses up no item.
  clicks = {
      {.event = "clk_doll1",
       .zone = "zz_exoticdolls1",
       .place = "obj_exoticdolls1_clk_doll1",
       .sound = "aud_zz_exoticdolls1_move",
       .final_state = {Del("spr_souvenirshop1_exoticdolls1_doll_1"), Input("anm_exoticdolls1_clk_doll1"),
                       Frame("anm_exoticdolls1_clk_doll1", 100), Input("spr_exoticdolls1_domino1_1"),
                       Activate("gfx_exoticdolls1_domino1_1"), Input("obj_exoticdolls1_use_dagger1_1"),
                       Show("spr_souvenirshop1_exoticdolls1_domino1_1"), Show("spr_souvenirshop1_exoticdolls1_doll_2")},
       .after_final =
           [this] {
             // The moved doll stays in the scene as this animation object, so its z belongs to the
             // final state; a missing object is skipped.
             if (engine::Object* o = engine().scene.Find("anm_exoticdolls1_clk_doll1")) o->z = 2;
           },
       .inventory = [] {},
       .follow_up =
           [this] {
             // The device test runs when the timer fires, not at the click, and on other devices
             // the timer ends without doing anything.
             game.port.callFuncTimer(kRateUsDelay, [this] {
               // The rate-us prompt is the phone stores' own.
               if (game.port.inDevices() == 1) engine().bridge().PortRequest("dialog", "show", "like");
             });
           }}};
  // The row of chris1_3 deletes Chris and his tap area in its final state. The row of chris1_4
  // must not, because the guardian video's end shows him again and chris1_3 still follows.
  dialogues = {
      {.event = kChris3,
       .final_state = {Del(kChris), Del("obj_souvenirshop1_chris1")},
       .character = "anm_souvenirshop1_chris1_3_chris_static",
       .fade_out = {kChris},
       .skip_pictures = {"vid_souvenirshop1_chris1_3_1_skip", "vid_souvenirshop1_chris1_3_2_skip"},
       .handover = 2,
       .hand = "anm_souvenirshop1_chris1_3_chris_hand",
       .give = "anm_souvenirshop1_chris1_3_chris_give",
       .lipsync = "obj_souvenirshop1_chris1_3_chris_give_lipsink",
       .gifts = {"get_bag1"},
       .follow_up =
           [this] {
             // Leave marks its own event when its animation ends. If the game is left before that,
             // Story finds chris1_3 done and the leave event not, and plays it again.
             game.cmn.ShowBbt("bbt_souvenirshop1_dlg_chris1_3", 0, false);
             Leave();
           }},
      {.event = kChris4,
       .phrases = 3,
       .character = "anm_souvenirshop1_chris1_4_chris_static",
       .fade_out = {kChris},
       .skip_pictures = {"vid_souvenirshop1_chris1_4_1_skip"},
       // Phrase 2 moves Chris's hands; SwitchFrase below plays it.
       .handover = 2,
       .follow_up =
           [this] {
             // The event is set before its end handler is called and before the video starts. An
             // interrupted video is then resumed by Story, without the conversation being
             // repeated.
             game.cmn.SetEventDone("use_proof1");
             game.cmn.CallEventHandler("use_proof1_end", "");
             GuardianVideo();
           }},
  };
  // The proof has no zone, as it is used on the room itself. Chisel and hammer get the same sound
  // and animation because both belong to the same cell.
  idles = {
      {.zone = "zz_brokenmirror1", .item = "scarf1", .sound = "aud_xx_zz_brokenmirror1_window"},
      {.zone = "zz_brokenmirror1",
       .item = "hammer1",
       .sound = "aud_xx_zz_brokenmirror1_cell",
       .anims = {"anm_brokenmirror1_chisel1_hammer1_idle"}},
      {.zone = "zz_brokenmirror1",
       .item = "chisel1",
       .sound = "aud_xx_zz_brokenmirror1_cell",
       .anims = {"anm_brokenmirror1_chisel1_hammer1_idle"}},
      {.zone = "zz_guardian1", .item = "tweezers1", .sound = "aud_xx_zz_guardian1_1"},
      {.zone = "zz_guardian1", .item = "dagger1_2", .sound = "aud_xx_zz_guardian1_rope"},
      {.zone = "zz_guardian1",
       .item = "coin1",
       .sound = "aud_xx_zz_guardian1_door_dragon",
       .anims = {"anm_guardian1_coin1_idle", "anm_guardian1_coin1_idle_2"}},
      {.zone = "zz_codedoor1", .item = "symbolamulet1", .sound = "aud_xx_zz_codedoor1_1"},
      {.zone = "zz_codedoor1", .item = "domino1", .sound = "aud_xx_zz_codedoor1_2"},
      {.zone = "zz_exoticdolls1", .item = "dagger1_1", .sound = "aud_xx_zz_exoticdolls1_doll"},
      {.zone = "zz_exoticdolls1", .item = "dollseye1", .sound = "aud_xx_zz_exoticdolls1_doll"},
      {.item = "proof1", .sound = "aud_souvenirshop1_proof1_idle"},
  };
  bonuses = {{.event = "get_collect_1_1"}, {.event = "get_screensaver_1_2", .zone = "zz_exoticdolls1"}};
  // The guardian event shuts the door and lowers the dragon's tail, and use_coin1 reverses both.
  // The open door and raised tail are therefore hidden here, not deleted: the coin's final state
  // shows those same objects again.
  events = {
      {.event = kOpen,
       .handler =
           [this] {
             engine().bridge().Analytics("Tutorial", Json{{"step_id", "start_second_location"}, {"step_number", 46}});
             LockOnMap(game, {"policestation1"});
             // Notes already taken must not lie in the shop again. With task 4 taken and task 5
             // not, only the object of task 4 is deleted and the other stays for later.
             for (int n : {4, 5})
               if (TaskTaken(n)) DeleteIfAny(engine(), TaskNote(n));
           },
       .instant = true,
       .from = "rm_policestation1"},
      {.event = kGuardianEvent,
       .handler =
           [this] {
             // Chris is tested first because the final state of chris1_3 deletes him, and this
             // handler can meet a scene without him.
             auto& e = engine();
             if (e.scene.Exists(kChris)) e.anim.PlayFrames(kChris, kPersFrames, {}, {}, true);
             // The other half of the test in the after_final step of use_tweezers1: it covers the
             // order in which the tweezers were used before the proof.
             if (game.cmn.IsEventDone("use_tweezers1")) Apply(e, {Input("obj_guardian1_use_coin1")});
             Apply(e, {Show("anm_guardian1_coin1_idle_2")});
           },
       .changes = {Del("anm_guardian1_door_open"), Del("anm_guardian1_tail_open"), Del("obj_guardian1_get_domino1_2"),
                   Input("spr_guardian1_domino1_2"), Activate("gfx_guardian1_domino1_2"),
                   Hide("spr_souvenirshop1_gurdian1_dragon_tail_up"), Hide("spr_souvenirshop1_gurdian1_door_open"),
                   Show("spr_souvenirshop1_gurdian1_door_close"), Show("spr_souvenirshop1_gurdian1_dragon_tail_down"),
                   Input("obj_souvenirshop1_chris1")},
       .instant = true},
      {.event = kLeaveEvent,
       .changes = {Del("obj_souvenirshop1_gurdian1"), Input("obj_souvenirshop1_door_close"),
                   Show("anm_souvenirshop1_leave1"), Frame("anm_souvenirshop1_leave1", 800)},
       .instant = true},
      {.event = "win_mgdomino1",
       .handler =
           [this] {
             // A load also queues this for a mini-game only started.
             if (!game.cmn.IsEventDone("win_mgdomino1")) return;
             // The mini-game's gate and the dominoes on the door came with use_domino1. Winning
             // removes both, and the open door and the gate to the artifacts stock replace them.
             Apply(engine(), {Del("gmg_souvenirshop1_mgdomino1"), Del("spr_souvenirshop1_codedoor1_domino1"),
                              Show("spr_souvenirshop1_codedoor1_door_open")});
             ShowGate(game, "grm_souvenirshop1_artifactsstock1", true);
           }},
  };
  PublishDrops();
}

void RmSouvenirshop1::Init() {
  RoomFrame::Init();
  auto& s = engine().scene;
  // Ties a press on a scene object to a handler published under this room's name. Objects that are
  // not in the scene are skipped, so a deleted task note needs no special case.
  auto bind = [this, &s](const std::string& object, const std::string& op, engine::Args args = {}) {
    s.BindIfThere(object, engine::Trigger::Down, engine::Handler::Named(Name() + "." + op, std::move(args)));
  };
  // The tweezers have replies for two wrong places, tried after their own.
  engine::Module::Publish("use_tweezers1", [this](const engine::Args&) {
    // Only a plain false means that the tweezers found no use of their own. Any other reply goes
    // back unchanged, so the wrong places below cannot override a proper use.
    Json r = Drop("tweezers1");
    if (!(r.is_boolean() && !r.get<bool>())) return r;
    for (const char* wrong : {"obj_guardian1_get_domino1_2", "obj_brokenmirror1_use_scarf1"}) {
      if (!game.cmn.ApplyObj("inv_tweezers1", wrong)) continue;
      // The text's name is built from the part of the short name before the first underscore:
      // guardian1_get_domino1_2 gives bbt_guardian1_use_tweezers1_wrong. A new wrong place
      // therefore needs a text named after its zone.
      game.cmn.ShowBbt(
          std::string("bbt_") + ShortName(wrong).substr(0, ShortName(wrong).find('_')) + "_use_tweezers1_wrong", 0,
          false);
      // True reports the drop as answered, although the tweezers were not used and no event was
      // set.
      return Json(true);
    }
    return Json(false);
  });
  engine::Module::Publish("TaskNote", [this](const engine::Args& a) {
    // The task number bound to the object is read from the second place in the arguments. A call
    // with fewer arguments, or with something other than an integer there, takes no task.
    if (a.size() >= 2 && a[1].is_number_integer()) TakeTask(a[1].get<int>());
    return Json();
  });
  engine::Module::Publish("Note", [this](const engine::Args&) {
    // The close-up is ended by the guardian zone's Close callback, which names the same sprite.
    game.cmn.NoteScale({"spr_guardian1_note"}, true, std::nullopt, std::nullopt);
    return Json();
  });
  for (int n : {4, 5}) bind(TaskNote(n), "TaskNote", {Json(n)});
  bind("spr_guardian1_note", "Note");
}

// ---- opening ----

bool RmSouvenirshop1::TaskTaken(int n) const { return EntryFlag(game, kOpen, TaskFlag(n)); }

// Shared by the tap on a note and by Story, which takes a note the player left lying. The flag is
// what later entries test, and deleting the object keeps the note from being tapped twice. The
// delete tolerates an object that is already gone.
void RmSouvenirshop1::TakeTask(int n) {
  SetEntryFlag(game, kOpen, TaskFlag(n));
  game.interface.KeyTaskAdd(TaskFlag(n), true, nullptr, nullptr);
  DeleteIfAny(engine(), TaskNote(n));
}

// Hides the way back to the police station, which the opening handler also locks on the map.
void RmSouvenirshop1::OnPreOpen() { HideGate(game, "grm_souvenirshop1_policestation1"); }

// Removes objects that serve only the story: the two key task notes and the closed door that the
// leave event would give input to.
void RmSouvenirshop1::ExpeditionCorrection() {
  Apply(engine(), {Del(TaskNote(4)), Del(TaskNote(5)), Del("obj_souvenirshop1_door_close")});
}

// The first entry leaves note 4 for the player to tap. If it is still untaken at a later entry,
// the task is added without a tap, so it cannot be missed.
void RmSouvenirshop1::Story() {
  Cmn& c = game.cmn;
  if (!c.IsEventDone(kOpen)) {
    FirstVisit();
    c.ShowBbt("bbt_souvenirshop1_open", 0, false);
    c.PlayAudio("mus", kFirstMusic, 0, 0, kFirstPause);
  } else if (!TaskTaken(4)) {
    TakeTask(4);
  }
  // Stands apart from the chain below, so it can run in the same entry as one of those steps.
  if (c.IsEventDone("see_failedmagic1") && !c.IsEventDone(kMother2)) c.ButtonSkullClick();
  const Json* mother = FindEntry(game, kMother2);
  // The flag is read in stages: the entry may be absent, may not be an object or may lack the key,
  // and each of these counts as not taken. The contains test must come before the lookup, because
  // a const object cannot create a missing key.
  const bool task6 = mother && mother->is_object() && mother->contains("task_1_6") && (*mother)["task_1_6"] == true;
  // At most one branch runs per entry, so the order of the tests is the order of the story. If the
  // game was left during the guardian video, chris1_4 is done and the guardian event is not, and
  // the video plays again; at the next entry after it, task 5 is taken if its note was left.
  if (c.IsEventDone(kChris4) && !c.IsEventDone(kGuardianEvent))
    GuardianVideo();
  else if (c.IsEventDone(kGuardianEvent) && !TaskTaken(5))
    TakeTask(5);
  else if (c.IsEventDone("use_coin1") && !c.IsEventDone(kChris3))
    StartDialogue(kChris3);
  else if (c.IsEventDone(kChris3) && !c.IsEventDone(kLeaveEvent))
    Leave();
  else if (c.IsEventDone(kMother2) && !task6)
    engine().modules.CallNamed("level1_inv.level1_inv_task_1_6");
}

// ---- story steps ----

void RmSouvenirshop1::SwitchFrase(const std::string& dialogue, int line) {
  // Conversation chris1_4 is handled entirely here and does not reach the base method, since its
  // row names no hand or give animations for a handover. Only phrase 2 does anything; the other
  // conversation goes on to the base.
  if (Contains(dialogue, "chris1_4")) {
    if (line != 2) return;
    auto& e = engine();
    if (e.scene.Exists(kChris)) e.anim.PlayFrames(kChris, kPersFrames, {}, {}, true);
    // The video object is tested separately from Chris, so either can be missing without stopping
    // the other.
    if (e.scene.Exists("vid_souvenirshop1_chris1_4_characters_hands"))
      e.video.Play("vid_souvenirshop1_chris1_4_characters_hands");
    return;
  }
  RoomFrame::SwitchFrase(dialogue, line);
}

// Unlike the portal's videos, this one returns to the same room, so its end must restore the scene
// itself.
void RmSouvenirshop1::GuardianVideo() {
  StoryVideo(*this, kGuardianVideo, {{"sfx", kGuardianMusic}}, false, [this](bool) {
    Cmn& c = game.cmn;
    // Set before the handler is called, as Story uses this event to tell a finished video from an
    // interrupted one.
    c.SetEventDone(kGuardianEvent);
    c.CallEventHandler(kGuardianEvent, "");
    c.PlayAudio("env", ambience, 1, 0, std::nullopt);
    c.ShowBbt("bbt_souvenirshop1_guardian1", 0, false);
    // Note 5 gets its input here, after the video. Chris is shown again because he is on the
    // fade-out list of the conversation that led to the video.
    Apply(engine(), {Input(TaskNote(5)), Show(kChris)});
  });
}

void RmSouvenirshop1::Leave() {
  // The guardian object only turns invisible here, to make way for the animation; the changes of
  // the leave event delete it at the end. An interrupted Leave thus records nothing and can be
  // played again from Story.
  if (engine::Object* g = engine().scene.Find("obj_souvenirshop1_gurdian1")) g->alpha = 0;
  PlayLocked("anm_souvenirshop1_leave1", "aud_rm_souvenirshop1_anim_1", [this] {
    game.cmn.SetEventDone(kLeaveEvent);
    game.cmn.CallEventHandler(kLeaveEvent, "");
  });
}

void RmSouvenirshop1::WatchEyes() {
  // The new watch holds no point yet, so the first call sees a difference from any cursor position
  // and places the eyes at once. Assigning it also releases an earlier watch, which ends that
  // watch's loop and leaves a single one running.
  eyes_watch_ = std::make_shared<std::optional<Point>>();
  FollowCursor(engine(), eyes_watch_);
}

// Once a frame while the zone is open; the eyes move only when the cursor did. A closed zone or a room that
// went drops the watch, and the next frame's call ends there.
void RmSouvenirshop1::FollowCursor(engine::Engine& e, std::weak_ptr<std::optional<Point>> watch) {
  // The shared pointer is held for the length of this call only. Between frames eyes_watch_ is the
  // owner, so resetting it is enough to stop the loop.
  const std::shared_ptr<std::optional<Point>> last = watch.lock();
  if (!last) return;
  const Point cursor = e.cursor.PositionInScene();
  if (*last != cursor) {
    *last = cursor;
    // Notes whether at least one eye sprite was found, which decides below if the loop goes on.
    bool any = false;
    for (const Eye& eye : kEyeTable) {
      if (engine::Object* o = e.scene.Find(eye.sprite)) {
        const Point off = EyeOffset(eye, cursor);
        // The offsets are written, not added, so they do not build up from frame to frame and the
        // sprite's own position stays as it was.
        o->dx = off.x;
        o->dy = off.y;
        any = true;
      }
    }
    // Returning without a new NextFrame call ends the loop even while the watch is alive. The
    // check sits inside the cursor test, so it is made on frames when the cursor has moved.
    if (!any) return;  // the dolls are gone with their scene
  }
  // The weak pointer is captured, not last: a shared pointer in the queued call would keep the
  // watch alive after the zone closed. The lambda does not capture the room either, so a call
  // still queued when the room goes does not touch it.
  e.NextFrame([&e, watch] { FollowCursor(e, watch); });
}

}  // namespace curio::game
