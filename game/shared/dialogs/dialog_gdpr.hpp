#pragma once
// The consent dialog "gdpr" as the shell shows it while the port layer, which owns the phone's consent dialog,
// registers none ("assets/shared/dialogs/dialog_gdpr", window "wnd_dialog_gdpr"). Its accept button stores the
// consent (1) and lets the start-up room go on; the other two ask the port layer for the policy and the terms.
#include <string>

#include "game/shared/dialogs/dialog_service.hpp"

namespace curio::game::dialogs {

class DialogGdpr : public DialogModule {
 public:
  static constexpr const char* kDialog = "gdpr";
  explicit DialogGdpr(Game& game) : DialogModule(game, kDialog) {}

  void Open(const Json& param, Point start) override;
  void ButtonMouseDown(const std::string& button, const Json& param) override;
};

// Shows the consent dialog: the port layer's when it shows one for the request, else this one.
void ShowConsentDialog(Game& game);

}  // namespace curio::game::dialogs
