#pragma once
// What a finger can really reach, one rule for every player that is not a person: the program's taps and drops,
// its monkey and the autoplay bot. A named object takes a tap only when it exists, it and every parent are shown,
// active and take input, something is bound to its pointer, it has a size on screen, its tap point (the centre of
// its input area) lies on the screen and inside the window, zoom zone or close-up it belongs to, and nothing lies
// on top of it there (or somewhere else in its input area) but a cover that hands it the press.
#include <optional>
#include <string>
#include <string_view>

#include "engine/engine.hpp"

namespace curio::game {

// A cover that takes every press over the screen and hands it on (an enlarged note's shield) says where, in its
// user data: `kHandsOn` holds `through`, the objects whose parts lying beneath it take a press there themselves,
// and `rest`, the object that takes a press anywhere else. A rest that is missing or hidden lets the press fall
// where it lies beneath.
inline constexpr const char* kHandsOn = "hands_on";
// What a press at the point reaches when `top` is what lies on top there: `top` itself, or what it hands it to.
const engine::Object* HandedTo(const engine::Engine& engine, const engine::Object& top, engine::Point p);
// The screen point a tap on the object goes to: the centre of its input area when a press there reaches it, else,
// when what lies on its centre is smaller and lies on it (an item on the strip), the nearest point of the area a
// finger can touch where a press reaches it; none when no point does. Only what lies on top counts, not whether
// the object takes input.
std::optional<engine::Point> TapPoint(const engine::Engine& engine, const engine::Object& o);
// Why a tap on the object would not reach it, as a sentence; empty when it would.
std::string WhyUnreachable(const engine::Engine& engine, std::string_view name);
// Why a finger could not touch the screen point, as a sentence; empty when it could. The screen is the game's
// 1024 x 768 (wider by the extra width of a wide screen, half on each side).
std::string WhyOffScreen(const engine::Engine& engine, engine::Point p);
// Why the object's tap point is out of a finger's reach (off the screen, or outside the window, zoom zone or
// close-up it belongs to); empty when it is within reach. Only where it lies counts, not what covers it.
std::string WhyOutOfReach(const engine::Engine& engine, const engine::Object& o);
// The part of the object's input area a finger can touch: on the screen and inside the window, zoom zone or
// close-up it belongs to (empty when none is left).
engine::Rect TapArea(const engine::Engine& engine, const engine::Object& o);
// The first reason, walking up from the object, why it is not on screen or takes no input; empty when none.
std::string WhyBlocked(const engine::Object& o);
// Something other than an animation's end is bound to the object.
bool HasPointerTrigger(const engine::Object& o);

}  // namespace curio::game
