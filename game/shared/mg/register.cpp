/*
 * Registers the shared input-code mini-game class under its fixed path.
 */
#include "game/register.hpp"
#include "game/shared/mg/input_code.hpp"
#include "game/shared/mod_common.hpp"

namespace curio::game {

void RegisterSharedMg(Game& game) { RegisterModule<InputCodeClass>(game, path::kInputCode); }

}  // namespace curio::game
