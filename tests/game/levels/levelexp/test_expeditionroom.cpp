// The expedition level: its hub of revisitable rooms (pages, icons, the "emptyroom" question, the exit) and the
// rebuilding of a revisited room in its finished state with only the missing finds left to pick up.
#include <map>
#include <memory>
#include <set>
#include <stdexcept>
#include <typeinfo>

#include "game/dialogs/dialog_common.hpp"
#include "game/dialogs/dialog_service.hpp"
#include "game/levels/levelexp/rm_expeditionroom/rm_expeditionroom.hpp"
#include "game/rooms/ho_frame.hpp"
#include "game/screen/int_button_mirror.hpp"
#include "game/shell/op.hpp"
#include "game/shell/reach.hpp"
#include "game/shell/track.hpp"
#include "support/scene_looks.hpp"
#include "support/whole_game.hpp"

namespace curio::test {
namespace {

using engine::Json;
using game::RmExpeditionroom;

constexpr const char* kExpeditionHub = "rm_expeditionroom";

class ExpeditionHub : public WholeGameTest {
 protected:
  // A profile that won the bonus chapter, with every find made but those in `missing`, started in the expedition.
  void StartExpedition(const std::vector<std::string>& missing = {}) {
    StartAtMenuGameWon();
    for (int c = 1; c <= 4; ++c) {
      for (int n = 1; n <= 3; ++n) Find("collect", "get_collect_" + Suffix(c, n), missing);
      for (int s = 1; s <= 6; ++s) Find("screensavers", "get_screensaver_" + Suffix(c, s), missing);
    }
    EnterLevel("levelexp");
  }
  static std::string Suffix(int c, int n) { return std::to_string(c) + "_" + std::to_string(n); }
  void Find(const char* table, const std::string& event, const std::vector<std::string>& missing) {
    // A find not made has no record at all.
    if (std::find(missing.begin(), missing.end(), event) == missing.end()) global()[table][event] = Json{{"done", 1}};
  }
  RmExpeditionroom& Hub() { return *engine.modules.Get<RmExpeditionroom>(kExpeditionHub); }
  Json& Exp() { return global()["progress"]["exp"]; }
  engine::Object* Obj(const std::string& name) { return engine.scene.Find(name); }
  bool Visible(const std::string& name) {
    engine::Object* o = Obj(name);
    return o && o->visible;
  }
  bool TakesInput(const std::string& name) {
    engine::Object* o = Obj(name);
    return o && o->visible && o->input;
  }
  std::string Tile(int i) { return "obj_expeditionroom_screen" + std::to_string(i); }
  // Seven pages wrap: a page turn that never reaches `page` fails the test instead of turning for ever.
  void ToPage(int page) {
    for (int turns = 0; Hub().page() != page; ++turns) {
      ASSERT_LT(turns, 7) << "page " << page << " is never shown";
      Hub().ChangePage(1);
    }
  }
  // Opens the room on `tile` of `page` as a tile click does and lets the switch end.
  void OpenTile(int page, int tile) {
    ToPage(page);
    Hub().ButtonPlayRoom(tile);
    Advance(3);
  }
  // The left button of the "emptyroom" question.
  void EmptyRoomOk() {
    engine::Engine::Dispatch guard(engine);
    game::dialogs::RouteClick(game, "common", "left", nullptr);
  }
  void Back(const std::string& room) {
    engine.input.TapObject("grm_" + game::ShortName(room) + "_back");
    Advance(3);
  }
  // The room and the zoom zones its hint descriptors name.
  std::vector<std::string> Places(const std::string& room) {
    std::vector<std::string> out{room};
    const Json& hints = game.rules.hint;
    for (auto it = hints.begin(); hints.is_object() && it != hints.end(); ++it) {
      if (!it->is_object() || it->value("room", "") != room) continue;
      const std::string zone = it->value("zz", "");
      if (!zone.empty() && std::find(out.begin(), out.end(), zone) == out.end()) out.push_back(zone);
    }
    return out;
  }
  // Back at the hub, nothing a room showed on the interface (a caption, a text bubble) is left for a tap to reach.
  void ExpectHubClear() {
    Advance(1);
    ExpectInterfaceClear();
  }
};

TEST_F(ExpeditionHub, TheLevelEntersTheHubOnPageOneAndPagesWrapAndAreSavedForTheNextStart) {
  StartExpedition();
  ASSERT_EQ(Room(), kExpeditionHub);
  EXPECT_EQ(game.prg.current, "exp");
  EXPECT_EQ(Hub().page(), 1);
  for (int i = 1; i <= 4; ++i) EXPECT_TRUE(TakesInput(Tile(i))) << i;
  EXPECT_EQ(Exp()["opn_expeditionroom"]["page"], 1);
  EXPECT_EQ(Exp()["beg_levelexp"]["done"], 1);
  EXPECT_EQ(Obj("txt_expeditionroom_counter_max")->text, "7");
  Hub().ChangePage(-1);
  EXPECT_EQ(Hub().page(), 7);
  EXPECT_EQ(Obj("txt_expeditionroom_counter")->text, "7");
  EXPECT_TRUE(Visible(Tile(1)));
  for (int i = 2; i <= 4; ++i) {
    EXPECT_FALSE(TakesInput(Tile(i))) << i;
    EXPECT_EQ(Obj("spr_expeditionroom_screen" + std::to_string(i) + "_room")->picture, "") << i;
  }
  Hub().ChangePage(1);
  EXPECT_EQ(Hub().page(), 1);
  Hub().ChangePage(1);
  Hub().ChangePage(1);
  EXPECT_EQ(Exp()["opn_expeditionroom"]["page"], 3);
  EXPECT_EQ(Obj("spr_expeditionroom_screen2_room")->picture,
            "assets/levels/levelexp/rm_expeditionroom/layers/rm_attic2");

  // The exit saves, and the next start of the level shows the saved page.
  Hub().ExitRoom();
  Advance(3);
  EXPECT_EQ(Room(), "rm_menu");
  game.SwitchLevel("levelexp", std::nullopt);
  NextFrame();
  Advance(3);
  ASSERT_EQ(Room(), kExpeditionHub);
  EXPECT_EQ(Hub().page(), 3);
}

TEST_F(ExpeditionHub, IconsShowWhatIsMissingAndTilesOfRoomsNotInTheBuildTakeNoInput) {
  StartExpedition({"get_collect_1_1", "get_screensaver_1_4", "get_screensaver_3_3"});
  auto icons = [this](int i) {
    const std::string t = "spr_expeditionroom_screen" + std::to_string(i);
    return std::pair{Visible(t + "_icon_collect"), Visible(t + "_icon_screensaver")};
  };
  EXPECT_EQ(icons(1), std::pair(false, false));
  EXPECT_EQ(icons(2), std::pair(true, false));  // rm_souvenirshop1: its collectible
  EXPECT_EQ(icons(4), std::pair(false, true));  // rm_portal1: its piece
  ToPage(4);
  EXPECT_EQ(icons(3), std::pair(false, true));  // rm_backyard3: one of its two pieces
  // Every chapter 1 to 3 room is there; a bonus chapter room is there exactly when its module is registered.
  for (int page = 1; page <= 7; ++page) {
    ToPage(page);
    for (int i = 1; i <= 4; ++i) {
      const std::size_t k = static_cast<std::size_t>(i + (page - 1) * 4);
      if (k > game::ExpeditionRows().size()) continue;
      const std::string room = game::ExpeditionRows()[k - 1].room;
      EXPECT_EQ(TakesInput(Tile(i)), engine.modules.Registered(game::ExpeditionRoomPath(room))) << room;
      if (room.back() != '4') {
        EXPECT_TRUE(TakesInput(Tile(i))) << room;
      }
    }
  }
}

TEST_F(ExpeditionHub, ARoomWithNothingLeftAsksFirstAndItsOkOpensTheRoomWithOnlyZoneGatesAndTheBackGate) {
  StartExpedition();
  Hub().ButtonPlayRoom(4);  // rm_portal1, nothing missing
  Advance(1);
  EXPECT_EQ(Room(), kExpeditionHub);
  auto* dialog = engine.modules.Get<game::dialogs::DialogCommon>("dialog_common");
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->current.value_or(""), "emptyroom");
  EmptyRoomOk();
  Advance(3);
  ASSERT_EQ(Room(), "rm_portal1");
  for (const std::string& gate : engine.scene.Children("obj_portal1_gates"))
    EXPECT_TRUE(game::StartsWith(gate, "gzz") || gate == "grm_portal1_back") << gate;
  const engine::Object* back = Obj("grm_portal1_back");
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->x, 512);
  EXPECT_EQ(back->y, 698);
  ASSERT_TRUE(back->input_rect.has_value());
  EXPECT_EQ(*back->input_rect, (engine::Rect{-683, -70, 1366, 140}));
  // The room's own record stays the hub: the next start enters the hub.
  EXPECT_EQ(Exp()["common"]["currentroom"], kExpeditionHub);
  Back("rm_portal1");
  EXPECT_EQ(Room(), kExpeditionHub);
}

