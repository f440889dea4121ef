/*
 * Puts a question before the reset click: Press opens the confirmation or sends the click, and
 * ConfirmedClick enters it with the question already settled.
 */
#include "game/widgets/int_button_reset.hpp"

#include "game/shell/messages.hpp"

namespace curio::game {

namespace {
constexpr const char* kCoinCheck = "coincheck";
constexpr const char* kAction = "reset";
}  // namespace

IntButtonReset::IntButtonReset(Game& game) : HudButton(game, kName, msg::Event_ButtonReset_Click, kSlot) {
  Publish("ConfirmedClick", [this](const engine::Args&) {
    Press(true);
    return Json();
  });
}

void IntButtonReset::Press(bool confirmed) {
  auto& e = game.engine;
  // If the bridge gives no answer, the click goes out unasked.
  if (!confirmed && e.settings.free_to_play && e.bridge().AskBeforeSpending().value_or(false)) {
    game.port_common.SetDialogData(kCoinCheck, Json{{"event", kAction}}, {});
    e.bridge().PortRequest("dialog", "show", kCoinCheck);
    return;
  }
  SendClick();
}

}  // namespace curio::game
