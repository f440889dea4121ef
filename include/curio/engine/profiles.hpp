#pragma once
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include <curio/engine/json.hpp>

namespace curio::engine {

class Engine;
class SaveWriter;

// Holds a profile folder for this program: an advisory lock on the folder that other programs see. Every hold and
// every store of this program on the same folder share it (a test's or the monkey's next start in one process);
// it is let go with the last of them. A folder that is not there is not in use. A folder this program cannot write
// is not locked: its saves fail all the same, and a lock would only keep out a program that can write there. A
// folder that can be written but not locked (one that cannot be listed, a file system without locks) is
// `Unlocked()`: no second program would be kept out, so it is not to be played from.
class FolderHold {
 public:
  // `lock` takes the lock on the folder's descriptor as flock(2) does (a test gives one that fails).
  explicit FolderHold(const std::string& dir, int (*lock)(int fd, int operation) = nullptr);
  ~FolderHold();
  FolderHold(const FolderHold&) = delete;
  FolderHold& operator=(const FolderHold&) = delete;
  // Another program holds the folder.
  bool InUse() const { return in_use_; }
  // Why the folder that this program could write cannot be locked; empty when it is held or need not be.
  const std::string& Unlocked() const { return unlocked_; }
  // The folder is held by this program.
  bool Holding() const { return holding_; }

 private:
  bool in_use_ = false;
  bool holding_ = false;
  std::string unlocked_;
  unsigned long long dev_ = 0, ino_ = 0;
};

// Why this program cannot keep profiles in the folder: it cannot enter, list or write it, with the system's reason
// ("cannot be entered (Permission denied)"); empty when it can, or when nothing stands at the name yet.
std::string ProfileFolderAccess(const std::string& dir);

namespace msg {
// Sent between frames at the first failed save after a good one (or the start): {profile}.
inline constexpr const char* kSaveFailed = "Event_Level_ProfileSaveFailed";
}  // namespace msg

// The profile store: the player profiles, the current one, the saved state `kelm_global` of the game (one JSON
// value held here, `Global()`) and the store's settings (`SettingsData()`, e.g. volumes).
//
// Storage: in `settings.profile_dir` one index file "profiles.json" ({"format", "profiles": [names in the order
// they were added], "current", "settings"}) and one file per profile ({"format", "profile": name, "kelm_global":
// state}). With an empty profile_dir the same files are kept in memory and nothing touches the disk. Every write
// goes to a temporary file in the same folder, is flushed to the device and then renamed over the old file, so a
// failed or interrupted save leaves the previous file whole. A profile name is data: its file name is derived
// from it by `FileName` and can never leave the folder.
//
// `SaveAllInBackground()` serialises the state at once and hands the bytes to a writer thread that does the same
// write, flush and rename in order (a newer state of a file still waiting takes the older one's place);
// `SaveSettings()` writes the index the same way. Adding, deleting or choosing a profile writes the index at once,
// so the list on disk never lags behind the player's choice. What it did is reported on the game's thread, with the
// same log lines and actions as `SaveAll()`: at the next `Poll()` (each engine advance), or when anything that reads,
// moves or removes a file waits for that file's writes first. Nothing else waits for the disk.
//
// Status: `Current()` answers the current profile's name, "kelm_noprofiles" when there is no profile and
// "kelm_error" when the index file is damaged (any JSON fault, nesting deeper than kMaxJsonDepth, no list in it,
// or no regular file of at most kMaxFileBytes) or missing from a folder that holds profile files. A damaged index is
// kept aside as "profiles.json.damaged-<n>" as the store writes a fresh one (the list's name is never without a
// file), and the list is found again from the profile files in the folder that carry their own name, so no save
// drops out of it. Until the player is told, a list written in its place carries that damage ("notices" holds
// "kelm_error"), so a program closed first tells it at its next start. Only what a file's bytes are is damage: a
// read that fails for a reason outside the file (`ReadResult::kFailed`) is tried again and then leaves the file as
// it is (`Unreadable`, `ListUnreadable`). A profile added in a run whose list is not written (`ListUnreadable`)
// saves with "unlisted": true beside its state, and the next start that reads the list lists it again.
//
// The store holds its folder (`FolderHold`) from its first use: while another program holds it (or it cannot be
// locked), `FolderInUse()` answers true, nothing in the folder is removed or written, and every save fails.
// "kelm_error" stays the answer until the damage has been reported
// (`DamageReported`) or the player adds, deletes or chooses a profile; until then nothing is loaded or saved. Nothing
// here throws.
class Profiles {
 public:
  static constexpr const char* kNoProfiles = "kelm_noprofiles";
  static constexpr const char* kError = "kelm_error";
  static constexpr const char* kIndexFile = "profiles.json";
  // Longest profile name accepted, in bytes.
  static constexpr size_t kMaxNameBytes = 1000;
  // Longest file the store reads, far above any real save. Only regular files are read (a link is followed to
  // one): a longer file, a folder, a device or a pipe in the place of a profile's file or the index is damaged,
  // and nothing of it is read.
  static constexpr size_t kMaxFileBytes = size_t{64} << 20;
  // What a read of a file found. kDamaged is what the file is (no regular file, too long); kFailed is a read that
  // failed for a reason outside the file (an I/O error, too many open files), which says nothing of its bytes.
  enum class ReadResult { kRead, kMissing, kDamaged, kFailed };
  // Test hook: answers an error number for a call ("open", "read") of a read of the file at that path, 0 for none.
  using ReadFault = std::function<int(const std::string& path, std::string_view call)>;

