/*
 * Holds the fixed tables that turn a widget kind into a module name and that exempt modules from
 * cropping and scaling on a notched screen. The exemptions are two lists combined: one names the
 * modules left uncropped, the other takes some of those back into scaling. All of it is constant
 * data, so the lookups keep no state and can be called in any order.
 */
#include "game/widgets/widget_kinds.hpp"

#include <algorithm>
#include <array>

namespace curio::game {

namespace {

// The size is written out, so a new row needs a new count: too small does not compile, too large
// leaves trailing rows with null pointers. The last three kinds have an empty module name, which
// callers must check before loading.
constexpr std::array<KindRow, 26> kRegistry = {{
    {InterfaceWidget_FrameSubroom, "int_frame_subroom"},
    {InterfaceWidget_Inventory, "int_inventory"},
    {InterfaceWidget_TaskPanel, "int_taskpanel"},
    {InterfaceWidget_ItemPanel, "int_itempanel"},
    {InterfaceWidget_InfoPanel, "int_infopanel"},
    {InterfaceWidget_BtnHint, "int_button_hint"},
    {InterfaceWidget_BtnSkip, "int_button_skip"},
    {InterfaceWidget_BtnGuide, "int_button_guide"},
    {InterfaceWidget_Map, "int_map"},
    {InterfaceWidget_BtnMap, "int_button_map"},
    {InterfaceWidget_BtnMenu, "int_button_menu"},
    {InterfaceWidget_DialogHo, "int_dialog_ho"},
    {InterfaceWidget_Dialog, "int_dialog"},
    {InterfaceWidget_Tutorial, "int_tutorial"},
    {InterfaceWidget_BlackBarText, "int_blackbartext"},
    {InterfaceWidget_DialogVideo, "int_dialog_video"},
    {InterfaceWidget_DialogStory, "int_dialog_story"},
    {InterfaceWidget_DialogCharacter, "int_dialog_character"},
    {InterfaceWidget_Window, "int_window"},
    {InterfaceWidget_Popup, "int_popup"},
    {InterfaceWidget_Effects, "int_effects"},
    {InterfaceWidget_Pause, "int_pause"},
    {InterfaceWidget_StrategyGuide, "int_strategy_guide"},
    {InterfaceWidget_Custom, ""},
    {InterfaceWidget_Top, ""},
    {InterfaceWidget_Transporter, ""},
}};

// Many of these are not widgets of this game; a name that matches nothing has no effect.
constexpr std::array<std::string_view, 48> kNotCrop = {
    "int_dialog_video",
    "int_window",
    "int_strategy_guide",
    "int_pause",
    "int_effects",
    "int_map",
    "int_dialog",
    "int_dialog_ho",
    "int_dialog_character",
    "int_blackbartext",
    "int_dialog_story",
    "int_frame_subroom",
    "int_complex_inv",
    "int_deploy_inv",
    "int_top",
    "int_tutorial",
    "int_popup",
    "int_button_lock",
    "int_button_task",
    "int_button_skull",
    "int_dialog_scr",
    "int_dialog_secret",
    "int_diary",
    "int_dialog_task",
    "int_slider",
    "int_power",
    "int_timer_secret",
    "int_morph_secret",
    "int_taskpanel_secret",
    "int_dialog_hint",
    "int_helper",
    "int_dialog_secretroom",
    "int_dialog_portrait",
    "int_portrait",
    "int_button_portrait",
    "int_button_hint",
    "int_button_skip",
    "int_mini_ho_taskpanel",
    "int_mini_ho_taskpanel_symbol",
    "int_mini_ho_taskpanel_text",
    "int_mini_ho_taskpanel_count",
    "int_button_mini_ho",
    "int_popup_achievements",
    "int_button_menu",
    "int_button_guide",
    "int_taskminipanel",
    "int_button_reset",
    "int_panel_notification",
};

// Not cropped but still scaled on a notched screen.
constexpr std::array<std::string_view, 6> kScaledAnyway = {
    "int_helper", "int_button_portrait", "int_button_hint", "int_button_skip", "int_button_menu", "int_button_guide"};

// Exact, case-sensitive search from front to back; the lists are short and unsorted, so entries
// can be added anywhere.
template <class A>
bool In(const A& list, std::string_view name) {
  return std::find(list.begin(), list.end(), name) != list.end();
}

}  // namespace

// The span points into static storage and stays valid for the whole run.
std::span<const KindRow> RegistryTable() { return kRegistry; }

// Expects the full module name: "int_window" matches, the short name "window" does not.
bool NotCropped(std::string_view module) { return In(kNotCrop, module); }

// An entry in kScaledAnyway matters only if kNotCrop has it too. For example, "int_window" gives
// true, "int_button_hint" gives false though it is not cropped, and "int_inventory", in neither
// list, gives false here and in NotCropped.
bool NotScaled(std::string_view module) { return NotCropped(module) && !In(kScaledAnyway, module); }

}  // namespace curio::game
