/*
 * Turns presses and drags on a dialog's sliders into an x from 0 to 240 and hands it to the dialog
 * through callbacks. Down and Drag compute x but never write the knob, so `on_set` has to move it:
 * Drop reads the knob back as the final value. The drag offset and flag are shared by the whole
 * set.
 */
#include "game/dialogs/dialog_slider.hpp"

#include <algorithm>

#include "engine/engine.hpp"
#include "game/shell/cursors.hpp"

namespace curio::game::dialogs {

// The handlers hold `self` and the slider's name, not this object; when `self` returns null, the
// trigger does nothing.
void DialogSliders::Bind(const std::vector<std::string>& sliders, std::function<DialogSliders*()> self) {
  auto& scene = game_.engine.scene;
  for (const std::string& s : sliders) {
    auto on = [self, s](void (DialogSliders::*step)(const std::string&, Point)) {
      return engine::Handler([self, s, step](const engine::PointerEvent& ev) {
        if (DialogSliders* d = self()) (d->*step)(s, Point{ev.x, ev.y});
        return Json();
      });
    };
    scene.BindIfThere(Track(s), engine::Trigger::Down, on(&DialogSliders::Down));
    if (engine::Object* h = scene.Find(Handle(s))) {
      h->drag = true;
      engine::Scene::Bind(*h, engine::Trigger::DragStart, on(&DialogSliders::Drag));
      engine::Scene::Bind(*h, engine::Trigger::Drop, on(&DialogSliders::Drop));
    }
  }
}

double DialogSliders::KnobX(const std::string& s) const {
  const engine::Object* k = game_.engine.scene.Find(Knob(s));
  return k ? k->x : 0;
}

double DialogSliders::Clamp(double x) { return std::clamp(x, 0.0, kWidth); }

void DialogSliders::SetCrop(const std::string& s, double x) {
  if (engine::Object* c = game_.engine.scene.Find(Crop(s))) {
    engine::Rect r = c->more->crop.value_or(c->rect);
    r.w = x + kCropExtra;
    c->more.edit().crop = r;
  }
}

void DialogSliders::Place(const std::string& s, double x) {
  auto& scene = game_.engine.scene;
  if (engine::Object* h = scene.Find(Handle(s))) h->x = x;
  if (engine::Object* k = scene.Find(Knob(s))) k->x = x;
  SetCrop(s, x);
}

double DialogSliders::CursorX(Point pointer) const { return game_.engine.cursor.ToScene(pointer).x; }

void DialogSliders::Down(const std::string& s, Point pointer) {
  auto& scene = game_.engine.scene;
  const double knob = KnobX(s);
  const double knob_scene = scene.Exists(Knob(s)) ? scene.PositionIn(Knob(s)).x : 0;
  // The cursor's distance from the knob, measured in the scene, is added to the knob's own x: a
  // knob at 100 drawn at scene 400 with the cursor at 450 gives 150.
  const double x = Clamp(knob + (CursorX(pointer) - knob_scene));
  if (engine::Object* h = scene.Find(Handle(s))) h->x = x;
  SetCrop(s, x);
  if (on_set) on_set(s, x);
  if (after_press) after_press(s);
}

void DialogSliders::Drag(const std::string& s, Point pointer) {
  game_.engine.cursor.Set(CURSOR_HAND);
  const engine::Object* h = game_.engine.scene.Find(Handle(s));
  const double cursor = CursorX(pointer);
  if (!is_slider_startdrag) {
    // The first step fixes where the handle was gripped: handle 100 and cursor 130 give 30, so a
    // cursor at 200 gives 170, and one at 300 gives 270, held to 240.
    slider_offx = cursor - (h ? h->x : 0);
    is_slider_startdrag = true;
  }
  const double x = Clamp(cursor - slider_offx);
  if (on_set) on_set(s, x);
  if (after_step) after_step(s);
}

void DialogSliders::Drop(const std::string& s, Point pointer) {
  // The engine reports a drag by its start and its drop: the drop is the drag's last step.
  if (is_slider_startdrag) Drag(s, pointer);
  // Cleared only after the last step; cleared before it, Drag would take a new offset and lose the
  // grip.
  is_slider_startdrag = false;
  auto& scene = game_.engine.scene;
  const engine::Object* k = scene.Find(Knob(s));
  if (engine::Object* h = scene.Find(Handle(s)); h && k) {
    h->x = k->x;
    h->y = k->y;
  }
  const double x = KnobX(s);
  SetCrop(s, x);
  if (on_set) on_set(s, x);
  if (after_drop) after_drop(s);
}

}  // namespace curio::game::dialogs
