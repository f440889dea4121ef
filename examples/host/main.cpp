// An example host: the game on the engine with the host's own sound service and its data served from memory
// (as a phone host serves a packed bundle), played headless through its first start for a few simulated seconds,
// then a saved game continued by a finger's touches, on a 16:9 screen of 1920 by 1080 pixels. Every frame the host
// walks the scene in draw order as the README's drawing contract says, as its renderer would to draw it, and aims
// the touches at the pixels it drew; a touch reaches the engine as it comes, in scene units, a press, the finger's
// moves and its release, with frames running between them.
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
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

// The screen: 1920 by 1080 pixels, so the application is 768 units high and 1366 wide (16:9), and the scene is
// shown from x = -171 to 1195 at one scale on both axes.
constexpr double kScreenH = 1080;
constexpr double kAppH = 768, kAppW = 1366;   // 768 x 1920 / 1080, rounded
constexpr double kPixels = kScreenH / kAppH;  // pixels a scene unit
constexpr double kLeft = (kAppW - 1024) / 2;  // the scene's x at the screen's left edge is -kLeft

void ScreenSize(engine::Settings& s) {
  s.app_width = kAppW;
  s.app_height = kAppH;
  s.screen_width = kAppW;  // drawn through one transform (counts on Android only)
  s.screen_height = kAppH;
}
engine::Rect ToPixels(const engine::Rect& r) {
  return {(r.x + kLeft) * kPixels, r.y * kPixels, r.w * kPixels, r.h * kPixels};
}
// A touch at a pixel, handed to the engine in scene units.
engine::Point ToScene(double px, double py) { return {px / kPixels - kLeft, py / kPixels}; }

// What the renderer drew in the last frame, in draw order: each object it drew with its box in pixels, the key of
// its art (its picture, else its name) and, for a frame animation, the share of its run.
struct Drawn {
  std::string name, art;
  engine::Rect pixels;
  double alpha = 1, frames = 0;
};
struct Screen {
  std::vector<Drawn> drawn;
  const Drawn* Find(std::string_view name) const {
    for (const Drawn& d : drawn)
      if (d.name == name) return &d;
    return nullptr;
  }
};

constexpr double kFrame = 1.0 / 30;

// One frame: the clock moves, then the renderer walks the scene in draw order and draws an object when it and every
// parent are visible and active, at the product of its own and its parents' alpha (0 draws nothing).
void Frame(engine::Engine& e, Screen& screen) {
  e.Advance(kFrame);
  std::vector<engine::Object*> order;
  e.scene.DrawOrder(order);
  std::map<const engine::Object*, double> alpha;  // 0 for what is not shown, with everything under it
  screen.drawn.clear();
  for (const engine::Object* o : order) {
    const double above = o->parent ? alpha[o->parent] : 1;
    const double a = o->visible && o->active ? above * o->alpha : 0;
    alpha[o] = a;
    if (a <= 0) continue;
    Drawn d{o->name, o->picture.empty() ? o->name : o->picture, ToPixels(e.scene.ScreenRect(*o, true)), a, 0};
    if (o->kind == engine::Kind::Anim) d.frames = e.anim.FrameProgress(o->name);
    screen.drawn.push_back(std::move(d));
  }
}

void Frames(engine::Engine& e, Screen& screen, double seconds) {
  for (double t = 0; t < seconds; t += kFrame) Frame(e, screen);
}

// A finger's tap on what the screen shows: down in one frame, a tremble of a pixel or two over the next, up in the
// frame after.
bool Tap(engine::Engine& e, Screen& screen, std::string_view name) {
  const Drawn* d = screen.Find(name);
  if (!d) {
    std::printf("nothing drawn is named %.*s\n", static_cast<int>(name.size()), name.data());
    return false;
  }
  const double px = d->pixels.cx(), py = d->pixels.cy();
  const engine::Point at = ToScene(px, py), trembled = ToScene(px + 2, py - 1);
  e.input.Press(at.x, at.y);
  Frame(e, screen);
  e.input.Move(trembled.x, trembled.y);
  Frame(e, screen);
  e.input.Release(trembled.x, trembled.y);
  Frame(e, screen);
  return true;
}

