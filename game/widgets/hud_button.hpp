#pragma once
// What the guide, lock, map, menu and reset buttons share: each is a widget whose implementation binds its
// input object to the core's MouseDown, placed under its parent with its z-order, placed again on every
// screen-texture update, and each press sends one interface click message.
#include <string>

#include "game/widgets/widget.hpp"

namespace curio::game {

class HudButton : public Widget {
 public:
  // `parent` empty: the interface root.
  HudButton(Game& game, std::string name, std::string message, std::string parent = {});

  void Init(int z) override;
  virtual void MouseDown();

 protected:
  // Sends the button's click message with no fields.
  void SendClick();

  std::string message_;
  std::string parent_;
};

// The binding an implementation makes: the input object's press calls MouseDown of the core.
void BindButtonInput(Game& game, const std::string& input_object, const std::string& core);

}  // namespace curio::game
