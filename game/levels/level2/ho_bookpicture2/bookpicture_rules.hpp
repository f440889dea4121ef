#pragma once
// The rules of the picture-strip scene: twelve objects of which only those whose picture is on the six-slot
// strip can be found, and two of them guarded (object 9 under a leaflet that can go after the third find,
// object 12 under a spider the broom sweeps away after the sixth). No engine calls.
#include "engine/json.hpp"

namespace curio::game {

class BookpictureRules {
 public:
  static constexpr int kTasks = 12, kWindow = 6;
  static constexpr int kLeafletTask = 9, kSpiderTask = 12;

  struct Guards {
    bool papers_removed = false;  // the leaflet over object 9 is taken away
    bool spider_removed = false;  // the broom has swept the spider off object 12
  };
  static Guards ReadGuards(const engine::Json& entry);

  // A guarded object is found only once its guard is gone.
  static bool MayFind(int task, Guards guards);
  // The object whose picture the found-th find brings into the sixth slot.
  static int Entering(int found) { return kWindow + found; }
  // Whether object N takes presses with `found` finds made: not found, on the strip and free of its guard.
  static bool TakesInput(int task, bool is_found, int found, Guards guards);
  // The leaflet can be taken from the third find on, the broom used from the sixth: each when its object's
  // picture enters the strip.
  static bool LeafletReady(int found) { return found >= 3; }
  static bool BroomReady(int found) { return found >= 6; }
};

}  // namespace curio::game