// The back band reaches across the widest screen at the bottom: a tap anywhere on it that no control stands over
// goes back to the hub.
TEST_F(ExpeditionHub, TheBackBandTakesTheBottomOfTheScreen) {
  StartExpedition({"get_collect_1_1"});
  Hub().ButtonPlayRoom(2);  // rm_souvenirshop1, its collectible missing
  Advance(3);
  ASSERT_EQ(Room(), "rm_souvenirshop1");
  for (const auto& [x, y] : {std::pair{960.0, 740.0}, {1015.0, 700.0}, {600.0, 634.0}, {5.0, 765.0}}) {
    const engine::Object* top = engine.scene.PickAt(x, y);
    EXPECT_EQ(top ? top->name : "nothing", "grm_souvenirshop1_back") << x << "," << y;
  }
  engine.input.Tap(600, 634);
  Advance(2);
  EXPECT_EQ(Room(), kExpeditionHub);
}

TEST_F(ExpeditionHub, TheExitPlaysItsClickBeforeTheLevelSwitch) {
  StartExpedition();
  std::vector<std::string> order;
  game::ScopedOverride<void(const std::string&, const std::string&, int, double, std::optional<double>)> audio(
      game.cmn.PlayAudio, [&order](const std::string&, const std::string& path, int, double, std::optional<double>) {
        order.push_back(path);
      });
  game::ScopedOverride<void(const std::string&, const std::optional<std::string>&)> level(
      game.SwitchLevel,
      [&order](const std::string& l, const std::optional<std::string>&) { order.push_back("switch " + l); });
  Hub().ExitRoom();
  EXPECT_EQ(order, (std::vector<std::string>{"audio/aud_rm_expeditionroom_click", "switch menu"}));
}

