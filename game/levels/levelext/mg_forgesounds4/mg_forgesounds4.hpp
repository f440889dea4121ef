#pragma once
// The forge sounds `mg_forgesounds4` at the storage library's clavichord: the board's rules bound to the twenty
// draggable notes on their staff lines, the melody's loop lighting and sounding each note in turn (paused while
// the scene is left), the win pass, the closing sheet and the two rewards left on the won scene.
#include <string>

#include "game/levels/levelext/mg_forgesounds4/melody_board.hpp"
#include "game/rooms/room_api.hpp"

namespace curio::game {

class MgForgesounds4 : public MiniGameFrame {
 public:
  static constexpr const char* kName = "mg_forgesounds4";
  explicit MgForgesounds4(Game& game);

  void Init() override;
  void PreOpen() override;
  void Open() override;
  void PreClose() override;
  void Reset() override;
  void Skip() override;

  void ItemClick(int note);
  void ItemDrop(int note);
  const MelodyBoard& board() const { return board_; }
  // The note the loop plays now (0 before its start and after the win pass).
  int playing() const { return playing_; }
  bool paused() const { return paused_; }

  static std::string Note(int i);
  static std::string Line(int k);
  static std::string LightOf(int i);

 protected:
  void OnFirstStart() override;

 private:
  void PlayItem(int note, bool win_pass);
  void AfterItem(int note, bool win_pass);
  void PutNote(int note);
  void PlaceNotes();
  void Restore();
  void CloseSheet();
  void Win();
  void WonLook();
  void TakeMolding();

  MelodyBoard board_;
  bool is_start_ = false;
  int playing_ = 0;
  // The loop waits while the scene is left: the note it would play next, and whether in the win pass.
  bool paused_ = false;
  int waiting_ = 0;
  bool waiting_win_ = false;
};

}  // namespace curio::game
