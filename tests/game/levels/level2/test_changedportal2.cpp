// The changed portal: the first visit, a walk through the room by the hint with a save and load after every step,
// the twisted stumps solved by timed presses, restored from a save, skipped and reset, the campfire's chain of
// drags, the pickups that come in pairs or with another action, and the objects that answer a tap.
#include <algorithm>
#include <set>

#include "game/levels/level2/rm_changedportal2/rm_changedportal2.hpp"
#include "tests/game/levels/level2/rooms2_fixture.hpp"

namespace curio::test {
namespace {

using engine::Json;
constexpr const char* kChangedportal2Room = "rm_changedportal2";
constexpr const char* kStumps = "zz_twistedstumps2";
constexpr const char* kCampfire = "zz_extinctcampfire2";
constexpr const char* kLayer = "obj_twistedstumps2_mmg";
const std::vector<std::string> kChangedportal2Parts = {kChangedportal2Room, "zz_abandonedcart2", kStumps,
                                                       "zz_coloredmushrooms2", kCampfire};

class Changedportal2 : public Level2Rooms {
 protected:
  std::vector<std::string> locked_rooms, hidden_rooms;

  void StandIns() override {
    Level2Rooms::StandIns();
    game.int_.LockRoomMap = [this](const std::string& room, const Json&) { locked_rooms.push_back(room); };
    game.int_.RoomMapSetValue = [this](const std::string& room, bool on) {
      if (!on) hidden_rooms.push_back(room);
    };
  }
  game::RmChangedportal2& room() { return *engine.modules.Get<game::RmChangedportal2>(kChangedportal2Room); }
  double X(int marker) { return engine.scene.At("spr_twistedstumps2_mmg_arrow" + std::to_string(marker)).x; }
  // Waits until the swinging marker stands inside [lo, hi], then presses the puzzle layer there.
  void PressWhen(double lo, double hi) {
    for (int i = 0; i < 600 && ui.locked; ++i) Advance(1.0 / 60);
    const int m = room().stumps().arrow();
    for (int i = 0; i < 600; ++i) {
      if (X(m) >= lo && X(m) <= hi && engine.anim.Playing("spr_twistedstumps2_mmg_arrow" + std::to_string(m))) break;
      Advance(1.0 / 60);
    }
    ASSERT_EQ(TapAt(kLayer), kLayer);
  }
  // The five leaves by six presses: marker 1 on x, marker 2 on y, one press a deliberate miss to move marker 2.
  void SolveStumps() {
    PressWhen(22, 26);    // leaf 1, marker 2 standing at 24
    PressWhen(-20, -4);   // leaf 4
    PressWhen(-36, -26);  // leaf 3
    PressWhen(26, 46);    // leaf 5
    PressWhen(-12, 2);    // a miss, to set marker 2 swinging over leaf 2's column
    PressWhen(-46, -28);  // leaf 2
    Advance(4);
  }
  // Does what the hint points at as a player would: through the zone's gate, then a tap, a drop of a held item,
  // or a drag of the zone's own object onto the pot; the stumps by timed presses.
  void Act(const std::string& event, const Json& h) {
    GoToHinted(event, h);
    if (HasFatalFailure()) return;
    const std::string type = h["type"];
    if (event == "win_twistedstumps2") {
      ASSERT_TRUE(Input(h["clk_obj"]));
      SolveStumps();
    } else if (type == "use" && event.rfind("clk_", 0) == 0) {
      ASSERT_TRUE(Input(h["use_obj"])) << event;
      engine.input.DragDropOn(h["use_obj"].get<std::string>(), h["use_place"].get<std::string>());
    } else if (type == "use") {
      UseHinted(event, h);
    } else {
      TapHinted(event, h);
    }
    Advance(6);
    EXPECT_TRUE(Done(event)) << event;
  }
};

TEST_F(Changedportal2, TheFirstVisitSpeaksUnderTheLockThenLocksTheRoomsBehindOnce) {
  LoadBefore("opn_changedportal2", kChangedportal2Room);
  EXPECT_TRUE(ui.locked);
  EXPECT_TRUE(Said("sub_changedportal2_annavoice_3"));
  EXPECT_FALSE(Done("opn_changedportal2"));
  EXPECT_FALSE(Input("grm_changedportal2_storeroom2"));
  Advance(1.1);
  EXPECT_FALSE(ui.locked);
  EXPECT_TRUE(Done("opn_changedportal2"));
  EXPECT_EQ(tasks, std::vector<std::string>{"task_2_6"});
  EXPECT_EQ(locked_rooms, (std::vector<std::string>{"anotherstore2", "storeroom2"}));
  EXPECT_EQ(hidden_rooms, std::vector<std::string>{"anotherportal2"});
  Reload();
  EXPECT_EQ(tasks.size(), 1u);
  EXPECT_FALSE(Input("grm_changedportal2_storeroom2"));
  EXPECT_EQ(Alpha("grm_changedportal2_storeroom2"), 0);
}

// The hint leads from the first visit to the poisoned syringe; each of its targets takes the player's input at
// that moment, and a save after every step loads into the same scene.
TEST_F(Changedportal2, TheHintWalksTheRoomToThePoisonedSyringeAndEverySaveLoadsTheSameScene) {
  LoadBefore("opn_changedportal2", kChangedportal2Room, 1.1);
  given.insert("inv_boxofmatches2");  // the other store's, taken before
  GiveBack();
  // The first-aid kit's, the other source's and the scene's steps are theirs.
  WalkByRows(kChangedportal2Room, "get_splittingmaul2", "use_poisonedsyringe2",
             [this](const auto& event, const Json& h) {
               Act(event, h);
               if (HasFatalFailure()) return false;
               ExpectSameSceneAfterLoad(event, kChangedportal2Parts,
                                        [this] {
                                          Reload();
                                          GiveBack();
                                        },
                                        {"spr_extinctcampfire2_poisonedsyringe2"});
               return true;
             });
  if (HasFatalFailure()) return;
  ExpectEveryHintWalked(kChangedportal2Room);
  EXPECT_TRUE(Holds("inv_poisonedsyringe2"));
  EXPECT_TRUE(Input("grm_changedportal2_anothersource2"));
  for (const char* gate : {"gzz_changedportal2_abandonedcart2", "gzz_changedportal2_twistedstumps2",
                           "gzz_changedportal2_coloredmushrooms2", "gzz_changedportal2_extinctcampfire2",
                           "gho_changedportal2_poisonousplants2"})
    EXPECT_FALSE(Has(gate)) << gate;
}

// The rectangle walk: the first leaf not yet hit whose box holds the point; bounds count; a hit leaf is a miss.
TEST(StumpsBoardTest, APressHitsTheFirstUnhitLeafWhoseBoxHoldsThePoint) {
  game::StumpsBoard b;
  struct Case {
    double x, y;
    int leaf;
  };
  for (const Case& c : {Case{10, 16, 1}, Case{28, 40, 0}, Case{6, -50, 2}, Case{-40, 0, 3}, Case{44, -28, 4},
                        Case{-24, 50, 5}, Case{0, 0, 0}, Case{-20.5, -1, 0}, Case{60, 60, 0}}) {
    SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
    EXPECT_EQ(b.Press(c.x, c.y), c.leaf);
  }
  EXPECT_EQ(b.Roots(), 5);  // (28, 40) found leaf 1 already hit
  EXPECT_TRUE(b.IsWin());
  b.Load(Json::array({true, "yes", 1, false}));
  EXPECT_EQ(b.Roots(), 1);
  EXPECT_DOUBLE_EQ(game::StumpsBoard::BackTime(60), 1.5);
  EXPECT_DOUBLE_EQ(game::StumpsBoard::BackTime(0), 0.75);
}

// Two hits saved: the load shows both leaves gone and the bottom roots grown, marker 1 swings first; a skip from
// there goes straight to the win, which the zone keeps open until both stump items are taken.
TEST_F(Changedportal2, TheStumpsComeBackFromASaveAndASkipWinsThem) {
  DoneBefore("win_twistedstumps2");
  track()["win_twistedstumps2"] = Json{{"done", 0}, {"start", 1}, {"state", {true, false, false, true, false}}};
  EnterRoom(kChangedportal2Room);
  Zone(kStumps);
  EXPECT_EQ(Alpha("obj_twistedstumps2_leaf1"), 0);
  EXPECT_EQ(Alpha("obj_twistedstumps2_leaf4"), 0);
  EXPECT_EQ(Alpha("obj_twistedstumps2_leaf2"), 1);
  EXPECT_EQ(Alpha("anm_twistedstumps2_root_bottom"), 0);
  EXPECT_EQ(Alpha("anm_twistedstumps2_win_bottom"), 1);
  EXPECT_EQ(game::ParkedFrame(engine, "anm_twistedstumps2_win_bottom"), 800);
  EXPECT_EQ(room().stumps().arrow(), 1);
  EXPECT_TRUE(engine.anim.Playing("spr_twistedstumps2_mmg_arrow1"));
  EXPECT_FALSE(engine.anim.Playing("spr_twistedstumps2_mmg_arrow2"));
  game.subroom.Zone(kStumps)->Skip();
  EXPECT_TRUE(ui.locked);
  EXPECT_FALSE(engine.anim.FramesPlaying("anm_twistedstumps2_win_bottom"));  // two hits: no bottom again
  Advance(2);
  EXPECT_FALSE(ui.locked);
  EXPECT_TRUE(Done("win_twistedstumps2"));
  EXPECT_EQ(track()["win_twistedstumps2"]["state"], Json::array({true, true, true, true, true}));
  EXPECT_FALSE(Has(kLayer));
  EXPECT_TRUE(game.common.IsInSubRoom());
  gates.clear();
  EXPECT_EQ(TapAt("spr_twistedstumps2_snakesymbol2"), "spr_twistedstumps2_snakesymbol2");
  Advance(1);
  // One press takes both, uncharged, and the zone closes after the second.
  EXPECT_TRUE(Holds("inv_snakesymbol2"));
  EXPECT_TRUE(Holds("inv_yellowflower2"));
  EXPECT_TRUE(gates.empty());
  EXPECT_FALSE(Has("gzz_changedportal2_twistedstumps2"));
}

// A skip with fewer than two hits plays the bottom roots first; a reset brings every leaf back and starts marker 1
// from where it stopped.
TEST_F(Changedportal2, AResetBringsTheLeavesBackAndAnEarlySkipPlaysTheBottomRootsFirst) {
  DoneBefore("win_twistedstumps2");
  track()["win_twistedstumps2"] = Json{{"done", 0}, {"start", 1}, {"state", {false, true, false, false, false}}};
  EnterRoom(kChangedportal2Room);
  Zone(kStumps);
  EXPECT_EQ(Alpha("obj_twistedstumps2_leaf2"), 0);
  game.subroom.Zone(kStumps)->Reset();
  EXPECT_EQ(Alpha("obj_twistedstumps2_leaf2"), 1);
  EXPECT_EQ(Alpha("anm_twistedstumps2_root_bottom"), 1);
  EXPECT_EQ(Alpha("anm_twistedstumps2_win_bottom"), 0);
  EXPECT_EQ(track()["win_twistedstumps2"]["state"], Json::array({false, false, false, false, false}));
  EXPECT_TRUE(engine.anim.Playing("spr_twistedstumps2_mmg_arrow1"));
  game.subroom.Zone(kStumps)->Skip();
  EXPECT_TRUE(engine.anim.FramesPlaying("anm_twistedstumps2_win_bottom"));
  EXPECT_EQ(Alpha("anm_twistedstumps2_root_bottom"), 0);
  Advance(3);
  EXPECT_TRUE(Done("win_twistedstumps2"));
  EXPECT_FALSE(ui.locked);
}

// The flask takes the drag when the last of the four campfire uses ends, in any order, and again after a load.
TEST_F(Changedportal2, TheFlaskIsFreedByTheLastCampfireUseWhateverTheOrder) {
  const std::vector<std::vector<const char*>> orders = {
      {"boxofmatches2", "purplemushroom2", "pesticiderecipe2", "syringe2"},
      {"syringe2", "pesticiderecipe2", "purplemushroom2", "boxofmatches2"}};
  for (const auto& order : orders) {
    SCOPED_TRACE(order.front());
    DoneBefore("use_boxofmatches2");
    for (const char* item : order) track()["use_" + std::string(item)] = Json{{"done", 0}, {"start", 0}};
    EnterRoom(kChangedportal2Room);
    Zone(kCampfire);
    for (const char* item : order) {
      EXPECT_FALSE(engine.scene.At("obj_extinctcampfire2_clk_flask2").drag) << item;
      const std::string inv = "inv_" + std::string(item);
      if (!Holds(inv)) game.int_.InventoryItemAdd(inv, "", "", nullptr);
      EXPECT_EQ(DropOn(inv, "obj_extinctcampfire2_use_" + std::string(item)), Json(true)) << item;
      Advance(2);
    }
    const engine::Object& flask = engine.scene.At("obj_extinctcampfire2_clk_flask2");
    EXPECT_TRUE(flask.drag && flask.input);
    ASSERT_TRUE(flask.input_rect);
    EXPECT_EQ(*flask.input_rect, (engine::Rect{-60, -80, 120, 160}));
  }
  CloseZone();
  Reload();
  EXPECT_TRUE(engine.scene.At("obj_extinctcampfire2_clk_flask2").drag);
}

// The freed flask is dragged into the pot, never tapped: the hint rings the pot and the flask, and the flask's ring
// says it goes onto the pot.
TEST_F(Changedportal2, TheHintSaysTheFreedFlaskIsDraggedOntoThePot) {
  LoadBefore("clk_flask2", kChangedportal2Room);
  Zone(kCampfire);
  Advance(2);
  ASSERT_TRUE(engine.scene.At("obj_extinctcampfire2_clk_flask2").drag);
  rules().ButtonHint_Click(true);
  const auto& lines = engine.log.Lines();
  for (const char* line : {"Hint: ring on obj_extinctcampfire2_pot", "Hint: ring on obj_extinctcampfire2_clk_flask2",
                           "Hint: drag obj_extinctcampfire2_clk_flask2 onto obj_extinctcampfire2_pot"})
    EXPECT_NE(std::find(lines.begin(), lines.end(), line), lines.end()) << line;
  EXPECT_EQ(engine.scene.At("obj_hint_obj_extinctcampfire2_clk_flask2").user.value("drag_to", ""),
            "obj_extinctcampfire2_pot");
  // The pot it goes onto is no drag of its own.
  EXPECT_FALSE(engine.scene.At("obj_hint_obj_extinctcampfire2_pot").user.contains("drag_to"));
}

// The drags into the pot: a miss passes no gate; the flask takes the bowl symbol first; the steps are charged
// "clk", "clk", "use", "use"; the syringe's drag ends with the poisoned syringe, whose pickup closes the zone.
TEST_F(Changedportal2, TheCampfireDragsChargeTheirKindsAndEndWithThePoisonedSyringe) {
  DoneBefore("clk_flask2");
  track()["get_bowlsymbol2"] = Json{{"done", 0}, {"start", 0}};
  EnterRoom(kChangedportal2Room);
  Zone(kCampfire);
  gates.clear();
  engine.input.DragDropOn("obj_extinctcampfire2_clk_flask2", "spr_extinctcampfire2_note");
  EXPECT_TRUE(gates.empty());
  EXPECT_FALSE(Done("clk_flask2"));
  const char* steps[][2] = {{"flask2", "obj_extinctcampfire2_pot"},
                            {"boxofmatches2", "obj_extinctcampfire2_pot_matches"},
                            {"purplemushroom2", "obj_extinctcampfire2_pot"},
                            {"syringe2", "obj_extinctcampfire2_pot"}};
  for (const auto& [item, place] : steps) {
    const std::string object = "obj_extinctcampfire2_clk_" + std::string(item);
    EXPECT_TRUE(Input(object)) << item;
    engine.input.DragDropOn(object, place);
    if (std::string(item) == "flask2") {
      EXPECT_TRUE(Done("get_bowlsymbol2"));
      EXPECT_TRUE(Holds("inv_bowlsymbol2"));
    }
    EXPECT_TRUE(ui.locked) << item;
    Advance(5);
    EXPECT_TRUE(Done("clk_" + std::string(item))) << item;
  }
  EXPECT_EQ(gates, (std::vector<std::string>{"clk", "clk", "use", "use"}));
  EXPECT_FALSE(Has("obj_extinctcampfire2_syringe2_wrong"));
  EXPECT_TRUE(Done("get_poisonedsyringe2"));
  EXPECT_TRUE(Holds("inv_poisonedsyringe2"));
  EXPECT_FALSE(Has("gzz_changedportal2_extinctcampfire2"));
}

// Objects that take a tap answer it: the recipe's note opens its close-up, and the syringe laid by the pot before
// the brew is ready says so and changes nothing.
TEST_F(Changedportal2, TheCampfireNoteAndTheWaitingSyringeAnswerATap) {
  LoadBefore("clk_flask2", kChangedportal2Room);
  Zone(kCampfire);
  ASSERT_TRUE(Input("obj_extinctcampfire2_syringe2_wrong"));
  captions.clear();
  EXPECT_EQ(TapAt("obj_extinctcampfire2_syringe2_wrong"), "obj_extinctcampfire2_syringe2_wrong");
  Advance(0.5);
  EXPECT_EQ(captions, std::vector<std::string>{"bbt_extinctcampfire2_syringe2_wrong"});
  EXPECT_FALSE(ui.locked);
  EXPECT_FALSE(Done("clk_syringe2"));
  ASSERT_TRUE(Input("spr_extinctcampfire2_note"));
  EXPECT_EQ(TapAt("spr_extinctcampfire2_note"), "spr_extinctcampfire2_note");
  Advance(1.5);
  EXPECT_TRUE(Input("obj_extinctcampfire2_note_big"));
  // Closed with the close-up open, the zone shows the small note again.
  CloseZone();
  Zone(kCampfire);
  EXPECT_TRUE(Input("spr_extinctcampfire2_note"));
  EXPECT_FALSE(Input("obj_extinctcampfire2_note_big"));
}

TEST_F(Changedportal2, TheScalpelsTarpaulinGoesWithTheSecondOfPlanksAndCapAndTheScenesTextShowsOnce) {
  for (const char* first : {"planks2", "squarecap2"}) {
    SCOPED_TRACE(first);
    DoneBefore("get_planks2");
    track()["get_squarecap2"] = Json{{"done", 0}, {"start", 0}};
    EnterRoom(kChangedportal2Room);
    Zone("zz_abandonedcart2");
    const std::string second = std::string(first) == "planks2" ? "squarecap2" : "planks2";
    TapAt("spr_abandonedcart2_" + std::string(first));
    EXPECT_TRUE(Has("anm_abandonedcart2_use_scalpel2"));
    TapAt("spr_abandonedcart2_" + second);
    EXPECT_FALSE(Has("anm_abandonedcart2_use_scalpel2"));
  }
  LoadBefore("use_animalskull2", kChangedportal2Room);
  EXPECT_TRUE(Said("bbt_changedportal2_poisonousplants2"));
  EXPECT_FALSE(Has("gho_changedportal2_poisonousplants2"));
  captions.clear();
  Reload();
  EXPECT_FALSE(Said("bbt_changedportal2_poisonousplants2"));
}

}  // namespace
}  // namespace curio::test
