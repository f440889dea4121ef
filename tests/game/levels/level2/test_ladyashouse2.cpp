// The lady's house: the voiced first visit, a walk through the room by the hint from the first visit to the
// open attic door with a save and load after every step, the pictures-on-wall puzzle (its page, its saved finds,
// its win), the silver mirror that ends in the room, and the pairs of pictures and figurines in either order.
#include <set>

#include "game/levels/level2/rm_ladyashouse2/rm_ladyashouse2.hpp"
#include "tests/game/levels/level2/rooms2_fixture.hpp"

namespace curio::test {
namespace {

using engine::Json;
constexpr const char* kLadyashouse2Room = "rm_ladyashouse2";
constexpr const char* kLadyashouse2Win = "win_picturesonwall2ho";
const std::vector<std::string> kLadyashouse2Parts = {kLadyashouse2Room, "zz_mantelpiece2", "zz_picturesonwall2",
                                                     "zz_roundtable2", "zz_atticdoor2"};
constexpr const char* kOpenColour = "0.73046875";
constexpr const char* kFoundColour = "0.101563";

class Ladyashouse2 : public Level2Rooms {
 protected:
  game::RmLadyashouse2& room() { return *engine.modules.Get<game::RmLadyashouse2>(kLadyashouse2Room); }
  // Does what the hint points at as a player would (through the zone's gate, by a drop of an item held in the
  // strip or a tap on the target), then closes the puzzle's won dialog when the step won it.
  void Act(const std::string& event, const Json& h) {
    GoToHinted(event, h);
    if (HasFatalFailure()) return;
    Advance(0.5);
    if (h["type"] == "use") {
      UseHinted(event, h);
    } else {
      TapHinted(event, h);
    }
    Advance(4);
    FinishDiaryWin();
  }
  // The won dialog of the puzzle, closed as its button would.
  void FinishDiaryWin() {
    if (!Done(kLadyashouse2Win) || !room().Diary() || Holds("inv_attickey2")) return;
    if (Has("obj_int_dialog_ho_button"))
      TapAt("obj_int_dialog_ho_button");
    else
      room().Diary()->WinEnd();
    Advance(1);
  }
  Json& Entry() { return track()[kLadyashouse2Win]; }
  std::string Colour(int i) { return engine.scene.At("txt_picturesonwall2_text_" + std::to_string(i)).more->params[0]; }
  std::string Obj(int i) { return "spr_picturesonwall2_obj" + std::to_string(i); }
  // Both pictures placed, the puzzle running with `found` finds, as a save made then holds it.
  void SavedPuzzle(int found) {
    DoneBefore(kLadyashouse2Win);
    std::vector<int> task(6, 1);
    for (int i = 0; i < found; ++i) task[i] = 0;
    Entry() = Json{{"done", 0}, {"start", 1}, {"found", found}, {"task", task}, {"marked", std::vector<int>(6, 0)}};
    EnterRoom(kLadyashouse2Room);
  }
};

TEST_F(Ladyashouse2, TheFirstVisitSpeaksUnderTheLockAndTheWayBackStaysShut) {
  LoadBefore("opn_ladyashouse2", kLadyashouse2Room);
  std::vector<std::string> locked_rooms;
  game.int_.LockRoomMap = [&locked_rooms](const std::string& room, const Json&) { locked_rooms.push_back(room); };
  EXPECT_TRUE(Said("sub_ladyashouse2_annavoice_1"));
  EXPECT_TRUE(ui.locked);
  EXPECT_FALSE(Input("grm_ladyashouse2_anotherportal2"));
  EXPECT_FALSE(Done("opn_ladyashouse2"));
  Advance(3.1);
  EXPECT_TRUE(Done("opn_ladyashouse2"));
  EXPECT_FALSE(ui.locked);
  EXPECT_EQ(locked_rooms, std::vector<std::string>{"anotherportal2"});
  captions.clear();
  Reload();
  EXPECT_FALSE(Said("sub_ladyashouse2_annavoice_1"));
  EXPECT_FALSE(ui.locked);
  EXPECT_EQ(Alpha("grm_ladyashouse2_anotherportal2"), 0);
  EXPECT_FALSE(Input("grm_ladyashouse2_anotherportal2"));
}

// The hint leads from the first visit to the open attic door; each of its targets takes the player's input at
// that moment, and a save after every step (every find of the puzzle too) loads into the same scene.
TEST_F(Ladyashouse2, TheHintWalksTheHouseToTheAtticDoorAndEverySaveLoadsTheSameScene) {
  LoadBefore("opn_ladyashouse2", kLadyashouse2Room, 3.5);
  WalkByHint(kLadyashouse2Room, kLadyashouse2Parts, "opn_attic2", [this](const std::string& e, const Json& h) {
    Act(e, h);
    // The puzzle's win row stays hinted through its six finds.
    if (e != kLadyashouse2Win) {
      EXPECT_TRUE(Done(e)) << e;
    }
  });
  EXPECT_TRUE(Done("use_attickey2"));
  EXPECT_TRUE(Holds("inv_bottleofperfume2"));
  EXPECT_FALSE(Holds("inv_attickey2"));
  EXPECT_FALSE(Has("gzz_ladyashouse2_picturesonwall2"));
  EXPECT_FALSE(Has("gzz_ladyashouse2_atticdoor2"));
  // The open door leads on into the attic.
  ASSERT_EQ(TapAt("grm_ladyashouse2_attic2"), "grm_ladyashouse2_attic2");
  Advance(3);
  EXPECT_EQ(game.room.GetCurrent(), "rm_attic2");
}

// Each pair's second use plays the pair's own animation and both orders end in the same state.
TEST_F(Ladyashouse2, EachPairEndsTheSameInEitherOrder) {
  struct Case {
    const char* zone;
    const char* first;
    const char* second;
    const char* opened;  // what the second use frees
  };
  const Case cases[] = {
      {"zz_picturesonwall2", "ladyaspicture2", "richardspicture2", "obj_picturesonwall2_miniho"},
      {"zz_picturesonwall2", "richardspicture2", "ladyaspicture2", "obj_picturesonwall2_miniho"},
      {"zz_roundtable2", "cowboyfigurine2", "horsefigurine2", "spr_roundtable2_stonepattern2"},
      {"zz_roundtable2", "horsefigurine2", "cowboyfigurine2", "spr_roundtable2_stonepattern2"},
  };
  std::map<std::string, std::map<std::string, std::string>> ends;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.first) + " first");
    DoneBefore("use_ladyaspicture2");
    Mark({"get_richardspicture2", "get_cowboyfigurine2", "get_horsefigurine2"});
    for (const char* e : {"use_cowboyfigurine2", "use_horsefigurine2", "use_richardspicture2", kLadyashouse2Win})
      track()[e] = Json{{"done", 0}, {"start", 0}};
    EnterRoom(kLadyashouse2Room);
    const std::string z = std::string(c.zone).substr(3);
    Zone(c.zone);
    EXPECT_EQ(DropOn("inv_" + std::string(c.first), "obj_" + z + "_use_" + c.first), Json(true));
    Advance(3);
    EXPECT_FALSE(ui.locked);
    EXPECT_FALSE(Input(c.opened));
    EXPECT_TRUE(game.common.IsInSubRoom());
    EXPECT_EQ(DropOn("inv_" + std::string(c.second), "obj_" + z + "_use_" + c.second), Json(true));
    Advance(1.2);
    EXPECT_TRUE(ui.locked) << "the pair's own animation plays";
    Advance(4);
    EXPECT_TRUE(Input(c.opened));
    if (c.zone == std::string("zz_picturesonwall2")) {
      EXPECT_TRUE(Said("bbt_picturesonwall2_dairy"));
      EXPECT_EQ(Entry()["start"], 1);
    }
    CloseZone();
    ends[c.zone + std::string(" ") + c.first] = Snapshot({kLadyashouse2Room, c.zone});
  }
  EXPECT_EQ(Diff(ends["zz_picturesonwall2 ladyaspicture2"], ends["zz_picturesonwall2 richardspicture2"]), "");
  EXPECT_EQ(Diff(ends["zz_roundtable2 cowboyfigurine2"], ends["zz_roundtable2 horsefigurine2"]), "");
}

