#pragma once
// Small scene helpers the dialog widgets share.
#include <functional>
#include <string>
#include <string_view>

#include "engine/engine.hpp"
#include "game/shell/cursors.hpp"
#include "game/shell/game.hpp"
#include "game/widgets/widget.hpp"

namespace curio::game::widget_util {

// Sets activity, visibility and input of an object.
inline void SetState(engine::Object& o, bool active, bool visible, bool input) {
  o.active = active;
  o.visible = visible;
  o.input = input;
}
// The same by name; a missing object is left alone.
inline void SetState(engine::Engine& e, const std::string& name, bool active, bool visible, bool input) {
  if (engine::Object* o = e.scene.Find(name)) SetState(*o, active, visible, input);
}

inline void SetInput(engine::Engine& e, const std::string& name, bool input) {
  if (engine::Object* o = e.scene.Find(name)) o->input = input;
}

inline void SetAlpha(engine::Engine& e, const std::string& name, double alpha) {
  if (engine::Object* o = e.scene.Find(name)) o->alpha = alpha;
}

inline bool Input(engine::Engine& e, const std::string& name) {
  const engine::Object* o = e.scene.Find(name);
  return o && o->input;
}

// Writes a text key into a text object (the text shows the string the key names).
inline void SetTextKey(engine::Engine& e, const std::string& name, const std::string& key) {
  if (engine::Object* o = e.scene.Find(name)) {
    o->text_key = key;
    o->text.clear();
  }
}

// Tells the trace what the player is shown: the kind ("caption", "dialogue", ...), the key and its text.
inline void NoteShown(engine::Engine& e, std::string_view kind, const std::string& key) {
  e.trace.Note(kind, key + " \"" + e.strings.Get(key) + "\"");
}

inline std::string TextKey(engine::Engine& e, const std::string& name) {
  const engine::Object* o = e.scene.Find(name);
  return o ? o->text_key : std::string();
}

// The hover fade of a control: the hand cursor and its highlight in on enter, the default cursor and the
// highlight out on leave (the interface's own hover fade). An empty highlight means "spr_<short name>_focus".
inline void BindHoverFade(Game& game, const std::string& control, const std::string& highlight = {}) {
  engine::Object* o = game.engine.scene.Find(control);
  if (!o) return;
  InterfaceHub* hub = &game.interface;
  engine::Scene::Bind(*o, engine::Trigger::Enter, engine::Handler([hub, highlight](const engine::PointerEvent& ev) {
    hub->ButtonMouseEnterAnim(ev.object, "", highlight);
    return engine::Json();
  }));
  engine::Scene::Bind(*o, engine::Trigger::Leave, engine::Handler([hub, highlight](const engine::PointerEvent& ev) {
    hub->ButtonMouseLeaveAnim(ev.object, "", highlight);
    return engine::Json();
  }));
}

// A cursor over an object: `cursor` on enter, the default one on leave.
inline void HoverCursor(Game& game, engine::Object& object, int cursor) {
  Game* g = &game;
  engine::Scene::Bind(object, engine::Trigger::Enter, engine::Handler([g, cursor](const engine::PointerEvent&) {
                        g->cmn.SetCursor(cursor);
                        return engine::Json();
                      }));
  engine::Scene::Bind(object, engine::Trigger::Leave, engine::Handler([g](const engine::PointerEvent&) {
                        g->cmn.SetCursor(CURSOR_DEFAULT);
                        return engine::Json();
                      }));
}

// Runs `fn` on a pointer trigger of an object. The handler holds `fn` itself, so a step that holds no more than
// two pointers' worth stays inside the handler's std::function.
template <class F>
void OnPointer(engine::Object& object, engine::Trigger t, F fn) {
  engine::Scene::Bind(object, t, engine::Handler([fn = std::move(fn)](const engine::PointerEvent&) {
                        fn();
                        return engine::Json();
                      }));
}
// The same by name; a missing object is left alone (and no handler is made for it).
template <class F>
void OnPointer(engine::Scene& scene, const std::string& object, engine::Trigger t, F fn) {
  if (engine::Object* o = scene.Find(object)) OnPointer(*o, t, std::move(fn));
}

// Half of the application's width beyond the 1024-wide design canvas: how far a control anchored to an edge
// moves on a wide screen.
inline double WideOffset(const engine::Engine& e) { return 0.5 * (e.settings.app_width - 1024); }
inline bool WideScreen(const engine::Engine& e) { return e.settings.app_width > 1024; }

inline double Alpha(engine::Engine& e, const std::string& name) {
  const engine::Object* o = e.scene.Find(name);
  return o ? o->alpha : 0;
}

// Makes an area take the presses that fall on it while its input is on (shields, black backs), so that nothing
// under it gets them.
inline void Swallow(engine::Engine& e, const std::string& name) {
  e.scene.BindIfThere(name, engine::Trigger::Down,
                      engine::Handler([](const engine::PointerEvent&) { return engine::Json(); }));
}

// An animation end that reports `id` to the widget core of that name, found when the end comes (the core may
// have been dropped by then).
inline std::function<void()> Reporter(Game& game, const std::string& core, const std::string& id) {
  return [&game, core, id] {
    if (auto* w = game.engine.modules.Get<Widget>(core)) w->EventAnimEnd(id);
  };
}

// A statistics event on phones only.
inline bool OnPhone(const engine::Engine& e) {
  return e.settings.platform == "ios" || e.settings.platform == "android";
}

}  // namespace curio::game::widget_util
