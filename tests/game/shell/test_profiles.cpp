#include <filesystem>
#include <fstream>
#include <sstream>

#include "support/game_fixture.hpp"

namespace curio::test {
namespace {

using engine::Json;

class Profiles : public GameTest {
 protected:
  std::vector<std::string> dialogs;

  void SetUp() override {
    GameTest::SetUp();
    Start();
    for (const char* d : {"common", "addprofile"}) {
      std::string name = d;
      game.common.dialog[name].Open = [this, name](const Json& p, engine::Point) {
        dialogs.push_back(name + ":" + p.get<std::string>());
      };
    }
  }
  std::string FileOf(const std::string& name) { return engine.profiles.FilePath(name); }
  static std::string Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
  }
  void Damage(const std::string& name) { std::ofstream(FileOf(name), std::ios::binary | std::ios::trunc) << "{torn"; }
};

TEST_F(Profiles, FreshState) {
  common().ProfileInit();
  const Json& g = global();
  EXPECT_EQ(g["gamemode"], 0);
  EXPECT_EQ(g["currentprogress"], "std");
  EXPECT_EQ(g["inventory_autohide"], false);
  EXPECT_EQ(g["gamemode_custom"]["sparkle_ho"], true);
  EXPECT_EQ(g["gamemode_custom"]["hint_value"], 60);
  EXPECT_EQ(g["collect"], Json::object());
  EXPECT_EQ(g["task_array"][0].size(), 8u);
  EXPECT_EQ(g["task_array"][3].size(), 9u);
  ASSERT_EQ(g["progress"].size(), 5u);
  const std::pair<const char*, const char*> chapters[] = {
      {"std", "level1"}, {"ext", "levelext"}, {"scr", "levelscr"}, {"rpl", "levelrpl"}, {"exp", "levelexp"}};
  for (const auto& [type, chapter] : chapters) {
    const Json& c = g["progress"][type]["common"];
    EXPECT_EQ(c["chapter"], chapter) << type;
    EXPECT_EQ(c["gamestart"], false);
    EXPECT_EQ(c["gamewin"], false);
    EXPECT_EQ(c["hinttimer"], 0);
    EXPECT_EQ(c["map"], Json::object());
    EXPECT_FALSE(c.contains("currentroom"));
    const bool diary = std::string(type) == "std" || std::string(type) == "ext";
    EXPECT_EQ(c.contains("diary"), diary) << type;
    if (diary) {
      EXPECT_EQ(c["diary"]["pages"], Json(std::vector<int>(29, 0)));
      EXPECT_EQ(c["diary"]["current"], 1);
      EXPECT_EQ(c["diary"]["last_page"], 0);
    }
  }
}

TEST_F(Profiles, ResetKeepsOnlyTheWin) {
  common().ProfileInit();
  Json& std_track = track("std");
  std_track["common"]["gamewin"] = true;
  std_track["common"]["gamestart"] = true;
  std_track["common"]["currentroom"] = "rm_x";
  std_track["get_key"] = Json{{"done", 1}, {"start", 0}};
  global()["task_current"] = 3;
  global()["map"]["rm_x"] = 1;
  const Json kept = std_track["common"];
  common().ProgressReset("std", kept);
  const Json& c = track("std")["common"];
  EXPECT_EQ(c["gamewin"], true);
  EXPECT_EQ(c["gamestart"], false);
  EXPECT_FALSE(c.contains("currentroom"));
  EXPECT_FALSE(track("std").contains("get_key"));
  EXPECT_FALSE(global().contains("task_current"));
  EXPECT_EQ(global()["map"], Json::object());
}

TEST_F(Profiles, NameTrim) {
  const std::pair<const char*, const char*> cases[] = {
      {"  Ann Lee  ", "Ann Lee"}, {"    ", ""}, {"\tAnn ", "\tAnn"}, {"Ann", "Ann"}, {"", ""}};
  for (const auto& [in, out] : cases) EXPECT_EQ(game.common.ProfileNameTrim(in), out) << in;
}

TEST_F(Profiles, AddingAProfileMakesItCurrent) {
  // A list kept by name: the new profile is not the last entry.
  engine.profiles.SetListOrder([](const std::string& a, const std::string& b) { return a < b; });
  MakeProfile("Zed");
  EXPECT_EQ(game.common.ProfileAdd("   "), "emptyfield");
  EXPECT_EQ(game.common.ProfileAdd(" zed "), "existprofile");
  EXPECT_EQ(engine.profiles.Current(), "Zed");
  EXPECT_EQ(game.common.ProfileAdd("  Amy "), "");
  ASSERT_EQ(engine.profiles.List(), (std::vector<std::string>{"Amy", "Zed"}));
  EXPECT_EQ(engine.profiles.Current(), "Amy");
  // Its fresh state is on disk.
  engine.profiles.Reopen();
  EXPECT_TRUE(engine.profiles.LoadCurrent(false));
  EXPECT_EQ(global()["currentprogress"], "std");
}

TEST_F(Profiles, CheckByStatus) {
  game.common.ProfileCheck();
  EXPECT_EQ(dialogs, (std::vector<std::string>{"addprofile:new"}));
  MakeProfile("Ann");
  MakeProfile("Bob");
  engine.profiles.SetCurrent("Bob");
  dialogs.clear();
  game.common.ProfileCheck();
  EXPECT_TRUE(dialogs.empty());
  EXPECT_EQ(game.common.profile_current_row, 2);
}

TEST_F(Profiles, ADamagedProfileIsKeptAsideAndReported) {
  MakeProfile("Ann");
  track("std")["get_key"] = Json{{"done", 1}};
  engine.profiles.SaveAll();
  Damage("Ann");
  const std::string file = FileOf("Ann");
  game.common.ProfileSet("Ann", false);
  EXPECT_EQ(dialogs, (std::vector<std::string>{"common:corrupt"}));
  // The torn file lies beside the profile, untouched; the profile itself starts fresh.
  EXPECT_EQ(Read(file + ".damaged-1"), "{torn");
  engine.profiles.Reopen();
  ASSERT_TRUE(engine.profiles.LoadCurrent(false));
  EXPECT_FALSE(track("std").contains("get_key"));
}

TEST_F(Profiles, TheMenuLoadKeepsADamagedProfileAndTellsThePlayer) {
  AddRoom("menu", "rm_intro");
  AddRoom("menu", "rm_menu");
  MakeProfile("Ann");
  MakeProfile("Bob");  // the state in memory is Bob's, so the menu load reads Ann's file
  Damage("Ann");
  engine.profiles.SetCurrent("Ann");
  game.common.MenuLoad(std::nullopt, {"rm_intro", "rm_menu"});
  EXPECT_TRUE(LogHas("public.Start Проверка профилей: текущий поврежден."));
  EXPECT_EQ(Read(FileOf("Ann") + ".damaged-1"), "{torn");
  EXPECT_TRUE(dialogs.empty());
  // The first profile check tells the player once.
  game.common.ProfileCheck();
  EXPECT_EQ(dialogs, (std::vector<std::string>{"common:corrupt"}));
  game.common.ProfileCheck();
  EXPECT_EQ(dialogs.size(), 1u);
}

// Every record the game reads out of the saved state as a table, given each wrong type: the save is damaged as an
// unreadable one is (kept aside, reported), and the profile goes on from a fresh state.
TEST_F(Profiles, ARecordOfTheWrongTypeMakesTheSaveDamaged) {
  const char* records[] = {"/progress",
                           "/progress/std",
                           "/progress/scr",
                           "/progress/std/common",
                           "/progress/rpl/common",
                           "/progress/std/get_key",
                           "/progress/std/common/map",
                           "/progress/std/common/diary",
                           "/achievements",
                           "/secret",
                           "/secret/achiev",
                           "/secret/achiev_temp",
                           "/collect",
                           "/screensavers",
                           "/morphings",
                           "/openho",
                           "/ho_and_mg",
                           "/gamemode_custom",
                           "/map",
                           "/bbt",
                           "/wrongapply",
                           "/system_with_check",
                           "/project",
                           "/bot"};
  const Json not_records[] = {Json("text"), Json(7), Json::array({1}), Json(true), Json()};
  const Json not_lists[] = {Json("text"), Json(7), Json::object({{"a", 1}}), Json(true), Json()};
  struct Case {
    std::string pointer;
    Json value;
  };
  std::vector<Case> cases;
  for (const char* r : records)
    for (const Json& v : not_records) cases.push_back({r, v});
  for (const Json& v : not_lists) cases.push_back({"/task_array", v});
  int n = 0;
  for (const Case& c : cases) {
    const std::string name = "P" + std::to_string(++n);
    MakeProfile(name);
    // The state around the record is whole, so only the record itself is wrong.
    for (const char* r : {"achievements", "secret", "collect", "screensavers", "morphings", "openho", "ho_and_mg",
                          "map", "bbt", "wrongapply", "system_with_check", "bot"})
      global()[r] = Json::object();
    global()["secret"]["achiev"] = Json::object();
    global()["secret"]["achiev_temp"] = Json::object();
    track("std")["get_key"] = Json{{"done", 1}, {"start", 1}};
    global()[Json::json_pointer(c.pointer)] = c.value;
    engine.profiles.SaveAll();
    const std::string saved = Read(FileOf(name));
    dialogs.clear();
    engine.log.Clear();
    const std::string what = c.pointer + " = " + c.value.dump();
    game.common.ProfileSet(name, false);
    EXPECT_EQ(dialogs, (std::vector<std::string>{"common:corrupt"})) << what;
    EXPECT_TRUE(LogHas("Profiles: profile \"" + name + "\" is damaged")) << what;
    EXPECT_TRUE(LogHas(c.pointer.substr(1) + " is ")) << what;
    EXPECT_EQ(Read(FileOf(name) + ".damaged-1"), saved) << what;
    EXPECT_TRUE(track("std")["common"].is_object()) << what;
    EXPECT_FALSE(track("std").contains("get_key")) << what;
  }
}

// The track record `common` of the wrong type, at a start from the menu and at a chapter's level load: neither
// start ends on it, and the file is kept aside.
TEST_F(Profiles, ATrackRecordOfTheWrongTypeIsADamagedSaveAtEveryStart) {
  AddRoom("menu", "rm_intro");
  AddRoom("menu", "rm_menu");
  AddRoom("level1", "rm_a");
  AddChapter("level1", "std", "rm_a", {"rm_a"}, {"get_key"});
  auto damage_ann = [this] {
    MakeProfile("Ann");
    track("std")["common"] = "level1";
    engine.profiles.SaveAll();
    MakeProfile("Bob");  // the state in memory is Bob's, so the start reads Ann's file
    engine.profiles.SetCurrent("Ann");
    engine.log.Clear();
  };
  auto kept_common = [this](const std::string& file) {
    const Json doc = Json::parse(Read(file), nullptr, false);
    return doc.is_discarded() ? Json() : doc["kelm_global"]["progress"]["std"]["common"];
  };
  damage_ann();
  game.common.MenuLoad(std::nullopt, {"rm_intro", "rm_menu"});
  EXPECT_TRUE(LogHas("progress/std/common is a text, not a record"));
  EXPECT_TRUE(LogHas("public.Start Проверка профилей: текущий поврежден."));
  EXPECT_EQ(kept_common(FileOf("Ann") + ".damaged-1"), "level1");
  EXPECT_TRUE(track("std")["common"].is_object());

  std::filesystem::remove(FileOf("Ann") + ".damaged-1");
  damage_ann();
  Start("level1");
  EXPECT_TRUE(LogHas("progress/std/common is a text, not a record"));
  EXPECT_TRUE(LogHas("FATAL ERROR! Save doesn't exist!"));
  EXPECT_EQ(kept_common(FileOf("Ann") + ".damaged-1"), "level1");
  // The chapter starts from a fresh state.
  EXPECT_EQ(track("std")["common"]["chapter"], "level1");
  EXPECT_EQ(global()["gamemode"], 0);  // the fresh state's, not the saved advanced mode
}

}  // namespace
}  // namespace curio::test
