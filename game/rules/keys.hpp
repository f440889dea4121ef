#pragma once
// Developer keys and the application closing of `common_impl`. The developer keys put the saved state of the
// current profile at a chosen place in the story; they exist for testers and act only in cheat builds, so that
// no key press of a player can wipe progress.
#include <string>
#include <vector>

#include "game/shell/game.hpp"

namespace curio::game {

class CommonImpl;

// Key codes (the platform's virtual-key codes).
inline constexpr int kKeyF1 = 112;
inline constexpr int kKeyF12 = 123;
inline constexpr int kKeyU = 85;
inline constexpr int kKeyCloseBracket = 221;

// Rewrites the saved state for a developer key (nothing outside cheat builds). Nothing is saved here: a level
// jump that goes with an F key loads the state held in memory.
void CheaterKeyPress(Game& game, int key);

// The progress tracks a developer key writes anew, their rows undone (in a cheat build): the main story's at F1 to
// F4, the bonus chapter's at F4 and, in the main menu, at U, the timed search's at F5; none for any other key.
std::vector<std::string> TracksKeyStartsAnew(int key, bool in_main_menu);

// Fills CheaterKeyPress and Application_Closing of the rules module.
void InitKeyRules(CommonImpl& impl);

}  // namespace curio::game
