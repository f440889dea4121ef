#include "engine/profiles.hpp"

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <sstream>
#include <utility>

#include <fmt/printf.h>

#include "engine/engine.hpp"
#include "engine/json_input.hpp"
#include "engine/json_output.hpp"
#include "engine/save_writer.hpp"

namespace curio::engine {

namespace fs = std::filesystem;

namespace {

constexpr int kFormat = 1;
constexpr const char* kInUseWhy = "the profile folder is in use by another program";
// What a list written in the place of a missing one keeps to be told, where a damaged one keeps "corrupt".
constexpr const char* kListMissing = "missing";
constexpr const char* kEngineInUseWhy = "the profile folder is in use by another engine of this program";
// The tag of a background write of one of the program's own files (a profile's saves are tagged by its name, which
// can never hold a space).
constexpr const char* kOwnFileTag = " own file";
// Encoded names longer than this are cut and get a hash of the whole name, so file names stay far below the
// usual 255-byte limit.
constexpr size_t kMaxEncoded = 96;
constexpr size_t kCutEncoded = 80;

bool KeptByte(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
}

// Why a text cannot be a profile name, or null when it can.
const char* Unacceptable(std::string_view n) {
  if (n.empty()) return "empty";
  if (n.size() > Profiles::kMaxNameBytes) return "too long";
  if (!IsUtf8(n)) return "not UTF-8";
  if (n == Profiles::kNoProfiles || n == Profiles::kError) return "reserved";
  return nullptr;
}
bool Acceptable(std::string_view n) { return Unacceptable(n) == nullptr; }

uint64_t Fnv1a(std::string_view s) {
  uint64_t h = 1469598103934665603ull;
  for (unsigned char c : s) {
    h ^= c;
    h *= 1099511628211ull;
  }
  return h;
}

// Whether a file name is one `Profiles::FileName` can give: "profile_", the encoded name (kept bytes and %XX with
// upper-case hex digits, no byte written as %XX that would have been kept), either whole or cut with "~" and 16
// lower-case hex digits, then ".json".
bool IsProfileFileName(std::string_view file) {
  constexpr std::string_view kPrefix = "profile_", kSuffix = ".json";
  if (file.size() <= kPrefix.size() + kSuffix.size() || !file.starts_with(kPrefix) || !file.ends_with(kSuffix))
    return false;
  std::string_view enc = file.substr(kPrefix.size(), file.size() - kPrefix.size() - kSuffix.size());
  const size_t tilde = enc.find('~');
  if (tilde != std::string_view::npos) {
    const std::string_view hash = enc.substr(tilde + 1);
    if (hash.size() != 16 ||
        !std::all_of(hash.begin(), hash.end(), [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); }))
      return false;
    enc = enc.substr(0, tilde);
    if (enc.size() + 2 < kCutEncoded || enc.size() > kCutEncoded) return false;
  } else if (enc.size() > kMaxEncoded) {
    return false;
  }
  auto hex = [](char c) { return c >= '0' && c <= '9' ? c - '0' : c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1; };
  for (size_t i = 0; i < enc.size(); ++i) {
    if (KeptByte(static_cast<unsigned char>(enc[i]))) continue;
    if (enc[i] != '%' || i + 2 >= enc.size() || hex(enc[i + 1]) < 0 || hex(enc[i + 2]) < 0) return false;
    if (KeptByte(static_cast<unsigned char>(hex(enc[i + 1]) * 16 + hex(enc[i + 2])))) return false;
    i += 2;
  }
  return !enc.empty();
}

// Whether a file name is the temporary file of a write the store makes: "<file>.tmp" of the index, of a profile's
// file or of a copy of a profile's file ("<profile file>.damaged-<n>", n from 1).
bool IsUnfinishedWrite(std::string_view file) {
  constexpr std::string_view kTmp = ".tmp";
  if (!file.ends_with(kTmp)) return false;
  std::string_view target = file.substr(0, file.size() - kTmp.size());
  if (target == Profiles::kIndexFile || IsProfileFileName(target)) return true;
  constexpr std::string_view kCopy = ".damaged-";
  const size_t at = target.rfind(kCopy);
  if (at == std::string_view::npos) return false;
  const std::string_view n = target.substr(at + kCopy.size());
  if (n.empty() || n.size() > 9 || n[0] == '0' ||
      !std::all_of(n.begin(), n.end(), [](char c) { return c >= '0' && c <= '9'; }))
    return false;
  return IsProfileFileName(target.substr(0, at));
}

// The profile a save's text belongs to, when it is a whole save whose name leads back to its file.
std::optional<std::string> SavedProfile(const std::string& text, std::string_view file = {}) {
  JsonFault fault;
  std::optional<Json> doc = ParseJson(text, fault);
  if (!doc || !doc->is_object()) return std::nullopt;
  auto owner = doc->find("profile");
  auto global = doc->find("kelm_global");
  if (owner == doc->end() || !owner->is_string() || global == doc->end() || !global->is_object()) return std::nullopt;
  std::string name = owner->get<std::string>();
  if (!file.empty() && Profiles::FileName(name) != file) return std::nullopt;
  return name;
}

std::string AsciiLower(std::string_view s) {
  std::string out(s);
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return out;
}

// The length of the last saved state's text, so the next is laid out for about as much at once. Only a hint:
// shared by every store of the process.
std::atomic<size_t> last_save_bytes{0};

// Serialises without throwing: a text that is not valid UTF-8 is saved with replacement characters rather than
// failing the whole save.
std::string Dump(const Json& j, size_t expected = 0) {
  std::string text = JsonText(j, expected);
  text += '\n';
  return text;
}

// The file an asset path names in the asset source: the exact file, or else the one file in its folder whose name
// without its extension matches (gallery files are asked for without extension).
std::string FindAsset(AssetSource& source, const std::string& rel) {
  if (source.Exists(rel)) return rel;
  const fs::path p(rel);
  const std::string folder = p.parent_path().string();
  for (const std::string& name : source.List(folder))  // sorted: the first match is the same every time
    if (fs::path(name).stem() == p.filename()) return folder.empty() ? name : folder + "/" + name;
  return {};
}

// How many interrupted writes in a row a save takes before it fails.
constexpr int kMaxWriteInterrupts = 64;

// Writes a file so that a failure at any point leaves the old file whole: a temporary file in the same folder,
// flushed to the device, then renamed over the old one. `inject` makes the write stop half-way, for tests.
// `before_rename`, when given, runs once the new file is whole and before it takes the name; its false ends the
// write with `error` set and the old file untouched.
// `fault`, when given, answers an error number for each of its calls ("open", "write", "fsync", "close",
// "rename"; 0: none), for tests.
bool AtomicWrite(const std::string& dir, const std::string& file, std::string_view content, bool inject,
                 std::string& error, const std::function<bool(std::string&)>& before_rename = {}, mode_t mode = 0644,
                 const Profiles::ReadFault* fault = nullptr) {
  std::error_code ec;
  fs::create_directories(dir, ec);
  const std::string path = (fs::path(dir) / file).string();
  const std::string tmp = path + ".tmp";
  auto injected = [&](std::string_view call) {
    const int e = fault && *fault ? (*fault)(path, call) : 0;
    if (e) errno = e;
    return e != 0;
  };
  // One program holds the folder, so whatever stands at the temporary name is no write in flight: it goes first,
  // and the file is made anew there. A link at the name is never written through, nor a pipe waited on.
  ::unlink(tmp.c_str());
  int fd = injected("open")
               ? -1
               : ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, mode);
  if (fd < 0) {
    error = std::strerror(errno);
    return false;
  }
  const size_t limit = inject ? content.size() / 2 : content.size();
  size_t done = 0;
  int err = 0;
  int interrupts = 0;
  while (done < limit) {
    ssize_t n = injected("write") ? -1 : ::write(fd, content.data() + done, limit - done);
    if (n < 0) {
      if (errno == EINTR && ++interrupts <= kMaxWriteInterrupts) continue;
      err = errno;
      break;
    }
    interrupts = 0;
    done += static_cast<size_t>(n);
  }
  if (!err && inject) err = ENOSPC;
  if (!err && (injected("fsync") || ::fsync(fd) != 0)) err = errno;
  const int close_fault = injected("close") ? errno : 0;
  if (::close(fd) != 0 && !err) err = errno;
  if (close_fault && !err) err = close_fault;
  std::string refused;
  if (!err && before_rename && !before_rename(refused)) {
    ::unlink(tmp.c_str());
    error = refused;
    return false;
  }
  if (!err && (injected("rename") || std::rename(tmp.c_str(), path.c_str()) != 0)) err = errno;
  if (err) {
    ::unlink(tmp.c_str());
    error = std::strerror(err);
    return false;
  }
  // Make the rename itself durable.
  int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dfd >= 0) {
    ::fsync(dfd);
    ::close(dfd);
  }
  return true;
}

