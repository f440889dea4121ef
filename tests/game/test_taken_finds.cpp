// Every find of every chapter's rooms as a finger takes it: one tap takes what its room gives for that tap (a
// pair's both items, where the room pairs them), and whatever it took is gone from what a tap reaches; a
// finished conversation is not started again by what it leaves behind.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/engine.hpp"
#include "game/rooms/room_frame.hpp"
#include "game/shell/reach.hpp"
#include "support/whole_game.hpp"

namespace curio::test {
namespace {

class TakenFinds : public WholeGameTest {
 protected:
  // The pickups of the chapter's rooms, by their hint descriptors: event, sprite, room and zone.
  struct Find {
    std::string event, sprite, room, zone;
  };
  std::vector<Find> Finds() {
    std::vector<Find> out;
    for (const auto& [event, h] : game.rules.hint.Read().items()) {
      if (!h.is_object() || h.value("type", "") != "get" || event.rfind("get_", 0) != 0) continue;
      const std::string room = h.value("room", "");
      if (room.rfind("rm_", 0) != 0) continue;
      out.push_back({event, h.value("get_obj", ""), room, h.value("zz", "")});
    }
    return out;
  }
  bool IsDone(const std::string& event) {
    const game::Chapter* c = game.chapters.Find(chapter_);
    const engine::Json& t = track(c ? c->track : "std");
    return t.contains(event) && t[event].value("done", 0) == 1;
  }
  static bool NoFind(const std::string& row) { return row.rfind("get_", 0) != 0; }
  std::string chapter_;
};

TEST_F(TakenFinds, WhatATapTookIsGoneFromWhatATapReaches) {
  int taps = 0, pairs = 0;
  for (const StoryStart& c : kStoryStarts) {
    SCOPED_TRACE(c.level);
    chapter_ = c.level;
    // Every step but the finds done: what frees a find stands freed.
    LoadChapterWith(c.level, c.start, NoFind);
    PutTaskCardAway();
    const std::vector<Find> finds = Finds();
    for (const Find& f : finds) {
      if (IsDone(f.event)) continue;
      SCOPED_TRACE(f.event);
      Go(f.room);
      if (!f.zone.empty()) {
        game.cmn.GotoSubRoom(f.zone, {});
        Advance(0.6);
      }
      PutTaskCardAway();
      if (!game::WhyUnreachable(engine, f.sprite).empty()) continue;
      std::set<std::string> before;
      for (const Find& g : finds)
        if (IsDone(g.event)) before.insert(g.event);
      engine.input.TapObject(f.sprite);
      Advance(2);
      PutTaskCardAway();
      std::vector<const Find*> taken;
      for (const Find& g : finds)
        if (IsDone(g.event) && !before.count(g.event)) taken.push_back(&g);
      if (taken.empty()) continue;  // a find that answers with something else first
      ++taps;
      if (taken.size() > 1) ++pairs;
      for (const Find* g : taken) {
        if (g->sprite.find("_note") != std::string::npos) continue;  // a note that held the find is still a note
        EXPECT_NE(game::WhyUnreachable(engine, g->sprite), "")
            << g->sprite << " still answers a tap after " << f.sprite << " took " << g->event;
      }
      if (game.common.IsInSubRoom()) {
        game.cmn.CloseSubRoom(false);
        Advance(0.6);
      }
    }
  }
  EXPECT_GT(taps, 50);
  EXPECT_GT(pairs, 3);
}

// The room tables are the frame's own; a derived class may name them.
struct ClickTables : game::RoomFrame {
  static const std::vector<game::ActionRow>& Clicks(const game::RoomFrame& r) { return r.*(&ClickTables::clicks); }
};

// A click's area goes with its start, in every chapter's rooms: once the click is done, its area is neither listed
// nor tapped again. Only a note's close-up, which the note's own closing puts away, outlives its click, and then
// takes no tap.
TEST_F(TakenFinds, AClickAreaIsGoneOnceItsClickIsDone) {
  struct Click {
    std::string room, event, zone, place;
    bool kept;
  };
  std::set<std::string> clicked;
  for (const StoryStart& c : kStoryStarts) {
    SCOPED_TRACE(c.level);
    chapter_ = c.level;
    LoadChapter(c.level, c.start);
    std::vector<Click> clicks;
    for (const std::string& room : game.game.room_names)
      if (auto* frame = room.rfind("rm_", 0) == 0 ? engine.modules.Get<game::RoomFrame>(room) : nullptr)
        for (const game::ActionRow& r : ClickTables::Clicks(*frame))
          // A drag onto a place is a click with no area of its own.
          if (r.place != "-") clicks.push_back({room, r.event, r.zone, r.place, r.keep_place});
    // In story order: the profile keeps what each click did, as a player's would.
    const std::vector<std::string> rows = Rows();
    auto row_of = [&rows](const Click& k) { return std::find(rows.begin(), rows.end(), k.event) - rows.begin(); };
    std::sort(clicks.begin(), clicks.end(), [&](const Click& a, const Click& b) { return row_of(a) < row_of(b); });
    for (const Click& k : clicks) {
      SCOPED_TRACE(k.event);
      // The chapter as a player stands at the click: every row before it done.
      const auto at = std::find(rows.begin(), rows.end(), k.event);
      ASSERT_NE(at, rows.end());
      LoadChapter(c.level, k.room, std::vector<std::string>(rows.begin(), at));
      PutTaskCardAway();
      if (!k.zone.empty()) {
        game.cmn.GotoSubRoom(k.zone, {});
        Advance(0.6);
      }
      PutTaskCardAway();
      // A note's close-up takes taps once the note is open: the hint names the note to open first.
      const engine::Json& hints = game.rules.hint.Read();
      const auto hint = hints.find(k.event);
      const std::string first = hint != hints.end() && hint->is_object() ? hint->value("clk_obj", "") : "";
      if (!first.empty() && first != k.place) {
        engine.input.TapObject(first);
        Advance(1);
      }
      ASSERT_EQ(game::WhyUnreachable(engine, k.place), "");
      engine.input.TapObject(k.place);
      Advance(3);
      ASSERT_TRUE(IsDone(k.event));
      clicked.insert(k.event);
      if (k.kept)
        EXPECT_NE(game::WhyUnreachable(engine, k.place), "") << k.place << " still takes a tap after " << k.event;
      else
        EXPECT_FALSE(engine.scene.Exists(k.place)) << k.place << " stays after " << k.event;
    }
  }
  for (const char* click : {"clk_doll1", "clk_mirroredbill1", "clk_artifactsshelf1", "clk_note2_1", "clk_note2_2",
                            "clk_debris2", "clk_storagecardindex4", "clk_realitydata4", "clk_mirrorshard4"})
    EXPECT_TRUE(clicked.count(click)) << click << " was not clicked";
}

// A conversation once held is not held again: a tap on what is left of it in its room (a highlight, a focus
// area) starts nothing.
TEST_F(TakenFinds, AFinishedConversationIsNotStartedAgainByATap) {
  std::set<std::string> seen, tapped;
  for (const StoryStart& c : kStoryStarts) {
    SCOPED_TRACE(c.level);
    LoadChapterWith(c.level, c.start, NoFind);
    std::set<std::string> places;
    for (const auto& [event, h] : game.rules.hint.Read().items())
      if (h.is_object() && event.rfind("dlg_", 0) == 0 && h.value("room", "").rfind("rm_", 0) == 0)
        places.insert(h.value("room", ""));
    for (const std::string& room : places) {
      SCOPED_TRACE(room);
      Go(room);
      PutTaskCardAway();
      if (Room() == room) seen.insert(room);
      std::vector<std::string> areas;
      std::vector<engine::Object*> order;
      engine.scene.DrawOrder(order);
      for (const engine::Object* o : order)
        if (o->name.find("_dlg_") != std::string::npos && game::WhyUnreachable(engine, o->name).empty())
          areas.push_back(o->name);
      for (const std::string& area : areas) {
        engine.input.TapObject(area);
        Advance(1.5);
        tapped.insert(area);
        const bool talking = game::WhyUnreachable(engine, "obj_int_dialog_character_input").empty();
        EXPECT_FALSE(talking) << "a tap on " << area << " starts a finished conversation";
        if (talking) return;
      }
    }
  }
  // Among them the rooms whose conversations start from a tap area beside the character.
  for (const char* room : {"rm_policestation1", "rm_anothersource2", "rm_sourcecore3"})
    EXPECT_TRUE(seen.count(room)) << room;
  EXPECT_TRUE(tapped.count("obj_policestation1_dlg_chris1_1_focus"));
}

}  // namespace
}  // namespace curio::test
