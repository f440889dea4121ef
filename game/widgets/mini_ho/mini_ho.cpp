/*
 * Runs a hidden-object puzzle from the first press to the reward. A press goes through Find and
 * FindAnim, which lock input and animate the object; FindAnimEnd then counts the find and either
 * opens the next objects or hands over to Win. The task list draws the rows and says which objects
 * are open. It answers from the progress entry, so Write has to come before UpdateElements and
 * UpdateHint. The host panel, the won dialog and the input lock belong to the game, not to one
 * puzzle, and callbacks left with them can outlive it; Guard turns those that use the puzzle into
 * no-ops.
 */
#include "game/widgets/mini_ho/mini_ho.hpp"

#include <algorithm>

#include "game/widgets/frame_grid.hpp"
#include "engine/engine.hpp"
#include "game/shell/track.hpp"
#include "game/shell/cursors.hpp"
#include "game/widgets/widget_util.hpp"
#include "game/shell/module.hpp"
#include "game/shell/saved_state.hpp"

namespace curio::game {

namespace {
constexpr int kEase = 3;
constexpr int kFoundZ = 1000;
constexpr double kShowTime = 0.5, kHideTime = 0.3;
constexpr double kFadeOutTime = 1.0, kFadeInTime = 0.5, kPfxTime = 1.0;
constexpr double kStartLock = 0.5;
// A pair's find ends on a timer, not at an animation's end, so kPairFindTime must not be shorter
// than kFadeOutTime and kPfxTime, both 1.0.
constexpr double kGlowTime = 0.3, kFlashTime = 0.6, kPairFindTime = 1.0;
constexpr const char* kTasks = "obj_int_taskpanel_mini_ho_tasks";
constexpr const char* kCrop = "obj_int_taskpanel_mini_ho_tasks_crop";
constexpr const char* kGridBack = "grd_int_taskpanel_mini_ho_back";
constexpr const char* kPictureBack = "spr_int_taskpanel_mini_ho_back";
constexpr const char* kGridName = "int_taskpanel_mini_ho_back";
constexpr const char* kDialog = "int_dialog_ho";
constexpr const char* kDialogDown = "int_dialog_ho.MouseDown";
// Win binds a press on each of these areas to the end of the puzzle, and WinEnd binds them back.
const char* const kDialogAreas[] = {"obj_int_dialog_ho_button", "obj_int_dialog_ho_exit", "obj_int_dialog_ho"};

// A missing object counts as an animation already over: on_end runs at once, before PlayAlpha
// returns. Callers rely on this, since on_end is often what releases the input lock or counts the
// find.
void PlayAlpha(engine::Engine& e, const std::string& name, const engine::Keyframes& k, std::function<void()> on_end) {
  if (!e.scene.Exists(name)) {
    if (on_end) on_end();
    return;
  }
  e.anim.Play(name, k, std::move(on_end));
}

// The game's own audio hook is preferred; the engine's effects channel is used when no hook is
// set.
void Sound(Game& game, const std::string& path) {
  if (path.empty()) return;
  if (game.cmn.PlayAudio)
    game.cmn.PlayAudio("sfx", path, 0, 0, std::nullopt);
  else
    game.engine.audio.Play(engine::Channel::Effects, path);
}

// Without a DelayFunc the wait is dropped and f runs before Delay returns, so callers must be
// ready for both orders.
void Delay(Game& game, double seconds, std::function<void()> f) {
  if (game.cmn.DelayFunc) {
    game.cmn.DelayFunc(seconds, std::move(f), "", "");
    return;
  }
  if (f) f();
}
}  // namespace

// ---- the factory ----

std::unique_ptr<MiniHoBase> MiniHo::New(Game& game, const std::string& zz_name, int ho_type, MiniHoOptions options) {
  // The constructors are protected and MiniHo is a friend, hence reset(new ...) where make_unique
  // could not reach them.
  std::unique_ptr<MiniHoBase> p;
  switch (ho_type) {
    case 1:
    case 2:
      p.reset(new MiniHoDefault(game, zz_name, ho_type, std::move(options)));
      break;
    case 3:
      p.reset(new MiniHoCount(game, zz_name, ho_type, std::move(options)));
      break;
    case 4:
      p.reset(new MiniHoPairs(game, zz_name, ho_type, std::move(options)));
      break;
    default:
      game.engine.log.Write("MiniHo: unknown type " + std::to_string(ho_type) + " for " + zz_name);
      return nullptr;
  }
  // BindObjects is virtual, so it runs after construction: called from the base constructor it
  // would not reach the override in MiniHoPairs.
  p->BindObjects();
  return p;
}

// Options out of range fall back instead of failing: a count of 0 or -2 becomes 6, an animation
// type of 5 becomes 1, a negative delay becomes 0.
MiniHoBase::MiniHoBase(Game& game, std::string zz_name, int ho_type, MiniHoOptions options)
    : game_(game),
      zz_(std::move(zz_name)),
      ho_type_(ho_type),
      count_(options.count > 0 ? options.count : 6),
      width_(options.width),
      height_(options.height),
      anim_type_(options.anim_type >= 1 && options.anim_type <= 3 ? options.anim_type : 1),
      sound_(std::move(options.sound)),
      func_(std::move(options.func)),
      delay_(options.delay > 0 ? options.delay : 0) {
  // The list gets the corrected count_, so list and objects number the same range.
  task_ = MiniHoTaskBase::New(game_, ho_type_, zz_, count_);
}

MiniHoBase::~MiniHoBase() { *alive_ = false; }

// The handler holds only a weak pointer to the life flag. Once the puzzle is destroyed the lock
// fails or the flag is false, and f, which usually captures this, is not called.
std::function<void()> MiniHoBase::Guard(std::function<void()> f) const {
  std::weak_ptr<bool> alive = alive_;
  return [alive, f = std::move(f)] {
    if (auto a = alive.lock(); a && *a && f) f();
  };
}

void MiniHoBase::BindObjects() {
  auto& scene = game_.engine.scene;
  for (int i = 1; i <= count_; ++i) {
    const std::string name = ObjectName(i);
    // The name is stored before the scene lookup, so objects_[i - 1] stands for object i even when
    // the scene lacks it.
    objects_.push_back({name});
    engine::Object* o = scene.Find(name);
    if (!o) continue;
    auto press = Guard([this, i] {
      if (func_.preclick) func_.preclick(i);
      Find(i);
    });
    engine::Scene::Bind(*o, engine::Trigger::Down, engine::Handler([press](const engine::PointerEvent&) {
      press();
      return Json();
    }));
  }
}

// Null when the current progress has no track. The pointer leads into the progress data, so it is
// fetched again for each use and not kept.
Json* MiniHoBase::Entry() const {
  Json* track = state::Track(game_.kelm_global(), game_.prg.current);
  if (!track) return nullptr;
  return &state::Obj(*track, Event());
}

// Element i of `task` to 0 and `found` to the count.
void MiniHoBase::Write(int i) {
  Json* e = Entry();
  if (!e) return;
  (*e)["found"] = found_;
  // Object 3 is task[2]. A number past the end of the saved list leaves the list as it is.
  Json& t = (*e)["task"];
  if (t.is_array() && i >= 1 && static_cast<size_t>(i) <= t.size()) t[i - 1] = 0;
}

// ---- showing ----

void MiniHoBase::ShowEnd() {
  MoveRowFirst(game_, Event());
  if (task_) task_->Show();
  PlayAlpha(game_.engine, kRoot, engine::Keyframes::Of(engine::Prop::Alpha, kEase, {{0.0, 0.0}, {kShowTime, 1.0}}), {});
}

// The list is hidden when the root's fade ends, not before, so that it does not vanish at the
// start of the fade.
void MiniHoBase::Hide() {
  PlayAlpha(game_.engine, kRoot, engine::Keyframes::Of(engine::Prop::Alpha, kEase, {{0.0, 1.0}, {kHideTime, 0.0}}),
            Guard([this] {
              if (task_) task_->Hide();
            }));
}

void MiniHoDefault::Show() {
  auto& e = game_.engine;
  const double width = width_.value_or(kZoneWidth);
  e.scene.Attach(kTasks, kCrop);
  if (engine::Object* a = e.scene.Find(kAnchor)) {
    // The default width of 500 puts the anchor at 75 + 250 = 325.
    a->x = 75 + width / 2;
    a->y = 0;
  }
  // The tall panel and the strip use the same host objects, so each Show sets both backgrounds,
  // the holder's z and the list's parent and y. Leaving one out would keep the value the other
  // kind set last.
  if (engine::Object* p = e.scene.Find(kPictureBack)) p->alpha = 0;
  if (engine::Object* g = e.scene.Find(kGridBack)) {
    g->alpha = 1;
    g->x = 0;
    g->y = 0;
  }
  if (engine::Object* h = e.scene.Find(kPanelHolder)) h->z = 0;
  if (engine::Object* t = e.scene.Find(kTasks)) t->y = -172;
  // height_ replaces only the border height of 450; the border width stays 144 whatever the zone's
  // size.
  GridParams p = GridParams::Of(GRID_BORDER_W, height_.value_or(GRID_BORDER_H),
                                {GRID_CORNER_W, GRID_CORNER_H, GRID_MID_W, GRID_MID_H});
  p.start_x = GRID_START_X;
  game_.interface.FrameGridSet(kGridName, p);
  ShowEnd();
}

void MiniHoCount::Show() {
  auto& e = game_.engine;
  const double height = height_.value_or(kZoneHeight);
  e.scene.Attach(kTasks, kPictureBack);
  if (engine::Object* a = e.scene.Find(kAnchor)) {
    a->x = 0;
    // Half the height upwards: the default of 500 gives -250.
    a->y = -height / 2;
  }
  if (engine::Object* p = e.scene.Find(kPictureBack)) p->alpha = 1;
  if (engine::Object* g = e.scene.Find(kGridBack)) g->alpha = 0;
  if (engine::Object* h = e.scene.Find(kPanelHolder)) h->z = 2;
  if (engine::Object* t = e.scene.Find(kTasks)) t->y = 0;
  ShowEnd();
}

// ---- playing ----

void MiniHoBase::Start() {
  game_.int_.Lock(true);
  found_ = 0;
  // Cleared so that a puzzle started again can run its WinEnd again.
  win_ended_ = false;
  if (Json* e = Entry()) (*e)["found"] = 0;
  // The list writes its fresh `task` and `marked` values here. UpdateHint and UpdateElements read
  // them, so they have to follow.
  if (task_) task_->Start();
  UpdateHint();
  UpdateElements();
  Show();
  game_.cmn.SetEventStart(Event());
  // This captures the game and not the puzzle, and has no Guard: the lock must be released even if
  // the puzzle is destroyed within the half second.
  Delay(game_, kStartLock, [&game = game_] { game.int_.Lock(false); });
}

void MiniHoBase::Find(int i) { FindAnim(i); }

void MiniHoBase::IntoZone(const std::string& object) {
  auto& scene = game_.engine.scene;
  const std::string zone = Zone();
  if (!scene.Exists(object) || !scene.Exists(zone)) return;
  // The position is measured before Attach, because x and y count from the parent and the parent
  // is about to change.
  const Point at = scene.PositionIn(object, zone);
  scene.Attach(object, zone);
  engine::Object& o = scene.At(object);
  o.x = at.x;
  o.y = at.y;
  o.z = kFoundZ;
}

void MiniHoBase::CreatePfx(const std::string& object) {
  auto& e = game_.engine;
  engine::Object* o = e.scene.Find(object);
  if (!o) return;
  const std::string holder = "obj_pfx_" + object;
  const std::string pfx = "pfx_" + object;
  // FindAnimEnd's caller deletes the effect but leaves its holder, so a holder from an earlier
  // find is used again.
  if (!e.scene.Exists(holder)) e.scene.Create(holder, object);
  engine::Object& h = e.scene.At(holder);
  // The particles keep the screen's orientation and size whatever the object's turn and scale.
  h.angle = -o->angle;
  // The inverse cancels the object's scale: 0.5 is undone by 2. A scale of 0 has no inverse, so 1
  // is used and nothing is divided by zero.
  h.sx = o->sx != 0 ? 1 / o->sx : 1;
  h.sy = o->sy != 0 ? 1 / o->sy : 1;
  engine::Object& p = e.particles.Create(pfx, kEffect, holder);
  p.input = false;
  p.more.edit().blend = "2";
  p.x = o->dx - o->x;
  p.y = o->dy - o->y;
  e.particles.SetMask(pfx, object);
}

void MiniHoBase::FindAnim(int i) {
  auto& e = game_.engine;
  if (i < 1 || static_cast<size_t>(i) > objects_.size()) return;
  const std::string object = objects_[i - 1].front();
  // Both checks return before the lock is taken, so a press that leads to no animation cannot
  // leave input locked.
  if (!e.scene.Exists(object)) return;
  game_.int_.Lock(true);
  Sound(game_, kFindSound);
  // Common end of the three animations. The find is counted before the click callback runs, so the
  // callback sees found() with this object included.
  auto finish = Guard([this, i, object] {
    game_.engine.scene.Delete("pfx_" + object);
    FindAnimEnd(i);
    if (func_.click) func_.click(i);
  });
  switch (anim_type_) {
    case 1:
      // The move comes first: CreatePfx reads the object's x and y, which IntoZone changes.
      IntoZone(object);
      CreatePfx(object);
      PlayAlpha(e, object, engine::Keyframes::Of(engine::Prop::Alpha, kEase, {{0.0, 1.0}, {kFadeOutTime, 0.0}}),
                finish);
      break;
    case 2:
      CreatePfx(object);
      PlayAlpha(e, object, engine::Keyframes::Of(engine::Prop::Alpha, kEase, {{0.0, 0.0}, {kFadeInTime, 1.0}}), {});
      // The object is fully visible after 0.5 s but its effect lasts until 1.0, so the find ends
      // with the effect. Without an effect there is nothing to wait for.
      if (e.scene.Exists("pfx_" + object))
        PlayAlpha(e, "pfx_" + object,
                  engine::Keyframes::Of(engine::Prop::Alpha, kEase, {{0.0, 1.0}, {kFadeInTime, 1.0}, {kPfxTime, 0.0}}),
                  finish);
      else
        finish();
      break;
    default: {
      // The part up to the first underscore is replaced: "spr_lake_obj3" plays "anm_lake_obj3". A
      // name without an underscore just gets the prefix.
      const auto cut = object.find('_');
      const std::string anim = "anm_" + (cut == std::string::npos ? object : object.substr(cut + 1));
      if (e.scene.Exists(anim))
        game_.cmn.AnimPlay(anim, finish, sound_.click);
      else
        finish();
      break;
    }
  }
}

// objects_ has one entry per object or pair, so six pairs need six finds, not twelve.
bool MiniHoBase::IsWin() const { return found_ == static_cast<int>(objects_.size()); }

void MiniHoBase::FindAnimEnd(int i) {
  ++found_;
  // The list hears of the find before the win test, so the last object's row is dealt with too.
  if (task_) task_->DeleteTask(i);
  if (IsWin()) {
    Win(i);
    Destroy(true);
    return;
  }
  game_.int_.Lock(false);
  // Write sets the object's saved value to 0. If the two updates ran first, they would still count
  // it as open, give it input again and could point the hint at it.
  Write(i);
  UpdateElements();
  UpdateHint();
}

void MiniHoBase::Win(int last) {
  // The closing steps are kept in one function so that they can run at once or after the zone's
  // own win animation. Write comes first here too, because UpdateElements reads the entry.
  auto step = Guard([this, last] {
    auto& e = game_.engine;
    Write(last);
    UpdateElements();
    Hide();
    game_.cmn.SetEventDone(Event());
    game_.interface.DialogHoShow(Reward());
    Game* g = &game_;
    const std::string reward = Reward();
    if (engine::Object* o = e.scene.Find(reward)) widget_util::HoverCursor(*g, *o, CURSOR_GET);
    // The dialog keeps this handler after the step has ended, so it needs a Guard of its own.
    auto end = Guard([this] { WinEnd(); });
    for (const char* area : kDialogAreas)
      e.scene.BindIfThere(area, engine::Trigger::Down, engine::Handler([end](const engine::PointerEvent&) {
                            end();
                            return Json();
                          }));
  });
  ZoneTable* zone = game_.subroom.Zone(Zone());
  // The zone's animation is handed step and calls it, so the last object is saved only then,
  // although found_ already includes it. Without such an animation step runs directly.
  if (zone && zone->WinAnim) {
    game_.int_.Lock(true);
    zone->WinAnim(step);
    return;
  }
  step();
}

void MiniHoBase::WinEnd() {
  // The dialog's three areas all end the win; it ends once.
  if (win_ended_) return;
  // Set before anything else is called, so a press or callback that leads back here finds the win
  // already ended.
  win_ended_ = true;
  auto& e = game_.engine;
  game_.interface.widgets.dialog_ho.Hide();
  Game* g = &game_;
  const std::string event = Event();
  // The delayed call holds copies of the game pointer and the event name instead of the puzzle.
  // The event's handlers therefore still run when the puzzle is destroyed during the delay.
  Delay(game_, delay_, [g, event] {
    g->cmn.CallEventHandler(event, "");
    g->cmn.GetObjectSfx();
  });
  if (func_.win) func_.win();
  // The areas go back to the dialog's named handler, so later presses no longer reach this puzzle.
  for (const char* area : kDialogAreas)
    e.scene.BindIfThere(area, engine::Trigger::Down, engine::Handler::Named(kDialogDown));
}

// The end state has to match what the find animation leaves on screen. Type 1 faded the object
// out, so it is deleted and its "_found" picture shown; type 2 faded it in, so it stays visible
// without input; type 3 only loses its input. UpdateElements repeats this for objects found
// earlier, so it must bear being run again.
void MiniHoBase::FoundTreatment(const std::string& object) {
  auto& e = game_.engine;
  switch (anim_type_) {
    case 1:
      e.scene.Delete(object);
      if (engine::Object* f = e.scene.Find(object + "_found")) f->alpha = 1;
      break;
    case 2:
      if (engine::Object* o = e.scene.Find(object)) {
        o->alpha = 1;
        o->input = false;
      }
      break;
    default:
      if (engine::Object* o = e.scene.Find(object)) o->input = false;
      break;
  }
}

void MiniHoBase::UpdateElements() {
  if (!task_) return;
  auto& e = game_.engine;
  const MiniHoElements els = task_->UpdateElement();
  for (int i : els.enable) {
    // A marked object gets no input here; lifting the mark and updating again gives it. Objects in
    // neither list keep the input they had, as happens with silhouettes whose row is not yet
    // offered.
    if (i < 1 || static_cast<size_t>(i) > objects_.size() || task_->IsMarked(i)) continue;
    if (engine::Object* o = e.scene.Find(objects_[i - 1].front())) o->input = true;
  }
  for (int i : els.disable)
    if (i >= 1 && static_cast<size_t>(i) <= objects_.size()) FoundTreatment(objects_[i - 1].front());
}

void MiniHoBase::UpdateHint() {
  if (!task_) return;
  const MiniHoHint next = task_->NextEvent();
  // The descriptor is changed in place, and whatever is not an object is replaced by an empty one.
  // Fields other than the four below are left alone.
  Json& d = game_.rules.hint[Event()];
  if (!d.is_object()) d = Json::object();
  const std::pair<const char*, const std::string*> fields[] = {
      {"type", &next.type}, {"clk_obj", &next.clk_obj}, {"use_obj", &next.use_obj}, {"use_place", &next.use_place}};
  // Absent values are copied too: a field the next event lacks goes.
  for (const auto& [key, value] : fields) {
    // Going from a marked object's "use" hint to a plain "click" one thus removes use_obj and
    // use_place. When nothing is left to find, all four fields go.
    if (value->empty())
      d.erase(key);
    else
      d[key] = *value;
  }
}

void MiniHoBase::Load() {
  if (const Json* e = Entry()) found_ = state::Int(*e, "found", 0);
  // The list lifts saved marks and replays the finds first, since the marks decide which objects
  // get input and what the hint says.
  if (task_) task_->Load();
  UpdateElements();
  UpdateHint();
}

void MiniHoBase::Destroy(bool before_win) {
  // Before a win the list's panel is kept, because Hide still has to fade it out with the root.
  if (!before_win && task_) task_->Destroy();
  for (const auto& parts : objects_) FoundTreatment(parts.front());
}

// ---- marks ----

void MiniHoBase::SetMarkedTask(int k, std::vector<std::string> event) {
  if (task_) task_->AddMarked(k, std::move(event));
}

void MiniHoBase::SetUnmarkedTask(int k) {
  // The list writes the lifted mark into the entry's `marked` list only once the puzzle has started and the list
  // exists; before that its Start writes the marks as they stand. Nor does a puzzle that has not started give its
  // objects input or take over the hint.
  if (task_) task_->DeleteMarked(k);
  if (!game_.cmn.IsEventStart(Event()) || game_.cmn.IsEventDone(Event())) return;
  UpdateElements();
  UpdateHint();
}

bool MiniHoBase::IsMarkedTask(int k) const { return task_ && task_->IsMarked(k); }

void MiniHoBase::SetMultiTask(int obj_num, int task_num) {
  if (task_) task_->SetTask(obj_num, task_num);
}

// ---- pairs ----

void MiniHoPairs::BindObjects() {
  auto& scene = game_.engine.scene;
  Game* g = &game_;
  for (int i = 1; i <= count_; ++i) {
    std::vector<std::string> halves;
    for (int part = 1; part <= 2; ++part) {
      const std::string half = Half(i, part);
      // Both names are stored even when a half is missing from the scene, so part 1 stays first
      // and part 2 second.
      halves.push_back(half);
      engine::Object* o = scene.Find(half);
      if (!o) continue;
      widget_util::HoverCursor(*g, *o, CURSOR_HAND);
      auto press = Guard([this, i, part] { Find(i, part); });
      engine::Scene::Bind(*o, engine::Trigger::Down, engine::Handler([press](const engine::PointerEvent&) {
        press();
        return Json();
      }));
      const std::string glow = half + "_add";
      // A glow already in the scene is kept as it is, with its own picture and place.
      if (scene.Exists(glow)) continue;
      const engine::Object& h = *o;
      // The values are copied out before Create, so nothing is read through the reference to the
      // half once the scene has gained an object.
      const std::string picture = h.picture;
      const double dx = h.dx, dy = h.dy;
      const engine::Rect rect = h.rect;
      engine::Object& a = scene.Create(glow, half);
      a.alpha = 0;
      a.picture = picture;
      a.input = false;
      a.more.edit().blend = "2";
      a.x = dx;
      a.y = dy;
      a.rect = rect;
    }
    objects_.push_back(halves);
  }
}

// Find treats an entry with one name as found by a single press. Call this after New, which fills
// objects_; a second call changes nothing.
void MiniHoPairs::SetSingleTask(int i) {
  if (i >= 1 && static_cast<size_t>(i) <= objects_.size() && objects_[i - 1].size() > 1) objects_[i - 1].resize(1);
}

// Input is locked at once and stays locked through the animation. The end of each path either
// unlocks it or passes on to FindAnim, which keeps it locked until the find is counted.
void MiniHoPairs::Find(int i, int part) {
  auto& e = game_.engine;
  if (i < 1 || static_cast<size_t>(i) > objects_.size()) return;
  game_.int_.Lock(true);
  const std::string glow = Half(i, part) + "_add";
  const auto flash = [] {
    return engine::Keyframes::Of(engine::Prop::Alpha, kEase, {{0.0, 0.0}, {kGlowTime, 1.0}, {kFlashTime, 0.0}});
  };
  const auto picked_flash = [] {
    return engine::Keyframes::Of(engine::Prop::Alpha, kEase, {{0.0, 1.0}, {kGlowTime, 1.0}, {kFlashTime, 0.0}});
  };
  const auto unlock = [&game = game_] { game.int_.Lock(false); };
  if (!selected_) {
    // A pair cut down by SetSingleTask needs no partner and goes straight to the find.
    if (objects_[i - 1].size() < 2) {
      FindAnim(i);
      return;
    }
    Sound(game_, sound_.click);
    // The half counts as picked once its glow is fully lit; until then the lock holds back the
    // next press.
    PlayAlpha(e, glow, engine::Keyframes::Of(engine::Prop::Alpha, kEase, {{0.0, 0.0}, {kGlowTime, 1.0}}),
              Guard([this, i, part, unlock] {
                unlock();
                selected_ = Picked{i, part};
              }));
    return;
  }
  // A copy, because the callbacks below reset selected_.
  const Picked picked = *selected_;
  const std::string picked_glow = Half(picked.idx, picked.part) + "_add";
  // Pressing the picked half again drops the choice and fades its glow out.
  if (picked.idx == i && picked.part == part) {
    Sound(game_, sound_.click);
    PlayAlpha(e, glow, engine::Keyframes::Of(engine::Prop::Alpha, kEase, {{0.0, 1.0}, {kGlowTime, 0.0}}),
              Guard([this, unlock] {
                unlock();
                selected_.reset();
              }));
    return;
  }
  // The same half was handled above, so an equal number here means the other half. With 3/1
  // picked, 3/2 matches and 4/1 does not.
  const bool match = picked.idx == i;
  Sound(game_, match ? sound_.right : sound_.wrong);
  // The picked half already glows, so its flash starts at 1 while the new one rises from 0. Both
  // end at 0.6 s, so one callback serves the two.
  PlayAlpha(e, picked_glow, picked_flash(), {});
  PlayAlpha(e, glow, flash(), Guard([this, i, match, unlock] {
              selected_.reset();
              // A match leaves input locked for FindAnim; a mismatch has nothing more to play and
              // unlocks.
              if (match)
                FindAnim(i);
              else
                unlock();
            }));
}

void MiniHoPairs::FindAnim(int i) {
  auto& e = game_.engine;
  if (i < 1 || static_cast<size_t>(i) > objects_.size()) return;
  game_.int_.Lock(true);
  Sound(game_, kFindSound);
  // A copy of the names, so the delayed step deletes the effects of the same halves that were
  // animated here, even if SetSingleTask shortens the entry meanwhile.
  const std::vector<std::string> halves = objects_[i - 1];
  for (const std::string& half : halves) {
    // A half missing from the scene is skipped, yet the pair still counts, because the timer below
    // ends the find.
    if (!e.scene.Exists(half)) continue;
    if (anim_type_ == 1) {
      IntoZone(half);
      CreatePfx(half);
      PlayAlpha(e, half, engine::Keyframes::Of(engine::Prop::Alpha, kEase, {{0.0, 1.0}, {kFadeOutTime, 0.0}}), {});
    } else if (anim_type_ == 2) {
      CreatePfx(half);
      PlayAlpha(e, half, engine::Keyframes::Of(engine::Prop::Alpha, kEase, {{0.0, 0.0}, {kFadeInTime, 1.0}}), {});
      PlayAlpha(e, "pfx_" + half,
                engine::Keyframes::Of(engine::Prop::Alpha, kEase, {{0.0, 1.0}, {kFadeInTime, 1.0}, {kPfxTime, 0.0}}),
                {});
    }
  }
  // One timer replaces the ends of up to four animations, so FindAnimEnd runs once per pair. With
  // animation type 3 nothing plays and this is just the wait.
  Delay(game_, kPairFindTime, Guard([this, i, halves] {
          for (const std::string& half : halves) game_.engine.scene.Delete("pfx_" + half);
          FindAnimEnd(i);
        }));
}

void MiniHoPairs::HalfFound(const std::string& half) {
  auto& e = game_.engine;
  if (anim_type_ == 1) {
    e.scene.Delete(half);
    if (engine::Object* f = e.scene.Find(half + "_found")) f->alpha = 1;
  } else if (anim_type_ == 2) {
    if (engine::Object* o = e.scene.Find(half)) {
      o->alpha = 1;
      o->input = false;
    }
  }
}

// Both halves of a pair get input or the found state together. After SetSingleTask the entry holds
// only the first half, so the second is left untouched.
void MiniHoPairs::UpdateElements() {
  if (!task_) return;
  auto& e = game_.engine;
  const MiniHoElements els = task_->UpdateElement();
  for (int i : els.enable) {
    if (i < 1 || static_cast<size_t>(i) > objects_.size() || task_->IsMarked(i)) continue;
    for (const std::string& half : objects_[i - 1])
      if (engine::Object* o = e.scene.Find(half)) o->input = true;
  }
  for (int i : els.disable)
    if (i >= 1 && static_cast<size_t>(i) <= objects_.size())
      for (const std::string& half : objects_[i - 1]) HalfFound(half);
}

void MiniHoPairs::Destroy(bool before_win) {
  // As in the base, the list stays for Hide when a win follows; the loop then covers each stored
  // half instead of the first name alone.
  if (!before_win && task_) task_->Destroy();
  for (const auto& halves : objects_)
    for (const std::string& half : halves) HalfFound(half);
}

// ---- class modules ----

namespace {
class MiniHoClassModule : public GameModule {
 public:
  using GameModule::GameModule;
};
}  // namespace

void RegisterMiniHoClasses(Game& game) {
  const std::pair<const char*, const char*> kClasses[] = {
      {"assets/shared/mini_ho/mini_ho_base", "MiniHoBase"},
      {"assets/shared/mini_ho/mini_ho_default", "MiniHoDefault"},
      {"assets/shared/mini_ho/mini_ho_count", "MiniHoCount"},
      {"assets/shared/mini_ho/mini_ho_pairs", "MiniHoPairs"},
  };
  for (const auto& [path, name] : kClasses) {
    // The factory owns a copy of the name but holds game by reference, so game has to live as long
    // as modules can be made.
    const std::string n = name;
    game.engine.modules.Register(path, [&game, n] { return std::make_unique<MiniHoClassModule>(game, n); });
  }
}

}  // namespace curio::game