  explicit Profiles(Engine& engine);
  ~Profiles();
  Profiles(const Profiles&) = delete;
  Profiles& operator=(const Profiles&) = delete;

  // Reads the index again from the profile folder named by the settings (the store also does this by itself at
  // its first use). The state in `Global()` is kept.
  void Reopen();
  // Another program holds the profile folder, or it cannot be locked (see `FolderHold`): nothing is written there.
  bool FolderInUse() {
    Open();
    return in_use_;
  }

  // Why the store cannot keep the profiles in its folder: another program or another engine of this one plays from
  // it, it cannot be locked, or this program cannot enter, list or write it (with the system's reason); empty when
  // it can, and always in memory mode or with a host's storage.
  std::string FolderProblem();
  // Claims the folder for the game this engine starts, until the store goes: answers FolderProblem, or that another
  // engine of this program has claimed it (two games on one folder would each write their list over the other's);
  // empty when the folder is the game's.
  std::string ClaimFolder();

  // Profile names in the order they were added.
  const std::vector<std::string>& List();
  // The current profile's name, or one of the status texts.
  std::string Current();
  bool HasProfile(std::string_view name);
  // Makes a listed profile current (written to the index at once). A status text is accepted and changes nothing,
  // so the store goes on reporting its status. False for a name that is not listed.
  bool SetCurrent(std::string_view name);
  // Adds a profile at the end of the list; the first profile becomes current. Refused (false): the empty name, a
  // name longer than kMaxNameBytes or not valid UTF-8, a status text, or a name equal to a listed one when ASCII
  // letter case is ignored. A file left over under the new name's file name is kept aside first.
  bool Add(std::string_view name);
  // Deletes a profile and its file. When it was current, the first remaining profile becomes current.
  bool Delete(std::string_view name);

  // The player has been told that the profile list was damaged: from now on the profiles found again are the
  // list, the first of them current, and the index is written anew. Nothing happens when nothing was damaged.
  void DamageReported();

  // Loads the current profile's saved state into `Global()`. With `from_memory` (a level start) the state held
  // in memory is the answer when it belongs to the current profile, unsaved changes included; otherwise the file
  // is read. False, with `Global()` unchanged and a log line, when there is no current profile, no saved state,
  // or the file is damaged (then remembered as damaged and kept aside before the next save overwrites it).
  bool LoadCurrent(bool from_memory = false);
  // Writes `Global()` into the current profile's file (and the index when an earlier index write failed).
  // True when there is nothing to save (no current profile).
  bool SaveAll();
  // The same save with the write done by the background writer, so the caller does not wait for the disk.
  // A failed write is reported when it is collected; the answer is false when the save is refused at once or the
  // saves before it failed (it is handed over all the same: every save tries again). With no profile folder
  // (memory mode) it is SaveAll.
  bool SaveAllInBackground();
  // The last save failed and none has been done since, or the last write of one of the program's own files failed:
  // the disk does not hold what the game saved.
  bool SaveFailing() const { return failing_ || !own_failing_.empty(); }
  // Waits until the background writer has written everything handed to it, and reports what it did.
  void Flush();
  // Reports what the background writer has finished, without waiting.
  void Poll();
  // Writes the index with `SettingsData()` (by the background writer when there is a profile folder: the answer
  // is then whether the writes before it held, as for `SaveAllInBackground`).
  bool SaveSettings();

  Json& Global() { return global_; }
  Json& SettingsData();

