#pragma once
// The attic `rm_attic2`, chapter 2's third room: the aquarium, the children's toys guarded by the dog until the
// lady's perfume calms it, and the father's chest whose slider lock holds the waterproof gloves; taking them
// plays the transfer to the past into the other store.
#include "game/levels/level2/rm_attic2/fatherschest_board.hpp"
#include "game/rooms/room_api.hpp"

namespace curio::game {

class RmAttic2 : public RoomFrame {
 public:
  static constexpr const char* kName = "rm_attic2";
  explicit RmAttic2(Game& game);

  void Init() override;

  // The chest's lock, as its drag areas report.
  void SliderStartDrag(int slider);
  void DragSlider(int slider);
  void SliderSnap(int slider);
  // The transfer to the past and its end.
  void Transfer();

 protected:
  void Story() override;
  void InitPuzzles() override;

 private:
  void PlaceSliders();
  void PlaceSlider(int slider, double y);
  void ShrinkChestLock(Step next);
  void ChestFinalState();
  void DogIdle();

  ChestSliders board_;
  InZonePuzzle chest_;
};

}  // namespace curio::game
