#pragma once
// Starting the game on an engine: all a host needs of the game itself. The engine and its services are the rest
// of what a host sees (engine/engine.hpp beside this header).
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/engine.hpp"

namespace curio::game {

// The game's context: the hubs by which its modules reach each other. A host only holds it.
class Game;

// Registers every chapter and every module of the game.
void RegisterAll(Game& game);

// Loads the shell module and runs its start: the engine's first start (both absent) and every level switch.
// Runs as one engine callback, so a level switch asked for inside it waits until it returns.
void StartShell(Game& game, std::optional<std::string> point = std::nullopt,
                std::optional<std::string> param = std::nullopt);

// Ends a game: its modules go first, while the context they refer to still exists.
struct GameDeleter {
  void operator()(Game* game) const;
};
using GamePtr = std::unique_ptr<Game, GameDeleter>;

// The game's context on an engine, with every chapter and module registered (RegisterAll); StartShell starts it.
// It must go before the engine does.
GamePtr NewGame(engine::Engine& engine);

}  // namespace curio::game

namespace curio::game::dialogs {

// Typed text: into the focused text edit (the add-profile field while that dialog is shown); false when no text edit
// takes text now.
bool TypeIntoFocusedEdit(Game& game, std::string_view text);
// Confirms the focused text edit (creates the profile); false when none is shown.
bool ConfirmFocusedEdit(Game& game);

}  // namespace curio::game::dialogs
