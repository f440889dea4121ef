#pragma once
// The current-task button `int_button_task` ("assets/interface/int_button_task"): the diary icon at the left
// edge, visible while a key task is current. A press opens the task dialog for that task, or closes it.
#include <string>

#include "game/widgets/widget.hpp"

namespace curio::game {

class IntButtonTask : public Widget {
 public:
  static constexpr const char* kName = "int_button_task";
  static constexpr const char* kPath = "assets/interface/int_button_task";
  static constexpr const char* kArea = "obj_int_button_task";
  explicit IntButtonTask(Game& game);

  void Init(int z) override;
  void WideScreenUpdate();
  void Update(bool state, const std::string& task);
  void SetInput(bool state);
  void MouseDown();
  void MouseEnter(const std::string& sender);
  void MouseLeave(const std::string& sender);

  const std::string& task() const { return task_; }

 private:
  std::string task_;
};

}  // namespace curio::game
