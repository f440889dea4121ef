#include <sstream>

#include "app/console.hpp"
#include "app/host.hpp"
#include "game/shell/reach.hpp"
#include "support/fixture.hpp"

namespace curio::test {
namespace {

using app::Console;
using engine::Json;

class ConsoleTest : public EngineTest {
 protected:
  std::ostringstream out;
  Console console{engine, out, 0.1};
  std::vector<std::string> taps;

  // Runs a script; answers whether it ran through.
  bool Script(const std::string& text) {
    std::istringstream in(text);
    return console.Loop(in, false);
  }
  Console::Outcome Run(const std::string& line) {
    out.str("");
    return console.Run(line);
  }
};

TEST_F(ConsoleTest, TapByNameIsRefusedUnlessAFingerReachesTheObject) {
  MakeButton("btn_under", {0, 0, 100, 100}, taps);
  MakeButton("btn_hidden", {0, 0, 100, 100}, taps).visible = false;
  MakeButton("btn_noinput", {0, 0, 100, 100}, taps).input = false;
  MakeButton("btn_closed", {0, 0, 0, 0}, taps);
  Make("obj_parent", engine::Scene::kLevel, {200, 0, 100, 100}).input = false;
  MakeButton("btn_child", {200, 0, 50, 50}, taps, "obj_parent");
  Make("spr_plain", engine::Scene::kLevel, {0, 0, 100, 100});
  MakeButton("btn_cover", {0, 0, 100, 100}, taps).z = 20;  // over the whole of btn_under
  struct Case {
    const char* name;
    const char* why;
  } cases[] = {
      {"btn_missing", "there is no object btn_missing"},
      {"btn_hidden", "btn_hidden is hidden"},
      {"btn_noinput", "btn_noinput takes no input"},
      {"btn_closed", "btn_closed has no size on screen"},
      {"btn_child", "btn_child (its parent obj_parent) takes no input"},
      {"spr_plain", "spr_plain has nothing bound to a tap"},
      {"btn_under", "btn_under is covered by btn_cover"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Run(std::string("tap ") + c.name), Console::Outcome::Failed) << c.name;
    EXPECT_NE(out.str().find(c.why), std::string::npos) << out.str();
  }
  EXPECT_TRUE(taps.empty()) << "a refused tap reached " << taps.front();
  EXPECT_EQ(Run("tap btn_cover"), Console::Outcome::Ok);
  EXPECT_EQ(taps, std::vector<std::string>{"btn_cover"});
}

TEST_F(ConsoleTest, ATapOrDropGoesOnlyWhereAFingerCouldTouch) {
  // A close-up laid around (0, 0) puts its places off the screen.
  MakeButton("btn_off", {-300, -250, 100, 100}, taps);
  engine::Object& item = MakeButton("inv_key", {600, 600, 40, 40}, taps);
  item.drag = true;
  struct Case {
    const char* line;
    const char* why;
  } cases[] = {
      {"tap btn_off", "btn_off's tap point (-250,-200) lies off the screen"},
      {"tap -5 10", "the point (-5,10) lies off the screen"},
      {"tap 10 768", "the point (10,768) lies off the screen"},
      {"drop inv_key 1100 20", "the point (1100,20) lies off the screen"},
      {"drop inv_key btn_off", "btn_off's tap point (-250,-200) lies off the screen"},
      {"expect shown btn_off", "lies off the screen"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Run(c.line), Console::Outcome::Failed) << c.line;
    EXPECT_NE(out.str().find(c.why), std::string::npos) << out.str();
  }
  EXPECT_TRUE(taps.empty()) << "a refused tap reached " << taps.front();
  Run("shown");
  EXPECT_EQ(out.str().find("btn_off"), std::string::npos) << out.str();
}

// A window's part may hang outside its frame (the phone's coins panel over the top of the options window): a
// finger reaches it there, and so do shown, a tap by name and a drop on it.
TEST_F(ConsoleTest, WhatHangsOutsideItsWindowIsReachedWhereItLies) {
  Make("wnd_options", engine::Scene::kLevel, {300, 200, 400, 300});
  MakeButton("btn_panel", {580, 0, 80, 40}, taps, "wnd_options");
  Make("zz_box", engine::Scene::kLevel, {100, 100, 200, 200});
  Make("obj_place", "zz_box", {400, 100, 50, 50});
  engine::Object& item = MakeButton("inv_key", {600, 600, 40, 40}, taps);
  item.drag = true;
  EXPECT_EQ(Run("tap 600 20"), Console::Outcome::Ok);
  EXPECT_EQ(out.str(), "tap -> btn_panel\n");
  EXPECT_EQ(Run("tap btn_panel"), Console::Outcome::Ok);
  EXPECT_EQ(out.str(), "tap btn_panel -> btn_panel\n");
  EXPECT_EQ(taps, (std::vector<std::string>{"btn_panel", "btn_panel"}));
  Run("shown");
  EXPECT_NE(out.str().find("btn_panel [580,0 80x40]\n"), std::string::npos) << out.str();
  EXPECT_EQ(Run("drop inv_key obj_place"), Console::Outcome::Ok) << out.str();
  // A place whose centre lies beyond the screen's edge takes the drop on its part on the screen.
  Make("obj_edge", engine::Scene::kLevel, {1000, 300, 60, 40});
  std::vector<engine::Point> dropped;
  engine.scene.Bind("inv_key", engine::Trigger::Drop, engine::Handler([&dropped](const engine::PointerEvent& ev) {
                      dropped.push_back({ev.x, ev.y});
                      return Json();
                    }));
  EXPECT_EQ(Run("drop inv_key obj_edge"), Console::Outcome::Ok) << out.str();
  EXPECT_EQ(dropped, (std::vector<engine::Point>{{1012, 320}}));
}

TEST_F(ConsoleTest, ADropSaysWhetherItTookTheItem) {
  engine.transporter.BindBus();
  engine::Object& item = Make("inv_key", engine::Scene::kLevel, {600, 600, 40, 40});
  item.drag = true;
  Make("obj_lock", engine::Scene::kLevel, {100, 100, 50, 50});
  Make("obj_wall", engine::Scene::kLevel, {300, 100, 50, 50});
  Make("obj_strip", engine::Scene::kLevel, {600, 700, 40, 40});
  Make("obj_door", engine::Scene::kLevel, {500, 100, 50, 50});
  // The drop handler takes the key on the lock; on the door it answers yes and, the key having a use left, flies
  // it back to the strip as it does from anywhere else.
  engine.scene.Bind("inv_key", engine::Trigger::Drop, engine::Handler([this](const engine::PointerEvent& ev) {
                      if (engine.scene.ScreenRect(*Find("obj_lock")).Contains(ev.x, ev.y)) return Json();
                      const bool door = engine.scene.ScreenRect(*Find("obj_door")).Contains(ev.x, ev.y);
                      engine::Transporter::Flight back;
                      back.kind = engine::TransKind::CursorToInventory;
                      back.object = "inv_key";
                      back.target = "obj_strip";
                      engine.transporter.Fly(back);
                      return Json(door);
                    }));
  EXPECT_EQ(Run("drop inv_key obj_wall"), Console::Outcome::Ok);
  EXPECT_EQ(out.str(), "drop inv_key on obj_wall -> not taken: inv_key flies back to the inventory\n");
  Advance(1);
  EXPECT_EQ(Run("drop inv_key obj_lock"), Console::Outcome::Ok);
  EXPECT_EQ(out.str(), "drop inv_key on obj_lock -> taken\n");
  Advance(1);
  EXPECT_EQ(Run("drop inv_key 525 125"), Console::Outcome::Ok);
  EXPECT_EQ(out.str(), "drop inv_key -> taken; inv_key goes back to the inventory\n");
}

// A mini-game's piece is no inventory item: its handler's answer only says whether the game let go of it, so the
// drop tells what it did.
TEST_F(ConsoleTest, AGamePiecesDropTellsWhatItDid) {
  engine.transporter.BindBus();
  engine::Object& dropper = Make("spr_box_dropper", engine::Scene::kTransporter, {600, 600, 40, 40});
  dropper.drag = true;
  Make("spr_box_flask", engine::Scene::kLevel, {100, 100, 50, 50});
  Make("spr_box_fill", engine::Scene::kLevel, {100, 100, 50, 50});
  // Over the flask the dropper fills and stays on the pointer (the handler's no); elsewhere nothing happens.
  engine.scene.Bind("spr_box_dropper", engine::Trigger::Drop, engine::Handler([this](const engine::PointerEvent& ev) {
                      if (engine.scene.ScreenRect(*Find("spr_box_flask")).Contains(ev.x, ev.y)) {
                        Find("spr_box_fill")->picture = "box/fill_red";
                        engine.audio.Play(engine::Channel::Effects, "audio/aud_box_fill");
                      }
                      return Json(false);
                    }));
  EXPECT_EQ(Run("drop spr_box_dropper spr_box_flask"), Console::Outcome::Ok);
  EXPECT_EQ(out.str(),
            "drop spr_box_dropper on spr_box_flask -> done: changes spr_box_fill; plays audio/aud_box_fill; "
            "spr_box_dropper stays on the pointer\n");
  EXPECT_EQ(Run("drop spr_box_dropper 500 300"), Console::Outcome::Ok);
  EXPECT_EQ(out.str(), "drop spr_box_dropper -> nothing happens; spr_box_dropper stays on the pointer\n");
}

// What a piece's drop changed is told by name, in the order of the names, those gone last: an object made anew
// under a name that was there is told only when it looks otherwise, and what lies under the piece or on the
// developer panels is no part of the screen.
TEST_F(ConsoleTest, AGamePiecesDropTellsByNameWhatCameWentAndChanged) {
  engine.transporter.BindBus();
  engine::Object& dropper = Make("spr_box_dropper", engine::Scene::kTransporter, {600, 600, 40, 40});
  dropper.drag = true;
  for (const char* name : {"spr_box_same", "spr_box_gone", "spr_box_lid", "spr_box_label", "spr_box_again"})
    Make(name, engine::Scene::kLevel, {100, 100, 50, 50}).picture = "box/plain";
  engine.scene.Bind("spr_box_dropper", engine::Trigger::Drop, engine::Handler([this](const engine::PointerEvent&) {
                      engine.scene.Delete("spr_box_gone");
                      engine.scene.Delete("spr_box_same");
                      Make("spr_box_new", engine::Scene::kLevel, {0, 0, 10, 10});
                      Make("spr_box_same", engine::Scene::kLevel, {0, 0, 10, 10}).picture = "box/plain";
                      engine.scene.Delete("spr_box_again");
                      Make("spr_box_again", engine::Scene::kLevel, {0, 0, 10, 10}).picture = "box/open";
                      Find("spr_box_lid")->visible = false;
                      Find("spr_box_label")->text = "open";
                      Make("spr_box_drop_shadow", "spr_box_dropper", {0, 0, 10, 10});
                      Make("spr_box_panel_line", engine::Scene::kApplication, {0, 0, 10, 10});
                      return Json(false);
                    }));
  EXPECT_EQ(Run("drop spr_box_dropper 500 300"), Console::Outcome::Ok);
  EXPECT_EQ(out.str(),
            "drop spr_box_dropper -> done: changes spr_box_again, spr_box_label, spr_box_lid, spr_box_new and 1 more; "
            "spr_box_dropper stays on the pointer\n");
  // The next drop changes only what goes: told as gone.
  engine.scene.Bind("spr_box_dropper", engine::Trigger::Drop, engine::Handler([this](const engine::PointerEvent&) {
                      engine.scene.Delete("spr_box_same");
                      return Json(false);
                    }));
  EXPECT_EQ(Run("drop spr_box_dropper 500 300"), Console::Outcome::Ok);
  EXPECT_EQ(out.str(),
            "drop spr_box_dropper -> done: changes spr_box_same (gone); spr_box_dropper stays on the pointer\n");
}

// A finger's drag: what lies under the press is carried, held where the finger took it, and dropped where the
// finger lets go; anything else is pressed, slid over and released.
TEST_F(ConsoleTest, ADragCarriesWhatLiesUnderTheFinger) {
  engine::Object& knob = Make("spr_knob", engine::Scene::kLevel, {100, 100, 40, 40});
  knob.drag = true;
  std::vector<engine::Point> drops, moves, presses;
  // What the knob does on a press (a tool taken up) comes before the drag, as a finger presses before it moves.
  engine.scene.Bind("spr_knob", engine::Trigger::Down, engine::Handler([&](const engine::PointerEvent& ev) {
                      EXPECT_TRUE(moves.empty());
                      presses.push_back({ev.x, ev.y});
                      return Json();
                    }));
  engine.scene.Bind("spr_knob", engine::Trigger::Drop, engine::Handler([&drops](const engine::PointerEvent& ev) {
                      drops.push_back({ev.x, ev.y});
                      return Json();
                    }));
  // A knob turned about its centre needs the finger's points, not the centre's.
  engine.scene.Bind("spr_knob", engine::Trigger::DragStart, engine::Handler([&moves](const engine::PointerEvent& ev) {
                      moves.push_back({ev.x, ev.y});
                      return Json();
                    }));
  engine.scene.Bind("spr_knob", engine::Trigger::DragMove, engine::Handler([&moves](const engine::PointerEvent& ev) {
                      moves.push_back({ev.x, ev.y});
                      return Json();
                    }));
  std::vector<std::string> pressed, entered;
  MakeButton("btn_track", {400, 100, 200, 40}, pressed);
  MakeButton("btn_end", {700, 100, 40, 40}, taps);
  engine.scene.Bind("btn_end", engine::Trigger::Enter, engine::Handler([&entered](const engine::PointerEvent&) {
                      entered.push_back("btn_end");
                      return Json();
                    }));
  // Taken 10 to the left of its centre and 5 above, moved 20 right: the knob moves as the finger does, its
  // handlers meet the finger's points, and it is dropped where it then lies.
  EXPECT_EQ(Run("drag 110 115 130 115"), Console::Outcome::Ok);
  EXPECT_EQ(out.str(), "drag (110,115) -> (130,115): spr_knob -> nothing happens\n");
  const engine::Rect r = engine.scene.ScreenRect(knob, true);
  EXPECT_EQ((engine::Point{r.cx(), r.cy()}), (engine::Point{140, 120}));
  EXPECT_EQ(moves, (std::vector<engine::Point>{{110, 115}, {120, 115}, {130, 115}}));
  EXPECT_EQ(drops, (std::vector<engine::Point>{{130, 115}}));
  EXPECT_EQ(presses, (std::vector<engine::Point>{{110, 115}}));
  // A way that turns a corner: down, then right, the handlers meeting each stretch's points.
  moves.clear();
  drops.clear();
  EXPECT_EQ(Run("drag 130 115 130 135 150 135"), Console::Outcome::Ok);
  EXPECT_EQ(out.str(), "drag (130,115) -> (130,135) -> (150,135): spr_knob -> nothing happens\n");
  EXPECT_EQ(moves, (std::vector<engine::Point>{{130, 115}, {130, 125}, {130, 135}, {140, 135}, {150, 135}}));
  EXPECT_EQ(drops, (std::vector<engine::Point>{{150, 135}}));
  const engine::Rect turned = engine.scene.ScreenRect(knob, true);
  EXPECT_EQ((engine::Point{turned.cx(), turned.cy()}), (engine::Point{160, 140}));

  EXPECT_EQ(Run("drag 450 120 720 120"), Console::Outcome::Ok);
  EXPECT_EQ(out.str(), "drag (450,120) -> (720,120): pressed btn_track, let go at the end\n");
  EXPECT_EQ(pressed, std::vector<std::string>{"btn_track"});
  EXPECT_EQ(entered, std::vector<std::string>{"btn_end"});
  EXPECT_EQ(engine.input.Cursor(), (engine::Point{720, 120}));

  EXPECT_EQ(Run("drag 900 600 910 600"), Console::Outcome::Ok);
  EXPECT_EQ(out.str(), "drag (900,600) -> (910,600): nothing under the finger\n");
  EXPECT_EQ(Run("drag 10 10 10 800"), Console::Outcome::Failed);
  EXPECT_NE(out.str().find("the point (10,800) lies off the screen"), std::string::npos) << out.str();
  EXPECT_EQ(Run("drag 10 10 10"), Console::Outcome::Failed);
  EXPECT_EQ(Run("drag 10 10 20 20 30"), Console::Outcome::Failed);
}

// A press that picks a piece up from its stand hands it to the finger: the same drag carries it and lets it go,
// while a tap leaves it held for the next drag.
TEST_F(ConsoleTest, APiecePickedUpByAPressGoesWithTheFinger) {
  Make("spr_piece", engine::Scene::kLevel, {100, 100, 40, 40}).drag = true;
  std::vector<engine::Point> drops;
  int moves = 0;
  engine.scene.Bind("spr_piece", engine::Trigger::Drop, engine::Handler([&drops](const engine::PointerEvent& ev) {
                      drops.push_back({ev.x, ev.y});
                      return Json();
                    }));
  engine.scene.Bind("spr_piece", engine::Trigger::DragMove, engine::Handler([&moves](const engine::PointerEvent&) {
                      ++moves;
                      return Json();
                    }));
  Make("spr_stand", engine::Scene::kLevel, {500, 500, 60, 60});
  engine.scene.Bind("spr_stand", engine::Trigger::Down, engine::Handler([this](const engine::PointerEvent&) {
                      engine.input.Hold("spr_piece");
                      return Json();
                    }));
  EXPECT_EQ(Run("drag 530 530 630 530"), Console::Outcome::Ok);
  EXPECT_EQ(out.str().rfind("drag (530,530) -> (630,530): pressed spr_stand, which took up spr_piece -> ", 0), 0u)
      << out.str();
  EXPECT_EQ(engine.scene.At("spr_piece").x, 100);
  EXPECT_EQ(moves, 10);
  EXPECT_EQ(drops, (std::vector<engine::Point>{{630, 530}}));
  EXPECT_EQ(engine.input.Held(), "");

  EXPECT_EQ(Run("tap 530 530"), Console::Outcome::Ok);
  EXPECT_EQ(engine.scene.At("spr_piece").x, 100);
  EXPECT_EQ(drops.size(), 1u);
  // Without a press in progress nothing is held.
  engine.input.Hold("spr_piece");
  EXPECT_EQ(engine.input.Held(), "");
}

TEST_F(ConsoleTest, TreeShowsEveryRootWithWhatAPlayerSees) {
  Make("rm_hall", engine::Scene::kLevelInternal, {0, 0, 1024, 768});
  engine::Object& key = Make("spr_hall_key", "rm_hall", {10, 10, 20, 20});
  key.alpha = 0.5;
  key.picture = "rooms/hall/key";
  Make("zz_safe", engine::Scene::kRoomHub, {0, 0, 100, 100}).more.edit().sequence = "open";
  // A counter shows its key's text with its parameter filled in, as the screen does.
  engine::Object& counter = Make("txt_hall_count", "rm_hall", {0, 0, 100, 20});
  engine.strings.Set("str_hall_count", "Objects left to find: %param0%");
  counter.text_key = "str_hall_count";
  counter.more.edit().params[0] = "5";
  Run("tree");
  const std::string t = out.str();
  EXPECT_NE(t.find("room_hub"), std::string::npos) << t;
  EXPECT_NE(t.find("  zz_safe [0,0 100x100] frames=open\n"), std::string::npos) << t;
  EXPECT_NE(t.find("kelm_level_internal"), std::string::npos) << t;
  EXPECT_NE(t.find("    spr_hall_key [10,10 20x20] alpha=0.5 picture=rooms/hall/key\n"), std::string::npos) << t;
  EXPECT_NE(t.find("kelm_interface"), std::string::npos) << t;
  EXPECT_NE(t.find("txt_hall_count [0,0 100x20] text=str_hall_count \"Objects left to find: 5\"\n"), std::string::npos)
      << t;
}

TEST_F(ConsoleTest, ShownListsOnlyWhatATapReaches) {
  MakeButton("btn_under", {0, 0, 100, 100}, taps);
  MakeButton("btn_window", {0, 0, 200, 200}, taps).z = 5;  // a modal window over it
  MakeButton("btn_ok", {300, 0, 40, 20}, taps);
  MakeButton("btn_closed", {400, 0, 0, 0}, taps);
  MakeButton("btn_edge", {980, 700, 60, 100}, taps);  // partly off the screen: a finger has the rest
  Run("shown");
  EXPECT_EQ(out.str(), "btn_ok [300,0 40x20]\nbtn_edge [980,700 44x68]\nbtn_window [0,0 200x200]\n");
  EXPECT_EQ(Run("expect shown btn_ok"), Console::Outcome::Ok);
  EXPECT_EQ(Run("expect hidden btn_under"), Console::Outcome::Ok);
  EXPECT_EQ(Run("expect shown btn_closed"), Console::Outcome::Failed);
  EXPECT_EQ(Run("expect hidden btn_ok"), Console::Outcome::Failed);
}

// An object partly under another is reached where nothing covers it, whether what lies over it is smaller (an
// item on the strip) or sticks out from it (a notice passing over a pickup): shown gives its rectangle and what
// covers part of it, a tap by name goes to a part nothing covers, and one covered wholly is not reached.
TEST_F(ConsoleTest, AnObjectCoveredInPartIsReachedWhereNothingCoversIt) {
  MakeButton("spr_strip", {0, 700, 1024, 68}, taps, engine::Scene::kInterface);
  MakeButton("inv_item", {480, 702, 64, 64}, taps, engine::Scene::kInterface);
  MakeButton("btn_under", {600, 100, 40, 40}, taps);
  MakeButton("btn_over", {590, 90, 60, 60}, taps).z = 5;
  MakeButton("spr_pickup", {100, 100, 100, 100}, taps);
  MakeButton("spr_notice", {50, 50, 100, 100}, taps, engine::Scene::kInterface);
  Run("shown");
  EXPECT_EQ(out.str(),
            "spr_pickup [100,100 100x100] under spr_notice [100,100 50x50]\n"
            "btn_over [590,90 60x60]\n"
            "spr_strip [0,700 1024x68] under inv_item [480,702 64x64]\n"
            "inv_item [480,702 64x64]\nspr_notice [50,50 100x100]\n");
  struct Case {
    const char* line;
    const char* says;
  } cases[] = {
      {"tap spr_strip", "tap spr_strip -> spr_strip\n"},
      {"tap spr_pickup", "tap spr_pickup -> spr_pickup\n"},
      {"tap 120 120", "tap -> spr_notice\n"},
      {"tap 160 160", "tap -> spr_pickup\n"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Run(c.line), Console::Outcome::Ok) << c.line;
    EXPECT_EQ(out.str(), c.says) << c.line;
  }
  EXPECT_EQ(taps, (std::vector<std::string>{"spr_strip", "spr_pickup", "spr_notice", "spr_pickup"}));
  EXPECT_EQ(Run("tap btn_under"), Console::Outcome::Failed);
  EXPECT_NE(out.str().find("btn_under is covered by btn_over"), std::string::npos) << out.str();
}

// An enlarged note's shield takes every press and hands it on: to the note's own parts beneath it, else to the
// note, also where something of the interface lies between them. What lies under it elsewhere is not reached, and
// shown says where a press on the shield goes.
TEST_F(ConsoleTest, ACoverThatHandsPressesOnIsShownWithWhereItHandsThem) {
  MakeButton("spr_room_key", {100, 100, 40, 40}, taps);
  MakeButton("obj_note_big", {300, 200, 200, 200}, taps, engine::Scene::kInterface);
  MakeButton("obj_note_turn", {450, 350, 40, 40}, taps, "obj_note_big");
  MakeButton("btn_hud_corner", {280, 180, 40, 40}, taps, engine::Scene::kInterface).z = 3;
  MakeButton("btn_hud_turn", {460, 360, 40, 40}, taps, engine::Scene::kInterface).z = 3;
  engine::Object& shield = MakeButton("obj_shield", {0, 0, 1024, 768}, taps, engine::Scene::kInterface);
  shield.z = 5;  // over the note, the interface's buttons and the room
  shield.user = Json{{game::kHandsOn, {{"through", {"obj_note_big"}}, {"rest", "obj_note_big"}}}};
  // It hands each press on where its user data says, as the game's shield does.
  bool hands_on = true;
  engine.scene.Bind("obj_shield", engine::Trigger::Down,
                    engine::Handler([this, &hands_on](const engine::PointerEvent& ev) {
                      const engine::Object* to = game::HandedTo(engine, *Find("obj_shield"), {ev.x, ev.y});
                      if (hands_on && to) engine.scene.Fire(to->name, engine::Trigger::Down, ev.x, ev.y);
                      return Json();
                    }));
  Run("shown");
  EXPECT_EQ(out.str(),
            "obj_note_big [300,200 200x200] under obj_note_turn [450,350 40x40]\n"
            "obj_note_turn [450,350 40x40] under btn_hud_turn [460,360 30x30]\n"
            "obj_shield [0,0 1024x768] under obj_note_big [300,200 200x200], obj_note_turn [450,350 40x40] but not "
            "[460,360 30x30] -> obj_note_big\n");
  struct Case {
    const char* line;
    const char* says;
  } cases[] = {
      {"tap 120 120", "tap -> obj_note_big\n"},  // the room's key beneath the shield
      {"tap 310 210", "tap -> obj_note_big\n"},  // a button between the note and the shield
      {"tap 455 355", "tap -> obj_note_turn\n"},
      {"tap 480 380", "tap -> obj_note_big\n"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Run(c.line), Console::Outcome::Ok) << c.line;
    EXPECT_EQ(out.str(), c.says) << c.line;
  }
  // A shield that keeps the press it should hand on reads as what took it, beside the forecast.
  hands_on = false;
  EXPECT_EQ(Run("tap 120 120"), Console::Outcome::Ok);
  EXPECT_EQ(out.str(), "tap -> obj_shield (the reach rule foresaw obj_note_big)\n");
  hands_on = true;
  EXPECT_EQ(Run("tap spr_room_key"), Console::Outcome::Failed);
  // With the note gone the shield lets every press fall where it lies.
  Find("obj_note_big")->visible = false;
  Run("shown");
  EXPECT_EQ(out.str(), "spr_room_key [100,100 40x40]\nbtn_hud_corner [280,180 40x40]\nbtn_hud_turn [460,360 40x40]\n");
}

TEST_F(ConsoleTest, WrongArgumentsAreFailuresThatNameTheArgument) {
  struct Case {
    const char* line;
    const char* says;
  } cases[] = {
      {"key F1", "key: F1 is not a key code"},
      {"key 1e20", "key: 1e20 is not a key code"},
      {"key nan", "key: nan is not a key code"},
      {"key -1", "key: -1 is not a key code"},
      {"key 256", "key: 256 is not a key code"},
      {"key 2147483648", "key: 2147483648 is not a key code"},
      {"wait abc", "wait: abc is not a number"},
      {"wait inf", "wait: inf is not a number"},
      {"wait -5", "wait: -5 is not a number"},
      {"wait 1e400", "wait: 1e400 is not a number"},
      {"wait 86401", "wait: 86401 is not a number"},
      {"log -1", "log: -1 is not a number of lines"},
      {"log 1e3", "log: 1e3 is not a number"},
      {"tap 1 nan", "tap: y nan is not a finite number"},
      {"move inf 2", "move: x inf is not a finite number"},
      {"send Event_X {bad", "send: the fields {bad are not JSON"},
      {"tap", "tap: wrong arguments in \"tap\" (usage: tap <object> | tap <x> <y>)"},
      {"drag 1 2 3", "(usage: drag <x1> <y1> <x2> <y2> [<x3> <y3> ...])"},
      {"key alt 1 2", "(usage: key <code> | key alt <code>)"},
      {"wait", "(usage: wait <seconds>)"},
      {"shown now", "(usage: shown)"},
      {"frobnicate", "unknown command: frobnicate"},
      {"expect weather sunny", "expect: give room"},
      {"expect state /x {", "is not JSON"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Run(c.line), Console::Outcome::Failed) << c.line;
    EXPECT_NE(out.str().find(c.says), std::string::npos) << c.line << " said " << out.str();
  }
  // Nested as deep as the loaders refuse, typed JSON is no JSON either.
  const std::string deep = std::string(300, '[') + std::string(300, ']');
  EXPECT_EQ(Run("send Event_X " + deep), Console::Outcome::Failed);
  EXPECT_EQ(Run("expect state /x " + deep), Console::Outcome::Failed);
  EXPECT_NE(out.str().find("is not JSON"), std::string::npos) << out.str();
  EXPECT_EQ(console.Failures(), static_cast<int>(std::size(cases)) + 2);
  // What is in range runs.
  std::vector<int> keys;
  engine.bus.Subscribe(engine::msg::kKeyPressed, [&](const Json& f) { keys.push_back(f["key"].get<int>()); });
  EXPECT_EQ(Run("key 255"), Console::Outcome::Ok);
  EXPECT_EQ(Run("wait 2.5"), Console::Outcome::Ok);
  EXPECT_EQ(keys, std::vector<int>{255});
  EXPECT_DOUBLE_EQ(engine.clock.Now(), 2.5);
}

TEST_F(ConsoleTest, ExpectationsCompareTheStateAndTheLog) {
  engine.profiles.Global() = {{"gamemode", 2}, {"progress", {{"std", {{"common", {{"gamestart", true}}}}}}}};
  engine.log.Write("Level switch: the level \"level1\" is not there yet");
  EXPECT_EQ(Run("expect state gamemode 2"), Console::Outcome::Ok);
  EXPECT_EQ(Run("expect state /progress/std/common {\"gamestart\": true}"), Console::Outcome::Ok);
  EXPECT_EQ(Run("expect state /gamemode 3"), Console::Outcome::Failed);
  EXPECT_NE(out.str().find("expect state /gamemode 3: found 2"), std::string::npos) << out.str();
  EXPECT_EQ(Run("expect state /absent 1"), Console::Outcome::Failed);
  EXPECT_NE(out.str().find("found nothing"), std::string::npos);
  EXPECT_EQ(Run("expect log the level \"level1\" is not there"), Console::Outcome::Ok);
  EXPECT_EQ(Run("expect log level2"), Console::Outcome::Failed);
  EXPECT_EQ(Run("expect no-errors"), Console::Outcome::Ok);
  engine.log.Error("object not found: spr_x");
  EXPECT_EQ(Run("expect no-errors"), Console::Outcome::Failed);
  EXPECT_NE(out.str().find("1 error line(s), the first: Error:: object not found: spr_x"), std::string::npos);
}

TEST_F(ConsoleTest, ExpectCursorNamesTheShapeUpByNumberOrPicture) {
  EXPECT_EQ(Run("expect cursor none"), Console::Outcome::Failed);
  EXPECT_NE(out.str().find("expect cursor none: found no cursor set"), std::string::npos) << out.str();
  engine.cursor.Load(0, "", 0);
  engine.cursor.Load(6, "assets/interface/cursors/cursor_down", 14);
  engine.cursor.Set(6);
  EXPECT_EQ(Run("expect cursor cursor_down"), Console::Outcome::Ok);
  EXPECT_EQ(Run("expect cursor 6"), Console::Outcome::Ok);
  EXPECT_EQ(Run("expect cursor cursor_hand"), Console::Outcome::Failed);
  EXPECT_NE(out.str().find("expect cursor cursor_hand: found 6 cursor_down"), std::string::npos) << out.str();
  engine.cursor.Set(0);
  EXPECT_EQ(Run("expect cursor none"), Console::Outcome::Ok);
}

TEST_F(ConsoleTest, ExpectTextComparesWhatTheObjectShows) {
  engine.strings.Set("str_energy_left", "%param0% left");
  Make("txt_panel").text = "40";
  engine::Object& keyed = Make("txt_keyed");
  keyed.text_key = "str_energy_left";
  keyed.more.edit().params = {"3"};
  EXPECT_EQ(Run("expect text txt_panel 40"), Console::Outcome::Ok);
  EXPECT_EQ(Run("expect text txt_keyed 3 left"), Console::Outcome::Ok);
  EXPECT_EQ(Run("expect text txt_panel 4"), Console::Outcome::Failed);
  EXPECT_NE(out.str().find("expect text txt_panel 4: it shows \"40\""), std::string::npos) << out.str();
  EXPECT_EQ(Run("expect text txt_absent 40"), Console::Outcome::Failed);
  EXPECT_NE(out.str().find("there is no such object"), std::string::npos) << out.str();
}

// A game whose saves never reach the disk (a full disk) does not pass a script's check for errors.
TEST_F(ConsoleTest, NoErrorsFailsWhenASaveDidNotReachTheDisk) {
  engine.profiles.Add("Ann");
  engine.profiles.SetWriteFailure([](std::string_view) { return true; });
  engine.profiles.SaveAllInBackground();
  engine.profiles.Flush();
  EXPECT_FALSE(Script("wait 0.1\nexpect no-errors\n"));
  EXPECT_NE(out.str().find("line 2: expect no-errors: 1 error line(s), the first: Error:: Profiles: cannot save"),
            std::string::npos)
      << out.str();
}

TEST_F(ConsoleTest, AScriptStopsAtItsFirstFailureAndSaysWhichLine) {
  MakeButton("btn_a", {0, 0, 10, 10}, taps);
  EXPECT_FALSE(Script("# a comment\ntap btn_a\n\nexpect state /gamemode 1\ntap btn_a\n"));
  EXPECT_NE(out.str().find("line 4: expect state /gamemode 1: found nothing"), std::string::npos) << out.str();
  EXPECT_EQ(taps.size(), 1u);
  out.str("");
  EXPECT_TRUE(Script("tap btn_a\nquit\ntap btn_missing\n"));
  // At a terminal a failure is a message and the session goes on.
  std::istringstream in("tap btn_missing\ntap btn_a\n");
  EXPECT_FALSE(console.Loop(in, true));
  EXPECT_EQ(taps.size(), 3u);
  EXPECT_EQ(out.str().find("line "), std::string::npos);
}

// A newcomer's first look finds a still world: the prompt says how time moves, and an empty `shown` says why.
TEST_F(ConsoleTest, ThePromptFirstSaysThatOnlyWaitMovesTime) {
  std::istringstream in("shown\n");
  EXPECT_TRUE(console.Loop(in, true));
  const std::string said = out.str();
  EXPECT_EQ(said.rfind("Time stands still between commands and moves only with wait <seconds>; help lists the "
                       "commands.\n> ",
                       0),
            0u)
      << said;
  EXPECT_NE(said.find("nothing takes a tap now (time moves only with wait)\n"), std::string::npos) << said;
  // A script's output stays its commands' own.
  out.str("");
  EXPECT_TRUE(Script("wait 1\n"));
  EXPECT_EQ(out.str(), "> wait 1\n");
}

// A script saved by an editor that marks UTF-8 files starts with the mark; its first command runs all the same.
TEST_F(ConsoleTest, AByteOrderMarkBeforeTheFirstLineIsSkipped) {
  MakeButton("btn_a", {0, 0, 10, 10}, taps);
  EXPECT_TRUE(Script("\xEF\xBB\xBFtap btn_a\ntap btn_a\n")) << out.str();
  EXPECT_EQ(taps.size(), 2u);
  // Only the first line's: further on it is no mark of the file.
  EXPECT_FALSE(Script("tap btn_a\n\xEF\xBB\xBFtap btn_a\n"));
  EXPECT_NE(out.str().find("line 2: unknown command"), std::string::npos) << out.str();
}

class HostTest : public EngineTest {
 protected:
  std::ostringstream trace, summary, out;
};

TEST_F(HostTest, TraceLinesAreStampedAndMessagesMasked) {
  app::Host host(engine, &trace, &summary);
  Console console(engine, out, 0.1);
  host.Attach(console);
  std::istringstream script(
      "wait 1.5\nsend Event_Bridge_SignInReply {\"source\":\"\",\"result\":\"complete\","
      "\"email\":\"ann@example.org\",\"password\":\"hunter2\",\"token\":\"t0k3n\",\"username\":\"Ann Lee\","
      "\"auth\":\"Bearer b3arer\",\"session\":\"s3ss\",\"cookie\":\"c00k\",\"refresh\":\"r3fr\",\"apikey\":\"ap1k\","
      "\"api_key\":\"ap2k\",\"receipt\":\"r3c\",\"first_name\":\"Annabel\",\"last_name\":\"Leeward\","
      "\"fullname\":\"Annabel Leeward\",\"name\":\"Nan\",\"note\":\"Bearer b4arer\"}\n"
      // Fields that do not parse are masked all the same, in the echo, the trace and the failure message.
      "send Event_Bridge_SignInReply {\"username\": \"Bob Ray\", password: hunter3, \"email\": \"bob@example.org\"\n");
  EXPECT_FALSE(console.Loop(script, false));
  EXPECT_NE(out.str().find("line 3: send: the fields"), std::string::npos) << out.str();
  const std::string t = trace.str();
  EXPECT_NE(t.find("[0.000] command: 1: wait 1.5\n"), std::string::npos) << t;
  EXPECT_NE(t.find("[1.500] command: 2: send Event_Bridge_SignInReply"), std::string::npos) << t;
  EXPECT_NE(t.find("[1.500] message: Event_Bridge_SignInReply {"), std::string::npos) << t;
  EXPECT_NE(t.find("\"result\":\"complete\""), std::string::npos) << t;
  EXPECT_NE(t.find("[1.500] command: 3: send Event_Bridge_SignInReply {"), std::string::npos) << t;
  for (const char* secret :
       {"ann@example.org", "hunter2", "t0k3n", "Ann Lee", "Bob Ray", "hunter3", "bob@example.org", "b3arer", "s3ss",
        "c00k", "r3fr", "ap1k", "ap2k", "r3c", "Annabel", "Leeward", "Nan", "b4arer"}) {
    EXPECT_EQ(t.find(secret), std::string::npos) << secret << " in the trace " << t;
    EXPECT_EQ(out.str().find(secret), std::string::npos) << secret << " on the console " << out.str();
  }
  // The debug log masks the same keys, and a bearer by its form.
  engine.log.Write("port: auth=Bearer b5arer, session: s5ss, cookie=c5k, refresh: r5f, api_key=a5k, receipt: r5c");
  engine.log.Write("port: sent Bearer b6arer");
  for (const char* secret : {"b5arer", "s5ss", "c5k", "r5f", "a5k", "r5c", "b6arer"})
    for (const std::string& line : engine.log.Lines()) EXPECT_EQ(line.find(secret), std::string::npos) << line;
}

TEST_F(HostTest, EachCommandIsSummedUpInOneLineOfWhatAPersonWantsToKnow) {
  app::Host host(engine, nullptr, &summary);
  Console console(engine, out, 0.1);
  host.Attach(console);
  engine.bus.Subscribe("Event_Test_Enter", [this](const Json&) {
    engine.trace.Note("room", "rm_test");
    engine.trace.Note("sound", "play aud_click");  // too small to sum up
    engine.trace.Note("dialog", "open common");
  });
  std::istringstream script("send Event_Test_Enter\nwait 1\nsend Event_Test_Enter\n");
  console.Loop(script, false);
  EXPECT_EQ(summary.str(), "  = room rm_test; dialog open common\n  = room rm_test; dialog open common\n");
}

// A zoom zone opened in a room leaves the room on screen the room: the summary names the zone as a zone, and
// `expect room` answers the room.
TEST_F(HostTest, AZoneOpenedInARoomIsNoRoom) {
  app::Host host(engine, nullptr, &summary);
  Console console(engine, out, 0.1);
  host.Attach(console);
  engine.bus.Subscribe("Event_Test_Enter", [this](const Json&) { engine.trace.Note("room", "rm_hall"); });
  engine.bus.Subscribe("Event_Test_Zone", [this](const Json&) { engine.trace.Note("zone", "zz_safe"); });
  std::istringstream script("send Event_Test_Enter\nsend Event_Test_Zone\nexpect room rm_hall\n");
  EXPECT_TRUE(console.Loop(script, false)) << out.str();
  EXPECT_EQ(summary.str(), "  = room rm_hall\n  = zone zz_safe\n");
}

TEST_F(ConsoleTest, ExpectZoneAnswersTheZoneOpenInTheRoom) {
  std::string zone;
  console.SetZoneQuery([&zone] { return zone; });
  EXPECT_EQ(Run("expect zone zz_safe"), Console::Outcome::Failed);
  EXPECT_NE(out.str().find("expect zone zz_safe: found no zone open"), std::string::npos) << out.str();
  zone = "zz_safe";
  EXPECT_EQ(Run("expect zone zz_safe"), Console::Outcome::Ok);
  EXPECT_EQ(Run("expect zone zz_box"), Console::Outcome::Failed);
  EXPECT_NE(out.str().find("expect zone zz_box: found zz_safe"), std::string::npos) << out.str();
}

}  // namespace
}  // namespace curio::test
