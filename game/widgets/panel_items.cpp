#include "game/widgets/panel_items.hpp"

#include <algorithm>
#include <utility>

namespace curio::game::panel_items {

std::string_view ShortView(std::string_view item) {
  const auto pos = item.find('_');
  return pos == std::string_view::npos ? item : item.substr(pos + 1);
}

std::string Short(const std::string& item) { return std::string(ShortView(item)); }

int WindowSize(engine::Engine& e, int fallback) {
  const Json n = e.settings.Config("inventory_size", fallback);
  return n.is_number() ? std::max(1, n.get<int>()) : fallback;
}

void MakeFlyHolder(engine::Scene& scene, const std::string& fly, const std::string& object, const std::string& layer) {
  const engine::Point at = scene.PositionIn(object, layer);
  engine::Object& f = scene.Create(fly, layer);
  f.x = at.x;
  f.y = at.y;
  f.input = false;
  scene.Attach(object, fly);
  if (engine::Object* o = scene.Find(object)) o->x = o->y = 0;
}

void Park(engine::Scene& scene, std::string_view item, std::string_view parking, std::string_view owner) {
  if (!scene.Exists(parking)) scene.Create(parking, owner);
  scene.Attach(item, parking);
}

namespace {
bool OnlyItemTriggers(const engine::Triggers& all) {
  for (const auto& [t, h] : all)
    if (std::find(std::begin(kItemTriggers), std::end(kItemTriggers), t) == std::end(kItemTriggers)) return false;
  return true;
}

// The four of a list that has others too.
engine::Triggers PickedItemTriggers(const engine::Triggers& all) {
  engine::Triggers kept;
  for (engine::Trigger t : kItemTriggers)
    if (auto it = all.find(t); it != all.end()) kept[t] = it->second;
  return kept;
}

// Most items carry none but the four (a drop handler at most): then the list itself is kept, shared and not copied.
engine::Triggers KeptItemTriggers(const engine::Triggers& all) {
  return OnlyItemTriggers(all) ? all : PickedItemTriggers(all);
}
}  // namespace

engine::Triggers Save(const engine::Scene& scene, const std::string& item) {
  return KeptItemTriggers(scene.SaveTriggers(item));
}

engine::Triggers TakeOver(engine::Object& item, const engine::Triggers& panel) {
  // An item with none but the four ends with the panel's list alone: it shares that list, as a level start adds
  // many items.
  if (OnlyItemTriggers(item.triggers)) return std::exchange(item.triggers, panel);
  engine::Triggers saved = PickedItemTriggers(item.triggers);
  for (const auto& [t, h] : panel) item.triggers[t] = h;
  return saved;
}

void Restore(engine::Scene& scene, const std::string& item, const engine::Triggers& saved) {
  engine::Object* o = scene.Find(item);
  if (!o) return;
  // Nothing of its own besides the four: the saved list is all it gets back, shared as it was saved.
  if (OnlyItemTriggers(o->triggers)) {
    o->triggers = saved;
    return;
  }
  engine::Triggers t = scene.SaveTriggers(item);
  // Taken out of the item while it is changed, the list is this copy's alone: its handlers move, not copy.
  scene.RestoreTriggers(item, {});
  for (engine::Trigger k : kItemTriggers) t.erase(k);
  for (const auto& [k, h] : saved) t[k] = h;
  scene.RestoreTriggers(item, std::move(t));
}

Json RunSaved(engine::Engine& e, const SavedTriggers& saved, const std::string& sprite, engine::Trigger t) {
  auto s = saved.find(sprite);
  return RunSaved(e, s == saved.end() ? nullptr : &s->second, sprite, t);
}

Json RunSaved(engine::Engine& e, const engine::Triggers* saved, const std::string& sprite, engine::Trigger t) {
  if (!saved) return Json();
  auto h = saved->find(t);
  if (h == saved->end() || !h->second) return Json();
  const engine::Handler handler = h->second;  // the trigger may change what is saved
  const engine::Point at = e.input.Cursor();
  if (handler.fn) return handler.fn(engine::PointerEvent{sprite, t, at.x, at.y});
  engine::Args args{Json(sprite)};
  for (const Json& a : handler.args) args.push_back(a);
  if (!e.modules.Resolves(handler.target)) {
    e.log.Write("Error:: trigger target not found: " + handler.target);
    return Json();
  }
  return e.modules.CallNamed(handler.target, args);
}

void SendFlight(engine::Engine& e, engine::TransKind kind, const std::string& object, const std::string& target,
                const std::string& end_trig, const engine::Args& end_args, Json extra) {
  Json f = std::move(extra);
  f["type"] = engine::TransKindName(kind);
  f["obj_name"] = object;
  f["toobj_name"] = target;
  f["end_trig"] = end_trig;
  f["end_args"] = end_args;
  e.bus.Send(engine::msg::kTransporterMoveObject, f);
}

void StopCarry(engine::Engine& e, const std::string& object) {
  // Most removals carry nothing (a level load removes many items): the message would only stop no run.
  if (!e.transporter.Flying(object) && !e.transporter.Carrying(object)) return;
  e.bus.Send(engine::msg::kTransporterStopAnim,
             engine::Fields("type", engine::TransKindName(engine::TransKind::InventoryToCursor), "obj_name", object));
}

namespace {
bool Available(engine::Engine& e, const Json& name) {
  if (!name.is_string()) return false;
  const engine::Object* o = e.scene.Find(name.get<std::string>());
  return o && o->input;
}
}  // namespace

void Offer(engine::Engine& e, const Json& alternatives, HintChoice& choice) {
  if (!alternatives.is_array()) return;
  for (const Json& alt : alternatives) {
    bool ok = alt.is_array() && !alt.empty();
    if (ok)
      for (const Json& name : alt) ok = ok && Available(e, name);
    if (ok) {
      choice.candidates.push_back(&alt);
      return;
    }
    ++choice.misses;
  }
}

Json HintRecord(engine::Engine& e, const Json& alternative) {
  Json hint = Json::array();
  for (const Json& name : alternative) {
    const std::string n = name.get<std::string>();
    const engine::Point p = e.scene.PositionIn(n);
    hint.push_back({{"pos_x", p.x}, {"pos_y", p.y}, {"obj_name", n}});
  }
  return Json{{"hint", hint}};
}

}  // namespace curio::game::panel_items
