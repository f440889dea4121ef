#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <set>
#include <sstream>

#include <fmt/printf.h>

#include "support/fixture.hpp"
#include "support/held_storage.hpp"

using namespace curio::engine;
using curio::test::TempDir;
namespace fs = std::filesystem;

namespace {

std::string ReadAll(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

void WriteAll(const fs::path& p, const std::string& text) {
  fs::create_directories(p.parent_path());
  std::ofstream(p, std::ios::binary) << text;
}

class ProfilesTest : public ::testing::Test {
 protected:
  TempDir dir;
  std::string folder = dir.str() + "/profiles";

  Settings Make() const {
    Settings s;
    s.profile_dir = folder;
    return s;
  }
  // A second engine on the same folder stands for the next run of the program.
  std::unique_ptr<Engine> Restart() const { return std::make_unique<Engine>(Make()); }
  // Anna's first state saved, then every write of her file set to fail half-way: her file and its text.
  std::pair<std::string, std::string> SaveThenFailWrites(Profiles& p) const {
    p.Add("Anna");
    p.Global() = {{"gamemode", 1}};
    EXPECT_TRUE(p.SaveAll());
    std::string file = p.FilePath("Anna");
    std::string text = ReadAll(file);
    p.SetWriteFailure([](std::string_view f) { return f.find("profile_Anna") != std::string_view::npos; });
    return {file, text};
  }
  std::vector<std::string> FilesInFolder() const {
    std::vector<std::string> out;
    for (const auto& e : fs::directory_iterator(folder)) out.push_back(e.path().filename().string());
    std::sort(out.begin(), out.end());
    return out;
  }
};

TEST_F(ProfilesTest, ListCurrentAndAddRefusals) {
  Engine e(Make());
  Profiles& p = e.profiles;
  EXPECT_EQ(p.Current(), "kelm_noprofiles");
  EXPECT_TRUE(p.List().empty());
  EXPECT_FALSE(p.LoadCurrent());

  ASSERT_TRUE(p.Add("Anna"));
  EXPECT_EQ(p.Current(), "Anna");  // the first profile becomes current
  ASSERT_TRUE(p.Add("Bob"));
  EXPECT_EQ(p.Current(), "Anna");  // later ones do not
  EXPECT_EQ(p.List(), (std::vector<std::string>{"Anna", "Bob"}));

  const std::string too_long(Profiles::kMaxNameBytes + 1, 'x');
  for (const std::string& bad : {std::string(), std::string("anna"), std::string("BOB"), std::string("kelm_error"),
                                 std::string("kelm_noprofiles"), std::string("bad\xff utf8"), too_long})
    EXPECT_FALSE(p.Add(bad)) << bad.substr(0, 20);
  EXPECT_EQ(p.List().size(), 2u);

  EXPECT_TRUE(p.SetCurrent("Bob"));
  EXPECT_FALSE(p.SetCurrent("Carol"));
  EXPECT_EQ(p.Current(), "Bob");
  // A status text is accepted and changes nothing.
  EXPECT_TRUE(p.SetCurrent("kelm_noprofiles"));
  EXPECT_EQ(p.Current(), "Bob");
}

TEST_F(ProfilesTest, StateListCurrentAndSettingsSurviveARestart) {
  {
    Engine e(Make());
    e.profiles.Add("Anna");
    e.profiles.Add("Bob");
    e.profiles.SetCurrent("Bob");
    e.profiles.Global() = {{"gamemode", 2}, {"currentprogress", "std"}};
    ASSERT_TRUE(e.profiles.SaveAll());
    e.profiles.SettingsData()["soundtrack"] = 0.25;
    ASSERT_TRUE(e.profiles.SaveSettings());
  }
  auto e = Restart();
  EXPECT_EQ(e->profiles.List(), (std::vector<std::string>{"Anna", "Bob"}));
  EXPECT_EQ(e->profiles.Current(), "Bob");
  EXPECT_EQ(e->profiles.SettingsData().value("soundtrack", 0.0), 0.25);
  ASSERT_TRUE(e->profiles.LoadCurrent());
  EXPECT_EQ(e->profiles.Global(), (Json{{"gamemode", 2}, {"currentprogress", "std"}}));
  // Anna was never saved: listed, but there is nothing to load.
  e->profiles.SetCurrent("Anna");
  EXPECT_FALSE(e->profiles.LoadCurrent());
  EXPECT_FALSE(e->profiles.IsDamaged("Anna"));
}

TEST_F(ProfilesTest, NamesAreDataNeverPaths) {
  const std::vector<std::string> names = {"../../etc/passwd",
                                          "a/b",
                                          "..",
                                          std::string("nul\0byte", 8),
                                          std::string(300, 'q'),
                                          std::string(300, 'q') + "r",  // differs from the one before only past the cut
                                          "Zo\xc3\xab \xe5\xad\x90",    // non-ASCII letters
                                          "%41",
                                          "A",
                                          "CON",
                                          "with space",
                                          "tab\there",
                                          "dot.json"};
  {
    Engine e(Make());
    for (const auto& n : names) {
      ASSERT_TRUE(e.profiles.Add(n)) << n;
      const std::string file = Profiles::FileName(n);
      EXPECT_EQ(file.find('/'), std::string::npos) << n;
      EXPECT_EQ(file.find(".."), std::string::npos) << n;
      EXPECT_EQ(file.find('\0'), std::string::npos) << n;
      EXPECT_LE(file.size(), 120u) << n;
      EXPECT_EQ(fs::path(e.profiles.FilePath(n)).parent_path(), fs::path(folder)) << n;
    }
    for (const auto& n : names) {
      e.profiles.SetCurrent(n);
      e.profiles.Global() = {{"who", n}};
      ASSERT_TRUE(e.profiles.SaveAll()) << n;
    }
  }
  // Every profile has its own file inside the folder; nothing was written anywhere else.
  EXPECT_EQ(FilesInFolder().size(), names.size() + 1);
  EXPECT_FALSE(fs::exists(dir.path() / "a"));
  auto e = Restart();
  EXPECT_EQ(e->profiles.List(), names);
  for (const auto& n : names) {
    e->profiles.SetCurrent(n);
    ASSERT_TRUE(e->profiles.LoadCurrent()) << n;
    EXPECT_EQ(e->profiles.Global()["who"], n);
  }
}

// A file of the program's own sits beside the profiles, written whole by the background writer and read back after
// its writes; it never takes the place of the index, a profile's file or a temporary file, nor leaves the folder,
// and it is no profile save.
TEST_F(ProfilesTest, TheProgramsOwnFileIsKeptBesideTheProfiles) {
  auto e = Restart();
  Profiles& p = e->profiles;
  p.Add("Anna");
  for (const char* refused :
       {"", ".hidden", "../ledger.json", "a/b.json", "profiles.json", "profile_Anna.json", "ledger.json.tmp"})
    EXPECT_FALSE(p.KeepOwnFile(refused, "x")) << refused;
  ASSERT_TRUE(p.KeepOwnFile("ledger.json", "{\"a\": 1}\n"));
  std::string text, why;
  ASSERT_TRUE(p.ReadOwnFile("ledger.json", text, why));
  EXPECT_EQ(text, "{\"a\": 1}\n");
  EXPECT_EQ(ReadAll(folder + "/profiles.json").find("ledger"), std::string::npos);
  for (const std::string& a : p.Actions()) EXPECT_EQ(a.find("save"), std::string::npos) << a;
  EXPECT_FALSE(fs::exists(dir.str() + "/ledger.json"));
  EXPECT_FALSE(p.ReadOwnFile("missing.json", text, why));
  EXPECT_EQ(why, "");
}

TEST_F(ProfilesTest, LevelStartYieldsTheStateInMemory) {
  Engine e(Make());
  Profiles& p = e.profiles;
  p.Add("Anna");
  p.Add("Bob");
  p.Global() = {{"chapter", "level1"}};
  p.SaveAll();
  p.Global()["chapter"] = "level2";  // an outro writes and switches levels without saving

  ASSERT_TRUE(p.LoadCurrent(/*from_memory=*/true));
  EXPECT_EQ(p.Global()["chapter"], "level2");
  ASSERT_TRUE(p.LoadCurrent(/*from_memory=*/false));
  EXPECT_EQ(p.Global()["chapter"], "level1");

  // The memory belongs to Anna: a level start for Bob reads Bob's file (none yet).
  p.SetCurrent("Bob");
  EXPECT_FALSE(p.LoadCurrent(true));
  EXPECT_EQ(p.Global()["chapter"], "level1");

  // A fresh program has nothing in memory: the file is read.
  p.SetCurrent("Anna");
  auto other = Restart();
  ASSERT_TRUE(other->profiles.LoadCurrent(true));
  EXPECT_EQ(other->profiles.Global()["chapter"], "level1");
}

TEST_F(ProfilesTest, FailedSaveKeepsThePreviousFileAndReportsFailure) {
  Engine e(Make());
  Profiles& p = e.profiles;
  const auto [file, before] = SaveThenFailWrites(p);
  p.Global() = {{"gamemode", 3}, {"big", std::string(10000, 'x')}};
  EXPECT_FALSE(p.SaveAll());
  EXPECT_TRUE(e.log.Contains("cannot save"));
  EXPECT_EQ(ReadAll(file), before);
  for (const auto& f : FilesInFolder()) EXPECT_EQ(f.find(".tmp"), std::string::npos) << f;

  auto other = Restart();
  ASSERT_TRUE(other->profiles.LoadCurrent());
  EXPECT_EQ(other->profiles.Global(), (Json{{"gamemode", 1}}));

  p.SetWriteFailure(nullptr);
  EXPECT_TRUE(p.SaveAll());
}

TEST_F(ProfilesTest, SaveIntoAReadOnlyFolderFails) {
  if (::geteuid() == 0) GTEST_SKIP() << "root writes into read-only folders";
  Engine e(Make());
  e.profiles.Add("Anna");
  e.profiles.Global() = {{"v", 1}};
  ASSERT_TRUE(e.profiles.SaveAll());
  const std::string before = ReadAll(e.profiles.FilePath("Anna"));
  fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);
  e.profiles.Global() = {{"v", 2}};
  EXPECT_FALSE(e.profiles.SaveAll());
  fs::permissions(folder, fs::perms::owner_all);
  EXPECT_EQ(ReadAll(e.profiles.FilePath("Anna")), before);
}

TEST_F(ProfilesTest, DamagedProfileIsReportedAndKeptBeforeAFreshSave) {
  {
    Engine e(Make());
    e.profiles.Add("Anna");
    e.profiles.Global() = {{"v", 1}};
    e.profiles.SaveAll();
  }
  const std::string file = folder + "/" + Profiles::FileName("Anna");
  for (const std::string& damage : {std::string("{\"profile\": \"Anna\", \"kelm_gl"), std::string("[1, 2]"),
                                    std::string("{\"profile\": \"Bob\", \"kelm_global\": {}}"), std::string()}) {
    WriteAll(file, damage);
    auto e = Restart();
    e->profiles.Global() = {{"fresh", true}};
    EXPECT_FALSE(e->profiles.LoadCurrent()) << damage;
    EXPECT_TRUE(e->profiles.IsDamaged("Anna"));
    EXPECT_TRUE(e->log.Contains("is damaged"));
    EXPECT_EQ(e->profiles.Global(), (Json{{"fresh", true}}));  // untouched by the failed load

    // The game saves a fresh state over it: the damaged file is kept first.
    ASSERT_TRUE(e->profiles.SaveAll());
    EXPECT_EQ(ReadAll(file + ".damaged-1"), damage);
    ASSERT_TRUE(e->profiles.LoadCurrent());
    EXPECT_EQ(e->profiles.Global(), (Json{{"fresh", true}}));
    fs::remove(file + ".damaged-1");
  }
}

TEST_F(ProfilesTest, KeepDamagedNumbersCopiesAndRefusesMissingFiles) {
  Engine e(Make());
  e.profiles.Add("Anna");
  EXPECT_FALSE(e.profiles.KeepDamaged("Anna"));  // nothing saved yet
  for (int i = 1; i <= 2; ++i) {
    e.profiles.SaveAll();
    ASSERT_TRUE(e.profiles.KeepDamaged("Anna"));
    EXPECT_TRUE(fs::exists(e.profiles.FilePath("Anna") + ".damaged-" + std::to_string(i)));
  }
  EXPECT_FALSE(fs::exists(e.profiles.FilePath("Anna")));
}

// A copy for a save that is mended: the file stays as it is, and each copy takes the next number.
TEST_F(ProfilesTest, KeepCopyLeavesTheFileInPlace) {
  Engine e(Make());
  e.profiles.Add("Anna");
  EXPECT_FALSE(e.profiles.KeepCopy("Anna"));  // nothing saved yet
  e.profiles.Global() = {{"gamemode", 1}};
  e.profiles.SaveAll();
  const std::string file = e.profiles.FilePath("Anna");
  ASSERT_TRUE(e.profiles.KeepDamaged("Anna"));  // an earlier damaged file
  e.profiles.Global() = {{"gamemode", 2}};
  e.profiles.SaveAll();
  const std::string text = ReadAll(file);
  ASSERT_TRUE(e.profiles.KeepCopy("Anna"));
  EXPECT_EQ(ReadAll(file), text);
  EXPECT_EQ(ReadAll(file + ".damaged-2"), text);
  EXPECT_TRUE(e.log.Contains("Profiles: kept a copy of " + file + " as " + file + ".damaged-2"));
  // The same bytes again (a start that finds the same damage) are kept once.
  ASSERT_TRUE(e.profiles.KeepCopy("Anna"));
  EXPECT_FALSE(fs::exists(file + ".damaged-3"));
}

// A write cut off by a kill leaves its temporary file beside the profile: the next start removes it and nothing
// else (only a regular file under the exact name the store writes), and the profile it would have replaced loads
// as it was.
TEST_F(ProfilesTest, TheNextStartRemovesTheTemporaryFilesOfUnfinishedWrites) {
  {
    Engine e(Make());
    e.profiles.Add("Anna");
    e.profiles.Global() = {{"gamemode", 2}};
    e.profiles.SaveAll();
  }
  const std::string anna = fs::path(Profiles::FileName("Anna")).string();
  const std::string cut = Profiles::FileName(std::string(200, 'x') + "!");
  for (const std::string& ours : {anna + ".tmp", std::string("profiles.json.tmp"), anna + ".damaged-2.tmp",
                                  Profiles::FileName("a b") + ".tmp", cut + ".tmp"})
    WriteAll(fs::path(folder) / ours, "{\"format\": 1, \"kelm");
  const std::vector<std::string> others = {
      "notes.json.tmp",       "profiles.jsonX.json.tmp",  "profile_.json.tmp",     "profile_a%41.json.tmp",
      "profile_a%2.json.tmp", "profile_a%20b.json.x.tmp", anna + ".damaged-0.tmp", anna + ".damaged-.tmp",
      anna + ".damaged-1",    "xprofile_Anna.json.tmp",   "profile_a%2a.json.tmp", "profile_A~1.json.tmp"};
  for (const std::string& other : others) WriteAll(fs::path(folder) / other, "not ours");
  fs::create_directory(fs::path(folder) / "profile_Bob.json.tmp");  // an empty folder of that name
  WriteAll(dir.path() / "outside.json", "elsewhere");
  fs::create_symlink(dir.path() / "outside.json", fs::path(folder) / "profile_Cy.json.tmp");
  // A whole write of a profile whose file is missing stays, for the profile's load to take.
  const std::string whole = Profiles::FileName("Cat") + ".tmp";
  WriteAll(fs::path(folder) / whole, "{\"profile\": \"Cat\", \"kelm_global\": {}}");
  auto next = Restart();
  ASSERT_TRUE(next->profiles.LoadCurrent());
  EXPECT_EQ(next->profiles.Global()["gamemode"], 2);
  std::vector<std::string> left = others;
  for (const std::string& name :
       {std::string("profile_Bob.json.tmp"), std::string("profile_Cy.json.tmp"), std::string("profiles.json"), whole})
    left.push_back(name);
  left.push_back(anna);
  std::sort(left.begin(), left.end());
  EXPECT_EQ(FilesInFolder(), left);
  EXPECT_EQ(ReadAll(dir.path() / "outside.json"), "elsewhere");
  EXPECT_TRUE(
      next->log.Contains("Profiles: removed the unfinished write " + (fs::path(folder) / (anna + ".tmp")).string()));
}

TEST_F(ProfilesTest, DamagedListReportsErrorUntilAProfileIsAdded) {
  WriteAll(folder + "/profiles.json", "{\"profiles\": [\"Anna\", ");
  Engine e(Make());
  Profiles& p = e.profiles;
  EXPECT_EQ(p.Current(), "kelm_error");
  EXPECT_TRUE(p.List().empty());
  EXPECT_FALSE(p.LoadCurrent());
  // The shell hands the status on as the profile to make current; the store keeps reporting it.
  EXPECT_TRUE(p.SetCurrent("kelm_error"));
  EXPECT_TRUE(p.SaveAll());
  EXPECT_EQ(p.Current(), "kelm_error");

  ASSERT_TRUE(p.Add("Carl"));
  EXPECT_EQ(p.Current(), "Carl");
  EXPECT_EQ(ReadAll(folder + "/profiles.json.damaged-1"), "{\"profiles\": [\"Anna\", ");
  EXPECT_EQ(Restart()->profiles.List(), (std::vector<std::string>{"Carl"}));
}

// Valid JSON that no program wrote: a number too large for a double, nesting far deeper than the game writes.
std::vector<std::string> HostileJson(const std::string& inside) {
  std::string deep;
  for (int i = 0; i < 100000; ++i) deep += "{\"a\": ";
  deep += "1";
  for (int i = 0; i < 100000; ++i) deep += "}";
  return {"{" + inside + "\"n\": 1e400}", "{" + inside + "\"n\": [-1e400]}", "{" + inside + "\"deep\": " + deep + "}",
          std::string(300, '[') + std::string(300, ']')};
}

TEST_F(ProfilesTest, AnyJsonFaultInAProfileFileIsDamageAndTheFileIsKept) {
  {
    Engine e(Make());
    e.profiles.Add("Anna");
    e.profiles.SaveAll();
  }
  const std::string file = folder + "/" + Profiles::FileName("Anna");
  for (const std::string& damage : HostileJson("\"profile\": \"Anna\", \"kelm_global\": {}, ")) {
    WriteAll(file, damage);
    auto e = Restart();
    e->profiles.Global() = {{"fresh", true}};
    EXPECT_FALSE(e->profiles.LoadCurrent()) << damage.substr(0, 60);
    EXPECT_TRUE(e->profiles.IsDamaged("Anna"));
    ASSERT_TRUE(e->profiles.SaveAll());
    EXPECT_EQ(ReadAll(file + ".damaged-1"), damage);
    fs::remove(file + ".damaged-1");
  }
}

TEST_F(ProfilesTest, AnyJsonFaultInTheListIsDamageAndTheListIsKept) {
  for (const std::string& damage : HostileJson("\"profiles\": [\"Anna\"], ")) {
    WriteAll(folder + "/profiles.json", damage);
    Engine e(Make());
    EXPECT_EQ(e.profiles.Current(), "kelm_error") << damage.substr(0, 60);
    ASSERT_TRUE(e.profiles.SaveSettings());
    EXPECT_EQ(ReadAll(folder + "/profiles.json.damaged-1"), damage);
    fs::remove(folder + "/profiles.json.damaged-1");
  }
}

TEST_F(ProfilesTest, ADamagedListIsReportedUntilSeenAndItsProfilesAreFoundAgain) {
  {
    Engine e(Make());
    for (const char* n : {"Bob", "Anna"}) {
      e.profiles.Add(n);
      e.profiles.SetCurrent(n);
      e.profiles.Global() = {{"owner", n}};
      e.profiles.SaveAll();
    }
  }
  // Files that must not come back as profiles: a copy kept aside, a file that names another profile, and one
  // whose name leads to another file.
  WriteAll(folder + "/" + Profiles::FileName("Anna") + ".damaged-1", "{\"profile\": \"Anna\", \"kelm_global\": {}}");
  WriteAll(folder + "/" + Profiles::FileName("Eve"), "{\"profile\": \"Bob\", \"kelm_global\": {}}");
  WriteAll(folder + "/" + Profiles::FileName("Zed"), "{\"profile\": \"zed\", \"kelm_global\": {}}");
  WriteAll(folder + "/profiles.json", "{\"profiles\": [1e400]}");

  auto e = Restart();
  Profiles& p = e->profiles;
  EXPECT_EQ(p.Current(), "kelm_error");
  EXPECT_EQ(p.List(), (std::vector<std::string>{"Anna", "Bob"}));
  // Nothing is loaded or saved before the player is told, and writing the settings (as storing the player's
  // consent does) neither ends the report nor loses the list.
  EXPECT_FALSE(p.LoadCurrent());
  p.Global() = {{"fresh", true}};
  EXPECT_TRUE(p.SetCurrent("kelm_error"));
  EXPECT_TRUE(p.SaveAll());
  ASSERT_TRUE(p.SaveSettings());
  EXPECT_EQ(p.Current(), "kelm_error");
  EXPECT_EQ(ReadAll(folder + "/profiles.json.damaged-1"), "{\"profiles\": [1e400]}");

  p.DamageReported();
  EXPECT_EQ(p.Current(), "Anna");
  ASSERT_TRUE(p.LoadCurrent());
  EXPECT_EQ(p.Global(), (Json{{"owner", "Anna"}}));
  auto next = Restart();
  EXPECT_EQ(next->profiles.Current(), "Anna");
  EXPECT_EQ(next->profiles.List(), (std::vector<std::string>{"Anna", "Bob"}));
}

TEST_F(ProfilesTest, AListedNameTheStoreWouldRefuseIsDropped) {
  WriteAll(folder + "/profiles.json",
           R"({"profiles": ["kelm_error", "", "Anna", "kelm_noprofiles"], "current": "kelm_error"})");
  Engine e(Make());
  EXPECT_EQ(e.profiles.List(), (std::vector<std::string>{"Anna"}));
  EXPECT_EQ(e.profiles.Current(), "Anna");  // not the status, which a listed name must never pass for
}

TEST(ProfilesMemory, ADamagedListFindsItsProfilesInMemoryToo) {
  Engine e{Settings{}};
  Profiles& p = e.profiles;
  p.Add("Anna");
  p.Global() = {{"v", 1}};
  p.SaveAll();
  p.MemoryFiles()["profiles.json"] = "{";
  p.Reopen();
  EXPECT_EQ(p.Current(), "kelm_error");
  EXPECT_EQ(p.List(), (std::vector<std::string>{"Anna"}));
  ASSERT_TRUE(p.SetCurrent("Anna"));  // choosing a profile also ends the report
  EXPECT_EQ(p.Current(), "Anna");
  EXPECT_TRUE(p.LoadCurrent());
  EXPECT_EQ(p.MemoryFiles()["profiles.json.damaged-1"], "{");
}

TEST_F(ProfilesTest, AddingKeepsAFileLeftUnderTheSameName) {
  const std::string file = folder + "/" + Profiles::FileName("Anna");
  WriteAll(file, "{\"profile\": \"Anna\", \"kelm_global\": {\"old\": 1}}");
  WriteAll(folder + "/profiles.json", "{\"profiles\": []}");  // a list that does not name it
  Engine e(Make());
  ASSERT_TRUE(e.profiles.Add("Anna"));
  EXPECT_FALSE(e.profiles.LoadCurrent());  // the new profile does not inherit a stranger's save
  EXPECT_TRUE(fs::exists(file + ".old-1"));
}

TEST_F(ProfilesTest, DeleteRemovesTheFileAndMovesCurrent) {
  Engine e(Make());
  Profiles& p = e.profiles;
  for (const char* n : {"Anna", "Bob", "Carl"}) p.Add(n);
  p.SetCurrent("Bob");
  p.SaveAll();
  ASSERT_TRUE(p.Delete("Bob"));
  EXPECT_FALSE(fs::exists(p.FilePath("Bob")));
  EXPECT_EQ(p.Current(), "Anna");
  ASSERT_TRUE(p.Delete("Carl"));
  EXPECT_EQ(p.Current(), "Anna");
  EXPECT_FALSE(p.Delete("Carl"));
  ASSERT_TRUE(p.Delete("Anna"));
  EXPECT_EQ(p.Current(), "kelm_noprofiles");
  EXPECT_EQ(Restart()->profiles.Current(), "kelm_noprofiles");
}

TEST_F(ProfilesTest, ARecordReachedTwiceRoundTrips) {
  Engine e(Make());
  e.profiles.Add("Anna");
  const Json tutorial = {{"see_tutorial", {{"done", 1}, {"pages", {1, 2, 3}}}}};
  Json& g = e.profiles.Global();
  g["progress"]["std"]["see_tutorial"] = tutorial;
  g["progress"]["ext"]["see_tutorial"] = tutorial;
  ASSERT_TRUE(e.profiles.SaveAll());
  auto other = Restart();
  ASSERT_TRUE(other->profiles.LoadCurrent());
  EXPECT_EQ(other->profiles.Global()["progress"]["std"]["see_tutorial"], tutorial);
  EXPECT_EQ(other->profiles.Global()["progress"]["ext"]["see_tutorial"], tutorial);
}

// Runs the test inside an empty folder, so that any stray relative write would show.
struct InFolder {
  explicit InFolder(const fs::path& p) : old(fs::current_path()) { fs::current_path(p); }
  ~InFolder() { fs::current_path(old); }
  fs::path old;
};

TEST(ProfilesMemory, WithoutAFolderNothingTouchesTheDisk) {
  TempDir cwd;
  InFolder in(cwd.path());
  {
    Engine e{Settings{}};
    Profiles& p = e.profiles;
    ASSERT_TRUE(p.Add("Anna"));
    p.Global() = {{"v", 1}};
    ASSERT_TRUE(p.SaveAll());
    ASSERT_TRUE(p.SaveSettings());
    p.Global() = {{"v", 2}};
    ASSERT_TRUE(p.LoadCurrent());
    EXPECT_EQ(p.Global(), (Json{{"v", 1}}));
    EXPECT_EQ(p.MemoryFiles().count("profiles.json"), 1u);

    // Damage and failed writes behave as on disk.
    p.MemoryFiles()[Profiles::FileName("Anna")] = "garbage";
    EXPECT_FALSE(p.LoadCurrent());
    p.SetWriteFailure([](std::string_view) { return true; });
    EXPECT_FALSE(p.SaveAll());
    EXPECT_EQ(p.MemoryFiles()[Profiles::FileName("Anna")], "garbage");  // back in its place
    p.SetWriteFailure(nullptr);
    EXPECT_TRUE(p.SaveAll());
    EXPECT_EQ(p.MemoryFiles()[Profiles::FileName("Anna") + ".damaged-1"], "garbage");
  }
  EXPECT_TRUE(fs::is_empty(cwd.path()));
}

TEST_F(ProfilesTest, FilesForThePlayerAreCopiedFromTheAssets) {
  Settings s = Make();
  s.assets_dir = dir.str() + "/assets";
  s.documents_dir = dir.str() + "/docs";
  WriteAll(s.assets_dir + "/levels/menu/rm_extra/content/wallpaper_1.jpg", "JPEG");
  WriteAll(s.assets_dir + "/levels/menu/rm_extra/content/Vesperlore_a.mp3", "MP3");
  Engine e(s);
  Profiles& p = e.profiles;

  EXPECT_TRUE(p.CopyToDocuments("assets/levels/menu/rm_extra/content/wallpaper_1"));  // found without extension
  EXPECT_TRUE(p.CopyToDocuments("assets/levels/menu/rm_extra/content/Vesperlore_a.mp3"));
  EXPECT_EQ(ReadAll(s.documents_dir + "/wallpaper_1.jpg"), "JPEG");
  EXPECT_EQ(ReadAll(s.documents_dir + "/Vesperlore_a.mp3"), "MP3");
  EXPECT_FALSE(p.CopyToDocuments("assets/levels/menu/rm_extra/content/art_3"));
  EXPECT_FALSE(p.CopyToDocuments("assets/../profiles/profiles.json"));
  // No screensaver folder: the request is recorded only.
  EXPECT_FALSE(p.InstallScreensaver("assets/levels/menu/rm_extra/content/wallpaper_1"));

  ASSERT_EQ(p.Files().size(), 5u);
  EXPECT_TRUE(p.Files()[0].copied);
  EXPECT_EQ(p.Files()[0].dest, s.documents_dir + "/wallpaper_1.jpg");
  EXPECT_FALSE(p.Files()[2].copied);
  EXPECT_TRUE(p.Files()[3].source.empty());
  EXPECT_EQ(p.Files()[4].kind, "screensaver");
  EXPECT_FALSE(p.Files()[4].source.empty());
  EXPECT_FALSE(p.Files()[4].copied);
}

TEST_F(ProfilesTest, BackgroundSaveWritesInOrderAndTheLastStateWins) {
  Engine e(Make());
  Profiles& p = e.profiles;
  p.Add("Anna");
  for (int i = 1; i <= 20; ++i) {
    p.Global() = {{"step", i}};
    ASSERT_TRUE(p.SaveAllInBackground());
  }
  EXPECT_EQ(p.Global(), (Json{{"step", 20}})) << "the state stays with the game";
  p.Flush();
  auto other = Restart();
  ASSERT_TRUE(other->profiles.LoadCurrent());
  EXPECT_EQ(other->profiles.Global(), (Json{{"step", 20}}));
  // Every save is answered, as a save on the game's thread is.
  int saves = 0;
  for (const auto& a : p.Actions()) saves += a == "save Anna ok";
  EXPECT_EQ(saves, 20);
  for (const auto& f : FilesInFolder()) EXPECT_EQ(f.find(".tmp"), std::string::npos) << f;
  // A level start from memory still answers from memory after a background save.
  p.Global() = {{"step", 21}};
  p.SaveAllInBackground();
  EXPECT_TRUE(p.LoadCurrent(true));
  EXPECT_EQ(p.Global(), (Json{{"step", 21}}));
}

// The file keeps the layout earlier versions wrote, so either reads the other's saves; a text that is not UTF-8
// is saved with U+FFFD in its place rather than failing the save.
TEST_F(ProfilesTest, SavedFileKeepsItsLayoutAndBadTextIsReplaced) {
  Engine e(Make());
  Profiles& p = e.profiles;
  p.Add("Anna");
  const Json state = {{"progress", {{"std", {{"get_item1", {{"done", 1}}}, {"tab\tquote\"", Json::array()}}}}},
                      {"name", "bad \xff \xe2\x82"},
                      {"big", -9007199254740993},
                      {"map", Json::object()}};
  p.Global() = state;
  ASSERT_TRUE(p.SaveAllInBackground());
  p.Flush();
  const Json doc = {{"format", 1}, {"profile", "Anna"}, {"kelm_global", state}};
  EXPECT_EQ(ReadAll(p.FilePath("Anna")), doc.dump(1, '\t', false, Json::error_handler_t::replace) + "\n");
  auto other = Restart();
  ASSERT_TRUE(other->profiles.LoadCurrent());
  EXPECT_EQ(other->profiles.Global()["name"], "bad \xef\xbf\xbd \xef\xbf\xbd");
  EXPECT_EQ(other->profiles.Global()["progress"], state["progress"]);
}

TEST_F(ProfilesTest, FailedBackgroundSaveKeepsThePreviousFileAndIsReportedAsAFailedSave) {
  Engine e(Make());
  Profiles& p = e.profiles;
  const auto [file, before] = SaveThenFailWrites(p);
  p.Global() = {{"gamemode", 3}, {"big", std::string(10000, 'x')}};
  p.SaveAllInBackground();
  // Its failure is reported as a failed save is.
  p.Flush();
  EXPECT_TRUE(e.log.Contains("cannot save"));
  EXPECT_EQ(p.Actions().back(), "save Anna failed");
  EXPECT_EQ(ReadAll(file), before);
  for (const auto& f : FilesInFolder()) EXPECT_EQ(f.find(".tmp"), std::string::npos) << f;
  p.SetWriteFailure(nullptr);
  p.SaveAllInBackground();
  p.Flush();
  auto other = Restart();
  ASSERT_TRUE(other->profiles.LoadCurrent());
  EXPECT_EQ(other->profiles.Global()["gamemode"], 3);
}

// Nothing the player sees waits for the writer: a level switch starts the next level from the state in memory
// while the save is still being written. The files land in the order they were handed over, and what reads or
// removes a file waits for its writes first, so no older state comes back.
TEST_F(ProfilesTest, OnlyWhatUsesAFileWaitsForItsWritesAndTheyLandInOrder) {
  Engine e(Make());
  Profiles& p = e.profiles;
  std::mutex m;
  std::condition_variable cv;
  bool open = false, written = false;
  std::vector<std::string> order;
  p.SetWriteHold([&](const std::string& file) {
    std::unique_lock<std::mutex> lock(m);
    order.push_back(file);
    // Bounded: a wait that should not be there makes the test fail, not hang.
    cv.wait_for(lock, std::chrono::seconds(20), [&] { return open; });
    open = written = true;
  });
  p.Add("Anna");
  p.Global() = {{"v", 1}};
  EXPECT_TRUE(p.SaveAllInBackground());
  p.SettingsData()["music"] = 0.5;
  EXPECT_TRUE(p.SaveSettings());
  bool waited = true;
  Json loaded;
  e.SwitchLevel([&] {
    EXPECT_TRUE(p.LoadCurrent(true));
    loaded = p.Global();
    std::lock_guard<std::mutex> lock(m);
    waited = written;
  });
  EXPECT_FALSE(waited) << "the level switch waited for the disk";
  EXPECT_EQ(loaded, (Json{{"v", 1}}));
  {
    std::lock_guard<std::mutex> lock(m);
    open = true;
  }
  cv.notify_all();
  p.Flush();
  EXPECT_EQ(order, (std::vector<std::string>{Profiles::FileName("Anna"), "profiles.json"}));
  auto other = Restart();
  EXPECT_EQ(other->profiles.SettingsData().value("music", 0.0), 0.5);
  ASSERT_TRUE(other->profiles.LoadCurrent());
  EXPECT_EQ(other->profiles.Global(), (Json{{"v", 1}}));

  // A load from the file reads the state just handed over; a deleted profile's file does not come back.
  p.SetWriteHold(nullptr);
  p.Global() = {{"v", 2}, {"big", std::string(1 << 20, 'x')}};
  p.SaveAllInBackground();
  p.Global() = Json::object();
  ASSERT_TRUE(p.LoadCurrent(false));
  EXPECT_EQ(p.Global()["v"], 2);
  p.SaveAllInBackground();
  ASSERT_TRUE(p.Delete("Anna"));
  p.Flush();
  EXPECT_FALSE(fs::exists(folder + "/" + Profiles::FileName("Anna")));
}

int SaveFailedNotices(const Engine& e) {
  int n = 0;
  for (const auto& s : e.bus.Log()) n += s.message == msg::kSaveFailed;
  return n;
}

// A failed save is an error, never answered as a success, tried again by the next save, and told on the bus once
// until a save goes through again.
TEST_F(ProfilesTest, AFailedSaveIsAnErrorToldOnceUntilASaveGoesThroughAgain) {
  Engine e(Make());
  Profiles& p = e.profiles;
  const auto [file, before] = SaveThenFailWrites(p);
  p.Global() = {{"gamemode", 3}};
  p.SaveAllInBackground();
  p.Flush();
  EXPECT_EQ(SaveFailedNotices(e), 0) << "told between frames only";
  e.Advance(0);
  EXPECT_TRUE(e.log.Contains("Error:: Profiles: cannot save " + file));
  EXPECT_TRUE(p.SaveFailing());
  EXPECT_EQ(SaveFailedNotices(e), 1);
  // The disk holds none of it: the next save says so, and tries again.
  EXPECT_FALSE(p.SaveAllInBackground());
  EXPECT_FALSE(p.SaveAll());
  e.Advance(0);
  EXPECT_EQ(SaveFailedNotices(e), 1) << "told once";
  EXPECT_EQ(ReadAll(file), before);

  p.SetWriteFailure(nullptr);
  EXPECT_FALSE(p.SaveAllInBackground()) << "the saves before it failed";
  p.Flush();
  EXPECT_FALSE(p.SaveFailing());
  EXPECT_TRUE(p.SaveAllInBackground());
  auto other = Restart();
  ASSERT_TRUE(other->profiles.LoadCurrent());
  EXPECT_EQ(other->profiles.Global()["gamemode"], 3);

  // A new spell of failures is told again.
  p.SetWriteFailure([](std::string_view) { return true; });
  EXPECT_FALSE(p.SaveAll());
  e.Advance(0);
  EXPECT_EQ(SaveFailedNotices(e), 2);
}

// Keeps the file-size limit of this process low for its life (a quota the disk would give).
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    ::getrlimit(RLIMIT_FSIZE, &old_);
    rlimit low = old_;
    low.rlim_cur = bytes;
    ::setrlimit(RLIMIT_FSIZE, &low);
  }
  ~FileSizeLimit() { ::setrlimit(RLIMIT_FSIZE, &old_); }

 private:
  rlimit old_{};
};

