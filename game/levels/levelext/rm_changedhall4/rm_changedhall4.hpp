#pragma once
// The changed hall `rm_changedhall4`: a casket the chest key opens, a card index whose doors and compartment the
// screw knob, the nail puller and the toy golem open, an alchemy table that the reagent, the monocle and the brush
// complete in any order the brush allows, and the levitation powder that opens the way to the changed control.
#include "game/rooms/room_api.hpp"

namespace curio::game {

class RmChangedhall4 : public RoomFrame {
 public:
  static constexpr const char* kName = "rm_changedhall4";
  explicit RmChangedhall4(Game& game);

 protected:
  void Story() override;
  void OnPreOpen() override;

 private:
  void KeeperVoice();
};

}  // namespace curio::game
