// The souvenir store, the story's end: the transfer from the source core into the store's zoom, the map locks and
// the key task, the staff of absorption into the final fight on its own timer, and the fight's win back to the
// outro, the save and the credits, which hand back to the main menu; with a save and load after every step. The
// zoom's end lets input through when no task card takes the lock, and the outro's skip ends it as its end does.
#include <fstream>

#include "game/levels/menu/rm_credits/rm_credits.hpp"
#include "tests/game/levels/level3/rooms3_fixture.hpp"

namespace curio::test {
namespace {

using engine::Json;
constexpr const char* kSouvenirstore3Room = "rm_souvenirstore3";
constexpr const char* kCore = "rm_sourcecore3";
constexpr const char* kGame = "mg_absorption3";
constexpr const char* kSouvenirstore3Use = "use_staffofabsorption3";
constexpr const char* kSouvenirstore3Win = "win_absorption3";
constexpr const char* kStaff = "inv_staffofabsorption3";
constexpr const char* kPlace = "obj_souvenirstore3_use_staffofabsorption3";
constexpr const char* kGameGate = "gmg_souvenirstore3_absorption3";
constexpr const char* kBackGate = "grm_souvenirstore3_sourcecore3";
constexpr const char* kOutro = "vid_souvenirstore3_outro3";
const std::vector<std::string> kMapLocks = {"worldshall3", "backyard3", "housebasement3", "magicalreserve3",
                                            "sourcecore3"};

// What the store's story reaches of the interface: the map locks, the key tasks with their end steps, and a task
// card that takes the input lock at once (as the real card does while it fades in) or none.
struct StoreRecord {
  std::vector<std::string> map_locks;
  std::vector<game::Callback> task_ends;
  bool card_locks = false;
};

class StoreInterface : public FakeInterface {
 public:
  StoreInterface(game::Game& g, InterfaceRecord& rec, std::vector<std::string>& tasks, StoreRecord& store)
      : FakeInterface(g, rec), tasks_(tasks), store_(store) {}
  void Init() override {
    FakeInterface::Init();
    auto& t = tasks_;
    StoreRecord& s = store_;
    game::Game& g = game;
    game.interface.KeyTaskAdd = [&t, &s, &g](const std::string& task, bool, game::Callback on_end, game::Callback) {
      t.push_back(task);
      s.task_ends.push_back(std::move(on_end));
      if (s.card_locks) g.int_.Lock(true);
    };
    game.int_.LockRoomMap = [&s](const std::string& room, const Json& on) {
      if (on == 1) s.map_locks.push_back(room);
    };
  }

 private:
  std::vector<std::string>& tasks_;
  StoreRecord& store_;
};

class Souvenirstore3 : public Level3Rooms {
 protected:
  StoreRecord store;

