#pragma once
// The black-bar caption `int_blackbartext` ("assets/shared/interface/int_blackbartext"): one line of text on a
// dark bar. A new caption never cuts into a shown one: the shown one fades out first and the newest request
// fades in after it; a click on the caption closes it.
#include <optional>
#include <string>

#include "game/widgets/widget.hpp"

namespace curio::game {

class IntBlackBarText : public Widget {
 public:
  static constexpr const char* kName = "int_blackbartext";
  static constexpr const char* kPath = "assets/shared/interface/int_blackbartext";
  static constexpr const char* kText = "txt_int_blackbartext";
  explicit IntBlackBarText(Game& game);

  void Init(int z) override;
  using Widget::Show;
  void Show(const std::string& key, const Json& extended);
  void Hide() override;
  void MouseDown();
  void EventAnimEnd(const std::string& id) override;

  bool shown() const { return shown_; }

 private:
  struct Pending {
    std::string key;
    Json extended;
  };
  void FadeIn(const std::string& key, const Json& extended);

  bool shown_ = false;
  std::optional<Pending> show_;
  std::optional<Pending> after_hide_;  // the caption that follows the running fade-out
};

}  // namespace curio::game
