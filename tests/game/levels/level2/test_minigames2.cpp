// Chapter 2's mini-games played by moves: the safe's plugs, the perfume recipe and the chip fight, each saved
// after every move, brought back by a saved game, reset and skipped.
#include <string>

#include "game/levels/level2/mg_codecracking2/mg_codecracking2.hpp"
#include "game/levels/level2/mg_fightwithladya2/mg_fightwithladya2.hpp"
#include "game/levels/level2/mg_perfumemaking2/mg_perfumemaking2.hpp"
#include "game/rooms/room_changes.hpp"
#include "scenes2_fixture.hpp"
#include "tests/support/turn_sense.hpp"

namespace curio::test {
namespace {

std::string Num(int n) { return std::to_string(n); }

class Codecracking : public Level2Scenes {
 protected:
  void SetUp() override {
    Level2Scenes::SetUp();
    With("mg_codecracking2", {"opn_codecracking2", "win_codecracking2", "get_ritualcandle2_4", "get_amuletshiled2"});
  }
  Json& entry() { return track()["win_codecracking2"]; }
  game::MgCodecracking2& mg() { return *engine.modules.Get<game::MgCodecracking2>("mg_codecracking2"); }
  std::string Left(int i) { return "obj_codecracking2_plug_start_" + Num(i); }
  std::string Right(int i) { return "obj_codecracking2_plug_end_" + Num(i); }
  void Pair(int left, int right) {
    Tap(Left(left));
    Tap(Right(right));
  }
  static Json Zeros() { return Json::array({0, 0, 0, 0, 0, 0, 0}); }
};

TEST_F(Codecracking, PlugsMatchedByTapsWinAndTheRewardsLeadBack) {
  Play();
  Goto("mg_codecracking2");
  EXPECT_EQ(entry()["start"], 1);
  EXPECT_EQ(entry()["left_plugs_states"], Zeros());
  EXPECT_EQ(panel.info_shows, 1);

  // A wrong pair: both plugs lit for a second with input locked, then dark, nothing saved.
  Pair(6, 3);
  EXPECT_TRUE(Locked());
  EXPECT_DOUBLE_EQ(O("spr_codecracking2_cable_start_6").alpha, 1);
  EXPECT_NE(Tap(Left(1)), Left(1));
  Advance(1.01);
  EXPECT_FALSE(Locked());
  EXPECT_DOUBLE_EQ(O("spr_codecracking2_cable_start_6").alpha, 0);
  EXPECT_DOUBLE_EQ(O("anm_codecracking2_plug_end_3").alpha, 0);
  EXPECT_EQ(entry()["left_plugs_states"], Zeros());

  // Another plug of a side moves the selection; the right plug first works as well.
  Tap(Left(2));
  Tap(Left(1));
  EXPECT_DOUBLE_EQ(O("spr_codecracking2_cable_start_2").alpha, 0);
  Tap(Right(7));
  EXPECT_FALSE(Locked());
  EXPECT_EQ(entry()["left_plugs_states"], Json::array({1, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(entry()["right_active_plug"], Json::array({0, 0, 0, 0, 0, 0, 1}));
  EXPECT_FALSE(O(Left(1)).input);
  EXPECT_DOUBLE_EQ(O("spr_codecracking2_cable_middle_1").alpha, 1);
  EXPECT_DOUBLE_EQ(O("anm_codecracking2_lamp_end_7").alpha, 1);
  Tap(Right(5));
  Tap(Left(2));
  Pair(3, 2);
  Pair(4, 6);

  // A save in the middle brings the connected pairs back, without a selection.
  Tap(Left(5));
  Goto("rm_storeroom2");
  Reload();
  Goto("mg_codecracking2");
  for (int l : {1, 2, 3, 4}) EXPECT_TRUE(mg().board().Connected(l)) << l;
  EXPECT_EQ(mg().board().Selected(game::CodecrackingBoard::Side::kLeft), 0);
  EXPECT_FALSE(O(Left(3)).input);
  EXPECT_TRUE(O(Left(5)).input);
  EXPECT_DOUBLE_EQ(O("spr_codecracking2_cable_start_5").alpha, 0);

  // The sixth pair wins at once: not written, the door opens, the rewards wait.
  Pair(5, 4);
  EXPECT_EQ(entry()["left_plugs_states"], Json::array({1, 1, 1, 1, 1, 0, 0}));
  Pair(7, 1);
  EXPECT_EQ(entry()["left_plugs_states"], Json::array({1, 1, 1, 1, 1, 0, 0}));
  EXPECT_TRUE(Locked());
  EXPECT_EQ(entry()["done"], 0);
  Advance(1.01);
  EXPECT_EQ(entry()["done"], 1);
  EXPECT_FALSE(Locked());
  EXPECT_FALSE(Has("obj_codecracking2_door"));
  EXPECT_EQ(game.room.GetCurrent(), "mg_codecracking2");
  EXPECT_TRUE(O("gfx_codecracking2_amuletshiled2").active);

  Tap("spr_codecracking2_amuletshiled2");
  EXPECT_EQ(track()["get_amuletshiled2"]["done"], 1);
  EXPECT_FALSE(Has("spr_codecracking2_amuletshiled2_shadow"));
  FinishSwitch();
  EXPECT_EQ(game.room.GetCurrent(), "mg_codecracking2");
  Tap("spr_codecracking2_ritualcandle2_4");
  EXPECT_EQ(track()["get_ritualcandle2_4"]["done"], 1);
  FinishSwitch();
  EXPECT_EQ(game.room.GetCurrent(), "rm_storeroom2");
}

TEST_F(Codecracking, ResetClearsASelectionAndSkipOpensTheDoor) {
  Play();
  Goto("mg_codecracking2");
  Pair(1, 7);
  Tap(Left(2));
  mg().Reset();
  EXPECT_EQ(entry()["left_plugs_states"], Zeros());
  EXPECT_EQ(entry()["right_active_plug"], Zeros());
  for (int i = 1; i <= 7; ++i) {
    EXPECT_TRUE(O(Left(i)).input) << i;
    EXPECT_TRUE(O(Right(i)).input) << i;
    EXPECT_DOUBLE_EQ(O("spr_codecracking2_cable_start_" + Num(i)).alpha, 0) << i;
  }
  Pair(2, 5);
  EXPECT_TRUE(mg().board().Connected(2));

  mg().Skip();
  EXPECT_TRUE(Locked());
  Advance(1.01);
  EXPECT_EQ(entry()["done"], 1);
  EXPECT_EQ(entry()["left_plugs_states"], Json::array({0, 1, 0, 0, 0, 0, 0}));  // the plugs keep their state
  EXPECT_EQ(game.room.GetCurrent(), "mg_codecracking2");
}

// ---- perfume ----

class Perfume : public Level2Scenes {
 protected:
  static constexpr const char* kDropper = "spr_perfumemaking2_dropper";
  void SetUp() override {
    Level2Scenes::SetUp();
    With("mg_perfumemaking2", {"opn_perfumemaking2", "use_flavorant2", "use_bottleofperfume2", "win_perfumemaking2",
                               "get_ladyasperfume2", "get_bronzehook2"});
    objects["rm_attic2"] = {"spr_attic2_perfumemaking2_flavorant2", "spr_attic2_perfumemaking2_flask",
                            "spr_attic2_perfumemaking2_flask_cap", "spr_attic2_perfumemaking2_ladyasperfume2",
                            "spr_attic2_perfumemaking2_bronzehook2"};
  }
  Json& entry() { return track()["win_perfumemaking2"]; }
  game::MgPerfumemaking2& mg() { return *engine.modules.Get<game::MgPerfumemaking2>("mg_perfumemaking2"); }
  // Drops an inventory item at a point; the answer of the game's drop operation.
  Json DropItem(const std::string& use, const std::string& on) {
    const std::string item = "inv_" + use.substr(4);
    engine::Object& i = Put(item, engine::Scene::kInterface, {0, 0, 20, 20});
    const engine::Rect r = engine.scene.ScreenRect(O(on), true);
    i.x = r.cx() - 10;
    i.y = r.cy() - 10;
    return engine.modules.CallNamed("mg_perfumemaking2." + use);
  }
  void PlaceBoth() {
    EXPECT_EQ(DropItem("use_bottleofperfume2", "obj_perfumemaking2_use_bottleofperfume2"), true);
    Advance(1.01);
    EXPECT_EQ(DropItem("use_flavorant2", "obj_perfumemaking2_use_flavorant2"), true);
    Advance(1.01);
  }
  static std::string Target(const std::string& id) {
    return id == "alcohol" || id == "oil" ? "spr_perfumemaking2_" + id : "obj_perfumemaking2_" + id + "_use";
  }
  void Pick() { EXPECT_EQ(Tap("spr_perfumemaking2_dropper_clk"), "spr_perfumemaking2_dropper_clk"); }
  Json Release(const std::string& on) { return engine.input.DragDropOn(kDropper, on); }
  // One drop of an ingredient: the dropper filled at its bottle and poured into the beaker.
  void Drop(const std::string& id) {
    EXPECT_EQ(Release(Target(id)), false) << id;
    EXPECT_EQ(mg().board().DropperIngredient(), id);
    EXPECT_EQ(Release("obj_perfumemaking2_beaker"), false);
    Advance(1.01);
  }
  int Water() { return game::ParkedFrame(engine, "anm_perfumemaking2_anim_water"); }
};

TEST_F(Perfume, TheElevenDropRecipeWinsAndTheRewardsLeadToTheAttic) {
  Play();
  Goto("mg_perfumemaking2");
  EXPECT_EQ(panel.info_shows, 0);  // nothing placed: no mini-game yet
  EXPECT_EQ(DropItem("use_flavorant2", "spr_perfumemaking2_note_2"), false);
  EXPECT_EQ(DropItem("use_bottleofperfume2", "obj_perfumemaking2_use_bottleofperfume2"), true);
  EXPECT_TRUE(Locked());
  Advance(1.01);
  EXPECT_EQ(track()["use_bottleofperfume2"]["done"], 1);
  EXPECT_EQ(entry()["start"], 0);
  EXPECT_EQ(DropItem("use_bottleofperfume2", "obj_perfumemaking2_use_flavorant2"), false);  // placed already
  EXPECT_EQ(DropItem("use_flavorant2", "obj_perfumemaking2_use_flavorant2"), true);
  Advance(1.01);
  EXPECT_EQ(entry()["start"], 1);
  EXPECT_EQ(entry()["beaker_content"], Json::array());
  EXPECT_EQ(panel.info_shows, 1);
  EXPECT_TRUE(O("obj_perfumemaking2_objects").input);

  // Two right drops, then a wrong third one: the beaker empties, its saved list too.
  Pick();
  Drop("arom_red");
  EXPECT_EQ(entry()["beaker_content"], Json::array({"arom_red"}));
  EXPECT_EQ(Water(), 3);
  Drop("arom_yellow");
  Drop("oil");
  EXPECT_EQ(entry()["beaker_content"], Json::array());
  EXPECT_TRUE(Locked());
  Advance(1.01);
  EXPECT_FALSE(Locked());
  EXPECT_EQ(Water(), 0);

  // Red over the yellow bottle changes nothing; over the red one it empties the dropper.
  EXPECT_EQ(Release(Target("arom_red")), false);
  EXPECT_EQ(Release(Target("arom_yellow")), false);
  EXPECT_EQ(mg().board().DropperIngredient(), "arom_red");
  EXPECT_EQ(Release(Target("arom_red")), false);
  EXPECT_EQ(mg().board().DropperIngredient(), "");

  const char* recipe[] = {"arom_red", "arom_yellow", "arom_red", "arom_green", "arom_yellow", "arom_red",
                          "oil",      "alcohol",     "arom_red", "arom_green", "arom_green"};
  for (int n = 0; n < 10; ++n) Drop(recipe[n]);
  EXPECT_EQ(Water(), 30);
  Drop(recipe[10]);
  EXPECT_EQ(entry()["done"], 0);
  Advance(1.01);
  EXPECT_EQ(entry()["done"], 1);
  EXPECT_EQ(entry()["beaker_content"].size(), 10u);  // the winning drop is the won event's
  EXPECT_TRUE(O("spr_perfumemaking2_ladyasperfume2").input);
  EXPECT_FALSE(O("obj_perfumemaking2_objects").input);
  EXPECT_EQ(game.room.GetCurrent(), "mg_perfumemaking2");

  Tap("spr_perfumemaking2_bronzehook2");
  FinishSwitch();
  EXPECT_EQ(game.room.GetCurrent(), "mg_perfumemaking2");
  Tap("spr_perfumemaking2_ladyasperfume2");
  FinishSwitch();
  EXPECT_EQ(game.room.GetCurrent(), "rm_attic2");
  EXPECT_EQ(track()["get_ladyasperfume2"]["done"], 1);
  EXPECT_FALSE(Has("spr_attic2_perfumemaking2_ladyasperfume2"));
}

// The way back lies clear of the interface's buttons: a tap at its centre leaves for the attic.
TEST_F(Perfume, ATapOnTheWayBackLeadsToTheAttic) {
  Play();
  Goto("mg_perfumemaking2");
  const engine::Rect r = engine.scene.ScreenRect(O("grm_perfumemaking2_attic2"), true);
  EXPECT_EQ(engine.input.Tap(r.cx(), r.cy()), "grm_perfumemaking2_attic2");
  FinishSwitch();
  EXPECT_EQ(game.room.GetCurrent(), "rm_attic2");
}

// A finger that presses the dropper's stand takes the dropper up, and the same drag carries it into a bottle,
// where it fills and stays held.
TEST_F(Perfume, OneDragFromTheStandCarriesTheDropperIntoABottle) {
  Play();
  Goto("mg_perfumemaking2");
  PlaceBoth();
  const engine::Rect stand = engine.scene.ScreenRect(O("spr_perfumemaking2_dropper_clk"), true);
  const engine::Rect bottle = engine.scene.ScreenRect(O(Target("arom_red")), true);
  engine.input.Press(stand.cx(), stand.cy());
  for (int i = 1; i <= 20; ++i)
    engine.input.Move(stand.cx() + (bottle.cx() - stand.cx()) * i / 20,
                      stand.cy() + (bottle.cy() - stand.cy()) * i / 20);
  engine.input.Release(bottle.cx(), bottle.cy());
  EXPECT_EQ(mg().board().DropperIngredient(), "arom_red");
  EXPECT_TRUE(engine.scene.HitTest(kDropper, Target("arom_red")));
  EXPECT_FALSE(O("spr_perfumemaking2_dropper_clk").input);
  // Held where the finger left it, the dropper goes on to the beaker with the next drag.
  EXPECT_EQ(Release("obj_perfumemaking2_beaker"), false);
  Advance(1.01);
  EXPECT_EQ(entry()["beaker_content"], Json::array({"arom_red"}));
}

TEST_F(Perfume, TheDropperGoesBackAndASavedMixGoesOnAfterAReload) {
  Play();
  Goto("mg_perfumemaking2");
  PlaceBoth();
  // Empty over the beaker, or filled over bare table: back on the table, still holding what it held.
  Pick();
  EXPECT_EQ(Release("obj_perfumemaking2_beaker"), true);
  EXPECT_TRUE(O("spr_perfumemaking2_dropper_clk").input);
  Pick();
  EXPECT_EQ(Release(Target("oil")), false);
  EXPECT_EQ(engine.input.DragDrop(kDropper, 700, 600), true);
  EXPECT_EQ(mg().board().DropperIngredient(), "oil");
  Pick();
  EXPECT_EQ(Release(Target("oil")), false);  // emptied
  for (const char* id : {"arom_red", "arom_yellow", "arom_red", "arom_green", "arom_yellow", "arom_red"}) Drop(id);
  EXPECT_EQ(engine.input.DragDrop(kDropper, 700, 600), true);

  Goto("rm_attic2");
  Reload();
  Goto("mg_perfumemaking2");
  EXPECT_EQ(Water(), 18);
  EXPECT_EQ(mg().board().Beaker().size(), 6u);
  EXPECT_EQ(panel.info_shows, 2);
  Pick();
  Drop("oil");
  EXPECT_EQ(entry()["beaker_content"].size(), 7u);

  mg().Reset();
  EXPECT_EQ(entry()["beaker_content"], Json::array());
  EXPECT_EQ(Water(), 0);
  // A reset with the dropper filled and put down empties it too.
  Advance(1.2);
  EXPECT_EQ(engine.input.DragDrop(kDropper, 700, 600), true);
  Pick();
  EXPECT_EQ(Release(Target("alcohol")), false);
  EXPECT_EQ(engine.input.DragDrop(kDropper, 700, 600), true);
  ASSERT_EQ(mg().board().DropperIngredient(), "alcohol");
  mg().Reset();
  Advance(0.5);
  EXPECT_EQ(mg().board().DropperIngredient(), "");
  EXPECT_EQ(O("spr_perfumemaking2_dropper_fill").picture, "");
  mg().Skip();
  Advance(1.01);
  EXPECT_EQ(entry()["done"], 1);
  EXPECT_EQ(game.room.GetCurrent(), "mg_perfumemaking2");
}

// ---- the fight ----

using game::ChipCell;
using game::FightBoard;
using Fight = game::MgFightwithladya2;

class Chips : public Level2Scenes {
 protected:
  void SetUp() override {
    Level2Scenes::SetUp();
    With("mg_fightwithladya2", {"opn_fightwithladya2", "win_fightwithladya2"});
  }
  Json& entry() { return track()["win_fightwithladya2"]; }
  Fight& mg() { return *engine.modules.Get<Fight>("mg_fightwithladya2"); }
  // Enters a fight saved with this field (rows of six kinds) and these counters.
  void EnterSaved(const Json& field, const Json& count) {
    Play();
    track()["win_fightwithladya2"] = {{"done", 0}, {"start", 1}, {"field", field}, {"count", count}};
    Reload();
    Goto("mg_fightwithladya2");
  }
  // A chain dragged from one chip to another in a straight line, released there.
  void Drag(ChipCell from, ChipCell to) {
    const engine::Rect r = engine.scene.ScreenRect(O(Fight::Holder(to)), true);
    engine.input.DragDrop(Fight::Handle(from), r.cx(), r.cy());
  }
  double Bar(int k) { return O("spr_fightwithladya2_counter_fill_" + std::to_string(k)).sy; }
  int LitChips() {
    int n = 0;
    for (int r = 1; r <= 5; ++r)
      for (int c = 1; c <= 6; ++c)
        n += O("spr_fightwithladya2_item_" + std::to_string(r) + "_" + std::to_string(c) + "_light").alpha == 1;
    return n;
  }
  // A chain of the kind in the first row, another of kind 2 in the last one that keeps the field playable.
  static Json Field(int first_row_kind) {
    Json f = Json::array();
    f.push_back(Json::array({first_row_kind, first_row_kind, first_row_kind, 2, 3, 2}));
    f.push_back(Json::array({4, 5, 6, 4, 5, 6}));
    f.push_back(Json::array({2, 3, 2, 3, 2, 3}));
    f.push_back(Json::array({5, 6, 4, 5, 6, 4}));
    f.push_back(Json::array({2, 2, 2, 3, 6, 3}));
    return f;
  }
};

TEST_F(Chips, TheSameSeedDrawsTheSameFieldAndEveryDrawIsPlayable) {
  Play();
  Goto("mg_fightwithladya2");
  EXPECT_EQ(entry()["start"], 1);
  EXPECT_TRUE(FightBoard::IsValidField(mg().board().field()));
  EXPECT_EQ(entry()["count"], Json::array({0, 0, 0, 0, 0, 0}));
  EXPECT_FALSE(O("grm_fightwithladya2_anothersource2").input);  // no way out before the win
  engine.random.Seed(11);
  mg().Reset();
  const Json first = entry()["field"];
  engine.random.Seed(11);
  mg().Reset();
  EXPECT_EQ(entry()["field"], first);
  EXPECT_TRUE(FightBoard::IsValidField(mg().board().field()));
}

TEST_F(Chips, AScoredChainSavesAndAReloadReturnsToTheLastSave) {
  EnterSaved(Field(5), Json::array({0, 0, 0, 0, 3, 0}));
  EXPECT_DOUBLE_EQ(Bar(5), 0.2);
  // Two chips are no chain: nothing changes.
  Drag({1, 1}, {1, 2});
  EXPECT_FALSE(Locked());
  EXPECT_EQ(mg().board().Count(5), 3);
  EXPECT_EQ(LitChips(), 0);
  // Three: input locked for the scoring, the bar runs from where it stood after half a second.
  Drag({1, 1}, {1, 3});
  EXPECT_TRUE(Locked());
  EXPECT_EQ(LitChips(), 3);
  Advance(0.51);
  EXPECT_NEAR(Bar(5), 0.2, 0.01);
  Advance(0.3);
  EXPECT_DOUBLE_EQ(Bar(5), 0.4);
  EXPECT_EQ(LitChips(), 0);
  Advance(0.2);
  EXPECT_FALSE(Locked());
  EXPECT_EQ(entry()["count"], Json::array({0, 0, 0, 0, 6, 0}));
  const Json saved = entry()["field"];
  EXPECT_EQ(saved[1], Field(5)[1]);  // only the scored chips were drawn anew

  Goto("rm_anothersource2");
  Reload();
  Goto("mg_fightwithladya2");
  EXPECT_EQ(entry()["field"], saved);
  EXPECT_EQ(mg().board().Count(5), 6);
  EXPECT_DOUBLE_EQ(Bar(5), 0.4);
}

// While a chain is dragged, the line that leaves a chip is turned towards the next chip of the chain, in each of
// the eight directions: its own x axis points from the chip's holder at the next one's.
TEST_F(Chips, EachChainLinePointsAtTheNextChip) {
  Json field = Field(5);
  for (int r = 2; r <= 4; ++r)
    for (int c = 2; c <= 4; ++c) field[r - 1][c - 1] = 1;
  EnterSaved(field, Json::array({0, 0, 0, 0, 0, 0}));
  const ChipCell from{3, 3};
  const engine::Point at = engine.scene.ToScreen(O(Fight::Holder(from)), {0, 0});
  for (int dr = -1; dr <= 1; ++dr)
    for (int dc = -1; dc <= 1; ++dc) {
      if (dr == 0 && dc == 0) continue;
      const ChipCell to{from.row + dr, from.col + dc};
      SCOPED_TRACE(std::to_string(to.row) + "," + std::to_string(to.col));
      engine::Object& handle = O(Fight::Handle(from));
      engine.scene.Fire(handle.name, engine::Trigger::DragStart, at.x, at.y);
      // The finger carries the handle onto the next chip.
      const auto p = FightBoard::CellPos(to);
      handle.x = p[0];
      handle.y = p[1];
      engine.scene.Fire(handle.name, engine::Trigger::DragMove, 0, 0);
      ASSERT_EQ(mg().board().Chain().size(), 2u);
      const engine::Object& line = O("obj_fightwithladya2_item_line_3_3");
      ASSERT_TRUE(line.visible);
      const engine::Point next = engine.scene.ToScreen(O(Fight::Holder(to)), {0, 0});
      EXPECT_LT(AngleBetween(DrawnAxis(engine.scene, line, {1, 0}), Towards(at, next)), 0.05);
      engine.scene.Fire(handle.name, engine::Trigger::Drop, 0, 0);
      EXPECT_FALSE(line.visible);
    }
}

TEST_F(Chips, TheChainThatFillsTheLastOfKindsFourToSixWinsTheFight) {
  EnterSaved(Field(6), Json::array({0, 0, 0, 15, 15, 12}));
  Drag({1, 1}, {1, 3});
  Advance(1.01);
  EXPECT_TRUE(Locked());  // the win animation
  EXPECT_EQ(entry()["done"], 0);
  Advance(0.31 + 2.01);
  EXPECT_EQ(entry()["done"], 1);
  FinishSwitch();
  EXPECT_EQ(game.room.GetCurrent(), "rm_anothersource2");
  EXPECT_FALSE(Locked());
}

// The loss restarts the fight 1.5 s on while the field is still faded: a drag begun once input came back is
// ended, so nothing of the old field scores on the new one.
TEST_F(Chips, ALostFightRestartsAndEndsADragStillHeld) {
  EnterSaved(Field(1), Json::array({14, 15, 15, 9, 9, 9}));
  Drag({1, 1}, {1, 3});
  Advance(1.01);
  EXPECT_TRUE(Locked());
  Advance(1.05);  // Ladya's attack is over: input is back before the restart
  EXPECT_FALSE(Locked());
  engine.scene.Fire(Fight::Handle({2, 1}), engine::Trigger::DragStart);
  EXPECT_TRUE(mg().board().Dragging());
  EXPECT_EQ(LitChips(), 1);
  Advance(0.5);
  EXPECT_FALSE(mg().board().Dragging());
  EXPECT_EQ(LitChips(), 0);
  EXPECT_EQ(entry()["count"], Json::array({0, 0, 0, 0, 0, 0}));
  for (int k = 1; k <= 6; ++k) EXPECT_DOUBLE_EQ(Bar(k), 0) << k;
  EXPECT_TRUE(FightBoard::IsValidField(mg().board().field()));
  EXPECT_EQ(entry()["field"], Json(mg().board().field()));
  engine.scene.Fire(Fight::Handle({2, 1}), engine::Trigger::Drop);
  EXPECT_FALSE(Locked());
  EXPECT_EQ(entry()["done"], 0);
}

TEST_F(Chips, SkipFillsTheBarsAndWins) {
  Play();
  Goto("mg_fightwithladya2");
  mg().Skip();
  EXPECT_TRUE(Locked());
  Advance(0.16);
  for (int k = 4; k <= 6; ++k) EXPECT_DOUBLE_EQ(Bar(k), 1) << k;
  Advance(2.5);
  EXPECT_EQ(entry()["done"], 1);
  FinishSwitch();
  EXPECT_EQ(game.room.GetCurrent(), "rm_anothersource2");
}

}  // namespace
}  // namespace curio::test
