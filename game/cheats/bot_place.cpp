// Where the bot stands, the relations and the route search over the gate graph, and the small actions of a step.
#include <fmt/format.h>
#include <fmt/ranges.h>

#include <algorithm>

#include "engine/engine.hpp"
#include "game/cheats/bot.hpp"
#include "game/cheats/ld.hpp"
#include "game/shell/track.hpp"
#include "game/shell/saved_state.hpp"
#include "game/widgets/int_map.hpp"

namespace curio::game {

namespace {
constexpr const char* kMap = "int_map";
constexpr const char* kMapImpl = "int_map_impl";
constexpr const char* kMapClose = "btn_map_button_close";
constexpr const char* kMapButton = "obj_int_button_map";
constexpr const char* kHoDialog = "int_dialog_ho";
constexpr const char* kHoRootImpl = "obj_int_dialog_ho_impl_root";
constexpr const char* kHoRoot = "obj_int_dialog_ho_root";
}  // namespace

bool BotController::Exists(const std::string& name) const { return engine().scene.Exists(name); }

bool BotController::HasInput(const std::string& name) const {
  // What is up on screen takes input: a catcher whose dialog is hidden, or that lies under an object without
  // input, catches nothing.
  const auto& scene = engine().scene;
  const engine::Object* o = scene.Find(name);
  if (!o || !scene.Shown(*o, true)) return false;
  for (const engine::Object* a = o; a; a = a->parent)
    if (!a->input) return false;
  return true;
}

const Json* BotController::Descriptor(const std::string& event) const {
  const Json* root = HintRoot();
  if (!root || !root->is_object()) return nullptr;
  auto it = root->find(event);
  return it != root->end() && it->is_object() ? &*it : nullptr;
}

std::string BotController::Field(const Json* descriptor, const char* key) {
  return descriptor ? state::Text(*descriptor, key) : std::string();
}

std::string BotController::BotGetCurrentPlace() const {
  if (std::string inv = game.int_.GetCurrentInv(); !inv.empty()) return inv;
  if (std::string zz = game.common.GetCurrentSubRoom(); !zz.empty()) return zz;
  return game.common.GetCurrentRoom();
}

bool BotController::BotIsInPrgPlace(const std::string& event) const {
  const Json* d = Descriptor(event);
  if (!d) return false;
  std::string place = Field(d, "zz");
  if (place.empty()) place = Field(d, "room");
  return place == BotGetCurrentPlace();
}

namespace {
// Whether an event's name starts as a progress step's does.
bool ProgressEvent(std::string_view name) {
  if (name.size() < 3) return false;
  for (const char* p : {"clk", "get", "use", "opn", "win", "dlg", "see"})
    if (name[0] == p[0] && name[1] == p[1] && name[2] == p[2]) return true;
  return false;
}

// A descriptor's `get_obj` and `use_place`; a field left out (or not a text) names the empty object. The fields
// are read in one pass.
struct ProgressObjects {
  std::string_view get_obj, use_place;
};
ProgressObjects ObjectsOf(const Json& descriptor) {
  // Keys compared as views of known length: no length count of a literal for each field.
  static constexpr std::string_view kGetObj = "get_obj", kUsePlace = "use_place";
  ProgressObjects out;
  for (auto field = descriptor.begin(); field != descriptor.end(); ++field) {
    if (!field->is_string()) continue;
    const std::string_view key = field.key();
    if (key == kGetObj)
      out.get_obj = field->get_ref<const std::string&>();
    else if (key == kUsePlace)
      out.use_place = field->get_ref<const std::string&>();
  }
  return out;
}

// Calls `f` with each object a progress step of the hint descriptors takes or uses, and the step's name, until it
// answers true.
template <class F>
bool AnyProgressObject(const Json* root, F&& f) {
  if (!root || !root->is_object()) return false;
  for (auto it = root->begin(); it != root->end(); ++it) {
    if (!it->is_object() || !ProgressEvent(it.key())) continue;
    const ProgressObjects o = ObjectsOf(*it);
    if (f(o.get_obj, it.key()) || f(o.use_place, it.key())) return true;
  }
  return false;
}
}  // namespace

const std::unordered_set<std::string>& BotController::ProgressObjects() const {
  const std::uint64_t stamp = game.rules.hint.Stamp();
  if (progress_objects_stamp_ == stamp) return progress_objects_;
  progress_objects_stamp_ = stamp;
  // Most writes of the table leave every step's objects as they were (the hint keeps its own keys there too): the
  // objects are gathered in the table's order and the set is made again only when they differ from the last ones.
  std::vector<std::string_view>& now = progress_objects_now_;
  now.clear();
  AnyProgressObject(HintRoot(), [&now](std::string_view o, const std::string&) {
    now.push_back(o);
    return false;
  });
  const bool same = std::equal(now.begin(), now.end(), progress_objects_list_.begin(), progress_objects_list_.end());
  if (!same) progress_objects_list_.assign(now.begin(), now.end());
  now.clear();  // no view into the table is kept past this call
  if (same) return progress_objects_;
  progress_objects_.clear();
  // Most steps leave one of the two fields out: the empty name, which they all give, goes in once.
  bool empty = false;
  for (const std::string& o : progress_objects_list_) {
    if (o.empty())
      empty = true;
    else
      progress_objects_.insert(o);
  }
  if (empty) progress_objects_.emplace();
  return progress_objects_;
}

bool BotController::BotIsObjInPrg(const std::string& object) const {
  const bool named = ProgressObjects().count(object) != 0;
  if (s_.check_scans &&
      named != AnyProgressObject(HintRoot(), [&object](std::string_view o, const std::string&) { return o == object; }))
    ScanFault(fmt::format("the objects kept say {} is {}a progress step's object; the descriptors say otherwise",
                          object, named ? "" : "not "));
  return named;
}

void BotController::DropProgressObjects(std::vector<std::string>& names) const {
  const Json* root = HintRoot();
  if (names.empty() || !root || !root->is_object()) return;
  std::vector<std::string> checked;
  if (s_.check_scans) {
    checked = names;
    AnyProgressObject(root, [&](std::string_view o, const std::string&) {
      std::erase_if(checked, [&](const std::string& n) { return n == o; });
      return checked.empty();
    });
  }
  const std::unordered_set<std::string>& named = ProgressObjects();
  std::erase_if(names, [&](const std::string& n) { return named.count(n) != 0; });
  if (s_.check_scans && checked != names)
    ScanFault(fmt::format("the touch list without the progress steps' objects kept: [{}]; by the descriptors: [{}]",
                          fmt::join(names, " "), fmt::join(checked, " ")));
}

void BotController::ScanFault(const std::string& what) const {
  engine().log.Error("bot: " + what);
  Note("scan fault: " + what);
}

bool BotController::BotIsAnyObjDraging() const { return !engine().scene.Children(engine::Scene::kTransporter).empty(); }

bool BotController::BotIsObjDragNow(const std::string& object) const {
  const engine::Object* t = engine().scene.Find(engine::Scene::kTransporter);
  if (!t) return false;
  std::vector<const engine::Object*> todo(t->children.begin(), t->children.end());
  while (!todo.empty()) {
    const engine::Object* o = todo.back();
    todo.pop_back();
    if (o->name == object) return true;
    todo.insert(todo.end(), o->children.begin(), o->children.end());
  }
  return false;
}

bool BotController::BotIsParentRoom(const std::string& node, const std::string& candidate) const {
  auto it = gates_.find(node);
  return it != gates_.end() && !it->second.parent.empty() && it->second.parent == candidate;
}

std::optional<bool> BotController::RowsOpen(const std::string& a, const std::string& b) {
  auto opening = [](const std::string& room) {
    auto pieces = ld::StringDivide(room, "_");
    return "opn_" + (pieces.size() > 1 ? pieces[1] : std::string());
  };
  const std::string pa = opening(a), pb = opening(b);
  for (const ProgressRow& row : GetProgressNames()) {
    if (row.event == pa && row.owner == b) return false;
    if (row.event == pb && row.owner == a) return true;
  }
  return std::nullopt;
}

bool BotController::BotIsRoomChild(const std::string& a, const std::string& b) { return RowsOpen(a, b).value_or(true); }

std::optional<std::string> BotController::BotGetConnectedZRM(const std::string& goal, const std::string& start) {
  std::set<std::string> seen;
  return Search(goal, start.empty() ? game.common.GetCurrentRoom() : start, seen);
}

std::optional<std::string> BotController::Search(const std::string& goal, const std::string& start,
                                                 std::set<std::string>& seen) {
  if (goal == start) return start;
  BotMakeZzGateConnections(goal);
  BotMakeZzGateConnections(start);
  auto it = gates_.find(start);
  if (it == gates_.end()) return std::nullopt;
  const GateNode node = it->second;  // the walk below may add zones to the graph
  for (const std::string& child : node.childs) {
    if (!seen.insert(child).second) continue;
    if (child == goal) return start;
    if (auto found = Search(goal, child, seen)) return found;
  }
  if (!node.parent.empty() && seen.insert(node.parent).second) {
    if (node.parent == goal) return start;
    if (auto found = Search(goal, node.parent, seen)) return found;
  }
  return std::nullopt;
}

bool BotController::BotTryMapClose() {
  if (engine().scene.ParentName(kMapImpl) != kMap) return false;
  if (!BotTryObjClick(kMapClose))
    if (auto* map = engine().modules.Get<IntMap>(IntMap::kName)) {
      ++skips_;
      Note("skip: the map's close button takes no tap; the map closed without a finger");
      map->Close();
    }
  return true;
}

bool BotController::BotTryMapOpen(const std::string& event) {
  if (s_.map_open <= 0) return false;
  int& count = map_open_counts_[event][BotGetCurrentPlace()];
  if (BotTryMapClose()) return true;
  if (count >= s_.map_open) return false;
  if (BotTryObjClick(kMapButton)) {
    ++count;
    return true;
  }
  count = static_cast<int>(s_.map_open);
  return false;
}

bool BotController::BotTryHoDialogClick() {
  if (!HasInput(kHoDialog)) return false;
  const std::string root = Exists(kHoRootImpl) ? kHoRootImpl : kHoRoot;
  return HasInput(root) && BotTryObjClick(root);
}

bool BotController::BotTryUsePlaceClick(const std::string& place) {
  if (use_place_clicks_now_ >= s_.use_place_clicks) {
    use_place_clicks_now_ = 0;
    return false;
  }
  // Only a place a finger reaches is tapped first; the drag is what uses the item.
  if (Reaches(place) && ClickReached(place)) {
    ++use_place_clicks_now_;
    return true;
  }
  use_place_clicks_now_ = 0;
  return false;
}

bool BotController::BotTryTouch() {
  if (s_.all_objs_touch <= 0) return false;
  // The objects touched enough are left out first: once a place's loose objects are all touched, which is most
  // steps, the hint descriptors are not read at all. Nothing changes between the filters, so the list is the
  // same as the touch list's.
  std::vector<std::string> loose = LooseObjects({});
  std::erase_if(loose, [this](const std::string& o) {
    auto it = touched_.find(o);
    return it != touched_.end() && it->second >= s_.all_objs_touch;
  });
  DropProgressObjects(loose);
  for (const std::string& o : loose) {
    // A loose object out of a finger's reach is no fault: it is left alone, as a player leaves it.
    if (!Reaches(o)) continue;
    if (ClickReached(o)) {
      ++touched_[o];
      return true;
    }
  }
  return false;
}

}  // namespace curio::game
