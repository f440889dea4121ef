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

}  // namespace
}  // namespace curio::test
