#pragma once
// The personal file `ho_hopersonalfile1`, the first hidden-object scene: three pages turned by two arrows,
// twelve tasks of which only those of the shown page inside the strip window can be found, and two tasks
// revealed by dragging a tool onto their place. Its win activates the cameo button and shows the map button.
#include "game/rooms/room_api.hpp"

namespace curio::game {

class HoPersonalFile1 : public HoFrame {
 public:
  static constexpr const char* kName = "ho_hopersonalfile1";
  static constexpr int kPages = 3;
  explicit HoPersonalFile1(Game& game);

  void Load() override;
  void PreHint() override;

  // The page set: a page number on entering, or a step of -1 or +1 from an arrow.
  void SetStage(int page);
  void Step(int step);
  int Stage();
  // The tool of task 2 or 6: picked up and dropped.
  void TakeTool(int task);
  void DropTool(int task);
  static int PageOf(int task);

 protected:
  void OnInit() override;
  void OnFirstEntry() override;
  Json Rows() override;
  void AfterRows() override;
  void ShowPage() override;
  void OnOpen() override;
  void BeforeFind(int task) override;
  bool MayEnter(int task) override { return PageOf(task) == Stage(); }
  void OnWon() override;

 private:
  void ApplyPage(int target);
  void TurnPage(const std::string& side, int from, int to);
  void SetMarks(int page);
  void Reveal(int task);
  bool Revealed(int task);
  bool PageHasLeft(int page);
  std::string Container(int page) const;
  std::string Tool(int task) const;
  std::string Target(int task) const;
};

}  // namespace curio::game
