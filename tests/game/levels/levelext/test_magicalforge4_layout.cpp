// The magical forge as a finger meets it on the real interface: in the room and in each of its zones, at the
// first visit, with the tool boxes open and with the cave's search running, every gate and every object that takes
// a tap is reached at its centre and lies under no HUD button and no caption band.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/engine.hpp"
#include "game/levels/levelext/levelext_chapter.hpp"
#include "support/whole_game.hpp"

namespace curio::test {
namespace {

constexpr const char* kForge4LayoutRoom = "rm_magicalforge4";
const char* const kForge4LayoutZones[] = {"zz_golemandanvil4", "zz_toolboxes4", "zz_fierystove4", "zz_cavecollapse4"};
// The buttons the interface may show over any place, whether they are shown there now or later.
const char* const kForge4LayoutHud[] = {"obj_int_button_menu",        "obj_int_button_task",
                                        "obj_int_button_hint_button", "obj_int_button_skip_button",
                                        "obj_int_button_map_button",  "obj_int_button_guide",
                                        "obj_int_button_lock",        "obj_int_button_skull",
                                        "obj_int_infopanel_reset",    "obj_int_blackbartext_transpanent"};

bool Forge4LayoutWithin(const engine::Object* o, const engine::Object* root) {
  for (; o; o = o->parent)
    if (o == root) return true;
  return false;
}

class Forge4Layout : public WholeGameTest {
 protected:
  // The bonus chapter loaded in the forge with every row before `before` done (and `extra` besides).
  void LoadForge(const std::string& before, const engine::Json& extra = engine::Json::object()) {
    StartAtMenu();
    global()["currentprogress"] = "ext";
    engine::Json& ext = global()["progress"]["ext"];
    ext["common"]["currentroom"] = kForge4LayoutRoom;
    ext["common"]["chapter"] = "levelext";
    ext["common"]["gamestart"] = true;
    bool done = true;
    for (const auto& r : game::LevelextProgressRows()) {
      done = done && r.event != before;
      ext[r.event] = engine::Json{{"done", done ? 1 : 0}, {"start", done ? 1 : 0}};
    }
    for (const auto& [k, v] : extra.items()) ext[k] = v;
    engine.profiles.SaveAll();
    game.SwitchLevel("levelext", std::nullopt);
    NextFrame();
    Advance(4);
    // A task's card on the screen, put away as a tap would.
    for (int i = 0; i < 3; ++i) {
      const engine::Object* top = engine.scene.PickAt(512, 384);
      if (!top || top->name != "obj_int_dialog_task") break;
      game.interface.DialogTaskHide();
      Advance(1);
    }
  }
  static bool Seen(const engine::Object& o) {
    for (const engine::Object* p = &o; p; p = p->parent)
      if (!p->visible || !p->active || p->alpha <= 0) return false;
    return true;
  }
  static bool TakesTaps(const engine::Object& o) {
    if (!o.input) return false;
    for (const auto& [trigger, handler] : o.triggers)
      if (trigger == engine::Trigger::Down && handler) return true;
    return false;
  }
  // Every seen object below `place` that takes a tap, reached at its centre and clear of the HUD; zones other
  // than `place` are met when they are open.
  int ExpectClear(const std::string& place) {
    int seen = 0;
    std::vector<std::string> todo = engine.scene.Children(place);
    while (!todo.empty()) {
      const std::string name = todo.back();
      todo.pop_back();
      if (name.rfind("zz_", 0) == 0) continue;
      for (const std::string& kid : engine.scene.Children(name)) todo.push_back(kid);
      const engine::Object* o = engine.scene.Find(name);
      if (!o || !Seen(*o) || !TakesTaps(*o)) continue;
      const engine::Rect r = engine.scene.ScreenRect(*o, true);
      if (r.w <= 0 || r.h <= 0) continue;
      ++seen;
      const double x = r.x + r.w / 2, y = r.y + r.h / 2;
      for (const char* button : kForge4LayoutHud)
        if (const engine::Object* b = engine.scene.Find(button)) {
          EXPECT_FALSE(engine.scene.ScreenRect(*b, true).Contains(x, y))
              << name << " at " << x << "," << y << " lies under " << button;
        }
      const engine::Object* top = engine.scene.PickAt(x, y);
      EXPECT_TRUE(Forge4LayoutWithin(top, o))
          << name << " at " << x << "," << y << ": a tap reaches " << (top ? top->name : std::string("nothing"));
    }
    return seen;
  }
  void ExpectForgeClear() {
    ASSERT_EQ(Room(), kForge4LayoutRoom);
    EXPECT_GE(ExpectClear(kForge4LayoutRoom), 1);
    for (const char* zone : kForge4LayoutZones) {
      SCOPED_TRACE(zone);
      if (!engine.scene.Exists("gzz_magicalforge4_" + std::string(zone).substr(3))) continue;
      game.cmn.GotoSubRoom(zone, {});
      Advance(1);
      ASSERT_EQ(game.common.GetCurrentSubRoom(), zone);
      EXPECT_GE(ExpectClear(zone), 1);
      game.cmn.CloseSubRoom(false);
      Advance(1);
    }
  }
};

TEST_F(Forge4Layout, EveryTapOfTheForgeIsReachedAndClearOfTheHud) {
  const engine::Json running = {{"win_cavecollapse4ho",
                                 {{"done", 0},
                                  {"start", 1},
                                  {"found", 0},
                                  {"task", std::vector<int>(9, 1)},
                                  {"marked", std::vector<int>(9, 0)}}}};
  struct Case {
    const char* name;
    const char* before;
    engine::Json extra;
  } cases[] = {{"first visit", "get_pincers4", engine::Json::object()},
               {"tool boxes open", "get_kerosenelamp4", engine::Json::object()},
               {"search running", "win_cavecollapse4ho", running}};
  for (const char* platform : {"pc", "ios"})
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(platform) + ", " + c.name);
      engine.settings.platform = platform;
      LoadForge(c.before, c.extra);
      ExpectForgeClear();
    }
}

}  // namespace
}  // namespace curio::test
