/*
 * Starts a level that has a single room of its own and borrows the others. `Start` adds the
 * reduced interface, describes the level, has the hub loaded, and only then loads the borrowed
 * rooms through `LoadRooms`. The hub's page is refreshed after that, because its tiles depend on
 * which rooms exist.
 */
#include "game/levels/levelexp/mod_levelexp.hpp"

#include <iterator>
#include <vector>

#include "engine/engine.hpp"
#include "game/levels/levelexp/rm_expeditionroom/rm_expeditionroom.hpp"
#include "game/widgets/widget_kinds.hpp"

namespace curio::game {

namespace {
struct ExpWidgetRow {
  const char* kind;
  // Left empty, no layer is asked for, as with the window widget.
  std::optional<int> z;
};
// No inventory, task panel, map, menu, skip or cameo button and no story dialogs: nothing of the story runs here.
const ExpWidgetRow kExpWidgets[] = {
    {InterfaceWidget_Pause, 1800},  {InterfaceWidget_Effects, 24},        {InterfaceWidget_FrameSubroom, 8},
    {InterfaceWidget_Popup, 31},    {InterfaceWidget_BlackBarText, 1500}, {InterfaceWidget_Window, std::nullopt},
    {InterfaceWidget_BtnHint, 22},  {InterfaceWidget_Dialog, 22},         {InterfaceWidget_StrategyGuide, 32},
    {InterfaceWidget_BtnGuide, 22},
};
const char* const kExpMenuModules[] = {"rm_screensavers", "rm_collectibles", "rm_secretroom", "rm_achievements"};
}  // namespace

void Levelexp::Start(const std::optional<std::string>& param) {
  auto& e = engine();
  for (const ExpWidgetRow& w : kExpWidgets) game.int_.WidgetAdd(w.kind, w.z, "");
  // Begins from a blank description, so nothing of the previous chapter's rooms or progress rows
  // remains in it.
  game.game = ChapterDesc{};
  game.game.room_names = {RmExpeditionroom::kName};
  game.game.progress_names = {ProgressRow{"beg_levelexp", "", {}, false},
                              ProgressRow{"opn_expeditionroom", "", {}, false}};
  game.interface.AchievementsAdd(10);
  game.int_.CollectiblesAdd(20);
  game.int_.ScreensaversAdd(22);
  game.int_.InitMiniHo(18);
  game.int_.InitButtonMirror(23);
  game.int_.DialogHintAdd();
  std::vector<std::string> menu(std::begin(kExpMenuModules), std::end(kExpMenuModules));
  e.trace.Note("level", kName);
  game.common.LevelLoad(kName, "exp", RmExpeditionroom::kName, param, menu);
  LoadRooms();
  // The hub drew its page before the rooms were there: their tiles take input from now on.
  if (auto* hub = e.modules.Get<RmExpeditionroom>(RmExpeditionroom::kName)) hub->UpdatePages();
  if (game.port.isPortable() == 1) game.port.fixUI();
}

void Levelexp::LoadRooms() {
  auto& e = engine();
  for (const ExpeditionRow& row : ExpeditionRows()) {
    const std::string path = ExpeditionRoomPath(row.room);
    // A room that is not registered is logged and passed over, so one absent room does not stop
    // the rest.
    if (!e.modules.Registered(path)) {
      e.log.Write("Expedition: no module " + path);
      continue;
    }
    auto* m = dynamic_cast<RoomModule*>(e.modules.Load(path));
    if (!m) continue;
    // A scene object that already exists is placed under the room hub before the room's `Init` and
    // `Load` run.
    if (e.scene.Exists(row.room)) e.scene.Attach(row.room, engine::Scene::kRoomHub);
    m->Init();
    m->Load();
  }
}

}  // namespace curio::game
