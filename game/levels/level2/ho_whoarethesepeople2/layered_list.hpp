#pragma once
// The rules of the layered text-list scene: twelve tasks in three layers of four, one layer in play at a time,
// the power bank (task 12) locked until task 10 is found, and the poster each find plays. No engine calls.
#include <array>

namespace curio::game {

class LayeredList {
 public:
  static constexpr int kTasks = 12, kLayers = 3, kPerLayer = 4;
  static constexpr int kPowerBank = 12, kFreesPowerBank = 10;

  struct Colour {
    double r, g, b;
  };
  static constexpr Colour kNormal{0.933594, 0.8125, 0.628906};
  static constexpr Colour kLocked{1, 0.3203125, 0.48046875};
  static constexpr Colour kFound{0.21875, 0.71875, 0.59765625};

  static int LayerOf(int task) { return (task - 1) / kPerLayer + 1; }
  // The layer in play with that many found: a layer changes only on the find that clears it.
  static int LayerFor(int found) { return 1 + found / kPerLayer; }
  // Whether task N's object takes presses: it lies in the layer in play, is not found, and is not the power bank
  // while that is locked.
  static bool TakesInput(int task, int current_layer, bool is_found, bool power_bank_free);
  // The poster a live find plays, 0 for none; `pair_before` tells whether task 7 or 8 was found before, so the
  // second of the two plays poster 7 and the first nothing.
  static int PosterFor(int task, bool pair_before);
  // The poster a restored find shows at its last frame, 0 for none; tasks 7 and 8 show poster 7 only together.
  static int RestoredPoster(int task, bool seven_and_eight_found);
};

}  // namespace curio::game
