/*
 * Sets up the interface for the menu level and then hands over to the shell, which loads the rooms
 * listed here. The widgets go in first and the stored options next, so both are in place before
 * MenuLoad starts on the rooms.
 */
#include "game/levels/menu/mod_menu.hpp"

#include "engine/engine.hpp"
#include "game/dialogs/dialog_options.hpp"
#include "game/widgets/widget_kinds.hpp"

namespace curio::game {

namespace {
constexpr int kPauseZ = 1500;
constexpr int kNotificationZ = 10;
}  // namespace

const std::vector<std::string>& MenuLevel::Rooms() {
  // Built on the first call and kept for the whole run, so the returned reference stays valid.
  static const std::vector<std::string> rooms = {"rm_intro",     "rm_menu",    "rm_extra",
                                                 "rm_moregames", "rm_credits", "rm_sequel"};
  return rooms;
}

void MenuLevel::Start(const std::optional<std::string>& param) {
  InterfaceHub& ui = game.interface;
  ui.WidgetAdd(InterfaceWidget_Window, std::nullopt, "");
  ui.WidgetAdd(InterfaceWidget_Pause, kPauseZ, "");
  ui.WidgetAdd(InterfaceWidget_DialogVideo, std::nullopt, "");
  ui.WidgetAdd(InterfaceWidget_Effects, std::nullopt, "");
  ui.WidgetAdd(InterfaceWidget_StrategyGuide, std::nullopt, "");
  ui.PanelNotificationAdd(kNotificationZ);
  // The player's volumes and gamma from the last options, before any sound of the menu plays.
  if (!param) dialogs::ApplyStoredOptions(game);
  // With the parameter "game" the trace reads "menu (game)".
  engine().trace.Note("level", param ? "menu (" + *param + ")" : std::string("menu"));
  game.common.MenuLoad(param, Rooms());
  game.common.ProjectSet();
}

}  // namespace curio::game
