#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>

#include <fmt/printf.h>

#include "support/game_fixture.hpp"
#include "support/held_storage.hpp"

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
  static std::string Read(const std::string& path) { return ReadWhole(path); }
  void Damage(const std::string& name) { std::ofstream(FileOf(name), std::ios::binary | std::ios::trunc) << "{torn"; }
  // A start of the program as far as the profiles go: the settings stored in its first frame, the menu load, the
  // first profile check, and the OK of a "corrupt" message the way its dialog runs it.
  void NextStart() {
    common().state = game::Common::State{};
    engine.profiles.Reopen();
    engine.profiles.SaveSettings();
    game.common.MenuLoad(std::nullopt, {"rm_intro", "rm_menu"});
    game.common.ProfileCheck();
    if (dialogs.empty() || (dialogs.back() != "common:corrupt" && dialogs.back() != "common:listmissing")) return;
    engine.profiles.DamageReported();
    if (!engine.profiles.List().empty()) common().ProfileSet(engine.profiles.Current(), false);
  }
  bool Shown(const std::string& prefix) const {
    return std::any_of(dialogs.begin(), dialogs.end(), [&](const std::string& d) { return d.starts_with(prefix); });
  }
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

TEST_F(Profiles, AFirstStartWithoutAProfileReportsNoDamage) {
  AddRoom("menu", "rm_intro");
  AddRoom("menu", "rm_menu");
  ASSERT_EQ(engine.profiles.Current(), engine::Profiles::kNoProfiles);
  game.common.MenuLoad(std::nullopt, {"rm_intro", "rm_menu"});
  EXPECT_FALSE(LogHas("Проверка профилей"));
  game.common.ProfileCheck();
  EXPECT_EQ(std::count(dialogs.begin(), dialogs.end(), "common:corrupt"), 0);
}

