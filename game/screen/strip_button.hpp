#pragma once
// What the inventory strip's story buttons (the cameo button, the mirror button) share: shown or hidden with their
// input, the active animation standing in for the idle one, and the idle feedback of a press with nothing to do.
#include <string>

#include "game/shell/game.hpp"

namespace curio::game {

// Whether the current progress type is a story's ("std" or "ext"), the only ones whose state the buttons change.
bool StripButtonStoryTrack(const Game& game);
// Shown (alpha 1, input) or hidden (alpha 0, no input).
void StripButtonShown(engine::Engine& e, const char* button, bool shown);
// The active animation shown from frame 0 and the idle one hidden, or the other way round.
void StripButtonActive(engine::Engine& e, const char* active, const char* idle, bool on);
// The press with nothing to do: no input and the hover highlight out, the caption, the idle animation with its
// sound, and input back at its end.
void StripButtonIdle(Game& game, const char* button, const char* focus, const char* idle, const std::string& caption,
                     const std::string& sound);

}  // namespace curio::game
