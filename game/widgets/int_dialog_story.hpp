#pragma once
// The story panel `int_dialog_story` ("assets/shared/interface/int_dialog_story"): a story picture with a line
// of text, a continue button and a skip button that may come up after a delay. No level of this game opens it;
// the pause overlay and the back key consult it.
#include <string>

#include "game/widgets/widget.hpp"

namespace curio::game {

// What the story dialog needs of its look (`int_dialog_story_impl`, provided by a higher layer): the two halves of
// a page change and the skip button's entry, each of which reports its id at its end.
class DialogStoryLook {
 public:
  static constexpr const char* kName = "int_dialog_story_impl";
  virtual ~DialogStoryLook() = default;
  virtual void ChangeBeginAnim(const std::string& id) = 0;
  virtual void ChangeProcAnim(const std::string& id) = 0;
  virtual void SkipShowAnim(const std::string& id) = 0;
};

class IntDialogStory : public Widget {
 public:
  static constexpr const char* kName = "int_dialog_story";
  static constexpr const char* kPath = "assets/shared/interface/int_dialog_story";
  static constexpr const char* kSkipButton = "obj_int_dialog_story_skip";
  static constexpr const char* kContinueButton = "obj_int_dialog_story_continue";
  static constexpr const char* kSkipTimer = "tmr_int_dialog_story_skip";
  static constexpr const char* kText = "txt_int_dialog_story";
  explicit IntDialogStory(Game& game);

  void Init(int z) override;
  using Widget::Show;
  // The same picture only changes the text; the functions given with it are then ignored.
  void Show(const std::string& key, const std::string& picture, Callback click, Callback skip, double skip_delay,
            int show_character);
  void Hide() override;
  void SkipClick();
  void ContinueClick();
  const std::string& GetDialogVideoActive() const { return current_; }
  void EventAnimEnd(const std::string& id) override;

 private:
  std::string current_;
  Callback click_, skip_;
  double delay_ = 0;
  std::string change_key_;
};

}  // namespace curio::game
