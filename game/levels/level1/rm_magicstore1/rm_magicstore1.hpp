#pragma once
// The magic store `rm_magicstore1`: the pneumatic mail, the confiscated goods with the beetle catch, and the
// work mess whose counting mini hidden-object puzzle gives the mini tube through the hidden-object-won dialog.
#include <memory>

#include "game/rooms/room_api.hpp"

namespace curio::game {

class RmMagicstore1 : public RoomFrame {
 public:
  static constexpr const char* kName = "rm_magicstore1";
  explicit RmMagicstore1(Game& game);

  void Init() override;
  MiniHoBase* WorkMess() const { return workmess1Ho_.get(); }

 protected:
  void Story() override;
  void InitPuzzles() override;

 private:
  bool WorkMessRunning() const;
  void WorkMessWinAnim(std::function<void()> done);
  void BeetleCatch(Step next);
  void BeetleCleanup();

  std::unique_ptr<MiniHoBase> workmess1Ho_;
};

}  // namespace curio::game
