// How a host's start ends: data the game cannot start on is refused with its reason, and the game and its engine
// may go in either order.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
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
std::string ProblemAsAUser(const std::string& folder) {
  int out[2];
  if (::pipe(out) != 0) return "no pipe";
  const pid_t child = ::fork();
  if (child == 0) {
    ::close(out[0]);
    if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(3);
    const std::string problem = curio::engine::DataFolderProblem(folder);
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

TEST(DataFolder, NamesAFolderItMayNotReadByTheSystemsReason) {
  struct Case {
    const char* locked;  // under the data folder; "" is the folder itself
    const char* reason;
  };
  for (const Case& c : std::vector<Case>{
           {"strings.json", "cannot read"},
           {"scenes", "cannot read"},
           {"", "cannot reach"},
       }) {
    TempDir dir;
    fs::permissions(dir.path(), fs::perms::all);
    const std::string data = Lay(dir, Is::File, Is::Folder);
    const fs::path locked = fs::path(data) / c.locked;
    fs::permissions(locked, fs::perms::none);
    const std::string problem = ProblemAsAUser(data);
    fs::permissions(locked, fs::perms::owner_all);
    EXPECT_NE(problem.find(c.reason), std::string::npos) << problem;
    EXPECT_NE(problem.find("Permission denied"), std::string::npos) << problem;
    EXPECT_EQ(problem.find("not a"), std::string::npos) << problem;
  }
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
