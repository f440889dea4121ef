#pragma once
// The changed portal `rm_changedportal2`: the cart gives the planks that lead on to the other source, the
// twisted stumps hold a timing puzzle, the coloured mushrooms hide the poisonous plants scene, and the campfire's
// chain of four drags into the pot yields the poisoned syringe.
#include "game/levels/level2/rm_changedportal2/stumps_board.hpp"
#include "game/rooms/room_api.hpp"

namespace curio::game {

class RmChangedportal2 : public RoomFrame {
 public:
  static constexpr const char* kName = "rm_changedportal2";
  explicit RmChangedportal2(Game& game);

  const StumpsBoard& stumps() const { return stumps_; }

 protected:
  void Story() override;
  void OnPreOpen() override;
  void InitPuzzles() override;

 private:
  void StartVoice();
  // The campfire's drag objects.
  void StartDragItem(const std::string& item);
  void DropItem(const std::string& item);
  // The flask takes the drag once all four campfire uses are done.
  void ReleaseFlask();

  // The twisted stumps, on the shared in-zone puzzle lifecycle.
  void InitStumps();
  void StumpsClick();
  void MoveArrow();
  void StopArrows();
  void StumpsWinAnim(Step next);
  void StumpsFinal();
  void StumpsLoad(const Json& entry);
  void StumpsReset(Json& entry);

  StumpsBoard stumps_;
  InZonePuzzle puzzle_;
  // A skip with fewer than two hits plays the bottom roots before the win.
  bool skip_bottom_ = false;
};

}  // namespace curio::game
