#include "game/screen/int_lock.hpp"

namespace curio::game {

namespace {
// Wide enough for the widest screen the game lays out for, centred on the design canvas.
constexpr engine::Rect kWholeScreen{-171, 0, 1366, 768};
}  // namespace

void IntLock::Init(int z) {
  auto& scene = game.engine.scene;
  const std::string& root = game.interface.originhub;
  if (!scene.Exists(Name())) scene.Create(Name(), root);
  scene.Attach(Name(), root);
  scene.At(Name()).z = z;
  if (!scene.Exists(kArea)) {
    engine::Object& area = scene.Create(kArea, Name());
    area.rect = kWholeScreen;
  }
  scene.At(kArea).input = false;
  // The blocker only swallows taps: it needs a pointer trigger to be hit at all.
  scene.Bind(kArea, engine::Trigger::Down, engine::Handler([](const engine::PointerEvent&) { return engine::Json(); }));
  LockOps& port = game.interface.widgets.lock;
  port.Show = [this] { Show(); };
  port.Hide = [this] { Hide(); };
}

void IntLock::Show() {
  if (engine::Object* a = game.engine.scene.Find(kArea)) a->input = true;
}

void IntLock::Hide() {
  if (engine::Object* a = game.engine.scene.Find(kArea)) a->input = false;
}

}  // namespace curio::game
