// The other store: a walk through the room by the hint with a save and load after every step, the printer and
// the chest's lock played through their controls on the way; the register, the witch and the doll in any order;
// the printer's win handing its prizes out free of charge; the chest's second prize recorded and charged at its
// tap, its gate gone and the ride played again after a quit; the note's hint area taken with the spring; the
// printer's reset at twelve layers, its skip, its reload; and nothing under the caption band or the HUD.
#include "game/levels/levelext/rm_anotherstore4/stencil_printer.hpp"
#include "tests/game/levels/levelext/roomsext_fixture.hpp"
#include "tests/support/caption_band.hpp"

namespace curio::test {
namespace {

using engine::Json;
constexpr const char* kAnotherstore4Room = "rm_anotherstore4";
constexpr const char* kAnotherstore4Doll = "zz_mechanicaldoll4";
constexpr const char* kAnotherstore4Chest = "zz_forgedchest4";
constexpr const char* kAnotherstore4Showcase = "zz_exhibitshowcase4";
constexpr const char* kAnotherstore4Ride = "vid_anotherstore4_returnbymotorbike4";
constexpr const char* kAnotherstore4Handle = "obj_mechanicaldoll4_slider_dragobj";
const std::vector<std::string> kAnotherstore4Parts = {kAnotherstore4Room, kAnotherstore4Showcase, kAnotherstore4Chest,
                                                      kAnotherstore4Doll};
// The lady's house gives these items before their uses here.
const char* const kAnotherstore4Brought[] = {"cashregisterbutton4", "witchsbroom4", "brassgear4", "witchscauldron4"};

class Anotherstore4 : public LevelextRooms {
 protected:
  void StandIns() override {
    LevelextRooms::StandIns();
    Brought();
  }
  void Brought() {
    for (const char* x : kAnotherstore4Brought) {
      const std::string item = std::string("inv_") + x;
      if (Done(std::string("get_") + x) && !Done(std::string("use_") + x) && !Holds(item))
        game.int_.InventoryItemAdd(item, "", "", nullptr);
    }
  }
  // A save at the room's first steps: the lady's house has given its items, the cauldron included.
  void EnterAtFirstVisit() {
    DoneBefore("get_collect_4_2");
    Mark({"get_witchscauldron4"});
    EnterRoom(kAnotherstore4Room);
    Advance(2);
  }
  // Every row of the room before `event` done, as a player who got there has them.
  void EnterBefore(const std::string& event) {
    DoneBefore(event);
    Mark({"get_witchscauldron4"});
    EnterRoom(kAnotherstore4Room);
    Advance(2);
  }
  std::string Hinted(const std::string& event) { return game.rules.hint[event].value("clk_obj", ""); }
  bool Riding() { return engine.video.Playing(kAnotherstore4Ride); }
  void RideEnds() {
    for (int i = 0; i < 100 && Riding(); ++i) Advance(0.5);
    Advance(1.2);
  }
  // The slider pushed in by the finger: its handle dragged to the point `x` right of the panel's middle.
  Json PushSlider(double x) {
    const engine::Rect r = engine.scene.ScreenRect(engine.scene.At(kAnotherstore4Handle), true);
    const engine::Rect zone = engine.scene.ScreenRect(engine.scene.At(kAnotherstore4Doll), true);
    return engine.input.DragDrop(kAnotherstore4Handle, zone.cx() + x, r.cy());
  }
  // Plays the printer by its hint's controls until it is won.
  void PlayPrinterByHint() {
    for (int i = 0; i < 120 && !Done("win_mechanicaldoll4"); ++i) {
      const std::string target = Hinted("win_mechanicaldoll4");
      if (target == kAnotherstore4Handle)
        PushSlider(engine.scene.At("spr_mechanicaldoll4_slider").x > -50 ? -120 : -10);
      else
        ASSERT_EQ(TapAt(target), target);
      Advance(3);
      for (int j = 0; j < 10 && ui.locked; ++j) Advance(0.5);
    }
    ASSERT_TRUE(Done("win_mechanicaldoll4"));
  }
  void PlayLockByHint() {
    for (int i = 0; i < 10 && !Done("win_forgedchest4"); ++i) {
      const std::string target = Hinted("win_forgedchest4");
      ASSERT_EQ(TapAt(target), target);
      Advance(0.5);
      for (int j = 0; j < 10 && ui.locked; ++j) Advance(0.5);
    }
    Advance(3);
    ASSERT_TRUE(Done("win_forgedchest4"));
  }
  void Act(const std::string& event, const Json& h) {
    GoToHinted(event, h);
    if (HasFatalFailure()) return;
    if (event == "win_mechanicaldoll4") {
      PlayPrinterByHint();
    } else if (event == "win_forgedchest4") {
      PlayLockByHint();
    } else if (event == "get_brassspring4") {
      // The note opens; the spring lies on it.
      TapHinted(event, h);
      Advance(1);
      ASSERT_EQ(TapAt("spr_exhibitshowcase4_brassspring4"), kNoteShield);
    } else if (h["type"] == "use") {
      UseHinted(event, h);
    } else {
      TapHinted(event, h);
    }
    Advance(4);
  }
  void Walk(const std::string& until) {
    WalkByHint(kAnotherstore4Room, kAnotherstore4Parts, until,
               [this](const std::string& e, const Json& h) { Act(e, h); });
  }
};

// The hint leads from the first visit through the paints, the register, the witch and the doll to the printer,
// whose controls its hint points at in turn, then the essence drawing into the chest and its lock; each target
// takes the player's input then, and every save loads the same scene.
TEST_F(Anotherstore4, TheHintWalksTheRoomThroughBothPuzzlesAndEverySaveLoadsTheSameScene) {
  EnterAtFirstVisit();
  EXPECT_EQ(game.room.GetCurrent(), kAnotherstore4Room);
  EXPECT_TRUE(Done("opn_anotherstore4"));
  Walk("get_bamboocane4");
  if (HasFatalFailure()) return;
  EXPECT_TRUE(Done("win_forgedchest4"));
  EXPECT_TRUE(Holds("inv_magicalsymbol4"));
  // The third part came from the lady's house.
  EXPECT_EQ(engine.scene.At("txt_inv_magicalsymbol4_count").text, "4/5");
  // The seal remover went on to Ladya's house, whose step comes before the chest's.
  EXPECT_TRUE(Done("use_sealremover4"));
  EXPECT_FALSE(Holds("inv_sealremover4"));
  EXPECT_TRUE(Holds("inv_gravitystone4"));
  for (const char* gate : {"gzz_anotherstore4_mechanicaldoll4"}) EXPECT_FALSE(Has(gate)) << gate;
  // The screensaver piece is still there, so the showcase stays.
  EXPECT_TRUE(Has("gzz_anotherstore4_exhibitshowcase4"));
  EXPECT_TRUE(Takes("spr_forgedchest4_bamboocane4"));
  EXPECT_TRUE(Takes("spr_forgedchest4_essenceofpurity4"));
}

// The chest's second prize is recorded and charged at its tap, before the ride: its zone test removes the gate,
// and a quit during the ride offers the prize no second time; the ride plays again on the next entry.
TEST_F(Anotherstore4, TheChestsSecondPrizeIsRecordedAndChargedOnceAndAQuitReplaysOnlyTheRide) {
  EnterBefore("get_bamboocane4");
  Zone(kAnotherstore4Chest);
  ASSERT_EQ(TapAt("spr_forgedchest4_bamboocane4"), "spr_forgedchest4_bamboocane4");
  Advance(1);
  EXPECT_FALSE(Riding());
  gates.clear();
  ASSERT_EQ(TapAt("spr_forgedchest4_essenceofpurity4"), "spr_forgedchest4_essenceofpurity4");
  EXPECT_EQ(gates, std::vector<std::string>{"get"});
  EXPECT_TRUE(Done("get_essenceofpurity4"));
  EXPECT_TRUE(Holds("inv_essenceofpurity4"));
  Advance(1);
  EXPECT_TRUE(Riding());
  EXPECT_FALSE(Has("gzz_anotherstore4_forgedchest4"));
  EXPECT_EQ(game.cmn.current_zz, "");
  // The game stops during the ride.
  gates.clear();
  Reload();
  Advance(1);
  EXPECT_TRUE(Riding());
  EXPECT_TRUE(gates.empty());
  EXPECT_TRUE(Done("get_essenceofpurity4"));
  EXPECT_FALSE(Has("gzz_anotherstore4_forgedchest4"));
  // The ride locks the lady's house and the store on the map and opens the rooms it leads back to.
  std::vector<std::string> locks;
  game.int_.LockRoomMap = [&locks](const std::string& room, const Json& value) {
    locks.push_back(room + "=" + value.dump());
  };
  RideEnds();
  EXPECT_EQ(locks, (std::vector<std::string>{"ladyashouse4=1", "anotherstore4=1", "worldshall4=0", "storagecontrol4=0",
                                             "anothersource4=0"}));
  EXPECT_TRUE(Done("see_anotherstore4_returnbymotorbike4"));
  EXPECT_EQ(game.room.GetCurrent(), "rm_anothersource4");
  EXPECT_EQ(engine.scene.At(kAnotherstore4Room).r, 0);
}

// The spring lies on the showcase's note: taking it takes the close-up's hint area too, so the hint does not
// point at the empty place.
TEST_F(Anotherstore4, TakingTheSpringTakesTheHintAreaOfTheOpenNote) {
  EnterAtFirstVisit();
  EXPECT_EQ(game.rules.hint["get_brassspring4"]["get_obj"], "spr_exhibitshowcase4_note");
  Zone(kAnotherstore4Showcase);
  ASSERT_EQ(TapAt("spr_exhibitshowcase4_note"), "spr_exhibitshowcase4_note");
  Advance(1);
  EXPECT_TRUE(Has("obj_exhibitshowcase4_note_big_hint"));
  ASSERT_EQ(TapAt("spr_exhibitshowcase4_brassspring4"), kNoteShield);
  Advance(1);
  EXPECT_TRUE(Done("get_brassspring4"));
  EXPECT_FALSE(Has("obj_exhibitshowcase4_note_big_hint"));
}

// The printer's win hands out the drawing and the fourth symbol part on the player's behalf: no gate is asked,
// and a gate that would refuse changes nothing.
TEST_F(Anotherstore4, ThePrintersPrizesCostNothingEvenWhereTheGateWouldRefuse) {
  EnterBefore("win_mechanicaldoll4");
  Mark({"win_mechanicaldoll4"});
  track()["win_mechanicaldoll4"] = Json{{"done", 0}, {"start", 1}};
  Reload();
  Zone(kAnotherstore4Doll);
  refuse = true;
  gates.clear();
  game.subroom.Zone(kAnotherstore4Doll)->Skip();
  Advance(3);
  EXPECT_TRUE(Done("win_mechanicaldoll4"));
  EXPECT_TRUE(Done("get_essencedrawing4"));
  EXPECT_TRUE(Done("get_magicalsymbol4_4"));
  EXPECT_TRUE(Holds("inv_essencedrawing4"));
  EXPECT_TRUE(gates.empty());
}

// The register opens after its button and the piastre in either order, the witch brews after her cauldron and
// broom in either order; after one of each only that part's picture stands.
TEST_F(Anotherstore4, TheRegisterAndTheWitchFinishAfterBothOfTheirPartsInEitherOrder) {
  const std::pair<const char*, const char*> orders[] = {{"cashregisterbutton4", "silverpiaster4"},
                                                        {"silverpiaster4", "cashregisterbutton4"},
                                                        {"witchscauldron4", "witchsbroom4"},
                                                        {"witchsbroom4", "witchscauldron4"}};
  for (const auto& [first, second] : orders) {
    SCOPED_TRACE(first);
    SetUp();
    EnterBefore("use_silverpiaster4");
    Mark({"use_witchsbroom4"});
    track()["use_witchsbroom4"] = Json{{"done", 0}, {"start", 0}};
    Reload();
    if (!Holds("inv_silverpiaster4")) game.int_.InventoryItemAdd("inv_silverpiaster4", "", "", nullptr);
    Zone(kAnotherstore4Showcase);
    const bool register_part = std::string(first).find("witch") == std::string::npos;
    ASSERT_EQ(DropOn("inv_" + std::string(first), "obj_exhibitshowcase4_use_" + std::string(first)), Json(true));
    Advance(4);
    EXPECT_TRUE(Done("use_" + std::string(first)));
    if (register_part) {
      EXPECT_FALSE(Takes("spr_exhibitshowcase4_sealremover4"));
      EXPECT_EQ(game::ParkedFrame(engine, "anm_exhibitshowcase4_use_" + std::string(first)), 800);
    } else {
      EXPECT_FALSE(Takes("spr_exhibitshowcase4_windinglever4"));
    }
    ASSERT_EQ(DropOn("inv_" + std::string(second), "obj_exhibitshowcase4_use_" + std::string(second)), Json(true));
    Advance(6);
    EXPECT_TRUE(Done("use_" + std::string(second)));
    EXPECT_FALSE(ui.locked);
    if (register_part) {
      EXPECT_TRUE(Takes("spr_exhibitshowcase4_sealremover4"));
      EXPECT_TRUE(Takes("spr_exhibitshowcase4_magicalsymbol4_2"));
      EXPECT_FALSE(Has("anm_exhibitshowcase4_cashregister_idle"));
      EXPECT_DOUBLE_EQ(Alpha("spr_anotherstore4_exhibitshowcase4_box_open"), 1);
    } else {
      EXPECT_TRUE(Takes("spr_exhibitshowcase4_windinglever4"));
      EXPECT_TRUE(Takes("spr_exhibitshowcase4_gravitystone4"));
      EXPECT_EQ(engine.scene.At("anm_exhibitshowcase4_fire").parent->name, "anm_exhibitshowcase4_witch_static");
      EXPECT_DOUBLE_EQ(Alpha("anm_anotherstore4_exhibitshowcase4_magic"), 1);
    }
  }
}

// Whichever of the gear, the spring and the lever comes last opens the doll, fades the printer's panel in and
// starts the printer once the panel stands; the first two end right after their own animations.
TEST_F(Anotherstore4, TheLastOfTheDollsThreePartsOpensItOntoThePrinterInAnyOrder) {
  const std::vector<std::string> orders[] = {{"brassgear4", "brassspring4", "windinglever4"},
                                             {"windinglever4", "brassgear4", "brassspring4"},
                                             {"brassspring4", "windinglever4", "brassgear4"}};
  for (const auto& order : orders) {
    SCOPED_TRACE(order.back());
    SetUp();
    EnterBefore("use_windinglever4");
    for (const char* e : {"use_brassgear4", "use_brassspring4"}) track()[e] = Json{{"done", 0}, {"start", 0}};
    Reload();
    for (const auto& x : order)
      if (!Holds("inv_" + x)) game.int_.InventoryItemAdd("inv_" + x, "", "", nullptr);
    Zone(kAnotherstore4Doll);
    for (size_t i = 0; i < order.size(); ++i) {
      const std::string use = "use_" + order[i];
      ASSERT_EQ(DropOn("inv_" + order[i], "obj_mechanicaldoll4_use_" + order[i]), Json(true)) << use;
      EXPECT_EQ(engine.scene.At("anm_mechanicaldoll4_use_" + order[i]).z, 22);
      const bool last = i + 1 == order.size();
      for (int t = 0; t < 200 && !Done(use); ++t) {
        Advance(0.05);
        if (last && !Done(use)) {
          EXPECT_FALSE(game.cmn.IsEventStart("win_mechanicaldoll4"));
        }
      }
      ASSERT_TRUE(Done(use));
      if (!last) {
        EXPECT_FALSE(engine.scene.At("obj_mechanicaldoll4_mmg").visible);
        EXPECT_FALSE(game.cmn.IsEventStart("win_mechanicaldoll4"));
        continue;
      }
      // The panel has faded in fully by the time the use ends and the printer starts.
      EXPECT_DOUBLE_EQ(Alpha("obj_mechanicaldoll4_mmg"), 1);
      EXPECT_TRUE(Takes("obj_mechanicaldoll4_mmg"));
      EXPECT_TRUE(game.cmn.IsEventStart("win_mechanicaldoll4"));
      EXPECT_EQ(track()["win_mechanicaldoll4"]["canvas"], Json::array());
      EXPECT_EQ(track()["win_mechanicaldoll4"]["image_idx"], 3);
      EXPECT_FALSE(Takes("obj_mechanicaldoll4_background"));
    }
  }
}

// A doll part dropped on the doll's gate with no zone open opens the zone as a free zone and stays in the strip;
// dropped anywhere else it does nothing.
TEST_F(Anotherstore4, ADollPartOnTheDollsGateOpensTheZoneAndStaysInTheStrip) {
  EnterBefore("use_brassgear4");
  ASSERT_TRUE(Holds("inv_brassgear4"));
  EXPECT_EQ(DropOn("inv_brassgear4", "gzz_anotherstore4_forgedchest4"), Json(false));
  EXPECT_EQ(DropOn("inv_brassgear4", "gzz_anotherstore4_mechanicaldoll4"), Json(true));
  Advance(1);
  EXPECT_EQ(game.cmn.current_zz, kAnotherstore4Doll);
  EXPECT_TRUE(Holds("inv_brassgear4"));
  EXPECT_FALSE(Done("use_brassgear4"));
}

// Pickups that come with another take it first or after; none of the companions is charged.
TEST_F(Anotherstore4, CompanionPickupsComeTogetherAndOnlyTheTappedOneIsCharged) {
  struct Case {
    const char* before;
    const char* zone;
    const char* tapped;
    std::vector<std::string> taken;
    std::vector<std::string> gates;
  };
  const Case cases[] = {
      {"get_windinglever4", kAnotherstore4Showcase, "windinglever4", {"windinglever4", "gravitystone4"}, {}},
      {"get_windinglever4", kAnotherstore4Showcase, "gravitystone4", {"gravitystone4", "windinglever4"}, {}},
      {"get_magicalsymbol4_2", kAnotherstore4Showcase, "sealremover4", {"magicalsymbol4_2", "sealremover4"}, {"get"}},
      {"get_magicalsymbol4_1", kAnotherstore4Doll, "silverpiaster4", {"magicalsymbol4_1", "silverpiaster4"}, {"get"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tapped);
    SetUp();
    EnterBefore(c.before);
    Zone(c.zone);
    gates.clear();
    const std::string sprite = "spr_" + std::string(c.zone).substr(3) + "_" + c.tapped;
    ASSERT_EQ(TapAt(sprite), sprite);
    Advance(1);
    for (const auto& x : c.taken) EXPECT_TRUE(Done("get_" + x)) << x;
    EXPECT_EQ(gates, c.gates);
  }
}

// The essence drawing on the chest takes the paints first when they were never picked up; the lock starts after
// the drawing's end.
TEST_F(Anotherstore4, TheEssenceDrawingTakesThePaintsFirstAndStartsTheLock) {
  EnterBefore("use_essencedrawing4");
  track()["get_magicalpaints4"] = Json{{"done", 0}, {"start", 0}};
  Reload();
  ASSERT_TRUE(Holds("inv_essencedrawing4"));
  Zone(kAnotherstore4Chest);
  ASSERT_EQ(DropOn("inv_essencedrawing4", "obj_forgedchest4_use_essencedrawing4"), Json(true));
  EXPECT_TRUE(Done("get_magicalpaints4"));
  EXPECT_TRUE(Holds("inv_magicalpaints4"));
  EXPECT_FALSE(game.cmn.IsEventStart("win_forgedchest4"));
  Advance(4);
  EXPECT_TRUE(Done("use_essencedrawing4"));
  EXPECT_TRUE(game.cmn.IsEventStart("win_forgedchest4"));
  EXPECT_EQ(track()["win_forgedchest4"]["value"], Json::array({2, 3, 2}));
  EXPECT_EQ(Hinted("win_forgedchest4"), "obj_forgedchest4_button_1");
  EXPECT_TRUE(Takes("obj_forgedchest4_button_1"));
}

// The lock keeps each click but the winning one; a load shows the pictures as saved, and after the win in state 1
// with the buttons gone.
TEST_F(Anotherstore4, TheLockComesBackAsLeftAndAfterItsWinShowsTheSolvedPictures) {
  EnterBefore("win_forgedchest4");
  Mark({"win_forgedchest4"});
  track()["win_forgedchest4"] = Json{{"done", 0}, {"start", 1}, {"value", {2, 3, 2}}};
  Reload();
  Zone(kAnotherstore4Chest);
  for (int b : {1, 2, 3}) {
    ASSERT_EQ(TapAt("obj_forgedchest4_button_" + std::to_string(b)), "obj_forgedchest4_button_" + std::to_string(b));
    Advance(0.5);
  }
  EXPECT_EQ(track()["win_forgedchest4"]["value"], Json::array({3, 1, 3}));
  EXPECT_EQ(Hinted("win_forgedchest4"), "obj_forgedchest4_button_1");
  CloseZone();
  Reload();
  EXPECT_EQ(engine.scene.At("spr_forgedchest4_item_1").picture,
            "assets/levels/levelext/rm_anotherstore4/zz_forgedchest4/layers/item1_3");
  Zone(kAnotherstore4Chest);
  for (int b : {1, 3}) {
    ASSERT_EQ(TapAt("obj_forgedchest4_button_" + std::to_string(b)), "obj_forgedchest4_button_" + std::to_string(b));
    Advance(0.5);
  }
  // The winning click is not written on its own: the open animation runs, then the win saves the solution.
  EXPECT_EQ(track()["win_forgedchest4"]["value"], Json::array({1, 1, 3}));
  Advance(4);
  EXPECT_TRUE(Done("win_forgedchest4"));
  EXPECT_EQ(track()["win_forgedchest4"]["value"], Json::array({1, 1, 1}));
  EXPECT_TRUE(Takes("spr_forgedchest4_bamboocane4"));
  CloseZone();
  Reload();
  EXPECT_FALSE(Has("obj_forgedchest4_buttons"));
  for (int i = 1; i <= 3; ++i)
    EXPECT_EQ(engine.scene.At("spr_forgedchest4_item_" + std::to_string(i)).picture,
              "assets/levels/levelext/rm_anotherstore4/zz_forgedchest4/layers/item" + std::to_string(i) + "_1");
  EXPECT_TRUE(Takes("spr_forgedchest4_essenceofpurity4"));
}

// The printer in a running game: a slider let go at -50 loads nothing and at -49 loads the paper, a loaded paper
// refuses stencils, a twelfth layer resets the canvas, a reload keeps page, stencil, colour and canvas with the
// paper out, and the skip from seven layers plays the win.
class Anotherstore4Printer : public Anotherstore4 {
 protected:
  void SetUp() override {
    Anotherstore4::SetUp();
    EnterBefore("win_mechanicaldoll4");
    track()["win_mechanicaldoll4"] = Json{{"done", 0}, {"start", 1}};
    StencilPrinter().Save(track()["win_mechanicaldoll4"]);
    Reload();
    Zone(kAnotherstore4Doll);
  }
  using StencilPrinter = game::StencilPrinter;
  void Print(int stencil, const char* color) {
    const int page = StencilPrinter::PageOf(stencil);
    for (int i = 0; i < 4 && track()["win_mechanicaldoll4"]["selector_panel_idx"] != page; ++i) {
      const bool up = track()["win_mechanicaldoll4"]["selector_panel_idx"].get<int>() < page;
      TapAt(std::string("spr_mechanicaldoll4_selector_button_") + (up ? "up" : "down"));
      Advance(0.5);
    }
    TapAt("spr_mechanicaldoll4_selector_button" + std::to_string(stencil));
    Advance(0.5);
    TapAt("obj_mechanicaldoll4_color_" + std::string(color));
    Advance(0.5);
    PushSlider(-10);
    Advance(0.5);
    ASSERT_EQ(TapAt("spr_mechanicaldoll4_printer_button"), "spr_mechanicaldoll4_printer_button");
    Advance(3);
  }
  size_t Layers() { return track()["win_mechanicaldoll4"]["canvas"].size(); }
};

TEST_F(Anotherstore4Printer, TheSliderLoadsOnlyPastMinusFiftyAndALoadedPaperRefusesStencils) {
  PushSlider(-50);
  Advance(0.5);
  EXPECT_DOUBLE_EQ(engine.scene.At("spr_mechanicaldoll4_slider").x, -50);
  TapAt("spr_mechanicaldoll4_printer_button");
  Advance(3);
  EXPECT_EQ(Layers(), 0u);
  PushSlider(-49);
  EXPECT_TRUE(ui.locked);
  Advance(0.5);
  EXPECT_DOUBLE_EQ(engine.scene.At("spr_mechanicaldoll4_slider").x, 0);
  EXPECT_DOUBLE_EQ(engine.scene.At("obj_mechanicaldoll4_pattern").x, 130);
  TapAt("spr_mechanicaldoll4_selector_button1");
  Advance(0.5);
  EXPECT_EQ(track()["win_mechanicaldoll4"]["image_idx"], 3);
  EXPECT_EQ(Hinted("win_mechanicaldoll4"), kAnotherstore4Handle);
  TapAt("spr_mechanicaldoll4_printer_button");
  Advance(3);
  EXPECT_EQ(track()["win_mechanicaldoll4"]["canvas"], Json::parse(R"([[3, "grey"]])"));
  EXPECT_DOUBLE_EQ(engine.scene.At("spr_mechanicaldoll4_slider").x, -180);
}

TEST_F(Anotherstore4Printer, ATwelfthLayerResetsTheCanvasAndTheSevenBeforeItCannotWin) {
  for (int n = 1; n <= 7; ++n) {
    Print(n, n == 1 ? "pink" : "blue");
    if (HasFatalFailure()) return;
  }
  EXPECT_EQ(Layers(), 7u);
  EXPECT_EQ(Hinted("win_mechanicaldoll4"), "obj_mechanicaldoll4_canvas_layers");
  // Reprints keep seven layers; only new stencils bring the twelfth.
  Print(2, "blue");
  EXPECT_EQ(Layers(), 7u);
  for (int n = 8; n <= 12; ++n) {
    Print(n, "grey");
    if (HasFatalFailure()) return;
  }
  Advance(1);
  const Json& entry = track()["win_mechanicaldoll4"];
  EXPECT_EQ(entry["canvas"], Json::array());
  EXPECT_EQ(entry["selector_panel_idx"], 1);
  EXPECT_EQ(entry["image_idx"], 3);
  EXPECT_EQ(entry["current_color_idx"], 1);
  EXPECT_DOUBLE_EQ(engine.scene.At("spr_mechanicaldoll4_slider").x, -180);
  EXPECT_EQ(engine.scene.At("spr_mechanicaldoll4_canvas_image1").parent->name, "obj_mechanicaldoll4_canvas_storage");
  EXPECT_FALSE(Done("win_mechanicaldoll4"));
}

TEST_F(Anotherstore4Printer, AReloadKeepsTheCanvasWithThePaperOutAndTheSkipFromSevenLayersWins) {
  Print(1, "pink");
  Print(5, "red");
  if (HasFatalFailure()) return;
  PushSlider(-10);
  Advance(0.5);
  const Json saved = track()["win_mechanicaldoll4"];
  CloseZone();
  Reload();
  Zone(kAnotherstore4Doll);
  EXPECT_EQ(track()["win_mechanicaldoll4"]["canvas"], saved["canvas"]);
  EXPECT_EQ(engine.scene.At("spr_mechanicaldoll4_canvas_image2").parent->name, "obj_mechanicaldoll4_canvas_layer2");
  EXPECT_EQ(engine.scene.At("spr_mechanicaldoll4_canvas_image2").picture,
            "assets/levels/levelext/rm_anotherstore4/zz_mechanicaldoll4/layers/big_image_5");
  EXPECT_EQ(engine.scene.At("spr_mechanicaldoll4_printer_button_color").picture,
            "assets/levels/levelext/rm_anotherstore4/zz_mechanicaldoll4/layers/arrow_big_red");
  EXPECT_TRUE(Takes("obj_mechanicaldoll4_selector_page2"));
  // The paper is out: the printer does nothing.
  TapAt("spr_mechanicaldoll4_printer_button");
  Advance(3);
  EXPECT_EQ(Layers(), 2u);
  for (int n = 7; n <= 11; ++n) Print(n, "grey");
  if (HasFatalFailure()) return;
  EXPECT_EQ(Layers(), 7u);
  game.subroom.Zone(kAnotherstore4Doll)->Skip();
  Advance(3);
  EXPECT_TRUE(Done("win_mechanicaldoll4"));
  EXPECT_EQ(track()["win_mechanicaldoll4"]["selector_panel_idx"], 2);
  EXPECT_EQ(track()["win_mechanicaldoll4"]["image_idx"], 6);
  EXPECT_TRUE(Holds("inv_essencedrawing4"));
  EXPECT_FALSE(Has("obj_mechanicaldoll4_mmg"));
}

// The expedition's rebuild runs the room's handlers with every event done: the store stands finished, with the
// doll open and its panel gone, the chest open without its buttons, and neither the symbol's counter, the map
// nor the lock's saved state is touched.
TEST_F(Anotherstore4, TheExpeditionRebuildShowsTheStoreFinishedAndLeavesTheStorysStateAlone) {
  EnterAtFirstVisit();
  const std::string counter = engine.scene.At("txt_inv_magicalsymbol4_count").text;
  global()["currentprogress"] = "exp";
  game.prg.current = "exp";
  std::vector<std::string> locks;
  game.int_.LockRoomMap = [&locks](const std::string& room, const Json&) { locks.push_back(room); };
  {
    game::ScopedOverride<bool(const std::string&)> all_done(game.cmn.IsEventDone,
                                                            [](const std::string&) { return true; });
    for (const auto& r : game::LevelextProgressRows())
      if (r.owner == kAnotherstore4Room) game.cmn.CallEventHandler(r.event, kAnotherstore4Room);
  }
  Advance(2);
  EXPECT_TRUE(locks.empty());
  EXPECT_EQ(engine.scene.At("txt_inv_magicalsymbol4_count").text, counter);
  EXPECT_FALSE(Has("obj_mechanicaldoll4_mmg"));
  EXPECT_FALSE(Has("obj_forgedchest4_buttons"));
  EXPECT_DOUBLE_EQ(Alpha("anm_mechanicaldoll4_doll_open"), 1);
  EXPECT_DOUBLE_EQ(Alpha("spr_anotherstore4_forgedchest4_open"), 1);
  EXPECT_TRUE(Takes("anm_exhibitshowcase4_cashregister_open"));
  EXPECT_FALSE(track().contains("win_forgedchest4") && track()["win_forgedchest4"].contains("value"));
  EXPECT_FALSE(ui.locked);
}

TEST_F(Anotherstore4, NoObjectOfTheStoreLiesUnderTheCaptionBand) {
  const engine::Rect band = CaptionBand(engine);
  EnterAtFirstVisit();
  EXPECT_GT(ExpectNothingUnderCaptionBand(engine, kAnotherstore4Room, band), 20);
}

}  // namespace
}  // namespace curio::test
