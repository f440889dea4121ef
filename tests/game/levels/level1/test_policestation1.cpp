// The police station on chapter 1 with its real scene data: the story chain at each entry, the pickups and uses
// with their animations, the zones and idle reactions, the part counters, the research place puzzle, and the
// room as a reloaded save finds it.
#include <algorithm>

#include "game/shell/track.hpp"
#include "game/rooms/room_changes.hpp"
#include "game/levels/level1/level1_chapter.hpp"
#include "game/levels/level1/mod_level1_inv.hpp"
#include "game/levels/level1/rm_policestation1/rm_policestation1.hpp"
#include "tests/game/levels/level1/chapter1_fixture.hpp"
#include "tests/support/rooms_fixture.hpp"

namespace curio::test {
namespace {

using engine::Json;

// What the police station's tests see beside the captions and key tasks the rooms fixture records.
struct PoliceSeen {
  std::vector<std::string> pages, dialogues;
  game::CharacterDialogue running;
  std::function<void()> video_skip;
};

class PoliceTest : public RoomsTest<Chapter1FirstModeTest> {
 protected:
  PoliceTest() : RoomsTest("level1", &game::Level1ProgressRows, {"scannerbuttons1", "domino1", "crystal1"}) {}
  PoliceSeen seen;
  // What the widgets of other subsystems would show, recorded; a conversation waits for EndDialogue.
  void StandIns() override {
    RoomsTest::StandIns();
    RecordCaptions();
    PoliceSeen& s = seen;
    game.cmn.TutorialShow = [&s](const std::string& page) { s.pages.push_back(page); };
    game.cmn.DialogCharacterStart = [&s](const game::CharacterDialogue& d) {
      s.dialogues.push_back(d.owner + "/" + d.object);
      s.running = d;
    };
    game.interface.DialogVideoShow = [&s](const std::string&, int, game::Callback skip, double) {
      s.video_skip = skip;
    };
  }
  // Forgets what was recorded, as a test's second part begins.
  void Forget() {
    seen = {};
    captions.clear();
    tasks.clear();
    task_ends.clear();
  }
  // A new game past the intro video and the first key task, with the first conversation over.
  void PastChris() {
    Enter();
    Advance(3.1);
    TapAt("obj_policestation1_task_1_1");
    TapAt("obj_policestation1_dlg_chris1_1");
    Advance(0.31);
    EndDialogue();
  }
  game::RmPolicestation1& room() { return *engine.modules.Get<game::RmPolicestation1>("rm_policestation1"); }
  void SetDone(const std::string& event) { track()[event] = Json{{"done", 1}, {"start", 0}}; }
  void OpenZone(const std::string& zone) {
    TapAt("gzz_policestation1_" + zone);
    Advance(0.6);
    ASSERT_EQ(game.cmn.current_zz, "zz_" + zone);
  }
  void EndDialogue() {
    if (seen.running.on_end) seen.running.on_end();
  }
  bool Locked() const { return ui.locked; }
  int Frame(const std::string& o) { return game::ParkedFrame(engine, o); }

