/*
 * Runs a hidden-object scene in three stages, each with its own container of objects and its own
 * page of task text. A click goes through CompleteTask, which rejects objects of other stages,
 * records the find and lowers the stage's counter; at zero NextStage saves the new stage and fades
 * from one container to the next. Stage, counters and remaining parts are stored in the win
 * event's entry, but the list of finds decides: Load recomputes the rest from it. `stage_` runs
 * from 1 to `kStages` + 1, the last value meaning that nothing is left to find.
 */
#include "game/levels/level3/ho_historyofevents3/ho_historyofevents3.hpp"

#include <algorithm>
#include <optional>

#include "engine/engine.hpp"
#include "engine/json_input.hpp"

namespace curio::game {

namespace {
constexpr const char* kText = "txt_historyofevents3_task";
constexpr const char* kVoiceTimer = "tmr_historyofevents3_voc";
constexpr const char* kStageSound = "audio/level3/sfx/aud_ho_historyofevents3_1";
constexpr const char* kNextSound = "aud_historyofevents3_next";
// Counts objects, not task lines: stage 2 has two single objects and one task made of parts, so
// three lines but five finds. The values must agree with `kSingles` and `kParts`, or a stage would
// end early or never.
constexpr std::array<int, 3> kFinds{4, 5, 4};
constexpr std::array<int, 3> kSingles{4, 2, 4};  // single-object tasks per stage (stage 2 also has the parts)
constexpr std::array<double, 3> kVoiceTime{12, 11, 13};
constexpr double kChangeDelay = 1.0;
const std::string kPartTask = "obj2_1";

std::string TaskOf(int stage, int line) { return "obj" + std::to_string(stage) + "_" + std::to_string(line); }
}  // namespace

HoHistoryofevents3::HoHistoryofevents3(Game& game)
    : HoFrame(game, kName, "level3", "rm_worldshall3", 0, "inv_ansuzrune3") {
  sliding = false;
}

// ---- names ----

int HoHistoryofevents3::StageOf(const std::string& task) {
  // "obj<s>_<line>" with s 1 to 3 and a line the stage has.
  if (task.size() != 6 || task.compare(0, 3, "obj") != 0 || task[4] != '_') return 0;
  // Characters that are not digits fall outside the range tests that follow. "obj2_3" gives 2,
  // since stage 2 has 2 + 1 lines, while "obj2_4" gives 0 and "obj1_4" gives 1.
  const int s = task[3] - '0', line = task[5] - '0';
  if (s < 1 || s > kStages || line < 1) return 0;
  const int lines = s == 2 ? kSingles[1] + 1 : kSingles[s - 1];
  return line <= lines ? s : 0;
}

// The name is checked first, so the sixth character is read only when it exists; a foreign name
// gives 0, which Colour ignores.
int HoHistoryofevents3::LineOf(const std::string& task) { return StageOf(task) ? task[5] - '0' : 0; }

std::string HoHistoryofevents3::PartCounter(int left) {
  return left > 0 ? "(x" + std::to_string(left) + ")" : std::string();
}

// Part 0 stands for a single object and adds no suffix; part 3 of "obj2_1" ends in "_obj2_1_3".
// Finds are recorded under this name, so changing it would break the match with saved finds.
std::string HoHistoryofevents3::Sprite(const std::string& task, int part) const {
  std::string s = "spr_" + Short() + "_" + task;
  if (part > 0) s += "_" + std::to_string(part);
  return s;
}

std::string HoHistoryofevents3::Container(int stage) const { return "obj_" + Short() + "_obj" + std::to_string(stage); }

// ---- saved fields ----

int HoHistoryofevents3::Subtasks() {
  // A missing entry counts as no part found, and a saved number out of range is brought back
  // between 0 and `kParts`.
  const Json* e = FindEntry(game, WinEvent());
  return e ? std::clamp(state::Int(*e, "subtasks", kParts), 0, kParts) : kParts;
}

void HoHistoryofevents3::SaveCount(int stage) {
  Json* e = Entry();
  if (!e) return;
  Json& saved = (*e)["count"];
  // A missing or wrongly sized list is replaced whole; otherwise only the given stage's slot is
  // written.
  if (!saved.is_array() || saved.size() != kStages) saved = Json::array({count_[0], count_[1], count_[2]});
  if (stage >= 1 && stage <= kStages) saved[stage - 1] = count_[stage - 1];
}

bool HoHistoryofevents3::IsFoundObject(const std::string& object) {
  for (const auto& [t, o] : Found())
    if (o == object) return true;
  return false;
}

// ---- set-up ----

void HoHistoryofevents3::OnInit() {
  auto& scene = engine().scene;
  stage_ = 1;
  count_ = kFinds;
  play_voice_ = false;
  for (int s = 1; s <= kStages; ++s)
    for (int line = 1; line <= (s == 2 ? kSingles[1] + 1 : kSingles[s - 1]); ++line) {
      // Handlers for all stages are attached at once, and CompleteTask turns away those whose
      // stage is not in play.
      const std::string task = TaskOf(s, line);
      if (task == kPartTask) {
        for (int k = 1; k <= kParts; ++k)
          widget_util::OnPointer(scene, Sprite(task, k), engine::Trigger::Down,
                                 [this, task, k] { CompleteTask(task, k); });
      } else {
        widget_util::OnPointer(scene, Sprite(task, 0), engine::Trigger::Down, [this, task] { CompleteTask(task, 0); });
      }
    }
  widget_util::OnPointer(scene, kVoiceTimer, engine::Trigger::End, [this] {
    if (play_voice_) NarrationStop();
  });
}

void HoHistoryofevents3::OnFirstEntry() {
  if (Json* e = Entry()) {
    (*e)["stage"] = stage_;
    (*e)["subtasks"] = kParts;
    // Without the flag, OnOpen plays the first narration.
    e->erase("voice_flag");
  }
  if (Json* e = Entry()) (*e)["count"] = Json::array({count_[0], count_[1], count_[2]});
  // Slot 0 of the text holds the parts counter, and slots 1 to 4 hold the colours of the task
  // lines.
  if (engine::Object* t = engine().scene.Find(kText)) t->more.edit().params[0] = PartCounter(kParts);
}

Json HoHistoryofevents3::Rows() {
  Json rows = Json::array();
  for (int s = 1; s <= kStages; ++s)
    for (int line = 1; line <= (s == 2 ? kSingles[1] + 1 : kSingles[s - 1]); ++line) {
      const std::string task = TaskOf(s, line);
      if (task == kPartTask) {
        // The part task is one row with a hint entry for each part, while a single object's row
        // has just one.
        Json hint = Json::array();
        for (int k = 1; k <= kParts; ++k) hint.push_back(Json::array({Sprite(task, k)}));
        game.interface.TaskPanelTaskAdd(rows, task, kParts, 0, hint);
      } else {
        game.interface.TaskPanelTaskAdd(rows, task, 1, 0, Json::array({Json::array({Sprite(task, 0)})}));
      }
    }
  return rows;
}

void HoHistoryofevents3::ShowPage() {
  widget_util::SetTextKey(engine(), kText, "tsk_" + Short() + "_task" + std::to_string(std::min(stage_, kStages)));
}

void HoHistoryofevents3::Load() {
  if (!game.cmn.IsEventStart(WinEvent())) return;
  auto& e = engine();
  const Json* entry = FindEntry(game, WinEvent());
  // The finds are the truth: a saved stage or counter that disagrees with them is rebuilt from them, so a
  // damaged save never leaves a stage with nothing to find.
  std::array<int, kStages> from_finds = kFinds;
  // Each find takes one off its stage, never below zero, and names of no known stage are skipped.
  // Four finds in stage 1 and one in stage 2 give 0, 4, 4.
  for (const auto& [task, object] : Found())
    if (const int s = StageOf(task)) from_finds[s - 1] = std::max(0, from_finds[s - 1] - 1);
  // Counting down leaves the lowest stage that still has objects: 0, 4, 4 gives stage 2, and three
  // zeros leave 4, the finished state.
  int expected = kStages + 1;
  for (int s = kStages; s >= 1; --s)
    if (from_finds[s - 1] > 0) expected = s;
  std::optional<int> saved_stage;
  bool counts_ok = true;
  if (entry) {
    if (const Json* v = state::Find(*entry, "stage")) saved_stage = engine::IntFromJson(*v);
    const Json* c = state::Find(*entry, "count");
    counts_ok = c && c->is_array() && c->size() == kStages;
    for (int s = 0; counts_ok && s < kStages; ++s) {
      const std::optional<int> n = engine::IntFromJson((*c)[s]);
      // Only the current stage's counter has to match. The last find of a stage moves on without
      // saving its counter, so a finished stage normally still has 1 in the save, and comparing it
      // would report damage in a good save.
      counts_ok = n && (s + 1 != expected || *n == from_finds[s]);
    }
  }
  if (!saved_stage || *saved_stage != expected || !counts_ok) {
    e.log.Write("Hidden-object scene " + Name() + ": saved stage does not match the finds, stage " +
                std::to_string(expected) + " taken");
    if (Json* w = Entry()) {
      (*w)["stage"] = expected;
      (*w)["count"] = Json::array({from_finds[0], from_finds[1], from_finds[2]});
    }
  }
  stage_ = expected;
  count_ = from_finds;
  if (stage_ <= kStages) InputStage();
  if (stage_ == 2 || stage_ == 3) {
    widget_util::SetState(e, Container(1), false, true, false);
    SetAlpha(e, Container(1), 0);
    widget_util::SetState(e, Container(stage_), true, true, true);
    SetAlpha(e, Container(stage_), 1);
  }
  if (stage_ == 2)
    if (engine::Object* t = e.scene.Find(kText)) t->more.edit().params[0] = PartCounter(Subtasks());
}

void HoHistoryofevents3::OnStart() {
  HoFrame::OnStart();
  const Json* entry = FindEntry(game, WinEvent());
  const int saved = entry ? state::Int(*entry, "stage", 1) : 1;
  for (const auto& [task, object] : Found()) {
    DeleteIfAny(engine(), object);
    // Found objects of every stage are removed, but only the saved stage's lines are on the page
    // to be coloured.
    if (StageOf(task) == saved) Colour(LineOf(task), kFoundColour);
  }
  // The loop has coloured the part line as found if even one part was; while parts remain it goes
  // back to unfound.
  if (saved == 2 && Subtasks() > 0) Colour(1, kToFind);
}

// ---- entering and leaving ----

void HoHistoryofevents3::OnOpen() {
  // The flag is kept in the entry, so the opening narration is not repeated on a later visit.
  if (EntryFlag(game, WinEvent(), "voice_flag")) return;
  NarrationStart();
  SetEntryFlag(game, WinEvent(), "voice_flag");
}

void HoHistoryofevents3::PreClose() {
  HoFrame::PreClose();
  game.cmn.StopAllVoc();
  engine().timers.Stop(kVoiceTimer);
}

// ---- finding ----

void HoHistoryofevents3::Colour(int line, const char* colour) {
  if (line < 1 || line > 4) return;
  if (engine::Object* t = engine().scene.Find(kText)) t->more.edit().params[line] = colour;
}

void HoHistoryofevents3::CompleteTask(const std::string& task, int part) {
  const int s = StageOf(task);
  // Only the stage in play is searched, and an object counts once.
  if (s == 0 || s != stage_ || (part > 0) != (task == kPartTask)) return;
  const std::string object = Sprite(task, part);
  if (!engine().scene.Exists(object) || IsFoundObject(object)) return;
  int left = 0;
  if (part > 0) {
    left = std::max(0, Subtasks() - 1);
    if (Json* e = Entry()) (*e)["subtasks"] = left;
    if (engine::Object* t = engine().scene.Find(kText)) t->more.edit().params[0] = PartCounter(left);
  }
  // The counter is lowered in memory for every find, but written by SaveCount only while the stage
  // has objects left.
  --count_[s - 1];
  RecordFind(object, task);
  // A part colours its line only when it is the last one; a single object does so at once.
  if (part == 0 || left == 0) Colour(LineOf(task), kFoundColour);
  if (count_[s - 1] > 0)
    SaveCount(s);
  else
    NextStage();
}

void HoHistoryofevents3::NextStage() {
  auto& e = engine();
  game.int_.Lock(true);
  // From here clicks on the old stage's objects are rejected. The new number is saved before the
  // delayed animation, so leaving during the change resumes in the new stage.
  const int old = stage_++;
  if (Json* entry = Entry()) (*entry)["stage"] = stage_;
  // After the third stage the win, started by the last find, goes on with input locked.
  if (stage_ > kStages) return;
  const int now = stage_;
  game.cmn.PlayAudio("sfx", kStageSound, 0, 0, std::nullopt);
  widget_util::SetState(e, Container(now), true, true, true);
  game.cmn.WaitAndRun(
      Action(
          "ho_historyofevents3_stage",
          [this, old, now] {
            auto& eng = engine();
            const std::string next = "anm_" + Short() + "_obj" + std::to_string(old) + "_next";
            if (eng.scene.Exists(next))
              game.cmn.AnimPlay(
                  next, [this, next] { SetAlpha(engine(), next, 0); }, kNextSound);
            if (eng.scene.Exists(Container(old)))
              eng.anim.Play(Container(old), KeyRows(engine::Prop::Alpha, {{0, 1.0}, {1.0, 1.0}, {1.0, 0.0}}));
            // Releases the input lock taken at the top of NextStage. It hangs on the new
            // container's fade, or on a delay of the same length if there is no container, so the
            // lock is lifted either way.
            auto changed = [this, old] {
              auto& en = engine();
              game.int_.Lock(false);
              InputStage();
              widget_util::SetState(en, Container(old), false, true, false);
              if (play_voice_) NarrationStop();
              NarrationStart();
            };
            if (eng.scene.Exists(Container(now)))
              eng.anim.Play(Container(now), KeyRows(engine::Prop::Alpha, {{0, 0.0}, {0.7, 0.0}, {1.0, 1.0}}), changed);
            else
              game.cmn.DelayFunc(1.0, changed, "", "tmr_historyofevents3_stage");
            NarrationStop();
            // The text fades out first, and its page and colours are swapped while it is
            // invisible. The four colours are reset because they would otherwise carry over from
            // the finished stage.
            if (eng.scene.Exists(kText))
              eng.anim.Play(kText, KeyRows(engine::Prop::Alpha, {{0, 1.0}, {0.3, 1.0}, {0.6, 0.0}}), [this] {
                auto& en = engine();
                ShowPage();
                if (engine::Object* t = en.scene.Find(kText))
                  for (int line = 1; line <= 4; ++line) t->more.edit().params[line] = kToFind;
                en.anim.Play(kText, KeyRows(engine::Prop::Alpha, {{0, 0.0}, {0.3, 1.0}}));
              });
          }),
      kChangeDelay);
}

void HoHistoryofevents3::InputStage() {
  if (stage_ > kStages) return;
  auto& e = engine();
  SetInput(e, Container(stage_), true);
  const std::string back = "anm_" + Short() + "_obj" + std::to_string(stage_) + "_back";
  // Among the children of the stage's background, those with "_back" in their name are passed over
  // and get no input here.
  for (const std::string& child : e.scene.Children(back))
    if (child.find("_back") == std::string::npos) SetInput(e, child, true);
}

// ---- narration ----

void HoHistoryofevents3::NarrationStart() {
  // After the third stage there is no voice to play, and the check also keeps the index into
  // `kVoiceTime` within range.
  if (stage_ < 1 || stage_ > kStages) return;
  play_voice_ = true;
  game.cmn.PlayAudio("voc", "audio/level3/voc/aud_ho_" + Short() + "_" + std::to_string(stage_) + "_voc", 0, 0,
                     std::nullopt);
  auto& timers = engine().timers;
  // Without the timer the voice still plays, but `play_voice_` then stays true until NarrationStop
  // is called from elsewhere.
  if (!engine().scene.Exists(kVoiceTimer)) return;
  timers.SetTime(kVoiceTimer, kVoiceTime[stage_ - 1]);
  timers.Play(kVoiceTimer);
}

void HoHistoryofevents3::NarrationStop() {
  play_voice_ = false;
  game.cmn.StopAllVoc();
}

}  // namespace curio::game
