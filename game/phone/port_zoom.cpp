// Pinch zoom of the port table: allowed inside hidden-object scenes only.
#include <string>

#include "engine/engine.hpp"
#include "game/phone/port_table.hpp"
#include "game/shell/mod_common.hpp"

namespace curio::game {

namespace {
constexpr const char* kNoRoom = "rm_intro";
}  // namespace

void BuildPortZoom(Game& game) {
  Game* g = &game;
  // An empty room name stands for the current room; the lambda outlives this call, so it keeps the
  // game's pointer.
  game.port.Scale = [g](int enable, const std::string& room_name) {
    engine::Engine& e = g->engine;
    std::string room = room_name;
    if (room.empty()) room = g->common.GetCurrentRoom();
    if (room.empty()) room = kNoRoom;
    // Any enable value but 1 turns zoom off, even in an "ho" room.
    const bool zoom = enable == 1 && Common::GetObjectPrefix(room) == "ho";
    if (zoom) {
      e.bus.Send(engine::msg::kLevelSetZoom, Json{{"zoom", true}});
      e.bridge().SetMultiTouch(true);
    } else {
      // Reverse of the order above, so multi-touch is on only while the level has been told to
      // zoom.
      e.bridge().SetMultiTouch(false);
      e.bus.Send(engine::msg::kLevelSetZoom, Json{{"zoom", false}});
    }
  };
}

}  // namespace curio::game
