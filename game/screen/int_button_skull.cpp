/*
 * Runs the cameo button: its pointer handling, its glow, the dialogue a press starts and the
 * flight of a won cameo into it. Init binds the scene events and fills the shared interface hooks,
 * both of which find the widget by name at call time. A press passes through enabled_, then the
 * story chapter, then DueDialogue, which also needs active_, and ends in a dialogue or an idle
 * reaction. StartDialogue switches the button's input off, and Deactivate switches it on again.
 */
#include "game/screen/int_button_skull.hpp"

#include "game/screen/strip_button.hpp"
#include "game/shell/track.hpp"
#include "game/widgets/widget_kinds.hpp"
#include "game/widgets/widget_util.hpp"
#include "game/shell/saved_state.hpp"

namespace curio::game {

namespace {
constexpr const char* kCaptionDisabled = "bbt_button_skull_disabled";
constexpr const char* kCaptionIdle = "bbt_button_skull_idle";
constexpr const char* kIdleSound = "aud_richard_click_skull";
constexpr const char* kAppearSound = "audio/aud_game_magic_appears_1";
constexpr const char* kMorphPicture = "assets/interface/resources/button_skull/appearance/mini_cameo";

// Flattens rows into the engine's layout of time, kind, values: the row {0.3, {1}} with kind 3 is
// stored as 0.3, 3, 1. If the object is missing, on_end runs at once, so a caller that waits for
// the end to release a lock is not left hanging.
void Keys(engine::Engine& e, const std::string& object, engine::Prop prop,
          std::initializer_list<std::pair<double, std::vector<double>>> rows, int kind, Callback on_end = {}) {
  if (!e.scene.Exists(object)) {
    if (on_end) on_end();
    return;
  }
  engine::Keyframes k{prop, {}};
  for (const auto& [t, v] : rows) {
    k.rows.push_back(t);
    k.rows.push_back(kind);
    k.rows.insert(k.rows.end(), v.begin(), v.end());
  }
  e.anim.Play(object, k, std::move(on_end));
}
}  // namespace

IntButtonSkull::IntButtonSkull(Game& game) : Widget(game, kName) {
  // One handler serves every name in this list, and the final else stands for MouseDown. A name
  // added here without its own branch would therefore act as a press.
  for (const char* op : {"Shown", "Hide", "Enable", "Activate", "Deactivate", "MouseDown"}) {
    const std::string name = op;
    Publish(name, [this, name](const engine::Args&) {
      if (name == "Shown")
        Shown();
      else if (name == "Hide")
        Hide();
      else if (name == "Enable")
        Enable();
      else if (name == "Activate")
        Activate();
      else if (name == "Deactivate")
        Deactivate();
      else
        MouseDown();
      return Json();
    });
  }
}

void IntButtonSkull::Init(int z) {
  auto& scene = engine().scene;
  // The root stays under its scene-data parent.
  StripButtonRoot(game, Name(), z, kButton, kSlot);
  Subscribe(Command_Interface_UpdateTextures, [](const Json&) {});
  enabled_ = false;
  active_ = false;
  Game& g = game;
  auto me = [&g] { return g.engine.modules.Get<IntButtonSkull>(kName); };
  scene.Bind(kButton, engine::Trigger::Down, engine::Handler([me](const engine::PointerEvent&) {
               if (auto* w = me()) w->MouseDown();
               return Json();
             }));
  scene.Bind(kButton, engine::Trigger::Enter, engine::Handler([me](const engine::PointerEvent&) {
               if (auto* w = me()) w->Hover(true);
               return Json();
             }));
  scene.Bind(kButton, engine::Trigger::Leave, engine::Handler([me](const engine::PointerEvent&) {
               if (auto* w = me()) w->Hover(false);
               return Json();
             }));
  // The button starts transparent and deaf to the pointer; Init binds its handlers but does not
  // show it.
  scene.At(kButton).alpha = 0;
  scene.At(kButton).input = false;
  game.cmn.ButtonSkullClick = [me] {
    if (auto* w = me()) w->MouseDown();
  };
  ButtonSkullOps& port = game.interface.widgets.button_skull;
  // When the widget is gone, `after` still runs, so the sequence that asked for the flight goes on
  // without it.
  port.ShowAnim = [me](const std::string& sprite, Callback after) {
    if (auto* w = me())
      w->ShowAnim(sprite, std::move(after));
    else if (after)
      after();
  };
  port.Shown = [me] {
    if (auto* w = me()) w->Shown();
  };
  port.Enable = [me] {
    if (auto* w = me()) w->Enable();
  };
  port.Activate = [me] {
    if (auto* w = me()) w->Activate();
  };
  port.Deactivate = [me] {
    if (auto* w = me()) w->Deactivate();
  };
  port.IsActive = [me] {
    auto* w = me();
    return w && w->IsActive();
  };
  port.IsEnabled = [me] {
    auto* w = me();
    return w && w->IsEnabled();
  };
}

void IntButtonSkull::Shown() { StripButtonShown(engine(), kButton, true); }

void IntButtonSkull::Hide() { StripButtonShown(engine(), kButton, false); }

bool IntButtonSkull::StoryTrack() const { return StripButtonStoryTrack(game); }

void IntButtonSkull::Activate() {
  // Off the story track the call changes nothing, active_ included, so DueDialogue keeps the
  // answer it had before.
  if (!StoryTrack()) return;
  active_ = true;
  StripButtonActive(engine(), kActive, kIdle, true);
}

void IntButtonSkull::Deactivate() {
  if (!StoryTrack()) return;
  auto& e = engine();
  active_ = false;
  StripButtonActive(e, kActive, kIdle, false);
  // A disappearance animation may still be on screen, so it is hidden and its frames stopped
  // before the button takes input again.
  if (engine::Object* d = e.scene.Find(kDisappearance)) {
    d->alpha = 0;
    e.anim.StopFrames(kDisappearance);
  }
  widget_util::SetInput(e, kButton, true);
}

std::string IntButtonSkull::DueDialogue() const {
  const Chapter* chapter = ChapterOfTrack(game, game.prg.current);
  if (!chapter) return {};
  const Cmn& cmn = game.cmn;
  // The table's order decides: the first row whose trigger is done and whose dialogue is not wins.
  // If row one has both done and row two only its trigger, row two is returned as
  // "module.dialogue". While active_ is false no row matches.
  for (const CameoDialogue& r : chapter->cameo)
    if (cmn.IsEventDone(r.trigger) && !cmn.IsEventDone(r.dialogue) && active_) return r.module + "." + r.dialogue;
  return {};
}

void IntButtonSkull::MouseDown() {
  // Both hints are hidden before any test, so even a press on a disabled button clears them.
  game.interface.DialogTaskHide();
  game.interface.TutorialHide(false);
  if (!enabled_) {
    game.cmn.ShowBbt(kCaptionDisabled, 0, false);
    return;
  }
  // Only the chapters of the main story have dialogues.
  const Chapter* chapter = ChapterOfTrack(game, game.prg.current);
  if (!chapter || chapter->story != ChapterStory::Main) return;
  const std::string due = DueDialogue();
  if (due.empty())
    IdleReaction();
  else
    StartDialogue(due);
}

void IntButtonSkull::StartDialogue(const std::string& operation) {
  auto& e = engine();
  // The inventory and the sub-room are closed before the operation is called, so the dialogue
  // starts over the plain room. The lock is still held when this method returns.
  game.int_.DeployInvHide(true);
  game.cmn.CloseSubRoom(true);
  widget_util::SetInput(e, kButton, false);
  game.int_.Lock(true);
  if (engine::Object* a = e.scene.Find(kActive)) {
    a->alpha = 0;
    a->active = false;
    e.anim.StopFrames(kActive);
  }
  // The appearance animation is hidden and its frames stopped when it ends; the lambda needs only
  // the engine, not this widget.
  game.cmn.AnimPlay(
      kAppearance,
      [&e] {
        if (engine::Object* o = e.scene.Find(kAppearance)) o->alpha = 0;
        e.anim.StopFrames(kAppearance);
      },
      "");
  Sfx(game, kAppearSound);
  e.modules.CallNamed(operation);
}

void IntButtonSkull::IdleReaction() { StripButtonIdle(game, kButton, kFocus, kIdle, kCaptionIdle, kIdleSound); }

void IntButtonSkull::ShowAnim(const std::string& sprite, Callback after) {
  Game& g = game;
  // The cameo lands a little left of the focus's centre; without a focus it stays where it is.
  auto to = [&g] {
    auto& scene = g.engine.scene;
    const Point p = scene.Exists(kFocus) ? scene.PositionIn(kFocus, InterfaceWidget_Top_Name)
                                         : scene.PositionIn(kFlyHolder, InterfaceWidget_Top_Name);
    return Point{p.x - 4, p.y};
  };
  StripButtonFly(game, sprite, {.holder = kFlyHolder, .button = kButton, .morph_picture = kMorphPicture, .to = to},
                 std::move(after));
}

void IntButtonSkull::Flashback(Callback after, const std::string& sound) {
  auto& e = engine();
  // The lock must be taken before Keys: if the focus sprite is missing, Keys runs the end callback
  // at once, and that callback releases it. Otherwise the focus fades in by 0.3 s, holds to 1.0
  // and is gone at 1.3, when the lock opens and `after` runs.
  game.int_.Lock(true);
  Game& g = game;
  Keys(e, kFocus, engine::Prop::Alpha, {{0, {0}}, {0.3, {1}}, {1.0, {1}}, {1.3, {0}}}, 3, [&g, after] {
    g.int_.Lock(false);
    if (after) after();
  });
  if (!sound.empty()) Sfx(game, sound);
}

void IntButtonSkull::Hover(bool in) {
  if (in)
    game.interface.ButtonMouseEnterAnim(kButton, "", kFocus);
  else
    game.interface.ButtonMouseLeaveAnim(kButton, "", kFocus);
}

}  // namespace curio::game
