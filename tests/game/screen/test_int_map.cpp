// The map holder around the chapter map, and the loading screen.
#include "game/widgets/int_loading.hpp"
#include "game/widgets/int_map.hpp"

#include "game/rules/common_impl.hpp"
#include "interface_fixture.hpp"
#include "tests/support/turn_sense.hpp"

namespace curio::test {
namespace {

using engine::Json;
using game::IntMap;

// A chapter map that fades the holder as this game's does and keeps a guard and one room button of its own.
class TestMapImpl : public game::WidgetImpl {
 public:
  explicit TestMapImpl(game::Game& g) : game::WidgetImpl(g, "int_map_impl") {}
  void Init() override {
    auto& scene = engine().scene;
    if (!scene.Exists("int_map_impl")) scene.Create("int_map_impl", IntMap::kName);
    scene.Create(IntMap::kGuard, "int_map_impl").rect = {0, 0, 1024, 768};
    scene.Create("btn_map_button_close", "int_map_impl").rect = {980, 10, 30, 30};
    scene.Bind("btn_map_button_close", engine::Trigger::Down, engine::Handler::Named("int_map.Close"));
  }
  void ShowAnim(const std::string& id) override { Fade(1, id); }
  void HideAnim(const std::string& id) override { Fade(0, id); }

 private:
  void Fade(double to, const std::string& id) {
    game::Game& g = game;
    engine().anim.To(IntMap::kName, engine::Prop::Alpha, {to}, 0.5, 0, [&g, id] {
      if (auto* m = g.engine.modules.Get<IntMap>(IntMap::kName)) m->EventAnimEnd(id);
    });
  }
};

class MapHolder : public InterfaceTest {
 protected:
  std::vector<std::string> tutorials;

  void StartOn(const std::string& platform) {
    engine.settings.platform = platform;
    engine.modules.Register("assets/interface/int_map_impl", [this] { return std::make_unique<TestMapImpl>(game); });
    Start();
    game.cmn.TutorialShow = [this](const std::string& page) { tutorials.push_back(page); };
    game.interface.WidgetAdd(game::InterfaceWidget_Map, 24, "");
  }
  int InMap() { return rules().is_in_map; }
  bool ImplInScene() { return engine.scene.ParentName("int_map_impl") == IntMap::kName; }
};

TEST_F(MapHolder, TheClosedMapIsOutOfTheScene) {
  StartOn("pc");
  EXPECT_EQ(engine.scene.ParentName(IntMap::kName), "kelm_interface");
  EXPECT_EQ(Obj(IntMap::kName).z, 24);
  EXPECT_FALSE(ImplInScene());
  EXPECT_EQ(InMap(), 0);
}

// The holder answers with the look loaded now: another widget's look asked in between, a look loaded again in
// place of the first and a look unloaded each change the answer.
TEST_F(MapHolder, ItsLookIsTheOneLoadedNow) {
  StartOn("pc");
  game.interface.WidgetAdd(game::InterfaceWidget_Popup, 31, "");
  auto* map = engine.modules.Get<IntMap>(IntMap::kName);
  auto* popup = engine.modules.Get<game::Widget>("int_popup");
  ASSERT_NE(map, nullptr);
  ASSERT_NE(popup, nullptr);
  game::WidgetImpl* first = map->impl();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first, engine.modules.Get<game::WidgetImpl>("int_map_impl"));
  EXPECT_NE(popup->impl(), first);
  EXPECT_EQ(map->impl(), first);

