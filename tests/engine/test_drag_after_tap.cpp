// A press and release without a move is a tap, and leaves nothing ready to drag: a plain pointer move afterwards
// (no finger down) carries nothing along, as a mouse that hovers over the screen drags nothing.
#include <string>
#include <vector>

#include <fmt/format.h>

#include "support/fixture.hpp"

namespace curio::test {
namespace {

using engine::Json;
using engine::PointerEvent;
using engine::Trigger;

class TapThenHover : public EngineTest {
 protected:
  void SetUp() override {
    engine::Object& o = engine.scene.Create("spr_strip_item", engine::Scene::kLevel);
    o.rect = {-10, -10, 20, 20};
    o.x = 100;
    o.y = 100;
    o.drag = true;
    for (const auto& [t, name] :
         {std::pair{Trigger::Down, "down"}, std::pair{Trigger::Up, "up"}, std::pair{Trigger::DragStart, "start"},
          std::pair{Trigger::DragMove, "step"}, std::pair{Trigger::Drop, "drop"}})
      engine.scene.Bind("spr_strip_item", t, engine::Handler([this, what = name](const PointerEvent& ev) {
                          triggers.push_back(fmt::format("{} {:g},{:g}", what, ev.x, ev.y));
                          return Json(true);
                        }));
  }
  engine::Point At() {
    const engine::Object& o = engine.scene.At("spr_strip_item");
    return {o.x, o.y};
  }
  std::vector<std::string> triggers;
};

TEST_F(TapThenHover, APlainMoveAfterATapCarriesNothing) {
  for (bool moved_in_place : {false, true}) {
    SCOPED_TRACE(moved_in_place ? "the finger moved on the press point" : "no move at all");
    triggers.clear();
    engine.input.Press(100, 100);
    if (moved_in_place) engine.input.Move(100, 100);
    engine.Advance(0.1);
    engine.input.Release(100, 100);
    EXPECT_FALSE(engine.input.Dragging());
    for (int i = 1; i <= 5; ++i) {
      engine.Advance(0.1);
      engine.input.Move(100 + 30 * i, 100 + 10 * i);
    }
    EXPECT_FALSE(engine.input.Dragging());
    EXPECT_DOUBLE_EQ(At().x, 100);
    EXPECT_DOUBLE_EQ(At().y, 100);
    EXPECT_EQ(triggers, (std::vector<std::string>{"down 100,100", "up 100,100"}));
    // The next press and drag still drag it, from where it lies.
    engine.input.Move(100, 100);
    triggers.clear();
    engine.input.Press(100, 100);
    engine.input.Move(140, 100);
    engine.input.Release(140, 100);
    EXPECT_DOUBLE_EQ(At().x, 140);
    ASSERT_FALSE(triggers.empty());
    EXPECT_EQ(triggers.back(), "drop 140,100");
    engine.scene.At("spr_strip_item").x = 100;
  }
}

}  // namespace
}  // namespace curio::test
