// The chapter 1 script and inventory module: the game screen, the chapter description with its progress rows and
// tutorial, the load of a new or saved game, the mother's dialogues from the cameo button and the two videos.
#include <algorithm>
#include <set>

#include "game/screen/int_button_skull.hpp"
#include "game/levels/level1/level1_chapter.hpp"
#include "game/levels/level1/mod_level1_inv.hpp"
#include "tests/support/cameo_button.hpp"
#include "tests/game/levels/level1/chapter1_fixture.hpp"

namespace curio::test {
namespace {

using engine::Json;

// The stand-in interface that also records the widgets the level adds and the key tasks and captions it asks.
struct ScreenRecord {
  // Entries stand in the order the level asked for them, so the tests can check by position. An
  // empty z means the level passed none, which is kept apart from any number, zero included.
  std::vector<std::pair<std::string, std::optional<int>>> widgets;
  std::vector<std::string> tasks;
  std::vector<std::string> captions;
  std::vector<game::CharacterDialogue> dialogues;
  // Set only by the ButtonMapSetHide recorder, so it stays false unless the level asks for the map
  // button to be hidden.
  bool map_hidden = false;
};

// Replaces interface hooks with recorders, so the level runs its real start code while the test
// sees what was asked and in which order. The cameo button is the exception: it is recorded and
// then really built, because the dialogues start from it.
class ScreenInterface : public FakeInterface {
 public:
  ScreenInterface(game::Game& g, InterfaceRecord& rec, ScreenRecord& screen) : FakeInterface(g, rec), screen_(screen) {}
  // The base Init has to run first: the assignments below replace whatever it put into the same
  // hooks, and in the other order it could overwrite the recorders.
  void Init() override {
    FakeInterface::Init();
    ScreenRecord& s = screen_;
    // Makes one recorder per widget name. The returned lambda outlives this call, which works
    // because s refers to the fixture's record rather than to a local, and name points to a string
    // literal.
    auto add = [&s](const char* name) { return [&s, name](std::optional<int> z) { s.widgets.emplace_back(name, z); }; };
    // Generic widgets are recorded under the kind the level passes, such as InterfaceWidget_Pause,
    // and share one list with the named ones below, so the order between both sorts can be checked
    // too. The third argument is dropped.
    game.int_.WidgetAdd = [&s](const std::string& kind, std::optional<int> z, const std::string&) {
      s.widgets.emplace_back(kind, z);
    };
    game.int_.ButtonLockAdd = add("int_button_lock");
    game.int_.ButtonResetAdd = add("int_button_reset");
    game.int_.PanelNotificationAdd = add("int_panel_notification");
    game.int_.DeployInvAdd = add("int_deploy_inv");
    // This hook takes no z, so the 10 in the record is written here and says nothing about what
    // the level passed.
    game.int_.DialogHintAdd = [&s] { s.widgets.emplace_back("int_dialog_hint", 10); };
    game.interface.ButtonTaskAdd = add("int_button_task");
    game.interface.DialogTaskAdd = add("int_dialog_task");
    game.int_.InitMiniHo = add("int_taskpanel_mini_ho");
    // The cameo button itself, which starts the chapter's dialogues.
    game.int_.InitButtonSkull = [&s, this](std::optional<int> z) {
      s.widgets.emplace_back("int_button_skull", z);
      // Builds the button module with the z the level chose. Without it cameo() would have no
      // module to return and a click would lead to no dialogue.
      InitCameoButton(engine(), z);
    };
    game.interface.AchievementsAdd = add("int_achievements");
    game.int_.CollectiblesAdd = add("int_collectibles");
    game.int_.ScreensaversAdd = add("int_screensavers");
    game.int_.ButtonMapSetHide = [&s] { s.map_hidden = true; };
    // Only the task name is kept. The two callbacks are dropped and never run, so nothing that
    // depends on them happens in these tests.
    game.interface.KeyTaskAdd = [&s](const std::string& task, bool, game::Callback, game::Callback) {
      s.tasks.push_back(task);
    };
  }

 private:
  // Not owned: the record belongs to the fixture and must outlive the interface. It is shared by
  // every instance the factory makes, so entries add up over a reload and are not cleared here.
  ScreenRecord& screen_;
};

// Fixture that starts the chapter with the recording interface and with captions and dialogues cut
// off at their service calls. No dialogue plays by itself: a test takes the recorded
// CharacterDialogue and calls its callbacks, or the module's SwitchFrase, in the order a real
// dialogue would.
class Level1Test : public Chapter1Test {
 protected:
  ScreenRecord screen;

