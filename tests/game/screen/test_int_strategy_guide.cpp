// The strategy guide: the book read from its description file, the contents, the pages and their counter, the
// buttons, the enlarged pictures and the page kept in the saved state.
#include "game/widgets/int_strategy_guide.hpp"

#include <filesystem>
#include <fstream>

#include "game/shell/cursors.hpp"
#include "game/widgets/int_window.hpp"
#include "interface_fixture.hpp"

namespace curio::test {
namespace {

namespace fs = std::filesystem;
using engine::Json;
using game::IntStrategyGuide;
using Kind = IntStrategyGuide::PageKind;

// Builds pages whose text carries their number in the whole book, so the text on screen tells
// which page was reached. Both ends are included: Pages(3, 5) gives three pages and Pages(6, 6)
// one. With from above to the result is empty.
std::string Pages(int from, int to) {
  std::string out;
  for (int i = from; i <= to; ++i) out += "<page><text>Page " + std::to_string(i) + "</text></page>";
  return out;
}

// 20 pages: "Station" 1-5, "Twice" 6, "Empty" with none, "Stock" 7-19, "Twice" again 20.
const std::string kBook = R"(<guide>
  <toc header="Contents">
    <entry>Station</entry><entry>Empty</entry><entry>Stock</entry><entry>Missing</entry><entry>Twice</entry>
  </toc>
  <chapter header="Station">
    <page><text>A<br/>B</text>
      <image src="map01.jpg"/><image src="map02.jpg"/><image src="map03.jpg"/><image src="map04.jpg"/></page>
    <page><text>Pictures</text>
      <image src="../evil.png"/><image src="ok.png"/><image src="sub\dir.png"/><image src="C:x.png"/>
      <image src="noext"/></page>
    )" + Pages(3, 5) + R"(
  </chapter>
  <chapter header="Twice">)" +
                          Pages(6, 6) + R"(</chapter>
  <chapter header="Empty"></chapter>
  <chapter header="Stock">)" +
                          Pages(7, 19) + R"(</chapter>
  <chapter header="Twice">)" +
                          Pages(20, 20) + R"(</chapter>
</guide>)";

// Gives each test a book of its own in a temporary assets folder. The book file must be in place
// before StartOn, since the counter's total is filled in there, while the pages themselves are
// read at the first opening.
class StrategyGuide : public InterfaceTest {
 protected:
  TempDir assets;

  // The base SetUp comes first because the engine's settings are changed here. assets_dir replaces
  // the whole assets root, not only the guide's folder, which is why the scene data has to be
  // copied along with the book.
  void SetUp() override {
    InterfaceTest::SetUp();
    // A copy of the game's scene data beside a book of the test's own.
    fs::copy(fs::path(engine::DefaultAssetsDir()) / "scenes", assets.path() / "scenes", fs::copy_options::recursive);
    fs::create_directories(assets.path() / "guide");
    engine.settings.assets_dir = assets.str();
    Write("book.xml", kBook);
  }
  // Truncation lets a test replace the default book under the same name. The stream is a
  // temporary, so the file is flushed and closed when the statement ends and can be read straight
  // away.
  void Write(const std::string& file, const std::string& xml) {
    std::ofstream(assets.path() / "guide" / file, std::ios::binary | std::ios::trunc) << xml;
  }
  // The platform has to be set before Start. The guide pointer is looked up anew on each call, so
  // a test that starts twice goes on with the module of the second start and not with the old one.
  void StartOn(const std::string& platform = "pc") {
    engine.settings.platform = platform;
    Start();
    game.interface.WidgetAdd(game::InterfaceWidget_Window, std::nullopt, "");
    game.interface.WidgetAdd(game::InterfaceWidget_StrategyGuide, 32, "");
    guide = engine.modules.Get<IntStrategyGuide>(IntStrategyGuide::kName);
    ASSERT_NE(guide, nullptr);
  }
  // Opens at the saved page (the facade's default) and lets the fades end.
  void Open(std::optional<int> page = std::nullopt) {
    // Without a page the facade falls back on the saved one, or on the contents when nothing was
    // saved. A number picks the page itself: 1 to 20 are pages of the default book and 0 is the
    // empty page.
    game.interface.StrategyGuideShow(page);
    // Half a second outlasts the book's fade of 0.4 s, so checks after Open see the settled state
    // with input switched on.
    Advance(0.5);
  }
  // Takes a pointer to a button's method, so that a table of steps can name its buttons. The wait
  // lets the old page leave and the new one arrive before anything is checked.
  void Then(void (IntStrategyGuide::*button)()) {
    (guide->*button)();
    Advance(0.5);
  }
  std::string Text(const std::string& name) { return Obj(name).text; }
  std::string Counter() { return Text(IntStrategyGuide::kCounter); }
  // A page never saved comes back as null, which equals no number, so a comparison with -1 or 0
  // cannot pass by accident.
  Json Saved() { return global().value(IntStrategyGuide::kSavedPage, Json()); }
  bool Shown(const std::string& name) { return Obj(name).visible && Obj(name).active; }

