// The main menu's own behaviour, the more-games room and the sequel preview.
#include "game/levels/menu/menu_util.hpp"
#include "game/levels/menu/rm_menu/rm_menu.hpp"
#include "game/levels/menu/rm_moregames/rm_moregames.hpp"
#include "game/levels/menu/rm_sequel/rm_sequel.hpp"
#include "game/rules/common_impl.hpp"
#include "menu_fixture.hpp"

namespace curio::test {
namespace {

using engine::bridge_req::kOpenBrowser;

// Consent is stored after the base set-up, so the rooms can be entered without the consent
// question in front. The tests drive the menu by taps or direct module calls, let the game's clock
// run with Wait, then look at the room, scene, log and recorded bridge calls.
class MenuRooms : public MenuTest {
 protected:
  void SetUp() override {
    MenuTest::SetUp();
    StoreConsent();
  }
  // Builds the list from the bridge's recorded browser calls, so it grows over a whole test: later
  // checks compare its size or its last entry. A call without a url still adds an entry, an empty
  // one, and so is not lost from the count.
  std::vector<std::string> Opened() {
    std::vector<std::string> out;
    for (const auto& c : bridge().CallsOf(kOpenBrowser)) out.push_back(c.fields.value("url", ""));
    return out;
  }
};

// The accepted forms show that the scheme is matched without regard to case. The refused ones show
// that it must be http or https, must be written out, must have something after the slashes, and
// that a space or line break spoils the link.
TEST(MenuLinks, OnlyWebLinksOpen) {
  for (const char* ok : {"https://example.org/game", "http://example.org", "HTTPS://example.org/a?b=c"})
    EXPECT_TRUE(game::IsWebLink(ok)) << ok;
  for (const char* bad : {"empty", "", "javascript:alert(1)", "file:///etc/passwd", "https://", "ftp://x.org",
                          "https://example.org/a b", "https://example.org/\n", "www.example.org"})
    EXPECT_FALSE(game::IsWebLink(bad)) << bad;
}

TEST_F(MenuRooms, ConfiguredLinksOpenOnlyWhenTheyAreWebLinks) {
  UseScriptedBridge();
  // Both links are in the configuration before the menu loads: one with a scheme that must be
  // refused, one that may open.
  engine.settings.config["qev_crosspromo"] = {{"playmenu", "file:///etc/passwd"}};
  engine.settings.config["facebook"] = {{"group", "https://example.org/group"}};
  MenuWithProfile();
  Tap("menu_button_promoqev");
  EXPECT_TRUE(Opened().empty());
  EXPECT_TRUE(LogHas("Link refused"));
  Tap("menu_button_fb");
  // Comparing the whole list also proves that the refused link never reached the bridge.
  EXPECT_EQ(Opened(), std::vector<std::string>{"https://example.org/group"});
  EXPECT_EQ(Stats("ClickFB").size(), 1u);
  // Without a configured link: the placeholder opens nothing, the sound plays.
  engine.settings.config.erase("facebook");
  // The menu is not loaded again after the erase, so this shows that the link is looked up at the
  // tap and not kept from loading.
  Tap("menu_button_fb");
  EXPECT_EQ(Opened().size(), 1u);
  // Three taps give three sounds: the refused link, the opened one and the missing one. The sound
  // does not depend on a link being opened.
  EXPECT_EQ(engine.audio.CountRequests("play", "audio/aud_click_menu_opendoor"), 3);
}

TEST_F(MenuRooms, MoreGamesAsksTheMarketingPlacementOrOpensAStoreLinkOnADesktop) {
  auto& b = UseScriptedBridge();
  engine.settings.config["moregames_url.premium"] = {
      {"default",
       {{"appstore", "https://a.example"}, {"google_play", "https://g.example"}, {"amazon", "https://z.example"}}}};
  MenuWithProfile();
  // The flag is read when the menu loads, from the tables loaded by then.
  engine.strings.Set("is_more_games_enabled", "1");
  Start("menu", std::string("game"));
  Wait(1.05);
  ASSERT_TRUE(At("menu_button_moregames").input);
  Tap("menu_button_moregames");
  // Asserted, because the next line indexes the first entry.
  ASSERT_EQ(Opened().size(), 1u);
  // Searching the joined string accepts whichever of the three store links was chosen, so the test
  // does not depend on which one it is.
  EXPECT_NE(std::string("https://a.example https://g.example https://z.example").find(Opened()[0]), std::string::npos);
  EXPECT_EQ(b.Count("links.more_games"), 1);
  // With marketing present, the same button asks for a placement instead. The browser count
  // staying at 1 shows that it does not do both.
  b.SetAnswer(engine::bridge_req::kMarketingPresent, true);
  Tap("menu_button_moregames");
  EXPECT_EQ(b.Count(engine::bridge_req::kPlacement), 1);
  EXPECT_EQ(Opened().size(), 1u);
}

TEST_F(MenuRooms, TheMoreGamesButtonIsOffUnlessEnabled) {
  MenuWithProfile();
  EXPECT_FALSE(At("menu_button_moregames").input);
  EXPECT_FALSE(At("menu_button_moregames").visible);
}

TEST_F(MenuRooms, TheBonusNoticeComesOncePerProfileAndTheSecretMarkSilently) {
  MenuWithProfile();
  track("std")["gamewin"] = true;
  track("std")["gamestart"] = false;
  // Opening the room directly runs its unlock check again without reloading the level, after the
  // flags have been set to a won game with none under way.
  engine.modules.Get<game::RmMenu>("rm_menu")->Open();
  EXPECT_EQ(Message(), "bonusunlock");
  EXPECT_EQ(global()["bonusunlock"], true);
  // The notice has to be closed first, or the empty message expected after the second opening
  // would prove nothing.
  Click("common", "center");
  track("ext")["gamewin"] = true;
  track("ext")["gamestart"] = false;
  engine.modules.Get<game::RmMenu>("rm_menu")->Open();
  // The std track still counts as won here, so the empty message covers two rules: the bonus
  // notice is not repeated, and the secret mark shows none.
  EXPECT_TRUE(Message().empty());
  EXPECT_EQ(global()["secretunlock"], true);
  // Both on disk.
  engine.profiles.LoadCurrent(false);
  EXPECT_EQ(global()["bonusunlock"], true);
  EXPECT_EQ(global()["secretunlock"], true);
}

TEST_F(MenuRooms, TheMenuMusicStartsItsThemeASecondLaterUnlessTheRoomClosesFirst) {
  MenuWithProfile();
  EXPECT_TRUE(engine.audio.IsPlaying("audio/aud_rm_menu_env"));
  EXPECT_TRUE(engine.audio.IsPlaying("audio/aud_main_theme_rise_menu_mus"));
  EXPECT_FALSE(engine.audio.IsPlaying("audio/aud_maintheme_mus"));
  Wait(0.5);
  EXPECT_TRUE(engine.audio.IsPlaying("audio/aud_maintheme_mus"));
  auto* menu = engine.modules.Get<game::RmMenu>("rm_menu");
  // Silences the theme that is already playing, so the last check can only fail through a new
  // start of it.
  engine.audio.StopAll();
  menu->Open();
  Wait(0.5);
  // The room closes at 0.5 s and the wait runs on to 1.5 s. A delayed start that outlived the room
  // would have come at about 1 s and be heard by then.
  menu->Close();
  Wait(1.0);
  EXPECT_FALSE(engine.audio.IsPlaying("audio/aud_maintheme_mus"));
}

TEST_F(MenuRooms, TheGearOpensItsSubMenuAfterTheShieldAndThePanelsComeBackWhenItCloses) {
  auto& b = UseScriptedBridge();
  MenuWithProfile();
  // Drops the calls made while the menu loaded, so the count of 2 belongs to the gear alone.
  b.ClearCalls();
  Tap("menu_but_gear");
  ASSERT_EQ(b.Count(engine::bridge_req::kPort), 2);  // both panels hidden at once
  EXPECT_FALSE(At("menu_port_hub_sub_menu").visible);
  Wait(0.55);
  EXPECT_TRUE(At("menu_port_hub_sub_menu").visible);
  EXPECT_TRUE(engine.modules.Get<game::RmMenu>("rm_menu")->sub_menu_active);
  EXPECT_EQ(Tap("menu_but_credits"), "menu_but_credits");
  Wait(1.05);
  EXPECT_EQ(Room(), "rm_credits");
  game.common.GotoRoom("rm_menu", 1, false);
  Wait(1.05);
  Tap("menu_but_gear");
  Wait(0.55);
  Tap("spr_menu_but_back_button");
  Wait(0.55);
  EXPECT_FALSE(At("menu_port_hub_sub_menu").visible);
  EXPECT_FALSE(engine.modules.Get<game::RmMenu>("rm_menu")->sub_menu_active);
  // The phone's back key closes the open sub-menu first, and leaves the credits for the menu.
  Tap("menu_but_gear");
  Wait(0.55);
  ASSERT_TRUE(engine.modules.Get<game::RmMenu>("rm_menu")->sub_menu_active);
  // The same key is used twice in this test. With the sub-menu open it only closes that and the
  // room stays; in the credits it changes the room.
  engine.modules.Get<game::CommonImpl>(game::CommonImpl::kName)->AndroidBackPressed();
  Wait(0.55);
  EXPECT_FALSE(engine.modules.Get<game::RmMenu>("rm_menu")->sub_menu_active);
  EXPECT_EQ(Room(), "rm_menu");
  game.common.GotoRoom("rm_credits", 1, false);
  Wait(1.05);
  ASSERT_EQ(Room(), "rm_credits");
  engine.modules.Get<game::CommonImpl>(game::CommonImpl::kName)->AndroidBackPressed();
  Wait(1.05);
  EXPECT_EQ(Room(), "rm_menu");
}

// The open sub-menu stands on its own: a press anywhere over a button of the main menu that it lies over reaches
// the sub-menu (a button of it or its backing), never that main button beneath it, on every platform.
TEST_F(MenuRooms, TheOpenGearSubMenuTakesEveryPressOverTheMainMenusButtons) {
  for (const auto& [platform, tablet] :
       {std::pair{"pc", false}, std::pair{"android", false}, std::pair{"ios", false}, std::pair{"ios", true}}) {
    SCOPED_TRACE(std::string(platform) + (tablet ? " tablet" : ""));
    SetUp();
    // Platform and tablet mode are set before the menu loads, so that its layout is built for
    // them.
    engine.settings.platform = platform;
    engine.settings.tablet = tablet;
    UseScriptedBridge();
    MenuWithProfile();
    Tap("menu_but_gear");
    Wait(0.55);
    ASSERT_TRUE(engine.modules.Get<game::RmMenu>("rm_menu")->sub_menu_active);
    const engine::Object& sub = At("menu_port_hub_sub_menu");
    int under = 0;
    for (const std::string& name : engine.scene.Children("menu_buttons")) {
      const engine::Rect b = engine.scene.ScreenRect(At(name), true);
      // The buttons along the bottom edge stand beside the sub-menu's column, not under it.
      if (b.y >= 640) continue;
      ++under;
      // Fifteen points per button, reaching close to its edges: on a button 200 wide starting at x
      // 100, the outer columns lie at 102 and 298. A gap in the backing near a border is found
      // this way, not only one at the centre.
      for (double fx : {0.01, 0.25, 0.5, 0.75, 0.99})
        for (double fy : {0.02, 0.5, 0.98}) {
          const double x = b.x + fx * b.w, y = b.y + fy * b.h;
          const engine::Object* top = engine.scene.PickAt(x, y);
          bool in_sub = false;
          // The object hit may be nested deep, such as a label on a button, so its parents are
          // walked up to the sub-menu's root. If nothing is hit, the loop does not run and the
          // check fails.
          for (const engine::Object* a = top; a; a = a->parent) in_sub = in_sub || a == &sub;
          EXPECT_TRUE(in_sub) << "a tap at " << x << "," << y << " on " << name << " reaches "
                              << (top ? top->name : std::string("nothing"));
        }
    }
    // Guards the loop itself: if the buttons were renamed or moved below the limit, it would
    // otherwise pass without testing them.
    EXPECT_EQ(under, 6);
    // Between "Profile" and "Personal data", over the main menu's play button.
    EXPECT_EQ(engine.input.Tap(512, 315), "spr_menu_sub_menu_back");
    Wait(0.5);
    // The press on the backing opened no dialog, so the play button beneath did not get it, and
    // the sub-menu's own button still answers afterwards.
    EXPECT_EQ(Top(), "");
    EXPECT_EQ(Tap("menu_but_personaldata"), "menu_but_personaldata");
  }
}

TEST_F(MenuRooms, PlayLogsItsTutorialStepEveryTimeAndTheExtrasWaitForTheirRoom) {
  UseScriptedBridge();
  MenuWithProfile();
  Tap("menu_button_play");
  Click("gamemode", "right");
  Wait(0.35);  // the black back fades out
  Tap("menu_button_play");
  int steps = 0;
  // Adds 1 for a matching step and 0 for the other tutorial events.
  for (const auto& f : Stats("Tutorial")) steps += f.value("step_id", "") == "loader_play";
  EXPECT_EQ(steps, 2);
  // Holds only while no extras room is registered; once one is, this part is skipped.
  if (!engine.modules.Exists("rm_extra")) {
    Click("gamemode", "right");
    Wait(0.35);
    Tap("menu_button_extra");
    Wait(1.5);
    EXPECT_EQ(Room(), "rm_menu");
    EXPECT_TRUE(LogHas("the extras room is not there yet"));
  }
}

TEST_F(MenuRooms, MoreGamesLinksFollowTheButtonsAndThePlatform) {
  UseScriptedBridge();
  // The order of the entries matters: the first belongs to vl1, the second to vl2. Each has a link
  // for mac and one for the other platforms.
  engine.settings.config["moregames_links"] = {{{"mac", "https://mac.example/1"}, {"other", "https://pc.example/1"}},
                                               {{"mac", "https://mac.example/2"}, {"other", "javascript:x"}}};
  MenuWithProfile();
  game.common.MenuMoreGames();
  Wait(1.05);
  ASSERT_EQ(Room(), "rm_moregames");
  EXPECT_TRUE(engine.audio.IsPlaying("audio/aud_rm_moregames_env"));
  EXPECT_FALSE(engine.audio.IsPlaying("audio/aud_rm_menu_env"));
  Tap("btn_moregames_buttons_vl1");
  Tap("btn_moregames_buttons_vl2");
  Tap("btn_moregames_buttons_vl22");
  // Only vl1 opens something: the second entry's link for this platform is no web link, and vl22
  // adds nothing.
  EXPECT_EQ(Opened(), std::vector<std::string>{"https://pc.example/1"});
  // Changed while the room is open, so the next tap shows that the platform is read at the tap.
  engine.settings.platform = "mac";
  Tap("btn_moregames_buttons_vl2");
  EXPECT_EQ(Opened().back(), "https://mac.example/2");
  // A second hover in on a half-lit highlight takes half the time.
  engine.settings.performance_mode = true;
  At("spr_moregames_buttons_vl3_focus").alpha = 0.5;
  engine.modules.Get<game::RmMoregames>("rm_moregames")->HoverIn("vl3");
  Wait(0.16);
  EXPECT_EQ(At("spr_moregames_buttons_vl3_focus").alpha, 1);
  Tap("btn_moregames_buttons_exit");
  Wait(1.05);
  EXPECT_EQ(Room(), "rm_menu");
}

TEST_F(MenuRooms, TheSequelCarouselWrapsAndIgnoresTapsWhileItSlides) {
  MenuWithProfile();
  game.common.GotoRoom("rm_sequel", 1, false);
  Wait(1.05);
  auto* sequel = engine.modules.Get<game::RmSequel>("rm_sequel");
  sequel->ScreenDown(3);
  EXPECT_TRUE(sequel->slide);
  // This press must be ignored. The scale and the circle's place checked below are the result of
  // the first press alone.
  sequel->ScreenDown(3);  // during the enlargement
  Wait(0.35);
  EXPECT_FALSE(sequel->slide);
  EXPECT_EQ(At("spr_sequel_screen_3").sx, 1);
  EXPECT_EQ(At("spr_sequel_circle").x, 47);
  sequel->ArrowDown(1);
  // The index wraps from 3 to 1 at once, while the slide is still running; the lock is off 1.35 s
  // after the press.
  EXPECT_EQ(sequel->screen_curr, 1);
  Wait(0.35);
  EXPECT_EQ(At("spr_sequel_circle").x, -48);
  Wait(1.0);
  EXPECT_FALSE(sequel->slide);
  sequel->ArrowDown(-1);
  // The other way round, one step back from 1 gives 3.
  EXPECT_EQ(sequel->screen_curr, 3);
  Wait(1.35);
  // Shown small again, the screenshot rests at its place in the table.
  sequel->ScreenDown();
  Wait(0.35);
  EXPECT_EQ(At("spr_sequel_screen_3").x, 230);
  EXPECT_EQ(At("spr_sequel_screen_3").y, 160);
  EXPECT_NEAR(At("spr_sequel_screen_3").sx, 0.3, 1e-9);
  sequel->BackDown();
  Wait(1.05);
  EXPECT_EQ(Room(), "rm_menu");
}

}  // namespace
}  // namespace curio::test
