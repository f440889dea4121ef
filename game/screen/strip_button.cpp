/*
 * Sets up the inventory strip's buttons, switches their looks, and runs the two timed sequences
 * they share: the idle press and the fly of a found piece. The functions keep no state between
 * calls; everything lives in scene objects looked up by name. The timed sequences return at once
 * and finish in animation callbacks, so input taken away at the start comes back only when the
 * last callback runs.
 */
#include "game/screen/strip_button.hpp"

#include "game/shell/track.hpp"
#include "game/widgets/widget_kinds.hpp"
#include "game/widgets/widget_util.hpp"

namespace curio::game {

namespace {
constexpr const char* kFlyFlash = "assets/levels/common/fx/inv/fx_flash";
constexpr const char* kFlySmoke = "assets/levels/common/fx/inv/fx_smoke";
// A whole fly takes 0.3 for the morph, 1.0 for the flight and 0.3 for the closing fade, 1.6 in
// all.
constexpr double kMorphTime = 0.3, kFlyTime = 1.0;
}  // namespace

// Can be called again: an existing root or button is reused, and only z and the slot attachment
// are applied anew.
void StripButtonRoot(Game& game, const std::string& root, int z, const char* button, const char* slot) {
  auto& scene = game.engine.scene;
  if (!scene.Exists(root)) scene.Create(root, game.interface.originhub);
  scene.At(root).z = z;
  if (!scene.Exists(button)) scene.Create(button, root);
  if (scene.Exists(slot)) scene.Attach(button, slot);
}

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
    // A hover fade still running would overwrite the zero set below, so it is stopped first.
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

void StripButtonFly(Game& game, const std::string& sprite, const StripFly& fly, Callback after) {
  auto& e = game.engine;
  auto& scene = e.scene;
  // Checked before the lock is taken, so this early way out has nothing to release.
  if (!scene.Exists(sprite)) {
    if (after) after();
    return;
  }
  game.int_.Lock(true);
  const char* holder_name = fly.holder;
  const char* button = fly.button;
  // Measured before the sprite changes parent. The holder takes this position and the sprite goes
  // to 0, 0 inside it, so the picture does not jump.
  const Point at = scene.PositionIn(sprite, InterfaceWidget_Top_Name);
  if (scene.Exists(holder_name)) scene.Delete(holder_name);
  engine::Object& holder = scene.Create(holder_name, InterfaceWidget_Top_Name);
  holder.x = at.x;
  holder.y = at.y;
  holder.input = false;
  scene.Attach(sprite, holder_name);
  scene.At(sprite).x = 0;
  scene.At(sprite).y = 0;
  const std::string morph = sprite + "_morph";
  engine::Object& m = scene.Create(morph, holder_name);
  m.picture = fly.morph_picture;
  m.z = 1000;
  m.sx = m.sy = 0;
  const std::string short_name = ShortName(sprite);
  const std::string top = "fx_" + short_name + "_top", bot = "fx_" + short_name + "_bot";
  e.particles.Create(top, kFlyFlash, holder_name).z = 1001;
  e.anim.To(sprite, engine::Prop::Scale, {0, 0}, kMorphTime, 0);
  Game& g = game;
  // Runs after this function has returned, so it copies what it needs from fly. The names are
  // copied as pointers only, so their text must outlive the fly, as string literals do.
  e.anim.To(morph, engine::Prop::Scale, {1, 1}, kMorphTime, 0,
            [&g, holder_name, button, to_of = fly.to, bot, top, after] {
              auto& en = g.engine;
              en.particles.Create(bot, kFlySmoke, holder_name);
              const Point to = to_of();
              const engine::Object& h = en.scene.At(holder_name);
              // The holder swells by 0.1 in flight: from a scale of 1 it reaches 1.1 at 0.2, holds
              // until 0.8 and is back at 1 on landing.
              const double s = h.sx;
              engine::Keyframes scale{engine::Prop::Scale, {}};
              scale.Add(0, 3, {s, s})
                  .Add(0.2, 3, {s + 0.1, s + 0.1})
                  .Add(0.8, 3, {s + 0.1, s + 0.1})
                  .Add(kFlyTime, 3, {s, s});
              en.anim.Play(holder_name, scale);
              engine::Keyframes pos{engine::Prop::Pos, {}};
              pos.Add(0, 3, {h.x, h.y}).Add(kFlyTime, 3, {to.x, to.y});
              en.anim.Play(holder_name, pos, [&g, holder_name, button, top, after] {
                auto& en2 = g.engine;
                en2.anim.Fade(button, 0, 1, kMorphTime, 0);
                en2.anim.Fade(top, 1, 0, kMorphTime, 3, [&g, holder_name, after] {
                  if (g.engine.scene.Exists(holder_name)) g.engine.scene.Delete(holder_name);
                  // Unlocked before after runs, so a lock that after takes itself is not undone
                  // here.
                  g.int_.Lock(false);
                  if (after) after();
                });
              });
            });
}

}  // namespace curio::game
