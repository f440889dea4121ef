#pragma once
// The diligent student of Ladya's house: twelve objects on the task panel, three of them hidden until a tool of
// the scene is used on the right place (the shovel, the brush on the palette, the torch held over the candle).
// The twelfth find opens a door with the ring behind it and the scene's own panel; the ring wins the scene.
#include <string>

#include "game/rooms/room_api.hpp"

namespace curio::game {

class HoDiligentstudent4 : public HoFrame {
 public:
  static constexpr const char* kName = "ho_diligentstudent4";
  static constexpr int kRing = 13;
  explicit HoDiligentstudent4(Game& game);

  void Load() override;
  std::string Obj(int task) const override;
  // The tool being dragged; empty for none.
  const std::string& Dragged() const { return dragged_; }

 protected:
  std::string TaskName(int task) const override;
  int TaskNumber(const std::string& task) const override;
  void OnInit() override;
  void OnFirstEntry() override;
  Json Rows() override;
  void AfterRows() override;
  bool OwnPanelNow() override;
  // The panel frames the ring the door uncovers: it stands in the rows' place once the door is open.
  bool PanelHoldsList() override { return true; }
  void AfterFindStarted(int task) override;

 private:
  struct Tool {
    const char* tool;
    const char* task;
    const char* place;
    const char* sound;
  };
  static const Tool kTools[3];
  static std::string ToolObject(const Tool& t);
  bool RingShown();
  void StartDrag(const Tool& t);
  // Back under the tools' container with its shadow; no tool is dragged any more.
  void PutBack(const Tool& t);
  bool ToolDrop(const Tool& t);
  void TorchDragEnter();
  // The use of a tool; `at_load` replays its end state at once.
  void Use(const Tool& t, bool at_load);
  void UseEnd(const Tool& t);

  std::string dragged_;
};

}  // namespace curio::game
