// The profile folder's lock: it keeps a second program out where it can, a folder that cannot be locked is not
// played from, and a program that cannot write the folder keeps nobody out.
#include <fcntl.h>
#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <functional>

#include "support/fixture.hpp"

using namespace curio::engine;
using curio::test::TempDir;
namespace fs = std::filesystem;

namespace {

constexpr uid_t kNobody = 65534;

int NoLocks(int, int) {
  errno = ENOLCK;
  return -1;
}

// What a hold taken by the user "nobody", in a child process, found; the child keeps its hold until `while_held`
// has run here.
struct OtherUserHold {
  bool holding = false, in_use = false, unlocked = false;
};
OtherUserHold HoldAsOtherUser(const std::string& folder, const std::function<void()>& while_held) {
  int found[2], release[2];
  EXPECT_EQ(::pipe(found), 0);
  EXPECT_EQ(::pipe(release), 0);
  const pid_t child = ::fork();
  if (child == 0) {
    ::close(found[0]);
    ::close(release[1]);
    if (::setgroups(0, nullptr) != 0 || ::setresgid(kNobody, kNobody, kNobody) != 0 ||
        ::setresuid(kNobody, kNobody, kNobody) != 0)
      ::_exit(3);
    char answer;
    {
      FolderHold hold(folder);
      answer = static_cast<char>((hold.Holding() ? 1 : 0) | (hold.InUse() ? 2 : 0) | (hold.Unlocked().empty() ? 0 : 4));
      if (::write(found[1], &answer, 1) != 1) ::_exit(4);
      char go;
      if (::read(release[0], &go, 1) < 0) ::_exit(5);
    }
    ::_exit(0);
  }
  ::close(found[1]);
  ::close(release[0]);
  char answer = 0;
  const bool answered = ::read(found[0], &answer, 1) == 1;
  if (answered) while_held();
  ::close(release[1]);
  ::close(found[0]);
  int status = 0;
  ::waitpid(child, &status, 0);
  EXPECT_TRUE(answered && WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the child ended with " << status;
  return {(answer & 1) != 0, (answer & 2) != 0, (answer & 4) != 0};
}

class FolderHoldTest : public ::testing::Test {
 protected:
  TempDir dir;
  std::string folder = dir.str() + "/profiles";
  void SetUp() override { fs::create_directories(folder); }
};

// A file system whose locks fail: the hold says why, and the store writes nothing there, as in a held folder.
TEST_F(FolderHoldTest, AFolderThatCannotBeLockedIsNotWritten) {
  {
    FolderHold hold(folder, NoLocks);
    EXPECT_FALSE(hold.Holding());
    EXPECT_FALSE(hold.InUse());
    EXPECT_EQ(hold.Unlocked(), std::strerror(ENOLCK));
  }
  Settings s;
  s.profile_dir = folder;
  Engine e(s);
  e.profiles.SetFolderLock(NoLocks);
  EXPECT_TRUE(e.profiles.FolderInUse());
  EXPECT_TRUE(e.log.Contains("cannot be locked"));
  e.profiles.Add("Anna");
  EXPECT_FALSE(e.profiles.SaveAll());
  EXPECT_TRUE(fs::is_empty(folder));
  // The same folder with working locks is played from.
  Engine next(s);
  EXPECT_FALSE(next.profiles.FolderInUse());
  ASSERT_TRUE(next.profiles.Add("Anna"));
  EXPECT_TRUE(next.profiles.SaveAll());
}

// A user who can read the folder but not write it takes no lock, so its owner's program still holds the folder;
// one who can write it but not list it cannot lock it and is told so.
TEST_F(FolderHoldTest, OnlyAProgramThatCanWriteTheFolderLocksIt) {
  if (::geteuid() != 0) GTEST_SKIP() << "a second user is needed, which only root can become";
  ::chmod(folder.c_str(), 0755);
  const OtherUserHold reader = HoldAsOtherUser(folder, [&] {
    FolderHold owner(folder);
    EXPECT_TRUE(owner.Holding());
    EXPECT_FALSE(owner.InUse());
  });
  EXPECT_FALSE(reader.holding);
  EXPECT_FALSE(reader.in_use);
  EXPECT_FALSE(reader.unlocked);

  ASSERT_EQ(::chown(folder.c_str(), kNobody, kNobody), 0);
  ::chmod(folder.c_str(), 0300);
  const OtherUserHold writer = HoldAsOtherUser(folder, [] {});
  ::chmod(folder.c_str(), 0755);
  EXPECT_FALSE(writer.holding);
  EXPECT_TRUE(writer.unlocked);
}

}  // namespace
