/*
 * Lets the player light one of several modes and puts the lit one into force when the dialog
 * closes. The scene's check lights hold the choice: CheckDown sets them, LitMode reads them back
 * as an index, and CloseWith stores that index. The button name given to CloseWith decides the
 * rest: "right" stores nothing, "left" goes on to the options, "center" starts the current track's
 * chapter, and the back key's empty name only stores the mode.
 */
#include "game/dialogs/dialog_gamemode.hpp"

#include "engine/engine.hpp"
#include "game/shell/cursors.hpp"
#include "game/dialogs/level_switch.hpp"
#include "game/shell/saved_state.hpp"

namespace curio::game::dialogs {

namespace {
const ButtonModes kModes = {{"newgame", {false, true, false}}, {"options", {true, false, true}}};
const char* const kModeNames[] = {"casual", "advanced", "hardcore", "custom"};

std::vector<std::string> ModeNames(const Game& game) {
  // The position in this list is the number saved as "gamemode", so reordering it would change
  // what a saved game means.
  if (!game.cmn.gamemode_types.empty()) return game.cmn.gamemode_types;
  return {std::begin(kModeNames), std::end(kModeNames)};
}
}  // namespace

DialogGamemode::DialogGamemode(Game& game) : DialogModule(game, kDialog) {}

void DialogGamemode::Open(const Json& param, Point) {
  NoteOpen(param);
  const std::string role = ParamText(param);
  ButtonsSet(game, kDialog, kModes, kModes.count(role) ? role : "newgame");
  const std::vector<std::string> names = ModeNames(game);
  const int mode = state::Int(game.kelm_global(), "gamemode", 0);
  // A saved number outside the list lights the first mode: with four names, 4 or -1 gives
  // names[0].
  CheckDown(mode >= 0 && mode < static_cast<int>(names.size()) ? names[mode] : names[0]);
}

void DialogGamemode::ButtonMouseDown(const std::string& button, const Json& param) {
  if (button == "check") {
    const std::string mode = ParamText(param);
    CheckDown(mode);
    if (mode == "custom") Show(game, "gamemode_custom", "gamemode", false);
    return;
  }
  CloseWith(button);
}

void DialogGamemode::CheckDown(const std::string& mode) {
  auto& scene = engine().scene;
  for (const std::string& m : ModeNames(game))
    if (engine::Object* o = scene.Find(Light(m))) o->alpha = m == mode ? 1 : 0;
}

int DialogGamemode::LitMode() const {
  const std::vector<std::string> names = ModeNames(game);
  for (size_t i = 0; i < names.size(); ++i) {
    const engine::Object* o = engine().scene.Find(Light(names[i]));
    // The exact comparison holds because CheckDown writes only 0 or 1.
    if (o && o->alpha == 1) return static_cast<int>(i);
  }
  return -1;
}

void DialogGamemode::CloseWith(const std::string& button) {
  auto& e = engine();
  HideWindow();
  if (button == "right") return;
  const int mode = LitMode();
  if (mode >= 0) {
    Json& g = game.kelm_global();
    g["gamemode"] = mode;
    game.common.UpdateGameMode(mode);
    e.trace.Note("gamemode", ModeNames(game)[mode]);
    if (OnPhone(game)) e.bridge().Analytics("ChangeDifficulty", Json{{"difficulty", ModeNames(game)[mode]}});
  }
  if (button == "left") {
    auto it = game.common.dialog.find("options");
    if (it != game.common.dialog.end()) it->second.Open("gamemode", Point{512, 384});
  } else if (button == "center") {
    const std::string type = state::Text(game.kelm_global(), "currentprogress", "std");
    Json& track = TrackCommon(game, type);
    // The mode was stored before this chapter is tested, so the choice is kept even when the game
    // cannot start.
    const std::string chapter = state::Text(track, "chapter");
    // A chapter that is not there leaves the player in the menu with the story not started.
    if (!CanSwitchTo(game, chapter)) return;
    e.cursor.Set(CURSOR_NULL);
    track["gamestart"] = true;
    game.cmn.is_inmenunow = false;
    game.SwitchLevel(chapter, std::nullopt);
    if (OnPhone(game)) e.bridge().Analytics("PlayDown");
  }
}

}  // namespace curio::game::dialogs
