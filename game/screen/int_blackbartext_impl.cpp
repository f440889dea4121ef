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
  widget_util::Fade(engine(), Name(), 1, kFadeTime, widget_util::Reporter(game, CoreName(), id), kFadeKind);
}

void IntBlackBarTextImpl::HideAnim(const std::string& id) {
  widget_util::Fade(engine(), Name(), 0, kFadeTime, widget_util::Reporter(game, CoreName(), id), kFadeKind);
}

}  // namespace curio::game
