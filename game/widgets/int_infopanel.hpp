#pragma once
// The info panel `int_infopanel` ("assets/shared/interface/int_infopanel"): the rules of the puzzle on screen, a
// text panel that slides up at the bottom while a mini-game, an in-zone puzzle or a deploy item's puzzle runs.
// Its look chooses the text; the panel keeps no shown flag, so a Show while shown slides in again.
#include "game/widgets/widget.hpp"

namespace curio::game {

// What the info panel needs of its look (`int_infopanel_impl`, provided by a higher layer): the stage text, and
// the animations, each of which reports its id at its end.
class InfoPanelLook {
 public:
  static constexpr const char* kName = "int_infopanel_impl";
  virtual ~InfoPanelLook() = default;
  virtual void SetInfo() = 0;
  virtual void ShowAnim(const std::string& id) = 0;
  virtual void HideAnim(const std::string& id) = 0;
  virtual void UpdateAnim(const std::string& id) = 0;
};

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
