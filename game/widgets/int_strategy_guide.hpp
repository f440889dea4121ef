#pragma once
// The strategy guide `int_strategy_guide` ("assets/shared/interface/int_strategy_guide"): the walkthrough book
// read inside the game. A contents page with one entry per chapter of the book, pages of text with up to six
// pictures, next and previous buttons, and enlarged pictures on the modal window stack. The book is a
// description file that the engine's guide reader reads at the first opening in a level; the page last shown is
// kept in the saved state (`strategy_guide_page`) so the guide opens there the next time.
//
// Page numbers: -1 the contents page, 0 the empty page, 1 to N the pages of the book.
#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/anim.hpp"
#include "game/widgets/widget.hpp"

namespace curio::game {

// The layout of a page by its number of pictures (0 to 6): the text's width and each picture slot's position
// relative to the page holder.
struct GuidePageLayout {
  double maxwidth = 0;
  std::vector<engine::Point> images;
};

// What the guide needs of its implementation module: the page fades and the page layouts.
class StrategyGuideLook : public WidgetImpl {
 public:
  using WidgetImpl::WidgetImpl;
  // Run the standard page fades on a page holder and report `id` to the guide at their end.
  virtual void PageShowAnim(const std::string& holder, const std::string& id) = 0;
  virtual void PageHideAnim(const std::string& holder, const std::string& id) = 0;
  // Index: the number of pictures on the page.
  std::array<GuidePageLayout, 7> PAGE_CONTENT_DATA{};
};

class IntStrategyGuide : public Widget {
 public:
  static constexpr const char* kName = "int_strategy_guide";
  static constexpr const char* kPath = "assets/shared/interface/int_strategy_guide";
  static constexpr const char* kImpl = "int_strategy_guide_impl";
  static constexpr const char* kImplPath = "assets/interface/int_strategy_guide_impl";
  static constexpr const char* kImageWindow = "wnd_int_strategy_guide_image";
  static constexpr const char* kImageSprite = "spr_int_strategy_guide_image";
  static constexpr const char* kTitle = "txt_int_strategy_guide_title";
  static constexpr const char* kCounter = "txt_int_strategy_guide_count";
  static constexpr const char* kPageText = "txt_int_strategy_guide_page";
  static constexpr const char* kSavedPage = "strategy_guide_page";
  static constexpr int kContents = -1;
  static constexpr int kEmpty = 0;
  static constexpr size_t kSlots = 6;
  static constexpr size_t kContentsSlots = 10;
  static constexpr double kPageChangeTime = 0.2;

  enum class PageKind { None, Toc, Page, Empty };

  // One page of the book as the guide shows it: the text, its chapter's title and its pictures' asset paths.
  struct BookPage {
    std::string text;
    std::string chapter;
    std::vector<std::string> images;
  };
  struct ContentsEntry {
    std::string text;
    int target = 0;  // 0: no chapter has that title
  };

  explicit IntStrategyGuide(Game& game);

  void Init(int z) override;
  using Widget::Show;
  // Opens the guide at that page.
  void Show(int page);
  void Hide() override;
  bool isActive() const { return open_; }

  void ButtonTOCMouseDown();
  void ButtonNextMouseDown();
  void ButtonPrevMouseDown();
  void ButtonCloseMouseDown() { Hide(); }
  void ImageShow(size_t slot);
  void ImageHide();
  // The standard page fades: alpha from its current value to 1 (kind 2) or to 0 (kind 1) in 0.2 s.
  void StdPageShowAnimation(const std::string& object, std::function<void()> on_end);
  void StdPageHideAnimation(const std::string& object, std::function<void()> on_end);
  // The page's alpha from where it stands to `to` over the page-change time, with an interpolation kind.
  void StdPageFade(const std::string& object, double to, int kind, std::function<void()> on_end);
  void EventAnimEnd(const std::string& id) override;

  // Shows page p, fading out the page on screen first.
  void PageChange(int page);

  // What the book reads as (built at the first opening in a level).
  bool book_read() const { return current_.has_value(); }
  const std::vector<BookPage>& pages() const { return pages_; }
  const std::vector<ContentsEntry>& contents() const { return contents_; }
  const std::string& contents_title() const { return contents_title_; }
  std::optional<int> current() const { return current_; }
  PageKind on_screen() const { return on_screen_; }

  // Building blocks, open for tests: the asset path of a picture of the book (nothing when the name is not a plain
  // file name), and the page text with a dash before every line.
  static std::optional<std::string> PicturePath(const std::string& resource, const std::string& src);
  static std::string PageText(const std::string& text);

  static std::string Holder(PageKind kind);

 private:
  // The book's root covers the whole screen while it is open.
  void CoverScreen();
  void ReadBook();
  void Fill(PageKind kind, int page);
  void FillContents();
  void FillPage(int page);
  void FillEmpty();
  void TitleAndCounter(int page, const std::string& title);
  StrategyGuideLook* look() const;
  void PageFadeIn(PageKind kind);
  void PageFadeOut(PageKind kind, const std::string& id);
  int PageCount() const { return static_cast<int>(pages_.size()); }

  std::optional<int> current_;
  PageKind on_screen_ = PageKind::None;
  std::array<std::string, kSlots> sources_{};
  bool open_ = false;
  std::vector<BookPage> pages_;
  std::vector<ContentsEntry> contents_;
  std::string contents_title_;
};

}  // namespace curio::game
