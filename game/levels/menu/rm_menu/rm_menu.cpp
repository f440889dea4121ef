/*
 * Wires the named objects of the main menu scene to actions and runs its sound, gear and sub-menu
 * through timers that call back later. Init binds the buttons and fills the hooks in game.common,
 * PreOpen puts the panels back, and Open starts the music and the gear cycle. PreClose ends the
 * gear cycle and Close cancels the delayed main theme. Callbacks that need the room capture the
 * Game pointer and look the module up again when they fire. The flag sub_menu_active follows the
 * sub-menu and is set in Open and in the delayed callbacks, while gear_wait selects the next half
 * of the gear cycle.
 */
#include "game/levels/menu/rm_menu/rm_menu.hpp"

#include "engine/engine.hpp"
#include "game/levels/menu/menu_util.hpp"
#include "game/dialogs/dialog_service.hpp"
#include "game/shell/saved_state.hpp"

namespace curio::game {

namespace {
constexpr const char* kButtons = "menu_buttons";
constexpr const char* kLogo = "spr_menu_logo";
constexpr const char* kButtonsQz = "menu_buttons_qz";
constexpr const char* kLogoQz = "spr_menu_logo_qz";
constexpr const char* kSubMenu = "menu_port_hub_sub_menu";
constexpr const char* kGear = "spr_menu_but_gear";
constexpr const char* kProfileText = "txt_menu_button_profile";
constexpr const char* kVersionText = "txt_menu_sub_menu_version_txt";
constexpr const char* kInfoText = "txt_menu_sub_menu_info_txt";
constexpr const char* kGearTimer = "tmr_gear";
constexpr const char* kSoundTimer = "tmr_menu_sound";
constexpr const char* kPerformanceTimer = "tmr_menu_performance";
constexpr const char* kSave50Timer = "tmr_menu_save50";
constexpr const char* kSave50 = "menu_but_save50";
constexpr const char* kMoreGames = "menu_button_moregames";
constexpr const char* kSocial = "menu_button_fb";
constexpr const char* kOpenDoor = "audio/aud_click_menu_opendoor";
constexpr const char* kClick = "audio/aud_click_menu";
constexpr const char* kNotebook = "audio/aud_click_menu_opennotebook";
constexpr const char* kMenuEnv = "audio/aud_rm_menu_env";
constexpr const char* kRiseMus = "audio/aud_main_theme_rise_menu_mus";
constexpr const char* kMainTheme = "audio/aud_maintheme_mus";
constexpr const char* kExtraRoom = "rm_extra";
const char* const kStores[] = {"appstore", "google_play", "amazon"};

// Finds the room by name at the moment of the call, so a stored callback keeps no RmMenu pointer.
// The result can be null, and callers test it before use.
RmMenu* Self(Game& g) { return g.engine.modules.Get<RmMenu>(RmMenu::kName); }

// Creates the timer on first use only and sets its length either way, so a second opening of the
// room reuses the same object. Binding the End trigger and starting the timer stay with the
// caller.
void EnsureTimer(engine::Engine& e, const char* name, double seconds) {
  if (!e.scene.Exists(name)) e.timers.Create(name, RmMenu::kName, seconds);
  e.timers.SetTime(name, seconds);
}
}  // namespace

RmMenu::RmMenu(Game& game) : RoomModule(game, kName) {
  Declare({RoomOp::Init, RoomOp::PreOpen, RoomOp::Open, RoomOp::PreClose, RoomOp::Close});
  // What the shell and the port layer call by name.
  Publish("SetProfileText", [this](const engine::Args& a) {
    SetProfileText(dialogs::ArgText(a, 0));
    return Json();
  });
  Publish("GDPRDeleteData", [this](const engine::Args&) {
    GDPRDeleteData();
    return Json();
  });
  Publish("openGearSubMenu", [this](const engine::Args&) {
    openGearSubMenu();
    return Json();
  });
  Publish("closeGearSubMenu", [this](const engine::Args&) {
    closeGearSubMenu();
    return Json();
  });
  // Answers the name with an empty result, in step with the empty ButtonSetPos member, so a caller
  // by name still finds it.
  Publish("ButtonSetPos", [](const engine::Args&) { return Json(); });
  Publish("Save50OffButton", [this](const engine::Args&) {
    Save50OffButton();
    return Json();
  });
  // The flag is read when the function is called, so during the shield delay of opening or closing
  // the caller still gets the old state.
  Publish("sub_menu_active", [this](const engine::Args&) { return Json(sub_menu_active); });
}

// An object absent from the scene is skipped silently, so one list of bindings serves layouts that
// lack some of the buttons. The action runs on the press itself, not on the release.
void RmMenu::Bind(const std::string& object, std::function<void()> action) {
  auto& e = engine();
  engine::Object* o = e.scene.Find(object);
  if (!o) return;
  engine::Scene::Bind(*o, engine::Trigger::Down, engine::Handler([action](const engine::PointerEvent&) {
    action();
    return Json();
  }));
}

void RmMenu::Init() {
  auto& e = engine();
  game.rules.CheckEnergyBalance();
  // MoreGames sets this flag after asking for a marketing placement and opens no link while it is
  // set, so each Init starts with the links available again.
  game.kelm_global()["moregameIsOpen"] = false;
  // Only the exact text "1" enables the button; any other value leaves it off.
  moregames_enabled = e.strings.Get("is_more_games_enabled") == "1";
  game.room.Define(kName);

  Game* g = &game;
  // Without a loaded menu room this answers false, so the caller can ask at any time.
  g->common.MenuGearOpen = [g] {
    const RmMenu* r = Self(*g);
    return r && r->sub_menu_active;
  };
  g->common.MenuGearClose = [g] {
    if (RmMenu* r = Self(*g)) r->closeGearSubMenu();
  };
  g->common.MenuPersonalDataDeleted = [g] {
    if (RmMenu* r = Self(*g)) r->GDPRDeleteData();
  };
  // Wraps an action so that its click sound plays first. The lambda keeps the bare sound pointer,
  // not a copy, so the text must outlive the binding; the string constants above do.
  auto with_sound = [g](const char* sound, std::function<void(Game&)> then) {
    return [g, sound, then] {
      menu::Sfx(*g, sound);
      then(*g);
    };
  };
  // Adapts a member function to the form with_sound expects. A press on the extra button thus
  // plays the door sound, looks the room up and then calls Extra, or does nothing more if the room
  // is gone.
  auto mine = [g](void (RmMenu::*fn)()) {
    return [g, fn](Game&) {
      if (RmMenu* r = Self(*g)) (r->*fn)();
    };
  };
  // Play makes the door sound itself, so it is bound without with_sound, which would sound it
  // twice.
  Bind("menu_button_play", [g] {
    if (RmMenu* r = Self(*g)) r->Play();
  });
  auto options = with_sound(kOpenDoor, [](Game& gm) { gm.common.MenuOptions(); });
  Bind("menu_button_options", options);
  Bind("menu_but_options", options);
  Bind("menu_button_quit", with_sound(kClick, [](Game& gm) { gm.common.MenuQuit(); }));
  Bind("menu_button_extra", with_sound(kOpenDoor, mine(&RmMenu::Extra)));
  Bind("menu_button_strguide", with_sound(kNotebook, [](Game& gm) { gm.interface.StrategyGuideShow(std::nullopt); }));
  auto profile = with_sound(kOpenDoor, [](Game& gm) { gm.common.MenuProfile(); });
  Bind("menu_button_change", profile);
  Bind("menu_but_my_profile", profile);
  Bind("menu_button_promoqev", with_sound(kOpenDoor, mine(&RmMenu::CrossPromo)));
  Bind(kMoreGames, with_sound(kOpenDoor, mine(&RmMenu::MoreGames)));
  Bind(kSocial, with_sound(kOpenDoor, mine(&RmMenu::Social)));
  Bind("menu_but_personaldata", with_sound(kOpenDoor, [](Game& gm) { menu::ShowPortDialog(gm, "personaldata"); }));
  // The phone bridge's promotional splash.
  Bind(kSave50, with_sound(kOpenDoor, [](Game& gm) { gm.engine.bridge().Request("marketing.promo_splash"); }));
  // The operation is looked up at the press, not here, so one registered in port_ops after Init
  // still works and an absent one does nothing. The name is copied into a string that the handler
  // owns.
  for (const char* op : {"SupportDown", "TermsDown", "PolicyDown"}) {
    const std::string name = op;
    const std::string object = name == "SupportDown" ? "menu_but_support"
                               : name == "TermsDown" ? "menu_but_terms"
                                                     : "menu_but_privacy";
    Bind(object, [g, name] {
      if (auto op = g->common.port_ops.find(name); op != g->common.port_ops.end()) op->second();
    });
  }
  Bind("menu_but_credits", [g] { g->common.MenuCredits(); });
  Bind("menu_but_gear", [g] {
    if (RmMenu* r = Self(*g)) r->openGearSubMenu();
  });
  Bind("spr_menu_but_back_button", [g] {
    if (RmMenu* r = Self(*g)) r->closeGearSubMenu();
  });
  // The open sub-menu stands on its own over the main menu: its backing takes every press between its buttons.
  Bind("spr_menu_sub_menu_back", [] {});

  menu::SetState(e, kMoreGames, moregames_enabled, moregames_enabled, moregames_enabled);
  menu::SetState(e, kSocial, true, true, true, 1.0);
  menu::SetState(e, kSubMenu, false, false, false, 0.0);
  // The line is put together from a string and the project version, so no single key stands for it
  // and the key is emptied. openGearSubMenu builds it anew, with the user id in the free-to-play
  // variant.
  if (engine::Object* v = e.scene.Find(kVersionText)) {
    v->text_key.clear();
    v->text = e.strings.Get("txt_sub_menu_version") + e.settings.project_version;
  }
  if (engine::Object* i = e.scene.Find(kInfoText)) {
    i->text_key.clear();
    i->text =
        e.strings.Get("txt_sub_menu_info_1") + e.strings.Get("window_title_qz") + e.strings.Get("txt_sub_menu_info_2");
  }
  game.common.MenuButtonSetPos = [g] {
    if (RmMenu* r = Self(*g)) r->ButtonSetPos();
  };
}

void RmMenu::PreOpen() {
  auto& e = engine();
  game.rules.CheckEnergyBalance();
  menu::SetState(e, kButtonsQz, true, true, true);
  // The free-to-play variant hides this logo but keeps the qz buttons switched on just above.
  if (e.settings.free_to_play)
    if (engine::Object* q = e.scene.Find(kLogoQz)) {
      q->visible = false;
      q->alpha = 0;
    }
  SetProfileText(e.profiles.Current());
  ButtonSetPos();
  if (engine::Object* b = e.scene.Find(kButtons)) {
    b->alpha = 1;
    b->input = true;
  }
  if (engine::Object* l = e.scene.Find(kLogo)) {
    l->alpha = 1;
    l->input = false;
  }
  menu::ShowPanels(game, true);
  // The port layer's coin check: a request that names no dialog shows none.
  e.bridge().PortRequest("dialog", "show", Json{{"test_param", "coincheck"}});
}

void RmMenu::Open() {
  auto& e = engine();
  game.int_.Lock(false);
  StoryNotices();
  MenuSound();
  menu::SetState(e, kSubMenu, false, false, false, 0.0);
  sub_menu_active = false;
  // Must be false before the call below: with true the cycle would begin with the rest and not
  // with a turn.
  gear_wait = false;
  gearOverAngle();
  if (dialogs::OnPhone(game)) {
    menu::SetState(e, kSave50, false, false, false, 0.0);
    // The setting is shared by the whole engine: with it on, the more-games room picks its spr_
    // highlights instead of the pfx_ ones.
    if (e.settings.platform == "android") e.settings.performance_mode = true;
    if (e.settings.platform == "ios") {
      // The request goes out half a second after the room opens, not during the opening itself.
      EnsureTimer(e, kPerformanceTimer, 0.5);
      e.scene.Bind(kPerformanceTimer, engine::Trigger::End, engine::Handler([&e](const engine::PointerEvent&) {
                     e.bridge().Request("device.performance_warning");
                     return Json();
                   }));
      e.timers.Play(kPerformanceTimer);
    }
  }
}

// Handles at most one notice per opening, the main story first. A story counts as won only with
// gamewin set and gamestart clear, so a won story that has been started again gives no notice. If
// both are won and neither flag is stored, this opening sets bonusunlock and the next one sets
// secretunlock. Saving at once keeps the notice from coming back after a restart.
void RmMenu::StoryNotices() {
  const Json& main_story = dialogs::TrackCommon(game, "std");
  const Json& bonus = dialogs::TrackCommon(game, "ext");
  Json& g = game.kelm_global();
  const bool main_won = state::Flag(main_story, "gamewin") && !state::Flag(main_story, "gamestart");
  const bool bonus_won = state::Flag(bonus, "gamewin") && !state::Flag(bonus, "gamestart");
  if (main_won && !state::Flag(g, "bonusunlock")) {
    dialogs::Show(game, "common", "bonusunlock", false);
    g["bonusunlock"] = true;
    dialogs::SaveProfiles(game);
  } else if (bonus_won && !state::Flag(g, "secretunlock")) {
    g["secretunlock"] = true;
    dialogs::SaveProfiles(game);
  }
}

// Everything old is stopped before its replacement starts, since a stop placed after the play call
// would cut the new sound off. The rising piece starts at once, and the timer brings in the main
// theme 1 s later unless Close stops it first.
void RmMenu::MenuSound() {
  auto& e = engine();
  menu::StopMusEnv(game);
  menu::StopAllEnv(game);
  menu::PlayAudio(game, "env", kMenuEnv, true);
  menu::StopAllMus(game);
  menu::PlayAudio(game, "mus", kRiseMus, false);
  EnsureTimer(e, kSoundTimer, 1.0);
  Game* g = &game;
  e.scene.Bind(kSoundTimer, engine::Trigger::End, engine::Handler([g](const engine::PointerEvent&) {
                 menu::PlayAudio(*g, "mus", kMainTheme, true);
                 return Json();
               }));
  e.timers.Play(kSoundTimer);
}

// One step of an endless cycle that calls itself through callbacks. With gear_wait false it sets
// the flag and turns the gear for 1 s; the end of the turn calls it again, and it now rests for
// 0.5 s; the rest timer clears the flag and calls it once more. A step takes 1.5 s, so eight
// steps, nearly a full turn, take 12 s.
void RmMenu::gearOverAngle() {
  auto& e = engine();
  Game* g = &game;
  if (gear_wait) {
    EnsureTimer(e, kGearTimer, kGearRest);
    e.scene.Bind(kGearTimer, engine::Trigger::End, engine::Handler([g](const engine::PointerEvent&) {
                   if (RmMenu* r = Self(*g)) {
                     r->gear_wait = false;
                     r->gearOverAngle();
                   }
                   return Json();
                 }));
    e.timers.Play(kGearTimer);
    return;
  }
  gear_wait = true;
  const engine::Object* gear = e.scene.Find(kGear);
  if (!gear) return;  // nothing turns without the gear picture
  // The turn starts from the present angle, so steps add up: from 0 to 0.785, then to 1.57, with
  // no jump back.
  const double a = gear->angle;
  engine::Keyframes k{engine::Prop::Angle, {}};
  k.Add(0, 0, {a}).Add(kGearTurn, 0, {a + kGearStep});
  e.anim.Play(kGear, k, [g] {
    if (RmMenu* r = Self(*g)) r->gearOverAngle();
  });
}

// The panels go at once, but the sub-menu appears and sub_menu_active changes only in the callback
// handed to TapDownTimer with the 0.5 s shield. The room is looked up again there, as it may have
// been unloaded meanwhile.
void RmMenu::openGearSubMenu() {
  menu::ShowPanels(game, false);
  menu::Sfx(game, kOpenDoor);
  Game* g = &game;
  menu::TapDownTimer(game, kShield, [g] {
    RmMenu* r = Self(*g);
    if (!r) return;
    auto& e = g->engine;
    r->sub_menu_active = true;
    if (engine::Object* v = e.scene.Find(kVersionText)) {
      std::string line;
      // An id the bridge cannot give becomes a fixed word, so the line then starts with
      // "UserId:UNKNOWN, " before the version.
      if (e.settings.free_to_play) line = "UserId:" + e.bridge().UserId().value_or("UNKNOWN") + ", ";
      v->text_key.clear();
      v->text = line + e.strings.Get("txt_sub_menu_version") + e.settings.project_version;
      v->visible = true;
    }
    menu::SetState(e, kSubMenu, true, true, true, 1.0);
    e.trace.Note("menu", "gear sub-menu open");
  });
}

// The panels return in the same callback that hides the sub-menu, so the main buttons do not come
// back while it is still up.
void RmMenu::closeGearSubMenu() {
  menu::Sfx(game, kOpenDoor);
  Game* g = &game;
  menu::TapDownTimer(game, kShield, [g] {
    RmMenu* r = Self(*g);
    if (!r) return;
    menu::ShowPanels(*g, true);
    r->sub_menu_active = false;
    menu::SetState(g->engine, kSubMenu, false, false, false, 0.0);
    g->engine.trace.Note("menu", "gear sub-menu closed");
  });
}

// The two marker names that stand for no profile and for an error are shown as an empty label,
// never as text to the player.
void RmMenu::SetProfileText(const std::string& name) {
  if (engine::Object* t = engine().scene.Find(kProfileText)) {
    t->text_key.clear();
    t->text = name == engine::Profiles::kNoProfiles || name == engine::Profiles::kError ? std::string() : name;
  }
}

// Its whole effect here is to silence music and ambience; it touches no stored data.
void RmMenu::GDPRDeleteData() {
  menu::StopAllMus(game);
  menu::StopAllEnv(game);
}

void RmMenu::Save50OffButton() {
  auto& e = engine();
  if (e.scene.Exists(kSave50Timer)) e.timers.Stop(kSave50Timer);
  menu::SetState(e, kSave50, false, false, false, 0.0);
}

// The gear is either turning or resting, so both the animation and the timer are stopped;
// whichever was left running would carry the cycle on.
void RmMenu::PreClose() {
  auto& e = engine();
  e.anim.Stop(kGear, engine::Prop::Angle);
  if (e.scene.Exists(kGearTimer)) e.timers.Stop(kGearTimer);
  menu::ShowPanels(game, false);
}

// The timer exists only after Open has run once, hence the early return. Stopping it keeps the
// main theme from starting over the sound of the next room when the player leaves within the first
// second.
void RmMenu::Close() {
  auto& e = engine();
  if (!e.scene.Exists(kSoundTimer)) return;
  e.timers.Stop(kSoundTimer);
  e.scene.Unbind(kSoundTimer, engine::Trigger::End);
}

// ---- buttons ----

void RmMenu::Play() {
  engine().bridge().Analytics("Tutorial", Json{{"step_id", "loader_play"}, {"step_number", 9}});
  menu::Sfx(game, kOpenDoor);
  game.common.MenuPlay();
}

void RmMenu::Extra() {
  if (!engine().modules.Exists(kExtraRoom)) {
    // No extras room is loaded: the button stays where it is.
    engine().log.Write("Main menu: the extras room is not there yet");
    engine().trace.Note("menu", "the extras room is not there yet");
    return;
  }
  Game* g = &game;
  // The room change waits for the shield callback, so the door sound from the binding is heard
  // first.
  menu::TapDownTimer(game, kShield, [g] { g->common.MenuExtra(); });
}

void RmMenu::CrossPromo() { OpenLink(game, ConfigLink(game, "qev_crosspromo", "playmenu")); }

void RmMenu::Social() {
  const std::string link = ConfigLink(game, "facebook", "group");
  engine().bridge().Analytics("ClickFB");
  OpenLink(game, link);
}

// Tries the marketing placement first; a bridge that gives no answer counts as having none. The
// flag then ends the call, so a placement and a store link never open from the same press.
void RmMenu::MoreGames() {
  auto& e = engine();
  Json& g = game.kelm_global();
  if (e.bridge().MarketingPresent().value_or(false)) {
    g["moregameIsOpen"] = true;
    e.bridge().Placement("moregames");
  }
  if (state::Flag(g, "moregameIsOpen")) return;
  if (e.settings.platform == "pc") {
    // The variant selects the table, and its "default" record holds one link per store. If the
    // table, the record or the store is absent, the word "empty" is passed on in place of a link.
    const Json table = e.settings.Config(e.settings.free_to_play ? "moregames_url.f2p" : "moregames_url.premium");
    const Json* links = table.is_object() ? state::Find(table, "default") : nullptr;
    const char* store = kStores[e.random.Int(0, 2)];
    OpenLink(game, links ? state::Text(*links, store, "empty") : std::string("empty"));
  }
  e.bridge().Request("links.more_games");
}

}  // namespace curio::game
