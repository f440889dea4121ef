#pragma once
// A visit to a bonus room (achievements, collectibles, screensavers, secret room): the way in writes the room to
// come back to into `previous_room` of the saved `achievements` record and goes there without recording the move;
// the way out goes back to that room once per visit, whether the exit button, the back key or both ask for it.
#include <string>

#include "game/shell/module.hpp"

namespace curio::game::menu {

// Enters `room` from the room on screen. False, with the error logged and nothing written, for a room that
// cannot open: the player stays where they are.
bool EnterBonusRoom(Game& game, const std::string& room);

// The room a bonus visit returns to.
std::string BonusReturnRoom(Game& game);

// The game's interface back after a bonus room or the diary, and the chapter map when the visit came from it.
void GiveBackInterface(Game& game);

// The way in and out of one bonus room. The room calls PreOpen and Close from its own; `leave_op` is the name
// the back key calls the way out by ("Exit", "Hide", "Leave").
class BonusVisit {
 public:
  BonusVisit(RoomModule& room, const std::string& leave_op);

  // A new visit: the game's interface goes away while the room is on screen.
  void PreOpen();
  // The interface comes back, and the chapter map when the visit started from it.
  void Close();
  // The door sound and the switch back to `previous_room`, without recording. Only the first call of a visit
  // leaves; later ones (the back key during the exit's own switch) are ignored. False when ignored.
  bool Leave();

  bool leaving() const { return leaving_; }

 private:
  RoomModule& room_;
  bool leaving_ = false;
};

}  // namespace curio::game::menu
