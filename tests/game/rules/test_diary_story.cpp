// Diary pages added to the current track with the diary button's animation, and the story check that grants
// achievements by counter name or counts a hidden-object win.
#include "play_fixture.hpp"

namespace curio::test {
namespace {

class DiaryStory : public PlayTest {
 protected:
  void SetUp() override {
    PlayTest::SetUp();
    rooms = {"rm_a", "ho_x"};
    rows = {{"win_x", "ho_x"}};
    Play();
  }
  Json& diary() { return track()["common"]["diary"]; }
  bool Granted(const std::string& name) {
    const auto& w = game.achievements_waiting;
    return std::find(w.begin(), w.end(), name) != w.end() || global()["achievements"][name].value("done", 0) == 1;
  }
};

TEST_F(DiaryStory, PagesFillInOrderAndTheDoublePageFollows) {
  struct Case {
    Json page;
    int last, current;
  };
  const Case cases[] = {{1, 1, 1}, {"7", 2, 1}, {3, 3, 2}, {4, 4, 2}, {5, 5, 3}};
  for (const Case& c : cases) {
    game.cmn.AddPageDiary(c.page);
    EXPECT_EQ(diary()["last_page"], c.last);
    EXPECT_EQ(diary()["current"], c.current) << c.last;
  }
  EXPECT_EQ(diary()["pages"][1], 7);  // a page given as text is kept as a number
  EXPECT_EQ(diary()["pages"][4], 5);
  EXPECT_EQ(diary()["pages"][5], 0);
  EXPECT_EQ(diary()["pages"].size(), 29u);
  EXPECT_EQ(diary()["show"], true);
}

TEST_F(DiaryStory, ABadPageOrAMissingDiaryIsLoggedAndChangesNothing) {
  for (const Json& bad : {Json("seven"), Json(nullptr), Json(2.5), Json("")}) game.cmn.AddPageDiary(bad);
  EXPECT_EQ(diary()["last_page"], 0);
  EXPECT_TRUE(LogHas("Diary: no page"));
  track()["common"].erase("diary");
  game.cmn.AddPageDiary(1);  // no crash, nothing made
  EXPECT_FALSE(track()["common"].contains("diary"));
  // The book holds 17 pages: the 17th goes in, an 18th has no spread and changes nothing.
  track()["common"]["diary"] = Json{{"last_page", 16}, {"current", 8}, {"pages", Json(std::vector<int>(29, 1))}};
  game.cmn.AddPageDiary(17);
  EXPECT_EQ(diary()["last_page"], 17);
  EXPECT_EQ(diary()["current"], 9);
  const Json full = diary();
  game.cmn.AddPageDiary(18);
  EXPECT_EQ(diary(), full);
  EXPECT_TRUE(LogHas("Diary: full, page 18 not added"));
}

TEST_F(DiaryStory, TheDiaryButtonOpensAndTheLetterPlaysOnce) {
  for (const char* o : {"spr_int_button_map_diary_opened", "spr_int_button_map_diary_closed",
                        "pfx_int_button_map_diary_focus", "vid_int_button_map_diary_letter"})
    Put(o, game.interface.originhub);
  engine.scene.At("spr_int_button_map_diary_closed").alpha = 1;
  engine.scene.At("pfx_int_button_map_diary_focus").alpha = 0;
  engine.scene.At("vid_int_button_map_diary_letter").alpha = 0;
  game.cmn.AddPageDiary(1);
  EXPECT_EQ(engine.scene.At("vid_int_button_map_diary_letter").alpha, 1);
  Advance(0.5);
  EXPECT_EQ(engine.scene.At("spr_int_button_map_diary_opened").alpha, 1);
  EXPECT_EQ(engine.scene.At("spr_int_button_map_diary_closed").alpha, 1);  // held until 0.5 s
  Advance(0.3);
  EXPECT_EQ(engine.scene.At("spr_int_button_map_diary_closed").alpha, 0);
  Advance(30);
  EXPECT_EQ(engine.scene.At("pfx_int_button_map_diary_focus").alpha, 1);
  EXPECT_EQ(engine.scene.At("vid_int_button_map_diary_letter").alpha, 0);
  EXPECT_EQ(engine.video.CountRequests("play", "vid_int_button_map_diary_letter"), 1);
}

TEST_F(DiaryStory, TheStoryCheckGrantsByCounterAndCountsOnlySceneWins) {
  engine.modules.CallNamed("common_impl.Check", {"get_ho_3"});
  engine.modules.CallNamed("common_impl.Check", {"dlg_a_1"});
  EXPECT_FALSE(Granted("ho_three_3"));
  engine.modules.CallNamed("common_impl.Check", {"ho_3"});
  for (const char* n : {"ho_three_3", "ho_three_5", "ho_three_10"}) EXPECT_TRUE(Granted(n)) << n;
  EXPECT_FALSE(Granted("ho_not_hint_1"));

  // A "win_" name outside a hidden-object scene counts nothing; inside one it counts the win.
  engine.modules.CallNamed("common_impl.Check", {"win_x"});
  EXPECT_EQ(global()["achievements"]["count"]["win_ho"], 0);
  Goto("ho_x");
  engine.modules.CallNamed("common_impl.Check", {"win_x"});
  EXPECT_EQ(global()["achievements"]["count"]["win_ho"], 1);
}

}  // namespace
}  // namespace curio::test
