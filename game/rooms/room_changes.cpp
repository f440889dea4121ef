/*
 * Carries out scene changes given as data and keeps the small progress records that rooms share.
 * Change lists are applied by object name, with a fresh lookup for each entry, so one list can run
 * on scenes in different states. The other helpers read or write the saved track, the chapter's
 * relations and the sparkle visibility through the game context, and hold no state of their own;
 * the sparkle cache belongs to the caller.
 */
#include "game/rooms/room_changes.hpp"

#include "engine/engine.hpp"
#include "game/shell/track.hpp"
#include "game/shell/saved_state.hpp"

namespace curio::game {

namespace {
constexpr const char* kFrameKey = "frame";
constexpr const char* kGfxPrefix = "gfx";

// Walks the objects themselves: no list of names is made for each level of the tree.
void Gather(const engine::Object& parent, std::vector<std::string>& out) {
  for (const engine::Object* child : parent.children) {
    const std::string_view name = child->name;
    // "gfx_hall_key" is cut at its first underscore and matches; "gfxhall" has none, is compared
    // whole and does not.
    if (name.substr(0, name.find('_')) == kGfxPrefix) out.push_back(child->name);
    Gather(*child, out);
  }
}
}  // namespace

void DeleteIfAny(engine::Engine& engine, const std::string& object) {
  if (engine.scene.Exists(object)) engine.scene.Delete(object);
}

// Order matters within a list: after a Delete, later changes to the same name find nothing and are
// skipped.
void Apply(engine::Engine& engine, const Changes& changes) {
  for (const Change& c : changes) {
    engine::Object* o = engine.scene.Find(c.object);
    if (!o) continue;
    switch (c.kind) {
      case ChangeKind::Delete:
        engine.scene.Delete(c.object);
        break;
      case ChangeKind::Show:
        o->alpha = 1;
        o->visible = true;
        break;
      // Only alpha changes; `visible` and `input` keep their values, so a list that must also stop
      // taps needs NoInput.
      case ChangeKind::Hide:
        o->alpha = 0;
        break;
      case ChangeKind::Input:
        o->input = true;
        break;
      case ChangeKind::NoInput:
        o->input = false;
        break;
      case ChangeKind::Activate:
        o->active = true;
        break;
      case ChangeKind::Gate:
        o->alpha = 1;
        o->visible = true;
        o->input = true;
        o->active = true;
        break;
      case ChangeKind::Frame:
        // A running animation is stopped first, then the frame number is noted in the user data,
        // which is replaced by an empty object if it held anything else.
        engine.anim.StopFrames(c.object);
        if (!o->user.is_object()) o->user = engine::Json::object();
        o->user[kFrameKey] = static_cast<int>(c.a);
        break;
      case ChangeKind::Play:
        engine.anim.PlayFrames(c.object, {}, {}, {}, true);
        break;
      case ChangeKind::Stop:
        engine.anim.StopFrames(c.object);
        break;
      case ChangeKind::Move:
        o->x = c.a;
        o->y = c.b;
        break;
      case ChangeKind::Scale:
        o->sx = c.a;
        o->sy = c.b;
        break;
      case ChangeKind::Picture:
        o->picture = c.text;
        break;
      case ChangeKind::Tint:
        o->r = c.a;
        o->g = c.b;
        o->b = c.c;
        break;
      case ChangeKind::Attach:
        engine.scene.AttachInPlace(c.object, c.text);
        break;
    }
  }
}

// Reads back what a Frame change stored: 800 after `Frame(anim, 800)`. A missing object, a missing
// key and a value that is not a number all give -1.
int ParkedFrame(const engine::Engine& engine, const std::string& object) {
  const engine::Object* o = engine.scene.Find(object);
  if (!o) return -1;
  const engine::Json* f = state::Find(o->user, kFrameKey);
  return f && f->is_number() ? f->get<int>() : -1;
}

bool SparkleOn(Game& game, const std::string& custom_switch) { return SparkleSwitchOn(game, custom_switch); }

void TurnChildGfx(Game& game, const std::vector<std::string>& parents, std::vector<std::string>& cache,
                  bool& gathered) {
  auto& scene = game.engine.scene;
  if (!gathered) {
    // A flag apart from the cache lets an empty result count as gathered too. Later calls ignore
    // `parents`, so objects added afterwards are not picked up until the caller resets the flag.
    gathered = true;
    cache.clear();
    for (const std::string& p : parents)
      if (const engine::Object* o = scene.Find(p)) Gather(*o, cache);
  }
  const bool on = SparkleOn(game, "sparkle_area");
  std::vector<std::string> live;
  // Cached names may belong to objects deleted since, so each call filters them again and leaves
  // the cache as it is.
  for (const std::string& name : cache)
    if (scene.Exists(name)) live.push_back(name);
  if (!live.empty()) scene.SetMany(live, "visible", on);
}

// Writes straight into the current track instead of going through SetEventDone; without a track it
// only logs.
void MarkDoneAgain(Game& game, const std::string& event) {
  engine::Json* track = CurrentTrack(game);
  if (!track) {
    game.engine.log.Write("Progress: no track \"" + game.prg.current + "\" for " + event);
    return;
  }
  engine::Json& entry = state::Obj(*track, event);
  entry["done"] = 1;
  // An existing start value is kept; 0 only fills the gap.
  if (!entry.contains("start")) entry["start"] = 0;
}

bool FirstOpening(Game& game, const std::string& short_name) {
  const std::string opn = "opn_" + short_name;
  if (game.cmn.IsEventDone(opn)) return false;
  // Marked before the handlers run, so a handler that asks about this event, or opens the room
  // again, finds it done.
  game.cmn.SetEventDone(opn);
  game.cmn.CallEventHandler(opn, "");
  return true;
}

void VisitExitRoom(Game& game, const std::string& exit_room) {
  // Without the map widget the visit list is kept all the same.
  if (game.int_.VisitMapRoom)
    game.int_.VisitMapRoom(exit_room);
  else
    game.rules.MapVisit(exit_room);
}

void SetExitRoom(Game& game, const std::string& room, const std::string& exit_room) {
  if (!game.game.relations.is_object()) return;
  // Indexing creates an empty entry for an unknown room, which the next line turns into an object;
  // a known room keeps its other fields.
  Json& rec = game.game.relations[room];
  if (!rec.is_object()) rec = Json::object();
  rec["exitroom"] = exit_room;
}

std::string CurrentProgress(Game& game) { return state::Text(game.kelm_global(), "currentprogress", "std"); }

// Any type other than "exp" counts as no expedition, including the "std" fallback.
bool InExpedition(Game& game) { return CurrentProgress(game) == "exp"; }

}  // namespace curio::game
