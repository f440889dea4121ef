#pragma once
// The tooltip `int_popup` ("assets/shared/interface/int_popup"): a small framed label that pops up at the
// pointer 0.35 s after it was asked for; a newer request re-arms the delay, and a hide before it fires cancels it.
#include <array>
#include <optional>
#include <string>

#include "game/widgets/widget.hpp"

namespace curio::game {

// What the tooltip needs of its look (`int_popup_impl`, which a higher layer provides): its distance from the
// pointer, and the pop from the anchor to where it rests, which reports the id at its end.
class PopupLook {
 public:
  static constexpr const char* kName = "int_popup_impl";
  virtual ~PopupLook() = default;
  double OFFSET_POS_X = 0;
  double OFFSET_POS_Y = 20;
  virtual void ShowAnimFrom(engine::Point start, engine::Point end, const std::string& id) = 0;
};

class IntPopup : public Widget {
 public:
  static constexpr const char* kName = "int_popup";
  static constexpr const char* kPath = "assets/shared/interface/int_popup";
  static constexpr const char* kText = "txt_int_popup";
  static constexpr const char* kTimer = "tmr_int_popup_show";
  static constexpr double kShowDelay = 0.35;
  using Params = std::array<std::string, 5>;
  explicit IntPopup(Game& game);

  void Init(int z) override;
  using Widget::Show;
  void Show(const std::string& key, const Params& params);
  void Hide() override;
  void EventAnimEnd(const std::string& id) override;

  bool hidden() const { return hidden_; }
  // Where the tooltip comes to rest for an anchor and a frame of w by h.
  engine::Point EndPosition(engine::Point anchor, double w, double h) const;

 private:
  void Place(const std::string& key, const Params& params);

  bool hidden_ = true;
  std::optional<std::pair<std::string, Params>> pending_;
};

}  // namespace curio::game
