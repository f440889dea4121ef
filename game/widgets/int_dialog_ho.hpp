#pragma once
// The hidden-object won dialog `int_dialog_ho` ("assets/shared/interface/int_dialog_ho"): presents a won scene's
// reward; the player's click sends the win on (`Event_DialogHo_Hide`) and flies the scene's cameo and map pieces
// to their HUD buttons while the dialog closes.
#include <string>

#include "game/widgets/widget.hpp"

namespace curio::game {

class IntDialogHo : public Widget {
 public:
  static constexpr const char* kName = "int_dialog_ho";
  static constexpr const char* kPath = "assets/shared/interface/int_dialog_ho";
  static constexpr const char* kHolder = "obj_int_dialog_ho";
  explicit IntDialogHo(Game& game);

  void Init(int z) override;
  using Widget::Show;
  // Opens the dialog with the reward object.
  void Show(const std::string& item);
  void Hide() override { Hide(false); }
  // With `keep_locked` the input lock stays on after the dialog is gone.
  void Hide(bool keep_locked);
  void MouseDown();
  void EventAnimEnd(const std::string& id) override;

  const std::string& item() const { return item_; }

 private:
  std::string ImplRoot() const { return Name() + "_impl"; }

  std::string item_;
  bool keep_locked_ = false;
};

}  // namespace curio::game
