#pragma once
// The port dialog host `port_dialog` ("assets/levels/common/port/mod_port_dialog"): the one entry through which
// the platform opens the port's dialogs. It wraps the port windows once, defines their controllers in
// `common.dialog`, keeps the queue of system messages (one on screen at a time) and sizes and measures the
// dialogs' frames and buttons. The controllers themselves live in this module too, one file per concern:
// system messages and consent (port_dialog_system.cpp), account screens (port_dialog_account.cpp), the policy
// viewer (port_dialog_privacy.cpp), and the check-list, cross-promotion and spend confirmation
// (port_dialog_checks.cpp).
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/bus.hpp"
#include "game/phone/port_module.hpp"

namespace curio::game {

class PortDialog : public PortModule {
 public:
  static constexpr const char* kName = "port_dialog";
  static constexpr double kFade = 0.3;
  static constexpr double kQueueGap = 0.35;
  static constexpr double kReconnectWait = 5.0;
  static constexpr const char* kPasswordPlaceholder = "********";

  struct SysButton {
    std::string text;  // caption suffix
    std::string func;  // operation of the system controller
  };
  struct SysType {
    std::optional<SysButton> left, center, right;
  };
  struct Size {
    double width = 0, height = 0;
  };

  explicit PortDialog(Game& game);
  ~PortDialog() override;

  void Init() override;
  void Destroy() override;
  void Show(const Json& param) override;
  void Hide() override;
  void MouseDown(const std::string& object) override;
  void EventAnimEnd(const std::string& id) override;
  void JustInit();
  void SetData(const std::string& dialog, const Json& data, std::function<void()> end_trig);

  // ---- sizing and measuring ----
  void SetDialogBackSize(const std::string& frame, double w, double h, bool exact);
  void SetDecoratedDialogBackSize(const std::string& frame, double w, double h);
  Size GetObjectDrawSize(const std::string& object);
  Size GetObjectDrawSizeWithScale(const std::string& object);
  void SetButtonWhiteWidth(const std::string& button, std::optional<double> least);
  void LayFramesOfWindows();

  // ---- system messages ----
  std::map<std::string, SysType, std::less<>> system_buttons;
  const std::vector<std::string>& queue() const { return queue_; }
  bool system_is_show() const { return system_is_show_; }
  const std::string& system_current() const { return system_current_; }
  void SystemOpen(const std::string& type);
  // Lays the system message's shown buttons out inside its frame.
  void LaySystemButtons();
  void SystemButton(const std::string& position);
  void SystemClose();
  // Opens a system message past the queue (the controllers' own notices).
  void SystemDirect(const std::string& type);
  void ReConnect();
  bool Reconnecting() const { return reconnect_sub_ != 0; }

  // ---- consent, rate-us, links ----
  void GdprAccept();
  void TermsDown();
  void PolicyDown();
  void SupportDown();
  std::string privacy_type = "policy";

  // ---- the policy viewer ----
  void PrivacyOpen();
  void BeginDrag();
  void DragProcess();
  void EndDrag();
  void BeginScrollDrag();
  void DragScrollProcess();
  void EndScrollDrag();
  double PrivacyHolderY() const;
  double PrivacyOverflow() const { return scroll_container_height_; }

  // ---- account screens ----
  void SignInReply(const Json& reply);
  std::string current_sex = "male";
  bool information_opened = false;

  // ---- check-list, cross-promotion, spend confirmation ----
  bool GetStatus(const std::string& name);
  Json check_data = Json::object();
  std::function<void()> check_end;
  std::string promo_linktype = "empty";
  std::function<void()> promo_func_after;
  std::string coincheck_event;
  bool need_checking = false;

 private:
  using Open = void (PortDialog::*)(const Json& param);
  using Button = void (PortDialog::*)(const std::string& button, const Json& extra);
  using Close = void (PortDialog::*)();
  // One controller of `common.dialog`, found again through the module's global name at every call.
  void Define(const std::string& dialog, Open open, Button button, Close close, bool keep_open = false);
  void DefineSystem();
  void DefineConsent();
  void DefineAccount();
  void DefinePrivacy();
  void DefineChecks();
  void DefineBirthdayRows();
  void HideWindow(const std::string& dialog);
  void ClickSound();
  void SetTaps(bool shield);

  // Controllers (named after their dialogs).
  void SystemOpenP(const Json& p);
  void SystemButtonP(const std::string& b, const Json&);
  void GdprOpen(const Json&);
  void GdprButton(const std::string& b, const Json&);
  void GdprClose();
  void LikeOpen(const Json&);
  void LikeButton(const std::string& b, const Json& star);
  void LikeClose();
  void PrivacyOpenP(const Json&);
  void PrivacyButton(const std::string&, const Json&);
  void PrivacyClose();
  void SigninOpen(const Json&);
  void SigninButton(const std::string& b, const Json&);
  void SigninClose();
  void ScreenOpen(const std::string& dialog);
  void ForgotOpen(const Json&);
  void ForgotButton(const std::string& b, const Json&);
  void ForgotClose();
  void ResetOpen(const Json&);
  void ResetButton(const std::string& b, const Json&);
  void ResetClose();
  void PasswordOpen(const Json&);
  void PasswordButton(const std::string& b, const Json&);
  void PasswordClose();
  void BirthdayOpen(const Json&);
  void BirthdayButton(const std::string& b, const Json&);
  void BirthdayClose();
  void AccountOpen(const Json&);
  void AccountButton(const std::string& b, const Json&);
  void AccountClose();
  void CheckOpen(const Json&);
  void CheckButton(const std::string& b, const Json&);
  void CheckClose();
  void PromoOpen(const Json&);
  void PromoButton(const std::string&, const Json&);
  void PromoClose();
  void CoinOpen(const Json&);
  void CoinButton(const std::string& b, const Json&);
  void CoinClose();

  void TrySignIn(const std::string& source);
  void TryChangeMail();
  void TryChangeSex(const std::string& choice);
  void TryShowInformation();
  // Hands a typed change to the platform and shows its answer: "<ok>" when it made it, else that nothing changed.
  void SendChange(const std::string& field, const Json& values, const std::string& ok);
  void CloseScreen(const std::string& dialog);
  void DeleteData();
  void DeleteDataConfirmed();
  void ReconnectEnd(bool restored);
  void MouseDownList(int row);

  bool first_use_ = false;
  bool shown_ = false;
  std::vector<std::string> queue_;
  bool system_is_show_ = false;
  std::string system_current_;
  std::map<std::string, std::function<void()>, std::less<>> system_funcs_;
  engine::Bus& bus_;
  engine::Bus::SubId signin_sub_ = 0;
  engine::Bus::SubId reconnect_sub_ = 0;
  Json cost_table_;
  // The panels the cross-promotion hid, shown again when it closes.
  std::vector<std::string> promo_hidden_;
  // The policy viewer's scroll state.
  double privacy_root_top_y_ = 0;
  double privacy_root_bot_y_ = 0;
  double scroll_container_height_ = 0;
  double privacy_cursor_y_ = 0;
  std::optional<int> scroll_direction_;
};

}  // namespace curio::game
