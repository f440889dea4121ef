#pragma once
// Steps many rooms share beyond the room frame's tables: gates shown and hidden with their phone highlight, story
// videos with the room's own sounds, zone ambiences, the chapter map's locks and the saved entry of an event.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "game/rooms/room_frame.hpp"

namespace curio::game {

// A sound the room plays beside a video: channel ("sfx", "voc") and path.
using Sound = std::pair<std::string, std::string>;

// Alpha 0, no input, inactive; on phones its highlight "<gate>_focus" goes out.
void HideGate(Game& game, const std::string& gate);
// Alpha 1, input, active; on phones its highlight is lit.
void ShowGate(Game& game, const std::string& gate, bool light);

// The sounds of the story video `vid_<room>_<name>`: its music "audio/<level>/mus/aud_<room>_<name>_mus" on the
// effects channel and, when voiced, its voice "audio/<level>/voc/aud_<room>_<name>_voc".
std::vector<Sound> VideoSounds(const RoomFrame& room, const std::string& name, bool voiced);

// Plays a story video with the room's sounds beside it; 0.5 s later the room object is tinted black and an open
// zone closes, when `tint` says so. At its end or skip the sounds a skip cut short are stopped, then `end` runs.
void StoryVideo(RoomFrame& room, const std::string& video, std::vector<Sound> sounds, bool tint,
                std::function<void(bool skipped)> end);

// The looped ambience of a zone, and its stop (by default with the zones' 0.7 s fade).
constexpr double kZoneEnvFade = 0.7;
void PlayZoneEnv(Game& game, const std::string& path);
void StopZoneEnv(Game& game, const std::string& path, double fade = kZoneEnvFade);

// What a place left on the interface ends when the player is back at a hub: its caption and a text bubble. Nothing
// closes them on a room switch, and the caption's band would take the first tap on the hub. (A popup hides itself.)
void EndPlaceShows(Game& game);

// Locks rooms on the chapter map, outside the expedition mode.
void LockOnMap(Game& game, const std::vector<std::string>& rooms);

// The part counter of a multi-part item on its icon `inv_<item>`: the text `txt_inv_<item>_count` reads found/total
// and, with `pictures`, each found part's picture `spr_inv_<item>_<i>` is shown. It keeps nothing: what it shows
// comes from the done flags of `get_<item>_<i>`, so a load that replays the pickups ends with the icon as it was.
void UpdatePartCounter(Game& game, const std::string& item, int parts, bool pictures = true);
// The same with the parts its chapter's description counts (a log line for an item no chapter counts).
void UpdatePartCounter(Game& game, const std::string& item);

// The progress entry of an event in the current track, made when missing; an empty entry without a track.
const Json& RoomEntry(Game& game, const std::string& event);
// The same to write into; null without a track (what would be written is kept nowhere).
Json* WritableRoomEntry(Game& game, const std::string& event);

}  // namespace curio::game
