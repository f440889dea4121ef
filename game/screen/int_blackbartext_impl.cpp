#include "game/screen/int_blackbartext_impl.hpp"

#include "game/widgets/widget_util.hpp"

namespace curio::game {

namespace {
constexpr const char* kClickArea = "obj_int_blackbartext_transpanent";
constexpr const char* kMouseDown = "int_blackbartext.MouseDown";
}  // namespace

void IntBlackBarTextImpl::Init() {
  // Centred: never shifted on wide screens.
  DIRECTION = 0;
  game.engine.scene.Bind(kClickArea, engine::Trigger::Down, engine::Handler::Named(kMouseDown));
}

void IntBlackBarTextImpl::ShowAnim(const std::string& id) {
  // The full 0.3 s from wherever the alpha stands.
  engine().anim.FadeTo(Name(), 1, kFadeTime, kFadeKind, widget_util::Reporter(game, CoreName(), id));
}

void IntBlackBarTextImpl::HideAnim(const std::string& id) {
  engine().anim.FadeTo(Name(), 0, kFadeTime, kFadeKind, widget_util::Reporter(game, CoreName(), id));
}

}  // namespace curio::game
