#pragma once
// The magic store `rm_magicstore1`: the pneumatic mail, the confiscated goods with the beetle catch, and the
// work mess whose counting puzzle (`CountFinds`) gives the mini tube through the hidden-object-won dialog.
#include "engine/bus.hpp"
#include "game/levels/common/room_frame.hpp"
#include "game/levels/level1/rm_magicstore1/count_finds.hpp"

namespace curio::game {

class RmMagicstore1 : public RoomFrame {
 public:
  static constexpr const char* kName = "rm_magicstore1";
  explicit RmMagicstore1(Game& game);
  ~RmMagicstore1() override;

  void Init() override;
  // The work mess's puzzle as the feather's use, the objects and a load call it.
  void WorkMessStart();
  void WorkMessFind(int i);
  const CountFinds& WorkMess() const { return finds_; }

 protected:
  void Story() override;
  void InitPuzzles() override;

 private:
  bool WorkMessRunning() const;
  void WorkMessLoad();
  void WorkMessWin();
  void WorkMessWinAnim(std::function<void()> done);
  void WorkMessReward();
  void WorkMessPanel(bool show);
  void WorkMessCounter();
  void WorkMessHint();
  void WorkMessDestroy();
  void BeetleCatch(Step next);
  void BeetleCleanup();

  CountFinds finds_{6};
  engine::Bus::SubId dialog_sub_ = 0;
};

}  // namespace curio::game
