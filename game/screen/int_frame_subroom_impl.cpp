/*
 * Sets the grid sizes of the zoom-zone frame and binds its close controls, so that the close
 * button and the four fields around the zone send their press to one and the same named handler.
 */
#include "game/screen/int_frame_subroom_impl.hpp"

namespace curio::game {

namespace {
constexpr const char* kButton = "obj_int_frame_subroom_button";
constexpr const char* kButtonFocus = "spr_int_frame_subroom_button_focus";
constexpr const char* kFields[] = {"obj_int_frame_subroom_top", "obj_int_frame_subroom_bot",
                                   "obj_int_frame_subroom_left", "obj_int_frame_subroom_right"};
constexpr const char* kClick = "int_frame_subroom.ButtonCloseClick";
constexpr const char* kFieldEnter = "int_frame_subroom.FieldCloseMouseEnter";
constexpr const char* kFieldLeave = "int_frame_subroom.FieldCloseMouseLeave";
}  // namespace

void IntFrameSubroomImpl::Init() {
  grid.GRID_CORNER_W = 150;
  grid.GRID_CORNER_H = 150;
  grid.GRID_MID_W = 2;
  grid.GRID_MID_H = 2;
  grid.GRID_BORDER_W = 30;
  grid.GRID_BORDER_H = 30;

  auto& scene = game.engine.scene;
  scene.Bind(kButton, engine::Trigger::Down, engine::Handler::Named(kClick));
  // The fields differ from the button only in their hover, which goes to named handlers of the
  // frame instead of the button highlight below.
  for (const char* f : kFields) {
    scene.Bind(f, engine::Trigger::Down, engine::Handler::Named(kClick));
    scene.Bind(f, engine::Trigger::Enter, engine::Handler::Named(kFieldEnter));
    scene.Bind(f, engine::Trigger::Leave, engine::Handler::Named(kFieldLeave));
  }
  // The close button's own hover: the hand cursor and its highlight.
  InterfaceHub* hub = &game.interface;
  // The lambda captures the hub's pointer and not this, so the binding relies on the game's
  // interface staying alive, not on this object.
  scene.Bind(kButton, engine::Trigger::Enter, engine::Handler([hub](const engine::PointerEvent& ev) {
               hub->ButtonMouseEnterAnim(ev.object, "", kButtonFocus);
               return engine::Json();
             }));
  scene.Bind(kButton, engine::Trigger::Leave, engine::Handler([hub](const engine::PointerEvent& ev) {
               hub->ButtonMouseLeaveAnim(ev.object, "", kButtonFocus);
               return engine::Json();
             }));
}

}  // namespace curio::game
