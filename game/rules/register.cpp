#include "game/rules/common_impl.hpp"
#include "game/rules/mod_subroom_impl.hpp"
#include "game/phone/port_common.hpp"
#include "game/phone/port_loading.hpp"
#include "game/phone/port_dialog.hpp"
#include "game/phone/port_panels.hpp"
#include "game/phone/port_shop.hpp"
#include "game/phone/port_tutorial.hpp"
#include "game/register_all.hpp"
#include "game/shell/mod_common.hpp"
#include "game/shell/mod_room.hpp"

namespace curio::game {

void RegisterRules(Game& game) {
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
