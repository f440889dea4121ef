/*
 * Ties the interface module and the widget cores to the asset paths they are loaded by. The looks
 * are not named here: a core's Init reaches its own through Setup, which asks the interface hub
 * for the implementation. A widget kind leads to a module name in the table of widget_kinds.cpp,
 * and that module can be added only if its class was registered here first.
 */
#include "game/shell/module.hpp"
#include "game/widgets/int_button_hint.hpp"
#include "game/widgets/int_button_skip.hpp"
#include "game/widgets/int_dialog_ho.hpp"
#include "game/widgets/int_frame_subroom.hpp"
#include "game/widgets/mod_interface.hpp"
#include "game/widgets/int_blackbartext.hpp"
#include "game/widgets/int_dialog.hpp"
#include "game/widgets/int_popup.hpp"
#include "game/widgets/int_dialog_character.hpp"
#include "game/widgets/int_dialog_video.hpp"
#include "game/widgets/int_dialog_story.hpp"
#include "game/widgets/int_window.hpp"
#include "game/widgets/int_tutorial.hpp"
#include "game/widgets/int_button_guide.hpp"
#include "game/widgets/int_button_lock.hpp"
#include "game/widgets/int_button_map.hpp"
#include "game/widgets/int_button_menu.hpp"
#include "game/widgets/int_button_reset.hpp"
#include "game/widgets/int_loading.hpp"
#include "game/widgets/int_map.hpp"
#include "game/widgets/int_panel_notification.hpp"
#include "game/widgets/int_pause.hpp"
#include "game/widgets/int_strategy_guide.hpp"
#include "game/widgets/int_inventory.hpp"
#include "game/widgets/int_taskpanel.hpp"
#include "game/widgets/int_effects.hpp"
#include "game/widgets/int_infopanel.hpp"
#include "game/widgets/int_inventory2.hpp"
#include "game/widgets/int_itempanel.hpp"
#include "game/widgets/int_taskheader.hpp"

namespace curio::game {

// Must run before the first WidgetAdd, which skips a kind with an unregistered module and leaves
// just a log line. Registering shows nothing by itself; a widget appears once WidgetAdd calls its
// Init. Each line takes the class and the path from the same type, so a copied line needs both
// names changed.
void RegisterWidgets(Game& game) {
  RegisterModule<InterfaceModule>(game, InterfaceModule::kPath);
  RegisterModule<IntFrameSubroom>(game, IntFrameSubroom::kPath);
  RegisterModule<IntButtonHint>(game, IntButtonHint::kPath);
  RegisterModule<IntButtonSkip>(game, IntButtonSkip::kPath);
  RegisterModule<IntDialogHo>(game, IntDialogHo::kPath);
  // Captions, bubbles, video and story frames, the window stack, the tutorial and the HUD buttons.
  RegisterModule<IntBlackBarText>(game, IntBlackBarText::kPath);
  RegisterModule<IntDialog>(game, IntDialog::kPath);
  RegisterModule<IntPopup>(game, IntPopup::kPath);
  RegisterModule<IntDialogCharacter>(game, IntDialogCharacter::kPath);
  RegisterModule<IntDialogVideo>(game, IntDialogVideo::kPath);
  RegisterModule<IntDialogStory>(game, IntDialogStory::kPath);
  RegisterModule<IntWindow>(game, IntWindow::kPath);
  RegisterModule<IntTutorial>(game, IntTutorial::kPath);
  RegisterModule<IntButtonGuide>(game, IntButtonGuide::kPath);
  // The lock button, like the reset button and the notification panel below, has no row in
  // RegistryTable; its kind is added by a custom adder when that runs.
  RegisterModule<IntButtonLock>(game, IntButtonLock::kPath);
  RegisterModule<IntButtonMap>(game, IntButtonMap::kPath);
  RegisterModule<IntButtonMenu>(game, IntButtonMenu::kPath);
  RegisterModule<IntButtonReset>(game, IntButtonReset::kPath);
  RegisterModule<IntInfoPanel>(game, IntInfoPanel::kPath);
  // The overlays: notifications, pause, the map holder, the loading screen and the strategy guide.
  RegisterModule<IntPanelNotification>(game, IntPanelNotification::kPath);
  RegisterModule<IntPause>(game, IntPause::kPath);
  RegisterModule<IntMap>(game, IntMap::kPath);
  // No kind constant in widget_kinds.hpp stands for the loading screen, so the kind table does not
  // lead to it. The same holds for the task header and the second inventory below.
  RegisterModule<IntLoading>(game, IntLoading::kPath);
  RegisterModule<IntStrategyGuide>(game, IntStrategyGuide::kPath);
  // The inventory strip and the hidden-object panels.
  RegisterModule<IntInventory>(game, IntInventory::kPath);
  RegisterModule<IntTaskPanel>(game, IntTaskPanel::kPath);
  RegisterModule<IntEffects>(game, IntEffects::kPath);
  RegisterModule<IntItemPanel>(game, IntItemPanel::kPath);
  RegisterModule<IntTaskHeader>(game, IntTaskHeader::kPath);
  RegisterModule<IntInventory2>(game, IntInventory2::kPath);
}

}  // namespace curio::game
