#pragma once
// The hex chase `mg_mgbattle1`: the board's rules bound to the cell input areas it builds, the two figures and
// the win animation. The portal sends the player here; a win leads on to the magic spring.
#include "game/rooms/room_api.hpp"
#include "game/levels/level1/mg_mgbattle1/battle_board.hpp"

namespace curio::game {

class MgBattle1 : public MiniGameFrame {
 public:
  static constexpr const char* kName = "mg_mgbattle1";
  explicit MgBattle1(Game& game);

  void Init() override;
  void PreOpen() override;
  void Reset() override;
  void Skip() override;

  // A press on cell (r, c).
  void CellClick(int r, int c);
  const BattleBoard& board() const { return board_; }

 private:
  void Start();
  void Restore();
  void Save();
  void SetPersonsPosition();
  void SetInputs(bool on);
  void CellHover(int r, int c, bool enter);
  void AfterPlayerMove();
  void EnemyMove();
  void Restart();
  void WinSequence();
  void Move(const std::string& figure, HexCell from, HexCell to);

  BattleBoard board_;
};

}  // namespace curio::game