  // What a player would find of the room, its zones and the strip.
  Json Snapshot() const {
    Json out = Json::object();
    std::vector<std::string> stack{"rm_policestation1", "zz_researchplace1", "zz_policearchive1", "zz_personalcorner1",
                                   "zz_officeequipment1"};
    const std::vector<std::string> roots = stack;
    while (!stack.empty()) {
      const std::string name = stack.back();
      stack.pop_back();
      const engine::Object* o = engine.scene.Find(name);
      // The roots are moved by the switchers; items laid on a place by a drop go back to the strip.
      if (!o || game::Prefix(name) == "inv") continue;
      if (std::find(roots.begin(), roots.end(), name) == roots.end())
        out[name] = {o->visible, o->input, o->active, o->alpha, o->angle, game::ParkedFrame(engine, name), o->picture};
      for (const std::string& c : engine.scene.Children(name)) stack.push_back(c);
    }
    std::vector<std::string> inv = ui.inventory;
    std::sort(inv.begin(), inv.end());
    out["inventory"] = inv;
    return out;
  }
  void ExpectReloadAlike(const std::string& step) {
    const Json before = Snapshot();
    Reload();
    ASSERT_EQ(game.room.GetCurrent(), "rm_policestation1") << step;
    const Json after = Snapshot();
    for (const auto& [k, v] : before.items()) EXPECT_EQ(after.value(k, Json()), v) << step << ": " << k;
    for (const auto& [k, v] : after.items()) EXPECT_TRUE(before.contains(k)) << step << ": " << k << " is back";
  }
};

// ---- the story chain ----

// The first step is the task note: its hint points there, and the tap and the task's close complete it.
TEST_F(PoliceTest, TheHintOfTheFirstStepLeadsToTheTaskNote) {
  Enter();
  Advance(3.1);
  const Json& hint = rules().hint["see_policestation1_tutorial"];
  ASSERT_TRUE(hint.is_object());
  EXPECT_EQ(hint.value("type", ""), "click");
  EXPECT_EQ(hint.value("room", ""), "rm_policestation1");
  const std::string note = hint.value("clk_obj", "");
  ASSERT_TRUE(Has(note));
  EXPECT_TRUE(engine.scene.At(note).input);
  TapAt(note);
  ASSERT_FALSE(task_ends.empty());
  task_ends.back()();
  EXPECT_TRUE(Done("see_policestation1_tutorial"));
}

// The taken note's step is done at the tap: while the task card is up, or when its end never comes (refused, or
// the game quit in between), the hint goes on to the next step instead of pointing at the gone note.
TEST_F(PoliceTest, TheHintAfterTheTakenNoteDoesNotWaitForTheTaskCardsEnd) {
  Enter();
  Advance(3.1);
  TapAt("obj_policestation1_task_1_1");
  ASSERT_EQ(tasks, (std::vector<std::string>{"task_1_1"}));
  EXPECT_TRUE(Done("see_policestation1_tutorial"));
  EXPECT_TRUE(seen.pages.empty());  // the page waits for the card
  rules().ButtonHint_Click(true);
  const auto& lines = engine.log.Lines();
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "Hint: no object \"obj_policestation1_task_1_1\" to show"), 0);
  EXPECT_NE(std::find(lines.begin(), lines.end(), "Hint: ring on obj_policestation1_dlg_chris1_1_focus"), lines.end());
  // Quit before the card's end: the next entry shows the page that never came, once.
  Forget();
  Reload();
  EXPECT_EQ(seen.pages, (std::vector<std::string>{"tutorial_start"}));
}

// A save from before the step was marked at the tap has the note taken and its step open: the next entry finds
// the note gone, so the step is done then.
TEST_F(PoliceTest, AGameLeftWithTheFirstTaskOpenHasTheNoteReadAtTheNextEntry) {
  Enter();
  Advance(3.1);
  TapAt("obj_policestation1_task_1_1");
  track()["see_policestation1_tutorial"]["done"] = 0;
  ASSERT_FALSE(Done("see_policestation1_tutorial"));
  Forget();
  Reload();
  EXPECT_FALSE(Has("obj_policestation1_task_1_1"));
  EXPECT_TRUE(Done("see_policestation1_tutorial"));
  EXPECT_EQ(seen.pages, (std::vector<std::string>{"tutorial_start"}));
}

