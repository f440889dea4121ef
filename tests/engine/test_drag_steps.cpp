// A drag reports its steps to an object that asks for them, and the game can end it at once; a host's finger
// drags by its own press, moves and release, with frames between, as the one-call drags do in one go.
#include <fmt/format.h>

#include <algorithm>
#include <optional>
#include <string>
#include <utility>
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

// What a finger's drag does to a tool with a press, a start, a step and a drop handler, as a log of its triggers.
class StreamedDrag : public DragSteps {
 protected:
  void SetUp() override {
    Draggable();
    for (const auto& [t, name] :
         {std::pair{Trigger::Down, "down"}, std::pair{Trigger::Up, "up"}, std::pair{Trigger::DragStart, "start"},
          std::pair{Trigger::DragMove, "step"}, std::pair{Trigger::Drop, "drop"}})
      engine.scene.Bind("spr_tool", t, engine::Handler([this, what = name](const PointerEvent& ev) {
                          log.push_back(fmt::format("{} {:g},{:g}", what, ev.x, ev.y));
                          if (end_at && ev.x >= *end_at) engine.input.EndDrag();
                          return Json(std::string(what) == "drop");
                        }));
  }
  // The finger presses at 95,100 and goes right by 10 a frame, ten times, then lets go where it stopped.
  void Stream(double frame = 0.1) {
    engine.input.Press(95, 100);
    for (int i = 1; i <= 10; ++i) {
      engine.Advance(frame);
      engine.input.Move(95 + 10 * i, 100);
    }
    engine.Advance(frame);
    engine.input.Release(195, 100);
  }
  double X() { return engine.scene.At("spr_tool").x; }
  std::vector<std::string> log;
  std::optional<double> end_at;
};

TEST_F(StreamedDrag, PressMovesAndReleaseWithFramesBetweenDragAsTheOneCallDragDoes) {
  Stream();
  EXPECT_DOUBLE_EQ(X(), 200);
  ASSERT_EQ(log.size(), 13u);
  EXPECT_EQ(log.front(), "down 95,100");
  EXPECT_EQ(log[1], "start 95,100");
  EXPECT_EQ(log[2], "step 105,100");
  EXPECT_EQ(log.back(), "drop 195,100");
  EXPECT_FALSE(engine.input.Dragging());
  // The same way in one call gives the same triggers and leaves the tool in the same place.
  const std::vector<std::string> streamed = std::exchange(log, {});
  engine.scene.At("spr_tool").x = 100;
  std::vector<engine::Point> way;
  for (int i = 0; i <= 10; ++i) way.push_back({95.0 + 10 * i, 100});
  EXPECT_EQ(engine.input.DragHeld("spr_tool", way), Json(true));
  EXPECT_EQ(log, streamed);
  EXPECT_DOUBLE_EQ(X(), 200);
}

TEST_F(StreamedDrag, AFarMoveIsCarriedInStepsAndTheReleaseCarriesTheLastStretch) {
  engine.input.Press(95, 100);
  engine.input.Move(125, 100);
  EXPECT_TRUE(engine.input.Dragging());
  engine.input.Release(135, 100);
  EXPECT_EQ(log, (std::vector<std::string>{"down 95,100", "start 95,100", "step 105,100", "step 115,100",
                                           "step 125,100", "step 135,100", "drop 135,100"}));
  EXPECT_DOUBLE_EQ(X(), 140);
}

TEST_F(StreamedDrag, APressAndReleaseWithoutAMoveStaysATap) {
  engine.input.Press(95, 100);
  engine.input.Move(95, 100);  // a finger that has not left the press point
  engine.Advance(0.1);
  engine.input.Release(95, 100);
  EXPECT_EQ(log, (std::vector<std::string>{"down 95,100", "up 95,100"}));
  EXPECT_DOUBLE_EQ(X(), 100);
}

TEST_F(StreamedDrag, AnEndedDragStaysWhereItWasAndStillDrops) {
  end_at = 125;
  Stream();
  EXPECT_DOUBLE_EQ(X(), 130);
  EXPECT_EQ(log.back(), "drop 195,100");
  EXPECT_EQ(std::count_if(log.begin(), log.end(), [](const std::string& l) { return l.rfind("step", 0) == 0; }), 3);
}

TEST_F(StreamedDrag, AToolGoneBetweenFramesEndsTheDragWithoutADrop) {
  engine.input.Press(95, 100);
  engine.input.Move(105, 100);
  engine.scene.Delete("spr_tool");
  engine.Advance(0.1);
  engine.input.Move(115, 100);
  engine.input.Release(125, 100);
  EXPECT_FALSE(engine.input.Dragging());
  EXPECT_EQ(log, (std::vector<std::string>{"down 95,100", "start 95,100", "step 105,100"}));
}

TEST_F(StreamedDrag, ANewPressLetsARunningDragGoWhereTheFingerLastWas) {
  engine.input.Press(95, 100);
  engine.input.Move(115, 100);
  engine.input.Press(300, 300);
  EXPECT_FALSE(engine.input.Dragging());
  EXPECT_EQ(log.back(), "drop 115,100");
}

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
