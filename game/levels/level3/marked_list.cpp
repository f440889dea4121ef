/*
 * Runs a list scene in which some objects stay hidden until a loose part is dragged onto its
 * place. OnInit binds pointer handlers that lead to GetObject on taking hold and UseObject on
 * letting go; a part that fits is deleted, and after a short placing animation Reveal unmarks the
 * task and shows its object. Load reads that unmarked state to rebuild the picture on a later
 * visit. held_ and its coordinates link the start of a drag with its end, so that a part dropped
 * elsewhere can return.
 */
#include "game/levels/level3/marked_list.hpp"

#include "engine/engine.hpp"

namespace curio::game {

// The base is built before params_, so the name, exit room and reward are read before the move
// takes the contents of params.
MarkedList::MarkedList(Game& game, MarkedListParams params)
    : HoFrame(game, params.name, "level3", params.exit_room, kTasks, params.reward), params_(std::move(params)) {
  sliding = false;
}

// Gives null for a task without a loose part, which is how Rows and UseObject tell the two kinds
// apart. The pointer leads into params_.marked and holds only while that vector is unchanged.
const MarkedListParams::Marked* MarkedList::MarkedTask(const std::string& task) const {
  for (const auto& m : params_.marked)
    if (m.task == task) return &m;
  return nullptr;
}

std::string MarkedList::Sound(int n) const { return "audio/level3/sfx/aud_ho_" + Short() + "_" + std::to_string(n); }

void MarkedList::OnInit() {
  auto& scene = engine().scene;
  held_.clear();
  for (const auto& m : params_.marked) {
    // The handlers outlive this loop, so each one captures its own copy of the task name.
    const std::string task = m.task;
    const std::string part = Part(task), place = Place(task);
    widget_util::OnPointer(scene, part, engine::Trigger::Enter, [this] { game.cmn.SetCursor(CURSOR_HAND); });
    widget_util::OnPointer(scene, part, engine::Trigger::Leave, [this] { game.cmn.SetCursor(CURSOR_DEFAULT); });
    // The engine starts a drag without a separate press: taking hold of the part is the press.
    widget_util::OnPointer(scene, part, engine::Trigger::DragStart, [this, task] { GetObject(task); });
    scene.Bind(part, engine::Trigger::Drop,
               engine::Handler([this, task](const engine::PointerEvent&) { return Json(UseObject(task)); }));
    if (engine::Object* p = scene.Find(part)) p->drag = true;
    widget_util::OnPointer(scene, place, engine::Trigger::Enter, [this] { game.cmn.SetCursor(CURSOR_USE); });
    widget_util::OnPointer(scene, place, engine::Trigger::Leave, [this] { game.cmn.SetCursor(CURSOR_DEFAULT); });
    widget_util::OnPointer(scene, place, engine::Trigger::Down,
                           [this, task] { game.cmn.ShowBbt("bbt_" + Short() + "_use_" + task, 0, false); });
  }
}

void MarkedList::OnFirstEntry() {
  for (const auto& m : params_.marked) game.cmn.SetMarkedTask(Short(), m.task, {});
}

Json MarkedList::Rows() {
  Json rows = Json::array();
  for (int n = 1; n <= kTasks; ++n) {
    const std::string task = TaskName(n);
    if (MarkedTask(task)) {
      // The hint has two steps, the part with its place and then the object they reveal; a plain
      // task has the single step of its object.
      const Json hint = Json::array({Json::array({Part(task), Place(task)}), Json::array({Revealed(task)})});
      game.interface.TaskPanelTaskAdd(rows, task, 1, 1, hint);
    } else {
      game.interface.TaskPanelTaskAdd(rows, task, 1, 0, Json::array({Json::array({Obj(n)})}));
    }
  }
  return rows;
}

void MarkedList::Load() {
  if (!game.cmn.IsEventStart(WinEvent())) return;
  auto& e = engine();
  for (const auto& m : params_.marked) {
    // A task that is still marked keeps its part and place, so the player can go on with it.
    if (!game.cmn.IsUnmarkedTask(Short(), m.task, "")) continue;
    DeleteIfAny(e, Place(m.task));
    DeleteIfAny(e, Part(m.task));
    // The place shows the part set in, as it did when the player left.
    const std::string before = Part(m.task) + "_part_1", after = Part(m.task) + "_part_2";
    if (params_.fade_before) SetAlpha(e, before, 0);
    SetAlpha(e, after, 1);
    Apply(e, {Show(Revealed(m.task)), Input(Revealed(m.task))});
  }
}

void MarkedList::GetObject(const std::string& task) {
  auto& scene = engine().scene;
  const std::string part = Part(task);
  engine::Object* p = scene.Find(part);
  if (!p) return;
  // A repeated start for the part already held must not overwrite its origin, because by then it
  // hangs under the transporter and no longer at its old spot.
  if (held_ != task) {
    held_ = task;
    held_x_ = p->x;
    held_y_ = p->y;
  }
  scene.AttachInPlace(part, "obj_" + Short() + "_transporter");
  game.cmn.PlayAudio("sfx", Sound(1), 0, 0, std::nullopt);
}

bool MarkedList::UseObject(const std::string& task) {
  auto& e = engine();
  const MarkedListParams::Marked* m = MarkedTask(task);
  const std::string part = Part(task), place = Place(task);
  if (!m || !e.scene.Exists(part)) return false;
  const bool on_place =
      e.scene.Exists(place) && (e.scene.HitTest(part, place) || (params_.drop_box && e.scene.Exists(place + "_drop") &&
                                                                 e.scene.HitTest(place + "_drop", place)));
  if (!on_place) {
    game.cmn.PlayAudio("sfx", Sound(2), 0, 0, std::nullopt);
    e.scene.Attach(part, "obj_" + Short() + "_objects");
    // The stored coordinates belong to the objects layer, so the part is attached there first, and
    // they are applied only when they were taken from this same part.
    if (held_ == task) {
      engine::Object& p = e.scene.At(part);
      p.x = held_x_;
      p.y = held_y_;
    }
    held_.clear();
    return false;
  }
  held_.clear();
  e.scene.Delete(part);
  game.int_.Lock(true);
  const std::string before = part + "_part_1", after = part + "_part_2";
  if (params_.fade_before && e.scene.Exists(before))
    e.anim.Play(before, KeyRows(engine::Prop::Alpha, {{0, 1.0}, {kPlacing, 0.0}}));
  game.cmn.PlayAudio("sfx", m->sound, 0, 0, std::nullopt);
  auto revealed = [this, task] {
    game.int_.Lock(false);
    Reveal(task);
  };
  // Both branches end in revealed after kPlacing, so the input lock is released even when there is
  // no after-picture to animate.
  if (e.scene.Exists(after))
    e.anim.Play(after, KeyRows(engine::Prop::Alpha, {{0, 0.0}, {kPlacing, 1.0}}), revealed);
  else
    game.cmn.DelayFunc(kPlacing, revealed, "", "tmr_" + Short() + "_placing");
  return true;
}

void MarkedList::Reveal(const std::string& task) {
  auto& e = engine();
  game.cmn.UnmarkTask(Short(), task, "");
  SetInput(e, "anm_" + Short() + "_" + task, true);
  Apply(e, {Show(Revealed(task)), Input(Revealed(task)), Del(Place(task))});
}

}  // namespace curio::game
