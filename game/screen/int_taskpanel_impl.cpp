/*
 * Draws the state of the hidden-object task rows and animates the panel and the found objects.
 * SetTask fills a row's text parameters, with the colour in the first three places, and marking or
 * unmarking later rewrites just those three. ShowAnim and HideAnim share Slide, and
 * CompleteTaskAnim fades a found object out and then deletes it. The animations that take time
 * report their end to the core under the caller's id, even when the object to animate is missing.
 */
#include "game/screen/int_taskpanel_impl.hpp"

#include <fmt/format.h>

#include "game/widgets/dissolve.hpp"
#include "game/widgets/widget_util.hpp"

namespace curio::game {

namespace {
// The row text takes its colour as string parameters, so each component is formatted as text.
std::string Component(double v) { return fmt::format("{}", v); }
}  // namespace

void IntTaskPanelImpl::Init() {
  DIRECTION = 0;
  // Undoes an earlier SetColor, so a custom colour has to be set after Init.
  normal_ = kNormal;
}

void IntTaskPanelImpl::Slide(double from, double to, int kind, const std::string& id) {
  auto& e = engine();
  engine::Object* o = e.scene.Find(Name());
  if (!o) {
    // With no panel to move, the end is reported at once, so a caller waiting for this id is not
    // left hanging.
    Report(id);
    return;
  }
  engine::Keyframes k{engine::Prop::Pos, {}};
  // Both keys keep the panel's present x, so only the height changes.
  k.Add(0, kind, {o->x, from}).Add(kSlideTime, kind, {o->x, to});
  e.anim.Play(Name(), k, widget_util::Reporter(game, CoreName(), id));
}

void IntTaskPanelImpl::ShowAnim(const std::string& id) { Slide(kHiddenY, kShownY, 2, id); }
void IntTaskPanelImpl::HideAnim(const std::string& id) { Slide(kShownY, kHiddenY, 1, id); }

void IntTaskPanelImpl::SetTask(int row, const TaskRowDisplay& d) {
  engine::Object* t = engine().scene.Find(RowText(row));
  if (!t) return;
  // The later test wins: a row with count 0 that is also marked gets kMarked, not kComplete.
  RowColour c = normal_;
  if (d.count < 1) c = kComplete;
  if (d.marked == 1) c = kMarked;
  // A count of 3 uses the pattern for several objects; 1 and 0 both use the plain one.
  t->text_key = d.count > 1 ? kPatternMultiple : kPattern;
  t->text.clear();
  // The order is fixed by the patterns and by Recolour: red, green, blue, the translated name, the
  // count.
  t->more.edit().params = {Component(c.r), Component(c.g), Component(c.b), engine().strings.Get(d.name),
                           std::to_string(d.count)};
  if (!t->user.is_object()) t->user = Json::object();
  t->user["font_size"] = kTextSize;
  t->user["outline"] = 1;
}

// Changes the colour and leaves name and count alone. It writes to places 0 to 2, so SetTask must
// have filled the row before.
void IntTaskPanelImpl::Recolour(int row, const RowColour& c) {
  if (engine::Object* t = engine().scene.Find(RowText(row))) {
    t->more.edit().params[0] = Component(c.r);
    t->more.edit().params[1] = Component(c.g);
    t->more.edit().params[2] = Component(c.b);
  }
}

void IntTaskPanelImpl::MarkTaskAnim(int row, const std::string&) { Recolour(row, kMarked); }
void IntTaskPanelImpl::UnmarkTaskAnim(int row, const std::string&) { Recolour(row, normal_); }

void IntTaskPanelImpl::CompleteTaskAnim(const std::string& object, int row, int, const std::string& id, bool no_sound,
                                        bool no_effect) {
  auto& e = engine();
  auto& scene = e.scene;
  // An object that is already gone gets no sound, no effect and no row flash, but the end is still
  // reported.
  if (!scene.Exists(object)) {
    Report(id);
    return;
  }
  if (!no_sound) {
    if (game.cmn.PlayAudio)
      game.cmn.PlayAudio("sfx", kCollectSound, 0, 0, std::nullopt);
    else
      e.audio.Play(engine::Channel::Effects, std::string("assets/") + kCollectSound);
  }
  // Drawn above every widget, where it was on screen.
  const std::string fx = "pfx_int_taskpanel_collect_" + object;
  engine::Object* o = DissolveOnTop(e, object, fx, kCollectEffect);
  // Hiding both objects leaves the fade below running, so the report and the deletion come at the
  // same time as with the effect.
  if (no_effect) {
    o->visible = false;
    scene.At(fx).visible = false;
  }
  engine::Keyframes fade{engine::Prop::Alpha, {}};
  // Opaque for the first 0.5 s, then down to nothing at 1.0 s.
  fade.Add(0, 0, {1}).Add(0.5, 0, {1}).Add(1.0, 0, {0});
  Game& g = game;
  const std::string core = CoreName();
  // Names are captured by value because the callback runs after this method has returned. The core
  // is told first, while the object still exists, and the deletions follow.
  e.anim.Play(object, fade, [&g, core, id, object, fx] {
    widget_util::Reporter(g, core, id)();
    g.engine.scene.Delete(object);
    g.engine.scene.Delete(fx);
  });
  const std::string flash = RowHighlight(row);
  if (scene.Exists(flash)) {
    engine::Keyframes k{engine::Prop::Alpha, {}};
    // The row's highlight peaks at 0.7 s and is gone at 1.0 s, together with the object.
    k.Add(0, 2, {0}).Add(0.7, 2, {1}).Add(1.0, 2, {0});
    e.anim.Play(flash, k);
  }
}

}  // namespace curio::game
