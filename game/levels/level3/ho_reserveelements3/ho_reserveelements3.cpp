/*
 * Fills in the parameters of the shared list scene, namely its exit room, its reward and two
 * marked objects with their sounds, and leaves all behaviour to the base class.
 */
#include "game/levels/level3/ho_reserveelements3/ho_reserveelements3.hpp"

namespace curio::game {

namespace {
constexpr const char* kSounds = "audio/level3/sfx/aud_ho_reserveelements3_";

MarkedListParams SceneParams() {
  MarkedListParams p;
  p.name = HoReserveelements3::kName;
  p.exit_room = "rm_housebasement3";
  p.reward = "inv_annaslocket3";
  p.marked = {{"obj_9", std::string(kSounds) + "4"}, {"obj_10", std::string(kSounds) + "3"}};
  return p;
}
}  // namespace

HoReserveelements3::HoReserveelements3(Game& game) : MarkedList(game, SceneParams()) {}

}  // namespace curio::game
