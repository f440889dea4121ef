#pragma once
// The task lists of the mini hidden-object puzzles. Every puzzle owns one: it shows what is left to find in the
// puzzle's own panel inside the host panel `int_taskpanel_mini_ho`, keeps the marks of held-back tasks, writes the
// `task` and `marked` lists of the puzzle's entry "win_<zz>ho", tells the puzzle which objects may take input and
// names the next object for the hint.
//
// Four kinds, one per puzzle type: 1 silhouette rows (`MiniHoTaskSymbol`), 2 word rows (`MiniHoTaskText`),
// 3 one counter (`MiniHoTaskCount`), 4 one counter of pairs (`MiniHoTaskPairs`). Object, row and task numbers
// count from 1, as the scene names do ("spr_<zz>_obj<i>", "spr_<zz>_task<i>").
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game/shell/game.hpp"

namespace curio::game {

// The hint a task list names next: type "click" with `clk_obj`, type "use" with `use_obj` on `use_place`, or
// nothing at all (an empty type).
struct MiniHoHint {
  std::string type, clk_obj, use_obj, use_place;
  bool empty() const { return type.empty(); }
};

// Object numbers that may take input now (still to find and offered) and those already found.
struct MiniHoElements {
  std::vector<int> enable, disable;
};

// Text colour, red, green and blue from 0 to 1.
struct MiniHoColour {
  double r = 0, g = 0, b = 0;
};

class MiniHoTaskBase {
 public:
  // Colours every kind uses.
  static constexpr MiniHoColour kNormal{0.933594, 0.8125, 0.628906};
  static constexpr MiniHoColour kMarked{1, 0.3203125, 0.48046875};
  static constexpr MiniHoColour kFound{0.21875, 0.71875, 0.59765625};
  static constexpr const char* kFont = "assets/fonts/vl_interface_bold";
  // Objects of the host panel.
  static constexpr const char* kTasksHolder = "obj_int_taskpanel_mini_ho_tasks";
  static constexpr const char* kCrop = "obj_int_taskpanel_mini_ho_tasks_crop";
  static constexpr const char* kGridBack = "grd_int_taskpanel_mini_ho_back";
  static constexpr const char* kPictureBack = "spr_int_taskpanel_mini_ho_back";
  static constexpr int kDefaultShowCount = 4;

  // The list of the puzzle type (1 to 4) for the zone "<zz>" (the zone's name without "zz_"), with its panel
  // made and its tasks added; null for another type.
  static std::unique_ptr<MiniHoTaskBase> New(Game& game, int ho_type, const std::string& zz_name, int count_tasks);
  virtual ~MiniHoTaskBase();
  MiniHoTaskBase(const MiniHoTaskBase&) = delete;
  MiniHoTaskBase& operator=(const MiniHoTaskBase&) = delete;

  virtual int Type() const = 0;
  // Makes the rows or the counter (New does it once).
  virtual void AddTasks() = 0;
  // Writes `task` (all 1) and `marked` (the marks set so far) into the puzzle's entry.
  void Start();
  virtual void Show();
  void Hide();
  // Deletes the panel with everything on it.
  void Destroy();
  // Counts object i found. The silhouette list answers whether its row goes away; the others answer false.
  virtual bool DeleteTask(int i) = 0;
  // Read from the entry's `task` list.
  virtual MiniHoElements UpdateElement() const;
  virtual MiniHoHint NextEvent() const;
  // After a save was loaded: applies the saved marks and takes the found objects off.
  virtual void Load();
  // Task k held back, with one or two scene names for the hint while it is.
  void AddMarked(int k, std::vector<std::string> event = {});
  void DeleteMarked(int k);
  bool IsMarked(int k) const;
  // Lets `object` count on the row of `row` (the last row still on the list is merged first).
  virtual void SetTask(int object, int row) {
    (void)object;
    (void)row;
  }
  virtual void SetTaskShowCount(int n) { (void)n; }
  virtual void TaskSetScale(double scale) { (void)scale; }

  const std::string& zz_name() const { return zz_; }
  const std::string& panel() const { return panel_; }
  // The puzzle's progress event and entry, "win_<zz>ho".
  std::string EntryName() const { return "win_" + zz_ + "ho"; }
  int total() const { return total_; }
  // Tasks still to find.
  int count() const { return count_; }
  const std::vector<int>& markeds() const { return markeds_; }
  // Per row (silhouettes, words): 1 while its object is to find; objects left on it; the row each object counts on.
  const std::vector<int>& status() const { return status_; }
  const std::vector<int>& tasks_count() const { return tasks_count_; }
  const std::vector<int>& links() const { return links_; }
  const MiniHoColour& font_colour() const { return font_; }
  int font_size() const { return font_size_; }

 protected:
  MiniHoTaskBase(Game& game, std::string zz_name, int count_tasks, int font_size);

  virtual void TaskSetBack();
  // Places the rows of the layout list (row numbers) after a load.
  virtual void SetState(const std::vector<int>& rows) { (void)rows; }
  virtual void Marked(int k) { (void)k; }
  virtual void UnMarked(int k) { (void)k; }
  // Whether the load keeps a found object's row in the layout list (the silhouettes: when it stays).
  virtual bool KeepsRowWhenFound(bool row_goes) const {
    (void)row_goes;
    return false;
  }
  virtual void LoadTaskAnim(int i) { (void)i; }
  // Sets object i's frame animation "anm_<zz>_obj<i>", when there is one, to its last frame.
  void AnimAtEnd(int i);
  // The bookkeeping of a new row i (silhouettes, words): to find, one object on it, its own.
  void AddRow(int i, const std::string& row, std::vector<std::string>& rows);

