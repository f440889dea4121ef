// What holds for every registered chapter that has its rooms: its start builds the chapter from its description
// alone, and (for the chapters whose scene data keeps it so) nothing of its rooms lies under the caption band.
#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include "game/register_all.hpp"
#include "game/shell/module.hpp"
#include "support/caption_band.hpp"
#include "support/chapter_fixture.hpp"

namespace curio::test {
namespace {

// The chapters with their rooms, in story order; the first test holds it to what the game registers.
const std::vector<std::string>& EveryBuiltChapter() {
  static const std::vector<std::string> ids = {"level1", "level2", "level3", "levelext"};
  return ids;
}

TEST(EveryChapterList, NamesEveryRegisteredChapterThatHasItsRooms) {
  TempDir dir;
  engine::Engine e{TestSettings(dir), TestServices()};
  game::Game g(e);
  game::RegisterChapters(g);
  std::vector<std::string> built;
  for (const game::Chapter& c : g.chapters.All())
    if (c.Built()) built.push_back(c.id);
  EXPECT_EQ(built, EveryBuiltChapter());
}

class EveryChapter : public ChapterTest, public ::testing::WithParamInterface<std::string> {
 protected:
  EveryChapter() : ChapterTest(GetParam()) {}
  const game::Chapter& described() { return *game.chapters.Find(GetParam()); }
  void EnterRoom(const std::string& room) {
    track()["common"]["currentroom"] = room;
    track()["common"]["chapter"] = GetParam();
    engine.profiles.SaveAll();
    Enter();
  }
};

TEST_P(EveryChapter, AStartBuildsTheChapterFromItsDescription) {
  Enter();
  const game::Chapter& c = described();
  EXPECT_EQ(track(c.track)["common"]["chapter"], c.id);
  EXPECT_EQ(game.room.GetCurrent(), c.start_room);
  EXPECT_EQ(game.game.room_names, c.ModuleNames());
  ASSERT_TRUE(c.progress_rows);
  ASSERT_EQ(game.game.progress_names.size(), c.progress_rows().size());
  for (const auto& r : game.game.progress_names) EXPECT_TRUE(track(c.track).contains(r.event)) << r.event;
  EXPECT_NE(engine.modules.Find(c.inventory), nullptr);
  // Every module of the table that is built was registered and loaded with the chapter.
  for (const game::ChapterModule& m : c.modules) {
    if (m.make) {
      EXPECT_NE(engine.modules.Find(m.name), nullptr) << m.name;
    }
  }
  // The scenes know the rooms they return to from the start on.
  for (const game::ChapterExit& x : c.exits) EXPECT_EQ(game.game.relations[x.module]["exitroom"], x.room) << x.module;
}

// Every part of every multi-part item, where it is picked up, and the count its counter shows after it, in the
// order the story finds them.
struct PartPickup {
  const char* level;
  const char* place;  // the room or mini-game it is taken in, or the item whose close-up holds it
  const char* event;
  const char* count;
};
const PartPickup kPartPickups[] = {
    {"level1", "rm_policestation1", "get_scannerbuttons1_1", "1/2"},
    {"level1", "rm_policestation1", "get_scannerbuttons1_2", "2/2"},
    {"level1", "rm_souvenirshop1", "get_domino1_1", "1/2"},
    {"level1", "rm_souvenirshop1", "get_domino1_2", "2/2"},
    {"level1", "rm_portal1", "get_crystal1_1", "1/3"},
    {"level1", "rm_portal1", "get_crystal1_2", "2/3"},
    {"level1", "rm_portal1", "get_crystal1_3", "3/3"},
    {"level2", "rm_anotherportal2", "get_silvermirror2_1", "1/2"},
    {"level2", "rm_ladyashouse2", "get_silvermirror2_2", "2/2"},
    {"level2", "rm_attic2", "get_chestslider2_1", "1/4"},
    {"level2", "rm_attic2", "get_chestslider2_2", "2/4"},
    {"level2", "rm_attic2", "get_chestslider2_3", "3/4"},
    {"level2", "rm_attic2", "get_chestslider2_4", "4/4"},
    {"level2", "rm_anotherstore2", "get_ritualcandle2_2", "1/5"},
    {"level2", "rm_anotherstore2", "get_ritualcandle2_1", "2/5"},
    {"level2", "rm_storeroom2", "get_ritualcandle2_3", "3/5"},
    {"level2", "mg_codecracking2", "get_ritualcandle2_4", "4/5"},
    {"level2", "rm_anotherstore2", "get_ritualcandle2_5", "5/5"},
    {"level3", "rm_worldshall3", "get_yellowcrystalshard3_1", "1/3"},
    {"level3", "rm_worldshall3", "get_yellowcrystalshard3_2", "2/3"},
    {"level3", "rm_worldshall3", "get_yellowcrystalshard3_3", "3/3"},
    {"level3", "rm_worldshall3", "get_portalfragment3_1", "1/4"},
    {"level3", "rm_worldshall3", "get_portalfragment3_2", "2/4"},
    {"level3", "rm_housebasement3", "get_portalfragment3_3", "3/4"},
    {"level3", "rm_backyard3", "get_portalfragment3_4", "4/4"},
    {"level3", "rm_magicalreserve3", "get_demonicfinger3_1", "1/2"},
    {"level3", "rm_magicalreserve3", "get_demonicfinger3_2", "2/2"},
    {"level3", "inv_studentspencilcase3", "get_starchart3_1", "1/3"},
    {"level3", "rm_magicalreserve3", "get_starchart3_2", "2/3"},
    {"level3", "rm_magicalreserve3", "get_starchart3_3", "3/3"},
    {"levelext", "rm_worldshall4", "get_realitydata4_1", "1/2"},
    {"levelext", "rm_worldshall4", "get_realitydata4_2", "2/2"},
    {"levelext", "rm_worldshall4", "get_portalactivator4_1", "1/3"},
    {"levelext", "rm_worldshall4", "get_portalactivator4_2", "2/3"},
    {"levelext", "rm_worldshall4", "get_portalactivator4_3", "3/3"},
    {"levelext", "rm_anotherstore4", "get_magicalsymbol4_1", "1/5"},
    {"levelext", "rm_anotherstore4", "get_magicalsymbol4_2", "2/5"},
    {"levelext", "rm_ladyashouse4", "get_magicalsymbol4_3", "3/5"},
    {"levelext", "rm_anotherstore4", "get_magicalsymbol4_4", "4/5"},
    {"levelext", "rm_anothersource4", "get_magicalsymbol4_5", "5/5"},
    {"levelext", "rm_changedhall4", "get_magicalreagent4_1", "1/3"},
    {"levelext", "rm_changedcontrol4", "get_magicalreagent4_2", "2/3"},
    {"levelext", "rm_changedcontrol4", "get_magicalreagent4_3", "3/3"},
    {"levelext", "rm_storagelibrary4", "get_clavichordkey4_1", "1/4"},
    {"levelext", "rm_storagelibrary4", "get_clavichordkey4_2", "2/4"},
    {"levelext", "rm_changedhall4", "get_clavichordkey4_3", "3/4"},
    {"levelext", "rm_storagelibrary4", "get_clavichordkey4_4", "4/4"},
};

// A pickup of a part updates its item's counter, wherever the part lies: the step every pickup ends in (the event
// done and its handlers called) shows the new count at once.
TEST_P(EveryChapter, EachPickupOfAPartShowsTheNewCountOnItsCounter) {
  Enter();
  const game::Chapter& c = described();
  // The table names every part of every item the chapter counts.
  for (const game::PartCounter& counter : c.counters)
    for (int n = 1; n <= counter.parts; ++n) {
      const std::string event = "get_" + counter.item + "_" + std::to_string(n);
      EXPECT_TRUE(std::any_of(std::begin(kPartPickups), std::end(kPartPickups), [&](const PartPickup& p) {
        return p.level == GetParam() && p.event == event;
      })) << event;
    }
  for (const PartPickup& p : kPartPickups) {
    if (p.level != GetParam()) continue;
    SCOPED_TRACE(p.event);
    if (std::string(p.place).rfind("inv_", 0) != 0) {
      ASSERT_NE(engine.modules.Find(p.place), nullptr) << p.place;
    }
    const std::string item = std::string(p.event).substr(4, std::string(p.event).rfind('_') - 4);
    engine::Object& text = engine.scene.At("txt_inv_" + item + "_count");
    text.text = "";
    game.cmn.SetEventDone(p.event);
    game.cmn.CallEventHandler(p.event, "");
    EXPECT_EQ(text.text, p.count) << p.place;
  }
}

// A pickup the game hands out by itself at the end of other steps (the use that fills an item, a companion, a
// puzzle's win, a conversation's gift) is given by the load of a save in which those steps are done and it is not,
// as a game closed between them leaves it: the story does not wait on an item no longer to be found.
TEST_P(EveryChapter, APickupHandedOutByStepsDoneIsGivenByTheLoad) {
  Enter();
  const game::Chapter& c = described();
  std::vector<game::HandOut> hand_outs;
  std::vector<std::string> modules = c.ModuleNames();
  modules.push_back(c.inventory);
  for (const std::string& m : modules)
    if (const auto* room = engine.modules.Get<game::RoomModule>(m))
      hand_outs.insert(hand_outs.end(), room->hand_outs.begin(), room->hand_outs.end());
  ASSERT_FALSE(hand_outs.empty());
  const std::vector<game::ProgressRow>& rows = c.progress_rows();
  for (const game::HandOut& h : hand_outs) {
    SCOPED_TRACE(h.pickup);
    auto at = std::find_if(rows.begin(), rows.end(), [&h](const game::ProgressRow& r) { return r.event == h.pickup; });
    ASSERT_NE(at, rows.end());
    // Played up to the pickup, and the steps that hand it out.
    for (auto r = rows.begin(); r != rows.end(); ++r) {
      const int done = r < at ? 1 : 0;
      track(c.track)[r->event] = engine::Json{{"done", done}, {"start", done}};
    }
    for (const std::string& by : h.by) track(c.track)[by] = engine::Json{{"done", 1}, {"start", 1}};
    Reload();
    EXPECT_TRUE(Done(h.pickup));
    // Its item, or the whole a part of it makes up.
    const std::string item = "inv_" + h.pickup.substr(4);
    EXPECT_TRUE(Holds(item) || Holds(item.substr(0, item.rfind('_')))) << item;
  }
}

class EveryChapterLayout : public EveryChapter {};

TEST_P(EveryChapterLayout, NoObjectOfARoomLiesUnderTheCaptionBand) {
  const engine::Rect band = CaptionBand(engine);
  ASSERT_GT(band.w * band.h, 0);
  // The walk reached the room's view: more objects than the chapter's smallest room falls short of (chapter 1's
  // magic store shows 15, chapter 2's rooms more than 20; the smallest room of the others holds seven).
  const std::string level = GetParam();
  const int at_least = level == "level1" ? 10 : level == "level2" ? 20 : 5;
  for (const std::string& room : described().ModuleNames()) {
    if (room.rfind("rm_", 0) != 0) continue;
    SCOPED_TRACE(room);
    EnterRoom(room);
    Advance(10);  // past a first visit's zoom
    EXPECT_GT(ExpectNothingUnderCaptionBand(engine, room, band), at_least);
  }
}

INSTANTIATE_TEST_SUITE_P(Registered, EveryChapter, ::testing::ValuesIn(EveryBuiltChapter()));
INSTANTIATE_TEST_SUITE_P(Registered, EveryChapterLayout, ::testing::Values("level1", "level2", "level3", "levelext"));

}  // namespace
}  // namespace curio::test
