/*
 * Starts the game through the shared fixture and checks what the start leaves behind: keys in the
 * profile's globals, filled function members, and the cursor table. Values planted before a start
 * show which keys it overwrites, and a second start shows what is kept or numbered afresh. The
 * energy check is driven by answers scripted on the bridge, and the device tests by settings
 * changed after the start.
 */
#include "game/shell/cursors.hpp"
#include "support/game_fixture.hpp"

namespace curio::test {
namespace {

using engine::Json;

class CmnHub : public GameTest {};

TEST_F(CmnHub, InitWritesTheEveryStartKeys) {
  global()["skip_count"] = 7;
  global()["openho"] = Json{{"open_status", "opened"}};
  Start();
  const Json& g = global();
  // The fallback of -1 makes a missing key fail as well as a wrong one.
  for (const char* key : {"energy_count", "skip_count", "coins_count", "ho_hint_use", "level", "level1_progress_count",
                          "levelext_progress_count"})
    EXPECT_EQ(g.value(key, -1), 0) << key;
  EXPECT_EQ(g["first_purchase_free"], true);
  EXPECT_EQ(g["last_energy_event"], "menu");
  // The record planted as opened is replaced by an empty object, not merged.
  EXPECT_EQ(g["openho"], Json::object());
  EXPECT_EQ(g["ho_and_mg"], Json::object());
  EXPECT_EQ(g["gamemode"], 1);
  EXPECT_EQ(g["achievements"]["count"]["win_ho"], 0);
  EXPECT_TRUE(rules().IsSubscribersIncluded());

  // The first free offer is armed once per profile: a start does not arm it again.
  global()["first_purchase_free"] = false;
  Start();
  EXPECT_EQ(global()["first_purchase_free"], false);
}

TEST_F(CmnHub, InitFillsTheShellsMembers) {
  Start();
  const game::Cmn& c = game.cmn;
  // The members are callable slots that test false while empty, so one unfilled slot fails its
  // whole line.
  EXPECT_TRUE(c.SetEventDone && c.IsEventDone && c.SetEventStart && c.IsEventStart);
  EXPECT_TRUE(c.AddSubscriber && c.CallEventHandler && c.StampedLogTrace);
  EXPECT_TRUE(c.GotoSubRoom && c.CloseSubRoom && c.CheckZz && c.IsAllEventsDoneZz);
  EXPECT_TRUE(c.WaitAndRun && c.DelayFunc && c.CubicInterpolation && c.ObjDelete && c.ObjFade && c.FindIndex);
  EXPECT_TRUE(c.GetPositionObject && c.CopyArray && c.ShowHideMmg && c.BinSearch && c.GetObjectName);
  EXPECT_TRUE(c.DialogWindowShow && c.AnimPlay && c.FreeHo && c.GetObjectSfx && c.UseItem);
  // Only the leading part up to the first underscore is cut; the later underscore stays.
  EXPECT_EQ(c.GetObjectName("gzz_policestation1_researchplace1"), "policestation1_researchplace1");
  // A member whose concern is absent answers its default.
  game::Cmn empty;
  EXPECT_FALSE(empty.MiniGameHide("lock1"));
  EXPECT_EQ(empty.GetSecretroomFinalObject(), "");
}

TEST_F(CmnHub, CursorsAreNumberedFromZeroAtEveryStart) {
  Start();
  Start("menu");
  // Two starts have run by now. Numbering that went on from the first would leave 44 cursors, or
  // ids above 21.
  EXPECT_EQ(engine.cursor.Count(), 22u);
  EXPECT_EQ(common().state.cursors.at("CURSOR_DEFAULT"), game::CURSOR_DEFAULT);
  EXPECT_EQ(common().state.cursors.at("CURSOR_HAND"), 4);
  EXPECT_EQ(common().state.cursors.at("SPELL_HEAL"), 21);
  ASSERT_NE(engine.cursor.Find(game::CURSOR_DEFAULT), nullptr);
  EXPECT_EQ(engine.cursor.Find(game::CURSOR_DEFAULT)->picture, "assets/interface/cursors/cursor");
  EXPECT_EQ(engine.cursor.Find(game::CURSOR_DEFAULT)->system_id, 2);
  EXPECT_EQ(engine.cursor.Find(game::SPELL_HEAL)->picture, "assets/interface/cursors/cursor_spells/anm_cursor4");
  EXPECT_EQ(common().GetCheaterLevelNumByLevelName("levelext"), "4");
  // One letter away from a real level: an unknown name gives an empty string, not a guess.
  EXPECT_EQ(common().GetCheaterLevelNumByLevelName("levelexp"), "");
}

// A balance that is already set is kept. From 0, the record's type value wins; without it a
// capacity of 300 or 1 gives 3, and another such as 500 gives 1.
TEST_F(CmnHub, CheckEnergyBalance) {
  struct Case {
    std::optional<int> before;
    Json record;
    int after;
    const char* line;
  };
  // In the first row a capacity of 300 would also lead to 3, so only the empty log shows that the
  // record was not used.
  const Case cases[] = {
      {3, Json{{"barCapacity", 300}}, 3, nullptr},
      {0, Json{{"type", {{"value", 2}}}}, 2, "Отработал все четко"},
      {0, Json{{"barCapacity", 300}}, 3, "Отработал через костыль с barCapacity = 300"},
      {0, Json{{"barCapacity", 1}}, 3, "Отработал через костыль с barCapacity = 1"},
      {0, Json{{"barCapacity", 500}}, 1, "Отработал по умолчанию = 1"},
  };
  UseScriptedBridge();
  Start();
  for (const Case& c : cases) {
    bridge().SetAnswer("ledger.balance", c.record);
    rules().balance_type = c.before;
    // Drops the lines of the start and of the previous row, which would otherwise satisfy or spoil
    // the log checks below.
    engine.log.Clear();
    rules().CheckEnergyBalance();
    EXPECT_EQ(rules().balance_type, c.after) << c.record.dump();
    if (c.line)
      EXPECT_TRUE(LogHas(c.line)) << c.line;
    else
      EXPECT_TRUE(engine.log.Lines().empty());
  }
}

TEST_F(CmnHub, PortTableDeviceTests) {
  Start();
  const engine::Object& root = engine.scene.At(engine::Scene::kInterface);
  EXPECT_FALSE(game.port.checkIphoneX());
  EXPECT_EQ(root.sx, 1);
  EXPECT_EQ(root.x, 0);
  EXPECT_EQ(game.port.inDevices(), 0);
  // The device answers follow the settings at the time of the call; no new start is needed.
  engine.settings.platform = "ios";
  engine.settings.device_model = "iPhone X";
  EXPECT_TRUE(game.port.checkIphoneX());
  EXPECT_EQ(game.port.isPortable(), 1);
  EXPECT_EQ(game.port.ios_lang, "en");
}

}  // namespace
}  // namespace curio::test
