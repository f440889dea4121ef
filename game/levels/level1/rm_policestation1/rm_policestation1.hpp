#pragma once
// The police station `rm_policestation1` ("assets/levels/level1/rm_policestation1/mod_policestation1"): chapter
// 1's start room, where the story and the tutorial begin. Its four zones, pickups, uses, idle reactions and the
// two conversations with Chris are tables on the room frame; its own steps are the story chain at every entry, the
// intro and transfer videos, the first key task, the note close-up and the research place puzzle.
#include <string>

#include "game/rooms/room_api.hpp"
#include "game/levels/level1/rm_policestation1/researchplace1.hpp"

namespace curio::game {

class RmPolicestation1 : public RoomFrame {
 public:
  static constexpr const char* kName = "rm_policestation1";

  explicit RmPolicestation1(Game& game);

  void Init() override;

  // The story pieces, open to the tests as the room's taps and chain start them.
  void TaskNote();     // the first key task
  void SeeTutorial();  // the close of the first key task's dialog
  void CameoTap();     // the cameo tutorial area
  void NoteClick();    // the office note's close-up
  void SeeIntro1();
  void Transfer();  // the transfer video, then the souvenir shop
  void TutorialCheck();

  // The research place puzzle's taps.
  void Researchplace1RoundClick(int ring);
  void Researchplace1RoundMEnter(int ring);
  void Researchplace1RoundMLeave(int ring);
  void Researchplace1ItemClick(int detail);
  bool Researchplace1IsNextStage() const { return board_.IsNextStage(); }
  bool Researchplace1IsWin() const { return board_.IsWin(); }
  const Researchplace1Board& board() const { return board_; }

 protected:
  void Story() override;
  void OnPreOpen() override;
  void ExpeditionCorrection() override;
  void InitPuzzles() override;

 private:
  void ShelfOpen();
  void FirstVisitState();
  void HoWon();

  // The research place on the in-zone lifecycle; the steps below are its share.
  void Researchplace1Puzzle();
  void Researchplace1Show();
  void Researchplace1SkipStage(Step win);
  void Researchplace1NextStage();
  void Researchplace1WinAnim(Step next);
  void Save(bool stage, bool rounds, bool items);
  void LockSolvedRings();

  Researchplace1Board board_;
  InZonePuzzle research_;
};

}  // namespace curio::game
