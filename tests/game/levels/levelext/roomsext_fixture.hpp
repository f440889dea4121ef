#pragma once
// The bonus chapter with its real rooms and scene data, walked as a player would (support/rooms_fixture.hpp).
#include "tests/game/levels/levelext/chapterext_fixture.hpp"
#include "tests/support/rooms_fixture.hpp"

namespace curio::test {

class LevelextRooms : public RoomsTest<ChapterExtTest> {
 protected:
  LevelextRooms() : RoomsTest("levelext", &game::LevelextProgressRows, {"realitydata4", "portalactivator4"}) {}
  using ChapterExtTest::SetDone;
  // The first row after `event` that has a hint descriptor: where a walk of a room's last steps stops.
  std::string HintedAfter(const std::string& event) {
    bool after = false;
    for (const auto& r : game::LevelextProgressRows()) {
      if (after && game.rules.hint.Read().contains(r.event) && game.rules.hint[r.event].is_object()) return r.event;
      after = after || r.event == event;
    }
    return "";
  }
};

}  // namespace curio::test
