// Profiles and the saved state: the fresh state, track resets, the profile check and profile names.
#include <algorithm>
#include <string>
#include <utility>

#include <fmt/printf.h>

#include "engine/engine.hpp"
#include "game/shell/common_menu.hpp"
#include "game/shell/mod_common.hpp"
#include "game/shell/saved_check.hpp"
#include "game/shell/saved_state.hpp"

namespace curio::game {

namespace {
constexpr const char* kFpsTimer = "tmr_common_fps";
constexpr const char* kMendedMessage = "profilemended";
// The same notices where the damaged file stays in its place, for want of a copy of it.
constexpr const char* kMendedUnkeptMessage = "profilemendednocopy";
constexpr const char* kCorruptMessage = "corrupt";
constexpr const char* kCorruptUnkeptMessage = "corruptnocopy";
// A listed profile whose file is gone: there is nothing damaged to keep a copy of.
constexpr const char* kCorruptMissingMessage = "corruptmissing";
// No profile list where profiles were saved: they are found again from their files, and nothing was damaged.
constexpr const char* kListMissingMessage = "listmissing";
// A saved game that cannot be read now (a read error, not damage): it is left as it is.
constexpr const char* kUnreadableMessage = "unreadable";
// Another file the program keeps (the phone's ledger) was damaged: its bytes are kept, and it starts afresh.
constexpr const char* kKeptDamagedMessage = "keptdamaged";
constexpr int kDiaryPages = 29;
const int kTaskArraySizes[] = {8, 9, 9, 9};

// The lower case of a letter of the scripts names are typed in: Latin (ASCII, Latin-1, Latin Extended-A),
// Greek and Cyrillic (with its supplement). Anything else is its own lower case.
char32_t LowerLetter(char32_t c) {
  auto pair_even = [c](char32_t lo, char32_t hi) { return c >= lo && c <= hi && (c - lo) % 2 == 0; };
  if (c < 0x80) return c >= 'A' && c <= 'Z' ? c + 32 : c;
  if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return c + 32;
  if (c == 0x130) return 'i';
  if (c == 0x178) return 0xFF;
  if (pair_even(0x100, 0x137) || pair_even(0x139, 0x148) || pair_even(0x14A, 0x177) || pair_even(0x179, 0x17E))
    return c + 1;
  if (c == 0x386) return 0x3AC;
  if (c >= 0x388 && c <= 0x38A) return c + 37;
  if (c == 0x38C) return 0x3CC;
  if (c == 0x38E || c == 0x38F) return c + 63;
  if (c >= 0x391 && c <= 0x3AB && c != 0x3A2) return c + 32;
  if (c == 0x3C2) return 0x3C3;  // the final sigma is the same letter
  if (c >= 0x400 && c <= 0x40F) return c + 80;
  if (c >= 0x410 && c <= 0x42F) return c + 32;
  if (c == 0x4C0) return 0x4CF;
  if (pair_even(0x460, 0x481) || pair_even(0x48A, 0x4BF) || pair_even(0x4D0, 0x52F)) return c + 1;
  if (c >= 0x4C1 && c <= 0x4CE && (c - 0x4C1) % 2 == 0) return c + 1;
  return c;
}

// The name's characters, each lower-cased; a byte that begins no well-formed UTF-8 character stands for itself.
std::u32string LowerName(const std::string& name) {
  std::u32string out;
  for (size_t i = 0; i < name.size();) {
    const auto b = static_cast<unsigned char>(name[i]);
    const size_t n = b < 0x80 ? 1 : b >= 0xF8 ? 0 : b >= 0xF0 ? 4 : b >= 0xE0 ? 3 : b >= 0xC0 ? 2 : 0;
    char32_t c = n == 1 ? b : b & (0x7F >> n);
    bool whole = n != 0 && i + n <= name.size();
    for (size_t k = 1; whole && k < n; ++k) {
      const auto t = static_cast<unsigned char>(name[i + k]);
      whole = (t & 0xC0) == 0x80;
      c = (c << 6) | (t & 0x3F);
    }
    if (!whole) {
      out.push_back(0xDC00 + b);  // apart from every character a well-formed name can hold
      ++i;
      continue;
    }
    out.push_back(LowerLetter(c));
    i += n;
  }
  return out;
}

bool SameIgnoringCase(const std::string& a, const std::string& b) { return LowerName(a) == LowerName(b); }
}  // namespace

void Common::ProfileInit() {
  Json& g = game.kelm_global();
  g = Json::object();
  if (state.project_name)
    g["project"] = Json{{"name", *state.project_name}, {"version", state.project_version.value_or("")}};
  g["gamemode"] = 0;
  g["gamemode_custom"] = Json{{"skip", true},         {"hint", true},     {"cursor", true},  {"plus_inv", true},
                              {"sparkle_area", true}, {"tutorial", true}, {"tasks", true},   {"text", true},
                              {"sparkle_ho", true},   {"hint_value", 60}, {"skip_value", 60}};
  g["inventory_autohide"] = false;
  g["currentprogress"] = "std";
  g["progress"] = Json::object();
  for (const char* type : {"std", "ext", "scr", "rpl", "exp"}) ProgressReset(type, nullptr);
  game.rules.ProfileInit();
}

Json Common::FreshState() {
  Json& g = game.kelm_global();
  Json kept = std::move(g);
  ProfileInit();
  Json fresh = std::move(g);
  g = std::move(kept);
  return fresh;
}

bool Common::CheckLoadedState() {
  auto& e = engine();
  switch (state::CheckLoaded(
      e, [this] { return FreshState(); }, &game.chapters)) {
    case state::Loaded::kWhole:
      return true;
    case state::Loaded::kDamaged:
      return false;
    case state::Loaded::kMended:
      break;
  }
  // The file holds the damaged part until the mended state replaces it; its copy is kept aside by now. The notice
  // is kept with the profile list until the player has seen it: the mend is saved long before the menu opens.
  const std::string current = e.profiles.Current();
  if (e.profiles.Notice(current) != kCorruptMessage) e.profiles.KeepNotice(current, kMendedMessage);
  if (!state.save_blocked) e.profiles.SaveAllInBackground();
  return true;
}

void Common::ProgressReset(const std::string& type, const Json& kept) {
  Json& g = game.kelm_global();
  const bool gamewin = kept.is_object() && state::Flag(kept, "gamewin");
  Json common = {
      {"gamestart", false}, {"gamewin", gamewin}, {"chapter", "level"}, {"hinttimer", 0}, {"map", Json::object()}};
  g.erase("task_current");
  Json tasks = Json::array();
  for (int n : kTaskArraySizes) {
    Json list = Json::array();
    for (int i = 0; i < n; ++i) list.push_back(Json::array({0, 0}));
    tasks.push_back(std::move(list));
  }
  g["task_array"] = std::move(tasks);
  if (type == "std" || type == "ext") {
    g["map"] = Json::object();
    common["diary"] =
        Json{{"last_page", 0}, {"current", 1}, {"show", false}, {"pages", Json(std::vector<int>(kDiaryPages, 0))}};
  }
  state::Obj(g, "progress")[type] = Json{{"common", std::move(common)}};
  if (game.rules.ProgressReset) {
    game.rules.ProgressReset(type);
  } else {
    g["progress"][type]["common"]["chapter"] = game.chapters.FirstOf(type);
  }
}

void Common::ProfileSet(const std::string& name, bool no_check) {
  auto& profiles = engine().profiles;
  profiles.SetCurrent(name);
  ShowProfileName(game, name);
  ProfileInit();
  if (!no_check) ProfileCheck();
  profiles.SaveAllInBackground();
}

void Common::ProfileCheck() {
  auto& e = engine();
  const std::string s = e.profiles.Current();
  if (s == engine::Profiles::kError) {
    DialogWindowShow("common", e.profiles.Notice(s) == "missing" ? kListMissingMessage : kCorruptMessage, false);
    return;
  }
  if (s == engine::Profiles::kNoProfiles) {
    ShowProfileName(game, "");
    DialogWindowShow("addprofile", "new", false);
    return;
  }
  const auto& list = e.profiles.List();
  auto it = std::find(list.begin(), list.end(), s);
  game.common.profile_current_row = it == list.end() ? 0 : static_cast<int>(it - list.begin()) + 1;
  const bool loaded = e.profiles.LoadCurrent(false);
  if (!loaded && e.profiles.Unreadable(s)) {
    // Nothing is kept aside or saved over it: the player goes on with a fresh state in memory, told why.
    ShowProfileMessage(kUnreadableMessage);
    return;
  }
  if (!loaded || !CheckLoadedState()) {
    // The damaged file is kept beside the profile before the fresh state is saved over it.
    const bool kept = e.profiles.KeepDamaged(s);
    if (loaded) ProfileInit();  // what was read is the damaged state
    e.profiles.NoticeShown(s);  // told here, or told before
    // Told once: where the fresh state cannot be saved (a folder that takes no writes), the profile goes on
    // failing to load, and the player goes on with the fresh state in memory rather than with the same message.
    if (e.profiles.DamageTold(s)) {
      if (game.save_failed_due) OnSaveFailed();
      return;
    }
    e.profiles.MarkDamageTold(s);
    ShowProfileMessage(kept                      ? kCorruptMessage
                       : e.profiles.IsDamaged(s) ? kCorruptUnkeptMessage
                                                 : kCorruptMissingMessage);
    return;
  }
  CheckSavedChapters();
  UpdateGameMode(state::Int(game.kelm_global(), "gamemode", 0));
  // A list that could not be read is told once, when no other notice is due; so is another file the program keeps
  // (the phone's ledger) that could not be read, and is not written in this run.
  if ((e.profiles.ListUnreadable() || e.profiles.OwnFileUnreadable()) && !state.list_unreadable_told &&
      e.profiles.Notice(s).empty()) {
    state.list_unreadable_told = true;
    ShowProfileMessage(kUnreadableMessage);
  } else if (e.profiles.OwnFileDamageDue() && e.profiles.Notice(s).empty()) {
    e.profiles.OwnFileDamageTold();
    ShowProfileMessage(kKeptDamagedMessage);
  }
  ShowProfileNotice();
  if (!state.fps_check_done && e.scene.Exists(kFpsTimer)) {
    e.timers.SetTime(kFpsTimer, 1.0);
    e.timers.Play(kFpsTimer);
  }
}

void Common::ShowProfileNotice() {
  auto& profiles = engine().profiles;
  const std::string current = profiles.Current();
  // What befell the list itself is the profile check's to tell.
  if (current == engine::Profiles::kError) return;
  const std::string due = profiles.Notice(current);
  if (due.empty()) return;
  if (due == kCorruptMessage) {
    ShowProfileMessage(kCorruptMessage);
  } else if (due == kMendedMessage) {
    ShowProfileMessage(profiles.IsDamaged(current) ? kMendedUnkeptMessage : kMendedMessage);
  } else {
    // Written by another build, or damaged: nothing says what happened, so nothing is claimed.
    engine().log.Write(
        fmt::sprintf("Profiles: the notice \"%s\" kept for profile \"%s\" is of no known kind; it "
                     "is dropped",
                     due, current));
  }
  profiles.NoticeShown(current);
}

std::string Common::ProfileNameTrim(const std::string& name) {
  size_t b = 0, n = name.size();
  while (b < n && name[b] == ' ') ++b;
  while (n > b && name[n - 1] == ' ') --n;
  return name.substr(b, n - b);
}

std::string Common::ProfileAdd(const std::string& typed) {
  auto& profiles = engine().profiles;
  const std::string name = ProfileNameTrim(typed);
  if (name.empty()) return "emptyfield";
  for (const std::string& p : profiles.List())
    if (SameIgnoringCase(p, name)) return "existprofile";
  if (!profiles.Add(name)) return "existprofile";
  // The new profile becomes current, whatever its place in the list.
  ProfileSet(name, true);
  return {};
}

bool Common::SaveProfiles() {
  if (state.save_blocked) return false;
  return engine().profiles.SaveAllInBackground();
}

}  // namespace curio::game
