/*
 * Checks resource handling by its answers: which objects count as unloaded, what the unload and
 * release counters say, and which paths count as files. The object tests use the fixture's engine;
 * the file test builds its own over a temporary assets folder.
 */
#include <fstream>

#include "support/fixture.hpp"

using namespace curio::engine;
using curio::test::EngineTest;
using curio::test::TempDir;
using curio::test::TestSettings;

namespace {

class ResourcesTest : public EngineTest {};

TEST_F(ResourcesTest, UnloadingTakesTheWholeSubtreeAndANewObjectComesLoaded) {
  Make("int_strategy_guide", Scene::kInterface);
  Make("spr_page", "int_strategy_guide");
  engine.resources.Unload("int_strategy_guide");
  EXPECT_TRUE(engine.resources.Unloaded("int_strategy_guide"));
  EXPECT_TRUE(engine.resources.Unloaded("spr_page"));
  engine.resources.Reload("int_strategy_guide");
  EXPECT_FALSE(engine.resources.Unloaded("spr_page"));

  // Deleted while unloaded, so a mark left under the name would show on its successor.
  engine.resources.Unload("spr_page");
  engine.scene.Delete("spr_page");
  Make("spr_page", "int_strategy_guide");
  EXPECT_FALSE(engine.resources.Unloaded("spr_page"));
  engine.resources.ReleaseUnused();
  engine.resources.ReleaseUnused();
  EXPECT_EQ(engine.resources.Releases(), 2);
  // Unloading the guide took this page along without counting here; only the call naming it
  // counts, and the count outlasts the deletion.
  EXPECT_EQ(engine.resources.Unloads("spr_page"), 1);
}

TEST_F(ResourcesTest, UnloadingAMissingObjectChangesNothing) {
  engine.settings.cheat = true;
  engine.resources.Unload("int_none");
  EXPECT_FALSE(engine.resources.Unloaded("int_none"));
  EXPECT_TRUE(engine.log.Contains("Error:: object not found: int_none"));
}

TEST(ResourcesFiles, FileExistsLooksOnlyInsideTheAssets) {
  TempDir dir;
  Settings s = TestSettings(dir);
  s.assets_dir = dir.str() + "/assets";
  std::filesystem::create_directories(s.assets_dir + "/levels");
  std::ofstream(s.assets_dir + "/levels/mod_x.json") << "{}";
  // Really exists, so refusing assets/../outside.json below comes from leaving the assets, not
  // from absence.
  std::ofstream(dir.str() + "/outside.json") << "{}";
  Engine e(s);
  // The extension is appended, giving levels/mod_x.json under assets_dir.
  EXPECT_TRUE(e.resources.FileExists("assets/levels/mod_x", ".json"));
  EXPECT_TRUE(e.resources.FileExists("assets/levels/mod_x.json"));
  EXPECT_FALSE(e.resources.FileExists("assets/levels/mod_y.json"));
  EXPECT_FALSE(e.resources.FileExists("assets/levels"));
  EXPECT_FALSE(e.resources.FileExists("assets/../outside.json"));
  EXPECT_FALSE(e.resources.FileExists("/etc/hostname"));
}

}  // namespace
