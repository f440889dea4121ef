#pragma once
// The port layer's builders and the small helpers its concerns share.
#include <functional>
#include <string>

#include "game/shell/game.hpp"

namespace curio::game {

// True on "ios" and "android".
bool OnPhone(const engine::Engine& e);
// A run-time timer under the level root with a name drawn as prefix + a number no object has; at its end the
// action runs and the timer goes. Answers the name.
std::string StartPortTimer(engine::Engine& e, const std::string& prefix, double seconds, std::function<void()> on_end);
// True when the object is off the scene (its topmost ancestor is no scene root).
bool TopParentIsStorage(const engine::Engine& e, const std::string& object);

// The table itself and its concerns, in the order BuildPortTable runs them.
void BuildPortTable(Game& game);
void BuildPortTouch(Game& game);       // popups, hover to tap, video enlargement
void BuildPortGates(Game& game);       // gate highlights and the notch fixes
void BuildPortZoom(Game& game);        // pinch zoom
void BuildPortMilestones(Game& game);  // the story step lists of the analytics
// Hands the platform's port requests ("init", "<kind>" with "show" or "hide") to the port modules.
void BindPortDispatcher(Game& game);

}  // namespace curio::game
