// The secret room: the board's rules on the saved pieces, and the room's entry, drops, win, reset and way out.
#include "game/levels/menu/rm_secretroom/rm_secretroom.hpp"
#include "game/levels/menu/rm_secretroom/secret_board.hpp"
#include "menu_fixture.hpp"

namespace curio::test {
namespace {

using engine::Json;
using game::SecretBoard;
using P = SecretBoard::Piece;

// Builds a saved record with all 24 pieces found, six in each of four groups. The flag decides
// whether they are also placed, so a test can begin with a finished board or change one piece to
// leave a gap. It holds no "win" entry; tests that need one add it.
Json AllFound(bool set) {
  Json r = {{"count", {6, 6, 6, 6}}};
  for (int c = 1; c <= 4; ++c)
    for (int n = 1; n <= 6; ++n) r[SecretBoard::Event(c, n)] = {{"done", 1}, {"idx", n}, {"set", set}};
  return r;
}

TEST(SecretBoardRules, APieceIsAvailableOnlyWhenFoundAndNotPlaced) {
  struct Case {
    Json rec;
    P expected;
  } cases[] = {
      {Json::object(), P::Missing},
      {{{"get_screensaver_2_3", {{"done", 0}}}}, P::Missing},
      {{{"get_screensaver_2_3", "damaged"}}, P::Missing},
      {{{"get_screensaver_2_3", {{"done", 1}}}}, P::Available},
      {{{"get_screensaver_2_3", {{"done", 1}, {"set", false}}}}, P::Available},
      {{{"get_screensaver_2_3", {{"done", 1}, {"set", true}}}}, P::Placed},
      // Placed without being found is a damaged record: the piece cannot be used.
      {{{"get_screensaver_2_3", {{"done", 0}, {"set", true}}}}, P::Missing},
  };
  // The board works on the caller's record and not on a copy, so the cases are taken by plain
  // reference.
  for (Case& c : cases) EXPECT_EQ(SecretBoard(c.rec).At(2, 3), c.expected) << c.rec.dump();
  // A record that was never written is null and not an object; reading a piece from it must give
  // Missing.
  Json null_rec;
  EXPECT_EQ(SecretBoard(null_rec).At(2, 3), P::Missing);
  // One step past each end of both ranges: groups run from 1 to 4 and numbers from 1 to 6.
  for (auto [c, n] : {std::pair{0, 1}, {5, 1}, {1, 0}, {1, 7}}) EXPECT_FALSE(SecretBoard::Valid(c, n));
}

TEST(SecretBoardRules, OnlyAnAvailablePieceIsPlacedAndTheWinNeedsAll24) {
  Json rec = AllFound(true);
  rec["get_screensaver_4_6"]["set"] = false;
  SecretBoard board(rec);
  EXPECT_FALSE(board.AllPlaced());
  EXPECT_FALSE(board.Place(1, 1));  // already placed
  EXPECT_FALSE(board.Place(9, 9));
  // Indexing a Json with a key it lacks adds that key, so a refused placing must be shown to leave
  // no entry behind.
  EXPECT_FALSE(rec.contains("get_screensaver_9_9"));
  EXPECT_TRUE(board.Place(4, 6));
  EXPECT_TRUE(board.AllPlaced());
  // Found counts placed pieces as well as those still waiting.
  EXPECT_EQ(board.Found(), 24);

  Json few = {{"get_screensaver_1_1", {{"done", 1}}}};
  SecretBoard some(few);
  EXPECT_FALSE(some.Place(1, 2));
  EXPECT_FALSE(few.contains("get_screensaver_1_2"));
  EXPECT_TRUE(some.Place(1, 1));
  EXPECT_EQ(some.Found(), 1);
  EXPECT_FALSE(some.AllPlaced());
}

TEST(SecretBoardRules, ResetTakesEveryPieceOutAndClearsTheWinAndCountIsRepaired) {
  Json rec = AllFound(true);
  rec["win"] = true;
  SecretBoard board(rec);
  board.Reset();
  EXPECT_FALSE(board.Won());
  // Reset clears only the placing. The pieces stay found, so all 24 are Available and not Missing.
  for (int c = 1; c <= 4; ++c)
    for (int n = 1; n <= 6; ++n) EXPECT_EQ(board.At(c, n), P::Available);
  // A count that is null, of another type or of the wrong length is replaced by four zeros, while
  // the well-formed one below keeps its numbers.
  for (Json count : {Json(), Json("x"), Json::array({1, 2})}) {
    Json r = {{"count", count}};
    SecretBoard(r).EnsureCount();
    EXPECT_EQ(r["count"], Json::array({0, 0, 0, 0}));
  }
  Json kept = {{"count", {3, 0, 0, 1}}};
  SecretBoard(kept).EnsureCount();
  EXPECT_EQ(kept["count"], Json::array({3, 0, 0, 1}));
}

// Loads and initialises the secret room's module on top of a menu with a profile. Tests fill
// Pieces() first and call Enter() afterwards, because entry reads the saved record to set up the
// tiles, the count and the win.
class SecretRoom : public MenuTest {
 protected:
  void SetUp() override {
    MenuTest::SetUp();
    UseScriptedBridge();
    StoreConsent();
    MenuWithProfile();
    auto* m = dynamic_cast<game::GameModule*>(engine.modules.Load(game::RmSecretroom::kPath));
    // Stops here if the module did not load or is of another type, as Init would otherwise be
    // called on null.
    ASSERT_NE(m, nullptr);
    m->Init();
  }
  void Enter() {
    // The room's exit goes back to the room named here.
    game::state::Obj(global(), "achievements")["previous_room"] = "rm_menu";
    game.common.GotoRoom("rm_secretroom", 0, true);
    // Long enough for the room change to finish before a test touches the board.
    Wait(1.1);
  }
  std::string Tile(int c, int n) {
    return "spr_secretroom_wallpaper_click_" + std::to_string(c) + "_" + std::to_string(n);
  }
  std::string Piece(int c, int n) {
    return "spr_secretroom_wallpaper_drag_" + std::to_string(c) + "_" + std::to_string(n);
  }
  std::string Place(int c, int n) { return "obj_secretroom_wallpaper_" + std::to_string(c) + "_" + std::to_string(n); }
  // A reference into the live saved state: what a test writes here is what the room reads, and the
  // room's changes show at once.
  Json& Pieces() { return global()["screensavers"]; }
  // The lock object need not be in the scene, so its existence is asked for before its input flag.
  bool Locked() { return engine.scene.Exists("obj_int_lock") && At("obj_int_lock").input; }
  // Two gestures: the tap on the tile brings out the piece, then a separate drag carries it to the
  // place. The drag in one gesture has its own test.
  void DropOn(int c, int n, const std::string& place) {
    Tap(Tile(c, n));
    const engine::Point p = engine.scene.PositionIn(place);
    engine.input.DragDrop(Piece(c, n), p.x, p.y);
  }
};

TEST_F(SecretRoom, APieceGoesOnlyOnItsOwnPlaceAndIsSetWhenTheSnapEnds) {
  Pieces() = {{"get_screensaver_1_1", {{"done", 1}, {"idx", 1}}}, {"get_screensaver_1_2", {{"done", 1}, {"idx", 2}}}};
  Enter();
  EXPECT_EQ(game.room.GetCurrent(), "rm_secretroom");
  EXPECT_TRUE(At(Tile(1, 1)).input);
  EXPECT_FALSE(At(Tile(2, 1)).input);
  // The record above was saved without a count, so this shows that entry repairs it.
  EXPECT_EQ(Pieces()["count"], Json::array({0, 0, 0, 0}));

  DropOn(1, 2, Place(1, 1));
  // A wrong drop writes nothing, not even a false flag; the tile takes input again and the dragged
  // piece is hidden.
  EXPECT_FALSE(Pieces()["get_screensaver_1_2"].contains("set"));
  EXPECT_TRUE(At(Tile(1, 2)).input);
  EXPECT_FALSE(At(Piece(1, 2)).visible);

  DropOn(1, 1, Place(1, 1));
  EXPECT_TRUE(Locked());
  // While the piece snaps into place input is locked and nothing is stored yet. The flag is
  // written when the snap ends, just before the 0.31 s wait is over.
  EXPECT_FALSE(Pieces()["get_screensaver_1_1"].contains("set"));
  Wait(0.31);
  EXPECT_FALSE(Locked());
  EXPECT_EQ(Pieces()["get_screensaver_1_1"]["set"], true);
  EXPECT_EQ(At(Place(1, 1)).alpha, 1);
  EXPECT_FALSE(At(Tile(1, 1)).input);
  // One placed piece is no win, so the buttons stay hidden.
  EXPECT_EQ(At("obj_secretroom_buttons").alpha, 0);

  // The piece dropped wrong before is taken from its tile again and placed.
  DropOn(1, 2, Place(1, 2));
  Wait(0.31);
  EXPECT_EQ(Pieces()["get_screensaver_1_2"]["set"], true);
}

// One finger's drag from a tile: the press takes the piece, which follows the finger and is dropped where it
// lets go, on its own place or back to its tile.
TEST_F(SecretRoom, OneDragFromTheTilePlacesThePiece) {
  Pieces() = {{"get_screensaver_1_1", {{"done", 1}, {"idx", 1}}}, {"get_screensaver_1_2", {{"done", 1}, {"idx", 2}}}};
  Enter();
  auto centre = [this](const std::string& name) {
    const engine::Rect r = engine.scene.ScreenRect(At(name), true);
    return engine::Point{r.cx(), r.cy()};
  };
  // Press, two moves and release with no lift between them. The press must hand the finger over to
  // the piece, or the moves would carry nothing.
  auto drag = [this](engine::Point from, engine::Point to) {
    engine.input.MoveAndPress(from.x, from.y);
    engine.input.Move((from.x + to.x) / 2, (from.y + to.y) / 2);
    engine.input.Move(to.x, to.y);
    engine.input.Release(to.x, to.y);
  };
  drag(centre(Tile(1, 2)), centre(Place(1, 1)));
  EXPECT_FALSE(Pieces()["get_screensaver_1_2"].contains("set"));
  EXPECT_TRUE(At(Tile(1, 2)).input);
  EXPECT_FALSE(At(Piece(1, 2)).visible);

  const engine::Point place = centre(Place(1, 1));
  drag(centre(Tile(1, 1)), place);
  EXPECT_TRUE(Locked());
  Wait(0.31);
  EXPECT_EQ(Pieces()["get_screensaver_1_1"]["set"], true);
  EXPECT_EQ(At(Place(1, 1)).alpha, 1);
  EXPECT_FALSE(At(Piece(1, 1)).visible);
  EXPECT_FALSE(At(Tile(1, 1)).input);
}

TEST_F(SecretRoom, ThePictureWonButNotYetWrittenStandsWonOnEntry) {
  // Every piece is placed but the record has no "win", as when the game closed between the last
  // piece and the win. Entry has to notice this and store it.
  Pieces() = AllFound(true);
  Enter();
  EXPECT_EQ(Pieces()["win"], true);
  EXPECT_EQ(At("obj_secretroom_buttons").alpha, 1);
  EXPECT_TRUE(At("obj_secretroom_buttons").input);
}

TEST_F(SecretRoom, TheLastPieceWinsAndTheResetTakesAllOutWithThePictureShownAgain) {
  Pieces() = AllFound(true);
  Pieces()["get_screensaver_4_6"]["set"] = false;
  Enter();
  EXPECT_FALSE(At("obj_secretroom_buttons").input);
  DropOn(4, 6, Place(4, 6));
  Wait(0.31);
  // The lock outlasts the snap this time, because the win's own show follows the last piece. It is
  // released within the next 0.51 s.
  EXPECT_TRUE(Locked());
  Wait(0.51);
  EXPECT_FALSE(Locked());
  EXPECT_EQ(Pieces()["win"], true);
  EXPECT_TRUE(At("obj_secretroom_buttons").input);

  Tap("obj_secretroom_button_resetwallpaper");
  EXPECT_TRUE(Locked());
  Wait(0.61);
  EXPECT_FALSE(Locked());
  EXPECT_EQ(Pieces()["win"], false);
  for (int c = 1; c <= 4; ++c)
    for (int n = 1; n <= 6; ++n) {
      // The flag is set to false and not removed, and each piece's tile can be used again.
      EXPECT_EQ(Pieces()[SecretBoard::Event(c, n)]["set"], false);
      EXPECT_TRUE(At(Tile(c, n)).input);
      EXPECT_EQ(At(Place(c, n)).alpha, 0);
    }
  EXPECT_FALSE(At("obj_secretroom_buttons").input);
  // A piece placed after the reset shows: its group is not left invisible.
  EXPECT_EQ(At("obj_secretroom_wallpaper").alpha, 1);
}

TEST_F(SecretRoom, TheWayOutTakesOneSwitchBackToThePreviousRoomAndCountsTheFoundPieces) {
  // One piece is placed and one only found; both count as collected, so the report at the end says
  // 2.
  Pieces() = {{"get_screensaver_1_1", {{"done", 1}, {"set", true}}}, {"get_screensaver_3_2", {{"done", 1}}}};
  Enter();
  Tap("obj_secretroom_button_exit");
  // Asks to leave a second time while the first switch is still running. One door sound and one
  // report show that it was ignored.
  engine.modules.CallNamed("rm_secretroom.Exit");  // the back key during the same switch
  Wait(2.5);
  EXPECT_EQ(game.room.GetCurrent(), "rm_menu");
  EXPECT_EQ(engine.audio.CountRequests("play", "audio/aud_click_menu_closedoor"), 1);
  const auto sent = Stats("PuzzleCollected");
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0], (Json{{"puzzle_completed_id", 2}}));
}

TEST_F(SecretRoom, TheSetWallpaperButtonCopiesThePictureWhereNoExtrasRoomIsLoaded) {
  engine.modules.Unload("rm_extra");  // as in a chapter
  // With all pieces placed the room stands won on entry, so the wallpaper button can be tapped
  // straight away.
  Pieces() = AllFound(true);
  Enter();
  Tap("obj_secretroom_button_setwallpaper");
  Wait(0.4);
  ASSERT_EQ(Message(), "setwallpaper");
  Click("common", "left");
  // back() on an empty list is undefined, so the test stops here if nothing was copied.
  ASSERT_FALSE(engine.profiles.Files().empty());
  EXPECT_EQ(engine.profiles.Files().back().asset, "assets/levels/menu/rm_extra/content/wallpaper_7");
}

}  // namespace
}  // namespace curio::test
