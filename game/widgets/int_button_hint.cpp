/*
 * Connects the hint button to the shell's operation table: showing, hiding and recharge go to the
 * widget core, the remaining operations to its implementation. Both are looked up by name at each
 * call, so a call made while its target is absent does nothing.
 */
#include "game/widgets/int_button_hint.hpp"

#include "game/shell/messages.hpp"

namespace curio::game {

IntButtonHint::IntButtonHint(Game& game)
    : RechargeButton(game, kName, "hint", msg::Event_ButtonHint_Click, "hint_state", kHotKey) {}

void IntButtonHint::Init(int z) {
  RechargeButton::Init(z);
  Game& g = game;
  auto self = [&g]() { return g.engine.modules.Get<IntButtonHint>(kName); };
  auto look = [&g]() { return g.engine.modules.Get<RechargeButtonImpl>(std::string(kName) + "_impl"); };
  ButtonHintOps& port = game.interface.widgets.button_hint;
  port.Show = [self] {
    if (auto* w = self()) w->Show();
  };
  port.Hide = [self] {
    if (auto* w = self()) w->Hide();
  };
  port.Reload = [self](double fraction) {
    if (auto* w = self()) w->Reload(fraction);
  };
  port.GetTime = [self] {
    auto* w = self();
    // Without the widget the answer is 0, which callers read as fully recharged.
    return w ? w->GetTime() : 0.0;
  };
  // The look's own operations: closing pictures, and showing or hiding at once.
  port.StartAnimReload = [look] {
    // The implementation's operations are called by their string names, so a rename there must be
    // repeated here.
    if (auto* l = look()) l->Call("StartAnimReload");
  };
  port.SetShow = [look] {
    if (auto* l = look()) l->Call("SetShow");
  };
  port.SetHide = [look] {
    if (auto* l = look()) l->Call("SetHide");
  };
}

void IntButtonHint::BeforeClick() {
  game.engine.bus.Send(engine::msg::kLevelResetZoomHo);
  game.port_common.SetShopPage("coins");
}

}  // namespace curio::game
