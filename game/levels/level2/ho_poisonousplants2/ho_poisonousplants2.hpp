#pragma once
// The pairs scene `ho_poisonousplants2` of the changed portal: eight pairs found half by half, three leaves over
// three halves and a magnifying glass laid on pair 8's spot. Its win fades the animal skull and gives it through
// the won dialog.
#include "game/levels/level2/ho_poisonousplants2/pairs_board.hpp"
#include "game/rooms/room_api.hpp"

namespace curio::game {

class HoPoisonousplants2 : public HoFrame {
 public:
  static constexpr const char* kName = "ho_poisonousplants2";
  explicit HoPoisonousplants2(Game& game);

  void Load() override;
  void HoComplete() override;

  void SelectHalf(PairsBoard::Half half);
  void TakeLeaf(int leaf, bool loading);
  // Each step of the glass's drag, and its release.
  void DragGlass();
  void DropGlass();
  const PairsBoard& board() const { return board_; }

 protected:
  void OnInit() override;
  void OnFirstEntry() override;
  Json Rows() override;

 private:
  std::string Half(PairsBoard::Half half) const;
  std::string Glow(PairsBoard::Half half) const;
  void FindPair(int pair);
  void LayGlass();
  void ShowCounter();
  bool Flag(const std::string& key);

  PairsBoard board_;
  bool skull_fading_ = false;
};

}  // namespace curio::game
