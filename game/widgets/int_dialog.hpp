#pragma once
// The text bubble `int_dialog` ("assets/shared/interface/int_dialog"): a framed message at a point that stays
// until it is clicked or hidden; its frame grows with its text within the implementation's limits.
#include <string>

#include "game/widgets/widget.hpp"

namespace curio::game {

class IntDialog : public Widget {
 public:
  static constexpr const char* kName = "int_dialog";
  static constexpr const char* kPath = "assets/shared/interface/int_dialog";
  static constexpr const char* kText = "txt_int_dialog";
  explicit IntDialog(Game& game);

  void Init(int z) override;
  using Widget::Hide;
  using Widget::Show;
  void Show(const std::string& key, double x, double y, const Json& extended);
  void Hide(const Json& extended);
  void MouseDown() { Hide(Json::object()); }
  void EventAnimEnd(const std::string& id) override;

  bool shown() const { return shown_; }
  // The bubble's size for a text of that drawn size.
  engine::Point SizeFor(double text_w, double text_h) const;

 private:
  bool shown_ = false;
};

}  // namespace curio::game
