#pragma once
// The artifacts stock `rm_artifactsstock1` ("assets/levels/level1/rm_artifactsstock1/mod_artifactsstock1"): the
// third room of chapter 1, entered from the souvenir shop. Four zones: the artifacts shelf with the Japanese doll,
// its door and its cap; the cage with the bird; the collection with the monkey and the glass window; and the
// accounting zone, whose mini hidden-object puzzle the ultraviolet lamp reveals and whose win gives the coin.
#include <memory>
#include <string>

#include "game/rooms/room_api.hpp"

namespace curio::game {

class RmArtifactsstock1 : public RoomFrame {
 public:
  static constexpr const char* kName = "rm_artifactsstock1";

  explicit RmArtifactsstock1(Game& game);

  MiniHoBase* accounting() const { return accounting1Ho_.get(); }

 protected:
  void Story() override;
  // The accounting zone: its puzzle and its texts.
  void InitPuzzles() override;

 private:
  void DollComplete();
  // The doll part just used finishes; the doll's animation first when the other part is on.
  Stage DollStage(const char* other, const std::string& hide);
  void AccountingFound(int index);
  void AccountingHandler();
  // Paints the zone's task texts: found ones dark blue, the others red.
  void PaintTexts();
  void PageTwo();

  std::unique_ptr<MiniHoBase> accounting1Ho_;
};

}  // namespace curio::game
