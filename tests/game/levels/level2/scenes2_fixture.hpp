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
  // The module under test, with its progress rows.
  void With(const std::string& module, std::vector<std::string> events) {
    rooms.push_back(module);
    for (const std::string& ev : events) rows.emplace_back(ev, module);
  }
  bool Locked() const {
    const engine::Object* l = engine.scene.Find("obj_int_lock");
    return l && l->input;
  }
  engine::Object& O(const std::string& name) { return engine.scene.At(name); }
  bool Has(const std::string& name) const { return engine.scene.Exists(name); }
  bool In(const std::string& name) { return Has(name) && O(name).input; }
  // A player's tap: it lands on whatever lies on top there, the input lock included.
  std::string Tap(const std::string& name) { return engine.input.TapObject(name); }
  // Saves, leaves for the menu and loads the chapter again from the file.
  void Reload() {
    engine.profiles.SaveAll();
    game.common.LevelSwitch("menu", std::string("game"));
    NextFrame();
    game.common.LevelSwitch(level, std::nullopt);
    NextFrame();
    FinishSwitch();
  }
};

}  // namespace curio::test
