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

  std::optional<Target> FindTarget() const;

 private:
  void CallTarget(const Target& t, bool skip);

  Game& game_;
  CaptionRules& captions_;
};

}  // namespace curio::game
