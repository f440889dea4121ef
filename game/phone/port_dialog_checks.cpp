// The check-list message "system_with_check", the cross-promotion "promoqev" and the coin-spend confirmation
// "coincheck".
#include <algorithm>
#include <cctype>

#include "engine/engine.hpp"
#include "game/phone/port_dialog.hpp"
#include "game/phone/port_panels.hpp"
#include "game/shell/links.hpp"
#include "game/shell/saved_state.hpp"

namespace curio::game {

namespace {
constexpr const char* kCheck = "system_with_check";
constexpr const char* kCheckText = "txt_dialog_system_with_check";
constexpr const char* kCheckList = "obj_dialog_system_with_check_list";
constexpr const char* kCheckOk = "dialog_system_with_check_button_ok";
constexpr const char* kCheckTitle = "txt_dialog_system_with_check_title";
constexpr const char* kCheckIcon = "spr_dialog_system_with_check_icon";
constexpr const char* kCheckClose = "but_dialog_system_with_check_button_close";
constexpr const char* kCheckClosePicture = "spr_dialog_system_with_check_button_close";
constexpr const char* kPromoLinks = "qev_crosspromo";
constexpr const char* kCheckTextKey = "str_dialog_system_with_check_list_text";
constexpr const char* kCoinText = "txt_dialog_coincheck";
constexpr const char* kCoinTextKey = "str_dialog_coincheck";
// A message whose price the platform did not give says the cost without a number, never with a blank.
constexpr const char* kNoPrice = "_noprice";
constexpr const char* kTick = "spr_dialog_coincheck_checkbox_check";
constexpr double kGap = 15, kBorder = 32, kLeast = 200;

// Price of the named item as text, or empty when the table is no object, has no such entry or
// holds something other than a number. Callers take empty as the sign to use the message without a
// price.
std::string CostText(const Json& table, const std::string& name) {
  const Json* c = table.is_object() ? state::Find(table, name) : nullptr;
  return c && c->is_number() ? state::NumText(c->get<double>()) : std::string();
}
}  // namespace

void PortDialog::DefineChecks() {
  Define(kCheck, &PortDialog::CheckOpen, &PortDialog::CheckButton, &PortDialog::CheckClose);
  Define("promoqev", &PortDialog::PromoOpen, &PortDialog::PromoButton, &PortDialog::PromoClose);
  Define("coincheck", &PortDialog::CoinOpen, &PortDialog::CoinButton, &PortDialog::CoinClose);
}

// ---- check-list ----

bool PortDialog::GetStatus(const std::string& name) {
  const Json* t = state::Find(game.kelm_global(), kCheck);
  return t && t->is_object() && state::Flag(*t, name);
}

// Builds the whole message from check_data, which must be set before opening: it stores the
// starting answer, fills the texts and rows, adds up the frame size, then places everything from
// top to bottom. Sizes are measured after the texts are set, because the frame depends on them.
void PortDialog::CheckOpen(const Json&) {
  auto& e = engine();
  auto& pc = game.port_common;
  const std::string name = state::Text(check_data, "name", "default");
  e.log.Write("port_dialog: system_with_check " + name);
  Json& answers = state::Obj(game.kelm_global(), kCheck);
  // Each opening overwrites the answer stored under this name with the default, or with true when
  // the default is missing or no boolean. GetStatus therefore reflects the latest showing, not an
  // earlier one.
  answers[name] =
      check_data.contains("default") && check_data["default"].is_boolean() ? check_data["default"].get<bool>() : true;
  const bool answer = answers[name].get<bool>();
  if (engine::Object* t = e.scene.Find(kCheckText)) {
    const std::string cost = CostText(e.bridge().CostTable(), name);
    t->text.clear();
    t->text_key = cost.empty() ? std::string(kCheckTextKey) + kNoPrice : kCheckTextKey;
    t->more.edit().params[0] = cost;
    t->more.edit().params[1] = name;
  }
  const Size msg = GetObjectDrawSizeWithScale(kCheckText);
  // The frame starts as the message plus a border of 32 on each side, so a text 200 wide gives
  // 264. Rows and the OK button are added below.
  double w = msg.width + 2 * kBorder;
  double h = msg.height + 2 * kBorder;
  const Json* texts = state::Find(check_data, "text_list");
  std::vector<std::pair<std::string, double>> rows;  // the row's child and its height
  int i = 0;
  for (const std::string& child : e.scene.Children(kCheckList)) {
    // Rows count from 1 in object names and text keys, while a text_list array counts from 0,
    // hence the i - 1 below. A text_list object is looked up by the row number as text, such as
    // "2".
    ++i;
    const std::string s = game.port_common.GetObjectName(child);
    const std::string caption = "txt_" + s, picture = "spr_" + s;
    const std::string fallback = "str_dialog_system_with_check_list_" + std::to_string(i);
    // A row without a usable text of its own keeps the numbered standard key. An own text is
    // handed to string_check together with that key as the fallback.
    std::string key = fallback;
    if (texts && texts->is_object()) {
      const std::string own = state::Text(*texts, std::to_string(i));
      if (!own.empty()) key = game.port.string_check({own, fallback});
    } else if (texts && texts->is_array() && static_cast<size_t>(i) <= texts->size() && (*texts)[i - 1].is_string()) {
      key = game.port.string_check({(*texts)[i - 1].get<std::string>(), fallback});
    }
    if (engine::Object* c = e.scene.Find(caption)) {
      c->text.clear();
      c->text_key = key;
    }
    // The handler looks the controller up at press time and holds no reference into the dialog
    // table, so a missing entry is simply skipped. It sends "list_" plus the row number, which
    // CheckButton parses.
    Game* g = &game;
    e.scene.BindIfThere(picture, engine::Trigger::Down, engine::Handler([g, i](const engine::PointerEvent&) {
                          if (auto c = g->common.dialog.find(kCheck); c != g->common.dialog.end())
                            c->second.ButtonMouseDown("list_" + std::to_string(i), Json());
                          return Json();
                        }));
    pc.SetObjectsCentered({picture, caption}, kGap);
    if (engine::Object* mark = e.scene.Find("spr_dialog_system_with_check_list_ok_" + std::to_string(i))) {
      mark->alpha = answer ? 1 : 0;
      // The tick is drawn on its box, wherever the centring moved the box.
      if (const engine::Object* box = e.scene.Find(picture)) {
        mark->x = box->x;
        mark->y = box->y;
      }
    }
    const Size cs = GetObjectDrawSizeWithScale(caption), ps = GetObjectDrawSizeWithScale(picture);
    // The frame widens to the widest row. A caption of 250 with a box of 40 needs 250 + 40 + 15 +
    // 64 = 369.
    w = std::max(w, cs.width + ps.width + kGap + 2 * kBorder);
    const double r = std::max(ps.height, cs.height);
    h += r + kGap;
    rows.emplace_back(child, r);
  }
  pc.SetButtonWidth(kCheckOk, std::nullopt);
  const engine::Object* ok_input = e.scene.Find(std::string("but_") + kCheckOk);
  // Uses the height of the button's tap area if it has one, otherwise that of its own rectangle,
  // and 0 when the button is missing.
  const double tap = ok_input && ok_input->input_rect ? ok_input->input_rect->h : ok_input ? ok_input->rect.h : 0;
  h += kGap + tap + kGap;
  w = std::max(kLeast, w);
  double shift = 0;
  // A short message is raised to the least height and its content moves down by half of what was
  // added: 160 becomes 200 with a shift of 20.
  if (h < kLeast) {
    shift = (kLeast - h) / 2;
    h = kLeast;
  }
  // Centre of the message text, measured from the top edge. With h 200, a text 30 high and a shift
  // of 20 this is -100 + 64 + 15 + 20 = -1.
  double y = -h / 2 + 2 * kBorder + msg.height / 2 + shift;
  if (engine::Object* t = e.scene.Find(kCheckText)) {
    t->x = 0;
    t->y = y;
  }
  for (const auto& [child, r] : rows) {
    y += kGap + r / 2;
    if (engine::Object* c = e.scene.Find(child)) c->y = y;
  }
  // Title and icon share the top edge and exclude each other: a title hides the icon, and without
  // one the icon shows, "coins" unless check_data names another.
  const std::string title = state::Text(check_data, "title");
  if (engine::Object* t = e.scene.Find(kCheckTitle)) {
    t->visible = !title.empty();
    if (!title.empty()) {
      t->text.clear();
      t->text_key = title;
      t->x = 0;
      t->y = -h / 2;
    }
  }
  if (engine::Object* icon = e.scene.Find(kCheckIcon)) {
    icon->visible = title.empty();
    if (title.empty()) {
      icon->picture = "assets/levels/common/port/bar_panel/" + state::Text(check_data, "icon", "coins") + "_icon";
      icon->x = 0;
      // The icon sticks out 32 above the frame. With h 300 and an icon 80 high its centre is at
      // -150 + 40 - 32 = -142, so its top is at -182.
      icon->y = -h / 2 + icon->rect.h / 2 - kBorder;
    }
  }
  if (engine::Object* c = e.scene.Find(kCheckClose)) {
    // Over the frame's top right corner, its centre inside the frame.
    const Size p = GetObjectDrawSize(kCheckClosePicture);
    // For a frame 400 wide and a picture 60 wide this is 200 - 30 + 16 = 186, which leaves the
    // picture 16 past the right edge.
    c->x = w / 2 - p.width / 2 + 16;
    c->y = -h / 2 + p.height / 2 - 16;
  }
  // The OK's frame stands where its tap area does: they are one button.
  for (const char* part : {"but_", "grd_"})
    if (engine::Object* ok = e.scene.Find(part + std::string(kCheckOk))) {
      ok->x = 0;
      ok->y = y + 45 + tap / 2;
    }
  SetDialogBackSize("dialog_system_with_check", w, h, true);
}

void PortDialog::CheckButton(const std::string& b, const Json&) {
  ClickSound();
  if (const size_t at = b.find("list_"); at != std::string::npos) {
    const std::string rest = b.substr(at + 5);
    // Accepts one to three digits, which keeps std::stoi from throwing. "list_3" toggles row 3;
    // "list_" or "list_x" only makes the click sound.
    if (!rest.empty() && rest.size() < 4 &&
        std::all_of(rest.begin(), rest.end(), [](unsigned char c) { return std::isdigit(c) != 0; }))
      MouseDownList(std::stoi(rest));
  } else if (b == "ok") {
    // Copied first because CheckClose empties check_end, and the action would otherwise be lost.
    // The "close" button drops it without running it.
    auto end = check_end;
    // The dialog closes first, so the action may open it again.
    CheckClose();
    if (end) end();
  } else if (b == "close") {
    CheckClose();
  }
}

void PortDialog::MouseDownList(int row) {
  auto& e = engine();
  // A row number without a picture in the scene is ignored, so the stored answer cannot flip
  // through a row that is not there.
  if (!e.scene.Exists("spr_dialog_system_with_check_list_" + std::to_string(row))) return;
  const std::string name = state::Text(check_data, "name", "default");
  Json& answers = state::Obj(game.kelm_global(), kCheck);
  const bool now = !state::Flag(answers, name);
  answers[name] = now;
  if (engine::Object* mark = e.scene.Find("spr_dialog_system_with_check_list_ok_" + std::to_string(row)))
    mark->alpha = now ? 1 : 0;
}

// Drops the data and the end action along with the window, so neither carries over into the next
// message, which may set no action of its own.
void PortDialog::CheckClose() {
  check_data = Json::object();
  check_end = nullptr;
  HideWindow(kCheck);
}

// ---- cross-promotion ----

namespace {
// Pairs the name used in the platform's show and hide requests with the module name under which
// panel_shown keeps the panel's visibility check.
struct PanelFlag {
  const char* kind;
  const char* module;
};
constexpr PanelFlag kPanels[] = {{"energy_panel", PortEnergyPanel::kName}, {"coins_panel", PortCoinsPanel::kName}};
}  // namespace

void PortDialog::PromoOpen(const Json&) {
  auto& e = engine();
  e.bridge().Analytics("crosspromo_show", Json{{"linktype", promo_linktype}});
  if (promo_linktype == "endgame")
    if (engine::Object* f = e.scene.Find("spr_dialog_promoqev_frame_endgame")) f->visible = f->input = true;
  // Only panels that are showing are hidden and remembered. PromoClose shows exactly the
  // remembered ones, so a panel that was already hidden stays hidden.
  for (const PanelFlag& p : kPanels) {
    auto shown = game.port_common.panel_shown.find(p.module);
    if (shown == game.port_common.panel_shown.end() || !shown->second()) continue;
    promo_hidden_.push_back(p.kind);
    e.bridge().PortRequest(p.kind, "hide");
  }
}

// The button name is not looked at: any press sent here counts as a click on the promotion, opens
// the link configured for promo_linktype and closes the window.
void PortDialog::PromoButton(const std::string&, const Json&) {
  auto& e = engine();
  e.bridge().Analytics("crosspromo_click", Json{{"linktype", promo_linktype}});
  ClickSound();
  OpenLink(game, ConfigLink(game, kPromoLinks, promo_linktype));
  PromoClose();
}

void PortDialog::PromoClose() {
  auto& e = engine();
  for (const std::string& kind : promo_hidden_) e.bridge().PortRequest(kind, "show");
  promo_hidden_.clear();
  // The follow-up is moved out and the member cleared before the call, so it runs once and may set
  // a new promo_func_after without losing it. The explicit nullptr is needed because a moved-from
  // std::function is not guaranteed to be empty.
  auto after = std::move(promo_func_after);
  promo_func_after = nullptr;
  if (after) after();
  HideWindow("promoqev");
}

// ---- coin-spend confirmation ----

void PortDialog::CoinOpen(const Json&) {
  auto& e = engine();
  auto& pc = game.port_common;
  SetDecoratedDialogBackSize("dialog_coincheck", 380, 240);
  // The price table is requested once and kept for later openings. While the platform has given
  // null, each opening asks again. CheckOpen does not use this copy and requests its own each
  // time.
  if (cost_table_.is_null()) cost_table_ = e.bridge().CostTable();
  if (engine::Object* t = e.scene.Find(kCoinText)) {
    const std::string cost = CostText(cost_table_, coincheck_event);
    t->text_key = cost.empty() ? std::string(kCoinTextKey) + kNoPrice : kCoinTextKey;
    t->more.edit().params[0] = cost;
    t->more.edit().params[1] = e.strings.Get("str_coincheck_" + coincheck_event);
  }
  // The OK button is made at least as wide as its caption is drawn, scale included.
  pc.SetButtonWidth("dialog_coincheck_button_ok", GetObjectDrawSizeWithScale("txt_dialog_coincheck_button_ok").width);
  pc.SetObjectsCentered({"spr_dialog_coincheck_checkbox", "txt_dialog_coincheck_checkbox"}, std::nullopt);
  need_checking = e.bridge().AskBeforeSpending().value_or(false);
  if (engine::Object* tick = e.scene.Find(kTick)) tick->visible = need_checking;
}

void PortDialog::CoinButton(const std::string& b, const Json&) {
  auto& e = engine();
  ClickSound();
  if (b == "checkbox") {
    need_checking = !need_checking;
    if (engine::Object* tick = e.scene.Find(kTick)) tick->visible = need_checking;
  } else if (b == "close") {
    CoinClose();
  } else if (b == "ok") {
    const engine::Object* tick = e.scene.Find(kTick);
    e.bridge().SetAskBeforeSpending(!(tick && tick->visible));
    CoinClose();
    // From here the window is already closed. A hint goes on only if CheckEnergy allows it, while
    // skip and reset do not ask about energy.
    const std::string kind = coincheck_event;
    if (kind == "hint" && !game.port_common.CheckEnergy("hint", true)) return;
    if (kind == "hint" || kind == "skip" || kind == "reset") {
      // The kind picks the button module: "skip" calls "int_button_skip.ConfirmedClick". Resolves
      // is checked first, so a kind whose module or method is not there ends quietly, as does a
      // kind other than these three.
      const std::string press = "int_button_" + kind + ".ConfirmedClick";
      if (e.modules.Resolves(press)) e.modules.CallNamed(press);
    }
  }
}

void PortDialog::CoinClose() { HideWindow("coincheck"); }

}  // namespace curio::game
