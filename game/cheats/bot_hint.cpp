// The bot's other ways to find something to click: the game's own hint button, the hidden-object panels' hint
// tables, collectibles and wallpaper pieces, and the loose objects of a place.
#include <fmt/format.h>

#include <string_view>

#include "engine/engine.hpp"
#include "game/cheats/bot.hpp"
#include "game/cheats/ld.hpp"
#include "game/rules/common_impl.hpp"
#include "game/rules/hint.hpp"
#include "game/shell/track.hpp"
#include "game/shell/saved_state.hpp"
#include "game/widgets/int_button_hint.hpp"
#include "game/widgets/int_itempanel.hpp"
#include "game/widgets/int_taskpanel.hpp"

namespace curio::game {

namespace {
constexpr const char* kHintButton = "int_button_hint";
constexpr const char* kHintPress = "obj_int_button_hint_button";
constexpr int kHoHintWaits = 120;  // looks of 2.5 s: longer than any mode's hint charge
constexpr const char* kHintCard = "int_dialog_hint";
constexpr const char* kTeleport = "obj_int_dialog_hint_teleport";
constexpr const char* kZoneClose = "obj_int_frame_subroom_button";

// The first object under `root` whose name begins with `prefix`, depth first (each child's subtree before the next).
std::string FirstUnder(const engine::Scene& scene, const std::string& root, const std::string& prefix) {
  std::vector<std::string> todo = scene.Children(root);
  std::reverse(todo.begin(), todo.end());
  while (!todo.empty()) {
    const std::string n = todo.back();
    todo.pop_back();
    if (StartsWith(n, prefix)) return n;
    auto kids = scene.Children(n);
    todo.insert(todo.end(), kids.rbegin(), kids.rend());
  }
  return {};
}

// Whether the text before the name's first underscore (the whole name without one) is that of a gate.
bool IsGateName(std::string_view name) {
  const std::string_view p = name.substr(0, name.find('_'));
  return p == "gzz" || p == "grm" || p == "gho" || p == "gmg";
}

std::string PiecePrefix(const std::string& zone) { return "spr_" + ShortName(zone) + "_screensaver_"; }
}  // namespace

bool bot::IsUsePlace(const std::string& name, const char* kind) {
  // Letters cannot be digits or an underscore, nor digits an underscore: each run ends where the next begins.
  std::string_view rest = name;
  if (!StartsWith(rest, std::string_view(kind) == "spr" ? "spr_" : "obj_")) return false;
  rest.remove_prefix(4);
  auto run = [&rest](char from, char to) {
    size_t n = 0;
    while (n < rest.size() && rest[n] >= from && rest[n] <= to) ++n;
    rest.remove_prefix(n);
    return n;
  };
  if (run('a', 'z') == 0) return false;
  run('0', '9');
  return StartsWith(rest, "_use_");
}

bool BotController::BotTryHint(const std::string& event) {
  if (!s_.hint_on_step || coins_out_) return false;
  // A mode without hints answers a press with its bubble alone: there is nothing to check, and the bubble would
  // stand over the step the bot takes next.
  auto* rules = engine().modules.Get<CommonImpl>(CommonImpl::kName);
  if (rules && rules->hints && !rules->hints->HintsOn()) return false;
  const std::string place = BotGetCurrentPlace();
  if (!HasInput(kHintButton)) return false;
  if (HasInput(kHintCard)) {
    BotTryObjClick(kTeleport);
    return true;
  }
  // Once at each new event or place, and, outside hidden-object scenes (whose panels hint), after every step the
  // bot took: a ring that still stands on what a step has just used up is a fault of the hint.
  const bool scene = StartsWith(game.room.GetCurrent(), "ho");
  if (hint_pressed_ && place == hint_last_place_ && event == hint_last_event_ &&
      (scene || hint_step_ + 1 == step_count_))
    return false;
  // A dialog over the button (a scene's won dialog) takes the finger: no hint to be had now.
  const Point at = ClickPoint(kHintPress);
  const engine::Object* top = engine().scene.PickAt(at.x, at.y);
  if (!top || top->name != kHintPress) return false;
  game.rules.DeleteHintFx();
  // What the hint shows is kept by name (targets, rooms, "dialog"): count those before and after the press.
  const Json& show_hint = game.rules.show_hint;
  auto shown = [&show_hint] { return show_hint.is_object() ? show_hint.size() : size_t{0}; };
  const size_t before = shown();
  // The charge is the one cheat of this run (a press at every new event); the press itself is a finger's, so a
  // button that something covers shows.
  if (auto* button = engine().modules.Get<IntButtonHint>(IntButtonHint::kName)) button->Reload(0);
  std::set<std::string> rung_before;
  for (auto it = show_hint.begin(); show_hint.is_object() && it != show_hint.end(); ++it)
    if (it->is_number()) rung_before.insert(it.key());
  click_chain_.clear();
  BotTryObjClick(kHintPress);
  hint_pressed_ = true;
  hint_step_ = step_count_;
  hint_last_place_ = place;
  hint_last_event_ = event;
  // A press the economy refused shows no hint, only the tutorial's window, which the next step shuts; a press the
  // economy first asks to confirm shows its hint once the next step has agreed.
  const engine::Object* confirm = engine().scene.Find(bot::kChargeOk);
  if (EconomyWindowUp() || (confirm && engine().scene.Shown(*confirm, true))) return true;
  // A hidden-object scene's hint is shown by its panels, not in the record.
  const size_t need = StartsWith(event, "use") ? 2 : 1;
  if (!scene && BotIsInPrgPlace(event) && shown() < before + need) Note("the hint shows nothing for " + event);
  // Each ring stands on a part of the next step that a player can act on now: nothing gone, hidden, done or
  // deaf to a tap.
  for (auto it = show_hint.begin(); show_hint.is_object() && it != show_hint.end(); ++it) {
    if (!it->is_number() || rung_before.count(it.key())) continue;
    if (const std::string why = RingFault(it.key(), event); !why.empty())
      Note("the hint rings " + it.key() + " for " + event + ", " + why);
  }
  if (s_.hint_screenshot_time == 0)
    BotMakeScreenshot();
  else if (s_.hint_screenshot_time > 0)
    Later(s_.hint_screenshot_time, [this] { BotMakeScreenshot(); });
  return true;
}

std::string BotController::RingFault(const std::string& target, const std::string& event) const {
  const auto& scene = engine().scene;
  const engine::Object* o = scene.Find(target);
  if (!o) return "which is gone";
  if (!o->visible || !o->active) return "which is hidden";
  auto* rules = engine().modules.Get<CommonImpl>(CommonImpl::kName);
  const ProgressRow* row = rules && rules->hints ? rules->hints->HintedRow() : nullptr;
  // A note's close-up draws the ring to itself, and a ring on the zone frame's close button leads out of a zone:
  // neither names a step.
  if (target == OpenNoteRing() || target == kZoneClose) return {};
  if (!row) return "while the hint has no step to show";
  const Json* d = Descriptor(row->event);
  std::set<std::string> parts;
  for (const char* key : {"get_obj", "clk_obj", "use_obj", "use_place", "zz_gate"})
    if (d && d->contains(key) && (*d)[key].is_string()) parts.insert((*d)[key].get<std::string>());
  // A ring on what a done step used is no part of the step shown (an expedition's way out aside).
  if (!parts.count(target) && !StartsWith(target, "grm_")) return "which is no part of " + row->event;
  if (row->event != event && Descriptor(event))
    return "a step the hint shows before the next one, which it passes over as the scene stands";
  // What a finger presses at the ring: an item of the strip is dragged; a mark lies over what takes the tap, a
  // mini-game's background is the ring over its board, a pick-up may lie under a note its first tap moves aside.
  const std::string room = d ? state::Text(*d, "room") : std::string();
  const bool mark = Contains(target, "_hint");
  const bool back = Prefix(room) == "mg" && target == "spr_" + ShortName(room) + "_back";
  const bool pickup = d && d->contains("get_obj") && (*d)["get_obj"] == target;
  // A use's place takes what is dropped on it, found by where the drop lands, not by a tap.
  const bool place = d && d->contains("use_place") && (*d)["use_place"] == target;
  if (StartsWith(target, "inv_")) return o->drag || o->input ? std::string() : "which cannot be dragged";
  if (!o->input && !mark && !back && !pickup && !place) return "which takes no input";
  return {};
}

bool BotController::BotTryMakeScreenshot() {
  if (s_.screenshot_steps_wait <= 0) return false;
  if (++screenshot_steps_ < s_.screenshot_steps_wait) return false;
  BotMakeScreenshot();
  screenshot_steps_ = 0;
  return true;
}

bool BotController::BotTryClickHoObj() {
  auto& e = engine();
  auto* tasks = e.modules.Get<IntTaskPanel>(IntTaskPanel::kName);
  auto* items = e.modules.Get<IntItemPanel>(IntItemPanel::kName);
  auto task_table = [&] { return tasks ? tasks->CreateHintTable() : Json(); };
  auto item_table = [&] { return items ? items->CreateHintTable().record : Json(); };
  bool from_items = false;
  Json table;
  if (game.interface.TaskPanelShown()) {
    table = task_table();
    if (table.is_null() && game.interface.ItemPanelShown()) {
      from_items = true;
      table = item_table();
    }
  } else if (game.interface.ItemPanelShown()) {
    from_items = true;
    table = item_table();
    if (table.is_null()) {
      from_items = false;
      table = task_table();
    }
  } else {
    return false;
  }
  const Json entries = table.is_object() ? table.value("hint", Json::array()) : Json::array();
  if (!entries.is_array() || entries.empty()) {
    if (!game.cmn.current_zz.empty()) {
      BotZzClose();
      return true;
    }
    // Nothing to find in view (the rest on another page of the scene): the hint button shows the way, as it does
    // for a player, and the next look finds what it lit; while it charges the bot waits, as a player would.
    if (StartsWith(game.room.GetCurrent(), "ho") && ++ho_hint_waits_ <= kHoHintWaits) {
      auto* button = engine().modules.Get<IntButtonHint>(IntButtonHint::kName);
      const bool hint_now = button && !button->charging() && HasInput(kHintPress) && !ho_hint_pressed_;
      ho_hint_pressed_ = hint_now;
      if (hint_now) {
        click_chain_.clear();  // each press a charged button's, not a retry of one that did nothing
        BotTryObjClick(kHintPress);
        return true;
      }
      // No hint to be had (or one that lit nothing): the scene's own controls, a page arrow among them, in turn.
      std::vector<std::string> loose = BotToucherGetObjs(game.room.GetCurrent());
      std::erase_if(loose, [this](const std::string& o) { return !Reaches(o); });
      if (!loose.empty()) {
        click_chain_.clear();
        ClickReached(loose[ho_touches_++ % loose.size()]);
      }
      return true;
    }
    return false;
  }
  ho_hint_waits_ = 0;
  ho_hint_pressed_ = false;
  auto name_of = [&](size_t i) { return state::Text(entries[i], "obj_name"); };
  Json* notes = game.cmn.GetNoteScaleList();
  const std::string room = ShortName(game.room.GetCurrent());
  const bool note_open = notes && notes->is_object() && notes->contains(room);
  if (entries.size() == 1) {
    if (!BotTryObjClick(name_of(0))) return false;
    if (note_open) Later(1, [this] { PutNoteAway("the scene"); });
    return true;
  }
  if (entries.size() != 2) return false;
  // An open close-up lies over the scene: a player puts it away before carrying anything across, by a tap beside
  // it that nothing else takes (on a phone a cheat build's panel toggle sits in the top left corner).
  if (note_open) {
    PutNoteAway(name_of(0));
    return true;
  }
  const std::string a = name_of(0), b = name_of(1);
  if ((bot::IsUsePlace(a, "spr") && bot::IsUsePlace(b, "spr")) ||
      (bot::IsUsePlace(a, "obj") && bot::IsUsePlace(b, "obj")))
    return BotTryObjClick(a) && BotTryObjClick(b);
  std::string item, place;
  if (bot::IsUsePlace(a, "obj")) {
    place = a;
    item = b;
  } else if (bot::IsUsePlace(b, "obj")) {
    place = b;
    item = a;
  } else {
    // Two parts of one find (a pair, a tool and its spot): the first carried onto the second when it can be
    // dragged, else both tapped in turn.
    const engine::Object* first = engine().scene.Find(a);
    if (first && first->drag) return BotTryObjUse(a, b, nullptr);
    if (!BotTryObjClick(a)) return false;
    // The other half was already chosen (a press on something that took it, a cover, left the choice standing):
    // the first press found the pair, and both halves are done.
    if (!HasInput(a) && !HasInput(b)) return true;
    return BotTryObjClick(b);
  }
  if (from_items) {
    Later(1, [this, item, place] { BotTryObjUse(item, place, nullptr); });
    return true;
  }
  return BotTryObjUse(item, place, nullptr);
}

bool BotController::PressReached(const std::string& name) {
  // Something in front (a caption) lies over the piece: it is not pressed, and the place is searched again at the
  // next step.
  if (Reaches(name)) return true;
  collects_->last_prg.clear();
  return false;
}

bool BotController::BotTryGetCollects(const std::string& event) {
  if (!collects_) collects_.emplace();
  Collects& c = *collects_;
  c.last_found.reset();
  // Once per next event and place: a room the bot passes through with the same next event is looked at too.
  // Nothing is looked for in a close-up; outside one the place is the zone, else the room.
  if (!game.int_.GetCurrentInv().empty()) return false;
  std::string place = game.common.GetCurrentSubRoom();
  if (place.empty()) place = game.common.GetCurrentRoom();
  const std::string key = event + " at " + place;
  if (key == c.last_prg) return false;
  c.last_prg = key;
  auto& scene = engine().scene;
  if (s_.get_screensaver) {
    const std::string zz = game.common.GetCurrentSubRoom();
    if (!zz.empty() && !c.screensaver.count(zz)) {
      const std::string found = FirstUnder(scene, zz, PiecePrefix(zz));
      if (!found.empty()) {
        if (!HasInput(found)) return false;
        if (!PressReached(found)) return false;
        if (ClickReached(found)) {
          c.screensaver[zz] = "get" + found.substr(4 + ShortName(zz).size());
          c.last_found = std::make_pair(std::string("screensaver"), zz);
          return true;
        }
      } else {
        c.screensaver[zz] = "";
        return false;
      }
    }
  }
  if (s_.get_collect && game.common.GetCurrentSubRoom().empty()) {
    const std::string room = game.room.GetCurrent();
    if (!room.empty() && !c.collect.count(room)) {
      const std::string prefix = "spr_" + ShortName(room) + "_collect_";
      for (const std::string& child : scene.Children(room)) {
        const engine::Object* o = scene.Find(child);
        if (!StartsWith(child, prefix) || !o || !o->input) continue;
        if (!PressReached(child)) return false;
        if (!ClickReached(child)) continue;
        c.collect[room] = "get" + child.substr(4 + ShortName(room).size());
        c.last_found = std::make_pair(std::string("collect"), room);
        return true;
      }
      c.collect[room] = "";
    }
  }
  if (s_.get_screensaver && game.common.GetCurrentSubRoom().empty() && BotLookIntoZones()) {
    c.last_prg.clear();  // the open zone is searched at the next step
    return true;
  }
  return false;
}

bool BotController::BotLookIntoZones() {
  // A piece left in a zone the story no longer leads to (a saved game's): one look into each such zone whose gate
  // is a tap away.
  const std::string room = game.room.GetCurrent();
  if (room.empty()) return false;
  const auto& scene = engine().scene;
  const std::string gates = "gzz_" + ShortName(room) + "_";
  // The zone behind `n` when it is a gate to look through now (each zone looked at once), else empty.
  auto zone_of = [&](const std::string& n) -> std::string {
    if (!StartsWith(n, gates) || !HasInput(n)) return {};
    std::string zone = "zz_" + n.substr(gates.size());
    if (collects_->screensaver.count(zone) || !collects_->looked.insert(zone).second) return {};
    const engine::Object* piece = scene.Find(FirstUnder(scene, zone, PiecePrefix(zone)));
    if (!piece || !piece->input || !Reaches(n)) return {};
    return zone;
  };
  auto tap = [&](const std::string& gate, const std::string& zone) {
    if (!ClickReached(gate)) return false;
    Decide("looked into " + zone + " for its wallpaper piece");
    return true;
  };
  // The room's tree depth first, each object as its name finds it. Nothing changes the scene until a gate is
  // tapped: up to then the walk holds the objects; from the first tap on it holds their names, as they were then.
  std::vector<std::string> named;
  std::vector<const engine::Object*> todo;
  bool by_name = false;
  if (const engine::Object* r = scene.Find(room)) {
    todo.assign(r->children.begin(), r->children.end());
  } else {
    named = scene.Children(room);
    by_name = true;
  }
  while (!by_name && !todo.empty()) {
    const engine::Object* o = todo.back();
    todo.pop_back();
    const std::string& n = o->name;
    if (const engine::Object* found = scene.Find(n))
      todo.insert(todo.end(), found->children.begin(), found->children.end());
    else
      scene.Children(n);  // reported as a look-up by name reports a missing object
    const std::string zone = zone_of(n);
    if (zone.empty()) continue;
    for (const engine::Object* left : todo) named.push_back(left->name);
    by_name = true;
    if (tap(std::string(n), zone)) return true;
  }
  while (!named.empty()) {
    const std::string n = named.back();
    named.pop_back();
    auto kids = scene.Children(n);
    named.insert(named.end(), kids.begin(), kids.end());
    if (const std::string zone = zone_of(n); !zone.empty() && tap(n, zone)) return true;
  }
  return false;
}

std::vector<std::string> BotController::BotToucherGetObjs(const std::string& root) const {
  std::vector<std::string> out = LooseObjects(root);
  DropProgressObjects(out);
  return out;
}

std::vector<std::string> BotController::LooseObjects(const std::string& root) const {
  std::vector<std::string> out;
  const std::string from = root.empty() ? BotGetCurrentPlace() : root;
  const auto& scene = engine().scene;
  // Each child is read as the object its name finds, as a look-up by name would; nothing changes the scene here,
  // so the names need no copy.
  auto walk = [&](auto& self, const engine::Object& parent) -> void {
    for (const engine::Object* child : parent.children) {
      const std::string& v = child->name;
      const engine::Object* o = scene.Find(v);
      if (!o || !o->input || v == kZoneClose || IsGateName(v)) continue;
      if (o->triggers.count(engine::Trigger::Down)) out.push_back(v);
      self(self, *o);
    }
  };
  if (const engine::Object* root = scene.Find(from)) walk(walk, *root);
  return out;
}

}  // namespace curio::game
