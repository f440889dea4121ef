// The clue panel on a fixture level that adds it: its rules (slots from names, where a get-out is allowed, the
// masked description and its reveal by letter), the set-up, the flights into the slots, the restore, the get-out
// button and the get-out, the paper with its typed description, and the flashbacks.
#include "game/screen/clue_rules.hpp"
#include "game/screen/int_clue.hpp"
#include "tests/game/screen/optional_fixture.hpp"

namespace curio::test {
namespace {

using game::IntClue;
namespace clue = game::clue;

TEST(ClueRules, SlotsComeFromTheNamesAndAGetOutOnlyWhereTheChapterAllowsIt) {
  EXPECT_EQ(clue::SlotOfClue("spr_a_clue1_3"), 3);
  EXPECT_EQ(clue::SlotOfClue("spr_a_clue1_3_big"), 3);
  EXPECT_EQ(clue::SlotOfClue("spr_a_clue1_9"), 0);  // no such slot
  EXPECT_EQ(clue::SlotOfClue("spr_a_key"), 0);
  EXPECT_EQ(clue::SlotOfButton("obj_int_clue_hub_object_4_button_play"), 4);
  struct Case {
    int level;
    const char *room, *zone;
    const char* action;  // empty: refused
  } cases[] = {
      {1, "rm_a", "", "use_allclue_1"},
      {2, "rm_a", "", ""},
      {2, "rm_policestation3", "", "use_allclue_2"},
      {3, "rm_secondtowerfloor", "", ""},
      {3, "rm_secondtowerfloor", "zz_book", "use_allclue_3"},
      {4, "rm_a", "", ""},
  };
  for (const Case& c : cases) {
    const auto a = clue::GetOutAction(c.level, c.room, c.zone);
    EXPECT_EQ(a.value_or(""), c.action) << c.level << " " << c.room;
  }
}

TEST(ClueRules, TheMaskHasOneByteALetterAndKeepsOnlyBlanksAndLineFeeds) {
  struct Case {
    const char *text, *mask;
    size_t letters;
  } cases[] = {
      {"a bcd", "* ***", 5},
      {"ab\ncd", "**\n**", 5},
      {"a\rb\tc", "*****", 5},           // a carriage return and a tab are letters too
      {"Дом", "***", 3},                 // two bytes a letter
      {"\xE0\xA4\x95!", "**", 2},        // a first byte of 0xE0 starts three bytes
      {"\xF0\x9F\x98\x80 x", "* *", 3},  // 0xF0 starts four
      {"x", "*", 1},
      {"", "", 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(clue::Mask(c.text), c.mask) << c.text;
    EXPECT_EQ(clue::Characters(c.text), c.letters) << c.text;
  }
  EXPECT_EQ(clue::FirstCharacters("Дом", 1), "Д");
  EXPECT_EQ(clue::FirstCharacters("Дом", 2), "До");
  EXPECT_EQ(clue::FirstCharacters("Дом", 9), "Дом");
  EXPECT_EQ(clue::FirstCharacters("a\xD0", 2), "a\xD0");  // a letter cut short at the end is never read past
}

class CluePanel : public OptionalWidgetTest {
 protected:
  std::vector<std::string> completions, used;

  void SetUp() override {
    OptionalWidgetTest::SetUp();
    Rows({"get_clue1_1", "use_allclue_1"});
    for (int i = 1; i <= 5; ++i) {
      const std::string o = "spr_a_clue1_" + std::to_string(i);
      objects["rm_a"].push_back(o);
    }
    objects["rm_a"].push_back("spr_a_clue1_5_big");
    level_adds = [this] {
      game.int_.ClueAdd(20);
      ops().InitClue(1);
    };
    engine.strings.Set("str_int_clue_object_definition_1_1", "Дом");
    engine.strings.Set("str_int_clue_object_definition_1_2", "a bc");
    PlayChapter();
    engine.scene.At("spr_a_clue1_5_big").alpha = 0;
  }
  IntClue& panel() { return *engine.modules.Get<IntClue>(IntClue::kName); }
  double PaperTime() { return engine.video.Length(IntClue::kPaperOpen); }
  std::string Counter() { return engine.scene.At(IntClue::kCountText).text; }
  double PanelX() { return engine.scene.At(IntClue::kPanel).x; }
  void Add(int slot, int close = 0) {
    const std::string o = "spr_a_clue1_" + std::to_string(slot);
    ops().AddClue(close, o, [this, o] { completions.push_back(o); });
  }
  // Fills every slot at once, as a restore does.
  void FillAll() {
    for (int i = 1; i <= 5; ++i) ops().AddProgressClue(i);
  }
  void RoomOp() {
    engine.modules.Find("rm_a")->Publish("use_allclue_1", [this](const engine::Args&) {
      used.push_back("use_allclue_1");
      Done("use_allclue_1");
      return Json();
    });
  }
};

TEST_F(CluePanel, TheSetUpEmptiesTheSlotsAndLoadsTheDescriptions) {
  EXPECT_EQ(engine.scene.At(IntClue::kName).z, 20);
  EXPECT_EQ(Counter(), "0/5");
  EXPECT_EQ(panel().level(), 1);
  for (int i = 1; i <= 5; ++i) {
    EXPECT_EQ(Alpha(IntClue::PlayOff(i)), 1);
    EXPECT_EQ(Alpha(IntClue::PlayButton(i)), 0);
    EXPECT_FALSE(Input(IntClue::SlotButton(i)));
    EXPECT_EQ(engine.scene.ParentName(IntClue::Outline(i)), IntClue::Holder(i));
    EXPECT_FALSE(Has(IntClue::Picture(i)));
    EXPECT_EQ(engine.scene.At(IntClue::Flashback(i)).more->resource,
              "assets/levels/level1/common_inventory1/clue/vid_flashback_" + std::to_string(i));
    EXPECT_EQ(engine.scene.At(IntClue::Caption(i)).text_key, "str_int_clue_object_1_" + std::to_string(i));
  }
  EXPECT_EQ(panel().Masked(1), "***");
  EXPECT_EQ(panel().Masked(2), "* **");
  // A level of 4 or more names its captions by "ext" and hides the inactive looks.
  ops().InitClue(4);
  EXPECT_EQ(engine.scene.At(IntClue::Caption(2)).text_key, "str_int_clue_object_ext_2");
  EXPECT_EQ(Alpha(IntClue::PlayOff(2)), 0);
}

TEST_F(CluePanel, OnAWideScreenThePanelAndItsButtonMoveToTheRightEdge) {
  struct Case {
    double width, root, button, hint;
  } cases[] = {{1366, 171, 683, 991}, {1024, 0, 512, 891}};
  for (const Case& c : cases) {
    engine.settings.app_width = c.width;
    engine.bus.Send(game::Command_Interface_UpdateTextures);
    EXPECT_EQ(engine.scene.At(IntClue::kName).x, c.root);
    EXPECT_EQ(engine.scene.At(IntClue::kButtonRoot).x, c.button);
    EXPECT_EQ(engine.scene.At(IntClue::kButtonHint).x, c.hint);
  }
}

TEST_F(CluePanel, ASmallFlightOpensTheHiddenPanelFirstThenClosesItAndCompletesThePickUp) {
  Add(2);
  EXPECT_TRUE(Locked());
  EXPECT_EQ(Sounds("audio/aud_evidence_add_right_panel"), 1);
  EXPECT_EQ(panel().shown(), 1);
  Advance(0.41);
  EXPECT_EQ(PanelX(), IntClue::ANIM_END);
  EXPECT_EQ(engine.scene.ParentName("spr_a_clue1_2"), IntClue::Holder(2));
  EXPECT_TRUE(Has(IntClue::Picture(2)));
  EXPECT_EQ(panel().count(), 1);
  EXPECT_TRUE(completions.empty());
  Advance(1.0);
  EXPECT_EQ(Counter(), "1 / 5");
  EXPECT_TRUE(Locked());
  Advance(0.31);  // 1.3 s: the panel starts closing and the completion runs at once
  EXPECT_EQ(completions, std::vector<std::string>{"spr_a_clue1_2"});
  EXPECT_EQ(panel().shown(), 0);
  Advance(0.41);
  EXPECT_EQ(PanelX(), IntClue::ANIM_BEGIN);
  EXPECT_FALSE(Locked());
  // In chapter 1 the button shows for good only once the first clue is found; the flight faded it in.
  EXPECT_EQ(Alpha(IntClue::kButton), 1);
  EXPECT_TRUE(Input(IntClue::kButton));
  EXPECT_TRUE(Input(IntClue::PlayButton(2)));
}

TEST_F(CluePanel, ABigFlightLastsLongerAndLeavesThePanelOpenAndASecondOfTheSameSlotCountsNothing) {
  panel().ClueShow();
  Advance(0.41);
  ASSERT_EQ(panel().shown(), 1);
  Add(5);
  EXPECT_EQ(Sounds("audio/aud_evidence_add_right_panel"), 0);  // shown: the flight starts at once
  EXPECT_EQ(engine.scene.ParentName("spr_a_clue1_5_big"), IntClue::Holder(5));
  EXPECT_TRUE(Has("pfx_int_clue_change_5"));
  Advance(3.3);
  EXPECT_TRUE(completions.empty());
  Advance(0.11);
  EXPECT_EQ(completions.size(), 1u);
  EXPECT_EQ(panel().shown(), 1);
  EXPECT_EQ(PanelX(), IntClue::ANIM_END);
  EXPECT_FALSE(Locked());
  EXPECT_FALSE(Has("pfx_int_clue_change_5"));
  Put("spr_a_clue1_5x", "rm_a");  // a second clue object for slot 5 flies but adds no picture
  engine.scene.At("spr_a_clue1_5x").x = 1;
  ops().AddClue(0, "spr_a_clue1_5x", {});
  Advance(1.4);
  EXPECT_EQ(panel().count(), 1);
}

TEST_F(CluePanel, InChapterOneTheButtonStaysForGoodOnlyOnceTheFirstClueIsFoundAndACloseLeavesTheZone) {
  int closes = 0;
  game.common.CloseSubRoom = [&closes](bool) { ++closes; };
  engine.scene.At(IntClue::kButton).alpha = 0;
  Add(2, 1);
  Advance(0.41 + 0.5);
  engine.scene.At(IntClue::kButton).alpha = 0.5;  // as the flight left it, fading in
  Advance(0.81);
  EXPECT_EQ(closes, 1);
  EXPECT_EQ(Alpha(IntClue::kButton), 0.5);  // "get_clue1_1" not done: left alone
  Done("get_clue1_1");
  Add(3);
  Advance(0.41 + 1.31);
  EXPECT_EQ(Alpha(IntClue::kButton), 1);
  EXPECT_EQ(closes, 1);
}

TEST_F(CluePanel, ARestoreShowsThePictureAtOnce) {
  ops().AddProgressClue(3);
  EXPECT_EQ(Alpha(IntClue::Picture(3)), 1);
  EXPECT_EQ(Alpha(IntClue::PlayOff(3)), 0);
  EXPECT_FALSE(Has(IntClue::Outline(3)));
  EXPECT_EQ(Alpha(IntClue::kButton), 1);
  EXPECT_TRUE(Input(IntClue::kButton));
  EXPECT_EQ(Counter(), "1 / 5");
  ops().AddProgressClue(3);
  EXPECT_EQ(panel().count(), 1);
}

TEST_F(CluePanel, TheGetOutButtonShowsWithFiveCluesAnimatedOncePerTrack) {
  for (int i = 1; i <= 4; ++i) ops().AddProgressClue(i);
  ops().ChangeButton();
  EXPECT_EQ(panel().shown(), 0);  // four clues: not even the button's click
  ops().AddProgressClue(5);
  ops().ChangeButton();
  EXPECT_EQ(panel().shown(), 0);  // it opens with the click
  EXPECT_TRUE(Locked());
  Advance(0.99);
  EXPECT_FALSE(Input(IntClue::kGetOut));
  Advance(0.02);
  EXPECT_TRUE(Input(IntClue::kGetOut));
  EXPECT_EQ(Alpha(IntClue::kCount), 0);
  EXPECT_EQ(track()["common"]["show_clue"], 1);
  EXPECT_EQ(engine.scene.At(IntClue::kGetOutPicture).more->crop->w, 250);
  EXPECT_EQ(engine.scene.At(IntClue::kGetOutPicture).more->crop->x, -150);
  EXPECT_EQ(Alpha(IntClue::kGetOutGlow), 1);
  // A later appearance shows it at once; the open panel closes with the click.
  ops().ChangeButton();
  EXPECT_TRUE(Input(IntClue::kGetOut));
  EXPECT_EQ(engine.scene.At(IntClue::kGetOutPicture).more->crop->x, -130);
  Advance(0.41);
  EXPECT_EQ(panel().shown(), 0);
  Done("use_allclue_1");
  ops().ChangeButton();
  EXPECT_EQ(panel().shown(), 0);
}

TEST_F(CluePanel, TheGetOutDissolvesTheCluesClosesThePanelAndRunsTheRoomsOperation) {
  RoomOp();
  FillAll();
  panel().ClueShow();
  Advance(0.41);
  panel().GetOut();
  EXPECT_TRUE(Locked());
  EXPECT_TRUE(Has("pfx_int_clue_hub_object_3_main_fx"));
  EXPECT_EQ(Sounds("audio/aud_morphing"), 1);
  Advance(0.71);
  EXPECT_EQ(Alpha(IntClue::Picture(5)), 0);
  EXPECT_TRUE(used.empty());
  Advance(0.41);
  EXPECT_EQ(used, std::vector<std::string>{"use_allclue_1"});
  EXPECT_EQ(panel().shown(), 0);
  EXPECT_EQ(Alpha(IntClue::kButton), 0);
  EXPECT_FALSE(Input(IntClue::kButton));
  EXPECT_FALSE(Locked());
  // A slot whose picture is gone answers with a caption.
  panel().SlotClick(2);
  EXPECT_EQ(captions, std::vector<std::string>{"bbt_clue_not_available"});
}

TEST_F(CluePanel, AGetOutInARoomWithoutTheOperationIsLoggedAndSkipped) {
  FillAll();
  panel().ClueShow();
  Advance(0.41);
  panel().GetOut();
  Advance(1.2);
  EXPECT_TRUE(LogHas("Clue panel: no operation rm_a.use_allclue_1"));
  EXPECT_FALSE(Locked());
  EXPECT_EQ(panel().shown(), 0);
}

TEST_F(CluePanel, ARefusedGetOutShowsItsCaptionAndAPressWhileHiddenOpensThePanelFirst) {
  ops().InitClue(2);
  FillAll();
  panel().GetOut();  // hidden: it opens first and tries at the end of the opening
  EXPECT_TRUE(captions.empty());
  Advance(0.41);
  EXPECT_EQ(captions, std::vector<std::string>{"bbt_clue_not_getout"});
  panel().ClueShow();
  Advance(0.41);
  panel().ClueShow();  // every later opening tries again until one succeeds
  Advance(0.41);
  EXPECT_EQ(captions.size(), 2u);
}

TEST_F(CluePanel, ThePaperTypesTheDescriptionByLetterAndClosesItself) {
  engine.audio.SetDefaultLength(10000);
  ops().AddProgressClue(1);
  panel().SlotClick(1);
  EXPECT_TRUE(Locked());
  EXPECT_EQ(engine.scene.At(IntClue::kPaperTitle).text_key, "str_int_clue_object_1_1");
  EXPECT_EQ(engine.scene.At(IntClue::kPaperDefinition).text, "***");
  Advance(PaperTime() + 0.001);  // the opening video ends: step 1
  EXPECT_EQ(engine.scene.At(IntClue::kPaperDefinition).text, "Д");
  EXPECT_TRUE(engine.audio.IsPlaying("audio/aud_type"));
  Advance(0.031);
  EXPECT_EQ(engine.scene.At(IntClue::kPaperDefinition).text, "До");
  Advance(0.03);
  EXPECT_EQ(engine.scene.At(IntClue::kPaperDefinition).text, "Дом");
  Advance(0.3);
  EXPECT_FALSE(Locked());
  EXPECT_TRUE(Input(IntClue::kPaperClick));
  // The last letter came about 0.3 s ago: the paper stays open until 5 s after it, then closes by itself.
  Advance(4.59);
  EXPECT_TRUE(Input(IntClue::kPaperClick));
  EXPECT_EQ(Alpha(IntClue::kPaperOpen), 1);
  EXPECT_EQ(engine.scene.At(IntClue::kPaperDefinition).text, "Дом");
  Advance(0.2);
  EXPECT_FALSE(Input(IntClue::kPaperClick));
  EXPECT_EQ(Alpha(IntClue::kPaperOpen), 0);
  EXPECT_EQ(Alpha(IntClue::kPaperClose), 1);
}

TEST_F(CluePanel, AClickOnAnotherSlotClosesThePaperAndOpensThatOne) {
  engine.strings.Set("str_int_clue_object_definition_1_1", "abcdefghijklmnopqrstuvwxyz");
  ops().InitClue(1);
  ops().AddProgressClue(1);
  ops().AddProgressClue(2);
  panel().SlotClick(1);
  Advance(PaperTime() + 0.05);
  // A click on the paper during the reveal stops it where it stands and closes the paper.
  engine.scene.Fire(IntClue::kPaperClick, engine::Trigger::Down);
  const std::string stood = engine.scene.At(IntClue::kPaperDefinition).text;
  EXPECT_LT(stood.size(), 26u);
  Advance(0.2);
  EXPECT_EQ(engine.scene.At(IntClue::kPaperDefinition).text, stood);
  Advance(PaperTime());
  EXPECT_EQ(engine.scene.At(IntClue::kPaperDefinition).text, "");
  Advance(6);
  EXPECT_EQ(Alpha(IntClue::kPaperOpen), 0);  // no closing of its own follows
  // Open again, then another slot: the paper closes and opens with that slot's description.
  panel().SlotClick(1);
  Advance(PaperTime() + 0.05);
  panel().SlotClick(2);
  EXPECT_EQ(panel().current(), 2);
  Advance(PaperTime() + 0.01);
  EXPECT_EQ(engine.scene.At(IntClue::kPaperDefinition).text, "* **");
  Advance(PaperTime() + 0.2);
  EXPECT_EQ(engine.scene.At(IntClue::kPaperDefinition).text, "a bc");
}

TEST_F(CluePanel, AFlashbackPlaysWithItsVoiceAndMusicAndItsSkipEndsItAlike) {
  ops().AddProgressClue(1);
  panel().PlayFlashback(1);
  EXPECT_TRUE(Locked());
  EXPECT_EQ(engine.audio.CountRequests("play", "audio/level1/voc/aud_vid_flashback_1_voc"), 1);
  EXPECT_EQ(Sounds("audio/level1/mus/aud_vid_flashback_1_mus"), 1);
  Advance(1.6);  // the skip is offered after 1.5 s
  game.interface.widgets.dialog_video.SkipClick();
  Advance(0.01);
  EXPECT_FALSE(Locked());
  EXPECT_FALSE(engine.audio.IsPlaying("audio/level1/mus/aud_vid_flashback_1_mus"));
}

}  // namespace
}  // namespace curio::test
