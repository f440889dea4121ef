/*
 * Sets up one room as tables of rows and plays the story steps due on entry. The constructor fills
 * the tables for zones, pickups, uses, use groups, clicks, idles and event handlers, and small
 * builder lambdas make the rows that differ only in a name or number. Progress lives in done
 * events, which the guards, handlers and Story test to decide what is still owed. Three microscope
 * uses, in any order, lead to a mini-game, whose win opens a drawer with two rewards, and taking
 * both plays a reality scene. A separate chain on the map ends in the portal failure video and a
 * move to another room. Videos and scenes mark their event only in their end callback, so one cut
 * short is still owed on a later entry.
 */
#include "game/levels/levelext/rm_worldshall4/rm_worldshall4.hpp"

#include <string_view>

#include "engine/engine.hpp"
#include "game/levels/levelext/levelext_chapter.hpp"
#include "game/rooms/room_api.hpp"

namespace curio::game {

namespace {
constexpr const char* kOpen = "opn_worldshall4";
constexpr const char* kBegin = "beg_levelext";
constexpr const char* kShelves = "zz_cabinetshelves4";
constexpr const char* kIndex = "zz_storagecardindex4";
constexpr const char* kTable = "zz_alchemytable4";
constexpr const char* kMap = "zz_mapofrealities4";
// Besides being the win event, this is the entry under which kDrawerFlag is stored, so the flag is
// read and written with this name in the table's Open step, in Story and in the win handler.
constexpr const char* kGameWin = "win_sourceoffilth4";
constexpr const char* kSceneWin = "win_pastevents4";
constexpr const char* kFailure = "see_worldshall4_portalfailure4";
constexpr const char* kReality = "see_anim_ladysareality4";
constexpr const char* kTalisman = "get_talismanofflows4";
// The activator row numbered 3 builds this same text from its parts. The two must stay equal,
// because the reward check and RealityOwed look the event up through this constant.
constexpr const char* kActivator3 = "get_portalactivator4_3";
constexpr const char* kDrawerFlag = "opn_drawer";
constexpr const char* kDrawer = "anm_alchemytable4_drawer_open";
constexpr const char* kGameGate = "gmg_worldshall4_sourceoffilth4";
constexpr const char* kTableGate = "gzz_worldshall4_alchemytable4";
constexpr const char* kStorageGate = "grm_worldshall4_storagecontrol4";
constexpr const char* kPortalAnim = "anm_worldshall4_portal";
constexpr const char* kIntroVideo = "vid_worldshall4_intro4";
constexpr const char* kIntroMusic = "audio/levelext/mus/aud_intro4_mus";
constexpr const char* kFailureVideo = "vid_worldshall4_portalfailure4";
constexpr const char* kFailureMusic = "audio/levelext/mus/aud_portalfailure_mus";
constexpr const char* kStartAnalytics = "StartBG";
constexpr const char* kCube = "inv_cubeofdata4";
// Views, so that a look through the chapter's rows compares lengths before any text.
constexpr std::string_view kMicroscope[] = {"use_sampleofpureenergy4", "use_sampleofspoiledenergy4",
                                            "use_cubeofdata4_1"};
constexpr const char* kPartPicture = "assets/levels/levelext/rm_worldshall4/";
constexpr double kTableDelay = 0.1;
constexpr double kNoteDelay = 0.3;
// Depths for a sample's use animation: 24 while it plays and 22 once it rests. The order between
// the two matters, since the microscope has to cover the resting sample.
constexpr int kSampleOnTop = 24;
constexpr int kSampleAtRest = 22;

// True only when all three uses are done, whatever their order. The first missing one ends the
// search.
bool MicroscopeDone(Game& game) {
  for (std::string_view use : kMicroscope)
    if (!game.cmn.IsEventDone(std::string(use))) return false;
  return true;
}
// The microscope use whose row comes last in the chapter's order: a load replays the uses in that order.
std::string_view LastMicroscopeRow(Game& game) {
  // Stays empty when no row matches. The result views the static texts of kMicroscope and not the
  // rows, so it remains valid after the loop.
  std::string_view last;
  // Each match overwrites the one before, so the last row wins. With rows in the order pure
  // energy, cube, spoiled energy, the result is use_sampleofspoiledenergy4, even if the player did
  // that use first.
  for (const ProgressRow& row : game.game.progress_names)
    for (std::string_view use : kMicroscope)
      if (row.event == use) last = use;
  return last;
}

}  // namespace

// Many of the lambdas stored in these tables capture this, so they are bound to this very object
// and must not outlive it.
RmWorldshall4::RmWorldshall4(Game& g) : RoomFrame(g, kName, "levelext") {
  // Captured by value in the guards below, because they are kept in the tables and run long after
  // this constructor's locals are gone.
  auto done = DoneTest(game.cmn);
  zones = {
      {.zone = kShelves,
       .events = {"get_sampleglass4", "get_realitydata4_2", "get_greencapsule4", "get_sampleofpureenergy4",
                  "get_portalactivator4_2", "use_tuningfork4", "use_keepersbust4", "use_annasbust4"}},
      {.zone = kIndex,
       .events = {"get_annasbust4", "get_purplecapsule4", "get_solventspray4", "get_portalactivator4_1",
                  "use_drawerknocker4", "clk_storagecardindex4"}},
      {.zone = kTable,
       .events = {kTalisman, kActivator3, "get_tuningfork4", "get_emptysource4", "get_realitydata4_1",
                  "use_sampleofpureenergy4", "use_solventspray4", "use_sampleofspoiledenergy4", "use_cubeofdata4_1",
                  kReality, "get_screensaver_4_1"},
       .Open =
           [this] {
             Cmn& c = game.cmn;
             // The drawer opens once after the won mini-game; one cut short opens again on the next entry.
             if (!InExpedition(game) && c.IsEventDone(kGameWin) && !EntryFlag(game, kGameWin, kDrawerFlag))
               PlayLocked(kDrawer, "aud_alchemytable4_drawer_open", [this] {
                 // Set in the animation's end callback and not before it starts. From then on
                 // Story no longer opens the table for the drawer, and the win handler shows the
                 // drawer already open.
                 SetEntryFlag(game, kGameWin, kDrawerFlag);
                 Apply(engine(), {Input(kDrawer)});
               });
             // Catches up on a reality scene that was cut short after both rewards were taken.
             // Normally the second reward's follow-up starts it, and once kReality is done this
             // test fails.
             if (RealityOwed()) LadyasReality();
           }},
      {.zone = kMap, .events = {"get_cardindexlabel4", "use_realitydata4", "use_sourceofpower4", "clk_realitydata4"}},
  };
  // The map's note is opened by its click and reset by the zone's closing from then on; the table's always.
  notes = {{.zone = kMap,
            .picture = "spr_mapofrealities4_note",
            .when = [done] { return done("clk_realitydata4"); },
            .bind = false},
           {.zone = kTable, .picture = "spr_alchemytable4_note"}};
  // Builds rows in two stages: first the item and its picture folder, then the piece number and
  // the zone. The pieces of one item share an inventory name and a counter, while the event and
  // the picture carry the number.
  auto part = [](const std::string& item, const char* zone_folder) {
    // The item is copied into the inner lambda, since the outer parameter ends with the call. The
    // folder stays a bare pointer, so it has to be a string literal or something that lives as
    // long.
    return [item, zone_folder](int n, const char* zone) {
      // For item realitydata4 and n = 2, x is realitydata4_2. The event becomes get_realitydata4_2
      // and the picture ends in zz_alchemytable4/inv/inv_realitydata4_2, while the item remains
      // inv_realitydata4.
      const std::string x = item + "_" + std::to_string(n);
      return PickupRow{.event = "get_" + x,
                       .zone = zone,
                       .item = "inv_" + item,
                       .picture = std::string(kPartPicture) + zone_folder + "/inv/inv_" + x,
                       .counter = item};
    };
  };
  // The folder says where the pictures are stored, not where the piece lies: piece 2 is taken from
  // the shelves, yet its picture comes from the alchemy table's folder.
  const auto data = part("realitydata4", "zz_alchemytable4");
  const auto activator = part("portalactivator4", "zz_storagecardindex4");
  // Taking both rewards of the mini-game closes the way back into it and shows Ladya's reality.
  auto reward = [this](PickupRow r, const char* other) {
    // Each reward asks only about the other one, so the order of taking does not matter. If the
    // talisman goes first, the activator is not done and the gate stays; taking the activator then
    // finds the talisman done and removes it.
    r.after_final = [this, other] {
      if (game.cmn.IsEventDone(other)) Apply(engine(), {Del(kGameGate)});
    };
    // The scene marks its own event only at its end, so if it is broken off here, RealityOwed
    // stays true and the table's next opening starts it again.
    r.follow_up = [this, other] {
      if (game.cmn.IsEventDone(other)) LadyasReality();
    };
    return r;
  };
  pickups = {
      {.event = "get_sampleglass4", .zone = kShelves},
      data(2, kShelves),
      {.event = "get_greencapsule4", .zone = kShelves},
      {.event = "get_sampleofpureenergy4", .zone = kShelves},
      activator(2, kShelves),
      {.event = "get_annasbust4", .zone = kIndex},
      {.event = "get_purplecapsule4", .zone = kIndex},
      {.event = "get_solventspray4", .zone = kIndex},
      activator(1, kIndex),
      {.event = "get_tuningfork4", .zone = kTable},
      {.event = "get_emptysource4", .zone = kTable, .final_state = {Del("spr_worldshall4_alchemytable4_emptysource4")}},
      data(1, kTable),
      reward({.event = kTalisman, .zone = kTable}, kActivator3),
      reward(activator(3, kTable), kTalisman),
      // The label lies on the map's note: a tap on the open note takes it.
      {.event = "get_cardindexlabel4",
       .zone = kMap,
       .also_tap = {"spr_mapofrealities4_note"},
       .final_state = {Del("obj_mapofrealities4_note_big_hint"), Del("spr_worldshall4_mapofrealities4_note1"),
                       Show("spr_worldshall4_mapofrealities4_note2")},
       .hint = engine::Fields("type", "get", "get_obj", "spr_mapofrealities4_note", "room", kName, "zz", kMap,
                              "zz_gate", "gzz_worldshall4_mapofrealities4")},
  };
  // End state of the shelves' door once both busts are in place. Besides the open door it reveals
  // the pure energy sample and the second portal activator, so neither can be reached before the
  // busts are used.
  const Changes door_open =
      Changes{Del("anm_cabinetshelves4_door_idle"), Del("spr_worldshall4_cabinetshelves4_casket_close")} +
      EndPicture("anm_cabinetshelves4_door_open", true) + Reveal("cabinetshelves4", "sampleofpureenergy4") +
      Reveal("cabinetshelves4", "portalactivator4_2");
  // Removes the pictures of all three uses, so the end state is the same whichever came last. It
  // shows the drawer but leaves it shut: opening it belongs to the won mini-game, whose gate is
  // added here.
  const Changes microscope = {Del("anm_alchemytable4_microscope_idle"),
                              Del("anm_alchemytable4_cubeofdata4_1_static"),
                              Del("anm_alchemytable4_use_sampleofspoiledenergy4"),
                              Del("anm_alchemytable4_use_sampleofpureenergy4"),
                              Show("anm_alchemytable4_microscope"),
                              Frame("anm_alchemytable4_microscope", 800),
                              Show(kDrawer),
                              Gate(kGameGate),
                              Del("spr_alchemytable4_cubeofdata4_1_light"),
                              Del("spr_alchemytable4_cubeofdata4_1_shadow")};
  // Both busts share the door's idle animation, which the group row for the door also names. Hence
  // keep_idle: the first bust alone must not end an idle that the second still needs.
  auto bust = [](const std::string& x) {
    return UseRow{
        .event = "use_" + x,
        .zone = kShelves,
        .final_state = {Del("anm_cabinetshelves4_use_" + x), Show("spr_cabinetshelves4_" + x),
                        Show("spr_cabinetshelves4_" + x + "_shadow"), Show("spr_worldshall4_cabinetshelves4_" + x)},
        .keep_idle = true};
  };
  // After its end steps a microscope use gives the cube back when it is the third; the third also takes the
  // player into the microscope's mini-game.
  auto under_microscope = [this](UseRow r) {
    // Copied out because the follow-up needs the name after the row has been moved on into the
    // table.
    const std::string event = r.event;
    r.keep_idle = true;
    r.follow_up = [this, event] {
      // Called after each of the three uses. The handler makes its own check and gives nothing
      // until all are done, so the call can stay ahead of the test below. It must also come before
      // the room change, so that the cube is back in the inventory first.
      game.cmn.CallEventHandler(event + "_end_inv", "");
      // The first and second use end here and leave the player at the table. Only the one that
      // completes the set goes on to the mini-game.
      if (!MicroscopeDone(game)) return;
      game.cmn.CloseSubRoom(false);
      game.common.GotoRoom("mg_sourceoffilth4", 0, false);
    };
    return r;
  };
  // A sample's use animation plays above the microscope and goes back under it at its end.
  auto sample = [this](const std::string& x) {
    const std::string anim = "anm_alchemytable4_use_" + x;
    // Makes a step that sets the animation's depth when it is run, not when the row is built. The
    // object is looked up each time, and nothing happens if the scene does not hold it.
    auto z = [this, anim](int at) {
      return [this, anim, at] {
        if (engine::Object* o = engine().scene.Find(anim)) o->z = at;
      };
    };
    return UseRow{.event = "use_" + x,
                  .zone = kTable,
                  .final_state = EndPicture(anim, false) + Changes{Show("spr_worldshall4_alchemytable4_" + x)},
                  .with_anim = z(kSampleOnTop),
                  .before_done = z(kSampleAtRest)};
  };
  // The map takes the reality data only after its note was clicked and both pieces were picked up,
  // one from the table and one from the shelves. A single piece is not enough, although both carry
  // the same inventory name.
  const auto reality_data_ready = [done] {
    return done("clk_realitydata4") && done("get_realitydata4_1") && done("get_realitydata4_2");
  };
  // The card index label comes before the drawer knocker: its use adds the gate to the card index,
  // and the knocker's guard waits for that event. The cube's row names its item outright because
  // the event ends in cubeofdata4_1 while the inventory calls it inv_cubeofdata4.
  uses = {
      {.event = "use_tuningfork4",
       .zone = kShelves,
       .final_state = Changes{Del("spr_worldshall4_cabinetshelves4_crystal")} +
                      EndPicture("anm_cabinetshelves4_use_tuningfork4", true) +
                      Reveal("cabinetshelves4", "realitydata4_2") + Reveal("cabinetshelves4", "greencapsule4")},
      bust("keepersbust4"),
      bust("annasbust4"),
      {.event = "use_drawerknocker4",
       .zone = kIndex,
       .final_state = EndPicture("anm_storagecardindex4_use_drawerknocker4", true) +
                      Reveal("storagecardindex4", "annasbust4") + Reveal("storagecardindex4", "portalactivator4_1") +
                      Changes{Show("spr_worldshall4_storagecardindex4_drawerknocker4")},
       .guard = [done] { return done("use_cardindexlabel4"); }},
      under_microscope(sample("sampleofpureenergy4")),
      {.event = "use_solventspray4",
       .zone = kTable,
       .final_state = Changes{Del("spr_worldshall4_alchemytable4_solventspray4")} +
                      EndPicture("anm_alchemytable4_use_solventspray4", true) +
                      Reveal("alchemytable4", "realitydata4_1") + Reveal("alchemytable4", "tuningfork4")},
      under_microscope(sample("sampleofspoiledenergy4")),
      under_microscope(
          {.event = "use_cubeofdata4_1",
           .zone = kTable,
           .item = kCube,
           .place = "obj_alchemytable4_use_cubeofdata4_1",
           .anim = "anm_alchemytable4_use_cubeofdata4_1",
           .sound = "aud_use_cubeofdata4_1",
           .final_state = {Del("anm_alchemytable4_use_cubeofdata4_1"), Show("anm_alchemytable4_cubeofdata4_1_static"),
                           Play("anm_alchemytable4_cubeofdata4_1_static"),
                           Show("spr_worldshall4_alchemytable4_cubeofdata4_1")}}),
      {.event = "use_realitydata4",
       .zone = kMap,
       .final_state = {Del("anm_mapofrealities4_use_realitydata4"), Show("spr_mapofrealities4_realitydata4_1"),
                       Show("spr_mapofrealities4_realitydata4_2")},
       .guard = reality_data_ready,
       .keep_idle = true},
      {.event = "use_sourceofpower4",
       .zone = kMap,
       .final_state = {Del("anm_mapofrealities4_use_sourceofpower4"), Show("spr_mapofrealities4_sourceofpower4"),
                       Show("spr_mapofrealities4_sourceofpower4_shadow_1"),
                       Show("spr_mapofrealities4_sourceofpower4_shadow_2")},
       .keep_idle = true},
      // Used on the room's own place: it makes the card index's gate usable.
      {.event = "use_cardindexlabel4",
       .final_state = EndPicture("anm_worldshall4_use_cardindexlabel4", false) +
                      Changes{Gate("gzz_worldshall4_storagecardindex4")}},
  };
  // Each group joins uses that may come in any order and has an animation and end state of its own
  // for the complete set. The member uses therefore change only their own pictures, and whatever
  // depends on the whole set belongs here.
  groups = {
      {.uses = {"use_keepersbust4", "use_annasbust4"},
       .anim = "anm_cabinetshelves4_door_open",
       .sound = "aud_cabinetshelves4_door_open",
       .hide = {"anm_cabinetshelves4_door_idle"},
       .idle = "anm_cabinetshelves4_door_idle",
       .final_state = door_open},
      // The cube's static picture is hidden when a sample comes last; its use animation when the cube does.
      {.uses = {std::string(kMicroscope[0]), std::string(kMicroscope[1]), std::string(kMicroscope[2])},
       .anim = "anm_alchemytable4_microscope",
       .sound = "aud_alchemytable4_microscope",
       .hide = {"anm_alchemytable4_cubeofdata4_1_static"},
       .idle = "anm_alchemytable4_microscope_idle",
       .final_state = microscope,
       .after_final =
           [this] {
             // Until the mini-game is won its own gate leads on; the expedition keeps the zone reachable.
             if (InExpedition(game))
               Apply(engine(), {Gate(kTableGate)});
             else
               HideGate(game, kTableGate);
           }},
      {.uses = {"use_realitydata4", "use_sourceofpower4"},
       .anim = "anm_mapofrealities4_open",
       .sound = "aud_mapofrealities4_open",
       .idle = "anm_mapofrealities4_realitydata4_idle",
       .final_state = EndPicture("anm_mapofrealities4_open", false) + Changes{Gate("gho_worldshall4_pastevents4")}},
  };
  // An inventory step that does nothing, shared by both clicks, as neither of them spends an item.
  auto no_inventory = [] {};
  clicks = {
      {.event = "clk_storagecardindex4",
       .zone = kIndex,
       .place = "obj_storagecardindex4_clk_storagecardindex4",
       .final_state = EndPicture("anm_storagecardindex4_clk_storagecardindex4", true) +
                      Reveal("storagecardindex4", "solventspray4") + Reveal("storagecardindex4", "purplecapsule4") +
                      Changes{Show("spr_worldshall4_storagecardindex4_clk")},
       .inventory = no_inventory},
      // The click opens the note and is done when its close-up has grown.
      {.event = "clk_realitydata4",
       .zone = kMap,
       .place = "obj_mapofrealities4_clk_realitydata4",
       .anim = "-",
       .final_state = {Input("spr_mapofrealities4_note"), Move("spr_mapofrealities4_note", -112, -118),
                       Picture("spr_mapofrealities4_note",
                               "assets/levels/levelext/rm_worldshall4/zz_mapofrealities4/layers/closed_note_2"),
                       Move("spr_mapofrealities4_note_shadow", -120, -105),
                       Picture("spr_mapofrealities4_note_shadow",
                               "assets/levels/levelext/rm_worldshall4/zz_mapofrealities4/layers/closed_note_2_sh"),
                       Input("obj_mapofrealities4_use_realitydata4")},
       .inventory = no_inventory,
       .stage =
           [this](Step next) {
             // The scaling starts here, and the next step is handed to the timer instead of being
             // called at once. Dropping that hand-over would leave the click without its remaining
             // steps.
             game.cmn.NoteScale({"spr_mapofrealities4_note"}, false, std::nullopt, std::nullopt);
             game.cmn.WaitAndRun(Action(Name() + "_note_grown", next), kNoteDelay);
           }},
  };
  // The microscope's three items share one sound and one idle animation, because any of them may
  // be the next to be used. The map's two items and the two busts share theirs in the same way.
  const char* const microscope_sound = "aud_alchemytable4_mircoscope4_idle";
  const std::vector<std::string> microscope_idle = {"anm_alchemytable4_microscope_idle"};
  const std::vector<std::string> map_idle = {"anm_mapofrealities4_realitydata4_idle"};
  const std::vector<std::string> door_idle = {"anm_cabinetshelves4_door_idle"};
  idles = {
      {.zone = kShelves, .item = "tuningfork4", .sound = "aud_cabinetshelves4_tuningfork4_idle"},
      {.zone = kShelves, .item = "keepersbust4", .sound = "aud_cabinetshelves4_door_idle", .anims = door_idle},
      {.zone = kShelves, .item = "annasbust4", .sound = "aud_cabinetshelves4_door_idle", .anims = door_idle},
      {.zone = kIndex, .item = "drawerknocker4", .sound = "aud_storagecardindex4_drawerknocker4_idle"},
      {.zone = kTable, .item = "sampleofpureenergy4", .sound = microscope_sound, .anims = microscope_idle},
      {.zone = kTable, .item = "solventspray4", .sound = "aud_alchemytable4_solventspray4_idle"},
      {.zone = kTable, .item = "sampleofspoiledenergy4", .sound = microscope_sound, .anims = microscope_idle},
      {.zone = kTable, .item = "cubeofdata4_1", .sound = microscope_sound, .anims = microscope_idle},
      {.zone = kMap, .item = "realitydata4", .sound = "aud_mapofrealities4_realitydata_idle", .anims = map_idle},
      {.zone = kMap, .item = "sourceofpower4", .sound = "aud_mapofrealities4_realitydata_idle", .anims = map_idle},
  };
  bonuses = {{.event = "get_screensaver_4_1", .zone = kTable}};
  // The cube comes back with the third microscope use. A load replays every done use, so there only the last of
  // the three in the chapter's order gives it: once, as the live path did.
  auto cube_back = [this](const std::string& event, bool at_load) {
    // Makes the handler for one use in one of two roles. With at_load false it answers the live
    // follow-up; with at_load true it answers the replay of the use's own event.
    return [this, event, at_load] {
      if (!MicroscopeDone(game)) return;
      // During a load all three uses may already be done, so the check above passes in every one
      // of the three handlers. Without this line the cube would be added three times; with it,
      // only the handler whose event has the last row goes on.
      if (at_load && event != LastMicroscopeRow(game)) return;
      game.int_.InventoryItemAdd(kCube, "spr_alchemytable4_cubeofdata4_1", "", nullptr);
    };
  };
  events = {
      {.event = kOpen, .handler = [] {}, .hint = false},
      {.event = kFailure, .handler = [] {}, .hint = false},
      // Ladya's reality leaves nothing of itself behind.
      {.event = kReality,
       .handler = [this] { game.cmn.CheckZz(kName, kTable); },
       .changes = {Hide("anm_alchemytable4_ladyasreality")},
       .hint = false},
      {.event = kGameWin,
       .handler =
           [this] {
             // A load also queues this for a mini-game started and not won.
             if (!game.cmn.IsEventDone(kGameWin)) return;
             // Puts back the table's gate, which the microscope group hides outside the expedition
             // while the mini-game's own gate leads on. Without it the player could not return for
             // the two rewards revealed here.
             Apply(engine(), Reveal("alchemytable4", "talismanofflows4") +
                                 Reveal("alchemytable4", "portalactivator4_3") + Changes{Gate(kTableGate)});
             // The story opens the drawer at the first entry after the win; a finished room rebuilt in the
             // expedition, whose entries hold no flags, shows it open as the story left it.
             if (EntryFlag(game, kGameWin, kDrawerFlag) || InExpedition(game))
               Apply(engine(), {Input(kDrawer), Frame(kDrawer, 800),
                                Show("spr_worldshall4_alchemytable4_microscope_drawer_open")});
           },
       .hint = false},
      {.event = kSceneWin,
       .handler =
           [this] {
             // Guards against a scene that was started and not won, like the check in the
             // mini-game's handler. Without it the map would show its ending and the storage gate
             // would open too early.
             if (!game.cmn.IsEventDone(kSceneWin)) return;
             Apply(engine(), {Del("gho_worldshall4_pastevents4"), Del("spr_worldshall4_mapofrealities4_beginning"),
                              Show("spr_worldshall4_mapofrealities4_ending")});
             ShowGate(game, kStorageGate, true);
             // The sequence is switched before the Play below, so that the portal starts in its
             // active state. A portal object that is not in the scene is skipped.
             if (engine::Object* p = engine().scene.Find(kPortalAnim)) p->more.edit().sequence = "static_portal_active";
             Apply(engine(), {Play(kPortalAnim)});
           },
       .hint = false},
  };
  // Registers two handlers for each use: the plain event name for a load and the name with
  // _end_inv for live play, which the follow-up in under_microscope calls. The suffix has to be
  // the same in both places.
  for (std::string_view view : kMicroscope) {
    const std::string use(view);
    events.push_back({.event = use, .handler = cube_back(use, true), .instant = true, .hint = false});
    events.push_back({.event = use + "_end_inv", .handler = cube_back(use, false), .hint = false});
  }
  // Runs once all the tables above are filled, so new rows belong before it.
  PublishDrops();
}

// The failure path leaves for another room straight from its video, with no step there that
// restores the tint, so the reset is done on entry.
void RmWorldshall4::PreOpen() {
  // Undoes the portal failure's darkening, in every mode.
  Apply(engine(), {Tint(Name(), 1, 1, 1)});
  RoomFrame::PreOpen();
}

// Tests the intro's event and not the one for the first visit. A player who left during the intro
// therefore finds the room dark again, and Intro lifts the tint when its video ends.
void RmWorldshall4::OnPreOpen() {
  // The first visit shows a dark room until the intro has played.
  if (!game.cmn.IsEventDone(kBegin)) Apply(engine(), {Tint(Name(), 0, 0, 0)});
}

// Decides from the done events what the story still owes on this entry. The drawer and the reality
// scene are alternatives here, since both only need the table opened: its Open step then works out
// which of them to play.
void RmWorldshall4::Story() {
  Cmn& c = game.cmn;
  if (!c.IsEventDone(kOpen)) FirstVisit();
  if (!c.IsEventDone(kBegin)) Intro();
  if (c.IsEventDone(kGameWin) && !EntryFlag(game, kGameWin, kDrawerFlag)) {
    // Taken before the short delay in OpenTable, so the player cannot use the inventory between
    // entering the room and the drawer's opening.
    game.int_.Lock(true);
    OpenTable();
  } else if (RealityOwed()) {
    OpenTable();
  }
  // The failure event is set when its video ends, so a video that was broken off plays again on
  // the next entry.
  if (c.IsEventDone(kSceneWin) && !c.IsEventDone(kFailure)) PortalFailure();
}

// True between the taking of the second reward and the end of the scene. With the talisman taken
// but not the third activator it is false, and it is false for good once kReality is done.
bool RmWorldshall4::RealityOwed() const {
  Cmn& c = game.cmn;
  return !c.IsEventDone(kReality) && c.IsEventDone(kTalisman) && c.IsEventDone(kActivator3);
}

void RmWorldshall4::OpenTable() {
  // The table is opened from a timer, 0.1 after the call, and not directly from Story. The zone's
  // coordinates are fixed here because no tap on a gate supplies them.
  game.cmn.WaitAndRun(Action(Name() + "_open_table",
                             [this] {
                               ZoneOpenArgs args;
                               args.start = Point{900, 550};
                               args.end = Point{512, 370};
                               game.cmn.GotoSubRoom(kTable, args);
                             }),
                      kTableDelay);
}

void RmWorldshall4::Intro() {
  // An intro left unfinished plays again on the next entry; its analytics step went out the first time.
  if (Once(kStartAnalytics)) engine().bridge().Analytics(kStartAnalytics);
  // The callback ignores its flag, so the intro counts as seen whichever value the video reports.
  // Marking the event comes first, and the black tint from OnPreOpen is lifted right after it.
  StoryVideo(*this, kIntroVideo, {{"sfx", kIntroMusic}}, false, [this](bool) {
    game.cmn.SetEventDone(kBegin);
    Apply(engine(), {Tint(Name(), 1, 1, 1)});
    const std::string env = "audio/levelext/env/aud_worldshall4_env";
    // Everything playing as environment sound is stopped before the room's own track starts, so
    // that the two do not overlap.
    game.cmn.StopAllEnv(env, true);
    game.cmn.PlayAudio("env", env, 1, 0, std::nullopt);
    game.interface.KeyTaskAdd("task_4_1", true, nullptr, nullptr);
  });
}

void RmWorldshall4::PortalFailure() {
  StoryVideo(*this, kFailureVideo, {{"sfx", kFailureMusic}}, true, [this](bool) {
    // The event is marked and its handler called before the room is left. In the other order the
    // change of room would come while the failure still counted as owed, and Story could play it
    // again on return.
    game.cmn.SetEventDone(kFailure);
    game.cmn.CallEventHandler(kFailure, "");
    game.common.GotoRoom("rm_storagecontrol4", 0, false);
  });
}

// Reached from two places: the follow-up of the second reward, and the table's Open step when an
// earlier run was cut short. Both check first that the two rewards are taken; this method itself
// checks nothing.
void RmWorldshall4::LadyasReality() {
  PlayLocked("anm_alchemytable4_ladyasreality", "aud_alchemytable4_ladyasreality", [this] {
    game.cmn.SetEventDone(kReality);
    // Runs the handler registered in the constructor, which hides the scene's animation and checks
    // the table zone again. The event is already marked by then, so that check counts the scene as
    // done.
    game.cmn.CallEventHandler(kReality, "");
    // The key task is looked up in the chapter's rows by event, unlike the intro's, which is
    // written out. A change to the task in those rows is thus picked up here.
    game.interface.KeyTaskAdd(KeyTaskOf(LevelextProgressRows(), kReality), true, nullptr, nullptr);
  });
}

}  // namespace curio::game
