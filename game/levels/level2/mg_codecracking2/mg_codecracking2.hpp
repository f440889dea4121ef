#pragma once
// The code-cracking mini-game `mg_codecracking2` of the storeroom's safe: the plug board's rules bound to the
// fourteen plugs, their cables, lamps and middle cables; the won safe holds the candle's fourth part and the
// amulet shield.
#include "game/levels/level2/mg_codecracking2/codecracking_board.hpp"
#include "game/rooms/room_api.hpp"

namespace curio::game {

class MgCodecracking2 : public MiniGameFrame {
 public:
  static constexpr const char* kName = "mg_codecracking2";
  explicit MgCodecracking2(Game& game);

  void Init() override;
  void Reset() override;
  void Skip() override;

  // A press on plug i of a side.
  void PlugClick(CodecrackingBoard::Side side, int plug);
  const CodecrackingBoard& board() const { return board_; }

 protected:
  void OnFirstStart() override;

 private:
  void ShowBoard();
  void SaveBoard();
  void Restore();
  void WinAnim();
  void WonLook();

  CodecrackingBoard board_;
};

}  // namespace curio::game
