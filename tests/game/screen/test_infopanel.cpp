// The info panel: the rules text by zone, deploy close-up or room and stage, and its slides.
#include "game/screen/int_infopanel_impl.hpp"
#include "game/rules/play_fixture.hpp"
#include "game/widgets/int_infopanel.hpp"

namespace curio::test {
namespace {

using game::IntInfoPanelImpl;

// A mini-game whose stage a test sets; it throws when told to.
class StagedGame : public game::RoomModule {
 public:
  // Both arguments are kept as references to the fixture's fields, so a test can change the stage
  // or the failure after the module has been created. The fields must therefore outlive the
  // module.
  StagedGame(game::Game& g, std::optional<std::string>& stage, bool& fail)
      : game::RoomModule(g, "mg_absorption3"), stage_(stage), fail_(fail) {
    if (!engine().scene.Exists(Name())) engine().scene.Create(Name(), engine::Scene::kRoomHub);
    Declare({game::RoomOp::Info});
  }
  std::optional<std::string> Info() override {
    if (fail_) throw std::runtime_error("no board");
    return stage_;
  }

 private:
  std::optional<std::string>& stage_;
  bool& fail_;
};

// The factories are registered in SetUp, before a test calls Play(), and the mini-game's factory
// hands the fixture's own stage and fail to the module.
class InfoPanelTest : public PlayTest {
 protected:
  std::optional<std::string> stage;
  bool fail = false;
  void SetUp() override {
    PlayTest::SetUp();
    engine.modules.Register(game::IntInfoPanel::kPath, [this] { return std::make_unique<game::IntInfoPanel>(game); });
    rooms = {"rm_a", "mg_absorption3"};
    engine.modules.Register(game::ModulePath("level1", "mg_absorption3"),
                            [this] { return std::make_unique<StagedGame>(game, stage, fail); });
  }
  std::string Key() { return engine.scene.At(IntInfoPanelImpl::kText).text_key; }
  // The lookup is dereferenced without a check, so a test calls this after Play().
  IntInfoPanelImpl& look() { return *engine.modules.Get<IntInfoPanelImpl>(IntInfoPanelImpl::kName); }
  engine::Object& Panel() { return engine.scene.At("int_infopanel"); }
};

// The order of precedence is zone, then close-up, then room. With all three set, as in the last
// row, the key is ifo_researchplace1. The room's stage is appended after an underscore, "2" giving
// ifo_absorption3_2, while no stage and the text "false" both leave the bare key.
TEST_F(InfoPanelTest, TheKeyFollowsZoneCloseUpRoomAndStage) {
  Play();
  Goto("mg_absorption3");
  struct Case {
    std::optional<std::string> stage;
    bool fail;
    std::string zone, inv, key;
  };
  const Case cases[] = {
      {std::nullopt, false, "", "", "ifo_absorption3"},
      {"2", false, "", "", "ifo_absorption3_2"},
      {"false", false, "", "", "ifo_absorption3"},
      {"2", true, "", "", "ifo_absorption3"},           // a failing Info counts as none
      {"2", false, "", "deploy_inv_bag1", "ifo_bag1"},  // a close-up asks no stage
      {"2", false, "zz_researchplace1", "deploy_inv_bag1", "ifo_researchplace1"},
  };
  for (const Case& c : cases) {
    stage = c.stage;
    fail = c.fail;
    // Empty strings are written too, so that a zone or close-up from the row before does not carry
    // over.
    game.cmn.current_zz = c.zone;
    panel.deploy_current = c.inv;
    look().SetInfo();
    EXPECT_EQ(Key(), c.key) << c.zone << " " << c.inv;
  }
}

// Zone and room both have a stage here, "1" and "2". The key ends in _1, so the open zone's Info
// is the one that counts.
TEST_F(InfoPanelTest, AnOpenZoneAnswersWithItsOwnStage) {
  Play();
  game.subroom.zones["zz_researchplace1"].Info = [] { return std::optional<std::string>("1"); };
  game.cmn.current_zz = "zz_researchplace1";
  stage = "2";
  look().SetInfo();
  EXPECT_EQ(Key(), "ifo_researchplace1_1");
  // The count is taken after the first SetInfo, so the check below measures the sound of the
  // second change alone.
  const int sounds = Sounds("audio/aud_hint_txt_sfx");
  // A direct change takes at once, with the sound.
  game.subroom.zones["zz_researchplace1"].Info = [] { return std::optional<std::string>("2"); };
  look().SetInfo();
  EXPECT_EQ(Key(), "ifo_researchplace1_2");
  EXPECT_EQ(Sounds("audio/aud_hint_txt_sfx"), sounds + 1);
}

// The panel takes input only while it stands at y 700. Showing makes it visible at once but gives
// input after the slide; hiding takes input at once but keeps it visible until it has reached 792.
TEST_F(InfoPanelTest, ShowSlidesUpThenTakesInputHideSlidesAway) {
  Play();
  Goto("mg_absorption3");
  game.interface.InfoPanelShow();
  EXPECT_TRUE(Panel().visible);
  EXPECT_FALSE(Panel().input);
  EXPECT_EQ(Key(), "ifo_absorption3");
  Advance(0.61);
  EXPECT_EQ(engine.scene.At("int_infopanel_impl").y, 700);
  EXPECT_TRUE(Panel().input);
  game.interface.InfoPanelHide();
  EXPECT_FALSE(Panel().input);
  EXPECT_TRUE(Panel().visible);
  Advance(0.61);
  EXPECT_EQ(engine.scene.At("int_infopanel_impl").y, 792);
  EXPECT_FALSE(Panel().visible);
  EXPECT_FALSE(Panel().active);
}

// Update changes the key between the two fades. At 0.1 s the old key still stands, by 0.21 s the
// new one is set while the text is faded, and by 0.41 s the alpha is back at 1.
TEST_F(InfoPanelTest, UpdateFadesTheTextOutAndInWithTheNewKey) {
  Play();
  Goto("mg_absorption3");
  game.interface.InfoPanelShow();
  Advance(0.61);
  stage = "2";
  game.interface.widgets.infopanel.Update();
  Advance(0.1);
  EXPECT_EQ(Key(), "ifo_absorption3");
  Advance(0.11);
  EXPECT_EQ(Key(), "ifo_absorption3_2");
  Advance(0.2);
  EXPECT_EQ(engine.scene.At(IntInfoPanelImpl::kText).alpha, 1);
}

}  // namespace
}  // namespace curio::test
