#pragma once
// Handlers of the HUD buttons' click messages (guide, inventory lock, map, menu, reset, skip and the zoom-zone
// frame). The reset and skip go to the open zoom zone, else the chapter inventory module while a deploy item's
// close-up is open, else the room on screen.
#include <optional>
#include <string>

#include "game/shell/game.hpp"

namespace curio::game {

class CaptionRules;

class HudHandlers {
 public:
  // What a reset or skip acts on.
  struct Target {
    enum class Kind { Zone, DeployItem, Room } kind = Kind::Room;
    std::string module;  // the zone, the chapter inventory module or the room
    std::string puzzle;  // the name of its `win_` event without the prefix
  };

  HudHandlers(Game& game, CaptionRules& captions) : game_(game), captions_(captions) {}

  void ButtonGuide_Click() {}
  void ButtonLock_Click();
  void ButtonMap_Click();
  void ButtonMenu_Click() {}
  void ButtonReset_Click();
  void ButtonSkip_Click(bool ready);
  void FrameSubroom_Click() {}

  // The skip itself, once the button was ready and the economy let it through.
  void Skip();
  // The game closes or goes to the menu: a skip pressed and not yet played out (its play holds the input lock to
  // its end) is kept in the puzzle's entry, since the player has had it, in the free-to-play build paid for it.
  void KeepSkipUnderWay();
  // The puzzle is shown again: a skip kept at a quit plays by itself once input is free, with no second charge.
  void PlayKeptSkip(const std::string& puzzle);

  std::optional<Target> FindTarget() const;

 private:
  void CallTarget(const Target& t, bool skip);
  // Follows the skip's play: it is over once input is free again.
  void WatchSkip();
  void TryKeptSkip(const std::string& puzzle, int tries);
  bool InputBlocked() const;

  Game& game_;
  CaptionRules& captions_;
  std::string skipping_;  // the puzzle whose skip is playing, or empty
};

}  // namespace curio::game
