/*
 * Runs a conversation frame from opening to closing, with `current_` empty while it is closed.
 * Show opens the frame for a new object or starts a phrase change for the current one. The
 * animations report to EventAnimEnd, which turns input on, swaps the text between the two halves
 * of a change, or cleans up after a hide. Without a look these reports are made directly, so the
 * whole chain runs within the call.
 */
#include "game/widgets/int_dialog_character.hpp"

#include "game/widgets/frame_grid.hpp"
#include "game/widgets/widget_util.hpp"

namespace curio::game {

namespace {
constexpr const char* kShow = "show";
constexpr const char* kHide = "hide";
constexpr const char* kChangeBegin = "change_begin";
constexpr const char* kChangeProc = "change_proc";
constexpr int kObjectZ = -1000;
}  // namespace

IntDialogCharacter::IntDialogCharacter(Game& game) : Widget(game, kName) {
  Publish("SkipClick", [this](const engine::Args&) {
    SkipClick();
    return Json();
  });
  // The continue area; an answer choice passes true after its sender. A press while the frame takes no input
  // (opening, changing phrase, closing) does not count.
  Publish("ContinueClick", [this](const engine::Args& a) {
    if (!widget_util::Input(engine(), kImplRoot)) return Json();
    ContinueClick(a.size() > 1 && a[1].is_boolean() && a[1].get<bool>());
    return Json();
  });
}

void IntDialogCharacter::Init(int z) {
  Setup(z);
  Clear();
  game.port.skip_click = false;
  Game& g = game;
  DialogCharacterOps& port = game.interface.widgets.dialog_character;
  port.Show = [&g](const std::string& object, Callback click, Callback skip) {
    if (auto* w = g.engine.modules.Get<IntDialogCharacter>(kName)) w->Show(object, std::move(click), std::move(skip));
  };
  port.Hide = [&g] {
    if (auto* w = g.engine.modules.Get<IntDialogCharacter>(kName)) w->Hide();
  };
  port.SkipClick = [&g] {
    if (auto* w = g.engine.modules.Get<IntDialogCharacter>(kName)) w->SkipClick();
  };
  port.ContinueClick = [&g](bool answer) {
    if (auto* w = g.engine.modules.Get<IntDialogCharacter>(kName)) w->ContinueClick(answer);
  };
  port.GetCurrent = [&g] {
    auto* w = g.engine.modules.Get<IntDialogCharacter>(kName);
    return w ? w->current() : std::string();
  };
}

// Returns to the closed state. Setting the callbacks to null also releases whatever they captured.
void IntDialogCharacter::Clear() {
  current_.clear();
  click_ = nullptr;
  skip_ = nullptr;
  skipped_ = false;
  change_key_.clear();
}

void IntDialogCharacter::Show(const std::string& object, Callback click, Callback skip) {
  auto& e = engine();
  // The phrase comes from the rules, so `answer_text` must be set before Show is called.
  const std::string key = game.rules.answer_text;
  auto* im = e.modules.Get<DialogCharacterLook>(DialogCharacterLook::kName);
  // Stays off until the opening or the phrase change reports its end; the published ContinueClick
  // checks this input.
  widget_util::SetInput(e, kImplRoot, false);
  // The empty check matters for an empty object: on a closed frame it would compare equal and be
  // taken for a phrase change.
  if (current_.empty() || current_ != object) {
    if (widget_util::OnPhone(e))
      e.bridge().Analytics("StartCutScene", {{"cutscene_name", object.empty() ? current_ : object}});
    current_ = object;
    click_ = std::move(click);
    skip_ = std::move(skip);
    skipped_ = false;
    widget_util::SetState(e, Name(), true, true, true);
    widget_util::SetTextKey(e, kText, key);
    widget_util::NoteShown(e, "dialogue", key);
    if (im) im->ShowAnim(kShow);
    // A conversation name that is no scene object finds nothing here, and the frame opens without
    // a picture.
    if (engine::Object* o = e.scene.Find(object)) {
      o->z = kObjectZ;
      e.scene.Attach(object, Name());
    }
    // Reported only after the object is attached, so the frame is complete when input comes on.
    if (!im) EventAnimEnd(kShow);
    return;
  }
  // The key waits until the first half of the change has ended, so the old phrase stays up during
  // that half.
  change_key_ = key;
  if (im)
    im->ChangeBeginAnim(kChangeBegin);
  else
    EventAnimEnd(kChangeBegin);
}

void IntDialogCharacter::Hide() {
  if (current_.empty()) return;
  widget_util::SetInput(engine(), kImplRoot, false);
  if (WidgetImpl* im = impl())
    im->HideAnim(kHide);
  else
    EventAnimEnd(kHide);
}

void IntDialogCharacter::SkipClick() {
  // The flag is set even with no conversation open, while the callback and the rules hear of a
  // skip once per opening. `skipped_` is set before the callback runs, so a SkipClick made from
  // inside it goes no further.
  game.port.skip_click = true;
  if (current_.empty() || skipped_) return;
  skipped_ = true;
  if (skip_) skip_();
  game.rules.DialogCharacterSkipClick();
}

void IntDialogCharacter::ContinueClick(bool answer) {
  if (click_) click_();
  game.rules.DialogCharacterContinueClick(answer);
}

void IntDialogCharacter::EventAnimEnd(const std::string& id) {
  auto& e = engine();
  auto* im = e.modules.Get<DialogCharacterLook>(DialogCharacterLook::kName);
  if (id == kShow || id == kChangeProc) {
    widget_util::SetInput(e, kImplRoot, true);
  } else if (id == kChangeBegin) {
    widget_util::SetTextKey(e, kText, change_key_);
    widget_util::NoteShown(e, "dialogue", change_key_);
    // The frame is refitted to the new phrase, which is why the text is set before it is measured.
    const engine::Point text = e.scene.TextSize(kText);
    const engine::Point size = game.interface.GetParamsForGrid(kImplRoot, text.x, text.y);
    const WidgetImpl* base = impl();
    const GridConstants c = base ? base->grid : GridConstants{};
    game.interface.FrameGridSet(Name(), GridParams::Of(size.x, size.y, c.Pieces()));
    if (im)
      im->ChangeProcAnim(kChangeProc);
    else
      EventAnimEnd(kChangeProc);
  } else if (id == kHide) {
    widget_util::SetState(e, Name(), false, false, false);
    const std::string object = current_;
    // Detaches the object only if it still hangs under this frame; one that has been moved
    // elsewhere keeps its new parent.
    if (!object.empty() && e.scene.ParentName(object) == Name()) e.scene.Detach(object);
    if (widget_util::OnPhone(e)) {
      // The event must read `skip_click` before the reset below, which keeps this skip out of the
      // next conversation's report.
      e.bridge().Analytics("EndCutScene", {{"cutscene_name", object}, {"skip", game.port.skip_click}});
      game.port.skip_click = false;
      // A conversation goes by its name, which is no object of the scene: there are no graphics of it to drop.
      if (!object.empty() && e.scene.Exists(object)) e.resources.Unload(object);
      e.resources.ReleaseUnused();
    }
    // Until here `current_` still names the conversation, so GetCurrent reports it during the
    // closing animation.
    Clear();
  }
}

}  // namespace curio::game
