/*
 * Sets up the replay level in a single pass through Start: it adds the widgets, swaps the chapter
 * description for one with a single room and the rows from Rows(), gives each replayable scene an
 * empty relations record, and then hands over to the level load. The scene lists are read from the
 * hub room's class, so rows and relations follow the lists the hub steps through.
 */
#include "game/levels/levelrpl/mod_levelrpl.hpp"

#include "engine/engine.hpp"
#include "game/levels/levelrpl/rm_replayroom/rm_replayroom.hpp"
#include "game/shell/track.hpp"
#include "game/widgets/widget_kinds.hpp"

namespace curio::game {

namespace {
struct WidgetRow {
  const char* kind;
  std::optional<int> z;
};
const WidgetRow kWidgets[] = {
    {InterfaceWidget_Pause, 1800},     {InterfaceWidget_BtnMenu, 12},       {InterfaceWidget_BtnHint, 22},
    {InterfaceWidget_BtnSkip, 22},     {InterfaceWidget_TaskPanel, 21},     {InterfaceWidget_ItemPanel, 21},
    {InterfaceWidget_InfoPanel, 21},   {InterfaceWidget_Effects, 24},       {InterfaceWidget_DialogHo, 23},
    {InterfaceWidget_FrameSubroom, 8}, {InterfaceWidget_Popup, 31},         {InterfaceWidget_BlackBarText, 1500},
    {InterfaceWidget_Dialog, 22},      {InterfaceWidget_StrategyGuide, 32}, {InterfaceWidget_Window, std::nullopt},
};
constexpr const char* kCreditsRoom = "rm_credits";
const char* const kHudButtons[] = {InterfaceWidget_BtnHint, InterfaceWidget_BtnMenu, InterfaceWidget_BtnSkip,
                                   InterfaceWidget_BtnGuide};
}  // namespace

LevelRpl::LevelRpl(Game& game) : LevelModule(game, kName) {
  Publish("InterfaceDisable", [this](const engine::Args&) {
    InterfaceDisable();
    return Json();
  });
}

// Builds 2 + 2 x 26 = 54 rows: the two fixed ones, then the 13 opn_ rows of the hidden-object
// scenes followed by their 13 win_ rows, then the same for the mini-games.
std::vector<std::string> LevelRpl::Rows() {
  std::vector<std::string> rows = {"beg_levelrpl", "opn_replayroom"};
  for (const auto* list : {&RmReplayroom::HoList(), &RmReplayroom::MgList()}) {
    for (const char* prefix : {"opn_", "win_"})
      for (const std::string& scene : *list) rows.push_back(prefix + ShortName(scene));
  }
  return rows;
}

void LevelRpl::Start(const std::optional<std::string>& param) {
  IntHub& i = game.int_;
  for (const WidgetRow& w : kWidgets) i.WidgetAdd(w.kind, w.z, "");
  i.ButtonResetAdd(std::nullopt);

  std::vector<ProgressRow> rows = std::move(game.game.progress_names);
  // The whole description is replaced, so a field that is not filled in below goes into the level
  // load with its default value.
  game.game = ChapterDesc{};
  game.game.room_names = {RmReplayroom::kName};
  rows.clear();
  for (std::string& event : Rows()) rows.push_back(ProgressRow{std::move(event), {}, {}, false});
  game.game.progress_names = std::move(rows);
  // The scenes come later, one by one: each one's Init writes its exit room into a record that must be there.
  game.game.relations = Json::object();
  for (const auto* list : {&RmReplayroom::MgList(), &RmReplayroom::HoList()})
    for (const std::string& scene : *list) game.game.relations[scene] = Json::object();

  i.WidgetAdd(InterfaceWidget_BtnGuide, 22, "");
  game.interface.AchievementsAdd(10);
  engine().trace.Note("level", kName);
  // The credits are the one menu room the hub offers (from the in-game options).
  game.common.LevelLoad(kName, kType, RmReplayroom::kName, param, {kCreditsRoom});
}

void LevelRpl::InterfaceDisable() {
  // The hub calls this both when it opens and when it closes; OpenTask turns the guide button back
  // on for the scene it enters.
  for (const char* kind : kHudButtons) {
    game.interface.WidgetSetVisible(kind, false, false);
    game.interface.WidgetSetInput(kind, false);
  }
}

void RegisterLevelrpl(Game& game) {
  RegisterModule<LevelRpl>(game, LevelRpl::kPath);
  RegisterModule<RmReplayroom>(game, RmReplayroom::kPath);
}

}  // namespace curio::game
