#pragma once
// Chapter 2 with its real modules and scene data, the scripted bridge and a profile "Ann"
// (support/chapter_fixture.hpp), recording the captions, and the deploy view and drop tests as the interface would
// answer them (support/deploy_view.hpp).
#include <string>

#include "game/levels/level2/level2_chapter.hpp"
#include "game/levels/level2/mod_level2_inv.hpp"
#include "support/deploy_view.hpp"
#include "support/chapter_fixture.hpp"

namespace curio::test {

class Chapter2Test : public ChapterTest {
 protected:
  Chapter2Test() : ChapterTest("level2") {}

  DeployViewStandIn view;
  std::string& open = view.open;  // the close-up the stand-in deploy view shows
  int& hides = view.hides;

  void StandIns() override {
    view.Install(game);
    RecordCaptions();
  }
  game::Level2Inv& inv() { return *engine.modules.Get<game::Level2Inv>(game::Level2Inv::kName); }
  bool Input(const std::string& o) { return engine.scene.At(o).input; }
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
