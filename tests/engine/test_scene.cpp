#include <algorithm>
#include <bit>
#include <cstdint>
#include <cmath>
#include <functional>
#include <optional>
#include <utility>
#include <vector>
#include <memory>
#include <string>

#include "engine/random.hpp"
#include "engine/shown_text.hpp"
#include "support/fixture.hpp"

using namespace curio::engine;
using curio::test::EngineTest;

namespace {

class SceneTest : public EngineTest {};

TEST_F(SceneTest, RootsKindsAndTreeEdits) {
  for (const char* r :
       {"kelm_level", "kelm_level_internal", "kelm_interface", "kelm_interface_transporter", "room_hub"})
    EXPECT_TRUE(engine.scene.Exists(r)) << r;
  EXPECT_EQ(Make("spr_a").kind, Kind::Sprite);
  EXPECT_EQ(Make("tmr_a").kind, Kind::Timer);
  EXPECT_EQ(Make("plain").kind, Kind::Other);
  Make("obj_box");
  Make("spr_in", "obj_box");
  Make("txt_deep", "spr_in");
  EXPECT_EQ(engine.scene.ParentName("txt_deep"), "spr_in");
  EXPECT_EQ(engine.scene.GrandparentName("txt_deep"), "obj_box");
  EXPECT_EQ(engine.scene.Children("obj_box"), std::vector<std::string>{"spr_in"});

  engine.scene.Detach("spr_in");
  EXPECT_TRUE(engine.scene.Exists("spr_in"));
  EXPECT_TRUE(engine.scene.Children("obj_box").empty());
  EXPECT_TRUE(engine.scene.Attach("spr_in", "obj_box"));
  EXPECT_FALSE(engine.scene.Attach("obj_box", "txt_deep")) << "an object never goes under its own child";

  engine.scene.Delete("obj_box");
  EXPECT_FALSE(engine.scene.Exists("spr_in"));
  EXPECT_FALSE(engine.scene.Exists("txt_deep"));
}

// Many objects made and deleted in a mixed order: every one left is found where it was made, with what was set
// on it, and none that went is found; references held across all that stay good.
// A kind is its name's first four bytes, exactly: no shorter name, other case or missing underscore matches.
TEST(SceneNames, KindsAndFixedRootsByName) {
  const std::pair<const char*, Kind> cases[] = {
      {"spr_", Kind::Sprite}, {"spr_x", Kind::Sprite}, {"dlg_a", Kind::Dialog},   {"inv_", Kind::Item},
      {"spr", Kind::Other},   {"sp", Kind::Other},     {"", Kind::Other},         {"SPR_a", Kind::Other},
      {"sprx", Kind::Other},  {"_spr_", Kind::Other},  {"ted_x", Kind::TextEdit}, {"tmr_", Kind::Timer}};
  for (const auto& [name, kind] : cases) EXPECT_EQ(KindFromName(name), kind) << name;
  for (const char* root : Scene::kFixedRoots) EXPECT_TRUE(Scene::IsFixedRoot(root)) << root;
  for (const char* other : {"kelm_leve", "kelm_level_", "kelm_levelx", "room_hu", "", "kelm_interface_"})
    EXPECT_FALSE(Scene::IsFixedRoot(other)) << other;
  EXPECT_FALSE(Scene::IsFixedRoot(std::string_view("kelm_level\0", 11)));
}

TEST_F(SceneTest, ObjectsStayFoundAndReferencesHoldAcrossManyCreatesAndDeletes) {
  Object& kept = Make("spr_kept");
  kept.alpha = 0.5;
  std::vector<Object*> made;
  // More than one block of places holds (a block takes about 4,500 objects).
  constexpr int kMany = 6000;
  for (int i = 0; i < kMany; ++i) {
    Object& o = Make("spr_n" + std::to_string(i), i % 3 ? Scene::kLevel : Scene::kInterface);
    o.z = i;
    made.push_back(&o);
  }
  for (int i = 0; i < kMany; ++i)
    if (i % 3 == 1 || i % 7 == 0) engine.scene.Delete("spr_n" + std::to_string(i));
  for (int i = 0; i < 500; ++i) Make("spr_m" + std::to_string(i), "spr_kept");
  for (int i = 0; i < kMany; ++i) {
    const std::string name = "spr_n" + std::to_string(i);
    Object* o = engine.scene.Find(name);
    if (i % 3 == 1 || i % 7 == 0) {
      EXPECT_EQ(o, nullptr) << name;
    } else {
      ASSERT_EQ(o, made[i]) << name;
      EXPECT_EQ(o->z, i);
      EXPECT_EQ(o->name, name);
    }
  }
  EXPECT_EQ(engine.scene.Find("spr_kept"), &kept);
  EXPECT_EQ(kept.alpha, 0.5);
  EXPECT_EQ(kept.children.size(), 500u);

  // Names written over in place: the others are still found, and each leaves the table when its tree goes (the
  // count below, and a look-up after the switch, would show one left behind).
  for (int i = 0; i < 500; i += 2) engine.scene.At("spr_m" + std::to_string(i)).name = "spr_over" + std::to_string(i);
  EXPECT_NE(engine.scene.Find("spr_m1"), nullptr);
  EXPECT_EQ(engine.scene.Find("spr_m2"), nullptr);

  engine.scene.Create("spr_free");  // a root of its own: a level switch leaves it
  engine.SwitchLevel([] {});
  EXPECT_TRUE(engine.scene.Exists("spr_free"));
  EXPECT_FALSE(engine.scene.Exists("spr_kept"));
  EXPECT_FALSE(engine.scene.Exists("spr_m7"));
  EXPECT_FALSE(engine.scene.Exists("spr_n2"));
  EXPECT_FALSE(engine.scene.Exists("spr_m4"));
  EXPECT_EQ(engine.scene.Size(), Scene::kFixedRoots.size() + 1);
  for (const char* r : Scene::kFixedRoots) EXPECT_TRUE(engine.scene.Children(r).empty()) << r;
}

// Making an object again by the name it holds itself, or under a child of what it replaces.
TEST_F(SceneTest, AnObjectMadeAgainByItsOwnNameIsReplaced) {
  for (const std::string name : {"spr_a", "spr_a_name_longer_than_a_short_text"}) {
    Object& old = Make(name);
    Make("spr_child", name);
    old.alpha = 0.5;
    Object& made = engine.scene.Create(old.name, engine.scene.At("spr_child").name);
    EXPECT_EQ(made.name, name);
    EXPECT_EQ(made.alpha, 1.0);
    EXPECT_EQ(engine.scene.Find(name), &made);
    EXPECT_FALSE(engine.scene.Exists("spr_child"));
    EXPECT_TRUE(made.IsRoot()) << "its parent went with the object it replaced";
  }
}

TEST_F(SceneTest, MissingObjectsAnswerNeutrallyAndAreReportedInCheatBuilds) {
  engine.scene.At("spr_nothing").alpha = 0.5;
  EXPECT_FALSE(engine.scene.Exists("spr_nothing"));
  EXPECT_EQ(engine.scene.At("spr_nothing").alpha, 1.0);
  EXPECT_FALSE(engine.log.Contains("Error:: "));
  engine.settings.cheat = true;
  engine.scene.At("spr_nothing");
  EXPECT_TRUE(engine.log.Contains("Error:: object not found: spr_nothing"));
  EXPECT_FALSE(engine.scene.HitTest("spr_nothing", "kelm_level"));
  EXPECT_TRUE(engine.scene.Fire("spr_nothing", Trigger::Down).is_null());
}

TEST_F(SceneTest, CloneAndPropertyRecords) {
  Object& a = Make("spr_a", Scene::kLevel, {0, 0, 20, 30});
  a.x = 5;
  a.alpha = 0.25;
  a.more.edit().params[1] = "two";
  a.user = {{"k", 1}};
  Make("txt_label", "spr_a");
  Object* c = engine.scene.Clone("spr_a", "spr_b");
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->x, 5);
  EXPECT_EQ(c->more->params[1], "two");
  EXPECT_EQ(engine.scene.Children("spr_b"), std::vector<std::string>{"txt_label_clone"});
  EXPECT_EQ(engine.scene.ParentName("spr_b"), "kelm_level");

  Object& d = Make("spr_d");
  engine.scene.SetRecord("spr_d", engine.scene.Record("spr_a"));
  EXPECT_EQ(d.alpha, 0.25);
  EXPECT_EQ(d.rect, (Rect{0, 0, 20, 30}));
  EXPECT_EQ(d.user["k"], 1);

