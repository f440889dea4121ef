// A new game the bot is asked to play in one game mode passes only when the game stood in that mode: a
// free-to-play phone build has no mode choice and plays casual, so a run asked for another mode, let through to
// the end of the chapter here in-process, fails at its check of the saved state.
#include <sstream>

#include "app/bot_run.hpp"
#include "app/host.hpp"
#include "support/fixture.hpp"
#include "support/program.hpp"

namespace curio::test {
namespace {

TEST(BotMode, ARunAskedForAnotherModeThanTheGameStoodInFailsAtItsCheck) {
  TempDir dir;
  engine::Settings settings = TestSettings(dir);
  settings.cheat = true;
  settings.free_to_play = true;
  settings.platform = "android";
  app::BotRun::TakeEveryFind(settings);
  settings.config["bot.check_scans"] = "true";
  Program program(settings);
  // The scripted phone with the energy and coins for every charged step and skip.
  engine::ScriptedBridge::Ledger ledger;
  ledger.energy = ledger.energy_max = ledger.coins = 100000;
  auto bridge = engine::ScriptedBridge::FreeToPlay();
  bridge->UseLedger(ledger);
  bridge->SetDeliverOnTick(true);
  program.engine.SetBridge(std::move(bridge));
  ASSERT_TRUE(program.host.Start()) << program.host.Problem();
  std::ostringstream out;
  app::BotRun::Options options;
  options.mode = "advanced";
  app::BotRun run(program.engine, program.host, program.console, out, options);
  EXPECT_FALSE(run.Run());
  program.host.Close();
  // The chapter was played to its outro, and the mode failed the run.
  EXPECT_NE(out.str().find("bot run: the game was played in the game mode casual, not advanced\n"), std::string::npos)
      << out.str();
  EXPECT_NE(out.str().find("chapter now \"level2\""), std::string::npos) << out.str();
}

}  // namespace
}  // namespace curio::test
