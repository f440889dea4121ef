/*
 * Runs the card as a chain of callbacks: fade in, type the date, type the time, wait for a click,
 * fade out, call the caller's on_end. The interface is locked from Show until the typing is done
 * and again while the card fades out. Each callback finds the widget by name again instead of
 * holding a pointer, so the chain simply stops if the widget has gone.
 */
#include "game/screen/int_datetime.hpp"

#include "game/widgets/widget_util.hpp"

namespace curio::game {

namespace {
constexpr const char* kKeyPrefix = "str_datetime_";

// The room as the shell records it now, darkened or lit by its colour.
void Colour(Game& g, double from, double to) {
  const std::string room = g.common.GetCurrentRoom();
  engine::Object* o = room.empty() ? nullptr : g.engine.scene.Find(room);
  if (!o) return;
  // Equal ends mean a jump with no animation: Show passes 0, 0 to black the room out at once,
  // while Close passes 0, 1 to light it over kFadeTime.
  if (from == to) {
    o->r = o->g = o->b = to;
    return;
  }
  engine::Keyframes k{engine::Prop::Color, {}};
  k.Add(0, 0, {from, from, from}).Add(IntDatetime::kFadeTime, 0, {to, to, to});
  g.engine.anim.Play(room, k);
}
}  // namespace

void IntDatetime::Init(int z) {
  auto& scene = engine().scene;
  const std::string& root = game.interface.originhub;
  if (!scene.Exists(Name())) scene.Create(Name(), root);
  scene.Attach(Name(), root);
  scene.At(Name()).z = z;
  ANIM_TIME = 1.0;
  Game& g = game;
  widget_util::OnPointer(scene, kCard, engine::Trigger::Down, [&g] {
    if (auto* w = g.engine.modules.Get<IntDatetime>(kName)) w->Close();
  });
  game.interface.widgets.datetime.Show = [&g](const std::string& date, const std::string& time, Callback on_end) {
    if (auto* w = g.engine.modules.Get<IntDatetime>(kName)) w->Show(date, time, std::move(on_end));
  };
}

void IntDatetime::Show(const std::string& date, const std::string& time, Callback on_end) {
  func_end_ = std::move(on_end);
  game.int_.Lock(true);
  Colour(game, 0, 0);
  Game& g = game;
  engine().anim.Fade(kCard, 0, 1, kFadeTime, 0, [&g, date, time] {
    auto* w = g.engine.modules.Get<IntDatetime>(kName);
    if (!w) return;
    if (date.empty()) {
      w->WaitForClick();
      return;
    }
    w->Type(kDate, date, [&g, time] {
      auto* w2 = g.engine.modules.Get<IntDatetime>(kName);
      if (!w2) return;
      if (time.empty())
        w2->WaitForClick();
      else
        w2->Type(kTime, time, [&g] {
          if (auto* w3 = g.engine.modules.Get<IntDatetime>(kName)) w3->WaitForClick();
        });
    });
  });
}

// The shared typewriter types by letter, so a caption in any script never shows half a letter.
void IntDatetime::Type(const std::string& caption, const std::string& suffix, Callback then) {
  // `then` is moved away here, hence the return; without a typewriter the whole caption appears at
  // once and the chain goes on immediately.
  if (game.rules.PrintText) {
    game.rules.PrintText(caption, kKeyPrefix + suffix, ANIM_TIME, std::move(then));
    return;
  }
  widget_util::SetTextKey(engine(), caption, kKeyPrefix + suffix);
  if (then) then();
}

void IntDatetime::WaitForClick() {
  game.int_.Lock(false);
  widget_util::SetInput(engine(), kCard, true);
}

void IntDatetime::Close() {
  game.int_.Lock(true);
  // Input goes off before the fade, so a second click cannot start another Close.
  widget_util::SetInput(engine(), kCard, false);
  Colour(game, 0, 1);
  Game& g = game;
  engine().anim.Fade(kCard, 1, 0, kFadeTime, 0, [&g] {
    g.int_.Lock(false);
    auto* w = g.engine.modules.Get<IntDatetime>(kName);
    if (w && w->func_end_) {
      // Called through a copy, because the callback may open the card again and so replace
      // func_end_ while it is still running.
      Callback end = w->func_end_;
      end();
    }
  });
}

}  // namespace curio::game
