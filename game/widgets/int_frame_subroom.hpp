#pragma once
// The zoom-zone frame `int_frame_subroom` ("assets/shared/interface/int_frame_subroom"): the border around an
// open zone with its close button and the four close fields around it. It grows, fades and shrinks with the
// zone's own animations; a click on a close control sends `Event_FrameSubroom_Click`.
#include <string>

#include "engine/anim.hpp"
#include "game/widgets/widget.hpp"

namespace curio::game {

class IntFrameSubroom : public Widget {
 public:
  static constexpr const char* kName = "int_frame_subroom";
  static constexpr const char* kPath = "assets/shared/interface/int_frame_subroom";
  explicit IntFrameSubroom(Game& game);

  void Init(int z) override;

  // Sizes both nine-patch frames to a zone of that drawn size (plus the border).
  void Construct(double w, double h, const engine::Json& extended);
  using Widget::Hide;
  using Widget::Show;
  void Show(const engine::Keyframes& alpha, const engine::Keyframes& pos, const engine::Keyframes& scale);
  void Hide(const engine::Keyframes& alpha, const engine::Keyframes& pos, const engine::Keyframes& scale);
  void BlockClose(bool block) { block_ = block; }
  bool blocked() const { return block_; }

  void ButtonCloseClick();
  void FieldCloseMouseEnter();
  void FieldCloseMouseLeave();

 private:
  void Play(const engine::Keyframes& alpha, const engine::Keyframes& pos, const engine::Keyframes& scale,
            std::function<void()> on_alpha_end);

  bool block_ = false;
};

}  // namespace curio::game
