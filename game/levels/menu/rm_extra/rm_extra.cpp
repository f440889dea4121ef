/*
 * Runs the extras room: BindControls ties scene objects to handlers, and the handlers open levels,
 * bonus rooms, dialogs or sub-screens. The level buttons first test the stored win flags and then
 * CanSwitchTo, so a refused press changes no stored progress. A sub-screen opens in steps:
 * UpdateExtraScr narrows the input, UpdateExtraScrEnd locks it and swaps the roots, and a delayed
 * callback runs SetTabClick and ActivateExtraScr, which unlocks it. Roots not on show are parked
 * under the hidden hub. Object names are built from the screen names, so the scene and the tables
 * here must agree.
 */
#include "game/levels/menu/rm_extra/rm_extra.hpp"

#include "engine/engine.hpp"
#include "game/dialogs/dialog_playchoice.hpp"
#include "game/dialogs/dialog_service.hpp"
#include "game/dialogs/level_switch.hpp"
#include "game/levels/menu/bonus_room.hpp"
#include "game/levels/menu/bonus_visit.hpp"
#include "game/levels/menu/menu_util.hpp"
#include "game/shell/cursors.hpp"
#include "game/shell/mod_common.hpp"
#include "game/shell/saved_state.hpp"

namespace curio::game {

namespace {
constexpr const char* kRoomsHub = "rooms_hub";
constexpr const char* kHub = "hub_extra";
constexpr const char* kEnv = "audio/aud_rm_extra_env";
constexpr const char* kEnterSound = "audio/aud_menter";
constexpr const char* kClickSound = "audio/aud_click_menu";
constexpr const char* kDoorSound = "audio/aud_click_menu_closedoor";
constexpr const char* kMainRoot = "obj_extra_playextra";
constexpr const char* kButtons = "obj_extra_buttons";
constexpr double kHover = 0.3, kTitle = 0.5;
// Screens by index; screen 4 counts as the current one.
const char* const kScreens[] = {"", "art", "music", "wallpaper", "playextra", "archive"};
// The highest valid screen index, not the array length: index 0 is an empty entry, so the six
// entries give screens 1 to 5.
constexpr int kScreenCount = 5;
// The bonus-room buttons that a sub-screen's opening takes the input from.
const char* const kRoomButtons[] = {"obj_extra_button_collectibles", "obj_extra_button_screensavers",
                                    "obj_extra_button_achievments"};

// One row ties a button to its bonus room: `button` is the scene object to press, `hover` the name
// Hover builds the highlight from, `room` the key for bonus_loaded_ and EnterBonusRoom, and `path`
// the name the module registry loads.
struct BonusRoom {
  const char* button;
  const char* hover;
  const char* room;
  const char* path;
};
// The button and hover names spell "achievments" while the room and path spell "achievements".
// Both are lookup keys, so changing one spelling here alone would break the match with the scene
// or the registry.
constexpr BonusRoom kBonusRooms[] = {
    {"obj_extra_button_collectibles", "collectibles", "rm_collectibles",
     "assets/levels/menu/rm_collectibles/mod_collectibles"},
    {"obj_extra_button_screensavers", "screensavers", "rm_screensavers",
     "assets/levels/menu/rm_screensavers/mod_screensavers"},
    {"obj_extra_button_achievments", "achievments", "rm_achievements",
     "assets/levels/menu/rm_achievements/mod_achievements"},
    {"obj_extra_button_secretroom", "secretroom", "rm_secretroom", "assets/levels/menu/rm_secretroom/mod_secretroom"},
};

// Delayed callbacks keep the Game pointer and look the module up again here when they run, so each
// must test the result for null.
RmExtra* Self(Game& g) { return g.engine.modules.Get<RmExtra>(RmExtra::kName); }

// An index outside 1 to 5 gives an empty name instead of reading past the array. Screen(2) is
// "music", so TabButton(2) is "obj_extra_button_music".
std::string Screen(int n) { return n >= 1 && n <= kScreenCount ? kScreens[n] : ""; }
std::string TabButton(int n) { return "obj_extra_button_" + Screen(n); }

// A story lock's or a switch's level: the track's `chapter`, as every level load writes it.
std::string TrackLevel(Game& game, const std::string& type) {
  const std::string level = state::Text(dialogs::TrackCommon(game, type), "chapter");
  // With no chapter stored, the name is built from the type: "ext" gives "levelext".
  return level.empty() ? "level" + type : level;
}

// A post-game mode's level is its own, whatever its track says: a story chapter named there would be played in
// its own track and move the story.
std::string ModeLevel(Game& game, const std::string& type) { return game.chapters.FirstOf(type); }

bool Won(Game& game, const std::string& type) { return state::Flag(dialogs::TrackCommon(game, type), "gamewin"); }
}  // namespace

RmExtra::RmExtra(Game& game) : RoomModule(game, kName) {
  Declare({RoomOp::Init, RoomOp::Open, RoomOp::Close});
  // What the message dialogs read of the current track, wallpaper and art picture.
  Publish("music", [](const engine::Args&) {
    Json list = Json::array();
    for (const char* name : kTrackNames) list.push_back(name);
    return list;
  });
  Publish("music_current", [this](const engine::Args&) { return Json(music_current); });
  Publish("wallpaper_current_big", [this](const engine::Args&) { return Json(wallpaper_current_big); });
  Publish("art_current_big", [this](const engine::Args&) { return Json(art_current_big); });
  // The index is changed from outside through this call; a missing or non-integer argument leaves
  // it as it was.
  Publish("SetWallpaperCurrentBig", [this](const engine::Args& args) {
    if (!args.empty() && args[0].is_number_integer()) wallpaper_current_big = args[0].get<int>();
    return Json();
  });
}

void RmExtra::Init() {
  auto& e = engine();
  // When the rooms hub exists the room is hung under it; otherwise the room is defined directly.
  if (e.scene.Exists(kRoomsHub))
    e.scene.Attach(kName, kRoomsHub);
  else
    game.room.Define(kName);
  // The hub is created once and kept invisible, so a root attached to it leaves the screen without
  // being destroyed.
  if (!e.scene.Exists(kHub)) e.scene.Create(kHub, engine::Scene::kRoomHub).visible = false;
  tab_current_ = kMainScreen;
  // Forgetting the loaded rooms makes OpenBonusRoom load and initialise each one again at its next
  // use after this Init.
  bonus_loaded_.clear();
  music_current = wallpaper_current_big = art_current_big = 1;
  music_is_play = false;
  // Pages and pictures count from 1, so both galleries start on page 1.
  art_current = {{"art", 1}, {"wallpaper", 1}};
  big_pos_ = {{"art", {0, 0}}, {"wallpaper", {0, 0}}};
  big_shown_.clear();
  first_music_ = true;
  BindControls();
  VolumeInput();
}

void RmExtra::Open() {
  menu::StopAllMus(game);
  menu::StopAllEnv(game);
  menu::PlayAudio(game, "env", kEnv, true);
}

void RmExtra::Close() {
  // The music stops wherever the room is left for (the main menu's or a bonus room's entry stops it): the player
  // must not go on showing a track as playing.
  if (music_is_play) StoppedLooks();
}

// Handlers take the room as an argument instead of capturing `this`; the small lambdas below only
// fix the trigger and the cursor or highlight that goes with it. Names and loop values are
// captured by copy, since the handlers run long after the loops end.
void RmExtra::BindControls() {
  auto& e = engine();
  auto bind = [this](const std::string& object, engine::Trigger t, std::function<void(RmExtra&)> fn) {
    bonus::Bind<RmExtra>(game, object, t, std::move(fn));
  };
  auto hover = [&bind](const std::string& object, const std::string& name, const std::string& screen = {}) {
    bind(object, engine::Trigger::Enter, [name, screen](RmExtra& r) { r.Hover(name, true, screen); });
    bind(object, engine::Trigger::Leave, [name, screen](RmExtra& r) { r.Hover(name, false, screen); });
  };
  auto hand = [&bind](const std::string& object) {
    bind(object, engine::Trigger::Enter, [](RmExtra& r) { menu::SetCursor(r.game, CURSOR_HAND); });
    bind(object, engine::Trigger::Leave, [](RmExtra& r) { menu::SetCursor(r.game, CURSOR_DEFAULT); });
  };
  auto press = [&bind](const std::string& object, std::function<void(RmExtra&)> fn) {
    bind(object, engine::Trigger::Down, std::move(fn));
  };

  // The main screen.
  press("obj_extra_button_playextra", [](RmExtra& r) { r.Play(); });
  hover("obj_extra_button_playextra", "playextra");
  press("obj_extra_button_archive", [](RmExtra& r) { r.ButtonReplayroom(); });
  hover("obj_extra_button_archive", "archive");
  press("obj_extra_button_expedition", [](RmExtra& r) { r.ButtonExpeditionroom(); });
  hover("obj_extra_button_expedition", "expedition");
  for (const BonusRoom& b : kBonusRooms) {
    const std::string room = b.room;
    press(b.button, [room](RmExtra& r) { r.OpenBonusRoom(room); });
    hover(b.button, b.hover);
  }
  // The first opening of the music player also highlights track 1.
  press("obj_extra_button_music", [](RmExtra& r) {
    r.UpdateExtraScr(kMusic);
    // The flag is still true here on the first opening because SetTabClick clears it only in the
    // delayed callback. The handler SetTabClick then binds calls UpdateExtraScr alone, so the
    // highlight is not repeated.
    if (r.first_music_) r.AnimButtons(1);
  });
  hover("obj_extra_button_music", "music");
  press("obj_extra_button_wallpapers", [](RmExtra& r) { r.UpdateExtraScr(kWallpaper); });
  hover("obj_extra_button_wallpapers", "wallpapers");
  press("obj_extra_button_close", [](RmExtra& r) { r.ButtonDownExit(); });
  hover("obj_extra_button_close", "close");
  press("obj_extra_button_menu", [](RmExtra& r) { r.ButtonDownExit(); });
  bind("obj_extra_button_menu", engine::Trigger::Enter, [](RmExtra& r) { r.MenuHover(true); });
  bind("obj_extra_button_menu", engine::Trigger::Leave, [](RmExtra& r) { r.MenuHover(false); });

  // The music player.
  for (int n = 1; n <= kTracks; ++n) {
    const std::string row = "obj_extra_music_track_" + std::to_string(n);
    press(row, [n](RmExtra& r) { r.ButtonPlayCurrentTrack(n); });
    hand(row);
  }
  press("obj_extra_button_play_track", [](RmExtra& r) { r.ButtonPlayTrack(); });
  press("obj_extra_button_next_track", [](RmExtra& r) { r.ButtonNextTrack(); });
  press("obj_extra_button_prev_track", [](RmExtra& r) { r.ButtonPrevTrack(); });
  press("obj_extra_button_volume_up", [](RmExtra& r) { r.ButtonVolumeUp(); });
  press("obj_extra_button_volume_down", [](RmExtra& r) { r.ButtonVolumeDown(); });
  for (const char* b : {"obj_extra_button_play_track", "obj_extra_button_next_track", "obj_extra_button_prev_track",
                        "obj_extra_button_volume_up", "obj_extra_button_volume_down"})
    hand(b);
  press("obj_extra_music", [](RmExtra& r) { r.ButtonDownExtra(); });
  press("obj_extra_music_button_close", [](RmExtra& r) { r.ButtonDownExtra(); });
  hover("obj_extra_music_button_close", "close", "music");
  if (e.scene.Exists("tmr_extra_anim"))
    bind("tmr_extra_anim", engine::Trigger::End, [](RmExtra& r) {
      // The callback is moved into a local before it runs, so it can store a new anim_end_ for the
      // next timer run without destroying the function being executed.
      if (auto end = std::move(r.anim_end_)) end();
    });

  // The galleries.
  for (const std::string gallery : {"wallpaper", "art"}) {
    for (int i = 1; i <= kPictures; ++i) {
      const std::string thumb = "spr_extra_" + gallery + "_" + std::to_string(i);
      press(thumb, [gallery, i](RmExtra& r) { r.PictureBig(gallery, i); });
      hand(thumb);
    }
    for (const auto& [side, step] : {std::pair{"left", -1}, std::pair{"right", 1}}) {
      const std::string arrow = "spr_extra_button_" + gallery + "_arrow_" + side;
      // `step = step` makes a copy under its own name, because a structured binding cannot be
      // captured directly before C++20.
      press(arrow, [gallery, step = step](RmExtra& r) { r.ChangePage(step, gallery); });
      hover(arrow, gallery + "_arrow_" + side);
    }
    press("obj_extra_" + gallery + "_button_close", [](RmExtra& r) { r.ButtonDownExtra(); });
    hover("obj_extra_" + gallery + "_button_close", "close", gallery);
  }
  press("spr_extra_wallpaper_big", [](RmExtra& r) { r.ButtonDownWallpaperBig(); });
  hand("spr_extra_wallpaper_big");
  press("obj_extra_wallpaper", [](RmExtra& r) { r.ButtonDownExtra(); });
  hand("obj_extra_wallpaper");
  // The sprite and the object around it both get the handler, so a press on either one sets the
  // wallpaper.
  for (const char* b : {"spr_extra_button_setwallpaper", "obj_extra_button_setwallpaper"}) {
    press(b, [](RmExtra& r) { r.Setwallpaper(); });
    hover(b, "setwallpaper");
  }
  press("obj_extra_button_saveart", [](RmExtra& r) { r.Saveart(); });
  hover("obj_extra_button_saveart", "saveart");
}

// `in` is true on enter and false on leave, and the same fades run in opposite directions.
// `screen` is given for buttons that belong to a sub-screen and changes only the name of the
// highlight.
void RmExtra::Hover(const std::string& name, bool in, const std::string& screen) {
  auto& e = engine();
  // "music" alone gives "spr_extra_button_music_focus", while "close" with screen "music" gives
  // "spr_extra_music_button_close_focus".
  const std::string focus =
      screen.empty() ? "spr_extra_button_" + name + "_focus" : "spr_extra_" + screen + "_button_" + name + "_focus";
  menu::SetCursor(game, in ? CURSOR_HAND : CURSOR_DEFAULT);
  // Close buttons and arrows swap two pictures: the plain one fades out as the highlight fades in,
  // and back on leave. They return early, so they make no enter sound.
  if (name == "close" || name.find("arrow") != std::string::npos) {
    bonus::FadeHighlight(e, focus, in, kHover);
    bonus::Fade(e, "spr_extra_" + name, in ? 1 : 0, in ? 0 : 1, kHover, 0);
    return;
  }
  if (in) menu::Sfx(game, kEnterSound);
  bonus::Fade(e, focus, in ? 0 : 1, in ? 1 : 0, kHover, 0);
}

void RmExtra::MenuHover(bool in) {
  // The menu button shows its cursor in every game mode.
  engine().cursor.Set(in ? CURSOR_DOWN : CURSOR_DEFAULT);
  bonus::FadeHighlight(engine(), "spr_extra_button_menu_focus", in, kHover);
}

void RmExtra::ButtonDownExit() {
  menu::Sfx(game, kDoorSound);
  game.common.GotoRoom("rm_menu", 1, true);
}

// Three outcomes are tested in order: an unwon "std" track shows the lock dialog, a won "ext"
// track that is not marked as started shows the reset dialog, and anything else loads the level.
void RmExtra::Play() {
  menu::Sfx(game, kClickSound);
  menu::SetCursor(game, CURSOR_DEFAULT);
  if (!Won(game, "std")) {
    game.common.DialogWindowShow("common", "unlockextra", false);
    return;
  }
  Json& ext = dialogs::TrackCommon(game, "ext");
  // The reset dialog must know which track to clear, so resetprogress is set before the window is
  // shown. A track won but still marked as started skips this and goes on to its level.
  if (Won(game, "ext") && !state::Flag(ext, "gamestart")) {
    if (auto* choice = engine().modules.Get<dialogs::DialogPlaychoice>(
            dialogs::DialogModuleName(dialogs::DialogPlaychoice::kDialog)))
      choice->resetprogress = "ext";
    game.common.DialogWindowShow("common", "reset", true);
    return;
  }
  const std::string level = TrackLevel(game, "ext");
  // A level that is not there leaves the player here with the stored state as it was.
  if (!dialogs::CanSwitchTo(game, level)) return;
  // The current track and its start mark are stored before SwitchLevel, so the level is loaded
  // with "ext" already selected.
  game.kelm_global()["currentprogress"] = "ext";
  ext["gamestart"] = true;
  menu::SetCursor(game, CURSOR_DEFAULT);
  game.cmn.is_inmenunow = false;
  game.SwitchLevel(level, std::nullopt);
  engine().bridge().Analytics("PlayPG", Json{{"paidgame_type", "bg"}, {"paidgame_id", level}});
}

// Needs the "ext" win, not just "std". Unlike Play, it writes neither currentprogress nor
// gamestart, so the story track keeps its place.
void RmExtra::ButtonReplayroom() {
  menu::Sfx(game, kClickSound);
  menu::SetCursor(game, CURSOR_DEFAULT);
  if (!Won(game, "ext")) {
    game.common.DialogWindowShow("common", "unlockreplay", false);
    return;
  }
  const std::string level = ModeLevel(game, "rpl");
  if (!dialogs::CanSwitchTo(game, level)) return;
  Json fields = {{"paidgame_id", level}};
  // "levelrpl" has no prefix: the type is left out.
  if (const std::string type = Common::GetObjectPrefix(level); !type.empty()) fields["paidgame_type"] = type;
  engine().bridge().Analytics("PlayPG", fields);
  game.SwitchLevel(level, std::nullopt);
}

void RmExtra::ButtonExpeditionroom() {
  menu::Sfx(game, kClickSound);
  menu::SetCursor(game, CURSOR_DEFAULT);
  if (!Won(game, "ext")) {
    game.common.DialogWindowShow("common", "unlockexpedition", false);
    return;
  }
  const std::string level = ModeLevel(game, "exp");
  if (!dialogs::CanSwitchTo(game, level)) return;
  game.SwitchLevel(level, std::nullopt);
}

// Loads the room's module on first use, then enters the room. The entry happens after the loop, so
// it also runs when the module was loaded earlier or when its path is not registered.
void RmExtra::OpenBonusRoom(const std::string& room) {
  menu::Sfx(game, kClickSound);
  for (const BonusRoom& b : kBonusRooms) {
    // Indexing the map adds a false entry for a room not seen before, which reads as not loaded.
    if (room != b.room || bonus_loaded_[room]) continue;
    auto& modules = engine().modules;
    if (!modules.Registered(b.path)) break;
    if (auto* m = dynamic_cast<GameModule*>(modules.Load(b.path))) {
      m->Init();
      // Marked only after Init has run, so a load that yields no GameModule is tried again at the
      // next press.
      bonus_loaded_[room] = true;
    }
  }
  menu::EnterBonusRoom(game, room);
}

// `n` is an index into kScreens. The room's ambience stops for the music player, and the gallery
// that is not being opened is parked, both before the test for the current screen.
void RmExtra::UpdateExtraScr(int n) {
  auto& e = engine();
  if (n == kMusic) menu::StopAudio(game, "env", kEnv, 0.5);
  if (n == 1) e.scene.Attach("obj_extra_wallpaper", kHub);
  if (n == kWallpaper) e.scene.Attach("obj_extra_art", kHub);
  if (n == tab_current_) return;
  // For the music tab this removes the press handler while the screen opens; SetTabClick binds a
  // new one when the opening ends.
  e.scene.Unbind(TabButton(n), engine::Trigger::Down);
  menu::Sfx(game, kClickSound);
  for (const char* b : kRoomButtons) bonus::SetInput(e, b, false);
  for (int s = 1; s <= kScreenCount; ++s)
    if (s != n) bonus::SetInput(e, TabButton(s), false);
  UpdateExtraScrEnd(n);
}

void RmExtra::UpdateExtraScrEnd(int n) {
  auto& e = engine();
  // ActivateExtraScr releases this lock from the `end` callback below, so any change must keep
  // that callback running on both branches.
  game.int_.Lock(true);
  const std::string root = "obj_extra_" + Screen(n);
  if (engine::Object* o = e.scene.Find(root)) {
    // Flags are set before the root is attached to the room, then its alpha goes from 0 to 1 with
    // zero duration, so the screen appears at once.
    o->visible = o->active = o->input = true;
    e.scene.Attach(root, kName);
    o->alpha = 0;
    bonus::Fade(e, root, 0, 1, 0, 0);
  }
  Game* g = &game;
  auto end = [g, n, root] {
    RmExtra* r = Self(*g);
    if (!r) return;
    r->SetTabClick(n);
    r->ActivateExtraScr(true, root);
  };
  const std::string title = "txt_extra_" + Screen(n);
  // The scale stays at 1 throughout: the animation serves as a delay of kTitle seconds that ends
  // in the callback. Without a title object WaitAndRun gives the same 0.5 second wait.
  if (e.scene.Exists(title))
    e.anim.Play(title, engine::Keyframes::Of(engine::Prop::Scale, 0, {{0, {1, 1}}, {kTitle, {1, 1}}}), end);
  else
    game.cmn.WaitAndRun(Action("rm_extra_title", end), kTitle);
  const double from = e.scene.Exists(root) ? e.scene.At(root).alpha : 1;
  // The main root is hidden and moved to the hub only in the fade's callback, so it stays in the
  // room until the fade is done.
  bonus::Fade(e, kMainRoot, from, 0, 0, 0, [g] {
    auto& en = g->engine;
    if (engine::Object* o = en.scene.Find(kMainRoot)) {
      o->visible = false;
      o->input = false;
      en.scene.Attach(kMainRoot, kHub);
    }
  });
}

void RmExtra::SetTabClick(int n) {
  if (n == kMusic) first_music_ = false;
  auto& e = engine();
  const std::string tab = TabButton(n);
  engine::Object* o = e.scene.Find(tab);
  if (!o) return;
  Game* g = &game;
  engine::Scene::Bind(*o, engine::Trigger::Down, engine::Handler([g, n](const engine::PointerEvent&) {
    if (RmExtra* r = Self(*g)) r->UpdateExtraScr(n);
    return Json();
  }));
}

// `input` governs only the button group and the given root. The tabs, apart from the wallpaper
// one, and the room buttons are switched back on whatever its value, undoing what UpdateExtraScr
// turned off.
void RmExtra::ActivateExtraScr(bool input, const std::string& root) {
  auto& e = engine();
  for (int s = 1; s <= kScreenCount; ++s)
    if (Screen(s).find("wallpaper") == std::string::npos) bonus::SetInput(e, TabButton(s), true);
  for (const char* b : kRoomButtons) bonus::SetInput(e, b, true);
  bonus::SetInput(e, kButtons, input);
  if (!root.empty()) bonus::SetInput(e, root, input);
  game.int_.Lock(false);
}

}  // namespace curio::game
