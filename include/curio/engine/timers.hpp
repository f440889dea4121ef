#pragma once
#include <string_view>

namespace curio::engine {

class Engine;
struct Object;

// Timers are "tmr_" scene objects with a duration, a playing flag and an End trigger. Fixed timers from scene
// data are re-armed by setting these; run-time timers are created with the scene and deleted by the game.
class Timers {
 public:
  explicit Timers(Engine& engine);

  // Creates a timer object under parent (a run-time timer).
  void Create(std::string_view name, std::string_view parent, double duration = -1);
  void SetTime(std::string_view name, double seconds);
  double Time(std::string_view name) const;  // the duration (the default when unset)
  // Starts (or re-arms, when playing) the timer for its duration; an endless timer starts counting up.
  void Play(std::string_view name);
  // The same for a timer object already found.
  void Play(Object& timer);
  void Stop(std::string_view name);  // no end trigger; an endless timer keeps what it counted
  bool Playing(std::string_view name) const;
  double TimeLeft(std::string_view name) const;
  // Endless timers count up while playing and stand while stopped.
  void SetEndless(std::string_view name, bool endless);
  double Counted(std::string_view name) const;
  void ResetCount(std::string_view name);

 private:
  Engine& engine_;
};

}  // namespace curio::engine
