// The chapter 3 script and inventory module: the chapter description, a new start and a saved game, the mother's
// dialogue and the part counters (the tutorial and the bonus finds kept: test_chapter_start).
#include <fmt/format.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "game/rooms/room_steps.hpp"
#include "game/screen/int_button_skull.hpp"
#include "game/shell/messages.hpp"
#include "tests/support/cameo_button.hpp"
#include "tests/game/levels/level3/chapter3_fixture.hpp"

namespace curio::test {
namespace {

using engine::Json;

// The stand-in interface with the cameo button itself, recording the key tasks the chapter sets.
class CameoInterface : public FakeInterface {
 public:
  CameoInterface(game::Game& g, InterfaceRecord& rec, std::vector<std::string>& tasks)
      : FakeInterface(g, rec), tasks_(tasks) {}
  void Init() override {
    FakeInterface::Init();
    game.int_.InitButtonSkull = [this](std::optional<int> z) { InitCameoButton(engine(), z); };
    auto& t = tasks_;
    game.interface.KeyTaskAdd = [&t](const std::string& task, bool, game::Callback, game::Callback) {
      t.push_back(task);
    };
  }

 private:
  std::vector<std::string>& tasks_;
};

class Level3Test : public Chapter3Test {
 protected:
  std::vector<std::string> tasks;
  std::vector<game::CharacterDialogue> dialogues;

