// What a tap reaches, one rule for a point and for a name: over every place, zone and close-up of every chapter,
// the post-game modes' rooms and scenes and the in-game options of a free-to-play phone, a grid of taps over the
// screen goes where the program's `shown` says each lies, and a tap by name on each object it lists reaches it.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "engine/bridge.hpp"
#include "game/levels/levelexp/rm_expeditionroom/rm_expeditionroom.hpp"
#include "game/levels/levelrpl/rm_replayroom/rm_replayroom.hpp"
#include "game/shell/chapters.hpp"
#include "support/reach_grid.hpp"
#include "support/scene_files.hpp"
#include "support/whole_game.hpp"

namespace curio::test {
namespace {

namespace req = engine::bridge_req;

struct GridPlatform {
  const char* platform;
  bool tablet;
};

class ReachGrid : public WholeGameTest {
 protected:
  void On(const GridPlatform& p) {
    engine.settings.platform = p.platform;
    engine.settings.tablet = p.tablet;
  }
  // A phone of the free-to-play economy, its ledger answering as the program's phone does.
  void FreeToPlayPhone() {
    On({"android", false});
    engine.settings.free_to_play = true;
    auto& b = UseScriptedBridge();
    engine::ScriptedBridge::Ledger ledger;
    ledger.energy = 1;
    b.UseLedger(ledger);
    b.SetAnswer(req::kCanStart, 1);
    b.SetAnswer(req::kUserId, "local");
    b.SetAnswer(req::kConsent, 1);
    b.SetAnswer(req::kTutorialSteps, 2);
  }
  // The chapter at its start with its openings behind, nothing playing over its places.
  void LoadQuiet(const StoryStart& c) {
    LoadChapterWith(c.level, c.start, OpeningRow);
    PutTaskCardAway();
  }
  // The zones of a chapter, each with the place it opens from, as the chapter's scene files hold them.
  std::vector<std::pair<std::string, std::string>> Zones(const std::string& level) {
    std::vector<std::pair<std::string, std::string>> out;
    const std::filesystem::path dir = std::filesystem::path(engine.settings.assets_dir) / "scenes" / "levels" / level;
    ForEachSceneFile(dir, [&](const std::filesystem::path&, const engine::Json& doc) {
      if (doc.is_discarded() || !doc.contains("objects")) return;
      std::string place;
      for (const auto& top : doc["objects"])
        if (const std::string name = top.value("name", ""); name.rfind("zz_", 0) != 0) place = name;
      std::vector<const engine::Json*> todo;
      for (const auto& top : doc["objects"]) todo.push_back(&top);
      while (!todo.empty()) {
        const engine::Json* o = todo.back();
        todo.pop_back();
        if (const std::string name = o->value("name", ""); name.rfind("zz_", 0) == 0) out.emplace_back(place, name);
        if (auto kids = o->find("children"); kids != o->end())
          for (const auto& kid : *kids) todo.push_back(&kid);
      }
    });
    std::sort(out.begin(), out.end());
    return out;
  }
  int Check(const std::string& where) { return ExpectGridAgreesWithShown(engine, where); }
  // A profile that won the whole game, started in a post-game mode's level.
  void StartMode(const char* level) {
    StartAtMenu();
    global()["progress"]["std"]["common"]["gamewin"] = true;
    global()["progress"]["ext"]["common"]["gamewin"] = true;
    EnterLevel(level);
  }
  void Press(const std::string& object) {
    engine.scene.Fire(object, engine::Trigger::Down);
    Advance(0.5);
  }
};

TEST_F(ReachGrid, EveryPlaceZoneAndCloseUpOfEveryChapter) {
  for (const GridPlatform& p : {GridPlatform{"pc", false}, GridPlatform{"android", false}}) {
    SCOPED_TRACE(p.platform);
    SetUp();
    On(p);
    int places = 0, zones = 0, closeups = 0;
    for (const StoryStart& c : kStoryStarts) {
      LoadQuiet(c);
      const std::vector<std::string> names = game.game.room_names;
      for (const std::string& place : names) {
        Go(place, 6);
        if (Room() != place) continue;  // a place the story has closed
        EXPECT_GT(Check(std::string(p.platform) + " " + place), 0);
        ++places;
      }
      for (const auto& [place, zone] : Zones(c.level)) {
        if (Room() != place) Go(place, 6);
        if (Room() != place) continue;
        game.cmn.GotoSubRoom(zone, {});
        Advance(0.8);
        if (game.cmn.current_zz != zone) continue;
        Check(std::string(p.platform) + " " + zone);
        game.cmn.CloseSubRoom(false);
        Advance(0.8);
        ++zones;
      }
      for (const std::string& item : game.chapters.Find(c.level)->DeployItems()) {
        game.int_.DeployInvShow(item);
        Advance(1);
        Check(std::string(p.platform) + " deploy_" + item);
        game.int_.DeployInvHide(false);
        Advance(1);
        ++closeups;
      }
    }
    EXPECT_GT(places, 50);
    EXPECT_GT(zones, 40);
    EXPECT_GT(closeups, 20);
  }
}

TEST_F(ReachGrid, ThePostGameModesRoomsAndScenes) {
  StartMode("levelexp");
  auto* hub = engine.modules.Get<game::RmExpeditionroom>(game::RmExpeditionroom::kName);
  ASSERT_NE(hub, nullptr);
  Check("the expedition's hub");
  const auto& rows = game::ExpeditionRows();
  for (std::size_t k = 1; k <= rows.size(); ++k) {
    const int page = static_cast<int>((k - 1) / 4) + 1, tile = static_cast<int>((k - 1) % 4) + 1;
    while (hub->page() != page) hub->ChangePage(1);
    hub->ButtonPlayRoom(tile);
    Advance(3);
    ASSERT_EQ(Room(), rows[k - 1].room);
    EXPECT_GT(Check(Room()), 0);
    Go(game::RmExpeditionroom::kName);
  }
  SetUp();
  StartMode("levelrpl");
  auto* replay = engine.modules.Get<game::RmReplayroom>(game::RmReplayroom::kName);
  ASSERT_NE(replay, nullptr);
  for (const char* kind : {"mgs", "hos"}) {
    const auto& list = std::string(kind) == "mgs" ? game::RmReplayroom::MgList() : game::RmReplayroom::HoList();
    for (const std::string& scene : list) {
      Press(std::string("obj_replayroom_button_") + kind);
      for (int guard = 0; guard < game::RmReplayroom::kCount && replay->Selected() != scene; ++guard)
        Press("obj_replayroom_button_next");
      Check("the replay's hub at " + scene);
      Press("obj_replayroom_button_play");
      Advance(6);
      ASSERT_EQ(Room(), scene);
      EXPECT_GT(Check("the replay's " + scene), 0);
      Go(game::RmReplayroom::kName);
    }
  }
}

// The in-game options of a free-to-play phone hang the energy and coins panels over the top of the screen, outside
// the window's frame: a finger opens the shop from them, and shown lists them.
TEST_F(ReachGrid, TheInGameOptionsOfAFreeToPlayPhone) {
  FreeToPlayPhone();
  LoadQuiet(kStoryStarts[0]);
  game.common.DialogWindowShow("options", "game", true);
  Advance(1);
  ASSERT_TRUE(engine.scene.Shown(engine.scene.At("wnd_dialog_options"), true));
  Check("the in-game options");
  for (const char* panel : {"obj_energy_panel", "obj_coins_panel"})
    EXPECT_EQ(game::WhyUnreachable(engine, panel), "") << panel;
}

}  // namespace
}  // namespace curio::test
