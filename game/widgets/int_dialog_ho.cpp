#include "game/widgets/int_dialog_ho.hpp"

#include "game/widgets/widget_util.hpp"
#include "game/shell/messages.hpp"

namespace curio::game {

namespace {
constexpr const char* kShow = "show";
constexpr const char* kHide = "hide";
constexpr const char* kSkullImage = "obj_int_inventory_skull";

std::string SceneShortName(const std::string& name) {
  auto pos = name.find('_');
  return pos == std::string::npos ? std::string() : name.substr(pos + 1);
}
}  // namespace

IntDialogHo::IntDialogHo(Game& game) : Widget(game, kName) {
  Publish("MouseDown", [this](const engine::Args&) {
    MouseDown();
    return Json();
  });
}

void IntDialogHo::Init(int z) {
  Setup(z);
  item_.clear();
  keep_locked_ = false;
  event_anim_end.clear();
  Game& g = game;
  game.interface.widgets.dialog_ho.Show = [&g](const std::string& item) {
    if (auto* w = g.engine.modules.Get<IntDialogHo>(kName)) w->Show(item);
  };
  game.interface.widgets.dialog_ho.Hide = [&g] {
    if (auto* w = g.engine.modules.Get<IntDialogHo>(kName)) w->Hide(false);
  };
}

void IntDialogHo::Show(const std::string& item) {
  auto& e = engine();
  item_ = item;
  if (!e.scene.Exists(kHolder)) e.scene.Create(kHolder, ImplRoot());
  // The rewards of earlier scenes stay in the holder, out of sight; this one stands in the middle of the window,
  // not where it lay in its scene.
  for (const std::string& earlier : e.scene.Children(kHolder))
    if (earlier != item) widget_util::SetState(e, earlier, false, false, false);
  e.scene.Attach(item, kHolder);
  widget_util::SetState(e, item, true, true, false);
  // The scene keeps its reward out of sight (alpha 0) until the win: in the dialog it is seen, its picture's
  // middle on the body's middle (a zone's reward is drawn off its own origin, where it lay in the zone).
  if (engine::Object* o = e.scene.Find(item)) {
    const engine::Object* body = e.scene.Find(kHolder);
    o->x = (body ? body->rect.cx() : 0) - o->rect.cx();
    o->y = (body ? body->rect.cy() : 0) - o->rect.cy();
    o->alpha = 1;
  }
  widget_util::SetState(e, Name(), true, true, true);
  widget_util::SetState(e, ImplRoot(), true, true, false);
  event_anim_end[kShow] = Json();
  if (WidgetImpl* im = impl())
    im->ShowAnim(kShow);
  else
    EventAnimEnd(kShow);
}

void IntDialogHo::MouseDown() {
  auto& e = engine();
  // Clicks count only while the dialog is fully up: one click ends the scene once.
  if (!widget_util::Input(e, ImplRoot())) return;
  widget_util::SetInput(e, ImplRoot(), false);
  e.bus.Send(msg::Event_DialogHo_Hide, Json::object());

  // The room switcher still reports the scene until the fade to black has ended.
  const std::string scene = SceneShortName(game.room.GetCurrent());
  const std::string cameo = "spr_" + scene + "_win_cameo";
  const std::string map = "spr_" + scene + "_win_map";
  Game& g = game;
  if (e.scene.Exists(cameo)) {
    if (engine::Object* img = e.scene.Find(kSkullImage)) img->alpha = 0;
    auto back = [&g] {
      if (engine::Object* img = g.engine.scene.Find(kSkullImage)) img->alpha = 1;
    };
    ButtonSkullOps& skull = game.interface.widgets.button_skull;
    if (skull.ShowAnim) {
      skull.ShowAnim(cameo, back);
    } else {
      // No cameo button to fly to: the piece goes at once.
      e.scene.Delete(cameo);
      back();
    }
  }
  if (e.scene.Exists(map)) {
    game.int_.ButtonMapSetHide();
    auto back = [&g] { g.int_.ButtonMapSetShow(); };
    ButtonMapOps& button = game.interface.widgets.button_map;
    if (button.GetButtonMap) {
      button.GetButtonMap(map, back);
    } else {
      e.scene.Delete(map);
      back();
    }
  }
  Hide(false);
}

void IntDialogHo::Hide(bool keep_locked) {
  widget_util::SetInput(engine(), ImplRoot(), false);
  keep_locked_ = keep_locked;
  event_anim_end[kHide] = Json();
  if (WidgetImpl* im = impl())
    im->HideAnim(kHide);
  else
    EventAnimEnd(kHide);
}

void IntDialogHo::EventAnimEnd(const std::string& id) {
  auto& e = engine();
  if (id == kShow && event_anim_end.erase(kShow)) {
    widget_util::SetInput(e, ImplRoot(), true);
    game.int_.Lock(false);
  } else if (id == kHide && event_anim_end.erase(kHide)) {
    widget_util::SetState(e, ImplRoot(), false, false, false);
    widget_util::SetState(e, Name(), false, false, false);
    if (!keep_locked_) game.int_.Lock(false);
  }
}

}  // namespace curio::game
