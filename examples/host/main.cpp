// An example host: the game on the engine with the host's own sound service and its data served from memory
// (as a phone host serves a packed bundle), played headless through its first start for a few simulated seconds.
// A real host would draw engine.scene every frame and feed its input back.
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

// The host's own folders named engine/ and game/ cannot collide: the package's headers live under curio/.
#include <curio/curio.hpp>
#include <curio/engine/engine.hpp>
#include <curio/engine/version.hpp>

namespace engine = curio::engine;

// The host's sound service: it hands every request to its mixer (here it only keeps them) and lets the headless
// recorder keep its records too.
class HostSound : public engine::Audio {
 public:
  using Audio::Audio;
  SoundId Play(engine::Channel channel, std::string_view path, bool loop, double fade) override {
    played.push_back(std::string(engine::ChannelName(channel)) + " " + std::string(path));
    return Audio::Play(channel, path, loop, fade);
  }
  std::vector<std::string> played;
};

// The host's data: every file of the package's data folder read into memory once, then served from there.
class MemoryAssets : public engine::AssetSource {
 public:
  explicit MemoryAssets(const std::filesystem::path& folder) {
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
      if (!entry.is_regular_file()) continue;
      std::ifstream in(entry.path(), std::ios::binary);
      std::ostringstream text;
      text << in.rdbuf();
      files[std::filesystem::relative(entry.path(), folder).generic_string()] = std::move(text).str();
    }
  }
  bool Read(const std::string& path, std::string& out) override {
    ++reads;
    auto it = files.find(path);
    if (it == files.end()) return false;
    out = it->second;
    return true;
  }
  bool Exists(const std::string& path) override { return files.count(path) != 0; }
  std::vector<std::string> List(const std::string& folder) override {
    std::vector<std::string> names;
    const std::string prefix = folder.empty() ? "" : folder + "/";
    for (const auto& [path, text] : files)
      if (path.rfind(prefix, 0) == 0 && path.find('/', prefix.size()) == std::string::npos)
        names.push_back(path.substr(prefix.size()));
    return names;
  }
  std::map<std::string, std::string> files;
  int reads = 0;
};

int main() {
  namespace fs = std::filesystem;
  const fs::path profiles = fs::temp_directory_path() / "curio-example-host";
  fs::remove_all(profiles);

  // The version the host was compiled against is the one it runs with.
  if (std::strcmp(CURIO_VERSION_STRING, engine::Version()) != 0) {
    std::printf("compiled against %s, linked with %s\n", CURIO_VERSION_STRING, engine::Version());
    return 1;
  }
  engine::Settings settings;
  settings.assets_dir = (profiles / "no-data-on-disk").string();  // everything comes from memory
  settings.profile_dir = profiles.string();
  auto assets = std::make_unique<MemoryAssets>(EXAMPLE_ASSETS_DIR);
  MemoryAssets* served = assets.get();
  HostSound* sound = nullptr;
  engine::Services services;
  services.assets = std::move(assets);
  services.audio = [&sound](engine::Engine& e) {
    auto s = std::make_unique<HostSound>(e);
    sound = s.get();
    return s;
  };

  bool quit = false;
  std::vector<std::string> rooms, played;
  {
    engine::Engine engine(settings, std::move(services));
    engine.random.Seed(1);
    engine.trace.SetSink([&rooms](std::string_view kind, std::string_view what) {
      if (kind == "room") rooms.emplace_back(what);
    });
    // The game asks the platform to quit with this message.
    engine.bus.Subscribe("Command_Level_Quit", [&quit](const engine::Json&) { quit = true; });
    {
      curio::game::GamePtr game = curio::game::NewGame(engine);
      curio::game::StartShell(*game);
      engine.RunPending();
      // Ten frames a second: a second of the first start, the player's tap on the consent dialog's button (at
      // its centre, as the renderer would report it), then six seconds more, through the first logo.
      for (int frame = 0; frame < 10 && !quit; ++frame) engine.Advance(0.1);
      if (const engine::Object* button = engine.scene.Find("but_dialog_gdpr_button_accept")) {
        engine::Rect r = engine.scene.ScreenRect(*button, true);
        engine.input.Tap(r.cx(), r.cy());
      }
      for (int frame = 0; frame < 60 && !quit; ++frame) engine.Advance(0.1);
      {
        // The application closes: the game saves what it keeps.
        engine::Engine::Dispatch guard(engine);
        engine.bus.Send(engine::msg::kApplicationClosing);
      }
    }  // the game goes (its modules first) while the engine still exists
    if (served->reads == 0) {
      std::printf("the game read nothing through the host's asset source\n");
      return 1;
    }
    if (sound) played = sound->played;  // the service goes with the engine
  }
  fs::remove_all(profiles);

  std::printf("rooms entered: %zu, sounds played: %zu\n", rooms.size(), played.size());
  for (const std::string& s : played) std::printf("  %s\n", s.c_str());
  if (rooms.empty() || rooms.front() != "rm_intro") {
    std::printf("the first start did not enter the intro room\n");
    return 1;
  }
  // The intro asks to play with sound: the host's service must have heard it.
  bool heard = false;
  for (const std::string& p : played) heard = heard || p.find("aud_play_with_sound") != std::string::npos;
  if (!heard) {
    std::printf("the host's sound service did not hear the intro's sound\n");
    return 1;
  }
  return 0;
}
