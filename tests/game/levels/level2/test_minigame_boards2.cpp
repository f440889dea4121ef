// The rules of chapter 2's mini-games and the phone's dial pad, driven directly: the plug board, the chip
// fight's field, chains and counters, the perfume recipe, the taxi number.
#include <gtest/gtest.h>

#include "game/levels/level2/dialpad_board.hpp"
#include "game/levels/level2/mg_codecracking2/codecracking_board.hpp"
#include "game/levels/level2/mg_fightwithladya2/fight_board.hpp"
#include "game/levels/level2/mg_perfumemaking2/perfume_board.hpp"

namespace curio::game {
namespace {

using engine::Json;

// ---- code cracking ----

using Side = CodecrackingBoard::Side;
using Plug = CodecrackingBoard::Press;

TEST(CodecrackingBoard, PairsInEitherOrderAndTheSpareLinksNothing) {
  struct Case {
    Side first;
    int first_plug;
    Side second;
    int second_plug;
    Plug result;
  };
  const Case cases[] = {
      {Side::kLeft, 1, Side::kRight, 7, Plug::kRightPair}, {Side::kRight, 7, Side::kLeft, 1, Plug::kRightPair},
      {Side::kLeft, 3, Side::kRight, 2, Plug::kRightPair}, {Side::kLeft, 1, Side::kRight, 6, Plug::kWrongPair},
      {Side::kLeft, 6, Side::kRight, 3, Plug::kWrongPair},  // the two spares
      {Side::kLeft, 6, Side::kRight, 1, Plug::kWrongPair}, {Side::kLeft, 4, Side::kRight, 3, Plug::kWrongPair},
  };
  for (const Case& c : cases) {
    CodecrackingBoard b;
    EXPECT_EQ(b.Click(c.first, c.first_plug), Plug::kToggled);
    EXPECT_EQ(b.Click(c.second, c.second_plug), c.result) << c.first_plug << "/" << c.second_plug;
    EXPECT_EQ(b.Selected(Side::kLeft),
              c.result == Plug::kRightPair ? 0 : (c.first == Side::kLeft ? c.first_plug : c.second_plug));
  }
}

TEST(CodecrackingBoard, SelectionMovesAndAWrongPairIsHeldThenGoesDark) {
  CodecrackingBoard b;
  b.Click(Side::kLeft, 2);
  EXPECT_EQ(b.Click(Side::kLeft, 4), Plug::kToggled);  // the selection moves
  EXPECT_FALSE(b.Lit(Side::kLeft, 2));
  EXPECT_EQ(b.Selected(Side::kLeft), 4);
  b.Click(Side::kLeft, 4);  // pressed again: off, no selection
  EXPECT_EQ(b.Selected(Side::kLeft), 0);
  EXPECT_FALSE(b.Lit(Side::kLeft, 4));

  b.Click(Side::kLeft, 2);
  ASSERT_EQ(b.Click(Side::kRight, 1), Plug::kWrongPair);
  EXPECT_TRUE(b.Lit(Side::kLeft, 2));
  EXPECT_TRUE(b.Lit(Side::kRight, 1));
  EXPECT_EQ(b.Click(Side::kLeft, 5), Plug::kIgnored);  // the hold takes no press
  b.EndWrongPair();
  EXPECT_FALSE(b.Lit(Side::kLeft, 2));
  EXPECT_FALSE(b.Lit(Side::kRight, 1));
  EXPECT_EQ(b.Selected(Side::kRight), 0);
  EXPECT_FALSE(b.HoldingWrongPair());
}

TEST(CodecrackingBoard, SixPairsWinAndConnectedPlugsTakeNoPress) {
  CodecrackingBoard b;
  const int pairs[][2] = {{1, 7}, {2, 5}, {3, 2}, {4, 6}, {5, 4}, {7, 1}};
  for (int i = 0; i < 6; ++i) {
    b.Click(Side::kLeft, pairs[i][0]);
    EXPECT_EQ(b.Click(Side::kRight, pairs[i][1]), i == 5 ? Plug::kWon : Plug::kRightPair) << i;
    EXPECT_EQ(b.Click(Side::kRight, pairs[i][1]), Plug::kIgnored);
    EXPECT_FALSE(b.TakesInput(Side::kLeft, pairs[i][0]));
  }
  EXPECT_TRUE(b.IsWin());
  EXPECT_TRUE(b.TakesInput(Side::kLeft, 6));
  EXPECT_TRUE(b.TakesInput(Side::kRight, 3));
}

TEST(CodecrackingBoard, SavesConnectedPairsOnlyAndRestores) {
  CodecrackingBoard b;
  b.Click(Side::kLeft, 2);
  b.Click(Side::kRight, 5);
  b.Click(Side::kLeft, 3);  // a selection: lit but never saved
  Json entry = Json::object();
  b.Save(entry);
  EXPECT_EQ(entry["left_plugs_states"], Json::array({0, 1, 0, 0, 0, 0, 0}));
  EXPECT_EQ(entry["right_active_plug"], Json::array({0, 0, 0, 0, 1, 0, 0}));

  CodecrackingBoard c;
  c.Load(entry);
  EXPECT_TRUE(c.Connected(2));
  EXPECT_FALSE(c.Lit(Side::kLeft, 3));
  EXPECT_EQ(c.Selected(Side::kLeft), 0);
  EXPECT_FALSE(c.TakesInput(Side::kRight, 5));

  c.Reset();
  for (int p = 1; p <= CodecrackingBoard::kPlugs; ++p) {
    EXPECT_FALSE(c.Lit(Side::kLeft, p));
    EXPECT_TRUE(c.TakesInput(Side::kRight, p));
  }
  // A damaged entry leaves the board dark.
  for (const Json& bad :
       {Json(), Json::object({{"left_plugs_states", "x"}, {"right_active_plug", Json::array({1})}})}) {
    CodecrackingBoard d;
    d.Load(bad);
    for (int p = 1; p <= CodecrackingBoard::kPlugs; ++p) EXPECT_FALSE(d.Lit(Side::kLeft, p) || d.Lit(Side::kRight, p));
  }
}

// ---- the chip fight ----

FightBoard::Field Uniform(int kind) {
  FightBoard::Field f{};
  for (auto& row : f) row.fill(kind);
  return f;
}

// A field without any chain of three: kinds cycle so that no two neighbours share a kind... except in pairs.
FightBoard::Field DeadField() {
  // Rows alternate two patterns; any two cells of one kind lie at least two apart or form a lone pair.
  return {{{1, 2, 3, 4, 5, 6}, {4, 5, 6, 1, 2, 3}, {1, 2, 3, 4, 5, 6}, {4, 5, 6, 1, 2, 3}, {1, 2, 3, 4, 5, 6}}};
}

TEST(FightBoard, ChipOddsAndPositions) {
  struct Case {
    int r, kind;
  };
  for (const Case& c : {Case{1, 1}, Case{16, 1}, Case{17, 2}, Case{33, 2}, Case{34, 3}, Case{49, 3}, Case{50, 4},
                        Case{66, 4}, Case{67, 5}, Case{83, 5}, Case{84, 6}, Case{100, 6}})
    EXPECT_EQ(FightBoard::KindFor(c.r), c.kind) << c.r;
  EXPECT_EQ(FightBoard::CellPos({1, 1}), (std::array<double, 2>{-60, -120}));
  EXPECT_EQ(FightBoard::CellPos({5, 6}), (std::array<double, 2>{415, 280}));
}

TEST(FightBoard, PlayableFieldsNeedThreeInAChain) {
  EXPECT_FALSE(FightBoard::IsValidField(DeadField()));
  EXPECT_TRUE(FightBoard::IsValidField(Uniform(3)));
  // An L of three over a diagonal counts; three of a kind that do not touch do not.
  FightBoard::Field l = DeadField();
  l[0][0] = l[1][1] = l[2][1] = 6;  // (1,1)-(2,2)-(3,2)
  EXPECT_TRUE(FightBoard::IsValidField(l));
  FightBoard::Field apart = DeadField();
  apart[0][0] = apart[0][2] = apart[0][4] = 6;
  apart[0][5] = 1;
  EXPECT_FALSE(FightBoard::IsValidField(apart));

  engine::Random random(7);
  FightBoard b;
  for (int i = 0; i < 50; ++i) {
    b.DrawPlayable(random);
    EXPECT_TRUE(FightBoard::IsValidField(b.field()));
  }
  // The same seed draws the same field.
  engine::Random r1(42), r2(42);
  FightBoard x, y;
  x.DrawPlayable(r1);
  y.DrawPlayable(r2);
  EXPECT_EQ(x.field(), y.field());
}

TEST(FightBoard, ChainsJoinNeighboursOfTheirKindAndCutBack) {
  FightBoard b;
  b.set_field(Uniform(2));
  b.SetKind({2, 3}, 5);
  ASSERT_TRUE(b.StartChain({1, 1}));
  EXPECT_EQ(b.ChainKind(), 2);
  using O = FightBoard::Over;
  EXPECT_EQ(b.DragOver({1, 1}), O::kAtEnd);
  EXPECT_EQ(b.DragOver({2, 2}), O::kJoined);  // diagonal
  EXPECT_EQ(b.DragOver({2, 3}), O::kStop);    // another kind
  EXPECT_EQ(b.DragOver({4, 4}), O::kStop);    // two cells from the end
  EXPECT_EQ(b.DragOver({3, 1}), O::kJoined);
  EXPECT_EQ(b.DragOver({3, 2}), O::kJoined);
  EXPECT_EQ(b.DragOver({2, 2}), O::kCut);  // back over an earlier chip: it is the end again
  EXPECT_EQ(b.Chain(), (std::vector<ChipCell>{{1, 1}, {2, 2}}));
  EXPECT_EQ(b.DragOver({1, 1}), O::kCut);
  EXPECT_EQ(b.Chain().size(), 1u);
  EXPECT_TRUE(b.Drop().empty());  // one chip scores nothing
  EXPECT_FALSE(b.Dragging());
  EXPECT_EQ(b.ChainKind(), 0);

  // The whole field of one kind makes a chain of thirty.
  b.set_field(Uniform(4));
  b.StartChain({1, 1});
  for (int r = 1; r <= FightBoard::kRows; ++r)
    for (int k = 1; k <= FightBoard::kCols; ++k) {
      const int c = r % 2 ? k : FightBoard::kCols + 1 - k;  // a snake through the rows
      if (r == 1 && c == 1) continue;
      EXPECT_EQ(b.DragOver({r, c}), O::kJoined) << r << "," << c;
    }
  EXPECT_EQ(b.Drop().size(), 30u);
}

TEST(FightBoard, LinesTurnTowardsTheNextCell) {
  struct Case {
    ChipCell to;
    double angle, x_scale;
  };
  const ChipCell from{3, 3};
  const Case cases[] = {{{3, 4}, 0, 0.7},     {{4, 4}, -0.785, 1.0}, {{4, 3}, -1.57, 0.7}, {{4, 2}, -2.355, 1.0},
                        {{3, 2}, -3.14, 0.7}, {{2, 2}, -3.925, 1.0}, {{2, 3}, -4.71, 0.7}, {{2, 4}, -5.495, 1.0}};
  for (const Case& c : cases) {
    const FightBoard::Line l = FightBoard::LineTo(from, c.to);
    EXPECT_DOUBLE_EQ(l.angle, c.angle) << c.to.row << "," << c.to.col;
    EXPECT_DOUBLE_EQ(l.x_scale, c.x_scale);
  }
}

TEST(FightBoard, ScoringFillsBarsFromWhereTheyStood) {
  FightBoard b;
  b.set_field(Uniform(1));
  b.SetCount(4, 6);
  // The bar runs from the old fill: a chain of four on 6 goes from 6/15 to 10/15, not from 9/15.
  const FightBoard::BarMove m = b.Score(4, 4);
  EXPECT_DOUBLE_EQ(m.from, 6.0 / 15);
  EXPECT_DOUBLE_EQ(m.to, 10.0 / 15);
  EXPECT_EQ(b.Count(4), 10);
  const FightBoard::BarMove first = FightBoard().Score(2, 3);
  EXPECT_DOUBLE_EQ(first.from, 0);
  EXPECT_DOUBLE_EQ(first.to, 3.0 / 15);
  // Past 15 the counter goes on and the bar stays full.
  const FightBoard::BarMove over = b.Score(4, 9);
  EXPECT_EQ(b.Count(4), 19);
  EXPECT_DOUBLE_EQ(over.from, 10.0 / 15);
  EXPECT_DOUBLE_EQ(over.to, 1.0);
}

TEST(FightBoard, WinLossRedrawOrSaveAfterAScore) {
  struct Case {
    std::array<int, 6> count;
    bool dead;
    FightBoard::After after;
  };
  const Case cases[] = {
      {{0, 0, 0, 15, 14, 15}, false, FightBoard::After::kSave},  // one of the three still short
      {{0, 0, 0, 14, 15, 15}, false, FightBoard::After::kSave},
      {{0, 0, 0, 15, 15, 14}, false, FightBoard::After::kSave},
      {{0, 0, 0, 15, 15, 20}, false, FightBoard::After::kWin},
      {{15, 15, 15, 0, 0, 0}, false, FightBoard::After::kLose},
      {{15, 15, 15, 15, 15, 15}, false, FightBoard::After::kWin},  // the win is tested first
      {{15, 15, 14, 0, 0, 0}, true, FightBoard::After::kRedraw},
  };
  for (const Case& c : cases) {
    FightBoard b;
    b.set_field(c.dead ? DeadField() : Uniform(1));
    for (int k = 1; k <= 6; ++k) b.SetCount(k, c.count[k - 1]);
    EXPECT_EQ(b.AfterScore(), c.after) << c.count[0] << " " << c.count[3];
  }
}

TEST(FightBoard, RestartEndsALiveChainAndEmptiesTheCounters) {
  engine::Random random(3);
  FightBoard b;
  b.set_field(Uniform(5));
  for (int k = 1; k <= 6; ++k) b.SetCount(k, 15);
  b.StartChain({1, 1});
  b.DragOver({1, 2});
  b.DragOver({1, 3});
  // The restart comes while the player still holds the chain; its release must not score on the new field.
  b.Restart(random);
  EXPECT_FALSE(b.Dragging());
  EXPECT_TRUE(b.Drop().empty());
  for (int k = 1; k <= 6; ++k) EXPECT_EQ(b.Count(k), 0);
  EXPECT_TRUE(FightBoard::IsValidField(b.field()));
}

TEST(FightBoard, SavesFieldAndCountsAndRefusesDamage) {
  engine::Random random(11);
  FightBoard b;
  b.DrawPlayable(random);
  b.Score(3, 5);
  Json entry = Json::object();
  b.Save(entry);
  ASSERT_EQ(entry["field"].size(), 5u);
  EXPECT_EQ(entry["field"][0].size(), 6u);
  EXPECT_EQ(entry["count"], Json::array({0, 0, 5, 0, 0, 0}));
  FightBoard c;
  ASSERT_TRUE(c.Load(entry));
  EXPECT_EQ(c.field(), b.field());
  EXPECT_EQ(c.Count(3), 5);

  Json zero = entry;
  zero["field"][2][3] = 0;  // the first start's empty field
  Json shortc = entry;
  shortc["count"] = Json::array({1, 2});
  Json negative = entry;
  negative["count"][0] = -1;
  for (const Json& bad : {Json(), Json::object(), zero, shortc, negative}) {
    EXPECT_FALSE(c.Load(bad)) << bad.dump();
    EXPECT_EQ(c.field(), b.field());
  }
}

// ---- perfume ----

using Pour = PerfumeBoard::Release;

// Fills the dropper at a bottle and pours it; answers the check of the landed drop.
PerfumeBoard::Check PourOne(PerfumeBoard& b, const char* id) {
  b.PointerEnter(id);
  EXPECT_EQ(b.ReleaseDropper(false), Pour::kFill);
  b.PointerLeave();
  EXPECT_EQ(b.ReleaseDropper(true), Pour::kPour);
  return b.EndPour();
}

TEST(PerfumeBoard, ReleasesInTheirOrder) {
  PerfumeBoard b;
  EXPECT_EQ(b.ReleaseDropper(true), Pour::kPutBack);  // empty over the beaker
  b.PointerEnter("arom_red");
  EXPECT_EQ(b.ReleaseDropper(false), Pour::kFill);
  b.PointerLeave();
  EXPECT_EQ(b.ReleaseDropper(false), Pour::kPutBack);  // filled over the table: kept filled
  EXPECT_EQ(b.DropperIngredient(), "arom_red");
  b.PointerEnter("arom_yellow");
  EXPECT_EQ(b.ReleaseDropper(true), Pour::kNothing);
  b.PointerLeave();
  b.PointerEnter("arom_red");
  EXPECT_EQ(b.ReleaseDropper(false), Pour::kEmpty);
  EXPECT_EQ(b.DropperIngredient(), "");
  EXPECT_EQ(b.PointerLeave(), "arom_red");
  EXPECT_EQ(b.PointerLeave(), "");  // a second leave changes nothing

  b.PointerEnter("arom_red");
  b.ReleaseDropper(false);
  b.PointerLeave();
  EXPECT_EQ(b.ReleaseDropper(true), Pour::kPour);
  EXPECT_EQ(b.DropperIngredient(), "");  // cleared as the pour starts
  EXPECT_EQ(b.ReleaseDropper(false), Pour::kBusy);
  EXPECT_EQ(b.ReleaseDropper(true), Pour::kBusy);
  EXPECT_EQ(b.EndPour(), PerfumeBoard::Check::kRight);
  EXPECT_EQ(b.WaterFrame(), 3);
}

TEST(PerfumeBoard, TheRecipeWinsAndAWrongDropEmptiesTheBeaker) {
  PerfumeBoard b;
  const auto& recipe = PerfumeBoard::Recipe();
  for (int i = 0; i < PerfumeBoard::kRecipeLength; ++i)
    EXPECT_EQ(PourOne(b, recipe[i]), i == 10 ? PerfumeBoard::Check::kWon : PerfumeBoard::Check::kRight) << i;
  Json entry = Json::object();
  b.Save(entry);
  EXPECT_EQ(entry["beaker_content"].size(), 10u);  // the winning drop is not kept

  PerfumeBoard w;
  PourOne(w, "arom_red");
  PourOne(w, "arom_yellow");
  EXPECT_EQ(PourOne(w, "oil"), PerfumeBoard::Check::kWrong);
  EXPECT_TRUE(w.Beaker().empty());
  EXPECT_EQ(w.WaterFrame(), 0);
  EXPECT_EQ(PourOne(w, "arom_red"), PerfumeBoard::Check::kRight);  // step 1 again
}

TEST(PerfumeBoard, SavesLandedDropsAndRestores) {
  PerfumeBoard b;
  const auto& recipe = PerfumeBoard::Recipe();
  for (int i = 0; i < 6; ++i) PourOne(b, recipe[i]);
  b.PointerEnter("oil");
  b.ReleaseDropper(false);
  b.PointerLeave();
  b.ReleaseDropper(true);  // the seventh drop is still falling
  Json entry = Json::object();
  b.Save(entry);
  EXPECT_EQ(entry["beaker_content"].size(), 6u);

  PerfumeBoard c;
  ASSERT_TRUE(c.Load(entry));
  EXPECT_EQ(c.WaterFrame(), 18);
  EXPECT_EQ(PourOne(c, "oil"), PerfumeBoard::Check::kRight);
  c.PointerEnter("alcohol");
  EXPECT_EQ(c.ReleaseDropper(false), PerfumeBoard::Release::kFill);
  c.PointerLeave();
  ASSERT_EQ(c.DropperIngredient(), "alcohol");

  c.Reset();
  EXPECT_TRUE(c.Beaker().empty());
  EXPECT_EQ(c.DropperIngredient(), "");
  for (const Json& bad : {Json(), Json::object({{"beaker_content", Json::array({"arom_red", "water"})}}),
                          Json::object({{"beaker_content", Json::array({1, 2})}})}) {
    EXPECT_FALSE(c.Load(bad)) << bad.dump();
    EXPECT_TRUE(c.Beaker().empty());
  }
  EXPECT_EQ(PerfumeBoard::Find("alcohol")->water_picture, std::string("water6"));
  EXPECT_EQ(PerfumeBoard::Highlight("arom_green"), "spr_perfumemaking2_arom_green_add");
}

// ---- the dial pad ----

TEST(DialPad, TheTaxiNumberWithWrongPressesBetween) {
  DialPad pad;
  EXPECT_EQ(pad.Click(5), DialPad::Press::kWrong);  // a wrong first press dials nothing
  EXPECT_EQ(pad.Dialled(), 0);
  EXPECT_EQ(pad.HintObject(), "obj_deploy_inv_disassembledphone2_mmg_number_2");
  EXPECT_EQ(pad.Click(2), DialPad::Press::kCorrect);
  EXPECT_EQ(pad.Click(2), DialPad::Press::kWrong);  // position 2 wants 1
  EXPECT_EQ(pad.Dialled(), 1);
  EXPECT_EQ(pad.NextButton(), 1);
  for (int b : {1, 2, 5, 4, 6}) EXPECT_EQ(pad.Click(b), DialPad::Press::kCorrect);
  EXPECT_EQ(pad.NextButton(), 6);  // positions 6 and 7 both want 6
  EXPECT_EQ(pad.Click(6), DialPad::Press::kCorrect);
  EXPECT_EQ(pad.Click(12), DialPad::Press::kIgnored);
  EXPECT_EQ(pad.HintObject(), "obj_deploy_inv_disassembledphone2_mmg_number_10");
  EXPECT_EQ(pad.Click(10), DialPad::Press::kWon);
  EXPECT_TRUE(pad.Won());
  EXPECT_EQ(pad.Click(2), DialPad::Press::kIgnored);
}

}  // namespace
}  // namespace curio::game
