// The scene and mini-game frames as a chapter's plain-task scenes and reward-leaving mini-games use them: a scene
// whose tasks are on the task panel alone, and a mini-game that stays on screen after its win until both of its
// rewards are taken.
#include "game/rooms/ho_frame.hpp"
#include "game/rooms/mg_frame.hpp"
#include "game/rooms/room_changes.hpp"
#include "game/shell/messages.hpp"
#include "tests/game/rules/play_fixture.hpp"

namespace curio::test {
namespace {

// A scene of three tasks without a strip; its win gives a cup.
class PlainScene : public game::HoFrame {
 public:
  explicit PlainScene(game::Game& g) : HoFrame(g, "ho_plain5", "level1", "rm_a", 3, "inv_cup5") {
    sliding = false;
    auto& s = engine().scene;
    s.Create(Name(), engine::Scene::kRoomHub).rect = {0, 0, 1024, 768};
    for (const char* o :
         {"spr_plain5_obj_1", "spr_plain5_obj_2", "spr_plain5_obj_3", "spr_plain5_win", "obj_plain5_panel"})
      s.Create(o, Name()).rect = {0, 0, 20, 20};
  }
};

// A board of three moves kept in the win entry; the win leaves two rewards to take.
class PrizeGame : public game::MiniGameFrame {
 public:
  explicit PrizeGame(game::Game& g) : MiniGameFrame(g, "mg_prize5", "level1", "rm_a", "") {
    win_anim = "anm_prize5_win";
    auto& s = engine().scene;
    s.Create(Name(), engine::Scene::kRoomHub).rect = {0, 0, 1024, 768};
    for (const char* o : {"spr_prize5_back", "anm_prize5_win", "spr_prize5_cup5", "spr_prize5_key5", "gfx_prize5_cup5",
                          "spr_prize5_key5_shadow"})
      s.Create(o, Name()).rect = {0, 0, 20, 20};
  }
  void Init() override {
    InitFrame([] {}, nullptr, "spr_prize5_back");
    InitRewards({{"get_cup5", "spr_prize5_cup5", {"gfx_prize5_cup5"}},
                 {"get_key5", "spr_prize5_key5", {"spr_prize5_key5_shadow"}}});
  }
  void Reset() override { (*Entry())["moves"] = 0; }
  // A move is saved at once; the third one wins.
  void Move() {
    Json& e = *Entry();
    e["moves"] = e.value("moves", 0) + 1;
    if (e["moves"] == 3) PlayWinAnim();
  }

