// The shared room frame on a fixture room written only as tables: a pickup, a use with its animation and input
// lock, a click, a dialogue, a zone that closes when its events are done, an idle reaction, a companion pickup and
// bonus pieces. After each step the game is saved and loaded into a fresh engine; the room must come back alike.
#include <algorithm>
#include <filesystem>
#include <memory>

#include "game/shell/track.hpp"
#include "game/rooms/room_frame.hpp"
#include "game/rooms/room_steps.hpp"
#include "support/game_fixture.hpp"

namespace curio::test {
namespace {

using engine::Json;
using game::Del;
using game::Frame;
using game::Gate;
using game::Input;
using game::Show;

// How the fixture room registers its rows, and the order in which two rows under one name ran.
bool g_by_event = false;
std::vector<std::string> g_order;

// The fixture room: its scene is made before the frame reads its tables, as scene data would be.
class RmFix1 : public game::RoomFrame {
 public:
  explicit RmFix1(game::Game& g) : RoomFrame(g, "rm_fix1", "level1") {
    zones = {{.zone = "zz_desk1", .events = {"get_magnet1", "use_magnet1", "get_key1", "get_screensaver_9_1"}},
             {.zone = "zz_shelf1", .events = {"win_shelf1"}, .env = "*", .env_while = [this] {
                return !game.cmn.IsEventDone("win_shelf1");
              }}};
    pickups = {
        {.event = "get_magnet1", .zone = "zz_desk1", .final_state = {Del("spr_fix1_desk1_magnet1")}},
        {.event = "get_key1", .zone = "zz_desk1", .gate = ""},
        {.event = "get_coin1",
         .also_tap = {"obj_fix1_coin1"},
         .after_inventory = [] { g_order.push_back("get"); },
         .gate = ""},
        {.event = "get_cup1", .also_tap = {"obj_fix1_cup1"}},
        {.event = "get_box1", .takes = {"get_coin1"}},
        {.event = "get_badge1", .sprite = "spr_fix1_gift_badge1", .gate = ""},
    };
    uses = {
        {.event = "use_magnet1",
         .zone = "zz_desk1",
         .final_state = {Show("anm_desk1_use_magnet1"), Frame("anm_desk1_use_magnet1", 100), Input("spr_desk1_key1")},
         .before_done = [this] { Pickup("get_key1", false); }},
        {.event = "use_gear1", .final_state = {Show("anm_fix1_use_gear1"), Frame("anm_fix1_use_gear1", 800)}},
        {.event = "use_chain1", .final_state = {Show("anm_fix1_use_chain1"), Frame("anm_fix1_use_chain1", 800)}},
        // An item not named after its use.
        {.event = "use_bolt1", .item = "inv_spanner1", .hint = false}};
    groups = {{.uses = {"use_gear1", "use_chain1"},
               .anim = "anm_fix1_machine1",
               .sound = "aud_rm_fix1_machine_loc",
               .idle = "anm_fix1_machine1_idle",
               .final_state = {Del("anm_fix1_use_gear1"), Del("anm_fix1_use_chain1"), Show("anm_fix1_machine1"),
                               Frame("anm_fix1_machine1", 800)}}};
    clicks = {{.event = "clk_lamp1", .final_state = {Show("spr_fix1_light1")}}};
    dialogues = {{.event = "dlg_fix1_guard1",
                  .taps = {"obj_fix1_guard1"},
                  .final_state = {Del("obj_fix1_guard1")},
                  .character = "anm_fix1_guard1_static",
                  .handover = 2,
                  .hand = "anm_fix1_guard1_hand",
                  .give = "anm_fix1_guard1_give",
                  .gifts = {"get_badge1"}}};
    idles = {{.zone = "zz_desk1", .item = "magnet1", .sound = "aud_xx_zz_desk1_1"}};
    bonuses = {{.event = "get_screensaver_9_1", .zone = "zz_desk1"}, {.event = "get_collect_9_1"}};
    events = {{.event = "opn_fix1", .changes = {Gate("gzz_fix1_desk1")}},
              {.event = "win_shelf1", .zone = "zz_shelf1", .control = "obj_shelf1_button1"},
              {.event = "win_desk1ho", .zone = "zz_desk1"},
              {.event = "see_fix1_intro1", .handler = [] { g_order.push_back("see"); }, .also_under = {"get_coin1"}},
              // Hints of a plain event: at the gate it is entered by, or given as it stands.
              {.event = "see_fix1_door1", .from = "rm_hall1"},
              {.event = "see_fix1_tip1", .hint = Json{{"type", "click"}, {"clk_obj", "obj_fix1_lamp1"}}}};
    by_event = g_by_event;
    notes = {{.zone = "zz_shelf1", .until = "clk_note9_1"}};
    visits = {{.key_task = "task_9_1"},
              {.flag = "bbt_shelf1",
               .when = [this] { return game.cmn.IsEventDone("win_shelf1"); },
               .caption = "bbt_fix1_shelf1"}};
  }

  void Init() override {
    BuildScene();
    RoomFrame::Init();
  }

