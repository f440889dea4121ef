#include <fstream>

#include "support/fixture.hpp"

using namespace curio::engine;
using curio::test::EngineTest;

namespace {

class Counter : public Module {
 public:
  Counter() : Module("counter") {
    Publish("Hit", [this](const Args& a) {
      ++hits;
      last = a;
      return Json(hits);
    });
  }
  int hits = 0;
  Args last;
};

class ModulesTest : public EngineTest {
 protected:
  void SetUp() override {
    engine.modules.Register("assets/test/mod_counter", [] { return std::make_unique<Counter>(); });
  }
};

TEST_F(ModulesTest, BusDeliversInOrderAndToleratesUnsubscribingDuringSend) {
  std::vector<std::string> got;
  Bus::SubId second = 0;
  engine.bus.Subscribe("Event_X", [&](const Json& f) {
    got.push_back("first " + f.value("v", std::string()));
    engine.bus.Unsubscribe(second);
  });
  second = engine.bus.Subscribe("Event_X", [&](const Json&) { got.push_back("second"); });
  engine.bus.Subscribe("Event_Y", [&](const Json&) { got.push_back("y"); });
  engine.bus.Send("Event_X", {{"v", "1"}});
  engine.bus.Send("Event_X", {{"v", "2"}});
  EXPECT_EQ(got, (std::vector<std::string>{"first 1", "first 2"}));
  EXPECT_TRUE(engine.bus.WasSent("Event_X"));

  EXPECT_TRUE(engine.bus.Request("Command_Nobody").is_null());
  engine.bus.Respond("Command_Sum", [](const Json& f) { return Json{{"sum", f["a"].get<int>() + f["b"].get<int>()}}; });
  EXPECT_EQ(engine.bus.Request("Command_Sum", {{"a", 2}, {"b", 3}})["sum"], 5);
  EXPECT_EQ(engine.bus.Request(msg::kIsLevelLoading)["loading"], 0);
  engine.SetLevelLoading(true);
  EXPECT_EQ(engine.bus.Request(msg::kIsLevelLoading)["loading"], 1);
}

TEST_F(ModulesTest, LoadGivesAFreshInstanceFoundAgainByNamedTriggers) {
  auto* a = dynamic_cast<Counter*>(engine.modules.Load("assets/test/mod_counter"));
  ASSERT_NE(a, nullptr);
  EXPECT_TRUE(engine.modules.Exists("counter"));
  Make("spr_btn", Scene::kLevel, {0, 0, 10, 10});
  engine.scene.Bind("spr_btn", Trigger::Down, Handler::Named("counter.Hit", {"extra"}));
  engine.input.Tap(5, 5);
  EXPECT_EQ(a->hits, 1);
  EXPECT_EQ(a->last, (Args{"spr_btn", "extra"}));

  auto* b = engine.modules.Get<Counter>("counter");
  EXPECT_EQ(b, a);
  engine.modules.Load("assets/test/mod_counter");
  b = engine.modules.Get<Counter>("counter");
  EXPECT_EQ(b->hits, 0) << "a reload keeps no state";
  engine.input.Tap(5, 5);
  EXPECT_EQ(b->hits, 1);

  EXPECT_EQ(engine.modules.Load("assets/test/mod_nothing"), nullptr);
  EXPECT_TRUE(engine.log.Contains("assets/test/mod_nothing"));
  engine.scene.Bind("spr_btn", Trigger::Down, Handler::Named("nobody.Hit"));
  engine.input.Tap(5, 5);
  EXPECT_TRUE(engine.log.Contains("trigger target not found: nobody.Hit"));
}

TEST_F(ModulesTest, LevelSwitchRunsAfterTheCurrentCallbackReturns) {
  engine.modules.Load("assets/test/mod_counter");
  Make("spr_old", Scene::kLevel, {0, 0, 10, 10});
  int subscribed = 0;
  engine.bus.Subscribe("Event_Keep", [&](const Json&) { ++subscribed; });
  std::vector<std::string> steps;
  engine.scene.Bind("spr_old", Trigger::Down, Handler([&](const PointerEvent&) {
    engine.SwitchLevel([&] {
      steps.push_back("start");
      EXPECT_FALSE(engine.modules.Exists("counter"));
      EXPECT_FALSE(engine.scene.Exists("spr_old"));
      engine.modules.Load("assets/test/mod_counter");
    });
    steps.push_back("after request");
    EXPECT_TRUE(engine.scene.Exists("spr_old"));
    return Json();
  }));
  engine.input.Tap(5, 5);
  EXPECT_EQ(steps, (std::vector<std::string>{"after request", "start"}));
  EXPECT_TRUE(engine.modules.Exists("counter"));
  engine.bus.Send("Event_Keep");
  EXPECT_EQ(subscribed, 1) << "subscriptions survive a switch";
}

TEST_F(ModulesTest, LevelSwitchFromATimerEndRunsBeforeLaterEnds) {
  engine.timers.Create("tmr_go", Scene::kLevelInternal, 1);
  engine.timers.Create("tmr_later", Scene::kLevelInternal, 2);
  bool later = false, started = false;
  engine.scene.Bind("tmr_go", Trigger::End, Handler([&](const PointerEvent&) {
    engine.SwitchLevel([&] { started = true; });
    return Json();
  }));
  engine.scene.Bind("tmr_later", Trigger::End, Handler([&](const PointerEvent&) {
    later = true;
    return Json();
  }));
  engine.timers.Play("tmr_go");
  engine.timers.Play("tmr_later");
  Advance(5);
  EXPECT_TRUE(started);
  EXPECT_FALSE(later) << "the old level's timers went with its scene";
}

TEST_F(ModulesTest, SceneDataBuildsObjectsWithTriggersAndReportsBadFiles) {
  Json doc = Json::parse(R"({
    "parent": "kelm_level",
    "objects": [
      {"name": "obj_room", "rect": [0, 0, 1024, 768], "children": [
        {"name": "spr_key", "rect": [100, 100, 40, 40], "input": false, "on": {"down": "counter.Hit"}},
        {"name": "grm_exit", "rect": [900, 300, 100, 200], "on": {"down": {"call": "counter.Hit", "args": [7]}}}
      ]},
      {"name": "anm_fire", "frame_time": 2.5, "visible": false}
    ]})");
  ASSERT_TRUE(engine.scenedata.LoadJson(doc, "test"));
  EXPECT_EQ(engine.scene.ParentName("spr_key"), "obj_room");
  EXPECT_FALSE(Find("spr_key")->input);
  EXPECT_EQ(Find("anm_fire")->frame_time, 2.5);
  auto* c = dynamic_cast<Counter*>(engine.modules.Load("assets/test/mod_counter"));
  engine.input.TapObject("grm_exit");
  EXPECT_EQ(c->last, (Args{"grm_exit", 7}));

