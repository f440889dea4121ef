#pragma once
// A game on the scripted phone bridge with a small chapter "level1" whose rooms are test rooms.
#include <string>
#include <vector>

#include "game/phone/port_common.hpp"
#include "support/game_fixture.hpp"

namespace curio::test {

using engine::Json;
namespace req = engine::bridge_req;

class PortTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    UseScriptedBridge();
  }
  // Starts the chapter at its first room, in the given progress type, on the given platform.
  void Play(std::vector<std::string> rooms, std::vector<std::string> events = {"opn_a"},
            const std::string& type = "std") {
    for (const std::string& r : rooms)
      if (!engine.modules.Registered(game::ModulePath("level1", r))) AddRoom("level1", r);
    AddChapter("level1", type, rooms.front(), rooms, events);
    Start();
    MakeProfile();
    Start("level1");
    FinishSwitch();
  }
  game::PortCommon& port_common() { return *engine.modules.Get<game::PortCommon>(game::PortCommon::kName); }
  // The steps of the economy tutorial the gate asked the dispatcher for, in order.
  std::vector<int> TutorialSteps() {
    std::vector<int> steps;
    for (const auto& c : bridge().CallsOf(req::kPort))
      if (c.fields.value("kind", "") == "tutorial") steps.push_back(c.fields["param"].get<int>());
    return steps;
  }
  // Charging (not check-only) asks of the ledger.
  int Charges() {
    int n = 0;
    for (const auto& c : bridge().CallsOf(req::kLedgerCheck)) n += c.fields.value("check", false) ? 0 : 1;
    return n;
  }
};

}  // namespace curio::test
