/*
 * Fills the room's tables in the constructor for the RoomFrame base to run, and keeps the longer
 * chains in methods. One is the bas-relief search: the flashlight's use starts it, the zone's
 * opening and closing show and hide it, and BasreliefHandler restores or ends it. Another is the
 * story, driven by event flags: Story picks the step that is due, so an interrupted chain is taken
 * up at the right place. The mask's use passes its last step through two fields to Water, across
 * the closing of its zone.
 */
#include "game/levels/level3/rm_sourcecore3/rm_sourcecore3.hpp"

#include "engine/engine.hpp"
#include "game/levels/level3/level3_chapter.hpp"
#include "game/rooms/room_api.hpp"

namespace curio::game {

namespace {
constexpr const char* kOpen = "opn_sourcecore3";
constexpr const char* kHeart = "zz_sourceheart3";
constexpr const char* kIdol = "zz_deityidol3";
constexpr const char* kRemains = "zz_archaeologistsremains3";
constexpr const char* kIce = "zz_icestalagmites3";
constexpr const char* kBasrelief = "zz_battlebasrelief3";
constexpr const char* kWin = "win_battlebasrelief3ho";
constexpr const char* kGame = "mg_corerestoration3";
constexpr const char* kGameWin = "win_corerestoration3";
constexpr const char* kRestoreSeen = "see_sourcecore3_sourcerestore3";
constexpr const char* kTransferSeen = "see_sourcecore3_transfertopast3";
constexpr const char* kKeeper = "dlg_sourcecore3_keeper3_2";
constexpr const char* kStaff = "get_staffofabsorption3";
constexpr const char* kNext = "rm_souvenirstore3";
constexpr const char* kKeeperAnim = "anm_sourcecore3_keeper";
constexpr const char* kGive = "anm_sourcecore3_keeper3_2_keeper_give";
constexpr const char* kGiveLipsync = "obj_sourcecore3_keeper3_2_keeper_give_lipsink";
constexpr const char* kNote = "spr_sourceheart3_note";
// The trio is looped over by trio_done but listed by index 0 to 2 in the scroll's group, so a
// fourth name would have to be added to that group as well.
constexpr const char* kTrio[] = {"use_ritualscroll3", "use_crystalofchaos3", "use_crystaloforder3"};
constexpr int kBasreliefObjects = 6;
constexpr double kBasreliefWidth = 10000;
// The animation of an item used on the ice is lifted to 10 while it plays. The brush's stays in
// the scene afterwards and sinks to 8; the two skulls' animations are deleted by their final
// states.
constexpr int kOverZ = 10, kBrushRestZ = 8;

// A missing object is passed over quietly, so callers need not test whether the animation is still
// in the scene.
void SetZ(engine::Engine& e, const std::string& object, int z) {
  if (engine::Object* o = e.scene.Find(object)) o->z = z;
}
// Sets a frame animation to one of its sequences and starts it looping.
void PlaySequence(engine::Engine& e, const std::string& object, const std::string& sequence) {
  engine::Object* o = e.scene.Find(object);
  if (!o) return;
  // The sequence is set before the animation is started; the other way round, it could begin with
  // the sequence it had before.
  o->more.edit().sequence = sequence;
  Apply(e, {Play(object)});
}
}  // namespace

RmSourcecore3::RmSourcecore3(Game& g) : RoomFrame(g, kName, "level3") {
  auto done = DoneTest(game.cmn);
  auto trio_done = [done] {
    for (const char* t : kTrio)
      if (!done(t)) return false;
    return true;
  };
  const ZoneOpenArgs free = FreeZoneOpen();
  zones = {
      {.zone = kHeart,
       .events = {"get_sunpendant3", "use_ritualscroll3", "use_crystalofchaos3", "use_crystaloforder3"},
       .open = free,
       .env = "*"},
      {.zone = kIdol,
       .events = {"get_themisscales3", "get_crystalofchaos3", "use_sunpendant3", "use_sunvambraces3",
                  "use_sighteddeitymask3"},
       .Close =
           [this] {
             // The flag is set only by the mask's use, so an ordinary close of the idol's zone
             // plays no water.
             if (mask_closing_) Water();
           }},
      {.zone = kRemains,
       .events = {"get_archaeologistsbrush3", "get_tiarawithcrescent3", "get_dumbskull3", "get_stafftip3",
                  "use_scissors3", "use_archaeologistskey3", "get_screensaver_3_6"}},
      {.zone = kIce,
       .events = {"get_sunvambraces3", "get_archaeologistskey3", "get_blinddeitymask3", "get_sphereofabsorption3",
                  "use_blindskull3", "use_archaeologistsbrush3", "use_dumbskull3"}},
      {.zone = kBasrelief,
       .events = {kWin},
       .Open =
           [this] {
             // Serves a return to an unfinished search. Before the search is started, or once it
             // is won, the check is false and nothing is shown.
             if (BasreliefRunning()) basrelief_->Show();
           },
       .PreClose =
           [this] {
             if (BasreliefRunning()) basrelief_->Hide();
           }},
  };
  // The tiara and the dumb skull: the second taken gives the key task.
  auto pair_task = [this, done](const char* other) {
    // Takes the other item's event, so each row tests its partner. With the tiara taken first,
    // get_dumbskull3 is not done and nothing is added; the skull then finds the tiara's event done
    // and adds task_3_8.
    return [this, done, other] {
      if (done(other)) game.interface.KeyTaskAdd("task_3_8", true, nullptr, nullptr);
    };
  };
  // Items lying together are taken in one tap through takes: the scales bring the crystal of
  // chaos, the vambraces the blind mask. The pendant's row also gives the heart's note its input,
  // which matches the condition in the notes table.
  pickups = {
      {.event = "get_sunpendant3",
       .zone = kHeart,
       .final_state = {Input(kNote), Del("spr_sourceheart3_sunpendant3_idle"),
                       Del("spr_sourceheart3_sunpendant3_shadow_idle"),
                       Del("spr_sourcecore3_sourceheart3_sunpendant3")}},
      {.event = "get_themisscales3",
       .zone = kIdol,
       .final_state = {Del("spr_sourcecore3_deityidol3_themisscales3")},
       .takes = {"get_crystalofchaos3"}},
      {.event = "get_crystalofchaos3",
       .zone = kIdol,
       .final_state = {Del("spr_sourcecore3_deityidol3_crystalofchaos3")},
       .gate = ""},
      {.event = "get_archaeologistsbrush3", .zone = kRemains},
      {.event = "get_tiarawithcrescent3",
       .zone = kRemains,
       .final_state = {Del("spr_sourcecore3_archaeologistsremains3_tiarawithcrescent3")},
       .follow_up = pair_task("get_dumbskull3")},
      {.event = "get_dumbskull3",
       .zone = kRemains,
       .final_state = {Del("spr_sourcecore3_archaeologistsremains3_dumbskull3")},
       .follow_up = pair_task("get_tiarawithcrescent3")},
      {.event = "get_stafftip3",
       .zone = kRemains,
       .final_state = {Del("spr_sourcecore3_archaeologistsremains3_stafftip3")}},
      {.event = "get_sunvambraces3",
       .zone = kIce,
       .final_state = {Del("spr_sourcecore3_icestalagmites3_sunvambraces3")},
       .takes = {"get_blinddeitymask3"}},
      {.event = "get_archaeologistskey3",
       .zone = kIce,
       .final_state = {Del("spr_sourcecore3_icestalagmites3_archaeologistskey3")}},
      {.event = "get_blinddeitymask3",
       .zone = kIce,
       .final_state = {Del("spr_sourcecore3_icestalagmites3_blinddeitymask3")},
       .gate = ""},
      {.event = "get_sphereofabsorption3",
       .zone = kIce,
       .final_state = {Del("spr_sourcecore3_icestalagmites3_sphereofabsorption3")}},
      // Handed out by the discharged staff's use; its video carries the player on.
      {.event = kStaff,
       .final_state = {Del("spr_sourcecore3_staffofabsorption3_staff"),
                       Del("spr_sourcecore3_staffofabsorption3_light")},
       .gate = "",
       .follow_up = [this] { TransferVideo(); },
       .by = {"use_dischargedstaff3"}},
      // The keeper's gifts, handed over by the conversation.
      {.event = "get_staffbody3", .hint = false, .zone_test = false},
      {.event = "get_themissword3", .hint = false, .zone_test = false},
  };
  auto over = [this](const char* anim) { return [this, anim] { SetZ(engine(), anim, kOverZ); }; };
  // Shared by the follow-ups of the three uses, so the one that completes the trio leads into the
  // mini-game, whichever it is. The use being finished counts too, which needs its event marked
  // done before the follow-up runs.
  auto into_game = [this, trio_done] {
    if (trio_done()) game.common.GotoRoom(kGame, 1, false);
  };
  // The idol's idle animation rests while a hand of the pair is put on.
  auto idol_rest = [this] { widget_util::SetAlpha(engine(), "anm_deityidol3_idol_idle", 0); };
  // Undoes idol_rest and then hands on. next has to be called, or the use would stop here with its
  // remaining steps undone.
  auto idol_back = [this](Step next) {
    widget_util::SetAlpha(engine(), "anm_deityidol3_idol_idle", 1);
    next();
  };
  uses = {
      {.event = "use_ritualscroll3",
       .zone = kHeart,
       .final_state = {Del("anm_sourceheart3_use_ritualscroll3"), Show("anm_sourceheart3_ritualscroll3_open")},
       .follow_up = into_game},
      {.event = "use_crystalofchaos3",
       .zone = kHeart,
       .before = {Del("spr_sourcecore3_sourceheart3_crystalofchaos3")},
       // The order crystal's room-view sprite, as the order crystal's own use shows it.
       .final_state = {Del("anm_sourceheart3_use_crystalofchaos3"), Del("spr_sourceheart3_crystalofchaos3_static"),
                       Show("spr_sourceheart3_crystalofchaos3_full_static"),
                       Show("spr_sourcecore3_sourceheart3_crystaloforder3")},
       .with_anim = [this] { widget_util::SetAlpha(engine(), kNote, 0); },
       .follow_up =
           [this, into_game] {
             // The note was made invisible for the animation and comes back whether or not
             // into_game changes the room.
             into_game();
             widget_util::SetAlpha(engine(), kNote, 1);
           }},
      {.event = "use_crystaloforder3",
       .zone = kHeart,
       .before = {Del("spr_sourceheart3_crystaloforder3_over"), Del("spr_sourceheart3_crystaloforder3_static")},
       .final_state = {Del("anm_sourceheart3_use_crystaloforder3"),
                       Show("spr_sourceheart3_crystaloforder3_full_static"),
                       Show("spr_sourcecore3_sourceheart3_crystaloforder3")},
       .follow_up = into_game},
      {.event = "use_sunpendant3",
       .zone = kIdol,
       .final_state = {Del("anm_deityidol3_use_sunpendant3"), Show("spr_deityidol3_sunpendant3_idle"),
                       Show("spr_deityidol3_sunpendant3_shadow_idle"), Show("spr_deityidol3_sunpendant3"),
                       Show("spr_deityidol3_sunpendant3_shadow"), Show("spr_sourcecore3_deityidol3_sunpendant3")},
       .with_anim = idol_rest,
       .stage = idol_back},
      {.event = "use_sunvambraces3",
       .zone = kIdol,
       .final_state = {Del("anm_deityidol3_use_sunvambraces3"), Show("spr_deityidol3_sunvambraces3_left_idle"),
                       Show("spr_deityidol3_sunvambraces3_left_shadow_idle"),
                       Show("spr_deityidol3_sunvambraces3_right_idle"),
                       Show("spr_deityidol3_sunvambraces3_right_shadow_idle"),
                       Show("spr_deityidol3_sunvambraces3_left"), Show("spr_deityidol3_sunvambraces3_left_shadow"),
                       Show("spr_deityidol3_sunvambraces3_right"), Show("spr_deityidol3_sunvambraces3_right_shadow"),
                       Show("spr_sourcecore3_deityidol3_sunvambraces3")},
       .with_anim = idol_rest,
       .stage = idol_back},
      {.event = "use_sighteddeitymask3",
       .zone = kIdol,
       .final_state = {Show("anm_deityidol3_use_sighteddeitymask3"), Frame("anm_deityidol3_use_sighteddeitymask3", 800),
                       Gate("gho_sourcecore3_powersremoval3"), Show("spr_sourcecore3_deityidol3_sighteddeitymask3")},
       .after_final = [this] { PlaySequence(engine(), "anm_sourcecore3_water", "static_water"); },
       // The use ends in the room: the zone closes with input held, and the water plays there.
       .stage =
           [this](Step next) {
             // Shown here, ahead of the closing, so that the room has the mask in place when the
             // zone goes and the water plays.
             Apply(engine(), {Show("spr_sourcecore3_deityidol3_sighteddeitymask3")});
             // Both fields are set before the zone is closed, because its Close reads the flag and
             // Water takes the step. Set afterwards, a close that ran at once would find the flag
             // down, and the use would not be ended.
             mask_closing_ = true;
             mask_end_ = std::move(next);
             // A zone already left (the back key during the animation) sends no close: the water plays at once.
             if (game.common.GetCurrentSubRoom() == kIdol)
               game.cmn.CloseSubRoom(true);
             else
               Water();
           }},
      {.event = "use_scissors3",
       .zone = kRemains,
       .final_state =
           {Del("spr_sourcecore3_archaeologistsremains3_bag_close"), Show("anm_archaeologistsremains3_use_scissors3"),
            Input("anm_archaeologistsremains3_use_scissors3"), Frame("anm_archaeologistsremains3_use_scissors3", 800),
            Input("spr_archaeologistsremains3_tiarawithcrescent3"),
            Activate("gfx_archaeologistsremains3_tiarawithcrescent3"), Input("spr_archaeologistsremains3_dumbskull3"),
            Activate("gfx_archaeologistsremains3_dumbskull3"),
            Show("spr_sourcecore3_archaeologistsremains3_bag_open")}},
      {.event = "use_archaeologistskey3",
       .zone = kRemains,
       .final_state = {Del("spr_sourcecore3_archaeologistsremains3_casket_close"),
                       Show("anm_archaeologistsremains3_use_archaeologistskey3"),
                       Input("anm_archaeologistsremains3_use_archaeologistskey3"),
                       Frame("anm_archaeologistsremains3_use_archaeologistskey3", 800),
                       Input("spr_archaeologistsremains3_stafftip3"), Activate("gfx_archaeologistsremains3_stafftip3"),
                       Show("spr_sourcecore3_archaeologistsremains3_casket_open")}},
      {.event = "use_blindskull3",
       .zone = kIce,
       .final_state = {Show("spr_icestalagmites3_blindskull3"), Show("spr_sourcecore3_icestalagmites3_blindskull3"),
                       Del("anm_icestalagmites3_use_blindskull3")},
       .with_anim = over("anm_icestalagmites3_use_blindskull3")},
      {.event = "use_archaeologistsbrush3",
       .zone = kIce,
       .sound = "aud_use_geologistshammer3",
       .final_state = {Del("spr_sourcecore3_icestalagmites3_snow"),
                       Show("anm_icestalagmites3_use_archaeologistsbrush3"),
                       Input("anm_icestalagmites3_use_archaeologistsbrush3"),
                       Frame("anm_icestalagmites3_use_archaeologistsbrush3", 800),
                       Input("spr_icestalagmites3_blinddeitymask3"), Activate("gfx_icestalagmites3_blinddeitymask3"),
                       Input("spr_icestalagmites3_sunvambraces3"), Activate("gfx_icestalagmites3_sunvambraces3")},
       .with_anim = over("anm_icestalagmites3_use_archaeologistsbrush3"),
       .follow_up = [this] { SetZ(engine(), "anm_icestalagmites3_use_archaeologistsbrush3", kBrushRestZ); }},
      {.event = "use_dumbskull3",
       .zone = kIce,
       .final_state = {Show("spr_icestalagmites3_dumbskull3"), Show("spr_sourcecore3_icestalagmites3_dumbskull3"),
                       Del("anm_icestalagmites3_use_dumbskull3")},
       .with_anim = over("anm_icestalagmites3_use_dumbskull3")},
      // The bas-relief opens without a frame and its search starts at once.
      {.event = "use_flashlight3",
       .final_state = {Show("anm_sourcecore3_use_flashlight3"), Frame("anm_sourcecore3_use_flashlight3", 800),
                       Gate("gzz_sourcecore3_battlebasrelief3")},
       .after_final = [this] { game.cmn.CheckZz(Name(), kBasrelief); },
       .follow_up =
           [this] {
             ZoneOpenArgs unframed;
             unframed.end = Point{512, 370};
             unframed.free_option = "unframed";
             game.cmn.GotoSubRoom(kBasrelief, unframed);
             if (basrelief_) basrelief_->Start();
           },
       .zone_test = false},
      {.event = "use_dischargedstaff3",
       .final_state = {Del("anm_sourcecore3_use_dischargedstaff3")},
       .after_final = [this] { PlaySequence(engine(), kKeeperAnim, "static_az_keeperandcore"); },
       .with_anim =
           [this] {
             // The standing keeper is made invisible and stopped, not deleted: after_final still
             // needs the object to start its new sequence, and follow_up shows it again.
             widget_util::SetAlpha(engine(), kKeeperAnim, 0);
             engine().anim.StopFrames(kKeeperAnim);
           },
       // The staff of absorption is taken, and its video started, before the use's end steps.
       .before_done =
           [this] {
             widget_util::SetAlpha(engine(), "spr_sourcecore3_staffofabsorption3", 1);
             // Taking the staff brings in that pickup's own follow-up, TransferVideo. Its sprite
             // is made visible just before, so that there is something to see when it is taken.
             Pickup(kStaff, false);
           },
       .follow_up = [this] { widget_util::SetAlpha(engine(), kKeeperAnim, 1); }},
  };
  // The scroll's group waits for the heart's three uses, the same condition trio_done checks, and
  // brings in the mini-game's gate. The other two groups each need a pair and free two items; the
  // idol's pair frees the crystal of chaos, which the heart needs in turn.
  groups = {
      {.uses = {kTrio[0], kTrio[1], kTrio[2]},
       .anim = "anm_sourceheart3_ritualscroll3_open",
       .sound = "aud_zz_sourceheart3_open_scroll",
       .final_state = {Show("anm_sourceheart3_ritualscroll3_open"), Frame("anm_sourceheart3_ritualscroll3_open", 800),
                       Gate("gmg_sourcecore3_corerestoration3"), Show("spr_sourcecore3_sourceheart3_ritualscroll3")}},
      {.uses = {"use_sunpendant3", "use_sunvambraces3"},
       .anim = "anm_deityidol3_melting",
       .sound = "aud_zz_deityidol3_open_after",
       .hide = {"anm_deityidol3_idol_idle", "anm_deityidol3_ice_idle"},
       .final_state = {Del("anm_deityidol3_idol_idle"), Del("anm_deityidol3_ice_idle"),
                       Del("spr_sourcecore3_deityidol3_ice"), Del("spr_sourcecore3_deityidol3_hands_down"),
                       Show("anm_deityidol3_melting"), Input("anm_deityidol3_melting"),
                       Frame("anm_deityidol3_melting", 800), Input("spr_deityidol3_crystalofchaos3"),
                       Activate("gfx_deityidol3_crystalofchaos3"), Input("spr_deityidol3_themisscales3"),
                       Activate("gfx_deityidol3_themisscales3"), Show("spr_sourcecore3_deityidol3_hands_up")}},
      {.uses = {"use_blindskull3", "use_dumbskull3"},
       .anim = "anm_icestalagmites3_skull_open",
       .sound = "aud_zz_icestalagmites3_anim_skulls",
       .hide = {"anm_icestalagmites3_skull_idle"},
       .final_state = {Del("anm_icestalagmites3_skull_idle"), Del("spr_sourcecore3_icestalagmites3_cap"),
                       Show("anm_icestalagmites3_skull_open"), Input("anm_icestalagmites3_skull_open"),
                       Frame("anm_icestalagmites3_skull_open", 800), Input("spr_icestalagmites3_archaeologistskey3"),
                       Activate("gfx_icestalagmites3_archaeologistskey3"),
                       Input("spr_icestalagmites3_sphereofabsorption3"),
                       Activate("gfx_icestalagmites3_sphereofabsorption3")}},
  };
  // The source heart's crystals stand in for their hidden pictures while their idle plays.
  auto heart_idle = [this](const char* item, const char* sound, std::vector<std::string> hidden) {
    // For crystalofchaos3 this gives anm_sourceheart3_crystalofchaos3_idle. The name and the list
    // are captured by value, since the row's steps are called after this lambda has returned.
    const std::string anim = std::string("anm_sourceheart3_") + item + "_idle";
    return IdleRow{.zone = kHeart,
                   .item = item,
                   .sound = sound,
                   .extra =
                       [this, hidden] {
                         for (const std::string& o : hidden) widget_util::SetAlpha(engine(), o, 0);
                       },
                   .at_end =
                       [this, anim, hidden] {
                         // The mirror of extra: the idle disappears and the pictures come back.
                         // Both steps use one list, so a picture hidden at the start cannot be
                         // forgotten at the end.
                         widget_util::SetAlpha(engine(), anim, 0);
                         for (const std::string& o : hidden) widget_util::SetAlpha(engine(), o, 1);
                       }};
  };
  const std::vector<std::string> idol = {"anm_deityidol3_idol_idle", "anm_deityidol3_ice_idle"};
  const std::vector<std::string> skull = {"anm_icestalagmites3_skull_idle"};
  idles = {
      heart_idle("crystalofchaos3", "aud_xx_zz_sourceheart3_left",
                 {"spr_sourceheart3_crystalofchaos3_static", kNote, "spr_sourceheart3_sunpendant3_shadow",
                  "spr_sourceheart3_sunpendant3", "spr_sourceheart3_crystalofchaos3_over"}),
      heart_idle("crystaloforder3", "aud_xx_zz_sourceheart3_rignt",
                 {"spr_sourceheart3_crystaloforder3_over", "spr_sourceheart3_crystaloforder3_static"}),
      {.zone = kIdol, .item = "sunpendant3", .sound = "aud_xx_zz_deityidol3_down", .anims = idol},
      {.zone = kIdol, .item = "sunvambraces3", .sound = "aud_xx_zz_deityidol3_down", .anims = idol},
      {.zone = kIdol, .item = "sighteddeitymask3", .sound = "aud_xx_zz_deityidol3_sighteddeitymask3"},
      {.zone = kRemains, .item = "scissors3", .sound = "aud_xx_zz_archaeologistsremains3_cissors3"},
      {.zone = kRemains, .item = "archaeologistskey3", .sound = "aud_xx_zz_archaeologistsremains3_archaeologistskey3"},
      {.zone = kIce, .item = "blindskull3", .sound = "aud_xx_zz_icestalagmites3_skull_1", .anims = skull},
      {.zone = kIce, .item = "archaeologistsbrush3", .sound = "aud_xx_zz_icestalagmites3_geologistshammer3"},
      {.zone = kIce, .item = "dumbskull3", .sound = "aud_xx_zz_icestalagmites3_skull_1", .anims = skull},
  };
  notes = {{.zone = kHeart, .when = [done] { return done("get_sunpendant3"); }}};
  bonuses = {{.event = "get_screensaver_3_6", .zone = kRemains}};
  dialogues = {{.event = kKeeper,
                .taps = {kKeeper},
                // The give pose stays after the conversation, after a load as well.
                .final_state = {Del(kKeeper), Show(kGive)},
                .phrases = 5,
                .character = "anm_sourcecore3_keeper3_2_keeper_static",
                .location = kKeeperAnim,
                .skip_pictures = {"vid_sourcecore3_keeper3_2_1_skip", "vid_sourcecore3_keeper3_2_5_skip"},
                .handover = 5,
                .hand = "anm_sourcecore3_keeper3_2_keeper_hand",
                .give = kGive,
                .lipsync = kGiveLipsync,
                .gifts = {"get_staffbody3", "get_themissword3"},
                .follow_up =
                    [this] {
                      auto& s = engine().scene;
                      // The lip-sync object is tied to the give pose only when both are in the
                      // scene, as either may be gone by now.
                      if (s.Exists(kGiveLipsync) && s.Exists(kGive)) s.Attach(kGiveLipsync, kGive);
                      game.interface.KeyTaskAdd(KeyTaskOf(Level3ProgressRows(), kKeeper), true, nullptr, nullptr);
                    },
                .hint = Json{{"type", "click"}, {"clk_obj", kKeeper}, {"room", kName}}}};
  events = {
      {.event = kOpen,
       .handler =
           [this] {
             if (!InExpedition(game)) game.interface.widgets.button_skull.Activate();
           },
       .instant = true,
       .from = "rm_magicalreserve3"},
      {.event = kWin, .handler = [this] { BasreliefHandler(); }, .instant = true, .zone = kBasrelief},
      {.event = kTransferSeen, .handler = [] {}, .hint = false},
      // The keeper speaks only once the core is restored: his holder takes a tap from the video's end on.
      {.event = kRestoreSeen,
       .handler =
           [this, done] {
             // Input is given only in the gap between the restoration video and the conversation.
             // Later there is nothing to tap, since the dialogue's final state deletes kKeeper.
             if (done(kRestoreSeen) && !done(kKeeper)) Apply(engine(), {Input(kKeeper)});
           },
       .hint = false},
      {.event = "win_powersremoval3",
       .handler =
           [this, done] {
             if (done("win_powersremoval3")) DeleteIfAny(engine(), "gho_sourcecore3_powersremoval3");
           },
       .hint = false},
      {.event = kGameWin,
       .handler =
           [this, done] {
             // Nothing changes unless the mini-game is won. Then its gate goes, the place for the
             // discharged staff takes input and the heart passes to its full sequence.
             if (!done(kGameWin)) return;
             Apply(engine(),
                   {Del("gmg_sourcecore3_corerestoration3"), Del("obj_sourcecore3_keeper"),
                    Del("spr_sourcecore3_sourceheart3_ritualscroll3"), Input("obj_sourcecore3_use_dischargedstaff3")});
             PlaySequence(engine(), "anm_sourcecore3_heart", "static_heart_full");
           },
       .hint = false},
  };
  PublishDrops();
}

// Makes the bas-relief search. basrelief_ is empty until this has run, which is why its users test
// it first.
void RmSourcecore3::InitPuzzles() {
  MiniHoOptions o;
  o.count = kBasreliefObjects;
  o.width = kBasreliefWidth;
  // The word tasks stand far off the screen: the zone's own icons swell and shrink away as their objects are found.
  o.func.preclick = [this](int i) {
    // The number goes into the name unchanged, so it has to count from 1 like the icons. The icon
    // grows to 1.1 at time 0.2 and is down to nothing at 0.5.
    const std::string icon = "spr_battlebasrelief3_icon" + std::to_string(i);
    if (engine().scene.Exists(icon))
      engine().anim.Play(icon, KeyRows(engine::Prop::Scale, {{0, {1, 1}}, {0.2, {1.1, 1.1}}, {0.5, {0, 0}}}));
  };
  basrelief_ = MiniHo::New(game, "battlebasrelief3", 2, std::move(o));
}

// True only between the start and the win of the search, with the puzzle made. The last test
// matters because BasreliefHandler destroys the puzzle after the win, and it must not be shown or
// hidden from then on.
bool RmSourcecore3::BasreliefRunning() const {
  return basrelief_ && game.cmn.IsEventStart(kWin) && !game.cmn.IsEventDone(kWin);
}

// Handles the search's event in both of its states: started but not won, it loads the search again
// and leaves; won, it hands out the scissors and clears the search away.
void RmSourcecore3::BasreliefHandler() {
  Cmn& c = game.cmn;
  if (!c.IsEventDone(kWin)) {
    // A save taken during the search: the found icons stay gone.
    if (!basrelief_ || !c.IsEventStart(kWin)) return;
    basrelief_->Load();
    // An entry without a task gives an empty array here, and the checks in the loop then hide no
    // icon.
    const Json task = RoomEntry(game, kWin).value("task", Json::array());
    // Icons count from 1, the saved list from 0: with a task of [1, 0, 1, 1, 1, 1], t = 2 reads
    // index 1, finds 0 and hides spr_battlebasrelief3_icon2. Entries that are missing or not
    // numbers leave their icon as it is.
    for (int t = 1; t <= kBasreliefObjects; ++t) {
      const size_t i = size_t(t - 1);
      if (task.is_array() && i < task.size() && task[i].is_number() && task[i].get<int>() == 0)
        widget_util::SetAlpha(engine(), "spr_battlebasrelief3_icon" + std::to_string(t), 0);
    }
    return;
  }
  // The scissors are the search's prize; used on the remains, they free the tiara and the dumb
  // skull.
  game.int_.InventoryItemAdd("inv_scissors3", "spr_battlebasrelief3_ho_win", "", nullptr);
  if (basrelief_) basrelief_->Destroy(false);
  Apply(engine(), {Del("obj_battlebasrelief3_tasks"), Del("obj_battlebasrelief3_icons")});
  c.CheckZz(Name(), kBasrelief);
}

// Plays the water in the room and then ends the mask's use. It is reached from the zone's Close
// or, when the player has already left the zone, straight from the use's stage.
void RmSourcecore3::Water() {
  // Cleared first, so that a later close of the idol's zone does not play the water a second time.
  mask_closing_ = false;
  game.int_.Lock(true);
  game.cmn.AnimPlay(
      "anm_sourcecore3_water",
      [this] {
        // The step is moved out and the field emptied before it runs, so whatever the step sets
        // off finds no old step left behind. An empty step is skipped.
        Step end = std::move(mask_end_);
        mask_end_ = nullptr;
        if (end) end();
      },
      "aud_rm_sourcecore3_anim_loc");
}

void RmSourcecore3::ExpeditionCorrection() { DeleteIfAny(engine(), kKeeperAnim); }

// Picks at most one step after the zoom, in the order restoration video, conversation, transfer
// video. The videos mark their events done only at their end, so leaving halfway makes the same
// branch hold next time: a game won with the video unseen leads back to RestoreVideo.
void RmSourcecore3::Story() {
  Cmn& c = game.cmn;
  if (!c.IsEventDone(kOpen)) FirstVisitZoom();
  if (c.IsEventDone(kGameWin) && !c.IsEventDone(kRestoreSeen))
    RestoreVideo();
  else if (c.IsEventDone(kRestoreSeen) && !c.IsEventDone(kKeeper))
    StartDialogue(kKeeper);
  else if (c.IsEventDone(kStaff) && !c.IsEventDone(kTransferSeen))
    TransferVideo();
}

void RmSourcecore3::FirstVisitZoom() {
  auto& e = engine();
  game.int_.Lock(true);
  // The two sets of keys share the times 0, 1.0, 3.5 and 4.5 and should be changed together: the
  // room grows to 1.4 while it shifts by (-478, -80), holds from 1.0 to 3.5, and both return to
  // where they began.
  e.anim.Play(Name(), KeyRows(engine::Prop::Scale, {{0, {1, 1}}, {1.0, {1.4, 1.4}}, {3.5, {1.4, 1.4}}, {4.5, {1, 1}}}));
  // The end step hangs on this second animation alone. The scale finishes at the same time, so
  // input comes back when both are at rest.
  e.anim.Play(Name(), KeyRows(engine::Prop::Pos, {{0, {0, 0}}, {1.0, {-478, -80}}, {3.5, {-478, -80}}, {4.5, {0, 0}}}),
              [this] {
                game.int_.Lock(false);
                // Marked only now: a zoom cut short by leaving the game runs again.
                FirstVisit();
                game.cmn.ShowBbt("bbt_sourcecore3_open", 0, false);
              });
  game.cmn.PlayAudio("sfx", "audio/level3/sfx/aud_rm_sourcecore3_zoom_loc", 0, 0, std::nullopt);
}

// The event is marked done before its handler is called, because that handler tests kRestoreSeen
// and gives the keeper's holder its input only then. The conversation follows at once.
void RmSourcecore3::RestoreVideo() {
  StoryVideo(*this, "vid_sourcecore3_sourcerestore3", {{"sfx", "audio/level3/mus/aud_sourcerestoration_mus"}}, false,
             [this](bool) {
               game.cmn.SetEventDone(kRestoreSeen);
               game.cmn.CallEventHandler(kRestoreSeen, "");
               StartDialogue(kKeeper);
             });
}

// Run by the staff's pickup, and by Story when the staff was taken but the video not seen to its
// end. The event is marked before the room change, so coming back here does not play the video
// again.
void RmSourcecore3::TransferVideo() {
  StoryVideo(*this, "vid_sourcecore3_transfertopast3",
             {{"sfx", "audio/level3/mus/aud_movingtothepast2_mus"},
              {"voc", "audio/level3/voc/aud_sourcecore3_transfertopast3_voc"}},
             true, [this](bool) {
               game.cmn.SetEventDone(kTransferSeen);
               game.cmn.CallEventHandler(kTransferSeen, "");
               game.common.GotoRoom(kNext, 1, false);
             });
}

}  // namespace curio::game
