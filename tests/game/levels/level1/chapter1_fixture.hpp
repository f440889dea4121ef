#pragma once
// Chapter 1 with its real modules and scene data, the scripted bridge and a profile "Ann": the set-up, the entry
// and the reload its tests share. A fixture's StandIns puts back what it records after every level load.
#include <string>

#include "support/game_fixture.hpp"

namespace curio::test {

class Chapter1Test : public GameTest {
 protected:
  explicit Chapter1Test(int gamemode = 1) : gamemode_(gamemode) {}

  void SetUp() override {
    GameTest::SetUp();
    game::RegisterLevel1(game);
    BeforeStart();
    UseScriptedBridge();
    Start();
    MakeProfile("Ann", gamemode_);
  }
  // Stand-in modules and rooms, registered before the shell starts.
  virtual void BeforeStart() {}
  // What other subsystems' widgets would take, set again after each level load.
  virtual void StandIns() {}
  // Enters chapter 1 as a start from the main menu does.
  void Enter() {
    Start("level1");
    StandIns();
    FinishSwitch();
  }
  // Saves, goes to the main menu and back into the chapter from the file.
  void Reload() {
    engine.profiles.SaveAll();
    game.common.LevelSwitch("menu", std::string("game"));
    NextFrame();  // each switch loads at the frame after it is asked for
    game.common.LevelSwitch("level1", std::nullopt);
    NextFrame();
    StandIns();
    FinishSwitch();
  }
  bool Done(const std::string& event) { return game.cmn.IsEventDone(event); }
  double Alpha(const std::string& object) { return engine.scene.At(object).alpha; }

 private:
  int gamemode_;
};

}  // namespace curio::test
