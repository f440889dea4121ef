/*
 * Copies the host panel's font colour once, at construction; the copy stays empty when the host,
 * its operation or an object as the answer is missing.
 */
#include "game/widgets/mini_ho/mini_ho_classes.hpp"

#include "game/shell/saved_state.hpp"

namespace curio::game {

MiniHoTaskClassModule::MiniHoTaskClassModule(Game& game, std::string name) : GameModule(game, std::move(name)) {
  const engine::Module* host = game.engine.modules.Find(kHost);
  if (!host || !host->Has("FONTCOLOR")) return;
  const Json c = host->Call("FONTCOLOR");
  if (!c.is_object()) return;
  font = MiniHoColour{state::Num(c, "R"), state::Num(c, "G"), state::Num(c, "B")};
}

}  // namespace curio::game
