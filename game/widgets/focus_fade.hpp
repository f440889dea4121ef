#pragma once
// The fade of a focus picture under the pointer: from the alpha it has now to the target, over the part of the
// full fade still to go, so a pointer that leaves half-way fades back from where the picture stands.
#include <functional>
#include <string>

#include "engine/engine.hpp"

namespace curio::game {

// Plays the fade and answers the picture; null (nothing played) when the scene has no such object. `kind` is the
// keyframe's easing.
engine::Object* FadeFocus(engine::Engine& e, const std::string& sprite, double to, double full_time, int kind = 0,
                          std::function<void()> on_end = {});

}  // namespace curio::game
