// A finger trembles: a press on a draggable object becomes its drag only once the finger has gone farther than the
// host's drag distance from the press point; closer, the release is a tap, and nothing of it is left to drag.
#include <string>
#include <vector>

#include "support/fixture.hpp"

namespace curio::test {
namespace {

using engine::Json;
using engine::PointerEvent;
using engine::Trigger;

class DragDistance : public EngineTest {
 protected:
  void SetUp() override {
    engine::Object& o = engine.scene.Create("inv_tool", engine::Scene::kLevel);
    o.rect = {-20, -20, 40, 40};
    o.x = 100;
    o.y = 100;
    o.drag = true;
    for (const auto& [t, what] : {std::pair{Trigger::Down, "down"}, std::pair{Trigger::Up, "up"},
                                  std::pair{Trigger::DragStart, "start"}, std::pair{Trigger::Drop, "drop"}})
      engine.scene.Bind("inv_tool", t, engine::Handler([this, name = std::string(what)](const PointerEvent&) {
                          log.push_back(name);
                          return Json();
                        }));
  }
  // Pressed at the tool's centre, moved through the points a frame apart, let go at the last one.
  void Touch(const std::vector<engine::Point>& way) {
    engine.input.Press(100, 100);
    for (const engine::Point& p : way) {
      engine.Advance(1.0 / 30);
      engine.input.Move(p.x, p.y);
    }
    engine.Advance(1.0 / 30);
    engine.input.Release(way.empty() ? 100 : way.back().x, way.empty() ? 100 : way.back().y);
  }
  double X() { return engine.scene.At("inv_tool").x; }
  std::vector<std::string> log;
};

TEST_F(DragDistance, AFingerThatTremblesWithinTheDistanceTapsAndOnePastItDrags) {
  struct Case {
    double distance;
    std::vector<engine::Point> way;
    bool drags;
  };
  const std::vector<Case> cases{
      {6, {{101, 100}, {102, 101}, {99, 102}, {103, 103}}, false},  // a pixel or two, never farther than 4.3
      {6, {{104, 104}, {106, 100}}, false},                         // 5.7, then 6 exactly: not past it
      {6, {{103, 100}, {107, 100}, {130, 100}}, true},              // 7 is past it
      {0, {{100.5, 100}}, true},                                    // no distance: any move drags
      {20, {{110, 110}, {100, 118}}, false},                        // a host that asks for more
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "distance " << c.distance << ", last point " << c.way.back().x);
    engine.settings.drag_distance = c.distance;
    engine.scene.At("inv_tool").x = 100;
    log.clear();
    Touch(c.way);
    if (c.drags) {
      EXPECT_EQ(log, (std::vector<std::string>{"down", "start", "drop"}));
      EXPECT_DOUBLE_EQ(X(), c.way.back().x);
    } else {
      EXPECT_EQ(log, (std::vector<std::string>{"down", "up"}));
      EXPECT_DOUBLE_EQ(X(), 100);
    }
    EXPECT_FALSE(engine.input.Dragging());
  }
}

TEST_F(DragDistance, NothingIsLeftToDragAfterATap) {
  // A press and release in place, and a trembling one: the pointer's next moves carry nothing along.
  for (const std::vector<engine::Point>& way : {std::vector<engine::Point>{}, {{102, 101}}}) {
    log.clear();
    Touch(way);
    engine.input.Move(200, 100);
    engine.input.Move(300, 150);
    EXPECT_FALSE(engine.input.Dragging());
    EXPECT_DOUBLE_EQ(X(), 100);
    EXPECT_EQ(log, (std::vector<std::string>{"down", "up"}));
  }
}

}  // namespace
}  // namespace curio::test
