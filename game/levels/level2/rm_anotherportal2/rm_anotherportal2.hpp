#pragma once
// The other portal `rm_anotherportal2`, chapter 2's start room: four zones whose pickups and uses give the parts
// of the hacksaw, the pumped ball frees the phone whose dial pad calls the taxi to the lady's house.
#include "game/rooms/room_api.hpp"

namespace curio::game {

class RmAnotherportal2 : public RoomFrame {
 public:
  static constexpr const char* kName = "rm_anotherportal2";
  explicit RmAnotherportal2(Game& game);

 protected:
  void Story() override;

 private:
  // The second use of a pair plays the shared animation before its end steps.
  Stage PairStage(const char* other, std::vector<std::string> hide, const char* anim, const char* sound);
};

}  // namespace curio::game
