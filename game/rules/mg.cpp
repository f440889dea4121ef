/*
 * Runs the HUD side of a mini-game and keeps its skip recharge in the `win_` entry. Init hooks the
 * methods into `cmn` and the common rules, which is how rooms and zones reach them. MiniGameShow
 * and MiniGameHide form a pair joined by `shown_`: a hide does its work only for a game that was
 * shown, and saves the fraction the next show starts from. The game-mode update and the zone
 * opening stand apart from that pair and share only the game state.
 */
#include "game/rules/mg.hpp"

#include "game/rules/common_impl.hpp"
#include "game/rules/screen_rules.hpp"
#include "game/shell/track.hpp"

namespace curio::game {

namespace {
constexpr const char* kEnterSound = "audio/aud_mgenter_sfx";
constexpr const char* kTutorialPage = "tutorial_minigame";
constexpr const char* kFrameButtonRing = "obj_hint_obj_int_frame_subroom_button";
// The multiplier a caller may give is replaced by the mode's own.
constexpr double kCasualMultiplier = 3.333333;
constexpr double kOtherMultiplier = 3.5;
const engine::Point kZoneEnd{512, 370};
}  // namespace

void MiniGameRules::Init() {
  game_.cmn.MiniGameShow = [this](const std::string& name, double m) { return MiniGameShow(name, m); };
  game_.cmn.MiniGameHide = [this](const std::string& name) { return MiniGameHide(name); };
  impl_.UpdateGameModeRules = [this] { UpdateGameMode(); };
  impl_.SaveInterfaceTimersHook = [this] { SaveInterfaceTimers(); };
  impl_.GotoSubRoom = [this](const std::string& zone, const ZoneOpenArgs& args) { GotoSubRoom(zone, args); };
  // The shell asks before it keeps a zone puzzle's skip fraction.
  impl_.Publish("MiniGameShown", [this](const engine::Args& a) {
    return Json(!a.empty() && a[0].is_string() && shown_.count(a[0].get<std::string>()) > 0);
  });
}

double MiniGameRules::GetSkipTimer(const std::string& name) {
  const Json* e = FindEntry(game_, "win_" + name);
  return e ? state::Num(*e, "skiptimer", 1) : 1;
}

void MiniGameRules::SetSkipTimer(const std::string& name, double fraction) {
  if (Json* e = WriteEntry(game_, "win_" + name)) (*e)["skiptimer"] = fraction;
}

bool MiniGameRules::MiniGameShow(const std::string& name, double skip_multiplier) {
  double m = 1;
  // The caller's value serves only as a switch: 2 or 5 alike give 3.333333 in mode 0 and 3.5 in
  // the others, while 0 or less leaves the multiplier at 1.
  if (skip_multiplier > 0) m = GameMode(game_) == 0 ? kCasualMultiplier : kOtherMultiplier;
  const std::string n = name.empty() ? ShortName(game_.room.GetCurrent()) : name;
  const std::string event = "win_" + n;
  bool started = false;
  // Only the first show starts the event and sets a full recharge. A later show keeps the saved
  // fraction, so leaving and coming back does not restart the wait.
  if (!game_.cmn.IsEventStart(event)) {
    game_.cmn.SetEventStart(event);
    SetSkipTimer(n, 1);
    started = true;
  }
  shown_.insert(n);
  Sfx(game_, kEnterSound);
  auto& ui = game_.interface;
  ui.ButtonHintHide();
  ui.InfoPanelShow();
  ui.ButtonSkipShow();
  ui.ButtonSkipReload(GetSkipTimer(n), m);
  game_.cmn.TutorialShow(kTutorialPage);
  // Comes after the skip button is set up, because a kept skip reloads that button when it plays.
  // The play itself waits at least one polling step.
  if (ScreenRules* r = ScreenRulesOf(game_)) r->hud.PlayKeptSkip(n);
  return started;
}

void MiniGameRules::SaveInterfaceTimers() {
  if (ScreenRules* r = ScreenRulesOf(game_)) r->hud.KeepSkipUnderWay();
}

bool MiniGameRules::MiniGameHide(const std::string& name) {
  const std::string n = name.empty() ? ShortName(game_.room.GetCurrent()) : name;
  const std::string event = "win_" + n;
  if (!game_.cmn.IsEventStart(event) || game_.cmn.IsEventDone(event)) return false;
  // Erasing doubles as the test: a second hide of the same game finds nothing and returns false,
  // so it cannot overwrite the saved fraction or swap the HUD again.
  if (shown_.erase(n) == 0) return false;
  auto& ui = game_.interface;
  // The fraction is read while the skip button is still up, before it is hidden.
  SetSkipTimer(n, ui.ButtonSkipGetTime());
  ui.InfoPanelHide();
  ui.ButtonSkipHide();
  ui.ButtonHintShow();
  return true;
}

void MiniGameRules::UpdateGameMode() {
  auto& eng = game_.engine;
  std::string chapter;
  if (const Json* common = state::TrackCommon(game_.kelm_global(), game_.prg.current))
    chapter = state::Text(*common, "chapter");

  const auto& rooms = game_.game.room_names;
  if (!rooms.empty()) {
    for (const auto& room : rooms) {
      // A room's short name makes the event: "rm_hall" would give "update_game_mode_hall". The
      // room on screen is called each time, even if a copy is queued.
      const std::string event = "update_game_mode_" + ShortName(room);
      // A copy already waiting for its room applies the mode in force when the room is entered; queueing
      // another at every room switch would only pile copies up.
      if (room != game_.room.GetCurrent() && game_.cmn.event_queue.Count(event) > 0) continue;
      game_.cmn.CallEventHandler(event, "");
    }
    game_.cmn.CallEventHandler("update_game_mode_" + chapter + "_inv_deploy", "");
  }

  const bool plus = ModeAllows(game_, "plus_inv");
  const std::string holder = chapter + "_inv_deploy";
  if (!eng.scene.Exists(holder)) return;
  std::vector<std::string> closeups = eng.scene.Children(holder);
  const std::string shown = game_.int_.GetCurrentInv();
  // The close-up on screen is added by name, so its markers are updated even if it does not hang
  // under the holder while open.
  if (!shown.empty()) closeups.push_back(shown);
  std::vector<std::string> markers;
  for (const auto& c : closeups) {
    const std::string item = ShortName(c);  // "deploy_inv_bag" gives "inv_bag"
    // Either marker may be missing for an item, so only existing ones are collected, and all are
    // switched in one call.
    for (const std::string& m : {item + "_plus", item + "_plus_light"})
      if (eng.scene.Exists(m)) markers.push_back(m);
  }
  if (!markers.empty()) eng.scene.SetMany(markers, "visible", plus);
}

// Clears the hint effects and the ring on the frame's button first, so they do not stay over the
// opening zone, then fills in whatever end points the caller left out.
void MiniGameRules::GotoSubRoom(const std::string& zone, const ZoneOpenArgs& args) {
  auto& eng = game_.engine;
  impl_.DeleteHintFx();
  if (eng.scene.Exists(kFrameButtonRing)) eng.scene.Delete(kFrameButtonRing);
  if (eng.settings.cheat) game_.interface.CheaterUpdateSubroom(zone);
  ZoneOpenArgs a = args;
  // Without a given start the zone grows out of the cursor's place. Without an end it settles
  // where its object stands, or at 512, 370 if the scene has no such object.
  if (!a.start) a.start = eng.cursor.PositionInScene();
  if (!a.end) {
    const engine::Object* z = eng.scene.Find(zone);
    a.end = z ? engine::Point{z->x, z->y} : kZoneEnd;
  }
  game_.subroom.Open(zone, a);
}

}  // namespace curio::game