// How many interrupted calls in a row a read takes before it gives up for now.
constexpr int kMaxInterrupts = 64;

// Reads a whole file that is a regular file (a link is followed) of at most kMaxFileBytes. Anything else (a
// folder, a device, a pipe, a file too long) is not opened, or not read past the bound, so it can neither block
// the program nor fill its memory: that is what the file is (kDamaged). A call that fails for a reason outside the
// file (EIO, EMFILE, ...) says nothing of its bytes (kFailed); an interrupted call is made again at once. `why`
// says what it is, empty for kRead and kMissing. `fault`, when given, answers an error number for each open and
// read call (0: none), for tests.
Profiles::ReadResult ReadRegularFile(const std::string& path, std::string& out, std::string& why,
                                     const Profiles::ReadFault* fault = nullptr) {
  using R = Profiles::ReadResult;
  why.clear();
  auto injected = [&](std::string_view call) {
    const int err = fault && *fault ? (*fault)(path, call) : 0;
    if (err) errno = err;
    return err != 0;
  };
  auto failed = [&](int err) {
    why = std::strerror(err);
    return R::kFailed;
  };
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) {
    if (errno == ENOENT) return R::kMissing;
    if (errno == ELOOP) {
      why = std::strerror(errno);
      return R::kDamaged;
    }
    return failed(errno);
  }
  auto too_long = [&] {
    why = fmt::sprintf("longer than %d bytes", Profiles::kMaxFileBytes);
    return R::kDamaged;
  };
  if (!S_ISREG(st.st_mode)) {
    why = "not a regular file";
    return R::kDamaged;
  }
  if (static_cast<uint64_t>(st.st_size) > Profiles::kMaxFileBytes) return too_long();
  // Non-blocking: should a pipe take the file's place between the two looks, opening it does not wait.
  int fd = -1;
  for (int tries = 0; fd < 0; ++tries) {
    fd = injected("open") ? -1 : ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0 && (errno != EINTR || tries == kMaxInterrupts)) return failed(errno);
  }
  if (::fstat(fd, &st) != 0) {
    const int err = errno;
    ::close(fd);
    return failed(err);
  }
  if (!S_ISREG(st.st_mode)) {
    ::close(fd);
    why = "not a regular file";
    return R::kDamaged;
  }
  std::string text;
  text.resize(static_cast<size_t>(st.st_size) + 1);
  size_t done = 0;
  int interrupts = 0;
  for (;;) {
    if (done == text.size()) {
      // The file grew since it was looked at.
      if (text.size() > Profiles::kMaxFileBytes) break;
      text.resize(std::min<size_t>(text.size() * 2, Profiles::kMaxFileBytes + 1));
    }
    const ssize_t n = injected("read") ? -1 : ::read(fd, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR && ++interrupts <= kMaxInterrupts) continue;
    if (n < 0) {
      const int err = errno;
      ::close(fd);
      return failed(err);
    }
    interrupts = 0;
    if (n == 0) break;
    done += static_cast<size_t>(n);
  }
  ::close(fd);
  if (done > Profiles::kMaxFileBytes) return too_long();
  text.resize(done);
  out = std::move(text);
  return R::kRead;
}

// The permissions of a copy of a file: never more than the file's own, nor more than the store's files get.
mode_t CopyMode(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 ? (st.st_mode & 0644) : 0600;
}

// A file-size limit (ulimit -f) must fail a write, not end the program with the signal it sends by default.
void IgnoreFileSizeSignal() {
  struct sigaction now {};
  if (::sigaction(SIGXFSZ, nullptr, &now) == 0 && now.sa_handler == SIG_DFL) ::signal(SIGXFSZ, SIG_IGN);
}

// The folders this program holds, each locked once through one open descriptor however many holds share it: a
// second lock of the same folder from this program would refuse itself.
struct HeldFolder {
  unsigned long long dev, ino;
  int fd;
  int holds;
};
std::mutex held_mutex;
std::vector<HeldFolder>& HeldFolders() {
  static std::vector<HeldFolder> held;
  return held;
}

// The folders a store of this program plays from (guarded by held_mutex): two engines of one process on one folder
// would each write their own list over the other's, as two programs would.
std::vector<std::pair<unsigned long long, unsigned long long>>& PlayedFolders() {
  static std::vector<std::pair<unsigned long long, unsigned long long>> played;
  return played;
}

// A token that the store plays from the folder, let go with the store; null when another store of this program
// plays from it already (or it cannot be looked at).
std::shared_ptr<void> PlayFrom(const std::string& dir) {
  struct stat st {};
  if (::stat(dir.c_str(), &st) != 0) return std::make_shared<int>(0);
  const std::pair<unsigned long long, unsigned long long> id{static_cast<unsigned long long>(st.st_dev),
                                                             static_cast<unsigned long long>(st.st_ino)};
  std::lock_guard<std::mutex> guard(held_mutex);
  auto& played = PlayedFolders();
  if (std::find(played.begin(), played.end(), id) != played.end()) return nullptr;
  played.push_back(id);
  return std::shared_ptr<void>(new int(0), [id](void* token) {
    delete static_cast<int*>(token);
    std::lock_guard<std::mutex> lock(held_mutex);
    auto& all = PlayedFolders();
    if (auto it = std::find(all.begin(), all.end(), id); it != all.end()) all.erase(it);
  });
}

}  // namespace

std::string ProfileFolderAccess(const std::string& dir) {
  struct stat st {};
  if (::stat(dir.c_str(), &st) != 0)
    return errno == ENOENT ? std::string() : fmt::sprintf("cannot be reached (%s)", std::strerror(errno));
  if (!S_ISDIR(st.st_mode)) return "is not a folder";
  for (const auto& [mode, what] : {std::pair{X_OK, "entered"}, std::pair{R_OK, "listed"}, std::pair{W_OK, "written"}})
    if (::faccessat(AT_FDCWD, dir.c_str(), mode, AT_EACCESS) != 0)
      return fmt::sprintf("cannot be %s (%s)", what, std::strerror(errno));
  return {};
}

FolderHold::FolderHold(const std::string& dir, int (*lock)(int fd, int operation)) {
  // A program that cannot write the folder saves nothing in it: holding it would only keep out its owner's game.
  if (::faccessat(AT_FDCWD, dir.c_str(), W_OK | X_OK, AT_EACCESS) != 0) return;
  const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  struct stat st {};
  if (fd < 0) {
    if (errno != ENOENT) unlocked_ = errno == EACCES ? "it cannot be listed" : std::strerror(errno);
    return;
  }
  if (::fstat(fd, &st) != 0) {
    unlocked_ = std::strerror(errno);
    ::close(fd);
    return;
  }
  dev_ = static_cast<unsigned long long>(st.st_dev);
  ino_ = static_cast<unsigned long long>(st.st_ino);
  std::lock_guard<std::mutex> guard(held_mutex);
  for (HeldFolder& h : HeldFolders()) {
    if (h.dev == dev_ && h.ino == ino_) {
      ++h.holds;
      holding_ = true;
      ::close(fd);
      return;
    }
  }
  if ((lock ? lock : ::flock)(fd, LOCK_EX | LOCK_NB) != 0) {
    if (errno == EWOULDBLOCK)
      in_use_ = true;
    else
      unlocked_ = std::strerror(errno);
    ::close(fd);
    return;
  }
  HeldFolders().push_back({dev_, ino_, fd, 1});
  holding_ = true;
}

