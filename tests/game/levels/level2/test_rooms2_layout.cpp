// Where chapter 2's rooms lay out their own view: nothing of a room lies under the caption band.
#include "tests/game/levels/level2/rooms2_fixture.hpp"
#include "tests/support/caption_band.hpp"

namespace curio::test {
namespace {

class Rooms2Layout : public Level2Rooms {};

TEST_F(Rooms2Layout, NoObjectOfARoomLiesUnderTheCaptionBand) {
  const engine::Rect band = CaptionBand(engine);
  ASSERT_GT(band.w * band.h, 0);
  for (const char* room : {"rm_anotherportal2", "rm_ladyashouse2", "rm_attic2", "rm_anotherstore2", "rm_storeroom2",
                           "rm_changedportal2", "rm_anothersource2"}) {
    SCOPED_TRACE(room);
    EnterRoom(room);
    Advance(10);  // past a first visit's zoom
    EXPECT_GT(ExpectNothingUnderCaptionBand(engine, room, band), 20);
  }
}

}  // namespace
}  // namespace curio::test
