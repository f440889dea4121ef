#pragma once
// Chapter 2 with its real modules and scene data, the scripted bridge and a profile "Ann": the set-up, the entry,
// the reload, and the deploy view and drop tests as the interface would answer them.
#include <string>

#include "game/levels/level2/mod_level2.hpp"
#include "game/levels/level2/mod_level2_inv.hpp"
#include "support/game_fixture.hpp"

namespace curio::test {

class Chapter2Test : public GameTest {
 protected:
  std::string open;  // the close-up the stand-in deploy view shows
  int hides = 0;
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
    open.clear();
    game.int_.DeployInvShow = [this](const std::string& item) { open = "deploy_" + item; };
    game.int_.DeployInvHide = [this](bool) {
      open.clear();
      ++hides;
    };
    game.int_.GetCurrentInv = [this] { return open; };
    game.int_.DeployInvIsAnim = [] { return false; };
    game.int_.ObjIntersectCheck = [this](const std::string& item, const std::string& target, const std::string& c) {
      return open == c && engine.scene.HitTest(item, target);
    };
    // Only a part let go in the strip can lie on an icon.
    game.cmn.ShowByInv = [this](const std::string& dropped, const std::string& icon) {
      auto& s = engine.scene;
      return s.ParentName(dropped) == s.ParentName(icon) && s.HitTest(dropped, icon);
    };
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
    auto& s = engine.scene;
    s.Attach("inv_" + part, s.ParentName(target));
    s.At("inv_" + part).x = s.At(target).x;
    s.At("inv_" + part).y = s.At(target).y;
    return engine.modules.CallNamed("level2_inv.use_" + part);
  }
  void OpenCloseup(const std::string& item) {
    engine.modules.CallNamed("level2_inv.ShowDeployInv", {engine::Json("inv_" + item)});
  }
  std::string Icon(const std::string& item) { return engine.scene.At("inv_" + item).picture; }
  std::string Pic(const std::string& item, const std::string& name) {
    return "assets/levels/level2/common_inventory2/inv_" + item + "/inv/" + name;
  }
};

}  // namespace curio::test
