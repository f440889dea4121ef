#pragma once
// The bonus chapter's hidden-object scenes with the rooms they return to as plain test rooms and their own scene
// data.
#include <string>

#include "game/rooms/chapter_script.hpp"
#include "support/scene_play.hpp"

namespace curio::test {

// Records what the replay room's hook is asked to rebuild.
class ReplayRoomStandInExt : public game::RoomModule {
 public:
  ReplayRoomStandInExt(game::Game& g, std::vector<std::string>& asked)
      : game::RoomModule(g, "rm_replayroom"), asked_(asked) {
    Declare({game::RoomOp::Init});
  }
  void Init() override {
    if (!engine().scene.Exists(Name())) engine().scene.Create(Name(), engine::Scene::kRoomHub).rect = {0, 0, 1024, 768};
    Publish("LoadHandlerHo", [this](const engine::Args& a) {
      asked_.push_back(a.empty() ? "" : a[0].get<std::string>());
      return engine::Json();
    });
  }

 private:
  std::vector<std::string>& asked_;
};

class LevelextScenes : public ScenePlay {
 protected:
  std::vector<std::string> replay_asked;

  void SetUp() override {
    ScenePlay::SetUp();
    level = "levelext";
    played_in = "ext";  // the bonus chapter's own track, as its script loads it
    game::RegisterChapterModules(game, *game.chapters.Find("levelext"), "ho_");
    rooms = {"rm_changedcontrol4", "rm_ladyashouse4"};
    start_room = "rm_changedcontrol4";
    for (int n = 1; n <= 12; ++n)
      objects["rm_changedcontrol4"].push_back("spr_changedcontrol4_task" + std::to_string(n));
    engine.modules.Register(game::ModulePath(level, "rm_replayroom"),
                            [this] { return std::make_unique<ReplayRoomStandInExt>(game, replay_asked); });
  }
};

}  // namespace curio::test
