// The world hall: the intro on the first visit and again when it was cut short, a walk through the room by the
// hint with a save and load after every step, the portal failure into the storage control, the drawer after the
// won mini-game, Ladya's reality after its rewards, the cube given back once, and nothing under the caption band.
#include "tests/game/levels/levelext/roomsext_fixture.hpp"
#include "tests/support/caption_band.hpp"

namespace curio::test {
namespace {

using engine::Json;
constexpr const char* kWorldshall4Room = "rm_worldshall4";
constexpr const char* kWorldshall4Cube = "inv_cubeofdata4";
const std::vector<std::string> kWorldshall4Parts = {kWorldshall4Room, "zz_cabinetshelves4", "zz_storagecardindex4",
                                                    "zz_alchemytable4", "zz_mapofrealities4"};
const std::vector<std::string> kWorldshall4Videos = {"vid_worldshall4_intro4", "vid_worldshall4_portalfailure4"};

// The rooms' interface stand-in, counting the cube's adds to the strip (which holds an item once however often
// it is added).
class Worldshall4Interface : public TaskInterface {
 public:
  Worldshall4Interface(game::Game& g, InterfaceRecord& rec, std::vector<std::string>& tasks,
                       std::vector<game::Callback>& ends, int& adds)
      : TaskInterface(g, rec, tasks, ends), adds_(adds) {}
  void Init() override {
    TaskInterface::Init();
    auto add = game.int_.InventoryItemAdd;
    int& adds = adds_;
    game.int_.InventoryItemAdd = [&adds, add](const std::string& item, const std::string& object,
                                              const std::string& picture, std::function<void()> on_end) {
      if (item == kWorldshall4Cube) ++adds;
      add(item, object, picture, std::move(on_end));
    };
  }

 private:
  int& adds_;
};

class Worldshall4 : public LevelextRooms {
 protected:
  int cube_adds = 0;

