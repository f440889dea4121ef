#pragma once
// The hubs of the interface framework: `interface` (the widget registry and the facade over the widgets) and
// `int` (the operations themselves, as the chapters, rooms and rules reach them). Both are rebuilt at every
// start: `interface` by Init of the interface module, `int` by Init of its implementation module.
#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/anim.hpp"
#include "engine/json.hpp"
#include "game/shell/widget_ops.hpp"
#include "game/shell/op.hpp"
#include "game/shell/optional_int.hpp"

namespace curio::game {

struct GridParams;  // the frame grid's parameters (game/widgets/frame_grid.hpp)

class WidgetImpl;

// The strategy guide's table of contents.
inline constexpr int kGuideContents = -1;

// The eight values the character dialogue is shown with; the gameplay rules show the next phrase.
struct DialogCharacterArgs {
  std::string object;
  int phrases = 0;
  Callback click, skip;
  // The owner module hears of every phrase (its SwitchFrase).
  bool after_phrase = false;
  engine::Json answer;
  Callback on_end;
  // Runs before the end; it calls the continuation it is given when the end may go on.
  std::function<void(Callback)> before_end;
};

// The `int` hub: the interface operations themselves. Rebuilt at every start by the interface framework; it
// holds the operations, so replacing one on `interface` later does not change `int`.
struct IntHub {
  // The optional widgets' operations: empty until a level adds the widget.
  OptionalIntOps optional;
  // Carried from `interface`.
  Op<void(const std::string& kind, std::optional<int> z, const std::string& path)> WidgetAdd;
  Op<void(std::optional<int> z)> PanelNotificationAdd;
  // Inventory add and remove (the post-game modes swap these two while they rebuild a room).
  Op<void(const std::string& item, const std::string& object, const std::string& picture, std::function<void()> on_end)>
      InventoryItemAdd;
  Op<void(const std::string& item)> InventoryItemRemove;
  Op<void(engine::Json& items)> ItemPanelShow;
  Op<void()> ItemPanelHide;
  Op<void()> ItemPanelTryToComplete;
  Op<void(engine::Json& tasks, const std::string& scene)> TaskPanelShow;
  Op<void()> TaskPanelHide;
  Op<void(std::optional<int> z)> ButtonLockAdd;
  Op<void(std::optional<int> z)> ButtonResetAdd;
  Op<void(const std::string& key, const std::array<std::string, 5>& params)> PopupShow;
  Op<void()> PopupHide;
  Op<void()> ButtonMapShow, ButtonMapHide, ButtonMapSetShow, ButtonMapSetHide;
  Op<void()> ButtonHintSetShow, ButtonHintSetHide;
  Op<void(const std::string& video, int input_block, Callback skip, double skip_delay)> DialogVideoShow;
  Op<void()> DialogVideoHide;
  Op<void(bool input)> InterfaceSetInput;
  Op<void(bool visible, bool fade)> InterfaceSetVisible;
  Op<void(bool block)> BlockSubRoomClose;

  // The hub's own.
  // The full-screen input lock: one on/off switch, no count and no owner.
  Op<void(bool on)> Lock;
  // The same lock held under an owner's name: letting go of the switch above does not lift it while an owner
  // holds it (a step that must not be cut short by another one's unlock).
  Op<void(const std::string& owner, bool on)> Hold;
  Op<void(std::optional<int> z)> DeployInvAdd;
  Op<void(const std::string& item)> DeployInvShow;
  Op<void(bool keep_locked)> DeployInvHide;
  Op<bool()> DeployInvIsAnim;
  Op<std::string()> GetCurrentInv;
  // Dragged item, target place, close-up name (empty: taken from the target's name).
  Op<bool(const std::string& item, const std::string& target, const std::string& closeup)> ObjIntersectCheck;
  Op<void()> DialogHintAdd;
  Op<void(const std::string& room)> DialogHintShow;
  Op<void()> DialogHintHide;
  Op<void(std::optional<int> z)> InitMiniHo, InitButtonSkull, InitButtonMirror, InitButtonAbility, InitLoupe,
      MorphingAdd, ClueAdd, CollectiblesAdd, ScreensaversAdd, ScalepanelAdd;
  Op<void(const std::string& date, const std::string& time, Callback on_end)> ShowDatetime;
  Op<void()> BigMirrorShow, BigMirrorHide;

  // Members that widgets add in their own Init (deploy view, chapter map, bonus notices); each widget declares
  // its own here.
  Op<void(const std::string& chapter)> CreateDeployPlus;
  // The bonus notices: they take the sprite, mark its event done, fly it away and call the event.
  Op<void(const std::string&sprite)> AddCollectibles, AddScreensavers;
  // Whether a piece's event is recorded as found; whether a notice stands, and its slide-out.
  Op<bool(const std::string&event)> IsGetCollectibles, IsGetScreensavers;
  Op<bool()> IsShowCollectibles, IsShowScreensavers, IsShowAchiev;
  Op<void()> HideCollectibles, HideScreensavers;
  // The chapter map: a visit of a room ("rm_<room>"), a room's lock (1 or "1" locks, anything else lifts it)
  // and whether a room shows at all (rooms by short name).
  Op<void(const std::string& room)> VisitMapRoom;
  Op<void(const std::string& room, const engine::Json& value)> LockRoomMap;
  Op<void(const std::string& room, bool value)> RoomMapSetValue;
};

// The `interface` hub: the widget registry and the facade over the widgets. A call for a widget the level did
// not add does nothing; value operations answer their fixed default.
struct InterfaceHub {
  // The interface root every widget hangs under.
  std::string originhub = "kelm_interface";
  // The text key last given to DialogShow.
  std::string dialog_id;
  // Full length of the hover highlight fade.
  double MOUSE_OVER_ANIM_TIME = 0.3;

