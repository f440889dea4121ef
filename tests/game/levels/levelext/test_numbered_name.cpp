// The mini-games' numbered object names: texts as they stand and numbers in decimal, as the scene files name them.
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "game/levels/levelext/mg_forgesounds4/mg_forgesounds4.hpp"
#include "game/levels/levelext/mg_sourceoffilth4/mg_sourceoffilth4.hpp"
#include "game/levels/levelext/numbered_name.hpp"

namespace curio::test {
namespace {

TEST(NumberedName, WritesTextsAsTheyStandAndNumbersInDecimal) {
  EXPECT_EQ(game::NumberedName("obj_stage_", 0), "obj_stage_0");
  EXPECT_EQ(game::NumberedName("a_", 12, "_b_", -3, "_c"), "a_12_b_-3_c");
  EXPECT_EQ(game::NumberedName(INT_MIN), std::to_string(INT_MIN));
  EXPECT_EQ(game::NumberedName(std::string("spr_"), 1234567890), "spr_1234567890");
  const std::string long_name(200, 'x');  // past the room on the stack
  EXPECT_EQ(game::NumberedName(long_name, "_", 7), long_name + "_7");
  EXPECT_EQ(game::MgSourceoffilth4::Cell(2, {3, 14}), "obj_sourceoffilth4_stage_2_cell_3_14");
  EXPECT_EQ(game::MgSourceoffilth4::Arm(1, 10, 2), "spr_sourceoffilth4_stage_1_item_10_link_2");
  EXPECT_EQ(game::MgForgesounds4::LightOf(20), "spr_forgesounds4_item_20_light");
}

}  // namespace
}  // namespace curio::test
