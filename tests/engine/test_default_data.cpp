// The library's default data folder, as a program that names none meets it: the installed data beside the program,
// else none, and never the data of the source tree the library was built from. The test program names the source
// tree's data for every other test, so the look is made by a run of its own that leaves the library's default.
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/settings.hpp"
#include "support/fixture.hpp"

namespace curio::test {
namespace {

constexpr const char* kOwnDefault = "CURIO_TESTS_OWN_DEFAULT_DATA";

// Run by the test below in a program of its own: prints what the library gives.
TEST(DefaultDataChild, DISABLED_PrintsTheDefault) {
  ASSERT_NE(std::getenv(kOwnDefault), nullptr);
  std::printf("default data: [%s]\n", engine::DefaultAssetsDir().c_str());
}

// What the test program, run with the library's own default, prints for it; "" when the run failed.
std::string OwnDefault() {
  int out[2];
  if (::pipe(out) != 0) return "";
  const pid_t child = ::fork();
  if (child == 0) {
    ::close(out[0]);
    ::dup2(out[1], STDOUT_FILENO);
    ::setenv(kOwnDefault, "1", 1);
    ::execl("/proc/self/exe", "curio_tests", "--gtest_filter=DefaultDataChild.*", "--gtest_also_run_disabled_tests",
            static_cast<char*>(nullptr));
    ::_exit(127);
  }
  ::close(out[1]);
  std::string text;
  char buf[512];
  for (ssize_t n; (n = ::read(out[0], buf, sizeof buf)) > 0;) text.append(buf, static_cast<size_t>(n));
  ::close(out[0]);
  int status = 0;
  ::waitpid(child, &status, 0);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return "";
  const size_t at = text.find("default data: [");
  if (at == std::string::npos) return "";
  const size_t from = at + 15, to = text.find("]\n", from);
  return to == std::string::npos ? "" : "[" + text.substr(from, to - from) + "]";
}

TEST(DefaultData, AProgramWithNoDataBesideItHasNoneAndNeverTheSourceTreesData) {
  // The test program lies in the build tree, with no installed data beside it.
  const std::filesystem::path beside =
      std::filesystem::read_symlink("/proc/self/exe").parent_path() / "../share/curio/assets";
  ASSERT_FALSE(std::filesystem::exists(beside / "strings.json")) << beside;
  EXPECT_EQ(OwnDefault(), "[]");
  // This program names the source tree's data itself.
  EXPECT_EQ(engine::DefaultAssetsDir(), CURIO_SOURCE_ASSETS_DIR);
}

}  // namespace
}  // namespace curio::test
