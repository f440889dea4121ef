// The chapter map: visits, open tasks, locks and hidden rooms, the block overlay, the room popup, travel and the
// bonus buttons; and the map button's look.
#include "game/screen/int_button_map_impl.hpp"
#include "game/screen/int_map_impl.hpp"
#include "game/rules/play_fixture.hpp"
#include "game/widgets/int_map.hpp"

namespace curio::test {
namespace {

using game::IntMapImpl;

// Plays a small level with the map widget installed. The tests read the map's result in two
// places: the saved visits and task lists of the track, and the objects drawn in the scene.
class ChapterMap : public PlayTest {
 protected:
  // Raised by the diary room's Init handler, to show how often that module is set up.
  int diary_inits = 0;

  // The level's rooms, rows and widget kinds are filled in after the base set-up and before Play,
  // which starts the level with them.
  void SetUp() override {
    PlayTest::SetUp();
    rooms = {"rm_policestation1", "rm_souvenirshop1", "rm_artifactsstock1", "rm_a", "ho_hopersonalfile1"};
    start_room = "rm_policestation1";
    extra_kinds = {game::InterfaceWidget_Map};
    // A row holds an event, its place and the events it waits for; an empty string there means no
    // condition. So get_a1 opens after opn_policestation1, and get_b1 after get_a1. The others try
    // the exceptions: an unknown condition, a place that is no room, a collectible and a
    // hidden-object scene.
    rows = {{"opn_policestation1", "rm_policestation1", {""}},
            {"get_a1", "rm_policestation1", {"opn_policestation1"}},
            {"get_b1", "rm_policestation1", {"get_a1"}},
            {"get_c1", "rm_souvenirshop1", {"noevent1", ""}},
            {"get_d1", "inv_box1", {""}},
            {"get_collect_1_1", "rm_souvenirshop1", {""}},
            {"win_hopersonalfile1", "ho_hopersonalfile1", {""}}};
    AddRoom("menu", "rm_diary", {{"Init", [this](TestRoom&) { ++diary_inits; }}});
    Play();
  }
  IntMapImpl& map() { return *engine.modules.Get<IntMapImpl>(IntMapImpl::kName); }
  engine::Json Visits() { return track()["common"]["map"]["room"]; }
  engine::Json Tasks(const std::string& room) { return track()["common"]["map"]["task"][room]; }
  // The page number is fixed, so this serves rooms of page 1 only. The name goes in without its
  // "rm_" prefix, as the saved visits hold it.
  std::string Pic(const std::string& room) { return "spr_map_screen_1_rooms_" + room; }
  // The extra 0.51 s lets the opening animation finish, so tests that follow see the map at rest.
  void Open() {
    rules().ButtonMap_Click();
    Advance(0.51);
  }
  bool InMap() { return rules().is_in_map == 1; }
};

TEST_F(ChapterMap, TheOpenMapTakesEveryTapThatFallsBesideItsRoomsAndButtons) {
  std::vector<std::string> taps;
  MakeButton("gzz_under_map", {600, 100, 80, 80}, taps, engine::Scene::kLevelInternal);
  MakeButton("btn_hud_under_map", {900, 20, 60, 40}, taps, engine::Scene::kInterface).z = 12;
  Open();
  ASSERT_TRUE(InMap());
  // Tap returns the name of the object that took the tap. Both points lie inside a button made
  // above, yet the map must answer, whether the button is in the level or in the interface layer.
  EXPECT_EQ(engine.input.Tap(640, 140), IntMapImpl::kName);
  EXPECT_EQ(engine.input.Tap(930, 40), IntMapImpl::kName);
  EXPECT_TRUE(taps.empty()) << taps.front() << " answered under the open map";
  // The page under the map is drawn over the whole screen.
  const engine::Rect back = engine.scene.ScreenRect(*Find("obj_map_back_1"));
  // On a 1024 by 768 screen, two opposite corner pixels are enough to prove that a rectangle
  // covers it all.
  EXPECT_TRUE(back.Contains(0, 0) && back.Contains(1023, 767));
}

TEST_F(ChapterMap, StoryRoomsAreVisitedOnceAndThePlayerMarkerFollows) {
  EXPECT_EQ(Visits(), (Json{"policestation1"}));
  EXPECT_EQ(Tasks("policestation1"), Json::array());
  EXPECT_EQ(Find(Pic("policestation1"))->alpha, 1);
  EXPECT_TRUE(Find(Pic("policestation1"))->input);
  EXPECT_FALSE(Find(Pic("souvenirshop1"))->input);
  Goto("rm_souvenirshop1");
  Goto("rm_policestation1");
  // A hidden-object scene is neither recorded as a visit nor followed by the marker, which stays
  // on the police station. The return to that room just before adds no second entry either.
  Goto("ho_hopersonalfile1");
  EXPECT_EQ(Visits(), (Json{"policestation1", "souvenirshop1"}));
  EXPECT_EQ(Find(IntMapImpl::kPlayer)->x, Find(Pic("policestation1"))->x);
  // A scene about to open records the room it returns to.
  game.int_.VisitMapRoom("rm_souvenirshop1");
  EXPECT_EQ(Find(IntMapImpl::kPlayer)->x, Find(Pic("souvenirshop1"))->x);
  for (const char* bonus : {"rm_diary", "rm_achievements", "rm_collectibles", "rm_secretroom", "rm_credits"})
    game.int_.VisitMapRoom(bonus);
  // The room visited next is a new one, so it would lengthen the list if visits counted outside
  // the story track.
  global()["currentprogress"] = "exp";
  game.int_.VisitMapRoom("rm_artifactsstock1");
  EXPECT_EQ(Visits(), (Json{"policestation1", "souvenirshop1"}));
}

TEST_F(ChapterMap, VisitedRoomsListTheirOpenTasksAtEveryOpening) {
  Done("opn_policestation1");
  Open();
  EXPECT_TRUE(InMap());
  // Only get_a1 is listed: its condition is done and it is not, while get_b1 still waits for it.
  // The list is built by the opening, since it was empty after the first visit.
  EXPECT_EQ(Tasks("policestation1"), (Json{"get_a1"}));
  EXPECT_TRUE(LogHas("Событие noevent1 отсутствует в комнате rm_souvenirshop1, поэтому может быть проблема"));
  const std::string marker = "obj_map_screen_1_task_policestation1";
  ASSERT_NE(Find(marker), nullptr);
  EXPECT_EQ(engine.scene.At("spr_map_screen_1_task_policestation1").picture,
            "assets/interface/resources/map/layers/icons/task");
  EXPECT_EQ(Find(marker)->alpha, 1);
  // A room shows one marker at a time: the task marker takes the place of the visited one.
  EXPECT_EQ(Find("obj_map_screen_1_unlocked_policestation1")->alpha, 0);
  EXPECT_EQ(Find("spr_map_legend_task")->alpha, 1);

  // A done event leaves the list at the next opening, and the row it opened joins it.
  engine.scene.Fire("btn_map_button_close", engine::Trigger::Down);
  Advance(0.51);
  Done("get_a1");
  Goto("rm_souvenirshop1");
  Open();
  EXPECT_EQ(Tasks("policestation1"), (Json{"get_b1"}));
  // A room's list takes no deploy events and no bonus pieces; the row after "" needs nothing.
  EXPECT_EQ(Tasks("souvenirshop1"), (Json{"get_c1"}));
}

TEST_F(ChapterMap, HardcoreShowsNeitherTasksNorVisitsNorLegend) {
  // The mode is set before the map opens, because the opening decides which layers and legend
  // entries are shown.
  global()["gamemode"] = 2;
  Open();
  EXPECT_EQ(Find("obj_map_screen_1_task")->alpha, 0);
  EXPECT_FALSE(Find("obj_map_screen_1_unlocked")->active);
  EXPECT_EQ(Find("spr_map_legend_unlocked")->alpha, 0);
}

TEST_F(ChapterMap, TheBlockOverlayStandsOnlyOutsideThePagesRoomsAndScenes) {
  struct Case {
    const char* room;
    bool blocked;
  };
  // The first room is on a page and the second is a scene, so both leave the map free. The third,
  // rm_a, is a plain room with no place on a page, and there the overlay appears and takes input.
  for (const Case& c : {Case{"rm_policestation1", false}, Case{"ho_hopersonalfile1", false}, Case{"rm_a", true}}) {
    Goto(c.room);
    Open();
    EXPECT_EQ(Find(IntMapImpl::kBlock)->input, c.blocked) << c.room;
    EXPECT_EQ(Find(IntMapImpl::kBlock)->alpha, c.blocked ? 1 : 0) << c.room;
    EXPECT_EQ(Find("obj_map_screen_1")->visible, true);
    EXPECT_EQ(Find("obj_map_screen_2")->visible, false);
    // The map is closed and left to finish before the next case changes the room.
    engine.scene.Fire("btn_map_button_close", engine::Trigger::Down);
    Advance(0.51);
  }
}

TEST_F(ChapterMap, AClickOnAVisitedRoomTravelsThereAndOneOnTheRoomOnScreenOnlyCloses) {
  Goto("rm_souvenirshop1");
  Open();
  // The click lands on the room's focus object, not on its picture. The room is already on screen,
  // so the map closes and the current room stays the same after the switch time has passed.
  engine.scene.Fire(Pic("souvenirshop1") + "_focus", engine::Trigger::Down);
  EXPECT_FALSE(InMap());
  FinishSwitch();
  EXPECT_EQ(game.room.GetCurrent(), "rm_souvenirshop1");
  Open();
  engine.scene.Fire(Pic("policestation1") + "_focus", engine::Trigger::Down);
  // The map counts as closed at once, before the room switch it started has finished.
  EXPECT_FALSE(InMap());
  FinishSwitch();
  EXPECT_EQ(game.room.GetCurrent(), "rm_policestation1");
  EXPECT_EQ(track()["common"]["currentroom"], "rm_policestation1");
}

TEST_F(ChapterMap, LocksCoverTheVisitedMarkerAndHiddenRoomsStayHidden) {
  Goto("rm_souvenirshop1");
  // The lock value is accepted as a number or as text: 1 here, "0" and "1" further down.
  game.int_.LockRoomMap("policestation1", 1);
  const std::string lock = "obj_map_screen_1_locked_policestation1";
  ASSERT_NE(Find(lock), nullptr);
  EXPECT_EQ(engine.scene.At("spr_map_screen_1_locked_policestation1").picture,
            "assets/interface/resources/map/layers/icons/locked");
  EXPECT_EQ(Find(lock)->x, Find("obj_map_screen_1_unlocked_policestation1")->x);
  EXPECT_FALSE(Find(Pic("policestation1"))->input);
  // Opens get_a1 while the room is locked. The task marker is then created but kept invisible, so
  // that unlocking can show it at once, without another opening of the map.
  Done("opn_policestation1");
  Open();
  EXPECT_FALSE(Find(Pic("policestation1"))->input);
  EXPECT_EQ(Find("obj_map_screen_1_unlocked_policestation1")->alpha, 0);
  EXPECT_NE(Find("obj_map_screen_1_task_policestation1"), nullptr);
  EXPECT_EQ(Find("obj_map_screen_1_task_policestation1")->alpha, 0);
  game.int_.LockRoomMap("policestation1", "0");
  EXPECT_EQ(Find(lock), nullptr);
  EXPECT_TRUE(Find(Pic("policestation1"))->input);
  EXPECT_EQ(Find("obj_map_screen_1_task_policestation1")->alpha, 1);
  game.int_.LockRoomMap("policestation1", "1");
  EXPECT_NE(Find(lock), nullptr);

  // Hiding outranks visiting: a later visit to the room does not bring its picture back.
  game.int_.RoomMapSetValue("souvenirshop1", false);
  game.int_.VisitMapRoom("rm_souvenirshop1");
  EXPECT_FALSE(Find(Pic("souvenirshop1"))->visible);
  EXPECT_FALSE(Find(Pic("souvenirshop1"))->active);
  // Nothing changes in the expedition.
  game.prg.current = "exp";
  game.int_.RoomMapSetValue("souvenirshop1", true);
  EXPECT_FALSE(Find(Pic("souvenirshop1"))->visible);
}

TEST_F(ChapterMap, ThePopupOpensAwayFromTheEdgesAndWaitsForTheLastOneToFade) {
  Open();
  struct Case {
    double x, y, end_x, end_y;
  };
  // Popup positions count from the screen centre, 512 by 384, with a shift of 70 and 75 away from
  // the nearer edge. For pointer 1000, 384: 1000 - 512 - 70 = 418 and 384 - 384 - 75 = -75. For
  // 300, 100: 300 - 512 + 70 = -142 and 100 - 384 + 75 = -209.
  for (const Case& c : {Case{512, 384, 70, -75}, Case{1000, 384, 418, -75}, Case{300, 100, -142, -209}}) {
    engine.input.Move(c.x, c.y);
    map().PopupShow("policestation1");
    Advance(0.36);
    EXPECT_DOUBLE_EQ(Find(IntMapImpl::kPopup)->x, c.end_x) << c.x << "," << c.y;
    EXPECT_DOUBLE_EQ(Find(IntMapImpl::kPopup)->y, c.end_y) << c.x << "," << c.y;
    EXPECT_EQ(engine.scene.At("txt_map_name_popup_frame").text_key, "pop_policestation1");
    map().HidePopupAnim();
    Advance(0.36);
  }
  EXPECT_EQ(engine.scene.At("spr_map_popup_miniback").picture, "assets/levels/level1/rm_policestation1/miniback");
  engine.input.Move(512, 384);
  map().PopupShow("policestation1");
  Advance(0.36);
  // A request made while another popup stands has to wait. The old text is still there 0.39 s
  // later because nothing has hidden that popup yet; the new room's name appears only after
  // HidePopupAnim and the whole fade.
  map().PopupShow("souvenirshop1");
  Advance(0.39);
  EXPECT_EQ(engine.scene.At("txt_map_name_popup_frame").text_key, "pop_policestation1");
  map().HidePopupAnim();
  Advance(0.02);
  EXPECT_EQ(engine.scene.At("txt_map_name_popup_frame").text_key, "pop_policestation1");  // still fading
  Advance(0.4);
  EXPECT_EQ(engine.scene.At("txt_map_name_popup_frame").text_key, "pop_souvenirshop1");
  Advance(0.36);
  EXPECT_TRUE(Find(IntMapImpl::kPopup)->visible);
  EXPECT_EQ(Find(IntMapImpl::kPopup)->alpha, 1);
}

TEST_F(ChapterMap, BonusButtonsLeaveTheMapOpenBehindAnUnrecordedSwitch) {
  // The target room has to exist in the scene, or the switch is refused and the map stays in use,
  // as the next test shows.
  engine.scene.Create("rm_achievements", engine::Scene::kRoomHub);
  Open();
  engine.scene.Fire("btn_map_button_achievements", engine::Trigger::Down);
  EXPECT_TRUE(game.cmn.IsFromMap);
  EXPECT_TRUE(InMap());
  EXPECT_EQ(global()["achievements"]["previous_room"], "rm_policestation1");
  // Input goes off at once, while the map stays visible until the short change of rooms is over.
  // It still counts as open, so the player can come back to it.
  EXPECT_FALSE(Find("int_map")->input);
  EXPECT_TRUE(Find("int_map")->visible);
  Advance(0.11);
  EXPECT_FALSE(Find("int_map")->visible);
  EXPECT_EQ(track()["common"]["currentroom"], "rm_policestation1");

  // The diary's module is loaded and set up at its first use in the level only.
  game.cmn.IsFromMap = false;
  engine.scene.Fire("btn_map_button_diary", engine::Trigger::Down);
  engine.scene.Fire("btn_map_button_diary", engine::Trigger::Down);
  EXPECT_EQ(diary_inits, 1);
  EXPECT_TRUE(game.cmn.IsFromMap);
}

TEST_F(ChapterMap, ABonusButtonForARoomThatCannotOpenLeavesTheMapInUse) {
  Open();
  // A copy, not a reference, so it keeps the value from before the click for the comparison below.
  const engine::Json before = global()["achievements"]["previous_room"];
  engine.scene.Fire("btn_map_button_collectibles", engine::Trigger::Down);
  Advance(0.2);
  EXPECT_TRUE(LogHas("room switch refused: \"rm_collectibles\""));
  EXPECT_FALSE(game.cmn.IsFromMap);
  EXPECT_TRUE(InMap());
  EXPECT_TRUE(Find("int_map")->input);
  EXPECT_TRUE(Find("int_map")->visible);
  EXPECT_EQ(global()["achievements"]["previous_room"], before);
  EXPECT_EQ(game.room.GetCurrent(), "rm_policestation1");
}

TEST_F(ChapterMap, CloudsLiftOnceFromOpenedRoomsAndStayLiftedInTheSave) {
  std::vector<bool> locks;
  // Records each lock change in place of the real lock, so the test can check both their order and
  // their number.
  game.int_.Lock = [&locks](bool on) { locks.push_back(on); };
  Put("obj_map_screen_1_anim", "int_map_impl").active = false;
  // Page 1: policestation1 opened, souvenirshop1 not yet, artifactsstock1 lifted in an earlier session,
  // portal1 opened but without a cloud in the scene.
  for (const char* room : {"policestation1", "souvenirshop1", "artifactsstock1"})
    Put(std::string("anm_map_screen_1_") + room, "obj_map_screen_1_anim").more.edit().frame_time = 1;
  Done("opn_policestation1");
  Done("opn_portal1");
  // The saved map data starts without a cloud record but with a foreign key, which must survive
  // when the record is added.
  global()["map"] = {{"other", 7}};
  map().CloudsAnim(1);
  const Json& clouds = global()["map"]["clouds"];
  ASSERT_EQ(clouds.size(), 4u);
  // The record has four pages of 20 flags. All are still false here although a cloud is already
  // moving: a flag turns true only when its animation ends, after the 1 s frame time set above.
  for (const Json& page : clouds) EXPECT_EQ(page, Json(std::vector<bool>(20, false)));
  EXPECT_EQ(global()["map"]["other"], 7);
  EXPECT_TRUE(Find("obj_map_screen_1_anim")->active);
  EXPECT_EQ(Find("anm_map_screen_1_policestation1")->more->sequence, "DoAnim");
  EXPECT_EQ(Find("anm_map_screen_1_souvenirshop1")->more->sequence, "static");
  EXPECT_TRUE(Find(Pic("policestation1"))->visible);
  EXPECT_EQ(locks, std::vector<bool>{true});
  Advance(1.01);
  EXPECT_EQ(locks, (std::vector<bool>{true, false}));
  EXPECT_EQ(global()["map"]["clouds"][0][0], true);
  EXPECT_EQ(global()["map"]["clouds"][0][3], false);

  // Marks the cloud of artifactsstock1 as lifted, as a loaded save would. The second call then
  // removes both lifted clouds without playing them, so the lock record stays at two entries.
  global()["map"]["clouds"][0][2] = true;
  map().CloudsAnim(1);
  EXPECT_EQ(Find("anm_map_screen_1_policestation1"), nullptr);
  EXPECT_EQ(Find("anm_map_screen_1_artifactsstock1"), nullptr);
  EXPECT_NE(Find("anm_map_screen_1_souvenirshop1"), nullptr);
  EXPECT_EQ(locks.size(), 2u);

  // A damaged record is rebuilt; pages out of range do nothing.
  global()["map"]["clouds"] = {Json::array({true}), "x"};
  map().CloudsAnim(2);
  EXPECT_EQ(global()["map"]["clouds"][0][0], true);
  EXPECT_EQ(global()["map"]["clouds"][1].size(), 20u);
  EXPECT_EQ(global()["map"]["clouds"].size(), 4u);
  for (int n : {0, 5}) map().CloudsAnim(n);
}

TEST_F(ChapterMap, DeleteTaskMapDropsOneEventFromAVisitedRoomAndAnOpeningOnlyOnceDone) {
  Goto("rm_souvenirshop1");
  // The event stands twice on purpose: one call removes only the first get_a1 and leaves the later
  // one in its place.
  track()["common"]["map"]["task"]["policestation1"] = {"get_a1", "opn_x1", "get_a1"};
  track()["common"]["map"]["task"]["artifactsstock1"] = {"get_a1"};
  map().DeleteTaskMap("policestation1", "get_a1");
  EXPECT_EQ(Tasks("policestation1"), (Json{"opn_x1", "get_a1"}));
  // An opening event stays in the list while it is not done, so this call changes nothing; after
  // Done the same event is removed.
  map().DeleteTaskMap("policestation1", "opn_x1");
  EXPECT_EQ(Tasks("policestation1"), (Json{"opn_x1", "get_a1"}));
  Done("opn_x1");
  // The room name is accepted with its "rm_" prefix as well as without it.
  map().DeleteTaskMap("rm_policestation1", "opn_x1");
  EXPECT_EQ(Tasks("policestation1"), (Json{"get_a1"}));
  // A room never visited keeps its list; unknown rooms and events change nothing.
  map().DeleteTaskMap("artifactsstock1", "get_a1");
  EXPECT_EQ(Tasks("artifactsstock1"), (Json{"get_a1"}));
  map().DeleteTaskMap("souvenirshop1", "get_zz");
  map().DeleteTaskMap("nowhere1", "get_a1");
  EXPECT_EQ(Tasks("policestation1"), (Json{"get_a1"}));
}

// Installs the map button alone, without the map widget, since these checks concern only the
// button's look and the flight into it.
class MapButtonLook : public PlayTest {
 protected:
  void SetUp() override {
    PlayTest::SetUp();
    extra_kinds = {game::InterfaceWidget_BtnMap};
    Play();
  }
};

TEST_F(MapButtonLook, TheBookOpensUnderThePointerAndAWonPieceFliesIntoIt) {
  engine.scene.Fire(game::IntButtonMapImpl::kButton, engine::Trigger::Enter);
  // Slightly more than the cross-fade between the closed and the opened book, so the alphas below
  // are final values.
  Advance(0.31);
  EXPECT_EQ(Find(game::IntButtonMapImpl::kOpened)->alpha, 1);
  EXPECT_EQ(Find(game::IntButtonMapImpl::kClosed)->alpha, 0);
  EXPECT_EQ(Find(game::IntButtonMapImpl::kFocus)->alpha, 1);
  EXPECT_EQ(Sounds("audio/aud_buttonmap_enter"), 1);
  engine.scene.Fire(game::IntButtonMapImpl::kButton, engine::Trigger::Leave);
  Advance(0.31);
  EXPECT_EQ(Find(game::IntButtonMapImpl::kClosed)->alpha, 1);
  EXPECT_EQ(Find(game::IntButtonMapImpl::kFocus)->alpha, 0);

  Put("spr_y_win_map", "rm_a", {100, 100, 20, 20});
  bool arrived = false;
  game.interface.widgets.button_map.GetButtonMap("spr_y_win_map", [&arrived] { arrived = true; });
  // For the flight the piece leaves its room for the transporter layer; on arrival the callback
  // runs and the object is gone from the scene.
  EXPECT_EQ(engine.scene.ParentName("spr_y_win_map"), engine::Scene::kTransporter);
  Advance(101);  // a step of the curve per tick of its timer
  EXPECT_TRUE(arrived);
  EXPECT_EQ(Find("spr_y_win_map"), nullptr);
}

}  // namespace
}  // namespace curio::test
