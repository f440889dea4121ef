#pragma once
// Chapter 3 with its real modules and scene data, the scripted bridge and a profile "Ann": the set-up, the entry
// and the reload.
#include <algorithm>
#include <string>

#include "game/levels/level3/mod_level3.hpp"
#include "game/levels/level3/mod_level3_inv.hpp"
#include "support/game_fixture.hpp"

namespace curio::test {

class Chapter3Test : public GameTest {
 protected:
  std::vector<std::string> captions;

  void SetUp() override {
    GameTest::SetUp();
    game::RegisterLevel3(game);
    BeforeStart();
    UseScriptedBridge();
    Start();
    MakeProfile("Ann", 1);
  }
  // Stand-in modules, registered before the shell starts.
  virtual void BeforeStart() {}
  // What other subsystems' widgets would take, set again after each level load.
  virtual void StandIns() {
    game.cmn.ShowBbt = [this](const std::string& key, int, bool) { captions.push_back(key); };
  }
  // Enters chapter 3 as a start from the main menu or chapter 2's outro does.
  void Enter() {
    Start("level3");
    StandIns();
    FinishSwitch();
  }
  // Saves, goes to the main menu and back into the chapter from the file.
  void Reload() {
    engine.profiles.SaveAll();
    game.common.LevelSwitch("menu", std::string("game"));
    NextFrame();
    game.common.LevelSwitch("level3", std::nullopt);
    NextFrame();
    StandIns();
    FinishSwitch();
  }
  game::Level3Inv& inv() { return *engine.modules.Get<game::Level3Inv>(game::Level3Inv::kName); }
  bool Done(const std::string& event) { return game.cmn.IsEventDone(event); }
  void SetDone(const std::string& event) { track()[event]["done"] = 1; }
  double Alpha(const std::string& object) { return engine.scene.At(object).alpha; }
  bool Has(const std::string& o) { return engine.scene.Exists(o); }
  bool Holds(const std::string& item) {
    return std::find(ui.inventory.begin(), ui.inventory.end(), item) != ui.inventory.end();
  }
};

}  // namespace curio::test
