// The facade of `interface`: each call tests whether the level added the widget and, when it did, passes the
// call on through the widget's port, with defaults filled in and a little bookkeeping of its own.
#include "engine/json_input.hpp"
#include "game/shell/cursors.hpp"
#include "game/widgets/mod_interface.hpp"
#include "game/widgets/focus_fade.hpp"
#include "game/widgets/widget_kinds.hpp"

namespace curio::game {

namespace {
// Nothing here creates this timer; ButtonSkipGetTime only looks it up, so the name has to match
// the one used where the timer is made.
constexpr const char* kSkipReloadTimer = "tmr_int_button_skip_reload";
constexpr const char* kTutorialTimer = "tmr_int_tutorial";
constexpr double kTutorialRetry = 0.1;
// InventoryAutoHideSave writes this key and InventoryAutoHideLoad reads it back. A changed text
// would miss settings already stored, and they would load as off.
constexpr const char* kAutohideKey = "inventory_autohide";
constexpr const char* kGuidePageKey = "strategy_guide_page";
// The place of a dialog or a tutorial bubble when the caller gives no point: the middle of a 1024
// by 768 area.
const engine::Point kScreenCentre{512, 384};
}  // namespace

// Joins the test and the lookup: an empty string means the level has not added the widget, so
// callers check one value before they touch the scene.
std::string InterfaceModule::AddedRoot(const std::string& kind) const {
  return IsAdded(kind) ? ModuleOf(kind) : std::string();
}

// Fills the hub's slots with lambdas that keep `this` and a reference to the hub's ports, so both
// must live as long as the slots can be called.
void InterfaceModule::PublishFacade() {
  InterfaceHub& h = game.interface;
  WidgetOps& p = h.widgets;
  // The test runs at the time of each call, not while publishing, so a widget added later is
  // reached without publishing again. The slots hold copies of this lambda, since the local one
  // ends with the function.
  auto added = [this](const char* kind) { return IsAdded(kind); };

  // Widget roots.
  h.WidgetSetInput = [this](const std::string& kind, bool input) {
    const std::string root = AddedRoot(kind);
    if (root.empty()) return;
    // An added widget may still have no root object in the scene; the call then does nothing.
    if (engine::Object* o = engine().scene.Find(root)) o->input = input;
  };
  h.WidgetSetVisible = [this](const std::string& kind, bool visible, bool fade) {
    const std::string root = AddedRoot(kind);
    if (!root.empty()) FadeVisible(root, visible, fade);
  };
  // Goes through the published slot, so it does nothing in a level without the strip. The video,
  // character and story dialogs share it. The input is a plain flag and not a count: the last call
  // decides.
  auto inventory_input = [this](bool on) { game.interface.WidgetSetInput(InterfaceWidget_Inventory, on); };

  // Inventory strip.
  h.InventoryItemAdd = [this, added, &p](const std::string& item, const std::string& object, const std::string& picture,
                                         std::function<void()> on_end) {
    // A copy, because the forced path below empties it and the parameter is const.
    std::string from = object;
    // A cheat panel forcing progress adds items at once.
    if (p.cheater.IsForcing() && !from.empty()) {
      // The strip gets an empty source name once the object is deleted. This stands before the
      // test for the strip, so the object goes even in a level that has none.
      engine().scene.Delete(from);
      from.clear();
    }
    // Without a strip `on_end` is dropped uncalled, so nothing that must happen in every level may
    // hang on it.
    if (!added(InterfaceWidget_Inventory)) return;
    p.inventory.AddObject(item, from, picture, std::move(on_end));
    // The rule check follows the call to the strip, here and in the removal below, so that it runs
    // after the strip has been told of the change.
    game.interface.rules.CheckDeployInvPlus(item);
  };
  h.InventoryItemRemove = [this, added, &p](const std::string& item) {
    if (!added(InterfaceWidget_Inventory)) return;
    p.inventory.DeleteObject(item);
    game.interface.rules.CheckDeployInvPlus(item);
  };
  h.InventoryShowObject = [added, &p](const std::string& item) {
    if (added(InterfaceWidget_Inventory)) p.inventory.ShowObject(item);
  };
  // The strip decides: it opens when closed and asks itself to close when open.
  h.InventoryOpen = [added, &p] {
    if (added(InterfaceWidget_Inventory)) p.inventory.Show(true);
  };
  h.InventoryClose = [added, &p] {
    if (added(InterfaceWidget_Inventory)) p.inventory.Hide(false);
  };
  h.InventoryAutoHideSet = [added, &p](bool autohide, bool force) {
    // The strip and the lock button are tested apart, so a level with just one of them still has
    // that one updated.
    if (added(InterfaceWidget_Inventory)) p.inventory.SetAutohide(autohide, force);
    if (added(InterfaceWidget_BtnLock)) p.button_lock.SetLock(autohide);
  };
  // The answer without a strip is a fixed true, not the player's choice, which is why the save
  // below makes its own test before asking.
  h.InventoryAutoHideGet = [added, &p] { return added(InterfaceWidget_Inventory) ? p.inventory.GetAutohide() : true; };
  // Without a strip there is no flag to keep: the saved setting stays as the player left it.
  h.InventoryAutoHideSave = [this, added] {
    if (!added(InterfaceWidget_Inventory)) return;
    Json& g = game.kelm_global();
    // A string key needs an object to go into, so any other kind of value is replaced by an empty
    // one. `g` is a reference, so the write reaches the global record itself.
    if (!g.is_object()) g = Json::object();
    g[kAutohideKey] = game.interface.InventoryAutoHideGet();
  };
  h.InventoryAutoHideLoad = [this] {
    const Json& g = game.kelm_global();
    // A record that is no object, a missing key and a value that is no boolean all load as false.
    bool autohide = false;
    if (g.is_object())
      if (auto it = g.find(kAutohideKey); it != g.end() && it->is_boolean()) autohide = it->get<bool>();
    // Goes through the slot rather than the strip's port, so the lock button takes the loaded
    // value too.
    game.interface.InventoryAutoHideSet(autohide, true);
  };
  h.ObjDoNotDrop = [added, &p] {
    if (added(InterfaceWidget_Inventory)) p.inventory.ObjectDoNotDrop();
  };

  // Panels whose bookkeeping is not built yet still answer their defaults.
  h.TaskPanelShown = [added, &p] { return added(InterfaceWidget_TaskPanel) && p.taskpanel.IsShown(); };
  h.ItemPanelShown = [added, &p] { return added(InterfaceWidget_ItemPanel) && p.itempanel.IsShown(); };

  // Hint, skip and map buttons.
  h.ButtonHintShow = [added, &p] {
    if (added(InterfaceWidget_BtnHint)) p.button_hint.Show();
  };
  h.ButtonHintHide = [added, &p] {
    if (added(InterfaceWidget_BtnHint)) p.button_hint.Hide();
  };
  h.ButtonHintSetShow = [added, &p] {
    if (added(InterfaceWidget_BtnHint)) p.button_hint.SetShow();
  };
  h.ButtonHintSetHide = [added, &p] {
    if (added(InterfaceWidget_BtnHint)) p.button_hint.SetHide();
  };
  h.ButtonHintReload = [added, &p](double remaining) {
    if (added(InterfaceWidget_BtnHint)) p.button_hint.Reload(remaining);
  };
  h.ButtonHintGetTime = [added, &p] { return added(InterfaceWidget_BtnHint) ? p.button_hint.GetTime() : 0.0; };
  h.ButtonSkipShow = [added, &p] {
    if (added(InterfaceWidget_BtnSkip)) p.button_skip.Show();
  };
  h.ButtonSkipHide = [added, &p] {
    if (added(InterfaceWidget_BtnSkip)) p.button_skip.Hide();
  };
  h.ButtonSkipReload = [added, &p](double remaining, double multiplier) {
    if (added(InterfaceWidget_BtnSkip)) p.button_skip.Reload(remaining, multiplier);
  };
  h.ButtonSkipGetTime = [this, added, &p] {
    if (!added(InterfaceWidget_BtnSkip)) return 0.0;
    const double full = p.button_skip.GetTimeFull();
    // A full time of zero or less cannot be divided by, and a missing timer means no reload is
    // running; both answer 0.
    if (full <= 0 || !engine().scene.Exists(kSkipReloadTimer)) return 0.0;
    // The share of the reload still to come, not a time: 15 left of a full 60 gives 0.25.
    return engine().timers.TimeLeft(kSkipReloadTimer) / full;
  };
  h.ButtonMapShow = [added, &p] {
    if (added(InterfaceWidget_BtnMap)) p.button_map.Show();
  };
  h.ButtonMapHide = [added, &p] {
    if (added(InterfaceWidget_BtnMap)) p.button_map.Hide();
  };
  h.ButtonMapSetShow = [added, &p] {
    if (added(InterfaceWidget_BtnMap)) p.button_map.SetShow();
  };
  h.ButtonMapSetHide = [added, &p] {
    if (added(InterfaceWidget_BtnMap)) p.button_map.SetHide();
  };

  // Dialogs.
  h.BBTShow = [added, &p](const std::string& key, const Json& extended) {
    if (added(InterfaceWidget_BlackBarText)) p.blackbartext.Show(key, extended);
  };
  h.DialogShow = [this, added, &p](const std::string& key, std::optional<engine::Point> at, const Json& extended) {
    // Recorded even without the bubble: the skip button reads it.
    game.interface.dialog_id = key;
    if (added(InterfaceWidget_Dialog)) p.dialog.Show(key, at.value_or(kScreenCentre), extended);
  };
  h.DialogHide = [added, &p](const Json& extended) {
    if (added(InterfaceWidget_Dialog)) p.dialog.Hide(extended);
  };
  h.DialogHoShow = [this, added, &p](const std::string& reward) {
    if (!added(InterfaceWidget_DialogHo)) return;
    std::string object = reward;
    if (object.empty()) {
      // The default card is named after the current room: the object name "attic" gives
      // "spr_attic_win". A room without a name gives "spr__win", and the existence test below
      // decides as for other names.
      const auto scene_name = GetObjectName(game.room.GetCurrent());
      object = "spr_" + scene_name.value_or("") + "_win";
    }
    // Leaves before the notes are touched, so a missing card does not close an enlarged note.
    if (!engine().scene.Exists(object)) return;
    // An enlarged note would stay over the card and take its taps: it goes back at once, under the win's lock.
    game.cmn.NoteScaleEndAll(true);
    p.dialog_ho.Show(object);
  };
  h.DialogVideoShow = [added, &p, inventory_input](const std::string& video, int input_block, Callback skip,
                                                   double skip_delay) {
    // Stands outside the test for the widget: the strip loses its input even where no video dialog
    // was added, and DialogVideoHide gives it back on the same terms.
    inventory_input(false);
    if (added(InterfaceWidget_DialogVideo)) p.dialog_video.Show(video, input_block, std::move(skip), skip_delay);
  };
  h.DialogVideoHide = [added, &p, inventory_input] {
    inventory_input(true);
    if (added(InterfaceWidget_DialogVideo)) p.dialog_video.Hide();
  };
  h.DialogVideoSubtitleShow = [added, &p](const std::string& key, bool) {
    if (added(InterfaceWidget_DialogVideo)) p.dialog_video.SubtitleShow(key);
  };
  h.DialogVideoSubtitleHide = [added, &p] {
    if (added(InterfaceWidget_DialogVideo)) p.dialog_video.SubtitleHide();
  };
  h.DialogCharacterShow = [this, added, inventory_input](const DialogCharacterArgs& args) {
    // Showing goes through the game's rules, while hiding below goes straight to the port.
    // Behaviour added to one of the two paths is not picked up by the other.
    if (added(InterfaceWidget_DialogCharacter)) game.interface.rules.DialogCharacterShow(args);
    inventory_input(false);
  };
  h.DialogCharacterHide = [added, &p, inventory_input] {
    if (added(InterfaceWidget_DialogCharacter)) p.dialog_character.Hide();
    inventory_input(true);
  };
  h.DialogStoryShow = [added, &p, inventory_input](const std::string& object, const std::string& key, Callback click,
                                                   Callback skip, double skip_delay, int show_character) {
    inventory_input(false);
    // The slot takes the object first and the key second, the port the other way round. Both are
    // strings, so the compiler would not notice a swap.
    if (added(InterfaceWidget_DialogStory))
      p.dialog_story.Show(key, object, std::move(click), std::move(skip), skip_delay, show_character);
  };
  h.DialogStoryHide = [added, &p, inventory_input] {
    inventory_input(true);
    if (added(InterfaceWidget_DialogStory)) p.dialog_story.Hide();
  };

  // Zoom-zone frame.
  h.ConstructFrameSubroom = [added, &p](double w, double hh, const Json& extended) {
    if (added(InterfaceWidget_FrameSubroom)) p.frame_subroom.Construct(w, hh, extended);
  };
  h.ShowFrameSubroom = [added, &p](const engine::Keyframes& a, const engine::Keyframes& pos,
                                   const engine::Keyframes& s) {
    if (added(InterfaceWidget_FrameSubroom)) p.frame_subroom.Show(a, pos, s);
  };
  h.HideFrameSubroom = [added, &p](const engine::Keyframes& a, const engine::Keyframes& pos,
                                   const engine::Keyframes& s) {
    if (added(InterfaceWidget_FrameSubroom)) p.frame_subroom.Hide(a, pos, s);
  };
  h.BlockSubroomClose = [added, &p](bool block) {
    if (added(InterfaceWidget_FrameSubroom)) p.frame_subroom.BlockClose(block);
  };

  // Windows, tooltip, tutorial, notifications, map, guide.
  h.WindowShow = [added, &p](const std::string& module_path, const std::string& module_name, const std::string& window,
                             std::function<void()> on_end, engine::Point start, engine::Point end) {
    // The callback takes the position that IntWindow::Show names `on_open`.
    if (added(InterfaceWidget_Window)) p.window.Show(module_path, module_name, window, std::move(on_end), start, end);
  };
  h.WindowHide = [added, &p](const std::string& window) {
    if (added(InterfaceWidget_Window)) p.window.Hide(window);
  };
  h.PopupShow = [added, &p](const std::string& key, const std::array<std::string, 5>& params) {
    if (added(InterfaceWidget_Popup)) p.popup.Show(key, params);
  };
  h.PopupHide = [added, &p] {
    if (added(InterfaceWidget_Popup)) p.popup.Hide();
  };
  // Only forwards to the member function, whose retry calls this slot again, so first calls and
  // retries take the same path.
  h.TutorialShow = [this](const std::string& key, bool input_block, std::optional<engine::Point> at, const Json& arrows,
                          bool force) { TutorialShow(key, input_block, at, arrows, force); };
  h.TutorialHide = [added, &p](bool force) {
    if (!added(InterfaceWidget_Tutorial)) return;
    p.tutorial.Hide();
    // Hide has to come first: it begins the closing that EndHiding then finishes within the same
    // call.
    if (force) p.tutorial.EndHiding();
  };
  // No test for an added widget here or in the two button adders below, because these calls are
  // what adds it. An empty `z` is passed on as it is.
  h.PanelNotificationAdd = [this](std::optional<int> z) {
    CustomWidgetAdd(InterfaceWidget_PanelNotification,
                    std::string(path::kSharedInterfaceDir) + "int_panel_notification", "int_panel_notification", z);
  };
  h.PanelNotificationShow = [added, &p](const std::string& type, const Json& data) {
    if (added(InterfaceWidget_PanelNotification)) p.panel_notification.Show(type, data);
  };
  h.PanelNotificationHide = [added, &p] {
    if (added(InterfaceWidget_PanelNotification)) p.panel_notification.Hide();
  };
  h.MapShow = [added, &p] {
    if (added(InterfaceWidget_Map)) p.map.Show();
  };
  h.StrategyGuideShow = [this, added, &p](std::optional<int> given) {
    // The page is chosen in this order: the caller's, the saved one, the contents page.
    int page = kGuideContents;
    if (given) {
      page = *given;
    } else if (const Json& g = game.kelm_global(); g.is_object()) {
      // A saved value that does not convert to an integer leaves `page` at the contents.
      if (auto it = g.find(kGuidePageKey); it != g.end()) page = engine::IntFromJson(*it).value_or(page);
    }
    if (added(InterfaceWidget_StrategyGuide)) p.strategy_guide.Show(page);
  };
  // Once this widget is added, InventoryAutoHideSet starts passing the autohide flag on to it.
  h.ButtonLockAdd = [this](std::optional<int> z) {
    CustomWidgetAdd(InterfaceWidget_BtnLock, std::string(path::kSharedInterfaceDir) + "int_button_lock",
                    "int_button_lock", z);
  };
  h.ButtonResetAdd = [this](std::optional<int> z) {
    CustomWidgetAdd(InterfaceWidget_BtnReset, std::string(path::kSharedInterfaceDir) + "int_button_reset",
                    "int_button_reset", z);
  };

  // Hover highlight.
  h.ButtonMouseEnterAnim = [this](const std::string& sender, const std::string&, const std::string& highlight) {
    HoverFade(sender, highlight, true);
  };
  h.ButtonMouseLeaveAnim = [this](const std::string& sender, const std::string&, const std::string& highlight) {
    HoverFade(sender, highlight, false);
  };

  // Cheat panel: its port is filled only while it is loaded.
  h.CheaterStep = [&p](const std::string&) { p.cheater.Step(); };
  h.CheaterUpdateRoom = [&p](const std::string& room) { p.cheater.UpdateRoom(room); };
  h.CheaterUpdateSubroom = [&p](const std::string& zone) { p.cheater.UpdateSubroom(zone); };
}

void InterfaceModule::TutorialShow(const std::string& key, bool input_block, std::optional<engine::Point> at,
                                   const Json& arrows, bool force) {
  if (!IsAdded(InterfaceWidget_Tutorial)) return;
  TutorialOps& t = game.interface.widgets.tutorial;
  if (!force && t.IsActive()) {
    // Close the open bubble first and try again every 0.1 s until it has gone.
    t.Hide();
    auto& scene = engine().scene;
    // Later tries find the timer in the scene and reuse it.
    if (!scene.Exists(kTutorialTimer)) engine().timers.Create(kTutorialTimer, InterfaceWidget_Top_Name);
    InterfaceHub* hub = &game.interface;
    // The handler runs after this call has returned, so it holds copies of the arguments and not
    // the references. It passes false for `force`, which keeps the retry waiting if the old bubble
    // is still there.
    scene.Bind(kTutorialTimer, engine::Trigger::End,
               engine::Handler([hub, key, input_block, at, arrows](const engine::PointerEvent&) {
                 hub->TutorialShow(key, input_block, at, arrows, false);
                 return Json();
               }));
    engine().timers.SetTime(kTutorialTimer, kTutorialRetry);
    engine().timers.Play(kTutorialTimer);
    return;
  }
  t.Show(key, input_block, at.value_or(kScreenCentre), arrows);
  // With `force` the wait above is skipped, so Show can be called while another bubble is active;
  // EndOpening needs the opening that Show began.
  if (force) t.EndOpening();
}

// Serves both entering and leaving; `in` picks the cursor, the target alpha and the easing. The
// cursor changes before the highlight is looked for, so it does not depend on one.
void InterfaceModule::HoverFade(const std::string& sender, const std::string& highlight, bool in) {
  engine().cursor.Set(in ? CURSOR_HAND : CURSOR_DEFAULT);
  std::string h = highlight;
  // Without a given highlight the name is built from the sender's object name, or from the sender
  // itself when it has none: "door" then gives "spr_door_focus".
  if (h.empty()) h = "spr_" + GetObjectName(sender).value_or(sender) + "_focus";
  // Eased in on the way in and out on the way out.
  FadeFocus(engine(), h, in ? 1 : 0, game.interface.MOUSE_OVER_ANIM_TIME, in ? 2 : 1);
}

}  // namespace curio::game
