#pragma once
// Mini-games in the gameplay rules: entering and leaving one (the HUD swaps the hint button for the skip button
// and the info panel), the skip fraction `skiptimer` kept in its win entry, the game-mode update of rooms and
// deploy markers, and the zoom-zone opening hook.
#include <set>
#include <string>

#include "game/shell/game.hpp"

namespace curio::game {

class CommonImpl;

class MiniGameRules {
 public:
  MiniGameRules(Game& game, CommonImpl& impl) : game_(game), impl_(impl) {}

  void Init();

  // Name empty: the room on screen. A multiplier at or below 0 means none was given. True when this call
  // started the mini-game.
  bool MiniGameShow(const std::string& name, double skip_multiplier = 0);
  // True when the mini-game was shown, started and not done (its skip fraction was then kept). A game whose HUD
  // never showed (a plain puzzle in a zone) is left alone: no skip fraction, no HUD swap.
  bool MiniGameHide(const std::string& name);
  // The saved skip fraction; 1 (a full recharge) when none is kept.
  double GetSkipTimer(const std::string& name);
  void SetSkipTimer(const std::string& name, double fraction);

  // Re-applies the game-mode switches of rooms and deploy markers (the saved mode is read, not the argument).
  void UpdateGameMode();
  // The rules' share of saving the interface timers: the shell saves both fractions itself; a skip still
  // playing is kept for the next show.
  void SaveInterfaceTimers();
  // The zoom-zone opening hook of `GotoSubRoom` of `common`.
  void GotoSubRoom(const std::string& zone, const ZoneOpenArgs& args);

 private:
  Game& game_;
  CommonImpl& impl_;
  // The mini-games whose HUD is up.
  std::set<std::string> shown_;
};

}  // namespace curio::game
