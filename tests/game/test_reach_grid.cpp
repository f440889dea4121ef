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
#include "game/shell/module.hpp"
#include "game/shell/track.hpp"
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

// How many states of each kind a walk checked.
struct GridSeen {
  int places = 0, zones = 0, closeups = 0;
};

class ReachGrid : public WholeGameTest {
 protected:
  void EveryPlace(const StoryStart& c, const std::string& where, GridSeen& seen);
  void On(const GridPlatform& p) {
    engine.settings.platform = p.platform;
    engine.settings.tablet = p.tablet;
  }
  // A phone of the free-to-play economy, its ledger answering as the program's phone does.
  void FreeToPlayPhone() {
    On({"android", false});
    engine::ScriptedBridge::Ledger ledger;
    ledger.energy = 1;
    UseFreeToPlayPhone(ledger);
  }
  // The chapter at its start with its openings behind, nothing playing over its places.
  void LoadQuiet(const StoryStart& c) {
    LoadChapterWith(c.level, c.start, OpeningRow);
    PutTaskCardAway();
  }
  // The zones of a chapter, each with the place it opens from, as the chapter's scene files hold them.
  std::vector<std::pair<std::string, std::string>> Zones(const std::string& level) {
    return SceneZones(engine.settings.assets_dir, level);
  }
  int Check(const std::string& where) { return ExpectGridAgreesWithShown(engine, where); }
  // A profile that won the whole game, started in a post-game mode's level.
  void StartMode(const char* level) {
    StartAtMenuGameWon();
    EnterLevel(level);
  }
  void Press(const std::string& object) {
    engine.scene.Fire(object, engine::Trigger::Down);
    Advance(0.5);
  }
};

// Every place of the chapter, each zone its scene files hold and each close-up of its deploy items, as they stand
// now; `where` heads the states' names.
void ReachGrid::EveryPlace(const StoryStart& c, const std::string& where, GridSeen& seen) {
  const std::vector<std::string> names = game.game.room_names;
  for (const std::string& place : names) {
    Go(place, 6);
    if (Room() != place) continue;  // a place the story has closed
    EXPECT_GT(Check(where + " " + place), 0);
    ++seen.places;
  }
  for (const auto& [place, zone] : Zones(c.level)) {
    if (Room() != place) Go(place, 6);
    if (Room() != place) continue;
    game.cmn.GotoSubRoom(zone, {});
    Advance(0.8);
    if (game.cmn.current_zz != zone) continue;
    Check(where + " " + zone);
    game.cmn.CloseSubRoom(false);
    Advance(0.8);
    ++seen.zones;
  }
  for (const std::string& item : game.chapters.Find(c.level)->DeployItems()) {
    game.int_.DeployInvShow(item);
    Advance(1);
    Check(where + " deploy_" + item);
    game.int_.DeployInvHide(false);
    Advance(1);
    ++seen.closeups;
  }
}

class ReachGridOn : public ReachGrid, public testing::WithParamInterface<GridPlatform> {};

TEST_P(ReachGridOn, EveryPlaceZoneAndCloseUpOfEveryChapter) {
  const GridPlatform& p = GetParam();
  const std::string where = std::string(p.platform) + (p.tablet ? " tablet" : "");
  On(p);
  GridSeen seen;
  for (const StoryStart& c : kStoryStarts) {
    LoadQuiet(c);
    EveryPlace(c, where, seen);
  }
  EXPECT_GT(seen.places, 50);
  EXPECT_GT(seen.zones, 40);
  EXPECT_GT(seen.closeups, 20);
}

// With every row done but the wins, what the story frees stands in the places too.
TEST_F(ReachGrid, EveryPlaceAndZoneLaterInTheStory) {
  GridSeen seen;
  for (const StoryStart& c : kStoryStarts) {
    LoadQuiet(c);
    std::vector<std::string> done;
    for (const std::string& row : Rows())
      if (row.rfind("win_", 0) != 0) done.push_back(row);
    LoadChapter(c.level, c.start, done);
    PutTaskCardAway();
    EveryPlace(c, "later", seen);
  }
  EXPECT_GT(seen.places, 50);
  EXPECT_GT(seen.zones, 30);
}