  engine.scene.SetMany({"spr_a", "spr_b", "spr_d"}, "visible", false);
  EXPECT_FALSE(Find("spr_a")->visible);
  EXPECT_FALSE(Find("spr_d")->visible);
}

// A clone carries every property a record holds, the rarely set ones too, and makes no block of those for a
// source without one.
TEST_F(SceneTest, CloneCarriesTheWholeRecord) {
  Object& a = Make("anm_full", Scene::kLevel, {1, 2, 30, 40});
  const Json full = Json::parse(R"({"x": 3.5, "y": -2, "z": 7, "sx": 2, "sy": 0.5, "angle": 30, "alpha": 0.5,
      "r": 0.1, "g": 0.2, "b": 0.3, "visible": false, "active": false, "input": false, "picture": "pic",
      "text_key": "key", "text": "words", "font": "font_big", "blend": "add", "resource": "res", "mask": "msk",
      "maxwidth": 120, "dx": 4, "dy": 5, "drag": true, "user": {"k": [1, 2]}, "duration": 3, "frame_time": 0.2,
      "sequence": "walk", "endless": true, "params": ["a", "", "c", "", "e"], "input_rect": [1, 1, 2, 2],
      "crop": [0, 0, 5, 5]})");
  engine.scene.SetRecord("anm_full", full);
  const Json set = engine.scene.Record("anm_full");
  for (const auto& [key, value] : full.items()) EXPECT_EQ(set.value(key, Json()), value) << key;
  a.triggers[Trigger::Down] = Handler::Named("mod.Op");
  Make("spr_plain", "anm_full");
  ASSERT_NE(engine.scene.Clone("anm_full", "anm_copy"), nullptr);
  EXPECT_EQ(engine.scene.Record("anm_copy"), engine.scene.Record("anm_full"));
  EXPECT_EQ(Find("anm_copy")->triggers.at(Trigger::Down).target, "mod.Op");
  const Object* plain = Find("spr_plain_clone");
  ASSERT_NE(plain, nullptr);
  EXPECT_EQ(engine.scene.Record("spr_plain_clone"), engine.scene.Record("spr_plain"));
  EXPECT_FALSE(plain->more.set());
}

// A level load copies and frees thousands of objects: the rarely set members stay out of the object itself.
static_assert(sizeof(Object) < 512);

// Most objects leave the rarely set looks at their defaults: those carry no block of them, even after being
// drawn, measured and recorded, while one that sets any keeps its own copy through clones and records.
TEST_F(SceneTest, RarelySetLooksAreHeldOnlyByObjectsThatSetThem) {
  Json doc = Json::parse(R"({"objects": [
      {"name": "txt_plain", "text": "hi %param0%", "rect": [0, 0, 10, 10], "font": "", "frame_time": -1,
       "params": ["", ""]},
      {"name": "txt_styled", "font": "font_big", "params": ["a", "b"], "crop": [1, 2, 3, 4]}]})");
  ASSERT_TRUE(engine.scenedata.LoadJson(doc, "looks.json"));
  Object proto;
  proto.name = "spr_proto";
  proto.picture = "pic";
  const Object& from_proto = engine.scene.CreateFrom(proto);
  const Object& plain = engine.scene.At("txt_plain");
  std::vector<Object*> drawn;
  engine.scene.DrawOrder(drawn);
  engine.scene.TextSize("txt_plain");
  EXPECT_EQ(ShownText(engine, "txt_plain"), "hi ");
  EXPECT_EQ(engine.scene.PickAt(5, 5), nullptr);
  for (const Object* o : {&plain, &from_proto}) {
    EXPECT_FALSE(o->more.set()) << o->name;
    EXPECT_EQ(o->more->font, "");
    EXPECT_EQ(o->more->frame_time, -1);
    EXPECT_FALSE(o->more->crop.has_value());
  }

  const Object& styled = engine.scene.At("txt_styled");
  ASSERT_TRUE(styled.more.set());
  EXPECT_EQ(styled.more->params[1], "b");
  EXPECT_EQ(styled.more->crop, (Rect{1, 2, 3, 4}));
  Object* copy = engine.scene.Clone("txt_styled", "txt_copy");
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->more->font, "font_big");
  copy->more.edit().font = "font_small";
  copy->more.edit().params[0] = "c";
  EXPECT_EQ(styled.more->font, "font_big");
  EXPECT_EQ(styled.more->params[0], "a");

  // A record reads back the same on an object with the block and on one without, whichever it came from.
  for (const char* source : {"txt_plain", "txt_styled"}) {
    const Json record = engine.scene.Record(source);
    Make("txt_fresh");
    for (const char* target : {"txt_fresh", "txt_copy"}) {
      engine.scene.SetRecord(target, record);
      Json back = engine.scene.Record(target);
      if (!record.contains("crop")) back.erase("crop");  // a record without a crop leaves the crop as it was
      EXPECT_EQ(back, record) << source << " on " << target;
    }
    EXPECT_EQ(engine.scene.At("txt_fresh").more.set(), engine.scene.At(source).more.set()) << source;
  }
}

TEST_F(SceneTest, AttachInPlaceKeepsTheScreenPositionAndRefusesWhatAttachRefuses) {
  Object& box = Make("obj_box", Scene::kLevel, {0, 0, 100, 100});
  box.x = 100;
  box.y = 50;
  Object& in = Make("spr_in", "obj_box", {0, 0, 10, 10});
  in.x = 10;
  in.y = 5;
  Object& shelf = Make("obj_shelf", Scene::kLevel, {0, 0, 100, 100});
  shelf.x = 300;
  shelf.y = 20;
  ASSERT_TRUE(engine.scene.AttachInPlace("spr_in", "obj_shelf"));
  EXPECT_EQ(engine.scene.ParentName("spr_in"), "obj_shelf");
  EXPECT_EQ(engine.scene.PositionIn("spr_in"), (Point{110, 55}));
  EXPECT_EQ(engine.scene.PositionIn("spr_in", "obj_shelf"), (Point{-190, 35}));

  EXPECT_FALSE(engine.scene.AttachInPlace("obj_shelf", "spr_in")) << "never under its own child";
  EXPECT_EQ(engine.scene.ParentName("spr_in"), "obj_shelf");
  EXPECT_EQ(shelf.x, 300);
  EXPECT_EQ(shelf.y, 20);
  EXPECT_FALSE(engine.scene.AttachInPlace("spr_in", "obj_nowhere"));
  EXPECT_FALSE(engine.scene.AttachInPlace("spr_nothing", "obj_box"));
  EXPECT_EQ(engine.scene.ParentName("spr_in"), "obj_shelf");
  EXPECT_EQ(engine.scene.PositionIn("spr_in"), (Point{110, 55}));
}

TEST_F(SceneTest, PositionsAndHitTestsFollowParentTransforms) {
  Object& box = Make("obj_box", Scene::kLevel, {0, 0, 100, 100});
  box.x = 100;
  box.y = 50;
  box.sx = box.sy = 2;
  Object& in = Make("spr_in", "obj_box", {0, 0, 10, 10});
  in.x = 10;
  in.y = 5;
  EXPECT_EQ(engine.scene.PositionIn("spr_in"), (Point{120, 60}));
  EXPECT_EQ(engine.scene.PositionIn("spr_in", "obj_box"), (Point{10, 5}));
  EXPECT_EQ(engine.scene.ScreenRect(in), (Rect{120, 60, 20, 20}));
  Object& other = Make("spr_other", Scene::kLevel, {0, 0, 5, 5});
  other.x = 135;
  other.y = 75;
  EXPECT_TRUE(engine.scene.HitTest("spr_in", "spr_other"));
  other.x = 141;
  EXPECT_FALSE(engine.scene.HitTest("spr_in", "spr_other"));
  // The input area, when set, is what is tested.
  in.input_rect = Rect{0, 0, 20, 10};
  EXPECT_TRUE(engine.scene.HitTest("spr_in", "spr_other"));
}

TEST_F(SceneTest, ATurnedObjectTakesTapsOnTheBoxItIsDrawnIn) {
  std::vector<std::string> log;
  // A 100 x 100 ring turned by 45 degrees about its centre covers a box of 141 x 141.
  Object& ring = MakeButton("spr_ring", {-50, -50, 100, 100}, log);
  ring.x = 300;
  ring.y = 200;
  ring.angle = std::acos(-1.0) / 4;
  Rect r = engine.scene.ScreenRect(ring, true);
  EXPECT_NEAR(r.w, 141.42, 0.01);
  EXPECT_NEAR(r.h, 141.42, 0.01);
  EXPECT_NEAR(r.cx(), 300, 1e-9);
  EXPECT_NEAR(r.cy(), 200, 1e-9);
  EXPECT_EQ(engine.input.Tap(340, 200), "spr_ring");
  // A quarter turn swaps width and height.
  Object& tile = MakeButton("spr_tile", {0, 0, 80, 20}, log);
  tile.angle = std::acos(-1.0) / 2;
  r = engine.scene.ScreenRect(tile);
  EXPECT_NEAR(r.w, 20, 1e-9);
  EXPECT_NEAR(r.h, 80, 1e-9);
}

