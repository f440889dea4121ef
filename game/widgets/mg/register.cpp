/*
 * Registers InputCodeClass with the game as the module at path::kInputCode.
 */
#include "game/shell/module.hpp"
#include "game/widgets/mg/input_code.hpp"
#include "game/shell/mod_common.hpp"

namespace curio::game {

void RegisterMg(Game& game) { RegisterModule<InputCodeClass>(game, path::kInputCode); }

}  // namespace curio::game
