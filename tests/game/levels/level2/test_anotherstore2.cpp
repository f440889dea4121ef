// The other store: the first visit, a walk through the room by the hint with both puzzles solved by the pointer and
// a save and load after every step, the books in either order, the candle table's match and candles, the clock's
// hands, the note of the table and the store-room door's step.
#include <cmath>
#include <set>

#include "game/levels/level2/rm_anotherstore2/ancientclock_board.hpp"
#include "game/rooms/room_changes.hpp"
#include "game/shell/track.hpp"
#include "tests/game/levels/level2/rooms2_fixture.hpp"
#include "tests/support/turn_sense.hpp"

namespace curio::test {
namespace {

using engine::Json;
using game::AncientClock;
constexpr const char* kAnotherstore2Room = "rm_anotherstore2";
constexpr const char* kTable = "zz_artifactorstable2";
constexpr const char* kClock = "zz_ancientclock2";
constexpr const char* kCandles = "win_artifactorstable2";
constexpr const char* kClockWin = "win_ancientclock2";
constexpr const char* kScene = "win_bookpicture2";
constexpr const char* kMatch = "spr_artifactorstable2_match2";
constexpr const char* kBox = "spr_artifactorstable2_boxofmatches2";
const std::vector<std::string> kAnotherstore2Parts = {kAnotherstore2Room, "zz_shelfwithbooks2", kClock, kTable,
                                                      "zz_storeroomdoor2"};

// Items other rooms hand out for this one, and the use that takes each: the tests hand them over, instead of
// playing those rooms, while their use is not done.
struct Foreign {
  const char* given_by;
  const char* item;
  const char* used_by;
};
const Foreign kForeign[] = {
    {"get_tailedbook2", "inv_tailedbook2", "use_tailedbook2"},
    {"get_waterproofgloves2", "inv_waterproofgloves2", "use_waterproofgloves2"},
    {"get_number42", "inv_number42", "use_number42"},
    {"win_woodenship2ho", "inv_pineconeweight2_2", "use_pineconeweight2_2"},
    {"get_clockkey2", "inv_clockkey2", "use_clockkey2"},
    {"get_magicink2", "inv_magicink2", "use_magicink2"},
    {"get_ritualcandle2_3", "inv_ritualcandle2", "use_ritualcandle2"},
};

class Anotherstore2 : public Level2Rooms {
 protected:
  void GiveForeign() {
    for (const Foreign& f : kForeign)
      if (Done(f.given_by) && !Done(f.used_by) && !Holds(f.item)) game.int_.InventoryItemAdd(f.item, "", "", nullptr);
  }
  // The room's story step at the entry (the store-room door) plays out before the test goes on.
  void EnterStore() {
    EnterRoom(kAnotherstore2Room);
    GiveForeign();
    Advance(3);
  }
  void ReloadStore() {
    Reload();
    GiveForeign();
    Advance(3);
  }
  // The steps of other modules that the hint never names (gifts, wins that hand out items), once their needs are
  // done, as those modules would make them.
  void OthersSteps() {
    for (bool again = true; again;) {
      again = false;
      for (const auto& r : game::Level2ProgressRows()) {
        if (Done(r.event) || r.owner == kAnotherstore2Room || game.rules.hint.Read().contains(r.event)) continue;
        bool ready = true;
        for (const std::string& n : r.needs) ready = ready && (n.empty() || Done(n));
        if (!ready) continue;
        SetDone(r.event);
        game.cmn.CallEventHandler(r.event, "");
        again = true;
      }
    }
    GiveForeign();
  }
  // A refused item stays where the stand-in strip let it go: put it back out of the way.
  void Stow(const std::string& item) {
    engine.scene.At(item).x = 990;
    engine.scene.At(item).y = 740;
  }
  void OpenZone(const std::string& zone) {
    if (game.common.IsInSubRoom()) CloseZone();
    const std::string gate = "gzz_anotherstore2_" + zone.substr(3);
    ASSERT_EQ(TapAt(gate), gate);
    Advance(0.6);
    ASSERT_TRUE(game.common.IsInSubRoom());
  }
  // Turns a hand by dragging its grab area to the point of a scene object, as the player does.
  void TurnHand(int hand, const std::string& to) {
    DragOn("obj_ancientclock2_arrow_" + std::to_string(hand) + "_drag", to);
  }
  Json DragOn(const std::string& object, const std::string& to) { return engine.input.DragDropOn(object, to); }
  double HandAngle(int hand) { return engine.scene.At("spr_ancientclock2_arrow_" + std::to_string(hand)).angle; }
  const Json& Saved(const std::string& event) { return track()[event]; }
  // Strikes a match and carries it from candle to candle as the hint points, until the candles are won.
  void LightCandlesByHint() {
    ASSERT_EQ(TapAt(kBox), kBox);
    Advance(1.5);
    for (int i = 0; i < 8 && !Done(kCandles); ++i) {
      const std::string place = game.rules.hint[kCandles]["use_place"];
      DragOn(kMatch, place);
      Advance(3);
    }
  }
  // Does what the hint points at as a player would: through the zone's gate, by a tap (the note's close-up first
  // opens and rewrites the hint), a drop from the strip, or the puzzles by the pointer.
  void Act(const std::string& event) {
    Json h = game.rules.hint[event];
    if (h.contains("zz")) OpenZone(h["zz"]);
    if (HasFatalFailure()) return;
    const std::string type = h["type"];
    if (event == kCandles) {
      LightCandlesByHint();
    } else if (event == kClockWin) {
      for (int i = 0; i < 3 && !Done(kClockWin); ++i) {
        h = game.rules.hint[kClockWin];
        const std::string mark = h["use_obj"];
        TurnHand(mark.find("arrow_2") != std::string::npos ? 2 : 1, h["use_place"]);
        Advance(3);
      }
    } else if (type == "use") {
      ASSERT_TRUE(Holds(h["use_obj"])) << event;
      EXPECT_EQ(DropOn(h["use_obj"], h["use_place"]), Json(true)) << event;
    } else {
      std::string target = h[type == "get" ? "get_obj" : "clk_obj"];
      ASSERT_EQ(TapAt(target), target) << event;
      Advance(0.6);
      const Json again = game.rules.hint[event];
      const std::string second = again[type == "get" ? "get_obj" : "clk_obj"];
      if (!Done(event) && second != target) {
        const std::string got = TapAt(second);
        ASSERT_TRUE(got == second || got == kNoteShield) << event << ": " << got;
      }
    }
    Advance(8);
    EXPECT_TRUE(Done(event)) << event;
  }
  // A save with every row before `event` done, the room's puzzles and the things other rooms give included.
  void From(const std::string& event) {
    DoneBefore(event);
    EnterStore();
  }
};

TEST_F(Anotherstore2, TheFirstVisitLightsTheCameoLocksTheMapAndSetsTheTask) {
  DoneBefore("opn_anotherstore2");
  int lit = 0;
  std::vector<std::string> locked;
  EnterRoom(kAnotherstore2Room);
  EXPECT_TRUE(Done("opn_anotherstore2"));
  ASSERT_EQ(tasks, std::vector<std::string>{"task_2_4"});
  EXPECT_FALSE(Said("bbt_anotherstore2_open"));
  task_ends[0]();
  EXPECT_TRUE(Said("bbt_anotherstore2_open"));
  EXPECT_FALSE(Input("grm_anotherstore2_attic2"));
  // The handler runs again at every load: the cameo lit and the two rooms locked on the map each time.
  game.interface.widgets.button_skull.Activate = [&lit] { ++lit; };
  game.int_.LockRoomMap = [&locked](const std::string& room, int) { locked.push_back(room); };
  game.cmn.CallEventHandler("opn_anotherstore2", "");
  EXPECT_EQ(lit, 1);
  EXPECT_EQ(locked, (std::vector<std::string>{"ladyashouse2", "attic2"}));
  Reload();
  EXPECT_EQ(tasks.size(), 1u);
}

// The hint leads from the first visit to the enchanted gloves; each of its targets takes the player's input then,
// both puzzles are solved by the pointer, and a save after every step loads into the same scene.
TEST_F(Anotherstore2, TheHintWalksTheRoomThroughBothPuzzlesAndEverySaveLoadsTheSameScene) {
  DoneBefore("opn_anotherstore2");
  EnterStore();
  int steps = 0;
  std::set<std::string> acted;
  // The room's last step is the enchanted gloves; the rooms after it are not walked.
  for (const game::ProgressRow* row = NextHinted(); row && !Done("get_enchantedgloves2"); row = NextHinted()) {
    ASSERT_LT(++steps, 90) << row->event;
    const std::string event = row->event;
    const Json h = game.rules.hint[event];
    if (event == "opn_storeroom2") {
      EXPECT_TRUE(Input(h["clk_obj"])) << event;
    }
    if (h["room"] != kAnotherstore2Room || event == "opn_bookpicture2" || event == kScene ||
        event == "opn_storeroom2") {
      // Another module's step (the mother's dialogue, the scene behind the shelf, the store room): done as that
      // module does it.
      SetDone(event);
      game.cmn.CallEventHandler(event, "");
      OthersSteps();
      Advance(1);
      continue;
    }
    Act(event);
    if (HasFatalFailure()) return;
    acted.insert(event);
    if (game.common.IsInSubRoom()) CloseZone();
    Advance(3);
    ExpectSameSceneAfterLoad(event, kAnotherstore2Parts, [this] {
      ReloadStore();
      Advance(3);
    });
  }
  for (const char* e : {kCandles, kClockWin, "clk_note2_2", "get_pineconeweight2_1", "use_screwdriver2",
                        "use_marbleball2", "get_boxofmatches2"})
    EXPECT_TRUE(Done(e)) << e;
  EXPECT_TRUE(acted.count(kClockWin) && acted.count(kCandles));
  EXPECT_TRUE(Holds("inv_enchantedgloves2"));
  EXPECT_TRUE(Holds("inv_boxofmatches2"));
  // The finished zones have closed for good; the candle table never does and keeps its gate.
  EXPECT_FALSE(Has("gzz_anotherstore2_shelfwithbooks2"));
  EXPECT_FALSE(Has("gzz_anotherstore2_ancientclock2"));
  EXPECT_FALSE(Has("gzz_anotherstore2_storeroomdoor2"));
  EXPECT_TRUE(Has("gzz_anotherstore2_artifactorstable2"));
  OpenZone(kTable);
  EXPECT_TRUE(game.common.IsInSubRoom());
  ExpectEveryHintWalked(kAnotherstore2Room);
}

// Either book may come first: the first plays only its own animation, the second its own and then the shelf's,
// and the book stands open with the scene's gate; the candle lying on the shelf goes into the strip first.
TEST_F(Anotherstore2, TheBooksOpenTheShelfInEitherOrderAndTakeTheCandleFirst) {
  std::map<std::string, std::map<std::string, std::string>> ends;
  for (const auto& [first, second] :
       {std::pair{"tailedbook2", "wingedbook2"}, std::pair{"wingedbook2", "tailedbook2"}}) {
    SCOPED_TRACE(first);
    From("use_tailedbook2");
    track()["get_ritualcandle2_1"] = Json{{"done", 0}, {"start", 0}};
    track()["use_wingedbook2"] = Json{{"done", 0}, {"start", 0}};
    ReloadStore();
    if (!Holds("inv_wingedbook2")) game.int_.InventoryItemAdd("inv_wingedbook2", "", "", nullptr);
    OpenZone("zz_shelfwithbooks2");
    gates.clear();
    EXPECT_EQ(DropOn("inv_" + std::string(first), "obj_shelfwithbooks2_use_" + std::string(first)), Json(true));
    EXPECT_TRUE(Done("get_ritualcandle2_1"));
    EXPECT_TRUE(Holds("inv_ritualcandle2"));
    EXPECT_EQ(gates, std::vector<std::string>{"use"});
    Advance(3);
    EXPECT_FALSE(Input("gho_anotherstore2_bookpicture2"));
    EXPECT_EQ(DropOn("inv_" + std::string(second), "obj_shelfwithbooks2_use_" + std::string(second)), Json(true));
    Advance(1.1);
    EXPECT_FALSE(Done("use_" + std::string(second)));  // the shelf's own animation still plays
    Advance(3);
    EXPECT_TRUE(Done("use_" + std::string(second)));
    EXPECT_FALSE(game.common.IsInSubRoom());
    EXPECT_FALSE(Has("gzz_anotherstore2_shelfwithbooks2"));
    EXPECT_TRUE(Input("gho_anotherstore2_bookpicture2"));
    ends[first] = Snapshot(kAnotherstore2Parts);
    ReloadStore();
    EXPECT_EQ(Diff(ends[first], Snapshot(kAnotherstore2Parts)), "");
  }
  EXPECT_EQ(Diff(ends["tailedbook2"], ends["wingedbook2"]), "");
}

TEST_F(Anotherstore2, TheWingedBookTakesTheOwlAlongChargingOnlyTheBook) {
  From("get_wingedbook2");
  OpenZone("zz_storeroomdoor2");
  gates.clear();
  const size_t sounds = engine.audio.Requests().size();
  TapAt("spr_storeroomdoor2_wingedbook2");
  EXPECT_TRUE(Holds("inv_wingedbook2"));
  EXPECT_TRUE(Holds("inv_owlstatuette2"));
  EXPECT_EQ(gates, std::vector<std::string>{"get"});
  int pickups = 0;
  for (size_t i = sounds; i < engine.audio.Requests().size(); ++i)
    pickups += engine.audio.Requests()[i].path.find("aud_get_inv_sfx") != std::string::npos;
  EXPECT_EQ(pickups, 2);
}

TEST_F(Anotherstore2, TheCandleGoesOnTheTableOnlyWithAllFiveParts) {
  From("use_ritualcandle2");
  Mark({"use_magicink2"});
  track()["get_ritualcandle2_5"] = Json{{"done", 0}, {"start", 0}};
  ReloadStore();
  EXPECT_EQ(DropOn("inv_ritualcandle2", "gzz_anotherstore2_artifactorstable2"), Json(false));
  Stow("inv_ritualcandle2");
  EXPECT_FALSE(game.common.IsInSubRoom());
  OpenZone(kTable);
  EXPECT_EQ(DropOn("inv_ritualcandle2", "obj_artifactorstable2_use_ritualcandle2"), Json(false));
  Stow("inv_ritualcandle2");
  EXPECT_FALSE(Done("use_ritualcandle2"));
  SetDone("get_ritualcandle2_5");
  EXPECT_EQ(DropOn("inv_ritualcandle2", "obj_artifactorstable2_use_ritualcandle2"), Json(true));
  Advance(3);
  EXPECT_TRUE(Done("use_ritualcandle2"));
  // The third of gloves, candle and ink starts the puzzle and lets the box take input.
  EXPECT_TRUE(game.cmn.IsEventStart(kCandles));
  EXPECT_EQ(Saved(kCandles)["value"], 1);
  EXPECT_TRUE(Input(kBox));
}

// Whichever of the gloves, the candle and the ink comes last lets the box take input and starts the candles; the
// first two start nothing.
TEST_F(Anotherstore2, TheThirdOfTheTablesItemsInAnyOrderStartsTheCandles) {
  const char* items[] = {"waterproofgloves2", "ritualcandle2", "magicink2"};
  for (const char* last : items) {
    SCOPED_TRACE(last);
    From("use_waterproofgloves2");
    for (const char* i : items) track()["use_" + std::string(i)] = Json{{"done", 0}, {"start", 0}};
    for (const char* i : items)
      if (std::string(i) != last) Mark({("use_" + std::string(i)).c_str()});
    ReloadStore();
    if (!Holds("inv_" + std::string(last))) game.int_.InventoryItemAdd("inv_" + std::string(last), "", "", nullptr);
    EXPECT_FALSE(Input(kBox));
    EXPECT_FALSE(game.cmn.IsEventStart(kCandles));
    OpenZone(kTable);
    EXPECT_EQ(DropOn("inv_" + std::string(last), "obj_artifactorstable2_use_" + std::string(last)), Json(true));
    Advance(3);
    EXPECT_TRUE(Input(kBox));
    EXPECT_TRUE(game.cmn.IsEventStart(kCandles));
    EXPECT_FALSE(Has("anm_artifactorstable2_ritual_idle"));
  }
}

// One match lights the candles in turn; a drop anywhere but on the candle due next puts it out and changes nothing
// else; the first flame starts the table's ambience, which follows the zone's openings from then on.
TEST_F(Anotherstore2, AMatchLightsTheCandlesInTurnAndAMissPutsItOut) {
  From(kCandles);
  game.cmn.CallEventHandler("use_magicink2", "");  // the box takes input as the last placement leaves it
  track()[kCandles] = Json{{"done", 0}, {"start", 1}, {"value", 1}};
  ReloadStore();
  const std::string env = "audio/level2/env/aud_zz_artifactorstable2_env";
  auto env_on = [this, &env] { return engine.audio.IsPlaying("assets/" + env); };
  OpenZone(kTable);
  EXPECT_FALSE(env_on());
  ASSERT_EQ(TapAt(kBox), kBox);
  Advance(1.5);
  EXPECT_EQ(Alpha(kMatch), 1);
  EXPECT_FALSE(Input(kBox));
  // The hint carries the burning match, not the box that takes no tap meanwhile.
  EXPECT_EQ(game.rules.hint[kCandles]["use_obj"], kMatch);
  DragOn(kMatch, "obj_artifactorstable2_ritualcandle2_1");
  Advance(2);
  EXPECT_TRUE(env_on());
  EXPECT_EQ(Saved(kCandles)["value"], 2);
  // Still burning, carried on to candle 3 out of turn: it goes out, candle 1 stays lit, candle 2 stays due.
  EXPECT_EQ(Alpha(kMatch), 1);
  DragOn(kMatch, "obj_artifactorstable2_ritualcandle2_3");
  Advance(2);
  EXPECT_EQ(Alpha(kMatch), 0);
  EXPECT_TRUE(Input(kBox));
  EXPECT_EQ(game.rules.hint[kCandles]["use_obj"], kBox);
  EXPECT_FALSE(Has("obj_artifactorstable2_ritualcandle2_1"));
  EXPECT_TRUE(Has("obj_artifactorstable2_ritualcandle2_3"));
  EXPECT_EQ(game.rules.hint[kCandles]["use_place"], "obj_artifactorstable2_ritualcandle2_2");
  EXPECT_EQ(Saved(kCandles)["value"], 2);
  // One match for candles 2 to 4.
  TapAt(kBox);
  Advance(1.5);
  for (int i = 2; i <= 4; ++i) {
    DragOn(kMatch, "obj_artifactorstable2_ritualcandle2_" + std::to_string(i));
    Advance(2);
    EXPECT_EQ(Alpha(kMatch), 1) << i;
  }
  EXPECT_EQ(Saved(kCandles)["value"], 5);
  CloseZone();
  EXPECT_FALSE(env_on());
  OpenZone(kTable);
  EXPECT_TRUE(env_on());
  // The fifth: the match goes at once, input stays locked through the enchantment, then the gloves and the box.
  TapAt(kBox);
  Advance(1.5);
  DragOn(kMatch, "obj_artifactorstable2_ritualcandle2_5");
  EXPECT_EQ(Alpha(kMatch), 0);
  EXPECT_TRUE(ui.locked);
  Advance(1.1);
  EXPECT_TRUE(ui.locked);
  EXPECT_FALSE(Done(kCandles));
  Advance(3);
  EXPECT_FALSE(ui.locked);
  EXPECT_TRUE(Done(kCandles));
  EXPECT_EQ(Saved(kCandles)["value"], 6);
  EXPECT_TRUE(Done("get_boxofmatches2"));
  EXPECT_TRUE(Holds("inv_boxofmatches2"));
  EXPECT_TRUE(Input("obj_artifactorstable2_enchantedgloves2"));
  EXPECT_TRUE(engine.scene.At("gfx_artifactorstable2_enchantedgloves2").active);
  EXPECT_TRUE(game.common.IsInSubRoom());  // the table never closes by itself
}

TEST_F(Anotherstore2, ALoadPutsBackTheLitCandlesOrTheWonTable) {
  struct Case {
    Json entry;
    std::vector<std::string> flames;  // the sequence each candle plays; empty: not lit
    const char* hinted;
  };
  const Case cases[] = {
      {Json{{"done", 0}, {"start", 1}, {"value", 4}},
       {"static_ritualcandle_2", "static_ritualcandle_1", "static_ritualcandle_3", "", ""},
       "obj_artifactorstable2_ritualcandle2_4"},
      {Json{{"done", 1}, {"start", 1}, {"value", 6}},
       {"static_ritualcandle_5", "static_ritualcandle_4", "static_ritualcandle_2", "static_ritualcandle_1",
        "static_ritualcandle_3"},
       nullptr},
      // A damaged value: candle 1 is due, nothing burns, and the log says so.
      {Json{{"done", 0}, {"start", 1}, {"value", "x"}}, {"", "", "", "", ""}, "obj_artifactorstable2_ritualcandle2_1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.entry.dump());
    From("get_boxofmatches2");
    track()[kCandles] = c.entry;
    ReloadStore();
    for (int i = 1; i <= 5; ++i) {
      const engine::Object& candle = engine.scene.At("anm_artifactorstable2_ritualcandle_" + std::to_string(i));
      const std::string& flame = c.flames[i - 1];
      EXPECT_EQ(candle.alpha, flame.empty() ? 0 : 1) << i;
      if (!flame.empty()) {
        EXPECT_EQ(candle.more->sequence, flame) << i;
      }
      if (c.hinted) {
        EXPECT_EQ(Has("obj_artifactorstable2_ritualcandle2_" + std::to_string(i)), flame.empty()) << i;
      }
    }
    if (c.hinted) {
      EXPECT_EQ(game.rules.hint[kCandles]["use_place"], c.hinted);
    }
  }
  EXPECT_TRUE(LogHas("the candle table's saved value is not a candle"));
}

// Hand 1 into its range moves the hint to hand 2; the release that brings the second hand in wins, leaving the
// saved hands as they were, and the open clock frees the ball and the candle part.
TEST_F(Anotherstore2, TheClockOpensWhenBothHandsStandInTheirRanges) {
  From("use_number112");
  OpenZone(kClock);
  EXPECT_EQ(DropOn("inv_number112", "obj_ancientclock2_use_number112"), Json(true));
  Advance(3);
  ASSERT_TRUE(game.cmn.IsEventStart(kClockWin));
  EXPECT_EQ(Saved(kClockWin)["value"], Json::array({0, 0}));
  EXPECT_TRUE(Input("anm_ancientclock2_clock_idle"));
  // Hand 2 alone in its range does not open the clock while hand 1 stands at 0.
  TurnHand(2, "obj_ancientclock2_arrow_2_hint_2");
  EXPECT_NEAR(HandAngle(2), 4.7, 0.05);
  EXPECT_FALSE(ui.locked);
  EXPECT_EQ(game.rules.hint[kClockWin]["use_obj"], "obj_ancientclock2_arrow_1_hint_1");
  const Json saved = Saved(kClockWin)["value"];
  // A load puts both hands back.
  ReloadStore();
  EXPECT_NEAR(HandAngle(2), saved[1].get<double>(), 1e-9);
  OpenZone(kClock);
  TurnHand(1, "obj_ancientclock2_arrow_1_hint_2");
  EXPECT_NEAR(HandAngle(1), 2.4, 0.05);
  EXPECT_TRUE(ui.locked);
  EXPECT_EQ(Saved(kClockWin)["value"], saved);
  Advance(1.1);
  EXPECT_TRUE(Done(kClockWin));
  EXPECT_FALSE(Has("spr_ancientclock2_arrow_1"));
  EXPECT_TRUE(Input("spr_ancientclock2_marbleball2"));
  EXPECT_TRUE(Input("spr_ancientclock2_ritualcandle2_2"));
  EXPECT_TRUE(game.common.IsInSubRoom());  // the clock's own pickups are still to come
}

// A finger on the screen, as a player's: the drag area under the press is taken and the hand turns about its pivot
// with the finger, counter-clockwise on screen for a growing angle, so that it points from the pivot at the
// finger; the drag area stays where scene data puts it, so the take mark and the hint's mark reach it again; each
// grab plays the take sound once.
TEST_F(Anotherstore2, AHandFollowsTheFingerAndIsTakenAgainAtItsTakeMark) {
  From("use_number112");
  OpenZone(kClock);
  EXPECT_EQ(DropOn("inv_number112", "obj_ancientclock2_use_number112"), Json(true));
  Advance(3);
  ASSERT_TRUE(game.cmn.IsEventStart(kClockWin));
  const std::string take_sound = "assets/audio/level2/sfx/aud_mmg_zz_ancientclock2_1";
  auto centre = [this](const std::string& o) {
    const engine::Rect r = engine.scene.ScreenRect(engine.scene.At(o), true);
    return engine::Point{r.cx(), r.cy()};
  };
  for (int hand = 1; hand <= 2; ++hand) {
    SCOPED_TRACE(hand);
    const std::string n = std::to_string(hand), area = "obj_ancientclock2_arrow_" + n + "_drag";
    const std::string hand_sprite = "spr_ancientclock2_arrow_" + n;
    const engine::Rect home = engine.scene.ScreenRect(engine.scene.At(area), true);
    const engine::Object& h = engine.scene.At(hand_sprite);
    const engine::Point pivot{h.x + AncientClock::kPivotX, h.y + AncientClock::kPivotY};
    // Drags by screen points, each from a mark: what lies under the press is the hand's drag area.
    auto drag = [&](engine::Point press, engine::Point release) {
      const int sounds = engine.audio.CountRequests("play", take_sound);
      const engine::Object* under = engine.scene.PickAt(press.x, press.y);
      ASSERT_NE(under, nullptr) << "nothing under the finger at " << press.x << "," << press.y;
      ASSERT_EQ(under->name, area);
      engine.input.DragHeld(area, press, release);
      EXPECT_EQ(engine.audio.CountRequests("play", take_sound), sounds + 1);
      EXPECT_EQ(engine.scene.ScreenRect(engine.scene.At(area), true), home);
    };
    const engine::Point take = centre("obj_ancientclock2_arrow_" + n + "_hint_1");
    // From the take mark round to the pivot's right.
    const engine::Point right{pivot.x + 100, pivot.y};
    drag(take, right);
    if (hand == 1) {
      // Hand 1 stood at 0, pointing from the pivot at its take mark straight below: a quarter turn
      // counter-clockwise on screen, and it points at the finger, right of the pivot, not left.
      EXPECT_NEAR(HandAngle(1), std::acos(-1.0) / 2, 1e-9);
      EXPECT_LT(AngleBetween(DrawnAxis(engine.scene, engine.scene.At(hand_sprite), {0, 1}), Towards(pivot, right)),
                1e-9);
    }
    // Taken again where the take mark is, and by the hint's marks when they are this hand's.
    drag(take, centre("obj_ancientclock2_arrow_" + n + "_hint_2"));
    const std::string use_obj = game.rules.hint[kClockWin]["use_obj"];
    if (use_obj.find("arrow_" + n) != std::string::npos)
      drag(centre(use_obj), centre(game.rules.hint[kClockWin]["use_place"]));
  }
}

TEST_F(Anotherstore2, TheClockHintFollowsHandOneAndALoadRestoresTheHands) {
  From(kClockWin);
  track()[kClockWin] = Json{{"done", 0}, {"start", 1}, {"value", {2.4, 1.0}}};
  ReloadStore();
  EXPECT_DOUBLE_EQ(HandAngle(1), 2.4);
  EXPECT_DOUBLE_EQ(HandAngle(2), 1.0);
  EXPECT_EQ(game.rules.hint[kClockWin]["use_obj"], "obj_ancientclock2_arrow_2_hint_1");
  EXPECT_EQ(game.rules.hint[kClockWin]["use_place"], "obj_ancientclock2_arrow_2_hint_2");
  // Hand 1 turned out of its range again: the hint is back on hand 1, and the release is saved at its index.
  OpenZone(kClock);
  TurnHand(1, "obj_ancientclock2_arrow_2_hint_2");
  EXPECT_EQ(game.rules.hint[kClockWin]["use_obj"], "obj_ancientclock2_arrow_1_hint_1");
  EXPECT_DOUBLE_EQ(Saved(kClockWin)["value"][0].get<double>(), HandAngle(1));
  EXPECT_DOUBLE_EQ(Saved(kClockWin)["value"][1].get<double>(), 1.0);
}

// A damaged save's huge angles: the first turn of each hand ends, and each hand comes to rest within a turn.
TEST_F(Anotherstore2, HugeSavedHandAnglesWrapAtTheFirstTurn) {
  From(kClockWin);
  track()[kClockWin] = Json{{"done", 0}, {"start", 1}, {"value", {1e300, -1e300}}};
  ReloadStore();
  OpenZone(kClock);
  TurnHand(1, "obj_ancientclock2_arrow_1_hint_2");
  TurnHand(2, "obj_ancientclock2_arrow_2_hint_2");
  for (int hand = 1; hand <= 2; ++hand) {
    const double saved = Saved(kClockWin)["value"][hand - 1].get<double>();
    EXPECT_GT(saved, -0.28) << hand;
    EXPECT_LT(saved, 6.28) << hand;
  }
}

// A text or null angle in the save: the hand opens at the start's 0 and the save says so; the other hand keeps its
// angle.
TEST_F(Anotherstore2, ASavedHandAngleThatIsNoNumberStartsAtZero) {
  for (const Json& bad : {Json("2.4"), Json()}) {
    From(kClockWin);
    track()[kClockWin] = Json{{"done", 0}, {"start", 1}, {"value", {bad, 1.0}}};
    ReloadStore();
    EXPECT_TRUE(LogHas("the clock's saved hands are not two angles")) << bad.dump();
    EXPECT_DOUBLE_EQ(HandAngle(1), 0) << bad.dump();
    EXPECT_DOUBLE_EQ(HandAngle(2), 1.0) << bad.dump();
    EXPECT_EQ(Saved(kClockWin)["value"], Json::array({0.0, 1.0})) << bad.dump();
  }
}

// Scene data that lets the hands be taken before both numbers are in place: the saved hands do not exist yet, and
// the turn is ignored rather than written anywhere.
TEST_F(Anotherstore2, AHandTakenBeforeThePuzzleStartsIsLeftAlone) {
  From("use_number42");
  OpenZone(kClock);
  engine.scene.At("anm_ancientclock2_clock_idle").input = true;
  track()[kClockWin] = Json{{"done", 0}, {"start", 0}};
  const double before = HandAngle(1);
  TurnHand(1, "obj_ancientclock2_arrow_1_hint_2");
  EXPECT_DOUBLE_EQ(HandAngle(1), before);
  EXPECT_FALSE(Saved(kClockWin).contains("value"));
  EXPECT_FALSE(game.cmn.IsEventStart(kClockWin));
  EXPECT_FALSE(Done(kClockWin));
}

// The note's close-up takes its open layout 0.31 s after it opens, unless it was shut before: then the shut layout
// stands. Closing the zone shuts the note at once and points the hints back at the small note.
TEST_F(Anotherstore2, TheNoteOpensItsLayoutLateUnlessShutFirst) {
  From("clk_note2_2");
  OpenZone(kTable);
  const std::string over = "spr_artifactorstable2_note_big_over";
  auto at = [this](const std::string& o) { return engine::Point{engine.scene.At(o).x, engine.scene.At(o).y}; };
  ASSERT_EQ(TapAt("spr_artifactorstable2_note"), "spr_artifactorstable2_note");
  EXPECT_EQ(game.rules.hint["clk_note2_2"]["clk_obj"], over);
  EXPECT_EQ(game.rules.hint["get_pineconeweight2_1"]["get_obj"], "spr_artifactorstable2_pineconeweight2_1");
  Advance(0.305);
  EXPECT_EQ(at(over).x, -55);
  // Shut in the last moment before the layout: it must not open a shut note.
  ASSERT_EQ(TapAt("obj_artifactorstable2_note_big"), kNoteShield);
  Advance(0.6);
  EXPECT_EQ(at(over).x, -55);
  EXPECT_EQ(at(over).y, -93);
  EXPECT_EQ(at("spr_artifactorstable2_pineconeweight2_1").x, -49);
  EXPECT_EQ(game.rules.hint["clk_note2_2"]["clk_obj"], "spr_artifactorstable2_note");
  // Open again and left open: the layout opens; the click reads the note.
  TapAt("spr_artifactorstable2_note");
  Advance(0.6);
  EXPECT_EQ(at(over).x, -6);
  EXPECT_EQ(at(over).y, -41);
  EXPECT_EQ(at("spr_artifactorstable2_pineconeweight2_1").x, 0);
  gates.clear();
  ASSERT_EQ(TapAt(over), kNoteShield);  // handed on to the part of the note it fell on
  EXPECT_EQ(gates, std::vector<std::string>{"clk"});
  Advance(0.25);
  EXPECT_TRUE(Done("clk_note2_2"));
  EXPECT_FALSE(Has(over));
  EXPECT_EQ(Alpha("spr_artifactorstable2_note_big_1"), 1);
  // The weight: input is held 0.3 s, then its group takes the shut layout while the note stays open.
  TapAt("spr_artifactorstable2_pineconeweight2_1");
  EXPECT_TRUE(Done("get_pineconeweight2_1"));
  EXPECT_TRUE(ui.locked);
  Advance(0.35);
  EXPECT_FALSE(ui.locked);
  EXPECT_EQ(at("obj_artifactorstable2_note_big").x, 0);
  // The zone's closing shuts the note at once.
  CloseZone();
  EXPECT_EQ(Alpha("spr_artifactorstable2_note"), 1);
  EXPECT_TRUE(Input("spr_artifactorstable2_note"));
  EXPECT_FALSE(Input("obj_artifactorstable2_note_big"));
  EXPECT_EQ(game.rules.hint["clk_note2_2"]["clk_obj"], "spr_artifactorstable2_note");
}

TEST_F(Anotherstore2, TheStoreRoomDoorOpensOnceAfterTheScenesWinAndItsZoneSpeaksOnce) {
  From("opn_storeroom2");
  track()["opn_anotherstore2"].erase("door_open");
  captions.clear();
  Reload();
  EXPECT_TRUE(ui.locked);
  Advance(3);
  EXPECT_FALSE(ui.locked);
  EXPECT_TRUE(Said("bbt_anotherstore2_storeroomdoor2_open"));
  EXPECT_TRUE(game::EntryFlag(game, "opn_anotherstore2", "door_open"));
  EXPECT_TRUE(Input("grm_anotherstore2_storeroom2"));
  captions.clear();
  ReloadStore();
  EXPECT_FALSE(Said("bbt_anotherstore2_storeroomdoor2_open"));
  EXPECT_EQ(game::ParkedFrame(engine, "anm_anotherstore2_storeroomdoor2_open"), 800);

  From("get_number112");
  captions.clear();
  OpenZone("zz_storeroomdoor2");
  CloseZone();
  OpenZone("zz_storeroomdoor2");
  EXPECT_EQ(std::count(captions.begin(), captions.end(), "bbt_storeroomdoor2_open"), 1);
  ReloadStore();
  OpenZone("zz_storeroomdoor2");
  EXPECT_EQ(std::count(captions.begin(), captions.end(), "bbt_storeroomdoor2_open"), 1);
}

// In the expedition the room plays its ambience and nothing of the story: the gate to the attic stays, no task, no
// door step, and the candle table adds no ambience of its own (the expedition's entry holds no value).
TEST_F(Anotherstore2, TheExpeditionPlaysTheAmbienceAndNoStory) {
  From("opn_bookpicture2");
  track()["opn_anotherstore2"].erase("door_open");
  SetDone("win_bookpicture2");
  track()["win_artifactorstable2"] = Json{{"done", 0}, {"start", 1}, {"value", 3}};
  game.common.GotoRoom("rm_attic2", 0, false);
  Advance(1.1);
  global()["currentprogress"] = "exp";
  game.prg.current = "exp";
  engine.scene.At("grm_anotherstore2_attic2").input = true;
  tasks.clear();
  captions.clear();
  game.common.GotoRoom(kAnotherstore2Room, 0, false);
  Advance(1.1);
  EXPECT_FALSE(ui.locked);
  EXPECT_TRUE(Input("grm_anotherstore2_attic2"));
  EXPECT_TRUE(tasks.empty());
  EXPECT_TRUE(captions.empty());
  EXPECT_TRUE(engine.audio.IsPlaying("assets/audio/level2/env/aud_anotherstore2_env"));
  OpenZone(kTable);
  EXPECT_FALSE(engine.audio.IsPlaying("assets/audio/level2/env/aud_zz_artifactorstable2_env"));
}

}  // namespace
}  // namespace curio::test