FolderHold::~FolderHold() {
  if (!holding_) return;
  std::lock_guard<std::mutex> lock(held_mutex);
  auto& held = HeldFolders();
  for (auto it = held.begin(); it != held.end(); ++it) {
    if (it->dev != dev_ || it->ino != ino_) continue;
    if (--it->holds == 0) {
      ::close(it->fd);  // lets the lock go
      held.erase(it);
    }
    return;
  }
}

Profiles::Profiles(Engine& engine) : engine_(engine) {}

// Quitting waits for the writer, and what it did still reaches the log.
Profiles::~Profiles() { Flush(); }

void Profiles::Collect() {
  if (!writer_) return;
  for (const SaveWriter::Result& r : writer_->Take()) {
    if (!r.ok) engine_.log.Error(fmt::sprintf("Profiles: cannot save %s: %s", Path(r.file), r.error));
    if (r.file == kIndexFile) {
      // A written index says nothing of the saved state; a failed one is written again by the next save.
      index_dirty_ = !r.ok;
      if (!r.ok) Saved(false);
      if (r.tag == "settings") Note(r.ok ? "settings ok" : "settings failed");
      continue;
    }
    // The program's own files say nothing of the profile's saved state, but a failed one is a failed save.
    if (r.tag == kOwnFileTag) {
      OwnWritten(r.file, r.ok);
      continue;
    }
    Saved(r.ok);
    if (r.ok) told_.erase(r.tag);
    for (int i = 0; i < r.requests; ++i) Note("save " + r.tag + (r.ok ? " ok" : " failed"));
  }
}

void Profiles::Settle(const std::string& file) {
  if (writer_ && writer_->Pending(file)) writer_->Wait();
  Collect();
}

bool Profiles::Background() const { return !dir_.empty() && !engine_.profile_storage() && !in_use_; }

void Profiles::Hand(const std::string& file, std::string bytes, const std::string& tag) {
  if (!writer_) {
    writer_ = std::make_unique<SaveWriter>(
        [this, dir = dir_](const std::string& f, const std::string& b, bool inject, std::string& error) {
          if (hold_) hold_(f);
          return AtomicWrite(dir, f, b, inject, error, {}, 0644, &write_fault_);
        });
  }
  writer_->Put(file, std::move(bytes), tag, fail_write_ && fail_write_(file));
}

void Profiles::Saved(bool ok) {
  if (!ok) {
    failing_ = true;
    if (!failure_told_) failure_told_ = notice_due_ = true;
  } else if (!index_dirty_) {
    failing_ = false;
    // A file of the program's own that is still not written keeps the failure told.
    if (own_failing_.empty()) failure_told_ = false;
  }
}

void Profiles::OwnWritten(const std::string& file, bool ok) {
  if (ok) {
    if (own_failing_.erase(file) != 0 && own_failing_.empty() && !failing_) failure_told_ = false;
    return;
  }
  own_failing_.insert(file);
  if (!failure_told_) failure_told_ = notice_due_ = true;
}

bool Profiles::OwnFileFailing(std::string_view file) {
  Collect();
  return own_failing_.count(std::string(file)) != 0;
}

void Profiles::Flush() {
  if (!writer_) return;
  writer_->Wait();
  Collect();
}

void Profiles::Poll() {
  Collect();
  // Told between frames, never from inside the save that failed.
  if (notice_due_) {
    notice_due_ = false;
    engine_.bus.Send(msg::kSaveFailed, Json{{"profile", current_}});
  }
}

namespace {
// A plain file name in the folder that is none of the store's own files (the index, a profile's, a write's).
bool OwnFileName(const std::string& name) {
  return !name.empty() && name[0] != '.' && name.find('/') == std::string::npos &&
         name.find('\0') == std::string::npos && name != Profiles::kIndexFile && !IsProfileFileName(name) &&
         !name.ends_with(".tmp");
}
}  // namespace

bool Profiles::KeepOwnFile(std::string_view file, std::string_view bytes) {
  const std::string name(file);
  if (!OwnFileName(name)) {
    engine_.log.Error("Profiles: refused to keep the file " + name);
    return false;
  }
  Open();
  if (own_unread_.count(name)) {
    engine_.log.Write(fmt::sprintf("Profiles: %s is not written in this run: it could not be read", Path(name)));
    return false;
  }
  // A damaged file goes aside before anything is written in its place; where it cannot, it stays as it is.
  if (own_damaged_.count(name) && !KeepOwnFileAside(name)) {
    engine_.log.Error(
        fmt::sprintf("Profiles: cannot save %s: the damaged file in its place cannot be kept aside", Path(name)));
    OwnWritten(name, false);
    return false;
  }
  if (Background()) {
    Hand(name, std::string(bytes), kOwnFileTag);
    return true;
  }
  const bool ok = WriteOwnNow(name, bytes);
  OwnWritten(name, ok);
  return ok;
}

bool Profiles::WriteOwnNow(const std::string& file, std::string_view bytes) {
  const bool inject = fail_write_ && fail_write_(file);
  std::string error = "write failed";
  bool ok = false;
  if (ProfileStorage* host = engine_.profile_storage()) {
    ok = !inject && host->Write(file, bytes);
  } else if (in_use_) {
    error = in_use_why_;
  } else if (dir_.empty()) {
    if ((ok = !inject)) memory_[file] = std::string(bytes);
  } else {
    ok = AtomicWrite(dir_, file, bytes, inject, error, {}, 0644, &write_fault_);
  }
  if (!ok) engine_.log.Error(fmt::sprintf("Profiles: cannot save %s: %s", Path(file), error));
  return ok;
}

bool Profiles::ReadOwnFile(std::string_view file, std::string& out, std::string& why) {
  return ReadKeptFile(file, out, why) == ReadResult::kRead;
}

Profiles::ReadResult Profiles::ReadKeptFile(std::string_view file, std::string& out, std::string& why) {
  const std::string name(file);
  why.clear();
  if (name.empty() || name[0] == '.' || name.find('/') != std::string::npos) return ReadResult::kMissing;
  Open();
  Settle(name);
  const ReadResult got = Read(name, out, &why);
  if (got == ReadResult::kFailed) {
    engine_.log.Write(
        fmt::sprintf("Profiles: %s cannot be read now (%s); it is left as it is, and not written in "
                     "this run",
                     Path(name), why));
    own_unread_.insert(name);
  } else {
    own_unread_.erase(name);
  }
  if (got == ReadResult::kDamaged) own_damaged_.insert(name);
  return got;
}

bool Profiles::KeepOwnFileAside(std::string_view file) {
  const std::string name(file);
  if (!OwnFileName(name) || own_unread_.count(name)) return false;
  Open();
  Settle(name);
  if (!FileExists(name)) {
    own_damaged_.erase(name);
    return true;
  }
  // Found damaged: the player is told, whichever way its bytes are kept.
  own_damage_due_ = true;
  if (MoveAside(name, "damaged").empty()) {
    own_damaged_.insert(name);
    return false;
  }
  own_damaged_.erase(name);
  return true;
}

const std::vector<std::string>& Profiles::Actions() const {
  // Reading the list is a test's or the trace's look at what the store did: the writer's part is included.
  const_cast<Profiles*>(this)->Flush();
  return actions_;
}

std::string Profiles::FileName(std::string_view name) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string enc;
  enc.reserve(name.size() * 3);
  for (unsigned char c : name) {
    if (KeptByte(c)) {
      enc += static_cast<char>(c);
    } else {
      enc += '%';
      enc += kHex[c >> 4];
      enc += kHex[c & 15];
    }
  }
  if (enc.size() > kMaxEncoded) {
    size_t cut = kCutEncoded;
    // Never split a %XX triple.
    if (enc[cut - 1] == '%')
      cut -= 1;
    else if (cut >= 2 && enc[cut - 2] == '%')
      cut -= 2;
    enc.resize(cut);
    // '~' is never kept by the encoding, so a cut name cannot equal an uncut one.
    enc += fmt::sprintf("~%016x", Fnv1a(name));
  }
  return "profile_" + enc + ".json";
}

