#pragma once
// The identification scene `ho_hoidentification1` of the worlds hall: five counted items first, then seven
// strip tasks that come in with the strip when the fifth item is found. Its win gives the glasses.
#include "game/rooms/room_api.hpp"

namespace curio::game {

class HoIdentification1 : public HoFrame {
 public:
  static constexpr const char* kName = "ho_hoidentification1";
  static constexpr int kItems = 5;
  explicit HoIdentification1(Game& game);

  // The find of counted item K.
  void ItemFind(int item);
  // The input rule of the strip phase.
  void ItemInputOn();

 protected:
  void OnInit() override;
  void TakeFirstInputs() override;
  void OnLaterEntry() override { ItemInputOn(); }
  Json Rows() override;
  void OnStart() override;
  void AfterFindStarted(int task) override;
  int NextTask() override;

 private:
  int StripFinds();
  std::string Item(int k) const;
};

}  // namespace curio::game