TEST_F(PoliceTest, TheFirstEntryPlaysTheIntroThenTheTaskNoteGivesTheFirstTaskAndPage) {
  for (bool skip : {false, true}) {
    SCOPED_TRACE(skip ? "skipped" : "played through");
    if (skip) {
      MakeProfile("Bob", 0);
      Forget();
    }
    Enter();
    EXPECT_TRUE(Done("opn_policestation1"));
    EXPECT_FALSE(Done("beg_level1"));
    EXPECT_EQ(engine.scene.At("rm_policestation1").r, 0);  // tinted black behind the video
    EXPECT_TRUE(engine.video.Playing("vid_policestation1_intro1"));
    EXPECT_TRUE(tasks.empty());
    if (skip) {
      ASSERT_TRUE(seen.video_skip);
      seen.video_skip();
    } else {
      Advance(3.1);
    }
    EXPECT_TRUE(Done("beg_level1"));
    std::vector<Json> steps;
    for (const Json& f : Named("Tutorial")) steps.push_back(f.value("step_number", Json()));
    for (const auto& c : bridge().CallsOf(engine::bridge_req::kStatistics))
      if (c.fields.value("id", "") == "Tutorial") steps.push_back(c.fields["fields"].value("step_number", Json()));
    EXPECT_NE(std::find(steps.begin(), steps.end(), Json(13)), steps.end());
    EXPECT_EQ(std::find(steps.begin(), steps.end(), Json(14)) != steps.end(), skip);
    if (skip) {
      EXPECT_GE(engine.audio.CountRequests("stop", "audio/level1/voc/aud_policestation1_intro1_voc"), 1);
    }
    EXPECT_EQ(captions.back(), "bbt_policestation1_open");
    EXPECT_EQ(engine.scene.At("rm_policestation1").r, 1);

    TapAt("obj_policestation1_task_1_1");
    EXPECT_EQ(tasks, (std::vector<std::string>{"task_1_1"}));
    EXPECT_FALSE(Has("obj_policestation1_task_1_1"));
    EXPECT_TRUE(Done("see_policestation1_tutorial"));
    EXPECT_TRUE(seen.pages.empty() || seen.pages.back() != "tutorial_start");
    task_ends.back()();
    EXPECT_EQ(seen.pages.back(), "tutorial_start");
    EXPECT_TRUE(Done("see_policestation1_tutorial"));
    EXPECT_TRUE(track()["opn_policestation1"]["task_1_1"].get<bool>());
  }
  // A later entry plays no video, gives no task again and checks the tutorial instead.
  Forget();
  Reload();
  EXPECT_FALSE(engine.video.Playing("vid_policestation1_intro1"));
  EXPECT_TRUE(tasks.empty());
  EXPECT_FALSE(Has("obj_policestation1_task_1_1"));
  EXPECT_EQ(seen.pages, (std::vector<std::string>{"tutorial_start"}));
}

TEST_F(PoliceTest, AnEntryAfterTheIntroWithoutTheTaskGivesItAtOnce) {
  Enter();
  Advance(3.1);
  Forget();
  Reload();
  EXPECT_EQ(tasks, (std::vector<std::string>{"task_1_1"}));
  EXPECT_FALSE(Has("obj_policestation1_task_1_1"));
}

TEST_F(PoliceTest, TheFirstConversationShowsTheZoneGatesAndGivesTheSecondTask) {
  Enter();
  Advance(3.1);
  TapAt("obj_policestation1_task_1_1");
  for (const char* g : {"gzz_policestation1_researchplace1", "gzz_policestation1_officeequipment1"})
    EXPECT_FALSE(engine.scene.At(g).input) << g;
  TapAt("obj_policestation1_dlg_chris1_1_focus");
  EXPECT_TRUE(Locked());
  EXPECT_FALSE(Has("obj_policestation1_dlg_chris1_1"));
  Advance(0.31);
  EXPECT_FALSE(Locked());
  ASSERT_EQ(seen.dialogues, (std::vector<std::string>{"policestation1/chris1_1"}));
  EXPECT_EQ(seen.running.phrases, 2);
  EXPECT_EQ(engine.audio.CountRequests("play", "audio/aud_dialogue_etc_mus"), 1);
  EndDialogue();
  EXPECT_TRUE(Done("dlg_policestation1_chris1_1"));
  EXPECT_FALSE(Has("dlg_policestation1_chris1_1"));
  EXPECT_FALSE(Has("anm_policestation1_chris1"));
  for (const char* g : {"gzz_policestation1_researchplace1", "gzz_policestation1_policearchive1",
                        "gzz_policestation1_personalcorner1", "gzz_policestation1_officeequipment1"}) {
    EXPECT_TRUE(engine.scene.At(g).input) << g;
    EXPECT_EQ(Alpha(g), 1) << g;
  }
  ASSERT_EQ(tasks.back(), "task_1_2");
  task_ends.back()();
  EXPECT_EQ(seen.pages.back(), "tutorial_openzz");
  ExpectReloadAlike("first conversation");
}

// The note left lying while the first conversation is held gives no task over the conversation's own.
TEST_F(PoliceTest, TheFirstNoteTappedAfterTheConversationKeepsItsTask) {
  Enter();
  Advance(3.1);
  TapAt("obj_policestation1_dlg_chris1_1_focus");
  Advance(0.31);
  EndDialogue();
  ASSERT_EQ(tasks, (std::vector<std::string>{"task_1_2"}));
  TapAt("obj_policestation1_task_1_1");
  EXPECT_EQ(tasks, (std::vector<std::string>{"task_1_2"}));
  EXPECT_FALSE(Has("obj_policestation1_task_1_1"));
  EXPECT_TRUE(track()["opn_policestation1"]["task_1_1"].get<bool>());
  EXPECT_EQ(seen.pages.back(), "tutorial_start");
}