  engine.modules.Load("assets/interface/int_map_impl");
  game::WidgetImpl* second = engine.modules.Get<game::WidgetImpl>("int_map_impl");
  ASSERT_NE(second, first);
  EXPECT_EQ(map->impl(), second);
  engine.modules.Unload("int_map_impl");
  EXPECT_EQ(map->impl(), nullptr);
}

TEST_F(MapHolder, TheGuardTakesInputDuringTheFadesAndTheTutorialWaitsForTheEnd) {
  StartOn("pc");
  game.interface.MapShow();
  EXPECT_EQ(InMap(), 1);
  EXPECT_TRUE(ImplInScene());
  EXPECT_TRUE(Obj(IntMap::kName).visible);
  EXPECT_TRUE(Obj(IntMap::kName).input);
  EXPECT_FALSE(Obj("int_map_impl").input);
  EXPECT_TRUE(Obj(IntMap::kGuard).input);
  Advance(0.4);
  EXPECT_TRUE(tutorials.empty());
  EXPECT_TRUE(Obj(IntMap::kGuard).input);
  Advance(0.11);
  EXPECT_TRUE(Obj("int_map_impl").input);
  EXPECT_FALSE(Obj(IntMap::kGuard).input);
  EXPECT_EQ(tutorials, std::vector<std::string>{"tutorial_map"});

  // The map's close button.
  engine.scene.Fire("btn_map_button_close", engine::Trigger::Down);
  EXPECT_EQ(InMap(), 0);
  EXPECT_FALSE(Obj("int_map_impl").input);
  EXPECT_TRUE(Obj(IntMap::kGuard).input);
  EXPECT_TRUE(ImplInScene());
  Advance(0.51);
  EXPECT_FALSE(ImplInScene());
  EXPECT_FALSE(Obj(IntMap::kName).visible);
  EXPECT_FALSE(Obj(IntMap::kName).active);
  EXPECT_FALSE(Obj(IntMap::kName).input);
  // The desktop keeps the map's graphics.
  EXPECT_FALSE(engine.resources.Unloaded("int_map_impl"));
  EXPECT_EQ(engine.resources.Releases(), 0);
}

TEST_F(MapHolder, OnPhonesTheClosedMapCostsNoMemoryAndIsDrawnAgainWhenShown) {
  StartOn("ios");
  game.interface.MapShow();
  Advance(0.51);
  game.interface.widgets.map.Close();
  Advance(0.51);
  EXPECT_TRUE(engine.resources.Unloaded("int_map_impl"));
  EXPECT_EQ(engine.resources.Releases(), 1);
  game.interface.MapShow();
  EXPECT_FALSE(engine.resources.Unloaded("int_map_impl"));
  EXPECT_TRUE(ImplInScene());
}

TEST_F(MapHolder, TheOpenFlagChangesWhenTheFadesStart) {
  // Whatever chapter map the game carries (or none): the holder's own part.
  Start();
  game.interface.WidgetAdd(game::InterfaceWidget_Map, 24, "");
  game.interface.MapShow();
  EXPECT_EQ(InMap(), 1);
  game.interface.widgets.map.Close();
  EXPECT_EQ(InMap(), 0);
  Advance(0.6);
  EXPECT_FALSE(Obj(IntMap::kName).visible);
}

TEST_F(MapHolder, TheLoadingScreenSpinsWithoutEnd) {
  Start();
  auto* loading = dynamic_cast<game::GameModule*>(engine.modules.Load(game::IntLoading::kPath));
  ASSERT_NE(loading, nullptr);
  loading->Init();
  EXPECT_TRUE(Obj("int_loading").active);
  EXPECT_EQ(engine.scene.ParentName("int_loading_impl"), "int_loading");
  Advance(1.0);
  EXPECT_NEAR(Obj("spr_int_loading_icon").angle, -3.14, 1e-6);
  Advance(1.5);  // half a turn into the second round
  EXPECT_NEAR(Obj("spr_int_loading_icon").angle, -1.57, 1e-6);
  // Clockwise on screen: a quarter into the turn, the icon's top stands to its right.
  const engine::Point top = DrawnAxis(engine.scene, Obj("spr_int_loading_icon"), {0, -1});
  EXPECT_NEAR(top.x, 1, 1e-3);
  EXPECT_NEAR(top.y, 0, 1e-3);
  loading->Destroy();
  Advance(10);
  EXPECT_TRUE(engine.anim.Playing("spr_int_loading_icon"));
}

}  // namespace
}  // namespace curio::test

namespace curio::test {
namespace {

class OverlayScenes : public EngineTest {};

TEST_F(OverlayScenes, SceneDataOfTheOverlaysIsWellFormed) {
  // Each core's file before its implementation's, which hangs under the core's root.
  for (const char* f : {"shared/interface/int_panel_notification", "interface/int_panel_notification_impl",
                        "shared/interface/int_pause", "interface/int_pause_impl", "shared/interface/int_map",
                        "shared/interface/int_loading", "interface/int_loading_impl",
                        "shared/interface/int_strategy_guide", "interface/int_strategy_guide_impl"}) {
    std::string error;
    EXPECT_TRUE(engine.scenedata.LoadFile(engine::DefaultAssetsDir() + "/scenes/" + f + ".json", &error))
        << f << ": " << error;
  }
  EXPECT_EQ(engine.scene.ParentName("wnd_int_strategy_guide_image"), "obj_int_strategy_guide_image_storage");
  EXPECT_EQ(Find("int_strategy_guide")->more->resource, "assets/guide/book");
}

}  // namespace
}  // namespace curio::test
