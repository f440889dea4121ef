#pragma once
// The modal window stack `int_window` ("assets/shared/interface/int_window"): every modal window opens through
// it. The first window darkens everything behind it with a black back; a window opened over another shades the
// one below and takes its input; closing a window flies it back where it came from and gives the new top window
// its colour and input again. It also answers the phone's back key (GetIntShown).
#include <map>
#include <string>
#include <vector>

#include "game/widgets/widget.hpp"

namespace curio::game {

class IntWindow : public Widget {
 public:
  static constexpr const char* kName = "int_window";
  static constexpr const char* kPath = "assets/shared/interface/int_window";
  static constexpr const char* kHub = "int_window_hub";
  static constexpr const char* kBlackBack = "spr_int_window_blackback";
  static constexpr double SHOW_ANIM_TIME = 0.30;
  static constexpr double BLACKBACK_ALPHA = 0.60;
  static constexpr double SHADE_RGB = 0.50;
  explicit IntWindow(Game& game);

  void Init(int z) override;
  using Widget::Hide;
  using Widget::Show;
  // Opens a window (loading its module when its global is missing); an open window only runs `on_open` again.
  void Show(const std::string& module_path, const std::string& module_name, const std::string& window, Callback on_open,
            engine::Point start, engine::Point end);
  // Closes that window: its own entry leaves the stack, wherever it stands.
  void Hide(const std::string& window);
  // The back key: closes the topmost thing it closes; false when nothing was closed.
  bool GetIntShown();

  const std::vector<std::string>& stack() const { return stack_; }
  bool IsOpen(const std::string& window) const;

 private:
  bool ChapterBackKey();

  std::vector<std::string> stack_;
  std::map<std::string, engine::Point, std::less<>> start_;
};

}  // namespace curio::game
