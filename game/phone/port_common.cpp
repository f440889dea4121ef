#include "game/phone/port_common.hpp"

#include <algorithm>
#include <cmath>

#include "engine/engine.hpp"
#include "game/phone/port_table.hpp"
#include "game/shell/mod_common.hpp"
#include "game/shell/saved_state.hpp"

namespace curio::game {

namespace {
constexpr const char* kRoot = "port_common";
constexpr const char* kInterfaceInternal = "kelm_interface_internal";
constexpr const char* kDialogRoot = "port_dialog";
constexpr int kRootZ = 9980;
constexpr const char* kNoProgress = "not_progress";
constexpr const char* kNoLocation = "empty";
constexpr const char* kCheckLine = "[PORT COMMON] CheckEnergy for action:";
constexpr const char* kPayment = "virtualCurrencyPayment";
constexpr const char* kServerHost = "server.host";
constexpr const char* kContentHost = "content.contentHost";
constexpr const char* kSecureScheme = "https://";
constexpr const char* kPlainScheme = "http://";
constexpr int kEvening = 19 * 3600;
constexpr int kDay = 24 * 3600;
constexpr int kAbsenceDays[] = {3, 6, 9, 30, 60, 90};
constexpr int kCoinsOnly = 3;
constexpr double kDesignW = 1024, kDesignWNotch = 1140, kDesignH = 768;

bool CoinKind(const std::string& kind) { return kind == "hint" || kind == "skip" || kind == "reset"; }

struct ButtonColor {
  const char* name;
  const char* picture;
  double shadow[3];
  double outline[3];
};
constexpr ButtonColor kColors[] = {
    {"RED", "assets/levels/common/port/common/grd_button_red", {0.41568, 0.12156, 0.12156}, {0.6, 0.05882, 0.05882}},
    {"GREEN", "assets/levels/common/port/common/grd_button_green", {0.0745, 0.2941, 0.0706}, {0.0706, 0.4039, 0.0392}},
    {"GRAY", "assets/levels/common/port/common/grd_button_gray", {0.12549, 0.18039, 0.3294}, {0.2392, 0.25098, 0.5492}},
    {"BLUE", "assets/levels/common/port/common/grd_button_blue", {0.1176, 0.2, 0.4156}, {0.047, 0.25882, 0.45882}},
};
constexpr double kShadowDx = 1.75, kShadowDy = 2.5;
constexpr double kCorner = 64, kButtonPad = 60, kChildPad = 10;

const char* AnswerText(const std::optional<bool>& a) { return !a ? "nil" : *a ? "true" : "false"; }

// The room switch's gate. Every change sets up the scene-entry record the gate reads; a hidden-object scene costs
// energy where the platform's economy is energy. In the replay mode, or while no room is on screen yet, the scene
// is entered either way and charged only when a check says it can pay; otherwise a refusal (the gate shows the
// economy tutorial itself) keeps the player where they are.
bool AdmitRoom(Game& game, const RoomChange& change) {
  Json& g = game.kelm_global();
  Json& openho = state::Obj(g, "openho");
  if (!openho.contains("next_step_name") && !openho.contains("open_status") && !openho.contains("previous_ho_name")) {
    openho["open_status"] = "closed";
    openho["previous_ho_name"] = "empty";
  }
  if (Common::GetObjectPrefix(change.room) != "ho" || game.engine.bridge().EconomyType().value_or("") != "energy")
    return true;
  openho["next_step_name"] = change.room;
  PortCommonHub& port = game.port_common;
  if (state::Text(g, "currentprogress") == "rpl" || change.on_screen.empty()) {
    if (port.CheckEnergy("openho", true)) port.CheckEnergy("openho", false);
    return true;
  }
  return port.CheckEnergy("openho", false);
}

// The width an object is drawn at: its text for labels, its rectangle for the rest.
double DrawnWidth(engine::Engine& e, const engine::Object& o) {
  const double w = o.kind == engine::Kind::Text ? e.scene.TextSize(o.name).x : o.rect.w;
  return w * o.sx;
}

// Objects still parked off the scene are measured under the port dialogs' root and put back afterwards.
class Measuring {
 public:
  Measuring(engine::Engine& e, const std::vector<std::string>& names) : e_(e) {
    for (const std::string& n : names) {
      if (!TopParentIsStorage(e, n)) continue;
      parked_.emplace_back(n, e.scene.ParentName(n));
      e.scene.Attach(n, kDialogRoot);
    }
  }
  ~Measuring() {
    for (const auto& [name, parent] : parked_) {
      if (parent.empty())
        e_.scene.Detach(name);
      else
        e_.scene.Attach(name, parent);
    }
  }
  Measuring(const Measuring&) = delete;
  Measuring& operator=(const Measuring&) = delete;

