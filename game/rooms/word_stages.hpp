#pragma once
// A scene's words found in stages of equal size, and the riddle text that shows them: which stage a word belongs
// to, its place in the stage (the parameter of the text that colours it), and the colour-attribute texts the
// parameters carry. The rule alone, without the engine.
#include <string>

namespace curio::game {

class WordStages {
 public:
  // The colour of a word still to find and of one found, as a text parameter gives them.
  static constexpr const char* kToFind = "r=\"1\" g=\"0.3203125\" b=\"0.48046875\"";
  static constexpr const char* kFound = "r=\"0.933594\" g=\"0.8125\" b=\"0.628906\"";

  WordStages(int stages, int per_stage) : stages_(stages), per_(per_stage) {}
  int Stages() const { return stages_; }
  int PerStage() const { return per_; }
  // Stage of task N (counted from 1); 0 for no task.
  int StageOf(int task) const { return task < 1 || task > stages_ * per_ ? 0 : (task - 1) / per_ + 1; }
  // Place of task N in its stage, 1 to the stage's size; 0 for no task.
  int PlaceOf(int task) const { return StageOf(task) == 0 ? 0 : (task - 1) % per_ + 1; }
  // A saved stage brought into range: 1 to the number of stages, or one past it once all are found.
  int Clamp(int stage) const { return stage < 1 ? 1 : stage > stages_ + 1 ? stages_ + 1 : stage; }

 private:
  int stages_, per_;
};

}  // namespace curio::game
