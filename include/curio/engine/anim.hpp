#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include <curio/engine/clock.hpp>
#include <curio/engine/json.hpp>

namespace curio::engine {

class Engine;
struct Object;

// Animated properties and how many values each row carries.
enum class Prop { Alpha, Pos, Scale, Angle, Color };
int PropWidth(Prop p);  // alpha 1, pos 2, scale 2, angle 1, color 3
const char* PropName(Prop p);

// Interpolation kinds. Row i's kind shapes the segment that leads from row i-1 to row i (u runs 0..1 over it):
//   0 linear       u
//   1 ease in      u*u
//   2 ease out     1-(1-u)^2
//   3 ease in-out  u*u*(3-2u)
double Curve(int kind, double u);

// A keyframe list in flat form: rows of (time, kind, value...) with PropWidth values, times from the start.
// Flat rows can be stored, handed to another object and replayed as they are.
struct Keyframes {
  // One row for Of: a time and its values, or a lone value.
  struct Row {
    Row(double time, std::initializer_list<double> v) : t(time), values(v) {}
    Row(double time, double v) : t(time), values{v} {}
    double t;
    std::vector<double> values;
  };

  Prop prop = Prop::Alpha;
  std::vector<double> rows;

  // A list whose rows all take one interpolation kind; values are fitted to the property as Add fits them.
  static Keyframes Of(Prop prop, int kind, std::initializer_list<Row> rows);

  int Width() const { return 2 + PropWidth(prop); }
  size_t Count() const { return rows.size() / Width(); }
  double Duration() const { return Count() ? rows[(Count() - 1) * Width()] : 0; }
  Keyframes& Add(double t, int kind, std::initializer_list<double> values);
  Keyframes& Add(double t, int kind, const std::vector<double>& values);
  // Values at time t (clamped to the list).
  std::vector<double> At(double t) const;
  // The same into `out` (room for PropWidth values), allocating nothing: what a running animation uses.
  void Eval(double t, double* out) const;
  // Values of the last row: where the animation ends.
  std::vector<double> Last() const;
};

// Property animation and frame animation on scene objects, on the simulated clock.
class Anim {
 public:
  explicit Anim(Engine& engine);

  // Starts an animation of one property; a running animation of the same property on the object is replaced
  // (its end callback does not run). A zero-length list still ends, at the next dispatch.
  // With `repeat` the list runs again without end and `on_end` is never called.
  // Every animation asked for ends: on a missing object `on_end` runs at once, inside the call (cheat builds log
  // the object). Only a replacement, Stop, StopAll or the object's deletion drop an end.
  void Play(std::string_view object, const Keyframes& keys, std::function<void()> on_end = {}, bool repeat = false);
  // Convenience: one segment from the current value to `to` over `time` with a kind.
  void To(std::string_view object, Prop prop, std::vector<double> to, double time, int kind = 0,
          std::function<void()> on_end = {});
  // The alpha fades: from `from` (or from the current alpha) to `to` over `time` with one kind; they end as Play.
  void Fade(std::string_view object, double from, double to, double time, int kind = 0,
            std::function<void()> on_end = {});
  void FadeTo(std::string_view object, double to, double time, int kind = 0, std::function<void()> on_end = {});
  // Stops one property's animation (no end callback); the property keeps its current value.
  void Stop(std::string_view object, Prop prop);
  void StopAll(std::string_view object);
  bool Playing(std::string_view object, Prop prop) const;
  bool Playing(std::string_view object) const;
  size_t Running() const { return tracks_.size(); }

  // Frame animations of "anm_" objects: plays the sequence (the object's own when empty) for its scene-data
  // length, or the engine's default, with a sound started alongside; `on_end` runs at the end (on a missing
  // object at once, without the sound; a loop has no end).
  void PlayFrames(std::string_view object, std::string_view sequence = {}, std::string_view sound = {},
                  std::function<void()> on_end = {}, bool loop = false);
  void StopFrames(std::string_view object);
  bool FramesPlaying(std::string_view object) const;
  // Which frame of an "anm_" object a host draws: how far its run is, from 0 (the first frame) to 1 (the last), the
  // share of its length gone by on the object's clock while it plays (a paused level holds it), 1 once a run has
  // ended by itself, 0 when it never played, was stopped or is missing. Of n frames the host draws frame
  // min(n - 1, floor(progress * n)). (A video's frame is Video::Frame.)
  double FrameProgress(std::string_view object) const;

  // How frame animations start their sound (the engine binds it to the audio service).
  void SetSoundPlayer(std::function<void(std::string_view)> f) { play_sound_ = std::move(f); }

  static void Apply(Object& o, Prop p, const std::vector<double>& v);
  static void Apply(Object& o, Prop p, const double* v);
  static std::vector<double> Current(const Object& o, Prop p);

 private:
  struct Track {
    Keyframes keys;
    std::function<void()> on_end;
    bool repeat = false;
    TaskId task = 0;
  };
  // Tracks belong to the object itself, not to its name: an object's deletion forgets its tracks.
  using Key = std::pair<Object*, Prop>;
  void Start(const Key& key);
  // Schedules the end of one run of the object's frame animation, after its length.
  void ArmFrames(Object& o, std::string name, std::function<void()> on_end, bool loop);
  void Forget(Object& object, bool keep_values);
  // Brings the property to the value the running track has now (ticks land once per clock advance).
  void Settle(const Key& key, const Track& track);

  Engine& engine_;
  std::map<Key, Track> tracks_;
  std::function<void(std::string_view)> play_sound_;
};

}  // namespace curio::engine
