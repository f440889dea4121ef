#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <curio/engine/anim.hpp>
#include <curio/engine/audio.hpp>
#include <curio/engine/bridge.hpp>
#include <curio/engine/bus.hpp>
#include <curio/engine/clock.hpp>
#include <curio/engine/cursor.hpp>
#include <curio/engine/discard.hpp>
#include <curio/engine/grid.hpp>
#include <curio/engine/guide.hpp>
#include <curio/engine/input.hpp>
#include <curio/engine/json.hpp>
#include <curio/engine/log.hpp>
#include <curio/engine/modules.hpp>
#include <curio/engine/particles.hpp>
#include <curio/engine/profiles.hpp>
#include <curio/engine/random.hpp>
#include <curio/engine/resources.hpp>
#include <curio/engine/scene.hpp>
#include <curio/engine/scenedata.hpp>
#include <curio/engine/services.hpp>
#include <curio/engine/settings.hpp>
#include <curio/engine/strings.hpp>
#include <curio/engine/timers.hpp>
#include <curio/engine/trace.hpp>
#include <curio/engine/transporter.hpp>
#include <curio/engine/video.hpp>

namespace curio::engine {

// Engine notifications and requests that the engine itself sends or answers.
namespace msg {
inline constexpr const char* kCheatKeyPressed = "Event_Level_CheatKeyPressed";  // {key}
inline constexpr const char* kKeyPressed = "Event_Level_KeyPressed";            // {key}, every build
// Cheat builds only: every key for the desktop cheat panel, and Alt+F1, which shows or hides it.
inline constexpr const char* kCheatPanelKey = "Event_Cheater_KeyPressed";  // {key}
inline constexpr const char* kCheatPanelToggle = "Event_Cheater_AltF1";
inline constexpr const char* kIsLevelLoading = "Command_Level_IsLoading";  // answers {loading: 0|1}
inline constexpr const char* kApplicationPaused = "Event_Level_ApplicationPaused";
inline constexpr const char* kApplicationResumed = "Event_Level_ApplicationResumed";
inline constexpr const char* kApplicationClosing = "Event_Level_ApplicationClosing";
}  // namespace msg

class Engine;

// What a host hands the engine in place of the headless services. Each one left empty is the headless default;
// sound and video are made by the engine, in their place among the services, so they may use the engine.
struct Services {
  std::function<std::unique_ptr<Audio>(Engine&)> audio;
  std::function<std::unique_ptr<Video>(Engine&)> video;
  std::function<std::unique_ptr<Cursor>(Engine&)> cursor;
  std::function<std::unique_ptr<Resources>(Engine&)> resources;
  // The game's data; the default reads the assets folder of the settings.
  std::unique_ptr<AssetSource> assets;
  std::unique_ptr<ProfileStorage> profile_storage;
  std::unique_ptr<Bridge> bridge;
  std::unique_ptr<Display> display;
  std::unique_ptr<TextMeasure> text_measure;
};

// One engine instance owns every platform service. Services are constructed in declaration order, so a
// service may use the ones declared above it.
class Engine {
 public:
  explicit Engine(Settings settings = {}, Services services = {});
  // Ends first what was bound to the engine with AtClose (a game that is still there), then its services.
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  Settings settings;
  // Declared early so that it goes last: everything after it may hand it what it replaces.
  Discarder discard;
  Log log;
  Trace trace;
  WallClock wall;
  Random random;
  Clock clock;
  Scene scene;
  Anim anim;
  Timers timers;
  Bus bus;
  Modules modules;
  SceneData scenedata;
  Strings strings;

 private:
  std::unique_ptr<AssetSource> assets_;
  std::unique_ptr<Audio> audio_;
  std::unique_ptr<Video> video_;
  std::unique_ptr<Cursor> cursor_;
  std::unique_ptr<Resources> resources_;

 public:
  Audio& audio;
  Video& video;
  Particles particles;
  Cursor& cursor;
  Grid grid;
  Transporter transporter;
  Guide guide;
  Profiles profiles;
  Resources& resources;
  Input input;

  // Where every loader reads the game's data from.
  AssetSource& assets() { return *assets_; }

  Bridge& bridge() { return *bridge_; }
  Display& display() { return *display_; }
  const TextMeasure& text_measure() const { return *text_measure_; }
  // The host's profile storage; null when the store keeps its files in the profile folder.
  ProfileStorage* profile_storage() { return profile_storage_.get(); }
  // Binds the phone bridge (the default answers nothing, as on a desktop).
  void SetBridge(std::unique_ptr<Bridge> bridge);