 private:
  void BuildScene() {
    auto& s = engine().scene;
    auto make = [&s](const std::string& name, const std::string& parent, engine::Rect r, bool input = true) {
      engine::Object& o = s.Create(name, parent);
      o.rect = r;
      o.input = input;
      return &o;
    };
    make("rm_fix1", engine::Scene::kRoomHub, {0, 0, 1024, 768});
    make("obj_fix1_gates", "rm_fix1", {0, 0, 1, 1});
    make("gzz_fix1_desk1", "obj_fix1_gates", {100, 100, 100, 100}, false)->alpha = 0;
    s.Bind("gzz_fix1_desk1", engine::Trigger::Down, engine::Handler::Named("common_impl.GotoZz", {"desk1"}));
    make("spr_fix1_desk1_magnet1", "rm_fix1", {110, 110, 10, 10}, false);
    make("spr_fix1_coin1", "rm_fix1", {300, 100, 20, 20});
    make("spr_fix1_box1", "rm_fix1", {300, 100, 40, 40});
    make("obj_fix1_coin1", "rm_fix1", {300, 200, 20, 20});
    make("spr_fix1_cup1", "rm_fix1", {400, 200, 20, 20});
    make("obj_fix1_cup1", "rm_fix1", {400, 300, 20, 20});
    make("obj_fix1_lamp1", "rm_fix1", {500, 100, 40, 40});
    make("anm_fix1_clk_lamp1", "rm_fix1", {500, 100, 40, 40}, false)->more.edit().frame_time = 0.5;
    make("spr_fix1_light1", "rm_fix1", {500, 100, 40, 40}, false)->alpha = 0;
    make("obj_fix1_guard1", "rm_fix1", {700, 100, 40, 40});
    make("dlg_fix1_guard1", "rm_fix1", {700, 300, 100, 100}, false);
    make("anm_fix1_guard1_static", "dlg_fix1_guard1", {0, 0, 10, 10}, false)->alpha = 0;
    make("anm_fix1_guard1_hand", "dlg_fix1_guard1", {0, 0, 10, 10}, false)->alpha = 0;
    make("anm_fix1_guard1_give", "dlg_fix1_guard1", {0, 0, 10, 10}, false)->alpha = 0;
    make("spr_fix1_gift_badge1", "rm_fix1", {800, 600, 10, 10}, false);
    make("spr_fix1_collect_9_1", "rm_fix1", {900, 600, 20, 20});
    make("gzz_fix1_shelf1", "obj_fix1_gates", {600, 500, 50, 50});
    s.Bind("gzz_fix1_shelf1", engine::Trigger::Down, engine::Handler::Named("common_impl.GotoZz", {"shelf1"}));
    make("zz_shelf1", engine::Scene::kRoomHub, {0, 0, 600, 400});
    make("spr_shelf1_note", "zz_shelf1", {50, 50, 40, 40});
    make("obj_shelf1_note_big", "zz_shelf1", {0, 0, 400, 300}, false)->alpha = 0;
    make("zz_desk1", engine::Scene::kRoomHub, {0, 0, 600, 400});
    make("spr_desk1_magnet1", "zz_desk1", {10, 10, 40, 40});
    make("gfx_desk1_magnet1", "zz_desk1", {10, 10, 40, 40}, false);
    make("obj_desk1_use_magnet1", "zz_desk1", {200, 10, 40, 40});
    make("anm_desk1_magnet1_idle", "zz_desk1", {200, 10, 40, 40}, false)->more.edit().frame_time = 0.4;
    make("anm_desk1_use_magnet1", "zz_desk1", {200, 10, 40, 40}, false)->alpha = 0;
    s.At("anm_desk1_use_magnet1").more.edit().frame_time = 1.0;
    make("spr_desk1_key1", "zz_desk1", {200, 100, 20, 20}, false);
    make("spr_desk1_screensaver_9_1", "zz_desk1", {400, 10, 20, 20});
    for (const char* part : {"gear1", "chain1"}) {
      const std::string p = part;
      const double x = p == "gear1" ? 100 : 200;
      make("obj_fix1_use_" + p, "rm_fix1", {x, 500, 40, 40});
      make("anm_fix1_use_" + p, "rm_fix1", {x, 500, 40, 40}, false)->alpha = 0;
      s.At("anm_fix1_use_" + p).more.edit().frame_time = 1.0;
      make("inv_" + p, engine::Scene::kInterface, {0, 0, 10, 10});
    }
    make("anm_fix1_machine1_idle", "rm_fix1", {100, 500, 140, 40}, false);
    make("anm_fix1_machine1", "rm_fix1", {100, 500, 140, 40}, false)->alpha = 0;
    s.At("anm_fix1_machine1").more.edit().frame_time = 0.5;
    engine::Object* item = make("inv_magnet1", engine::Scene::kInterface, {0, 0, 30, 30});
    item->x = 600;
    item->y = 700;
  }
};

// What the stand-ins of other subsystems were asked.
struct Record {
  std::vector<std::string> inventory;  // the strip, in order, with repeats for stacked items
  std::vector<std::string> captions;
  std::vector<std::string> dialogues;
  std::vector<std::string> tasks;
  int notices = 0;
  game::CharacterDialogue running;
};

// One engine with the shell, the rules, the fixture room and stand-ins, on a profile folder it may share with
// another world: what one saves, a second one loads.
struct World {
  engine::Engine engine;
  game::Game game{engine};
  InterfaceRecord ui;
  Record rec;

