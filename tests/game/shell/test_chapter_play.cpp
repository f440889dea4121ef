// Plays a two-room chapter: a pickup in one room, a use with its animation in the other, then a level switch
// and back; the saved state and the rebuilt rooms must agree with what was done.
#include <fstream>

#include "support/game_fixture.hpp"

namespace curio::test {
namespace {

using engine::Handler;
using engine::Json;
using engine::PointerEvent;
using engine::Rect;
using engine::Trigger;

class ChapterPlay : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    AddRoom("level1", "rm_a", {{"Init", [this](TestRoom& r) { BuildRoomA(r); }}});
    AddRoom("level1", "rm_b", {{"Init", [this](TestRoom& r) { BuildRoomB(r); }}});
    AddChapter("level1", "std", "rm_a", {"rm_a", "rm_b"}, {"get_key", "use_key"});
    Start();
    MakeProfile("Ann");
  }

  engine::Object& Obj(const std::string& name, const std::string& parent, Rect rect) {
    engine::Object& o = engine.scene.Create(name, parent);
    o.rect = rect;
    return o;
  }
  void OnTap(const std::string& name, std::function<void()> f) {
    engine.scene.Bind(name, Trigger::Down, Handler([f](const PointerEvent&) {
                        f();
                        return Json();
                      }));
  }

  // Room A: the key lies here; a gate leads to room B.
  void BuildRoomA(TestRoom& r) {
    game::Game& g = r.game;
    Obj("spr_a_key", "rm_a", {100, 100, 50, 50});
    OnTap("spr_a_key", [&g] {
      if (g.cmn.IsEventDone("get_key")) return;
      g.cmn.SetEventDone("get_key");
      g.cmn.CallEventHandler("get_key", "");
    });
    Obj("grm_a_b", "rm_a", {900, 300, 100, 100});
    OnTap("grm_a_b", [&g] { g.common.GotoRoom("rm_b", 1, false); });
    // The inventory change, anywhere; the final state, in the room.
    g.cmn.AddSubscriber(
        "get_key",
        [this, &g] {
          g.int_.InventoryItemAdd("inv_key", "", "", nullptr);
          engine::Object& item = Obj("inv_key", engine::Scene::kInterface, {500, 700, 40, 40});
          item.drag = true;
          engine.scene.Bind("inv_key", Trigger::Drop, Handler::Named("rm_b.use_key"));
        },
        "");
    g.cmn.AddSubscriber(
        "get_key", [this] { engine.scene.Delete("spr_a_key"); }, "rm_a");
  }

  // Room B: the key opens the door, with its animation and input locked meanwhile.
  void BuildRoomB(TestRoom& r) {
    game::Game& g = r.game;
    Obj("obj_b_door", "rm_b", {400, 300, 100, 100});
    Obj("anm_b_door", "rm_b", {400, 300, 100, 100});
    Obj("spr_b_door_open", "rm_b", {400, 300, 100, 100}).visible = false;
    Obj("grm_b_a", "rm_b", {0, 300, 100, 100});
    OnTap("grm_b_a", [&g] { g.common.GotoRoom("rm_a", 1, false); });
    auto take_key = [this, &g] {
      g.int_.InventoryItemRemove("inv_key");
      engine.scene.Delete("inv_key");
    };
    auto door_open = [this] {
      engine.scene.Delete("obj_b_door");
      engine.scene.At("spr_b_door_open").visible = true;
    };
    g.cmn.AddSubscriber("use_key", take_key, "");
    g.cmn.AddSubscriber("use_key", door_open, "rm_b");
    g.cmn.AddSubscriber("use_key_inv", take_key, "");
    g.cmn.AddSubscriber("use_key_end", door_open, "rm_b");
    engine::Engine* e = &engine;
    r.Publish("use_key", [e, &g](const engine::Args&) -> Json {
      if (!e->scene.HitTest("inv_key", "obj_b_door")) return false;
      g.int_.Lock(true);
      g.cmn.CallEventHandler("use_key_inv", "");
      g.cmn.AnimPlay(
          "anm_b_door",
          [&g] {
            g.cmn.SetEventDone("use_key");
            g.cmn.CallEventHandler("use_key_end", "");
            g.int_.Lock(false);
          },
          "");
      return true;
    });
  }

  bool Has(const std::string& name) { return engine.scene.Exists(name); }
  void Go(const std::string& gate) {
    engine.input.TapObject(gate);
    FinishSwitch();
  }
};

TEST_F(ChapterPlay, PickUpUseLeaveSwitchAndComeBack) {
  Start("level1");
  FinishSwitch();
  ASSERT_EQ(game.room.GetCurrent(), "rm_a");

  // The pickup.
  engine.input.TapObject("spr_a_key");
  EXPECT_TRUE(game.cmn.IsEventDone("get_key"));
  EXPECT_EQ(ui.inventory, (std::vector<std::string>{"inv_key"}));
  EXPECT_FALSE(Has("spr_a_key"));

  Go("grm_a_b");
  ASSERT_EQ(game.room.GetCurrent(), "rm_b");

  // The use: input is locked for the animation, the event is done at its end.
  EXPECT_EQ(engine.input.DragDropOn("inv_key", "obj_b_door"), Json(true));
  EXPECT_TRUE(ui.locked);
  EXPECT_TRUE(ui.inventory.empty());
  EXPECT_FALSE(game.cmn.IsEventDone("use_key"));
  EXPECT_EQ(engine.input.TapObject("grm_b_a"), kTestLock);
  engine.Advance(engine.settings.default_frames + 0.01);
  EXPECT_FALSE(ui.locked);
  EXPECT_TRUE(game.cmn.IsEventDone("use_key"));
  EXPECT_TRUE(Find("spr_b_door_open")->visible);

  // Leaving saves the game.
  Go("grm_b_a");
  ASSERT_EQ(game.room.GetCurrent(), "rm_a");
  {
    std::ifstream in(engine.profiles.FilePath("Ann"));
    const Json disk = Json::parse(in)["kelm_global"]["progress"]["std"];
    EXPECT_EQ(disk["get_key"]["done"], 1);
    EXPECT_EQ(disk["use_key"]["done"], 1);
    EXPECT_EQ(disk["common"]["currentroom"], "rm_a");
  }

  // To the menu and back: everything is rebuilt from the saved progress.
  game.SwitchLevel("menu", std::string("game"));
  ui = InterfaceRecord{};
  game.SwitchLevel("level1", std::nullopt);
  FinishSwitch();
  EXPECT_EQ(game.room.GetCurrent(), "rm_a");
  EXPECT_TRUE(ui.inventory.empty());
  EXPECT_FALSE(Has("inv_key"));
  EXPECT_FALSE(Has("spr_a_key"));
  EXPECT_TRUE(game.cmn.IsEventDone("get_key") && game.cmn.IsEventDone("use_key"));
  // Room B's final state waits until it is entered.
  EXPECT_TRUE(Has("obj_b_door"));
  Go("grm_a_b");
  EXPECT_FALSE(Has("obj_b_door"));
  EXPECT_TRUE(Find("spr_b_door_open")->visible);
  EXPECT_TRUE(game.cmn.event_queue.empty());
}

}  // namespace
}  // namespace curio::test
