#pragma once
// The barrier magic of the changed control room: twelve fragments fly on a curve into their slots, six wanted at
// a time in the scene's own strip. The win gives no item and opens no dialog: it goes straight back.
#include "game/rooms/room_api.hpp"

namespace curio::game {

class HoBarriermagic4 : public HoFrame {
 public:
  static constexpr const char* kName = "ho_barriermagic4";
  explicit HoBarriermagic4(Game& game);

  void Load() override;
  void PreOpen() override;
  void PreClose() override;
  void Win() override;

  // Whether fragment N takes input now: not found, and at most six past the number found.
  static bool InWindow(int task, int found) { return task <= kWindow + found; }
  std::string Target(int task) const;
  std::string ExitPicture(int task) const;  // the exit room's picture of the fragment

 protected:
  void Tap(int task) override;
  void OnLanded(int task) override;
  void OnStart() override;

 private:
  void ItemInputOn();
  bool InFlightNow(int task) const;
};

}  // namespace curio::game