  // A file of the program's own kept in the profile folder beside the profiles (a plain file name that is neither
  // the index nor a profile's file): written as the saves are, whole or not at all, by the background writer where
  // there is a profile folder. A failed write is a failed save: an error in the log, told on the bus as the first
  // failed save is, and `SaveFailing()` until a write of the file goes through. Refused (false, nothing written): a
  // name refused, a file whose read failed in this run (`OwnFileUnreadable`), or a damaged one that cannot be kept
  // aside (`KeepOwnFileAside`). False too when the write fails at once.
  bool KeepOwnFile(std::string_view file, std::string_view bytes);
  // Reads such a file back whole, after its writes in flight; false when there is none or it cannot be read, with
  // `why` saying why a file that is there was not read (empty when there is no such file).
  bool ReadOwnFile(std::string_view file, std::string& out, std::string& why);
  // The same read, answered as a profile's read is: kDamaged is what the file is (not a regular file, too long),
  // kFailed a read that failed for a reason outside the file, tried once more: the file is then left as it is, and
  // nothing is written over it in this run.
  ReadResult ReadKeptFile(std::string_view file, std::string& out, std::string& why);
  // Moves a damaged own file aside as "<file>.damaged-<n>" before a fresh one replaces it; false when it cannot be
  // moved, and then no write goes over it in this run (the file stays the only copy of what it held).
  bool KeepOwnFileAside(std::string_view file);
  // Whether a read of one of the program's own files failed in this run (then it is not written), or of that file.
  bool OwnFileUnreadable() const { return !own_unread_.empty(); }
  bool OwnFileUnreadable(std::string_view file) const { return own_unread_.count(std::string(file)) != 0; }
  // Whether one of the program's own files was found damaged in this run (kept aside, or left in its place where it
  // could not be) and the player has not been told yet; `OwnFileDamageTold` marks it told.
  bool OwnFileDamageDue() const { return own_damage_due_; }
  void OwnFileDamageTold() { own_damage_due_ = false; }
  // Whether the last write of that own file failed (what the writer finished so far).
  bool OwnFileFailing(std::string_view file);

  // Moves the current file of a profile aside as "<file>.damaged-<n>" (n from 1, the first free one), so that a
  // fresh save does not destroy it; where the move fails, keeps a copy as KeepCopy does. False when there is no
  // such file or neither can be made; a file that stays without a copy counts as damaged.
  bool KeepDamaged(std::string_view name);
  // Copies the current file of a profile aside the same way and leaves the file itself in place: for a save whose
  // damaged part is mended and that goes on being the profile's. Where a copy of the same bytes stands already (the
  // same damage found again by a start whose save failed), none is made. False when there is no such file or no copy;
  // without a copy the file counts as damaged, so no save writes over it before it is moved aside.
  bool KeepCopy(std::string_view name);
  // Whether that profile's file is damaged and not kept aside yet (found so by its last load, or left in place by
  // KeepDamaged or KeepCopy). A save of the profile first keeps such a file aside (under a second name where the
  // folder allows one, else moved), and is refused when it cannot; when the save's own write fails, the file
  // stays in its place.
  bool IsDamaged(std::string_view name) const { return damaged_.count(std::string(name)) != 0; }
  // Whether that profile's file could not be read at its last load (or when the list was found again) for a reason
  // outside the file, after a second try. Such a file is not damaged: it stays in its place and listed, and no save
  // of the profile writes over it until a load reads it.
  bool Unreadable(std::string_view name) const { return unreadable_.count(std::string(name)) != 0; }
  // The profile list (or a whole write of it in the place of a missing one) could not be read at the start for a
  // reason outside the file, or a profile file that could not be read is missing from a list found again: the list
  // on disk is left as it is, never written over in this run.
  bool ListUnreadable() {
    Open();
    return list_held_;
  }
  // The player has been told that a profile does not load. Until it loads, a save of it goes through or it is
  // deleted, `DamageTold` answers true, so a check that finds it still not loading need not tell it again.
  void MarkDamageTold(std::string_view name) { told_.insert(std::string(name)); }
  bool DamageTold(std::string_view name) const { return told_.count(std::string(name)) != 0; }
  // A notice about a profile that the player is still to be shown (the game names its kinds), kept in the index
  // until `NoticeShown`, so that a program quit or killed before it could show it shows it at the next start.
  // Written at once; a listed profile only. `Notice` answers the empty text when none is due. Of "kelm_error" it
  // answers what befell the list while that is the status: "corrupt" (damaged) or "missing".
  void KeepNotice(std::string_view name, std::string_view kind);
  std::string Notice(std::string_view name);
  void NoticeShown(std::string_view name);

