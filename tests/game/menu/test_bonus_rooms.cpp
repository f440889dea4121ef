// The achievements, collectibles and diary rooms: what each shows from the saved state, their popups and
// close-ups, the diary's page turns, and the way back to where the player came from.
#include "game/levels/menu/rm_achievements/rm_achievements.hpp"
#include "game/levels/menu/rm_collectibles/rm_collectibles.hpp"
#include "game/levels/menu/rm_diary/rm_diary.hpp"
#include "menu_fixture.hpp"

namespace curio::test {
namespace {

using engine::Json;

// Puts the player in the main menu with a current profile, because the rooms read what they show
// from that profile's state. The derived fixtures then load one room module each, and the tests
// write the state before they call Enter.
class BonusRoom : public MenuTest {
 protected:
  void SetUp() override {
    MenuTest::SetUp();
    UseScriptedBridge();
    // The consent goes into the settings before MenuWithProfile, since that call starts the shell.
    StoreConsent();
    MenuWithProfile();
  }
  // Takes the place of the extras room, which loads a bonus room on the way in. A dynamic_cast of
  // null gives null, so the one assertion covers a failed load and a module of another type.
  // ASSERT_NE returns from this helper alone; the calling SetUp goes on.
  void Load(const char* path) {
    auto* m = dynamic_cast<game::GameModule*>(engine.modules.Load(path));
    ASSERT_NE(m, nullptr);
    m->Init();
  }
  void Enter(const std::string& room) {
    // The exit leads to the room named here, so it is written before the player can leave. The
    // tests that go out by the exit rely on it when they expect rm_menu.
    game::state::Obj(global(), "achievements")["previous_room"] = "rm_menu";
    game.common.GotoRoom(room, 0, true);
    Wait(1.1);
  }
  // Moves the pointer onto the object without a press, which is what opens the popups.
  void Hover(const std::string& object) {
    const engine::Point p = engine.scene.PositionIn(object);
    engine.input.Move(p.x, p.y);
  }
};

// ---- achievements ----

class AchievementsRoom : public BonusRoom {
 protected:
  void SetUp() override {
    BonusRoom::SetUp();
    Load(game::RmAchievements::kPath);
  }
  // Hands out a reference into the state, so a write through it, as in Earn, is what the room
  // finds on the next Enter.
  Json& Rec(const std::string& a) { return global()["achievements"][a]; }
  void Earn(const std::string& a) { Rec(a)["done"] = 1; }
};

TEST_F(AchievementsRoom, NewBadgesRevealOnceTogetherWithOneSoundAndEarnedOnesShowAtOnce) {
  // Three badges are earned, but one already has its reveal behind it, so two are new on this
  // visit.
  Earn("get_collect");
  Earn("ho_one_min");
  Earn("mg_one_min");
  Rec("mg_one_min")["anim_played"] = true;
  Enter("rm_achievements");
  for (const char* a : {"get_collect", "ho_one_min"}) EXPECT_EQ(Rec(a)["anim_played"], true) << a;
  // The shown badge needs no reveal: it stands earned at once.
  EXPECT_EQ(At("spr_achievements_mg_one_min").alpha, 1);
  EXPECT_TRUE(At("spr_achievements_mg_one_min").input);
  EXPECT_FALSE(At("spr_achievements_mg_one_min_bad").active);
  // Not earned: the grey badge with its input area.
  EXPECT_EQ(At("spr_achievements_ho_ten_min").alpha, 0);
  EXPECT_FALSE(At("spr_achievements_ho_ten_min").active);
  EXPECT_EQ(At("spr_achievements_ho_ten_min_bad").alpha, 1);
  EXPECT_TRUE(At("obj_achievements_ho_ten_min_bad").input);
  // Two badges were revealed, yet the sound was asked for once.
  EXPECT_EQ(engine.audio.CountRequests("play", "audio/aud_achievments_appear_sound"), 1);
  Wait(1);
  EXPECT_EQ(At("spr_achievements_get_collect").alpha, 1);
  EXPECT_FALSE(At("obj_achievements_get_collect_bad").input);

  // By the second visit the anim_played flags of the first one are set, so the count over both
  // visits stays at 1.
  game.common.GotoRoom("rm_menu", 0, true);
  Wait(1.1);
  Enter("rm_achievements");
  Wait(1);
  EXPECT_EQ(engine.audio.CountRequests("play", "audio/aud_achievments_appear_sound"), 1);
}

TEST_F(AchievementsRoom, APopupTellsEveryBadgeButReportsOnlyAnEarnedOneOnceAVisit) {
  Earn("get_collect");
  Enter("rm_achievements");
  Wait(1);
  // The pointer goes back and forth twice and ends on the badge that is not earned, so the popup's
  // texts below are that badge's.
  for (int i = 0; i < 2; ++i) {
    Hover("spr_achievements_get_collect");
    Hover("spr_achievements_ho_ten_min_bad");
  }
  EXPECT_EQ(At("txt_achievements_window_title").text_key, "str_achievements_name_ho_ten_min");
  EXPECT_EQ(At("txt_achievements_window").text_key, "str_achievements_description_ho_ten_min");
  EXPECT_TRUE(At("obj_achievements_window").visible);
  // Four hovers give one report: the unearned badge sends none, and neither does the second hover
  // of the earned one.
  const auto sent = Stats("GotAchievs");
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0], (Json{{"achive_name", "get_collect"}}));
}

