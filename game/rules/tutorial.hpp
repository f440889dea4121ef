#pragma once
// The tutorial rules: which page of the in-game tutorial may show (game mode, the player's answers, whether it
// was shown before) and what the bubble's answers do. The state is the entry `see_tutorial` of the progress
// track, saved with it, so a page shows at most once per profile.
#include <string>

#include "game/shell/game.hpp"

namespace curio::game {

class TutorialRules {
 public:
  static constexpr const char* kEntry = "see_tutorial";
  static constexpr const char* kEntryScr = "see_tutorial_scr";
  static constexpr const char* kStartPage = "tutorial_start";

  explicit TutorialRules(Game& game) : game_(game) {}

  // A fresh tutorial record with the pages of every registered chapter.
  Json NewRecord() const;
  // What the chapter scripts do after the level load: the current track gets the record when it has none; the
  // bonus chapter starts from the main story's record.
  void SetParams();

  void TutorialShow(const std::string& page);
  // "yes", "empty", "no", "skipall": an id is recognised by the word it contains.
  void Tutorial_Click(const std::string& button_id);
  void TutorialSetShown(const std::string& page);
  bool IsTutorialStart();
  bool IsTutorialDone();
  bool IsTutorialShown(const std::string& page);

  // The record of the current track; null when it has none.
  Json* Record();

 private:
  void ReadyButtons(int no);
  void MarkShown(const std::string& page);

  Game& game_;
};

}  // namespace curio::game
