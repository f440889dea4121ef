#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/engine.hpp"

namespace curio::app {

// What a finger can really reach: a named object takes a tap only when it exists, it and every parent are shown,
// active and take input, something is bound to its pointer, it has a size on screen and nothing lies on top of
// it at its centre.
//
// Why a tap on the object would not reach it, as a sentence; empty when it would.
std::string WhyUnreachable(const engine::Engine& engine, std::string_view name);
// The objects a tap reaches now, in draw order.
std::vector<std::string> Reachable(const engine::Engine& engine);
// The draggable objects a player can take hold of now (inventory items), in draw order.
std::vector<std::string> Draggable(const engine::Engine& engine);
// The objects on screen now, whether or not they take a tap (where an item may be dropped), in draw order.
std::vector<std::string> Shown(const engine::Engine& engine);

}  // namespace curio::app
