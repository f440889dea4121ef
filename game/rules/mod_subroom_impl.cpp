/*
 * Animates zoom zones as they open and close, together with the dark veil behind them and the
 * frame around them. Init sets names and times and hands Show, Hide and the animation flag to the
 * subroom hub's `look`, through which they are called, so it has to run first. Both directions
 * build four tracks, for alpha, position, scale and veil, and play them through PlayZoneTracks.
 * `subroom_anim` is up from the start of a play until its alpha track ends, when the hub is told.
 */
#include "game/rules/mod_subroom_impl.hpp"

#include "engine/engine.hpp"

namespace curio::game {

namespace {
constexpr const char* kFrame = "grd_int_frame_subroom";
constexpr const char* kButton = "obj_int_frame_subroom_button";
constexpr const char* kUnframed = "unframed";
const Point kButtonPlace{-20, 20};

engine::Keyframes Keys(engine::Prop prop) { return engine::Keyframes{prop, {}}; }

// An object missing from the scene is passed over, so scenes without one of the frames still work.
void SetShown(engine::Scene& scene, const std::string& name, bool shown) {
  if (engine::Object* o = scene.Find(name)) o->visible = shown;
}
}  // namespace

// Only the alpha track carries the end callback. It can speak for all four because Show and Hide
// end every track at the same time; a longer track would still be running when the end is
// reported.
void SubroomImpl::PlayZoneTracks(const std::string& zone, const std::string& id, const engine::Keyframes& alpha,
                                 const engine::Keyframes& pos, const engine::Keyframes& scale,
                                 const engine::Keyframes& veil) {
  auto& e = engine();
  Game& g = game;
  SubroomImpl* self = this;
  // The flag is down before the end is reported, so a close waiting for this end can start its animation.
  e.anim.Play(zone, alpha, [self, &g, id] {
    self->subroom_anim = false;
    g.subroom.EventAnimEnd(id);
  });
  e.anim.Play(zone, pos);
  e.anim.Play(zone, scale);
  e.anim.Play(BLACK, veil);
}

void SubroomImpl::Init() {
  BLACK = "spr_subroom_black_screen";
  FRAME = "grd_int_frame_subroom_impl";
  black_alpha = 0.8;
  show_time = 0.5;
  hide_time = 0.5;
  subroom_anim = false;
  auto& scene = engine().scene;
  // The veil comes with the scene data; a plain dark sprite stands in when there is none.
  if (!scene.Exists(BLACK)) {
    engine::Object& o = scene.Create(BLACK, engine::Scene::kRoomHub);
    // Wider than the play field on both sides: -171 plus half of 1366 is 512, the same middle as
    // the default zone place. It starts at alpha 0 and takes no input, so it neither shows nor
    // catches clicks.
    o.rect = {-171, 0, 1366, 768};
    o.r = o.g = o.b = 0;
    o.alpha = 0;
    o.input = false;
  }
  SubroomHub::Look& look = game.subroom.look;
  look.veil = BLACK;
  look.frame = FRAME;
  look.Show = [this](const std::string& id, const std::string& zone, Point start, Point end, const Json& free_option,
                     const std::optional<Point>& button) { Show(id, zone, start, end, free_option, button); };
  look.Hide = [this](const std::string& id, const std::string& zone, Point start, Point end) {
    Hide(id, zone, start, end);
  };
  look.Animating = [this] { return subroom_anim; };
}

void SubroomImpl::Show(const std::string& id, const std::string& zone, Point start, Point end, const Json& free_option,
                       const std::optional<Point>& button) {
  auto& e = engine();
  subroom_anim = true;
  game.int_.Lock(true);

  auto alpha = Keys(engine::Prop::Alpha);
  alpha.Add(0, 0, {0}).Add(show_time, 1, {1});
  auto pos = Keys(engine::Prop::Pos);
  pos.Add(0, 0, {start.x, start.y}).Add(show_time, 1, {end.x, end.y});
  auto scale = Keys(engine::Prop::Scale);
  // The zone grows past its size to 1.1 at 0.4 and settles at 1.0 at `show_time`. The 0.4 is
  // fixed, so `show_time` has to stay above it.
  scale.Add(0, 0, {0, 0}).Add(0.4, 3, {1.1, 1.1}).Add(show_time, 3, {1.0, 1.0});
  auto veil = Keys(engine::Prop::Alpha);
  veil.Add(0, 0, {0}).Add(show_time, 0, {black_alpha});

  PlayZoneTracks(zone, id, alpha, pos, scale, veil);

  auto& scene = e.scene;
  // Without a button place the close button returns to its default, undoing what an earlier zone
  // may have set. With one, both frames are hidden and the button goes where the zone wants it.
  if (!button) {
    if (engine::Object* b = scene.Find(kButton)) {
      b->x = kButtonPlace.x;
      b->y = kButtonPlace.y;
    }
    // Null and false mean a framed zone; anything else is free. True shows the second frame, and a
    // string containing "unframed" shows none.
    const bool free = !free_option.is_null() && !(free_option.is_boolean() && !free_option.get<bool>());
    if (!free) {
      SetShown(scene, kFrame, true);
      SetShown(scene, FRAME, false);
      if (engine::Object* z = scene.Find(zone)) {
        // The rectangle is centred on the zone's origin: a 400 by 300 zone gets -200, -150, 400,
        // 300. Used for input and crop alike, it keeps clicks and drawing within the zone's own
        // size.
        const engine::Rect r{-z->rect.w / 2, -z->rect.h / 2, z->rect.w, z->rect.h};
        z->input_rect = r;
        z->more.edit().crop = r;
      }
    } else {
      SetShown(scene, FRAME, true);
      SetShown(scene, kFrame, false);
      if (free_option.is_string() && free_option.get<std::string>().find(kUnframed) != std::string::npos)
        SetShown(scene, FRAME, false);
    }
  } else {
    SetShown(scene, kFrame, false);
    SetShown(scene, FRAME, false);
    if (engine::Object* b = scene.Find(kButton)) {
      b->x = button->x;
      b->y = button->y;
    }
  }
  // The frame gets the same tracks as the zone, so the two move as one.
  game.interface.ShowFrameSubroom(alpha, pos, scale);
}

void SubroomImpl::Hide(const std::string& id, const std::string& zone, Point start, Point end) {
  // A hide during a running animation is dropped here, before anything is locked or changed. The
  // hub can ask `look.Animating` first and wait for the end.
  if (subroom_anim) return;
  game.int_.Lock(true);
  subroom_anim = true;

  auto alpha = Keys(engine::Prop::Alpha);
  alpha.Add(0, 0, {1}).Add(hide_time, 0, {0});
  auto pos = Keys(engine::Prop::Pos);
  // The path of Show run backwards, from `end` to `start`, with a short swell to 1.1 at 0.1 before
  // the zone shrinks to nothing at 0.5.
  pos.Add(0, 0, {end.x, end.y}).Add(hide_time, 0, {start.x, start.y});
  auto scale = Keys(engine::Prop::Scale);
  scale.Add(0, 0, {1, 1}).Add(0.1, 3, {1.1, 1.1}).Add(hide_time, 3, {0, 0});
  auto veil = Keys(engine::Prop::Alpha);
  veil.Add(0, 0, {black_alpha}).Add(hide_time, 0, {0});

  PlayZoneTracks(zone, id, alpha, pos, scale, veil);
  game.interface.HideFrameSubroom(alpha, pos, scale);

  // A puzzle running inside the zone puts its controls away.
  const std::string name = zone.size() > 3 ? zone.substr(3) : std::string();
  const std::string entry = "win_" + name;
  if (!name.empty() && game.cmn.IsEventStart(entry) && !game.cmn.IsEventDone(entry)) game.cmn.MiniGameHide(name);
}

}  // namespace curio::game