  struct Case {
    const char* text;
    const char* place;
  } bad[] = {
      {R"({"objects": [{"name": "spr_a", "rect": [1, 2, 3]}]})", "objects[0].rect"},
      {R"({"objects": [{"name": "spr_a", "on": {"tap": "m.op"}}]})", "objects[0].on.tap"},
      {R"({"objects": [{"name": "obj_a", "children": [{"name": "spr_b", "visible": 1}]}]})",
       "objects[0].children[0].visible"},
      {R"({"objects": [{"rect": [0, 0, 1, 1]}]})", "objects[0]"},
      {R"({"objects": [{"name": "spr_a", "on": {"down": "noop"}}]})", "objects[0].on.down"},
      {R"({"things": []})", "objects"},
  };
  for (const auto& b : bad) {
    std::string err;
    EXPECT_FALSE(engine.scenedata.LoadJson(Json::parse(b.text), "bad.json", &err)) << b.text;
    EXPECT_NE(err.find(std::string("bad.json: ") + b.place), std::string::npos) << err;
  }
  EXPECT_FALSE(engine.scene.Exists("spr_a")) << "a bad file builds nothing";

  std::string file = dir.str() + "/broken.json";
  std::ofstream(file) << "{\"objects\": [ {\"name\": ";
  std::string err;
  EXPECT_FALSE(engine.scenedata.LoadFile(file, &err));
  EXPECT_NE(err.find("broken.json"), std::string::npos);
  EXPECT_NE(err.find("parse"), std::string::npos) << err;
}

TEST_F(ModulesTest, ModuleSceneDataComesFromTheAssetsFolder) {
  EXPECT_EQ(SceneData::FileFor("/a", "assets/levels/level1/rm_x/mod_x"), "/a/scenes/levels/level1/rm_x/mod_x.json");
  engine.settings.assets_dir = dir.str();
  std::filesystem::create_directories(dir.path() / "scenes/test");
  std::ofstream(dir.path() / "scenes/test/mod_counter.json") << R"({"objects": [{"name": "spr_from_file"}]})";
  engine.modules.Load("assets/test/mod_counter");
  EXPECT_TRUE(engine.scene.Exists("spr_from_file"));
}

}  // namespace
