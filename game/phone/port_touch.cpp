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
// Names that are looked up as they are; any other name loses its three-letter prefix ("rm_portal1").
const char* const kInventoryNames[] = {"level1_inv", "level_inv",  "level2_inv",
                                       "level3_inv", "level4_inv", "levelext_inv"};

// A video is placed at 1.334 by scene data, except where the row says otherwise.
std::vector<PortVideoRow> VideoRows() {
  auto row = [](const char* room, std::initializer_list<const char*> videos) {
    PortVideoRow r{room, {}};
    for (const char* v : videos)
      r.videos.emplace_back(v, std::string(v) == "vid_changedcontrol4_barrier_destruction" ? "1" : "1.334");
    return r;
  };
  return {
      row("level1_inv", {"vid_level1_inv_hiddencamera1_clk_hiddencamera1", "vid_level1_inv_bag1_failedmagic1",
                         "vid_level1_inv_transfer1_2"}),
      row("magicspring1", {"vid_magicspring1_acquaintance1"}),
      row("policestation1", {"vid_policestation1_intro1", "vid_policestation1_transfer1_1"}),
      row("portal1", {"vid_portal1_keeper1", "vid_portal1_transfer1_3"}),
      row("souvenirshop1", {"vid_souvenirshop1_guardian1"}),
      row("worldshall1", {"vid_worldshall1_outro1", "vid_worldshall1_clew1"}),
      row("level2_inv", {"vid_level2_inv_taxicall2"}),
      row("anothersource2", {"vid_anothersource2_keeperappearance2", "vid_anothersource2_outro2"}),
      row("attic2", {"vid_attic2_transfertopast2"}),
      row("storeroom2", {"vid_storeroom2_porcelaingoblet2"}),
      row("sourcecore3", {"vid_sourcecore3_transfertopast3", "vid_sourcecore3_sourcerestore3"}),
      row("souvenirstore3", {"vid_souvenirstore3_outro3"}),
      row("worldshall3", {"vid_worldshall3_teleport3"}),
      row("anothersource4",
          {"vid_anothersource4_trap4", "vid_anothersource4_trip4", "vid_anothersource4_purification4"}),
      row("anotherstore4", {"vid_anotherstore4_returnbymotorbike4"}),
      row("changedcontrol4", {"vid_changedcontrol4_outro4", "vid_changedcontrol4_barrier_destruction"}),
      row("ladyashouse4", {"vid_ladyashouse4_portaltostore4"}),
      row("storagelibrary4", {"vid_storagelibrary4_gotoforge4"}),
      row("worldshall4", {"vid_worldshall4_intro4", "vid_worldshall4_portalfailure4"}),
      row("intro", {"vid_intro_video"}),
  };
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

std::string LookupName(const std::string& room) {
  for (const char* n : kInventoryNames)
    if (room == n) return room;
  return room.size() > 3 ? room.substr(3) : std::string();
}
}  // namespace

void BuildPortTouch(Game& game) {
  PortHub& port = game.port;
  Game* g = &game;
  engine::Engine* e = &game.engine;
  port.active_popup = false;
  port.inventory_info = Json::array();
  port.list_video_resize = VideoRows();

  port.ShowPopUp = [g, e] {
    g->port.active_popup = true;
    if (!e->scene.Exists(kPopupTimer)) return;
    e->timers.SetTime(kPopupTimer, kPopupTime);
    e->scene.Bind(kPopupTimer, engine::Trigger::End, engine::Handler([g](const engine::PointerEvent&) {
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
      e->scene.Unbind(child, engine::Trigger::Enter);
      e->scene.Unbind(child, engine::Trigger::Leave);
      e->scene.Bind(child, engine::Trigger::Down, engine::Handler([e, enter, down](const engine::PointerEvent& ev) {
                      if (enter) RunKept(*e, enter, ev);
                      if (down) RunKept(*e, down, ev);
                      return Json();
                    }));
    }
  };

  port.VideoResizeInRoom = [g, e](const std::string& room) {
    const std::string lookup = LookupName(room);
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
