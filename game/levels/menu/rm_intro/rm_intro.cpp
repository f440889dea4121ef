/*
 * Plays the start-up sequence: notification permission, the platform's go-ahead, consent, the
 * logos, a loading screen while a free-to-play start is not ready, the intro video and then the
 * main menu. Each step ends by starting an animation, timer or dialog whose callback begins the
 * next, and those callbacks look the room up again through Self. `counter` is the 1-based number
 * of the logo on show and decides when the video follows. The logo's input flag and video_ending_
 * keep a step from running twice. A lost connection shows a failure panel whose button enters the
 * room afresh.
 */
#include "game/levels/menu/rm_intro/rm_intro.hpp"

#include <algorithm>
#include <cmath>

#include "game/widgets/frame_grid.hpp"
#include "engine/engine.hpp"
#include "game/levels/menu/menu_util.hpp"
#include "game/dialogs/dialog_service.hpp"
#include "game/shell/saved_state.hpp"

namespace curio::game {

namespace {
constexpr const char* kLogo = "spr_intro_logo";
constexpr const char* kLogoArea = "obj_intro_logo";
constexpr const char* kBlack = "spr_intro_black";
constexpr const char* kSoundLayer = "obj_intro_sound";
constexpr const char* kBird = "anm_intro_sound_bird";
constexpr const char* kWarning = "txt_intro_warninig";
constexpr const char* kSoundPicture = "spr_intro_sound";
constexpr const char* kAnims = "obj_intro_anims";
constexpr const char* kLogoMusic = "obj_intro_logo_music";
constexpr const char* kLoadingRoot = "obj_intro_logo_loading_root";
constexpr const char* kLoadingBack = "spr_intro_logo_loading_back";
constexpr const char* kSpinner = "spr_intro_logo_loading_root_loading";
constexpr const char* kLoadingText = "txt_menu_loading_";
constexpr const char* kLoadingObject = "obj_menu_loading";
constexpr const char* kDbgInfo = "obj_intro_dbg_info";
constexpr const char* kDbgBack = "grd_menu_dbg_info_back";
constexpr const char* kDbgFrame = "menu_dbg_info_back";
constexpr const char* kVersionServer = "txt_menu_version_server";
constexpr const char* kVersionClient = "txt_menu_version_game_client";
constexpr const char* kVersionContent = "txt_menu_version_game_content";
constexpr const char* kUserIdText = "txt_menu_user_id";
constexpr const char* kConnectFail = "obj_intro_connect_fail";
constexpr const char* kConnectFailPicture = "spr_intro_connect_fail";
constexpr const char* kFailText = "txt_intro_fail";
constexpr const char* kFailOk = "spr_intro_connect_fail_ok";
constexpr const char* kFailOkText = "txt_intro_fail_ok";
constexpr const char* kVideoHolder = "obj_intro_video";
constexpr const char* kVideo = "vid_intro_video";
constexpr const char* kEdition = "spr_intro_qz";
constexpr const char* kStartTimer = "tmr_intro_gamecanstart";
constexpr const char* kVideoEndTimer = "tmr_intro_videoend";
constexpr const char* kHoldTimer = "tmr_intro_logo_hold";
constexpr const char* kEmpty = "empty_obj";
constexpr const char* kEmptyPicture = "assets/levels/menu/rm_menu/layers/qz";
constexpr const char* kInterfaceInternal = "kelm_interface_internal";
constexpr const char* kLogoPicture = "assets/levels/menu/rm_intro/layers/logo_";
constexpr const char* kLoaderBack = "assets/levels/common/port/loader/back";
constexpr const char* kPlayWithSound = "audio/aud_play_with_sound";
constexpr const char* kPreintro = "audio/level1/mus/aud_preintro_mus";
constexpr const char* kCmnTimers = "cmn_timers";
constexpr const char* kMenuRoom = "rm_menu";
constexpr const char* kNotificationSetting = "notifications_flag";
constexpr const char* kUnknownUser = "UNKNOWN";
constexpr double kPi = 3.14159265358979323846;

// Callbacks hold the Game pointer and fetch the room here when they fire; a null result means
// there is nothing to continue, so they do nothing.
RmIntro* Self(Game& g) { return g.engine.modules.Get<RmIntro>(RmIntro::kName); }

// The platform's answers, with what a desktop without them means.
bool CanStart(Game& g) { return g.engine.bridge().CanStart().value_or(1) == 1; }

// The platform's answer wins; the saved setting is read only when the platform gives none, and
// counts as 0 when unset.
int NotificationFlag(Game& g) {
  if (const auto f = g.engine.bridge().NotificationFlag()) return *f;
  // The stored flag reads as unset when the profile list holds anything but a number that fits.
  return state::Int(g.engine.profiles.SettingsData(), kNotificationSetting, 0);
}

// Writes the flag to the platform and to the saved settings, so either source NotificationFlag
// reads can report that permission was already asked.
void SetNotificationFlag(Game& g) {
  g.engine.bridge().SetNotificationFlag(1);
  g.engine.profiles.SettingsData()[kNotificationSetting] = 1;
  g.engine.profiles.SaveSettings();
}

// A missing and an empty id both become "UNKNOWN". That differs from "-1", which
// ShowNextLoadingMsg takes as a lost connection.
std::string UserId(Game& g) {
  const std::string id = g.engine.bridge().UserId().value_or("");
  return id.empty() ? kUnknownUser : id;
}

void Hidden(engine::Engine& e, const char* name) { menu::SetState(e, name, false, false, false, 0.0); }
void Shown(engine::Engine& e, const char* name) { menu::SetState(e, name, true, true, true, 1.0); }

void Tutorial(Game& g, const char* step, int number) {
  g.engine.bridge().Analytics("Tutorial", Json{{"step_id", step}, {"step_number", number}});
}
}  // namespace

// The published names are the entry points for callers outside the room: the consent step in
// particular waits until gdprAcceptNextStep is called.
RmIntro::RmIntro(Game& game) : RoomModule(game, kName) {
  Declare({RoomOp::Init, RoomOp::Open, RoomOp::Close});
  Publish("gdprShow", [this](const engine::Args&) {
    gdprShow();
    return Json();
  });
  Publish("gdprAcceptNextStep", [this](const engine::Args&) {
    gdprAcceptNextStep();
    return Json();
  });
  Publish("InternetConnectionLost", [this](const engine::Args&) {
    InternetConnectionLost();
    return Json();
  });
  Publish("IntroLogoHide", [this](const engine::Args&) {
    IntroLogoHide();
    return Json();
  });
}

void RmIntro::Init() {
  auto& e = engine();
  const auto& s = e.settings;
  engine::Object& empty =
      e.scene.Create(kEmpty, e.scene.Exists(kInterfaceInternal) ? kInterfaceInternal : engine::Scene::kInterface);
  empty.picture = kEmptyPicture;
  empty.y = -50;
  empty.input = false;
  if (engine::Object* area = e.scene.Find(kLogoArea)) {
    const bool notch = s.platform == "ios" && s.device_model == "iPhone X";
    // The logo area accepts input over 1140 units on this one device and over 1024 elsewhere, with
    // the same height of 768.
    area->input_rect = engine::Rect{0, 0, notch ? 1140.0 : 1024.0, 768};
  }
  if (s.platform == "android") e.settings.performance_mode = true;
  game.room.Define(kName);
  Game* g = &game;
  // Taps stay off until LogoShown, so a press during the opening fade cannot skip a logo.
  if (engine::Object* logo = e.scene.Find(kLogo)) logo->input = false;
  e.scene.Bind(kLogo, engine::Trigger::Down, engine::Handler([g](const engine::PointerEvent&) {
                 if (RmIntro* r = Self(*g)) r->IntroLogoHide();
                 return Json();
               }));
  UpdateLogoToNextRes();
  if (!e.scene.Exists(kStartTimer)) e.timers.Create(kStartTimer, kName, 1.0);
}

// Moves to the next logo and loads its picture. `counter` starts at 1 and the list at 0, hence the
// -1. Past the last logo the counter still grows but the picture stays as it is.
void RmIntro::UpdateLogoToNextRes() {
  ++counter;
  if (counter < 1 || counter > static_cast<int>(logos.size())) return;
  auto& e = engine();
  if (engine::Object* logo = e.scene.Find(kLogo)) logo->picture = kLogoPicture + logos[counter - 1];
  if (counter == 2) e.anim.PlayFrames(kBird, {}, {}, {}, true);
}

// Resets what an earlier pass may have left: the video guard, the failure panel and the logo
// number. The picture for logo 1 is not loaded here; Close has already put it back for a repeated
// entry.
void RmIntro::Open() {
  auto& e = engine();
  video_ending_ = false;
  for (const char* o : {kConnectFail, kConnectFailPicture, kFailOk}) Hidden(e, o);
  counter = 1;
  if (dialogs::OnPhone(game)) e.bridge().Analytics("StartIntro");
  if (e.bridge().MarketingPresent().value_or(false)) e.bridge().Placement("lppreopen");
  PortShowGdprWindow();
}

void RmIntro::PortShowGdprWindow() {
  auto& e = engine();
  e.log.Write("load PortShowGdprWindow");
  // The loading screen is taken out of the room first; IntroVideoPlay attaches it again if the
  // start has to wait.
  e.scene.Detach(kLoadingRoot);
  if (NotificationFlag(game) == 0) {
    e.trace.Note("notifications", "permission asked");
    e.bridge().AskNotificationPermission();
    // The flag is stored as soon as the question is put, not when it is answered, so the next
    // entry does not ask again.
    SetNotificationFlag(game);
  }
  if (CanStart(game))
    ConsentOrLogos();
  else
    IsGameCanStartTimer();
}

// Polls once a second: each run that finds the platform not ready rebinds and restarts the same
// timer. A platform that gives no answer counts as ready, so it never waits here.
void RmIntro::IsGameCanStartTimer() {
  auto& e = engine();
  if (CanStart(game)) {
    // The consent test belongs to this path as well: a start that had to wait must not skip it.
    ConsentOrLogos();
    return;
  }
  Game* g = &game;
  e.scene.Bind(kStartTimer, engine::Trigger::End, engine::Handler([g](const engine::PointerEvent&) {
                 if (RmIntro* r = Self(*g)) r->IsGameCanStartTimer();
                 return Json();
               }));
  e.timers.SetTime(kStartTimer, 1.0);
  e.timers.Play(kStartTimer);
}

// Only a stored consent of exactly 1 goes straight to the logos; any other value asks. After
// asking, the sequence stands still until gdprAcceptNextStep.
void RmIntro::ConsentOrLogos() {
  if (dialogs::StoredConsent(game) == 1)
    IntroLogoShow();
  else
    gdprShow();
}

void RmIntro::gdprShow() {
  Tutorial(game, "loader_gdpr_show", 1);
  engine().trace.Note("consent", "asked");
  menu::ShowPortDialog(game, "gdpr");
}

void RmIntro::gdprAcceptNextStep() {
  auto& e = engine();
  // The logos begin at the first one, whatever the counter held while the consent dialog was open.
  counter = 1;
  menu::SetState(e, kWarning, false, false, false);
  menu::SetState(e, kSoundPicture, false, false, false);
  Tutorial(game, "loader_gdpr_ok", 2);
  // `first_open` is false until the event has been sent, so accepting consent again in the same
  // run does not report it twice.
  if (!first_open) {
    e.bridge().Analytics("FirstOpen");
    first_open = true;
  }
  if (e.settings.platform == "android") game.interface.widgets.pause.Hide();
  IntroLogoShow();
}

// ---- logo screens ----

void RmIntro::IntroLogoShow() {
  auto& e = engine();
  // The second logo comes with sound: the bird animation and the sound layer are shown, and the
  // logo drops to z -10. Close sets it back to 5.
  if (counter == 2) {
    menu::Sfx(game, kPlayWithSound);
    e.anim.PlayFrames(kBird, {}, {}, {}, true);
    if (engine::Object* s = e.scene.Find(kSoundLayer)) s->alpha = 1;
    if (engine::Object* l = e.scene.Find(kLogo)) l->z = -10;
  }
  if (engine::Object* l = e.scene.Find(kLogo)) {
    l->alpha = 1;
    l->visible = true;
  }
  e.trace.Note("logo", counter >= 1 && counter <= static_cast<int>(logos.size()) ? logos[counter - 1] : "?");
  Game* g = &game;
  e.anim.Play(kBlack, engine::Keyframes::Of(engine::Prop::Alpha, 3, {{0, 1.0}, {kFade, 0.0}}), [g] {
    if (RmIntro* r = Self(*g)) r->LogoShown();
  });
}

void RmIntro::LogoShown() {
  auto& e = engine();
  if (engine::Object* l = e.scene.Find(kLogo)) l->input = true;
  // IntroVideoPlay animates this same alpha for the loading screen; stopping it keeps a leftover
  // fade from changing the logo.
  e.anim.Stop(kLogo, engine::Prop::Alpha);
  // The logo goes on by itself after a hold; a tap goes on at once.
  if (!e.scene.Exists(kHoldTimer)) e.timers.Create(kHoldTimer, kName, kLogoHold);
  Game* g = &game;
  e.scene.Bind(kHoldTimer, engine::Trigger::End, engine::Handler([g](const engine::PointerEvent&) {
                 const engine::Object* l = g->engine.scene.Find(kLogo);
                 // The input flag tells whether the logo is still waiting. Once a tap has started
                 // the veil it is false, and a late timer does nothing.
                 if (RmIntro* r = Self(*g); r && l && l->input) r->IntroLogoHide();
                 return Json();
               }));
  e.timers.SetTime(kHoldTimer, kLogoHold);
  e.timers.Play(kHoldTimer);
}

// Reached by a tap, by the hold timer and through the published name. Clearing the input flag
// first makes the earliest of them win; the others return before they start a second veil.
void RmIntro::IntroLogoHide() {
  auto& e = engine();
  engine::Object* logo = e.scene.Find(kLogo);
  if (!logo || !logo->input) return;  // a second tap while the veil falls does nothing
  logo->input = false;
  if (e.scene.Exists(kHoldTimer)) e.timers.Stop(kHoldTimer);
  const bool last = counter == static_cast<int>(logos.size());
  if (last) e.audio.Stop(kPlayWithSound, kFade);
  Game* g = &game;
  e.anim.Play(kBlack, engine::Keyframes::Of(engine::Prop::Alpha, 3, {{0, 0.0}, {kFade, 1.0}}), [g] {
    if (RmIntro* r = Self(*g)) r->LogoHidden();
  });
}

// Runs when the screen is fully black, so the picture changes unseen. With two logos, counter 1
// loads and shows logo 2, and counter 2 goes on to the video.
void RmIntro::LogoHidden() {
  if (counter == static_cast<int>(logos.size())) {
    IntroVideoPlay();
  } else {
    UpdateLogoToNextRes();
    IntroLogoShow();
  }
}

// ---- video and loading screen ----

void RmIntro::IntroVideoPlay() {
  auto& e = engine();
  Game* g = &game;
  if (e.settings.free_to_play && !menu::IsGameStarted(game)) {
    e.trace.Note("loading", "waiting for the start-up handshake");
    if (e.scene.Exists(kLoadingRoot)) {
      e.scene.Attach(kLoadingRoot, kName);
      engine::Object& root = e.scene.At(kLoadingRoot);
      root.visible = true;
      root.alpha = 1;
    }
    if (engine::Object* back = e.scene.Find(kLoadingBack)) {
      back->picture = kLoaderBack;
      back->sx = back->sy = 1;
    }
    engine::Keyframes spin{engine::Prop::Angle, {}};
    // One full turn in two seconds. The end angle of -2π looks the same as 0, so the loop repeats
    // without a visible jump.
    spin.Add(0, 0, {0}).Add(2.0, 0, {-2 * kPi});
    e.anim.Play(kSpinner, spin, {}, true);
    e.anim.Play(kLogo, engine::Keyframes::Of(engine::Prop::Alpha, 0, {{0, 0}, {kFade, 1}}), [g] {
      if (RmIntro* r = Self(*g)) r->PortCheckConnections();
    });
    return;
  }
  Tutorial(game, "tutor_intro_play", 7);
  // Skipping and the video's own end both lead to IntroVideoEnd, told apart by the flag; its guard
  // lets only the first one through.
  game.interface.DialogVideoShow(
      kVideoHolder, 1,
      [g] {
        if (RmIntro* r = Self(*g)) r->IntroVideoEnd(true);
      },
      0);
  e.video.Play(kVideo, [g] {
    if (RmIntro* r = Self(*g)) r->IntroVideoEnd(false);
  });
  menu::Sfx(game, kPreintro);
  // The picture fades in during the half second before qz_start and out during the half second
  // before qz_stop. With 10 and 14 it would fade in from 9.5 to 10, hold until 13.5 and be gone at
  // 14. The times must stay ascending, so qz_stop has to lie at least 0.5 after qz_start.
  e.anim.Play(kEdition,
              engine::Keyframes::Of(engine::Prop::Alpha, 0,
                                    {{0, 0}, {qz_start - 0.5, 0}, {qz_start, 1}, {qz_stop - 0.5, 1}, {qz_stop, 0}}));
}

// While the start is not ready, it asks for a connection check that calls back here and starts the
// loading messages. Once ready it only sets continue_flag; a running message loop sees it at its
// next step and moves on.
void RmIntro::PortCheckConnections() {
  auto& e = engine();
  e.log.Write("load PortCheckConnections");
  UpdateInfoGame();
  if (!menu::IsGameStarted(game)) {
    loading_pair = {1, 2};
    loading_index = 1;
    Game* g = &game;
    menu::CheckConnections(game, [g] {
      if (RmIntro* r = Self(*g)) r->PortCheckConnections();
    });
    ShowNextLoadingMsg();
  } else {
    continue_flag = true;
  }
}

// Cross-fades two labels and calls itself again every kLoadingStep until continue_flag is set. The
// pair is swapped after each step, so the label just shown is the one that fades out next.
void RmIntro::ShowNextLoadingMsg() {
  auto& e = engine();
  e.log.Write("load ShowNextLoadingMsg");
  const std::string first = kLoadingText + std::to_string(loading_pair.first);
  const std::string second = kLoadingText + std::to_string(loading_pair.second);
  if (!continue_flag) {
    // Cycles through 1, 2 and 3: from 1 it goes to 2, then 3, and 3 % 3 + 1 returns to 1. The
    // first message shown is therefore "str_loading_2".
    loading_index = loading_index % 3 + 1;
    if (engine::Object* t = e.scene.Find(second)) {
      // The literal text is emptied as a key is set; UpdateInfoGame does the reverse for its
      // labels, so a label holds one or the other.
      t->text.clear();
      t->text_key = "str_loading_" + std::to_string(loading_index);
    }
    e.anim.Play(first, engine::Keyframes::Of(engine::Prop::Alpha, 3, {{0, 1.0}, {0.5, 0.0}}));
    e.anim.Play(second, engine::Keyframes::Of(engine::Prop::Alpha, 3, {{0, 0.0}, {0.5, 1.0}}));
    menu::CallFuncTimer(game, kLoadingStep, menu::OnRoom<RmIntro>(game, kName, &RmIntro::ShowNextLoadingMsg));
    std::swap(loading_pair.first, loading_pair.second);
    return;
  }
  // Both labels are stopped before being hidden, otherwise a fade still running could bring one
  // back.
  for (const std::string& t : {first, second}) {
    e.anim.Stop(t, engine::Prop::Alpha);
    if (engine::Object* o = e.scene.Find(t)) o->alpha = 0;
  }
  e.anim.Stop(kLoadingObject, engine::Prop::Color);
  if (UserId(game) == "-1")
    InternetConnectionLost();
  else
    IntroVideoPlay();
}

// Fills the version panel and logs the same facts. It runs on every pass of PortCheckConnections,
// so info_logged limits the log line to the first.
void RmIntro::UpdateInfoGame() {
  auto& e = engine();
  e.log.Write("load UpdateInfoGame");
  auto& b = e.bridge();
  const std::string client = b.Version("game").value_or("");
  const std::string content = b.Version("content").value_or("");
  const std::string server = b.Version("server").value_or("");
  const Json content_host = e.settings.Config("content_host", "");
  const Json server_host = e.settings.Config("server_host", "default");
  // A setting that is not a string falls back to the default instead of throwing on conversion.
  // The server host goes to the log only in the editor or with cheats on.
  const std::string host_content = content_host.is_string() ? content_host.get<std::string>() : "";
  const std::string host = server_host.is_string() ? server_host.get<std::string>() : "default";
  const std::string host_server = (e.settings.editor || e.settings.cheat) ? host : std::string();
  if (!info_logged) {
    info_logged = true;
    e.log.Write("[Info] client: " + client + " | content: " + content + " | host_content: " + host_content +
                " | server: " + server + " | host_server: " + host_server + " | ");
  }
  std::string type = "E_DEV";
  if (host != "default") {
    std::string h = host;
    // Drops the scheme and keeps the part up to the first dot, so a host name beginning with
    // "stage." shows as "stage". Without a dot the whole name is kept, and "default" leaves
    // "E_DEV".
    if (auto p = h.find("://"); p != std::string::npos) h = h.substr(p + 3);
    type = h.substr(0, h.find('.'));
  }
  auto set = [&e](const char* name, const std::string& text) {
    if (engine::Object* o = e.scene.Find(name)) {
      o->text_key.clear();
      o->text = text;
    }
  };
  // A value the platform does not give leaves its label alone, with no blank after it.
  auto labelled = [](std::string label, const std::string& value) {
    if (!value.empty()) return label + value;
    while (!label.empty() && label.back() == ' ') label.pop_back();
    return label;
  };
  set(kVersionServer, labelled("server:   ", type));
  set(kVersionClient, labelled("client:  ", client));
  set(kVersionContent, "");
  set(kUserIdText, "user ID: " + UserId(game));
  if (engine::Object* o = e.scene.Find(kDbgInfo)) o->alpha = 1;
  // Measured after the labels are set, since the panel follows the widest text with 50 as the
  // floor. A widest label of 200 gives a frame 230 wide, and short labels give 80.
  double width = 50;
  for (const char* t : {kVersionServer, kVersionClient, kVersionContent, kUserIdText})
    width = std::max(width, e.scene.TextSize(t).x);
  if (engine::Object* back = e.scene.Find(kDbgBack)) back->alpha = 0.45;
  game.interface.FrameGridSet(kDbgFrame, GridParams::Of(width + 30, 100, {24, 24, 25, 25}));
}

void RmIntro::IntroVideoEnd(bool skip) {
  auto& e = engine();
  // The video's own end can come after a skip: the main menu follows once.
  if (video_ending_) return;
  video_ending_ = true;
  e.trace.Note("video", skip ? "intro skipped" : "intro ended");
  e.scene.Detach(kLoadingRoot);
  if (dialogs::OnPhone(game)) {
    if (skip) Tutorial(game, "tutor_intro_skip", 8);
    e.bridge().Analytics("EndIntro", Json{{"skip", skip}});
  }
  game.interface.DialogVideoHide();
  // The timer lives under the common timers rather than in this room. VideoEndStep detaches it, so
  // a later pass must attach the existing one again before playing it.
  if (!e.scene.Exists(kVideoEndTimer))
    e.timers.Create(kVideoEndTimer, kCmnTimers, kMenuDelay);
  else
    e.scene.Attach(kVideoEndTimer, kCmnTimers);
  Game* g = &game;
  e.scene.Bind(kVideoEndTimer, engine::Trigger::End, engine::Handler([g](const engine::PointerEvent&) {
                 if (RmIntro* r = Self(*g)) r->VideoEndStep();
                 return Json();
               }));
  e.timers.SetTime(kVideoEndTimer, kMenuDelay);
  e.timers.Play(kVideoEndTimer);
}

// Runs kMenuDelay after the video ended or was skipped; only here are the music and the video
// themselves stopped.
void RmIntro::VideoEndStep() {
  auto& e = engine();
  game.common.GotoRoom(kMenuRoom, 1, false);
  e.scene.Detach(kVideoEndTimer);
  e.audio.Stop(kPreintro, 0.5);
  e.video.Stop(kVideo);
}

// ---- connection failure ----

void RmIntro::InternetConnectionLost() {
  auto& e = engine();
  e.log.Write("load InternetConnectionLost");
  counter = 0;
  // Cleared so that the next loading screen waits for a new connection check; left true, its first
  // message step would end the wait at once.
  continue_flag = false;
  game.port_common.IsGameStartedOff();
  if (e.scene.Exists(kConnectFail)) {
    e.scene.Attach(kConnectFail, kName);
    // Placed high in the room's order so that the panel lies above the logo and the loading
    // screen.
    e.scene.At(kConnectFail).z = 999;
  }
  for (const char* o : {kConnectFail, kConnectFailPicture, kFailText, kFailOk, kFailOkText}) Shown(e, o);
  Game* g = &game;
  // The button's picture and its caption are separate objects, so both get the handler and a press
  // on either reloads.
  for (const char* o : {kFailOk, kFailOkText})
    e.scene.Bind(o, engine::Trigger::Down, engine::Handler([g](const engine::PointerEvent&) {
                   if (RmIntro* r = Self(*g)) r->Reloading();
                   return Json();
                 }));
}

// The delete call is optional: it is made only if the menu room's function resolves. Entering this
// same room again runs Open, which hides the rest of the failure panel and repeats the start
// checks.
void RmIntro::Reloading() {
  auto& e = engine();
  Hidden(e, kConnectFail);
  if (e.modules.Resolves("rm_menu.GDPRDeleteData")) e.modules.CallNamed("rm_menu.GDPRDeleteData");
  game.common.GotoRoom(kName, 1, false);
}

void RmIntro::Close() {
  auto& e = engine();
  // Zero is set so that UpdateLogoToNextRes below counts up to 1 and loads the first logo's
  // picture, ready for the next entry. Its bird animation starts only at 2, so none plays here.
  counter = 0;
  for (const char* o : {kAnims, kLogoMusic})
    if (engine::Object* x = e.scene.Find(o)) x->active = x->visible = false;
  // Stopped so that the hold cannot end after the room is left and start another logo change.
  if (e.scene.Exists(kHoldTimer)) e.timers.Stop(kHoldTimer);
  UpdateLogoToNextRes();
  if (engine::Object* d = e.scene.Find(kDbgInfo)) d->alpha = 0;
  if (engine::Object* l = e.scene.Find(kLogo)) {
    l->alpha = 1;
    l->z = 5;
  }
}

}  // namespace curio::game