  // Registry.
  Op<void(const std::string& kind, std::optional<int> z, const std::string& path)> WidgetAdd;
  Op<void(const std::string& kind, const std::string& path, const std::string& module, std::optional<int> z)>
      CustomWidgetAdd;
  Op<void(const std::string& kind)> WidgetRemove;
  // Short name (the module name without "int_"), implementation module name (empty: "int_<short>_impl").
  Op<WidgetImpl*(const std::string& short_name, const std::string& module)> LoadImplementation;
  Op<void(const std::string& short_name)> WideScreenUpdate;
  // Whether the level added the kind, and the kind's module name (empty when not registered).
  Op<bool(std::string_view kind)> IsAdded;
  Op<std::string(const std::string& kind)> ModuleOf;
  Op<std::optional<std::string>(const std::string& name)> GetObjectName;
  Op<std::string()> GetGameModeDesc;
  Op<double(const std::string& a, const std::string& b)> GetGlobalVector;
  Op<bool()> GetIntShown;

  // Frame grid and the whole interface.
  Op<void(const std::string& name, const GridParams& params)> FrameGridSet;
  Op<engine::Point(const std::string& impl, double w, double h)> GetParamsForGrid;
  // Fits a frame grid around content of the given size with the borders and pieces of a look's grid constants.
  Op<void(const std::string& impl, const std::string& frame, engine::Point content)> FrameGridFit;
  Op<void(bool visible, bool fade)> InterfaceSetVisible;
  Op<void(bool input)> InterfaceSetInput;

  // Widget roots.
  Op<void(const std::string& kind, bool input)> WidgetSetInput;
  Op<void(const std::string& kind, bool visible, bool fade)> WidgetSetVisible;

  // Inventory strip.
  Op<void(const std::string& item, const std::string& object, const std::string& picture, std::function<void()> on_end)>
      InventoryItemAdd;
  Op<void(const std::string& item)> InventoryItemRemove;
  Op<void(const std::string& item)> InventoryShowObject;
  Op<void()> InventoryOpen, InventoryClose;
  Op<void(bool autohide, bool force)> InventoryAutoHideSet;
  Op<bool()> InventoryAutoHideGet = [] { return true; };
  Op<void()> InventoryAutoHideSave;
  Op<void()> InventoryAutoHideLoad;
  Op<void()> ObjDoNotDrop;

  // Task, item and info panels: their bookkeeping is the panels' own issue; these are the slots it fills.
  Op<void(engine::Json& tasks, const std::string& name, int count, int marked, const engine::Json& hint)>
      TaskPanelTaskAdd;
  Op<void(engine::Json& tasks, const std::string& scene)> TaskPanelShow;
  Op<void()> TaskPanelHide;
  Op<void(const std::string& scene, const std::string& task, const std::string& object,
          const std::string& completion_scene, bool no_sound, bool no_effect)>
      TaskPanelTaskComplete;
  Op<std::string(const std::string& scene, const std::string& task)> TaskPanelGetTaskId;
  Op<void(const std::string&scene, const std::string&task)> TaskPanelTaskMark, TaskPanelTaskUnmark;
  Op<void()> TaskPanelHoHintShow;
  Op<bool()> TaskPanelShown;
  Op<void(engine::Json& items, const std::string& item, int marked, const std::string& postfix,
          const engine::Json& hint)>
      ItemPanelItemAdd;
  Op<void(engine::Json& items)> ItemPanelShow;
  Op<void()> ItemPanelHide;
  Op<void(const std::string& item_id, bool no_complete)> ItemPanelItemRemove;
  Op<std::string(const std::string& scene, const std::string& item)> ItemPanelGetItemId;
  Op<void(const std::string&scene, const std::string&item)> ItemPanelItemMark, ItemPanelItemUnmark;
  Op<void()> ItemPanelHoHintShow;
  Op<void()> ItemPanelTryToComplete;
  Op<bool()> ItemPanelShown;
  Op<void()> InfoPanelShow, InfoPanelHide, InfoPanelUpdate;

  // Hint, skip and map buttons. Fractions of the recharge still to run: 0 ready, 1 a full wait.
  Op<void()> ButtonHintShow, ButtonHintHide, ButtonHintSetShow, ButtonHintSetHide;
  Op<void(double remaining)> ButtonHintReload;
  Op<double()> ButtonHintGetTime;
  Op<void()> ButtonSkipShow, ButtonSkipHide;
  Op<void(double remaining, double multiplier)> ButtonSkipReload;
  Op<double()> ButtonSkipGetTime;
  Op<void()> ButtonMapShow, ButtonMapHide, ButtonMapSetShow, ButtonMapSetHide;

