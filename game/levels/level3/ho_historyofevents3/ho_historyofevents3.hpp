#pragma once
// The staged scene `ho_historyofevents3` of the worlds hall: three pictures searched one after the other, each
// with its own text of up to four lines and its narration; the first line of the second stage is an object in
// three parts. Only the stage in play takes input; its last find brings the next one in over two seconds. The
// won dialog gives the ansuz rune.
#include <array>
#include <string>

#include "game/rooms/room_api.hpp"

namespace curio::game {

class HoHistoryofevents3 : public HoFrame {
 public:
  static constexpr const char* kName = "ho_historyofevents3";
  static constexpr int kStages = 3;
  static constexpr int kParts = 3;  // parts of the first task of stage 2
  // Line colours of the task text, as its colour parameters take them.
  static constexpr const char* kToFind = "r=\"1\" g=\"0.3203125\" b=\"0.48046875\"";
  static constexpr const char* kFoundColour = "r=\"0.933594\" g=\"0.8125\" b=\"0.628906\"";

  explicit HoHistoryofevents3(Game& game);

  void Load() override;
  void PreClose() override;

  // One find: task "obj<s>_<line>", and for a part of the three-part task its number 1 to 3 (0 otherwise).
  void CompleteTask(const std::string& task, int part);

  int Stage() const { return stage_; }
  int Count(int stage) const { return count_[stage - 1]; }
  bool NarrationPlaying() const { return play_voice_; }

  // The stage a task belongs to and its line in the stage's text; 0 when the name is no task of the scene.
  static int StageOf(const std::string& task);
  static int LineOf(const std::string& task);
  // The part counter's text for the parts still to find.
  static std::string PartCounter(int left);

 protected:
  void OnInit() override;
  void OnFirstEntry() override;
  Json Rows() override;
  void ShowPage() override;
  void OnOpen() override;
  void OnStart() override;

 private:
  std::string Sprite(const std::string& task, int part) const;
  std::string Container(int stage) const;
  void NextStage();
  void InputStage();
  void NarrationStart();
  void NarrationStop();
  void Colour(int line, const char* colour);
  // The saved counter of one stage (the others keep what they last had).
  void SaveCount(int stage);
  int Subtasks();
  bool IsFoundObject(const std::string& object);

  int stage_ = 1;
  std::array<int, kStages> count_{4, 5, 4};
  bool play_voice_ = false;
};

}  // namespace curio::game
