#pragma once
// The perfume-making mini-game `mg_perfumemaking2` of the attic: the flavourant and the perfume bottle placed on
// the table start the mix, played with a dropper over five bottles and the beaker by the eleven-drop recipe. The
// win reveals Ladya's perfume beside the bronze hook; the attic's view of the table follows.
#include "game/levels/level2/mg_perfumemaking2/perfume_board.hpp"
#include "game/rooms/room_api.hpp"

namespace curio::game {

class MgPerfumemaking2 : public MiniGameFrame {
 public:
  static constexpr const char* kName = "mg_perfumemaking2";
  explicit MgPerfumemaking2(Game& game);

  void Init() override;
  void PreOpen() override;
  void Open() override;
  void PreClose() override;
  void Close() override;
  void Reset() override;
  void Skip() override;

  // The drops of the two items on their places: true when consumed.
  bool Place(const std::string& use);
  // The dropper: picked up, moved (the bottle under it followed), released.
  void DropperStartDrag();
  void DragDropper();
  Json DropperRelease();
  const PerfumeBoard& board() const { return board_; }

 private:
  static const Use& UseOf(const std::string& event);
  const Use& Other(const Use& use);
  void EndPlacement(const Use& use);
  void PlacedState(const Use& use);
  void StartMix();
  void DropperStopDrag();
  void EndPour(const std::string& ingredient);
  void UpdateDropperIcon();
  void SaveBeaker();
  void RestoreMix();
  void WinAnim();
  void WonLook();
  bool BothPlaced();
  void SetWaterFrame(int frame);

  PerfumeBoard board_;
};

}  // namespace curio::game
