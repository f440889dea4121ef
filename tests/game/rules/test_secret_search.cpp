// The timed morphing search on a fixture level with its four rooms and its widgets: the saved state and its
// reset, the task card and the run's start, the blink cycle, taking objects with the hint moving on, stage
// changes, loading, the last stage, the clock's medals and the win.
#include "tests/game/rules/secret_fixture.hpp"

namespace curio::test {
namespace {

using SecretSearch = SecretSearchTest;

TEST_F(SecretSearch, AFreshRecordAndAResetThatKeepsTheEarnedMedals) {
  EXPECT_EQ(game.cmn.GetSecretroomFinalObject(), "cameo");
  EXPECT_EQ(secret()["game"], false);
  EXPECT_EQ(secret()["best_time"], 0);
  EXPECT_EQ(secret()["achiev"]["no_hint"], false);
  EXPECT_EQ(secret()["achiev_temp"]["less_6minutes"], true);
  EXPECT_EQ(secret()["location"]["rm_museum_scr"]["lollipop"].size(), 5u);
  EXPECT_EQ(secret()["location"]["rm_museum_scr"]["cameo"].size(), 2u);

  secret()["game"] = true;
  secret()["best_time"] = 300;
  secret()["achiev"]["win_scr"] = true;
  secret()["achiev_temp"]["no_hint"] = false;
  secret()["curren_task"] = "compass";
  Found("rm_street_scr", "puppet", 1);
  game.cmn.ResetSecretroom();
  EXPECT_EQ(secret()["game"], true);
  EXPECT_EQ(secret()["best_time"], 300);
  EXPECT_EQ(secret()["achiev"]["win_scr"], true);
  EXPECT_EQ(secret()["achiev_temp"]["no_hint"], true);
  EXPECT_EQ(Current(), "");
  EXPECT_EQ(secret()["location"]["rm_street_scr"]["puppet"][0], false);
  // A second init leaves the record alone.
  secret()["best_time"] = 200;
  game.cmn.SecretroomInit();
  EXPECT_EQ(secret()["best_time"], 200);
}

TEST_F(SecretSearch, TheTaskCardStartsTheRunAndTheObjectsBlink) {
  game.cmn.MorphingSecretLoad();
  ASSERT_EQ(Current(), "puppet");
  game.cmn.StartMorhpTask();
  EXPECT_TRUE(Locked());
  EXPECT_EQ(CardText(), "Find the puppet");
  EXPECT_FALSE(game.cmn.IsEventStart("get_puppet_scr"));
  Advance(0.61);
  EXPECT_FALSE(Locked());
  engine.input.TapObject(game::IntDialogScr::kButton);
  Advance(0.61);
  EXPECT_TRUE(game.cmn.IsEventStart("get_puppet_scr"));
  EXPECT_EQ(secret()["game"], true);
  EXPECT_TRUE(engine.modules.Get<game::IntTimerScr>("int_timer_scr")->Running());
  EXPECT_EQ(Sounds("audio/aud_bell_timer"), 1);
  EXPECT_EQ(Counter(), "0 / 4");
  EXPECT_EQ(rules().hint["get_puppet_scr"]["get_obj"], "spr_street_scr_puppet_1");
  EXPECT_EQ(secret()["curren_object"], "spr_street_scr_puppet_1");

  // The object takes input only while fully shown; a tap during the cross-fade passes through.
  const std::string o = "spr_street_scr_puppet_1";
  EXPECT_FALSE(engine.scene.At(o).input);
  EXPECT_EQ(engine.scene.At(o + "_morph").alpha, 1);
  Advance(1.5);  // at least t1 has not run out yet
  EXPECT_FALSE(engine.scene.At(o).input);
  EXPECT_NE(engine.input.TapObject(o), o);
  bool shown = false, hidden_again = false;
  for (int step = 0; step < 80; ++step) {
    Advance(0.1);
    const engine::Object& obj = engine.scene.At(o);
    if (obj.input) {
      EXPECT_EQ(obj.alpha, 1);
      shown = true;
    } else if (shown) {
      hidden_again = true;
    }
  }
  EXPECT_TRUE(shown);
  EXPECT_TRUE(hidden_again);  // the cycle goes on
  EXPECT_FALSE(game.cmn.IsEventDone("get_puppet_scr"));
}

TEST_F(SecretSearch, TakingObjectsMovesTheHintOnAndFinishesTheStage) {
  game.cmn.MorphingSecretLoad();
  StartStage();
  Take("spr_street_scr_puppet_1");
  EXPECT_FALSE(engine.scene.Exists("spr_street_scr_puppet_1"));
  EXPECT_FALSE(engine.scene.Exists("obj_street_scr_puppet_1"));
  EXPECT_EQ(Sounds("audio/aud_hide_sfx"), 1);
  EXPECT_EQ(Counter(), "1 / 4");
  // The room holds no more of the task: the icon shows its found picture.
  Advance(0.4);
  EXPECT_EQ(engine.scene.At(game::IntMorphScr::kIconFound).picture,
            "assets/interface/resources/secretroom/morphing/puppet_found");
  EXPECT_EQ(engine.scene.At(game::IntMorphScr::kIconFound).alpha, 1);
  EXPECT_EQ(engine.scene.At(game::IntMorphScr::kIcon).alpha, 0);
  // Nothing left here: the hint points at the next room in the fixed order.
  EXPECT_EQ(rules().hint["get_puppet_scr"]["get_obj"], "spr_museum_scr_puppet_1");
  EXPECT_EQ(rules().hint["get_puppet_scr"]["room"], "rm_museum_scr");
  Found("rm_museum_scr", "puppet", 1);
  Found("rm_featshall_scr", "puppet", 1);
  Goto("rm_theaterhall_scr");
  game.cmn.SrartMorphItemSecret();
  Take("spr_theaterhall_scr_puppet_1");
  EXPECT_TRUE(game.cmn.IsEventDone("get_puppet_scr"));
  EXPECT_EQ(engine.scene.At(game::IntTaskpanelScr::Segment(1)).alpha, 1);
  EXPECT_EQ(engine.scene.At(game::IntTaskpanelScr::Segment(2)).alpha, 0);
  // Without a tutorial page to show, the stage changes at once and the next card comes up.
  EXPECT_EQ(Current(), "top_hat");
  EXPECT_EQ(CardText(), "Find the top_hat");
  Advance(0.61);
  EXPECT_FALSE(Locked());
}

TEST_F(SecretSearch, LoadingSkipsDoneStagesAndRemovesWhatWasFound) {
  track("scr")["get_puppet_scr"]["done"] = 1;
  track("scr")["get_top_hat_scr"]["done"] = 1;
  for (const std::string& room : SecretRules::Rooms()) {
    Found(room, "puppet", 1);
    Found(room, "top_hat", 1);
    Found(room, "top_hat", 2);
  }
  Found("rm_museum_scr", "hourglass", 2);
  game.cmn.MorphingSecretLoad();
  EXPECT_EQ(Current(), "hourglass");
  for (const std::string& room : SecretRules::Rooms())
    for (const char* s : {"puppet", "top_hat"})
      EXPECT_FALSE(engine.scene.Exists(SecretRules::Object(room, s, 1))) << room << " " << s;
  EXPECT_FALSE(engine.scene.Exists("spr_museum_scr_hourglass_2_morph"));
  EXPECT_TRUE(engine.scene.Exists("spr_museum_scr_hourglass_1"));
  EXPECT_TRUE(engine.scene.Exists("spr_street_scr_hourglass_2"));
}

TEST_F(SecretSearch, TheLastStageNeverLeavesItsObjectInTheRoomLastRecorded) {
  for (int run = 0; run < 40; ++run) {
    game.cmn.ResetSecretroom();
    sr().StartLastStage();
    const std::string kept = secret()["curren_object"];
    EXPECT_EQ(kept.find("street"), std::string::npos) << kept;
    int left = 0;
    for (const std::string& room : SecretRules::Rooms())
      for (int i = 1; i <= 2; ++i)
        if (!sr().IsTaskIndexDone(room, "cameo", i)) {
          ++left;
          EXPECT_EQ(SecretRules::Object(room, "cameo", i), kept);
        }
    EXPECT_EQ(left, 1);
  }
  // The final stage's objects stay in the scene when marked found.
  EXPECT_TRUE(engine.scene.Exists("spr_street_scr_cameo_1"));
}

TEST_F(SecretSearch, TheClockClearsTheTimeMedalsAndPauses) {
  auto* clock = engine.modules.Get<game::IntTimerScr>("int_timer_scr");
  clock->StartTimer(true);
  EXPECT_EQ(Sounds("audio/aud_bell_timer"), 0);
  Advance(359.5);
  EXPECT_EQ(secret()["achiev_temp"]["less_6minutes"], true);
  Advance(1);
  EXPECT_EQ(secret()["achiev_temp"]["less_6minutes"], false);
  EXPECT_EQ(secret()["achiev_temp"]["less_12minutes"], true);
  Advance(360);
  EXPECT_EQ(secret()["achiev_temp"]["less_12minutes"], false);
  clock->PauseTimer();
  // The tick under way still ends and saves the time it stopped at; no tick follows.
  Advance(1);
  const double t = secret()["curr_time"];
  EXPECT_EQ(t, 720.5);
  Advance(10);
  EXPECT_EQ(secret()["curr_time"], t);

  auto* bar = engine.modules.Get<game::IntTaskpanelScr>("int_taskpanel_scr");
  secret()["achiev"]["win_scr"] = true;
  bar->UpdateAchievpanel();
  auto alpha = [this](const std::string& o) { return engine.scene.At(o).alpha; };
  EXPECT_EQ(alpha("spr_int_taskpanel_scr_win_scr_done"), 1);
  EXPECT_EQ(alpha("spr_int_taskpanel_scr_win_scr_off"), 0);
  EXPECT_EQ(alpha("spr_int_taskpanel_scr_no_hint_done"), 0);  // still possible, not earned
  EXPECT_EQ(alpha("spr_int_taskpanel_scr_no_hint_off"), 0);
  EXPECT_EQ(alpha("spr_int_taskpanel_scr_less_6minutes_off"), 1);
  EXPECT_EQ(alpha("spr_int_taskpanel_scr_less_6minutes"), 0);
}

TEST_F(SecretSearch, WithoutAStageOrAFinalStageNothingStartsAndTheLogSaysWhy) {
  game.cmn.StartMorhpTask();  // the reset left no current stage
  EXPECT_TRUE(LogHas("Secret room: no current stage \"\""));
  EXPECT_EQ(CardText(), "");  // no card came up
  EXPECT_FALSE(Locked());
  // A level start builds the rules anew; until the mode's init runs there is no final stage to set up.
  Start("level1");
  FinishSwitch();
  const Json before = secret()["location"];
  sr().StartLastStage();
  EXPECT_TRUE(LogHas("Secret room: no final stage"));
  EXPECT_EQ(secret()["location"], before);
  EXPECT_EQ(secret()["curren_object"], "");
}

TEST_F(SecretSearch, TheLastFindWinsTheRunAndKeepsTheMedalsAndTheBestTime) {
  for (const std::string& s : SecretRules::Stages())
    if (s != "cameo") track("scr")["get_" + s + "_scr"] = Json{{"done", 1}, {"start", 1}};
  track("scr")["common"]["gamestart"] = true;
  secret()["achiev"]["no_hint"] = true;  // earned in an earlier run
  secret()["achiev_temp"] =
      Json{{"win_scr", true}, {"less_12minutes", true}, {"less_6minutes", false}, {"no_hint", false}};
  secret()["best_time"] = 900;
  game.cmn.MorphingSecretLoad();
  ASSERT_EQ(Current(), "cameo");
  sr().StartLastStage();
  const std::string last = secret()["curren_object"];
  Goto("rm_" + last.substr(4, last.find("_cameo") - 4));
  StartStage();
  auto* clock = engine.modules.Get<game::IntTimerScr>("int_timer_scr");
  ASSERT_TRUE(clock->Running());
  secret()["curr_time"] = 425.3;
  clock->SetTimer();
  ASSERT_FALSE(secret().contains("tutorial_complete"));
  Take(last);

  EXPECT_TRUE(game.cmn.IsEventDone("get_cameo_scr"));
  EXPECT_EQ(secret()["achiev"],
            (Json{{"win_scr", true}, {"less_12minutes", true}, {"less_6minutes", false}, {"no_hint", true}}));
  // The win keeps the time of the clock's last tick.
  const double run = secret()["best_time"];
  EXPECT_GT(run, 425.3);  // the clock ran until the find
  EXPECT_EQ(secret()["tutorial_complete"], true);
  EXPECT_EQ(track("scr")["common"]["gamewin"], true);
  EXPECT_EQ(track("scr")["common"]["gamestart"], false);
  EXPECT_FALSE(clock->Running());
  Advance(2);
  // The tick under way when the clock stopped still saves the time it stopped at; no tick follows.
  const double stopped = secret()["curr_time"];
  EXPECT_GE(stopped, run);
  EXPECT_LE(stopped, run + 1);
  Advance(2);
  EXPECT_EQ(secret()["curr_time"], stopped);
  EXPECT_EQ(engine.scene.At(game::IntMorphScr::kBody).x, game::IntMorphScr::kOut);
  const engine::Object& text = engine.scene.At("txt_dialog_common");
  EXPECT_EQ(text.more->params[0], game::Common::SecretTimeText(run));
  EXPECT_EQ(text.more->params[1], text.more->params[0]);
  EXPECT_EQ(game.interface.widgets.window.Stack(), std::vector<std::string>{"wnd_dialog_common"});
  auto* dialog = engine.modules.Get<game::dialogs::DialogCommon>("dialog_common");
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->current, std::optional<std::string>("finishsecretroom"));
}

TEST_F(SecretSearch, TheWinKeepsTheLowerTimeAndShowsBothTimesInWholeSeconds) {
  struct Case {
    double run, best, kept;
    const char *run_text, *best_text;
  } cases[] = {
      {65.2, 0, 65.2, "0:1:6", "0:1:6"},         // no best time yet
      {3725, 4000, 3725, "1:2:5", "1:2:5"},      // a better run
      {500, 300, 300, "0:8:20", "0:5:0"},        // a slower run keeps the best
      {3599.5, 7200, 3599.5, "1:0:0", "1:0:0"},  // a started second counts whole
  };
  for (const Case& c : cases) {
    secret()["curr_time"] = c.run;
    secret()["best_time"] = c.best;
    game.common.WinSecretRoom();
    EXPECT_EQ(secret()["best_time"], c.kept) << c.run;
    const engine::Object& text = engine.scene.At("txt_dialog_common");
    EXPECT_EQ(text.more->params[0], c.run_text) << c.run;
    EXPECT_EQ(text.more->params[1], c.best_text) << c.run;
  }
  // A damaged saved time shows as a time, never as garbage.
  EXPECT_EQ(game::Common::SecretTimeText(-5), "0:0:0");
  EXPECT_EQ(game::Common::SecretTimeText(1e300), game::Common::SecretTimeText(3.2e9));
}

}  // namespace
}  // namespace curio::test
