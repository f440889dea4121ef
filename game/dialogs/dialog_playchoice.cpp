/*
 * Paints the two track panels from the saved state of each track and turns a click into a level
 * start or a question. Two flags of a track, "gamestart" and "gamewin", decide what is shown and
 * done: neither set is a new track, won but not started is a finished one, and the rest can be
 * continued. Play changes the saved state in memory and then switches the level. Reset erases
 * nothing itself; it notes the track and opens the message, and the shell fetches the noted track
 * through PlaychoiceResetTrack.
 */
#include "game/dialogs/dialog_playchoice.hpp"

#include "engine/engine.hpp"
#include "game/shell/cursors.hpp"
#include "game/dialogs/level_switch.hpp"
#include "game/shell/saved_state.hpp"

namespace curio::game::dialogs {

namespace {
constexpr const char* kArrow = "spr_dialog_playchoice_arrow";
constexpr const char* kBackPlate = "spr_dialog_playchoice_button_center_back";
constexpr const char* kContinue = "str_dialog_playchoice_continue";
constexpr const char* kPlay = "str_dialog_playchoice_play";
const char* const kTracks[] = {"std", "ext"};

// The room a fresh track starts in: its first chapter's.
std::string StartRoom(const ChapterRegistry& chapters, const std::string& track) {
  // An unknown chapter gives an empty room name and not an error.
  const Chapter* first = chapters.Find(chapters.FirstOf(track));
  return first ? first->start_room : std::string();
}

void Show(engine::Object* o, bool on) {
  if (!o) return;
  o->visible = on;
  o->input = on;
}
}  // namespace

void DialogPlaychoice::Init() {
  resetprogress.clear();
  // The field is read when the hook is called, so the answer is the track last asked for, or empty
  // if there was none since Init.
  game.common.PlaychoiceResetTrack = [this] { return resetprogress; };
}

DialogPlaychoice::DialogPlaychoice(Game& game) : DialogModule(game, kDialog) {}

bool DialogPlaychoice::IsNew(const Json& c) { return !state::Flag(c, "gamestart") && !state::Flag(c, "gamewin"); }

// Both flags must be present as real booleans, so a track without "gamestart" does not count as
// finished. A won track that is being played again has "gamestart" true and is not finished
// either.
bool DialogPlaychoice::IsFinished(const Json& c) {
  const Json* win = state::Find(c, "gamewin");
  const Json* start = state::Find(c, "gamestart");
  return win && win->is_boolean() && win->get<bool>() && start && start->is_boolean() && !start->get<bool>();
}

void DialogPlaychoice::Open(const Json& param, Point) {
  NoteOpen(param);
  auto& scene = engine().scene;
  engine::Object* std_panel = scene.Find("spr_dialog_playchoice_std");
  engine::Object* ext_panel = scene.Find("spr_dialog_playchoice_ext");
  // The win of "std" alone decides the layout: with it the panels stand at -240 and 240, without
  // it "std" moves to 0 and "ext" is hidden and takes no input.
  const bool two = state::Flag(TrackCommon(game, "std"), "gamewin");
  // One panel, centred; the captions and the back plate of the two-panel layout go with it.
  if (std_panel) std_panel->x = two ? -240 : 0;
  if (ext_panel) {
    ext_panel->x = two ? 240 : 0;
    Show(ext_panel, two);
  }
  for (const char* caption : {"spr_dialog_playchoice_std_text", "spr_dialog_playchoice_ext_text"})
    if (engine::Object* o = scene.Find(caption)) o->visible = two;
  if (engine::Object* a = scene.Find(kArrow)) a->visible = two;
  if (engine::Object* b = scene.Find(kBackPlate)) b->visible = two;

  for (const char* track : kTracks) {
    const std::string t = track;
    const Json& c = TrackCommon(game, t);
    std::string label = kContinue;
    std::string room = state::Text(c, "currentroom");
    // A track with no current room uses its start room, so the picture path below still has a room
    // part.
    if (room.empty()) room = StartRoom(game.chapters, t);
    std::string picture = "assets/levels/" + state::Text(c, "chapter") + "/" + room + "/miniback";
    bool reset = true;
    // A new track overrides all three defaults: the play caption, a fixed picture per track such
    // as "playchoice_std_miniback", and a reset button without input, as there is no progress to
    // reset.
    if (IsNew(c)) {
      label = kPlay;
      picture = "assets/levels/common/playchoice/playchoice_" + t + "_miniback";
      reset = false;
    }
    if (engine::Object* o = scene.Find("txt_dialog_playchoice_" + t + "_button_play")) {
      o->text.clear();
      o->text_key = label;
    }
    if (engine::Object* o = scene.Find("spr_dialog_playchoice_" + t + "_button_reset")) o->input = reset;
    if (engine::Object* o = scene.Find("spr_dialog_playchoice_" + t + "_miniback")) o->picture = picture;
  }
}

void DialogPlaychoice::ButtonMouseDown(const std::string& button, const Json& param) {
  auto& bridge = engine().bridge();
  const std::string track = ParamText(param);
  if (button == "center") {
    bridge.Analytics("MainGameStatus", Json{{"name", "close"}});
    Close();
  } else if (button == "play") {
    if (track == "std") bridge.Analytics("MainGameStatus", Json{{"name", "continue"}});
    Play(track);
  } else if (button == "reset") {
    if (track == "std") {
      bridge.Analytics("Tutorial", Json{{"step_id", "main_game_reset"}, {"step_number", 10}});
      bridge.Analytics("MainGameStatus", Json{{"name", "reset"}});
    }
    Reset(track);
  }
}

// A finished track leaves this dialog open and asks in "finishstd" or "finishext". Otherwise the
// dialog closes before the chapter is checked, so it is gone even when no switch follows.
void DialogPlaychoice::Play(const std::string& track) {
  if (track != "std" && track != "ext") return;
  Json& c = TrackCommon(game, track);
  if (IsFinished(c)) {
    dialogs::Show(game, "common", "finish" + track, false);
    return;
  }
  const std::string chapter = state::Text(c, "chapter");
  Close();
  // A chapter that is not there leaves the saved state as it was.
  if (!CanSwitchTo(game, chapter)) return;
  // From here on the saved state changes, which is why the chapter check has to come before.
  // "gamestart" also takes the track out of the new and finished states.
  game.kelm_global()["currentprogress"] = track;
  c["gamestart"] = true;
  engine().cursor.Set(CURSOR_DEFAULT);
  game.cmn.is_inmenunow = false;
  if (OnPhone(game)) engine().bridge().Analytics("PlayDown");
  // Nothing is saved: the chapter's level load reads the state held in memory.
  game.SwitchLevel(chapter, std::nullopt);
}

void DialogPlaychoice::Reset(const std::string& track) {
  if (track != "std" && track != "ext") return;
  // Noted before the message opens, so the track is in place whatever the player answers.
  resetprogress = track;
  dialogs::Show(game, "common", "reset", false);
}

}  // namespace curio::game::dialogs
