// The modal window stack: black back, shading, fly-in and fly-out, closing by name; the phone's back key.
#include "screen_fixture.hpp"

namespace curio::test {
namespace {

// Drives the window stack of a running game: a test creates plain window objects, opens and hides
// them through the interface, and moves the clock by hand to look before, during and after a
// flight. A flight is over within 0.31 s, so steps of 0.1 or 0.29 land inside it and 0.31 lands
// past its end.
class WindowStack : public ScreenTest {
 protected:
  const engine::Point centre{512, 384};
  // Creates the window outside the hub; opening it attaches it there. The rect is centred on the
  // object's origin, so at the centre point it spans 412 to 612 across and 284 to 484 down.
  void Window(const std::string& name) {
    engine::Object& w = engine.scene.Create(name, engine::Scene::kInterface);
    w.rect = {-100, -100, 200, 200};
    w.visible = true;
  }
  // Flies in from (100, 100) to the centre. Tests tell an arrived window by x 512 and one flown
  // back by x 100.
  void Open(const std::string& name, game::Callback on_open = {}) {
    game.interface.WindowShow("", "", name, std::move(on_open), {100, 100}, centre);
  }
  const engine::Object& Back() { return engine.scene.At(game::IntWindow::kBlackBack); }
  // Reads the red channel alone as the measure of shading: 1 is the window's own colour, 0.5 a
  // window under another.
  double Shade(const std::string& name) { return engine.scene.At(name).r; }
};

TEST_F(WindowStack, FirstWindowBringsTheBlackBackAndFliesIn) {
  Play();
  Window("wnd_dialog_quit");
  Open("wnd_dialog_quit");
  EXPECT_EQ(windows().stack(), std::vector<std::string>{"wnd_dialog_quit"});
  EXPECT_TRUE(Back().visible);
  EXPECT_TRUE(Back().input);
  EXPECT_EQ(engine.scene.ParentName("wnd_dialog_quit"), game::IntWindow::kHub);
  EXPECT_EQ(engine.scene.At(game::IntWindow::kHub).z, 1488);
  engine.Advance(0.1);
  EXPECT_DOUBLE_EQ(engine.scene.At("wnd_dialog_quit").alpha, 0);  // invisible for the first half
  EXPECT_FALSE(InputOf("wnd_dialog_quit"));
  engine.Advance(0.21);
  EXPECT_DOUBLE_EQ(Back().alpha, 0.6);
  EXPECT_TRUE(InputOf("wnd_dialog_quit"));
  EXPECT_EQ(engine.scene.At("wnd_dialog_quit").x, 512);
  // The black back swallows what lies behind it.
  std::vector<std::string> taps;
  // The button spans 400 to 420 by 600 to 620, well below the window's lower edge at 484. The tap
  // at (410, 610) therefore misses the window, and only the black back can keep it from the
  // button.
  MakeButton("obj_a_behind", {400, 600, 20, 20}, taps, "rm_a");
  engine.input.Tap(410, 610);
  EXPECT_TRUE(taps.empty());
}

TEST_F(WindowStack, AWindowOverAnotherShadesItAndClosingGivesItsInputBackAfterTheBrightening) {
  Play();
  Window("wnd_a");
  Window("wnd_b");
  Open("wnd_a");
  engine.Advance(0.31);
  Open("wnd_b");
  // Input goes as soon as the second window opens, before that one has arrived.
  EXPECT_FALSE(InputOf("wnd_a"));
  engine.Advance(0.31);
  EXPECT_DOUBLE_EQ(Shade("wnd_a"), 0.5);
  EXPECT_TRUE(InputOf("wnd_b"));

  game.interface.WindowHide("wnd_b");
  // The two steps straddle the end of the brightening: at 0.29 s the lower window still takes no
  // input, at 0.31 s it does.
  engine.Advance(0.29);
  EXPECT_FALSE(InputOf("wnd_a"));
  engine.Advance(0.02);
  EXPECT_TRUE(InputOf("wnd_a"));
  EXPECT_DOUBLE_EQ(Shade("wnd_a"), 1);
  EXPECT_EQ(engine.scene.ParentName("wnd_b"), "");  // flown back and detached, not deleted
  EXPECT_TRUE(engine.scene.Exists("wnd_b"));
  EXPECT_TRUE(Back().visible);
}

TEST_F(WindowStack, OpeningAnOpenWindowOnlyRunsItsOpeningAgain) {
  Play();
  Window("wnd_a");
  int opened = 0;
  Open("wnd_a", [&opened] { ++opened; });
  engine.Advance(0.31);
  Open("wnd_a", [&opened] { ++opened; });
  // Checked without advancing the clock: the second opening runs its callback at once, adds no
  // entry and starts no flight.
  EXPECT_EQ(opened, 2);
  EXPECT_EQ(windows().stack().size(), 1u);
  EXPECT_FALSE(engine.anim.Playing("wnd_a"));
}

TEST_F(WindowStack, HidingAWindowRemovesItsOwnEntryNotTheTop) {
  Play();
  Window("wnd_a");
  Window("wnd_b");
  Open("wnd_a");
  Open("wnd_b");
  engine.Advance(0.31);
  // The hidden window lies under the other, so taking the top entry off instead would close the
  // wrong one.
  game.interface.WindowHide("wnd_a");
  EXPECT_EQ(windows().stack(), std::vector<std::string>{"wnd_b"});
  engine.Advance(0.31);
  EXPECT_TRUE(InputOf("wnd_b"));
  EXPECT_EQ(engine.scene.ParentName("wnd_b"), game::IntWindow::kHub);
  EXPECT_EQ(engine.scene.ParentName("wnd_a"), "");
  EXPECT_TRUE(Back().visible);

  game.interface.WindowHide("wnd_a");  // not open any more: no change
  EXPECT_EQ(windows().stack(), std::vector<std::string>{"wnd_b"});
  Open("wnd_a");  // it comes back in its own colour, on top
  // It was hidden while shaded, so the colour must be reset on opening; no time passes before this
  // check.
  EXPECT_DOUBLE_EQ(Shade("wnd_a"), 1);
  EXPECT_EQ(windows().stack().back(), "wnd_a");
}

TEST_F(WindowStack, ClosingTheLastWindowFadesTheBlackBackWhichSwallowsClicksUntilThen) {
  Play();
  Window("wnd_a");
  Open("wnd_a");
  engine.Advance(0.1);
  game.interface.WindowHide("wnd_a");  // while still flying in: back from where it got to
  engine.Advance(0.2);
  EXPECT_TRUE(Back().input);
  // Closed 0.1 s into its flight, the window is near its start point again after 0.2 s, while the
  // black back still takes input.
  EXPECT_NEAR(engine.scene.At("wnd_a").x, 100, 60);
  engine.Advance(0.11);
  EXPECT_FALSE(Back().visible);
  EXPECT_FALSE(Back().input);
  EXPECT_EQ(engine.scene.At("wnd_a").x, 100);
}

// Each press closes one window. The first has a dialog with a Close, which must hide the window
// itself; the second has none, so the stack hides it directly.
TEST_F(WindowStack, BackKeyClosesTheTopWindowThroughItsDialogAndResumesOnlyWhenAllAreClosed) {
  Play();
  std::vector<std::string> closed;
  game.common.dialog["gamemode_custom"].Close = [this, &closed] {
    closed.push_back("gamemode_custom");
    game.interface.WindowHide("wnd_dialog_gamemode_custom");
  };
  game.common.dialog["profile"].Open = [](const Json&, engine::Point) {};  // no Close of its own
  Window("wnd_dialog_profile");
  Window("wnd_dialog_gamemode_custom");
  Open("wnd_dialog_profile");
  Open("wnd_dialog_gamemode_custom");
  engine.PauseLevel(true);

  // Despite its name, this call acts as the key press: it closes something and answers whether it
  // did.
  EXPECT_TRUE(windows().GetIntShown());
  EXPECT_EQ(closed, std::vector<std::string>{"gamemode_custom"});
  EXPECT_EQ(windows().stack(), std::vector<std::string>{"wnd_dialog_profile"});
  EXPECT_TRUE(engine.LevelPaused());

  EXPECT_TRUE(game.interface.widgets.window.GetIntShown());
  EXPECT_TRUE(windows().stack().empty());
  EXPECT_FALSE(engine.LevelPaused());
}

TEST_F(WindowStack, BackKeyWithNothingOpenAnswersFalseAlsoOverALeftoverChapterInTheMenu) {
  Play();
  EXPECT_FALSE(windows().GetIntShown());
  // The menu level keeps the last chapter's description; an open teleport card of that chapter is not its own.
  rules().show_hint["dialog"] = true;
  int card_hides = 0;
  game.int_.DialogHintHide = [&card_hides] { ++card_hides; };
  EXPECT_TRUE(windows().GetIntShown());
  EXPECT_EQ(card_hides, 1);
  game.cmn.is_inmenunow = true;
  EXPECT_FALSE(windows().GetIntShown());
  EXPECT_EQ(card_hides, 1);
  // Its own strategy guide it does close.
  bool guide_open = true;
  game.interface.widgets.strategy_guide.IsActive = [&guide_open] { return guide_open; };
  game.interface.widgets.strategy_guide.Hide = [&guide_open] { guide_open = false; };
  EXPECT_TRUE(windows().GetIntShown());
  EXPECT_FALSE(guide_open);
}

TEST_F(WindowStack, BackKeyOrderInTheChapter) {
  Play();
  bool deploy = true, guide = true;
  std::vector<std::string> acts;
  auto& p = game.interface.widgets;
  p.deploy_inv.IsOnScreen = [&deploy] { return deploy; };
  p.deploy_inv.Hide = [&](bool) {
    deploy = false;
    acts.push_back("deploy");
  };
  p.strategy_guide.IsActive = [&guide] { return guide; };
  p.strategy_guide.Hide = [&] {
    guide = false;
    acts.push_back("guide");
  };
  p.map.Close = [&] {
    rules().is_in_map = 0;
    acts.push_back("map");
  };
  rules().is_in_map = 1;
  // Three presses must each find something to close; if one press closed two things, a later one
  // would answer false.
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(windows().GetIntShown());
  EXPECT_EQ(acts, (std::vector<std::string>{"deploy", "guide", "map"}));
  EXPECT_FALSE(windows().GetIntShown());
}

}  // namespace
}  // namespace curio::test
