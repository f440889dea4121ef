// What the player is told about the saved games: a profile list that cannot be read is told even when the saved
// game itself reads, and every message the store's troubles open shows the string table's words for it.
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>

#include "engine/shown_text.hpp"
#include "support/game_fixture.hpp"
#include "support/whole_game.hpp"

namespace curio::test {
namespace {

using engine::Json;

class ListNotice : public GameTest {
 protected:
  std::vector<std::string> dialogs;

  void SetUp() override {
    GameTest::SetUp();
    Start();
    game.common.dialog["common"].Open = [this](const Json& p, engine::Point) {
      dialogs.push_back("common:" + p.get<std::string>());
    };
  }
  // A start of the program as far as the profiles go (as the store's other tests start it).
  void NextStart() {
    common().state = game::Common::State{};
    engine.profiles.Reopen();
    engine.profiles.SaveSettings();
    game.common.MenuLoad(std::nullopt, {"rm_intro", "rm_menu"});
    game.common.ProfileCheck();
  }
  int Count(const std::string& dialog) const {
    return static_cast<int>(std::count(dialogs.begin(), dialogs.end(), dialog));
  }
};

// The list fails at every read while the saved game reads: the game goes on with it, and the player is told once
// that the saved games cannot be read now, never that they are damaged.
TEST_F(ListNotice, AListThatCannotBeReadIsToldWhereTheSavedGameReads) {
  AddRoom("menu", "rm_intro");
  AddRoom("menu", "rm_menu");
  MakeProfile("Ann");
  track("std")["get_key"] = Json{{"done", 1}};
  engine.profiles.SaveAll();
  engine.profiles.Flush();
  for (int err : {EIO, EMFILE}) {
    SCOPED_TRACE(std::strerror(err));
    engine.profiles.SetReadFault([err](const std::string& path, std::string_view) {
      return std::filesystem::path(path).filename() == engine::Profiles::kIndexFile ? err : 0;
    });
    dialogs.clear();
    NextStart();
    engine.profiles.SetReadFault(nullptr);
    ASSERT_TRUE(engine.profiles.ListUnreadable());
    EXPECT_FALSE(engine.profiles.Unreadable("Ann"));
    EXPECT_TRUE(track("std").contains("get_key"));
    EXPECT_EQ(dialogs, std::vector<std::string>{"common:unreadable"});
    // Read again, the list is told no more.
    dialogs.clear();
    NextStart();
    EXPECT_EQ(Count("common:unreadable"), 0);
  }
}

class MessageWords : public WholeGameTest {};

// Each message the store's troubles open (a damaged, mended, unreadable or unsaved game) shows its own words from
// the game's string table, never a blank window.
TEST_F(MessageWords, EveryMessageOfTheSavedGamesHasItsWords) {
  StartAtMenu();
  for (const char* kind : {"corrupt", "corruptnocopy", "corruptmissing", "profilemended", "profilemendednocopy",
                           "savefailed", "unreadable", "listmissing", "keptdamaged"}) {
    SCOPED_TRACE(kind);
    const std::string key = std::string("str_dialog_common_") + kind;
    ASSERT_TRUE(engine.strings.Has(key));
    const std::string words = engine.strings.Get(key);
    EXPECT_GT(words.size(), 20u) << words;
    game.common.DialogWindowShow("common", std::string(kind), false);
    Advance(0.5);
    EXPECT_EQ(engine::ShownText(engine, "txt_dialog_common"), words);
    game.common.DialogWindowHide("common");
    Advance(0.5);
  }
}

}  // namespace
}  // namespace curio::test
