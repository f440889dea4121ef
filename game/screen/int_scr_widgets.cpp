#include "game/screen/int_scr_widgets.hpp"

#include <fmt/printf.h>

#include "engine/engine.hpp"
#include "game/rules/secret.hpp"
#include "game/shell/track.hpp"
#include "game/widgets/widget_util.hpp"
#include "game/shell/saved_state.hpp"

namespace curio::game {

namespace {
constexpr double kScaleTime = 0.6, kSlideTime = 0.6;
constexpr double kBannerIn = 0, kBannerOut = -150;
constexpr const char* kPictures = "assets/interface/resources/secretroom/morphing/";
const char* const kMedals[] = {"win_scr", "less_12minutes", "less_6minutes", "no_hint"};
// The clock clears a medal of the run when it passes its time.
constexpr std::pair<double, const char*> kLimits[] = {{360, "less_6minutes"}, {720, "less_12minutes"}};

// The card's scale, linear from one value to another: a lone value sets both axes.
engine::Keyframes Scale(double from, double to) {
  return engine::Keyframes::Of(engine::Prop::Scale, 0, {{0, from}, {kScaleTime, to}});
}

void Play(engine::Engine& e, const std::string& o, const engine::Keyframes& k, std::function<void()> end) {
  if (e.scene.Exists(o))
    e.anim.Play(o, k, std::move(end));
  else if (end)
    end();
}

void SetVisible(engine::Engine& e, const std::string& o, bool on) {
  if (engine::Object* obj = e.scene.Find(o)) obj->visible = on;
}

// The banner slides down into place and back up.
engine::Keyframes Slide(engine::Engine& e, double from, double to) {
  const engine::Object* b = e.scene.Find(IntMorphScr::kBanner);
  const double x = b ? b->x : 0;
  engine::Keyframes k{engine::Prop::Pos, {}};
  k.Add(0, 0, {x, from}).Add(kSlideTime, 0, {x, to});
  return k;
}

std::string TaskKey(const std::string& stage) { return "str_task_scr_" + stage; }
}  // namespace

// ---- shared ----

void ScrWidget::Init(int z) {
  auto& scene = engine().scene;
  if (!scene.Exists(Name())) scene.Create(Name(), game.interface.originhub);
  scene.At(Name()).z = z;
}

void ScrWidget::Op(const char* name, std::function<void(const std::string&)> fn) {
  Publish(name, [fn = std::move(fn)](const engine::Args& a) {
    fn(!a.empty() && a[0].is_string() ? a[0].get<std::string>() : std::string());
    return Json();
  });
}

Json& ScrWidget::Secret() { return state::Obj(game.kelm_global(), "secret"); }

// ---- the task card ----

IntDialogScr::IntDialogScr(Game& game) : ScrWidget(game, kName) {
  Op("ShowAnim", [this](const std::string& stage) { ShowAnim(stage); });
  Op("ButtonMouseDown", [this](const std::string&) { ButtonMouseDown(); });
}

void IntDialogScr::Init(int z) {
  ScrWidget::Init(z);
  Game& g = game;
  widget_util::OnPointer(engine().scene, kButton, engine::Trigger::Down, [&g] {
    if (auto* w = g.engine.modules.Get<IntDialogScr>(kName)) w->ButtonMouseDown();
  });
}

void IntDialogScr::ShowAnim(const std::string& stage) {
  auto& e = engine();
  stage_ = stage;
  game.int_.Lock(true);
  SetVisible(e, kCard, true);
  widget_util::SetTextKey(e, kText, TaskKey(stage));
  if (engine::Object* p = e.scene.Find(kPicture)) p->picture = kPictures + stage + "_task";
  e.modules.CallNamed("int_timer_scr.PauseTimer");
  if (e.modules.Exists(IntMorphScr::kName)) e.modules.CallNamed("int_morph_scr.Hide");
  Game* g = &game;
  Play(e, kCard, Scale(0, 1), [g] { g->int_.Lock(false); });
}

void IntDialogScr::ButtonMouseDown() {
  auto& e = engine();
  const std::string stage = stage_;
  if (stage.empty()) return;
  stage_.clear();
  Game* g = &game;
  Play(e, kCard, Scale(1, 0), [g, stage] {
    SetVisible(g->engine, kCard, false);
    g->cmn.SetEventStart(SecretRules::Event(stage));
    state::Obj(g->kelm_global(), "secret")["game"] = false;
    g->cmn.StartMorhpTask();
  });
}

// ---- the banner ----

IntMorphScr::IntMorphScr(Game& game) : ScrWidget(game, kName) {
  Op("Show", [this](const std::string&) { Show(); });
  Op("Hide", [this](const std::string&) { Hide(); });
  Op("SetTaskCount", [this](const std::string& stage) { SetTaskCount(stage); });
  Op("UpdateTaskIcon", [this](const std::string& stage) { UpdateTaskIcon(stage); });
}

void IntMorphScr::Show() {
  auto& e = engine();
  const std::string stage = state::Text(Secret(), "curren_task");
  SetVisible(e, kBanner, true);
  widget_util::SetTextKey(e, kText, TaskKey(stage));
  SetTaskCount(stage);
  UpdateTaskIcon(stage);
  Play(e, kBanner, Slide(e, kBannerOut, kBannerIn), {});
  if (e.modules.Exists(IntTaskpanelScr::kName)) e.modules.CallNamed("int_taskpanel_scr.UpdateAchievpanel");
}

void IntMorphScr::Hide() {
  engine::Engine* e = &engine();
  Play(*e, kBanner, Slide(*e, kBannerIn, kBannerOut), [e] { SetVisible(*e, kBanner, false); });
}

void IntMorphScr::SetTaskCount(const std::string& stage) {
  const auto count = game.rules.SecretStageCount(stage);
  if (!count) return;
  if (engine::Object* t = engine().scene.Find(kCount))
    t->more.edit().params[0] = fmt::sprintf("%d / %d", count->first, count->second);
}

void IntMorphScr::UpdateTaskIcon(const std::string& stage) {
  engine::Object* icon = engine().scene.Find(kIcon);
  if (!icon) return;
  const auto left = game.rules.SecretRoomLeft(game.room.GetCurrent(), stage);
  if (!left) return;
  icon->picture = kPictures + stage + (*left ? "_icon" : "_icon_found");
}

// ---- the progress bar and the medals ----

IntTaskpanelScr::IntTaskpanelScr(Game& game) : ScrWidget(game, kName) {
  Op("UpdateAchievpanel", [this](const std::string&) { UpdateAchievpanel(); });
  Op("UpdateProgressPanel", [this](const std::string&) { UpdateProgressPanel(); });
}

void IntTaskpanelScr::UpdateAchievpanel() {
  auto& e = engine();
  const Json& s = Secret();
  const Json* achiev = state::Find(s, "achiev");
  const Json* temp = state::Find(s, "achiev_temp");
  for (const char* m : kMedals) {
    const bool earned = achiev && state::Flag(*achiev, m);
    const bool possible = temp && state::Flag(*temp, m);
    SetVisible(e, Medal(m), earned || possible);
    SetVisible(e, Medal(m) + "_done", earned);
    SetVisible(e, Medal(m) + "_off", !earned && !possible);
  }
}

void IntTaskpanelScr::UpdateProgressPanel() {
  const auto& stages = SecretRules::Stages();
  for (size_t i = 0; i < stages.size(); ++i)
    SetVisible(engine(), Segment(static_cast<int>(i) + 1), game.cmn.IsEventDone(SecretRules::Event(stages[i])));
}

// ---- the clock ----

IntTimerScr::IntTimerScr(Game& game) : ScrWidget(game, kName) {
  Publish("StartTimer", [this](const engine::Args& a) {
    StartTimer(!a.empty() && a[0].is_boolean() && a[0].get<bool>());
    return Json();
  });
  Op("PauseTimer", [this](const std::string&) { PauseTimer(); });
}

void IntTimerScr::Init(int z) {
  ScrWidget::Init(z);
  auto& e = engine();
  if (!e.scene.Exists(kTimer)) e.timers.Create(kTimer, Name(), 1);
  Game& g = game;
  e.scene.Bind(kTimer, engine::Trigger::End, engine::Handler([&g](const engine::PointerEvent&) {
                 if (auto* w = g.engine.modules.Get<IntTimerScr>(kName)) w->Tick();
                 return Json();
               }));
}

bool IntTimerScr::Running() const { return engine().scene.Exists(kTimer) && engine().timers.Playing(kTimer); }

void IntTimerScr::StartTimer(bool no_sound) {
  if (Running() || !engine().scene.Exists(kTimer)) return;
  if (!no_sound) Sfx(game, kBell);
  engine().timers.Play(kTimer);
}

void IntTimerScr::PauseTimer() {
  if (engine().scene.Exists(kTimer)) engine().timers.Stop(kTimer);
}

void IntTimerScr::Tick() {
  Json& s = Secret();
  const double t = state::Num(s, "curr_time") + 1;
  s["curr_time"] = t;
  for (const auto& [limit, medal] : kLimits)
    if (t >= limit) state::Obj(s, "achiev_temp")[medal] = false;
  if (engine::Object* text = engine().scene.Find(kText)) {
    const int whole = static_cast<int>(t);
    text->more.edit().params[0] = fmt::sprintf("%d:%02d", whole / 60, whole % 60);
  }
  engine().timers.Play(kTimer);
}

}  // namespace curio::game