  // Files handed to the player. The asset path ("assets/levels/...", with or without an extension) is resolved
  // under the assets folder; the file is copied into settings.documents_dir / settings.screensaver_dir when that
  // is set and the file exists. Every request is recorded; true when a file was copied.
  struct FileRecord {
    std::string kind;    // "documents" or "screensaver"
    std::string asset;   // as asked
    std::string source;  // the file found, empty when none
    std::string dest;    // where it was copied, empty when not copied
    bool copied = false;
  };
  bool CopyToDocuments(std::string_view asset_path);
  bool InstallScreensaver(std::string_view asset_path);
  const std::vector<FileRecord>& Files() const { return files_; }

  // The file name of a profile: "profile_" + the name with every byte outside [A-Za-z0-9_-] written as %XX,
  // cut short with a hash of the whole name when long, + ".json".
  static std::string FileName(std::string_view name);
  // Where the store keeps a profile's file (a path in the folder, or the bare file name in memory mode).
  std::string FilePath(std::string_view name);

  // What the store did ("add <name>", "save <name> ok", "load <name> failed", ...), for tests and the trace.
  // Waits for the background writer first, so its saves are in the list.
  const std::vector<std::string>& Actions() const;
  // Test hook: keeps the list in another order than the order of adding (a platform may sort it by name), so
  // that nothing can take the last entry for the profile just added.
  void SetListOrder(std::function<bool(const std::string&, const std::string&)> before) {
    list_order_ = std::move(before);
  }
  // Test hook: when it answers true for a file name, that write fails half-way, as a full disk would.
  void SetWriteFailure(std::function<bool(std::string_view file)> fail) { fail_write_ = std::move(fail); }
  // Test hook: fails calls of the store's reads (a host's storage: its read calls, as "read").
  void SetReadFault(ReadFault fault) { read_fault_ = std::move(fault); }
  // Test hook: fails calls of the store's writes in the profile folder, by the path of the file written: "open",
  // "write", "fsync", "close" and "rename" of a write's temporary file, and the "rename" and "link" that keep a file
  // aside. Called on the writer's thread too: set it before the first background write.
  void SetWriteFault(ReadFault fault) { write_fault_ = std::move(fault); }
  // Test hook: runs on the writer's thread before each background write, which waits for it to return (a slow
  // disk). Set it before the first background write.
  void SetWriteHold(std::function<void(const std::string& file)> hold) { hold_ = std::move(hold); }
  // Test hook: takes the folder lock in place of flock(2) (one that fails as a file system without locks does).
  // Set it before the store's first use.
  void SetFolderLock(int (*lock)(int fd, int operation)) { folder_lock_ = lock; }
  // Memory mode: the stored files, by file name (tests may damage them).
  std::map<std::string, std::string>& MemoryFiles() { return memory_; }

