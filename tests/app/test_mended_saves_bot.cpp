// A saved game damaged at one progress row at a time (the row, or its done): whatever the mend makes of it, the bot
// plays the chapter to its outro from there, as a player would. Damages the mend answers alike load the
// same state and play the same game, so the bot plays each state once.
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "app/bot_run.hpp"
#include "app/host.hpp"
#include "app/reach.hpp"
#include "game/register_all.hpp"
#include "game/shell/game.hpp"
#include "game/shell/saved_check.hpp"
#include "support/fixture.hpp"
#include "support/program.hpp"

namespace curio::test {
namespace {

using engine::Json;
namespace fs = std::filesystem;

Json ReadJson(const fs::path& file) {
  std::ifstream in(file);
  return Json::parse(in, nullptr, false);
}

// A saved game of a chapter, and where the chapter's outro leaves the story (empty where the credits end it).
struct SavedGame {
  const char* save;
  const char* chapter;
  const char* next_chapter;
  const char* next_room;
};

// Plays the chapter with the bot from the profile folder `from` whose saved state is `state`, in-process on the
// simulated clock; answers what the run printed, empty when it passed.
std::string BotFinishesChapter(const SavedGame& game, const fs::path& from, const Json& state) {
  TempDir dir;
  engine::Settings settings = TestSettings(dir);
  fs::copy(from, settings.profile_dir, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
  Json file = ReadJson(from / "profile_Alice.json");
  file["kelm_global"] = state;
  std::ofstream(fs::path(settings.profile_dir) / "profile_Alice.json", std::ios::trunc) << file.dump(1);
  settings.cheat = true;
  app::BotRun::TakeEveryFind(settings);
  settings.config["bot.check_scans"] = "true";
  Program program(settings);
  engine::Engine& engine = program.engine;
  app::Host& host = program.host;
  app::Console& console = program.console;
  std::ostringstream out;
  if (!host.Start()) return "the game did not start: " + host.Problem();
  // The menu tells the player that the profile was mended; its button gives the menu back.
  for (int i = 0; i < 200; ++i) {
    if (game::WhyUnreachable(engine, "dialog_common_button_center").empty()) {
      console.Run("tap dialog_common_button_center");
      break;
    }
    if (game::WhyUnreachable(engine, "menu_button_play").empty()) break;
    console.Run("wait 0.5");
  }
  app::BotRun::Options options;
  options.mode.clear();
  options.chapter = game.chapter;
  options.next_chapter = game.next_chapter;
  options.next_room = game.next_room;
  app::BotRun run(engine, host, console, out, options);
  const bool passed = run.Run();
  host.Close();
  return passed ? std::string() : out.str();
}

class MendedSavesBot : public EngineTest, public ::testing::WithParamInterface<SavedGame> {
 protected:
  game::Game game{engine};
  void SetUp() override { game::RegisterChapters(game); }
  fs::path Scripts() const { return fs::path(engine.settings.assets_dir).parent_path() / "tests" / "scripts"; }
};

// Each row of the save in turn, or its done, takes a value of the wrong type; the bot finishes the chapter from
// each state the mend makes of them.
TEST_P(MendedSavesBot, TheBotFinishesTheChapterFromASaveDamagedAtAnyRow) {
  const SavedGame& played = GetParam();
  const fs::path from = Scripts() / (std::string(played.save) + ".profiles");
  Json saved = ReadJson(from / "profile_Alice.json")["kelm_global"];
  ASSERT_TRUE(saved.is_object());
  const std::string track_name = game.chapters.Find(played.chapter)->track;
  const std::string at_track = "/progress/" + track_name + "/";
  // The game keeps each bonus find in its own record as well, which a track's reset does not clear.
  for (const auto& [event, entry] : saved["progress"][track_name].items()) {
    if (!entry.is_object() || entry.value("done", Json(0)) != 1) continue;
    if (event.rfind("get_collect_", 0) == 0) saved["collect"][event] = Json{{"done", 1}};
    if (event.rfind("get_screensaver_", 0) == 0) saved["screensavers"][event] = Json{{"done", 1}};
  }
  const std::vector<game::ProgressRow>& rows = game.chapters.Find(played.chapter)->progress_rows();
  // The damages by what the mend makes of them, as the level load completes it (a dropped row is made anew).
  struct Group {
    Json damaged;
    std::vector<std::string> rows;
  };
  std::map<std::string, Group> groups;
  for (const game::ProgressRow& row : rows) {
    if (!saved["progress"][track_name].contains(row.event)) continue;
    // The row itself, and the field that says it is done.
    for (const std::string at : {"", "/done"}) {
      Json damaged = saved;
      damaged[Json::json_pointer(at_track + row.event + at)] = "7";
      Json mended = damaged;
      game::state::MendSaved(mended, "Alice", nullptr, &game.chapters);
      Json& track = mended["progress"][track_name];
      if (!track.contains(row.event)) track[row.event] = Json{{"done", 0}, {"start", 0}};
      Group& g = groups[mended.dump()];
      if (g.rows.empty()) g.damaged = std::move(damaged);
      g.rows.push_back(row.event + at);
    }
  }
  ASSERT_FALSE(groups.empty());
  for (const auto& [mended, g] : groups) {
    SCOPED_TRACE("damaged at " + g.rows.front() + " (and " + std::to_string(g.rows.size() - 1) + " alike)");
    EXPECT_EQ(BotFinishesChapter(played, from, g.damaged), "");
  }
}

// The saved games of chapters 1 and 2 the scripts start from, from each chapter's first room to its last, and
// saves of chapter 3 and the bonus chapter, from which the bot plays on to the credits that end each story.
constexpr const char* kOutro1Room = "rm_anotherportal2";
constexpr const char* kOutro2Room = "rm_worldshall3";
INSTANTIATE_TEST_SUITE_P(ChapterSaves, MendedSavesBot,
                         ::testing::Values(SavedGame{"chapter1_by_touch_2", "level1", "level2", kOutro1Room},
                                           SavedGame{"room_souvenirshop1", "level1", "level2", kOutro1Room},
                                           SavedGame{"room_portal1", "level1", "level2", kOutro1Room},
                                           SavedGame{"chapter1_resume", "level1", "level2", kOutro1Room},
                                           SavedGame{"room_magicspring1", "level1", "level2", kOutro1Room},
                                           SavedGame{"room_magicstore1", "level1", "level2", kOutro1Room},
                                           SavedGame{"room_worldshall1_note", "level1", "level2", kOutro1Room},
                                           SavedGame{"room_worldshall1", "level1", "level2", kOutro1Room},
                                           SavedGame{"room_anothersource2", "level2", "level3", kOutro2Room},
                                           SavedGame{"room_anotherportal2", "level2", "level3", kOutro2Room},
                                           SavedGame{"room_attic2", "level2", "level3", kOutro2Room},
                                           SavedGame{"room_attic2_zones", "level2", "level3", kOutro2Room},
                                           SavedGame{"room_storeroom2", "level2", "level3", kOutro2Room},
                                           SavedGame{"room_ladyashouse2", "level2", "level3", kOutro2Room},
                                           SavedGame{"room_anotherstore2", "level2", "level3", kOutro2Room},
                                           SavedGame{"room_changedportal2", "level2", "level3", kOutro2Room},
                                           SavedGame{"room_changedportal2_campfire", "level2", "level3", kOutro2Room},
                                           SavedGame{"room_sourcecore3", "level3", "", ""},
                                           SavedGame{"room_housebasement3", "level3", "", ""},
                                           SavedGame{"room_backyard3_garage", "level3", "", ""},
                                           SavedGame{"room_storagecontrol4_portal", "levelext", "", ""},
                                           SavedGame{"room_storagecontrol4", "levelext", "", ""}),
                         [](const ::testing::TestParamInfo<SavedGame>& info) { return std::string(info.param.save); });

}  // namespace
}  // namespace curio::test