// The class gives the first four objects input at its start: the fourth lies on the hidden second page and must
// wait for the page to turn, which happens at the third find, after the page animation.
TEST_F(Ladyashouse2, OnlyTheShownPageTakesInputAndTheThirdFindTurnsIt) {
  SavedPuzzle(0);
  Entry() = Json{{"done", 0}, {"start", 0}};
  Zone("zz_picturesonwall2");  // both pictures placed: the puzzle starts
  ASSERT_EQ(Entry()["start"], 1);
  Advance(0.5);
  for (int i = 1; i <= 3; ++i) {
    SCOPED_TRACE(i);
    for (int j = 4; j <= 6; ++j) EXPECT_FALSE(Input(Obj(j))) << Obj(j);
    EXPECT_EQ(game.rules.hint[kLadyashouse2Win]["clk_obj"], Obj(i));
    ASSERT_EQ(TapAt(Obj(i)), Obj(i));
    Advance(1.1);
    EXPECT_EQ(Colour(i), kFoundColour);
    if (i < 3) {
      EXPECT_EQ(Colour(i + 1), kOpenColour);
    }
  }
  // The page turns under the lock; page two takes input only at the end of its animation.
  EXPECT_TRUE(ui.locked);
  Advance(2);
  EXPECT_FALSE(ui.locked);
  EXPECT_EQ(Alpha("spr_picturesonwall2_book_2"), 1);
  EXPECT_EQ(Alpha("obj_picturesonwall2_mini_ho_1"), 0);
  for (int j = 4; j <= 6; ++j) EXPECT_TRUE(Input(Obj(j))) << Obj(j);
  ASSERT_EQ(TapAt(Obj(4)), Obj(4));
  Advance(2);
  EXPECT_EQ(Entry()["found"], 4);
  EXPECT_EQ(Alpha("spr_picturesonwall2_book_2"), 1) << "the fourth find turns nothing";
}

