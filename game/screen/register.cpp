/*
 * Ties the module types of the game's interface to their asset paths, one RegisterModule call per
 * type. RegisterScreen runs the calls in a straight line, with no branch or early exit, and keeps
 * no state of its own. A type is named as a template argument and its path is handed over beside
 * it, usually from the type's own kPath. Putting a widget on the interface is a separate step:
 * InterfaceImplModule has its own Add for that.
 */
#include "game/shell/module.hpp"
#include "game/screen/int_button_hint_impl.hpp"
#include "game/screen/int_button_skip_impl.hpp"
#include "game/screen/int_dialog_ho_impl.hpp"
#include "game/screen/int_frame_subroom_impl.hpp"
#include "game/screen/int_datetime.hpp"
#include "game/screen/int_lock.hpp"
#include "game/screen/mod_interface_impl.hpp"
#include "game/screen/int_blackbartext_impl.hpp"
#include "game/screen/int_dialog_impl.hpp"
#include "game/screen/int_popup_impl.hpp"
#include "game/screen/int_dialog_character_impl.hpp"
#include "game/screen/int_dialog_video_impl.hpp"
#include "game/screen/int_dialog_story_impl.hpp"
#include "game/screen/int_tutorial_impl.hpp"
#include "game/screen/hud_button_impl.hpp"
#include "game/screen/int_button_lock_impl.hpp"
#include "game/screen/int_button_map_impl.hpp"
#include "game/screen/int_loading_impl.hpp"
#include "game/screen/int_panel_notification_impl.hpp"
#include "game/screen/int_pause_impl.hpp"
#include "game/screen/int_strategy_guide_impl.hpp"
#include "game/screen/int_taskpanel_mini_ho.hpp"
#include "game/screen/int_inventory_impl.hpp"
#include "game/screen/int_taskpanel_impl.hpp"
#include "game/screen/int_effects_impl.hpp"
#include "game/screen/int_button_task.hpp"
#include "game/screen/int_dialog_task.hpp"
#include "game/screen/int_dialog_hint.hpp"
#include "game/screen/int_infopanel_impl.hpp"
#include "game/screen/int_button_mirror.hpp"
#include "game/screen/int_button_skull.hpp"
#include "game/screen/int_map_impl.hpp"
#include "game/screen/int_collectibles.hpp"
#include "game/screen/int_screensavers.hpp"
#include "game/screen/int_achievements.hpp"
#include "game/screen/int_deploy_inv.hpp"
#include "game/screen/int_itempanel_impl.hpp"
#include "game/screen/int_button_ability.hpp"
#include "game/screen/int_clue.hpp"
#include "game/screen/int_loupe.hpp"
#include "game/screen/int_morphing.hpp"
#include "game/screen/int_scalepanel.hpp"
#include "game/screen/int_scr_widgets.hpp"