// A finger that presses on one thing drawn, slides to another in ten moves, a frame after each, and lets go.
bool Drag(engine::Engine& e, Screen& screen, std::string_view name, std::string_view onto) {
  const Drawn* from = screen.Find(name);
  const Drawn* to = screen.Find(onto);
  if (!from || !to) {
    std::printf("%.*s or %.*s is not drawn\n", static_cast<int>(name.size()), name.data(),
                static_cast<int>(onto.size()), onto.data());
    return false;
  }
  const engine::Point a{from->pixels.cx(), from->pixels.cy()}, b{to->pixels.cx(), to->pixels.cy()};
  const engine::Point press = ToScene(a.x, a.y);
  e.input.Press(press.x, press.y);
  Frame(e, screen);
  for (int i = 1; i <= 10; ++i) {
    const engine::Point p = ToScene(a.x + (b.x - a.x) * i / 10, a.y + (b.y - a.y) * i / 10);
    e.input.Move(p.x, p.y);
    Frame(e, screen);
  }
  // The item lies under the finger, as the player sees it carried.
  const Drawn* held = screen.Find(name);
  if (!held || std::abs(held->pixels.cx() - b.x) > 2 || std::abs(held->pixels.cy() - b.y) > 2) {
    std::printf("%.*s did not follow the finger to %g,%g\n", static_cast<int>(name.size()), name.data(), b.x, b.y);
    return false;
  }
  const engine::Point release = ToScene(b.x, b.y);
  e.input.Release(release.x, release.y);
  Frame(e, screen);
  return true;
}

engine::Services MemoryServices() {
  engine::Services services;
  services.assets = std::make_unique<MemoryAssets>(EXAMPLE_ASSETS_DIR);
  return services;
}

// A saved game that stands at the portal with the ring pass in the strip: continued from the menu, the control
// column opened by a tap on its gate, and the ring pass dragged onto its place by a finger. Answers whether the
// use was made.
bool ContinueAndDrag(const std::filesystem::path& profiles) {
  namespace fs = std::filesystem;
  fs::remove_all(profiles);
  fs::create_directories(profiles);
  for (const auto& f : fs::directory_iterator(EXAMPLE_SAVE_DIR)) fs::copy(f.path(), profiles / f.path().filename());
  engine::Settings settings;
  settings.assets_dir = (profiles / "no-data-on-disk").string();
  settings.profile_dir = profiles.string();
  ScreenSize(settings);
  bool ok = false;
  {
    engine::Engine engine(settings, MemoryServices());
    engine.random.Seed(1);
    Screen screen;
    curio::game::GamePtr game = curio::game::NewGame(engine);
    const curio::game::StartResult start = curio::game::StartShell(*game);
    if (!start) std::printf("the game did not start: %s\n", start.problem.c_str());
    engine.RunPending();
    Frames(engine, screen, 30);
    ok = start && Tap(engine, screen, "menu_button_play");
    Frames(engine, screen, 0.5);
    ok = ok && Tap(engine, screen, "btn_dialog_playchoice_std_play");
    Frames(engine, screen, 7);
    ok = ok && Tap(engine, screen, "gzz_portal1_controlcolumn1");
    Frames(engine, screen, 1);
    ok = ok && Drag(engine, screen, "inv_ringpass1", "obj_controlcolumn1_use_ringpass1");
    Frames(engine, screen, 3);
    const engine::Json& g = engine.profiles.Global();
    const engine::Json::json_pointer done("/progress/std/use_ringpass1/done");
    ok = ok && g.contains(done) && g[done] == 1;
    if (!ok) std::printf("the ring pass dragged by the finger was not used\n");
    // The application goes to the background, where a phone may end it without a closing: the pause has put the
    // play on the disk.
    const curio::game::SaveResult paused = curio::game::PauseApplication(*game);
    std::ifstream saved(profiles / "profile_Alice.json");
    const engine::Json disk = engine::Json::parse(saved, nullptr, false);
    const engine::Json::json_pointer on_disk("/kelm_global/progress/std/use_ringpass1/done");
    if (!paused || disk.is_discarded() || !disk.contains(on_disk) || disk[on_disk] != 1) {
      std::printf("the pause did not put the play on the disk: %s\n", paused.problem.c_str());
      ok = false;
    }
    {
      engine::Engine::Dispatch guard(engine);
      engine.bus.Send(engine::msg::kApplicationResumed);
    }
    Frames(engine, screen, 1);
    // The phone's back key closes the close-up the ring pass was used in; in the room, it opens the in-game options,
    // and pressed again it closes them.
    bool back = curio::game::BackKey(*game);
    Frames(engine, screen, 1);
    back = back && curio::game::BackKey(*game);
    Frames(engine, screen, 1);
    if (!back || !screen.Find("wnd_dialog_options")) {
      std::printf("the back key did not open the in-game options\n");
      ok = false;
    }
    curio::game::BackKey(*game);
    Frames(engine, screen, 1);
    // The application closes: the answer says whether the disk holds the game, for the host to tell the player.
    if (const curio::game::SaveResult closed = curio::game::CloseApplication(*game); !closed) {
      std::printf("the closing save failed: %s\n", closed.problem.c_str());
      ok = false;
    }
    // The game goes before the engine, and the engine, with the saves it writes, before the folder does.
    game.reset();
  }
  fs::remove_all(profiles);
  return ok;
}

