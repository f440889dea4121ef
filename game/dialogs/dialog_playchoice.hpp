#pragma once
// The play choice "playchoice" ("assets/shared/dialogs/dialog_playchoice", window "wnd_dialog_playchoice"): the
// main story and, once it is won, the bonus chapter as two panels, each with a play (or continue) button and a
// reset button. A finished track asks first whether to play it again ("finishstd", "finishext").
#include <string>

#include "game/dialogs/dialog_service.hpp"

namespace curio::game::dialogs {

class DialogPlaychoice : public DialogModule {
 public:
  static constexpr const char* kDialog = "playchoice";

  explicit DialogPlaychoice(Game& game);

  void Init() override;
  void Open(const Json& param, Point start) override;
  void ButtonMouseDown(const std::string& button, const Json& param) override;

  void Play(const std::string& track);
  void Reset(const std::string& track);

  // Track states of the menu.
  static bool IsNew(const Json& common);
  static bool IsFinished(const Json& common);

  // The track whose reset the player asked for.
  std::string resetprogress;
};

}  // namespace curio::game::dialogs
