/*
 * Sets the frame limits of the text bubble, sends presses on its click area to
 * `int_dialog.MouseDown` and fades the core object in and out, reporting the end under the
 * caller's id.
 */
#include "game/screen/int_dialog_impl.hpp"

#include "game/widgets/widget_util.hpp"

namespace curio::game {

namespace {
constexpr const char* kCore = "int_dialog";
constexpr const char* kClickArea = "obj_dialog_transpanent";
constexpr const char* kMouseDown = "int_dialog.MouseDown";
constexpr int kEaseOut = 2;
}  // namespace

void IntDialogImpl::Init() {
  grid.GRID_CORNER_W = 71;
  grid.GRID_CORNER_H = 68;
  grid.GRID_MID_W = 4;
  grid.GRID_MID_H = 4;
  // The border sizes equal two corners plus one middle piece: 2 * 71 + 4 = 146 and 2 * 68 + 4 =
  // 140.
  grid.GRID_BORDER_W = 146;
  grid.GRID_BORDER_H = 140;
  grid.MIN_W = 200;
  grid.MAX_W = 400;
  grid.MIN_H = 100;
  grid.MAX_H = 500;
  game.engine.scene.Bind(kClickArea, engine::Trigger::Down, engine::Handler::Named(kMouseDown));
}

void IntDialogImpl::ShowAnim(const std::string& id) {
  auto& e = engine();
  // Showing starts from alpha 0 even if an earlier fade stopped halfway; hiding goes on from the
  // current alpha.
  if (engine::Object* o = e.scene.Find(kCore)) o->alpha = 0;
  e.anim.FadeTo(kCore, 1, kFadeTime, kEaseOut, widget_util::Reporter(game, kCore, id));
}

void IntDialogImpl::HideAnim(const std::string& id) {
  engine().anim.FadeTo(kCore, 0, kFadeTime, kEaseOut, widget_util::Reporter(game, kCore, id));
}

}  // namespace curio::game
