// The saved games the scripts and the bot start from hold progress entries of the chapters' own rows: an entry no
// row has (one an older list of rows made) is never done, and would stand undone at every chapter's end.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "game/register_all.hpp"
#include "game/shell/game.hpp"
#include "support/fixture.hpp"

namespace curio::test {
namespace {

class SavedGames : public EngineTest {
 protected:
  game::Game game{engine};
  void SetUp() override { game::RegisterAll(game); }
};

TEST_F(SavedGames, EveryProgressEntryIsARowOfAChapter) {
  namespace fs = std::filesystem;
  std::set<std::string> rows;
  for (const game::Chapter& c : game.chapters.All())
    if (c.progress_rows)
      for (const game::ProgressRow& r : c.progress_rows()) rows.insert(r.event);
  ASSERT_FALSE(rows.empty());
  // Entries of the track that are no rows: its common record, the tutorial's pages, the replay room's visit.
  const std::set<std::string> kept = {"common", "see_tutorial", "opn_replayroom"};
  const fs::path scripts = fs::path(engine.settings.assets_dir).parent_path() / "tests" / "scripts";
  ASSERT_TRUE(fs::is_directory(scripts)) << scripts;
  int files = 0;
  for (const auto& dir : fs::directory_iterator(scripts)) {
    if (dir.path().extension() != ".profiles") continue;
    for (const auto& f : fs::directory_iterator(dir.path())) {
      const std::string name = f.path().filename().string();
      if (name.rfind("profile_", 0) != 0 || f.path().extension() != ".json") continue;
      std::ifstream in(f.path());
      const engine::Json saved = engine::Json::parse(in, nullptr, false);
      ASSERT_FALSE(saved.is_discarded()) << f.path();
      ++files;
      const engine::Json* progress = saved.contains("kelm_global") ? &saved["kelm_global"] : nullptr;
      if (!progress || !progress->contains("progress")) continue;
      for (const auto& [track, entries] : (*progress)["progress"].items()) {
        if (!entries.is_object()) continue;
        for (const auto& [event, entry] : entries.items())
          EXPECT_TRUE(rows.count(event) || kept.count(event))
              << dir.path().filename().string() << ": " << track << "/" << event << " is no row of a chapter";
      }
    }
  }
  EXPECT_GT(files, 0);
}

}  // namespace
}  // namespace curio::test
