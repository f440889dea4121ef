#pragma once
// Chapter 2 with its real rooms and scene data, walked as a player would (support/rooms_fixture.hpp).
#include "tests/game/levels/level2/chapter2_fixture.hpp"
#include "tests/support/rooms_fixture.hpp"

namespace curio::test {

class Level2Rooms : public RoomsTest<Chapter2Test> {
 protected:
  Level2Rooms() : RoomsTest("level2", &game::Level2ProgressRows, {"ritualcandle2"}) { each_step_done = false; }
};

}  // namespace curio::test
