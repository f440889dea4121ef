// The other store as a finger meets it on the real interface: at its first visit, with the printer running and
// with the chest's lock won, nothing of the room or of its open zones that takes a tap lies under a HUD button or
// under anything a tap reaches first.
#include <gtest/gtest.h>

#include "game/levels/levelext/levelext_chapter.hpp"
#include "support/whole_game.hpp"

namespace curio::test {
namespace {

using engine::Json;

// The buttons the interface may show over the room, whether they are shown there now or later.
constexpr const char* kAnotherstore4HudButtons[] = {
    "obj_int_button_menu",        "obj_int_button_task",       "obj_int_button_hint_button",
    "obj_int_button_skip_button", "obj_int_button_map_button", "obj_int_button_guide",
    "obj_int_button_lock",        "obj_int_infopanel_reset",   "obj_int_blackbartext_transpanent"};
constexpr const char* kAnotherstore4Zones[] = {"zz_exhibitshowcase4", "zz_forgedchest4", "zz_mechanicaldoll4"};

bool Anotherstore4Within(const engine::Object* o, const engine::Object* root) {
  for (; o; o = o->parent)
    if (o == root) return true;
  return false;
}

class Anotherstore4Layout : public WholeGameTest {
 protected:
  Json& ext() { return global()["progress"]["ext"]; }
  // The store loaded as a continued game with every row before `before` done, and `fields` in their entries.
  void LoadStore(const std::string& before, const Json& fields) {
    StartAtMenu();
    global()["currentprogress"] = "ext";
    bool done = true;
    for (const game::ProgressRow& r : game::LevelextProgressRows()) {
      done = done && r.event != before;
      ext()[r.event] = Json{{"done", done ? 1 : 0}, {"start", done ? 1 : 0}};
    }
    for (const auto& [event, f] : fields.items()) ext()[event].update(f);
    ext()["common"]["currentroom"] = "rm_anotherstore4";
    ext()["common"]["chapter"] = "levelext";
    EnterLevel("levelext");
  }
  // Every object of the place that takes a tap now lies clear of the HUD and is what a tap at its centre reaches.
  int ExpectTapsClear(const std::string& place) {
    int seen = 0;
    std::vector<const engine::Object*> todo{engine.scene.Find(place)};
    while (!todo.empty()) {
      const engine::Object* o = todo.back();
      todo.pop_back();
      if (!o || !o->visible || !o->active || !o->input || o->alpha <= 0) continue;
      // A closed zone's objects are met once it is open.
      if (o->name.rfind("zz_", 0) == 0 && o->name != place) continue;
      for (const engine::Object* kid : o->children) todo.push_back(kid);
      if (!o->triggers.count(engine::Trigger::Down) && !o->drag) continue;
      const engine::Rect r = engine.scene.ScreenRect(*o, true);
      if (r.w <= 0 || r.h <= 0) continue;
      ++seen;
      const double x = r.cx(), y = r.cy();
      for (const char* button : kAnotherstore4HudButtons)
        if (const engine::Object* b = engine.scene.Find(button)) {
          EXPECT_FALSE(engine.scene.ScreenRect(*b, true).Contains(x, y))
              << o->name << " at " << x << "," << y << " lies under " << button;
        }
      const engine::Object* top = engine.scene.PickAt(x, y);
      EXPECT_TRUE(Anotherstore4Within(top, o))
          << o->name << " at " << x << "," << y << ": a tap reaches " << (top ? top->name : std::string("nothing"));
    }
    return seen;
  }
  int ExpectStoreClear() {
    int seen = ExpectTapsClear("rm_anotherstore4");
    for (const char* zone : kAnotherstore4Zones) {
      if (!engine.scene.Exists("gzz_anotherstore4_" + std::string(zone).substr(3))) continue;
      SCOPED_TRACE(zone);
      game.cmn.GotoSubRoom(zone, {});
      Advance(1);
      seen += ExpectTapsClear(zone);
      game.cmn.CloseSubRoom(false);
      Advance(1);
    }
    return seen;
  }
};

TEST_F(Anotherstore4Layout, NothingOfTheStoreLiesUnderTheHudOrUnderWhatATapReachesFirst) {
  struct State {
    const char* before;
    Json fields;
    int at_least;
  };
  const State states[] = {
      {"get_collect_4_2", Json::object(), 12},
      {"win_mechanicaldoll4", Json{{"win_mechanicaldoll4", {{"start", 1}, {"canvas", Json::array()}}}}, 15},
      {"get_bamboocane4", Json::object(), 4},
  };
  for (const State& s : states) {
    SCOPED_TRACE(s.before);
    SetUp();
    LoadStore(s.before, s.fields);
    ASSERT_EQ(Room(), "rm_anotherstore4");
    EXPECT_GE(ExpectStoreClear(), s.at_least);
  }
}

}  // namespace
}  // namespace curio::test
