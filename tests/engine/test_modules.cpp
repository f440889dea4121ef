#include <fstream>
#include <map>
#include <memory>

#include "support/fixture.hpp"
#include "support/scene_files.hpp"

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
  engine.modules.Unload("counter");  // `b` goes once the next callback returns
  EXPECT_FALSE(engine.modules.Exists("counter"));
  engine.input.Tap(5, 5);
  EXPECT_TRUE(engine.log.Contains("trigger target not found: counter.Hit"));
  b = dynamic_cast<Counter*>(engine.modules.Load("assets/test/mod_counter"));
  EXPECT_EQ(engine.modules.Get<Counter>("counter"), b);

  EXPECT_EQ(engine.modules.Load("assets/test/mod_nothing"), nullptr);
  EXPECT_TRUE(engine.log.Contains("assets/test/mod_nothing"));
  // A path registered with no maker is not registered at all, and loading it makes nothing.
  engine.modules.Register("assets/test/mod_counter", nullptr);
  EXPECT_FALSE(engine.modules.Registered("assets/test/mod_counter"));
  EXPECT_EQ(engine.modules.Load("assets/test/mod_counter"), nullptr);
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

TEST_F(ModulesTest, ASwitchThatWaitsForAFrameRunsAtTheStartOfTheNextAdvance) {
  Make("spr_old", Scene::kLevel, {0, 0, 10, 10});
  std::vector<std::string> steps;
  engine.timers.Create("tmr_old", Scene::kLevelInternal, 0.5);
  engine.scene.Bind("tmr_old", Trigger::End, Handler([&](const PointerEvent&) {
                      steps.push_back("old timer");
                      return Json();
                    }));
  engine.timers.Play("tmr_old");
  engine.scene.Bind("spr_old", Trigger::Down, Handler([&](const PointerEvent&) {
                      engine.SwitchLevel([&] { steps.push_back("start"); }, true);
                      return Json();
                    }));
  engine.input.Tap(5, 5);
  // The callback has returned, but the frame has not come yet: the old level is still there to be drawn.
  EXPECT_TRUE(steps.empty());
  EXPECT_TRUE(engine.SwitchPending());
  EXPECT_TRUE(engine.scene.Exists("spr_old"));
  engine.RunPending();
  EXPECT_TRUE(steps.empty());
  // The next frame starts with the switch, before the clock moves: the old level's timer never ends.
  Advance(1);
  EXPECT_EQ(steps, std::vector<std::string>{"start"});
  EXPECT_FALSE(engine.scene.Exists("spr_old"));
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
  EXPECT_EQ(Find("anm_fire")->more->frame_time, 2.5);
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

// Whether every object's chain of parents ends at a root within the scene's size.
bool FiniteTree(const Scene& scene, const std::vector<std::string>& names) {
  for (const auto& n : names) {
    const Object* o = scene.Find(n);
    for (size_t steps = 0; o; o = o->parent)
      if (++steps > scene.Size()) return false;
  }
  return true;
}

TEST_F(ModulesTest, SceneDataRefusesRecordsThatWouldReplaceARootOrGoUnderThemselves) {
  Make("obj_top");
  Make("obj_mid", "obj_top");
  struct Case {
    const char* text;
    const char* place;
    const char* why;
  } bad[] = {
      {R"({"objects": [{"name": "kelm_level"}]})", "objects[0]", "\"kelm_level\" is the name of a scene root"},
      {R"({"parent": "obj_top", "objects": [{"name": "spr_ok"}, {"name": "room_hub"}]})", "objects[1]",
       "\"room_hub\" is the name of a scene root"},
      {R"({"objects": [{"name": "obj_a", "children": [{"name": "obj_a"}]}]})", "objects[0].children[0]",
       "\"obj_a\" would be placed under itself"},
      {R"({"objects": [{"name": "obj_x", "children": [{"name": "obj_y", "children": [{"name": "obj_x"}]}]}]})",
       "objects[0].children[0].children[0]", "under itself"},
      {R"({"parent": "obj_top", "objects": [{"name": "obj_top"}]})", "objects[0]", "under itself"},
      {R"({"objects": [{"name": "obj_top", "parent": "obj_mid"}]})", "objects[0]", "under itself"},
      {R"({"objects": [{"name": "obj_b"}, {"name": "obj_c", "parent": "obj_b"},
                       {"name": "obj_b", "parent": "obj_c"}]})",
       "objects[2]", "under itself"},
      {R"({"objects": [{"name": "spr_far", "z": 1e300}]})", "objects[0].z", "whole number"},
      {R"({"objects": [{"name": "spr_far", "z": "1"}]})", "objects[0].z", "must be a number"},
      {R"({"objects": [{"name": "spr_half", "z": 1.5}]})", "objects[0].z", "whole number"},
      {R"({"objects": [{"name": "spr_half", "z": -0.5}]})", "objects[0].z", "whole number"},
  };
  for (const auto& b : bad) {
    std::string err;
    EXPECT_FALSE(engine.scenedata.LoadJson(Json::parse(b.text), "rooms.json", &err)) << b.text;
    EXPECT_NE(err.find(std::string("rooms.json: ") + b.place + ": "), std::string::npos) << err;
    EXPECT_NE(err.find(b.why), std::string::npos) << err;
  }
  EXPECT_EQ(engine.scene.ParentName("obj_mid"), "obj_top");
  EXPECT_EQ(engine.scene.ParentName("obj_top"), Scene::kLevel);
  EXPECT_FALSE(engine.scene.Exists("spr_ok")) << "a refused file builds nothing";
  for (const char* root : {Scene::kLevel, Scene::kRoomHub}) EXPECT_TRUE(Find(root)->IsRoot());

  // Replacing an object elsewhere in the tree stays allowed, as a reloaded module does.
  ASSERT_TRUE(engine.scenedata.LoadJson(
      Json::parse(R"({"objects": [{"name": "obj_mid", "z": 2147483647, "children": [{"name": "obj_top2"}]}]})"), "r"));
  EXPECT_EQ(engine.scene.ParentName("obj_mid"), Scene::kLevel);
  EXPECT_EQ(Find("obj_mid")->z, 2147483647);
  EXPECT_TRUE(FiniteTree(engine.scene, {"obj_top", "obj_mid", "obj_top2"}));

  // Asked directly, the scene never makes an object its own parent either.
  engine.scene.Create("obj_top", "obj_top");
  EXPECT_TRUE(Find("obj_top")->IsRoot());
}

