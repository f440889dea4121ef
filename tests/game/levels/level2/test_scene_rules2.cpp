// The rules of chapter 2's hidden-object scenes as plain classes: the picture strip's guards and inputs, the
// pairs' selection and leaves, the layered list's inputs and posters.
#include <gtest/gtest.h>

#include "game/levels/level2/ho_bookpicture2/bookpicture_rules.hpp"
#include "game/levels/level2/ho_poisonousplants2/pairs_board.hpp"
#include "game/levels/level2/ho_whoarethesepeople2/layered_list.hpp"

namespace curio::test {
namespace {

using engine::Json;
using game::BookpictureRules;
using game::LayeredList;
using game::PairsBoard;

// A task takes input only while it is unfound, has come onto the strip and is not held back by its
// guard. The strip reaches task finds + 6: with no finds task 6 answers and task 7 does not, and
// one find lets 7 in.
TEST(BookpictureRules, InputFollowsTheStripAndTheGuards) {
  struct Case {
    int task;
    bool found;
    int finds;
    bool papers, spider;
    bool takes;
  };
  // Tasks 9 and 12 need both conditions at once. Task 9 is on the strip from 3 finds but also
  // waits for papers, and task 12 from 6 finds but also waits for spider; neither condition makes
  // up for the other.
  const Case cases[] = {
      {6, false, 0, false, false, true},  {7, false, 0, false, false, false}, {7, false, 1, false, false, true},
      {9, false, 3, false, false, false},                                     // on the strip, under the leaflet
      {9, false, 3, true, false, true},   {9, false, 2, true, false, false},  // removed, but not on the strip yet
      {10, false, 4, true, false, true},  {11, false, 4, true, false, false}, {12, false, 6, false, false, false},
      {12, false, 6, false, true, true},  {12, false, 5, false, true, false}, {3, true, 4, false, false, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(BookpictureRules::TakesInput(c.task, c.found, c.finds, {c.papers, c.spider}), c.takes)
        << c.task << " after " << c.finds;
  // The leaflet and the broom become ready at the same counts that bring their guarded tasks onto
  // the strip, 3 finds for task 9 and 6 for task 12.
  EXPECT_FALSE(BookpictureRules::LeafletReady(2));
  EXPECT_TRUE(BookpictureRules::LeafletReady(3));
  EXPECT_FALSE(BookpictureRules::BroomReady(5));
  EXPECT_TRUE(BookpictureRules::BroomReady(6));
  EXPECT_EQ(BookpictureRules::Entering(3), 9);
  EXPECT_EQ(BookpictureRules::Entering(6), 12);
}

// Only a JSON boolean true sets a guard. The number 1, the string "true" and null all read as
// false, without an error.
TEST(BookpictureRules, GuardsAreReadOnlyWhenTrue) {
  for (const Json& v : {Json(1), Json("true"), Json(nullptr)}) {
    const auto g = BookpictureRules::ReadGuards({{"papers_removed", v}, {"spider_removed", v}});
    EXPECT_FALSE(g.papers_removed) << v.dump();
    EXPECT_FALSE(g.spider_removed) << v.dump();
  }
  // Each guard is read from its own key, and an absent key counts as false.
  const auto g = BookpictureRules::ReadGuards({{"spider_removed", true}});
  EXPECT_FALSE(g.papers_removed);
  EXPECT_TRUE(g.spider_removed);
}

TEST(PairsBoard, SelectionFindsOnlyTheOtherHalfOfThePair) {
  struct Case {
    PairsBoard::Half first, second;
    PairsBoard::Press result;
  };
  // The second press must name the same pair and the opposite half. Pressing the same half twice
  // clears the selection, just as a half of another pair does.
  const Case cases[] = {
      {{1, false}, {1, true}, PairsBoard::Press::kFound},
      {{6, true}, {6, false}, PairsBoard::Press::kFound},
      {{2, false}, {3, true}, PairsBoard::Press::kCleared},
      {{4, true}, {4, true}, PairsBoard::Press::kCleared},
  };
  for (const Case& c : cases) {
    PairsBoard b;
    EXPECT_EQ(b.Select(c.first), PairsBoard::Press::kSelected);
    PairsBoard::Half was;
    EXPECT_EQ(b.Select(c.second, &was), c.result) << c.first.pair << "/" << c.second.pair;
    // The out parameter returns the half that was selected before this press, whether the press
    // found the pair or cleared it.
    EXPECT_EQ(was, c.first);
    // Pair 0 means nothing is selected; both outcomes leave the board ready for a new first press.
    EXPECT_EQ(b.Selected().pair, 0);
  }
  // The argument counts found halves, two to a pair, out of 8 pairs: 10 halves make 5 pairs and
  // leave 3.
  EXPECT_EQ(PairsBoard::Left(0), 8);
  EXPECT_EQ(PairsBoard::Left(10), 3);
  EXPECT_EQ(PairsBoard::Left(11), 3);  // a lone half counts for nothing
  EXPECT_EQ(PairsBoard::Left(16), 0);
}

TEST(PairsBoard, LeavesCoverTheirHalvesAndLoadOnlyWholeLists) {
  EXPECT_EQ(PairsBoard::Covered(1), (PairsBoard::Half{2, false}));
  EXPECT_EQ(PairsBoard::Covered(2), (PairsBoard::Half{1, false}));
  EXPECT_EQ(PairsBoard::Covered(3), (PairsBoard::Half{4, true}));
  PairsBoard b;
  // A leaf can be taken once; a repeat and a number beyond the third leaf are both refused.
  EXPECT_TRUE(b.TakeLeaf(3));
  EXPECT_FALSE(b.TakeLeaf(3));
  EXPECT_FALSE(b.TakeLeaf(4));
  Json e = Json::object();
  b.SaveLeaves(e);
  // In the saved list 1 is a leaf still in place and 0 one taken.
  EXPECT_EQ(e["leaves_states"], Json::array({1, 1, 0}));
  PairsBoard c;
  EXPECT_TRUE(c.LoadLeaves(e));
  EXPECT_FALSE(c.Covers(3));
  for (const Json& bad : {Json::array({1, 0}), Json::array({1, 2, 0}), Json::array({1, "0", 1}), Json(3)}) {
    EXPECT_FALSE(c.LoadLeaves({{"leaves_states", bad}})) << bad.dump();
    // The good load above left leaf 3 taken, so this shows that a refused list puts all three
    // leaves back instead of keeping the earlier state.
    EXPECT_TRUE(c.Covers(1) && c.Covers(2) && c.Covers(3)) << bad.dump();
  }
}

TEST(LayeredList, OnlyTheLayerInPlayTakesInputAndThePowerBankWaitsForTaskTen) {
  struct Case {
    int task, layer;
    bool found, free, takes;
  };
  // Tasks go four to a layer, so 5 is refused in layer 1 and 9 in layer 2. Task 12 also needs the
  // free flag, and with it still answers when the layer in play is 4.
  const Case cases[] = {
      {1, 1, false, false, true},   {5, 1, false, false, false}, {4, 1, true, false, false},
      {8, 2, false, false, true},   {9, 2, false, false, false}, {11, 3, false, false, true},
      {12, 3, false, false, false}, {12, 3, false, true, true},  {12, 4, false, true, true},
  };
  for (const Case& c : cases)
    EXPECT_EQ(LayeredList::TakesInput(c.task, c.layer, c.found, c.free), c.takes) << c.task << " in " << c.layer;
  // The layer advances on every fourth step: 3 gives 1, 4 gives 2, and 12 gives 4, one past the
  // last layer that holds tasks.
  EXPECT_EQ(LayeredList::LayerFor(3), 1);
  EXPECT_EQ(LayeredList::LayerFor(4), 2);
  EXPECT_EQ(LayeredList::LayerFor(12), 4);
}

TEST(LayeredList, PostersOfLiveAndRestoredFinds) {
  // task, poster with the pair not yet begun, with it begun.
  const int posters[][3] = {{1, 1, 1}, {6, 6, 6}, {7, 0, 7}, {8, 0, 7}, {9, 8, 8}, {11, 10, 10}, {12, 0, 0}};
  for (const auto& p : posters) {
    EXPECT_EQ(LayeredList::PosterFor(p[0], false), p[1]) << p[0];
    EXPECT_EQ(LayeredList::PosterFor(p[0], true), p[2]) << p[0];
  }
  // Restored finds keep the same numbering: the shared poster depends on the flag, while task 10
  // gives 9 without it.
  EXPECT_EQ(LayeredList::RestoredPoster(7, false), 0);
  EXPECT_EQ(LayeredList::RestoredPoster(8, true), 7);
  EXPECT_EQ(LayeredList::RestoredPoster(10, false), 9);
}

}  // namespace
}  // namespace curio::test