std::string Profiles::Path(const std::string& file) const {
  return dir_.empty() ? file : (fs::path(dir_) / file).string();
}

std::string Profiles::FilePath(std::string_view name) {
  Flush();
  Open();
  return Path(FileName(name));
}

// ---- storage: the profile folder, or files in memory ----

bool Profiles::ReadFile(const std::string& file, std::string& out, std::string* refused) const {
  std::string why;
  const bool ok = Read(file, out, &why) == ReadResult::kRead;
  if (refused) *refused = why;
  return ok;
}

Profiles::ReadResult Profiles::Read(const std::string& file, std::string& out, std::string* why) const {
  std::string reason;
  ReadResult got = ReadResult::kMissing;
  // A read that fails for a reason outside the file is tried once more before the file counts as unreadable now.
  for (int attempt = 0; attempt < 2; ++attempt) {
    reason.clear();
    if (ProfileStorage* host = engine_.profile_storage()) {
      if (read_fault_ && read_fault_(file, "read") != 0) {
        reason = "the storage cannot read it";
        got = ReadResult::kFailed;
      } else if (host->Read(file, out)) {
        got = ReadResult::kRead;
      } else if (host->Exists(file)) {
        // A file the storage holds but does not hand over is not read now; nothing says its bytes are wrong.
        reason = "the storage cannot read it";
        got = ReadResult::kFailed;
      } else {
        got = ReadResult::kMissing;
      }
    } else if (dir_.empty()) {
      auto it = memory_.find(file);
      if (read_fault_ && it != memory_.end() && read_fault_(file, "read") != 0) {
        reason = "read failed";
        got = ReadResult::kFailed;
      } else if (it == memory_.end()) {
        got = ReadResult::kMissing;
      } else {
        out = it->second;
        got = ReadResult::kRead;
      }
    } else {
      got = ReadRegularFile(Path(file), out, reason, &read_fault_);
    }
    if (got != ReadResult::kFailed) break;
  }
  if (why) *why = reason;
  return got;
}

std::string Profiles::KeptAlready(const std::string& file, const char* tag) const {
  std::string text;
  if (Read(file, text) != ReadResult::kRead) return {};
  for (int n = 1;; ++n) {
    const std::string kept = fmt::sprintf("%s.%s-%d", file, tag, n);
    if (!FileExists(kept)) return {};
    std::string other;
    if (Read(kept, other) == ReadResult::kRead && other == text) return kept;
  }
}

std::optional<std::string> Profiles::NameOfFile(std::string_view file) {
  if (!IsProfileFileName(file) || file.find('~') != std::string_view::npos) return std::nullopt;
  const std::string_view enc = file.substr(8, file.size() - 8 - 5);
  auto hex = [](char c) { return c >= '0' && c <= '9' ? c - '0' : c - 'A' + 10; };
  std::string name;
  for (size_t i = 0; i < enc.size(); ++i) {
    if (enc[i] != '%') {
      name += enc[i];
      continue;
    }
    name += static_cast<char>(hex(enc[i + 1]) * 16 + hex(enc[i + 2]));
    i += 2;
  }
  if (!Acceptable(name) || FileName(name) != file) return std::nullopt;
  return name;
}

bool Profiles::FileExists(const std::string& file) const {
  if (ProfileStorage* host = engine_.profile_storage()) return host->Exists(file);
  if (dir_.empty()) return memory_.count(file) != 0;
  // Whatever stands at the name counts, a link to nothing too: no name taken is ever written over.
  std::error_code ec;
  return fs::exists(fs::symlink_status(Path(file), ec));
}

bool Profiles::WriteFile(const std::string& file, std::string_view content) {
  const bool inject = fail_write_ && fail_write_(file);
  auto failed = [&](const std::string& why) {
    engine_.log.Error(fmt::sprintf("Profiles: cannot save %s: %s", Path(file), why));
    Saved(false);
    return false;
  };
  if (ProfileStorage* host = engine_.profile_storage(); host && (inject || !host->Write(file, content))) {
    return failed("write failed");
  } else if (host) {
    return true;
  }
  if (in_use_) return failed(in_use_why_);
  if (dir_.empty()) {
    if (inject) return failed("write failed");
    memory_[file] = std::string(content);
    return true;
  }
  std::string error;
  if (!AtomicWrite(dir_, file, content, inject, error, {}, 0644, &write_fault_)) return failed(error);
  return true;
}

bool Profiles::RemoveFile(const std::string& file) {
  if (ProfileStorage* host = engine_.profile_storage()) return host->Remove(file);
  if (in_use_) return false;
  if (dir_.empty()) return memory_.erase(file) != 0;
  std::error_code ec;
  return fs::remove(Path(file), ec);
}

bool Profiles::RenameFile(const std::string& from, const std::string& to, std::string& error) {
  if (ProfileStorage* host = engine_.profile_storage()) {
    if (host->Rename(from, to)) return true;
    error = "rename refused";
    return false;
  }
  if (in_use_) {
    error = in_use_why_;
    return false;
  }
  if (dir_.empty()) {
    auto it = memory_.find(from);
    if (it == memory_.end()) {
      error = "no such file";
      return false;
    }
    std::string text = std::move(it->second);
    memory_.erase(it);
    memory_[to] = std::move(text);
    return true;
  }
  if (const int err = write_fault_ ? write_fault_(Path(from), "rename") : 0) {
    error = std::strerror(err);
    return false;
  }
  std::error_code ec;
  fs::rename(Path(from), Path(to), ec);
  if (ec) error = ec.message();
  return !ec;
}

std::string Profiles::AsideName(const std::string& file, const char* tag) const {
  for (int n = 1;; ++n) {
    std::string target = fmt::sprintf("%s.%s-%d", file, tag, n);
    if (!FileExists(target)) return target;
  }
}

std::string Profiles::CopyLinked(const std::string& file, const std::string& target) {
  if (dir_.empty() || engine_.profile_storage() || in_use_) return {};
  std::error_code ec;
  if (fs::symlink_status(Path(file), ec).type() != fs::file_type::symlink) return {};
  std::string text;
  // A link to what is no file of bounded length (a device, a folder) is kept as the link it is.
  if (Read(file, text) != ReadResult::kRead) return {};
  std::string error;
  if (!AtomicWrite(dir_, target, text, fail_write_ && fail_write_(target), error, {}, CopyMode(Path(file)),
                   &write_fault_)) {
    engine_.log.Write(fmt::sprintf("Profiles: cannot keep a copy of %s: %s", Path(file), error));
    return {};
  }
  return target;
}

std::string Profiles::MoveAside(const std::string& file, const char* tag, bool tell) {
  if (!FileExists(file)) return {};
  const std::string target = AsideName(file, tag);
  // A link is kept by a copy of what it leads to: a second link would keep nothing should that file change.
  if (!CopyLinked(file, target).empty()) {
    RemoveFile(file);
  } else if (std::string error; !RenameFile(file, target, error)) {
    engine_.log.Write(fmt::sprintf("Profiles: cannot move %s aside: %s", Path(file), error));
    return {};
  }
  if (tell) TellKept(file, target);
  return target;
}

std::string Profiles::LinkAside(const std::string& file, const char* tag) {
  if (dir_.empty() || engine_.profile_storage() || in_use_ || !FileExists(file)) return {};
  const std::string target = AsideName(file, tag);
  if (!CopyLinked(file, target).empty()) return target;
  if ((write_fault_ && write_fault_(Path(file), "link") != 0) || ::link(Path(file).c_str(), Path(target).c_str()) != 0)
    return {};
  return target;
}

