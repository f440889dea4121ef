#pragma once
// The typewriter: writes a text into a text object letter by letter with the typing sound, then leaves the
// whole looked-up text in place. Letters are characters, never bytes, so a text in any script never shows half
// a letter. One print record per running typewriter, in start order; nothing is saved.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/shell/game.hpp"

namespace curio::game {

class PrintRules {
 public:
  static constexpr const char* kTypeSound = "audio/aud_type";
  static constexpr double kDefaultTime = 3;

  explicit PrintRules(Game& game) : game_(game) {}

  // Time at or below 0: the default.
  void PrintText(const std::string& obj, const std::string& text_id, double time, std::function<void()> func_end);
  // Finishes the first typewriter of obj at once; nothing when none runs on it.
  void ShowText(const std::string& obj);
  bool Printing(const std::string& obj) const;

  // The first n characters of a UTF-8 text (a broken sequence counts as one character a byte).
  static std::string FirstLetters(const std::string& text, size_t n);
  static size_t Letters(const std::string& text);

 private:
  struct Record {
    std::string obj, text_id;
    double time = kDefaultTime;
    std::function<void()> func_end;
  };
  void Write(const std::string& obj, size_t n);
  static std::string TimerName(const std::string& obj) { return "tmr_" + obj; }

  Game& game_;
  std::vector<Record> records_;
  // Held only here: a typing timer that outlives these rules (a level switch drops the rules while a text on the
  // interface is still being typed) finds it gone and does nothing.
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace curio::game
