#include "app/host.hpp"

#include <ostream>

#include "game/register.hpp"
#include "game/shared/game.hpp"
#include "game/shared/dialogs/dialog_addprofile.hpp"
#include "game/shared/mod_common.hpp"

namespace curio::app {

struct Host::Impl {
  explicit Impl(engine::Engine& e) : game(e) {}
  game::Game game;
};

Host::Host(engine::Engine& engine, std::ostream* trace) : engine_(engine), trace_(trace) {
  impl_ = std::make_unique<Impl>(engine_);
  if (!trace_) return;
  auto line = [this](std::string_view kind, std::string_view what) { *trace_ << kind << ": " << what << "\n"; };
  engine_.trace.SetSink(line);
  engine_.log.SetSink([line](const std::string& l) { line("log", l); });
  engine_.audio.SetTrace([line](const std::string& l) { line("sound", l); });
  engine_.video.SetTrace([line](const std::string& l) { line("video", l); });
  engine_.bus.SetTrace([line](const engine::Bus::Sent& s) {
    line("message", s.fields.empty() ? s.message : s.message + " " + s.fields.dump());
  });
}

Host::~Host() {
  // The game's modules refer to the game context: drop them while it still exists.
  engine_.modules.Clear();
  engine_.RunPending();
}

void Host::Attach(Console& console) {
  game::Game& g = impl_->game;
  console.SetTextSink([&g](const std::string& text) {
    engine::Engine::Dispatch guard(g.engine);
    return game::dialogs::TypeIntoFocusedEdit(g, text);
  });
  console.SetEnterSink([&g] {
    engine::Engine::Dispatch guard(g.engine);
    return game::dialogs::ConfirmFocusedEdit(g);
  });
  // The game asks the platform to quit by a message (and on phones through the bridge).
  engine_.bus.Subscribe("Command_Level_Quit", [this](const engine::Json&) { quit_ = true; });
  console.SetQuitCheck([this] { return quit_; });
  if (!trace_) return;
  // The saved state's changes, as JSON patch lines, after every command.
  console.SetAfterCommand([this] { TraceState(); });
}

void Host::TraceState() {
  if (!trace_) return;
  const engine::Json& now = engine_.profiles.Global();
  if (now == last_state_) return;
  for (const auto& op : engine::Json::diff(last_state_, now)) {
    std::string value = op.contains("value") ? " " + op["value"].dump() : std::string();
    if (value.size() > 200) value = value.substr(0, 200) + "...";
    *trace_ << "state: " << op["op"].get<std::string>() << " " << op["path"].get<std::string>() << value << "\n";
  }
  last_state_ = now;
}

bool Host::Start() {
  game::RegisterAll(impl_->game);
  if (!engine_.modules.Registered(game::path::kCommon)) {
    problem_ = "the game shell is not built yet; the engine runs without a game";
    return false;
  }
  game::StartShell(impl_->game);
  engine_.RunPending();
  TraceState();
  return true;
}

void Host::Close() {
  {
    engine::Engine::Dispatch guard(engine_);
    engine_.bus.Send(engine::msg::kApplicationClosing);
  }
  TraceState();
}

}  // namespace curio::app
