#pragma once
// The source of filth `mg_sourceoffilth4` under the world hall's microscope: the board's rules bound to the three
// stage boards, their cells and draggable nodes with their turning arms, the stage fades, the skip of one stage
// and the won board.
#include <string>

#include "game/levels/levelext/mg_sourceoffilth4/filth_board.hpp"
#include "game/rooms/room_api.hpp"

namespace curio::game {

class MgSourceoffilth4 : public MiniGameFrame {
 public:
  static constexpr const char* kName = "mg_sourceoffilth4";
  explicit MgSourceoffilth4(Game& game);

  void Init() override;
  void Reset() override;
  void Skip() override;

  // A node taken up by the pointer and let go again.
  void ItemClick(int node);
  void ItemDrop(int node);
  const FilthBoard& board() const { return board_; }
  bool busy() const { return is_anim_; }

  static std::string Stage(int s);
  static std::string Cell(int s, HexCell c);
  static std::string Node(int s, int i);
  static std::string Arm(int s, int i, int k);

 protected:
  void OnFirstStart() override;

 private:
  void PlaceNodes(bool angles_at_once);
  void TurnArms(int node);
  void SaveBoard();
  void Restore();
  void NextStage();
  void WinAnim();
  void WonLook();
  void Lit(int s, bool animated);

  FilthBoard board_;
  bool is_anim_ = false;
};

}  // namespace curio::game
