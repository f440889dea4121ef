#pragma once
// Chapter 3's mini-games on the real shell, interface and rules, with the rooms they return to as plain test
// rooms and the games' own scene data.
#include <string>
#include <vector>

#include "game/levels/level3/level3_chapter.hpp"
#include "game/rooms/chapter_script.hpp"
#include "game/rules/play_fixture.hpp"

namespace curio::test {

class Level3Games : public PlayTest {
 protected:
  void SetUp() override {
    PlayTest::SetUp();
    level = "level3";
    game::RegisterChapterModules(game, *game.chapters.Find("level3"), "mg_");
    rooms = {"rm_magicalreserve3", "rm_sourcecore3", "rm_souvenirstore3"};
    start_room = "rm_magicalreserve3";
  }
  // A player's tap: it lands on whatever lies on top there, the input lock included.
  std::string Tap(const std::string& name) { return engine.input.TapObject(name); }
  // The mini-game's own entry in the track.
  Json& entry(const std::string& game_short) { return track()["win_" + game_short]; }
};

}  // namespace curio::test
