#pragma once
// Chapter 3 with its real rooms and scene data, walked as a player would (support/rooms_fixture.hpp).
#include "tests/game/levels/level3/chapter3_fixture.hpp"
#include "tests/support/rooms_fixture.hpp"

namespace curio::test {

class Level3Rooms : public RoomsTest<Chapter3Test> {
 protected:
  Level3Rooms() : RoomsTest("level3", &game::Level3ProgressRows) {}
};

}  // namespace curio::test
