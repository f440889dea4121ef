#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <curio/engine/clock.hpp>

namespace curio::engine {

class Engine;

// The four sound channels.
enum class Channel { Effects, Ambience, Soundtrack, Voice };
inline constexpr int kChannelCount = 4;
// The folder names the game uses for them: "sfx", "env", "mus", "voc".
const char* ChannelName(Channel c);
// Takes the folder names and the volume names ("effects", "ambience"/"env", "soundtrack", "voice").
std::optional<Channel> ChannelFromName(std::string_view name);

// The sound service. This class is the headless one, a recorder: it keeps what plays on each channel and every
// request it was given. A studio binds its mixer by deriving from it and overriding the requests (calling the
// recorder's too keeps what tests and traces see), and hands it to the engine (`Services::audio`).
//
// Paths may be given with or without the "assets/" root and the ".ogg" extension; they are compared without
// them. A looping sound plays until it is stopped. A one-shot sound ends on the clock (global domain) after its
// length: the one set for its path, else the default length (1 s). Stopping takes effect at once; the fade is
// recorded, not simulated. Several sounds, also of the same path, may play on one channel.
class Audio {
 public:
  using SoundId = std::uint64_t;

  struct Sound {
    SoundId id = 0;
    Channel channel = Channel::Effects;
    std::string path;  // as given
    bool loop = false;
    double fade = 0;
    bool paused = false;      // paused on its own (by path)
    bool paused_all = false;  // held by a pause of all sound
    double left = 0;          // one-shots: time left while held
    TaskId task = 0;
  };

  // One request as it was asked: "play", "stop", "stop_channel", "stop_all", "pause", "resume", "pause_all",
  // "resume_all", "volume".
  struct Request {
    std::string action;
    std::optional<Channel> channel;
    std::string path;
    bool loop = false;
    double value = 0;      // the fade of a play or stop, the level of a volume change
    bool dropped = false;  // a play without a sound device
    std::string Line() const;
  };

  explicit Audio(Engine& engine) : engine_(engine) {}
  virtual ~Audio() = default;
  Audio(const Audio&) = delete;
  Audio& operator=(const Audio&) = delete;

  // Starts a sound; answers its id, 0 when nothing plays (no sound device, empty path).
  virtual SoundId Play(Channel channel, std::string_view path, bool loop = false, double fade = 0);
  // Runs `done` once when that sound ends, however it ends: its length runs out, or a stop of its path, of its
  // channel or of all sound takes it. An id that plays nothing (0, or a sound already over) never runs it.
  void OnEnd(SoundId id, std::function<void()> done);
  // Stops every sound of the path, on every channel.
  virtual void Stop(std::string_view path, double fade = 0);
  virtual void StopChannel(Channel channel, double fade = 0);
  virtual void StopAll(double fade = 0);

  // Pausing by path holds every sound of that path; pausing all holds what plays now (sounds started later
  // play). A sound runs again once neither holds it.
  virtual void Pause(std::string_view path);
  virtual void Resume(std::string_view path);
  virtual void PauseAll();
  virtual void ResumeAll();

  // Volumes from 0 to 1 (1 at start); by channel or by any name ChannelFromName takes. An unknown name reads 0
  // and sets nothing (answers false).
  double Volume(Channel channel) const { return volume_[static_cast<int>(channel)]; }
  virtual void SetVolume(Channel channel, double volume);
  double Volume(std::string_view name) const;
  bool SetVolume(std::string_view name, double volume);

  bool NoSoundDevice() const;

  // A sound exists when it was declared or "<assets_dir>/<path>.ogg" is a file. Paths that climb out of the
  // assets folder never exist.
  virtual bool Exists(std::string_view path) const;
  void Declare(std::string_view path) { known_.insert(Key(path)); }

  // Lengths of one-shot sounds.
  void SetLength(std::string_view path, double seconds) { lengths_[Key(path)] = seconds; }
  void SetDefaultLength(double seconds) { default_length_ = seconds > 0 ? seconds : 0; }
  double Length(std::string_view path) const;

  bool IsPlaying(std::string_view path) const;
  bool IsPlaying(Channel channel, std::string_view path) const;
  bool IsPaused(std::string_view path) const;
  // Everything playing (held sounds included), in the order started.
  const std::vector<Sound>& Playing() const { return playing_; }
  std::vector<std::string> PlayingPaths(Channel channel) const;
  const Sound* Find(SoundId id) const;

  const std::vector<Request>& Requests() const { return requests_; }
  // How many requests of the action named the path (compared without root and extension).
  int CountRequests(std::string_view action, std::string_view path) const;
  void ClearRequests() { requests_.clear(); }
  // Observer of every request, as its trace line.
  void SetTrace(std::function<void(const std::string&)> trace) { trace_ = std::move(trace); }

  // A path without the "assets/" root and the ".ogg" extension: the form paths are compared in.
  static std::string Key(std::string_view path);

 private:
  void Record(Request r);
  void Hold(Sound& s);
  void Run(Sound& s);
  void Ended(SoundId id);
  void Remove(const std::function<bool(const Sound&)>& which);
  // Runs the end callbacks of sounds that are over, after the list is settled (a callback may play or stop).
  void RunEnds(const std::vector<SoundId>& over);

  Engine& engine_;
  std::vector<Sound> playing_;
  std::unordered_map<SoundId, std::function<void()>> ends_;
  std::vector<Request> requests_;
  std::set<std::string, std::less<>> known_;
  std::unordered_map<std::string, double> lengths_;
  double volume_[kChannelCount] = {1, 1, 1, 1};
  double default_length_ = 1.0;
  SoundId next_ = 1;
  std::function<void(const std::string&)> trace_;
};

}  // namespace curio::engine
