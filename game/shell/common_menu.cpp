// The menu commands of `common`.
#include "game/shell/common_menu.hpp"

#include <algorithm>
#include <iterator>

#include "engine/engine.hpp"
#include "game/shell/saved_state.hpp"

namespace curio::game {

namespace {
constexpr const char* kCreditsRoom = "rm_credits";
constexpr const char* kExtraRoom = "rm_extra";
constexpr const char* kAchievementsRoom = "rm_achievements";
constexpr const char* kMoreGamesRoom = "rm_moregames";
constexpr const char* kPlayDown = "PlayDown";
constexpr const char* kSetProfileText = "rm_menu.SetProfileText";
// Decides only whether the play press is reported to analytics; the game starts the same way on
// other platforms.
bool OnPhone(const engine::Settings& s) { return s.platform == "ios" || s.platform == "android"; }
}  // namespace

void ShowProfileName(Game& game, const std::string& name) {
  auto& modules = game.engine.modules;
  // Profile code calls this from any level, and the target is looked up by name, so the call is
  // made only when that name resolves at this moment.
  if (modules.Resolves(kSetProfileText)) modules.CallNamed(kSetProfileText, {name});
}

void MenuPlay(Game& game) {
  engine::Engine& e = game.engine;
  // No game starts without a profile: the player is asked for one first.
  if (e.profiles.Current() == engine::Profiles::kNoProfiles) {
    // The check finds the same missing profile and opens the window for adding one. This press
    // then ends, and nothing here resumes the start afterwards.
    game.common.ProfileCheck();
    return;
  }
  Json& g = game.kelm_global();
  const Json* main_story = state::TrackCommon(g, "std");
  // Both flags are needed: a track reset clears "gamestart" but can carry "gamewin" over, so a
  // story once won still brings up the choice. A missing track counts as not played.
  const bool played = main_story && (state::Flag(*main_story, "gamestart") || state::Flag(*main_story, "gamewin"));
  if (played) {
    game.common.DialogWindowShow("playchoice", nullptr, true);
    return;
  }
  if (!e.settings.free_to_play) {
    game.common.DialogWindowShow("gamemode", "newgame", true);
    return;
  }
  // The free-to-play variant starts the story at once, in the mode the platform sets.
  if (OnPhone(e.settings)) e.bridge().Analytics(kPlayDown);
  const std::string type = state::Text(g, "currentprogress", "std");
  // A reference into the saved state, not a copy: the flag set through it below is what the next
  // save writes.
  Json& common = state::Obj(state::Obj(state::Obj(g, "progress"), type), "common");
  const std::string chapter = state::Text(common, "chapter");
  // Only a level the game plays may be named by a saved track; anything else never becomes a module path.
  if (!game.chapters.Plays(chapter)) {
    e.log.Write("MenuPlay: the saved chapter \"" + chapter + "\" is not a level of the game; staying in the menu");
    return;
  }
  // Set only once the chapter has passed the check, so a refused start does not leave the track
  // marked as begun.
  common["gamestart"] = true;
  game.SwitchLevel(chapter, std::nullopt);
}

void MenuOptions(Game& game) { game.common.DialogWindowShow("options", "menu", true); }

void MenuQuit(Game& game) { game.common.DialogWindowShow("common", "quit", true); }

void MenuProfile(Game& game) { game.common.DialogWindowShow("profile", nullptr, true); }

void MenuCredits(Game& game) {
  game.int_.DeployInvHide(false);
  // An open sub room is closed first, while its own room is still the current one.
  if (!game.cmn.current_zz.empty()) game.common.CloseSubRoom(false);
  game.common.GotoRoom(kCreditsRoom, 0, true);
}

void MenuExtra(Game& game) { game.common.GotoRoom(kExtraRoom, 1, false); }

void MenuAchievements(Game& game) { game.common.GotoRoom(kAchievementsRoom, 1, false); }

void MenuMoreGames(Game& game) { game.common.GotoRoom(kMoreGamesRoom, 1, false); }

void PublishMenuCommands(Game& game) {
  CommonHub& h = game.common;
  // The commands keep this plain pointer, so the game must stay at the same address for as long as
  // the hub can call them.
  Game* g = &game;
  h.MenuPlay = [g] { MenuPlay(*g); };
  h.MenuOptions = [g] { MenuOptions(*g); };
  h.MenuQuit = [g] { MenuQuit(*g); };
  h.MenuProfile = [g] { MenuProfile(*g); };
  h.MenuCredits = [g] { MenuCredits(*g); };
  h.MenuExtra = [g] { MenuExtra(*g); };
  h.MenuAchievements = [g] { MenuAchievements(*g); };
  h.MenuMoreGames = [g] { MenuMoreGames(*g); };
}

}  // namespace curio::game