// A save taken during the puzzle loads into the same page and texts, and leaving at three finds shows page two
// again on the way back in.
TEST_F(Ladyashouse2, ASavedPuzzleComesBackOnItsPage) {
  struct Case {
    int found;
    bool second_page;
  };
  for (const Case& c : {Case{2, false}, Case{3, true}, Case{4, true}}) {
    SCOPED_TRACE(c.found);
    SavedPuzzle(c.found);
    for (int i = 1; i <= c.found; ++i) EXPECT_FALSE(Has(Obj(i))) << Obj(i);
    for (int i = 1; i <= 6; ++i) EXPECT_EQ(Colour(i), i <= c.found ? kFoundColour : kOpenColour) << i;
    EXPECT_EQ(Alpha("spr_picturesonwall2_book_2"), c.second_page ? 1 : 0);
    for (int j = 4; j <= 6; ++j)
      if (Has(Obj(j))) {
        EXPECT_EQ(Input(Obj(j)), c.second_page) << Obj(j);
      }
    EXPECT_EQ(game.rules.hint[kLadyashouse2Win]["clk_obj"], Obj(c.found + 1));
    Zone("zz_picturesonwall2");
    EXPECT_EQ(Entry()["found"], c.found) << "opening the zone goes on with the saved puzzle";
    CloseZone();
    Zone("zz_picturesonwall2");
    EXPECT_EQ(Alpha("spr_picturesonwall2_book_2"), c.second_page ? 1 : 0);
    EXPECT_EQ(Input("obj_picturesonwall2_mini_ho_2"), c.second_page);
  }
}

// The sixth find plays the win, then the won dialog; the key and then the perfume come out of it and the zone
// closes. A won puzzle is never started again, and a save after the win gives both prizes back.
TEST_F(Ladyashouse2, TheWinPaysTheKeyAndThePerfumeAndIsNeverStartedAgain) {
  SavedPuzzle(5);
  Zone("zz_picturesonwall2");
  ASSERT_EQ(TapAt(Obj(6)), Obj(6));
  Advance(1.1);
  EXPECT_TRUE(ui.locked);
  EXPECT_FALSE(Done(kLadyashouse2Win)) << "the win animation plays first";
  Advance(2);
  EXPECT_TRUE(Done(kLadyashouse2Win));
  EXPECT_FALSE(Holds("inv_attickey2"));
  FinishDiaryWin();
  Advance(1);
  ASSERT_GE(ui.inventory.size(), 2u);
  EXPECT_EQ(ui.inventory[ui.inventory.size() - 2], "inv_attickey2");
  EXPECT_EQ(ui.inventory.back(), "inv_bottleofperfume2");
  EXPECT_FALSE(game.common.IsInSubRoom());
  EXPECT_FALSE(Has("gzz_ladyashouse2_picturesonwall2"));
  EXPECT_EQ(Alpha("anm_picturesonwall2_diary_with_items"), 1);
  // The zone opened anyway (its gate is gone, but a hint or another way in could open it) starts nothing.
  const Json won = Entry();
  Zone("zz_picturesonwall2");
  EXPECT_EQ(Entry(), won);
  CloseZone();
  Reload();
  EXPECT_TRUE(Holds("inv_attickey2"));
  EXPECT_TRUE(Holds("inv_bottleofperfume2"));
  EXPECT_FALSE(Has("gzz_ladyashouse2_picturesonwall2"));
  EXPECT_EQ(game::ParkedFrame(engine, "anm_picturesonwall2_diary_with_items"), 1000);
}

