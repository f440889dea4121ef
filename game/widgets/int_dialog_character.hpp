#pragma once
// The character dialogue frame `int_dialog_character` ("assets/shared/interface/int_dialog_character"): the
// frame in which a conversation runs phrase by phrase. It is the view; the conversation controller of the rules
// counts phrases, sets the phrase text (`answer_text`) and ends the conversation.
#include <functional>
#include <string>

#include "game/widgets/widget.hpp"

namespace curio::game {

// What the character frame needs of its look (`int_dialog_character_impl`, provided by a higher layer): its
// opening and the two halves of a phrase change, each of which reports its id at its end.
class DialogCharacterLook {
 public:
  static constexpr const char* kName = "int_dialog_character_impl";
  virtual ~DialogCharacterLook() = default;
  virtual void ShowAnim(const std::string& id) = 0;
  virtual void ChangeBeginAnim(const std::string& id) = 0;
  virtual void ChangeProcAnim(const std::string& id) = 0;
};

class IntDialogCharacter : public Widget {
 public:
  static constexpr const char* kName = "int_dialog_character";
  static constexpr const char* kPath = "assets/shared/interface/int_dialog_character";
  static constexpr const char* kText = "txt_int_dialog_character";
  static constexpr const char* kImplRoot = "int_dialog_character_impl";
  explicit IntDialogCharacter(Game& game);

  void Init(int z) override;
  using Widget::Show;
  // A new object opens the frame; the current object changes the phrase (its functions are then ignored).
  void Show(const std::string& object, Callback click, Callback skip);
  void Hide() override;
  void SkipClick();
  void ContinueClick(bool answer);
  void EventAnimEnd(const std::string& id) override;

  const std::string& current() const { return current_; }

 private:
  void Clear();

  std::string current_;
  Callback click_, skip_;
  bool skipped_ = false;
  std::string change_key_;
};

}  // namespace curio::game
