#pragma once
// What a place shows, object by object, as the program's `tree` prints it: whether each object is seen, active and
// takes input, where it stands on the screen, its alpha, picture and frames. Two looks of a place compare by name,
// and a difference is printed one object a line.
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "engine/engine.hpp"
#include "game/shell/reach.hpp"

namespace curio::test {

using SceneLooks = std::map<std::string, std::string>;

inline std::string LookOf(engine::Engine& e, const engine::Object& o) {
  const engine::Rect r = e.scene.ScreenRect(o, true);
  std::ostringstream out;
  out << (o.visible ? "" : "hidden ") << (o.active ? "" : "inactive ") << (o.input ? "" : "noinput ") << "[" << r.x
      << "," << r.y << " " << r.w << "x" << r.h << "] alpha=" << o.alpha << " picture=" << o.picture;
  if (!o.more->sequence.empty()) out << " frames=" << o.more->sequence;
  return out.str();
}

// Every object under the roots (each root included), with its look.
inline SceneLooks LooksUnder(engine::Engine& e, const std::vector<std::string>& roots) {
  SceneLooks out;
  std::vector<const engine::Object*> todo;
  for (const std::string& root : roots)
    if (const engine::Object* o = e.scene.Find(root)) todo.push_back(o);
  while (!todo.empty()) {
    const engine::Object* o = todo.back();
    todo.pop_back();
    out[o->name] = LookOf(e, *o);
    for (const engine::Object* c : o->children) todo.push_back(c);
  }
  return out;
}

// What a player meets under each root once the root is on screen (its own flags aside, as a parked room or zone
// has them): each object that draws something or takes a tap, with its place in its parent, its size, alpha,
// picture and frames, and whether it takes input. An object that shows nothing and takes nothing is left out, so a
// hidden object and a deleted one look alike.
inline SceneLooks SeenUnder(engine::Engine& e, const std::vector<std::string>& roots) {
  SceneLooks out;
  auto walk = [&](auto& self, const engine::Object& o, bool shown, bool input) -> void {
    for (const engine::Object* c : o.children) {
      const bool seen = shown && c->visible && c->active && c->alpha > 0;
      const bool taps = input && c->visible && c->active && c->input;
      // The scene data may leave a picture out: an object of some size is drawn all the same.
      const bool draws = seen && ((c->rect.w > 0 && c->rect.h > 0) || !c->picture.empty() ||
                                  !c->more->sequence.empty() || !c->text.empty() || !c->text_key.empty());
      const bool pressed = taps && game::HasPointerTrigger(*c);
      if (draws || pressed) {
        std::ostringstream look;
        look << (pressed ? "" : "noinput ") << "at " << c->x << "," << c->y << " [" << c->rect.x << "," << c->rect.y
             << " " << c->rect.w << "x" << c->rect.h << "] scale " << c->sx << "," << c->sy << " alpha=" << c->alpha
             << " picture=" << c->picture;
        if (!c->more->sequence.empty()) look << " frames=" << c->more->sequence;
        out[c->name] = look.str();
      }
      self(self, *c, seen, taps);
    }
  };
  for (const std::string& root : roots)
    if (const engine::Object* o = e.scene.Find(root)) walk(walk, *o, true, true);
  return out;
}

// The objects whose look differs, one a line: "name: before -> after" ("missing" where one side has none).
inline std::string LooksDiff(const SceneLooks& before, const SceneLooks& after) {
  std::string out;
  auto line = [&out](const std::string& name, const std::string& a, const std::string& b) {
    out += name + ": " + a + " -> " + b + "\n";
  };
  for (const auto& [name, look] : before) {
    auto it = after.find(name);
    if (it == after.end())
      line(name, look, "missing");
    else if (it->second != look)
      line(name, look, it->second);
  }
  for (const auto& [name, look] : after)
    if (!before.count(name)) line(name, "missing", look);
  return out;
}

}  // namespace curio::test
