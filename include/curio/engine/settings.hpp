#pragma once
#include <string>

#include <curio/engine/json.hpp>
#include <curio/engine/version.hpp>

namespace curio::engine {

// The game's data folder a Settings starts with: the one SetDefaultAssetsDir named, else the installed data beside
// the running program (<prefix>/share/curio/assets for <prefix>/bin/<program>) when it is there, else none (empty:
// the game's start is then refused with that reason). Nothing of the machine the library was built on is in it.
std::string DefaultAssetsDir();
// Names the data folder every Settings made from now on starts with (a build tree's tests name the source tree's).
void SetDefaultAssetsDir(std::string dir);

// Display and build settings of the engine, chosen by the program, a host or a test.
struct Settings {
  // Where the engine finds its data ("assets/..." paths are resolved under it).
  std::string assets_dir = DefaultAssetsDir();
  // Where profiles are kept; empty means profiles live in memory only.
  std::string profile_dir;
  // Where files handed to the player go (gallery files, installed screensavers); empty: only recorded.
  std::string documents_dir;
  std::string screensaver_dir;

  std::string platform = "pc";  // "pc", "ios", "android"
  std::string device_model;
  std::string language = "en";
  bool tablet = false;
  double app_width = 1024, app_height = 768;
  double screen_width = 1024, screen_height = 768;
  bool fullscreen = false;
  bool widescreen = false;
  bool forced_screen_mode = false;  // the engine forced the screen mode at start
  bool performance_mode = false;
  double gamma = 1.0;
  // The package's one version (version.hpp) unless the host says otherwise.
  std::string engine_version = CURIO_VERSION_STRING;
  std::string project_version = CURIO_VERSION_STRING;
  bool cheat = false;
  bool editor = false;
  bool free_to_play = false;
  bool test_mode = false;
  bool no_sound_device = false;
  double default_timer = 1.0;   // seconds, for timers scene data gives no time
  double default_frames = 1.0;  // seconds, for frame animations and videos with no length
  // How far a finger pressed on a draggable object moves, in the scene's units (the units touches are given in),
  // before its drag starts: a finger that trembles less is still a tap when it lets go. 0 starts a drag at any move.
  double drag_distance = 6;
  // Named configuration values (inventory size, recharge seconds per mode, links, bot settings, ...).
  Json config = Json::object();

  Json Config(const std::string& key, const Json& fallback = nullptr) const {
    auto it = config.find(key);
    return it == config.end() ? fallback : *it;
  }
};

}  // namespace curio::engine
