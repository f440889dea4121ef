#pragma once
// What the bonus rooms (achievements, collectibles, secret room, diary) share on screen: pointer bindings that
// find their room again when they fire, alpha fades, the highlight fade of their buttons and the popups.
#include <functional>
#include <string>
#include <utility>

#include "engine/engine.hpp"
#include "game/shell/game.hpp"
#include "game/widgets/frame_grid.hpp"

namespace curio::game::bonus {

// Puts the room with the menu level's rooms when that level has their container, else gives it to the room
// switcher as it is.
inline void Park(Game& game, const char* room) {
  if (game.engine.scene.Exists("rooms_hub"))
    game.engine.scene.Attach(room, "rooms_hub");
  else
    game.room.Define(room);
}

// Binds a pointer trigger of an object to `fn` on the room module T (found by T::kName when the trigger fires).
template <class T, class F>
void Bind(Game& game, engine::Object& object, engine::Trigger trigger, F fn) {
  Game* g = &game;
  engine::Scene::Bind(object, trigger, engine::Handler([g, fn = std::move(fn)](const engine::PointerEvent&) {
                        if (T* r = g->engine.modules.Get<T>(T::kName)) fn(*r);
                        return engine::Json();
                      }));
}
// The same by name; a missing object is left alone.
template <class T, class F>
void Bind(Game& game, const std::string& object, engine::Trigger trigger, F fn) {
  if (engine::Object* o = game.engine.scene.Find(object)) Bind<T>(game, *o, trigger, std::move(fn));
}

// `fn` on the room T later (an animation's end), when the room is still loaded then.
template <class T, class F>
std::function<void()> Later(Game& game, F fn) {
  Game* g = &game;
  return [g, fn] {
    if (T* r = g->engine.modules.Get<T>(T::kName)) fn(*r);
  };
}

inline void SetAlpha(engine::Engine& e, const std::string& name, double a) {
  if (engine::Object* o = e.scene.Find(name)) o->alpha = a;
}
inline void SetInput(engine::Engine& e, const std::string& name, bool on) {
  if (engine::Object* o = e.scene.Find(name)) o->input = on;
}
// Alpha, activity and input at once.
inline void SetLook(engine::Engine& e, const std::string& name, double alpha, bool active, bool input) {
  if (engine::Object* o = e.scene.Find(name)) {
    o->alpha = alpha;
    o->active = active;
    o->input = input;
  }
}

// An alpha fade; on a missing object the end runs at once.
inline void Fade(engine::Engine& e, const std::string& name, double from, double to, double time, int kind,
                 std::function<void()> end = {}) {
  e.anim.Fade(name, from, to, time, kind, std::move(end));
}

// A button's highlight fading from where it stands: the whole way takes `time`, part of the way part of it, so an
// interrupted fade finishes in proportion.
inline void FadeHighlight(engine::Engine& e, const std::string& name, bool in, double time = 0.3) {
  const engine::Object* o = e.scene.Find(name);
  if (!o) return;
  const double a = o->alpha;
  e.anim.Fade(name, a, in ? 1 : 0, time * (in ? 1 - a : a), 0);
}

// Shapes a popup's nine-patch frame (its pieces 58 by 58 at the corners, 4 by 4 in the middle).
inline void ShapePopupFrame(Game& game, const std::string& frame, double w, double h) {
  if (game.interface.FrameGridSet) game.interface.FrameGridSet(frame, GridParams::Of(w, h, {58, 58, 4, 4}));
}

// A popup shown at (x, y) fading in, or fading out with its input off; hidden once faded out.
inline void ShowPopup(engine::Engine& e, const std::string& root, double x, double y, double time) {
  engine::Object* o = e.scene.Find(root);
  if (!o) return;
  o->x = x;
  o->y = y;
  o->active = o->visible = true;
  engine::Engine* eng = &e;
  e.anim.Fade(root, 0, 1, time, 2, [eng, root] {
    if (engine::Object* p = eng->scene.Find(root)) p->active = p->visible = true;
  });
}
inline void HidePopup(engine::Engine& e, const std::string& root, double time) {
  engine::Object* o = e.scene.Find(root);
  if (!o) return;
  o->input = false;
  engine::Engine* eng = &e;
  e.anim.Fade(root, 1, 0, time, 2, [eng, root] {
    if (engine::Object* p = eng->scene.Find(root)) p->active = p->visible = false;
  });
}

}  // namespace curio::game::bonus
