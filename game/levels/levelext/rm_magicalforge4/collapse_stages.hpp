#pragma once
// The cave collapse's search in stages: nine objects found five, three and one at a time. The stage follows the
// number of finds alone, whichever objects they were, and its counter shows the finds left in the stage; the
// stage areas change hands as a stage is finished. The rule alone, without the engine.
#include <algorithm>
#include <utility>
#include <vector>

namespace curio::game {

class CollapseStages {
 public:
  static constexpr int kStages = 3;
  static constexpr int kObjects = 9;

  // What the counter shows: the stage's text (1 to 3) and the number in it.
  struct Counter {
    int stage = 1;
    int left = 0;
    bool operator==(const Counter&) const = default;
  };
  // A stage area's input, by its number.
  using Areas = std::vector<std::pair<int, bool>>;

  // A saved count brought into range.
  static int Clamp(int found) { return std::clamp(found, 0, kObjects); }
  // The stage after `found` finds; the last stage once all are found.
  static int StageOf(int found) {
    const int f = Clamp(found);
    int stage = 1;
    while (stage < kStages && f >= End(stage)) ++stage;
    return stage;
  }
  // Finds at the end of the stage: 5, 8, 9.
  static int End(int stage) {
    int end = 0;
    for (int s = 0; s < std::clamp(stage, 1, kStages); ++s) end += kSizes[s];
    return end;
  }
  // The counter once `found` finds are counted (after a find, at a restore, at the start).
  static Counter After(int found) {
    const int stage = StageOf(found);
    return {stage, End(stage) - Clamp(found)};
  }
  // The counter while the next find fades, `before` finds counted: the number it will have, in the stage of
  // the count before it, so the fifth find reads the first stage's 0 until it is counted.
  static Counter During(int before) {
    const int stage = StageOf(before);
    return {stage, std::max(0, End(stage) - Clamp(before) - 1)};
  }
  // The stage areas a find switches when it finishes a stage (the fifth and the eighth); none for the others.
  static Areas SwitchAt(int found) {
    for (int stage = 1; stage < kStages; ++stage)
      if (found == End(stage)) return {{stage, false}, {stage + 1, true}};
    return {};
  }
  // The stage areas a restored search sets: every finished stage's off and the current one's on; a search in its
  // first stage leaves them as the scene starts them.
  static Areas Restore(int found) {
    const int stage = StageOf(found);
    if (stage == 1) return {};
    Areas out;
    for (int s = 1; s < stage; ++s) out.emplace_back(s, false);
    out.emplace_back(stage, true);
    return out;
  }

 private:
  static constexpr int kSizes[kStages] = {5, 3, 1};
};

}  // namespace curio::game
