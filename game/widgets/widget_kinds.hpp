#pragma once
// Widget kinds, widget messages and the registry table of the interface framework. A kind constant's value is
// its own name; the registry maps a kind to the module (and root object) of the widget.
#include <span>
#include <string_view>

namespace curio::game {

// Kinds of the registry as Init builds it.
inline constexpr const char* InterfaceWidget_FrameSubroom = "InterfaceWidget_FrameSubroom";
inline constexpr const char* InterfaceWidget_Inventory = "InterfaceWidget_Inventory";
inline constexpr const char* InterfaceWidget_TaskPanel = "InterfaceWidget_TaskPanel";
inline constexpr const char* InterfaceWidget_ItemPanel = "InterfaceWidget_ItemPanel";
inline constexpr const char* InterfaceWidget_InfoPanel = "InterfaceWidget_InfoPanel";
inline constexpr const char* InterfaceWidget_BtnHint = "InterfaceWidget_BtnHint";
inline constexpr const char* InterfaceWidget_BtnSkip = "InterfaceWidget_BtnSkip";
inline constexpr const char* InterfaceWidget_BtnGuide = "InterfaceWidget_BtnGuide";
inline constexpr const char* InterfaceWidget_Map = "InterfaceWidget_Map";
inline constexpr const char* InterfaceWidget_BtnMap = "InterfaceWidget_BtnMap";
inline constexpr const char* InterfaceWidget_BtnMenu = "InterfaceWidget_BtnMenu";
inline constexpr const char* InterfaceWidget_DialogHo = "InterfaceWidget_DialogHo";
inline constexpr const char* InterfaceWidget_Dialog = "InterfaceWidget_Dialog";
inline constexpr const char* InterfaceWidget_Tutorial = "InterfaceWidget_Tutorial";
inline constexpr const char* InterfaceWidget_BlackBarText = "InterfaceWidget_BlackBarText";
inline constexpr const char* InterfaceWidget_DialogVideo = "InterfaceWidget_DialogVideo";
inline constexpr const char* InterfaceWidget_DialogStory = "InterfaceWidget_DialogStory";
inline constexpr const char* InterfaceWidget_DialogCharacter = "InterfaceWidget_DialogCharacter";
inline constexpr const char* InterfaceWidget_Window = "InterfaceWidget_Window";
inline constexpr const char* InterfaceWidget_Popup = "InterfaceWidget_Popup";
inline constexpr const char* InterfaceWidget_Effects = "InterfaceWidget_Effects";
inline constexpr const char* InterfaceWidget_Pause = "InterfaceWidget_Pause";
inline constexpr const char* InterfaceWidget_StrategyGuide = "InterfaceWidget_StrategyGuide";
inline constexpr const char* InterfaceWidget_Custom = "InterfaceWidget_Custom";
inline constexpr const char* InterfaceWidget_Top = "InterfaceWidget_Top";
inline constexpr const char* InterfaceWidget_Transporter = "InterfaceWidget_Transporter";

// Kinds the custom adders register when they run (the interface module's own and the `int` hub's).
inline constexpr const char* InterfaceWidget_PanelNotification = "InterfaceWidget_PanelNotification";
inline constexpr const char* InterfaceWidget_BtnLock = "InterfaceWidget_BtnLock";
inline constexpr const char* InterfaceWidget_BtnReset = "InterfaceWidget_BtnReset";
inline constexpr const char* InterfaceWidget_Deploy_Inv = "InterfaceWidget_Deploy_Inv";
inline constexpr const char* InterfaceWidget_Dialog_Hint = "InterfaceWidget_Dialog_Hint";
inline constexpr const char* InterfaceWidget_Lock = "InterfaceWidget_Lock";
inline constexpr const char* InterfaceWidget_Datetime = "InterfaceWidget_Datetime";
inline constexpr const char* InterfaceWidget_MiniHo = "InterfaceWidget_MiniHo";
inline constexpr const char* InterfaceWidget_ButtonSkull = "InterfaceWidget_ButtonSkull";
inline constexpr const char* InterfaceWidget_ButtonMirror = "InterfaceWidget_ButtonMirror";
inline constexpr const char* InterfaceWidget_ButtonAbility = "InterfaceWidget_ButtonAbility";
inline constexpr const char* InterfaceWidget_Loupe = "InterfaceWidget_Loupe";
inline constexpr const char* InterfaceWidget_Morphing = "InterfaceWidget_Morphing";
inline constexpr const char* InterfaceWidget_Clue = "InterfaceWidget_Clue";
inline constexpr const char* InterfaceWidget_Scalepanel = "InterfaceWidget_Scalepanel";
inline constexpr const char* InterfaceWidget_Collectibles = "InterfaceWidget_Collectibles";
inline constexpr const char* InterfaceWidget_Screensaver = "InterfaceWidget_Screensaver";
inline constexpr const char* InterfaceWidget_achievements = "InterfaceWidget_achievements";
inline constexpr const char* InterfaceWidget_Button_Task = "InterfaceWidget_Button_Task";
inline constexpr const char* InterfaceWidget_Dialog_Task = "InterfaceWidget_Dialog_Task";
inline constexpr const char* InterfaceWidget_TaskpanelScr = "InterfaceWidget_TaskpanelScr";
inline constexpr const char* InterfaceWidget_MorphScr = "InterfaceWidget_MorphScr";
inline constexpr const char* InterfaceWidget_TimerScr = "InterfaceWidget_TimerScr";
inline constexpr const char* InterfaceWidget_DialogScr = "InterfaceWidget_DialogScr";

// The top layer that flying objects and the delay timers of tooltip and tutorial use.
inline constexpr const char* InterfaceWidget_Top_Name = "int_top";
inline constexpr int kTopLayerZ = 665;
// The window stack's z when it is added without one.
inline constexpr int kWindowZ = 1488;

// Widget messages (value = name), sent on the engine's bus.
inline constexpr const char* Command_Effect_ShowHoHint = "Command_Effect_ShowHoHint";
inline constexpr const char* Command_TaskPanel_IncreaseZ = "Command_TaskPanel_IncreaseZ";
inline constexpr const char* Command_TaskPanel_DecreaseZ = "Command_TaskPanel_DecreaseZ";
inline constexpr const char* Command_Inventory_IncreaseZ = "Command_Inventory_IncreaseZ";
inline constexpr const char* Command_Inventory_DecreaseZ = "Command_Inventory_DecreaseZ";

// The engine's command to the interface when it has updated the interface's textures: every widget places
// itself again for the current application width.
inline constexpr const char* Command_Interface_UpdateTextures = "Command_Interface_UpdateTextures";

struct KindRow {
  const char* kind;
  const char* module;  // empty: the kind maps to no module
};

// The 26 kinds of the registry, in the order Init defines them.
std::span<const KindRow> RegistryTable();
// Module names that get no crop rectangle, and no vertical scale, on a notched screen.
bool NotCropped(std::string_view module);
bool NotScaled(std::string_view module);

}  // namespace curio::game
