#pragma once
// Steps the rooms of chapter 1 share beyond the room frame: gates shown and hidden with their phone highlight,
// story videos with the room's own sounds, zone ambiences and the chapter map's locks.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "game/levels/common/room_frame.hpp"

namespace curio::game::level1 {

// A sound the room plays beside a video: channel ("sfx", "voc") and path.
using Sound = std::pair<std::string, std::string>;

// Alpha 0, no input, inactive; on phones its highlight "<gate>_focus" goes out.
void HideGate(Game& game, const std::string& gate);
// Alpha 1, input, active; on phones its highlight is lit.
void ShowGate(Game& game, const std::string& gate, bool light);

// Plays a story video with the room's sounds beside it; 0.5 s later the room object is tinted black and an open
// zone closes, when `tint` says so. At its end or skip the sounds a skip cut short are stopped, then `end` runs.
void StoryVideo(RoomFrame& room, const std::string& video, std::vector<Sound> sounds, bool tint,
                std::function<void(bool skipped)> end);

// The looped ambience of a zone, and its stop with the zones' 0.7 s fade.
void PlayZoneEnv(Game& game, const std::string& path);
void StopZoneEnv(Game& game, const std::string& path);

// Locks rooms on the chapter map, outside the expedition mode.
void LockOnMap(Game& game, const std::vector<std::string>& rooms);

// The progress entry of an event in the current track, made when missing.
Json& Entry(Game& game, const std::string& event);

}  // namespace curio::game::level1
