// Every place of every chapter as a finger meets it on the real interface: a hidden-object scene's list of things
// to find lies on the screen from the scene's start, and no gate's centre lies under a HUD button, the caption
// band or anything else a tap reaches first.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/engine.hpp"
#include "game/shell/module.hpp"
#include "support/room_layout.hpp"
#include "support/scene_files.hpp"
#include "support/whole_game.hpp"

namespace curio::test {
namespace {

struct PlacesChapter {
  const char* level;
  const char* start;  // the room the chapter is loaded in
};
constexpr PlacesChapter kPlacesChapters[] = {
    {"level1", "rm_policestation1"}, {"level2", "rm_anotherportal2"}, {"level3", "rm_worldshall3"}};

constexpr engine::Rect kPlacesScreen{0, 0, 1024, 768};

struct PlacesPlatform {
  const char* name;
  bool tablet;
};
constexpr PlacesPlatform kPlacesPlatforms[] = {{"pc", false}, {"android", false}, {"ios", false}, {"ios", true}};

bool PlacesIsGate(const std::string& name) {
  for (const char* p : {"grm_", "gzz_", "gho_", "gmg_"})
    if (name.rfind(p, 0) == 0) return !name.ends_with("_focus");
  return false;
}

bool PlacesWithin(const engine::Object* o, const engine::Object* root) {
  for (; o; o = o->parent)
    if (o == root) return true;
  return false;
}

class PlacesLayout : public WholeGameTest {
 protected:
  // The chapter loaded at its start with the story's films, conversations and first visits done, so that nothing
  // plays over the places; `later` has every row done but the wins, when the gates the story opens stand too.
  void LoadQuiet(const PlacesChapter& c, bool later = false) {
    LoadChapterWith(c.level, c.start, [later](const std::string& row) {
      return OpeningRow(row) || (later && row.rfind("win_", 0) != 0);
    });
    PutTaskCardAway();
  }
  // Whether a player sees the object: it and every parent shown, with some alpha.
  static bool Seen(const engine::Object& o) {
    for (const engine::Object* p = &o; p; p = p->parent)
      if (!p->visible || !p->active || p->alpha <= 0) return false;
    return true;
  }
  static bool Inside(const engine::Rect& r, const engine::Rect& in) {
    return r.x >= in.x && r.y >= in.y && r.x + r.w <= in.x + in.w && r.y + r.h <= in.y + in.h;
  }

  // Over every chapter, on the platform set.
  void ExpectEveryListOnScreen();
  void ExpectEveryGateClear();

  // Every gate of the place a tap reaches at its centre, and nothing the screen lays over the place lies there.
  int ExpectGatesClear(const std::string& place) { return ExpectPlaceClear(engine, place, PlacesIsGate).taps; }

