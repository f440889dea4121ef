#include "game/levels/level1/mod_level1.hpp"

#include "engine/engine.hpp"
#include "game/rules/common_impl.hpp"
#include "game/rules/deploy.hpp"
#include "game/rules/screen_rules.hpp"
#include "game/rooms/room_changes.hpp"
#include "game/widgets/widget_kinds.hpp"
#include "game/shell/saved_state.hpp"

namespace curio::game {

namespace {
constexpr const char* kType = "std";
constexpr const char* kLevelUp = "LevelUp";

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

// The scenes and mini-games with the room each returns to.
struct ExitRow {
  const char* module;
  const char* exitroom;
};
const ExitRow kExits[] = {
    {"ho_hopersonalfile1", "rm_policestation1"},
    {"ho_homoney1", "rm_artifactsstock1"},
    {"ho_hoidentification1", "rm_worldshall1"},
    {"mg_mgdomino1", "rm_souvenirshop1"},
    {"mg_mgbattle1", "rm_portal1"},
    {"mg_mgcoordinates1", "rm_worldshall1"},
};

const char* const kCollectibles[] = {"get_collect_1_1", "get_collect_1_2", "get_collect_1_3"};
const char* const kScreensavers[] = {"get_screensaver_1_1", "get_screensaver_1_2", "get_screensaver_1_3",
                                     "get_screensaver_1_4", "get_screensaver_1_5", "get_screensaver_1_6"};
}  // namespace

const std::vector<std::string>& Level1Modules() {
  static const std::vector<std::string> modules = {
      "ho_hopersonalfile1", "ho_homoney1",       "ho_hoidentification1", "mg_mgdomino1",       "mg_mgbattle1",
      "mg_mgcoordinates1",  "rm_policestation1", "rm_souvenirshop1",     "rm_artifactsstock1", "rm_portal1",
      "rm_magicspring1",    "rm_worldshall1",    "rm_magicstore1"};
  return modules;
}

void Level1::AddWidgets() {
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

void Level1::BuildChapter() {
  game.game = ChapterDesc{};
  game.game.room_names = Level1Modules();
  game.game.progress_names = Level1ProgressRows();
  game.game.relations = Json::object();
}

void Level1::Start(const std::optional<std::string>& param) {
  auto& e = engine();
  AddWidgets();
  game.int_.ButtonMapSetHide();
  BuildChapter();
  if (auto* inv = dynamic_cast<GameModule*>(e.modules.Load(kInvPath))) inv->Init();
  game.int_.WidgetAdd(InterfaceWidget_BtnGuide, 22, "");
  game.interface.AchievementsAdd(10);
  game.int_.CollectiblesAdd(20);
  game.int_.ScreensaversAdd(22);

  Json& g = game.kelm_global();
  if (!g.contains("progress_count")) g["progress_count"] = 0;
  e.bridge().Analytics(kLevelUp, Json{{"level", g["progress_count"]}});

  std::vector<std::string> menu(std::begin(kMenuModules), std::end(kMenuModules));
  e.trace.Note("level", "level1");
  game.common.LevelLoad(kName, kType, kStartRoom, param, menu);
  // The scenes name the rooms they return to (their own Init does it when they are there).
  if (game.game.relations.is_object())
    for (const ExitRow& x : kExits) {
      Json& rec = game.game.relations[x.module];
      if (!rec.is_object()) rec = Json::object();
      if (!rec.contains("exitroom")) rec["exitroom"] = x.exitroom;
    }

  if (auto* rules = e.modules.Get<CommonImpl>(CommonImpl::kName); rules && rules->deploy)
    rules->deploy->DeployInvRelationsCreate();
  if (ScreenRules* screen = ScreenRulesOf(game)) screen->tutorial.SetParams();
  game.interface.KeyUpdate();
  ReapplyBonuses();
}

void Level1::ReapplyBonuses() {
  Json& g = game.kelm_global();
  auto reapply = [this, &g](const char* record, const char* event) {
    const Json* rec = state::Find(g, record);
    const Json* found = rec ? state::Find(*rec, event) : nullptr;
    if (!found || state::Num(*found, "done") != 1) return;
    // Found in an earlier play and counted then: marked again without counting a new step.
    MarkDoneAgain(game, event);
    game.cmn.CallEventHandler(event, "");
  };
  for (const char* ev : kCollectibles) reapply("collect", ev);
  for (const char* ev : kScreensavers) reapply("screensavers", ev);
}

}  // namespace curio::game
