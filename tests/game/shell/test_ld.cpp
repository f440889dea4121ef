// The bot's small general operations that the game calls in every build.
#include "game/cheats/ld.hpp"
#include "support/game_fixture.hpp"

namespace curio::test {
namespace {

using V = std::vector<std::string>;
using engine::Json;

// Text with n separators gives n + 1 pieces, so "a__b_" with three gives four, two of them empty.
// Empty text is the exception and gives none. A longer separator matches only as a whole: "__"
// does not split "a_b".
TEST(Ld, StringDivideKeepsEmptyPieces) {
  struct Case {
    std::string text, sep;
    V pieces;
  };
  const Case cases[] = {{"gzz_artifactsstock1_collection1", "_", V{"gzz", "artifactsstock1", "collection1"}},
                        {"", "_", V{}},
                        {"_", "_", V{"", ""}},
                        {"a__b_", "_", V{"a", "", "b", ""}},
                        {"a-b", "-", V{"a", "b"}},
                        {"a_b", "__", V{"a_b"}}};
  for (const Case& c : cases) EXPECT_EQ(game::ld::StringDivide(c.text, c.sep), c.pieces) << c.text;
}

// Without the last argument the answer is a bool. With it, the answer is where the value was
// found: a position counted from 1, with 0 for not found, or the key in an object. A value inside
// a nested array reports the outer position, so "y" gives 1.
TEST(Ld, TableContainsLooksOneLevelDeep) {
  const Json children = Json::array({"spr_a", "spr_b"});
  EXPECT_EQ(game::ld::TableContains(children, "spr_b"), true);
  EXPECT_EQ(game::ld::TableContains(children, "spr_b", true), 2);
  EXPECT_EQ(game::ld::TableContains(children, "spr_c", true), 0);
  const Json nested = Json::array({Json::array({"x", "y"}), Json::array({Json::array({"deep"})}), "z"});
  EXPECT_EQ(game::ld::TableContains(nested, "y", true), 1);
  EXPECT_EQ(game::ld::TableContains(nested, "deep"), false);
  EXPECT_EQ(game::ld::TableContains(Json{{"k", "v"}, {"m", 3}}, 3, true), "m");
}

class LdTimers : public GameTest {};

TEST_F(LdTimers, TimersFireOnceEachAndDeleteThemselves) {
  Start();
  int a = 0, b = 0;
  game::ld::StartTimer(game, 1, [&a] { ++a; });
  game::ld::StartTimer(game, 1, [&b] { ++b; });
  // Taken while both timers are pending, so the later count must be lower by exactly two.
  const auto timers = engine.scene.Children("cmn_timers");
  engine.Advance(1.01);
  EXPECT_EQ(a, 1);
  EXPECT_EQ(b, 1);
  EXPECT_EQ(engine.scene.Children("cmn_timers").size(), timers.size() - 2);
  // A named timer asked for again replaces the pending one; its function may start the name anew.
  int named = 0;
  // Adding 10 rather than 1 makes this timer visible in the total if it were to survive its
  // replacement.
  game::ld::StartTimer(game, "tmr_x", 1, [&named] { named += 10; });
  game::ld::StartTimer(game, "tmr_x", 2, [this, &named] {
    ++named;
    game::ld::StartTimer(game, "tmr_x", 1, [&named] { ++named; });
  });
  engine.Advance(1.5);
  EXPECT_EQ(named, 0);
  engine.Advance(1);
  EXPECT_EQ(named, 1);
  engine.Advance(1);
  EXPECT_EQ(named, 2);
  EXPECT_FALSE(engine.scene.Exists("tmr_x"));
}

}  // namespace
}  // namespace curio::test
