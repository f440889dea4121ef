// The cameo button: shown and enabled by the chapter, activated by story events, starting the mother's
// dialogues, the idle reaction and the fly-in of a won cameo.
#include <fmt/format.h>

#include "game/screen/int_button_skull.hpp"
#include "game/shell/mod_common.hpp"
#include "game/rules/play_fixture.hpp"

namespace curio::test {
namespace {

using game::IntButtonSkull;
using game::InventoryModulePath;

// The chapter inventory module's dialogue operations, recording which one was started.
class FakeChapterInv : public game::GameModule {
 public:
  // Publishes one operation per dialogue, numbered from 1: chapter 2 with 2 dialogues gives
  // dlg_level2_inv_mother2_1 and dlg_level2_inv_mother2_2. The vector is held by reference, so it
  // has to outlive every call of these operations.
  FakeChapterInv(game::Game& g, std::vector<std::string>& started, int chapter = 1, int dialogues = 3)
      : game::GameModule(g, "level" + std::to_string(chapter) + "_inv") {
    for (int n = 1; n <= dialogues; ++n) {
      const std::string op = fmt::format("dlg_level{}_inv_mother{}_{}", chapter, chapter, n);
      // The name is captured by copy because it dies with the loop pass, while the operation runs
      // much later.
      Publish(op, [&started, op](const engine::Args&) {
        started.push_back(op);
        return Json();
      });
    }
  }
};

class CameoButton : public PlayTest {
 protected:
  // The two records the tests compare: names of dialogue operations that were run, and keys of
  // captions that were asked for.
  std::vector<std::string> started, captions;

