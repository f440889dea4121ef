#pragma once
// The port root `port_common` ("assets/levels/common/port/mod_port_common"): the economy gate, the start-up
// handshake, the local-notification schedule, the build and server information on `cmn`, the shop page and the
// layout helpers of the port's windows.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/bus.hpp"
#include "game/phone/port_module.hpp"

namespace curio::game {

class PortCommon : public PortModule {
 public:
  static constexpr const char* kName = "port_common";
  explicit PortCommon(Game& game);
  ~PortCommon() override;

  void Init() override;

  // ---- the economy gate ----
  bool CheckEnergy(const std::string& action, bool just_check);
  std::string GetLastTriggerNotDone();

  // ---- start-up and notifications ----
  void CheckConnections(std::function<void()> func_after);
  // How long the handshake waits for the platform before the start-up goes on without its answer.
  static constexpr double kHandshakeLimit = 15.0;
  bool IsGameStarted() const { return game_started_; }
  void IsGameStartedOff() { game_started_ = false; }
  void SetShopPage(const std::string& page) { shop_page_ = page; }
  const std::string& GetShopPage() const { return shop_page_; }
  // A handler takes the entries built so far and appends its own.
  using NotificationHandler = std::function<void(Json& entries)>;
  void OnSendNotifications();
  void Handler_EnergyRestore(Json& entries);
  void Handler_FreeEnergy(Json& entries);
  void Handler_AbsenceGame(Json& entries);

  std::string GetTypeServer();

  // ---- layout helpers ----
  // A button's tap area (`but_<button>`, standing where its frame stands) is its drawn frame `grd_<button>`, no
  // more, no less. With `width`, the frame is drawn that wide first (a frame laid to span its whole lattice).
  static void FitButtonToFrame(engine::Scene& scene, const std::string& button, std::optional<double> width);
  // Lays the frame `grd_<button>` out `width` wide over the height its box has, with corners `corner` wide, and
  // makes its box and its tap area what the lattice spans.
  static void LayButtonFrame(engine::Engine& e, const std::string& button, double width, double corner);
  void SetButtonWidth(const std::string& button, std::optional<double> width);
  void SetButtonColor(const std::string& button, const std::string& color);
  void SetObjectsCentered(const std::vector<std::string>& objects, std::optional<double> gap);
  PortAppSize GetAppSize();
  PortRescale GetRescaleParam();

 private:
  void PublishHubs();
  int BalanceType() const;
  // Seconds of the local day now.
  int LocalSecondOfDay() const;
  void HandshakeDone();
  void HandshakeTimedOut(int wait);

  engine::Bus& bus_;
  bool game_started_ = false;
  std::string shop_page_ = "coins";
  double charged_ = 0;
  std::vector<NotificationHandler> handlers_;
  std::function<void()> func_after_;
  // The running wait of the handshake (its timer and a number that tells a stale timer from the current one).
  std::string handshake_timer_;
  int handshake_wait_ = 0;
  engine::Bus::SubId notification_sub_ = 0;
  engine::Bus::SubId loading_sub_ = 0;
};

}  // namespace curio::game