// The mirror needs both its pieces and the kerchief's light; its use ends in the room, after the zone has closed.
TEST_F(Ladyashouse2, TheSilverMirrorEndsInTheRoomAfterItsZoneCloses) {
  for (const char* missing : {"get_silvermirror2_1", "use_kerchief2"}) {
    SCOPED_TRACE(missing);
    DoneBefore("use_silvermirror2");
    track()[missing] = Json{{"done", 0}, {"start", 0}};
    Mark({"get_silvermirror2_2"});
    if (std::string(missing) == "use_kerchief2") Mark({"get_silvermirror2_1"});
    EnterRoom(kLadyashouse2Room);
    // The gate is hidden without the kerchief's light; shown or not, a drop on it opens nothing.
    game::SetInput(engine, "gzz_ladyashouse2_mantelpiece2", true);
    EXPECT_EQ(DropOn("inv_silvermirror2", "gzz_ladyashouse2_mantelpiece2"), Json(false));
    EXPECT_FALSE(game.common.IsInSubRoom());
  }
  LoadBefore("use_silvermirror2", kLadyashouse2Room);
  captions.clear();
  ASSERT_EQ(DropOn("inv_silvermirror2", "gzz_ladyashouse2_mantelpiece2"), Json(true));
  Advance(1);
  ASSERT_EQ(DropOn("inv_silvermirror2", "obj_mantelpiece2_use_silvermirror2"), Json(true));
  for (int i = 0; i < 10 && game.common.IsInSubRoom(); ++i) {
    EXPECT_TRUE(ui.locked);
    EXPECT_FALSE(Done("use_silvermirror2"));
    Advance(0.5);
  }
  EXPECT_FALSE(game.common.IsInSubRoom()) << "the zone closes by itself";
  EXPECT_TRUE(ui.locked) << "the room light plays";
  EXPECT_FALSE(Said("bbt_mantelpiece2_use_silvermirror2_after"));
  Advance(3);
  EXPECT_FALSE(ui.locked);
  EXPECT_TRUE(Done("use_silvermirror2"));
  EXPECT_TRUE(Input("gzz_ladyashouse2_picturesonwall2"));
  EXPECT_TRUE(Said("bbt_mantelpiece2_use_silvermirror2_after"));
}

// The back key lets the player out of the zone during the use animation: the use still ends, with the room light,
// instead of leaving the mirror gone, its place gone and input locked. A quit in between gives the mirror back.
TEST_F(Ladyashouse2, TheMirrorsUseIsNeverLostToTheBackKeyOrAQuit) {
  LoadBefore("use_silvermirror2", kLadyashouse2Room);
  Zone("zz_mantelpiece2");
  ASSERT_EQ(DropOn("inv_silvermirror2", "obj_mantelpiece2_use_silvermirror2"), Json(true));
  Advance(0.1);
  engine.modules.CallNamed("common_impl.AndroidBackPressed");
  Advance(1);
  ASSERT_FALSE(game.common.IsInSubRoom());
  Advance(6);
  EXPECT_TRUE(Done("use_silvermirror2"));
  EXPECT_FALSE(ui.locked);
  EXPECT_TRUE(Input("gzz_ladyashouse2_picturesonwall2"));

  LoadBefore("use_silvermirror2", kLadyashouse2Room);
  Zone("zz_mantelpiece2");
  ASSERT_EQ(DropOn("inv_silvermirror2", "obj_mantelpiece2_use_silvermirror2"), Json(true));
  Advance(1);
  EXPECT_FALSE(Holds("inv_silvermirror2"));
  Reload();
  EXPECT_FALSE(Done("use_silvermirror2"));
  EXPECT_TRUE(Holds("inv_silvermirror2"));
  Zone("zz_mantelpiece2");
  EXPECT_EQ(DropOn("inv_silvermirror2", "obj_mantelpiece2_use_silvermirror2"), Json(true));
  Advance(8);
  EXPECT_TRUE(Done("use_silvermirror2"));
}

