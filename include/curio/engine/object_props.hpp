#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/scene.hpp"

namespace curio::engine {

// What a scene record's key sets on its object: one of the plain fields, or a property of its own kind. Every
// reader of records goes by this one table, so a property is added in one place.
enum class PropSpecial : std::uint8_t { None, Z, Rect, InputRect, User, FrameTime, Crop, Params };
struct PropSlot {
  double Object::*number = nullptr;
  bool Object::*flag = nullptr;
  std::string Object::*text = nullptr;
  std::string ObjectMore::*rare_text = nullptr;
  PropSpecial special = PropSpecial::None;
};

// The slot of a property's key, or null for a key that sets no property.
const PropSlot* PropFor(std::string_view key);

}  // namespace curio::engine
