#pragma once
// Chapter 3's hidden-object scenes with the rooms they return to as plain test rooms and their own scene data.
#include "game/levels/level3/level3_chapter.hpp"
#include "game/rooms/chapter_script.hpp"
#include "support/scene_play.hpp"

namespace curio::test {

class Level3Scenes : public ScenePlay {
 protected:
  void SetUp() override {
    ScenePlay::SetUp();
    level = "level3";
    game::RegisterChapterModules(game, *game.chapters.Find("level3"), "ho_");
    rooms = {"rm_worldshall3", "rm_sourcecore3", "rm_housebasement3"};
    start_room = "rm_worldshall3";
  }
};

}  // namespace curio::test
