/*
 * Makes the menu's modules known to the game by tying each class to its asset path; no room is
 * opened here.
 */
#include "game/levels/menu/mod_menu.hpp"
#include "game/levels/menu/rm_achievements/rm_achievements.hpp"
#include "game/levels/menu/rm_collectibles/rm_collectibles.hpp"
#include "game/levels/menu/rm_credits/rm_credits.hpp"
#include "game/levels/menu/rm_diary/rm_diary.hpp"
#include "game/levels/menu/rm_extra/rm_extra.hpp"
#include "game/levels/menu/rm_intro/rm_intro.hpp"
#include "game/levels/menu/rm_menu/rm_menu.hpp"
#include "game/levels/menu/rm_moregames/rm_moregames.hpp"
#include "game/levels/menu/rm_screensavers/rm_screensavers.hpp"
#include "game/levels/menu/rm_secretroom/rm_secretroom.hpp"
#include "game/levels/menu/rm_sequel/rm_sequel.hpp"
#include "game/shell/module.hpp"
#include "game/dialogs/dialog_service.hpp"

namespace curio::game {

// The level is registered with all eleven rooms, although MenuLevel::Rooms lists just six of them.
// The screensavers, secret room, achievements, collectibles and diary rooms are missing from that
// list, so a room added here does not join the menu load until it is named there too.
void RegisterMenuModules(Game& game) {
  RegisterModule<MenuLevel>(game, MenuLevel::kPath);
  RegisterModule<RmIntro>(game, RmIntro::kPath);
  RegisterModule<RmMenu>(game, RmMenu::kPath);
  RegisterModule<RmCredits>(game, RmCredits::kPath);
  RegisterModule<RmMoregames>(game, RmMoregames::kPath);
  RegisterModule<RmSequel>(game, RmSequel::kPath);
  RegisterModule<RmExtra>(game, RmExtra::kPath);
  RegisterModule<RmScreensavers>(game, RmScreensavers::kPath);
  RegisterModule<RmSecretroom>(game, RmSecretroom::kPath);
  RegisterModule<RmAchievements>(game, RmAchievements::kPath);
  RegisterModule<RmCollectibles>(game, RmCollectibles::kPath);
  RegisterModule<RmDiary>(game, RmDiary::kPath);
}

// Registers the shared dialogs ahead of the menu modules.
void RegisterMenu(Game& game) {
  dialogs::RegisterSharedDialogs(game);
  RegisterMenuModules(game);
}

}  // namespace curio::game
