#pragma once
// The imprisonment `mg_imprisonment4` in the changed control room, the chapter's last step: the board's rules
// bound to three boards of dials and cells with their turns and fades, the stage changes with the barrier's
// cracks, and Ladya's animations looping one chain at a time while the scene is on screen.
#include <string>

#include "game/levels/levelext/mg_imprisonment4/dials_board.hpp"
#include "game/rooms/room_api.hpp"

namespace curio::game {

class MgImprisonment4 : public MiniGameFrame {
 public:
  static constexpr const char* kName = "mg_imprisonment4";
  explicit MgImprisonment4(Game& game);

  void Init() override;
  void PreOpen() override;
  void PreClose() override;
  void Reset() override;
  void Skip() override;

  void ItemClick(int dial);
  const DialsBoard& board() const { return board_; }

  static std::string Dial(int s, int i);
  static std::string Pointer(int s, int i);
  static std::string Cell(int s, int c);
  static std::string Board(int s);

 protected:
  void OnFirstStart() override;

 private:
  void ShowStage();
  void AfterClick();
  void NextStage();
  void Win();
  void Restore();
  void StartLadya();
  void LadyaStep(unsigned round, bool attack);

  DialsBoard board_;
  bool busy_ = false;
  // Ladya's chain of animations: each start and each leaving counts on, so a chain of an earlier count ends.
  unsigned ladya_round_ = 0;
};

}  // namespace curio::game
