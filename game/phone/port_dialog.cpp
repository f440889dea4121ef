/*
 * Runs the port's dialog layer: it wraps the windows under the hub, registers dialogs as
 * controllers in `game.common.dialog` and queues system messages so that Show opens one at a time.
 * A name given to Show is looked up among the system messages and among the registered dialogs,
 * and either way the opening goes through `DialogWindowShow`; the controller's callbacks then lead
 * back to methods here. Init prepares the wrappers and clears the queue, while the first Show
 * defines the remaining dialogs and takes the hub off the scene. Controller and animation
 * callbacks look the module up again when they run and do nothing if it is gone.
 */
#include "game/phone/port_dialog.hpp"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "engine/engine.hpp"
#include "game/phone/port_common.hpp"
#include "game/phone/port_table.hpp"
#include "game/widgets/frame_grid.hpp"
#include "game/widgets/frame_layout.hpp"

namespace curio::game {

namespace {
constexpr const char* kRoot = "port_dialog";
constexpr const char* kCatcher = "port_obj_dialog_transpanent";
constexpr const char* kWindowsHub = "port_windows_hub";
constexpr const char* kSystem = "system";
constexpr const char* kSystemFrame = "dialog_system";
constexpr double kSystemW = 550, kSystemH = 300;
// A system message's buttons keep this far in from its frame's edges and this far apart.
constexpr double kButtonMargin = 20, kButtonGap = 20;
constexpr int kZ = 9;
constexpr double kBackSide = 32;
constexpr double kMinW = 500, kMinH = 300, kCorner = 32, kMid = 2;
constexpr double kButtonCorner = 64;
constexpr double kWhiteLeast = 100, kWhiteCorner = 32, kButtonPad = 60, kChildPad = 10;
constexpr const char* kPositions[] = {"left", "center", "right"};

// Looks the module up afresh by name, so a stored callback needs to capture only the Game; callers
// test the result for null.
PortDialog* Host(Game& g) { return g.engine.modules.Get<PortDialog>(PortDialog::kName); }

// Objects parked off the scene are measured under the host's root and put back afterwards.
class Measure {
 public:
  // When the object is not parked, or the host's root is missing, `name_` stays empty, which tells
  // the destructor that there is nothing to put back. The old parent has to be read before Attach
  // replaces it.
  Measure(engine::Engine& e, const std::string& name) : e_(e) {
    if (!TopParentIsStorage(e, name) || !e.scene.Exists(kRoot)) return;
    name_ = name;
    parent_ = e.scene.ParentName(name);
    e.scene.Attach(name, kRoot);
  }
  ~Measure() {
    if (name_.empty()) return;
    // An empty parent name means the object was a root of its own, so it is detached again rather
    // than attached.
    if (parent_.empty())
      e_.scene.Detach(name_);
    else
      e_.scene.Attach(name_, parent_);
  }
  // A copy would put the same object back a second time, so copying is ruled out.
  Measure(const Measure&) = delete;
  Measure& operator=(const Measure&) = delete;

