// Where the controls of both cheat panels lie, in every state a tester puts them in, on chapter 1 as the game
// loads it: no control lies over another, each lies wholly on the screen, and the desktop panel's bar leaves the
// game's own controls free.
#include <fmt/format.h>

#include <algorithm>
#include <cstdlib>
#include <functional>

#include "game/cheats/cheater.hpp"
#include "game/cheats/cheater_ios.hpp"
#include "game/cheats/forcing.hpp"
#include "support/hud_controls.hpp"
#include "support/whole_game.hpp"

namespace curio::test {
namespace {

using game::Cheater;
constexpr engine::Rect kScreen{0, 0, 1024, 768};
// The tabs in the order of the panel's tab kinds.
constexpr const char* kTabNames[] = {"room", "progress", "execute", "music"};

class CheaterLayout : public WholeGameTest {
 protected:
  struct Control {
    std::string name;
    engine::Rect r;
  };

  void Load(const char* platform) {
    engine.settings.cheat = true;
    engine.settings.platform = platform;
    LoadChapter("level1", "rm_policestation1");
    PutTaskCardAway();
  }
  Cheater& panel() { return *Cheater::Of(game); }
  // The objects under `root` that a finger can press now, with the rectangle that takes the press.
  std::vector<Control> Controls(const std::string& root) {
    std::vector<Control> out;
    const engine::Object* r = engine.scene.Find(root);
    if (!r) return out;
    auto walk = [&](auto& self, const engine::Object& o) -> void {
      if (!o.visible || !o.active || !o.input) return;
      if (game::HasPointerTrigger(o) && engine.scene.Shown(o, true))
        out.push_back({o.name, engine.scene.ScreenRect(o, true)});
      for (const engine::Object* c : o.children) self(self, *c);
    };
    walk(walk, *r);
    return out;
  }
  static std::string Show(const Control& c) {
    return fmt::format("{} [{},{} {}x{}]", c.name, c.r.x, c.r.y, c.r.w, c.r.h);
  }
  static bool OnScreen(const engine::Rect& r) {
    return r.x >= kScreen.x && r.y >= kScreen.y && r.x + r.w <= kScreen.w && r.y + r.h <= kScreen.h;
  }
  // No two of them overlap; those `on_screen` picks lie wholly on the screen.
  void ExpectApart(const std::vector<Control>& controls, const std::string& state,
                   const std::function<bool(const Control&)>& on_screen = {}) {
    for (size_t i = 0; i < controls.size(); ++i) {
      if (!on_screen || on_screen(controls[i])) {
        EXPECT_TRUE(OnScreen(controls[i].r)) << state << ": " << Show(controls[i]) << " leaves the screen";
      }
      for (size_t j = i + 1; j < controls.size(); ++j)
        EXPECT_FALSE(controls[i].r.Intersects(controls[j].r))
            << state << ": " << Show(controls[i]) << " overlaps " << Show(controls[j]);
    }
  }
};

TEST_F(CheaterLayout, TheDesktopPanelsControlsLieApartOnTheScreenInEveryListAndHeight) {
  Load("pc");
  engine.input.Key(112, true);
  ASSERT_TRUE(panel().OnScreen());
  // The bar, which stays over the game while the panel is shown, leaves the game's own controls free.
  std::vector<Control> hud;
  for (const char* name : kHudControls)
    if (const engine::Object* o = engine.scene.Find(name); o && engine.scene.Shown(*o))
      hud.push_back({name, engine.scene.ScreenRect(*o, true)});
  ASSERT_FALSE(hud.empty());
  for (const char* height : {"custom", "wide"}) {
    for (int list = -1; list < 4; ++list) {
      std::string state = std::string(height) + ", no list";
      if (list >= 0) {
        const auto tab = static_cast<Cheater::Tab>(list);
        panel().ButtonDown(tab);
        state = fmt::format("{}, list {}", height, list);
        // The paging arrows show in turn as a long list pages.
        for (Cheater::List l : {Cheater::List::Progress, Cheater::List::Room, Cheater::List::Music})
          for (const char* side : {"left", "right"}) panel().SetArrow(side, l, true);
      }
      const std::vector<Control> controls = Controls(game::cheater_obj::kRoot);
      ASSERT_GE(controls.size(), 8u) << state;
      ExpectApart(controls, state);
      if (list == -1) {
        for (const Control& c : controls)
          for (const Control& h : hud)
            EXPECT_FALSE(c.r.Intersects(h.r)) << state << ": " << Show(c) << " lies over " << Show(h);
        // The toggle list drops down where the lists open, so an open list closes as it shows.
        panel().CheboxaryListShow();
        ExpectApart(Controls(game::cheater_obj::kRoot), state + ", toggles");
        panel().ButtonDown(Cheater::Tab::Progress);
        ExpectApart(Controls(game::cheater_obj::kRoot), state + ", toggles then progress");
        panel().CheboxaryListShow();
        ExpectApart(Controls(game::cheater_obj::kRoot), state + ", progress then toggles");
        panel().CheboxaryListShow();
      } else {
        // Every point of the open list's tab reaches the tab, which closes the list.
        const engine::Object& tab = engine.scene.At(fmt::format("spr_cheater_{}_back", kTabNames[list]));
        const engine::Rect r = engine.scene.ScreenRect(tab, true);
        for (double y = r.y; y < r.y + r.h; y += 1)
          for (double x = r.x; x < r.x + r.w; x += 5) ASSERT_EQ(engine.scene.PickAt(x, y), &tab) << state;
        panel().ButtonDown(static_cast<Cheater::Tab>(list));
      }
    }
    panel().ChangeMode();
  }
}

TEST_F(CheaterLayout, ThePhonePanelsControlsLieApartOnTheScreenWithEachList) {
  Load("android");
  game::CheaterIos& ios = *game::CheaterIos::Of(game);
  ios.CheIOS_Cheater("visible");
  ASSERT_TRUE(ios.PanelOpen());
  const std::string root = game::cheater_ios_obj::kWindow;
  ExpectApart(Controls(root), "panel open");
  // A list shows 16 rows in view and scrolls the rest in.
  auto in_view = [](const Control& c) {
    const size_t at = c.name.find_last_of('_');
    return c.name.rfind("spr_dialog_cheater_", 0) != 0 || at == std::string::npos ||
           std::atoi(c.name.c_str() + at + 1) <= 16;
  };
  for (const char* word : {"rooms", "progress"}) {
    ios.CheIOS_Cheater(word);
    ExpectApart(Controls(root), word, in_view);
    ios.CheIOS_clk();
  }
  ios.CheIOS_example_update();
  ExpectApart(Controls(root), "example", in_view);
  ios.CheIOS_clk();
  ios.CheIOS_LogShow();
  ExpectApart(Controls(root), "log", in_view);
}

// A jump from either panel's room list with a zoom zone open: the zone closes first, so nothing of it stays over
// the new room and its items are not taken there.
class CheaterRoomJump : public CheaterLayout, public ::testing::WithParamInterface<const char*> {};

TEST_P(CheaterRoomJump, ClosesTheOpenZoneFirst) {
  {
    const char* platform = GetParam();
    engine.settings.cheat = true;
    engine.settings.platform = platform;
    LoadChapter("level2", "rm_anotherportal2");
    PutTaskCardAway();
    game.common.GotoSubRoom("zz_rotundasteps2", {});
    Advance(1);
    ASSERT_EQ(game.cmn.current_zz, "zz_rotundasteps2");
    ASSERT_TRUE(engine.scene.Shown(engine.scene.At("zz_rotundasteps2")));
    if (std::string(platform) == "pc") {
      engine.input.Key(112, true);
      panel().ButtonDown(Cheater::Tab::Room);
      const std::vector<std::string> rooms = panel().GetRoomNames();
      const auto at = std::find(rooms.begin(), rooms.end(), "rm_ladyashouse2");
      ASSERT_NE(at, rooms.end());
      engine.scene.Fire(fmt::format("spr_cheater_room_{}", at - rooms.begin() + 1), engine::Trigger::Down);
    } else {
      game::CheaterIos& ios = *game::CheaterIos::Of(game);
      ios.CheIOS_Cheater("visible");
      ios.CheIOS_Cheater("rooms");
      const std::vector<std::string> rooms = game::forcing::RoomNames(game);
      const auto at = std::find(rooms.begin(), rooms.end(), "rm_ladyashouse2");
      ASSERT_NE(at, rooms.end());
      engine.scene.Fire(fmt::format("spr_dialog_cheater_room_{}", at - rooms.begin() + 1), engine::Trigger::Down);
    }
    Advance(3);
    EXPECT_EQ(Room(), "rm_ladyashouse2");
    EXPECT_EQ(game.cmn.current_zz, "");
    EXPECT_FALSE(engine.scene.Shown(engine.scene.At("zz_rotundasteps2")));
    EXPECT_FALSE(engine.scene.Shown(engine.scene.At("obj_int_frame_subroom_button")));
    EXPECT_NE(game::WhyUnreachable(engine, "spr_rotundasteps2_hacksawtail2"), "");
    EXPECT_TRUE(engine.scene.Shown(engine.scene.At("rm_ladyashouse2"), true));
  }
}

INSTANTIATE_TEST_SUITE_P(Panels, CheaterRoomJump, ::testing::Values("pc", "android"));

}  // namespace
}  // namespace curio::test
