// Gates and their popups; the tooltip's delay and placement; the text bubble's size and clicks.
#include "game/shell/cursors.hpp"
#include "screen_fixture.hpp"

namespace curio::test {
namespace {

class GateRules : public ScreenTest {
 protected:
  struct Go {
    std::string room;
    int fade;
  };
  std::vector<Go> goes;
  std::vector<std::pair<std::string, std::optional<engine::Point>>> zones;
  int hint_clears = 0;
  int gate_asks = 0;

  // Records where the gates lead instead of switching.
  void Spy() {
    game.common.GotoRoom = [this](const std::string& r, int fade, bool) { goes.push_back({r, fade}); };
    game.cmn.GotoSubRoom = [this](const std::string& z, const game::ZoneOpenArgs& a) {
      zones.emplace_back(z, a.start);
    };
    rules().DeleteHintFx = [this] { ++hint_clears; };
    game.port_common.CheckEnergy = [this](const std::string&, bool) {
      ++gate_asks;
      return true;
    };
  }
  engine::Object& Gate(const std::string& name, const std::string& picture = "pic") {
    engine::Object& g = engine.scene.Create(name, "rm_a");
    g.rect = {-50, -50, 100, 100};
    g.x = 500;
    g.y = 400;
    g.picture = picture;
    return g;
  }
};

TEST_F(GateRules, GoOperationsLeadToTheirKindOfPlaceWithTheFadeByDefault) {
  Play();
  Spy();
  auto& ci = rules();
  ci.Call("GotoRm", {"grm_a_b", "b"});
  ci.Call("GotoHo", {"gho_a_box", "box", 0});
  ci.Call("GotoMg", {"gmg_a_lock", "lock"});
  ci.Call("GotoRm", {"grm_a_c"});  // no target given: the gate's name tells it
  ASSERT_EQ(goes.size(), 4u);
  EXPECT_EQ(goes[0].room, "rm_b");
  EXPECT_EQ(goes[0].fade, 1);
  EXPECT_EQ(goes[1].room, "ho_box");
  EXPECT_EQ(goes[1].fade, 0);
  EXPECT_EQ(goes[2].room, "mg_lock");
  EXPECT_EQ(goes[3].room, "rm_c");
  EXPECT_EQ(hint_clears, 4);
}

TEST_F(GateRules, ZoneGateOpensTheZoneWithoutTheEconomyGate) {
  Play();
  Spy();
  engine.scene.Create(game::GateRules::kZoneHintHolder, "rm_a");
  rules().Call("GotoZz", {"gzz_a_box", "box", 100, 200});
  ASSERT_EQ(zones.size(), 1u);
  EXPECT_EQ(zones[0].first, "zz_box");
  EXPECT_EQ(zones[0].second, (engine::Point{100, 200}));
  EXPECT_FALSE(engine.scene.Exists(game::GateRules::kZoneHintHolder));
  EXPECT_EQ(hint_clears, 1);
  EXPECT_EQ(gate_asks, 0);
}

TEST_F(GateRules, HoverLightsTheGateOrItsFocusInTimeToItsAlpha) {
  Play();
  Gate("grm_a_b").alpha = 0.5;
  Gate("gzz_a_box", "");
  engine.scene.Create("gzz_a_box_focus", "rm_a").alpha = 0;
  screen().gates.GateMouseEnter(game::CURSOR_DOWN, "b", "grm_a_b");
  EXPECT_EQ(engine.cursor.Current(), game::CURSOR_DOWN);
  engine.Advance(0.16);  // half lit: half of 0.3 s
  EXPECT_DOUBLE_EQ(engine.scene.At("grm_a_b").alpha, 1);

  screen().gates.GateMouseEnter(-1, "box", "gzz_a_box");
  EXPECT_EQ(engine.cursor.Current(), game::CURSOR_DEFAULT);
  engine.Advance(0.31);
  EXPECT_DOUBLE_EQ(engine.scene.At("gzz_a_box_focus").alpha, 1);
  EXPECT_DOUBLE_EQ(engine.scene.At("gzz_a_box").alpha, 1);  // the gate itself is left alone

  screen().gates.GateMouseEnter(game::CURSOR_DOWN, "b", "grm_a_b");  // fully lit: nothing to wait for
  engine.Advance(0);
  EXPECT_FALSE(engine.anim.Playing("grm_a_b"));
  screen().gates.GateMouseLeave("grm_a_b");
  EXPECT_EQ(engine.cursor.Current(), game::CURSOR_DEFAULT);
  engine.Advance(0.31);
  EXPECT_DOUBLE_EQ(engine.scene.At("grm_a_b").alpha, 0);
}

// A custom sparkle switch off leaves the gates it covers dark under the pointer (a scene gate by `sparkle_ho`, a zone
// or mini-game gate by `sparkle_area`, a room gate never), asked at each hover, so a gate a story step shows later
// follows the switches at once; the popup still names where the gate leads.
TEST_F(GateRules, TheSparkleSwitchesKeepTheirGatesDarkUnderThePointer) {
  Play();
  std::string popup;
  game.interface.PopupShow = [&popup](const std::string& key, const std::array<std::string, 5>&) { popup = key; };
  const char* const gates[] = {"gzz_a_box", "gmg_a_game", "gho_a_scene", "grm_a_b"};
  for (const char* g : gates) {
    Gate(g, "");
    engine.scene.Create(std::string(g) + "_focus", "rm_a").alpha = 0;
  }
  struct Case {
    int mode;
    bool area, ho;
    bool lit[4];
  };
  const Case cases[] = {{3, false, true, {false, false, true, true}},
                        {3, true, false, {true, true, false, true}},
                        {2, false, false, {true, true, true, true}}};
  for (const Case& c : cases) {
    game.kelm_global()["gamemode"] = c.mode;
    game.kelm_global()["gamemode_custom"] = Json{{"sparkle_area", c.area}, {"sparkle_ho", c.ho}, {"cursor", true}};
    for (int i = 0; i < 4; ++i) {
      screen().gates.GateMouseEnter(game::CURSOR_LOUPE, "box", gates[i]);
      engine.Advance(0.31);
      EXPECT_EQ(engine.scene.At(std::string(gates[i]) + "_focus").alpha, c.lit[i] ? 1 : 0)
          << gates[i] << " mode " << c.mode;
      EXPECT_EQ(popup, "pop_box");
      popup.clear();
      screen().gates.GateMouseLeave(gates[i]);
      engine.Advance(0.31);
    }
  }
}

// The gate hover sets its cursor through the game mode's cursor rule: none in hardcore, none in custom with the
// cursor switch off.
TEST_F(GateRules, TheGateCursorFollowsTheCursorRule) {
  Play();
  Gate("grm_a_b");
  struct Case {
    int mode;
    bool cursor_switch;
    int cursor;
  };
  const Case cases[] = {{1, false, game::CURSOR_DOWN},
                        {3, true, game::CURSOR_DOWN},
                        {3, false, game::CURSOR_DEFAULT},
                        {2, true, game::CURSOR_DEFAULT}};
  for (const Case& c : cases) {
    engine.cursor.Set(game::CURSOR_DEFAULT);
    game.kelm_global()["gamemode"] = c.mode;
    game.kelm_global()["gamemode_custom"] = Json{{"cursor", c.cursor_switch}};
    screen().gates.GateMouseEnter(game::CURSOR_DOWN, "b", "grm_a_b");
    EXPECT_EQ(engine.cursor.Current(), c.cursor) << "mode " << c.mode;
    screen().gates.GateMouseLeave("grm_a_b");
    EXPECT_EQ(engine.cursor.Current(), game::CURSOR_DEFAULT);
  }
}

TEST_F(GateRules, PopupOffsetFollowsTheCursorShape) {
  Play();
  Gate("grm_a_b");
  auto& impl = *engine.modules.Get<game::IntPopupImpl>(game::IntPopupImpl::kName);
  for (auto [cursor, offset] : {std::pair{game::CURSOR_DOWN, 55.0}, std::pair{game::CURSOR_LEFT, 40.0},
                                std::pair{game::CURSOR_RIGHT, 40.0}, std::pair{game::CURSOR_HAND, 20.0}}) {
    screen().gates.GateMouseEnter(cursor, "b", "grm_a_b");
    EXPECT_DOUBLE_EQ(impl.OFFSET_POS_Y, offset);
  }
}

TEST_F(GateRules, HoverShowsTheRoomsNameAfterTheDelayLeavingEarlyCancelsIt) {
  Play();
  Gate("grm_a_b");
  auto& popup = *engine.modules.Get<game::IntPopup>("int_popup");
  engine.input.Move(500, 400);
  rules().Call("GateMouseEnter", {"grm_a_b", "CURSOR_DOWN", "b"});
  engine.Advance(0.3);
  rules().Call("GateMouseLeave", {"grm_a_b"});
  engine.Advance(1);
  EXPECT_TRUE(popup.hidden());

  rules().Call("GateMouseEnter", {"grm_a_b", "CURSOR_DOWN", "b"});
  engine.Advance(0.36);
  EXPECT_FALSE(popup.hidden());
  EXPECT_EQ(engine.scene.At("txt_int_popup").text_key, "pop_b");
  engine.Advance(0.2);
  // Above the pointer by half its height and the down arrow's 55.
  const double h = engine.scene.TextSize("txt_int_popup").y + 5;
  EXPECT_DOUBLE_EQ(engine.scene.At("int_popup").y, 400 - h / 2 - 55);
}

class Tooltip : public ScreenTest {
 protected:
  game::IntPopup& popup() { return *engine.modules.Get<game::IntPopup>("int_popup"); }
};

TEST_F(Tooltip, PlacementStaysOnScreen) {
  Play();
  auto& impl = *engine.modules.Get<game::IntPopupImpl>(game::IntPopupImpl::kName);
  impl.OFFSET_POS_Y = 20;
  // Near the top it goes below the pointer; near the left too, it moves right clear of the cursor.
  EXPECT_EQ(popup().EndPosition({500, 10}, 100, 25), (engine::Point{450, 10 + 12.5 + 20}));
  EXPECT_EQ(popup().EndPosition({30, 10}, 100, 25), (engine::Point{30 + 50 + 32, 10 + 12.5 + 20}));
  EXPECT_EQ(popup().EndPosition({20, 300}, 100, 25), (engine::Point{50, 300 - 12.5 - 20}));
  EXPECT_EQ(popup().EndPosition({1020, 300}, 100, 25), (engine::Point{974, 300 - 12.5 - 20}));
  engine.settings.app_width = 1366;  // the visible strip runs from -171 to 1195
  EXPECT_EQ(popup().EndPosition({-170, 300}, 100, 25).x, -121);
  EXPECT_EQ(popup().EndPosition({1190, 300}, 100, 25).x, 1145);
  EXPECT_EQ(popup().EndPosition({1100, 300}, 100, 25).x, 1100);
}

TEST_F(Tooltip, OnPhonesAGateNameStandsAboveTheInventoryAndGoesAfterTwoSeconds) {
  engine.settings.platform = "ios";
  Play();
  engine.input.Move(100, 100);
  game.interface.PopupShow("pop_b", {});
  engine.Advance(0.36);                            // placed after its 0.35 s delay: the 2 s start there
  EXPECT_EQ(engine.scene.At("int_popup").x, 512);  // the anchor, where the slide starts
  EXPECT_TRUE(game.port.active_popup);
  // A second tooltip in the run does not start the wait again: both go 2 s after the first was placed.
  engine.Advance(1.0);
  game.interface.PopupShow("pop_c", {});
  engine.Advance(0.9);
  EXPECT_FALSE(popup().hidden());
  EXPECT_TRUE(game.port.active_popup);
  engine.Advance(0.12);
  EXPECT_TRUE(popup().hidden());
  EXPECT_FALSE(game.port.active_popup);
}

TEST_F(Tooltip, FastShowPlacesAtOnce) {
  Play();
  game.interface.PopupShow("pop_b", {"fast", "", "", "", ""});
  EXPECT_FALSE(popup().hidden());
  EXPECT_EQ(engine.scene.At("txt_int_popup").more->params[0], "fast");
}

class TextBubble : public ScreenTest {
 protected:
  game::IntDialog& dialog() { return *engine.modules.Get<game::IntDialog>("int_dialog"); }
};

TEST_F(TextBubble, SizeGrowsWithTheTextWithinItsLimits) {
  Play();
  EXPECT_EQ(dialog().SizeFor(10, 10), (engine::Point{200, 150}));
  EXPECT_EQ(dialog().SizeFor(300, 400), (engine::Point{400, 500}));
  engine.strings.Set("str_skip_not_ready", "Wait");
  game.interface.DialogShow("str_skip_not_ready", std::nullopt, Json::object());
  EXPECT_EQ(game.interface.dialog_id, "str_skip_not_ready");
  const engine::Object& root = engine.scene.At("int_dialog");
  EXPECT_EQ(root.x, 512);
  EXPECT_EQ(root.y, 384);
  ASSERT_TRUE(root.input_rect);
  EXPECT_EQ(root.input_rect->w, 200);
  EXPECT_EQ(engine.grid.Extent("grd_int_dialog").w, 200);
}

TEST_F(TextBubble, ClicksDuringTheFadeInAreIgnored) {
  Play();
  game.interface.DialogShow("hnt_hardcore", std::nullopt, Json::object());
  engine.Advance(0.1);
  engine.input.TapObject("obj_dialog_transpanent");
  engine.Advance(0.25);
  EXPECT_TRUE(dialog().shown());
  EXPECT_TRUE(engine.scene.At("int_dialog").visible);
  engine.input.TapObject("obj_dialog_transpanent");
  EXPECT_FALSE(dialog().shown());
  engine.Advance(0.31);
  EXPECT_FALSE(engine.scene.At("int_dialog").visible);
}

}  // namespace
}  // namespace curio::test
