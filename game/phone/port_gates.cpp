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

// A chapter's gates as rows: the focus sprite is named after the owner and the room the gate leads to.
std::vector<PortGateRow> Rows(const std::vector<ChapterGate>& gates) {
  std::vector<PortGateRow> out;
  out.reserve(gates.size());
  for (const ChapterGate& gate : gates) {
    const std::string short_name = gate.owner.substr(gate.owner.find('_') + 1);
    out.push_back({gate.owner, "grm_" + short_name + "_" + gate.to + kFocusSuffix, gate.lit});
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

}  // namespace

void BuildPortGates(Game& game) {
  PortHub& port = game.port;
  Game* g = &game;
  engine::Engine* e = &game.engine;
  // A chapter's list is made when it is first asked for in a start: a start plays one chapter, and the rows of
  // the others would be built for nothing.
  port.list_gates.clear();

  port.GetCurListGates = [g]() -> std::vector<PortGateRow>* {
    Json& global = g->kelm_global();
    const std::string type = state::Text(global, "currentprogress");
    if (type.empty()) return nullptr;
    const Json* common = state::TrackCommon(global, type);
    const Chapter* chapter = g->chapters.Find(common ? state::Text(*common, "chapter") : std::string());
    // A track whose chapter is no registered chapter (the replay and expedition modes) uses the first one's.
    if (!chapter && !g->chapters.All().empty()) chapter = &g->chapters.All().front();
    if (!chapter) return nullptr;
    auto& lists = g->port.list_gates;
    auto it = lists.find(chapter->id);
    if (it == lists.end()) it = lists.emplace(chapter->id, Rows(chapter->gates)).first;
    return &it->second;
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
