#pragma once
// The storage control `rm_storagecontrol4`, the bonus chapter's second room: the keeper's voice on the first
// visit, the flows device that the panel key and the two talismans open, the scroll shelving under its cap, the
// energy pipeline whose six sections turn back into line once the three glass pieces are in, and the portal to
// the source, whose activator and coordinates bring down its chains and show a search; once that is won the portal
// opens the way to the other source.
#include <memory>

#include "game/levels/levelext/rm_storagecontrol4/pipeline_board.hpp"
#include "game/rooms/room_api.hpp"

namespace curio::game {

class RmStoragecontrol4 : public RoomFrame {
 public:
  static constexpr const char* kName = "rm_storagecontrol4";
  explicit RmStoragecontrol4(Game& game);

  void Init() override;
  void PreClose() override;

  MiniHoBase* PortalSearch() const { return portal_ho_.get(); }
  const PipelineBoard& Pipeline() const { return board_; }
  // A tap on pipe section i (from 1): one turn, animated under the input lock.
  void TubeClick(int section);

 protected:
  void Story() override;
  void InitPuzzles() override;

 private:
  void RoomZoom();
  void PortalOpening();
  void PortalWinAnim();
  void SearchHandler();
  // The second of the activator and the coordinates: the chains fall and the search grows in.
  void PortalChains(bool coordinates_second, Step next);
  void SetTubeAngle(int section, int state);
  void PlaceSections();
  bool CheckWin();
  void PipelineWinAnim(Step next);
  void SolvedPipeline();

  std::unique_ptr<MiniHoBase> portal_ho_;
  PipelineBoard board_;
  InZonePuzzle pipeline_;
  bool zooming_ = false;
  bool opening_ = false;
};

}  // namespace curio::game
