/*
 * Starts and stops sounds through the engine and keeps a list of paths for each kind, copying
 * every list change to `cmn.audio` through Mirror. Callers' paths are first brought to one form,
 * and the engine gets a platform path built from that form. Background music is driven by two
 * timers: the end of the rotation timer plays another drawn track, and the end of the story timer
 * lets the rotation begin again. Init must run first, since it makes the lists and binds the story
 * timer.
 */
#include "game/rules/audio.hpp"

#include <algorithm>

#include <fmt/printf.h>

#include "engine/engine.hpp"
#include "game/rules/screen_rules.hpp"
#include "game/shell/track.hpp"

namespace curio::game {

namespace {
constexpr const char* kTimerParent = "cmn_timers";
constexpr const char* kKinds[] = {"sfx", "env", "mus", "mus_env", "voc"};
constexpr double kGroupFadeEnv = 1.0;
constexpr double kGroupFadeMus = 0.5;
constexpr double kGroupFadeVoc = 0.5;
constexpr double kEnvSwapFade = 2.0;
constexpr double kTrackFade = 2.0;

// The size test comes first: with a longer tail the unsigned subtraction would wrap round and
// compare would throw.
bool EndsWith(const std::string& s, const std::string& tail) {
  return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

// Music and background music share one channel. An unknown kind has none, and PlayAudio then plays
// and records nothing.
std::optional<engine::Channel> ChannelOf(const std::string& kind) {
  if (kind == "sfx") return engine::Channel::Effects;
  if (kind == "env") return engine::Channel::Ambience;
  if (kind == "mus" || kind == "mus_env") return engine::Channel::Soundtrack;
  if (kind == "voc") return engine::Channel::Voice;
  return std::nullopt;
}
}  // namespace

void AudioRules::Init() {
  lists_.clear();
  // Indexing creates the empty list, so the mirror shows all five kinds before any sound has
  // played. The "sfx" list stays empty, as PlayAudio returns before recording effects.
  for (const char* k : kKinds) lists_[k];
  locks_.clear();
  Mirror();
  // The story-music timer exists from the start; it moves under the common timers on its first use.
  auto& e = game_.engine;
  const char* parent = e.scene.Exists(kTimerParent) ? kTimerParent : engine::Scene::kLevelInternal;
  if (!e.scene.Exists(kStoryTimer)) e.timers.Create(kStoryTimer, parent);
  Game& g = game_;
  // The handler holds the game and looks the rules up when the timer ends, so it does not depend
  // on this object still being the one in use.
  e.scene.Bind(kStoryTimer, engine::Trigger::End, engine::Handler([&g](const engine::PointerEvent&) {
                 if (ScreenRules* r = ScreenRulesOf(g)) r->audio.PlayOrContinueMusEnv();
                 return Json();
               }));
}

std::string AudioRules::TrackPath(int track) { return fmt::sprintf("mus_env/aud_track%d_mus_env", track); }

std::string AudioRules::SoundPath(const std::string& path) { return WithoutAssetsRoot(path); }

// Track 3 is recorded as "mus_env/aud_track3_mus_env" and becomes
// "assets/audio/mus_env/aud_track3_mus_env"; the other kinds already carry their folder in the
// recorded path.
std::string AudioRules::PlatformPath(const std::string& kind, const std::string& path) {
  return (kind == "mus_env" ? "assets/audio/" : "assets/") + SoundPath(path);
}

namespace {
bool SameList(const Json& mirrored, const std::vector<std::string>& list) {
  if (!mirrored.is_array() || mirrored.size() != list.size()) return false;
  for (size_t i = 0; i < list.size(); ++i)
    if (!mirrored[i].is_string() || mirrored[i].get_ref<const std::string&>() != list[i]) return false;
  return true;
}
}  // namespace

void AudioRules::Mirror() {
  // A change touches one list or two: a mirror of the same kinds takes only the lists that differ. Any other
  // mirror (emptied, or given other kinds) is made afresh.
  Json& mirror = game_.cmn.audio;
  // Equal sizes plus every kind found below prove that both hold the same kinds. A stop with an
  // unknown kind adds a list, so the sizes differ and the mirror is rebuilt.
  if (mirror.is_object() && mirror.size() == lists_.size()) {
    bool whole = true;
    for (const auto& [kind, list] : lists_) {
      const auto it = mirror.find(kind);
      if (it == mirror.end()) {
        whole = false;
        break;
      }
      if (!SameList(*it, list)) *it = list;
    }
    if (whole) return;
  }
  Json rec = Json::object();
  for (const auto& [kind, list] : lists_) rec[kind] = list;
  mirror = std::move(rec);
}

void AudioRules::CheckFile(const std::string& path, const std::string& file) {
  const auto& s = game_.engine.settings;
  if (!s.cheat || !s.editor || !s.test_mode) return;
  if (!game_.engine.audio.Exists(file))
    game_.engine.log.Write(fmt::sprintf("Error:: sound could not find \"assets/%s\" file!", path));
}

void AudioRules::EnsureTimer(const char* name) {
  auto& e = game_.engine;
  if (!e.scene.Exists(name)) {
    e.timers.Create(name, e.scene.Exists(kTimerParent) ? kTimerParent : engine::Scene::kLevelInternal);
  } else if (e.scene.Exists(kTimerParent) && e.scene.ParentName(name) != kTimerParent) {
    e.scene.Attach(name, kTimerParent);
  }
}

void AudioRules::PlayAudio(const std::string& kind, const std::string& given, int loop, double fade,
                           std::optional<double> story_time) {
  // Lists and stops compare paths in one form, so a sound asked for both ways is one sound.
  const std::string path = SoundPath(given);
  // A new piece of music fades out the others; the main theme plays beside whatever plays.
  if (kind == "mus" && path != kMainTheme) StopAllMus();
  // Only looping requests are turned back as duplicates. Music other than the main theme has just
  // had its list emptied above, so asking for the same piece again restarts it.
  if (kind != "sfx" && loop == 1) {
    const auto& list = List(kind);
    if (std::find(list.begin(), list.end(), path) != list.end()) return;
  }
  CheckFile(path, PlatformPath(kind, path));
  const auto channel = ChannelOf(kind);
  if (!channel) return;
  auto& audio = game_.engine.audio;
  const bool looping = loop == 1;
  // Effects leave here unrecorded, so the same one may be started again at any time and group
  // stops do not reach it.
  if (kind == "sfx") {
    audio.Play(*channel, PlatformPath(kind, path), looping, fade);
    return;
  }
  if (kind == "env") fade = 1;
  if (kind == "mus" && story_time) {
    // A story piece holds the rotation until its time has run out.
    EnsureTimer(kStoryTimer);
    // This must come before the timer is set and played, because StopMusEnv also stops the story
    // timer.
    StopMusEnv(false);
    game_.engine.timers.SetTime(kStoryTimer, *story_time);
    game_.engine.timers.Play(kStoryTimer);
  }
  audio.Play(*channel, PlatformPath(kind, path), looping, fade);
  List(kind).push_back(path);
  Mirror();
}

// Looks up with find, so asking about an unknown kind adds no list. The caller gets a copy that
// later changes do not touch.
std::vector<std::string> AudioRules::GetAudio(const std::string& kind) const {
  auto it = lists_.find(kind);
  return it == lists_.end() ? std::vector<std::string>{} : it->second;
}

// Removes every entry of the path, and tells the engine to stop it even when it was not listed, as
// with an effect.
void AudioRules::StopAudio(const std::string& kind, const std::string& given, double fade) {
  const std::string path = SoundPath(given);
  auto& list = List(kind);
  list.erase(std::remove(list.begin(), list.end(), path), list.end());
  game_.engine.audio.Stop(PlatformPath(kind, path), fade);
  Mirror();
}

void AudioRules::StopGroup(const std::string& kind, const std::string& keep_given, double fade, bool keep_music) {
  const std::string keep = SoundPath(keep_given);
  auto& list = List(kind);
  std::vector<std::string> kept;
  for (const std::string& p : list) {
    // An empty keep spares nothing by name. With keep_music, a path ending in "mus" survives the
    // stop of its group.
    if ((!keep.empty() && p == keep) || (keep_music && EndsWith(p, "mus"))) {
      kept.push_back(p);
      continue;
    }
    game_.engine.audio.Stop(PlatformPath(kind, p), fade);
  }
  list = std::move(kept);
  Mirror();
}

void AudioRules::StopAllEnv(const std::string& keep, bool keep_music) {
  StopGroup("env", keep, kGroupFadeEnv, keep_music);
}
void AudioRules::StopAllMus(const std::string& keep) { StopGroup("mus", keep, kGroupFadeMus, false); }
void AudioRules::StopAllVoc(const std::string& keep) { StopGroup("voc", keep, kGroupFadeVoc, false); }

// Changes only the difference: with a and b listed and b and c given, a fades out, b plays on
// untouched and c starts looping. An empty list stops all ambience.
void AudioRules::EnvPlay(const std::vector<std::string>& given, double fade) {
  std::vector<std::string> paths;
  for (const std::string& p : given) paths.push_back(SoundPath(p));
  auto& list = List("env");
  std::vector<std::string> kept;
  for (const std::string& p : list) {
    if (std::find(paths.begin(), paths.end(), p) != paths.end()) {
      kept.push_back(p);
    } else {
      game_.engine.audio.Stop(PlatformPath("env", p), kEnvSwapFade);
    }
  }
  list = std::move(kept);
  for (const std::string& p : paths) {
    // The list grows during this loop, so a path given twice is started once.
    if (std::find(list.begin(), list.end(), p) != list.end()) continue;
    game_.engine.audio.Play(engine::Channel::Ambience, PlatformPath("env", p), true, fade);
    list.push_back(p);
  }
  Mirror();
}

std::optional<int> AudioRules::DrawTrack() {
  std::vector<int> free;
  for (int t = 1; t <= kTracks; ++t)
    if (std::find(locks_.begin(), locks_.end(), t) == locks_.end()) free.push_back(t);
  // Returning here keeps the range below valid. With tracks 2 and 5 locked, seven remain and the
  // index runs from 0 to 6.
  if (free.empty()) return std::nullopt;
  // Uniform over the free tracks: the same as drawing 1..9 until a free one comes, without the endless draw.
  return free[static_cast<size_t>(game_.engine.random.Int(0, static_cast<int>(free.size()) - 1))];
}

void AudioRules::PlayMusEnv(std::optional<int> track) {
  auto& e = game_.engine;
  if (e.audio.NoSoundDevice()) return;
  EnsureTimer(kRotationTimer);
  Game& g = game_;
  e.scene.Bind(kRotationTimer, engine::Trigger::End, engine::Handler([&g](const engine::PointerEvent&) {
                 if (ScreenRules* r = ScreenRulesOf(g)) r->audio.PlayMusEnv();
                 return Json();
               }));
  // A track named by the caller is played even if it is locked; locks only limit the draw.
  if (!track) track = DrawTrack();
  if (!track) {
    e.log.Write("Background music: every track is locked, the rotation rests");
    return;
  }
  // The old track must go before the new one is recorded: StopMusEnv stops the front of the list,
  // which could otherwise be the new track.
  StopMusEnv(true);
  PlayAudio("mus_env", TrackPath(*track), 0, 0);
  e.timers.SetTime(kRotationTimer, kTrackTime);
  e.timers.Play(kRotationTimer);
}

void AudioRules::PlayOrContinueMusEnv() {
  auto& e = game_.engine;
  if (e.scene.Exists(kRotationTimer) && e.timers.Playing(kRotationTimer)) return;
  PlayMusEnv();
}

// With continuation the rotation timer is left alone, for PlayMusEnv to set anew. The story timer
// is stopped either way, so an earlier story piece cannot start the rotation later.
void AudioRules::StopMusEnv(bool continuation) {
  auto& e = game_.engine;
  if (!continuation) e.timers.Stop(kRotationTimer);
  auto& list = List("mus_env");
  if (!list.empty()) {
    e.audio.Stop(PlatformPath("mus_env", list.front()), kTrackFade);
    list.erase(list.begin());
    Mirror();
  }
  e.timers.Stop(kStoryTimer);
}

void AudioRules::LockMusEnv(const std::vector<int>& tracks) {
  locks_.insert(locks_.end(), tracks.begin(), tracks.end());
}

// Locks are counted by repetition: a track locked twice stays out of the draw until it has been
// unlocked twice. Unlocking a free track does nothing.
void AudioRules::UnLockMusEnv(const std::vector<int>& tracks) {
  for (int t : tracks) {
    auto it = std::find(locks_.begin(), locks_.end(), t);
    if (it != locks_.end()) locks_.erase(it);
  }
}

bool AudioRules::IsPlayEnv(const std::string& given) const {
  const std::string path = SoundPath(given);
  auto it = lists_.find("env");
  return it != lists_.end() && std::find(it->second.begin(), it->second.end(), path) != it->second.end();
}

}  // namespace curio::game