// Angles grow counter-clockwise on the screen, whose y grows downwards: a quarter turn takes an object's right to
// the screen's up. Drawing, the way back into the object's space, its box and the pick all agree on it, for the
// object itself and for a child placed on it.
TEST_F(SceneTest, AGrowingAngleTurnsCounterClockwiseOnScreen) {
  const double kQuarter = std::acos(-1.0) / 2;
  struct Case {
    const char* what;
    double angle;
    Point right, down;  // where the object's own right and down point on the screen
  };
  const Case cases[] = {
      {"a quarter", kQuarter, {0, -1}, {1, 0}},
      {"minus a quarter", -kQuarter, {0, 1}, {-1, 0}},
      {"a half", 2 * kQuarter, {-1, 0}, {0, -1}},
      {"an eighth", kQuarter / 2, {std::sqrt(0.5), -std::sqrt(0.5)}, {std::sqrt(0.5), std::sqrt(0.5)}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<std::string> log;
    // A bar 100 long along its own right, 10 thick, turned about its origin at (400, 300).
    Object& bar = MakeButton("spr_turn_bar", {0, -5, 100, 10}, log);
    bar.x = 400;
    bar.y = 300;
    bar.angle = c.angle;
    const Point tip = engine.scene.ToScreen(bar, {100, 0}), side = engine.scene.ToScreen(bar, {0, 10});
    EXPECT_NEAR(tip.x, 400 + 100 * c.right.x, 1e-9);
    EXPECT_NEAR(tip.y, 300 + 100 * c.right.y, 1e-9);
    EXPECT_NEAR(side.x, 400 + 10 * c.down.x, 1e-9);
    EXPECT_NEAR(side.y, 300 + 10 * c.down.y, 1e-9);
    const Point back = engine.scene.ToLocal(bar, {400 + 60 * c.right.x, 300 + 60 * c.right.y});
    EXPECT_NEAR(back.x, 60, 1e-9);
    EXPECT_NEAR(back.y, 0, 1e-9);
    // The finger finds the bar where it is drawn, and not where its mirror image would lie.
    EXPECT_EQ(engine.input.Tap(400 + 60 * c.right.x, 300 + 60 * c.right.y), "spr_turn_bar");
    const Point mirror{400 + 60 * c.right.x, 300 - 60 * c.right.y};
    if (std::abs(c.right.y) > 0.5) {
      EXPECT_EQ(engine.input.Tap(mirror.x, mirror.y), "");
    }
    // A child a hundred along the bar stands at its tip.
    Object& child = Make("obj_turn_child", "spr_turn_bar", {0, 0, 0, 0});
    child.x = 100;
    const Point at = engine.scene.PositionIn("obj_turn_child");
    EXPECT_NEAR(at.x, tip.x, 1e-9);
    EXPECT_NEAR(at.y, tip.y, 1e-9);
    engine.scene.Delete("spr_turn_bar");
  }
}

// An object that is not turned itself still lies turned under a turned parent or grandparent: its box is that of
// its four corners through the whole chain, and it takes taps over all of that box.
TEST_F(SceneTest, AnUnturnedObjectUnderATurnedChainTakesTapsOnItsDrawnBox) {
  const double kEighth = std::acos(-1.0) / 4;
  struct Case {
    const char* what;
    double outer_angle, inner_angle, inner_scale;
    Rect box;   // expected, up to rounding
    Point tap;  // inside the box, off the diagonal the two opposite corners lie on
  };
  const Case cases[] = {
      {"parent turned", 0, kEighth, 1, {400 - 70.7107, 300 - 70.7107, 141.4214, 141.4214}, {460, 300}},
      {"grandparent turned, parent scaled",
       kEighth,
       0,
       2,
       {400 - 141.4214, 300 - 141.4214, 282.8427, 282.8427},
       {520, 300}},
      {"nothing turned, mirrored parent", 0, 0, -1, {350, 250, 100, 100}, {440, 260}},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<std::string> log;
    const std::string id = std::to_string(n++);
    Object& outer = Make("obj_turn_outer" + id, Scene::kLevel, {0, 0, 0, 0});
    outer.x = 400;
    outer.y = 300;
    outer.angle = c.outer_angle;
    Object& inner = Make("obj_turn_inner" + id, outer.name, {0, 0, 0, 0});
    inner.angle = c.inner_angle;
    inner.sx = inner.sy = c.inner_scale;
    Object& leaf = MakeButton("spr_turn_leaf" + id, {-50, -50, 100, 100}, log, inner.name);
    const Rect r = engine.scene.ScreenRect(leaf, true);
    EXPECT_NEAR(r.x, c.box.x, 1e-3);
    EXPECT_NEAR(r.y, c.box.y, 1e-3);
    EXPECT_NEAR(r.w, c.box.w, 1e-3);
    EXPECT_NEAR(r.h, c.box.h, 1e-3);
    EXPECT_TRUE(engine.scene.HitPoint(leaf.name, c.tap.x, c.tap.y));
    EXPECT_EQ(engine.input.Tap(c.tap.x, c.tap.y), leaf.name);
    EXPECT_EQ(log, std::vector<std::string>{leaf.name});
    // A single point takes the same way: the leaf's centre is the chain's origin.
    const Point centre = engine.scene.ToScreen(leaf, {0, 0});
    EXPECT_NEAR(centre.x, 400, 1e-9);
    EXPECT_NEAR(centre.y, 300, 1e-9);
    engine.scene.Delete(outer.name);
  }
}

TEST_F(SceneTest, TapsGoToTheTopmostShownObjectWithInput) {
  std::vector<std::string> log;
  MakeButton("spr_back", {0, 0, 100, 100}, log).z = 1;
  MakeButton("spr_front", {0, 0, 50, 50}, log).z = 2;
  Make("spr_decor", Scene::kLevel, {0, 0, 100, 100}).z = 5;  // no trigger: lets taps through
  EXPECT_EQ(engine.input.Tap(10, 10), "spr_front");
  EXPECT_EQ(engine.input.Tap(70, 70), "spr_back");
  Find("spr_front")->input = false;
  EXPECT_EQ(engine.input.Tap(10, 10), "spr_back");
  Find("spr_front")->input = true;
  Find("spr_front")->active = false;
  EXPECT_EQ(engine.input.Tap(10, 10), "spr_back");
  Find("spr_front")->active = true;
  // An interface blocker above the level takes every tap.
  MakeButton("obj_lock", {0, 0, 1024, 768}, log, Scene::kInterface).z = 1490;
  EXPECT_EQ(engine.input.TapObject("spr_back"), "obj_lock");
  Find("obj_lock")->visible = false;
  EXPECT_EQ(engine.input.TapObject("spr_front"), "spr_front");
  EXPECT_EQ(log, (std::vector<std::string>{"spr_front", "spr_back", "spr_back", "spr_back", "obj_lock", "spr_front"}));
}

TEST_F(SceneTest, DragAndDropCarriesTheObjectAndAnswersTheDropHandler) {
  Object& item = Make("inv_key", Scene::kInterface, {-10, -10, 20, 20});
  item.x = 50;
  item.y = 700;
  item.drag = true;
  Make("spr_door", Scene::kLevel, {400, 300, 50, 50});
  bool started = false;
  engine.scene.Bind("inv_key", Trigger::DragStart, Handler([&](const PointerEvent&) {
                      started = true;
                      return Json();
                    }));
  engine.scene.Bind("inv_key", Trigger::Drop,
                    Handler([&](const PointerEvent&) { return Json(engine.scene.HitTest("inv_key", "spr_door")); }));
  EXPECT_EQ(engine.input.DragDropOn("inv_key", "spr_door"), Json(true));
  EXPECT_TRUE(started);
  EXPECT_EQ(engine.scene.PositionIn("inv_key"), (Point{425, 325}));
  EXPECT_EQ(engine.input.DragDrop("inv_key", 10, 10), Json(false));
  Find("inv_key")->drag = false;
  EXPECT_TRUE(engine.input.DragDrop("inv_key", 400, 300).is_null());
}

TEST_F(SceneTest, HoverEntersAndLeaves) {
  std::vector<std::string> seen;
  Make("spr_a", Scene::kLevel, {0, 0, 10, 10});
  auto rec = [&](std::string what) {
    return Handler([&seen, what](const PointerEvent&) {
      seen.push_back(what);
      return Json();
    });
  };
  engine.scene.Bind("spr_a", Trigger::Enter, rec("enter"));
  engine.scene.Bind("spr_a", Trigger::Leave, rec("leave"));
  engine.input.Move(5, 5);
  engine.input.Move(6, 6);
  engine.input.Move(50, 50);
  EXPECT_EQ(seen, (std::vector<std::string>{"enter", "leave"}));
}

// A press meets what lies under the finger after the move that brought it there: a hover handler that lays a
// cover over the object, or takes the cover away, decides where the press goes.
TEST_F(SceneTest, APressMeetsWhatTheHoverBeforeItLeftUnderTheFinger) {
  std::vector<std::string> log;
  MakeButton("spr_under", {0, 0, 10, 10}, log);
  Object& cover = MakeButton("spr_cover", {0, 0, 10, 10}, log);
  cover.z = 1;
  cover.visible = false;
  engine.scene.Bind("spr_under", Trigger::Enter, Handler([&](const PointerEvent&) {
                      Find("spr_cover")->visible = true;
                      return Json();
                    }));
  EXPECT_EQ(engine.input.Press(5, 5), "spr_cover");
  engine.input.Release(5, 5);
  engine.scene.Bind("spr_under", Trigger::Leave, Handler([&](const PointerEvent&) {
                      Find("spr_cover")->visible = false;
                      return Json();
                    }));
  engine.input.Move(50, 50);
  engine.scene.Unbind("spr_under", Trigger::Enter);
  EXPECT_EQ(engine.input.Press(5, 5), "spr_under");
  engine.input.Release(5, 5);
  EXPECT_EQ(log, (std::vector<std::string>{"spr_cover", "spr_under"}));
}

// A move and a press at one point in one call press what a Move and then a Press would: what the move found, or,
// when a hover handler ran (the leave of what the finger left, or the enter of what it reached), what lies there
// after it.
TEST_F(SceneTest, AMoveAndPressPressesWhatAMoveThenAPressWould) {
  std::vector<std::string> log;
  MakeButton("spr_left", {100, 0, 10, 10}, log);
  MakeButton("spr_under", {0, 0, 10, 10}, log);
  Object& cover = MakeButton("spr_cover", {0, 0, 10, 10}, log);
  cover.z = 1;
  auto shows_cover = [&](bool shown) {
    return Handler([this, shown](const PointerEvent&) {
      Find("spr_cover")->visible = shown;
      return Json();
    });
  };
  struct Case {
    const char* what;
    Trigger trigger;  // bound on `on`, which shows the cover
    const char* on;
    const char* took;
  };
  for (const Case& c : {Case{"no hover handler", Trigger::Enter, nullptr, "spr_under"},
                        Case{"the reached one's enter", Trigger::Enter, "spr_under", "spr_cover"},
                        Case{"the left one's leave", Trigger::Leave, "spr_left", "spr_cover"}}) {
    SCOPED_TRACE(c.what);
    cover.visible = false;
    engine.input.Move(105, 5);
    if (c.on) engine.scene.Bind(c.on, c.trigger, shows_cover(true));
    log.clear();
    EXPECT_EQ(engine.input.MoveAndPress(5, 5), c.took);
    engine.input.Release(5, 5);
    EXPECT_EQ(log, std::vector<std::string>{c.took});
    if (c.on) engine.scene.Unbind(c.on, c.trigger);
  }
}

TEST_F(SceneTest, SavedTriggersRestore) {
  std::vector<std::string> log;
  MakeButton("spr_a", {0, 0, 10, 10}, log);
  Triggers saved = engine.scene.SaveTriggers("spr_a");
  engine.scene.Unbind("spr_a", Trigger::Down);
  EXPECT_EQ(engine.input.Tap(5, 5), "");
  engine.scene.RestoreTriggers("spr_a", saved);
  EXPECT_EQ(engine.input.Tap(5, 5), "spr_a");
}

// Binding where the object may be missing: one that is there is bound as Bind binds it (an empty handler erases
// the trigger, leaving the others), one that is not is neither made nor reported, even in cheat builds.
TEST_F(SceneTest, BindIfThereBindsAPresentObjectAndLeavesAMissingOneUnreported) {
  engine.settings.cheat = true;
  struct Case {
    const char* name;
    bool handler;
    bool answer;
    const char* down;  // what the present object's Down trigger answers after: "" when it has none
  };
  const Case cases[] = {{"spr_bind_here", true, true, "new"},
                        {"spr_bind_here", false, true, ""},
                        {"spr_bind_missing", true, false, "old"},
                        {"spr_bind_missing", false, false, "old"}};
  for (const Case& c : cases) {
    Object& here = Make("spr_bind_here");
    engine.scene.Bind("spr_bind_here", Trigger::Down, Handler([](const PointerEvent&) { return Json("old"); }));
    engine.scene.Bind("spr_bind_here", Trigger::Up, Handler([](const PointerEvent&) { return Json("up"); }));
    const size_t size = engine.scene.Size();
    Handler h;
    if (c.handler) h = Handler([](const PointerEvent&) { return Json("new"); });
    const std::string what = std::string(c.name) + (c.handler ? " bound" : " emptied");
    EXPECT_EQ(engine.scene.BindIfThere(c.name, Trigger::Down, h), c.answer) << what;
    EXPECT_EQ(engine.scene.Size(), size) << what;
    EXPECT_FALSE(engine.log.Contains("Error:: ")) << what;
    EXPECT_EQ(here.triggers.count(Trigger::Down), *c.down ? 1u : 0u) << what;
    EXPECT_EQ(engine.scene.Fire("spr_bind_here", Trigger::Down), *c.down ? Json(c.down) : Json()) << what;
    EXPECT_EQ(engine.scene.Fire("spr_bind_here", Trigger::Up), Json("up")) << what;
  }
}

// A handler that rebinds, unbinds or deletes its own object, or clears the objects around it, still runs whole: what
// it captured lives until it returns, and it sees its object's name; afterwards a deleted object's handler goes.
TEST_F(SceneTest, AHandlerThatChangesItsOwnObjectRunsWhole) {
  struct Case {
    const char* what;
    std::function<void(Scene&)> change;
    bool object_stays;
  };
  const Case cases[] = {
      {"rebinds its trigger", [](Scene& s) { s.Bind("spr_self_changing", Trigger::Down, Handler{}); }, true},
      {"binds its trigger anew",
       [](Scene& s) {
         s.Bind("spr_self_changing", Trigger::Down, Handler([](const PointerEvent&) { return Json("later"); }));
       },
       true},
      {"binds another trigger",
       [](Scene& s) {
         s.Bind("spr_self_changing", Trigger::Up, Handler([](const PointerEvent&) { return Json("up"); }));
       },
       true},
      {"deletes its object", [](Scene& s) { s.Delete("spr_self_changing"); }, false},
      {"deletes its parent", [](Scene& s) { s.Delete("obj_self_holder"); }, false},
      {"clears the level", [](Scene& s) { s.ClearLevel(); }, false},
      {"fires another object that deletes itself",
       [](Scene& s) { EXPECT_EQ(s.Fire("spr_self_neighbour", Trigger::Down), Json("spr_self_neighbour")); }, true},
  };
  for (const Case& c : cases) {
    Make("obj_self_holder", Scene::kLevel);
    Object& self = Make("spr_self_changing", "obj_self_holder");
    Scene::Bind(Make("spr_self_neighbour", "obj_self_holder"), Trigger::Down, Handler([this](const PointerEvent& ev) {
                  engine.scene.Delete(ev.object);
                  return Json(ev.object);
                }));
    auto token = std::make_shared<std::string>("a capture long enough to live outside the handler's own storage");
    long alive_after_change = 0;
    std::string seen;
    Scene& scene = engine.scene;
    self.triggers[Trigger::Up] = Handler([](const PointerEvent&) { return Json("old up"); });
    Scene::Bind(self, Trigger::Down, Handler([token, &c, &scene, &alive_after_change, &seen](const PointerEvent& ev) {
                  c.change(scene);
                  alive_after_change = token.use_count();
                  seen = ev.object + ": " + *token;
                  return Json(seen);
                }));
    const std::string answer = "spr_self_changing: " + *token;
    EXPECT_EQ(scene.Fire("spr_self_changing", Trigger::Down), Json(answer)) << c.what;
    EXPECT_GE(alive_after_change, 2) << c.what << ": the running handler was let go";
    EXPECT_EQ(seen, answer) << c.what;
    EXPECT_EQ(scene.Find("spr_self_changing") != nullptr, c.object_stays) << c.what;
    if (!c.object_stays) {
      EXPECT_EQ(token.use_count(), 1) << c.what << ": the handler outlived its object";
    }
    scene.Delete("obj_self_holder");
    EXPECT_EQ(token.use_count(), 1) << c.what << ": the handler outlived its object";
  }
}

// Copies share their handlers until one changes: a change never reaches the other copy.
TEST(TriggersTest, KeepTriggerOrderAndCopiesStayApart) {
  Triggers a;
  a[Trigger::Drop] = Handler::Named("m.drop");
  a[Trigger::Down] = Handler::Named("m.down");
  a[Trigger::Up] = Handler::Named("m.up");
  std::vector<Trigger> order;
  for (const auto& [t, h] : a) order.push_back(t);
  EXPECT_EQ(order, (std::vector<Trigger>{Trigger::Down, Trigger::Up, Trigger::Drop}));

  Triggers b = a;
  b[Trigger::Down] = Handler::Named("m.other");
  b.erase(Trigger::Up);
  Triggers c = a;
  c.clear();
  EXPECT_EQ(a.size(), 3u);
  EXPECT_EQ(a.at(Trigger::Down).target, "m.down");
  EXPECT_EQ(a.count(Trigger::Up), 1u);
  EXPECT_EQ(b.at(Trigger::Down).target, "m.other");
  EXPECT_EQ(b.count(Trigger::Up), 0u);
  EXPECT_EQ(b.erase(Trigger::Up), 0u);
  EXPECT_TRUE(c.empty());
  EXPECT_EQ(c.find(Trigger::Down), c.end());
  EXPECT_THROW(c.at(Trigger::Down), std::out_of_range);

  // Changes of a list nobody shares keep the other handlers as they were.
  a.erase(Trigger::Up);
  a[Trigger::Leave] = Handler::Named("m.leave");
  std::vector<std::string> targets;
  for (const auto& [t, h] : a) targets.push_back(h.target);
  EXPECT_EQ(targets, (std::vector<std::string>{"m.down", "m.leave", "m.drop"}));
  Triggers moved = std::move(a);
  EXPECT_EQ(moved.size(), 3u);
  EXPECT_TRUE(a.empty());  // NOLINT: a moved-from list is left empty
}

// A list changed where it stands (one with room to spare, or losing an entry) is one nobody else holds: a copy that
// shares it keeps every entry, at its place, and what an erased handler held goes at once.
TEST(TriggersTest, ListsChangedInPlaceAreTheirOwn) {
  auto held = std::make_shared<int>(0);
  auto holding = [held](const PointerEvent&) { return Json(); };
  auto targets = [](const Triggers& list) {
    std::vector<std::string> out;
    for (const auto& [t, h] : list) out.push_back(std::string(TriggerName(t)) + ":" + (h.fn ? "fn" : h.target));
    return out;
  };
  Triggers a;
  a[Trigger::Down] = Handler::Named("m.down");
  a[Trigger::Drop] = Handler::Named("m.drop");
  Triggers shared = a;
  a[Trigger::Up] = Handler::Named("m.up");  // between the two
  a[Trigger::Leave] = Handler(holding);
  EXPECT_EQ(targets(shared), (std::vector<std::string>{"down:m.down", "drop:m.drop"}));
  EXPECT_EQ(targets(a), (std::vector<std::string>{"down:m.down", "up:m.up", "leave:fn", "drop:m.drop"}));
  EXPECT_EQ(held.use_count(), 3);

  shared = a;
  a.erase(Trigger::Up);
  EXPECT_EQ(targets(shared), (std::vector<std::string>{"down:m.down", "up:m.up", "leave:fn", "drop:m.drop"}));
  shared.clear();
  a.erase(Trigger::Leave);
  EXPECT_EQ(held.use_count(), 2);  // the lambda above
  EXPECT_EQ(targets(a), (std::vector<std::string>{"down:m.down", "drop:m.drop"}));
  a[Trigger::DragMove] = Handler(holding);
  a.erase(Trigger::DragMove);
  EXPECT_EQ(held.use_count(), 2);
  for (Trigger t : {Trigger::DragStart, Trigger::Enter, Trigger::End, Trigger::Up, Trigger::Leave, Trigger::DragMove})
    a[t] = Handler::Named(std::string("m.") + TriggerName(t));
  EXPECT_EQ(targets(a),
            (std::vector<std::string>{"down:m.down", "up:m.up", "enter:m.enter", "leave:m.leave",
                                      "dragstart:m.dragstart", "drop:m.drop", "end:m.end", "dragmove:m.dragmove"}));
  Triggers before = a;
  a[Trigger::Down] = Handler::Named("m.again");
  EXPECT_EQ(before.at(Trigger::Down).target, "m.down");
  EXPECT_EQ(a.at(Trigger::Down).target, "m.again");
}

TEST_F(SceneTest, CreateFromCopiesAPrototypeButNotItsPlace) {
  Make("obj_box");
  Object proto;
  proto.name = "spr_made";
  proto.x = 7;
  proto.picture = "pic";
  proto.more.edit().params[2] = "two";
  proto.triggers[Trigger::Down] = Handler::Named("m.tap");
  proto.children.push_back(&engine.scene.At("obj_box"));
  Object& made = engine.scene.CreateFrom(proto, "obj_box");
  EXPECT_EQ(engine.scene.Find("spr_made"), &made);
  EXPECT_EQ(made.kind, Kind::Sprite);
  EXPECT_EQ(engine.scene.ParentName("spr_made"), "obj_box");
  EXPECT_TRUE(made.children.empty());
  EXPECT_EQ(made.x, 7);
  EXPECT_EQ(made.picture, "pic");
  EXPECT_EQ(made.more->params[2], "two");
  made.triggers.erase(Trigger::Down);
  EXPECT_EQ(proto.triggers.count(Trigger::Down), 1u);

  // A live object as its own prototype: what replaces it is a copy of what it was (names past the short-text
  // size, so a copy of what was already destroyed shows).
  const std::string old_name = "spr_old_with_a_name_of_some_length";
  Object& old = Make(old_name, "obj_box");
  old.y = 3;
  old.picture = "a_picture_name_of_some_length_too";
  Make("spr_under", old_name);
  Object& again = engine.scene.CreateFrom(*engine.scene.Find(old_name), "obj_box");
  EXPECT_EQ(engine.scene.Find(old_name), &again);
  EXPECT_EQ(again.y, 3);
  EXPECT_EQ(again.picture, "a_picture_name_of_some_length_too");
  EXPECT_FALSE(engine.scene.Exists("spr_under"));
  EXPECT_TRUE(again.children.empty());
  EXPECT_EQ(engine.scene.Children("obj_box"), (std::vector<std::string>{"spr_made", old_name}));
}

TEST_F(SceneTest, ADeletedObjectLetsGoAtOnceAndLeavesNothingToTheObjectsMadeAfterIt) {
  // Texts past the short-text size, so that room kept from a deleted object would show.
  auto held = std::make_shared<int>(0);
  for (const char* name : {"spr_rich_one_with_a_long_name", "spr_rich_two_with_a_long_name"}) {
    Object& o = Make(name);
    o.picture = "a_picture_name_of_some_length";
    o.text = "a text long enough to live on the heap";
    o.user = Json{{"kept", "somewhere"}};
    o.more.edit().font = "a_font_name_of_some_length";
    o.input_rect = Rect{1, 2, 3, 4};
    o.x = 5;
    engine.scene.Bind(name, Trigger::Down, Handler([held](const PointerEvent&) { return Json(); }));
  }
  EXPECT_EQ(held.use_count(), 3);
  engine.scene.Delete("spr_rich_two_with_a_long_name");
  engine.scene.Delete("spr_rich_one_with_a_long_name");
  EXPECT_EQ(held.use_count(), 1);  // what a handler holds goes with its object

  auto expect_fresh = [](const Object& fresh, const std::string& picture) {
    SCOPED_TRACE(fresh.name);
    EXPECT_EQ(fresh.picture, picture);
    EXPECT_EQ(fresh.text, "");
    EXPECT_TRUE(fresh.user.is_null());
    EXPECT_TRUE(fresh.triggers.empty());
    EXPECT_FALSE(fresh.more.set());
    EXPECT_FALSE(fresh.input_rect.has_value());
    EXPECT_EQ(fresh.x, 0);
    EXPECT_TRUE(fresh.children.empty());
    EXPECT_EQ(fresh.parent, nullptr);
  };
  expect_fresh(engine.scene.Create("spr_plain0"), "");
  Object proto;
  proto.name = "spr_from_proto1";
  proto.picture = "p";
  expect_fresh(engine.scene.CreateFrom(proto), "p");
}

// Every field of an object, the ones its property record leaves out included (its place in the tree by names).
Json ReuseEverything(const Object& o) {
  Json j = PropertiesToJson(o);
  j["name"] = o.name;
  j["kind"] = KindName(o.kind);
  j["name_hash"] = o.name_hash;
  j["parent"] = o.parent ? o.parent->name : "(none)";
  j["children"] = Json::array();
  for (const Object* c : o.children) j["children"].push_back(c->name);
  j["pausable"] = o.pausable ? Json(*o.pausable) : Json();
  j["timer"] = {o.playing, o.counted, o.run_start, o.task};
  j["more"] = {o.more.set(), o.more->frame_task, o.more->emitting};
  j["triggers"] = Json::array();
  for (const auto& [t, h] : o.triggers) j["triggers"].push_back({TriggerName(t), h.target, h.args, bool(h.fn)});
  return j;
}

std::vector<std::string> ReuseDrawOrder(const Scene& scene) {
  std::vector<Object*> drawn;
  scene.DrawOrder(drawn);
  std::vector<std::string> names;
  for (const Object* o : drawn) names.push_back(o->name);
  return names;
}

// An object made where a deleted one lay is the object a fresh scene makes the same way, whatever the one before
// it had set, whether it was deleted or went with a level's clear; what the one before held goes when it goes, not
// when its place is taken.
TEST_F(SceneTest, AnObjectMadeWhereAnotherWasDeletedIsAFreshOne) {
  struct Case {
    const char* what;
    bool from_proto;
    const char* parent;
    bool level_clear;
  };
  for (const Case& c :
       {Case{"a blank one as a root", false, "", false}, Case{"a copy under a parent", true, "obj_box", false},
        Case{"a blank one after a level's clear", false, "", true},
        Case{"a copy after a level's clear", true, "obj_box", true}}) {
    SCOPED_TRACE(c.what);
    curio::test::TempDir other_dir;
    Engine fresh_engine{curio::test::TestSettings(other_dir), curio::test::TestServices()};
    for (Engine* e : {&engine, &fresh_engine}) e->scene.Create("obj_box", Scene::kLevel);

    // The object before it: every field set, texts past the short-text size, children drawn out of their order.
    auto held = std::make_shared<int>(0);
    const std::string old_name = "spr_reuse_former_with_a_long_name";
    Object& old = engine.scene.Create(old_name, "obj_box");
    PropertiesFromJson(old, {{"x", 1},
                             {"y", 2},
                             {"z", 3},
                             {"sx", 2},
                             {"sy", 3},
                             {"angle", 0.5},
                             {"alpha", 0.5},
                             {"r", 0.1},
                             {"g", 0.2},
                             {"b", 0.3},
                             {"visible", false},
                             {"active", false},
                             {"input", false},
                             {"rect", {1, 2, 3, 4}},
                             {"input_rect", {5, 6, 7, 8}},
                             {"picture", "a_former_picture_of_some_length"},
                             {"text_key", "a_former_text_key_of_some_length"},
                             {"text", "a former text long enough to live on the heap"},
                             {"font", "f"},
                             {"blend", "add"},
                             {"resource", "res"},
                             {"mask", "m"},
                             {"maxwidth", 9},
                             {"dx", 1},
                             {"dy", 2},
                             {"drag", true},
                             {"user", {{"kept", "somewhere"}}},
                             {"duration", 4},
                             {"frame_time", 0.25},
                             {"sequence", "seq"},
                             {"endless", true},
                             {"params", {"a", "b", "c", "d", "e"}},
                             {"crop", {0, 0, 1, 1}}});
    old.pausable = false;
    old.playing = true;
    old.counted = 2;
    old.run_start = 3;
    old.task = 777;
    old.more.edit().frame_task = 778;
    old.more.edit().emitting = true;
    old.triggers[Trigger::Down] = Handler([held](const PointerEvent&) { return Json(); });
    old.triggers[Trigger::Drop] = Handler::Named("m.drop", {1, 2});
    engine.scene.Create("spr_reuse_kid_a", old_name).z = 5;
    engine.scene.Create("spr_reuse_kid_b", old_name).z = 1;
    ReuseDrawOrder(engine.scene);  // fills the children's kept draw order
    if (c.level_clear) {
      engine.scene.ClearLevel();
      engine.scene.Create("obj_box", Scene::kLevel);  // takes the place the clear freed last, the box's own
    } else {
      engine.scene.Delete(old_name);
    }
    EXPECT_EQ(held.use_count(), 1) << "a deleted object's handlers go with it";

    // A prototype with other values in most fields and the rest at their defaults.
    Object proto;
    proto.name = "spr_reuse_made";
    PropertiesFromJson(proto, {{"x", 7},
                               {"z", -1},
                               {"alpha", 0.25},
                               {"visible", false},
                               {"rect", {0, 0, 9, 9}},
                               {"picture", "p"},
                               {"text", "t"},
                               {"font", "g"},
                               {"user", {1, 2}},
                               {"frame_time", 0.5},
                               {"params", {"", "x"}}});
    proto.pausable = true;
    proto.triggers[Trigger::Up] = Handler::Named("m.up");
    Object* made[2];
    for (int i = 0; i < 2; ++i) {
      Scene& scene = (i == 0 ? engine : fresh_engine).scene;
      made[i] = c.from_proto ? &scene.CreateFrom(proto, c.parent) : &scene.Create(proto.name, c.parent);
      scene.Create("spr_reuse_new_a", proto.name).z = 2;
      scene.Create("spr_reuse_new_b", proto.name).z = 0;
    }
    EXPECT_EQ(ReuseEverything(*made[0]), ReuseEverything(*made[1]));
    EXPECT_EQ(ReuseDrawOrder(engine.scene), ReuseDrawOrder(fresh_engine.scene));
    engine.scene.ClearChildren(Scene::kLevel);
  }
}

// The screen box as the plain computation gives it: each of the four corners taken up the chain on its own, every
// object's turn applied by its sine and cosine, counter-clockwise on a screen whose y grows downwards.
Rect PlacementPlainBox(const Object& o) {
  const Rect r = o.input_rect ? *o.input_rect : o.rect;
  Point corners[] = {{r.x, r.y}, {r.x + r.w, r.y}, {r.x, r.y + r.h}, {r.x + r.w, r.y + r.h}};
  for (Point& p : corners)
    for (const Object* a = &o; a; a = a->parent) {
      const double c = std::cos(a->angle), s = std::sin(a->angle), x = p.x * a->sx, y = p.y * a->sy;
      p = {a->x + x * c + y * s, a->y - x * s + y * c};
    }
  double x0 = corners[0].x, y0 = corners[0].y, x1 = x0, y1 = y0;
  for (const Point& c : corners) {
    x0 = std::min(x0, c.x);
    y0 = std::min(y0, c.y);
    x1 = std::max(x1, c.x);
    y1 = std::max(y1, c.y);
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

// A screen point in the object's own space as the plain computation gives it: the chain listed, then each object
// from the root down turned back by its sine and cosine.
Point PlacementPlainLocal(const Object& o, Point p) {
  std::vector<const Object*> chain;
  for (const Object* a = &o; a; a = a->parent) chain.push_back(a);
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
    const Object* a = *it;
    const double x = p.x - a->x, y = p.y - a->y, c = std::cos(a->angle), s = std::sin(a->angle);
    const double rx = x * c - y * s, ry = x * s + y * c;
    p = {a->sx != 0 ? rx / a->sx : 0, a->sy != 0 ? ry / a->sy : 0};
  }
  return p;
}

// The pick, the object's own hit test and its screen box answer as the plain box does, to the last bit: at points
// over and around it and on its edges, the left and top ones inside, the right and bottom ones outside.
void ExpectPlacementPicksAsPlain(Engine& engine, const Object& leaf) {
  const Rect box = PlacementPlainBox(leaf);
  const double at[] = {-0.05, 0, 0.01, 0.3, 0.5, 0.7, 0.99, 1, 1.05};
  for (double fx : at)
    for (double fy : at) {
      const double x = box.x + fx * box.w, y = box.y + fy * box.h;
      const bool in = box.Contains(x, y);
      EXPECT_EQ(engine.scene.PickAt(x, y) == &leaf, in) << "at " << fx << ", " << fy;
      EXPECT_EQ(engine.scene.HitPoint(leaf.name, x, y), in) << "at " << fx << ", " << fy;
    }
  EXPECT_EQ(engine.scene.ScreenRect(leaf, true), box);
  // And the way back to the object's space, zeros of either sign included.
  const Point back[] = {
      {0, 0}, {-0.0, 0}, {0, -0.0}, {-0.0, 5}, {5, -0.0}, {box.x, box.y}, {box.x + box.w, box.y + box.h}, {-3.5, 1e6}};
  for (const Point& p : back) {
    const Point got = engine.scene.ToLocal(leaf, p), want = PlacementPlainLocal(leaf, p);
    EXPECT_EQ(std::bit_cast<std::uint64_t>(got.x), std::bit_cast<std::uint64_t>(want.x)) << p.x << ", " << p.y;
    EXPECT_EQ(std::bit_cast<std::uint64_t>(got.y), std::bit_cast<std::uint64_t>(want.y)) << p.x << ", " << p.y;
  }
}

struct PlacementLevel {
  double x, y, sx, sy, angle;
};

void PlacementPut(Object& o, const PlacementLevel& l) {
  o.x = l.x;
  o.y = l.y;
  o.sx = l.sx;
  o.sy = l.sy;
  o.angle = l.angle;
}

// Moved, scaled, mirrored, turned and nested chains: the pick takes the box of the chain's corners.
TEST_F(SceneTest, ThePickTakesEveryChainsBoxAsThePlainComputationGivesIt) {
  const double kHalfTurn = std::acos(-1.0);
  struct Case {
    const char* what;
    PlacementLevel outer, middle, leaf;
    Rect rect;
    std::optional<Rect> input;
  };
  const Case cases[] = {
      {"moved", {100, 50, 1, 1, 0}, {20, -10, 1, 1, 0}, {5, 7, 1, 1, 0}, {0, 0, 40, 30}, {}},
      {"at the origin", {0, 0, 1, 1, 0}, {0, 0, 1, 1, 0}, {0, 0, 2, 1, 0}, {0, 0, 40, 30}, {}},
      {"scaled and mirrored",
       {300, 200, 2, 2, 0},
       {-10, 5, 0.5, -1, 0},
       {4, 3, -1, 1, 0},
       {-8, -4, 16, 12},
       Rect{-6, -2, 20, 8}},
      {"placed and scaled off the binary grid",
       {101.3, 47.9, 0.8, 0.8, 0},
       {12.7, 3.1, 1.1, 0.9, 0},
       {5.55, 6.45, 0.7, 1.3, 0},
       {-3.3, -2.2, 50.5, 40.4},
       {}},
      {"turned leaf", {400, 300, 1, 1, 0}, {0, 0, 1, 1, 0}, {10, 0, 1, 1, kHalfTurn / 6}, {-50, -20, 100, 40}, {}},
      {"turned grandparent, scaled leaf",
       {400, 300, 1, 1, kHalfTurn / 4},
       {30, 0, 1, 1, 0},
       {0, 10, 2, 0.5, 0},
       {-25, -25, 50, 50},
       {}},
      {"turns that cancel down the chain",
       {512, 384, 1.5, 1.5, 0.3},
       {10, 10, 1, 1, -0.3},
       {0, 0, 1, 1, 0},
       {0, 0, 60, 20},
       {}},
      {"turned, mirrored and scaled at every level",
       {500, 400, 1.2, 0.9, -0.7},
       {-40, 25, -1, 1.4, 2.1},
       {7, -3, 0.8, -1.1, 0.35},
       {-20, -10, 40, 20},
       Rect{-30, -15, 60, 30}},
      {"a whole turn", {200, 200, 1, 1, 0}, {0, 0, 1, 1, 0}, {0, 0, 1, 1, 2 * kHalfTurn}, {0, 0, 30, 30}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<std::string> log;
    PlacementPut(Make("obj_place_outer", Scene::kLevel, {0, 0, 0, 0}), c.outer);
    PlacementPut(Make("obj_place_middle", "obj_place_outer", {0, 0, 0, 0}), c.middle);
    Object& leaf = MakeButton("spr_place_leaf", c.rect, log, "obj_place_middle");
    PlacementPut(leaf, c.leaf);
    leaf.input_rect = c.input;
    ExpectPlacementPicksAsPlain(engine, leaf);
    engine.scene.Delete("obj_place_outer");
  }
}

// Whatever a chain's change between two frames, the next pick sees it: moving, turning, scaling, reparenting.
TEST_F(SceneTest, ThePickAfterAChainChangedSeesTheChange) {
  std::vector<std::string> log;
  Object& outer = Make("obj_place_outer", Scene::kLevel, {0, 0, 0, 0});
  outer.x = 200;
  outer.y = 150;
  Object& middle = Make("obj_place_middle", "obj_place_outer", {0, 0, 0, 0});
  Object& shelf = Make("obj_place_shelf", Scene::kLevel, {0, 0, 0, 0});
  shelf.x = 600;
  shelf.y = 400;
  shelf.angle = 0.4;
  Object& leaf = MakeButton("spr_place_leaf", {-20, -10, 40, 20}, log, "obj_place_middle");
  struct Step {
    const char* what;
    std::function<void()> change;
  };
  const Step steps[] = {
      {"as made", [] {}},
      {"grandparent moved",
       [&] {
         outer.x += 137;
         outer.y -= 40;
       }},
      {"grandparent turned", [&] { outer.angle = 0.6; }},
      {"parent scaled",
       [&] {
         middle.sx = 1.5;
         middle.sy = 0.5;
       }},
      {"grandparent turned back", [&] { outer.angle = 0; }},
      {"parent moved", [&] { middle.x = -30; }},
      {"leaf turned", [&] { leaf.angle = -1.1; }},
      {"leaf's input area set",
       [&] {
         leaf.input_rect = Rect{-40, -5, 30, 60};
       }},
      {"leaf put under a turned parent", [&] { ASSERT_TRUE(engine.scene.Attach(leaf.name, shelf.name)); }},
      {"new parent moved and scaled",
       [&] {
         shelf.x = 100;
         shelf.sx = 2;
       }},
      {"leaf back under the first chain", [&] { ASSERT_TRUE(engine.scene.Attach(leaf.name, middle.name)); }},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    s.change();
    engine.Advance(1.0 / 60);
    ExpectPlacementPicksAsPlain(engine, leaf);
  }
}

// The pick as the draw order gives it, object by object: the last drawn object the pointer can reach whose chain
// is open and whose screen box holds the point, `passed` and everything under it left out.
Object* PlainPick(Engine& engine, double x, double y, const Object* passed = nullptr) {
  std::vector<Object*> order;
  engine.scene.DrawOrder(order);
  for (auto it = order.rbegin(); it != order.rend(); ++it) {
    Object* o = *it;
    bool open = true;
    for (const Object* a = o; a && open; a = a->parent) open = a != passed && a->visible && a->active && a->input;
    if (!open || !engine.scene.ScreenRect(*o, true).Contains(x, y)) continue;
    for (const auto& [t, h] : o->triggers)
      if (t != Trigger::End && h) return o;
  }
  return nullptr;
}

// Trees of overlapping objects in every order of z, some closed, some without a pointer trigger, changed between
// picks in every way a frame can change them: each pick answers what the draw order answers.
TEST_F(SceneTest, EveryPickIsTheTopmostReachableObjectOfTheDrawOrderAfterEveryChange) {
  Random random(90);
  std::vector<std::string> names;
  std::function<Object&(const std::string&)> make;
  // A live object, a new one when every one made is gone.
  auto any = [&]() -> Object* {
    for (int tries = 0; tries < 100; ++tries)
      if (Object* o = Find(names[random.Int(0, static_cast<int>(names.size()) - 1)])) return o;
    return &make(Scene::kLevel);
  };
  auto bind = [&](Object& o) {
    o.triggers.clear();
    const int kind = random.Int(0, 4);
    if (kind != 0 && kind != 2) o.triggers[Trigger::Down] = Handler([](const PointerEvent&) { return Json(); });
    if (kind == 2 || kind == 3) o.triggers[Trigger::End] = Handler([](const PointerEvent&) { return Json(); });
  };
  make = [&](const std::string& parent) -> Object& {
    const std::string name = "spr_walk" + std::to_string(names.size());
    Object& o = Make(
        name, parent,
        {random.Int(-20, 20) * 1.0, random.Int(-20, 20) * 1.0, random.Int(10, 60) * 1.0, random.Int(10, 60) * 1.0});
    const bool root = parent == Scene::kLevel || parent == Scene::kInterface;
    o.x = root ? random.Int(0, 100) : random.Int(-15, 30);
    o.y = root ? random.Int(0, 100) : random.Int(-15, 30);
    o.z = random.Int(-2, 2);
    if (random.Int(0, 5) == 0) o.sx = o.sy = 0.5 + random.Real();
    if (random.Int(0, 9) == 0) o.angle = random.Real() - 0.5;
    bind(o);
    names.push_back(name);
    return o;
  };
  make(Scene::kLevel);
  for (int i = 0; i < 30; ++i) make(random.Int(0, 3) == 0 ? Scene::kLevel : any()->name);
  for (int i = 0; i < 10; ++i) make(random.Int(0, 1) ? Scene::kInterface : any()->name);
  const std::function<void()> changes[] = {
      [&] { any()->z = random.Int(-2, 2); },
      [&] {
        Object* o = any();
        o->x += random.Int(-30, 30);
        o->y += random.Int(-30, 30);
      },
      [&] { any()->sx = 0.5 + random.Real(); },
      [&] { any()->angle = random.Int(0, 1) ? 0 : random.Real(); },
      [&] {
        Object* o = any();
        o->visible = random.Int(0, 2) != 0;
      },
      [&] {
        Object* o = any();
        o->active = random.Int(0, 2) != 0;
      },
      [&] {
        Object* o = any();
        o->input = random.Int(0, 2) != 0;
      },
      [&] { bind(*any()); },
      [&] { engine.scene.Attach(any()->name, random.Int(0, 4) ? any()->name : Scene::kInterface); },
      [&] {
        if (names.size() > 20) engine.scene.Delete(any()->name);
      },
      [&] { make(random.Int(0, 4) ? any()->name : Scene::kLevel); },
  };
  int hits = 0, reordered = 0;
  for (int round = 0; round < 300; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    for (int n = random.Int(1, 3); n > 0; --n) changes[random.Int(0, static_cast<int>(std::size(changes)) - 1)]();
    const Object* passed = random.Int(0, 3) == 0 ? any() : nullptr;
    for (int k = 0; k < 40; ++k) {
      const double x = random.Int(-10, 140), y = random.Int(-10, 140);
      Object* want = PlainPick(engine, x, y, passed);
      Object* got = passed ? engine.scene.PickBeneath(x, y, *passed) : engine.scene.PickAt(x, y);
      ASSERT_EQ(got ? got->name : "", want ? want->name : "") << "at " << x << ", " << y;
      if (want) {
        ++hits;
        // A hit from a sibling later in the list with a lower z than an earlier one: the list is not the order.
        for (const Object* a = want; a->parent; a = a->parent) {
          const auto& kids = a->parent->children;
          const auto at = std::find(kids.begin(), kids.end(), a);
          if (std::any_of(kids.begin(), at, [&](const Object* k) { return k->z > a->z; })) {
            ++reordered;
            break;
          }
        }
      }
    }
  }
  // The rounds cover hits and hits that lie out of the list's order.
  EXPECT_GT(hits, 1000);
  EXPECT_GT(reordered, 100);
}

// A task's domain comes from the nearest object of the chain that says whether it pauses, else from the root: the
// interface and the transporter run on through a pause, everything else stops with the level.
TEST_F(SceneTest, AnObjectsDomainComesFromTheNearestSayingPausableElseFromItsRoot) {
  for (const char* root : Scene::kFixedRoots) {
    const bool global = std::string_view(root) == Scene::kInterface || std::string_view(root) == Scene::kTransporter;
    Make("obj_domain_top", root);
    Make("spr_domain_leaf", "obj_domain_top");
    EXPECT_EQ(engine.DomainOf("spr_domain_leaf"), global ? Domain::Global : Domain::Level) << root;
    EXPECT_EQ(engine.DomainOf(root), global ? Domain::Global : Domain::Level) << root;
    Find("obj_domain_top")->pausable = global;
    EXPECT_EQ(engine.DomainOf("spr_domain_leaf"), global ? Domain::Level : Domain::Global) << root;
    Find("spr_domain_leaf")->pausable = !global;
    EXPECT_EQ(engine.DomainOf("spr_domain_leaf"), global ? Domain::Global : Domain::Level) << root;
    engine.scene.Delete("obj_domain_top");
  }
  // A root of its own pauses with the level, whatever its name's length or likeness to the two that do not.
  for (const char* name : {"spr_domain_free", "kelm_interfacf", "kelm_interface_transportes", "kelm_interface_"}) {
    Make(name, Scene::kLevel);
    engine.scene.Detach(name);
    EXPECT_EQ(engine.DomainOf(name), Domain::Level) << name;
    engine.scene.Delete(name);
  }
  EXPECT_EQ(engine.DomainOf("spr_domain_missing"), Domain::Global);
}

TEST_F(SceneTest, TextSizeWrapsAtMaxWidth) {
  Object& t = Make("txt_a");
  t.text = "abcdefghij";
  EXPECT_EQ(engine.scene.TextSize("txt_a"), (Point{80, 16}));
  t.maxwidth = 40;
  EXPECT_EQ(engine.scene.TextSize("txt_a"), (Point{40, 32}));
  t.text = "\xc3\xa9t\xc3\xa9";  // three characters, five bytes
  t.maxwidth = 0;
  EXPECT_EQ(engine.scene.TextSize("txt_a").x, 24);
}

TEST_F(SceneTest, PickingFollowsZChangesAndSkipsClosedSubtrees) {
  std::vector<std::string> log;
  Make("obj_room", Scene::kLevel, {0, 0, 100, 100});
  MakeButton("spr_a", {0, 0, 50, 50}, log, "obj_room").z = 3;
  MakeButton("spr_b", {0, 0, 50, 50}, log, "obj_room").z = 1;
  MakeButton("spr_c", {0, 0, 50, 50}, log, "obj_room").z = 2;
  EXPECT_EQ(engine.input.Tap(10, 10), "spr_a");
  // The kept order is checked at every pick: a z change or a new sibling shows at once.
  Find("spr_b")->z = 5;
  EXPECT_EQ(engine.input.Tap(10, 10), "spr_b");
  Find("spr_b")->z = 3;  // level with spr_a: the later sibling is on top
  EXPECT_EQ(engine.input.Tap(10, 10), "spr_b");
  Find("spr_a")->z = 3;
  Find("spr_b")->z = 2;
  EXPECT_EQ(engine.input.Tap(10, 10), "spr_a");
  MakeButton("spr_d", {0, 0, 50, 50}, log, "obj_room").z = 3;
  EXPECT_EQ(engine.input.Tap(10, 10), "spr_d");
  engine.scene.Delete("spr_d");
  EXPECT_EQ(engine.input.Tap(10, 10), "spr_a");
  std::vector<Object*> order;
  engine.scene.DrawOrder(order);
  std::vector<std::string> names;
  for (Object* o : order)
    if (o->parent && o->parent->name == "obj_room") names.push_back(o->name);
  EXPECT_EQ(names, (std::vector<std::string>{"spr_b", "spr_c", "spr_a"}));

  // A parent that is hidden, inactive or without input closes its whole subtree, its children's own flags aside.
  for (auto close : {+[](Object& o) { o.visible = false; }, +[](Object& o) { o.active = false; },
                     +[](Object& o) { o.input = false; }}) {
    Object& room = *Find("obj_room");
    close(room);
    EXPECT_EQ(engine.input.Tap(10, 10), "");
    room.visible = room.active = room.input = true;
  }
  // A detached object is out of the tree: neither drawn nor picked, until it is attached again (a closed map
  // detached from its holder never takes the taps meant for what lies beneath it).
  MakeButton("spr_free", {0, 0, 50, 50}, log, Scene::kInterface);
  EXPECT_EQ(engine.input.Tap(10, 10), "spr_free");
  engine.scene.Detach("spr_free");
  EXPECT_EQ(engine.scene.ParentName("spr_free"), "");
  EXPECT_EQ(engine.input.Tap(10, 10), "spr_a");
  engine.scene.DrawOrder(order);
  EXPECT_EQ(std::count(order.begin(), order.end(), Find("spr_free")), 0);
  ASSERT_TRUE(engine.scene.Attach("spr_free", "obj_room"));
  Find("spr_free")->z = -1;
  EXPECT_EQ(engine.input.Tap(10, 10), "spr_a");
}

}  // namespace
