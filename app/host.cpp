#include "app/host.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <ostream>

#include "engine/mask.hpp"
#include "game/cheats/cheater.hpp"
#include "game/register_all.hpp"
#include "game/dialogs/dialog_addprofile.hpp"
#include "game/shell/game.hpp"
#include "game/shell/mod_common.hpp"

namespace curio::app {

namespace {
// The kinds of trace notes the per-command summary repeats: what a person would want to know happened.
bool Summarized(std::string_view kind) {
  for (const char* k : {"room", "zone", "dialog", "profile", "level", "gamemode", "consent", "application", "story",
                        "caption", "dialogue", "task", "tutorial"})
    if (kind == k) return true;
  return false;
}
}  // namespace

struct Host::Impl {
  explicit Impl(engine::Engine& e) : game(e) {}
  game::Game game;
  int room_level = -1;  // the level switch count at which room_ was entered
};

Host::Host(engine::Engine& engine, std::ostream* trace, std::ostream* summary)
    : engine_(engine), trace_(trace), summary_(summary) {
  impl_ = std::make_unique<Impl>(engine_);
  engine_.trace.SetSink([this](std::string_view kind, std::string_view what) {
    if (kind == "room") {
      room_ = what;
      impl_->room_level = engine_.Switches();
    }
    if (summary_ && Summarized(kind)) noticed_.push_back(std::string(kind) + " " + std::string(what));
    if (observer_) observer_(kind, what);
    Line(kind, what);
  });
  engine_.log.SetSink([this](const std::string& l) {
    if (l.find("Profiles: cannot save ") != std::string::npos) save_problem_ = l;
    if (observer_) observer_("log", l);
    Line("log", l);
  });
  if (!trace_) return;
  engine_.audio.SetTrace([this](const std::string& l) { Line("sound", l); });
  engine_.video.SetTrace([this](const std::string& l) { Line("video", l); });
  engine_.cursor.SetTrace([this](const std::string& l) { Line("cursor", l); });
  // Messages carry what the platform sends (sign-in replies among them): keep secrets out of the trace.
  engine_.bus.SetTrace([this](const engine::Bus::Sent& s) {
    Line("message", s.fields.empty() ? s.message : s.message + " " + engine::MaskedFields(s.message, s.fields).dump());
  });
}

Host::~Host() {
  // The game's modules refer to the game context: drop them while it still exists.
  engine_.modules.Clear();
  engine_.RunPending();
  // The engine outlives the host: what its save writer still reports goes through our sinks now, and nothing
  // reaches them after.
  engine_.profiles.Flush();
  engine_.trace.SetSink(nullptr);
  engine_.log.SetSink(nullptr);
  engine_.audio.SetTrace(nullptr);
  engine_.video.SetTrace(nullptr);
  engine_.cursor.SetTrace(nullptr);
  engine_.bus.SetTrace(nullptr);
}

void Host::Line(std::string_view kind, std::string_view what) {
  if (!trace_) return;
  // Flushed line by line, so a run that is killed or hangs still leaves everything up to that point. Notes and
  // commands quote outside data too: masked as messages are.
  *trace_ << fmt::format("[{:.3f}] {}: {}\n", engine_.clock.Now(), kind, engine::MaskedText(what)) << std::flush;
}

std::string Host::Room() const {
  std::string hub = impl_->game.room.GetCurrent();
  if (!hub.empty()) return hub;
  return impl_->room_level == engine_.Switches() ? room_ : std::string();
}

std::vector<std::string> Host::ChapterEvents(const std::string& chapter) const {
  std::vector<std::string> events;
  const game::Chapter* c = impl_->game.chapters.Find(chapter);
  if (!c || !c->progress_rows) return events;
  for (const game::ProgressRow& r : c->progress_rows()) events.push_back(r.event);
  return events;
}

std::string Host::ChapterTrack(const std::string& chapter) const {
  const game::Chapter* c = impl_->game.chapters.Find(chapter);
  return c ? c->track : std::string("std");
}

std::pair<std::string, std::string> Host::ChapterNext(const std::string& chapter) const {
  const game::Chapter* c = impl_->game.chapters.Find(chapter);
  if (!c) return {};
  return {c->next_level, c->next_room};
}

std::vector<std::string> Host::Chapters() {
  std::vector<std::string> out;
  for (const game::Chapter& c : game::ChapterDescriptions())
    if (c.Built()) out.push_back(c.id);
  return out;
}

bool Host::Plays(const std::string& chapter) {
  const std::vector<std::string> all = Chapters();
  return std::find(all.begin(), all.end(), chapter) != all.end();
}

std::vector<std::string> Host::InventoryItems() const { return impl_->game.interface.widgets.inventory.Items(); }

void Host::Attach(Console& console) {
  game::Game& g = impl_->game;
  // The profile name first, else a review note of the cheat panel.
  console.SetTextSink([&g](const std::string& text) {
    engine::Engine::Dispatch guard(g.engine);
    if (game::dialogs::TypeIntoFocusedEdit(g, text)) return true;
    game::Cheater* panel = game::Cheater::Of(g);
    return panel && panel->TypeIntoNote(text);
  });
  console.SetEnterSink([&g] {
    engine::Engine::Dispatch guard(g.engine);
    if (game::dialogs::ConfirmFocusedEdit(g)) return true;
    game::Cheater* panel = game::Cheater::Of(g);
    return panel && panel->EnterNote();
  });
  console.SetBackSink([&g] { return game::BackKey(g); });
  // The game asks the platform to quit by a message (and on phones through the bridge).
  engine_.bus.Subscribe("Command_Level_Quit", [this](const engine::Json&) { quit_ = true; });
  console.SetQuitCheck([this] { return quit_; });
  console.SetRoomQuery([this] { return Room(); });
  console.SetZoneQuery([&g] { return g.cmn.current_zz; });
  console.SetBeforeCommand([this](int line, const std::string& text) {
    noticed_.clear();
    if (trace_) Line("command", fmt::format("{}: {}", line, text));
  });
  console.SetAfterCommand([this] {
    if (ledger_) ledger_->Keep();
    TraceState();
    Summarize();
  });
}

void Host::Summarize() {
  if (!summary_ || noticed_.empty()) return;
  std::string line = "  =";
  for (size_t i = 0; i < noticed_.size(); ++i) line += (i ? "; " : " ") + noticed_[i];
  *summary_ << line << "\n" << std::flush;
  noticed_.clear();
}

void Host::TraceState() {
  if (!trace_) return;
  const engine::Json& now = engine_.profiles.Global();
  if (now == last_state_) return;
  for (const auto& op : engine::Json::diff(last_state_, now)) {
    std::string value = op.contains("value") ? " " + op["value"].dump() : std::string();
    if (value.size() > 200) value = value.substr(0, 200) + "...";
    Line("state", op["op"].get<std::string>() + " " + op["path"].get<std::string>() + value);
  }
  last_state_ = now;
}

bool Host::Start() {
  game::RegisterAll(impl_->game);
  if (!engine_.modules.Registered(game::path::kCommon)) {
    problem_ = "the game shell is not built yet; the engine runs without a game";
    return false;
  }
  const game::StartResult started = game::StartShell(impl_->game);
  engine_.RunPending();
  TraceState();
  Summarize();
  if (!started) {
    problem_ = started.problem;
    return false;
  }
  return true;
}

bool Host::Close() {
  {
    engine::Engine::Dispatch guard(engine_);
    engine_.bus.Send(engine::msg::kApplicationClosing);
  }
  if (ledger_) ledger_->Keep();
  // The closing saves are on disk (or their failure logged) before the caller goes on, which may remove the
  // profile folder.
  engine_.profiles.Flush();
  // No frame follows to tell a failed closing save: it is told now.
  engine_.profiles.Poll();
  TraceState();
  return !engine_.profiles.SaveFailing();
}

}  // namespace curio::app
