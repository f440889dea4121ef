#include "engine/records.hpp"
#include "support/fixture.hpp"

using namespace curio::engine;
using curio::test::EngineTest;

namespace {

class RecordsTest : public EngineTest {};

// A long run keeps only the recent part of what the recorders saw, the latest entry always among it.
TEST_F(RecordsTest, LogLinesSentMessagesAndVideoFramesStayBounded) {
  Make("vid_loader");
  const int n = 3 * static_cast<int>(kKeepRecords);
  for (int i = 0; i < n; ++i) {
    engine.log.Write("line " + std::to_string(i));
    engine.bus.Send("Event_Tick", {{"i", i}});
    engine.video.SetFrame("vid_loader", i);
  }
  EXPECT_LE(engine.log.Lines().size(), kKeepRecords);
  EXPECT_EQ(engine.log.Lines().back(), "line " + std::to_string(n - 1));
  EXPECT_FALSE(engine.log.Lines().front() == "line 0");
  EXPECT_LE(engine.bus.Log().size(), kKeepRecords);
  EXPECT_EQ(engine.bus.Log().back().fields["i"], n - 1);
  EXPECT_LE(engine.video.Requests().size(), kKeepRecords);
  EXPECT_EQ(engine.video.Requests().back().value, n - 1);
}

}  // namespace