TEST_F(ProfilesTest, AFileSizeLimitFailsTheSaveInsteadOfEndingTheProgram) {
  ::signal(SIGXFSZ, SIG_DFL);  // as a program starts
  Engine e(Make());
  Profiles& p = e.profiles;
  p.Add("Anna");
  p.Global() = {{"v", 1}};
  ASSERT_TRUE(p.SaveAll());
  const std::string file = p.FilePath("Anna");
  const std::string before = ReadAll(file);
  {
    FileSizeLimit limit(4096);
    p.Global() = {{"v", 2}, {"big", std::string(20000, 'x')}};
    EXPECT_FALSE(p.SaveAll());
    p.SaveAllInBackground();
    p.Flush();
  }
  EXPECT_TRUE(e.log.Contains("Error:: Profiles: cannot save"));
  EXPECT_TRUE(p.SaveFailing());
  EXPECT_EQ(ReadAll(file), before);
  EXPECT_TRUE(p.SaveAll());
}

// The copy kept of a save that is mended cannot be written: the file stays in its place, held as damaged, until a
// save can keep it aside, and it stays in its place while that save writes and after that write fails.
TEST_F(ProfilesTest, AFileWhoseCopyCannotBeWrittenStaysUntilASaveKeepsItAside) {
  Engine e(Make());
  Profiles& p = e.profiles;
  p.Add("Anna");
  p.Global() = {{"v", 1}, {"big", std::string(20000, 'x')}};
  ASSERT_TRUE(p.SaveAll());
  const std::string file = p.FilePath("Anna");
  const std::string text = ReadAll(file);
  const std::string copy = file + ".damaged-1";
  // Each way answers what KeepCopy answered.
  const std::pair<const char*, std::function<bool()>> ways[] = {{"a folder under the copy's temporary name",
                                                                 [&] {
                                                                   fs::create_directory(copy + ".tmp");
                                                                   return p.KeepCopy("Anna");
                                                                 }},
                                                                {"a file-size limit", [&] {
                                                                   FileSizeLimit limit(4096);
                                                                   return p.KeepCopy("Anna");
                                                                 }}};
  for (const auto& [why, keep_copy] : ways) {
    SCOPED_TRACE(why);
    EXPECT_FALSE(keep_copy());
    EXPECT_TRUE(p.IsDamaged("Anna"));
    EXPECT_EQ(ReadAll(file), text);
    EXPECT_FALSE(fs::exists(copy));
    p.Global() = {{"v", 2}};
    bool in_place = false;  // while the new state is written
    p.SetWriteFailure([&](std::string_view f) {
      if (f.find("profile_Anna") == std::string_view::npos) return false;
      in_place = ReadAll(file) == text;
      return true;
    });
    e.log.Clear();
    EXPECT_FALSE(p.SaveAll());
    EXPECT_TRUE(in_place);
    EXPECT_EQ(ReadAll(file), text);
    EXPECT_FALSE(fs::exists(copy));
    EXPECT_FALSE(e.log.Contains("Profiles: kept " + file)) << "no copy stands";
    EXPECT_TRUE(p.IsDamaged("Anna"));
    p.SetWriteFailure(nullptr);
    ASSERT_TRUE(p.SaveAllInBackground());
    EXPECT_EQ(ReadAll(copy), text);
    EXPECT_TRUE(e.log.Contains("Profiles: kept " + file + " as " + copy));
    EXPECT_FALSE(p.IsDamaged("Anna"));
    ASSERT_TRUE(Restart()->profiles.LoadCurrent());
    fs::remove_all(copy + ".tmp");
    fs::remove(copy);
    p.Global() = {{"v", 1}, {"big", std::string(20000, 'x')}};
    ASSERT_TRUE(p.SaveAll());
  }
}

