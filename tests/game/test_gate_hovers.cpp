// Every gate of every place, in every chapter and in the expedition and replay modes, answers the pointer as the
// gate hover gives it: its cursor, its highlight (the gate or its "_focus") lit and put out again, and a popup
// with a text naming where it leads. No custom switch takes a gate's tap: in every room of every chapter, with any
// one switch off or all of them, every gate a finger reaches in casual play is reached still, so a hint that rings
// one still leads there.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "engine/engine.hpp"
#include "game/dialogs/dialog_service.hpp"
#include "game/levels/levelexp/rm_expeditionroom/rm_expeditionroom.hpp"
#include "game/levels/levelrpl/rm_replayroom/rm_replayroom.hpp"
#include "game/shell/cursors.hpp"
#include "game/shell/reach.hpp"
#include "game/shell/track.hpp"
#include "support/whole_game.hpp"

namespace curio::test {
namespace {

using engine::Json;

const std::regex kGateName(R"(g(rm|ho|mg|zz)_[a-z0-9]+_[a-z0-9]+)");

class GateHovers : public WholeGameTest {
 protected:
  // The gates lying in a place (its own scene; a room's zones hold none), in scene order.
  std::vector<engine::Object*> GatesIn(const std::string& place) {
    std::vector<engine::Object*> out;
    auto walk = [&](auto& self, engine::Object& o) -> void {
      if (std::regex_match(o.name, kGateName)) out.push_back(&o);
      for (engine::Object* c : o.children) self(self, *c);
    };
    if (engine::Object* root = engine.scene.Find(place)) walk(walk, *root);
    return out;
  }
  std::vector<std::string> Places() const { return game.game.room_names; }

