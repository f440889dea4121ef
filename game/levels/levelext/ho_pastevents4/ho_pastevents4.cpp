/*
 * Runs a word search in three stages of four, where only objects of the current stage can be
 * found. Each find lowers the stage's counter and recolours its word; at zero the stage number is
 * raised and saved, and after a short delay smoke and a text fade bring in the next riddle. Stage
 * 4 stands for finished, so code that uses the stage checks for it first. Loading restores the
 * stage and counters, and OnStart colours the words already found.
 */
#include "game/levels/levelext/ho_pastevents4/ho_pastevents4.hpp"

#include "engine/engine.hpp"

namespace curio::game {

namespace {
// The order fixes the task numbers, world being 1 and magic 12, and stages_ derives both the stage
// and the place in the riddle from that number.
constexpr const char* kPastWords[] = {"world",     "annagray", "staff",    "portal",     "luck",    "time",
                                      "footsteps", "taught",   "poisoned", "protection", "control", "magic"};
constexpr int kPastTasks = 12;
constexpr const char* kPastText = "txt_pastevents4_task";
constexpr const char* kPastSmoke = "anm_pastevents4_smoke_over";
constexpr const char* kPastStaffPicture = "assets/levels/levelext/ho_pastevents4/layers/staff";
constexpr double kPastChangeDelay = 0.5;
}  // namespace

HoPastevents4::HoPastevents4(Game& game)
    : HoFrame(game, kName, "levelext", "rm_worldshall4", kPastTasks, "inv_cubeofdata4") {
  sliding = false;
}

std::string HoPastevents4::Obj(int task) const {
  return task >= 1 && task <= kPastTasks ? "spr_" + Short() + "_" + kPastWords[task - 1] : "";
}

std::string HoPastevents4::TaskName(int task) const {
  return task >= 1 && task <= kPastTasks ? kPastWords[task - 1] : "";
}

int HoPastevents4::TaskNumber(const std::string& task) const {
  for (int n = 1; n <= kPastTasks; ++n)
    if (task == kPastWords[n - 1]) return n;
  return 0;
}

void HoPastevents4::SaveStage() {
  if (Json* e = Entry()) (*e)["stage"] = stage_;
}

void HoPastevents4::OnFirstEntry() {
  stage_ = 1;
  count_ = {4, 4, 4};
  if (Json* e = Entry()) (*e)["count"] = Json::array({count_[0], count_[1], count_[2]});
  SaveStage();
  InputStage();
}

void HoPastevents4::Load() {
  if (!game.cmn.IsEventStart(WinEvent())) return;
  const Json* e = FindEntry(game, WinEvent());
  // A missing entry or stage counts as 1. Counter values that are missing or not numbers leave the
  // default of 4 in place.
  stage_ = stages_.Clamp(e ? state::Int(*e, "stage", 1) : 1);
  if (const Json* c = e ? state::Find(*e, "count") : nullptr; c && c->is_array())
    for (size_t i = 0; i < count_.size() && i < c->size(); ++i)
      if ((*c)[i].is_number()) count_[i] = (*c)[i].get<int>();
  if (stage_ <= stages_.Stages()) InputStage();
}

void HoPastevents4::ShowPage() {
  if (stage_ > stages_.Stages()) return;
  if (engine::Object* t = engine().scene.Find(kPastText))
    t->text_key = "tsk_" + Short() + "_task" + std::to_string(stage_);
}

// Turns everything off before switching on the current stage's objects, so the previous stage's
// leftovers cannot take taps. Past the last stage everything stays off.
void HoPastevents4::InputStage() {
  auto& e = engine();
  for (int n = 1; n <= kPastTasks; ++n) SetInput(e, Obj(n), false);
  if (stage_ > stages_.Stages()) return;
  for (int n = 1; n <= kPastTasks; ++n)
    if (stages_.StageOf(n) == stage_) SetInput(e, Obj(n), true);
}

// Colours belong to places in the text, not to words, so the same four parameters serve every
// riddle.
void HoPastevents4::Colour(int place, const char* colour) {
  if (place < 1 || place > stages_.PerStage()) return;
  if (engine::Object* t = engine().scene.Find(kPastText)) {
    t->more.edit().params[place] = colour;
  }
}

bool HoPastevents4::MayFind(int task) { return stages_.StageOf(task) == stage_; }

void HoPastevents4::BeforeFind(int task) {
  // The find effect shows the staff's second picture.
  if (TaskName(task) == "staff") Apply(engine(), {Picture(Obj(task), kPastStaffPicture)});
  // The index is valid because MayFind accepts a task only if its stage equals the current one.
  // AfterFindStarted reads the lowered value.
  --count_[stage_ - 1];
}

void HoPastevents4::AfterFindStarted(int task) {
  Colour(stages_.PlaceOf(task), WordStages::kFound);
  // With words left, the counters are saved. The fourth find takes the counter from 1 to 0 and
  // goes on to NextStage, which saves the stage number alone; the finished stage's counter is not
  // read again.
  if (count_[stage_ - 1] > 0) {
    if (Json* e = Entry()) (*e)["count"] = Json::array({count_[0], count_[1], count_[2]});
    return;
  }
  NextStage();
}

void HoPastevents4::NextStage() {
  game.int_.Lock(true);
  ++stage_;
  // Saved before the delay, so leaving during the smoke resumes in the new stage.
  SaveStage();
  // The last word's lock belongs to the win.
  if (stage_ > stages_.Stages()) return;
  game.cmn.WaitAndRun(
      Action("ho_pastevents4_next_stage",
             [this] {
               auto& e = engine();
               auto smoked = [this] {
                 SetAlpha(engine(), kPastSmoke, 0);
                 game.int_.Lock(false);
                 InputStage();
               };
               if (e.scene.Exists(kPastSmoke))
                 game.cmn.AnimPlay(kPastSmoke, smoked, "aud_pastevents4_next");
               else
                 smoked();
               if (e.scene.Exists(kPastText))
                 e.anim.Play(kPastText, KeyRows(engine::Prop::Alpha, {{0, 1.0}, {0.3, 1.0}, {0.6, 0.0}}), [this] {
                   ShowPage();
                   // Without this reset the new riddle would start with the last one's words
                   // coloured as found.
                   for (int p = 1; p <= stages_.PerStage(); ++p) Colour(p, WordStages::kToFind);
                   engine().anim.Play(kPastText, KeyRows(engine::Prop::Alpha, {{0, 0.0}, {0.3, 1.0}}));
                 });
             }),
      kPastChangeDelay);
}

void HoPastevents4::OnStart() {
  HoFrame::OnStart();
  for (const auto& [task, object] : Found()) {
    const int n = TaskNumber(task);
    // Finds of earlier stages are skipped, as their places now belong to other words.
    if (n != 0 && stages_.StageOf(n) == stage_) Colour(stages_.PlaceOf(n), WordStages::kFound);
  }
}

}  // namespace curio::game
