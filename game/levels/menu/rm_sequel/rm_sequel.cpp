#include "game/levels/menu/rm_sequel/rm_sequel.hpp"

#include "engine/engine.hpp"
#include "engine/json_input.hpp"
#include "game/levels/menu/menu_util.hpp"
#include "game/dialogs/dialog_service.hpp"

namespace curio::game {

namespace {
constexpr const char* kVeil = "spr_sequel_screen_black";
constexpr const char* kHub = "obj_sequel_btn_screen_hub";
constexpr const char* kCircles = "spr_sequel_circles";
constexpr const char* kCircle = "spr_sequel_circle";
constexpr const char* kText = "txt_sequel_text";
constexpr const char* kSneakPeak = "txt_sequel_sneakpeak";
constexpr const char* kRoomsHub = "kelm_rooms_hub";
constexpr double kScreenShield = 0.7, kArrowShield = 1.3;

RmSequel* Self(Game& g) { return g.engine.modules.Get<RmSequel>(RmSequel::kName); }
}  // namespace

RmSequel::RmSequel(Game& game) : RoomModule(game, kName) {
  Declare({RoomOp::Init, RoomOp::Open, RoomOp::PreClose});
  auto op = [this](auto fn) {
    return [this, fn](const engine::Args& a) {
      fn(*this, a);
      return Json();
    };
  };
  // Scene data binds the screenshots, the veil, the arrows and the buttons; triggers call with the sender first.
  Publish("ScreenDown", op([](RmSequel& r, const engine::Args& a) {
            const Json n = dialogs::ArgValue(a, 1);
            r.ScreenDown(engine::IntFromJson(n).value_or(0));
          }));
  Publish("ArrowDown", op([](RmSequel& r, const engine::Args& a) {
            const Json w = dialogs::ArgValue(a, 1);
            r.ArrowDown(engine::IntFromJson(w).value_or(1));
          }));
  Publish("BackDown", op([](RmSequel& r, const engine::Args&) { r.BackDown(); }));
  Publish("SequelDown", op([](RmSequel& r, const engine::Args&) { r.SequelDown(); }));
  Publish("SequelFeedbackDown", op([](RmSequel& r, const engine::Args&) { r.SequelFeedbackDown(); }));
}

void RmSequel::Init() {
  auto& e = engine();
  if (e.scene.Exists(kRoomsHub))
    e.scene.Attach(kName, kRoomsHub);
  else
    game.room.Define(kName);
  if (engine::Object* t = e.scene.Find(kText)) {
    t->text_key.clear();
    t->text = e.strings.Get("str_sequel_text_1") + "\"" + e.strings.Get("window_title_qz") + "\"?";
  }
  if (engine::Object* s = e.scene.Find(kSneakPeak)) s->alpha = 0;
}

void RmSequel::SlideEnd() { slide = false; }

void RmSequel::ScreenDown(int n) {
  if (slide) return;
  auto& e = engine();
  if (n == 0) n = screen_curr;
  if (n < 1 || n > 3) return;
  dialogs::ButtonClickSound(game);
  menu::TapDown(game, kScreenShield);
  const std::string screen = Screen(n);
  engine::Object* s = e.scene.Find(screen);
  if (!s) return;
  Game* g = &game;
  auto end = [g] {
    if (RmSequel* r = Self(*g)) r->SlideEnd();
  };
  if (s->sx == 1) {
    if (engine::Object* v = e.scene.Find(kVeil)) v->input = false;
    menu::SetState(e, kHub, false, false, false);
    e.anim.Play(kVeil, engine::Keyframes::Of(engine::Prop::Alpha, 0, {{0, {0.6}}, {0.2, {0}}}));
    e.anim.Play(screen, engine::Keyframes::Of(engine::Prop::Pos, 3, {{0, {512, 384}}, {0.3, {rest.x, rest.y}}}));
    s->z = rest.z;  // the z order keys of the platform run 11 then the rest place
    e.anim.Play(screen, engine::Keyframes::Of(engine::Prop::Angle, 3, {{0, {0}}, {0.3, {rest.angle}}}));
    e.anim.Play(screen, engine::Keyframes::Of(engine::Prop::Scale, 3, {{0, {1, 1}}, {0.3, {0.3, 0.3}}}));
    e.anim.Play(kCircles, engine::Keyframes::Of(engine::Prop::Alpha, 0, {{0, {1}}, {0.3, {0}}}), end);
    rest = Place{};
    remembered = 0;
  } else {
    screen_curr = n;
    remembered = n;
    rest = Place{s->x, s->y, s->z, s->angle};
    if (engine::Object* v = e.scene.Find(kVeil)) v->input = true;
    menu::SetState(e, kHub, true, true, true);
    e.anim.Play(kVeil, engine::Keyframes::Of(engine::Prop::Alpha, 0, {{0, {0}}, {0.2, {0.6}}}));
    e.anim.Play(kHub, engine::Keyframes::Of(engine::Prop::Alpha, 0, {{0, {0}}, {0.1, {0}}, {0.4, {1}}}));
    e.anim.Play(screen, engine::Keyframes::Of(engine::Prop::Pos, 3, {{0, {rest.x, rest.y}}, {0.3, {512, 384}}}));
    s->z = 11;
    e.anim.Play(screen, engine::Keyframes::Of(engine::Prop::Angle, 3, {{0, {rest.angle}}, {0.3, {0}}}));
    e.anim.Play(screen, engine::Keyframes::Of(engine::Prop::Scale, 3, {{0, {0.3, 0.3}}, {0.3, {1, 1}}}));
    e.anim.Play(kCircles, engine::Keyframes::Of(engine::Prop::Alpha, 0, {{0, {0}}, {0.3, {1}}}), end);
    if (engine::Object* c = e.scene.Find(kCircle)) c->x = kIndicatorX[n - 1];
  }
  slide = true;
}

void RmSequel::ArrowDown(int way) {
  if (slide || (way != 1 && way != -1)) return;
  auto& e = engine();
  dialogs::ButtonClickSound(game);
  menu::TapDown(game, kArrowShield);
  const int old = screen_curr >= 1 && screen_curr <= 3 ? screen_curr : 1;
  if (remembered >= 1) {
    const std::string leaving = Screen(remembered);
    const Place back = rest;
    engine::Keyframes pos =
        engine::Keyframes::Of(engine::Prop::Pos, 3, {{0, {512, 384}}, {1, {512 + 1100.0 * way, 384}}});
    e.anim.Play(leaving, pos, [&e, leaving, back] {
      if (engine::Object* o = e.scene.Find(leaving)) {
        o->x = back.x;
        o->y = back.y;
        o->z = back.z;
      }
    });
    e.anim.Play(leaving, engine::Keyframes::Of(engine::Prop::Angle, 3, {{0, {0}}, {1, {back.angle}}}));
    e.anim.Play(leaving, engine::Keyframes::Of(engine::Prop::Scale, 3, {{0, {1, 1}}, {1, {0.3, 0.3}}}));
  }
  int next = old + way;
  if (next > 3) next = 1;
  if (next < 1) next = 3;
  screen_curr = next;
  remembered = next;
  rest = kRest[next - 1];
  const double cy = e.scene.Exists(kCircle) ? e.scene.At(kCircle).y : 0;
  e.anim.Play(kCircle, engine::Keyframes::Of(engine::Prop::Pos, 3,
                                             {{0, {kIndicatorX[old - 1], cy}},
                                              {0.3, {kIndicatorX[old - 1], cy}},
                                              {0.3, {kIndicatorX[next - 1], cy}}}));
  e.anim.Play(kCircle, engine::Keyframes::Of(engine::Prop::Alpha, 3, {{0, {1}}, {0.3, {0}}, {0.3, {0}}, {1.0, {1}}}));
  e.anim.Play(kHub, engine::Keyframes::Of(engine::Prop::Alpha, 0, {{0, {1}}, {0.3, {0}}, {1, {0}}, {1.3, {1}}}));
  const std::string coming = Screen(next);
  if (engine::Object* s = e.scene.Find(coming)) s->z = 11;
  Game* g = &game;
  e.anim.Play(coming, engine::Keyframes::Of(engine::Prop::Pos, 3, {{0, {rest.x, rest.y}}, {0.3, {512, 384}}}));
  e.anim.Play(coming, engine::Keyframes::Of(engine::Prop::Angle, 3, {{0, {0}}, {1, {rest.angle}}}));
  e.anim.Play(coming, engine::Keyframes::Of(engine::Prop::Scale, 3, {{0, {0.4, 0.4}}, {1.3, {1, 1}}}), [g] {
    if (RmSequel* r = Self(*g)) r->SlideEnd();
  });
  slide = true;
}

void RmSequel::BackDown() {
  dialogs::ButtonClickSound(game);
  game.common.GotoRoom("rm_menu", 1, false);
}

void RmSequel::SequelDown() {
  dialogs::ButtonClickSound(game);
  engine().bridge().OpenStorePage();
  game.common.GotoRoom("rm_menu", 1, false);
}

void RmSequel::SequelFeedbackDown() {
  dialogs::ButtonClickSound(game);
  engine().bridge().OpenSupport();
  game.common.GotoRoom("rm_menu", 1, false);
}

}  // namespace curio::game
