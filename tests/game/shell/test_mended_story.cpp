// A damaged saved game keeps its place in the story: what the mend of a wrong-typed part gives back is where the
// rest of the track says the player stands, and the player is told, with the file as it was kept aside.
#include <filesystem>
#include <fstream>
#include <sstream>

#include "game/shell/saved_check.hpp"
#include "support/game_fixture.hpp"

namespace curio::test {
namespace {

using engine::Json;

class MendedStory : public GameTest {
 protected:
  std::vector<std::string> dialogs;

  void SetUp() override {
    GameTest::SetUp();
    Start();
    game.common.dialog["common"].Open = [this](const Json& p, engine::Point) {
      dialogs.push_back(p.get<std::string>());
    };
  }
  std::string FileOf(const std::string& name) { return engine.profiles.FilePath(name); }
  static std::string Read(const std::string& path) { return ReadWhole(path); }
  const std::vector<game::ProgressRow>& Rows(const std::string& chapter) {
    return game.chapters.Find(chapter)->progress_rows();
  }
  // Every row of the chapter in the track, the first `done` of them done.
  void Played(const std::string& type, const std::string& chapter, size_t done) {
    const auto& rows = Rows(chapter);
    for (size_t i = 0; i < rows.size(); ++i)
      track(type)[rows[i].event] = Json{{"done", i < done ? 1 : 0}, {"start", i < done ? 1 : 0}};
  }
  std::vector<std::string> Mend(const std::string& profile = "Ann") {
    return game::state::MendSaved(
        global(), profile, [this] { return common().FreshState(); }, &game.chapters);
  }
};

// A wrong-typed `chapter` or a whole `common` of the wrong type, in each track that has one: the track takes the
// chapter its rows have begun, the saved room where it is the chapter's own, else the chapter's start room; a
// fresh `common` is a game under way, or one won. The player hears of it and the damaged file lies aside.
TEST_F(MendedStory, ATracksPlaceComesFromItsRowsAndTheMendIsTold) {
  const size_t level1 = Rows("level1").size();
  struct Case {
    const char* name;
    const char* type;
    std::function<void()> play;
    const char* pointer;  // what is damaged, under the track
    Json value;
    const char* said;  // what the line says was saved there
    const char* chapter;
    const char* room;  // null: none, the chapter starts in its start room
    bool gamestart, gamewin;
  };
  const Case cases[] = {
      {"chapter 2 begun, its chapter a number", "std",
       [&] {
         Played("std", "level1", level1);
         Played("std", "level2", 5);
         track("std")["common"]["currentroom"] = "rm_ladyashouse2";
       },
       "/common/chapter", Json(2), "a number", "level2", "rm_ladyashouse2", true, false},
      {"chapter 2 begun, the saved room another chapter's", "std",
       [&] {
         Played("std", "level1", level1);
         Played("std", "level2", 5);
         track("std")["common"]["currentroom"] = "rm_portal1";
       },
       "/common/chapter", Json::array({"level2"}), "a list", "level2", nullptr, true, false},
      {"chapter 1 left by its outro, before chapter 2's first load", "std",
       [&] {
         Played("std", "level1", level1);
         track("std")["common"]["currentroom"] = "rm_anotherportal2";
       },
       "/common/chapter", Json(), "null", "level2", "rm_anotherportal2", true, false},
      {"chapter 2 begun, the whole common a text", "std",
       [&] {
         Played("std", "level1", level1);
         Played("std", "level2", 5);
       },
       "/common", Json("level2"), "a text", "level2", nullptr, true, false},
      {"the main story won, the whole common a number", "std",
       [&] {
         Played("std", "level1", level1);
         Played("std", "level2", Rows("level2").size());
         Played("std", "level3", Rows("level3").size());
       },
       "/common", Json(3), "a number", "level3", nullptr, false, true},
      {"the bonus chapter begun, the whole common a list", "ext", [&] { Played("ext", "levelext", 12); }, "/common",
       Json::array(), "a list", "levelext", nullptr, true, false},
      {"the bonus chapter, its chapter a flag", "ext",
       [&] {
         Played("ext", "levelext", 12);
         track("ext")["common"]["currentroom"] = "rm_ladyashouse4";
       },
       "/common/chapter", Json(true), "a flag", "levelext", "rm_ladyashouse4", false, false},
      {"chapter 2 begun, its chapter a text of no chapter", "std",
       [&] {
         Played("std", "level1", level1);
         Played("std", "level2", 5);
         track("std")["common"]["currentroom"] = "rm_ladyashouse2";
       },
       "/common/chapter", Json("x"), "\"x\", which names no chapter", "level2", "rm_ladyashouse2", true, false},
      {"chapter 2 begun, its chapter an empty text", "std",
       [&] {
         Played("std", "level1", level1);
         Played("std", "level2", 5);
       },
       "/common/chapter", Json(""), "\"\", which names no chapter", "level2", nullptr, true, false},
      {"chapter 3 begun, its chapter a chapter's id in other letters", "std",
       [&] {
         Played("std", "level1", level1);
         Played("std", "level2", Rows("level2").size());
         Played("std", "level3", 4);
       },
       "/common/chapter", Json("Level2"), "\"Level2\", which names no chapter", "level3", nullptr, true, false},
      {"chapter 2 begun, its chapter the menu", "std",
       [&] {
         Played("std", "level1", level1);
         Played("std", "level2", 5);
       },
       "/common/chapter", Json("menu"), "\"menu\", which names no chapter", "level2", nullptr, true, false},
      {"chapter 2 begun, its chapter the bonus chapter of the other track", "std",
       [&] {
         Played("std", "level1", level1);
         Played("std", "level2", 5);
         track("std")["common"]["currentroom"] = "rm_ladyashouse2";
       },
       "/common/chapter", Json("levelext"), "\"levelext\", a chapter of the track \"ext\"", "level2", "rm_ladyashouse2",
       true, false},
      {"the bonus chapter begun, its chapter one of the main story", "ext",
       [&] {
         Played("ext", "levelext", 12);
         track("ext")["common"]["currentroom"] = "rm_ladyashouse4";
       },
       "/common/chapter", Json("level2"), "\"level2\", a chapter of the track \"std\"", "levelext", "rm_ladyashouse4",
       false, false},
      {"the bonus chapter begun, its chapter a level that is not there", "ext", [&] { Played("ext", "levelext", 12); },
       "/common/chapter", Json("level9"), "\"level9\", which names no chapter", "levelext", nullptr, false, false},
      {"the replay mode's chapter a number", "rpl", [] {}, "/common/chapter", Json(1), "a number", "levelrpl", nullptr,
       false, false},
      {"the expedition's whole common a text", "exp", [] {}, "/common", Json("x"), "a text", "levelexp", nullptr, false,
       false},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string name = "P" + std::to_string(++n);
    MakeProfile(name);
    c.play();
    global()["collect"]["get_collect_1_1"] = Json{{"done", 1}};
    Json kept = global();
    global()[Json::json_pointer("/progress/" + std::string(c.type) + c.pointer)] = c.value;
    engine.profiles.SaveAll();
    const std::string saved = Read(FileOf(name));
    dialogs.clear();
    engine.log.Clear();
    game.common.ProfileSet(name, false);
    EXPECT_EQ(dialogs, (std::vector<std::string>{"profilemended"}));
    EXPECT_EQ(Read(FileOf(name) + ".damaged-1"), saved);
    const Json& common = track(c.type)["common"];
    EXPECT_EQ(common["chapter"], c.chapter);
    EXPECT_EQ(common.value("currentroom", Json()), c.room ? Json(c.room) : Json());
    // The line names what was saved there, not what it became.
    EXPECT_TRUE(LogHas("progress/" + std::string(c.type) + c.pointer + " is " + c.said));
    EXPECT_TRUE(LogHas(std::string(" at \"") + c.chapter + "\""));
    if (std::string(c.pointer) == "/common") {
      EXPECT_EQ(common["gamestart"], c.gamestart);
      EXPECT_EQ(common["gamewin"], c.gamewin);
    } else {
      // Only the chapter and the room were mended.
      Json expected = kept[Json::json_pointer("/progress/" + std::string(c.type) + "/common")];
      expected["chapter"] = c.chapter;
      if (c.room)
        expected["currentroom"] = c.room;
      else
        expected.erase("currentroom");
      EXPECT_EQ(common, expected);
    }
    // Every row is kept, and so is the rest of the profile.
    for (auto it = kept["progress"][c.type].begin(); it != kept["progress"][c.type].end(); ++it) {
      if (it.key() == "common") continue;
      EXPECT_EQ(track(c.type)[it.key()], it.value()) << it.key();
    }
    EXPECT_EQ(global()["collect"], kept["collect"]);
  }
}

// A `gamestart` or `gamewin` that is not a flag would read as false (no Continue, a won game not won): each takes
// what the track's rows say, and the player hears of it.
TEST_F(MendedStory, ATracksStartAndWinOfTheWrongTypeComeFromItsRows) {
  const size_t level1 = Rows("level1").size();
  struct Case {
    const char* name;
    std::function<void()> play;
    const char* field;
    Json value;
    bool gamestart, gamewin;
  };
  const Case cases[] = {
      {"chapter 2 begun, its start null", [&] { Played("std", "level1", level1); }, "gamestart", Json(), true, false},
      {"chapter 2 begun, its start a text", [&] { Played("std", "level1", level1); }, "gamestart", Json("yes"), true,
       false},
      {"chapter 1 begun, its start a list", [&] { Played("std", "level1", 3); }, "gamestart", Json::array(), true,
       false},
      {"nothing played, its start a record", [] {}, "gamestart", Json::object(), false, false},
      {"the main story won, its win a text",
       [&] {
         Played("std", "level1", level1);
         Played("std", "level2", Rows("level2").size());
         Played("std", "level3", Rows("level3").size());
         track("std")["common"]["gamestart"] = false;
       },
       "gamewin", Json("true"), false, true},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string name = "S" + std::to_string(++n);
    MakeProfile(name);
    c.play();
    track("std")["common"][c.field] = c.value;
    engine.profiles.SaveAll();
    dialogs.clear();
    engine.log.Clear();
    game.common.ProfileSet(name, false);
    EXPECT_EQ(dialogs, (std::vector<std::string>{"profilemended"}));
    const Json& common = track("std")["common"];
    EXPECT_EQ(common["gamestart"], c.gamestart);
    EXPECT_EQ(common["gamewin"], c.gamewin);
    EXPECT_TRUE(LogHas(std::string("progress/std/common/") + c.field + " is "));
  }
}

// A row the mend drops (a wrong type in its place) takes what the rest of its chapter says. Once its steps before
// it are done, it is done when a later step needs it and is done or under way (however many steps lie between), or
// when a step after it is done, but not a pickup, a find, a use or a dialogue, which only a step that needs it
// implies (napkins never picked up are not put in the strip, a figurine never placed stays in it, a call never
// heard still calls); a click a later step performs is done; a puzzle's win is under way, and a film is seen. Otherwise
// the level load makes it anew; a row of no chapter is dropped. A dialogue made anew as done takes its note's flag once
// the note's task is done, as taking the note then gives nothing (the worlds hall would otherwise take the note at an
// entry and hold the outro back to the next one).
TEST_F(MendedStory, ADroppedRowTakesWhatTheRestOfItsChapterSays) {
  const Json done = {{"done", 1}, {"start", 1}}, started = {{"done", 0}, {"start", 1}};
  auto upto = [this](const char* event, const char* chapter = "level1") {
    const auto& rows = Rows(chapter);
    size_t i = 0;
    while (i < rows.size() && rows[i].event != event) ++i;
    return i + 1;
  };
  auto with = [&done](const char* flag) {
    Json v = done;
    v[flag] = true;
    return v;
  };
  struct Case {
    const char* row;
    size_t played;                   // the chapter's first rows done
    std::vector<std::string> marks;  // rows started, or with a `!` in front, rows not done
    Json value;                      // null: dropped
    const char* chapter = "level1";
  };
  const Case cases[] = {
      {"get_magnet1", 8, {}, done},               // use_magnet1 and get_smallkey1 need it, done
      {"get_magnet1", 6, {"use_magnet1"}, done},  // use_magnet1 under way
      {"opn_policestation1", 40, {}, done},       // many steps later
      {"use_magnet1", 7, {}, Json()},             // nothing after it done
      {"get_napkins1", 11, {}, Json()},           // the same, its steps before it done
      {"get_napkins1", 20, {}, Json()},           // steps after it done, but none that needs it
      {"get_screensaver_1_1", upto("get_screensaver_1_1") + 10, {}, Json()},  // nothing needs a find
      {"use_napkins1", 40, {"!get_napkins1"}, Json()},  // steps after it done, but not the napkins' pickup
      // A use a later step does not need: the figurine is still in the strip, to be placed.
      {"use_instructorfigurine1", upto("use_policemanfigurine1"), {}, Json()},
      {"use_instructorfigurine1", upto("use_policemanfigurine1"), {"get_flashlight1"}, done},
      // A call never heard: the mother still calls, and her picture is not handed out.
      {"dlg_level2_inv_mother2_1",
       upto("use_phonebattery2", "level2"),
       {"!get_ladyaspicture2", "!get_taxinumber2"},
       Json(),
       "level2"},
      {"dlg_level2_inv_mother2_1", upto("use_phonebattery2", "level2"), {"!get_ladyaspicture2"}, done, "level2"},
      {"clk_doll1", upto("use_dagger1_2"), {"!get_domino1_1", "!use_dagger1_1", "!get_hiddencamera1"}, done},
      {"win_researchplace1", 30, {}, started},
      {"win_researchplace1", 20, {}, Json()},  // the scanner is not used yet
      {"see_policestation1_transfer1_1", 33, {}, done},
      {"see_tutorial", 40, {}, Json()},  // a tutorial's record, no row of the chapter
      {"dlg_level1_inv_mother1_3", upto("use_magicdust1"), {}, with("task_1_9")},
      {"dlg_level1_inv_mother1_3", upto("get_hook1"), {}, done},  // the dust not used yet: the note still tells
      {"dlg_level1_inv_mother1_1", upto("use_letteropener1"), {}, with("task_1_3")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.row) + " after " + std::to_string(c.played) + " rows");
    common().ProfileInit();
    if (std::string(c.chapter) != "level1") Played("std", "level1", Rows("level1").size());
    Played("std", c.chapter, c.played);
    for (const std::string& mark : c.marks) {
      if (mark[0] == '!')
        track("std")[mark.substr(1)] = Json{{"done", 0}, {"start", 0}};
      else
        track("std")[mark]["start"] = 1;
    }
    track("std")[c.row] = done;
    Json expected = global();
    global()["progress"]["std"][c.row] = "torn";
    if (c.value.is_null())
      expected["progress"]["std"].erase(c.row);
    else
      expected["progress"]["std"][c.row] = c.value;
    const std::vector<std::string> lines = Mend();
    ASSERT_EQ(lines.size(), 1u);
    const char* said = c.value.is_null()      ? "it is dropped"
                       : c.value["done"] == 1 ? "it counts as done"
                                              : "it is under way";
    EXPECT_NE(lines[0].find(std::string("progress/std/") + c.row + " is a text, not a record; " + said),
              std::string::npos)
        << lines[0];
    EXPECT_EQ(global(), expected);
  }
}

// A row's done or start of no number type would read as 0: it takes what the rest of the chapter says, and the
// row keeps its other fields.
TEST_F(MendedStory, ARowsDoneOrStartOfTheWrongTypeTakesWhatTheChapterSays) {
  struct Case {
    const char* row;
    size_t played;
    const char* field;
    Json row_value;  // the row as saved, its field damaged
    Json mended;
  };
  const Case cases[] = {
      {"dlg_level1_inv_mother1_3",
       210,
       "done",
       {{"done", "1"}, {"start", 1}, {"task_1_9", true}},
       {{"done", 1}, {"start", 1}, {"task_1_9", true}}},
      {"use_magnet1", 6, "done", {{"done", Json::array()}, {"start", 0}}, {{"done", 0}, {"start", 0}}},
      // Started: a step with no running phase is started as it is done; a win may be under way.
      {"use_magnet1", 6, "done", {{"done", "x"}, {"start", 1}}, {{"done", 1}, {"start", 1}}},
      {"win_researchplace1",
       30,
       "done",
       {{"done", Json()}, {"start", 1}, {"stage", 2}},
       {{"done", 0}, {"start", 1}, {"stage", 2}}},
      {"win_researchplace1",
       30,
       "start",
       {{"done", 0}, {"start", Json()}, {"stage", 2}},
       {{"done", 0}, {"start", 1}, {"stage", 2}}},
      {"get_magnet1", 8, "start", {{"done", 1}, {"start", "yes"}}, {{"done", 1}, {"start", 1}}},
      // A flag is no number either: it goes by the same rule as a text, not as done.
      {"get_napkins1", 20, "done", {{"done", true}, {"start", 0}}, {{"done", 0}, {"start", 0}}},
      {"get_napkins1", 20, "done", {{"done", "1"}, {"start", 0}}, {{"done", 0}, {"start", 0}}},
      {"get_magnet1", 8, "done", {{"done", true}, {"start", 1}}, {{"done", 1}, {"start", 1}}},
      {"get_magnet1", 8, "start", {{"done", 1}, {"start", false}}, {{"done", 1}, {"start", 1}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.row) + "/" + c.field);
    common().ProfileInit();
    Played("std", "level1", std::min(c.played, Rows("level1").size()));
    track("std")[c.row] = c.row_value;
    const std::vector<std::string> lines = Mend();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find(std::string("progress/std/") + c.row + "/" + c.field + " is "), std::string::npos)
        << lines[0];
    EXPECT_EQ(track("std")[c.row], c.mended);
  }
}

}  // namespace
}  // namespace curio::test