// ---- pickups, uses, zones ----

TEST_F(PoliceTest, TheItemRoadPlaysWithItsAnimationsAndAReloadPutsTheRoomBack) {
  PastChris();
  // The research place: the magnet; the tutorial page of a first take.
  OpenZone("researchplace1");
  EXPECT_EQ(seen.pages.back(), "tutorial_get");
  TapAt("spr_researchplace1_magnet1");
  EXPECT_TRUE(Done("get_magnet1"));
  EXPECT_FALSE(Has("gfx_researchplace1_magnet1"));
  EXPECT_FALSE(Has("spr_policestation1_researchplace1_magnet1"));
  EXPECT_EQ(ui.inventory, (std::vector<std::string>{"inv_magnet1"}));
  CloseZone();
  ExpectReloadAlike("magnet");

  // The office equipment: the magnet pulls out the small key, taken before the use is done.
  OpenZone("officeequipment1");
  EXPECT_EQ(seen.pages.back(), "tutorial_use");
  int gates = 0;
  game.port_common.CheckEnergy = [&gates](const std::string& kind, bool) {
    if (kind == "use") ++gates;
    return true;
  };
  EXPECT_EQ(DropOn("inv_magnet1", "obj_officeequipment1_use_magnet1"), Json(true));
  EXPECT_TRUE(Locked());
  EXPECT_FALSE(Has("obj_officeequipment1_use_magnet1"));
  EXPECT_FALSE(Has("anm_officeequipment1_magnet1_idle"));
  Advance(1.01);
  EXPECT_FALSE(Locked());
  EXPECT_TRUE(Done("get_smallkey1"));
  EXPECT_TRUE(Done("use_magnet1"));
  EXPECT_EQ(gates, 1);
  EXPECT_EQ(Frame("anm_officeequipment1_use_magnet1"), 110);
  EXPECT_EQ(ui.inventory, (std::vector<std::string>{"inv_smallkey1"}));
  // The gate is kept: the office zone stays open.
  EXPECT_EQ(game.cmn.current_zz, "zz_officeequipment1");
  CloseZone();
  ExpectReloadAlike("magnet use");

  // The police archive: the flashlight waits for the key, the key opens the door.
  SetDone("get_flashlight1");
  Reload();
  OpenZone("policearchive1");
  EXPECT_EQ(DropOn("inv_flashlight1", "obj_policearchive1_use_flashlight1"), Json(false));
  EXPECT_EQ(DropOn("inv_smallkey1", "obj_policearchive1_use_smallkey1"), Json(true));
  Advance(1.01);
  EXPECT_TRUE(Done("use_smallkey1"));
  EXPECT_FALSE(Has("anm_policearchive1_light_1"));
  EXPECT_EQ(Alpha("spr_policestation1_policearchive1_door_open"), 1);
  EXPECT_TRUE(engine.scene.At("spr_policearchive1_brokenscanner1").input);
  TapAt("spr_policearchive1_brokenscanner1");
  EXPECT_EQ(seen.pages.back(), "tutorial_deploy");
  TapAt("spr_policearchive1_policemanfigurine1");
  EXPECT_TRUE(Done("get_policemanfigurine1"));
  EXPECT_EQ(game.cmn.current_zz, "zz_policearchive1");  // the flashlight is still to be used
  CloseZone();
  ExpectReloadAlike("archive");
}