int main() {
  namespace fs = std::filesystem;
  // A folder of this run's own: two hosts running at once do not share a profile folder.
  const fs::path profiles =
      fs::temp_directory_path() / ("curio-example-host-" + std::to_string(std::random_device{}()));
  fs::remove_all(profiles);

  // The version the host was compiled against is the one it runs with.
  if (std::strcmp(CURIO_VERSION_STRING, engine::Version()) != 0) {
    std::printf("compiled against %s, linked with %s\n", CURIO_VERSION_STRING, engine::Version());
    return 1;
  }
  engine::Settings settings;
  settings.assets_dir = (profiles / "no-data-on-disk").string();  // everything comes from memory
  settings.profile_dir = profiles.string();
  ScreenSize(settings);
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
      if (const curio::game::StartResult start = curio::game::StartShell(*game); !start) {
        std::printf("the game did not start: %s\n", start.problem.c_str());
        return 1;
      }
      engine.RunPending();
      // A second of the first start; the consent dialog, drawn in its own shape on the wide screen, and the
      // player's tap on its button; then six seconds more, through the first logo.
      Screen screen;
      Frames(engine, screen, 1);
      const engine::Object* button = engine.scene.Find("but_dialog_gdpr_button_accept");
      const Drawn* drawn = screen.Find("but_dialog_gdpr_button_accept");
      if (!button || !drawn || button->rect.w <= 0 || button->rect.h <= 0) {
        std::printf("the consent dialog's button is not drawn\n");
        return 1;
      }
      const double across = drawn->pixels.w / button->rect.w, down = drawn->pixels.h / button->rect.h;
      if (std::abs(across - down) > 1e-6 * down) {
        std::printf("the consent dialog is drawn squashed: %g across, %g down\n", across, down);
        return 1;
      }
      if (!Tap(engine, screen, "but_dialog_gdpr_button_accept")) return 1;
      for (double t = 0; t < 6 && !quit; t += kFrame) Frame(engine, screen);
      // The application closes: the game saves what it keeps, and the answer says whether the disk holds it.
      if (const curio::game::SaveResult closed = curio::game::CloseApplication(*game); !closed) {
        std::printf("the closing save failed: %s\n", closed.problem.c_str());
        return 1;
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
  if (!ContinueAndDrag(profiles)) return 1;
  std::printf("the ring pass dragged by a finger's touches was used\n");
  return 0;
}