// What a rebuilt room shows: every object under the room with its look, by name.
std::map<std::string, std::string> ExpeditionSnapshot(engine::Engine& e, const std::string& root) {
  std::map<std::string, std::string> out;
  std::vector<const engine::Object*> todo;
  if (const engine::Object* o = e.scene.Find(root)) todo.push_back(o);
  while (!todo.empty()) {
    const engine::Object* o = todo.back();
    todo.pop_back();
    out[o->name] = std::to_string(o->visible) + std::to_string(o->input) + std::to_string(o->active) + " " +
                   std::to_string(o->alpha) + " " + o->picture;
    for (const engine::Object* c : o->children) todo.push_back(c);
  }
  return out;
}

// Each of the 25 rooms from its tile, from one profile that found everything: only zone gates and the back gate stay,
// no find is left, a second rebuilding shows the same scene, and what the room showed on the interface is gone once
// the player is back at the hub.
TEST_F(ExpeditionHub, EveryChapterRoomOpensFromItsTileInItsFinishedState) {
  StartExpedition();
  const Json& hints = game.rules.hint;
  const auto& rows = game::ExpeditionRows();
  for (std::size_t k = 1; k <= rows.size(); ++k) {
    const std::string room = rows[k - 1].room;
    SCOPED_TRACE(room);
    // Every room of the four chapters is built: each tile opens.
    ASSERT_TRUE(engine.modules.Registered(game::ExpeditionRoomPath(room)));
    const int page = static_cast<int>((k - 1) / 4) + 1, tile = static_cast<int>((k - 1) % 4) + 1;
    ToPage(page);
    Hub().ButtonPlayRoom(tile);
    EmptyRoomOk();
    Advance(3);
    ASSERT_EQ(Room(), room);
    const std::string short_room = game::ShortName(room);
    for (const std::string& gate : engine.scene.Children("obj_" + short_room + "_gates"))
      EXPECT_TRUE(game::StartsWith(gate, "gzz") || gate == "grm_" + short_room + "_back") << gate;
    std::vector<std::string> finds;
    if (rows[k - 1].collect)
      finds.push_back("get_collect_" + std::string(1, room.back()) + "_" + std::to_string(*rows[k - 1].collect));
    for (int s : rows[k - 1].pieces)
      finds.push_back("get_screensaver_" + std::string(1, room.back()) + "_" + std::to_string(s));
    for (const std::string& f : finds) {
      const std::string obj = hints[f].value("get_obj", "");
      EXPECT_FALSE(TakesInput(obj)) << f << " " << obj;
      EXPECT_EQ(Exp()[f]["done"], 1) << f;
    }
    const auto first = ExpeditionSnapshot(engine, room);
    const SceneLooks first_visit = SeenUnder(engine, Places(room));
    // Rebuilt again where it stands: the same scene.
    Hub().LoadHandlerRoom(room);
    Advance(1);
    EXPECT_TRUE(first == ExpeditionSnapshot(engine, room));
    game.cmn.ShowBbt("bbt_map_disabled", 0, false);
    game.interface.DialogShow("str_skip_not_ready", std::nullopt, Json::object());
    Advance(1);
    Back(room);
    ASSERT_EQ(Room(), kExpeditionHub);
    ExpectHubClear();

    // Visited again from its tile, once its leaving has run: the same scene as at the first visit; and each zone
    // opened and closed again leaves it so.
    Hub().ButtonPlayRoom(tile);
    EmptyRoomOk();
    Advance(3);
    ASSERT_EQ(Room(), room);
    EXPECT_EQ(LooksDiff(first_visit, SeenUnder(engine, Places(room))), "");
    for (const std::string& zone : Places(room)) {
      if (zone == room) continue;
      SCOPED_TRACE(zone);
      game.cmn.GotoSubRoom(zone, {});
      Advance(3);
      game.cmn.CloseSubRoom(false);
      Advance(2);
      EXPECT_EQ(LooksDiff(first_visit, SeenUnder(engine, Places(room))), "");
    }
    Back(room);
    ASSERT_EQ(Room(), kExpeditionHub);
  }
}

