/*
 * Draws the chapter map over the widget "int_map" and keeps its marks in step with the saved
 * record. Init binds pointer handlers to the rooms and buttons that exist and fills the ports
 * through which other code calls in. Screen picks the page and brings the saved task lists up to
 * date, and InitTask then turns those lists into icons. Visits and locks change the same room
 * objects, which are found by names built from page number and room. Hovering drives one shared
 * popup, and a tap ends in Travel or BonusButton.
 */
#include "game/screen/int_map_impl.hpp"

#include <algorithm>
#include <array>
#include <charconv>
#include <string_view>

#include <fmt/printf.h>

#include "game/widgets/frame_grid.hpp"
#include "game/shell/track.hpp"
#include "game/shell/cursors.hpp"
#include "game/dialogs/map_visit.hpp"
#include "game/widgets/widget_util.hpp"
#include "game/shell/mod_room.hpp"
#include "game/shell/saved_state.hpp"

namespace curio::game {

namespace {
constexpr const char* kCore = "int_map";
constexpr const char* kCloseSound = "audio/aud_closemap";
constexpr const char* kEnterSound = "audio/aud_menter";
constexpr const char* kClickSound = "audio/aud_click_menu";
constexpr const char* kTaskPicture = "assets/interface/resources/map/layers/icons/task";
constexpr const char* kLockPicture = "assets/interface/resources/map/layers/icons/locked";
constexpr const char* kDiaryPath = "assets/levels/menu/rm_diary/mod_diary";
// Takes the unknown need first and the row's owner second.
constexpr const char* kMissingNeed = "Событие %s отсутствует в комнате %s, поэтому может быть проблема";
constexpr const char* kPopupFrame = "map_popup_frame";
constexpr const char* kPopupLook = "int_popup_impl";
// Each name builds the button object and its highlight; all but "close" also name the room
// "rm_<name>" that the button opens.
constexpr const char* kButtons[] = {"close", "diary", "achievements", "collectibles", "secretroom"};
// Every room, scene and mini-game of the chapters lies in the time layer "real"; "past" and "future" stay
// hidden.
constexpr const char* kTimes[] = {"real", "past", "future"};
constexpr const char* kTime = "real";
// The popup moves 70 to the side and half its height up or down. The top limit is the canvas edge
// at -384 plus the box height of 150.
constexpr double kSideOffset = 70, kBoxW = 300, kBoxH = 150, kTopEdge = -234;

// The rows of the chapter that are tasks of a room on the map.
bool MapRow(const ProgressRow& row) {
  // Rows owned by inventory items, and those for collectibles and screensavers, get no mark on the
  // map.
  return !Contains(row.owner, "inv_") && !Contains(row.event, "get_collect_") &&
         !Contains(row.event, "get_screensaver_");
}

using widget_util::SetAlpha;

// A page's object name "<head><page><mid><room>", made in one allocation: the load asks for many of them.
std::string PageName(std::string_view head, int page, std::string_view mid, std::string_view room) {
  // Sixteen characters hold any 32-bit number with its sign, which takes 11 at most, so the
  // conversion cannot run out of room.
  char digits[16];
  const std::string_view number(digits,
                                static_cast<size_t>(std::to_chars(digits, digits + sizeof digits, page).ptr - digits));
  std::string out;
  out.reserve(head.size() + number.size() + mid.size() + room.size());
  out.append(head).append(number).append(mid).append(room);
  return out;
}
}  // namespace

// Pages outside 1 to 4 and unknown chapters give one shared empty list, so the returned reference
// stays valid and loops over it do nothing.
const std::vector<std::string>& IntMapImpl::PageRooms(int n) const {
  static const std::vector<std::string> none;
  const Chapter* chapter = n >= 1 && n <= 4 ? game.chapters.ByNumber(n) : nullptr;
  return chapter ? chapter->map_rooms : none;
}

IntMapImpl::IntMapImpl(Game& game) : WidgetImpl(game, kName) {
  Publish("Travel", [this](const engine::Args& a) {
    if (!a.empty() && a[0].is_string()) Travel(a[0].get<std::string>());
    return Json();
  });
}

// Page 4 and room "annashouse4" give "spr_map_screen_4_rooms_annashouse4". The three builders
// below differ in the middle part alone, and all take the room without "rm_".
std::string IntMapImpl::Pic(int n, const std::string& room) const {
  return PageName("spr_map_screen_", n, "_rooms_", room);
}
std::string IntMapImpl::Visited(int n, const std::string& room) const {
  return PageName("obj_map_screen_", n, "_unlocked_", room);
}
std::string IntMapImpl::TaskMarker(int n, const std::string& room) const {
  return PageName("obj_map_screen_", n, "_task_", room);
}
std::string IntMapImpl::LockMarker(int n, const std::string& room) const {
  return PageName("obj_map_screen_", n, "_locked_", room);
}

void IntMapImpl::Init() {
  auto& scene = engine().scene;
  // The block overlay and the holder's guard take the taps that fall on them, and the open map takes every tap
  // that falls between its rooms and buttons: nothing under it answers while it is up.
  widget_util::Swallow(engine(), kBlock);
  widget_util::Swallow(engine(), "int_map_input");
  widget_util::Swallow(engine(), kName);
  Game& g = game;
  // Handlers and ports fetch the module by name at each call, so a call that comes after it was
  // unloaded does nothing.
  auto me = [&g] { return g.engine.modules.Get<IntMapImpl>(kName); };
  // The step lives in the one handler made for it; each object is looked up once for all its triggers (binding one
  // adds or removes no object).
  auto bind = [](engine::Object& object, engine::Trigger t, auto fn, decltype(me) self) {
    engine::Scene::Bind(object, t, engine::Handler([self, fn = std::move(fn)](const engine::PointerEvent&) {
                          if (auto* w = self()) fn(*w);
                          return Json();
                        }));
  };
  for (const char* b : kButtons) {
    const std::string button = std::string("btn_map_button_") + b;
    const std::string name = b;
    engine::Object* o = scene.Find(button);
    if (!o) continue;
    if (name == "close") {
      // Closing goes to a handler registered under this name, not to a method of this class.
      engine::Scene::Bind(*o, engine::Trigger::Down, engine::Handler::Named("int_map.Close"));
    } else {
      bind(
          *o, engine::Trigger::Down, [name](IntMapImpl& w) { w.BonusButton(name); }, me);
    }
    bind(
        *o, engine::Trigger::Enter, [button](IntMapImpl& w) { w.ButtonHover(button); }, me);
    const std::string spr = "spr_map_button_" + name + "_focus";
    // The highlight may be named with or without "spr_"; ButtonHover makes the same choice, so the
    // picture lit on entering is the one dimmed on leaving.
    const std::string focus = scene.Exists(spr) ? spr : "map_button_" + name + "_focus";
    bind(
        *o, engine::Trigger::Leave, [focus](IntMapImpl& w) { w.Leave(focus); }, me);
  }
  for (int n = 1; n <= 4; ++n)
    for (const std::string& room : PageRooms(n)) {
      // The highlight picture, not the room picture, takes the pointer. A room without one cannot
      // be tapped or hovered.
      std::string focus = Pic(n, room);
      focus += "_focus";
      engine::Object* o = scene.Find(focus);
      if (!o) continue;
      bind(
          *o, engine::Trigger::Down, [room](IntMapImpl& w) { w.Travel(room); }, me);
      bind(
          *o, engine::Trigger::Enter, [room](IntMapImpl& w) { w.RoomHover(room); }, me);
      bind(
          *o, engine::Trigger::Leave, [focus](IntMapImpl& w) { w.Leave(focus); }, me);
    }
  IntHub& i = game.int_;
  i.VisitMapRoom = [me](const std::string& room) {
    if (auto* w = me()) w->VisitMapRoom(room);
  };
  i.LockRoomMap = [me](const std::string& room, const Json& value) {
    if (auto* w = me()) w->LockRoomMap(room, value);
  };
  i.RoomMapSetValue = [me](const std::string& room, bool value) {
    if (auto* w = me()) w->RoomMapSetValue(room, value);
  };
  // Sets just these two entries of the port; the others, such as the Close that Travel calls, are
  // left as they are.
  MapOps& port = game.interface.widgets.map;
  port.Screen = [me](int n) {
    if (auto* w = me()) w->Screen(n);
  };
  port.InitTask = [me](int n) {
    if (auto* w = me()) w->InitTask(n);
  };
}

// ---- the open and close fades ----

void IntMapImpl::ShowAnim(const std::string& id) {
  auto& e = engine();
  widget_util::SetInput(e, kScreens, true);
  // With nothing to animate the end is reported at once, so whoever waits for this id is not left
  // waiting.
  if (!e.scene.Exists(kCore)) {
    Report(id);
    return;
  }
  e.anim.Play(
      kCore, engine::Keyframes::Of(engine::Prop::Color, 3, {{0, {0, 0, 0}}, {0.1, {0, 0, 0}}, {kFadeTime, {1, 1, 1}}}));
  // Colour and alpha run side by side, both holding for the first 0.1 s. The reporter hangs on
  // this one alone, so the id is reported once.
  e.anim.Play(kCore, engine::Keyframes::Of(engine::Prop::Alpha, 3, {{0, {0}}, {0.1, {0}}, {kFadeTime, {1}}}),
              widget_util::Reporter(game, kCore, id));
}

void IntMapImpl::HideAnim(const std::string& id) {
  auto& e = engine();
  // Input goes off before the fade starts, so a room cannot be tapped on a map that is closing.
  widget_util::SetInput(e, kScreens, false);
  Sfx(game, kCloseSound);
  if (!e.scene.Exists(kCore)) {
    Report(id);
    return;
  }
  e.anim.Play(
      kCore, engine::Keyframes::Of(engine::Prop::Color, 3, {{0, {1, 1, 1}}, {0.1, {1, 1, 1}}, {kFadeTime, {0, 0, 0}}}));
  e.anim.Play(kCore, engine::Keyframes::Of(engine::Prop::Alpha, 3, {{0, {1}}, {0.1, {1}}, {kFadeTime, {0}}}),
              widget_util::Reporter(game, kCore, id));
}

// ---- the page ----

int IntMapImpl::Level() const {
  // Gives 0 when no chapter is in play, a page for which Init binds no rooms.
  const Chapter* in_play = CurrentChapter(game);
  return in_play ? in_play->number : 0;
}

// Points into the saved state, so a change made through it changes the save. It is null when the
// track has no record or the record has no "map", and callers must check.
Json* IntMapImpl::MapRecord() {
  Json* c = state::TrackCommon(game.kelm_global(), game.prg.current);
  return c ? state::Find(*c, "map") : nullptr;
}

void IntMapImpl::Screen(int n) {
  auto& e = engine();
  const Json* c = state::TrackCommon(game.kelm_global(), game.prg.current);
  // For this chapter value the page is left as it stands; InitTask makes the same test.
  if (c && state::Text(*c, "chapter") == "levelscr") return;
  const std::string r = game.room.GetCurrent();
  const auto& rooms = PageRooms(n);
  // The page lists short names: "annashouse4" in the list matches the current room
  // "rm_annashouse4". The overlay is put away on such a room, and also in scenes and mini-games,
  // whose names hold "ho_" or "mg_".
  const bool on_page = std::any_of(rooms.begin(), rooms.end(), [&](const std::string& s) { return r == "rm_" + s; });
  const bool scene = Contains(r, "ho_") || Contains(r, "mg_");
  if (engine::Object* block = e.scene.Find(kBlock)) {
    const bool shown = !(on_page || scene);
    block->alpha = shown ? 1 : 0;
    block->input = shown;
  }
  // All four pages are hidden first, so whichever was open before, page n is the one left showing.
  for (int i = 1; i <= 4; ++i) {
    const std::string s = std::to_string(i);
    if (engine::Object* o = e.scene.Find("obj_map_back_" + s)) {
      o->alpha = 0;
      o->visible = false;
    }
    if (engine::Object* o = e.scene.Find("obj_map_screen_" + s)) {
      o->alpha = 0;
      o->visible = false;
      o->input = false;
    }
    // The current input value is passed back in, so this switches off the other two flags and
    // leaves input alone.
    widget_util::SetState(e, "anm_map_back_" + s, false, false, widget_util::Input(e, "anm_map_back_" + s));
  }
  const std::string page = std::to_string(n);
  // Sets the alpha of the six objects of one time layer, but gives input just to the page's layer
  // and its "unlocked" layer.
  auto layer = [&](const std::string& t, double alpha, bool input) {
    for (const std::string& o : {"spr_map_back_" + page + "_" + t, "obj_map_screen_" + page + "_" + t,
                                 "obj_map_screen_" + page + "_unlocked_" + t, "obj_map_screen_" + page + "_anim_" + t,
                                 "obj_map_screen_" + page + "_task_" + t, "obj_map_screen_" + page + "_locked_" + t})
      SetAlpha(e, o, alpha);
    widget_util::SetInput(e, "obj_map_screen_" + page + "_" + t, input);
    widget_util::SetInput(e, "obj_map_screen_" + page + "_unlocked_" + t, input);
  };
  // Every time layer is cleared before "real" is turned on; the other order would hide it again.
  for (const char* t : kTimes) layer(t, 0, false);
  layer(kTime, 1, true);
  if (engine::Object* o = e.scene.Find("obj_map_back_" + page)) {
    o->alpha = 1;
    o->visible = true;
  }
  if (engine::Object* o = e.scene.Find("obj_map_screen_" + page)) {
    o->alpha = 1;
    o->visible = true;
    o->input = true;
  }
  if (engine::Object* o = e.scene.Find("anm_map_back_" + page)) {
    o->active = true;
    o->visible = true;
  }
  if (engine::Object* p = e.scene.Find(kPlayer)) {
    p->alpha = 1;
    p->visible = true;
  }
  PlayerAnim();
  // Brings the saved task lists up to date, which InitTask reads to place the icons, so Screen has
  // to run before it.
  for (const ProgressRow& row : game.game.progress_names)
    if (MapRow(row)) AddedTaskMap(row.owner, row.event, row.needs, row.no_needs);
}

void IntMapImpl::AddedTaskMap(const std::string& owner, const std::string& event, const std::vector<std::string>& needs,
                              bool no_needs) {
  // The task counts as open until a known need turns out not to be done.
  bool open = true;
  if (!no_needs) {
    const auto& rows = game.game.progress_names;
    for (const std::string& need : needs) {
      // A need is known when some row's event contains it, so part of an event name is enough.
      const bool known =
          std::any_of(rows.begin(), rows.end(), [&](const ProgressRow& r) { return Contains(r.event, need); });
      // An unknown need is logged and passed over; it does not hold the task back.
      if (!known) {
        engine().log.Write(fmt::sprintf(kMissingNeed, need, owner));
        continue;
      }
      // An empty need ends the check with the task still open, whatever follows it in the list.
      if (need.empty()) break;
      if (!game.cmn.IsEventDone(need)) {
        open = false;
        break;
      }
    }
  }
  Json* map = MapRecord();
  Json* visited = map ? state::Find(*map, "room") : nullptr;
  // Nothing is saved while a need is unmet or before the record has its list of visited rooms.
  if (!visited || !visited->is_array() || !open) return;
  const std::string room = ShortName(owner);
  Json& tasks = state::Obj(*map, "task");
  Json* list = state::Find(tasks, room);
  const bool done = game.cmn.IsEventDone(event);
  // An open event joins the room's list once, however often Screen runs; a room without a list
  // gets none here. A finished event is taken out when its room has been visited.
  if (!done) {
    if (list && list->is_array() && std::find(list->begin(), list->end(), Json(event)) == list->end())
      list->push_back(event);
  } else if (std::find(visited->begin(), visited->end(), Json(room)) != visited->end() && list && list->is_array()) {
    auto it = std::find(list->begin(), list->end(), Json(event));
    if (it != list->end()) list->erase(it);
  }
}

void IntMapImpl::InitTask(int n) {
  auto& e = engine();
  const Json* c = state::TrackCommon(game.kelm_global(), game.prg.current);
  if (c && state::Text(*c, "chapter") == "levelscr") return;
  // The legend is hidden first and shown again below, so leaving early when tasks are off keeps it
  // hidden.
  SetAlpha(e, "spr_map_legend_task", 0);
  SetAlpha(e, "spr_map_legend_unlocked", 0);
  const int mode = GameMode(game);
  // Tasks show in modes 0 and 1, and in mode 3 when its "tasks" switch is on; mode 2 hides them.
  const bool on = mode < 2 || (mode == 3 && CustomSwitch(game, "tasks"));
  const std::string page = std::to_string(n);
  for (const std::string& layer : {"obj_map_screen_" + page + "_task", "obj_map_screen_" + page + "_unlocked"})
    if (engine::Object* o = e.scene.Find(layer)) {
      o->alpha = on ? 1 : 0;
      o->active = on;
    }
  if (!on) return;
  SetAlpha(e, "spr_map_legend_task", 1);
  SetAlpha(e, "spr_map_legend_unlocked", 1);
  Json* map = MapRecord();
  const Json* visited = map ? state::Find(*map, "room") : nullptr;
  // Without visited rooms the layers and legend stay on, but no icon is placed.
  if (!visited || !visited->is_array()) return;
  const Json* tasks = state::Find(*map, "task");
  for (const Json& r : *visited) {
    if (!r.is_string()) continue;
    const std::string room = r.get<std::string>();
    const Json* list = tasks ? state::Find(*tasks, room) : nullptr;
    const std::string visit = Visited(n, room);
    const std::string marker = TaskMarker(n, room);
    // A locked room shows its lock in place of the task icon; lifting the lock brings the icon back.
    const bool locked = e.scene.Exists(LockMarker(n, room));
    // The icon needs at least one open task and a visit mark on this page, since it takes that
    // mark's position and replaces it.
    if (list && list->is_array() && !list->empty() && e.scene.Exists(visit)) {
      // Marker and picture are made on first need and reused afterwards.
      if (!e.scene.Exists(marker)) {
        e.scene.Create(marker, "obj_map_screen_" + page + "_task_" + kTime);
        e.scene.Create("spr_map_screen_" + page + "_task_" + room, marker).picture = kTaskPicture;
      }
      engine::Object& m = e.scene.At(marker);
      // The two marks can have different parents, so the position is converted into the space of
      // the icon's parent.
      const Point at = e.scene.PositionIn(visit, e.scene.ParentName(marker));
      m.alpha = locked ? 0 : 1;
      m.input = false;
      m.active = true;
      m.x = at.x;
      m.y = at.y;
      SetAlpha(e, visit, 0);
    } else if (engine::Object* m = e.scene.Find(marker)) {
      // With no task left the icon goes and the visit mark returns, unless a lock stands in that
      // place.
      m->alpha = 0;
      m->active = false;
      if (!locked) SetAlpha(e, visit, 1);
    }
  }
}

// ---- visits, locks and hidden rooms ----

void IntMapImpl::VisitMapRoom(const std::string& room) {
  // A false result leaves both the player mark and the room pictures as they were.
  if (!dialogs::VisitMapRoom(game, room)) return;
  auto& e = engine();
  const int n = Level();
  const std::string pic = Pic(n, ShortName(room));
  if (engine::Object* p = e.scene.Find(kPlayer)) {
    p->alpha = 1;
    p->visible = true;
    // The player mark moves to the room's picture; if this page has none, the mark shows where it
    // last stood.
    if (e.scene.Exists(pic)) {
      const Point at = e.scene.PositionIn(pic, e.scene.ParentName(kPlayer));
      p->x = at.x;
      p->y = at.y;
    }
  }
  MapStateRestore();
}

// Shows the picture and visit mark of each visited room that has a picture on the current
// chapter's page. Entries that are not text are skipped.
void IntMapImpl::MapStateRestore() {
  auto& e = engine();
  Json* map = MapRecord();
  const Json* visited = map ? state::Find(*map, "room") : nullptr;
  if (!visited || !visited->is_array()) return;
  const int n = Level();
  for (const Json& r : *visited) {
    if (!r.is_string()) continue;
    const std::string room = r.get<std::string>();
    engine::Object* pic = e.scene.Find(Pic(n, room));
    if (!pic) continue;
    SetAlpha(e, Visited(n, room), 1);
    pic->alpha = 1;
    // The test also has effects: for a locked room it switches the picture's input off and shows
    // the lock.
    pic->input = !IsLockRoomMap(room);
  }
}

// The lock marker's existence is the lock state, so creating it locks a room and deleting it
// unlocks the room. Besides answering, this reapplies the lock's look and blocks the picture.
bool IntMapImpl::IsLockRoomMap(const std::string& room) {
  auto& e = engine();
  const int n = Level();
  engine::Object* marker = e.scene.Find(LockMarker(n, room));
  if (!marker) return false;
  widget_util::SetInput(e, Pic(n, room), false);
  marker->alpha = 1;
  return true;
}

void IntMapImpl::LockRoomMap(const std::string& room, const Json& value) {
  if (game.prg.current == "exp") return;
  auto& e = engine();
  const int n = Level();
  const std::string page = std::to_string(n);
  const std::string marker = LockMarker(n, room);
  const std::string visit = Visited(n, room);
  // The number 1 or the text "1" locks; any other value, null included, lifts the lock.
  const bool lock = (value.is_number() && value.get<double>() == 1) || (value.is_string() && value == "1");
  if (lock) {
    const std::string layer = "obj_map_screen_" + page + "_locked_" + kTime;
    if (!e.scene.Exists(marker)) {
      // Falls back to the map itself as parent when the page has no layer for locks.
      e.scene.Create(marker, e.scene.Exists(layer) ? layer : std::string(kName)).alpha = 1;
      e.scene.Create("spr_map_screen_" + page + "_locked_" + room, marker).picture = kLockPicture;
    } else {
      e.scene.At(marker).visible = true;
    }
    engine::Object& m = e.scene.At(marker);
    m.alpha = 1;
    m.input = false;
    // The lock sits where the visit mark is; without that mark it keeps its own position.
    if (e.scene.Exists(visit)) {
      const Point at = e.scene.PositionIn(visit, e.scene.ParentName(marker));
      m.x = at.x;
      m.y = at.y;
    }
    widget_util::SetInput(e, Pic(n, room), false);
    // The lock stands in place of both the task icon and the visit mark, so the two are made
    // transparent, not deleted.
    SetAlpha(e, TaskMarker(n, room), 0);
    SetAlpha(e, visit, 0);
  } else {
    // The marker must be gone before the last call below, which would otherwise take the room for
    // locked and block it again.
    if (e.scene.Exists(marker)) e.scene.Delete(marker);
    SetAlpha(e, visit, 1);
    widget_util::SetInput(e, Pic(n, room), true);
    SetAlpha(e, TaskMarker(n, room), 1);
  }
  IsLockRoomMap(room);
}

// Switches a room's picture and its three marks together. A lock marker turned off here still
// exists, so IsLockRoomMap goes on treating the room as locked.
void IntMapImpl::RoomMapSetValue(const std::string& room, bool value) {
  if (game.prg.current == "exp") return;
  const int n = Level();
  for (const std::string& o : {Pic(n, room), TaskMarker(n, room), Visited(n, room), LockMarker(n, room)})
    widget_util::SetState(engine(), o, value, value, value);
}

// ---- hover, popup and travel ----

void IntMapImpl::Highlight(const std::string& highlight, double to) {
  auto& e = engine();
  if (!e.scene.Exists(highlight)) return;
  e.anim.To(highlight, engine::Prop::Alpha, {to}, kHoverTime, 0);
}

void IntMapImpl::RoomHover(const std::string& room) {
  Highlight(Pic(Level(), room) + "_focus", 0.5);
  game.cmn.SetCursor(CURSOR_HAND);
  game.cmn.SetCursor(CURSOR_LOUPE);
  PopupShow(room);
  Sfx(game, kEnterSound);
}

void IntMapImpl::ButtonHover(const std::string& button) {
  const std::string name = ShortName(button);  // "map_button_<x>"
  const std::string spr = "spr_" + name + "_focus";
  Highlight(engine().scene.Exists(spr) ? spr : name + "_focus", 0.5);
  game.cmn.SetCursor(CURSOR_HAND);
  Sfx(game, kEnterSound);
}

void IntMapImpl::Leave(const std::string& highlight) {
  game.cmn.SetCursor(CURSOR_DEFAULT);
  // Stops a waiting retry first; otherwise the popup of the room just left could still open.
  if (engine().scene.Exists(kPopupTimer)) engine().timers.Stop(kPopupTimer);
  HidePopupAnim();
  Highlight(highlight, 0);
}

void IntMapImpl::PopupShow(const std::string& room) {
  auto& e = engine();
  engine::Object* popup = e.scene.Find(kPopup);
  if (!popup) return;
  const Point cursor = e.input.Cursor();
  // Moves the origin from the corner of the 1024 by 768 canvas to its centre, so a cursor at 512,
  // 384 becomes 0, 0.
  const Point p{cursor.x - 512, cursor.y - 384};
  const double right = 512 + widget_util::WideOffset(e);
  popup_begin_ = p;
  popup_return_ = p;
  // With no wide offset the right edge is 512. A cursor at 900, 100 becomes 388, -284; 388 + 70
  // passes 512 - 300, so the popup goes left to 318, and -284 is above -234, so it goes down to
  // -209.
  popup_end_.x = p.x + kSideOffset > right - kBoxW ? p.x - kSideOffset : p.x + kSideOffset;
  // Near the top edge the popup opens below the pointer.
  popup_end_.y = p.y < kTopEdge ? p.y + kBoxH / 2 : p.y - kBoxH / 2;
  popup->active = true;
  popup->visible = true;
  popup->x = p.x;
  popup->y = p.y;
  // Starts at no size on the pointer and grows towards the end point; HidePopupAnim shrinks it
  // back to the same start.
  popup->sx = popup->sy = 0;
  ShowPopupAnim(room);
}

void IntMapImpl::ShowPopupAnim(const std::string& room) {
  auto& e = engine();
  engine::Object* popup = e.scene.Find(kPopup);
  if (!popup) return;
  if (popup->alpha != 0) {
    // A popup still stands or fades: try again a little later.
    if (!e.scene.Exists(kPopupTimer)) e.timers.Create(kPopupTimer, kName);
    Game& g = game;
    // The handler keeps its own copy of the room name and comes back to this method, which tests
    // the alpha again and waits once more if needed.
    e.scene.Bind(kPopupTimer, engine::Trigger::End, engine::Handler([&g, room](const engine::PointerEvent&) {
                   if (auto* w = g.engine.modules.Get<IntMapImpl>(kName)) w->ShowPopupAnim(room);
                   return Json();
                 }));
    e.timers.SetTime(kPopupTimer, kPopupRetry);
    e.timers.Play(kPopupTimer);
    return;
  }
  const Json* c = state::TrackCommon(game.kelm_global(), game.prg.current);
  const std::string chapter = c ? state::Text(*c, "chapter") : std::string();
  if (engine::Object* mini = e.scene.Find("spr_map_popup_miniback"))
    mini->picture = "assets/levels/" + chapter + "/rm_" + room + "/miniback";
  const std::string text = "txt_map_name_popup_frame";
  widget_util::SetTextKey(e, text, "pop_" + room);
  // The frame is fitted after the new text is set, because its size follows from that text.
  if (e.scene.Exists(text)) game.interface.FrameGridFit(kPopupLook, kPopupFrame, e.scene.TextSize(text));
  // The popup may have been put away by a hide that ended while this one waited.
  popup->active = true;
  popup->visible = true;
  const Point b = popup_begin_, f = popup_end_;
  // Alpha, position and scale all hold for kPopupHold before they move, so brushing over a room
  // shows nothing. Leaving during the hold finds alpha 0, and HidePopupAnim puts the popup away at
  // once.
  e.anim.Play(kPopup, engine::Keyframes::Of(engine::Prop::Alpha, 0, {{0, {0}}, {kPopupHold, {0}}, {kPopupTime, {1}}}));
  e.anim.Play(kPopup, engine::Keyframes::Of(engine::Prop::Pos, 3,
                                            {{0, {b.x, b.y}}, {kPopupHold, {b.x, b.y}}, {kPopupTime, {f.x, f.y}}}));
  e.anim.Play(kPopup,
              engine::Keyframes::Of(engine::Prop::Scale, 3, {{0, {0, 0}}, {kPopupHold, {0, 0}}, {kPopupTime, {1, 1}}}));
}

void IntMapImpl::HidePopupAnim() {
  auto& e = engine();
  engine::Object* popup = e.scene.Find(kPopup);
  // The rooms take no input until the popup is gone; the end step gives it back on both ways out
  // of this method.
  widget_util::SetInput(e, kScreens, false);
  auto end = [&e] {
    widget_util::SetInput(e, kScreens, true);
    if (engine::Object* o = e.scene.Find(kPopup)) {
      o->active = false;
      o->visible = false;
    }
  };
  if (!popup || popup->alpha == 0) {
    end();
    return;
  }
  // The keyframes start from the current values, so a popup caught half open shrinks from where it
  // stands without a jump.
  const double a = popup->alpha, s = popup->sx, x = popup->x, y = popup->y;
  const Point r = popup_return_;
  e.anim.Play(kPopup,
              engine::Keyframes::Of(engine::Prop::Scale, 3, {{0, {s, s}}, {kPopupHold, {s, s}}, {kPopupTime, {0, 0}}}));
  e.anim.Play(kPopup, engine::Keyframes::Of(engine::Prop::Pos, 3,
                                            {{0, {x, y}}, {kPopupHold, {x, y}}, {kPopupTime, {r.x, r.y}}}));
  // The end step hangs on the alpha animation alone, so it runs once for the three.
  e.anim.Play(kPopup, engine::Keyframes::Of(engine::Prop::Alpha, 0, {{0, {a}}, {kPopupHold, {a}}, {kPopupTime, {0}}}),
              end);
}

void IntMapImpl::Travel(const std::string& room) {
  const std::string target = "rm_" + room;
  // Tapping the room the player is already in starts no room change, but still closes the map.
  if (target != game.common.GetCurrentRoom()) game.common.GotoRoom(target, 0, false);
  widget_util::SetInput(engine(), kScreens, false);
  game.interface.widgets.map.Close();
}

void IntMapImpl::BonusButton(const std::string& button) {
  auto& e = engine();
  Sfx(game, kClickSound);
  if (button == "diary" && !diary_loaded_) {
    // Set before the load, so the diary is tried once; if that gives no module, later presses do
    // not try again.
    diary_loaded_ = true;
    if (auto* diary = dynamic_cast<GameModule*>(e.modules.Load(kDiaryPath))) diary->Init();
  }
  const std::string room = "rm_" + button;
  // The map and the interface are only put away for a room that will show.
  if (!RoomCanOpen(game, room)) return;
  game.cmn.IsFromMap = true;
  // The diary hides the map at once. The other rooms hide the interface first and the map 0.1 s
  // later, with its input off in the meantime.
  if (button == "diary") {
    widget_util::SetInput(e, kCore, false);
    if (engine::Object* m = e.scene.Find(kCore)) m->visible = false;
  } else {
    game.cmn.InterfaceSetVisible(false);
    widget_util::SetInput(e, kCore, false);
    game.cmn.WaitAndRun(Action("int_map_impl_hide",
                               [&e] {
                                 if (engine::Object* m = e.scene.Find(kCore)) m->visible = false;
                               }),
                        0.1);
  }
  // Must be saved before GotoRoom, while the current room is still the one to return to.
  state::Obj(game.kelm_global(), "achievements")["previous_room"] = game.room.GetCurrent();
  game.common.GotoRoom(room, 0, true);
}

// ---- the cloud reveal ----

namespace {
// Flags are saved by a room's position in its page's list, so reordering that list would hand
// saved flags to other rooms.
constexpr size_t kCloudPages = 4, kCloudFlags = 20;

// The saved flags of the four pages, made when missing; a damaged record is rebuilt without touching the rest of
// the map record.
Json& Clouds(Json& global) {
  Json& map = state::Obj(global, "map");
  Json& clouds = map["clouds"];
  if (!clouds.is_array()) clouds = Json::array();
  while (clouds.size() < kCloudPages) clouds.push_back(Json::array());
  for (Json& page : clouds) {
    if (!page.is_array()) page = Json::array();
    while (page.size() < kCloudFlags) page.push_back(false);
  }
  return clouds;
}
}  // namespace

void IntMapImpl::CloudsAnim(int n) {
  // Keeps the index n - 1 inside the four pages.
  if (n < 1 || n > static_cast<int>(kCloudPages)) return;
  auto& e = engine();
  Json& flags = Clouds(game.kelm_global())[n - 1];
  const std::string page = std::to_string(n);
  if (engine::Object* o = e.scene.Find("obj_map_screen_" + page + "_anim")) o->active = true;
  const auto& rooms = PageRooms(n);
  // Goes through the rooms in list order; any past the twentieth have no flag and are left alone.
  for (size_t i = 0; i < rooms.size() && i < kCloudFlags; ++i) {
    const std::string& room = rooms[i];
    const std::string cloud = "anm_map_screen_" + page + "_" + room;
    // A cloud already lifted is deleted, one whose room is not open yet stands still, and one
    // whose room has opened since plays its reveal.
    if (flags[i] == Json(true)) {
      if (e.scene.Exists(cloud)) e.scene.Delete(cloud);
      continue;
    }
    if (!game.cmn.IsEventDone("opn_" + room)) {
      if (e.scene.Exists(cloud)) e.anim.PlayFrames(cloud, "static");
      continue;
    }
    if (!e.scene.Exists(cloud)) continue;
    game.int_.Lock(true);
    if (engine::Object* pic = e.scene.Find(Pic(n, room))) {
      pic->alpha = 1;
      pic->visible = true;
    }
    Game& g = game;
    // The flag is set when the reveal ends, so one cut short plays again next time. It is looked
    // up afresh then, because a reference kept from now might no longer be valid.
    e.anim.PlayFrames(cloud, "DoAnim", {}, [&g, n, i] {
      g.int_.Lock(false);
      Clouds(g.kelm_global())[n - 1][i] = true;
    });
  }
}

void IntMapImpl::DeleteTaskMap(const std::string& room, const std::string& event) {
  // An "opn_" event stays listed until it is done; other events are removed without that test.
  if (StartsWith(event, "opn_") && !game.cmn.IsEventDone(event)) return;
  Json* map = MapRecord();
  const Json* visited = map ? state::Find(*map, "room") : nullptr;
  // Accepts the room with or without "rm_", as the saved lists use the short name.
  const std::string name = StartsWith(room, "rm_") ? ShortName(room) : room;
  // Tasks of a room not visited yet stay in the list, as in AddedTaskMap.
  if (!visited || !visited->is_array() || std::find(visited->begin(), visited->end(), Json(name)) == visited->end())
    return;
  Json* tasks = state::Find(*map, "task");
  Json* list = tasks ? state::Find(*tasks, name) : nullptr;
  if (!list || !list->is_array()) return;
  auto it = std::find(list->begin(), list->end(), Json(event));
  if (it != list->end()) list->erase(it);
}

void IntMapImpl::PlayerAnim() {
  auto& e = engine();
  if (!e.scene.Exists("spr_map_player")) return;
  // Grows the mark by a tenth and back in two seconds; the first and last frames are equal, so the
  // loop has no jump.
  e.anim.Play("spr_map_player",
              engine::Keyframes::Of(engine::Prop::Scale, 0, {{0, {1, 1}}, {1.0, {1.1, 1.1}}, {2.0, {1, 1}}}), {}, true);
}

}  // namespace curio::game
