#pragma once
// The room API: all that a chapter's room, hidden-object scene or mini-game includes of the game. The frames it
// derives from, the steps and scene changes it is built of, the hubs of the game context (`game.cmn`,
// `game.rules`, `game.int_` ...), the saved state and track helpers, the cursors, and the widget helpers and
// mini hidden-object classes a room hosts. Everything else of the game is reached through the hubs.
#include "game/rooms/ho_frame.hpp"
#include "game/rooms/inzone_puzzle.hpp"
#include "game/rooms/mg_frame.hpp"
#include "game/rooms/room_changes.hpp"
#include "game/rooms/room_frame.hpp"
#include "game/rooms/room_steps.hpp"
#include "game/rooms/word_stages.hpp"
#include "game/shell/cursors.hpp"
#include "game/shell/game.hpp"
#include "game/shell/saved_state.hpp"
#include "game/shell/track.hpp"
#include "game/widgets/mini_ho/mini_ho.hpp"
#include "game/widgets/widget_util.hpp"
