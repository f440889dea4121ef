// Touch adaptations of the port table: popups that hide themselves, hover handlers turned into taps, and story
// videos enlarged for a phone's screen.
#include <string>

#include "engine/engine.hpp"
#include "game/phone/port_table.hpp"
#include "game/shell/saved_state.hpp"

namespace curio::game {

namespace {
constexpr const char* kPopupTimer = "tmr_port_show_popup";
constexpr double kPopupTime = 2.0;
constexpr size_t kScaleDigits = 3;

// The registered chapters' rows in story order, then the menu's intro.
std::vector<PortVideoRow> VideoRows(const Game& game) {
  std::vector<PortVideoRow> rows;
  for (const Chapter& chapter : game.chapters.All())
    rows.insert(rows.end(), chapter.videos.begin(), chapter.videos.end());
  rows.push_back({"intro", {{"vid_intro_video", "1.334"}}});
  return rows;
}

// Runs a handler kept from a trigger as the trigger would.
void RunKept(engine::Engine& e, const engine::Handler& h, const engine::PointerEvent& ev) {
  if (h.fn) {
    h.fn(ev);
    return;
  }
  if (h.target.empty()) return;
  engine::Args args{ev.object};
  for (const auto& a : h.args) args.push_back(a);
  if (e.modules.Resolves(h.target))
    e.modules.CallNamed(h.target, args);
  else
    e.log.Write("Error:: trigger target not found: " + h.target);
}

// A chapter inventory module is looked up by its name; any other name loses its three-letter prefix ("rm_portal1").
std::string LookupName(const Game& game, const std::string& room) {
  if (game.chapters.ByInventory(room)) return room;
  return room.size() > 3 ? room.substr(3) : std::string();
}
}  // namespace

void BuildPortTouch(Game& game) {
  PortHub& port = game.port;
  Game* g = &game;
  engine::Engine* e = &game.engine;
  port.active_popup = false;
  port.inventory_info = Json::array();
  port.list_video_resize = VideoRows(game);

  port.ShowPopUp = [g, e] {
    g->port.active_popup = true;
    engine::Object* o = e->scene.Find(kPopupTimer);
    if (!o) return;
    e->timers.SetTime(kPopupTimer, kPopupTime);
    engine::Scene::Bind(*o, engine::Trigger::End, engine::Handler([g](const engine::PointerEvent&) {
      g->port.active_popup = false;
      g->interface.PopupHide();
      return Json();
    }));
    e->timers.Play(kPopupTimer);
  };

  port.InventoryPopupInit = [g, e](const std::string& hub) {
    g->port.inventory_info = Json::array();
    for (const std::string& child : e->scene.Children(hub)) {
      engine::Object* o = e->scene.Find(child);
      if (!o) continue;
      engine::Handler enter, down;
      if (auto it = o->triggers.find(engine::Trigger::Enter); it != o->triggers.end()) enter = it->second;
      if (auto it = o->triggers.find(engine::Trigger::Down); it != o->triggers.end()) down = it->second;
      g->port.inventory_info.push_back(Json{{"name", child}, {"event_mdown", static_cast<bool>(down)}});
      o->triggers.erase(engine::Trigger::Enter);
      o->triggers.erase(engine::Trigger::Leave);
      engine::Scene::Bind(*o, engine::Trigger::Down, engine::Handler([e, enter, down](const engine::PointerEvent& ev) {
        if (enter) RunKept(*e, enter, ev);
        if (down) RunKept(*e, down, ev);
        return Json();
      }));
    }
  };

  port.VideoResizeInRoom = [g, e](const std::string& room) {
    const std::string lookup = LookupName(*g, room);
    for (const PortVideoRow& row : g->port.list_video_resize) {
      if (row.room != lookup) continue;
      for (const auto& [video, scale] : row.videos) {
        engine::Object* o = e->scene.Find(video);
        if (!o) continue;
        // Compared on three characters: a video enlarged once no longer matches, so a second entry leaves it.
        if (state::NumText(o->sx).substr(0, kScaleDigits) != scale.substr(0, kScaleDigits)) continue;
        o->sx = 2 * o->sx - 0.2;
        o->sy = 2 * o->sy;
        if (o->dx != 0) o->dx /= 2;
        if (o->dy != 0) o->dy /= 2;
      }
      return;  // only the first row of the name
    }
  };
}

}  // namespace curio::game
