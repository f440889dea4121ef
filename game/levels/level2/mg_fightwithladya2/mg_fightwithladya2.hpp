#pragma once
// The chip fight `mg_fightwithladya2` against Ladya at the other source: the fight board's rules bound to the
// 5 by 6 field with its drag handles, lines and highlights, the six bars, the attacks, the loss's restart and
// the redraw of a dead field. The field is drawn from the game's seeded random source.
#include "game/levels/level2/mg_fightwithladya2/fight_board.hpp"
#include "game/rooms/room_api.hpp"

namespace curio::game {

class MgFightwithladya2 : public MiniGameFrame {
 public:
  static constexpr const char* kName = "mg_fightwithladya2";
  explicit MgFightwithladya2(Game& game);

  void Init() override;
  void PreOpen() override;
  void Open() override;
  void PreClose() override;
  void Reset() override;
  void Skip() override;

  // The handle of a cell: the drag's start, each movement and the release.
  void StartDragChip(ChipCell cell);
  void DragChip(ChipCell cell);
  void DropChip(ChipCell cell);
  const FightBoard& board() const { return board_; }

  static std::string Handle(ChipCell cell);
  static std::string Holder(ChipCell cell);

 private:
  void Start();
  void BuildField();
  void ShowChip(ChipCell cell);
  void ChipAnim();
  void DrawLine();
  void EraseLine();
  void Pulse(ChipCell cell);
  void Turn(ChipCell cell, bool flash);
  void RemoveChips(const std::vector<ChipCell>& chain, int kind);
  void ShuffleField();
  void SaveProgress();
  void Restore();
  void SetBar(int kind, double fill);
  void RunBar(int kind, double from, double to, double time, int curve);
  void WinAnim();
  void LoseAnim();
  void Restart();
  void BackAnim();
  void Fighters(const std::string& shown);

  FightBoard board_;
  double back_x_ = 0, back_y_ = 0;
};

}  // namespace curio::game