  void BeforeStart() override {
    LevelextRooms::BeforeStart();
    // The scene behind the map stands in as the items it gives (Brought), so the hall's own gifts are counted alone.
    engine.modules.Register(game::ModulePath("levelext", "ho_pastevents4"),
                            [this] { return std::make_unique<PickupsStandInExt>(game); });
    engine.modules.Register(game::path::kInterface, [this] {
      return std::make_unique<Worldshall4Interface>(game, ui, tasks, task_ends, cube_adds);
    });
  }
  void StandIns() override {
    LevelextRooms::StandIns();
    Brought();
  }
  // The items the storage control and the scene behind the map give, which their own modules would put back
  // after a load.
  void Brought() {
    BringBack({{"get_keepersbust4", "use_keepersbust4"},
               {"get_drawerknocker4", "use_drawerknocker4"},
               {"get_sampleofspoiledenergy4", "use_sampleofspoiledenergy4"},
               {"win_pastevents4", "use_cubeofdata4_1", kWorldshall4Cube}});
  }
  void Give(std::initializer_list<const char*> events) {
    GiveSteps(events, [this] { Brought(); });
  }
  bool Playing() { return AnyPlaying(kWorldshall4Videos); }
  void VideosEnd() { PlayOut(kWorldshall4Videos, true); }
  // A step that leaves the hall (a video's end into the next room) is followed back into it.
  void BackInTheHall() {
    VideosEnd();
    ReturnTo(kWorldshall4Room);
  }
  void Walk(const std::string& until) {
    WalkBack(kWorldshall4Room, kWorldshall4Parts, until, [this] { BackInTheHall(); });
  }
  double Red() { return engine.scene.At(kWorldshall4Room).r; }
};

TEST_F(Worldshall4, TheFirstVisitPlaysTheIntroInADarkRoomAndACutShortIntroPlaysAgainWithoutItsAnalytics) {
  Enter();
  ASSERT_EQ(game.room.GetCurrent(), kWorldshall4Room);
  EXPECT_TRUE(Done("opn_worldshall4"));
  EXPECT_FALSE(Done("beg_levelext"));
  EXPECT_TRUE(engine.video.Playing("vid_worldshall4_intro4"));
  EXPECT_DOUBLE_EQ(Red(), 0);
  EXPECT_EQ(Stats("StartBG").size(), 1u);
  // Left while the intro plays: the next entry is dark again and plays it again, its analytics sent only once.
  Reload();
  EXPECT_TRUE(engine.video.Playing("vid_worldshall4_intro4"));
  EXPECT_DOUBLE_EQ(Red(), 0);
  EXPECT_EQ(Stats("StartBG").size(), 1u);
  VideosEnd();
  EXPECT_TRUE(Done("beg_levelext"));
  EXPECT_DOUBLE_EQ(Red(), 1);
  EXPECT_EQ(tasks, std::vector<std::string>{"task_4_1"});
  Reload();
  EXPECT_FALSE(Playing());
  EXPECT_EQ(tasks, std::vector<std::string>{"task_4_1"});
  EXPECT_EQ(Stats("StartBG").size(), 1u);
}

// The hint leads from the intro through the card index, the solvent, the fork and the map to the scene behind it,
// then, with the storage control's items, through the drawer, the busts and the microscope, and after the
// mini-game through its rewards; each target takes the player's input then, and every save loads the same scene.
TEST_F(Worldshall4, TheHintWalksTheRoomFromTheIntroToLadyasRealityAndEverySaveLoadsTheSameScene) {
  Enter();
  VideosEnd();
  Walk("opn_storagecontrol4");
  if (HasFatalFailure()) return;
  EXPECT_DOUBLE_EQ(Alpha("gho_worldshall4_pastevents4"), 1);
  EXPECT_TRUE(Takes("gho_worldshall4_pastevents4"));
  // The scene behind the map is won: back in the hall the portal fails and throws the player out.
  Give({"opn_pastevents4", "win_pastevents4"});
  Reload();
  EXPECT_TRUE(engine.video.Playing("vid_worldshall4_portalfailure4"));
  VideosEnd();
  EXPECT_TRUE(Done("see_worldshall4_portalfailure4"));
  EXPECT_EQ(game.room.GetCurrent(), "rm_storagecontrol4");
  EXPECT_FALSE(Has("gho_worldshall4_pastevents4"));
  EXPECT_TRUE(Takes("grm_worldshall4_storagecontrol4"));
  EXPECT_EQ(engine.scene.At("anm_worldshall4_portal").more->sequence, "static_portal_active");
  Reload();
  EXPECT_FALSE(Playing());
  EXPECT_DOUBLE_EQ(Red(), 1);
  Give({"opn_storagecontrol4", "get_keepersbust4", "get_drawerknocker4", "get_sampleofspoiledenergy4"});
  Walk("get_talismanofflows4");
  if (HasFatalFailure()) return;
  EXPECT_TRUE(Takes("gmg_worldshall4_sourceoffilth4"));
  EXPECT_TRUE(Holds(kWorldshall4Cube));
  // The mini-game is won: the next entry opens the table and its drawer, once.
  Give({"opn_sourceoffilth4", "win_sourceoffilth4"});
  Reload();
  Advance(0.2);
  EXPECT_TRUE(ui.locked);
  Advance(3);
  EXPECT_EQ(game.cmn.current_zz, "zz_alchemytable4");
  EXPECT_EQ(ext()["win_sourceoffilth4"]["opn_drawer"], Json(true));
  EXPECT_TRUE(Takes("anm_alchemytable4_drawer_open"));
  CloseZone();
  Reload();
  Advance(1);
  EXPECT_EQ(game.cmn.current_zz, "");
  Walk(HintedAfter("get_portalactivator4_3"));
  if (HasFatalFailure()) return;
  EXPECT_TRUE(Done("see_anim_ladysareality4"));
  // The storage control's first visit gave its task on the way.
  EXPECT_EQ(tasks, (std::vector<std::string>{"task_4_1", "task_4_2", "task_4_4"}));
  EXPECT_FALSE(Has("gmg_worldshall4_sourceoffilth4"));
  ExpectEveryHintWalked(kWorldshall4Room);
  for (const char* gate :
       {"gzz_worldshall4_cabinetshelves4", "gzz_worldshall4_storagecardindex4", "gzz_worldshall4_mapofrealities4"})
    EXPECT_FALSE(Has(gate)) << gate;
  // The screensaver piece is still there, so the table's zone stays.
  EXPECT_TRUE(Has("gzz_worldshall4_alchemytable4"));
  EXPECT_TRUE(Holds(kWorldshall4Cube));
  EXPECT_TRUE(Holds("inv_portalactivator4"));
  EXPECT_TRUE(Holds("inv_talismanofflows4"));
}

// A load replays every done microscope use; the cube comes back once, as it did in play.
TEST_F(Worldshall4, ALoadAfterTheMicroscopeGivesTheCubeBackOnce) {
  bool before = true;
  for (const auto& r : game::LevelextProgressRows()) {
    before = before && r.event != "opn_sourceoffilth4";
    ext()[r.event] = Json{{"done", before ? 1 : 0}, {"start", before ? 1 : 0}};
  }
  Enter();
  EXPECT_EQ(cube_adds, 1);
  EXPECT_TRUE(Holds(kWorldshall4Cube));
  cube_adds = 0;
  Reload();
  EXPECT_EQ(cube_adds, 1);
}

// The three microscope items in any order: only the last plays the microscope, gives the cube back and leads
// into the mini-game; the two before it change neither the microscope nor its hidden gate.
TEST_F(Worldshall4, OnlyTheLastMicroscopeItemCompletesTheMicroscopeInAnyOrder) {
  const std::vector<std::string> items[] = {
      {"sampleofpureenergy4", "sampleofspoiledenergy4", "cubeofdata4_1"},
      {"cubeofdata4_1", "sampleofpureenergy4", "sampleofspoiledenergy4"},
      {"sampleofspoiledenergy4", "cubeofdata4_1", "sampleofpureenergy4"},
  };
  for (const auto& order : items) {
    SCOPED_TRACE(order.back());
    SetUp();
    bool before = true;
    for (const auto& r : game::LevelextProgressRows()) {
      before = before && r.event != "use_drawerknocker4";
      ext()[r.event] = Json{{"done", before ? 1 : 0}, {"start", before ? 1 : 0}};
    }
    Enter();
    Give({"get_keepersbust4", "get_sampleofspoiledenergy4"});
    game.int_.InventoryItemAdd("inv_sampleofpureenergy4", "", "", nullptr);
    SetDone("get_sampleofpureenergy4");
    cube_adds = 0;
    Zone("zz_alchemytable4");
    for (size_t i = 0; i < order.size(); ++i) {
      const std::string item = order[i] == "cubeofdata4_1" ? std::string(kWorldshall4Cube) : "inv_" + order[i];
      ASSERT_EQ(DropOn(item, "obj_alchemytable4_use_" + order[i]), Json(true)) << order[i];
      EXPECT_TRUE(ui.locked);
      const std::string anim = "anm_alchemytable4_use_" + order[i];
      const bool sample = order[i] != "cubeofdata4_1";
      if (sample) {
        EXPECT_EQ(engine.scene.At(anim).z, 24);
      }
      Advance(3);
      if (sample && Has(anim)) {
        EXPECT_EQ(engine.scene.At(anim).z, 22);
      }
      EXPECT_TRUE(Done("use_" + order[i]));
      if (i + 1 < order.size()) {
        EXPECT_DOUBLE_EQ(Alpha("anm_alchemytable4_microscope"), 0);
        EXPECT_TRUE(Has("anm_alchemytable4_microscope_idle"));
        EXPECT_FALSE(Takes("gmg_worldshall4_sourceoffilth4"));
        EXPECT_EQ(cube_adds, 0);
      }
    }
    EXPECT_DOUBLE_EQ(Alpha("anm_alchemytable4_microscope"), 1);
    EXPECT_FALSE(Has("anm_alchemytable4_microscope_idle"));
    EXPECT_TRUE(Takes("gmg_worldshall4_sourceoffilth4"));
    EXPECT_FALSE(Takes("gzz_worldshall4_alchemytable4"));
    EXPECT_EQ(cube_adds, 1);
    EXPECT_TRUE(Holds(kWorldshall4Cube));
    // The microscope leads into the source of filth.
    EXPECT_EQ(game.room.GetCurrent(), "mg_sourceoffilth4");
  }
}

// The drawer knocker opens nothing before the card index's label is on its place.
TEST_F(Worldshall4, TheDrawerKnockerOpensNothingBeforeTheLabelIsUsed) {
  Enter();
  VideosEnd();
  Give({"get_drawerknocker4"});
  ASSERT_TRUE(Holds("inv_drawerknocker4"));
  EXPECT_EQ(DropOn("inv_drawerknocker4", "gzz_worldshall4_storagecardindex4"), Json(false));
  EXPECT_EQ(game.cmn.current_zz, "");
  EXPECT_TRUE(Holds("inv_drawerknocker4"));
  EXPECT_FALSE(Done("use_drawerknocker4"));
}

TEST_F(Worldshall4, NoObjectOfTheHallLiesUnderTheCaptionBand) {
  const engine::Rect band = CaptionBand(engine);
  Enter();
  VideosEnd();
  EXPECT_GT(ExpectNothingUnderCaptionBand(engine, kWorldshall4Room, band), 20);
}

}  // namespace
}  // namespace curio::test
