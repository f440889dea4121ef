/*
 * Answers from its arguments alone which objects take presses and which poster a find shows. The
 * live and the restored case share one table and differ only for tasks 7 and 8, which share poster
 * 7.
 */
#include "game/levels/level2/ho_whoarethesepeople2/layered_list.hpp"

#include <algorithm>

namespace curio::game {

bool LayeredList::TakesInput(int task, int current_layer, bool is_found, bool power_bank_free) {
  if (task < 1 || task > kTasks || is_found) return false;
  // Layer 4, reached after the last find, is treated as layer 3.
  if (LayerOf(task) != std::min(current_layer, kLayers)) return false;
  return task != kPowerBank || power_bank_free;
}

int LayeredList::PosterFor(int task, bool pair_before) {
  if (task == 7 || task == 8) return pair_before ? 7 : 0;
  if (task >= 1 && task <= 6) return task;
  // One poster fewer than tasks from here on: task 9 plays poster 8 and task 11 poster 10. Task 12
  // has none.
  if (task >= 9 && task <= 11) return task - 1;
  return 0;
}

int LayeredList::RestoredPoster(int task, bool seven_and_eight_found) {
  if (task == 7 || task == 8) return seven_and_eight_found ? 7 : 0;
  return PosterFor(task, false);
}

}  // namespace curio::game
