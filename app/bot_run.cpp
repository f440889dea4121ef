#include "app/bot_run.hpp"

#include <fmt/format.h>

#include <optional>
#include <ostream>
#include <sstream>

#include "app/reach.hpp"
#include "engine/json_input.hpp"
#include "game/register_all.hpp"

namespace curio::app {

using engine::Json;

namespace {
constexpr double kPoll = 0.5;          // simulated seconds between two looks at the menu
constexpr double kMenuTimeout = 120;   // for each tap of the menu
constexpr double kOutroTimeout = 120;  // from the outro to the main menu
constexpr const char* kProfileName = "Bot";
// The message dialog's one button: it closes a message, or (a story that goes on later) leads to the menu.
constexpr const char* kMessageButton = "dialog_common_button_center";
constexpr const char* kCreditsClose = "btn_credits_close";

bool StartsWith(const std::string& s, std::string_view p) { return s.rfind(p, 0) == 0; }
}  // namespace

BotRun::BotRun(engine::Engine& engine, Host& host, Console& console, std::ostream& out, Options options)
    : engine_(engine), host_(host), console_(console), out_(out), options_(std::move(options)) {}

void BotRun::Fail(const std::string& why) {
  failures_.push_back(why);
  out_ << "bot run: " << why << "\n" << std::flush;
}

void BotRun::Switching(const std::string& what) {
  // The outro leaves for the main menu or for the next chapter: the bot must not start playing again there. Set
  // before the level starts, so its bot reads it.
  if (StartsWith(what, "switch common.Start('menu'")) engine_.settings.config["bot.start"] = "0";
  if (!stop_level_.empty() && StartsWith(what, "switch common.Start('" + stop_level_ + "'")) {
    engine_.settings.config["bot.start"] = "0";
    // The next chapter adds its own rows when it loads; the checks read the chapter the bot played.
    const Json& g = engine_.profiles.Global();
    if (g.contains("progress") && g["progress"].contains("std")) left_track_ = g["progress"]["std"];
  }
}

BotRun::Kind BotRun::Classify(const std::string& line) {
  if (StartsWith(line, "step ")) return Kind::Step;
  // A skip anywhere, a mini-game's included: what no finger does, or an event left undone.
  if (StartsWith(line, "skip: ") || StartsWith(line, "set aside: ") ||
      StartsWith(line, "handlers fired without input: "))
    return Kind::Skip;
  // Only with a hint press at each step ("bot.hint_on_step"): a hint that points nowhere is a fault.
  if (StartsWith(line, "the hint shows nothing for ")) return Kind::BlindHint;
  if (StartsWith(line, "the hint rings ")) return Kind::WrongHint;
  if (StartsWith(line, "mini-game skipped: ")) return Kind::MgSkip;
  if (StartsWith(line, "stop: ")) return Kind::Stop;
  if (StartsWith(line, "start ")) return Kind::Start;
  return Kind::Other;
}

bool BotRun::EndOfStory(const std::string& stop) { return StartsWith(stop, "the end of the story"); }

void BotRun::Noted(const std::string& line) {
  auto print = [&] { out_ << "bot: " << line << "\n" << std::flush; };
  switch (Classify(line)) {
    case Kind::Step:
      ++steps_;
      return;
    case Kind::Skip:
      ++skips_;
      break;
    case Kind::BlindHint:
      ++blind_hints_;
      break;
    case Kind::WrongHint:
      ++wrong_hints_;
      break;
    case Kind::MgSkip:
      ++mg_skips_;
      break;
    case Kind::Stop:
      stop_ = line.substr(6);
      if (EndOfStory(stop_)) story_end_ = true;
      break;
    case Kind::Start:
      break;
    case Kind::Other:
      return;
  }
  print();
}

bool BotRun::Command(const std::string& command) { return console_.Run(command) == Console::Outcome::Ok; }

bool BotRun::TapWhenReachable(const std::string& object, double timeout) {
  for (double t = 0; t <= timeout; t += kPoll) {
    if (WhyUnreachable(engine_, object).empty()) return Command("tap " + object);
    // A message over the menu (a mended profile's notice, an unlocked extra) is closed by its button, as a player
    // closes it before going on.
    if (WhyUnreachable(engine_, kMessageButton).empty()) Command(std::string("tap ") + kMessageButton);
    Command(fmt::format("wait {}", kPoll));
  }
  Fail(fmt::format("the menu: {} ({} s)", WhyUnreachable(engine_, object), timeout));
  return false;
}

std::string BotRun::SavedTrack() const {
  // The story the saved game stands in; once that story is won and left, the one the chapter asked for is next.
  const Json& g = engine_.profiles.Global();
  const Json current = g.value("currentprogress", Json("std"));
  const std::string track = current.is_string() ? current.get<std::string>() : "std";
  const Json::json_pointer common("/progress/" + track + "/common");
  const Json c = g.contains(common) && g.at(common).is_object() ? g.at(common) : Json::object();
  const bool won = c.value("gamewin", Json(false)) == true && c.value("gamestart", Json(false)) == false;
  return won ? host_.ChapterTrack(options_.chapter) : track;
}

bool BotRun::Prelude() {
  auto& config = engine_.settings.config;
  // The bot starts by itself from the chapter's start on; in the menu a person's taps lead there.
  const Json start = config.value("bot.start", Json("1"));
  config.erase("bot.start");
  auto arm = [&] { config["bot.start"] = start; };
  if (options_.mode.empty()) {
    if (!TapWhenReachable("menu_button_play", kMenuTimeout)) return false;
    arm();
    return TapWhenReachable("btn_dialog_playchoice_" + SavedTrack() + "_play", kMenuTimeout);
  }
  if (!TapWhenReachable("but_dialog_gdpr_button_accept", kMenuTimeout)) return false;
  // The logos give way to a tap, the intro video ends by itself; then the first start asks for a profile name.
  bool named = false;
  for (double t = 0; t <= kMenuTimeout && !named; t += kPoll) {
    if (WhyUnreachable(engine_, "spr_intro_logo").empty()) Command("tap spr_intro_logo");
    named = console_.Run(std::string("type ") + kProfileName) == Console::Outcome::Ok;
    if (!named) Command(fmt::format("wait {}", kPoll));
  }
  if (!named) {
    Fail("the menu never asked for a profile name");
    return false;
  }
  if (!Command("enter")) return false;
  if (engine_.settings.free_to_play) {
    // A free-to-play build asks for no game mode: play starts the chapter in the build's own mode.
    arm();
    return TapWhenReachable("menu_button_play", kMenuTimeout);
  }
  if (!TapWhenReachable("menu_button_play", kMenuTimeout)) return false;
  if (!TapWhenReachable("obj_dialog_gamemode_" + options_.mode + "_check", kMenuTimeout)) return false;
  if (options_.mode == "custom" && !TapWhenReachable("dialog_gamemode_custom_button_center", kMenuTimeout))
    return false;
  arm();
  return TapWhenReachable("dialog_gamemode_button_center", kMenuTimeout);
}

bool BotRun::Play() {
  // The bonus chapter is played in a track of its own, after the main story: a saved game of the main story meets
  // the main story's end first.
  const bool own_track = host_.ChapterTrack(options_.chapter) != "std";
  double t = 0;
  bool outro = false, reached = false;
  for (; t < options_.limit; t += 1) {
    Command("wait 1");
    const Json& g = engine_.profiles.Global();
    const Json current = g.value("currentprogress", Json("std"));
    const Json::json_pointer chapter("/progress/" + (current.is_string() ? current.get<std::string>() : "std") +
                                     "/common/chapter");
    const Json now = g.contains(chapter) ? g.at(chapter) : Json();
    // A saved game is played in the chapter asked for (one already past it stands at its outro); a new game
    // meets the chapters before it first, and their ends are not its outro.
    if (!reached && now.is_string()) {
      const std::string c = now.get<std::string>();
      reached = (options_.mode.empty() && !own_track) || c == options_.chapter;
      const std::string played = reached ? options_.chapter : c;
      if (chapters_.empty() || chapters_.back() != played) chapters_.push_back(played);
    }
    if (!outro && reached && (story_end_ || (now.is_string() && now != options_.chapter))) outro = true;
    if (outro && (LeftFor() || story_end_)) break;
    if (host_.QuitAsked()) break;
  }
  if (!outro) {
    Fail(fmt::format("the chapter's outro was not reached ({}; {:.0f} s played)",
                     stop_.empty() ? "the bot did not stop" : "the bot stopped: " + stop_, t));
    return false;
  }
  // A next chapter whose level is missing from the build is met by a message that the story goes on later; its
  // button leads to the menu. The credits end a story; their close button leads to the menu.
  for (double w = 0; w < kOutroTimeout && !LeftFor(); w += 1) {
    for (const char* button : {kMessageButton, kCreditsClose})
      if (WhyUnreachable(engine_, button).empty()) Command(std::string("tap ") + button);
    Command("wait 1");
  }
  return true;
}

void BotRun::Check() {
  const Json& g = engine_.profiles.Global();
  // A new game passes only in the mode it was asked for.
  if (!options_.mode.empty()) {
    const char* const modes[] = {"casual", "advanced", "hardcore", "custom"};
    const Json played = g.value("gamemode", Json());
    const std::optional<int> n = engine::IntFromJson(played);
    if (!n || *n < 0 || *n > 3 || modes[*n] != options_.mode)
      Fail("the game was played in the game mode " +
           (n && *n >= 0 && *n <= 3 ? std::string(modes[*n]) : played.dump()) + ", not " + options_.mode);
  }
  // Each chapter's rows in the track it is played in.
  auto track_of = [&](const std::string& chapter) -> const Json* {
    const std::string name = host_.ChapterTrack(chapter);
    if (name == "std" && left_track_.is_object()) return &left_track_;
    const Json* t = g.contains("progress") && g["progress"].contains(name) ? &g["progress"][name] : nullptr;
    return t && t->is_object() ? t : nullptr;
  };
  const Json* track = track_of(options_.chapter);
  if (!track) {
    Fail("the saved state has no story track");
    return;
  }
  // The chapters' own rows: the track holds other entries too (the tutorial's, the menus').
  size_t rows = 0;
  for (const std::string& c : chapters_.empty() ? std::vector<std::string>{options_.chapter} : chapters_) {
    // The main story's credits close its track before the bonus chapter starts: its chapters' runs check it.
    if (host_.ChapterTrack(c) != host_.ChapterTrack(options_.chapter)) continue;
    const std::vector<std::string> own = host_.ChapterEvents(c);
    if (own.empty()) Fail("the chapter " + c + " has no progress rows");
    rows += own.size();
    const Json* in = track_of(c);
    for (const std::string& row : own) {
      const Json* entry = in && in->contains(row) ? &(*in)[row] : nullptr;
      if (!entry || !entry->is_object())
        Fail("the progress row " + row + " has no entry in the track");
      else if (entry->value("done", Json(0)) != 1)
        Fail("the progress row " + row + " is not done");
    }
  }
  const Json common = track->value("common", Json::object());
  out_ << fmt::format("bot run: {} rows, chapter now {}, room {}, menu room {}\n", rows,
                      common.value("chapter", Json()).dump(), common.value("currentroom", Json()).dump(), host_.Room());
  if (!options_.next_chapter.empty() && common.value("chapter", Json()) != options_.next_chapter)
    Fail("the outro left the chapter " + common.value("chapter", Json()).dump() + ", not " + options_.next_chapter);
  if (!options_.next_room.empty() && common.value("currentroom", Json()) != options_.next_room)
    Fail("the outro left the room " + common.value("currentroom", Json()).dump() + ", not " + options_.next_room);
  if (!LeftFor()) Fail("the outro did not end in the main menu or the next chapter but in " + host_.Room());
}

bool BotRun::LeftFor() const {
  const std::string room = host_.Room();
  return room == "rm_menu" || (!options_.next_room.empty() && room == options_.next_room);
}

std::string BotRun::BonusRefused(const std::string& chapter, const Json& config) {
  // The bot goes on past the main story's credits only with "bot.auto_bonus": a chapter beyond them needs it.
  std::string track = "std";
  for (const game::Chapter& c : game::ChapterDescriptions())
    if (c.id == chapter) track = c.track;
  const Json given = config.is_object() ? config.value("bot.auto_bonus", Json()) : Json();
  if (track == "std" || given.is_null() || given == "true") return {};
  return chapter + " lies past the main story, which the bot leaves only with bot.auto_bonus=true, not " +
         (given.is_string() ? given.get<std::string>() : given.dump());
}

bool BotRun::BonusAllowed() {
  if (host_.ChapterTrack(options_.chapter) == "std") return true;
  auto& config = engine_.settings.config;
  if (std::string why = BonusRefused(options_.chapter, config); !why.empty()) {
    Fail(why);
    return false;
  }
  if (config.value("bot.auto_bonus", Json()).is_null()) {
    config["bot.auto_bonus"] = "true";
    out_ << "bot run: " << options_.chapter << " lies past the main story: bot.auto_bonus is on\n";
  }
  return true;
}

void BotRun::OutroDefaults() {
  // The run ends where the story leaves the chapter asked for: a new game goes on no further than its outro.
  const auto [level, room] = host_.ChapterNext(options_.chapter);
  if (options_.next_chapter.empty()) options_.next_chapter = level;
  if (options_.next_room.empty()) options_.next_room = room;
  // The bot stops where the story really goes on, so that a next chapter named wrongly fails the checks.
  stop_level_ = level.empty() ? options_.next_chapter : level;
}

void BotRun::TakeEveryFind(engine::Settings& settings) {
  settings.config["bot.get_collect"] = "true";
  settings.config["bot.get_screensaver"] = "true";
}

bool BotRun::Run() {
  // What the bot notes, the debug log and the level switches reach the run while it plays.
  host_.SetObserver([this](std::string_view kind, std::string_view what) {
    if (kind == "bot") Noted(std::string(what));
    if (kind == "log") Logged(std::string(what));
    if (kind == "level") Switching(std::string(what));
  });
  OutroDefaults();
  if (BonusAllowed() && Prelude()) {
    if (Play()) Check();
  }
  host_.SetObserver(nullptr);
  if (skips_ > 0) Fail(fmt::format("{} skip(s)", skips_));
  if (blind_hints_ > 0) Fail(fmt::format("{} hint press(es) that showed nothing", blind_hints_));
  if (wrong_hints_ > 0) Fail(fmt::format("{} hint ring(s) on what cannot be done now", wrong_hints_));
  if (errors_ > 0) Fail(fmt::format("{} \"Error:: \" line(s), the first: {}", errors_, first_error_));
  out_ << fmt::format("bot run: {} steps, {} skip(s), {} mini-game(s) skipped by their skip button; {}\n", steps_,
                      skips_, mg_skips_, failures_.empty() ? "passed" : "FAILED")
       << std::flush;
  return failures_.empty();
}

void BotRun::Logged(const std::string& line) {
  if (!StartsWith(line, "Error:: ")) return;
  if (errors_++ == 0) first_error_ = line;
}

}  // namespace curio::app
