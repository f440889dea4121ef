// The storage control as a finger meets it on the real interface, at each stage of its story: whatever of the
// room and of its open zones takes a tap lies under no HUD button and under nothing a tap reaches first.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/engine.hpp"
#include "game/levels/levelext/levelext_chapter.hpp"
#include "support/whole_game.hpp"

namespace curio::test {
namespace {

constexpr const char* kStoragecontrol4LayoutRoom = "rm_storagecontrol4";
// The buttons the interface may show over any place, whether they are shown there now or later.
constexpr const char* kStoragecontrol4HudButtons[] = {"obj_int_button_menu",
                                                      "obj_int_button_task",
                                                      "obj_int_button_hint_button",
                                                      "obj_int_button_skip_button",
                                                      "obj_int_button_map_button",
                                                      "obj_int_button_guide",
                                                      "obj_int_button_lock",
                                                      "obj_int_button_skull",
                                                      "obj_int_infopanel_reset",
                                                      "obj_int_button_reset",
                                                      "obj_int_blackbartext_transpanent",
                                                      "obj_int_frame_subroom_button"};
// Stages of the room, each the row the save stands before: what each reveals takes taps then.
constexpr const char* kStoragecontrol4Stages[] = {
    "get_panelkey4",           "get_keepersbust4",     "get_talismanoftuning4",
    "use_sampleglass4",        "get_drawerknocker4",   "get_hookblade4",
    "get_realitycoordinates4", "use_portalactivator4", "see_portaltosource4_portal"};

class Storagecontrol4Layout : public WholeGameTest {
 protected:
  engine::Json& Ext() { return global()["progress"]["ext"]; }
  // A new profile in the storage control with every row before `stage` done, loaded as a continued game is; a
  // puzzle the stage stands in is running.
  void LoadAt(const std::string& stage) {
    StartAtMenu();
    global()["currentprogress"] = "ext";
    Ext()["common"]["currentroom"] = kStoragecontrol4LayoutRoom;
    Ext()["common"]["chapter"] = "levelext";
    bool before = true;
    for (const auto& r : game::LevelextProgressRows()) {
      before = before && r.event != stage;
      Ext()[r.event] = engine::Json{{"done", before ? 1 : 0}, {"start", before ? 1 : 0}};
    }
    if (stage == "get_drawerknocker4")
      Ext()["win_energypipeline4"] = engine::Json{{"done", 0}, {"start", 1}, {"pipes_states", {1, 2, 2, 6, 3, 1}}};
    if (stage == "see_portaltosource4_portal") {
      // The search is running: its last row and the opening still to come.
      Ext()["win_portaltosource4ho"] = engine::Json{
          {"done", 0}, {"start", 1}, {"found", 0}, {"task", {1, 1, 1, 1, 1, 1}}, {"marked", {0, 0, 0, 0, 0, 0}}};
    }
    engine.profiles.SaveAll();
    game.SwitchLevel("levelext", std::nullopt);
    NextFrame();
    Advance(12);
  }
  static bool Within(const engine::Object* o, const engine::Object* root) {
    for (; o; o = o->parent)
      if (o == root) return true;
    return false;
  }
  // Every object below `place` that takes a tap: a tap at its centre reaches it, and no HUD button lies there.
  int ExpectClear(const std::string& place) {
    int seen = 0;
    std::vector<const engine::Object*> todo{engine.scene.Find(place)};
    while (!todo.empty()) {
      const engine::Object* o = todo.back();
      todo.pop_back();
      if (!o || !o->visible || !o->active || !o->input) continue;
      // A zone is met once it is open.
      if (o->name.rfind("zz_", 0) == 0 && o->name != place) continue;
      for (const engine::Object* kid : o->children) todo.push_back(kid);
      bool taps = false;
      for (const auto& [trigger, handler] : o->triggers) taps = taps || (trigger != engine::Trigger::End && handler);
      if (!taps || o->name == place) continue;
      const engine::Rect r = engine.scene.ScreenRect(*o, true);
      if (r.w <= 0 || r.h <= 0) continue;
      ++seen;
      const double x = r.cx(), y = r.cy();
      for (const char* button : kStoragecontrol4HudButtons)
        if (const engine::Object* b = engine.scene.Find(button)) {
          EXPECT_FALSE(engine.scene.ScreenRect(*b, true).Contains(x, y))
              << o->name << " at " << x << "," << y << " lies under " << button;
        }
      const engine::Object* top = engine.scene.PickAt(x, y);
      EXPECT_TRUE(Within(top, o)) << o->name << " at " << x << "," << y << ": a tap reaches "
                                  << (top ? top->name : std::string("nothing"));
    }
    return seen;
  }
};

TEST_F(Storagecontrol4Layout, WhatTakesATapLiesClearOfTheHudAndOfEverythingElseAtEveryStage) {
  for (const char* platform : {"pc", "ios"})
    for (const char* stage : kStoragecontrol4Stages) {
      SCOPED_TRACE(std::string(platform) + " " + stage);
      SetUp();
      engine.settings.platform = platform;
      LoadAt(stage);
      ASSERT_EQ(game.room.GetCurrent(), kStoragecontrol4LayoutRoom);
      int seen = ExpectClear(kStoragecontrol4LayoutRoom);
      for (const char* zone : {"zz_flowsdevice4", "zz_portaltosource4", "zz_scrollshelving4", "zz_energypipeline4"}) {
        const std::string gate = std::string("gzz_storagecontrol4_") + (zone + 3);
        if (!engine.scene.Exists(gate)) continue;
        ASSERT_EQ(engine.input.TapObject(gate), gate);
        Advance(1.5);
        ASSERT_EQ(game.common.GetCurrentSubRoom(), zone);
        seen += ExpectClear(zone);
        game.cmn.CloseSubRoom(false);
        Advance(1);
      }
      EXPECT_GE(seen, 5);
    }
}

// The search's win closes the zone and the portal opens: the won dialog fading out meanwhile lets go of the common
// lock, yet no tap gets through until the portal stands open.
TEST_F(Storagecontrol4Layout, NoTapGetsThroughWhileThePortalOpens) {
  LoadAt("see_portaltosource4_portal");
  ASSERT_EQ(engine.input.TapObject("gzz_storagecontrol4_portaltosource4"), "gzz_storagecontrol4_portaltosource4");
  Advance(1.5);
  ASSERT_EQ(game.common.GetCurrentSubRoom(), "zz_portaltosource4");
  for (int i = 1; i <= 6; ++i) {
    const std::string find = "spr_portaltosource4_obj" + std::to_string(i);
    ASSERT_EQ(engine.input.TapObject(find), find);
    Advance(1.6);
  }
  auto done = [this](const char* e) { return Ext()[e].value("done", engine::Json(0)) == 1; };
  int opening = 0;
  for (int i = 0; i < 200 && !done("see_portaltosource4_portal"); ++i) {
    Advance(0.05);
    if (!done("win_portaltosource4ho") || !game.common.GetCurrentSubRoom().empty() ||
        done("see_portaltosource4_portal"))
      continue;
    ++opening;
    const engine::Object* lock = engine.scene.Find("obj_int_lock");
    EXPECT_TRUE(lock && lock->input) << "at " << i;
  }
  EXPECT_TRUE(done("see_portaltosource4_portal"));
  EXPECT_GT(opening, 0);
}

}  // namespace
}  // namespace curio::test
