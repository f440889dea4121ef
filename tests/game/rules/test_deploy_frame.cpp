// The deploy table's hint descriptors: a result, a part's use and a click are derived from their rows into the
// item's close-up; a row's own descriptor is taken as it stands and `false` gives none.
#include "game/rooms/deploy_frame.hpp"
#include "support/game_fixture.hpp"

namespace curio::test {
namespace {

using engine::Json;

class DeployFrameHints : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    engine.modules.Load(game::path::kCommon);
  }
};

TEST_F(DeployFrameHints, RowsGiveTheirDescriptorsIntoTheCloseUp) {
  std::vector<std::string> calls;
  TestRoom owner(game, "mod_fix9_inv", calls, {});
  game::DeployFrame frame(game, owner);
  std::vector<game::DeployItemRow> items(1);
  // A reference into the vector, so the rows must be filled in before `items` is moved into Init.
  game::DeployItemRow& d = items.front();
  d.item = "lamp9";
  d.uses = {{.event = "use_bulb9"}, {.event = "use_wire9", .hint = false}};
  // clk_cover9 brings a descriptor with no room or zone, which shows whether Init merges anything
  // into it.
  d.clicks = {{.event = "clk_switch9"}, {.event = "clk_cover9", .hint = Json{{"type", "click"}, {"clk_obj", "x"}}}};
  d.result = game::DeployResultRow{.event = "get_litlamp9", .object = "spr_deploy_inv_lamp9_result"};
  // The two names differ to tell which one the hint takes: `hint_obj` wins over `object`.
  d.more_results = {{.event = "get_spare9", .object = "spr_spare9", .hint_obj = "spr_spare9_box"}};
  frame.Init(std::move(items));

  const Json& hint = game.rules.hint;
  const Json where{{"room", "int_deploy_inv"}, {"zz", "deploy_inv_lamp9"}, {"zz_gate", "inv_lamp9"}};
  // Takes its fields by value, so the merge leaves `where` unchanged for the next case.
  auto with = [&where](Json fields) {
    fields.update(where);
    return fields;
  };
  // For use_bulb9 the part is inv_bulb9, without the "use_" prefix, while the place keeps the
  // whole event name after the close-up's.
  const std::pair<const char*, Json> cases[] = {
      {"get_litlamp9", with({{"type", "get"}, {"get_obj", "spr_deploy_inv_lamp9_result"}})},
      {"get_spare9", with({{"type", "get"}, {"get_obj", "spr_spare9_box"}})},
      {"use_bulb9", with({{"type", "use"}, {"use_obj", "inv_bulb9"}, {"use_place", "obj_deploy_inv_lamp9_use_bulb9"}})},
      {"clk_switch9", with({{"type", "click"}, {"clk_obj", "obj_deploy_inv_lamp9_clk_switch9"}})},
      {"clk_cover9", Json{{"type", "click"}, {"clk_obj", "x"}}},
  };
  for (const auto& [event, expected] : cases) {
    // Stops here on a missing key, since `at` would throw.
    ASSERT_TRUE(hint.contains(event)) << event;
    // Compares whole objects, so an extra field fails too.
    EXPECT_EQ(hint.at(event), expected) << event;
  }
  EXPECT_FALSE(hint.contains("use_wire9"));
}

}  // namespace
}  // namespace curio::test
