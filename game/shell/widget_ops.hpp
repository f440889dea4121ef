#pragma once
// The operations of the generic widgets: what the facade of `interface` calls on each widget core. A core fills
// its table in its Init (the hub is rebuilt at every start, and a level adds its widgets after that), so a widget
// the level did not add has an empty table, and a call through it does nothing and answers its default.
#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/anim.hpp"
#include "engine/json.hpp"
#include "game/shell/op.hpp"

namespace curio::game {

using Callback = std::function<void()>;

// The inventory strip `int_inventory`.
struct InventoryOps {
  Op<void(const std::string& item, const std::string& object, const std::string& picture, Callback on_end)> AddObject;
  Op<void(const std::string& item)> DeleteObject;
  Op<void(bool pointer_over)> Show;
  Op<void(std::optional<bool> pointer_over)> Hide;
  Op<bool()> IsOpen;
  Op<void(bool autohide, bool force)> SetAutohide;
  Op<bool()> GetAutohide;
  Op<void(const std::string& item)> ShowObject;
  Op<void()> ObjectDoNotDrop;
  // The items the strip holds, in its order.
  Op<std::vector<std::string>()> Items;
  // Holds (true) and releases (false) the strip's re-layout: while held, adds and removals lay it out once, at
  // the last release.
  Op<void(bool hold)> HoldLayout;
};

// Holds the strip's re-layout for as long as it lives; none when `ops` is null.
class InventoryLayoutHold {
 public:
  explicit InventoryLayoutHold(InventoryOps* ops) : ops_(ops) {
    if (ops_) ops_->HoldLayout(true);
  }
  ~InventoryLayoutHold() {
    if (ops_) ops_->HoldLayout(false);
  }
  InventoryLayoutHold(const InventoryLayoutHold&) = delete;
  InventoryLayoutHold& operator=(const InventoryLayoutHold&) = delete;

