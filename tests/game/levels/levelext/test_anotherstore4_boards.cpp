// The other store's two puzzles by their rules alone: the forged chest's lock (states stepped 1, 2, 3 and round,
// solved at 1, 1, 1, the hint at the first wrong button, the saved list) and the stencil printer (the print that
// moves a stencil on top, the win table with its blue pair either way, no win from seven to eleven layers, the
// reset at twelve, the slider's travel, the saved fields, the hint's next move).
#include <gtest/gtest.h>

#include "game/levels/levelext/rm_anotherstore4/forgedchest_lock.hpp"
#include "game/levels/levelext/rm_anotherstore4/stencil_printer.hpp"

namespace curio::test {
namespace {

using engine::Json;
using game::ForgedChestLock;
using game::StencilPrinter;
using Anotherstore4Layers = std::vector<StencilPrinter::Layer>;

TEST(ForgedChestLockRules, ButtonsStepTheirPicturesRoundAndTheHintFollowsTheFirstWrongOne) {
  ForgedChestLock lock;
  lock.Init();
  EXPECT_EQ(lock.Value(), (ForgedChestLock::Values{2, 3, 2}));
  EXPECT_EQ(lock.FirstWrong(), 1);
  struct Step {
    int button, state, first_wrong;
    bool win;
  };
  // Solved in button order: two clicks on the first, one on the second, two on the third.
  const Step steps[] = {{1, 3, 1, false}, {1, 1, 2, false}, {2, 1, 3, false}, {3, 3, 3, false}, {3, 1, 0, true}};
  for (const Step& s : steps) {
    EXPECT_EQ(lock.Click(s.button), s.state) << s.button;
    EXPECT_EQ(lock.FirstWrong(), s.first_wrong) << s.button;
    EXPECT_EQ(lock.IsWin(), s.win) << s.button;
  }
  // A solved picture clicked again goes to 2, and the hint goes back to the first wrong button.
  EXPECT_EQ(lock.Click(2), 2);
  EXPECT_EQ(lock.FirstWrong(), 2);
  EXPECT_FALSE(lock.IsWin());
  EXPECT_EQ(lock.Click(0), 0);
  EXPECT_EQ(lock.Click(4), 0);
  EXPECT_EQ(ForgedChestLock::Picture(2, 3), "assets/levels/levelext/rm_anotherstore4/zz_forgedchest4/layers/item2_3");
}

TEST(ForgedChestLockRules, TheSavedListIsWrittenPlaceByPlaceAndADamagedOneIsNotTaken) {
  Json entry = Json::object();
  ForgedChestLock::SaveStart(entry);
  EXPECT_EQ(entry["start"], 1);
  EXPECT_EQ(entry["value"], Json::array({2, 3, 2}));
  ForgedChestLock lock;
  lock.Init();
  lock.Click(2);
  lock.SavePlace(entry, 2);
  EXPECT_EQ(entry["value"], Json::array({2, 1, 2}));
  // No list yet: the whole one is written.
  Json bare = Json::object();
  lock.SavePlace(bare, 1);
  EXPECT_EQ(bare["value"], Json::array({2, 1, 2}));
  ForgedChestLock loaded;
  loaded.Init();
  EXPECT_TRUE(loaded.Load(Json{{"value", {3, 1, 2}}}));
  EXPECT_EQ(loaded.Value(), (ForgedChestLock::Values{3, 1, 2}));
  for (const Json& bad : {Json{{"value", {3, 1}}}, Json{{"value", {3, 4, 1}}}, Json{{"value", {3, "x", 1}}},
                          Json{{"value", 2}}, Json::object(), Json()}) {
    EXPECT_FALSE(loaded.Load(bad)) << bad.dump();
    EXPECT_EQ(loaded.Value(), (ForgedChestLock::Values{3, 1, 2})) << bad.dump();
  }
  ForgedChestLock::SaveWon(entry);
  EXPECT_EQ(entry["value"], Json::array({1, 1, 1}));
}

StencilPrinter Anotherstore4PrinterWith(const Anotherstore4Layers& canvas) {
  StencilPrinter p;
  p.Init();
  p.canvas = canvas;
  return p;
}
// Prints the layers in order as a player would: the stencil and the colour chosen, then the print.
void Anotherstore4PrintAll(StencilPrinter& p, const Anotherstore4Layers& layers) {
  for (const auto& l : layers) {
    p.stencil = l.stencil;
    p.color = StencilPrinter::ColorIndex(l.color);
    p.PrintLayer();
  }
}

TEST(StencilPrinterRules, SixLayersInTheTablesOrderWinAndOnlyThey) {
  using C = StencilPrinter::Check;
  struct Case {
    const char* what;
    Anotherstore4Layers canvas;
    C check;
  };
  const Anotherstore4Layers win = {{1, "pink"}, {2, "blue"}, {3, "blue"}, {4, "green"}, {5, "red"}, {6, "yellow"}};
  Anotherstore4Layers swapped = win;
  std::swap(swapped[1], swapped[2]);
  Anotherstore4Layers wrong_colour = win;
  wrong_colour[3].color = "blue";
  Anotherstore4Layers wrong_order = win;
  std::swap(wrong_order[4], wrong_order[5]);
  Anotherstore4Layers seven = win;
  seven.push_back({7, "grey"});
  Anotherstore4Layers twelve;
  for (int n = 1; n <= 12; ++n) twelve.push_back({n, "grey"});
  Anotherstore4Layers eleven(twelve.begin(), twelve.end() - 1);
  const Case cases[] = {
      {"empty", {}, C::None},
      {"five of the six", Anotherstore4Layers(win.begin(), win.end() - 1), C::None},
      {"the table's order", win, C::Win},
      {"the blue pair the other way", swapped, C::Win},
      {"a wrong colour", wrong_colour, C::None},
      {"a wrong order", wrong_order, C::None},
      {"the six and one more", seven, C::None},
      {"eleven", eleven, C::None},
      {"twelve", twelve, C::Reset},
  };
  for (const Case& c : cases) EXPECT_EQ(Anotherstore4PrinterWith(c.canvas).CheckWin(), c.check) << c.what;
}

TEST(StencilPrinterRules, AStencilPrintedAgainLeavesItsLayerForTheTopInTheNewColour) {
  StencilPrinter p = Anotherstore4PrinterWith({});
  Anotherstore4PrintAll(p, {{1, "pink"}, {2, "blue"}});
  p.stencil = 1;
  p.color = 1;
  const StencilPrinter::Print print = p.PrintLayer();
  EXPECT_EQ(print.removed, 1);
  EXPECT_EQ(print.place, 2);
  EXPECT_EQ(p.canvas, (Anotherstore4Layers{{2, "blue"}, {1, "grey"}}));
  // From seven to eleven layers every reprint keeps the count: only new stencils grow it to the reset at twelve.
  StencilPrinter q = Anotherstore4PrinterWith({});
  Anotherstore4PrintAll(q,
                        {{1, "pink"}, {2, "blue"}, {3, "blue"}, {4, "green"}, {5, "red"}, {6, "yellow"}, {7, "grey"}});
  for (int n = 1; n <= 7; ++n) {
    Anotherstore4PrintAll(q, {{n, "red"}});
    EXPECT_EQ(q.canvas.size(), 7u) << n;
    EXPECT_EQ(q.CheckWin(), StencilPrinter::Check::None) << n;
  }
  for (int n = 8; n <= 12; ++n) Anotherstore4PrintAll(q, {{n, "grey"}});
  EXPECT_EQ(q.CheckWin(), StencilPrinter::Check::Reset);
}

TEST(StencilPrinterRules, TheSliderLoadsThePaperOnlyPastMinusFifty) {
  EXPECT_EQ(StencilPrinter::SliderX(-300), -180);
  EXPECT_EQ(StencilPrinter::SliderX(40), 0);
  EXPECT_EQ(StencilPrinter::SliderX(-75), -75);
  EXPECT_FALSE(StencilPrinter::Loads(-50));
  EXPECT_TRUE(StencilPrinter::Loads(-49));
  EXPECT_DOUBLE_EQ(StencilPrinter::PaperX(-180), -95);
  EXPECT_DOUBLE_EQ(StencilPrinter::PaperX(0), 130);
}

TEST(StencilPrinterRules, PagesStencilsAndColoursRefuseWhatTheyCannotTake) {
  StencilPrinter p;
  p.Init();
  EXPECT_EQ(p.PageAfter("down"), 0);
  EXPECT_EQ(p.PageAfter("up"), 2);
  p.page = 4;
  EXPECT_EQ(p.PageAfter("up"), 0);
  EXPECT_EQ(p.PageAfter("down"), 3);
  EXPECT_FALSE(p.TakesStencil(3));  // the chosen one
  EXPECT_TRUE(p.TakesStencil(5));
  p.can_draw = true;
  EXPECT_FALSE(p.TakesStencil(5));  // the paper is loaded
  EXPECT_FALSE(p.TakesColor(1));
  EXPECT_TRUE(p.TakesColor(6));  // whether the paper is loaded or not
  EXPECT_FALSE(p.TakesColor(7));
  const StencilPrinter::Tint blue = StencilPrinter::GetRGBColor("blue");
  EXPECT_DOUBLE_EQ(blue.r, 0.27);
  EXPECT_DOUBLE_EQ(blue.g, 0.53);
  EXPECT_DOUBLE_EQ(blue.b, 1);
}

TEST(StencilPrinterRules, TheSavedFieldsComeBackAndDamagedOnesStartAnew) {
  Json entry = Json::object();
  StencilPrinter::SaveStart(entry);
  EXPECT_EQ(entry,
            (Json{{"selector_panel_idx", 1}, {"image_idx", 3}, {"current_color_idx", 1}, {"canvas", Json::array()}}));
  StencilPrinter::SaveSolved(entry);
  EXPECT_EQ(entry["selector_panel_idx"], 2);
  EXPECT_EQ(entry["image_idx"], 6);
  EXPECT_EQ(entry["current_color_idx"], 5);
  EXPECT_EQ(entry["canvas"], Json::parse(R"([[1,"pink"],[2,"blue"],[3,"blue"],[4,"green"],[5,"red"],[6,"yellow"]])"));
  StencilPrinter p;
  p.Init();
  EXPECT_TRUE(p.Load(entry));
  EXPECT_EQ(p.CheckWin(), StencilPrinter::Check::Win);
  // A page out of range, a layer of an unknown colour and a repeated stencil are not taken.
  const Json damaged = Json::parse(
      R"({"selector_panel_idx": 9, "image_idx": 4, "current_color_idx": 2,
          "canvas": [[1, "pink"], [2, "mauve"], [1, "red"], [4, "green"], "x"]})");
  EXPECT_FALSE(p.Load(damaged));
  EXPECT_EQ(p.page, 1);
  EXPECT_EQ(p.stencil, 4);
  EXPECT_EQ(p.color, 2);
  EXPECT_EQ(p.canvas, (Anotherstore4Layers{{1, "pink"}, {4, "green"}}));
}

// The hint's next move leads from any canvas to the win: followed step by step it always gets there.
TEST(StencilPrinterRules, TheHintsNextMoveLeadsFromAnyCanvasToTheWin) {
  using M = StencilPrinter::Move;
  const Anotherstore4Layers starts[] = {
      {},
      {{1, "pink"}},
      {{1, "pink"}, {4, "green"}},
      {{3, "blue"}, {1, "pink"}},
      {{1, "pink"}, {3, "blue"}},
      {{6, "yellow"}, {5, "red"}, {4, "green"}, {3, "blue"}, {2, "blue"}, {1, "pink"}},
      {{1, "pink"}, {8, "grey"}}};
  for (const Anotherstore4Layers& start : starts) {
    StencilPrinter p = Anotherstore4PrinterWith(start);
    int steps = 0;
    while (p.CheckWin() != StencilPrinter::Check::Win) {
      ASSERT_LT(++steps, 200) << start.size();
      const M m = p.NextMove();
      switch (m.kind) {
        case M::Reset:
          p.Init();
          break;
        case M::Unload:
          p.can_draw = false;
          break;
        case M::PageUp:
          ++p.page;
          break;
        case M::PageDown:
          --p.page;
          break;
        case M::Stencil:
          ASSERT_TRUE(p.TakesStencil(m.arg));
          ASSERT_EQ(StencilPrinter::PageOf(m.arg), p.page);
          p.stencil = m.arg;
          break;
        case M::Color:
          p.color = m.arg;
          break;
        case M::Load:
          p.can_draw = true;
          break;
        case M::Print:
          p.PrintLayer();
          p.can_draw = false;
          break;
        case M::None:
          FAIL() << "no move before the win";
          break;
      }
    }
    EXPECT_EQ(p.NextMove().kind, M::None);
  }
  // A stencil the table does not use can only go with a reset.
  EXPECT_EQ(Anotherstore4PrinterWith({{9, "grey"}}).NextMove().kind, M::Reset);
}

}  // namespace
}  // namespace curio::test
