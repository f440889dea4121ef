/*
 * Runs a twelve-task hidden object scene spread over three pages. The entry's "stage" holds the
 * current page; SetStage changes it at once and Step with a fade, and both end in ApplyPage, which
 * stores the page and sets the inputs for it. Tasks 2 and 6 first need a tool dropped on a target:
 * Reveal then sets "obj_2" or "obj_6", which Load, SetMarks and the input rules read. ApplyPage
 * stores the new page while the fade is still running, so TurnPage holds the lock until its
 * animation ends.
 */
#include "game/levels/level1/ho_hopersonalfile1/ho_hopersonalfile1.hpp"

#include <fmt/format.h>

#include "engine/engine.hpp"
#include "game/rooms/room_api.hpp"

namespace curio::game {

namespace {
constexpr const char* kBack1 = "spr_hopersonalfile1_back_1";
constexpr const char* kBack2 = "spr_hopersonalfile1_back_2";
constexpr const char* kBackPicture = "assets/levels/level1/ho_hopersonalfile1/back";
constexpr const char* kLeft = "spr_hopersonalfile1_left";
constexpr const char* kRight = "spr_hopersonalfile1_right";
constexpr const char* kLeftHint = "obj_hopersonalfile1_left";
constexpr const char* kRightHint = "obj_hopersonalfile1_right";
constexpr const char* kCounter = "txt_hopersonalfile1_page";
constexpr const char* kCounterTimer = "tmr_hopersonalfile1_page";
constexpr const char* kTransporter = "obj_hopersonalfile1_transporter";
constexpr const char* kTurnSound = "aud_ho_hopersonalfile1_2";
constexpr const char* kTakeSound = "audio/level1/sfx/aud_ho_hopersonalfile1_take";
constexpr const char* kDropSound = "audio/level1/sfx/aud_ho_hopersonalfile1_drop";
constexpr const char* kTutorial = "tutorial_ho1";
// The counter's delay is shorter than the turn, so its text changes while the pages are still
// fading.
constexpr double kTurn = 0.7, kCounterDelay = 0.3;
// IsTool repeats these numbers, so the two must be changed together.
constexpr int kTools[] = {2, 6};
// The index is the page less one. A task missing from these lists belongs to page 0, and ApplyPage
// would never open its object.
const std::vector<int> kPageTasks[HoPersonalFile1::kPages] = {{1, 2, 3}, {4, 5, 6, 7, 8}, {9, 10, 11, 12}};

bool IsTool(int task) { return task == 2 || task == 6; }
}  // namespace

HoPersonalFile1::HoPersonalFile1(Game& game) : HoFrame(game, kName, "level1", "rm_policestation1", 12, "") {
  Declare({RoomOp::PreHint});
}

// Pages count from 1: task 6 is in the second list and gives 2. A task in no list gives 0.
int HoPersonalFile1::PageOf(int task) {
  for (int p = 0; p < kPages; ++p)
    for (int t : kPageTasks[p])
      if (t == task) return p + 1;
  return 0;
}

std::string HoPersonalFile1::Container(int page) const { return fmt::format("obj_hopersonalfile1_stage_{}", page); }
std::string HoPersonalFile1::Tool(int task) const { return fmt::format("spr_hopersonalfile1_use_obj_{}", task); }
std::string HoPersonalFile1::Target(int task) const { return fmt::format("obj_hopersonalfile1_use_obj_{}", task); }

int HoPersonalFile1::Stage() {
  const Json* e = FindEntry(game, WinEvent());
  const int s = e ? state::Int(*e, "stage", 1) : 1;
  // A stored page outside 1 to 3 is read as 1. Callers rely on this, since PageHasLeft uses the
  // page as an array index without a check.
  return s >= 1 && s <= kPages ? s : 1;
}

bool HoPersonalFile1::Revealed(int task) {
  const Json* e = FindEntry(game, WinEvent());
  return e && state::Flag(*e, "obj_" + std::to_string(task));
}

// The page must be between 1 and kPages.
bool HoPersonalFile1::PageHasLeft(int page) {
  for (int t : kPageTasks[page - 1])
    if (!IsFound(t)) return true;
  return false;
}

// ---- set-up ----

void HoPersonalFile1::OnInit() {
  auto& scene = engine().scene;
  for (int task : kTools) {
    const std::string caption = fmt::format("bbt_hopersonalfile1_use_obj_{}", task);
    widget_util::OnPointer(scene, Tool(task), engine::Trigger::Enter, [this] { game.cmn.SetCursor(CURSOR_GET); });
    widget_util::OnPointer(scene, Tool(task), engine::Trigger::Leave, [this] { game.cmn.SetCursor(CURSOR_DEFAULT); });
    widget_util::OnPointer(scene, Tool(task), engine::Trigger::Down, [this, task] { TakeTool(task); });
    widget_util::OnPointer(scene, Tool(task), engine::Trigger::Drop, [this, task] { DropTool(task); });
    if (engine::Object* t = scene.Find(Tool(task))) t->drag = true;
    widget_util::OnPointer(scene, Target(task), engine::Trigger::Enter, [this] { game.cmn.SetCursor(CURSOR_USE); });
    widget_util::OnPointer(scene, Target(task), engine::Trigger::Leave, [this] { game.cmn.SetCursor(CURSOR_DEFAULT); });
    widget_util::OnPointer(scene, Target(task), engine::Trigger::Down,
                           [this, caption] { game.cmn.ShowBbt(caption, 0, false); });
  }
  for (const auto& [arrow, step] : {std::pair{kLeft, -1}, std::pair{kRight, 1}}) {
    const std::string light = std::string(arrow) + "_light";
    // The handler below captures this plain copy because C++17 does not let a lambda capture a
    // structured binding.
    const int s = step;
    widget_util::OnPointer(scene, arrow, engine::Trigger::Enter, [this, light] {
      game.cmn.SetCursor(CURSOR_HAND);
      if (engine::Object* l = engine().scene.Find(light)) l->alpha = 1;
    });
    widget_util::OnPointer(scene, arrow, engine::Trigger::Leave, [this, light] {
      game.cmn.SetCursor(CURSOR_DEFAULT);
      if (engine::Object* l = engine().scene.Find(light)) l->alpha = 0;
    });
    widget_util::OnPointer(scene, arrow, engine::Trigger::Down, [this, s] { Step(s); });
  }
  // The page is read when the timer ends, not when it starts. ApplyPage has stored the new one by
  // then, so the text shows the page being turned to.
  widget_util::OnPointer(scene, kCounterTimer, engine::Trigger::End, [this] {
    if (engine::Object* t = engine().scene.Find(kCounter)) t->text = fmt::format("{}/{}", Stage(), kPages);
  });
}

void HoPersonalFile1::Load() {
  if (!game.cmn.IsEventStart(WinEvent())) return;
  auto& e = engine();
  // Hides the first page when another one is saved; ShowPage brings up the saved page through
  // SetStage.
  if (Stage() != 1)
    if (engine::Object* c = e.scene.Find(Container(1))) {
      c->alpha = 0;
      c->input = false;
    }
  const Json* entry = FindEntry(game, WinEvent());
  const Json* completed = entry ? state::Find(*entry, "completed") : nullptr;
  for (int task : kTools) {
    // The list is checked before it is indexed: for task 6 it needs at least six elements, and
    // element 5 must be a true boolean.
    const bool done = completed && completed->is_array() && completed->size() >= static_cast<size_t>(task) &&
                      (*completed)[task - 1].is_boolean() && (*completed)[task - 1].get<bool>();
    // A revealed task that is not yet found gets the same treatment as a found one: tool, target
    // and animation go, and its object is shown and can be clicked.
    if (!done && !Revealed(task)) continue;
    DeleteIfAny(e, Target(task));
    DeleteIfAny(e, Tool(task));
    DeleteIfAny(e, fmt::format("anm_hopersonalfile1_obj_{}", task));
    if (engine::Object* o = e.scene.Find(Obj(task))) {
      o->alpha = 1;
      o->input = true;
    }
    if (engine::Object* m = e.scene.Find(Mark(task))) m->visible = false;
  }
  SetMarks(Stage());
}

void HoPersonalFile1::OnFirstEntry() {
  if (Json* e = Entry()) {
    (*e)["completed"] = Json::array();
    for (int n = 0; n < Strip(); ++n) (*e)["completed"].push_back(false);
    (*e)["stage"] = 1;
  }
}

Json HoPersonalFile1::Rows() {
  Json rows = Json::array();
  for (int n = 1; n <= Strip(); ++n) {
    // The arrow areas are part of every row because a task may lie on another page. They count
    // only while they take input: ApplyPage closes them on a page with tasks left, and PreHint
    // opens them.
    Json alts = Json::array({Json::array({kLeftHint}), Json::array({kRightHint})});
    if (IsTool(n)) alts.push_back(Json::array({Tool(n), Target(n)}));
    alts.push_back(Json::array({Obj(n)}));
    game.interface.TaskPanelTaskAdd(rows, TaskName(n), 1, 0, alts);
  }
  return rows;
}

void HoPersonalFile1::AfterRows() {
  // The window alone does not cover these two objects; they stay closed until their tool has been
  // used.
  for (int task : kTools)
    if (!IsFound(task) && !Revealed(task)) SetInput(engine(), Obj(task), false);
}

void HoPersonalFile1::ShowPage() { SetStage(Stage()); }

void HoPersonalFile1::OnOpen() {
  if (Replay()) return;
  const Json* std_track = state::Track(game.kelm_global(), "std");
  // Only the presence of the key matters here, not its value.
  if (std_track && std_track->contains("see_tutorial")) game.cmn.TutorialShow(kTutorial);
}

// ---- pages ----

void HoPersonalFile1::SetStage(int page) {
  if (page < 1 || page > kPages) return;
  auto& e = engine();
  const int saved = Stage();
  if (engine::Object* b = e.scene.Find(kBack1)) b->picture = kBackPicture + std::to_string(page);
  // The hiding comes before the showing. ShowPage passes the saved page itself, so both blocks
  // then act on the same container, and the other order would leave it hidden.
  if (engine::Object* c = e.scene.Find(Container(saved))) {
    c->alpha = 0;
    c->input = false;
  }
  if (engine::Object* c = e.scene.Find(Container(page))) {
    c->alpha = 1;
    c->input = true;
  }
  if (engine::Object* t = e.scene.Find(kCounter)) t->text = fmt::format("{}/{}", page, kPages);
  ApplyPage(page);
}

void HoPersonalFile1::Step(int step) {
  const int saved = Stage();
  const int target = saved + step;
  if (target < 1 || target > kPages) return;
  // Both pages are passed on because ApplyPage overwrites the stored one right after, while the
  // turn is still running.
  TurnPage(step < 0 ? "left" : "right", saved, target);
  ApplyPage(target);
}

void HoPersonalFile1::ApplyPage(int target) {
  auto& e = engine();
  // Arrows and target areas by the page.
  if (target == 1) {
    SetInput(e, kLeft, false);
  } else if (target == 2) {
    SetInput(e, kLeft, true);
    SetInput(e, kRight, true);
  } else {
    SetInput(e, kRight, false);
  }
  // The target areas follow kPageTasks: task 2 is on the first page and task 6 on the second.
  SetInput(e, Target(2), target == 1);
  SetInput(e, Target(6), target == 2);
  if (Json* entry = Entry()) (*entry)["stage"] = target;
  if (e.scene.Exists(kCounterTimer)) {
    e.timers.SetTime(kCounterTimer, kCounterDelay);
    e.timers.Play(kCounterTimer);
  }
  if (PageHasLeft(target)) {
    SetInput(e, kLeftHint, false);
    SetInput(e, kRightHint, false);
  }
  for (int n = 1; n <= Strip(); ++n) {
    if (IsFound(n)) continue;
    // An object takes input if it is on this page, inside the window and, for a tool task,
    // revealed. On page 2, object 6 stays closed until its tool is used, even when the window has
    // reached it.
    const bool on = PageOf(n) == target && InWindow(n) && (!IsTool(n) || Revealed(n));
    SetInput(e, Obj(n), on);
  }
}

void HoPersonalFile1::TurnPage(const std::string& side, int from, int to) {
  auto& e = engine();
  game.int_.Lock(true);
  // The second background carries the new picture and fades in while the first fades out. At the
  // end the first takes over that picture at full alpha and the second goes back to 0, ready for
  // the next turn.
  if (engine::Object* b = e.scene.Find(kBack2)) b->picture = kBackPicture + std::to_string(to);
  auto fade = [&e](const std::string& o, double a, double b) {
    if (e.scene.Exists(o)) e.anim.Play(o, engine::Keyframes::Of(engine::Prop::Alpha, 3, {{0, a}, {kTurn, b}}));
  };
  fade(kBack1, 1, 0);
  fade(kBack2, 0, 1);
  fade(Container(from), 1, 0);
  fade(Container(to), 0, 1);
  const std::string anim = "anm_hopersonalfile1_" + side;
  game.cmn.AnimPlay(
      anim,
      [this, anim, from, to] {
        auto& eng = engine();
        game.int_.Lock(false);
        if (engine::Object* a = eng.scene.Find(anim)) {
          eng.anim.StopFrames(anim);
          a->alpha = 0;
        }
        // The fades are stopped before the alphas are set, so that one still running cannot write
        // over the final values.
        for (const char* layer : {kBack1, kBack2}) eng.anim.Stop(layer, engine::Prop::Alpha);
        if (engine::Object* b = eng.scene.Find(kBack1)) {
          b->alpha = 1;
          b->picture = kBackPicture + std::to_string(to);
        }
        if (engine::Object* b = eng.scene.Find(kBack2)) b->alpha = 0;
        SetInput(eng, Container(from), false);
        SetInput(eng, Container(to), true);
        SetMarks(to);
      },
      kTurnSound);
}

// Marks are shown for tasks that cannot be found on this page as it stands. On page 1 those are
// tasks 4 to 12, and also task 2 until its tool has been used.
void HoPersonalFile1::SetMarks(int page) {
  auto& scene = engine().scene;
  for (int n = 1; n <= Strip(); ++n) {
    bool shown = PageOf(n) != page;
    if (IsTool(n) && !IsFound(n) && !Revealed(n)) shown = true;
    if (engine::Object* m = scene.Find(Mark(n))) m->visible = shown;
  }
}

// ---- tools ----

void HoPersonalFile1::TakeTool(int task) {
  auto& e = engine();
  e.scene.AttachInPlace(Tool(task), kTransporter);
  game.cmn.PlayAudio("sfx", kTakeSound, 0, 0, std::nullopt);
}

void HoPersonalFile1::DropTool(int task) {
  auto& e = engine();
  // The tool goes back from the transporter to the current page's container, so it fades with that
  // page. After a miss it stays where it was dropped and can be taken again.
  const std::string page = Container(Stage());
  e.scene.AttachInPlace(Tool(task), page);
  game.cmn.PlayAudio("sfx", kDropSound, 0, 0, std::nullopt);
  const std::string drop_area = Target(task) + "_drop";
  const bool hit = e.scene.Exists(Target(task)) && e.scene.Exists(Tool(task)) &&
                   (e.scene.HitTest(Target(task), Tool(task)) ||
                    (e.scene.Exists(drop_area) && e.scene.HitTest(Target(task), drop_area)));
  if (hit) Reveal(task);
}

void HoPersonalFile1::Reveal(int task) {
  auto& e = engine();
  // Tool and target go before the animation, so the same reveal cannot be started again.
  DeleteIfAny(e, Tool(task));
  DeleteIfAny(e, Target(task));
  game.int_.Lock(true);
  const std::string anim = fmt::format("anm_hopersonalfile1_obj_{}", task);
  const char* sound = task == 2 ? "aud_ho_hopersonalfile1_1" : "aud_ho_hopersonalfile1_3";
  game.cmn.AnimPlay(
      anim,
      [this, task, anim] {
        auto& eng = engine();
        game.int_.Lock(false);
        // The flag is set when the animation ends, in the same step that shows the object and
        // hides its mark, so entry and scene agree.
        if (Json* entry = Entry()) (*entry)["obj_" + std::to_string(task)] = true;
        DeleteIfAny(eng, anim);
        if (engine::Object* o = eng.scene.Find(Obj(task))) {
          o->alpha = 1;
          o->input = true;
        }
        if (engine::Object* m = eng.scene.Find(Mark(task))) m->visible = false;
      },
      sound);
}

// ---- finds, hints, win ----

void HoPersonalFile1::BeforeFind(int task) {
  if (Json* e = Entry()) {
    // A missing key comes back as null and is turned into an array. The padding then brings a
    // short list up to twelve, so index task - 1 exists for every task.
    Json& c = (*e)["completed"];
    if (!c.is_array()) c = Json::array();
    while (c.size() < static_cast<size_t>(Strip())) c.push_back(false);
    c[task - 1] = true;
  }
}

void HoPersonalFile1::PreHint() {
  const int stage = Stage();
  // While this page still has tasks, the hint should stay on it, so the arrow areas remain closed.
  if (PageHasLeft(stage)) return;
  bool before = false, after = false;
  // Both ranges include the current page, which changes nothing because it has no task left. On
  // page 2 with only task 10 open, just the right area is opened.
  for (int p = 1; p <= stage; ++p) before = before || PageHasLeft(p);
  for (int p = stage; p <= kPages; ++p) after = after || PageHasLeft(p);
  if (before) SetInput(engine(), kLeftHint, true);
  if (after) SetInput(engine(), kRightHint, true);
}

void HoPersonalFile1::OnWon() {
  DeleteIfAny(engine(), Panel());
  // In an expedition only the panel is removed; the skull button and the map button are left as
  // they are.
  if (InExpedition(game)) return;
  game.interface.widgets.button_skull.Activate();
  game.int_.ButtonMapSetShow();
}

}  // namespace curio::game
