#pragma once
// The add-profile dialog "addprofile" ("assets/shared/dialogs/dialog_addprofile", window "wnd_dialog_addprofile"):
// a name field (the text edit "ted_dialog_addprofile") and, on phones and tablets, an on-screen keyboard. Mode
// "new" shows only the centre button (create) and has no cancel; mode "add" shows create (left) and cancel (right).
#include <string>
#include <string_view>

#include "curio.hpp"
#include "game/dialogs/dialog_service.hpp"

namespace curio::game::dialogs {

class DialogAddprofile : public DialogModule {
 public:
  static constexpr const char* kDialog = "addprofile";
  static constexpr const char* kField = "ted_dialog_addprofile";
  static constexpr const char* kKeyboard = "wnd_dialog_addprofile_keyboard";
  static constexpr const char* kDefaultName = "Player";
  // A name typed on the keyboard (or at the console) is at most this many bytes.
  static constexpr size_t kMaxNameBytes = 10;

  explicit DialogAddprofile(Game& game);

  void Init() override;
  void Open(const Json& param, Point start) override;
  void ButtonMouseDown(const std::string& button, const Json& param) override;

  // Creates a profile from the field.
  void Down();
  // The on-screen keyboard.
  void ButtonTap(const std::string& character);
  void BackspaceTap();
  void ButtonFadeOn(const std::string& key);
  void ButtonFadeOff() {}

  // Text typed on a keyboard without the on-screen one (the console): it replaces the field, cut to the limit
  // at a character boundary, control characters left out.
  void Type(std::string_view text);

  std::string Field() const;
  void SetField(const std::string& text);

  bool is_fromdialogprofile = false;
  int newprofileclick = 0;
};

// TypeIntoFocusedEdit and ConfirmFocusedEdit (a host's typed text) are declared in the entry header, curio.hpp.

}  // namespace curio::game::dialogs