// Every record the game reads out of the saved state as a table, given each wrong type, among sound parts: the
// record alone takes a fresh state's value (or is dropped where a fresh state has none) with its own log line, the
// player is told, the file as it was is kept aside, and everything else loads as it was saved.
TEST_F(Profiles, ARecordOfTheWrongTypeCostsOnlyItself) {
  const char* records[] = {"/progress",
                           "/progress/std",
                           "/progress/scr",
                           "/progress/std/common",
                           "/progress/rpl/common",
                           "/progress/std/get_key",
                           "/progress/ext/use_lasercrystal4",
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
  const Json fresh = common().FreshState();
  int n = 0;
  for (const Case& c : cases) {
    const std::string name = "P" + std::to_string(++n);
    MakeProfile(name);
    // A game well on its way, so that every part has something of its own to lose.
    for (const char* r : {"morphings", "openho", "ho_and_mg", "bbt", "wrongapply", "system_with_check", "bot"})
      global()[r] = Json{{"kept", 1}};
    track("std")["common"]["currentroom"] = "rm_ladyashouse2";
    track("std")["common"]["map"]["rm_ladyashouse2"] = 1;
    track("std")["get_key"] = Json{{"done", 1}, {"start", 1}};
    track("ext")["use_lasercrystal4"] = Json{{"done", 1}, {"start", 1}};
    track("ext")["common"]["gamestart"] = true;
    track("rpl")["win_x"] = Json{{"done", 1}};
    global()["collect"]["get_collect_3"] = Json{{"done", 1}};
    global()["screensavers"]["get_screensaver_1_2"] = Json{{"done", 1}};
    global()["achievements"]["count"]["win_ho"] = 4;
    global()["secret"]["best_time"] = 310;
    global()["map"]["rm_ladyashouse2"] = Json{{"visited", 1}};
    Json expected = global();
    const Json::json_pointer at(c.pointer);
    global()[at] = c.value;
    engine.profiles.SaveAll();
    const std::string saved = Read(FileOf(name));
    if (fresh.contains(at))
      expected[at] = fresh[at];
    else
      expected[at.parent_pointer()].erase(at.back());
    dialogs.clear();
    engine.log.Clear();
    const std::string what = c.pointer + " = " + c.value.dump();
    game.common.ProfileSet(name, false);
    EXPECT_EQ(dialogs, (std::vector<std::string>{"common:profilemended"})) << what;
    EXPECT_TRUE(LogHas("Saved state of profile \"" + name + "\": " + c.pointer.substr(1) + " is ")) << what;
    EXPECT_TRUE(LogHas(fresh.contains(at) ? "; it starts afresh" : "; it is dropped")) << what;
    EXPECT_EQ(Read(FileOf(name) + ".damaged-1"), saved) << what;
    EXPECT_EQ(global(), expected) << what;
    // The mended state is the profile's file now: the next start finds nothing wrong.
    engine.log.Clear();
    engine.profiles.Reopen();
    ASSERT_TRUE(engine.profiles.LoadCurrent(false)) << what;
    EXPECT_EQ(global(), expected) << what;
  }
}

// A wrong-typed row of the bonus track, and a game mode that is none: the line says what was wrong, and nothing else
// changes.
TEST_F(Profiles, AWrongEntryOrGameModeIsMendedWithItsOwnLine) {
  MakeProfile("Ann");
  track("ext")["use_lasercrystal4"] = 5;
  global()["gamemode"] = "hard";
  global()["collect"]["get_collect_3"] = Json{{"done", 1}};
  engine.profiles.SaveAll();
  game.common.ProfileSet("Ann", false);
  EXPECT_TRUE(
      LogHas("Saved state of profile \"Ann\": progress/ext/use_lasercrystal4 is a number, not a record; "
             "it is dropped"));
  EXPECT_TRUE(LogHas("Saved game mode \"hard\" is no game mode; the game goes on in mode 0"));
  EXPECT_FALSE(track("ext").contains("use_lasercrystal4"));
  EXPECT_EQ(global()["gamemode"], 0);
  EXPECT_EQ(global()["collect"]["get_collect_3"]["done"], 1);
  EXPECT_EQ(dialogs, (std::vector<std::string>{"common:profilemended"}));
}

// The track record `common` of the wrong type, at a start from the menu and at a chapter's level load: the track
// starts its `common` afresh, its rows and the rest of the profile are kept, the file as it was lies aside, and
// the player is told at the next profile check.
TEST_F(Profiles, ATrackRecordOfTheWrongTypeIsMendedAtEveryStart) {
  AddRoom("menu", "rm_intro");
  AddRoom("menu", "rm_menu");
  AddRoom("level1", "rm_a");
  AddChapter("level1", "std", "rm_a", {"rm_a"}, {"get_key"});
  auto damage_ann = [this] {
    MakeProfile("Ann", 2);
    track("std")["get_key"] = Json{{"done", 1}, {"start", 1}};
    global()["collect"]["get_collect_3"] = Json{{"done", 1}};
    track("std")["common"] = "level1";
    engine.profiles.SaveAll();
    MakeProfile("Bob");  // the state in memory is Bob's, so the start reads Ann's file
    engine.profiles.SetCurrent("Ann");
    engine.log.Clear();
  };
  auto kept_common = [](const std::string& file) {
    const Json doc = Json::parse(Read(file), nullptr, false);
    return doc.is_discarded() ? Json() : doc["kelm_global"]["progress"]["std"]["common"];
  };
  damage_ann();
  game.common.MenuLoad(std::nullopt, {"rm_intro", "rm_menu"});
  EXPECT_TRUE(LogHas("progress/std/common is a text, not a record; it starts afresh"));
  EXPECT_FALSE(LogHas("public.Start Проверка профилей: текущий поврежден."));
  EXPECT_EQ(kept_common(FileOf("Ann") + ".damaged-1"), "level1");
  EXPECT_EQ(track("std")["common"]["chapter"], "level1");
  EXPECT_EQ(track("std")["get_key"]["done"], 1);
  EXPECT_EQ(global()["collect"]["get_collect_3"]["done"], 1);
  EXPECT_TRUE(dialogs.empty());
  game.common.ProfileCheck();
  EXPECT_EQ(dialogs, (std::vector<std::string>{"common:profilemended"}));
  EXPECT_FALSE(std::filesystem::exists(FileOf("Ann") + ".damaged-2"));  // the file itself was mended
  EXPECT_EQ(global()["gamemode"], 2);

  std::filesystem::remove(FileOf("Ann") + ".damaged-1");
  damage_ann();
  Start("level1");
  EXPECT_TRUE(LogHas("progress/std/common is a text, not a record; it starts afresh"));
  EXPECT_FALSE(LogHas("FATAL ERROR! Save doesn't exist!"));
  EXPECT_EQ(kept_common(FileOf("Ann") + ".damaged-1"), "level1");
  EXPECT_EQ(track("std")["common"]["chapter"], "level1");
  EXPECT_EQ(track("std")["get_key"]["done"], 1);
  EXPECT_EQ(global()["gamemode"], 2);  // the saved hardcore mode, not a fresh state's
}

// What a start found wrong with the profile is told even when the program is quit or killed before the menu opens
// (during the logos and the intro): the next start tells it, once.
TEST_F(Profiles, AStartsNoticeIsKeptUntilThePlayerIsShownIt) {
  AddRoom("menu", "rm_intro");
  AddRoom("menu", "rm_menu");
  // The next program knows nothing of this one but what is on disk.
  auto next_start_checks = [this] {
    common().state = game::Common::State{};
    engine.profiles.Reopen();
    game.common.ProfileCheck();
  };
  const std::pair<const char*, std::function<void()>> damages[] = {
      {"common:corrupt", [this] { Damage("Ann"); }},
      {"common:profilemended",
       [this] {
         global()["gamemode"] = "hard";
         engine.profiles.SaveAll();
       }},
  };
  for (const auto& [notice, damage] : damages) {
    SCOPED_TRACE(notice);
    MakeProfile("Ann");
    damage();
    MakeProfile("Bob");  // the state in memory is Bob's, so the start reads Ann's file
    engine.profiles.SetCurrent("Ann");
    dialogs.clear();
    game.common.MenuLoad(std::nullopt, {"rm_intro", "rm_menu"});
    EXPECT_TRUE(dialogs.empty());
    next_start_checks();
    EXPECT_EQ(dialogs, std::vector<std::string>{notice});
    next_start_checks();
    EXPECT_EQ(dialogs.size(), 1u);
    engine.profiles.Delete("Ann");
    engine.profiles.Delete("Bob");
  }
}

// A mended save keeps a copy of its file before the mended state is written over it. With a folder in the way of
// the copy's temporary file, the file itself is moved aside first, and the player is told that it was kept.
TEST_F(Profiles, AMendedSaveWhoseCopyCannotBeWrittenIsKeptAsItsOwnFile) {
  MakeProfile("Ann");
  global()["gamemode"] = "hard";
  engine.profiles.SaveAll();
  const std::string damaged = Read(FileOf("Ann"));
  std::filesystem::create_directory(FileOf("Ann") + ".damaged-1.tmp");
  game.common.ProfileSet("Ann", false);
  EXPECT_EQ(dialogs, (std::vector<std::string>{"common:profilemended"}));
  EXPECT_EQ(Read(FileOf("Ann") + ".damaged-1"), damaged);
  engine.profiles.Reopen();
  ASSERT_TRUE(engine.profiles.LoadCurrent(false));
  EXPECT_EQ(global()["gamemode"], 0);
}

// The profiles in a storage that can be made to take no writes.
class HeldProfiles : public WithHeldStorage<Profiles> {};

// Where no copy can be made, the mended state is played on in memory, the file is left as it is, and the message
// says so; the first save that can keep the file aside does.
TEST_F(HeldProfiles, AMendedSaveThatCannotBeCopiedIsPlayedOnAndItsFileLeft) {
  MakeProfile("Ann");
  global()["gamemode"] = "hard";
  global()["collect"]["get_collect_3"] = Json{{"done", 1}};
  engine.profiles.SaveAll();
  const std::string file = engine::Profiles::FileName("Ann");
  const std::map<std::string, std::string> before = Held().files;
  Held().read_only = true;
  game.common.ProfileSet("Ann", false);
  EXPECT_EQ(dialogs, (std::vector<std::string>{"common:profilemendednocopy"}));
  EXPECT_EQ(Held().files, before);
  EXPECT_EQ(global()["gamemode"], 0);
  EXPECT_EQ(global()["collect"]["get_collect_3"]["done"], 1);

  Held().read_only = false;
  EXPECT_TRUE(engine.profiles.SaveAll());
  EXPECT_EQ(Held().files[file + ".damaged-1"], before.at(file));
}

// A sweep of read errors over a start, at each read call of the list and of the profiles, with the list there,
// missing or damaged: an error once is tried again and the game loads; errors at every call from there on leave
// every file as it is, the player told that the saved game cannot be read now (never that it is damaged), and the
// next start loads it, its settings kept.
TEST_F(Profiles, AReadErrorAtAnyCallOfAStartLosesNoSavedGame) {
  AddRoom("menu", "rm_intro");
  AddRoom("menu", "rm_menu");
  MakeProfile("Bob");
  MakeProfile("Ann");
  track("std")["get_key"] = Json{{"done", 1}};
  engine.profiles.SaveAll();
  engine.profiles.SettingsData()["consent"] = 1;
  engine.profiles.SaveSettings();
  engine.profiles.Flush();
  const std::filesystem::path folder = engine.settings.profile_dir;
  std::map<std::string, std::string> saved;
  for (const auto& f : std::filesystem::directory_iterator(folder))
    saved[f.path().filename().string()] = Read(f.path());
  auto ann_loaded = [this] { return track("std").contains("get_key"); };
  const std::string list = engine::Profiles::kIndexFile;
  for (const char* how : {"listed", "missing", "damaged"})
    for (int err : {EIO, EINTR, EMFILE})
      for (bool once : {true, false})
        for (int n = 1;; ++n) {
          SCOPED_TRACE(fmt::sprintf("list %s, %s at read call %d%s", how, std::strerror(err), n,
                                    once ? "" : " and every one after"));
          // The state in memory is Bob's, so the start reads Ann's file.
          ASSERT_TRUE(engine.profiles.SetCurrent("Bob"));
          ASSERT_TRUE(engine.profiles.SaveAll());
          engine.profiles.Flush();
          for (const auto& f : std::filesystem::directory_iterator(folder)) std::filesystem::remove(f.path());
          for (const auto& [file, text] : saved)
            if (file != list || std::string(how) != "missing")
              std::ofstream(folder / file, std::ios::binary) << (file == list && how[0] == 'd' ? "{torn" : text);
          const std::map<std::string, std::string> before = [&] {
            std::map<std::string, std::string> m;
            for (const auto& f : std::filesystem::directory_iterator(folder))
              m[f.path().filename().string()] = Read(f.path());
            return m;
          }();
          int calls = 0;
          engine.profiles.SetReadFault([&](const std::string& path, std::string_view) {
            const std::string file = std::filesystem::path(path).filename().string();
            if (file != list && !(file.starts_with("profile_") && file.ends_with(".json"))) return 0;
            ++calls;
            return calls == n || (!once && calls > n) ? err : 0;
          });
          dialogs.clear();
          NextStart();
          engine.profiles.SetReadFault(nullptr);
          const bool reached = calls >= n;
          if (std::string(how) == "listed") {
            EXPECT_FALSE(Shown("common:corrupt"));
            if (!ann_loaded()) {
              EXPECT_TRUE(Shown("common:unreadable"));
            }
            engine.profiles.Flush();
            if (!once) {
              for (const auto& [file, text] : before) EXPECT_EQ(Read(folder / file), text) << file;
            }
          }
          if (once) {
            EXPECT_TRUE(ann_loaded());
          }

          dialogs.clear();
          NextStart();
          EXPECT_FALSE(Shown("common:unreadable"));
          std::vector<std::string> names = engine.profiles.List();
          std::sort(names.begin(), names.end());
          EXPECT_EQ(names, (std::vector<std::string>{"Ann", "Bob"}));
          EXPECT_EQ(engine.profiles.Current(), "Ann");
          EXPECT_TRUE(ann_loaded());
          if (std::string(how) == "listed") {
            EXPECT_EQ(engine.profiles.SettingsData().value("consent", 0), 1);
          }
          int kept = 0;
          for (const auto& f : std::filesystem::directory_iterator(folder))
            kept += f.path().filename().string().find(".damaged-") != std::string::npos;
          EXPECT_EQ(kept, how[0] == 'd' ? 1 : 0);
          if (!reached) break;
          ASSERT_LT(n, 200);
        }
}

// A start killed at any change it makes to its storage (one that takes no change after its n-th) keeps every
// notice: the damage of a profile, or of the list (missing or damaged), is told by that start before it was cut off
// or by the next one, and a damaged list is kept under one name.
TEST_F(HeldProfiles, AStartKilledAtAnyChangeKeepsItsNotice) {
  AddRoom("menu", "rm_intro");
  AddRoom("menu", "rm_menu");
  MakeProfile("Bob");
  MakeProfile("Ann");
  bool seen = false;
  game.common.dialog["common"].Open = [this, &seen](const Json& p, engine::Point) {
    dialogs.push_back("common:" + p.get<std::string>());
    // Told only while the program is alive: after its last change it is gone.
    const bool told = dialogs.back().starts_with("common:corrupt") || dialogs.back() == "common:listmissing";
    if (told && Held().changes_left != 0) seen = true;
  };
  const std::map<std::string, std::string> good = Held().files;
  const std::string list = engine::Profiles::kIndexFile;
  const std::pair<const char*, std::function<void()>> damages[] = {
      {"a damaged profile", [] { Held().files[engine::Profiles::FileName("Ann")] = "{torn"; }},
      {"a damaged list", [&] { Held().files[list] = "{torn"; }},
      {"a missing list", [&] { Held().files.erase(list); }},
  };
  for (const auto& [what, damage] : damages) {
    for (int n = 0;; ++n) {
      SCOPED_TRACE(fmt::sprintf("%s, killed after change %d", what, n));
      ASSERT_TRUE(engine.profiles.SetCurrent("Bob"));
      ASSERT_TRUE(engine.profiles.SaveAll());
      Held().files = good;
      damage();
      seen = false;
      Held().changes_left = n;
      NextStart();
      const bool whole = Held().changes_left != 0;
      Held().changes_left = -1;
      if (!seen) NextStart();
      EXPECT_TRUE(seen);
      int names = 0;
      for (const auto& [file, text] : Held().files) names += file.starts_with(list + ".damaged-");
      EXPECT_LE(names, 1);
      if (whole) break;
      ASSERT_LT(n, 60);
    }
  }
}

// A lost profile list is told as what happened: a missing one is made again from the saved games, with no word of a
// damaged file or its copy, and so is told by the next start when a list was written in its place before the player
// saw the notice; a damaged one is told as damage. Either way the profile loads after the OK.
TEST_F(Profiles, AMissingProfileListIsToldAsMissingNotAsDamage) {
  AddRoom("menu", "rm_intro");
  AddRoom("menu", "rm_menu");
  MakeProfile("Ann");
  track("std")["get_key"] = Json{{"done", 1}};
  engine.profiles.SaveAll();
  engine.profiles.Flush();
  const std::filesystem::path list = std::filesystem::path(engine.settings.profile_dir) / engine::Profiles::kIndexFile;
  for (const bool damaged : {false, true})
    for (const bool written_first : {false, true}) {
      SCOPED_TRACE(
          fmt::sprintf("%s list%s", damaged ? "a damaged" : "no", written_first ? ", written anew first" : ""));
      engine.profiles.Flush();
      std::filesystem::remove(list);
      if (damaged) std::ofstream(list, std::ios::binary) << "{torn";
      if (written_first) {
        // A start that stored its settings and was closed before the menu told anything.
        engine.profiles.Reopen();
        ASSERT_EQ(engine.profiles.Current(), engine::Profiles::kError);
        engine.profiles.SaveSettings();
        engine.profiles.Flush();
      }
      dialogs.clear();
      NextStart();
      ASSERT_FALSE(dialogs.empty());
      EXPECT_EQ(dialogs.front(), damaged ? "common:corrupt" : "common:listmissing");
      EXPECT_EQ(engine.profiles.Current(), "Ann");
      EXPECT_TRUE(track("std").contains("get_key"));
      for (const auto& f : std::filesystem::directory_iterator(list.parent_path()))
        if (f.path().filename().string().find(".damaged-") != std::string::npos) std::filesystem::remove(f.path());
    }
}

// A notice of a kind the game does not know is dropped with a log line: nothing is claimed that did not happen.
TEST_F(Profiles, ANoticeOfAnUnknownKindIsDroppedWithALogLine) {
  MakeProfile("Ann");
  engine.profiles.KeepNotice("Ann", "fromanotherbuild");
  engine.profiles.Reopen();
  game.common.ProfileCheck();
  EXPECT_TRUE(dialogs.empty());
  EXPECT_TRUE(LogHas("Profiles: the notice \"fromanotherbuild\" kept for profile \"Ann\" is of no known kind"));
  engine.profiles.Reopen();
  EXPECT_EQ(engine.profiles.Notice("Ann"), "");
}

}  // namespace
}  // namespace curio::test
