// A drag reports its steps to an object that asks for them, and the game can end it at once.
#include <vector>

#include "support/fixture.hpp"

namespace curio::test {
namespace {

using engine::Json;
using engine::PointerEvent;
using engine::Trigger;

class DragSteps : public EngineTest {
 protected:
  engine::Object& Draggable() {
    engine::Object& o = engine.scene.Create("spr_tool", engine::Scene::kLevel);
    o.rect = {-10, -10, 20, 20};
    o.x = 100;
    o.y = 100;
    o.drag = true;
    engine.scene.Bind("spr_tool", Trigger::Drop, engine::Handler([this](const PointerEvent& ev) {
                        drops.push_back({ev.x, ev.y});
                        return Json(true);
                      }));
    return o;
  }
  std::vector<engine::Point> steps, drops;
};

TEST_F(DragSteps, StepsAreReportedAlongTheWayAndTheDropFollows) {
  Draggable();
  engine.scene.Bind("spr_tool", Trigger::DragMove, engine::Handler([this](const PointerEvent& ev) {
                      steps.push_back({ev.x, ev.y});
                      return Json();
                    }));
  EXPECT_EQ(engine.input.DragDrop("spr_tool", 200, 100), Json(true));
  ASSERT_EQ(steps.size(), 10u);
  EXPECT_EQ(steps.front(), (engine::Point{110, 100}));
  EXPECT_EQ(steps.back(), (engine::Point{200, 100}));
  EXPECT_DOUBLE_EQ(engine.scene.At("spr_tool").x, 200);
  EXPECT_EQ(drops.size(), 1u);
}

TEST_F(DragSteps, EndingTheDragLeavesTheObjectWhereItIsAndStillReleases) {
  Draggable();
  engine.scene.Bind("spr_tool", Trigger::DragMove, engine::Handler([this](const PointerEvent& ev) {
                      steps.push_back({ev.x, ev.y});
                      if (ev.x >= 130) engine.input.EndDrag();
                      return Json();
                    }));
  engine.input.DragDrop("spr_tool", 200, 100);
  EXPECT_EQ(steps.size(), 3u);
  EXPECT_DOUBLE_EQ(engine.scene.At("spr_tool").x, 130);
  EXPECT_EQ(drops.size(), 1u);
  // The next drag runs in full again.
  engine.scene.Bind("spr_tool", Trigger::DragMove, engine::Handler([](const PointerEvent&) { return Json(); }));
  engine.input.DragDrop("spr_tool", 230, 100);
  EXPECT_DOUBLE_EQ(engine.scene.At("spr_tool").x, 230);
}

TEST_F(DragSteps, AnObjectWithoutAStepHandlerJumpsAsBefore) {
  Draggable();
  engine.input.DragDrop("spr_tool", 300, 100);
  EXPECT_DOUBLE_EQ(engine.scene.At("spr_tool").x, 300);
  EXPECT_EQ(drops.size(), 1u);
}

}  // namespace
}  // namespace curio::test
