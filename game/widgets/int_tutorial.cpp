/*
 * One card moves through the phases Closed, Showing, Shown, Closing and back to Closed, and each
 * call checks the phase first, so one that comes at the wrong time is ignored. Show and Hide start
 * an animation and EventAnimEnd completes the phase; the two Force calls advance the phase early
 * without touching input. A press sends an event and an analytics step but leaves the card open
 * until Hide is called. Two scene objects, the shield and the catcher, take turns with input as
 * the phases change.
 */
#include "game/widgets/int_tutorial.hpp"

#include "game/screen/int_tutorial_impl.hpp"
#include "game/widgets/widget_kinds.hpp"
#include "game/widgets/widget_util.hpp"
#include "game/shell/messages.hpp"

namespace curio::game {

namespace {
constexpr const char* kShow = "show";
constexpr const char* kHide = "hide";
constexpr const char* kYes = "yes";

IntTutorialImpl* ImplOf(Game& g) { return g.engine.modules.Get<IntTutorialImpl>(IntTutorialImpl::kName); }
}  // namespace

IntTutorial::IntTutorial(Game& game) : Widget(game, kName) {
  Publish("MouseDown", [this](const engine::Args& a) {
    // Without a string as second argument the id is empty; MouseDown still sends it and counts it
    // as a skip.
    MouseDown(a.size() > 1 && a[1].is_string() ? a[1].get<std::string>() : std::string());
    return Json();
  });
}

void IntTutorial::Init(int z) {
  Setup(z);
  phase_ = Phase::Closed;
  input_ = false;
  arrows_ = 0;
  auto& e = engine();
  if (e.scene.Exists(kTimer)) e.scene.Attach(kTimer, InterfaceWidget_Top_Name);
  Game& g = game;
  TutorialOps& port = game.interface.widgets.tutorial;
  // The port's functions look the widget up at each call instead of holding `this`, so when the
  // module is not found they do nothing, or answer false.
  auto self = [&g] { return g.engine.modules.Get<IntTutorial>(kName); };
  port.Show = [self](const std::string& key, bool input, engine::Point at, const Json& arrows) {
    if (auto* w = self()) w->Show(key, input, at, arrows);
  };
  port.Hide = [self] {
    if (auto* w = self()) w->Hide();
  };
  port.IsActive = [self] {
    auto* w = self();
    return w && w->IsActive();
  };
  port.EndOpening = [self] {
    if (auto* w = self()) w->ForceShowEnd();
  };
  port.EndHiding = [self] {
    if (auto* w = self()) w->ForceHideEnd();
  };
  port.GetTutorialActive = [self] {
    auto* w = self();
    return w && w->GetTutorialActive();
  };
  port.MouseDown = [self](const std::string& id) {
    if (auto* w = self()) w->MouseDown(id);
  };
}

void IntTutorial::Show(const std::string& key, bool input, engine::Point at, const Json& arrows) {
  if (phase_ != Phase::Closed) return;
  auto& e = engine();
  phase_ = Phase::Showing;
  input_ = input;
  arrows_ = 0;
  IntTutorialImpl* im = ImplOf(game);
  if (arrows.is_array()) {
    // Kept so that Hide can take back as many arrows as were shown. The look counts from 1:
    // element 0 of the array is arrow 1.
    arrows_ = static_cast<int>(arrows.size());
    for (int i = 0; i < arrows_; ++i)
      if (im) im->ArrowShow(i + 1, arrows[static_cast<size_t>(i)]);
  }
  // The text has to be set before it is measured, because the card's size is worked out from the
  // measured text.
  widget_util::SetTextKey(e, kText, key);
  widget_util::NoteShown(e, "tutorial", key);
  const engine::Point text = e.scene.TextSize(kText);
  const engine::Point size = game.interface.GetParamsForGrid(kImplRoot, text.x, text.y);
  widget_util::SetState(e, Name(), true, true, true);
  if (engine::Object* skin = e.scene.Find(kImplRoot)) {
    // The buttons stay dead during the opening; the "show" end turns them on.
    skin->input = false;
    skin->x = at.x;
    skin->y = at.y;
    skin->z = 1;
  }
  widget_util::SetInput(e, kShield, input);
  widget_util::SetInput(e, kCatcher, false);
  if (im)
    im->ShowAnimSized(kShow, size);
  else
    EventAnimEnd(kShow);
}

void IntTutorial::Hide() {
  // A card still opening is not hidden by this call. ForceShowEnd beforehand moves it to Shown,
  // and then Hide works at once.
  if (phase_ != Phase::Shown) return;
  auto& e = engine();
  if (IntTutorialImpl* im = ImplOf(game))
    for (int i = 1; i <= arrows_; ++i) im->ArrowHide(i);
  widget_util::SetInput(e, kImplRoot, false);
  // The shield is on throughout the closing, even for a card shown with `input` false, whose
  // shield was off until now.
  widget_util::SetInput(e, kShield, true);
  widget_util::SetInput(e, kCatcher, false);
  phase_ = Phase::Closing;
  if (WidgetImpl* im = impl())
    im->HideAnim(kHide);
  else
    EventAnimEnd(kHide);
}

bool IntTutorial::GetTutorialActive() {
  if (phase_ != Phase::Shown) return false;
  // Answers "yes" on the player's behalf. The result tells the caller that a card was there to
  // take the press.
  MouseDown(kYes);
  return true;
}

void IntTutorial::MouseDown(const std::string& button_id) {
  if (phase_ != Phase::Shown) return;
  auto& e = engine();
  e.bus.Send(msg::Event_Tutorial_Click, Json{{"button_id", button_id}});
  // Every id other than these two, the empty one included, is reported as the skip step with
  // number 17.
  const bool yes = button_id == "yes";
  const bool no = button_id == "no";
  e.bridge().Analytics("Tutorial", {{"step_id", yes  ? "interactive_help_yes"
                                                : no ? "interactive_help_sf"
                                                     : "interactive_help_skip"},
                                    {"step_number", yes  ? 15
                                                    : no ? 16
                                                         : 17}});
}

void IntTutorial::ForceShowEnd() {
  if (phase_ == Phase::Showing) phase_ = Phase::Shown;
}

void IntTutorial::ForceHideEnd() {
  if (phase_ == Phase::Closing) phase_ = Phase::Closed;
}

void IntTutorial::EventAnimEnd(const std::string& id) {
  auto& e = engine();
  if (id == kShow) {
    // A forced end may have marked it shown already; the buttons still wait for the fade.
    if (phase_ != Phase::Showing && phase_ != Phase::Shown) return;
    phase_ = Phase::Shown;
    widget_util::SetInput(e, kImplRoot, true);
    // With `input` false the shield gives way to the catcher once the card is fully open; with
    // `input` true the shield stays on.
    if (!input_) {
      widget_util::SetInput(e, kShield, false);
      widget_util::SetInput(e, kCatcher, true);
    }
  } else if (id == kHide) {
    // After ForceHideEnd a new Show may already be running. Its phase is Showing, so the old
    // card's late end must not switch the new one off.
    if (phase_ != Phase::Closing && phase_ != Phase::Closed) return;
    phase_ = Phase::Closed;
    widget_util::SetState(e, Name(), false, false, false);
    input_ = false;
  }
}

}  // namespace curio::game