  explicit World(const TempDir& dir) : engine(TestSettings(dir)) {
    // The game's chapter descriptions (not their modules): the framework reads its per-chapter rows from them.
    game::RegisterChapters(game);
    game::RegisterShell(game);
    game::dialogs::RegisterDialogService(game);
    game::RegisterRules(game);
    game::RegisterPhone(game);
    engine.modules.Register(game::path::kInterface, [this] { return std::make_unique<FakeInterface>(game, ui); });
    engine.modules.Register(game::LevelModulePath("menu"), [this] {
      return std::make_unique<TestLevel>(game, "menu", [](const std::optional<std::string>&) {});
    });
    engine.modules.Register(game::LevelModulePath("level1"), [this] {
      return std::make_unique<TestLevel>(game, "level1", [this](const std::optional<std::string>& param) {
        game.game = game::ChapterDesc{};
        game.game.room_names = {"rm_fix1"};
        for (const char* ev :
             {"opn_fix1", "see_fix1_intro1", "get_magnet1", "use_magnet1", "get_key1", "get_box1", "get_coin1",
              "get_cup1", "clk_lamp1", "dlg_fix1_guard1", "get_badge1", "get_screensaver_9_1", "get_collect_9_1",
              "win_shelf1", "use_gear1", "use_chain1", "clk_note9_1"})
          game.game.progress_names.push_back({ev, "rm_fix1", {""}});
        game.game.relations = Json::object();
        StandIns();
        game.common.LevelLoad("level1", "std", "rm_fix1", param, {});
      });
    });
    engine.modules.Register(game::ModulePath("level1", "rm_fix1"), [this] { return std::make_unique<RmFix1>(game); });
  }

  // The inventory strip, the drop test, the dialogue service and the notices as their subsystems behave.
  void StandIns() {
    engine::Engine& e = engine;
    Record& r = rec;
    game.int_.InventoryItemAdd = [&e, &r](const std::string& item, const std::string& object, const std::string&,
                                          std::function<void()>) {
      r.inventory.push_back(item);
      if (e.scene.Exists(object)) e.scene.Delete(object);
    };
    game.int_.InventoryItemRemove = [&r](const std::string& item) { std::erase(r.inventory, item); };
    game::Game& g = game;
    // While a zone is open only its objects can be hit; otherwise only the room's.
    game.cmn.ApplyObj = [&e, &g](const std::string& item, const std::string& place) {
      const std::string within = g.cmn.current_zz.empty() ? g.room.GetCurrent() : g.cmn.current_zz;
      std::string up = place;
      while (!up.empty() && up != within) up = e.scene.ParentName(up);
      return !up.empty() && e.scene.HitTest(item, place);
    };
    game.cmn.ShowBbt = [&r](const std::string& key, int, bool) { r.captions.push_back(key); };
    game.interface.KeyTaskAdd = [&r](const std::string& task, bool, std::function<void()>, std::function<void()>) {
      r.tasks.push_back(task);
    };
    game.cmn.DialogCharacterStart = [&r](const game::CharacterDialogue& d) {
      r.dialogues.push_back(d.owner + "/" + d.object);
      r.running = d;
    };
    auto notice = [&g, &r](const std::string& sprite) {
      ++r.notices;
      const std::string event = "get_" + game::ShortName(game::ShortName(sprite));
      g.cmn.SetEventDone(event);
      g.cmn.CallEventHandler(event, "");
    };
    game.int_.AddScreensavers = notice;
    game.int_.AddCollectibles = notice;
  }

  void Start(std::optional<std::string> point = std::nullopt) { game::StartShell(game, std::move(point)); }
  void Boot(bool fresh) {
    Start();
    if (fresh) {
      engine.profiles.Add("Ann");
      engine.profiles.SetCurrent("Ann");
      engine.modules.Load(game::path::kCommon);
      engine.modules.Get<game::Common>(game::Common::kName)->ProfileInit();
      game.kelm_global()["gamemode"] = 1;
      engine.profiles.SaveAll();
    } else {
      engine.profiles.SetCurrent("Ann");
    }
    Start("level1");
    engine.Advance(1.01);
  }
  void Tap(const std::string& object) { engine.input.TapObject(object); }
  bool Has(const std::string& name) const { return engine.scene.Exists(name); }
  bool Done(const std::string& event) { return game.cmn.IsEventDone(event); }
  // Runs the dialogue the stand-in service holds to its end, switching phrases as the service does.
  void FinishDialogue() {
    game::CharacterDialogue d = rec.running;
    auto* room = engine.modules.Get<game::RoomModule>("rm_fix1");
    for (int k = 1; k <= d.phrases; ++k)
      if (d.switch_phrase) room->SwitchFrase(d.object, k);
    engine.Advance(2);
    if (d.on_end) d.on_end();
  }

