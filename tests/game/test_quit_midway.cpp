// The game closed in the middle of a hidden-object scene and continued: the time the player spent there is on the
// scene's stopwatch again, in every chapter.
#include <string>
#include <vector>

#include "support/whole_game.hpp"

namespace curio::test {
namespace {

using engine::Json;

class QuitMidway : public WholeGameTest {
 protected:
  // The modules of `level` whose names start with `prefix`, as its description lists them.
  std::vector<std::string> Modules(const std::string& level, const std::string& start, const std::string& prefix) {
    LoadChapter(level, start);
    std::vector<std::string> out;
    for (const std::string& m : game.game.room_names)
      if (m.rfind(prefix, 0) == 0) out.push_back(m);
    return out;
  }
  // The game closes as the application's closing saves it, and starts again on its profile: what was playing
  // ends with the program, and the level is loaded from the file alone.
  void QuitAndContinue(const std::string& level) {
    game.common.LeaveGameSave();
    engine.scene.ClearLevel();
    ASSERT_TRUE(engine.profiles.LoadCurrent());
    game.SwitchLevel(level, std::nullopt);
    NextFrame();
    Advance(3);
  }
  // After a start, to the place unless the save brought the player there.
  void Back(const std::string& place) {
    if (Room() != place) Go(place);
  }
  // The module's win entry in the track in play (the bonus chapter keeps its own).
  Json& Entry(const std::string& module) {
    return track(global().value("currentprogress", "std"))["win_" + module.substr(module.find('_') + 1)];
  }
};

// A scene left by a quit keeps the time spent in it: its stopwatch goes on from there, as after a close.
TEST_F(QuitMidway, AHiddenObjectScenesStopwatchKeepsItsTimeAcrossAQuit) {
  int scenes = 0;
  for (const StoryStart& s : kStoryStarts) {
    for (const std::string& ho : Modules(s.level, s.start, "ho_")) {
      SCOPED_TRACE(ho);
      const std::string watch = "tmr_achiev_" + ho.substr(3);
      LoadChapter(s.level, s.start);
      Go(ho);
      ASSERT_EQ(Room(), ho);
      Advance(80);
      QuitAndContinue(s.level);
      ASSERT_TRUE(Entry(ho).is_object());
      EXPECT_GE(Entry(ho).value("time_passing", 0.0), 80.0);
      Back(ho);
      ASSERT_TRUE(engine.scene.Exists(watch));
      EXPECT_GE(engine.timers.Counted(watch), 80.0);
      ++scenes;
    }
  }
  EXPECT_GT(scenes, 0);
}

}  // namespace
}  // namespace curio::test
