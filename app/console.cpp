#include "app/console.hpp"

#include <iostream>
#include <sstream>

namespace curio::app {

using engine::Object;

namespace {
bool Number(const std::string& s, double& v) {
  try {
    size_t used = 0;
    v = std::stod(s, &used);
    return used == s.size();
  } catch (...) {
    return false;
  }
}
}  // namespace

Console::Console(engine::Engine& engine, std::ostream& out, double step) : engine_(engine), out_(out), step_(step) {}

void Console::Wait(double seconds) {
  for (double t = 0; t < seconds - 1e-9; t += step_) engine_.Advance(std::min(step_, seconds - t));
}

void Console::Tree(const std::string& name, int depth) {
  Object* o = engine_.scene.Find(name);
  if (!o) {
    out_ << "no object " << name << "\n";
    return;
  }
  auto r = engine_.scene.ScreenRect(*o, true);
  out_ << std::string(depth * 2, ' ') << o->name << (o->visible ? "" : " hidden") << (o->active ? "" : " inactive")
       << (o->input ? "" : " noinput") << " [" << r.x << "," << r.y << " " << r.w << "x" << r.h << "]";
  if (!o->text_key.empty()) out_ << " text=" << o->text_key;
  if (!o->text.empty()) out_ << " \"" << o->text << "\"";
  out_ << "\n";
  for (Object* c : o->children) Tree(c->name, depth + 1);
}

bool Console::Run(const std::string& line) {
  std::istringstream in(line);
  std::string cmd;
  if (!(in >> cmd) || cmd[0] == '#') return true;
  std::vector<std::string> a;
  for (std::string w; in >> w;) a.push_back(w);
  double x = 0, y = 0;
  if (cmd == "quit" || cmd == "exit") return false;
  if (cmd == "help") {
    out_ << "tap <object>|<x> <y>, drop <item> <object>|<x> <y>, move <x> <y>, key <code>, type <text>, "
            "enter, wait <seconds>, tree [object], shown, state [key], log [n], send <message> [json], pause, resume, quit\n";
  } else if (cmd == "tap" && a.size() == 1) {
    std::string took = engine_.input.TapObject(a[0]);
    out_ << "tap " << a[0] << " -> " << (took.empty() ? "nothing" : took) << "\n";
  } else if (cmd == "tap" && a.size() == 2 && Number(a[0], x) && Number(a[1], y)) {
    std::string took = engine_.input.Tap(x, y);
    out_ << "tap -> " << (took.empty() ? "nothing" : took) << "\n";
  } else if (cmd == "drop" && a.size() == 2) {
    out_ << "drop " << a[0] << " on " << a[1] << " -> " << engine_.input.DragDropOn(a[0], a[1]).dump() << "\n";
  } else if (cmd == "drop" && a.size() == 3 && Number(a[1], x) && Number(a[2], y)) {
    out_ << "drop " << a[0] << " -> " << engine_.input.DragDrop(a[0], x, y).dump() << "\n";
  } else if (cmd == "move" && a.size() == 2 && Number(a[0], x) && Number(a[1], y)) {
    engine_.input.Move(x, y);
  } else if (cmd == "key" && a.size() == 1 && Number(a[0], x)) {
    engine_.input.Key(static_cast<int>(x));
  } else if (cmd == "type") {
    std::string text = line.substr(line.find("type") + 4);
    if (!text.empty() && text[0] == ' ') text.erase(0, 1);
    if (!text_sink_ || !text_sink_(text)) out_ << "nothing takes text now\n";
  } else if (cmd == "enter") {
    if (!enter_sink_ || !enter_sink_()) out_ << "nothing takes text now\n";
  } else if (cmd == "wait" && a.size() == 1 && Number(a[0], x)) {
    Wait(x);
  } else if (cmd == "tree") {
    Tree(a.empty() ? std::string(engine::Scene::kLevel) : a[0], 0);
    if (a.empty()) Tree(engine::Scene::kInterface, 0);
  } else if (cmd == "shown") {
    std::vector<Object*> order;
    engine_.scene.DrawOrder(order);
    for (Object* o : order) {
      if (!o->input || !engine_.scene.Shown(*o, true)) continue;
      bool pointer = false;
      for (const auto& [t, h] : o->triggers) pointer = pointer || (t != engine::Trigger::End && h);
      if (pointer) out_ << o->name << "\n";
    }
  } else if (cmd == "state") {
    const auto& g = engine_.profiles.Global();
    if (a.empty()) out_ << g.dump(2) << "\n";
    else if (g.is_object() && g.contains(a[0])) out_ << g[a[0]].dump(2) << "\n";
    else out_ << a[0] << ": absent\n";
  } else if (cmd == "send" && !a.empty()) {
    std::string rest = line.substr(line.find(a[0]) + a[0].size());
    engine::Json fields = engine::Json::object();
    if (rest.find_first_not_of(' ') != std::string::npos) {
      fields = engine::Json::parse(rest, nullptr, false);
      if (fields.is_discarded()) {
        out_ << "send: the fields are not JSON\n";
        return true;
      }
    }
    engine::Engine::Dispatch guard(engine_);
    engine_.bus.Send(a[0], fields);
  } else if (cmd == "pause" || cmd == "resume") {
    engine::Engine::Dispatch guard(engine_);
    engine_.bus.Send(cmd == "pause" ? engine::msg::kApplicationPaused : engine::msg::kApplicationResumed);
  } else if (cmd == "log") {
    size_t n = a.empty() || !Number(a[0], x) ? 20 : static_cast<size_t>(x);
    const auto& lines = engine_.log.Lines();
    for (size_t i = lines.size() > n ? lines.size() - n : 0; i < lines.size(); ++i) out_ << lines[i] << "\n";
  } else {
    out_ << "unknown command: " << line << " (help lists them)\n";
  }
  return true;
}

void Console::Loop(std::istream& in, bool interactive) {
  std::string line;
  for (;;) {
    if (interactive) out_ << "> " << std::flush;
    if (!std::getline(in, line)) break;
    if (!interactive && !line.empty() && line[0] != '#') out_ << "> " << line << "\n";
    bool go_on = Run(line);
    if (after_) after_();
    if (quit_check_ && quit_check_()) {
      out_ << "the game quit\n";
      break;
    }
    if (!go_on) break;
  }
}

}  // namespace curio::app
