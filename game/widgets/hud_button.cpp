/*
 * Turns a press into one bus message: the published handler calls the virtual MouseDown, so a
 * derived button can act before it calls SendClick.
 */
#include "game/widgets/hud_button.hpp"

namespace curio::game {

HudButton::HudButton(Game& game, std::string name, std::string message, std::string parent)
    : Widget(game, std::move(name)), message_(std::move(message)), parent_(std::move(parent)) {
  Publish("MouseDown", [this](const engine::Args&) {
    MouseDown();
    return Json();
  });
}

void HudButton::Init(int z) { Setup(z, parent_); }

void HudButton::MouseDown() { SendClick(); }

void HudButton::SendClick() { game.engine.bus.Send(message_, Json::object()); }

void BindButtonInput(Game& game, const std::string& input_object, const std::string& core) {
  // The handler is bound by name: core "a" gives "a.MouseDown".
  game.engine.scene.Bind(input_object, engine::Trigger::Down, engine::Handler::Named(core + ".MouseDown"));
}

}  // namespace curio::game
