// Every chapter's world as a level load builds it: what is drawn beside an object for it lies on it, and the
// chapter map drawn after a load straight into a hidden-object scene or a mini-game is the map a player who walked
// in sees.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/engine.hpp"
#include "support/scene_files.hpp"
#include "support/whole_game.hpp"

namespace curio::test {
namespace {

class ChapterWorlds : public WholeGameTest {
 protected:
  // `level` loaded at `room` with the rows `done` marked done and the rooms `visited` (short names) on its map.
  void LoadVisited(const std::string& level, const std::string& room, const std::vector<std::string>& done,
                   const engine::Json& visited) {
    engine::Json& t = ChapterTrack(level, room, done);
    engine::Json tasks = engine::Json::object();
    for (const engine::Json& r : visited) tasks[r.get<std::string>()] = engine::Json::array();
    t["common"]["map"] = engine::Json{{"room", visited}, {"task", tasks}};
    EnterLevel(level);
  }
  // The map page's rooms as drawn: each visited room's picture (alpha, shown, input) and visited marker, and the
  // player marker.
  std::string MapDrawn(int page, const engine::Json& visited) {
    std::ostringstream out;
    const std::string n = std::to_string(page);
    for (const engine::Json& r : visited) {
      const std::string room = r.get<std::string>();
      out << room << ":";
      if (const engine::Object* pic = engine.scene.Find("spr_map_screen_" + n + "_rooms_" + room))
        out << " picture " << pic->alpha << (pic->visible ? " shown" : " hidden") << (pic->input ? " input" : "");
      if (const engine::Object* mark = engine.scene.Find("obj_map_screen_" + n + "_unlocked_" + room))
        out << " marker " << mark->alpha;
      out << "\n";
    }
    if (const engine::Object* p = engine.scene.Find("obj_map_player"))
      out << "player " << p->alpha << " at " << p->x << "," << p->y << "\n";
    return out.str();
  }
};

TEST_F(ChapterWorlds, EveryCompanionLiesOnWhatItBelongsToInEveryChaptersLoadedWorld) {
  for (const StoryStart& c : kStoryStarts) {
    SCOPED_TRACE(c.level);
    LoadChapter(c.level, c.start);
    ASSERT_EQ(Room(), c.start);
    int pairs = 0;
    auto walk = [&](auto& self, const engine::Object& o) -> void {
      const std::string owner = CompanionOwner(o.name, [&](const std::string& n) { return engine.scene.Exists(n); });
      if (!owner.empty()) {
        ++pairs;
        const engine::Rect r = engine.scene.ScreenRect(o), w = engine.scene.ScreenRect(engine.scene.At(owner));
        EXPECT_TRUE(std::abs(r.x - w.x) < 0.5 && std::abs(r.y - w.y) < 0.5 && std::abs(r.w - w.w) < 0.5 &&
                    std::abs(r.h - w.h) < 0.5)
            << o.name << " [" << r.x << "," << r.y << " " << r.w << "x" << r.h << "] lies apart from " << owner << " ["
            << w.x << "," << w.y << " " << w.w << "x" << w.h << "]";
      }
      for (const engine::Object* kid : o.children) self(self, *kid);
    };
    for (const char* root : engine::Scene::kFixedRoots)
      if (const engine::Object* r = engine.scene.Find(root)) walk(walk, *r);
    EXPECT_GT(pairs, 0);
  }
}

// A shadow is drawn under its item, never over it: in every chapter's loaded world it comes before its item in the
// order a renderer draws.
TEST_F(ChapterWorlds, EveryShadowIsDrawnUnderItsItem) {
  for (const StoryStart& c : kStoryStarts) {
    SCOPED_TRACE(c.level);
    LoadChapter(c.level, c.start);
    std::vector<engine::Object*> order;
    engine.scene.DrawOrder(order);
    std::unordered_map<std::string, size_t> at;
    for (size_t i = 0; i < order.size(); ++i) at[order[i]->name] = i;
    int shadows = 0;
    for (const auto& [name, i] : at) {
      if (name.find("_shadow") == std::string::npos) continue;
      const std::string owner = CompanionOwner(name, [&](const std::string& n) { return engine.scene.Exists(n); });
      if (owner.empty() || !at.contains(owner)) continue;
      ++shadows;
      EXPECT_LT(i, at[owner]) << name << " is drawn over " << owner;
    }
    EXPECT_GT(shadows, 0);
  }
}

// A scene about to open marks the room it returns to on the map and draws the rooms visited: a load that enters
// the scene straight away (a restart inside it) draws them as the walk in from that room does.
TEST_F(ChapterWorlds, TheMapAfterARestartInASceneOrMiniGameShowsTheRoomsVisited) {
  int scenes = 0;
  for (const StoryStart& c : kStoryStarts) {
    SCOPED_TRACE(c.level);
    LoadChapter(c.level, c.start);
    std::vector<std::string> opening, places;
    for (const std::string& row : Rows())
      if (OpeningRow(row)) opening.push_back(row);
    engine::Json visited = engine::Json::array();
    for (const std::string& place : game.game.room_names)
      if (place.rfind("rm_", 0) == 0)
        visited.push_back(place.substr(3));
      else
        places.push_back(place);
    const engine::Json relations = game.game.relations;
    const int page = c.level == std::string("levelext") ? 4 : c.level[5] - '0';
    for (const std::string& place : places) {
      SCOPED_TRACE(place);
      const std::string exit = relations[place].value("exitroom", "");
      ASSERT_EQ(exit.rfind("rm_", 0), 0u);
      LoadVisited(c.level, exit, opening, visited);
      Go(place);
      ASSERT_EQ(Room(), place);
      const std::string walked_in = MapDrawn(page, visited);
      LoadVisited(c.level, place, opening, visited);
      ASSERT_EQ(Room(), place);
      EXPECT_EQ(MapDrawn(page, visited), walked_in);
      const engine::Object* pic =
          engine.scene.Find("spr_map_screen_" + std::to_string(page) + "_rooms_" + exit.substr(3));
      ASSERT_NE(pic, nullptr);
      EXPECT_EQ(pic->alpha, 1) << exit << " is not drawn on the map";
      ++scenes;
    }
  }
  EXPECT_EQ(scenes, 26);
}

}  // namespace
}  // namespace curio::test
