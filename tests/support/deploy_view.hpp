#pragma once
// The deploy view and its drop tests as the interface would answer them, for the chapters' deploy-item tests on
// their own scene data: one close-up shown at a time, a part lies on a place when their rectangles meet inside
// the close-up on screen, and only a part let go in the strip can lie on an icon.
#include <string>

#include "engine/engine.hpp"
#include "game/shell/game.hpp"

namespace curio::test {

struct DeployViewStandIn {
  std::string open;  // the close-up on screen, "deploy_inv_<item>"; empty when none
  int hides = 0;

  // Set again after each level load, since the load builds the hubs anew.
  void Install(game::Game& game) {
    open.clear();
    engine::Engine& e = game.engine;
    game.int_.DeployInvShow = [this](const std::string& item) { open = "deploy_" + item; };
    game.int_.DeployInvHide = [this](bool) {
      open.clear();
      ++hides;
    };
    game.int_.GetCurrentInv = [this] { return open; };
    game.int_.DeployInvIsAnim = [] { return false; };
    game.int_.ObjIntersectCheck = [this, &e](const std::string& item, const std::string& target,
                                             const std::string& closeup) {
      return open == closeup && e.scene.HitTest(item, target);
    };
    game.cmn.ShowByInv = [&e](const std::string& dropped, const std::string& icon) {
      auto& s = e.scene;
      return s.ParentName(dropped) == s.ParentName(icon) && s.HitTest(dropped, icon);
    };
  }
};

// Lays the part `inv_<part>` on the target, then lets it go through the inventory module's drop operation.
inline engine::Json DropPart(engine::Engine& e, const std::string& inventory, const std::string& part,
                             const std::string& target) {
  auto& s = e.scene;
  const std::string item = "inv_" + part;
  s.Attach(item, s.ParentName(target));
  s.At(item).x = s.At(target).x;
  s.At(item).y = s.At(target).y;
  return e.modules.CallNamed(inventory + ".use_" + part);
}

// Opens the close-up of `inv_<item>` as a tap on its icon does.
inline void OpenCloseup(engine::Engine& e, const std::string& inventory, const std::string& item) {
  e.modules.CallNamed(inventory + ".ShowDeployInv", {engine::Json("inv_" + item)});
}

}  // namespace curio::test