// Each rebuilt room shows what the finished story left there: every chapter loaded with all its steps done, its
// scenes won with every task found, each revisitable room entered and left as the story leaves it and then corrected
// as the expedition corrects it; then the same room rebuilt in the expedition and left. The ways to other places
// aside (the expedition gives a room only its zones and its way back), each object looks alike.
TEST_F(ExpeditionHub, ARebuiltRoomShowsWhatTheFinishedStoryLeftThere) {
  std::map<std::string, SceneLooks> story;
  const auto& rows = game::ExpeditionRows();
  for (const StoryStart& c : kStoryStarts) {
    SCOPED_TRACE(c.level);
    LoadChapterWith(c.level, c.start, [](const std::string&) { return true; });
    // A won scene's entry holds every find, as its last find leaves it; the chapter is loaded again from that.
    for (const std::string& place : game.game.room_names)
      if (auto* ho = dynamic_cast<game::HoFrame*>(engine.modules.Find(place))) {
        Json found = Json::array();
        for (int n = 1; n <= ho->Strip(); ++n)
          found.push_back({{"task", "obj_" + std::to_string(n)}, {"object", ho->Obj(n)}});
        track(game.chapters.Find(c.level)->track)[ho->WinEvent()]["found"] = found;
      }
    // The story opened the pool once, which let its box fall; a save made up of done steps has no such flag.
    if (std::string(c.level) == "level3") game::SetEntryFlag(game, "opn_backyard3", "opn_pool3");
    EnterLevel(c.level);
    // The scenes and mini-games were played: what their handlers of the story's steps do there has been done.
    std::vector<std::string> rooms;
    for (const std::string& place : game.game.room_names)
      if (!game::StartsWith(place, "rm_"))
        game.common.CallRoomEventHandlers(place);
      else
        rooms.push_back(place);
    for (const auto& row : rows) {
      const std::string room = row.room;
      if (std::find(rooms.begin(), rooms.end(), room) == rooms.end()) continue;
      Go(room);
      // Left for another room of the chapter, so that its leaving runs.
      const std::string away = room != c.start ? c.start : rooms.front() != room ? rooms.front() : rooms[1];
      Go(away);
      engine.modules.CallNamed(room + ".ExpeditionRoomCorrection");
      story[room] = SeenUnder(engine, Places(room));
    }
  }
  auto ways_out = [](SceneLooks& looks) {
    std::erase_if(looks, [](const auto& o) {
      return game::StartsWith(o.first, "grm_") || game::StartsWith(o.first, "gho_") ||
             game::StartsWith(o.first, "gmg_");
    });
  };
  StartExpedition();
  for (std::size_t k = 1; k <= rows.size(); ++k) {
    const std::string room = rows[k - 1].room;
    SCOPED_TRACE(room);
    ASSERT_TRUE(story.count(room));
    OpenTile(static_cast<int>((k - 1) / 4) + 1, static_cast<int>((k - 1) % 4) + 1);
    EmptyRoomOk();
    Advance(3);
    ASSERT_EQ(Room(), room);
    Back(room);
    SceneLooks rebuilt = SeenUnder(engine, Places(room));
    ways_out(rebuilt);
    ways_out(story[room]);
    EXPECT_EQ(LooksDiff(story[room], rebuilt), "");
  }
}

