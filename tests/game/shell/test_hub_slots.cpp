#include "support/game_fixture.hpp"

namespace curio::test {
namespace {

constexpr const char* kEmptyLine = "Error:: hub slot called while empty: ";

class HubSlots : public EngineTest {
 protected:
  game::Game game{engine};

  int EmptyLines() const {
    int n = 0;
    for (const std::string& l : engine.log.Lines()) n += l.rfind(kEmptyLine, 0) == 0;
    return n;
  }
};

TEST_F(HubSlots, ANamedSlotCalledEmptyIsLoggedInCheatBuildsOnly) {
  engine.settings.cheat = true;
  EXPECT_EQ(game.rules.ProcessHoStart.name(), std::string("rules.ProcessHoStart"));
  game.rules.ProcessHoStart("hoidentification1");
  EXPECT_TRUE(engine.log.Contains(std::string(kEmptyLine) + "rules.ProcessHoStart"));
  // An empty slot still answers its default.
  EXPECT_TRUE(game.rules.GetAudio("voc").empty());
  EXPECT_EQ(EmptyLines(), 2);

  // Testing a slot before calling it is the way to ask whether it is there: that is no fault.
  EXPECT_FALSE(game.rules.PlayDialogVideo);
  EXPECT_EQ(EmptyLines(), 2);

  engine.settings.cheat = false;
  game.rules.ProcessHoStart("hoidentification1");
  EXPECT_EQ(EmptyLines(), 2);
}

TEST_F(HubSlots, SlotsThatMayStayEmptyAndFilledSlotsAreQuiet) {
  engine.settings.cheat = true;
  game.cmn.ShowBbt("key", 1, false);  // "skipped when absent"
  game::ZoneOpenArgs args;
  game.rules.GotoSubRoom("zz_a", args);  // callers test it first; it may stay empty
  int runs = 0;
  game.rules.PassingMgStart = [&runs](const std::string&) { ++runs; };
  game.rules.PassingMgStart("mgbattle1");
  EXPECT_EQ(runs, 1);
  EXPECT_EQ(EmptyLines(), 0);
}

TEST_F(HubSlots, ASlotKeepsItsNameThroughAssignmentAndEveryStart) {
  engine.settings.cheat = true;
  game.rules.DialogHo_Hide = [] {};
  game.rules.DialogHo_Hide = game::Op<void()>{};  // assigning an unnamed slot takes only its (empty) operation
  game.ResetHubs();
  game.rules.DialogHo_Hide();
  {
    game::ScopedOverride<void()> scoped(game.rules.DialogHo_Hide, nullptr);
    game.rules.DialogHo_Hide();
  }
  EXPECT_EQ(EmptyLines(), 2);
  EXPECT_TRUE(engine.log.Contains(std::string(kEmptyLine) + "rules.DialogHo_Hide"));
}

TEST_F(HubSlots, AResetLeavesNothingOfTheLastStartInTheSubscribersTheQueueOrTheMembers) {
  game::Cmn& cmn = game.cmn;
  int ran = 0;
  auto record = [&ran](const std::string& event, const std::string& room) {
    auto rec = std::make_shared<game::Subscriber>();
    rec->name = event;
    rec->room = room;
    rec->func = [&ran] { ++ran; };
    return rec;
  };
  cmn.subscribers["hubslots_get_key"].push_back(record("hubslots_get_key", "rm_a"));
  cmn.subscribers["hubslots_use_key"].push_back(record("hubslots_use_key", "rm_a"));
  cmn.event_queue.PushAll(cmn.subscribers["hubslots_get_key"]);
  cmn.event_queue.PushAll(cmn.subscribers["hubslots_use_key"]);
  cmn.last_called_event = "hubslots_get_key";
  cmn.current_zz = "zz_a";
  cmn.is_inmenunow = true;
  cmn.ShowBbt = [&ran](const std::string&, int, bool) { ++ran; };
  // What the other hubs' operations hold goes with them.
  auto held = std::make_shared<int>(0);
  game.common.GotoStartRoom = [held](const std::string&) { ++*held; };
  game.port.TapDownEnd = [held] { ++*held; };
  const std::weak_ptr<int> held_by_ops = held;
  held.reset();
  // One record outlives the start in another owner's hands (the replay room keeps the records of its scenes).
  const game::SubscriberPtr kept = cmn.subscribers["hubslots_use_key"].front();
  const std::weak_ptr<game::Subscriber> dropped = cmn.subscribers["hubslots_get_key"].front();

  game.ResetHubs();
  EXPECT_TRUE(cmn.subscribers.empty());
  EXPECT_TRUE(cmn.event_queue.empty());
  EXPECT_EQ(cmn.event_queue.Count("hubslots_get_key"), 0u);
  EXPECT_FALSE(game.common.GotoStartRoom);
  EXPECT_FALSE(game.port.TapDownEnd);
  // The old records and operations are freed on the engine's discard thread.
  engine.discard.Wait();
  EXPECT_TRUE(dropped.expired());
  EXPECT_TRUE(held_by_ops.expired());
  EXPECT_TRUE(cmn.last_called_event.empty());
  EXPECT_TRUE(cmn.current_zz.empty());
  EXPECT_FALSE(cmn.is_inmenunow);
  EXPECT_FALSE(cmn.ShowBbt);

  // The kept record queued again finds the new queue's places, and the new queue numbers from 1 again.
  cmn.event_queue.Push(kept);
  game::EventQueue::RunPlaces places;
  std::uint64_t seq = 0;
  const game::SubscriberPtr taken = cmn.event_queue.TakeFirstFor(0, "rm_a", &seq, places);
  ASSERT_EQ(taken, kept);
  EXPECT_EQ(seq, 1u);
  EXPECT_EQ(cmn.event_queue.Count("hubslots_use_key"), 0u);
  taken->func();
  EXPECT_EQ(ran, 1);
}

TEST_F(HubSlots, TheLogGoesToTheGameThatLivesAndStopsWithIt) {
  engine.settings.cheat = true;
  {
    engine::Engine other_engine{TestSettings(dir), TestServices()};
    other_engine.settings.cheat = true;
    game::Game other{other_engine};
    other.rules.ShowText("txt");
    EXPECT_TRUE(other_engine.log.Contains(kEmptyLine));
  }
  // The outer game's reporting is back once the inner one has gone.
  game.rules.ShowText("txt");
  EXPECT_EQ(EmptyLines(), 1);
}

// The hint table tells a reader that keeps what it found whether to look again: every way in that may write takes a
// new stamp, a read none, and a table made anew (as every start makes one) never shows a stamp the old one had.
TEST_F(HubSlots, EveryWayIntoTheHintTableButAReadTakesANewStamp) {
  game::HintTable& hint = game.rules.hint;
  std::uint64_t stamp = hint.Stamp();
  auto moved = [&] {
    const bool m = hint.Stamp() != stamp;
    stamp = hint.Stamp();
    return m;
  };
  hint["get_a"] = engine::Json{{"get_obj", "spr_a"}};
  EXPECT_TRUE(moved());
  EXPECT_EQ(hint.Read()["get_a"]["get_obj"], "spr_a");
  EXPECT_FALSE(hint.Read().contains("get_b"));
  EXPECT_FALSE(moved());
  hint.Write().erase("get_a");
  EXPECT_TRUE(moved());
  engine::Json& table = hint;  // a writer's reference
  table["get_b"] = 1;
  EXPECT_TRUE(moved());
  EXPECT_EQ(game::state::Find(hint, "get_b"), &hint.Read()["get_b"]);
  EXPECT_TRUE(moved());
  const game::HintTable& read = hint;
  const engine::Json& seen = read;
  EXPECT_TRUE(seen.contains("get_b"));
  EXPECT_FALSE(moved());
  hint = engine::Json::object();
  EXPECT_TRUE(moved());
  game.rules = game::RulesHub{};
  EXPECT_TRUE(moved());
  game::HintTable copy = game.rules.hint;
  EXPECT_EQ(copy.Stamp(), game.rules.hint.Stamp());  // the same content
  game::HintTable other;
  EXPECT_NE(other.Stamp(), copy.Stamp());
}

}  // namespace
}  // namespace curio::test
