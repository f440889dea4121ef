// The chapter registry: a chapter the game does not have, registered as a chapter folder registers its
// description, is picked up by the framework (milestones and their analytics, gates, videos, cameo dialogues,
// tutorial pages, the cheat key) with no edit outside the description.
#include <fmt/printf.h>

#include "game/rules/screen_rules.hpp"
#include "game/rules/tutorial.hpp"
#include "game/screen/int_button_skull.hpp"
#include "game/rules/play_fixture.hpp"

namespace curio::test {
namespace {

game::Chapter FixtureChapter() {
  game::Chapter c;
  c.id = "level5";
  c.number = 5;
  c.inventory = "level5_inv";
  c.start_room = "rm_a";
  c.milestones = {"opn_cellar5", "use_key5", "win_lock5"};
  c.finale = "win_lock5";
  c.gates = {{"rm_a", "attic5", 1}, {"rm_a", "garden5", 0}};
  c.videos = {{"a", {{"vid_a_intro5", "1.334"}}}, {"level5_inv", {{"vid_level5_inv_bag5", "1.334"}}}};
  c.cameo = {{"opn_cellar5", "dlg_level5_inv_mother5_1", "level5_inv"}};
  c.tutorial = {{"tutorial_cellar", false, 100, 200, false, "", {}}};
  return c;
}

// The fixture chapter's inventory module: its cameo dialogue records that it started.
class FixtureInv : public game::GameModule {
 public:
  FixtureInv(game::Game& g, std::vector<std::string>& started) : game::GameModule(g, "level5_inv") {
    Publish("dlg_level5_inv_mother5_1", [&started](const engine::Args&) {
      started.push_back("dlg_level5_inv_mother5_1");
      return Json();
    });
  }
};

class Chapters : public PlayTest {
 protected:
  std::vector<std::string> started;

  void SetUp() override {
    PlayTest::SetUp();
    UseScriptedBridge();
    game.chapters.Add(FixtureChapter());
    engine.modules.Register("assets/levels/level5/mod_level5_inv",
                            [this] { return std::make_unique<FixtureInv>(game, started); });
    Play();
    track()["common"]["chapter"] = "level5";
  }
  double Milestones(const char* chapter) { return static_cast<double>(game.port.progress[chapter].size()); }
};

TEST_F(Chapters, TheRegistryAnswersAllChaptersOneByIdAndTheOneInPlay) {
  const auto& all = game.chapters.All();
  ASSERT_EQ(all.size(), 5u);
  EXPECT_EQ(all.front().id, "level1");
  EXPECT_EQ(all.back().id, "level5");
  ASSERT_NE(game.chapters.Find("levelext"), nullptr);
  EXPECT_EQ(game.chapters.Find("levelext")->track, "ext");
  EXPECT_EQ(game.chapters.Find("level9"), nullptr);
  EXPECT_EQ(game.chapters.ByInventory("level5_inv"), game.chapters.Find("level5"));
  ASSERT_NE(game::CurrentChapter(game), nullptr);
  EXPECT_EQ(game::CurrentChapter(game)->id, "level5");
  // Registered again, a chapter keeps its place.
  game::Chapter again = FixtureChapter();
  again.number = 6;
  game.chapters.Add(again);
  EXPECT_EQ(game.chapters.All().size(), 5u);
  EXPECT_EQ(game.chapters.All().back().number, 6);
  // The map page of the chapter in play is its registered number.
  int page = -1;
  game.interface.widgets.map.Screen = [&page](int n) { page = n; };
  game.rules.ButtonMap_Click();
  EXPECT_EQ(page, 6);
  // A saved track or a level switch may name a registered chapter or a mode's level, nothing else.
  for (const auto& [level, plays] : std::vector<std::pair<std::string, bool>>{
           {"level5", true}, {"levelext", true}, {"levelrpl", true}, {"level9", false}, {"", false}})
    EXPECT_EQ(game.chapters.Plays(level), plays) << level;
}

TEST_F(Chapters, ItsMilestonesCountWhileTheTrackPlaysIt) {
  EXPECT_EQ(game.port.progress["level5"], (std::vector<std::string>{"opn_cellar5", "use_key5", "win_lock5"}));

  const double total = Milestones("level1") + Milestones("level2") + Milestones("level3") + Milestones("level5");
  const double before = Milestones("level1") + Milestones("level2") + Milestones("level3");
  game.cmn.SetEventDone("opn_cellar5");
  game.cmn.SetEventDone("use_key5");
  EXPECT_EQ(global()["level5_progress_count"], 2);
  auto main = Stats("GameProgressMain");
  ASSERT_EQ(main.size(), 2u);
  EXPECT_EQ(main[1]["game_progress_main"], fmt::sprintf("%.2f %%", 100 * (before + 2) / total));
  EXPECT_EQ(main[1]["progress_name"], "use_key5");
  // Its finale is the whole story's end.
  game.cmn.SetEventDone("win_lock5");
  EXPECT_EQ(Stats("GameProgressMain").back()["game_progress_main"], "100.00 %");

  // Out of play its steps count nothing.
  track()["common"]["chapter"] = "level2";
  track()["opn_cellar5"]["done"] = 0;
  game.cmn.SetEventDone("opn_cellar5");
  EXPECT_EQ(global()["level5_progress_count"], 3);
  EXPECT_EQ(Stats("GameProgressMain").size(), 3u);
}

TEST_F(Chapters, ItsGatesVideosCameoTutorialAndCheatKeyAreThere) {
  std::vector<game::PortGateRow>* gates = game.port.GetCurListGates();
  ASSERT_NE(gates, nullptr);
  ASSERT_EQ(gates->size(), 2u);
  EXPECT_EQ((*gates)[0].focus, "grm_a_attic5_focus");
  EXPECT_EQ((*gates)[0].lit, 1);
  EXPECT_EQ((*gates)[1].focus, "grm_a_garden5_focus");

  Put("vid_a_intro5", engine::Scene::kInterface).sx = 1.334;
  Put("vid_level5_inv_bag5", engine::Scene::kInterface).sx = 1.334;
  game.port.VideoResizeInRoom("rm_a");
  game.port.VideoResizeInRoom("level5_inv");  // an inventory module is looked up by its own name
  EXPECT_DOUBLE_EQ(engine.scene.At("vid_a_intro5").sx, 2.468);
  EXPECT_DOUBLE_EQ(engine.scene.At("vid_level5_inv_bag5").sx, 2.468);

  engine.modules.Load("assets/levels/level5/mod_level5_inv");
  Put(game::IntButtonSkull::kSlot, engine::Scene::kInterface);
  game.int_.InitButtonSkull(23);
  auto& cameo = *engine.modules.Get<game::IntButtonSkull>(game::IntButtonSkull::kName);
  cameo.Shown();
  cameo.Enable();
  Done("opn_cellar5");
  cameo.Activate();
  engine.scene.Fire(game::IntButtonSkull::kButton, engine::Trigger::Down);
  EXPECT_EQ(started, std::vector<std::string>{"dlg_level5_inv_mother5_1"});

  const Json pages = game::ScreenRulesOf(game)->tutorial.NewRecord()["state"]["pages"];
  ASSERT_TRUE(pages.contains("tutorial_cellar"));
  EXPECT_EQ(pages["tutorial_cellar"]["posx"], 100);
  EXPECT_TRUE(pages.contains("tutorial_start"));  // beside chapter 1's

  EXPECT_EQ(game.common.GetCheaterLevelNumByLevelName("level5"), "5");
}

}  // namespace
}  // namespace curio::test