// Only regular files of a bounded length are read, a link followed to one: anything else in the place of a
// profile's file is damaged, with its own line, and is moved aside whole (never opened, read or written through)
// before a fresh save.
TEST_F(ProfilesTest, OnlyRegularFilesOfABoundedLengthAreRead) {
  {
    Engine e(Make());
    e.profiles.Add("Anna");
    e.profiles.Global() = {{"v", 1}};
    e.profiles.SaveAll();
  }
  const fs::path file = fs::path(folder) / Profiles::FileName("Anna");
  const fs::path real = dir.path() / "real.json";
  fs::copy_file(file, real);
  struct Kind {
    const char* what;
    std::function<void()> make;
    const char* line;  // empty: the file loads
  };
  const Kind kinds[] = {
      {"a link to an endless device", [&] { fs::create_symlink("/dev/zero", file); }, "not a regular file"},
      {"a pipe", [&] { ASSERT_EQ(::mkfifo(file.c_str(), 0644), 0); }, "not a regular file"},
      {"a folder", [&] { fs::create_directory(file); }, "not a regular file"},
      {"a file too long",
       [&] {
         std::ofstream(file, std::ios::binary) << "{";
         fs::resize_file(file, Profiles::kMaxFileBytes + 1);  // sparse: nothing written
       },
       "longer than 67108864 bytes"},
      {"a link to a regular file", [&] { fs::create_symlink(real, file); }, ""},
  };
  for (const Kind& k : kinds) {
    SCOPED_TRACE(k.what);
    fs::remove(file);
    k.make();
    const fs::file_type type = fs::symlink_status(file).type();
    auto e = Restart();
    e->profiles.Global() = {{"fresh", true}};
    if (!*k.line) {
      ASSERT_TRUE(e->profiles.LoadCurrent());
      EXPECT_EQ(e->profiles.Global(), (Json{{"v", 1}}));
      continue;
    }
    EXPECT_FALSE(e->profiles.LoadCurrent());
    EXPECT_TRUE(e->profiles.IsDamaged("Anna"));
    EXPECT_TRUE(e->log.Contains("Profiles: profile \"Anna\" is damaged (" + file.string() + "): " + k.line));
    ASSERT_TRUE(e->profiles.SaveAll());
    EXPECT_EQ(fs::symlink_status(file.string() + ".damaged-1").type(), type);
    ASSERT_TRUE(Restart()->profiles.LoadCurrent());
    fs::remove_all(file.string() + ".damaged-1");
  }
}