  // Hovers each gate of the place on screen and leaves it again; `popup` is the text the gate should name, or
  // empty for the gate's target.
  void WalkGates(const std::string& place, const std::string& popup = "") {
    std::string shown;
    bool hidden = false;
    game.interface.PopupShow = [&shown](const std::string& key, const std::array<std::string, 5>&) { shown = key; };
    game.interface.PopupHide = [&hidden] { hidden = true; };
    const std::vector<engine::Object*> gates = GatesIn(place);
    for (engine::Object* g : gates) {
      const std::string name = g->name;
      SCOPED_TRACE(place + ": " + name);
      ASSERT_TRUE(g->triggers.count(engine::Trigger::Enter)) << "no hover bound";
      ASSERT_TRUE(g->triggers.count(engine::Trigger::Leave)) << "no leaving bound";
      const std::string light = g->picture.empty() ? name + "_focus" : name;
      ASSERT_TRUE(engine.scene.Exists(light)) << "nothing to light";
      const std::string kind = name.substr(0, 3);
      const int cursor = kind == "grm" ? game::CURSOR_DOWN : kind == "gmg" ? game::CURSOR_HAND : game::CURSOR_LOUPE;
      shown.clear();
      engine.scene.Fire(name, engine::Trigger::Enter);
      EXPECT_EQ(engine.cursor.Current(), cursor);
      // The expedition's own way back to its hub names the hub.
      const std::string target = name.ends_with("_back") ? "expeditionroom" : name.substr(name.find('_', 4) + 1);
      const std::string want = "pop_" + (popup.empty() ? target : popup);
      EXPECT_EQ(shown, want);
      EXPECT_FALSE(engine.strings.Get(shown).empty()) << shown << " has no text";
      Advance(0.35);
      EXPECT_DOUBLE_EQ(engine.scene.At(light).alpha, 1);
      hidden = false;
      engine.scene.Fire(name, engine::Trigger::Leave);
      EXPECT_EQ(engine.cursor.Current(), game::CURSOR_DEFAULT);
      EXPECT_TRUE(hidden);
      Advance(0.35);
      EXPECT_DOUBLE_EQ(engine.scene.At(light).alpha, 0);
    }
    walked += gates.size();
  }
  size_t walked = 0;
};

TEST_F(GateHovers, EveryGateOfEveryChapterShowsItsCursorHighlightAndPopup) {
  for (const StoryStart& c : kStoryStarts) {
    LoadChapter(c.level, c.start);
    for (const std::string& place : Places()) {
      Go(place);
      ASSERT_EQ(Room(), place);
      WalkGates(place);
    }
  }
  EXPECT_GT(walked, 190u);
}

TEST_F(GateHovers, TheExpeditionsRoomsAndTheReplaysScenesShowThemToo) {
  // The expedition: every revisitable room, with the back gate the hub adds to it.
  StartAtMenuGameWon();
  for (int c = 1; c <= 4; ++c) {
    for (int n = 1; n <= 3; ++n) global()["collect"]["get_collect_" + std::to_string(c) + "_" + std::to_string(n)] = 1;
    for (int n = 1; n <= 6; ++n)
      global()["screensavers"]["get_screensaver_" + std::to_string(c) + "_" + std::to_string(n)] = 1;
  }
  EnterLevel("levelexp");
  auto& hub = *engine.modules.Get<game::RmExpeditionroom>("rm_expeditionroom");
  const auto& rows = game::ExpeditionRows();
  for (size_t k = 0; k < rows.size(); ++k) {
    const std::string room = rows[k].room;
    for (int turns = 0; hub.page() != static_cast<int>(k / 4) + 1 && turns < 7; ++turns) hub.ChangePage(1);
    hub.ButtonPlayRoom(static_cast<int>(k % 4) + 1);
    Advance(3);
    {
      engine::Engine::Dispatch guard(engine);
      game::dialogs::RouteClick(game, "common", "left", nullptr);
    }
    Advance(3);
    ASSERT_EQ(Room(), room);
    WalkGates(room);
    engine.scene.Fire("grm_" + game::ShortName(room) + "_back", engine::Trigger::Down);
    Advance(3);
    ASSERT_EQ(Room(), "rm_expeditionroom");
  }
  EXPECT_GT(rows.size(), 20u);

  // The replay: its scenes and mini-games lead back to the replay room, and their back gates say so.
  StartAtMenuGameWon();
  EnterLevel("levelrpl");
  auto& replay = *engine.modules.Get<game::RmReplayroom>("rm_replayroom");
  size_t scenes = 0;
  for (const char* list : {"obj_replayroom_button_hos", "obj_replayroom_button_mgs"}) {
    for (int k = 0; k < game::RmReplayroom::kCount; ++k) {
      engine.scene.Fire(list, engine::Trigger::Down);
      Advance(0.5);
      for (int next = 0; next < k; ++next) {
        engine.scene.Fire("obj_replayroom_button_next", engine::Trigger::Down);
        Advance(0.5);
      }
      const std::string scene = replay.Selected();
      engine.scene.Fire("obj_replayroom_button_play", engine::Trigger::Down);
      Advance(3);
      ASSERT_EQ(Room(), scene);
      ++scenes;
      WalkGates(scene, "replayroom");
      Go("rm_replayroom");
    }
  }
  EXPECT_EQ(scenes, 2u * game::RmReplayroom::kCount);
}

// The kerchief's use shows the mantelpiece's and the round table's gates: with the sparkle areas off they take
// their taps at once and stay dark under the pointer, and they light again the moment the switch is back on.
TEST_F(GateHovers, AGateAStoryStepShowsFollowsTheSwitchesFromTheMomentItIsShown) {
  LoadChapter("level2", "rm_ladyashouse2");
  const std::vector<std::string> rows = Rows();
  const auto kerchief = std::find(rows.begin(), rows.end(), "use_kerchief2");
  ASSERT_NE(kerchief, rows.end());
  LoadChapter("level2", "rm_ladyashouse2", std::vector<std::string>(rows.begin(), kerchief));
  global()["gamemode"] = 3;
  global()["gamemode_custom"]["sparkle_area"] = false;
  game.rules.UpdateGameModeRules();
  Advance(1);
  ASSERT_EQ(Room(), "rm_ladyashouse2");
  const char* const gates[] = {"gzz_ladyashouse2_mantelpiece2", "gzz_ladyashouse2_roundtable2"};
  for (const char* g : gates) ASSERT_FALSE(game::WhyUnreachable(engine, g).empty()) << g;
  game.cmn.SetEventDone("use_kerchief2");
  game.cmn.CallEventHandler("use_kerchief2", "");
  Advance(1);
  for (const bool on : {false, true}) {
    global()["gamemode_custom"]["sparkle_area"] = on;
    for (const char* g : gates) {
      EXPECT_EQ(game::WhyUnreachable(engine, g), "") << g;
      engine.scene.Fire(g, engine::Trigger::Enter);
      Advance(0.35);
      EXPECT_DOUBLE_EQ(engine.scene.At(std::string(g) + "_focus").alpha, on ? 1 : 0) << g;
      engine.scene.Fire(g, engine::Trigger::Leave);
      Advance(0.35);
    }
  }
}

// Every gate under a room's gate holder that a finger reaches there in casual play, by name.
std::set<std::string> GatesReached(engine::Engine& engine, const std::string& room) {
  std::set<std::string> out;
  for (const std::string& g : engine.scene.Children("obj_" + game::ShortName(room) + "_gates"))
    if (game::WhyUnreachable(engine, g).empty()) out.insert(g);
  return out;
}

TEST_F(GateHovers, NoCustomSwitchTakesAGatesTap) {
  const char* const switches[] = {"skip",     "hint",  "cursor", "plus_inv",  "sparkle_area",
                                  "tutorial", "tasks", "text",   "sparkle_ho"};
  size_t gates = 0;
  // Each chapter at its start and past its openings (its films, conversations and first visits).
  std::vector<std::pair<const StoryStart*, bool>> stages;
  for (const StoryStart& c : kStoryStarts)
    for (bool past : {false, true}) stages.emplace_back(&c, past);
  for (const auto& [c, past] : stages) {
    if (past)
      LoadChapterWith(c->level, c->start, OpeningRow);
    else
      LoadChapter(c->level, c->start);
    for (const std::string& room : Places()) {
      if (game::Prefix(room) != "rm") continue;
      Go(room);
      // Each switch off alone, then all of them, held against casual play at the same moment.
      for (int off = 0; off <= 9; ++off) {
        global()["gamemode"] = 0;
        game.rules.UpdateGameModeRules();
        const std::set<std::string> casual = GatesReached(engine, room);
        if (off == 0) gates += casual.size();
        Json custom = global()["gamemode_custom"];
        for (int s = 0; s < 9; ++s) custom[switches[s]] = off != 9 && s != off;
        global()["gamemode"] = 3;
        global()["gamemode_custom"] = custom;
        game.rules.UpdateGameModeRules();
        // A switch may take away what covers a gate (a caption, a tutorial page), never a gate.
        const std::set<std::string> now = GatesReached(engine, room);
        for (const std::string& g : casual)
          EXPECT_TRUE(now.count(g)) << room << ": " << g << " is out of reach (" << game::WhyUnreachable(engine, g)
                                    << ") with " << (off == 9 ? "every switch" : switches[off]) << " off";
      }
      global()["gamemode"] = 0;
      game.rules.UpdateGameModeRules();
    }
  }
  EXPECT_GT(gates, 120u);
}

}  // namespace
}  // namespace curio::test
