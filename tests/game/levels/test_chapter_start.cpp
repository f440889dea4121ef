// What every story chapter's start keeps of the player's past, one table a chapter: the tutorial pages already
// shown come along from the chapter before, and the finds of an earlier play of the chapter, kept outside the
// track, are done again, and only those of this chapter.
#include <optional>
#include <string>
#include <utility>

#include "tests/game/levels/level2/chapter2_fixture.hpp"
#include "tests/game/levels/level3/chapter3_fixture.hpp"

namespace curio::test {
namespace {

struct Chapter2Finds {
  using Fixture = Chapter2Test;
  static constexpr const char* kFound = "get_collect_2_1";
  static constexpr const char* kNotFound = "get_collect_2_2";
  static constexpr const char* kWallpaper = "get_screensaver_2_6";
  // A find of another chapter, done in the profile, and this chapter's find of the same place, left as it is.
  static std::optional<std::pair<const char*, const char*>> Foreign() { return std::nullopt; }
};

struct Chapter3Finds {
  using Fixture = Chapter3Test;
  static constexpr const char* kFound = "get_collect_3_2";
  static constexpr const char* kNotFound = "get_collect_3_3";
  static constexpr const char* kWallpaper = "get_screensaver_3_6";
  static std::optional<std::pair<const char*, const char*>> Foreign() {
    return std::pair{"get_collect_2_1", "get_collect_3_1"};
  }
};

template <class Chapter>
class ChapterStart : public Chapter::Fixture {};

using ChapterFindTables = ::testing::Types<Chapter2Finds, Chapter3Finds>;
TYPED_TEST_SUITE(ChapterStart, ChapterFindTables);

TYPED_TEST(ChapterStart, TheTutorialComesAlongAndTheEarlierBonusFindsAreDoneAgain) {
  using engine::Json;
  Json tutorial = {{"done", 0}, {"start", 1}, {"state", {{"no", 1}, {"currentpage", "tutorial_map"}, {"pages", {}}}}};
  tutorial["state"]["pages"]["tutorial_start"] = {{"shown", 1}};
  this->track()["see_tutorial"] = tutorial;
  this->global()["collect"][TypeParam::kFound] = Json{{"done", 1}};
  this->global()["collect"][TypeParam::kNotFound] = Json{{"done", 0}};
  const auto foreign = TypeParam::Foreign();
  if (foreign) this->global()["collect"][foreign->first] = Json{{"done", 1}};
  this->global()["screensavers"][TypeParam::kWallpaper] = Json{{"done", 1}, {"idx", 5}};
  this->engine.profiles.SaveAll();
  this->Enter();
  EXPECT_EQ(this->track()["see_tutorial"], tutorial);
  EXPECT_TRUE(this->Done(TypeParam::kFound));
  EXPECT_FALSE(this->Done(TypeParam::kNotFound));
  if (foreign) {
    EXPECT_FALSE(this->Done(foreign->second));
  }
  EXPECT_TRUE(this->Done(TypeParam::kWallpaper));
}

}  // namespace
}  // namespace curio::test
