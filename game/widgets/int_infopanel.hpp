#pragma once
// The info panel `int_infopanel` ("assets/shared/interface/int_infopanel"): the rules of the puzzle on screen, a
// text panel that slides up at the bottom while a mini-game, an in-zone puzzle or a deploy item's puzzle runs.
// Its look chooses the text; the panel keeps no shown flag, so a Show while shown slides in again.
#include "game/widgets/widget.hpp"

namespace curio::game {

class IntInfoPanel : public Widget {
 public:
  static constexpr const char* kName = "int_infopanel";
  static constexpr const char* kPath = "assets/shared/interface/int_infopanel";
  explicit IntInfoPanel(Game& game) : Widget(game, kName) {}

  void Init(int z) override;
  void Show() override;
  void Hide() override;
  // The text fades out, is chosen anew and fades in.
  void Update();
  void EventAnimEnd(const std::string& id) override;
};

}  // namespace curio::game