TEST_F(AchievementsRoom, APopupStaysWhereItFitsAndIsMovedOnlyAsFarAsTheEdge) {
  struct Case {
    double py, h, y;
  } ys[] = {{120, 100, 70}, {60, 100, 50}, {300, 500, 250}, {768, 500, 518}, {700, 100, 650}};
  // The results fit a popup centre 50 above py, held at least h/2 from the top and bottom. For py
  // 60 and h 100 that is 10, raised to 50; for py 768 and h 500 it is 718, lowered to 768 - 250 =
  // 518.
  for (const Case& c : ys) EXPECT_EQ(game::RmAchievements::PopupY(c.py, c.h, 768), c.y) << c.py << " " << c.h;
  EXPECT_EQ(game::RmAchievements::PopupX(100, 1024), 171);
  // The margin is 171 on both sides: 1024 - 171 = 853.
  EXPECT_EQ(game::RmAchievements::PopupX(1000, 1024), 853);
  EXPECT_EQ(game::RmAchievements::PopupX(500, 1024), 500);
}

TEST_F(AchievementsRoom, BothButtonsAndTheBackKeyLeadBackWithoutRecording) {
  // The bar is put up at full alpha, so that its hiding on the way in and its return on the way
  // out can both be seen.
  engine.scene.Create("spr_bottom_background_ui", engine::Scene::kInterface).alpha = 1;
  for (const char* way : {"obj_achievements_btn_close", "obj_achievements_btn_exit", ""}) {
    Enter("rm_achievements");
    EXPECT_EQ(At("spr_bottom_background_ui").alpha, 0);
    // The empty entry has a terminator as its first character, so it takes the other branch and
    // calls the room's Hide by name, as the back key's way out.
    if (*way)
      Tap(way);
    else
      engine.modules.CallNamed("rm_achievements.Hide");
    Wait(1.1);
    EXPECT_EQ(Room(), "rm_menu") << way;
    EXPECT_EQ(At("spr_bottom_background_ui").alpha, 1);
  }
  EXPECT_EQ(engine.audio.CountRequests("play", "audio/aud_click_menu_closedoor"), 3);
  // Room() names rm_menu here while this value is still empty: the two are kept apart, and three
  // visits have not filled this one.
  EXPECT_TRUE(game.common.GetCurrentRoom().empty());
}

// ---- collectibles ----

class CollectiblesRoom : public BonusRoom {
 protected:
  void SetUp() override {
    BonusRoom::SetUp();
    Load(game::RmCollectibles::kPath);
  }
};