// Stages along each chapter's story, every eighth of its rows: the save stands before the row, in the room that
// owns it, which is checked with each zone whose gate stands there.
TEST_F(ReachGrid, RoomsAndZonesAtStagesAlongEveryStory) {
  int stages = 0;
  for (const StoryStart& c : kStoryStarts) {
    const game::Chapter* chapter = game.chapters.Find(c.level);
    ASSERT_NE(chapter, nullptr);
    const auto& rows = chapter->progress_rows();
    for (size_t k = rows.size() / 8; k < rows.size(); k += rows.size() / 8) {
      const std::string room = rows[k].owner;
      if (room.rfind("rm_", 0) != 0) continue;
      std::vector<std::string> done;
      for (size_t i = 0; i < k; ++i) done.push_back(rows[i].event);
      LoadChapter(c.level, room, done);
      PutTaskCardAway();
      if (Room() != room) continue;  // a room the story leaves before this row
      const std::string where = rows[k].event + " in " + room;
      EXPECT_GT(Check("before " + where), 0);
      for (const auto& [place, zone] : Zones(c.level)) {
        if (place != room || !engine.scene.Exists("gzz_" + game::ShortName(room) + "_" + game::ShortName(zone)))
          continue;
        game.cmn.GotoSubRoom(zone, {});
        Advance(0.8);
        if (game.cmn.current_zz != zone) continue;
        Check("before " + rows[k].event + " in " + zone);
        game.cmn.CloseSubRoom(false);
        Advance(0.8);
      }
      ++stages;
    }
  }
  EXPECT_GT(stages, 12);
}

// An open note's shield hands presses on, an open guide takes them all, a scene's won dialog and a won mini-game
// stand over their places.
TEST_F(ReachGrid, OpenNotesTheGuideWonDialogsAndWonMiniGames) {
  int notes = 0, won = 0;
  for (const StoryStart& c : kStoryStarts) {
    LoadQuiet(c);
    game.interface.widgets.strategy_guide.Show(-1);
    Advance(1);
    Check(std::string(c.level) + " the open guide");
    game.interface.widgets.strategy_guide.Hide();
    Advance(1);
    for (const SceneNote& note : SceneNotes(engine.settings.assets_dir, c.level)) {
      Go(note.place);
      if (Room() != note.place) continue;
      if (!note.zone.empty()) {
        game.cmn.GotoSubRoom(note.zone, {});
        Advance(0.6);
      }
      game.cmn.NoteScale({note.small}, false, std::nullopt, std::nullopt);
      Advance(0.5);
      PutTaskCardAway();
      Check(note.big + " open");
      game.cmn.NoteScaleEndAll(true);
      Advance(0.5);
      ++notes;
    }
    const std::vector<std::string> places = game.game.room_names;
    for (const std::string& place : places) {
      if (place.rfind("ho_", 0) == 0) {
        Go(place);
        if (Room() != place || !engine.scene.Exists("spr_" + place.substr(3) + "_win")) continue;
        game.interface.DialogHoShow("");
        Advance(1);
        Check(place + " won");
        game.interface.widgets.dialog_ho.Hide();
        Advance(1);
        ++won;
      } else if (place.rfind("mg_", 0) == 0) {
        Go(place);
        auto* module = engine.modules.Get<game::RoomModule>(place);
        if (Room() != place || !module) continue;
        for (int stage = 0; stage < 2 && !game.cmn.IsEventDone("win_" + place.substr(3)); ++stage) {
          module->Skip();
          Advance(12);
        }
        if (Room() != place) Go(place);
        if (Room() != place) break;  // the last game leads into the next chapter
        Check(place + " won");
        ++won;
      }
    }
  }
  EXPECT_GT(notes, 15);
  EXPECT_GT(won, 15);
}

