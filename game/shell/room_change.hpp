#pragma once
// The room switch, announced: `GotoRoom` of `common` tells the layers above the shell of every change of room and
// they act on it (the economy may refuse a change; the phone layer, the analytics and the sub-game stopwatches
// follow one). The shell knows none of their rules; each layer fills its share when it starts.
#include <cstddef>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "game/shell/op.hpp"

namespace curio::game {

// A change of room as it was asked for.
struct RoomChange {
  std::string room;  // the room, hidden-object scene or mini-game to enter
  int fade = 1;
  bool no_record = false;  // not recorded as the player's room
  // The room on screen when the change was asked for; empty before the level's first room.
  std::string on_screen;
};

class RoomChangeHooks {
 public:
  using Listener = std::function<void(const RoomChange& change)>;

  // Asked first, before the room is recorded: false refuses the change, and nothing else of it happens. Without a
  // gate every change goes through.
  Op<bool(const RoomChange& change)> Gate = [](const RoomChange&) { return true; };

  // Told of every change let through, once the room is recorded and before the rooms swap, in the order the
  // listeners first listened. Listening again under a name replaces that listener in its place, so a layer built
  // twice in one start is told once.
  void Listen(const std::string& name, Listener listener) {
    for (auto& [n, l] : listeners_) {
      if (n == name) {
        l = std::move(listener);
        return;
      }
    }
    listeners_.emplace_back(name, std::move(listener));
  }

  void Announce(const RoomChange& change) const {
    // By index and on a copy: a listener may listen, or be replaced, while it is told.
    for (std::size_t i = 0; i < listeners_.size(); ++i) {
      const Listener listener = listeners_[i].second;
      if (listener) listener(change);
    }
  }

 private:
  std::vector<std::pair<std::string, Listener>> listeners_;
};

}  // namespace curio::game
