#pragma once
// Chapter 2's hidden-object scenes and mini-games on the real shell, interface and rules, with the rooms they
// return to as plain test rooms and the scenes' own scene data.
#include <string>
#include <vector>

#include "game/levels/level2/level2_chapter.hpp"
#include "game/rooms/chapter_script.hpp"
#include "support/scene_play.hpp"

namespace curio::test {

class Level2Scenes : public ScenePlay {
 protected:
  void SetUp() override {
    ScenePlay::SetUp();
    level = "level2";
    for (const char* kind : {"ho_", "mg_"}) game::RegisterChapterModules(game, *game.chapters.Find("level2"), kind);
    rooms = {"rm_anotherstore2", "rm_changedportal2", "rm_anotherportal2",
             "rm_storeroom2",    "rm_anothersource2", "rm_attic2"};
    start_room = "rm_anotherstore2";
  }
};

}  // namespace curio::test