// The changed control rebuilt finished: its events are replayed in story order, so the new barrier stands again
// after the artifact's use took the first one down; Ladya and the artifact are gone, no magic hums, no story step
// plays, and only the shelving, which holds the missing screensaver piece, keeps its zone's gate, until the piece
// is taken.
TEST_F(ExpeditionHub, TheChangedControlStandsBehindItsNewBarrierWithOnlyTheMissingPieceLeft) {
  StartExpedition({"get_screensaver_4_4"});
  const auto& rows = game::ExpeditionRows();
  const auto it =
      std::find_if(rows.begin(), rows.end(), [](const auto& r) { return std::string(r.room) == "rm_changedcontrol4"; });
  ASSERT_NE(it, rows.end());
  const int k = static_cast<int>(it - rows.begin());
  OpenTile(k / 4 + 1, k % 4 + 1);
  ASSERT_EQ(Room(), "rm_changedcontrol4");
  ASSERT_NE(Obj("anm_changedcontrol4_barrier_static"), nullptr);
  EXPECT_EQ(Obj("anm_changedcontrol4_barrier_static")->alpha, 1);
  EXPECT_EQ(Obj("anm_changedcontrol4_ladya_static"), nullptr);
  EXPECT_EQ(Obj("anm_changedcontrol4_artifactofimprisonment4_static"), nullptr);
  EXPECT_FALSE(engine.audio.IsPlaying("assets/audio/levelext/env/aud_rm_changedcontrol4_magic_env"));
  // No story here: no words, no outro, and the room is not darkened for one.
  EXPECT_EQ(Obj("rm_changedcontrol4")->r, 1);
  EXPECT_FALSE(engine.video.Playing("vid_changedcontrol4_outro4"));
  EXPECT_EQ(Obj("dlg_changedcontrol4_ladya4_2"), nullptr);
  EXPECT_EQ(engine.scene.Children("obj_changedcontrol4_gates"),
            (std::vector<std::string>{"gzz_changedcontrol4_ruinedshelving4", "grm_changedcontrol4_back"}));
  EXPECT_EQ(Exp()["get_screensaver_4_4"]["done"], 0);
  ASSERT_EQ(engine.input.TapObject("gzz_changedcontrol4_ruinedshelving4"), "gzz_changedcontrol4_ruinedshelving4");
  Advance(1);
  ASSERT_EQ(engine.input.TapObject("spr_ruinedshelving4_screensaver_4_4"), "spr_ruinedshelving4_screensaver_4_4");
  Advance(3);
  EXPECT_EQ(global()["screensavers"]["get_screensaver_4_4"]["done"], 1);
  EXPECT_EQ(Obj("gzz_changedcontrol4_ruinedshelving4"), nullptr);
  EXPECT_FALSE(game.common.IsInSubRoom());
}

// A find the profile lacks stays in the rebuilt room, is picked up there and counts in the profile; the hub's
// icon clears on the way back.
TEST_F(ExpeditionHub, AMissingFindIsLeftInPlaceAndCountsOnceFound) {
  struct Case {
    int page, tile;
    const char* room;
    const char* find;
  } cases[] = {
      {1, 2, "rm_souvenirshop1", "get_collect_1_1"},
      {3, 2, "rm_attic2", "get_collect_2_2"},
      {4, 4, "rm_housebasement3", "get_collect_3_2"},
  };
  StartExpedition({"get_collect_1_1", "get_collect_2_2", "get_collect_3_2"});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.room);
    OpenTile(c.page, c.tile);
    ASSERT_EQ(Room(), c.room);
    EXPECT_EQ(Exp()[c.find], (Json{{"done", 0}, {"start", 0}}));
    const std::string obj = game.rules.hint[c.find].value("get_obj", "");
    ASSERT_TRUE(TakesInput(obj)) << obj;
    EXPECT_EQ(engine.input.TapObject(obj), obj);
    Advance(2);
    EXPECT_EQ(global()["collect"][c.find]["done"], 1);
    Back(c.room);
    ASSERT_EQ(Room(), kExpeditionHub);
    EXPECT_FALSE(Visible("spr_expeditionroom_screen" + std::to_string(c.tile) + "_icon_collect"));
    // At the next rebuilding the find is done and its object gone.
    OpenTile(c.page, c.tile);
    EmptyRoomOk();
    Advance(3);
    EXPECT_EQ(Exp()[c.find]["done"], 1);
    EXPECT_FALSE(TakesInput(obj));
    Back(c.room);
  }
}

// The other source rebuilt without its screensaver piece: the room is lit and its source stays open for the
// piece; taking it counts in the profile and closes the source with its gate.
TEST_F(ExpeditionHub, TheOtherSourceKeepsItsSourceOpenForAMissingScreensaverPiece) {
  const auto& rows = game::ExpeditionRows();
  std::size_t k = 0;
  while (k < rows.size() && std::string(rows[k].room) != "rm_anothersource4") ++k;
  ASSERT_LT(k, rows.size());
  StartExpedition({"get_screensaver_4_2"});
  OpenTile(static_cast<int>(k / 4) + 1, static_cast<int>(k % 4) + 1);
  ASSERT_EQ(Room(), "rm_anothersource4");
  EXPECT_DOUBLE_EQ(Obj("rm_anothersource4")->r, 1);
  EXPECT_FALSE(Obj("gmg_anothersource4_cleansingfromfilth4"));
  EXPECT_FALSE(Obj("gzz_anothersource4_openfolio4"));
  ASSERT_TRUE(TakesInput("gzz_anothersource4_desecratesource4"));
  engine.input.TapObject("gzz_anothersource4_desecratesource4");
  Advance(1);
  const std::string piece = "spr_desecratesource4_screensaver_4_2";
  ASSERT_TRUE(TakesInput(piece));
  EXPECT_EQ(engine.input.TapObject(piece), piece);
  Advance(3);
  EXPECT_EQ(Exp()["get_screensaver_4_2"]["done"], 1);
  EXPECT_FALSE(Obj("gzz_anothersource4_desecratesource4"));
}