// A file placed once is checked again against the scene as it stands at each load: what was above its parent
// then may have changed.
TEST_F(ModulesTest, SceneDataChecksAFileAgainstTheSceneAsItStandsAtEveryLoad) {
  Make("obj_room");
  const std::string file = dir.str() + "/holder.json";
  std::ofstream(file) << R"({"parent": "obj_room", "objects": [{"name": "obj_holder"}]})";
  ASSERT_TRUE(engine.scenedata.LoadFile(file));
  EXPECT_EQ(engine.scene.ParentName("obj_holder"), "obj_room");

  // The room now lies under an object of the record's name: building it would replace the room's own parent.
  engine.scene.Delete("obj_holder");
  Make("obj_holder");
  ASSERT_TRUE(engine.scene.Attach("obj_room", "obj_holder"));
  std::string err;
  EXPECT_FALSE(engine.scenedata.LoadFile(file, &err));
  EXPECT_NE(err.find("\"obj_holder\" would be placed under itself"), std::string::npos) << err;
  EXPECT_EQ(engine.scene.ParentName("obj_room"), "obj_holder");
  EXPECT_TRUE(FiniteTree(engine.scene, {"obj_room", "obj_holder"}));

  // And once the room is back where it was, the file builds again.
  ASSERT_TRUE(engine.scene.Attach("obj_room", Scene::kLevel));
  EXPECT_TRUE(engine.scenedata.LoadFile(file));
  EXPECT_EQ(engine.scene.ParentName("obj_holder"), "obj_room");
}

