// Review mode: the review key freezes the level under a field on which the tester begins numbered notes (a
// blinking mark, a text box and a connector between them), drags and resizes them, and the second press saves a
// screenshot of the annotated screen, after which the notes are gone and the game runs on.
#include <fmt/format.h>

#include <cmath>

#include "engine/engine.hpp"
#include "engine/screenshot.hpp"
#include "game/cheats/cheater.hpp"
#include "game/shell/cursors.hpp"

namespace curio::game {

namespace {
using engine::Json;
using engine::Object;
using engine::Point;
using engine::Trigger;

// The parent of each part of a note, so that deleting this one object ends the review's display.
constexpr const char* kField = "obj_cheater_review_field";
// The level's scene as shown: its own root and the one the room on screen hangs under.
constexpr const char* kFrozenRoots[] = {engine::Scene::kLevel, engine::Scene::kLevelInternal};
// The defaults each note's parts are made from, by the name they are kept under.
const std::pair<const char*, const char*> kDefaults[] = {
    {"review_field", "obj_cheater_default_review_field"},
    {"review_field_mark", "spr_cheater_default_review_field_mark"},
    {"review_field_text", "ted_cheater_default_review_field_text"},
    {"review_field_back", "spr_cheater_default_review_field_back"},
    {"review_field_link", "grd_cheater_default_review_field_link"},
};

// The sizes the placement assumes: the mark is 64 px square, the box's background 64 px high and 300 px wide
// (half-width 150), the connector 18 px high.
constexpr double kMarkHalf = 32;
constexpr double kBackHalfWidth = 150;
constexpr double kBackHalfHeight = 32;
constexpr double kBackPicture = 64;
// Half the mark, half the box and a gap of 4: 32 + 150 + 4.
constexpr double kBoxOffset = 186;
constexpr double kCanvasMiddle = 512;
// Half the connector's height, measured from its middle line to either edge.
constexpr double kLinkRadius = 9;
constexpr double kTextTick = 0.01;
constexpr double kMarkStep = 0.1;

// The number ties the parts of one note together. It comes from review_mark_count_, which
// ReleaseReview leaves alone, so notes of a later review go on counting until InitReviewMode sets
// it to zero.
std::string Mark(int n) { return fmt::format("spr_cheater_review_field_mark_{}", n); }
std::string Back(int n) { return fmt::format("spr_cheater_review_field_back_{}", n); }
std::string Edit(int n) { return fmt::format("ted_cheater_review_field_text_{}", n); }
std::string Text(int n) { return fmt::format("txt_cheater_review_field_text_{}", n); }
std::string Link(int n) { return fmt::format("grd_cheater_review_field_link_{}", n); }
std::string Timer(int n) { return fmt::format("tmr_cheater_review_field_text_{}", n); }

// Begins and ends on red, so the loop has no jump.
engine::Keyframes Blink() {
  return engine::Keyframes::Of(engine::Prop::Color, 3, {{0, {1, 0, 0}}, {0.3, {1, 1, 1}}, {0.6, {1, 0, 0}}});
}
}  // namespace

// Keeps the defaults as property copies, so notes can be made without looking the default objects
// up again. A default that is not in the scene gets no entry.
void Cheater::InitReviewMode() {
  auto& scene = engine().scene;
  review_defaults_.clear();
  for (const auto& [key, name] : kDefaults)
    if (const Object* o = scene.Find(name)) review_defaults_[key] = engine::PropertiesToJson(*o);
  review_ = false;
  review_mark_count_ = 0;
  review_text_editing_ = false;
  review_mark_dragged_.reset();
}

// The flags are set after the copy, which would otherwise bring in the default's own. Without a
// stored default the part is made with the engine's plain properties.
Object& Cheater::MakeFromDefault(const std::string& name, const char* key) {
  auto& scene = engine().scene;
  Object& o = scene.Create(name, kField);
  if (auto it = review_defaults_.find(key); it != review_defaults_.end()) engine::PropertiesFromJson(o, it->second);
  o.visible = true;
  o.active = true;
  return o;
}

// The first press freezes the level and puts up the field. The second only asks for the picture:
// the notes must stay on screen until it is saved, so the release waits for that message.
void Cheater::ReviewMode() {
  auto& e = engine();
  auto& scene = e.scene;
  if (!review_) {
    review_ = true;
    // The room on screen and its open zone hang under the internal level root, not under the level's own.
    for (const char* root : kFrozenRoots)
      if (Object* level = scene.Find(root)) level->active = false;
    // An inactive level still runs its clocks here: its time stops too, and the notes' own time runs on.
    level_was_paused_ = e.LevelPaused();
    // The earlier pause state is stored before this call, so a level that was paused already is
    // still paused after the review.
    e.PauseLevel(true);
    // The field hangs under the application root, outside the roots made inactive above, and so
    // stays usable while they are frozen.
    Object& field = scene.Create(kField, engine::Scene::kApplication);
    if (auto it = review_defaults_.find("review_field"); it != review_defaults_.end())
      engine::PropertiesFromJson(field, it->second);
    field.visible = true;
    field.active = true;
    field.input = true;
    field.pausable = false;
    Wire(kField, [](Cheater& c) { c.ReviewMark(); });
    if (scene.Exists(cheater_obj::kReviewField)) {
      scene.Attach(cheater_obj::kReviewField, kField);
      Object& label = scene.At(cheater_obj::kReviewField);
      label.visible = true;
      e.anim.Play(cheater_obj::kReviewField,
                  engine::Keyframes::Of(engine::Prop::Alpha, 3, {{0, 0.5}, {1.5, 1.0}, {3.0, 0.5}}), {}, true);
    }
    return;
  }
  // A second press while the picture is being taken would ask for it twice.
  if (screenshot_sub_) return;
  // Closes an open note before the picture is taken: its text box becomes plain text, or the note
  // goes if it is empty.
  ReviewTextEditingDone();
  Game* g = &game;
  // The subscription comes before the request, so the answer cannot be missed. The handler holds
  // the game and looks the panel up when the message arrives, doing nothing if there is none by
  // then.
  screenshot_sub_ = e.bus.Subscribe(engine::msg::kScreenshotSaved, [g](const Json&) {
    if (Cheater* c = Cheater::Of(*g)) c->ReleaseReview();
  });
  e.bus.Send(engine::msg::kCheatScreenshot);
}

void Cheater::ReleaseReview() {
  auto& e = engine();
  auto& scene = e.scene;
  if (screenshot_sub_) e.bus.Unsubscribe(*screenshot_sub_);
  // Clearing this also lets the next review ask for a picture, since ReviewMode returns early
  // while it is set.
  screenshot_sub_.reset();
  review_ = false;
  if (scene.Exists(cheater_obj::kReviewField)) {
    e.anim.StopAll(cheater_obj::kReviewField);
    // The label is taken off the field before the field is deleted, so that it is there for the
    // next review.
    scene.Detach(cheater_obj::kReviewField);
  }
  if (scene.Exists(kField)) scene.Delete(kField);
  for (const char* root : kFrozenRoots)
    if (Object* level = scene.Find(root)) level->active = true;
  e.PauseLevel(level_was_paused_);
  review_text_editing_ = false;
  review_mark_dragged_.reset();
}

// Only one note is open at a time, because review_mark_count_ doubles as the number of the note
// being edited. A press on the field during editing is ignored.
void Cheater::ReviewMark() {
  if (review_text_editing_) return;
  auto& e = engine();
  auto& scene = e.scene;
  const int n = ++review_mark_count_;
  const Point p = e.cursor.PositionInScene();

  Object& mark = MakeFromDefault(Mark(n), "review_field_mark");
  mark.x = p.x;
  mark.y = p.y;
  mark.drag = true;
  scene.Bind(Mark(n), Trigger::DragStart, Reach([n](Cheater& c) { c.ReviewMarkDragStart(n); }));
  scene.Bind(Mark(n), Trigger::DragMove, Reach([n](Cheater& c) { c.ReviewMarkDrag(n); }));
  scene.Bind(Mark(n), Trigger::Drop, Reach([n](Cheater& c) { c.ReviewMarkDrop(n); }));
  e.anim.Play(Mark(n), Blink(), {}, true);

  Object& back = MakeFromDefault(Back(n), "review_field_back");
  // The box goes to the side with more room. A mark at x 400 puts it at 586, so it spans 436 to
  // 736 and starts 4 px beyond the mark's edge at 432; a mark at 600 puts it at 414.
  back.x = p.x > kCanvasMiddle ? p.x - kBoxOffset : p.x + kBoxOffset;
  back.y = p.y;
  back.drag = true;
  scene.Bind(Back(n), Trigger::DragStart, Reach([n](Cheater& c) { c.ReviewBackDragStart(n); }));
  scene.Bind(Back(n), Trigger::DragMove, Reach([n](Cheater& c) { c.ReviewBackDrag(n); }));
  scene.Bind(Back(n), Trigger::Drop, Reach([n](Cheater& c) { c.ReviewBackDrop(n); }));
  const double bx = back.x, by = back.y;

  Object& edit = MakeFromDefault(Edit(n), "review_field_text");
  edit.x = bx;
  edit.y = by;
  edit.input = true;
  // A text edit's End trigger is its Enter key.
  scene.Bind(Edit(n), Trigger::End, Reach([](Cheater& c) { c.ReviewTextEditingDone(); }));

  MakeFromDefault(Link(n), "review_field_link");
  // Needs the mark, the box and the link in the scene, and so follows the creation of all three.
  ReviewLinkUpdatePos(n);
  review_text_editing_ = true;

  // A one-shot timer that ReviewBackUpdate starts again at each end, for as long as the note is
  // edited.
  e.timers.Create(Timer(n), kField, kTextTick);
  scene.Bind(Timer(n), Trigger::End, Reach([](Cheater& c) { c.ReviewBackUpdate(); }));
  e.timers.Play(Timer(n));
}

// Makes the box as high as the typed text: a text 128 px high gives 128 / 64 = 2. The chain of
// ticks ends when the editing flag is off.
void Cheater::ReviewBackUpdate() {
  if (!review_text_editing_) return;
  auto& e = engine();
  const int n = review_mark_count_;
  if (Object* back = e.scene.Find(Back(n)); back && e.scene.Exists(Edit(n)))
    back->sy = e.scene.TextSize(Edit(n)).y / kBackPicture;
  if (e.scene.Exists(Timer(n))) {
    e.timers.SetTime(Timer(n), kTextTick);
    e.timers.Play(Timer(n));
  }
}

// Reached by the Enter key, by EnterNote and by the second review press. The flag is cleared
// first, so another call finds nothing to do.
void Cheater::ReviewTextEditingDone() {
  if (!review_text_editing_) return;
  auto& e = engine();
  auto& scene = e.scene;
  const int n = review_mark_count_;
  review_text_editing_ = false;
  if (scene.Exists(Timer(n))) scene.Delete(Timer(n));
  Json props = Json::object();
  // The properties are read before the edit is deleted, because the plain text below takes its
  // text and place from them.
  if (const Object* edit = scene.Find(Edit(n))) props = engine::PropertiesToJson(*edit);
  if (scene.Exists(Edit(n))) scene.Delete(Edit(n));
  const std::string text = props.value("text", std::string());
  // An empty note is dropped with all its parts; its number is not used again.
  if (text.empty()) {
    for (const std::string& o : {Mark(n), Back(n), Link(n)})
      if (scene.Exists(o)) scene.Delete(o);
    return;
  }
  if (Object* mark = scene.Find(Mark(n))) {
    e.anim.To(Mark(n), engine::Prop::Color, {1, 0, 0}, 0.3, 3);
    mark->input = true;
  }
  // With the text settled, the mark and the box take input and can be dragged.
  if (Object* back = scene.Find(Back(n))) back->input = true;
  Object& t = scene.Create(Text(n), kField);
  engine::PropertiesFromJson(t, props);
  t.input = false;
}

// Returns whether a note took the text, so the caller can tell when no note is open. The text is
// added at the end.
bool Cheater::TypeIntoNote(const std::string& text) {
  Object* edit = review_text_editing_ ? engine().scene.Find(Edit(review_mark_count_)) : nullptr;
  if (!edit) return false;
  edit->text += text;
  return true;
}

// Also true when the note was empty and closing it removed it: the key was used up either way.
bool Cheater::EnterNote() {
  if (!review_text_editing_) return false;
  ReviewTextEditingDone();
  return true;
}

void Cheater::ReviewMarkDragStart(int n) {
  engine().cursor.Set(CURSOR_NULL);
  // Resizing works on this mark, so it has an effect only between the start of a drag and the
  // drop.
  review_mark_dragged_ = n;
}

// The mark's centre jumps to the cursor, wherever it was grabbed. The link comes last, since it is
// computed from the new place.
void Cheater::ReviewMarkDrag(int n) {
  auto& e = engine();
  if (Object* mark = e.scene.Find(Mark(n))) {
    const Point p = e.cursor.PositionInScene();
    mark->x = p.x;
    mark->y = p.y;
  }
  ReviewLinkUpdatePos(n);
}

void Cheater::ReviewMarkDrop(int) {
  engine().cursor.Set(CURSOR_DEFAULT);
  review_mark_dragged_.reset();
}

void Cheater::ReviewBackDragStart(int) { engine().cursor.Set(CURSOR_NULL); }

void Cheater::ReviewBackDrag(int n) {
  auto& e = engine();
  const Point p = e.cursor.PositionInScene();
  // The text is a separate object and has to be moved along with its box.
  for (const std::string& name : {Back(n), Text(n)})
    if (Object* o = e.scene.Find(name)) {
      o->x = p.x;
      o->y = p.y;
    }
  ReviewLinkUpdatePos(n);
}

void Cheater::ReviewBackDrop(int) { engine().cursor.Set(CURSOR_DEFAULT); }

// Both scales are set from sx, which keeps the mark square. A step up from scale 1 gives 1.1, or
// 70.4 px.
void Cheater::ResizeDraggedMark(double step) {
  if (!review_mark_dragged_) return;
  if (Object* mark = engine().scene.Find(Mark(*review_mark_dragged_))) {
    const double s = mark->sx + step;
    mark->sx = s;
    mark->sy = s;
  }
}

void Cheater::ReviewMarkUp() { ResizeDraggedMark(kMarkStep); }
void Cheater::ReviewMarkDown() { ResizeDraggedMark(-kMarkStep); }

void Cheater::ReviewLinkUpdatePos(int n) {
  auto& e = engine();
  const Object* mark = e.scene.Find(Mark(n));
  const Object* back = e.scene.Find(Back(n));
  if (!mark || !back || !e.scene.Exists(Link(n))) return;
  // The direction from mark to box decides which edges the connector joins; the bounds are roughly
  // 45 and 135 degrees. A mark at (400, 300) and a box at (586, 300) give angle 0, so at scale 1
  // the ends move to (432, 300) and (436, 300).
  const double a = std::atan2(back->y - mark->y, back->x - mark->x);
  Point from{mark->x, mark->y}, to{back->x, back->y};
  // The bounds are these rounded values, so every angle falls into one side.
  if (a >= -0.785 && a < 0.785) {
    from.x += kMarkHalf * mark->sx;
    to.x -= kBackHalfWidth;
  } else if (a >= -2.355 && a < -0.785) {
    from.y -= kMarkHalf * mark->sy;
    // The box's height follows its text, so its scale counts here, while the half-width is taken
    // as fixed.
    to.y += kBackHalfHeight * back->sy;
  } else if (a >= 0.785 && a < 2.355) {
    from.y += kMarkHalf * mark->sy;
    to.y -= kBackHalfHeight * back->sy;
  } else {
    // Takes the angles near both plus and minus pi, where the box lies to the left of the mark.
    from.x -= kMarkHalf * mark->sx;
    to.x += kBackHalfWidth;
  }
  // The angle is taken again, because the ends have moved from the centres to the edges. Each
  // corner then lies 9 px to one side, a quarter turn from this line: in the example above, the
  // mark's corners are (432, 291) and (432, 309).
  const double d = std::atan2(to.y - from.y, to.x - from.x);
  auto side = [d](Point at, double turn) {
    return Point{at.x + kLinkRadius * std::cos(d + turn), at.y + kLinkRadius * std::sin(d + turn)};
  };
  // Corner 0 and 2 at the mark, 1 and 3 at the box; the lattice between them is spread evenly.
  const Point c0 = side(from, -1.57), c2 = side(from, 1.57), c1 = side(to, -1.57), c3 = side(to, 1.57);
  engine::Grid::Lattice points{};
  for (int row = 0; row < 4; ++row)
    for (int col = 0; col < 4; ++col) {
      // u runs from the mark to the box and v across the connector. Row 0, column 3 is c1 and row
      // 3, column 0 is c2; row 1 lies a third of the way across, at y 297 in the example.
      const double u = col / 3.0, v = row / 3.0;
      const Point top{c0.x + (c1.x - c0.x) * u, c0.y + (c1.y - c0.y) * u};
      const Point bottom{c2.x + (c3.x - c2.x) * u, c2.y + (c3.y - c2.y) * u};
      points[engine::Grid::Index(row, col)] = {top.x + (bottom.x - top.x) * v, top.y + (bottom.y - top.y) * v};
    }
  e.grid.SetPoints(Link(n), points);
}

}  // namespace curio::game