// The magical forge rebuilt with its wallpaper piece missing: the golem ready with the artifact gone, the tool
// boxes open and empty, the stove empty, the cave lit with its search won; only the golem's gate is left, and
// taking the piece finishes the zone without a key task.
TEST_F(ExpeditionHub, TheForgeLeavesOnlyTheGolemWithItsMissingPiece) {
  StartExpedition({"get_screensaver_4_6"});
  const auto& rows = game::ExpeditionRows();
  std::size_t k = 0;
  while (k < rows.size() && std::string(rows[k].room) != "rm_magicalforge4") ++k;
  ASSERT_LT(k, rows.size());
  const std::string task = global().value("task_current", "");
  OpenTile(static_cast<int>(k / 4) + 1, static_cast<int>(k % 4) + 1);
  ASSERT_EQ(Room(), "rm_magicalforge4");
  std::vector<std::string> gates = engine.scene.Children("obj_magicalforge4_gates");
  std::sort(gates.begin(), gates.end());
  EXPECT_EQ(gates, (std::vector<std::string>{"grm_magicalforge4_back", "gzz_magicalforge4_golemandanvil4"}));
  for (const char* gone :
       {"spr_golemandanvil4_artifactofimprisonment4", "anm_golemandanvil4_golem_static", "spr_golemandanvil4_musicbox4",
        "spr_toolboxes4_kerosenelamp4", "spr_fierystove4_musiccylinder4", "obj_cavecollapse4_miniho",
        "spr_magicalforge4_cavecollapse4_darkness", "spr_magicalforge4_toolboxes4_close"})
    EXPECT_FALSE(Obj(gone)) << gone;
  EXPECT_TRUE(Visible("spr_magicalforge4_toolboxes4_open"));
  EXPECT_EQ(Exp()["get_screensaver_4_6"]["done"], 0);
  ASSERT_EQ(engine.input.TapObject("gzz_magicalforge4_golemandanvil4"), "gzz_magicalforge4_golemandanvil4");
  Advance(1);
  ASSERT_TRUE(TakesInput("spr_golemandanvil4_screensaver_4_6"));
  EXPECT_EQ(engine.input.TapObject("spr_golemandanvil4_screensaver_4_6"), "spr_golemandanvil4_screensaver_4_6");
  Advance(3);
  EXPECT_EQ(global()["screensavers"]["get_screensaver_4_6"]["done"], 1);
  EXPECT_EQ(Exp()["get_screensaver_4_6"]["done"], 1);
  EXPECT_FALSE(Obj("gzz_magicalforge4_golemandanvil4"));
  EXPECT_FALSE(game.common.IsInSubRoom());
  EXPECT_EQ(global().value("task_current", ""), task);
}

// The rebuilding queues only what runs in the room it rebuilds: the records of other rooms do not pile up in the
// queue, however often rooms are rebuilt.
TEST_F(ExpeditionHub, RebuildingsLeaveTheEventQueueAsTheyFoundIt) {
  StartExpedition();
  OpenTile(1, 1);
  EmptyRoomOk();
  Advance(3);
  ASSERT_EQ(Room(), "rm_policestation1");
  const std::size_t after_one = game.cmn.event_queue.size();
  for (int i = 0; i < 3; ++i) Hub().LoadHandlerRoom("rm_policestation1");
  EXPECT_EQ(game.cmn.event_queue.size(), after_one);
}

// Only a record with `done` 1 is a find: any other value, or none, leaves the find in the rebuilt room with an open
// entry (a piece in a zone keeps the zone's gate). What a rebuilding takes away stays away while the level lives,
// so the finds are made last.
TEST_F(ExpeditionHub, OnlyAFindRecordWithDoneOneCountsAsFound) {
  struct Case {
    const char* table;
    const char* event;
    Json record;
    bool found;
    const char* left;  // what stays in the room while the find is missing
  };
  constexpr const char* kCollect = "spr_souvenirshop1_collect_1_1";
  constexpr const char* kZoneGate = "gzz_souvenirshop1_exoticdolls1";
  const Case cases[] = {
      {"collect", "get_collect_1_1", Json{{"done", 2}}, false, kCollect},
      {"collect", "get_collect_1_1", Json{{"done", -1}}, false, kCollect},
      {"collect", "get_collect_1_1", Json{{"done", 0}}, false, kCollect},
      {"collect", "get_collect_1_1", Json{{"start", 1}}, false, kCollect},
      {"screensavers", "get_screensaver_1_2", Json{{"done", 2}}, false, kZoneGate},
      {"collect", "get_collect_1_1", Json{{"done", 1}}, true, kCollect},
      {"screensavers", "get_screensaver_1_2", Json{{"done", 1}}, true, kZoneGate},
  };
  StartExpedition({"get_collect_1_1", "get_screensaver_1_2"});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.record.dump());
    SCOPED_TRACE(c.event);
    global()[c.table][c.event] = c.record;
    OpenTile(1, 2);                  // rm_souvenirshop1
    if (Room() == kExpeditionHub) {  // everything found: the question first
      EmptyRoomOk();
      Advance(3);
    }
    ASSERT_EQ(Room(), "rm_souvenirshop1");
    const int flag = c.found ? 1 : 0;
    EXPECT_EQ(Exp()[c.event], (Json{{"done", flag}, {"start", flag}}));
    EXPECT_EQ(Obj(c.left) != nullptr, !c.found) << c.left;
    Back("rm_souvenirshop1");
    ASSERT_EQ(Room(), kExpeditionHub);
  }
}

