#pragma once
// Character dialogues: the conversation controller behind the character dialogue frame. It hides the HUD and
// locks the scene, counts the phrases, names each phrase's text key, voice line and lip-sync video, lets the
// owner module hear of every phrase (`SwitchFrase`), and at the end fades the conversation's holder out, marks
// "dlg_<owner>_<name>" done and hands control back through the end callback (or the end event). One
// conversation at a time.
#include <functional>
#include <optional>
#include <string>

#include "game/shell/game.hpp"

namespace curio::game {

class CommonImpl;

class ConversationRules {
 public:
  static constexpr const char* kInput = "obj_int_dialog_character_input";
  static constexpr const char* kChoiceFrame = "grd_int_dialog_character_choise";
  static constexpr double kFade = 0.3;
  static constexpr int kChoices = 3;
  static constexpr const char* kChoiceButton = "spr_int_dialog_character_choise_";
  static constexpr const char* kChoiceText = "txt_int_dialog_character_choise_";
  static constexpr const char* kChoiceGrid = "int_dialog_character_choise";
  static constexpr const char* kIconDir = "assets/interface/resources/dialog_character/icons/";
  static constexpr double kSlide = 0.5;

  ConversationRules(Game& game, CommonImpl& impl) : game_(game), impl_(impl) {}

  // Publishes the controller on `cmn`, the facade's rules and the character frame's continue and skip.
  void Init();

  void Start(const CharacterDialogue& d);
  void Show(const DialogCharacterArgs& args);
  void ContinueClick(bool answer);
  void SkipClick();
  void Hide();
  void SwitchDialogFrase();
  void StopAllVid();
  void SetMax();
  void SetCursor();
  void ChangeCharacters(const std::string& object, const std::string& current, const std::string& next);
  // The question step: up to three questions of `frases` (with `dial_icons`), then the answer chosen as the next
  // phrase. No conversation of this game fills the list. Time absent: 1 s.
  void ShowDialogQuestions(int number_choice, std::optional<double> time, Callback func_change_1,
                           Callback func_change_2);
  void DialogQuestionsAnim();
  void ChoiceClk(int number_choice);

  // Names of the conversation on screen.
  std::string Event() const { return "dlg_" + owner_ + "_" + object_; }
  std::string PhraseKey(int n) const { return "str_" + owner_ + "_" + object_ + "_" + std::to_string(n); }
  // The voice line of a text key in the chapter's voice folder.
  std::string VoicePath(const std::string& key) const;
  // The owner module's name: a room's module, or the owner itself for the chapter inventory modules.
  static std::string OwnerModule(const std::string& owner);

  const std::string& owner() const { return owner_; }
  const std::string& object() const { return object_; }
  std::optional<int> phrase() const { return count_; }
  const std::string& lipsync() const { return lipsing_name_; }

  // Published state of the controller.
  int max_number = 0;
  bool func_after_frase = false;
  Callback end_trigger;
  bool continue_answer = false;
  Json frases = Json::array();
  Json dialog_character_select = 0;

 private:
  void Finish();
  static std::string ChoiceId(const Json& q);
  // Slides the question frame along x over the time (easing 3).
  void SlideChoices(double from, double to, double time, std::function<void()> on_end);

  Game& game_;
  CommonImpl& impl_;
  std::string owner_;   // the room key of the conversation
  std::string object_;  // the conversation's name
  std::optional<int> count_;
  std::function<void(Callback)> before_end_;
  std::string lipsing_name_;
  bool ending_ = false;
};

}  // namespace curio::game
