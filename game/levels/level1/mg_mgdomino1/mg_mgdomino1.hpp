#pragma once
// The domino mini-game `mg_mgdomino1` behind the souvenir shop's code door: the board's rules bound to the
// sixteen domino sprites, their highlights and match lights.
#include "game/rooms/room_api.hpp"
#include "game/levels/level1/mg_mgdomino1/domino_board.hpp"

namespace curio::game {

class MgDomino1 : public MiniGameFrame {
 public:
  static constexpr const char* kName = "mg_mgdomino1";
  explicit MgDomino1(Game& game);

  void Init() override;
  void PreOpen() override;
  void Reset() override;
  void Skip() override;

  // The click rule on domino n.
  void Click(int n);
  const DominoBoard& board() const { return board_; }

 private:
  void Hover(int n, bool enter);
  void SetInputs(std::optional<int> only_vertical);
  void ShowLights();
  void Place();
  void Restore();
  void SaveValue();
  void WinGame();
  void EndSwap(int n, int other);

  DominoBoard board_;
};

}  // namespace curio::game