  IntStrategyGuide* guide = nullptr;
};

TEST(StrategyGuideBook, PictureNamesBecomePathsOnlyWhenTheyArePlainFileNames) {
  // Only the last extension is dropped: "a.b.png" keeps "a.b", and a name without a dot stays
  // whole. The book's own file name is replaced by the folder "screens".
  const std::pair<const char*, const char*> ok[] = {{"map01.jpg", "assets/guide/screens/map01"},
                                                    {"noext", "assets/guide/screens/noext"},
                                                    {"a.b.png", "assets/guide/screens/a.b"}};
  for (const auto& [src, want] : ok) EXPECT_EQ(IntStrategyGuide::PicturePath("assets/guide/book", src), want) << src;
  // A resource without a folder is its own folder.
  EXPECT_EQ(IntStrategyGuide::PicturePath("book", "map01.jpg"), "book/screens/map01");
  // A name is refused for a slash of either kind, a colon, two dots in a row even inside the name
  // ("x..png"), or nothing in front of the extension (".png"). The empty name is refused as well.
  for (const char* bad : {"", "../x.png", "..", "a/b.png", "a\\b.png", "/etc/passwd", "C:x.png", ".png", "x..png"})
    EXPECT_EQ(IntStrategyGuide::PicturePath("assets/guide/book", bad), std::nullopt) << bad;
}

TEST(StrategyGuideBook, EveryLineOfAPageStartsWithADash) {
  // "&nl&" is the line break inside a page's text. A text with n breaks gives n + 1 lines, and
  // empty lines get their dash too, so a lone break yields two dashes.
  EXPECT_EQ(IntStrategyGuide::PageText("A&nl&B"), "- A\n- B");
  EXPECT_EQ(IntStrategyGuide::PageText("One"), "- One");
  EXPECT_EQ(IntStrategyGuide::PageText("&nl&"), "- \n- ");
}

TEST_F(StrategyGuide, TheFirstOpeningReadsTheBookAndShowsTheContents) {
  StartOn();
  EXPECT_EQ(Obj(IntStrategyGuide::kName).z, 32);
  // The total counts the contents as a page: 20 + 1 = 21. It is on screen before the first
  // opening, while book_read() is still false.
  EXPECT_EQ(Text("txt_int_strategy_guide_count_max"), "/21");
  EXPECT_FALSE(guide->book_read());
  Open();
  ASSERT_EQ(guide->pages().size(), 20u);
  // The vector counts from 0, so index 5 is page 6, the first of the two chapters called "Twice".
  EXPECT_EQ(guide->pages()[5].chapter, "Twice");
  std::vector<int> targets;
  for (const auto& c : guide->contents()) targets.push_back(c.target);
  // An empty chapter leads to the next chapter's first page, a missing title nowhere, a repeated one to its last.
  EXPECT_EQ(targets, (std::vector<int>{1, 7, 7, 0, 20}));
  EXPECT_EQ(guide->on_screen(), Kind::Toc);
  EXPECT_EQ(Text(IntStrategyGuide::kTitle), "Contents");
  // The counter shows the page number plus one, because the contents take the 1.
  EXPECT_EQ(Counter(), "1");
  // The contents are saved as -1, which leaves 0 free for the empty page.
  EXPECT_EQ(Saved(), -1);
  EXPECT_EQ(Text("txt_int_strategy_guide_toc_chapter_3"), "Stock");
  // The book lists five entries. The slot after the last one has to stay hidden, or an empty line
  // of the contents could be tapped.
  EXPECT_TRUE(Shown("obj_int_strategy_guide_toc_chapter_5"));
  EXPECT_FALSE(Shown("obj_int_strategy_guide_toc_chapter_6"));
  // The entry takes taps over its text, centred on it.
  EXPECT_EQ(Obj("obj_int_strategy_guide_toc_chapter_3").input_rect, (engine::Rect{-20, -8, 40, 16}));
}

