/*
 * Fills, fades and closes the teleport card, and turns a press on it into a trip to the hinted
 * room. Other code reaches it through the `dialog_hint` operations set up in Init. Show binds the
 * room into the press handler, which comes back through the published `MouseDown` operation; that
 * starts the travel and asks for the card to be hidden.
 */
#include "game/screen/int_dialog_hint.hpp"

#include "game/shell/track.hpp"
#include "game/shell/cursors.hpp"
#include "game/widgets/widget_util.hpp"

namespace curio::game {

namespace {
constexpr const char* kTeleportSound = "audio/aud_teleport";
constexpr double kCentreX = 512, kCentreY = 384;

void FadeRoot(engine::Engine& e, double from, double to, std::function<void()> on_end) {
  e.anim.Fade(IntDialogHint::kName, from, to, IntDialogHint::SHOW_ANIM_TIME, 2, std::move(on_end));
}

// Gives an empty string when there is no current track or the track has no `common` part.
std::string ChapterName(Game& game) {
  const Json* track = CurrentTrack(game);
  const Json* common = track ? state::Find(*track, "common") : nullptr;
  return common ? state::Text(*common, "chapter") : std::string();
}
}  // namespace

IntDialogHint::IntDialogHint(Game& game) : Widget(game, kName) {
  Publish("MouseDown", [this](const engine::Args& a) {
    // Scene data passes the object first; the card's own binding passes the room after it.
    MouseDown(a.size() > 1 && a[1].is_string() ? a[1].get<std::string>() : std::string());
    return Json();
  });
}

void IntDialogHint::Init(int z) {
  auto& e = engine();
  auto& scene = e.scene;
  const std::string& root = game.interface.originhub;
  // The root is created once, then attached and ordered again on a repeated Init.
  if (!scene.Exists(Name())) scene.Create(Name(), root);
  scene.Attach(Name(), root);
  scene.At(Name()).z = z;
  if (engine::Object* o = scene.Find(kThumbnail)) {
    engine::Scene::Bind(*o, engine::Trigger::Enter, engine::Handler([&e](const engine::PointerEvent&) {
      e.cursor.Set(CURSOR_HAND);
      return Json();
    }));
    engine::Scene::Bind(*o, engine::Trigger::Leave, engine::Handler([&e](const engine::PointerEvent&) {
      e.cursor.Set(CURSOR_DEFAULT);
      return Json();
    }));
  }
  widget_util::BindHoverFade(game, kTeleport, kTeleportFocus);
  Game& g = game;
  // The operations look the widget up by name at call time instead of keeping `this`, so a call
  // made while the module is absent does nothing.
  auto self = [&g] { return g.engine.modules.Get<IntDialogHint>(kName); };
  DialogHintOps& port = game.interface.widgets.dialog_hint;
  port.Show = [self](const std::string& room) {
    if (auto* w = self()) w->Show(room);
  };
  port.Hide = [self] {
    if (auto* w = self()) w->Hide();
  };
}

void IntDialogHint::Show(const std::string& room) {
  auto& e = engine();
  auto& scene = e.scene;
  if (engine::Object* t = scene.Find(kThumbnail)) {
    t->input = true;
    t->visible = true;
    t->picture = "assets/levels/" + ChapterName(game) + "/" + room + "/miniback";
  }
  // The room is an argument of the handler itself, which is why these presses are bound here and
  // not once in Init.
  const engine::Handler travel = engine::Handler::Named(std::string(kName) + ".MouseDown", {room});
  scene.BindIfThere(kTeleport, engine::Trigger::Down, travel);
  scene.BindIfThere(kThumbnail, engine::Trigger::Down, travel);
  widget_util::SetTextKey(e, kRoomName, "pop_" + game::ShortName(room));
  if (engine::Object* r = scene.Find(Name())) {
    r->active = r->visible = r->input = true;
    r->x = kCentreX;
    r->y = kCentreY;
  }
  // The inner root goes back to the origin, so the card's place comes from the centre set on the
  // outer root alone.
  if (engine::Object* inner = scene.Find(kImplRoot)) inner->x = inner->y = 0;
  FadeRoot(e, 0, 1, {});
}

// The card mark is erased right away, without waiting for the 0.3 s fade; the erase at the end of
// Hide then finds nothing left to remove.
void IntDialogHint::MouseDown(const std::string& room) {
  game.common.GotoRoom(room, 1, false);
  game.int_.DialogHintHide();
  game.rules.show_hint.erase("dialog");
  Sfx(game, kTeleportSound);
}

void IntDialogHint::Hide() {
  auto& e = engine();
  // Input goes off before the fade starts, so a second press cannot travel again while the card is
  // disappearing.
  widget_util::SetInput(e, Name(), false);
  Game& g = game;
  // The card must stay active and visible until the fade ends, so the state is switched off here.
  // The callback keeps the game, not the widget.
  FadeRoot(e, 1, 0, [&g] {
    g.rules.show_hint.erase("dialog");
    g.rules.DeleteHintFx();
    widget_util::SetState(g.engine, kName, false, false, false);
  });
}

}  // namespace curio::game
