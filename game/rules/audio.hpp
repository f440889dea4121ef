#pragma once
// Sound channels of the gameplay rules: effects, ambience, music, the background-music rotation and voices.
// Every sound of the game goes through PlayAudio, which keeps per kind the paths started and not yet stopped,
// so that a looping sound is not started twice and whole groups can be stopped with a fade.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "game/shell/game.hpp"

namespace curio::game {

class AudioRules {
 public:
  static constexpr const char* kRotationTimer = "tmr_mus_env";
  static constexpr const char* kStoryTimer = "tmr_audio_musenv";
  static constexpr const char* kMainTheme = "audio/aud_maintheme_mus";
  static constexpr int kTracks = 9;
  static constexpr double kTrackTime = 180;

  explicit AudioRules(Game& game) : game_(game) {}

  // Empties the lists and the lock list and makes the story-music timer.
  void Init();

  // A sound's path in one form, whichever way the caller wrote it: without the "assets/" root.
  static std::string SoundPath(const std::string& path);

  // kind: "sfx", "env", "mus", "mus_env" or "voc"; the path with or without the "assets/" root.
  void PlayAudio(const std::string& kind, const std::string& path, int loop = 0, double fade = 0,
                 std::optional<double> story_time = std::nullopt);
  std::vector<std::string> GetAudio(const std::string& kind) const;
  void StopAudio(const std::string& kind, const std::string& path, double fade = 0);
  void StopAllEnv(const std::string& keep = {}, bool keep_music = false);
  void StopAllMus(const std::string& keep = {});
  void StopAllVoc(const std::string& keep = {});
  // Makes the ambience exactly the given list.
  void EnvPlay(const std::vector<std::string>& paths, double fade = 0);

  void PlayMusEnv(std::optional<int> track = std::nullopt);
  void PlayOrContinueMusEnv();
  void StopMusEnv(bool continuation);
  void LockMusEnv(const std::vector<int>& tracks);
  void UnLockMusEnv(const std::vector<int>& tracks);
  bool IsPlayEnv(const std::string& path) const;
  std::vector<std::string> GetCurrentEnv() const { return GetAudio("env"); }

  const std::vector<int>& Locks() const { return locks_; }
  static std::string TrackPath(int track);

 private:
  std::vector<std::string>& List(const std::string& kind) { return lists_[kind]; }
  void StopGroup(const std::string& kind, const std::string& keep, double fade, bool keep_music);
  // The platform's path of a recorded path.
  static std::string PlatformPath(const std::string& kind, const std::string& path);
  void Mirror();
  // Reports a missing sound file (cheat builds of the editor in test mode); `path` as it was asked for.
  void CheckFile(const std::string& path, const std::string& file);
  // The track the rotation plays next: a free one at random; none when every track is locked.
  std::optional<int> DrawTrack();
  void EnsureTimer(const char* name);

  Game& game_;
  std::map<std::string, std::vector<std::string>, std::less<>> lists_;
  std::vector<int> locks_;
};

}  // namespace curio::game
