#pragma once
// Screenshots of cheat builds: the developer panel asks for one, and the platform answers once the picture of the
// screen is saved. The headless platform keeps no picture; it answers at the next frame with an empty `file`.
namespace curio::engine::msg {
inline constexpr const char* kCheatScreenshot = "Command_Cheater_Screenshot";
inline constexpr const char* kScreenshotSaved = "Event_Cheater_ScreenshotSaved";  // {file}
}  // namespace curio::engine::msg
