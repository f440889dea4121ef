#pragma once
// The widget contract. A generic widget is two modules: the core (logic, state, public operations; loaded from
// "assets/shared/interface/<module>") and the implementation (this game's look, placement, timings and
// animations; loaded from "assets/interface/int_<short>_impl"). Both own a root scene object named like them.
//
// Adding a widget: derive the core from Widget (module name "int_<short>") and register it by its asset path in
// the folder's register function; in Init(z) call Setup(z), reset its state and fill its port in
// `interface.widgets` (the facade calls only through the port, so an empty port is "not added"). Publish the
// operations scene data binds by name in the constructor. Derive the look from WidgetImpl ("int_<short>_impl"):
// its Init sets the placement fields and grid constants and binds the pointer handlers; its animations end with
// Report(id). A kind whose module is not registered is skipped by WidgetAdd with a log line.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/bus.hpp"
#include "engine/json.hpp"
#include "game/widgets/frame_grid.hpp"
#include "game/shell/module.hpp"

namespace curio::game {

class WidgetImpl;

// The core module of a widget. Its module name is the name of its root object ("int_<short>").
class Widget : public GameModule {
 public:
  using GameModule::GameModule;
  ~Widget() override;

  using GameModule::Init;
  // Called once by WidgetAdd with the z-order: load the implementation, attach the root, set z, reset state,
  // subscribe, fill the widget's port on `interface`.
  virtual void Init(int z) = 0;
  // Undoes what Init subscribed (the base drops every subscription made through Subscribe).
  void Destroy() override { DropSubscriptions(); }
  // Ends every subscription made through Subscribe; WidgetRemove and the destructor call it whatever Destroy does.
  void DropSubscriptions();
  // The implementation reports that an animation the core started has ended.
  virtual void EventAnimEnd(const std::string& id) { (void)id; }
  virtual void Show() {}
  virtual void Hide() {}

  // The module name without "int_".
  std::string ShortName() const;
  // The loaded implementation ("int_<short>_impl"), or null.
  WidgetImpl* impl() const;

 protected:
  // The usual first steps of Init: loads the implementation (a missing one is logged and skipped), attaches the
  // root under `parent` (the interface root when empty), sets its z, and follows the screen-texture update
  // command with the wide-screen placement. Answers the implementation, or null.
  WidgetImpl* Setup(int z, const std::string& parent = {}, const std::string& impl_module = {});
  // A bus subscription that ends with the widget (its Destroy or the level switch that drops it).
  void Subscribe(std::string_view message, engine::Bus::Handler handler);

  // Animation id to what its end needs.
  std::map<std::string, engine::Json> event_anim_end;

 private:
  std::vector<engine::Bus::SubId> subs_;
  // What impl() asks for, and the cast of what answered last. Each widget keeps its own, so that widgets asked in
  // turn do not cast again each time.
  mutable std::string impl_key_;
  KeptCast<WidgetImpl> impl_cast_;
};

// The implementation module of a widget, "int_<short>_impl".
class WidgetImpl : public GameModule {
 public:
  using GameModule::GameModule;

  // Wide-screen placement: -1 anchored left, 1 right, 0 or absent not moved; the x on the 1024-wide canvas;
  // false when the module places itself.
  std::optional<int> DIRECTION;
  std::optional<double> POSITION;
  std::optional<bool> WIDESCREEN_UPDATE;
  // Frame sizes that cores and the frame grid read.
  GridConstants grid;

  // Its own placement, run after the generic one when HasWideScreenUpdate answers true.
  virtual bool HasWideScreenUpdate() const { return false; }
  virtual void WideScreenUpdate() {}
  // Play the widget's animation and report `id` to the core at its end. The defaults report at once.
  virtual void ShowAnim(const std::string& id) { Report(id); }
  virtual void HideAnim(const std::string& id) { Report(id); }

  // "int_<short>": the core this module dresses.
  std::string CoreName() const;
  Widget* core() const;

 protected:
  // Calls EventAnimEnd of the core with the id.
  void Report(const std::string& id) const;
};

}  // namespace curio::game