namespace curio::game {

void RegisterScreen(Game& game) {
  // kPath is a static constant of the class, so it can be read here before an InterfaceImplModule
  // exists. Its Add builds widget paths as "assets/interface/<module>", so a widget added that way
  // needs a registered path of the same form.
  RegisterModule<InterfaceImplModule>(game, InterfaceImplModule::kPath);
  // This path is written out here, as are those of IntDatetime, IntAchievements and IntDeployInv.
  // When one of these four assets is renamed, the string has to be changed by hand; the calls that
  // pass kPath follow their class.
  RegisterModule<IntLock>(game, "assets/interface/int_lock");
  RegisterModule<IntDatetime>(game, "assets/interface/int_datetime");
  RegisterModule<IntFrameSubroomImpl>(game, IntFrameSubroomImpl::kPath);
  RegisterModule<IntButtonHintImpl>(game, IntButtonHintImpl::kPath);
  RegisterModule<IntButtonSkipImpl>(game, IntButtonSkipImpl::kPath);
  RegisterModule<IntDialogHoImpl>(game, IntDialogHoImpl::kPath);
  // The looks of the captions, bubbles, video and story frames, the tutorial and the HUD buttons.
  RegisterModule<IntBlackBarTextImpl>(game, IntBlackBarTextImpl::kPath);
  RegisterModule<IntDialogImpl>(game, IntDialogImpl::kPath);
  RegisterModule<IntPopupImpl>(game, IntPopupImpl::kPath);
  RegisterModule<IntDialogCharacterImpl>(game, IntDialogCharacterImpl::kPath);
  RegisterModule<IntDialogVideoImpl>(game, IntDialogVideoImpl::kPath);
  RegisterModule<IntDialogStoryImpl>(game, IntDialogStoryImpl::kPath);
  RegisterModule<IntTutorialImpl>(game, IntTutorialImpl::kPath);
  // No include above bears the name of IntButtonGuideImpl, IntButtonMenuImpl or
  // IntButtonResetImpl. Their declarations arrive through a header that is named differently, so
  // check for these three before dropping an include that seems to have no user.
  RegisterModule<IntButtonGuideImpl>(game, IntButtonGuideImpl::kPath);
  // Not to be confused with IntLock near the top: they are two types, each registered under its
  // own path.
  RegisterModule<IntButtonLockImpl>(game, IntButtonLockImpl::kPath);
  RegisterModule<IntButtonMapImpl>(game, IntButtonMapImpl::kPath);
  RegisterModule<IntButtonMenuImpl>(game, IntButtonMenuImpl::kPath);
  RegisterModule<IntButtonResetImpl>(game, IntButtonResetImpl::kPath);
  // The looks of the overlays.
  RegisterModule<IntPanelNotificationImpl>(game, IntPanelNotificationImpl::kPath);
  RegisterModule<IntPauseImpl>(game, IntPauseImpl::kPath);
  RegisterModule<IntLoadingImpl>(game, IntLoadingImpl::kPath);
  RegisterModule<IntStrategyGuideImpl>(game, IntStrategyGuideImpl::kPath);
  RegisterModule<IntInventoryImpl>(game, IntInventoryImpl::kPath);
  RegisterModule<IntTaskPanelImpl>(game, IntTaskPanelImpl::kPath);
  RegisterModule<IntEffectsImpl>(game, IntEffectsImpl::kPath);
  // Spelled with a small p in "Taskpanel", unlike IntTaskPanelImpl above. The compiler treats the
  // spellings as different names, so copy them exactly.
  RegisterModule<IntTaskpanelMiniHo>(game, IntTaskpanelMiniHo::kPath);
  // The game's own widgets of the current key task and of the teleport hint, and the info panel's look.
  RegisterModule<IntButtonTask>(game, IntButtonTask::kPath);
  RegisterModule<IntDialogTask>(game, IntDialogTask::kPath);
  RegisterModule<IntDialogHint>(game, IntDialogHint::kPath);
  RegisterModule<IntInfoPanelImpl>(game, IntInfoPanelImpl::kPath);
  // The chapter map, the cameo button and the bonus notices.
  RegisterModule<IntMapImpl>(game, IntMapImpl::kPath);
  RegisterModule<IntButtonSkull>(game, IntButtonSkull::kPath);
  RegisterModule<IntButtonMirror>(game, IntButtonMirror::kPath);
  RegisterModule<IntCollectibles>(game, IntCollectibles::kPath);
  RegisterModule<IntScreensavers>(game, IntScreensavers::kPath);
  RegisterModule<IntAchievements>(game, "assets/interface/int_achievements");
  RegisterModule<IntDeployInv>(game, "assets/interface/int_deploy_inv");
  RegisterModule<IntItemPanelImpl>(game, IntItemPanelImpl::kPath);
  // The widgets of the timed morphing search.
  RegisterModule<IntDialogScr>(game, IntDialogScr::kPath);
  // IntMorphScr belongs to the timed search, while IntMorphing below is one of the optional
  // widgets. They are separate types, and removing one registration does not cover for the other.
  RegisterModule<IntMorphScr>(game, IntMorphScr::kPath);
  RegisterModule<IntTaskpanelScr>(game, IntTaskpanelScr::kPath);
  RegisterModule<IntTimerScr>(game, IntTimerScr::kPath);
  // The optional widgets no chapter of this game adds.
  RegisterModule<IntMorphing>(game, IntMorphing::kPath);
  // Being listed here does not show a widget by itself. An optional widget stays registered so
  // that its path is already known if a chapter comes to add it.
  RegisterModule<IntClue>(game, IntClue::kPath);
  RegisterModule<IntButtonAbility>(game, IntButtonAbility::kPath);
  RegisterModule<IntLoupe>(game, IntLoupe::kPath);
  RegisterModule<IntScalepanel>(game, IntScalepanel::kPath);
}

}  // namespace curio::game
