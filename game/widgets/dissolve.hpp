#pragma once
// Moves a found object onto the interface's top layer, where it stood on screen, and lays the particles of a
// dissolve over it: a system masked by the object, so that they show only inside its picture. The hidden-object
// collect effect and the rules' effect of a found object share it.
#include <string>

#include "engine/engine.hpp"
#include "game/widgets/widget_kinds.hpp"

namespace curio::game {

// Null when the object does not exist.
inline engine::Object* DissolveOnTop(engine::Engine& e, const std::string& object, const std::string& fx,
                                     const std::string& resource) {
  auto& scene = e.scene;
  if (!scene.Exists(object)) return nullptr;
  const engine::Point at = scene.PositionIn(object, InterfaceWidget_Top_Name);
  scene.Attach(object, InterfaceWidget_Top_Name);
  engine::Object* o = scene.Find(object);
  o->input = false;
  o->x = at.x;
  o->y = at.y;
  engine::Object& p = e.particles.Create(fx, resource, InterfaceWidget_Top_Name);
  p.x = o->x + o->dx;
  p.y = o->y + o->dy;
  p.active = p.visible = true;
  p.input = false;
  p.z = 10;
  p.more.edit().blend = "2";
  e.particles.SetMask(fx, object);
  return o;
}

}  // namespace curio::game
