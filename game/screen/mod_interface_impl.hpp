#pragma once
// The game's own half of the interface framework, `interface_impl` ("assets/interface/mod_interface_impl"): its
// Init builds the hub `int` (carried facade operations, the input lock, the deploy view's drop test, the adders of
// the game's own widgets) and defines the key-task operations on `interface`.
#include <optional>
#include <string>

#include "game/shell/module.hpp"

namespace curio::game {

class InterfaceImplModule : public GameModule {
 public:
  static constexpr const char* kName = "interface_impl";
  static constexpr const char* kPath = "assets/interface/mod_interface_impl";
  explicit InterfaceImplModule(Game& game) : GameModule(game, kName) {}

  void Init() override;

  void Lock(bool on);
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
};

}  // namespace curio::game
