/*
 * Runs one-line text commands that drive a game by simulated input, print what came of them and
 * check expectations. Loop feeds lines to Run, which splits off the command word, checks its
 * arguments and calls the engine's input, scene, bus or clock, while Expect handles the checks. A
 * refused command goes through Fail, which prints the reason and yields Outcome::Failed, and a
 * script stops there. Drops and drags share a two-step pattern: Look must take its snapshot before
 * the input happens, and DropOutcome then compares the engine with it. Text that may carry private
 * fields is masked before it is echoed or reported.
 */
#include "app/console.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <iostream>
#include <sstream>
#include <string_view>

#include <fmt/format.h>

#include "app/reach.hpp"
#include "app/script_options.hpp"
#include "engine/json_input.hpp"
#include "engine/mask.hpp"
#include "engine/shown_text.hpp"

namespace curio::app {

using engine::Json;
using engine::Object;

namespace {

// The text is written by hand beside the code it describes. Run checks against kMaxWait and
// kMaxKey and sets the default line count of log itself, so a change to any of those, or to the
// forms Run and Expect accept, needs an edit here too.
constexpr const char* kHelp =
    "Time stands still between commands: only wait moves the simulated clock.\n"
    "  tap <object> | tap <x> <y>      press and release, one rule for both: a point goes to what shown lists\n"
    "                                  there; a tap by name goes to the object's centre, else to a part of it\n"
    "                                  nothing covers, and is refused when the object is missing, hidden, takes\n"
    "                                  no input, lies wholly off the screen or is covered wholly; a point off\n"
    "                                  the screen is refused too; the line names what took the press (and what\n"
    "                                  the reach rule foresaw, where that differs)\n"
    "  drop <item> <object> | drop <item> <x> <y>   says whether the drop took the item (for a game piece: what\n"
    "                                  it changed on screen and what played)\n"
    "  drag <x1> <y1> <x2> <y2> [<x3> <y3> ...]   a finger presses at the first point, moves through each\n"
    "                                  point in turn and lets go at the last, through the same hit testing as a\n"
    "                                  tap: what lies under the press is carried and dropped (else pressed and\n"
    "                                  released)\n"
    "  move <x> <y>                    the pointer moves (hover)\n"
    "  key <code>                      a key press, a key code from 0 to 255 (F1 is 112, Escape 27)\n"
    "  key alt <code>                  the same with Alt held (Alt+F1 shows the cheat panel of cheat builds)\n"
    "  type <text>, enter              text into the focused text edit, and confirm it\n"
    "  wait <seconds>                  advance the simulated clock (at most 86400 seconds at once)\n"
    "  tree [object]                   the scene below an object (every root when none), with flags, alpha,\n"
    "                                  picture, frames and the text it shows\n"
    "  shown                           the objects a tap reaches now, each with the rectangle a finger can touch\n"
    "                                  and, where something over part of it takes the press, \"under\" each such\n"
    "                                  object with the part it covers\n"
    "  state [key | /pointer]          the saved state, or a part of it\n"
    "  log [n]                         the last n lines of the debug log (20)\n"
    "  send <message> [json]           a message on the bus\n"
    "  pause, resume                   the application goes to the background and comes back\n"
    "  back                            the device's back key\n"
    "  expect room <name>              the room on screen\n"
    "  expect zone <name>              the zoom zone open in it\n"
    "  expect profile <name>           the current profile\n"
    "  expect shown <object>           a tap reaches the object\n"
    "  expect hidden <object>          a tap does not reach the object\n"
    "  expect state <pointer> <json>   a part of the saved state (\"/gamemode\" or \"gamemode\")\n"
    "  expect log <text>               a debug log line contains the text\n"
    "  expect text <object> <text>     the text the object shows (its own, else its key's, filled in)\n"
    "  expect cursor <shape>           the cursor up: its number or its picture's name (cursor_hand, none)\n"
    "  expect no-errors                no \"Error:: \" line in the debug log\n"
    "  help, quit\n"
    "In a script a failed command (an expectation not met, an unknown object, a bad argument) is reported with\n"
    "its line number and ends the run with exit code 1.\n";

// The first line at the prompt: a newcomer's first look (`shown`) finds nothing, since nothing has opened yet.
constexpr const char* kGreeting =
    "Time stands still between commands and moves only with wait <seconds>; help lists the commands.\n";

// How each command is given, for a line that gives it wrongly.
const char* Usage(const std::string& cmd) {
  // Run looks here after no branch accepted the line, so a name in this table means a known
  // command with the wrong arguments. The subcommands of expect are not listed, since Expect
  // prints its own usage.
  static const std::pair<const char*, const char*> usages[] = {
      {"tap", "tap <object> | tap <x> <y>"},
      {"drop", "drop <item> <object> | drop <item> <x> <y>"},
      {"drag", "drag <x1> <y1> <x2> <y2> [<x3> <y3> ...]"},
      {"move", "move <x> <y>"},
      {"key", "key <code> | key alt <code>"},
      {"type", "type <text>"},
      {"enter", "enter"},
      {"wait", "wait <seconds>"},
      {"tree", "tree [object]"},
      {"shown", "shown"},
      {"state", "state [key | /pointer]"},
      {"send", "send <message> [json]"},
      {"pause", "pause"},
      {"resume", "resume"},
      {"log", "log [n]"},
      {"back", "back"},
  };
  for (const auto& [name, usage] : usages)
    if (cmd == name) return usage;
  // Null tells Run that the word is no command it can explain, and it answers with "unknown
  // command" instead of a usage line.
  return nullptr;
}

// What took a tap's press as it happened (after any hand-on) and, where that is not what the reach rule foresaw,
// the forecast too.
std::string TookLine(const std::string& took, const std::string& forecast) {
  // An empty name stands for "nothing" on both sides. With took "door" and forecast "door" the
  // line is just "door"; with an empty forecast it becomes "door (the reach rule foresaw
  // nothing)".
  std::string line = took.empty() ? "nothing" : took;
  if (took != forecast)
    line += " (the reach rule foresaw " + (forecast.empty() ? std::string("nothing") : forecast) + ")";
  return line;
}

// A finite number, the whole word.
bool Real(const std::string& s, double& v) {
  const char* end = s.data() + s.size();
  // from_chars stops at the first character that does not fit, so "10px" parses 10 but leaves p
  // short of end and is refused. It also reads "inf" and "nan", which is why the result must still
  // pass isfinite.
  auto [p, ec] = std::from_chars(s.data(), end, v);
  return ec == std::errc() && p == end && std::isfinite(v);
}

// A whole number in [lo, hi], the whole word.
bool Whole(const std::string& s, long long lo, long long hi, long long& v) {
  const char* end = s.data() + s.size();
  // A number too large for long long comes back as an error code rather than a wrapped value, so
  // the range check sees real values. "12.5" fails because parsing stops at the point.
  auto [p, ec] = std::from_chars(s.data(), end, v);
  return ec == std::errc() && p == end && v >= lo && v <= hi;
}

// The text after the first `words` words of the line, with its inner spaces kept.
std::string Rest(const std::string& line, int words) {
  // The count includes the command word itself: for "expect profile Ann Lee", two words are
  // skipped and "Ann Lee" is returned. With zero words the result is the line trimmed at both
  // ends, and a line with too few words gives an empty string.
  size_t i = 0;
  for (int w = 0; w < words; ++w) {
    i = line.find_first_not_of(" \t", i);
    if (i == std::string::npos) return {};
    i = line.find_first_of(" \t", i);
    if (i == std::string::npos) return {};
  }
  i = line.find_first_not_of(" \t", i);
  if (i == std::string::npos) return {};
  std::string r = line.substr(i);
  while (!r.empty() && (r.back() == ' ' || r.back() == '\t' || r.back() == '\r')) r.pop_back();
  return r;
}

// JSON typed at the console, or discarded; nested as deep as the loaders refuse, it would overflow the stack
// when traced or copied.
Json Typed(std::string_view text) {
  // A discarded value marks text that did not parse, which callers must test with is_discarded
  // before use. The word null is valid JSON and comes back as an ordinary null, not as a failure.
  engine::JsonFault fault;
  std::optional<Json> j = engine::ParseJson(text, fault);
  return j ? std::move(*j) : Json(Json::value_t::discarded);
}

// A JSON pointer from "/a/b" or a bare key ("gamemode"); nullopt when it is not one.
std::optional<Json::json_pointer> Pointer(const std::string& s) {
  // "gamemode" becomes "/gamemode" and "a/b" becomes "/a/b". An empty string is left as it is,
  // because the empty pointer is valid and names the whole document.
  std::string p = s.empty() || s[0] == '/' ? s : "/" + s;
  // The constructor throws on a malformed escape, such as a "~" not followed by 0 or 1. Turning
  // that into nullopt lets the caller report a bad argument instead of ending the run.
  try {
    return Json::json_pointer(p);
  } catch (const Json::exception&) {
    return std::nullopt;
  }
}

// The result points into j, so it holds only as long as j is neither changed nor destroyed. A
// lookup that throws counts as absent, the same as a path that leads nowhere.
const Json* At(const Json& j, const Json::json_pointer& p) {
  try {
    return j.contains(p) ? &j.at(p) : nullptr;
  } catch (const Json::exception&) {
    return nullptr;
  }
}

// The command as the console echoes, traces and reports it: masked as every message and log line is, fields that
// do not parse included.
std::string Shown(const std::string& text) {
  std::istringstream in(text);
  std::string cmd, message;
  // Field-wise masking needs a message name, so a bare "send" takes the plain route along with the
  // other commands.
  if (!(in >> cmd >> message) || cmd != "send") return engine::MaskedText(text);
  const std::string rest = Rest(text, 2);
  Json fields = Typed(rest);
  if (rest.empty()) return "send " + message;
  if (fields.is_discarded()) return "send " + message + " " + engine::MaskedText(rest, message);
  return "send " + message + " " + engine::MaskedFields(message, fields).dump();
}

}  // namespace

// A step of zero, a negative one, NaN or infinity is replaced by 0.1. Wait adds the step to its
// counter until the time is used up, so a zero step would keep it looping for good.
Console::Console(engine::Engine& engine, std::ostream& out, double step)
    : engine_(engine), out_(out), step_(step > 0 && std::isfinite(step) ? step : 0.1) {}

// The returned Outcome::Failed lets callers write "return Fail(...)". line_ is above zero only
// while Loop runs a script line, so messages at the prompt carry no line number.
Console::Outcome Console::Fail(const std::string& message) {
  ++failures_;
  if (line_ > 0) out_ << "line " << line_ << ": ";
  out_ << engine::MaskedText(message) << "\n";
  return Outcome::Failed;
}

void Console::Wait(double seconds) {
  // The last step is cut to what is left: 0.25 seconds at a step of 0.1 advances by 0.1, 0.1 and
  // about 0.05. The small slack absorbs rounding, since ten additions of 0.1 give slightly less
  // than 1 and would otherwise cause an extra, almost empty step.
  for (double t = 0; t < seconds - 1e-9; t += step_) engine_.Advance(std::min(step_, seconds - t));
}

void Console::Tree(const std::string& name, int depth) {
  // An unknown name prints nothing here, so Run checks the name first when the user gave one. The
  // recursion also passes names, which means that each child is looked up again in the scene.
  Object* o = engine_.scene.Find(name);
  if (!o) return;
  auto r = engine_.scene.ScreenRect(*o, true);
  out_ << std::string(depth * 2, ' ') << o->name << (o->visible ? "" : " hidden") << (o->active ? "" : " inactive")
       << (o->input ? "" : " noinput") << " [" << r.x << "," << r.y << " " << r.w << "x" << r.h << "]";
  // From here on a property is printed only when it departs from the plain case, so a fully opaque
  // object without a picture, frames or text shows just its name, flags and rectangle.
  if (o->alpha != 1) out_ << " alpha=" << o->alpha;
  if (!o->picture.empty()) out_ << " picture=" << o->picture;
  if (!o->more->sequence.empty())
    out_ << " frames=" << o->more->sequence << (engine_.anim.FramesPlaying(o->name) ? " playing" : "");
  // What a text object shows: its own text or its key's, with the parameters filled in.
  if (!o->text_key.empty()) out_ << " text=" << o->text_key;
  if (const std::string shown = engine::ShownText(engine_, o->name); !shown.empty()) out_ << " \"" << shown << "\"";
  out_ << "\n";
  for (Object* c : o->children) Tree(c->name, depth + 1);
}

namespace {
// An object's look as a drop's report compares it: whether it is seen, its picture and its text.
bool SeenNow(const engine::Scene& scene, const Object& o) { return o.alpha > 0 && scene.Shown(o, true); }

// The layout is the seen flag, the picture and the text with bars between them, as in
// "1|door_open|Exit". SameLook reads this layout by position, so the two must change together.
void AppendLook(std::string& out, bool seen, const Object& o) {
  out += seen ? '1' : '0';
  out += '|';
  out += o.picture;
  out += '|';
  out += o.text;
}

// Whether `look` (as AppendLook wrote it) is the object's look now, compared piece by piece in place.
bool SameLook(std::string_view look, bool seen, const Object& o) {
  // The 3 counts the flag and the two bars. Comparing the total length first makes the indexing
  // below stay in bounds, and as the picture's length comes from the object, a bar inside a
  // picture or text cannot shift the split.
  const size_t size = 3 + o.picture.size() + o.text.size();
  if (look.size() != size || look[0] != (seen ? '1' : '0') || look[1] != '|') return false;
  look.remove_prefix(2);
  if (look.substr(0, o.picture.size()) != o.picture || look[o.picture.size()] != '|') return false;
  return look.substr(o.picture.size() + 1) == o.text;
}
}  // namespace

// The flights and sounds are remembered as counts of the request lists; DropOutcome treats
// whatever lies beyond those counts as caused by the drop. The looks cost a pass over the whole
// scene, so they are left out for inventory items, whose report does not use them.
Console::Before Console::Look(bool looks) const {
  Before b;
  b.flights = engine_.transporter.Requests().size();
  b.sounds = engine_.audio.Requests().size();
  b.saved = engine_.profiles.Global();
  if (!looks) return b;
  std::vector<Object*> order;
  engine_.scene.DrawOrder(order);
  b.looks.reserve(order.size());
  b.by_object.reserve(order.size());
  b.bytes.reserve(order.size() * 64);
  for (const Object* o : order) {
    // Entries hold offsets into one shared string rather than pointers, because the string may
    // move as it grows. A first object "door" with picture "d.png" and no text has its name at 0
    // with size 4 and its look "1|d.png|" at 4 with size 8, so the next object starts at 12.
    Before::Entry e{o, static_cast<std::uint32_t>(b.bytes.size()), static_cast<std::uint32_t>(o->name.size()), 0, 0};
    b.bytes += o->name;
    e.look = static_cast<std::uint32_t>(b.bytes.size());
    AppendLook(b.bytes, SeenNow(engine_.scene, *o), *o);
    e.look_size = static_cast<std::uint32_t>(b.bytes.size() - e.look);
    b.by_object.emplace_back(o, static_cast<std::uint32_t>(b.looks.size()));
    b.looks.push_back(e);
  }
  // Sorted by object address so that DropOutcome can find an object by binary search. The index
  // stored beside the address leads to its entry in looks, which keeps draw order.
  std::sort(b.by_object.begin(), b.by_object.end());
  return b;
}

std::string Console::DropOutcome(const std::string& item, const Json& answer, const Before& before) {
  const auto& requests = engine_.transporter.Requests();
  bool back = false;
  // The start is clamped to the list's present size, so a list that has become shorter since the
  // snapshot is simply not read. The sounds are read in the same way further down.
  for (size_t i = std::min(before.flights, requests.size()); i < requests.size(); ++i)
    if (requests[i].action == "move" && requests[i].kind == engine::TransKindName(engine::TransKind::CursorToInventory))
      back = true;
  if (item.rfind("inv_", 0) == 0) {
    // An item with uses left flies back after its use too: a handler's yes or no decides, else the use shows in
    // the saved state.
    const bool taken = answer.is_boolean() ? answer.get<bool>() : !back || engine_.profiles.Global() != before.saved;
    if (!taken) return "not taken" + (back ? ": " + item + " flies back to the inventory" : std::string());
    std::string said = answer.is_null() || answer.is_boolean() ? std::string() : " (answered " + answer.dump() + ")";
    return "taken" + said + (back ? "; " + item + " goes back to the inventory" : std::string());
  }
  // A game piece: its handler's answer only says whether the game let go of it, so tell what the drop did.
  auto under = [this](const std::string& name, const std::string& root) {
    // The walk starts at the object itself, so an object counts as being under its own name. An
    // unknown name gives false.
    for (const Object* o = engine_.scene.Find(name); o; o = o->parent)
      if (o->name == root) return true;
    return false;
  };
  // Each object drawn now is matched with its entry before the drop by name: found through the object itself
  // when it is the one that was there, else by name (an object made anew).
  const auto name_of = [&before](const Before::Entry& e) {
    return std::string_view(before.bytes).substr(e.name, e.name_size);
  };
  std::vector<std::uint32_t> by_name;  // made on the first object not found through itself
  auto entry_named = [&](std::string_view name) -> const Before::Entry* {
    if (by_name.empty() && !before.looks.empty()) {
      // Indices are sorted rather than the entries, because by_object and matched both refer to
      // entries by their position in looks. Most drops find their objects by address and never
      // need this list.
      by_name.resize(before.looks.size());
      for (std::uint32_t i = 0; i < by_name.size(); ++i) by_name[i] = i;
      std::sort(by_name.begin(), by_name.end(),
                [&](std::uint32_t a, std::uint32_t b) { return name_of(before.looks[a]) < name_of(before.looks[b]); });
    }
    auto it = std::lower_bound(by_name.begin(), by_name.end(), name,
                               [&](std::uint32_t i, std::string_view n) { return name_of(before.looks[i]) < n; });
    return it != by_name.end() && name_of(before.looks[*it]) == name ? &before.looks[*it] : nullptr;
  };
  // One flag for each entry of the snapshot, at the same index. Entries still unmarked after the
  // pass over the scene belong to objects that are no longer drawn.
  std::vector<bool> matched(before.looks.size());
  std::vector<std::string> changed, gone;
  std::vector<Object*> order;
  engine_.scene.DrawOrder(order);
  for (const Object* o : order) {
    const Before::Entry* was = nullptr;
    // Zero is the lowest index a pair can hold, so the search lands on the pair for this address
    // if there is one. The name is compared as well, because a new object may have been given the
    // address of one that was destroyed.
    auto it = std::lower_bound(before.by_object.begin(), before.by_object.end(),
                               std::pair<const Object*, std::uint32_t>(o, 0));
    if (it != before.by_object.end() && it->first == o && name_of(before.looks[it->second]) == o->name)
      was = &before.looks[it->second];
    else
      was = entry_named(o->name);
    if (was) matched[was - before.looks.data()] = true;
    // An object with no entry in the snapshot has no earlier look to equal, so a newly drawn one
    // is reported as changed.
    const bool same = was && SameLook(std::string_view(before.bytes).substr(was->look, was->look_size),
                                      SeenNow(engine_.scene, *o), *o);
    // The developer panels of cheat builds tell of what happened; they are no part of the game's screen.
    if (!same && !under(o->name, item) && !under(o->name, engine::Scene::kApplication)) changed.push_back(o->name);
  }
  // The dropped item is left out here because the end of the report says separately whether it is
  // gone.
  for (size_t i = 0; i < before.looks.size(); ++i)
    if (!matched[i] && name_of(before.looks[i]) != item) gone.emplace_back(name_of(before.looks[i]));
  // Named in the order of their names, the changed ones before those gone.
  std::sort(changed.begin(), changed.end());
  std::sort(gone.begin(), gone.end());
  for (const std::string& name : gone) changed.push_back(name + " (gone)");
  std::vector<std::string> played;
  const auto& sounds = engine_.audio.Requests();
  for (size_t i = std::min(before.sounds, sounds.size()); i < sounds.size(); ++i)
    if (sounds[i].action == "play" && !sounds[i].path.empty()) played.push_back(engine::Audio::Key(sounds[i].path));
  std::string said;
  // Appends one clause to the report and skips empty lists. Six changed objects a to f give
  // "changes a, b, c, d and 2 more".
  auto list = [&said](const std::string& verb, const std::vector<std::string>& names) {
    if (names.empty()) return;
    constexpr size_t kNamed = 4;
    said += said.empty() ? "" : "; ";
    said += verb + " ";
    for (size_t i = 0; i < names.size() && i < kNamed; ++i) said += (i ? ", " : "") + names[i];
    if (names.size() > kNamed) said += " and " + std::to_string(names.size() - kNamed) + " more";
  };
  list("changes", changed);
  list("plays", played);
  if (engine_.profiles.Global() != before.saved)
    said += said.empty() ? "the saved state changes" : "; the saved state changes";
  // Tells where the piece itself ended up, whatever else changed. A piece that exists and is not
  // below the transporter's root adds nothing, so the report may be just "nothing happens".
  std::string where;
  if (!engine_.scene.Exists(item))
    where = "; " + item + " is gone";
  else if (under(item, engine::Scene::kTransporter))
    where = "; " + item + " stays on the pointer";
  return (said.empty() ? std::string("nothing happens") : "done: " + said) + where;
}

Console::Outcome Console::Expect(const std::vector<std::string>& a, const std::string& line) {
  // The words in a leave out "expect", while the line still has it. Counts given to Rest are
  // therefore one higher than the index into a: the text after a[0] is Rest(line, 2).
  const std::string what = a.empty() ? std::string() : a[0];
  if (what == "room" && a.size() == 2) {
    // A query that was not set reads as an empty name. The expected name is a word of the line and
    // cannot be empty, so the check then fails and reports that there is no room.
    std::string room = room_query_ ? room_query_() : std::string();
    if (room == a[1]) return Outcome::Ok;
    return Fail("expect room " + a[1] + ": found " + (room.empty() ? "no room" : room));
  }
  if (what == "zone" && a.size() == 2) {
    std::string zone = zone_query_ ? zone_query_() : std::string();
    if (zone == a[1]) return Outcome::Ok;
    return Fail("expect zone " + a[1] + ": found " + (zone.empty() ? "no zone open" : zone));
  }
  if (what == "profile" && a.size() >= 2) {
    // The name is taken from the line and not from a[1], so that a profile name with spaces is
    // compared whole.
    std::string want = Rest(line, 2), current = engine_.profiles.Current();
    if (current == want) return Outcome::Ok;
    return Fail("expect profile " + want + ": found " + current);
  }
  if ((what == "shown" || what == "hidden") && a.size() == 2) {
    // Both checks rest on the same rule that guards tap, so "hidden" is met by any reason that
    // rule gives, not just by an invisible object.
    std::string why = WhyUnreachable(engine_, a[1]);
    if (what == "shown" && !why.empty()) return Fail("expect shown " + a[1] + ": " + why);
    if (what == "hidden" && why.empty()) return Fail("expect hidden " + a[1] + ": a tap reaches it");
    return Outcome::Ok;
  }
  if (what == "state" && a.size() >= 3) {
    auto pointer = Pointer(a[1]);
    if (!pointer) return Fail("expect state: " + a[1] + " is not a JSON pointer (like /gamemode)");
    std::string text = Rest(line, 3);
    Json want = Typed(text);
    if (want.is_discarded()) return Fail("expect state " + a[1] + ": " + text + " is not JSON");
    const Json* found = At(engine_.profiles.Global(), *pointer);
    // The comparison is by JSON value: 2 equals 2.0, but the string \"2\" does not equal 2. An
    // absent entry fails even when null is expected, because there is nothing to compare.
    if (found && *found == want) return Outcome::Ok;
    return Fail("expect state " + a[1] + " " + want.dump() + ": found " + (found ? found->dump() : "nothing"));
  }
  if (what == "log" && a.size() >= 2) {
    std::string text = Rest(line, 2);
    for (const auto& l : engine_.log.Lines())
      if (l.find(text) != std::string::npos) return Outcome::Ok;
    return Fail("expect log " + text + ": no log line has it");
  }
  if (what == "text" && a.size() >= 2) {
    // Checked first so that a missing object is not mistaken for one that shows no text. Leaving
    // out the expected text is allowed and means that the object must show nothing.
    if (!engine_.scene.Exists(a[1])) return Fail("expect text " + a[1] + ": there is no such object");
    const std::string want = Rest(line, 3), shown = engine::ShownText(engine_, a[1]);
    if (shown == want) return Outcome::Ok;
    return Fail("expect text " + a[1] + " " + want + ": it shows \"" + shown + "\"");
  }
  if (what == "cursor" && a.size() == 2) {
    // By the number the shape is set by or by its picture's name ("cursor_hand"; "none" for the hidden cursor).
    const int current = engine_.cursor.Current();
    const engine::Cursor::Shape* shape = engine_.cursor.Find(current);
    std::string picture = shape ? shape->picture : std::string();
    // The folder part is dropped, so "ui/cursor_hand" is matched as "cursor_hand". Without a slash
    // rfind gives npos, which plus one wraps to 0 and keeps the whole name.
    picture = picture.empty() ? std::string("none") : picture.substr(picture.rfind('/') + 1);
    if (current >= 0 && (a[1] == std::to_string(current) || a[1] == picture)) return Outcome::Ok;
    return Fail("expect cursor " + a[1] + ": found " +
                (current < 0 ? std::string("no cursor set") : std::to_string(current) + " " + picture));
  }
  if (what == "no-errors" && a.size() == 1) {
    int n = 0;
    const std::string* first = nullptr;
    // The prefix must stand at the start of the line, unlike in "expect log", which looks
    // anywhere. The counter rises on each matching line, but the pointer is set at the first one
    // alone.
    for (const auto& l : engine_.log.Lines())
      if (l.rfind("Error:: ", 0) == 0 && n++ == 0) first = &l;
    if (n == 0) return Outcome::Ok;
    return Fail("expect no-errors: " + std::to_string(n) + " error line(s), the first: " + *first);
  }
  return Fail(
      "expect: give room <name>, zone <name>, profile <name>, shown <object>, hidden <object>, state <pointer> <json>, "
      "log <text>, "
      "text <object> <text>, cursor <number or picture> or no-errors");
}

Console::Outcome Console::Run(const std::string& line) {
  std::istringstream in(line);
  std::string cmd;
  // Blank lines and comment lines succeed without doing anything, so a script may hold them
  // freely.
  if (!(in >> cmd) || cmd[0] == '#') return Outcome::Ok;
  std::vector<std::string> a;
  for (std::string w; in >> w;) a.push_back(w);
  double x = 0, y = 0;
  long long n = 0;
  // Reads a[i] and a[i + 1] into x and y, so the caller must have checked that both words exist.
  // On failure the message has already been printed, and the caller just passes the outcome on.
  auto point = [&](size_t i) {
    if (!Real(a[i], x)) return Fail(cmd + ": x " + a[i] + " is not a finite number");
    if (!Real(a[i + 1], y)) return Fail(cmd + ": y " + a[i + 1] + " is not a finite number");
    return Outcome::Ok;
  };

  if (cmd == "quit" || cmd == "exit") return Outcome::Quit;
  if (cmd == "help") {
    out_ << kHelp;
  } else if (cmd == "tap" && a.size() == 1) {
    if (std::string why = WhyUnreachable(engine_, a[0]); !why.empty()) return Fail("tap " + a[0] + ": " + why);
    // Its centre, or where a finger touches it when something lies over its centre.
    const engine::Point at = game::TapPoint(engine_, engine_.scene.At(a[0])).value_or(engine::Point{});
    // The forecast has to be made before the tap, since the tap's handlers may move, hide or
    // remove objects and the same point could then lead elsewhere.
    const std::string forecast = Reaches(at);
    engine_.input.Tap(at.x, at.y);
    out_ << "tap " << a[0] << " -> " << TookLine(engine_.input.Took(), forecast) << "\n";
  } else if (cmd == "tap" && a.size() == 2) {
    if (point(0) == Outcome::Failed) return Outcome::Failed;
    if (std::string why = WhyOffScreen(engine_, {x, y}); !why.empty()) return Fail("tap: " + why);
    const std::string forecast = Reaches({x, y});
    engine_.input.Tap(x, y);
    out_ << "tap -> " << TookLine(engine_.input.Took(), forecast) << "\n";
  } else if (cmd == "drop" && (a.size() == 2 || a.size() == 3)) {
    const Object* item = engine_.scene.Find(a[0]);
    if (!item) return Fail("drop: there is no object " + a[0]);
    if (!item->drag) return Fail("drop: " + a[0] + " cannot be dragged");
    if (std::string why = WhyUnreachable(engine_, a[0]); !why.empty()) return Fail("drop: " + why);
    // Taken before any input is sent, or the drop's own effects would be part of the state it is
    // compared with.
    const Before before = Look(a[0].rfind("inv_", 0) != 0);
    if (a.size() == 2) {
      const Object* target = engine_.scene.Find(a[1]);
      if (!target) return Fail("drop: there is no object " + a[1]);
      if (std::string why = WhyOutOfReach(engine_, *target); !why.empty()) return Fail("drop: " + why);
      // On the place's centre, or on the middle of its part on the screen when its centre lies off it.
      const engine::Rect r = engine_.scene.ScreenRect(*target, true), on = TapArea(engine_, *target);
      const bool centre = WhyOffScreen(engine_, {r.cx(), r.cy()}).empty();
      Json answer = centre ? engine_.input.DragDropOn(a[0], a[1]) : engine_.input.DragDrop(a[0], on.cx(), on.cy());
      out_ << "drop " << a[0] << " on " << a[1] << " -> " << DropOutcome(a[0], answer, before) << "\n";
    } else {
      if (point(1) == Outcome::Failed) return Outcome::Failed;
      if (std::string why = WhyOffScreen(engine_, {x, y}); !why.empty()) return Fail("drop: " + why);
      Json answer = engine_.input.DragDrop(a[0], x, y);
      out_ << "drop " << a[0] << " -> " << DropOutcome(a[0], answer, before) << "\n";
    }
  } else if (cmd == "drag" && a.size() >= 4 && a.size() % 2 == 0) {
    std::vector<engine::Point> path;
    // The whole path is checked before Drag is called, so a bad third point is refused without the
    // finger having pressed at the first.
    for (size_t i = 0; i < a.size(); i += 2) {
      if (point(i) == Outcome::Failed) return Outcome::Failed;
      if (std::string why = WhyOffScreen(engine_, {x, y}); !why.empty()) return Fail("drag: " + why);
      path.push_back({x, y});
    }
    return Drag(path);
  } else if (cmd == "move" && a.size() == 2) {
    if (point(0) == Outcome::Failed) return Outcome::Failed;
    engine_.input.Move(x, y);
  } else if (cmd == "key" && (a.size() == 1 || (a.size() == 2 && a[0] == "alt"))) {
    const std::string& code = a.back();
    if (!Whole(code, 0, kMaxKey, n))
      return Fail("key: " + code + " is not a key code (a whole number from 0 to " + std::to_string(kMaxKey) +
                  "; F1 is 112)");
    engine_.input.Key(static_cast<int>(n), a.size() == 2);
  } else if (cmd == "type") {
    // Everything after the one space that follows the command, so leading and trailing spaces can be typed.
    std::string text = line.substr(line.find("type") + 4);
    if (!text.empty() && text[0] == ' ') text.erase(0, 1);
    if (!text.empty() && text.back() == '\r') text.pop_back();
    // A sink that is not set and one that declines the text are reported alike. The same holds for
    // enter and back.
    if (!text_sink_ || !text_sink_(text)) return Fail("type: nothing takes text now");
  } else if (cmd == "enter" && a.empty()) {
    if (!enter_sink_ || !enter_sink_()) return Fail("enter: nothing takes text now");
  } else if (cmd == "wait" && a.size() == 1) {
    if (!Real(a[0], x) || x < 0 || x > kMaxWait)
      return Fail("wait: " + a[0] + " is not a number of seconds from 0 to " + std::to_string(int(kMaxWait)));
    Wait(x);
  } else if (cmd == "tree" && a.size() <= 1) {
    if (a.size() == 1 && !engine_.scene.Find(a[0])) return Fail("tree: there is no object " + a[0]);
    if (!a.empty()) {
      Tree(a[0], 0);
    } else {
      // Every root in draw order: the parked rooms and zones, the level, the room on screen, the interface and
      // what flies.
      std::vector<Object*> order;
      engine_.scene.DrawOrder(order);
      // The draw order lists descendants as well, and Tree prints those below their root, so
      // without this filter they would appear more than once.
      for (const Object* o : order)
        if (o->IsRoot()) Tree(o->name, 0);
    }
  } else if (cmd == "shown" && a.empty()) {
    const std::vector<Reach> reaches = game::Reaches(engine_);
    for (const Reach& r : reaches) out_ << ShownLine(r) << "\n";
    if (reaches.empty()) out_ << "nothing takes a tap now (time moves only with wait)\n";
  } else if (cmd == "state" && a.size() <= 1) {
    const Json& g = engine_.profiles.Global();
    auto pointer = a.empty() ? std::optional<Json::json_pointer>(Json::json_pointer()) : Pointer(a[0]);
    if (!pointer) return Fail("state: " + a[0] + " is not a key or a JSON pointer");
    if (const Json* v = At(g, *pointer))
      out_ << v->dump(2) << "\n";
    else
      out_ << a[0] << ": absent\n";
  } else if (cmd == "send" && !a.empty()) {
    std::string rest = Rest(line, 2);
    Json fields = Json::object();
    if (!rest.empty()) {
      fields = Typed(rest);
      // The rejected text is masked in the message too, since a typing slip does not make the
      // fields in it any less private.
      if (fields.is_discarded()) return Fail("send: the fields " + engine::MaskedText(rest, a[0]) + " are not JSON");
    }
    engine::Engine::Dispatch guard(engine_);
    engine_.bus.Send(a[0], fields);
  } else if (cmd == "back" && a.empty()) {
    if (!back_sink_ || !back_sink_()) return Fail("back: no game takes the back key now");
  } else if ((cmd == "pause" || cmd == "resume") && a.empty()) {
    engine::Engine::Dispatch guard(engine_);
    engine_.bus.Send(cmd == "pause" ? engine::msg::kApplicationPaused : engine::msg::kApplicationResumed);
  } else if (cmd == "log" && a.size() <= 1) {
    n = 20;
    if (!a.empty() && !Whole(a[0], 0, 1'000'000'000, n))
      return Fail("log: " + a[0] + " is not a number of lines (a whole number from 0)");
    const auto& lines = engine_.log.Lines();
    size_t count = static_cast<size_t>(n);
    // Comparing before subtracting matters because the sizes are unsigned. With 50 lines and the
    // default of 20 printing starts at index 30; with 3 lines it starts at 0 instead of wrapping
    // round.
    for (size_t i = lines.size() > count ? lines.size() - count : 0; i < lines.size(); ++i) out_ << lines[i] << "\n";
  } else if (cmd == "expect") {
    return Expect(a, line);
  } else {
    if (const char* usage = Usage(cmd))
      return Fail(cmd + ": wrong arguments in \"" + Rest(line, 0) + "\" (usage: " + usage + ")");
    return Fail("unknown command: " + Rest(line, 0) + " (help lists them)");
  }
  return Outcome::Ok;
}

// An empty string means that nothing takes the press, which is the form TookLine expects for its
// forecast.
std::string Console::Reaches(engine::Point p) const {
  // What takes the press there: the object on top, or what a cover on top hands it on to.
  const Object* to = game::ReachedAt(engine_, p);
  return to ? to->name : std::string();
}

Console::Outcome Console::Drag(const std::vector<engine::Point>& path) {
  engine::Engine::Dispatch guard(engine_);
  // What lies under the finger is known only once the pointer is there: the looks are taken for any piece.
  const Before before = Look(true);
  const engine::Point first = path.front(), last = path.back();
  out_ << "drag ";
  for (size_t i = 0; i < path.size(); ++i)
    out_ << (i ? " -> " : "") << fmt::format("({:g},{:g})", path[i].x, path[i].y);
  out_ << ": ";
  // The pointer is moved before the pick, because hover handlers may change what lies there. The
  // snapshot is older than this move, so such changes show up in the report as well.
  engine_.input.Move(first.x, first.y);
  const Object* o = engine_.scene.PickAt(first.x, first.y);
  if (!o) {
    out_ << "nothing under the finger\n";
    return Outcome::Ok;
  }
  const std::string name = o->name;
  if (o->drag) {
    // Held where the finger took it: the object moves as the finger does, its handlers meet the finger's
    // points, and it is dropped where it then lies.
    const Json answer = engine_.input.DragHeld(name, path);
    out_ << name << " -> " << DropOutcome(name, answer, before) << "\n";
    return Outcome::Ok;
  }
  engine_.input.Press(first.x, first.y);
  // A press that picks a piece up (a dropper from its stand) hands it to the finger, which carries it on.
  const std::string held = engine_.input.Held();
  // The finger slides along each stretch in short steps, each a move of the pointer.
  constexpr double kStep = 10;
  for (size_t leg = 1; leg < path.size(); ++leg) {
    const engine::Point a = path[leg - 1], b = path[leg];
    // A stretch from (0,0) to (30,40) is 50 long and gets 5 moves, the first to (6,8) and the last
    // exactly to its end. A stretch of no length still gets one move, and a very long one is held
    // to 500.
    const int steps = std::clamp(static_cast<int>(std::ceil(std::hypot(b.x - a.x, b.y - a.y) / kStep)), 1, 500);
    for (int i = 1; i <= steps; ++i) engine_.input.Move(a.x + (b.x - a.x) * i / steps, a.y + (b.y - a.y) * i / steps);
  }
  engine_.input.Release(last.x, last.y);
  if (!held.empty()) {
    // Release returns no handler answer here, so a null one is passed, and an inventory item
    // picked up this way is judged by its flight back and the saved state.
    out_ << "pressed " << name << ", which took up " << held << " -> " << DropOutcome(held, Json(), before) << "\n";
    return Outcome::Ok;
  }
  out_ << "pressed " << name << ", let go at the end\n";
  return Outcome::Ok;
}

bool Console::Loop(const LineSource& next, bool interactive) {
  int number = 0;
  bool ok = true;
  if (interactive) out_ << kGreeting;
  for (;;) {
    std::optional<std::string> line = next();
    if (!line) break;
    // Blank and comment lines are counted too, so the number in an error message matches the
    // script's own line.
    ++number;
    if (number == 1) *line = std::string(WithoutByteOrderMark(*line));
    // The trimmed copy serves the echo and the test for a command. Run gets the untrimmed line,
    // because "type" keeps trailing spaces.
    std::string text = Rest(*line, 0);
    bool command = !text.empty() && text[0] != '#';
    if (!interactive && command) out_ << "> " << Shown(text) << "\n";
    if (command && before_) before_(number, Shown(text));
    line_ = interactive ? 0 : number;
    Outcome r = Run(*line);
    line_ = 0;
    // Called after every line read, blank and failed ones included, whereas before_ is called for
    // commands alone.
    if (after_) after_();
    // At the prompt a failure does not end the loop, but it still makes the final result false,
    // even when later commands succeed.
    if (r == Outcome::Failed) ok = false;
    // Asked before the outcome is looked at, so a command that both failed and made the game quit
    // is still reported as a quit.
    if (quit_check_ && quit_check_()) {
      out_ << "the game quit\n";
      break;
    }
    if (r == Outcome::Quit || (r == Outcome::Failed && !interactive)) break;
  }
  return ok;
}

bool Console::Loop(std::istream& in, bool interactive) {
  return Loop(
      [&]() -> std::optional<std::string> {
        if (interactive) out_ << "> " << std::flush;
        std::string line;
        // A last line without a line break is still delivered; the end of input shows on the read
        // after it and ends the loop.
        if (!std::getline(in, line)) return std::nullopt;
        return line;
      },
      interactive);
}

}  // namespace curio::app
