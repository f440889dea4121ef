#pragma once
// The other store `rm_anotherstore4` of the bonus chapter: the exhibit showcase with the cash register and the
// witch, the mechanical doll whose three parts open it onto the stencil printer, the forged chest with its
// three-button lock, and the motorbike ride back to the other source once the chest is emptied.
#include "game/levels/levelext/rm_anotherstore4/forgedchest_lock.hpp"
#include "game/levels/levelext/rm_anotherstore4/stencil_printer.hpp"
#include "game/rooms/room_api.hpp"

namespace curio::game {

class RmAnotherstore4 : public RoomFrame {
 public:
  static constexpr const char* kName = "rm_anotherstore4";
  explicit RmAnotherstore4(Game& game);

  void PreOpen() override;

  // The printer's next control for the hint, by its rules: the object a finger operates next.
  std::string PrinterHintTarget() const;

 protected:
  void Story() override;
  void InitPuzzles() override;

 private:
  // The motorbike ride back to the other source, after the chest's second prize.
  void ReturnByMotorbike();
  // The doll's opening by the last of its three parts: the doll opens, then the printer's panel fades in.
  void DollOpening(const std::string& use_anim, Step next);
  bool DollPartsIn() const;

  // ---- the forged chest's lock ----
  void BindLock();
  void LockLoad(const Json& entry);
  void LockClick(int button);
  void LockFlashEnd(int button);
  void LockFinal();

  // ---- the stencil printer ----
  void BindPrinter();
  void PrinterControls();
  void PrinterStart();
  void PrinterLoad(const Json& entry);
  void PrinterFinal();
  void PrinterWinAnim(Step next);
  void PrinterReset();
  void AfterCheck();
  void SelectorButtonDown(const std::string& direction);
  void UpdateCurrentSelectorPanel();
  void SelectorIconDown(int stencil);
  void SetPatternImage(int stencil);
  void ColorDown(int color);
  void SetCurrentColor(int color);
  void SliderInDrag();
  void SliderDragDrop();
  void PlaceSlider(double x);
  void PrinterButtonDown();
  void LayCanvas(size_t layers);
  void ParkLayers();

  ForgedChestLock lock_;
  StencilPrinter printer_;
  InZonePuzzle chest_{game, "forgedchest4", InZonePuzzle::Hud::Plain};
  InZonePuzzle doll_{game, "mechanicaldoll4", InZonePuzzle::Hud::MiniGame};
};

}  // namespace curio::game
