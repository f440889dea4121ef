#pragma once
// The task header `int_taskheader` ("assets/shared/interface/int_taskheader"): two tabs at the bottom of a
// hidden-object scene that bring either the task panel or the inventory strip to the front where both share one
// place. It swaps the two widgets' z-orders by one step each through their z messages and switches the strip's
// input. No kind of the registry maps to it: a level that wants it adds it as a custom widget, before the task
// panel and the strip, which then load their header variants ("int_taskheader_taskpanel_impl",
// "int_taskheader_inventory_impl").
#include <string>

#include "game/widgets/widget.hpp"

namespace curio::game {

// What the header's look answers; the defaults do nothing and the slides report at once.
class IntTaskHeaderLook : public WidgetImpl {
 public:
  using WidgetImpl::WidgetImpl;
  virtual void InventoryActivateAnim() {}
  virtual void TaskPanelActivateAnim() {}
};

class IntTaskHeader : public Widget {
 public:
  static constexpr const char* kName = "int_taskheader";
  static constexpr const char* kPath = "assets/shared/interface/int_taskheader";
  static constexpr const char* kTaskPanelImpl = "int_taskheader_taskpanel_impl";
  static constexpr const char* kInventoryImpl = "int_taskheader_inventory_impl";

  enum class State { Hide, Show, Hiding };

  explicit IntTaskHeader(Game& game);

  void Init(int z) override;
  void Show() override;
  void Hide() override;
  // The tab chosen: "inventory" or "taskpanel".
  void MouseDown(const std::string& tab);
  void EventAnimEnd(const std::string& id) override;

  State state() const { return state_; }
  bool taskpanel_in_front() const { return taskpanel_front_; }

  // The header of the level, or null: the task panel and the strip ask it for their variant and their tab.
  static IntTaskHeader* Of(Game& game);

 private:
  IntTaskHeaderLook* Look() const;
  void InventoryToFront();
  void TaskPanelToFront();
  void InventoryInput(bool on);

  State state_ = State::Hide;
  bool taskpanel_front_ = true;
};

}  // namespace curio::game