TEST_F(StrategyGuide, ButtonsAnswerOnlyOnceTheBookHasFadedIn) {
  StartOn();
  // Calls the facade directly, because Open would wait until both fades are over.
  game.interface.StrategyGuideShow(std::nullopt);
  EXPECT_TRUE(guide->isActive());
  EXPECT_TRUE(game.interface.widgets.strategy_guide.IsActive());
  EXPECT_FALSE(Obj(IntStrategyGuide::kImpl).input);
  EXPECT_FALSE(Obj(IntStrategyGuide::Holder(Kind::Toc)).input);
  // Two fades of different length run here. At 0.21 s the contents have finished theirs and take
  // input, but the book around them is only half-way through its 0.4 s and still blocks the
  // buttons.
  Advance(0.21);
  EXPECT_TRUE(Obj(IntStrategyGuide::Holder(Kind::Toc)).input);
  EXPECT_FALSE(Obj(IntStrategyGuide::kImpl).input);
  Advance(0.2);
  EXPECT_TRUE(Obj(IntStrategyGuide::kImpl).input);
}

TEST_F(StrategyGuide, CounterAndTheWayRoundABookOfTwentyPages) {
  StartOn();
  Open();
  // One press and what it must lead to: the page number, with -1 for the contents, and the
  // counter's text.
  struct Step {
    void (IntStrategyGuide::*button)();
    int page;
    const char* counter;
  };
  const Step steps[] = {
      {&IntStrategyGuide::ButtonNextMouseDown, 1, "2"},    // next on the contents: page 1
      {&IntStrategyGuide::ButtonPrevMouseDown, -1, "1"},   // previous on page 1: the contents
      {&IntStrategyGuide::ButtonPrevMouseDown, 20, "21"},  // previous on the contents: the last page
      {&IntStrategyGuide::ButtonNextMouseDown, -1, "1"},   // next on the last page: the contents
      {&IntStrategyGuide::ButtonNextMouseDown, 1, "2"},   {&IntStrategyGuide::ButtonNextMouseDown, 2, "3"},
      {&IntStrategyGuide::ButtonTOCMouseDown, -1, "1"},
  };
  // Each step starts where the one before ended, so the order of the table matters. Together the
  // steps cross the seam between page 20 and the contents in both directions.
  for (const Step& s : steps) {
    Then(s.button);
    EXPECT_EQ(guide->current(), s.page);
    EXPECT_EQ(Counter(), s.counter) << s.page;
    EXPECT_EQ(Saved(), s.page);
  }
  // Back from the contents is page 20. The title is its chapter's header, which shows that the
  // second "Twice" is a chapter of its own.
  Then(&IntStrategyGuide::ButtonPrevMouseDown);
  EXPECT_EQ(Text(IntStrategyGuide::kTitle), "Twice");
  EXPECT_TRUE(Shown(IntStrategyGuide::Holder(Kind::Page)));
  EXPECT_FALSE(Shown(IntStrategyGuide::Holder(Kind::Toc)));
}

