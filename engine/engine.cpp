#include "engine/engine.hpp"

#include <fmt/format.h>

#include <cmath>

#include "engine/screenshot.hpp"

namespace curio::engine {

namespace {
template <class T>
std::unique_ptr<T> Make(const std::function<std::unique_ptr<T>(Engine&)>& make, Engine& e) {
  std::unique_ptr<T> made = make ? make(e) : nullptr;
  return made ? std::move(made) : std::make_unique<T>(e);
}
template <class T>
std::unique_ptr<T> Or(std::unique_ptr<T> given) {
  return given ? std::move(given) : std::make_unique<T>();
}
}  // namespace

Engine::Engine(Settings s, Services services)
    : settings(std::move(s)),
      scene(*this),
      anim(*this),
      timers(*this),
      modules(*this),
      scenedata(*this),
      strings(*this),
      assets_(services.assets ? std::move(services.assets) : std::make_unique<AssetFolder>(settings)),
      audio_(Make(services.audio, *this)),
      video_(Make(services.video, *this)),
      cursor_(Make(services.cursor, *this)),
      resources_(Make(services.resources, *this)),
      audio(*audio_),
      video(*video_),
      particles(*this),
      cursor(*cursor_),
      grid(*this),
      transporter(*this),
      guide(*this),
      profiles(*this),
      resources(*resources_),
      input(*this),
      bridge_(Or(std::move(services.bridge))),
      display_(Or(std::move(services.display))),
      text_measure_(Or(std::move(services.text_measure))),
      profile_storage_(std::move(services.profile_storage)) {
  bus.SetLog(&log);
  bus.Respond(msg::kIsLevelLoading, [this](const Json&) { return Fields("loading", level_loading_ ? 1 : 0); });
  // The picture of a frame is taken once the frame is drawn, so the notice follows at the next one.
  bus.Subscribe(msg::kCheatScreenshot, [this](const Json&) {
    if (!settings.cheat) return;
    NextFrame([this] { bus.Send(msg::kScreenshotSaved, Json{{"file", ""}}); });
  });
  clock.SetAfterEach([this] { RunPending(); });
  anim.SetSoundPlayer([this](std::string_view sound) { audio.Play(Channel::Effects, sound); });
  transporter.BindBus();
  cursor.BindBus();
  WireBridge();
}

void Engine::WireBridge() {
  bridge_->SetNotifier([this](std::string_view m, const Json& f) { bus.Send(m, f); });
}

Engine::~Engine() {
  // What is bound to the engine (a game) ends while every service it may touch is still there.
  while (!at_close_.empty()) {
    std::function<void()> fn = std::move(at_close_.back().second);
    at_close_.pop_back();
    fn();
  }
  // Callbacks held by the clock may refer to modules; drop them first.
  modules.Clear();
}

int Engine::AtClose(std::function<void()> fn) {
  at_close_.emplace_back(next_close_id_, std::move(fn));
  return next_close_id_++;
}

void Engine::DropAtClose(int id) {
  std::erase_if(at_close_, [id](const auto& entry) { return entry.first == id; });
}

void Engine::SetBridge(std::unique_ptr<Bridge> b) {
  if (!b) return;
  bridge_ = std::move(b);
  WireBridge();
}

bool Engine::Advance(double seconds) {
  // An endless span would stop the clock for good, and a huge one keeps the frame busy for seconds.
  if (!std::isfinite(seconds)) {
    log.Error(fmt::format("Advance: {} is no span of time; the clock stays at {} s", seconds, clock.Now()));
    return false;
  }
  if (seconds > kMaxAdvance) {
    log.Write(fmt::format("Advance: {} s is more than one advance moves; the clock moves {} s", seconds, kMaxAdvance));
    seconds = kMaxAdvance;
  }
  ++frames_;
  if (seconds > 0) last_step_ = seconds;
  RunPending();  // a switch that waited for this frame
  if (!next_frame_.empty()) {
    std::vector<std::function<void()>> due;
    due.swap(next_frame_);
    Dispatch guard(*this);
    for (auto& fn : due) fn();
  }
  clock.Advance(seconds);
  if (clock.TakeStall())
    log.Error(
        fmt::format("the clock stopped at {} s after {} ends at that one instant; the rest wait for the next frame",
                    clock.Now(), Clock::kMaxAtOneInstant));
  bridge_->Tick(seconds > 0 ? seconds * clock.Speed() : 0);
  profiles.Poll();
  RunPending();
  return true;
}

double Engine::FrameRate() const {
  if (reported_fps_ > 0) return reported_fps_;
  return last_step_ > 0 ? 1 / last_step_ : 0;
}

void Engine::SetTestMode(bool on, double factor) {
  test_mode_ = on;
  clock.SetSpeed(on ? factor : 1);
}

void Engine::AdvanceUntilIdle(double limit, double step) {
  for (double t = 0; t < limit && (clock.TaskCount() > 0 || SwitchPending()); t += step) Advance(step);
}

void Engine::SwitchLevel(std::function<void()> start_trigger, bool after_frame) {
  pending_switch_ = std::move(start_trigger);
  switch_frame_ = after_frame ? frames_ + 1 : 0;
  RunPending();
}

void Engine::RunPending() {
  if (depth_ > 0) return;
  modules.retired_.clear();
  while (pending_switch_ && frames_ >= switch_frame_) {
    auto trigger = std::move(pending_switch_);
    pending_switch_ = nullptr;
    ++switches_;
    // No wait for the save writer here: the next level starts from the state in memory, and whatever reads,
    // moves or removes a saved file waits for that file's own writes.
    modules.Clear();
    scene.ClearLevel();
    clock.SetLevelPaused(false);
    level_loading_ = false;
    ++depth_;  // a switch asked for by the start trigger runs after it returns, in this loop
    starting_ = true;
    if (trigger) trigger();
    starting_ = false;
    --depth_;
    modules.retired_.clear();
  }
}

bool Engine::PendingWaits() const { return !modules.retired_.empty() || (pending_switch_ && frames_ >= switch_frame_); }

std::string Engine::AssetFile(std::string_view asset_path, std::string_view extension) const {
  std::string_view rest = asset_path;
  if (rest.substr(0, 7) == "assets/") rest.remove_prefix(7);
  return settings.assets_dir + "/" + std::string(rest) + std::string(extension);
}

Domain Engine::DomainOf(std::string_view object) const { return DomainOf(scene.Find(object)); }

Domain Engine::DomainOf(const Object* o) const {
  for (const Object* a = o; a; a = a->parent) {
    if (a->pausable) return *a->pausable ? Domain::Level : Domain::Global;
    if (!a->parent) {
      // As views, the root's name is told apart by its length first: most roots are neither of these.
      const std::string_view root = a->name;
      if (root == std::string_view(Scene::kInterface) || root == std::string_view(Scene::kTransporter))
        return Domain::Global;
      return Domain::Level;
    }
  }
  return Domain::Global;
}

}  // namespace curio::engine
