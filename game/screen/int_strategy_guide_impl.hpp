#pragma once
// This game's look of the strategy guide, `int_strategy_guide_impl` ("assets/interface/int_strategy_guide_impl"):
// the book fades in and out over 0.4 s, pages with the guide's standard 0.2 s fades, the page layouts by number of
// pictures, the frame of the enlarged picture and the bindings of the book's buttons. The book does not move on
// wide screens.
#include "game/widgets/int_strategy_guide.hpp"

namespace curio::game {

class IntStrategyGuideImpl : public StrategyGuideLook {
 public:
  static constexpr const char* kName = "int_strategy_guide_impl";
  static constexpr const char* kPath = "assets/interface/int_strategy_guide_impl";
  static constexpr const char* kCountMax = "txt_int_strategy_guide_count_max";
  static constexpr const char* kImageFrame = "int_strategy_guide_image";
  static constexpr double kBookFadeTime = 0.4;
  explicit IntStrategyGuideImpl(Game& game) : StrategyGuideLook(game, kName) {}

  void Init() override;
  void ShowAnim(const std::string& id) override;
  void HideAnim(const std::string& id) override;
  void PageShowAnim(const std::string& holder, const std::string& id) override;
  void PageHideAnim(const std::string& holder, const std::string& id) override;

 private:
  void FillLayouts();
  void CountPages();
  void Bind();
  void Hover(const std::string& control, const std::string& highlight, bool sound);
};

}  // namespace curio::game