 protected:
  void OnFirstStart() override { (*Entry())["moves"] = 0; }
};

class SceneFrames : public PlayTest {
 protected:
  void SetUp() override {
    PlayTest::SetUp();
    engine.modules.Register(game::ModulePath("level1", "ho_plain5"),
                            [this] { return std::make_unique<PlainScene>(game); });
    engine.modules.Register(game::ModulePath("level1", "mg_prize5"),
                            [this] { return std::make_unique<PrizeGame>(game); });
    rooms.insert(rooms.begin(), {"ho_plain5", "mg_prize5"});
    rows = {{"opn_plain5", "rm_a"},      {"win_plain5", "ho_plain5"}, {"opn_prize5", "mg_prize5"},
            {"win_prize5", "mg_prize5"}, {"get_cup5", "mg_prize5"},   {"get_key5", "mg_prize5"}};
    Play();
  }
  bool Locked() const {
    const engine::Object* l = engine.scene.Find("obj_int_lock");
    return l && l->input;
  }
  bool Has(const std::string& o) const { return engine.scene.Exists(o); }
  Json& entry(const std::string& event) { return track()[event]; }
  PrizeGame& prize() { return *engine.modules.Get<PrizeGame>("mg_prize5"); }
};

TEST_F(SceneFrames, APlainSceneListsItsTasksKeepsItsFindsAndWinsBackToItsRoom) {
  Goto("ho_plain5");
  EXPECT_EQ(entry("opn_plain5")["done"], 1);
  EXPECT_EQ(entry("win_plain5")["start"], 1);
  ASSERT_EQ(panel.tasks.size(), 3u);
  EXPECT_EQ(panel.tasks[2]["name"], "tsk_plain5_obj_3");
  // Without a strip every task's object may be found from the start, and a find locks nothing.
  for (int n = 1; n <= 3; ++n) EXPECT_TRUE(engine.scene.At("spr_plain5_obj_" + std::to_string(n)).input) << n;
  engine.scene.Fire("spr_plain5_obj_2", engine::Trigger::Down);
  EXPECT_FALSE(Locked());
  EXPECT_EQ(entry("win_plain5")["found"], Json::parse(R"([{"task":"obj_2","object":"spr_plain5_obj_2"}])"));

  // Left half-played and entered again after a reload: the find is gone again, the others are still there.
  engine.profiles.SaveAll();
  game.SwitchLevel("menu", std::string("game"));
  NextFrame();
  game.SwitchLevel("level1", std::nullopt);
  NextFrame();
  FinishSwitch();
  Goto("ho_plain5");
  EXPECT_FALSE(Has("spr_plain5_obj_2"));
  EXPECT_TRUE(Has("spr_plain5_obj_1"));

  engine.scene.Fire("spr_plain5_obj_1", engine::Trigger::Down);
  engine.scene.Fire("spr_plain5_obj_3", engine::Trigger::Down);
  EXPECT_EQ(entry("win_plain5")["done"], 1);
  engine.bus.Send(game::msg::Event_DialogHo_Show);
  Advance(0.61);
  EXPECT_FALSE(Locked());
  engine.scene.Fire("obj_int_dialog_ho_button", engine::Trigger::Down);
  FinishSwitch();
  Advance(1);
  EXPECT_EQ(game.room.GetCurrent(), "rm_a");
  EXPECT_FALSE(Has("obj_plain5_panel"));
}

TEST_F(SceneFrames, AMiniGameSavesItsMovesResetsAndAfterTheWinStaysUntilBothRewardsAreTaken) {
  Goto("mg_prize5");
  EXPECT_EQ(entry("opn_prize5")["done"], 1);
  EXPECT_EQ(entry("win_prize5")["start"], 1);
  EXPECT_EQ(entry("win_prize5")["skiptimer"], 1);
  EXPECT_EQ(panel.info_shows, 1);
  EXPECT_EQ(rules().hint["get_cup5"], Json::parse(R"({"type":"get","get_obj":"spr_prize5_cup5","room":"mg_prize5"})"));
  prize().Move();
  prize().Move();
  EXPECT_EQ(entry("win_prize5")["moves"], 2);
  rules().ButtonReset_Click();
  EXPECT_EQ(entry("win_prize5")["moves"], 0);
  // Left and entered again: the first-start board is not written twice.
  prize().Move();
  Goto("rm_a");
  Goto("mg_prize5");
  EXPECT_EQ(entry("win_prize5")["moves"], 1);
  prize().Move();
  prize().Move();
  EXPECT_TRUE(Locked());
  Advance(engine.settings.default_frames + 0.01);
  EXPECT_FALSE(Locked());
  EXPECT_EQ(entry("win_prize5")["done"], 1);

  // Won, the game stays; the first reward leaves the player in it, the second leads back.
  FinishSwitch();
  EXPECT_EQ(game.room.GetCurrent(), "mg_prize5");
  engine.scene.Fire("spr_prize5_key5", engine::Trigger::Down);
  EXPECT_EQ(entry("get_key5")["done"], 1);
  EXPECT_FALSE(Has("spr_prize5_key5_shadow"));
  FinishSwitch();
  EXPECT_EQ(game.room.GetCurrent(), "mg_prize5");
  engine.scene.Fire("spr_prize5_cup5", engine::Trigger::Down);
  EXPECT_EQ(entry("get_cup5")["done"], 1);
  EXPECT_FALSE(Has("gfx_prize5_cup5"));
  FinishSwitch();
  EXPECT_EQ(game.room.GetCurrent(), "rm_a");
}

// The skip button's road: the win animation at once, the win not counted as the player's own.
TEST_F(SceneFrames, SkippingAMiniGamePlaysItsWinAnimationAndMarksTheSkip) {
  Goto("mg_prize5");
  rules().ButtonSkip_Click(true);
  EXPECT_TRUE(Locked());
  Advance(engine.settings.default_frames + 0.01);
  EXPECT_EQ(entry("win_prize5")["done"], 1);
  EXPECT_EQ(entry("win_prize5")["skip_clk"], true);
  EXPECT_FALSE(Locked());
}

}  // namespace
}  // namespace curio::test
