// A chapter is its description: a fourth chapter of the main story written as a description alone (its room, its
// inventory module, its rows and its counters) registers, starts through the one chapter level module and plays.
#include <memory>
#include <string>
#include <vector>

#include "game/rooms/chapter_script.hpp"
#include "game/rooms/room_steps.hpp"
#include "game/shell/mod_common.hpp"
#include "support/chapter_fixture.hpp"

namespace curio::test {
namespace {

constexpr const char* kVaultLevel = "level5";
constexpr const char* kVaultRoom = "rm_vault5";
constexpr const char* kVaultKey = "spr_vault5_key5";

// The vault's one room: a tap on the key takes it.
class RmVault5 : public game::RoomModule {
 public:
  static constexpr const char* kName = "rm_vault5";
  explicit RmVault5(game::Game& g) : RoomModule(g, kName) {
    auto& scene = engine().scene;
    if (!scene.Exists(kName)) scene.Create(kName, engine::Scene::kRoomHub).rect = {0, 0, 1024, 768};
    Declare({game::RoomOp::Init, game::RoomOp::Open});
  }
  void Init() override {
    game.cmn.AddSubscriber(
        "get_key5", [this] { engine().scene.Delete(kVaultKey); }, kName);
  }
  void Open() override {
    auto& scene = engine().scene;
    if (game.cmn.IsEventDone("get_key5") || scene.Exists(kVaultKey)) return;
    scene.Create(kVaultKey, kName).rect = {100, 100, 50, 50};
    game::Game* g = &game;
    scene.Bind(kVaultKey, engine::Trigger::Down, engine::Handler([g](const engine::PointerEvent&) {
                 g->cmn.SetEventDone("get_key5");
                 g->cmn.CallEventHandler("get_key5", "");
                 return engine::Json();
               }));
  }
};

// The vault's inventory module: it counts its Init, the first thing of the chapter's start.
class Vault5Inv : public game::GameModule {
 public:
  static constexpr const char* kName = "level5_inv";
  explicit Vault5Inv(game::Game& g) : GameModule(g, kName) {}
  void Init() override { engine().log.Write("vault inventory ready"); }
};

const std::vector<game::ProgressRow>& Vault5Rows() {
  static const std::vector<game::ProgressRow> rows = {{"get_key5", kVaultRoom, {}},
                                                      {"use_key5", kVaultRoom, {"get_key5"}}};
  return rows;
}

game::Chapter Vault5Chapter() {
  game::Chapter c;
  c.id = kVaultLevel;
  c.number = 5;
  c.inventory = Vault5Inv::kName;
  c.make_inventory = game::MakerOf<Vault5Inv>();
  c.start_room = kVaultRoom;
  c.modules = {game::ModuleOf<RmVault5>()};
  c.progress_rows = &Vault5Rows;
  c.counters = {{"key5", 2}};
  return c;
}

class VaultChapterTest : public ChapterTest {
 protected:
  VaultChapterTest() : ChapterTest(kVaultLevel) {}
  void BeforeStart() override {
    game.chapters.Add(Vault5Chapter());
    game::RegisterChapter(game, *game.chapters.Find(kVaultLevel));
  }
};

TEST_F(VaultChapterTest, AChapterWrittenAsADescriptionAloneRegistersStartsAndPlaysItsRoom) {
  // The description registered the one chapter level module, the inventory and the table's room.
  for (const std::string& path :
       {game::LevelModulePath(kVaultLevel), std::string("assets/levels/level5/mod_level5_inv"),
        game::ModulePath(kVaultLevel, kVaultRoom)})
    EXPECT_TRUE(engine.modules.Registered(path)) << path;
  Enter();
  EXPECT_TRUE(LogHas("vault inventory ready"));
  EXPECT_EQ(game.room.GetCurrent(), kVaultRoom);
  EXPECT_EQ(game.game.room_names, std::vector<std::string>{kVaultRoom});
  ASSERT_EQ(game.game.progress_names.size(), 2u);
  EXPECT_EQ(game.game.progress_names[1].event, "use_key5");

  EXPECT_EQ(engine.input.TapObject(kVaultKey), kVaultKey);
  EXPECT_TRUE(Done("get_key5"));
  EXPECT_FALSE(Has(kVaultKey));
  // Its counters come from the description too.
  Make("txt_inv_key5_count");
  SetDone("get_key5_2");
  game::UpdatePartCounter(game, "key5");
  EXPECT_EQ(engine.scene.At("txt_inv_key5_count").text, "1/2");

  // Saved and entered again from the menu: the same room, the key still taken.
  Reload();
  EXPECT_EQ(game.room.GetCurrent(), kVaultRoom);
  EXPECT_TRUE(Done("get_key5"));
  EXPECT_FALSE(Has(kVaultKey));
}

// Without a track an entry reads as empty and takes no write: what one caller would write cannot reach what
// another reads, in this game or any other of the process.
class RoomEntryScratch : public GameTest {};

TEST_F(RoomEntryScratch, WithoutATrackAnEntryReadsEmptyAndTakesNoWrite) {
  EXPECT_EQ(game::WritableRoomEntry(game, "win_vault5"), nullptr);
  EXPECT_EQ(game::RoomEntry(game, "win_vault5"), engine::Json::object());
  MakeProfile();
  // The track a level load makes.
  game.prg.current = "std";
  track()["common"] = engine::Json::object();
  engine::Json* entry = game::WritableRoomEntry(game, "win_vault5");
  ASSERT_NE(entry, nullptr);
  (*entry)["found"] = 2;
  EXPECT_EQ(game::RoomEntry(game, "win_vault5")["found"], 2);
}

}  // namespace
}  // namespace curio::test
