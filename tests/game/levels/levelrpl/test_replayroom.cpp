// The replay level on the whole game: the extras room's entry, the hub's selection and its saved state, and every
// scene and mini-game of the chapters entered from the hub, won or left, and back at the hub without touching the
// story.
#include <gtest/gtest.h>

#include "game/cheats/bot.hpp"
#include "game/levels/levelrpl/rm_replayroom/rm_replayroom.hpp"
#include "game/levels/menu/rm_extra/rm_extra.hpp"
#include "game/shell/messages.hpp"
#include "game/shell/reach.hpp"
#include "game/shell/track.hpp"
#include "support/scene_looks.hpp"
#include "support/whole_game.hpp"

namespace curio::test {
namespace {

using game::RmReplayroom;

constexpr const char* kReplayHub = "rm_replayroom";

class ReplayLevel : public WholeGameTest {
 protected:
  int item_adds = 0;

  engine::Object& O(const std::string& name) { return *engine.scene.Find(name); }
  bool Has(const std::string& name) { return engine.scene.Exists(name); }
  engine::Json& rpl() { return global()["progress"]["rpl"]; }
  RmReplayroom& Hub() { return *engine.modules.Get<RmReplayroom>(kReplayHub); }

  void Menu() {
    StartAtMenu();
    global()["progress"]["ext"]["common"]["gamewin"] = true;
  }
  void EnterReplay() {
    EnterLevel("levelrpl");
    // Every add that reaches the interface's own operation counts; the hooks' replacements do not pass it on.
    auto add = game.int_.InventoryItemAdd;
    game.int_.InventoryItemAdd = [this, add](const std::string& item, const std::string& object,
                                             const std::string& picture, std::function<void()> end) {
      ++item_adds;
      add(item, object, picture, std::move(end));
    };
  }
  void Press(const std::string& object) {
    engine.scene.Fire(object, engine::Trigger::Down);
    Advance(0.5);
  }
  // Picks an entry as the player does: the list's button, then next until the counter shows it.
  void Choose(const std::string& scene) {
    const bool mg = game::Common::GetObjectPrefix(scene) == "mg";
    Press(mg ? "obj_replayroom_button_mgs" : "obj_replayroom_button_hos");
    for (int guard = 0; guard < RmReplayroom::kCount && Hub().Selected() != scene; ++guard)
      Press("obj_replayroom_button_next");
    ASSERT_EQ(Hub().Selected(), scene);
  }
  void Play(const std::string& scene) {
    Choose(scene);
    Press("obj_replayroom_button_play");
    Advance(3);
  }
  // A mini-game won by the skip (it wins the same way), a scene by the won request once its tasks are counted.
  void Win(const std::string& scene) {
    if (game::Common::GetObjectPrefix(scene) == "mg") {
      // A game of two stages takes a skip for each.
      for (int stage = 0; stage < 3 && Room() == scene; ++stage) {
        engine.modules.Get<game::RoomModule>(scene)->Skip();
        Advance(12);
      }
    } else {
      rpl()["win_" + game::ShortName(scene)]["done"] = 1;
      game.rules.DialogHo_Show();
    }
    Advance(12);
  }
  std::string ExitGate(const std::string& scene) {
    const engine::Json& rel = game.game.relations[scene];
    return "grm_" + game::ShortName(scene) + "_" + game::ShortName(rel.value("exitroom", std::string()));
  }
  bool Shown(const char* root) {
    const engine::Object* o = engine.scene.Find(root);
    return o && o->visible && o->alpha > 0;
  }
  bool TakesInput(const char* root) {
    const engine::Object* o = engine.scene.Find(root);
    return o && o->input;
  }
  // A caption and a text bubble, as a scene shows them on the interface.
  void ShowOnInterface() {
    game.cmn.ShowBbt("bbt_map_disabled", 0, false);
    game.interface.DialogShow("str_skip_not_ready", std::nullopt, engine::Json::object());
    Advance(1);
  }
  // Back at the hub, nothing the scene showed is left on the interface: no tap reaches any of it, and a tap on the
  // top of either list button takes the button.
  void ExpectHubClear() {
    Advance(1);
    ExpectInterfaceClear();
    const engine::Object* mgs = engine.scene.PickAt(312, 60);
    const engine::Object* hos = engine.scene.PickAt(712, 60);
    EXPECT_EQ(mgs ? mgs->name : "", "obj_replayroom_button_mgs");
    EXPECT_EQ(hos ? hos->name : "", "obj_replayroom_button_hos");
    EXPECT_DOUBLE_EQ(O("int_blackbartext_impl").alpha, 0);
  }
};

std::vector<std::string> ReplayChapterScenes() {
  std::vector<std::string> out;
  for (const auto* list : {&RmReplayroom::MgList(), &RmReplayroom::HoList()})
    for (const std::string& s : *list) out.push_back(s);
  return out;
}

TEST_F(ReplayLevel, ExtrasEntrySwitchesToTheReplayLevel) {
  Menu();
  engine.profiles.SaveAll();
  auto* extra = engine.modules.Get<game::RmExtra>(game::RmExtra::kName);
  ASSERT_NE(extra, nullptr);
  extra->ButtonReplayroom();
  NextFrame();
  Advance(3);
  EXPECT_EQ(Room(), kReplayHub);
  EXPECT_EQ(global()["currentprogress"], "rpl");
  EXPECT_EQ(rpl()["common"]["chapter"], "levelrpl");
  // A fresh profile: the selection is made and saved at the first entry.
  EXPECT_EQ(rpl()["opn_replayroom"]["done"], 1);
  EXPECT_EQ(rpl()["opn_replayroom"]["mg_num"], 1);
  EXPECT_EQ(rpl()["opn_replayroom"]["cur_scr"], "mg");
  EXPECT_EQ(game.game.progress_names.size(), 54u);
}

TEST_F(ReplayLevel, StepsWrapAndTheSelectionIsSavedAndShownNextVisit) {
  Menu();
  EnterReplay();
  Press("obj_replayroom_button_prev");
  EXPECT_EQ(Hub().mg_num, 13);
  EXPECT_EQ(rpl()["opn_replayroom"]["mg_num"], 13);
  EXPECT_EQ(O("txt_replayroom_counter").text, "13");
  EXPECT_EQ(O("spr_replayroom_screen_mg").picture, "assets/levels/levelrpl/rm_replayroom/layers/mg/mg_forgesounds4");
  Press("obj_replayroom_button_next");
  EXPECT_EQ(Hub().mg_num, 1);
  EXPECT_EQ(rpl()["opn_replayroom"]["mg_num"], 1);
  Press("obj_replayroom_button_hos");
  EXPECT_EQ(rpl()["opn_replayroom"]["cur_scr"], "ho");
  Press("obj_replayroom_button_prev");
  Press("obj_replayroom_button_prev");
  EXPECT_EQ(rpl()["opn_replayroom"]["ho_num"], 12);

  Press("obj_replayroom_button_exit");
  NextFrame();
  Advance(3);
  EXPECT_EQ(Room(), "rm_menu");
  EnterReplay();
  EXPECT_EQ(Hub().cur_scr, "ho");
  EXPECT_EQ(Hub().ho_num, 12);
  EXPECT_EQ(Hub().mg_num, 1);
  EXPECT_EQ(O("txt_replayroom_counter").text, "12");
  EXPECT_DOUBLE_EQ(O("spr_replayroom_screen_ho").alpha, 1);
  EXPECT_DOUBLE_EQ(O("spr_replayroom_screen_mg").alpha, 0);
  EXPECT_EQ(Hub().GetCurrentReplayLevel(), "ext");
}

// The selection restore is the hub's own: the level load's room operation `Load` must not run it.
TEST_F(ReplayLevel, TheRoomOperationLoadLeavesTheSelectionAlone) {
  Menu();
  EnterReplay();
  rpl()["opn_replayroom"]["mg_num"] = 7;
  game::RoomModule& room = Hub();
  room.Load();
  EXPECT_EQ(Hub().mg_num, 1);
  EXPECT_FALSE(room.has(game::RoomOp::Load));
  EXPECT_FALSE(room.Has("Load"));
}

TEST_F(ReplayLevel, HudButtonsStayHiddenInTheHub) {
  Menu();
  EnterReplay();
  const char* roots[] = {"int_button_hint", "int_button_menu", "int_button_skip", "int_button_guide"};
  for (const char* r : roots) {
    EXPECT_FALSE(Shown(r)) << r;
    EXPECT_FALSE(TakesInput(r)) << r;
  }
  Play("mg_mgdomino1");
  ASSERT_EQ(Room(), "mg_mgdomino1");
  EXPECT_TRUE(TakesInput("int_button_guide"));
  Press(ExitGate("mg_mgdomino1"));
  Advance(3);
  ASSERT_EQ(Room(), kReplayHub);
  for (const char* r : roots) {
    EXPECT_FALSE(Shown(r)) << r;
    EXPECT_FALSE(TakesInput(r)) << r;
  }
}

// Every scene and mini-game of the chapters: entered from the hub, left by its exit gate, entered again and won,
// and back at the hub each time with nothing it showed left on the interface, with nothing added to an inventory
// and the story's tracks untouched.
TEST_F(ReplayLevel, EveryChapterSceneIsPlayedFromTheHubAndReturns) {
  Menu();
  global()["progress"]["std"]["common"]["chapter"] = "level3";
  EnterReplay();
  const engine::Json std_before = global()["progress"]["std"];
  const engine::Json ext_before = global()["progress"]["ext"];
  for (const std::string& scene : ReplayChapterScenes()) {
    SCOPED_TRACE(scene);
    Play(scene);
    ASSERT_EQ(Room(), scene);
    const engine::Module* loaded = engine.modules.Find(scene);
    EXPECT_EQ(Hub().GetCurrentReplayLevel(), scene.back() == '4' ? "ext" : std::string(1, scene.back()));
    ShowOnInterface();
    Press(ExitGate(scene));
    Advance(3);
    ASSERT_EQ(Room(), kReplayHub);
    EXPECT_EQ(rpl()["common"]["currentroom"], kReplayHub);
    ExpectHubClear();

    // Not won yet: the same module, as it was left.
    Play(scene);
    ASSERT_EQ(Room(), scene);
    EXPECT_EQ(engine.modules.Find(scene), loaded);
    ShowOnInterface();
    Win(scene);
    EXPECT_EQ(Room(), kReplayHub);
    EXPECT_EQ(rpl()["win_" + game::ShortName(scene)]["done"], 1);
    ExpectHubClear();
  }
  EXPECT_EQ(item_adds, 0);
  EXPECT_EQ(global()["progress"]["std"], std_before);
  EXPECT_EQ(global()["progress"]["ext"], ext_before);
}

TEST_F(ReplayLevel, MiniGameStepsInsideItAreDoneAndItsItemsGone) {
  Menu();
  EnterReplay();
  Play("mg_mgcoordinates1");
  ASSERT_EQ(Room(), "mg_mgcoordinates1");
  EXPECT_EQ(rpl()["get_feather1"]["done"], 1);
  EXPECT_EQ(rpl()["use_coordinatestoken1"]["done"], 1);
  EXPECT_FALSE(Has("spr_mgcoordinates1_feather1"));
  EXPECT_EQ(item_adds, 0);
  // While the hook runs, a handler's subscription is bound to "instant" whatever room it names.
  game.rules.hint["rpl_probe_step"] = engine::Json{{"type", "get"}, {"room", "mg_mgcoordinates1"}};
  game.cmn.AddSubscriber(
      "rpl_probe_step",
      [this] {
        game.cmn.AddSubscriber(
            "rpl_probe_inner", [] {}, "mg_mgcoordinates1");
      },
      "mg_mgcoordinates1");
  Hub().LoadHandlerMg("mg_mgcoordinates1");
  EXPECT_EQ(rpl()["rpl_probe_step"]["done"], 1);
  ASSERT_FALSE(game.cmn.subscribers["rpl_probe_inner"].empty());
  EXPECT_EQ(game.cmn.subscribers["rpl_probe_inner"].back()->room, "instant");
  // After the hook its replacements are gone: subscribing keeps its room again.
  game.cmn.AddSubscriber(
      "rpl_probe", [] {}, "mg_mgcoordinates1");
  EXPECT_EQ(game.cmn.subscribers["rpl_probe"].back()->room, "mg_mgcoordinates1");
}

// A hidden-object scene played to its win by a finger's finds, each where the scene's own hint table shows it
// (the autoplay bot's look at the task panel, with its taps and drags); a mini-game by its skip.
class ReplayPlayedOut : public ReplayLevel {
 protected:
  void SetUp() override {
    engine.settings.cheat = true;
    ReplayLevel::SetUp();
  }
  // The program's own start listens to the game's messages (the task panel's won request among them); the
  // fixture's start at the menu does not.
  void ListenAsTheProgram() {
    if (game.first_start_done) return;
    game::Common::SubscribeEvents(game);
    game.first_start_done = true;
  }
  void PlayOut(const std::string& scene) {
    if (game::Common::GetObjectPrefix(scene) == "mg") {
      Win(scene);
      return;
    }
    auto* bot = engine.modules.Get<game::BotController>(game::BotController::kName);
    ASSERT_NE(bot, nullptr);
    for (int step = 0; step < 200 && Room() == scene; ++step) {
      bot->BotTryClickHoObj();
      Advance(2);
    }
    Advance(3);
  }
  // A tap on each of the hub's controls reaches it: no lock or anything a scene left lies over them.
  void ExpectHubTakesTaps() {
    ExpectHubClear();
    for (const char* button : {"obj_replayroom_button_play", "obj_replayroom_button_prev", "obj_replayroom_button_next",
                               "obj_replayroom_button_exit"})
      EXPECT_EQ(game::WhyUnreachable(engine, button), "") << button;
  }
};

// Each scene and mini-game, won in the replay, leaves the hub taking taps; chosen again it starts as it did the first
// time (what it shows and its saved entry) and is won again. The random source is seeded alike before each choice,
// so a board drawn at random is drawn the same.
TEST_F(ReplayPlayedOut, EveryWonSceneStartsAgainFromItsBeginningAndLeavesTheHubTakingTaps) {
  Menu();
  ListenAsTheProgram();
  EnterReplay();
  for (const std::string& scene : ReplayChapterScenes()) {
    SCOPED_TRACE(scene);
    const std::string win = "win_" + game::ShortName(scene);
    engine.random.Seed(7);
    Play(scene);
    ASSERT_EQ(Room(), scene);
    const SceneLooks first = LooksUnder(engine, {scene});
    const engine::Json entry = rpl()[win];
    PlayOut(scene);
    ASSERT_EQ(Room(), kReplayHub);
    EXPECT_EQ(rpl()[win]["done"], 1);
    ExpectHubTakesTaps();

    engine.random.Seed(7);
    Play(scene);
    ASSERT_EQ(Room(), scene);
    EXPECT_EQ(LooksDiff(first, LooksUnder(engine, {scene})), "");
    EXPECT_EQ(rpl()[win], entry);
    PlayOut(scene);
    ASSERT_EQ(Room(), kReplayHub);
    EXPECT_EQ(rpl()[win]["done"], 1);
    ExpectHubTakesTaps();
  }
}

// A won scene's module is loaded afresh when it is chosen again: the earlier instance's handlers are dropped, so
// each handler of the scene runs once.
TEST_F(ReplayLevel, AWonSceneReplayedKeepsOneSetOfHandlers) {
  Menu();
  EnterReplay();
  for (const std::string scene : {"mg_mgdomino1", "ho_homoney1"}) {
    SCOPED_TRACE(scene);
    const std::string win = "win_" + game::ShortName(scene);
    Play(scene);
    const size_t first = game.cmn.subscribers[win].size();
    std::map<std::string, size_t> counts;
    for (const auto& [event, list] : game.cmn.subscribers) counts[event] = list.size();
    Win(scene);
    ASSERT_EQ(Room(), kReplayHub);

    Play(scene);
    ASSERT_EQ(Room(), scene);
    EXPECT_EQ(rpl()[win]["done"], 0);
    EXPECT_EQ(game.cmn.subscribers[win].size(), first);
    for (const auto& [event, list] : game.cmn.subscribers) EXPECT_EQ(list.size(), counts[event]) << event;
    Win(scene);
    EXPECT_EQ(Room(), kReplayHub);
    EXPECT_EQ(rpl()[win]["done"], 1);
  }
}

// A scene of a chapter not in this build (here taken out of it) is locked; once its module is registered it opens.
class ReplayStandIn : public game::RoomModule {
 public:
  explicit ReplayStandIn(game::Game& g) : RoomModule(g, "mg_sourceoffilth4") {}
  void Init() override {
    engine().scene.Create(Name(), engine::Scene::kRoomHub);
    game.room.Define(Name());
  }
};

TEST_F(ReplayLevel, AnEntryWithoutItsSceneIsLockedUntilTheSceneIsRegistered) {
  const std::string scene = "mg_sourceoffilth4";
  engine.modules.Register(RmReplayroom::ScenePath(scene), nullptr);
  ASSERT_FALSE(engine.modules.Registered(RmReplayroom::ScenePath(scene)));
  Menu();
  EnterReplay();
  Choose(scene);
  EXPECT_FALSE(O("obj_replayroom_button_play").input);
  EXPECT_TRUE(O("spr_replayroom_locked").visible);
  Hub().OpenTask();
  Advance(3);
  EXPECT_EQ(Room(), kReplayHub);

  engine.modules.Register(RmReplayroom::ScenePath(scene), [this] { return std::make_unique<ReplayStandIn>(game); });
  Press("obj_replayroom_button_next");
  Press("obj_replayroom_button_prev");
  EXPECT_TRUE(O("obj_replayroom_button_play").input);
  EXPECT_FALSE(O("spr_replayroom_locked").visible);
  Press("obj_replayroom_button_play");
  Advance(3);
  EXPECT_EQ(Room(), scene);
}

// The level loads the credits room: its options (the back key opens them) offer the credits, which play and give
// the hub back as it was, its HUD buttons still hidden.
TEST_F(ReplayLevel, TheOptionsOfferTheCreditsAndTheyLeadBackToTheHub) {
  Menu();
  EnterReplay();
  ASSERT_EQ(Room(), kReplayHub);
  {
    engine::Engine::Dispatch guard(engine);
    game.common.DialogWindowShow("options", "game", false);
  }
  Advance(1);
  ASSERT_TRUE(game::WhyUnreachable(engine, "dialog_options_button_right").empty());
  ASSERT_EQ(game::WhyUnreachable(engine, "dialog_options_button_credits"), "");
  engine.input.TapObject("dialog_options_button_credits");
  Advance(3);
  EXPECT_EQ(Room(), "rm_credits");
  EXPECT_FALSE(engine.LevelPaused());
  ASSERT_EQ(game::WhyUnreachable(engine, "btn_credits_close"), "");
  engine.input.TapObject("btn_credits_close");
  Advance(3);
  EXPECT_EQ(Room(), kReplayHub);
  EXPECT_EQ(global()["currentprogress"], "rpl");
  EXPECT_FALSE(game::WhyUnreachable(engine, "int_button_menu").empty());
  EXPECT_EQ(game::WhyUnreachable(engine, "obj_replayroom_button_play"), "");
}

}  // namespace
}  // namespace curio::test
