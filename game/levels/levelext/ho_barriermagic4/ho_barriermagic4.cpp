/*
 * Runs a search in which a tap sends a fragment flying to its target and the landing decides anew
 * which fragments take input. The window of wanted fragments moves on with the number found, so
 * input is set on load and again after each landing. Closing the room deals with fragments still
 * in flight, and the next opening returns them before the frame does its own setup.
 */
#include "game/levels/levelext/ho_barriermagic4/ho_barriermagic4.hpp"

#include "engine/engine.hpp"

namespace curio::game {

namespace {
constexpr const char* kBarrierTapSound = "audio/levelext/sfx/aud_barriermagic4_1";
constexpr int kBarrierFragments = 12;
}  // namespace

HoBarriermagic4::HoBarriermagic4(Game& game)
    : HoFrame(game, kName, "levelext", "rm_changedcontrol4", kBarrierFragments, "") {}

std::string HoBarriermagic4::Target(int task) const { return "spr_" + Short() + "_target_obj_" + std::to_string(task); }
std::string HoBarriermagic4::ExitPicture(int task) const { return "spr_changedcontrol4_task" + std::to_string(task); }

// Sets input by the window: at six wide with two found, fragments up to 8 are on. Found and flying
// ones are skipped, so a fragment under way is not made tappable again.
void HoBarriermagic4::ItemInputOn() {
  const int found = static_cast<int>(Found().size());
  for (int n = 1; n <= Strip(); ++n)
    if (engine::Object* o = engine().scene.Find(Obj(n)))
      if (!IsFound(n) && !InFlightNow(n)) o->input = InWindow(n, found);
}

bool HoBarriermagic4::InFlightNow(int task) const {
  for (const std::string& o : InFlight())
    if (o == Obj(task)) return true;
  return false;
}

void HoBarriermagic4::Load() {
  if (game.cmn.IsEventStart(WinEvent())) ItemInputOn();
}

void HoBarriermagic4::PreOpen() {
  ReturnInterrupted();
  HoFrame::PreOpen();
}

void HoBarriermagic4::PreClose() {
  HoFrame::PreClose();
  HideInFlight();
}

void HoBarriermagic4::Tap(int task) {
  const int found = static_cast<int>(Found().size());
  if (IsFound(task) || !InWindow(task, found)) return;
  FlyToSlot(task, Target(task), kBarrierTapSound);
}

void HoBarriermagic4::OnLanded(int task) {
  if (engine::Object* p = engine().scene.Find(ExitPicture(task))) p->alpha = 0;
  ItemInputOn();
}

void HoBarriermagic4::OnStart() {
  HoFrame::OnStart();
  auto& scene = engine().scene;
  for (const auto& [task, object] : Found()) {
    const int n = TaskNumber(task);
    // Zero means the stored name matches no task, so there is no picture to switch.
    if (n == 0) continue;
    if (engine::Object* t = scene.Find(Target(n))) t->alpha = 1;
    if (engine::Object* p = scene.Find(ExitPicture(n))) p->alpha = 0;
  }
}

void HoBarriermagic4::Win() {
  // No dialog follows to let input through: the way back does.
  game.int_.Lock(false);
  game.cmn.CallEventHandler(WinEvent(), Name());
  game.common.GotoRoom(Exit(), 1, false);
}

}  // namespace curio::game