void Profiles::TellKept(const std::string& file, const std::string& kept) {
  engine_.log.Write(fmt::sprintf("Profiles: kept %s as %s", Path(file), Path(kept)));
  Note("keep " + file + " -> " + kept);
}

bool Profiles::MoveBack(const std::string& kept, const std::string& file) {
  std::string error;
  const bool ok = RenameFile(kept, file, error);
  engine_.log.Write(
      fmt::sprintf(ok ? "Profiles: put %s back as %s" : "Profiles: cannot put %s back as %s", Path(kept), Path(file)));
  return ok;
}

Profiles::Replaced Profiles::ReplaceDamaged(const std::string& file, std::string_view content) {
  if (!FileExists(file)) return WriteFile(file, content) ? Replaced::kSaved : Replaced::kFailed;
  // A start cut off while it replaced the same damage has kept these bytes already: no second name for them.
  if (std::string kept = KeptAlready(file, "damaged"); !kept.empty()) {
    engine_.log.Write(fmt::sprintf("Profiles: a copy of %s as it is stands already as %s", Path(file), Path(kept)));
    return WriteFile(file, content) ? Replaced::kSaved : Replaced::kFailed;
  }
  // A second name for the damaged file (where the folder has them): its own name never lacks a file.
  if (std::string kept = LinkAside(file, "damaged"); !kept.empty()) {
    if (WriteFile(file, content)) {
      TellKept(file, kept);
      return Replaced::kSaved;
    }
    RemoveFile(kept);  // the damaged file is still in its place, and the next save keeps it again
    return Replaced::kFailed;
  }
  // Else it is moved aside, but only once the new file is whole beside it: a program killed in between leaves the
  // new file under its temporary name, which the next start takes (`TakeLeftWrite`).
  std::string kept;
  bool refused = false;
  auto keep = [&](std::string& why) {
    kept = MoveAside(file, "damaged", false);
    refused = kept.empty() && FileExists(file);
    if (refused) why = "the damaged file cannot be kept aside";
    return !refused;
  };
  bool ok = false;
  if (!dir_.empty() && !engine_.profile_storage() && !in_use_) {
    std::string error;
    ok = AtomicWrite(dir_, file, content, fail_write_ && fail_write_(file), error, keep, 0644, &write_fault_);
    if (!ok) {
      engine_.log.Error(fmt::sprintf("Profiles: cannot save %s: %s", Path(file), error));
      Saved(false);
    }
  } else {
    const std::string tmp = file + ".tmp";
    if (!WriteFile(tmp, content)) return Replaced::kFailed;
    std::string why, error;
    if (!keep(why)) {
      RemoveFile(tmp);
    } else if (!(ok = RenameFile(tmp, file, error))) {
      engine_.log.Error(fmt::sprintf("Profiles: cannot save %s: %s", Path(file), error));
      RemoveFile(tmp);
    }
    if (!ok) Saved(false);
  }
  if (ok) {
    if (!kept.empty()) TellKept(file, kept);
    return Replaced::kSaved;
  }
  if (refused) return Replaced::kRefused;
  // The damaged file goes back to its place, so the profile is never left without its file.
  if (!kept.empty() && !MoveBack(kept, file)) TellKept(file, kept);
  return Replaced::kFailed;
}

bool Profiles::TakeLeftWrite(const std::string& file, const std::function<bool(const std::string&)>& whole,
                             bool* unread) {
  if (in_use_ || FileExists(file)) return false;
  const std::string tmp = file + ".tmp";
  if (!dir_.empty() && !engine_.profile_storage()) {
    // Only a file the store made: a link or anything else of that name is left as it is.
    std::error_code ec;
    if (fs::symlink_status(Path(tmp), ec).type() != fs::file_type::regular) return false;
  }
  std::string text, why;
  const ReadResult got = Read(tmp, text, &why);
  if (got == ReadResult::kFailed) {
    engine_.log.Write(fmt::sprintf("Profiles: %s is missing, and the write %s left beside it cannot be read now (%s)",
                                   Path(file), Path(tmp), why));
    if (unread) *unread = true;
    return false;
  }
  if (got != ReadResult::kRead) return false;
  if (!whole(text)) {
    if (RemoveFile(tmp)) engine_.log.Write(fmt::sprintf("Profiles: removed the unfinished write %s", Path(tmp)));
    return false;
  }
  std::string error;
  if (!RenameFile(tmp, file, error)) {
    engine_.log.Write(fmt::sprintf("Profiles: cannot put %s in the place of %s: %s", Path(tmp), Path(file), error));
    return false;
  }
  engine_.log.Write(fmt::sprintf("Profiles: %s was missing; the whole write %s left beside it takes its place",
                                 Path(file), Path(tmp)));
  Note("taken " + tmp);
  return true;
}

// ---- the index ----

void Profiles::Open() {
  if (opened_) return;
  opened_ = true;
  dir_ = engine_.settings.profile_dir;
  in_use_ = false;
  names_.clear();
  current_.clear();
  notices_.clear();
  index_damaged_ = false;
  damage_unreported_ = false;
  index_dirty_ = false;
  list_held_ = false;
  unreadable_.clear();
  settings_ = Json::object();
  auto parses_as_list = [](const std::string& text) {
    JsonFault fault;
    std::optional<Json> doc = ParseJson(text, fault);
    return doc && doc->is_object() && doc->contains("profiles") && (*doc)["profiles"].is_array();
  };
  if (!dir_.empty() && !engine_.profile_storage()) {
    IgnoreFileSizeSignal();
    std::error_code ec;
    fs::create_directories(dir_, ec);
    // Nothing of the folder is removed or written before it is held.
    folder_hold_ = std::make_unique<FolderHold>(dir_, folder_lock_);
    // A folder that cannot be locked is left alone as a held one is: a second program could be writing there.
    in_use_ = folder_hold_->InUse() || !folder_hold_->Unlocked().empty();
    in_use_why_ =
        folder_hold_->InUse() ? kInUseWhy : "the profile folder cannot be locked: " + folder_hold_->Unlocked();
    if (folder_hold_->InUse()) {
      engine_.log.Error(
          fmt::sprintf("Profiles: the profile folder %s is in use by another program; nothing is saved "
                       "in it",
                       dir_));
      Note("folder in use");
    } else if (in_use_) {
      engine_.log.Error(fmt::sprintf("Profiles: the profile folder %s cannot be locked (%s); nothing is saved in it",
                                     dir_, folder_hold_->Unlocked()));
      Note("folder unlocked");
    } else {
      TakeLeftWrite(kIndexFile, parses_as_list, &list_held_);
      RemoveUnfinishedWrites();
    }
  } else {
    TakeLeftWrite(kIndexFile, parses_as_list, &list_held_);
  }

  std::string text, refused;
  const ReadResult got = Read(kIndexFile, text, &refused);
  if (got == ReadResult::kFailed) {
    // Nothing says the list is damaged: it stays as it is, and its profiles are found from their files meanwhile.
    engine_.log.Write(
        fmt::sprintf("Profiles: the profile list %s cannot be read now (%s); it is left as it is, "
                     "and the profiles are found again from their files",
                     Path(kIndexFile), refused));
    list_held_ = true;
    Note("index unreadable");
    FindProfileFiles();
    return;
  }
  if (got == ReadResult::kMissing) {
    if (FileExists(kIndexFile)) {
      refused = "a link to nothing";
    } else {
      // No list: a new folder, unless profiles were saved in it. Those are found as a damaged list's are.
      FindProfileFiles();
      if (!names_.empty()) {
        engine_.log.Write(
            fmt::sprintf("Profiles: the profile list %s is missing; the profiles are found again from "
                         "their files",
                         Path(kIndexFile)));
        damage_unreported_ = true;
        notices_[kError] = kListMissing;
        Note("index missing");
      }
      return;
    }
  }
  JsonFault fault;
  std::optional<Json> parsed;
  if (refused.empty()) parsed = ParseJson(text, fault);
  const char* structure = "no list of profiles";
  if (!parsed || !parsed->is_object() || !parsed->contains("profiles") || !(*parsed)["profiles"].is_array()) {
    if (!refused.empty())
      engine_.log.Write(fmt::sprintf("Profiles: profile list %s is damaged: %s", Path(kIndexFile), refused));
    else if (!parsed && fault.byte)
      engine_.log.Write(fmt::sprintf("Profiles: profile list %s is damaged at byte %d: %s", Path(kIndexFile),
                                     fault.byte, fault.what));
    else
      engine_.log.Write(fmt::sprintf("Profiles: profile list %s is damaged: %s", Path(kIndexFile),
                                     parsed ? structure : fault.what.c_str()));
    index_damaged_ = true;
    damage_unreported_ = true;
    Note("index damaged");
    FindProfileFiles();
    return;
  }
  Json& index = *parsed;
  std::set<std::string> seen;
  for (const auto& n : index["profiles"]) {
    // Only names the store would have added: a status text listed as a name would pass for the status.
    if (!n.is_string() || !Acceptable(n.get_ref<const std::string&>())) continue;
    const auto& name = n.get_ref<const std::string&>();
    if (!seen.insert(AsciiLower(name)).second) {
      engine_.log.Write(fmt::sprintf("Profiles: profile list names \"%s\" twice; the second is dropped", name));
      continue;
    }
    names_.push_back(name);
  }
  auto cur = index.find("current");
  if (cur != index.end() && cur->is_string() &&
      std::find(names_.begin(), names_.end(), cur->get<std::string>()) != names_.end())
    current_ = cur->get<std::string>();
  else if (!names_.empty())
    current_ = names_.front();
  auto st = index.find("settings");
  if (st != index.end() && st->is_object()) settings_ = *st;
  if (auto due = index.find("notices"); due != index.end() && due->is_object()) {
    for (auto it = due->begin(); it != due->end(); ++it)
      if (it->is_string() && std::find(names_.begin(), names_.end(), it.key()) != names_.end())
        notices_[it.key()] = it->get<std::string>();
    // A list written in the place of a damaged or missing one whose damage the player has not been told yet.
    if (due->contains(kError)) {
      damage_unreported_ = true;
      if ((*due)[kError] == kListMissing) notices_[kError] = kListMissing;
      Note("index damage unreported");
    }
  }
  FindUnlisted();
}