// The horse figurine comes with the attic key's use: it never asks the gate, not when the key takes it and not
// when tapped; the key's use is charged once, as a use, and the door's zone closes by itself.
TEST_F(Ladyashouse2, TheHorseFigurineIsNeverCharged) {
  LoadBefore("get_horsefigurine2", kLadyashouse2Room);
  refuse = true;
  Zone("zz_atticdoor2");
  gates.clear();
  EXPECT_EQ(TapAt("spr_atticdoor2_horsefigurine2"), "spr_atticdoor2_horsefigurine2");
  EXPECT_TRUE(Done("get_horsefigurine2"));
  EXPECT_TRUE(gates.empty());

  DoneBefore("use_attickey2");
  track()["get_horsefigurine2"] = Json{{"done", 0}, {"start", 0}};
  EnterRoom(kLadyashouse2Room);
  refuse = false;
  ASSERT_EQ(DropOn("inv_attickey2", "gzz_ladyashouse2_atticdoor2"), Json(true));
  Advance(1);
  ASSERT_TRUE(game.common.IsInSubRoom());
  refuse = true;
  gates.clear();
  EXPECT_EQ(DropOn("inv_attickey2", "obj_atticdoor2_use_attickey2"), Json());
  EXPECT_FALSE(Done("get_horsefigurine2")) << "a refused drop takes nothing";
  refuse = false;
  gates.clear();
  EXPECT_EQ(DropOn("inv_attickey2", "obj_atticdoor2_use_attickey2"), Json(true));
  EXPECT_EQ(gates, std::vector<std::string>{"use"});
  EXPECT_TRUE(Holds("inv_horsefigurine2"));
  Advance(4);
  EXPECT_TRUE(Done("use_attickey2"));
  EXPECT_FALSE(game.common.IsInSubRoom());
  EXPECT_TRUE(Input("grm_ladyashouse2_attic2"));
}

}  // namespace
}  // namespace curio::test

namespace curio::test {
namespace {

// A tap on a use place before its use answers with the place's idle animation and its caption; the two figurine
// places share the box's animation with captions of their own.
TEST_F(Ladyashouse2, EachUsePlaceAnswersATapWithItsIdle) {
  struct Case {
    const char* zone;  // empty: the room view
    const char* place;
    const char* anim;
    const char* caption;
  };
  const Case cases[] = {
      {"", "obj_ladyashouse2_use_kerchief2", "anm_ladyashouse2_kerchief2_idle", "bbt_ladyashouse2_use_kerchief2"},
      {"zz_mantelpiece2", "obj_mantelpiece2_use_silvermirror2", "anm_mantelpiece2_silvermirror2_idle",
       "bbt_mantelpiece2_use_silvermirror2"},
      {"zz_mantelpiece2", "obj_mantelpiece2_use_stonepattern2", "anm_mantelpiece2_stonepattern2_idle",
       "bbt_mantelpiece2_use_stonepattern2"},
      {"zz_picturesonwall2", "obj_picturesonwall2_use_ladyaspicture2", "anm_picturesonwall2_ladyaspicture2_idle",
       "bbt_picturesonwall2_use_ladyaspicture2"},
      {"zz_picturesonwall2", "obj_picturesonwall2_use_richardspicture2", "anm_picturesonwall2_richardspicture2_idle",
       "bbt_picturesonwall2_use_richardspicture2"},
      {"zz_roundtable2", "obj_roundtable2_use_cowboyfigurine2", "anm_roundtable2_box_idle",
       "bbt_roundtable2_use_cowboyfigurine2"},
      {"zz_roundtable2", "obj_roundtable2_use_horsefigurine2", "anm_roundtable2_box_idle",
       "bbt_roundtable2_use_horsefigurine2"},
      {"zz_atticdoor2", "obj_atticdoor2_use_attickey2", "anm_atticdoor2_attickey2_idle",
       "bbt_atticdoor2_use_attickey2"},
  };
  LoadBefore("use_kerchief2", kLadyashouse2Room);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.place);
    if (*c.zone) {
      Zone(c.zone);
    } else if (game.common.IsInSubRoom()) {
      CloseZone();
    }
    captions.clear();
    gates.clear();
    ASSERT_EQ(TapAt(c.place), c.place);
    EXPECT_TRUE(engine.anim.FramesPlaying(c.anim) || engine.anim.Playing(c.anim));
    EXPECT_TRUE(ui.locked);
    EXPECT_EQ(captions, std::vector<std::string>{c.caption});
    EXPECT_TRUE(gates.empty()) << "an idle answer costs nothing";
    Advance(3);
    EXPECT_FALSE(ui.locked);
  }
}

