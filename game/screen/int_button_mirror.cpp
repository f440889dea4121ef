/*
 * Runs a strip button that in chapter 4 starts a conversation or opens a big overlay, depending on
 * story events. Click answers a disabled button with a caption; BonusClick takes the first
 * matching row when the button is active and otherwise gives idle feedback. The overlay and the
 * button fade against each other, with the interface locked at the start and unlocked in the end
 * callback, where big_showed_ also changes. Init installs the operations that other code reaches
 * through the shared ports.
 */
#include "game/screen/int_button_mirror.hpp"

#include "game/screen/strip_button.hpp"
#include "game/shell/cursors.hpp"
#include "game/shell/saved_state.hpp"
#include "game/shell/track.hpp"
#include "game/widgets/focus_fade.hpp"
#include "game/widgets/widget_kinds.hpp"
#include "game/widgets/widget_util.hpp"

namespace curio::game {

namespace {
constexpr const char* kIdleSound = "aud_mirror_click";
constexpr const char* kTalkModule = "levelext_inv";
constexpr int kFadeKind = 3;

// The bonus chapter's rows, first match wins: the events that must be done and not done, and the conversation
// (empty: the overlay).
struct MirrorRow {
  const char* done;
  const char* not_done;
  const char* dialogue;
};
// With see_livingroom4_mirror4 done and dlg_levelext_inv_anna4_1 not, the first row matches. Once
// the second event is done too, the row is passed over and the search moves on to the next.
constexpr MirrorRow kRows[] = {
    {"see_livingroom4_mirror4", "dlg_levelext_inv_anna4_1", "dlg_levelext_inv_anna4_1"},
    {"dlg_construction4_builder4_1", "dlg_levelext_inv_anna4_2", "dlg_levelext_inv_anna4_2"},
    {"get_mirroramulet4", "use_mirroramulet4", ""},
};

// The chapter's number from the current track's `chapter` ("level2" gives 2, "levelext" 4); 0 when unknown.
int ChapterNumber(Game& game) {
  const Json* track = state::Track(game.kelm_global(), game.prg.current);
  const Json* common = track ? state::Find(*track, "common") : nullptr;
  const std::string chapter = common ? state::Text(*common, "chapter") : std::string();
  // Cuts five characters, the length of "level", without checking what they are. Only one digit
  // from 1 to 9 may follow: "level12" gives 0.
  const std::string rest = chapter.size() > 5 ? chapter.substr(5) : std::string();
  if (rest == "ext") return 4;
  return rest.size() == 1 && rest[0] >= '1' && rest[0] <= '9' ? rest[0] - '0' : 0;
}

// Two fades of the overlay and the button in one stroke; the overlay's ends the pair.
void FadePair(engine::Engine& e, double big_to, double button_to, std::function<void()> on_end) {
  auto fade = [&e](const char* object, double from, double to, std::function<void()> end) {
    if (!e.scene.Exists(object)) {
      // A missing object still runs its end, so the lock a caller took before the fade is
      // released.
      if (end) end();
      return;
    }
    e.anim.Play(object,
                engine::Keyframes::Of(engine::Prop::Alpha, kFadeKind, {{0, from}, {IntButtonMirror::kBigTime, to}}),
                std::move(end));
  };
  fade(IntButtonMirror::kButton, 1 - button_to, button_to, {});
  // Carries on_end, which can run before FadePair returns if the overlay does not exist.
  fade(IntButtonMirror::kBig, 1 - big_to, big_to, std::move(on_end));
}
}  // namespace

IntButtonMirror::IntButtonMirror(Game& game) : Widget(game, kName) {
  auto op = [this](const char* name, std::function<void()> fn) {
    Publish(name, [fn = std::move(fn)](const engine::Args&) {
      fn();
      return Json();
    });
  };
  op("Shown", [this] { Shown(); });
  op("Hide", [this] { Hide(); });
  op("Enable", [this] { Enable(); });
  op("Activate", [this] { Activate(); });
  op("Deactivate", [this] { Deactivate(); });
  op("BigMirrorShow", [this] { BigMirrorShow(); });
  op("BigMirrorHide", [this] { BigMirrorHide(); });
  Publish("IsBigMirrorShowed", [this](const engine::Args&) { return Json(big_showed_); });
}

void IntButtonMirror::Init(int z) {
  auto& scene = engine().scene;
  // The root stays under its scene-data parent.
  StripButtonRoot(game, Name(), z, kButton, kSlot);
  if (scene.Exists(kBig)) scene.Attach(kBig, game.interface.originhub);
  // The button keeps the place of its slot on wide screens.
  Subscribe(Command_Interface_UpdateTextures, [](const Json&) {});
  enabled_ = false;
  active_ = false;
  big_showed_ = false;
  // Forgotten along with the flags, so a missing conversation is logged again after a new Init.
  missing_told_.clear();

  Game& g = game;
  // Asked anew by each handler and port when it fires; if the widget is not found, the call does
  // nothing.
  auto me = [&g] { return g.engine.modules.Get<IntButtonMirror>(kName); };
  // The handler copies me, fn and arg; only this helper holds the scene by reference, and it is
  // not kept past Init.
  auto on = [&scene, me](const char* object, engine::Trigger t, void (IntButtonMirror::*fn)(bool), bool arg) {
    widget_util::OnPointer(scene, object, t, [me, fn, arg] {
      if (auto* w = me()) (w->*fn)(arg);
    });
  };
  widget_util::OnPointer(scene, kButton, engine::Trigger::Down, [me] {
    if (auto* w = me()) w->Click();
  });
  on(kButton, engine::Trigger::Enter, &IntButtonMirror::Hover, true);
  on(kButton, engine::Trigger::Leave, &IntButtonMirror::Hover, false);
  widget_util::OnPointer(scene, kClose, engine::Trigger::Down, [me] {
    if (auto* w = me()) w->HideBig();
  });
  on(kClose, engine::Trigger::Enter, &IntButtonMirror::CloseHover, true);
  on(kClose, engine::Trigger::Leave, &IntButtonMirror::CloseHover, false);
  if (engine::Object* b = scene.Find(kButton)) {
    b->alpha = 0;
    b->input = false;
  }
  game.cmn.ButtonMirrorClick = [me] {
    if (auto* w = me()) w->Click();
  };
  ButtonMirrorOps& port = game.interface.widgets.button_mirror;
  port.BigMirrorShow = [me] {
    if (auto* w = me()) w->BigMirrorShow();
  };
  port.BigMirrorHide = [me] {
    if (auto* w = me()) w->BigMirrorHide();
  };
  port.IsBigMirrorShowed = [me] {
    auto* w = me();
    // A widget that is not found counts as an overlay that is not showing.
    return w && w->IsBigMirrorShowed();
  };
}

void IntButtonMirror::Shown() { StripButtonShown(engine(), kButton, true); }

void IntButtonMirror::Hide() { StripButtonShown(engine(), kButton, false); }

bool IntButtonMirror::StoryTrack() const { return StripButtonStoryTrack(game); }

void IntButtonMirror::Enable() {
  // On a track that is not a story track the call is ignored and the flag keeps its value, so a
  // button not yet enabled goes on answering with the disabled caption.
  if (StoryTrack()) enabled_ = true;
}

void IntButtonMirror::Activate() {
  if (!StoryTrack()) return;
  active_ = true;
  StripButtonActive(engine(), kActive, kIdle, true);
}

void IntButtonMirror::Deactivate() {
  if (!StoryTrack()) return;
  active_ = false;
  StripButtonActive(engine(), kActive, kIdle, false);
  // Input is turned on explicitly, so an inactive button can still be pressed and answer with the
  // idle feedback.
  widget_util::SetInput(engine(), kButton, true);
}

void IntButtonMirror::Click() {
  // Both are cleared before the enabled test, so even a press on a disabled button closes them.
  game.interface.DialogTaskHide();
  game.interface.TutorialHide(false);
  if (!enabled_) {
    game.cmn.ShowBbt(kCaptionDisabled, 0, false);
    return;
  }
  // Only the bonus chapter gives the mirror anything to say.
  if (ChapterNumber(game) == 4) BonusClick();
}

void IntButtonMirror::BonusClick() {
  const Cmn& cmn = game.cmn;
  // An inactive button skips the rows altogether and ends in the same idle feedback as an active
  // one without a match.
  if (active_)
    for (const MirrorRow& r : kRows) {
      if (!cmn.IsEventDone(r.done) || cmn.IsEventDone(r.not_done)) continue;
      const std::string dialogue = r.dialogue;
      if (dialogue.empty()) {
        game.int_.DeployInvHide(true);
        game.cmn.CloseSubRoom(true);
        game.int_.Lock(true);
        BigMirrorShow();
      } else {
        StartConversation(dialogue);
      }
      // Leaves after the first match whatever came of it: a conversation that does not resolve
      // gives no idle feedback either.
      return;
    }
  IdleFeedback();
}

void IntButtonMirror::StartConversation(const std::string& dialogue) {
  auto& e = engine();
  const std::string target = std::string(kTalkModule) + "." + dialogue;
  // A conversation this build does not define would leave input locked for good: the press does nothing.
  if (!e.modules.Resolves(target)) {
    // The insert succeeds only the first time a name is added, so repeated presses write one line.
    if (missing_told_.insert(dialogue).second) e.log.Write(Name() + ": no conversation " + target);
    return;
  }
  game.int_.DeployInvHide(true);
  game.cmn.CloseSubRoom(true);
  // Still held when this function returns; nothing here releases it after the conversation.
  game.int_.Lock(true);
  e.modules.CallNamed(target);
}

void IntButtonMirror::IdleFeedback() { StripButtonIdle(game, kButton, kFocus, kIdle, kCaptionDisabled, kIdleSound); }

void IntButtonMirror::BigMirrorShow(std::function<void()> func_exec) {
  auto& e = engine();
  // The overlay's state is switched on and its alpha set to 0 beforehand, since FadePair animates
  // alpha alone.
  widget_util::SetState(e, kBig, true, true, false);
  widget_util::SetAlpha(e, kBig, 0);
  game.int_.Lock(true);
  game.cmn.CloseSubRoom(false);
  Game& g = game;
  // The flag changes only at the end of the fade, so IsBigMirrorShowed stays false while the
  // overlay is coming in.
  FadePair(e, 1, 0, [&g, func_exec = std::move(func_exec)] {
    auto& en = g.engine;
    g.int_.Lock(false);
    if (auto* w = en.modules.Get<IntButtonMirror>(kName)) w->big_showed_ = true;
    widget_util::SetState(en, kBig, true, true, true);
    widget_util::SetInput(en, kButton, false);
    // Runs last, when the lock is off and the overlay already counts as showing.
    if (func_exec) func_exec();
  });
}

void IntButtonMirror::BigMirrorHide() {
  // Leaves before the lock is taken when there is no overlay to fade.
  if (!engine().scene.Exists(kBig)) return;
  HideBig();
}

void IntButtonMirror::HideBig() {
  auto& e = engine();
  game.int_.Lock(true);
  Game& g = game;
  // The reverse of the show: the overlay goes from 1 to 0 and the button from 0 to 1. The
  // overlay's state is switched off only in the callback; done earlier, it would vanish without a
  // fade.
  FadePair(e, 0, 1, [&g] {
    auto& en = g.engine;
    g.int_.Lock(false);
    if (auto* w = en.modules.Get<IntButtonMirror>(kName)) w->big_showed_ = false;
    widget_util::SetState(en, kBig, false, false, false);
    widget_util::SetAlpha(en, kBig, 0);
    widget_util::SetInput(en, kButton, true);
  });
}

void IntButtonMirror::Hover(bool in) {
  game.cmn.SetCursor(in ? CURSOR_HAND : CURSOR_DEFAULT);
  FadeFocus(engine(), kFocus, in ? 1 : 0, kButtonHoverTime, in ? 2 : 1);
}

void IntButtonMirror::CloseHover(bool in) {
  game.cmn.SetCursor(in ? CURSOR_HAND : CURSOR_DEFAULT);
  // Performance mode uses the plain focus object in place of the particles. The setting is read at
  // each hover, so a change needs no new Init.
  const char* focus = engine().settings.performance_mode ? kCloseFocus : kCloseParticles;
  FadeFocus(engine(), focus, in ? 1 : 0, kBigTime, in ? 2 : 1);
}

}  // namespace curio::game
