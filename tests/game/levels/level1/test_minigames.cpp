// Chapter 1's mini-games in play: the domino swaps, the hex chase's turns, the coordinates token, rings and row,
// each won, skipped, reset, and brought back by a saved game.
#include <algorithm>
#include <array>
#include <cmath>
#include <tuple>

#include "game/levels/level1/mg_mgbattle1/mg_mgbattle1.hpp"
#include "game/levels/level1/mg_mgcoordinates1/mg_mgcoordinates1.hpp"
#include "game/levels/level1/mg_mgdomino1/mg_mgdomino1.hpp"
#include "scenes_fixture.hpp"
#include "tests/support/turn_sense.hpp"

namespace curio::test {
namespace {

using game::DominoBoard;

class Domino : public Level1Scenes {
 protected:
  void SetUp() override {
    Level1Scenes::SetUp();
    With("mg_mgdomino1", {"opn_mgdomino1", "win_mgdomino1"});
  }
  Json& entry() { return track()["win_mgdomino1"]; }
  game::MgDomino1& mg() { return *engine.modules.Get<game::MgDomino1>("mg_mgdomino1"); }
  void Click(int n) { engine.scene.Fire("spr_mgdomino1_item_" + std::to_string(n), engine::Trigger::Down); }
  int LitHalves() {
    int lit = 0;
    for (int n = 1; n <= 16; ++n)
      for (int h = 1; h <= 2; ++h)
        lit += O("spr_mgdomino1_item_" + std::to_string(n) + "_light_" + std::to_string(h)).alpha == 1;
    return lit;
  }
};

TEST_F(Domino, SwapsSaveAndAReloadPlacesTheDominoes) {
  Play();
  Goto("mg_mgdomino1");
  EXPECT_EQ(entry()["start"], 1);
  EXPECT_EQ(entry()["value"], mg().board().Save());
  EXPECT_EQ(track()["opn_mgdomino1"]["done"], 1);
  // A horizontal domino selected: the vertical ones lose input; pressed again it is let go.
  Click(2);
  EXPECT_FALSE(O("spr_mgdomino1_item_1").input);
  EXPECT_TRUE(O("spr_mgdomino1_item_3").input);
  Click(2);
  EXPECT_TRUE(O("spr_mgdomino1_item_1").input);
  // Dominoes 12 (slot 4) and 10 (slot 11), both horizontal.
  Click(12);
  Click(10);
  EXPECT_TRUE(Locked());
  Advance(0.61);
  EXPECT_FALSE(Locked());
  EXPECT_EQ(mg().board().At(4), 10);
  EXPECT_EQ(mg().board().At(11), 12);
  EXPECT_EQ(entry()["value"][3], 10);
  const auto slot4 = DominoBoard::SlotPosition(4);
  EXPECT_DOUBLE_EQ(O("spr_mgdomino1_item_10").x, slot4[0]);
  EXPECT_EQ(LitHalves(), 2);  // slot 11's half 2 now meets slot 12's half 1

  Goto("rm_souvenirshop1");
  Reload();
  Goto("mg_mgdomino1");
  EXPECT_EQ(mg().board().At(4), 10);
  EXPECT_DOUBLE_EQ(O("spr_mgdomino1_item_10").x, slot4[0]);

  // Reset: back to the start, every light off, still started.
  mg().Reset();
  EXPECT_EQ(entry()["value"], DominoBoard().Save());
  EXPECT_EQ(LitHalves(), 0);
  EXPECT_EQ(entry()["start"], 1);
}

// The last slot stands at the board's right edge, and the domino that starts there stands on it.
TEST_F(Domino, TheLastSlotStandsAtTheBoardsRightEdge) {
  EXPECT_EQ(DominoBoard::SlotPosition(16), (std::array<double, 2>{908, 516}));
  Play();
  Goto("mg_mgdomino1");
  const int piece = mg().board().At(16);
  EXPECT_DOUBLE_EQ(O("spr_mgdomino1_item_" + std::to_string(piece)).x, 908);
  EXPECT_DOUBLE_EQ(O("spr_mgdomino1_item_" + std::to_string(piece)).y, 516);
}

TEST_F(Domino, SkipGlidesToTheSolutionAndWinsASecondLater) {
  Play();
  Goto("mg_mgdomino1");
  Click(2);
  mg().Skip();
  EXPECT_TRUE(Locked());
  Advance(0.99);
  EXPECT_EQ(entry()["done"], 0);
  Advance(0.02);
  EXPECT_EQ(entry()["done"], 1);
  EXPECT_EQ(entry()["value"], Json(DominoBoard::Solution()));
  EXPECT_EQ(LitHalves(), 26);  // every linked half; four of them meet two others
  FinishSwitch();
  EXPECT_EQ(game.room.GetCurrent(), "rm_souvenirshop1");
}

// The last swap that completes every link wins and saves the solution, not a partial state.
TEST_F(Domino, TheCompletingSwapWins) {
  Play();
  Json near = Json(DominoBoard::Solution());
  std::swap(near[0], near[2]);  // dominoes 9 and 4, both vertical
  track()["win_mgdomino1"] = {{"done", 0}, {"start", 1}, {"value", near}};
  Reload();
  Goto("mg_mgdomino1");
  EXPECT_EQ(mg().board().At(1), 4);
  Click(4);
  Click(9);
  Advance(0.61);
  EXPECT_EQ(entry()["done"], 1);
  EXPECT_EQ(entry()["value"], Json(DominoBoard::Solution()));
}

// ---- the hex chase ----

class Battle : public Level1Scenes {
 protected:
  void SetUp() override {
    Level1Scenes::SetUp();
    With("mg_mgbattle1", {"opn_mgbattle1", "win_mgbattle1"});
  }
  Json& entry() { return track()["win_mgbattle1"]; }
  game::MgBattle1& mg() { return *engine.modules.Get<game::MgBattle1>("mg_mgbattle1"); }
  std::string Cell(int r, int c) { return "obj_mgbattle1_cell_" + std::to_string(r) + "_" + std::to_string(c); }
};

TEST_F(Battle, TurnsSaveTheCellsAndAReloadRestoresThem) {
  Play();
  Goto("mg_mgbattle1");
  EXPECT_EQ(entry()["person"], Json::array({6, 1}));
  EXPECT_EQ(entry()["enemy"], Json::array({4, 13}));
  EXPECT_DOUBLE_EQ(O("grm_mgbattle1_portal1").alpha, 0);
  EXPECT_FALSE(O("grm_mgbattle1_portal1").active);
  // Only empty neighbours take input; (7, 2) is an obstacle.
  EXPECT_TRUE(O(Cell(6, 2)).input);
  EXPECT_FALSE(O(Cell(7, 2)).input);
  EXPECT_FALSE(O(Cell(6, 3)).input);
  ASSERT_EQ(engine.input.TapObject(Cell(6, 2)), Cell(6, 2));
  EXPECT_TRUE(Locked());
  Advance(0.81);
  EXPECT_FALSE(Locked());
  EXPECT_EQ(entry()["person"], Json::array({6, 2}));
  // The player is left and below: the enemy's first choice, down-left, is free.
  const Json enemy = entry()["enemy"];
  EXPECT_EQ(enemy, Json::array({4, 12}));
  EXPECT_TRUE(O(Cell(6, 3)).input);
  EXPECT_TRUE(O(Cell(6, 1)).input);

  Goto("rm_portal1");
  Reload();
  Goto("mg_mgbattle1");
  EXPECT_EQ(mg().board().player, (game::HexCell{6, 2}));
  EXPECT_EQ(Json::array({mg().board().enemy.r, mg().board().enemy.c}), enemy);
  EXPECT_DOUBLE_EQ(O("obj_mgbattle1_person").x, 152);
  EXPECT_TRUE(O(Cell(6, 3)).input);

  mg().Reset();
  EXPECT_EQ(entry()["person"], Json::array({6, 1}));
  EXPECT_EQ(entry()["enemy"], Json::array({4, 13}));
  EXPECT_TRUE(O(Cell(6, 2)).input);
  EXPECT_FALSE(O(Cell(6, 3)).input);
}

// The thirteen columns lie inside the screen, the board centred on it, with each cell's highlight on its cell and
// the figures on theirs: the board's frame is placed, and what stands in it keeps the board's own coordinates.
TEST_F(Battle, TheBoardLiesInsideTheScreenCentredWithItsHighlightsAndFigures) {
  Play();
  Goto("mg_mgbattle1");
  double left = 1024, right = 0;
  for (int r = 1; r <= game::BattleBoard::kRows; ++r)
    for (int c = 1; c <= game::BattleBoard::kCols; ++c) {
      if (!game::BattleBoard::Exists({r, c})) continue;
      const engine::Rect cell = engine.scene.ScreenRect(O(Cell(r, c)), true);
      left = std::min(left, cell.x);
      right = std::max(right, cell.x + cell.w);
      const std::string light = "spr_mgbattle1_light_" + std::to_string(r) + "_" + std::to_string(c);
      EXPECT_EQ(engine.scene.ScreenRect(O(light)), cell) << light;
    }
  EXPECT_GE(left, 0);
  EXPECT_LE(right, 1024);
  EXPECT_DOUBLE_EQ(left, 1024 - right);
  EXPECT_EQ(engine.scene.PositionIn("obj_mgbattle1_person"), engine.scene.PositionIn(Cell(6, 1)));
  EXPECT_EQ(engine.scene.PositionIn("obj_mgbattle1_enemy"), engine.scene.PositionIn(Cell(4, 13)));
  for (const auto& [name, x, y] : {std::tuple{Cell(6, 1), 76.0, 264.0},
                                   {Cell(4, 13), 988.0, 168.0},
                                   {Cell(6, 13), 988.0, 264.0},
                                   {std::string("obj_mgbattle1_person"), 76.0, 264.0},
                                   {std::string("obj_mgbattle1_enemy"), 988.0, 168.0},
                                   {std::string("spr_mgbattle1_light_6_1"), 76.0, 264.0},
                                   {std::string("anm_mgbattle1_win"), 532.0, 504.0}}) {
    EXPECT_EQ(engine.scene.PositionIn(name, "obj_mgbattle1_board"), (engine::Point{x, y})) << name;
  }
}

TEST_F(Battle, SteppingNextToTheEnemyStartsOver) {
  Play();
  track()["win_mgbattle1"] = {{"done", 0}, {"start", 1}, {"person", {6, 11}}, {"enemy", {4, 12}}};
  Reload();
  Goto("mg_mgbattle1");
  ASSERT_EQ(mg().board().player, (game::HexCell{6, 11}));
  // (5, 12) is up-right of (6, 11) and below the enemy.
  ASSERT_TRUE(O(Cell(5, 12)).input);
  engine.input.TapObject(Cell(5, 12));
  Advance(0.41);
  EXPECT_TRUE(Locked());
  EXPECT_EQ(mg().board().enemy, (game::HexCell{4, 12}));  // the enemy did not move
  Advance(0.61);
  EXPECT_FALSE(Locked());
  EXPECT_EQ(entry()["person"], Json::array({6, 1}));
  EXPECT_EQ(entry()["enemy"], Json::array({4, 13}));
}

TEST_F(Battle, SkipLeavesThePlayerBeyondTheExitAndWins) {
  Play();
  Goto("mg_mgbattle1");
  mg().Skip();
  Advance(0.31);
  EXPECT_DOUBLE_EQ(O("obj_mgbattle1_person").x, 1064);
  EXPECT_DOUBLE_EQ(O("obj_mgbattle1_person").y, 240);
  Advance(0.6 + 0.6 + 1.0 + 1.5);
  EXPECT_EQ(entry()["done"], 1);
  EXPECT_EQ(entry()["person"], Json::array({6, 1}));  // the cells of the last completed turn
  FinishSwitch();
  EXPECT_EQ(game.room.GetCurrent(), "rm_magicspring1");
  EXPECT_FALSE(Locked());
}

// ---- the coordinates puzzle ----

class Coordinates : public Level1Scenes {
 protected:
  void SetUp() override {
    Level1Scenes::SetUp();
    With("mg_mgcoordinates1", {"opn_mgcoordinates1", "get_feather1", "use_coordinatestoken1", "win_mgcoordinates1"});
  }
  Json& entry() { return track()["win_mgcoordinates1"]; }
  game::MgCoordinates1& mg() { return *engine.modules.Get<game::MgCoordinates1>("mg_mgcoordinates1"); }
  void Tap(const std::string& o) { engine.scene.Fire(o, engine::Trigger::Down); }
  // The token as the inventory holds it, dropped by the player on a point.
  Json DropToken(const std::string& on) {
    if (!Has("inv_coordinatestoken1")) {
      engine::Object& t = engine.scene.Create("inv_coordinatestoken1", engine::Scene::kInterface);
      t.rect = {-20, -20, 40, 40};
      t.drag = true;
      t.z = 2000;
      engine.scene.Bind("inv_coordinatestoken1", engine::Trigger::Drop,
                        engine::Handler::Named("mg_mgcoordinates1.use_coordinatestoken1"));
    }
    const engine::Rect r = engine.scene.ScreenRect(O(on));
    engine::Object& t = O("inv_coordinatestoken1");
    t.x = r.cx();
    t.y = r.cy();
    return engine.scene.Fire("inv_coordinatestoken1", engine::Trigger::Drop);
  }
  // Starts the game through the note, the feather and the token.
  void Begin() {
    Tap("spr_mgcoordinates1_note");
    Advance(0.31);
    Tap("spr_mgcoordinates1_note");  // closes the close-up again
    Advance(0.31);
    Tap("spr_mgcoordinates1_feather1");
    ASSERT_EQ(DropToken("obj_mgcoordinates1_use_coordinatestoken1"), Json(true));
    Advance(1.01);
  }
  double RingAngle(int n) { return O("spr_mgcoordinates1_circle_" + std::to_string(n)).angle; }
};

TEST_F(Coordinates, TheTokenStartsTheGameOnlyAfterTheFeather) {
  Play();
  Goto("mg_mgcoordinates1");
  EXPECT_EQ(DropToken("obj_mgcoordinates1_use_coordinatestoken1"), Json(false));
  // The feather's hint target marks the note until the note is read, then the feather.
  auto marks = [this](const char* what) {
    const engine::Rect r = engine.scene.ScreenRect(O(what));
    return engine.scene.ScreenRect(O("obj_mgcoordinates1_feather1_hint")).Contains(r.cx(), r.cy());
  };
  EXPECT_TRUE(marks("spr_mgcoordinates1_note"));
  Tap("spr_mgcoordinates1_note");
  Advance(0.31);
  EXPECT_TRUE(marks("spr_mgcoordinates1_feather1"));
  EXPECT_EQ(track()["opn_mgcoordinates1"]["mgcoordinates1_note"], true);
  EXPECT_FALSE(Has("spr_mgcoordinates1_note_over"));
  EXPECT_TRUE(O("spr_mgcoordinates1_feather1").input);
  // The enlarged note covers the screen; a tap on it puts it back.
  engine.input.Tap(512, 384);
  Advance(0.31);
  EXPECT_EQ(O("obj_mgcoordinates1_note_big").alpha, 0);
  EXPECT_FALSE(O("obj_mgcoordinates1_note_big").input);
  Tap("spr_mgcoordinates1_feather1");
  EXPECT_EQ(track()["get_feather1"]["done"], 1);
  EXPECT_FALSE(Has("gfx_mgcoordinates1_feather1"));
  EXPECT_EQ(DropToken("spr_mgcoordinates1_back"), Json(false));
  EXPECT_EQ(DropToken("obj_mgcoordinates1_use_coordinatestoken1"), Json(true));
  EXPECT_TRUE(Locked());
  Advance(1.01);
  EXPECT_FALSE(Locked());
  EXPECT_EQ(track()["use_coordinatestoken1"]["done"], 1);
  EXPECT_EQ(entry()["start"], 1);
  EXPECT_EQ(entry()["cur_ang"], Json::array({1, 1, 1}));
  EXPECT_TRUE(O("obj_mgcoordinates1_mg").input);
  EXPECT_FALSE(Has("obj_mgcoordinates1_use_coordinatestoken1"));
}

// A ring let go between two steps snaps to the nearest one: what it shows and what is saved agree.
TEST_F(Coordinates, RingReleasedBetweenStepsSnapsSoBoardAndSaveAgree) {
  Play();
  Goto("mg_mgcoordinates1");
  Begin();
  O("spr_mgcoordinates1_circle_1").angle = 0.5;
  mg().StopRotate(1);
  Advance(0.21);
  EXPECT_EQ(entry()["cur_ang"][0], 2);
  EXPECT_DOUBLE_EQ(RingAngle(1), 0.523);
  O("spr_mgcoordinates1_circle_1").angle = 6.01;
  mg().StopRotate(1);
  Advance(0.21);
  const int saved = entry()["cur_ang"][0].get<int>();
  EXPECT_EQ(saved, 1);
  EXPECT_DOUBLE_EQ(RingAngle(1), game::CoordinatesBoard::RingAngles(1)[saved - 1]);
  EXPECT_EQ(entry()["cur_state"], [] {
    Json e = Json::object();
    game::CoordinatesBoard().Save(e);
    return e["cur_state"];
  }());
  EXPECT_FALSE(Locked());
}

TEST_F(Coordinates, DraggingARingTurnsItAndTheCentreRowShifts) {
  Play();
  Goto("mg_mgcoordinates1");
  Begin();
  // A quarter turn of the inner ring by dragging its handle round the centre.
  const engine::Point c = engine.scene.PositionIn("spr_mgcoordinates1_circle_3");
  const engine::Rect h = engine.scene.ScreenRect(O("spr_mgcoordinates1_circle_3_drag"));
  const double r = std::hypot(h.cx() - c.x, h.cy() - c.y);
  const double b = std::atan2(h.cx() - c.x, h.cy() - c.y) + 1.57;
  Tap("spr_mgcoordinates1_circle_3_drag");
  engine.input.DragDrop("spr_mgcoordinates1_circle_3_drag", c.x + r * std::sin(b), c.y + r * std::cos(b));
  Advance(0.21);
  EXPECT_EQ(entry()["cur_ang"][2], 2);
  EXPECT_DOUBLE_EQ(RingAngle(3), 1.570);
  EXPECT_DOUBLE_EQ(O("obj_mgcoordinates1_circle_3").angle, 0);

  // Left twice: the second finds the left slot full and moves nothing, but still saves.
  mg().MoveCenter(-1);
  EXPECT_TRUE(Locked());
  Advance(0.41);
  EXPECT_FALSE(Locked());
  EXPECT_EQ(entry()["cache"][0], 1);
  const Json row = entry()["cur_state"][3];
  EXPECT_EQ(row[6], 0);
  mg().MoveCenter(-1);
  Advance(0.41);
  EXPECT_EQ(entry()["cur_state"][3], row);

  // A reload brings the arrangement, the side slots and the ring angles back.
  Goto("rm_worldshall1");
  Reload();
  Goto("mg_mgcoordinates1");
  EXPECT_EQ(mg().board().Cache(0), 1);
  EXPECT_EQ(mg().board().Index(3), 2);
  EXPECT_DOUBLE_EQ(RingAngle(3), 1.570);
  EXPECT_TRUE(O("obj_mgcoordinates1_mg").input);
  EXPECT_FALSE(Has("obj_mgcoordinates1_use_coordinatestoken1"));

  mg().Reset();
  EXPECT_EQ(entry()["cur_ang"], Json::array({1, 1, 1}));
  EXPECT_EQ(entry()["cache"], Json::array({0, 0}));
  EXPECT_DOUBLE_EQ(RingAngle(3), 0);
}

// A finger sweeps the middle ring a quarter counter-clockwise on screen: the ring's picture keeps the point the
// finger took under it, the values move the way the picture turned (the top tile's picture now stands on the
// left), and every handle stays over its ring, a drag without a press included.
TEST_F(Coordinates, ARingAndItsTilesTurnWithTheFinger) {
  Play();
  Goto("mg_mgcoordinates1");
  Begin();
  const engine::Point c = engine.scene.PositionIn("spr_mgcoordinates1_circle_2");
  const std::string handle = "spr_mgcoordinates1_circle_2_drag";
  const engine::Rect h = engine.scene.ScreenRect(O(handle), true);
  const double r = std::hypot(h.cx() - c.x, h.cy() - c.y);
  const double b = std::atan2(h.cx() - c.x, h.cy() - c.y) + std::acos(-1.0) / 2;
  const engine::Point press{h.cx(), h.cy()}, release{c.x + r * std::sin(b), c.y + r * std::cos(b)};
  const int top = mg().board().Value(2, 2);
  const engine::Point top_on_ring = engine.scene.ToLocal(
      O("spr_mgcoordinates1_circle_2"), engine.scene.ToScreen(O("spr_mgcoordinates1_tile_2_2"), {0, 0}));
  ExpectFollowsFinger(
      engine, "spr_mgcoordinates1_circle_2", press, release, [&] { engine.input.DragHeld(handle, press, release); },
      0.5);
  Advance(0.21);
  EXPECT_EQ(mg().board().Index(2), 3);
  EXPECT_EQ(mg().board().Value(4, 2), top);
  const engine::Point moved = engine.scene.ToScreen(O("spr_mgcoordinates1_circle_2"), top_on_ring);
  const engine::Point left = engine.scene.ToScreen(O("spr_mgcoordinates1_tile_4_2"), {0, 0});
  EXPECT_NEAR(moved.x, left.x, 2);
  EXPECT_NEAR(moved.y, left.y, 2);
  EXPECT_EQ(engine.scene.ScreenRect(O(handle), true), h);
  // The inner ring dragged straight away, with no press before: its handle too goes back over its own ring.
  const engine::Rect inner = engine.scene.ScreenRect(O("spr_mgcoordinates1_circle_3_drag"), true);
  engine.input.DragDrop("spr_mgcoordinates1_circle_3_drag", inner.cx() + 30, inner.cy());
  Advance(0.21);
  EXPECT_EQ(engine.scene.ScreenRect(O("spr_mgcoordinates1_circle_3_drag"), true), inner);
}

TEST_F(Coordinates, SkipShowsTheGoalAndWinsTwoSecondsLater) {
  Play();
  Goto("mg_mgcoordinates1");
  Begin();
  mg().MoveCenter(1);
  Advance(0.41);
  const Json saved = entry()["cur_state"];
  mg().Skip();
  EXPECT_TRUE(Locked());
  EXPECT_EQ(O("spr_mgcoordinates1_tile_2_2").picture, "assets/levels/level1/mg_mgcoordinates1/layers/part_2");
  Advance(2.01);
  EXPECT_EQ(entry()["done"], 1);
  EXPECT_EQ(entry()["cur_state"], saved);  // nothing saved by the skip
  FinishSwitch();
  EXPECT_EQ(game.room.GetCurrent(), "rm_worldshall1");
  EXPECT_FALSE(O("obj_mgcoordinates1_mg").input);
}

}  // namespace
}  // namespace curio::test
