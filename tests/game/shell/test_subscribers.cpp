#include "support/game_fixture.hpp"

namespace curio::test {
namespace {

class Subscribers : public GameTest {
 protected:
  std::vector<std::string> ran;

  void SetUp() override {
    GameTest::SetUp();
    Start();
  }
  void Sub(const std::string& event, const std::string& label, const std::string& room,
           std::function<void()> also = {}) {
    game.cmn.AddSubscriber(
        event,
        [this, label, also] {
          ran.push_back(label);
          if (also) also();
        },
        room);
  }
  void Call(const std::string& event, const std::string& room = "") { game.cmn.CallEventHandler(event, room); }
  void Run(const std::string& place) { game.common.CallRoomEventHandlers(place); }
};

TEST_F(Subscribers, InstantRunsAtOnceRoomHandlersWaitForTheirRoom) {
  Sub("get_key", "inventory", "");
  Sub("get_key", "final", "rm_a");
  Call("get_key");
  EXPECT_EQ(ran, (std::vector<std::string>{"inventory"}));
  EXPECT_EQ(game.cmn.event_queue.size(), 1u);
  Run("rm_b");
  EXPECT_EQ(ran.size(), 1u);
  Run("rm_a");
  EXPECT_EQ(ran, (std::vector<std::string>{"inventory", "final"}));
  EXPECT_TRUE(game.cmn.event_queue.empty());
  EXPECT_EQ(game.cmn.last_called_event, "get_key");
}

TEST_F(Subscribers, QueueEdgeCases) {
  // Twice before the room is entered: both copies run, in order.
  Sub("use_a", "use_a", "rm_a");
  Call("use_a", "rm_b");
  Call("use_a", "rm_b");
  EXPECT_TRUE(ran.empty());
  // An event without subscribers still runs what waits for "instant" and the place.
  Sub("use_late", "late", "instant");
  game.common.AddSubscribersToQueue("use_late");
  Call("nobody_listens", "");
  EXPECT_EQ(ran, (std::vector<std::string>{"late"}));
  Run("rm_a");
  EXPECT_EQ(ran, (std::vector<std::string>{"late", "use_a", "use_a"}));

  // A deploy item's handler runs only for its own close-up.
  ran.clear();
  Sub("use_box", "box", "inv_box");
  Call("use_box", "rm_a");
  EXPECT_TRUE(ran.empty());
  Call("other", "inv_box");
  EXPECT_EQ(ran, (std::vector<std::string>{"box"}));

  // A handler registered after the call does not run for it.
  ran.clear();
  Call("get_new", "rm_a");
  Sub("get_new", "new", "instant");
  Run("rm_a");
  EXPECT_TRUE(ran.empty());
}

TEST_F(Subscribers, NestedCallsRunInTheSameQueue) {
  Sub("use_b", "b_final", "rm_a");
  Sub("use_a", "a_final", "rm_a", [this] { Call("use_b", "rm_a"); });
  Sub("use_a", "a_second", "rm_a");
  Call("use_a", "rm_a");
  // The nested run took the outer event's waiting record too.
  EXPECT_EQ(ran, (std::vector<std::string>{"a_final", "a_second", "b_final"}));
  EXPECT_EQ(game.cmn.last_called_event, "use_b");
}

TEST_F(Subscribers, EveryQueuedRecordRunsExactlyOnce) {
  // Waiting for rm_q, ahead of two records for rm_p; the first rm_p handler runs the queue for rm_q, which
  // takes out the record in front of the outer run's place.
  Sub("ev_q", "q", "rm_q");
  Sub("ev_p", "p1", "rm_p", [this] { Run("rm_q"); });
  Sub("ev_p", "p2", "rm_p");
  game.common.AddSubscribersToQueue("ev_q");
  game.common.AddSubscribersToQueue("ev_p");
  Run("rm_p");
  EXPECT_EQ(ran, (std::vector<std::string>{"p1", "q", "p2"}));
  EXPECT_TRUE(game.cmn.event_queue.empty());
  Run("rm_p");
  Run("rm_q");
  EXPECT_EQ(ran.size(), 3u);
}

TEST_F(Subscribers, AHandlerCallingItsOwnEventQueuesAFreshCopy) {
  int runs = 0;
  game.cmn.AddSubscriber(
      "clk_bell",
      [&] {
        if (++runs == 1) Call("clk_bell", "rm_b");
      },
      "rm_a");
  // The fresh copy matches the outer run's place, so the outer run takes it too.
  Call("clk_bell", "rm_a");
  EXPECT_EQ(runs, 2);
  EXPECT_TRUE(game.cmn.event_queue.empty());
}

TEST_F(Subscribers, ARegistrationWithoutHandlerIsRefused) {
  game.cmn.AddSubscriber("get_x", nullptr, "rm_a");
  EXPECT_FALSE(game.cmn.subscribers.count("get_x"));
  EXPECT_TRUE(LogHas("get_x"));
}

TEST_F(Subscribers, ARoomRunTakesItsOwnAndInstantRecordsInPlacementOrderAndLeavesTheRest) {
  Sub("ev_1", "a1", "rm_a");
  Sub("ev_2", "b", "rm_b");
  Sub("ev_3", "now", "instant");
  Sub("ev_4", "a2", "rm_a");
  for (int i = 0; i < 50; ++i) game.common.AddSubscribersToQueue("ev_2");  // many waiting for another room
  for (const char* e : {"ev_1", "ev_2", "ev_3", "ev_4"}) game.common.AddSubscribersToQueue(e);
  EXPECT_EQ(game.cmn.event_queue.Count("ev_2"), 51u);
  EXPECT_EQ(game.cmn.event_queue.Count("ev_1"), 1u);
  Run("rm_a");
  EXPECT_EQ(ran, (std::vector<std::string>{"a1", "now", "a2"}));
  EXPECT_EQ(game.cmn.event_queue.Count("ev_1"), 0u);
  EXPECT_EQ(game.cmn.event_queue.size(), 51u);
  Run("instant");
  EXPECT_EQ(ran.size(), 3u);
  Run("rm_b");
  EXPECT_EQ(ran.size(), 54u);
  EXPECT_TRUE(game.cmn.event_queue.empty());
  EXPECT_EQ(game.cmn.event_queue.Count("ev_2"), 0u);
}

TEST_F(Subscribers, OneEventsRecordsSpreadOverPlacesEachRunInTheirOwnPlaceAfterTheQueueIsCleared) {
  // Neighbours in one event's list share or do not share a place; each keeps its own.
  Sub("ev", "a1", "rm_a");
  Sub("ev", "a2", "rm_a");
  Sub("ev", "b", "rm_b");
  Sub("ev", "a3", "rm_a");
  // A third place after two others: neither neighbour's place is its own.
  Sub("ev", "c", "rm_c");
  for (int round = 0; round < 2; ++round) {
    ran.clear();
    game.common.AddSubscribersToQueue("ev");
    game.common.AddSubscribersToQueue("ev");
    EXPECT_EQ(game.cmn.event_queue.Count("ev"), 10u);
    Run("rm_b");
    EXPECT_EQ(ran, (std::vector<std::string>{"b", "b"}));
    Run("rm_c");
    EXPECT_EQ(ran, (std::vector<std::string>{"b", "b", "c", "c"}));
    Run("rm_a");
    EXPECT_EQ(ran.size(), 10u);
    EXPECT_EQ(game.cmn.event_queue.Count("ev"), 0u);
    // A cleared queue has places of its own: the records look theirs up again.
    game.common.AddSubscribersToQueue("ev");
    game.cmn.event_queue.clear();
    EXPECT_TRUE(game.cmn.event_queue.empty());
  }
}

TEST_F(Subscribers, ARunFindsThePlacesItsOwnHandlersMakeOrClear) {
  // Nothing waits for the room when the run starts: what a handler queues there runs in the same run.
  Sub("late", "late", "rm_a");
  Sub("ev", "first", "instant", [this] { game.common.AddSubscribersToQueue("late"); });
  Call("ev", "rm_a");
  EXPECT_EQ(ran, (std::vector<std::string>{"first", "late"}));

  // A handler clears the queue and queues anew: the run goes on with the new places, and what was cleared is gone.
  ran.clear();
  Sub("fresh", "fresh", "rm_a");
  Sub("ev2", "clears", "rm_a", [this] {
    game.cmn.event_queue.clear();
    game.common.AddSubscribersToQueue("fresh");
  });
  Sub("ev2", "cleared", "rm_a");
  Sub("ev2", "cleared_instant", "instant");
  game.common.AddSubscribersToQueue("ev2");
  Run("rm_a");
  EXPECT_EQ(ran, (std::vector<std::string>{"clears", "fresh"}));
  EXPECT_TRUE(game.cmn.event_queue.empty());
}

TEST_F(Subscribers, RegistrationsGoToTheirOwnEventInARowInterleavedAndAfterANewStart) {
  Sub("ev_a", "a1", "rm_a");
  Sub("ev_a", "a2", "instant");
  Sub("ev_b", "b1", "rm_a");
  Sub("ev_a", "a3", "rm_a");
  Sub("ev_b", "b2", "rm_a");
  auto labels = [this](const std::string& event) {
    std::vector<std::string> out;
    ran.clear();
    for (const game::SubscriberPtr& rec : game.cmn.subscribers[event]) {
      EXPECT_EQ(rec->name, event);
      rec->func();
    }
    out.swap(ran);
    return out;
  };
  EXPECT_EQ(labels("ev_b"), (std::vector<std::string>{"b1", "b2"}));
  EXPECT_EQ(labels("ev_a"), (std::vector<std::string>{"a1", "a2", "a3"}));

  // A new start has a new table: the event registered last before it starts a list of its own there, and the
  // records the old table held live on only where another owner keeps them.
  const game::SubscriberPtr kept = game.cmn.subscribers["ev_b"].back();
  Start();
  Sub("ev_b", "b_new", "rm_a");
  EXPECT_EQ(labels("ev_b"), (std::vector<std::string>{"b_new"}));
  EXPECT_EQ(game.cmn.subscribers.size(), 1u);
  Call("ev_b", "rm_a");
  EXPECT_EQ(ran, (std::vector<std::string>{"b_new"}));
  kept->func();
  EXPECT_EQ(ran, (std::vector<std::string>{"b_new", "b2"}));
}

TEST_F(Subscribers, TheNextStartsQueueCountsAfreshWhatTheLastOneLeftWaiting) {
  Sub("ev_wait", "old", "rm_a");
  game.common.AddSubscribersToQueue("ev_wait");
  game.common.AddSubscribersToQueue("ev_wait");
  ASSERT_EQ(game.cmn.event_queue.Count("ev_wait"), 2u);
  Start();
  EXPECT_EQ(game.cmn.event_queue.Count("ev_wait"), 0u);
  Sub("ev_wait", "new", "rm_a");
  game.common.AddSubscribersToQueue("ev_wait");
  EXPECT_EQ(game.cmn.event_queue.Count("ev_wait"), 1u);
  Run("rm_a");
  EXPECT_EQ(ran, (std::vector<std::string>{"new"}));
  EXPECT_EQ(game.cmn.event_queue.Count("ev_wait"), 0u);
  game.common.AddSubscribersToQueue("ev_wait");
  game.cmn.event_queue.clear();
  EXPECT_EQ(game.cmn.event_queue.Count("ev_wait"), 0u);
}

TEST_F(Subscribers, RecordsOfManyPlacesQueuedTogetherEachWaitForTheirOwnPlace) {
  // More places than a run of look-ups keeps at hand, visited in turn and out of turn, over two queue lives.
  const std::vector<std::string> rooms = {"rm_a", "rm_b", "rm_c", "rm_d", "rm_e", "rm_f"};
  for (int i = 0; i < 18; ++i) {
    const std::string& room = rooms[(i * 5) % rooms.size()];
    Sub("ev_" + std::to_string(i / 9), room + "_" + std::to_string(i), room);
  }
  for (int round = 0; round < 2; ++round) {
    ran.clear();
    for (const char* e : {"ev_0", "ev_1"}) game.common.AddSubscribersToQueue(e);
    EXPECT_EQ(game.cmn.event_queue.size(), 18u);
    for (const std::string& room : {rooms[3], rooms[0], rooms[5], rooms[1], rooms[4], rooms[2]}) {
      const size_t before = ran.size();
      Run(room);
      ASSERT_EQ(ran.size(), before + 3) << room;
      for (size_t i = before; i < ran.size(); ++i) EXPECT_EQ(ran[i].rfind(room + "_", 0), 0u) << ran[i];
    }
    EXPECT_TRUE(game.cmn.event_queue.empty());
    game.cmn.event_queue.clear();
  }
}

}  // namespace
}  // namespace curio::test