  engine::Engine& eng() const { return game_.engine; }
  Json* Entry() const;
  // Element i of the entry's `task` list: 1 to find (also when it is missing), 0 found.
  int Saved(int i) const;
  std::string ObjectName(int i) const { return "spr_" + zz_ + "_obj" + std::to_string(i); }
  bool Valid(int i) const { return i >= 1 && i <= total_; }
  // Makes a text with the list's font under `parent`.
  engine::Object& MakeText(const std::string& name, const std::string& parent, int size, const MiniHoColour& c);
  static void Tint(engine::Object& o, const MiniHoColour& c);
  // Guards animation ends that may come after the list is gone.
  std::weak_ptr<bool> Alive() const { return alive_; }

  Game& game_;
  std::string zz_, panel_;
  int total_ = 0;
  int count_ = 0;
  std::vector<int> markeds_;
  std::map<int, std::vector<std::string>> events_;
  std::vector<int> status_, tasks_count_, links_;
  MiniHoColour font_ = kNormal;
  int font_size_ = 0;

 private:
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

// Silhouette rows: one row picture per object, four rows shown at a time in the side panel.
class MiniHoTaskSymbol : public MiniHoTaskBase {
 public:
  static constexpr int kFontSize = 22;
  static constexpr double kRowX = -6, kRowTop = 25, kRowStep = 100;
  static constexpr double kFadeTime = 0.5, kMoveTime = 0.15;
  MiniHoTaskSymbol(Game& game, const std::string& zz_name, int count_tasks)
      : MiniHoTaskBase(game, zz_name, count_tasks, kFontSize) {}

  int Type() const override { return 1; }
  void AddTasks() override;
  void Show() override;
  bool DeleteTask(int i) override;
  MiniHoElements UpdateElement() const override;
  void SetTask(int object, int row) override;
  void SetTaskShowCount(int n) override { show_count_ = n; }
  // Rows still on the list (the pictures' names).
  const std::vector<std::string>& rows() const { return rows_; }
  std::string RowName(int r) const { return "spr_" + zz_ + "_task" + std::to_string(r); }
  // Slides the rows still there up to the slots 25, 125, 225, ...
  void Move();

 protected:
  void SetState(const std::vector<int>& rows) override;
  void Marked(int k) override;
  void UnMarked(int k) override;
  bool KeepsRowWhenFound(bool row_goes) const override { return !row_goes; }
  void LoadTaskAnim(int i) override;

 private:
  int ShowCount() const { return show_count_ > 0 ? show_count_ : kDefaultShowCount; }
  std::vector<std::string> rows_;
  int show_count_ = 0;
};

// Word rows: one text per object; found words stay in the found colour.
class MiniHoTaskText : public MiniHoTaskBase {
 public:
  static constexpr int kFontSize = 18;
  static constexpr double kRowX = -10, kRowTop = 30, kRowStep = 55, kMaxWidth = 120;
  MiniHoTaskText(Game& game, const std::string& zz_name, int count_tasks)
      : MiniHoTaskBase(game, zz_name, count_tasks, kFontSize) {}

  int Type() const override { return 2; }
  void AddTasks() override;
  bool DeleteTask(int i) override;
  void SetTask(int object, int row) override;
  void TaskSetScale(double scale) override;
  std::string RowName(int r) const { return "txt_" + zz_ + "_task" + std::to_string(r); }

 protected:
  void SetState(const std::vector<int>& rows) override;
  void Marked(int k) override;
  void UnMarked(int k) override;

 private:
  std::vector<std::string> rows_;
};

// One counter of the objects left ("tsk_<zz>ho_task" with the number as its first parameter).
class MiniHoTaskCount : public MiniHoTaskBase {
 public:
  static constexpr int kFontSize = 20;
  static constexpr double kTextY = 1;
  MiniHoTaskCount(Game& game, const std::string& zz_name, int count_tasks, int font_size = kFontSize)
      : MiniHoTaskBase(game, zz_name, count_tasks, font_size) {}

  int Type() const override { return 3; }
  void AddTasks() override;
  void Show() override;
  bool DeleteTask(int i) override;
  MiniHoElements UpdateElement() const override;
  std::string CounterName() const { return "txt_" + zz_ + "ho_task"; }
  // Per object: 1 until found, then 0.
  const std::vector<int>& flags() const { return flags_; }

 protected:
  void TaskSetBack() override;
  void LoadTaskAnim(int i) override;
  virtual double TextY() const { return kTextY; }
  void UpdateTask();

  std::vector<int> flags_;
};

// One counter of the pairs left; the hint is the use of one half on the other.
class MiniHoTaskPairs : public MiniHoTaskCount {
 public:
  static constexpr double kTextY = 4;
  MiniHoTaskPairs(Game& game, const std::string& zz_name, int count_tasks)
      : MiniHoTaskCount(game, zz_name, count_tasks) {}

  int Type() const override { return 4; }
  bool DeleteTask(int i) override;
  MiniHoHint NextEvent() const override;

 protected:
  void LoadTaskAnim(int) override {}
  double TextY() const override { return kTextY; }
};

}  // namespace curio::game
