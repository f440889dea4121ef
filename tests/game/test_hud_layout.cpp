// The game screen's controls as a finger meets them, in every chapter and mode and on every platform: where two
// controls meet, the one the screen's order puts above takes the tap, so a tap at the centre of each control of the
// HUD, the strip, the zone frame, the deploy view and the places reaches it and every other point of it goes to it
// or to a control above it; no centre of a find or of anything a player must tap lies under a HUD control; no find
// lies under or over an exit or another find; and every board lies inside the screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "engine/engine.hpp"
#include "game/levels/levelexp/rm_expeditionroom/rm_expeditionroom.hpp"
#include "game/levels/levelrpl/rm_replayroom/rm_replayroom.hpp"
#include "game/rooms/ho_frame.hpp"
#include "game/shell/chapters.hpp"
#include "support/caption_band.hpp"
#include "support/hud_controls.hpp"
#include "support/room_layout.hpp"
#include "support/scene_files.hpp"
#include "support/whole_game.hpp"

namespace curio::test {
namespace {

struct HudPlatform {
  const char* platform;
  bool tablet;
};
constexpr HudPlatform kHudPlatforms[] = {{"pc", false}, {"ios", false}, {"ios", true}, {"android", false}};

constexpr engine::Rect kHudScreen{0, 0, 1024, 768};

bool HudIsGate(const std::string& name) {
  for (const char* p : {"grm_", "gzz_", "gho_", "gmg_"})
    if (name.rfind(p, 0) == 0) return !name.ends_with("_focus");
  return false;
}

std::string HudRectText(const engine::Rect& r) {
  return "[" + std::to_string(int(r.x)) + "," + std::to_string(int(r.y)) + " " + std::to_string(int(r.w)) + "x" +
         std::to_string(int(r.h)) + "]";
}

// Whether a player sees the object: it and every parent shown, with some alpha.
bool HudSeen(const engine::Object& o) {
  for (const engine::Object* p = &o; p; p = p->parent)
    if (!p->visible || !p->active || p->alpha <= 0) return false;
  return true;
}

// Whether a finger presses or drags the object; with `now`, only while its input and every parent's is on.
bool HudTakesTaps(const engine::Object& o, bool now = true) {
  for (const engine::Object* p = &o; p && now; p = p->parent)
    if (!p->input) return false;
  if (o.drag) return true;
  for (const auto& [trigger, handler] : o.triggers)
    if ((trigger == engine::Trigger::Down || trigger == engine::Trigger::DragStart) && handler) return true;
  return false;
}

// What the screen lays over a place: the HUD's controls, the strip while it is shown, and an open zone's close.
std::vector<std::string> HudOver() {
  std::vector<std::string> out(std::begin(kHudControls), std::end(kHudControls));
  out.push_back(kHudStrip);
  out.push_back(kHudZoneClose);
  out.insert(out.end(), std::begin(kHudDeployControls), std::end(kHudDeployControls));
  return out;
}

class HudLayout : public WholeGameTest {
 protected:
  // The chapter loaded at its start with the story's films, conversations and first visits done, so that nothing
  // plays over the places.
  void LoadQuiet(const StoryStart& c, const HudPlatform& p) {
    engine.settings.platform = p.platform;
    engine.settings.tablet = p.tablet;
    hinted_.clear();
    LoadChapterWith(c.level, c.start, OpeningRow);
    for (int i = 0; i < 3 && engine.scene.Exists("obj_int_dialog_task"); ++i) {
      game.interface.DialogTaskHide();
      Advance(1);
    }
  }
  // A control's reach on the screen; empty when it is not there, is hidden or switched off with its widget, or
  // lies off the screen (a button parked away). A control faded out still counts: it comes back where it is.
  engine::Rect Reach(const std::string& name, bool shown_now = true) {
    const engine::Object* o = engine.scene.Find(name);
    if (!o || (shown_now && !engine.scene.Shown(*o, true))) return {};
    const engine::Rect r = engine.scene.ScreenRect(*o, true);
    if (r.w <= 0 || r.h <= 0 || !r.Intersects(kHudScreen)) return {};
    return r;
  }
  bool Locked() {
    const engine::Object* lock = engine.scene.Find("obj_int_lock");
    return lock && lock->input;
  }
  // Each named control that takes a tap now, by the rule of the screen's order: a tap at its centre reaches it, and
  // every point of it goes to it or to a control that stands above it.
  void ExpectReached(const std::vector<std::string>& names) {
    // An opening that holds the input lock (a zone's first look) ends first.
    for (int i = 0; i < 20 && Locked(); ++i) Advance(0.5);
    if (Locked()) {
      ADD_FAILURE() << "the input lock holds in " << Room() << " " << game.cmn.current_zz;
      return;
    }
    const TapOrder order(engine.scene);
    for (const std::string& name : names) {
      const engine::Object* o = engine.scene.Find(name);
      if (!o || !HudSeen(*o) || !HudTakesTaps(*o) || Reach(name).w <= 0) continue;
      ExpectReachedWhereNothingStandsAbove(engine, *o, order);
    }
  }
  std::vector<std::string> Controls(std::initializer_list<const char*> extra = {}) {
    std::vector<std::string> out(std::begin(kHudControls), std::end(kHudControls));
    out.insert(out.end(), extra.begin(), extra.end());
    return out;
  }
  // The zones of a chapter, each with the place it opens from, as the chapter's scene files hold them.
  std::vector<std::pair<std::string, std::string>> Zones(const std::string& level) {
    return SceneZones(engine.settings.assets_dir, level);
  }
  // The finds of the hidden-object scene on screen against its exits, the HUD controls and each other; answers how
  // many finds it looked at.
  int ExpectFindsClear(const std::string& place) {
    auto* scene = engine.modules.Get<game::HoFrame>(place);
    if (!scene) {
      ADD_FAILURE() << place << " is no hidden-object scene";
      return 0;
    }
    std::vector<std::pair<std::string, engine::Rect>> found, exits;
    auto Listed = [scene](const std::string& name) {
      for (int task = 1; task <= scene->Strip(); ++task)
        if (scene->Obj(task) == name) return true;
      return false;
    };
    auto Takes = [this](const std::string& name) { return HudTakesTaps(engine.scene.At(name)); };
    std::vector<std::string> todo = engine.scene.Children(place);
    while (!todo.empty()) {
      const std::string name = todo.back();
      todo.pop_back();
      for (const std::string& kid : engine.scene.Children(name)) todo.push_back(kid);
      const engine::Object* o = engine.scene.Find(name);
      if (!o || !HudSeen(*o)) continue;
      // The scene's finds take taps stage by stage: each counts from the start.
      if (!Listed(name) && !HudTakesTaps(*o)) continue;
      const engine::Rect r = engine.scene.ScreenRect(*o, true);
      if (r.w <= 0 || r.h <= 0 || r.w >= 1024) continue;
      (HudIsGate(name) ? exits : found).emplace_back(name, r);
    }
    EXPECT_FALSE(found.empty());
    for (size_t i = 0; i < found.size(); ++i) {
      const auto& [name, r] = found[i];
      for (const auto& [exit, er] : exits)
        EXPECT_FALSE(r.Intersects(er)) << name << " " << HudRectText(r) << " overlaps the exit " << exit << " "
                                       << HudRectText(er);
      // A HUD control stands above the scene and takes what of a find lies under it, but never the find's centre.
      for (const std::string& control : Controls()) {
        const engine::Rect cr = Reach(control);
        EXPECT_FALSE(cr.w > 0 && cr.Contains(r.cx(), r.cy()))
            << "the centre of " << name << " " << HudRectText(r) << " lies under " << control << " " << HudRectText(cr);
      }
      // Another find: one that takes taps now, or a find of the scene's list, which takes them in its turn.
      for (size_t j = i + 1; j < found.size(); ++j)
        if ((Takes(name) && Takes(found[j].first)) || (Listed(name) && Listed(found[j].first))) {
          EXPECT_FALSE(r.Intersects(found[j].second)) << name << " " << HudRectText(r) << " overlaps the find "
                                                      << found[j].first << " " << HudRectText(found[j].second);
        }
    }
    return static_cast<int>(found.size());
  }
  // Every piece of the mini-game on screen a finger may press, now or later, inside the screen; answers how many
  // it looked at.
  int ExpectBoardInside(const std::string& place) {
    int pieces = 0;
    std::vector<std::string> todo = engine.scene.Children(place);
    while (!todo.empty()) {
      const std::string name = todo.back();
      todo.pop_back();
      for (const std::string& kid : engine.scene.Children(name)) todo.push_back(kid);
      const engine::Object* o = engine.scene.Find(name);
      if (!o || !HudSeen(*o) || !HudTakesTaps(*o, false)) continue;
      const engine::Rect r = engine.scene.ScreenRect(*o, true);
      if (r.w <= 0 || r.h <= 0) continue;
      ++pieces;
      EXPECT_TRUE(r.x >= 0 && r.y >= 0 && r.x + r.w <= 1024 && r.y + r.h <= 768)
          << name << " " << HudRectText(r) << " leaves the screen";
    }
    return pieces;
  }
  // Every object a hint descriptor of the chapter names.
  std::set<std::string> hinted_;
  void Hinted(const engine::Json& j) {
    if (j.is_string()) hinted_.insert(j.get<std::string>());
    if (j.is_structured())
      for (const auto& v : j) Hinted(v);
  }
  // Everything of `root` that takes a tap now (a zone's own objects only once it is open) against what the screen
  // lays over it; answers how many objects it looked at.
  int ExpectNothingUnder(const std::string& root) {
    if (hinted_.empty()) Hinted(game.rules.hint);
    for (int i = 0; i < 20 && Locked(); ++i) Advance(0.5);
    PutTaskCardAway();  // a room's new task shows its card over it
    const TapOrder order(engine.scene);
    int seen = 0;
    std::vector<std::string> todo = engine.scene.Children(root);
    while (!todo.empty()) {
      const std::string name = todo.back();
      todo.pop_back();
      if (name.rfind("zz_", 0) == 0 && name != root) continue;
      // A conversation's figures play over the place; its taps go to its own panel.
      if (name.rfind("dlg_", 0) == 0) continue;
      for (const std::string& kid : engine.scene.Children(name)) todo.push_back(kid);
      // What takes a tap now, and what a hint leads a finger to once the place lets it.
      const engine::Object* o = engine.scene.Find(name);
      if (!o || !HudSeen(*o) || !HudTakesTaps(*o, !hinted_.contains(name))) continue;
      const engine::Rect r = engine.scene.ScreenRect(*o, true);
      if (r.w <= 0 || r.h <= 0 || r.w >= 1024) continue;
      ++seen;
      for (const std::string& over : HudOver()) {
        // A HUD button counts wherever it stands, shown now or later; the strip and the zone's and the close-up's
        // controls while seen. Each stands above the place and takes what lies under it, but never its centre.
        const bool hud = std::find(std::begin(kHudControls), std::end(kHudControls), over) != std::end(kHudControls);
        const engine::Object* b = engine.scene.Find(over);
        if (!b || (!hud && !HudSeen(*b))) continue;
        const engine::Rect br = Reach(over, !hud);
        EXPECT_FALSE(br.w > 0 && br.Contains(r.cx(), r.cy()))
            << "the centre of " << name << " " << HudRectText(r) << " lies under " << over << " " << HudRectText(br);
      }
      if (HudTakesTaps(*o)) ExpectReachedWhereNothingStandsAbove(engine, *o, order);
    }
    return seen;
  }
  void OpenZone(const std::string& zone) {
    game.cmn.GotoSubRoom(zone, {});
    Advance(0.8);
  }
  void CloseZone() {
    game.cmn.CloseSubRoom(false);
    Advance(0.8);
  }
};

TEST_F(HudLayout, EachControlTakesItsWholeAreaButWhereTheScreenPutsAnotherAboveIt) {
  for (const HudPlatform& p : kHudPlatforms) {
    SCOPED_TRACE(std::string(p.platform) + (p.tablet ? " tablet" : ""));
    int visited = 0, zones = 0, closeups = 0;
    for (const StoryStart& c : kStoryStarts) {
      SCOPED_TRACE(c.level);
      LoadQuiet(c, p);
      ASSERT_EQ(Room(), c.start);
      ASSERT_GT(Reach("obj_int_button_menu").w, 0);
      ASSERT_GT(Reach("obj_int_button_hint_button").w, 0);
      ExpectReached(Controls({kHudStrip}));
      // Every place: a scene and a mini-game show their own set of controls.
      const std::vector<std::string> places = game.game.room_names;
      for (const std::string& place : places) {
        SCOPED_TRACE(place);
        Go(place, 6);
        if (Room() != place) continue;  // a place the story has closed
        ExpectReached(Controls({kHudStrip}));
        ++visited;
      }
      for (const auto& [place, zone] : Zones(c.level)) {
        SCOPED_TRACE(zone);
        if (Room() != place) Go(place, 6);
        ASSERT_EQ(Room(), place);
        OpenZone(zone);
        ASSERT_EQ(game.cmn.current_zz, zone);
        EXPECT_GT(Reach(kHudZoneClose).w, 0);
        ExpectReached(Controls({kHudStrip, kHudZoneClose}));
        CloseZone();
        ++zones;
      }
      for (const std::string& item : game.chapters.Find(c.level)->DeployItems()) {
        SCOPED_TRACE(item);
        game.int_.DeployInvShow(item);
        Advance(1);
        ASSERT_EQ(game.int_.GetCurrentInv(), "deploy_" + item);
        ExpectReached(Controls({kHudStrip, kHudDeployControls[0], kHudDeployControls[1]}));
        ExpectNothingUnder("deploy_" + item);
        game.int_.DeployInvHide(false);
        Advance(1);
        ++closeups;
      }
    }
    EXPECT_GT(visited, 50);
    EXPECT_GT(zones, 40);
    EXPECT_GT(closeups, 20);
  }
}

// Every find of every hidden-object scene, at the scene's start: a find lies under or over no exit of the scene,
// no HUD control and no other find, so a finger on it takes it and nothing else.
TEST_F(HudLayout, NoFindLiesUnderOrOverAnExitAHudControlOrAnotherFind) {
  for (const HudPlatform& p : kHudPlatforms) {
    SCOPED_TRACE(std::string(p.platform) + (p.tablet ? " tablet" : ""));
    int scenes = 0, finds = 0;
    for (const StoryStart& c : kStoryStarts) {
      SCOPED_TRACE(c.level);
      LoadQuiet(c, p);
      const std::vector<std::string> places = game.game.room_names;
      for (const std::string& place : places) {
        if (place.rfind("ho_", 0) != 0) continue;
        SCOPED_TRACE(place);
        Go(place, 6);
        ASSERT_EQ(Room(), place);
        finds += ExpectFindsClear(place);
        ++scenes;
      }
    }
    EXPECT_EQ(scenes, 13);
    EXPECT_GT(finds, 100);
  }
}

class HudPlaces : public HudLayout {
 protected:
  // The chapter at its start; with every row done but the wins and the presses and drags of the places' own
  // objects (`clk_` rows), when what the uses free waits for its turn; and with every row done but the wins, when
  // what the story frees takes taps too.
  enum class Stage { kStart, kBeforeTheClicks, kLater };
  void LoadAt(const StoryStart& c, const HudPlatform& p, Stage stage) {
    LoadQuiet(c, p);
    if (stage == Stage::kStart) return;
    std::vector<std::string> done;
    for (const std::string& row : Rows())
      if (row.rfind("win_", 0) != 0 && (stage == Stage::kLater || row.rfind("clk_", 0) != 0)) done.push_back(row);
    LoadChapter(c.level, c.start, done);
    for (int i = 0; i < 3 && engine.scene.Exists("obj_int_dialog_task"); ++i) {
      game.interface.DialogTaskHide();
      Advance(1);
    }
  }
};

TEST_F(HudPlaces, WhatATapTakesInAnyPlaceOrZoneIsReachedAtItsCentreAndWhereverNothingStandsAboveIt) {
  for (const auto& [p, stage] :
       {std::pair{kHudPlatforms[0], Stage::kStart}, std::pair{kHudPlatforms[0], Stage::kBeforeTheClicks},
        std::pair{kHudPlatforms[0], Stage::kLater}, std::pair{kHudPlatforms[1], Stage::kStart},
        std::pair{kHudPlatforms[2], Stage::kLater}, std::pair{kHudPlatforms[3], Stage::kStart}}) {
    SCOPED_TRACE(std::string(p.platform) + (p.tablet ? " tablet" : "") + " stage " +
                 std::to_string(static_cast<int>(stage)));
    for (const StoryStart& c : kStoryStarts) {
      SCOPED_TRACE(c.level);
      LoadAt(c, p, stage);
      int seen = 0;
      const std::vector<std::string> places = game.game.room_names;
      for (const std::string& place : places) {
        SCOPED_TRACE(place);
        Go(place, 6);
        if (Room() != place) continue;
        seen += ExpectNothingUnder(place);
      }
      for (const auto& [place, zone] : Zones(c.level)) {
        SCOPED_TRACE(zone);
        if (Room() != place) Go(place, 6);
        if (Room() != place) continue;
        OpenZone(zone);
        if (game.cmn.current_zz != zone) continue;
        seen += ExpectNothingUnder(zone);
        CloseZone();
      }
      EXPECT_GT(seen, 40);
    }
  }
}

// Every piece of every mini-game's board, and anything else of the game a finger may press there, now or later,
// lies inside the screen.
TEST_F(HudPlaces, EveryMiniGamesBoardLiesInsideTheScreen) {
  int games = 0, pieces = 0;
  for (const StoryStart& c : kStoryStarts) {
    SCOPED_TRACE(c.level);
    LoadAt(c, kHudPlatforms[0], Stage::kStart);
    const std::vector<std::string> places = game.game.room_names;
    for (const std::string& place : places) {
      if (place.rfind("mg_", 0) != 0) continue;
      SCOPED_TRACE(place);
      Go(place, 6);
      if (Room() != place) continue;
      pieces += ExpectBoardInside(place);
      ++games;
    }
  }
  EXPECT_GE(games, 13);
  EXPECT_GT(pieces, 200);
}

// The expedition's rebuilt rooms and the replay's scenes and mini-games hold to the rules of the chapters.
class HudModes : public HudPlaces {
 protected:
  // A profile that won the whole game with no collectible or wallpaper piece found, started in `level`.
  void StartMode(const char* level, const HudPlatform& p) {
    engine.settings.platform = p.platform;
    engine.settings.tablet = p.tablet;
    StartAtMenuGameWon();
    EnterLevel(level);
  }
  void Press(const std::string& object) {
    engine.scene.Fire(object, engine::Trigger::Down);
    Advance(0.5);
  }
};

TEST_F(HudModes, TheExpeditionsRoomsKeepTheLayoutRulesWithTheBackBandBeneathTheirGatesAndTheHud) {
  for (const HudPlatform& p : kHudPlatforms) {
    SCOPED_TRACE(std::string(p.platform) + (p.tablet ? " tablet" : ""));
    SetUp();
    StartMode("levelexp", p);
    auto* hub = engine.modules.Get<game::RmExpeditionroom>(game::RmExpeditionroom::kName);
    ASSERT_NE(hub, nullptr);
    const auto& rows = game::ExpeditionRows();
    int rooms = 0, zones = 0, gates_over_band = 0;
    for (std::size_t k = 1; k <= rows.size(); ++k) {
      const std::string room = rows[k - 1].room;
      SCOPED_TRACE(room);
      const int page = static_cast<int>((k - 1) / 4) + 1, tile = static_cast<int>((k - 1) % 4) + 1;
      while (hub->page() != page) hub->ChangePage(1);
      hub->ButtonPlayRoom(tile);
      Advance(3);
      ASSERT_EQ(Room(), room);
      ExpectReached(Controls({kHudStrip}));
      ExpectNothingUnder(room);
      // Nothing of the room lies under the caption band, as in the chapters.
      const engine::Object* caption = engine.scene.Find(kHudCaptionBand);
      ASSERT_NE(caption, nullptr);
      const engine::Rect caption_band = engine.scene.ScreenRect(*caption, true);
      ASSERT_GT(caption_band.w * caption_band.h, 0);
      ExpectNothingUnderCaptionBand(engine, room, caption_band);
      // The back band lies beneath the room's zone gates and the HUD: each of them keeps its whole reach over it,
      // and the band takes every other point of its own.
      const std::string band_name = "grm_" + game::ShortName(room) + "_back";
      const engine::Object* band = engine.scene.Find(band_name);
      ASSERT_NE(band, nullptr);
      EXPECT_EQ(engine.scene.ScreenRect(*band, true), (engine::Rect{-171, 628, 1366, 140}));
      const TapOrder order(engine.scene, {band});
      ExpectReachedWhereNothingStandsAbove(engine, *band, order);
      for (const std::string& gate : engine.scene.Children(band->parent->name)) {
        const engine::Object& g = engine.scene.At(gate);
        if (gate == band_name || !HudTakesTaps(g) || !engine.scene.Shown(g, true)) continue;
        ExpectReachedWhereNothingStandsAbove(engine, g, order);
        ++gates_over_band;
      }
      // Its zones, as their gates open them.
      const std::string path = game::ExpeditionRoomPath(room);
      const std::string level = path.substr(14, path.find('/', 14) - 14);  // "assets/levels/<level>/..."
      for (const auto& [place, zone] : Zones(level)) {
        if (place != room || !engine.scene.Exists("gzz_" + game::ShortName(room) + "_" + game::ShortName(zone)))
          continue;
        SCOPED_TRACE(zone);
        OpenZone(zone);
        if (game.cmn.current_zz != zone) continue;
        ExpectReached(Controls({kHudStrip, kHudZoneClose}));
        ExpectNothingUnder(zone);
        CloseZone();
        ++zones;
      }
      Go(game::RmExpeditionroom::kName);
      ASSERT_EQ(Room(), game::RmExpeditionroom::kName);
      ++rooms;
    }
    EXPECT_EQ(rooms, 25);
    EXPECT_GT(zones, 10);
    EXPECT_GT(gates_over_band, 10);
  }
}

TEST_F(HudModes, TheReplaysScenesAndMiniGamesKeepTheLayoutRules) {
  for (const HudPlatform& p : kHudPlatforms) {
    SCOPED_TRACE(std::string(p.platform) + (p.tablet ? " tablet" : ""));
    SetUp();
    StartMode("levelrpl", p);
    auto* hub = engine.modules.Get<game::RmReplayroom>(game::RmReplayroom::kName);
    ASSERT_NE(hub, nullptr);
    int places = 0, seen = 0, finds = 0, pieces = 0;
    for (const char* kind : {"mgs", "hos"}) {
      const auto& list = std::string(kind) == "mgs" ? game::RmReplayroom::MgList() : game::RmReplayroom::HoList();
      for (const std::string& scene : list) {
        SCOPED_TRACE(scene);
        Press(std::string("obj_replayroom_button_") + kind);
        for (int guard = 0; guard < game::RmReplayroom::kCount && hub->Selected() != scene; ++guard)
          Press("obj_replayroom_button_next");
        ASSERT_EQ(hub->Selected(), scene);
        Press("obj_replayroom_button_play");
        Advance(6);
        ASSERT_EQ(Room(), scene);
        ExpectReached(Controls({kHudStrip}));
        seen += ExpectNothingUnder(scene);
        if (scene.rfind("ho_", 0) == 0)
          finds += ExpectFindsClear(scene);
        else
          pieces += ExpectBoardInside(scene);
        Go(game::RmReplayroom::kName);
        ASSERT_EQ(Room(), game::RmReplayroom::kName);
        ++places;
      }
    }
    EXPECT_EQ(places, 26);
    EXPECT_GT(seen, 200);
    EXPECT_GT(finds, 100);
    EXPECT_GT(pieces, 200);
  }
}

}  // namespace
}  // namespace curio::test
