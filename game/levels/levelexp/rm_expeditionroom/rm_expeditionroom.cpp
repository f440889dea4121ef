/*
 * Runs a paged menu of rooms that can be visited again, and rebuilds such a room as the story left
 * it. A table of rooms and finds feeds the tiles, their icons and the hints; `page_` and `idx_`
 * together select a row of it. A tap goes through `ButtonPlayRoom` to `OpenRoom`, which fits the
 * room with a gate back to the hub and then enters it. The page number is kept in the entry of the
 * hub's opening event, from which a subscriber restores it. `LoadHandlerRoom` stands apart from
 * the menu and replays a room's event handlers under temporary overrides.
 */
#include "game/levels/levelexp/rm_expeditionroom/rm_expeditionroom.hpp"

#include <algorithm>
#include <unordered_map>
#include <utility>
#include <fmt/format.h>

#include "engine/engine.hpp"
#include "game/rooms/room_api.hpp"

namespace curio::game {

namespace {
constexpr const char* kClick = "audio/aud_rm_expeditionroom_click";
constexpr const char* kEnv = "audio/aud_rm_expeditionroom_env";
constexpr const char* kOpenEvent = "opn_expeditionroom";
constexpr const char* kBeginEvent = "beg_levelexp";
constexpr const char* kPrev = "obj_expeditionroom_button_prev";
constexpr const char* kNext = "obj_expeditionroom_button_next";
constexpr const char* kExit = "obj_expeditionroom_button_exit";
constexpr const char* kExitFocus = "spr_expeditionroom_button_exit_focus";
constexpr const char* kCounter = "txt_expeditionroom_counter";
constexpr const char* kCounterMax = "txt_expeditionroom_counter_max";
constexpr const char* kTilePictures = "assets/levels/levelexp/rm_expeditionroom/layers/";
constexpr const char* kBackFocusPicture = "assets/levels/common/gr_common_focus";
// The back gate's band across the widest screen, relative to the gate at (512, 698): y 628 to 768.
const engine::Rect kBackBand{-683, -70, 1366, 140};

// Tiles are numbered from 1 to `kTiles` on every page; the scene objects stay and only their
// content changes.
std::string Tile(int i) { return fmt::format("obj_expeditionroom_screen{}", i); }
std::string TilePicture(int i) { return fmt::format("spr_expeditionroom_screen{}_room", i); }
std::string CollectIcon(int i) { return fmt::format("spr_expeditionroom_screen{}_icon_collect", i); }
std::string PieceIcon(int i) { return fmt::format("spr_expeditionroom_screen{}_icon_screensaver", i); }
// The chapter is the last character of the room name: '3' for "rm_backyard3". The test for an
// empty name is needed because `back()` on an empty string is undefined.
char Digit(const std::string& room) { return room.empty() ? '0' : room.back(); }
// For "rm_worldshall3" and 1 this gives "get_collect_3_1", the name under which the room itself
// lists the find.
std::string CollectEvent(const std::string& room, int n) { return fmt::format("get_collect_{}_{}", Digit(room), n); }
std::string PieceEvent(const std::string& room, int s) { return fmt::format("get_screensaver_{}_{}", Digit(room), s); }

// The position of each progress row of the chapter that holds the room; empty for a room of no chapter.
std::unordered_map<std::string, std::size_t> StoryRanks(Game& game, const std::string& room) {
  std::unordered_map<std::string, std::size_t> rank;
  for (const Chapter& c : game.chapters.All()) {
    // Chapters without progress rows are skipped, since the function is called further down.
    if (!c.progress_rows) continue;
    const std::vector<std::string> modules = c.ModuleNames();
    if (std::find(modules.begin(), modules.end(), room) == modules.end()) continue;
    const std::vector<ProgressRow>& rows = c.progress_rows();
    // `emplace` keeps the first position if an event is listed twice.
    for (std::size_t i = 0; i < rows.size(); ++i) rank.emplace(rows[i].event, i);
    break;
  }
  return rank;
}

// A find counts when the profile's record for it exists with `done` 1.
bool Found(const Json& global, const char* table, const std::string& event) {
  // A missing table, a missing record or one of the wrong type all count as not found.
  const Json* t = state::Find(global, table);
  const Json* rec = t && t->is_object() ? state::Find(*t, event) : nullptr;
  return rec && rec->is_object() && state::Num(*rec, "done") == 1;
}

using Rm = RmExpeditionroom;

// Binds a pointer trigger of a hub object to `fn` on the hub, found again when it fires; a missing object is left
// alone.
template <class F>
void BindHub(Game& game, const std::string& object, engine::Trigger trigger, F fn) {
  auto& scene = game.engine.scene;
  engine::Object* o = scene.Find(object);
  if (!o) return;
  Game* g = &game;
  engine::Scene::Bind(*o, trigger, engine::Handler([g, fn](const engine::PointerEvent&) {
    // If the hub is no longer loaded, the trigger does nothing.
    if (Rm* r = g->engine.modules.Get<Rm>(Rm::kName)) fn(*r);
    return Json();
  }));
}

// The exit's highlight fades from where it stands, in proportion to the way left.
void FadeExitFocus(engine::Engine& e, bool in) {
  const engine::Object* o = e.scene.Find(kExitFocus);
  if (!o) return;
  // From alpha 0.4, fading in takes 0.3 * 0.6 = 0.18 and fading out 0.3 * 0.4 = 0.12. Reversing
  // halfway thus neither jumps nor slows down.
  const double a = o->alpha;
  e.anim.Fade(kExitFocus, a, in ? 1 : 0, 0.3 * (in ? 1 - a : a), 0);
}
}  // namespace

// A row holds the room, the number of its collectible if it has one, and its wallpaper pieces. Row
// order is tile order. Within each chapter the collectibles use 1 to 3 and the pieces 1 to 6, once
// each. The table is built on the first call and never changed, so pointers into it stay valid.
const std::vector<ExpeditionRow>& ExpeditionRows() {
  static const std::vector<ExpeditionRow> rows = {
      {"rm_policestation1", std::nullopt, {1}},
      {"rm_souvenirshop1", 1, {2}},
      {"rm_artifactsstock1", std::nullopt, {3}},
      {"rm_portal1", std::nullopt, {4}},
      {"rm_magicspring1", 2, {5}},
      {"rm_worldshall1", std::nullopt, {6}},
      {"rm_magicstore1", 3, {}},
      {"rm_anotherportal2", 1, {1}},
      {"rm_ladyashouse2", std::nullopt, {2}},
      {"rm_attic2", 2, {3}},
      {"rm_anotherstore2", std::nullopt, {4}},
      {"rm_storeroom2", std::nullopt, {5}},
      {"rm_anothersource2", 3, {6}},
      {"rm_worldshall3", 1, {1}},
      {"rm_backyard3", std::nullopt, {2, 3}},
      {"rm_housebasement3", 2, {4}},
      {"rm_magicalreserve3", 3, {5}},
      {"rm_sourcecore3", std::nullopt, {6}},
      {"rm_worldshall4", std::nullopt, {1}},
      {"rm_storagecontrol4", 1, {}},
      {"rm_anothersource4", std::nullopt, {2}},
      {"rm_anotherstore4", 2, {3}},
      {"rm_changedcontrol4", std::nullopt, {4}},
      {"rm_storagelibrary4", 3, {5}},
      {"rm_magicalforge4", std::nullopt, {6}},
  };
  return rows;
}

// The zoom zone that holds each wallpaper piece, by its event.
static const char* PieceZone(const std::string& event) {
  // Needs an entry for each piece named in `ExpeditionRows`, as the hints take their zone from
  // here.
  static const std::pair<const char*, const char*> zones[] = {
      {"get_screensaver_1_1", "zz_personalcorner1"},
      {"get_screensaver_1_2", "zz_exoticdolls1"},
      {"get_screensaver_1_3", "zz_artifactsshelf1"},
      {"get_screensaver_1_4", "zz_hollow1"},
      {"get_screensaver_1_5", "zz_statue1"},
      {"get_screensaver_1_6", "zz_alchemisttable1"},
      {"get_screensaver_2_1", "zz_donkeystatue2"},
      {"get_screensaver_2_2", "zz_roundtable2"},
      {"get_screensaver_2_3", "zz_fatherschest2"},
      {"get_screensaver_2_4", "zz_artifactorstable2"},
      {"get_screensaver_2_5", "zz_boxeswithgoods2"},
      {"get_screensaver_2_6", "zz_scientiststatue2"},
      {"get_screensaver_3_1", "zz_alchemicaldevice3"},
      {"get_screensaver_3_2", "zz_caringarage3"},
      {"get_screensaver_3_3", "zz_pool3"},
      {"get_screensaver_3_4", "zz_wineshelving3"},
      {"get_screensaver_3_5", "zz_magicalhearth3"},
      {"get_screensaver_3_6", "zz_archaeologistsremains3"},
      {"get_screensaver_4_1", "zz_alchemytable4"},
      {"get_screensaver_4_2", "zz_desecratesource4"},
      {"get_screensaver_4_3", "zz_exhibitshowcase4"},
      {"get_screensaver_4_4", "zz_ruinedshelving4"},
      {"get_screensaver_4_5", "zz_constellationglobe4"},
      {"get_screensaver_4_6", "zz_golemandanvil4"},
  };
  for (const auto& [e, z] : zones)
    if (event == e) return z;
  // Empty instead of null, because `RegisterHints` builds a `std::string` from the result.
  return "";
}

std::string ExpeditionRoomPath(const std::string& room) {
  std::string folder(1, Digit(room));
  // Chapter 4 rooms live in the "levelext" folder, so "rm_attic2" leads to "level2" but
  // "rm_storagecontrol4" to "levelext".
  if (folder == "4") folder = "ext";
  return fmt::format("assets/levels/level{}/{}/mod_{}", folder, room, ShortName(room));
}

RmExpeditionroom::RmExpeditionroom(Game& game) : RoomModule(game, kName) {
  Declare({RoomOp::Init, RoomOp::PreOpen, RoomOp::Open, RoomOp::PreClose});
}

// Sets up everything that lasts as long as the hub: the calls published to others, the pointer
// triggers, the page subscriber and the hints. No page is drawn here; that is left to `PreOpen`
// and to the level once its rooms are loaded.
void RmExpeditionroom::Init() {
  auto& e = engine();
  Game& g = game;
  // Opens the tile last stored in `idx_`. The hub is looked up at the time of the call, so the
  // hook does nothing while no hub is loaded.
  g.common.ExpeditionOpenRoom = [&g] {
    if (auto* hub = g.engine.modules.Get<RmExpeditionroom>(kName)) hub->OpenRoom();
  };
  // Both count from 1, as `RowAt` expects.
  page_ = 1;
  idx_ = 1;
  // The hint button reads the table to point at what a room still lacks.
  Publish("GetRooms", [](const engine::Args&) {
    Json rooms = Json::array();
    for (const ExpeditionRow& r : ExpeditionRows()) {
      Json pieces = Json::array();
      for (int s : r.pieces) pieces.push_back(s);
      // A room without a collectible gets null in the middle: the backyard becomes
      // ["rm_backyard3", null, [2, 3]].
      rooms.push_back(Json::array({r.room, r.collect ? Json(*r.collect) : Json(), pieces}));
    }
    return rooms;
  });
  Publish("OpenRoom", [this](const engine::Args&) {
    OpenRoom();
    return Json();
  });
  Publish("LoadHandlerRoom", [this](const engine::Args& args) {
    if (!args.empty() && args[0].is_string()) LoadHandlerRoom(args[0].get<std::string>());
    return Json();
  });
  // Makes a trigger action for a given cursor, so that tiles and arrows can share it.
  auto cursor = [](int c) { return [c](Rm& r) { r.game.cmn.SetCursor(c); }; };
  for (int i = 1; i <= kTiles; ++i) {
    BindHub(game, Tile(i), engine::Trigger::Down, [i](Rm& r) { r.ButtonPlayRoom(i); });
    BindHub(game, Tile(i), engine::Trigger::Enter, cursor(CURSOR_HAND));
    BindHub(game, Tile(i), engine::Trigger::Leave, cursor(CURSOR_DEFAULT));
  }
  for (auto [button, step] : {std::pair{kPrev, -1}, std::pair{kNext, 1}}) {
    // The step is copied into a capture of its own, because C++17 does not let a lambda capture a
    // structured binding by name.
    BindHub(game, button, engine::Trigger::Down, [step = step](Rm& r) { r.ChangePage(step); });
    BindHub(game, button, engine::Trigger::Enter, cursor(CURSOR_HAND));
    BindHub(game, button, engine::Trigger::Leave, cursor(CURSOR_DEFAULT));
  }
  BindHub(game, kExit, engine::Trigger::Down, [](Rm& r) { r.ExitRoom(); });
  BindHub(game, kExit, engine::Trigger::Enter, [](Rm& r) {
    r.game.cmn.SetCursor(CURSOR_DOWN);
    FadeExitFocus(r.engine(), true);
  });
  BindHub(game, kExit, engine::Trigger::Leave, [](Rm& r) {
    FadeExitFocus(r.engine(), false);
    r.game.cmn.SetCursor(CURSOR_DEFAULT);
  });
  // The number of pages is fixed, so it is written once; the current page is rewritten by
  // `UpdatePages`.
  if (engine::Object* o = e.scene.Find(kCounterMax)) o->text = std::to_string(kPageMax);
  game.cmn.AddSubscriber(
      kOpenEvent,
      [g = &game] {
        auto* r = g->engine.modules.Get<Rm>(kName);
        // The handler may be called without the event being done; the page then stays at 1 from
        // `Init`.
        if (!r || !g->cmn.IsEventDone(kOpenEvent)) return;
        const Json* entry = FindEntry(*g, kOpenEvent);
        const int saved = entry ? state::Int(*entry, "page", 1) : 1;
        // A saved page outside the present range is pulled to the nearest valid one; a missing
        // entry or page has already become 1.
        r->page_ = std::clamp(saved, 1, kPageMax);
        r->UpdatePages();
      },
      kName);
  RegisterHints();
}

// Adds one hint for each find, keyed by its event. Other hints in the table are kept, but one
// under the same event is replaced.
void RmExpeditionroom::RegisterHints() {
  Json& hint = game.rules.hint;
  if (!hint.is_object()) hint = Json::object();
  for (const ExpeditionRow& r : ExpeditionRows()) {
    const std::string room = r.room;
    const std::string short_room = ShortName(room);
    if (r.collect) {
      const std::string ev = CollectEvent(room, *r.collect);
      // The first 12 characters are "get_collect_", so "get_collect_3_1" leaves "3_1" for the
      // object name.
      hint[ev] = Json{{"type", "get"}, {"get_obj", "spr_" + short_room + "_collect_" + ev.substr(12)}, {"room", room}};
    }
    for (int s : r.pieces) {
      const std::string ev = PieceEvent(room, s);
      const std::string zone = PieceZone(ev);
      const std::string short_zone = ShortName(zone);
      // Here "get_screensaver_" takes 16 characters. A piece also names its zone and the gate that
      // leads there, which a collectible does not need as it lies in the room view.
      hint[ev] = Json{{"type", "get"},
                      {"get_obj", "spr_" + short_zone + "_screensaver_" + ev.substr(16)},
                      {"room", room},
                      {"zz", zone},
                      {"zz_gate", "gzz_" + short_room + "_" + short_zone}};
    }
  }
}

// The only place where tile and page become a row; the result is null for a tile beyond the end of
// the table.
const ExpeditionRow* RmExpeditionroom::RowAt(int tile) const {
  // Counts from 1: tile 1 of page 2 gives `kTiles` + 1, which is the element at index `kTiles`. A
  // negative sum turns into a huge unsigned value and fails the range test below.
  const std::size_t k = static_cast<std::size_t>(tile + (page_ - 1) * kTiles);
  const auto& rows = ExpeditionRows();
  return k >= 1 && k <= rows.size() ? &rows[k - 1] : nullptr;
}

// The flags are only ever lowered here, so a find the room does not have, or a tile without a row,
// keeps the default of `Completeness`.
RmExpeditionroom::Completeness RmExpeditionroom::IsAllCollected(int tile) const {
  Completeness c;
  const ExpeditionRow* row = RowAt(tile);
  if (!row) return c;
  const std::string room = row->room;
  if (row->collect && !game.int_.IsGetCollectibles(CollectEvent(room, *row->collect))) c.collect = false;
  for (int s : row->pieces)
    if (!game.int_.IsGetScreensavers(PieceEvent(room, s))) {
      c.pieces = false;
      break;
    }
  return c;
}

void RmExpeditionroom::UpdateStatus(int tile) {
  auto& e = engine();
  // Both icons are hidden first and then shown for what is still missing: an icon means something
  // is left to find, not that it has been found.
  for (const std::string& icon : {CollectIcon(tile), PieceIcon(tile)})
    if (engine::Object* o = e.scene.Find(icon)) o->visible = false;
  const Completeness c = IsAllCollected(tile);
  if (engine::Object* o = e.scene.Find(CollectIcon(tile))) o->visible = !c.collect;
  if (engine::Object* o = e.scene.Find(PieceIcon(tile))) o->visible = !c.pieces;
}

void RmExpeditionroom::UpdatePages() {
  auto& e = engine();
  for (int i = 1; i <= kTiles; ++i) {
    const ExpeditionRow* row = RowAt(i);
    engine::Object* picture = e.scene.Find(TilePicture(i));
    engine::Object* tile = e.scene.Find(Tile(i));
    if (row) {
      if (picture) picture->picture = std::string(kTilePictures) + row->room;
      // A room whose module is missing from the build shows its tile but opens nothing.
      const bool there = e.modules.Registered(ExpeditionRoomPath(row->room)) && e.modules.Exists(row->room);
      if (tile) {
        tile->visible = true;
        // Being registered is not enough: until the level has loaded its rooms they do not exist
        // yet, and the tile must not take a tap.
        tile->input = there;
      }
      UpdateStatus(i);
    } else {
      // On a page that is not full, the leftover tiles would otherwise keep the picture from the
      // page before.
      if (picture) picture->picture.clear();
      if (tile) {
        tile->visible = false;
        tile->input = false;
      }
    }
  }
  if (engine::Object* o = e.scene.Find(kCounter)) o->text = std::to_string(page_);
}

void RmExpeditionroom::ButtonPlayRoom(int tile) {
  // Stored before anything else, because `OpenRoom` takes no argument and may be called later
  // through the published function or the hook.
  idx_ = tile;
  const Completeness c = IsAllCollected(tile);
  // With nothing left to find, a dialog is shown and the room is not opened from here.
  if (c.collect && c.pieces)
    game.common.DialogWindowShow("common", "emptyroom", false);
  else
    OpenRoom();
}

// Works on `idx_` and `page_`, so both must still name the chosen tile when it is called.
void RmExpeditionroom::OpenRoom() {
  auto& e = engine();
  game.int_.Lock(false);
  Sfx(game, kClick);
  const ExpeditionRow* row = RowAt(idx_);
  if (!row || !e.modules.Exists(row->room)) {
    e.log.Write(fmt::format("Expedition: no room on tile {} of page {}", idx_, page_));
    return;
  }
  const std::string room = row->room;
  const std::string short_room = ShortName(room);
  const std::string gates = "obj_" + short_room + "_gates";
  // Removes the ways to other rooms and keeps the zone gates, so the only exit is the one added
  // below. On a second visit this also clears the back gate of the first, which is then created
  // anew.
  for (const std::string& child : e.scene.Children(gates))
    if (!StartsWith(child, "gzz")) e.scene.Delete(child);
  const std::string back = "grm_" + short_room + "_back";
  const std::string focus = back + "_focus";
  if (e.scene.Exists(gates)) {
    engine::Object& gate = e.scene.Create(back, gates);
    // With the band's offset, the gate reaches from x = 512 - 683 = -171 to 1195.
    gate.x = 512;
    gate.y = 698;
    gate.input_rect = kBackBand;
    gate.rect = kBackBand;
    // The band lies beneath the room's zone gates: where one of them stands over it, the gate takes the tap.
    for (const engine::Object* sibling : e.scene.At(gates).children)
      if (sibling != &gate) gate.z = std::min(gate.z, sibling->z - 1);
    Game* g = &game;
    e.scene.Bind(back, engine::Trigger::Down, engine::Handler([g](const engine::PointerEvent&) {
                   g->common.GotoRoom(kName, 1, true);
                   return Json();
                 }));
    // The gate's name is copied into the closure, since the local string is gone when the trigger
    // fires.
    e.scene.Bind(back, engine::Trigger::Enter, engine::Handler([g, back](const engine::PointerEvent&) {
                   g->cmn.GateMouseEnter(CURSOR_DOWN, "expeditionroom", back);
                   return Json();
                 }));
    e.scene.Bind(back, engine::Trigger::Leave, engine::Handler([g, back](const engine::PointerEvent&) {
                   g->cmn.GateMouseLeave(back);
                   return Json();
                 }));
    engine::Object& f = e.scene.Create(focus, back);
    f.picture = kBackFocusPicture;
    f.dx = 0;
    f.dy = -50;
    // The highlight lies over the gate and must not take its taps; it starts invisible.
    f.input = false;
    f.alpha = 0;
    f.more.edit().blend = "2";
  } else {
    e.log.Write("Expedition: no gate container " + gates);
  }
  // `PreOpen` hid the interface for the hub, so it has to come back before the room is entered.
  game.cmn.InterfaceSetVisible(true);
  game.common.GotoRoom(room, 1, true);
}

void RmExpeditionroom::ChangePage(int step) {
  Sfx(game, kClick);
  page_ += step;
  // Pages run in a circle: stepping on from the last gives 1, and stepping back from 1 gives 0 and
  // so the last.
  if (page_ > kPageMax) page_ = 1;
  if (page_ < 1) page_ = kPageMax;
  // Written to the same entry that the subscriber in `Init` reads. If there is no entry, the page
  // still turns but is not remembered.
  if (Json* entry = WriteEntry(game, kOpenEvent)) (*entry)["page"] = page_;
  UpdatePages();
}

void RmExpeditionroom::ExitRoom() {
  auto& e = engine();
  // Saving comes before the switch, while this level is still running.
  game.common.SaveProfiles();
  e.profiles.SaveSettings();
  // Entering the exit button set another cursor, which should not be carried into the menu.
  e.cursor.Set(CURSOR_DEFAULT);
  // Once the level switch has run nothing of this level plays any more: the click comes first.
  Sfx(game, kClick);
  game.SwitchLevel("menu", std::string("game"));
}

void RmExpeditionroom::PreOpen() {
  EndPlaceShows(game);
  if (!game.cmn.IsEventDone(kOpenEvent)) {
    // Only on the first opening. The page is written before the event is marked done, so the
    // subscriber to that event already has one to read.
    if (Json* entry = WriteEntry(game, kOpenEvent)) (*entry)["page"] = 1;
    game.cmn.SetEventDone(kBeginEvent);
    game.cmn.SetEventDone(kOpenEvent);
  }
  game.cmn.InterfaceSetVisible(false);
  // Redrawn at every opening, because finds made in a room change the icons on its tile.
  UpdatePages();
}

void RmExpeditionroom::Open() {
  // What the last room was playing is stopped before the hub's own ambience starts.
  game.cmn.StopAllMus();
  game.cmn.StopAllEnv("", false);
  game.cmn.PlayAudio("env", kEnv, 1, 0, std::nullopt);
}

void RmExpeditionroom::PreClose() { game.rules.StopMusEnv(false); }

// ---- rebuilding a revisited room ----

void RmExpeditionroom::LoadHandlerRoom(const std::string& room) {
  // Works in two passes: the first writes a record for every event that concerns the room, the
  // second runs the handlers. A handler that looks into the track therefore sees the whole state
  // and not just the events before its own. The overrides are scoped, so they end with this
  // function, also on the early return.
  auto& e = engine();
  Cmn& cmn = game.cmn;
  Json& global = game.kelm_global();
  // A level without inventory or story state: handlers subscribe where they can always run, an item that would
  // fly only leaves the scene, nothing leaves the strip, and every event counts as done.
  ScopedOverride<void(const std::string&, std::function<void()>, const std::string&)> add(
      cmn.AddSubscriber,
      [orig = cmn.AddSubscriber.fn()](const std::string& event, std::function<void()> handler, const std::string&) {
        // The room given by the caller is dropped and an empty one passed on.
        if (orig) orig(event, std::move(handler), "");
      });
  ScopedOverride<void(const std::string&, const std::string&, const std::string&, std::function<void()>)> item_add(
      game.int_.InventoryItemAdd,
      [&e](const std::string&, const std::string& object, const std::string&, std::function<void()>) {
        if (!object.empty()) e.scene.Delete(object);
      });
  ScopedOverride<void(const std::string&)> item_remove(game.int_.InventoryItemRemove, [](const std::string&) {});
  // Lets handlers through that wait for a second event, such as the worlds hall's rune pair.
  ScopedOverride<bool(const std::string&)> done(cmn.IsEventDone, [](const std::string&) { return true; });

  // Events are visited in story order, the progress rows of the room's chapter, so that a state one event sets and
  // a later one changes again (a barrier hidden, then raised anew) ends as the story left it; names outside the
  // rows follow, sorted, so every rebuilding takes the same order.
  std::vector<std::string> names;
  names.reserve(cmn.subscribers.size());
  // The names are copied because handlers may subscribe while they run, which would disturb a walk
  // over the map itself.
  for (const auto& [name, recs] : cmn.subscribers) names.push_back(name);
  const std::unordered_map<std::string, std::size_t> rank = StoryRanks(game, room);
  auto at = [&rank](const std::string& name) {
    auto it = rank.find(name);
    // Unlisted names get a value behind the last row, as long as no event is listed twice.
    return it == rank.end() ? rank.size() : it->second;
  };
  std::sort(names.begin(), names.end(), [&at](const std::string& a, const std::string& b) {
    // Ranks 4 and 7 sort by rank whatever the names; two unlisted names tie and are ordered by
    // text.
    const std::size_t ra = at(a), rb = at(b);
    return ra != rb ? ra < rb : a < b;
  });
  // Records marked `kInstant` belong to no single room and run with any of them; null records are
  // dropped.
  auto qualifies = [&room](const SubscriberPtr& rec) { return rec && (rec->room == room || rec->room == kInstant); };

  Json* track = CurrentTrack(game);
  if (!track) {
    e.log.Write("Expedition: no track for " + room);
    return;
  }
  std::vector<std::string> taken;
  for (const std::string& name : names) {
    const auto& recs = cmn.subscribers[name];
    if (std::none_of(recs.begin(), recs.end(), qualifies)) continue;
    // Story events count as done, but for collectibles and wallpaper pieces the player's profile
    // decides, so that what was missed is still there to find.
    int flag = 1;
    if (Contains(name, "get_collect_"))
      flag = Found(global, "collect", name) ? 1 : 0;
    else if (Contains(name, "get_screensaver_"))
      flag = Found(global, "screensavers", name) ? 1 : 0;
    else if (Contains(name, "_inv") || Contains(name, "_beg") || Contains(name, "_end"))
      continue;
    (*track)[name] = Json{{"done", flag}, {"start", flag}};
    // Kept in sorted order, which the second pass relies on.
    taken.push_back(name);
  }

  for (const std::string& name : taken) {
    const Json* entry = state::Find(*track, name);
    // A find not yet made has 0 here; its handlers are not run, and so do not take it out of the
    // scene.
    if (!entry || state::Int(*entry, "done") != 1) continue;
    // Only the records that run here are queued: another room's records would wait for a rebuilding that runs
    // them anew, and stand in the queue once more at every call.
    auto it = cmn.subscribers.find(name);
    // Looked up anew, since handlers of earlier events have run in the meantime and may have
    // changed the subscribers.
    if (it == cmn.subscribers.end()) continue;
    const std::vector<SubscriberPtr> recs = it->second;
    for (const SubscriberPtr& rec : recs)
      if (qualifies(rec)) cmn.event_queue.Push(rec);
    // Runs the queue after each event instead of once at the end, so that one event's changes are
    // in place before the next event builds on them.
    game.common.CallRoomEventHandlers(room);
  }
}

}  // namespace curio::game