  // The longest span one Advance moves the clock: a simulated day, the most the program's `wait` takes at once.
  static constexpr double kMaxAdvance = 86400;
  // Moves the simulated clock forward, firing every end due in the span at its own time. A span that is not finite
  // (infinite or not a number) is refused: false, with an error line, and no frame begins. A longer span than
  // kMaxAdvance moves the clock by kMaxAdvance (with a line in the log); a negative one does not move it.
  bool Advance(double seconds);
  // Advances in fixed steps until nothing is left to fire or `limit` seconds have passed.
  void AdvanceUntilIdle(double limit = 60, double step = 0.1);

  // Asks for a level switch: after the current callback returns, the loaded modules are dropped, the level's
  // scene is cleared and the start trigger runs. Bus subscriptions stay in force. With `after_frame` the switch
  // also waits for the host's next frame (the next Advance) and runs at its start, before the clock moves, so
  // what the caller put on screen for the wait (a loading screen) is drawn at least once before the load.
  void SwitchLevel(std::function<void()> start_trigger, bool after_frame = false);
  bool SwitchPending() const { return static_cast<bool>(pending_switch_); }
  // Runs a pending switch when no callback is running (and its frame has come); every entry point calls it on
  // its way out.
  void RunPending();
  // Whether RunPending has something to do at the way out of the outermost callback: a module to let go of or a
  // switch whose frame has come.
  bool PendingWaits() const;
  // Frames begun so far: one per Advance.
  std::uint64_t Frames() const { return frames_; }
  // The frame rate: what the host reports (SetFrameRate), else one frame per step of the last Advance; 0 before
  // any step.
  double FrameRate() const;
  void SetFrameRate(double fps) { reported_fps_ = fps; }

  // Runs the function once at the start of the host's next frame (the next Advance), before the clock moves: a
  // call again on every frame, which no timer of 0 s can give without ending the frame.
  void NextFrame(std::function<void()> fn) { next_frame_.push_back(std::move(fn)); }

  // The test mode of cheat builds: while it is on the game runs `factor` times as fast (below 1: slower).
  void SetTestMode(bool on, double factor = 1);
  bool TestMode() const { return test_mode_; }

  void SetLevelLoading(bool loading) { level_loading_ = loading; }
  bool LevelLoading() const { return level_loading_; }
  void PauseLevel(bool paused) { clock.SetLevelPaused(paused); }
  bool LevelPaused() const { return clock.LevelPaused(); }

  // Resolves an "assets/..." path to a file path under the assets folder.
  std::string AssetFile(std::string_view asset_path, std::string_view extension = {}) const;
  // The domain a timed task on this object runs in.
  Domain DomainOf(std::string_view object) const;
  Domain DomainOf(const Object* object) const;

  // Callback depth guard: entry points wrap dispatch in one so a switch waits for the outermost to return.
  struct Dispatch {
    explicit Dispatch(Engine& e) : e_(e) { ++e_.depth_; }
    ~Dispatch() {
      if (--e_.depth_ == 0) e_.RunPending();
    }
    Engine& e_;
  };
  int Depth() const { return depth_; }
  // Runs `fn` when the engine goes, before any of its services does (the latest bound first): what lives on the
  // engine and may be let go after it (a game) ends there. The id lets DropAtClose unbind it when it ends first.
  int AtClose(std::function<void()> fn);
  void DropAtClose(int id);
  int Switches() const { return switches_; }
  // Whether a level switch's start trigger is running (the new level's modules are being made).
  bool StartingLevel() const { return starting_; }

 private:
  void WireBridge();
  std::unique_ptr<Bridge> bridge_;
  std::unique_ptr<Display> display_;
  std::unique_ptr<TextMeasure> text_measure_;
  std::unique_ptr<ProfileStorage> profile_storage_;
  std::function<void()> pending_switch_;
  std::vector<std::function<void()>> next_frame_;
  std::uint64_t frames_ = 0;
  std::uint64_t switch_frame_ = 0;  // the first frame the pending switch may run in
  bool level_loading_ = false;
  bool starting_ = false;
  bool test_mode_ = false;
  double last_step_ = 0;
  double reported_fps_ = 0;
  int depth_ = 0;
  int switches_ = 0;
  std::vector<std::pair<int, std::function<void()>>> at_close_;
  int next_close_id_ = 0;
};

}  // namespace curio::engine
