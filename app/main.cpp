// The `curio` program: runs the game headless, from a console or a script.
#include <unistd.h>

#include <CLI/CLI.hpp>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>

#include "app/console.hpp"
#include "app/host.hpp"
#include "engine/engine.hpp"

namespace {

// The user's data folder, where profiles are kept unless the options say otherwise.
std::string DefaultProfileDir() {
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/curio/profiles";
  if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.local/share/curio/profiles";
  return "profiles";
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App cli{"Curio: a hidden-object adventure, played headless from a console or a script."};
  curio::engine::Settings settings;
  settings.profile_dir = DefaultProfileDir();
  std::string script, trace;
  unsigned long long seed = 1;
  double step = 0.1;
  cli.add_option("--profiles", settings.profile_dir, "Folder that keeps the player profiles")->capture_default_str();
  cli.add_option("--assets", settings.assets_dir, "Folder of the game's data")->capture_default_str();
  cli.add_option("--platform", settings.platform, "Platform the game believes it runs on")
      ->check(CLI::IsMember({"pc", "ios", "android"}))
      ->capture_default_str();
  cli.add_flag("--cheat", settings.cheat, "Cheat build: developer keys and panels");
  cli.add_flag("--editor", settings.editor, "Editor build");
  cli.add_flag("--free-to-play", settings.free_to_play, "Free-to-play build: the economy gates actions");
  cli.add_flag("--tablet", settings.tablet, "A tablet device");
  cli.add_flag("--no-sound", settings.no_sound_device, "There is no sound device");
  cli.add_option("--seed", seed, "Random seed")->capture_default_str();
  cli.add_option("--step", step, "Seconds of simulated time per step while waiting")->capture_default_str();
  cli.add_option("--script", script, "Read commands from this file instead of standard input");
  cli.add_option("--trace", trace, "Write the trace (rooms, events, dialogs, sounds, videos) here; - for stdout");
  CLI11_PARSE(cli, argc, argv);

  std::error_code ec;
  std::filesystem::create_directories(settings.profile_dir, ec);
  if (ec) {
    std::cerr << "curio: cannot use the profile folder " << settings.profile_dir << ": " << ec.message() << "\n";
    return 2;
  }
  if (step <= 0) step = 0.1;

  curio::engine::Engine engine(settings);
  engine.random.Seed(seed);

  std::ofstream trace_file;
  std::ostream* trace_out = nullptr;
  if (trace == "-") {
    trace_out = &std::cout;
  } else if (!trace.empty()) {
    trace_file.open(trace);
    if (!trace_file) {
      std::cerr << "curio: cannot write the trace to " << trace << "\n";
      return 2;
    }
    trace_out = &trace_file;
  }

  curio::app::Host host(engine, trace_out);
  curio::app::Console console(engine, std::cout, step);
  host.Attach(console);
  if (!host.Start()) {
    std::cout << "curio: " << host.Problem() << "\n";
  }

  if (!script.empty()) {
    std::ifstream in(script);
    if (!in) {
      std::cerr << "curio: cannot read the script " << script << "\n";
      return 2;
    }
    console.Loop(in, false);
  } else {
    console.Loop(std::cin, isatty(STDIN_FILENO) != 0);
  }
  host.Close();
  return 0;
}
