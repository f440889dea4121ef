/*
 * Describes the room as tables of zones, pickups, uses, groups, clicks, idles and events that the
 * constructor fills, and adds the behaviour those rows cannot hold. Completed uses lead into the
 * two puzzles, which BindPuzzles appends after the tables, and a finished puzzle frees further
 * pickups. Init works on the scene: it remembers home positions and ties pointer input to the
 * match, the clock hands and the note. Story chooses between the first visit and the opening of
 * the storeroom door, while the note's shut and open layouts share note_turn_ so that a late
 * layout step can be withdrawn.
 */
#include "game/levels/level2/rm_anotherstore2/rm_anotherstore2.hpp"

#include "engine/engine.hpp"
#include "game/levels/level2/level2_chapter.hpp"
#include "game/levels/level2/saved_fields.hpp"
#include "game/rooms/room_api.hpp"

namespace curio::game {

namespace {
constexpr const char* kOpen = "opn_anotherstore2";
constexpr const char* kShelf = "zz_shelfwithbooks2";
// This name and kTable must match the ones BindPuzzles compares with the zone rows; a zone under
// another name would be left without its puzzle.
constexpr const char* kClock = "zz_ancientclock2";
constexpr const char* kTable = "zz_artifactorstable2";
constexpr const char* kDoor = "zz_storeroomdoor2";
constexpr const char* kScene = "win_bookpicture2";
constexpr const char* kCandlesWin = "win_artifactorstable2";
// A field in the saved entry of kOpen, apart from the event itself: Story sets it once the
// storeroom door's opening has played, and the kScene event reads it to show the door already
// open.
constexpr const char* kDoorFlag = "door_open";
constexpr const char* kDoorZoneFlag = "opn_storeroomdoor2";
constexpr const char* kNote = "spr_artifactorstable2_note";
constexpr const char* kNoteBig = "obj_artifactorstable2_note_big";
constexpr const char* kNoteOver = "spr_artifactorstable2_note_big_over";
constexpr const char* kWeight = "spr_artifactorstable2_pineconeweight2_1";
constexpr const char* kTableEnv = "audio/level2/env/aud_zz_artifactorstable2_env";
constexpr const char* kCandlePicture =
    "assets/levels/level2/rm_anotherstore2/zz_shelfwithbooks2/inv/inv_ritualcandle2_";
// Input stays locked this long after the weight's pickup, before the note returns to its shut
// layout.
constexpr double kWeightPause = 0.3;
constexpr double kNoteLayoutPause = 0.31;
constexpr double kGlovesDepthTime = 0.64;

// The end state of the books' group. The gate to the book picture named here is the object the
// kScene event later deletes, so both must name it alike.
const Changes kOpenBook = {Del("anm_shelfwithbooks2_book_idle"), Show("anm_shelfwithbooks2_use_book"),
                           Frame("anm_shelfwithbooks2_use_book", 1000), Gate("gho_anotherstore2_bookpicture2"),
                           Show("spr_anotherstore2_shelfwithbooks2_picture")};
// The end state once both weights hang. It gives the ancient seal its input, and the seal's pickup
// in turn deletes the weights' animation shown here and puts the static pendulum in its place.
const Changes kHungWeights = {Del("anm_ancientclock2_pineconeweight2_idle"),
                              Del("spr_anotherstore2_ancientclock2_chains"),
                              Del("spr_anotherstore2_ancientclock2_ancientseal2_lay"),
                              Del("obj_ancientclock2_pendulum"),
                              Show("anm_ancientclock2_pineconeweight2"),
                              Input("anm_ancientclock2_pineconeweight2"),
                              Frame("anm_ancientclock2_pineconeweight2", 800),
                              Input("spr_ancientclock2_ancientseal2"),
                              Activate("gfx_ancientclock2_ancientseal2"),
                              Show("spr_anotherstore2_ancientclock2_ancientseal2")};
// Gives the matchbox its input when the last of the three ritual items is in place; StrikeMatch
// still tests that the candle puzzle runs.
const Changes kRitualReady = {Del("anm_artifactorstable2_ritual_idle"), Input("spr_artifactorstable2_boxofmatches2")};
// The lambda ritual_start in the constructor names the same three events. A change to one list has
// to reach the other, or the matchbox and the puzzle would become ready at different times.
const char* const kRitualItems[] = {"use_waterproofgloves2", "use_ritualcandle2", "use_magicink2"};

// The note's two groups, each object with its shut and its open place.
struct NotePlace {
  const char* object;
  Point shut, open;
};
// On opening, each object of both groups but kNoteBig moves by (49, 52), as the text does from
// (32, 128) to (81, 180); kNoteBig moves by the same amount the other way. A changed place has to
// keep these differences, or the object shifts against the rest of the note.
const NotePlace kWeightGroup[] = {
    {kNoteBig, {0, 0}, {-49, -52}},
    {"spr_artifactorstable2_note_big_1", {0, 0}, {49, 52}},
    {"txt_artifactorstable2_note_big", {32, 128}, {81, 180}},
    {"spr_artifactorstable2_pineconeweight2_1_shadow", {-48, -46}, {1, 6}},
    {kWeight, {-49, -52}, {0, 0}},
};
const NotePlace kOverlayGroup[] = {
    {"spr_artifactorstable2_note_big_2", {0, 0}, {49, 52}},
    {kNoteOver, {-55, -93}, {-6, -41}},
};

std::string Hand(int i) { return "spr_ancientclock2_arrow_" + std::to_string(i); }
std::string CandlePart(int n) { return kCandlePicture + std::to_string(n); }
}  // namespace

// The row callbacks run after this constructor's locals are gone, so they hold this, the game's
// Cmn or copies, never a reference to a local object.
RmAnotherstore2::RmAnotherstore2(Game& g) : RoomFrame(g, kName, "level2") {
  Cmn& c = game.cmn;
  auto all_done = [&c](std::vector<std::string> events) {
    return [&c, events = std::move(events)] {
      for (const std::string& e : events)
        if (!c.IsEventDone(e)) return false;
      return true;
    };
  };
  // The joint state of uses that finish one mechanism: applied by whichever of them ends last.
  auto joint = [this, all_done](std::vector<std::string> events, Changes changes) {
    return [this, done = all_done(std::move(events)), changes = std::move(changes)] {
      // Example: when use_number42 ends first, done() is false and nothing changes; when
      // use_number112 ends, the same test passes and the clock face gets its input. The order of
      // the two does not matter.
      if (done()) Apply(engine(), changes);
    };
  };
  const ZoneOpenArgs wide = FreeZoneOpen();

  zones = {
      {.zone = kShelf, .events = {"get_ritualcandle2_1", "use_tailedbook2", "use_wingedbook2"}},
      {.zone = kClock,
       .events = {"get_marbleball2", "get_ancientseal2", "get_ritualcandle2_2", "get_firstaidkit2",
                  "get_ritualcandle2_5", "use_number42", "use_number112", "use_pineconeweight2_1",
                  "use_pineconeweight2_2", "use_clockkey2"},
       .open = wide},
      // No row of events: the table never completes, keeps its gate and can always be opened again.
      {.zone = kTable,
       .open = wide,
       .env = kTableEnv,
       .env_while =
           [this] {
             // From the first lit candle on, also after the win; the expedition's entry has no value.
             const Json* entry = FindEntry(game, kCandlesWin);
             // The puzzle's start saves 1, so the ambience stays off; the end of the first
             // candle's lighting saves 2 and the win 6, and both pass the test. An absent entry or
             // a value that is not a number also keeps it off.
             const Json* value = entry ? level2::Field(*entry, "value") : nullptr;
             return value && value->is_number() && value->get<double>() > 1;
           },
       .Close =
           [this] {
             // Shut at once, without the note's shrinking, whatever its events.
             ++note_turn_;
             game.cmn.NoteScaleEnd({kNote}, true);
             NoteHints(false);
             NoteLayout(false);
           }},
      {.zone = kDoor,
       .events = {"get_wingedbook2", "get_number112", "get_owlstatuette2", "use_screwdriver2"},
       .Open =
           [this] {
             if (Once(kDoorZoneFlag)) game.cmn.ShowBbt("bbt_storeroomdoor2_open", 0, false);
           }},
  };

  // The candle parts share one inventory item and one counter, and differ by picture. Rows for
  // parts 1, 2 and 5 stand here, while the guard of use_ritualcandle2 asks for all five, so that
  // use also waits for pickups outside these rows.
  pickups = {
      {.event = "get_marbleball2", .zone = kClock, .final_state = {Del("spr_anotherstore2_ancientclock2_marbleball2")}},
      // Taken with either book when it still lies on the shelf, so never charged.
      {.event = "get_ritualcandle2_1",
       .zone = kShelf,
       .item = "inv_ritualcandle2",
       .picture = CandlePart(1),
       .final_state = {Del("spr_anotherstore2_shelfwithbooks2_ritualcandle2_1")},
       .counter = "ritualcandle2",
       .gate = ""},
      {.event = "get_ancientseal2",
       .zone = kClock,
       .final_state = {Del("anm_ancientclock2_pineconeweight2"), Del("spr_anotherstore2_ancientclock2_ancientseal2"),
                       Show("anm_ancientclock2_pendulum_static"), Play("anm_ancientclock2_pendulum_static")}},
      {.event = "get_ritualcandle2_2",
       .zone = kClock,
       .item = "inv_ritualcandle2",
       .picture = CandlePart(2),
       .final_state = {Del("spr_anotherstore2_ancientclock2_ritualcandle2_2")},
       .counter = "ritualcandle2"},
      {.event = "get_firstaidkit2",
       .zone = kClock,
       .final_state = {Input("spr_ancientclock2_ritualcandle2_5"), Activate("gfx_ancientclock2_ritualcandle2_5"),
                       Del("spr_anotherstore2_ancientclock2_firstaidkit2")}},
      {.event = "get_ritualcandle2_5",
       .zone = kClock,
       .item = "inv_ritualcandle2",
       .picture = CandlePart(5),
       .final_state = {Del("spr_anotherstore2_ancientclock2_ritualcandle2_5")},
       .counter = "ritualcandle2"},
      {.event = "get_pineconeweight2_1",
       .zone = kTable,
       .follow_up =
           [this] {
             game.int_.Lock(true);
             game.cmn.WaitAndRun(Action("rm_anotherstore2_weight_taken",
                                        [this] {
                                          game.int_.Lock(false);
                                          // The true is needed because the pickup may already
                                          // count as done here, and NoteLayout would then leave
                                          // the weight's group in its open place.
                                          NoteLayout(false, true);
                                        }),
                                 kWeightPause);
           },
       .hint = Json{{"type", "get"},
                    {"get_obj", kNote},
                    {"room", kName},
                    {"zz", kTable},
                    {"zz_gate", "gzz_anotherstore2_artifactorstable2"}}},
      {.event = "get_safehandle2", .zone = kTable},
      {.event = "get_enchantedgloves2",
       .zone = kTable,
       .sprite = "obj_artifactorstable2_enchantedgloves2",
       .final_state = {Del("spr_anotherstore2_artifactorstable2_waterproofgloves2")}},
      // Handed out by the candle puzzle's win; the box's own taps belong to the puzzle.
      {.event = "get_boxofmatches2",
       .zone = kTable,
       .sprite = "spr_artifactorstable2_boxofmatches2",
       .final_state = {Del("anm_artifactorstable2_match2_lighting")},
       .gate = "",
       .by = {"win_artifactorstable2"}},
      {.event = "get_wingedbook2",
       .zone = kDoor,
       .final_state = {Del("spr_anotherstore2_storeroomdoor2_wingedbook2")},
       .follow_up = [this] { Pickup("get_owlstatuette2", false); }},
      // Taken with the screwdriver's use when still on the door, so never charged.
      {.event = "get_number112",
       .zone = kDoor,
       .final_state = {Del("spr_anotherstore2_storeroomdoor2_number112")},
       .gate = ""},
      // Taken with the winged book, so never charged.
      {.event = "get_owlstatuette2",
       .zone = kDoor,
       .final_state = {Del("spr_anotherstore2_storeroomdoor2_owlstatuette2")},
       .gate = "",
       .by = {"get_wingedbook2"}},
      {.event = "get_screwdriver2"},
      {.event = "get_toysteeringwheel2"},
  };

  // The tailed book shows the winged one above it while it slides in, and puts the shelf's idle back after.
  auto tailed_before = [this] {
    if (game.cmn.IsEventDone("use_wingedbook2"))
      Apply(engine(),
            {Show("anm_shelfwithbooks2_use_wingedbook2"), Frame("anm_shelfwithbooks2_use_wingedbook2", 1000)});
    Apply(engine(), {Hide("anm_shelfwithbooks2_book_idle")});
  };
  // The follow-up of three uses that may come in any order: after the first two the test fails,
  // and the one that completes the set starts the puzzle.
  auto ritual_start = [this] {
    if (game.cmn.IsEventDone("use_waterproofgloves2") && game.cmn.IsEventDone("use_ritualcandle2") &&
        game.cmn.IsEventDone("use_magicink2"))
      table_puzzle_.Start();
  };
  // The same pattern for the clock: both numbers must be on the face before the hands can be
  // turned, as StartTurn, Turn and StopTurn test that the puzzle runs.
  auto clock_start = [this] {
    if (game.cmn.IsEventDone("use_number42") && game.cmn.IsEventDone("use_number112")) clock_puzzle_.Start();
  };
  std::vector<std::string> ritual(std::begin(kRitualItems), std::end(kRitualItems));
  // Final states unlock the next steps: the clock key gives input to the first-aid kit, whose
  // pickup frees candle part 5; both weights free the seal, whose use on the table frees the safe
  // handle; the marble ball, out of the solved clock, frees the screwdriver, whose use frees the
  // winged book. Dropping an Input entry from this chain would stop the player at that step.
  uses = {
      {.event = "use_tailedbook2",
       .zone = kShelf,
       .final_state = {Del("anm_shelfwithbooks2_use_tailedbook2"), Show("spr_shelfwithbooks2_tailedbook2"),
                       Show("spr_shelfwithbooks2_tailedbook2_shadow"), Show("spr_shelfwithbooks2_tailedbook2_shadow2"),
                       Show("spr_anotherstore2_shelfwithbooks2_tailedbook2")},
       .after_final =
           [this] {
             if (engine::Object* o = engine().scene.Find("anm_shelfwithbooks2_use_wingedbook2")) o->z = 11;
           },
       .takes = {"get_ritualcandle2_1"},
       .with_anim = tailed_before,
       .stage =
           [this](Step next) {
             Apply(engine(), {Show("anm_shelfwithbooks2_book_idle"), Hide("anm_shelfwithbooks2_use_wingedbook2")});
             next();
           },
       .keep_idle = true},
      {.event = "use_wingedbook2",
       .zone = kShelf,
       .final_state = {Show("spr_shelfwithbooks2_wingedbook2"), Show("spr_shelfwithbooks2_wingedbook2_shadow"),
                       Show("spr_shelfwithbooks2_wingedbook2_shadow2"),
                       Show("spr_anotherstore2_shelfwithbooks2_wingedbook2"),
                       Hide("anm_shelfwithbooks2_use_wingedbook2")},
       .takes = {"get_ritualcandle2_1"},
       .keep_idle = true},
      {.event = "use_number42",
       .zone = kClock,
       .final_state = {Del("anm_ancientclock2_use_number42"), Show("spr_ancientclock2_number42"),
                       Show("spr_ancientclock2_number42_shadow"), Show("spr_anotherstore2_ancientclock2_number42")},
       .after_final = joint({"use_number42", "use_number112"}, {Input("anm_ancientclock2_clock_idle")}),
       .follow_up = clock_start,
       .keep_idle = true},
      {.event = "use_number112",
       .zone = kClock,
       .final_state = {Del("anm_ancientclock2_use_number112"), Show("spr_ancientclock2_number112"),
                       Show("spr_ancientclock2_number112_shadow"), Show("spr_anotherstore2_ancientclock2_number112")},
       .after_final = joint({"use_number42", "use_number112"}, {Input("anm_ancientclock2_clock_idle")}),
       .follow_up = clock_start,
       .keep_idle = true},
      {.event = "use_pineconeweight2_1",
       .zone = kClock,
       .final_state = {Del("anm_ancientclock2_use_pineconeweight2_1"), Show("spr_ancientclock2_pineconeweight2_1"),
                       Show("spr_anotherstore2_ancientclock2_pineconeweight2_1")},
       .keep_idle = true},
      {.event = "use_pineconeweight2_2",
       .zone = kClock,
       .final_state = {Del("anm_ancientclock2_use_pineconeweight2_2"), Show("spr_ancientclock2_pineconeweight2_2"),
                       Show("spr_anotherstore2_ancientclock2_pineconeweight2_2")},
       .keep_idle = true},
      {.event = "use_clockkey2",
       .zone = kClock,
       .final_state = {Del("spr_anotherstore2_ancientclock2_door_close"), Show("anm_ancientclock2_use_clockkey2"),
                       Input("anm_ancientclock2_use_clockkey2"), Frame("anm_ancientclock2_use_clockkey2", 800),
                       Input("spr_ancientclock2_firstaidkit2"), Activate("gfx_ancientclock2_firstaidkit2"),
                       Show("spr_anotherstore2_ancientclock2_door_open")}},
      {.event = "use_waterproofgloves2",
       .zone = kTable,
       .final_state = {Show("anm_artifactorstable2_use_waterproofgloves2"),
                       Frame("anm_artifactorstable2_use_waterproofgloves2", 800),
                       Show("spr_anotherstore2_artifactorstable2_waterproofgloves2")},
       .after_final = joint(ritual, kRitualReady),
       .with_anim =
           [this] {
             // The gloves slide in above the candles, then settle under them.
             const std::string anim = "anm_artifactorstable2_use_waterproofgloves2";
             if (engine::Object* o = engine().scene.Find(anim)) o->z = 28;
             game.cmn.WaitAndRun(Action("rm_anotherstore2_gloves_depth",
                                        [this, anim] {
                                          // The object is looked up by name again after the wait
                                          // rather than held by pointer, since it may be gone by
                                          // then.
                                          if (engine::Object* o = engine().scene.Find(anim)) o->z = 22;
                                        }),
                                 kGlovesDepthTime);
           },
       .follow_up = ritual_start,
       .keep_idle = true},
      // All five parts of the candle first: before that neither the gate nor the place takes it.
      {.event = "use_ritualcandle2",
       .zone = kTable,
       .final_state = {Show("anm_artifactorstable2_use_ritualcandle2"),
                       Frame("anm_artifactorstable2_use_ritualcandle2", 800),
                       Show("spr_anotherstore2_artifactorstable2_ritualcandle2")},
       .after_final = joint(ritual, kRitualReady),
       .guard =
           [&c] {
             // With parts 1 to 4 taken the loop fails at n = 5 and the use is refused. The parts
             // may have come in any order.
             for (int n = 1; n <= 5; ++n)
               if (!c.IsEventDone("get_ritualcandle2_" + std::to_string(n))) return false;
             return true;
           },
       .follow_up = ritual_start,
       .keep_idle = true},
      {.event = "use_ancientseal2",
       .zone = kTable,
       .final_state = {Show("anm_artifactorstable2_use_ancientseal2"), Input("anm_artifactorstable2_use_ancientseal2"),
                       Frame("anm_artifactorstable2_use_ancientseal2", 800), Input("spr_artifactorstable2_safehandle2"),
                       Activate("gfx_artifactorstable2_safehandle2"),
                       Hide("spr_anotherstore2_artifactorstable2_box_close"),
                       Show("spr_anotherstore2_artifactorstable2_box_open")}},
      {.event = "use_magicink2",
       .zone = kTable,
       .final_state = {Show("anm_artifactorstable2_use_magicink2"), Frame("anm_artifactorstable2_use_magicink2", 800),
                       Show("spr_anotherstore2_artifactorstable2_magicink2")},
       .after_final = joint(ritual, kRitualReady),
       .follow_up = ritual_start},
      {.event = "use_screwdriver2",
       .zone = kDoor,
       .anim = "-",
       .before = {Del("vid_storeroomdoor2_screwdriver2_idle")},
       .final_state = {Show("anm_storeroomdoor2_use_screwdriver2"), Input("anm_storeroomdoor2_use_screwdriver2"),
                       Frame("anm_storeroomdoor2_use_screwdriver2", 800), Show("vid_storeroomdoor2_use_screwdriver2"),
                       Input("spr_storeroomdoor2_wingedbook2"), Input("spr_storeroomdoor2_owlstatuette2"),
                       Activate("gfx_storeroomdoor2_wingedbook2"), Activate("gfx_storeroomdoor2_owlstatuette2"),
                       Del("spr_anotherstore2_storeroomdoor2_over"), Del("spr_anotherstore2_storeroomdoor2_cap_close")},
       .after_final = [this] { engine().video.SetFrame("vid_storeroomdoor2_use_screwdriver2", 190); },
       .takes = {"get_number112"},
       // The video first, then the frame animation; the end steps follow the second.
       .stage =
           [this](Step next) {
             auto& e = engine();
             const std::string video = "vid_storeroomdoor2_use_screwdriver2";
             const std::string anim = "anm_storeroomdoor2_use_screwdriver2";
             Apply(e, {Show(video), Show(anim)});
             game.cmn.PlayAudio("sfx", "audio/level2/sfx/aud_use_screwdriver2", 0, 0, std::nullopt);
             // The end steps hang on next, so each path has to reach it: the video's end calls
             // this step, and when the video is missing or Play returns false it is called
             // directly.
             auto then = [this, anim, next] { game.cmn.AnimPlay(anim, next, ""); };
             if (!e.scene.Exists(video) || !e.video.Play(video, then)) then();
           }},
      {.event = "use_marbleball2",
       .final_state = {Show("anm_anotherstore2_use_marbleball2"), Input("anm_anotherstore2_use_marbleball2"),
                       Frame("anm_anotherstore2_use_marbleball2", 800), Input("spr_anotherstore2_screwdriver2"),
                       Input("spr_anotherstore2_toysteeringwheel2"), Activate("gfx_anotherstore2_screwdriver2"),
                       Activate("gfx_anotherstore2_toysteeringwheel2")}},
  };
  // The joint animations of two uses that finish one mechanism. The idle object is deleted by the
  // group's final state and not by either use's own, because the use still to come needs it.
  groups = {
      {.uses = {"use_tailedbook2", "use_wingedbook2"},
       .anim = "anm_shelfwithbooks2_use_book",
       .sound = "aud_zz_shelfwithbooks2_anim_open",
       .hide = {"anm_shelfwithbooks2_book_idle"},
       .idle = "anm_shelfwithbooks2_book_idle",
       .final_state = kOpenBook},
      {.uses = {"use_pineconeweight2_1", "use_pineconeweight2_2"},
       .anim = "anm_ancientclock2_pineconeweight2",
       .sound = "aud_zz_ancientclock2_anim_open_2",
       .hide = {"anm_ancientclock2_pineconeweight2_idle"},
       .idle = "anm_ancientclock2_pineconeweight2_idle",
       .final_state = kHungWeights},
  };
  clicks = {
      {.event = "clk_note2_2",
       .zone = kTable,
       .place = kNoteOver,
       .anim = "-",
       .final_state = {Del(kNoteOver), Del("spr_artifactorstable2_note_big_2"),
                       Show("spr_artifactorstable2_note_big_1")},
       .stage =
           [this](Step next) {
             auto& e = engine();
             game.cmn.PlayAudio("sfx", "audio/level2/sfx/aud_clk_note2_1", 0, 0, std::nullopt);
             for (const char* o : {kNoteOver, "spr_artifactorstable2_note_big_2"})
               if (e.scene.Exists(o)) e.anim.Play(o, KeyRows(engine::Prop::Alpha, {{0, {1.0}}, {0.3, {0.0}}}));
             // The call to next is tied to this picture fading in; when the object is missing,
             // next is called at once, or the click would never finish.
             const std::string first = "spr_artifactorstable2_note_big_1";
             if (e.scene.Exists(first))
               e.anim.Play(first, KeyRows(engine::Prop::Alpha, {{0, {0.0}}, {0.2, {1.0}}}), next);
             else
               next();
           },
       // The overlay fades out over the click and goes at its end.
       .keep_place = true,
       .hint = Json{{"type", "click"},
                    {"clk_obj", kNote},
                    {"room", kName},
                    {"zz", kTable},
                    {"zz_gate", "gzz_anotherstore2_artifactorstable2"}}},
  };
  idles = {
      {.zone = kShelf,
       .item = "tailedbook2",
       .sound = "aud_xx_zz_shelfwithbooks2_1",
       .anims = {"anm_shelfwithbooks2_book_idle"}},
      {.zone = kShelf,
       .item = "wingedbook2",
       .sound = "aud_xx_zz_shelfwithbooks2_1",
       .anims = {"anm_shelfwithbooks2_book_idle"}},
      {.zone = kClock,
       .item = "number42",
       .sound = "aud_xx_zz_ancientclock2_1",
       .anims = {"anm_ancientclock2_clock_idle"}},
      {.zone = kClock,
       .item = "number112",
       .sound = "aud_xx_zz_ancientclock2_2",
       .anims = {"anm_ancientclock2_clock_idle"}},
      {.zone = kClock,
       .item = "pineconeweight2_1",
       .sound = "aud_xx_zz_ancientclock2_3",
       .anims = {"anm_ancientclock2_pineconeweight2_idle"}},
      {.zone = kClock,
       .item = "pineconeweight2_2",
       .sound = "aud_xx_zz_ancientclock2_3",
       .anims = {"anm_ancientclock2_pineconeweight2_idle"}},
      {.zone = kClock, .item = "clockkey2", .sound = "aud_xx_zz_ancientclock2_3"},
      {.zone = kTable,
       .item = "waterproofgloves2",
       .sound = "aud_xx_zz_artifactorstable2_stones",
       .anims = {"anm_artifactorstable2_ritual_idle"}},
      {.zone = kTable,
       .item = "ritualcandle2",
       .sound = "aud_xx_zz_artifactorstable2_stones",
       .anims = {"anm_artifactorstable2_ritual_idle"}},
      {.zone = kTable, .item = "ancientseal2", .sound = "aud_xx_zz_artifactorstable2_1"},
      {.zone = kTable,
       .item = "magicink2",
       .sound = "aud_xx_zz_artifactorstable2_stones",
       .anims = {"anm_artifactorstable2_ritual_idle", "anm_artifactorstable2_magicink2_idle"}},
      // The video's end lets input through; the frame animation beside it carries the sound.
      {.zone = kDoor,
       .item = "screwdriver2",
       .anims = {"-"},
       .extra =
           [this] {
             auto& e = engine();
             // The lock has to be released on each path: by the video's end, or straight away when
             // the video is missing or does not start. The frame animation gets no callback, so it
             // does not decide when input returns.
             game.int_.Lock(true);
             game.cmn.AnimPlay("anm_storeroomdoor2_screwdriver2_idle", nullptr, "aud_xx_zz_storeroomdoor2_1");
             const std::string video = "vid_storeroomdoor2_screwdriver2_idle";
             auto release = [this] { game.int_.Lock(false); };
             if (!e.scene.Exists(video) || !e.video.Play(video, release)) release();
           }},
      {.item = "marbleball2", .sound = "aud_xx_rm_anotherstore2_loc"},
  };
  bonuses = {{.event = "get_screensaver_2_4", .zone = kTable}};
  events = {
      {.event = kOpen,
       .handler =
           [this] {
             if (InExpedition(game)) return;
             game.interface.widgets.button_skull.Activate();
             LockOnMap(game, {"ladyashouse2", "attic2"});
           },
       .instant = true,
       .from = "rm_attic2"},
      {.event = kScene,
       .handler =
           [this] {
             // A load also queues this for a scene started and not won.
             if (!game.cmn.IsEventDone(kScene)) return;
             // The sheet and the gate to the picture go once the scene is won, so it cannot be
             // entered through that gate again; the gate to the storeroom is shown in exchange.
             Apply(engine(), {Del("spr_anotherstore2_shelfwithbooks2_sheet"), Del("gho_anotherstore2_bookpicture2")});
             ShowGate(game, "grm_anotherstore2_storeroom2", true);
             // Without the flag the door is left as it is and Story plays its opening; with it the
             // animation is set straight to frame 800, so later entries show the door open without
             // playing it again.
             if (EntryFlag(game, kOpen, kDoorFlag))
               Apply(engine(), {Frame("anm_anotherstore2_storeroomdoor2_open", 800)});
           },
       .hint = false},
  };
  // Has to follow the assignments to zones and events: it appends the two puzzle rows to events,
  // which an assignment afterwards would drop, and it binds the puzzles to their zone rows by
  // walking through zones.
  BindPuzzles();
  PublishDrops();
}

void RmAnotherstore2::Init() {
  RoomFrame::Init();
  // The candle table has no row of events: a row, even an empty one, would let the zone test close it.
  room_events.erase(kTable);
  // The box of matches strikes a match; it has no pickup tap of its own.
  auto& scene = engine().scene;
  auto bind = [this, &scene](const std::string& object, engine::Trigger t, std::function<void(Point)> fn) {
    engine::Object* o = scene.Find(object);
    if (!o) return;
    engine::Scene::Bind(*o, t, engine::Handler([fn = std::move(fn)](const engine::PointerEvent& ev) {
      fn(Point{ev.x, ev.y});
      return Json();
    }));
  };
  const std::string box = "spr_artifactorstable2_boxofmatches2";
  bind(box, engine::Trigger::Down, [this](Point) { StrikeMatch(); });
  bind(box, engine::Trigger::Enter, [this](Point) { game.cmn.SetCursor(CURSOR_HAND); });
  bind(box, engine::Trigger::Leave, [this](Point) { game.cmn.SetCursor(CURSOR_DEFAULT); });
  bind("spr_artifactorstable2_match2", engine::Trigger::Drop, [this](Point) { DropMatch(); });
  // Read before the player can carry the match anywhere. StrikeMatch and PutMatchOut both set the
  // match back to this point; read later, it could be the place of a drop.
  if (const engine::Object* m = scene.Find("spr_artifactorstable2_match2")) match_home_ = {m->x, m->y};
  for (int i = 1; i <= AncientClock::kHands; ++i) {
    const std::string drag = "obj_ancientclock2_arrow_" + std::to_string(i) + "_drag";
    const std::string light = Hand(i) + "_light";
    // The grab area moves with the drag while the hand only turns, so StopTurn returns the area to
    // this place for the next press.
    if (const engine::Object* d = scene.Find(drag)) clock_drag_home_[i - 1] = {d->x, d->y};
    // A press takes hold of the hand; a drag that starts without one (a drag straight away) takes hold too.
    bind(drag, engine::Trigger::Down, [this, i](Point p) { StartTurn(i, p); });
    // The true lets StartTurn drop the call when the press already took this hand at the same
    // point and angle; otherwise the sound would play twice and the baseline would be set again.
    bind(drag, engine::Trigger::DragStart, [this, i](Point p) { StartTurn(i, p, true); });
    bind(drag, engine::Trigger::DragMove, [this, i](Point p) { Turn(i, p); });
    bind(drag, engine::Trigger::Drop, [this, i](Point) { StopTurn(i); });
    bind(drag, engine::Trigger::Enter, [this, light](Point) {
      game.cmn.SetCursor(CURSOR_HAND);
      SetAlpha(engine(), light, 1);
    });
    bind(drag, engine::Trigger::Leave, [this, light](Point) {
      game.cmn.SetCursor(CURSOR_DEFAULT);
      SetAlpha(engine(), light, 0);
    });
  }
  // Published so that the handlers bound below can reach it by name: the part after the dot in
  // those names has to equal this string.
  engine::Module::Publish("Artifactorstable2NoteOpen", [this](const engine::Args&) {
    NoteOpen();
    return Json();
  });
  engine::Module::Publish("Artifactorstable2NoteClose", [this](const engine::Args&) {
    NoteClose();
    return Json();
  });
  scene.BindIfThere(kNote, engine::Trigger::Down, engine::Handler::Named(Name() + ".Artifactorstable2NoteOpen"));
  scene.BindIfThere(kNoteBig, engine::Trigger::Down, engine::Handler::Named(Name() + ".Artifactorstable2NoteClose"));
}

void RmAnotherstore2::InitPuzzles() {
  // Fresh boards rather than a call to Start: this also clears the mark that the enchantment has
  // run and any hand still held, which Start leaves as they are.
  candles_ = CandleTable{};
  clock_ = AncientClock{};
  note_turn_ = 0;
}

void RmAnotherstore2::OnPreOpen() { HideGate(game, "grm_anotherstore2_attic2"); }

void RmAnotherstore2::Story() {
  Cmn& c = game.cmn;
  if (!c.IsEventDone(kOpen)) {
    FirstVisit();
    game.interface.KeyTaskAdd(
        KeyTaskOf(Level2ProgressRows(), kOpen), true, [this] { game.cmn.ShowBbt("bbt_anotherstore2_open", 0, false); },
        nullptr);
    return;
  }
  // Plays on an entry after the scene was won. The flag is set in the end callback, so an opening
  // whose end was not reached plays again on the next entry, and one that ended does not.
  if (c.IsEventDone(kScene) && !EntryFlag(game, kOpen, kDoorFlag)) {
    PlayLocked("anm_anotherstore2_storeroomdoor2_open", "aud_rm_anotherstore2_anim_loc", [this] {
      SetEntryFlag(game, kOpen, kDoorFlag);
      game.cmn.ShowBbt("bbt_anotherstore2_storeroomdoor2_open", 0, false);
    });
  }
}

// ---- the note of the candle table ----

void RmAnotherstore2::NoteHints(bool open) {
  // While the note is shut both hints point at the note itself, and once it is open at the object
  // to take or click. The contains tests matter: indexing an absent key would add an empty hint
  // row.
  Json& h = Hints();
  if (h.contains("clk_note2_2")) h["clk_note2_2"]["clk_obj"] = open ? kNoteOver : kNote;
  if (h.contains("get_pineconeweight2_1")) h["get_pineconeweight2_1"]["get_obj"] = open ? kWeight : kNote;
}

// Moves the parts at once, without animation, and can be repeated freely: each place is absolute,
// not an offset from the current one. Objects that are gone are passed over.
void RmAnotherstore2::NoteLayout(bool open, bool weight_taken) {
  auto& scene = engine().scene;
  auto place = [&scene, open](const NotePlace& p) {
    if (engine::Object* o = scene.Find(p.object)) {
      const Point at = open ? p.open : p.shut;
      o->x = at.x;
      o->y = at.y;
    }
  };
  // The overlay's objects are deleted by the click's final state, so there is nothing to move once
  // it is done.
  if (!game.cmn.IsEventDone("clk_note2_2"))
    for (const NotePlace& p : kOverlayGroup) place(p);
  // After the weight is taken a later NoteOpen calls NoteLayout(true), finds the event done and
  // leaves this group in its shut place. The call that follows the pickup passes weight_taken to
  // bring the group there from its open place.
  if (weight_taken || !game.cmn.IsEventDone("get_pineconeweight2_1"))
    for (const NotePlace& p : kWeightGroup) place(p);
}

void RmAnotherstore2::NoteOpen() {
  game.cmn.NoteScale({kNote}, false, std::nullopt, std::nullopt);
  NoteHints(true);
  // Example: opening makes note_turn_ 1 and the waiting step keeps 1; a shut within the pause
  // makes it 2, so the step finds 1 against 2 and does nothing. A second opening makes it 3, and
  // only the newer step moves the parts.
  const int turn = ++note_turn_;
  game.cmn.WaitAndRun(Action("rm_anotherstore2_note_layout",
                             [this, turn] {
                               // A shut in between withdraws it: the shut layout stands.
                               if (turn == note_turn_) NoteLayout(true);
                             }),
                      kNoteLayoutPause);
}

void RmAnotherstore2::NoteClose() {
  // Unlike opening, shutting moves the parts at once; raising the turn keeps a waiting open layout
  // from undoing that.
  ++note_turn_;
  game.cmn.NoteScale({kNote}, false, std::nullopt, std::nullopt);
  NoteHints(false);
  NoteLayout(false);
}

}  // namespace curio::game
