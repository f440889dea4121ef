// The diligent student: three objects wait for a tool of the scene (the shovel and the brush dropped on their
// places, the torch held over the candle), the twelfth find opens the door to the ring and the scene's own
// panel, the ring wins through the won dialog with Richard's ring, and a saved game keeps tools and finds.
#include <string>
#include <vector>

#include "game/levels/levelext/ho_diligentstudent4/ho_diligentstudent4.hpp"
#include "game/widgets/panel_items.hpp"
#include "scenesext_fixture.hpp"

namespace curio::test {
namespace {

class Diligentstudent4 : public LevelextScenes {
 protected:
  static constexpr double kStudentUse = 1.1;  // a use animation and its end
  void SetUp() override {
    LevelextScenes::SetUp();
    With("ho_diligentstudent4", {"opn_diligentstudent4", "win_diligentstudent4"});
  }
  static std::string Obj(const std::string& t) { return "spr_diligentstudent4_" + t; }
  static std::string Tool(const std::string& t) { return "spr_diligentstudent4_interactive_" + t; }
  Json& entry() { return track()["win_diligentstudent4"]; }
  int Unmarked(const std::string& t) { return entry()["unmark"][t]["done"].get<int>(); }
  bool FoundTask(const std::string& t) {
    for (const Json& r : entry()["found"])
      if (r["task"] == t) return true;
    return false;
  }
  void Find(const std::string& t) { EXPECT_EQ(Tap(Obj(t)), Obj(t)) << t; }
  void UseTools() {
    EXPECT_EQ(engine.input.DragDropOn(Tool("shovel"), "obj_diligentstudent4_shovel_use"), Json(true));
    Advance(kStudentUse);
    EXPECT_EQ(engine.input.DragDropOn(Tool("brush"), "obj_diligentstudent4_palette_use"), Json(true));
    Advance(kStudentUse);
    engine.input.DragDropOn(Tool("torch"), "obj_diligentstudent4_torch_use");
    Advance(kStudentUse);
  }
  const std::vector<std::string> plain = {"carriage", "pennant",    "picture", "hat",  "chest",
                                          "armor",    "caskofwine", "raven",   "sword"};
};

TEST_F(Diligentstudent4, ToolsUncoverTheirObjectsAndTheRingWinsWithItsReward) {
  Play();
  RecordAdds();
  Goto("ho_diligentstudent4");
  ASSERT_EQ(panel.tasks.size(), 13u);
  EXPECT_EQ(panel.tasks[0]["marked"], 1);
  EXPECT_EQ(panel.tasks[0]["hint"][0], Json::array({Tool("shovel"), "obj_diligentstudent4_shovel_use"}));
  EXPECT_EQ(panel.tasks[2]["marked"], 0);
  EXPECT_EQ(panel.tasks[12]["name"], "tsk_diligentstudent4_ring");
  // The standard rows show until the ring does.
  EXPECT_EQ(O("obj_int_taskpanel").alpha, 1);
  EXPECT_EQ(Tap(Obj("skull")), "");
  EXPECT_FALSE(In(Obj("heart")));

  // A tool let go away from its place goes back with its shadow; the brush is not tried on the shovel's place.
  EXPECT_EQ(engine.input.DragDrop(Tool("shovel"), 700, 300), Json(false));
  EXPECT_EQ(engine.scene.ParentName(Tool("shovel")), "obj_diligentstudent4_interactive");
  EXPECT_EQ(O(Tool("shovel") + "_shadow").alpha, 1);
  EXPECT_EQ(engine.input.DragDropOn(Tool("brush"), "obj_diligentstudent4_shovel_use"), Json(false));
  EXPECT_EQ(Unmarked("skull"), 0);

  UseTools();
  EXPECT_EQ(Unmarked("skull"), 1);
  EXPECT_EQ(Unmarked("heart"), 1);
  EXPECT_EQ(Unmarked("candlestick"), 1);
  EXPECT_FALSE(Has(Tool("shovel")));
  EXPECT_TRUE(Has(Tool("torch")));
  EXPECT_FALSE(O(Tool("torch")).input);
  EXPECT_FALSE(Locked());
  for (const char* t : {"skull", "heart", "candlestick"}) Find(t);
  for (const std::string& t : plain) Find(t);
  EXPECT_FALSE(In("spr_diligentstudent4_obj_win"));
  Advance(1.1);
  EXPECT_TRUE(In("spr_diligentstudent4_obj_win"));
  EXPECT_EQ(O("obj_int_taskpanel").alpha, 0);
  EXPECT_EQ(engine.scene.ParentName("obj_diligentstudent4_panel"), "int_taskpanel_impl");
  Find("obj_win");
  EXPECT_EQ(entry()["done"], 1);
  EXPECT_EQ(entry()["found"][12]["task"], "ring");
  WinAndReturn();
  EXPECT_EQ(added, (std::vector<std::string>{"inv_richardsring4"}));
  EXPECT_EQ(game.room.GetCurrent(), "rm_ladyashouse4");
  EXPECT_FALSE(Locked());
}

TEST_F(Diligentstudent4, TheTorchIsUsedOverTheCandleWithoutADrop) {
  Play();
  Goto("ho_diligentstudent4");
  // Carried past the candle's place to a far point: the use starts on the way and the drag ends there.
  const engine::Rect r = engine.scene.ScreenRect(O("obj_diligentstudent4_torch_use"), true);
  engine.input.DragDrop(Tool("torch"), r.cx() - 100, r.cy() - 100);
  EXPECT_EQ(Unmarked("candlestick"), 1);
  EXPECT_TRUE(Locked());
  Advance(kStudentUse);
  EXPECT_FALSE(Locked());
  EXPECT_TRUE(In(Obj("candlestick")));
  EXPECT_EQ(O("anm_diligentstudent4_static_candle").alpha, 1);
  EXPECT_EQ(engine.scene.ParentName("anm_diligentstudent4_fx_cadle_fire"), "anm_diligentstudent4_static_candle");
  EXPECT_TRUE(panel.tasks[6]["hint"].size() == 2);
}

TEST_F(Diligentstudent4, ASavedGameKeepsTheToolsUsedTheFindsAndTheOpenDoor) {
  Play();
  Goto("ho_diligentstudent4");
  EXPECT_EQ(engine.input.DragDropOn(Tool("shovel"), "obj_diligentstudent4_shovel_use"), Json(true));
  Advance(kStudentUse);
  Find("carriage");
  Advance(1.1);
  Goto("rm_ladyashouse4");
  Reload();
  Goto("ho_diligentstudent4");
  EXPECT_TRUE(In(Obj("skull")));
  EXPECT_FALSE(Has(Tool("shovel")));
  EXPECT_EQ(O("anm_diligentstudent4_use_shovel").alpha, 1);
  EXPECT_FALSE(Has(Obj("carriage")));
  EXPECT_EQ(panel.tasks[0]["marked"], 0);
  EXPECT_EQ(panel.tasks[1]["marked"], 1);
  EXPECT_FALSE(In(Obj("heart")));

  // The rest, then the door open at the next entry.
  EXPECT_EQ(engine.input.DragDropOn(Tool("brush"), "obj_diligentstudent4_palette_use"), Json(true));
  Advance(kStudentUse);
  engine.input.DragDropOn(Tool("torch"), "obj_diligentstudent4_torch_use");
  Advance(kStudentUse);
  for (const char* t : {"skull", "heart", "candlestick"}) Find(t);
  for (const std::string& t : plain)
    if (t != "carriage") Find(t);
  Advance(1.1);
  Goto("rm_ladyashouse4");
  Reload();
  Goto("ho_diligentstudent4");
  EXPECT_TRUE(In("spr_diligentstudent4_obj_win"));
  EXPECT_EQ(O("obj_int_taskpanel").alpha, 0);
  EXPECT_FALSE(Has(Tool("brush")));
  EXPECT_FALSE(O(Tool("torch")).input);
}

TEST_F(Diligentstudent4, TheHintOffersOnlyWhatCanBeDoneNow) {
  Play();
  Goto("ho_diligentstudent4");
  auto offered = [this] {
    game::panel_items::HintChoice choice;
    for (const Json& row : panel.tasks)
      if (!FoundTask(row["name"].get<std::string>().substr(std::string("tsk_diligentstudent4_").size())))
        game::panel_items::Offer(engine, row["hint"], choice);
    std::vector<std::string> out;
    for (const Json* c : choice.candidates) out.push_back((*c)[0].get<std::string>());
    return out;
  };
  for (const std::string& o : offered()) EXPECT_TRUE(In(o)) << o;
  EXPECT_EQ(offered().size(), 12u);  // three tools and nine plain objects; the ring is not shown yet
  engine.input.DragDropOn(Tool("torch"), "obj_diligentstudent4_torch_use");
  Advance(kStudentUse);
  for (const std::string& o : offered()) {
    EXPECT_TRUE(In(o)) << o;
    EXPECT_NE(o, Tool("torch"));
  }
}

TEST_F(Diligentstudent4, ReplayRebuildsThroughTheReplayRoom) {
  rooms.push_back("rm_replayroom");
  Play();
  game.prg.current = "rpl";
  global()["currentprogress"] = "rpl";
  global()["progress"]["rpl"] = track();
  Goto("ho_diligentstudent4");
  EXPECT_EQ(replay_asked, (std::vector<std::string>{"ho_diligentstudent4"}));
}

}  // namespace
}  // namespace curio::test