TEST_F(StrategyGuide, TheEmptyPageHasNoTitleAndLeadsToTheContents) {
  StartOn();
  // Page 0 is where a contents entry without a chapter leads. It shares the counter's "1" with the
  // contents, so only on_screen() and the saved value tell the two apart.
  Open(0);
  EXPECT_EQ(guide->on_screen(), Kind::Empty);
  EXPECT_EQ(Counter(), "1");
  EXPECT_EQ(Text(IntStrategyGuide::kTitle), "");
  EXPECT_EQ(Saved(), 0);
  // From the empty page both buttons lead to the contents, not to page 1 or page 20 as plain
  // counting up or down would.
  Then(&IntStrategyGuide::ButtonNextMouseDown);
  EXPECT_EQ(guide->current(), -1);
  Open(0);
  Then(&IntStrategyGuide::ButtonPrevMouseDown);
  EXPECT_EQ(guide->current(), -1);
}

TEST_F(StrategyGuide, ContentsEntriesGoToTheirPages) {
  StartOn();
  Open();
  // Entry 2 is the chapter without pages, so the tap lands on page 7, the first page of "Stock".
  engine.scene.Fire("obj_int_strategy_guide_toc_chapter_2", engine::Trigger::Down);
  Advance(0.5);
  EXPECT_EQ(guide->current(), 7);
  EXPECT_EQ(Text(IntStrategyGuide::kPageText), "- Page 7");
  Then(&IntStrategyGuide::ButtonTOCMouseDown);
  engine.scene.Fire("obj_int_strategy_guide_toc_chapter_4", engine::Trigger::Down);  // "Missing"
  Advance(0.5);
  // The entry's target is 0, and the tap still changes the page: it shows the empty one.
  EXPECT_EQ(guide->on_screen(), Kind::Empty);
}

TEST_F(StrategyGuide, APageOfFourPicturesUsesTwoColumns) {
  StartOn();
  Open(1);
  EXPECT_EQ(Text(IntStrategyGuide::kPageText), "- A\n- B");
  // The text keeps the same width with and without pictures; the check after Open(3) repeats it.
  EXPECT_DOUBLE_EQ(Obj(IntStrategyGuide::kPageText).maxwidth, 390);
  EXPECT_DOUBLE_EQ(Obj(IntStrategyGuide::kPageText).dy, 16);  // half of two lines: the text hangs down
  // The slots are filled row by row from the left, so slot 3 starts the second row at x = -90.
  const engine::Point at[] = {{-90, -130}, {90, -130}, {-90, 0}, {90, 0}};
  for (int i = 1; i <= 4; ++i) {
    const std::string slot = "obj_int_strategy_guide_page_image_" + std::to_string(i);
    EXPECT_TRUE(Shown(slot)) << i;
    EXPECT_EQ((engine::Point{Obj(slot).x, Obj(slot).y}), at[i - 1]) << i;
  }
  EXPECT_EQ(Obj("spr_int_strategy_guide_page_image_1").picture, "assets/guide/screens/map01");
  EXPECT_FALSE(Shown("obj_int_strategy_guide_page_image_5"));
  EXPECT_FALSE(Shown("obj_int_strategy_guide_page_image_6"));

  // A page without pictures shows only its text.
  Open(3);
  // Page 1 filled four slots just before, so this also proves that a page change clears the slots
  // of the page it leaves.
  for (int i = 1; i <= 6; ++i) EXPECT_FALSE(Shown("obj_int_strategy_guide_page_image_" + std::to_string(i))) << i;
  EXPECT_DOUBLE_EQ(Obj(IntStrategyGuide::kPageText).maxwidth, 390);
}

TEST_F(StrategyGuide, PictureNamesThatLeaveTheBooksFolderAreRefused) {
  StartOn();
  Open(2);
  // Page 2 names five pictures and three are refused. The accepted ones close up: "noext" is fifth
  // in the file but takes slot 2, and slot 3 stays hidden.
  EXPECT_EQ(guide->pages()[1].images,
            (std::vector<std::string>{"assets/guide/screens/ok", "assets/guide/screens/noext"}));
  // The log quotes the name as it stands in the book, so the entry can be found there.
  EXPECT_TRUE(LogHas("picture name refused: ../evil.png"));
  EXPECT_TRUE(LogHas("picture name refused: sub\\dir.png"));
  EXPECT_TRUE(LogHas("picture name refused: C:x.png"));
  EXPECT_TRUE(Shown("obj_int_strategy_guide_page_image_2"));
  EXPECT_FALSE(Shown("obj_int_strategy_guide_page_image_3"));
}