// A record whose parent exists neither in the file nor in the scene is not built (it would be a root of its own,
// over everything), nor anything under it, with an error in every build; the rest of the file is built.
TEST_F(ModulesTest, SceneDataRecordsUnderAnUnknownParentAreNotBuilt) {
  Json doc = Json::parse(R"({"objects": [
      {"name": "obj_kept", "rect": [0, 0, 10, 10]},
      {"name": "spr_kept_a", "parent": "obj_kept"},
      {"name": "obj_stray", "parent": "obj_nowhere", "rect": [0, 0, 1024, 768], "input": true,
       "children": [{"name": "spr_stray_child"}]},
      {"name": "spr_kept_b", "parent": "obj_kept"}]})");
  EXPECT_TRUE(engine.scenedata.LoadJson(doc, "stray.json"));
  EXPECT_TRUE(engine.scene.Exists("obj_kept"));
  // A record after the one left out goes under its own parent again.
  EXPECT_EQ(engine.scene.ParentName("spr_kept_a"), "obj_kept");
  EXPECT_EQ(engine.scene.ParentName("spr_kept_b"), "obj_kept");
  EXPECT_FALSE(engine.scene.Exists("obj_stray"));
  EXPECT_FALSE(engine.scene.Exists("spr_stray_child"));
  EXPECT_TRUE(engine.log.Contains(
      "Error:: Scene data: stray.json: \"obj_stray\" is not built: its parent \"obj_nowhere\" does not exist"));
}

// A record goes under the object its parent's record built, wherever that record stands in the file, but never under
// one that a later record took away: a record of the same name replaces the earlier object and all under it.
TEST_F(ModulesTest, SceneDataRecordsGoUnderTheObjectTheirParentsRecordBuiltWhileItStands) {
  Json doc = Json::parse(R"({"objects": [
      {"name": "obj_outer", "children": [
          {"name": "obj_inner", "children": [{"name": "spr_deep"}]},
          {"name": "spr_after_deep"}]},
      {"name": "spr_back_inside", "parent": "obj_inner"},
      {"name": "obj_twice", "children": [{"name": "spr_first_child"}]},
      {"name": "spr_kept_child", "parent": "spr_first_child"},
      {"name": "obj_twice", "x": 2},
      {"name": "spr_late", "parent": "spr_first_child"},
      {"name": "spr_again", "parent": "obj_twice"}]})");
  EXPECT_TRUE(engine.scenedata.LoadJson(doc, "places.json"));
  EXPECT_EQ(engine.scene.Children("obj_outer"), (std::vector<std::string>{"obj_inner", "spr_after_deep"}));
  EXPECT_EQ(engine.scene.Children("obj_inner"), (std::vector<std::string>{"spr_deep", "spr_back_inside"}));
  EXPECT_FALSE(engine.scene.Exists("spr_first_child"));
  EXPECT_FALSE(engine.scene.Exists("spr_kept_child"));
  EXPECT_FALSE(engine.scene.Exists("spr_late"));
  EXPECT_TRUE(engine.log.Contains(
      "Error:: Scene data: places.json: \"spr_late\" is not built: its parent \"spr_first_child\" does not exist"));
  EXPECT_EQ(engine.scene.At("obj_twice").x, 2);
  EXPECT_EQ(engine.scene.Children("obj_twice"), (std::vector<std::string>{"spr_again"}));
  EXPECT_EQ(engine.scene.Size(), Scene::kFixedRoots.size() + 7);
}