  // Dialogs.
  Op<void(const std::string& key, const engine::Json& extended)> BBTShow;
  // Key, position (512, 384 by default), extended record.
  Op<void(const std::string& key, std::optional<engine::Point> at, const engine::Json& extended)> DialogShow;
  Op<void(const engine::Json& extended)> DialogHide;
  // Reward object; empty: "spr_<scene>_win" of the room on screen.
  Op<void(const std::string& reward)> DialogHoShow;
  Op<void(const std::string& video, int input_block, Callback skip, double skip_delay)> DialogVideoShow;
  Op<void()> DialogVideoHide;
  Op<void(const std::string& key, bool flag)> DialogVideoSubtitleShow;
  Op<void()> DialogVideoSubtitleHide;
  Op<void(const DialogCharacterArgs& args)> DialogCharacterShow;
  Op<void()> DialogCharacterHide;
  Op<void(const std::string& object, const std::string& key, Callback click, Callback skip, double skip_delay,
          int show_character)>
      DialogStoryShow;
  Op<void()> DialogStoryHide;

  // Zoom-zone frame.
  Op<void(double w, double h, const engine::Json& extended)> ConstructFrameSubroom;
  Op<void(const engine::Keyframes&alpha, const engine::Keyframes&pos, const engine::Keyframes&scale)> ShowFrameSubroom,
      HideFrameSubroom;
  Op<void(bool block)> BlockSubroomClose;

  // Windows on the modal window stack.
  Op<void(const std::string& module_path, const std::string& module_name, const std::string& window,
          std::function<void()> on_open, engine::Point start, engine::Point end)>
      WindowShow;
  Op<void(const std::string& window)> WindowHide;

  // Tooltip, tutorial, notifications, map, guide.
  Op<void(const std::string& key, const std::array<std::string, 5>& params)> PopupShow;
  Op<void()> PopupHide;
  // Key, input block, position (512, 384 by default), arrows, force.
  Op<void(const std::string& key, bool input_block, std::optional<engine::Point> at, const engine::Json& arrows,
          bool force)>
      TutorialShow;
  Op<void(bool force)> TutorialHide;
  Op<void(std::optional<int> z)> PanelNotificationAdd;
  Op<void(const std::string& type, const engine::Json& data)> PanelNotificationShow;
  Op<void()> PanelNotificationHide;
  Op<void()> MapShow;
  // The page; absent: the saved page, else the table of contents.
  Op<void(std::optional<int> page)> StrategyGuideShow;
  Op<void(std::optional<int> z)> ButtonLockAdd, ButtonResetAdd;

  // Hover highlight: sender, animation (no effect), highlight object (empty: "spr_<short name>_focus").
  Op<void(const std::string&sender, const std::string&anim, const std::string&highlight)> ButtonMouseEnterAnim,
      ButtonMouseLeaveAnim;

  // Cheat panel (cheat builds).
  Op<void(const std::string& room)> CheaterStep;
  Op<void(const std::string& room)> CheaterUpdateRoom;
  Op<void(const std::string& zone)> CheaterUpdateSubroom;

  // Defined by the implementation module's Init: key tasks, the task dialog and the game's own adders.
  Op<void(const std::string& task, bool runtime, Callback on_end, Callback on_exec)> KeyTaskAdd;
  Op<void(bool runtime, const std::string& next, Callback on_exec)> KeyTaskDone;
  Op<void()> KeyUpdate;
  Op<void(const std::string& task, const std::string& state, Callback on_end, Callback on_exec)> DialogTaskShow;
  Op<void()> DialogTaskHide;
  Op<void(std::optional<int> z)> ButtonTaskAdd, DialogTaskAdd, AchievementsAdd, IntTaskpanelScrAdd, IntMorphScrAdd,
      IntTimerScrAdd, IntDialogScrAdd;

  // Plus markers of a complex inventory (no chapter shows one): the table of items and their events, the check
  // of every item in the strip, one marker, and whether the item a use place names can be used now.
  Op<void()> ArrInvPlus, CheckInvPlus;
  Op<void(const std::string& item, bool on)> CheckInvPlusOnOff;
  Op<bool(const std::string& use_place)> CheckInvPlus_IsInvItemUsable;
  // Whether the port layer lets an inventory object be used now; nothing forbids it off the phones.
  Op<bool(const std::string& inv)> CheckPortInv = [](const std::string&) { return true; };

  // What the widget cores answer; filled by each core's Init.
  WidgetOps widgets;

  // What the facade hands on to the gameplay rules; filled by their Init.
  struct Rules {
    // Shows the next phrase of a conversation.
    Op<void(const DialogCharacterArgs& args)> DialogCharacterShow;
    // The deploy-item plus rule after an inventory change.
    Op<void(const std::string& item)> CheckDeployInvPlus;
  } rules;
};

}  // namespace curio::game
