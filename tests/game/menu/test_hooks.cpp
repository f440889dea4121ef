// The rules' profile defaults and room hook as the menu and the dialogs leave them, and the hover highlights of
// the dialog controls.
#include "menu_fixture.hpp"

namespace curio::test {
namespace {

// Calls the room hook, the progress reset and the hover handlers on a started menu, then reads the
// outcome from the track data, the global profile data or the scene. SetUp stores the consent
// before it brings up the menu with a profile, so every test starts with profile data to inspect.
// Enter changes rooms inside an engine dispatch, and Visits reads back what the change left on a
// track's map.
class MenuHooks : public MenuTest {
 protected:
  void SetUp() override {
    MenuTest::SetUp();
    StoreConsent();
    MenuWithProfile();
  }
  // A map without a room list reads as an empty array, so callers can compare directly, with no
  // check for the key first.
  engine::Json Visits(const std::string& type = "std") {
    return track(type)["map"].value("room", engine::Json::array());
  }
  void Enter(const std::string& room) {
    engine::Engine::Dispatch guard(engine);
    // Only a room with its objects is entered; the chapter rooms stand here as their bare roots.
    if (!engine.scene.Exists(room)) engine.scene.Create(room, engine::Scene::kRoomHub);
    game.cmn.is_inmenunow = false;
    game.common.GotoRoom(room, 1, false);
  }
};

TEST_F(MenuHooks, StoryRoomsAreRecordedOnTheMapOnceAndMenuRoomsScenesAndGamesNever) {
  for (const char* room : {"rm_policestation1", "rm_extra", "rm_credits", "ho_desk1", "mg_domino1", "rm_policestation1",
                           "rm_souvenirshop1"})
    Enter(room);
  // Seven entries leave two visits: the "rm_" prefix is dropped, the second "rm_policestation1"
  // adds nothing, and the extras, the credits, the "ho_" and the "mg_" room are left out.
  EXPECT_EQ(Visits(), (engine::Json{"policestation1", "souvenirshop1"}));
  EXPECT_EQ(track("std")["map"]["task"].size(), 2u);
  EXPECT_EQ(global()["last_energy_event"], "main_screen");
  global()["currentprogress"] = "exp";
  Enter("rm_portal1");
  EXPECT_EQ(Visits("exp"), engine::Json::array());
}

TEST_F(MenuHooks, AResetMainStoryStartsAgainInTheFirstChapter) {
  track("std")["chapter"] = "level3";
  track("std")["gamewin"] = true;
  game.common.ProgressReset("std", track("std"));
  EXPECT_EQ(track("std")["chapter"], "level1");
  // The reset takes the chapter from "level3" back to "level1", but the win has to survive it.
  EXPECT_EQ(track("std")["gamewin"], true);
  game.common.ProfileInit();
  for (const char* t : {"ext", "scr", "rpl", "exp"}) EXPECT_EQ(track(t)["chapter"], std::string("level") + t);
  EXPECT_EQ(global()["collect"], engine::Json::object());
}

TEST_F(MenuHooks, HoverHighlightsFadeFromWhereTheyStandAndProfileSlotsSwitchAtOnce) {
  game.common.DialogWindowShow("options", "menu", false);
  const std::string focus = "spr_dialog_options_fullscreen_check_focus";
  engine.modules.CallNamed("dialog.DialogCheckMouseEnter",
                           {"obj_dialog_options_fullscreen_check", "options_fullscreen"});
  // Half the fade in: alpha 0.5 after 0.15 s. Leaving now fades from 0.5, not from 1, so the light
  // is gone 0.15 s later: still above 0 at 0.149 s, and 0 at 0.151 s.
  Wait(0.15);
  EXPECT_NEAR(At(focus).alpha, 0.5, 1e-6);
  engine.modules.CallNamed("dialog.DialogCheckMouseLeave",
                           {"obj_dialog_options_fullscreen_check", "options_fullscreen"});
  Wait(0.149);
  EXPECT_GT(At(focus).alpha, 0);
  Wait(0.002);
  EXPECT_EQ(At(focus).alpha, 0);

  game.common.DialogWindowShow("profile", "", false);
  engine.modules.CallNamed("common_impl.DialogProfileMouseEnter", {"obj_dialog_profile_names_2", 2});
  // There is no wait between the call and the check, so the handler itself has to set the alpha.
  EXPECT_EQ(At("spr_dialog_profile_names_2_focus").alpha, 1);
  engine.modules.CallNamed("dialog.DialogProfileMouseLeave", {"obj_dialog_profile_names_2", 2});
  EXPECT_EQ(At("spr_dialog_profile_names_2_focus").alpha, 0);
}

}  // namespace
}  // namespace curio::test
