// Every find of every chapter's rooms as a finger takes it: one tap takes what its room gives for that tap (a
// pair's both items, where the room pairs them), and whatever it took is gone from what a tap reaches.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/engine.hpp"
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
    for (const auto& [event, h] : game.rules.hint.items()) {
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
  // Anything over the place a tap would put away: a task's card, a caption.
  void Calm() {
    for (int i = 0; i < 3; ++i) {
      const engine::Object* top = engine.scene.PickAt(512, 384);
      if (!top || top->name != "obj_int_dialog_task") return;
      game.interface.DialogTaskHide();
      Advance(1);
    }
  }
  std::string chapter_;
};

TEST_F(TakenFinds, WhatATapTookIsGoneFromWhatATapReaches) {
  int taps = 0, pairs = 0;
  for (const StoryStart& c : kStoryStarts) {
    SCOPED_TRACE(c.level);
    chapter_ = c.level;
    LoadChapter(c.level, c.start);
    // Every step but the finds done: what frees a find stands freed.
    std::vector<std::string> done;
    for (const std::string& row : Rows())
      if (row.rfind("get_", 0) != 0) done.push_back(row);
    LoadChapter(c.level, c.start, done);
    Calm();
    const std::vector<Find> finds = Finds();
    for (const Find& f : finds) {
      if (IsDone(f.event)) continue;
      SCOPED_TRACE(f.event);
      Go(f.room);
      if (!f.zone.empty()) {
        game.cmn.GotoSubRoom(f.zone, {});
        Advance(0.6);
      }
      Calm();
      if (!game::WhyUnreachable(engine, f.sprite).empty()) continue;
      std::set<std::string> before;
      for (const Find& g : finds)
        if (IsDone(g.event)) before.insert(g.event);
      engine.input.TapObject(f.sprite);
      Advance(2);
      Calm();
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

}  // namespace
}  // namespace curio::test
