/*
 * Two widgets share one place, and a single flag records which is in front; a change of the flag
 * sends one lowering and one raising z message. Show and Hide put the task panel in front and take
 * the inventory's input away before their slide starts. EventAnimEnd finishes the slide, and it is
 * called directly when no look is loaded, so both cases take the same path. Tabs are obeyed only
 * in State::Show.
 */
#include "game/widgets/int_taskheader.hpp"

#include "engine/engine.hpp"
#include "game/widgets/widget_kinds.hpp"
#include "game/widgets/widget_util.hpp"

namespace curio::game {

IntTaskHeader::IntTaskHeader(Game& game) : Widget(game, kName) {
  Publish("MouseDown", [this](const engine::Args& a) {
    // Bound on a tab: its name first, then the tab; called directly with the tab alone.
    const engine::Json& tab = a.size() > 1 ? a[1] : (a.empty() ? engine::Json() : a[0]);
    if (tab.is_string()) MouseDown(tab.get<std::string>());
    return engine::Json();
  });
}

IntTaskHeader* IntTaskHeader::Of(Game& game) { return game.engine.modules.Get<IntTaskHeader>(kName); }

// Null when no look is loaded or when it is of another type, so callers test the result.
IntTaskHeaderLook* IntTaskHeader::Look() const { return dynamic_cast<IntTaskHeaderLook*>(impl()); }

void IntTaskHeader::Init(int z) {
  Setup(z);
  event_anim_end.clear();
  state_ = State::Hide;
  taskpanel_front_ = true;
}

void IntTaskHeader::InventoryToFront() {
  // The z messages move by relative steps, so this guard keeps them balanced: choosing the
  // inventory tab twice lowers the panel by one, not two.
  if (!taskpanel_front_) return;
  taskpanel_front_ = false;
  engine().bus.Send(Command_TaskPanel_DecreaseZ, engine::Json::object());
  engine().bus.Send(Command_Inventory_IncreaseZ, engine::Json::object());
}

void IntTaskHeader::TaskPanelToFront() {
  if (taskpanel_front_) return;
  taskpanel_front_ = true;
  engine().bus.Send(Command_TaskPanel_IncreaseZ, engine::Json::object());
  engine().bus.Send(Command_Inventory_DecreaseZ, engine::Json::object());
}

void IntTaskHeader::InventoryInput(bool on) { game.interface.WidgetSetInput(InterfaceWidget_Inventory, on); }

void IntTaskHeader::Show() {
  if (state_ == State::Show) return;
  TaskPanelToFront();
  state_ = State::Show;
  InventoryInput(false);
  widget_util::SetState(engine(), Name(), true, true, false);
  if (WidgetImpl* l = impl())
    l->ShowAnim("show");
  else
    EventAnimEnd("show");
}

void IntTaskHeader::Hide() {
  if (state_ == State::Hiding) return;
  TaskPanelToFront();
  state_ = State::Hiding;
  InventoryInput(false);
  widget_util::SetInput(engine(), Name(), false);
  if (WidgetImpl* l = impl())
    l->HideAnim("hide");
  else
    EventAnimEnd("hide");
}

void IntTaskHeader::EventAnimEnd(const std::string& id) {
  if (id == "show") {
    // A Hide begun during the slide in has already moved the state on, and the late end must not
    // give the header its input back.
    if (state_ == State::Show) widget_util::SetInput(engine(), Name(), true);
    return;
  }
  // A show during the slide out keeps the header: the late end changes nothing.
  if (id != "hide" || state_ != State::Hiding) return;
  state_ = State::Hide;
  TaskPanelToFront();
  // Show and Hide both took the inventory's input away; with the header gone no tab could return
  // it.
  InventoryInput(true);
  if (engine::Object* root = engine().scene.Find(Name())) root->active = root->visible = false;
}

void IntTaskHeader::MouseDown(const std::string& tab) {
  if (state_ != State::Show) return;
  IntTaskHeaderLook* l = Look();
  if (tab == "inventory") {
    InventoryToFront();
    InventoryInput(true);
    if (l) l->InventoryActivateAnim();
  } else if (tab == "taskpanel") {
    TaskPanelToFront();
    InventoryInput(false);
    if (l) l->TaskPanelActivateAnim();
  }
}

}  // namespace curio::game
