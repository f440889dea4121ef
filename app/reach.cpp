#include "app/reach.hpp"

namespace curio::app {

using engine::Object;

std::vector<std::string> Reachable(const engine::Engine& engine) {
  std::vector<Object*> order;
  engine.scene.DrawOrder(order);
  std::vector<std::string> out;
  for (const Object* o : order)
    if (o->input && game::HasPointerTrigger(*o) && WhyUnreachable(engine, o->name).empty()) out.push_back(o->name);
  return out;
}

std::vector<std::string> Draggable(const engine::Engine& engine) {
  std::vector<Object*> order;
  engine.scene.DrawOrder(order);
  std::vector<std::string> out;
  for (const Object* o : order) {
    if (!o->drag || !o->input || !game::WhyBlocked(*o).empty()) continue;
    engine::Rect r = engine.scene.ScreenRect(*o, true);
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
