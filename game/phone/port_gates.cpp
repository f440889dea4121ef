// Gate highlights of the port table: on a touch screen the usable gates of the room on screen blink, since there
// is no hover to show them; and the screen fixes of notched phones.
#include <memory>
#include <string>

#include "engine/engine.hpp"
#include "game/phone/port_table.hpp"
#include "game/shell/saved_state.hpp"

namespace curio::game {

namespace {
constexpr const char* kFocusSuffix = "_focus";
constexpr const char* kStrip = "spr_bottom_background_ui";
constexpr const char* kStripPicture = "assets/levels/common/port/bottom_background";
constexpr const char* kInterfaceInternal = "kelm_interface_internal";
constexpr double kStripX = 512, kStripY = 768 * 0.96 + 50 - 12 - 20, kStripScaleX = 2.5;
constexpr int kStripZ = -20;
constexpr double kFadeOut = 0.1;

struct GateSeed {
  const char* owner;
  const char* to;
  int lit;
};

// Per chapter: the module a gate lies in, the room it leads to, and whether it is usable from the start.
constexpr GateSeed kGates1[] = {
    {"ho_hoidentification1", "worldshall1", 1},
    {"ho_homoney1", "artifactsstock1", 1},
    {"ho_hopersonalfile1", "policestation1", 1},
    {"mg_mgbattle1", "portal1", 1},
    {"mg_mgcoordinates1", "worldshall1", 1},
    {"mg_mgdomino1", "souvenirshop1", 1},
    {"rm_artifactsstock1", "souvenirshop1", 1},
    {"rm_artifactsstock1", "portal1", 0},
    {"rm_magicspring1", "portal1", 1},
    {"rm_magicstore1", "worldshall1", 1},
    {"rm_policestation1", "souvenirshop1", 0},
    {"rm_portal1", "artifactsstock1", 1},
    {"rm_portal1", "worldshall1", 0},
    {"rm_souvenirshop1", "policestation1", 1},
    {"rm_souvenirshop1", "artifactsstock1", 0},
    {"rm_worldshall1", "portal1", 1},
    {"rm_worldshall1", "magicstore1", 0},
};
constexpr GateSeed kGates2[] = {
    {"ho_bookpicture2", "anotherstore2", 1},
    {"ho_poisonousplants2", "changedportal2", 1},
    {"ho_whoarethesepeople2", "anotherportal2", 1},
    {"mg_codecracking2", "storeroom2", 1},
    {"mg_fightwithladya2", "anothersource2", 1},
    {"mg_perfumemaking2", "attic2", 1},
    {"rm_anotherportal2", "ladyashouse2", 0},
    {"rm_anothersource2", "changedportal2", 1},
    {"rm_anotherstore2", "attic2", 1},
    {"rm_anotherstore2", "storeroom2", 0},
    {"rm_attic2", "ladyashouse2", 1},
    {"rm_attic2", "anotherstore2", 0},
    {"rm_changedportal2", "storeroom2", 1},
    {"rm_changedportal2", "anothersource2", 0},
    {"rm_ladyashouse2", "anotherportal2", 1},
    {"rm_ladyashouse2", "attic2", 0},
    {"rm_storeroom2", "anotherstore2", 1},
    {"rm_storeroom2", "changedportal2", 0},
};
constexpr GateSeed kGates3[] = {
    {"ho_historyofevents3", "worldshall3", 1},    {"ho_powersremoval3", "sourcecore3", 1},
    {"ho_reserveelements3", "housebasement3", 1}, {"mg_absorption3", "souvenirstore3", 1},
    {"mg_corerestoration3", "sourcecore3", 1},    {"mg_elements3", "magicalreserve3", 1},
    {"rm_backyard3", "housebasement3", 0},        {"rm_backyard3", "worldshall3", 1},
    {"rm_backyard3", "magicalreserve3", 0},       {"rm_housebasement3", "backyard3", 1},
    {"rm_magicalreserve3", "backyard3", 1},       {"rm_magicalreserve3", "sourcecore3", 0},
    {"rm_sourcecore3", "magicalreserve3", 1},     {"rm_sourcecore3", "souvenirstore3", 0},
    {"rm_souvenirstore3", "sourcecore3", 1},      {"rm_worldshall3", "backyard3", 0},
};
constexpr GateSeed kGates4[] = {
    {"ho_barriermagic4", "changedcontrol4", 1},
    {"ho_diligentstudent4", "ladyashouse4", 1},
    {"ho_pastevents4", "worldshall4", 1},
    {"ho_realitycomparison4", "anothersource4", 1},
    {"mg_cleansingfromfilth4", "anothersource4", 1},
    {"mg_forgesounds4", "storagelibrary4", 1},
    {"mg_imprisonment4", "changedcontrol4", 1},
    {"mg_sourceoffilth4", "worldshall4", 1},
    {"rm_anothersource4", "storagecontrol4", 1},
    {"rm_anothersource4", "ladyashouse4", 0},
    {"rm_anotherstore4", "ladyashouse4", 1},
    {"rm_anotherstore4", "changedhall4", 0},
    {"rm_changedcontrol4", "changedhall4", 1},
    {"rm_changedcontrol4", "storagelibrary4", 0},
    {"rm_changedhall4", "anotherstore4", 1},
    {"rm_changedhall4", "changedcontrol4", 0},
    {"rm_ladyashouse4", "anothersource4", 1},
    {"rm_ladyashouse4", "anotherstore4", 0},
    {"rm_magicalforge4", "storagelibrary4", 1},
    {"rm_storagecontrol4", "worldshall4", 1},
    {"rm_storagecontrol4", "anothersource4", 0},
    {"rm_storagelibrary4", "changedcontrol4", 1},
    {"rm_storagelibrary4", "magicalforge4", 0},
    {"rm_worldshall4", "storagecontrol4", 0},
};

template <size_t N>
std::vector<PortGateRow> Rows(const GateSeed (&seeds)[N]) {
  std::vector<PortGateRow> out;
  out.reserve(N);
  for (const GateSeed& s : seeds) {
    const std::string owner = s.owner;
    const std::string short_name = owner.substr(owner.find('_') + 1);
    out.push_back({owner, "grm_" + short_name + "_" + s.to + kFocusSuffix, s.lit});
  }
  return out;
}

std::string GateOf(const std::string& focus) {
  const size_t n = std::string(kFocusSuffix).size();
  return focus.size() > n ? focus.substr(0, focus.size() - n) : std::string();
}

void ClearHover(engine::Engine& e, const std::string& object) {
  e.scene.Unbind(object, engine::Trigger::Enter);
  e.scene.Unbind(object, engine::Trigger::Leave);
}

// Fade in, stay, fade out, stay dark; the delay is drawn per gate so the gates of a room blink out of step.
void Blink(engine::Engine& e, const std::string& focus) {
  engine::Object* o = e.scene.Find(focus);
  if (!o) return;
  const double d = 1.5 + e.random.Real();
  e.anim.Stop(focus, engine::Prop::Alpha);
  o->alpha = 0;
  engine::Keyframes keys{engine::Prop::Alpha, {}};
  keys.Add(0, 0, {0}).Add(d / 2, 0, {1}).Add(d, 0, {1}).Add(1.5 * d, 0, {0}).Add(1.8 * d, 0, {0});
  e.anim.Play(focus, keys, {}, true);
}

// Which list a chapter name picks: its last character.
size_t ListIndex(const std::string& chapter) {
  const char last = chapter.empty() ? '\0' : chapter.back();
  if (last == '2') return 1;
  if (last == '3') return 2;
  if (last == '4' || last == 't') return 3;
  return 0;
}
}  // namespace

void BuildPortGates(Game& game) {
  PortHub& port = game.port;
  Game* g = &game;
  engine::Engine* e = &game.engine;
  port.list_gates = {Rows(kGates1), Rows(kGates2), Rows(kGates3), Rows(kGates4)};

  port.GetCurListGates = [g]() -> std::vector<PortGateRow>* {
    Json& global = g->kelm_global();
    const std::string type = state::Text(global, "currentprogress");
    if (type.empty()) return nullptr;
    const Json* common = state::TrackCommon(global, type);
    return &g->port.list_gates[ListIndex(common ? state::Text(*common, "chapter") : std::string())];
  };

  port.GrmLightOn = [g, e](const std::string& room) {
    std::vector<PortGateRow>* list = g->port.GetCurListGates();
    if (!list) return;
    for (const PortGateRow& row : *list) {
      if (row.owner != room) continue;
      if (row.lit == 1) {
        ClearHover(*e, row.focus);
        if (engine::Object* o = e->scene.Find(row.focus)) o->active = o->visible = true;
        Blink(*e, row.focus);
      }
      // The desktop hover highlight would fight the blink.
      ClearHover(*e, GateOf(row.focus));
    }
  };

  port.GrmEventLightOn = [g, e](const std::string& focus) {
    if (!OnPhone(*e)) return;
    std::vector<PortGateRow>* list = g->port.GetCurListGates();
    if (!list) return;
    for (PortGateRow& row : *list) {
      if (row.focus != focus || row.lit == 1) continue;
      ClearHover(*e, focus);
      row.lit = 1;
      Blink(*e, focus);
    }
  };

  port.GrmEventLightOff = [g, e](const std::string& focus) {
    if (!OnPhone(*e)) return;
    std::vector<PortGateRow>* list = g->port.GetCurListGates();
    if (!list) return;
    for (PortGateRow& row : *list) {
      if (row.focus != focus) continue;
      row.lit = 0;
      ClearHover(*e, focus);
      e->anim.Stop(focus, engine::Prop::Alpha);
      if (e->scene.Exists(focus)) e->anim.To(focus, engine::Prop::Alpha, {0}, kFadeOut, 0);
    }
  };

  // Only a notched phone answers true. A desktop has no notch, and the interface root is left where it is: the
  // test is asked for every widget added, and shrinking the root each time would shrink it again and again.
  port.checkIphoneX = [e] { return e->settings.platform == "ios" && e->settings.device_model == "iPhone X"; };

  auto strip_made = std::make_shared<bool>(false);
  port.fixUI = [g, e, strip_made] {
    if (!g->port.checkIphoneX() || *strip_made) return;
    *strip_made = true;
    const char* parent = kInterfaceInternal;
    if (!e->scene.Exists(parent)) parent = engine::Scene::kInterface;
    engine::Object& strip = e->scene.Create(kStrip, parent);
    strip.x = kStripX;
    strip.y = kStripY;
    strip.z = kStripZ;
    strip.sx = kStripScaleX;
    strip.input = false;
    strip.picture = kStripPicture;
  };
}

}  // namespace curio::game
