#include "support/fixture.hpp"

#include <memory>
#include <thread>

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

// What a service keeps for an object: started on it, and asked after.
struct LevelClearService {
  const char* what;
  void (*start)(Engine& engine, const std::string& name);
  bool (*kept)(Engine& engine, const std::string& name);
};

const LevelClearService kLevelClearServices[] = {
    {"fade", [](Engine& e, const std::string& n) { e.anim.FadeTo(n, 0, 5); },
     [](Engine& e, const std::string& n) { return e.anim.Playing(n); }},
    {"frames", [](Engine& e, const std::string& n) { e.anim.PlayFrames(n, "seq", {}, {}, true); },
     [](Engine& e, const std::string& n) { return e.anim.FramesPlaying(n); }},
    {"timer",
     [](Engine& e, const std::string& n) {
       e.timers.SetTime(n, 4);
       e.timers.Play(n);
     },
     [](Engine& e, const std::string& n) { return e.timers.Playing(n); }},
    {"video",
     [](Engine& e, const std::string& n) {
       e.scene.At(n).more.edit().frame_time = 100;
       e.video.Play(n, {}, true);
     },
     [](Engine& e, const std::string& n) { return e.video.Playing(n); }},
    {"grid", [](Engine& e, const std::string& n) { e.grid.SetPoints(n, Grid::Lattice{}); },
     [](Engine& e, const std::string& n) { return e.grid.Layouts(n) == 1; }},
    {"unloaded", [](Engine& e, const std::string& n) { e.resources.Unload(n); },
     [](Engine& e, const std::string& n) { return e.resources.Unloaded(n); }},
};

// Tells whether, and on which thread, the handler holding it was let go.
struct LevelClearHandlerWitness {
  std::shared_ptr<std::thread::id> freed_on = std::make_shared<std::thread::id>();
  LevelClearHandlerWitness() = default;
  LevelClearHandlerWitness(const LevelClearHandlerWitness&) = default;
  // The copy the test keeps and the one a trigger holds are the last two: the handler is let go with the latter.
  ~LevelClearHandlerWitness() {
    if (freed_on.use_count() == 2) *freed_on = std::this_thread::get_id();
  }
};

// A switch takes the level's objects with everything the services kept for them, at once and in bulk, while what
// lies outside the fixed roots (another root, a detached object, and what is under each) keeps its data, its
// handlers and what the services keep for it.
TEST_F(LevelClearTest, TheServicesForgetTheOldLevelAndKeepTheSurvivors) {
  const std::vector<std::string> kept_tops = {"spr_clear_root", "spr_clear_detached"};
  engine.scene.Create("spr_clear_root");
  Make("spr_clear_detached", Scene::kLevel);
  std::vector<std::string> kept, going;
  for (const LevelClearService& s : kLevelClearServices) {
    for (const std::string& top : kept_tops) kept.push_back(top + "_" + s.what);
    going.push_back(std::string("spr_clear_level_") + s.what);
    going.push_back(std::string("spr_clear_deep_") + s.what);
  }
  Make("spr_clear_deep", Scene::kInterface);
  for (const std::string& n : kept) {
    Object& o = Make(n, n.substr(0, n.rfind('_')));
    o.user = {{"mark", n}};
    o.x = 7;
  }
  for (const std::string& n : going) Make(n, n.find("_deep_") != std::string::npos ? "spr_clear_deep" : Scene::kLevel);
  engine.scene.Detach("spr_clear_detached");
  size_t i = 0;
  for (const LevelClearService& s : kLevelClearServices)
    for (size_t k = 0; k < kept_tops.size(); ++k) s.start(engine, kept[i++]);
  const size_t kept_tasks = engine.clock.TaskCount();
  i = 0;
  for (const LevelClearService& s : kLevelClearServices)
    for (int k = 0; k < 2; ++k) s.start(engine, going[i++]);
  int landed = 0;
  Make("spr_clear_flying", Scene::kLevel);
  Make("spr_clear_slot", Scene::kInterface);
  Transporter::Flight flight;
  flight.object = "spr_clear_flying";
  flight.target = "spr_clear_slot";
  flight.on_end = [&] { ++landed; };
  LevelClearHandlerWitness going_handler, kept_handler;
  engine.scene.Bind(going[0], Trigger::Down, Handler([w = going_handler](const PointerEvent&) { return Json(); }));
  int pressed = 0;
  engine.scene.Bind(kept[0], Trigger::Down, Handler([w = kept_handler, &pressed](const PointerEvent&) {
                      ++pressed;
                      return Json();
                    }));
  Advance(0.5);
  ASSERT_TRUE(engine.transporter.Fly(flight));
  for (const std::string& n : going) ASSERT_TRUE(Find(n)) << n;
  ASSERT_EQ(engine.transporter.Active(), 1u);

  bool started = false;
  engine.SwitchLevel([&] {
    started = true;
    EXPECT_EQ(engine.scene.Size(), Scene::kFixedRoots.size() + kept_tops.size() + kept.size());
    EXPECT_EQ(engine.clock.TaskCount(), kept_tasks);
    EXPECT_EQ(engine.transporter.Active(), 0u);
    // The old level's handlers go on this thread before the new level starts; the survivors' stay.
    EXPECT_EQ(*going_handler.freed_on, std::this_thread::get_id());
    EXPECT_EQ(*kept_handler.freed_on, std::thread::id());
    for (const std::string& n : going) EXPECT_EQ(Find(n), nullptr) << n;
    for (size_t si = 0; si < std::size(kLevelClearServices); ++si) {
      const LevelClearService& s = kLevelClearServices[si];
      for (size_t k = 0; k < kept_tops.size(); ++k) {
        const std::string& n = kept[si * kept_tops.size() + k];
        const Object* o = Find(n);
        ASSERT_NE(o, nullptr) << n;
        EXPECT_EQ(o->parent, Find(kept_tops[k])) << n;
        EXPECT_EQ(o->user, Json({{"mark", n}})) << n;
        EXPECT_EQ(o->x, 7) << n;
        EXPECT_TRUE(s.kept(engine, n)) << n;
      }
      // A new object of an old name starts with nothing the service kept.
      for (int k = 0; k < 2; ++k) {
        const std::string& n = going[si * 2 + k];
        engine.scene.Create(n, Scene::kLevel);
        EXPECT_FALSE(s.kept(engine, n)) << n;
      }
    }
  });
  ASSERT_TRUE(started);
  engine.scene.Fire(kept[0], Trigger::Down);
  EXPECT_EQ(pressed, 1);
  Advance(10);
  EXPECT_EQ(landed, 0);
  // The detached object goes back into the tree with what is under it.
  ASSERT_TRUE(engine.scene.Attach("spr_clear_detached", Scene::kLevel));
  EXPECT_EQ(Find("spr_clear_detached_grid")->parent, Find("spr_clear_detached"));
}

}  // namespace
