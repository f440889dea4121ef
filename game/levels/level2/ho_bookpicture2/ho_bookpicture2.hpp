#pragma once
// The picture-strip scene `ho_bookpicture2` of the other store: twelve objects shown as pictures on a six-slot
// strip, object 9 under a leaflet and object 12 under a spider swept off by the broom. Its own Win deletes its
// gate and returns to the store; it gives no item.
#include <initializer_list>

#include "game/levels/level2/ho_bookpicture2/bookpicture_rules.hpp"
#include "game/rooms/room_api.hpp"

namespace curio::game {

class HoBookpicture2 : public HoFrame {
 public:
  static constexpr const char* kName = "ho_bookpicture2";
  explicit HoBookpicture2(Game& game);

  void Load() override;
  void Win() override;

  // The guards' removal: the leaflet's click area pressed, the broom pressed.
  void TakeLeaflet();
  void UseBroom();

 protected:
  void OnInit() override;
  Json Rows() override;
  bool MayFind(int task) override;
  bool MayEnter(int task) override { return MayFind(task); }
  void AfterFindStarted(int task) override;
  void OnWon() override;

 private:
  BookpictureRules::Guards Guards();
  void ClearGuard(const char* control, int task, std::initializer_list<const char*> gone);
  void SweepSpider();
  void RemoveLeaflet();
  void UseGuard(const char* flag, void (HoBookpicture2::*clear)(), const char* anim, const char* sound);
};

}  // namespace curio::game
