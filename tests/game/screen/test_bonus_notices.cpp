// The collectible and wallpaper-piece pick-ups with their notices.
#include "game/levels/menu/rm_collectibles/rm_collectibles.hpp"
#include "game/levels/menu/rm_secretroom/rm_secretroom.hpp"
#include "game/screen/int_collectibles.hpp"
#include "game/screen/int_screensavers.hpp"
#include "game/rules/play_fixture.hpp"

namespace curio::test {
namespace {

// Walks a collectible or wallpaper piece from the tap to the end of its notice, with the clock
// moved by hand. Lay puts a sprite in rm_a with a handler for its event, Tap hands it to the
// matching pick-up operation, and Advance then runs the one-second dissolve, after which the event
// fires and the panel slides in. Lay has to come before Tap, or no handler is there to delete the
// sprite. The checks read what is left in the chapter track, the global profile, the statistics,
// the input lock and the panel's place.
class BonusNotices : public PlayTest {
 protected:
  std::vector<std::string> calls_seen;

  void SetUp() override {
    PlayTest::SetUp();
    UseScriptedBridge();
    Play();
    game.int_.CollectiblesAdd(20);
    game.int_.ScreensaversAdd(22);
  }
  // A piece lying in the room on screen, whose event's handler deletes it as the rooms' handlers do.
  void Lay(const std::string& sprite, const std::string& event) {
    // The handler runs about a second after Lay has returned, so it holds copies of both names;
    // references to the arguments would dangle by then.
    Put(sprite, "rm_a", {400, 300, 40, 40});
    game.cmn.AddSubscriber(
        event,
        [this, sprite, event] {
          calls_seen.push_back(event);
          engine.scene.Delete(sprite);
        },
        "rm_a");
  }
  void Tap(const std::string& sprite) {
    // Any name without "screensaver" in it goes to the collectibles, even one that fits neither
    // kind. That is why "spr_nothing" is expected in the log under int_collectibles.
    if (sprite.find("screensaver") != std::string::npos)
      game.int_.AddScreensavers(sprite);
    else
      game.int_.AddCollectibles(sprite);
  }
  bool Locked() { return engine.scene.At("obj_int_lock").input; }
  // The panel rests at x = 200 when fully shown and at -200 when put away.
  double PanelX(const std::string& widget) { return engine.scene.At("obj_" + widget).x; }
  // Four tallies of wallpaper pieces, one for each chapter in order: a piece of chapter 2 raises
  // the second. The reference lets a test set them as well as read them.
  engine::Json& Count() { return global()["screensavers"]["count"]; }
  // A counter that was never raised reads as 0, so a test can ask before the first piece is found.
  int AchievementCount(const char* counter) { return global()["achievements"]["count"].value(counter, 0); }
};

// Separates what happens at the tap from what waits for the dissolve: the track's mark, the
// achievement and the statistics come at once, while the profile's record, the event and the
// notice come a second later.
TEST_F(BonusNotices, ACollectibleIsMarkedAtTheTapRecordedAfterItsDissolveAndAnnounced) {
  Lay("spr_attic2_collect_2_2", "get_collect_2_2");
  Tap("spr_attic2_collect_2_2");
  EXPECT_EQ(track("std")["get_collect_2_2"]["done"], 1);
  EXPECT_TRUE(Locked());
  EXPECT_EQ(engine.scene.ParentName("spr_attic2_collect_2_2"), "int_top");
  EXPECT_EQ(engine.particles.Mask("pfx_collect_spr_attic2_collect_2_2"), "spr_attic2_collect_2_2");
  EXPECT_FALSE(global()["collect"].contains("get_collect_2_2"));
  EXPECT_EQ(AchievementCount("get_collect"), 1);
  ASSERT_EQ(Stats("ExpRoom").size(), 1u);
  // The collectible's achievement is raised before the statistics are sent, so the first piece
  // already reports 1. A wallpaper piece reports the tally without itself.
  EXPECT_EQ(Stats("ExpRoom")[0]["collectible_found_count"], "1");
  EXPECT_EQ(Stats("ExpRoom")[0]["collectible_all_count"], "12");
  EXPECT_EQ(Stats("ExpRoom")[0]["loc_name"], "rm_a");

  Advance(1.01);
  EXPECT_FALSE(Locked());
  EXPECT_EQ(calls_seen, std::vector<std::string>{"get_collect_2_2"});
  EXPECT_EQ(Find("spr_attic2_collect_2_2"), nullptr);
  EXPECT_EQ(Find("pfx_collect_spr_attic2_collect_2_2"), nullptr);
  // Compares the whole record, so an extra field such as the wallpaper pieces' idx would fail
  // here.
  EXPECT_EQ(global()["collect"]["get_collect_2_2"], (engine::Json{{"done", 1}}));
  EXPECT_TRUE(game.int_.IsGetCollectibles("get_collect_2_2"));
  EXPECT_TRUE(game.int_.IsShowCollectibles());
  EXPECT_EQ(engine.scene.At("spr_int_collectibles_icon").picture,
            "assets/levels/menu/rm_collectibles/layers/icons/collect_2_2_icon");
  EXPECT_EQ(engine.scene.At("txt_int_collectibles_name").text_key, "str_collect_2_2_name");
  EXPECT_EQ(engine.scene.At("spr_int_collectibles_icon").x, -2);

  // Slides in over 0.6 s, stands 3 s, slides out over 0.6 s.
  Advance(0.61);
  EXPECT_EQ(PanelX("int_collectibles"), 200);
  EXPECT_TRUE(engine.scene.At("obj_int_collectibles").input);
  Advance(2.9);
  // Roughly 0.01 + 0.61 + 2.9 = 3.52 s into the notice, just short of the 0.6 + 3 = 3.6 s at which
  // it starts to leave. The next 0.11 s crosses that point.
  EXPECT_TRUE(game.int_.IsShowCollectibles());
  Advance(0.11);
  EXPECT_FALSE(game.int_.IsShowCollectibles());  // cleared when the slide-out starts
  Advance(0.61);
  EXPECT_EQ(PanelX("int_collectibles"), -200);
  EXPECT_FALSE(engine.scene.At("int_collectibles").visible);
}

// A piece already recorded in the profile (found in an earlier play) is not counted toward its achievement
// again, and its record is left as it stands.
TEST_F(BonusNotices, APieceFoundBeforeIsNotCountedAgain) {
  global()["collect"]["get_collect_1_1"] = {{"done", 1}};
  // The idx of 4 is deliberately out of step with the zero tallies: a record written anew would
  // take its number from them and show a different value.
  global()["screensavers"]["get_screensaver_1_2"] = {{"done", 1}, {"idx", 4}};
  global()["achievements"]["count"]["get_collect"] = 5;
  global()["achievements"]["count"]["get_screensavers"] = 7;
  Lay("spr_souvenirshop1_collect_1_1", "get_collect_1_1");
  Lay("spr_exoticdolls1_screensaver_1_2", "get_screensaver_1_2");
  Tap("spr_souvenirshop1_collect_1_1");
  Advance(1.01);
  Tap("spr_exoticdolls1_screensaver_1_2");
  Advance(1.01);
  EXPECT_EQ(AchievementCount("get_collect"), 5);
  EXPECT_EQ(AchievementCount("get_screensavers"), 7);
  // The statistics repeat the achievement's tally, which stays at the 5 set above.
  EXPECT_EQ(Stats("ExpRoom").back()["collectible_found_count"], "5");
  EXPECT_EQ(global()["screensavers"]["get_screensaver_1_2"]["idx"], 4);
  EXPECT_EQ(Count(), (engine::Json{0, 0, 0, 0}));
  // Both were still taken and announced.
  EXPECT_EQ(calls_seen, (std::vector<std::string>{"get_collect_1_1", "get_screensaver_1_2"}));
  EXPECT_TRUE(game.int_.IsShowScreensavers());
}

// A record left unfinished (done 0, as a damaged or reset profile holds it) is a piece not found yet: it counts
// once, is recorded found and counts no more.
TEST_F(BonusNotices, AnUnfinishedRecordCountsOnceAndIsThenFound) {
  // The record exists but holds done 0, so checking only that the key is present would wrongly
  // take the piece for found.
  global()["collect"]["get_collect_1_1"] = {{"done", 0}};
  for (int take = 0; take < 2; ++take) {
    // Laid anew on each pass, because the handler deleted the sprite at the end of the one before.
    // The second take meets done 1 and must leave the counter at 1.
    Lay("spr_souvenirshop1_collect_1_1", "get_collect_1_1");
    Tap("spr_souvenirshop1_collect_1_1");
    Advance(1.01);
  }
  EXPECT_EQ(AchievementCount("get_collect"), 1);
  EXPECT_EQ(global()["collect"]["get_collect_1_1"]["done"], 1);
  EXPECT_TRUE(game.int_.IsGetCollectibles("get_collect_1_1"));
}

TEST_F(BonusNotices, AWallpaperPieceCountsForItsChapterWhenItsDissolveEnds) {
  global()["screensavers"] = engine::Json::object();  // a fresh profile's table, without `count`
  Lay("spr_donkeystatue2_screensaver_2_1", "get_screensaver_2_1");
  Tap("spr_donkeystatue2_screensaver_2_1");
  EXPECT_EQ(track("std")["get_screensaver_2_1"]["done"], 1);
  ASSERT_EQ(Stats("PuzzleInfo").size(), 1u);
  // Still 0 at the tap, because a wallpaper piece raises its achievement only when the dissolve
  // ends.
  EXPECT_EQ(Stats("PuzzleInfo")[0]["puzzle_found_count"], "0");
  EXPECT_EQ(Stats("PuzzleInfo")[0]["puzzle_all_count"], "24");
  EXPECT_EQ(AchievementCount("get_screensavers"), 0);
  track("std")["common"]["chapter"] = "level2";
  Advance(1.01);
  // The missing table is built with all four places, and the piece lands in the second, which fits
  // both the 2 in its name and the level2 set just before.
  EXPECT_EQ(Count(), (engine::Json{0, 1, 0, 0}));
  // The idx is the chapter's tally after this piece was added: 0 + 1 = 1.
  EXPECT_EQ(global()["screensavers"]["get_screensaver_2_1"], (engine::Json{{"done", 1}, {"idx", 1}}));
  EXPECT_EQ(AchievementCount("get_screensavers"), 1);
  EXPECT_EQ(engine.scene.At("spr_int_screensavers_icon").picture,
            "assets/levels/menu/rm_secretroom/layers/icons/wallpaper_2_1_icon");
  EXPECT_EQ(engine.scene.At("spr_int_screensavers_icon").x, -10);
  EXPECT_TRUE(game.int_.IsGetScreensavers("get_screensaver_2_1"));
}

// The track being played and the piece's own chapter differ here. The current chapter is levelexp,
// which has no place among the four tallies, so the 3 in the piece's name has to decide.
TEST_F(BonusNotices, InTheExpeditionAPieceIsMarkedInItsStoryTrackAndTheExpeditionsAndCountsForItsOwnChapter) {
  Count() = engine::Json{0, 0, 2, 0};
  global()["progress"]["exp"]["common"]["chapter"] = "levelexp";
  game.prg.current = "exp";
  Lay("spr_pool3_screensaver_3_3", "get_screensaver_3_3");
  Tap("spr_pool3_screensaver_3_3");
  EXPECT_EQ(track("std")["get_screensaver_3_3"]["done"], 1);
  EXPECT_EQ(track("exp")["get_screensaver_3_3"]["done"], 1);
  Advance(1.01);
  // Two pieces of chapter 3 were counted beforehand, so this one becomes number 3 and the third
  // tally goes from 2 to 3.
  EXPECT_EQ(global()["screensavers"]["get_screensaver_3_3"]["idx"], 3);
  EXPECT_EQ(Count(), (engine::Json{0, 0, 3, 0}));

  // A collectible of the bonus chapter goes to the bonus chapter's track, not the expedition's.
  Lay("spr_storagecontrol4_collect_4_1", "get_collect_4_1");
  Tap("spr_storagecontrol4_collect_4_1");
  EXPECT_EQ(track("ext")["get_collect_4_1"]["done"], 1);
  EXPECT_FALSE(track("exp").contains("get_collect_4_1"));
}

TEST_F(BonusNotices, EachNoticePushesTheOtherOutAndTheCaptionRidesOnlyWhileShown) {
  Lay("spr_magicspring1_collect_1_2", "get_collect_1_2");
  Lay("spr_hollow1_screensaver_1_4", "get_screensaver_1_4");
  Tap("spr_magicspring1_collect_1_2");
  Advance(1.01);
  EXPECT_EQ(engine.scene.ParentName("txt_spr_int_collectibles_icon_collect_1_2"), "spr_int_collectibles_icon");
  Advance(0.61);
  Tap("spr_hollow1_screensaver_1_4");
  Advance(1.01);
  EXPECT_TRUE(game.int_.IsShowScreensavers());
  // The collectible's notice is only about 1.6 s old, well within its 3.6 s, so it is the other
  // notice that ends it. The flag drops at once; the panel needs a further 0.6 s to reach -200.
  EXPECT_FALSE(game.int_.IsShowCollectibles());
  Advance(0.61);
  EXPECT_EQ(PanelX("int_collectibles"), -200);
  EXPECT_EQ(engine.scene.ParentName("txt_spr_int_collectibles_icon_collect_1_2"), "obj_int_collectibles_text");
  // A press on the background slides the notice out at once and stops its stay.
  engine.scene.Fire("spr_int_screensavers_back", engine::Trigger::Down);
  // With the stay timer stopped, it cannot start a second slide-out after the press.
  EXPECT_FALSE(engine.timers.Playing("tmr_int_screensavers_hide"));
  Advance(0.61);
  EXPECT_EQ(PanelX("int_screensavers"), -200);
}

TEST_F(BonusNotices, TheButtonLeadsToTheBonusRoomWithoutRecordingIt) {
  // A bare hub object is enough for the switch to find its room; no module is loaded for it.
  engine.scene.Create("rm_collectibles", engine::Scene::kRoomHub);
  Lay("spr_souvenirshop1_collect_1_1", "get_collect_1_1");
  Tap("spr_souvenirshop1_collect_1_1");
  // One second of dissolve and 0.6 s of slide, so the panel and its button are in place.
  Advance(1.61);
  engine.scene.Fire("obj_int_collectibles_button", engine::Trigger::Down);
  EXPECT_EQ(global()["achievements"]["previous_room"], "rm_a");
  EXPECT_TRUE(Locked());
  // The way back is kept in previous_room, while the track goes on naming rm_a as the current
  // room.
  EXPECT_EQ(track("std")["common"]["currentroom"], "rm_a");
  Advance(0.02);
  EXPECT_FALSE(game.int_.IsShowCollectibles());
}

TEST_F(BonusNotices, TheRoomOfEachNoticeLetsItsLockGoAndItsExitLeadsBack) {
  game::RegisterModule<game::RmCollectibles>(game, game::RmCollectibles::kPath);
  game::RegisterModule<game::RmSecretroom>(game, game::RmSecretroom::kPath);
  const struct {
    const char* path;
    const char* sprite;
    const char* event;
    const char* button;
    const char* room;
    const char* exit;
  } notices[] = {
      {game::RmCollectibles::kPath, "spr_souvenirshop1_collect_1_1", "get_collect_1_1", "obj_int_collectibles_button",
       "rm_collectibles", "obj_collectibles_btn_exit"},
      {game::RmSecretroom::kPath, "spr_souvenirshop1_screensaver_1_1", "get_screensaver_1_1",
       "obj_int_screensavers_button", "rm_secretroom", "obj_secretroom_button_exit"},
  };
  for (const auto& n : notices) {
    auto* room = dynamic_cast<game::GameModule*>(engine.modules.Load(n.path));
    // Stops the test before the Init call below could go through a null pointer.
    ASSERT_NE(room, nullptr);
    room->Init();
    Lay(n.sprite, n.event);
    Tap(n.sprite);
    Advance(1.61);
    engine.scene.Fire(n.button, engine::Trigger::Down);
    Advance(1.1);
    EXPECT_EQ(game.room.GetCurrent(), n.room);
    // The button's press took the lock; once the room is open, input must be free again or its
    // exit could not be used.
    EXPECT_FALSE(Locked()) << n.room;
    engine.scene.Fire(n.exit, engine::Trigger::Down);
    Advance(1.1);
    EXPECT_EQ(game.room.GetCurrent(), "rm_a") << n.room;
    EXPECT_EQ(track("std")["common"]["currentroom"], "rm_a");
    // Longer than the whole 0.6 + 3 + 0.6 = 4.2 s of a notice, so the second pass starts with none
    // on screen.
    Advance(10);  // the notice has gone
  }
}

// No rm_collectibles object is created here, so the switch is refused. A lock taken by the press
// would have no opened room to release it.
TEST_F(BonusNotices, TheButtonOfARoomThatCannotOpenLocksNothing) {
  Lay("spr_souvenirshop1_collect_1_1", "get_collect_1_1");
  Tap("spr_souvenirshop1_collect_1_1");
  Advance(1.61);
  engine.scene.Fire("obj_int_collectibles_button", engine::Trigger::Down);
  Advance(0.1);
  EXPECT_TRUE(LogHas("room switch refused: \"rm_collectibles\""));
  EXPECT_FALSE(Locked());
  EXPECT_EQ(game.room.GetCurrent(), "rm_a");
}

TEST_F(BonusNotices, NamesOfNoPieceAreLoggedAndLeftAlone) {
  Put("spr_a_collect_9_9", "rm_a");
  // Three ways to fail: a sprite on screen with a number no piece has, a name without a piece's
  // pattern, and a proper piece name whose sprite is not in the scene.
  for (const char* s : {"spr_a_collect_9_9", "spr_nothing", "spr_missing_collect_1_1"}) Tap(s);
  EXPECT_FALSE(Locked());
  EXPECT_FALSE(track("std").contains("get_collect_9_9"));
  EXPECT_TRUE(LogHas("int_collectibles: no piece \"spr_nothing\""));
}

}  // namespace
}  // namespace curio::test