// The same for the list of profiles (and the settings in it): a pipe or a link to a device there is a damaged list,
// and its profiles are found again, passing over a pipe among them.
TEST_F(ProfilesTest, AListThatIsNoRegularFileIsDamagedAndNotRead) {
  {
    Engine e(Make());
    e.profiles.Add("Anna");
    e.profiles.SaveAll();
  }
  const fs::path index = fs::path(folder) / Profiles::kIndexFile;
  ASSERT_EQ(::mkfifo((fs::path(folder) / Profiles::FileName("Bob")).c_str(), 0644), 0);
  const std::pair<const char*, std::function<void()>> kinds[] = {
      {"a pipe", [&] { ASSERT_EQ(::mkfifo(index.c_str(), 0644), 0); }},
      {"a link to an endless device", [&] { fs::create_symlink("/dev/zero", index); }}};
  for (const auto& [what, make] : kinds) {
    SCOPED_TRACE(what);
    fs::remove(index);
    make();
    auto e = Restart();
    EXPECT_EQ(e->profiles.Current(), Profiles::kError);
    EXPECT_TRUE(e->log.Contains("Profiles: profile list " + index.string() + " is damaged: not a regular file"));
    EXPECT_EQ(e->profiles.List(), std::vector<std::string>{"Anna"});
    e->profiles.DamageReported();
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(index)));
    EXPECT_TRUE(fs::exists(fs::symlink_status(index.string() + ".damaged-1")));
    fs::remove(index.string() + ".damaged-1");
  }
}

