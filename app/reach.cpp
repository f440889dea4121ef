/*
 * Renders the game's reach rules as text: lists of object names, and one descriptive line per
 * reach. Each list is worked out afresh from the scene, so it holds only for the moment of the
 * call.
 */
#include "app/reach.hpp"

#include <fmt/format.h>

namespace curio::app {

using engine::Object;

std::vector<std::string> Reachable(const engine::Engine& engine) {
  std::vector<std::string> out;
  for (const Reach& r : game::Reaches(engine)) out.push_back(r.object->name);
  return out;
}

std::string ShownLine(const Reach& r) {
  // Adding zero turns a negative zero (a box clipped at the screen's left edge) into a plain one.
  auto box = [](const engine::Rect& b) { return fmt::format("[{:g},{:g} {:g}x{:g}]", b.x + 0.0, b.y + 0.0, b.w, b.h); };
  // A partly covered vase reads `vase [0,0 48x48] under lid [0,0 20x20] but not [5,5 4x4]`, with
  // an arrow and a name after it when hands_to is set.
  std::string line = r.object->name + " " + box(r.area);
  for (size_t i = 0; i < r.covers.size(); ++i) {
    line += (i ? ", " : " under ") + r.covers[i].object->name + " " + box(r.covers[i].part);
    for (size_t j = 0; j < r.covers[i].except.size(); ++j) line += (j ? " " : " but not ") + box(r.covers[i].except[j]);
  }
  if (r.hands_to) line += " -> " + r.hands_to->name;
  return line;
}

std::vector<std::string> Draggable(const engine::Engine& engine) {
  std::vector<Object*> order;
  engine.scene.DrawOrder(order);
  std::vector<std::string> out;
  for (const Object* o : order) {
    // WhyBlocked answers with a reason, so an empty text means nothing blocks the object.
    if (!o->drag || !o->input || !game::WhyBlocked(*o).empty()) continue;
    engine::Rect r = engine.scene.ScreenRect(*o, true);
    // The pick at the rectangle's centre must give this very object, so an item covered just there
    // is left out even when its edges are free.
    if (r.w > 0 && r.h > 0 && WhyOutOfReach(engine, *o).empty() && engine.scene.PickAt(r.cx(), r.cy()) == o)
      out.push_back(o->name);
  }
  return out;
}

std::vector<std::string> Shown(const engine::Engine& engine) {
  std::vector<Object*> order;
  engine.scene.DrawOrder(order);
  std::vector<std::string> out;
  for (const Object* o : order) {
    if (!engine.scene.Shown(*o, true)) continue;
    engine::Rect r = engine.scene.ScreenRect(*o, true);
    if (r.w > 0 && r.h > 0 && WhyOutOfReach(engine, *o).empty()) out.push_back(o->name);
  }
  return out;
}

}  // namespace curio::app
