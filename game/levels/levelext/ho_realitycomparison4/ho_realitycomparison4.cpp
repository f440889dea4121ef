/*
 * Runs a search for differences over three pages holding six, seven and one finds. A tap lowers
 * and saves the page's counter at once, while the move to the next page waits until the find's
 * mark has faded in. Because the scene can be left between the two, PreOpen checks for an emptied
 * stage and moves it on. Stage 4 means that all pages are done, and code indexing the counters
 * must rule it out first.
 */
#include "game/levels/levelext/ho_realitycomparison4/ho_realitycomparison4.hpp"

#include "engine/engine.hpp"

namespace curio::game {

namespace {
// The order must agree with StageOf and the starting counters: entries 1 to 6 are the first stage,
// 7 to 13 the second, and the photo, 14, the third.
constexpr const char* kRealityTasks[] = {"obj1_1", "obj1_2", "obj1_3", "obj1_4", "obj1_5", "obj1_6", "obj2_1",
                                         "obj2_2", "obj2_3", "obj2_4", "obj2_5", "obj2_6", "obj2_7", "photo"};
constexpr int kRealityCount = 14;
constexpr int kRealityStages = 3;
constexpr const char* kRealityText = "txt_realitycomparison4_task";
constexpr const char* kRealityPage2 = "anm_realitycomparison4_pages_change2";
constexpr const char* kRealityPage3 = "anm_realitycomparison4_pages_change3";
constexpr const char* kRealityWinPage = "anm_realitycomparison4_pages_change_win";
constexpr const char* kRealityMoved[] = {"obj_realitycomparison4_hat",     "obj_realitycomparison4_stand",
                                         "obj_realitycomparison4_fly",     "obj_realitycomparison4_belt",
                                         "obj_realitycomparison4_curtain", "obj_realitycomparison4_chandelier",
                                         "obj_realitycomparison4_book"};
constexpr double kRealityDelay = 0.5;
std::string RealityContainer(int stage) { return "obj_realitycomparison4_stage" + std::to_string(stage); }
}  // namespace

HoRealitycomparison4::HoRealitycomparison4(Game& game)
    : HoFrame(game, kName, "levelext", "rm_anothersource4", kRealityCount, "inv_photowithaddress4") {
  sliding = false;
}

// Task 7 gives 2 and task 14 gives 3. Numbers outside the list give 0, which no running stage
// equals, so MayFind refuses them.
int HoRealitycomparison4::StageOf(int task) {
  if (task >= 1 && task <= 6) return 1;
  if (task >= 7 && task <= 13) return 2;
  return task == kRealityCount ? 3 : 0;
}

std::string HoRealitycomparison4::Obj(int task) const {
  return task >= 1 && task <= kRealityCount ? "spr_" + Short() + "_" + kRealityTasks[task - 1] : "";
}

std::string HoRealitycomparison4::TaskName(int task) const {
  return task >= 1 && task <= kRealityCount ? kRealityTasks[task - 1] : "";
}

int HoRealitycomparison4::TaskNumber(const std::string& task) const {
  for (int n = 1; n <= kRealityCount; ++n)
    if (task == kRealityTasks[n - 1]) return n;
  return 0;
}

// Counters and stage are written together, so a saved game does not pair one with an older value
// of the other.
void HoRealitycomparison4::SaveCounts() {
  if (Json* e = Entry()) {
    (*e)["count"] = Json::array({count_[0], count_[1], count_[2]});
    (*e)["stage"] = stage_;
  }
}

void HoRealitycomparison4::OnFirstEntry() {
  stage_ = 1;
  count_ = {6, 7, 1};
  SaveCounts();
  InputStage();
}

void HoRealitycomparison4::Load() {
  if (!game.cmn.IsEventStart(WinEvent())) return;
  const Json* e = FindEntry(game, WinEvent());
  const int saved = e ? state::Int(*e, "stage", 1) : 1;
  // Keeps the stage within 1 to 4, so a saved 9 becomes 4, the finished state, and a saved 0
  // becomes 1.
  stage_ = saved < 1 ? 1 : saved > kRealityStages + 1 ? kRealityStages + 1 : saved;
  if (const Json* c = e ? state::Find(*e, "count") : nullptr; c && c->is_array())
    for (size_t i = 0; i < count_.size() && i < c->size(); ++i)
      if ((*c)[i].is_number()) count_[i] = (*c)[i].get<int>();
  if (stage_ <= kRealityStages) InputStage();
}

void HoRealitycomparison4::PreOpen() {
  // A stage emptied while its last mark faded in, the scene left or the game saved then, moves on now.
  if (game.cmn.IsEventStart(WinEvent()) && stage_ <= kRealityStages && count_[stage_ - 1] <= 0) NextStage();
  auto& e = engine();
  if (stage_ == 2) Apply(e, {Show(kRealityPage2), Frame(kRealityPage2, 1000)});
  // Covers the finished state as well: page 2 is gone and page 3 stands at its set frame.
  if (stage_ >= 3) {
    DeleteIfAny(e, kRealityPage2);
    Apply(e, {Show(kRealityPage3), Frame(kRealityPage3, 1000)});
  }
  HoFrame::PreOpen();
}

void HoRealitycomparison4::ShowLeft() {
  if (engine::Object* t = engine().scene.Find(kRealityText)) {
    // The last stage has a text of its own without a number. This branch also keeps stage 4 from
    // reading past the three counters.
    if (stage_ >= 3)
      t->text_key = "tsk_" + Short() + "_task2";
    else
      t->more.edit().params[1] = std::to_string(count_[stage_ - 1]);
  }
}

void HoRealitycomparison4::ShowPage() { ShowLeft(); }

void HoRealitycomparison4::InputStage() {
  auto& e = engine();
  // The first container is switched off and comes on again just below if stage 1 is the current
  // one.
  SetInput(e, RealityContainer(1), false);
  if (stage_ <= kRealityStages) SetInput(e, RealityContainer(stage_), true);
  for (int n = 1; n <= kRealityCount; ++n) SetInput(e, Obj(n), false);
  if (stage_ > kRealityStages) return;
  for (int n = 1; n <= kRealityCount; ++n)
    if (StageOf(n) == stage_) SetInput(e, Obj(n), true);
}

bool HoRealitycomparison4::MayFind(int task) { return StageOf(task) == stage_; }

void HoRealitycomparison4::BeforeFind(int task) {
  (void)task;
  --count_[stage_ - 1];
  // Saved at the tap, even when the counter reaches zero; this is what lets PreOpen notice a stage
  // that was emptied but not moved on.
  SaveCounts();
}

void HoRealitycomparison4::AfterFindStarted(int task) {
  auto& e = engine();
  const std::string mark = Obj(task) + "_found";
  // No lock: further differences may be tapped while a mark fades in; each fade's end shows what is left then.
  auto faded = [this] {
    // A fade ending after the last stage has no counter to read.
    if (stage_ > kRealityStages) return;
    ShowLeft();
    if (count_[stage_ - 1] <= 0) NextStage();
  };
  if (e.scene.Exists(mark))
    e.anim.Play(mark, KeyRows(engine::Prop::Alpha, {{0, 0.0}, {1.0, 1.0}}, 0), faded);
  else
    faded();
}

void HoRealitycomparison4::NextStage() {
  auto& e = engine();
  ++stage_;
  // Saved ahead of the delayed page turn, so leaving in between resumes in the new stage.
  SaveCounts();
  // The photo's find ends the scene: the win takes and lets go of its own lock, and in the replay nothing would
  // let go of one taken here.
  if (stage_ > kRealityStages) return;
  game.int_.Lock(true);
  if (stage_ == 3) {
    // These objects get the win page as their parent now, before page 2 is deleted half a second
    // later. Any that are absent are skipped.
    for (const char* o : kRealityMoved)
      if (e.scene.Exists(o) && e.scene.Exists(kRealityWinPage)) e.scene.Attach(o, kRealityWinPage);
    game.cmn.WaitAndRun(Action("ho_realitycomparison4_page2_gone", [this] { DeleteIfAny(engine(), kRealityPage2); }),
                        kRealityDelay);
  }
  game.cmn.WaitAndRun(
      Action("ho_realitycomparison4_next_stage",
             [this] {
               auto& en = engine();
               // The stage was raised before the delay, so this gives the page being turned to:
               // change2 when entering stage 2, change3 when entering stage 3.
               const std::string page = "anm_realitycomparison4_pages_change" + std::to_string(stage_);
               // Ends the lock taken above and opens the new stage's objects to input. It also
               // runs when the page is missing, since otherwise the lock would stay on.
               auto turned = [this] {
                 game.int_.Lock(false);
                 InputStage();
               };
               if (en.scene.Exists(page)) {
                 SetAlpha(en, page, 1);
                 game.cmn.AnimPlay(page, turned, "aud_realitycomparsion4_next");
               } else {
                 turned();
               }
               if (en.scene.Exists(kRealityText))
                 en.anim.Play(kRealityText, KeyRows(engine::Prop::Alpha, {{0, 1.0}, {0.3, 1.0}, {0.6, 0.0}}), [this] {
                   // The text changes while its alpha is 0 and then fades back in over 0.3
                   // seconds.
                   ShowLeft();
                   engine().anim.Play(kRealityText, KeyRows(engine::Prop::Alpha, {{0, 0.0}, {0.3, 1.0}}));
                 });
             }),
      kRealityDelay);
}

void HoRealitycomparison4::OnStart() {
  HoFrame::OnStart();
  // Marks of earlier stages are restored too, at full alpha and without the fade.
  for (const auto& [task, object] : Found()) SetAlpha(engine(), object + "_found", 1);
}

}  // namespace curio::game
