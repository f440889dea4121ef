/*
 * Runs a hidden-object scene: its saved finds, the strip of task pictures, the panel and the way
 * to the win. The win event's entry holds what is found, and pos_ holds where each picture stands,
 * rebuilt from first_pos_ when the scene starts again. PreOpen prepares a first, later or replayed
 * visit, and Close undoes what it did to the panel and the inventory strip. A find is recorded
 * either at the tap, through Find, or on landing, through FlyToSlot and Land; then the picture
 * fades and the later ones close the gap. The input lock must be released on each of these paths.
 */
#include "game/rooms/ho_frame.hpp"

#include <algorithm>
#include <charconv>

#include "engine/engine.hpp"
#include "game/shell/track.hpp"
#include "game/rooms/hint_fields.hpp"
#include "game/rooms/mg_frame.hpp"
#include "game/rooms/room_changes.hpp"
#include "game/screen/int_taskpanel_impl.hpp"
#include "game/shell/messages.hpp"

namespace curio::game {

namespace {
constexpr const char* kReplayHook = "rm_replayroom.LoadHandlerHo";
constexpr const char* kMusic = "audio/aud_mg_ho_1_mus";
constexpr const char* kPanelFrame = "obj_int_taskpanel";
constexpr const char* kPanelText = "txt_int_taskpanel";
constexpr const char* kPanelSlide = "int_taskpanel_impl";
constexpr const char* kInventoryStrip = "int_inventory_impl";
constexpr double kFirstX = -237.5, kCropX = -285, kCropW = 570;
// kFade is the key time at which a found picture's alpha reaches 0, kSlide the length of the move
// that closes the gap. The waits use the same values, so changing one keeps pictures and locks in
// step.
constexpr double kFade = 1.0, kSlide = 0.5;
}  // namespace

HoFrame::HoFrame(Game& game, std::string name, std::string level, std::string exit_room, int strip, std::string reward)
    : RoomModule(game, std::move(name)),
      level_(std::move(level)),
      exit_(std::move(exit_room)),
      reward_(std::move(reward)),
      strip_(strip) {
  short_ = ShortName(Name());
  // Tasks count from 1 and the vectors from 0, so task n is at index n - 1 in both first_pos_ and
  // pos_.
  for (int n = 1; n <= strip_; ++n) first_pos_.push_back(kFirstX + (n - 1) * kSlot);
  pos_ = first_pos_;
  Declare({RoomOp::Init, RoomOp::Load, RoomOp::PreOpen, RoomOp::Open, RoomOp::PreClose, RoomOp::Close,
           RoomOp::HoComplete, RoomOp::Win});
}

std::string HoFrame::Obj(int task) const { return "spr_" + short_ + "_obj_" + std::to_string(task); }
std::string HoFrame::StripPicture(int task) const { return "spr_" + short_ + "_task_" + std::to_string(task); }
std::string HoFrame::Mark(int task) const { return "spr_" + short_ + "_mark_" + std::to_string(task); }

Json* HoFrame::Entry() { return WriteEntry(game, WinEvent()); }

// Read afresh from the saved entry at each call, so no copy can fall behind it. A missing entry or
// a list that is not an array gives no finds, and a row that is not an object is passed over.
std::vector<std::pair<std::string, std::string>> HoFrame::Found() {
  std::vector<std::pair<std::string, std::string>> out;
  const Json* e = FindEntry(game, WinEvent());
  const Json* found = e ? state::Find(*e, "found") : nullptr;
  if (!found || !found->is_array()) return out;
  for (const Json& r : *found)
    if (r.is_object()) out.emplace_back(state::Text(r, "task"), state::Text(r, "object"));
  return out;
}

bool HoFrame::IsFound(int task) {
  const std::string name = TaskName(task);
  for (const auto& [t, o] : Found())
    if (t == name) return true;
  return false;
}

// Counts the tasks before this one that are still open. For task 8 with two earlier ones found
// that is 7 - 2 = 5, so it is in the window if kWindow is more than 5.
bool HoFrame::InWindow(int task) {
  int before = 0;
  for (int n = 1; n < task; ++n)
    if (!IsFound(n)) ++before;
  return before < kWindow;
}

// "obj_12" gives 12 on a strip of at least 12. "obj_", "obj_12a", "obj_0" and numbers past the
// strip give 0, which callers treat as no task; the whole rest of the text must be digits of the
// number.
int HoFrame::TaskNumber(const std::string& task) const {
  if (!StartsWith(task, "obj_")) return 0;
  int n = 0;
  const char* first = task.data() + 4;
  const char* last = task.data() + task.size();
  const auto [end, ec] = std::from_chars(first, last, n);
  if (ec != std::errc() || end != last) return 0;
  return n >= 1 && n <= strip_ ? n : 0;
}

bool HoFrame::Replay() const { return CurrentProgress(game) == "rpl"; }

// ---- registration ----

void HoFrame::PublishFinds() {
  for (int n = 1; n <= strip_; ++n)
    Publish("Find_" + std::to_string(n), [this, n](const engine::Args&) {
      Tap(n);
      return Json();
    });
  Publish("WinClick", [this](const engine::Args&) {
    engine().bus.Send(msg::Event_DialogHo_Show, Json::object());
    return Json();
  });
}

// Apart from PublishFinds because a replay binds the objects again, while the operations they name
// stay published.
void HoFrame::BindFinds() {
  auto& scene = engine().scene;
  for (int n = 1; n <= strip_; ++n)
    scene.BindIfThere(Obj(n), engine::Trigger::Down,
                      engine::Handler::Named(Joined({Name(), ".Find_", std::to_string(n)})));
}

void HoFrame::Init() {
  auto& e = engine();
  game.room.Define(Name());
  SetExitRoom(game, Name(), exit_);
  if (engine::Object* t = e.scene.Find(Tasks())) {
    // Only the sides are set: top and height come from the crop the object has or, without one,
    // from its own rectangle.
    const engine::Rect r = t->more->crop.value_or(t->rect);
    t->more.edit().crop = engine::Rect{kCropX, r.y, kCropW, r.h};
  }
  PublishFinds();
  const std::string win_picture = "spr_" + short_ + "_win";
  e.scene.BindIfThere(win_picture, engine::Trigger::Down, engine::Handler::Named(Name() + ".WinClick"));

  Cmn& c = game.cmn;
  const std::string opn = "opn_" + short_;
  Json& table = game.rules.hint.Write();
  // A table still null is made an object first, since get_ref would throw on it.
  if (table.is_null()) table = Json::object();
  Json::object_t& hint = table.get_ref<Json::object_t&>();
  HintFields(hint[opn])
      .Add("clk_obj", Joined({"gho_", ShortView(exit_), "_", short_}))
      .Add("room", exit_)
      .Add("type", "click");
  HintFields(hint[WinEvent()]).Add("room", Name()).Add("type", "win").Add("win_ho", "");
  // Opening needs no work of its own here; the empty handler still registers the event for this
  // room.
  c.AddSubscriber(
      opn, [] {}, Name());
  // The win event has two handlers: this one, bound to no room, acts once the event is done and
  // gives the reward; the next, bound to the scene, restores a search that is started.
  c.AddSubscriber(
      WinEvent(),
      [this] {
        if (game.cmn.IsEventDone(WinEvent())) OnWon();
      },
      "");
  c.AddSubscriber(
      WinEvent(), [this] { Start(); }, Name());
  BindFinds();
  pos_ = first_pos_;
  OnInit();
}

void HoFrame::Start() {
  if (!game.cmn.IsEventStart(WinEvent())) return;
  OnStart();
}

void HoFrame::OnStart() {
  game.rules.ProcessHoStart(short_);
  auto& scene = engine().scene;
  // Rebuilt from the first places, so running it again (the win chain does) moves nothing twice.
  pos_ = first_pos_;
  for (const auto& [task, object] : Found()) {
    // The object goes even when its task name gives no number; the strip is left alone then, as
    // there is no picture to close up on.
    DeleteIfAny(engine(), object);
    const int n = TaskNumber(task);
    if (n == 0) continue;
    if (engine::Object* p = scene.Find(StripPicture(n))) p->alpha = 0;
    // Each find moves the pictures after it one slot left. With tasks 1 and 3 found, picture 2
    // moves one slot and picture 4 two.
    for (int m = n + 1; m <= strip_; ++m) pos_[m - 1] -= kSlot;
  }
  for (int n = 1; n <= strip_; ++n)
    if (engine::Object* p = scene.Find(StripPicture(n))) p->x = pos_[n - 1];
  ShowStripWindow();
}

void HoFrame::ShowStripWindow() {
  if (!sliding) return;
  auto& scene = engine().scene;
  // The last place of the window. The half slot added in the test keeps a picture that stands
  // there visible despite rounding, while one a full slot further on is hidden.
  const double last = kFirstX + (kWindow - 1) * kSlot;
  for (int n = 1; n <= strip_; ++n)
    if (engine::Object* p = scene.Find(StripPicture(n))) p->visible = pos_[n - 1] <= last + kSlot / 2;
}

void HoFrame::OnWon() {
  if (!reward_.empty()) game.int_.InventoryItemAdd(reward_, "spr_" + short_ + "_win", "", nullptr);
  DeleteIfAny(engine(), Panel());
}

// Puts the pictures back where they stand with nothing found, without asking the saved finds;
// PreOpen calls it for a replay before OnReplay.
void HoFrame::ResetStrip() {
  pos_ = first_pos_;
  auto& scene = engine().scene;
  for (int n = 1; n <= strip_; ++n)
    if (engine::Object* p = scene.Find(StripPicture(n))) p->x = pos_[n - 1];
  ShowStripWindow();
}

// ---- entering and leaving ----

void HoFrame::TakeFirstInputs() {
  if (!sliding) return;
  // On a sliding strip the objects past the window can't be tapped at first. StripFind gives input
  // back to one of them with each find, as its picture comes into view.
  for (int n = kWindow + 1; n <= strip_; ++n)
    if (engine::Object* o = engine().scene.Find(Obj(n))) o->input = false;
}

Json HoFrame::Rows() {
  Json rows = Json::array();
  for (int n = 1; n <= strip_; ++n)
    game.interface.TaskPanelTaskAdd(rows, TaskName(n), 1, 0, Json::array({Json::array({Obj(n)})}));
  return rows;
}

void HoFrame::PreOpen() {
  auto& e = engine();
  game.cmn.InterfaceSetVisible(true);
  // A replay starts over: the objects are bound again, the strip goes back to its first places,
  // and the hook is told the scene's name. The exit room is visited only in normal play.
  if (Replay()) {
    BindFinds();
    ResetStrip();
    OnReplay();
    e.modules.CallNamed(kReplayHook, {Json(Name())});
  } else {
    VisitExitRoom(game, exit_);
  }
  FirstOpening(game, short_);
  // An event not yet started makes this the first entry, so the search is set up and the hidden
  // tasks lose their input; later visits must not do that again.
  if (!game.cmn.IsEventStart(WinEvent())) {
    game.cmn.InitHo(short_);
    TakeFirstInputs();
    OnFirstEntry();
  } else {
    OnLaterEntry();
  }
  ShowStripWindow();
  Json rows = Rows();
  AfterRows();
  game.int_.TaskPanelShow(rows, "");
  ShowPage();
  // Comes after TaskPanelShow, since it hides the frame and text of a panel that has to be filled
  // first.
  if (OwnPanelNow()) SwitchToOwnPanel();
}

void HoFrame::SwitchToOwnPanel() {
  // Close gives this input back, whether or not the scene used its own panel.
  if (engine::Object* inv = engine().scene.Find(kInventoryStrip)) inv->input = false;
  CoverRows();
}

bool HoFrame::PanelHoldsList() {
  const engine::Object* p = engine().scene.Find(Panel());
  return p && !p->children.empty();
}

void HoFrame::CoverRows() {
  auto& e = engine();
  // A panel of the scene's own that holds no list of its own would only hide the rows under an empty frame: the
  // panel's rows stay the scene's list then.
  if (!PanelHoldsList() || !e.scene.Exists(kPanelSlide)) return;
  for (const char* o : {kPanelFrame, kPanelText})
    if (engine::Object* x = e.scene.Find(o)) x->alpha = 0;
  engine::Object& panel = e.scene.At(Panel());
  // A panel already hanging on the slide is left as it is. Going on would save the moved position
  // as its home and shift it a second time.
  if (panel.parent && panel.parent->name == kPanelSlide) return;
  panel_home_ = engine::Point{panel.x, panel.y};
  // The scene lays its panel out on its own screen; it slides with the task panel and stands there once the
  // task panel is in.
  if (!e.scene.AttachInPlace(Panel(), kPanelSlide)) return;
  const engine::Object& slide = e.scene.At(kPanelSlide);
  // Attaching keeps the panel where it is on the screen, but the slide still has to travel. If it
  // stands 200 above kShownY in value, the panel gets 200 added, and the slide's move to kShownY
  // brings it back to where the scene laid it out.
  panel.y += slide.y - IntTaskPanelImpl::kShownY;
}

void HoFrame::UncoverRows() {
  auto& e = engine();
  for (const char* o : {kPanelFrame, kPanelText})
    if (engine::Object* x = e.scene.Find(o)) x->alpha = 1;
  engine::Object* panel = e.scene.Find(Panel());
  // The panel is moved back only if it still hangs on the slide; one that was never attached, or
  // is gone, keeps its place.
  if (!panel || !e.scene.Exists(Name()) || !panel->parent || panel->parent->name != kPanelSlide) return;
  e.scene.Attach(Panel(), Name());
  if (panel_home_) {
    panel->x = panel_home_->x;
    panel->y = panel_home_->y;
  }
}

void HoFrame::Open() {
  // A replay is not counted as a passing of the scene, so its start is not reported.
  if (!Replay()) game.rules.PassingHoStart();
  game.rules.StopMusEnv(false);
  game.cmn.StopAllEnv(Ambience(), true);
  game.cmn.PlayAudio("env", Ambience(), 1, 0, std::nullopt);
  game.cmn.PlayAudio("mus", kMusic, 1, 1, std::nullopt);
  OnOpen();
}

void HoFrame::PreClose() {
  game.int_.TaskPanelHide();
  game.cmn.StopAudio("mus", kMusic, 0.5);
}

void HoFrame::Close() {
  auto& e = engine();
  game.rules.PassingHoStop();
  UncoverRows();
  if (engine::Object* inv = e.scene.Find(kInventoryStrip)) inv->input = true;
  game.rules.PlayMusEnv();
  OnClose();
}

// Keeps further taps out between the last find and the win. Win lets this lock go itself only when
// there is no picture to show.
void HoFrame::HoComplete() { game.int_.Lock(true); }

void HoFrame::Win() {
  const std::string picture = "spr_" + short_ + "_win";
  if (engine().scene.Exists(picture)) {
    game.interface.DialogHoShow("");
    return;
  }
  // No won dialog can open: the win goes on as its close would, with input let through.
  engine().log.Write("Hidden-object scene " + Name() + ": no win picture " + picture);
  game.int_.Lock(false);
  game.rules.DialogHo_Hide();
}

// ---- finding ----

void HoFrame::RecordFind(const std::string& object, const std::string& task) {
  game.cmn.HoTaskFind(object, task, "", false, false);
  game.rules.PassingHoCheck();
}

// Asked after the find is recorded: the first find gives kWindow + 1, which is the first object
// whose input TakeFirstInputs took. The result can lie past the strip, and StripFind checks for
// that.
int HoFrame::NextTask() { return kWindow + static_cast<int>(Found().size()); }

void HoFrame::Find(int task) {
  if (task < 1 || task > strip_ || IsFound(task) || !MayFind(task)) return;
  BeforeFind(task);
  // The find is saved before the strip moves, so NextTask counts it and a second tap on the same
  // object is turned down by IsFound.
  RecordFind(Obj(task), TaskName(task));
  if (sliding) StripFind(task, NextTask());
  AfterFindStarted(task);
}

void HoFrame::StripFind(int task, int next) {
  auto& e = engine();
  game.int_.Lock(true);
  // Runs once the picture has faded. pos_ takes the new places as the slide starts, so
  // ShowStripWindow already shows the picture coming in from the right while it moves. The lock
  // lasts kFade + kSlide = 1.5 in all.
  auto moved = [this, task, next] {
    auto& eng = engine();
    for (int m = task + 1; m <= strip_; ++m) {
      const double old = pos_[m - 1];
      pos_[m - 1] -= kSlot;
      if (const engine::Object* p = eng.scene.Find(StripPicture(m)))
        eng.anim.Play(StripPicture(m),
                      engine::Keyframes::Of(engine::Prop::Pos, 3, {{0, {old, p->y}}, {kSlide, {pos_[m - 1], p->y}}}));
    }
    ShowStripWindow();
    game.cmn.WaitAndRun(Action("ho_" + short_ + "_strip_unlock", [this] { game.int_.Lock(false); }), kSlide);
    if (next <= strip_ && !IsFound(next) && MayEnter(next))
      if (engine::Object* o = eng.scene.Find(Obj(next))) o->input = true;
  };
  if (e.scene.Exists(StripPicture(task)))
    e.anim.Play(StripPicture(task), engine::Keyframes::Of(engine::Prop::Alpha, 3, {{0, 1}, {0.5, 1}, {kFade, 0}}),
                moved);
  else
    game.cmn.DelayFunc(kFade, moved, "", "tmr_" + short_ + "_strip");
}

// ---- flights into slots ----

void HoFrame::FlyToSlot(int task, const std::string& target, const std::string& sound) {
  auto& e = engine();
  const std::string obj = Obj(task);
  // A flight needs both ends in the scene and a task still open. After that flights_ may still
  // refuse an object, and nothing has been changed by then.
  if (task < 1 || task > strip_ || IsFound(task) || !e.scene.Exists(obj) || !e.scene.Exists(target)) return;
  if (!flights_.Start(obj)) return;
  const char* layer = engine::Scene::kTransporter;
  // Both ends are measured on the transporter layer, the one the object flies on, so the curve is
  // in a single set of coordinates.
  const engine::Point from = e.scene.PositionIn(obj, layer);
  if (std::find(in_flight_.begin(), in_flight_.end(), obj) == in_flight_.end()) in_flight_.push_back(obj);
  if (!sound.empty()) game.cmn.PlayAudio("sfx", sound, 0, 0, std::nullopt);
  e.scene.AttachInPlace(obj, layer);
  e.scene.At(obj).input = false;
  const engine::Point to = e.scene.PositionIn(target, layer);
  game.int_.Lock(true);
  game.cmn.CubicInterpolation(obj, 0, SlotFlights::kStep, SlotFlights::Curve(from, to),
                              [this, task, target, to] { Land(task, target, to); });
}

void HoFrame::ReleaseFlight(const std::string& object) {
  // A won scene's lock belongs to the win.
  if (flights_.End(object) && !game.cmn.IsEventDone(WinEvent())) game.int_.Lock(false);
}

void HoFrame::Land(int task, const std::string& target, engine::Point to) {
  auto& e = engine();
  const std::string obj = Obj(task);
  // The player left during the flight: the object goes back to its home at 0, 0 and the find is
  // not recorded. It stays in in_flight_, so ReturnInterrupted can still give it back its alpha
  // and input.
  if (game.room.GetCurrent() != Name()) {
    if (e.scene.Exists(obj) && e.scene.Attach(obj, FlightHome())) {
      engine::Object& o = e.scene.At(obj);
      o.x = o.y = 0;
    }
    ReleaseFlight(obj);
    return;
  }
  std::erase(in_flight_, obj);
  // Saved on landing and not at the tap, so an interrupted flight leaves the task open to be found
  // again.
  RecordFind(obj, TaskName(task));
  if (const engine::Object* o = e.scene.Find(obj))
    e.anim.Play(obj, engine::Keyframes::Of(engine::Prop::Pos, 0, {{0, {o->x, o->y}}, {0.1, {to.x, to.y}}}));
  if (e.scene.Exists(target))
    e.anim.Play(target, engine::Keyframes::Of(engine::Prop::Alpha, 0, {{0, 0.3}, {0.5, 1.0}}));
  OnLanded(task);
  // The flight is released before the strip moves, so another object can be tapped during the
  // slide; ShiftStrip's late unlock allows for that.
  auto faded = [this, task, obj] {
    ReleaseFlight(obj);
    ShiftStrip(task);
  };
  if (e.scene.Exists(StripPicture(task)))
    e.anim.Play(StripPicture(task), engine::Keyframes::Of(engine::Prop::Alpha, 3, {{0, 1}, {0.5, 1}, {kFade, 0}}),
                faded);
  else
    game.cmn.DelayFunc(kFade, faded, "", "tmr_" + short_ + "_landing");
}

void HoFrame::ShiftStrip(int task) {
  auto& e = engine();
  // Only later pictures move, from their current places, so finds in any order add up: a picture
  // behind two landed tasks ends two slots to the left.
  for (int m = task + 1; m <= strip_; ++m) {
    const double old = pos_[m - 1];
    pos_[m - 1] -= kSlot;
    if (const engine::Object* p = e.scene.Find(StripPicture(m)))
      e.anim.Play(StripPicture(m),
                  engine::Keyframes::Of(engine::Prop::Pos, 3, {{0, {old, p->y}}, {kSlide, {pos_[m - 1], p->y}}}));
  }
  // A flight tapped since the first release holds the lock now: only a lock no flight holds is let go.
  game.cmn.WaitAndRun(Action("ho_" + short_ + "_shift_unlock",
                             [this] {
                               if (flights_.MayReleaseLate() && !game.cmn.IsEventDone(WinEvent()))
                                 game.int_.Lock(false);
                             }),
                      kSlide);
}

// The counterpart of HideInFlight: interrupted objects can be seen and tapped again. The list is
// emptied at the end, so a second call does nothing.
void HoFrame::ReturnInterrupted() {
  for (const std::string& obj : in_flight_)
    if (engine::Object* o = engine().scene.Find(obj)) {
      o->alpha = 1;
      o->input = true;
    }
  in_flight_.clear();
}

// The list is kept, because ReturnInterrupted needs it to know which objects to show again.
void HoFrame::HideInFlight() {
  for (const std::string& obj : in_flight_)
    if (engine::Object* o = engine().scene.Find(obj)) o->alpha = 0;
}

}  // namespace curio::game
