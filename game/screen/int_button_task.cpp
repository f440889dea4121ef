/*
 * Shows the current-task button and turns its presses into opening or closing the task dialog.
 * Update stores the task and switches the press area; a later press hands the stored task to the
 * dialog. Pointer events reach the widget through operations published in the constructor, while
 * other code reaches it through the two hooks that Init sets. The layout is recomputed in Init and
 * on each texture update, because position, diary picture and press area depend on the screen's
 * width.
 */
#include "game/screen/int_button_task.hpp"

#include "game/screen/hud_button_impl.hpp"
#include "game/widgets/widget_kinds.hpp"
#include "game/widgets/widget_util.hpp"

namespace curio::game {

namespace {
constexpr const char* kDiary = "obj_int_button_task_diary";
constexpr const char* kFocus = "spr_int_button_task_button_focus";
constexpr const char* kDiaryOpened = "spr_int_button_task_diary_opened";
constexpr const char* kDiaryClosed = "spr_int_button_task_diary_closed";
constexpr const char* kDiaryGlow = "pfx_int_button_task_diary_focus";
constexpr const char* kClickEvent = "ClickTask";

// x on a 4:3 screen and on a wide one; the press area grows upward over the diary picture on a wide screen.
constexpr double kNarrowX = 70, kWideX = 40;
// The narrow area runs from y -25 to 25 and the wide one from -120 to 20, so nearly all the growth
// is upward.
constexpr double kNarrowTop = -25, kNarrowHeight = 50;
constexpr double kWideTop = -120, kWideHeight = 140;

}  // namespace

IntButtonTask::IntButtonTask(Game& game) : Widget(game, kName) {
  Publish("MouseDown", [this](const engine::Args&) {
    MouseDown();
    return Json();
  });
  Publish("MouseEnter", [this](const engine::Args& a) {
    // The sender is optional: with no argument, or a first one that is not a string, the press
    // area itself counts as the sender.
    MouseEnter(!a.empty() && a[0].is_string() ? a[0].get<std::string>() : std::string(kArea));
    return Json();
  });
  Publish("MouseLeave", [this](const engine::Args& a) {
    MouseLeave(!a.empty() && a[0].is_string() ? a[0].get<std::string>() : std::string(kArea));
    return Json();
  });
}

void IntButtonTask::Init(int z) {
  auto& scene = engine().scene;
  const std::string& root = game.interface.originhub;
  // The root is created only once, but its parent and z are set on each Init, so a repeated call
  // moves it instead of doubling it.
  if (!scene.Exists(Name())) scene.Create(Name(), root);
  scene.Attach(Name(), root);
  scene.At(Name()).z = z;
  task_.clear();
  // These handlers are bound by name, so the names must match the operations published in the
  // constructor.
  scene.Bind(kArea, engine::Trigger::Down, engine::Handler::Named(std::string(kName) + ".MouseDown"));
  scene.Bind(kArea, engine::Trigger::Enter, engine::Handler::Named(std::string(kName) + ".MouseEnter"));
  scene.Bind(kArea, engine::Trigger::Leave, engine::Handler::Named(std::string(kName) + ".MouseLeave"));
  Subscribe(Command_Interface_UpdateTextures, [this](const Json&) { WideScreenUpdate(); });
  WideScreenUpdate();
  Game& g = game;
  auto self = [&g] { return g.engine.modules.Get<IntButtonTask>(kName); };
  ButtonTaskOps& port = game.interface.widgets.button_task;
  port.Update = [self](bool state, const std::string& task) {
    if (auto* w = self()) w->Update(state, task);
  };
  port.SetInput = [self](bool state) {
    if (auto* w = self()) w->SetInput(state);
  };
}

void IntButtonTask::WideScreenUpdate() {
  auto& e = engine();
  const bool wide = widget_util::WideScreen(e);
  if (engine::Object* root = e.scene.Find(Name())) root->x = wide ? kWideX : kNarrowX;
  if (engine::Object* diary = e.scene.Find(kDiary)) diary->alpha = wide ? 1 : 0;
  if (engine::Object* area = e.scene.Find(kArea)) {
    // Starts from the present press area, or from the object's own rectangle if none is set, so x
    // and width survive. Top and height are assigned rather than added, so repeated updates do not
    // drift.
    engine::Rect r = area->input_rect.value_or(area->rect);
    r.y = wide ? kWideTop : kNarrowTop;
    r.h = wide ? kWideHeight : kNarrowHeight;
    area->input_rect = r;
  }
}

void IntButtonTask::Update(bool state, const std::string& task) {
  // The task is stored even when the button is being switched off.
  task_ = task;
  widget_util::SetState(engine(), kArea, state, state, state);
}

void IntButtonTask::SetInput(bool state) { widget_util::SetInput(engine(), kArea, state); }

void IntButtonTask::MouseDown() {
  // The press is a toggle: an open dialog is only closed, and the return comes before the
  // analytics event, so closing is not counted as a click.
  if (game.interface.widgets.dialog_task.IsShown()) {
    game.interface.DialogTaskHide();
    return;
  }
  if (game.port.inDevices() == 1) engine().bridge().Analytics(kClickEvent);
  game.interface.DialogTaskShow(task_, "current_task", nullptr, nullptr);
}

void IntButtonTask::MouseEnter(const std::string& sender) {
  // Hovering this button also opens the inventory strip, and MouseLeave closes it, so the two must
  // stay paired.
  game.interface.InventoryOpen();
  BookHover(game, sender, kFocus, {kDiaryOpened, kDiaryGlow, kDiaryClosed}, true);
}

void IntButtonTask::MouseLeave(const std::string& sender) {
  game.interface.InventoryClose();
  BookHover(game, sender, kFocus, {kDiaryOpened, kDiaryGlow, kDiaryClosed}, false);
}

}  // namespace curio::game
