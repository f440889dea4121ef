#pragma once
// The cleansing from filth `mg_cleansingfromfilth4` at the other source: the magical symbol and the essence of
// purity placed on their places, the ritual dagger to take, then the board's rules bound to the four rings turned
// by drags around their centres, the win and the skip turning them to the zero mark.
#include <string>

#include "game/levels/levelext/mg_cleansingfromfilth4/rings_board.hpp"
#include "game/rooms/room_api.hpp"

namespace curio::game {

class MgCleansingfromfilth4 : public MiniGameFrame {
 public:
  static constexpr const char* kName = "mg_cleansingfromfilth4";
  explicit MgCleansingfromfilth4(Game& game);

  void Init() override;
  void PreOpen() override;
  void Open() override;
  void PreClose() override;
  void Reset() override;
  void Skip() override;

  // A ring's handle: pressed and dragged at a screen point, then let go.
  void StartRotate(int ring, double x, double y);
  void Rotate(double x, double y);
  void StopRotate();
  const RingsBoard& board() const { return board_; }

  static std::string Ring(int i);
  static std::string Handle(int i);

  static const Use& UseOf(const std::string& event);

 private:
  bool BothPlaced();
  bool Place(const Use& use);
  void EndPlacement(const Use& use);
  void PlacedState(const Use& use);
  void IdleBeside(const Use& use);
  void StartGame();
  void TakeDagger();
  void ShowRing(int ring, double angle);
  void ShowRings();
  void Restore();
  void WinAnim(bool with_turn);
  void WinTail();

  RingsBoard board_;
  int held_ = 0;
  double press_x_ = 0, press_y_ = 0, press_angle_ = 0, press_bearing_ = 0, turned_ = 0;
  double handle_x_[RingsBoard::kRings]{}, handle_y_[RingsBoard::kRings]{};
};

}  // namespace curio::game
