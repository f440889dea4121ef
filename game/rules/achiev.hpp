#pragma once
// Achievements in the gameplay rules: the list of 21 with their counters and thresholds, the saved record
// `kelm_global.achievements`, the stopwatches that time every hidden-object scene and mini-game across visits and
// saves (`time_passing` of the scene's `win_` entry), the grant rules and the queue that hands each new
// achievement to the notice, one per 0.5 s poll.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "game/shell/game.hpp"

namespace curio::game {

class CommonImpl;

struct AchievementRow {
  const char* name;
  const char* counter;  // "": granted directly by a timing rule
  int threshold;
};

class AchievementRules {
 public:
  static constexpr const char* kPollTimer = "tmr_int_achievement_give";
  static constexpr double kPollTime = 0.5;

  AchievementRules(Game& game, CommonImpl& impl) : game_(game), impl_(impl) {}

  // Publishes the operations on common_impl and `cmn`.
  void Init();

  static const std::vector<AchievementRow>& List();
  static std::vector<std::string> Names();
  static int GetCountAchiev();
  // pos from 1; empty outside the list.
  static std::string GetNameAchiev(int pos);

  void CountGetCollect();
  void CountGetScreensavers();
  void CountGetMorphCollect();
  // name: the mini-game's short name ("flowers1"); empty: the room on screen.
  void PassingMgStart(const std::string& name);
  void PassingMgStop(const std::string& name);
  void PassingMgWin(const std::string& name);
  // The hidden-object scene on screen.
  void PassingHoStart();
  void PassingHoStop();
  void PassingHoCheck();
  void PassingHoWin();

  void GiveAchiev(const std::string& name);
  void CheckAnimAchiev();
  void CheckGiveAchiev(const std::string& counter);

  // What a stopwatch shows; none when it does not exist.
  std::optional<double> StopwatchTime(const std::string& short_name) const;
  int FindCount(const std::string& short_name) const;

 private:
  bool Replay() const;
  bool IsDone(const std::string& name) const;
  void MarkDone(const std::string& name);
  int Count(const std::string& counter) const;
  void SetCount(const std::string& counter, int value);
  // One more on the counter, and the achievement it now reaches, if any.
  void RaiseCount(const std::string& counter);
  void CountWinMg(const std::string& name);
  void CountWinHo();
  // Creates the stopwatch at the entry's saved time, or resumes it; answers whether it was created.
  bool StartStopwatch(const std::string& short_name);
  void StopStopwatch(const std::string& short_name);
  std::string SceneOnScreen() const;

  Game& game_;
  CommonImpl& impl_;
  // Finds since each scene's stopwatch was created.
  std::map<std::string, int, std::less<>> find_counts_;
};

}  // namespace curio::game
