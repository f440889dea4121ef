#pragma once
// The magic spring `rm_magicspring1`: the acquaintance video and the keeper's dialogue on the first entry, four
// zones, and the flower bed's net puzzle (`FlowerNet`) that gives the petals.
#include "game/rooms/room_api.hpp"
#include "game/levels/level1/rm_magicspring1/flower_net.hpp"

namespace curio::game {

class RmMagicspring1 : public RoomFrame {
 public:
  static constexpr const char* kName = "rm_magicspring1";
  explicit RmMagicspring1(Game& game);

  void AcquaintanceVideo();
  // The puzzle's steps as the scene and the HUD call them.
  void Flowers1Start();
  void Flowers1CellClick(int row, int col);
  void Flowers1Skip();
  void Flowers1Reset();
  void Flowers1Load();
  void Flowers1WinAnim();
  const FlowerNet& Net() const { return net_; }

 protected:
  void Story() override;
  void OnPreOpen() override;
  void InitPuzzles() override;

 private:
  bool Running() const;
  void Flowers1Save();
  void Flowers1Win();
  void FlowerBedOpen();
  void Targets(bool play);
  void NetDown(int row, int col);
  void PlaceNets(double x);

  FlowerNet net_;
  bool opening_ = false;  // the flower bed's first-opening animation is playing
};

}  // namespace curio::game
