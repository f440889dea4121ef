// The storeroom: the first visit's zoom, a walk through the room by the hint with a save and load after every step,
// the statuettes in either order, the pickups the uses take on the way, the wooden ship's search restored from a
// save and won, and the room the goblet video darkened shown lit when it is entered again.
#include <set>

#include "game/levels/level2/rm_storeroom2/rm_storeroom2.hpp"
#include "tests/game/levels/level2/rooms2_fixture.hpp"

namespace curio::test {
namespace {

using engine::Json;
constexpr const char* kStoreroom2Room = "rm_storeroom2";
constexpr const char* kShip = "zz_woodenship2";
constexpr const char* kStoreroom2Win = "win_woodenship2ho";
const std::vector<std::string> kStoreroom2Parts = {kStoreroom2Room, "zz_boxeswithgoods2", kShip, "zz_electronicsafe2"};

class Storeroom2 : public Level2Rooms {
 protected:
  game::RmStoreroom2& room() { return *engine.modules.Get<game::RmStoreroom2>(kStoreroom2Room); }
  // The search's won dialog, closed as its button would.
  void CloseWonDialog() {
    if (!Done(kStoreroom2Win) || Holds("inv_pineconeweight2_2")) return;
    if (Has("obj_int_dialog_ho_button"))
      TapAt("obj_int_dialog_ho_button");
    else if (room().ship())
      room().ship()->WinEnd();
    Advance(1);
  }
  // Does what the hint points at as a player would: through the zone's gate, then a tap or a drop of a held item;
  // the ship's search by tapping each object the hint moves on to.
  void Act(const std::string& event, const Json& h) {
    GoToHinted(event, h, 1);
    if (HasFatalFailure()) return;
    const std::string type = h["type"];
    if (event == kStoreroom2Win) {
      for (int i = 0; i < 6 && !Done(kStoreroom2Win); ++i) {
        const std::string target = game.rules.hint[kStoreroom2Win]["clk_obj"];
        ASSERT_TRUE(Input(target)) << target;
        ASSERT_EQ(TapAt(target), target);
        Advance(2);
      }
      Advance(2);
      CloseWonDialog();
      EXPECT_TRUE(Holds("inv_pineconeweight2_2"));
    } else if (type == "use") {
      UseHinted(event, h);
    } else {
      TapHinted(event, h);
    }
    Advance(5);
  }
  // The three toys fitted and the search running with `found` finds, as a save made then holds it.
  void SavedSearch(int found) {
    DoneBefore(kStoreroom2Win);
    std::vector<int> task(6, 1);
    for (int i = 0; i < found; ++i) task[i] = 0;
    track()[kStoreroom2Win] =
        Json{{"done", 0}, {"start", 1}, {"found", found}, {"task", task}, {"marked", std::vector<int>(6, 0)}};
    EnterRoom(kStoreroom2Room);
  }
};

TEST_F(Storeroom2, TheFirstVisitZoomsUnderTheLockAndMarksTheVisitOnlyAtItsEnd) {
  LoadBefore("opn_storeroom2", kStoreroom2Room);
  EXPECT_TRUE(ui.locked);
  Advance(4.5);
  EXPECT_TRUE(Said("sub_storeroom2_annavoice_2"));
  EXPECT_NEAR(engine.scene.At(kStoreroom2Room).sx, 1.4, 0.01);
  EXPECT_TRUE(ui.locked);
  EXPECT_FALSE(Done("opn_storeroom2"));
  EXPECT_TRUE(tasks.empty());
  Advance(2.5);
  EXPECT_FALSE(ui.locked);
  EXPECT_TRUE(Done("opn_storeroom2"));
  EXPECT_EQ(tasks, std::vector<std::string>{"task_2_5"});
  EXPECT_TRUE(Said("bbt_storeroom2_annavoice_2_after"));
  EXPECT_DOUBLE_EQ(engine.scene.At(kStoreroom2Room).sx, 1.0);
  Reload();
  EXPECT_FALSE(ui.locked);
  EXPECT_EQ(tasks.size(), 1u);
}

// The hint leads from the first visit to the goblet; each of its targets takes the player's input at that moment,
// and a save after every step loads into the same scene. The code-cracking game's and the other store's steps are
// theirs: the walk marks them, as those modules would.
TEST_F(Storeroom2, TheHintWalksTheRoomToTheGobletAndEverySaveLoadsTheSameScene) {
  LoadBefore("opn_storeroom2", kStoreroom2Room, 7);
  WalkByRows(kStoreroom2Room, "get_keyboard2", "", [this](const auto& event, const Json& h) {
    Act(event, h);
    if (HasFatalFailure()) return false;
    EXPECT_TRUE(Done(event)) << event;
    if (event == "use_enchantedgloves2") return false;
    // The second safe part leads into the code-cracking game; the player comes back from it.
    if (game.room.GetCurrent() != kStoreroom2Room) {
      EXPECT_EQ(game.room.GetCurrent(), "mg_codecracking2") << event;
      game.common.GotoRoom(kStoreroom2Room, 0, false);
      Advance(2);
    }
    ExpectSameSceneAfterLoad(event, kStoreroom2Parts, [this] {
      Reload();
      GiveBack();
    });
    return true;
  });
  if (HasFatalFailure()) return;
  EXPECT_TRUE(Done("get_porcelaingoblet2"));
  for (const char* gate : {"gzz_storeroom2_boxeswithgoods2", "gzz_storeroom2_woodenship2",
                           "gzz_storeroom2_electronicsafe2", "gmg_storeroom2_codecracking2"})
    EXPECT_FALSE(Has(gate)) << gate;
  // The gloves took the goblet; its video has carried the player to the changed portal.
  EXPECT_TRUE(Done("see_storeroom2_porcelaingoblet2"));
  EXPECT_EQ(game.room.GetCurrent(), "rm_changedportal2");
}

// Either statuette may come first: the second plays the box's opening and frees the navigator and the third
// candle; both orders end in the same scene. The owl's place, tapped while the mouse is not placed, plays both
// idle animations.
TEST_F(Storeroom2, TheStatuettesOpenTheBoxInEitherOrder) {
  std::map<std::string, std::map<std::string, std::string>> ends;
  for (const auto& [first, second] :
       {std::pair{"owlstatuette2", "mousestatuette2"}, std::pair{"mousestatuette2", "owlstatuette2"}}) {
    SCOPED_TRACE(first);
    DoneBefore("use_owlstatuette2");
    Mark({"get_mousestatuette2"});
    EnterRoom(kStoreroom2Room);
    Zone("zz_boxeswithgoods2");
    if (std::string(first) == "owlstatuette2") {
      TapAt("obj_boxeswithgoods2_use_owlstatuette2");
      EXPECT_TRUE(engine.anim.FramesPlaying("anm_boxeswithgoods2_owlstatuette2_idle"));
      EXPECT_TRUE(engine.anim.FramesPlaying("anm_boxeswithgoods2_mousestatuette2_idle"));
      Advance(2);
    }
    EXPECT_EQ(DropOn("inv_" + std::string(first), "obj_boxeswithgoods2_use_" + std::string(first)), Json(true));
    Advance(3);
    EXPECT_FALSE(Input("spr_boxeswithgoods2_toynavigator2"));
    EXPECT_EQ(DropOn("inv_" + std::string(second), "obj_boxeswithgoods2_use_" + std::string(second)), Json(true));
    Advance(1.1);
    EXPECT_TRUE(ui.locked);
    Advance(3);
    EXPECT_FALSE(ui.locked);
    EXPECT_TRUE(Input("spr_boxeswithgoods2_toynavigator2"));
    EXPECT_TRUE(Input("spr_boxeswithgoods2_ritualcandle2_3"));
    ends[first] = Snapshot({kStoreroom2Room, "zz_boxeswithgoods2"});
  }
  EXPECT_EQ(Diff(ends["owlstatuette2"], ends["mousestatuette2"]), "");
}

// The navigator's use takes the keyboard still lying on the ship, and the handle's the mouse statuette still in
// the safe: one charge, the use's.
TEST_F(Storeroom2, AUseTakesTheFindStillLyingOnItsPlaceUncharged) {
  struct Case {
    const char* zone;
    const char* item;
    const char* taken;
  };
  for (const Case& c :
       {Case{kShip, "toynavigator2", "keyboard2"}, Case{"zz_electronicsafe2", "safehandle2", "mousestatuette2"}}) {
    SCOPED_TRACE(c.item);
    DoneBefore("use_" + std::string(c.item));
    track()["get_" + std::string(c.taken)] = Json{{"done", 0}, {"start", 0}};
    EnterRoom(kStoreroom2Room);
    Zone(c.zone);
    const std::string inv = "inv_" + std::string(c.item);
    if (!Holds(inv)) game.int_.InventoryItemAdd(inv, "", "", nullptr);
    gates.clear();
    EXPECT_EQ(DropOn(inv, "obj_" + std::string(c.zone).substr(3) + "_use_" + c.item), Json(true));
    EXPECT_EQ(gates, std::vector<std::string>{"use"});
    EXPECT_TRUE(Done("get_" + std::string(c.taken)));
    EXPECT_TRUE(Holds("inv_" + std::string(c.taken)));
    Advance(4);
    EXPECT_TRUE(Done("use_" + std::string(c.item)));
  }
}

// A save taken after three finds: the ship's zone shows the search again with those three gone and the hint on
// the fourth; the sixth find plays the ship's win, and the weight comes only when the won dialog is closed.
TEST_F(Storeroom2, TheShipsSearchComesBackFromASaveAndPaysTheWeightWhenItsDialogCloses) {
  SavedSearch(3);
  Zone(kShip);
  for (int i = 1; i <= 3; ++i) EXPECT_FALSE(Has("spr_woodenship2_obj" + std::to_string(i))) << i;
  EXPECT_TRUE(Input("spr_woodenship2_obj4"));
  EXPECT_EQ(game.rules.hint[kStoreroom2Win]["clk_obj"], "spr_woodenship2_obj4");
  for (int i = 4; i <= 6; ++i) {
    ASSERT_EQ(TapAt("spr_woodenship2_obj" + std::to_string(i)), "spr_woodenship2_obj" + std::to_string(i));
    Advance(2);
  }
  Advance(3);
  EXPECT_TRUE(Done(kStoreroom2Win));
  EXPECT_FALSE(Holds("inv_pineconeweight2_2"));
  CloseWonDialog();
  EXPECT_TRUE(Holds("inv_pineconeweight2_2"));
  EXPECT_FALSE(Has("gzz_storeroom2_woodenship2"));
  EXPECT_FALSE(Has("obj_woodenship2_mini_ho"));
}

// The goblet video darkens the room and carries the player on; the room entered again afterwards (by the cheat
// list, or the expedition) is shown lit.
TEST_F(Storeroom2, TheRoomTheGobletVideoDarkenedIsLitWhenEnteredAgain) {
  LoadBefore("see_storeroom2_porcelaingoblet2", kStoreroom2Room);
  for (int i = 0; i < 200 && game.room.GetCurrent() == kStoreroom2Room; ++i) Advance(0.5);
  EXPECT_TRUE(Done("see_storeroom2_porcelaingoblet2"));
  EXPECT_EQ(game.room.GetCurrent(), "rm_changedportal2");
  EXPECT_EQ(engine.scene.At(kStoreroom2Room).r, 0);
  game.common.GotoRoom(kStoreroom2Room, 0, false);
  Advance(2);
  EXPECT_EQ(game.room.GetCurrent(), kStoreroom2Room);
  EXPECT_EQ(engine.scene.At(kStoreroom2Room).r, 1);
}

}  // namespace
}  // namespace curio::test
