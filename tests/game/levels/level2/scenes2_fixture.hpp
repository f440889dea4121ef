#pragma once
// Chapter 2's hidden-object scenes and mini-games on the real shell, interface and rules, with the rooms they
// return to as plain test rooms and the scenes' own scene data.
#include <string>
#include <vector>

#include "game/levels/level2/mod_level2.hpp"
#include "game/rules/play_fixture.hpp"

namespace curio::test {

class Level2Scenes : public PlayTest {
 protected:
  void SetUp() override {
    PlayTest::SetUp();
    level = "level2";
    game::RegisterLevel2Scenes(game);
    rooms = {"rm_anotherstore2", "rm_changedportal2", "rm_anotherportal2",
             "rm_storeroom2",    "rm_anothersource2", "rm_attic2"};
    start_room = "rm_anotherstore2";
  }
  bool In(const std::string& name) { return Has(name) && O(name).input; }
  // A player's tap: it lands on whatever lies on top there, the input lock included.
  std::string Tap(const std::string& name) { return engine.input.TapObject(name); }
};

}  // namespace curio::test
