/*
 * Connects the store buttons and the exit to press and hover handlers and keeps the links they
 * open. Init binds the handlers and fills the links table, which ChangeURL later reads by button
 * number. HoverIn and HoverOut fade the same highlight object, chosen by Highlight, and each
 * starts from its present alpha so that quick pointer moves cause no jump. Open and Close start
 * and stop the ambience of the room.
 */
#include "game/levels/menu/rm_moregames/rm_moregames.hpp"

#include "engine/engine.hpp"
#include "game/levels/menu/menu_util.hpp"
#include "game/shell/cursors.hpp"
#include "game/shell/saved_state.hpp"

namespace curio::game {

namespace {
constexpr const char* kButtonPrefix = "btn_moregames_buttons_";
constexpr const char* kExit = "btn_moregames_buttons_exit";
constexpr const char* kLayer = "obj_moregames_qz";
constexpr const char* kRoomsHub = "rooms_hub";
constexpr const char* kEnv = "audio/aud_rm_moregames_env";
constexpr const char* kGuidance = "audio/aud_guidance";
constexpr const char* kCloseDoor = "audio/aud_click_menu_closedoor";
constexpr const char* kLinksConfig = "moregames_links";
constexpr double kHover = 0.3;

RmMoregames* Self(Game& g) { return g.engine.modules.Get<RmMoregames>(RmMoregames::kName); }
}  // namespace

RmMoregames::RmMoregames(Game& game) : RoomModule(game, kName) {
  Declare({RoomOp::Init, RoomOp::PreOpen, RoomOp::Open, RoomOp::Close});
}

void RmMoregames::Init() {
  auto& e = engine();
  // Where the scene has a rooms hub the room is attached to it; otherwise it is defined as a room
  // of its own.
  if (e.scene.Exists(kRoomsHub))
    e.scene.Attach(kName, kRoomsHub);
  else
    game.room.Define(kName);
  Game* g = &game;
  // Objects the scene lacks are skipped, and the room is looked up at each event, so a handler
  // that fires without the module does nothing.
  auto bind = [&e, g](const std::string& object, engine::Trigger t, std::function<void(RmMoregames&)> fn) {
    engine::Object* o = e.scene.Find(object);
    if (!o) return;
    engine::Scene::Bind(*o, t, engine::Handler([g, fn](const engine::PointerEvent&) {
      if (RmMoregames* r = Self(*g)) fn(*r);
      return Json();
    }));
  };
  // Numbers start at 1 to match the object names, so i = 3 binds "btn_moregames_buttons_vl3". The
  // handlers capture copies because they outlive the loop variables.
  for (int i = 1; i <= kButtons; ++i) {
    const std::string button = kButtonPrefix + std::string("vl") + std::to_string(i);
    const std::string short_name = "vl" + std::to_string(i);
    bind(button, engine::Trigger::Down, [i](RmMoregames& r) { r.ChangeURL(i); });
    bind(button, engine::Trigger::Enter, [short_name](RmMoregames& r) { r.HoverIn(short_name); });
    bind(button, engine::Trigger::Leave, [short_name](RmMoregames& r) { r.HoverOut(short_name); });
  }
  bind(kExit, engine::Trigger::Down, [](RmMoregames& r) {
    r.game.common.GotoRoom("rm_menu", 1, false);
    menu::Sfx(r.game, kCloseDoor);
  });
  bind(kExit, engine::Trigger::Enter, [](RmMoregames& r) { r.HoverIn("exit"); });
  bind(kExit, engine::Trigger::Leave, [](RmMoregames& r) { r.HoverOut("exit"); });

  // The table has kButtons entries whatever the configuration holds. With 20 records, buttons 21
  // and 22 keep empty links; records past the 22nd are ignored.
  links.assign(kButtons, Link{});
  const Json table = e.settings.Config(kLinksConfig);
  if (table.is_array())
    for (size_t i = 0; i < table.size() && i < links.size(); ++i) {
      links[i].mac = state::Text(table[i], "mac");
      links[i].other = state::Text(table[i], "other");
    }
}

void RmMoregames::PreOpen() {
  if (engine::Object* o = engine().scene.Find(kLayer)) o->visible = true;
}

void RmMoregames::Open() {
  menu::StopAllEnv(game, kEnv, true);
  menu::PlayAudio(game, "env", kEnv, true);
}

void RmMoregames::Close() { menu::StopAudio(game, "env", kEnv); }

void RmMoregames::ChangeURL(int i) {
  // The number is 1-based, so button 22 reads links[21]. The test also covers a call before Init,
  // when the table is still empty.
  if (i < 1 || i > static_cast<int>(links.size())) return;
  const Link& l = links[i - 1];
  OpenLink(game, engine().settings.platform == "mac" ? l.mac : l.other);
}

// Prefers the pfx_ object and falls back to the spr_ one in performance mode or when the scene has
// no such effect. The fallback itself is not checked, so callers must handle a name that finds
// nothing.
std::string RmMoregames::Highlight(const std::string& short_name) const {
  const std::string pfx = "pfx_moregames_buttons_" + short_name + "_focus";
  const std::string spr = "spr_moregames_buttons_" + short_name + "_focus";
  if (engine().settings.performance_mode || !engine().scene.Exists(pfx)) return spr;
  return pfx;
}

void RmMoregames::HoverIn(const std::string& short_name) {
  auto& e = engine();
  menu::Sfx(game, kGuidance);
  menu::SetCursor(game, CURSOR_HAND);
  const std::string h = Highlight(short_name);
  engine::Object* o = e.scene.Find(h);
  if (!o) return;
  const double a = o->alpha;
  engine::Keyframes k{engine::Prop::Alpha, {}};
  // The time shrinks with the distance left, which keeps the speed constant: from alpha 0.4 the
  // fade in takes 0.3 * 0.6 = 0.18 s.
  k.Add(0, 0, {a}).Add(kHover * (1 - a), 0, {1});
  e.anim.Play(h, k);
}

void RmMoregames::HoverOut(const std::string& short_name) {
  auto& e = engine();
  menu::SetCursor(game, CURSOR_DEFAULT);
  const std::string h = Highlight(short_name);
  engine::Object* o = e.scene.Find(h);
  if (!o) return;
  const double a = o->alpha;
  engine::Keyframes k{engine::Prop::Alpha, {}};
  // The mirror of the fade in: from alpha 0.4 the way down to 0 takes 0.3 * 0.4 = 0.12 s.
  k.Add(0, 0, {a}).Add(kHover * a, 0, {0});
  e.anim.Play(h, k);
}

}  // namespace curio::game
