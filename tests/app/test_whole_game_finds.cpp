// The whole game played by the bot from a new profile, on the desktop and a phone: the honours count every find of
// the whole game and are granted. The bot goes into the bonus chapter by the cheat key that starts it from its
// beginning, which empties the finds and takes back no honour: the extras rooms show the bonus chapter's finds.
#include <sstream>

#include "app/bot_run.hpp"
#include "app/host.hpp"
#include "app/reach.hpp"
#include "support/fixture.hpp"
#include "support/program.hpp"

namespace curio::test {
namespace {

using engine::Json;

// What the whole game and the bonus chapter hold to be found.
constexpr int kCollectibles = 12, kPieces = 24;
constexpr int kBonusCollectibles = 3, kBonusPieces = 6;

class WholeGameFinds : public ::testing::TestWithParam<const char*> {
 protected:
  TempDir dir;
};

// The bot's whole game in-process; answers what its run printed when it failed.
std::string PlayWholeGame(engine::Engine& engine, app::Host& host, app::Console& console) {
  std::ostringstream out;
  app::BotRun::Options options;
  options.mode = "casual";
  options.chapter = "levelext";
  app::BotRun run(engine, host, console, out, options);
  const bool passed = run.Run();
  return passed ? std::string() : out.str();
}

// Waits until a finger can reach the object; false when it never becomes reachable.
bool WaitShown(engine::Engine& engine, app::Console& console, const std::string& object) {
  for (int i = 0; i < 40; ++i) {
    if (game::WhyUnreachable(engine, object).empty()) return true;
    console.Run("wait 0.5");
  }
  return false;
}
bool TapWhenShown(engine::Engine& engine, app::Console& console, const std::string& object) {
  return WaitShown(engine, console, object) && console.Run("tap " + object) == app::Console::Outcome::Ok;
}
// How many of the numbered objects `prefix<c>_<n>` a finger reaches, for chapters 1 to 4 and n up to `per`.
int Reached(engine::Engine& engine, const std::string& prefix, int per) {
  int reached = 0;
  for (int c = 1; c <= 4; ++c)
    for (int n = 1; n <= per; ++n)
      if (game::WhyUnreachable(engine, prefix + std::to_string(c) + "_" + std::to_string(n)).empty()) ++reached;
  return reached;
}

TEST_P(WholeGameFinds, TheHonoursCountEveryFindAndTheExtrasRoomsTheBonusChapters) {
  engine::Settings settings = TestSettings(dir);
  settings.cheat = true;
  settings.platform = GetParam();
  app::BotRun::TakeEveryFind(settings);
  Program program(settings);
  engine::Engine& engine = program.engine;
  app::Host& host = program.host;
  app::Console& console = program.console;
  ASSERT_TRUE(host.Start()) << host.Problem();
  ASSERT_EQ(PlayWholeGame(engine, host, console), "");

  const Json count = engine.profiles.Global()["achievements"]["count"];
  ASSERT_EQ(count.value("get_collect", 0), kCollectibles);
  ASSERT_EQ(count.value("get_screensavers", 0), kPieces);
  for (const char* honour : {"get_collect", "get_screensavers"})
    EXPECT_EQ(engine.profiles.Global()["achievements"][honour].value("done", 0), 1) << honour;

  ASSERT_TRUE(TapWhenShown(engine, console, "menu_button_extra"));
  ASSERT_TRUE(TapWhenShown(engine, console, "obj_extra_button_collectibles"));
  ASSERT_TRUE(WaitShown(engine, console, "obj_collectibles_btn_exit"));
  EXPECT_EQ(Reached(engine, "obj_collectibles_collect_", 3), kBonusCollectibles);
  ASSERT_TRUE(TapWhenShown(engine, console, "obj_collectibles_btn_exit"));
  ASSERT_TRUE(TapWhenShown(engine, console, "obj_extra_button_secretroom"));
  ASSERT_TRUE(WaitShown(engine, console, "obj_secretroom_button_exit"));
  EXPECT_EQ(Reached(engine, "spr_secretroom_wallpaper_click_", 6), kBonusPieces);
  host.Close();
}

INSTANTIATE_TEST_SUITE_P(Platforms, WholeGameFinds, ::testing::Values("pc", "android"));

}  // namespace
}  // namespace curio::test