TEST_F(ProfilesTest, QuittingWaitsForTheWriter) {
  {
    Engine e(Make());
    e.profiles.Add("Anna");
    e.profiles.Global() = {{"big", std::string(200000, 'y')}, {"v", 7}};
    e.profiles.SaveAllInBackground();
  }
  auto other = Restart();
  ASSERT_TRUE(other->profiles.LoadCurrent());
  EXPECT_EQ(other->profiles.Global()["v"], 7);
}

// Whatever stands at a temporary name of the store (a link to a file outside the folder, a link to nothing, a pipe)
// is not written through or waited on: the write goes through, nothing outside the folder changes or appears, and
// the copy kept of a damaged file is a file of its own.
TEST_F(ProfilesTest, WritesMakeTheirTemporaryFileAfreshWhateverStandsAtItsName) {
  Engine e(Make());
  Profiles& p = e.profiles;
  p.Add("Anna");
  p.Global() = {{"v", 1}};
  ASSERT_TRUE(p.SaveAll());
  const std::string anna = p.FilePath("Anna");
  const fs::path outside = dir.path() / "outside.txt";
  const fs::path nowhere = dir.path() / "nowhere.txt";
  struct Write {
    const char* what;
    std::string tmp;
    std::function<bool()> run;
  };
  const Write writes[] = {
      {"a save", anna + ".tmp", [&] { return p.SaveAll(); }},
      {"a background save", anna + ".tmp",
       [&] {
         p.SaveAllInBackground();
         p.Flush();
         return !p.SaveFailing();
       }},
      {"the list", folder + "/profiles.json.tmp",
       [&] {
         p.SaveSettings();
         p.Flush();
         return !p.SaveFailing();
       }},
      {"a kept copy", anna + ".damaged-1.tmp", [&] { return p.KeepCopy("Anna"); }},
  };
  const std::pair<const char*, std::function<void(const std::string&)>> kinds[] = {
      {"a link to a file outside", [&](const std::string& at) { fs::create_symlink(outside, at); }},
      {"a link to nothing", [&](const std::string& at) { fs::create_symlink(nowhere, at); }},
      {"a pipe", [&](const std::string& at) { ASSERT_EQ(::mkfifo(at.c_str(), 0644), 0); }},
  };
  for (const Write& w : writes) {
    for (const auto& [kind, make] : kinds) {
      SCOPED_TRACE(std::string(w.what) + " over " + kind);
      WriteAll(outside, "outside");
      make(w.tmp);
      p.Global() = {{"v", 2}};
      EXPECT_TRUE(w.run());
      EXPECT_EQ(ReadAll(outside), "outside");
      EXPECT_FALSE(fs::exists(fs::symlink_status(nowhere)));
      EXPECT_FALSE(fs::exists(fs::symlink_status(w.tmp)));
      ASSERT_TRUE(Restart()->profiles.LoadCurrent());
      if (std::string(w.what) == "a kept copy") {
        EXPECT_EQ(fs::symlink_status(anna + ".damaged-1").type(), fs::file_type::regular);
        EXPECT_EQ(ReadAll(anna + ".damaged-1"), ReadAll(anna));
        fs::remove(anna + ".damaged-1");
      }
    }
  }
}