  // What a player would see of the room and its zone, and what the strip holds.
  Json Snapshot() const {
    Json out = Json::object();
    std::vector<std::string> stack{"rm_fix1", "zz_desk1"};
    while (!stack.empty()) {
      const std::string name = stack.back();
      stack.pop_back();
      const engine::Object* o = engine.scene.Find(name);
      if (!o) continue;
      if (name != "rm_fix1" && name != "zz_desk1")  // the roots are moved by the switchers
        out[name] = {o->visible, o->input, o->active, o->alpha, game::ParkedFrame(engine, name)};
      for (const std::string& c : engine.scene.Children(name)) stack.push_back(c);
    }
    std::vector<std::string> inv = rec.inventory;
    std::sort(inv.begin(), inv.end());
    out["inventory"] = inv;
    return out;
  }
};

class RoomFrameTest : public ::testing::Test {
 protected:
  TempDir dir;
  std::unique_ptr<World> live = std::make_unique<World>(dir);

  void SetUp() override { live->Boot(true); }

  // The saves as the next run finds them: a copy of the folder, since a second game of this process never plays
  // from the folder a live one plays from.
  static void CopySaves(const TempDir& from, const TempDir& to) {
    std::filesystem::copy(TestSettings(from).profile_dir, TestSettings(to).profile_dir,
                          std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
  }
  // Saves, loads the save into a fresh engine and compares the room as the player would find it.
  void ExpectReloadAlike(const std::string& step) {
    ASSERT_TRUE(live->engine.profiles.SaveAll());
    live->engine.profiles.Flush();
    TempDir next;
    CopySaves(dir, next);
    World again(next);
    again.Boot(false);
    ASSERT_EQ(again.game.room.GetCurrent(), "rm_fix1") << step;
    EXPECT_EQ(again.Snapshot(), live->Snapshot()) << "after " << step;
  }
};

TEST_F(RoomFrameTest, EveryActionKindPlaysAndComesBackAfterALoad) {
  World& w = *live;
  ASSERT_EQ(w.game.room.GetCurrent(), "rm_fix1");
  // The first visit shows the zone gate.
  EXPECT_TRUE(w.Done("opn_fix1"));
  EXPECT_EQ(w.engine.scene.At("gzz_fix1_desk1").alpha, 1);
  ExpectReloadAlike("first visit");

  // The idle reaction: a tap on the use place plays its animation under the lock and shows its caption.
  w.Tap("gzz_fix1_desk1");
  w.engine.Advance(1);
  ASSERT_EQ(w.game.cmn.current_zz, "zz_desk1");
  w.Tap("obj_desk1_use_magnet1");
  EXPECT_TRUE(w.ui.locked);
  EXPECT_EQ(w.rec.captions, (std::vector<std::string>{"bbt_desk1_use_magnet1"}));
  w.engine.Advance(0.5);
  EXPECT_FALSE(w.ui.locked);
  EXPECT_FALSE(w.Done("use_magnet1"));

  // The pickup inside the zone: done, into the strip, sparkle and room-view copy gone.
  w.Tap("spr_desk1_magnet1");
  EXPECT_TRUE(w.Done("get_magnet1"));
  EXPECT_EQ(w.rec.inventory, (std::vector<std::string>{"inv_magnet1"}));
  EXPECT_FALSE(w.Has("gfx_desk1_magnet1"));
  EXPECT_FALSE(w.Has("spr_fix1_desk1_magnet1"));
  ExpectReloadAlike("pickup");

  // The use with its animation: input locked until it ends, the event done only then; the key it hands out
  // is taken while input is still locked.
  engine::Object& item = w.engine.scene.At("inv_magnet1");
  item.x = 200 + 10;
  item.y = 10 + 10;
  w.engine.scene.Attach("inv_magnet1", "zz_desk1");
  EXPECT_EQ(w.engine.modules.CallNamed("rm_fix1.use_magnet1"), Json(true));
  EXPECT_TRUE(w.ui.locked);
  EXPECT_FALSE(w.Has("obj_desk1_use_magnet1"));
  EXPECT_FALSE(w.Has("anm_desk1_magnet1_idle"));
  EXPECT_TRUE(w.rec.inventory.empty());
  EXPECT_FALSE(w.Done("use_magnet1"));
  w.engine.Advance(1.01);
  EXPECT_FALSE(w.ui.locked);
  EXPECT_TRUE(w.Done("use_magnet1"));
  EXPECT_TRUE(w.Done("get_key1"));
  EXPECT_EQ(game::ParkedFrame(w.engine, "anm_desk1_use_magnet1"), 100);
  EXPECT_EQ(w.rec.inventory, (std::vector<std::string>{"inv_key1"}));
  // The zone still waits for its screensaver piece.
  EXPECT_TRUE(w.Has("gzz_fix1_desk1"));
  EXPECT_EQ(w.game.cmn.current_zz, "zz_desk1");
  w.engine.scene.Delete("inv_magnet1");
  ExpectReloadAlike("use");

  // The screensaver piece completes the zone: its gate goes and the zone closes.
  w.Tap("spr_desk1_screensaver_9_1");
  EXPECT_TRUE(w.Done("get_screensaver_9_1"));
  EXPECT_FALSE(w.Has("spr_desk1_screensaver_9_1"));
  EXPECT_FALSE(w.Has("gzz_fix1_desk1"));
  w.engine.Advance(1);
  EXPECT_TRUE(w.game.cmn.current_zz.empty());
  ExpectReloadAlike("zone done");

  // The collectible in the room view.
  w.Tap("spr_fix1_collect_9_1");
  EXPECT_TRUE(w.Done("get_collect_9_1"));
  EXPECT_EQ(w.rec.notices, 2);
  ExpectReloadAlike("collectible");

  // The companion pickup: the box takes the coin lying on it first, one charge for both.
  w.Tap("spr_fix1_box1");
  EXPECT_TRUE(w.Done("get_coin1"));
  EXPECT_TRUE(w.Done("get_box1"));
  EXPECT_FALSE(w.Has("spr_fix1_coin1"));
  EXPECT_EQ(w.rec.inventory, (std::vector<std::string>{"inv_key1", "inv_coin1", "inv_box1"}));
  ExpectReloadAlike("companion pickup");

  // The click with its animation.
  w.Tap("obj_fix1_lamp1");
  EXPECT_TRUE(w.ui.locked);
  w.engine.Advance(0.51);
  EXPECT_FALSE(w.ui.locked);
  EXPECT_TRUE(w.Done("clk_lamp1"));
  EXPECT_EQ(w.engine.scene.At("spr_fix1_light1").alpha, 1);
  ExpectReloadAlike("click");

  // The dialogue: fade-in under the lock, the phrases, the hand-over, the gift and the end.
  w.Tap("obj_fix1_guard1");
  EXPECT_TRUE(w.ui.locked);
  w.engine.Advance(0.31);
  EXPECT_FALSE(w.ui.locked);
  ASSERT_EQ(w.rec.dialogues, (std::vector<std::string>{"fix1/guard1"}));
  w.FinishDialogue();
  EXPECT_TRUE(w.Done("dlg_fix1_guard1"));
  EXPECT_TRUE(w.Done("get_badge1"));
  EXPECT_FALSE(w.Has("dlg_fix1_guard1"));
  EXPECT_FALSE(w.Has("obj_fix1_guard1"));
  EXPECT_EQ(w.rec.inventory.back(), "inv_badge1");
  ExpectReloadAlike("dialogue");
}

TEST_F(RoomFrameTest, DropsFollowTheGateGuardsAndTargets) {
  World& w = *live;
  auto drop = [&w] { return w.engine.modules.CallNamed("rm_fix1.use_magnet1"); };
  engine::Object& item = w.engine.scene.At("inv_magnet1");
  // On nothing: false.
  item.x = 1000;
  item.y = 700;
  EXPECT_EQ(drop(), Json(false));
  // On the zone gate while the use is not done: the zone opens.
  w.engine.scene.Attach("inv_magnet1", "rm_fix1");
  item.x = 120;
  item.y = 120;
  EXPECT_EQ(drop(), Json(true));
  w.engine.Advance(1);
  EXPECT_EQ(w.game.cmn.current_zz, "zz_desk1");
  // The economy gate refuses: no answer, nothing starts.
  w.game.port_common.CheckEnergy = [](const std::string&, bool) { return false; };
  w.engine.scene.Attach("inv_magnet1", "zz_desk1");
  item.x = 210;
  item.y = 20;
  EXPECT_TRUE(drop().is_null());
  EXPECT_TRUE(w.Has("obj_desk1_use_magnet1"));
  w.Tap("spr_desk1_magnet1");
  EXPECT_FALSE(w.Done("get_magnet1"));
  // The drops are named after the item a use takes, not after its event.
  const engine::Module* room = w.engine.modules.Get<game::RoomModule>("rm_fix1");
  EXPECT_TRUE(room->Has("use_spanner1"));
  EXPECT_FALSE(room->Has("use_bolt1"));
}

// A pickup that answers on a second object as well is taken once: the second object keeps its input, so a tap
// on it after the pickup must neither charge again nor add the item again. A click's object may stay alike.
TEST_F(RoomFrameTest, APickupIsTakenOnceWhateverObjectIsTapped) {
  World& w = *live;
  int charges = 0;
  w.game.port_common.CheckEnergy = [&charges](const std::string&, bool) {
    ++charges;
    return true;
  };
  w.Tap("obj_fix1_cup1");
  ASSERT_TRUE(w.Done("get_cup1"));
  w.Tap("obj_fix1_cup1");
  EXPECT_EQ(charges, 1);
  EXPECT_EQ(w.rec.inventory, (std::vector<std::string>{"inv_cup1"}));
  // A click whose object stays is not charged or played again once done.
  w.Tap("obj_fix1_lamp1");
  w.engine.Advance(0.51);
  ASSERT_TRUE(w.Done("clk_lamp1"));
  w.Tap("obj_fix1_lamp1");
  EXPECT_FALSE(w.ui.locked);
  EXPECT_EQ(charges, 2);
  // A companion already taken by its own tap is not taken again by the action it comes with.
  w.Tap("obj_fix1_coin1");
  w.Tap("spr_fix1_box1");
  EXPECT_EQ(w.rec.inventory, (std::vector<std::string>{"inv_cup1", "inv_coin1", "inv_box1"}));
}

TEST_F(RoomFrameTest, HintsAndZoneListsComeFromTheRows) {
  World& w = *live;
  const Json& hint = w.engine.modules.Get<game::CommonImpl>(game::CommonImpl::kName)->hint;
  EXPECT_EQ(hint["get_magnet1"], (Json{{"type", "get"},
                                       {"get_obj", "spr_desk1_magnet1"},
                                       {"room", "rm_fix1"},
                                       {"zz", "zz_desk1"},
                                       {"zz_gate", "gzz_fix1_desk1"}}));
  EXPECT_EQ(hint["use_magnet1"], (Json{{"type", "use"},
                                       {"use_obj", "inv_magnet1"},
                                       {"use_place", "obj_desk1_use_magnet1"},
                                       {"room", "rm_fix1"},
                                       {"zz", "zz_desk1"},
                                       {"zz_gate", "gzz_fix1_desk1"}}));
  EXPECT_EQ(hint["clk_lamp1"], (Json{{"type", "click"}, {"clk_obj", "obj_fix1_lamp1"}, {"room", "rm_fix1"}}));
  EXPECT_EQ(hint["dlg_fix1_guard1"], (Json{{"type", "click"}, {"clk_obj", "obj_fix1_guard1"}, {"room", "rm_fix1"}}));
  EXPECT_EQ(hint["see_fix1_door1"], (Json{{"type", "click"}, {"clk_obj", "grm_hall1_fix1"}, {"room", "rm_hall1"}}));
  EXPECT_EQ(hint["see_fix1_tip1"], (Json{{"type", "click"}, {"clk_obj", "obj_fix1_lamp1"}}));
  // Switched off, or a row of no kind that hints.
  for (const char* none : {"use_bolt1", "get_screensaver_9_1", "see_fix1_intro1", "opn_fix1"})
    EXPECT_FALSE(hint.contains(none)) << none;
  auto* room = w.engine.modules.Get<game::RoomModule>("rm_fix1");
  EXPECT_EQ(room->room_events.at("zz_desk1").size(), 4u);
  // A use registers its trio under the plain name and again under the three suffixed names.
  EXPECT_EQ(w.game.cmn.subscribers["use_magnet1"].size(), 3u);
  for (const char* s : {"use_magnet1_inv", "use_magnet1_beg", "use_magnet1_end"})
    EXPECT_EQ(w.game.cmn.subscribers[s].size(), 1u) << s;
  EXPECT_EQ(w.game.cmn.subscribers["get_magnet1"].size(), 2u);
}

// A custom switch off takes a gate's look, never its tap: the sparkles hide, the gates stay shown and a lit
// highlight of a gate the switch covers goes out (a scene gate by its own switch; a room gate never).
TEST_F(RoomFrameTest, CustomModeTakesTheLookOfSparklesAndGatesNeverTheirTap) {
  World& w = *live;
  auto& scene = w.engine.scene;
  scene.Create("gho_fix1_scene1", "obj_fix1_gates").rect = {800, 100, 50, 50};
  scene.Create("grm_fix1_hall1", "obj_fix1_gates").rect = {900, 100, 50, 50};
  const char* const gates[] = {"gzz_fix1_desk1", "gho_fix1_scene1", "grm_fix1_hall1"};
  for (const char* g : gates) scene.Create(std::string(g) + "_focus", g);
  auto light = [&scene](const char* g) -> double& { return scene.At(std::string(g) + "_focus").alpha; };
  struct Case {
    int mode;
    bool area, ho;
    bool sparkles, zone_lit, scene_lit;
  };
  const Case cases[] = {{3, false, true, false, false, true},
                        {3, true, false, true, true, false},
                        {3, false, false, false, false, false},
                        {1, false, false, true, true, true}};
  for (const Case& c : cases) {
    for (const char* g : gates) light(g) = 1;
    w.game.kelm_global()["gamemode"] = c.mode;
    w.game.kelm_global()["gamemode_custom"] = Json{{"sparkle_area", c.area}, {"sparkle_ho", c.ho}};
    w.game.cmn.CallEventHandler("update_game_mode_fix1", "");
    EXPECT_EQ(scene.At("gfx_desk1_magnet1").visible, c.sparkles) << c.mode << c.area << c.ho;
    for (const char* g : gates) EXPECT_TRUE(scene.At(g).visible) << g;
    EXPECT_EQ(light("gzz_fix1_desk1"), c.zone_lit ? 1 : 0) << c.mode << c.area << c.ho;
    EXPECT_EQ(light("gho_fix1_scene1"), c.scene_lit ? 1 : 0) << c.mode << c.area << c.ho;
    EXPECT_EQ(light("grm_fix1_hall1"), 1);
  }
}

TEST_F(RoomFrameTest, TheFirstVisitZoomKeepsInputLockedUntilTheRoomIsBack) {
  World& w = *live;
  auto* room = w.engine.modules.Get<game::RoomFrame>("rm_fix1");
  bool done = false;
  room->RoomZoom({.scale = 1.6, .to = {-700, -100}, .time = 1.0, .anim = "anm_fix1_clk_lamp1"},
                 [&done] { done = true; });
  EXPECT_TRUE(w.ui.locked);
  // The animation (0.5 s) ends while the room still grows; the way back starts then and takes 1 s.
  w.engine.Advance(1.0);
  EXPECT_TRUE(w.ui.locked);
  EXPECT_FALSE(done);
  w.engine.Advance(0.51);
  EXPECT_FALSE(w.ui.locked);
  EXPECT_TRUE(done);
  const engine::Object& r = w.engine.scene.At("rm_fix1");
  EXPECT_DOUBLE_EQ(r.sx, 1);
  EXPECT_DOUBLE_EQ(r.x, 0);
}

// A zone's own ambience plays from its opening while its condition holds and stops when it starts to close.
TEST_F(RoomFrameTest, AZoneAmbiencePlaysWhileItsZoneIsOpen) {
  World& w = *live;
  const std::string env = "audio/level1/env/aud_zz_shelf1_env";
  auto playing = [&w, &env] {
    for (const auto& s : w.engine.audio.Playing())
      if (s.path.find(env) != std::string::npos) return true;
    return false;
  };
  for (bool won : {false, true}) {
    if (won) w.game.cmn.SetEventDone("win_shelf1");
    w.Tap("gzz_fix1_shelf1");
    w.engine.Advance(1);
    ASSERT_EQ(w.game.cmn.current_zz, "zz_shelf1");
    EXPECT_EQ(playing(), !won) << won;
    w.game.cmn.CloseSubRoom(false);
    EXPECT_FALSE(playing()) << won;
    w.engine.Advance(1);
  }
}

TEST_F(RoomFrameTest, StoryVideoSoundsAreNamedAfterTheRoomAndChapter) {
  auto* room = live->engine.modules.Get<game::RoomFrame>("rm_fix1");
  EXPECT_EQ(game::VideoSounds(*room, "keeper1", true),
            (std::vector<game::Sound>{{"sfx", "audio/level1/mus/aud_fix1_keeper1_mus"},
                                      {"voc", "audio/level1/voc/aud_fix1_keeper1_voc"}}));
  EXPECT_EQ(game::VideoSounds(*room, "end1", false).size(), 1u);
}

// Once-only visit steps keep their flag in the room's visit entry: a key task comes on the first opening and never
// again, not after a load either; a text waits for its condition and shows once.
TEST_F(RoomFrameTest, VisitStepsRunOncePerPlaythrough) {
  World& w = *live;
  auto* room = w.engine.modules.Get<game::RoomFrame>("rm_fix1");
  EXPECT_EQ(w.rec.tasks, (std::vector<std::string>{"task_9_1"}));
  EXPECT_EQ(game::RoomEntry(w.game, "opn_fix1")["task_9_1"], Json(true));
  room->Open();
  EXPECT_EQ(w.rec.tasks.size(), 1u);
  EXPECT_TRUE(std::find(w.rec.captions.begin(), w.rec.captions.end(), "bbt_fix1_shelf1") == w.rec.captions.end());
  w.game.cmn.SetEventDone("win_shelf1");
  room->Open();
  room->Open();
  EXPECT_EQ(std::count(w.rec.captions.begin(), w.rec.captions.end(), "bbt_fix1_shelf1"), 1);
  ASSERT_TRUE(w.engine.profiles.SaveAll());
  TempDir next;
  CopySaves(dir, next);
  World again(next);
  again.Boot(false);
  ASSERT_EQ(again.game.room.GetCurrent(), "rm_fix1");
  EXPECT_TRUE(again.rec.tasks.empty());
  EXPECT_TRUE(again.rec.captions.empty());
}

// Two uses finish one machine: the first ends alone; the second hides both use animations and plays the combined
// one under the lock before it is done; the shared idle animation stays until then, and a load rebuilds it all.
TEST_F(RoomFrameTest, TheUseThatCompletesAGroupPlaysTheCombinedAnimation) {
  World& w = *live;
  auto drop = [&w](const std::string& part, double x) {
    w.engine.scene.Attach("inv_" + part, "rm_fix1");
    w.engine.scene.At("inv_" + part).x = x + 10;
    w.engine.scene.At("inv_" + part).y = 510;
    Json used = w.engine.modules.CallNamed("rm_fix1.use_" + part);
    w.engine.scene.Delete("inv_" + part);  // used up, as the strip would
    return used;
  };
  ASSERT_EQ(drop("gear1", 100), Json(true));
  w.engine.Advance(1.01);
  EXPECT_TRUE(w.Done("use_gear1"));
  EXPECT_FALSE(w.ui.locked);
  EXPECT_TRUE(w.Has("anm_fix1_machine1_idle"));
  EXPECT_EQ(w.engine.scene.At("anm_fix1_use_gear1").alpha, 1);
  EXPECT_EQ(w.engine.scene.At("anm_fix1_machine1").alpha, 0);
  ExpectReloadAlike("first of the group");

  ASSERT_EQ(drop("chain1", 200), Json(true));
  w.engine.Advance(1.01);
  // The chain's animation is over; the combined one plays and the use is not done yet.
  EXPECT_FALSE(w.Done("use_chain1"));
  EXPECT_TRUE(w.ui.locked);
  EXPECT_EQ(w.engine.scene.At("anm_fix1_use_gear1").alpha, 0);
  EXPECT_EQ(w.engine.scene.At("anm_fix1_use_chain1").alpha, 0);
  EXPECT_TRUE(w.Has("anm_fix1_machine1_idle"));
  w.engine.Advance(0.51);
  EXPECT_TRUE(w.Done("use_chain1"));
  EXPECT_FALSE(w.ui.locked);
  EXPECT_FALSE(w.Has("anm_fix1_machine1_idle"));
  EXPECT_FALSE(w.Has("anm_fix1_use_gear1"));
  EXPECT_EQ(w.engine.scene.At("anm_fix1_machine1").alpha, 1);
  ExpectReloadAlike("group complete");
}

// The wins of zone puzzles point the hint into their zone: at the control to press, or at the zone alone for a
// mini hidden-object puzzle.
TEST_F(RoomFrameTest, PuzzleWinsHintIntoTheirZone) {
  const Json& hint = live->engine.modules.Get<game::CommonImpl>(game::CommonImpl::kName)->hint;
  EXPECT_EQ(hint["win_shelf1"], (Json{{"type", "click"},
                                      {"clk_obj", "obj_shelf1_button1"},
                                      {"room", "rm_fix1"},
                                      {"zz", "zz_shelf1"},
                                      {"zz_gate", "gzz_fix1_shelf1"}}));
  EXPECT_EQ(hint["win_desk1ho"],
            (Json{{"type", "click"}, {"room", "rm_fix1"}, {"zz", "zz_desk1"}, {"zz_gate", "gzz_fix1_desk1"}}));
}

// A tap on the small note opens its close-up; a zone closed with it open shows the small note again next time,
// until the note's event is done.
TEST_F(RoomFrameTest, ANoteOpenAtTheZoneCloseIsPutBackUntilItsEventIsDone) {
  World& w = *live;
  for (bool read : {false, true}) {
    if (read) w.game.cmn.SetEventDone("clk_note9_1");
    w.Tap("gzz_fix1_shelf1");
    w.engine.Advance(1);
    ASSERT_EQ(w.game.cmn.current_zz, "zz_shelf1");
    w.Tap("spr_shelf1_note");
    w.engine.Advance(0.31);
    EXPECT_EQ(w.engine.scene.At("obj_shelf1_note_big").alpha, 1) << read;
    EXPECT_EQ(w.engine.scene.At("spr_shelf1_note").alpha, 0) << read;
    w.game.cmn.CloseSubRoom(false);
    w.engine.Advance(1);
    EXPECT_EQ(w.engine.scene.At("spr_shelf1_note").alpha, read ? 0 : 1) << read;
    EXPECT_EQ(w.engine.scene.At("obj_shelf1_note_big").alpha, read ? 1 : 0) << read;
    if (!read) {
      EXPECT_TRUE(w.engine.scene.At("spr_shelf1_note").input);
    }
  }
}

// A callable that counts its copies: a row copied into its table copies its handlers with it.
struct RoomFrameCopyCount {
  int* copies;
  explicit RoomFrameCopyCount(int* n) : copies(n) {}
  RoomFrameCopyCount(const RoomFrameCopyCount& o) : copies(o.copies) { ++*copies; }
  RoomFrameCopyCount(RoomFrameCopyCount&&) = default;
  RoomFrameCopyCount& operator=(const RoomFrameCopyCount&) = delete;
  void operator()() const {}
};

// A braced list assigned to a table is moved in, in order, and replaces what the table held; an empty list empties
// it.
TEST(RoomFrameTables, ABracedListIsMovedInAndReplacesTheRows) {
  int copies = 0;
  game::RowTable<game::PickupRow> table;
  table = {{.event = "get_a1", .follow_up = RoomFrameCopyCount(&copies)},
           {.event = "get_b1", .final_state = {Del("spr_b1")}, .after_final = RoomFrameCopyCount(&copies)}};
  EXPECT_EQ(copies, 0);
  ASSERT_EQ(table.size(), 2u);
  EXPECT_EQ(table[0].event, "get_a1");
  EXPECT_EQ(table[1].final_state.front().object, "spr_b1");
  EXPECT_TRUE(table[1].after_final);
  // A row made elsewhere is moved in as well, and the list replaces the table's rows.
  auto made = [&copies] { return game::PickupRow{.event = "get_c1", .follow_up = RoomFrameCopyCount(&copies)}; };
  table = {made()};
  EXPECT_EQ(copies, 0);
  ASSERT_EQ(table.size(), 1u);
  EXPECT_EQ(table[0].event, "get_c1");
  table = {};
  EXPECT_TRUE(table.empty());
}

// Rows of two kinds under one name run kind by kind by default (the pickup before the video's handler), and in
// the chapter's progress order when the room registers event by event.
TEST(RoomFrameOrder, RowsRegisterKindByKindOrEventByEvent) {
  for (bool by_event : {false, true}) {
    TempDir dir;
    g_by_event = by_event;
    World w(dir);
    w.Boot(true);
    g_order.clear();
    w.Tap("spr_fix1_coin1");
    EXPECT_EQ(g_order, by_event ? (std::vector<std::string>{"see", "get"}) : (std::vector<std::string>{"get", "see"}))
        << by_event;
  }
  g_by_event = false;
}

}  // namespace
}  // namespace curio::test
