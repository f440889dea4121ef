/*
 * Works out which strip items have an event that can be acted on, and switches their plus picture
 * and particles to match. Init empties the table and publishes the operations on the interface
 * hub; ArrInvPlus has to fill the table before CheckInvPlus has anything to walk. The table only
 * records what was open when it was built, so a check asks again whether an event is done and
 * whether its target takes input.
 */
#include "game/rules/plus.hpp"

#include <algorithm>

#include "game/rules/common_impl.hpp"
#include "game/shell/track.hpp"
#include "game/shell/saved_state.hpp"

namespace curio::game {

void InvPlusRules::Init() {
  table_.clear();
  InterfaceHub& h = game_.interface;
  h.ArrInvPlus = [this] { ArrInvPlus(); };
  h.CheckInvPlus = [this] { CheckInvPlus(); };
  h.CheckInvPlusOnOff = [this](const std::string& item, bool on) { CheckInvPlusOnOff(item, on); };
  h.CheckInvPlus_IsInvItemUsable = [this](const std::string& use_place) { return IsInvItemUsable(use_place); };
}

void InvPlusRules::ArrInvPlus() {
  table_.clear();
  for (const ProgressRow& row : game_.game.progress_names) {
    const Json* d = state::Find(impl_.hint.Read(), row.event);
    if (!d || state::Text(*d, "room") != kRoom || game_.cmn.IsEventDone(row.event)) continue;
    const std::string item = ShortName(state::Text(*d, "zz_gate"));
    if (item.empty()) continue;
    // Merges the events of one item: rows for a, b, a give two entries, the first holding two
    // events.
    auto it = std::find_if(table_.begin(), table_.end(), [&](const auto& entry) { return entry.first == item; });
    if (it == table_.end()) it = table_.insert(table_.end(), {item, {}});
    it->second.push_back(row.event);
  }
  CheckInvPlus();
}

bool InvPlusRules::InStrip(const std::string& item) const {
  const auto& scene = game_.engine.scene;
  std::string at = "hub_int_inventory_" + item;
  if (!scene.Exists(at)) return false;
  // The item may sit at any depth below the strip. The walk ends at an empty parent name.
  while (!at.empty()) {
    at = scene.ParentName(at);
    if (at == kStrip) return true;
  }
  return false;
}

bool InvPlusRules::TakesInput(const Json& descriptor, const char* field) const {
  const engine::Object* o = game_.engine.scene.Find(state::Text(descriptor, field));
  return o && o->input;
}

void InvPlusRules::CheckInvPlus() {
  for (const auto& [item, events] : table_) {
    if (!InStrip(item)) continue;
    bool active = false;
    for (const std::string& event : events) {
      if (game_.cmn.IsEventDone(event)) continue;
      const Json* d = state::Find(impl_.hint.Read(), event);
      if (!d) continue;
      const std::string type = state::Text(*d, "type");
      // An event of another type leaves active false, because the loop breaks as soon as it turns
      // true.
      if (type == "get")
        active = TakesInput(*d, "get_obj");
      else if (type == "use")
        active = TakesInput(*d, "use_place") && IsInvItemUsable(state::Text(*d, "use_place"));
      else if (type == "click" || type == "win")
        active = TakesInput(*d, "use_place");
      if (active) break;
    }
    CheckInvPlusOnOff(item, active);
  }
}

void InvPlusRules::CheckInvPlusOnOff(const std::string& item, bool on) {
  auto& e = game_.engine;
  const std::string fx = "fx_" + item + "_plus";
  if (engine::Object* o = e.scene.Find(fx)) {
    if (on) {
      o->active = true;
      // Restarting only when nothing is emitted keeps repeated checks from resetting a running
      // effect.
      if (!e.particles.Emitting(fx)) e.particles.Restart(fx);
    } else {
      e.particles.Stop(fx);
    }
  }
  if (engine::Object* spr = e.scene.Find("spr_" + item + "_plus")) spr->picture = on ? kPlus : kPlusOff;
}

bool InvPlusRules::IsInvItemUsable(const std::string& use_place) {
  // "<prefix>_<room>_<item>...": the item is the third part.
  const size_t first = use_place.find('_');
  const size_t second = first == std::string::npos ? first : use_place.find('_', first + 1);
  if (second == std::string::npos) return false;
  const size_t third = use_place.find('_', second + 1);
  // For "use_hall_key_door" the underscores are at 3, 8 and 12, so this takes 3 characters from 9:
  // "key". Without a third underscore the rest of the name is the item.
  const std::string item = use_place.substr(second + 1, third == std::string::npos ? third : third - second - 1);
  if (item.empty() || !InStrip(item)) return false;
  const engine::Object* inv = game_.engine.scene.Find("inv_" + item);
  return inv && inv->drag && game_.interface.CheckPortInv("inv_" + item);
}

}  // namespace curio::game
