/*
 * Connects the map button to the interface port and changes its visibility in two ways: a fade
 * that finishes in EventAnimEnd when the look reports its end, and an instant switch of the look's
 * root. Without a look that report is made directly, so a fade still completes.
 */
#include "game/widgets/int_button_map.hpp"

#include "game/widgets/widget_util.hpp"
#include "game/shell/messages.hpp"

namespace curio::game {

namespace {
constexpr const char* kShow = "show";
constexpr const char* kHide = "hide";
}  // namespace

IntButtonMap::IntButtonMap(Game& game) : HudButton(game, kName, msg::Event_ButtonMap_Click) {}

void IntButtonMap::Init(int z) {
  HudButton::Init(z);
  Game& g = game;
  // Looks the button up at each call, so a port call does nothing when no button is registered.
  auto self = [&g] { return g.engine.modules.Get<IntButtonMap>(kName); };
  ButtonMapOps& port = game.interface.widgets.button_map;
  port.Show = [self] {
    if (auto* w = self()) w->Show();
  };
  port.Hide = [self] {
    if (auto* w = self()) w->Hide();
  };
  port.SetShow = [self] {
    if (auto* w = self()) w->SetShow();
  };
  port.SetHide = [self] {
    if (auto* w = self()) w->SetHide();
  };
  // With no look to fly the piece, `on_end` runs at once, so a caller waiting for the arrival
  // still goes on.
  port.GetButtonMap = [&g](const std::string& piece, Callback on_end) {
    if (auto* im = g.engine.modules.Get<ButtonMapLook>(ButtonMapLook::kName))
      im->GetButtonMap(piece, std::move(on_end));
    else if (on_end)
      on_end();
  };
}

void IntButtonMap::Show() {
  widget_util::SetState(engine(), Name(), true, true, false);
  if (WidgetImpl* im = impl())
    im->ShowAnim(kShow);
  else
    EventAnimEnd(kShow);
}

void IntButtonMap::Hide() {
  widget_util::SetInput(engine(), Name(), false);
  if (WidgetImpl* im = impl())
    im->HideAnim(kHide);
  else
    EventAnimEnd(kHide);
}

void IntButtonMap::SetShow() { widget_util::SetState(engine(), kImplRoot, true, true, true); }

void IntButtonMap::SetHide() { widget_util::SetState(engine(), kImplRoot, false, false, false); }

// Input comes on only after the fade in; the button is deactivated only after the fade out, which
// would otherwise not be seen.
void IntButtonMap::EventAnimEnd(const std::string& id) {
  if (id == kShow)
    widget_util::SetInput(engine(), Name(), true);
  else if (id == kHide)
    widget_util::SetState(engine(), Name(), false, false, false);
}

}  // namespace curio::game
