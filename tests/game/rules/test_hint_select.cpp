// The hint press: game-mode rule, counters, the economy, and where the hint points from where the player stands.
#include <algorithm>
#include <set>

#include "play_fixture.hpp"

namespace curio::test {
namespace {

class HintSelect : public PlayTest {
 protected:
  void SetUp() override {
    PlayTest::SetUp();
    rows = {{"see_intro", ""}, {"get_key", "rm_a"}, {"use_key", "rm_a"}, {"opn_b", "rm_a"}, {"get_coin", "rm_b"}};
    objects["rm_a"] = {"spr_a_key", "gzz_a_box", "grm_a_b"};
    objects["rm_b"] = {"spr_b_coin"};
    hints["get_key"] = {{"type", "get"}, {"room", "rm_a"}, {"get_obj", "spr_a_key"}};
    hints["use_key"] = {{"type", "use"},          {"room", "rm_a"},       {"zz", "zz_a_box"},
                        {"zz_gate", "gzz_a_box"}, {"use_obj", "inv_key"}, {"use_place", "obj_a_box_use_key"}};
    hints["opn_b"] = {{"type", "click"}, {"room", "rm_a"}, {"clk_obj", "grm_a_b"}};
    hints["get_coin"] = {{"type", "get"}, {"room", "rm_b"}, {"get_obj", "spr_b_coin"}};
  }
  // The zone of the use step, with the key's place, as the zone switcher leaves it open over the room.
  void OpenBox(const std::string& zone = "zz_a_box") {
    Put(zone, "rm_a", {0, 0, 300, 300});
    BoxPlace(zone);
    game.cmn.current_zz = zone;
    engine.scene.At("rm_a").input = false;
  }
  // The economy gate, charging through the scripted ledger.
  void Gate(engine::ScriptedBridge& b) {
    game.port_common.CheckEnergy = [&b](const std::string& action, bool check_only) {
      return (check_only ? b.Check(action) : b.Charge(action)).value_or(true);
    };
  }
  // A free-to-play game whose hints are paid through the scripted ledger, their confirmation already answered.
  engine::ScriptedBridge& PaidHints() {
    auto& b = UseScriptedBridge();
    b.UseLedger();
    engine.settings.free_to_play = true;
    Play();
    Gate(b);
    global()["system_with_check"] = {{"hint", true}};
    return b;
  }
  // Where the hint pointed, as the log tells it.
  bool Logged(const std::string& line) {
    const auto& lines = engine.log.Lines();
    return std::find(lines.begin(), lines.end(), line) != lines.end();
  }
  // The key's place, in its zone (closed, the zone lies parked under the room).
  void BoxPlace(const std::string& zone = "zz_a_box") {
    if (!engine.scene.Exists(zone)) Put(zone, "rm_a", {0, 0, 300, 300});
    Put("obj_a_box_use_key", zone);
  }
  void KeyInStrip() {
    Put("itm_int_inventory_key", engine::Scene::kInterface);
    Put("inv_key", "itm_int_inventory_key");
  }
};

TEST_F(HintSelect, FirstOpenRowWithADescriptorIsShownOnItsTarget) {
  Play();
  // "see_intro" has no descriptor and is passed over; nothing tests the key's prerequisites.
  PressHint();
  EXPECT_TRUE(Ring("spr_a_key"));
  EXPECT_TRUE(Logged("Hint: ring on spr_a_key"));
  EXPECT_EQ(engine.scene.ParentName("obj_hint_spr_a_key"), "rm_a");
  EXPECT_EQ(Sounds("audio/aud_teleport"), 1);
  EXPECT_TRUE(hint_button().charging());  // the step itself was shown
  EXPECT_EQ(global()["hint_counter"], 1);
}

TEST_F(HintSelect, ZoneStepPointsAtTheGateTheTargetOrTheFrame) {
  Play();
  Done("get_key");
  KeyInStrip();
  BoxPlace();

  Hint();  // no zone open: the gate, and the button stays charged
  EXPECT_TRUE(Ring("gzz_a_box"));
  EXPECT_FALSE(hint_button().charging());

  hints_rules().DeleteHintFx();
  OpenBox();
  Hint();  // its zone open: the place and the item, silently for the item
  EXPECT_TRUE(Ring("obj_a_box_use_key"));
  EXPECT_TRUE(engine.scene.Exists("pfx_hint_inv_key"));
  EXPECT_EQ(Sounds("audio/aud_hint_click_use"), 1);
  EXPECT_EQ(Sounds("audio/aud_teleport"), 1);  // only the gate hint's
  EXPECT_TRUE(hint_button().charging());
}

TEST_F(HintSelect, AnotherOpenZoneGetsTheFrameButton) {
  Play();
  Done("get_key");
  KeyInStrip();
  BoxPlace();
  Put("obj_int_frame_subroom_button", engine::Scene::kInterface);
  OpenBox("zz_a_other");
  Hint();
  EXPECT_TRUE(Ring("obj_int_frame_subroom_button"));
  EXPECT_EQ(engine.scene.ParentName("obj_hint_obj_int_frame_subroom_button"), "obj_int_frame_subroom_button");
  EXPECT_FALSE(hint_button().charging());
}

TEST_F(HintSelect, OpeningStepClosesTheZoneAndRingsTheGate) {
  Play();
  for (const char* e : {"get_key", "use_key"}) Done(e);
  Put("obj_int_frame_subroom_button", engine::Scene::kInterface);
  bool closed = false;
  game.cmn.CloseSubRoom = [&](bool) {
    closed = true;
    game.cmn.current_zz.clear();
  };
  OpenBox();
  Hint();
  EXPECT_TRUE(closed);
  EXPECT_TRUE(Ring("grm_a_b"));
  EXPECT_EQ(Sounds("audio/aud_hint_click_use"), 1);
  EXPECT_FALSE(hint_button().charging());
}

TEST_F(HintSelect, StepElsewhereOpensTheCardOnceAndLaterPressesAreNotCharged) {
  auto& b = PaidHints();
  for (const char* e : {"get_key", "use_key", "opn_b"}) Done(e);
  const double coins = b.ledger().coins;

  Hint();
  EXPECT_EQ(panel.cards, std::vector<std::string>{"rm_b"});
  EXPECT_TRUE(Logged("Hint: card to rm_b"));
  EXPECT_EQ(rules().show_hint["dialog"], "get_coin");
  EXPECT_EQ(Sounds("audio/aud_hint_txt_sfx"), 1);
  EXPECT_EQ(b.ledger().coins, coins - 10);
  EXPECT_FALSE(hint_button().charging());

  // The card is up: nothing to show, so nothing is taken.
  Hint();
  EXPECT_EQ(panel.cards.size(), 1u);
  EXPECT_EQ(b.ledger().coins, coins - 10);
}

// A ring that leaves the button charged, pressed for again while it is up, is shown again for nothing more; once
// it is gone, or where the hint points elsewhere, a press is charged again.
TEST_F(HintSelect, AnAnswerOnScreenIsNotChargedAgain) {
  auto& b = PaidHints();
  Done("get_key");
  KeyInStrip();
  BoxPlace();
  Put("obj_int_frame_subroom_button", engine::Scene::kInterface);
  const double coins = b.ledger().coins;

  for (int press = 0; press < 3; ++press) {
    Hint();
    EXPECT_TRUE(Ring("gzz_a_box")) << press;
    EXPECT_EQ(b.ledger().coins, coins - 10) << press;
    Advance(1);
  }
  Hint();  // a double tap
  Hint();
  EXPECT_EQ(b.ledger().coins, coins - 10);
  Advance(3);
  ASSERT_FALSE(Ring("gzz_a_box"));
  Hint();
  EXPECT_EQ(b.ledger().coins, coins - 20);
  // Another zone open: the frame's close button is something new.
  OpenBox("zz_a_other");
  Hint();
  EXPECT_TRUE(Ring("obj_int_frame_subroom_button"));
  EXPECT_EQ(b.ledger().coins, coins - 30);
  Hint();
  EXPECT_EQ(b.ledger().coins, coins - 30);
}

// A zone open over the room whose step comes next: the ring on the frame's close button is charged once while it
// is up, however often the button is pressed for it.
TEST_F(HintSelect, TheFramesRingForAStepInTheRoomIsChargedOnce) {
  auto& b = PaidHints();
  Put("obj_int_frame_subroom_button", engine::Scene::kInterface);
  OpenBox();
  const double coins = b.ledger().coins;
  for (int press = 0; press < 3; ++press) {
    Hint();
    EXPECT_TRUE(Ring("obj_int_frame_subroom_button")) << press;
    EXPECT_FALSE(Ring("spr_a_key")) << press;
    EXPECT_EQ(b.ledger().coins, coins - 10) << press;
    Advance(1);
  }
}

TEST_F(HintSelect, WithoutTheCardAStepElsewhereShowsNothing) {
  with_card = false;
  Play();
  for (const char* e : {"get_key", "use_key", "opn_b"}) Done(e);
  EXPECT_FALSE(hints_rules().HintAction("rm_a", true));
  Hint();
  // Nothing would clear a card that never showed: later presses still find their step.
  EXPECT_FALSE(rules().show_hint.contains("dialog"));
}

TEST_F(HintSelect, NothingLeftToHintIsNotCharged) {
  auto& b = PaidHints();
  for (const Row& r : rows) Done(r.event);
  const double coins = b.ledger().coins;
  Hint();
  EXPECT_EQ(b.ledger().coins, coins);
  EXPECT_EQ(b.Count(engine::bridge_req::kLedgerCheck), 0);
  // The press still counts as a press.
  EXPECT_EQ(global()["hint_counter"], 1);
}

TEST_F(HintSelect, TooFewCoinsShowOnlyTheRefusal) {
  auto& b = UseScriptedBridge();
  auto ledger = engine::ScriptedBridge::Ledger{};
  ledger.coins = 3;
  b.UseLedger(ledger);
  engine.settings.free_to_play = true;
  Play();
  int refusals = 0;
  game.port_common.CheckEnergy = [&](const std::string& action, bool check_only) {
    if (action == "hint" && !check_only) ++refusals;
    return false;
  };
  Hint();
  EXPECT_EQ(refusals, 1);
  EXPECT_FALSE(Ring("spr_a_key"));
}

TEST_F(HintSelect, ConfirmationIsAskedUntilAChoiceIsStored) {
  auto& bridge = UseScriptedBridge();
  engine.settings.free_to_play = true;  // only the free-to-play variant charges coins
  Play();
  Json data;
  std::function<void()> ok;
  game.port_common.SetDialogData = [&](const std::string& dialog, const Json& d, std::function<void()> end) {
    EXPECT_EQ(dialog, "system_with_check");
    data = d;
    ok = std::move(end);
  };
  Hint();
  EXPECT_EQ(data, (Json{{"name", "hint"}, {"default", true}}));
  // Asked for the way the skip button and the menu ask for a port dialog.
  const auto* asked = bridge.Last(engine::bridge_req::kPort);
  ASSERT_NE(asked, nullptr);
  EXPECT_EQ(asked->fields, (Json{{"kind", "dialog"}, {"action", "show"}, {"param", "system_with_check"}}));
  EXPECT_FALSE(Ring("spr_a_key"));  // closing the dialog without OK shows nothing
  ASSERT_TRUE(ok);
  ok();
  EXPECT_TRUE(Ring("spr_a_key"));

  // A stored choice goes straight to the gate.
  hints_rules().DeleteHintFx();
  data = nullptr;
  global()["system_with_check"] = {{"hint", true}};
  Hint();
  EXPECT_TRUE(data.is_null());
  EXPECT_TRUE(Ring("spr_a_key"));
}

TEST_F(HintSelect, GameModeRule) {
  Play();
  global()["gamemode"] = 2;
  PressHint();
  global()["gamemode"] = 3;
  global()["gamemode_custom"] = {{"hint", false}};
  PressHint();
  EXPECT_EQ(panel.bubbles, (std::vector<std::string>{"hnt_hardcore", "hnt_custommode"}));
  EXPECT_FALSE(global().contains("hint_counter"));
  EXPECT_FALSE(Ring("spr_a_key"));

  global()["gamemode_custom"]["hint"] = true;
  PressHint();
  EXPECT_TRUE(Ring("spr_a_key"));
}

TEST_F(HintSelect, PressWhileRechargingOnlyCounts) {
  rooms.push_back("ho_x");
  rows.push_back({"win_x", "ho_x"});
  Play();
  Goto("ho_x");
  track()["win_x"]["hint_clk"] = false;
  hint_button().Reload(1);
  PressHint();
  EXPECT_EQ(Sounds("audio/aud_hint_click_charge"), 1);
  EXPECT_EQ(global()["hint_counter"], 1);
  EXPECT_EQ(global()["ho_hint_use"], 1);
  EXPECT_EQ(track()["win_x"]["hint_clk"], false);
  EXPECT_EQ(panel.task_hints, 0);
}

TEST_F(HintSelect, HiddenObjectSceneHintsThroughItsPanel) {
  rooms.push_back("ho_x");
  rows.push_back({"win_x", "ho_x"});
  Play();
  Goto("ho_x");
  Json tasks = Json::array();
  game.interface.TaskPanelTaskAdd(tasks, "obj_1", 1, 0, Json::array());
  game.interface.TaskPanelShow(tasks, "");
  PressHint();
  EXPECT_EQ(panel.task_hints, 1);
  EXPECT_EQ(track()["win_x"]["hint_clk"], true);
  EXPECT_FALSE(Ring("spr_a_key"));  // the rows are not read
  EXPECT_TRUE(hint_button().charging());
  EXPECT_EQ(Sounds("audio/aud_teleport"), 1);
}

TEST_F(HintSelect, DeployStepPointsAtTheItemOrInsideItsCloseUp) {
  rows = {{"clk_bag_open", "inv_bag", {""}}};
  hints.clear();
  hints["clk_bag_open"] = {{"type", "click"},
                           {"room", "int_deploy_inv"},
                           {"zz", "deploy_inv_bag"},
                           {"zz_gate", "inv_bag"},
                           {"clk_obj", "obj_deploy_inv_bag_lock"}};
  Play();
  Put("itm_int_inventory_bag", engine::Scene::kInterface);
  Put("inv_bag", "itm_int_inventory_bag");
  // The close-up's controls are there while it is shut.
  Put("deploy_inv_bag", engine::Scene::kInterface);
  Put("obj_deploy_inv_bag_lock", "deploy_inv_bag");

  int added = 0;
  game.int_.InventoryItemAdd = [&](const std::string&, const std::string&, const std::string&, std::function<void()>) {
    ++added;
  };
  Hint();  // not open: the inventory hint on the item, which stays where it is
  EXPECT_TRUE(engine.scene.Exists("pfx_hint_inv_bag"));
  EXPECT_EQ(added, 0);  // a hint hands out no item
  EXPECT_EQ(engine.scene.ParentName("inv_bag"), "itm_int_inventory_bag");
  EXPECT_FALSE(hint_button().charging());

  hints_rules().DeleteHintFx();
  panel.deploy_current = "deploy_inv_bag";
  Hint();  // open: a ring attached to the control itself
  EXPECT_EQ(engine.scene.ParentName("obj_hint_obj_deploy_inv_bag_lock"), "obj_deploy_inv_bag_lock");
  EXPECT_EQ(Sounds("audio/aud_hint_click_use"), 1);
  EXPECT_TRUE(hint_button().charging());
}

TEST_F(HintSelect, ExpeditionRoomWithEverythingFoundPointsAtItsBackGate) {
  class Expedition : public game::GameModule {
   public:
    explicit Expedition(game::Game& g) : game::GameModule(g, "rm_expeditionroom") {
      Publish("GetRooms", [](const engine::Args&) { return Json::array({Json::array({"rm_a1", 1, {2}})}); });
    }
  };
  rooms = {"rm_a1"};
  rows = {{"get_collect_1_1", "rm_a1"}, {"get_screensaver_1_2", "rm_a1"}};
  start_room = "rm_a1";
  objects["rm_a1"] = {"grm_a1_back", "spr_a1_collect_1_1"};
  hints.clear();
  hints["get_collect_1_1"] = {{"type", "get"}, {"room", "rm_a1"}, {"get_obj", "spr_a1_collect_1_1"}};
  engine.modules.Register("test/expedition", [this] { return std::make_unique<Expedition>(game); });
  Play();
  engine.modules.Load("test/expedition");
  game.prg.current = "exp";
  global()["progress"]["exp"] = track();

  Hint();  // the collectible is still to find
  EXPECT_TRUE(Ring("spr_a1_collect_1_1"));
  hints_rules().DeleteHintFx();

  global()["collect"] = {{"get_collect_1_1", {{"done", 1}}}};
  global()["screensavers"] = {{"get_screensaver_1_2", {{"done", 1}}}};
  Hint();
  EXPECT_TRUE(Ring("grm_a1_back"));
}

TEST_F(HintSelect, AStepWhoseObjectIsGoneOrTakesNoTapIsPassedOver) {
  Play();
  // The key was taken another way and its sprite went, the row not done: the step after it that can be done.
  engine.scene.Delete("spr_a_key");
  Hint();
  EXPECT_TRUE(Ring("grm_a_b"));  // the use needs the key in the strip, so the gate is next
  EXPECT_FALSE(Ring("spr_a_key"));
  hints_rules().DeleteHintFx();
  // A gate that takes no tap yet is no step either: nothing is left, and nothing is charged.
  engine.scene.At("grm_a_b").input = false;
  Hint();
  EXPECT_FALSE(Ring("grm_a_b"));
  EXPECT_EQ(engine.scene.Find("obj_hint_grm_a_b"), nullptr);
}

TEST_F(HintSelect, TargetsStand) {
  engine::Scene& scene = engine.scene;
  auto put = [&scene](const std::string& n, bool input = true, bool visible = true) {
    engine::Object& o = scene.Create(n, engine::Scene::kLevel);
    o.input = input;
    o.visible = visible;
  };
  put("spr_a_key");
  put("spr_a_hidden", true, false);
  put("spr_a_under_note", false);  // a note over it takes the first tap
  put("obj_int_button_skull", false);
  put("grm_a_b");
  put("obj_a_key_hint", false);
  put("spr_mgx1_back", false);
  put("spr_mgx1_idle", false);
  put("obj_a_use_key", false);
  put("inv_key", false);
  put("gzz_a_box");
  const struct {
    Json d;
    bool stands;
  } cases[] = {
      {{{"type", "get"}, {"get_obj", "spr_a_key"}}, true},
      {{{"type", "get"}, {"get_obj", "spr_a_gone"}}, false},
      {{{"type", "get"}, {"get_obj", "spr_a_hidden"}}, false},
      {{{"type", "get"}, {"get_obj", "spr_a_under_note"}}, true},
      {{{"type", "click"}, {"clk_obj", "grm_a_b"}}, true},
      {{{"type", "click"}, {"clk_obj", "obj_int_button_skull"}, {"room", "int_button_skull"}}, false},
      {{{"type", "click"}, {"clk_obj", "obj_a_key_hint"}}, true},
      {{{"type", "click"}, {"clk_obj", "spr_mgx1_back"}, {"room", "mg_mgx1"}}, true},
      {{{"type", "click"}, {"clk_obj", "spr_mgx1_idle"}, {"room", "mg_mgx1"}}, false},
      {{{"type", "use"}, {"use_obj", "inv_key"}, {"use_place", "obj_a_use_key"}}, true},
      {{{"type", "use"}, {"use_obj", "inv_coin"}, {"use_place", "obj_a_use_key"}}, false},
      {{{"type", "use"}, {"use_obj", "inv_key"}, {"use_place", "obj_a_use_gone"}}, false},
      {{{"type", "get"}, {"get_obj", "spr_a_key"}, {"zz", "zz_a_box"}, {"zz_gate", "gzz_a_box"}}, true},
      {{{"type", "get"}, {"get_obj", "spr_a_key"}, {"zz", "zz_a_gone"}, {"zz_gate", "gzz_a_gone"}}, false},
      {{{"type", "click"}, {"room", "rm_a"}, {"zz", "zz_a_box"}, {"zz_gate", "gzz_a_box"}}, true},  // no target yet
      {Json::object(), true},
  };
  for (const auto& c : cases) EXPECT_EQ(game::HintTargetsStand(scene, c.d), c.stands) << c.d.dump();
}

TEST(HintSelection, FirstHintedRow) {
  std::vector<game::ProgressRow> rows = {{"a", "", {}}, {"b", "", {}}, {"c", "", {}}};
  const Json hint = {{"b", Json::object()}, {"c", Json::object()}, {"res", "x"}};
  std::set<std::string> done = {"b"};
  auto is_done = [&](const std::string& e) { return done.count(e) > 0; };
  ASSERT_NE(game::FirstHintedRow(rows, hint, is_done), nullptr);
  EXPECT_EQ(game::FirstHintedRow(rows, hint, is_done)->event, "c");
  // A row the scene cannot take now is passed over like one without a descriptor.
  auto not_b = [&](const Json& d) { return !d.contains("x"); };
  const Json marked = {{"b", Json::object()}, {"c", {{"x", 1}}}, {"d", Json::object()}};
  rows.push_back({"d", "", {}});
  done = {"b"};
  EXPECT_EQ(game::FirstHintedRow(rows, marked, is_done, not_b)->event, "d");
  done.insert("c");
  done.insert("d");
  EXPECT_EQ(game::FirstHintedRow(rows, hint, is_done), nullptr);
}

}  // namespace
}  // namespace curio::test