// A damaged profile (or list) that is a link to a file outside the folder is kept as a copy of that file's bytes,
// never as a second link to it, whether a save keeps it beside the fresh state or it is moved aside.
TEST_F(ProfilesTest, ADamagedLinkIsKeptAsACopyOfItsBytes) {
  {
    Engine e(Make());
    e.profiles.Add("Anna");
    e.profiles.SaveAll();
  }
  const std::string file = folder + "/" + Profiles::FileName("Anna");
  const fs::path outside = dir.path() / "outside.json";
  const std::pair<const char*, std::function<void(Profiles&)>> keeps[] = {
      {"by a save", [](Profiles& p) { ASSERT_TRUE(p.SaveAll()); }},
      {"moved aside", [](Profiles& p) { ASSERT_TRUE(p.KeepDamaged("Anna")); }},
      {"copied", [](Profiles& p) { ASSERT_TRUE(p.KeepCopy("Anna")); }},
  };
  // A copy is never more readable than the private file it copies.
  const auto private_file = fs::perms::owner_read | fs::perms::owner_write;
  auto mode = [](const fs::path& p) { return fs::status(p).permissions() & fs::perms::mask; };
  for (const auto& [how, keep] : keeps) {
    SCOPED_TRACE(how);
    WriteAll(outside, "{torn");
    fs::permissions(outside, private_file);
    fs::remove(file);
    fs::create_symlink(outside, file);
    auto e = Restart();
    EXPECT_FALSE(e->profiles.LoadCurrent());
    keep(e->profiles);
    EXPECT_EQ(fs::symlink_status(file + ".damaged-1").type(), fs::file_type::regular);
    EXPECT_EQ(mode(file + ".damaged-1"), private_file);
    WriteAll(outside, "changed");
    EXPECT_EQ(ReadAll(file + ".damaged-1"), "{torn");
    fs::remove(file + ".damaged-1");
  }
  // The list the same way.
  Restart()->profiles.SaveAll();
  fs::remove(fs::path(folder) / "profiles.json");
  WriteAll(outside, "{torn list");
  fs::permissions(outside, private_file);
  fs::create_symlink(outside, fs::path(folder) / "profiles.json");
  auto e = Restart();
  EXPECT_EQ(e->profiles.Current(), Profiles::kError);
  e->profiles.DamageReported();
  EXPECT_EQ(fs::symlink_status(folder + "/profiles.json.damaged-1").type(), fs::file_type::regular);
  EXPECT_EQ(mode(folder + "/profiles.json.damaged-1"), private_file);
  EXPECT_EQ(ReadAll(folder + "/profiles.json.damaged-1"), "{torn list");
  EXPECT_EQ(ReadAll(outside), "{torn list");
  EXPECT_EQ(Restart()->profiles.List(), std::vector<std::string>{"Anna"});
}

// A folder whose list is gone (or a link to nothing in its place) still lists the games saved in it: they are found
// from their files, with a log line, and the player is told as for a damaged list; a whole list left under the
// temporary name by a program killed before it took its place is the list.
TEST_F(ProfilesTest, AFolderWithoutItsListFindsItsSavedGames) {
  {
    Engine e(Make());
    for (const char* n : {"Anna", "Bob"}) {
      e.profiles.Add(n);
      e.profiles.SetCurrent(n);
      e.profiles.Global() = {{"owner", n}};
      e.profiles.SaveAll();
    }
  }
  const fs::path index = fs::path(folder) / "profiles.json";
  const std::string whole = ReadAll(index);
  for (bool link : {false, true}) {
    SCOPED_TRACE(link ? "a link to nothing" : "no list");
    fs::remove(index);
    if (link) fs::create_symlink(dir.path() / "nowhere", index);
    auto e = Restart();
    EXPECT_EQ(e->profiles.Current(), Profiles::kError);
    EXPECT_EQ(e->profiles.List(), (std::vector<std::string>{"Anna", "Bob"}));
    EXPECT_TRUE(e->log.Contains(link ? "Profiles: profile list " + index.string() + " is damaged: a link to nothing"
                                     : "Profiles: the profile list " + index.string() + " is missing"));
    e->profiles.DamageReported();
    ASSERT_TRUE(e->profiles.LoadCurrent());
    EXPECT_EQ(e->profiles.Global(), (Json{{"owner", "Anna"}}));
    EXPECT_EQ(Restart()->profiles.List(), (std::vector<std::string>{"Anna", "Bob"}));
    EXPECT_EQ(fs::exists(fs::symlink_status(index.string() + ".damaged-1")), link);
    fs::remove(index.string() + ".damaged-1");
  }
  fs::remove(index);
  WriteAll(index.string() + ".tmp", whole);
  auto e = Restart();
  EXPECT_EQ(e->profiles.Current(), "Bob");
  EXPECT_TRUE(e->log.Contains("takes its place"));
  EXPECT_EQ(ReadAll(index), whole);
  EXPECT_FALSE(fs::exists(index.string() + ".tmp"));
  // A first start in an empty folder is a new folder, without a word.
  TempDir empty;
  Settings s;
  s.profile_dir = empty.str();
  Engine fresh(s);
  EXPECT_EQ(fresh.profiles.Current(), Profiles::kNoProfiles);
  EXPECT_FALSE(fresh.log.Contains("Profiles:"));
}

// A host's storage that takes writes but refuses renames: a damaged file it can neither link nor move aside is
// never written over; the save says so, and the next save once renames work keeps it aside.
TEST(ProfilesHeld, ADamagedFileThatCannotBeKeptIsNeverWrittenOver) {
  curio::test::HeldFiles held;
  Services s;
  s.profile_storage = std::make_unique<curio::test::HeldStorage>(held);
  Engine e(Settings{}, std::move(s));
  Profiles& p = e.profiles;
  p.Add("Anna");
  ASSERT_TRUE(p.SaveAll());
  const std::string file = Profiles::FileName("Anna");
  held.files[file] = "{torn";
  EXPECT_FALSE(p.LoadCurrent());
  held.no_renames = true;
  p.Global() = {{"fresh", true}};
  EXPECT_FALSE(p.SaveAll());
  EXPECT_EQ(held.files[file], "{torn");
  EXPECT_TRUE(p.IsDamaged("Anna"));
  EXPECT_EQ(held.files.count(file + ".tmp"), 0u);
  held.no_renames = false;
  ASSERT_TRUE(p.SaveAll());
  EXPECT_EQ(held.files[file + ".damaged-1"], "{torn");
  ASSERT_TRUE(p.LoadCurrent());
  EXPECT_EQ(p.Global(), (Json{{"fresh", true}}));
}

