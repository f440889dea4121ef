#pragma once
// Black-bar captions and the wrong-use caption: the one gate every caption request passes. It suppresses
// captions in the game modes without texts, adds the progress type's suffix and picks numbered variants in turn
// or at random, remembering the choice in the saved state (`bbt` and `wrongapply` of `kelm_global`).
#include <functional>
#include <string>

#include "game/shell/game.hpp"

namespace curio::game {

class CaptionRules {
 public:
  static constexpr const char* kDelayedTimerPrefix = "tmr_delayedcall_timer_";
  static constexpr int kDelayedNumbers = 10000;

  explicit CaptionRules(Game& game) : game_(game) {}

  // Whether the current game mode shows texts.
  bool TextsOn() const;
  // The text-key suffix of the current progress type: "_sc" in "scr", else empty.
  std::string Suffix() const;

  // Count below 2 shows the key itself; with random the variant differs from the one shown last.
  void ShowBbt(const std::string& key, int count = 1, bool random = false);
  void WrongApply();

  // Runs the operation once after the delay on a numbered timer under "cmn_timers"; answers the timer's name.
  std::string DelayedCall(double delay, std::function<void()> op);

 private:
  void Caption(const std::string& key);
  int FreeDelayedNumber();

  Game& game_;
};

}  // namespace curio::game
