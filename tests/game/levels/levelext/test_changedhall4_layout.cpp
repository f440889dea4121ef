// The changed hall as a finger meets it on the real interface: nothing of the room or its zones lies under the
// caption band, a HUD button, the strip or a zone's close button, and every object that takes a tap is what a tap
// at its centre reaches, at the first visit's end and with every use done, when the pickups they free take taps;
// the completed table's hint reaches the monocle of recognition, and once taken it leaves nothing on the table.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/engine.hpp"
#include "game/levels/levelext/levelext_chapter.hpp"
#include "support/whole_game.hpp"

namespace curio::test {
namespace {

constexpr const char* kChangedhall4LayoutRoom = "rm_changedhall4";
const char* const kChangedhall4LayoutZones[] = {"zz_scatteredthings4", "zz_overturnedcardindex4", "zz_alchemyontable4"};
// What the interface may show over the room, whether it shows it now or later.
const char* const kChangedhall4LayoutOver[] = {
    "obj_int_button_menu",        "obj_int_button_task",         "obj_int_button_hint_button",
    "obj_int_button_skip_button", "obj_int_button_map_button",   "obj_int_button_guide",
    "obj_int_button_lock",        "obj_int_button_skull",        "obj_int_blackbartext_transpanent",
    "spr_int_inventory",          "obj_int_frame_subroom_button"};

class Changedhall4Layout : public WholeGameTest {
 protected:
  // The bonus chapter loaded in the hall after its first visit; `later` has every use of the hall done too, and
  // `also` the rows it names.
  void Load(bool later, const std::vector<std::string>& also = {}) {
    StartAtMenu();
    global()["currentprogress"] = "ext";
    engine::Json& ext = global()["progress"]["ext"];
    ext["common"]["currentroom"] = kChangedhall4LayoutRoom;
    ext["common"]["chapter"] = "levelext";
    bool before = true;
    for (const game::ProgressRow& r : game::LevelextProgressRows()) {
      const bool use = later && r.owner == kChangedhall4LayoutRoom && r.event.rfind("use_", 0) == 0;
      const bool done = before || use || std::find(also.begin(), also.end(), r.event) != also.end();
      ext[r.event] = engine::Json{{"done", done ? 1 : 0}, {"start", done ? 1 : 0}};
      before = before && r.event != "opn_changedhall4";
    }
    EnterLevel("levelext");
    for (int i = 0; i < 3 && engine.scene.Exists("obj_int_dialog_task"); ++i) {
      game.interface.DialogTaskHide();
      Advance(1);
    }
  }
  void ExpectHallClear(bool later);
  static bool Seen(const engine::Object& o) {
    for (const engine::Object* p = &o; p; p = p->parent)
      if (!p->visible || !p->active || p->alpha <= 0) return false;
    return true;
  }
  static bool Within(const engine::Object* o, const engine::Object* root) {
    for (; o; o = o->parent)
      if (o == root) return true;
    return false;
  }
  // Checks the objects below `place` (a zone's objects only when the place is that zone); answers how many
  // objects it looked at and how many take taps.
  std::pair<int, int> ExpectClear(const std::string& place) {
    int seen = 0, taps = 0;
    std::vector<std::string> todo = engine.scene.Children(place);
    while (!todo.empty()) {
      const std::string name = todo.back();
      todo.pop_back();
      // The zone frame the interface lays around an open zone is its own.
      if (name.rfind("zz_", 0) == 0 || name.find("_int_") != std::string::npos) continue;
      for (const std::string& kid : engine.scene.Children(name)) todo.push_back(kid);
      const engine::Object* o = engine.scene.Find(name);
      const engine::Rect r = engine.scene.ScreenRect(*o, true);
      if (r.w <= 0 || r.h <= 0 || r.w >= 1024) continue;
      ++seen;
      for (const char* over : kChangedhall4LayoutOver) {
        const engine::Object* b = engine.scene.Find(over);
        if (!b) continue;
        EXPECT_FALSE(engine.scene.ScreenRect(*b, true).Intersects(r))
            << name << " [" << r.x << "," << r.y << " " << r.w << "x" << r.h << "] lies under " << over;
      }
      bool bound = false;
      for (const auto& [trigger, handler] : o->triggers) bound = bound || (trigger != engine::Trigger::End && handler);
      if (!bound || !o->input || !Seen(*o)) continue;
      ++taps;
      const double x = r.x + r.w / 2, y = r.y + r.h / 2;
      const engine::Object* top = engine.scene.PickAt(x, y);
      EXPECT_TRUE(Within(top, o)) << name << " at " << x << "," << y << ": a tap reaches "
                                  << (top ? top->name : std::string("nothing"));
    }
    return {seen, taps};
  }
};

void Changedhall4Layout::ExpectHallClear(bool later) {
  Load(later);
  ASSERT_EQ(Room(), kChangedhall4LayoutRoom);
  ASSERT_TRUE(engine.scene.Exists("obj_int_button_hint_button"));
  const auto [room_seen, room_taps] = ExpectClear(kChangedhall4LayoutRoom);
  EXPECT_GT(room_seen, 15);
  EXPECT_GE(room_taps, 3);
  int zone_taps = 0;
  for (const char* zone : kChangedhall4LayoutZones) {
    SCOPED_TRACE(zone);
    game.cmn.GotoSubRoom(zone, {});
    Advance(0.6);
    ASSERT_EQ(game.cmn.current_zz, zone);
    const auto [seen, taps] = ExpectClear(zone);
    EXPECT_GT(seen, 5);
    zone_taps += taps;
    game.cmn.CloseSubRoom(false);
    Advance(0.6);
  }
  EXPECT_GE(zone_taps, later ? 10 : 8);
}

TEST_F(Changedhall4Layout, NothingOfTheHallLiesUnderTheInterfaceAndEveryTapReachesItsObject) { ExpectHallClear(false); }

// With every use done the pickups they free take taps, and the way on stands.
TEST_F(Changedhall4Layout, WithEveryUseDoneNothingLiesUnderTheInterfaceAndEveryTapReachesItsObject) {
  ExpectHallClear(true);
}

// The completed table's hint points at the object that flies with the monocle of recognition; a tap there reaches
// the monocle's picture, and once it is taken a load leaves nothing of it on the table.
TEST_F(Changedhall4Layout, TheMonocleOfRecognitionIsReachedFromItsHintAndLeavesNothingOnceTaken) {
  Load(true);
  game.cmn.GotoSubRoom("zz_alchemyontable4", {});
  Advance(0.6);
  const engine::Json& h = game.rules.hint["get_monocleofrecognition4"];
  const std::string holder = h.value("get_obj", "");
  ASSERT_EQ(holder, "obj_alchemyontable4_monocleofrecognition4_static");
  const engine::Rect r = engine.scene.ScreenRect(engine.scene.At(holder), true);
  const engine::Object* top = engine.scene.PickAt(r.x + r.w / 2, r.y + r.h / 2);
  ASSERT_NE(top, nullptr);
  EXPECT_EQ(top->name, "spr_alchemyontable4_monocleofrecognition4");
  EXPECT_DOUBLE_EQ(engine.scene.At("anm_alchemyontable4_monocleofrecognition4_static").alpha, 1);
  SetUp();
  Load(true, {"get_screwknob4", "get_monocleofrecognition4", "get_brushwithmastic4"});
  for (const char* gone :
       {"obj_alchemyontable4_monocleofrecognition4_static", "anm_alchemyontable4_monocleofrecognition4_static",
        "spr_alchemyontable4_monocleofrecognition4", "spr_alchemyontable4_holder_top",
        "spr_alchemyontable4_holder_down", "gzz_changedhall4_alchemyontable4"})
    EXPECT_FALSE(engine.scene.Exists(gone)) << gone;
}

}  // namespace
}  // namespace curio::test
