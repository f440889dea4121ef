#pragma once
// The game's own half of the interface framework, `interface_impl` ("assets/interface/mod_interface_impl"): its
// Init builds the hub `int` (carried facade operations, the input lock, the deploy view's drop test, the adders of
// the game's own widgets) and defines the key-task operations on `interface`.
#include <optional>
#include <set>
#include <string>

#include "game/shell/module.hpp"
#include "game/shell/optional_int.hpp"

namespace curio::game {

class InterfaceImplModule : public GameModule {
 public:
  static constexpr const char* kName = "interface_impl";
  static constexpr const char* kPath = "assets/interface/mod_interface_impl";
  explicit InterfaceImplModule(Game& game) : GameModule(game, kName) {}

  void Init() override;

  // The plain switch of the input lock: on shows the blocker, off hides it unless a hold stands.
  void Lock(bool on);
  // A named hold beside the switch: the blocker stays while the switch is on or any hold stands. A step that takes
  // the lock for a moment while another may hold it (the task card) lets go of its own hold only.
  void Hold(const std::string& owner, bool on);
  bool ObjIntersectCheck(const std::string& item, const std::string& target, const std::string& closeup);
  std::string GetCurrentInv() const;

  void KeyTaskAdd(const std::string& task, std::function<void()> on_end, std::function<void()> on_exec);
  void KeyTaskDone(bool runtime, const std::string& next, std::function<void()> on_exec);
  void KeyUpdate();
  void DialogTaskShow(const std::string& task, const std::string& state, std::function<void()> on_end,
                      std::function<void()> on_exec);
  void DialogTaskHide();

 private:
  void CarryFacade();
  void PublishOwn();
  void PublishTasks();
  // Registers the kind and adds the widget from "assets/interface/<module>".
  void Add(const char* kind, const std::string& module, std::optional<int> z);
  bool Added(const char* kind) const;
  std::string StoredTask() const;
  void ShowBlocker();
  void HideBlocker();

  bool locked_ = false;
  std::set<std::string> holds_;
};

}  // namespace curio::game
