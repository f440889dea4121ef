#pragma once
// The coordinates puzzle `mg_mgcoordinates1` of the worlds hall: a note that frees a feather, the token's socket
// that starts the game, and the board's rules bound to the ring handles, the shift buttons and the tiles.
#include "game/rooms/room_api.hpp"
#include "game/levels/level1/mg_mgcoordinates1/coordinates_board.hpp"

namespace curio::game {

class MgCoordinates1 : public MiniGameFrame {
 public:
  static constexpr const char* kName = "mg_mgcoordinates1";
  explicit MgCoordinates1(Game& game);

  void Init() override;
  void PreOpen() override;
  void Open() override;
  void PreClose() override;
  void Close() override;
  void Reset() override;
  void Skip() override;

  // The drop of the token; true when it was consumed.
  bool UseToken();
  // A ring's drag: the press, each step with the pointer in screen space, and the release.
  void StartRotate(int ring, Point pointer);
  void Rotate(int ring, Point pointer);
  void StopRotate(int ring);
  // A shift button: -1 left, +1 right.
  void MoveCenter(int side);

  const CoordinatesBoard& board() const { return board_; }

 private:
  void Start();
  void Restore();
  void SaveBoard();
  void NoteClick();
  void ReadNote();
  void TakeFeather();
  void SocketIdle();
  void ArrangeTiles();
  void ArrangeCenter();
  void AnimateTiles();
  void CheckWin();
  void WinSequence();
  void SetBoardInput(bool on);
  bool TokenPlaced();

  CoordinatesBoard board_;
  // The press of the ring being turned.
  double press_angle_ = 0, bearing_ = 0;
  Point centre_{}, press_{};
  // Where scene data puts each ring's handle: the engine carries a dragged handle along with the finger, and the
  // turn only reads the finger, so each drop puts the handle back.
  std::array<Point, CoordinatesBoard::kRings> handle_home_{};
};

}  // namespace curio::game