 private:
  engine::Engine& e_;
  std::vector<std::pair<std::string, std::string>> parked_;
};
}  // namespace

PortCommon::PortCommon(Game& game) : PortModule(game, kName), bus_(game.engine.bus) {}

PortCommon::~PortCommon() {
  // Bus subscriptions outlive a level switch; this instance does not. (The game context may be gone by now,
  // the engine's bus is not.)
  if (notification_sub_) bus_.Unsubscribe(notification_sub_);
  if (loading_sub_) bus_.Unsubscribe(loading_sub_);
}

void PortCommon::Init() {
  auto& e = engine();
  e.log.Write("port_common.Init()");
  const char* layer = kInterfaceInternal;
  if (!e.scene.Exists(kInterfaceInternal)) {
    e.log.Write("port_common Init not obj kelm_interface_internal");
    // Without the inner layer the root still goes above every widget, at the top of the interface.
    layer = engine::Scene::kInterface;
  }
  if (e.scene.Exists(kRoot)) {
    e.scene.Attach(kRoot, layer);
    e.scene.At(kRoot).z = kRootZ;
  }
  handlers_.clear();
  shop_page_ = "coins";
  if (e.bridge().EconomyType().value_or("") == "energy")
    handlers_.push_back([this](Json& l) { Handler_EnergyRestore(l); });
  handlers_.push_back([this](Json& l) { Handler_FreeEnergy(l); });
  handlers_.push_back([this](Json& l) { Handler_AbsenceGame(l); });
  if (!notification_sub_)
    notification_sub_ =
        e.bus.Subscribe(engine::bridge_msg::kNotificationInfo, [this](const Json&) { OnSendNotifications(); });
  PublishHubs();
}

void PortCommon::PublishHubs() {
  PortCommonHub& h = game.port_common;
  h.CheckEnergy = [this](const std::string& a, bool c) { return CheckEnergy(a, c); };
  // Asked through the hub, so the gate a test or a mode puts in its place is the one the switch asks.
  Game* g = &game;
  game.common.room_change.Gate = [g](const RoomChange& change) { return AdmitRoom(*g, change); };
  h.GetLastTriggerNotDone = [this] { return GetLastTriggerNotDone(); };
  h.ChargedTotal = [this] { return charged_; };
  h.SetShopPage = [this](const std::string& p) { SetShopPage(p); };
  h.GetShopPage = [this] { return GetShopPage(); };
  h.IsGameStarted = [this] { return IsGameStarted(); };
  h.IsGameStartedOff = [this] { IsGameStartedOff(); };
  h.CheckConnections = [this](std::function<void()> f) { CheckConnections(std::move(f)); };
  h.SetButtonWidth = [this](const std::string& b, std::optional<double> w) { SetButtonWidth(b, w); };
  h.SetButtonColor = [this](const std::string& b, const std::string& c) { SetButtonColor(b, c); };
  h.SetObjectsCentered = [this](const std::vector<std::string>& o, std::optional<double> g) {
    SetObjectsCentered(o, g);
  };
  h.GetAppSize = [this] { return GetAppSize(); };
  h.GetRescaleParam = [this] { return GetRescaleParam(); };
  h.GetObjectPrefix = [](const std::string& o) {
    const size_t u = o.find('_');
    return u == std::string::npos ? o : o.substr(0, u);
  };
  h.GetObjectName = [](const std::string& o) { return Common::GetObjectName(o); };
  engine::Engine* e = &engine();
  h.GetInput = [e] {
    const engine::Object* o = e->scene.Find(kRoot);
    return o && o->input;
  };
  h.GetVisible = [e] {
    const engine::Object* o = e->scene.Find(kRoot);
    return o && o->visible;
  };
  h.InputOn = [e] { e->scene.At(kRoot).input = true; };
  h.InputOff = [e] { e->scene.At(kRoot).input = false; };
  h.VisibleOn = [e] {
    engine::Object& o = e->scene.At(kRoot);
    o.active = o.visible = true;
    o.alpha = 1;
  };
  h.VisibleOff = [e] {
    engine::Object& o = e->scene.At(kRoot);
    o.active = o.visible = false;
    o.alpha = 0;
  };

  Cmn& c = game.cmn;
  c.GetUserId = [e] {
    const std::string id = e->bridge().UserId().value_or("");
    return id.empty() ? std::string("UNKNOWN") : id;
  };
  c.GetUrlServer = [e] {
    if (!e->settings.editor && !e->settings.cheat) return std::string();
    return state::ValueText(e->settings.Config(kServerHost));
  };
  c.GetTypeServer = [this] { return GetTypeServer(); };
  c.GetVersionGame = [e] { return e->bridge().Version("game").value_or(""); };
  c.GetVersionServer = [e] { return e->bridge().Version("server").value_or(""); };
  c.GetVersionContent = [e] { return e->bridge().Version("content").value_or(""); };
  c.GetUrlContent = [e] { return state::ValueText(e->settings.Config(kContentHost)); };
}

int PortCommon::BalanceType() const { return game.rules.balance_type.value_or(kCoinsOnly); }

// ---- the economy gate ----

bool PortCommon::CheckEnergy(const std::string& action, bool just_check) {
  auto& e = engine();
  engine::Bridge& bridge = e.bridge();
  Json& g = game.kelm_global();
  const std::string kind = action.substr(0, action.find('_'));
  const bool coin = CoinKind(kind);
  const std::optional<double> price = bridge.Cost(action);

  std::string location = game.common.GetCurrentRoom();
  if (location.empty()) location = game.room.GetCurrent();
  if (location.empty()) location = kNoLocation;
  for (const char* counter : {"coins_count", "energy_count", "skip_count"})
    if (!g.contains(counter) || !g[counter].is_number()) g[counter] = 0;

  const std::string text = kind == "hint" || kind == "openho" || kind == "reset" ? location : action;
  if (coin) {
    g["last_energy_event"] = kind;
    if (kind == "skip") g["skip_count"] = state::Num(g, "skip_count") + 1;
    shop_page_ = "coins";
  } else {
    shop_page_ = "energy";
  }
  const int balance = BalanceType();
  if (!coin && balance == kCoinsOnly) return true;

  const std::string progress = "location:" + game.room.GetCurrent() + ", step:" + GetLastTriggerNotDone();
  Json& openho = state::Obj(g, "openho");
  if (balance != kCoinsOnly && kind == "openho") {
    const std::string status = state::Text(openho, "open_status");
    const std::string next = state::Text(openho, "next_step_name");
    if (status == "opened" && next == state::Text(openho, "previous_ho_name")) return true;
    if (status == "opened") {
      openho["open_status"] = "closed";
    } else if (bridge.Check(kind, text, progress) == std::optional<bool>(true)) {
      openho["open_status"] = "opened";
    }
    openho["previous_ho_name"] = next;
  }
  const std::optional<bool> answer =
      just_check ? bridge.Check(kind, text, progress) : bridge.Charge(kind, text, progress);
  e.log.Write(std::string(kCheckLine) + text + " prefix: " + kind + " complete:" + AnswerText(answer));

  // No answer at all: a platform without an economy. The action passes and no window of the port is asked for.
  if (!answer) return true;
  if (just_check) {
    // Only asked whether the player could pay: nothing was taken, so nothing is counted or reported as paid
    // (the charging ask that follows a passed check does both, once).
    openho["open_status"] = "opened";
    return *answer;
  }
  if (*answer && price) {
    const char* counter = coin ? "coins_count" : "energy_count";
    g[counter] = state::Num(g, counter) + *price;
    charged_ += *price;
  }
  if (!*answer) {
    if (kind == "openho") {
      // The scene was not paid for: entering it later is charged again, whatever passes in between.
      openho["previous_ho_name"] = kNoLocation;
    }
    bridge.PortRequest("tutorial", "show", shop_page_ == "coins" ? 3 : 2);
    if (balance != kCoinsOnly && bridge.TutorialSteps() == std::optional<int>(2))
      bridge.PortRequest("tutorial", "show", 3);
    return false;
  }
  openho["open_status"] = "opened";
  // The location names the place of a hint, scene entry or reset; the other kinds carry nothing after the kind.
  const std::string prefix = kind + "_";
  std::string purchase = text == location ? location : text.rfind(prefix, 0) == 0 ? text.substr(prefix.size()) : "";
  bridge.NamedEvent(kPayment, Json{{"purchaseId", purchase},
                                   {"purchaseType", kind},
                                   {"purchaseAmount", 1},
                                   {"purchasePrice", 10},
                                   {"purchaseCurrency", "energy"}});
  return *answer;
}

std::string PortCommon::GetLastTriggerNotDone() {
  for (const ProgressRow& row : game.game.progress_names)
    if (!game.cmn.IsEventDone(row.event)) return row.event;
  return kNoProgress;
}

// ---- start-up handshake ----

void PortCommon::CheckConnections(std::function<void()> func_after) {
  auto& e = engine();
  e.log.Write("CheckConnections");
  func_after_ = std::move(func_after);
  if (!loading_sub_) {
    loading_sub_ = e.bus.Subscribe(engine::bridge_msg::kLoadingComplete, [this](const Json&) { HandshakeDone(); });
  }
  // A platform that never answers (a desktop bridge, a stalled check) must not keep the start-up room waiting
  // for ever: after the limit the start goes on and the start-up room's own check (the user id) decides.
  if (!handshake_timer_.empty() && e.scene.Exists(handshake_timer_)) e.scene.Delete(handshake_timer_);
  const int wait = ++handshake_wait_;
  Game* g = &game;
  handshake_timer_ = StartPortTimer(e, "tmr_port_handshake_", kHandshakeLimit, [g, wait] {
    if (auto* p = g->engine.modules.Get<PortCommon>(kName)) p->HandshakeTimedOut(wait);
  });
  e.bridge().Request(engine::bridge_req::kMenuLoadingComplete);
}

void PortCommon::HandshakeDone() {
  auto& e = engine();
  if (loading_sub_) e.bus.Unsubscribe(loading_sub_);
  loading_sub_ = 0;
  ++handshake_wait_;  // a timer still running is stale now
  if (!handshake_timer_.empty() && e.scene.Exists(handshake_timer_)) e.scene.Delete(handshake_timer_);
  handshake_timer_.clear();
  game_started_ = true;
  auto then = func_after_;
  if (then) then();
}

void PortCommon::HandshakeTimedOut(int wait) {
  if (wait != handshake_wait_ || !loading_sub_) return;
  handshake_timer_.clear();  // the timer deletes itself after this
  engine().log.Write("CheckConnections: no answer from the platform in " +
                     std::to_string(static_cast<int>(kHandshakeLimit)) + " s, the start goes on");
  HandshakeDone();
}

// ---- local notifications ----

int PortCommon::LocalSecondOfDay() const {
  const auto& wall = engine().wall;
  return std::stoi(wall.Format("%H")) * 3600 + std::stoi(wall.Format("%M")) * 60 + std::stoi(wall.Format("%S"));
}

void PortCommon::OnSendNotifications() {
  Json entries = Json::array();
  for (const NotificationHandler& h : handlers_) h(entries);
  engine().bridge().ScheduleNotifications(entries);
}

namespace {
void AddEntry(Json& entries, const std::string& key, double seconds) {
  entries.push_back(Json{{"type", key}, {"time", static_cast<long long>(seconds)}, {"header", key}});
}
}  // namespace

void PortCommon::Handler_EnergyRestore(Json& entries) {
  engine::Bridge& b = engine().bridge();
  const double current = b.Energy().value_or(0);
  const double max = b.EnergyMax().value_or(0);
  double to_full = 0;
  if (current < max) to_full = (max - current - 1) * b.EnergyDelay().value_or(0) + b.EnergyNextIn().value_or(0);
  if (to_full <= 0) return;
  const double whole = std::ceil(to_full);
  AddEntry(entries, "energy_restore", whole);
  AddEntry(entries, "energy_restore_4hours", whole + 4 * 3600);
  AddEntry(entries, "energy_restore_8hours", whole + 8 * 3600);
}

void PortCommon::Handler_FreeEnergy(Json& entries) {
  engine::Bridge& b = engine().bridge();
  const double wait = std::max(0.0, b.FreeOfferIn().value_or(0));
  const double now = LocalSecondOfDay();
  // The first 19:00 at or after the moment the offer is back.
  const double back = now + wait;
  const double day = std::floor(back / kDay);
  double fire = day * kDay + kEvening;
  if (back - day * kDay > kEvening) fire += kDay;
  const double seconds = std::ceil(fire - now);
  if (seconds > 0) AddEntry(entries, "free_" + b.EconomyType().value_or(""), seconds);
}

void PortCommon::Handler_AbsenceGame(Json& entries) {
  const int now = LocalSecondOfDay();
  const int to_evening = now <= kEvening ? kEvening - now : kEvening + kDay - now;
  for (int d : kAbsenceDays) AddEntry(entries, "absence_game_" + std::to_string(d), d * kDay + to_evening);
}

// ---- build information ----

std::string PortCommon::GetTypeServer() {
  std::string host = state::ValueText(engine().settings.Config(kServerHost));
  if (host == "default") return "E_DEV";
  // A scheme is only a scheme at the start of the host.
  for (const std::string scheme : {kSecureScheme, kPlainScheme})
    if (host.rfind(scheme, 0) == 0) host = host.substr(scheme.size());
  return host.substr(0, host.find('.'));
}

// ---- layout helpers ----

void PortCommon::SetButtonWidth(const std::string& button, std::optional<double> width) {
  auto& e = engine();
  const std::string frame = "grd_" + button;
  if (!e.scene.Exists(frame)) return;
  double least = button.find("shop_lot") != std::string::npos ? 260 : 240;
  if (width) least = std::max(least, *width);
  double w = kButtonPad;
  {
    Measuring measuring(e, {frame});
    for (const std::string& child : e.scene.Children(frame))
      if (const engine::Object* o = e.scene.Find(child)) w += DrawnWidth(e, *o) + kChildPad;
  }
  w = std::max(w, least);
  LayButtonFrame(e, button, w, kCorner);
}

void PortCommon::LayButtonFrame(engine::Engine& e, const std::string& button, double width, double corner) {
  engine::Object* frame = e.scene.Find("grd_" + button);
  if (!frame) return;
  // Four columns: the outer edges and the inner edges of the corners. The rows span the height the scene gives
  // the button, its ends meeting in the middle.
  const double c = std::min(corner, width / 2);
  const double xs[4] = {-width / 2, -width / 2 + c, width / 2 - c, width / 2};
  const double top = frame->rect.y, bottom = frame->rect.y + frame->rect.h, mid = (top + bottom) / 2;
  const double ys[4] = {top, mid, mid, bottom};
  engine::Grid::Lattice lattice;
  for (int row = 0; row < 4; ++row)
    for (int col = 0; col < 4; ++col) lattice[engine::Grid::Index(row, col)] = {xs[col], ys[row]};
  e.grid.SetPoints(frame->name, lattice);
  // What is drawn is what takes the taps.
  FitButtonToFrame(e.scene, button, width);
}

void PortCommon::FitButtonToFrame(engine::Scene& scene, const std::string& button, std::optional<double> width) {
  engine::Object* frame = scene.Find("grd_" + button);
  if (!frame) return;
  if (width) {
    frame->rect.x = -*width / 2;
    frame->rect.w = *width;
  }
  if (engine::Object* input = scene.Find("but_" + button)) input->input_rect = frame->rect;
}

void PortCommon::SetButtonColor(const std::string& button, const std::string& color) {
  auto& e = engine();
  const ButtonColor* c = nullptr;
  for (const ButtonColor& k : kColors)
    if (color == k.name) c = &k;
  if (!c) return;
  if (engine::Object* frame = e.scene.Find("grd_" + button)) frame->picture = c->picture;
  if (engine::Object* label = e.scene.Find("txt_" + button)) {
    // The label style lives in the label's user data, where the renderer reads it.
    if (!label->user.is_object()) label->user = Json::object();
    label->user["shadow"] =
        Json{{"on", true}, {"dx", kShadowDx}, {"dy", kShadowDy}, {"color", {c->shadow[0], c->shadow[1], c->shadow[2]}}};
    label->user["outline"] = Json{{"on", true}, {"color", {c->outline[0], c->outline[1], c->outline[2]}}};
  }
}

void PortCommon::SetObjectsCentered(const std::vector<std::string>& objects, std::optional<double> gap) {
  auto& e = engine();
  const double g = gap.value_or(15);
  Measuring measuring(e, objects);
  std::vector<std::pair<engine::Object*, double>> row;
  double total = 0;
  for (const std::string& name : objects) {
    engine::Object* o = e.scene.Find(name);
    if (!o) continue;
    const double w = DrawnWidth(e, *o);
    total += w + (row.empty() ? 0 : g);
    row.emplace_back(o, w);
  }
  double left = -total / 2;
  for (auto& [o, w] : row) {
    o->x = left + w / 2;
    left += w + g;
  }
}

PortAppSize PortCommon::GetAppSize() {
  const auto& s = engine().settings;
  const bool android = s.platform == "android";
  const double a = android ? s.screen_width : s.app_width;
  const double b = android ? s.screen_height : s.app_height;
  return {std::max(a, b), std::min(a, b)};
}

PortRescale PortCommon::GetRescaleParam() {
  const auto& s = engine().settings;
  const PortAppSize a = GetAppSize();
  if (a.w <= 0 || a.h <= 0) return {};
  const double design_w = s.platform == "ios" && s.device_model == "iPhone X" ? kDesignWNotch : kDesignW;
  // The host draws the scene at one scale on both axes, 768 units high: the application shows a.w × 768 / a.h
  // units across. A window made for the design width keeps its shape and shrinks only on a screen too narrow for
  // it; squeezing it across on a wide one (as for a screen that stretched the design canvas) would show it
  // squashed.
  const double across = a.w * kDesignH / a.h;
  const double fit = std::min(1.0, across / design_w);
  return {fit, fit};
}

}  // namespace curio::game
