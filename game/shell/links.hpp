#pragma once
// Links of the configuration that the menu and the phone layer open in the browser.
#include <string>

#include "game/shell/game.hpp"

namespace curio::game {

// Opens a configured link in the browser only when it is an http or https link; the placeholder "empty" and
// anything else open nothing (a refused link is logged). True when the browser was asked.
bool IsWebLink(const std::string& url);
bool OpenLink(Game& game, const std::string& url);
// A link of the configuration: entry `entry` of the table `table`, "empty" when missing.
std::string ConfigLink(Game& game, const std::string& table, const std::string& entry);

}  // namespace curio::game