TEST_P(ReachGridOn, ThePostGameModesRoomsAndScenes) {
  On(GetParam());
  StartMode("levelexp");
  auto* hub = engine.modules.Get<game::RmExpeditionroom>(game::RmExpeditionroom::kName);
  ASSERT_NE(hub, nullptr);
  Check("the expedition's hub");
  int rooms = 0, zones = 0, scenes = 0;
  const auto& rows = game::ExpeditionRows();
  for (std::size_t k = 1; k <= rows.size(); ++k) {
    const int page = static_cast<int>((k - 1) / 4) + 1, tile = static_cast<int>((k - 1) % 4) + 1;
    while (hub->page() != page) hub->ChangePage(1);
    hub->ButtonPlayRoom(tile);
    Advance(3);
    const std::string room = rows[k - 1].room;
    ASSERT_EQ(Room(), room);
    EXPECT_GT(Check("the expedition's " + room), 0);
    ++rooms;
    // Its zones, as their gates open them.
    const std::string path = game::ExpeditionRoomPath(room);
    const std::string level = path.substr(14, path.find('/', 14) - 14);  // "assets/levels/<level>/..."
    for (const auto& [place, zone] : Zones(level)) {
      if (place != room || !engine.scene.Exists("gzz_" + game::ShortName(room) + "_" + game::ShortName(zone))) continue;
      game.cmn.GotoSubRoom(zone, {});
      Advance(0.8);
      if (game.cmn.current_zz != zone) continue;
      Check("the expedition's " + zone);
      game.cmn.CloseSubRoom(false);
      Advance(0.8);
      ++zones;
    }
    Go(game::RmExpeditionroom::kName);
  }
  EXPECT_EQ(rooms, 25);
  EXPECT_GT(zones, 10);
  SetUp();
  On(GetParam());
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
      ++scenes;
    }
  }
  EXPECT_EQ(scenes, 26);
}

// The menu's dialogs, and on a free-to-play phone its port's dialogs, the shop and the economy tutorial's steps.
TEST_F(ReachGrid, TheMenusDialogsAndAPhonesPortWindows) {
  const std::pair<const char*, const char*> common[] = {
      {"common", "quit"},      {"common", "reset"},     {"common", "delprofile"}, {"common", "unlockextra"},
      {"addprofile", "add"},   {"addprofile", "new"},   {"profile", ""},          {"playchoice", ""},
      {"gamemode", "newgame"}, {"gamemode", "options"}, {"gamemode_custom", ""},  {"options", ""},
      {"togglescreen", ""}};
  for (const bool phone : {false, true}) {
    SetUp();
    if (phone) FreeToPlayPhone();
    StartAtMenu();
    const std::string where = phone ? "a phone's menu" : "the menu";
    Check(where);
    for (const auto& [dialog, param] : common) {
      game.common.DialogWindowShow(dialog, engine::Json(param), false);
      Advance(0.5);
      const engine::Object* window = engine.scene.Find(std::string("wnd_dialog_") + dialog);
      EXPECT_TRUE(window && engine.scene.Shown(*window, true)) << where << ": " << dialog;
      Check(where + ": " + dialog + " " + param);
      game.common.DialogWindowHide(dialog);
      Advance(0.5);
    }
  }
  for (const char* dialog : {"gdpr", "like", "signin", "myaccount", "privacy"}) {
    bridge().PortRequest("dialog", "show", dialog);
    Advance(0.5);
    EXPECT_GT(Check(std::string("the port's ") + dialog), 0);
    bridge().PortRequest("dialog", "hide");
    Advance(0.5);
  }
  bridge().PortRequest("shop", "show");
  Advance(0.5);
  Check("the shop");
  bridge().PortRequest("shop", "hide");
  Advance(0.5);
  for (int step = 1; step <= 4; ++step) {
    bridge().SetAnswer(req::kTutorialSteps, 0);
    bridge().PortRequest("tutorial", "show", step);
    Advance(0.5);
    Check("the economy tutorial's step " + std::to_string(step));
    bridge().PortRequest("tutorial", "hide");
    Advance(0.5);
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

INSTANTIATE_TEST_SUITE_P(Platforms, ReachGridOn,
                         testing::Values(GridPlatform{"pc", false}, GridPlatform{"android", false},
                                         GridPlatform{"ios", false}, GridPlatform{"ios", true}),
                         [](const testing::TestParamInfo<GridPlatform>& p) {
                           return std::string(p.param.platform) + (p.param.tablet ? "_tablet" : "");
                         });

}  // namespace
}  // namespace curio::test
