// The `curio` program: runs the game headless, from a console or a script.
#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include <CLI/CLI.hpp>
#include <cerrno>
#include <charconv>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>
#include <utility>
#include <vector>

#if CURIO_LINE_EDITOR
#include <readline/history.h>
#include <readline/readline.h>
#endif

#include "app/bot_run.hpp"
#include "app/console.hpp"
#include "app/host.hpp"
#include "app/monkey.hpp"
#include "app/phone_ledger.hpp"
#include "app/script_options.hpp"
#include "engine/engine.hpp"
#include "engine/version.hpp"

namespace {

// A refusal to run, before anything is played: one line on standard error and exit code 2. `Blame::kOption`: an
// option given (its value, or what it goes with) is what the program will not take, and --help lists what it does.
enum class Blame { kOption, kElse };
int Refuse(const std::string& reason, Blame blame) {
  std::cerr << curio::app::RefusalLine(reason, blame == Blame::kOption) << std::flush;
  return 2;
}

// The user's data folder, where profiles are kept unless the options say otherwise.
std::string DefaultProfileDir() {
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/curio/profiles";
  if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.local/share/curio/profiles";
  return "profiles";
}

// The saved games of a copied profile folder set to a game mode (its place in the mode list), so that a bot run
// continues them in that mode; false when a file cannot be read or written back.
bool SetSavedGameMode(const std::filesystem::path& dir, int mode) {
  namespace fs = std::filesystem;
  std::error_code ec;
  for (const fs::directory_entry& f : fs::directory_iterator(dir, ec)) {
    const std::string name = f.path().filename().string();
    if (name.rfind("profile_", 0) != 0 || f.path().extension() != ".json") continue;
    std::ifstream in(f.path());
    curio::engine::Json saved = curio::engine::Json::parse(in, nullptr, false);
    if (!saved.is_object() || !saved.contains("kelm_global") || !saved["kelm_global"].is_object()) return false;
    saved["kelm_global"]["gamemode"] = mode;
    std::ofstream out(f.path(), std::ios::trunc);
    if (!(out << saved.dump(1))) return false;
  }
  return !ec;
}

// A profile folder some game has used: its list of profiles, which holds the player's consent, is there.
bool HoldsProfiles(const std::string& dir) {
  std::error_code ec;
  return std::filesystem::exists(std::filesystem::path(dir) / "profiles.json", ec);
}

// The game's data folder holds the string table and the scene data, both readable; anything else is a mistaken
// path or data the game cannot start on.
bool IsAssetsFolder(const std::string& dir) { return curio::engine::DataFolderProblem(dir).empty(); }

// Where the game's data is looked for when no --assets is given: installed beside the program
// (<prefix>/bin/curio finds <prefix>/share/curio/assets); the program in its build tree also finds the data of the
// source tree it was built from.
std::vector<std::string> AssetsCandidates() {
  namespace fs = std::filesystem;
  std::vector<std::string> out;
  std::error_code ec;
  const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (ec) return {curio::engine::DefaultAssetsDir()};
  out.push_back((exe.parent_path() / CURIO_ASSETS_FROM_BIN).lexically_normal().string());
  if (fs::equivalent(exe.parent_path(), CURIO_BUILD_DIR, ec)) out.push_back(CURIO_SOURCE_ASSETS_DIR);
  return out;
}

// The signals that end a run as `quit` does: the closing save first, then the signal's own end.
constexpr int kEndSignals[] = {SIGINT, SIGTERM, SIGHUP};
volatile std::sig_atomic_t end_signal = 0;

void RecordEndSignal(int signal) { end_signal = signal; }

sigset_t EndSignalSet() {
  sigset_t set;
  sigemptyset(&set);
  for (int s : kEndSignals) sigaddset(&set, s);
  return set;
}

// The end signals the program takes: those it was not started to ignore.
sigset_t& TakenEndSignals() {
  static sigset_t taken = [] {
    sigset_t set;
    sigemptyset(&set);
    return set;
  }();
  return taken;
}

// The end signals taken are held back from every thread from here on (the engine's threads are started later and
// inherit the mask): the console takes them only while it waits for a line, so a command runs to its end, and a
// signal that comes while one runs ends the run after it. A signal the program was started to ignore (nohup) stays
// ignored and is not held back either, or it would wait as pending and be taken for one that came.
void HoldEndSignals() {
  struct sigaction record {};
  record.sa_handler = RecordEndSignal;
  sigemptyset(&record.sa_mask);
  sigset_t& taken = TakenEndSignals();
  for (int s : kEndSignals) {
    struct sigaction now {};
    if (::sigaction(s, nullptr, &now) == 0 && now.sa_handler != SIG_IGN && ::sigaction(s, &record, nullptr) == 0)
      sigaddset(&taken, s);
  }
  ::pthread_sigmask(SIG_BLOCK, &taken, nullptr);
}

// Whether an end signal has come: taken while waiting for a line, or still held back.
bool EndSignalled() {
  if (end_signal != 0) return true;
  sigset_t pending;
  if (::sigpending(&pending) != 0) return false;
  for (int s : kEndSignals)
    if (sigismember(&TakenEndSignals(), s) && sigismember(&pending, s)) end_signal = s;
  return end_signal != 0;
}

// Ends the program by the signal that came, as that signal would have ended it (the closing save is done).
[[noreturn]] void EndBySignal(int signal) {
  std::cout << std::flush;
  ::signal(signal, SIG_DFL);
  ::raise(signal);
  const sigset_t set = EndSignalSet();
  ::pthread_sigmask(SIG_UNBLOCK, &set, nullptr);
  std::_Exit(128 + signal);  // not reached
}

// Whether standard output can no longer be written (a reader that went away, `| head`): the run then ends as at the
// end of its input, with the closing save, rather than by SIGPIPE.
bool OutputClosed() {
  std::cout.flush();
  return !std::cout;
}

// Waits until standard input has something to read (or has ended); false when an end signal comes first.
bool WaitForInput() {
  sigset_t open;
  ::pthread_sigmask(SIG_SETMASK, nullptr, &open);
  for (int s : kEndSignals) sigdelset(&open, s);
  pollfd in{STDIN_FILENO, POLLIN, 0};
  for (;;) {
    if (end_signal != 0) return false;
    if (::ppoll(&in, 1, nullptr, &open) >= 0 || errno != EINTR) return true;
  }
}

// The lines of standard input, read straight from it so that waiting for one can be ended by a signal.
curio::app::Console::LineSource InputLines() {
  return [buffer = std::string()]() mutable -> std::optional<std::string> {
    for (;;) {
      if (const size_t end = buffer.find('\n'); end != std::string::npos) {
        std::string line = buffer.substr(0, end);
        buffer.erase(0, end + 1);
        return line;
      }
      if (!WaitForInput()) return std::nullopt;
      char chunk[4096];
      const ssize_t n = ::read(STDIN_FILENO, chunk, sizeof chunk);
      if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
      if (n <= 0) {
        if (buffer.empty()) return std::nullopt;
        return std::exchange(buffer, std::string());
      }
      buffer.append(chunk, static_cast<size_t>(n));
    }
  };
}

// Lines typed at a terminal, with line editing and history where the line editor is built in.
curio::app::Console::LineSource TerminalLines(std::ostream& out) {
#if CURIO_LINE_EDITOR
  (void)out;
  // The editor's own wait is one a signal cannot end: it is fed a key at a time as the keys come.
  rl_catch_signals = 0;
  return []() -> std::optional<std::string> {
    static std::optional<std::string> typed;
    static bool done = false;
    typed.reset();
    done = false;
    rl_callback_handler_install("> ", [](char* raw) {
      done = true;
      if (raw) typed = std::string(raw);
      std::free(raw);
      rl_callback_handler_remove();
    });
    while (!done) {
      if (!WaitForInput()) {
        rl_callback_handler_remove();
        std::fputs("\n", rl_outstream ? rl_outstream : stdout);
        return std::nullopt;
      }
      rl_callback_read_char();
    }
    if (typed && typed->find_first_not_of(" \t") != std::string::npos) add_history(typed->c_str());
    return typed;
  };
#else
  return [&out, lines = InputLines()]() -> std::optional<std::string> {
    out << "> " << std::flush;
    return lines();
  };
#endif
}

// Closes the game, which saves; false, said on standard error, when the disk does not hold what it saved.
bool CloseSaved(curio::app::Host& host, const std::string& dir) {
  if (host.Close()) return true;
  std::cerr << "curio: the game could not be saved in the profile folder " << dir << "; the latest progress is lost";
  if (!host.SaveProblem().empty()) std::cerr << " (" << host.SaveProblem() << ")";
  std::cerr << "\n";
  return false;
}

// The arguments with the options of the script's first line put first, so that the command line's own follow
// them; false when that line does not split.
bool WithScriptOptions(int argc, char** argv, std::vector<std::string>& args) {
  args.assign(argv, argv + argc);
  for (size_t i = 1; i < args.size(); ++i) {
    std::string file;
    if (args[i] == "--script" && i + 1 < args.size())
      file = args[i + 1];
    else if (args[i].rfind("--script=", 0) == 0)
      file = args[i].substr(9);
    else
      continue;
    std::ifstream in(file);
    std::string first;
    std::getline(in, first);
    std::vector<std::string> extra;
    std::string error;
    if (!curio::app::ScriptOptions(first, extra, error)) {
      Refuse(file + ": " + error, Blame::kOption);
      return false;
    }
    args.insert(args.begin() + 1, extra.begin(), extra.end());
    return true;
  }
  return true;
}

// A seed is a whole decimal number the random generator takes (0 to 2^64-1); left to the parser, a negative one
// would wrap and one too large saturate, and the run would go on with a seed nobody gave.
std::string SeedText(std::string& text) {
  std::uint64_t value = 0;
  const char* end = text.data() + text.size();
  const auto [p, ec] = std::from_chars(text.data(), end, value);
  if (text.empty() || ec != std::errc() || p != end)
    return "a seed is a whole number from 0 to " + std::to_string(UINT64_MAX) + ", not " + text;
  text = std::to_string(value);  // the parser would read a leading 0 as octal
  return {};
}

}  // namespace

