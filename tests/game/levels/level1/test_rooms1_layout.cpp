// Where chapter 1's rooms lay out their own view: nothing of a room lies under the caption band.
#include "tests/game/levels/level1/rooms_fixture.hpp"
#include "tests/support/caption_band.hpp"

namespace curio::test {
namespace {

class Rooms1Layout : public Level1Rooms {};

TEST_F(Rooms1Layout, NoObjectOfARoomLiesUnderTheCaptionBand) {
  const engine::Rect band = CaptionBand(engine);
  ASSERT_GT(band.w * band.h, 0);
  for (const char* room : {"rm_policestation1", "rm_souvenirshop1", "rm_artifactsstock1", "rm_portal1",
                           "rm_magicspring1", "rm_worldshall1", "rm_magicstore1"}) {
    SCOPED_TRACE(room);
    EnterRoom(room);
    Advance(10);  // past a first visit's zoom
    // The walk reached the room's view (the magic store, the smallest, shows 15).
    EXPECT_GT(ExpectNothingUnderCaptionBand(engine, room, band), 10);
  }
}

}  // namespace
}  // namespace curio::test
