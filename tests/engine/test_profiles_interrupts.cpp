// The profile store's reads and copies at the edges the other store tests leave open: a call interrupted a few
// times in a row is made again at once, and a copy of a file from outside the folder is no more readable than the
// store's own files.
#include <sys/stat.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <fmt/printf.h>

#include "support/fixture.hpp"

namespace curio::test {
namespace {

using engine::Engine;
using engine::Json;
using engine::Profiles;
namespace fs = std::filesystem;

class StoreEdges : public ::testing::Test {
 protected:
  TempDir dir;
  std::string folder = dir.str() + "/profiles";

  engine::Settings Make() const {
    engine::Settings s;
    s.profile_dir = folder;
    return s;
  }
  std::unique_ptr<Engine> Restart() const { return std::make_unique<Engine>(Make()); }
  static std::string Bytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
  }
};

// An interrupted open or read is made again at once, however many times in a row it is interrupted (up to a bound
// far above a few): the list and the saved game read as if nothing had happened. Tried again only as a whole read,
// the second try would meet the next interruption and the file would count as unreadable.
TEST_F(StoreEdges, ACallInterruptedSeveralTimesInARowStillReads) {
  {
    Engine e(Make());
    e.profiles.Add("Anna");
    e.profiles.Global() = {{"owner", "Anna"}};
    ASSERT_TRUE(e.profiles.SaveAll());
  }
  constexpr int kInARow = 5;
  for (const char* call : {"open", "read"})
    for (const std::string& target : {std::string(Profiles::kIndexFile), Profiles::FileName("Anna")}) {
      SCOPED_TRACE(fmt::sprintf("EINTR %d times in a row at the %s of %s", kInARow, call, target));
      auto e = Restart();
      int fired = 0;
      e->profiles.SetReadFault([&](const std::string& path, std::string_view c) {
        if (c != call || fs::path(path).filename() != target || fired == kInARow) return 0;
        ++fired;
        return EINTR;
      });
      e->profiles.Reopen();
      EXPECT_FALSE(e->profiles.ListUnreadable());
      EXPECT_EQ(e->profiles.List(), std::vector<std::string>{"Anna"});
      EXPECT_EQ(e->profiles.Current(), "Anna");
      ASSERT_TRUE(e->profiles.LoadCurrent());
      EXPECT_FALSE(e->profiles.Unreadable("Anna"));
      EXPECT_EQ(e->profiles.Global(), (Json{{"owner", "Anna"}}));
      EXPECT_EQ(fired, kInARow);
    }
}

// A damaged profile that is a link to a file outside the folder is kept as a copy whose permissions are the
// file's own cut down to what the store's files get: an executable file open to all gives a copy that is neither
// executable nor writable by others, and a private file a private copy.
TEST_F(StoreEdges, ACopyKeepsNoMoreOfItsFilesModeThanTheStoresFilesGet) {
  const mode_t mask = ::umask(022);  // the usual mask, so that what is left is the store's choice
  {
    Engine e(Make());
    e.profiles.Add("Anna");
    ASSERT_TRUE(e.profiles.SaveAll());
  }
  const std::string file = folder + "/" + Profiles::FileName("Anna");
  const fs::path outside = dir.path() / "outside.json";
  auto mode = [](const fs::path& p) { return fs::status(p).permissions() & fs::perms::mask; };
  using P = fs::perms;
  struct Case {
    P source, copy;
  } cases[] = {
      {P::owner_all | P::group_read | P::group_exec | P::others_read | P::others_exec,  // 0755
       P::owner_read | P::owner_write | P::group_read | P::others_read},                // 0644
      {P::all, P::owner_read | P::owner_write | P::group_read | P::others_read},        // 0777: 0644
      {P::owner_read | P::owner_write, P::owner_read | P::owner_write},                 // 0600 stays
      {P::owner_read, P::owner_read},                                                   // 0400 stays
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(fmt::sprintf("a source of mode %o", static_cast<unsigned>(c.source)));
    std::ofstream(outside, std::ios::binary | std::ios::trunc) << "{torn";
    fs::permissions(outside, c.source);
    fs::remove(file);
    fs::create_symlink(outside, file);
    auto e = Restart();
    EXPECT_FALSE(e->profiles.LoadCurrent());
    ASSERT_TRUE(e->profiles.KeepCopy("Anna"));
    EXPECT_EQ(mode(file + ".damaged-1"), c.copy);
    EXPECT_EQ(Bytes(file + ".damaged-1"), "{torn");
    fs::remove(file + ".damaged-1");
    fs::permissions(outside, P::owner_read | P::owner_write);
  }
  ::umask(mask);
}

}  // namespace
}  // namespace curio::test