// A file read from its text builds what the library's document of the same text builds, with the same numbers of
// the same kinds, or fails with the same message; each object has the properties PropertiesFromJson gives its record.
TEST_F(ModulesTest, SceneDataReadFromTextBuildsWhatTheParsedDocumentBuilds) {
  const std::string texts[] = {
      // Keys out of order, a key given twice (the last counts), escapes in keys and texts, every kind of number.
      R"({"objects": [{"x": 3, "name": "spr_a", "x": -4, "text": "a\"b\\c\/d\n\t\b\f\r", "y": 1.5e2, "z": -7,
          "rect": [0, 1.25, 1e2, 4], "params": ["", "p1"], "font": "f", "frame_time": 0.5, "visible": false,
          "user": {"b": [1, -1, 1.0, 18446744073709551615, -9223372036854775808, -0, 0.0, null, true, false],
                   "a": {"z": "y", "k\"ey": [], "": {}}, "a": {"again": 1}},
          "on": {"up": {"call": "m.op", "args": [1, "x", {"k": [2.5]}, -3]}, "down": "m.d", "up": "m.twice"}},
          {"name": "spr_b", "parent": "spr_a", "alpha": 0.25, "sx": 2, "angle": -1e-3, "maxwidth": 18446744073709551615,
           "text_key": "k", "blend": "add", "resource": "r", "mask": "m", "sequence": "s", "drag": true,
           "endless": true, "input": false, "active": false, "r": 1, "g": 0, "b": 0.5, "dx": 1, "dy": -1,
           "duration": 2}, {"name": "spr_c", "duration": 1e9, "frame_time": 0.001}]})",
      // Texts the plain reader leaves to the library.
      R"({"parent": "obj_top", "objects": [{"name": "spr_\u00e9", "text": "caf\u00e9 ü \ud83d\ude00",
          "children": [{"name": "spr_c", "input_rect": [1, 2, 3, 4], "crop": [0, 0, 1, 1], "params": ["é"]}]}]})",
      R"({"objects": [{"name": "spr_big", "x": 123456789012345678901234567890, "dx": 18446744073709551616, "y": 1e-400, "user": 1E+2}]})",
      R"({"objects": [{"name": "obj_p", "children": [{"name": "spr_d", "z": 2.0, "params": []},
          {"name": "spr_e", "z": 2147483647, "children": []}]}, {"name": "spr_f", "user": {"on": 1}}]})",
      // Faults whose report depends on the order of keys, and the other faults of a record.
      R"({"objects": [{"name": "spr_a", "zeta": 1, "alpha": "x"}]})",
      R"({"objects": [{"name": "spr_a", "children": [{"name": "spr_b", "x": "1"}], "alpha": "x"}]})",
      R"({"objects": [{"name": "spr_a", "children": [{"name": "spr_b", "x": "1"}], "y": "x"}]})",
      R"({"objects": [{"name": "spr_a", "on": {"up": "m.op", "down": "nodot"}, "x": "1"}]})",
      R"({"objects": [{"name": "spr_a", "on": {"up": ".op", "down": {"call": "m.op", "args": 3}}}]})",
      R"({"objects": [{"name": "spr_a", "on": {"up": "m.", "tap": "m.op"}}]})",
      R"({"objects": [{"name": "spr_a", "on": {"up": {"args": []}}}]})",
      R"({"objects": [{"name": "spr_a", "on": []}]})",
      R"({"objects": [{"name": "spr_a", "": 1}]})",
      R"({"objects": [{"name": "spr_a", "na\u006de": 1}]})",
      R"({"objects": [{"name": "", "x": 1}]})",
      R"({"objects": [{"name": 1}]})",
      R"({"objects": [3]})",
      R"({"objects": [{"name": "spr_a", "parent": 2}]})",
      R"({"objects": [{"name": "spr_a", "params": ["a", 1]}]})",
      R"({"objects": [{"name": "spr_a", "params": ["a", "b", "c", "d", "e", "f"]}]})",
      R"({"objects": [{"name": "spr_a", "z": 4294967296}]})",
      R"({"objects": [{"name": "spr_a", "z": -2147483649}]})",
      R"({"objects": [{"name": "spr_a", "rect": [1, 2, 3, "4"]}]})",
      R"({"objects": [{"name": "spr_a", "crop": {}}]})",
      R"({"objects": [{"name": "spr_a", "children": {}}]})",
      R"({"objects": [{"name": "spr_a", "font": 1}]})",
      R"({"objects": [{"name": "spr_a", "drag": null}]})",
      R"({"objects": [{"name": "spr_a"}, {"name": "spr_b", "children": [{"name": "spr_c"}, {"visible": 1}]}]})",
      R"([1, 2])",
      R"({"parent": 3, "objects": []})",
      R"({"objects": {}})",
      R"({"object": []})",
  };
  for (size_t i = 0; i < std::size(texts); ++i) {
    const std::string& text = texts[i];
    const std::string file = dir.str() + "/read" + std::to_string(i) + ".json";
    std::ofstream(file) << text;
    Engine from_text, from_doc;
    for (Engine* e : {&from_text, &from_doc}) e->scene.Create("obj_top", Scene::kLevel);
    std::string text_error, doc_error;
    const Json doc = Json::parse(text);
    const bool text_ok = from_text.scenedata.LoadFile(file, &text_error);
    EXPECT_EQ(text_ok, from_doc.scenedata.LoadJson(doc, file, &doc_error)) << text;
    EXPECT_EQ(text_error, doc_error) << text;
    EXPECT_EQ(curio::test::SceneBuilt(from_text.scene), curio::test::SceneBuilt(from_doc.scene)) << text;
    if (!text_ok) continue;
    for (const auto& [given, built] : curio::test::PropertiesAsRecordsGive(from_text.scene, doc))
      EXPECT_EQ(given, built) << text;
  }

  // A byte no JSON text may hold raw, anywhere in a long run of plain ones, makes the file one that does not parse.
  for (const char* bad : {"\t", "\x01", "\xff", "\xc3"}) {
    for (size_t at : {0, 7, 8, 9, 16, 23}) {
      const std::string text = R"({"objects": [{"name": "spr_)" + std::string(at, 'a') + bad + R"(bcdefghijklmnop"}]})";
      const std::string file = dir.str() + "/raw.json";
      std::ofstream(file, std::ios::trunc) << text;
      std::string err;
      Engine e;
      EXPECT_FALSE(e.scenedata.LoadFile(file, &err)) << text;
      EXPECT_NE(err.find(": cannot parse at byte "), std::string::npos) << err;
    }
  }
}

