/*
 * Models sound playback as bookkeeping: a list of playing sounds whose ends are timed on the
 * engine clock. Calls that change playback or volume are recorded as requests, which trace_ can
 * print as text. Play adds a sound and Run schedules its end; Hold turns the timer back into
 * remaining seconds, so that a paused sound can go on later. A sound leaves the list through Ended
 * when its time is up or through Remove when it is stopped, and both then run its OnEnd callback.
 * Paths are compared through Key, so the spelling of a path does not matter.
 */
#include "engine/audio.hpp"

#include <fmt/printf.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "engine/engine.hpp"

namespace curio::engine {

namespace {
struct ChannelNames {
  Channel channel;
  const char* folder;  // the game's folder and kind name
  const char* volume;  // the name its volume is read and set by
  const char* plain;
};
// Rows must stand in the order of the Channel values, because ChannelName uses the value as an
// index. The search by name uses the channel field instead.
constexpr ChannelNames kNames[] = {
    {Channel::Effects, "sfx", "sfx", "effects"},
    {Channel::Ambience, "env", "env", "ambience"},
    {Channel::Soundtrack, "mus", "soundtrack", "soundtrack"},
    {Channel::Voice, "voc", "voice", "voice"},
};

Audio::Request Req(std::string action, std::optional<Channel> channel = std::nullopt, std::string_view path = {},
                   bool loop = false, double value = 0) {
  Audio::Request r;
  r.action = std::move(action);
  r.channel = channel;
  r.path = std::string(path);
  r.loop = loop;
  r.value = value;
  return r;
}
}  // namespace

const char* ChannelName(Channel c) { return kNames[static_cast<int>(c)].folder; }

std::optional<Channel> ChannelFromName(std::string_view name) {
  for (const auto& n : kNames)
    if (name == n.folder || name == n.volume || name == n.plain) return n.channel;
  return std::nullopt;
}

// Gives the form in which paths are compared: "assets/mus/theme.ogg" and "mus/theme" both become
// "mus/theme". The match is case-sensitive, and one prefix and one suffix at most are removed.
std::string Audio::Key(std::string_view path) {
  if (path.substr(0, 7) == "assets/") path.remove_prefix(7);
  if (path.size() >= 4 && path.substr(path.size() - 4) == ".ogg") path.remove_suffix(4);
  return std::string(path);
}

// A looping effect "rain" with fade 0.5 reads: audio play sfx "rain" loop 1 fade 0.5.
std::string Audio::Request::Line() const {
  std::string line = "audio " + action;
  if (channel) line += std::string(" ") + ChannelName(*channel);
  if (!path.empty()) line += " \"" + path + "\"";
  if (action == "play") {
    line += fmt::sprintf(" loop %d fade %g", loop ? 1 : 0, value);
    if (dropped) line += " (no sound device)";
  } else if (action == "volume") {
    line += fmt::sprintf(" %g", value);
  } else if (action == "stop" || action == "stop_channel" || action == "stop_all") {
    line += fmt::sprintf(" fade %g", value);
  }
  return line;
}

void Audio::Record(Request r) {
  requests_.push_back(std::move(r));
  // The line is built from the stored copy, since r has been moved from by now.
  if (trace_) trace_(requests_.back().Line());
}

bool Audio::NoSoundDevice() const { return engine_.settings.no_sound_device; }

double Audio::Length(std::string_view path) const {
  auto it = lengths_.find(Key(path));
  return it != lengths_.end() ? it->second : default_length_;
}

// Returns 0 when no sound was started. The request is recorded even then, so a game without a
// sound device leaves the same trail, marked as dropped.
Audio::SoundId Audio::Play(Channel channel, std::string_view path, bool loop, double fade) {
  if (!std::isfinite(fade)) fade = 0;
  Request r = Req("play", channel, path, loop, fade);
  if (NoSoundDevice()) {
    r.dropped = true;
    Record(std::move(r));
    return 0;
  }
  Record(std::move(r));
  if (path.empty()) return 0;
  Sound s;
  s.id = next_++;
  s.channel = channel;
  s.path = std::string(path);
  s.loop = loop;
  s.fade = fade;
  s.left = Length(path);
  playing_.push_back(s);
  // Run must get the element in the list, not the local s, or the task id would be lost and the
  // end could not be cancelled.
  Run(playing_.back());
  return s.id;
}

// Does nothing for a loop, which has no end of its own, for a sound held by either pause flag, or
// when an end is already scheduled. The timer captures the id, as references into the list do not
// survive changes to it.
void Audio::Run(Sound& s) {
  if (s.loop || s.paused || s.paused_all || s.task) return;
  SoundId id = s.id;
  s.task = engine_.clock.Schedule(Domain::Global, s.left, [this, id] { Ended(id); });
}

void Audio::Hold(Sound& s) {
  if (!s.task) return;
  // The remaining time must be read before the task is cancelled. A 10 second sound paused after 4
  // seconds keeps left = 6, which Run schedules on resume.
  s.left = engine_.clock.Remaining(s.task);
  engine_.clock.Cancel(s.task);
  s.task = 0;
}

void Audio::Ended(SoundId id) {
  // Found by id: the list may have changed since the end was scheduled.
  auto it = std::find_if(playing_.begin(), playing_.end(), [id](const Sound& s) { return s.id == id; });
  if (it == playing_.end()) return;
  playing_.erase(it);
  RunEnds({id});
}

// Callbacks wait until the loop is over: one that plays or stops a sound changes playing_ and
// would break the iterator.
void Audio::Remove(const std::function<bool(const Sound&)>& which) {
  std::vector<SoundId> over;
  for (auto it = playing_.begin(); it != playing_.end();) {
    if (which(*it)) {
      if (it->task) engine_.clock.Cancel(it->task);
      over.push_back(it->id);
      it = playing_.erase(it);
    } else {
      ++it;
    }
  }
  RunEnds(over);
}

// Keeps one callback per sound, the latest. It is ignored when the sound is no longer in the list,
// so it will not run late for an end already past.
void Audio::OnEnd(SoundId id, std::function<void()> done) {
  if (!done || !Find(id)) return;
  ends_[id] = std::move(done);
}

void Audio::RunEnds(const std::vector<SoundId>& over) {
  for (SoundId id : over) {
    auto it = ends_.find(id);
    if (it == ends_.end()) continue;
    // Taken out of the map before the call, so the callback runs at most once and may itself
    // change ends_.
    std::function<void()> done = std::move(it->second);
    ends_.erase(it);
    done();
  }
}

// The fade is only recorded; matching sounds leave the list at once, whatever its length.
void Audio::Stop(std::string_view path, double fade) {
  Record(Req("stop", std::nullopt, path, false, fade));
  std::string key = Key(path);
  Remove([&](const Sound& s) { return Key(s.path) == key; });
}

void Audio::StopChannel(Channel channel, double fade) {
  Record(Req("stop_channel", channel, {}, false, fade));
  Remove([&](const Sound& s) { return s.channel == channel; });
}

void Audio::StopAll(double fade) {
  Record(Req("stop_all", std::nullopt, {}, false, fade));
  Remove([](const Sound&) { return true; });
}

void Audio::Pause(std::string_view path) {
  Record(Req("pause", std::nullopt, path));
  std::string key = Key(path);
  for (auto& s : playing_)
    if (Key(s.path) == key) {
      s.paused = true;
      Hold(s);
    }
}

void Audio::Resume(std::string_view path) {
  Record(Req("resume", std::nullopt, path));
  std::string key = Key(path);
  for (auto& s : playing_)
    if (Key(s.path) == key) {
      // Only this flag is cleared. A sound also held by PauseAll stays held, because Run checks
      // both flags; ResumeAll likewise leaves a sound paused by path alone.
      s.paused = false;
      Run(s);
    }
}

void Audio::PauseAll() {
  Record(Req("pause_all"));
  for (auto& s : playing_) {
    s.paused_all = true;
    Hold(s);
  }
}

void Audio::ResumeAll() {
  Record(Req("resume_all"));
  for (auto& s : playing_) {
    s.paused_all = false;
    Run(s);
  }
}

void Audio::SetVolume(Channel channel, double volume) {
  // NaN would pass through clamp unchanged, so it is refused here. Infinities are fine: they
  // become 0 or 1.
  if (std::isnan(volume)) return;
  volume = std::clamp(volume, 0.0, 1.0);
  volume_[static_cast<int>(channel)] = volume;
  Record(Req("volume", channel, {}, false, volume));
}

// An unknown name answers 0, the same as a muted channel.
double Audio::Volume(std::string_view name) const {
  auto c = ChannelFromName(name);
  return c ? Volume(*c) : 0;
}

bool Audio::SetVolume(std::string_view name, double volume) {
  auto c = ChannelFromName(name);
  if (!c) return false;
  SetVolume(*c, volume);
  return true;
}

// The key is checked before any lookup, and names in known_ count as existing without an asset
// file.
bool Audio::Exists(std::string_view path) const {
  std::string key = Key(path);
  if (!SafeAssetPath(key)) return false;
  if (known_.count(key)) return true;
  return engine_.assets().Exists(key + ".ogg");
}

bool Audio::IsPlaying(std::string_view path) const {
  std::string key = Key(path);
  return std::any_of(playing_.begin(), playing_.end(), [&](const Sound& s) { return Key(s.path) == key; });
}

bool Audio::IsPlaying(Channel channel, std::string_view path) const {
  std::string key = Key(path);
  return std::any_of(playing_.begin(), playing_.end(),
                     [&](const Sound& s) { return s.channel == channel && Key(s.path) == key; });
}

bool Audio::IsPaused(std::string_view path) const {
  std::string key = Key(path);
  return std::any_of(playing_.begin(), playing_.end(),
                     [&](const Sound& s) { return Key(s.path) == key && (s.paused || s.paused_all); });
}

std::vector<std::string> Audio::PlayingPaths(Channel channel) const {
  std::vector<std::string> out;
  for (const auto& s : playing_)
    if (s.channel == channel) out.push_back(s.path);
  return out;
}

const Audio::Sound* Audio::Find(SoundId id) const {
  for (const auto& s : playing_)
    if (s.id == id) return &s;
  return nullptr;
}

// An empty path is no wildcard: it matches only requests whose own key is empty, such as
// "pause_all".
int Audio::CountRequests(std::string_view action, std::string_view path) const {
  std::string key = Key(path);
  return static_cast<int>(std::count_if(requests_.begin(), requests_.end(),
                                        [&](const Request& r) { return r.action == action && Key(r.path) == key; }));
}

}  // namespace curio::engine
