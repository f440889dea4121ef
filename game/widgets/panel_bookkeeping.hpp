#pragma once
// The facade's bookkeeping of the hidden-object task panel and item panel, and the info panel's show and hide.
// A scene builds its task rows when it is about to open; showing the panel reconciles them with the scene's
// saved entry "win_<scene>" (finds counted off, opened tasks unmarked), keeps the count of objects still to find,
// and the find that brings it to zero marks the scene done, records its exit room and calls its HoComplete.
//
// Task row: {"name": task name, then the task id "tsk_<scene>_<task>"; "count"; "marked" 0/1; "hint": list of
// alternatives, each a list of object names}. Item row: {"name": item, then "itm_<scene>_<item>"; "marked";
// "postfix"; "hint"}.
#include <memory>
#include <string>

#include "game/shell/game.hpp"

namespace curio::game {

class PanelBookkeeping {
 public:
  explicit PanelBookkeeping(Game& game) : game_(game) {}

  void TaskPanelTaskAdd(Json& tasks, const std::string& name, int count, int marked, const Json& hint);
  // Scene empty: the short name of the room on screen.
  void TaskPanelShow(Json& tasks, const std::string& scene);
  void TaskPanelHide();
  void TaskPanelTaskComplete(const std::string& scene, const std::string& task, const std::string& object,
                             const std::string& completion_scene, bool no_sound, bool no_effect);
  static std::string TaskPanelGetTaskId(const std::string& scene, const std::string& task);
  void TaskPanelTaskMark(const std::string& scene, const std::string& task, int mark);

  void ItemPanelItemAdd(Json& items, const std::string& item, int marked, const std::string& postfix, const Json& hint);
  void ItemPanelShow(Json& items);
  void ItemPanelHide();
  void ItemPanelItemRemove(const std::string& item_id, bool no_complete);
  static std::string ItemPanelGetItemId(const std::string& scene, const std::string& item);
  void ItemPanelItemMark(const std::string& scene, const std::string& item, int mark);

  void InfoPanelShow();
  void InfoPanelHide();

  int task_countdown() const { return task_countdown_; }
  int item_countdown() const { return item_countdown_; }

 private:
  bool StripKept() const;
  void Strip(bool on);
  std::string CurrentScene() const;
  // Marks the scene done; unless it is only marked, records its exit room and calls its HoComplete.
  void Complete(const std::string& scene, bool only_mark);

  Game& game_;
  int task_countdown_ = 0;
  int item_countdown_ = 0;
};

// Fills the panel operations of `interface` (before `int` copies them); the bookkeeping lives as long as they do.
std::shared_ptr<PanelBookkeeping> PublishPanelBookkeeping(Game& game);

}  // namespace curio::game