// A program killed at any step of replacing a damaged list and a damaged profile (a storage that stops after its
// n-th change) leaves every saved game listed and loading at the next start.
TEST(ProfilesHeld, AKillAtAnyStepOfAReplacementLosesNoSavedGame) {
  curio::test::HeldFiles held;
  auto engine = [&held] {
    Services s;
    s.profile_storage = std::make_unique<curio::test::HeldStorage>(held);
    return std::make_unique<Engine>(Settings{}, std::move(s));
  };
  {
    auto e = engine();
    for (const char* n : {"Anna", "Bob"}) {
      e->profiles.Add(n);
      e->profiles.SetCurrent(n);
      e->profiles.Global() = {{"owner", n}};
      ASSERT_TRUE(e->profiles.SaveAll());
    }
  }
  held.files["profiles.json"] = "{torn";
  const std::map<std::string, std::string> start = held.files;
  bool whole_run = false;
  for (int n = 0; !whole_run; ++n) {
    SCOPED_TRACE("killed after change " + std::to_string(n));
    held.files = start;
    held.changes_left = n;
    {
      auto e = engine();
      Profiles& p = e->profiles;
      p.DamageReported();  // the fresh list replaces the damaged one
      p.SetCurrent("Anna");
      p.LoadCurrent();
      // Anna's file is held as damaged (no copy of it could be written), and the save replaces it.
      held.read_only = true;
      p.KeepCopy("Anna");
      held.read_only = false;
      p.Global()["more"] = 1;
      whole_run = p.SaveAll() && held.changes_left > 0;
    }
    held.changes_left = -1;
    auto next = engine();
    Profiles& p = next->profiles;
    if (p.Current() == Profiles::kError) p.DamageReported();
    EXPECT_EQ(p.List(), (std::vector<std::string>{"Anna", "Bob"}));
    for (const char* who : {"Anna", "Bob"}) {
      p.SetCurrent(who);
      ASSERT_TRUE(p.LoadCurrent()) << who;
      EXPECT_EQ(p.Global()["owner"], who);
    }
    ASSERT_LT(n, 50);
  }
}

// A host's storage that holds a file but does not hand it over (its read fails): that is no damage either.
class StorageThatCannotRead : public curio::test::HeldStorage {
 public:
  StorageThatCannotRead(curio::test::HeldFiles& held, std::set<std::string>& unread)
      : HeldStorage(held), unread_(unread) {}
  bool Read(const std::string& f, std::string& out) override { return !unread_.count(f) && HeldStorage::Read(f, out); }

 private:
  std::set<std::string>& unread_;
};

TEST(ProfilesHeld, AFileTheStorageHoldsButCannotReadIsLeftAsItIs) {
  curio::test::HeldFiles held;
  std::set<std::string> unread;
  auto engine = [&] {
    Services s;
    s.profile_storage = std::make_unique<StorageThatCannotRead>(held, unread);
    return std::make_unique<Engine>(Settings{}, std::move(s));
  };
  {
    auto e = engine();
    e->profiles.Add("Anna");
    e->profiles.Global() = {{"owner", "Anna"}};
    ASSERT_TRUE(e->profiles.SaveAll());
    e->profiles.SettingsData()["consent"] = 1;
    ASSERT_TRUE(e->profiles.SaveSettings());
  }
  const std::map<std::string, std::string> before = held.files;
  for (const std::string& file : {Profiles::FileName("Anna"), std::string(Profiles::kIndexFile)}) {
    SCOPED_TRACE(file);
    unread = {file};
    auto e = engine();
    Profiles& p = e->profiles;
    EXPECT_EQ(p.Current(), "Anna");
    EXPECT_EQ(p.ListUnreadable(), file == Profiles::kIndexFile);
    if (file != Profiles::kIndexFile) {
      EXPECT_FALSE(p.LoadCurrent());
      EXPECT_TRUE(p.Unreadable("Anna"));
      EXPECT_FALSE(p.IsDamaged("Anna"));
      EXPECT_FALSE(p.SaveAll());
    }
    p.SaveSettings();
    EXPECT_EQ(held.files, before);
  }
}

// The reader's bound: a file of exactly kMaxFileBytes loads, one byte more is refused unread.
TEST_F(ProfilesTest, TheReadersBoundIsInclusive) {
  {
    Engine e(Make());
    e.profiles.Add("Anna");
    e.profiles.Global() = {{"v", 1}};
    e.profiles.SaveAll();
  }
  const std::string file = folder + "/" + Profiles::FileName("Anna");
  std::string text = ReadAll(file);
  text.resize(Profiles::kMaxFileBytes, ' ');
  WriteAll(file, text);
  text.clear();
  ASSERT_EQ(fs::file_size(file), Profiles::kMaxFileBytes);
  {
    auto e = Restart();
    ASSERT_TRUE(e->profiles.LoadCurrent());
    EXPECT_EQ(e->profiles.Global(), (Json{{"v", 1}}));
  }
  fs::resize_file(file, Profiles::kMaxFileBytes + 1);  // sparse: the byte past the bound is never written
  auto e = Restart();
  EXPECT_FALSE(e->profiles.LoadCurrent());
  EXPECT_TRUE(e->log.Contains("longer than 67108864 bytes"));
}

// One program holds a profile folder: a store whose folder another program holds removes and writes nothing in it,
// and every save fails; the stores of one program share the folder.
TEST_F(ProfilesTest, AFolderAnotherProgramHoldsIsLeftAlone) {
  {
    Engine e(Make());
    e.profiles.Add("Anna");
    e.profiles.Global() = {{"v", 1}};
    ASSERT_TRUE(e.profiles.SaveAll());
    auto same_program = Restart();
    EXPECT_FALSE(same_program->profiles.FolderInUse());
    EXPECT_FALSE(e.profiles.FolderInUse());
  }
  const std::string leftover = folder + "/" + Profiles::FileName("Anna") + ".tmp";
  WriteAll(leftover, "the other program's write in flight");
  const std::vector<std::string> files = FilesInFolder();
  const std::string saved = ReadAll(folder + "/" + Profiles::FileName("Anna"));
  const int other = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);  // the other program's own hold
  ASSERT_EQ(::flock(other, LOCK_EX | LOCK_NB), 0);
  {
    auto e = Restart();
    Profiles& p = e->profiles;
    EXPECT_TRUE(p.FolderInUse());
    EXPECT_TRUE(e->log.Contains("is in use by another program"));
    EXPECT_EQ(p.Current(), "Anna");
    ASSERT_TRUE(p.LoadCurrent());
    p.Global() = {{"v", 2}};
    EXPECT_FALSE(p.SaveAll());
    EXPECT_FALSE(p.SaveAllInBackground());
    EXPECT_FALSE(p.SaveSettings());
    p.Add("Bob");
    p.Delete("Anna");
    EXPECT_EQ(FilesInFolder(), files);
    EXPECT_EQ(ReadAll(leftover), "the other program's write in flight");
    EXPECT_EQ(ReadAll(folder + "/" + Profiles::FileName("Anna")), saved);
  }
  ::close(other);
  auto e = Restart();
  EXPECT_FALSE(e->profiles.FolderInUse());
  EXPECT_FALSE(fs::exists(leftover));
}

// Every file in the folder with its bytes.
std::map<std::string, std::string> FolderBytes(const std::string& folder) {
  std::map<std::string, std::string> out;
  for (const auto& e : fs::directory_iterator(folder)) out[e.path().filename().string()] = ReadAll(e.path());
  return out;
}

// A read that fails for a reason outside the file, at its open or at its read, is tried again; failing again, it is
// no damage: the file stays in its place and listed, nothing is saved over it, and the next start reads it.
TEST_F(ProfilesTest, AReadThatFailsIsNoDamage) {
  {
    Engine e(Make());
    for (const char* n : {"Bob", "Anna"}) {
      e.profiles.Add(n);
      e.profiles.SetCurrent(n);
      e.profiles.Global() = {{"owner", n}};
      ASSERT_TRUE(e.profiles.SaveAll());
    }
    e.profiles.SettingsData()["consent"] = 1;
    ASSERT_TRUE(e.profiles.SaveSettings());
  }
  const std::map<std::string, std::string> before = FolderBytes(folder);
  const std::string anna = Profiles::FileName("Anna");
  for (int err : {EIO, EINTR, EMFILE, ENFILE})
    for (const char* call : {"open", "read"})
      for (const std::string& target : {std::string(Profiles::kIndexFile), anna})
        for (bool once : {true, false}) {
          SCOPED_TRACE(
              fmt::sprintf("%s at the %s of %s, %s", std::strerror(err), call, target, once ? "once" : "every time"));
          auto e = Restart();
          Profiles& p = e->profiles;
          int fired = 0;
          p.SetReadFault([&](const std::string& path, std::string_view c) {
            if (c != call || fs::path(path).filename() != target || (once && fired)) return 0;
            ++fired;
            return err;
          });
          p.Reopen();
          const bool list_unread = !once && target == Profiles::kIndexFile;
          const bool anna_unread = !once && target == anna;
          EXPECT_EQ(p.ListUnreadable(), list_unread);
          EXPECT_EQ(p.Current(), "Anna");
          std::vector<std::string> names = p.List();
          std::sort(names.begin(), names.end());
          EXPECT_EQ(names, (std::vector<std::string>{"Anna", "Bob"}));
          EXPECT_EQ(p.SettingsData().value("consent", 0), list_unread ? 0 : 1);
          EXPECT_EQ(p.LoadCurrent(), !anna_unread);
          EXPECT_EQ(p.Unreadable("Anna"), anna_unread);
          EXPECT_FALSE(p.IsDamaged("Anna"));
          if (anna_unread) {
            EXPECT_FALSE(p.KeepDamaged("Anna"));
            p.Global() = {{"fresh", true}};
            EXPECT_FALSE(p.SaveAll());
            EXPECT_FALSE(p.SaveAllInBackground());
          } else {
            EXPECT_EQ(p.Global(), (Json{{"owner", "Anna"}}));
          }
          p.SetCurrent("Bob");
          p.SaveSettings();
          p.SetCurrent("Anna");
          p.Flush();
          if (!once) {
            EXPECT_EQ(FolderBytes(folder), before);
          }
          for (const auto& [file, text] : FolderBytes(folder)) EXPECT_EQ(file.find(".damaged"), std::string::npos);
          e.reset();
          auto next = Restart();
          EXPECT_EQ(next->profiles.SettingsData().value("consent", 0), 1);
          ASSERT_TRUE(next->profiles.LoadCurrent());
          EXPECT_EQ(next->profiles.Global(), (Json{{"owner", "Anna"}}));
        }
}