  // The order matters: the chapter module's factory is registered before the module is loaded, and
  // the slot object exists before the button is built into it. The 23 handed over is the depth the
  // first test reads back.
  void SetUp() override {
    PlayTest::SetUp();
    engine.modules.Register(InventoryModulePath("level1", "level1_inv"),
                            [this] { return std::make_unique<FakeChapterInv>(game, started); });
    Play();
    engine.modules.Load(InventoryModulePath("level1", "level1_inv"));
    Put(IntButtonSkull::kSlot, engine::Scene::kInterface);
    game.int_.InitButtonSkull(23);
    // Replaces the caption call with a recorder, so a test sees which caption was requested
    // without one being drawn.
    game.cmn.ShowBbt = [this](const std::string& key, int, bool) { captions.push_back(key); };
  }
  IntButtonSkull& cameo() { return *engine.modules.Get<IntButtonSkull>(IntButtonSkull::kName); }
  engine::Object& Button() { return engine.scene.At(IntButtonSkull::kButton); }
  void Press() { engine.scene.Fire(IntButtonSkull::kButton, engine::Trigger::Down); }
  // The lock is read from the scene, not from a flag: while it is on, the lock object itself takes
  // input.
  bool Locked() { return engine.scene.At("obj_int_lock").input; }
};

TEST_F(CameoButton, SitsHiddenInTheStripUntilTheChapterShowsItAndAnswersOnlyWithACaptionUntilEnabled) {
  EXPECT_EQ(engine.scene.ParentName(IntButtonSkull::kButton), IntButtonSkull::kSlot);
  EXPECT_EQ(engine.scene.At(IntButtonSkull::kName).z, 23);
  EXPECT_EQ(Button().alpha, 0);
  EXPECT_FALSE(Button().input);
  cameo().Shown();
  EXPECT_EQ(Button().alpha, 1);
  EXPECT_TRUE(Button().input);
  Done("win_hopersonalfile1");
  // Activation alone is not enough. With a dialogue due but no Enable call, the press still ends
  // in the disabled caption and starts nothing.
  cameo().Activate();
  Press();
  EXPECT_EQ(captions, std::vector<std::string>{"bbt_button_skull_disabled"});
  EXPECT_TRUE(started.empty());
}

TEST_F(CameoButton, APressWithNoDialogueDueGivesTheIdleReactionAndTakesNoPressUntilItEnds) {
  cameo().Shown();
  cameo().Enable();
  Done("win_hopersonalfile1");  // due, but the button does not glow yet
  Press();
  EXPECT_EQ(captions, std::vector<std::string>{"bbt_button_skull_idle"});
  EXPECT_FALSE(Button().input);
  EXPECT_TRUE(engine.anim.FramesPlaying(IntButtonSkull::kIdle));
  // The idle reaction lasts the default frame time; the extra 0.01 s carries the clock just past
  // its end, when input returns.
  Advance(engine.settings.default_frames + 0.01);
  EXPECT_TRUE(Button().input);
  EXPECT_TRUE(started.empty());
}

TEST_F(CameoButton, AGlowingButtonStartsTheFirstDueDialogueOfItsChapterUnderTheInputLock) {
  cameo().Shown();
  cameo().Enable();
  Done("win_hopersonalfile1");
  // The first dialogue is marked as already held, so the search has to pass over it although its
  // trigger is done, and stop at the second. The third is published too, so a wrong choice would
  // show up in the record.
  Done("dlg_level1_inv_mother1_1");
  Done("see_failedmagic1");
  Done("opn_worldshall1");
  cameo().Activate();
  EXPECT_EQ(engine.scene.At(IntButtonSkull::kActive).alpha, 1);
  EXPECT_EQ(engine.scene.At(IntButtonSkull::kIdle).alpha, 0);
  Press();
  EXPECT_EQ(started, std::vector<std::string>{"dlg_level1_inv_mother1_2"});
  EXPECT_TRUE(Locked());
  EXPECT_FALSE(Button().input);
  EXPECT_EQ(engine.scene.At(IntButtonSkull::kActive).alpha, 0);
  EXPECT_EQ(Sounds("audio/aud_game_magic_appears_1"), 1);
  EXPECT_TRUE(cameo().IsActive());  // until the dialogue's end handler puts it to rest
  cameo().Deactivate();
  EXPECT_FALSE(cameo().IsActive());
  EXPECT_TRUE(Button().input);
  EXPECT_EQ(engine.scene.At(IntButtonSkull::kIdle).alpha, 1);
}

TEST_F(CameoButton, TheLaterChaptersStartTheirOwnDialoguesByTheirOwnEvents) {
  for (const auto& [chapter, count] : {std::pair{2, 2}, std::pair{3, 1}}) {
    const std::string level = fmt::format("level{}", chapter);
    const std::string path = InventoryModulePath(level, level + "_inv");
    // The init captures make plain copies of the two structured bindings, which C++17 does not let
    // a lambda capture by name.
    engine.modules.Register(path, [this, chapter = chapter, count = count] {
      return std::make_unique<FakeChapterInv>(game, started, chapter, count);
    });
    engine.modules.Load(path);
  }
  cameo().Shown();
  cameo().Enable();
  // A null start name means that the press must start no dialogue. Each case needs at least one
  // event, because the failure message reads the last one.
  struct Case {
    const char* chapter;
    std::vector<const char*> done;
    const char* started;
  } cases[] = {
      {"level2", {"win_hopersonalfile1"}, nullptr},  // another chapter's trigger
      {"level2", {"win_whoarethesepeople2"}, "dlg_level2_inv_mother2_1"},
      {"level2",
       {"win_whoarethesepeople2", "dlg_level2_inv_mother2_1", "opn_anotherstore2"},
       "dlg_level2_inv_mother2_2"},
      {"level3", {"opn_sourcecore3"}, "dlg_level3_inv_mother3_1"},
  };
  for (const Case& c : cases) {
    // Replaces the whole track, not just its chapter, so nothing an earlier case stored there is
    // left for the next one.
    track("std") = Json{{"common", {{"chapter", c.chapter}}}};
    for (const char* e : c.done) Done(e);
    started.clear();
    // A started dialogue leaves the button active until Deactivate is called, so every case first
    // puts it to rest.
    cameo().Deactivate();
    cameo().Activate();
    Press();
    const std::vector<std::string> want = c.started ? std::vector<std::string>{c.started} : std::vector<std::string>{};
    EXPECT_EQ(started, want) << c.chapter << " " << c.done.back();
    Advance(5);  // the press animation and any idle reaction end
    // The fake dialogues only record their name and never end, so the lock taken by a press is
    // released by hand.
    game.int_.Lock(false);
  }
}

TEST_F(CameoButton, OutsideTheStoryTracksAndChaptersTheButtonStaysAsItIs) {
  cameo().Shown();
  cameo().Enable();
  game.prg.current = "exp";
  cameo().Activate();
  EXPECT_FALSE(cameo().IsActive());
  game.prg.current = "std";
  cameo().Activate();
  game.prg.current = "rpl";
  // Ignored on this track, just as Activate was on the one before it: the active state set under
  // "std" survives.
  cameo().Deactivate();
  EXPECT_TRUE(cameo().IsActive());
  // The bonus chapter has no dialogues: a press does nothing at all.
  game.prg.current = "std";
  track("std")["common"]["chapter"] = "levelext";
  Done("win_hopersonalfile1");
  Press();
  EXPECT_TRUE(started.empty());
  EXPECT_TRUE(captions.empty());
}

TEST_F(CameoButton, AWonCameoFliesIntoTheButtonUnderTheInputLock) {
  cameo().Shown();
  Put("spr_y_win_cameo", "rm_a", {300, 300, 40, 40});
  bool after = false;
  // The flight takes between 1.31 s and 1.62 s by the steps below. The callback, the unlocking and
  // the removal of the flying objects are all checked at its end, none of them earlier.
  cameo().ShowAnim("spr_y_win_cameo", [&after] { after = true; });
  EXPECT_TRUE(Locked());
  EXPECT_EQ(engine.scene.ParentName("spr_y_win_cameo"), IntButtonSkull::kFlyHolder);
  EXPECT_TRUE(engine.scene.Exists("spr_y_win_cameo_morph"));
  EXPECT_TRUE(engine.scene.Exists("fx_y_win_cameo_top"));
  Advance(0.31);
  EXPECT_TRUE(engine.scene.Exists("fx_y_win_cameo_bot"));
  Advance(1.0);
  EXPECT_FALSE(after);
  Advance(0.31);
  EXPECT_TRUE(after);
  EXPECT_FALSE(Locked());
  EXPECT_FALSE(engine.scene.Exists(IntButtonSkull::kFlyHolder));
  EXPECT_FALSE(engine.scene.Exists("spr_y_win_cameo"));
  EXPECT_EQ(Button().alpha, 1);
}

}  // namespace
}  // namespace curio::test