TEST_F(PoliceTest, TheTwoFigurinesInEitherOrderOpenTheShelfAndOnlyBothDo) {
  for (bool police_first : {true, false}) {
    SCOPED_TRACE(police_first ? "policeman first" : "instructor first");
    if (!police_first) MakeProfile("Bob", 0);
    PastChris();
    SetDone("get_policemanfigurine1");
    SetDone("get_instructorfigurine1");
    Reload();
    OpenZone("personalcorner1");
    const std::string first = police_first ? "policemanfigurine1" : "instructorfigurine1";
    const std::string second = police_first ? "instructorfigurine1" : "policemanfigurine1";
    EXPECT_EQ(DropOn("inv_" + first, "obj_personalcorner1_use_" + first), Json(true));
    Advance(1.01);
    EXPECT_FALSE(Locked());
    EXPECT_EQ(Frame("anm_personalcorner1_use_" + first), 100);
    EXPECT_EQ(Alpha("anm_personalcorner1_shelf_open"), 0);
    EXPECT_FALSE(engine.scene.At("spr_personalcorner1_flashlight1").input);
    ExpectReloadAlike("one figurine");
    OpenZone("personalcorner1");
    EXPECT_EQ(DropOn("inv_" + second, "obj_personalcorner1_use_" + second), Json(true));
    Advance(1.01);
    EXPECT_TRUE(Locked());  // the shelf opens before input comes back
    EXPECT_FALSE(Done("use_" + second));
    Advance(1.01);
    EXPECT_FALSE(Locked());
    EXPECT_TRUE(Done("use_" + second));
    EXPECT_EQ(Frame("anm_personalcorner1_shelf_open"), 100);
    EXPECT_TRUE(engine.scene.At("anm_personalcorner1_shelf_open").input);
    EXPECT_FALSE(Has("anm_personalcorner1_policemanfigurine1_instructorfigurine1_idle"));
    EXPECT_TRUE(engine.scene.At("spr_personalcorner1_flashlight1").input);
    EXPECT_TRUE(engine.scene.At("spr_personalcorner1_scannerbuttons1_1").input);
    ExpectReloadAlike("both figurines");
  }
}

TEST_F(PoliceTest, DropsPassTheGateFirstOpenTheZoneFromItsGateAndStopOnceDone) {
  PastChris();
  int gates = 0;
  bool refuse = false;
  game.port_common.CheckEnergy = [&](const std::string&, bool) {
    ++gates;
    return !refuse;
  };
  // On nothing: the gate is still asked.
  engine::Object& item = engine.scene.At("inv_magnet1");
  engine.scene.Attach("inv_magnet1", "rm_policestation1");
  item.x = 1000;
  item.y = 10;
  EXPECT_EQ(engine.modules.CallNamed("rm_policestation1.use_magnet1"), Json(false));
  EXPECT_EQ(gates, 1);
  // Every drop of the magnet that passed the gate hides the tutorial bubble 0.4 s later.
  int hides = 0;
  game.interface.TutorialHide = [&hides](bool) { ++hides; };
  Advance(0.41);
  EXPECT_EQ(hides, 1);
  // On the flashlight's zone gate before the key is used: nothing.
  EXPECT_EQ(DropOn("inv_flashlight1", "gzz_policestation1_policearchive1"), Json(false));
  // On its zone gate: the zone opens.
  EXPECT_EQ(DropOn("inv_magnet1", "gzz_policestation1_officeequipment1"), Json(true));
  Advance(0.6);
  EXPECT_EQ(game.cmn.current_zz, "zz_officeequipment1");
  // Refused: no answer and nothing starts; the drop did reach the gate.
  refuse = true;
  const int asked = gates;
  EXPECT_TRUE(DropOn("inv_magnet1", "obj_officeequipment1_use_magnet1").is_null());
  EXPECT_EQ(gates, asked + 1);
  EXPECT_TRUE(Has("obj_officeequipment1_use_magnet1"));
  refuse = false;
  EXPECT_EQ(DropOn("inv_magnet1", "obj_officeequipment1_use_magnet1"), Json(true));
  Advance(1.01);
  CloseZone();
  // Done: its zone gate no longer opens anything for it.
  EXPECT_EQ(DropOn("inv_magnet1", "gzz_policestation1_officeequipment1"), Json(false));
}

TEST_F(PoliceTest, ATapOnAUsePlaceLocksInputForItsIdleAnimationAndShowsItsCaption) {
  PastChris();
  OpenZone("personalcorner1");
  for (int round = 0; round < 2; ++round) {
    captions.clear();
    TapAt("obj_personalcorner1_use_instructorfigurine1");
    EXPECT_TRUE(Locked());
    EXPECT_EQ(captions, (std::vector<std::string>{"bbt_personalcorner1_use_instructorfigurine1"}));
    Advance(0.81);
    EXPECT_FALSE(Locked());
  }
  EXPECT_EQ(engine.audio.CountRequests("play", "audio/level1/sfx/aud_xx_zz_personalcorner1_2"), 2);
}

