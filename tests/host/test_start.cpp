// How a host's start ends: data the game cannot start on is refused with its reason, and the game and its engine
// may go in either order.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "curio.hpp"
#include "engine/engine.hpp"
#include "support/fixture.hpp"

namespace curio::test::host_start {

namespace fs = std::filesystem;

// A data folder laid out by hand: `strings` and `scenes` say what stands at those names.
enum class Is { Missing, File, Folder };
std::string Lay(const TempDir& dir, Is strings, Is scenes) {
  const fs::path data = dir.path() / "data";
  fs::create_directories(data);
  const auto put = [](const fs::path& p, Is what, const std::string& text) {
    if (what == Is::File) std::ofstream(p) << text;
    if (what == Is::Folder) fs::create_directories(p);
  };
  put(data / "strings.json", strings, "{}");
  put(data / "scenes", scenes, "");
  return data.string();
}

TEST(DataFolder, SaysWhyAFolderIsNoGameData) {
  TempDir dir;
  std::ofstream(dir.path() / "plain") << "x";
  struct Case {
    std::string folder;
    std::string reason;  // empty: usable
  };
  for (const Case& c : std::vector<Case>{
           {"", "no data folder was given"},
           {(dir.path() / "none").string(), "does not exist"},
           {(dir.path() / "plain").string(), "is not a folder"},
           {Lay(dir, Is::Missing, Is::Folder), "has no strings.json"},
       })
    EXPECT_NE(curio::engine::DataFolderProblem(c.folder).find(c.reason), std::string::npos) << c.folder;
  for (const auto& [strings, scenes, reason] : std::vector<std::tuple<Is, Is, std::string>>{
           {Is::Folder, Is::Folder, "strings.json is not a file"},
           {Is::File, Is::Missing, "has no scenes/"},
           {Is::File, Is::File, "scenes is not a folder"},
           {Is::File, Is::Folder, ""},
       }) {
    TempDir one;
    const std::string problem = curio::engine::DataFolderProblem(Lay(one, strings, scenes));
    if (reason.empty())
      EXPECT_EQ(problem, "");
    else
      EXPECT_NE(problem.find(reason), std::string::npos) << problem;
  }
  EXPECT_EQ(curio::engine::DataFolderProblem(curio::engine::DefaultAssetsDir()), "");
}

// Root reads what it may not, so the check runs in a child that gives up root first (as the nobody user).
std::string AsAUser(const std::function<std::string()>& check) {
  int out[2];
  if (::pipe(out) != 0) return "no pipe";
  const pid_t child = ::fork();
  if (child == 0) {
    ::close(out[0]);
    if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(3);
    const std::string problem = check();
    const bool written = ::write(out[1], problem.data(), problem.size()) == static_cast<ssize_t>(problem.size());
    ::_exit(written ? 0 : 4);
  }
  ::close(out[1]);
  std::string problem;
  char buf[256];
  for (ssize_t n; (n = ::read(out[0], buf, sizeof buf)) > 0;) problem.append(buf, static_cast<size_t>(n));
  ::close(out[0]);
  int status = 0;
  ::waitpid(child, &status, 0);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return "the child failed";
  return problem;
}
std::string ProblemAsAUser(const std::string& folder) {
  return AsAUser([folder] { return curio::engine::DataFolderProblem(folder); });
}

TEST(DataFolder, NamesAFolderItMayNotReadByTheSystemsReason) {
  struct Case {
    const char* locked;  // under the data folder; "" is the folder itself
    const char* reason;
  };
  for (const Case& c : std::vector<Case>{
           {"strings.json", "cannot read"},
           {"scenes", "cannot read"},
           {"", "cannot reach"},
           // Every other part of the data too: a chapter's folder, a scene file, a folder beside the scenes.
           {"scenes/levels/level1", "cannot read"},
           {"scenes/levels/level1/rm_a.json", "cannot read"},
           {"guide", "cannot read"},
       }) {
    TempDir dir;
    fs::permissions(dir.path(), fs::perms::all);
    const std::string data = Lay(dir, Is::File, Is::Folder);
    fs::create_directories(fs::path(data) / "scenes/levels/level1");
    fs::create_directories(fs::path(data) / "guide");
    std::ofstream(fs::path(data) / "scenes/levels/level1/rm_a.json") << "{}";
    const fs::path locked = fs::path(data) / c.locked;
    fs::permissions(locked, fs::perms::none);
    const std::string problem = ProblemAsAUser(data);
    fs::permissions(locked, fs::perms::owner_all);
    EXPECT_NE(problem.find(c.reason), std::string::npos) << problem;
    EXPECT_NE(problem.find("Permission denied"), std::string::npos) << problem;
    EXPECT_EQ(problem.find("not a"), std::string::npos) << problem;
    if (*c.locked) {
      EXPECT_NE(problem.find(locked.string()), std::string::npos) << problem;
    }
  }
}

// A scene file that is there but cannot be read when its module loads (its folder or the file itself out of reach)
// reaches the host on the bus with its file and the system's reason, besides the log's error line.
TEST(UnreadableSceneFiles, AFileThatCannotBeReadAtItsLoadIsToldOnTheBus) {
  for (const char* locked : {"scenes/levels/level1", "scenes/levels/level1/rm_a.json"}) {
    TempDir dir;
    fs::permissions(dir.path(), fs::perms::all);
    const std::string data = Lay(dir, Is::File, Is::Folder);
    fs::create_directories(fs::path(data) / "scenes/levels/level1");
    std::ofstream(fs::path(data) / "scenes/levels/level1/rm_a.json") << R"({"objects": [{"name": "spr_a"}]})";
    fs::permissions(fs::path(data) / locked, fs::perms::none);
    const std::string told = AsAUser([&data] {
      curio::engine::Settings settings;
      settings.assets_dir = data;
      curio::engine::Engine engine(settings);
      std::string heard;
      engine.bus.Subscribe(curio::engine::msg::kSceneDataUnreadable, [&heard](const curio::engine::Json& f) {
        heard += f.value("file", "") + " | " + f.value("reason", "");
      });
      const bool loaded = engine.scenedata.LoadForModule("assets/levels/level1/rm_a");
      return heard + (loaded ? " loaded" : "") +
             (engine.log.Contains("Error:: Scene data: cannot read") ? "" : " unlogged");
    });
    fs::permissions(fs::path(data) / locked, fs::perms::owner_all);
    EXPECT_EQ(told, data + "/scenes/levels/level1/rm_a.json | Permission denied") << locked;
  }
}

// A profile folder its user cannot enter, list or write is named with the system's reason, as the program and the
// start refuse it; root's folders are looked at as the nobody user.
TEST(ProfileFolder, AFolderItCannotEnterListOrWriteIsNamedWithTheSystemsReason) {
  struct Case {
    fs::perms perms;
    bool nobodys;  // the folder belongs to the nobody user
    const char* reason;
  };
  for (const Case& c : std::vector<Case>{
           {fs::perms::owner_all, false, "cannot be entered (Permission denied)"},
           {fs::perms::owner_all | fs::perms::others_exec, false, "cannot be listed (Permission denied)"},
           {fs::perms::owner_all | fs::perms::others_read | fs::perms::others_exec, false,
            "cannot be written (Permission denied)"},
           {fs::perms::owner_all, true, ""},
       }) {
    TempDir dir;
    fs::permissions(dir.path(), fs::perms::all);
    const fs::path folder = dir.path() / "profiles";
    fs::create_directories(folder);
    if (c.nobodys) {
      ASSERT_EQ(::chown(folder.c_str(), 65534, 65534), 0);
    }
    fs::permissions(folder, c.perms);
    const std::string problem = AsAUser([&folder] { return curio::engine::ProfileFolderAccess(folder.string()); });
    EXPECT_EQ(problem, c.reason);
  }
  EXPECT_EQ(curio::engine::ProfileFolderAccess("/no/such/folder"), "");
}

class GameStart : public ::testing::Test {
 protected:
  TempDir dir;
  curio::engine::Settings Settings(const std::string& assets) {
    curio::engine::Settings s = curio::test::TestSettings(dir);
    s.assets_dir = assets;
    return s;
  }
};

TEST_F(GameStart, DataTheGameCannotStartOnIsRefusedWithItsReason) {
  TempDir data;
  struct Case {
    std::string assets;
    std::string reason;
  };
  for (const Case& c : std::vector<Case>{
           {(data.path() / "wrong").string(), "does not exist"},
           {"", "no data folder was given"},
       }) {
    curio::engine::Engine engine(Settings(c.assets));
    curio::game::GamePtr game = curio::game::NewGame(engine);
    const curio::game::StartResult started = curio::game::StartShell(*game);
    EXPECT_FALSE(started) << c.assets;
    EXPECT_NE(started.problem.find(c.reason), std::string::npos) << started.problem;
    EXPECT_TRUE(engine.log.Contains(c.reason)) << c.assets;
  }
  // Data that passes the look at the folder but holds no scene of the first room.
  curio::engine::Engine engine(Settings(Lay(data, Is::File, Is::Folder)));
  curio::game::GamePtr game = curio::game::NewGame(engine);
  const curio::game::StartResult started = curio::game::StartShell(*game);
  EXPECT_FALSE(started);
  EXPECT_NE(started.problem.find("entered no room"), std::string::npos) << started.problem;
}

TEST_F(GameStart, TheGamesOwnDataStartsTheFirstRoom) {
  curio::engine::Engine engine(Settings(curio::engine::DefaultAssetsDir()));
  curio::game::GamePtr game = curio::game::NewGame(engine);
  const curio::game::StartResult started = curio::game::StartShell(*game);
  EXPECT_TRUE(started) << started.problem;
  EXPECT_EQ(started.problem, "");
}

// A host's data served from elsewhere (a packed bundle) is asked through its source, not the folder.
class NoStrings : public curio::engine::AssetSource {
 public:
  bool Read(const std::string&, std::string&) override { return false; }
  bool Exists(const std::string&) override { return false; }
  std::vector<std::string> List(const std::string&) override { return {}; }
};

TEST_F(GameStart, AHostsSourceWithoutTheStringTableIsRefused) {
  curio::engine::Services services;
  services.assets = std::make_unique<NoStrings>();
  curio::engine::Engine engine(Settings(curio::engine::DefaultAssetsDir()), std::move(services));
  curio::game::GamePtr game = curio::game::NewGame(engine);
  const curio::game::StartResult started = curio::game::StartShell(*game);
  EXPECT_FALSE(started);
  EXPECT_NE(started.problem.find("strings.json is missing"), std::string::npos) << started.problem;
}

// A profile folder another program holds, or another engine of this process plays from, is refused at the start with
// its reason, and nothing is started on it; the folder is the next game's once the first has gone.
TEST_F(GameStart, AProfileFolderAnotherProgramOrEngineHoldsIsRefused) {
  const curio::engine::Settings settings = Settings(curio::engine::DefaultAssetsDir());
  {
    const int other = ::open(settings.profile_dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ASSERT_GE(other, 0);
    ASSERT_EQ(::flock(other, LOCK_EX | LOCK_NB), 0);
    curio::engine::Engine engine(settings);
    curio::game::GamePtr game = curio::game::NewGame(engine);
    const curio::game::StartResult started = curio::game::StartShell(*game);
    ::close(other);
    EXPECT_FALSE(started);
    EXPECT_NE(started.problem.find("in use by another program"), std::string::npos) << started.problem;
    EXPECT_EQ(engine.scene.Find("rm_intro"), nullptr);
  }
  EXPECT_TRUE(fs::is_empty(settings.profile_dir));
  auto first = std::make_unique<curio::engine::Engine>(settings);
  curio::game::GamePtr playing = curio::game::NewGame(*first);
  ASSERT_TRUE(curio::game::StartShell(*playing));
  {
    curio::engine::Engine second(settings);
    curio::game::GamePtr game = curio::game::NewGame(second);
    const curio::game::StartResult started = curio::game::StartShell(*game);
    EXPECT_FALSE(started);
    EXPECT_NE(started.problem.find("in use by another engine"), std::string::npos) << started.problem;
  }
  playing.reset();
  first.reset();
  curio::engine::Engine next(settings);
  curio::game::GamePtr game = curio::game::NewGame(next);
  const curio::game::StartResult started = curio::game::StartShell(*game);
  EXPECT_TRUE(started) << started.problem;
}

// The phone's back key reaches the game by one call once it has started.
TEST_F(GameStart, TheBackKeyIsTakenOnceTheGameHasStarted) {
  curio::engine::Engine engine(Settings(curio::engine::DefaultAssetsDir()));
  curio::game::GamePtr game = curio::game::NewGame(engine);
  EXPECT_FALSE(curio::game::BackKey(*game));
  ASSERT_TRUE(curio::game::StartShell(*game));
  EXPECT_TRUE(curio::game::BackKey(*game));
}

TEST_F(GameStart, TheGameAndItsEngineMayGoInEitherOrder) {
  for (const bool engine_first : {false, true}) {
    auto engine = std::make_unique<curio::engine::Engine>(Settings(curio::engine::DefaultAssetsDir()));
    curio::game::GamePtr game = curio::game::NewGame(*engine);
    ASSERT_TRUE(curio::game::StartShell(*game));
    for (int frame = 0; frame < 20; ++frame) engine->Advance(0.1);
    if (engine_first) {
      engine.reset();
      game.reset();
    } else {
      game.reset();
      engine->Advance(0.1);
      engine.reset();
    }
  }
}

}  // namespace curio::test::host_start
