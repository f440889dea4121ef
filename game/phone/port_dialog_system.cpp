// The system messages with their buttons, the reconnect, personal data, the consent and rate-us dialogs, the
// links of the options and the rows the port adds to the common message dialog.
#include "engine/engine.hpp"
#include "engine/json_input.hpp"
#include "game/phone/port_dialog.hpp"
#include "game/shell/links.hpp"
#include "game/dialogs/dialog_common.hpp"
#include "game/dialogs/dialog_service.hpp"
#include "game/shell/saved_state.hpp"

namespace curio::game {

namespace {
constexpr const char* kReconnectTimer = "tmr_internet_reconnect";
constexpr const char* kCmnTimers = "cmn_timers";
constexpr const char* kIntro = "rm_intro";
constexpr const char* kIntroAccept = "rm_intro.gdprAcceptNextStep";
constexpr const char* kStoreLinks = "likestore";
constexpr int kStars = 5;
constexpr double kLinkDelay = 0.3;

// Timers and callbacks look the dialog up through this when they run instead of holding a pointer
// to it, and test the result for null.
PortDialog* Host(Game& g) { return g.engine.modules.Get<PortDialog>(PortDialog::kName); }

using B = PortDialog::SysButton;
}  // namespace

// Fills two tables that belong together: the buttons of each system message, and the functions
// those buttons name. The link is a plain string, so a new or renamed function has to be changed
// in both; the compiler does not notice a mismatch.
void PortDialog::DefineSystem() {
  auto ok = [](const char* f) { return B{"ok", f}; };
  // Each message has three button places, and an empty pair of braces leaves a place without a
  // button. A button holds its own name first and then its key in system_funcs_.
  system_buttons = {
      {"serverversion", {B{"back", "SkipUpdate"}, {}, B{"update", "Update"}}},
      {"anotheruser", {{}, B{"update", "AnotherUser_Retry"}, {}}},
      {"login_choice", {B{"cancel", "LoginCurrentAccount"}, {}, B{"continue", "LoginNewAccount"}}},
      {"contentsaveerror", {B{"back", "Close"}, {}, B{"retry", "ResumeSaveContent"}}},
      {"netexit", {B{"back", "Close"}, {}, B{"retry", "ReConnect"}}},
      {"serverexit", {B{"back", "Close"}, {}, B{"retry", "ReConnect"}}},
      {"connectrestored", {{}, ok("Close"), {}}},
      {"mail_notfound", {{}, ok("Close"), {}}},
      {"mail_used", {B{"cancel", "Close"}, {}, B{"retry", "TryChangeMailAgain"}}},
      {"mail_wrong", {B{"cancel", "Close"}, {}, B{"retry", "TryChangeMailAgain"}}},
      {"mail_changed", {{}, ok("Close"), {}}},
      {"name_used", {{}, ok("Close"), {}}},
      {"personaldata", {B{"loaddata", "LoadData"}, {}, B{"deletedata", "DeleteData"}}},
      {"loaddata", {{}, ok("Close"), {}}},
      {"try_sign_error", {{}, ok("TrySignErrorOk"), {}}},
      {"account_info", {{}, ok("AccountInfoAccept"), {}}},
      // Deleting asks once more, and says when the platform did not delete.
      {"deletedata", {B{"cancel", "Close"}, {}, B{"deletedata", "DeleteDataConfirmed"}}},
      {"deletedata_failed", {{}, ok("Close"), {}}},
      // The account screens' answers when the platform made no change.
      {"account_changed", {{}, ok("Close"), {}}},
      {"account_unchanged", {{}, ok("Close"), {}}},
  };
  engine::Engine* e = &engine();
  // Makes a function that writes its name to the log and closes the message, with no further
  // action. The line is kept as a bare pointer, so it must be a string literal or live as long as
  // the table.
  auto trace = [this](const char* line) {
    return [this, line] {
      engine().log.Write(std::string("port_dialog: ") + line);
      SystemClose();
    };
  };
  system_funcs_ = {
      {"Close", [this] { SystemClose(); }},
      {"SkipUpdate", [this] { SystemClose(); }},
      {"LoginCurrentAccount", trace("LoginCurrentAccount")},
      {"LoginNewAccount", trace("LoginNewAccount")},
      {"ResumeSaveContent", trace("ResumeSaveContent")},
      {"AccountInfoAccept", trace("AccountInfoAccept")},
      {"Update",
       [this, e] {
         // Only the two phone platforms go to a store page; elsewhere the update button sends the
         // quit command. The message closes in both cases.
         const std::string& p = e->settings.platform;
         if (p == "ios" || p == "android")
           e->bridge().OpenStorePage();
         else
           e->bus.Send(dialogs::Command_Level_Quit);
         SystemClose();
       }},
      {"AnotherUser_Retry",
       [this, e] {
         e->bridge().AnotherUserRetry();
         SystemClose();
       }},
      {"ReConnect", [this] { ReConnect(); }},
      {"TryChangeMailAgain", [this] { TryChangeMail(); }},
      {"LoadData",
       [this] {
         HideWindow("system");
         SystemDirect("loaddata");
       }},
      {"DeleteData", [this] { DeleteData(); }},
      {"DeleteDataConfirmed", [this] { DeleteDataConfirmed(); }},
      {"TrySignErrorOk",
       [this, e] {
         SystemClose();
         e->bridge().PortRequest("dialog", "show", "signin");
       }},
  };
  Define("system", &PortDialog::SystemOpenP, &PortDialog::SystemButtonP, &PortDialog::SystemClose);
}

// ---- reconnect ----

void PortDialog::ReConnect() {
  // Starts a wait that ends in ReconnectEnd, either by the platform's message that the internet is
  // back or by the timer running out, whichever comes first. A nonzero reconnect_sub_ marks the
  // wait as running.
  auto& e = engine();
  // A timer left from an earlier try would end the new wait too soon.
  if (e.scene.Exists(kReconnectTimer)) e.scene.Delete(kReconnectTimer);
  // One wait at a time: a retry replaces the subscription of the one before.
  if (reconnect_sub_) bus_.Unsubscribe(reconnect_sub_);
  // The subscription and the timer are set up before the platform is asked to reconnect, so its
  // answer finds a listener.
  reconnect_sub_ = bus_.Subscribe(engine::bridge_msg::kInternetRestored, [this](const Json&) { ReconnectEnd(true); });
  e.timers.Create(kReconnectTimer, e.scene.Exists(kCmnTimers) ? kCmnTimers : engine::Scene::kLevel, kReconnectWait);
  Game* g = &game;
  e.scene.Bind(kReconnectTimer, engine::Trigger::End, engine::Handler([g](const engine::PointerEvent&) {
                 if (PortDialog* d = Host(*g)) d->ReconnectEnd(false);
                 return Json();
               }));
  e.timers.Play(kReconnectTimer);
  // The taps setting and the loading overlay are both taken back in ReconnectEnd.
  SetTaps(true);
  e.bridge().PortRequest("loading", "show");
  e.bridge().Reconnect();
  SystemClose();
}

void PortDialog::ReconnectEnd(bool restored) {
  auto& e = engine();
  // Zero means the wait is already over, so whichever of message and timer comes second changes
  // nothing and shows no second dialog.
  if (!reconnect_sub_) return;
  if (e.scene.Exists(kReconnectTimer)) e.scene.Delete(kReconnectTimer);
  bus_.Unsubscribe(reconnect_sub_);
  reconnect_sub_ = 0;
  // The "serverexit" message offers a retry that runs ReConnect again, so a failed wait can be
  // repeated as often as the player likes.
  e.bridge().PortRequest("dialog", "show", restored ? "connectrestored" : "serverexit");
  SetTaps(false);
  e.bridge().PortRequest("loading", "hide");
}

// ---- personal data ----

void PortDialog::DeleteData() {
  // The deletion cannot be undone: the player confirms it in a message of its own.
  SystemDirect("deletedata");
}

// Asks the platform first and touches the game's own data only after a yes, so a failed deletion
// leaves consent and counters as they were.
void PortDialog::DeleteDataConfirmed() {
  auto& e = engine();
  HideWindow("system");
  system_is_show_ = false;
  // An empty answer counts as a failure just like false; only an explicit true goes on.
  if (e.bridge().DeletePersonalData() != std::optional<bool>(true)) {
    e.log.Write("port_dialog: the platform did not delete the personal data");
    SystemDirect("deletedata_failed");
    system_is_show_ = true;
    return;
  }
  // The counterpart of GdprAccept, which stores 1.
  dialogs::StoreConsent(game, 0);
  // The game's own counters of the economy and of analytics went with the player's data.
  Json& g = game.kelm_global();
  for (const char* counter : {"coins_count", "energy_count", "skip_count", "ho_hint_use"}) g[counter] = 0;
  g["ho_and_mg"] = Json::object();
  g["last_energy_event"] = "menu";
  // Saved after the consent and the counters are reset, so that the profiles are not written with
  // the old values.
  dialogs::SaveProfiles(game);
  e.trace.Note("consent", "personal data deleted");
  // The menu's callback may be unset, and calling an empty one would throw.
  if (game.common.MenuPersonalDataDeleted) game.common.MenuPersonalDataDeleted();
  // Back to the start-up room, whose next step GdprAccept calls once the player agrees.
  game.common.GotoRoom(kIntro, 1, false);
}

// ---- consent, rate-us, links ----

void PortDialog::DefineConsent() {
  // The consent is a question: nothing closes it but an answer.
  Define("gdpr", &PortDialog::GdprOpen, &PortDialog::GdprButton, &PortDialog::GdprClose, true);
  Define("like", &PortDialog::LikeOpen, &PortDialog::LikeButton, &PortDialog::LikeClose);
  Game* g = &game;
  // These three entries let code that knows only the common table reach the links by name.
  game.common.port_ops["TermsDown"] = [g] {
    if (PortDialog* d = Host(*g)) d->TermsDown();
  };
  game.common.port_ops["PolicyDown"] = [g] {
    if (PortDialog* d = Host(*g)) d->PolicyDown();
  };
  game.common.port_ops["SupportDown"] = [g] {
    if (PortDialog* d = Host(*g)) d->SupportDown();
  };
  // The button opens the shop for missing coins and then hides the common dialog by name, as this
  // message belongs to that dialog and not to the system one.
  game.common.AddMessageRow("not_enough_coins", {{}, MessageButton{"ok", "NotEnoughCoins"}, {}},
                            {{"NotEnoughCoins", [g] {
                                g->port_common.ShopNotEnoughCoins();
                                g->common.DialogWindowHide("common");
                              }}});
  // The function table is empty: "Close" is not defined by this row.
  game.common.AddMessageRow("purchase_timeout", {{}, MessageButton{"ok", "Close"}, {}}, {});
}

void PortDialog::GdprOpen(const Json&) {
  auto& e = engine();
  e.trace.Note("dialog", "open gdpr");
  // English on iOS has its own wording. The literal text is emptied and the string key set in its
  // place.
  if (e.settings.platform == "ios" && game.port.ios_lang == "en")
    if (engine::Object* t = e.scene.Find("txt_dialog_gdpr")) {
      t->text.clear();
      t->text_key = "str_gdpr_text_info_ios";
    }
  game.port_common.SetObjectsCentered({"spr_dialog_gdpr_icon", "txt_dialog_gdpr_title"}, std::nullopt);
}

void PortDialog::GdprButton(const std::string& b, const Json&) {
  ClickSound();
  if (b == "privacypolicy")
    PolicyDown();
  else if (b == "termsofuse")
    TermsDown();
  else if (b == "accept")
    GdprAccept();
}

// The consent is stored before the start-up room is told to go on, so its next step already finds
// the answer. When that function does not resolve, the answer is still stored and the window
// hidden.
void PortDialog::GdprAccept() {
  auto& e = engine();
  dialogs::StoreConsent(game, 1);
  e.trace.Note("consent", "accepted");
  if (e.modules.Resolves(kIntroAccept)) e.modules.CallNamed(kIntroAccept);
  HideWindow("gdpr");
}

void PortDialog::GdprClose() {
  // Without an answer the start-up room would wait for ever: the question stays.
  engine().log.Write("port_dialog: the consent needs an answer");
}

void PortDialog::LikeOpen(const Json&) {
  engine().bridge().Analytics("rate_us_open");
  SetDialogBackSize("dialog_like_back", 730, 430, false);
}

// Handles the stars, the direct "like" and the refusal "diss". Any other name is only reported and
// clicked.
void PortDialog::LikeButton(const std::string& b, const Json& star) {
  auto& e = engine();
  // Scene data gives the star: a number no int holds is none.
  const std::optional<int> given = engine::IntFromJson(star);
  const int n = given.value_or(0);
  Json fields = Json::object();
  // The star is reported only when one was given, so a missing star does not reach the analytics
  // as 0.
  if (given) fields["star_number"] = n;
  e.bridge().Analytics("rate_us_action", fields);
  ClickSound();
  if (b == "star" || b == "like") {
    const std::string link = ConfigLink(game, kStoreLinks, e.bridge().StoreName().value_or(""));
    Game* g = &game;
    if (b == "like") {
      OpenLink(game, link);
      return;
    }
    // Lights the stars up to the chosen one: 3 shows the first three and hides the other two.
    for (int i = 1; i <= kStars; ++i)
      if (engine::Object* s = e.scene.Find("spr_but_dialog_like_button_star" + std::to_string(i)))
        s->alpha = i <= n ? 1 : 0;
    // Up to three stars only close the window after the delay; four or more open the store link.
    // The link is captured by value because this call has returned by the time the timer fires.
    if (n < 4)
      game.port.callFuncTimer(kLinkDelay, [g] { g->common.DialogWindowHide("like"); });
    else
      game.port.callFuncTimer(kLinkDelay, [g, link] { OpenLink(*g, link); });
  } else if (b == "diss") {
    HideWindow("like");
  }
}

void PortDialog::LikeClose() { HideWindow("like"); }

void PortDialog::TermsDown() {
  auto& e = engine();
  ClickSound();
  // Set before the request, because PrivacyOpen picks the text and the title by it. PolicyDown
  // keeps the same order.
  privacy_type = "terms";
  e.bridge().PortRequest("dialog", "show", "privacy");
  e.bridge().PortStatus("INFO TermsDown INFO");
}

void PortDialog::PolicyDown() {
  auto& e = engine();
  ClickSound();
  privacy_type = "policy";
  e.bridge().PortRequest("dialog", "show", "privacy");
  e.bridge().PortStatus("INFO PolicyDown INFO");
}

void PortDialog::SupportDown() {
  ClickSound();
  engine().bridge().OpenSupport();
}

}  // namespace curio::game
