/*
 * Copies a button's fixed look into the widget fields at Init and computes the wide-screen x of
 * its root object from those fields.
 */
#include "game/interface/hud_button_impl.hpp"

#include "game/shared/interface/hud_button.hpp"

namespace curio::game {

HudButtonImpl::HudButtonImpl(Game& game, std::string name, Look look) : WidgetImpl(game, std::move(name)), look_(look) {}

void HudButtonImpl::Init() {
  DIRECTION = look_.direction;
  POSITION = look_.position;
  if (look_.places_itself) WIDESCREEN_UPDATE = false;
  BindButtonInput(game, look_.input, CoreName());
}

void HudButtonImpl::WideScreenUpdate() {
  engine::Object* root = game.engine.scene.Find(Name());
  if (!root) return;
  // At app_width 1366 this is 171, so position 942 with direction 1 gives x 1113.
  const double off = (game.engine.settings.app_width - 1024) / 2;
  root->x = POSITION.value_or(0) + DIRECTION.value_or(0) * off;
}

}  // namespace curio::game
