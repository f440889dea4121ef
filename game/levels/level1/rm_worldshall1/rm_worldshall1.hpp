#pragma once
// The worlds hall `rm_worldshall1`, the last room of chapter 1: the probabilities mirror with the way to the
// identification scene, the alchemist table with its puzzle (`AlchemistTable`), the birdhouse and its clew
// video to the magic store, and, once the coordinates mini-game is won, the outro that switches to chapter 2.
#include "game/rooms/room_api.hpp"
#include "game/levels/level1/rm_worldshall1/alchemist_table.hpp"

namespace curio::game {

class RmWorldshall1 : public RoomFrame {
 public:
  static constexpr const char* kName = "rm_worldshall1";
  static constexpr const char* kNextLevel = "level2";
  static constexpr const char* kNextRoom = "rm_anotherportal2";
  explicit RmWorldshall1(Game& game);

  void Close() override;
  void SeeClew1();
  void SeeOutro1();
  void Alchemisttable1Start();
  void Alchemisttable1ItemClick(int item);
  const AlchemistTable& Table() const { return table_; }

 protected:
  void Story() override;
  void OnPreOpen() override;
  void ExpeditionCorrection() override;
  void InitPuzzles() override;

 private:
  // The key task 1_9 is still to be added on this entry.
  bool TaskPending() const;
  // This entry's Open chain ends in the outro.
  bool OutroDue() const;
  void Alchemisttable1WinAnim();
  void Alchemisttable1Load();
  void Alchemisttable1UpdateHint();
  void TableFinal();

  AlchemistTable table_;
  bool is_use_clew1_ = false;
};

}  // namespace curio::game
