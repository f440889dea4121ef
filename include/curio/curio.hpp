#pragma once
// Starting the game on an engine: all a host needs of the game itself. The engine and its services are the rest
// of what a host sees (engine/engine.hpp beside this header).
//
// What a host must know:
// - Threads. The engine, the game and every call into them (Advance, input, the bus, StartShell, the deleter)
//   belong to one thread, the game thread; nothing of them may be touched from another. The engine starts threads
//   of its own that never call the game or the host: scene files are read ahead while a level loads, saves are
//   written behind the game (a save on disk is complete or untouched), and the discarder lets go of big values
//   off the frame. Every one of them is joined before the engine is gone.
// - Objects. An `engine::Object*` or `Object&` from engine.scene lives until its object is deleted: a level switch
//   deletes the level's objects, so a pointer kept across a frame (Advance) is found again by name (Scene::Find)
//   and never kept. The same holds for a module the game loaded: a level switch drops it.
// - Headers. This header, engine/engine.hpp and the headers it includes, and the small ones the README names are
//   the host's surface. Whatever a header marks as the engine's inside may change in any release.
// - Order. The game goes before the engine. A host that lets the engine go first need not care: the engine ends
//   the game first, and letting the GamePtr go later does nothing more (the game is gone with its engine).
// - Data. The game starts on Settings::assets_dir, or on the host's AssetSource (Services::assets); StartShell
//   answers whether that data was usable and the first room built, and why not.
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <curio/engine/engine.hpp>

namespace curio::game {

// The game's context: the hubs by which its modules reach each other. A host only holds it.
class Game;

// Registers every chapter and every module of the game.
void RegisterAll(Game& game);

// What a start came to: whether the game's data was there and readable and the start built its first room, and
// why not (empty when it did).
struct StartResult {
  bool ok = false;
  std::string problem;
  explicit operator bool() const { return ok; }
};

// Loads the shell module and runs its start: the engine's first start (both absent) and every level switch.
// Runs as one engine callback, so a level switch asked for inside it waits until it returns. The answer is false,
// with the reason, when the data cannot be used (no string table or no scene data, or any file or folder of the
// data unreadable), when the profile folder cannot keep the saves (another program or another engine of this
// process plays from it, it cannot be locked, or it cannot be entered, listed or written; then nothing is started)
// or the start entered no room; a host then shows the reason and stops.
StartResult StartShell(Game& game, std::optional<std::string> point = std::nullopt,
                       std::optional<std::string> param = std::nullopt);

// Whether the disk holds the game as it was saved last (every save written, none failed since the last good one),
// and why not (the failed write's file and reason).
struct SaveResult {
  bool saved = false;
  std::string problem;
  explicit operator bool() const { return saved; }
};

// The application goes to the background (engine::msg::kApplicationPaused): the game pauses and saves what its
// closing would save, whole or not at all, and the call waits until that is on the disk, since a phone may end a
// program in the background without a closing. A failed save is also told on the bus, as every one is.
SaveResult PauseApplication(Game& game);
// The application closes (engine::msg::kApplicationClosing): the game saves what it keeps and lets go of its
// messages, and the call waits for the disk. Call it once, as the last thing before the game goes; a false answer
// is the host's to show (the player's last play is not on the disk).
SaveResult CloseApplication(Game& game);

// The phone's back key: closes the topmost thing on screen that the key closes, else does the key's own work where
// the player is (in a chapter it opens the in-game options, on the main menu it asks to quit). False when no game
// has started to take it.
bool BackKey(Game& game);

// Ends a game: its modules go first, while the context they refer to still exists.
struct GameDeleter {
  void operator()(Game* game) const;
  // What NewGame binds: the game while it lives, emptied once it has ended (by this deleter or by its engine).
  struct Bond {
    Game* game = nullptr;
    int close_id = -1;
  };
  std::shared_ptr<Bond> bond;
};
using GamePtr = std::unique_ptr<Game, GameDeleter>;

// The game's context on an engine, with every chapter and module registered (RegisterAll); StartShell starts it.
// It goes before the engine does; if the engine goes first, the engine ends it (see "Order" above).
GamePtr NewGame(engine::Engine& engine);

}  // namespace curio::game

namespace curio::game::dialogs {

// Typed text: into the focused text edit (the add-profile field while that dialog is shown); false when no text edit
// takes text now.
bool TypeIntoFocusedEdit(Game& game, std::string_view text);
// Confirms the focused text edit (creates the profile); false when none is shown.
bool ConfirmFocusedEdit(Game& game);

}  // namespace curio::game::dialogs
