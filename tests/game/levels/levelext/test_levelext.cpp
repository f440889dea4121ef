// The bonus chapter script and inventory module: the game screen, the chapter description and the level load in
// the "ext" track, the start room or the saved one, the main story's tutorial record shared and not copied, the
// bonus finds of an earlier play, the cheat key's jump, and the part counters.
#include <fmt/format.h>

#include <utility>
#include <vector>

#include "game/rooms/room_steps.hpp"
#include "game/rules/tutorial.hpp"
#include "game/screen/int_button_skull.hpp"
#include "game/shell/messages.hpp"
#include "tests/support/cameo_button.hpp"
#include "tests/game/levels/levelext/chapterext_fixture.hpp"

namespace curio::test {
namespace {

using engine::Json;

// The stand-in interface, recording the widgets the chapter adds with their z orders.
class WidgetsInterfaceExt : public FakeInterface {
 public:
  WidgetsInterfaceExt(game::Game& g, InterfaceRecord& rec, std::vector<std::pair<std::string, int>>& added)
      : FakeInterface(g, rec), added_(added) {}
  void Init() override {
    FakeInterface::Init();
    auto& a = added_;
    game.int_.WidgetAdd = [&a](const std::string& kind, std::optional<int> z, const std::string&) {
      a.emplace_back(kind, z.value_or(-1));
    };
    game.int_.DeployInvAdd = [&a](std::optional<int> z) { a.emplace_back("deploy view", z.value_or(-1)); };
    game.int_.InitMiniHo = [&a](std::optional<int> z) { a.emplace_back("mini ho", z.value_or(-1)); };
    // The inventory module's plus markers, on the close-ups under "levelext_inv_deploy".
    game.int_.CreateDeployPlus = [&a](const std::string& key) { a.emplace_back("plus markers " + key, 0); };
    // The cameo button itself, which the main story's chapters show.
    game.int_.InitButtonSkull = [this](std::optional<int> z) { InitCameoButton(engine(), z); };
  }

 private:
  std::vector<std::pair<std::string, int>>& added_;
};

class LevelextStart : public ChapterExtTest {
 protected:
  std::vector<std::pair<std::string, int>> added;

