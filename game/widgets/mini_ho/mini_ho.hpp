#pragma once
// Mini hidden-object puzzles: a short search inside a zoom zone (or a deploy item's close-up). Numbered objects
// "spr_<zz>_obj<i>" lie in the zone's picture, the puzzle's task list names them in the host panel fixed to the
// zone frame, and clicking an object finds it. The last find marks "win_<zz>ho" done and shows the won dialog
// with the reward "spr_<zz>_ho_win"; closing it runs the event's handlers, which hand out the reward.
//
// The factory `MiniHo::New` picks the kind by the puzzle type: 1 silhouettes and 2 words (`MiniHoDefault`, a
// tall panel right of the zone), 3 counts (`MiniHoCount`, a strip on the zone's top edge), 4 pairs
// (`MiniHoPairs`, the same strip; an object is found by picking both its halves). Object and task numbers count
// from 1, as the scene names do. The puzzle keeps `found`, `task` and `marked` in its progress entry and never
// saves by itself.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/shell/game.hpp"
#include "game/widgets/mini_ho/mini_ho_task.hpp"

namespace curio::game {

// Effect sounds of a puzzle; an empty one plays nothing.
struct MiniHoSounds {
  std::string click, right, wrong;
};

// Callbacks of a puzzle; a missing one does nothing.
struct MiniHoCallbacks {
  std::function<void(int)> preclick;  // before a find, with the object's number
  std::function<void(int)> click;     // after a find's animation (not for pairs)
  std::function<void()> win;          // when the won dialog is closed
};

// What New is given besides the zone name and the type; the chapters give only the count, the width and the
// callbacks.
struct MiniHoOptions {
  int count = 6;
  std::optional<double> width, height;
  int anim_type = 1;  // 1 fade out, 2 fade in, 3 the object's own frame animation
  MiniHoSounds sound;
  MiniHoCallbacks func;
  double delay = 0;  // before the win handlers run
};

class MiniHoBase {
 public:
  static constexpr const char* kRoot = "obj_int_taskpanel_mini_ho_root";
  static constexpr const char* kAnchor = "obj_int_taskpanel_mini_ho";
  static constexpr const char* kPanelHolder = "obj_int_frame_subroom_panel_ho";
  static constexpr const char* kFindSound = "audio/aud_hide_sfx";
  static constexpr const char* kEffect = "assets/interface/resources/effects_ho";

  virtual ~MiniHoBase();
  MiniHoBase(const MiniHoBase&) = delete;
  MiniHoBase& operator=(const MiniHoBase&) = delete;

  // The kind places the host panel, then ShowEnd shows the list.
  virtual void Show() = 0;
  void ShowEnd();
  void Hide();
  // Begins the puzzle (afresh when called again).
  void Start();
  virtual void Find(int i);
  virtual void FindAnim(int i);
  void FindAnimEnd(int i);
  virtual void UpdateElements();
  // Restores a started puzzle from its entry after a save was loaded; the panel stays hidden.
  void Load();
  // Every object to its found state; without before_win the list's panel goes too.
  virtual void Destroy(bool before_win);
  void SetMarkedTask(int k, std::vector<std::string> event = {});
  void SetUnmarkedTask(int k);
  bool IsMarkedTask(int k) const;
  virtual void SetMultiTask(int obj_num, int task_num);

  void CreatePfx(const std::string& object);
  bool IsWin() const;
  void Win(int last);
  void WinEnd();
  // Points the puzzle's hint descriptor at the next object.
  void UpdateHint();

  const std::string& zz_name() const { return zz_; }
  int ho_type() const { return ho_type_; }
  int anim_type() const { return anim_type_; }
  int found() const { return found_; }
  double delay() const { return delay_; }
  std::optional<double> zz_width() const { return width_; }
  std::optional<double> zz_height() const { return height_; }
  const MiniHoSounds& sound() const { return sound_; }
  MiniHoTaskBase* task() const { return task_.get(); }
  // One entry per object, in object order: its scene name, or the names of its two halves (pairs).
  const std::vector<std::vector<std::string>>& objects() const { return objects_; }
  std::string Event() const { return "win_" + zz_ + "ho"; }
  std::string ObjectName(int i) const { return "spr_" + zz_ + "_obj" + std::to_string(i); }
  std::string Reward() const { return "spr_" + zz_ + "_ho_win"; }
  std::string Zone() const { return "zz_" + zz_; }

 protected:
  MiniHoBase(Game& game, std::string zz_name, int ho_type, MiniHoOptions options);
  // Binds the objects' presses (the pairs bind both halves).
  virtual void BindObjects();
  // The found state of one object by the find animation.
  void FoundTreatment(const std::string& object);
  // Moves an object under the zone at the same place on screen, above the zone's picture.
  void IntoZone(const std::string& object);
  void Write(int i);
  Json* Entry() const;
  // A handler that does nothing once the puzzle is gone.
  std::function<void()> Guard(std::function<void()> f) const;

  Game& game_;
  std::string zz_;
  int ho_type_ = 1;
  int count_ = 6;
  std::optional<double> width_, height_;
  int anim_type_ = 1;
  int found_ = 0;
  MiniHoSounds sound_;
  MiniHoCallbacks func_;
  double delay_ = 0;
  std::unique_ptr<MiniHoTaskBase> task_;
  std::vector<std::vector<std::string>> objects_;
  bool win_ended_ = false;

 private:
  friend class MiniHo;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

// Silhouettes and words: the tall panel right of the zone.
class MiniHoDefault : public MiniHoBase {
 public:
  static constexpr double GRID_PANEL_W = 144;
  static constexpr double GRID_START_X = 0;
  static constexpr double GRID_CORNER_W = 70;
  static constexpr double GRID_CORNER_H = 220;
  static constexpr double GRID_MID_W = 4;
  static constexpr double GRID_MID_H = 8;
  static constexpr double GRID_BORDER_W = 144;
  static constexpr double GRID_BORDER_H = 450;
  static constexpr double kZoneWidth = 500;

  void Show() override;

 protected:
  using MiniHoBase::MiniHoBase;
  friend class MiniHo;
};

// Counts: the strip on the zone's top edge.
class MiniHoCount : public MiniHoBase {
 public:
  static constexpr double kZoneHeight = 500;
  void Show() override;
  void SetMultiTask(int, int) override {}

 protected:
  using MiniHoBase::MiniHoBase;
  friend class MiniHo;
};

// Pairs: both halves of a pair, one after the other, find it.
class MiniHoPairs : public MiniHoCount {
 public:
  struct Picked {
    int idx = 0, part = 0;
  };
  void Find(int i) override { Find(i, 1); }
  void Find(int i, int part);
  void FindAnim(int i) override;
  void UpdateElements() override;
  void Destroy(bool before_win) override;
  // Keeps only the first half of pair i, so one click finds it.
  void SetSingleTask(int i);
  const std::optional<Picked>& selected() const { return selected_; }
  std::string Half(int i, int part) const { return ObjectName(i) + "_" + std::to_string(part); }

 protected:
  using MiniHoCount::MiniHoCount;
  friend class MiniHo;
  void BindObjects() override;

 private:
  void HalfFound(const std::string& half);
  std::optional<Picked> selected_;
};

// The factory.
class MiniHo {
 public:
  // Null for a type outside 1 to 4 (logged).
  static std::unique_ptr<MiniHoBase> New(Game& game, const std::string& zz_name, int ho_type,
                                         MiniHoOptions options = {});
};

// The class modules ("assets/shared/mini_ho/mini_ho_<kind>"): loading one stands for the kind being there.
void RegisterMiniHoClasses(Game& game);

}  // namespace curio::game
