#pragma once
// The chapter 2 inventory module `level2_inv` ("assets/levels/level2/mod_level2_inv"): what belongs to the
// chapter rather than to one room. Here: the three items the chapter starts with, the five deploy items with
// their close-ups, the phone's dial pad and the taxi-call video, and the mother's two dialogues started from the
// cameo button with their gifts, and the part counters of the multi-part items.
// Its scene file declares the chapter's inventory items: one object per item, since a second declaration in
// another file would replace the first when that file loads.
#include <functional>
#include <string>
#include <vector>

#include "game/levels/level2/dialpad_board.hpp"
#include "game/rooms/deploy_frame.hpp"
#include "game/shell/module.hpp"

namespace curio::game {

class Level2Inv : public RoomModule {
 public:
  static constexpr const char* kName = "level2_inv";
  static constexpr const char* kDeploy = "level2_inv_deploy";
  static constexpr const char* kPadWin = "win_disassembledphone2_interactive";
  static constexpr const char* kTaxiEvent = "see_level2_inv_taxicall2";
  static constexpr const char* kTaxiRoom = "rm_ladyashouse2";

  explicit Level2Inv(Game& game);

  void Init() override;
  void SwitchFrase(const std::string& dialogue, int line) override;

  // A press on dial button i (0 to 11).
  void PadPress(int button);
  // The taxi-call video and the way to the lady's house.
  void TaxiCall();

  DeployFrame& deploy() { return deploy_; }
  const DialPad& pad() const { return pad_; }

 private:
  void PadWon();
  void PadHint();
  // The deploy items' tables (level2_deploy.cpp) and the pad's set-up (level2_dialpad.cpp).
  std::vector<DeployItemRow> DeployItems();
  void InitPad();

  DeployFrame deploy_{game, *this};
  DialPad pad_;
  // The room the taxi call darkened and the colour it had; cleared once given back.
  std::string darkened_;
  double colour_[3] = {1, 1, 1};
  bool taxi_running_ = false;

  std::vector<std::string> gfx_cache_;
  bool gfx_gathered_ = false;
};

}  // namespace curio::game
