#include <ctime>
#include <tuple>

#include "port_fixture.hpp"

namespace curio::test {
namespace {

class PortRoot : public PortTest {
 protected:
  void SetUp() override {
    PortTest::SetUp();
    Start();
  }
  // The local clock at a time of day.
  void At(int h, int m, int s) {
    std::tm t{};
    t.tm_year = 126;
    t.tm_mon = 5;
    t.tm_mday = 10;
    t.tm_hour = h;
    t.tm_min = m;
    t.tm_sec = s;
    t.tm_isdst = -1;
    engine.wall.Set(std::mktime(&t));
  }
  // The economy as the platform reports it; "init" registers the handlers by the economy type.
  void Economy(const std::string& type, double energy, double max, double free_in) {
    bridge().SetAnswer(req::kLedgerType, type);
    bridge().SetAnswer(req::kEnergy, energy);
    bridge().SetAnswer(req::kEnergyMax, max);
    bridge().SetAnswer(req::kEnergyDelay, 300);
    bridge().SetAnswer(req::kEnergyNext, 120);
    bridge().SetAnswer(req::kFreeIn, free_in);
    Start();
  }
  // The schedule sent for the platform's request: type -> seconds.
  std::vector<std::pair<std::string, long long>> Schedule() {
    bridge().ClearCalls();
    bridge().Notify(engine::bridge_msg::kNotificationInfo);
    std::vector<std::pair<std::string, long long>> out;
    const auto* call = bridge().Last(req::kScheduleNotifications);
    if (!call) return out;
    for (const Json& e : call->fields["events"]) {
      EXPECT_EQ(e["type"], e["header"]);
      out.emplace_back(e["type"].get<std::string>(), e["time"].get<long long>());
    }
    return out;
  }
};

constexpr long long kH = 3600, kD = 24 * kH;

TEST_F(PortRoot, StandsAboveTheInterfaceAndInitialisesOncePerStart) {
  EXPECT_EQ(engine.scene.ParentName("port_common"), engine::Scene::kInterface);
  EXPECT_EQ(engine.scene.At("port_common").z, 9980);
  EXPECT_TRUE(LogHas("port_common Init not obj kelm_interface_internal"));
  EXPECT_EQ(port_common().GetShopPage(), "coins");
  // The debug trace writes lines without starting the port layer again.
  for (int i = 0; i < 3; ++i) game.cmn.StampedLogTrace({Json("line"), Json(i)});
  int inits = 0;
  for (const std::string& line : engine.log.Lines()) inits += line == "port_common.Init()" ? 1 : 0;
  EXPECT_EQ(inits, 1);
  int requests = 0;
  for (const auto& c : bridge().CallsOf(req::kPort)) requests += c.fields["kind"] == "init" ? 1 : 0;
  EXPECT_EQ(requests, 1);
  // One subscription to the schedule request, whatever number of starts.
  Start();
  EXPECT_EQ(engine.bus.Subscribers(engine::bridge_msg::kNotificationInfo), 1u);
}

TEST_F(PortRoot, NotificationSchedule) {
  At(10, 0, 0);
  Economy("energy", 5, 10, 2 * kH);
  const long long refill = 22 * 60;
  EXPECT_EQ(Schedule(), (std::vector<std::pair<std::string, long long>>{{"energy_restore", refill},
                                                                        {"energy_restore_4hours", refill + 4 * kH},
                                                                        {"energy_restore_8hours", refill + 8 * kH},
                                                                        {"free_energy", 9 * kH},
                                                                        {"absence_game_3", 3 * kD + 9 * kH},
                                                                        {"absence_game_6", 6 * kD + 9 * kH},
                                                                        {"absence_game_9", 9 * kD + 9 * kH},
                                                                        {"absence_game_30", 30 * kD + 9 * kH},
                                                                        {"absence_game_60", 60 * kD + 9 * kH},
                                                                        {"absence_game_90", 90 * kD + 9 * kH}}));

  // Coins economy: no refill notices; an offer back after 19:00 is announced the next evening.
  At(18, 0, 0);
  Economy("coins", 5, 10, 2 * kH);
  auto coins = Schedule();
  ASSERT_EQ(coins.size(), 7u);
  EXPECT_EQ(coins[0], (std::pair<std::string, long long>{"free_coins", 25 * kH}));

  // Energy full; exactly 19:00 with the offer there: no refill and no offer notice, absences in whole days.
  At(19, 0, 0);
  Economy("energy", 10, 10, 0);
  auto full = Schedule();
  ASSERT_EQ(full.size(), 6u);
  EXPECT_EQ(full[0].second, 3 * kD);
  At(19, 0, 1);
  auto later = Schedule();
  ASSERT_EQ(later.size(), 7u);
  EXPECT_EQ(later[1], (std::pair<std::string, long long>{"absence_game_3", 3 * kD + kD - 1}));
  At(19, 0, 0);
  Economy("energy", 10, 10, 30 * 60);
  EXPECT_EQ(Schedule()[0], (std::pair<std::string, long long>{"free_energy", kD}));
}

TEST_F(PortRoot, TheHandshakeWaitsForThePlatform) {
  bridge().SetLoadingCompleteReply(false);
  int runs = 0;
  EXPECT_FALSE(game.port_common.IsGameStarted());
  game.port_common.CheckConnections([&runs] { ++runs; });
  EXPECT_EQ(bridge().Count(req::kMenuLoadingComplete), 1);
  EXPECT_EQ(runs, 0);
  bridge().Notify(engine::bridge_msg::kLoadingComplete);
  EXPECT_EQ(runs, 1);
  EXPECT_TRUE(game.port_common.IsGameStarted());
  bridge().Notify(engine::bridge_msg::kLoadingComplete);
  EXPECT_EQ(runs, 1);
  game.port_common.IsGameStartedOff();
  EXPECT_FALSE(game.port_common.IsGameStarted());
}

// A platform that never answers must not hold the start-up for ever; a retry keeps a single wait and a single
// listener, and a late answer after the limit runs nothing again.
TEST_F(PortRoot, TheHandshakeGoesOnWhenThePlatformNeverAnswers) {
  bridge().SetLoadingCompleteReply(false);
  const double limit = game::PortCommon::kHandshakeLimit;
  int runs = 0;
  game.port_common.CheckConnections([&runs] { ++runs; });
  Advance(limit / 2);
  game.port_common.CheckConnections([&runs] { ++runs; });  // asked again: the wait starts over
  Advance(limit - 0.1);
  EXPECT_EQ(runs, 0);
  EXPECT_FALSE(game.port_common.IsGameStarted());
  Advance(0.2);
  EXPECT_EQ(runs, 1);
  EXPECT_TRUE(game.port_common.IsGameStarted());
  EXPECT_TRUE(LogHas("CheckConnections: no answer from the platform"));
  bridge().Notify(engine::bridge_msg::kLoadingComplete);
  Advance(limit * 2);
  EXPECT_EQ(runs, 1);

  // An answer within the limit: the follow-up runs once, the limit passes without a second run.
  game.port_common.IsGameStartedOff();
  game.port_common.CheckConnections([&runs] { ++runs; });
  game.port_common.CheckConnections([&runs] { ++runs; });
  bridge().Notify(engine::bridge_msg::kLoadingComplete);
  EXPECT_EQ(runs, 2);
  Advance(limit * 2);
  EXPECT_EQ(runs, 2);
}

TEST_F(PortRoot, BuildAndServerInformation) {
  const std::pair<Json, const char*> hosts[] = {
      {"default", "E_DEV"},
      {"https://dev.example.com", "dev"},
      {"http://stage.example.org/api", "stage"},
      {"localhost", "localhost"},
      // A scheme inside the text is not a scheme.
      {"cdn-http://a.b", "cdn-http://a"},
      {nullptr, "nil"},
  };
  for (const auto& [host, type] : hosts) {
    engine.settings.config["server.host"] = host;
    EXPECT_EQ(game.cmn.GetTypeServer(), type) << host.dump();
  }
  engine.settings.config["server.host"] = "https://dev.example.com";
  EXPECT_EQ(game.cmn.GetUrlServer(), "");
  engine.settings.cheat = true;
  EXPECT_EQ(game.cmn.GetUrlServer(), "https://dev.example.com");
  EXPECT_EQ(game.cmn.GetUserId(), "UNKNOWN");
  bridge().SetAnswer(req::kUserId, "u42");
  EXPECT_EQ(game.cmn.GetUserId(), "u42");
  bridge().SetAnswer(req::kVersion, "1.2");
  EXPECT_EQ(game.cmn.GetVersionServer(), "1.2");
  EXPECT_EQ(bridge().Last(req::kVersion)->fields["component"], "server");
}

class PortLayout : public PortRoot {
 protected:
  // A button whose frame holds one sprite of the given width.
  void Button(const std::string& name, double label_w, const std::string& parent = engine::Scene::kInterface) {
    engine.scene.Create("grd_" + name, parent).rect = {-100, -35, 200, 70};
    engine.scene.Create("spr_" + name + "_label", "grd_" + name).rect = {0, 0, label_w, 20};
    engine.scene.Create("but_" + name, parent);
  }
  double Width(const std::string& name) {
    return engine.grid.GetPoint("grd_" + name, 3).x - engine.grid.GetPoint("grd_" + name, 0).x;
  }
};

TEST_F(PortLayout, ButtonsAreSizedToTheirContents) {
  struct Case {
    const char* name;
    double label;
    std::optional<double> width;
    double expect;
  } cases[] = {
      {"ok", 300, std::nullopt, 370},
      {"small", 20, std::nullopt, 240},
      {"shop_lot_1", 20, std::nullopt, 260},
      {"wide", 20, 400, 400},
  };
  for (const Case& c : cases) {
    Button(c.name, c.label);
    game.port_common.SetButtonWidth(c.name, c.width);
    EXPECT_EQ(Width(c.name), c.expect) << c.name;
    EXPECT_EQ(engine.grid.GetPoint(std::string("grd_") + c.name, 13).x, -c.expect / 2 + 64) << c.name;
  }
  // The lattice spans the button's whole height too, and the frame is drawn over it: its box and the tap area are
  // what the lattice spans, however wide the scene drew the box.
  for (const Case& c : cases) {
    const engine::Rect drawn{-c.expect / 2, -35, c.expect, 70};
    EXPECT_EQ(engine.grid.Extent(std::string("grd_") + c.name), drawn) << c.name;
    EXPECT_EQ(engine.scene.At(std::string("grd_") + c.name).rect, drawn) << c.name;
    EXPECT_EQ(engine.scene.At(std::string("but_") + c.name).input_rect, drawn) << c.name;
  }

  // A frame still parked is measured and parked again.
  engine.scene.Create("port_dialog", engine::Scene::kInterface);
  engine.scene.Create("obj_parked");
  Button("parked", 300, "obj_parked");
  game.port_common.SetButtonWidth("parked", std::nullopt);
  EXPECT_EQ(Width("parked"), 370);
  EXPECT_EQ(engine.scene.ParentName("grd_parked"), "obj_parked");

  game.port_common.SetButtonColor("ok", "GREEN");
  EXPECT_EQ(engine.scene.At("grd_ok").picture, "assets/levels/common/port/common/grd_button_green");
}

TEST_F(PortLayout, RowsAreCentredAndScreensMeasured) {
  Make("spr_one").rect = {0, 0, 100, 10};
  game.port_common.SetObjectsCentered({"spr_one"}, std::nullopt);
  EXPECT_EQ(engine.scene.At("spr_one").x, 0);
  Make("spr_two").rect = {0, 0, 50, 10};
  game.port_common.SetObjectsCentered({"spr_one", "spr_two"}, -10);
  EXPECT_EQ(engine.scene.At("spr_one").x, -20);
  EXPECT_EQ(engine.scene.At("spr_two").x, 45);

  engine.settings.app_width = 768;
  engine.settings.app_height = 1024;
  const game::PortAppSize size = game.port_common.GetAppSize();
  EXPECT_EQ(size.w, 1024);
  EXPECT_EQ(size.h, 768);
  EXPECT_EQ(game.port_common.GetRescaleParam().scale_x, 1);
  // The windows keep their shape at every size: whole on a wide application, shrunk alike on both axes on one
  // too narrow for them (5:4).
  for (const auto& [w, h, scale] :
       {std::tuple{1366.0, 768.0, 1.0}, std::tuple{2732.0, 2048.0, 1.0}, std::tuple{1280.0, 1024.0, 960.0 / 1024}}) {
    engine.settings.app_width = w;
    engine.settings.app_height = h;
    const game::PortRescale r = game.port_common.GetRescaleParam();
    EXPECT_DOUBLE_EQ(r.scale_x, scale) << w << "x" << h;
    EXPECT_DOUBLE_EQ(r.scale_y, scale) << w << "x" << h;
  }

  EXPECT_EQ(game.port_common.GetObjectPrefix("txt_shop_title"), "txt");
  EXPECT_EQ(game.port_common.GetObjectName("txt_shop_title"), "shop_title");
  EXPECT_EQ(game.port_common.GetObjectPrefix("plain"), "plain");
  EXPECT_EQ(game.port_common.GetObjectName("plain"), "");
}

}  // namespace
}  // namespace curio::test