TEST_F(PoliceTest, TheOfficeAmbiencePlaysOnlyBetweenTheLetterOpenerAndTheClip) {
  PastChris();
  SetDone("dlg_level1_inv_mother1_1");
  track()["dlg_level1_inv_mother1_1"]["task_1_3"] = true;
  SetDone("get_letteropener1");
  const char* env = "audio/level1/env/aud_zz_officeequipment1_env";
  OpenZone("officeequipment1");
  EXPECT_EQ(DropOn("inv_letteropener1", "obj_officeequipment1_use_letteropener1"), Json(true));
  Advance(1.01);
  EXPECT_TRUE(Done("use_letteropener1"));
  EXPECT_TRUE(engine.scene.At("spr_officeequipment1_clip1").input);
  EXPECT_EQ(engine.audio.CountRequests("play", env), 1);
  CloseZone();
  EXPECT_GE(engine.audio.CountRequests("stop", env), 1);
  OpenZone("officeequipment1");
  EXPECT_EQ(engine.audio.CountRequests("play", env), 2);
  TapAt("spr_officeequipment1_clip1");
  EXPECT_TRUE(Done("get_clip1"));
  EXPECT_FALSE(Has("anm_officeequipment1_red_light"));
  const int stops = engine.audio.CountRequests("stop", env);
  CloseZone();
  OpenZone("officeequipment1");
  EXPECT_EQ(engine.audio.CountRequests("play", env), 2);
  EXPECT_EQ(engine.audio.CountRequests("stop", env), stops);
}

TEST_F(PoliceTest, TheOfficeNoteCloseUpFreesTheFigurineOnceAndALoadKeepsIt) {
  PastChris();
  OpenZone("officeequipment1");
  EXPECT_FALSE(engine.scene.At("spr_officeequipment1_instructorfigurine1").input);
  TapAt("spr_officeequipment1_note2");
  Advance(0.31);
  const engine::Object& note = engine.scene.At("spr_officeequipment1_note2");
  EXPECT_EQ(note.x, 169);
  EXPECT_EQ(note.y, -192);
  EXPECT_TRUE(engine.scene.At("spr_officeequipment1_instructorfigurine1").input);
  EXPECT_FALSE(Has("spr_policestation1_officeequipment1_note1"));
  EXPECT_TRUE(track()["opn_policestation1"]["officeequipment1_note"].get<bool>());
  // A tap on the enlarged note shrinks it back; later taps only enlarge and shrink it.
  TapAt("obj_officeequipment1_note2_big");
  Advance(0.31);
  EXPECT_EQ(Alpha("spr_officeequipment1_note2"), 1);
  engine.scene.At("spr_officeequipment1_note2").picture = "moved by hand";
  TapAt("spr_officeequipment1_note2");
  Advance(0.31);
  EXPECT_EQ(engine.scene.At("spr_officeequipment1_note2").picture, "moved by hand");
  TapAt("obj_officeequipment1_note2_big");
  Advance(0.31);
  engine.scene.At("spr_officeequipment1_note2").picture =
      "assets/levels/level1/rm_policestation1/zz_officeequipment1/layers/note3";
  CloseZone();
  ExpectReloadAlike("note");
}

// ---- the part counters ----

TEST_F(PoliceTest, PartCountersShowTheFoundPartsFromTheDoneFlags) {
  Enter();
  auto& e = engine;
  // Icons of the other items, as their rooms' scene data would give them.
  for (const char* o : {"txt_inv_domino1_count", "spr_inv_domino1_1", "spr_inv_domino1_2", "txt_inv_crystal1_count"})
    Make(o).alpha = 0;
  struct Case {
    std::vector<std::string> done;
    std::string item, count, text;
    std::vector<std::pair<std::string, double>> pictures;
  };
  const Case cases[] = {
      {{"get_scannerbuttons1_1"},
       "scannerbuttons1",
       "txt_inv_scannerbuttons1_count",
       "1/2",
       {{"spr_inv_scannerbuttons1_1", 1}, {"spr_inv_scannerbuttons1_2", 0}}},
      {{"get_domino1_2"},
       "domino1",
       "txt_inv_domino1_count",
       "1/2",
       {{"spr_inv_domino1_1", 0}, {"spr_inv_domino1_2", 1}}},
      {{"get_crystal1_3", "get_crystal1_1"}, "crystal1", "txt_inv_crystal1_count", "2/3", {}},
  };
  for (const Case& c : cases) {
    for (const std::string& d : c.done) SetDone(d);
    game::UpdatePartCounter(game, c.item);
    EXPECT_EQ(e.scene.At(c.count).text, c.text);
    for (const auto& [pic, alpha] : c.pictures) EXPECT_EQ(Alpha(pic), alpha) << pic;
  }
  // The room's pickups run the scanner buttons' counter; a load replays it once per found part.
  PastChris();
  SetDone("use_policemanfigurine1");
  SetDone("use_instructorfigurine1");
  SetDone("get_tweezers1");
  Reload();
  OpenZone("personalcorner1");
  TapAt("spr_personalcorner1_scannerbuttons1_1");
  TapAt("spr_personalcorner1_scannerbuttons1_2");
  EXPECT_EQ(e.scene.At("txt_inv_scannerbuttons1_count").text, "2/2");
  EXPECT_EQ(Alpha("spr_inv_scannerbuttons1_2"), 1);
  Reload();
  EXPECT_EQ(e.scene.At("txt_inv_scannerbuttons1_count").text, "2/2");
  EXPECT_EQ(Alpha("spr_inv_scannerbuttons1_1"), 1);
}