// Where the list is missing or damaged, a profile file that cannot be read is listed by its file's name, or, where
// that name is cut short, the list found again is not written: no saved game leaves the list.
TEST_F(ProfilesTest, AListFoundAgainKeepsTheProfilesItCannotReadNow) {
  const std::string long_name(200, 'x');
  const std::vector<std::string> all = {"Anna", "Bob", long_name};
  {
    Engine e(Make());
    for (const std::string& n : all) {
      e.profiles.Add(n);
      e.profiles.SetCurrent(n);
      e.profiles.Global() = {{"owner", n}};
      ASSERT_TRUE(e.profiles.SaveAll());
    }
  }
  const fs::path index = fs::path(folder) / Profiles::kIndexFile;
  for (bool damaged : {false, true})
    for (const std::string& unread : {std::string("Anna"), long_name}) {
      SCOPED_TRACE(fmt::sprintf("%s list, %s not read", damaged ? "a damaged" : "no", unread.substr(0, 4)));
      for (const auto& [file, text] : FolderBytes(folder))
        if (file.starts_with(Profiles::kIndexFile)) fs::remove(fs::path(folder) / file);
      if (damaged) WriteAll(index, "{torn");
      {
        auto e = Restart();
        e->profiles.SetReadFault([&](const std::string& path, std::string_view) {
          return fs::path(path).filename() == Profiles::FileName(unread) ? EIO : 0;
        });
        e->profiles.Reopen();
        EXPECT_EQ(e->profiles.Current(), Profiles::kError);
        const bool named = unread == "Anna";
        EXPECT_EQ(e->profiles.HasProfile(unread), named);
        EXPECT_EQ(e->profiles.Unreadable(unread), named);
        e->profiles.DamageReported();
      }
      auto next = Restart();
      if (next->profiles.Current() == Profiles::kError) next->profiles.DamageReported();
      EXPECT_EQ(next->profiles.List(), all);
      ASSERT_TRUE(next->profiles.SetCurrent(unread));
      ASSERT_TRUE(next->profiles.LoadCurrent());
      EXPECT_EQ(next->profiles.Global(), (Json{{"owner", unread}}));
    }
}

// Where no writer thread serves the store (a host's storage), a failed write of one of the program's own files is
// told as a failed save is, once, and holds until a write of it goes through; a profile's good save in between
// does not end it.
TEST(ProfilesHeld, AFailedWriteOfAnOwnFileIsAFailedSaveUntilItIsWritten) {
  curio::test::HeldFiles held;
  Services s;
  s.profile_storage = std::make_unique<curio::test::HeldStorage>(held);
  Engine e(Settings{}, std::move(s));
  Profiles& p = e.profiles;
  p.Add("Anna");
  ASSERT_TRUE(p.SaveAll());
  const char* own = "phone_ledger.json";
  held.read_only = true;
  EXPECT_FALSE(p.KeepOwnFile(own, "{}\n"));
  p.Poll();
  EXPECT_TRUE(p.SaveFailing());
  EXPECT_EQ(SaveFailedNotices(e), 1);
  held.read_only = false;
  ASSERT_TRUE(p.SaveAll());
  EXPECT_TRUE(p.SaveFailing());
  held.read_only = true;
  EXPECT_FALSE(p.KeepOwnFile(own, "{}\n"));
  p.Poll();
  EXPECT_EQ(SaveFailedNotices(e), 1);
  held.read_only = false;
  EXPECT_TRUE(p.KeepOwnFile(own, "{}\n"));
  EXPECT_FALSE(p.SaveFailing());
  EXPECT_EQ(held.files[own], "{}\n");
  // A later failure is told again.
  held.read_only = true;
  EXPECT_FALSE(p.KeepOwnFile(own, "{}\n"));
  p.Poll();
  EXPECT_EQ(SaveFailedNotices(e), 2);
}

// A profile added in a run whose list could not be read (the list is not written in that run) is listed again by
// the next start that reads the list, with its saved game; its name stays taken, and nothing is moved aside.
TEST_F(ProfilesTest, AProfileAddedWhileTheListCannotBeReadIsFoundAtTheNextStart) {
  {
    Engine e(Make());
    e.profiles.Add("Anna");
    e.profiles.Global() = {{"owner", "Anna"}};
    ASSERT_TRUE(e.profiles.SaveAll());
  }
  const std::string list = ReadAll(fs::path(folder) / Profiles::kIndexFile);
  {
    auto e = Restart();
    e->profiles.SetReadFault([](const std::string& path, std::string_view) {
      return fs::path(path).filename() == Profiles::kIndexFile ? EIO : 0;
    });
    e->profiles.Reopen();
    ASSERT_TRUE(e->profiles.ListUnreadable());
    ASSERT_TRUE(e->profiles.Add("Cleo"));
    ASSERT_TRUE(e->profiles.SetCurrent("Cleo"));
    e->profiles.Global() = {{"owner", "Cleo"}};
    e->profiles.SaveAllInBackground();
    e->profiles.Flush();
    EXPECT_EQ(ReadAll(fs::path(folder) / Profiles::kIndexFile), list);
  }
  for (int start = 0; start < 2; ++start) {
    SCOPED_TRACE(start == 0 ? "the next start" : "the start after it");
    auto e = Restart();
    Profiles& p = e->profiles;
    EXPECT_EQ(p.List(), (std::vector<std::string>{"Anna", "Cleo"}));
    EXPECT_FALSE(p.Add("cleo"));
    ASSERT_TRUE(p.SetCurrent("Cleo"));
    ASSERT_TRUE(p.LoadCurrent());
    EXPECT_EQ(p.Global(), (Json{{"owner", "Cleo"}}));
    ASSERT_TRUE(p.SaveAll());
    for (const std::string& f : FilesInFolder()) EXPECT_EQ(f.find(".old"), std::string::npos) << f;
  }
  // Once listed, its saves are plain ones again.
  EXPECT_EQ(Json::parse(ReadAll(Restart()->profiles.FilePath("Cleo"))).count("unlisted"), 0u);
}

// A list written in the place of a damaged or missing one before the player is told (the settings stored in the
// first frame) keeps the damage to be told, so a program closed before then tells it at its next start; a start cut
// off after the damaged list got its second name gives the same bytes no third.
TEST_F(ProfilesTest, TheDamageOfAListIsToldEvenWhenAFreshListWasWrittenFirst) {
  {
    Engine e(Make());
    e.profiles.Add("Anna");
    ASSERT_TRUE(e.profiles.SaveAll());
  }
  const fs::path index = fs::path(folder) / Profiles::kIndexFile;
  for (bool damaged : {false, true}) {
    SCOPED_TRACE(damaged ? "a damaged list" : "no list");
    fs::remove(index);
    if (damaged) {
      WriteAll(index, "{torn");
      fs::create_hard_link(index, index.string() + ".damaged-1");  // as a start cut off before its write leaves it
    }
    {
      auto e = Restart();
      ASSERT_EQ(e->profiles.Current(), Profiles::kError);
      // What befell the list, for the notice.
      EXPECT_EQ(e->profiles.Notice(Profiles::kError), damaged ? "corrupt" : "missing");
      e->profiles.SettingsData()["consent"] = 1;
      ASSERT_TRUE(e->profiles.SaveSettings());
    }
    {
      auto e = Restart();
      EXPECT_EQ(e->profiles.Current(), Profiles::kError);
      EXPECT_EQ(e->profiles.Notice(Profiles::kError), damaged ? "corrupt" : "missing");
      EXPECT_EQ(e->profiles.SettingsData().value("consent", 0), 1);
      EXPECT_FALSE(e->profiles.LoadCurrent());
      e->profiles.DamageReported();
      EXPECT_EQ(e->profiles.Current(), "Anna");
      EXPECT_EQ(e->profiles.Notice(Profiles::kError), "");
    }
    EXPECT_EQ(Restart()->profiles.Current(), "Anna");
    EXPECT_EQ(ReadAll(index.string() + ".damaged-1"), damaged ? "{torn" : "");
    EXPECT_FALSE(fs::exists(index.string() + ".damaged-2"));
    fs::remove(index.string() + ".damaged-1");
  }
}

}  // namespace
