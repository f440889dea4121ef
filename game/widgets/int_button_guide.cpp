#include "game/widgets/int_button_guide.hpp"

#include "game/shell/messages.hpp"

namespace curio::game {

namespace {
// The statistics event of opening the strategy guide on a phone or tablet.
constexpr const char* kGuideOpened = "OpenStrategyGuide";
}  // namespace

IntButtonGuide::IntButtonGuide(Game& game) : HudButton(game, kName, msg::Event_ButtonGuide_Click) {}

void IntButtonGuide::Init(int z) {
  if (game.engine.settings.free_to_play) return;
  HudButton::Init(z);
}

void IntButtonGuide::MouseDown() {
  if (game.port.inDevices() == 1) game.engine.bridge().Analytics(kGuideOpened);
  SendClick();
}

}  // namespace curio::game
