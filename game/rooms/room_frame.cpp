#include "game/rooms/room_frame.hpp"

#include <algorithm>
#include <string_view>
#include <tuple>
#include <unordered_map>

#include "engine/engine.hpp"
#include "game/shell/track.hpp"
#include "game/rooms/hint_fields.hpp"
#include "game/rooms/room_steps.hpp"
#include "game/shell/mod_common.hpp"
#include "game/shell/saved_state.hpp"

namespace curio::game {

namespace {
constexpr const char* kNone = "-";
constexpr const char* kExpeditionHook = "rm_expeditionroom.LoadHandlerRoom";
constexpr const char* kHandOverSound = "audio/aud_game_take_1";
constexpr double kDialogueFade = 0.3;

bool Given(const std::string& s) { return !s.empty() && s != kNone; }
// True when a row's hint is made from its fields: it is neither switched off (false) nor given as it stands.
bool DerivesHint(const Json& given) { return !given.is_object() && !(given.is_boolean() && !given.get<bool>()); }
// True for an event of the first visit ("opn_<room>").
bool IsOpening(std::string_view event) { return event.substr(0, event.find('_')) == "opn"; }

}  // namespace

RoomFrame::RoomFrame(Game& game, std::string name, std::string level)
    : RoomModule(game, std::move(name)), level_(std::move(level)) {
  short_ = ShortName(Name());
  Declare({RoomOp::Init, RoomOp::Load, RoomOp::PreOpen, RoomOp::Open});
}

// A level switch drops every room at once, and their tables are thousands of texts and handlers: they are freed
// on the engine's discard thread. The handlers hold the room, texts and plain values, so none runs game code as it
// goes, and nothing calls them once the room is gone.
RoomFrame::~RoomFrame() {
  engine().discard.Drop(std::make_tuple(std::move(zones), std::move(pickups), std::move(uses), std::move(clicks),
                                        std::move(dialogues), std::move(idles), std::move(bonuses), std::move(events),
                                        std::move(visits), std::move(groups), std::move(notes)));
}

std::string RoomFrame::PlaceOf(const std::string& zone) const { return zone.empty() ? short_ : ShortName(zone); }

std::string RoomFrame::ZoneGate(const std::string& zone) const {
  return zone.empty() ? std::string() : Joined({"gzz_", short_, "_", ShortView(zone)});
}

Json& RoomFrame::Hints() {
  Json& hint = game.rules.hint;
  if (!hint.is_object()) hint = Json::object();
  return hint;
}

// ---- defaults from the house rules ----

void RoomFrame::Fill() {
  // The zone's short name, or the room's own in the room view.
  auto place_of = [this](const std::string& zone) -> std::string_view {
    return zone.empty() ? std::string_view(short_) : ShortView(zone);
  };
  for (PickupRow& r : pickups) {
    const std::string_view x = ShortView(r.event);
    if (r.sprite.empty()) r.sprite = Joined({"spr_", place_of(r.zone), "_", x});
    if (r.item.empty()) r.item = Joined({"inv_", x});
  }
  auto fill_action = [&place_of](ActionRow& r, bool use) {
    const std::string_view x = ShortView(r.event);
    const std::string_view place = place_of(r.zone);
    if (use) {
      if (r.item.empty()) r.item = Joined({"inv_", x});
      const std::string_view item = ShortView(r.item);
      if (r.place.empty()) r.place = Joined({"obj_", place, "_use_", item});
      if (r.anim.empty()) r.anim = Joined({"anm_", place, "_use_", item});
      if (r.sound.empty()) r.sound = Joined({"aud_use_", item});
      if (r.gate.empty()) r.gate = "use";
    } else {
      if (r.place.empty()) r.place = Joined({"obj_", place, "_", x});
      if (r.anim.empty()) r.anim = Joined({"anm_", place, "_clk_", x});
      if (r.sound.empty()) r.sound = Joined({"aud_clk_", x});
      if (r.gate.empty()) r.gate = "clk";
    }
  };
  for (ActionRow& r : uses) fill_action(r, true);
  for (ActionRow& r : clicks) fill_action(r, false);
  for (IdleRow& r : idles) {
    const std::string_view place = place_of(r.zone);
    if (r.place.empty()) r.place = Joined({"obj_", place, "_use_", r.item});
    if (r.anims.empty()) r.anims.push_back(Joined({"anm_", place, "_", r.item, "_idle"}));
    if (r.caption.empty()) r.caption = Joined({"bbt_", place, "_use_", r.item});
  }
  for (NoteRow& r : notes)
    if (r.picture.empty()) r.picture = Joined({"spr_", place_of(r.zone), "_note"});
  for (BonusRow& r : bonuses) {
    if (!r.sprite.empty()) continue;
    const std::string_view piece = ShortView(r.event);  // "collect_1_1", "screensaver_1_1"
    r.sprite =
        Joined({"spr_", StartsWith(piece, "screensaver") ? place_of(r.zone) : std::string_view(short_), "_", piece});
  }
  if (ambience.empty()) ambience = Joined({"audio/", level_, "/env/aud_", short_, "_env"});
}

std::vector<std::string> RoomFrame::Items() const {
  std::vector<std::string> out;
  for (const PickupRow& r : pickups)
    if (Given(r.item)) out.push_back(r.item);
  for (const ActionRow& r : uses)
    if (Given(r.item)) out.push_back(r.item);
  return out;
}

// ---- Init ----

void RoomFrame::Init() {
  Fill();
  if (!dialogues.empty()) Declare({RoomOp::SwitchFrase});
  InitZones();
  InitPuzzles();
  auto& scene = engine().scene;
  for (const ZoneRow& z : zones)
    if (scene.Exists(z.zone)) scene.Attach(z.zone, engine::Scene::kRoomHub);
  BindTaps();
  Publish("ExpeditionRoomCorrection", [this] {
    CorrectForExpedition();
    return Json();
  });
  room_events.clear();
  for (const ZoneRow& z : zones) room_events[z.zone] = z.events;
  DeclareHandOuts();

  Subscribe(
      "update_game_mode_" + short_, [this] { SparkleUpdate(); }, false);
  // Handlers of one event run in registration order, so the order matters where rows of different kinds
  // subscribe under one name.
  // The names stay in the rows, which live as long as the module.
  std::vector<std::pair<std::string_view, Step>> regs;
  regs.reserve(events.size() + bonuses.size() + pickups.size() + uses.size() + clicks.size() + dialogues.size());
  for (const EventRow& r : events)
    if (IsOpening(r.event)) regs.emplace_back(r.event, [this, &r] { RegisterEvent(r); });
  for (const BonusRow& r : bonuses) regs.emplace_back(r.event, [this, &r] { RegisterBonus(r); });
  for (const PickupRow& r : pickups) regs.emplace_back(r.event, [this, &r] { RegisterPickup(r); });
  for (const ActionRow& r : uses) regs.emplace_back(r.event, [this, &r] { RegisterAction(r, true); });
  for (const ActionRow& r : clicks) regs.emplace_back(r.event, [this, &r] { RegisterAction(r, false); });
  for (const DialogueRow& r : dialogues) regs.emplace_back(r.event, [this, &r] { RegisterDialogue(r); });
  for (const EventRow& r : events)
    if (!IsOpening(r.event)) regs.emplace_back(r.event, [this, &r] { RegisterEvent(r); });
  if (by_event) {
    // Rows of events outside the progress list keep their kind order after the others. Only the room's own events
    // are ranked: no room copies the whole progress list.
    constexpr size_t kUnlisted = static_cast<size_t>(-1);
    std::unordered_map<std::string_view, size_t> rank;
    rank.reserve(regs.size());
    for (const auto& reg : regs) rank.emplace(reg.first, kUnlisted);
    const std::vector<ProgressRow>& rows = game.game.progress_names;
    for (size_t i = 0; i < rows.size(); ++i)
      if (auto it = rank.find(rows[i].event); it != rank.end() && it->second == kUnlisted) it->second = i;
    auto at = [&rank](std::string_view event) { return rank.find(event)->second; };
    std::stable_sort(regs.begin(), regs.end(),
                     [&at](const auto& a, const auto& b) { return at(a.first) < at(b.first); });
  }
  for (const auto& reg : regs) reg.second();
}

void RoomFrame::DeclareHandOuts() {
  hand_outs.clear();
  for (const PickupRow& r : pickups) {
    if (!r.by.empty()) hand_outs.push_back({r.event, r.by});
    for (const std::string& other : r.takes) hand_outs.push_back({other, {r.event}});
  }
  auto actions = [this](const RowTable<ActionRow>& rows) {
    for (const ActionRow& r : rows) {
      for (const std::string& p : r.hands) hand_outs.push_back({p, {r.event}});
      // Pickups that pass their own economy gate may be refused and stay to be taken.
      if (!r.takes_charged)
        for (const std::string& p : r.takes) hand_outs.push_back({p, {r.event}});
    }
  };
  actions(uses);
  actions(clicks);
  for (const DialogueRow& r : dialogues)
    for (const std::string& gift : r.gifts) hand_outs.push_back({gift, {r.event}});
}

void RoomFrame::InitZones() {
  for (ZoneRow& z : zones) {
    if (z.env == "*") z.env = "audio/" + level_ + "/env/aud_" + z.zone + "_env";
    if (!Given(z.env)) continue;
    const std::string path = z.env;
    const double fade = z.env_fade;
    auto when = z.env_while;
    z.Open = [this, path, when, open = z.Open] {
      if (!when || when()) PlayZoneEnv(game, path);
      if (open) open();
    };
    z.PreClose = [this, path, fade, pre = z.PreClose] {
      StopZoneEnv(game, path, fade);
      if (pre) pre();
    };
  }
  for (const NoteRow& n : notes) {
    // A note of the room view is put back by the room's own Close.
    if (n.zone.empty()) continue;
    auto z = std::find_if(zones.begin(), zones.end(), [&n](const ZoneRow& r) { return r.zone == n.zone; });
    if (z == zones.end()) {
      engine().log.Write("Room " + Name() + ": note " + n.picture + " in no zone of the room");
      continue;
    }
    const NoteRow* note = &n;
    z->Close = [this, note, close = z->Close] {
      if ((note->until.empty() || !game.cmn.IsEventDone(note->until)) && (!note->when || note->when()))
        game.cmn.NoteScaleEnd({note->picture}, true);
      if (close) close();
    };
  }
  for (const ZoneRow& z : zones) {
    const bool table = z.keep_gate || z.PreOpen || z.Open || z.PreClose || z.Close || z.Skip || z.Reset || z.Info ||
                       z.Hint || z.WinAnim;
    if (!table) continue;
    game.subroom.Define(z.zone);
    ZoneTable* t = game.subroom.Zone(z.zone);
    if (!t) {
      // Without the switcher the table is made here, so the zone test still finds the kept gate.
      t = &game.subroom.zones[z.zone];
    }
    t->Undeleteble = z.keep_gate;
    if (z.PreOpen) t->PreOpen = z.PreOpen;
    if (z.Open) t->Open = z.Open;
    if (z.PreClose) t->PreClose = z.PreClose;
    if (z.Close) t->Close = z.Close;
    if (z.Skip) t->Skip = z.Skip;
    if (z.Reset) t->Reset = z.Reset;
    if (z.Info) t->Info = z.Info;
    if (z.Hint) t->Hint = z.Hint;
    if (z.WinAnim) t->WinAnim = z.WinAnim;
  }
}

template <class F>
void RoomFrame::Publish(std::string op, F fn) {
  engine::Module::Publish(std::move(op), [fn = std::move(fn)](const engine::Args&) { return fn(); });
}

void RoomFrame::BindTaps() {
  auto& scene = engine().scene;
  // The object is looked up once: binding through the scene would look it up again.
  auto bind = [&](const std::string& object, const std::string& op) {
    if (engine::Object* o = scene.Find(object))
      o->triggers[engine::Trigger::Down] = engine::Handler::Named(Joined({Name(), ".", op}));
  };
  // The operations hold their row (the tables outlive them and do not change after Init): a handler of two
  // pointers is kept in place, where one holding a copy of the event's name takes two allocations.
  for (const PickupRow& r : pickups) {
    const PickupRow* row = &r;
    Publish(r.event, [this, row] {
      Pickup(row->event, !row->gate.empty());
      return Json();
    });
    bind(r.sprite, r.event);
    for (const std::string& o : r.also_tap) bind(o, r.event);
  }
  for (const IdleRow& r : idles) {
    const std::string op =
        Joined({r.zone.empty() ? std::string_view(short_) : ShortView(r.zone), "_", r.item, "_idle"});
    const IdleRow* row = &r;
    Publish(op, [this, row] {
      IdleReaction(game, *row);
      return Json();
    });
    bind(r.place, op);
  }
  for (const ActionRow& r : clicks) {
    const ActionRow* row = &r;
    Publish(r.event, [this, row] {
      Click(row->event);
      return Json();
    });
    bind(r.place, r.event);
  }
  for (const NoteRow& r : notes) {
    if (!r.bind) continue;
    const NoteRow* row = &r;
    const std::string op = ShortName(r.picture);
    Publish(op, [this, row] {
      game.cmn.NoteScale({row->picture}, false, std::nullopt, std::nullopt);
      return Json();
    });
    bind(r.picture, op);
  }
  PublishDrops();
  for (const DialogueRow& r : dialogues) {
    const DialogueRow* row = &r;
    // A finished conversation's tap areas may stay in the room (a highlight, a focus area): they start it no more.
    Publish(r.event, [this, row] {
      if (!game.cmn.IsEventDone(row->event)) StartDialogue(row->event);
      return Json();
    });
    for (const std::string& o : r.taps) bind(o, r.event);
  }
  for (const BonusRow& r : bonuses) {
    const BonusRow* row = &r;
    Publish(r.event, [this, row] {
      TakeBonus(row->event);
      return Json();
    });
    bind(r.sprite, r.event);
  }
}

void RoomFrame::PublishDrops() {
  // The item's short name, or the event's before Fill has named the item ("inv_<x>" of "use_<x>"); a room calls
  // this from its constructor and Init again, so the names are read in place.
  std::vector<std::string_view> drops;
  drops.reserve(uses.size());
  for (const ActionRow& r : uses) drops.push_back(ShortView(r.item.empty() ? r.event : r.item));
  std::sort(drops.begin(), drops.end());
  drops.erase(std::unique(drops.begin(), drops.end()), drops.end());
  // Init's call finds the same items as the constructor's where the room made its rows there: the operations in
  // place are the very ones it would publish.
  auto same = [](std::string_view a, const std::string* b) { return a == *b; };
  if (std::equal(drops.begin(), drops.end(), drops_.begin(), drops_.end(), same)) return;
  drops_.clear();
  for (std::string_view item : drops) {
    // The operation holds its item's name where it stays put, so it is kept inside its std::function.
    auto kept = std::find(drop_items_.begin(), drop_items_.end(), item);
    const std::string* name = kept != drop_items_.end() ? &*kept : &drop_items_.emplace_back(item);
    drops_.push_back(name);
    Publish(Joined({"use_", item}), [this, name] { return Drop(*name); });
  }
}

void RoomFrame::Subscribe(const std::string& event, Step handler, bool instant) {
  static const std::string anywhere;  // a reference either way, so the room's name is not copied per handler
  game.cmn.AddSubscriber(event, std::move(handler), instant ? anywhere : Name());
}

Json* RoomFrame::HintSlot(const std::string& event, const Json& given) {
  if (given.is_boolean() && !given.get<bool>()) return nullptr;
  Json::object_t& table = Hints().get_ref<Json::object_t&>();
  if (given.is_object()) {
    table.insert_or_assign(event, given);
    return nullptr;
  }
  return &table.try_emplace(event).first->second;
}

// ---- registration ----

void RoomFrame::AddZone(HintFields& hint, const std::string& zone) const {
  if (zone.empty()) return;
  hint.Add("zz", zone).Add("zz_gate", ZoneGate(zone));
}

void RoomFrame::RegisterPickup(const PickupRow& row) {
  if (Json* slot = HintSlot(row.event, row.hint)) {
    HintFields hint(*slot);
    hint.Add("get_obj", row.sprite).Add("room", Name()).Add("type", "get");
    AddZone(hint, row.zone);
  }
  const PickupRow* r = &row;
  Subscribe(
      row.event,
      [this, r] {
        if (Given(r->item)) game.int_.InventoryItemAdd(r->item, r->sprite, r->picture, nullptr);
        if (r->after_inventory) r->after_inventory();
        if (!r->counter.empty() && !InExpedition(game)) UpdatePartCounter(game, r->counter);
      },
      true);
  Subscribe(
      row.event,
      [this, r] {
        auto& e = engine();
        const std::string_view x = ShortView(r->event);
        const std::string_view place = r->zone.empty() ? std::string_view(short_) : ShortView(r->zone);
        DeleteIfAny(e, Joined({"gfx_", place, "_", x}));
        DeleteIfAny(e, Joined({"spr_", place, "_", x, "_shadow"}));
        // Its further tap areas go with it, or they would stay over what lies below.
        for (const std::string& area : r->also_tap) DeleteIfAny(e, area);
        Apply(e, r->final_state);
        if (r->after_final) r->after_final();
        if (!r->zone.empty() && r->zone_test) game.cmn.CheckZz(Name(), r->zone);
      },
      false);
}

void RoomFrame::RegisterAction(const ActionRow& row, bool use) {
  if (Json* slot = HintSlot(row.event, row.hint)) {
    HintFields hint(*slot);
    if (use)
      hint.Add("room", Name()).Add("type", "use").Add("use_obj", row.item).Add("use_place", row.place);
    else
      hint.Add("clk_obj", row.place).Add("room", Name()).Add("type", "click");
    AddZone(hint, row.zone);
  }
  const ActionRow* r = &row;
  // The row's own inventory step is called through the row rather than copied: a step holding more than two
  // pointers would take an allocation for each copy.
  Step inv;
  if (row.inventory)
    inv = [r] { r->inventory(); };
  else if (use && Given(row.item))
    inv = [this, r] { game.int_.InventoryItemRemove(r->item); };
  // Two captures each, so that the handler and its copies below are kept without an allocation of their own.
  Step beg;
  if (use)
    beg = [this, r] {
      auto& e = engine();
      DeleteIfAny(e, r->place);
      if (!r->keep_idle) {
        const std::string_view place = r->zone.empty() ? std::string_view(short_) : ShortView(r->zone);
        DeleteIfAny(e, Joined({"anm_", place, "_", ShortView(r->item), "_idle"}));
      }
      Apply(e, r->before);
      if (r->after_begin) r->after_begin();
    };
  else
    // A click's area goes with its start, so that a done click is neither listed nor tapped again.
    beg = [this, r] {
      if (!r->keep_place) DeleteIfAny(engine(), r->place);
      Apply(engine(), r->before);
      if (r->after_begin) r->after_begin();
    };
  Step end = [this, r] {
    Apply(engine(), r->final_state);
    if (r->after_final) r->after_final();
    if (const GroupRow* g = GroupOf(r->event); g && GroupDone(*g)) {
      DeleteIfAny(engine(), g->idle);
      Apply(engine(), g->final_state);
      if (g->after_final) g->after_final();
    }
    if (!r->zone.empty() && r->zone_test) game.cmn.CheckZz(Name(), r->zone);
  };
  if (inv) Subscribe(row.event, inv, true);
  Subscribe(row.event, beg, false);
  Subscribe(row.event, end, false);
  // The suffixed names are made in one text, its suffix written over.
  std::string name = Joined({row.event, "_inv"});
  if (inv) Subscribe(name, std::move(inv), false);
  name.replace(row.event.size() + 1, 3, "beg");
  Subscribe(name, std::move(beg), false);
  name.replace(row.event.size() + 1, 3, "end");
  Subscribe(name, std::move(end), false);
}

void RoomFrame::RegisterDialogue(const DialogueRow& row) {
  if (Json* slot = HintSlot(row.event, row.hint))
    HintFields(*slot)
        .Add("clk_obj", row.taps.empty() ? row.event : row.taps.front())
        .Add("room", Name())
        .Add("type", "click");
  const DialogueRow* r = &row;
  Step beg = [this, r] {
    Apply(engine(), r->before);
    if (r->after_begin) r->after_begin();
  };
  Step end = [this, r] {
    DeleteIfAny(engine(), r->event);
    Apply(engine(), r->final_state);
    if (r->after_final) r->after_final();
  };
  Subscribe(row.event, beg, row.instant);
  Subscribe(row.event, end, row.instant);
  std::string name = Joined({row.event, "_beg"});
  Subscribe(name, std::move(beg), row.instant);
  name.replace(row.event.size() + 1, 3, "end");
  Subscribe(name, std::move(end), row.instant);
}

void RoomFrame::RegisterBonus(const BonusRow& row) {
  const BonusRow* r = &row;
  Subscribe(
      row.event,
      [this, r] {
        DeleteIfAny(engine(), r->sprite);
        if (!r->room_copy.empty()) DeleteIfAny(engine(), r->room_copy);
        if (!r->zone.empty()) game.cmn.CheckZz(Name(), r->zone);
      },
      false);
}

void RoomFrame::RegisterEvent(const EventRow& row) {
  // A row of neither kind has no hint of its own: only one given as it stands is set.
  const bool derived = DerivesHint(row.hint) && (!row.from.empty() || !row.zone.empty());
  if (Json* slot = derived || row.hint.is_object() ? HintSlot(row.event, row.hint) : nullptr) {
    HintFields hint(*slot);
    if (!row.from.empty()) {
      hint.Add("clk_obj", Joined({"grm_", ShortView(row.from), "_", short_}))
          .Add("room", row.from)
          .Add("type", "click");
    } else {
      if (!row.control.empty()) hint.Add("clk_obj", row.control);
      hint.Add("room", Name()).Add("type", "click");
      AddZone(hint, row.zone);
    }
  }
  const EventRow* r = &row;
  Step h = [this, r] {
    Apply(engine(), r->changes);
    if (r->handler) r->handler();
  };
  Subscribe(row.event, h, row.instant);
  for (const std::string& other : row.also_under) Subscribe(other, h, row.instant);
}

// ---- the game-mode update ----

void RoomFrame::SparkleUpdate() {
  auto& e = engine();
  const std::string holder = "obj_" + short_ + "_gates";
  std::vector<std::string> parents{Name()};
  const std::string zone_gate = "gzz_" + short_;
  for (const std::string& child : e.scene.Children(holder)) {
    // A switch off takes a gate's look, never its tap: the gate stays where a finger finds it, its highlight
    // goes out at once and stays out under the pointer (the gate hover asks the same rule).
    if (!GateLookOn(game, child)) {
      const std::string light = child + "_focus";
      if (engine::Object* o = e.scene.Find(light)) {
        e.anim.Stop(light, engine::Prop::Alpha);
        o->alpha = 0;
      }
    }
    if (Common::GetObjectPrefix(child) == "gzz" && child.size() > zone_gate.size())
      parents.push_back("zz" + child.substr(zone_gate.size()));
  }
  TurnChildGfx(game, parents, gfx_cache_, gfx_gathered_);
}

// ---- opening ----

void RoomFrame::PreOpen() {
  if (InExpedition(game)) {
    engine().modules.CallNamed(kExpeditionHook, {Json(Name())});
    CorrectForExpedition();
    return;
  }
  OnPreOpen();
}

void RoomFrame::CorrectForExpedition() {
  auto& e = engine();
  // Every conversation of a finished room is over, and this level has no panel to hold one: a tap area left on
  // a character would start it again and keep the input locked.
  for (const DialogueRow& r : dialogues)
    for (const std::string& tap : r.taps) DeleteIfAny(e, tap);
  // Each note lies as a leaving of its room or zone puts it, small and taking taps with its close-up put away,
  // also at the first visit and the first opening of its zone.
  std::vector<std::string> notes_here;
  std::vector<const engine::Object*> todo;
  if (const engine::Object* o = e.scene.Find(Name())) todo.push_back(o);
  for (const ZoneRow& z : zones)
    if (const engine::Object* o = e.scene.Find(z.zone)) todo.push_back(o);
  while (!todo.empty()) {
    const engine::Object* o = todo.back();
    todo.pop_back();
    if (StartsWith(o->name, "spr_") && o->name.ends_with("_note") &&
        e.scene.Exists("obj_" + Common::GetObjectName(o->name) + "_big"))
      notes_here.push_back(o->name);
    for (const engine::Object* c : o->children) todo.push_back(c);
  }
  for (const std::string& note : notes_here) game.cmn.NoteScaleEnd({note}, true);
  ExpeditionCorrection();
}

void RoomFrame::Open() {
  game.cmn.StopAllEnv(ambience, true);
  game.cmn.PlayAudio("env", ambience, 1, 0, std::nullopt);
  game.rules.PlayOrContinueMusEnv();
  if (InExpedition(game)) return;
  Story();
  RunVisits();
}

bool RoomFrame::Once(const std::string& flag) {
  const std::string open = "opn_" + short_;
  if (EntryFlag(game, open, flag)) return false;
  SetEntryFlag(game, open, flag);
  return true;
}

void RoomFrame::RunVisits() {
  for (const VisitRow& v : visits) {
    if (v.when ? !v.when() : !game.cmn.IsEventDone("opn_" + short_)) continue;
    const std::string& flag = !v.flag.empty() ? v.flag : !v.key_task.empty() ? v.key_task : v.caption;
    if (flag.empty() || !Once(flag)) continue;
    if (!v.caption.empty()) game.cmn.ShowBbt(v.caption, 0, false);
    if (!v.key_task.empty()) game.interface.KeyTaskAdd(v.key_task, true, nullptr, nullptr);
    if (v.step) v.step();
  }
}

void RoomFrame::FirstVisit() { FirstOpening(game, short_); }

// ---- pickups ----

const PickupRow* RoomFrame::FindPickup(const std::string& event) const {
  for (const PickupRow& r : pickups)
    if (r.event == event) return &r;
  return nullptr;
}

void RoomFrame::Pickup(const std::string& event, bool charged) {
  const PickupRow* r = FindPickup(event);
  if (!r) {
    engine().log.Write("Room " + Name() + ": no pickup " + event);
    return;
  }
  // Taken already: a second object that answers for it keeps its input after the sprite is gone.
  if (game.cmn.IsEventDone(event)) return;
  if (charged && !r->gate.empty() && !game.port_common.CheckEnergy(r->gate, false)) return;
  for (const std::string& other : r->takes)
    if (!game.cmn.IsEventDone(other)) Pickup(other, false);
  game.cmn.SetEventDone(event);
  game.cmn.CallEventHandler(event, "");
  if (!r->silent) game.cmn.GetObjectSfx();
  FollowUp(r->follow_up);
}

void RoomFrame::TakeBonus(const std::string& event) {
  for (const BonusRow& r : bonuses) {
    if (r.event != event) continue;
    const bool screensaver = StartsWith(ShortView(event), "screensaver");
    Op<void(const std::string&)>& notice = screensaver ? game.int_.AddScreensavers : game.int_.AddCollectibles;
    if (notice) {
      notice(r.sprite);
    } else {
      // Without the notice widget the piece is still taken, so the zone it lies in can complete.
      game.cmn.SetEventDone(event);
      game.cmn.CallEventHandler(event, "");
    }
    return;
  }
}

// ---- uses and clicks ----

const ActionRow* RoomFrame::FindAction(const std::string& event) const {
  for (const ActionRow& r : uses)
    if (r.event == event) return &r;
  for (const ActionRow& r : clicks)
    if (r.event == event) return &r;
  return nullptr;
}

const GroupRow* RoomFrame::GroupOf(const std::string& event) const {
  for (const GroupRow& g : groups)
    if (std::find(g.uses.begin(), g.uses.end(), event) != g.uses.end()) return &g;
  return nullptr;
}

bool RoomFrame::GroupDone(const GroupRow& group, const std::string& but) const {
  for (const std::string& u : group.uses)
    if (u != but && !game.cmn.IsEventDone(u)) return false;
  return true;
}

Json RoomFrame::Drop(const std::string& item_short) {
  const std::string item = "inv_" + item_short;
  std::vector<const ActionRow*> rows;
  for (const ActionRow& r : uses)
    if (r.item == item) rows.push_back(&r);
  if (rows.empty()) return false;
  if (!game.port_common.CheckEnergy(rows.front()->gate, false)) return Json();
  for (const ActionRow* r : rows)
    if (r->on_drop) r->on_drop();
  for (const ActionRow* r : rows) {
    if (game.cmn.IsEventDone(r->event) || (r->guard && !r->guard())) continue;
    if (!r->zone.empty() && game.cmn.ApplyObj(item, ZoneGate(r->zone))) {
      const ZoneRow* z = nullptr;
      for (const ZoneRow& zr : zones)
        if (zr.zone == r->zone) z = &zr;
      game.cmn.GotoSubRoom(r->zone, z ? z->open : ZoneOpenArgs{});
      return true;
    }
    if (game.cmn.ApplyObj(item, r->place)) {
      RunAction(*r);
      return true;
    }
  }
  return false;
}

void RoomFrame::Click(const std::string& event) {
  const ActionRow* r = FindAction(event);
  if (!r) return;
  // Done already: an object the click leaves in the scene keeps its input.
  if (game.cmn.IsEventDone(event)) return;
  if (r->guard && !r->guard()) return;
  if (!game.port_common.CheckEnergy(r->gate, false)) return;
  RunAction(*r);
}

void RoomFrame::RunAction(const ActionRow& row) {
  for (const std::string& other : row.takes)
    if (!game.cmn.IsEventDone(other)) Pickup(other, row.takes_charged);
  const bool has_inv = row.inventory || Prefix(row.event) == "use";
  if (has_inv) game.cmn.CallEventHandler(row.event + "_inv", "");
  game.cmn.CallEventHandler(row.event + "_beg", "");
  game.int_.Lock(true);
  if (row.with_anim) row.with_anim();
  const ActionRow* r = &row;
  // The use that completes its group plays the combined animation before its end steps.
  auto finish = [this, r] {
    const GroupRow* g = GroupOf(r->event);
    if (!g || !GroupDone(*g, r->event)) {
      EndAction(*r);
      return;
    }
    auto& e = engine();
    for (const std::string& u : g->uses)
      if (const ActionRow* a = FindAction(u); a && Given(a->anim))
        if (engine::Object* o = e.scene.Find(a->anim)) o->alpha = 0;
    for (const std::string& o : g->hide)
      if (engine::Object* x = e.scene.Find(o)) x->alpha = 0;
    game.cmn.AnimPlay(
        g->anim, [this, r] { EndAction(*r); }, g->sound);
  };
  auto after_anim = [this, r, finish] {
    if (r->stage)
      r->stage(finish);
    else
      finish();
  };
  if (Given(row.anim))
    game.cmn.AnimPlay(row.anim, after_anim, row.sound);
  else
    after_anim();
}

void RoomFrame::EndAction(const ActionRow& row) {
  if (row.before_done) row.before_done();
  game.int_.Lock(false);
  game.cmn.SetEventDone(row.event);
  game.cmn.CallEventHandler(row.event + "_end", "");
  FollowUp(row.follow_up);
  for (const std::string& pickup : row.hands) Pickup(pickup, false);
}

void RoomFrame::FollowUp(const std::function<void()>& f) {
  if (!f) return;
  // A step that ends a zone's last event closes the zone; what follows (a conversation, say) starts once the
  // zone has gone, or the zone's closing would let go of the input lock the follow-up takes.
  if (game.subroom.AfterClose)
    game.subroom.AfterClose(f);
  else
    f();
}

void PlayLocked(Game& game, const std::string& anim, const std::string& sound, Step done) {
  game.int_.Lock(true);
  auto end = [&game, done = std::move(done)] {
    game.int_.Lock(false);
    if (done) done();
  };
  if (game.engine.scene.Exists(anim))
    game.cmn.AnimPlay(anim, end, sound);
  else
    end();
}

void IdleReaction(Game& game, const IdleRow& row) {
  if (row.pick)
    PlayLocked(game, row.pick(), row.sound, row.at_end);
  else if (!row.anims.empty())
    PlayLocked(game, row.anims.front(), row.sound, row.at_end);
  for (size_t i = 1; i < row.anims.size(); ++i) game.cmn.AnimPlay(row.anims[i], nullptr, "");
  game.cmn.ShowBbt(row.caption, 0, false);
  if (row.extra) row.extra();
}

void RoomFrame::PlayLocked(const std::string& anim, const std::string& sound, Step done) {
  game::PlayLocked(game, anim, sound, std::move(done));
}

void RoomFrame::RoomZoom(const ZoomRow& zoom, Step done) {
  auto& e = engine();
  game.int_.Lock(true);
  auto keys = [](engine::Prop prop, double t, std::initializer_list<double> from, std::initializer_list<double> to) {
    engine::Keyframes k{prop, {}};
    k.Add(0, 3, from);
    k.Add(t, 3, to);
    return k;
  };
  const std::string room = Name();
  const ZoomRow z = zoom;
  e.anim.Play(room, keys(engine::Prop::Scale, z.time, {1, 1}, {z.scale, z.scale}));
  e.anim.Play(room, keys(engine::Prop::Pos, z.time, {0, 0}, {z.to.x, z.to.y}));
  game.cmn.AnimPlay(
      z.anim,
      [this, room, z, keys, done = std::move(done)] {
        auto& eng = engine();
        eng.anim.Play(room, keys(engine::Prop::Pos, z.time, {z.to.x, z.to.y}, {0, 0}));
        eng.anim.Play(room, keys(engine::Prop::Scale, z.time, {z.scale, z.scale}, {1, 1}), [this, done] {
          game.int_.Lock(false);
          if (done) done();
        });
      },
      z.sound);
}

// ---- dialogues ----

const DialogueRow* RoomFrame::FindDialogue(const std::string& event) const {
  for (const DialogueRow& r : dialogues)
    if (r.event == event) return &r;
  return nullptr;
}

void RoomFrame::StartDialogue(const std::string& event) {
  const DialogueRow* r = FindDialogue(event);
  // The expedition's rooms are finished and have no panel for a conversation.
  if (!r || InExpedition(game)) return;
  auto& e = engine();
  game.int_.Lock(true);
  game.cmn.CallEventHandler(event + "_beg", "");
  if (e.scene.Exists(event)) e.scene.Attach(event, Name());
  for (const std::string& o : r->fade_out)
    if (e.scene.Exists(o)) e.anim.Play(o, engine::Keyframes::Of(engine::Prop::Alpha, 3, {{0, 1}, {kDialogueFade, 0}}));
  auto begin = [this, r] {
    auto& eng = engine();
    game.int_.Lock(false);
    if (eng.scene.Exists(r->character)) eng.anim.PlayFrames(r->character, {}, {}, {}, true);
    game.rules.dialog_character_loc = r->location;
    CharacterDialogue d;
    d.owner = short_;
    d.object = r->event.substr(std::min(r->event.size(), 5 + short_.size()));  // after "dlg_<room>_"
    d.phrases = r->phrases;
    d.switch_phrase = r->handover > 0;
    d.skip = [this, r] {
      for (const std::string& p : r->skip_pictures)
        if (engine::Object* o = engine().scene.Find(p)) {
          o->alpha = 1;
          o->visible = true;
        }
    };
    d.on_end = [this, r] { DialogueEnd(*r); };
    game.cmn.DialogCharacterStart(d);
    if (!r->music.empty())
      game.cmn.PlayAudio("mus", r->music, 0, 0,
                         r->music_pause > 0 ? std::optional<double>(r->music_pause) : std::nullopt);
  };
  if (e.scene.Exists(r->character)) {
    e.scene.At(r->character).alpha = 0;
    e.scene.At(r->character).visible = true;
    e.anim.Play(r->character, engine::Keyframes::Of(engine::Prop::Alpha, 3, {{0, 0}, {kDialogueFade, 1}}), begin);
  } else {
    begin();
  }
}

void HandOver(Game& game, const std::string& still, const std::string& hand, const std::string& give,
              const std::string& lipsync, const std::vector<std::string>& layers) {
  auto& e = game.engine;
  if (engine::Object* s = e.scene.Find(still)) {
    s->alpha = 0;
    e.anim.StopFrames(still);
  }
  for (const std::string& o : layers)
    if (e.scene.Exists(o) && e.scene.Exists(hand)) e.scene.Attach(o, hand);
  game.cmn.PlayAudio("sfx", kHandOverSound, 0, 0, std::nullopt);
  game.cmn.AnimPlay(
      hand,
      [&game, hand, give, lipsync, layers] {
        auto& eng = game.engine;
        if (engine::Object* h = eng.scene.Find(hand)) h->alpha = 0;
        if (eng.scene.Exists(give)) {
          std::vector<std::string> moved{lipsync};
          moved.insert(moved.end(), layers.begin(), layers.end());
          for (const std::string& o : moved)
            if (eng.scene.Exists(o)) eng.scene.Attach(o, give);
        }
        game.cmn.AnimPlay(give, nullptr, "");
      },
      "");
}

void RoomFrame::SwitchFrase(const std::string& dialogue, int line) {
  for (const DialogueRow& r : dialogues) {
    if (r.handover <= 0 || line != r.handover || !Contains(r.event, dialogue)) continue;
    HandOver(game, r.character, r.hand, r.give, r.lipsync);
    return;
  }
}

void RoomFrame::DialogueEnd(const DialogueRow& row) {
  auto& e = engine();
  if (row.handover > 0) {
    for (const std::string& o : {row.hand, row.character}) {
      if (engine::Object* x = e.scene.Find(o)) x->alpha = 0;
      if (e.scene.Exists(o)) e.anim.StopFrames(o);
    }
    if (engine::Object* g = e.scene.Find(row.give)) {
      g->alpha = 1;
      e.anim.StopFrames(row.give);
    }
  }
  for (const std::string& gift : row.gifts) game.cmn.SetEventDone(gift);
  for (const std::string& mark : row.marks) game.cmn.SetEventDone(mark);
  game.cmn.SetEventDone(row.event);
  for (const std::string& gift : row.gifts) game.cmn.CallEventHandler(gift, "");
  game.cmn.CallEventHandler(row.event + "_end", "");
  if (!row.gifts.empty()) game.cmn.GetObjectSfx();
  FollowUp(row.follow_up);
}

void RoomFrame::WithdrawRoomZoom() {
  auto& e = engine();
  e.anim.StopAll(Name());
  if (engine::Object* o = e.scene.Find(Name())) {
    o->x = o->y = 0;
    o->sx = o->sy = 1;
  }
  game.int_.Lock(false);
}

}  // namespace curio::game
