// The autoplay bot as CI's end-to-end check: a small chapter broken one way at a time, and the run fails for each
// break, as a player would be stuck there; the same chapter intact passes.
#include <gtest/gtest.h>

#include "app/bot_run.hpp"
#include "game/cheats/bot.hpp"
#include "support/game_fixture.hpp"

namespace curio::test {
namespace {

using engine::Json;
using game::BotController;

// A mini-game room whose skip (what its skip button calls) completes the room's event unless it is broken.
class BotFaultsMgRoom : public TestRoom {
 public:
  BotFaultsMgRoom(game::Game& g, std::string name, std::vector<std::string>& calls, bool& skip_works)
      : TestRoom(g, std::move(name), calls, {}), skip_works_(skip_works) {}
  void Skip() override {
    ++skips;
    if (skip_works_) game.cmn.SetEventDone("win_mgone1");
  }
  int skips = 0;

 private:
  bool& skip_works_;
};

class BotFaultsTest : public GameTest {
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
    // A short stall limit: the step after the fifth test of the same event reports it stuck.
    engine.settings.config["bot.game_prg_repeats_count"] = "5";
    // Every answer the bot keeps is held against a fresh look at the game.
    engine.settings.config["bot.check_scans"] = "true";
  }
  void TearDown() override {
    EXPECT_FALSE(LogHas("Error:: bot: ")) << "an answer the bot kept differed from the game's state";
    GameTest::TearDown();
  }

  void Enter(std::vector<std::string> rooms, std::vector<std::string> events) {
    for (const std::string& r : rooms)
      if (!engine.modules.Registered(game::ModulePath("lvl", r))) AddRoom("lvl", r);
    AddChapter("lvl", "std", rooms.front(), rooms, events);
    global()["progress"] = Json::object();  // a new game at every entry
    Start("lvl");
    FinishSwitch();
    game::bot::Load(game);
  }
  BotController& bot() { return *engine.modules.Get<BotController>(BotController::kName); }
  void Hint(const std::string& event, Json descriptor) { rules().hint[event] = std::move(descriptor); }
  // Plays until the bot stops (or a bound of steps is reached).
  void Play() {
    bot().BotStart();
    for (int i = 0; i < 400 && bot().Started(); ++i) Advance(bot().settings().step_wait);
  }
  // What the program's run makes of the bot's lines: a skip or a hint that shows nothing fails it, and so does a
  // stop before every event is done.
  std::string Failure() const {
    for (const std::string& l : notes) {
      const auto kind = app::BotRun::Classify(l);
      if (kind == app::BotRun::Kind::Skip || kind == app::BotRun::Kind::BlindHint ||
          kind == app::BotRun::Kind::WrongHint)
        return l;
      if (kind == app::BotRun::Kind::Stop && l.rfind("stop: the end of the", 0) != 0) return l;
    }
    return {};
  }
  // An object of the room with a press handler.
  engine::Object& Tappable(const std::string& name, const std::string& parent, engine::Rect rect,
                           std::function<void()> on_press) {
    engine::Object& o = Make(name, parent, rect);
    engine.scene.Bind(name, engine::Trigger::Down, engine::Handler([this, name, on_press](const engine::PointerEvent&) {
                        presses.push_back(name);
                        if (on_press) on_press();
                        return Json();
                      }));
    return o;
  }

