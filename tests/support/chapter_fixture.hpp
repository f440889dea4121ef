#pragma once
// A chapter with its real modules and scene data, the scripted bridge and a profile "Ann": the set-up, the entry
// and the reload through the menu that every chapter's tests share. A fixture's StandIns puts back what it records
// after every level load.
#include <algorithm>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "game/rooms/chapter_script.hpp"
#include "support/game_fixture.hpp"

namespace curio::test {

class ChapterTest : public GameTest {
 protected:
  explicit ChapterTest(std::string level, int gamemode = 1) : level_(std::move(level)), gamemode_(gamemode) {}

  void SetUp() override {
    GameTest::SetUp();
    // The chapter's modules, as its description registers them.
    if (const game::Chapter* chapter = game.chapters.Find(level_)) game::RegisterChapter(game, *chapter);
    BeforeStart();
    UseScriptedBridge();
    Start();
    MakeProfile("Ann", gamemode_);
  }
  // Stand-in modules and rooms, registered before the shell starts.
  virtual void BeforeStart() {}
  // What other subsystems' widgets would take, set again after each level load.
  virtual void StandIns() {}
  // Enters the chapter as a start from the main menu or the chapter before's outro does.
  void Enter() {
    Start(level_);
    StandIns();
    FinishSwitch();
  }
  // Saves, goes to the main menu and back into the chapter from the file.
  void Reload() {
    engine.profiles.SaveAll();
    game.SwitchLevel("menu", std::string("game"));
    NextFrame();  // each switch loads at the frame after it is asked for
    game.SwitchLevel(level_, std::nullopt);
    NextFrame();
    StandIns();
    FinishSwitch();
  }
  // The captions shown, in order, as the caption widget would take them.
  void RecordCaptions() {
    game.cmn.ShowBbt = [this](const std::string& key, int, bool) { captions.push_back(key); };
  }
  bool Done(const std::string& event) { return game.cmn.IsEventDone(event); }
  void SetDone(const std::string& event) { track()[event]["done"] = 1; }
  double Alpha(const std::string& object) { return engine.scene.At(object).alpha; }
  bool Has(const std::string& o) { return engine.scene.Exists(o); }
  bool Holds(const std::string& item) {
    return std::find(ui.inventory.begin(), ui.inventory.end(), item) != ui.inventory.end();
  }

  std::vector<std::string> captions;

 private:
  std::string level_;
  int gamemode_;
};

}  // namespace curio::test
