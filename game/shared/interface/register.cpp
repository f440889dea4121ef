/*
 * Fills the engine's module registry with the shared interface widgets. Each line ties a class's
 * kPath to a maker that builds that class on the given game, so code elsewhere can ask for a
 * widget by path without knowing its type. The makers share nothing but the reference to the game.
 */
#include <memory>

#include "game/register.hpp"
#include "game/shared/interface/int_button_hint.hpp"
#include "game/shared/interface/int_button_skip.hpp"
#include "game/shared/interface/int_dialog_ho.hpp"
#include "game/shared/interface/int_frame_subroom.hpp"
#include "game/shared/interface/mod_interface.hpp"
#include "game/shared/interface/int_blackbartext.hpp"
#include "game/shared/interface/int_dialog.hpp"
#include "game/shared/interface/int_popup.hpp"
#include "game/shared/interface/int_dialog_character.hpp"
#include "game/shared/interface/int_dialog_video.hpp"
#include "game/shared/interface/int_dialog_story.hpp"
#include "game/shared/interface/int_window.hpp"
#include "game/shared/interface/int_tutorial.hpp"
#include "game/shared/interface/int_button_guide.hpp"
#include "game/shared/interface/int_button_lock.hpp"
#include "game/shared/interface/int_button_map.hpp"
#include "game/shared/interface/int_button_menu.hpp"
#include "game/shared/interface/int_button_reset.hpp"
#include "game/shared/interface/int_loading.hpp"
#include "game/shared/interface/int_map.hpp"
#include "game/shared/interface/int_panel_notification.hpp"
#include "game/shared/interface/int_pause.hpp"
#include "game/shared/interface/int_strategy_guide.hpp"
#include "game/shared/interface/int_inventory.hpp"
#include "game/shared/interface/int_taskpanel.hpp"
#include "game/shared/interface/int_effects.hpp"
#include "game/shared/interface/int_infopanel.hpp"

namespace curio::game {

// The makers capture the game by reference, so it must stay at the same address for as long as a
// module can still be made. Each call of a maker builds a new object and hands its ownership to
// the caller.
void RegisterSharedInterface(Game& game) {
  auto& modules = game.engine.modules;
  // The class is named three times on a line, for the path, the capture's maker and the
  // constructor call; a mismatch between path and maker would still compile and put another widget
  // under that path.
  modules.Register(InterfaceModule::kPath, [&game] { return std::make_unique<InterfaceModule>(game); });
  modules.Register(IntFrameSubroom::kPath, [&game] { return std::make_unique<IntFrameSubroom>(game); });
  modules.Register(IntButtonHint::kPath, [&game] { return std::make_unique<IntButtonHint>(game); });
  modules.Register(IntButtonSkip::kPath, [&game] { return std::make_unique<IntButtonSkip>(game); });
  modules.Register(IntDialogHo::kPath, [&game] { return std::make_unique<IntDialogHo>(game); });
  // Captions, bubbles, video and story frames, the window stack, the tutorial and the HUD buttons.
  modules.Register(IntBlackBarText::kPath, [&game] { return std::make_unique<IntBlackBarText>(game); });
  // A maker needs the complete class, so a new widget takes both its include above and a line
  // here.
  modules.Register(IntDialog::kPath, [&game] { return std::make_unique<IntDialog>(game); });
  modules.Register(IntPopup::kPath, [&game] { return std::make_unique<IntPopup>(game); });
  modules.Register(IntDialogCharacter::kPath, [&game] { return std::make_unique<IntDialogCharacter>(game); });
  modules.Register(IntDialogVideo::kPath, [&game] { return std::make_unique<IntDialogVideo>(game); });
  modules.Register(IntDialogStory::kPath, [&game] { return std::make_unique<IntDialogStory>(game); });
  modules.Register(IntWindow::kPath, [&game] { return std::make_unique<IntWindow>(game); });
  modules.Register(IntTutorial::kPath, [&game] { return std::make_unique<IntTutorial>(game); });
  modules.Register(IntButtonGuide::kPath, [&game] { return std::make_unique<IntButtonGuide>(game); });
  modules.Register(IntButtonLock::kPath, [&game] { return std::make_unique<IntButtonLock>(game); });
  modules.Register(IntButtonMap::kPath, [&game] { return std::make_unique<IntButtonMap>(game); });
  modules.Register(IntButtonMenu::kPath, [&game] { return std::make_unique<IntButtonMenu>(game); });
  modules.Register(IntButtonReset::kPath, [&game] { return std::make_unique<IntButtonReset>(game); });
  // Nothing is built by the maker's definition itself; the constructor runs when the maker is
  // called, so a constructor may not count on the order of these lines.
  modules.Register(IntInfoPanel::kPath, [&game] { return std::make_unique<IntInfoPanel>(game); });
  // The overlays: notifications, pause, the map holder, the loading screen and the strategy guide.
  modules.Register(IntPanelNotification::kPath, [&game] { return std::make_unique<IntPanelNotification>(game); });
  modules.Register(IntPause::kPath, [&game] { return std::make_unique<IntPause>(game); });
  modules.Register(IntMap::kPath, [&game] { return std::make_unique<IntMap>(game); });
  modules.Register(IntLoading::kPath, [&game] { return std::make_unique<IntLoading>(game); });
  modules.Register(IntStrategyGuide::kPath, [&game] { return std::make_unique<IntStrategyGuide>(game); });
  // The inventory strip and the hidden-object panels.
  modules.Register(IntInventory::kPath, [&game] { return std::make_unique<IntInventory>(game); });
  // The task panel is registered by its own path like the rest; its link to other widgets is not
  // made here.
  modules.Register(IntTaskPanel::kPath, [&game] { return std::make_unique<IntTaskPanel>(game); });
  modules.Register(IntEffects::kPath, [&game] { return std::make_unique<IntEffects>(game); });
}

}  // namespace curio::game