TEST_F(ModulesTest, SceneDataTooDeepOrOutOfRangeIsADamagedFile) {
  std::string deep;
  for (int i = 0; i < 100000; ++i) deep += "[";
  for (int i = 0; i < 100000; ++i) deep += "]";
  const std::string files[] = {
      R"({"objects": [{"name": "spr_a", "user": )" + deep + "}]}",
      R"({"objects": [{"name": "spr_a", "x": 1e400}]})",
  };
  for (const std::string& text : files) {
    const std::string file = dir.str() + "/hostile.json";
    std::ofstream(file, std::ios::trunc) << text;
    std::string err;
    EXPECT_FALSE(engine.scenedata.LoadFile(file, &err));
    EXPECT_NE(err.find("hostile.json"), std::string::npos) << err;
  }
  Json value = 1;
  for (int i = 0; i < 100000; ++i) value = Json::array({std::move(value)});
  std::string err;
  Json doc = {{"objects", Json::array({Json{{"name", "spr_a"}, {"user", std::move(value)}}})}};
  EXPECT_FALSE(engine.scenedata.LoadJson(doc, "built", &err));
  EXPECT_NE(err.find("nested deeper"), std::string::npos) << err;
  EXPECT_FALSE(engine.scene.Exists("spr_a"));
}

