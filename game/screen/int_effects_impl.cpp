#include "game/screen/int_effects_impl.hpp"

namespace curio::game {

IntEffectsImpl::IntEffectsImpl(Game& game) : IntEffectsLook(game, kName) {
  // The end of one sparkle's timer: its target's name, then the event id.
  Publish("SparkleEnd", [this](const engine::Args& a) {
    if (a.size() < 3 || !a[1].is_string() || !a[2].is_string()) return Json();
    const std::string target = a[1].get<std::string>();
    engine().scene.Delete(Sparkle(target));  // the timer goes with it
    running_.erase(target);
    Report(a[2].get<std::string>());
    return Json();
  });
}

void IntEffectsImpl::HoHintShowAnim(const std::string& target, double x, double y, const std::string& id) {
  auto& e = engine();
  const std::string fx = Sparkle(target), timer = Timer(target);
  e.log.Write("Hint: sparkle on " + target);
  if (!running_.count(target) || !e.scene.Exists(fx)) {
    running_.insert(target);
    engine::Object& p = e.particles.Create(fx, kResource, e.scene.Exists(Name()) ? Name() : std::string());
    p.x = x;
    p.y = y;
    p.active = p.visible = true;
    p.input = false;
    e.timers.Create(timer, fx);
  } else {
    // A new hint on the same target starts its sparkle anew where it stands.
    e.timers.Stop(timer);
    e.particles.Stop(fx);
    e.particles.Start(fx);
  }
  e.scene.Bind(timer, engine::Trigger::End, engine::Handler::Named("int_effects_impl.SparkleEnd", {target, id}));
  e.timers.SetTime(timer, kSparkleTime);
  e.timers.Play(timer);
}

}  // namespace curio::game
