#pragma once
// The other store `rm_anotherstore2`, the store of the past: the shelf with books (its hidden-object scene opens the
// way to the store room), the ancient clock with its hands puzzle, the candle table with its note and the candle
// puzzle, and the store-room door.
#include "game/levels/level2/rm_anotherstore2/ancientclock_board.hpp"
#include "game/levels/level2/rm_anotherstore2/artifactorstable_board.hpp"
#include "game/rooms/room_api.hpp"

namespace curio::game {

class RmAnotherstore2 : public RoomFrame {
 public:
  static constexpr const char* kName = "rm_anotherstore2";
  explicit RmAnotherstore2(Game& game);

  void Init() override;

 protected:
  void Story() override;
  void OnPreOpen() override;
  void InitPuzzles() override;

 private:
  // The note of the candle table and its two layouts.
  void NoteOpen();
  void NoteClose();
  // Each group moves only while its event is not done; the weight's own pickup moves its group once more.
  void NoteLayout(bool open, bool weight_taken = false);
  void NoteHints(bool open);

  // The two puzzles on the shared in-zone lifecycle: their steps that touch the scene, their rows.
  void BindPuzzles();

  // The candle table.
  void CandlesLoad(const Json& entry);
  void CandlesFinal();
  void StrikeMatch();
  void DropMatch();
  void PutMatchOut();
  void CandleLit(int candle);
  void CandlesWinAnim(Step next);

  // The ancient clock.
  void ClockLoad(const Json& entry);
  void ClockFinal();
  // A press on a hand's drag area takes it; the drag after it, or a drag without a press, takes it unless that
  // press already did.
  void StartTurn(int hand, Point pointer, bool by_drag = false);
  void Turn(int hand, Point pointer);
  void StopTurn(int hand);
  void ClockWinAnim(Step next);

  CandleTable candles_;
  AncientClock clock_;
  InZonePuzzle table_puzzle_{game, "artifactorstable2", InZonePuzzle::Hud::Plain};
  InZonePuzzle clock_puzzle_{game, "ancientclock2", InZonePuzzle::Hud::Plain};
  // Where the match waits beside the box while none burns.
  Point match_home_{};
  // Where scene data puts the hands' drag areas: the engine carries a dragged area along with the finger, and the
  // turn only reads the finger, so each drop puts the area back.
  std::array<Point, AncientClock::kHands> clock_drag_home_{};
  // Counts the note's openings and shuts: a delayed layout belongs to the opening that asked for it.
  int note_turn_ = 0;
};

}  // namespace curio::game
