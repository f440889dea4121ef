/*
 * Fills the engine's module registry with factories for this game's interface modules.
 * RegisterInterface pairs an asset path with a lambda that builds the widget belonging to it; the
 * widget is constructed when the lambda is called, not when it is written here. The factories
 * share one Game by reference and pass it to the new object, which they return as a unique_ptr, so
 * ownership goes to whoever calls them.
 */
#include <memory>

#include "game/register.hpp"
#include "game/interface/int_button_hint_impl.hpp"
#include "game/interface/int_button_skip_impl.hpp"
#include "game/interface/int_dialog_ho_impl.hpp"
#include "game/interface/int_frame_subroom_impl.hpp"
#include "game/interface/int_lock.hpp"
#include "game/interface/mod_interface_impl.hpp"
#include "game/interface/int_blackbartext_impl.hpp"
#include "game/interface/int_dialog_impl.hpp"
#include "game/interface/int_popup_impl.hpp"
#include "game/interface/int_dialog_character_impl.hpp"
#include "game/interface/int_dialog_video_impl.hpp"
#include "game/interface/int_dialog_story_impl.hpp"
#include "game/interface/int_tutorial_impl.hpp"
#include "game/interface/hud_button_impl.hpp"
#include "game/interface/int_button_lock_impl.hpp"
#include "game/interface/int_button_map_impl.hpp"
#include "game/interface/int_loading_impl.hpp"
#include "game/interface/int_panel_notification_impl.hpp"
#include "game/interface/int_pause_impl.hpp"
#include "game/interface/int_strategy_guide_impl.hpp"
#include "game/interface/int_taskpanel_mini_ho.hpp"
#include "game/interface/int_inventory_impl.hpp"
#include "game/interface/int_taskpanel_impl.hpp"
#include "game/interface/int_effects_impl.hpp"
#include "game/interface/int_button_task.hpp"
#include "game/interface/int_dialog_task.hpp"
#include "game/interface/int_dialog_hint.hpp"
#include "game/interface/int_infopanel_impl.hpp"
#include "game/interface/int_button_skull.hpp"
#include "game/interface/int_map_impl.hpp"
#include "game/interface/int_collectibles.hpp"
#include "game/interface/int_screensavers.hpp"
#include "game/interface/int_achievements.hpp"
#include "game/interface/int_deploy_inv.hpp"

