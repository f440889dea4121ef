#pragma once
// The house basement `rm_housebasement3`, entered from the backyard: the old chest with its corroded lock and
// three-roll combination (the open chest holds a hidden-object scene), the oak chest of drawers and the wine
// shelving.
#include "game/levels/level3/rm_housebasement3/oldchest_lock.hpp"
#include "game/rooms/room_api.hpp"

namespace curio::game {

class RmHousebasement3 : public RoomFrame {
 public:
  static constexpr const char* kName = "rm_housebasement3";
  explicit RmHousebasement3(Game& game);

 protected:
  void InitPuzzles() override;

 private:
  // The old chest's lock.
  void LockLoad(const Json& entry);
  void LockClick(int roll);
  void LockWinAnim(Step next);
  void LockFinal();
  // The start of the lock once all three old-chest uses are done.
  void StartLockWhenReady();

  OldChestLock lock_;
  // A roll's flash runs: the next click waits for its end.
  bool turning_ = false;
  InZonePuzzle puzzle_{game, "oldchest3", InZonePuzzle::Hud::Plain};
};

}  // namespace curio::game
