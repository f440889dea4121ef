#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/engine.hpp"

namespace curio::app {

// What a finger can really reach: a named object takes a tap only when it exists, it and every parent are shown,
// active and take input, something is bound to its pointer, it has a size on screen, its tap point (the centre
// of its input area) lies on the screen and inside the window, zoom zone or close-up it belongs to, and nothing
// lies on top of it there.
//
// Why a tap on the object would not reach it, as a sentence; empty when it would.
std::string WhyUnreachable(const engine::Engine& engine, std::string_view name);
// Why a finger could not touch the screen point, as a sentence; empty when it could. The screen is the game's
// 1024 x 768 (wider by the extra width of a wide screen, half on each side).
std::string WhyOffScreen(const engine::Engine& engine, engine::Point p);
// Why the object's tap point is out of a finger's reach (off the screen, or outside the window, zoom zone or
// close-up it belongs to); empty when it is within reach. Only where it lies counts, not what covers it.
std::string WhyOutOfReach(const engine::Engine& engine, const engine::Object& o);
// The objects a tap reaches now, in draw order.
std::vector<std::string> Reachable(const engine::Engine& engine);
// The part of the object's input area a finger can touch: on the screen and inside the window, zoom zone or
// close-up it belongs to (empty when none is left).
engine::Rect TapArea(const engine::Engine& engine, const engine::Object& o);
// The draggable objects a player can take hold of now (inventory items), in draw order.
std::vector<std::string> Draggable(const engine::Engine& engine);
// The objects on screen now within a finger's reach, whether or not they take a tap (where an item may be
// dropped), in draw order.
std::vector<std::string> Shown(const engine::Engine& engine);

}  // namespace curio::app
