#pragma once
// The shared frame of a chapter's hidden-object scenes: registration, the task rows handed to the task panel, the
// find, entering and leaving, the start handler that removes the saved finds, the win handler and the win chain.
// With a sliding task strip (the default) a find also fades its strip picture and slides the rest, and the start
// handler rebuilds the strip. A scene adds only its own rules through the hooks (pages, tools, notes, counted
// items).
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "game/rooms/slot_flight.hpp"
#include "game/shell/module.hpp"

namespace curio::game {

class HoFrame : public RoomModule {
 public:
  // `name` "ho_<short>"; `exit_room` where the scene returns; `strip` the number of tasks `obj_1`...;
  // `reward` the item the win gives ("" for none).
  HoFrame(Game& game, std::string name, std::string level, std::string exit_room, int strip, std::string reward);

  void Init() override;
  void PreOpen() override;
  void Open() override;
  void PreClose() override;
  void Close() override;
  void HoComplete() override;
  // The win after the last find: the won dialog on the reward picture. A scene whose picture is missing ends
  // the win as the dialog's close would, so input is never left locked.
  void Win() override;

  // The find of strip task N (a press on its object).
  void Find(int task);

  const std::string& Short() const { return short_; }
  std::string WinEvent() const { return "win_" + short_; }
  // The item the win gives; empty for none.
  const std::string& Reward() const { return reward_; }
  virtual std::string Obj(int task) const;   // "spr_<short>_obj_<N>"
  std::string StripPicture(int task) const;  // "spr_<short>_task_<N>"
  std::string Mark(int task) const;          // "spr_<short>_mark_<N>"
  double Pos(int task) const { return pos_[task - 1]; }
  int Strip() const { return strip_; }

  // The saved entry `win_<short>` (made when absent); null without a track.
  Json* Entry();
  // Found records of the entry, in order.
  std::vector<std::pair<std::string, std::string>> Found();
  bool IsFound(int task);
  // Whether the strip window shows the task: at most five tasks before it are still to find.
  bool InWindow(int task);

 protected:
  static constexpr double kSlot = 95;
  static constexpr int kWindow = 6;

  // False for a scene whose tasks are listed on the task panel alone: no strip, every object takes input.
  bool sliding = true;

  // Hooks of a scene's own rules; the defaults are the plain frame.
  virtual void OnInit() {}         // the scene's own pointer handlers
  virtual void OnFirstEntry() {}   // the first entry's set-up after InitHo
  virtual void OnReplay() {}       // a replay's own preparation, before the replay room's hook
  virtual void OnLaterEntry() {}   // every later entry
  virtual void TakeFirstInputs();  // the first entry: objects beyond the window lose input
  virtual Json Rows();             // the task rows in order
  virtual void AfterRows() {}
  virtual void ShowPage() {}
  // Whether the scene's own panel takes the rows' place at this entry; a scene may show it only later.
  virtual bool OwnPanelNow() { return true; }
  // Whether the scene's own panel carries a list (a strip or task texts) that takes the place of the rows; a
  // panel that shows what the scene itself opens (a door's reward) takes it too.
  virtual bool PanelHoldsList();
  virtual void OnOpen() {}
  virtual void OnClose() {}
  // Whether a press on task N's object finds it now (a guarded object waits for its guard to go).
  virtual bool MayFind(int task) {
    (void)task;
    return true;
  }
  virtual void BeforeFind(int task) { (void)task; }
  virtual void AfterFindStarted(int task) { (void)task; }
  // The task whose object the k-th find lets into the window.
  virtual int NextTask();
  // Whether the next task's object may take input when it enters the window.
  virtual bool MayEnter(int task) {
    (void)task;
    return true;
  }
  // A press on strip task N's object; the plain frame finds it at once.
  virtual void Tap(int task) { Find(task); }
  // After a flown object landed in the scene and its find was recorded.
  virtual void OnLanded(int task) { (void)task; }
  virtual void OnStart();  // the start handler
  virtual void OnWon();    // the win handler
  // Task name of strip task N.
  virtual std::string TaskName(int task) const { return "obj_" + std::to_string(task); }
  // Task number of a found record's task name; 0 when it is no strip task.
  virtual int TaskNumber(const std::string& task) const;

  // The strip fade and slide after the find of task N, releasing the lock 1.5 s after the find.
  void StripFind(int task, int next);
  void ResetStrip();
  // Only the slots inside the strip's window are drawn; the others wait beyond it, hidden, until a find slides
  // them in.
  void ShowStripWindow();
  void BindFinds();
  // The own panel in the task panel's place, sliding with it; the rows stay in force behind it.
  void SwitchToOwnPanel();

  // Flies task N's object on a curve into its slot `target`, one flight at a time under the input lock; its
  // landing in the scene records the find, lights the slot, fades the strip picture and shifts the strip. A
  // flight that ends after the scene was left puts the object under `FlightHome()`, records nothing and lets go
  // of its lock; the object stays listed as in flight until the next entry gives it back.
  void FlyToSlot(int task, const std::string& target, const std::string& sound);
  // Gives the objects of interrupted flights back, seen and taking input.
  void ReturnInterrupted();
  // Hides the objects in flight as the scene is left.
  void HideInFlight();
  const std::vector<std::string>& InFlight() const { return in_flight_; }
  virtual std::string FlightHome() const { return "anm_" + short_ + "_static_fragments"; }
  // Record a find through the gameplay rules.
  void RecordFind(const std::string& object, const std::string& task);
  bool Replay() const;
  std::string Ambience() const { return "audio/" + level_ + "/env/aud_" + short_ + "_env"; }
  std::string Exit() const { return exit_; }
  std::string Panel() const { return "obj_" + short_ + "_panel"; }
  std::string Tasks() const { return "obj_" + short_ + "_tasks"; }

 private:
  void Start();
  void PublishFinds();
  // The scene's own list over the task panel's rows while the scene is open, and back again.
  void CoverRows();
  void UncoverRows();
  void Land(int task, const std::string& target, engine::Point to);
  void ShiftStrip(int task);
  void ReleaseFlight(const std::string& object);

  std::string level_, short_, exit_, reward_;
  int strip_;
  std::vector<double> pos_, first_pos_;
  // Where the own panel stands in the scene while it is not over the task panel.
  std::optional<engine::Point> panel_home_;
  SlotFlights flights_;
  std::vector<std::string> in_flight_;
};

}  // namespace curio::game