TEST_F(StrategyGuide, ReopeningShowsTheSavedPageAtOnceAlsoAfterARestart) {
  // The profile has to exist before anything is saved, since SaveAll and LoadCurrent further down
  // carry the page through it.
  MakeProfile("Ann");
  StartOn();
  Open(7);
  game.interface.widgets.strategy_guide.Hide();
  Advance(0.5);
  EXPECT_FALSE(guide->isActive());
  Open();
  EXPECT_EQ(guide->current(), 7);
  EXPECT_EQ(Text(IntStrategyGuide::kPageText), "- Page 7");
  EXPECT_EQ(Saved(), 7);

  // Saved, then loaded again from the file in a new level.
  ASSERT_TRUE(engine.profiles.SaveAll());
  // Emptying the state in memory makes sure the 7 found below can only come from the loaded file.
  global() = Json::object();
  ASSERT_TRUE(engine.profiles.LoadCurrent(false));
  StartOn();
  // The new level has a guide that has read nothing yet, so this opening has to read the book and
  // find the saved page in one go.
  EXPECT_FALSE(guide->book_read());
  game.interface.StrategyGuideShow(std::nullopt);
  // The first page of an opening has no page before it to fade out.
  EXPECT_EQ(guide->on_screen(), Kind::Page);
  EXPECT_EQ(guide->current(), 7);
}

TEST_F(StrategyGuide, TwoQuickClicksOnNextEndTwoPagesOn) {
  StartOn();
  Open(3);
  guide->ButtonNextMouseDown();
  // The second click falls into the running page change. It must count from page 4, the target of
  // the first click, and not from page 3 still fading out: 3 + 1 + 1 = 5.
  Advance(0.1);
  guide->ButtonNextMouseDown();
  Advance(0.5);
  EXPECT_EQ(guide->current(), 5);
  EXPECT_EQ(Text(IntStrategyGuide::kPageText), "- Page 5");
  EXPECT_EQ(Counter(), "6");
  // An end left over from the first change would show here, as a page holder without input or with
  // a half-finished alpha.
  EXPECT_TRUE(Obj(IntStrategyGuide::Holder(Kind::Page)).input);
  EXPECT_DOUBLE_EQ(Obj(IntStrategyGuide::Holder(Kind::Page)).alpha, 1);
}

TEST_F(StrategyGuide, APageBeyondTheBookShowsNothing) {
  StartOn();
  // Written after the start but before the opening, which is when the saved page is looked up.
  global()[IntStrategyGuide::kSavedPage] = 25;  // from a longer book
  Open();
  // None differs from Empty: the number is kept as it is, but no page holder belongs to it.
  EXPECT_EQ(guide->on_screen(), Kind::None);
  EXPECT_EQ(guide->current(), 25);
  Then(&IntStrategyGuide::ButtonPrevMouseDown);
  // Previous only takes one off and does not jump back to page 20, so 24 lies beyond the book as
  // well.
  EXPECT_EQ(guide->current(), 24);
  EXPECT_EQ(guide->on_screen(), Kind::None);
  Then(&IntStrategyGuide::ButtonNextMouseDown);
  // Next from any page at or past the end goes to the contents, so 24 leads to -1 and not to 25.
  EXPECT_EQ(guide->current(), -1);
  EXPECT_EQ(guide->on_screen(), Kind::Toc);
}

