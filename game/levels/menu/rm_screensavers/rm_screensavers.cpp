/*
 * Shows one screensaver preview at a time and lets two arrows step through them in a ring. Init
 * binds the buttons and resets the choice, ChangeScreensaver cross-fades from the old preview to
 * the new one, and current_ is the index they share with the hook in game.cmn. Opening
 * preparations, leaving and closing are handed to visit_.
 */
#include "game/levels/menu/rm_screensavers/rm_screensavers.hpp"

#include "engine/engine.hpp"
#include "game/levels/menu/bonus_room.hpp"
#include "game/levels/menu/menu_util.hpp"
#include "game/shell/cursors.hpp"

namespace curio::game {

namespace {
constexpr const char* kRoomsHub = "rooms_hub";
constexpr const char* kExitButton = "obj_screensavers_button_exit";
constexpr const char* kSetButton = "obj_screensavers_button_setscreensaver";
constexpr const char* kEnv = "audio/aud_rm_screensavers_env";
constexpr const char* kStepSound = "audio/aud_rm_screensavers_click";
constexpr const char* kEnterSound = "audio/aud_menter";
constexpr double kFade = 0.3;

std::string Preview(int i) { return "obj_screensavers_collect_" + std::to_string(i); }

}  // namespace

RmScreensavers::RmScreensavers(Game& game) : RoomModule(game, kName), visit_(*this, "Exit") {
  Declare({RoomOp::Init, RoomOp::PreOpen, RoomOp::Open, RoomOp::Close});
}

void RmScreensavers::Init() {
  auto& e = engine();
  if (e.scene.Exists(kRoomsHub))
    e.scene.Attach(kName, kRoomsHub);
  else
    game.room.Define(kName);
  current_ = 1;
  Game* g = &game;
  // Gives the index as text and answers "1", the same as the starting choice, when the room is not
  // loaded.
  game.cmn.GetCurrentScreensaver = [g] {
    RmScreensavers* r = g->engine.modules.Get<RmScreensavers>(kName);
    return std::to_string(r ? r->current() : 1);
  };
  auto bind = [this](const std::string& object, engine::Trigger t, std::function<void(RmScreensavers&)> fn) {
    bonus::Bind<RmScreensavers>(game, object, t, std::move(fn));
  };
  // A step of 0 marks the exit; the arrows carry the signed move that goes to ChangeScreensaver.
  const struct {
    const char* object;
    const char* name;
    int step;
  } buttons[] = {{kExitButton, "exit", 0},
                 {"obj_screensavers_button_arrow_1", "arrow_1", 1},
                 {"obj_screensavers_button_arrow_2", "arrow_2", -1}};
  for (const auto& b : buttons) {
    // Step and name are copied because b refers to a table local to Init, while the handlers live
    // on after it returns.
    const int step = b.step;
    const std::string name = b.name;
    bind(b.object, engine::Trigger::Down, [step](RmScreensavers& r) {
      if (step == 0)
        r.ButtonExitClick();
      else
        r.ChangeScreensaver(step);
    });
    bind(b.object, engine::Trigger::Enter, [name](RmScreensavers& r) { r.Hover(name, true); });
    bind(b.object, engine::Trigger::Leave, [name](RmScreensavers& r) { r.Hover(name, false); });
  }
}

void RmScreensavers::PreOpen() { visit_.PreOpen(); }

void RmScreensavers::Open() {
  game.int_.Lock(false);
  menu::StopAllMus(game);
  menu::StopAllEnv(game);
  menu::PlayAudio(game, "env", kEnv, true);
}

// The way back is asked for by the way out alone: asking again here would start a second trip.
void RmScreensavers::Close() { visit_.Close(); }

void RmScreensavers::ButtonExitClick() { visit_.Leave(); }

void RmScreensavers::Hover(const std::string& name, bool in) {
  auto& e = engine();
  menu::SetCursor(game, in ? CURSOR_HAND : CURSOR_DEFAULT);
  // The exit shows the down cursor in every game mode.
  if (in && name == "exit") e.cursor.Set(CURSOR_DOWN);
  const std::string focus = "spr_screensavers_button_" + name + "_focus";
  // The fade runs between fixed ends, 0 to 1 on entering and 1 to 0 on leaving, whatever alpha the
  // picture has at that moment. A button without a focus picture still changes the cursor.
  if (e.scene.Exists(focus))
    e.anim.Play(focus,
                engine::Keyframes::Of(engine::Prop::Alpha, 0, {{0, {in ? 0.0 : 1.0}}, {kFade, {in ? 1.0 : 0.0}}}));
  if (in) menu::Sfx(game, kEnterSound);
}

// Input is locked until the new preview has faded in, so a second press cannot change current_ in
// the middle of a fade.
void RmScreensavers::ChangeScreensaver(int step) {
  auto& e = engine();
  game.int_.Lock(true);
  if (engine::Object* o = e.scene.Find(kSetButton)) {
    o->input = false;
    o->alpha = 0;
  }
  // Must come before the index moves, since it addresses the preview now on screen.
  e.anim.FadeTo(Preview(current_), 0, kFade, 0);
  current_ += step;
  // The ends join: from 1 a step of -1 gives 0 and becomes kPreviews, and from kPreviews a step of
  // 1 goes back to 1.
  if (current_ < 1) current_ = kPreviews;
  if (current_ > kPreviews) current_ = 1;
  Game* g = &game;
  // With one preview both fades address it; this one, started last, wins.
  e.anim.FadeTo(Preview(current_), 1, kFade, 0, [g] { g->int_.Lock(false); });
  menu::Sfx(game, kStepSound);
}

}  // namespace curio::game
