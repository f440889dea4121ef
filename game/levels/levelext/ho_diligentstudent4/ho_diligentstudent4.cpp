/*
 * Runs a search with twelve objects and a ring as the thirteenth, where three of the objects
 * appear only after a tool has been used. The tool gates rest on saved task marks: the first entry
 * sets them, using a tool clears its mark, and loading replays each cleared one without animation.
 * Dragging goes through one shared field naming the tool in hand, which the drop and the torch's
 * hover both check before they act. Once the twelve are found, the door opens and the ring takes
 * input.
 */
#include "game/levels/levelext/ho_diligentstudent4/ho_diligentstudent4.hpp"

#include "engine/engine.hpp"

namespace curio::game {

namespace {
// The position gives the task number, counted from 1: skull is 1, candlestick 7, sword 12.
// Reordering the list renumbers the tasks.
constexpr const char* kStudentTasks[] = {"skull",       "heart", "carriage", "pennant",    "picture", "hat",
                                         "candlestick", "chest", "armor",    "caskofwine", "raven",   "sword"};
constexpr const char* kStudentSfx = "audio/levelext/sfx/aud_ho_dillgentstudent4_";
constexpr const char* kStudentTools = "obj_diligentstudent4_interactive";
constexpr const char* kStudentDragLayer = "obj_diligentstudent4_transition";
constexpr const char* kStudentDoor = "anm_diligentstudent4_opn_door";
constexpr const char* kStudentRingObject = "spr_diligentstudent4_obj_win";
constexpr int kStudentFinds = 12;
}  // namespace

// Each row holds the tool, the task it uncovers, the place it is used on and the sound of its use.
// The torch must stay third, since the hover code takes it by index. The drag handlers keep
// references to these rows, which works because the table is static.
const HoDiligentstudent4::Tool HoDiligentstudent4::kTools[3] = {
    {"shovel", "skull", "obj_diligentstudent4_shovel_use", "aud_ho_dillgentstudent4_3"},
    {"brush", "heart", "obj_diligentstudent4_palette_use", "aud_ho_dillgentstudent4_5"},
    {"torch", "candlestick", "obj_diligentstudent4_torch_use", "aud_ho_dillgentstudent4_4"},
};

HoDiligentstudent4::HoDiligentstudent4(Game& game)
    : HoFrame(game, kName, "levelext", "rm_ladyashouse4", kRing, "inv_richardsring4") {
  sliding = false;
}

std::string HoDiligentstudent4::Obj(int task) const {
  if (task == kRing) return kStudentRingObject;
  if (task < 1 || task > kStudentFinds) return "";
  return "spr_" + Short() + "_" + kStudentTasks[task - 1];
}

std::string HoDiligentstudent4::TaskName(int task) const {
  if (task == kRing) return "ring";
  return task >= 1 && task <= kStudentFinds ? kStudentTasks[task - 1] : "";
}

// Names are compared through TaskName, so the ring's 13 is covered too; an unknown or empty name
// gives 0.
int HoDiligentstudent4::TaskNumber(const std::string& task) const {
  for (int n = 1; n <= kRing; ++n)
    if (TaskName(n) == task) return n;
  return 0;
}

std::string HoDiligentstudent4::ToolObject(const Tool& t) {
  return std::string("spr_diligentstudent4_interactive_") + t.tool;
}

void HoDiligentstudent4::OnInit() {
  auto& scene = engine().scene;
  dragged_.clear();
  for (const Tool& t : kTools) {
    const std::string tool = ToolObject(t);
    if (engine::Object* o = scene.Find(tool)) o->drag = true;
    widget_util::OnPointer(scene, tool, engine::Trigger::DragStart, [this, &t] { StartDrag(t); });
    // The handler answers true only when the drop led to a use.
    scene.Bind(tool, engine::Trigger::Drop,
               engine::Handler([this, &t](const engine::PointerEvent&) { return Json(ToolDrop(t)); }));
  }
  // The torch is used by holding it over the candle: every step of its drag asks.
  widget_util::OnPointer(scene, ToolObject(kTools[2]), engine::Trigger::DragMove, [this] { TorchDragEnter(); });
}

void HoDiligentstudent4::OnFirstEntry() {
  for (const Tool& t : kTools) game.cmn.SetMarkedTask(Short(), t.task, {});
}

// Builds thirteen rows, the ring's included. A row behind a tool carries two target groups, the
// tool with its place and then the object itself, and a flag that is 1 while the mark stands. The
// skull's flag is thus 1 until the shovel has been used and 0 afterwards.
Json HoDiligentstudent4::Rows() {
  Json rows = Json::array();
  for (int n = 1; n <= kRing; ++n) {
    const std::string task = TaskName(n);
    const Tool* gated = nullptr;
    for (const Tool& t : kTools)
      if (task == t.task) gated = &t;
    if (gated) {
      const bool marked = !game.cmn.IsUnmarkedTask(Short(), task, "");
      game.interface.TaskPanelTaskAdd(
          rows, task, 1, marked ? 1 : 0,
          Json::array({Json::array({ToolObject(*gated), gated->place}), Json::array({Obj(n)})}));
    } else {
      game.interface.TaskPanelTaskAdd(rows, task, 1, 0, Json::array({Json::array({Obj(n)})}));
    }
  }
  return rows;
}

// Counts tasks 1 to 12 and leaves the ring out, so the answer stays true after the ring itself is
// found.
bool HoDiligentstudent4::RingShown() {
  int twelve = 0;
  for (int n = 1; n <= kStudentFinds; ++n)
    if (IsFound(n)) ++twelve;
  return twelve == kStudentFinds;
}

// Restores the opened door on a later visit: it is set to a frame instead of being played, and the
// ring is shown with input at once.
void HoDiligentstudent4::AfterRows() {
  if (!RingShown()) return;
  auto& e = engine();
  Apply(e, {Show(kStudentRingObject), Input(kStudentRingObject), Frame(kStudentDoor, 1000), Show(kStudentDoor),
            Input(kStudentDoor)});
}

bool HoDiligentstudent4::OwnPanelNow() { return RingShown(); }

void HoDiligentstudent4::AfterFindStarted(int task) {
  // The ring has to be excluded by number: RingShown is still true when it is found, and the door
  // would play a second time.
  if (task == kRing || !RingShown()) return;
  // Runs when the door's animation ends, or at once if the scene has no door, so the ring can be
  // reached either way.
  auto opened = [this] {
    auto& e = engine();
    Apply(e, {Show(kStudentRingObject), Input(kStudentRingObject), Show(Panel())});
    SwitchToOwnPanel();
  };
  if (engine().scene.Exists(kStudentDoor))
    game.cmn.AnimPlay(kStudentDoor, opened, "aud_ho_dillgentstudent4_6");
  else
    opened();
}

// ---- the tools ----

void HoDiligentstudent4::StartDrag(const Tool& t) {
  auto& e = engine();
  game.cmn.PlayAudio("sfx", std::string(kStudentSfx) + "1", 0, 0, std::nullopt);
  dragged_ = t.tool;
  e.scene.AttachInPlace(ToolObject(t), kStudentDragLayer);
  const std::string shadow = ToolObject(t) + "_shadow";
  if (e.scene.Exists(shadow)) e.anim.Play(shadow, KeyRows(engine::Prop::Alpha, {{0, 1.0}, {0.3, 0.0}}, 0));
}

// Emptying the field here is what makes any later drop or drag step of the same gesture a no-op.
void HoDiligentstudent4::PutBack(const Tool& t) {
  auto& e = engine();
  e.scene.AttachInPlace(ToolObject(t), kStudentTools);
  SetAlpha(e, ToolObject(t) + "_shadow", 1);
  dragged_.clear();
}

bool HoDiligentstudent4::ToolDrop(const Tool& t) {
  auto& e = engine();
  // A drop after the torch's use at the candle, or of a tool not in hand, does nothing.
  if (dragged_ != t.tool) return false;
  // The tool goes back whether or not it hit its place. The hit test below comes after this, so it
  // depends on the reattachment keeping the tool's position.
  PutBack(t);
  game.cmn.PlayAudio("sfx", std::string(kStudentSfx) + "2", 0, 0, std::nullopt);
  // Letting go of the torch never uses it; its use starts from the drag steps.
  if (std::string(t.tool) == "torch") return false;
  if (!e.scene.Exists(t.place) || !e.scene.HitTest(ToolObject(t), t.place)) return false;
  Use(t, false);
  return true;
}

void HoDiligentstudent4::TorchDragEnter() {
  auto& e = engine();
  const Tool& torch = kTools[2];
  if (dragged_ != torch.tool || !e.scene.Exists(torch.place) || !e.scene.HitTest(ToolObject(torch), torch.place))
    return;
  // Put back before the drag is ended, so that a drop arriving from EndDrag finds no tool in hand
  // and is ignored.
  PutBack(torch);
  e.input.EndDrag();
  Use(torch, false);
}

void HoDiligentstudent4::Use(const Tool& t, bool at_load) {
  auto& e = engine();
  const bool torch = std::string(t.tool) == "torch";
  // The mark is cleared before the animation starts, not at its end. If the scene is left midway,
  // loading finds the task unmarked and replays the use.
  if (!at_load) game.cmn.UnmarkTask(Short(), t.task, "");
  // The shovel and the brush are used up here; the torch stays in the scene and merely loses its
  // input in UseEnd.
  if (!torch) {
    DeleteIfAny(e, ToolObject(t));
    DeleteIfAny(e, ToolObject(t) + "_shadow");
  }
  game.int_.Lock(true);
  const std::string anim = std::string("anm_diligentstudent4_use_") + t.tool;
  // On load, or without an animation, the lock is released straight away and the end state
  // applied. The other path keeps it until the animation's callback.
  if (at_load || !e.scene.Exists(anim)) {
    game.int_.Lock(false);
    UseEnd(t);
    return;
  }
  game.cmn.AnimPlay(
      anim,
      [this, &t] {
        game.int_.Lock(false);
        UseEnd(t);
      },
      t.sound);
}

// Applies the lasting result for both a live use and a replay. The place goes away, the shovel's
// animation stays at its set frame while the others are deleted, and the uncovered object appears.
void HoDiligentstudent4::UseEnd(const Tool& t) {
  auto& e = engine();
  const std::string tool = t.tool;
  const std::string found = std::string("spr_diligentstudent4_") + t.task;
  const std::string anim = "anm_diligentstudent4_use_" + tool;
  DeleteIfAny(e, t.place);
  if (tool == "shovel") {
    Apply(e, {Frame(anim, 1000), Show(anim)});
  } else {
    DeleteIfAny(e, anim);
  }
  if (tool == "torch") {
    constexpr const char* kCandle = "anm_diligentstudent4_static_candle";
    if (e.scene.Exists(kCandle)) {
      e.scene.Attach("anm_diligentstudent4_fx_cadle_fire", kCandle);
      Apply(e, {Show(kCandle), Play(kCandle)});
    }
    SetInput(e, ToolObject(t), false);
  }
  // In a replay the object may already have been found; it must not come back then.
  if (!IsFound(TaskNumber(t.task))) Apply(e, {Show(found), Input(found)});
}

void HoDiligentstudent4::Load() {
  if (!game.cmn.IsEventStart(WinEvent())) return;
  for (const Tool& t : kTools)
    if (game.cmn.IsUnmarkedTask(Short(), t.task, "")) Use(t, true);
}

}  // namespace curio::game
