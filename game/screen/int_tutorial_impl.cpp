/*
 * Shows and hides the tutorial bubble and manages its numbered pointer arrows. Init sets the
 * bubble's grid and binds its buttons, and both bubble fades lock input until they end, then
 * report to int_tutorial. ArrowShow builds an arrow from the template, under a holder when it
 * points at a target, starts its bob and fades it in. ArrowHide swaps the arrow for a renamed copy
 * and fades that one, which frees the number at once.
 */
#include "game/screen/int_tutorial_impl.hpp"

#include <cmath>

#include <fmt/printf.h>

#include "game/widgets/widget_util.hpp"

namespace curio::game {

namespace {
constexpr const char* kCore = "int_tutorial";
constexpr const char* kText = "txt_int_tutorial";
constexpr const char* kLeftText = "txt_int_tutorial_buttons_left";
constexpr const char* kStartKey = "str_tutorial_start";
constexpr const char* kYesKey = "str_int_tutorial_yes";
constexpr const char* kOkKey = "str_int_tutorial_ok";
constexpr const char* kCatcher = "obj_int_tutorial_transpanent";
// Pairs a button object with the answer its press sends to int_tutorial.MouseDown.
struct ButtonRow {
  const char* object;
  const char* id;
};
constexpr ButtonRow kButtons[] = {{"obj_int_tutorial_buttons_left", "yes"},
                                  {"obj_int_tutorial_buttons_mid", "no"},
                                  {"obj_int_tutorial_buttons_right", "skipall"}};

// Reads a number from an arrow record; a missing key or a value of another type counts as 0.
double Field(const Json& j, const char* key) {
  return j.is_object() && j.contains(key) && j[key].is_number() ? j[key].get<double>() : 0;
}
}  // namespace

std::string IntTutorialImpl::ArrowName(int i) { return fmt::sprintf("spr_int_tutorial_arrow_%i", i); }
std::string IntTutorialImpl::HolderName(int i) { return fmt::sprintf("obj_int_tutorial_arrow_%i", i); }

void IntTutorialImpl::Init() {
  grid.GRID_CORNER_W = 233;
  grid.GRID_CORNER_H = 112;
  grid.GRID_MID_W = 12;
  grid.GRID_MID_H = 12;
  grid.GRID_FIXED_W = 450;
  grid.GRID_FIXED_H = 150;
  auto& scene = game.engine.scene;
  // Drops the cached template, so the first arrow after Init reads it from the scene again.
  template_.reset();
  for (const ButtonRow& b : kButtons)
    scene.Bind(b.object, engine::Trigger::Down, engine::Handler::Named("int_tutorial.MouseDown", {b.id}));
  scene.Bind(kCatcher, engine::Trigger::Down, engine::Handler::Named("common_impl.Tutorial_Click", {"empty"}));
  widget_util::Swallow(game.engine, "obj_int_tutorial_input");
}

// A scene without the template caches an empty object, and ArrowShow then leaves the new arrow
// without a template look. The returned reference holds until the next Init.
const Json& IntTutorialImpl::Template() {
  if (!template_) {
    auto& scene = game.engine.scene;
    template_ = scene.Exists(kTemplate) ? scene.Record(kTemplate) : Json::object();
  }
  return *template_;
}

void IntTutorialImpl::ShowAnimSized(const std::string& id, engine::Point size) {
  (void)size;  // the bubble has one size in this game
  auto& e = engine();
  game.int_.Lock(true);
  // The label depends on the text already set on the bubble, so that text must be in place before
  // this call: the start text gets the yes label, others get the ok label.
  const bool opening = widget_util::TextKey(e, kText) == kStartKey;
  widget_util::SetTextKey(e, kLeftText, opening ? kYesKey : kOkKey);
  if (engine::Object* o = e.scene.Find(kCore)) o->alpha = 0;
  auto report = widget_util::Reporter(game, kCore, id);
  Game& g = game;
  // Input is released before the report, so whatever the core does in answer already finds the
  // lock lifted.
  e.anim.FadeTo(kCore, 1, kFadeTime, 2, [&g, report] {
    g.int_.Lock(false);
    report();
  });
}

void IntTutorialImpl::HideAnim(const std::string& id) {
  auto& e = engine();
  game.int_.Lock(true);
  auto report = widget_util::Reporter(game, kCore, id);
  Game& g = game;
  // Same order as when showing: unlock first, then report.
  e.anim.FadeTo(kCore, 0, kFadeTime, 2, [&g, report] {
    g.int_.Lock(false);
    report();
  });
}

void IntTutorialImpl::ArrowShow(int i, const Json& arrow) {
  auto& e = engine();
  auto& scene = e.scene;
  const std::string name = ArrowName(i);
  const std::string holder = HolderName(i);
  // An arrow of this number may still be there, so both of its objects go before new ones are made
  // under the same names.
  scene.Delete(name);
  scene.Delete(holder);
  const double x = Field(arrow, "pos_x"), y = Field(arrow, "pos_y"), angle = Field(arrow, "ang");
  std::string target = arrow.is_object() && arrow.contains("target") && arrow["target"].is_string()
                           ? arrow["target"].get<std::string>()
                           : std::string();
  // An unknown target is logged and dropped; the arrow is then placed by pos_x and pos_y in the
  // bubble's own space.
  if (!target.empty() && !scene.Exists(target)) {
    e.log.Write("Tutorial: no arrow target " + target);
    target.clear();
  }
  std::string parent = kCore;
  if (!target.empty()) {
    const bool attach = arrow.contains("attach") && arrow["attach"].is_boolean() && arrow["attach"].get<bool>();
    // An attached holder is a child of the target and moves with it; otherwise it belongs to the
    // bubble and keeps the place the target has now.
    engine::Object& h = scene.Create(holder, attach ? target : kCore);
    if (attach) {
      h.x = x;
      h.y = y;
    } else {
      // The target's position is converted into the bubble's space. With the target at (300, 200)
      // there and an offset of (10, -40), the arrow stands at (310, 160).
      const engine::Point at = scene.PositionIn(target, kCore);
      h.x = at.x;
      h.y = at.y;
    }
    // Neither the holder nor the arrow takes input, so they cannot catch clicks meant for what
    // they point at.
    h.input = false;
    parent = holder;
  }
  const Json& look = Template();
  engine::Object& a = scene.Create(name, parent);
  if (!look.empty()) scene.SetRecord(name, look);
  // Every field but the target's is the arrow's own, so an attached arrow stands at twice its offset.
  a.x = x;
  // The arrow's own values are written after the template's record, which would otherwise
  // overwrite them.
  a.y = y;
  a.angle = angle;
  a.visible = a.active = true;
  a.input = false;
  // Starts transparent for the fade-in below, which runs alongside the bob because one drives
  // alpha and the other position.
  a.alpha = 0;
  ArrowAnim(name);
  e.anim.To(name, engine::Prop::Alpha, {1}, kFadeTime, 3);
}

// The keys hold absolute positions read here, so place and angle must be final before the call; a
// later move would be overridden by the bob.
void IntTutorialImpl::ArrowAnim(const std::string& arrow) {
  auto& e = engine();
  const engine::Object* a = e.scene.Find(arrow);
  if (!a) return;
  // Along the arrow's own axis: down at angle 0, up at 3.14, right at 1.57.
  const double x = a->x, y = a->y;
  // At an angle of 0.52 the tip of the bob is about 9.9 across and 17.4 down from the start.
  const double dx = kBobLength * std::sin(a->angle), dy = kBobLength * std::cos(a->angle);
  engine::Keyframes bob{engine::Prop::Pos, {}};
  // The last key equals the first, so the loop repeats without a jump.
  bob.Add(0, 3, {x, y}).Add(kBobTime, 3, {x + dx, y + dy}).Add(2 * kBobTime, 3, {x, y});
  e.anim.Play(arrow, bob, {}, true);
}

void IntTutorialImpl::ArrowHide(int i) {
  auto& e = engine();
  auto& scene = e.scene;
  const std::string name = ArrowName(i);
  const std::string holder = HolderName(i);
  const bool has_holder = scene.Exists(holder);
  // Hiding an arrow that was never shown, or was hidden already, does nothing.
  if (!scene.Exists(name) && !has_holder) return;
  // The counter gives each fading copy its own name: arrow 2 hidden first becomes
  // "spr_int_tutorial_arrow_2_hide1".
  const std::string suffix = fmt::sprintf("_hide%d", ++retired_);
  std::string fading = name + suffix;
  std::string gone = fading;
  if (has_holder) {
    // With a holder the whole pair is copied. The suffix goes on the child's name too, which is
    // why the fade can address the arrow by name while the deletion takes the holder's copy.
    gone = holder + suffix;
    scene.Clone(holder, gone, {}, suffix);
    scene.Delete(holder);
  } else {
    scene.Clone(name, fading, {}, suffix);
  }
  scene.Delete(name);
  engine::Engine& eng = e;
  // The name is captured by value, as the deletion runs once the fade is over.
  e.anim.FadeTo(fading, 0, kFadeTime, 2, [&eng, gone] { eng.scene.Delete(gone); });
}

}  // namespace curio::game