std::vector<std::string> Profiles::FolderFiles() const {
  std::vector<std::string> files;
  if (ProfileStorage* host = engine_.profile_storage()) {
    files = host->List();
  } else if (dir_.empty()) {
    for (const auto& [file, text] : memory_) files.push_back(file);
  } else {
    std::error_code ec;
    for (fs::directory_iterator it(dir_, ec), end; !ec && it != end; it.increment(ec))
      files.push_back(it->path().filename().string());
  }
  std::sort(files.begin(), files.end());
  return files;
}

void Profiles::FindUnlisted() {
  std::set<std::string> listed, taken;
  for (const std::string& n : names_) {
    listed.insert(FileName(n));
    taken.insert(AsciiLower(n));
  }
  for (const std::string& file : FolderFiles()) {
    if (!IsProfileFileName(file) || listed.count(file)) continue;
    std::string text;
    if (Read(file, text) != ReadResult::kRead) continue;
    JsonFault fault;
    const std::optional<Json> doc = ParseJson(text, fault);
    if (!doc || !doc->is_object() || doc->value("unlisted", false) != true) continue;
    const std::optional<std::string> n = SavedProfile(text, file);
    if (!n || !Acceptable(*n) || !taken.insert(AsciiLower(*n)).second) continue;
    names_.push_back(*n);
    if (list_order_) std::stable_sort(names_.begin(), names_.end(), list_order_);
    if (current_.empty()) current_ = *n;
    // The list on disk gains it at the next write (every save writes a list that is due first).
    index_dirty_ = true;
    engine_.log.Write(
        fmt::sprintf("Profiles: profile \"%s\", added while the list could not be read, is listed "
                     "again from %s",
                     *n, Path(file)));
    Note("found " + *n);
  }
}

