// The mirror button: its caption while not enabled, its rows in the bonus chapter, the idle feedback and the big
// mirror overlay with its fades and its close button.
#include "game/rules/play_fixture.hpp"
#include "game/screen/int_button_mirror.hpp"

namespace curio::test {
namespace {

using game::IntButtonMirror;

constexpr const char* kMirrorPiece = "spr_int_button_mirror_big_piece";

// The bonus chapter's inventory module with the mirror's conversations, recording which one started.
class MirrorTalks : public game::GameModule {
 public:
  MirrorTalks(game::Game& g, std::vector<std::string>& started) : game::GameModule(g, "levelext_inv") {
    for (const char* op : {"dlg_levelext_inv_anna4_1", "dlg_levelext_inv_anna4_2"})
      Publish(op, [&started, op](const engine::Args&) {
        started.emplace_back(op);
        return Json();
      });
  }
};

class MirrorButton : public PlayTest {
 protected:
  std::vector<std::string> started, captions;

  void SetUp() override {
    PlayTest::SetUp();
    // A step whose target lies in the overlay.
    rows = {{"clk_mirrorpiece4", ""}};
    hints["clk_mirrorpiece4"] = {{"type", "click"},
                                 {"room", IntButtonMirror::kName},
                                 {"zz_gate", IntButtonMirror::kButton},
                                 {"clk_obj", kMirrorPiece}};
    Play();
    Put(IntButtonMirror::kSlot, engine::Scene::kInterface);
    game.int_.InitButtonMirror(23);
    game.cmn.ShowBbt = [this](const std::string& key, int, bool) { captions.push_back(key); };
  }
  IntButtonMirror& mirror() { return *engine.modules.Get<IntButtonMirror>(IntButtonMirror::kName); }
  engine::Object& O(const char* name) { return engine.scene.At(name); }
  void Press(const char* name = IntButtonMirror::kButton) { engine.scene.Fire(name, engine::Trigger::Down); }
  // The bonus chapter's track with the given events done, the talks module loaded.
  void BonusChapter(std::initializer_list<const char*> done) {
    engine.modules.Register("assets/levels/levelext/mod_levelext_inv",
                            [this] { return std::make_unique<MirrorTalks>(game, started); });
    engine.modules.Load("assets/levels/levelext/mod_levelext_inv");
    game.prg.current = "ext";
    global()["currentprogress"] = "ext";
    track("ext") = Json{{"common", {{"chapter", "levelext"}}}};
    for (const char* e : done) track("ext")[e]["done"] = 1;
  }
};

TEST_F(MirrorButton, SitsHiddenInItsSlotAndUntilEnabledAnswersOnlyWithItsCaptionInEveryChapter) {
  EXPECT_EQ(engine.scene.ParentName(IntButtonMirror::kButton), IntButtonMirror::kSlot);
  EXPECT_EQ(O(IntButtonMirror::kName).z, 23);
  EXPECT_EQ(O(IntButtonMirror::kButton).alpha, 0);
  EXPECT_FALSE(O(IntButtonMirror::kButton).input);
  EXPECT_EQ(engine.scene.ParentName(IntButtonMirror::kBig), game.interface.originhub);
  BonusChapter({"see_livingroom4_mirror4"});
  for (const char* chapter : {"level1", "level2", "level3", "levelext"}) {
    track("ext")["common"]["chapter"] = chapter;
    captions.clear();
    mirror().Activate();
    Press();
    EXPECT_EQ(captions, std::vector<std::string>{IntButtonMirror::kCaptionDisabled}) << chapter;
  }
  EXPECT_TRUE(started.empty());
  EXPECT_FALSE(Locked());
}

TEST_F(MirrorButton, EnabledInTheMainStoryAPressDoesNothingMore) {
  mirror().Shown();
  mirror().Enable();
  mirror().Activate();
  for (const char* chapter : {"level1", "level2", "level3"}) {
    track("std")["common"]["chapter"] = chapter;
    Press();
  }
  EXPECT_TRUE(captions.empty());
  EXPECT_TRUE(O(IntButtonMirror::kButton).input);
  EXPECT_FALSE(Locked());
}

TEST_F(MirrorButton, InTheExpeditionItsStateOperationsChangeNothing) {
  game.prg.current = "exp";
  mirror().Enable();
  mirror().Activate();
  mirror().Deactivate();
  EXPECT_FALSE(mirror().IsEnabled());
  EXPECT_FALSE(mirror().IsActive());
  EXPECT_EQ(O(IntButtonMirror::kButton).alpha, 0);
  EXPECT_FALSE(O(IntButtonMirror::kButton).input);
}

// The bonus chapter's rows in order: the first that holds is carried out, each only while the mirror is active.
TEST_F(MirrorButton, TheBonusChapterStartsTheFirstConversationDueUnderTheLock) {
  BonusChapter({"see_livingroom4_mirror4", "dlg_construction4_builder4_1"});
  mirror().Shown();
  mirror().Enable();
  mirror().Activate();
  EXPECT_EQ(O(IntButtonMirror::kActive).alpha, 1);
  EXPECT_EQ(O(IntButtonMirror::kIdle).alpha, 0);
  Press();
  EXPECT_EQ(started, std::vector<std::string>{"dlg_levelext_inv_anna4_1"});
  EXPECT_TRUE(Locked());
  game.int_.Lock(false);
  track("ext")["dlg_levelext_inv_anna4_1"]["done"] = 1;
  Press();
  EXPECT_EQ(started, (std::vector<std::string>{"dlg_levelext_inv_anna4_1", "dlg_levelext_inv_anna4_2"}));
}

TEST_F(MirrorButton, NothingDueOrNotActiveGivesTheIdleFeedback) {
  BonusChapter({"see_livingroom4_mirror4"});
  mirror().Shown();
  mirror().Enable();  // due, but not active
  Press();
  EXPECT_TRUE(started.empty());
  EXPECT_EQ(captions, std::vector<std::string>{IntButtonMirror::kCaptionDisabled});
  EXPECT_FALSE(O(IntButtonMirror::kButton).input);
  EXPECT_TRUE(engine.anim.FramesPlaying(IntButtonMirror::kIdle));
  EXPECT_EQ(Sounds("audio/levelext/sfx/aud_mirror_click"), 1);
  Advance(engine.settings.default_frames + 0.01);
  EXPECT_TRUE(O(IntButtonMirror::kButton).input);
  EXPECT_FALSE(Locked());
}

// A build without the conversations: the press leaves input free and says so once.
TEST_F(MirrorButton, AConversationThisBuildLacksLeavesInputFreeAndIsToldOnce) {
  game.prg.current = "ext";
  track("ext") = Json{{"common", {{"chapter", "levelext"}}}, {"see_livingroom4_mirror4", {{"done", 1}}}};
  mirror().Shown();
  mirror().Enable();
  mirror().Activate();
  Press();
  Press();
  EXPECT_FALSE(Locked());
  int told = 0;
  for (const std::string& line : engine.log.Lines())
    told += line.find("no conversation levelext_inv.dlg_levelext_inv_anna4_1") != std::string::npos;
  EXPECT_EQ(told, 1);
}

TEST_F(MirrorButton, TheOverlayOpensOverHalfASecondAndItsCloseButtonPutsItAway) {
  BonusChapter({"get_mirroramulet4"});
  mirror().Shown();
  mirror().Enable();
  mirror().Activate();
  Press();
  EXPECT_TRUE(O(IntButtonMirror::kBig).visible);
  EXPECT_TRUE(Locked());
  Advance(0.25);
  EXPECT_FALSE(mirror().IsBigMirrorShowed());  // still fading in
  EXPECT_GT(O(IntButtonMirror::kBig).alpha, 0);
  EXPECT_LT(O(IntButtonMirror::kButton).alpha, 1);
  Advance(0.3);
  EXPECT_TRUE(mirror().IsBigMirrorShowed());
  EXPECT_FALSE(Locked());
  EXPECT_TRUE(O(IntButtonMirror::kBig).input);
  EXPECT_FALSE(O(IntButtonMirror::kButton).input);
  EXPECT_EQ(O(IntButtonMirror::kBig).alpha, 1);

  Press(IntButtonMirror::kClose);
  Advance(0.25);
  EXPECT_TRUE(mirror().IsBigMirrorShowed());  // still fading out
  EXPECT_TRUE(Locked());
  Advance(0.3);
  EXPECT_FALSE(mirror().IsBigMirrorShowed());
  EXPECT_FALSE(Locked());
  EXPECT_FALSE(O(IntButtonMirror::kBig).visible);
  EXPECT_FALSE(O(IntButtonMirror::kBig).input);
  EXPECT_EQ(O(IntButtonMirror::kButton).alpha, 1);
  EXPECT_TRUE(O(IntButtonMirror::kButton).input);
}

TEST_F(MirrorButton, TheHubsHideRunsOnAClosedOverlayAndItsShowRunsWhatItIsGiven) {
  game.int_.BigMirrorHide();
  Advance(0.51);
  // Never shown, the button still fades in and takes input.
  EXPECT_EQ(O(IntButtonMirror::kButton).alpha, 1);
  EXPECT_TRUE(O(IntButtonMirror::kButton).input);
  int ran = 0;
  mirror().BigMirrorShow([&ran] { ++ran; });
  Advance(0.49);
  EXPECT_EQ(ran, 0);
  Advance(0.02);
  EXPECT_EQ(ran, 1);
  EXPECT_TRUE(game.interface.widgets.button_mirror.IsBigMirrorShowed());
}

// The hint points at the button while the overlay is closed and at the step's target in it once it is open.
TEST_F(MirrorButton, TheHintPointsAtTheButtonOrIntoTheOpenOverlay) {
  Put(kMirrorPiece, IntButtonMirror::kBig);
  Hint();
  EXPECT_TRUE(Ring(IntButtonMirror::kButton));
  EXPECT_FALSE(Ring(kMirrorPiece));
  hints_rules().DeleteHintFx();
  mirror().BigMirrorShow();
  Advance(0.51);
  Hint();
  EXPECT_TRUE(Ring(kMirrorPiece));
  EXPECT_FALSE(Ring(IntButtonMirror::kButton));
}

}  // namespace
}  // namespace curio::test
