#pragma once
// The credits room `rm_credits` ("assets/levels/menu/rm_credits/mod_credits"): 48 lines in 19 groups, each line
// revealed letter by letter, each group held and faded, over and over until the player leaves. Leaving after the
// main story or the bonus chapter is won marks the track finished, saves and goes back to the main menu.
#include <array>
#include <string>
#include <utility>
#include <vector>

#include "game/shell/module.hpp"

namespace curio::game {

class RmCredits : public RoomModule {
 public:
  static constexpr const char* kName = "rm_credits";
  static constexpr const char* kPath = "assets/levels/menu/rm_credits/mod_credits";
  static constexpr int amount = 48;
  static constexpr double TIME_SHOW_CHAR = 0.05;
  static constexpr int NAME_SIZE = 26, TITLE_NAME_SIZE = 30, LINE_SPACING = 30;
  static constexpr double NAMES_X = 490, NAMES_Y = 380;
  // The groups of lines, both ends included.
  static constexpr std::array<std::pair<int, int>, 19> pages = {{{1, 1},
                                                                 {2, 2},
                                                                 {3, 4},
                                                                 {5, 6},
                                                                 {7, 8},
                                                                 {9, 9},
                                                                 {10, 12},
                                                                 {13, 14},
                                                                 {15, 16},
                                                                 {17, 17},
                                                                 {18, 19},
                                                                 {20, 21},
                                                                 {22, 23},
                                                                 {24, 29},
                                                                 {30, 34},
                                                                 {35, 39},
                                                                 {40, 40},
                                                                 {41, 47},
                                                                 {48, 48}}};

  explicit RmCredits(Game& game);

  void Init() override;
  void PreOpen() override;
  void Open() override;
  void Close() override;
  // Leaves the credits as a press on a leave control does (also the phone's back key).
  void Exit();

  // Characters of a line by the first-byte rule; an empty line has none.
  static std::vector<std::string> Characters(const std::string& text);

  // What a line shows after `step` steps (0: its first character): the characters so far, then one blank for
  // each character still to come.
  static std::string Revealed(const std::vector<std::string>& chars, size_t step);

  struct Line {
    std::string source;
    double width = 0;
    std::string blank;
    std::vector<std::string> chars;
    bool heading = false;
  };
  std::vector<Line> lines;  // lines[n - 1]
  std::string current_room;
  int group = 0;  // the group on screen, 0-based
  int line = 0;   // the line being revealed
  size_t step = 0;

 private:
  void MarkStoryEnd(bool leaving);
  void CreateGroup();
  void StartLine(int n);
  void Step();
  void GroupEnd();
  void NextGroup();
  void StopReveal();
  void Hover(const std::string& highlight, bool in, bool proportional);
  std::string Highlight(const char* pfx, const char* spr) const;
  std::string LineName(int n) const { return "txt_credits_names_" + std::to_string(n); }
  // Every reveal step and fade end carries the opening it belongs to; a step of an earlier one does nothing.
  int run_ = 0;
  bool opened_ = false;  // from the opening until the room closes
};

}  // namespace curio::game
