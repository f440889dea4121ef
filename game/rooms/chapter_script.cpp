#include "game/rooms/chapter_script.hpp"

#include <fmt/format.h>

#include "engine/engine.hpp"
#include "game/rooms/room_changes.hpp"
#include "game/shell/saved_state.hpp"
#include "game/widgets/widget_kinds.hpp"

namespace curio::game {

namespace {
// The game screen: widget kinds with their z-orders (none: the framework's default).
struct WidgetRow {
  const char* kind;
  std::optional<int> z;
};
const WidgetRow kWidgets[] = {
    {InterfaceWidget_Pause, 1800},       {InterfaceWidget_BtnMenu, 12},
    {InterfaceWidget_BtnHint, 22},       {InterfaceWidget_BtnSkip, 22},
    {InterfaceWidget_Inventory, 21},     {InterfaceWidget_TaskPanel, 21},
    {InterfaceWidget_ItemPanel, 21},     {InterfaceWidget_InfoPanel, 21},
    {InterfaceWidget_Effects, 24},       {InterfaceWidget_BtnMap, 22},
    {InterfaceWidget_DialogHo, 23},      {InterfaceWidget_FrameSubroom, 8},
    {InterfaceWidget_Popup, 31},         {InterfaceWidget_BlackBarText, 1500},
    {InterfaceWidget_Dialog, 22},        {InterfaceWidget_DialogVideo, 1491},
    {InterfaceWidget_DialogStory, 1491}, {InterfaceWidget_DialogCharacter, 1491},
    {InterfaceWidget_StrategyGuide, 32}, {InterfaceWidget_Window, std::nullopt},
    {InterfaceWidget_Tutorial, 25},      {InterfaceWidget_Map, 24},
};

const char* const kMenuModules[] = {"rm_credits", "rm_collectibles", "rm_screensavers", "rm_secretroom",
                                    "rm_achievements"};

void AddWidgets(Game& game) {
  IntHub& i = game.int_;
  InterfaceHub& ui = game.interface;
  for (const WidgetRow& w : kWidgets) i.WidgetAdd(w.kind, w.z, "");
  i.ButtonLockAdd(std::nullopt);
  i.ButtonResetAdd(std::nullopt);
  i.PanelNotificationAdd(std::nullopt);
  i.DeployInvAdd(9);
  i.DialogHintAdd();
  ui.ButtonTaskAdd(22);
  ui.DialogTaskAdd(25);
  i.InitMiniHo(18);
  i.InitButtonSkull(23);
}

// The bonus finds are kept outside the progress tracks, so a reset track gets back what was found before.
void ReplayBonuses(Game& game, int number) {
  Json& g = game.kelm_global();
  auto reapply = [&game, &g](const char* record, const std::string& event) {
    const Json* rec = state::Find(g, record);
    const Json* found = rec ? state::Find(*rec, event) : nullptr;
    if (!found || state::Num(*found, "done") != 1) return;
    // Found in an earlier play and counted then: marked again without counting a new step.
    MarkDoneAgain(game, event);
    game.cmn.CallEventHandler(event, "");
  };
  for (int n = 1; n <= 3; ++n) reapply("collect", fmt::format("get_collect_{}_{}", number, n));
  for (int n = 1; n <= 6; ++n) reapply("screensavers", fmt::format("get_screensaver_{}_{}", number, n));
}
}  // namespace

void StartChapter(Game& game, const ChapterStart& start, const std::optional<std::string>& param) {
  auto& e = game.engine;
  AddWidgets(game);
  if (start.hide_map) game.int_.ButtonMapSetHide();
  // The last chapter's rows are assigned over rather than freed: a chapter loaded again copies its rows into the
  // texts it had, without new memory.
  std::vector<ProgressRow> rows = std::move(game.game.progress_names);
  game.game = ChapterDesc{};
  game.game.room_names = start.modules;
  if (start.rows)
    rows = *start.rows;
  else
    rows.clear();
  game.game.progress_names = std::move(rows);
  game.game.relations = Json::object();
  // The inventory module comes before any room: its Init adds the items and handlers the load replays.
  if (auto* inv = dynamic_cast<GameModule*>(e.modules.Load(start.inventory_path)))
    inv->Init();
  else
    e.log.Write("Chapter " + start.level + ": no inventory module " + start.inventory_path);
  game.int_.WidgetAdd(InterfaceWidget_BtnGuide, 22, "");
  game.interface.AchievementsAdd(10);
  game.int_.CollectiblesAdd(20);
  game.int_.ScreensaversAdd(22);
  if (start.before_load) start.before_load();

  std::vector<std::string> menu(std::begin(kMenuModules), std::end(kMenuModules));
  e.trace.Note("level", start.level);
  game.common.LevelLoad(start.level, start.type, start.start_room, param, menu);
  if (start.after_load) start.after_load();

  game.rules.DeployInvRelationsCreate();
  game.rules.TutorialSetParams();
  game.interface.KeyUpdate();
  ReplayBonuses(game, start.number);
}

void InitChapterInventory(Game& game, const std::string& module, const std::string& digit,
                          std::vector<std::string>& gfx_cache, bool& gfx_gathered, bool cameo) {
  game.int_.CreateDeployPlus(digit);
  game.cmn.AddSubscriber(
      "update_game_mode_" + module + "_deploy",
      [&game, deploy = module + "_deploy", &gfx_cache, &gfx_gathered] {
        TurnChildGfx(game, {deploy}, gfx_cache, gfx_gathered);
      },
      "");
  if (game.port.isPortable() == 1) {
    // Touch screens have no hover: a tap runs what the pointer's entry did, then the tap itself.
    game.port.InventoryPopupInit(module + "_hub");
    game.port.VideoResizeInRoom(module);
    game.port.fixUI();
  }
  if (!cameo) return;
  game.interface.widgets.button_skull.Shown();
  game.interface.widgets.button_skull.Enable();
}

std::vector<TutorialPage> StoryTutorialPages() {
  return {
      {"tutorial_start", true, 512, 330, true, "", {}},
      {"tutorial_dialog", false, 590, 520, false, "", {{"obj_policestation1_dlg_chris1_1_focus", 0, 100, 0, false}}},
      {"tutorial_openzz", false, 780, 170, false, "", {{"gzz_policestation1_researchplace1", -60, -60, 4, false}}},
      {"tutorial_get", false, 512, 200, false, "", {{"spr_researchplace1_magnet1", -60, -60, 4, false}}},
      {"tutorial_use",
       false,
       340,
       530,
       false,
       "",
       {{"inv_magnet1", 0, -40, 3.14, true}, {"obj_officeequipment1_use_magnet1", 0, 40, 0, false}}},
      {"tutorial_deploy", false, 340, 530, false, "", {{"inv_brokenscanner1", 0, -40, 3.14, true}}},
      {"tutorial_deploy_open", false, 512, 100, false, "", {}},
      {"tutorial_deploy_use",
       false,
       460,
       530,
       false,
       "",
       {{"inv_napkins1", 0, -40, 3.14, true}, {"obj_deploy_inv_brokenscanner1_use_napkins1", 0, 50, 0, false}}},
      {"tutorial_deploy_plus", false, 340, 530, false, "", {{"inv_brokenscanner1", 0, -40, 3.14, true}}},
      {"tutorial_ho", false, 420, 230, false, "", {{"gho_policestation1_hopersonalfile1", 100, 0, 1.57, false}}},
      {"tutorial_ho1", false, 512, 480, false, "tutorial_hint", {{"", 512, 610, 3.14, false}}},
      {"tutorial_hint", false, 700, 400, false, "", {{"obj_int_button_hint", -70, -80, 4, false}}},
      {"tutorial_minigame",
       false,
       700,
       400,
       false,
       "",
       {{"obj_int_button_reset", 0, -50, 3.14, false}, {"int_button_skip_impl", -90, -160, 4, false}}},
      {"tutorial_map", false, 512, 330, false, "", {}},
      {"tutorial_cameo", true, 400, 450, false, "", {{"obj_int_button_skull", 40, -60, -4, false}}},
      {"tutorial_achievements", false, 690, 200, false, "", {{"obj_int_achievements", 110, 0, 1.57, true}}},
      {"tutorial_collectibles", false, 512, 330, false, "", {}},
      {"tutorial_screensavers", false, 512, 330, false, "", {}},
  };
}

}  // namespace curio::game
