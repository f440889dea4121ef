#pragma once
// Small helpers the rules, the widgets and the rooms share: the progress entries of the current track, short names,
// the game mode and its custom switches, and the effects channel.
#include <algorithm>
#include <cstring>
#include <initializer_list>
#include <string>
#include <string_view>

#include "game/shell/game.hpp"
#include "game/shell/saved_state.hpp"

namespace curio::game {

// The text after the first underscore ("ho_hoidentification1" gives "hoidentification1"), as a view into `name`;
// empty without one.
inline std::string_view ShortView(std::string_view name) {
  const auto pos = name.find('_');
  return pos == std::string_view::npos ? std::string_view() : name.substr(pos + 1);
}
// The same as a text of its own.
inline std::string ShortName(std::string_view name) { return std::string(ShortView(name)); }
// The text before the first underscore; the whole name without one.
inline std::string Prefix(std::string_view name) {
  auto pos = name.find('_');
  return std::string(name.substr(0, pos));
}
inline bool StartsWith(std::string_view s, std::string_view p) { return s.substr(0, p.size()) == p; }
inline bool Contains(std::string_view s, std::string_view p) { return s.find(p) != std::string_view::npos; }
// The pieces joined in one allocation: the rooms and the deploy tables make hundreds of names at every level start.
// The text is sized once and the pieces copied into place, without an append's checks for each of them.
inline std::string Joined(std::initializer_list<std::string_view> parts) {
  size_t size = 0;
  for (std::string_view p : parts) size += p.size();
  std::string out(size, '\0');
  char* at = out.data();
  for (std::string_view p : parts) {
    if (!p.empty()) std::memcpy(at, p.data(), p.size());
    at += p.size();
  }
  return out;
}

// The track of the current progress type; null when the saved state has none.
inline Json* CurrentTrack(Game& game) { return state::Track(game.kelm_global(), game.prg.current); }

// The progress entry of an event in the current track. Reads find null for a missing entry; writes create it,
// so a scene whose entry the level load did not make still keeps its finds.
inline Json* FindEntry(Game& game, const std::string& event) {
  Json* track = CurrentTrack(game);
  return track ? state::Find(*track, event) : nullptr;
}
inline Json* WriteEntry(Game& game, const std::string& event) {
  Json* track = CurrentTrack(game);
  if (!track) {
    game.engine.log.Write("Progress: no track \"" + game.prg.current + "\" for " + event);
    return nullptr;
  }
  return &state::Obj(*track, event);
}
// A flag kept in an event's progress entry (a note read, a task taken): whether it is set, and setting it.
inline bool EntryFlag(Game& game, const std::string& event, const std::string& flag) {
  const Json* entry = FindEntry(game, event);
  return entry && state::Flag(*entry, flag);
}
inline void SetEntryFlag(Game& game, const std::string& event, const std::string& flag) {
  if (Json* entry = WriteEntry(game, event)) (*entry)[flag] = true;
}

// Moves the chapter's progress row of an event to the front, the others keeping their order: the hint offers a
// running puzzle first.
inline void MoveRowFirst(Game& game, const std::string& event) {
  auto& rows = game.game.progress_names;
  auto it = std::find_if(rows.begin(), rows.end(), [&](const ProgressRow& r) { return r.event == event; });
  if (it != rows.end() && it != rows.begin()) std::rotate(rows.begin(), it, it + 1);
}

// The saved game mode: 0 casual, 1 advanced, 2 hardcore, 3 custom; 0 when absent, as the shell reads it.
inline int GameMode(Game& game) { return state::Int(game.kelm_global(), "gamemode", 0); }
// A switch of the custom mode (`gamemode_custom`; a fresh profile has every switch on).
inline bool CustomSwitch(Game& game, std::string_view key) {
  const Json* custom = state::Find(game.kelm_global(), "gamemode_custom");
  return custom ? state::Flag(*custom, key, true) : true;
}
// The rule of the sparkle switches (`sparkle_area`, `sparkle_ho`): on unless the mode is custom and the switch is
// not on (absent counts as off).
inline bool SparkleSwitchOn(Game& game, std::string_view key) {
  if (GameMode(game) != 3) return true;
  const Json* custom = state::Find(game.kelm_global(), "gamemode_custom");
  return custom && state::Flag(*custom, key, false);
}
// Whether a gate shows its look (its highlight under the pointer): the switches take the look of the scene gates
// (`sparkle_ho`) and of the zone and mini-game gates (`sparkle_area`), never a room gate's, and never a gate's tap.
inline bool GateLookOn(Game& game, std::string_view gate) {
  const std::string prefix = Prefix(gate);
  if (prefix == "gho") return SparkleSwitchOn(game, "sparkle_ho");
  if (prefix == "gzz" || prefix == "gmg") return SparkleSwitchOn(game, "sparkle_area");
  return true;
}
// The rule of the hint, plus-marker, cursor and caption switches: off in hardcore, the custom switch in custom.
inline bool ModeAllows(Game& game, std::string_view custom_key) {
  const int mode = GameMode(game);
  if (mode == 2) return false;
  if (mode == 3) return CustomSwitch(game, custom_key);
  return true;
}

// A sound path without its "assets/" root (however often it is given).
inline std::string WithoutAssetsRoot(std::string_view path) {
  constexpr std::string_view kRoot = "assets/";
  while (path.substr(0, kRoot.size()) == kRoot) path.remove_prefix(kRoot.size());
  return std::string(path);
}

// Plays a sound ("audio/..." without the "assets/" root) on the effects channel through the rules' audio; the
// engine's channel directly while the audio rules are not there.
inline void Sfx(Game& game, const std::string& path) {
  if (game.cmn.PlayAudio) {
    game.cmn.PlayAudio("sfx", path, 0, 0, std::nullopt);
  } else {
    game.engine.audio.Play(engine::Channel::Effects, "assets/" + WithoutAssetsRoot(path));
  }
}

}  // namespace curio::game
