#pragma once
// The profile list "profile" ("assets/shared/dialogs/dialog_profile", window "wnd_dialog_profile"): seven slots,
// OK (left) makes the selected profile current, new (centre) opens the add-profile dialog over the list, delete
// (right) asks with the message "delprofile". The selected slot is the shell's `profile_current_row`, which its
// profile check also sets.
#include <string>

#include "game/dialogs/dialog_service.hpp"

namespace curio::game::dialogs {

class DialogProfile : public DialogModule {
 public:
  static constexpr const char* kDialog = "profile";
  static constexpr int profiles_count = 7;
  static constexpr const char* kMarker = "spr_dialog_profile_names_focus";

  explicit DialogProfile(Game& game);

  void Init() override;
  void Open(const Json& param, Point start) override;
  void ButtonMouseDown(const std::string& button, const Json& param) override;

  void NameDown(int slot);
  void OkDown();
  void NewDown();
  void DeleteDown();
  // The "yes" of the message "delprofile".
  void DelProfile();

  // The selected slot, counted from 1.
  int current() const;
  void set_current(int slot);

 private:
  void Refresh();
  void Mark();
};

}  // namespace curio::game::dialogs
