#pragma once
// What a finger can really reach, one rule for every player that is not a person: the program's taps, drops and
// list of what is shown, its monkey and the autoplay bot. The hit test is that rule: a press at a point of the
// screen goes to what the pick finds on top there (or to what a cover on top hands it to). A named object takes a
// tap when it exists, it and every parent are shown, active and take input, something is bound to its pointer, it
// has a size on screen, part of its input area lies on the screen, and a press somewhere there reaches it: its
// centre when nothing above takes the press there, else a part of it nothing covers.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/engine.hpp"

namespace curio::game {

// A cover that takes every press over the screen and hands it on (an enlarged note's shield) says where, in its
// user data: `kHandsOn` holds `through`, the objects whose parts lying beneath it take a press there themselves,
// and `rest`, the object that takes a press anywhere else. A rest that is missing or hidden lets the press fall
// where it lies beneath.
inline constexpr const char* kHandsOn = "hands_on";
// What a press at the point reaches when `top` is what lies on top there: `top` itself, or what it hands it to.
const engine::Object* HandedTo(const engine::Engine& engine, const engine::Object& top, engine::Point p);
// What takes a press at the screen point: what lies on top there, or what a cover on top hands it to; null when
// nothing takes it. The point is not checked against the screen.
const engine::Object* ReachedAt(const engine::Engine& engine, engine::Point p);

// An object a tap reaches now, and what of it a finger can touch: its tap area, less the parts where another takes
// the press (each with the part of the area it takes): what lies above it, and for a cover that hands presses on,
// the parts beneath it that take them themselves.
struct Reach {
  struct Cover {
    const engine::Object* object;
    engine::Rect part;
    // Where within the part the press still comes here: a cover above that hands it on to this object.
    std::vector<engine::Rect> except;
    bool Takes(engine::Point p) const;
  };
  const engine::Object* object = nullptr;
  engine::Rect area;
  std::vector<Cover> covers;
  // For a cover that hands presses on (an enlarged note's shield): what a press on it reaches elsewhere.
  const engine::Object* hands_to = nullptr;
  // What a press at a point this account takes reaches.
  const engine::Object* Taker() const { return hands_to ? hands_to : object; }
  // Whether a press at the point is taken here by this account.
  bool Takes(engine::Point p) const;
};
// Every object a tap reaches now, in draw order (the topmost last): the program's `shown`.
std::vector<Reach> Reaches(const engine::Engine& engine);
// The screen point a tap on the object goes to: the centre of its input area when a press there reaches it, else
// the middle of the largest part of its tap area that nothing above covers, where a press reaches it; none when no
// point does. Only what lies on top counts, not whether the object takes input.
std::optional<engine::Point> TapPoint(const engine::Engine& engine, const engine::Object& o);
// Why a tap on the object would not reach it, as a sentence; empty when it would.
std::string WhyUnreachable(const engine::Engine& engine, std::string_view name);
// Why a finger could not touch the screen point, as a sentence; empty when it could. The screen is the game's
// 1024 x 768 (wider by the extra width of a wide screen, half on each side).
std::string WhyOffScreen(const engine::Engine& engine, engine::Point p);
// Why the object is out of a finger's reach (its input area lies wholly off the screen); empty when part of it is
// within reach. Only where it lies counts, not what covers it.
std::string WhyOutOfReach(const engine::Engine& engine, const engine::Object& o);
// The part of the object's input area a finger can touch: the part on the screen (empty when none is).
engine::Rect TapArea(const engine::Engine& engine, const engine::Object& o);
// The first reason, walking up from the object, why it is not on screen or takes no input; empty when none.
std::string WhyBlocked(const engine::Object& o);
// Something other than an animation's end is bound to the object.
bool HasPointerTrigger(const engine::Object& o);

}  // namespace curio::game