TEST_F(StrategyGuide, TheBackKeyClosesTheEnlargedPictureFirstAndThenTheGuide) {
  StartOn();
  game.cmn.is_inmenunow = true;
  Open(1);
  engine.scene.Fire("obj_int_strategy_guide_page_image_2", engine::Trigger::Down);
  Advance(0.31);
  auto* window = engine.modules.Get<game::IntWindow>(game::IntWindow::kName);
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(window->IsOpen(IntStrategyGuide::kImageWindow));
  EXPECT_EQ(Obj(IntStrategyGuide::kImageSprite).picture, "assets/guide/screens/map02");
  // GetIntShown does more than ask: each call that returns true has closed the topmost thing. The
  // first takes the picture's window and leaves the guide open, the second closes the guide.
  EXPECT_TRUE(window->GetIntShown());
  EXPECT_FALSE(window->IsOpen(IntStrategyGuide::kImageWindow));
  EXPECT_TRUE(guide->isActive());
  EXPECT_TRUE(window->GetIntShown());
  EXPECT_FALSE(guide->isActive());
}

TEST_F(StrategyGuide, ClosingOnAPhoneUnloadsTheBook) {
  StartOn("android");
  Open();
  game.interface.widgets.strategy_guide.Hide();
  // Input goes off with the call itself, so nothing can be pressed while the book fades out.
  EXPECT_FALSE(Obj(IntStrategyGuide::kImpl).input);
  Advance(0.41);
  // An empty parent name means that the guide is detached from the scene. This happens only after
  // the 0.4 s fade, together with the unloading and a single release of resources.
  EXPECT_EQ(engine.scene.ParentName(IntStrategyGuide::kName), "");
  EXPECT_FALSE(Obj(IntStrategyGuide::kName).visible);
  EXPECT_TRUE(engine.resources.Unloaded(IntStrategyGuide::kName));
  EXPECT_EQ(engine.resources.Releases(), 1);
  // The next opening has to undo all of this: load the resource again and hang the guide back
  // under the interface.
  Open();
  EXPECT_FALSE(engine.resources.Unloaded(IntStrategyGuide::kName));
  EXPECT_EQ(engine.scene.ParentName(IntStrategyGuide::kName), "kelm_interface");
}

TEST_F(StrategyGuide, TheLanguageBookComesFirst) {
  // The language's book lies beside the default one, with the code added to the name. It has 2
  // pages against 20, so the size shows which file was read.
  Write("book_fr.xml",
        R"(<guide><toc header="Sommaire"/><chapter header="Gare">)" + Pages(1, 2) + "</chapter></guide>");
  StartOn();
  // Setting the language after the start is early enough, because the book is chosen when it is
  // read at the first opening.
  game.port.ios_lang = "fr";
  Open();
  EXPECT_EQ(guide->contents_title(), "Sommaire");
  EXPECT_EQ(guide->pages().size(), 2u);
}

TEST_F(StrategyGuide, ALanguageCodeThatIsNoPlainNameIsNotUsed) {
  // The file sits exactly where the code below would lead if it were simply put into the name:
  // "book_/../x.xml" comes down to "x.xml". The title "Contents" proves that the default book was
  // taken instead.
  Write("x.xml", R"(<guide><toc header="Wrong"/></guide>)");
  StartOn();
  game.port.ios_lang = "/../x";
  Open();
  EXPECT_EQ(guide->contents_title(), "Contents");
}

