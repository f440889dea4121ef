/*
 * Registers the phone modules with the engine under their port_path names and leaves the game a
 * hook that builds the port table. No module is created here; that waits until its path is loaded.
 */
#include "game/phone/port_common.hpp"
#include "game/phone/port_dialog.hpp"
#include "game/phone/port_loading.hpp"
#include "game/phone/port_panels.hpp"
#include "game/phone/port_shop.hpp"
#include "game/phone/port_table.hpp"
#include "game/phone/port_tutorial.hpp"
#include "game/shell/module.hpp"

namespace curio::game {

void RegisterPhone(Game& game) {
  // Only stored here: the table is built when the hook is called, on this same game.
  game.BuildPortTable = [&game] { BuildPortTable(game); };
  RegisterModule<PortCommon>(game, port_path::kCommon);
  RegisterModule<PortEnergyPanel>(game, port_path::kEnergyPanel);
  RegisterModule<PortCoinsPanel>(game, port_path::kCoinsPanel);
  RegisterModule<PortLoading>(game, port_path::kLoading);
  RegisterModule<PortShop>(game, port_path::kShop);
  RegisterModule<PortTutorial>(game, port_path::kTutorial);
  RegisterModule<PortDialog>(game, port_path::kDialog);
}

}  // namespace curio::game
