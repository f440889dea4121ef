/*
 * Puts the pause picture up at once, fades it out on hiding, and reports the caller's id to the
 * core after either, even if the picture is missing.
 */
#include "game/screen/int_pause_impl.hpp"

#include "game/widgets/int_pause.hpp"
#include "game/widgets/widget_util.hpp"

namespace curio::game {

void IntPauseImpl::Init() {
  // While it is shown the picture swallows the taps meant for the game below it.
  game.engine.scene.Bind(IntPause::kPicture, engine::Trigger::Down,
                         engine::Handler([](const engine::PointerEvent&) { return Json(); }));
}

void IntPauseImpl::ShowAnim(const std::string& id) {
  auto& e = engine();
  // A fade-out still running would go on lowering the alpha set below.
  e.anim.Stop(IntPause::kPicture, engine::Prop::Alpha);
  if (engine::Object* p = e.scene.Find(IntPause::kPicture)) {
    widget_util::SetState(e, IntPause::kPicture, true, true, true);
    p->alpha = 1;
  }
  Report(id);
}

void IntPauseImpl::HideAnim(const std::string& id) {
  auto& e = engine();
  engine::Keyframes k{engine::Prop::Alpha, {}};
  k.Add(0, 3, {1}).Add(kFadeTime, 3, {0});
  if (!e.scene.Exists(IntPause::kPicture)) {
    Report(id);
    return;
  }
  Game& g = game;
  const std::string core = CoreName();
  // The picture is switched off after the fade, so it still takes taps meanwhile.
  e.anim.Play(IntPause::kPicture, k, [&g, core, id] {
    widget_util::SetState(g.engine, IntPause::kPicture, false, false, false);
    widget_util::Reporter(g, core, id)();
  });
}

}  // namespace curio::game
