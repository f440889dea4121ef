/*
 * Counts wins and pick-ups, times hidden-object scenes and mini-games, and turns the results into
 * achievements shown one at a time. Start, stop, find and win calls arrive through the hooks and
 * published functions that Init sets. Stopwatches are timer objects in the scene whose time is
 * saved in the entry "win_<name>", while counters and done flags live in the global record.
 * GiveAchiev puts a name in a queue, and a repeating poll timer empties it through
 * CheckAnimAchiev.
 */
#include "game/rules/achiev.hpp"

#include "engine/json_input.hpp"
#include "game/rules/common_impl.hpp"
#include "game/shell/track.hpp"
#include "game/widgets/widget_kinds.hpp"

namespace curio::game {

namespace {
constexpr const char* kTimerParent = "cmn_timers";
constexpr const char* kStopwatchPrefix = "tmr_achiev_";
constexpr const char* kRecord = "achievements";
constexpr const char* kTimePassing = "time_passing";
constexpr const char* kReplay = "rpl";

// Hidden-object wins in a row within this time count for the "three" series.
constexpr double kQuickWin = 180;
// The limits differ at their edges: a hidden-object win must take more than 600 or less than 60 to
// earn its achievement, while a mini-game win of exactly 60 still counts as fast.
constexpr double kSlowWin = 600;
constexpr double kFastWin = 60;
constexpr double kFastMiniGame = 60;

// `finds` serves twice, as the number of finds in a row and as the time they may take: three finds
// within 3, five within 5, ten within 10.
struct QuickFind {
  int finds;
  const char* name;
};
constexpr QuickFind kQuickFinds[] = {{3, "ho_three_obj_three"}, {5, "ho_five_obj_five"}, {10, "ho_ten_obj_ten"}};

// Null when the common module or its achievement rules are absent; callers must check.
AchievementRules* Live(Game& game) {
  auto* rules = game.engine.modules.Get<CommonImpl>(CommonImpl::kName);
  return rules ? rules->achievements.get() : nullptr;
}

// The poll timer's end: the next notice of the queue, by the rules found anew at every end. The end is the same
// every time, so the timer keeps the one bound first.
struct PollOnEnd {
  Game* game;
  KeptCast<CommonImpl> rules;
  Json operator()(const engine::PointerEvent&) const {
    CommonImpl* c = rules.Get(game->engine.modules, CommonImpl::kName);
    if (AchievementRules* r = c ? c->achievements.get() : nullptr) r->CheckAnimAchiev();
    return Json();
  }
};

// A missing or non-string argument becomes an empty string, which the mini-game calls take to mean
// the scene on screen.
std::string Text(const engine::Args& a, size_t i) {
  return a.size() > i && a[i].is_string() ? a[i].get<std::string>() : std::string();
}
}  // namespace

// Each row gives a name, the counter it follows and the value that earns it. Rows with an empty
// counter are never reached by counting and are granted by name through GiveAchiev. The row order
// is also the numbering that GetNameAchiev uses.
const std::vector<AchievementRow>& AchievementRules::List() {
  static const std::vector<AchievementRow> kList = {
      {"not_skip_mg_1", "win_mg", 1},
      {"not_skip_mg_3", "win_mg", 3},
      {"not_skip_mg_5", "win_mg", 5},
      {"not_skip_mg_10", "win_mg", 10},
      {"not_skip_mg_all", "win_mg", 20},
      {"ho_not_hint_1", "win_ho", 1},
      {"ho_not_hint_3", "win_ho", 3},
      {"ho_not_hint_5", "win_ho", 5},
      {"ho_not_hint_10", "win_ho", 10},
      {"ho_not_hint_all", "win_ho", 13},
      {"ho_three_3", "ho_3", 3},
      {"ho_three_5", "ho_3", 5},
      {"ho_three_10", "ho_3", 10},
      {"ho_three_obj_three", "", 1},
      {"ho_five_obj_five", "", 1},
      {"ho_ten_obj_ten", "", 1},
      {"ho_ten_min", "", 1},
      {"ho_one_min", "", 1},
      {"mg_one_min", "", 1},
      {"get_collect", "get_collect", 12},
      {"get_screensavers", "get_screensavers", 24},
  };
  return kList;
}

std::vector<std::string> AchievementRules::Names() {
  std::vector<std::string> out;
  for (const AchievementRow& row : List()) out.emplace_back(row.name);
  return out;
}

int AchievementRules::GetCountAchiev() { return static_cast<int>(List().size()); }

std::string AchievementRules::GetNameAchiev(int pos) {
  // Positions count from 1: 1 gives "not_skip_mg_1" and 21, the last, "get_screensavers"; 0 and 22
  // give an empty name.
  if (pos < 1 || pos > GetCountAchiev()) return {};
  return List()[static_cast<size_t>(pos - 1)].name;
}

void AchievementRules::Init() {
  find_counts_.clear();
  // These hooks capture this object directly, so they must not be called after it is gone. The
  // functions published below look the rules up at each call instead.
  impl_.PassingHoStart = [this] { PassingHoStart(); };
  impl_.PassingHoStop = [this] { PassingHoStop(); };
  impl_.PassingHoCheck = [this] { PassingHoCheck(); };
  impl_.PassingHoWin = [this] { PassingHoWin(); };
  impl_.PassingMgStart = [this](const std::string& name) { PassingMgStart(name); };
  impl_.PassingMgStop = [this](const std::string& name) { PassingMgStop(name); };
  impl_.PassingMgWin = [this](const std::string& name) { PassingMgWin(name); };
  impl_.CountGetCollect = [this] { CountGetCollect(); };
  impl_.CountGetScreensavers = [this] { CountGetScreensavers(); };
  game_.cmn.CheckGiveCustomAchiev = [this](const std::string& name) { GiveAchiev(name); };

  // Scenes, mini-games, pick-ups and the achievements room reach them by name; the rules in force when called.
  Game* g = &game_;
  auto op = [this, g](const char* name, auto fn) {
    impl_.Publish(name, [g, fn](const engine::Args& a) {
      // When no rules are in force, a published call does nothing and returns an empty Json.
      if (AchievementRules* r = Live(*g)) return fn(*r, a);
      return Json();
    });
  };
  op("GetCountAchiev", [](AchievementRules&, const engine::Args&) { return Json(GetCountAchiev()); });
  op("GetNameAchiev", [](AchievementRules&, const engine::Args& a) {
    // A missing argument or one that is no integer becomes 0, which is out of range and gives an
    // empty name.
    return Json(GetNameAchiev(!a.empty() ? engine::IntFromJson(a[0]).value_or(0) : 0));
  });
  op("CountGetCollect", [](AchievementRules& r, const engine::Args&) {
    r.CountGetCollect();
    return Json();
  });
  op("CountGetScreensavers", [](AchievementRules& r, const engine::Args&) {
    r.CountGetScreensavers();
    return Json();
  });
  op("CountGetMorphCollect", [](AchievementRules& r, const engine::Args&) {
    r.CountGetMorphCollect();
    return Json();
  });
  op("PassingMgStart", [](AchievementRules& r, const engine::Args& a) {
    r.PassingMgStart(Text(a, 0));
    return Json();
  });
  op("PassingMgStop", [](AchievementRules& r, const engine::Args& a) {
    r.PassingMgStop(Text(a, 0));
    return Json();
  });
  op("PassingMgWin", [](AchievementRules& r, const engine::Args& a) {
    r.PassingMgWin(Text(a, 0));
    return Json();
  });
  op("PassingHoStart", [](AchievementRules& r, const engine::Args&) {
    r.PassingHoStart();
    return Json();
  });
  op("PassingHoStop", [](AchievementRules& r, const engine::Args&) {
    r.PassingHoStop();
    return Json();
  });
  op("PassingHoCheck", [](AchievementRules& r, const engine::Args&) {
    r.PassingHoCheck();
    return Json();
  });
  op("PassingHoWin", [](AchievementRules& r, const engine::Args&) {
    r.PassingHoWin();
    return Json();
  });
  op("CheckGiveCustomAchiev", [](AchievementRules& r, const engine::Args& a) {
    r.GiveAchiev(Text(a, 0));
    return Json();
  });
}

// ---- the record ----

bool AchievementRules::Replay() const { return game_.prg.current == kReplay; }

// A missing record or a missing entry both read as not done.
bool AchievementRules::IsDone(const std::string& name) const {
  const Json* rec = state::Find(game_.kelm_global(), kRecord);
  const Json* a = rec ? state::Find(*rec, name) : nullptr;
  return a && state::Num(*a, "done") == 1;
}

void AchievementRules::MarkDone(const std::string& name) {
  state::Obj(state::Obj(game_.kelm_global(), kRecord), name)["done"] = 1;
}

int AchievementRules::Count(const std::string& counter) const {
  const Json* rec = state::Find(game_.kelm_global(), kRecord);
  const Json* count = rec ? state::Find(*rec, "count") : nullptr;
  return count ? state::Int(*count, counter) : 0;
}

void AchievementRules::SetCount(const std::string& counter, int value) {
  state::Obj(state::Obj(game_.kelm_global(), kRecord), "count")[counter] = value;
}

void AchievementRules::RaiseCount(const std::string& counter) {
  // The new value must be stored first, because CheckGiveAchiev reads the counter back from the
  // record.
  SetCount(counter, Count(counter) + 1);
  CheckGiveAchiev(counter);
}

// ---- grants and the queue ----

void AchievementRules::GiveAchiev(const std::string& name) {
  bool listed = false;
  for (const AchievementRow& row : List()) listed = listed || name == row.name;
  if (!listed) {
    game_.engine.log.Write("Achievements: no achievement " + name);
    return;
  }
  // A name is refused when it is done or already waiting. Both tests are needed, since a name in
  // the queue may not be marked done yet.
  if (IsDone(name)) return;
  auto& waiting = game_.achievements_waiting;
  for (const std::string& w : waiting)
    if (w == name) return;
  // Names still waiting are marked done as soon as another joins them, but they stay in the queue
  // and their notices are still shown. The newest is marked when its notice comes up, or when the
  // next name arrives.
  for (const std::string& w : waiting) MarkDone(w);
  waiting.push_back(name);
  // While the poll timer runs, its next end picks the name up; otherwise this call starts the
  // timer and may show the notice at once.
  if (!game_.engine.timers.Playing(kPollTimer)) CheckAnimAchiev();
}

// Shows at most one waiting notice per call and starts the timer again, whose end calls this
// method once more. The polling therefore goes on even with an empty queue.
void AchievementRules::CheckAnimAchiev() {
  auto& e = game_.engine;
  engine::Object* timer = e.scene.Find(kPollTimer);
  if (!timer) {
    e.timers.Create(kPollTimer, engine::Scene::kLevel);
    timer = &e.scene.At(kPollTimer);
  }
  // Attached again only when it is not its parent's last child already, where attaching changes nothing.
  if (const engine::Object* parent = e.scene.Find(kTimerParent))
    if (timer->parent != parent || parent->children.back() != timer) e.scene.Attach(kPollTimer, kTimerParent);
  // The handler is bound only if the timer has none of this type or has one for another game.
  // target returns null when the stored function is of a different type.
  const auto bound = timer->triggers.find(engine::Trigger::End);
  const PollOnEnd* was = bound == timer->triggers.end() ? nullptr : bound->second.fn.target<PollOnEnd>();
  if (!was || was->game != &game_)
    engine::Scene::Bind(*timer, engine::Trigger::End, engine::Handler(PollOnEnd{&game_, {}}));
  timer->duration = kPollTime;
  e.timers.Play(*timer);
  auto& waiting = game_.achievements_waiting;
  // A level without the notice (the menu) keeps the names for the next level that has one.
  if (waiting.empty() || !game_.interface.IsAdded(InterfaceWidget_achievements)) return;
  // The name is copied before the erase, which would leave a reference to the front element
  // pointing at the wrong name or at none.
  const std::string name = waiting.front();
  waiting.erase(waiting.begin());
  MarkDone(name);
  game_.interface.widgets.achievements.Show(name);
}

void AchievementRules::CheckGiveAchiev(const std::string& counter) {
  const int value = Count(counter);
  for (const AchievementRow& row : List())
    if (counter == row.counter && value == row.threshold) GiveAchiev(row.name);
}

void AchievementRules::CountGetCollect() { RaiseCount("get_collect"); }

void AchievementRules::CountGetScreensavers() { RaiseCount("get_screensavers"); }

// Counted like its twins; no achievement of the list takes this count, so it grants nothing.
void AchievementRules::CountGetMorphCollect() { RaiseCount("get_morph_collect"); }

void AchievementRules::CountWinMg(const std::string& name) {
  const Json* e = FindEntry(game_, "win_" + name);
  // A win whose entry carries the skip flag leaves the counter as it is: it neither adds to it nor
  // resets it.
  if (e && state::Flag(*e, "skip_clk")) return;
  RaiseCount("win_mg");
}

void AchievementRules::CountWinHo() {
  const Json* e = FindEntry(game_, "win_" + SceneOnScreen());
  // A used hint works in the same way: the win is not counted, but earlier ones are kept.
  if (e && state::Flag(*e, "hint_clk")) return;
  RaiseCount("win_ho");
}

// ---- stopwatches ----

std::string AchievementRules::SceneOnScreen() const { return ShortName(game_.room.GetCurrent()); }

// No value means there is no stopwatch, which differs from a time of 0: a 0 would pass as a very
// fast win.
std::optional<double> AchievementRules::StopwatchTime(const std::string& short_name) const {
  const std::string timer = kStopwatchPrefix + short_name;
  if (!game_.engine.scene.Exists(timer)) return std::nullopt;
  return game_.engine.timers.Counted(timer);
}

int AchievementRules::FindCount(const std::string& short_name) const {
  auto it = find_counts_.find(short_name);
  return it == find_counts_.end() ? 0 : it->second;
}

// Returns true only when a new stopwatch was made. One that still exists simply runs on from where
// it stopped.
bool AchievementRules::StartStopwatch(const std::string& short_name) {
  auto& e = game_.engine;
  const std::string timer = kStopwatchPrefix + short_name;
  if (e.scene.Exists(timer)) {
    e.timers.Play(timer);
    return false;
  }
  double t = 0;
  // A new stopwatch goes on from the saved time: with 42 in the entry it starts at 42. Without an
  // entry to write to, it starts at 0.
  if (Json* entry = WriteEntry(game_, "win_" + short_name)) {
    t = state::Num(*entry, kTimePassing, 0);
    (*entry)[kTimePassing] = t;
  }
  e.timers.Create(timer, e.scene.Exists(kTimerParent) ? kTimerParent : engine::Scene::kLevel);
  e.timers.SetEndless(timer, true);
  e.timers.ResetCount(timer);
  // Set after ResetCount, which would otherwise wipe the restored time.
  e.scene.At(timer).counted = t;
  e.timers.Play(timer);
  return true;
}

void AchievementRules::StopStopwatch(const std::string& short_name) {
  auto& e = game_.engine;
  const std::string timer = kStopwatchPrefix + short_name;
  if (!e.scene.Exists(timer)) return;
  // Stopped before its time is read, so the saved value is the final one. The timer object stays
  // in the scene for the next start to resume.
  e.timers.Stop(timer);
  if (Json* entry = WriteEntry(game_, "win_" + short_name)) (*entry)[kTimePassing] = e.timers.Counted(timer);
}

void AchievementRules::PassingMgStart(const std::string& name) {
  // On the replay track no stopwatch is started and no time is written.
  if (Replay()) return;
  StartStopwatch(name.empty() ? SceneOnScreen() : name);
}

void AchievementRules::PassingMgStop(const std::string& name) {
  if (Replay()) return;
  StopStopwatch(name.empty() ? SceneOnScreen() : name);
}

void AchievementRules::PassingMgWin(const std::string& name) {
  if (Replay()) return;
  const std::string n = name.empty() ? SceneOnScreen() : name;
  CountWinMg(n);
  // Without a stopwatch the time is unknown, and an unknown time is no fast win.
  const std::optional<double> t = StopwatchTime(n);
  const Json* e = FindEntry(game_, "win_" + n);
  // The time must be known, at most 60, and reached without a skip; the skip flag thus blocks both
  // the counter and this achievement.
  if (t && *t <= kFastMiniGame && !(e && state::Flag(*e, "skip_clk"))) GiveAchiev("mg_one_min");
  // Deleted last, since the time above is read from this object.
  game_.engine.scene.Delete(kStopwatchPrefix + n);
}

void AchievementRules::PassingHoStart() {
  if (Replay()) return;
  const std::string scene = SceneOnScreen();
  // Only a new stopwatch sets the finds back to zero. After a pause the count goes on, so it still
  // matches the numbers in the names of the find timers.
  if (StartStopwatch(scene)) find_counts_[scene] = 0;
}

void AchievementRules::PassingHoStop() {
  if (Replay()) return;
  StopStopwatch(SceneOnScreen());
}

void AchievementRules::PassingHoCheck() {
  if (Replay()) return;
  auto& e = game_.engine;
  const std::string scene = SceneOnScreen();
  int& count = find_counts_[scene];
  // Called once per find. The timer takes the count before this find, so "_0" starts at the first
  // find and "_2" at the third.
  const std::string find_timer = kStopwatchPrefix + scene + "_" + std::to_string(count);
  if (!e.scene.Exists(find_timer)) {
    e.timers.Create(find_timer, e.scene.Exists(kTimerParent) ? kTimerParent : engine::Scene::kLevel);
    e.timers.SetEndless(find_timer, true);
  }
  ++count;
  // A timer of this name may be left from an earlier count, so it is stopped and set to 0 before
  // it runs again.
  e.timers.Stop(find_timer);
  e.timers.ResetCount(find_timer);
  e.scene.At(find_timer).counted = 0;
  e.timers.Play(find_timer);
  const int c = count;
  // At the fifth find, the rule for three reads timer "_2", started at the third find, and so
  // spans finds 3, 4 and 5. When the count equals the rule's number, the scene's own stopwatch is
  // read instead, which includes the time before the first find.
  for (const QuickFind& q : kQuickFinds) {
    if (IsDone(q.name) || c < q.finds) continue;
    const std::string watch =
        c == q.finds ? kStopwatchPrefix + scene : kStopwatchPrefix + scene + "_" + std::to_string(c - q.finds);
    // Without the timer the span is unknown, and the rule is passed over for this find.
    if (!e.scene.Exists(watch)) continue;
    if (e.timers.Counted(watch) <= q.finds) GiveAchiev(q.name);
  }
}

void AchievementRules::PassingHoWin() {
  const std::string scene = SceneOnScreen();
  CountWinHo();
  // A win with no stopwatch has no known time: it neither counts for the series nor for the timing rules.
  if (const std::optional<double> t = StopwatchTime(scene)) {
    // Wins taking 170, 150 and 200 bring the series to 1, 2 and then 0. A win of exactly 180 still
    // counts.
    if (*t <= kQuickWin) {
      RaiseCount("ho_3");
    } else {
      SetCount("ho_3", 0);
    }
    // These tests stand apart from the series: a win of 45 both raises "ho_3" and grants
    // "ho_one_min".
    if (*t > kSlowWin) GiveAchiev("ho_ten_min");
    if (*t < kFastWin) GiveAchiev("ho_one_min");
  }
  game_.engine.scene.Delete(kStopwatchPrefix + scene);
}

}  // namespace curio::game
