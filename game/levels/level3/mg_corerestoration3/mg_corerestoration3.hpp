#pragma once
// The core restoration `mg_corerestoration3` at the source core: the board's rules bound to the turning disc with
// its catch area, the crystals flying in from six points on their own timers, the catch test, the life bar and
// the stage panels.
#include <array>
#include <string>

#include "game/levels/level3/mg_corerestoration3/core_board.hpp"
#include "game/rooms/room_api.hpp"

namespace curio::game {

class MgCorerestoration3 : public MiniGameFrame {
 public:
  static constexpr const char* kName = "mg_corerestoration3";
  explicit MgCorerestoration3(Game& game);

  void Init() override;
  void Open() override;
  void PreClose() override;
  void Reset() override;
  void Skip() override;

  // The disc's handle: press, drag and release at a screen point.
  void StartRotate(double x, double y);
  void Rotate(double x, double y);
  void StopRotate();
  // One round of the catch test (the catch-test timer runs it every 0.01 s).
  void CheckCatches();

  const CoreBoard& board() const { return board_; }
  // A point's crystal in flight, with its colour; 0 when none flies.
  int Flying(int point) const { return flying_[point - 1] ? colour_[point - 1] : 0; }

  static std::string Crystal(int point);

 protected:
  void OnFirstStart() override;

 private:
  enum class Next { kDraw, kFly };
  void StartItems();
  void SpawnItem(int point);
  void Fly(int point);
  void StopItem(int point, bool with_break);
  void StopAllItems();
  void Arm(int point, double seconds, Next next);
  void StartCatchTest();
  void StopCatchTest();
  void Caught(int point);
  void LoseLife();
  void RunBar(double to, std::function<void()> on_end);
  void SetBar(double width);
  void ResetStage();
  void NextStage();
  void ShowSlots();
  void ShowDisc(double angle);
  // One slot's flag in the saved `value`; the other flags stay as saved.
  void SaveSlot(int stage, int slot, bool caught);
  void Restore();
  void WinAnim();
  double Draw(int lo, int hi);

  CoreBoard board_;
  std::array<bool, CoreBoard::kPoints> spawning_{};
  std::array<bool, CoreBoard::kPoints> flying_{};
  std::array<int, CoreBoard::kPoints> colour_{};
  std::array<double, CoreBoard::kPoints> flight_{};
  std::array<Next, CoreBoard::kPoints> next_{};
  bool is_start_ = false;
  bool winning_ = false;
  // The drag in progress: the pointer and the disc's angle at the press, and the angle the drag has reached.
  double press_x_ = 0, press_y_ = 0, press_angle_ = 0, press_bearing_ = 0, turned_ = 0;
  bool turning_ = false;
  double handle_x_ = 0, handle_y_ = 0;
  // The life bar's animation: its start and end widths and the steps done.
  double bar_from_ = 0, bar_to_ = 0;
  int bar_step_ = 0;
  std::function<void()> bar_end_;
};

}  // namespace curio::game
