#pragma once
// The changed control `rm_changedcontrol4`, the bonus chapter's last room: Ladya's first words and the barrier,
// the monocle that shows the barrier's magic to its scene, the artifact that breaks the barrier into her second
// words and the new barrier, the imprisonment entered on its own, and after its win the outro, the save and the
// credits. Beside the story three zones: the broken portal, the ruined shelving with its picture and horse, and
// Ladya's backpack.
#include "game/rooms/room_api.hpp"

namespace curio::game {

class RmChangedcontrol4 : public RoomFrame {
 public:
  static constexpr const char* kName = "rm_changedcontrol4";
  explicit RmChangedcontrol4(Game& game);

  void Init() override;

 protected:
  void Story() override;
  void OnPreOpen() override;
  void ExpeditionCorrection() override;

 private:
  void PublishArtifactDrop();
  Json ArtifactDrop();
  void BarrierDestroyed();
  // A story animation of its own event: `_beg`, the animation under the lock, done, `_end`, then `next`.
  void SeeAnimation(const std::string& event, const std::string& anim, const std::string& sound, Step next);
  void Barrier();
  void MagicTrace();
  void NewBarrier();
  void SeeOutro4();
  void OutroEnd(bool skipped);
  void PlayMagicEnv();
};

}  // namespace curio::game
