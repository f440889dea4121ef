// The autoplay bot on a small chapter of its own: what it reports, what it never changes, where it clicks.
#include <gtest/gtest.h>

#include <regex>

#include "game/cheats/bot.hpp"
#include "game/cheats/ld.hpp"
#include "game/widgets/int_taskpanel.hpp"
#include "support/game_fixture.hpp"

namespace curio::test {

using engine::Json;
using game::BotController;

class BotTest : public GameTest {
 protected:
  void SetUp() override {
    engine.settings.cheat = true;
    GameTest::SetUp();
    game::RegisterBot(game);
    engine.trace.SetSink([this](std::string_view kind, std::string_view what) {
      if (kind == game::bot::kTraceKind) notes.emplace_back(what);
    });
    Start();
    MakeProfile();
    // Every answer the bot keeps is held against a fresh look at the game.
    engine.settings.config["bot.check_scans"] = "true";
  }
  void TearDown() override {
    EXPECT_FALSE(LogHas("Error:: bot: ")) << "an answer the bot kept differed from the game's state";
    GameTest::TearDown();
  }

  // A chapter "lvl" of the given rooms and rows, entered at its first room, with the bot loaded.
  void Enter(std::vector<std::string> rooms, std::vector<std::string> events) {
    for (const std::string& r : rooms) AddRoom("lvl", r);
    AddChapter("lvl", "std", rooms.front(), rooms, events);
    Start("lvl");
    FinishSwitch();
    game::bot::Load(game);
  }
  BotController& bot() { return *engine.modules.Get<BotController>(BotController::kName); }
  void Hint(const std::string& event, Json descriptor) { rules().hint[event] = std::move(descriptor); }
  int Notes(const std::string& start) const {
    int n = 0;
    for (const std::string& l : notes) n += l.rfind(start, 0) == 0;
    return n;
  }
  // An object of the room on screen with a press handler that counts into `presses`.
  engine::Object& Button(const std::string& name, const std::string& parent, engine::Rect rect) {
    return MakeButton(name, rect, presses, parent);
  }