TEST_F(StrategyGuide, HoverFadesAreLinearBothWaysAndOnlyButtonsAndPicturesSound) {
  StartOn();
  Open(1);
  struct Case {
    const char* control;
    const char* highlight;
    int sounds;  // per enter and per leave
  };
  const Case cases[] = {
      {"btn_int_strategy_guide_button_close", "spr_int_strategy_guide_button_close_focus", 1},
      {"obj_int_strategy_guide_page_image_1", "spr_int_strategy_guide_page_image_1_focus", 1},
      {"obj_int_strategy_guide_toc_chapter_1", "obj_int_strategy_guide_toc_chapter_1_focus", 0},
  };
  for (const Case& c : cases) {
    // The count runs on over all cases, so each case compares with its own starting value.
    const int before = engine.audio.CountRequests("play", "audio/aud_menter");
    engine.scene.Fire(c.control, engine::Trigger::Enter);
    EXPECT_EQ(engine.cursor.Current(), game::CURSOR_HAND) << c.control;
    // The highlight fades for 0.3 s: half-way at 0.15 s, done after the next 0.15 s, and the same
    // on the way back.
    Advance(0.15);
    EXPECT_NEAR(Obj(c.highlight).alpha, 0.5, 1e-9) << c.control;
    Advance(0.15);
    engine.scene.Fire(c.control, engine::Trigger::Leave);
    EXPECT_EQ(engine.cursor.Current(), game::CURSOR_DEFAULT) << c.control;
    Advance(0.15);
    EXPECT_NEAR(Obj(c.highlight).alpha, 0.5, 1e-9) << c.control;
    Advance(0.2);
    // Entering and leaving ask for the same sound, hence two requests for a control that sounds
    // and none for a contents entry.
    EXPECT_EQ(engine.audio.CountRequests("play", "audio/aud_menter") - before, 2 * c.sounds) << c.control;
  }
  // The enlarged picture takes the down-arrow cursor and gives the default one back.
  engine.scene.Fire(IntStrategyGuide::kImageWindow, engine::Trigger::Enter);
  EXPECT_EQ(engine.cursor.Current(), game::CURSOR_DOWN);
  engine.scene.Fire(IntStrategyGuide::kImageWindow, engine::Trigger::Leave);
  EXPECT_EQ(engine.cursor.Current(), game::CURSOR_DEFAULT);
}

TEST_F(StrategyGuide, FiveAndSixPictureLayoutsAndAWideScreenThatMovesNothing) {
  engine.settings.app_width = 1366;
  StartOn();
  auto* look = engine.modules.Get<game::StrategyGuideLook>(IntStrategyGuide::kImpl);
  ASSERT_NE(look, nullptr);
  using P = std::vector<engine::Point>;
  // The table is indexed by the number of pictures. A fifth picture alone goes to the right
  // column, while with six the last row is filled from the left.
  EXPECT_EQ(look->PAGE_CONTENT_DATA[5].images, (P{{-90, -130}, {90, -130}, {-90, 0}, {90, 0}, {90, 130}}));
  EXPECT_EQ(look->PAGE_CONTENT_DATA[6].images, (P{{-90, -130}, {90, -130}, {-90, 0}, {90, 0}, {-90, 130}, {90, 130}}));
  for (const auto& l : look->PAGE_CONTENT_DATA) EXPECT_DOUBLE_EQ(l.maxwidth, 390);
  // This message makes the interface adapt to the screen's width; the book has to stay at x = 0
  // even at 1366.
  engine.bus.Send(game::Command_Interface_UpdateTextures, Json::object());
  EXPECT_DOUBLE_EQ(Obj(IntStrategyGuide::kImpl).x, 0);
  // The book fades for 0.4 s each way and stays on screen while it fades out.
  game.interface.StrategyGuideShow(std::nullopt);
  Advance(0.2);
  EXPECT_NEAR(Obj(IntStrategyGuide::kImpl).alpha, 0.5, 1e-9);
  Advance(0.21);
  game.interface.widgets.strategy_guide.Hide();
  Advance(0.2);
  EXPECT_NEAR(Obj(IntStrategyGuide::kImpl).alpha, 0.5, 1e-9);
  EXPECT_TRUE(guide->isActive() || Obj(IntStrategyGuide::kName).visible);
}

TEST_F(StrategyGuide, WithoutADescriptionTheGuideOpensEmpty) {
  // The file must go before the start, because the total is worked out there: no pages plus the
  // contents give "/1".
  fs::remove(assets.path() / "guide" / "book.xml");
  StartOn();
  EXPECT_EQ(Text("txt_int_strategy_guide_count_max"), "/1");
  Open();
  EXPECT_TRUE(LogHas("no description file of assets/guide/book can be read"));
  EXPECT_EQ(guide->on_screen(), Kind::Toc);
  EXPECT_FALSE(Shown("obj_int_strategy_guide_toc_chapter_1"));
  // With no pages the way round must still end at the contents. Only the state after the second
  // press is checked.
  Then(&IntStrategyGuide::ButtonNextMouseDown);
  Then(&IntStrategyGuide::ButtonNextMouseDown);
  EXPECT_EQ(guide->current(), -1);
}

}  // namespace
}  // namespace curio::test
