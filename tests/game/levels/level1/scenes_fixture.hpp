#pragma once
// Chapter 1's hidden-object scenes and mini-games on the real shell, interface and rules, with the chapter's
// rooms they return to as plain test rooms and the scenes' own scene data.
#include "game/rooms/chapter_script.hpp"
#include "support/scene_play.hpp"

namespace curio::test {

class Level1Scenes : public ScenePlay {
 protected:
  void SetUp() override {
    ScenePlay::SetUp();
    for (const char* kind : {"ho_", "mg_"}) game::RegisterChapterModules(game, *game.chapters.Find("level1"), kind);
    rooms = {"rm_policestation1", "rm_artifactsstock1", "rm_worldshall1",
             "rm_souvenirshop1",  "rm_portal1",         "rm_magicspring1"};
    start_room = "rm_policestation1";
  }
};

}  // namespace curio::test
