// Every inventory item of chapter 1 has its one scene object: the items the rooms' and deploy items' tables name
// exist after a level load, a load that replays every event adds no item without an object, and each item is
// declared once, in the chapter inventory module's scene file (a second declaration would replace the first when
// its file loads). The multi-part items' icons carry their counters' objects.
#include <filesystem>
#include <map>
#include <set>

#include "game/rooms/room_frame.hpp"
#include "game/levels/level1/mod_level1_inv.hpp"
#include "support/scene_files.hpp"
#include "tests/game/levels/level1/rooms_fixture.hpp"

namespace curio::test {
namespace {

using engine::Json;

void CollectItems(const Json& objects, const std::string& file, std::multimap<std::string, std::string>& out) {
  if (!objects.is_array()) return;
  for (const auto& o : objects) {
    const std::string name = o.value("name", "");
    // Item objects; their part pictures and counters are children named "spr_inv_..."/"txt_inv_...".
    if (name.rfind("inv_", 0) == 0) out.emplace(name, file);
    if (auto kids = o.find("children"); kids != o.end()) CollectItems(*kids, file, out);
  }
}

class Level1Items : public Level1Rooms {
 protected:
  // Every item the chapter's tables name, as the modules filled them in at their Init.
  std::set<std::string> TableItems() {
    std::set<std::string> items;
    for (const std::string& m : game::Level1Chapter().ModuleNames())
      if (auto* room = engine.modules.Get<game::RoomFrame>(m))
        for (const std::string& item : room->Items()) items.insert(item);
    auto& deploy = engine.modules.Get<game::Level1Inv>(game::Level1Inv::kName)->deploy();
    for (const game::DeployItemRow& d : deploy.items()) {
      items.insert(game::DeployFrame::Icon(d.item));
      for (const game::ActionRow& u : d.uses) items.insert(u.item);
      if (d.result) items.insert("inv_" + d.result->event.substr(4));
    }
    return items;
  }
};

TEST_F(Level1Items, EveryItemOfTheTablesHasItsObjectAndAFullReplayAddsNoneWithout) {
  DoneBefore("");  // every row done: the load replays every inventory change of the chapter
  EnterRoom("rm_policestation1");
  const std::set<std::string> items = TableItems();
  ASSERT_GT(items.size(), 60u);
  for (const std::string& item : items) EXPECT_TRUE(engine.scene.Exists(item)) << item;
  EXPECT_EQ(ui.no_object, std::vector<std::string>{});
}

TEST_F(Level1Items, EachItemIsDeclaredOnceInTheChapterInventoryFile) {
  namespace fs = std::filesystem;
  std::multimap<std::string, std::string> declared;
  const fs::path root = fs::path(engine.settings.assets_dir) / "scenes";
  ForEachSceneFile(root, [&](const fs::path& file, const Json& doc) {
    CollectItems(doc.value("objects", Json::array()), file.filename().string(), declared);
  });
  EnterRoom("rm_policestation1");
  for (const std::string& item : TableItems()) {
    EXPECT_EQ(declared.count(item), 1u) << item;
    if (auto it = declared.find(item); it != declared.end()) {
      EXPECT_EQ(it->second, "mod_level1_inv.json") << item;
    }
  }
}

TEST_F(Level1Items, MultiPartIconsShowTheirCountsAfterALoad) {
  Mark({"get_domino1_2", "get_crystal1_1", "get_crystal1_3"});
  EnterRoom("rm_policestation1");
  EXPECT_EQ(engine.scene.At("txt_inv_domino1_count").text, "1/2");
  EXPECT_EQ(engine.scene.At("spr_inv_domino1_1").alpha, 0);
  EXPECT_EQ(engine.scene.At("spr_inv_domino1_2").alpha, 1);
  EXPECT_EQ(engine.scene.At("txt_inv_crystal1_count").text, "2/3");
}

}  // namespace
}  // namespace curio::test
