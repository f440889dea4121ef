#include "engine/services.hpp"

#include <fcntl.h>
#include <sys/stat.h>

#ifdef __linux__
#include <errno.h>
#include <pthread.h>
#include <sys/inotify.h>
#include <sys/vfs.h>
#include <unistd.h>
#endif

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <sstream>
#include <typeinfo>
#include <unordered_map>
#include <unordered_set>

#include "engine/asset_watch.hpp"
#include "engine/settings.hpp"

namespace curio::engine {

Point TextMeasure::Measure(std::string_view text, std::string_view, double max_width) const {
  constexpr double kChar = 8, kLine = 16;
  double width = 0, lines = text.empty() ? 0 : 1, line = 0;
  for (unsigned char ch : text) {
    if ((ch & 0xC0) == 0x80) continue;  // count characters, not bytes
    if (ch == '\n' || (max_width > 0 && (line + 1) * kChar > max_width)) {
      width = std::max(width, line * kChar);
      lines += 1;
      line = ch == '\n' ? 0 : 1;
      continue;
    }
    line += 1;
  }
  width = std::max(width, line * kChar);
  return {width, lines * kLine};
}

bool Display::ToggleScreenMode(Settings& settings, std::string_view which) {
  if (settings.forced_screen_mode || (which != "fullscreen" && which != "widescreen")) return false;
  bool& flag = which == "fullscreen" ? settings.fullscreen : settings.widescreen;
  flag = !flag;
  return true;
}

std::optional<std::uint64_t> AssetSource::Version(const std::string&) { return std::nullopt; }

std::string AssetSource::Where(const std::string& path) const { return "assets/" + path; }

std::string AssetFolder::Where(const std::string& path) const {
  std::string file = settings_.assets_dir;
  if (!file.empty() && file.back() != '/') file += '/';
  return file + path;
}

std::string AssetSource::Unusable() {
  std::string text;
  if (!Exists("strings.json")) return Where("strings.json") + " is missing";
  if (!Read("strings.json", text)) return Where("strings.json") + " cannot be read";
  return {};
}

namespace {

// What keeps one entry of the data folder from use (empty when nothing): missing, out of reach, or of the other
// kind. Each answer says what the system answered: a folder that may not be read is not called a wrong folder.
std::string EntryProblem(const std::string& dir, const char* entry, std::filesystem::file_type want) {
  namespace fs = std::filesystem;
  std::string_view name = entry;  // a folder's entry is named with its "/" and found without it
  if (name.ends_with('/')) name.remove_suffix(1);
  const fs::path p = fs::path(dir) / name;
  std::error_code ec;
  const fs::file_type t = fs::status(p, ec).type();
  if (t == fs::file_type::not_found)
    return dir + " has no " + entry + " (the game's data folder holds strings.json and scenes/)";
  if (ec) return "cannot reach " + p.string() + ": " + ec.message();
  if (t != want) return p.string() + (want == fs::file_type::regular ? " is not a file" : " is not a folder");
  return {};
}

// What in a folder of the data cannot be read: a folder that cannot be listed or a file that cannot be opened, with
// the system's reason; empty when everything can. Folders reached by a link are listed but not walked (a link may
// lead back up), and a link that leads nowhere is nothing the data holds.
std::string UnreadableIn(const std::filesystem::path& folder, int depth) {
  namespace fs = std::filesystem;
  std::error_code ec;
  fs::directory_iterator it(folder, ec), end;
  if (ec) return "cannot read " + folder.string() + ": " + ec.message();
  for (; it != end; it.increment(ec)) {
    const fs::path p = it->path();
    std::error_code type_ec;
    const fs::file_type t = fs::status(p, type_ec).type();
    if (t == fs::file_type::not_found) continue;
    if (type_ec) return "cannot reach " + p.string() + ": " + type_ec.message();
    if (t == fs::file_type::directory) {
      std::error_code link_ec;
      if (fs::is_symlink(p, link_ec) || depth >= 64) {
        fs::directory_iterator listed(p, link_ec);
        if (link_ec) return "cannot read " + p.string() + ": " + link_ec.message();
      } else if (std::string why = UnreadableIn(p, depth + 1); !why.empty()) {
        return why;
      }
    } else if (t == fs::file_type::regular) {
      const int fd = ::open(p.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
      if (fd < 0) return "cannot read " + p.string() + ": " + std::error_code(errno, std::generic_category()).message();
      ::close(fd);
    }
  }
  if (ec) return "cannot read " + folder.string() + ": " + ec.message();
  return {};
}

}  // namespace

std::string DataFolderProblem(const std::string& dir) {
  namespace fs = std::filesystem;
  if (dir.empty())
    return "no data folder was given (Settings::assets_dir is empty and none is installed beside the program)";
  std::error_code ec;
  const fs::file_type t = fs::status(dir, ec).type();
  if (t == fs::file_type::not_found) return dir + " does not exist";
  if (ec) return "cannot reach " + dir + ": " + ec.message();
  if (t != fs::file_type::directory) return dir + " is not a folder";
  if (std::string why = EntryProblem(dir, "strings.json", fs::file_type::regular); !why.empty()) return why;
  const fs::path strings = fs::path(dir) / "strings.json";
  if (const int fd = ::open(strings.c_str(), O_RDONLY | O_CLOEXEC); fd < 0) {
    return "cannot read " + strings.string() + ": " + std::error_code(errno, std::generic_category()).message();
  } else {
    ::close(fd);
  }
  if (std::string why = EntryProblem(dir, "scenes/", fs::file_type::directory); !why.empty()) return why;
  const fs::path scenes = fs::path(dir) / "scenes";
  fs::directory_iterator list(scenes, ec);
  if (ec) return "cannot read " + scenes.string() + ": " + ec.message();
  // Every other part of the data is looked at too: a folder of it that cannot be read is found now, not at the
  // room or the dialog that needs it.
  return UnreadableIn(dir, 0);
}

std::string AssetFolder::Unusable() { return DataFolderProblem(settings_.assets_dir); }

bool AssetFolder::Read(const std::string& path, std::string& out) {
  const std::string file = Where(path);
  std::error_code ec;
  if (!std::filesystem::is_regular_file(file, ec)) return false;
  std::ifstream in(file, std::ios::binary);
  if (!in) return false;
  std::ostringstream text;
  text << in.rdbuf();
  if (in.bad()) return false;
  out = std::move(text).str();
  return true;
}

bool AssetFolder::Exists(const std::string& path) {
  std::error_code ec;
  return std::filesystem::is_regular_file(Where(path), ec);
}

std::vector<std::string> AssetFolder::List(const std::string& folder) {
  namespace fs = std::filesystem;
  std::vector<std::string> names;
  std::error_code ec;
  for (fs::directory_iterator it(Where(folder), ec), end; !ec && it != end; it.increment(ec))
    if (it->is_regular_file(ec)) names.push_back(it->path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

namespace {

std::optional<std::uint64_t> VersionOf(const struct stat& st) {
  if (!S_ISREG(st.st_mode)) return std::nullopt;
  std::uint64_t h = 1469598103934665603ull;
  for (std::uint64_t v : {static_cast<std::uint64_t>(st.st_dev), static_cast<std::uint64_t>(st.st_ino),
                          static_cast<std::uint64_t>(st.st_size), static_cast<std::uint64_t>(st.st_mtim.tv_sec),
                          static_cast<std::uint64_t>(st.st_mtim.tv_nsec)}) {
    h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
  }
  return h;
}

// What the assets folders of the process have looked up, kept while a watch on the files' folders tells that
// nothing changed there. One for the process: the folders are the same for every engine in it. Any change
// anywhere watched (or a lost event) forgets it all: changes are rare, and the next asks look again.
struct Watch {
  std::mutex mutex;
  bool wanted = true;
  int fd = -1;  // the change watch, once made; -1 before or without one
  bool failed = false;
  std::unordered_map<std::string, int> folders;                            // watched folder on disk -> its watch
  std::unordered_set<int> watches;                                         // the watches made since the last change
  std::unordered_map<std::string, std::optional<std::uint64_t>> versions;  // by file on disk
  std::uint64_t generation = 0;                                            // moves on at every change seen
  bool unwatched = false;  // a version was given since the last generation that no watch keeps
  std::string top;         // the assets folder the generation was last asked for
  std::atomic<std::uint64_t> looks{0};

  void Reset() {
    folders.clear();
    watches.clear();
    versions.clear();
    ++generation;
  }

#ifdef __linux__
  static inline std::atomic<bool> forked{false};

  // Whether the watch is there to be asked.
  bool Open() {
    // A child made by a fork shares the watch's queue with its parent: it makes its own, and leaves that one alone.
    if (forked.exchange(false) && fd >= 0) {
      ::close(fd);
      fd = -1;
      Reset();
    }
    if (fd >= 0) return true;
    if (!wanted || failed) return false;
    static const bool once = [] {
      ::pthread_atfork(nullptr, nullptr, [] { forked = true; });
      return true;
    }();
    (void)once;
    fd = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    failed = fd < 0;  // out of watches or descriptors: every ask looks at the disk
    return fd >= 0;
  }

  // Reads what the watch has told since the last time; false when it can no longer be trusted (then it is gone).
  bool Drain() {
    alignas(inotify_event) char buf[4096];
    bool changed = false;
    for (;;) {
      const ssize_t n = ::read(fd, buf, sizeof buf);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0 && errno == EAGAIN) break;
      if (n <= 0) {
        ::close(fd);
        fd = -1;
        failed = true;
        Reset();
        return false;
      }
      for (ssize_t at = 0; at + static_cast<ssize_t>(sizeof(inotify_event)) <= n;) {
        inotify_event ev;
        std::memcpy(&ev, buf + at, sizeof ev);
        // A watch given up at the last change still tells it is gone; anything else (a lost event too) is news.
        if (ev.wd < 0 || (ev.mask & IN_Q_OVERFLOW) || watches.count(ev.wd)) changed = true;
        at += static_cast<ssize_t>(sizeof(inotify_event) + ev.len);
      }
    }
    if (changed) {
      for (int wd : watches) ::inotify_rm_watch(fd, wd);
      Reset();
    }
    return true;
  }

  // 1: watched; 0: the folder is not there (its making shows in the folder above); -1: it cannot be watched.
  int WatchFolder(const std::string& folder) {
    if (folders.count(folder)) return 1;
    // A folder served over the network or by a user program may change without telling.
    struct statfs fs {};
    if (::statfs(folder.c_str(), &fs) != 0) return errno == ENOENT || errno == ENOTDIR ? 0 : -1;
    switch (static_cast<unsigned long>(fs.f_type)) {
      case 0x6969:      // NFS
      case 0x517B:      // SMB
      case 0xFE534D42:  // SMB2
      case 0xFF534D42:  // CIFS
      case 0x65735546:  // FUSE
      case 0x01021997:  // 9P
      case 0x00C36400:  // Ceph
      case 0x5346414F:  // AFS
      case 0x73757245:  // Coda
        return -1;
      default:
        break;
    }
    const int wd = ::inotify_add_watch(fd, folder.c_str(),
                                       IN_ONLYDIR | IN_CREATE | IN_DELETE | IN_MODIFY | IN_CLOSE_WRITE | IN_ATTRIB |
                                           IN_MOVED_FROM | IN_MOVED_TO | IN_DELETE_SELF | IN_MOVE_SELF);
    if (wd < 0) return errno == ENOENT || errno == ENOTDIR ? 0 : -1;
    folders.emplace(folder, wd);
    watches.insert(wd);
    return 1;
  }
#endif
};

Watch& TheWatch() {
  static Watch* const w = new Watch;  // never destroyed: asked up to the process's end
  return *w;
}

}  // namespace

std::optional<std::uint64_t> AssetFolder::Version(const std::string& path) {
  Watch& w = TheWatch();
  const std::string file = Where(path);
  auto look = [&] {
    ++w.looks;
    return FileVersion(file);
  };
#ifdef __linux__
  std::lock_guard<std::mutex> lock(w.mutex);
  if (!w.Open() || !w.Drain()) return look();
  if (auto it = w.versions.find(file); it != w.versions.end()) return it->second;
  // The folders are watched from the top down before the file is looked at, so that a change after the look is
  // seen. A folder that is not there ends the chain: whatever is made in it shows first as its making in the
  // folder above.
  bool keep = w.WatchFolder(Where("")) == 1;
  for (size_t slash = 0; keep && (slash = path.find('/', slash)) != std::string::npos; ++slash) {
    const int watched = w.WatchFolder(Where(path.substr(0, slash)));
    if (watched == 0) break;
    keep = watched == 1;
  }
  // A link's target may change where no watch sees it. A file that is no link is its own version: one look.
  ++w.looks;
  std::optional<std::uint64_t> version;
  struct stat st {};
  if (!keep) {
    version = FileVersion(file);
  } else if (::lstat(file.c_str(), &st) != 0) {
    version = std::nullopt;
  } else if (S_ISLNK(st.st_mode)) {
    keep = false;
    version = FileVersion(file);
  } else {
    version = VersionOf(st);
  }
  if (keep)
    w.versions.emplace(file, version);
  else
    w.unwatched = true;
  return version;
#else
  return look();
#endif
}

std::optional<std::uint64_t> AssetGeneration(AssetSource& source) {
#ifdef __linux__
  // A host's source, even one built on the folder, tells its versions its own way.
  if (typeid(source) != typeid(AssetFolder)) return std::nullopt;
  Watch& w = TheWatch();
  std::lock_guard<std::mutex> lock(w.mutex);
  if (!w.Open() || !w.Drain()) return std::nullopt;
  // A file no watch keeps may have changed since, or the versions were of another folder: they are asked again.
  const std::string top = source.Where("");
  if (w.unwatched || w.top != top) {
    w.unwatched = false;
    w.top = top;
    ++w.generation;
  }
  return w.generation;
#else
  (void)source;
  return std::nullopt;
#endif
}

void WatchAssetFolders(bool on) {
  Watch& w = TheWatch();
  std::lock_guard<std::mutex> lock(w.mutex);
  w.wanted = on;
#ifdef __linux__
  if (!on && w.fd >= 0) {
    ::close(w.fd);
    w.fd = -1;
  }
#endif
  w.Reset();
}

std::uint64_t AssetFolderLooks() { return TheWatch().looks; }

std::optional<std::uint64_t> FileVersion(const std::string& file) {
  struct stat st {};
  if (::stat(file.c_str(), &st) != 0) return std::nullopt;
  return VersionOf(st);
}

}  // namespace curio::engine