// ---- the research place puzzle ----

class PuzzleTest : public PoliceTest {
 protected:
  // The scanner used in the research place: the panel is revealed and the puzzle starts.
  void UseScanner() {
    PastChris();
    SetDone("get_scanner1");
    OpenZone("researchplace1");
    EXPECT_FALSE(Info().has_value());
    TapAt("spr_researchplace1_magnet1");
    ASSERT_EQ(DropOn("inv_scanner1", "obj_researchplace1_use_scanner1"), Json(true));
    Advance(1.01);
    EXPECT_TRUE(Locked());  // the panel reveal
    Advance(0.51);
    ASSERT_FALSE(Locked());
    ASSERT_TRUE(game.cmn.IsEventStart("win_researchplace1"));
  }
  Json& entry() { return track()["win_researchplace1"]; }
  bool RingInput(int r) { return engine.scene.At("obj_researchplace1_round_" + std::to_string(r)).input; }
  void Turn(int r, int times) {
    for (int k = 0; k < times; ++k) {
      TapAt("spr_researchplace1_round_" + std::to_string(r));
      Advance(0.51);
    }
  }
  std::optional<std::string> Info() { return game.subroom.Zone("zz_researchplace1")->Info(); }
};

TEST_F(PuzzleTest, RingsThenDetailsWinAndTheSecondConversationFollows) {
  UseScanner();
  EXPECT_EQ(captions.back(), "bbt_researchplace1_use_scanner1_after");
  EXPECT_EQ(entry()["stage"], 1);
  EXPECT_EQ(entry()["rounds"], (Json{4, 2, 5, 1}));
  EXPECT_EQ(Info(), std::optional<std::string>("1"));
  // Ring 4 starts solved and locked.
  EXPECT_FALSE(RingInput(4));
  Turn(1, 5);
  EXPECT_FALSE(RingInput(1));
  EXPECT_EQ(entry()["rounds"], (Json{1, 2, 5, 1}));
  Turn(1, 1);  // a solved ring takes no taps
  EXPECT_EQ(entry()["rounds"], (Json{1, 2, 5, 1}));
  Turn(2, 7);
  Turn(3, 3);
  TapAt("spr_researchplace1_round_3");
  Advance(0.51);
  // The last ring starts the stage change; the solving turn and stage 2 are saved at once, before the fade ends.
  EXPECT_TRUE(Locked());
  EXPECT_EQ(entry()["stage"], 2);
  EXPECT_EQ(entry()["rounds"], (Json{1, 1, 1, 1}));
  Advance(1.01);
  EXPECT_FALSE(Locked());
  EXPECT_EQ(Info(), std::optional<std::string>("2"));
  EXPECT_TRUE(engine.scene.At("obj_researchplace1_mmg_stage_2").input);
  for (int i : {3, 1, 5, 2}) {
    TapAt("obj_researchplace1_item_" + std::to_string(i));
    Advance(0.31);
  }
  EXPECT_EQ(entry()["items"], (Json{true, true, true, false, true}));
  TapAt("obj_researchplace1_item_4");
  Advance(0.31);
  EXPECT_TRUE(Locked());
  EXPECT_FALSE(Done("win_researchplace1"));
  Advance(2.51);
  EXPECT_TRUE(Done("win_researchplace1"));
  EXPECT_FALSE(Has("obj_researchplace1_mmg"));
  EXPECT_FALSE(Has("gzz_policestation1_researchplace1"));
  Advance(0.6);  // the zone closes, then the second conversation starts
  EXPECT_TRUE(game.cmn.current_zz.empty());
  Advance(0.31);
  ASSERT_EQ(seen.dialogues.back(), "policestation1/chris1_2");
  EndDialogue();
  EXPECT_TRUE(Done("dlg_policestation1_chris1_2"));
  EXPECT_TRUE(engine.video.Playing("vid_policestation1_transfer1_1"));
  Advance(0.51);
  EXPECT_EQ(engine.scene.At("rm_policestation1").r, 0);
  Advance(3);
  EXPECT_TRUE(Done("see_policestation1_transfer1_1"));
  EXPECT_TRUE(engine.scene.At("grm_policestation1_souvenirshop1").input);
}

