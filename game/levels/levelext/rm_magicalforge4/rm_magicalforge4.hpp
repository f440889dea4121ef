#pragma once
// The magical forge `rm_magicalforge4`: the golem at its anvil forges the artifact of imprisonment from the
// artifact blank and the blacksmith's heart placed in either order, the screwdriver opens the tool boxes, the
// pincers take the music cylinder out of the fiery stove, and the kerosene lamp lights the cave collapse for its
// counting search in stages of five, three and one, whose reward is the enchanted ore.
#include <memory>

#include "game/levels/levelext/rm_magicalforge4/collapse_stages.hpp"
#include "game/rooms/room_api.hpp"

namespace curio::game {

class RmMagicalforge4 : public RoomFrame {
 public:
  static constexpr const char* kName = "rm_magicalforge4";
  explicit RmMagicalforge4(Game& game);

  MiniHoBase* Search() const { return search_.get(); }

 protected:
  void Story() override;
  void InitPuzzles() override;

 private:
  bool SearchRuns() const;
  void StartSearch();
  // The handler of the search's event: the running search restored, or the won one paid out.
  void SearchHandler();
  void ShowCounter(const CollapseStages::Counter& c);
  void SetAreas(const CollapseStages::Areas& areas);
  // The second part placed plays the forging before its use ends.
  void Forge(const Changes& hide, Step next);
  void ArtifactReady();

  std::unique_ptr<MiniHoBase> search_;
};

}  // namespace curio::game
