// Sign-in and the account screens: forgotten password, reset, password change, birthday change and my account.
// What the player types goes to the platform; a screen reports a change only when the platform says it made it.
#include <algorithm>
#include <cctype>
#include <initializer_list>

#include "engine/engine.hpp"
#include "engine/payload.hpp"
#include "game/phone/port_dialog.hpp"
#include "game/dialogs/dialog_service.hpp"

namespace curio::game {

namespace {
// The year bounds serve twice: DefineBirthdayRows builds the year list from them, and
// BirthdayButton turns a scroll position back into a year with kStartYear. Both sides must use the
// same start, or the year sent differs from the year shown.
constexpr int kStartYear = 1890, kCurrentYear = 2021, kMonths = 12, kDays = 31;
constexpr const char* kYearList = "scc_dialog_birthdaychange_year";
constexpr const char* kRowTemplate = "txt_dialog_birthdaychange_scc";
// Works out to -9: ScreenOpen puts the decoration nine units above the frame's top edge.
constexpr double kDecorTop = 41 - 50;

// Layout of one account screen, looked up by ScreenOpen. The name is the dialog name without its
// "dialog_" prefix, and the buttons are listed without "txt_", which ScreenOpen adds when it
// measures a caption.
struct Screen {
  const char* name;
  double w, h;
  std::vector<const char*> buttons;  // side by side buttons share the wider caption's width
};
const Screen kScreens[] = {
    {"forgot", 600, 350, {"dialog_forgot_button_cancel", "dialog_forgot_button_send"}},
    {"resetpassword", 600, 400, {"dialog_resetpassword_button_send"}},
    {"passwordchange", 600, 400, {"dialog_passwordchange_button_ok", "dialog_passwordchange_button_cancel"}},
    {"birthdaychange", 600, 420, {"dialog_birthdaychange_button_change", "dialog_birthdaychange_button_cancel"}},
};

// A field missing from the scene reads as empty text, so callers treat it exactly like a field the
// player left blank.
std::string FieldText(engine::Engine& e, const std::string& name) {
  const engine::Object* o = e.scene.Find(name);
  return o ? o->text : std::string();
}

// Reads the "position" number kept in the list's user data. A missing list, user data that is no
// object or a position that is no number all give 0, which BirthdayButton reads as day 1, month 1
// or year 1891.
double ScrollPosition(engine::Engine& e, const std::string& list) {
  const engine::Object* o = e.scene.Find(list);
  return o && o->user.is_object() && o->user.contains("position") && o->user["position"].is_number()
             ? o->user["position"].get<double>()
             : 0;
}
}  // namespace

// Ties each account dialog name to its open, button and close methods, then builds the birthday
// rows, so the lists are filled before BirthdayOpen can scroll the year list.
void PortDialog::DefineAccount() {
  Define("signin", &PortDialog::SigninOpen, &PortDialog::SigninButton, &PortDialog::SigninClose);
  Define("forgot", &PortDialog::ForgotOpen, &PortDialog::ForgotButton, &PortDialog::ForgotClose);
  Define("resetpassword", &PortDialog::ResetOpen, &PortDialog::ResetButton, &PortDialog::ResetClose);
  Define("passwordchange", &PortDialog::PasswordOpen, &PortDialog::PasswordButton, &PortDialog::PasswordClose);
  Define("birthdaychange", &PortDialog::BirthdayOpen, &PortDialog::BirthdayButton, &PortDialog::BirthdayClose);
  Define("myaccount", &PortDialog::AccountOpen, &PortDialog::AccountButton, &PortDialog::AccountClose);
  DefineBirthdayRows();
}

// Fills the three birthday lists by cloning one template row. The order of the calls matters,
// because BirthdayButton derives the value from a row's place in the list and never reads its
// text. Without the template nothing is built.
void PortDialog::DefineBirthdayRows() {
  auto& e = engine();
  if (!e.scene.Exists(kRowTemplate)) return;
  auto row = [&e](const std::string& list, const std::string& suffix, const std::string& text) {
    if (!e.scene.Exists(list)) return;
    const std::string name = std::string(kRowTemplate) + suffix;
    // A row that already exists is kept, so running this again adds no duplicates that would shift
    // the later rows.
    if (e.scene.Exists(name)) return;
    e.scene.Clone(kRowTemplate, name, list);
    engine::Object& o = e.scene.At(name);
    o.text_key.clear();
    o.text = text;
  };
  // Day and month lists start with a blank row and end with one. The chosen value is the row one
  // past the scroll position: position 0 means row 1, which is day 1, and the closing blank lets
  // the last value reach that place too.
  row("scc_dialog_birthdaychange_day", "_day_0", "");
  for (int i = 1; i <= kDays; ++i) row("scc_dialog_birthdaychange_day", "_day_" + std::to_string(i), std::to_string(i));
  row("scc_dialog_birthdaychange_day", "_day_x", "");
  row("scc_dialog_birthdaychange_month", "_month_0", "");
  for (int i = 1; i <= kMonths; ++i)
    row("scc_dialog_birthdaychange_month", "_month_" + std::to_string(i), (i < 10 ? "0" : "") + std::to_string(i));
  row("scc_dialog_birthdaychange_month", "_month_x", "");
  // The year list has no blank in front, so position 0 means its second row, 1891. The blank at
  // the end lets 2021, the last year, be chosen at position 130.
  for (int y = kStartYear; y <= kCurrentYear; ++y) row(kYearList, "_year_" + std::to_string(y), std::to_string(y));
  row(kYearList, "_year_0", "");
}

// ---- sign-in ----

void PortDialog::SigninOpen(const Json&) {
  auto& e = engine();
  auto& pc = game.port_common;
  if (engine::Object* p = e.scene.Find("ted_dialog_signin_password")) {
    // A placeholder the player types over; it is never handed on as a password.
    p->text_key.clear();
    p->text = kPasswordPlaceholder;
  }
  pc.SetButtonWidth("dialog_signin_button_signin", std::nullopt);
  for (const char* kind : {"fb", "apple", "google"}) {
    const std::string k = kind;
    SetButtonWhiteWidth("dialog_signin_button_" + k, std::nullopt);
    pc.SetObjectsCentered({"spr_dialog_signin_button_" + k + "_icon", "txt_dialog_signin_button_" + k}, 15.0);
  }
  // The tap area is rebuilt from the size the caption is drawn at, centred on the object's origin,
  // so it fits the text whatever its length.
  if (engine::Object* f = e.scene.Find("txt_dialog_signin_forgot")) {
    const Size s = GetObjectDrawSize(f->name);
    f->input_rect = engine::Rect{-s.width / 2, -s.height / 2, s.width, s.height};
  }
  // On iOS the major version is the number between the first blank and the next dot: "iOS 12.4"
  // gives 12, and "iOS 12" works as well because a missing dot takes the rest of the text. Below
  // 13 the Apple button is hidden, as Sign in with Apple needs iOS 13.
  if (e.settings.platform == "ios") {
    const std::string v = e.bridge().OsVersion().value_or("");
    const size_t blank = v.find(' ');
    int major = 0;
    if (blank != std::string::npos) {
      const std::string num = v.substr(blank + 1, v.find('.', blank) - blank - 1);
      // Digits only and at most three of them, so std::stoi can neither throw on odd text nor
      // overflow. Anything else leaves major at 0, which counts as unknown.
      if (!num.empty() && std::all_of(num.begin(), num.end(), [](unsigned char c) { return std::isdigit(c); }) &&
          num.size() < 4)
        major = std::stoi(num);
    }
    // A version text of another form leaves the button as laid out.
    if (blank != std::string::npos && major > 0 && major < 13)
      if (engine::Object* a = e.scene.Find("but_dialog_signin_button_apple")) {
        a->visible = a->active = a->input = false;
        a->alpha = 0;
      }
  }
}

void PortDialog::SigninButton(const std::string& b, const Json&) {
  ClickSound();
  if (b == "signin")
    TrySignIn("");
  else if (b == "signin_fb")
    TrySignIn("fb");
  else if (b == "signin_apple")
    TrySignIn("apple");
  else if (b == "signin_google")
    TrySignIn("google");
  else if (b == "forgot")
    game.common.DialogWindowShow("forgot", "", false);
  else if (b == "close")
    SigninClose();
}

// An empty source means name and password, otherwise it names the provider. The window closes as
// soon as the request is handed over, and the outcome is handled in SignInReply.
void PortDialog::TrySignIn(const std::string& source) {
  auto& e = engine();
  // The log gets the kind of sign-in only; neither the name nor the password may be added here.
  e.log.Write("port_dialog: sign-in with " + (source.empty() ? std::string("name and password") : source));
  if (source.empty()) {
    const std::string name = FieldText(e, "ted_dialog_signin_name");
    std::string password = FieldText(e, "ted_dialog_signin_password");
    // An untouched placeholder counts as no password. With an empty name too, the platform gets a
    // plain SignIn(""); with a name typed, it gets that name and an empty password.
    if (password == kPasswordPlaceholder) password.clear();
    if (name.empty() && password.empty())
      e.bridge().SignIn("");
    else
      e.bridge().SignInWithPassword(name, password);
  } else {
    e.bridge().SignIn(source);
  }
  SigninClose();
}

void PortDialog::SigninClose() { HideWindow("signin"); }

// Handles the outcome of a sign-in. An error asks for the "try_sign_error" dialog, a canceled or
// unknown result brings the sign-in window back, and any other result, "complete" included, opens
// nothing here.
void PortDialog::SignInReply(const Json& reply) {
  auto& e = engine();
  const engine::Payload f(engine::bridge_msg::kSignInReply, reply, &e.log);
  const std::string source = f.TextOr("source");
  const std::string result = f.TextOr("result");
  // The reply is the platform's and carries the player's account: the log names its outcome in the game's own
  // words and copies none of its texts.
  auto known = [](const std::string& text, std::initializer_list<const char*> words) {
    // Returns a text only when it equals one of the listed words, so an unexpected value is logged
    // as "other" and never as itself.
    for (const char* w : words)
      if (text == w) return text;
    return std::string("other");
  };
  e.log.Write("port_dialog: sign-in reply source:" + known(source, {"", "fb", "apple", "google"}) +
              " result:" + known(result, {"complete", "error", "canceled", "unknown"}));
  if (result == "error")
    e.bridge().PortRequest("dialog", "show", "try_sign_error");
  else if (result == "canceled" || result == "unknown")
    e.bridge().PortRequest("dialog", "show", "signin");
}

// ---- the screens around it ----

void PortDialog::ScreenOpen(const std::string& dialog) {
  auto& e = engine();
  const Screen* s = nullptr;
  for (const Screen& k : kScreens)
    if (dialog == k.name) s = &k;
  if (!s) return;
  SetDecoratedDialogBackSize("dialog_" + dialog, s->w, s->h);
  // Coordinates run from the frame's centre with negative y upwards, so the top edge is at minus
  // half the height. For "birthdaychange", 420 high, this gives -210 - 9 = -219.
  if (engine::Object* d = e.scene.Find("obj_dialog_" + dialog + "_decor"))
    d->y = -std::max(s->h, 300.0) / 2 + kDecorTop;
  // Buttons standing side by side get the width of the widest caption as their least width:
  // captions of 90 and 140 give 140 to both. A single button passes no minimum.
  double least = 0;
  if (s->buttons.size() > 1)
    for (const char* b : s->buttons) least = std::max(least, GetObjectDrawSizeWithScale(std::string("txt_") + b).width);
  for (const char* b : s->buttons)
    game.port_common.SetButtonWidth(b, s->buttons.size() > 1 ? std::optional<double>(least) : std::nullopt);
}

void PortDialog::CloseScreen(const std::string& dialog) {
  if (engine::Object* back = engine().scene.Find("spr_dialog_" + dialog + "_back")) back->alpha = 0;
  HideWindow(dialog);
}

// The last step of the password, birthday and mail changes. The platform's answer comes back from
// Request itself, and only a boolean true counts as made; null, a number or a text ends in
// "account_unchanged". The log names the field and the outcome, never the values.
void PortDialog::SendChange(const std::string& field, const Json& values, const std::string& ok) {
  Json fields = values.is_object() ? values : Json::object();
  fields["field"] = field;
  const Json answer = engine().bridge().Request(engine::bridge_req::kAccountChange, fields);
  const bool made = answer.is_boolean() && answer.get<bool>();
  engine().log.Write("port_dialog: account change " + field + (made ? " made" : " not made"));
  SystemDirect(made ? ok : std::string("account_unchanged"));
}

void PortDialog::ForgotOpen(const Json&) { ScreenOpen("forgot"); }
void PortDialog::ForgotButton(const std::string& b, const Json&) {
  ClickSound();
  if (b == "send") {
    auto& e = engine();
    // The mail is read before the screen closes. An empty one sends no request, yet the reset
    // screen opens in both cases.
    const std::string mail = FieldText(e, "ted_dialog_forgot_mail");
    CloseScreen("forgot");
    if (!mail.empty())
      e.bridge().Request(engine::bridge_req::kAccountChange, Json{{"field", "recover"}, {"email", mail}});
    game.common.DialogWindowShow("resetpassword", "", false);
  } else if (b == "back" || b == "cancel") {
    CloseScreen("forgot");
  }
}
void PortDialog::ForgotClose() { CloseScreen("forgot"); }

void PortDialog::ResetOpen(const Json&) { ScreenOpen("resetpassword"); }
void PortDialog::ResetButton(const std::string& b, const Json&) {
  ClickSound();
  if (b == "send" || b == "close") CloseScreen("resetpassword");
}
void PortDialog::ResetClose() { CloseScreen("resetpassword"); }

void PortDialog::PasswordOpen(const Json&) { ScreenOpen("passwordchange"); }
void PortDialog::PasswordButton(const std::string& b, const Json&) {
  auto& e = engine();
  ClickSound();
  if (b == "change" || b == "ok") {
    // Both fields are copied before CloseScreen, so what happens to the window afterwards cannot
    // affect what is sent.
    const std::string old_password = FieldText(e, "ted_dialog_passwordchange_old");
    const std::string new_password = FieldText(e, "ted_dialog_passwordchange_new");
    CloseScreen("passwordchange");
    // An empty or untouched new password is answered here without asking the platform. The old
    // password is passed on as typed, for the platform to judge.
    if (new_password.empty() || new_password == kPasswordPlaceholder)
      SystemDirect("account_unchanged");
    else
      SendChange("password", Json{{"password", new_password}, {"old_password", old_password}}, "account_changed");
  } else if (b == "cancel" || b == "close") {
    CloseScreen("passwordchange");
  }
}
void PortDialog::PasswordClose() { CloseScreen("passwordchange"); }

void PortDialog::BirthdayOpen(const Json&) {
  ScreenOpen("birthdaychange");
  // Opens the year list at its newest year: 2021 - 1890 - 1 = 130, which BirthdayButton reads back
  // as 130 + 1890 + 1 = 2021. The day and month lists keep their positions.
  if (engine::Object* y = engine().scene.Find(kYearList)) {
    if (!y->user.is_object()) y->user = Json::object();
    y->user["position"] = kCurrentYear - kStartYear - 1;
  }
}
void PortDialog::BirthdayButton(const std::string& b, const Json&) {
  auto& e = engine();
  ClickSound();
  if (b == "change") {
    // Position plus one is the chosen row, as the lists were built in DefineBirthdayRows. The
    // positions are read before the screen closes, and a cast drops the fraction of a
    // half-scrolled list: 4.7 gives day 5.
    const int day = static_cast<int>(ScrollPosition(e, "scc_dialog_birthdaychange_day")) + 1;
    const int month = static_cast<int>(ScrollPosition(e, "scc_dialog_birthdaychange_month")) + 1;
    const int year = static_cast<int>(ScrollPosition(e, kYearList)) + kStartYear + 1;
    CloseScreen("birthdaychange");
    SendChange("birthday", Json{{"day", day}, {"month", month}, {"year", year}}, "account_changed");
  } else if (b == "cancel" || b == "close") {
    CloseScreen("birthdaychange");
  }
}
void PortDialog::BirthdayClose() { CloseScreen("birthdaychange"); }

// ---- my account ----

void PortDialog::AccountOpen(const Json&) {
  auto& e = engine();
  // The tag follows the end of the name as drawn, with a gap of 8: a name at x 100 and 60 wide
  // puts it at 168.
  if (engine::Object* tag = e.scene.Find("txt_dialog_myaccount_name_temporary"))
    if (const engine::Object* name = e.scene.Find("txt_dialog_myaccount_name"))
      tag->x = name->x + GetObjectDrawSize(name->name).width + 8;
  if (engine::Object* p = e.scene.Find("txt_dialog_myaccount_password")) p->visible = true;
  if (engine::Object* bd = e.scene.Find("txt_dialog_myaccount_birthday")) {
    bd->text.clear();
    bd->text_key = "str_myaccount_not_specified";
  }
  // The choice frame follows the remembered choice, so the two never disagree.
  if (e.scene.Exists("grd_dialog_myaccount_sex_choice") && e.scene.Exists("dialog_myaccount_button_" + current_sex))
    e.scene.Attach("grd_dialog_myaccount_sex_choice", "dialog_myaccount_button_" + current_sex);
  for (const char* link :
       {"txt_dialog_myaccount_terms", "txt_dialog_myaccount_privacy", "txt_dialog_myaccount_information"})
    if (engine::Object* l = e.scene.Find(link)) {
      const Size s = GetObjectDrawSize(link);
      l->input_rect = engine::Rect{-s.width / 2, -s.height / 2, s.width, s.height};
    }
  // The notice comes 0.3 after opening. The callback looks the module up by name instead of
  // holding on to this dialog, so it does nothing if the module is gone by then.
  Game* g = &game;
  game.port.callFuncTimer(0.3, [g] {
    if (PortDialog* d = g->engine.modules.Get<PortDialog>(PortDialog::kName)) d->SystemDirect("account_info");
  });
}

void PortDialog::AccountButton(const std::string& b, const Json&) {
  ClickSound();
  if (b == "password")
    game.common.DialogWindowShow("passwordchange", "", false);
  else if (b == "mail")
    TryChangeMail();
  else if (b == "birthday")
    game.common.DialogWindowShow("birthdaychange", "", false);
  else if (b == "male" || b == "female" || b == "other")
    TryChangeSex(b);
  else if (b == "information")
    TryShowInformation();
  else if (b == "privacy")
    PolicyDown();
  else if (b == "terms")
    TermsDown();
  else if (b == "close")
    AccountClose();
}

// An empty field is reported as unchanged without a request. The account window stays open, unlike
// the password and birthday screens, which close before sending.
void PortDialog::TryChangeMail() {
  const std::string mail = FieldText(engine(), "ted_dialog_myaccount_mail");
  if (mail.empty()) {
    SystemDirect("account_unchanged");
    return;
  }
  SendChange("mail", Json{{"email", mail}}, "mail_changed");
}

// The choice is kept in current_sex, which AccountOpen reads to place the frame the next time.
// Pressing the current choice again changes nothing.
void PortDialog::TryChangeSex(const std::string& choice) {
  auto& e = engine();
  if (choice == current_sex) return;
  current_sex = choice;
  if (e.scene.Exists("grd_dialog_myaccount_sex_choice") && e.scene.Exists("dialog_myaccount_button_" + choice))
    e.scene.Attach("grd_dialog_myaccount_sex_choice", "dialog_myaccount_button_" + choice);
}

void PortDialog::TryShowInformation() {
  information_opened = !information_opened;
  if (engine::Object* p = engine().scene.Find("obj_dialog_myaccount_popup")) p->visible = p->input = information_opened;
}

// Resets the popup together with its flag. With the flag left true, the first press on the
// information link after reopening would close a popup that is not showing.
void PortDialog::AccountClose() {
  information_opened = false;
  if (engine::Object* p = engine().scene.Find("obj_dialog_myaccount_popup")) p->visible = p->input = false;
  CloseScreen("myaccount");
}

}  // namespace curio::game