namespace curio::game {

// The lambdas keep a reference to game after this function returns, so the Game must live as long
// as the factories can be called. Registration has to come before the first request for one of
// these paths.
void RegisterInterface(Game& game) {
  // This is a reference to the engine's own registry; registrations made on a copy would be lost
  // on return.
  auto& modules = game.engine.modules;
  // Taking the path from the class's kPath keeps key and class together: a changed constant is
  // picked up here without an edit.
  modules.Register(InterfaceImplModule::kPath, [&game] { return std::make_unique<InterfaceImplModule>(game); });
  // This path is written out instead of coming from a kPath, so a change of the asset path must be
  // made on this line as well.
  modules.Register("assets/interface/int_lock", [&game] { return std::make_unique<IntLock>(game); });
  // No header above is named after IntDatetime; its declaration arrives through one of the others,
  // so dropping an include that looks unrelated can break this line.
  modules.Register("assets/interface/int_datetime", [&game] { return std::make_unique<IntDatetime>(game); });
  modules.Register(IntFrameSubroomImpl::kPath, [&game] { return std::make_unique<IntFrameSubroomImpl>(game); });
  // A request for "assets/interface/int_button_hint_impl" leads to this lambda. The constructor it
  // runs publishes StartAnimReload, SetShow and SetHide, so these names exist as soon as the
  // module does.
  modules.Register(IntButtonHintImpl::kPath, [&game] { return std::make_unique<IntButtonHintImpl>(game); });
  modules.Register(IntButtonSkipImpl::kPath, [&game] { return std::make_unique<IntButtonSkipImpl>(game); });
  modules.Register(IntDialogHoImpl::kPath, [&game] { return std::make_unique<IntDialogHoImpl>(game); });
  // The looks of the captions, bubbles, video and story frames, the tutorial and the HUD buttons.
  modules.Register(IntBlackBarTextImpl::kPath, [&game] { return std::make_unique<IntBlackBarTextImpl>(game); });
  modules.Register(IntDialogImpl::kPath, [&game] { return std::make_unique<IntDialogImpl>(game); });
  modules.Register(IntPopupImpl::kPath, [&game] { return std::make_unique<IntPopupImpl>(game); });
  modules.Register(IntDialogCharacterImpl::kPath, [&game] { return std::make_unique<IntDialogCharacterImpl>(game); });
  modules.Register(IntDialogVideoImpl::kPath, [&game] { return std::make_unique<IntDialogVideoImpl>(game); });
  modules.Register(IntDialogStoryImpl::kPath, [&game] { return std::make_unique<IntDialogStoryImpl>(game); });
  modules.Register(IntTutorialImpl::kPath, [&game] { return std::make_unique<IntTutorialImpl>(game); });
  // The guide, menu and reset buttons are small subclasses from one header that differ in the
  // name, path and Look they hand to HudButtonImpl. Another button of that kind needs such a
  // subclass and its own line here.
  modules.Register(IntButtonGuideImpl::kPath, [&game] { return std::make_unique<IntButtonGuideImpl>(game); });
  modules.Register(IntButtonLockImpl::kPath, [&game] { return std::make_unique<IntButtonLockImpl>(game); });
  // The map and menu looks set places_itself, so they are placed by
  // HudButtonImpl::WideScreenUpdate; guide and reset do not.
  modules.Register(IntButtonMapImpl::kPath, [&game] { return std::make_unique<IntButtonMapImpl>(game); });
  modules.Register(IntButtonMenuImpl::kPath, [&game] { return std::make_unique<IntButtonMenuImpl>(game); });
  modules.Register(IntButtonResetImpl::kPath, [&game] { return std::make_unique<IntButtonResetImpl>(game); });
  // The looks of the overlays.
  modules.Register(IntPanelNotificationImpl::kPath,
                   [&game] { return std::make_unique<IntPanelNotificationImpl>(game); });
  modules.Register(IntPauseImpl::kPath, [&game] { return std::make_unique<IntPauseImpl>(game); });
  modules.Register(IntLoadingImpl::kPath, [&game] { return std::make_unique<IntLoadingImpl>(game); });
  modules.Register(IntStrategyGuideImpl::kPath, [&game] { return std::make_unique<IntStrategyGuideImpl>(game); });
  // None of these calls uses the result of another, so the grouping serves the reader. A new
  // module can join whichever group suits it, under a path that no other line uses.
  modules.Register(IntInventoryImpl::kPath, [&game] { return std::make_unique<IntInventoryImpl>(game); });
  modules.Register(IntTaskPanelImpl::kPath, [&game] { return std::make_unique<IntTaskPanelImpl>(game); });
  modules.Register(IntEffectsImpl::kPath, [&game] { return std::make_unique<IntEffectsImpl>(game); });
  modules.Register(IntTaskpanelMiniHo::kPath, [&game] { return std::make_unique<IntTaskpanelMiniHo>(game); });
  // The game's own widgets of the current key task and of the teleport hint, and the info panel's look.
  modules.Register(IntButtonTask::kPath, [&game] { return std::make_unique<IntButtonTask>(game); });
  modules.Register(IntDialogTask::kPath, [&game] { return std::make_unique<IntDialogTask>(game); });
  modules.Register(IntDialogHint::kPath, [&game] { return std::make_unique<IntDialogHint>(game); });
  modules.Register(IntInfoPanelImpl::kPath, [&game] { return std::make_unique<IntInfoPanelImpl>(game); });
  // The chapter map, the cameo button and the bonus notices.
  modules.Register(IntMapImpl::kPath, [&game] { return std::make_unique<IntMapImpl>(game); });
  modules.Register(IntButtonSkull::kPath, [&game] { return std::make_unique<IntButtonSkull>(game); });
  modules.Register(IntCollectibles::kPath, [&game] { return std::make_unique<IntCollectibles>(game); });
  modules.Register(IntScreensavers::kPath, [&game] { return std::make_unique<IntScreensavers>(game); });
  // As with int_lock, this path and the next are literals, and they must match the string by which
  // the module is requested.
  modules.Register("assets/interface/int_achievements", [&game] { return std::make_unique<IntAchievements>(game); });
  modules.Register("assets/interface/int_deploy_inv", [&game] { return std::make_unique<IntDeployInv>(game); });
}

}  // namespace curio::game
