#pragma once
// The other source `rm_anothersource2`, chapter 2's last room: the pile of stones gives the sextant, the sextant
// and the square cap raise the scientist's hand, the poisoned syringe clears the thorny bushes before the magic
// source, and the goblet filled there goes to Ladya; her second conversation brings the keeper and the fight,
// after which the outro hands the player on to the next chapter.
#include "game/rooms/room_api.hpp"

namespace curio::game {

class RmAnothersource2 : public RoomFrame {
 public:
  static constexpr const char* kName = "rm_anothersource2";
  explicit RmAnothersource2(Game& game);

  void Init() override;
  void PreOpen() override;

  void KeeperVideo();
  void SeeOutro2();

 protected:
  void Story() override;
  void OnPreOpen() override;
  void ExpeditionCorrection() override;

 private:
  // The second statue use raises the hand before its end steps; the first ends at once.
  Stage StatueStage(const char* other);
  void StatueFinal();
  void StatueHandsOut(const char* other);
  void MagicSourceIdle();

  // The room's own colours as its scene data gives them, put back on every entry that does not darken it.
  double r_ = 1, g_ = 1, b_ = 1;
};

}  // namespace curio::game
