#include "support/fixture.hpp"

using namespace curio::engine;
using curio::test::EngineTest;

namespace {

class LevelClearTest : public EngineTest {};

// What a level holds when it is switched away: each kind of object a service keeps something for, and plain ones,
// some of them deep under others.
struct LevelClearCase {
  const char* name;
  const char* parent;  // under a root or under another object of the table
  void (*start)(Engine& engine, const std::string& name);
};

const LevelClearCase kLevelClearCases[] = {
    {"spr_plain", Scene::kLevel, nullptr},
    {"anm_faded", Scene::kLevel,
     [](Engine& e, const std::string& n) {
       e.anim.FadeTo(n, 0, 5, 0, [] { ADD_FAILURE() << "ended after a clear"; });
     }},
    {"anm_frames", "anm_faded", [](Engine& e, const std::string& n) { e.anim.PlayFrames(n, "seq", {}, {}, true); }},
    {"tmr_running", Scene::kInterface,
     [](Engine& e, const std::string& n) {
       e.timers.SetTime(n, 4);
       e.timers.Play(n);
     }},
    {"grd_laid", Scene::kInterface, [](Engine& e, const std::string& n) { e.grid.SetPoints(n, Grid::Lattice{}); }},
    {"spr_deep_top", Scene::kRoomHub, nullptr},
    {"spr_deep_mid", "spr_deep_top", nullptr},
    {"anm_deep_moving", "spr_deep_mid",
     [](Engine& e, const std::string& n) {
       e.anim.To(n, Prop::Pos, {100, 100}, 5, 0, [] { ADD_FAILURE(); });
     }},
    {"spr_deep_leaf", "anm_deep_moving", nullptr},
    // Animated, then overwritten in place by an object never animated: the animation still belongs to this one.
    {"anm_overwritten", Scene::kTransporter,
     [](Engine& e, const std::string& n) {
       e.anim.To(n, Prop::Alpha, {0}, 5, 0, [] { ADD_FAILURE(); });
       Object& o = *e.scene.Find(n);
       Object plain;
       plain.name = n;
       plain.parent = o.parent;
       plain.name_hash = o.name_hash;
       o = plain;
     }},
};

// A level switch lets each service forget what it kept for every object of the old level, in the order the objects
// go, and the same names are free for the new level at once: what is made there starts with nothing of the old.
TEST_F(LevelClearTest, EveryObjectOfTheOldLevelIsForgottenAndItsNameMadeAfreshAtOnce) {
  std::vector<std::string> gone;
  engine.scene.OnDelete([&gone](Object& o) { gone.push_back(o.name); });
  for (const LevelClearCase& c : kLevelClearCases) Make(c.name, c.parent);
  for (const LevelClearCase& c : kLevelClearCases)
    if (c.start) c.start(engine, c.name);
  Advance(0.5);
  ASSERT_EQ(engine.anim.Running(), 3u);
  ASSERT_TRUE(engine.timers.Playing("tmr_running"));
  ASSERT_TRUE(engine.anim.FramesPlaying("anm_frames"));

  bool started = false;
  engine.SwitchLevel([&] {
    started = true;
    // Children before their parents; roots in the order the switch empties them.
    EXPECT_EQ(gone, (std::vector<std::string>{"anm_frames", "anm_faded", "spr_plain", "grd_laid", "tmr_running",
                                              "anm_overwritten", "spr_deep_leaf", "anm_deep_moving", "spr_deep_mid",
                                              "spr_deep_top"}));
    EXPECT_EQ(engine.anim.Running(), 0u);
    EXPECT_EQ(engine.clock.TaskCount(), 0u);
    // The new level takes the names again, in places the old objects left.
    for (const LevelClearCase& c : kLevelClearCases) {
      SCOPED_TRACE(c.name);
      const bool under_root = Scene::IsFixedRoot(c.parent);
      Object& fresh = engine.scene.Create(c.name, under_root ? c.parent : Scene::kLevel);
      EXPECT_EQ(engine.scene.Find(c.name), &fresh);
      EXPECT_FALSE(engine.anim.Playing(c.name));
      EXPECT_FALSE(engine.anim.FramesPlaying(c.name));
      EXPECT_FALSE(engine.timers.Playing(c.name));
      EXPECT_EQ(engine.grid.Layouts(c.name), 0);
      EXPECT_EQ(fresh.alpha, 1);
      EXPECT_EQ(fresh.x, 0);
    }
  });
  ASSERT_TRUE(started);
  Advance(10);
  for (const LevelClearCase& c : kLevelClearCases) {
    SCOPED_TRACE(c.name);
    const Object* o = Find(c.name);
    ASSERT_NE(o, nullptr);
    EXPECT_EQ(o->alpha, 1);
    EXPECT_EQ(o->x, 0);
  }
  // The new objects animate as their own.
  int ended = 0;
  engine.anim.FadeTo("anm_faded", 0.5, 1, 0, [&] { ++ended; });
  Advance(2);
  EXPECT_EQ(ended, 1);
  EXPECT_EQ(Find("anm_faded")->alpha, 0.5);
}

// A level wide and deep enough that the deletion works through long lists of siblings: every object is seen by the
// services once, each after its children, and none of the animations on every third object outlives the switch.
TEST_F(LevelClearTest, AWideAndDeepLevelIsForgottenWhole) {
  struct Node {
    std::string name;
    std::vector<Node> children;
  };
  std::vector<Node> tops;
  int made = 0;
  auto build = [&](auto& self, Node& node, const std::string& parent, int depth) -> void {
    node.name = "anm_level_clear_" + std::to_string(made++);
    Make(node.name, parent);
    if (made % 3 == 0) engine.anim.FadeTo(node.name, 0, 5, 0, [] { ADD_FAILURE(); });
    if (depth == 0) return;
    node.children.resize(depth == 3 ? 7 : depth + 1);
    for (Node& c : node.children) self(self, c, node.name, depth - 1);
  };
  tops.resize(9);
  for (Node& top : tops) build(build, top, Scene::kLevel, 3);
  ASSERT_EQ(engine.anim.Running(), static_cast<size_t>(made / 3));

  std::vector<std::string> expected;
  auto after_children = [&](auto& self, const Node& node) -> void {
    for (const Node& c : node.children) self(self, c);
    expected.push_back(node.name);
  };
  // The roots' own lists are emptied from their end.
  for (auto it = tops.rbegin(); it != tops.rend(); ++it) after_children(after_children, *it);

  std::vector<std::string> gone;
  engine.scene.OnDelete([&gone](Object& o) { gone.push_back(o.name); });
  engine.SwitchLevel([] {});
  EXPECT_EQ(gone, expected);
  EXPECT_EQ(engine.anim.Running(), 0u);
  EXPECT_EQ(engine.scene.Size(), Scene::kFixedRoots.size());
  Advance(10);
}

}  // namespace
