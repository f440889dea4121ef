// The task header on a fixture level that adds it before the task panel and the inventory strip.
#include "game/widgets/int_inventory.hpp"
#include "game/widgets/int_taskheader.hpp"
#include "game/widgets/int_taskpanel.hpp"
#include "interface_fixture.hpp"

namespace curio::test {
namespace {

using engine::Json;
using game::IntTaskHeader;
using HeaderState = IntTaskHeader::State;

// A header look whose slides end when the test says so; it counts the tab animations.
class HeaderLook : public game::IntTaskHeaderLook {
 public:
  explicit HeaderLook(game::Game& g) : game::IntTaskHeaderLook(g, "int_taskheader_impl") {}
  // Neither slide runs by itself. The header stays between the start and the end of a slide until
  // the test calls End, so the states in the middle can be checked without a clock.
  void ShowAnim(const std::string& id) override { pending.push_back(id); }
  void HideAnim(const std::string& id) override { pending.push_back(id); }
  void InventoryActivateAnim() override { ++inventory_tabs; }
  void TaskPanelActivateAnim() override { ++taskpanel_tabs; }
  void End(const std::string& id) { Report(id); }
  std::vector<std::string> pending;
  int inventory_tabs = 0, taskpanel_tabs = 0;
};

class TaskHeader : public InterfaceTest {
 protected:
  // The looks must be registered before the widgets are added, since adding a widget is what loads
  // its look. Registering under the header look's path puts the test's own class in its place.
  void SetUp() override {
    InterfaceTest::SetUp();
    engine.modules.Register("assets/interface/int_taskheader_impl",
                            [this] { return std::make_unique<HeaderLook>(game); });
    // The header variants of the two looks: they publish themselves under the plain looks' names.
    for (const char* variant : {IntTaskHeader::kTaskPanelImpl, IntTaskHeader::kInventoryImpl}) {
      // One side is made a std::string so that the texts are compared and not the two pointers.
      const std::string global =
          variant == std::string(IntTaskHeader::kTaskPanelImpl) ? "int_taskpanel_impl" : "int_inventory_impl";
      engine.modules.Register(std::string("assets/interface/") + variant, [this, global, variant] {
        // Records which variant was loaded, and in which order.
        variants.push_back(variant);
        return std::make_unique<TestImpl>(game, global, TestImpl::Config{});
      });
    }
    StartInterface();
    // The header comes before the two panels, so it is already there when they choose their looks.
    // It lies at 22, one step above both of them at 21.
    game.interface.CustomWidgetAdd("InterfaceWidget_TaskHeader", IntTaskHeader::kPath, IntTaskHeader::kName, 22);
    game.interface.WidgetAdd(game::InterfaceWidget_TaskPanel, 21, "");
    game.interface.WidgetAdd(game::InterfaceWidget_Inventory, 21, "");
    header = IntTaskHeader::Of(game);
    look = engine.modules.Get<HeaderLook>("int_taskheader_impl");
    ASSERT_NE(header, nullptr);
    ASSERT_NE(look, nullptr);
  }
  int Z(const char* root) { return Obj(root).z; }
  bool StripInput() { return Obj(game::IntInventory::kName).input; }