TEST_F(CollectiblesRoom, FoundItemsShowAndTheOthersKeepTheirPlaceholders) {
  // This replaces the whole collection. One item is found, one has a record with done at 0, and
  // 1_1 has no record; the last two must look the same.
  global()["collect"] = {{"get_collect_4_1", {{"done", 1}}}, {"get_collect_2_2", {{"done", 0}}}};
  Enter("rm_collectibles");
  EXPECT_EQ(At("obj_collectibles_collect_4_1").alpha, 1);
  EXPECT_TRUE(At("obj_collectibles_collect_4_1").input);
  // The placeholder of a found item gives up its input too, otherwise it could take the hover
  // meant for the item.
  EXPECT_EQ(At("obj_collectibles_collect_4_1_light").alpha, 0);
  EXPECT_FALSE(At("obj_collectibles_collect_4_1_light").input);
  EXPECT_EQ(At("obj_collectibles_collect_2_2_light").alpha, 1);
  for (const char* hidden : {"obj_collectibles_collect_2_2", "obj_collectibles_collect_1_1"}) {
    EXPECT_EQ(At(hidden).alpha, 0) << hidden;
    EXPECT_FALSE(At(hidden).input) << hidden;
  }
}

TEST_F(CollectiblesRoom, TheCloseUpOpensAndClosesAndKeepsThePlayerInTheRoom) {
  global()["collect"] = {{"get_collect_1_2", {{"done", 1}}}};
  Enter("rm_collectibles");
  Tap("obj_collectibles_collect_1_2");
  // Picture and name are set by the tap itself; the alpha needs the wait that follows.
  EXPECT_EQ(At("spr_collectibles_big").picture, "assets/levels/menu/rm_collectibles/layers/collect_1_2_big");
  EXPECT_EQ(At("txt_collectibles_big_name").text_key, "str_collect_1_2_name");
  Wait(0.31);
  EXPECT_EQ(At("obj_collectibles_big").alpha, 1);
  EXPECT_EQ(At("obj_collectibles_collect_1_2").alpha, 0);
  Tap("obj_collectibles_btn_exit");  // a close-up is open: the door sounds, nobody leaves
  Wait(1.1);
  EXPECT_EQ(Room(), "rm_collectibles");
  EXPECT_EQ(engine.audio.CountRequests("play", "audio/aud_click_menu_closedoor"), 1);
  Tap("obj_collectibles_big");
  Wait(0.31);
  EXPECT_EQ(At("obj_collectibles_big").alpha, 0);
  EXPECT_EQ(At("obj_collectibles_collect_1_2").alpha, 1);
  Tap("obj_collectibles_btn_exit");
  Wait(1.1);
  EXPECT_EQ(Room(), "rm_menu");
}

// Left with a close-up open (the back key leaves by the shell's own way), the room shuts it: the next visit
// shows the room and its exit works.
TEST_F(CollectiblesRoom, LeavingTheRoomShutsItsCloseUp) {
  global()["collect"] = {{"get_collect_1_2", {{"done", 1}}}};
  Enter("rm_collectibles");
  Tap("obj_collectibles_collect_1_2");
  Wait(0.31);
  ASSERT_EQ(At("obj_collectibles_big").alpha, 1);
  game.common.GotoRoom("rm_menu", 0, true);
  // Longer than one switch takes, so a further trip started by the room while it closes would have
  // ended by now.
  Wait(3);
  ASSERT_EQ(Room(), "rm_menu");
  Enter("rm_collectibles");
  EXPECT_EQ(At("obj_collectibles_big").alpha, 0);
  EXPECT_FALSE(At("obj_collectibles_big").input);
  EXPECT_EQ(At("obj_collectibles_collect_1_2").alpha, 1);
  // Exists is asked first, so a lock that was never created counts as free and At is not called
  // for it.
  EXPECT_FALSE(engine.scene.Exists("obj_int_lock") && At("obj_int_lock").input);
  Tap("obj_collectibles_btn_exit");
  Wait(1.1);
  EXPECT_EQ(Room(), "rm_menu");
}

TEST_F(CollectiblesRoom, ThePopupLiesBelowThePlaceholder) {
  // The popup lies 120 below its placeholder but no lower than 760: 500 gives 620, while 650 would
  // give 770 and is held at 760.
  EXPECT_EQ(game::RmCollectibles::PopupY(650), 760);
  EXPECT_EQ(game::RmCollectibles::PopupY(500), 620);
  EXPECT_EQ(game::RmCollectibles::PopupX(20, 1024), 171);
  Enter("rm_collectibles");
  Hover("obj_collectibles_collect_3_2_light");
  EXPECT_EQ(At("txt_collectibles_window").text_key, "str_collect_3_2_description");
  EXPECT_EQ(At("obj_collectibles_window").y, At("obj_collectibles_collect_3_2_light").y + 120);
}

