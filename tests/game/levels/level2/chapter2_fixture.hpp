#pragma once
// Chapter 2 with its real modules and scene data, the scripted bridge and a profile "Ann": the set-up, the entry,
// the reload, and the deploy view and drop tests as the interface would answer them (support/deploy_view.hpp).
#include <string>

#include "game/levels/level2/mod_level2.hpp"
#include "game/levels/level2/mod_level2_inv.hpp"
#include "support/deploy_view.hpp"
#include "support/game_fixture.hpp"

namespace curio::test {

class Chapter2Test : public GameTest {
 protected:
  DeployViewStandIn view;
  std::string& open = view.open;  // the close-up the stand-in deploy view shows
  int& hides = view.hides;
  std::vector<std::string> captions;

  void SetUp() override {
    GameTest::SetUp();
    game::RegisterLevel2(game);
    BeforeStart();
    UseScriptedBridge();
    Start();
    MakeProfile("Ann", 1);
  }
  // Stand-in modules, registered before the shell starts.
  virtual void BeforeStart() {}
  // What other subsystems' widgets would take, set again after each level load.
  virtual void StandIns() {
    view.Install(game);
    game.cmn.ShowBbt = [this](const std::string& key, int, bool) { captions.push_back(key); };
  }
  // Enters chapter 2 as a start from the main menu or the chapter 1 outro does.
  void Enter() {
    Start("level2");
    StandIns();
    FinishSwitch();
  }
  // Saves, goes to the main menu and back into the chapter from the file.
  void Reload() {
    engine.profiles.SaveAll();
    game.common.LevelSwitch("menu", std::string("game"));
    NextFrame();
    game.common.LevelSwitch("level2", std::nullopt);
    NextFrame();
    StandIns();
    FinishSwitch();
  }
  game::Level2Inv& inv() { return *engine.modules.Get<game::Level2Inv>(game::Level2Inv::kName); }
  bool Done(const std::string& event) { return game.cmn.IsEventDone(event); }
  void SetDone(const std::string& event) { track()[event]["done"] = 1; }
  double Alpha(const std::string& object) { return engine.scene.At(object).alpha; }
  bool Has(const std::string& o) { return engine.scene.Exists(o); }
  bool Input(const std::string& o) { return engine.scene.At(o).input; }
  bool Holds(const std::string& item) {
    return std::find(ui.inventory.begin(), ui.inventory.end(), item) != ui.inventory.end();
  }
  void Tap(const std::string& object) { engine.scene.Fire(object, engine::Trigger::Down); }
  // Lays the part on the target, then lets it go.
  engine::Json Drop(const std::string& part, const std::string& target) {
    return DropPart(engine, "level2_inv", part, target);
  }
  void OpenCloseup(const std::string& item) { test::OpenCloseup(engine, "level2_inv", item); }
  std::string Icon(const std::string& item) { return engine.scene.At("inv_" + item).picture; }
  std::string Pic(const std::string& item, const std::string& name) {
    return "assets/levels/level2/common_inventory2/inv_" + item + "/inv/" + name;
  }
};

}  // namespace curio::test