// The rebuilding runs each qualifying record of an event once, the room's and the instant one, and while it runs
// every event counts as done, one without any entry in the track too.
TEST_F(ExpeditionHub, EachRecordRunsOnceAndSeesEveryEventDone) {
  StartExpedition();
  OpenTile(1, 4);
  EmptyRoomOk();
  Advance(3);
  ASSERT_EQ(Room(), "rm_portal1");
  auto room_runs = std::make_shared<int>(0), instant_runs = std::make_shared<int>(0);
  auto seen = std::make_shared<std::vector<bool>>();
  game::Game* g = &game;
  game.cmn.AddSubscriber(
      "use_probe1",
      [room_runs, seen, g] {
        ++*room_runs;
        seen->push_back(g->cmn.IsEventDone("clk_nowhere1"));
      },
      "rm_portal1");
  game.cmn.AddSubscriber(
      "use_probe1", [instant_runs] { ++*instant_runs; }, "");
  ASSERT_FALSE(Exp().contains("clk_nowhere1"));
  Hub().LoadHandlerRoom("rm_portal1");
  EXPECT_EQ(*room_runs, 1);
  EXPECT_EQ(*instant_runs, 1);
  EXPECT_EQ(*seen, std::vector<bool>{true});
  EXPECT_FALSE(Exp().contains("clk_nowhere1"));
  EXPECT_EQ(Exp()["use_probe1"], (Json{{"done", 1}, {"start", 1}}));
  // Outside the rebuilding the test reads the track again.
  EXPECT_FALSE(game.cmn.IsEventDone("clk_nowhere1"));
}

// A failing handler leaves the four operations as they were before the rebuilding.
TEST_F(ExpeditionHub, AThrowingHandlerPutsTheHubOperationsBack) {
  StartExpedition();
  auto kinds = [this] {
    return std::vector<const std::type_info*>{
        &game.cmn.AddSubscriber.fn().target_type(), &game.cmn.IsEventDone.fn().target_type(),
        &game.int_.InventoryItemAdd.fn().target_type(), &game.int_.InventoryItemRemove.fn().target_type()};
  };
  const auto before = kinds();
  game.cmn.AddSubscriber(
      "use_failing1", [] { throw std::runtime_error("handler failed"); }, "rm_portal1");
  EXPECT_THROW(Hub().LoadHandlerRoom("rm_portal1"), std::runtime_error);
  const auto after = kinds();
  for (std::size_t i = 0; i < before.size(); ++i) EXPECT_TRUE(*before[i] == *after[i]) << i;
  EXPECT_FALSE(game.cmn.IsEventDone("never_marked_anywhere"));
  game.cmn.AddSubscriber(
      "use_probe1", [] {}, "rm_portal1");
  EXPECT_EQ(game.cmn.subscribers["use_probe1"].back()->room, "rm_portal1");
  EXPECT_EQ(Exp()["use_failing1"], (Json{{"done", 1}, {"start", 1}}));
}

// Whether `o` lies under the object named `root` (the room or the zone it belongs to).
bool Under(const engine::Object& o, const std::string& root) {
  for (const engine::Object* p = o.parent; p; p = p->parent)
    if (p->name == root) return true;
  return false;
}

