/*
 * Builds one adventure room from tables of rows, filled in the constructor, whose callbacks lead
 * into the methods further down. Two puzzles hang on those rows. The portal search starts once the
 * activator and the coordinates are both placed, and its win leads through the closing of the zone
 * to PortalOpening; the pipeline starts once three glass pieces are in, and its taps run through
 * TubeClick to CheckWin. Progress lives in saved events and puzzle entries, so most steps ask
 * which events are done instead of trusting an order of play. The flags zooming_ and opening_ mark
 * the two running scenes that PreClose has to break off.
 */
#include "game/levels/levelext/rm_storagecontrol4/rm_storagecontrol4.hpp"

#include <memory>
#include <numbers>
#include <string>

#include "engine/engine.hpp"
#include "game/levels/levelext/levelext_chapter.hpp"
#include "game/rooms/room_api.hpp"

namespace curio::game {

namespace {
// The prefix tells how a name is used below: opn_, win_, see_, use_ and get_ names are events, zz_
// names are zones, anm_, spr_ and obj_ names are scene objects, and grm_ names a gate.
constexpr const char* kOpen = "opn_storagecontrol4";
constexpr const char* kFlows = "zz_flowsdevice4";
constexpr const char* kPortal = "zz_portaltosource4";
constexpr const char* kShelving = "zz_scrollshelving4";
constexpr const char* kPipelineZone = "zz_energypipeline4";
constexpr const char* kSearch = "win_portaltosource4ho";
constexpr const char* kSeen = "see_portaltosource4_portal";
constexpr const char* kActivator = "use_portalactivator4";
constexpr const char* kCoordinates = "use_realitycoordinates4";
constexpr const char* kSampleGlass = "use_sampleglass4";
constexpr const char* kTube1 = "use_glasstube4_1";
constexpr const char* kTube2 = "use_glasstube4_2";
constexpr const char* kKnocker = "get_drawerknocker4";
constexpr const char* kSpoiled = "get_sampleofspoiledenergy4";
constexpr const char* kPanelKey = "get_panelkey4";
constexpr const char* kNote = "spr_portaltosource4_note";
constexpr const char* kNoteShadow = "spr_portaltosource4_note_shadow";
constexpr const char* kActivatorIdle = "anm_portaltosource4_portalactivator4_idle";
constexpr const char* kChains = "anm_portaltosource4_chains";
constexpr const char* kSearchArea = "obj_portaltosource4_miniho";
constexpr const char* kSearchWin = "anm_portaltosource4_miniho_win";
constexpr const char* kPortalGate = "grm_storagecontrol4_anothersource4";
constexpr const char* kPortalStart = "anm_storagecontrol4_portal_start";
constexpr const char* kPortalStatic = "anm_storagecontrol4_portal_static";
constexpr const char* kFlowsEnv = "audio/levelext/env/aud_zz_flowsdevice4_env";
constexpr const char* kPuzzleArea = "obj_energypipeline4_mmg";
constexpr const char* kLightStatic = "anm_energypipeline4_tubes_light_static";
constexpr const char* kLightFade = "anm_energypipeline4_tubes_light_fade";
constexpr const char* kLightSound = "aud_energypipeline4_tubes_light_fade";
constexpr const char* kTurnSound = "audio/levelext/sfx/aud_zz_energypipeline4_1";
constexpr const char* kStaticWin = "anm_energypipeline4_static_win";
constexpr const char* kCapOpen = "anm_energypipeline4_cap_open";
constexpr const char* kVoice = "audio/levelext/voc/aud_storagecontrol4_keepervoice_1_voc";
constexpr const char* kTensionMusic = "audio/aud_tension_1_mus";
constexpr double kTensionPause = 86;
constexpr double kVoiceAt = 1.0;
constexpr double kTurnTime = 0.5;
constexpr double kGrowTime = 0.5;
// In radians, as the scene's angles are: -1.0472 is a turn of -60 degrees.
constexpr double kTube1Angle = -1.0472;
constexpr double kTube2X = 31, kTube2Y = -44;
constexpr int kSearchObjects = 6;
constexpr const char* kOpeningHold = "rm_storagecontrol4_portal_opening";

// The opening holds input under its own name: the search's won dialog, fading out as the opening starts, lets go
// of the common lock, which must not let a tap through while the portal opens.
void HoldOpening(Game& g, bool on) {
  // Hold may be unset; the common lock then stands in for it, so the opening still blocks input.
  // Both calls of a pair come through here and so take the same way.
  if (g.int_.Hold)
    g.int_.Hold(kOpeningHold, on);
  else
    g.int_.Lock(on);
}

// Sections count from 1, as the board does: Section(3) gives "obj_energypipeline4_section3".
std::string Section(int i) { return "obj_energypipeline4_section" + std::to_string(i); }

}  // namespace

// The rows and callbacks made here run long after the constructor has returned, so their lambdas
// take locals such as done, unchained and others_placed by value. A capture by reference would
// point at a dead stack frame.
RmStoragecontrol4::RmStoragecontrol4(Game& g)
    : RoomFrame(g, kName, "levelext"), pipeline_(g, "energypipeline4", InZonePuzzle::Hud::MiniGame) {
  Declare({RoomOp::PreClose});
  auto done = DoneTest(game.cmn);

  // A fresh start writes the start arrangement into the entry at once, so a save made before the
  // first turn already holds a full set of states.
  pipeline_.start = [this](Json& entry) {
    DeleteIfAny(engine(), kLightFade);
    board_.Reset();
    board_.Save(entry);
    // The rules text of the open zone.
    game.interface.InfoPanelUpdate();
  };
  pipeline_.load = [this](const Json& entry) {
    // An expedition keeps the arrangement set up by InitPuzzles; what the entry holds is not read.
    if (InExpedition(game)) return;
    // The light fade ended with the start, which a restored puzzle has had.
    DeleteIfAny(engine(), kLightFade);
    // Load can fail for two reasons. An entry with no saved sections is ordinary and passes
    // without a word; one that has them but cannot be read is logged. Either way the sections on
    // screen are left as they are.
    if (!board_.Load(entry)) {
      if (PipelineBoard::HasSaved(entry))
        engine().log.Write(
            "Storage control: the pipeline's saved sections are unreadable, the start arrangement is kept");
      return;
    }
    PlaceSections();
    // TubeClick stores a turn before the win animation has run, so a save can hold a finished
    // arrangement whose event is not done yet. Checking here plays the win for such a save;
    // without it the player would face a pipeline already in line.
    if (!pipeline_.Done()) CheckWin();
  };
  pipeline_.reset = [this](Json& entry) {
    board_.Reset();
    board_.Save(entry);
  };
  // Board, entry and picture are brought to the solution together. With no entry to write, the
  // board and the scene still get it.
  pipeline_.solve = [this] {
    board_.Solve();
    if (Json* entry = pipeline_.Entry()) board_.Save(*entry);
    PlaceSections();
  };
  pipeline_.win_anim = [this](Step next) { PipelineWinAnim(std::move(next)); };

  zones = {
      {.zone = kFlows,
       .events = {"get_keepersbust4", "get_glasstube4_1", "get_keepersseal4", "get_hookblade4", "get_spellparchments4",
                  "use_talismanofflows4", "use_panelkey4", "use_talismanoftuning4"},
       .Open = [this] { PlayZoneEnv(game, kFlowsEnv); },
       .Close = [this] { StopZoneEnv(game, kFlowsEnv); }},
      {.zone = kPortal,
       .events = {kPanelKey, kActivator, kCoordinates, kSearch},
       .Open =
           [this] {
             // The search exists between its start and its win, so the zone shows it on opening
             // and hides it again on closing under the same test. Before the start there is
             // nothing to search for, and afterwards the win has already hidden it.
             if (portal_ho_ && game.cmn.IsEventStart(kSearch) && !game.cmn.IsEventDone(kSearch)) portal_ho_->Show();
           },
       .PreClose =
           [this] {
             if (portal_ho_ && game.cmn.IsEventStart(kSearch) && !game.cmn.IsEventDone(kSearch)) portal_ho_->Hide();
           },
       .Close =
           [this] {
             // The win is marked while the close-up still covers the room, so the opening waits
             // for the zone to close. Story makes the same test for a player who left before the
             // opening had ended.
             if (game.cmn.IsEventDone(kSearch) && !game.cmn.IsEventDone(kSeen)) PortalOpening();
           },
       .WinAnim = [this](std::function<void()>) { PortalWinAnim(); }},
      {.zone = kShelving,
       .events = {"get_talismanoftuning4", "get_realitycoordinates4", "get_glasstube4_2", "get_spellcastersquill4",
                  "use_keepersseal4", "use_hookblade4"}},
      // The solved pipeline keeps the zone until both things it frees are taken.
      {.zone = kPipelineZone, .events = {kKnocker, kSpoiled, kSampleGlass, kTube1, kTube2}},
  };
  // Index 3 is the pipeline's row, the fourth in the table above; a row put in before it or a
  // change of order must change this index too.
  pipeline_.Bind(zones[3]);
  // The portal's note is put back from its close-up whenever the zone closes.
  notes = {{.zone = kPortal, .picture = kNote, .bind = false}};

  // The second of the knocker and the spoiled sample to be taken sets the next task.
  auto task_after = [this](const char* other) {
    // Each of the two rows passes the other's event. With the knocker taken first, kSpoiled is not
    // done and nothing happens; taking the sample then finds kKnocker done and adds task_4_3,
    // once.
    return [this, other] {
      if (game.cmn.IsEventDone(other)) game.interface.KeyTaskAdd("task_4_3", true, nullptr, nullptr);
    };
  };
  pickups = {
      // Taken with the seal when still there, so never charged.
      {.event = "get_keepersbust4", .zone = kFlows, .gate = ""},
      {.event = "get_glasstube4_1", .zone = kFlows},
      {.event = "get_keepersseal4", .zone = kFlows, .takes = {"get_keepersbust4"}},
      // Taken with the parchments when still there, so never charged.
      {.event = "get_hookblade4", .zone = kFlows, .gate = ""},
      {.event = "get_spellparchments4",
       .zone = kFlows,
       .final_state = {Del("spr_storagecontrol4_flowsdevice4_spellparchments4")},
       .takes = {"get_hookblade4"}},
      // The key lies on the note, where the hint rings.
      {.event = kPanelKey,
       .zone = kPortal,
       .final_state = {Del("obj_portaltosource4_note_big_hint")},
       .hint = engine::Fields("type", "get", "get_obj", kNote, "room", kName, "zz", kPortal, "zz_gate",
                              "gzz_storagecontrol4_portaltosource4")},
      {.event = "get_talismanoftuning4",
       .zone = kShelving,
       .final_state = {Del("spr_storagecontrol4_scrollshelving4_talismanoftuning4")}},
      {.event = "get_realitycoordinates4",
       .zone = kShelving,
       .final_state = {Del("spr_storagecontrol4_scrollshelving4_realitycoordinates4")}},
      {.event = "get_glasstube4_2",
       .zone = kShelving,
       .final_state = {Del("spr_storagecontrol4_scrollshelving4_glasstube4_2")}},
      {.event = "get_spellcastersquill4", .zone = kShelving},
      {.event = kKnocker,
       .zone = kPipelineZone,
       .final_state = {Del("spr_storagecontrol4_energypipeline4_drawerknocker4")},
       .follow_up = task_after(kSpoiled)},
      {.event = kSpoiled, .zone = kPipelineZone, .follow_up = task_after(kKnocker)},
  };

  // The end state of the device once both talismans are in: the opened picture, the two things it
  // uncovers, and the lamp and parchments in the room view. The group row below carries it, since
  // neither talisman alone opens the device.
  const Changes flows_open = EndPicture("anm_flowsdevice4_flowdevice4_open", true) +
                             Reveal("flowsdevice4", "hookblade4") + Reveal("flowsdevice4", "spellparchments4") +
                             Changes{Show("spr_storagecontrol4_flowsdevice4_lamp_on"),
                                     Show("spr_storagecontrol4_flowsdevice4_spellparchments4")};
  // Makes the row of one talisman from its short name: "talismanofflows4" gives the event
  // "use_talismanofflows4" and the picture "spr_flowsdevice4_talismanofflows4".
  auto talisman = [](const std::string& x) {
    return UseRow{.event = "use_" + x,
                  .zone = kFlows,
                  .before = {Hide("spr_flowsdevice4_" + x + "_light")},
                  .final_state = {Del("anm_flowsdevice4_use_" + x), Show("spr_flowsdevice4_" + x)}};
  };

  // The portal's pair: the second of them brings the chains down and starts the search after its end steps.
  auto unchained = [this] {
    // Sets the fallen chains directly at frame 800 instead of playing them, and makes the search
    // area a gate. PortalChains is the animated way to the same place.
    Apply(engine(), {Del(kActivatorIdle), Show(kChains), Frame(kChains, 800), Gate(kSearchArea)});
  };
  auto unchained_if = [this, done, unchained](const char* other) {
    // Asks about the other piece alone, because this runs from the row of the piece just placed.
    // The same holds for search_start and its follow-up.
    return [done, unchained, other] {
      if (done(other)) unchained();
    };
  };
  auto search_start = [this, done](const char* other) {
    return [this, done, other] {
      // The test for a started search keeps a repeated follow-up from starting it over and losing
      // what was found.
      if (done(other) && portal_ho_ && !game.cmn.IsEventStart(kSearch)) portal_ho_->Start();
    };
  };
  auto activator_parts = [done] {
    return done("get_portalactivator4_1") && done("get_portalactivator4_2") && done("get_portalactivator4_3");
  };

  // The pipeline's three glass pieces: the third fades the tubes' light and starts the puzzle after its end steps.
  auto others_placed = [done](const char* self) {
    // The names are compared as text, since two const char pointers may differ for equal strings.
    // For kTube1 the answer is true when the sample glass and the second tube are both done,
    // whatever the order they came in.
    for (const char* u : {kSampleGlass, kTube1, kTube2})
      if (std::string(u) != self && !done(u)) return false;
    return true;
  };
  auto ready_if = [this, others_placed](const char* self) {
    return [this, others_placed, self] {
      if (others_placed(self))
        Apply(engine(), {Del(kLightStatic), Show("spr_storagecontrol4_mmg_start"), Input(kPuzzleArea)});
    };
  };
  auto light_fade = [this, others_placed](const char* self) {
    return [this, others_placed, self](Step next) {
      // While another piece is missing there is no light to fade, but next must still be called,
      // or the use would stop halfway. On the last piece AnimPlay takes next over and calls it
      // when the fade is done.
      if (!others_placed(self)) return next();
      Apply(engine(), {Hide(kLightStatic)});
      game.cmn.AnimPlay(kLightFade, std::move(next), kLightSound);
    };
  };
  auto puzzle_start = [this, others_placed](const char* self) {
    return [this, others_placed, self] {
      // Started guards an arrangement already in play: a second Start would put the sections back
      // and save that over the player's turns.
      if (others_placed(self) && !pipeline_.Started()) pipeline_.Start();
    };
  };
  // The first tube's use animation, while it is there, is out of sight for the length of the second tube's own.
  auto tube1_alpha = std::make_shared<double>(0);
  uses = {
      talisman("talismanofflows4"),
      {.event = "use_panelkey4",
       .zone = kFlows,
       .final_state = EndPicture("anm_flowsdevice4_use_panelkey4", false) + Reveal("flowsdevice4", "keepersbust4") +
                      Reveal("flowsdevice4", "keepersseal4") +
                      Changes{Hide("spr_storagecontrol4_flowsdevice4_locker_close"),
                              Show("spr_storagecontrol4_flowsdevice4_locker_open")}},
      talisman("talismanoftuning4"),
      {.event = kActivator,
       .zone = kPortal,
       .final_state = {Del("anm_portaltosource4_use_portalactivator4"), Show("spr_portaltosource4_portalactivator4_1"),
                       Show("spr_portaltosource4_portalactivator4_2"), Show("spr_portaltosource4_portalactivator4_3"),
                       Show("spr_storagecontrol4_portaltosource4_portalactivator4")},
       .after_final = unchained_if(kCoordinates),
       .guard = activator_parts,
       // The note rides on the device while it moves.
       .with_anim =
           [this] {
             // Hiding the idle animation here matters to PortalChains too, which clears it from
             // view itself only when the coordinates come second.
             Apply(engine(), {Hide(kActivatorIdle), Attach(kNote, "anm_portaltosource4_use_portalactivator4"),
                              Attach(kNoteShadow, "anm_portaltosource4_use_portalactivator4")});
           },
       .stage =
           [this, done](Step next) {
             // Coordinates already in place make the activator the second piece, hence false for
             // coordinates_second. The row of the coordinates below asks the mirrored question and
             // passes true.
             if (done(kCoordinates)) return PortalChains(false, std::move(next));
             // Placed first, the activator rests in its idle animation with the note on it.
             Apply(engine(), {Attach(kNote, kActivatorIdle), Attach(kNoteShadow, kActivatorIdle)});
             SetAlpha(engine(), kActivatorIdle, 1);
             next();
           },
       .follow_up = search_start(kCoordinates),
       .keep_idle = true},
      {.event = kCoordinates,
       .zone = kPortal,
       .final_state = {Del("anm_portaltosource4_use_realitycoordinates4"),
                       Show("spr_portaltosource4_realitycoordinates4_idle"),
                       Show("spr_portaltosource4_realitycoordinates4"),
                       Show("spr_storagecontrol4_portaltosource4_realitycoordinates4")},
       .after_final = unchained_if(kActivator),
       .stage =
           [this, done](Step next) {
             if (done(kActivator)) return PortalChains(true, std::move(next));
             next();
           },
       .follow_up = search_start(kActivator),
       .keep_idle = true},
      {.event = "use_keepersseal4",
       .zone = kShelving,
       .final_state = Changes{Del("spr_storagecontrol4_scrollshelving4_cap_close")} +
                      EndPicture("anm_scrollshelving4_use_keepersseal4", false) +
                      Reveal("scrollshelving4", "glasstube4_2") + Reveal("scrollshelving4", "talismanoftuning4") +
                      Changes{Show("spr_storagecontrol4_scrollshelving4_cap_open")}},
      {.event = "use_hookblade4",
       .zone = kShelving,
       .final_state = Changes{Del("spr_storagecontrol4_scrollshelving4_realitycoordinates4_over")} +
                      EndPicture("anm_scrollshelving4_use_hookblade4", true) +
                      Reveal("scrollshelving4", "realitycoordinates4") +
                      Reveal("scrollshelving4", "spellcastersquill4")},
      {.event = kSampleGlass,
       .zone = kPipelineZone,
       .final_state = EndPicture("anm_energypipeline4_use_sampleglass4", false),
       .after_final = ready_if(kSampleGlass),
       .stage = light_fade(kSampleGlass),
       .follow_up = puzzle_start(kSampleGlass)},
      {.event = kTube1,
       .zone = kPipelineZone,
       .final_state = {Del("anm_energypipeline4_use_glasstube4_1")},
       .after_final =
           [this, ready = ready_if(kTube1)] {
             // The tube rides on its section from now on and turns with it.
             auto& scene = engine().scene;
             // The angle is written only after the attach has succeeded, since it is meant for a
             // tube that hangs on section 5; without the section the tube keeps the angle it had.
             if (scene.AttachInPlace("spr_energypipeline4_glasstube4_1", Section(5)))
               scene.At("spr_energypipeline4_glasstube4_1").angle = kTube1Angle;
             ready();
           },
       .stage = light_fade(kTube1),
       .follow_up = puzzle_start(kTube1)},
      {.event = kTube2,
       .zone = kPipelineZone,
       .final_state = {Del("anm_energypipeline4_use_glasstube4_2")},
       .after_final =
           [this, ready = ready_if(kTube2)] {
             auto& scene = engine().scene;
             // Both objects are looked up before the attach, and the new position is set after it.
             // The 31 and -44 belong to a tube hanging on section 3 and would misplace one left
             // loose in the scene.
             if (scene.Exists("spr_energypipeline4_glasstube4_2") && scene.Exists(Section(3)) &&
                 scene.Attach("spr_energypipeline4_glasstube4_2", Section(3))) {
               engine::Object& t = scene.At("spr_energypipeline4_glasstube4_2");
               t.x = kTube2X;
               t.y = kTube2Y;
             }
             ready();
           },
       .with_anim =
           [this, tube1_alpha] {
             // The alpha found is remembered, not assumed to be 1, and the stage puts that value
             // back. The two lambdas share it through the shared_ptr, which outlives the
             // constructor.
             if (engine::Object* o = engine().scene.Find("anm_energypipeline4_use_glasstube4_1")) {
               *tube1_alpha = o->alpha;
               o->alpha = 0;
             }
           },
       .stage =
           [this, tube1_alpha, fade = light_fade(kTube2)](Step next) {
             // Looked up afresh, as a pointer kept from with_anim might no longer be good by now.
             // The tube is restored before the light fade begins.
             if (engine::Object* o = engine().scene.Find("anm_energypipeline4_use_glasstube4_1"))
               o->alpha = *tube1_alpha;
             fade(std::move(next));
           },
       .follow_up = puzzle_start(kTube2)},
  };
  groups = {{.uses = {"use_talismanofflows4", "use_talismanoftuning4"},
             .anim = "anm_flowsdevice4_flowdevice4_open",
             .sound = "aud_flowsdevice4_flowsdevice4_open",
             .hide = {"anm_flowsdevice4_talismans_idle"},
             .idle = "anm_flowsdevice4_talismans_idle",
             .final_state = flows_open}};

  // Both talismans wait in one common idle animation, and so do the activator and the coordinates;
  // giving their rows the same list makes a tap on either socket play the shared one.
  const std::vector<std::string> talismans_idle = {"anm_flowsdevice4_talismans_idle"};
  const std::vector<std::string> activator_idle = {kActivatorIdle};
  // The pipeline's waiting sockets move together: a tap on one plays the others still empty beside it.
  auto sockets = [this](std::vector<std::pair<const char*, const char*>> others) {
    // Placed pieces are passed over. With the first tube in and the second missing, a tap on the
    // sample glass's socket plays the second tube's idle beside its own; no one waits for these
    // extra animations, hence the nullptr.
    return [this, others] {
      for (const auto& [anim, use] : others)
        if (!game.cmn.IsEventDone(use)) game.cmn.AnimPlay(anim, nullptr, "");
    };
  };
  const char* const glass_sound = "aud_energypipeline4_glasstube4_idle";
  idles = {
      {.zone = kFlows, .item = "talismanofflows4", .sound = "aud_flowsdevice4_tailsmans_idle", .anims = talismans_idle},
      {.zone = kFlows, .item = "panelkey4", .sound = "aud_flowsdevice4_panelkey4_idle"},
      {.zone = kFlows,
       .item = "talismanoftuning4",
       .sound = "aud_flowsdevice4_tailsmans_idle",
       .anims = talismans_idle},
      {.zone = kPortal,
       .item = "portalactivator4",
       .sound = "aud_portaltosource4_portalactivator4_idle",
       .anims = activator_idle},
      {.zone = kPortal,
       .item = "realitycoordinates4",
       .sound = "aud_portaltosource4_portalactivator4_idle",
       .anims = activator_idle},
      {.zone = kShelving, .item = "keepersseal4", .sound = "aud_scrollshelving4_keepersseal4_idle"},
      {.zone = kShelving, .item = "hookblade4", .sound = "aud_scrollshelving4_hookblade_idle"},
      {.zone = kPipelineZone,
       .item = "sampleglass4",
       .sound = glass_sound,
       .extra = sockets(
           {{"anm_energypipeline4_glasstube4_1_idle", kTube1}, {"anm_energypipeline4_glasstube4_2_idle", kTube2}})},
      {.zone = kPipelineZone,
       .item = "glasstube4_1",
       .sound = glass_sound,
       .extra = sockets({{"anm_energypipeline4_glasstube4_2_idle", kTube2},
                         {"anm_energypipeline4_sampleglass4_idle", kSampleGlass}})},
      {.zone = kPipelineZone,
       .item = "glasstube4_2",
       .sound = glass_sound,
       .extra = sockets({{"anm_energypipeline4_glasstube4_1_idle", kTube1},
                         {"anm_energypipeline4_sampleglass4_idle", kSampleGlass}})},
  };
  bonuses = {{.event = "get_collect_4_1"}};
  events = {
      {.event = kOpen, .handler = [] {}, .from = "rm_worldshall4"},
      // Wherever the player is: a save taken during the search restores it at the first room entered.
      {.event = kSearch, .handler = [this] { SearchHandler(); }, .instant = true, .zone = kPortal},
      pipeline_.Row(kPipelineZone, kPuzzleArea, [this] { SolvedPipeline(); }),
      {.event = kSeen,
       .handler =
           [this] {
             // Reached from the end of PortalOpening. The way to the other source opens, and the
             // finished opening animation makes room for the standing portal, which goes on
             // playing.
             ShowGate(game, kPortalGate, true);
             Apply(engine(), {Hide(kPortalStart), Stop(kPortalStart), Show(kPortalStatic), Play(kPortalStatic)});
           },
       .hint = false},
  };
  PublishDrops();
}

void RmStoragecontrol4::Init() {
  RoomFrame::Init();
  // A tap on the note takes the key lying on it.
  engine::Module::Publish("portaltosource4_note", [this](const engine::Args&) {
    // Once the key is taken, the note stays in the scene and can still be tapped; the test makes
    // such a tap do nothing.
    if (!game.cmn.IsEventDone(kPanelKey)) Pickup(kPanelKey);
    return Json();
  });
  auto& scene = engine().scene;
  // The handler is found by name, the room's name joined to the one published above, so the two
  // strings must be changed together.
  scene.BindIfThere(kNote, engine::Trigger::Down, engine::Handler::Named(Name() + ".portaltosource4_note"));
}

void RmStoragecontrol4::InitPuzzles() {
  MiniHoOptions o;
  o.count = kSearchObjects;
  portal_ho_ = MiniHo::New(game, "portaltosource4", 1, std::move(o));

  // The board gets its start arrangement before the sections are placed, because PlaceSections
  // copies whatever the board holds. A saved arrangement comes later, through pipeline_.load.
  board_.Reset();
  auto& scene = engine().scene;
  for (int i = 1; i <= PipelineBoard::kSections; ++i) {
    engine::Object* o = scene.Find(Section(i));
    if (!o) continue;
    // The loop variable is captured by value, so every section's handler keeps its own number. A
    // section absent from the scene gets no handler and the others still work.
    engine::Scene::Bind(*o, engine::Trigger::Down, engine::Handler([this, i](const engine::PointerEvent&) {
      TubeClick(i);
      return Json();
    }));
  }
  PlaceSections();
}

// ---- visits ----

void RmStoragecontrol4::Story() {
  Cmn& c = game.cmn;
  if (!c.IsEventDone(kOpen)) {
    game.rules.StopMusEnv(false);
    RoomZoom();
  }
  // The search is won but its opening was not seen to the end, for example after a quit in the
  // middle of it, so it plays again on this visit.
  if (c.IsEventDone(kSearch) && !c.IsEventDone(kSeen)) PortalOpening();
}

void RmStoragecontrol4::PreClose() {
  RoomFrame::PreClose();
  // The callback that would release the hold belongs to the opening's animation, which may not
  // finish once the room is left. Releasing it here keeps the hold from outlasting the room.
  if (opening_) {
    // Left while the portal opens (a quit to the menu): its hold goes with the room, the opening plays again.
    opening_ = false;
    HoldOpening(game, false);
  }
  // Clearing zooming_ also silences the keeper: the voice action tests this flag when its time
  // comes and returns without a sound or subtitle.
  if (!zooming_) return;
  zooming_ = false;
  WithdrawRoomZoom();
}

// The first visit's camera move, with input locked for its whole length. The follow-up work, from
// FirstVisit to the music, waits for its end, so the key task does not appear over the zoomed
// picture.
void RmStoragecontrol4::RoomZoom() {
  auto& e = engine();
  game.int_.Lock(true);
  zooming_ = true;
  const std::string room = Name();
  // Scale and position share the key times 0, 1, 5.5 and 6.5 and so move as one: in by time 1,
  // held until 5.5, back by 6.5. Changing one list means changing the other. The callback hangs on
  // the position alone, so that it runs once.
  e.anim.Play(room, KeyRows(engine::Prop::Scale, {{0, {1, 1}}, {1, {1.3, 1.3}}, {5.5, {1.3, 1.3}}, {6.5, {1, 1}}}));
  e.anim.Play(room, KeyRows(engine::Prop::Pos, {{0, {0, 0}}, {1, {-358, -50}}, {5.5, {-358, -50}}, {6.5, {0, 0}}}),
              [this] {
                zooming_ = false;
                game.int_.Lock(false);
                FirstVisit();
                game.interface.KeyTaskAdd(KeyTaskOf(LevelextProgressRows(), kOpen), true, nullptr, nullptr);
                game.cmn.PlayAudio("mus", kTensionMusic, 0, 0, kTensionPause);
                game.interface.widgets.blackbartext.Hide();
              });
  game.cmn.WaitAndRun(Action("rm_storagecontrol4_keeper_voice",
                             [this] {
                               if (!zooming_) return;
                               game.cmn.PlayAudio("voc", kVoice, 0, 0, std::nullopt);
                               game.cmn.ShowBbt("sub_storagecontrol4_keepervoice_1", 0, false);
                             }),
                      kVoiceAt);
}

// ---- the portal ----

void RmStoragecontrol4::PortalOpening() {
  // Both Story and the closing of the portal's zone can ask for the opening; the flag lets a
  // second request pass without starting it twice or taking the hold again.
  if (opening_) return;
  opening_ = true;
  HoldOpening(game, true);
  game.cmn.AnimPlay(
      kPortalStart,
      [this] {
        // The event is marked here and not at the start, so an opening cut short counts as unseen.
        // It is done before its handler is called, which then shows the gate and the standing
        // portal.
        opening_ = false;
        HoldOpening(game, false);
        game.cmn.SetEventDone(kSeen);
        game.cmn.CallEventHandler(kSeen, "");
      },
      "aud_storagecontrol4_portal_start");
}

void RmStoragecontrol4::PortalChains(bool coordinates_second, Step next) {
  auto& e = engine();
  // The use animation of the piece just placed gives way to the chains, and the note with its
  // shadow moves over to them so that it follows their fall.
  Apply(e, {Hide(coordinates_second ? "anm_portaltosource4_use_realitycoordinates4"
                                    : "anm_portaltosource4_use_portalactivator4"),
            Attach(kNote, kChains), Attach(kNoteShadow, kChains)});
  // With the coordinates second, the activator has been resting in its idle animation, still
  // visible. With the activator second, its own with_anim has hidden that animation already.
  if (coordinates_second) SetAlpha(e, kActivatorIdle, 0);
  game.cmn.AnimPlay(
      kChains,
      [this, next = std::move(next)] {
        auto& eng = engine();
        engine::Object* area = eng.scene.Find(kSearchArea);
        // With no search area to grow, next is called straight away, so the use still comes to its
        // end.
        if (!area) return next();
        area->input = true;
        area->active = true;
        area->visible = true;
        eng.anim.Play(kSearchArea, KeyRows(engine::Prop::Alpha, {{0, {0}}, {kGrowTime, {1}}}, 0));
        // The area unfolds downwards in scale, from (1, 0) to (1, 1), while its alpha rises over
        // the same 0.5. Next goes with one of the two runs; given to both, it would be called
        // twice.
        eng.anim.Play(kSearchArea, KeyRows(engine::Prop::Scale, {{0, {1, 0}}, {kGrowTime, {1, 1}}}, 0), next);
      },
      "aud_portaltosource4_chains");
}

void RmStoragecontrol4::PortalWinAnim() {
  game.int_.Lock(true);
  game.cmn.AnimPlay(
      kSearchWin,
      [this] {
        game.int_.Lock(false);
        if (!portal_ho_) return;
        // The last find is written here, as the puzzle's own win step writes it: every object found.
        if (Json* entry = WritableRoomEntry(game, kSearch)) {
          (*entry)["found"] = portal_ho_->found();
          // Every entry of the task list goes to 0 to record that nothing is left to find. A
          // missing list, or a value that is no array, is left alone.
          if (Json* task = state::Find(*entry, "task"); task && task->is_array())
            for (Json& t : *task) t = 0;
        }
        portal_ho_->UpdateElements();
        portal_ho_->Hide();
        // Marked done before WinEnd hands the win to the handlers: SearchHandler looks at this
        // event first and would otherwise take the search for one still running.
        game.cmn.SetEventDone(kSearch);
        // No won dialog: the ending only hands the win to the event's handlers.
        portal_ho_->WinEnd();
      },
      "aud_portaltosource4_win");
}

// Serves two cases under one event. Before the win it picks up a started search from the save;
// after the win it puts the room view into its end state, with the fallen portal and the chain in
// place of the whole one and its fog.
void RmStoragecontrol4::SearchHandler() {
  Cmn& c = game.cmn;
  if (!c.IsEventDone(kSearch)) {
    // A save taken during the search.
    if (portal_ho_ && c.IsEventStart(kSearch)) portal_ho_->Load();
    return;
  }
  Apply(engine(), {Del(kSearchArea), Del("spr_storagecontrol4_portaltosource4_whole"),
                   Del("anm_storagecontrol4_portaltosource4_fog"), Show("spr_storagecontrol4_portaltosource4_fell"),
                   Show("spr_storagecontrol4_portaltosource4_chain")});
  c.CheckZz(Name(), kPortal);
}

// ---- the energy pipeline ----

void RmStoragecontrol4::SetTubeAngle(int section, int state) {
  if (engine::Object* o = engine().scene.Find(Section(section))) o->angle = PipelineBoard::Angle(state);
}

// Copies the board to the scene at once, without animation. It is needed after any change of the
// board that did not come from a tap: a load, a solve or the first setup.
void RmStoragecontrol4::PlaceSections() {
  for (int i = 1; i <= PipelineBoard::kSections; ++i) SetTubeAngle(i, board_.State(i));
}

void RmStoragecontrol4::TubeClick(int section) {
  // Refuses numbers outside 1 to kSections, which would fall outside the board and its saved
  // array, and taps made while the puzzle is not running.
  if (section < 1 || section > PipelineBoard::kSections || !pipeline_.Runs()) return;
  auto& e = engine();
  const int s = board_.State(section);
  const double from = PipelineBoard::Angle(s);
  const double to = -(s * PipelineBoard::kStep) * std::numbers::pi / 180.0;
  // The board still holds the old state while the section moves. Without the lock a second tap
  // would start from that same state, and two animations would pull at one section.
  game.int_.Lock(true);
  game.cmn.PlayAudio("sfx", kTurnSound, 0, 0, std::nullopt);
  // Runs when the movement is over, so a room left halfway through keeps the state from before the
  // tap. The board turns first, because both the saved value and the win check read it.
  auto turned = [this, section] {
    game.int_.Lock(false);
    board_.Turn(section);
    if (Json* entry = pipeline_.Entry()) {
      Json& saved = (*entry)["pipes_states"];
      // An entry without a full array is written whole first; after that the one changed state is
      // enough. The array counts from 0, so section 5 is stored at index 4.
      if (!saved.is_array() || saved.size() != PipelineBoard::kSections) board_.Save(*entry);
      saved[section - 1] = board_.State(section);
    }
    CheckWin();
  };
  // A section without a picture still turns on the board, at once, and the lock is released on
  // this path as well.
  if (!e.scene.Exists(Section(section))) return turned();
  e.anim.Play(Section(section), KeyRows(engine::Prop::Angle, {{0, from}, {kTurnTime, to}}, 0), turned);
}

bool RmStoragecontrol4::CheckWin() {
  // The answer comes from the board, not from the angles on screen, so callers must have updated
  // the board before asking.
  if (!board_.IsWin()) return false;
  pipeline_.WinAnim();
  return true;
}

void RmStoragecontrol4::PipelineWinAnim(Step next) {
  game.int_.Lock(true);
  game.cmn.AnimPlay(
      "anm_energypipeline4_anim_win",
      [this, next = std::move(next)] {
        // The win animation is exchanged for the standing picture before the cap opens, so no gap
        // shows between them. Next is passed to the cap's animation and so waits for both parts of
        // the win.
        Apply(engine(), {Del("anm_energypipeline4_anim_win"), Show(kStaticWin), Play(kStaticWin)});
        game.cmn.AnimPlay(kCapOpen, next, kLightSound);
      },
      "aud_energypipeline4_anim_win");
}

void RmStoragecontrol4::SolvedPipeline() {
  // The sections stand where the saved arrangement has them.
  if (!InExpedition(game) && board_.Load(RoomEntry(game, pipeline_.Event()))) PlaceSections();
  // What the win played is over: its animation and the light fade before it are gone.
  Apply(engine(),
        Changes{Del("anm_energypipeline4_anim_win"), Del(kLightFade), Del("anm_energypipeline4_use_sampleglass4"),
                Del("anm_energypipeline4_use_glasstube4_1"), Del("anm_energypipeline4_use_glasstube4_2"),
                Del("anm_energypipeline4_glasstube4_light"), Del("spr_storagecontrol4_mmg_start"), NoInput(kPuzzleArea),
                Show("spr_storagecontrol4_mmg_end"), Show(kStaticWin), Play(kStaticWin)} +
            EndPicture(kCapOpen, true) + Reveal("energypipeline4", "drawerknocker4") +
            Reveal("energypipeline4", "sampleofspoiledenergy4"));
}

}  // namespace curio::game
