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

}  // namespace
}  // namespace curio::test
