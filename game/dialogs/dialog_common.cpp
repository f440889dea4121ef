/*
 * Shows a message chosen by a type string and runs the operation that the clicked button names.
 * Open finds the type's row, remembers the type in current, and sets the text, buttons and frame.
 * A click brings only a button position to ButtonMouseDown, which looks the row up again by
 * current and calls the function of that name in funcs_. A click does not close the message by
 * itself: an operation calls Close where the message is to go. Operations that restart a track
 * reset and save it before they start its level.
 */
#include "game/dialogs/dialog_common.hpp"

#include <fmt/printf.h>

#include <algorithm>

#include "game/widgets/frame_grid.hpp"
#include "engine/engine.hpp"
#include "engine/json_input.hpp"
#include "game/shell/cursors.hpp"
#include "game/dialogs/level_switch.hpp"
#include "game/shell/saved_state.hpp"

namespace curio::game::dialogs {

namespace {
constexpr const char* kText = "txt_dialog_common";
constexpr const char* kFrame = "dialog_common";
constexpr const char* kButtonRow = "dialog_common_buttons";
constexpr const char* kTextKeyFormat = "str_dialog_common_%s";
constexpr const char* kLabelFormat = "str_common_%s";
constexpr const char* kUnknownType = "Message dialog: the game has no message type \"%s\"; nothing is shown";
constexpr const char* kExtra = "rm_extra";
constexpr const char* kContent = "assets/levels/menu/rm_extra/content/";
constexpr const char* kScreensaver1 =
    "assets/levels/menu/rm_extra/content/screensaver/screensaver_1/Vesperlore_Brindlemark_1.scr";
constexpr const char* kScreensaver2 =
    "assets/levels/menu/rm_extra/content/screensaver/screensaver_2/Vesperlore_Brindlemark_2.scr";
// Stands in when the extras room gives no list. The order is the track numbering, which starts at
// 1.
const char* const kMusic[] = {"main_theme", "mystical", "dangerous_moment", "strange_things", "hidden_object_theme"};

using B = DialogCommon::Button;

// A value the extras room publishes as a named operation; the fallback where that room is not loaded.
Json ExtraValue(Game& game, const char* op) {
  const std::string target = std::string(kExtra) + "." + op;
  return game.engine.modules.Resolves(target) ? game.engine.modules.CallNamed(target) : Json();
}
int ExtraNumber(Game& game, const char* op) {
  const Json v = ExtraValue(game, op);
  // Falls back to 1, the first item, when the value gives no integer.
  return engine::IntFromJson(v).value_or(1);
}

// The message types' own button rows are constants: made once and read by every instance (the phone layer adds
// rows of its own to an instance, which stand before these).
const std::map<std::string, DialogCommon::ButtonSet, std::less<>>& BaseButtons() {
  // Each row lists left, centre and right, with {} for a button that is not shown. For "quit" that
  // is a left button labelled "str_common_yes" that runs "Quit" and a right one labelled
  // "str_common_no" that runs "Close". The second string of a button must match a name in funcs_
  // exactly, case included, or the click only logs a line.
  static const auto kButtons = [] {
    auto yes = [](const char* f) { return B{"yes", f}; };
    auto no = B{"no", "Close"};
    auto ok = [](const char* f) { return B{"ok", f}; };
    return std::map<std::string, DialogCommon::ButtonSet, std::less<>>{
        {"finishstd", {yes("Finishstd"), {}, no}},
        {"finishext", {yes("Finishext"), {}, no}},
        {"noaudio", {{}, ok("NoAudio"), {}}},
        {"corrupt", {{}, ok("Corrupt"), {}}},
        {"corruptnocopy", {{}, ok("Corrupt"), {}}},
        {"corruptmissing", {{}, ok("Corrupt"), {}}},
        {"listmissing", {{}, ok("Corrupt"), {}}},
        {"quit", {yes("Quit"), {}, no}},
        {"emptyfield", {{}, ok("Close"), {}}},
        {"existprofile", {{}, ok("Close"), {}}},
        {"delprofile", {yes("DelProfile"), {}, no}},
        {"reset", {yes("Reset"), {}, no}},
        {"thxplaying", {{}, ok("ThxPlaying"), {}}},
        {"fpscheck", {yes("PerfModeOff"), {}, no}},
        {"savemusic", {yes("SaveMusic"), {}, no}},
        {"unlockextra", {{}, ok("Close"), {}}},
        {"setwallpaper", {yes("SetWallpaper"), {}, no}},
        {"saveart", {yes("SaveArt"), {}, no}},
        {"setscreen", {yes("SetScreen"), {}, no}},
        {"setscreenmac", {yes("SetWallpaper"), {}, no}},
        {"lockscreen", {{}, ok("Close"), {}}},
        {"secretunlock", {{}, ok("Close"), {}}},
        {"finishsecretroom", {yes("finishsecretroom"), {}, B{"no", "closesecretroom"}}},
        {"continuesecret", {B{"continue", "continuesecretroom"}, {}, B{"restart", "finishsecretroom"}}},
        {"unlocksecret", {{}, ok("Close"), {}}},
        {"unlockreplay", {{}, ok("Close"), {}}},
        {"unlockexpedition", {{}, ok("Close"), {}}},
        {"bonusunlock", {{}, ok("Close"), {}}},
        {"emptyroom", {ok("playroomexp"), {}, no}},
        {"storylater", {{}, ok("StoryLater"), {}}},
        {"savefailed", {{}, ok("Close"), {}}},
        {"profilemended", {{}, ok("Close"), {}}},
        {"profilemendednocopy", {{}, ok("Close"), {}}},
        {"unreadable", {{}, ok("Close"), {}}},
        {"keptdamaged", {{}, ok("Close"), {}}},
    };
  }();
  return kButtons;
}
}  // namespace

DialogCommon::DialogCommon(Game& game) : DialogModule(game, kDialog) { BuildTable(); }

void DialogCommon::BuildTable() {
  // The assignment replaces the whole table, so it has to run before AddRow puts in operations of
  // other subsystems, which it would drop.
  funcs_ = {
      {"Close", [this] { Close(); }},
      // A story that goes on in a chapter whose level is not registered: from a game, the player goes on to the
      // main menu.
      {"StoryLater",
       [this] {
         Close();
         if (!game.cmn.is_inmenunow) LevelSwitch(game, "menu", std::string("game"));
       }},
      {"Finishstd", [this] { Finishstd(); }},
      {"Finishext", [this] { Finishext(); }},
      {"Reset", [this] { Reset(); }},
      {"NoAudio", [this] { NoAudio(); }},
      {"Corrupt", [this] { Corrupt(); }},
      {"Quit", [this] { Quit(); }},
      {"PerfModeOff", [this] { PerfModeOff(); }},
      {"ThxPlaying", [this] { ThxPlaying(); }},
      {"SaveMusic", [this] { SaveMusic(); }},
      {"SetWallpaper", [this] { SetWallpaper(); }},
      {"SaveArt", [this] { SaveArt(); }},
      {"SetScreen", [this] { SetScreen(); }},
      {"playroomexp", [this] { playroomexp(); }},
      {"finishsecretroom", [this] { finishsecretroom(); }},
      {"closesecretroom", [this] { closesecretroom(); }},
      {"continuesecretroom", [this] { continuesecretroom(); }},
      {"DelProfile",
       [this] {
         if (game.common.ProfileDelete)
           game.common.ProfileDelete();
         else
           Close();
       }},
  };
}

// Clears what belongs to a shown message but keeps added rows and their operations. The two hooks
// hold a plain pointer to this object, so they must not be called once it is gone.
void DialogCommon::Init() {
  current.reset();
  shown_ = false;
  DialogCommon* self = this;
  game.common.ResetSecretroom = [self] { self->ResetSecretroom(); };
  game.common.AddMessageRow = [self](const std::string& type, const MessageRow& row,
                                     std::map<std::string, std::function<void()>> funcs) {
    self->AddRow(type, row, std::move(funcs));
  };
}

// Null means an unknown type. The pointer leads into a std::map, so it stays good while rows of
// other types are added; adding the same type again changes the row it points to.
const DialogCommon::ButtonSet* DialogCommon::Row(std::string_view type) const {
  if (auto it = added_rows_.find(type); it != added_rows_.end()) return &it->second;
  const auto& base = BaseButtons();
  auto it = base.find(type);
  return it == base.end() ? nullptr : &it->second;
}

// Added operations share one table with the built-in ones: a function named "Close" here would
// replace the one that every row naming "Close" runs.
void DialogCommon::AddRow(const std::string& type, ButtonSet set, std::map<std::string, std::function<void()>> funcs) {
  added_rows_[type] = std::move(set);
  for (auto& [name, fn] : funcs) funcs_[name] = std::move(fn);
}

// A text 100 high gives 170 with the border; one of 40 gives 110 and is raised to 150; one of 600
// gives 670 and is cut to 500.
double DialogCommon::FrameHeight(double text_height) {
  return std::min(MAX_H, std::max(MIN_H, text_height + GRID_BORDER_H));
}

// Moves down by half of what the frame gains over MIN_H: 73 at 150, 123 at 250 and 248 at 500, the
// tallest frame.
double DialogCommon::ButtonRowY(double frame_height) { return 73 + (frame_height - MIN_H) / 2; }

void DialogCommon::Open(const Json& param, Point) {
  auto& e = engine();
  const std::string type = ParamText(param);
  const ButtonSet* row = Row(type);
  if (!row) {
    e.log.Write(fmt::sprintf(kUnknownType, type));
    e.trace.Note("dialog", "refused common " + type);
    // A window this opening pushed goes again; a message already on screen stays as it was.
    if (!shown_) HideWindow();
    return;
  }
  // Set only once the row is found, so a refused type leaves the buttons of a message still on
  // screen with their own operations.
  current = type;
  shown_ = true;
  NoteOpen(param);
  if (engine::Object* t = e.scene.Find(kText)) {
    t->text.clear();
    t->text_key = fmt::sprintf(kTextKeyFormat, type);
    t->visible = true;
  }
  const ButtonSet& set = *row;
  const std::optional<Button>* at[3] = {&set.left, &set.center, &set.right};
  Game* g = &game;
  for (size_t i = 0; i < kPositions.size(); ++i) {
    const std::string pos = kPositions[i];
    const std::string button = "dialog_common_button_" + pos;
    engine::Object* b = e.scene.Find(button);
    if (!b) continue;
    if (*at[i]) {
      if (engine::Object* label = e.scene.Find("txt_dialog_common_button_" + pos)) {
        label->text.clear();
        label->text_key = fmt::sprintf(kLabelFormat, (*at[i])->text);
      }
      // Carries the position and not the operation, so a click runs whatever the row of current
      // names at that moment.
      engine::Scene::Bind(*b, engine::Trigger::Down, engine::Handler([g, pos](const engine::PointerEvent&) {
        RouteClick(*g, kDialog, pos, Json());
        return Json();
      }));
      b->visible = true;
      b->active = true;
      b->input = true;
    } else {
      // Takes away the handler that an earlier message may have bound to this position.
      b->triggers.erase(engine::Trigger::Down);
      b->visible = false;
      b->input = false;
    }
  }
  // Measured after the new text key is set, since the frame has to fit this message and not the
  // last one.
  const double h = FrameHeight(e.scene.TextSize(kText).y);
  game.interface.FrameGridSet(kFrame,
                              GridParams::Of(GRID_FIXED_W, h, {GRID_CORNER_W, GRID_CORNER_H, GRID_MID_W, GRID_MID_H}));
  if (engine::Object* r = e.scene.Find(kButtonRow)) r->y = ButtonRowY(h);
}

void DialogCommon::ButtonMouseDown(const std::string& button, const Json&) {
  if (!current) return;
  const ButtonSet* row = Row(*current);
  if (!row) return;
  const std::optional<Button>* b = button == "left"     ? &row->left
                                   : button == "center" ? &row->center
                                   : button == "right"  ? &row->right
                                                        : nullptr;
  if (!b || !*b) return;
  auto fn = funcs_.find((*b)->func);
  if (fn == funcs_.end()) {
    engine().log.Write("Message dialog: no operation " + (*b)->func + " for " + *current);
    return;
  }
  // The operation may reopen the dialog or switch the level: run a copy.
  std::function<void()> run = fn->second;
  run();
}

void DialogCommon::Close() {
  // current keeps the type; only shown_ says that no message is up, which lets Open hide the
  // window again when it refuses a type.
  shown_ = false;
  wallpaper_choice.reset();
  HideWindow();
}

// ---- story replay and track reset ----

void DialogCommon::TrackReplay(const std::string& type, bool reset_openho) {
  auto& e = engine();
  Json& g = game.kelm_global();
  if (reset_openho) g["openho"] = Json{{"open_status", "closed"}, {"previous_ho_name", "empty"}};
  // Set before the gamemode dialog is shown: its centre button reads this key to learn which track
  // to start.
  g["currentprogress"] = type;
  // A copy, because ProgressReset resets the very track these values come from while it is given
  // them to keep.
  const Json kept = TrackCommon(game, type);
  game.common.ProgressReset(type, kept);
  SaveProfiles(game);
  Close();
  if (!e.settings.free_to_play) {
    Show(game, "gamemode", "newgame", false);
    return;
  }
  if (OnPhone(game)) e.bridge().Analytics("PlayDown");
  Json& track = TrackCommon(game, type);
  const std::string chapter = state::Text(track, "chapter");
  // A chapter that cannot be opened leaves the message closed and the reset already saved, with
  // gamestart not set here.
  if (!CanSwitchTo(game, chapter)) return;
  track["gamestart"] = true;
  game.SwitchLevel(chapter, std::nullopt);
}

void DialogCommon::Finishstd() { TrackReplay("std", false); }
void DialogCommon::Finishext() { TrackReplay("ext", false); }

void DialogCommon::Reset() {
  const std::string asked = game.common.PlaychoiceResetTrack();
  TrackReplay(asked.empty() ? "std" : asked, true);
}

// ---- start-up notices ----

void DialogCommon::NoAudio() {
  Close();
  game.common.SetWindowFlag(true);
  game.common.ProfileSet(engine().profiles.Current(), false);
}

void DialogCommon::Corrupt() {
  Close();
  auto& profiles = engine().profiles;
  // The player has now seen the message: a damaged profile list gives way to the profiles found in the folder.
  profiles.DamageReported();
  // Asked after DamageReported, which can change the list. With no profile at all there is nothing
  // to set, so the player must add one first, in a mode without a cancel button.
  if (profiles.List().empty()) {
    Show(game, "addprofile", "new", false);
    return;
  }
  game.common.ProfileSet(profiles.Current(), false);
}

// ---- small operations ----

void DialogCommon::Quit() {
  auto& e = engine();
  e.trace.Note("application", "quit");
  if (e.settings.platform == "android")
    e.bridge().Exit();
  else
    e.bus.Send(Command_Level_Quit);
}

void DialogCommon::PerfModeOff() {
  engine().settings.performance_mode = true;
  Close();
}

void DialogCommon::ThxPlaying() { Close(); }

void DialogCommon::playroomexp() {
  if (game.common.ExpeditionOpenRoom) game.common.ExpeditionOpenRoom();
  Close();
}

// ---- gallery files ----

void DialogCommon::SaveMusic() {
  std::vector<std::string> tracks(std::begin(kMusic), std::end(kMusic));
  const Json list = ExtraValue(game, "music");
  // Only a non-empty array replaces the built-in names, so tracks has at least one entry from here
  // on.
  if (list.is_array() && !list.empty()) {
    tracks.clear();
    for (const Json& t : list) tracks.push_back(ParamText(t));
  }
  int n = ExtraNumber(game, "music_current");
  if (n <= 0) n = 1;
  if (n > static_cast<int>(tracks.size())) {
    engine().log.Write("SaveMusic: no gallery track " + std::to_string(n));
  } else {
    // n counts from 1: 2 takes tracks[1], which is "mystical" in the built-in list. The checks
    // above keep the index inside the vector.
    engine().profiles.CopyToDocuments(std::string(kContent) + "Vesperlore_" + tracks[n - 1] + ".mp3");
  }
  Close();
}

void DialogCommon::SetWallpaper() {
  // Read before Close, which forgets wallpaper_choice.
  const int n = wallpaper_choice.value_or(ExtraNumber(game, "wallpaper_current_big"));
  engine().profiles.CopyToDocuments(std::string(kContent) + "wallpaper_" + std::to_string(n));
  Close();
}

void DialogCommon::SaveArt() {
  engine().profiles.CopyToDocuments(std::string(kContent) + "art_" +
                                    std::to_string(ExtraNumber(game, "art_current_big")));
  Close();
}

void DialogCommon::SetScreen() {
  const std::string n = game.cmn.GetCurrentScreensaver();
  // Any answer other than "2" installs the first one.
  engine().profiles.InstallScreensaver(n == "2" ? kScreensaver2 : kScreensaver1);
  Close();
}

// ---- prompts of the timed morphing search ----

void DialogCommon::ResetSecretroom() {
  auto& e = engine();
  if (engine::Object* t = e.scene.Find(kText)) t->more.edit().params[0] = t->more.edit().params[1] = "";
  Json& scr = TrackCommon(game, "scr");
  scr["gamestart"] = false;
  scr["gamewin"] = false;
  game.cmn.ResetSecretroom();
  // Copied after both flags are cleared, so the values handed to ProgressReset to keep no longer
  // say started or won.
  const Json kept = scr;
  game.common.ProgressReset("scr", kept);
  SaveProfiles(game);
}

void DialogCommon::StartSecretSearch() {
  Json& scr = TrackCommon(game, "scr");
  // The search plays its own level, whatever its track says, so a story chapter named there cannot move the story.
  const std::string chapter = game.chapters.FirstOf("scr");
  // The search's level is not part of this game: the player stays where he is.
  if (!CanSwitchTo(game, chapter)) {
    Close();
    return;
  }
  // Written only after CanSwitchTo agrees, so a refused search leaves currentprogress and the menu
  // flag as they were.
  scr["gamestart"] = true;
  game.kelm_global()["currentprogress"] = "scr";
  engine().cursor.Set(CURSOR_DEFAULT);
  game.cmn.is_inmenunow = false;
  game.SwitchLevel(chapter, std::nullopt);
  Close();
}

void DialogCommon::finishsecretroom() {
  // The reset must come first: it sets gamestart to false, and StartSecretSearch then sets it to
  // true.
  ResetSecretroom();
  StartSecretSearch();
}

void DialogCommon::closesecretroom() {
  ResetSecretroom();
  game.SwitchLevel("menu", std::string("extra"));
  Close();
}

void DialogCommon::continuesecretroom() {
  // Only the two text parameters are emptied; unlike in finishsecretroom, the track's progress is
  // not reset.
  if (engine::Object* t = engine().scene.Find(kText)) t->more.edit().params[0] = t->more.edit().params[1] = "";
  StartSecretSearch();
}

}  // namespace curio::game::dialogs
