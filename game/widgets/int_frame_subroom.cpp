/*
 * Shows, sizes and hides the frame around an open zone, using keyframes supplied by the caller.
 * The root object's input flag doubles as the sign that the frame is at rest: Show and Hide turn
 * it off, and only the end of the show animation turns it on. A close click does not hide the
 * frame; it sends a message and leaves the closing to whoever receives it.
 */
#include "game/widgets/int_frame_subroom.hpp"

#include "game/widgets/frame_grid.hpp"
#include "game/shell/cursors.hpp"
#include "game/shell/messages.hpp"

namespace curio::game {

namespace {
constexpr const char* kFrames[] = {"int_frame_subroom", "int_frame_subroom_impl"};

// Copies the keyframes and sets the property they drive, so whatever property the caller's
// keyframes carry is overridden and the caller's own set is unchanged.
engine::Keyframes As(engine::Prop prop, const engine::Keyframes& k) {
  engine::Keyframes out = k;
  out.prop = prop;
  return out;
}
}  // namespace

IntFrameSubroom::IntFrameSubroom(Game& game) : Widget(game, kName) {
  // Scene data binds the close controls by name.
  Publish("ButtonCloseClick", [this](const engine::Args&) {
    ButtonCloseClick();
    return engine::Json();
  });
  Publish("FieldCloseMouseEnter", [this](const engine::Args&) {
    FieldCloseMouseEnter();
    return engine::Json();
  });
  Publish("FieldCloseMouseLeave", [this](const engine::Args&) {
    FieldCloseMouseLeave();
    return engine::Json();
  });
}

void IntFrameSubroom::Init(int z) {
  Setup(z);
  // A block left from earlier use must not keep the close button dead after a new Init.
  block_ = false;
  FrameSubroomOps& port = game.interface.widgets.frame_subroom;
  port.Construct = [this](double w, double h, const engine::Json& ext) { Construct(w, h, ext); };
  port.Show = [this](const engine::Keyframes& a, const engine::Keyframes& p, const engine::Keyframes& s) {
    Show(a, p, s);
  };
  port.Hide = [this](const engine::Keyframes& a, const engine::Keyframes& p, const engine::Keyframes& s) {
    Hide(a, p, s);
  };
  port.BlockClose = [this](bool block) { BlockClose(block); };
}

void IntFrameSubroom::Construct(double w, double h, const engine::Json& extended) {
  const WidgetImpl* im = impl();
  const GridConstants c = im ? im->grid : GridConstants{};
  // The border is added to the zone's size before the grid is worked out: a zone 800 wide with a
  // GRID_BORDER_W of 40 asks for 840. Without a look, or with a border left unset, 0 is added.
  const GridParams p = GridParams::Of(w + c.GRID_BORDER_W.value_or(0), h + c.GRID_BORDER_H.value_or(0), c.Pieces());
  // Both frames get the same grid, so they stay the same size.
  for (const char* frame : kFrames) game.interface.FrameGridSet(frame, p);
  if (im && im->Has("ShowExtended")) im->Call("ShowExtended", {p.grid_w, p.grid_h, extended});
}

void IntFrameSubroom::Play(const engine::Keyframes& alpha, const engine::Keyframes& pos, const engine::Keyframes& scale,
                           std::function<void()> on_alpha_end) {
  auto& anim = game.engine.anim;
  // Only the alpha track carries the end function, so the frame counts as opened or closed when
  // the fade ends, even if scale or position still has time to run.
  anim.Play(Name(), As(engine::Prop::Alpha, alpha), std::move(on_alpha_end));
  anim.Play(Name(), As(engine::Prop::Scale, scale));
  anim.Play(Name(), As(engine::Prop::Pos, pos));
}

void IntFrameSubroom::Show(const engine::Keyframes& alpha, const engine::Keyframes& pos,
                           const engine::Keyframes& scale) {
  engine::Object& root = game.engine.scene.At(Name());
  root.visible = true;
  root.active = true;
  root.input = false;
  engine::Engine& e = game.engine;
  const std::string name = Name();
  // The end function finds the root again by name instead of keeping the reference above, as the
  // object may be gone by then.
  Play(alpha, pos, scale, [&e, name] {
    if (engine::Object* r = e.scene.Find(name)) r->input = true;
  });
}

void IntFrameSubroom::Hide(const engine::Keyframes& alpha, const engine::Keyframes& pos,
                           const engine::Keyframes& scale) {
  game.engine.scene.At(Name()).input = false;
  engine::Engine& e = game.engine;
  const std::string name = Name();
  Play(alpha, pos, scale, [&e, name] {
    if (engine::Object* r = e.scene.Find(name)) {
      // Switched off only at the end of the fade, so that the closing animation can be seen.
      r->visible = false;
      r->active = false;
    }
  });
}

void IntFrameSubroom::ButtonCloseClick() {
  if (block_) return;
  // While the frame opens or closes its root takes no input, and neither do its controls.
  const engine::Object* root = game.engine.scene.Find(Name());
  // A root that is not found does not stop the click; only one with its input off does.
  if (root && !root->input) return;
  game.engine.bus.Send(msg::Event_FrameSubroom_Click, engine::Json::object());
}

void IntFrameSubroom::FieldCloseMouseEnter() { game.engine.cursor.Set(CURSOR_DOWN); }

void IntFrameSubroom::FieldCloseMouseLeave() { game.engine.cursor.Set(CURSOR_DEFAULT); }

}  // namespace curio::game
