#include "app/monkey.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <iterator>
#include <array>
#include <filesystem>
#include <fstream>
#include <memory>
#include <map>
#include <optional>
#include <ostream>
#include <set>
#include <sstream>
#include <string_view>

#include "app/console.hpp"
#include "app/host.hpp"
#include "app/reach.hpp"
#include "engine/json_input.hpp"
#include "engine/shown_text.hpp"
#include "game/rules/keys.hpp"
#include "game/widgets/int_inventory.hpp"

namespace curio::app {

using engine::Json;
using engine::Object;

namespace {

constexpr double kScreenW = 1024, kScreenH = 768;
constexpr const char* kMainMenu = "rm_menu";
// Names a player might type: ordinary, with spaces, accented, a path, quotes, very long.
const std::array<const char*, 8> kNames = {
    "Alice", "Bob", "  Carol  ", "Zoë", "../../etc", "\"quoted\"", "a-very-long-name-that-goes-on-and-on-and-on-and-on",
    "x"};
const std::array<int, 9> kKeys = {27, 13, 32, 8, 112, 113, 116, 85, 221};
const std::array<double, 7> kWaits = {0.1, 0.3, 0.5, 1, 2, 5, 30};
const std::array<const char*, 5> kTracks = {"std", "ext", "scr", "rpl", "exp"};
constexpr const char* kInputLock = "obj_int_lock";               // the input blocker over the whole screen
constexpr const char* kWindowBack = "spr_int_window_blackback";  // the backdrop behind a window
constexpr const char* kHintButton = "obj_int_button_hint_button";
constexpr const char* kHintTeleport = "obj_int_dialog_hint_teleport";
constexpr const char* kHintHolder = "obj_hint_";  // what the hint lays over its target: obj_hint_<target>
constexpr const char* kHintSparkle = "pfx_int_effects_ho_hint_";  // a scene's sparkle: ..._<object>
constexpr const char* kLookAtHint = "#look at the hint";          // a queued step, not a command
// The taps that lead from the start and the main menu into the game: the consent, Play, the play choice's Play
// of a track, the game mode's confirmation.
bool LeadsIn(const std::string& name) {
  return name == "but_dialog_gdpr_button_accept" || name == "menu_button_play" ||
         name == "dialog_gamemode_button_center" ||
         (name.starts_with("btn_dialog_playchoice_") && name.ends_with("_play"));
}

// The platform's messages, each with fields as the platform sends them.
struct PlatformMessageKind {
  const char* message;
  std::vector<const char*> fields;
};
const std::vector<PlatformMessageKind>& PlatformMessages() {
  static const std::vector<PlatformMessageKind> kinds = {
      {engine::bridge_msg::kEnergyUpdated, {"{}", R"({"energy":5})"}},
      {engine::bridge_msg::kCoinsUpdated, {"{}", R"({"coins":120})"}},
      {engine::bridge_msg::kShopUpdated, {"{}"}},
      {engine::bridge_msg::kSignInReply,
       {R"({"source":"","result":"complete","username":"Ann","id":"42","email":"ann@example.org"})",
        R"({"source":"fb","result":"cancel"})", R"({"source":"gc","result":"error"})"}},
      {engine::bridge_msg::kInternetRestored, {"{}"}},
      {engine::bridge_msg::kNotificationInfo, {"{}"}},
      {engine::bridge_msg::kLoadingComplete, {"{}"}},
      {"Event_Level_ScreenModeToggled",
       {R"({"togglefullscreen":true,"togglewidescreen":false})",
        R"({"togglefullscreen":false,"togglewidescreen":false})"}},
      {"Event_Level_HeartbeatError", {"{}"}},
      {"Event_Level_GotoMainMenu", {"{}"}},
  };
  return kinds;
}
// Values no field expects: other types, extremes, damaged texts, deep nesting.
const std::array<const char*, 12> kHostileValues = {"null",
                                                    "[]",
                                                    "{}",
                                                    "\"\"",
                                                    "\"lots\"",
                                                    "-1",
                                                    "1e308",
                                                    "-1e308",
                                                    "true",
                                                    "\"\\u0000\\u202e\\ud800\"",
                                                    "[[[[[[[[[[[[[[[[{\"a\":[null]}]]]]]]]]]]]]]]]]",
                                                    "18446744073709551616"};

std::optional<std::string> ReadFile(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// A number that is a whole number within [lo, hi].
bool WholeIn(const Json& v, double lo, double hi) {
  if (!v.is_number()) return false;
  double d = v.get<double>();
  return d >= lo && d <= hi && d == static_cast<double>(static_cast<long long>(d));
}

// The saved state's shape: what the shell creates and every writer keeps.
std::string CheckState(const Json& g) {
  if (!g.is_object()) return "the saved state is not a table: " + g.dump().substr(0, 80);
  if (auto it = g.find("gamemode"); it != g.end() && !WholeIn(*it, 0, 3))
    return "gamemode is not 0 to 3: " + it->dump();
  if (auto it = g.find("currentprogress"); it != g.end()) {
    bool known = false;
    for (const char* t : kTracks) known = known || *it == t;
    if (!known) return "currentprogress is no progress type: " + it->dump();
  }
  if (auto it = g.find("progress"); it != g.end()) {
    if (!it->is_object()) return "progress is not a table";
    for (auto t = it->begin(); t != it->end(); ++t)
      if (!t->is_object()) return "the track " + t.key() + " is not a table";
  }
  if (auto it = g.find("inventory_autohide"); it != g.end() && !it->is_boolean())
    return "inventory_autohide is not a boolean: " + it->dump();
  if (auto it = g.find("gamemode_custom"); it != g.end()) {
    if (!it->is_object()) return "gamemode_custom is not a record";
    for (const char* k : {"hint_value", "skip_value"})
      if (auto v = it->find(k); v != it->end() && !(v->is_number() && *v >= 15 && *v <= 90))
        return std::string("gamemode_custom.") + k + " is not 15 to 90 seconds: " + v->dump();
  }
  return {};
}

}  // namespace

std::string Monkey::CheckDisk(const engine::Settings& settings, const std::vector<std::string>& names,
                              const std::string& current, bool has_state) {
  if (settings.profile_dir.empty()) return {};
  namespace fs = std::filesystem;
  fs::path dir(settings.profile_dir);
  auto index_text = ReadFile(dir / engine::Profiles::kIndexFile);
  if (!index_text) return names.empty() ? std::string() : "the profile list is not on disk";
  Json index = Json::parse(*index_text, nullptr, false);
  if (!index.is_object()) return "the profile list on disk is not a JSON record";
  Json listed = index.value("profiles", Json::array());
  if (listed != Json(names))
    return "the profile list on disk " + listed.dump() + " is not the store's " + Json(names).dump();
  bool status = current == engine::Profiles::kNoProfiles || current == engine::Profiles::kError;
  if (status) return {};
  auto file = ReadFile(dir / engine::Profiles::FileName(current));
  if (!file) return has_state ? "the current profile " + current + " has no file" : std::string();
  Json saved = Json::parse(*file, nullptr, false);
  if (!saved.is_object() || saved.value("profile", Json()) != current)
    return "the file of " + current + " is not its profile record";
  // The menu keeps some choices unsaved at closing (the game mode, the guide's page); what is on disk must
  // still be a whole, well-formed state.
  if (std::string why = CheckState(saved.value("kelm_global", Json::object())); !why.empty())
    return "the file of " + current + ": " + why;
  return {};
}

namespace {
// A mark "%param<digits>%" in what a text shows: the renderer fills in the marks of the object's parameters (an
// empty one with nothing), so one still there reads as it stands to the player.
std::string LeftMark(const std::string& shown) {
  static const std::string kMark = "%param";
  for (size_t at = shown.find(kMark); at != std::string::npos; at = shown.find(kMark, at + 1)) {
    size_t end = at + kMark.size();
    while (end < shown.size() && std::isdigit(static_cast<unsigned char>(shown[end]))) ++end;
    if (end > at + kMark.size() && end < shown.size() && shown[end] == '%') return shown.substr(at, end + 1 - at);
  }
  return {};
}

// A broken rule as the monkey reports it: what it saw, then the rule it holds.
std::string Broke(const std::string& seen, Monkey::Rule rule) {
  return seen + " (the rule: " + Monkey::Rules()[static_cast<size_t>(rule)] + ")";
}
}  // namespace

const std::vector<std::string>& Monkey::Rules() {
  static const std::vector<std::string> rules = {
      "between two commands the engine is out of every callback",
      "the saved state keeps the shape the shell gives it",
      "the store lists a profile once, whatever the case of its letters",
      "every item the inventory strip holds has its object and its slot",
      "a text on screen shows no \"%paramN%\" mark: the renderer fills each parameter in, an empty one with nothing",
      "the current profile is listed, and a store that says it has none lists none",
      "a progress row once done stays done unless its whole track starts anew or its mode rebuilds its entries "
      "(the replay and expedition tracks)",
      "the profile list on disk is the store's, and the current profile's file is its whole, well-formed record",
  };
  return rules;
}

Monkey::Monkey(engine::Settings settings, std::uint64_t seed, double step, std::ostream& out, std::ostream* trace)
    : settings_(std::move(settings)), seed_(seed), step_(step), out_(out), trace_(trace), random_(seed) {}

std::string Monkey::Check(engine::Engine& engine, const std::vector<std::string>& strip) {
  if (engine.Depth() != 0) return Broke("a callback is still running between commands", Rule::kIdle);
  if (std::string s = CheckState(engine.profiles.Global()); !s.empty()) return Broke(s, Rule::kStateShape);
  if (std::string s = CheckStore(engine.profiles.List(), engine.profiles.Current()); !s.empty()) return s;
  for (const std::string& item : strip) {
    if (!engine.scene.Exists(item)) return Broke("the inventory holds " + item + ", which has no object", Rule::kStrip);
    if (!engine.scene.Exists(game::IntInventory::HubName(item)))
      return Broke("the inventory holds " + item + " without its slot " + game::IntInventory::HubName(item),
                   Rule::kStrip);
  }
  // What each text on screen shows, as the renderer draws it. A parameter left empty is the game's own choice (a
  // count that has run out, a colour left as it is); only a mark still there is seen as a fault.
  std::vector<engine::Object*> order;
  engine.scene.DrawOrder(order);
  for (const engine::Object* o : order) {
    if (o->text.empty() && o->text_key.empty()) continue;
    double alpha = 1;
    for (const engine::Object* a = o; a; a = a->parent) alpha *= a->alpha;
    if (alpha <= 0 || !engine.scene.Shown(*o, true)) continue;
    const std::string shown = engine::ShownText(engine, o->name);
    if (const std::string mark = LeftMark(shown); !mark.empty())
      return Broke(o->name + " shows \"" + shown + "\" with " + mark + " left unfilled", Rule::kParameters);
  }
  return {};
}

std::string Monkey::CheckStore(const std::vector<std::string>& names, const std::string& current) {
  auto lower = [](std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
  };
  for (size_t i = 0; i < names.size(); ++i)
    for (size_t j = i + 1; j < names.size(); ++j)
      if (lower(names[i]) == lower(names[j]))
        return Broke("the profile " + names[j] + " is listed twice", Rule::kListedOnce);
  const bool status = current == engine::Profiles::kNoProfiles || current == engine::Profiles::kError;
  if (!status && std::find(names.begin(), names.end(), current) == names.end())
    return Broke("the current profile " + current + " is not listed", Rule::kCurrentListed);
  if (current == engine::Profiles::kNoProfiles && !names.empty())
    return Broke("the store says there are no profiles but lists " + std::to_string(names.size()),
                 Rule::kCurrentListed);
  return {};
}

Monkey::DoneRows Monkey::Done(const Json& state) {
  DoneRows out;
  if (!state.is_object()) return out;
  auto progress = state.find("progress");
  if (progress == state.end() || !progress->is_object()) return out;
  for (auto t = progress->begin(); t != progress->end(); ++t) {
    if (!t->is_object()) continue;
    for (auto row = t->begin(); row != t->end(); ++row)
      if (row->is_object() && row->value("done", Json()) == 1) out[t.key()].insert(row.key());
  }
  return out;
}

std::string Monkey::CheckKept(const DoneRows& before, const DoneRows& now) {
  static const std::set<std::string> kNone;
  // The replay and expedition modes make an entry anew when its scene is chosen again or their room rebuilds it.
  static const std::set<std::string> kRebuilt = {"rpl", "exp"};
  for (const auto& [track, rows] : before) {
    if (kRebuilt.count(track)) continue;
    auto it = now.find(track);
    const std::set<std::string>& kept = it == now.end() ? kNone : it->second;
    std::string lost;
    bool any_kept = false;
    for (const std::string& row : rows) {
      if (kept.count(row))
        any_kept = true;
      else if (lost.empty())
        lost = row;
    }
    if (any_kept && !lost.empty())
      return Broke("the progress row " + track + "/" + lost + " was done and is no longer", Rule::kRowsKept);
  }
  return {};
}

std::vector<std::string> Monkey::Prelude(engine::Engine& engine) const {
  if (!continue_game_) return {};
  const Json& g = engine.profiles.Global();
  auto it = g.find("currentprogress");
  const std::string track = it != g.end() && it->is_string() ? it->get<std::string>() : "std";
  return {"wait 30", "tap menu_button_play", "wait 0.5", "tap btn_dialog_playchoice_" + track + "_play", "wait 7"};
}

std::string Monkey::PlatformMessage() {
  const auto& kinds = PlatformMessages();
  const PlatformMessageKind& kind = kinds[random_.Int(0, int(kinds.size()) - 1)];
  const std::string good = kind.fields[random_.Int(0, int(kind.fields.size()) - 1)];
  const int how = random_.Int(0, 3);
  if (how < 2) return fmt::format("send {} {}", kind.message, good);
  const std::string bad = kHostileValues[random_.Int(0, int(kHostileValues.size()) - 1)];
  if (how == 2) return fmt::format("send {} {}", kind.message, bad);
  // One field of a well-formed message made hostile (a new one when it has none).
  Json fields = Json::parse(good);
  std::string key = "value";
  if (!fields.empty()) {
    auto it = fields.begin();
    std::advance(it, random_.Int(0, int(fields.size()) - 1));
    key = it.key();
  }
  const std::string head = fields.dump();
  std::string body = head.size() > 2 ? head.substr(1, head.size() - 2) + "," : std::string();
  // Text, not a record: a hostile value may be deeper or larger than a record built here would hold.
  return fmt::format("send {} {{{}\"{}\":{}}}", kind.message, body, key, bad);
}

std::string Monkey::FollowHint(engine::Engine& engine) {
  const std::vector<std::string> reach = Reachable(engine);
  auto reachable = [&](const std::string& n) { return std::find(reach.begin(), reach.end(), n) != reach.end(); };
  if (reachable(kHintTeleport)) return std::string("tap ") + kHintTeleport;
  const std::vector<std::string> items = Draggable(engine);
  std::vector<Object*> order;
  engine.scene.DrawOrder(order);
  std::string item, place;
  for (const Object* o : order) {
    // The ring over a target, or in a hidden-object scene the sparkle on it.
    std::string target;
    for (std::string_view mark : {kHintHolder, kHintSparkle})
      if (o->name.starts_with(mark)) target = o->name.substr(mark.size());
    if (target.empty()) continue;
    if (std::find(items.begin(), items.end(), target) != items.end())
      item = target;
    else if (engine.scene.Exists(target))
      place = target;
  }
  if (!item.empty() && !place.empty()) return "drop " + item + " " + place;
  if (!place.empty() && reachable(place)) return "tap " + place;
  // A target under something else is tapped where the ring stands, as a finger would.
  if (const Object* o = place.empty() ? nullptr : engine.scene.Find(place)) {
    const engine::Rect r = engine.scene.ScreenRect(*o, true);
    const double x = r.x + r.w / 2, y = r.y + r.h / 2;
    if (r.w > 0 && r.h > 0 && WhyOffScreen(engine, {x, y}).empty()) return fmt::format("tap {:.0f} {:.0f}", x, y);
  }
  return {};
}

std::string Monkey::NextCommand(engine::Engine& engine, bool takes_text) {
  while (!queued_.empty()) {
    std::string next = std::move(queued_.front());
    queued_.pop_front();
    if (next != kLookAtHint) return next;
    std::string follow = FollowHint(engine);
    if (!follow.empty()) return follow;
    // The hint showed nothing: it is still charging, and a player waits for it.
    return fmt::format("wait {}", random_.Int(10, 60));
  }
  int roll = random_.Int(0, 99);
  // Now and then the hint: pressed, given its time to show, and followed.
  if (roll >= 80) {
    const std::vector<std::string> reach = Reachable(engine);
    if (std::find(reach.begin(), reach.end(), kHintButton) != reach.end()) {
      queued_ = {"wait 1.5", kLookAtHint};
      return std::string("tap ") + kHintButton;
    }
    if (std::string follow = FollowHint(engine); !follow.empty()) return follow;
  }
  if (roll >= 76 && roll < 80) return PlatformMessage();
  if (takes_text && roll < 30) {
    if (roll < 20) return std::string("type ") + kNames[random_.Int(0, int(kNames.size()) - 1)];
    return "enter";
  }
  if (roll < 50) {
    std::vector<std::string> reach = Reachable(engine);
    // Back at the main menu, the walk mostly goes (back) into the game.
    if (roll < 40)
      for (const std::string& in : reach)
        if (LeadsIn(in)) return "tap " + in;
    // While the input lock is up, taps do nothing and time stands still between commands: a player waits.
    if (std::find(reach.begin(), reach.end(), kInputLock) != reach.end() && roll < 40)
      return fmt::format("wait {}", kWaits[random_.Int(0, 3)]);
    // Mostly on what does something: a window's backdrop and the input lock take taps and do nothing.
    if (roll < 40) std::erase_if(reach, [](const std::string& n) { return n == kInputLock || n == kWindowBack; });
    if (!reach.empty()) return "tap " + reach[random_.Int(0, int(reach.size()) - 1)];
  }
  if (roll < 58) return fmt::format("tap {} {}", random_.Int(0, int(kScreenW) - 1), random_.Int(0, int(kScreenH) - 1));
  if (roll < 66) {
    // An item from the strip onto what a tap reaches, onto anything shown (a scene's drop places take no tap)
    // or onto a point.
    std::vector<std::string> items = Draggable(engine);
    if (!items.empty()) {
      const std::string& item = items[random_.Int(0, int(items.size()) - 1)];
      int where = random_.Int(0, 9);
      std::vector<std::string> onto = where < 3   ? Reachable(engine)
                                      : where < 8 ? Shown(engine)
                                                  : std::vector<std::string>{};
      // Mostly onto a place that takes some item (a scene's "<object>_use_<item>"), so that items get used.
      if (where >= 3 && where < 6)
        std::erase_if(onto, [](const std::string& n) { return n.find("_use_") == std::string::npos; });
      if (!onto.empty()) return "drop " + item + " " + onto[random_.Int(0, int(onto.size()) - 1)];
      return fmt::format("drop {} {} {}", item, random_.Int(0, int(kScreenW) - 1), random_.Int(0, int(kScreenH) - 1));
    }
  }
  if (roll < 71) {
    int key = random_.Int(0, 3) == 0 ? random_.Int(0, Console::kMaxKey) : kKeys[random_.Int(0, int(kKeys.size()) - 1)];
    return "key " + std::to_string(key);
  }
  if (roll < 73) return random_.Int(0, 1) ? "pause" : "resume";
  if (roll < 75) return fmt::format("move {} {}", random_.Int(0, int(kScreenW) - 1), random_.Int(0, int(kScreenH) - 1));
  return fmt::format("wait {}", kWaits[random_.Int(0, int(kWaits.size()) - 1)]);
}

bool Monkey::Run(long long steps) {
  long long done = 0;
  std::ostringstream quiet;  // what the console answers: the monkey only looks at the outcome
  while (done < steps && broken_.empty()) {
    walk_.clear();
    std::vector<std::string> names;
    std::string current;
    bool saved_state = false;
    {
      engine::Engine engine(settings_);
      engine.random.Seed(seed_ + static_cast<std::uint64_t>(restarts_));
      engine::ScriptedBridge* phone = nullptr;
      if (phone_bridge_) {
        auto bridge = engine::ScriptedBridge::FreeToPlay();
        phone = bridge.get();
        bridge->UseLedger(ledger_);
        bridge->SetDeliverOnTick(true);
        engine.SetBridge(std::move(bridge));
      }
      queued_.clear();
      engine.wall.Set(1'700'000'000);  // log stamps do not change the walk
      Host host(engine, trace_);
      std::optional<LedgerKeeper> ledger;
      if (phone) {
        ledger.emplace(engine, *phone);
        ledger->Start(ledger_, restarts_ == 0 ? ledger_settings_ : std::vector<std::string>());
        host.KeepLedger(&*ledger);
      }
      Console console(engine, quiet, step_);
      bool takes_text = false;  // the last text typed was taken: a text edit has the focus
      host.Attach(console);
      if (!host.Start()) {
        broken_ = "the game does not start: " + host.Problem();
        break;
      }
      // A developer key of a cheat build writes tracks anew (a new game of a chapter, say): what their rows had
      // done before it, or before the level jump that goes with it has landed, is no rule after it. The key's
      // handlers read the room before its jump leaves it.
      std::set<std::string> anew;
      struct Subscription {
        engine::Bus& bus;
        engine::Bus::SubId id;
        ~Subscription() { bus.Unsubscribe(id); }
      } keys{engine.bus, 0};
      keys.id =
          engine.bus.Subscribe(engine::msg::kCheatKeyPressed, [&anew, &host, cheat = settings_.cheat](const Json& f) {
            const std::optional<int> key =
                f.is_object() && f.contains("key") ? engine::IntFromJson(f["key"]) : std::nullopt;
            if (!cheat || !key) return;
            for (const std::string& t : game::TracksKeyStartsAnew(*key, host.Room() == kMainMenu)) anew.insert(t);
          });
      // What must hold after each command; the rows done are followed for the current profile.
      auto check = [&]() {
        // The jump that goes with the key writes its chapter's rows once more when it lands (a paused program
        // lands it later).
        const std::set<std::string> started = anew;
        if (!engine.SwitchPending()) anew.clear();
        std::string why = Check(engine, host.InventoryItems());
        if (!why.empty()) return why;
        std::string current = engine.profiles.Current();
        if (!engine.profiles.HasProfile(current)) return why;
        DoneRows now = Done(engine.profiles.Global());
        size_t rows = 0;
        for (const auto& [track, done] : now) rows += done.size();
        furthest_rows_ = std::max(furthest_rows_, rows);
        auto [seen, fresh] = done_.try_emplace(current, now);
        for (const std::string& t : started) seen->second.erase(t);
        if (!fresh) why = CheckKept(seen->second, now);
        seen->second = std::move(now);
        return why;
      };
      // Into the saved game: a tap the menu does not offer is only skipped, the walk goes on from there.
      for (const std::string& cmd : Prelude(engine)) {
        if (!broken_.empty()) break;
        walk_.push_back(cmd);
        quiet.str("");
        console.Run(cmd);
        if (std::string why = check(); !why.empty()) broken_ = fmt::format("at the start ({}): {}", cmd, why);
      }
      if (!broken_.empty()) break;
      // The script, in the first run only: the walk goes on from where it leaves the game, or, after its `quit`,
      // in the next run.
      bool script_quit = false;
      if (restarts_ == 0)
        for (size_t i = 0; i < script_.size() && broken_.empty() && !script_quit; ++i) {
          walk_.push_back(script_[i]);
          quiet.str("");
          console.SetLine(static_cast<int>(i) + 1);
          const Console::Outcome outcome = console.Run(script_[i]);
          console.SetLine(0);
          script_quit = outcome == Console::Outcome::Quit;
          if (outcome == Console::Outcome::Failed)
            broken_ = "the script failed: " + quiet.str();
          else if (std::string why = check(); !why.empty())
            broken_ = fmt::format("in the script ({}): {}", script_[i], why);
        }
      if (!broken_.empty()) break;
      // Ends a run now and then, so that what a closed program leaves on disk is checked too.
      long long life = random_.Int(200, 1200);
      if (script_quit) life = 0;
      for (long long i = 0; i < life && done < steps; ++i, ++done) {
        std::string cmd = NextCommand(engine, takes_text || random_.Int(0, 9) == 0);
        walk_.push_back(cmd);
        quiet.str("");
        Console::Outcome outcome = console.Run(cmd);
        if (cmd.rfind("type ", 0) == 0 || cmd == "enter")
          takes_text = outcome == Console::Outcome::Ok && cmd != "enter";
        if (std::string why = check(); !why.empty()) {
          broken_ = fmt::format("step {} ({}): {}", done + 1, cmd, why);
          break;
        }
        if (host.QuitAsked()) break;
      }
      if (!broken_.empty()) break;
      host.Close();
      names = engine.profiles.List();
      current = engine.profiles.Current();
      for (const std::string& a : engine.profiles.Actions())
        saved_state = saved_state || a == "save " + current + " ok";
      if (std::string why = check(); !why.empty()) broken_ = "at close: " + why;
    }
    if (broken_.empty()) {
      if (std::string why = CheckDisk(settings_, names, current, saved_state); !why.empty())
        broken_ = fmt::format("after the run that ended at step {}: {}", done, Broke(why, Rule::kDisk));
    }
    if (broken_.empty() && done < steps) ++restarts_;
  }
  if (broken_.empty()) {
    out_ << fmt::format("monkey: {} steps from seed {}, {} restarts, at most {} progress rows done; every check held\n",
                        done, seed_, restarts_, furthest_rows_);
    return true;
  }
  out_ << "monkey: seed " << seed_ << ", " << broken_ << "\n";
  out_ << "# the walk of the last run, as a script (after " << restarts_ << " restarts on the same profile folder):\n";
  for (const std::string& c : walk_) out_ << c << "\n";
  return false;
}

}  // namespace curio::app
