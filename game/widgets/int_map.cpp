/*
 * Opens and closes a map frame whose implementation object is in the scene only from Show until
 * the fade-out ends. Show and Close set the open flag at once and start a fade; EventAnimEnd
 * completes it, called directly when there is no implementation to animate.
 */
#include "game/widgets/int_map.hpp"

#include "game/widgets/widget_util.hpp"

namespace curio::game {

namespace {
constexpr const char* kShow = "show";
constexpr const char* kHide = "hide";
constexpr const char* kTutorialPage = "tutorial_map";
}  // namespace

IntMap::IntMap(Game& game) : Widget(game, kName) {
  Publish("Show", [this](const engine::Args&) {
    Show();
    return Json();
  });
  Publish("Close", [this](const engine::Args&) {
    Close();
    return Json();
  });
}

void IntMap::Init(int z) {
  Setup(z);
  // The closed map is not in the scene.
  if (engine().scene.Exists(kImpl)) engine().scene.Detach(kImpl);
  Game& g = game;
  MapOps& port = game.interface.widgets.map;
  // The widget is looked up on each call, so the port does nothing once the module is gone.
  port.Show = [&g] {
    if (auto* w = g.engine.modules.Get<IntMap>(kName)) w->Show();
  };
  port.Close = [&g] {
    if (auto* w = g.engine.modules.Get<IntMap>(kName)) w->Close();
  };
}

void IntMap::SetOpenFlag(int on) { game.rules.is_in_map = on; }

void IntMap::Show() {
  auto& e = engine();
  SetOpenFlag(1);
  if (e.scene.Exists(kImpl)) {
    e.scene.Attach(kImpl, Name());
    // Graphics unloaded when the map last closed on a phone are loaded again before it is drawn.
    if (e.resources.Unloaded(kImpl)) e.resources.Reload(kImpl);
  }
  widget_util::SetState(e, Name(), true, true, true);
  widget_util::SetInput(e, kImpl, false);
  // The guard takes input while the map fades, so a half-open map gets no clicks; the "show" end
  // swaps the two back.
  widget_util::SetInput(e, kGuard, true);
  if (WidgetImpl* im = impl())
    im->ShowAnim(kShow);
  else
    EventAnimEnd(kShow);
}

void IntMap::Close() {
  auto& e = engine();
  SetOpenFlag(0);
  widget_util::SetInput(e, kImpl, false);
  widget_util::SetInput(e, kGuard, true);
  if (WidgetImpl* im = impl())
    im->HideAnim(kHide);
  else
    EventAnimEnd(kHide);
}

void IntMap::EventAnimEnd(const std::string& id) {
  auto& e = engine();
  if (id == kShow) {
    widget_util::SetInput(e, kImpl, true);
    widget_util::SetInput(e, kGuard, false);
    game.cmn.TutorialShow(kTutorialPage);
  } else if (id == kHide) {
    // The object is detached before its graphics are unloaded, so nothing in the scene still draws
    // them. Show reloads them.
    widget_util::SetState(e, Name(), false, false, false);
    if (!e.scene.Exists(kImpl)) return;
    e.scene.Detach(kImpl);
    if (widget_util::OnPhone(e)) {
      e.resources.Unload(kImpl);
      e.resources.ReleaseUnused();
    }
  }
}

}  // namespace curio::game
