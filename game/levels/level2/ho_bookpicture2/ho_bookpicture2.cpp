#include "game/levels/level2/ho_bookpicture2/ho_bookpicture2.hpp"

#include "engine/engine.hpp"
#include "game/rooms/room_api.hpp"

namespace curio::game {

namespace {
constexpr const char* kBroom = "spr_bookpicture2_broom";
constexpr const char* kBroomShadow = "spr_bookpicture2_broom_shadow";
constexpr const char* kBroomUse = "obj_bookpicture2_use_broom";
constexpr const char* kBroomAnim = "anm_bookpicture2_use_broom";
constexpr const char* kSpider = "anm_bookpicture2_static_spider";
constexpr const char* kSheetClick = "obj_bookpicture2_sheet_click";
constexpr const char* kLeaflet = "anm_bookpicture2_static_leaflet";
constexpr const char* kLeafletAnim = "anm_bookpicture2_use_leaflet";
constexpr const char* kExitSheet = "spr_anotherstore2_shelfwithbooks2_sheet";
constexpr const char* kGate = "gho_anotherstore2_bookpicture2";
constexpr const char* kWinPicture = "spr_bookpicture2_win";
using Rules = BookpictureRules;
}  // namespace

HoBookpicture2::HoBookpicture2(Game& game) : HoFrame(game, kName, "level2", "rm_anotherstore2", Rules::kTasks, "") {}

BookpictureRules::Guards HoBookpicture2::Guards() {
  const Json* e = FindEntry(game, WinEvent());
  return e ? Rules::ReadGuards(*e) : Rules::Guards{};
}

bool HoBookpicture2::MayFind(int task) { return Rules::MayFind(task, Guards()); }

void HoBookpicture2::OnInit() {
  auto& scene = engine().scene;
  auto cursor = [this, &scene](const std::string& object) {
    widget_util::OnPointer(scene, object, engine::Trigger::Enter, [this] { game.cmn.SetCursor(CURSOR_HAND); });
    widget_util::OnPointer(scene, object, engine::Trigger::Leave, [this] { game.cmn.SetCursor(CURSOR_DEFAULT); });
  };
  cursor(kBroom);
  widget_util::OnPointer(scene, kBroom, engine::Trigger::Down, [this] { UseBroom(); });
  cursor(kSheetClick);
  widget_util::OnPointer(scene, kSheetClick, engine::Trigger::Down, [this] { TakeLeaflet(); });
  // The scene ends by its own Win: its reward picture is no way to the won request.
  if (scene.Exists(kWinPicture)) scene.Unbind(kWinPicture, engine::Trigger::Down);
}

Json HoBookpicture2::Rows() {
  Json rows = Json::array();
  for (int n = 1; n <= Strip(); ++n) {
    Json alts = Json::array();
    if (n == Rules::kSpiderTask) alts.push_back(Json::array({kBroom}));
    if (n == Rules::kLeafletTask) alts.push_back(Json::array({kSheetClick}));
    alts.push_back(Json::array({Obj(n)}));
    game.interface.TaskPanelTaskAdd(rows, TaskName(n), 1, 0, alts);
  }
  return rows;
}

void HoBookpicture2::Load() {
  if (!game.cmn.IsEventStart(WinEvent())) return;
  auto& e = engine();
  const int found = static_cast<int>(Found().size());
  const Rules::Guards guards = Guards();
  for (int n = 1; n <= Strip(); ++n) SetInput(e, Obj(n), Rules::TakesInput(n, IsFound(n), found, guards));
  SetInput(e, kBroom, Rules::BroomReady(found));
  SetInput(e, kSheetClick, Rules::LeafletReady(found));
  if (guards.spider_removed) SweepSpider();
  if (guards.papers_removed) RemoveLeaflet();
}

void HoBookpicture2::AfterFindStarted(int task) {
  (void)task;
  const int found = static_cast<int>(Found().size());
  auto& e = engine();
  if (found == 6 && !Guards().spider_removed) SetInput(e, kBroom, true);
  if (found == 3 && !Guards().papers_removed) SetInput(e, kSheetClick, true);
}

// ---- the guards ----

// A guard gone: its control fades out and takes no more presses, its object is free, and what belonged to the
// guard goes (the mark over the object among it).
void HoBookpicture2::ClearGuard(const char* control, int task, std::initializer_list<const char*> gone) {
  auto& e = engine();
  SetAlpha(e, control, 0);
  SetInput(e, control, false);
  if (!IsFound(task)) SetInput(e, Obj(task), true);
  DeleteIfAny(e, Mark(task));
  for (const char* o : gone) DeleteIfAny(e, o);
}

void HoBookpicture2::SweepSpider() { ClearGuard(kBroom, Rules::kSpiderTask, {kBroomShadow, kSpider, kBroomUse}); }

void HoBookpicture2::RemoveLeaflet() { ClearGuard(kSheetClick, Rules::kLeafletTask, {kLeaflet, kExitSheet}); }

// The guard's removal is saved at once and played under the lock.
void HoBookpicture2::UseGuard(const char* flag, void (HoBookpicture2::*clear)(), const char* anim, const char* sound) {
  if (EntryFlag(game, WinEvent(), flag)) return;
  game.int_.Lock(true);
  SetEntryFlag(game, WinEvent(), flag);
  (this->*clear)();
  game.cmn.AnimPlay(
      anim, [this] { game.int_.Lock(false); }, sound);
}

void HoBookpicture2::UseBroom() {
  UseGuard("spider_removed", &HoBookpicture2::SweepSpider, kBroomAnim, "aud_ho_bookpicture2_1");
}

void HoBookpicture2::TakeLeaflet() {
  UseGuard("papers_removed", &HoBookpicture2::RemoveLeaflet, kLeafletAnim, "aud_ho_bookpicture2_2");
}

// ---- the win ----

void HoBookpicture2::OnWon() {
  DeleteIfAny(engine(), Panel());
  DeleteIfAny(engine(), kGate);
}

void HoBookpicture2::Win() {
  // The lock of the completion is let go here rather than left to the last find's strip release, which has
  // already run when the won request comes late; the room switch takes its own lock.
  game.int_.Lock(false);
  game.cmn.CallEventHandler(WinEvent(), Name());
  game.common.GotoRoom(Exit(), 1, false);
}

}  // namespace curio::game
