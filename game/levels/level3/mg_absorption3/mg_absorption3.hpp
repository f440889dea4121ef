#pragma once
// The final fight `mg_absorption3` in the souvenir store: stage 1's throws at three spots caught with the
// catcher that follows the pointer, the passage, and stage 2's board of turning tiles with its three lines. The
// fight returns to the finale room when it is won.
#include <string>

#include "game/levels/level3/mg_absorption3/absorption_board.hpp"
#include "game/rooms/room_api.hpp"

namespace curio::game {

class MgAbsorption3 : public MiniGameFrame {
 public:
  static constexpr const char* kName = "mg_absorption3";
  explicit MgAbsorption3(Game& game);

  void Init() override;
  void PreOpen() override;
  void Open() override;
  void PreClose() override;
  void Reset() override;
  void Skip() override;
  std::optional<std::string> Info() override { return std::to_string(board_.stage()); }

  void ItemClick(int tile);
  const AbsorptionBoard& board() const { return board_; }
  // A throw is waiting for its delay or flying.
  bool ThrowOn() const { return pending_ || flying_; }

  static std::string Tile(int i);

 protected:
  void OnFirstStart() override;

 private:
  // The fight's state for a new level load (the frame's Init calls it).
  void BuildState();
  void SpawnItem();
  void Throw(int spot, unsigned round);
  void CheckIntersect(int spot, unsigned round);
  void UpdatePower(int change);
  void ShowMarks();
  void Flash(bool caught);
  void StartTimer();
  void StopTimer();
  void MoveCatcher();
  // Ends a throw waiting or flying: its delay, its flight and its resolution come to nothing.
  void CancelThrow();
  void NextStage();
  void UpdateLines(bool with_sound);
  void Restore();
  void WinAnim();
  void SaveAngles();

  AbsorptionBoard board_;
  bool pending_ = false, flying_ = false;
  bool is_start_ = false;
  // Counts the throws: a callback of an earlier round finds the count moved on and does nothing.
  unsigned round_ = 0;
};

}  // namespace curio::game
