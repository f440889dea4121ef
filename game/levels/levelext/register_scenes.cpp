// The chapter's hidden-object scenes, each under its module path: one line per module.
#include "game/levels/levelext/ho_barriermagic4/ho_barriermagic4.hpp"
#include "game/levels/levelext/ho_diligentstudent4/ho_diligentstudent4.hpp"
#include "game/levels/levelext/ho_pastevents4/ho_pastevents4.hpp"
#include "game/levels/levelext/ho_realitycomparison4/ho_realitycomparison4.hpp"
#include "game/levels/levelext/mod_levelext.hpp"
#include "game/shell/mod_common.hpp"
#include "game/shell/module.hpp"

namespace curio::game {

// Binds each scene class to the path ModulePath builds from the chapter's name and the class's own
// kName. A scene without a line here is not registered by this function, and since the level load
// merely logs a module it does not find, the omission shows in the log.
void RegisterLevelextScenes(Game& game) {
  RegisterModule<HoBarriermagic4>(game, ModulePath("levelext", HoBarriermagic4::kName));
  RegisterModule<HoDiligentstudent4>(game, ModulePath("levelext", HoDiligentstudent4::kName));
  RegisterModule<HoPastevents4>(game, ModulePath("levelext", HoPastevents4::kName));
  RegisterModule<HoRealitycomparison4>(game, ModulePath("levelext", HoRealitycomparison4::kName));
}

}  // namespace curio::game
