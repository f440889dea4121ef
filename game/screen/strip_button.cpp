#include "game/screen/strip_button.hpp"

#include "game/widgets/widget_util.hpp"

namespace curio::game {

bool StripButtonStoryTrack(const Game& game) { return game.prg.current == "std" || game.prg.current == "ext"; }

void StripButtonShown(engine::Engine& e, const char* button, bool shown) {
  if (engine::Object* b = e.scene.Find(button)) {
    b->alpha = shown ? 1 : 0;
    b->input = shown;
  }
}

void StripButtonActive(engine::Engine& e, const char* active, const char* idle, bool on) {
  if (engine::Object* a = e.scene.Find(active)) {
    a->alpha = on ? 1 : 0;
    a->active = on;
    e.anim.StopFrames(active);
  }
  if (engine::Object* i = e.scene.Find(idle)) i->alpha = on ? 0 : 1;
}

void StripButtonIdle(Game& game, const char* button, const char* focus, const char* idle, const std::string& caption,
                     const std::string& sound) {
  auto& e = game.engine;
  widget_util::SetInput(e, button, false);
  if (engine::Object* f = e.scene.Find(focus)) {
    e.anim.Stop(focus, engine::Prop::Alpha);
    f->alpha = 0;
  }
  game.cmn.ShowBbt(caption, 0, false);
  game.cmn.AnimPlay(
      idle,
      [&e, button, idle] {
        e.anim.StopFrames(idle);
        widget_util::SetInput(e, button, true);
      },
      sound);
}

}  // namespace curio::game