 private:
  engine::Engine& e_;
  std::string name_, parent_;
};
}  // namespace

PortDialog::PortDialog(Game& game) : PortModule(game, kName), bus_(game.engine.bus) {
  Publish("MouseDown", [this](const engine::Args&) {
    Hide();
    return Json();
  });
  // The viewer's drag steps, which the device layer calls while a finger moves.
  const std::pair<const char*, void (PortDialog::*)()> drags[] = {
      {"BeginDrag", &PortDialog::BeginDrag},
      {"DragProcess", &PortDialog::DragProcess},
      {"EndDrag", &PortDialog::EndDrag},
      {"BeginScrollDrag", &PortDialog::BeginScrollDrag},
      {"DragScrollProcess", &PortDialog::DragScrollProcess},
      {"EndScrollDrag", &PortDialog::EndScrollDrag},
  };
  for (const auto& drag : drags) {
    // Copied out of the local table, because the published closure is called long after the
    // constructor and its array are gone.
    const auto fn = drag.second;
    Publish(drag.first, [this, fn](const engine::Args&) {
      (this->*fn)();
      return Json();
    });
  }
  Publish("MenuSneakPeak", [this](const engine::Args&) {
    this->game.common.GotoRoom("rm_sequel", 1, false);
    return Json();
  });
}

PortDialog::~PortDialog() {
  if (signin_sub_) bus_.Unsubscribe(signin_sub_);
  if (reconnect_sub_) bus_.Unsubscribe(reconnect_sub_);
}

// May run more than once: the queue and the flags start over, while windows that already have a
// wrapper are left as they are.
void PortDialog::Init() {
  auto& e = engine();
  AttachRoot(kZ);
  Game* g = &game;
  e.scene.BindIfThere(kCatcher, engine::Trigger::Down, engine::Handler([g](const engine::PointerEvent&) {
                        if (PortDialog* d = Host(*g)) d->MouseDown({});
                        return Json();
                      }));
  queue_.clear();
  system_is_show_ = false;
  shown_ = false;
  // Until the hooks of `port_common` are set, a default rescale and a 1024 by 768 area stand in
  // for them.
  const PortRescale r = game.port_common.GetRescaleParam ? game.port_common.GetRescaleParam() : PortRescale{};
  const PortAppSize a = game.port_common.GetAppSize ? game.port_common.GetAppSize() : PortAppSize{1024, 768};
  if (e.scene.Exists(kWindowsHub)) {
    for (const std::string& window : e.scene.Children(kWindowsHub)) {
      // Drops the four-character prefix: `wnd_shop` gives `shop`, hence `obj_shop_wrapper` and
      // `spr_shop_back`.
      const std::string d = window.substr(std::string("wnd_").size());
      const std::string wrapper = "obj_" + d + "_wrapper";
      if (e.scene.Exists(wrapper)) continue;  // wrapped at an earlier initialisation
      // Listed before the wrapper is created under the same window; otherwise the wrapper would be
      // in the list and be attached to itself below.
      const std::vector<std::string> children = e.scene.Children(window);
      engine::Object& w = e.scene.Create(wrapper, window);
      w.sx = r.scale_x;
      w.sy = r.scale_y;
      w.rect = e.scene.At(window).rect;
      for (const std::string& c : children) e.scene.Attach(c, wrapper);
      // Both axes take the scale of the longer side: for 1024 by 768 that is 1024 / 32 = 32.
      if (engine::Object* back = e.scene.Find("spr_" + d + "_back"))
        back->sx = back->sy = std::max(a.w, a.h) / kBackSide;
    }
    LayFramesOfWindows();
  }
  game.port_common.SetDialogData = [g](const std::string& dialog, const Json& data, std::function<void()> end) {
    if (PortDialog* d = Host(*g)) d->SetData(dialog, data, std::move(end));
  };
  // The check-list, cross-promotion and spend confirmation exist from the start: callers fill their fields first.
  DefineChecks();
}

// A window's frames are drawn as it opens, some of them before anything sizes them (the consent dialog's, a
// sub-panel's): each is laid out over the box its scene gives it until then, a button's as a button's.
void PortDialog::LayFramesOfWindows() {
  auto& e = engine();
  // The lambda receives itself as `self`, since it cannot name itself inside its own body. Only
  // button grids whose lattice has no extent yet are laid; `substr(4)` strips `grd_`, which
  // LayButtonFrame expects to be left out.
  auto buttons = [&e](auto& self, const engine::Object& o) -> void {
    if (o.kind == engine::Kind::Grid && o.name.find("_button_") != std::string::npos &&
        (e.grid.Extent(o.name).w <= 0 || e.grid.Extent(o.name).h <= 0))
      PortCommon::LayButtonFrame(e, o.name.substr(4), o.rect.w, kButtonCorner);
    for (const engine::Object* c : o.children) self(self, *c);
  };
  if (const engine::Object* hub = e.scene.Find(kWindowsHub)) buttons(buttons, *hub);
  LayFramesOverTheirBoxes(e, kWindowsHub, [](const engine::Object&) {
    return GridPieces{kCorner, kCorner, kMid, kMid};
  });
}

void PortDialog::Destroy() {
  if (signin_sub_) bus_.Unsubscribe(signin_sub_);
  // Zero stands for "not subscribed": it keeps the destructor from unsubscribing the same id again
  // and lets JustInit subscribe anew if it has not yet run.
  signin_sub_ = 0;
}

// Ties three member functions to a dialog name. Defining the same name again replaces the earlier
// controller.
void PortDialog::Define(const std::string& dialog, Open open, Button button, Close close, bool keep_open) {
  Game* g = &game;
  DialogController c;
  c.Open = [g, open](const Json& p, Point) {
    if (PortDialog* d = Host(*g)) (d->*open)(p);
  };
  c.ButtonMouseDown = [g, button](const std::string& b, const Json& p) {
    if (PortDialog* d = Host(*g)) (d->*button)(b, p);
  };
  c.Close = [g, close] {
    if (PortDialog* d = Host(*g)) (d->*close)();
  };
  c.keep_open = keep_open;
  game.common.dialog[dialog] = std::move(c);
}

// Called at every Show. The definitions are made once, but the hub is parked whenever it is found
// in the scene.
void PortDialog::JustInit() {
  auto& e = engine();
  if (!first_use_) {
    first_use_ = true;
    DefineSystem();
    DefineConsent();
    DefineAccount();
    DefinePrivacy();
    if (!signin_sub_)
      signin_sub_ = bus_.Subscribe(engine::bridge_msg::kSignInReply, [this](const Json& f) { SignInReply(f); });
  }
  // From now on a port window that is not on screen hangs off the scene.
  if (engine::Object* hub = e.scene.Find(kWindowsHub)) {
    e.scene.Detach(kWindowsHub);
    // Off the scene it is a root of its own: switched off, so no tap reaches a parked window.
    hub->visible = hub->active = false;
  }
}

// A parameter that is not a string opens nothing, though JustInit has run by then.
void PortDialog::Show(const Json& param) {
  JustInit();
  if (!param.is_string()) return;
  const std::string name = param.get<std::string>();
  if (system_buttons.count(name)) {
    if (system_is_show_) {
      // Waits for SystemClose to take it out, in order of arrival; the same message asked for
      // twice is queued twice.
      queue_.push_back(name);
    } else {
      // Set before the window opens, so a message requested during the opening is queued.
      system_is_show_ = true;
      game.common.DialogWindowShow(kSystem, name, false);
    }
  }
  if (game.common.dialog.count(name)) game.common.DialogWindowShow(name, "", false);
}

void PortDialog::Hide() {
  auto& e = engine();
  shown_ = false;
  engine::Object* root = e.scene.Find(kRoot);
  if (!root) return;
  // Input goes off at once, so the root takes no taps while it fades; it stays visible until
  // EventAnimEnd gets "hide".
  root->input = false;
  Game* g = &game;
  e.anim.Play(kRoot, engine::Keyframes::Of(engine::Prop::Alpha, 2, {{0, 1}, {kFade, 0}}), [g] {
    if (PortDialog* d = Host(*g)) d->EventAnimEnd("hide");
  });
}

void PortDialog::MouseDown(const std::string&) { Hide(); }

// The root's switches follow the end of an animation, so a fade out is seen to its last step.
// Other ids change nothing.
void PortDialog::EventAnimEnd(const std::string& id) {
  engine::Object* root = engine().scene.Find(kRoot);
  if (!root) return;
  if (id == "hide") {
    root->active = root->visible = root->input = false;
  } else if (id == "show") {
    shown_ = true;
    root->active = root->visible = root->input = true;
  }
}

// Keeps what a dialog will need when it opens. Data that is not an object becomes an empty one for
// `system_with_check`; for the other two, a missing or non-string field leaves the earlier value
// in place. `coincheck` does not keep the end callback.
void PortDialog::SetData(const std::string& dialog, const Json& data, std::function<void()> end_trig) {
  if (dialog == "system_with_check") {
    check_data = data.is_object() ? data : Json::object();
    check_end = std::move(end_trig);
  } else if (dialog == "coincheck") {
    if (data.is_object() && data.contains("event") && data["event"].is_string())
      coincheck_event = data["event"].get<std::string>();
  } else if (dialog == "promoqev") {
    if (data.is_object() && data.contains("linktype") && data["linktype"].is_string())
      promo_linktype = data["linktype"].get<std::string>();
    promo_func_after = std::move(end_trig);
  }
}

void PortDialog::HideWindow(const std::string& dialog) { game.common.DialogWindowHide(dialog); }

void PortDialog::ClickSound() { game.engine.audio.Play(engine::Channel::Effects, "assets/audio/aud_click_menu"); }

// ---- sizing ----

void PortDialog::SetDialogBackSize(const std::string& frame, double w, double h, bool exact) {
  // Unless `exact` is set, each side is raised to its minimum separately: 400 by 350 becomes 500
  // by 350.
  if (!exact) {
    w = std::max(w, kMinW);
    h = std::max(h, kMinH);
  }
  game.interface.FrameGridSet(frame, GridParams::Of(w, h, {kCorner, kCorner, kMid, kMid}));
}

void PortDialog::SetDecoratedDialogBackSize(const std::string& frame, double w, double h) {
  SetDialogBackSize(frame, w, h, false);
}

PortDialog::Size PortDialog::GetObjectDrawSize(const std::string& object) {
  auto& e = engine();
  // Lives until the function returns, so the size is read while a parked object hangs under the
  // root, and its old place is restored afterwards.
  Measure m(e, object);
  const engine::Object* o = e.scene.Find(object);
  if (!o) return {};
  if (o->kind == engine::Kind::Text) {
    const Point t = e.scene.TextSize(object);
    return {t.x, t.y};
  }
  return {o->rect.w, o->rect.h};
}

// Applies the object's own scale only, not that of its parents: a box 40 wide with `sx` 1.5 counts
// as 60. A missing object measures zero.
PortDialog::Size PortDialog::GetObjectDrawSizeWithScale(const std::string& object) {
  Size s = GetObjectDrawSize(object);
  if (const engine::Object* o = engine().scene.Find(object)) {
    s.width *= o->sx;
    s.height *= o->sy;
  }
  return s;
}

// Fits a button's frame to its children. Two children drawn 50 and 30 wide give 60 + (50 + 10) +
// (30 + 10) = 160. The result is at least 100, and `least` can only raise that floor.
void PortDialog::SetButtonWhiteWidth(const std::string& button, std::optional<double> least) {
  auto& e = engine();
  const std::string frame = "grd_" + button;
  if (!e.scene.Exists(frame)) return;
  const double min = std::max(kWhiteLeast, least.value_or(0));
  double w = kButtonPad;
  {
    // The frame is brought under the root for the whole loop and goes back at the end of this
    // block, before it is laid out again.
    Measure m(e, frame);
    for (const std::string& c : e.scene.Children(frame)) w += GetObjectDrawSizeWithScale(c).width + kChildPad;
  }
  w = std::max(w, min);
  PortCommon::LayButtonFrame(e, button, w, kWhiteCorner);
}

// ---- system messages ----

void PortDialog::SystemOpenP(const Json& p) { SystemOpen(p.is_string() ? p.get<std::string>() : std::string()); }

void PortDialog::SystemOpen(const std::string& type) {
  auto& e = engine();
  auto it = system_buttons.find(type);
  if (it == system_buttons.end()) {
    e.log.Write("port_dialog: no system message " + type);
    return;
  }
  // SystemButton finds the pressed button's operation through this, so it must name the message on
  // screen.
  system_current_ = type;
  e.trace.Note("message", type);
  SetDialogBackSize(kSystemFrame, kSystemW, kSystemH, false);
  auto text = [&e](const std::string& name, const std::string& key) {
    if (engine::Object* o = e.scene.Find(name)) {
      o->text.clear();
      o->text_key = key;
      o->visible = true;
    }
  };
  text("txt_dialog_system", "str_dialog_system_" + type);
  text("txt_dialog_system_title", "str_dialog_system_" + type + "_title");
  if (type == "loaddata") {
    // The player's own data, as the platform exports it, in place of the message text.
    if (engine::Object* o = e.scene.Find("txt_dialog_system")) {
      // The key is cleared here because the lambda above has just set it; the literal text
      // replaces it.
      o->text_key.clear();
      o->text = e.bridge().ExportPersonalData().value_or("");
    }
  }
  auto& pc = game.port_common;
  // Chosen at every opening, since all messages share the same three buttons and the last colour
  // would otherwise remain.
  pc.SetButtonColor("dialog_system_button_right", type == "personaldata" || type == "deletedata" ? "RED" : "GREEN");
  // In the same order as `kPositions`, so that index `i` names the same place in both.
  const std::optional<SysButton>* at[3] = {&it->second.left, &it->second.center, &it->second.right};
  Game* g = &game;
  for (int i = 0; i < 3; ++i) {
    const std::string pos = kPositions[i];
    const std::string button = "dialog_system_button_" + pos;
    engine::Object* input = e.scene.Find("but_" + button);
    if (*at[i]) {
      const std::string t = (*at[i])->text;
      if (engine::Object* cap = e.scene.Find("txt_" + button)) {
        cap->text.clear();
        // Two keys are offered for a caption: a button text `ok` gives `str_common_ok` and
        // `str_system_ok`.
        cap->text_key = game.port.string_check({"str_common_" + t, "str_system_" + t});
      }
      if (input) {
        e.scene.Bind(input->name, engine::Trigger::Down, engine::Handler([g, pos](const engine::PointerEvent&) {
                       if (auto c = g->common.dialog.find(kSystem); c != g->common.dialog.end())
                         c->second.ButtonMouseDown(pos, Json());
                       return Json();
                     }));
        input->visible = input->input = input->active = true;
      }
      if (engine::Object* f = e.scene.Find("grd_" + button)) f->visible = f->active = true;
    } else {
      if (input) {
        // An earlier message may have used this place, so its handler is removed as well as its
        // visibility and input.
        e.scene.Unbind(input->name, engine::Trigger::Down);
        input->visible = input->input = false;
      }
      if (engine::Object* f = e.scene.Find("grd_" + button)) f->visible = false;
    }
  }
  // Has to come after the captions are set and before LaySystemButtons, which reads the frames'
  // resulting widths.
  for (const char* pos : kPositions) pc.SetButtonWidth(std::string("dialog_system_button_") + pos, std::nullopt);
  LaySystemButtons();
}

// The shown buttons stand in one row inside the frame, the side ones against its inner edges: a button is at least
// 240 wide, so the places that suit narrower buttons would take it past the frame. A row the frame cannot hold
// (long captions) widens the frame.
void PortDialog::LaySystemButtons() {
  auto& e = engine();
  std::vector<std::pair<std::string, double>> shown;
  double row = 0;
  for (const char* pos : kPositions) {
    const std::string button = std::string("dialog_system_button_") + pos;
    const engine::Object* f = e.scene.Find("grd_" + button);
    if (!f || !f->visible) continue;
    const double w = e.grid.Extent(f->name).w;
    // The gap is counted from the second button on: two of 240 make 240 + 20 + 240 = 500.
    row += w + (shown.empty() ? 0 : kButtonGap);
    shown.emplace_back(button, w);
  }
  if (shown.empty()) return;
  double width = kSystemW;
  // Two buttons of 240 need 500 + 40 = 540 and fit in 550. Three need 760 + 40 = 800, so the frame
  // grows to 800.
  if (row + 2 * kButtonMargin > width) {
    width = row + 2 * kButtonMargin;
    SetDialogBackSize(kSystemFrame, width, kSystemH, false);
  }
  // The frame's lattice spans the whole units below half its width each way.
  const double inner = std::floor(width / 2) - kButtonMargin;
  auto place = [&e](const std::string& button, double x) {
    for (const char* prefix : {"grd_", "but_"})
      if (engine::Object* o = e.scene.Find(prefix + button)) o->x = x;
  };
  // A lone button stands in the middle whatever its position is called. Without the return it
  // would be both first and last and end up against the right edge.
  if (shown.size() == 1) {
    place(shown[0].first, 0);
    return;
  }
  // The first against the left edge, the last against the right, one between them in the middle.
  place(shown.front().first, -inner + shown.front().second / 2);
  // Two buttons of 240 in a frame of 550: `inner` is 275 - 20 = 255, so their centres stand at
  // -135 and 135.
  place(shown.back().first, inner - shown.back().second / 2);
  if (shown.size() == 3) place(shown[1].first, 0);
}

void PortDialog::SystemButtonP(const std::string& b, const Json&) { SystemButton(b); }

void PortDialog::SystemButton(const std::string& position) {
  auto it = system_buttons.find(system_current_);
  if (it == system_buttons.end()) return;
  // An unknown position gives null, and a place the message does not use gives an empty optional;
  // both end in the test below.
  const std::optional<SysButton>* b = position == "left"     ? &it->second.left
                                      : position == "center" ? &it->second.center
                                      : position == "right"  ? &it->second.right
                                                             : nullptr;
  if (!b || !*b) return;
  auto f = system_funcs_.find((*b)->func);
  if (f == system_funcs_.end()) return;
  auto run = f->second;  // the operation may open another message
  run();
}

// While another message waits, `system_is_show_` stays true through the pause of `kQueueGap`, so a
// Show in that time joins the queue instead of opening ahead of it.
void PortDialog::SystemClose() {
  HideWindow(kSystem);
  if (queue_.empty()) {
    system_is_show_ = false;
    return;
  }
  // A copy, because erasing the front element would leave a reference dangling, and the timer
  // needs the name later.
  const std::string next = queue_.front();
  queue_.erase(queue_.begin());
  Game* g = &game;
  game.port.callFuncTimer(kQueueGap, [g, next] { g->common.DialogWindowShow(kSystem, next, false); });
}

// Goes past the queue: the message opens at once, even over another one, and `system_is_show_` is
// neither tested nor changed.
void PortDialog::SystemDirect(const std::string& type) { game.common.DialogWindowShow(kSystem, type, false); }

// Raising the shield only turns on its object's input, if the object exists; lowering it is left
// to `TapDownEnd`.
void PortDialog::SetTaps(bool shield) {
  if (shield) {
    if (engine::Object* o = engine().scene.Find("obj_port_tap_down")) o->input = true;
  } else {
    game.port.TapDownEnd();
  }
}

}  // namespace curio::game