// The round table closes by itself only once its screensaver piece is picked up too.
TEST_F(Ladyashouse2, TheRoundTableWaitsForItsScreensaverPiece) {
  DoneBefore("get_glue2");
  track()["get_screensaver_2_2"] = Json{{"done", 0}, {"start", 0}};
  track()["get_stonepattern2"] = Json{{"done", 0}, {"start", 0}};
  EnterRoom(kLadyashouse2Room);
  Zone("zz_roundtable2");
  ASSERT_EQ(TapAt("spr_roundtable2_glue2"), "spr_roundtable2_glue2");
  ASSERT_EQ(TapAt("spr_roundtable2_stonepattern2"), "spr_roundtable2_stonepattern2");
  Advance(1);
  EXPECT_TRUE(game.common.IsInSubRoom());
  EXPECT_TRUE(Has("gzz_ladyashouse2_roundtable2"));
  ASSERT_EQ(TapAt("spr_roundtable2_screensaver_2_2"), "spr_roundtable2_screensaver_2_2");
  Advance(3);
  EXPECT_TRUE(Done("get_screensaver_2_2"));
  EXPECT_FALSE(game.common.IsInSubRoom());
  EXPECT_FALSE(Has("gzz_ladyashouse2_roundtable2"));
  EXPECT_FALSE(Has("spr_ladyashouse2_roundtable2_screensaver_2_2"));
}

// The expedition rebuilds a finished room by calling each of its events once, in no fixed order, all of them done:
// the house's handlers end in the same finished house whichever order they come in. Its entry plays no voice
// and leaves the way back alone.
TEST_F(Ladyashouse2, TheHandlersBuildTheFinishedHouseInAnyOrder) {
  std::vector<std::string> events;
  for (const auto& r : game::Level2ProgressRows())
    if (r.owner == kLadyashouse2Room || r.event == "opn_ladyashouse2") events.push_back(r.event);
  ASSERT_EQ(events.size(), 17u);
  std::map<std::string, std::string> first;
  for (bool reversed : {false, true}) {
    SCOPED_TRACE(reversed ? "last row first" : "in row order");
    Mark({"beg_level2", "opn_anotherportal2"});
    EnterRoom("rm_anotherportal2");
    global()["currentprogress"] = "exp";
    captions.clear();
    game.common.GotoRoom(kLadyashouse2Room, 1, false);
    Advance(1.5);
    ASSERT_EQ(game.room.GetCurrent(), kLadyashouse2Room);
    EXPECT_FALSE(Said("sub_ladyashouse2_annavoice_1"));
    EXPECT_EQ(Alpha("grm_ladyashouse2_anotherportal2"), 1);
    for (const std::string& e : events) track()[e] = Json{{"done", 1}, {"start", 1}};
    if (reversed) std::reverse(events.begin(), events.end());
    for (const std::string& e : events) game.cmn.CallEventHandler(e, "");
    Advance(1);
    EXPECT_EQ(game::ParkedFrame(engine, "anm_roundtable2_box_open"), 800);
    EXPECT_EQ(game::ParkedFrame(engine, "anm_picturesonwall2_diary_with_items"), 1000);
    EXPECT_FALSE(Has("obj_picturesonwall2_picture"));
    EXPECT_TRUE(Input("grm_ladyashouse2_attic2"));
    for (const char* gate : {"mantelpiece2", "picturesonwall2", "roundtable2", "atticdoor2"})
      EXPECT_FALSE(Has(std::string("gzz_ladyashouse2_") + gate)) << gate;
    if (!reversed)
      first = Snapshot(kLadyashouse2Parts);
    else
      EXPECT_EQ(Diff(first, Snapshot(kLadyashouse2Parts)), "");
  }
}

}  // namespace
}  // namespace curio::test
