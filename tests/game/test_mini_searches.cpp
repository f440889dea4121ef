// Every mini hidden-object search of every chapter, played by taps on the real game: each find marks its row in the
// saved entry (its `task` element 0, `found` one up, `marked` kept) and takes the object out of play, and the last
// one wins the search with every element 0; the diary, which shows a list of its own, crosses off what was found.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/engine.hpp"
#include "support/whole_game.hpp"

namespace curio::test {
namespace {

struct MiniSearch {
  const char* level;
  const char* room;
  const char* zz;  // the zone's name without "zz_"
  int count;       // its objects
};
constexpr MiniSearch kMiniSearches[] = {
    {"level1", "rm_artifactsstock1", "accounting1", 6},       {"level1", "rm_magicstore1", "workmess1", 6},
    {"level2", "rm_ladyashouse2", "picturesonwall2", 6},      {"level2", "rm_storeroom2", "woodenship2", 6},
    {"level3", "rm_sourcecore3", "battlebasrelief3", 6},      {"level3", "rm_backyard3", "caringarage3", 7},
    {"levelext", "rm_storagecontrol4", "portaltosource4", 6}, {"levelext", "rm_magicalforge4", "cavecollapse4", 9},
};

class MiniSearches : public WholeGameTest {
 protected:
  // The chapter loaded in the search's room with every row before the search done and the search started, as a
  // continued game stands there.
  void LoadAtSearch(const MiniSearch& s) {
    LoadChapter(s.level, s.room);
    const std::string win = Win(s);
    std::vector<std::string> done;
    for (const std::string& row : Rows()) {
      if (row == win) break;
      done.push_back(row);
    }
    const game::Chapter* chapter = game.chapters.Find(s.level);
    const std::string type = chapter ? chapter->track : "std";
    for (const std::string& e : done) track(type)[e] = engine::Json{{"done", 1}, {"start", 1}};
    const int n = s.count;
    track(type)[win] = engine::Json{
        {"done", 0}, {"start", 1}, {"found", 0}, {"task", std::vector<int>(n, 1)}, {"marked", std::vector<int>(n, 0)}};
    track(type)["common"]["currentroom"] = s.room;
    EnterLevel(s.level);
    type_ = type;
  }
  static std::string Win(const MiniSearch& s) { return std::string("win_") + s.zz + "ho"; }
  static std::string Obj(const MiniSearch& s, int i) { return "spr_" + std::string(s.zz) + "_obj" + std::to_string(i); }
  engine::Json& Entry(const MiniSearch& s) { return track(type_)[Win(s)]; }
  // The first object a tap at its middle reaches, in object order; 0 when none.
  int Reachable(const MiniSearch& s, int count) {
    for (int i = 1; i <= count; ++i) {
      const engine::Object* o = engine.scene.Find(Obj(s, i));
      if (!o || !o->input) continue;
      const engine::Rect r = engine.scene.ScreenRect(*o, true);
      const engine::Object* top = engine.scene.PickAt(r.x + r.w / 2, r.y + r.h / 2);
      for (const engine::Object* u = top; u; u = u->parent)
        if (u == o) return i;
    }
    return 0;
  }
  void Tap(const MiniSearch& s, int i) {
    const engine::Rect r = engine.scene.ScreenRect(engine.scene.At(Obj(s, i)), true);
    engine.input.Press(r.x + r.w / 2, r.y + r.h / 2);
    engine.input.Release(r.x + r.w / 2, r.y + r.h / 2);
  }
  std::string type_ = "std";
};

TEST_F(MiniSearches, EachFindMarksItsRowAndTheLastWins) {
  for (const MiniSearch& s : kMiniSearches) {
    SCOPED_TRACE(s.zz);
    LoadAtSearch(s);
    const int count = s.count;
    game.cmn.GotoSubRoom(std::string("zz_") + s.zz, {});
    Advance(2);
    ASSERT_EQ(game.cmn.current_zz, std::string("zz_") + s.zz) << Room();
    for (int found = 1; found <= count; ++found) {
      const int i = Reachable(s, count);
      ASSERT_GT(i, 0) << "no object to find after " << found - 1 << " finds";
      Tap(s, i);
      Advance(3);
      const engine::Json& e = Entry(s);
      EXPECT_EQ(e.value("found", -1), found);
      ASSERT_TRUE(e.contains("task") && e["task"].is_array() && e["task"].size() == static_cast<size_t>(count))
          << e.dump() << " of " << count;
      EXPECT_EQ(e["task"][i - 1], 0) << "object " << i;
      EXPECT_EQ(e["marked"], engine::Json(std::vector<int>(count, 0)));
      const engine::Object* o = engine.scene.Find(Obj(s, i));
      EXPECT_TRUE(!o || !o->input) << "object " << i << " still takes a tap";
    }
    EXPECT_EQ(Entry(s).value("done", 0), 1);
    EXPECT_EQ(Entry(s)["task"], engine::Json(std::vector<int>(count, 0)));
  }
}

// The diary shows its own six names: each find crosses its name off (the found colour in the text's parameters),
// all but the last, which the search writes into its entry only after its callback: at the win that name keeps its
// colour, the others stand crossed off.
TEST_F(MiniSearches, TheDiaryCrossesOffTheNameOfEveryFindButTheLast) {
  const MiniSearch& s = kMiniSearches[2];
  const std::vector<std::string> found_colour = {"0.101563", "0.101563", "0.242188"};
  auto colour = [this](int i) {
    const engine::Object& t = engine.scene.At("txt_picturesonwall2_text_" + std::to_string(i));
    return std::vector<std::string>(t.more->params.begin(), t.more->params.begin() + 3);
  };
  LoadAtSearch(s);
  game.cmn.GotoSubRoom("zz_picturesonwall2", {});
  Advance(2);
  for (int found = 1; found <= 5; ++found) {
    const int i = Reachable(s, 6);
    ASSERT_GT(i, 0);
    Tap(s, i);
    Advance(3);
    EXPECT_EQ(colour(i), found_colour) << "name " << i;
    if (i < 6) {
      EXPECT_NE(colour(i + 1), found_colour) << "name " << i + 1;
    }
  }
  const int last = Reachable(s, 6);
  ASSERT_GT(last, 0);
  Tap(s, last);
  Advance(5);
  engine.input.Press(512, 504);  // the won dialog
  engine.input.Release(512, 504);
  Advance(4);
  ASSERT_EQ(Entry(s).value("done", 0), 1);
  for (int i = 1; i <= 6; ++i) {
    ASSERT_TRUE(engine.scene.Exists("txt_picturesonwall2_text_" + std::to_string(i)));
    if (i == last) {
      EXPECT_NE(colour(i), found_colour) << "the last name " << i;
    } else {
      EXPECT_EQ(colour(i), found_colour) << "name " << i;
    }
  }
}

}  // namespace
}  // namespace curio::test
