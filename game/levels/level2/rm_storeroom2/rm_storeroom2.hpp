#pragma once
// The storeroom `rm_storeroom2`: the boxes open with the amulet shield and the two statuettes, the wooden ship
// takes three toys and then holds a mini hidden-object search for the second pine-cone weight, the safe takes
// its handle and keyboard and leads into the code-cracking game, and the gloves lift the porcelain goblet whose
// video carries the player on to the changed portal.
#include <memory>

#include "game/rooms/room_api.hpp"

namespace curio::game {

class RmStoreroom2 : public RoomFrame {
 public:
  static constexpr const char* kName = "rm_storeroom2";
  explicit RmStoreroom2(Game& game);

  MiniHoBase* ship() { return ship_.get(); }

 protected:
  void Story() override;
  void OnPreOpen() override;
  void ExpeditionCorrection() override;
  void InitPuzzles() override;

 private:
  // The first visit: the room zooms in while Anna speaks, and back.
  void FirstVisitZoom();
  void GobletVideo();
  // The room is darkened by the goblet video; every entry shows it lit again.
  void Lit();
  bool ShipRunning() const;
  void ShipWinAnim(std::function<void()> next);
  void ShipHandler();
  // The idle reaction's siblings: their idle animations play beside it while their uses are not done.
  Step Siblings(std::vector<std::pair<const char*, const char*>> anims);

  std::unique_ptr<MiniHoBase> ship_;
};

}  // namespace curio::game