  // The task list on screen: the rows of the task panel or the scene's own list in its panel, each seen row
  // inside the screen (a strip picture inside its panel too), and at least one row seen.
  void ExpectListOnScreen(const std::string& scene) {
    const std::string short_name = scene.substr(3);
    const std::string panel = "obj_" + short_name + "_panel";
    std::vector<const engine::Object*> rows;
    std::vector<std::string> todo = {"int_taskpanel_impl", scene};
    while (!todo.empty()) {
      const std::string name = todo.back();
      todo.pop_back();
      for (const std::string& kid : engine.scene.Children(name)) todo.push_back(kid);
      const engine::Object* o = engine.scene.Find(name);
      if (!o || !Seen(*o)) continue;
      const bool panel_row = name.rfind("txt_int_taskpanel_task_", 0) == 0 && o->more->params.size() >= 4;
      const bool own_row =
          name.rfind("txt_" + short_name + "_task", 0) == 0 || name.rfind("spr_" + short_name + "_task_", 0) == 0;
      if (panel_row || own_row) rows.push_back(o);
    }
    ASSERT_FALSE(rows.empty()) << scene << " shows no list of things to find";
    for (const engine::Object* o : rows) {
      const engine::Rect r = engine.scene.ScreenRect(*o, false);
      EXPECT_TRUE(Inside(r, kPlacesScreen))
          << o->name << " [" << r.x << "," << r.y << " " << r.w << "x" << r.h << "] lies off the screen";
      if (o->name.rfind("spr_" + short_name + "_task_", 0) == 0)
        if (const engine::Object* p = engine.scene.Find(panel)) {
          const engine::Rect pr = engine.scene.ScreenRect(*p, false);
          EXPECT_TRUE(Inside(r, pr)) << o->name << " [" << r.x << "," << r.y << " " << r.w << "x" << r.h
                                     << "] lies outside " << panel << " [" << pr.x << "," << pr.y << " " << pr.w << "x"
                                     << pr.h << "]";
        }
    }
  }
};

TEST_F(PlacesLayout, EveryHiddenObjectSceneShowsItsListOnTheScreenFromItsStart) {
  for (const char* platform : {"pc", "ios"}) {
    SCOPED_TRACE(platform);
    engine.settings.platform = platform;
    ExpectEveryListOnScreen();
  }
}

void PlacesLayout::ExpectEveryListOnScreen() {
  int scenes = 0;
  for (const PlacesChapter& c : kPlacesChapters) {
    SCOPED_TRACE(c.level);
    LoadQuiet(c);
    ASSERT_EQ(Room(), c.start);
    const std::vector<std::string> places = game.game.room_names;
    for (const std::string& place : places) {
      if (place.rfind("ho_", 0) != 0) continue;
      SCOPED_TRACE(place);
      Go(place);
      ASSERT_EQ(Room(), place);
      ExpectListOnScreen(place);
      ++scenes;
    }
  }
  EXPECT_EQ(scenes, 9);
}

// The scene-won dialog shows the scene's reward, which the scene itself keeps out of sight until then.
TEST_F(PlacesLayout, TheSceneWonDialogShowsEachScenesReward) {
  int scenes = 0;
  for (const PlacesChapter& c : kPlacesChapters) {
    SCOPED_TRACE(c.level);
    LoadQuiet(c);
    const std::vector<std::string> places = game.game.room_names;
    for (const std::string& place : places) {
      if (place.rfind("ho_", 0) != 0) continue;
      SCOPED_TRACE(place);
      Go(place);
      const std::string reward = "spr_" + place.substr(3) + "_win";
      if (!engine.scene.Exists(reward)) continue;  // a scene with no reward ends its win without the dialog
      game.interface.DialogHoShow("");
      Advance(1);
      const engine::Object* r = engine.scene.Find(reward);
      ASSERT_NE(r, nullptr);
      EXPECT_TRUE(Seen(*r)) << reward << " alpha " << r->alpha;
      game.interface.widgets.dialog_ho.Hide();
      Advance(1);
      ++scenes;
    }
  }
  EXPECT_EQ(scenes, 8);  // the book's picture scene has no reward to show
}

// The bonus chapter's rooms that are built, each met from the chapter's start room.
constexpr const char* kPlacesBonusRooms[] = {"rm_worldshall4", "rm_ladyashouse4"};

TEST_F(PlacesLayout, NoGateOfTheBonusChaptersRoomsLiesUnderTheHudOrAnythingATapReachesFirst) {
  for (const PlacesPlatform& platform : kPlacesPlatforms) {
    SCOPED_TRACE(std::string(platform.name) + (platform.tablet ? " tablet" : ""));
    engine.settings.platform = platform.name;
    engine.settings.tablet = platform.tablet;
    for (const bool later : {false, true}) {
      SCOPED_TRACE(later ? "later" : "at the start");
      LoadQuiet({"levelext", "rm_worldshall4"}, later);
      int gates = 0;
      for (const char* room : kPlacesBonusRooms) {
        SCOPED_TRACE(room);
        Go(room, 12);
        ASSERT_EQ(Room(), room);
        gates += ExpectGatesClear(room);
      }
      EXPECT_GT(gates, 2);
    }
  }
}

TEST_F(PlacesLayout, NoGateOfAnyPlaceLiesUnderTheHudOrAnythingATapReachesFirst) {
  for (const PlacesPlatform& platform : kPlacesPlatforms) {
    SCOPED_TRACE(std::string(platform.name) + (platform.tablet ? " tablet" : ""));
    engine.settings.platform = platform.name;
    engine.settings.tablet = platform.tablet;
    ExpectEveryGateClear();
  }
}

void PlacesLayout::ExpectEveryGateClear() {
  std::vector<PlacesChapter> chapters(std::begin(kPlacesChapters), std::end(kPlacesChapters));
  chapters.push_back({"levelext", "rm_worldshall4"});
  for (const PlacesChapter& c : chapters) {
    SCOPED_TRACE(c.level);
    // At the chapter's start, and with every row done but the wins, when the gates the story opens stand too.
    for (const bool later : {false, true}) {
      SCOPED_TRACE(later ? "later" : "at the start");
      LoadQuiet(c, later);
      int gates = 0;
      const std::vector<std::string> places = game.game.room_names;
      for (const std::string& place : places) {
        SCOPED_TRACE(place);
        Go(place, 12);
        if (Room() != place) continue;  // a place the story has closed
        gates += ExpectGatesClear(place);
      }
      EXPECT_GT(gates, 15);
    }
  }
}

// The bonus chapter's rooms, checked by the same rule as their scene data is laid out by it.
constexpr const char* kPlacesExtRooms[] = {"rm_changedcontrol4"};

TEST_F(PlacesLayout, NoGateOfTheBonusChaptersLaidOutRoomsLiesUnderTheHudOrAnythingATapReachesFirst) {
  const PlacesChapter ext{"levelext", "rm_worldshall4"};
  for (const PlacesPlatform& platform : kPlacesPlatforms) {
    SCOPED_TRACE(std::string(platform.name) + (platform.tablet ? " tablet" : ""));
    engine.settings.platform = platform.name;
    engine.settings.tablet = platform.tablet;
    for (const bool later : {false, true}) {
      SCOPED_TRACE(later ? "later" : "at the start");
      LoadQuiet(ext, later);
      int gates = 0;
      for (const char* room : kPlacesExtRooms) {
        SCOPED_TRACE(room);
        Go(room, 12);
        ASSERT_EQ(Room(), room);
        gates += ExpectGatesClear(room);
      }
      EXPECT_GE(gates, 3);
    }
  }
}

// What of a place takes a tap now: shown, active and input-taking down from the place, with a pointer trigger.
std::vector<std::string> PlacesTakingTaps(engine::Scene& scene, const std::string& place) {
  std::vector<std::string> out;
  std::vector<const engine::Object*> todo{scene.Find(place)};
  while (!todo.empty()) {
    const engine::Object* o = todo.back();
    todo.pop_back();
    if (!o || !o->visible || !o->active || !o->input) continue;
    for (const engine::Object* kid : o->children) todo.push_back(kid);
    for (const auto& [trigger, handler] : o->triggers)
      if (trigger != engine::Trigger::End && handler) {
        out.push_back(o->name);
        break;
      }
  }
  return out;
}

// A won mini-game, skipped or played, is a picture: only its exits and the rewards left on it take taps.
TEST_F(PlacesLayout, AWonMiniGameTakesNoTapButItsExitsAndRewards) {
  int games = 0;
  for (const PlacesChapter& c : kPlacesChapters) {
    SCOPED_TRACE(c.level);
    LoadQuiet(c);
    const std::vector<std::string> places = game.game.room_names;
    for (const std::string& mg : places) {
      if (mg.rfind("mg_", 0) != 0) continue;
      SCOPED_TRACE(mg);
      Go(mg);
      ASSERT_EQ(Room(), mg);
      auto* module = engine.modules.Get<game::RoomModule>(mg);
      ASSERT_NE(module, nullptr);
      // A game of two stages is skipped stage by stage.
      for (int stage = 0; stage < 2 && !game.cmn.IsEventDone("win_" + mg.substr(3)); ++stage) {
        module->Skip();
        Advance(12);
      }
      ASSERT_TRUE(game.cmn.IsEventDone("win_" + mg.substr(3)));
      // A game that leads on at its win is seen again from its exit room; the last one leads to the next chapter.
      if (Room() != mg) Go(mg);
      if (Room() != mg) break;
      std::vector<std::string> rewards;
      for (const auto& [event, hint] : game.rules.hint.Read().items())
        if (hint.is_object() && hint.value("room", "") == mg && hint.value("type", "") == "get" &&
            !game.cmn.IsEventDone(event))
          rewards.push_back(hint.value("get_obj", ""));
      // A note on the game is there to be read, not played.
      auto note = [this](const std::string& name) {
        if (name.rfind("spr_", 0) == 0 && engine.scene.Exists("obj_" + name.substr(4) + "_big")) return true;
        for (const engine::Object* o = engine.scene.Find(name); o; o = o->parent)
          if (o->name.rfind("obj_", 0) == 0 && o->name.ends_with("_big")) return true;
        return false;
      };
      for (const std::string& name : PlacesTakingTaps(engine.scene, mg))
        EXPECT_TRUE(PlacesIsGate(name) || note(name) ||
                    std::find(rewards.begin(), rewards.end(), name) != rewards.end())
            << name << " still takes a tap";
      ++games;
    }
  }
  EXPECT_EQ(games, 8);  // the fight with Ladya leads into the next chapter at its win
}

// The open strategy guide takes every tap: what its controls do not answer goes nowhere, never to the room.
TEST_F(PlacesLayout, AnOpenStrategyGuideTakesEveryTap) {
  for (const PlacesChapter& c : kPlacesChapters) {
    SCOPED_TRACE(c.level);
    LoadQuiet(c);
    game.interface.widgets.strategy_guide.Show(-1);
    for (const double wait : {0.05, 1.0}) {  // while it opens, and open
      Advance(wait);
      const engine::Object* guide = engine.scene.Find("int_strategy_guide");
      ASSERT_NE(guide, nullptr);
      for (double x = 8; x < 1024; x += 63)
        for (double y = 8; y < 768; y += 63) {
          const engine::Object* top = engine.scene.PickAt(x, y);
          EXPECT_TRUE(PlacesWithin(top, guide)) << x << "," << y << " reaches " << (top ? top->name : "nothing");
        }
    }
    engine.input.Tap(150, 330);
    Advance(1);
    EXPECT_EQ(Room(), c.start);
    EXPECT_FALSE(game.common.IsInSubRoom());
    game.interface.widgets.strategy_guide.Hide();
    Advance(1);
  }
}

// An enlarged note takes every tap, as the map and the dialogues do: nothing behind it, in its place or on the
// interface, is reached until it shrinks back, and a tap anywhere shrinks it.
TEST_F(PlacesLayout, AnEnlargedNoteTakesEveryTap) {
  int notes = 0;
  for (const PlacesChapter& c : kPlacesChapters) {
    SCOPED_TRACE(c.level);
    LoadQuiet(c);
    for (const SceneNote& note : SceneNotes(engine.settings.assets_dir, c.level)) {
      SCOPED_TRACE(note.big);
      Go(note.place);
      if (!note.zone.empty()) {
        game.cmn.GotoSubRoom(note.zone, {});
        Advance(0.6);
      }
      const engine::Object* big = engine.scene.Find(note.big);
      ASSERT_NE(big, nullptr);
      game.cmn.NoteScale({note.small}, false, std::nullopt, std::nullopt);
      Advance(0.5);
      PutTaskCardAway();  // a note that gives a task shows its card over it
      ASSERT_EQ(big->alpha, 1);
      for (double x = 8; x < 1024; x += 63)
        for (double y = 8; y < 768; y += 63) {
          const engine::Object* top = engine.scene.PickAt(x, y);
          ASSERT_NE(top, nullptr) << x << "," << y;
          EXPECT_TRUE(top->name == "obj_closeup_note_shield" || PlacesWithin(top, big))
              << x << "," << y << " reaches " << top->name;
        }
      // A tap on the menu button's place goes to the note: no window opens.
      engine.input.Tap(942, 40);
      Advance(0.5);
      EXPECT_TRUE(game.interface.widgets.window.Stack().empty());
      EXPECT_EQ(Room(), note.place);
      // Put away, the note leaves the screen to the interface again.
      game.cmn.NoteScaleEndAll(true);
      Advance(0.5);
      const engine::Object* menu = engine.scene.PickAt(942, 40);
      EXPECT_EQ(menu ? menu->name : "", "obj_int_button_menu");
      ++notes;
    }
  }
  EXPECT_GT(notes, 15);
}

}  // namespace
}  // namespace curio::test