int main(int argc, char** argv) {
  // A file-size limit (ulimit -f) fails a write of the trace or a save instead of ending the program.
  ::signal(SIGXFSZ, SIG_IGN);
  // A closed output fails its writes instead of ending the program before its closing save (see OutputClosed).
  ::signal(SIGPIPE, SIG_IGN);
  std::vector<std::string> arg_texts;
  if (!WithScriptOptions(argc, argv, arg_texts)) return 2;
  std::vector<char*> arg_ptrs;
  for (std::string& a : arg_texts) arg_ptrs.push_back(a.data());
  argc = static_cast<int>(arg_ptrs.size());
  argv = arg_ptrs.data();
  CLI::App cli{
      "Curio: a hidden-object adventure, played headless from a console or a script.\n"
      "Time stands still between commands; only `wait` moves the simulated clock (`help` at the prompt)."};
  cli.footer(
      "Exit codes: 0 the run ended as asked (every command and check held); 1 the run failed (a script's command "
      "or check, a check of --monkey or --bot, a save the disk does not hold); 2 the program refused to run (a bad "
      "option or script, a missing data or profile folder, a profile folder in use or that cannot be locked). "
      "SIGINT, SIGTERM and SIGHUP close the game with its save, then end the program by that signal.");
  // An option given twice takes its later value: the command line's own come after a script's options line, and win.
  cli.option_defaults()->take_last();
  curio::engine::Settings settings;
  settings.profile_dir = DefaultProfileDir();
  // One version for --version, the log and the saved state: the build's own.
  settings.engine_version = settings.project_version = curio::engine::Version();
  std::string script, trace;
  unsigned long long seed = 1;
  double step = 0.1;
  bool quiet = false;
  long long monkey_steps = 0;
  cli.set_version_flag("--version", std::string("curio ") + curio::engine::Version());
  cli.add_option("--profiles", settings.profile_dir, "Folder that keeps the player profiles")->capture_default_str();
  const std::vector<std::string> assets_candidates = AssetsCandidates();
  settings.assets_dir = assets_candidates.front();  // never the source tree's data for a program outside its build
  for (const std::string& dir : assets_candidates) {
    if (IsAssetsFolder(dir)) {
      settings.assets_dir = dir;
      break;
    }
  }
  cli.add_option("--assets", settings.assets_dir, "Folder of the game's data")->capture_default_str();
  cli.add_option("--platform", settings.platform, "Platform the game believes it runs on")
      ->check(CLI::IsMember({"pc", "ios", "android"}))
      ->capture_default_str();
  cli.add_flag("--cheat", settings.cheat, "Cheat build: developer keys and panels");
  cli.add_flag("--editor", settings.editor, "Editor build");
  cli.add_flag("--free-to-play", settings.free_to_play, "Free-to-play build: the economy gates actions");
  bool phone_bridge = false, no_phone_bridge = false;
  auto* bridge_flag = cli.add_flag(
      "--phone-bridge", phone_bridge,
      "Answer the phone bridge with the scripted stand-in: a connected phone with a ledger and a store (the default "
      "of a free-to-play build on a phone)");
  cli.add_flag("--no-phone-bridge", no_phone_bridge,
               "A phone whose platform never answers the bridge: no ledger, no store, no start-up reply")
      ->excludes(bridge_flag);
  std::vector<std::string> phone_ledger;
  cli.add_option("--phone-ledger", phone_ledger,
                 "A setting of the scripted phone's ledger, key=value: type (energy or coins), energy, energy_max, "
                 "energy_delay (seconds per refill step), coins, cost.<action kind>; repeatable")
      ->excludes("--no-phone-bridge");
  cli.add_flag("--tablet", settings.tablet, "A tablet device");
  cli.add_flag("--no-sound", settings.no_sound_device, "There is no sound device");
  cli.add_option("--seed", seed, "Random seed")
      ->transform(CLI::Validator(SeedText, "0 to " + std::to_string(UINT64_MAX)))
      ->capture_default_str();
  cli.add_option("--step", step, "Seconds of simulated time per step while waiting")
      ->check(CLI::Range(0.001, 10.0))
      ->capture_default_str();
  cli.add_option("--script", script,
                 "Read commands from this file instead of standard input (with --monkey: played before the walk); "
                 "a first line \"# options: ...\" gives options, put before the command line's own (whose values win)");
  cli.add_option("--trace", trace, "Write the trace (rooms, events, dialogs, sounds, videos) here; - for stdout");
  cli.add_flag("--quiet", quiet, "No summary line after each command");
  cli.add_option("--monkey", monkey_steps,
                 "Play this many random taps, drops, keys and waits from the seed, checking the saved state as it "
                 "goes (in a fresh profile folder unless --profiles is given); exit code 1 when a check fails")
      ->check(CLI::Range(1LL, 100'000'000LL));
  std::string monkey_from;
  cli.add_option("--monkey-from", monkey_from,
                 "Start the monkey from a copy of this saved profile folder; each run continues the saved game")
      ->check(CLI::ExistingDirectory)
      ->needs("--monkey")
      ->excludes("--profiles");
  bool bot = false;
  curio::app::BotRun::Options bot_options;
  bot_options.mode = "advanced";
  std::string bot_from;
  int continued_mode = -1;  // the game mode a continued game is played in (-1: its own)
  std::vector<std::string> bot_set;
  auto* bot_flag = cli.add_flag("--bot", bot,
                                "Let the autoplay bot play a chapter to its outro (a cheat build): a new profile in "
                                "the --bot-mode, or the saved game of --bot-from; exit code 1 on a skip outside a "
                                "mini-game, a stop before the outro, an undone progress row or an \"Error:: \" line");
  bot_flag->needs(cli.get_option("--cheat"))->excludes("--monkey")->excludes("--script");
  cli.add_option("--bot-mode", bot_options.mode,
                 "Game mode of the bot's new game (a free-to-play build's is casual), or of the --bot-from game")
      ->check(CLI::IsMember({"casual", "advanced", "hardcore", "custom"}))
      ->needs(bot_flag)
      ->capture_default_str();
  cli.add_option("--bot-from", bot_from, "Continue the saved game of a copy of this profile folder instead")
      ->check(CLI::ExistingDirectory)
      ->needs(bot_flag)
      ->excludes("--profiles");
  cli.add_option("--bot-set", bot_set, "A bot setting key=value (\"step_wait=1\" is \"bot.step_wait\"); repeatable")
      ->needs(bot_flag);
  cli.add_option("--bot-chapter", bot_options.chapter,
                 "The chapter the bot plays to its outro, where the run ends (its rows are checked)")
      ->needs(bot_flag)
      ->capture_default_str();
  cli.add_option("--bot-next-chapter", bot_options.next_chapter,
                 "The chapter the outro must leave the story at (default: the one it leads to)")
      ->needs(bot_flag);
  cli.add_option("--bot-next-room", bot_options.next_room,
                 "The room the outro must leave the story at (default: the next chapter's start room)")
      ->needs(bot_flag);
  try {
    cli.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    // --help and --version end here with 0; a bad option is a refusal like every other, with exit code 2.
    if (e.get_exit_code() == static_cast<int>(CLI::ExitCodes::Success)) return cli.exit(e);
    return Refuse(e.what(), Blame::kOption);
  }
  // A folder opens as a stream that reads nothing, which would pass as an empty script.
  if (std::error_code folder_ec; !script.empty() && std::filesystem::is_directory(script, folder_ec))
    return Refuse("the script " + script + " is a folder, not a file of commands", Blame::kOption);
  // A tester who asks for the free-to-play build on a phone means to meet its economy: the scripted phone answers
  // unless told otherwise.
  if (settings.free_to_play && settings.platform != "pc" && !no_phone_bridge) phone_bridge = true;
  if (!phone_ledger.empty() && !phone_bridge)
    return Refuse("--phone-ledger needs the scripted phone (--phone-bridge, or --free-to-play on a phone)",
                  Blame::kOption);
  // The scripted phone's ledger: the default one with the settings given (over what the profile folder kept).
  curio::engine::ScriptedBridge::Ledger ledger;
  // The developer panel of a cheat build adds energy and coins through its test ledger.
  ledger.test = settings.cheat;
  for (const std::string& setting : phone_ledger)
    if (std::string why = curio::app::SetLedger(ledger, setting); !why.empty())
      return Refuse("--phone-ledger " + setting + ": " + why, Blame::kOption);
  if (bot) {
    // A chapter the game has not would only fail once the whole story had been played.
    if (!curio::app::Host::Plays(bot_options.chapter)) {
      std::string known;
      for (const std::string& c : curio::app::Host::Chapters()) known += (known.empty() ? "" : ", ") + c;
      return Refuse("--bot-chapter " + bot_options.chapter + " is no chapter of the game (" + known + ")",
                    Blame::kOption);
    }
    // A free-to-play new game has no mode to choose: it is played in the build's own mode, casual.
    if (settings.free_to_play && bot_from.empty()) {
      if (cli.count("--bot-mode") > 0 && bot_options.mode != "casual")
        return Refuse("--bot-mode " + bot_options.mode +
                          " cannot be played from a new game of a free-to-play build, which has no mode choice and "
                          "plays casual",
                      Blame::kOption);
      bot_options.mode = "casual";
    }
    if (!bot_from.empty()) {
      if (cli.count("--bot-mode") > 0) {
        const char* const modes[] = {"casual", "advanced", "hardcore", "custom"};
        for (int i = 0; i < 4; ++i)
          if (bot_options.mode == modes[i]) continued_mode = i;
      }
      bot_options.mode.clear();
    }
    curio::app::BotRun::TakeEveryFind(settings);
    for (const std::string& kv : bot_set) {
      auto eq = kv.find('=');
      if (eq == std::string::npos || eq == 0) return Refuse("--bot-set " + kv + " is not key=value", Blame::kOption);
      settings.config["bot." + kv.substr(0, eq)] = kv.substr(eq + 1);
    }
    // Refused before the story is played, not once the main story has been.
    if (std::string why = curio::app::BotRun::BonusRefused(bot_options.chapter, settings.config); !why.empty())
      return Refuse(why, Blame::kOption);
  }

  if (cli.count("--assets") == 0 && !IsAssetsFolder(settings.assets_dir)) {
    std::cerr << "curio: no game data it can use was found; looked in:";
    for (const std::string& dir : assets_candidates) {
      std::cerr << " " << dir;
      // Data that is there but cannot be read is named with its reason, not taken for no data.
      std::error_code ec;
      if (std::filesystem::exists(dir, ec) || ec) std::cerr << " [" << curio::engine::DataFolderProblem(dir) << "]";
    }
    std::cerr << " (a folder with strings.json and scenes/; give it with --assets)\n";
    return 2;
  }
  if (const std::string why = curio::engine::DataFolderProblem(settings.assets_dir); !why.empty()) {
    std::cerr << "curio: the game's data cannot be used: " << why << "\n";
    return 2;
  }
  std::error_code ec;
  std::filesystem::path scratch;  // the monkey's own profile folder
  if ((monkey_steps > 0 || bot) && cli.count("--profiles") == 0) {
    const char* who = bot ? "curio-bot-" : "curio-monkey-";
    scratch = std::filesystem::temp_directory_path(ec) / (who + std::to_string(::getpid()));
    std::filesystem::remove_all(scratch, ec);
    settings.profile_dir = scratch.string();
    const std::string& from = bot ? bot_from : monkey_from;
    if (!from.empty()) {
      std::filesystem::create_directories(scratch, ec);
      if (!ec) std::filesystem::copy(from, scratch, std::filesystem::copy_options::recursive, ec);
      if (ec) {
        std::cerr << "curio: cannot copy the profiles of " << from << ": " << ec.message() << "\n";
        return 2;
      }
      if (bot && continued_mode >= 0 && !SetSavedGameMode(scratch, continued_mode)) {
        std::cerr << "curio: cannot set the game mode of the saved games of " << from << "\n";
        return 2;
      }
    }
  }
  std::filesystem::create_directories(settings.profile_dir, ec);
  if (ec) {
    std::cerr << "curio: cannot use the profile folder " << settings.profile_dir << ": " << ec.message() << "\n";
    return 2;
  }
  // One program plays from a profile folder at a time: a second one would remove the first one's writes in flight
  // and write over its saves. The hold lasts the whole run; the engines of this run share it.
  const curio::engine::FolderHold hold(settings.profile_dir);
  if (hold.InUse()) {
    std::cerr << "curio: the profile folder " << settings.profile_dir
              << " is in use by another program of the game; nothing in it was touched\n";
    return 2;
  }
  if (!hold.Unlocked().empty()) {
    std::cerr << "curio: the profile folder " << settings.profile_dir << " cannot be locked (" << hold.Unlocked()
              << "), so a second program of the game could play from it at once; nothing in it was touched\n";
    return 2;
  }
  // A folder this program cannot enter, list or write would look empty or fail every save: refused as unreadable
  // data is, with the system's reason.
  if (const std::string why = curio::engine::ProfileFolderAccess(settings.profile_dir); !why.empty()) {
    std::cerr << "curio: the profile folder " << settings.profile_dir << " " << why << "; nothing in it was touched\n";
    return 2;
  }
  // The bot's new game walks the first start's screens (consent, intro, profile name), which a folder with a
  // profile list never shows: it would wait at the menu for a consent button that does not come.
  if (bot && bot_from.empty() && HoldsProfiles(settings.profile_dir)) {
    std::cerr << "curio: the bot's new game needs an empty profile folder, and " << settings.profile_dir
              << " holds saved profiles (--bot-from continues a copy of them)\n";
    return 2;
  }

  std::ofstream trace_file;
  std::ostream* trace_out = nullptr;
  if (trace == "-") {
    trace_out = &std::cout;
  } else if (!trace.empty()) {
    trace_file.open(trace);
    if (!trace_file) {
      return Refuse("cannot write the trace to " + trace, Blame::kElse);
    }
    trace_out = &trace_file;
  }

  if (monkey_steps > 0) {
    namespace fs = std::filesystem;
    curio::app::Monkey monkey(settings, seed, step, std::cout, trace_out);
    monkey.ContinueSavedGame(!monkey_from.empty());
    monkey.UsePhoneBridge(phone_bridge, ledger, phone_ledger);
    if (!script.empty()) {
      std::ifstream in(script);
      if (!in) {
        return Refuse("cannot read the script " + script, Blame::kElse);
      }
      std::vector<std::string> commands;
      for (std::string line; std::getline(in, line);)
        commands.push_back(commands.empty() ? std::string(curio::app::WithoutByteOrderMark(line)) : line);
      monkey.StartWith(std::move(commands));
    }
    bool held = monkey.Run(monkey_steps);
    if (!scratch.empty() && held) fs::remove_all(scratch, ec);
    if (!held && !scratch.empty()) std::cout << "# the profile folder is kept in " << scratch.string() << "\n";
    return held ? 0 : 1;
  }

  std::ifstream script_in;
  if (!script.empty()) {
    script_in.open(script);
    if (!script_in) {
      return Refuse("cannot read the script " + script, Blame::kElse);
    }
  }

  if (!bot) HoldEndSignals();
  curio::engine::Engine engine(settings);
  engine.random.Seed(seed);
  curio::engine::ScriptedBridge* phone = nullptr;
  if (phone_bridge) {
    auto bridge = curio::engine::ScriptedBridge::FreeToPlay();
    phone = bridge.get();
    bridge->SetDeliverOnTick(true);
    engine.SetBridge(std::move(bridge));
  }
  // The summary repeats what the trace says; it is left out when the trace goes to the same place.
  std::ostream* summary = quiet || trace_out == &std::cout ? nullptr : &std::cout;
  curio::app::Host host(engine, trace_out, summary);
  // The phone keeps its ledger across a quit, as a platform does; the settings given replace what it kept.
  std::unique_ptr<curio::app::LedgerKeeper> ledger_keeper;
  if (phone) {
    ledger_keeper = std::make_unique<curio::app::LedgerKeeper>(engine, *phone);
    ledger_keeper->Start(ledger, phone_ledger);
    host.KeepLedger(ledger_keeper.get());
  }
  curio::app::Console console(engine, std::cout, step);
  host.Attach(console);
  // A signal ends the run as `quit` does, after the command it came in.
  console.SetQuitCheck([&host] { return host.QuitAsked() || EndSignalled() || OutputClosed(); });
  if (!host.Start()) std::cout << "curio: " << host.Problem() << "\n";

  bool ok = true;
  if (bot) {
    // The bot's run prints its own lines; the console's answers to its taps stay out of the way.
    std::ostringstream quiet;
    curio::app::Console bot_console(engine, quiet, step);
    host.Attach(bot_console);
    curio::app::BotRun run(engine, host, bot_console, std::cout, bot_options);
    ok = run.Run();
    ok = CloseSaved(host, settings.profile_dir) && ok;
    if (!scratch.empty() && ok) std::filesystem::remove_all(scratch, ec);
    if (!ok && !scratch.empty()) std::cout << "# the profile folder is kept in " << scratch.string() << "\n";
    return ok ? 0 : 1;
  }
  if (!script.empty()) {
    ok = console.Loop(script_in, false);
  } else if (isatty(STDIN_FILENO) != 0) {
    console.Loop(TerminalLines(std::cout), true);  // at a terminal a failed command is only a message
  } else {
    ok = console.Loop(InputLines(), false);
  }
  const bool saved = CloseSaved(host, settings.profile_dir);
  if (EndSignalled()) EndBySignal(end_signal);
  return ok && saved ? 0 : 1;
}
