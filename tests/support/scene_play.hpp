#pragma once
// A chapter's hidden-object scenes on the real shell, interface and rules, with the rooms they return to as plain
// test rooms: taps as a player makes them, the items the win adds, and the scene-won flow to the exit room.
#include <functional>
#include <string>
#include <vector>

#include "game/rules/play_fixture.hpp"
#include "game/shell/messages.hpp"

namespace curio::test {

class ScenePlay : public PlayTest {
 protected:
  std::vector<std::string> added;  // items added to the strip since RecordAdds

  bool In(const std::string& name) { return Has(name) && O(name).input; }
  // A player's tap: it lands on whatever lies on top there, the input lock included.
  std::string Tap(const std::string& name) { return engine.input.TapObject(name); }
  void RecordAdds() {
    game.int_.InventoryItemAdd = [this](const std::string& item, const std::string&, const std::string&,
                                        std::function<void()>) { added.push_back(item); };
  }
  // The won dialog pressed, and the way back to the exit room run to its end.
  void PressWonDialog() {
    engine.scene.Fire("obj_int_dialog_ho_button", engine::Trigger::Down);
    FinishSwitch();
    Advance(1);
  }
  // The won request as the task panel sends it after the last find's effect, the dialog up, then pressed.
  void WinAndReturn() {
    engine.bus.Send(game::msg::Event_DialogHo_Show);
    Advance(0.61);
    PressWonDialog();
  }
};

}  // namespace curio::test