void Profiles::RemoveUnfinishedWrites() {
  // Only the store writes "<file>.tmp" here, and a finished write renames it: one left over is a write that was
  // cut off (the program killed mid-save). Its file is whole beside it; where the file is missing, the load of a
  // profile takes a whole write in its place.
  std::error_code ec;
  std::vector<fs::path> unfinished;
  for (fs::directory_iterator it(dir_, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    // Only a file the writer made: a folder or a link of that name is someone else's.
    std::error_code type;
    if (!IsUnfinishedWrite(name) || it->symlink_status(type).type() != fs::file_type::regular) continue;
    // A list left whole in the place of a missing one that cannot be read now waits for a later start.
    if (list_held_ && name == std::string(kIndexFile) + ".tmp") continue;
    // A profile whose file is missing keeps a whole write of it, for its load to take.
    const std::string target = name.substr(0, name.size() - 4);
    if (IsProfileFileName(target) && !FileExists(target)) {
      std::string text, why;
      const ReadResult got = ReadRegularFile(it->path().string(), text, why, &read_fault_);
      // One that cannot be read now may be the only copy of the save: it is left for a later start.
      if (got == ReadResult::kFailed || (got == ReadResult::kRead && SavedProfile(text, target))) continue;
    }
    unfinished.push_back(it->path());
  }
  for (const fs::path& p : unfinished) {
    std::error_code rm;
    if (fs::remove(p, rm)) engine_.log.Write(fmt::sprintf("Profiles: removed the unfinished write %s", p.string()));
  }
}

std::string Profiles::FolderProblem() {
  Open();
  if (dir_.empty() || engine_.profile_storage()) return {};
  if (in_use_) return in_use_why_ + " (" + dir_ + ")";
  const std::string why = ProfileFolderAccess(dir_);
  return why.empty() ? why : "the profile folder " + dir_ + " " + why;
}

std::string Profiles::ClaimFolder() {
  if (std::string why = FolderProblem(); !why.empty() || dir_.empty() || engine_.profile_storage() || playing_)
    return why;
  playing_ = PlayFrom(dir_);
  if (playing_) return {};
  engine_.log.Error(fmt::sprintf("Profiles: the profile folder %s is in use by another engine of this program", dir_));
  return std::string(kEngineInUseWhy) + " (" + dir_ + ")";
}

void Profiles::Reopen() {
  Flush();
  writer_.reset();  // the folder may have changed
  folder_hold_.reset();
  opened_ = false;
  damaged_.clear();
  told_.clear();
  own_unread_.clear();
  own_damaged_.clear();
  Open();
}

void Profiles::FindProfileFiles() {
  const std::vector<std::string> files = FolderFiles();
  std::set<std::string> seen;
  for (const std::string& file : files) {
    // Kept copies ("...json.damaged-1") and unfinished writes ("...json.tmp") do not end in ".json".
    if (file.rfind("profile_", 0) != 0 || file.size() < 5 || file.compare(file.size() - 5, 5, ".json") != 0) continue;
    std::string text, refused;
    JsonFault fault;
    const ReadResult got = Read(file, text, &refused);
    if (got == ReadResult::kFailed) {
      // Not read now is not damaged: the profile stays in the list by its file's name, or, where that name does
      // not tell it, the list found again is not written, so that a later start finds it.
      const std::optional<std::string> n = NameOfFile(file);
      if (n && seen.insert(AsciiLower(*n)).second) {
        engine_.log.Write(
            fmt::sprintf("Profiles: %s cannot be read now (%s); profile \"%s\" is listed by its "
                         "file's name",
                         Path(file), refused, *n));
        names_.push_back(*n);
        unreadable_.insert(*n);
      } else if (!n) {
        engine_.log.Write(
            fmt::sprintf("Profiles: %s cannot be read now (%s); the profile list is not written in "
                         "this run",
                         Path(file), refused));
        list_held_ = true;
      }
      continue;
    }
    if (got != ReadResult::kRead) {
      if (!refused.empty()) engine_.log.Write(fmt::sprintf("Profiles: %s is not read: %s", Path(file), refused));
      continue;
    }
    std::optional<Json> doc = ParseJson(text, fault);
    if (!doc || !doc->is_object()) continue;
    auto name = doc->find("profile");
    if (name == doc->end() || !name->is_string()) continue;
    const std::string& n = name->get_ref<const std::string&>();
    // Only a file that carries its own name is taken: the name must lead back to this very file.
    if (!Acceptable(n) || FileName(n) != file) continue;
    if (!seen.insert(AsciiLower(n)).second) continue;
    names_.push_back(n);
  }
  std::sort(names_.begin(), names_.end());
  if (!names_.empty()) current_ = names_.front();
  for (const auto& n : names_) {
    engine_.log.Write(fmt::sprintf("Profiles: profile \"%s\" found again in %s", n, Path(FileName(n))));
    Note("found " + n);
  }
}

void Profiles::DamageReported() {
  Flush();
  Open();
  if (!damage_unreported_) return;
  damage_unreported_ = false;
  Note("index damage reported");
  WriteIndex(true);
}

bool Profiles::WriteIndex(bool wait, const char* tag) {
  Json index = {{"format", kFormat},
                {"profiles", names_},
                {"current", current_.empty() ? Json(nullptr) : Json(current_)},
                {"settings", settings_}};
  Json notices = Json::object();
  for (const auto& [name, kind] : notices_)
    if (name != kError) notices[name] = kind;
  // Until the player is told that the list was damaged or missing, the list written in its place says which.
  if (damage_unreported_) notices[kError] = Notice(kError);
  if (!notices.empty()) index["notices"] = std::move(notices);
  if (list_held_) {
    engine_.log.Write(fmt::sprintf(
        "Profiles: the profile list %s is not written in this run: it could not be read whole", Path(kIndexFile)));
    return false;
  }
  // A damaged list is kept before a fresh one replaces it, and the list's name is never without a file.
  if (index_damaged_) {
    Settle(kIndexFile);
    const bool ok = ReplaceDamaged(kIndexFile, Dump(index)) == Replaced::kSaved;
    index_damaged_ = !ok;
    index_dirty_ = !ok;
    return ok;
  }
  if (!wait && Background()) {
    Collect();
    // As for a background save: whether the disk held the writes before this one.
    const bool held = !failing_;
    Hand(kIndexFile, Dump(index), tag);
    return held;
  }
  Settle(kIndexFile);
  bool ok = WriteFile(kIndexFile, Dump(index));
  index_dirty_ = !ok;
  return ok;
}

const std::vector<std::string>& Profiles::List() {
  Open();
  return names_;
}

std::string Profiles::Current() {
  Open();
  if (damage_unreported_) return kError;
  if (current_.empty()) return kNoProfiles;
  return current_;
}

bool Profiles::HasProfile(std::string_view name) {
  Open();
  return std::find(names_.begin(), names_.end(), name) != names_.end();
}

bool Profiles::SetCurrent(std::string_view name) {
  Collect();
  Open();
  if (name == kNoProfiles || name == kError) {
    Note("current " + std::string(name) + " (status)");
    return true;
  }
  if (!HasProfile(name)) {
    engine_.log.Write(fmt::sprintf("Profiles: no profile \"%s\" to make current", std::string(name)));
    return false;
  }
  Note("current " + std::string(name));
  // Choosing a profile ends the report of a damaged list.
  const bool unreported = std::exchange(damage_unreported_, false);
  if (current_ == name && !unreported) return true;
  current_ = std::string(name);
  WriteIndex(true);
  return true;
}

bool Profiles::Add(std::string_view name) {
  Collect();
  Open();
  const std::string n(name);
  auto refuse = [&](const char* why) {
    engine_.log.Write(fmt::sprintf("Profiles: profile name refused (%s)", why));
    Note("add refused");
    return false;
  };
  if (const char* why = Unacceptable(n)) return refuse(why);
  const std::string lower = AsciiLower(n);
  for (const auto& other : names_)
    if (AsciiLower(other) == lower) return refuse("taken");
  // A file under this name that no listed profile owns (left by a damaged list) is kept, not overwritten.
  Settle(FileName(n));
  MoveAside(FileName(n), "old");
  names_.push_back(n);
  if (list_order_) std::stable_sort(names_.begin(), names_.end(), list_order_);
  if (current_.empty()) current_ = n;
  damage_unreported_ = false;
  // The list is not written in this run: the profile's own saves say it is still to be listed, so the next start
  // that reads the list finds it.
  if (list_held_) added_unlisted_.insert(n);
  Note("add " + n);
  WriteIndex(true);
  return true;
}

bool Profiles::Delete(std::string_view name) {
  Collect();
  Open();
  auto it = std::find(names_.begin(), names_.end(), name);
  if (it == names_.end()) {
    engine_.log.Write(fmt::sprintf("Profiles: no profile \"%s\" to delete", std::string(name)));
    return false;
  }
  const std::string n(name);
  names_.erase(it);
  // A write still waiting would bring the file back.
  Settle(FileName(n));
  RemoveFile(FileName(n));
  damaged_.erase(n);
  told_.erase(n);
  unreadable_.erase(n);
  added_unlisted_.erase(n);
  notices_.erase(n);
  if (owner_ == n) owner_.clear();
  if (current_ == n) current_ = names_.empty() ? std::string() : names_.front();
  damage_unreported_ = false;
  Note("delete " + n);
  WriteIndex(true);
  return true;
}

// ---- saved state ----

bool Profiles::LoadCurrent(bool from_memory) {
  Collect();
  Open();
  const std::string cur = Current();
  if (damage_unreported_ || current_.empty()) {
    Note("load " + cur + " failed");
    return false;
  }
  if (from_memory && owner_ == current_) {
    Note("load " + current_ + " memory");
    return true;
  }
  const std::string file = FileName(current_);
  Settle(file);  // the file as the last save handed over left it
  bool left_unread = false;
  TakeLeftWrite(
      file, [this](const std::string& text) { return SavedProfile(text) == current_; }, &left_unread);
  std::string text, problem;
  // A write left whole in the place of a missing file may be the only copy of the save: one that cannot be read
  // now counts as the file itself.
  const ReadResult got = left_unread ? ReadResult::kFailed : Read(file, text, &problem);
  if (left_unread) problem = "the write left in its place cannot be read now";
  if (got == ReadResult::kFailed) {
    // Not damaged: the file stays in its place, and nothing is saved over it until a load reads it.
    engine_.log.Write(fmt::sprintf("Profiles: profile \"%s\" cannot be read now (%s): %s; it is left as it is",
                                   current_, Path(file), problem));
    unreadable_.insert(current_);
    Note("load " + current_ + " unreadable");
    return false;
  }
  unreadable_.erase(current_);
  if (got == ReadResult::kMissing) {
    engine_.log.Write(fmt::sprintf("Profiles: no saved state for profile \"%s\" (%s)", current_, Path(file)));
    Note("load " + current_ + " failed");
    return false;
  }
  // A file that is not read (`problem` says what it is) is as damaged as one that does not parse.
  std::optional<Json> doc;
  if (problem.empty()) {
    JsonFault fault;
    doc = ParseJson(text, fault);
    if (!doc) {
      problem =
          fault.byte ? fmt::sprintf("unreadable at byte %d: %s", fault.byte, fault.what) : "unreadable: " + fault.what;
    } else if (!doc->is_object() || !doc->contains("kelm_global") || !(*doc)["kelm_global"].is_object()) {
      problem = "no saved state in it";
    } else if (auto owner = doc->find("profile"); owner == doc->end() || !owner->is_string() || *owner != current_) {
      problem = "it belongs to another profile";
    }
  }
  if (!problem.empty()) {
    engine_.log.Write(fmt::sprintf("Profiles: profile \"%s\" is damaged (%s): %s", current_, Path(file), problem));
    damaged_.insert(current_);
    Note("load " + current_ + " damaged");
    return false;
  }
  global_ = std::move((*doc)["kelm_global"]);
  owner_ = current_;
  damaged_.erase(current_);
  told_.erase(current_);
  Note("load " + current_ + " ok");
  return true;
}

bool Profiles::SaveAll() {
  Flush();
  Open();
  bool ok = true;
  if (index_dirty_) ok = WriteIndex(true);
  if (current_.empty() || damage_unreported_) {
    Note("save nothing");
    return ok;
  }
  if (RefuseUnread()) return false;
  const std::string file = FileName(current_);
  const Replaced done = damaged_.count(current_)      ? ReplaceDamaged(file, SaveText())
                        : WriteFile(file, SaveText()) ? Replaced::kSaved
                                                      : Replaced::kFailed;
  if (done != Replaced::kSaved) {
    // A damaged file that could not be kept is never written over; it stays in its place, and the next save keeps
    // it aside again.
    Note("save " + current_ + " failed");
    return false;
  }
  damaged_.erase(current_);
  told_.erase(current_);
  owner_ = current_;
  Saved(true);
  Note("save " + current_ + " ok");
  return ok;
}

bool Profiles::RefuseUnread() {
  if (!unreadable_.count(current_)) return false;
  engine_.log.Write(
      fmt::sprintf("Profiles: profile \"%s\" is not saved: its file could not be read, and the "
                   "state in memory is not its saved game",
                   current_));
  Note("save " + current_ + " refused");
  return true;
}

std::string Profiles::SaveText() {
  Json doc = {{"format", kFormat}, {"profile", current_}};
  if (added_unlisted_.count(current_)) doc["unlisted"] = true;
  doc["kelm_global"] = std::move(global_);
  std::string text = Dump(doc, last_save_bytes.load(std::memory_order_relaxed));
  last_save_bytes.store(text.size(), std::memory_order_relaxed);
  global_ = std::move(doc["kelm_global"]);
  return text;
}

bool Profiles::SaveAllInBackground() {
  Open();
  // A host's own storage decides for itself how it writes; the writer thread only serves the profile folder.
  if (!Background()) return SaveAll();
  Collect();
  // The rare steps first: an index write left over, or a damaged file to keep aside; they wait for the disk.
  if (index_dirty_ || current_.empty() || damage_unreported_ || damaged_.count(current_) || unreadable_.count(current_))
    return SaveAll();
  // The answer cannot wait for this write; it says whether the disk held the saves before it.
  const bool held = !failing_;
  Hand(FileName(current_), SaveText(), current_);
  // The state in memory is the current profile's, whether or not the disk takes it.
  owner_ = current_;
  return held;
}

Json& Profiles::SettingsData() {
  Open();
  return settings_;
}

bool Profiles::SaveSettings() {
  Collect();
  Open();
  if (Background() && !index_damaged_) return WriteIndex(false, "settings");
  bool ok = WriteIndex(true);
  Note(ok ? "settings ok" : "settings failed");
  return ok;
}

bool Profiles::KeepDamaged(std::string_view name) {
  Flush();
  Open();
  const std::string n(name);
  const std::string file = FileName(n);
  if (unreadable_.count(n)) return false;  // not damaged: nothing says what its bytes are
  if (!MoveAside(file, "damaged").empty()) {
    damaged_.erase(n);
    return true;
  }
  if (!FileExists(file)) return false;
  // A move that fails (an I/O error, a full disk, no permission at that rename) keeps the bytes by a copy where
  // one can be made: the player is told of a kept copy whichever way it was made.
  if (KeepCopy(n)) {
    damaged_.erase(n);
    return true;
  }
  damaged_.insert(n);  // never written over until it is kept
  return false;
}

bool Profiles::KeepCopy(std::string_view name) {
  Flush();
  Open();
  const std::string file = FileName(name);
  std::string text, refused;
  if (!ReadFile(file, text, &refused)) {
    if (!refused.empty()) {
      engine_.log.Write(fmt::sprintf("Profiles: cannot keep a copy of %s: %s", Path(file), refused));
      damaged_.insert(std::string(name));
    }
    return false;
  }
  // One copy of the same bytes is enough: a start that finds the same damage again (its save failing) keeps none.
  for (int n = 1;; ++n) {
    const std::string copy = fmt::sprintf("%s.damaged-%d", file, n);
    if (!FileExists(copy)) break;
    std::string kept;
    if (ReadFile(copy, kept) && kept == text) {
      engine_.log.Write(fmt::sprintf("Profiles: a copy of %s as it is stands already as %s", Path(file), Path(copy)));
      return true;
    }
  }
  const std::string target = AsideName(file, "damaged");
  bool ok = true;
  std::string error = "write failed";
  if (in_use_) {
    ok = false;
    error = in_use_why_;
  } else if (ProfileStorage* host = engine_.profile_storage())
    ok = host->Write(target, text);
  else if (dir_.empty())
    memory_[target] = std::move(text);
  else
    ok = AtomicWrite(dir_, target, text, false, error, {}, CopyMode(Path(file)), &write_fault_);
  if (!ok) {
    engine_.log.Write(fmt::sprintf("Profiles: cannot keep a copy of %s: %s", Path(file), error));
    // The file is the only copy of what was read: the next save moves it aside first, or leaves it as it is.
    damaged_.insert(std::string(name));
    return false;
  }
  engine_.log.Write(fmt::sprintf("Profiles: kept a copy of %s as %s", Path(file), Path(target)));
  Note("copy " + file + " -> " + target);
  return true;
}

void Profiles::KeepNotice(std::string_view name, std::string_view kind) {
  Collect();
  Open();
  if (!HasProfile(name) || Notice(name) == kind) return;
  notices_[std::string(name)] = std::string(kind);
  WriteIndex(true);
}

std::string Profiles::Notice(std::string_view name) {
  Open();
  if (name == kError && !damage_unreported_) return {};
  if (name == kError && !notices_.count(kError)) return "corrupt";
  auto it = notices_.find(std::string(name));
  return it == notices_.end() ? std::string() : it->second;
}

void Profiles::NoticeShown(std::string_view name) {
  Collect();
  Open();
  // The list's own notice goes with the status (`DamageReported`), not with a profile's.
  if (name != kError && notices_.erase(std::string(name)) != 0) WriteIndex(true);
}

// ---- files for the player ----

bool Profiles::HandOver(const char* kind, std::string_view asset_path, const std::string& folder) {
  FileRecord rec;
  rec.kind = kind;
  rec.asset = std::string(asset_path);
  AssetSource& source = engine_.assets();
  const std::string rel = AssetRelativePath(asset_path);
  std::string found;
  if (rel.empty()) {
    engine_.log.Write(fmt::sprintf("Profiles: refused file path \"%s\"", rec.asset));
  } else {
    found = FindAsset(source, rel);
    if (found.empty())
      engine_.log.Write(fmt::sprintf("Profiles: no file for %s", rec.asset));
    else
      rec.source = source.Where(found);
  }
  if (!found.empty() && !folder.empty()) {
    std::string data;
    const bool read = source.Read(found, data);
    const std::string name = fs::path(found).filename().string();
    std::string error;
    if (!read) {
      engine_.log.Write(fmt::sprintf("Profiles: cannot read %s", rec.source));
    } else if (!AtomicWrite(folder, name, data, fail_write_ && fail_write_(name), error)) {
      engine_.log.Write(fmt::sprintf("Profiles: cannot copy %s to %s: %s", rec.source, folder, error));
    } else {
      rec.dest = (fs::path(folder) / name).string();
      rec.copied = true;
    }
  }
  Note(fmt::sprintf("%s %s%s", kind, rec.asset, rec.copied ? " copied" : ""));
  files_.push_back(rec);
  return rec.copied;
}

bool Profiles::CopyToDocuments(std::string_view asset_path) {
  Flush();
  Open();
  return HandOver("documents", asset_path, engine_.settings.documents_dir);
}

bool Profiles::InstallScreensaver(std::string_view asset_path) {
  Flush();
  Open();
  return HandOver("screensaver", asset_path, engine_.settings.screensaver_dir);
}

}  // namespace curio::engine
