#pragma once
// The reality comparison of the other source: differences in three stages (six, seven, then the photo), each
// find marked on the picture by a mark that fades in, the own panel counting what is left; a page turns to the
// next picture after each stage, and the photo wins the scene.
#include <array>
#include <string>

#include "game/rooms/room_api.hpp"

namespace curio::game {

class HoRealitycomparison4 : public HoFrame {
 public:
  static constexpr const char* kName = "ho_realitycomparison4";
  explicit HoRealitycomparison4(Game& game);

  void Load() override;
  void PreOpen() override;
  std::string Obj(int task) const override;
  int Stage() const { return stage_; }
  static int StageOf(int task);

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
  void SaveCounts();
  void ShowLeft();

  int stage_ = 1;
  std::array<int, 3> count_{6, 7, 1};
};

}  // namespace curio::game
