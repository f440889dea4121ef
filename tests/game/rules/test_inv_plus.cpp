// Plus markers of a complex inventory: the item table from the hint descriptors, the check of the items in the
// strip, one marker, and whether a use place's item can be used.
#include "game/rules/common_impl.hpp"
#include "game/rules/plus.hpp"
#include "game/rules/play_fixture.hpp"

namespace curio::test {
namespace {

using game::InvPlusRules;

class InvPlus : public PlayTest {
 protected:
  void SetUp() override {
    PlayTest::SetUp();
    rows = {{"get_a1", "rm_a"}, {"use_b1", "rm_a"}, {"get_d1", "rm_a"},
            {"clk_c1", "rm_a"}, {"get_e1", "rm_a"}, {"get_f1", "rm_a"}};
    objects["rm_a"] = {"obj_box_a", "use_a_key", "obj_bag_c"};
    auto complex = [](Json d) {
      d["room"] = InvPlusRules::kRoom;
      return d;
    };
    hints = {{"get_a1", complex({{"type", "get"}, {"zz_gate", "inv_box"}, {"get_obj", "obj_box_a"}})},
             {"use_b1", complex({{"type", "use"}, {"zz_gate", "inv_box"}, {"use_place", "use_a_key"}})},
             {"get_d1", complex({{"type", "get"}, {"zz_gate", "inv_box"}, {"get_obj", "obj_box_a"}})},
             {"clk_c1", complex({{"type", "click"}, {"zz_gate", "inv_bag"}, {"use_place", "obj_bag_c"}})},
             {"get_e1", complex({{"type", "get"}, {"zz_gate", "inv_far"}, {"get_obj", "obj_box_a"}})},
             // Another room's descriptor names the same item but is not the complex inventory's.
             {"get_f1", {{"type", "get"}, {"room", "rm_a"}, {"zz_gate", "inv_box"}, {"get_obj", "obj_box_a"}}}};
    Play();
    Done("get_d1");
    if (!Find(InvPlusRules::kStrip)) Put(InvPlusRules::kStrip, engine::Scene::kInterface);
    for (const char* item : {"box", "bag", "far"}) {
      const std::string name = item;
      if (name != "far") Put("hub_int_inventory_" + name, InvPlusRules::kStrip);
      engine.particles.Create("fx_" + name + "_plus", "pfx_plus", engine::Scene::kInterface, false).active = false;
      Put("spr_" + name + "_plus", engine::Scene::kInterface);
    }
    for (const char* o : {"obj_box_a", "use_a_key", "obj_bag_c"}) engine.scene.At(o).input = false;
    // The key of the use place sits in the strip, one level below its hub.
    Put("hub_int_inventory_key", InvPlusRules::kStrip);
    Put("sub_int_inventory_key", "hub_int_inventory_key");
    Put("inv_key", "sub_int_inventory_key").drag = true;
  }
  InvPlusRules& plus() { return *rules().inv_plus; }
  std::string Picture(const std::string& item) { return engine.scene.At("spr_" + item + "_plus").picture; }
  bool Lit(const std::string& item) {
    const bool on = Picture(item) == InvPlusRules::kPlus;
    EXPECT_EQ(on, engine.particles.Emitting("fx_" + item + "_plus")) << item;
    return on;
  }
};

TEST_F(InvPlus, TheTableTakesTheOpenEventsOfTheComplexInventoryPerItem) {
  game.interface.ArrInvPlus();
  using Table = std::vector<std::pair<std::string, std::vector<std::string>>>;
  EXPECT_EQ(plus().table(), (Table{{"box", {"get_a1", "use_b1"}}, {"bag", {"clk_c1"}}, {"far", {"get_e1"}}}));
  EXPECT_EQ(Picture("box"), InvPlusRules::kPlusOff);
  EXPECT_EQ(Picture("bag"), InvPlusRules::kPlusOff);
  // An item outside the strip keeps its marker as it was.
  EXPECT_EQ(Picture("far"), "");
  // Building it again does not list an event twice.
  game.interface.ArrInvPlus();
  EXPECT_EQ(plus().table().front().second.size(), 2u);
}

TEST_F(InvPlus, AnItemLightsWhileOneOfItsOpenEventsCanBeActedOn) {
  game.interface.ArrInvPlus();
  engine.scene.At("obj_box_a").input = true;
  game.interface.CheckInvPlus();
  EXPECT_TRUE(Lit("box"));
  EXPECT_FALSE(Lit("bag"));
  EXPECT_TRUE(Find("fx_box_plus")->active);
  game.interface.CheckInvPlus();
  EXPECT_EQ(engine.particles.Restarts("fx_box_plus"), 1);  // already playing: not restarted

  // A use place lights the item only while the item it names can be dragged from the strip.
  Done("get_a1");
  engine.scene.At("use_a_key").input = true;
  game.interface.CheckInvPlus();
  EXPECT_TRUE(Lit("box"));
  engine.scene.At("inv_key").drag = false;
  game.interface.CheckInvPlus();
  EXPECT_FALSE(Lit("box"));
  engine.scene.At("inv_key").drag = true;
  game.interface.CheckPortInv = [](const std::string& inv) { return inv != "inv_key"; };
  game.interface.CheckInvPlus();
  EXPECT_FALSE(Lit("box"));

  engine.scene.At("obj_bag_c").input = true;
  game.interface.CheckInvPlus();
  EXPECT_TRUE(Lit("bag"));
  Done("clk_c1");
  game.interface.CheckInvPlus();
  EXPECT_FALSE(Lit("bag"));
}

TEST_F(InvPlus, TheUsePlaceNamesItsItemInItsThirdPart) {
  struct Case {
    const char* place;
    bool usable;
  };
  for (const Case& c : {Case{"use_a_key", true}, Case{"use_a_key_2", true}, Case{"use_a_box", false},
                        Case{"use_a_nothing", false}, Case{"use_a", false}, Case{"use_a_", false}, Case{"", false}})
    EXPECT_EQ(game.interface.CheckInvPlus_IsInvItemUsable(c.place), c.usable) << c.place;
  engine.scene.Delete("hub_int_inventory_key");
  EXPECT_FALSE(game.interface.CheckInvPlus_IsInvItemUsable("use_a_key"));
}

TEST_F(InvPlus, AMarkerWithoutItsObjectsChangesNothing) {
  game.interface.CheckInvPlusOnOff("ghost", true);
  game.interface.CheckInvPlusOnOff("ghost", false);
  engine.scene.Delete("fx_bag_plus");
  game.interface.CheckInvPlusOnOff("bag", true);
  EXPECT_EQ(Picture("bag"), InvPlusRules::kPlus);
  game.interface.CheckInvPlusOnOff("bag", false);
  EXPECT_EQ(Picture("bag"), InvPlusRules::kPlusOff);
}

}  // namespace
}  // namespace curio::test
