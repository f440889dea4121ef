/*
 * Adds a multiplier to RechargeButton's recharge and flags the mini-game as skipped on a click.
 * The published Reload and the port's Reload both end in the same method.
 */
#include "game/widgets/int_button_skip.hpp"

#include "game/shell/messages.hpp"

namespace curio::game {

IntButtonSkip::IntButtonSkip(Game& game)
    : RechargeButton(game, kName, "skip", msg::Event_ButtonSkip_Click, "skip_ready", kHotKey) {
  // A missing or non-numeric argument falls back on its own, so a bare call is Reload(0, 1).
  Publish("Reload", [this](const engine::Args& args) {
    const double fraction = !args.empty() && args[0].is_number() ? args[0].get<double>() : 0;
    const double m = args.size() > 1 && args[1].is_number() ? args[1].get<double>() : 1;
    Reload(fraction, m);
    return Json();
  });
}

void IntButtonSkip::Init(int z) {
  RechargeButton::Init(z);
  Game& g = game;
  auto self = [&g]() { return g.engine.modules.Get<IntButtonSkip>(kName); };
  ButtonSkipOps& port = game.interface.widgets.button_skip;
  port.Show = [self] {
    if (auto* w = self()) w->Show();
  };
  port.Hide = [self] {
    if (auto* w = self()) w->Hide();
  };
  port.Reload = [self](double fraction, double multiplier) {
    if (auto* w = self()) w->Reload(fraction, multiplier);
  };
  port.GetTimeFull = [self] {
    auto* w = self();
    return w ? w->GetTimeFull().value_or(0) : 0.0;
  };
}

void IntButtonSkip::Reload(double fraction, double multiplier) {
  // Zero or less counts as 1: Reload(0.5, 0) stores 1, Reload(0.5, 2) stores 2. It is stored first
  // because the base reload is passed only the fraction.
  multiplier_ = multiplier > 0 ? multiplier : 1;
  RechargeButton::Reload(fraction);
}

void IntButtonSkip::BeforeClick() {
  // The analytics of the next mini-game completion report it as skipped.
  game.port.skip_mg = true;
}

}  // namespace curio::game
