#pragma once
// The controls the game screen lays over a place, by name: the layout tests check what lies under them.
namespace curio::test {

// The controls the game screen may show, whether it shows them now or later (the hint's and the skip's press
// areas share one place and are never shown together).
inline constexpr const char* kHudControls[] = {
    "obj_int_button_menu",         "obj_int_button_task",       "obj_int_button_hint_button",
    "obj_int_button_skip_button",  "obj_int_button_map_button", "obj_int_button_guide",
    "obj_int_button_lock",         "obj_int_button_skull",      "obj_int_inventory_btn_left",
    "obj_int_inventory_btn_right", "obj_int_infopanel_reset",   "obj_int_button_ability",
    "obj_int_button_mirror"};
inline constexpr const char* kHudZoneClose = "obj_int_frame_subroom_button";
inline constexpr const char* kHudDeployControls[] = {"spr_int_deploy_inv_close", "int_deploy_inv_exit"};
inline constexpr const char* kHudStrip = "spr_int_inventory";
// The band a caption shows in; a tap there only clears the caption while one shows.
inline constexpr const char* kHudCaptionBand = "obj_int_blackbartext_transpanent";
// A puzzle's reset button, which the zone frame shows while a puzzle runs.
inline constexpr const char* kHudResetButton = "obj_int_button_reset";

}  // namespace curio::test
