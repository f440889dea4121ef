#pragma once
// The past events of the worlds hall: a riddle text on the scene's own panel in three stages, each with four
// words in a colour of their own; tapping the object a word names finds it and turns the word to the normal
// colour. A stage's last find sends smoke over the scene and fades in the next riddle.
#include <array>
#include <string>

#include "game/rooms/room_api.hpp"

namespace curio::game {

class HoPastevents4 : public HoFrame {
 public:
  static constexpr const char* kName = "ho_pastevents4";
  explicit HoPastevents4(Game& game);

  void Load() override;
  std::string Obj(int task) const override;
  int Stage() const { return stage_; }

 protected:
  std::string TaskName(int task) const override;
  int TaskNumber(const std::string& task) const override;
  void OnFirstEntry() override;
  void ShowPage() override;
  bool MayFind(int task) override;
  void BeforeFind(int task) override;
  void AfterFindStarted(int task) override;
  void OnStart() override;

 private:
  void InputStage();
  void NextStage();
  void Colour(int place, const char* colour);
  void SaveStage();

  WordStages stages_{3, 4};
  int stage_ = 1;
  std::array<int, 3> count_{4, 4, 4};
};

}  // namespace curio::game
