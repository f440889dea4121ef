#pragma once
// The mirrors and rays `mg_elements3` of the magical reserve's altar: the board's rules bound to the nine
// draggable mirrors, the cells, the ray segments cloned at start and the targets' glows; the won board holds the
// element ring and the ritual scroll, taken together by a press on the scroll.
#include "game/levels/level3/mg_elements3/elements_board.hpp"
#include "game/rooms/room_api.hpp"

namespace curio::game {

class MgElements3 : public MiniGameFrame {
 public:
  static constexpr const char* kName = "mg_elements3";
  explicit MgElements3(Game& game);

  void Init() override;
  void Reset() override;
  void Skip() override;

  // A mirror taken up by the pointer and let go again.
  void ItemClick(int mirror);
  void ItemDrop(int mirror);
  // A press on the scroll: the ring first, then the scroll.
  void TakeScroll();
  const ElementsBoard& board() const { return board_; }

  static std::string Mirror(int n);
  static std::string Cell(BoardCell c);

 protected:
  void OnFirstStart() override;

 private:
  void BuildRays();
  void ShowRays();
  void PlaceMirrors();
  void SaveBoard();
  void Restore();
  void WinAnim();
  void WonLook();
  void TakeRing();

  ElementsBoard board_;
  std::vector<std::string> lit_;  // the segments the last trace showed
};

}  // namespace curio::game
