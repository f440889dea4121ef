#pragma once
// Message names of the interface: each constant holds its own name, so a message is sent and received under the
// name itself.
namespace curio::game::msg {

inline constexpr const char* Event_ButtonGuide_Click = "Event_ButtonGuide_Click";
inline constexpr const char* Event_ButtonHint_Click = "Event_ButtonHint_Click";  // {hint_state}
inline constexpr const char* Event_ButtonReset_Click = "Event_ButtonReset_Click";
inline constexpr const char* Event_ButtonSkip_Click = "Event_ButtonSkip_Click";  // {skip_ready}
inline constexpr const char* Event_ButtonLock_Click = "Event_ButtonLock_Click";
inline constexpr const char* Event_ButtonMap_Click = "Event_ButtonMap_Click";
inline constexpr const char* Event_ButtonMenu_Click = "Event_ButtonMenu_Click";
inline constexpr const char* Event_FrameSubroom_Click = "Event_FrameSubroom_Click";
inline constexpr const char* Event_Tutorial_Click = "Event_Tutorial_Click";  // {button_id}
inline constexpr const char* Event_HoHint_NoObjects = "Event_HoHint_NoObjects";
inline constexpr const char* Event_DialogHo_Show = "Event_DialogHo_Show";
inline constexpr const char* Event_DialogHo_Hide = "Event_DialogHo_Hide";
inline constexpr const char* Event_PanelNotification_Click = "Event_PanelNotification_Click";  // {notification_type}

// The shell's game-mode update command: {mode, realmode}.
inline constexpr const char* Command_UpdateGameMode = "Command_UpdateGameMode";

}  // namespace curio::game::msg

// The engine's notifications the shell receives (besides engine::msg::kCheatKeyPressed).
namespace curio::game::notify {

inline constexpr const char* kScreenModeToggled =
    "Event_Level_ScreenModeToggled";  // {togglefullscreen, togglewidescreen}
inline constexpr const char* kApplicationClosing = "Event_Level_ApplicationClosing";
inline constexpr const char* kGotoMainMenu = "Event_Level_GotoMainMenu";
inline constexpr const char* kHeartbeatError = "Event_Level_HeartbeatError";

// The engine's commands to show and hide the pause picture, and the phone's notifications of the application
// going to the background and coming back (received by the pause overlay).
inline constexpr const char* kShowPause = "Command_Level_ShowPause";
inline constexpr const char* kHidePause = "Command_Level_HidePause";
inline constexpr const char* kApplicationPaused = "Event_Level_ApplicationPaused";
inline constexpr const char* kApplicationResumed = "Event_Level_ApplicationResumed";

}  // namespace curio::game::notify
