#pragma once
// A drop of an inventory item on a target, for the chapters' room fixtures: their stand-in strip holds no item
// objects, so the item is put where the strip would show it before it is dragged.
#include <string>

#include "engine/engine.hpp"

namespace curio::test {

inline engine::Json DropFromStrip(engine::Engine& engine, const std::string& item, const std::string& target) {
  if (engine.scene.Exists(item)) {
    engine.scene.Attach(item, engine::Scene::kInterface);
    engine::Object& o = engine.scene.At(item);
    o.x = 990;
    o.y = 740;
    o.z = 1400;
    o.visible = o.active = o.input = true;
    o.alpha = 1;
  }
  return engine.input.DragDropOn(item, target);
}

}  // namespace curio::test
