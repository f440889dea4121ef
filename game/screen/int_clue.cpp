/*
 * Drives the sliding clue panel: its slots, the flight of a found clue into its slot, the paper
 * with the clue's text, the flashback videos and the final get-out action. Open and Close slide
 * the panel and finish in EndStep, where the Step value picks what follows. Work that must wait
 * for a slide or flight is kept in params_.func_end and started by RunEnd. Slot objects carry
 * state too: a slot counts as filled when its Picture object exists. InitClue builds the objects
 * of one level and has to run before slots are filled or opened, and most animated steps hold the
 * interface lock while they run.
 */
#include "game/screen/int_clue.hpp"

#include <fmt/format.h>

#include "game/screen/clue_rules.hpp"
#include "game/screen/mod_interface_impl.hpp"
#include "game/shell/cursors.hpp"
#include "game/shell/saved_state.hpp"
#include "game/shell/track.hpp"
#include "game/widgets/widget_kinds.hpp"
#include "game/widgets/widget_util.hpp"

namespace curio::game {

namespace {
constexpr const char* kTimers = "cmn_timers";
constexpr const char* kTrail = "assets/interface/resources/hint_effect/pfx_line";
constexpr const char* kBurst = "assets/interface/resources/clue/fx/pfx_change";
constexpr const char* kShowSound = "audio/aud_clue_show";
constexpr const char* kHideSound = "audio/aud_clue_hide";
constexpr const char* kAddSound = "audio/aud_evidence_add_right_panel";
constexpr const char* kMorphSound = "audio/aud_morphing";
constexpr const char* kTypeSound = "audio/aud_type";
constexpr const char* kClickSound = "audio/aud_evidence_right_panel_click";
constexpr const char* kUnclickSound = "audio/aud_evidence_right_panel_unclick";
constexpr const char* kNotGetOut = "bbt_clue_not_getout";
constexpr const char* kNotAvailable = "bbt_clue_not_available";
constexpr const char* kFirstClue = "get_clue1_1";
constexpr double kVideoX = 512, kVideoY = 384, kVideoScale = 1.334;
constexpr double kWideShift = -171;

// Delayed callbacks keep only the Game reference and fetch the widget here when they fire. The
// result can be null, so each caller tests it.
IntClue* Live(Game& g) { return g.engine.modules.Get<IntClue>(IntClue::kName); }

// Keyframes of one property, each row (time, kind, values).
engine::Keyframes K(engine::Prop p, std::initializer_list<std::tuple<double, int, std::vector<double>>> rows) {
  engine::Keyframes k{p, {}};
  for (const auto& [t, kind, v] : rows) k.Add(t, kind, v);
  return k;
}

void SetXY(engine::Object& o, double x, double y) {
  o.x = x;
  o.y = y;
}

// The timer goes under the common timers when that is asked for and they exist, otherwise under
// this widget. A timer that already exists is moved there too, not created twice.
void EnsureTimer(engine::Engine& e, const std::string& name, bool under_common) {
  if (!e.scene.Exists(name)) e.timers.Create(name, under_common && e.scene.Exists(kTimers) ? kTimers : IntClue::kName);
  if (under_common && e.scene.Exists(kTimers)) e.scene.Attach(name, kTimers);
}

// The get-out picture shows through its crop rectangle: its x and width change, its height stays.
void SetCrop(engine::Engine& e, const std::string& name, double x, double w) {
  engine::Object* o = e.scene.Find(name);
  if (!o) return;
  // Starts from the crop already set, or from the whole rectangle if there is none, so the y and
  // height carried over are always valid.
  engine::Rect c = o->more->crop ? *o->more->crop : o->rect;
  c.x = x;
  c.w = w;
  o->more.edit().crop = c;
}

void StopTimer(engine::Engine& e, const std::string& name) {
  if (e.scene.Exists(name)) e.timers.Stop(name);
}

// A one-off wait on a widget timer: rebinding drops the end that was pending.
void After(Game& g, const std::string& timer, double seconds, std::function<void()> fn) {
  auto& e = g.engine;
  if (!e.scene.Exists(timer)) e.timers.Create(timer, IntClue::kName);
  // The function is moved into the handler, so it stays alive until the timer ends, long after the
  // caller has returned.
  e.scene.Bind(timer, engine::Trigger::End, engine::Handler([fn = std::move(fn)](const engine::PointerEvent&) {
                 fn();
                 return Json();
               }));
  e.timers.SetTime(timer, seconds);
  e.timers.Play(timer);
}
}  // namespace

IntClue::IntClue(Game& game) : Widget(game, kName) {
  auto op = [this](const char* name, std::function<void()> fn) {
    Publish(name, [fn = std::move(fn)](const engine::Args&) {
      fn();
      return Json();
    });
  };
  op("Destroy", [] {});
  op("ClueButtonMouseDown", [this] { ClueShow(); });
  // Unlike a press, which toggles, these two act only from the opposite state: a second show on an
  // open panel does nothing.
  op("ClueButtonShow", [this] {
    if (show_ == 0) Show();
  });
  op("ClueButtonHide", [this] {
    if (show_ == 1) Hide();
  });
}

// ---- set-up ----

void IntClue::Init(int z) {
  auto& e = engine();
  auto& scene = e.scene;
  const std::string& root = game.interface.originhub;
  if (!scene.Exists(Name())) scene.Create(Name(), root);
  scene.Attach(Name(), root);
  scene.At(Name()).z = z;
  for (const char* t : {kShowTimer, kHideTimer, kDelayTimer}) EnsureTimer(e, t, true);
  Game& g = game;
  Subscribe(Command_Interface_UpdateTextures, [&g](const Json&) {
    if (auto* w = Live(g)) w->WideScreenUpdate();
  });
  // Hooks up a press and both hover edges of one object. The stored handlers capture the Game
  // reference and the object's name, not this widget; `scene` is used only while binding.
  auto bind = [&g, &scene](const std::string& object, std::function<void(IntClue&)> down) {
    widget_util::OnPointer(scene, object, engine::Trigger::Down, [&g, down] {
      if (auto* w = Live(g)) down(*w);
    });
    widget_util::OnPointer(scene, object, engine::Trigger::Enter, [&g, object] {
      if (auto* w = Live(g)) w->Hover(object, true);
    });
    widget_util::OnPointer(scene, object, engine::Trigger::Leave, [&g, object] {
      if (auto* w = Live(g)) w->Hover(object, false);
    });
  };
  bind(kButton, [](IntClue& w) { w.ClueShow(); });
  bind(kGetOut, [](IntClue& w) { w.GetOut(); });
  for (int i = 1; i <= clue::kSlots; ++i) {
    bind(SlotButton(i), [i](IntClue& w) { w.SlotClick(i); });
    bind(PlayButton(i), [i](IntClue& w) { w.PlayFlashback(i); });
  }
  level_ = 1;
  show_ = 0;
  count_ = 0;
  current_ = 0;
  params_ = {};
  get_out_ = false;
  text_inc_ = {};
  text_out_ = {};
  WideScreenUpdate();

  OptionalIntOps& h = OptionalInt(game);
  h.InitClue = [&g](int level) {
    if (auto* w = Live(g)) w->InitClue(level);
  };
  h.AddProgressClue = [&g](int slot) {
    if (auto* w = Live(g)) w->AddProgressClue(slot);
  };
  h.AddClue = [&g](int close, const std::string& object, Callback on_end) {
    if (auto* w = Live(g)) w->AddClue(close, object, std::move(on_end));
  };
  // Both hooks share one function, so either name leads to ChangeButton.
  h.ShowCluePanel = h.ChangeButton = [&g] {
    if (auto* w = Live(g)) w->ChangeButton();
  };
  h.ClueShow = [&g] {
    if (auto* w = Live(g)) w->ClueShow();
  };
  h.ClueHide = [&g] {
    if (auto* w = Live(g)) w->ClueHide();
  };
}

void IntClue::WideScreenUpdate() {
  auto& e = engine();
  const double offset = widget_util::WideOffset(e);
  if (engine::Object* r = e.scene.Find(Name())) r->x = offset;
  engine::Object* b = e.scene.Find(kButtonRoot);
  if (b) b->x = 512 + offset;
  // The hint goes to 891 only if the button root sits at exactly 512, that is with an offset of 0.
  // An offset of 100 puts the root at 612 and the hint at 991, and a missing root also gives 991.
  if (engine::Object* hint = e.scene.Find(kButtonHint)) hint->x = b && b->x == 512 ? 891 : 991;
}

// The level is used twice in the path: level 2 with leaf "clue_3" gives
// "assets/levels/level2/common_inventory2/clue/clue_3".
std::string IntClue::Resource(const std::string& leaf) const {
  return fmt::format("assets/levels/level{0}/common_inventory{0}/clue/{1}", level_, leaf);
}

// Works in two passes: the first clears what an earlier level left in the slots, the second
// creates this level's outlines, videos and texts. It can thus be called again for another level.
void IntClue::InitClue(int level) {
  auto& e = engine();
  auto& scene = e.scene;
  level_ = level;
  for (int i = 1; i <= clue::kSlots; ++i) {
    // The old pictures have to go, because Fill, AllFound and Hover read their existence as "this
    // clue is found".
    for (const std::string& o : {Outline(i), Picture(i), Flashback(i)})
      if (scene.Exists(o)) scene.Delete(o);
    if (engine::Object* off = scene.Find(PlayOff(i))) {
      off->alpha = 1;
      off->input = false;
    }
    if (engine::Object* play = scene.Find(PlayButton(i))) {
      play->alpha = 0;
      play->input = false;
    }
    widget_util::SetInput(e, SlotButton(i), false);
  }
  count_ = 0;
  widget_util::SetAlpha(e, kCount, 1);
  if (engine::Object* g = scene.Find(kGetOut)) {
    g->x = 0;
    g->input = false;
    g->alpha = 0;
  }
  // The get-out picture is cropped to a width of 80 here; ChangeButton widens it to 250 once all
  // clues are found.
  SetCrop(e, kGetOutPicture, -150, 80);
  if (engine::Object* t = scene.Find(kCountText)) {
    t->text_key.clear();
    t->text = "0/5";
  }
  for (int i = 1; i <= clue::kSlots; ++i) {
    if (scene.Exists(Holder(i))) {
      engine::Object& o = scene.Create(Outline(i), Holder(i));
      o.input = false;
      o.z = 0;
      o.picture.clear();
    }
    // Fill switches play buttons on only up to level 3, so from level 4 the greyed-out ones are
    // hidden as well.
    if (level_ >= 4) {
      widget_util::SetAlpha(e, PlayOff(i), 0);
      widget_util::SetInput(e, PlayOff(i), false);
    }
    // The video hangs under its level's object if the scene has one, otherwise under the general
    // level layer.
    const std::string parent = "level" + std::to_string(level_);
    engine::Object& v = scene.Create(Flashback(i), scene.Exists(parent) ? parent : engine::Scene::kLevel);
    SetXY(v, kVideoX, kVideoY);
    v.sx = v.sy = kVideoScale;
    v.more.edit().resource = Resource(Flashback(i));
    const std::string text = e.strings.Get(fmt::format("str_int_clue_object_definition_{}_{}", level_, i));
    // Slots count from 1 and the arrays from 0, so slot 1 is stored at index 0. The masked text is
    // what the paper shows first; Reveal then replaces it with the plain one.
    text_inc_[static_cast<size_t>(i - 1)] = text;
    text_out_[static_cast<size_t>(i - 1)] = clue::Mask(text);
    widget_util::SetTextKey(e, Caption(i),
                            level_ < 4 ? fmt::format("str_int_clue_object_{}_{}", level_, i)
                                       : fmt::format("str_int_clue_object_ext_{}", i));
  }
}

// ---- slots ----

void IntClue::Fill(int n, bool restore) {
  auto& e = engine();
  auto& scene = e.scene;
  widget_util::SetState(e, kButton, true, true, true);
  if (level_ <= 3) {
    widget_util::SetState(e, PlayButton(n), true, true, true);
    widget_util::SetAlpha(e, PlayButton(n), 1);
    widget_util::SetInput(e, SlotButton(n), true);
  }
  // A slot that already has its picture stops here, so filling it twice refreshes the buttons
  // above but does not raise the count again.
  if (scene.Exists(Picture(n)) || !scene.Exists(Holder(n))) return;
  ++count_;
  engine::Object& p = scene.Create(Picture(n), Holder(n));
  p.alpha = 1;
  p.input = false;
  p.z = 2;
  p.picture = Resource("clue_" + std::to_string(n));
  widget_util::SetAlpha(e, Outline(n), 0);
  if (engine::Object* t = scene.Find(kCountText)) t->text = fmt::format("{} / 5", count_);
  if (restore) {
    widget_util::SetAlpha(e, kButton, 1);
    widget_util::SetAlpha(e, PlayOff(n), 0);
    p.alpha = 1;
    if (scene.Exists(Outline(n))) scene.Delete(Outline(n));
  }
}

void IntClue::AddProgressClue(int slot) {
  // A number outside the slots is ignored; Fill would otherwise build object names from it.
  if (slot >= 1 && slot <= clue::kSlots) Fill(slot, true);
}

void IntClue::AddClue(int close, const std::string& object, Callback on_end) {
  const int n = clue::SlotOfClue(object);
  // An unknown clue or a missing scene object is logged, and on_end still runs, so the caller's
  // sequence does not stall.
  if (n == 0 || !engine().scene.Exists(object)) {
    engine().log.Write("Clue panel: no clue slot in \"" + object + "\"");
    if (on_end) on_end();
    return;
  }
  game.int_.Lock(true);
  widget_util::SetInput(engine(), object, false);
  // The caller's callback waits in completion_ and FinishAddition in params_, because both must
  // outlast the slide and the flight that follow.
  close_ = close;
  completion_ = std::move(on_end);
  Game& g = game;
  params_ = {n, object, [&g] {
               if (auto* w = Live(g)) w->FinishAddition();
             }};
  if (show_ == 0) {
    Sfx(game, kAddSound);
    // Set before the panel has arrived, so a "ClueButtonShow" during the slide does not start a
    // second opening. The flight itself begins in EndStep.
    show_ = 1;
    Open(Step::ShowAdd);
  } else {
    Fly();
  }
}

void IntClue::Fly() {
  auto& e = engine();
  auto& scene = e.scene;
  // When the panel was opened first, EndStep has just released the lock taken in AddClue, so it is
  // taken again for the flight.
  game.int_.Lock(true);
  const int n = params_.number;
  const std::string h = Holder(n), name = params_.name_obj, big = name + "_big";
  // All slots are levelled to z 1 before the target is raised to 10, so the flying clue passes
  // over its neighbours.
  for (int i = 1; i <= clue::kSlots; ++i)
    if (engine::Object* o = scene.Find(Holder(i))) o->z = 1;
  if (!scene.Exists(h) || !scene.Exists(name)) {
    // With nothing to animate the continuation still runs, and FinishAddition releases the lock.
    RunEnd();
    return;
  }
  scene.At(h).z = 10;
  const double dx = widget_util::WideScreen(e) ? kWideShift : 0;
  const bool zone = game.common.IsInSubRoom();
  // Converts the object's position into the slot holder's coordinates, with different offsets for
  // a sub-room and a room. On a narrow screen, an object at (600, 300) in a sub-room with the
  // holder at (20, 100) starts at 600 - 456 - 20 = 124 and 300 + 51 - 100 = 251.
  auto start = [&](const engine::Object& o) {
    const engine::Object& hold = scene.At(h);
    return zone ? Point{o.x - 456 + dx - hold.x, o.y + 51 - hold.y}
                : Point{o.x - 968 + dx - hold.x, o.y - 333 - hold.y};
  };
  // Taken before Fill raises count_: with two clues found it reads "3 / 5".
  const std::string counter = fmt::format("{} / 5", count_ + 1);
  Game& g = game;
  auto counter_end = [&g, counter] {
    if (engine::Object* t = g.engine.scene.Find(kCountText)) t->text = counter;
  };
  // A leftover effect of the same name is removed before the new one is created, and the new one
  // deletes itself when its alpha track ends. That track is therefore the one that must run
  // longest.
  auto trail = [&](Point s, engine::Keyframes pos, engine::Keyframes alpha) {
    const std::string fx = "pfx_int_clue_" + std::to_string(n);
    if (scene.Exists(fx)) scene.Delete(fx);
    engine::Object& p = e.particles.Create(fx, kTrail, h);
    SetXY(p, s.x, s.y);
    e.anim.Play(fx, pos);
    e.anim.Play(fx, alpha, [&g, fx] {
      if (g.engine.scene.Exists(fx)) g.engine.scene.Delete(fx);
    });
  };
  const bool has_big = scene.Exists(big);
  const std::string flown = has_big ? big : name;
  if (has_big) {
    e.anim.Fade(name, 1, 0, 0.3, 0);
    e.anim.Fade(big, 0, 1, 0.3, 0);
  }
  // The start is read while the object still has its old parent's coordinates, and is written only
  // after it has moved under the holder. Reversing this would mix the two coordinate systems.
  const Point s = start(scene.At(flown));
  scene.Attach(flown, h);
  engine::Object& f = scene.At(flown);
  SetXY(f, s.x, s.y);
  f.z = 10;
  if (!has_big) f.alpha = 1;
  Fill(n, false);
  // Fill has already created the picture at full size and hidden the outline. Both are undone
  // here, so the scale tracks below can shrink the outline while the picture grows.
  if (engine::Object* p = scene.Find(Picture(n))) p->sx = p->sy = 0;
  widget_util::SetAlpha(e, Outline(n), 1);
  // The large clue grows for 0.5 s, waits until 2.2, lands at 3.0 and is gone at 3.4, just as the
  // slot picture reaches full size. The picture's track ends last, so the continuation hangs on
  // it.
  if (has_big) {
    trail(s, K(engine::Prop::Pos, {{0, 3, {s.x, s.y}}, {2.2, 3, {s.x, s.y}}, {3.0, 3, {0, 0}}}),
          K(engine::Prop::Alpha, {{0, 0, {0}}, {2.0, 0, {0}}, {2.2, 0, {1}}, {3.0, 0, {1}}, {3.2, 2, {0}}}));
    const std::string burst = "pfx_int_clue_change_" + std::to_string(n);
    if (scene.Exists(burst)) scene.Delete(burst);
    engine::Object& b = e.particles.Create(burst, kBurst, h);
    b.active = true;
    b.alpha = 0;
    b.input = false;
    b.z = 0;
    b.sx = b.sy = 3.5;
    SetXY(b, s.x, s.y);
    e.anim.Play(burst, K(engine::Prop::Alpha, {{0, 0, {0}}, {0.2, 0, {1}}, {0.7, 0, {1}}, {1.0, 0, {0}}}), [&g, burst] {
      if (g.engine.scene.Exists(burst)) g.engine.scene.Delete(burst);
    });
    e.anim.Play(big, K(engine::Prop::Pos, {{0, 3, {s.x, s.y}}, {2.2, 3, {s.x, s.y}}, {3.0, 3, {0, 0}}}), counter_end);
    e.anim.Play(big,
                K(engine::Prop::Scale, {{0, 3, {0}}, {0.5, 3, {1}}, {2.2, 3, {1}}, {3.0, 3, {0.6}}, {3.4, 3, {0}}}));
    e.anim.Play(Outline(n), K(engine::Prop::Scale, {{0, 3, {1}}, {3.0, 3, {1}}, {3.4, 3, {0}}}));
    e.anim.Play(Picture(n), K(engine::Prop::Scale, {{0, 3, {0}}, {3.0, 3, {0}}, {3.4, 3, {1}}}), [&g] {
      if (auto* w = Live(g)) w->RunEnd();
    });
  } else {
    trail(s, K(engine::Prop::Pos, {{0, 3, {s.x, s.y}}, {1.0, 3, {0, 0}}}),
          K(engine::Prop::Alpha, {{0, 0, {1}}, {0.9, 0, {1}}, {1.1, 2, {0}}}));
    e.anim.Play(name, K(engine::Prop::Pos, {{0, 3, {s.x, s.y}}, {1.0, 3, {0, 0}}}), counter_end);
    e.anim.Play(name, K(engine::Prop::Scale, {{0, 3, {1}}, {0.2, 3, {1}}, {1.0, 3, {0.6}}, {1.3, 3, {0}}}));
    e.anim.Play(Outline(n), K(engine::Prop::Scale, {{0, 3, {1}}, {1.0, 3, {1}}, {1.3, 3, {0}}}));
    // Without a large sprite the flight takes 1.0 s and the swap ends at 1.3. This branch also
    // closes the panel before it continues; the other leaves it open.
    e.anim.Play(Picture(n), K(engine::Prop::Scale, {{0, 3, {0}}, {1.0, 3, {0}}, {1.3, 3, {1}}}), [&g] {
      auto* w = Live(g);
      if (!w) return;
      w->Hide();
      w->RunEnd();
    });
  }
  widget_util::SetState(e, kButton, true, true, true);
  if (widget_util::Alpha(e, kButton) == 0) e.anim.Fade(kButton, 0, 1, 0.3, 0);
}

void IntClue::RunEnd() {
  // The callback is taken out and cleared before it is called, so it cannot run twice, and one
  // that stores a new continuation does not have it wiped afterwards.
  Callback end = std::move(params_.func_end);
  params_.func_end = nullptr;
  if (end) end();
}

void IntClue::FinishAddition() {
  // Only the value 1 closes the sub-room; any other leaves the player there.
  if (close_ == 1) game.common.CloseSubRoom(false);
  game.int_.Lock(true);
  // Moved out before the call for the same reason as in RunEnd: the callback may start another
  // addition.
  Callback c = std::move(completion_);
  completion_ = nullptr;
  if (c) c();
  game.int_.Lock(false);
  const Json* common = state::TrackCommon(game.kelm_global(), game.prg.current);
  const std::string chapter = common ? state::Text(*common, "chapter") : std::string();
  // In chapter "level1" the panel button appears only after the first-clue event is done; in other
  // chapters it appears at once. If the track has no common record the chapter is empty, which
  // counts as another chapter.
  if (chapter != "level1" || game.cmn.IsEventDone(kFirstClue)) {
    widget_util::SetAlpha(engine(), kButton, 1);
    widget_util::SetInput(engine(), kButton, true);
  }
}

// ---- opening and closing ----

void IntClue::Open(Step step) {
  auto& e = engine();
  game.int_.Lock(true);
  if (step == Step::Show && widget_util::Alpha(e, kButtonGlow) == 1) e.anim.Fade(kButtonGlow, 1, 0, 0.3, 0);
  engine::Object* p = e.scene.Find(kPanel);
  // The slide starts from wherever the panel is now, so one that begins halfway does not jump. Its
  // duration stays the same however short the way.
  const double x = p ? p->x : ANIM_BEGIN, y = p ? p->y : ANIM_POS_Y;
  Game& g = game;
  e.anim.Play(kPanel, K(engine::Prop::Pos, {{0, 3, {x, y}}, {SHOW_ANIM_TIME, 3, {ANIM_END, y}}}), [&g, step] {
    if (auto* w = Live(g)) w->EndStep(step);
  });
}

void IntClue::Close(Step step) {
  auto& e = engine();
  game.int_.Lock(true);
  engine::Object* p = e.scene.Find(kPanel);
  const double x = p ? p->x : ANIM_END, y = p ? p->y : ANIM_POS_Y;
  Game& g = game;
  // The step travels with the callback, so EndStep knows which slide has ended without any extra
  // state.
  e.anim.Play(kPanel, K(engine::Prop::Pos, {{0, 3, {x, y}}, {SHOW_ANIM_TIME, 3, {ANIM_BEGIN, y}}}), [&g, step] {
    if (auto* w = Live(g)) w->EndStep(step);
  });
}

void IntClue::EndStep(Step step) {
  // Released before the switch, because Fly and GetOut take the lock again for their own
  // animations.
  game.int_.Lock(false);
  switch (step) {
    case Step::Show:
      show_ = 1;
      // A get-out pressed on a closed panel only opened it; the remembered wish is carried out now
      // that show_ is 1.
      if (get_out_) GetOut();
      break;
    case Step::Hide:
      show_ = 0;
      break;
    case Step::ShowAdd:
      show_ = 1;
      Fly();
      break;
    case Step::HideAdd:
      show_ = 0;
      get_out_ = false;
      // The clues are used up at this point, so the panel button goes, and then RunEnd calls the
      // operation that GetOut stored.
      widget_util::SetAlpha(engine(), kButton, 0);
      widget_util::SetInput(engine(), kButton, false);
      RunEnd();
      break;
  }
}

void IntClue::Show() {
  Sfx(game, kShowSound);
  Open(Step::Show);
}

void IntClue::Hide() {
  Sfx(game, kHideSound);
  StopTimer(engine(), kShowTimer);
  Close(Step::Hide);
  // show_ drops to 0 as soon as the closing slide starts, while after Show it becomes 1 only when
  // the panel has arrived.
  show_ = 0;
}

// Despite its name this is a toggle: on an open panel it closes.
void IntClue::ClueShow() {
  if (show_ == 0)
    Show();
  else
    Hide();
}

void IntClue::ClueHide() { Hide(); }

// ---- the get-out ----

bool IntClue::AllFound() const {
  for (int i = 1; i <= clue::kSlots; ++i)
    if (!engine().scene.Exists(Picture(i))) return false;
  return true;
}

void IntClue::ChangeButton() {
  auto& e = engine();
  const std::string used = "use_allclue_" + std::to_string(level_);
  // Nothing happens until all slots are filled, nor after the level's clues have been used.
  if (!AllFound() || game.cmn.IsEventDone(used)) return;
  ClueShow();
  Json* common = state::TrackCommon(game.kelm_global(), game.prg.current);
  // The get-out is faded in only the first time; "show_clue" in the saved track records that. The
  // flag is written when the fade ends, so a fade cut short is played again next time.
  const bool first = !common || state::Int(*common, "show_clue") == 0;
  if (first) {
    game.int_.Lock(true);
    e.anim.Play(kCount, K(engine::Prop::Alpha, {{0, 0, {1}}, {0.3, 0, {0}}}),
                [&e] { widget_util::SetAlpha(e, kCount, 0); });
    SetCrop(e, kGetOutPicture, -150, 250);
    Game& g = game;
    e.anim.Play(kGetOut, K(engine::Prop::Alpha, {{0, 3, {0}}, {0.5, 3, {0}}, {1.0, 3, {1}}}), [&g] {
      g.int_.Lock(false);
      widget_util::SetInput(g.engine, kGetOut, true);
      widget_util::SetAlpha(g.engine, kGetOut, 1);
      state::MadeTrackCommon(g.kelm_global(), g.prg.current)["show_clue"] = 1;
    });
  } else {
    widget_util::SetAlpha(e, kCount, 0);
    if (engine::Object* g = e.scene.Find(kGetOut)) {
      g->x = 0;
      g->input = true;
      g->alpha = 1;
    }
    SetCrop(e, kGetOutPicture, -130, 250);
  }
  widget_util::SetAlpha(e, kGetOutGlow, 1);
  e.anim.PlayFrames(kGetOutGlow, "DoAnim");
}

void IntClue::GetOut() {
  auto& e = engine();
  // On a closed panel the press is only noted and the panel opened; EndStep then calls this method
  // a second time.
  if (show_ == 0) {
    get_out_ = true;
    Show();
    return;
  }
  const std::string room = game.common.GetCurrentRoom();
  const auto action = clue::GetOutAction(level_, room, game.common.GetCurrentSubRoom());
  const std::string used = "use_allclue_" + std::to_string(level_);
  // Three things are needed: an action for this level, room and sub-room, all clues found, and
  // clues not yet used. Otherwise only a caption appears.
  if (action && AllFound() && !game.cmn.IsEventDone(used)) {
    game.int_.Lock(true);
    get_out_ = false;
    Game& g = game;
    // The room's operation runs only when the room has it; a missing one is logged and skipped.
    const std::string target = room + "." + *action;
    // Stored, not called: it runs from EndStep once the pictures have dissolved and the panel has
    // slid away.
    params_.func_end = [&g, target] {
      if (g.engine.modules.Resolves(target))
        g.engine.modules.CallNamed(target);
      else
        g.engine.log.Write("Clue panel: no operation " + target);
    };
    for (int i = 1; i <= clue::kSlots; ++i) {
      const std::string fx = "pfx_int_clue_hub_object_" + std::to_string(i) + "_main_fx";
      if (e.scene.Exists(fx)) e.scene.Delete(fx);
      engine::Object& b = e.particles.Create(fx, kBurst, Holder(i));
      b.active = true;
      b.alpha = 0;
      b.input = false;
      b.z = 10;
      e.anim.Play(fx, K(engine::Prop::Alpha, {{0, 0, {0}}, {0.1, 0, {1}}, {0.5, 0, {1}}, {0.7, 0, {0}}}), [&g, fx] {
        if (g.engine.scene.Exists(fx)) g.engine.scene.Delete(fx);
      });
      const auto fade = K(engine::Prop::Alpha, {{0, 0, {1}}, {0.2, 0, {1}}, {0.7, 0, {0}}});
      // All pictures fade over the same 0.7 s, so only the last carries the callback and the panel
      // closes once.
      if (i < clue::kSlots)
        e.anim.Play(Picture(i), fade);
      else
        e.anim.Play(Picture(i), fade, [&g] {
          if (auto* w = Live(g)) w->GetOutClosing();
        });
    }
    Sfx(game, kMorphSound);
    // Two rows at the same time make a hard cut: the picture stays opaque for a second and then
    // vanishes.
    e.anim.Play(kGetOut, K(engine::Prop::Alpha, {{0, 0, {1}}, {1.0, 0, {1}}, {1.0, 0, {0}}}));
  } else {
    game.cmn.ShowBbt(kNotGetOut, 0, false);
  }
  widget_util::SetAlpha(e, kGetOutGlow, 0);
  e.anim.StopFrames(kGetOutGlow);
}

void IntClue::GetOutClosing() {
  auto& e = engine();
  Sfx(game, kHideSound);
  // The button fades while the panel slides; EndStep later sets its alpha to 0 and takes its input
  // away.
  e.anim.FadeTo(kButton, 0, 0.4, 3);
  Close(Step::HideAdd);
}

// ---- hover ----

void IntClue::Hover(const std::string& object, bool in) {
  auto& e = engine();
  const std::string short_name = game::ShortName(object);
  const std::string pfx = "pfx_" + short_name + "_focus";
  // The particle highlight is preferred, but performance mode or a missing effect falls back to
  // the sprite.
  const std::string highlight =
      !e.settings.performance_mode && e.scene.Exists(pfx) ? pfx : "spr_" + short_name + "_focus";
  const double a = widget_util::Alpha(e, highlight);
  const int n = clue::SlotOfButton(object);
  e.cursor.Set(in ? CURSOR_HAND : CURSOR_DEFAULT);
  if (e.scene.Exists(highlight)) {
    if (in)
      e.anim.Fade(highlight, a, 1, (1 - a) * SKIP_MOUSE_OVER_ANIM_TIME, 3);
    else
      e.anim.Fade(highlight, a, 0, a * SKIP_MOUSE_OVER_ANIM_TIME, 1);
  }
  // Zero means the object is no slot button, so it has no popup. A slot shows one only once its
  // clue is found, for example "clue_2_3" for level 2, slot 3.
  if (n == 0) return;
  if (!in)
    game.cmn.PopupHide();
  else if (e.scene.Exists(Picture(n)))
    game.cmn.PopupShow(fmt::format("clue_{}_{}", level_, n));
}

// ---- the paper and the flashbacks ----

bool IntClue::PaperOpen() const { return widget_util::Alpha(engine(), kPaperOpen) == 1; }

void IntClue::SlotClick(int n) {
  auto& e = engine();
  const engine::Object* pic = e.scene.Find(Picture(n));
  // An empty slot, or one whose picture is not fully opaque, gets a caption; this returns before
  // current_ changes.
  if (!pic || pic->alpha != 1) {
    game.cmn.ShowBbt(kNotAvailable, 0, false);
    return;
  }
  const int p = current_;
  current_ = n;
  // Stopped first, or an automatic close left from the previous reveal could shut the paper that
  // is about to open.
  StopTimer(e, kHideTimer);
  game.int_.Lock(true);
  game.cmn.StopAudio("sfx", kTypeSound, 0.3);
  if (!PaperOpen()) {
    OpenPaper(n);
    return;
  }
  // Ends a reveal still in progress, which would go on writing letters while the paper folds up.
  StopTimer(e, kDecodeTimer);
  widget_util::SetAlpha(e, kPaperOpen, 0);
  e.video.SetFrame(kPaperOpen, 0);
  widget_util::SetAlpha(e, kPaperClose, 1);
  Game& g = game;
  e.video.Play(kPaperClose, [&g, n, p] {
    auto* w = Live(g);
    if (!w) return;
    widget_util::SetInput(g.engine, kPaperClick, false);
    if (engine::Object* d = g.engine.scene.Find(kPaperDefinition)) d->text.clear();
    // Another slot's clue opens once the old paper has closed; the same slot leaves it closed, so
    // a second click works as a toggle.
    if (n != p) w->OpenPaper(n);
    g.int_.Lock(false);
  });
  Sfx(game, kUnclickSound);
  e.anim.FadeTo(kPaperText, 0, kTextFade, 0);
}

void IntClue::OpenPaper(int n) {
  auto& e = engine();
  widget_util::SetTextKey(e, kPaperTitle, fmt::format("str_int_clue_object_{}_{}", level_, n));
  if (engine::Object* d = e.scene.Find(kPaperDefinition)) {
    d->alpha = 1;
    d->text_key.clear();
    d->text = text_out_[static_cast<size_t>(n - 1)];
  }
  widget_util::SetAlpha(e, kPaperClose, 0);
  // The hidden closing video is rewound now, so it starts from its first frame when the paper is
  // next closed.
  e.video.SetFrame(kPaperClose, 0);
  widget_util::SetAlpha(e, kPaperOpen, 1);
  Game& g = game;
  e.video.Play(kPaperOpen, [&g, n] {
    auto* w = Live(g);
    if (!w) return;
    if (g.cmn.PlayAudio) g.cmn.PlayAudio("sfx", kTypeSound, 1, 0, std::nullopt);
    // The reveal begins only after the opening video, with one character. The paper's click area
    // is bound anew with this n, so a click on it counts as a second click on the same slot and
    // closes it.
    w->Reveal(n, 1);
    widget_util::SetInput(g.engine, kPaperClick, true);
    widget_util::OnPointer(g.engine.scene, kPaperClick, engine::Trigger::Down, [&g, n] {
      if (auto* w2 = Live(g)) w2->SlotClick(n);
    });
    g.engine.anim.FadeTo(kPaperText, 1, kTextFade, 0, [&g] { g.int_.Lock(false); });
  });
  Sfx(game, kClickSound);
}

// Shows the first k characters and calls itself through the timer with k + 1. A text of three
// characters arms the timer at k = 1 and 2 and finishes at k = 3; an empty text finishes on the
// first call.
void IntClue::Reveal(int n, size_t k) {
  auto& e = engine();
  const std::string& plain = text_inc_[static_cast<size_t>(n - 1)];
  const size_t total = clue::Characters(plain);
  if (engine::Object* d = e.scene.Find(kPaperDefinition)) d->text = clue::FirstCharacters(plain, k);
  Game& g = game;
  if (k < total) {
    After(game, kDecodeTimer, kRevealStep, [&g, n, k] {
      if (auto* w = Live(g)) w->Reveal(n, k + 1);
    });
    return;
  }
  game.cmn.StopAudio("sfx", kTypeSound, 0.3);
  EnsureTimer(e, kHideTimer, true);
  // The end handler is bound again after each finished reveal, and the paper closes by itself
  // after kAutoClose unless a slot click stops the timer first.
  e.scene.Bind(kHideTimer, engine::Trigger::End, engine::Handler([&g](const engine::PointerEvent&) {
                 if (auto* w = Live(g)) w->AutoClose();
                 return Json();
               }));
  e.timers.SetTime(kHideTimer, kAutoClose);
  e.timers.Play(kHideTimer);
}

void IntClue::AutoClose() {
  auto& e = engine();
  game.int_.Lock(true);
  widget_util::SetInput(e, kPaperClick, false);
  // The text is emptied only after its fade has ended; clearing it earlier would make it vanish at
  // once.
  e.anim.FadeTo(kPaperText, 0, kTextFade, 0, [&e] {
    if (engine::Object* d = e.scene.Find(kPaperDefinition)) d->text.clear();
  });
  widget_util::SetAlpha(e, kPaperOpen, 0);
  e.video.SetFrame(kPaperOpen, 0);
  widget_util::SetAlpha(e, kPaperClose, 1);
  Game& g = game;
  e.video.Play(kPaperClose, [&g] { g.int_.Lock(false); });
  Sfx(game, kUnclickSound);
}

void IntClue::PlayFlashback(int n) {
  auto& e = engine();
  StopTimer(e, kShowTimer);
  game.int_.Lock(true);
  // An open paper is put away without waiting for its closing video, and its reveal timer is
  // stopped so no letters appear behind the flashback.
  if (PaperOpen()) {
    game.cmn.StopAllMus();
    Sfx(game, kClickSound);
    game.cmn.StopAudio("sfx", kTypeSound, 0.3);
    StopTimer(e, kDecodeTimer);
    widget_util::SetInput(e, kPaperClick, false);
    widget_util::SetAlpha(e, kPaperOpen, 0);
    e.video.SetFrame(kPaperOpen, 0);
    widget_util::SetAlpha(e, kPaperClose, 1);
    e.video.Play(kPaperClose);
    Sfx(game, kUnclickSound);
    e.anim.FadeTo(kPaperText, 0, kTextFade, 0);
    for (int i = 1; i <= clue::kSlots; ++i) widget_util::SetInput(e, SlotButton(i), true);
  }
  const std::string voice = fmt::format("audio/level{}/voc/aud_vid_flashback_{}_voc", level_, n);
  const std::string music = fmt::format("audio/level{}/mus/aud_vid_flashback_{}_mus", level_, n);
  Game& g = game;
  // The same function is passed for both callbacks and ignores its flag, so whichever one is
  // called stops voice and music and releases the lock.
  auto end = [&g, music](bool) {
    g.cmn.StopAllVoc();
    g.int_.Lock(false);
    g.cmn.StopAudio("sfx", music, 0);
  };
  game.rules.PlayDialogVideo(Flashback(n), end, end);
  game.cmn.PlayAudio("voc", voice, 0, 0, std::nullopt);
  game.cmn.PlayAudio("sfx", music, 0, 0, std::nullopt);
}

}  // namespace curio::game
