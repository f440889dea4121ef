// Every dialog, card and panel the game opens holds its texts and buttons inside its frame, on every platform: each
// shown text as it is drawn and each button a tap can take lie within the frame drawn round them (a close button
// may stand over the frame's corner), a button's tap area is the button drawn (its frame or its picture) and its
// whole input area is what a finger reaches there (what `shown` reports), and a tap at any point of a button's reach
// goes to it or to what stands above it. A button's drawn frame, its lattice, lies inside the dialog's frame too,
// also when every button shows the longest label of a string table. No text of a dialog ends in a blank left for a
// value the platform did not give.
#include <fmt/format.h>

#include <filesystem>
#include <fstream>
#include <ostream>
#include <set>
#include <sstream>

#include "engine/shown_text.hpp"
#include "game/menu/menu_fixture.hpp"
#include "game/phone/port_dialog.hpp"
#include "game/shell/reach.hpp"
#include "game/widgets/int_dialog_character.hpp"
#include "support/flat_frames.hpp"
#include "support/room_layout.hpp"
#include "support/whole_game.hpp"

namespace curio::test {
namespace {

using engine::Json;
namespace req = engine::bridge_req;

struct Platform {
  const char* name;
  bool tablet;
};

// A platform names itself in the tests' names.
void PrintTo(const Platform& p, std::ostream* os) { *os << p.name << (p.tablet ? " tablet" : ""); }

std::string Box(const engine::Rect& r) { return fmt::format("[{:g},{:g} {:g}x{:g}]", r.x, r.y, r.w, r.h); }

bool Holds(const engine::Rect& outer, const engine::Rect& inner) {
  constexpr double kSlack = 0.5;
  return inner.x >= outer.x - kSlack && inner.y >= outer.y - kSlack &&
         inner.x + inner.w <= outer.x + outer.w + kSlack && inner.y + inner.h <= outer.y + outer.h + kSlack;
}

// What of `root` leaves `frame`, one sentence each: the shown texts as drawn (centred in their boxes) and the
// buttons a tap takes. A tap catcher as large as the screen is the dialog's surroundings, not its content.
// With `reached`, a tap at each button's centre and over its reach is checked too (a card opened by itself over a
// chapter's screen may have the screen's own cards and films standing above it). With `blanks`, a shown text that
// ends in a blank is one too (the cards write theirs out letter by letter).
std::vector<std::string> Outside(const engine::Engine& e, const std::string& root, const std::string& frame,
                                 bool reached = true, bool blanks = false) {
  std::vector<std::string> out;
  const engine::Object* f = e.scene.Find(frame);
  if (!f) return {"no frame " + frame};
  const engine::Rect fr = e.scene.ScreenRect(*f);
  const TapOrder order(e.scene);
  auto walk = [&](auto& self, const engine::Object& o) -> void {
    if (!o.visible || !o.active) return;
    const engine::Rect box = e.scene.ScreenRect(o);
    if (o.name.rfind("txt_", 0) == 0 && !engine::ShownText(e, o.name).empty() && o.alpha > 0) {
      const engine::Point drawn = e.scene.TextSize(o.name);
      const double fx = o.rect.w > 0 ? box.w / o.rect.w : 1, fy = o.rect.h > 0 ? box.h / o.rect.h : 1;
      const engine::Rect t{box.cx() - drawn.x * fx / 2, box.cy() - drawn.y * fy / 2, drawn.x * fx, drawn.y * fy};
      if (!Holds(fr, t))
        out.push_back(fmt::format("the text {} \"{}\" {} leaves {} {}", o.name, engine::ShownText(e, o.name), Box(t),
                                  frame, Box(fr)));
      // A blank at the end is a value left out.
      if (blanks && engine::ShownText(e, o.name).back() == ' ')
        out.push_back(fmt::format("the text {} \"{}\" ends in a blank", o.name, engine::ShownText(e, o.name)));
    }
    // A button's frame is drawn over its lattice, which may reach past the frame's own box. A lattice laid out
    // across only spans the box's height.
    if (engine::Rect l = e.grid.Extent(o.name); &o != f && o.name.rfind("grd_", 0) == 0 &&
                                                o.name.find("button") != std::string::npos && l.w > 0 && o.alpha > 0) {
      if (l.h <= 0) {
        l.y = o.rect.y;
        l.h = o.rect.h;
      }
      const engine::Point a = e.scene.ToScreen(o, {l.x, l.y}), b = e.scene.ToScreen(o, {l.x + l.w, l.y + l.h});
      const engine::Rect drawn{std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
      if (!Holds(fr, drawn))
        out.push_back(fmt::format("the button's lattice {} {} leaves {} {}", o.name, Box(drawn), frame, Box(fr)));
    }
    const engine::Rect tap = e.scene.ScreenRect(o, true);
    const bool whole_screen = tap.w >= 1024 && tap.h >= 768;
    if (o.input && game::HasPointerTrigger(o) && game::WhyBlocked(o).empty() && !whole_screen && tap.w > 0 &&
        tap.h > 0) {
      // A close button may stand over the frame's corner, its centre inside the frame.
      const bool over_corner = o.name.ends_with("_button_close") && fr.Contains(tap.cx(), tap.cy());
      if (!Holds(fr, tap) && !over_corner)
        out.push_back(fmt::format("the button {} {} leaves {} {}", o.name, Box(tap), frame, Box(fr)));
      // A button's tap area is its drawn button: the frame drawn for it (`grd_<name>` of a `but_<name>`), a link's
      // text as drawn, else the button's own picture. It covers all of it and reaches nothing beyond.
      // A frame is drawn over its lattice.
      const engine::Object* look = o.name.rfind("but_", 0) == 0 ? e.scene.Find("grd_" + o.name.substr(4)) : nullptr;
      if (look && !e.scene.Shown(*look, true)) look = nullptr;
      engine::Rect drawn = e.scene.ScreenRect(look ? *look : o);
      if (look) {
        const engine::Rect l = e.grid.Extent(look->name);
        const engine::Point a = e.scene.ToScreen(*look, {l.x, l.y}),
                            b = e.scene.ToScreen(*look, {l.x + l.w, l.y + l.h});
        drawn = {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
        if (drawn.w <= 0 || drawn.h <= 0)
          out.push_back(fmt::format("the button {} is drawn as {}, whose lattice spans nothing", o.name, look->name));
      }
      if (!look && o.name.rfind("txt_", 0) == 0) {
        const engine::Point size = e.scene.TextSize(o.name);
        const double fx = o.rect.w > 0 ? box.w / o.rect.w : 1, fy = o.rect.h > 0 ? box.h / o.rect.h : 1;
        drawn = {box.cx() - size.x * fx / 2, box.cy() - size.y * fy / 2, size.x * fx, size.y * fy};
      }
      if (drawn.w > 0 && drawn.h > 0 && !(Holds(drawn, tap) && Holds(tap, drawn)))
        out.push_back(fmt::format("the button {} takes taps on {}, drawn as {} {}", o.name, Box(tap),
                                  look ? look->name : o.name, Box(drawn)));
      const engine::Rect reach = game::TapArea(e, o);
      if (reach.x != tap.x || reach.y != tap.y || reach.w != tap.w || reach.h != tap.h)
        out.push_back(fmt::format("a finger reaches {} of the button {} {}", Box(reach), o.name, Box(tap)));
      // A tap at its centre reaches it, and every point of its reach goes to it or to what stands above it.
      if (reached) ExpectReachedWhereNothingStandsAbove(e, o, order, false);
    }
    for (const engine::Object* c : o.children) self(self, *c);
  };
  const engine::Object* r = e.scene.Find(root);
  if (!r || !e.scene.Shown(*r, false)) return {root + " is not on screen"};
  walk(walk, *r);
  return out;
}

class DialogFrames : public MenuTest, public testing::WithParamInterface<Platform> {
 protected:
  void SetUp() override {
    MenuTest::SetUp();
    engine.settings.platform = GetParam().name;
    engine.settings.tablet = GetParam().tablet;
    phone_ = engine.settings.platform != "pc";
    if (phone_) {
      engine::ScriptedBridge::Ledger ledger;
      ledger.energy = 1;  // the energy panel shows the wait for the next one
      UseFreeToPlayPhone(ledger);
      engine.settings.platform = GetParam().name;
    }
    MenuWithProfile();
  }
  void TearDown() override {
    for (const std::string& fault : flat_.Met()) ADD_FAILURE() << GetParam().name << ": " << fault;
    MenuTest::TearDown();
  }
  // Opens a common dialog as the game does, lets it grow in, checks it and puts it away.
  void Common(const std::string& dialog, const Json& param = "") {
    flat_.Doing(dialog + " " + param.dump());
    game.common.DialogWindowShow(dialog, param, false);
    Wait(0.5);
    Expect("wnd_dialog_" + dialog, FrameOf(dialog), dialog + " " + param.dump());
    game.common.DialogWindowHide(dialog);
    Wait(0.5);
  }
  void Port(const std::string& dialog) {
    flat_.Doing(dialog);
    bridge().PortRequest("dialog", "show", dialog);
    Wait(0.5);
    const std::string top = Top();
    ASSERT_FALSE(top.empty()) << dialog;
    const std::string d = top.substr(4);
    const std::string name = d.substr(7);
    Expect(top, FrameOf(name), dialog);
    // Closed as the back key closes it, so that a system message lets the next one come.
    auto c = game.common.dialog.find(name);
    if (c != game.common.dialog.end() && c->second.Close)
      c->second.Close();
    else
      game.common.DialogWindowHide(name);
    Wait(0.5);
  }
  std::string FrameOf(const std::string& dialog) {
    const std::string grd = "grd_dialog_" + dialog;
    return engine.scene.Find(grd) ? grd : "wnd_dialog_" + dialog;
  }
  void Expect(const std::string& root, const std::string& frame, const std::string& what) {
    NoteCaptions(root);
    for (const std::string& fault : Outside(engine, root, frame, true))
      ADD_FAILURE() << GetParam().name << ": " << what << labels_ << ": " << fault;
  }
  // The keys of the buttons' captions shown so far.
  void NoteCaptions(const std::string& root) {
    auto walk = [&](auto& self, const engine::Object& o) -> void {
      if (o.name.rfind("txt_", 0) == 0 && o.name.find("_button") != std::string::npos && !o.text_key.empty())
        caption_keys_.insert(o.text_key);
      for (const engine::Object* c : o.children) self(self, *c);
    };
    if (const engine::Object* r = engine.scene.Find(root)) walk(walk, *r);
  }
  // Every caption key met so far gets the longest label the string table holds under any of them; false when the
  // table holds none of them.
  bool LongestLabels(const std::string& table) {
    std::ifstream in(std::filesystem::path(engine.settings.assets_dir) / table);
    std::stringstream text;
    text << in.rdbuf();
    const Json t = Json::parse(text.str(), nullptr, false, true);
    std::string longest;
    for (const std::string& key : caption_keys_)
      if (t.is_object() && t.contains(key) && t[key].is_string()) {
        const std::string label = t[key].get<std::string>();
        if (engine.text_measure().Measure(label, "", 0).x > engine.text_measure().Measure(longest, "", 0).x)
          longest = label;
      }
    if (longest.empty()) return false;
    for (const std::string& key : caption_keys_) engine.strings.Set(key, longest);
    labels_ = " with every label \"" + longest + "\" of " + table;
    return true;
  }
  static constexpr const char* kStringTables[] = {"strings.json", "strings_qz.json"};
  void AllCommon();
  FlatFrameWatch flat_{engine};
  bool phone_ = false;
  std::set<std::string> caption_keys_;
  std::string labels_;
};

TEST_P(DialogFrames, EveryCommonDialogHoldsItsContent) {
  AllCommon();
  for (const char* table : kStringTables)
    if (LongestLabels(table)) AllCommon();
}

void DialogFrames::AllCommon() {
  for (const char* type : {"finishstd",        "finishext",    "noaudio",          "corrupt",     "quit",
                           "emptyfield",       "existprofile", "delprofile",       "reset",       "savemusic",
                           "unlockextra",      "setwallpaper", "saveart",          "setscreen",   "lockscreen",
                           "finishsecretroom", "unlockreplay", "unlockexpedition", "bonusunlock", "emptyroom"})
    Common("common", type);
  for (const char* type : {"corruptnocopy", "corruptmissing", "listmissing", "profilemended", "profilemendednocopy",
                           "savefailed", "unreadable"})
    Common("common", type);
  // A message of many lines: the frame grows round it, and the window with the frame.
  std::string lines = "line";
  for (int i = 1; i < 12; ++i) lines += "\nline";
  engine.strings.Set("str_dialog_common_quit", lines);
  Common("common", "quit");
  Common("addprofile", "add");
  Common("addprofile", "new");
  Common("profile");
  Common("playchoice");
  Common("gamemode", "newgame");
  Common("gamemode", "options");
  Common("gamemode_custom");
  Common("options");
  Common("togglescreen");
}

// The port's dialogs are a phone's: they run on the phone platforms only.
class PortDialogFrames : public DialogFrames {
 protected:
  void AllPort();
};

TEST_P(PortDialogFrames, EveryPortDialogHoldsItsContent) {
  AllPort();
  for (const char* table : kStringTables)
    if (LongestLabels(table)) AllPort();
  // Captions longer than any table's: a system message's frame widens round its buttons.
  labels_ = " with long captions";
  for (const char* key : {"str_system_loaddata", "str_system_deletedata"})
    engine.strings.Set(key, "A caption far longer than any of the game's own");
  Port("personaldata");
  EXPECT_GT(At("grd_dialog_system").rect.w, 550);
}

void PortDialogFrames::AllPort() {
  for (const auto& [type, set] : engine.modules.Get<game::PortDialog>(game::PortDialog::kName)->system_buttons)
    Port(type);
  bridge().SetAskBeforeSpending(true);
  game.port_common.SetDialogData("coincheck", Json{{"event", "hint"}}, {});
  Port("coincheck");
  game.port_common.SetDialogData("system_with_check", Json{{"name", "hint"}}, {});
  Port("system_with_check");
  for (const char* d : {"gdpr", "like", "signin", "forgot", "resetpassword", "passwordchange", "birthdaychange",
                        "myaccount", "privacy", "promoqev"})
    Port(d);
  // The energy and coins panels of the menu.
  for (const char* panel : {"energy", "coins"})
    Expect(std::string("obj_") + panel + "_panel", std::string("spr_") + panel + "_panel_back", panel);
  // The shop, over the whole screen.
  bridge().PortRequest("shop", "show");
  Wait(0.5);
  Expect("wnd_dialog_port_shop", "wnd_dialog_port_shop", "shop");
  bridge().PortRequest("shop", "hide");
  Wait(0.5);
  // The economy tutorial's steps, each in its window.
  for (int step = 1; step <= 4; ++step) {
    bridge().SetAnswer(req::kTutorialSteps, 0);
    bridge().PortRequest("tutorial", "show", step);
    Wait(0.5);
    Expect("obj_port_tutorial_wrapper", "grd_port_tutorial_window", "economy tutorial step " + std::to_string(step));
    bridge().PortRequest("tutorial", "hide");
    Wait(0.5);
  }
}

const auto kPlatforms =
    testing::Values(Platform{"pc", false}, Platform{"android", false}, Platform{"ios", false}, Platform{"ios", true});
std::string PlatformName(const testing::TestParamInfo<Platform>& p) {
  return std::string(p.param.name) + (p.param.tablet ? "_tablet" : "");
}
INSTANTIATE_TEST_SUITE_P(Platforms, DialogFrames, kPlatforms, PlatformName);
INSTANTIATE_TEST_SUITE_P(Platforms, PortDialogFrames,
                         testing::Values(Platform{"android", false}, Platform{"ios", false}, Platform{"ios", true}),
                         PlatformName);

// The cards of the game screen, in every chapter: the teleport hint card for every place a hint may send the
// player to (its room's name shown), the task dialog and the hidden-object won dialog.
class CardFrames : public WholeGameTest, public testing::WithParamInterface<Platform> {
 protected:
  void SetUp() override {
    WholeGameTest::SetUp();
    engine.settings.platform = GetParam().name;
    engine.settings.tablet = GetParam().tablet;
  }
  void TearDown() override {
    for (const std::string& fault : flat_.Met()) ADD_FAILURE() << GetParam().name << ": " << fault;
  }
  FlatFrameWatch flat_{engine};
  void Expect(const std::string& root, const std::string& frame, const std::string& what) {
    flat_.Doing(what);
    for (const std::string& fault : Outside(engine, root, frame, false))
      ADD_FAILURE() << GetParam().name << ": " << what << ": " << fault;
  }
  // The rewards of the loaded chapter's mini searches ("spr_<zone>_ho_win"), in its rooms and its close-ups.
  std::vector<std::string> MiniRewards() {
    std::vector<std::string> out;
    auto walk = [&](auto& self, const std::string& name) -> void {
      if (name.size() > 7 && name.rfind("spr_", 0) == 0 && name.ends_with("_ho_win")) out.push_back(name);
      for (const std::string& c : engine.scene.Children(name)) self(self, c);
    };
    for (const char* root : engine::Scene::kFixedRoots) walk(walk, root);
    return out;
  }
};

TEST_P(CardFrames, EveryCardHoldsItsContent) {
  std::set<std::string> rewards;
  const std::pair<const char*, const char*> chapters[] = {{"level1", "rm_policestation1"},
                                                          {"level2", "rm_anotherportal2"},
                                                          {"level3", "rm_worldshall3"},
                                                          {"levelext", "rm_worldshall4"}};
  for (const auto& [level, room] : chapters) {
    flat_.Doing(std::string(level) + " at its start");
    LoadChapter(level, room);
    // The tutorial's bubble, over the chapter's start.
    flat_.Doing(std::string(level) + " tutorial bubble");
    game.interface.TutorialShow("str_tutorial_start", false, std::nullopt, Json(), false);
    Advance(0.4);
    game.interface.TutorialHide(false);
    Advance(0.4);
    // A character's phrase, its answers' frame parked beside it until they are asked.
    flat_.Doing(std::string(level) + " character dialogue");
    auto* talk = engine.modules.Get<game::IntDialogCharacter>(game::IntDialogCharacter::kName);
    ASSERT_TRUE(talk) << level;
    talk->Show("", {}, {});
    Advance(0.7);
    talk->Hide();
    Advance(0.7);
    std::set<std::string> places;
    for (const auto& [event, d] : game.rules.hint.Read().items())
      // The deploy view, the cameo button and the mirror are no place a card names.
      if (d.is_object() && d.contains("room") && d["room"].is_string() &&
          d["room"].get<std::string>().rfind("int_", 0) != 0)
        places.insert(d["room"].get<std::string>());
    ASSERT_FALSE(places.empty()) << level;
    for (const std::string& place : places) {
      game.int_.DialogHintShow(place);
      Advance(0.35);
      EXPECT_FALSE(engine::ShownText(engine, "txt_int_dialog_hint_room_name").empty())
          << level << ": the card to " << place << " names no room ("
          << engine.scene.At("txt_int_dialog_hint_room_name").text_key << ")";
      Expect("int_dialog_hint", "spr_int_dialog_hint_card", std::string(level) + " card to " + place);
      game.int_.DialogHintHide();
      Advance(0.35);
    }
    game.interface.DialogTaskShow("task_1_1", "new", {}, {});
    Advance(1);
    Expect("int_dialog_task", "obj_int_dialog_task", std::string(level) + " task dialog");
    game.interface.DialogTaskHide();
    Advance(1);
    // Each stays until it is tapped; the next chapter's load puts them away.
    const std::string reward = std::string("spr_frames_reward_") + level;
    engine.scene.Create(reward, engine::Scene::kLevel).rect = engine::Rect{-40, -40, 80, 80};
    game.interface.widgets.dialog_ho.Show(reward);
    Advance(0.7);
    Expect("int_dialog_ho", "obj_int_dialog_ho", std::string(level) + " won dialog");
    // The chapter's mini searches: each reward shows inside the body, wherever it lay in its zone or close-up.
    for (const std::string& won : MiniRewards()) {
      game.interface.DialogHoShow(won);
      Advance(0.7);
      const engine::Object* body = engine.scene.Find("obj_int_dialog_ho");
      const engine::Object* shown = engine.scene.Find(won);
      ASSERT_TRUE(body && shown) << won;
      EXPECT_EQ(engine.scene.ParentName(won), "obj_int_dialog_ho") << won;
      const engine::Rect box = engine.scene.ScreenRect(*shown), frame = engine.scene.ScreenRect(*body);
      EXPECT_TRUE(engine.scene.Shown(*shown) && Holds(frame, box))
          << GetParam().name << ": " << level << ": the reward " << won << " " << Box(box)
          << " leaves obj_int_dialog_ho " << Box(frame);
      Expect("int_dialog_ho", "obj_int_dialog_ho", won);
      rewards.insert(won);
    }
    game.interface.DialogShow("str_dialog_common_quit", std::nullopt, Json::object());
    Advance(0.4);
    Expect("int_dialog", "grd_int_dialog", std::string(level) + " message");
    game.interface.DialogHide(Json::object());
    Advance(0.4);
    flat_.Doing(std::string(level) + " tooltip");
    game.interface.PopupShow("str_dialog_common_quit", {});
    Advance(0.3);
    game.interface.PopupHide();
    Advance(0.3);
    // The chapter map and the strategy guide, where the chapter has them.
    flat_.Doing(std::string(level) + " map");
    if (game.interface.MapShow) game.interface.MapShow();
    Advance(1);
    game.interface.widgets.window.GetIntShown();
    Advance(1);
    flat_.Doing(std::string(level) + " strategy guide");
    if (game.interface.StrategyGuideShow) game.interface.StrategyGuideShow(std::nullopt);
    Advance(1);
    game.interface.widgets.window.GetIntShown();
    Advance(1);
    // Every place a hint may send the player to, with its scene's panels and its close-ups' frames.
    for (const std::string& place : places) {
      flat_.Doing(std::string(level) + " in " + place);
      Go(place);
    }
  }

  // Both rewards that were met outside the body.
  EXPECT_TRUE(rewards.count("spr_caringarage3_ho_win"));
  EXPECT_TRUE(rewards.count("spr_battlebasrelief3_ho_win"));
}

INSTANTIATE_TEST_SUITE_P(Platforms, CardFrames, kPlatforms, PlatformName);

}  // namespace
}  // namespace curio::test