  IntTaskHeader* header = nullptr;
  HeaderLook* look = nullptr;
  std::vector<std::string> variants;
};

TEST_F(TaskHeader, ThePanelsLoadTheirHeaderVariants) {
  EXPECT_EQ(variants, (std::vector<std::string>{IntTaskHeader::kTaskPanelImpl, IntTaskHeader::kInventoryImpl}));
  // The variant carries the plain look's name, so code that looks for "int_inventory_impl" finds
  // it without knowing about the header.
  EXPECT_EQ(engine.scene.ParentName("int_inventory_impl"), game::IntInventory::kName);
  EXPECT_EQ(header->state(), HeaderState::Hide);
  EXPECT_TRUE(header->taskpanel_in_front());
}

TEST_F(TaskHeader, TabsSwapTheTwoZOrdersOneStepAndTheStripsInput) {
  header->MouseDown("inventory");  // not shown yet: nothing
  EXPECT_EQ(Z(game::IntInventory::kName), 21);
  header->Show();
  // Showing the header puts the task panel in front, so the strip beneath it loses its input at
  // once. The header's own input waits for the end of the slide.
  EXPECT_FALSE(StripInput());
  EXPECT_FALSE(Obj(IntTaskHeader::kName).input);
  look->End("show");
  EXPECT_TRUE(Obj(IntTaskHeader::kName).input);

  // The z values are absolute, not changes, so a repeated tap that moved the panels again would
  // show up as 19 and 23.
  struct Step {
    const char* tab;
    int taskpanel_z, inventory_z;
    bool strip_input;
  };
  const Step steps[] = {{"inventory", 20, 22, true},
                        {"inventory", 20, 22, true},
                        {"taskpanel", 21, 21, false},
                        {"inventory", 20, 22, true},
                        {"other", 20, 22, true}};
  for (const Step& s : steps) {
    // Goes through the module's public name with the control's name as first argument, unlike the
    // direct call above, which passes the tab alone.
    engine.modules.CallNamed("int_taskheader.MouseDown", {Json("btn_tab"), Json(s.tab)});
    EXPECT_EQ(Z(game::IntTaskPanel::kName), s.taskpanel_z) << s.tab;
    EXPECT_EQ(Z(game::IntInventory::kName), s.inventory_z) << s.tab;
    EXPECT_EQ(StripInput(), s.strip_input) << s.tab;
  }
  // Three of the five steps name the inventory, so a tap on the tab already in front runs its
  // animation again although the z orders stay. The unknown tab and the tap before Show add
  // nothing.
  EXPECT_EQ(look->inventory_tabs, 3);
  EXPECT_EQ(look->taskpanel_tabs, 1);

  // A find on the task panel brings its tab back.
  game.room.GetCurrent = [] { return std::string("ho_desk"); };
  Json rows;
  game.interface.TaskPanelTaskAdd(rows, "book", 1, 0, Json::array());
  game.interface.TaskPanelShow(rows, "desk");
  game.interface.TaskPanelTaskComplete("desk", "book", "", "", true, true);
  EXPECT_TRUE(header->taskpanel_in_front());
  EXPECT_EQ(Z(game::IntInventory::kName), 21);
}

TEST_F(TaskHeader, AShowDuringTheSlideOutKeepsTheHeaderAndTheLateEndChangesNothing) {
  header->Show();
  look->End("show");
  // Hiding starts with the inventory in front on purpose: Hide must first bring the task panel
  // back and take the strip's input away.
  header->MouseDown("inventory");
  header->Hide();
  EXPECT_EQ(header->state(), HeaderState::Hiding);
  EXPECT_TRUE(header->taskpanel_in_front());
  EXPECT_FALSE(StripInput());
  EXPECT_FALSE(Obj(IntTaskHeader::kName).input);
  header->Show();
  EXPECT_EQ(header->state(), HeaderState::Show);
  // The end of the abandoned slide arrives after the new Show. It counts only while the state is
  // Hiding; otherwise it would put away a header that is meant to be seen.
  look->End("hide");
  EXPECT_EQ(header->state(), HeaderState::Show);
  EXPECT_TRUE(Obj(IntTaskHeader::kName).visible);
  EXPECT_FALSE(StripInput());

  // A slide out that ends gives the strip its input back and puts the header away.
  header->Hide();
  look->End("hide");
  EXPECT_EQ(header->state(), HeaderState::Hide);
  EXPECT_TRUE(StripInput());
  EXPECT_FALSE(Obj(IntTaskHeader::kName).visible);
  EXPECT_FALSE(Obj(IntTaskHeader::kName).active);
}

}  // namespace
}  // namespace curio::test