  void BeforeStart() override {
    ChapterExtTest::BeforeStart();
    RegisterCameoButton(game);
    engine.modules.Register(game::path::kInterface,
                            [this] { return std::make_unique<WidgetsInterfaceExt>(game, ui, added); });
    // A room of the chapter that is built: a saved game may stand in it.
    AddRoom("levelext", "rm_storagecontrol4");
  }
  // The main story's tutorial, part way through.
  Json StoryTutorial() {
    Json t = {{"done", 0}, {"start", 1}, {"state", {{"no", 0}, {"currentpage", "tutorial_map"}, {"pages", {}}}}};
    t["state"]["pages"]["tutorial_start"] = {{"shown", 1}};
    t["state"]["pages"]["tutorial_deploy"] = {{"shown", 0}};
    return t;
  }
};

TEST_F(LevelextStart, ANewStartBuildsTheChapterInTheExtTrackAndEntersItsStartRoom) {
  Enter();
  EXPECT_EQ(game.game.room_names, game::LevelextChapter().ModuleNames());
  ASSERT_EQ(game.game.room_names.size(), 17u);
  EXPECT_EQ(game.game.room_names[0], "ho_pastevents4");
  EXPECT_EQ(game.game.room_names[8], "rm_worldshall4");
  EXPECT_EQ(game.game.room_names[16], "rm_magicalforge4");
  EXPECT_EQ(global()["currentprogress"], "ext");
  EXPECT_EQ(game.prg.current, "ext");
  EXPECT_EQ(ext()["common"]["chapter"], "levelext");
  for (const auto& r : game.game.progress_names) EXPECT_TRUE(ext().contains(r.event)) << r.event;
  EXPECT_FALSE(track("std").contains("beg_levelext"));
  EXPECT_TRUE(engine.modules.Find("levelext_inv"));
  // The chapter's description is the one the game knows the chapter by.
  const game::Chapter* c = game.chapters.Find("levelext");
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->ModuleNames(), game.game.room_names);
  EXPECT_EQ(&c->progress_rows(), &game::LevelextProgressRows());
  EXPECT_EQ(c->DeployItems().size(), 8u);
  // The chapter starts in its start room.
  EXPECT_EQ(game.room.GetCurrent(), "rm_worldshall4");
  EXPECT_TRUE(ui.no_object.empty());
}

TEST_F(LevelextStart, TheGameScreenIsTheMainStorysWithTheWindowStackAtItsDefault) {
  Enter();
  const std::vector<std::pair<std::string, int>> expected = {
      {"InterfaceWidget_Pause", 1800},
      {"InterfaceWidget_BtnMenu", 12},
      {"InterfaceWidget_BtnHint", 22},
      {"InterfaceWidget_BtnSkip", 22},
      {"InterfaceWidget_Inventory", 21},
      {"InterfaceWidget_TaskPanel", 21},
      {"InterfaceWidget_ItemPanel", 21},
      {"InterfaceWidget_InfoPanel", 21},
      {"InterfaceWidget_Effects", 24},
      {"InterfaceWidget_BtnMap", 22},
      {"InterfaceWidget_DialogHo", 23},
      {"InterfaceWidget_FrameSubroom", 8},
      {"InterfaceWidget_Popup", 31},
      {"InterfaceWidget_BlackBarText", 1500},
      {"InterfaceWidget_Dialog", 22},
      {"InterfaceWidget_DialogVideo", 1491},
      {"InterfaceWidget_DialogStory", 1491},
      {"InterfaceWidget_DialogCharacter", 1491},
      {"InterfaceWidget_StrategyGuide", 32},
      {"InterfaceWidget_Window", -1},
      {"InterfaceWidget_Tutorial", 25},
      {"InterfaceWidget_Map", 24},
      {"deploy view", 9},
      {"mini ho", 18},
      {"plus markers ext", 0},
      {"InterfaceWidget_BtnGuide", 22},
  };
  EXPECT_EQ(added, expected);
  // The bonus chapter has no cameo dialogues: its button is there but never shown or enabled.
  auto* cameo = engine.modules.Get<game::IntButtonSkull>("int_button_skull");
  ASSERT_NE(cameo, nullptr);
  EXPECT_FALSE(cameo->IsEnabled());
  EXPECT_DOUBLE_EQ(Alpha("obj_int_button_skull"), 0);
}

// A saved game of the bonus chapter goes on in its room; the cheat jump restarts it at the start room with every
// row undone, whatever was saved.
TEST_F(LevelextStart, ASavedGameLoadsInItsRoomAndTheJumpRestartsAtTheStartRoom) {
  Enter();
  SetDone("get_emptysource4");
  ext()["common"]["currentroom"] = "rm_storagecontrol4";
  // On every platform: the phones add their own hooks to the strip.
  for (const char* platform : {"pc", "ios", "android"}) {
    SCOPED_TRACE(platform);
    engine.settings.platform = platform;
    ui.inventory.clear();
    Reload();
    EXPECT_EQ(game.room.GetCurrent(), "rm_storagecontrol4");
    EXPECT_EQ(global()["currentprogress"], "ext");
    EXPECT_TRUE(Done("get_emptysource4"));
    EXPECT_TRUE(Holds("inv_emptysource4"));
  }

  // The chapter's finds were made too: the jump leaves them all to be found again.
  global()["collect"]["get_collect_4_1"] = Json{{"done", 1}};
  global()["screensavers"]["get_screensaver_4_1"] = Json{{"done", 1}, {"idx", 1}};
  engine.settings.cheat = true;
  {
    engine::Engine::Dispatch d(engine);
    engine.bus.Send(engine::msg::kCheatKeyPressed, Json{{"key", 115}});  // F4
  }
  NextFrame();
  StandIns();
  FinishSwitch();
  EXPECT_EQ(global()["currentprogress"], "ext");
  EXPECT_EQ(game.game.room_names, game::LevelextChapter().ModuleNames());
  EXPECT_FALSE(Done("get_emptysource4"));
  EXPECT_TRUE(engine.scene.Exists("spr_alchemytable4_screensaver_4_1"));
  for (const auto& r : game.game.progress_names) {
    // The start room's first opening is marked again as the restart enters it.
    if (r.event == "opn_worldshall4") continue;
    EXPECT_EQ(ext()[r.event]["done"], 0) << r.event;
    EXPECT_EQ(ext()[r.event]["start"], 0) << r.event;
  }
  EXPECT_NE(game.room.GetCurrent(), "rm_storagecontrol4");
}

// The bonus chapter has no tutorial of its own: the "ext" track shares the main story's record itself, so a page
// shown in either counts for both, after a save and a load too.
TEST_F(LevelextStart, TheTutorialRecordIsTheMainStorysAndStaysSharedAcrossSaves) {
  track("std")["see_tutorial"] = StoryTutorial();
  engine.profiles.SaveAll();
  Enter();
  game::TutorialRules tutorial(game);
  ASSERT_NE(tutorial.Record(), nullptr);
  EXPECT_EQ(tutorial.Record(), &track("std")["see_tutorial"]);
  EXPECT_TRUE(tutorial.IsTutorialShown("tutorial_start"));

  tutorial.TutorialSetShown("tutorial_deploy");
  EXPECT_EQ(track("std")["see_tutorial"]["state"]["pages"]["tutorial_deploy"]["shown"], 1);
  Reload();
  ASSERT_NE(tutorial.Record(), nullptr);
  EXPECT_EQ(tutorial.Record(), &track("std")["see_tutorial"]);
  // A page shown after the load still reaches the one record.
  track("std")["see_tutorial"]["state"]["pages"]["tutorial_deploy"]["shown"] = 0;
  tutorial.TutorialSetShown("tutorial_deploy");
  EXPECT_EQ(track("std")["see_tutorial"]["state"]["pages"]["tutorial_deploy"]["shown"], 1);
  EXPECT_TRUE(tutorial.IsTutorialShown("tutorial_deploy"));
  EXPECT_FALSE(ext().contains("see_tutorial") && ext()["see_tutorial"] != track("std")["see_tutorial"]);
}

TEST_F(LevelextStart, WithoutAMainStoryTutorialTheBonusChapterHasNone) {
  Enter();
  EXPECT_FALSE(track("std").contains("see_tutorial"));
  EXPECT_FALSE(ext().contains("see_tutorial"));
  EXPECT_EQ(game::TutorialRules(game).Record(), nullptr);
}

// The finds are kept outside the tracks: a fresh "ext" track gets back those found before, and only those.
TEST_F(LevelextStart, TheBonusFindsOfAnEarlierPlayAreDoneAgain) {
  global()["collect"]["get_collect_4_2"] = Json{{"done", 1}};
  global()["collect"]["get_collect_4_3"] = Json{{"done", 0}};
  global()["collect"]["get_collect_3_1"] = Json{{"done", 1}};
  global()["screensavers"]["get_screensaver_4_1"] = Json{{"done", 1}, {"idx", 1}};
  global()["screensavers"]["get_screensaver_4_6"] = Json{{"done", 1}, {"idx", 2}};
  engine.profiles.SaveAll();
  Enter();
  EXPECT_TRUE(Done("get_collect_4_2"));
  EXPECT_FALSE(Done("get_collect_4_3"));
  EXPECT_FALSE(Done("get_collect_4_1"));
  EXPECT_TRUE(Done("get_screensaver_4_1"));
  EXPECT_TRUE(Done("get_screensaver_4_6"));
  EXPECT_FALSE(Done("get_screensaver_4_2"));
  EXPECT_FALSE(ext().contains("get_collect_3_1") && ext()["get_collect_3_1"]["done"] == 1);
}

// Each counter reads "k/N" for every k from none to all, whichever parts are found.
TEST_F(LevelextStart, TheCountersShowTheFoundPartsOfEachMultiPartItem) {
  Enter();
  const std::pair<const char*, int> counters[] = {{"portalactivator4", 3},
                                                  {"realitydata4", 2},
                                                  {"magicalsymbol4", 5},
                                                  {"magicalreagent4", 3},
                                                  {"clavichordkey4", 4}};
  for (const auto& [item, parts] : counters) {
    const std::string text = fmt::format("txt_inv_{}_count", item);
    game::UpdatePartCounter(game, item);
    EXPECT_EQ(engine.scene.At(text).text, fmt::format("0/{}", parts)) << item;
    // Found from the last part down, so that the count never follows the numbers.
    for (int k = 1; k <= parts; ++k) {
      SetDone(fmt::format("get_{}_{}", item, parts + 1 - k));
      game::UpdatePartCounter(game, item);
      EXPECT_EQ(engine.scene.At(text).text, fmt::format("{}/{}", k, parts)) << item;
      EXPECT_EQ(Alpha(fmt::format("spr_inv_{}_{}", item, parts + 1 - k)), 1) << item;
      if (k < parts) {
        EXPECT_EQ(Alpha(fmt::format("spr_inv_{}_1", item)), 0) << item;
      }
    }
  }
}

}  // namespace
}  // namespace curio::test