 private:
  InventoryOps* ops_;
};

// The hidden-object task panel `int_taskpanel`.
struct TaskPanelOps {
  Op<void(engine::Json& tasks)> Show;
  Op<void()> Hide;
  Op<void(const std::string& task_id, const std::string& object, bool no_sound, bool no_effect)> CompleteTask;
  Op<void(const std::string& task_id, int mark)> SetTaskMark;
  Op<void()> ShowHoHint;
  Op<bool()> IsShown;
};

// The item panel `int_itempanel`.
struct ItemPanelOps {
  Op<void(engine::Json& items)> Show;
  Op<void()> Hide;
  Op<void(const std::string& item_id)> DeleteObject;
  Op<void()> ShowHoHint;
  Op<void()> TryCompleteHo;
  Op<void(const std::string& item_id, int mark)> SetItemMark;
  Op<bool()> IsShown;
  Op<std::string(const std::string& item_id)> GetMarkedPostfix;
};

// The info panel `int_infopanel`.
struct InfoPanelOps {
  Op<void()> Show, Hide, Update;
  // The text set again at once, without the update's fade.
  Op<void()> SetInfo;
};

// The hint and skip buttons: fractions of the recharge still to run (0 ready, 1 a full wait).
struct ButtonHintOps {
  Op<void()> Show, Hide, SetShow, SetHide;
  Op<void(double remaining)> Reload;
  Op<double()> GetTime;
  // The implementation's closing pictures before a full recharge.
  Op<void()> StartAnimReload;
};
struct ButtonSkipOps {
  Op<void()> Show, Hide;
  Op<void(double remaining, double multiplier)> Reload;
  // The full recharge time in seconds; 0 while none has run.
  Op<double()> GetTimeFull;
};
struct ButtonMapOps {
  Op<void()> Show, Hide, SetShow, SetHide;
  // The look's flight of a map piece to the button; the piece is deleted and `on_end` runs at its end.
  Op<void(const std::string& piece, Callback on_end)> GetButtonMap;
};
// The cameo button `int_button_skull`: the flight of a cameo piece to it, and its states (shown, enabled to
// start dialogues, active: glowing while a dialogue is due).
struct ButtonSkullOps {
  Op<void(const std::string& piece, Callback on_end)> ShowAnim;
  Op<void()> Shown, Enable, Activate, Deactivate;
  Op<bool()> IsActive, IsEnabled;
};
struct ButtonLockOps {
  Op<void(bool locked)> SetLock;
  Op<bool()> GetLock;
};

// Dialogs.
struct BlackBarOps {
  Op<void(const std::string& key, const engine::Json& extended)> Show;
  Op<void()> Hide;
};
struct DialogOps {  // the text bubble
  Op<void(const std::string& key, engine::Point at, const engine::Json& extended)> Show;
  Op<void(const engine::Json& extended)> Hide;
};
struct DialogHoOps {
  Op<void(const std::string& reward)> Show;
  Op<void()> Hide;
};
struct DialogVideoOps {
  Op<void(const std::string& video, int input_block, Callback skip, double skip_delay)> Show;
  Op<void()> Hide;
  Op<void(const std::string& key)> SubtitleShow;
  Op<void()> SubtitleHide;
  // The skip control (the back key and the developer tools press it too).
  Op<void()> SkipClick;
  // The video shown now; empty when none.
  Op<std::string()> GetDialogVideoActive;
};
struct DialogCharacterOps {
  // The phrase text is `answer_text` of the rules at the time of the call.
  Op<void(const std::string& object, Callback click, Callback skip)> Show;
  Op<void()> Hide;
  Op<void()> SkipClick;
  Op<void(bool answer)> ContinueClick;
  // The conversation holder shown now; empty when none.
  Op<std::string()> GetCurrent;
};
struct DialogStoryOps {
  Op<void(const std::string& key, const std::string& object, Callback click, Callback skip, double skip_delay,
          int show_character)>
      Show;
  Op<void()> Hide;
  Op<void()> SkipClick;
  // The story picture shown now; empty when none.
  Op<std::string()> GetDialogVideoActive;
};

// The zoom-zone frame `int_frame_subroom`.
struct FrameSubroomOps {
  Op<void(double w, double h, const engine::Json& extended)> Construct;
  Op<void(const engine::Keyframes& alpha, const engine::Keyframes& pos, const engine::Keyframes& scale)> Show;
  Op<void(const engine::Keyframes& alpha, const engine::Keyframes& pos, const engine::Keyframes& scale)> Hide;
  Op<void(bool block)> BlockClose;
};

// The modal window stack `int_window`.
struct WindowOps {
  Op<void(const std::string& module_path, const std::string& module_name, const std::string& window, Callback on_end,
          engine::Point start, engine::Point end)>
      Show;
  Op<void(const std::string& window)> Hide;
  // The phone's back key: closes the topmost thing it closes; false when it closed nothing.
  Op<bool()> GetIntShown;
  // Window names, bottom first.
  Op<std::vector<std::string>()> Stack;
};

struct PopupOps {  // the tooltip
  Op<void(const std::string& key, const std::array<std::string, 5>& params)> Show;
  Op<void()> Hide;
  // How far above the pointer it stands (cursors differ in height).
  Op<void(double y)> SetOffsetY;
};

struct TutorialOps {
  Op<void(const std::string& key, bool input_block, engine::Point at, const engine::Json& arrows)> Show;
  Op<void()> Hide;
  // Shown, or still opening or closing.
  Op<bool()> IsActive;
  // End the opening or the hiding state at once.
  Op<void()> EndOpening;
  Op<void()> EndHiding;
  // The back key: presses "yes" on a fully shown bubble and answers true; false otherwise.
  Op<bool()> GetTutorialActive;
  Op<void(const std::string& button_id)> MouseDown;
};

struct PanelNotificationOps {
  Op<void(const std::string& type, const engine::Json& data)> Show;
  Op<void()> Hide;
};

// The pause overlay `int_pause`: the hide step (the start-up room calls it on Android after the consent) and the
// end of its subscriptions (the level switch).
struct PauseOps {
  Op<void()> Hide;
  Op<void()> Destroy;
};

struct MapOps {
  Op<void()> Show;
  Op<void()> Close;
  // The map implementation: the chapter's screen (1 to 4) and its task layer.
  Op<void(int chapter)> Screen;
  Op<void(int chapter)> InitTask;
};

struct StrategyGuideOps {
  Op<void(int page)> Show;  // -1: the table of contents
  Op<void()> Hide;
  Op<bool()> IsActive;
};

// The desktop cheat panel (cheat builds), while it is loaded.
struct CheaterOps {
  Op<void()> Step;
  Op<void(const std::string& room)> UpdateRoom;
  Op<void(const std::string& zone)> UpdateSubroom;
  // True while it forces progress events (items are then added without flight).
  Op<bool()> IsForcing;
};

// The input blocker `int_lock` and the date-time card `int_datetime` (the game's own widgets).
struct LockOps {
  Op<void()> Show, Hide;
};
struct DatetimeOps {
  Op<void(const std::string& date, const std::string& time, Callback on_end)> Show;
};

// The deploy view, the teleport hint card, the task button and task dialog, the mirror button.
struct DeployInvOps {
  Op<void(const std::string& item)> Show;
  Op<void(bool keep_locked)> Hide;
  Op<bool()> IsOnScreen;
  Op<bool()> IsAnim;
  Op<std::string()> GetCurrentName;
};
// The achievement notice.
struct AchievementsOps {
  Op<void(const std::string& name)> Show;
  Op<void()> Hide;
  Op<void()> ClearQueue;
};
struct DialogHintOps {
  Op<void(const std::string& room)> Show;
  Op<void()> Hide;
};
struct ButtonTaskOps {
  Op<void(bool active, const std::string& task)> Update;
  Op<void(bool input)> SetInput;
};
struct DialogTaskOps {
  // task, state ("new_task", "done_task", "current_task"), end callback, exec callback.
  Op<void(const std::string& task, const std::string& state, Callback on_end, Callback on_exec)> Show;
  Op<void()> Hide;
  Op<bool()> IsShown;
};
// The mirror button `int_button_mirror`: its big mirror overlay, and whether the overlay stands open.
struct ButtonMirrorOps {
  Op<void()> BigMirrorShow, BigMirrorHide;
  Op<bool()> IsBigMirrorShowed;
};

struct WidgetOps {
  InventoryOps inventory;
  TaskPanelOps taskpanel;
  ItemPanelOps itempanel;
  InfoPanelOps infopanel;
  ButtonHintOps button_hint;
  ButtonSkipOps button_skip;
  ButtonMapOps button_map;
  ButtonSkullOps button_skull;
  ButtonLockOps button_lock;
  BlackBarOps blackbartext;
  DialogOps dialog;
  DialogHoOps dialog_ho;
  DialogVideoOps dialog_video;
  DialogCharacterOps dialog_character;
  DialogStoryOps dialog_story;
  FrameSubroomOps frame_subroom;
  WindowOps window;
  PopupOps popup;
  TutorialOps tutorial;
  PanelNotificationOps panel_notification;
  PauseOps pause;
  MapOps map;
  StrategyGuideOps strategy_guide;
  CheaterOps cheater;
  LockOps lock;
  DatetimeOps datetime;
  DeployInvOps deploy_inv;
  AchievementsOps achievements;
  DialogHintOps dialog_hint;
  ButtonTaskOps button_task;
  DialogTaskOps dialog_task;
  ButtonMirrorOps button_mirror;
};

}  // namespace curio::game
