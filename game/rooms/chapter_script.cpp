#include "game/rooms/chapter_script.hpp"

#include <fmt/format.h>

#include "engine/engine.hpp"
#include "engine/scene_prepare.hpp"
#include "game/rooms/room_changes.hpp"
#include "game/shell/mod_common.hpp"
#include "game/shell/saved_state.hpp"
#include "game/widgets/mod_interface.hpp"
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

constexpr const char* kLevelUp = "LevelUp";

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

// The scene files of every module the start loads from the chapter and the menu, in the order the start loads them
// (the HUD's widgets, the inventory, the rooms, the menu): compiled ahead on other threads while the start goes on.
std::vector<std::string> ScenePaths(Game& game, const Chapter& chapter) {
  std::vector<std::string> paths;
  for (std::string& p : game.engine.modules.Paths())
    if (p.rfind(path::kSharedInterfaceDir, 0) == 0 || p.rfind(path::kInterfaceDir, 0) == 0)
      paths.push_back(std::move(p));
  paths.push_back(chapter.InventoryPath());
  for (const std::string& m : chapter.ModuleNames()) paths.push_back(ModulePath(chapter.id, m));
  for (const char* m : kMenuModules) paths.push_back(ModulePath("menu", m));
  return paths;
}
}  // namespace

void StartChapter(Game& game, const Chapter& chapter, const std::optional<std::string>& param) {
  auto& e = game.engine;
  const engine::ScenePreparation prepared(e, ScenePaths(game, chapter));
  AddWidgets(game);
  if (chapter.hide_map) game.int_.ButtonMapSetHide();
  // The last chapter's rows are assigned over rather than freed: a chapter loaded again copies its rows into the
  // texts it had, without new memory.
  std::vector<ProgressRow> rows = std::move(game.game.progress_names);
  game.game = ChapterDesc{};
  game.game.room_names = chapter.ModuleNames();
  if (chapter.progress_rows)
    rows = chapter.progress_rows();
  else
    rows.clear();
  game.game.progress_names = std::move(rows);
  game.game.relations = Json::object();
  // The inventory module comes before any room: its Init adds the items and handlers the load replays.
  const std::string inventory_path = chapter.InventoryPath();
  if (auto* inv = dynamic_cast<GameModule*>(e.modules.Load(inventory_path)))
    inv->Init();
  else
    e.log.Write("Chapter " + chapter.id + ": no inventory module " + inventory_path);
  game.int_.WidgetAdd(InterfaceWidget_BtnGuide, 22, "");
  game.interface.AchievementsAdd(10);
  game.int_.CollectiblesAdd(20);
  game.int_.ScreensaversAdd(22);
  if (chapter.level_up) {
    Json& g = game.kelm_global();
    if (!g.contains("progress_count")) g["progress_count"] = 0;
    e.bridge().Analytics(kLevelUp, Json{{"level", g["progress_count"]}});
  }

  std::vector<std::string> menu(std::begin(kMenuModules), std::end(kMenuModules));
  e.trace.Note("level", chapter.id);
  game.common.LevelLoad(chapter.id, chapter.track, chapter.start_room, param, menu);
  // The scenes name the rooms they return to (their own Init does it when they are there).
  if (game.game.relations.is_object())
    for (const ChapterExit& x : chapter.exits) {
      Json& rec = game.game.relations[x.module];
      if (!rec.is_object()) rec = Json::object();
      if (!rec.contains("exitroom")) rec["exitroom"] = x.room;
    }

  game.rules.DeployInvRelationsCreate();
  game.rules.TutorialSetParams();
  game.interface.KeyUpdate();
  ReplayBonuses(game, chapter.number);
}

void ChapterLevel::Start(const std::optional<std::string>& param) {
  const Chapter* described = game.chapters.Find(Name());
  if (!described) {
    engine().log.Write("Chapter " + Name() + ": no description");
    return;
  }
  // A copy: the start may register descriptions again while it runs.
  const Chapter chapter = *described;
  StartChapter(game, chapter, param);
}

void RegisterChapterModules(Game& game, const Chapter& chapter, std::string_view prefix) {
  for (const ChapterModule& m : chapter.modules) {
    if (!m.make || m.name.rfind(prefix, 0) != 0) continue;
    game.engine.modules.Register(ModulePath(chapter.id, m.name), [&game, make = m.make] { return make(game); });
  }
}

void RegisterChapter(Game& game, const Chapter& chapter) {
  if (!chapter.Built()) return;
  auto& modules = game.engine.modules;
  modules.Register(chapter.LevelPath(), [&game, id = chapter.id] { return std::make_unique<ChapterLevel>(game, id); });
  if (chapter.make_inventory)
    modules.Register(chapter.InventoryPath(), [&game, make = chapter.make_inventory] { return make(game); });
  RegisterChapterModules(game, chapter, "");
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

}  // namespace curio::game