TEST_F(ModulesTest, ModuleSceneDataComesFromTheAssetsFolder) {
  EXPECT_EQ(SceneData::FileFor("/a", "assets/levels/level1/rm_x/mod_x"), "/a/scenes/levels/level1/rm_x/mod_x.json");
  engine.settings.assets_dir = dir.str();
  std::filesystem::create_directories(dir.path() / "scenes/test");
  std::ofstream(dir.path() / "scenes/test/mod_counter.json") << R"({"objects": [{"name": "spr_from_file"}]})";
  engine.modules.Load("assets/test/mod_counter");
  EXPECT_TRUE(engine.scene.Exists("spr_from_file"));

  // A level start may load a module twice and looks at its file once; the next start looks again.
  auto start = [this] {
    engine.SwitchLevel([this] {
      engine.modules.Load("assets/test/mod_counter");
      engine.modules.Load("assets/test/mod_counter");
    });
  };
  std::ofstream(dir.path() / "scenes/test/mod_counter.json") << R"({"objects": [{"name": "spr_second"}]})";
  start();
  EXPECT_TRUE(engine.scene.Exists("spr_second"));
  EXPECT_FALSE(engine.scene.Exists("spr_from_file"));
  std::filesystem::remove(dir.path() / "scenes/test/mod_counter.json");
  start();
  EXPECT_FALSE(engine.scene.Exists("spr_second"));
  EXPECT_TRUE(engine.modules.Exists("counter"));
  std::ofstream(dir.path() / "scenes/test/mod_counter.json") << R"({"objects": [{"name": "spr_third"}]})";
  start();
  EXPECT_TRUE(engine.scene.Exists("spr_third"));
  EXPECT_FALSE(engine.log.Contains("Scene data"));

  // The game's data moved to another folder: the next start reads that folder's file and names it in its messages.
  const curio::test::TempDir moved;
  std::filesystem::create_directories(moved.path() / "scenes/test");
  std::ofstream(moved.path() / "scenes/test/mod_counter.json") << R"({"objects": [{"name": "spr_moved", "x": "far"}]})";
  engine.settings.assets_dir = moved.str();
  start();
  EXPECT_FALSE(engine.scene.Exists("spr_third"));
  EXPECT_TRUE(engine.log.Contains("Scene data: " + moved.str() +
                                  "/scenes/test/mod_counter.json: objects[0].x: must be a number"));
  engine.settings.assets_dir = dir.str();
  start();
  EXPECT_TRUE(engine.scene.Exists("spr_third"));
}

TEST_F(ModulesTest, SendReachesTheSubscribersOfItsMomentEvenWhenHandlersChangeTheList) {
  std::vector<std::string> got;
  Bus::SubId third = 0;
  engine.bus.Subscribe("Event_X", [&](const Json&) {
    got.push_back("first");
    engine.bus.Unsubscribe(third);                                                 // a later one, gone before its turn
    engine.bus.Subscribe("Event_X", [&](const Json&) { got.push_back("late"); });  // not in this send
  });
  Bus::SubId self = 0;
  self = engine.bus.Subscribe("Event_X", [&](const Json&) {
    got.push_back("self");
    engine.bus.Unsubscribe(self);  // its own handler stays alive until it returns
  });
  third = engine.bus.Subscribe("Event_X", [&](const Json&) { got.push_back("third"); });
  engine.bus.Subscribe("Event_Z", [&](const Json&) {
    got.push_back("z");
    engine.bus.UnsubscribeAll("Event_Z");
  });
  engine.bus.Subscribe("Event_Z", [&](const Json&) { got.push_back("z2"); });
  engine.bus.Send("Event_X");
  EXPECT_EQ(got, (std::vector<std::string>{"first", "self"}));
  EXPECT_EQ(engine.bus.Subscribers("Event_X"), 2u);  // first and late
  got.clear();
  engine.bus.Send("Event_X");
  EXPECT_EQ(got, (std::vector<std::string>{"first", "late"}));
  got.clear();
  engine.bus.Send("Event_Z");
  engine.bus.Send("Event_Z");
  EXPECT_EQ(got, (std::vector<std::string>{"z"}));
  EXPECT_EQ(engine.bus.Subscribers("Event_Z"), 0u);
  engine.bus.Unsubscribe(self);  // twice, or unknown: nothing happens
  engine.bus.Unsubscribe(12345);

  // A lone subscriber is delivered to without a copied list: the same holds for it.
  Bus::SubId lone = 0;
  auto tag = std::make_shared<std::string>("lone");
  lone = engine.bus.Subscribe("Event_L", [&, tag](const Json&) {
    engine.bus.Unsubscribe(lone);
    got.push_back(*tag);  // its closure lives until it returns
    engine.bus.Subscribe("Event_L", [&](const Json&) { got.push_back("next"); });
  });
  tag.reset();
  got.clear();
  engine.bus.Send("Event_L");
  engine.bus.Send("Event_L");
  EXPECT_EQ(got, (std::vector<std::string>{"lone", "next"}));
}

