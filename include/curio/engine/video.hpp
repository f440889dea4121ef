#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <curio/engine/clock.hpp>
#include <curio/engine/text_hash.hpp>

namespace curio::engine {

class Engine;
struct Object;

// Video playback on "vid_" scene objects, on the simulated clock in the object's domain. This class is the
// headless player, which records every request; a studio derives from it to play the pictures too and hands it
// to the engine (`Services::video`).
//
// A video lasts its object's `frame_time` when that is above 0, else the engine's default frame length, and runs
// at kFramesPerSecond; frames are counted from 0. Play starts from the current frame, or from 0 when the current
// frame is at or past the end; the end callback runs once when the last frame is reached. Stop rewinds to frame 0
// and never runs the end callback; a deleted object's playback ends without it too. A paused video still counts
// as playing. The object's `playing` flag mirrors the playback.
class Video {
 public:
  static constexpr double kFramesPerSecond = 24;

  // "play", "stop", "pause", "resume", "frame", "end".
  struct Request {
    std::string action;
    std::string object;
    double value = 0;  // the frame of a "frame" request
    std::string Line() const;
  };

  explicit Video(Engine& engine) : engine_(engine) {}
  virtual ~Video() = default;
  Video(const Video&) = delete;
  Video& operator=(const Video&) = delete;

  // Plays the video; a video already playing starts again and its earlier end callback is dropped. With `loop`
  // the video starts over at its end and `on_end` never runs. False for a missing object.
  virtual bool Play(std::string_view object, std::function<void()> on_end = {}, bool loop = false);
  virtual void Stop(std::string_view object);
  virtual void Pause(std::string_view object);
  virtual void Resume(std::string_view object);
  bool Playing(std::string_view object) const;
  bool Paused(std::string_view object) const;

  // Sets the current frame; any number is taken (below 0 shows the first frame, past the end the last). A
  // playing video goes on from there, so its end moves.
  virtual void SetFrame(std::string_view object, double frame);
  double Frame(std::string_view object) const;
  double Length(std::string_view object) const;  // seconds
  double Frames(std::string_view object) const { return Length(object) * kFramesPerSecond; }

  const std::vector<Request>& Requests() const { return requests_; }
  int CountRequests(std::string_view action, std::string_view object) const;
  void ClearRequests() { requests_.clear(); }
  void SetTrace(std::function<void(const std::string&)> trace) { trace_ = std::move(trace); }

 private:
  struct State {
    double frame = 0;  // the frame at the start of the current run, or where it stands
    bool playing = false;
    bool paused = false;
    bool loop = false;
    TaskId task = 0;
    std::uint64_t run = 0;  // tells a due end from one of an earlier run
    std::function<void()> on_end;
  };
  void Watch();
  void Record(std::string action, std::string_view object, double value = 0);
  State* StateOf(std::string_view object);
  const State* StateOf(std::string_view object) const;
  // The state of a video, made when there is none yet.
  State& StateFor(std::string_view object);
  double FrameNow(const State& s) const;
  void Arm(const std::string& name, State& s);
  void Ended(const std::string& name, std::uint64_t run);

  Engine& engine_;
  std::unordered_map<std::string, State, TextHash, std::equal_to<>> states_;
  std::vector<Request> requests_;
  std::function<void(const std::string&)> trace_;
  bool watching_ = false;
};

}  // namespace curio::engine
