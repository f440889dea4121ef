#include <memory>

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
  auto& modules = game.engine.modules;
  modules.Register(path::kCommonImpl, [&game] { return std::make_unique<CommonImpl>(game); });
  modules.Register(path::kRoomImpl, [&game] { return std::make_unique<RoomImpl>(game); });
  modules.Register(path::kSubroomImpl, [&game] { return std::make_unique<SubroomImpl>(game); });
  modules.Register(port_path::kCommon, [&game] { return std::make_unique<PortCommon>(game); });
  modules.Register(port_path::kEnergyPanel, [&game] { return std::make_unique<PortEnergyPanel>(game); });
  modules.Register(port_path::kCoinsPanel, [&game] { return std::make_unique<PortCoinsPanel>(game); });
  modules.Register(port_path::kLoading, [&game] { return std::make_unique<PortLoading>(game); });
  modules.Register(port_path::kShop, [&game] { return std::make_unique<PortShop>(game); });
  modules.Register(port_path::kTutorial, [&game] { return std::make_unique<PortTutorial>(game); });
  modules.Register(port_path::kDialog, [&game] { return std::make_unique<PortDialog>(game); });
}

}  // namespace curio::game
