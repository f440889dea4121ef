#pragma once
// The diary `rm_diary`: the pages gathered in the story track as a book of two-page spreads, turned with a left
// and a right button; the book opens on the spread last shown. Opened from the chapter map only.
#include <string>

#include "game/shell/module.hpp"

namespace curio::game {

class RmDiary : public RoomModule {
 public:
  static constexpr const char* kName = "rm_diary";
  static constexpr const char* kPath = "assets/levels/menu/rm_diary/mod_diary";
  // The book's pages; the page adder takes no more than this.
  static constexpr int kPageCount = 17;

  explicit RmDiary(Game& game);

  void Init() override;
  void PreOpen() override;
  void Open() override;
  void Close() override;
  // Leaves the diary (the close button and the back key).
  void Hide();

  void DiaryPageDown(const std::string& button);

 private:
  void InitState();
  void ButtonsActive();
  void MouseEnter(const std::string& button);
  void MouseLeave(const std::string& button);
  std::string Highlight(const std::string& button) const;

  int page_count_ = kPageCount;
};

}  // namespace curio::game