// Ring 4 is locked after a start, a reset and a load alike: a solved ring is done.
TEST_F(PuzzleTest, ASolvedRingIsLockedAfterAStartAResetAndALoad) {
  UseScanner();
  EXPECT_FALSE(RingInput(4));
  Turn(1, 2);
  game.subroom.Zone("zz_researchplace1")->Reset();
  EXPECT_EQ(entry()["rounds"], (Json{4, 2, 5, 1}));
  EXPECT_TRUE(RingInput(1));
  EXPECT_FALSE(RingInput(4));
  EXPECT_DOUBLE_EQ(engine.scene.At("obj_researchplace1_round_1").angle, game::Researchplace1Board::Angle(4));
  Turn(2, 7);
  Reload();
  EXPECT_FALSE(RingInput(2));
  EXPECT_FALSE(RingInput(4));
  EXPECT_TRUE(RingInput(3));
  EXPECT_DOUBLE_EQ(engine.scene.At("obj_researchplace1_round_3").angle, game::Researchplace1Board::Angle(5));
}

// Quitting during the win animation loses nothing: the winning detail is saved as it is found, and opening the
// zone after the load finishes the win.
TEST_F(PuzzleTest, AWinInterruptedByAQuitIsFinishedWhenTheZoneOpensAgain) {
  UseScanner();
  game.subroom.Zone("zz_researchplace1")->Skip();
  Advance(2.1);
  ASSERT_EQ(entry()["stage"], 2);
  for (int i = 1; i <= 4; ++i) {
    TapAt("obj_researchplace1_item_" + std::to_string(i));
    Advance(0.31);
  }
  TapAt("obj_researchplace1_item_5");
  EXPECT_EQ(entry()["items"], (Json{true, true, true, true, true}));
  Advance(1.0);  // the game ends in the middle of the win animation
  ASSERT_FALSE(Done("win_researchplace1"));
  Reload();
  EXPECT_TRUE(Has("obj_researchplace1_mmg"));
  EXPECT_EQ(Alpha("obj_researchplace1_mmg_stage_1"), 0);
  EXPECT_EQ(Alpha("spr_researchplace1_item_5"), 1);
  OpenZone("researchplace1");
  Advance(2.51);
  EXPECT_TRUE(Done("win_researchplace1"));
  EXPECT_FALSE(Has("obj_researchplace1_mmg"));
}

TEST_F(PuzzleTest, SkipLeadsFromTheRingsToTheDetailsAndFromTheDetailsToTheWin) {
  UseScanner();
  auto* zone = game.subroom.Zone("zz_researchplace1");
  zone->Skip();
  EXPECT_TRUE(Locked());
  Advance(0.51);
  EXPECT_NEAR(engine.scene.At("obj_researchplace1_round_2").angle, -6.28, 1e-9);
  Advance(1.6);
  EXPECT_FALSE(Locked());
  EXPECT_EQ(room().board().stage(), 2);
  EXPECT_FALSE(Done("win_researchplace1"));
  EXPECT_EQ(entry()["rounds"], (Json{4, 2, 5, 1}));  // a skip changes no values
  TapAt("obj_researchplace1_item_2");
  Advance(0.31);
  zone->Reset();
  EXPECT_EQ(entry()["items"], (Json{false, false, false, false, false}));
  EXPECT_EQ(room().board().stage(), 2);
  EXPECT_EQ(Alpha("spr_researchplace1_item_2"), 0);
  zone->Skip();
  Advance(1.01);
  EXPECT_EQ(Alpha("spr_researchplace1_item_4"), 1);
  Advance(2.51);
  EXPECT_TRUE(Done("win_researchplace1"));
  // Once won the zone's puzzle callbacks do nothing.
  EXPECT_FALSE(Info().has_value());
}

}  // namespace
}  // namespace curio::test
