/*
 * Sets up the panel for mini task lists, moves it into the zoom frame when that holder exists, and
 * publishes the font colour that the lists ask for.
 */
#include "game/screen/int_taskpanel_mini_ho.hpp"

#include "game/widgets/mini_ho/mini_ho_task.hpp"

namespace curio::game {

namespace {
Json FontColour() {
  const MiniHoColour& c = MiniHoTaskBase::kNormal;
  return Json{{"R", c.r}, {"G", c.g}, {"B", c.b}};
}
}  // namespace

void IntTaskpanelMiniHo::Init(int) {
  auto& scene = engine().scene;
  if (!scene.Exists(Name())) scene.Create(Name(), game.interface.originhub);
  if (scene.Exists(kHolder)) scene.Attach(Name(), kHolder);
  if (engine::Object* r = scene.Find(kPanelRoot)) r->alpha = 0;
  Publish("FONTCOLOR", [](const engine::Args&) { return FontColour(); });
}

void IntTaskpanelMiniHo::Destroy() {
  Widget::Destroy();
  engine().scene.Detach(Name());
  // Replaces the published answer with null, so no colour is given after the panel is gone.
  Publish("FONTCOLOR", [](const engine::Args&) { return Json(); });
}

}  // namespace curio::game
