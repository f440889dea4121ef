#pragma once
// Hidden-object scenes in the gameplay rules: the shared fields of a scene's win entry (`start`, `found`,
// `unmark`, `hint_clk`), the find and mark operations the scenes call through `cmn`, and the completion of a won
// scene (the won dialog, its analytics, the return to the exit room).
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "game/shell/game.hpp"

namespace curio::game {

class CommonImpl;

class HoRules {
 public:
  HoRules(Game& game, CommonImpl& impl) : game_(game), impl_(impl) {}

  // Publishes the scene operations in `cmn` and the completion handlers on common_impl.
  void Init();

  // Scene names are short names (without "ho_").
  void InitHo(const std::string& scene);
  // Scene empty: the room on screen. A given scene is passed on as the completion scene of the task panel.
  void HoTaskFind(const std::string& object, const std::string& task, const std::string& scene, bool no_sound,
                  bool no_effect);
  void SetMarkedTask(const std::string& scene, const std::string& task, const std::vector<std::string>& subtasks);
  void UnmarkTask(const std::string& scene, const std::string& task, const std::string& subtask);
  bool IsUnmarkedTask(const std::string& scene, const std::string& task, const std::string& subtask);
  // Deletes the objects of every found record of a started scene.
  void ProcessHoStart(const std::string& scene);

  // Scenes with an item panel. A delay below 0 means none.
  bool HoItemFind(const std::string& item, bool no_win_check, double delay);
  void SetMarkedItem(const std::string& scene, const std::string& item);
  void UnmarkItem(const std::string& scene, const std::string& item);
  bool IsUnmarkedItem(const std::string& scene, const std::string& item);
  // The vanishing effect of a found object (the timed morphing search).
  void PlayEffectHO(const std::string& object, std::function<void()> on_end);

  // Completion: the messages Event_DialogHo_Show and Event_DialogHo_Hide.
  void DialogHo_Show();
  void DialogHo_Hide();
  void HoHint_NoObjects() {}
  void PanelNotification_Click(const Json& notification_type);

  // The scene's win entry in the current track, made when absent.
  Json* Entry(const std::string& scene);

 private:
  void SendCompletionAnalytics(const std::string& scene_module, const std::string& short_name);

  Game& game_;
  CommonImpl& impl_;
  // Scenes whose completion analytics went out since they were last started, so one won scene reports once.
  std::set<std::string, std::less<>> reported_;
};

}  // namespace curio::game