 private:
  void Open();
  void FindProfileFiles();
  // The file names in the profile folder (or the host's storage, or memory), sorted.
  std::vector<std::string> FolderFiles() const;
  // Lists again the profiles a run whose list could not be read added (their saves say "unlisted").
  void FindUnlisted();
  // Removes the temporary files of writes that never finished: regular files named "<file>.tmp" after the index,
  // a profile's file or a copy of one, exactly as the store names them.
  void RemoveUnfinishedWrites();
  // False when the file is not read; then `refused`, when given, says why a file that is there was not read (not a
  // regular file, too long, a read error) and is empty when there is no such file.
  bool ReadFile(const std::string& file, std::string& out, std::string* refused = nullptr) const;
  // Reads a file, trying once more when the read fails for a reason outside the file; `why` as for ReadFile.
  ReadResult Read(const std::string& file, std::string& out, std::string* why = nullptr) const;
  // A copy of the file's bytes kept aside under "<file>.<tag>-<n>" already, empty when none.
  std::string KeptAlready(const std::string& file, const char* tag) const;
  // The profile whose file this is, from the file's name alone (a name cut short by FileName is not found).
  static std::optional<std::string> NameOfFile(std::string_view file);
  bool WriteFile(const std::string& file, std::string_view content);
  // Whether anything stands at the name (a link to nothing too).
  bool FileExists(const std::string& file) const;
  bool RemoveFile(const std::string& file);
  bool RenameFile(const std::string& from, const std::string& to, std::string& error);
  // Answers the name the file was moved to, empty when it was not; `tell` writes the log line of it.
  std::string MoveAside(const std::string& file, const char* tag, bool tell = true);
  // Gives a file on disk its name aside as a second name (a hard link), so that its own name is never without a
  // file, not even when the program is killed before the save that follows has replaced it. Empty when the folder
  // has no such links (or the store keeps no folder): then the file is moved aside. Says nothing in the log.
  std::string LinkAside(const std::string& file, const char* tag);
  // A file on disk that is a link to a regular file is kept aside as a copy of that file's bytes, written under
  // `target`: empty when it is no such link or the copy cannot be written.
  std::string CopyLinked(const std::string& file, const std::string& target);
  void TellKept(const std::string& file, const std::string& kept);
  enum class Replaced { kSaved, kRefused, kFailed };
  // Writes a file over a damaged one, which is kept aside first (a second name, else moved once the new file is
  // whole beside it). kRefused: the damaged file cannot be kept, and nothing is written; kFailed: the write failed
  // and the damaged file is in its place.
  Replaced ReplaceDamaged(const std::string& file, std::string_view content);
  // Where a file is missing and a write of it left its temporary file whole (`whole` answers for its text), that
  // file takes its place; one that is not whole is removed. True when it was taken. `unread`, when given, is set
  // when that write is there but cannot be read now (it is then left for a later start).
  bool TakeLeftWrite(const std::string& file, const std::function<bool(const std::string&)>& whole,
                     bool* unread = nullptr);
  // Renames a file moved aside back to its own name.
  bool MoveBack(const std::string& kept, const std::string& file);
  // The first free "<file>.<tag>-<n>", n from 1.
  std::string AsideName(const std::string& file, const char* tag) const;
  // Writes the index: at once with `wait`, else by the background writer where there is one to serve the folder.
  bool WriteIndex(bool wait, const char* tag = "index");
  bool Background() const;
  bool HandOver(const char* kind, std::string_view asset_path, const std::string& folder);
  void Note(std::string what) { actions_.push_back(std::move(what)); }
  // A save of a profile whose file could not be read is refused, with a log line: true when it is.
  bool RefuseUnread();
  // The save's document as written to the file; `global_` is moved in and back, never copied.
  std::string SaveText();
  // Reports the background writes finished so far.
  void Collect();
  // Waits for the background writes of a file (and those before them) before it is read, moved or removed.
  void Settle(const std::string& file);
  // Hands a file's bytes to the background writer.
  void Hand(const std::string& file, std::string bytes, const std::string& tag);
  // Every failed write is an error; the first after a good save is also told on the bus at the next Poll.
  void Saved(bool ok);
  // The same for a write of one of the program's own files.
  void OwnWritten(const std::string& file, bool ok);
  // Writes an own file at once (no background writer serves the store), logging a failure.
  bool WriteOwnNow(const std::string& file, std::string_view bytes);
  std::string Path(const std::string& file) const;

  Engine& engine_;
  bool opened_ = false;
  std::string dir_;  // empty: memory mode
  std::vector<std::string> names_;
  std::string current_;
  bool index_damaged_ = false;      // the index file must be kept aside before it is written
  bool damage_unreported_ = false;  // `Current()` answers kError
  bool index_dirty_ = false;
  bool failing_ = false;
  bool failure_told_ = false;
  bool notice_due_ = false;
  Json settings_ = Json::object();
  Json global_ = Json::object();
  // The profile whose state `global_` holds (loaded or saved); empty when none.
  std::string owner_;
  std::set<std::string> damaged_;
  std::set<std::string> told_;            // MarkDamageTold
  std::set<std::string> unreadable_;      // Unreadable
  std::set<std::string> own_unread_;      // OwnFileUnreadable
  bool own_damage_due_ = false;           // OwnFileDamageDue
  std::set<std::string> added_unlisted_;  // added in this run while the list is held
  std::set<std::string> own_damaged_;     // own files damaged and not kept aside yet
  std::set<std::string> own_failing_;     // own files whose last write failed
  // The list on disk is not to be written over in this run: it could not be read, or a profile file that could
  // not be read is missing from the list found again.
  bool list_held_ = false;
  std::map<std::string, std::string> notices_;  // KeepNotice
  bool in_use_ = false;                         // another program holds the folder, or it cannot be locked
  std::string in_use_why_;
  int (*folder_lock_)(int, int) = nullptr;  // SetFolderLock
  std::unique_ptr<FolderHold> folder_hold_;
  std::shared_ptr<void> playing_;  // ClaimFolder: this store's game plays from the folder
  std::map<std::string, std::string> memory_;
  std::vector<FileRecord> files_;
  std::vector<std::string> actions_;
  std::function<bool(std::string_view)> fail_write_;
  ReadFault read_fault_;
  ReadFault write_fault_;
  std::function<bool(const std::string&, const std::string&)> list_order_;
  std::function<void(const std::string&)> hold_;
  std::unique_ptr<SaveWriter> writer_;  // started at the first background save
};

}  // namespace curio::engine
