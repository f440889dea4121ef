#pragma once
// What the inventory strip's buttons (the cameo button, the mirror button, the ability button) share: their root
// and the button in its slot, shown or hidden with their input, the active animation standing in for the idle
// one, the idle feedback of a press with nothing to do, and the fly of a found piece into the button.
#include <functional>
#include <string>

#include "game/shell/game.hpp"

namespace curio::game {

// The widget's root under the interface's origin (a bare one stands in without scene data) at `z`, and its
// button (likewise) moved into the inventory strip's slot when the strip has one.
void StripButtonRoot(Game& game, const std::string& root, int z, const char* button, const char* slot);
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

// The fly of a found sprite into a strip button, under the input lock: the sprite leaves its place for the holder
// on the interface's top and shrinks while the morph picture grows in its stead under a flash; the holder then
// flies to `to` (asked when the morph is done) leaving smoke, and the button fades in as the flash fades out.
// At the end the holder goes, input is let through and `after` runs; a sprite that is not there runs it at once.
struct StripFly {
  const char* holder;
  const char* button;
  std::string morph_picture;
  std::function<Point()> to;
};
void StripButtonFly(Game& game, const std::string& sprite, const StripFly& fly, Callback after);

}  // namespace curio::game
