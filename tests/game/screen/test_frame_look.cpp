// The zone frame's look sizes both frames from the zone's picture.
#include "interface_fixture.hpp"

namespace curio::test {
namespace {

class FrameLook : public InterfaceTest {
 protected:
  void SetUp() override {
    InterfaceTest::SetUp();
    StartInterface();
    game.interface.WidgetAdd(game::InterfaceWidget_FrameSubroom, 8, "");
  }
};

TEST_F(FrameLook, FramesAreTheZonePlusItsBorderAndNeverBelowTwoCornersAndAMiddle) {
  struct Case {
    double w, h, frame_w, frame_h;
  };
  // Each frame side is the zone side plus 30 but at least 302: 800 x 500 gives 830 x 530, and 200
  // x 100 gives 302 twice. 272 + 30 lands exactly on the minimum, so the last row has one side at
  // the limit and the other above it.
  const Case cases[] = {{200, 100, 302, 302}, {800, 500, 830, 530}, {272, 400, 302, 430}};
  for (const Case& c : cases) {
    game.interface.ConstructFrameSubroom(c.w, c.h, engine::Json());
    for (const char* f : {"grd_int_frame_subroom", "grd_int_frame_subroom_impl"}) {
      const auto& r = Obj(f).input_rect;
      ASSERT_TRUE(r.has_value()) << f;
      EXPECT_DOUBLE_EQ(r->w, c.frame_w) << f << " " << c.w;
      EXPECT_DOUBLE_EQ(r->h, c.frame_h) << f << " " << c.h;
    }
  }
}

}  // namespace
}  // namespace curio::test
