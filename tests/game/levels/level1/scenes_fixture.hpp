#pragma once
// Chapter 1's hidden-object scenes and mini-games on the real shell, interface and rules, with the chapter's
// rooms they return to as plain test rooms and the scenes' own scene data.
#include "game/rules/play_fixture.hpp"
#include "game/levels/level1/register_scenes.hpp"

namespace curio::test {

class Level1Scenes : public PlayTest {
 protected:
  void SetUp() override {
    PlayTest::SetUp();
    game::RegisterLevel1Scenes(game);
    rooms = {"rm_policestation1", "rm_artifactsstock1", "rm_worldshall1",
             "rm_souvenirshop1",  "rm_portal1",         "rm_magicspring1"};
    start_room = "rm_policestation1";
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
  // Saves, leaves for the menu and loads the chapter again from the file.
  void Reload() {
    engine.profiles.SaveAll();
    game.common.LevelSwitch("menu", std::string("game"));
    NextFrame();
    game.common.LevelSwitch("level1", std::nullopt);
    NextFrame();
    FinishSwitch();
  }
};

}  // namespace curio::test
