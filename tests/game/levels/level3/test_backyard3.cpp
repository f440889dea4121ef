// The backyard: a walk through the room by the hint with a save and load after every step (the garage puzzle
// and the basement door's blocks solved for real), the first-visit zoom, the gazebo portal in both orders and
// its zone closed again afterwards, the note, the pool's box, the lock's drags, reset and skip, and the drops the
// room refuses.
#include "game/levels/level3/rm_backyard3/rm_backyard3.hpp"
#include "tests/game/levels/level3/rooms3_fixture.hpp"

namespace curio::test {
namespace {

using engine::Json;
using Dir = game::BasementDoorBoard::Dir;
constexpr const char* kBackyard3Room = "rm_backyard3";
constexpr const char* kGarageGate = "gzz_backyard3_caringarage3";
constexpr const char* kDoorGate = "gzz_backyard3_basementdoor3";
constexpr const char* kGazeboGate = "gzz_backyard3_gazebotable3";
constexpr const char* kPoolGate = "gzz_backyard3_pool3";
constexpr const char* kPortalSound = "audio/level3/sfx/aud_rm_backyard3_appear_portal";
const std::vector<std::string> kBackyard3Parts = {kBackyard3Room, "zz_caringarage3", "zz_basementdoor3",
                                                  "zz_gazebotable3", "zz_pool3"};
struct Move {
  int block;
  Dir dir;
};
// The shortest road from the start layout: the ninth move wins.
const std::vector<Move> kSolution = {{1, Dir::Down}, {2, Dir::Up},   {7, Dir::Left}, {3, Dir::Left}, {4, Dir::Up},
                                     {8, Dir::Left}, {6, Dir::Left}, {5, Dir::Down}, {9, Dir::Right}};

class Backyard3 : public Level3Rooms {
 protected:
  // Into a zone through its gate, tapped where the player sees it.
  void Zone(const std::string& gate) {
    if (game.common.IsInSubRoom()) CloseZone();
    ASSERT_EQ(TapAt(gate), gate);
    Advance(0.6);
    ASSERT_TRUE(game.common.IsInSubRoom()) << gate;
  }
  // A drop from the strip; an item still there afterwards flies back out of the way, as the strip takes it.
  Json Drop(const std::string& item, const std::string& target) {
    Json out = DropOn(item, target);
    if (engine::Object* o = engine.scene.Find(item)) o->visible = false;
    return out;
  }
  game::RmBackyard3& room() { return *engine.modules.Get<game::RmBackyard3>(kBackyard3Room); }
  Json& Entry(const std::string& event) { return track()[event]; }
  int Played(const std::string& path) { return engine.audio.CountRequests("play", path); }
  // Drags block i's handle by (dx, dy) from its centre, as the player's finger would.
  void Drag(int block, double dx, double dy) {
    const std::string handle = "obj_basementdoor3_item_" + std::to_string(block) + "_drag";
    const engine::Rect r = engine.scene.ScreenRect(engine.scene.At(handle), true);
    engine.input.DragDrop(handle, r.cx() + dx, r.cy() + dy);
    Advance(0.4);
  }
  void Slide(const Move& m) {
    const double far = 40;
    switch (m.dir) {
      case Dir::Up:
        return Drag(m.block, 0, -far);
      case Dir::Down:
        return Drag(m.block, 0, far);
      case Dir::Right:
        return Drag(m.block, far, 0);
      case Dir::Left:
        return Drag(m.block, -far, 0);
    }
  }
  Json Anchors() { return Entry("win_basementdoor3")["items"]; }
  // The room entered with every row before the token's use done and the lock running in its zone.
  void AtTheLock() {
    LoadBefore("use_evermooretoken3", kBackyard3Room);
    game.int_.InventoryItemAdd("inv_evermooretoken3", "", "", nullptr);
    Zone(kDoorGate);
    ASSERT_EQ(Drop("inv_evermooretoken3", "obj_basementdoor3_use_evermooretoken3"), Json(true));
    Advance(3);
    ASSERT_TRUE(game.cmn.IsEventStart("win_basementdoor3"));
  }
  // The won dialog of the garage puzzle, closed by its button.
  void FinishGarageWin() {
    if (!Done("win_caringarage3ho") || Holds("inv_kite3")) return;
    if (Has("obj_int_dialog_ho_button"))
      TapAt("obj_int_dialog_ho_button");
    else if (room().Garage())
      room().Garage()->WinEnd();
    Advance(1);
  }
  // Does what the hint points at as a player would: through the zone's gate, a drop of the item held in the
  // strip, a tap on the target; the puzzles are played to their end.
  void Act(const std::string& event, const Json& h) {
    if (game.common.IsInSubRoom()) CloseZone();
    if (h.contains("zz_gate")) Zone(h["zz_gate"]);
    if (HasFatalFailure()) return;
    Advance(2);
    if (event == "win_basementdoor3") {
      EXPECT_TRUE(Takes(h["clk_obj"]));
      for (const Move& m : kSolution) Slide(m);
    } else if (event == "win_caringarage3ho") {
      for (int i = 0; i < 7 && !Done(event); ++i) {
        const Json now = game.rules.hint[event];
        const std::string target = now.contains("get_obj") ? now["get_obj"] : now["clk_obj"];
        ASSERT_EQ(TapAt(target), target) << i;
        Advance(1.5);
      }
      FinishGarageWin();
    } else if (event.rfind("opn_", 0) == 0) {
      // A way on to the next room: taken as the player would, then back into the backyard.
      ASSERT_EQ(TapAt(h["clk_obj"]), h["clk_obj"]) << event;
      FinishSwitch();
      EXPECT_TRUE(Done(event)) << event;
      game.common.GotoRoom(kBackyard3Room, 1, false);
      FinishSwitch();
      ASSERT_EQ(game.common.GetCurrentRoom(), kBackyard3Room);
    } else if (h["type"] == "use") {
      // Items the other rooms hand over stand in the strip as they would.
      if (!Holds(h["use_obj"])) game.int_.InventoryItemAdd(h["use_obj"], "", "", nullptr);
      EXPECT_EQ(Drop(h["use_obj"], h["use_place"]), Json(true)) << event;
    } else {
      // What lies on the target (the gazebo's note on the red figurine) takes the first taps.
      const std::string target = h[h["type"] == "get" ? "get_obj" : "clk_obj"];
      for (int i = 0; i < 3 && !Done(event); ++i) {
        TapAt(target);
        Advance(1);
      }
    }
    Advance(8);
    EXPECT_TRUE(Done(event)) << event;
  }
};

// The hint leads from the room's first steps to the kite and the filled bottle; each of its targets takes the
// player's input at that moment, and a save after every step loads into the same scene.
TEST_F(Backyard3, TheHintWalksTheBackyardAndEverySaveLoadsTheSameScene) {
  DoneBefore("get_metalhanger3");
  // The worlds hall's and the basement's pieces of the portal fragment, found there.
  Mark({"get_portalfragment3_1", "get_portalfragment3_2", "get_portalfragment3_3"});
  EnterRoom(kBackyard3Room);
  WalkByHint(kBackyard3Room, kBackyard3Parts, "use_kite3", [this](const std::string& e, const Json& h) { Act(e, h); });
  if (HasFatalFailure()) return;
  EXPECT_TRUE(Holds("inv_kite3"));
  EXPECT_TRUE(Holds("inv_bottlewithwater3"));
  // The screensaver pieces keep their zones' gates until they are taken; then every zone is complete.
  EXPECT_TRUE(Has(kGarageGate));
  for (const auto& [gate, piece] : {std::pair{kGarageGate, "spr_caringarage3_screensaver_3_2"},
                                    std::pair{kPoolGate, "spr_pool3_screensaver_3_3"}}) {
    Zone(gate);
    Advance(2);
    EXPECT_EQ(TapAt(piece), piece);
    Advance(3);
  }
  EXPECT_FALSE(game.common.IsInSubRoom());
  for (const char* gone : {kGarageGate, kDoorGate, kGazeboGate, kPoolGate}) EXPECT_FALSE(Has(gone)) << gone;
  EXPECT_TRUE(Takes("grm_backyard3_housebasement3"));
  EXPECT_TRUE(Takes("grm_backyard3_magicalreserve3"));
  EXPECT_EQ(game::ParkedFrame(engine, "anm_backyard3_basementdoor3_open"), 800);
}

TEST_F(Backyard3, TheFirstVisitZoomsUnderTheLockAndSpeaksOnce) {
  LoadBefore("opn_backyard3", kBackyard3Room);
  EXPECT_TRUE(ui.locked);
  Advance(1.1);
  EXPECT_TRUE(Said("sub_backyard3_keepervoice_1"));
  EXPECT_DOUBLE_EQ(engine.scene.At(kBackyard3Room).x, -476);
  EXPECT_FALSE(Done("opn_backyard3"));
  Advance(5.5);
  EXPECT_TRUE(Done("opn_backyard3"));
  EXPECT_FALSE(ui.locked);
  EXPECT_DOUBLE_EQ(engine.scene.At(kBackyard3Room).x, 0);
  EXPECT_TRUE(Said("bbt_backyard3_keeper"));
  EXPECT_EQ(tasks, std::vector<std::string>{"task_3_3"});
  captions.clear();
  Reload();
  EXPECT_FALSE(ui.locked);
  EXPECT_FALSE(Said("sub_backyard3_keepervoice_1"));
}

// Either item may go first; the second raises the portal after the zone has closed. The red figurine still lies
// on the table, so the zone keeps its gate: closing it again plays no second portal and no second end.
TEST_F(Backyard3, TheGazeboRaisesThePortalOnceInEitherOrder) {
  const std::vector<std::pair<const char*, const char*>> orders = {{"reservepicture3", "portalfragment3"},
                                                                   {"portalfragment3", "reservepicture3"}};
  for (const auto& [first, second] : orders) {
    SCOPED_TRACE(first);
    DoneBefore("use_portalfragment3");
    Mark({"get_portalfragment3_4", "get_reservepicture3"});
    track()["get_reddragonfigurine3"] = Json{{"done", 0}, {"start", 0}};
    EnterRoom(kBackyard3Room);
    const int before = Played(kPortalSound);
    Zone(kGazeboGate);
    ASSERT_EQ(Drop(std::string("inv_") + first, std::string("obj_gazebotable3_use_") + first), Json(true));
    Advance(3);
    EXPECT_TRUE(Done(std::string("use_") + first));
    EXPECT_TRUE(game.common.IsInSubRoom());
    ASSERT_EQ(Drop(std::string("inv_") + second, std::string("obj_gazebotable3_use_") + second), Json(true));
    Advance(2.5);
    EXPECT_FALSE(Done(std::string("use_") + second));
    Advance(6);
    EXPECT_FALSE(game.common.IsInSubRoom());
    EXPECT_TRUE(Done(std::string("use_") + second));
    EXPECT_FALSE(ui.locked);
    EXPECT_EQ(Played(kPortalSound), before + 1);
    EXPECT_TRUE(Takes("grm_backyard3_magicalreserve3"));
    EXPECT_TRUE(engine.audio.IsPlaying("audio/level3/env/aud_rm_backyard3_portal_env"));
    ASSERT_TRUE(Has(kGazeboGate));
    Zone(kGazeboGate);
    CloseZone();
    Advance(6);
    EXPECT_EQ(Played(kPortalSound), before + 1);
    EXPECT_FALSE(ui.locked);
  }
}

TEST_F(Backyard3, TheNoteFreesTheRedFigurineAndThePoolDropsItsBoxOnce) {
  DoneBefore("get_metalhanger3");
  track()["get_reddragonfigurine3"] = Json{{"done", 0}, {"start", 0}};
  EnterRoom(kBackyard3Room);
  Zone(kGazeboGate);
  EXPECT_FALSE(Takes("spr_gazebotable3_reddragonfigurine3"));
  ASSERT_EQ(TapAt("spr_gazebotable3_note"), "spr_gazebotable3_note");
  Advance(0.5);
  EXPECT_EQ(Entry("opn_backyard3")["gazebotable3_note"], true);
  EXPECT_TRUE(Takes("spr_gazebotable3_reddragonfigurine3"));
  EXPECT_TRUE(Said("bbt_gazebotable3_note"));
  CloseZone();

  const std::string fall = "audio/level3/sfx/aud_zz_pool3_drop_water";
  Zone(kPoolGate);
  Advance(2);
  EXPECT_EQ(Played(fall), 1);
  EXPECT_TRUE(Said("bbt_pool3_fall"));
  EXPECT_FALSE(Has("spr_backyard3_pool3_boxfall"));
  EXPECT_EQ(Entry("opn_backyard3")["opn_pool3"], true);
  Zone(kPoolGate);
  Advance(2);
  EXPECT_EQ(Played(fall), 1);

  Reload();
  EXPECT_FALSE(Has("anm_pool3_boxfall"));
  EXPECT_EQ(Alpha("anm_pool3_magnettrident3_idle"), 1);
  EXPECT_DOUBLE_EQ(engine.scene.At("spr_gazebotable3_note").x, 160);
  EXPECT_DOUBLE_EQ(engine.scene.At("spr_gazebotable3_note").y, 70);
  EXPECT_TRUE(Takes("spr_gazebotable3_reddragonfigurine3"));
  EXPECT_FALSE(Has("spr_backyard3_gazebotable3_note_1"));
  Zone(kPoolGate);
  Advance(2);
  EXPECT_EQ(Played(fall), 1);
}

// The bag's note lies under the fourth fragment: its free edge opens the close-up, a hint meanwhile rings on the
// enlarged note, the zone's closing puts it away, and the note's middle, where the hint points, takes the fragment.
TEST_F(Backyard3, ThePoolsNoteIsReadAroundTheFragmentLyingOnIt) {
  LoadBefore("get_portalfragment3_4", kBackyard3Room);
  Zone(kPoolGate);
  Advance(2);
  const engine::Rect note = engine.scene.ScreenRect(engine.scene.At("spr_pool3_note"), true);
  ASSERT_EQ(engine.input.Tap(note.x + 4, note.y + 4), "spr_pool3_note");
  Advance(0.5);
  EXPECT_EQ(Alpha("obj_pool3_note_big"), 1);
  EXPECT_FALSE(ui.locked);
  rules().ButtonHint_Click(true);
  const auto& lines = engine.log.Lines();
  EXPECT_NE(std::find(lines.begin(), lines.end(), "Hint: ring on obj_pool3_note_big_hint"), lines.end());
  const engine::Rect big = engine.scene.ScreenRect(engine.scene.At("obj_pool3_note_big"), false);
  const engine::Rect mark = engine.scene.ScreenRect(engine.scene.At("obj_pool3_note_big_hint"), false);
  EXPECT_TRUE(big.x <= mark.cx() && mark.cx() <= big.x + big.w && big.y <= mark.cy() && mark.cy() <= big.y + big.h)
      << mark.cx() << "," << mark.cy();
  ASSERT_EQ(engine.input.Tap(512, 384), kNoteShield);
  Advance(0.5);
  EXPECT_EQ(Alpha("obj_pool3_note_big"), 0);
  // Left open, the close-up is put away with the zone.
  ASSERT_EQ(engine.input.Tap(note.x + 4, note.y + 4), "spr_pool3_note");
  Advance(0.5);
  CloseZone();
  Zone(kPoolGate);
  EXPECT_EQ(Alpha("obj_pool3_note_big"), 0);
  EXPECT_TRUE(Takes("spr_pool3_note"));

  const Json& h = game.rules.hint["get_portalfragment3_4"];
  ASSERT_EQ(h["get_obj"], "spr_pool3_note");
  EXPECT_EQ(engine.input.Tap(note.cx(), note.cy()), "spr_pool3_portalfragment3_4");
  Advance(2);
  EXPECT_TRUE(Done("get_portalfragment3_4"));
  EXPECT_FALSE(Has("obj_pool3_note_big_hint"));
}

// The garage shows its progress by its own icons: each find lights one, and the seventh fades the whole row out
// (held to 0.7 s, gone at 1.0 s) while the won dialog is still to come.
TEST_F(Backyard3, TheGaragesIconsLightOneByOneAndTheSeventhFindFadesTheRow) {
  constexpr const char* kIcons = "obj_caringarage3_icons";
  LoadBefore("use_travelersamulet3", kBackyard3Room);
  Act("use_travelersamulet3", game.rules.hint["use_travelersamulet3"]);
  if (HasFatalFailure()) return;
  ASSERT_TRUE(game.cmn.IsEventStart("win_caringarage3ho"));
  if (game.common.IsInSubRoom()) CloseZone();
  Zone(kGarageGate);
  Advance(2);
  auto lit = [this] {
    int n = 0;
    for (int i = 1; i <= 7; ++i) n += Alpha("spr_caringarage3_icon" + std::to_string(i)) == 1;
    return n;
  };
  for (int find = 1; find <= 7; ++find) {
    const Json now = game.rules.hint["win_caringarage3ho"];
    const std::string target = now.contains("get_obj") ? now["get_obj"] : now["clk_obj"];
    ASSERT_EQ(TapAt(target), target) << find;
    if (find < 7) {
      Advance(1.5);
      EXPECT_EQ(lit(), find);
      EXPECT_EQ(Alpha(kIcons), 1) << find;
      continue;
    }
    Advance(0.6);
    EXPECT_EQ(Alpha(kIcons), 1);
    Advance(0.45);
    ASSERT_TRUE(Has(kIcons));
    EXPECT_EQ(Alpha(kIcons), 0);
    EXPECT_FALSE(Holds("inv_kite3"));
  }
}

// The garage win's two handlers answer under their own "_inv" and "_end" names as well.
TEST_F(Backyard3, TheGarageWinsHandlersAnswerUnderTheirInvAndEndNames) {
  LoadBefore("win_caringarage3ho", kBackyard3Room);
  ASSERT_TRUE(Has("obj_caringarage3_icons"));
  SetDone("win_caringarage3ho");
  game.cmn.CallEventHandler("win_caringarage3ho_inv", "");
  Advance(1);
  EXPECT_TRUE(Holds("inv_kite3"));
  game.cmn.CallEventHandler("win_caringarage3ho_end", "");
  Advance(1);
  EXPECT_FALSE(Has("obj_caringarage3_icons"));
  EXPECT_FALSE(Has("obj_caringarage3_tasks"));
}

// Only a direct switch can leave during the first-visit zoom (input is locked): its end is withdrawn, and the
// first visit comes whole at the next entry.
TEST_F(Backyard3, LeavingDuringTheFirstVisitZoomWithdrawsItsEnd) {
  LoadBefore("opn_backyard3", kBackyard3Room, 2);
  game.common.GotoRoom("rm_worldshall3", 1, false);
  FinishSwitch();
  Advance(7);
  EXPECT_FALSE(Done("opn_backyard3"));
  EXPECT_FALSE(Said("bbt_backyard3_keeper"));
  EXPECT_EQ(std::count(tasks.begin(), tasks.end(), "task_3_3"), 0);
  EXPECT_FALSE(ui.locked);
  EXPECT_DOUBLE_EQ(engine.scene.At(kBackyard3Room).x, 0);
  EXPECT_DOUBLE_EQ(engine.scene.At(kBackyard3Room).sx, 1);
  game.common.GotoRoom(kBackyard3Room, 1, false);
  FinishSwitch();
  EXPECT_TRUE(ui.locked);
  Advance(7);
  EXPECT_TRUE(Done("opn_backyard3"));
  EXPECT_EQ(std::count(tasks.begin(), tasks.end(), "task_3_3"), 1);
  EXPECT_FALSE(ui.locked);
}

// Drags of 5 px or less do nothing, a vertical pull of a sideways block keeps the drag, a diagonal one goes by
// its horizontal part; every move is saved, a reload in the middle shows the blocks where they were, the reset
// puts them back and the ninth move of the solution wins without a save.
TEST_F(Backyard3, TheLockMovesSavesRestoresResetsAndWins) {
  AtTheLock();
  if (HasFatalFailure()) return;
  const Json start = Anchors();
  Drag(1, 0, 5);
  Drag(9, 0, 40);
  EXPECT_EQ(Anchors(), start);
  EXPECT_EQ(room().Door().Anchor(9), (game::BasementDoorBoard::Cell{2, 2}));
  Drag(9, -8, 20);
  EXPECT_EQ(room().Door().Anchor(9), (game::BasementDoorBoard::Cell{2, 1}));
  EXPECT_NE(Anchors(), start);
  Drag(9, 40, 0);
  EXPECT_EQ(Anchors(), start);

  for (size_t i = 0; i < 4; ++i) Slide(kSolution[i]);
  const Json midway = Anchors();
  EXPECT_EQ(midway[0], Json::parse("[2,1]"));
  CloseZone();
  Reload();
  EXPECT_EQ(room().Door().Anchor(3), (game::BasementDoorBoard::Cell{1, 3}));
  EXPECT_DOUBLE_EQ(engine.scene.At("obj_basementdoor3_item_3").x, 3 * 66);
  Zone(kDoorGate);
  rules().ButtonReset_Click();
  EXPECT_EQ(Anchors(), start);
  EXPECT_DOUBLE_EQ(engine.scene.At("obj_basementdoor3_item_3").x, 4 * 66);

  for (const Move& m : kSolution) Slide(m);
  EXPECT_TRUE(Done("win_basementdoor3"));
  // The winning move writes nothing: the saved layout is the eighth move's.
  EXPECT_EQ(Anchors()[8], Json::parse("[2,2]"));
  EXPECT_FALSE(Has(kDoorGate));
  Advance(3);
  EXPECT_FALSE(ui.locked);
  EXPECT_EQ(Played("audio/level3/sfx/aud_rm_backyard3_open_basement"), 1);
  EXPECT_TRUE(Takes("grm_backyard3_housebasement3"));
}

TEST_F(Backyard3, SkipOpensTheDoorWithTheBlocksWhereTheyStand) {
  AtTheLock();
  if (HasFatalFailure()) return;
  Slide(kSolution[0]);
  rules().ButtonSkip_Click(true);
  Advance(3);
  EXPECT_TRUE(Done("win_basementdoor3"));
  EXPECT_EQ(Entry("win_basementdoor3")["skip_clk"], true);
  EXPECT_EQ(room().Door().Anchor(9), (game::BasementDoorBoard::Cell{2, 2}));
  EXPECT_TRUE(Takes("grm_backyard3_housebasement3"));
}

TEST_F(Backyard3, DropsTheRoomRefuses) {
  LoadBefore("get_metalhanger3", kBackyard3Room);
  game::Game& g = game;
  for (const char* item : {"inv_travelersamulet3", "inv_portalfragment3", "inv_waterbottle3"})
    g.int_.InventoryItemAdd(item, "", "", nullptr);
  // The suitcase waits for the garage door; the portal fragment for all four pieces.
  EXPECT_EQ(Drop("inv_travelersamulet3", kGarageGate), Json(false));
  Mark({"get_portalfragment3_1", "get_portalfragment3_2", "get_portalfragment3_3"});
  EXPECT_EQ(Drop("inv_portalfragment3", kGazeboGate), Json(false));
  Zone(kGazeboGate);
  EXPECT_EQ(Drop("inv_portalfragment3", "obj_gazebotable3_use_portalfragment3"), Json(false));
  // A refused gate asks before any hit test and changes nothing.
  refuse = true;
  gates.clear();
  EXPECT_EQ(Drop("inv_portalfragment3", "obj_gazebotable3_use_portalfragment3"), Json());
  EXPECT_EQ(gates, std::vector<std::string>{"use"});
  refuse = false;
  CloseZone();
  // The water bottle pays once, for its use; the filled bottle comes with it.
  Zone(kPoolGate);
  Advance(2);
  gates.clear();
  EXPECT_EQ(Drop("inv_waterbottle3", "obj_pool3_use_waterbottle3"), Json(true));
  Advance(3);
  EXPECT_TRUE(Done("get_bottlewithwater3"));
  EXPECT_TRUE(Holds("inv_bottlewithwater3"));
  EXPECT_EQ(gates, std::vector<std::string>{"use"});
}

// ---- the lock's rules ----

TEST(BasementDoorBoard, OnlyThreeMovesOpenAtTheStartAndTheSolutionWinsOnItsNinthMove) {
  game::BasementDoorBoard b;
  std::vector<std::pair<int, Dir>> open;
  for (int i = 1; i <= 9; ++i)
    for (Dir d : {Dir::Up, Dir::Down, Dir::Right, Dir::Left})
      if (b.CanMove(i, d)) open.emplace_back(i, d);
  EXPECT_EQ(open, (std::vector<std::pair<int, Dir>>{{1, Dir::Down}, {2, Dir::Up}, {9, Dir::Left}}));
  for (size_t i = 0; i < kSolution.size(); ++i) {
    EXPECT_FALSE(b.IsWin()) << i;
    ASSERT_TRUE(b.Move(kSolution[i].block, kSolution[i].dir)) << i;
  }
  EXPECT_TRUE(b.IsWin());
  int covered = 0;
  for (int r = 1; r <= 4; ++r)
    for (int c = 1; c <= 4; ++c) covered += b.At(r, c);
  EXPECT_EQ(covered, 14);
}

TEST(BasementDoorBoard, ADamagedSaveIsRefusedAndTheBoardKept) {
  game::BasementDoorBoard b;
  b.Move(1, Dir::Down);
  Json good;
  b.Save(good);
  const std::vector<Json> bad = {
      Json::object(), Json{{"items", "x"}}, Json{{"items", Json::array({Json::array({1, 1})})}},
      // block 9 over block 7
      Json{{"items", Json::parse("[[1,1],[4,1],[1,4],[2,4],[3,4],[4,4],[1,2],[4,2],[1,2]]")}},
      // off the field
      Json{{"items", Json::parse("[[1,1],[4,1],[1,4],[2,4],[3,4],[4,4],[1,2],[4,2],[3,3]]")}}};
  for (const Json& j : bad) {
    EXPECT_FALSE(b.Load(j)) << j.dump();
    EXPECT_EQ(b.Anchor(1), (game::BasementDoorBoard::Cell{2, 1}));
  }
  game::BasementDoorBoard other;
  EXPECT_TRUE(other.Load(good));
  EXPECT_EQ(other.Anchor(1), (game::BasementDoorBoard::Cell{2, 1}));
  EXPECT_EQ(other.At(1, 1), 0);
}

}  // namespace
}  // namespace curio::test
