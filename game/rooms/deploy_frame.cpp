/*
 * Turns tables of repairable inventory items into hint descriptors, event subscribers and
 * published operations, then runs the uses, clicks and pick-ups those operations start. Init fills
 * empty names first and then registers handlers that hold pointers into items_ and actions_, so
 * neither vector may grow or move afterwards. A drop or click goes through its checks, the `_inv`
 * and `_beg` handlers, the input lock, the animation chain and an optional stage to Finish, which
 * unlocks, marks the events done and calls `_end`. The plain event name carries the same handlers
 * for catching up.
 */
#include "game/rooms/deploy_frame.hpp"

#include <string_view>
#include <utility>

#include "engine/engine.hpp"
#include "game/rooms/hint_fields.hpp"
#include "game/shell/track.hpp"

namespace curio::game {

namespace {
// A row writes "-" where it wants nothing at all. Fill replaces only empty texts, so the mark
// survives it, and Given then turns down both forms: no animation is played and no item is
// removed.
constexpr const char* kNone = "-";

bool Given(const std::string& s) { return !s.empty() && s != kNone; }

// The close-up a descriptor lies in and its gate, the item's icon: the last fields by key.
void InCloseup(HintFields& hint, const std::string& closeup, const std::string& icon) {
  hint.Add("zz", closeup).Add("zz_gate", icon);
}
}  // namespace

std::string DeployObject(std::string_view kind, std::string_view item, std::string_view rest) {
  return Joined({kind, "_deploy_inv_", item, "_", rest});
}

std::string DeployPicture(std::string_view icons, std::string_view item, std::string_view picture) {
  return Joined({icons, "inv_", item, "/inv/", picture});
}

Changes ShownAt(const std::string& anim, int frame) { return {Show(anim), Frame(anim, frame)}; }

// The rows go on the engine's discard thread, as a room's tables do; the puzzles stay here, since their own
// end tells their pending handlers they are gone.
DeployFrame::~DeployFrame() { game_.engine.discard.Drop(std::make_pair(std::move(items_), std::move(actions_))); }

// The defaults must be in place before Bind and Register run, because both build object and
// operation names from the rows and keep pointers to their texts.
void DeployFrame::Init(std::vector<DeployItemRow> items) {
  items_ = std::move(items);
  for (DeployItemRow& d : items_) Fill(d);
  owner_.Publish("ShowDeployInv", [this](const engine::Args& a) {
    if (!a.empty() && a[0].is_string()) game_.cmn.ShowDeployInv(a[0].get<std::string>());
    return Json();
  });
  puzzles_.clear();
  // Room for every use's and click's entry at once: the handlers point at them, so they must never move.
  actions_.clear();
  // Two items with 3 uses and 1 click, and 2 uses and no click, need 3 + 1 + 2 = 6 entries, one
  // for each trio call in Register.
  size_t actions = 0;
  for (const DeployItemRow& d : items_) actions += d.uses.size() + d.clicks.size();
  actions_.reserve(actions);
  for (const DeployItemRow& d : items_) {
    Bind(d);
    Register(d);
    if (d.puzzle) RegisterPuzzle(d);
  }
}

void DeployFrame::RegisterPuzzle(const DeployItemRow& d) {
  const DeployPuzzleRow& row = *d.puzzle;
  const std::string closeup = Closeup(d.item);
  puzzles_[d.item] = MiniHo::New(game_, closeup, row.kind, row.options);
  // The search finds its win animation by the close-up's zone name.
  if (row.win_anim) game_.subroom.zones["zz_" + closeup].WinAnim = row.win_anim;
  const std::string event = PuzzleEvent(d.item);
  InCloseup(HintFields(HintSlot(event)).Add("room", kView).Add("type", "click"), closeup, Icon(d.item));
  const std::string item = d.item;
  // The row lies inside items_, so the pointer holds as long as the frame keeps its rows; the
  // puzzle is looked up by name at the call instead, and a missing one ends the handler.
  const DeployPuzzleRow* r = &row;
  game_.cmn.AddSubscriber(
      event,
      [this, item, event, r] {
        MiniHoBase* p = Puzzle(item);
        if (!p) return;
        // Done is tested first, so a finished search gives its reward and is cleared away without
        // being loaded. An event neither done nor started changes nothing.
        if (game_.cmn.IsEventDone(event)) {
          if (!r->reward.empty()) game_.int_.InventoryItemAdd(r->reward, p->Reward(), "", nullptr);
          p->Destroy(false);
        } else if (game_.cmn.IsEventStart(event)) {
          p->Load();
          if (r->on_load) r->on_load();
        }
      },
      "");
}

MiniHoBase* DeployFrame::Puzzle(const std::string& item) {
  // A plain look-up, since operator[] would leave an empty entry behind for an item without a
  // search.
  auto it = puzzles_.find(item);
  return it == puzzles_.end() ? nullptr : it->second.get();
}

void DeployFrame::StartPuzzle(const std::string& item) {
  if (MiniHoBase* p = Puzzle(item)) p->Start();
}

std::vector<const DeployResultRow*> DeployFrame::Results(const DeployItemRow& d) {
  std::vector<const DeployResultRow*> out;
  if (d.result) out.push_back(&*d.result);
  for (const DeployResultRow& r : d.more_results) out.push_back(&r);
  return out;
}

// For item "scanner" and event "use_lens" the part is "lens", which gives item `inv_lens`, place
// `obj_deploy_inv_scanner_use_lens` and sound `aud_use_lens`. A text the row already has is kept,
// so running this again changes nothing.
void DeployFrame::Fill(DeployItemRow& d) {
  const std::string place = Closeup(d.item);
  for (ActionRow& r : d.uses) {
    const std::string_view part = ShortView(r.event);
    if (r.item.empty()) r.item = Joined({"inv_", part});
    if (r.place.empty()) r.place = Joined({"obj_", place, "_use_", part});
    if (r.anim.empty()) r.anim = Joined({"anm_", place, "_use_", part});
    if (r.sound.empty()) r.sound = Joined({"aud_use_", part});
    if (r.gate.empty()) r.gate = "use";
  }
  for (ActionRow& r : d.clicks) {
    const std::string_view x = ShortView(r.event);
    if (r.place.empty()) r.place = Joined({"obj_", place, "_clk_", x});
    if (r.anim.empty()) r.anim = Joined({"anm_", place, "_clk_", x});
    if (r.sound.empty()) r.sound = Joined({"aud_clk_", x});
    if (r.gate.empty()) r.gate = "clk";
  }
  // The start of the flight falls back to the tapped object here, so the pickup handler can pass
  // fly_from on without a test of its own.
  if (d.result && d.result->fly_from.empty()) d.result->fly_from = d.result->object;
  for (DeployResultRow& r : d.more_results)
    if (r.fly_from.empty()) r.fly_from = r.object;
  for (IdleRow& r : d.idles) {
    if (r.place.empty()) r.place = Joined({"obj_", place, "_use_", r.item});
    if (r.anims.empty()) r.anims = {Joined({"anm_", place, "_", r.item, "_idle"})};
    if (r.caption.empty()) r.caption = Joined({"bbt_", place, "_use_", r.item});
  }
}

// Results, idles and clicks get an operation and a tap on their object. Uses get an operation
// alone, since they begin with a dropped part and Drop checks the place itself.
void DeployFrame::Bind(const DeployItemRow& d) {
  auto& scene = game_.engine.scene;
  // One look-up, and no handler made for a missing object.
  auto bind = [&](const std::string& object, const std::string& op) {
    if (engine::Object* o = scene.Find(object))
      engine::Scene::Bind(*o, engine::Trigger::Down, engine::Handler::Named(Joined({owner_.Name(), ".", op})));
  };
  // The operations point at their rows' texts, which stay put once Init has filled them: each fits inside its
  // std::function instead of holding a copy of its event.
  for (const DeployResultRow* r : Results(d)) {
    const std::string* ev = &r->event;
    owner_.Publish(*ev, [this, ev](const engine::Args&) {
      TakeResult(*ev);
      return Json();
    });
    bind(r->object, *ev);
  }
  for (const IdleRow& r : d.idles) {
    // The item's name is part of the operation, so two items that take the same part keep separate
    // reactions: "scanner_lens_idle" beside "radio_lens_idle".
    const std::string op = Joined({d.item, "_", r.item, "_idle"});
    const IdleRow* row = &r;
    owner_.Publish(op, [this, row](const engine::Args&) {
      IdleReaction(game_, *row);
      return Json();
    });
    bind(r.place, op);
  }
  for (const ActionRow& r : d.clicks) {
    const std::string* ev = &r.event;
    owner_.Publish(*ev, [this, ev](const engine::Args&) {
      Click(*ev);
      return Json();
    });
    bind(r.place, *ev);
  }
  for (const ActionRow& r : d.uses) {
    const ActionRow* row = &r;
    // The name comes from the item, not the event: a row with event `use_lens2` and item
    // `inv_lens` publishes `use_lens`. Drop puts "inv_" back in front and compares it with the
    // row's item.
    owner_.Publish(Joined({"use_", ShortView(r.item)}),
                   [this, row](const engine::Args&) { return Drop(ShortName(row->item)); });
  }
}

// try_emplace leaves an entry that is already there as it is and returns it. A table that is not
// yet an object is replaced first, as get_ref would throw on it.
Json& DeployFrame::HintSlot(const std::string& event) {
  Json& hint = game_.rules.hint;
  if (!hint.is_object()) hint = Json::object();
  return hint.get_ref<Json::object_t&>().try_emplace(event).first->second;
}

void DeployFrame::Register(const DeployItemRow& d) {
  const std::string icon = Icon(d.item);
  const std::string closeup = Closeup(d.item);
  auto add = [this](const std::string& event, Step handler, const std::string& room) {
    game_.cmn.AddSubscriber(event, std::move(handler), room);
  };
  for (const DeployResultRow* r : Results(d)) {
    InCloseup(HintFields(HintSlot(r->event))
                  .Add("get_obj", r->hint_obj.empty() ? r->object : r->hint_obj)
                  .Add("room", kView)
                  .Add("type", "get"),
              closeup, icon);
    // Made once at registration and moved into the handler, so the pickup builds no name for it.
    std::string sparkle = Joined({"gfx_", closeup, "_", ShortView(r->event)});
    add(
        r->event,
        [this, r, sparkle = std::move(sparkle)] {
          // "get_lens" adds `inv_lens` unless the row names another item.
          const std::string item = r->item.empty() ? "inv_" + ShortName(r->event) : r->item;
          // The addition comes before the deletions, so the object the item flies from is still
          // there when the flight is asked for, even if on_take deletes it. The row's after_add
          // sees both finished.
          game_.int_.InventoryItemAdd(item, r->fly_from, r->picture, nullptr);
          if (!r->keep_sparkle) DeleteIfAny(game_.engine, sparkle);
          Apply(game_.engine, r->on_take);
          if (r->after_add) r->after_add();
        },
        "");
  }
  // A row's hint has three cases: an object is taken over as it stands, false leaves the event
  // without a descriptor from here, and anything else, null or true, gets the standard one built
  // from the row.
  auto trio = [&](const ActionRow& row, bool use) {
    if (row.hint.is_object()) {
      HintSlot(row.event) = row.hint;
    } else if (!row.hint.is_boolean() || row.hint.get<bool>()) {
      HintFields hint(HintSlot(row.event));
      if (use)
        hint.Add("room", kView).Add("type", "use").Add("use_obj", row.item).Add("use_place", row.place);
      else
        hint.Add("clk_obj", row.place).Add("room", kView).Add("type", "click");
      InCloseup(hint, closeup, icon);
    }
    // The six handlers hold only the frame and the row's entry, so each fits inside its std::function: none is
    // allocated, and the two subscriptions of a step share the entry instead of each copying the idle name.
    actions_.push_back(
        ActionEntry{&row, use ? Joined({"anm_", closeup, "_", ShortView(row.item), "_idle"}) : std::string(), use});
    // The address stays good because Init reserved room for all entries; a push_back beyond that
    // room would leave the earlier handlers pointing at freed memory.
    const ActionEntry* a = &actions_.back();
    // The row's own inventory step replaces the standard removal and is not added to it. A click
    // without such a step changes nothing in the inventory.
    auto inv = [this, a] {
      const ActionRow* r = a->row;
      if (r->inventory)
        r->inventory();
      else if (a->use && Given(r->item))
        game_.int_.InventoryItemRemove(r->item);
    };
    // The place goes at the beginning, so it can't be tapped or dropped on while the animation
    // plays. The row's `before` changes follow the deletions, and after_begin sees them all
    // applied.
    auto beg = [this, a] {
      const ActionRow* r = a->row;
      auto& e = game_.engine;
      DeleteIfAny(e, r->place);
      if (a->use && !r->keep_idle) DeleteIfAny(e, a->idle);
      Apply(e, r->before);
      if (r->after_begin) r->after_begin();
    };
    auto end = [this, a] {
      const ActionRow* r = a->row;
      Apply(game_.engine, r->final_state);
      if (r->after_final) r->after_final();
    };
    // Under the plain name the three run in the order inventory, beginning, end. RunUse and Click
    // call the suffixed names instead, since an animation has to come between the beginning and
    // the end.
    add(row.event, inv, "");
    add(row.event, beg, icon);
    add(row.event, end, icon);
    // The suffixed names are made in one text, its suffix written over.
    std::string name = Joined({row.event, "_inv"});
    add(name, inv, icon);
    // For "use_lens_inv" the event is 8 characters long, so position 9 is the "i" after the
    // underscore and the 3 letters from there become "beg". A suffix of another length would need
    // another count.
    name.replace(row.event.size() + 1, 3, "beg");
    add(name, beg, icon);
    name.replace(row.event.size() + 1, 3, "end");
    add(name, end, icon);
  };
  for (const ActionRow& r : d.uses) trio(r, true);
  for (const ActionRow& r : d.clicks) trio(r, false);
}

// ---- the live roads ----

const ActionRow* DeployFrame::FindClick(const DeployItemRow& d, const std::string& event) const {
  for (const ActionRow& r : d.clicks)
    if (r.event == event) return &r;
  // Null tells RunUse to leave the name out of its chain and Click to try the next item.
  return nullptr;
}

// The first row with this item settles the answer; later rows for the same part are not tried.
// Null means the gate refused, false that the part goes back unused, and true that the drop was
// taken.
Json DeployFrame::Drop(const std::string& part_short) {
  const std::string part = "inv_" + part_short;
  for (const DeployItemRow& d : items_) {
    for (const ActionRow& r : d.uses) {
      if (r.item != part) continue;
      // Every drop passes the gate, whether or not it is then taken.
      if (!game_.port_common.CheckEnergy(r.gate, false)) return Json();
      // This runs before the row is known to be open, so it also runs for a use that is done or
      // held back by its guard.
      if (r.on_drop) r.on_drop();
      const bool open = !game_.cmn.IsEventDone(r.event) && (!r.guard || r.guard());
      if (!open) return false;
      const std::string icon = Icon(d.item);
      // The close-up is dealt with before the place is tested: when ShowByInv takes the drop, no
      // use starts, and the part has to be dropped again on its place.
      if (game_.cmn.ShowByInv(part, icon)) {
        game_.cmn.ShowDeployInv(icon);
        return true;
      }
      if (game_.int_.ObjIntersectCheck(part, r.place, Closeup(d.item))) {
        RunUse(d, r);
        return true;
      }
      return false;
    }
  }
  return false;
}

// Plays the rows one after another by calling itself with the next index: for {clk_lid, use_lens}
// index 0 plays the lid, 1 the lens, and 2 is past the end and calls `done`. The continuation
// holds its own copy of the chain, because the animation ends long after this call has returned.
void DeployFrame::PlayChain(std::vector<const ActionRow*> chain, size_t at, Step done) {
  if (at >= chain.size()) {
    if (done) done();
    return;
  }
  const ActionRow* r = chain[at];
  Step next = [this, chain, at, done] { PlayChain(chain, at + 1, done); };
  if (Given(r->anim))
    game_.cmn.AnimPlay(r->anim, next, r->sound);
  else
    next();
}

void DeployFrame::RunUse(const DeployItemRow& d, const ActionRow& row) {
  const std::string icon = Icon(d.item);
  std::vector<const ActionRow*> chain;
  for (const std::string& click : row.takes)
    if (const ActionRow* c = FindClick(d, click); c && !game_.cmn.IsEventDone(click)) chain.push_back(c);
  // The use goes in last, after the clicks it performs. Finish relies on this when it takes the
  // follow-up from the back of the chain.
  chain.push_back(&row);
  // The `_inv` handlers are bound to the item, so they only join the queue; `_beg` for the item runs them first.
  for (const ActionRow* r : chain) {
    game_.cmn.CallEventHandler(r->event + "_inv", "");
    game_.cmn.CallEventHandler(r->event + "_beg", icon);
  }
  // The lock is held through all animations and the stage until Finish lets it go. A stage that
  // doesn't call its continuation would leave input locked and the events undone.
  game_.int_.Lock(true);
  if (row.with_anim) row.with_anim();
  const DeployItemRow* item = &d;
  PlayChain(chain, 0, [this, item, chain, r = &row] {
    if (r->stage)
      r->stage([this, item, chain] { Finish(*item, chain); });
    else
      Finish(*item, chain);
  });
}

void DeployFrame::Finish(const DeployItemRow& d, const std::vector<const ActionRow*>& chain) {
  const std::string icon = Icon(d.item);
  game_.int_.Lock(false);
  // Each event is marked done before its own `_end` handler runs, so after_final can already count
  // it. In {clk_lid, use_lens} the lid's `_end` runs while use_lens is still open.
  for (const ActionRow* r : chain) {
    game_.cmn.SetEventDone(r->event);
    game_.cmn.CallEventHandler(r->event + "_end", icon);
  }
  // A click performed inside a use has no follow-up of its own.
  if (chain.back()->follow_up) chain.back()->follow_up();
}

void DeployFrame::Click(const std::string& event) {
  for (const DeployItemRow& d : items_) {
    const ActionRow* r = FindClick(d, event);
    if (!r) continue;
    // The guard comes before the energy check here, the reverse of Drop, so a click the guard
    // refuses doesn't reach the gate.
    if (r->guard && !r->guard()) return;
    if (!game_.port_common.CheckEnergy(r->gate, false)) return;
    const std::string icon = Icon(d.item);
    game_.cmn.CallEventHandler(event + "_inv", "");
    game_.cmn.CallEventHandler(event + "_beg", icon);
    game_.int_.Lock(true);
    if (r->with_anim) r->with_anim();
    const DeployItemRow* item = &d;
    PlayChain({r}, 0, [this, item, r] {
      if (r->stage)
        r->stage([this, item, r] { Finish(*item, {r}); });
      else
        Finish(*item, {r});
    });
    return;
  }
}

void DeployFrame::TakeResult(const std::string& event) {
  for (const DeployItemRow& d : items_)
    for (const DeployResultRow* r : Results(d)) {
      if (r->event != event) continue;
      // The event is done before its handler adds the item, and the close-up is checked for
      // closing after that, so the check sees the finished pickup.
      game_.cmn.SetEventDone(event);
      game_.cmn.CallEventHandler(event, "");
      game_.cmn.GetObjectInvSfx();
      game_.rules.CheckDeployInvClose();
      if (r->follow_up) r->follow_up();
      return;
    }
}

void DeployFrame::Ready(const std::string& item) {
  for (const DeployItemRow& d : items_) {
    if (d.item != item) continue;
    // Goes through the main result and the further ones alike, so an item with several results has
    // them all made ready at once.
    for (const DeployResultRow* r : Results(d))
      Apply(game_.engine, {Input(r->object), Activate("gfx_" + Closeup(d.item) + "_" + ShortName(r->event))});
    return;
  }
}

// An empty list counts as done, so an item with a single part is complete with its first use.
bool DeployFrame::AllDone(const std::vector<std::string>& events) const {
  for (const std::string& e : events)
    if (!game_.cmn.IsEventDone(e)) return false;
  return true;
}

// For parts {a, b, c} and part "b" this gives {use_a, use_c}.
std::vector<std::string> DeployFrame::OtherUses(const std::vector<std::string>& parts, const std::string& part) {
  std::vector<std::string> out;
  for (const std::string& p : parts)
    if (p != part) out.push_back("use_" + p);
  return out;
}

// The stage runs before Finish marks the part's own event done, so `others` must leave that event
// out; with it in the list the result animation would not play.
Stage DeployFrame::Completing(std::vector<std::string> others, Changes hide, std::string anim, std::string sound) {
  return [this, others = std::move(others), hide = std::move(hide), anim = std::move(anim),
          sound = std::move(sound)](Step next) {
    if (!AllDone(others)) {
      next();
      return;
    }
    // The leftovers are hidden before the result animation starts, so the two are not seen
    // together. `next` is handed to the animation and leads on to Finish.
    Apply(game_.engine, hide);
    game_.cmn.AnimPlay(anim, next, sound);
  };
}

ActionRow DeployFrame::PartUse(const std::string& part, std::vector<std::string> others, Changes final_state,
                               Step inventory, Step complete, Changes hide, std::string anim, std::string sound) {
  // When the end handlers of several finished parts run again, each finds its others done and
  // calls `complete`, so `complete` must bear being repeated. The list is copied for this step and
  // again for the stage, as both outlive the call.
  return ActionRow{.event = "use_" + part,
                   .final_state = std::move(final_state),
                   .after_final =
                       [this, others, complete = std::move(complete)] {
                         if (AllDone(others)) complete();
                       },
                   .inventory = std::move(inventory),
                   .stage = Completing(others, std::move(hide), std::move(anim), std::move(sound)),
                   .keep_idle = true};
}

void DeployFrame::SharedIdles(DeployItemRow& d, const std::vector<std::string>& parts, const std::string& anim,
                              const std::string& sound) {
  // Place and caption stay empty for Fill to name, so this has to be called before the item is
  // handed to Init.
  for (const std::string& p : parts) d.idles.push_back({.item = p, .sound = sound, .anims = {anim}});
}

}  // namespace curio::game
