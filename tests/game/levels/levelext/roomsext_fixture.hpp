#pragma once
// The bonus chapter with its real rooms and scene data, walked as a player would (support/rooms_fixture.hpp).
#include "tests/game/levels/levelext/chapterext_fixture.hpp"
#include "tests/support/rooms_fixture.hpp"

namespace curio::test {

class LevelextRooms : public RoomsTest<ChapterExtTest> {
 protected:
  LevelextRooms() : RoomsTest("levelext", &game::LevelextProgressRows, {"realitydata4", "portalactivator4"}) {}
  using ChapterExtTest::SetDone;
};

}  // namespace curio::test
