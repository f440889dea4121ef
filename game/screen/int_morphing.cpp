/*
 * Runs the rooms' morphing collectibles and the banner that counts those found. MorphRandomState
 * puts up one of a room's two pictures and Arm starts its timer; the timer's end calls Swap, which
 * cross-fades the pictures and arms the timer again. A click goes to GetMorphObject, which locks
 * the interface, saves the new count and plays the pick-up; EndStep then unlocks, and the banner
 * runs through SlideIn, Roll and HideAnimMorphing. `left_` and `right_` are part of the digit
 * sprites' names and must match the sprites in the scene.
 */
#include "game/screen/int_morphing.hpp"

#include <memory>

#include "game/screen/mod_interface_impl.hpp"
#include "game/shell/saved_state.hpp"
#include "game/shell/track.hpp"
#include "game/widgets/widget_kinds.hpp"
#include "game/widgets/widget_util.hpp"

namespace curio::game {

namespace {
constexpr double kSwapTime = 0.6, kPickTime = 1.4, kFrameHold = 1.2, kSlideTime = 0.6, kRollTime = 0.5;
constexpr double kStay = 3;
constexpr const char* kFrameFx = "assets/levels/common/fx/pfx_morphing";
constexpr const char* kDissolveFx = "assets/interface/resources/effects_ho_hint";
constexpr const char* kFigures = "assets/interface/resources/morphing/numbers/";
constexpr const char* kPickSound = "audio/aud_morphing";
constexpr const char* kShowSound = "audio/aud_clue_show";
constexpr const char* kCounterSound = "audio/aud_counter";
constexpr const char* kHideSound = "audio/aud_clue_hide";
constexpr const char* kTutorialPage = "tutorial_morphing_popup";
constexpr const char* kRecord = "morphings";
constexpr const char* kNoObject = "нет объекта ";
// The rules' count of a morphing collectible found outside the timed search.
constexpr const char* kCount = "common_impl.CountGetMorphCollect";

// Callbacks capture the Game and look the widget up here when they run, instead of keeping `this`.
// The result can be null, so test it before use.
IntMorphing* Live(Game& g) { return g.engine.modules.Get<IntMorphing>(IntMorphing::kName); }

std::string Timer(const std::string& room) { return "tmr_" + room + "_morphobject"; }

// An x slide of the banner's body, keeping its y.
void SlideX(engine::Engine& e, double from, double to, int kind, std::function<void()> end) {
  engine::Object* body = e.scene.Find(IntMorphing::kBody);
  const double y = body ? body->y : 0;
  engine::Keyframes k{engine::Prop::Pos, {}};
  k.Add(0, kind, {from, y}).Add(kSlideTime, kind, {to, y});
  e.anim.Play(IntMorphing::kBody, k, std::move(end));
}
}  // namespace

IntMorphing::IntMorphing(Game& game) : Widget(game, kName) {}

// Objects are created where the scene lacks them and reused otherwise, so the body gets its start
// at kOut on creation alone.
void IntMorphing::Init(int z) {
  auto& e = engine();
  auto& scene = e.scene;
  const std::string& root = game.interface.originhub;
  if (!scene.Exists(Name())) scene.Create(Name(), root);
  scene.Attach(Name(), root);
  Game& g = game;
  Subscribe(Command_Interface_UpdateTextures, [&g](const Json&) {
    if (auto* w = Live(g)) w->Place();
  });
  scene.At(Name()).alpha = 0;
  scene.At(Name()).z = z;
  if (!scene.Exists(kBody)) scene.Create(kBody, Name()).x = kOut;
  if (!scene.Exists(kNumbers)) scene.Create(kNumbers, kBody);
  if (!scene.Exists(kHideTimer)) e.timers.Create(kHideTimer, "cmn_timers");
  if (scene.Exists("cmn_timers")) scene.Attach(kHideTimer, "cmn_timers");
  scene.Bind(kHideTimer, engine::Trigger::End, engine::Handler([&g](const engine::PointerEvent&) {
               if (auto* w = Live(g)) w->HideAnimMorphing();
               return Json();
             }));
  widget_util::OnPointer(scene, kBack, engine::Trigger::Down, [&g] {
    if (auto* w = Live(g)) w->HideAnimMorphing();
  });
  Place();
  show_ = false;
  OptionalIntOps& i = OptionalInt(game);
  i.GetMorphObject = [&g](const std::string& sprite) {
    if (auto* w = Live(g)) w->GetMorphObject(sprite);
  };
  i.MorphRandomState = [&g](const std::string& room, const std::string& collectible) {
    if (auto* w = Live(g)) w->MorphRandomState(room, collectible);
  };
  i.InitMorphRandomState = [&g](int chapter) {
    if (auto* w = Live(g)) w->InitMorphRandomState(chapter);
  };
  i.HideAnimMorphing = [&g] {
    if (auto* w = Live(g)) w->HideAnimMorphing();
  };
  i.GetMorphingShow = [&g] {
    auto* w = Live(g);
    return w && w->GetMorphingShow();
  };
}

void IntMorphing::Place() {
  auto& e = engine();
  if (engine::Object* root = e.scene.Find(Name())) root->x = -widget_util::WideOffset(e);
}

const morphing::Collectible* IntMorphing::CollectibleIn(const std::string& room) const {
  auto it = rooms_.find(room);
  return it == rooms_.end() ? nullptr : &it->second.state;
}

// Takes the collectible's numbers from the first child of each listed room's container. A room
// whose container is missing, empty or starts with an unparsable name is logged and skipped, and
// the rest still start. For room "hall" and numbers 1 and 2 the clickable sprites are "spr_hall_",
// the tag, then "_1_2_beg" and "_1_2_end".
void IntMorphing::InitMorphRandomState(int chapter) {
  auto it = rooms.find(chapter);
  if (it == rooms.end()) return;
  auto& scene = engine().scene;
  Game& g = game;
  for (const std::string& room : it->second) {
    const std::string container = "obj_" + room + "_morphobject";
    const auto children = scene.Exists(container) ? scene.Children(container) : std::vector<std::string>{};
    const auto numbers = children.empty() ? std::nullopt : morphing::Parse(children.front());
    if (!numbers) {
      engine().log.Write(kNoObject + container);
      continue;
    }
    const std::string name = std::string(morphing::kTag) + "_" + numbers->chapter + "_" + numbers->number;
    MorphRandomState("rm_" + room, name);
    // Either picture can be the one shown, so both get the handler; their input flags decide which
    // one takes the click.
    for (const char* state : {"_beg", "_end"}) {
      const std::string sprite = "spr_" + room + "_" + name + state;
      widget_util::OnPointer(scene, sprite, engine::Trigger::Down, [&g, sprite] {
        if (auto* w = Live(g)) w->GetMorphObject(sprite);
      });
    }
  }
}

// Accepts the room as "rm_hall" or "hall". Nothing changes if the picture drawn by lot is missing
// from the scene, while its counterpart may be absent.
void IntMorphing::MorphRandomState(const std::string& room_name, const std::string& collectible) {
  auto& e = engine();
  const std::string room = Contains(room_name, "rm") ? game::ShortName(room_name) : room_name;
  const bool beg = e.random.Int(0, 1) == 0;
  const std::string base = "spr_" + room + "_" + collectible;
  const std::string shown = base + (beg ? "_beg" : "_end"), hidden = base + (beg ? "_end" : "_beg");
  engine::Object* s = e.scene.Find(shown);
  if (!s) return;
  Room& r = rooms_[room];
  if (r.state.phase() == morphing::Collectible::Phase::Picked || r.state.phase() == morphing::Collectible::Phase::Gone)
    r.state = morphing::Collectible{};
  r.beg = base + "_beg";
  r.end = base + "_end";
  s->alpha = 1;
  s->input = true;
  if (engine::Object* h = e.scene.Find(hidden)) {
    h->alpha = 0;
    h->input = false;
  }
  r.state.Start(beg);
  // A room keeps the timer it has, running as it runs.
  if (!e.scene.Exists(Timer(room)) && e.scene.Exists("rm_" + room)) {
    e.timers.Create(Timer(room), "rm_" + room);
    Arm(room);
  }
}

// Sets a new random interval before each swap. A missing timer ends the cycle: GetMorphObject
// deletes it on pick-up, so a later call here does nothing.
void IntMorphing::Arm(const std::string& room) {
  auto& e = engine();
  const std::string timer = Timer(room);
  engine::Object* o = e.scene.Find(timer);
  if (!o) return;
  Game& g = game;
  engine::Scene::Bind(*o, engine::Trigger::End, engine::Handler([&g, room](const engine::PointerEvent&) {
    if (auto* w = Live(g)) w->Swap(room);
    return Json();
  }));
  e.timers.SetTime(timer, e.random.Int(morphing::kIntervalMin, morphing::kIntervalMax));
  e.timers.Play(timer);
}

void IntMorphing::Swap(const std::string& room) {
  auto it = rooms_.find(room);
  if (it == rooms_.end() || !it->second.state.BeginSwap()) return;
  auto& e = engine();
  Room& r = it->second;
  const std::string out = r.state.BegShown() ? r.beg : r.end;
  const std::string in = r.state.BegShown() ? r.end : r.beg;
  widget_util::SetInput(e, out, false);
  widget_util::SetInput(e, in, false);
  e.anim.Fade(out, 1, 0, kSwapTime, 0);
  Game& g = game;
  e.anim.Fade(in, 0, 1, kSwapTime, 0, [&g, room, in] {
    auto* w = Live(g);
    if (!w) return;
    auto found = w->rooms_.find(room);
    // The phase may have changed during the fade; then input and timer are left alone.
    if (found == w->rooms_.end() || found->second.state.phase() != morphing::Collectible::Phase::Swapping) return;
    found->second.state.EndSwap();
    widget_util::SetInput(g.engine, in, true);
    w->Arm(room);
  });
}

// Leaves before locking when the name is no collectible's or the sprite is missing, because the
// lock taken below is released in EndStep alone.
void IntMorphing::GetMorphObject(const std::string& sprite) {
  auto& e = engine();
  const std::string collectible = morphing::CollectibleOf(sprite);
  if (collectible.empty() || !e.scene.Exists(sprite)) return;
  const std::string event = "get_" + collectible;
  game.int_.Lock(true);
  const std::string room = game::ShortName(game.room.GetCurrent());
  // The current room's timer goes before the effects start, so it can't begin a swap on the
  // collectible being picked up.
  if (e.scene.Exists(Timer(room))) e.scene.Delete(Timer(room));
  for (auto& [name, r] : rooms_)
    if (r.beg == sprite || r.end == sprite) r.state.Pick();
  Json& rec = state::Obj(game.kelm_global(), kRecord);
  // Raised before the animations: SlideIn and Roll read the count back from this record.
  rec["count"] = state::Int(rec, "count") + 1;
  game.cmn.SetEventDone(event);
  widget_util::SetInput(e, sprite, false);

  const Point at = e.scene.PositionIn(sprite, InterfaceWidget_Top_Name);
  const auto numbers = morphing::Parse(sprite);
  const std::string frame =
      "pfx_frame_" + std::string(morphing::kTag) + "_" + (numbers ? numbers->chapter + "_" + numbers->number : "");
  const std::string dissolve = "pfx_hide_" + sprite;
  engine::Object& f = e.particles.Create(frame, kFrameFx, InterfaceWidget_Top_Name);
  f.x = at.x - 50;
  f.y = at.y + 10;
  f.input = false;
  engine::Object& d = e.particles.Create(dissolve, kDissolveFx, InterfaceWidget_Top_Name);
  d.x = at.x;
  d.y = at.y;
  d.active = d.visible = true;
  d.input = false;
  d.more.edit().blend = "2";
  e.particles.SetMask(dissolve, sprite);

  // Both animations end at 1.4 s; whichever ends first runs the end step, once.
  auto ended = std::make_shared<bool>(false);
  Game& g = game;
  auto end_step = [&g, ended, event] {
    if (*ended) return;
    *ended = true;
    if (auto* w = Live(g)) w->EndStep(event);
  };
  e.anim.Fade(sprite, 1, 0, kPickTime, 0, [&g, end_step, dissolve] {
    end_step();
    g.engine.scene.Delete(dissolve);
  });
  // This end, not the fade's, deletes the sprite and moves the state on to Gone.
  e.anim.Play(frame, engine::Keyframes::Of(engine::Prop::Alpha, 0, {{0, 1}, {kFrameHold, 1}, {kPickTime, 0}}),
              [&g, end_step, dissolve, sprite, room] {
                end_step();
                auto& sc = g.engine.scene;
                if (sc.Exists(dissolve)) sc.Delete(dissolve);
                if (sc.Exists(sprite)) sc.Delete(sprite);
                if (auto* w = Live(g))
                  for (auto& [name, r] : w->rooms_)
                    if (r.beg == sprite || r.end == sprite) r.state.Gone();
              });
  Sfx(game, kPickSound);
  game.cmn.TutorialShow(kTutorialPage);
}

void IntMorphing::EndStep(const std::string& event) {
  SlideIn();
  game.int_.Lock(false);
  game.cmn.CallEventHandler(event, "");
  // The rules' counter is optional: it runs when the name resolves and the current program is not
  // "scr".
  if (game.prg.current != "scr" && engine().modules.Resolves(kCount)) engine().modules.CallNamed(kCount);
  Json& rec = state::Obj(game.kelm_global(), kRecord);
  // The record keeps the total and one entry per event side by side, such as {"count": 3, "get_x":
  // {"done": 1}}; an entry already there is left untouched.
  if (!rec.contains(event)) rec[event] = Json{{"done", 1}};
}

// Builds the names from `left_` and `right_`, so it has to run before those change; otherwise the
// old sprites would stay in the scene.
void IntMorphing::DeleteDigits() {
  auto& scene = engine().scene;
  for (const char* which : {"first", "second"}) {
    const std::string l = Digit("left", which, left_), r = Digit("right", which, right_);
    if (scene.Exists(l)) scene.Delete(l);
    if (scene.Exists(r)) scene.Delete(r);
  }
}

// A digit's name and picture can differ: both sprites of a side are named for the new figure,
// while the first one shows the figure to roll from. With a right figure of 4 and a first figure
// of 3, "spr_int_morphing_numbers_right_first_4" shows 3 until Roll replaces it.
void IntMorphing::SlideIn() {
  auto& e = engine();
  DeleteDigits();
  const int v = state::Int(state::Obj(game.kelm_global(), kRecord), "count");
  const morphing::Figures f = morphing::CountFigures(v);
  left_ = f.left;
  right_ = f.right;
  auto digit = [&e](const std::string& name, int figure, double x, int z, double alpha) {
    if (!e.scene.Exists(kNumbers)) return;
    engine::Object& o = e.scene.Create(name, kNumbers);
    o.picture = kFigures + std::to_string(figure);
    o.x = x;
    o.y = 2;
    o.z = z;
    o.alpha = alpha;
    o.input = false;
  };
  digit(Digit("left", "first", left_), f.first_left, -26, 2, 1);
  digit(Digit("right", "first", right_), f.first_right, 22, 2, 1);
  show_ = true;
  e.anim.Stop(kBody, engine::Prop::Pos);
  widget_util::SetAlpha(e, Name(), 1);
  // A hide timer left from an earlier showing would otherwise take the new banner away.
  if (e.scene.Exists(kHideTimer)) e.timers.Stop(kHideTimer);
  Game& g = game;
  SlideX(e, kOut, kIn, 2, [&g] {
    widget_util::SetInput(g.engine, kBody, true);
    if (auto* w = Live(g)) w->Roll();
  });
  Sfx(game, kShowSound);
  Sfx(game, kCounterSound);
}

// Swaps the first digits for the roll strips and, 0.5 s later, the strips for the second digits,
// which wait at alpha 0 until then. The right side rolls each time; the left one when `roll_left`
// is set, and otherwise its first digit stays.
void IntMorphing::Roll() {
  auto& e = engine();
  const int v = state::Int(state::Obj(game.kelm_global(), kRecord), "count");
  const morphing::Figures f = morphing::CountFigures(v);
  auto second = [&e](const std::string& name, int figure, double x) {
    if (!e.scene.Exists(kNumbers) || e.scene.Exists(name)) return;
    engine::Object& o = e.scene.Create(name, kNumbers);
    o.picture = kFigures + std::to_string(figure);
    o.x = x;
    o.y = 2;
    o.alpha = 0;
    o.input = false;
  };
  if (f.roll_left) {
    second(Digit("left", "second", left_), f.left, -26);
    widget_util::SetAlpha(e, Digit("left", "first", left_), 0);
    widget_util::SetAlpha(e, kRollLeft, 1);
  }
  second(Digit("right", "second", right_), f.right, 22);
  widget_util::SetAlpha(e, Digit("right", "first", right_), 0);
  widget_util::SetAlpha(e, kRollRight, 1);
  Game& g = game;
  // Alpha runs from 1 to 1, so nothing visible changes; the animation serves as a 0.5 s delay
  // before the final digits appear.
  e.anim.Play(Name(), engine::Keyframes::Of(engine::Prop::Alpha, 0, {{0, 1}, {kRollTime, 1}}), [&g] {
    auto* w = Live(g);
    if (!w) return;
    auto& en = g.engine;
    widget_util::SetInput(en, kBody, true);
    // A hide during the roll has cleared `show_`, and the stay must not start then. Its 3 s count
    // from here, not from the slide-in.
    if (w->show_ && en.scene.Exists(kHideTimer)) {
      en.timers.SetTime(kHideTimer, kStay);
      en.timers.Play(kHideTimer);
    }
    if (engine::Object* root = en.scene.Find(kName)) {
      root->alpha = 1;
      root->input = true;
    }
    widget_util::SetAlpha(en, kRollLeft, 0);
    widget_util::SetAlpha(en, kRollRight, 0);
    widget_util::SetAlpha(en, Digit("left", "second", w->left_), 1);
    widget_util::SetAlpha(en, Digit("right", "second", w->right_), 1);
  });
}

// Reached from the hide timer, a click on the back and the hook set in Init. It slides out from
// the body's present x, so hiding in mid slide doesn't jump, and the digits are deleted once the
// slide has ended.
void IntMorphing::HideAnimMorphing() {
  auto& e = engine();
  show_ = false;
  e.anim.Stop(kBody, engine::Prop::Pos);
  widget_util::SetInput(e, Name(), false);
  const engine::Object* body = e.scene.Find(kBody);
  const double x = body ? body->x : kOut;
  Game& g = game;
  SlideX(e, x, kOut, 1, [&g] {
    widget_util::SetInput(g.engine, kBody, false);
    if (auto* w = Live(g)) w->DeleteDigits();
  });
  if (e.scene.Exists(kHideTimer)) e.timers.Stop(kHideTimer);
  Sfx(game, kHideSound);
}

}  // namespace curio::game