  std::vector<std::string> notes;
  std::vector<std::string> presses;
};

TEST_F(BotTest, SkipsAreNamedWithTheirReasonAndCounted) {
  Enter({"rm_one"}, {"get_thing1"});
  Button("spr_thing1", "rm_one", {0, 0, 50, 50}).input = false;
  Hint("get_thing1", {{"type", "get"}, {"get_obj", "spr_thing1"}, {"room", "rm_one"}});
  bot().BotStart();
  // Still played through (the event is marked done so the run goes on), but never silently.
  EXPECT_TRUE(game.cmn.IsEventDone("get_thing1"));
  EXPECT_EQ(bot().skips(), 1);
  EXPECT_EQ(Notes("skip: get_thing1: cannot click spr_thing1"), 1);
  EXPECT_TRUE(LogHas("[bot] skip get_thing1: cannot click spr_thing1"));
}

// A find on a page still turning: the bot waits for the turn, as a finger does, and then takes it; no skip.
TEST_F(BotTest, AFindUnderAnAnimationStillPlayingIsTakenOnceItEnds) {
  Enter({"rm_one"}, {"get_page1"});
  engine::Object& page = engine.scene.Create("anm_page1_turn", "rm_one");
  page.rect = {0, 0, 100, 100};
  page.input = false;
  Button("spr_page1", "anm_page1_turn", {10, 10, 40, 40});
  engine.scene.Bind("spr_page1", engine::Trigger::Down, engine::Handler([this](const engine::PointerEvent&) {
                      game.cmn.SetEventDone("get_page1");
                      return Json();
                    }));
  Hint("get_page1", {{"type", "get"}, {"get_obj", "spr_page1"}, {"room", "rm_one"}});
  engine.anim.PlayFrames("anm_page1_turn", {}, {}, [this] { engine.scene.At("anm_page1_turn").input = true; });
  bot().BotStart();
  for (int i = 0; i < 20 && !game.cmn.IsEventDone("get_page1"); ++i) Advance(bot().settings().step_wait);
  EXPECT_TRUE(game.cmn.IsEventDone("get_page1"));
  EXPECT_EQ(bot().skips(), 0);
  int waited = 0;
  for (const std::string& l : notes) waited += l.find("waiting for anm_page1_turn") != std::string::npos;
  EXPECT_GE(waited, 1);
}

// A click that the room makes by a drag: the bot drags the room's own object onto its place.
TEST_F(BotTest, AClickMadeByADragDragsTheRoomsObjectOntoItsPlace) {
  Enter({"rm_one"}, {"clk_flask1"});
  engine::Object& flask = Button("obj_flask1", "rm_one", {0, 0, 50, 50});
  flask.drag = true;
  Button("obj_pot1", "rm_one", {400, 300, 80, 80}).input = false;
  std::vector<std::string> drops;
  engine.scene.Bind("obj_flask1", engine::Trigger::Drop, engine::Handler([this, &drops](const engine::PointerEvent&) {
                      if (engine.scene.HitTest("obj_flask1", "obj_pot1")) {
                        drops.push_back("pot");
                        game.cmn.SetEventDone("clk_flask1");
                      }
                      return Json();
                    }));
  Hint("clk_flask1", {{"type", "use"}, {"use_obj", "obj_flask1"}, {"use_place", "obj_pot1"}, {"room", "rm_one"}});
  bot().BotStart();
  for (int i = 0; i < 10 && drops.empty(); ++i) Advance(bot().settings().step_wait);
  EXPECT_EQ(drops, std::vector<std::string>{"pot"});
  EXPECT_EQ(bot().skips(), 0);
}

TEST_F(BotTest, EveryStepEndsInASuccessorAStopOrAReportedSkip) {
  // A click made by a drag whose object is not there, and a task dialog that never closes and takes no more
  // clicks: neither may leave the bot started and idle.
  Enter({"rm_one"}, {"clk_lever1"});
  Button("obj_lever1", "rm_one", {0, 0, 50, 50});
  Hint("clk_lever1", {{"type", "use"}, {"use_obj", "inv_x"}, {"use_place", "obj_lever1"}, {"room", "rm_one"}});
  bot().BotStart();
  EXPECT_EQ(Notes("skip: clk_lever1: cannot drag inv_x onto obj_lever1"), 1);
  EXPECT_TRUE(game.cmn.IsEventDone("clk_lever1"));

  Button("obj_int_dialog_task", engine::Scene::kInterface, {0, 0, 1024, 768});
  for (int i = 0; i < 10 && bot().Started(); ++i) Advance(bot().settings().step_wait);
  EXPECT_FALSE(bot().Started());
  EXPECT_EQ(Notes("stop: the task dialog takes no click"), 1);
}

TEST_F(BotTest, BringingAnItemIntoViewLeavesTheInventoryAsItIs) {
  Enter({"rm_one"}, {"use_magnet1"});
  int adds = 0;
  std::vector<std::string> shown;
  game.interface.InventoryItemAdd = [&adds](const std::string&, const std::string&, const std::string&,
                                            std::function<void()>) { ++adds; };
  game.interface.InventoryShowObject = [&shown](const std::string& item) { shown.push_back(item); };
  Make("obj_int_inventory", engine::Scene::kInterface);
  Make("hub_int_inventory_magnet1", "obj_int_inventory");
  EXPECT_FALSE(bot().BotInvObjShow("inv_magnet1"));
  EXPECT_TRUE(bot().BotInvObjShow("inv_magnet1"));
  EXPECT_EQ(adds, 0);
  EXPECT_EQ(shown, std::vector<std::string>{"inv_magnet1"});
}

// A finger scrolls the strip by its arrows, one slot a tap; an arrow it cannot reach is a skip, and only then is
// the item shown without a finger.
TEST_F(BotTest, AnItemOffTheStripIsBroughtIntoViewByTheStripsArrows) {
  for (const bool covered : {false, true}) {
    SCOPED_TRACE(covered ? "the arrow covered" : "the arrow free");
    Enter({"rm_one"}, {"use_magnet1"});
    std::vector<std::string> shown;
    game.interface.InventoryShowObject = [&shown](const std::string& item) { shown.push_back(item); };
    Make("obj_int_inventory", engine::Scene::kInterface);
    engine::Object& hub = Make("hub_int_inventory_magnet1", "obj_int_inventory");
    std::vector<std::string> taken;
    engine::Object& item = MakeButton("inv_magnet1", {300, 700, 60, 60}, taken, "hub_int_inventory_magnet1");
    // Two slots left of the window: hidden until the strip has moved it in.
    hub.x = -160;
    item.visible = false;
    MakeButton("obj_int_inventory_btn_left", {150, 709, 40, 50}, presses, engine::Scene::kInterface);
    engine.scene.Bind("obj_int_inventory_btn_left", engine::Trigger::Up,
                      engine::Handler([this](const engine::PointerEvent&) {
                        engine::Object& h = engine.scene.At("hub_int_inventory_magnet1");
                        h.x += 80;
                        engine.scene.At("inv_magnet1").visible = h.x >= 0;
                        return Json();
                      }));
    MakeButton("obj_int_inventory_btn_right", {834, 709, 40, 50}, presses, engine::Scene::kInterface);
    if (covered) MakeButton("spr_cover", {100, 650, 200, 118}, presses, engine::Scene::kInterface);
    presses.clear();
    int calls = 0;
    while (!bot().BotInvObjShow("inv_magnet1") && ++calls < 20) {}
    if (covered) {
      EXPECT_EQ(presses, std::vector<std::string>{"spr_cover"});
      EXPECT_EQ(shown, std::vector<std::string>{"inv_magnet1"});
      EXPECT_EQ(bot().skips(), 1);
    } else {
      EXPECT_EQ(presses, (std::vector<std::string>{"obj_int_inventory_btn_left", "obj_int_inventory_btn_left"}));
      EXPECT_TRUE(shown.empty());
      EXPECT_EQ(bot().skips(), 0);
      EXPECT_TRUE(item.visible);
    }
    for (const char* o :
         {"obj_int_inventory", "obj_int_inventory_btn_left", "obj_int_inventory_btn_right", "spr_cover"})
      engine.scene.Delete(o);
  }
}

// A scene's find named by two objects: a pair whose halves are tapped in turn, a tool carried onto its spot.
TEST_F(BotTest, AFindOfTwoPartsIsTappedInTurnOrCarried) {
  Enter({"ho_one"}, {"win_one"});
  engine.modules.Register(game::IntTaskPanel::kPath, [this] { return std::make_unique<game::IntTaskPanel>(game); });
  auto* panel = dynamic_cast<game::IntTaskPanel*>(engine.modules.Load(game::IntTaskPanel::kPath));
  ASSERT_NE(panel, nullptr);
  game.interface.TaskPanelShown = [] { return true; };
  Button("spr_one_obj_1", "ho_one", {100, 100, 50, 50});
  Button("spr_one_obj_1_pair", "ho_one", {300, 100, 50, 50});
  engine::Object& glass = Button("spr_one_glass", "ho_one", {100, 400, 50, 50});
  glass.drag = true;
  Button("spr_one_spot", "ho_one", {600, 400, 50, 50});
  std::vector<std::string> drops;
  engine.scene.Bind("spr_one_glass", engine::Trigger::Drop,
                    engine::Handler([this, &drops](const engine::PointerEvent&) {
                      if (engine.scene.HitTest("spr_one_glass", "spr_one_spot")) drops.push_back("spot");
                      return Json();
                    }));
  auto show = [&](Json parts) {
    Json rows = Json::array({Json{{"name", "one"}, {"count", 1}, {"hint", Json::array({std::move(parts)})}}});
    panel->Show(rows);
  };
  show(Json::array({"spr_one_obj_1", "spr_one_obj_1_pair"}));
  EXPECT_TRUE(bot().BotTryClickHoObj());
  EXPECT_EQ(presses, (std::vector<std::string>{"spr_one_obj_1", "spr_one_obj_1_pair"}));
  presses.clear();
  show(Json::array({"spr_one_glass", "spr_one_spot"}));
  EXPECT_TRUE(bot().BotTryClickHoObj());
  EXPECT_EQ(drops, std::vector<std::string>{"spot"});
  EXPECT_TRUE(presses.empty());
}

TEST_F(BotTest, AClickLandsInTheInputAreaWhereverItLies) {
  Enter({"rm_one"}, {"clk_a"});
  struct Case {
    engine::Rect input;
  };
  // Centred on the position, wholly below it, wholly beside it.
  for (const Case& c : {Case{{-20, -10, 40, 20}}, Case{{0, 60, 40, 20}}, Case{{70, -90, 30, 30}}}) {
    engine.scene.Delete("obj_area");
    engine::Object& o = Button("obj_area", "rm_one", {0, 0, 1, 1});
    o.x = 300;
    o.y = 300;
    o.input_rect = c.input;
    presses.clear();
    ASSERT_TRUE(bot().BotTryObjClick("obj_area"));
    EXPECT_EQ(presses, std::vector<std::string>{"obj_area"}) << c.input.x << ", " << c.input.y;
  }
}

TEST_F(BotTest, AStopAndAStartLeaveOneChainOfSteps) {
  Enter({"rm_one"}, {"get_a"});
  Make("obj_int_lock", engine::Scene::kInterface);  // locked: every step waits one unit
  bot().BotStart();
  bot().BotStop();
  bot().BotStart();
  const int before = Notes("step ");
  // The bot plays at its own game speed.
  Advance(bot().settings().step_wait * 10 / bot().settings().speed + 0.001);
  EXPECT_EQ(Notes("step ") - before, 10);
}

TEST_F(BotTest, TheAlternateOrderIsBuiltOnACopyOfTheRows) {
  engine.settings.config["bot.use_alternate_progress"] = "true";
  Enter({"rm_one"}, {});
  game.game.progress_names = {{"opn_one", "", {""}},
                              {"clk_a", "rm_one", {"opn_one"}},
                              {"use_b", "rm_one", {"clk_a"}},
                              {"opn_two", "", {"use_b", "clk_a"}}};
  const auto before = game.game.progress_names;
  std::vector<std::string> order;
  for (const auto& row : bot().GetProgressNames()) order.push_back(row.event);
  EXPECT_EQ(order, (std::vector<std::string>{"opn_one", "clk_a", "use_b", "opn_two"}));
  for (size_t i = 0; i < before.size(); ++i) EXPECT_EQ(game.game.progress_names[i].needs, before[i].needs);
}

// A mini hidden-object win is "win_", letters, at most one digit and "ho", as the pattern says it.
TEST(BotNames, AMiniHiddenObjectWinIsTheEventsOfItsPattern) {
  const std::regex pattern("^win_[a-z]+[0-9]?ho$");
  for (const char* event : {"win_aho", "win_keysho", "win_keys1ho", "win_ho", "win_1ho", "win_keys12ho", "win_keys1",
                            "win_keysh", "win_keys_1ho", "win_Keysho", "get_keysho", "win_hoho", "win_ho1ho", "win_",
                            "wi_keysho", "win_keys1hox", "xwin_keysho", "win_kho"})
    EXPECT_EQ(game::bot::IsMiniHoWin(event), std::regex_match(event, pattern)) << event;
  EXPECT_TRUE(game::bot::IsMiniHoWin("win_bookshelf2ho"));
  EXPECT_FALSE(game::bot::IsMiniHoWin("win_mgbattle1"));
}

// A hidden-object task's place begins "spr_" or "obj_", letters, digits and "_use_", as the pattern says it.
TEST(BotNames, AUsePlaceIsTheNamesOfItsPattern) {
  for (const char* kind : {"spr", "obj"}) {
    const std::regex pattern(std::string("^") + kind + "_[a-z]+[0-9]*_use_");
    for (const char* name : {"spr_desk_use_key", "obj_desk_use_key", "spr_desk12_use_", "obj_desk1_use_x", "spr__use_",
                             "spr_1_use_", "spr_desk_1_use_", "spr_Desk_use_", "spr_desk_us", "spr_desk_use",
                             "xspr_desk_use_", "spr_desk12a_use_", "spr_desk_use_use_", "sprdesk_use_", "spr_d_use_"})
      EXPECT_EQ(game::bot::IsUsePlace(name, kind), std::regex_search(name, pattern)) << kind << " " << name;
  }
}

// A room opening whose prerequisites are a use, a pick-up and a click: in the alternate order the click comes
// first, then the use, then the pick-up.
TEST_F(BotTest, TheAlternateOrderPutsClicksBeforeUsesAndBothBeforePickUps) {
  engine.settings.config["bot.use_alternate_progress"] = "true";
  Enter({"rm_one"}, {});
  game.game.progress_names = {{"opn_one", "", {""}},
                              {"use_a", "rm_one", {"opn_one"}},
                              {"get_b", "rm_one", {"opn_one"}},
                              {"clk_c", "rm_one", {"opn_one"}},
                              {"opn_two", "", {"use_a", "get_b", "clk_c"}}};
  std::vector<std::string> order;
  for (const auto& row : bot().GetProgressNames()) order.push_back(row.event);
  EXPECT_EQ(order, (std::vector<std::string>{"opn_one", "clk_c", "use_a", "get_b", "opn_two"}));
}

// A lock that never lifts: the bot waits through 30 locked steps and stops at the 31st.
TEST_F(BotTest, ALockThatNeverEndsStopsTheBotAtItsThirtyFirstLockedStep) {
  Enter({"rm_one"}, {"get_a"});
  Make("obj_int_lock", engine::Scene::kInterface);
  const double unit = bot().settings().step_wait / bot().settings().speed;
  bot().BotStart();  // the first step runs at once
  Advance(29 * unit + 0.001);
  EXPECT_EQ(Notes("step "), 30);
  EXPECT_TRUE(bot().Started());
  Advance(unit);
  EXPECT_EQ(Notes("step "), 31);
  EXPECT_FALSE(bot().Started());
  Advance(10 * unit);
  EXPECT_EQ(Notes("step "), 31);
  EXPECT_FALSE(game.cmn.IsEventDone("get_a"));
}

// Events without a descriptor are set aside one after another and passed over, never skipped: the run ends with
// both still open.
TEST_F(BotTest, EventsSetAsideForWantOfADescriptorArePassedOver) {
  Enter({"rm_one"}, {"get_a", "get_b"});
  ASSERT_TRUE(bot().settings().no_hint_skip);
  const double unit = bot().settings().step_wait / bot().settings().speed;
  bot().BotStart();
  EXPECT_EQ(Notes("set aside: get_a"), 1);
  EXPECT_EQ(bot().BotGetNextProgressName(), std::optional<std::string>("get_b"));
  Advance(unit + 0.001);
  EXPECT_EQ(Notes("set aside: get_b"), 1);
  EXPECT_EQ(bot().BotGetNextProgressName(), std::nullopt);
  Advance(unit);
  EXPECT_FALSE(bot().Started());
  EXPECT_FALSE(game.cmn.IsEventDone("get_a"));
  EXPECT_FALSE(game.cmn.IsEventDone("get_b"));
  EXPECT_EQ(Notes("skip: "), 0);
}

// The next event is the first row not done in the track as it is now: a row done earlier may be open again or its
// entry gone, and the rows themselves may be others of the same count.
TEST_F(BotTest, TheNextEventIsTheFirstRowNotDoneInTheTrackAsItIsNow) {
  const std::vector<std::string> events{"get_a", "get_b", "get_c", "get_d", "get_e", "get_f", "get_g", "get_h"};
  Enter({"rm_one"}, events);
  for (size_t i = 0; i + 1 < events.size(); ++i) game.cmn.SetEventDone(events[i]);
  auto next = [this] { return bot().BotGetNextProgressName().value_or("none"); };
  EXPECT_EQ(next(), "get_h");
  Json& track = *bot().GetGlobalProgress();
  track["get_c"]["done"] = 0;
  EXPECT_EQ(next(), "get_c");
  track["get_c"]["done"] = 1;
  EXPECT_EQ(next(), "get_h");
  track.erase("get_b");
  EXPECT_EQ(next(), "get_b");
  track["get_b"]["done"] = 1;
  EXPECT_EQ(next(), "get_h");
  game.game.progress_names[1].event = "get_c";  // two rows of one event, in the middle of the order
  game.game.progress_names[3].event = "get_x";
  EXPECT_EQ(next(), "get_x");
  game.game.progress_names[3].event = "get_d";
  // A row renamed to a done event that sorts after the rest: the walk meets it first and passes the others by.
  game.cmn.SetEventDone("get_zz");
  game.game.progress_names[1].event = "get_zz";
  EXPECT_EQ(next(), "get_h");
  EXPECT_EQ(next(), "get_h");
  game.game.progress_names[1].event = "get_b";
  game.cmn.SetEventDone("get_h");
  EXPECT_EQ(next(), "none");
}

// Long names whose first eight bytes order them otherwise than their last ones: every row is found in the track.
TEST_F(BotTest, RowsOfLongNamesAreFoundInTheTrackInTheirOrder) {
  const std::vector<std::string> events{"get_az_1thing", "get_bz_0thing", "use_az_1thing", "use_bz_0thing",
                                        "get_bz_0other", "opn_az_9room",  "win_ay_0game",  "see_last_one"};
  Enter({"rm_one"}, events);
  for (size_t i = 0; i + 1 < events.size(); ++i) game.cmn.SetEventDone(events[i]);
  auto next = [this] { return bot().BotGetNextProgressName().value_or("none"); };
  EXPECT_EQ(next(), "see_last_one");
  (*bot().GetGlobalProgress())["use_bz_0thing"]["done"] = 0;
  EXPECT_EQ(next(), "use_bz_0thing");
}

// Rows whose events differ from a done entry's only past their first eight bytes, at the last byte of names of
// several lengths: no row is taken for that entry.
TEST_F(BotTest, ARowIsNotTakenForAnEntryItDiffersFromOnlyInItsLastByte) {
  const std::vector<std::string> events{"get_abcd2", "get_abcdefg2", "get_abcdefghijk2", "get_abcdefghijkl2",
                                        "see_last_one"};
  Enter({"rm_one"}, events);
  for (size_t i = 0; i + 1 < events.size(); ++i) {
    std::string done = events[i];
    done.back() = '1';
    game.cmn.SetEventDone(done);
  }
  auto next = [this] { return bot().BotGetNextProgressName().value_or("none"); };
  for (size_t i = 0; i + 1 < events.size(); ++i) {
    EXPECT_EQ(next(), events[i]);
    game.cmn.SetEventDone(events[i]);
  }
  EXPECT_EQ(next(), "see_last_one");
}

// A row is done when its entry's `done` reads 1 as the game reads a whole number (a flag, a number whose whole part
// is 1), never a text, another number or an entry of another kind; rows past those the walk of the track reaches
// are looked up one by one.
TEST_F(BotTest, ARowIsDoneWhenItsDoneReadsOneAndRowsPastTheWalkAreLookedUp) {
  std::vector<std::string> events;
  for (int i = 0; i < 20; ++i) events.push_back((i < 10 ? "get_r0" : "get_r") + std::to_string(i));
  Enter({"rm_one"}, events);
  auto next = [this] { return bot().BotGetNextProgressName().value_or("none"); };
  Json& track = *bot().GetGlobalProgress();
  for (const Json& done : {Json(1), Json(1u), Json(true), Json(1.0), Json(1.75)}) {
    track["get_r00"]["done"] = done;
    EXPECT_EQ(next(), "get_r01") << done.dump();
  }
  for (const Json& done : {Json(2), Json(0), Json(-1), Json(0.5), Json(false), Json("1"), Json(nullptr),
                           Json::array({1}), Json(4294967297LL)}) {
    track["get_r00"]["done"] = done;
    EXPECT_EQ(next(), "get_r00") << done.dump();
  }
  track["get_r00"] = 1;  // an entry that is no record
  EXPECT_EQ(next(), "get_r00");
  track["get_r00"] = Json::object();
  for (int i = 0; i < 3; ++i) game.cmn.SetEventDone(events[i]);
  EXPECT_EQ(next(), "get_r03");
  EXPECT_EQ(next(), "get_r03");
  for (int i = 3; i < 16; ++i) game.cmn.SetEventDone(events[i]);
  EXPECT_EQ(next(), "get_r16");
  track.erase("get_r10");
  EXPECT_EQ(next(), "get_r10");
  track["get_r10"]["done"] = true;
  track["get_r12"]["done"] = 0;
  EXPECT_EQ(next(), "get_r12");
}

TEST_F(BotTest, OnlyHandlersWhoseOperationsExistAreRegistered) {
  Enter({"rm_one"}, {"win_computer2ho"});
  EXPECT_TRUE(LogHas("[bot] no handler for win_computer2ho: rm_office2.Computer2HoWinAnim does not exist"));
  EXPECT_TRUE(LogHas("[bot] no handler for clk_pocketwatch3: level3_inv.Pocketwatch3WinAnim does not exist"));
  EXPECT_FALSE(bot().ExecuteActionHandler("win_computer2ho"));
}

TEST_F(BotTest, TheBonusChapterFollowsWhenTheBuildHasIt) {
  engine.settings.config["bot.auto_bonus"] = "true";
  std::vector<int> keys;
  engine.bus.Subscribe(engine::msg::kKeyPressed, [&keys](const Json& f) { keys.push_back(f.value("key", 0)); });
  AddLevel("levelext", nullptr);
  Enter({"rm_one"}, {});
  global()["currentprogress"] = "std";
  bot().BotStart();
  EXPECT_EQ(keys, std::vector<int>{115});
  EXPECT_TRUE(bot().Started());
}

TEST_F(BotTest, NothingOfTheBotOutsideCheatBuilds) {
  engine.settings.cheat = false;
  Enter({"rm_one"}, {});
  EXPECT_EQ(engine.modules.Find(BotController::kName), nullptr);
  EXPECT_FALSE(static_cast<bool>(game.cheats.BotTryStartStop));
}

TEST_F(BotTest, AFlagIsTrueOnlyForTheWordTrue) {
  for (const char* text : {"TRUE", "1", "yes", "True"}) {
    engine.settings.config["bot.hint_on_step"] = text;
    EXPECT_FALSE(game::BotSettings::Read(engine.settings).hint_on_step) << text;
  }
  engine.settings.config["bot.hint_on_step"] = "true";
  engine.settings.config["bot.step_wait"] = "0.25";
  const auto s = game::BotSettings::Read(engine.settings);
  EXPECT_TRUE(s.hint_on_step);
  EXPECT_EQ(s.step_wait, 0.25);
  EXPECT_TRUE(s.allow_skip);
}

TEST_F(BotTest, TheGoToWalksRoomByRoomThroughTheirGates) {
  Enter({"rm_one", "rm_two"}, {"get_x"});
  Button("grm_one_two", "rm_one", {0, 0, 50, 50});
  Button("grm_two_one", "rm_two", {0, 0, 50, 50});
  Button("gzz_two_box1", "rm_two", {0, 0, 50, 50});
  Button("zz_box1", engine::Scene::kLevel, {0, 0, 1, 1});
  EXPECT_EQ(bot().BotMakeGate("rm_policestation1", "zz_personalcorner1"), "gzz_policestation1_personalcorner1");
  bot().BotMakeGateConnections();
  presses.clear();
  EXPECT_TRUE(bot().BotTryGoTo("zz_box1"));
  EXPECT_EQ(presses, std::vector<std::string>{"grm_one_two"});
  EXPECT_FALSE(bot().BotTryGoTo("rm_one"));
}

// Two rooms whose gates join them both ways while the story opens one of them from elsewhere: neither becomes the
// other's parent over the room the rows open it from, so the way there stays walkable from every side.
TEST_F(BotTest, GatesNoRowNamesTakeNoRoomFromTheRoomItsRowOpensItFrom) {
  Enter({"rm_one", "rm_two", "rm_three"}, {"opn_two", "get_x"});
  game.game.progress_names.front().owner = "rm_one";
  Button("grm_one_two", "rm_one", {0, 0, 50, 50});
  Button("grm_two_one", "rm_two", {0, 0, 50, 50});
  Button("grm_two_three", "rm_two", {0, 0, 50, 50});
  Button("grm_three_two", "rm_three", {0, 0, 50, 50});
  bot().BotMakeGateConnections();
  EXPECT_EQ(bot().gate_graph().at("rm_two").parent, "rm_one");
  EXPECT_EQ(bot().gate_graph().at("rm_three").parent, "rm_two");
  presses.clear();
  EXPECT_TRUE(bot().BotTryGoTo("rm_three"));
  EXPECT_EQ(presses, std::vector<std::string>{"grm_one_two"});
}

// A note left open over what the bot would press: a tap puts it back (the note's shield takes it and the note
// shrinks), as a player's does, and the next press reaches the object; nothing is skipped.
TEST_F(BotTest, ANoteLeftOpenIsTappedAwayBeforeThePressBeneathIt) {
  Enter({"rm_one"}, {"get_a"});
  Button("spr_one_a", "rm_one", {100, 100, 50, 50});
  Button("obj_one_note_big", engine::Scene::kInterface, {50, 50, 400, 300}).z = 22;
  engine::Object& shield = Make("obj_closeup_note_shield", engine::Scene::kInterface, {0, 0, 1024, 768});
  shield.z = 23;
  engine.scene.Bind("obj_closeup_note_shield", engine::Trigger::Down,
                    engine::Handler([this](const engine::PointerEvent&) {
                      presses.push_back("obj_closeup_note_shield");
                      for (const char* o : {"obj_closeup_note_shield", "obj_one_note_big"}) {
                        engine.scene.At(o).input = false;
                        engine.scene.At(o).visible = false;
                      }
                      return Json();
                    }));
  EXPECT_TRUE(bot().BotTryObjClick("spr_one_a"));
  EXPECT_EQ(presses, std::vector<std::string>{"obj_closeup_note_shield"});
  EXPECT_TRUE(bot().BotTryObjClick("spr_one_a"));
  EXPECT_EQ(presses, (std::vector<std::string>{"obj_closeup_note_shield", "spr_one_a"}));
  EXPECT_EQ(bot().skips(), 0);
}

// A notice over the middle of what the bot would press, not over all of it: the press goes where a finger reaches
// it, as the program's tap by name does, and nothing is skipped.
TEST_F(BotTest, AnObjectCoveredOnlyInPartIsPressedWhereNothingCoversIt) {
  Enter({"rm_one"}, {"get_a"});
  Button("spr_one_a", "rm_one", {100, 100, 100, 100});
  Button("obj_notice", engine::Scene::kInterface, {80, 80, 90, 90}).z = 10;
  EXPECT_TRUE(bot().BotTryObjClick("spr_one_a"));
  EXPECT_EQ(presses, std::vector<std::string>{"spr_one_a"});
  EXPECT_EQ(bot().skips(), 0);
}

// A caption over a collectible: a finger does not reach the piece under it, so the bot presses nothing (and counts
// no skip: a bonus item is not the story's), and the room is searched again, until the caption has gone.
TEST_F(BotTest, APickUpUnderSomethingInFrontIsTriedAgain) {
  engine.settings.config["bot.get_collect"] = "true";
  Enter({"rm_one"}, {"get_a"});
  Button("spr_one_collect_1_1", "rm_one", {100, 100, 50, 50});
  engine::Object& cover = Button("obj_caption", engine::Scene::kInterface, {100, 100, 50, 50});
  cover.z = 10;
  EXPECT_FALSE(bot().BotTryGetCollects("get_a"));
  EXPECT_TRUE(presses.empty());
  EXPECT_EQ(bot().skips(), 0);
  cover.visible = false;
  EXPECT_TRUE(bot().BotTryGetCollects("get_a"));
  EXPECT_EQ(presses, std::vector<std::string>{"spr_one_collect_1_1"});
  // Once it is picked up the room is searched no more for this event.
  EXPECT_FALSE(bot().BotTryGetCollects("get_a"));
}

// A saved game may leave a wallpaper piece in a zone no later step leads to: the bot opens such a zone once.
TEST_F(BotTest, AZoneHoldingAPieceLeftBehindIsOpenedOnce) {
  engine.settings.config["bot.get_screensaver"] = "true";
  Enter({"rm_one"}, {"get_a"});
  Button("gzz_one_box1", "rm_one", {0, 0, 50, 50});
  Button("gzz_one_bare1", "rm_one", {100, 0, 50, 50});
  Make("zz_box1", engine::Scene::kLevel);
  Make("zz_bare1", engine::Scene::kLevel);
  Make("spr_box1_screensaver_1_1", "zz_box1");
  EXPECT_TRUE(bot().BotTryGetCollects("get_a"));
  EXPECT_EQ(presses, std::vector<std::string>{"gzz_one_box1"});
  // Not opened after all (here nothing opens it): it is not tried again, and the zone without a piece never.
  EXPECT_FALSE(bot().BotTryGetCollects("get_a"));
  EXPECT_EQ(presses, std::vector<std::string>{"gzz_one_box1"});
}

// The bot's touches leave alone what a progress step takes or uses, as the hint descriptors say it at the time:
// a descriptor changed in play changes the next list.
TEST_F(BotTest, TouchesLeaveOutTheObjectsOfProgressStepsAsTheirDescriptorsNowSay) {
  Enter({"rm_one"}, {"get_thing1"});
  for (const char* name : {"spr_touch_a", "spr_touch_b", "spr_touch_c", "spr_touch_d"})
    Button(name, "rm_one", {0, 0, 10, 10});
  Hint("get_thing1", {{"type", "get"}, {"get_obj", "spr_touch_a"}, {"room", "rm_one"}});
  Hint("use_thing1", {{"type", "use"}, {"use_place", "spr_touch_c"}, {"room", "rm_one"}});
  Hint("tip_thing1", {{"get_obj", "spr_touch_b"}});  // no progress step: its object is touched
  using Names = std::vector<std::string>;
  EXPECT_EQ(bot().BotToucherGetObjs("rm_one"), (Names{"spr_touch_b", "spr_touch_d"}));
  EXPECT_TRUE(bot().BotIsObjInPrg("spr_touch_a"));
  EXPECT_TRUE(bot().BotIsObjInPrg("spr_touch_c"));
  EXPECT_FALSE(bot().BotIsObjInPrg("spr_touch_b"));
  rules().hint["get_thing1"]["get_obj"] = "spr_touch_d";
  EXPECT_EQ(bot().BotToucherGetObjs("rm_one"), (Names{"spr_touch_a", "spr_touch_b"}));
  EXPECT_FALSE(bot().BotIsObjInPrg("spr_touch_a"));
  // The step that named an object gone, another naming it, then none.
  rules().hint.Write().erase("use_thing1");
  Hint("opn_thing1", {{"use_place", "spr_touch_c"}});
  EXPECT_EQ(bot().BotToucherGetObjs("rm_one"), (Names{"spr_touch_a", "spr_touch_b"}));
  rules().hint["opn_thing1"] = Json::array();
  EXPECT_EQ(bot().BotToucherGetObjs("rm_one"), (Names{"spr_touch_a", "spr_touch_b", "spr_touch_c"}));
}

// A descriptor changed behind the hint table's stamp (through a reference kept from before the bot's last look) is
// caught by the check the tests' runs switch on.
TEST_F(BotTest, TheChecksCatchADescriptorChangedBehindTheHintTablesStamp) {
  Enter({"rm_one"}, {"get_thing1"});
  Button("spr_kept_a", "rm_one", {0, 0, 10, 10});
  Button("spr_kept_b", "rm_one", {20, 0, 10, 10});
  Json& kept = rules().hint["get_thing1"];
  kept = {{"type", "get"}, {"get_obj", "spr_kept_a"}, {"room", "rm_one"}};
  EXPECT_EQ(bot().BotToucherGetObjs("rm_one"), std::vector<std::string>{"spr_kept_b"});
  EXPECT_FALSE(LogHas("Error:: bot: "));
  kept["get_obj"] = "spr_kept_b";
  bot().BotToucherGetObjs("rm_one");
  EXPECT_TRUE(
      LogHas("Error:: bot: the touch list without the progress steps' objects kept: [spr_kept_b]; by the descriptors: "
             "[spr_kept_a]"));
  bot().BotIsObjInPrg("spr_kept_b");
  EXPECT_TRUE(
      LogHas("Error:: bot: the objects kept say spr_kept_b is not a progress step's object; the descriptors "
             "say otherwise"));
  engine.log.Clear();
}

// Each loose object is touched once, in the list's order, and never one a progress step takes: an object a changed
// descriptor no longer names is touched at the next look, though every other one has been touched by then.
TEST_F(BotTest, EachLooseObjectIsTouchedOnceAndAProgressObjectOnlyOnceNoStepNamesIt) {
  Enter({"rm_one"}, {"get_thing1"});
  Button("spr_touchonce_a", "rm_one", {0, 0, 10, 10});
  Button("spr_touchonce_b", "rm_one", {100, 0, 10, 10});
  Button("spr_touchonce_c", "rm_one", {200, 0, 10, 10});
  Hint("get_thing1", {{"type", "get"}, {"get_obj", "spr_touchonce_a"}, {"room", "rm_one"}});
  using Names = std::vector<std::string>;
  EXPECT_TRUE(bot().BotTryTouch());
  EXPECT_TRUE(bot().BotTryTouch());
  EXPECT_FALSE(bot().BotTryTouch());
  EXPECT_EQ(presses, (Names{"spr_touchonce_b", "spr_touchonce_c"}));
  rules().hint["get_thing1"]["get_obj"] = "spr_touchonce_b";
  EXPECT_TRUE(bot().BotTryTouch());
  EXPECT_FALSE(bot().BotTryTouch());
  EXPECT_EQ(presses, (Names{"spr_touchonce_b", "spr_touchonce_c", "spr_touchonce_a"}));
}

}  // namespace curio::test
