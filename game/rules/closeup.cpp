#include "game/rules/closeup.hpp"

#include "engine/engine.hpp"
#include "game/rules/common_impl.hpp"
#include "game/shell/track.hpp"
#include "game/shell/mod_common.hpp"
#include "game/shell/reach.hpp"

namespace curio::game {

namespace {
constexpr double kTime = 0.3;
constexpr int kEase = 3;
constexpr const char* kBbtPrefix = "bbt_";
const Point kCanvasMiddle{512, 384};
// The note's input area covers the whole widest screen around the canvas middle, wherever the picture ends.
constexpr double kNoteInputW = 1366, kNoteInputH = 768;
const engine::Rect kZoomInputRect{-1000, -1000, 2000, 2000};
// While a note is enlarged this shield over the interface's controls takes every tap and hands it to the note:
// nothing behind the note, in the room or on the interface, is reached until it shrinks back. Dialogs, captions
// and the input lock stand above it. The hint button alone is let through: its rule points at the open note.
constexpr const char* kNoteShield = "obj_closeup_note_shield";
constexpr const char* kHintButton = "obj_int_button_hint_button";
constexpr int kNoteShieldZ = 23;
const engine::Rect kNoteShieldRect{-171, 0, 1366, 768};

Json Pos(Point p) { return Json{{"pos_x", p.x}, {"pos_y", p.y}}; }
Point PosOf(const Json& j) { return {state::Num(j, "pos_x"), state::Num(j, "pos_y")}; }

// A note's small picture and its shadow are optional: a missing one is passed over without a log line.
void FadeTo(engine::Engine& e, const std::string& name, double from, double to) {
  if (e.scene.Exists(name)) e.anim.Fade(name, from, to, kTime);
}

void SetLook(engine::Engine& e, const std::string& name, double alpha, bool input) {
  if (engine::Object* o = e.scene.Find(name)) {
    o->alpha = alpha;
    o->input = input;
  }
}
}  // namespace

void CloseupRules::Init() {
  Cmn& c = game_.cmn;
  c.NoteScale = [this](const std::vector<std::string>& p, bool bbt, std::optional<Point> s, std::optional<Point> f) {
    NoteScale(p, bbt, s, f);
  };
  c.NoteScaleEnd = [this](const std::vector<std::string>& p, bool close_zz) { NoteScaleEnd(p, close_zz); };
  c.NoteScaleEndAll = [this](bool close_zz) { NoteScaleEndAll(close_zz); };
  c.ZZScale = [this](const std::vector<std::string>& p, std::optional<Point> s, const std::string& bbt,
                     const std::string& sfx, bool lock) { ZZScale(p, s, bbt, sfx, lock); };
  c.ZZScaleEnd = [this](const std::vector<std::string>& p, bool close_zz, bool lock) { ZZScaleEnd(p, close_zz, lock); };
  c.ApplyObj = [this](const std::string& item, const std::string& area) { return ApplyObj(item, area); };
  game_.common.ApplyObj = [this](const std::string& item, const std::string& area) { return ApplyObj(item, area); };
  saved_start_.reset();
  saved_finish_.reset();
  Shield({});
}

std::string CloseupRules::RoomKey() const { return Common::GetObjectName(game_.room.GetCurrent()); }

Point CloseupRules::Middle() const {
  const bool layered = !game_.cmn.current_zz.empty() || !game_.int_.GetCurrentInv().empty();
  return layered ? Point{0, 0} : kCanvasMiddle;
}

void CloseupRules::Fly(const std::string& big, Point from, Point to, double scale_from, double scale_to,
                       std::function<void()> on_end) {
  auto& e = game_.engine;
  if (!e.scene.Exists(big)) {
    if (on_end) on_end();
    return;
  }
  engine::Keyframes pos{engine::Prop::Pos, {}};
  pos.Add(0, 0, {from.x, from.y}).Add(kTime, kEase, {to.x, to.y});
  engine::Keyframes scale{engine::Prop::Scale, {}};
  scale.Add(0, 0, {scale_from, scale_from}).Add(kTime, kEase, {scale_to, scale_to});
  e.anim.Play(big, pos);
  e.anim.Play(big, scale, std::move(on_end));
}

// ---- notes ----

void CloseupRules::NoteScale(const std::vector<std::string>& pictures, bool bbt, std::optional<Point> start,
                             std::optional<Point> finish) {
  if (pictures.empty()) return;
  auto& e = game_.engine;
  const std::string room = RoomKey();
  const std::string& small = pictures.front();
  const std::string big = "obj_" + Common::GetObjectName(small) + "_big";
  const std::string shadow = small + "_shadow";

  const Point middle = Middle();
  Point target = finish.value_or(middle);
  Point from = start.value_or(Point{});
  if (!start) {
    if (const engine::Object* p = e.scene.Find(small)) from = {p->x, p->y};
  }
  const bool enlarged = note_.contains(room);
  if (enlarged && saved_start_ && saved_finish_) {
    from = *saved_start_;
    target = *saved_finish_;
  } else {
    saved_start_ = from;
    saved_finish_ = target;
  }
  Sfx(game_, kPaperSound);

  const std::vector<std::string> list = pictures;
  if (!enlarged) {
    game_.int_.Lock(true);
    note_["current"] = list;
    note_["scale"] = Pos(from);
    FadeTo(e, small, 1, 0);
    FadeTo(e, shadow, 1, 0);
    if (engine::Object* b = e.scene.Find(big)) {
      b->alpha = 1;
      b->visible = true;
      b->input = true;
      b->input_rect = engine::Rect{-kNoteInputW / 2 + (middle.x - target.x), -kNoteInputH / 2 + (middle.y - target.y),
                                   kNoteInputW, kNoteInputH};
      // The enlarged note covers the screen: a tap on it shrinks it back, unless its room binds that tap itself.
      if (!b->triggers.count(engine::Trigger::Down)) {
        Game& g = game_;
        engine::Scene::Bind(*b, engine::Trigger::Down, engine::Handler([&g, list](const engine::PointerEvent&) {
          g.cmn.NoteScale(list, false, std::nullopt, std::nullopt);
          return Json();
        }));
      }
    }
    Fly(big, from, target, 0, 1, [this, list, bbt, small] {
      if (bbt) game_.cmn.ShowBbt(kBbtPrefix + Common::GetObjectName(small), 1, false);
      NoteScaleEnd(list, false);
    });
    return;
  }
  game_.int_.Lock(true);
  note_["current"] = nullptr;
  FadeTo(e, small, 0, 1);
  FadeTo(e, shadow, 0, 1);
  const Json* back = state::Find(note_, "scale");
  Fly(big, target, back ? PosOf(*back) : from, 1, 0, [this, list] { NoteScaleEnd(list, false); });
}

void CloseupRules::NoteScaleEnd(const std::vector<std::string>& pictures, bool close_zz) {
  if (pictures.empty()) return;
  auto& e = game_.engine;
  if (!close_zz) game_.int_.Lock(false);
  const std::string room = RoomKey();
  const std::string big = "obj_" + Common::GetObjectName(pictures.front()) + "_big";
  if (!note_.contains(room) && !close_zz) {
    note_[room] = room;
    note_["big_pic"] = big;
    if (engine::Object* b = e.scene.Find(big)) b->input = true;
    Shield(big);
    return;
  }
  note_.erase(room);
  note_.erase("big_pic");
  Shield({});
  for (const std::string& small : pictures) {
    const std::string large = "obj_" + Common::GetObjectName(small) + "_big";
    // A reset while an animation still runs must not let that animation's end enlarge the note again.
    e.anim.StopAll(large);
    e.anim.StopAll(small);
    e.anim.StopAll(small + "_shadow");
    SetLook(e, small, 1, true);
    SetLook(e, large, 0, false);
    if (engine::Object* s = e.scene.Find(small + "_shadow")) s->alpha = 1;
  }
}

void CloseupRules::Shield(const std::string& big) {
  auto& e = game_.engine;
  if (big.empty()) {
    if (engine::Object* s = e.scene.Find(kNoteShield)) {
      s->input = false;
      s->user = Json();
    }
    return;
  }
  if (!e.scene.Exists(engine::Scene::kInterface)) return;
  if (!e.scene.Exists(kNoteShield)) {
    engine::Object& s = e.scene.Create(kNoteShield, engine::Scene::kInterface);
    s.rect = kNoteShieldRect;
    s.z = kNoteShieldZ;
    // The shield outlives these rules when the rules start again (a new game on the same interface): its press
    // finds the rules that stand at the time.
    Game* g = &game_;
    e.scene.Bind(kNoteShield, engine::Trigger::Down, engine::Handler([g](const engine::PointerEvent& ev) {
                   auto* rules = g->engine.modules.Get<CommonImpl>(CommonImpl::kName);
                   return rules && rules->closeups ? rules->closeups->PassToNote(ev.x, ev.y) : Json();
                 }));
  }
  engine::Object& shield = e.scene.At(kNoteShield);
  shield.input = true;
  // Where it hands a press on, for its own press below and for everything that asks what a finger reaches.
  shield.user = Json{{kHandsOn, Json{{"through", Json::array({big, kHintButton})}, {"rest", big}}}};
}

Json CloseupRules::PassToNote(double x, double y) {
  auto& e = game_.engine;
  engine::Object* shield = e.scene.Find(kNoteShield);
  const Json* name = state::Find(note_, "big_pic");
  engine::Object* big = name && name->is_string() ? e.scene.Find(name->get<std::string>()) : nullptr;
  if (shield) shield->input = false;
  // A note left behind by a room switch holds nothing any more: the tap goes where it falls.
  if (!big || !big->visible || !note_.contains(RoomKey())) {
    if (engine::Object* under = e.scene.PickAt(x, y)) return e.scene.Fire(under->name, engine::Trigger::Down, x, y);
    return Json();
  }
  if (shield) shield->input = true;
  const engine::Object* to = shield ? HandedTo(e, *shield, {x, y}) : big;
  return to ? e.scene.Fire(to->name, engine::Trigger::Down, x, y) : Json();
}

void CloseupRules::NoteScaleEndAll(std::optional<bool> close_zz) {
  const Json* current = state::Find(note_, "current");
  if (!current || !current->is_array()) return;
  std::vector<std::string> list;
  for (const Json& p : *current)
    if (p.is_string()) list.push_back(p.get<std::string>());
  note_["current"] = nullptr;
  NoteScaleEnd(list, close_zz.value_or(false));
}

void CloseupRules::NoteScaleForcibly() {
  const Json* current = state::Find(note_, "current");
  if (!current || !current->is_array()) return;
  std::vector<std::string> list;
  for (const Json& p : *current)
    if (p.is_string()) list.push_back(p.get<std::string>());
  NoteScale(list, false, std::nullopt, std::nullopt);
}

// ---- zoom pictures ----

void CloseupRules::ZZScale(const std::vector<std::string>& pictures, std::optional<Point> start, const std::string& bbt,
                           const std::string& sfx, bool lock) {
  if (pictures.empty()) return;
  auto& e = game_.engine;
  const std::string room = RoomKey();
  const std::string& small = pictures.front();
  const std::string big = "spr_" + Common::GetObjectName(small) + "_big";
  const Point target = Middle();
  Point from = start.value_or(Point{});
  if (!start) {
    if (const engine::Object* p = e.scene.Find(small)) from = {p->x, p->y};
  }
  Sfx(game_, sfx.empty() ? std::string(kPaperSound) : sfx);
  const std::vector<std::string> list = pictures;
  if (!zz_note_.contains(room)) {
    game_.int_.Lock(true);
    zz_note_["scale"] = Pos(from);
    FadeTo(e, small, 1, 0);
    if (engine::Object* b = e.scene.Find(big)) {
      b->alpha = 1;
      b->visible = true;
      b->input = true;
      b->input_rect = kZoomInputRect;
    }
    Fly(big, from, target, 0, 1, [this, list, bbt, lock] {
      if (!bbt.empty()) game_.cmn.ShowBbt(bbt, 1, false);
      ZZScaleEnd(list, false, lock);
    });
    return;
  }
  game_.int_.Lock(true);
  FadeTo(e, small, 0, 1);
  const Json* back = state::Find(zz_note_, "scale");
  Fly(big, target, back ? PosOf(*back) : from, 1, 0, [this, list, lock] { ZZScaleEnd(list, false, lock); });
}

void CloseupRules::ZZScaleEnd(const std::vector<std::string>& pictures, bool close_zz, bool lock) {
  if (pictures.empty()) return;
  auto& e = game_.engine;
  if (!lock && !close_zz) game_.int_.Lock(false);
  const std::string room = RoomKey();
  const std::string& small = pictures.front();
  const std::string big = "spr_" + Common::GetObjectName(small) + "_big";
  if (!zz_note_.contains(room) && !close_zz) {
    zz_note_[room] = room;
    if (engine::Object* b = e.scene.Find(big)) b->input = true;
    return;
  }
  zz_note_.erase(room);
  e.anim.StopAll(big);
  e.anim.StopAll(small);
  SetLook(e, small, 1, true);
  SetLook(e, big, 0, false);
}

// ---- the drop test ----

bool CloseupRules::ApplyObj(const std::string& item, const std::string& area) {
  auto& e = game_.engine;
  if (game_.subroom.look.Animating() || game_.subroom.IsMoving()) return false;
  const std::string place = game_.cmn.current_zz.empty() ? game_.room.GetCurrent() : game_.cmn.current_zz;
  if (place.empty() || !e.scene.Exists(item) || !e.scene.Exists(area)) return false;
  // Only the area's own place counts: a room's gate is not hit while a zone is open over it, nor a zone's
  // use place once the zone has closed.
  bool inside = false;
  for (std::string p = e.scene.ParentName(area); !p.empty(); p = e.scene.ParentName(p)) {
    if (p == place) {
      inside = true;
      break;
    }
  }
  if (!inside || !e.scene.HitTest(item, area)) return false;
  if (!game_.int_.GetCurrentInv().empty()) return false;
  if (note_.contains(RoomKey())) return false;
  game_.interface.DialogTaskHide();
  return true;
}

}  // namespace curio::game