// Every object a tap reaches in each of the 25 rebuilt rooms, and in each zone it opens there, is tapped once; after
// each tap the input lock is free again within a few seconds. Nothing of the story (a conversation, a story video,
// the inventory) has its widget in this level, so whatever waited for one would hold the lock for good.
TEST_F(ExpeditionHub, NoTapInARebuiltRoomLeavesTheInputLocked) {
  std::vector<std::string> missing;
  for (int c = 1; c <= 4; ++c) {
    for (int n = 1; n <= 3; ++n) missing.push_back("get_collect_" + Suffix(c, n));
    for (int s = 1; s <= 6; ++s) missing.push_back("get_screensaver_" + Suffix(c, s));
  }
  StartExpedition(missing);
  auto locked = [this] {
    const engine::Object* lock = Obj("obj_int_lock");
    return lock && lock->visible && lock->input;
  };
  const auto& rows = game::ExpeditionRows();
  for (std::size_t k = 1; k <= rows.size(); ++k) {
    const std::string room = rows[k - 1].room;
    SCOPED_TRACE(room);
    OpenTile(static_cast<int>((k - 1) / 4) + 1, static_cast<int>((k - 1) % 4) + 1);
    ASSERT_EQ(Room(), room);
    const std::string back = "grm_" + game::ShortName(room) + "_back";
    std::set<std::string> tapped;
    for (;;) {
      // The next object of the room, or of the zone open in it, that a tap reaches and that was not tapped yet.
      std::vector<engine::Object*> order;
      engine.scene.DrawOrder(order);
      const std::string zone = game.cmn.current_zz;
      std::string next;
      for (const engine::Object* o : order) {
        if (!o->input || o->name == back || tapped.count(o->name) || !game::HasPointerTrigger(*o)) continue;
        if (!Under(*o, zone.empty() ? room : zone)) continue;
        if (game::WhyUnreachable(engine, o->name).empty()) next = o->name;
      }
      if (next.empty()) {
        if (zone.empty()) break;
        game.cmn.CloseSubRoom(false);
        Advance(1);
        continue;
      }
      tapped.insert(next);
      // The conversations are over: no tap area on a character is left, even one that would do nothing.
      EXPECT_EQ(next.find("_dlg_"), std::string::npos) << next;
      engine.input.TapObject(next);
      Advance(5);
      EXPECT_FALSE(locked()) << "after a tap on " << next;
      if (locked()) engine.scene.Find("obj_int_lock")->input = false;
      // A notice's way to a bonus room, say: the room is entered again, rebuilt.
      if (Room() != room) {
        game.common.GotoRoom(room, 1, true);
        Advance(3);
      }
    }
    EXPECT_GT(tapped.size(), 0u);
    Back(room);
    ASSERT_EQ(Room(), kExpeditionHub);
  }
}

// A conversation asked for in a rebuilt room (as a zone's close or the room's story would ask) does not start.
TEST_F(ExpeditionHub, AConversationAskedForInARebuiltRoomDoesNotStart) {
  StartExpedition({"get_screensaver_1_1"});
  OpenTile(1, 1);
  ASSERT_EQ(Room(), "rm_policestation1");
  auto expect_none = [this](const char* after) {
    SCOPED_TRACE(after);
    Advance(5);
    const engine::Object* lock = Obj("obj_int_lock");
    EXPECT_FALSE(lock && lock->visible && lock->input);
    EXPECT_FALSE(engine.audio.IsPlaying("assets/audio/aud_dialogue_etc_mus"));
  };
  engine.modules.CallNamed("rm_policestation1.dlg_policestation1_chris1_1");
  expect_none("the conversation's operation");
  // The research place's close asks for the next conversation itself, its puzzle being won here (its gate is
  // gone from the rebuilt room, so it is opened as a gate would open it).
  {
    engine::Engine::Dispatch guard(engine);
    game.cmn.GotoSubRoom("zz_researchplace1", {});
  }
  Advance(3);
  ASSERT_EQ(game.cmn.current_zz, "zz_researchplace1");
  game.cmn.CloseSubRoom(false);
  expect_none("the research place's close");
}

// The level loads no credits room: its options (the back key opens them) offer no credits button, only what works.
TEST_F(ExpeditionHub, TheOptionsOfferNoCreditsInThisLevel) {
  StartExpedition();
  ASSERT_EQ(Room(), kExpeditionHub);
  {
    engine::Engine::Dispatch guard(engine);
    game.common.DialogWindowShow("options", "game", false);
  }
  Advance(1);
  ASSERT_TRUE(game::WhyUnreachable(engine, "dialog_options_button_right").empty());
  EXPECT_FALSE(game::WhyUnreachable(engine, "dialog_options_button_credits").empty());
}

// The level adds the mirror button but no inventory strip, whose slot would hold it: the button keeps its own place
// off the screen's corner, invisible and without input, in the hub and in the rooms, and its state operations
// change nothing in this progress type.
TEST_F(ExpeditionHub, TheMirrorButtonStaysInvisibleAndTakesNoTap) {
  StartExpedition({"get_screensaver_1_1"});
  auto* mirror = engine.modules.Get<game::IntButtonMirror>(game::IntButtonMirror::kName);
  ASSERT_NE(mirror, nullptr);
  EXPECT_EQ(engine.scene.ParentName(game::IntButtonMirror::kButton), game::IntButtonMirror::kName);
  auto expect_hidden = [this] {
    const engine::Object* o = Obj(game::IntButtonMirror::kButton);
    ASSERT_NE(o, nullptr);
    EXPECT_EQ(o->alpha, 0);
    EXPECT_FALSE(o->input);
    EXPECT_FALSE(game::WhyUnreachable(engine, game::IntButtonMirror::kButton).empty());
  };
  expect_hidden();
  OpenTile(1, 1);
  ASSERT_EQ(Room(), "rm_policestation1");
  mirror->Enable();
  mirror->Activate();
  expect_hidden();
  EXPECT_FALSE(mirror->IsEnabled());
}

}  // namespace
}  // namespace curio::test