  void BeforeStart() override {
    engine.modules.Register(game::path::kInterface,
                            [this] { return std::make_unique<StoreInterface>(game, ui, tasks, store); });
    game::RegisterModule<game::RmCredits>(game, game::RmCredits::kPath);
  }
  void StandIns() override {
    Level3Rooms::StandIns();
    RecordVideoSkip();
  }
  void EnterStore() { EnterRoom(kSouvenirstore3Room); }
  // Runs the clock until the room's zoom has begun.
  void UntilZoom() {
    for (int i = 0; i < 100 && !engine.anim.Playing(kSouvenirstore3Room); ++i) Advance(0.05);
  }
  const engine::Object& Room() { return engine.scene.At(kSouvenirstore3Room); }
  void AdvanceWhileIn(const std::string& current, double seconds) {
    for (double t = 0; t < seconds && game.room.GetCurrent() == current; t += 0.5) Advance(0.5);
  }
  void EndVideo(const std::string& video) {
    for (int i = 0; i < 200 && engine.video.Playing(video); ++i) Advance(0.5);
  }
  // The store's scene, with the gate back that every entry hides.
  std::map<std::string, std::string> Scene() { return Snapshot({kSouvenirstore3Room}); }
  int EndGames() {
    int n = 0;
    for (const auto& c : bridge().CallsOf(engine::bridge_req::kStatistics))
      if (c.fields.value("id", "") == "EndGame") ++n;
    return n;
  }
  int Placements() {
    int n = 0;
    for (const auto& c : bridge().CallsOf(engine::bridge_req::kPlacement))
      if (c.fields.value("name", "") == "after_outro_std") ++n;
    return n;
  }
};

// Arrived by the transfer video, the store zooms in under the lock and back, plays its out-of-time animation and
// only then is opened: the map locks the five other rooms, the key task is given and, when its card has closed,
// the caption follows. A reload enters the store again without a zoom or a task, with the locks set again. The
// staff dropped beside Ladya flies back; on her it goes into the fight one second later, past a refusing economy,
// while its longer animation still plays. The fight's win brings the player back to a black store and the outro,
// replayed after a reload; its end saves, reports the end of the game and goes to the credits, which mark the
// story won and hand back to the main menu.
TEST_F(Souvenirstore3, TheFinalePlaysFromTheTransferThroughTheFightToTheCreditsAndTheMenu) {
  LoadBefore("see_sourcecore3_transfertopast3", kCore);
  AdvanceWhileIn(kCore, 30);
  ASSERT_EQ(game.room.GetCurrent(), kSouvenirstore3Room);
  EXPECT_EQ(Alpha(kBackGate), 0);
  EXPECT_FALSE(Takes(kBackGate));
  // The zoom: 1.4 times at (-80, -110) from 1.0 s to 3.5 s, back by 4.5 s.
  UntilZoom();
  Advance(1.5);
  EXPECT_NEAR(Room().sx, 1.4, 1e-6);
  EXPECT_NEAR(Room().x, -80, 1e-6);
  EXPECT_NEAR(Room().y, -110, 1e-6);
  Advance(1.5);
  EXPECT_NEAR(Room().sy, 1.4, 1e-6);
  Advance(1.6);
  EXPECT_NEAR(Room().sx, 1.0, 1e-6);
  EXPECT_NEAR(Room().y, 0, 1e-6);
  EXPECT_TRUE(ui.locked);
  EXPECT_FALSE(Done("opn_souvenirstore3"));
  EXPECT_TRUE(store.map_locks.empty());
  Advance(1.6);
  EXPECT_TRUE(Done("opn_souvenirstore3"));
  EXPECT_EQ(store.map_locks, kMapLocks);
  ASSERT_EQ(tasks, std::vector<std::string>{"task_3_10"});
  EXPECT_FALSE(ui.locked);
  EXPECT_FALSE(Said("bbt_souvenirstore3_outoftime"));
  ASSERT_TRUE(store.task_ends.back());
  store.task_ends.back()();
  EXPECT_TRUE(Said("bbt_souvenirstore3_outoftime"));

  const auto opened = Scene();
  store.map_locks.clear();
  Reload();
  ASSERT_EQ(game.room.GetCurrent(), kSouvenirstore3Room);
  Advance(6);
  EXPECT_EQ(Diff(opened, Scene()), "");
  EXPECT_EQ(tasks.size(), 1u);
  EXPECT_NEAR(Room().sx, 1.0, 1e-6);
  EXPECT_EQ(store.map_locks, kMapLocks);

  // The hint points at Ladya with the staff.
  const game::ProgressRow* row = NextHinted();
  ASSERT_TRUE(row);
  ASSERT_EQ(row->event, kSouvenirstore3Use);
  const Json h = game.rules.hint[kSouvenirstore3Use];
  EXPECT_EQ(h, (Json{{"type", "use"}, {"use_obj", kStaff}, {"use_place", kPlace}, {"room", kSouvenirstore3Room}}));
  ASSERT_TRUE(Holds(kStaff));
  EXPECT_EQ(DropOn(kStaff, "anm_souvenirstore3_outoftime"), Json(false));
  EXPECT_TRUE(Holds(kStaff));
  refuse = true;
  gates.clear();
  EXPECT_EQ(DropOn(h["use_obj"], h["use_place"]), Json(true));
  EXPECT_TRUE(gates.empty());
  EXPECT_FALSE(Holds(kStaff));
  EXPECT_FALSE(Has("anm_souvenirstore3_ladya"));
  EXPECT_FALSE(Has(kPlace));
  Advance(0.9);
  EXPECT_TRUE(ui.locked);
  EXPECT_FALSE(Done(kSouvenirstore3Use));
  Advance(0.2);
  EXPECT_TRUE(Done(kSouvenirstore3Use));
  EXPECT_EQ(Alpha(kGameGate), 1);
  EXPECT_TRUE(Takes(kGameGate));
  Advance(1.5);
  ASSERT_EQ(game.room.GetCurrent(), kGame);

  // A load in the fight; the store, entered again, shows the staff's state with the gate into the fight.
  const auto used = Scene();
  Reload();
  ASSERT_EQ(game.room.GetCurrent(), kGame);
  game.common.GotoRoom(kSouvenirstore3Room, 0, false);
  FinishSwitch();
  Advance(1);
  EXPECT_EQ(Diff(used, Scene()), "");
  EXPECT_FALSE(engine.video.Playing(kOutro));

  // The fight won, as the game does it: the store turns black and plays the outro, again after a load.
  SetDone(kSouvenirstore3Win);
  game.cmn.CallEventHandler(kSouvenirstore3Win, "");
  game.common.GotoRoom(kSouvenirstore3Room, 0, false);
  FinishSwitch();
  EXPECT_EQ(Room().r, 0);
  EXPECT_FALSE(Has(kGameGate));
  ASSERT_TRUE(engine.video.Playing(kOutro));
  EXPECT_TRUE(ui.locked);
  Reload();
  ASSERT_EQ(game.room.GetCurrent(), kSouvenirstore3Room);
  EXPECT_EQ(Room().r, 0);
  EXPECT_FALSE(Has(kGameGate));
  ASSERT_TRUE(engine.video.Playing(kOutro));
  EXPECT_EQ(EndGames(), 0);
  EndVideo(kOutro);
  EXPECT_FALSE(ui.locked);
  EXPECT_EQ(EndGames(), 1);
  Advance(1.5);
  ASSERT_EQ(game.room.GetCurrent(), "rm_credits");
  EXPECT_EQ(track()["common"]["gamewin"], true);
  EXPECT_EQ(track()["common"]["gamestart"], false);
  std::ifstream file(engine.profiles.FilePath(engine.profiles.Current()));
  const Json saved = Json::parse(file, nullptr, false);
  ASSERT_TRUE(saved.is_object() && saved.contains("kelm_global"));
  EXPECT_EQ(saved["kelm_global"]["progress"]["std"][kSouvenirstore3Win]["done"], 1);
  EXPECT_EQ(saved["kelm_global"]["progress"]["std"]["common"]["gamewin"], true);

  level_starts.clear();
  ASSERT_EQ(TapAt("btn_credits_close"), "btn_credits_close");
  NextFrame();
  EXPECT_EQ(level_starts, (std::vector<std::optional<std::string>>{std::string("game")}));
}

// The zoom's end leaves the lock to the task card: with no card to take it input comes free at once; a card that
// takes it keeps it until the card lets it go.
TEST_F(Souvenirstore3, TheZoomsEndLetsInputThroughUnlessTheTaskCardTakesTheLock) {
  for (const bool card : {false, true}) {
    SCOPED_TRACE(card ? "a card" : "no card");
    store.card_locks = card;
    DoneBefore("opn_souvenirstore3");
    EnterStore();
    Advance(4.4);
    EXPECT_TRUE(ui.locked);
    Advance(1.7);
    ASSERT_TRUE(Done("opn_souvenirstore3"));
    EXPECT_EQ(ui.locked, card);
    if (card) {
      game.int_.Lock(false);
      EXPECT_FALSE(ui.locked);
    }
  }
}

// Skipped or seen to its end, the outro ends alike: its sounds stop when skipped, the
// placement is asked for where the platform has marketing, the end of the game is reported and the credits follow.
TEST_F(Souvenirstore3, TheOutroSkippedOrSeenToItsEndSavesReportsAndGoesToTheCredits) {
  for (const bool skipped : {false, true}) {
    SCOPED_TRACE(skipped ? "skipped" : "seen");
    bridge().SetAnswer(engine::bridge_req::kMarketingPresent, skipped);
    bridge().ClearCalls();
    DoneBefore("use_staffofabsorption3");
    Mark({"use_staffofabsorption3", "opn_absorption3", kSouvenirstore3Win});
    EnterStore();
    ASSERT_TRUE(engine.video.Playing(kOutro));
    // What the outro's end writes to disk: a change made while it plays is in the file before the credits.
    global()["outro_mark"] = skipped ? 2 : 1;
    EXPECT_TRUE(engine.audio.IsPlaying("assets/audio/level3/mus/aud_outro3_mus"));
    EXPECT_TRUE(engine.audio.IsPlaying("assets/audio/level3/voc/aud_vid_souvenirstore3_outro3_voc"));
    if (skipped) {
      Advance(2);
      ASSERT_TRUE(skip_video);
      skip_video();
      EXPECT_FALSE(engine.audio.IsPlaying("assets/audio/level3/mus/aud_outro3_mus"));
      EXPECT_FALSE(engine.audio.IsPlaying("assets/audio/level3/voc/aud_vid_souvenirstore3_outro3_voc"));
    } else {
      EndVideo(kOutro);
    }
    EXPECT_EQ(EndGames(), 1);
    EXPECT_EQ(Placements(), skipped ? 1 : 0);
    EXPECT_FALSE(ui.locked);
    engine.profiles.Flush();
    const Json in_memory = global();
    ASSERT_TRUE(engine.profiles.LoadCurrent(false));
    EXPECT_EQ(global()["outro_mark"], skipped ? 2 : 1);
    global() = in_memory;
    Advance(1.5);
    EXPECT_EQ(game.room.GetCurrent(), "rm_credits");
  }
}

}  // namespace
}  // namespace curio::test
