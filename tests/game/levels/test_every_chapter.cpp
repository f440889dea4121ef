// What holds for every registered chapter that has its rooms: its start builds the chapter from its description
// alone, and (for the chapters whose scene data keeps it so) nothing of its rooms lies under the caption band.
#include <string>
#include <vector>

#include "game/register_all.hpp"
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

class EveryChapterLayout : public EveryChapter {};

TEST_P(EveryChapterLayout, NoObjectOfARoomLiesUnderTheCaptionBand) {
  const engine::Rect band = CaptionBand(engine);
  ASSERT_GT(band.w * band.h, 0);
  for (const std::string& room : described().ModuleNames()) {
    if (room.rfind("rm_", 0) != 0) continue;
    SCOPED_TRACE(room);
    EnterRoom(room);
    Advance(10);  // past a first visit's zoom
    // The walk reached the room's view (the smallest room holds seven objects).
    EXPECT_GT(ExpectNothingUnderCaptionBand(engine, room, band), 5);
  }
}

INSTANTIATE_TEST_SUITE_P(Registered, EveryChapter, ::testing::ValuesIn(EveryBuiltChapter()));
INSTANTIATE_TEST_SUITE_P(Registered, EveryChapterLayout, ::testing::Values("level1", "level2", "level3", "levelext"));

}  // namespace
}  // namespace curio::test
