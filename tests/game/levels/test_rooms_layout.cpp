// The chapters' rooms as a finger meets them on the real interface, each at the stages of its story where what it
// shows changes: in the room and in each zone whose gate stands, a tap at the centre of what takes a tap reaches it
// and lies clear of the HUD, the strip, the caption band and the zone's close, and every other point of it goes to
// it or to a control the screen puts above it; on a computer and on a phone.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "engine/engine.hpp"
#include "game/shell/chapters.hpp"
#include "game/shell/track.hpp"
#include "support/room_layout.hpp"
#include "support/whole_game.hpp"

namespace curio::test {
namespace {

using engine::Json;

// The least a stage shows: taps in the room and its zones together, in the room, in its zones; objects checked in
// the room and in each zone; zones opened.
struct RoomsLeast {
  int taps = 0, room_taps = 0, zone_taps = 0, room_objects = 0, zone_objects = 0, zones = 0;
};

// A room of a chapter, the zones its gates open and the seconds its entry plays after the load.
struct RoomsRoom {
  const char* level;
  const char* room;
  std::vector<std::string> zones;
  double settle = 0;
};
const RoomsRoom kRoomsStore{
    "levelext", "rm_anotherstore4", {"zz_exhibitshowcase4", "zz_forgedchest4", "zz_mechanicaldoll4"}};
const RoomsRoom kRoomsHall{
    "levelext", "rm_changedhall4", {"zz_scatteredthings4", "zz_overturnedcardindex4", "zz_alchemyontable4"}};
const RoomsRoom kRoomsForge{
    "levelext", "rm_magicalforge4", {"zz_golemandanvil4", "zz_toolboxes4", "zz_fierystove4", "zz_cavecollapse4"}, 1};
const RoomsRoom kRoomsControl{"levelext",
                              "rm_storagecontrol4",
                              {"zz_flowsdevice4", "zz_portaltosource4", "zz_scrollshelving4", "zz_energypipeline4"},
                              9};
const RoomsRoom kRoomsLibrary{
    "levelext",
    "rm_storagelibrary4",
    {"zz_birdcatnearhouse4", "zz_magicalclavichord4", "zz_workingportal4", "zz_constellationglobe4"}};

// A stage of a room: the save stands before the row `before` (with `own_uses`, the room's own uses done too), with
// `fields` in the entries they name.
struct RoomsStage {
  const char* name;
  const RoomsRoom* at;
  const char* before;
  RoomsLeast least;
  Json fields;
  bool own_uses;
};
RoomsStage Stage(const char* name, const RoomsRoom& at, const char* before, RoomsLeast least = {},
                 Json fields = Json::object(), bool own_uses = false) {
  return {name, &at, before, least, std::move(fields), own_uses};
}
void PrintTo(const RoomsStage& s, std::ostream* os) { *os << s.name; }

// A hidden-object search running: its last row and what is still to find.
Json RoomsSearch(const char* event, int finds) {
  return {{event,
           {{"done", 0},
            {"start", 1},
            {"found", 0},
            {"task", std::vector<int>(finds, 1)},
            {"marked", std::vector<int>(finds, 0)}}}};
}

const RoomsStage kRoomsStages[] = {
    // The other store at its first visit, with the printer running and with the chest's lock won.
    Stage("StoreFirstVisit", kRoomsStore, "get_collect_4_2", {.taps = 12}),
    Stage("StorePrinterRunning", kRoomsStore, "win_mechanicaldoll4", {.taps = 15},
          {{"win_mechanicaldoll4", {{"start", 1}, {"canvas", Json::array()}}}}),
    Stage("StoreChestWon", kRoomsStore, "get_bamboocane4", {.taps = 4}),
    // The changed hall at its first visit's end and with every use done, when the pickups they free take taps.
    Stage("HallFirstVisit", kRoomsHall, "get_magicalreagent4_1",
          {.room_taps = 3, .zone_taps = 8, .room_objects = 16, .zone_objects = 6, .zones = 3}),
    Stage("HallUsesDone", kRoomsHall, "get_magicalreagent4_1",
          {.room_taps = 3, .zone_taps = 10, .room_objects = 16, .zone_objects = 6, .zones = 3}, Json::object(), true),
    // The magical forge at its first visit, with the tool boxes open and with the cave's search running.
    Stage("ForgeFirstVisit", kRoomsForge, "get_pincers4"),
    Stage("ForgeToolBoxesOpen", kRoomsForge, "get_kerosenelamp4"),
    Stage("ForgeSearchRunning", kRoomsForge, "win_cavecollapse4ho", {}, RoomsSearch("win_cavecollapse4ho", 9)),
    // The storage control at each stage of its story, each the row the save stands before: what each reveals takes
    // taps then; a puzzle the stage stands in is running.
    Stage("ControlPanelKey", kRoomsControl, "get_panelkey4", {.taps = 5}),
    Stage("ControlKeepersBust", kRoomsControl, "get_keepersbust4", {.taps = 5}),
    Stage("ControlTalisman", kRoomsControl, "get_talismanoftuning4", {.taps = 5}),
    Stage("ControlSampleGlass", kRoomsControl, "use_sampleglass4", {.taps = 5}),
    Stage("ControlPipelineRunning", kRoomsControl, "get_drawerknocker4", {.taps = 5},
          {{"win_energypipeline4", {{"done", 0}, {"start", 1}, {"pipes_states", {1, 2, 2, 6, 3, 1}}}}}),
    Stage("ControlHookBlade", kRoomsControl, "get_hookblade4", {.taps = 5}),
    Stage("ControlCoordinates", kRoomsControl, "get_realitycoordinates4", {.taps = 5}),
    Stage("ControlActivator", kRoomsControl, "use_portalactivator4", {.taps = 5}),
    Stage("ControlSearchRunning", kRoomsControl, "see_portaltosource4_portal", {.taps = 5},
          RoomsSearch("win_portaltosource4ho", 6)),
    // The storage library at its first visit, with the way into the forge sounds open and with the portal open.
    Stage("LibraryFirstVisit", kRoomsLibrary, "opn_storagelibrary4", {.taps = 2}),
    Stage("LibrarySoundsOpen", kRoomsLibrary, "get_algizrune4", {.taps = 2}),
    Stage("LibraryPortalOpen", kRoomsLibrary, "opn_magicalforge4", {.taps = 2}),
};

const RoomsStage& StageNamed(std::string_view name) {
  for (const RoomsStage& s : kRoomsStages)
    if (s.name == name) return s;
  ADD_FAILURE() << "no stage " << name;
  return kRoomsStages[0];
}

class RoomsLayout : public WholeGameTest {
 protected:
  engine::Json& Track(const std::string& level) { return track(game.chapters.Find(level)->track); }
  // A new profile in the stage's room with its rows done, loaded as a continued game is; a task's card on the
  // screen is put away as a tap would. `also`: rows done besides.
  void Load(const RoomsStage& s, const std::vector<std::string>& also = {}) {
    StartAtMenu();
    const game::Chapter* chapter = game.chapters.Find(s.at->level);
    ASSERT_NE(chapter, nullptr) << s.at->level;
    global()["currentprogress"] = chapter->track;
    engine::Json& t = Track(s.at->level);
    bool before = true;
    for (const game::ProgressRow& r : chapter->progress_rows()) {
      before = before && r.event != s.before;
      const bool done = before || (s.own_uses && r.owner == s.at->room && r.event.rfind("use_", 0) == 0) ||
                        std::find(also.begin(), also.end(), r.event) != also.end();
      t[r.event] = engine::Json{{"done", done ? 1 : 0}, {"start", done ? 1 : 0}};
    }
    for (const auto& [event, f] : s.fields.items()) t[event].update(f);
    t["common"]["currentroom"] = s.at->room;
    t["common"]["chapter"] = s.at->level;
    t["common"]["gamestart"] = true;
    EnterLevel(s.at->level);
    Advance(s.at->settle);
    for (int i = 0; i < 3 && engine.scene.Exists("obj_int_dialog_task"); ++i) {
      game.interface.DialogTaskHide();
      Advance(1);
    }
  }
};

class RoomsLayoutStages : public RoomsLayout,
                          public ::testing::WithParamInterface<std::tuple<RoomsStage, const char*>> {};

TEST_P(RoomsLayoutStages, WhatTakesATapIsReachedAtItsCentreAndWhereverNothingStandsAboveIt) {
  const auto& [s, platform] = GetParam();
  const std::string_view name = platform;
  engine.settings.tablet = name.ends_with("_tablet");
  engine.settings.platform = std::string(name.substr(0, name.find('_')));
  Load(s);
  ASSERT_EQ(Room(), s.at->room);
  ASSERT_TRUE(engine.scene.Exists("obj_int_button_hint_button"));
  const PlaceSeen room = ExpectPlaceClear(engine, s.at->room);
  EXPECT_GE(room.taps, std::max(1, s.least.room_taps));
  EXPECT_GE(room.objects, s.least.room_objects);
  int taps = room.taps, zone_taps = 0, zones = 0;
  for (const std::string& zone : s.at->zones) {
    SCOPED_TRACE(zone);
    const std::string gate = "gzz_" + game::ShortName(s.at->room) + "_" + game::ShortName(zone);
    if (!engine.scene.Exists(gate)) continue;
    ASSERT_EQ(engine.input.TapObject(gate), gate);
    Advance(1.5);
    ASSERT_EQ(game.common.GetCurrentSubRoom(), zone);
    const PlaceSeen seen = ExpectPlaceClear(engine, zone);
    EXPECT_GE(seen.taps, 1);
    EXPECT_GE(seen.objects, s.least.zone_objects);
    zone_taps += seen.taps;
    ++zones;
    game.cmn.CloseSubRoom(false);
    Advance(1);
  }
  taps += zone_taps;
  EXPECT_GE(taps, s.least.taps);
  EXPECT_GE(zone_taps, s.least.zone_taps);
  EXPECT_GE(zones, s.least.zones);
}

INSTANTIATE_TEST_SUITE_P(Chapters, RoomsLayoutStages,
                         ::testing::Combine(::testing::ValuesIn(kRoomsStages),
                                            ::testing::Values("pc", "android", "ios", "ios_tablet")),
                         [](const auto& info) {
                           return std::string(std::get<0>(info.param).name) + "_" + std::get<1>(info.param);
                         });

// The completed table's hint points at the object that flies with the monocle of recognition; a tap there reaches
// the monocle's picture, and once it is taken a load leaves nothing of it on the table.
TEST_F(RoomsLayout, TheMonocleOfRecognitionIsReachedFromItsHintAndLeavesNothingOnceTaken) {
  const RoomsStage& uses_done = StageNamed("HallUsesDone");
  Load(uses_done);
  game.cmn.GotoSubRoom("zz_alchemyontable4", {});
  Advance(0.6);
  const engine::Json& h = game.rules.hint["get_monocleofrecognition4"];
  const std::string holder = h.value("get_obj", "");
  ASSERT_EQ(holder, "obj_alchemyontable4_monocleofrecognition4_static");
  const engine::Rect r = engine.scene.ScreenRect(engine.scene.At(holder), true);
  const engine::Object* top = engine.scene.PickAt(r.x + r.w / 2, r.y + r.h / 2);
  ASSERT_NE(top, nullptr);
  EXPECT_EQ(top->name, "spr_alchemyontable4_monocleofrecognition4");
  EXPECT_DOUBLE_EQ(engine.scene.At("anm_alchemyontable4_monocleofrecognition4_static").alpha, 1);
  SetUp();
  Load(uses_done, {"get_screwknob4", "get_monocleofrecognition4", "get_brushwithmastic4"});
  for (const char* gone :
       {"obj_alchemyontable4_monocleofrecognition4_static", "anm_alchemyontable4_monocleofrecognition4_static",
        "spr_alchemyontable4_monocleofrecognition4", "spr_alchemyontable4_holder_top",
        "spr_alchemyontable4_holder_down", "gzz_changedhall4_alchemyontable4"})
    EXPECT_FALSE(engine.scene.Exists(gone)) << gone;
}

// The search's win closes the zone and the portal opens: the won dialog fading out meanwhile lets go of the common
// lock, yet no tap gets through until the portal stands open.
TEST_F(RoomsLayout, NoTapGetsThroughWhileTheStorageControlsPortalOpens) {
  Load(StageNamed("ControlSearchRunning"));
  ASSERT_EQ(engine.input.TapObject("gzz_storagecontrol4_portaltosource4"), "gzz_storagecontrol4_portaltosource4");
  Advance(1.5);
  ASSERT_EQ(game.common.GetCurrentSubRoom(), "zz_portaltosource4");
  for (int i = 1; i <= 6; ++i) {
    const std::string find = "spr_portaltosource4_obj" + std::to_string(i);
    ASSERT_EQ(engine.input.TapObject(find), find);
    Advance(1.6);
  }
  engine::Json& ext = Track("levelext");
  auto done = [&ext](const char* e) { return ext[e].value("done", engine::Json(0)) == 1; };
  int opening = 0;
  for (int i = 0; i < 200 && !done("see_portaltosource4_portal"); ++i) {
    Advance(0.05);
    if (!done("win_portaltosource4ho") || !game.common.GetCurrentSubRoom().empty() ||
        done("see_portaltosource4_portal"))
      continue;
    ++opening;
    const engine::Object* lock = engine.scene.Find("obj_int_lock");
    EXPECT_TRUE(lock && lock->input) << "at " << i;
  }
  EXPECT_TRUE(done("see_portaltosource4_portal"));
  EXPECT_GT(opening, 0);
}

}  // namespace
}  // namespace curio::test