  std::vector<std::string> notes;
  std::vector<std::string> presses;
};

// A mini-game is skipped only by a press that reaches its skip button; the puzzle's own skip is never called by
// the bot, and a skip that does nothing leaves the bot stalled in the mini-game, which fails like any stall.
TEST_F(BotFaultsTest, AMiniGameIsSkippedOnlyByAPressOnItsSkipButton) {
  struct Case {
    const char* name;
    bool button_input, skip_works;
    bool fails;
  } cases[] = {
      {"intact", true, true, false},
      {"the skip button takes no input", false, true, true},
      {"the mini-game's skip does nothing", true, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    bool skip_works = c.skip_works;
    BotFaultsMgRoom* room = nullptr;
    engine.modules.Register(game::ModulePath("lvl", "mg_mgone1"), [&, this] {
      auto r = std::make_unique<BotFaultsMgRoom>(game, "mg_mgone1", calls, skip_works);
      room = r.get();
      return r;
    });
    Enter({"mg_mgone1"}, {"win_mgone1"});
    Hint("win_mgone1", {{"type", "click"}, {"room", "mg_mgone1"}});
    Make("int_button_skip", engine::Scene::kInterface, {900, 650, 100, 100});
    Tappable("obj_int_button_skip_button", "int_button_skip", {900, 650, 100, 100}, [&] {
      if (auto* m = engine.modules.Get<game::RoomModule>("mg_mgone1")) m->Skip();
    }).input = c.button_input;
    notes.clear();
    presses.clear();
    Play();
    EXPECT_EQ(!Failure().empty(), c.fails) << Failure();
    ASSERT_NE(room, nullptr);
    // Every skip of the puzzle came from a press on its button.
    EXPECT_EQ(room->skips, static_cast<int>(presses.size()));
    engine.scene.Delete("int_button_skip");
  }
}

// A finger cannot press off the screen, nor an object that another lies on: the bot's press is not made there,
// and the step counts a skip.
TEST_F(BotFaultsTest, AGateOffTheScreenOrUnderAnotherObjectIsNotReached) {
  struct Case {
    const char* name;
    engine::Rect gate;
    bool covered, reached;
  } cases[] = {
      {"on the screen", {100, 300, 60, 60}, false, true},
      {"moved off the screen", {100, 1560, 60, 60}, false, false},
      {"under a caption", {100, 300, 60, 60}, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Enter({"rm_one", "rm_two"}, {"get_x"});
    for (const char* o : {"grm_one_two", "grm_two_one", "obj_caption"}) engine.scene.Delete(o);
    Tappable("grm_one_two", "rm_one", c.gate, nullptr);
    Tappable("grm_two_one", "rm_two", {0, 0, 50, 50}, nullptr);
    if (c.covered) Tappable("obj_caption", engine::Scene::kInterface, {0, 250, 400, 200}, nullptr);
    bot().BotMakeGateConnections();
    notes.clear();
    presses.clear();
    EXPECT_TRUE(bot().BotTryGoTo("rm_two"));
    EXPECT_EQ(presses, c.reached ? std::vector<std::string>{"grm_one_two"} : std::vector<std::string>{});
    EXPECT_EQ(bot().skips(), c.reached ? 0 : 1);
    EXPECT_EQ(Failure().empty(), c.reached) << Failure();
  }
}

// A drop is the program's drop: onto a place whose point lies off the screen it is not made.
TEST_F(BotFaultsTest, ADropOntoAPlaceOffTheScreenIsNotMade) {
  Enter({"rm_one"}, {"use_key1"});
  engine::Object& key = Make("inv_key1", engine::Scene::kInterface, {500, 700, 50, 50});
  key.drag = true;
  std::vector<std::string> drops;
  engine.scene.Bind("inv_key1", engine::Trigger::Drop, engine::Handler([&drops](const engine::PointerEvent& ev) {
                      drops.push_back(std::to_string(static_cast<int>(ev.y)));
                      return Json();
                    }));
  Tappable("obj_lock1", "rm_one", {300, 300, 50, 50}, nullptr).input = false;
  EXPECT_TRUE(bot().BotTryObjUse("inv_key1", "obj_lock1", nullptr));
  EXPECT_EQ(drops, std::vector<std::string>{"325"});
  engine.scene.At("obj_lock1").rect.y = 900;
  EXPECT_FALSE(bot().BotTryObjUse("inv_key1", "obj_lock1", nullptr));
  EXPECT_EQ(drops.size(), 1u);
  EXPECT_EQ(bot().skips(), 1);
}

// The loose-object toucher may take an event's real object before the event comes up and hide a descriptor that
// names a missing one; without the toucher the event's own click shows it.
TEST_F(BotFaultsTest, ADescriptorNamingAMissingObjectFailsWithoutTheToucher) {
  for (const bool touch : {true, false}) {
    SCOPED_TRACE(touch ? "with the toucher" : "without the toucher");
    engine.settings.config["bot.all_objs_touch"] = touch ? "1" : "0";
    Enter({"rm_one"}, {"get_shell1"});
    Hint("get_shell1", {{"type", "get"}, {"get_obj", "spr_one_shell_gone"}, {"room", "rm_one"}});
    engine.scene.Delete("spr_one_shell");
    Tappable("spr_one_shell", "rm_one", {200, 200, 50, 50}, [this] { game.cmn.SetEventDone("get_shell1"); });
    notes.clear();
    Play();
    EXPECT_EQ(Failure().empty(), touch) << Failure();
  }
}

// A finger follows a hint's ring: where the ringed object takes no press itself (a hint mark over the sprite to
// take) or lies under another (a piece lying on the ringed note), it presses what lies there. A mark over nothing
// a press takes leaves the player stuck, and the run fails.
TEST_F(BotFaultsTest, AFingerPressesWhatLiesWhereTheHintsRingStands) {
  engine.settings.config["bot.all_objs_touch"] = "0";
  struct Case {
    const char* name;
    const char* ringed;
    engine::Rect ringed_at;
    bool ringed_input;
    bool passes;
  } cases[] = {
      {"a mark over the bill", "obj_one_bill1_hint", {220, 210, 20, 20}, false, true},
      {"a mark beside the bill", "obj_one_bill1_hint", {600, 210, 20, 20}, false, false},
      {"the bill lying on the ringed note", "spr_one_note", {190, 190, 100, 60}, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Enter({"rm_one"}, {"get_bill1"});
    for (const char* o : {"spr_one_bill1", "obj_one_bill1_hint", "spr_one_note"}) engine.scene.Delete(o);
    Tappable(c.ringed, "rm_one", c.ringed_at, nullptr).input = c.ringed_input;
    Tappable("spr_one_bill1", "rm_one", {200, 200, 80, 40}, [this] { game.cmn.SetEventDone("get_bill1"); }).z = 5;
    Hint("get_bill1", {{"type", "get"}, {"get_obj", c.ringed}, {"room", "rm_one"}});
    notes.clear();
    presses.clear();
    Play();
    EXPECT_EQ(Failure().empty(), c.passes) << Failure();
    EXPECT_EQ(presses, c.passes ? std::vector<std::string>{"spr_one_bill1"} : std::vector<std::string>{});
  }
}

// While a note's close-up is open the hint rings its "_hint" mark instead of the event's target: the bot follows
// that ring to the piece the close-up shows, where the small note's ring would only put the close-up back.
TEST_F(BotFaultsTest, AnOpenNotesMarkLeadsToThePieceItShows) {
  engine.settings.config["bot.all_objs_touch"] = "0";
  Enter({"rm_one"}, {"get_piece1"});
  for (const char* o : {"spr_one_note", "obj_one_note_big"}) engine.scene.Delete(o);
  Tappable("spr_one_note", "rm_one", {100, 100, 60, 60},
           [this] { game.cmn.NoteScale({"spr_one_note"}, false, std::nullopt, std::nullopt); });
  engine::Object& big = Make("obj_one_note_big", "rm_one", {-200, -150, 400, 300});
  big.alpha = 0;
  big.input = false;
  big.z = 10;
  Tappable("spr_one_piece", "obj_one_note_big", {50, 20, 40, 40}, [this] { game.cmn.SetEventDone("get_piece1"); });
  Make("obj_one_note_big_hint", "obj_one_note_big", {50, 20, 40, 40}).input = false;
  Hint("get_piece1", {{"type", "get"}, {"get_obj", "spr_one_note"}, {"room", "rm_one"}});
  notes.clear();
  presses.clear();
  Play();
  EXPECT_EQ(Failure(), "");
  EXPECT_EQ(presses, (std::vector<std::string>{"spr_one_note", "spr_one_piece"}));
}

// An enlarged note lies over the whole screen: a player taps it back before reaching what lies behind it, so the
// bot's press behind the note, or its drop of an item the note covers, puts it back first and then goes through.
TEST_F(BotFaultsTest, AnOpenNoteIsPutBackBeforeWhatLiesBehindIt) {
  engine.settings.config["bot.all_objs_touch"] = "0";
  for (const bool drop : {false, true}) {
    SCOPED_TRACE(drop ? "a drop" : "a press");
    const std::string event = drop ? "use_key1" : "get_key1";
    Enter({"rm_one"}, {"clk_note1", event});
    for (const char* o : {"spr_one_note", "obj_one_note_big", "spr_one_key", "inv_key1", "obj_one_lock1"})
      engine.scene.Delete(o);
    Tappable("spr_one_note", "rm_one", {100, 100, 60, 60}, [this] {
      game.cmn.NoteScale({"spr_one_note"}, false, std::nullopt, std::nullopt);
      game.cmn.SetEventDone("clk_note1");
    });
    engine::Object& big = Make("obj_one_note_big", "rm_one", {-100, -100, 200, 200});
    big.alpha = 0;
    big.input = false;
    big.z = 10;  // drawn over the room, as an enlarged note is
    Hint("clk_note1", {{"type", "click"}, {"clk_obj", "spr_one_note"}, {"room", "rm_one"}});
    if (drop) {
      Make("inv_key1", engine::Scene::kInterface, {500, 700, 50, 50}).drag = true;
      engine.scene.Bind("inv_key1", engine::Trigger::Drop, engine::Handler([this](const engine::PointerEvent&) {
                          presses.push_back("inv_key1");
                          game.cmn.SetEventDone("use_key1");
                          return Json();
                        }));
      Make("obj_one_lock1", "rm_one", {400, 300, 50, 50}).input = false;
      Hint(event, {{"type", "use"}, {"use_obj", "inv_key1"}, {"use_place", "obj_one_lock1"}, {"room", "rm_one"}});
    } else {
      Tappable("spr_one_key", "rm_one", {400, 300, 50, 50}, [this] { game.cmn.SetEventDone("get_key1"); });
      Hint(event, {{"type", "get"}, {"get_obj", "spr_one_key"}, {"room", "rm_one"}});
    }
    notes.clear();
    presses.clear();
    Play();
    EXPECT_EQ(Failure(), "");
    EXPECT_EQ(presses, (std::vector<std::string>{"spr_one_note", drop ? "inv_key1" : "spr_one_key"}));
    EXPECT_TRUE(game.cmn.IsEventDone(event));
  }
}

// A row whose object the story frees only later, and a pickup the story never frees: the event cannot be played
// where the bot stands, and the run fails.
TEST_F(BotFaultsTest, ARowOutOfOrderOrAPickupNeverFreedFails) {
  struct Case {
    const char* name;
    std::vector<std::string> rows;
    bool frees;
    bool fails;
  } cases[] = {
      {"intact", {"clk_box1", "get_key1"}, true, false},
      {"a row out of order", {"get_key1", "clk_box1"}, true, true},
      {"a pickup never freed", {"clk_box1", "get_key1"}, false, true},
  };
  // The toucher would take the box out of turn and free the key: off, as in the runs with the hint presses.
  engine.settings.config["bot.all_objs_touch"] = "0";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Enter({"rm_one"}, c.rows);
    for (const char* o : {"obj_one_box", "spr_one_key"}) engine.scene.Delete(o);
    const bool frees = c.frees;
    Tappable("obj_one_box", "rm_one", {100, 100, 50, 50}, [this, frees] {
      game.cmn.SetEventDone("clk_box1");
      if (frees) engine.scene.At("spr_one_key").input = true;
    });
    Tappable("spr_one_key", "rm_one", {300, 100, 50, 50}, [this] { game.cmn.SetEventDone("get_key1"); }).input = false;
    Hint("clk_box1", {{"type", "click"}, {"clk_obj", "obj_one_box"}, {"room", "rm_one"}});
    Hint("get_key1", {{"type", "get"}, {"get_obj", "spr_one_key"}, {"room", "rm_one"}});
    notes.clear();
    Play();
    EXPECT_EQ(!Failure().empty(), c.fails) << Failure();
  }
}

// The strict hint run: a ring fails it when it stands on what a player cannot act on now, and the run's line for it
// counts as a fault of the hint.
TEST_F(BotFaultsTest, ARingOnWhatCannotBeDoneNowIsAFault) {
  Enter({"rm_one"}, {"get_a1", "use_b1", "get_c1"});
  Tappable("spr_one_a", "rm_one", {100, 100, 50, 50}, nullptr);
  Tappable("spr_one_other", "rm_one", {300, 100, 50, 50}, nullptr);
  Tappable("spr_one_hidden", "rm_one", {500, 100, 50, 50}, nullptr).visible = false;
  Make("spr_one_box", "rm_one", {100, 300, 50, 50}).input = false;
  Make("inv_stone", engine::Scene::kInterface, {100, 700, 50, 50}).input = false;
  Hint("get_a1", {{"type", "get"}, {"get_obj", "spr_one_a"}, {"room", "rm_one"}});
  Hint("use_b1", {{"type", "use"}, {"use_obj", "spr_one_box"}, {"use_place", "spr_one_a"}, {"room", "rm_one"}});
  Hint("get_c1", {{"type", "get"}, {"get_obj", "spr_one_other"}, {"room", "rm_one"}});
  const struct {
    const char* ringed;
    const char* next;
    std::vector<std::string> done;
    const char* fault;  // the end of the fault; empty: the ring stands
  } cases[] = {
      {"spr_one_a", "get_a1", {}, ""},
      {"spr_one_gone", "get_a1", {}, "which is gone"},
      {"spr_one_hidden", "get_a1", {}, "which is hidden"},
      {"spr_one_other", "get_a1", {}, "which is no part of get_a1"},
      // The bot's next step has a descriptor of its own, and the hint passes over it.
      {"spr_one_a", "get_c1", {}, "passes over as the scene stands"},
      // A use of a piece of the scene that takes no tap (a box while its match burns).
      {"spr_one_box", "use_b1", {"get_a1"}, "which takes no input"},
      {"spr_one_a", "use_b1", {"get_a1"}, ""},  // the place takes the drop, not a tap
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.ringed) + " for " + c.next);
    track() = Json::object();
    for (const std::string& e : c.done) game.cmn.SetEventDone(e);
    const std::string fault = bot().RingFault(c.ringed, c.next);
    if (std::string(c.fault).empty())
      EXPECT_EQ(fault, "");
    else
      EXPECT_NE(fault.find(c.fault), std::string::npos) << fault;
  }
  // An item of the strip is dragged: one that cannot be is a fault.
  Hint("use_b1", {{"type", "use"}, {"use_obj", "inv_stone"}, {"use_place", "spr_one_a"}, {"room", "rm_one"}});
  game.cmn.SetEventDone("get_a1");
  EXPECT_EQ(bot().RingFault("inv_stone", "use_b1"), "which cannot be dragged");
  engine.scene.At("inv_stone").drag = true;
  EXPECT_EQ(bot().RingFault("inv_stone", "use_b1"), "");
  EXPECT_EQ(app::BotRun::Classify("the hint rings spr_one_box for use_b1, which takes no input"),
            app::BotRun::Kind::WrongHint);
}

// The Space key wins a hidden-object scene as no player can: the scene counts as skipped.
TEST_F(BotFaultsTest, ASceneWonByTheCheatKeyFailsTheRun) {
  Enter({"ho_one"}, {"win_one"});
  Hint("win_one", {{"type", "win"}, {"room", "ho_one"}});
  std::vector<int> keys;
  engine.bus.Subscribe(engine::msg::kKeyPressed, [this, &keys](const Json& f) {
    keys.push_back(f.value("key", 0));
    if (f.value("key", 0) == 32) game.cmn.SetEventDone("win_one");
  });
  Play();
  EXPECT_EQ(keys, std::vector<int>{32});
  EXPECT_EQ(Failure(), "skip: win_one: won by the cheat key");
}

// The stall limit L: the test after L tests of the same event, which followed another, reports it stuck; a log
// that holds only the event needs one test more, since the walk must find an older entry behind the L + 1.
TEST_F(BotFaultsTest, TheStallTestReportsStuckJustPastItsLimit) {
  engine.settings.config["bot.game_prg_repeats_count"] = "100";
  for (const bool other_before : {true, false}) {
    SCOPED_TRACE(other_before ? "another event before" : "the event alone");
    Enter({"rm_one"}, {"get_a"});
    // Every event done: the start's step asks nothing of the stall test and stops, leaving its log empty.
    game.cmn.SetEventDone("get_a");
    bot().BotStart();
    ASSERT_FALSE(bot().Started());
    if (other_before) {
      EXPECT_FALSE(bot().BotIsStepChainLocked(std::string("get_b")));
    }
    const int stuck_at = other_before ? 101 : 102;
    for (int i = 1; i < stuck_at; ++i) ASSERT_FALSE(bot().BotIsStepChainLocked(std::string("get_a"))) << i;
    EXPECT_TRUE(bot().BotIsStepChainLocked(std::string("get_a")));
  }
}

}  // namespace
}  // namespace curio::test
