#pragma once
// The scale panel `int_scalepanel` ("assets/interface/int_scalepanel"): a panel at the left edge with a magic gauge
// of eight segments and four spell buttons. Gained symbols fly into the gauge; at fullness 2, 4, 6 and 8 one spell
// each becomes available; the player carries a chosen spell over the scene and drops it, and the room on screen
// decides what it does there. A level adds it with `ScalepanelAdd` of `int`.
#include <string>

#include "game/screen/tool_rules.hpp"
#include "game/widgets/widget.hpp"

namespace curio::game {

class IntScalepanel : public Widget {
 public:
  static constexpr const char* kName = "int_scalepanel";
  static constexpr const char* kPath = "assets/interface/int_scalepanel";
  static constexpr const char* kPanel = "obj_int_scalepanel";
  static constexpr const char* kShow = "obj_int_scalepanel_show";
  static constexpr const char* kHide = "obj_int_scalepanel_hide";
  static constexpr const char* kButtons = "obj_int_scalepanel_scale_buttons";
  static constexpr const char* kGauge = "spr_int_scalepanel_scale_magic";
  static constexpr const char* kTarget = "obj_int_scalepanel_scale";
  static constexpr const char* kCarrier = "obj_int_scalepanel_spell";
  static constexpr const char* kGaugeTimer = "tmr_int_scalepanel_gauge";
  static constexpr double kHiddenX = -160, kShownX = 0, kSlideTime = 0.4;
  static std::string Button(int n) { return "obj_int_scalepanel_scale_button_" + std::to_string(n); }
  static std::string AvailableAnim(int n) {
    return "anm_int_scalepanel_scale_spell_" + std::to_string(n) + "_available";
  }
  static std::string UsedAnim(int n) { return "anm_int_scalepanel_scale_spell_" + std::to_string(n) + "_unavailable"; }
  explicit IntScalepanel(Game& game);

  void Init(int z) override;
  void ScalepanelShow();
  void ScalepanelHide(bool keep_locked = false);
  bool IsScalepanelShown() const { return shown_; }
  void ScalepanelSetActive(bool on);
  void ScalepanelGetSymbol(const std::string& symbol, Callback func_exec);
  void ScalepanelIncrease();
  void ScalepanelSpellUnavailable(int n);
  void SpellClick(int n);
  void SpellUse();

  int chosen() const { return chosen_; }
  const tools::Gauge& gauge() const { return gauge_; }

 private:
  void Slide(double to, std::function<void()> end);
  void SlideEnd(bool shown, bool keep_locked);
  void SetCrop(double y);
  void WideScreenUpdate();

  bool shown_ = false;
  int chosen_ = 0;
  tools::Gauge gauge_;
};

}  // namespace curio::game