  void BeforeStart() override {
    RegisterCameoButton(game);
    engine.modules.Register(game::path::kInterface,
                            [this] { return std::make_unique<CameoInterface>(game, ui, tasks); });
  }
  void StandIns() override {
    Chapter3Test::StandIns();
    game.cmn.DialogCharacterStart = [this](const game::CharacterDialogue& d) { dialogues.push_back(d); };
  }
  game::IntButtonSkull& cameo() { return *engine.modules.Get<game::IntButtonSkull>("int_button_skull"); }
  // The cameo pressed once the source core is open, to the start of the conversation.
  void StartMother() {
    Enter();
    tasks.clear();  // the hall's first visit gives its own task
    SetDone("opn_sourcecore3");
    cameo().Activate();
    game.cmn.ButtonSkullClick();
    engine.Advance(1.51);
    ASSERT_EQ(dialogues.size(), 1u);
  }
  // Runs the dialogue's end as the conversation service does, to the end of the cameo's disappearance.
  void EndDialogue(const game::CharacterDialogue& d) { EndCameoDialogue(engine, d); }
};

TEST_F(Level3Test, ANewStartBuildsTheChapterAndEntersTheWorldsHallWithTheStartItems) {
  Enter();
  EXPECT_EQ(game.game.room_names, game::Level3Chapter().ModuleNames());
  EXPECT_EQ(game.game.room_names.size(), 12u);
  EXPECT_EQ(game.game.room_names[5], "mg_absorption3");
  EXPECT_EQ(game.game.room_names[6], "rm_worldshall3");
  for (const auto& r : game.game.progress_names) EXPECT_TRUE(track().contains(r.event)) << r.event;
  EXPECT_EQ(track()["see_tutorial"]["state"]["pages"].size(), 18u);
  EXPECT_EQ(track()["see_tutorial"]["state"]["currentpage"], "tutorial_start");
  EXPECT_EQ(track()["common"]["chapter"], "level3");
  EXPECT_EQ(game.room.GetCurrent(), "rm_worldshall3");
  for (const char* item : {"inv_yellowflower3", "inv_ladyasbracelet3", "inv_reticule3"})
    EXPECT_TRUE(Holds(item)) << item;
  EXPECT_TRUE(ui.no_object.empty());
  EXPECT_TRUE(cameo().IsEnabled());
  EXPECT_EQ(rules().hint["dlg_level3_inv_mother3_1"]["clk_obj"], "obj_int_button_skull");
  EXPECT_EQ(rules().hint["dlg_level3_inv_mother3_1"]["room"], "int_button_skull");
}

// Chapter 2's outro leaves the track in chapter 3's start room; a saved game goes on in its own room.
TEST_F(Level3Test, TheChapterStartsWhereTheTrackStandsAndASavedGameLoadsInItsRoom) {
  track()["common"] = Json{{"chapter", "level3"}, {"currentroom", "rm_worldshall3"}};
  track()["beg_level2"] = Json{{"done", 1}, {"start", 1}};
  engine.profiles.SaveAll();
  Enter();
  EXPECT_EQ(game.room.GetCurrent(), "rm_worldshall3");
  EXPECT_TRUE(Done("beg_level2"));

  track()["common"]["currentroom"] = "rm_sourcecore3";
  Reload();
  EXPECT_EQ(game.room.GetCurrent(), "rm_sourcecore3");
  EXPECT_EQ(track()["common"]["chapter"], "level3");
  EXPECT_TRUE(Holds("inv_reticule3"));
}

TEST_F(Level3Test, TheMotherGivesTheCrystalOfOrderAndTheNextTaskWithoutACaption) {
  StartMother();
  const game::CharacterDialogue d = dialogues[0];
  EXPECT_EQ(d.object, "mother3_1");
  EXPECT_EQ(d.owner, "level3_inv");
  EXPECT_EQ(d.phrases, 1);
  EXPECT_FALSE(ui.locked);
  // The hand comes first and hands the crystal over at once.
  engine.Advance(engine.settings.default_frames + 0.01);
  EXPECT_EQ(engine.scene.At("obj_level3_inv_mother3_1_mother_give_lipsink").parent->name,
            "anm_level3_inv_mother3_1_mother_give");
  EndDialogue(d);
  EXPECT_TRUE(Holds("inv_crystaloforder3"));
  EXPECT_TRUE(Done("dlg_level3_inv_mother3_1"));
  EXPECT_TRUE(Done("get_crystaloforder3"));
  EXPECT_EQ(tasks, (std::vector<std::string>{"task_3_6"}));
  EXPECT_TRUE(captions.empty());
  game.cmn.CallEventHandler("dlg_level3_inv_mother3_1_end", "");
  EXPECT_FALSE(Has("dlg_level3_inv_mother3_1"));
  EXPECT_FALSE(cameo().IsActive());
}

TEST_F(Level3Test, SkippingTheMotherStillGivesTheCrystalAndTheTaskAndALoadLeavesTheCameoAtRest) {
  StartMother();
  dialogues[0].skip();
  EXPECT_EQ(Alpha("vid_level3_inv_mother3_1_1_skip"), 1);
  EXPECT_EQ(engine.scene.At("anm_level3_inv_mother3_1_mother_ghost_1").parent->name,
            "anm_level3_inv_mother3_1_mother_give");
  EndDialogue(dialogues[0]);
  EXPECT_TRUE(Done("get_crystaloforder3"));
  EXPECT_EQ(tasks, (std::vector<std::string>{"task_3_6"}));

  ui.inventory.clear();
  Reload();
  EXPECT_TRUE(Holds("inv_crystaloforder3"));
  EXPECT_FALSE(Has("dlg_level3_inv_mother3_1"));
  EXPECT_FALSE(cameo().IsActive());
}

TEST_F(Level3Test, TheCountersShowTheFoundPartsOfEachMultiPartItem) {
  Enter();
  struct Case {
    const char* item;
    std::vector<int> done;
    const char* text;
  };
  const Case cases[] = {
      {"portalfragment3", {1, 3}, "2/4"},
      {"yellowcrystalshard3", {}, "0/3"},
      {"demonicfinger3", {2}, "1/2"},
      {"starchart3", {1, 2, 3}, "3/3"},
  };
  for (const Case& c : cases) {
    for (int n : c.done) SetDone(fmt::format("get_{}_{}", c.item, n));
    game::UpdatePartCounter(game, c.item);
    EXPECT_EQ(engine.scene.At(fmt::format("txt_inv_{}_count", c.item)).text, c.text) << c.item;
    for (int n : c.done) EXPECT_EQ(Alpha(fmt::format("spr_inv_{}_{}", c.item, n)), 1) << c.item << n;
  }
  EXPECT_EQ(Alpha("spr_inv_portalfragment3_2"), 0);
}

// A profile that cannot be read starts the chapter from a fresh state, with its entries and tutorial, and is
// never saved over: the player's file stays as it was for the menu's repair.
TEST_F(Level3Test, AnUnreadableProfileStartsTheChapterFreshAndIsNeverSavedOver) {
  MakeProfile("Bob");  // the state in memory is Bob's, with his chapter 3 in it
  track()["common"] = Json{{"chapter", "level3"}, {"currentroom", "rm_sourcecore3"}};
  global()["collect"]["get_collect_3_1"] = Json{{"done", 1}};
  engine.profiles.SetCurrent("Ann");
  const std::string file = engine.profiles.FilePath("Ann");
  std::ofstream(file, std::ios::binary | std::ios::trunc) << "{torn";
  Enter();
  EXPECT_FALSE(game.room.GetAutosave());
  EXPECT_EQ(game.room.GetCurrent(), "rm_worldshall3");
  for (const auto& r : game.game.progress_names) EXPECT_TRUE(track().contains(r.event)) << r.event;
  EXPECT_EQ(track()["see_tutorial"]["state"]["pages"].size(), 18u);
  EXPECT_FALSE(Done("get_collect_3_1"));
  game.common.GotoRoom("rm_backyard3", 1, false);
  FinishSwitch();
  engine.bus.Send(game::notify::kApplicationClosing);
  std::ifstream in(file, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  EXPECT_EQ(text.str(), "{torn");
}

// The saved room picks the room entered and the saved chapter the level's sound folders: a name the chapter
// does not have is logged and the chapter starts in its start room.
TEST_F(Level3Test, ATamperedRoomOrChapterInTheSaveFallsBackToTheStartRoom) {
  const std::pair<const char*, const char*> saves[] = {
      {"level3", "rm_nowhere3"},           // no such room
      {"level3", "mg_fightwithladya2"},    // another chapter's module
      {"level3", "../../profiles"},        // a path
      {"level3/../../x", "rm_backyard3"},  // a chapter that is none
  };
  for (const auto& [chapter, room] : saves) {
    SCOPED_TRACE(std::string(chapter) + " " + room);
    track()["common"] = Json{{"chapter", chapter}, {"currentroom", room}};
    engine.profiles.SaveAll();
    engine.log.Clear();
    Enter();
    EXPECT_EQ(track()["common"]["chapter"], "level3");
    if (std::string(chapter) == "level3") {
      EXPECT_EQ(game.room.GetCurrent(), "rm_worldshall3");
      EXPECT_TRUE(LogHas("Saved room \"" + std::string(room) + "\" is not a room of this chapter"));
    } else {
      // Mended as the profile is read: the track goes on in the chapter its saved room lies in.
      EXPECT_TRUE(LogHas("progress/std/common/chapter is \"level3/../../x\", which names no chapter"));
    }
  }
}

}  // namespace
}  // namespace curio::test
