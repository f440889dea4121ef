// The bot's waits, its next event, the lock and stall tests, the skip ladder and the mini-game stop.
#include <fmt/format.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "engine/engine.hpp"
#include "game/cheats/bot.hpp"
#include "game/cheats/ld.hpp"
#include "game/rules/common_impl.hpp"
#include "game/shell/track.hpp"
#include "game/shell/saved_state.hpp"
#include "game/widgets/int_dialog_story.hpp"
#include "game/widgets/int_dialog_video.hpp"

namespace curio::game {

namespace {
constexpr const char* kLock = "obj_int_lock";
constexpr const char* kVideoInput = "obj_int_dialog_video_input";
constexpr const char* kCharacterInput = "obj_int_dialog_character_input";
constexpr const char* kVideo = "int_dialog_video";
constexpr const char* kVideoSkip = "obj_int_dialog_video_skip";
constexpr const char* kStory = "int_dialog_story";
constexpr const char* kStorySkip = "obj_int_dialog_story_skip";
constexpr const char* kStoryContinue = "obj_int_dialog_story_continue";

// The order of two names as std::string_view::compare gives it, by its sign. Names of progress rows share their
// first few letters at most, and a row and its entry all of them: the names are read eight bytes at a time as
// big-endian words, without a call.
int NameOrder(std::string_view a, std::string_view b) {
  if constexpr (std::endian::native == std::endian::little) {
    const size_t n = a.size() < b.size() ? a.size() : b.size();
    if (n >= 8) {
      auto word = [](const char* p) {
        std::uint64_t w;
        std::memcpy(&w, p, 8);
        return __builtin_bswap64(w);
      };
      // The last word may overlap the one before: the bytes they share are equal by then.
      for (size_t i = 0;; i += 8) {
        const size_t at = i + 8 <= n ? i : n - 8;
        if (const std::uint64_t x = word(a.data() + at), y = word(b.data() + at); x != y) return x < y ? -1 : 1;
        if (at + 8 == n) break;
      }
      return a.size() == b.size() ? 0 : a.size() < b.size() ? -1 : 1;
    }
  }
  return a.compare(b);
}

// The entry's `done`, found as state::Find finds it: keys are unique, so the first of that name is the one.
const Json* DoneOf(const Json& entry) {
  if (!entry.is_object()) return nullptr;
  const auto& fields = entry.get_ref<const Json::object_t&>();
  if (fields.size() > 4) {
    auto it = fields.find(std::string_view("done"));
    return it == fields.end() ? nullptr : &it->second;
  }
  for (const auto& [key, value] : fields)
    if (key.size() == 4 && std::memcmp(key.data(), "done", 4) == 0) return &value;
  return nullptr;
}

// Whether an entry's `done` reads 1 as state::Int reads it; whole numbers and flags, all a track holds there, are
// read in place instead of by way of a double.
bool DoneIsOne(const Json& entry) {
  const Json* done = DoneOf(entry);
  if (!done) return false;
  switch (done->type()) {
    case Json::value_t::number_integer:
      return *done->get_ptr<const Json::number_integer_t*>() == 1;
    case Json::value_t::number_unsigned:
      return *done->get_ptr<const Json::number_unsigned_t*>() == 1;
    case Json::value_t::boolean:
      return *done->get_ptr<const Json::boolean_t*>();
    case Json::value_t::number_float:
      return state::Int(entry, "done") == 1;
    default:
      return false;
  }
}
// Rows past the last scan's stop that the walk below still finds: the next scan mostly stops there or a little
// further on.
constexpr size_t kWalkSlack = 4;
}  // namespace

void BotController::BotStepWait(double units) {
  // A step waits one of a few lengths: the line of the last one is kept (by the bits of its number, which the
  // text follows exactly).
  if (std::bit_cast<std::uint64_t>(units) != wait_units_ || wait_line_.empty()) {
    wait_units_ = std::bit_cast<std::uint64_t>(units);
    wait_line_ = fmt::format("wait {}", units);
  }
  Decide(wait_line_);
  Later(units * s_.step_wait, [this] { BotStep(); });
}

std::optional<std::string> BotController::BotGetNextProgressName() {
  const Json* track = GetGlobalProgress();
  if (track && !track->is_object()) track = nullptr;
  const std::vector<ProgressRow>& rows = GetProgressNames();
  RowIndex& ix = row_index_;
  size_t walked = 0;  // rows the walk below looked for; the rest are looked up one by one
  // A look-up costs about log2 of the track's size in name compares; a walk of the whole track costs one compare
  // for each entry and row. The scan stops at the first row not done, so the walk pays only when it goes far.
  if (track) {
    const auto& map = track->get_ref<const Json::object_t&>();
    size_t depth = 1;
    while ((size_t{1} << depth) <= map.size()) ++depth;
    // Only the rows up to a little past the last stop are walked to; any further row is looked up.
    const size_t reach = std::min(rows.size(), next_row_ + 1 + kWalkSlack);
    if (reach * depth >= map.size() + reach) {
      if (ix.stale || ix.sorted.size() != rows.size()) {
        ix.stale = false;
        ix.sorted.resize(rows.size());
        for (size_t i = 0; i < rows.size(); ++i) ix.sorted[i] = i;
        std::sort(ix.sorted.begin(), ix.sorted.end(),
                  [&rows](size_t a, size_t b) { return rows[a].event < rows[b].event; });
        ix.repeats.assign(rows.size() + 1, false);
        for (size_t k = 1; k < rows.size(); ++k)
          ix.repeats[k] = rows[ix.sorted[k]].event == rows[ix.sorted[k - 1]].event;
      }
      ix.entries.assign(reach, nullptr);
      auto it = map.begin();
      for (size_t k = 0; k < ix.sorted.size(); ++k) {
        const size_t row = ix.sorted[k];
        if (row >= reach) continue;
        const std::string& event = rows[row].event;
        int order = 1;
        while (it != map.end() && (order = NameOrder(it->first, event)) < 0) ++it;
        if (it == map.end()) break;
        if (order != 0) continue;
        ix.entries[row] = &it->second;
        // The next row's event comes after this one, unless it was the same one: the entry is passed at once.
        if (!ix.repeats[k + 1]) ++it;
      }
      walked = reach;
    }
  }
  for (size_t i = 0; i < rows.size(); ++i) {
    const ProgressRow& row = rows[i];
    const Json* entry = i < walked ? ix.entries[i] : nullptr;
    if (!entry && track) {
      entry = state::Find(*track, row.event);
      // The walk passed over an entry the track holds: the rows are no longer in the order it was made for.
      if (entry && i < walked) ix.stale = true;
    }
    if (entry && DoneIsOne(*entry)) continue;
    if (no_hint_skips_.count(row.event)) {
      ld::LogTrace(game, {Json("BotNoHintSkips"), Json(row.event)});
      continue;
    }
    next_row_ = i;
    CheckNextRow(rows, track, i);
    return row.event;
  }
  next_row_ = rows.size();
  CheckNextRow(rows, track, rows.size());
  return std::nullopt;
}

void BotController::CheckNextRow(const std::vector<ProgressRow>& rows, const Json* track, size_t found) const {
  if (!s_.check_scans) return;
  size_t plain = 0;
  for (; plain < rows.size(); ++plain) {
    const Json* entry = track ? state::Find(*track, rows[plain].event) : nullptr;
    if (entry && state::Int(*entry, "done") == 1) continue;
    if (!no_hint_skips_.count(rows[plain].event)) break;
  }
  if (plain != found)
    ScanFault(fmt::format("the walk over the track says the next event is {}; the rows looked up one by one say {}",
                          found < rows.size() ? rows[found].event : "none",
                          plain < rows.size() ? rows[plain].event : "none"));
}

bool BotController::BotIsGameLocked() {
  lock_why_ = lock_now_                   ? "the bot's own lock"
              : HasInput(kLock)           ? kLock
              : HasInput(kVideoInput)     ? kVideoInput
              : HasInput(kCharacterInput) ? kCharacterInput
                                          : "";
  if (lock_why_.empty()) return false;
  auto& e = engine();
  if (HasInput(kVideo) && HasInput(kVideoSkip)) {
    if (auto* v = e.modules.Get<IntDialogVideo>(IntDialogVideo::kName)) v->SkipClick();
  }
  if (HasInput(kStory)) {
    if (auto* st = e.modules.Get<IntDialogStory>(IntDialogStory::kName)) {
      if (HasInput(kStorySkip))
        st->SkipClick();
      else if (HasInput(kStoryContinue))
        st->ContinueClick();
    }
  }
  if (HasInput(kCharacterInput)) {
    if (locked_count_ < s_.game_prg_repeats_count / 2) {
      // Where the dialogue's catcher takes a press (this game's catcher does not cover the screen's centre).
      BotMouseClick(ClickPoint(kCharacterInput));
    } else {
      game.rules.DialogCharacterSkipClick();
    }
  }
  ++locked_count_;
  return true;
}

bool BotController::BotIsStepChainLocked(const std::optional<std::string>& event) {
  if (!event) return false;
  chain_log_.push_back(*event);
  int equal = 0;
  for (auto it = chain_log_.rbegin(); it != chain_log_.rend(); ++it) {
    if (equal > s_.game_prg_repeats_count) return true;
    if (*it != *event) return false;
    ++equal;
  }
  return false;
}

void BotController::BotStepSkip(const std::string& event, const std::string& reason) {
  if (ExecuteStackHandler(event)) {
    Decide("the stack handler took " + event + " over");
    BotStepWait(1);
    return;
  }
  // Every skip is a failure to play the event, inside a mini-game as anywhere: named with its reason and counted,
  // never silent.
  ++skips_;
  Note(fmt::format("skip: {}: {}", event, reason));
  engine().log.Write(fmt::format("[bot] skip {}: {}", event, reason));
  if (s_.allow_skip) {
    Decide("skipped " + event);
    game.cmn.SetEventDone(event);
    game.cmn.CallEventHandler(event, std::string());
    BotStepWait(1);
    return;
  }
  if (auto* m = engine().modules.Find(game.room.GetCurrent()); m && m->Has("DialogHo_Show_Custom")) {
    m->Call("DialogHo_Show_Custom");
    BotStepWait(1);
    return;
  }
  BotStop("cannot do " + event + " (" + reason + ") and may not skip it");
}

bool BotController::BotStopOnMg(const std::string& event) {
  if (!s_.stop_on_mg || !StartsWith(event, "win")) return false;
  if (StartsWith(game.room.GetCurrent(), "ho")) return false;
  if (event.size() >= 2 && event.compare(event.size() - 2, 2, "ho") == 0) return false;
  BotStop("before the mini-game of " + event + ", for a person to play it");
  step_now_ended_ = true;
  return true;
}

}  // namespace curio::game
