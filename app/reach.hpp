#pragma once
#include <string>
#include <vector>

#include "engine/engine.hpp"
#include "game/shell/reach.hpp"

namespace curio::app {

// What a finger can really reach is the game's one rule (game/shell/reach.hpp), which the bot follows too.
using game::Reach;
using game::TapArea;
using game::WhyOffScreen;
using game::WhyOutOfReach;
using game::WhyUnreachable;

// The objects a tap reaches now, in draw order.
std::vector<std::string> Reachable(const engine::Engine& engine);
// A line of the program's `shown`: the object, the rectangle a finger can touch and, where something lies over
// part of it and takes the press there, each such object with the part it covers; a cover that hands presses on
// names what a press on it reaches.
std::string ShownLine(const Reach& r);
// The draggable objects a player can take hold of now (inventory items), in draw order.
std::vector<std::string> Draggable(const engine::Engine& engine);
// The objects on screen now within a finger's reach, whether or not they take a tap (where an item may be
// dropped), in draw order.
std::vector<std::string> Shown(const engine::Engine& engine);

}  // namespace curio::app
