/*
 * Binds the module classes shared by the levels to their path constants, one RegisterModule call
 * for each class. The paths come from two namespaces: path for the common, room and subroom
 * classes, port_path for the port ones. Each class is paired with a constant of its own, so a new
 * line needs both its class and its path.
 */
#include "game/levels/common/common_impl.hpp"
#include "game/levels/common/mod_subroom_impl.hpp"
#include "game/levels/common/port/port_common.hpp"
#include "game/levels/common/port/port_loading.hpp"
#include "game/levels/common/port/port_dialog.hpp"
#include "game/levels/common/port/port_panels.hpp"
#include "game/levels/common/port/port_shop.hpp"
#include "game/levels/common/port/port_tutorial.hpp"
#include "game/register.hpp"
#include "game/shared/mod_common.hpp"
#include "game/shared/mod_room.hpp"

namespace curio::game {

void RegisterLevelsCommon(Game& game) {
  RegisterModule<CommonImpl>(game, path::kCommonImpl);
  RegisterModule<RoomImpl>(game, path::kRoomImpl);
  RegisterModule<SubroomImpl>(game, path::kSubroomImpl);
  RegisterModule<PortCommon>(game, port_path::kCommon);
  RegisterModule<PortEnergyPanel>(game, port_path::kEnergyPanel);
  RegisterModule<PortCoinsPanel>(game, port_path::kCoinsPanel);
  RegisterModule<PortLoading>(game, port_path::kLoading);
  RegisterModule<PortShop>(game, port_path::kShop);
  RegisterModule<PortTutorial>(game, port_path::kTutorial);
  RegisterModule<PortDialog>(game, port_path::kDialog);
}

}  // namespace curio::game