  void BeforeStart() override {
    RegisterCameoButton(game);
    // The factory captures this and builds the interface when the engine asks for the module, so
    // the registration has to be in place before the chapter starts.
    engine.modules.Register(game::path::kInterface,
                            [this] { return std::make_unique<ScreenInterface>(game, ui, screen); });
    // The rooms the chapter's modules attach things to, until their own modules are there.
    AddRoom("level1", "rm_policestation1");
    // The failed-magic test goes to this room and the transfer test ends in rm_portal1, so both
    // must exist as well as the start room.
    AddRoom("level1", "rm_artifactsstock1");
    AddRoom("level1", "rm_portal1");
  }
  // The captions and the dialogue service as their subsystems would take them.
  void StandIns() override {
    // Keeps the caption key alone; the number and the flag passed with it are not checked anywhere
    // in these tests.
    game.cmn.ShowBbt = [this](const std::string& key, int, bool) { screen.captions.push_back(key); };
    // Stores a copy of the whole description, callbacks included, so a test can call skip or
    // before_end long after the level's call has returned.
    game.cmn.DialogCharacterStart = [this](const game::CharacterDialogue& d) { screen.dialogues.push_back(d); };
  }
  // Looked up by name on each call instead of being kept, so a test gets the current module after
  // a reload too. The result is dereferenced at once, so call this only when the chapter has been
  // entered.
  game::Level1Inv& inv() { return *engine.modules.Get<game::Level1Inv>("level1_inv"); }
  game::IntButtonSkull& cameo() { return *engine.modules.Get<game::IntButtonSkull>("int_button_skull"); }
  // Writes the saved entry directly and replaces it whole, so no progress is counted and no event
  // handler runs, unlike game.cmn.SetEventDone. Tests use it to set up a save, mostly followed by
  // Reload so that the level reads it.
  void SetDone(const std::string& event) { track()[event] = Json{{"done", 1}, {"start", 0}}; }
};

TEST_F(Level1Test, NewGameBuildsTheScreenTheChapterAndEntersThePoliceStation) {
  Enter();
  // The game screen, in order and with the z-orders of the chapter.
  ASSERT_GE(screen.widgets.size(), 35u);
  // The fixed positions checked from here on shift when a widget is added or removed before them,
  // so such a change to the screen needs these indexes moved as well. The size check above keeps
  // the indexes, 30 at most, inside the list.
  EXPECT_EQ(screen.widgets[0], (std::pair<std::string, std::optional<int>>{"InterfaceWidget_Pause", 1800}));
  EXPECT_EQ(screen.widgets[13], (std::pair<std::string, std::optional<int>>{"InterfaceWidget_BlackBarText", 1500}));
  // An explicit nullopt shows that the level leaves the z to the interface; a level passing 0
  // would fail here.
  EXPECT_EQ(screen.widgets[19], (std::pair<std::string, std::optional<int>>{"InterfaceWidget_Window", std::nullopt}));
  EXPECT_EQ(screen.widgets[22], (std::pair<std::string, std::optional<int>>{"int_button_lock", std::nullopt}));
  EXPECT_EQ(screen.widgets[25], (std::pair<std::string, std::optional<int>>{"int_deploy_inv", 9}));
  EXPECT_EQ(screen.widgets[30], (std::pair<std::string, std::optional<int>>{"int_button_skull", 23}));
  EXPECT_EQ(screen.widgets.back(), (std::pair<std::string, std::optional<int>>{"int_screensavers", 22}));
  EXPECT_TRUE(screen.map_hidden);

  // The chapter description.
  EXPECT_EQ(game.game.room_names.size(), 13u);
  // Index 6 is the seventh room: the start room is not the first in the list, so the start must
  // not rely on the list's first entry.
  EXPECT_EQ(game.game.room_names[6], "rm_policestation1");
  const auto& rows = game.game.progress_names;
  EXPECT_EQ(rows[0].event, "beg_level1");
  EXPECT_EQ(rows[14].event, "get_scannerbuttons1_1");
  // The row waits for two events, both figurines, and the comparison covers their order as well as
  // their names.
  EXPECT_EQ(rows[14].needs, (std::vector<std::string>{"use_instructorfigurine1", "use_policemanfigurine1"}));
  EXPECT_EQ(rows[16].event, "use_flashlight1");
  EXPECT_EQ(rows.back().event, "get_screensaver_1_6");
  // The last row is free of needs by its own flag, which is checked apart from the needs list.
  EXPECT_TRUE(rows.back().no_needs);
  EXPECT_EQ(game.game.relations["ho_homoney1"]["exitroom"], "rm_artifactsstock1");

  // The saved state: an entry for every row, the tutorial with its 18 pages, the start room.
  for (const auto& r : rows) EXPECT_TRUE(track().contains(r.event)) << r.event;
  // A reference into the saved state, not a copy, so it is used only while nothing reloads or
  // rewrites the track.
  const Json& tut = track()["see_tutorial"];
  EXPECT_EQ(tut["state"]["pages"].size(), 18u);
  EXPECT_EQ(tut["state"]["no"], 0);
  EXPECT_EQ(tut["state"]["currentpage"], "tutorial_start");
  EXPECT_EQ(track()["common"]["currentroom"], "rm_policestation1");
  EXPECT_EQ(track()["common"]["chapter"], "level1");
  EXPECT_EQ(global()["currentprogress"], "std");
  EXPECT_EQ(game.room.GetCurrent(), "rm_policestation1");
  // The progress analytics hear the count the chapter starts with.
  ASSERT_FALSE(Stats("LevelUp").empty());
  // The last report is the one compared, so earlier reports during the start do not matter, but a
  // later one with another level would fail.
  EXPECT_EQ(Stats("LevelUp").back()["level"], 0);

  // The inventory module and the cameo button: shown, enabled, not active; the hint points at the button.
  EXPECT_TRUE(cameo().IsEnabled());
  EXPECT_FALSE(cameo().IsActive());
  const Json& hint = rules().hint;
  EXPECT_EQ(hint["dlg_level1_inv_mother1_2"]["clk_obj"], "obj_int_button_skull");
  EXPECT_EQ(hint["dlg_level1_inv_mother1_2"]["room"], "int_button_skull");
  // A click while the cameo is not active gives only the idle caption. The whole list is compared,
  // so this also proves that the chapter start showed no caption of its own.
  game.cmn.ButtonSkullClick();
  EXPECT_EQ(screen.captions, (std::vector<std::string>{"bbt_button_skull_idle"}));
}

// Every event the chapter's modules mark, test or hint has exactly one row, in an order where no row comes
// before a row it needs.
TEST_F(Level1Test, ProgressRowsCoverEveryEventOnceInStoryOrder) {
  const std::vector<game::ProgressRow> rows = game::Level1ProgressRows();
  // Holds the events of the rows passed so far. insert reports false in second for a name already
  // there, which finds duplicates, and a need is looked up in the same set, so one that appears
  // only in a later row fails.
  std::set<std::string> seen;
  for (const auto& r : rows) {
    EXPECT_TRUE(seen.insert(r.event).second) << "twice: " << r.event;
    for (const std::string& need : r.needs) {
      // An empty string in needs names no event and is passed over; looked up in the set it would
      // fail as a missing row.
      if (!need.empty()) {
        EXPECT_TRUE(seen.count(need)) << r.event << " comes before " << need;
      }
    }
  }
  const char* const events[] = {"opn_policestation1",
                                "beg_level1",
                                "see_policestation1_tutorial",
                                "dlg_policestation1_chris1_1",
                                "dlg_policestation1_chris1_2",
                                "see_policestation1_transfer1_1",
                                "get_magnet1",
                                "get_brokenscanner1",
                                "get_policemanfigurine1",
                                "get_flashlight1",
                                "get_napkins1",
                                "get_scannerbuttons1_1",
                                "get_scannerbuttons1_2",
                                "get_tweezers1",
                                "get_smallkey1",
                                "get_instructorfigurine1",
                                "get_clip1",
                                "use_scanner1",
                                "use_smallkey1",
                                "use_flashlight1",
                                "use_policemanfigurine1",
                                "use_instructorfigurine1",
                                "use_clip1",
                                "use_magnet1",
                                "use_letteropener1",
                                "win_researchplace1",
                                "get_screensaver_1_1",
                                "opn_hopersonalfile1",
                                "win_hopersonalfile1",
                                "dlg_level1_inv_mother1_1",
                                "dlg_level1_inv_mother1_2",
                                "dlg_level1_inv_mother1_3",
                                "get_letteropener1",
                                "get_ringpass1",
                                "get_magicdust1",
                                "see_level1_inv_transfer1_2",
                                "see_failedmagic1",
                                "use_napkins1",
                                "use_scannerbuttons1",
                                "get_scanner1",
                                "use_wires1",
                                "use_insulatingtape1",
                                "clk_hiddencamera1",
                                "get_proof1",
                                "use_buckle1",
                                "use_shard1",
                                "get_mirroredbill1",
                                "use_essencevial1",
                                "get_emptyvial1",
                                "use_water1",
                                "use_petals1",
                                "get_essencebillet1",
                                "use_developer1",
                                "use_paper1",
                                "use_minitube1",
                                "get_archiverequest1",
                                "use_netpiece1",
                                "clk_netpiece1",
                                "get_net1",
                                "opn_souvenirshop1",
                                "get_dagger1",
                                "get_shard1",
                                "get_essencevial1",
                                "get_scarf1",
                                "get_symbolamulet1",
                                "get_wires1",
                                "get_dollsbelt1",
                                "get_domino1_1",
                                "get_domino1_2",
                                "get_mirror1",
                                "get_insulatingtape1",
                                "get_hiddencamera1",
                                "get_buckle1",
                                "get_bag1",
                                "use_scarf1",
                                "use_hammer1",
                                "use_chisel1",
                                "use_tweezers1",
                                "use_dagger1_1",
                                "use_dagger1_2",
                                "use_coin1",
                                "use_symbolamulet1",
                                "use_domino1",
                                "use_dollseye1",
                                "use_proof1",
                                "clk_doll1",
                                "dlg_souvenirshop1_chris1_3",
                                "dlg_souvenirshop1_chris1_4",
                                "see_souvenirshop1_guardian1",
                                "see_souvenirshop1_leave1",
                                "get_screensaver_1_2",
                                "get_collect_1_1",
                                "opn_mgdomino1",
                                "win_mgdomino1",
                                "opn_artifactsstock1",
                                "get_chisel1",
                                "get_brokencompass1",
                                "get_dollseye1",
                                "get_banana1",
                                "get_ultravioletlamp1",
                                "get_hammer1",
                                "get_dollshairpin1",
                                "use_amuletfountain1",
                                "use_mirror1",
                                "use_mirroredbill1",
                                "use_banana1",
                                "use_ultravioletlamp1",
                                "use_dollshairpin1",
                                "use_dollsbelt1",
                                "clk_mirroredbill1",
                                "clk_artifactsshelf1",
                                "win_accounting1ho",
                                "get_screensaver_1_3",
                                "opn_homoney1",
                                "win_homoney1",
                                "opn_portal1",
                                "get_crystal1_1",
                                "get_crystal1_2",
                                "get_crystal1_3",
                                "get_water1",
                                "get_gardenscissors1",
                                "get_chimerafigurine1",
                                "get_candle1",
                                "get_valve1",
                                "get_nuts1",
                                "use_valve1",
                                "use_emptyvial1",
                                "use_ringpass1",
                                "use_crystal1",
                                "use_essencevessel1",
                                "use_nuts1",
                                "use_gardenscissors1",
                                "see_portal1_keeper1",
                                "see_portal1_transfer1_3",
                                "get_screensaver_1_4",
                                "opn_mgbattle1",
                                "win_mgbattle1",
                                "opn_magicspring1",
                                "get_crowbar1",
                                "get_petals1",
                                "get_essencevessel1",
                                "get_mortar1",
                                "get_glassplate1",
                                "get_netpiece1",
                                "get_scoopnetbase1",
                                "get_tube1",
                                "get_daguerreotypeglass1",
                                "get_lighter1",
                                "use_crowbar1",
                                "use_net1",
                                "use_candle1",
                                "use_lighter1",
                                "use_essencebillet1",
                                "use_tube1",
                                "use_chimerafigurine1",
                                "dlg_magicspring1_keeper1_1",
                                "see_magicspring1_acquaintance1",
                                "win_flowers1",
                                "get_screensaver_1_5",
                                "get_collect_1_2",
                                "opn_worldshall1",
                                "get_hook1",
                                "get_jar1",
                                "get_developer1",
                                "get_clew1",
                                "use_magicdust1",
                                "use_glassplate1",
                                "use_glasses1",
                                "use_clew1",
                                "win_alchemisttable1",
                                "get_screensaver_1_6",
                                "opn_hoidentification1",
                                "win_hoidentification1",
                                "opn_mgcoordinates1",
                                "win_mgcoordinates1",
                                "get_feather1",
                                "use_coordinatestoken1",
                                "opn_magicstore1",
                                "get_coordinatestoken1",
                                "get_appleslice1",
                                "get_kerchief1",
                                "get_brokenhacksaw1",
                                "get_paper1",
                                "get_featheramulet1",
                                "get_umbrella1",
                                "use_hook1",
                                "use_archiverequest1",
                                "use_feather1",
                                "use_featheramulet1",
                                "use_jar1",
                                "use_appleslice1",
                                "win_workmess1ho",
                                "get_collect_1_3"};
  // Looks for each listed event among the rows, so a row that was dropped or renamed fails with
  // its name. The order of the list itself is not checked.
  for (const char* ev : events) EXPECT_TRUE(seen.count(ev)) << "no row: " << ev;
  // Closes the other direction: every listed name was found, so equal sizes leave no row outside
  // the list. A new progress row therefore needs its event added above, once, or this count fails.
  EXPECT_EQ(seen.size(), std::size(events));
  // The story steps the progress percentage counts keep their order.
  const std::vector<std::string> steps = game::Level1Chapter().milestones;
  // With an empty list the loop below would check nothing and pass.
  ASSERT_FALSE(steps.empty());
  // Gives the row's index. An event without a row gets rows.size(), which is past every real
  // index: it fails as the earlier of a pair but passes as the later one, so the coverage check
  // above matters for the names used here.
  auto pos = [&rows](const std::string& ev) {
    return std::find_if(rows.begin(), rows.end(), [&ev](const auto& r) { return r.event == ev; }) - rows.begin();
  };
  // Comparing neighbours is enough: if each step lies before the next, the whole chain is in
  // order. The loop starts at 1 because the first step has nothing before it.
  for (size_t i = 1; i < steps.size(); ++i) EXPECT_LT(pos(steps[i - 1]), pos(steps[i])) << steps[i];
  // Each ghost dialogue comes after what starts it.
  EXPECT_LT(pos("win_hopersonalfile1"), pos("dlg_level1_inv_mother1_1"));
  EXPECT_LT(pos("see_failedmagic1"), pos("dlg_level1_inv_mother1_2"));
  EXPECT_LT(pos("opn_worldshall1"), pos("dlg_level1_inv_mother1_3"));
}

// Checks the row order in two ways: by a list of pairs where one step frees another, and by a
// general rule that matches each use with its pickups by name. Neither needs a running chapter, as
// the rows come from a plain function.
TEST_F(Level1Test, LaterRoomsRowsFollowTheItemsThatFreeThem) {
  const std::vector<game::ProgressRow> rows = game::Level1ProgressRows();
  auto pos = [&rows](const std::string& ev) {
    return std::find_if(rows.begin(), rows.end(), [&ev](const auto& r) { return r.event == ev; }) - rows.begin();
  };
  // Steps the hint once offered before what frees them.
  const std::pair<const char*, const char*> first_then[] = {
      {"use_ringpass1", "get_chimerafigurine1"},
      {"use_nuts1", "get_valve1"},
      {"use_emptyvial1", "get_water1"},
      {"see_magicspring1_acquaintance1", "dlg_magicspring1_keeper1_1"},
      {"dlg_magicspring1_keeper1_1", "get_lighter1"},
      {"use_lighter1", "get_mortar1"},
      {"use_essencebillet1", "use_tube1"},
      {"use_essencevessel1", "see_portal1_transfer1_3"},
      {"use_glassplate1", "use_magicdust1"},
      {"win_alchemisttable1", "get_clew1"},
      {"use_jar1", "get_umbrella1"},
      {"opn_mgcoordinates1", "get_feather1"},
      {"get_feather1", "use_feather1"},
      {"use_feather1", "win_workmess1ho"},
      {"get_coordinatestoken1", "use_coordinatestoken1"},
      {"use_coordinatestoken1", "win_mgcoordinates1"},
  };
  for (const auto& [first, then] : first_then) EXPECT_LT(pos(first), pos(then)) << first << " before " << then;
  // A load replays the rows in order: a use replayed before its pickup would leave the item in the strip.
  for (const auto& use : rows) {
    // rfind with start 0 can match only at the beginning, so this tests for the prefix. The four
    // characters of use_ or get_ are then cut off, leaving the bare item name.
    if (use.event.rfind("use_", 0) != 0) continue;
    const std::string item = use.event.substr(4);
    for (const auto& get : rows) {
      if (get.event.rfind("get_", 0) != 0) continue;
      const std::string got = get.event.substr(4);
      // Three cases count as the same item. Equal names: use_hook1 and get_hook1. Several pieces
      // for one use: get_crystal1_1 to get_crystal1_3 must all come before use_crystal1. One item
      // used several times: get_dagger1 must come before use_dagger1_1 and use_dagger1_2. The
      // added underscore keeps domino1 from matching a name such as domino12.
      if (got == item || got.rfind(item + "_", 0) == 0 || item.rfind(got + "_", 0) == 0) {
        EXPECT_LT(pos(get.event), pos(use.event)) << use.event << " before " << get.event;
      }
    }
  }
}

// Asking about an unknown event must answer false for both done and started, and must leave the
// name in the log, so that a misspelt event can be noticed.
TEST_F(Level1Test, EventsWithoutARowReadAsNotDone) {
  engine.settings.cheat = true;
  Enter();
  EXPECT_FALSE(game.cmn.IsEventDone("use_nothing1"));
  EXPECT_FALSE(game.cmn.IsEventStart("use_nothing1"));
  EXPECT_TRUE(LogHas("use_nothing1"));
}

TEST_F(Level1Test, ASavedTutorialIsLeftAsTheFirstChoiceLeftIt) {
  Enter();
  // Sets the saved tutorial to something other than its starting values, so that a load that
  // builds the entry afresh would show.
  track()["see_tutorial"]["state"]["no"] = 1;
  track()["see_tutorial"]["state"]["pages"]["tutorial_start"]["shown"] = 1;
  // A copy taken before the reload. A reference would compare the entry with itself and prove
  // nothing.
  const Json before = track()["see_tutorial"];
  Reload();
  EXPECT_EQ(track()["see_tutorial"], before);
}

// The finds are kept in the global state, outside the chapter's own track. The start must carry
// them over into the chapter's events without treating them as new progress.
TEST_F(Level1Test, FoundCollectiblesAreMarkedAgainWithoutCountingASecondStep) {
  global()["collect"]["get_collect_1_2"] = Json{{"done", 1}};
  // An entry that exists but is not done: the check further down shows that its mere presence does
  // not mark the event.
  global()["collect"]["get_collect_1_1"] = Json{{"done", 0}};
  global()["screensavers"]["get_screensaver_1_4"] = Json{{"done", 1}, {"idx", 3}};
  // A value other than zero, so that both a counted mark and a reset of the counter would be
  // visible.
  global()["progress_count"] = 7;
  // Saved before Enter so that the start finds these values in the profile as it would those of an
  // earlier session.
  engine.profiles.SaveAll();
  Enter();
  EXPECT_TRUE(game.cmn.IsEventDone("get_collect_1_2"));
  EXPECT_TRUE(game.cmn.IsEventDone("get_screensaver_1_4"));
  EXPECT_FALSE(game.cmn.IsEventDone("get_collect_1_1"));
  EXPECT_EQ(global()["progress_count"], 7);
  // And at the next chapter start too.
  Reload();
  EXPECT_EQ(global()["progress_count"], 7);
}

TEST_F(Level1Test, CameoStateAfterALoadFollowsTheLastOfTriggerAndDialogue) {
  Enter();
  // Only the trigger is done, not its dialogue, so after the load the cameo has to be active with
  // the dialogue's holder in place.
  SetDone("see_failedmagic1");
  Reload();
  EXPECT_TRUE(cameo().IsActive());
  EXPECT_TRUE(Find("dlg_level1_inv_mother1_2") != nullptr);

  // The trigger stays done while its dialogue becomes done too. The later of the two decides, so
  // the cameo must come back at rest and without a holder.
  SetDone("dlg_level1_inv_mother1_2");
  SetDone("get_ringpass1");
  // Emptied so that what the strip holds afterwards can only have come from the load.
  ui.inventory.clear();
  Reload();
  EXPECT_FALSE(cameo().IsActive());
  EXPECT_EQ(Find("dlg_level1_inv_mother1_2"), nullptr);
  // The gift received comes back into the strip with the load.
  EXPECT_EQ(ui.inventory, (std::vector<std::string>{"inv_ringpass1"}));
}

// The sparkle areas inside the item close-ups follow the game mode's sparkle rule.
TEST_F(Level1Test, CustomModeWithoutSparkleAreasHidesThoseOfTheCloseUps) {
  Enter();
  global()["gamemode"] = 3;
  // Sets only the sparkle flag. It stays in place when the mode is changed back below, which shows
  // that mode 1 does not follow it.
  global()["gamemode_custom"] = Json{{"sparkle_area", false}};
  // The new mode reaches the close-ups through this event; the test calls it by hand after each
  // change of the saved mode.
  game.cmn.CallEventHandler("update_game_mode_level1_inv_deploy", "");
  EXPECT_FALSE(Find("gfx_deploy_inv_bag1_mirroredbill1")->visible);
  global()["gamemode"] = 1;
  game.cmn.CallEventHandler("update_game_mode_level1_inv_deploy", "");
  EXPECT_TRUE(Find("gfx_deploy_inv_bag1_mirroredbill1")->visible);
}

// A game left while a chapter video plays keeps the pickup that started it not done and the video not seen.
TEST_F(Level1Test, AGameLeftDuringTheFailedMagicVideoOffersItsPickupAgain) {
  Enter();
  game.cmn.SetEventDone("get_mirroredbill1");
  // Starting the video sets the pickup back to not done. No time is advanced before the reload, so
  // the video's end, which would mark it again, is never reached.
  engine.modules.CallNamed("level1_inv.see_failedmagic1");
  Reload();
  EXPECT_FALSE(game.cmn.IsEventDone("get_mirroredbill1"));
  EXPECT_FALSE(game.cmn.IsEventDone("see_failedmagic1"));
  // The cameo depends on see_failedmagic1, which was not reached, so the second dialogue must not
  // be on offer yet.
  EXPECT_FALSE(cameo().IsActive());
}

TEST_F(Level1Test, TheSecondDialogueGivesItsGiftAtItsLastPhraseAndLeavesItsNote) {
  Enter();
  SetDone("see_failedmagic1");
  Reload();
  ASSERT_TRUE(cameo().IsActive());
  // Taken after the reload and before the click, so that the difference at the end belongs to this
  // dialogue alone. The default 0 covers a save without the counter.
  const int count = global().value("progress_count", 0);

  // The click locks the interface and attaches the holder to the current room; the dialogue
  // service is called only after the delay passed below, and the lock is gone by then.
  game.cmn.ButtonSkullClick();
  EXPECT_TRUE(ui.locked);
  EXPECT_EQ(Find("dlg_level1_inv_mother1_2")->parent->name, "rm_policestation1");
  engine.Advance(1.51);
  EXPECT_FALSE(ui.locked);
  ASSERT_EQ(screen.dialogues.size(), 1u);
  // Copied out of the record, so its callbacks stay usable whatever is added to the list later.
  const game::CharacterDialogue d = screen.dialogues[0];
  EXPECT_EQ(d.object, "mother1_2");
  EXPECT_EQ(d.owner, "level1_inv");
  EXPECT_EQ(d.phrases, 3);
  EXPECT_TRUE(d.switch_phrase);

  // Phrases 1 and 2 leave the mother at rest; the hand-over comes with phrase 3.
  inv().SwitchFrase("mother1_2", 1);
  inv().SwitchFrase("mother1_2", 2);
  EXPECT_EQ(Find("anm_level1_inv_mother1_2_mother_static")->alpha, 1);
  // Phrase 3 swaps the resting mother for the hand animation and moves the first ghost under it.
  // The remaining changes hang on that animation's end, so they are checked only after time has
  // passed.
  inv().SwitchFrase("mother1_2", 3);
  EXPECT_EQ(Find("anm_level1_inv_mother1_2_mother_static")->alpha, 0);
  EXPECT_EQ(Find("anm_level1_inv_mother1_2_mother_ghost_1")->parent->name, "anm_level1_inv_mother1_2_mother_hand");
  // The hand's end gives the gift: the hand goes, the ghost and the lip-sync layer follow the give animation.
  engine.Advance(engine.settings.default_frames + 0.01);
  EXPECT_EQ(Find("anm_level1_inv_mother1_2_mother_hand")->alpha, 0);
  for (const char* o : {"anm_level1_inv_mother1_2_mother_ghost_2", "obj_level1_inv_mother1_2_mother_give_lipsink"})
    EXPECT_EQ(Find(o)->parent->name, "anm_level1_inv_mother1_2_mother_give") << o;

  // The end: the gift flies in at once, the events are done at the end of the cameo's disappearance.
  Make("anm_int_button_skull_disappearance", engine::Scene::kInterface);
  bool finished = false;
  // Stands for the dialogue service reporting its end. The callback passed in must wait for the
  // disappearance animation, which is why the object is made before this call.
  d.before_end([&finished] { finished = true; });
  EXPECT_NE(std::find(ui.inventory.begin(), ui.inventory.end(), "inv_ringpass1"), ui.inventory.end());
  // The gift is already in the strip but its event is not yet done: the mark has to wait for the
  // animation, so the two must not be checked as one step.
  EXPECT_FALSE(game.cmn.IsEventDone("get_ringpass1"));
  engine.Advance(engine.settings.default_frames + 0.01);
  EXPECT_TRUE(finished);
  EXPECT_TRUE(game.cmn.IsEventDone("dlg_level1_inv_mother1_2"));
  EXPECT_TRUE(game.cmn.IsEventDone("get_ringpass1"));
  // Two events became done, the dialogue and the gift, but together they add a single step to the
  // counter.
  EXPECT_EQ(global()["progress_count"], count + 1);
  EXPECT_EQ(screen.captions.back(), "bbt_level1_dlg_mother1_2");
  engine::Object* note = Find("obj_level1_inv_task_1_6");
  ASSERT_NE(note, nullptr);
  EXPECT_EQ(note->parent->name, "rm_policestation1");
  EXPECT_TRUE(note->input);

  // Its end handlers take the holder away and put the cameo back to rest.
  game.cmn.CallEventHandler("dlg_level1_inv_mother1_2_end", "");
  EXPECT_EQ(Find("dlg_level1_inv_mother1_2"), nullptr);
  EXPECT_FALSE(cameo().IsActive());

  // The note gives the next key task once.
  engine.modules.CallNamed("level1_inv.level1_inv_task_1_6");
  // The flag is stored inside the dialogue's own saved entry, so it shares that entry's life in
  // the save.
  EXPECT_EQ(track()["dlg_level1_inv_mother1_2"]["task_1_6"], true);
  EXPECT_EQ(Find("obj_level1_inv_task_1_6"), nullptr);
  // The whole list is compared, so a second request, or a task asked for earlier in the dialogue,
  // would fail.
  EXPECT_EQ(screen.tasks, (std::vector<std::string>{"task_1_6"}));
}

TEST_F(Level1Test, SkippingTheFirstDialogueShowsItsSkipPictures) {
  Enter();
  SetDone("win_hopersonalfile1");
  // Activated directly instead of through a reload, so this test covers the click and the skip
  // without depending on how a load restores the cameo.
  cameo().Activate();
  game.cmn.ButtonSkullClick();
  engine.Advance(1.51);
  ASSERT_EQ(screen.dialogues.size(), 1u);
  screen.dialogues[0].skip();
  EXPECT_EQ(Find("vid_level1_inv_mother1_1_1_skip")->alpha, 1);
  EXPECT_EQ(Find("vid_level1_inv_mother1_1_2_skip")->alpha, 1);
  // An empty end callback is passed here; the gift's event must still be marked once the time
  // below has passed.
  screen.dialogues[0].before_end(nullptr);
  engine.Advance(engine.settings.default_frames + 0.01);
  EXPECT_TRUE(game.cmn.IsEventDone("get_letteropener1"));
  EXPECT_EQ(screen.captions.back(), "bbt_level1_dlg_mother1_1");
}

// The failed-magic video sets its pickup back while it plays and marks it again at its end, counted once.
TEST_F(Level1Test, TheFailedMagicVideoCountsItsPickupOnce) {
  Enter();
  game.cmn.SetEventDone("get_mirroredbill1");
  // Read after the pickup was first counted. The video sets the event back and marks it again, so
  // the counter must end at this same value, and no further LevelUp report may be sent.
  const int count = global().value("progress_count", 0);
  const size_t levelups = Stats("LevelUp").size();
  game.common.GotoRoom("rm_artifactsstock1", 0, false);
  // Completes the room change before the video is started, so that it begins in the room just
  // entered.
  FinishSwitch();
  engine.modules.CallNamed("level1_inv.see_failedmagic1");
  EXPECT_FALSE(game.cmn.IsEventDone("get_mirroredbill1"));
  EXPECT_EQ(Find("vid_level1_inv_bag1_failedmagic1")->picture,
            "assets/levels/level1/common_inventory1/anims/vid_level1_inv_bag1_failedmagic2");
  engine.Advance(3.01);
  EXPECT_TRUE(game.cmn.IsEventDone("get_mirroredbill1"));
  EXPECT_TRUE(game.cmn.IsEventDone("see_failedmagic1"));
  EXPECT_EQ(global()["progress_count"], count);
  EXPECT_EQ(Stats("LevelUp").size(), levelups);
  // Its handler makes the cameo active and the press that follows starts the second dialogue.
  EXPECT_TRUE(cameo().IsActive());
  // The dialogue starts without a click from the test: the video's end leads to the press by
  // itself, and this passes its delay.
  engine.Advance(1.51);
  ASSERT_EQ(screen.dialogues.size(), 1u);
  EXPECT_EQ(screen.dialogues[0].object, "mother1_2");
}

TEST_F(Level1Test, TheTransferVideoEndsInThePortalAndCountsItsPickupOnce) {
  Enter();
  game.cmn.SetEventDone("get_emptyvial1");
  // Taken with get_emptyvial1 already counted, so marking it again at the end of the video must
  // leave the counter here.
  const int count = global().value("progress_count", 0);
  engine.modules.CallNamed("level1_inv.see_level1_inv_transfer1_2");
  EXPECT_FALSE(game.cmn.IsEventDone("get_emptyvial1"));
  engine.Advance(0.51);
  EXPECT_EQ(Find("rm_policestation1")->r, 0);
  // Runs the rest of the video, whose end starts the change of room; FinishSwitch then completes
  // that change before the events and the saved room are read.
  engine.Advance(3);
  FinishSwitch();
  EXPECT_TRUE(game.cmn.IsEventDone("get_emptyvial1"));
  EXPECT_TRUE(game.cmn.IsEventDone("see_level1_inv_transfer1_2"));
  EXPECT_EQ(global()["progress_count"], count);
  EXPECT_EQ(track()["common"]["currentroom"], "rm_portal1");
}

// On phones the chapter's videos are enlarged for the screen once; the desktop leaves them as scene data has them.
TEST_F(Level1Test, PhonesEnlargeTheChapterVideos) {
  Enter();
  EXPECT_DOUBLE_EQ(Find("vid_level1_inv_transfer1_2")->sx, 1.334);
  // Changed only after the first checks, so one test sees the desktop value and then the phone
  // value; the reload makes the level set up its videos under the new platform.
  engine.settings.platform = "ios";
  Reload();
  // From the scene value 1.334 this comes to 2.468. The exact comparison also catches an
  // enlargement applied a second time to the result of the first.
  EXPECT_DOUBLE_EQ(Find("vid_level1_inv_transfer1_2")->sx, 2 * 1.334 - 0.2);
  EXPECT_DOUBLE_EQ(Find("vid_level1_inv_bag1_failedmagic1")->sy, 2);
}

}  // namespace
}  // namespace curio::test