TEST_F(ModulesTest, ASceneFileIsBuiltAgainAtEveryLoadAndReadAgainWhenItChanges) {
  const std::string file = dir.str() + "/room.json";
  std::ofstream(file) << R"({"objects": [{"name": "obj_room", "children": [{"name": "spr_a", "x": 1}]}]})";
  ASSERT_TRUE(engine.scenedata.LoadFile(file));
  Find("spr_a")->x = 50;
  engine.scene.Delete("obj_room");
  // A second load builds fresh objects from the same file.
  ASSERT_TRUE(engine.scenedata.LoadFile(file));
  EXPECT_EQ(Find("spr_a")->x, 1);
  EXPECT_EQ(engine.scene.ParentName("spr_a"), "obj_room");
  // A new text: the file is read again.
  std::ofstream(file, std::ios::trunc)
      << R"({"objects": [{"name": "obj_room", "children": [{"name": "spr_a", "x": 22}]}]})";
  ASSERT_TRUE(engine.scenedata.LoadFile(file));
  EXPECT_EQ(Find("spr_a")->x, 22);
  // A file gone bad reports its error at every load, and loads again once mended.
  std::ofstream(file, std::ios::trunc) << R"({"objects": [{"name": "spr_b", "x": "far"}]})";
  for (int i = 0; i < 2; ++i) {
    std::string err;
    EXPECT_FALSE(engine.scenedata.LoadFile(file, &err));
    EXPECT_NE(err.find("objects[0].x: must be a number"), std::string::npos) << err;
  }
  EXPECT_FALSE(engine.scene.Exists("spr_b"));
  std::ofstream(file, std::ios::trunc) << R"({"objects": [{"name": "spr_b", "x": 3}]})";
  ASSERT_TRUE(engine.scenedata.LoadFile(file));
  EXPECT_EQ(Find("spr_b")->x, 3);
  // Another engine in the process shares what was read, and builds its own objects.
  Engine other;
  ASSERT_TRUE(other.scenedata.LoadFile(file));
  ASSERT_NE(other.scene.Find("spr_b"), nullptr);
  EXPECT_NE(other.scene.Find("spr_b"), Find("spr_b"));
}

}  // namespace

namespace {

class PlainModule : public Module {
 public:
  explicit PlainModule(std::string name) : Module(std::move(name)) {}
};

// Modules are found by name through their own index: it grows past its first size, takes an instance that
// replaces one, and forgets what is unloaded or cleared, keeping every other name.
TEST_F(ModulesTest, ModulesAreFoundByNameAcrossLoadsUnloadsAndReplacements) {
  std::vector<std::string> names;
  for (int i = 0; i < 40; ++i) {
    names.push_back("mod_" + std::to_string(i));
    engine.modules.Register("assets/test/" + names.back(),
                            [n = names.back()] { return std::make_unique<PlainModule>(n); });
  }
  std::map<std::string, Module*> loaded;
  for (const std::string& n : names) loaded[n] = engine.modules.Load("assets/test/" + n);
  for (int i = 0; i < 40; i += 3) {
    engine.modules.Unload(names[i]);
    loaded.erase(names[i]);
  }
  loaded[names[1]] = engine.modules.Load("assets/test/" + names[1]);  // a fresh instance in its place
  for (const std::string& n : names) {
    auto it = loaded.find(n);
    EXPECT_EQ(engine.modules.Find(n), it == loaded.end() ? nullptr : it->second) << n;
  }
  EXPECT_EQ(engine.modules.Find("mod_"), nullptr);
  EXPECT_EQ(engine.modules.Find(""), nullptr);
  engine.modules.Clear();
  for (const std::string& n : names) EXPECT_EQ(engine.modules.Find(n), nullptr) << n;
  EXPECT_NE(engine.modules.Load("assets/test/mod_7"), nullptr);
  EXPECT_NE(engine.modules.Find("mod_7"), nullptr);
}

}  // namespace