TEST_F(CollectiblesRoom, LeftAnotherWayTheRoomAsksForNoSecondTrip) {
  Enter("rm_collectibles");
  game.common.GotoRoom("rm_credits", 0, true);  // the back key's own destination
  // The recorded way back is rm_menu, so a second trip asked for by the room would show here as
  // the wrong room.
  Wait(3);
  EXPECT_EQ(Room(), "rm_credits");
}

// ---- diary ----

class DiaryRoom : public BonusRoom {
 protected:
  void SetUp() override {
    BonusRoom::SetUp();
    // No story has been started from the menu, so the track is named by hand, before the room is
    // initialised. It has to be the one Diary() writes under.
    game.prg.current = "std";
    Load(game::RmDiary::kPath);
  }
  Json& Diary() { return global()["progress"]["std"]["common"]["diary"]; }
  // Writes a whole diary record. The given page numbers fill the first of 29 slots in the order
  // found and the rest stay 0; std::copy checks no bounds, so more than 29 pages would write past
  // the end. last_page holds the number of pages, not a page's own number.
  void Pages(std::vector<int> pages, int current) {
    std::vector<int> all(29, 0);
    std::copy(pages.begin(), pages.end(), all.begin());
    Diary() = {{"last_page", pages.size()}, {"current", current}, {"show", true}, {"pages", all}};
  }
  // A button counts as enabled when it takes input and is drawn at full red; a grey one has 0.4
  // there.
  bool Enabled(const std::string& b) { return At(b).input && At(b).r == 1; }
};

TEST_F(DiaryRoom, PagesLieOnTheirSpreadsAndTheButtonsFollowTheTurns) {
  // Two pages share a spread in the order found, not by number: 5 lies left and 2 right on the
  // first, and 9 opens the second.
  Pages({5, 2, 9}, 1);
  Enter("rm_diary");
  EXPECT_TRUE(At("obj_diary_group_1").visible);
  EXPECT_FALSE(At("obj_diary_group_2").visible);
  EXPECT_EQ(At("obj_diary_page_5").parent->name, "obj_diary_group_1");
  EXPECT_EQ(At("obj_diary_page_5").x, 0);
  EXPECT_EQ(At("obj_diary_page_2").x, 530);
  EXPECT_EQ(At("obj_diary_page_9").parent->name, "obj_diary_group_2");
  EXPECT_TRUE(Enabled("btn_diary_right"));
  EXPECT_FALSE(Enabled("btn_diary_left"));
  EXPECT_EQ(At("btn_diary_left").r, 0.4);

  Tap("btn_diary_right");
  Tap("btn_diary_right");  // during the turn the room takes nothing
  Wait(0.21);
  EXPECT_EQ(Diary()["current"], 2);
  EXPECT_FALSE(At("obj_diary_group_1").visible);
  EXPECT_TRUE(At("obj_diary_group_2").visible);
  EXPECT_FALSE(Enabled("btn_diary_right"));
  EXPECT_TRUE(Enabled("btn_diary_left"));
  // The second spread is the last one, so the current value could not tell a second turn from
  // none. The single sound shows that the second tap was ignored.
  EXPECT_EQ(engine.audio.CountRequests("play", "audio/aud_list_diary"), 1);
}

TEST_F(DiaryRoom, AnEmptyDiaryShowsItsFirstSpreadWithBothButtonsGreyAndADamagedSpreadIsBroughtBack) {
  Pages({}, 1);
  Enter("rm_diary");
  EXPECT_TRUE(At("obj_diary_group_1").visible);
  EXPECT_FALSE(Enabled("btn_diary_right"));
  EXPECT_FALSE(Enabled("btn_diary_left"));

  game.common.GotoRoom("rm_menu", 0, true);
  Wait(1.1);
  // Three pages fill two spreads, so a stored 40 is brought back to 2, in the state as well as on
  // screen.
  Pages({4, 1, 3}, 40);
  Enter("rm_diary");
  EXPECT_EQ(Diary()["current"], 2);
  EXPECT_TRUE(At("obj_diary_group_2").visible);
  EXPECT_TRUE(Enabled("btn_diary_left"));
  EXPECT_FALSE(Enabled("btn_diary_right"));
}

}  // namespace
}  // namespace curio::test
