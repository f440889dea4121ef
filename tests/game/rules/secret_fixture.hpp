#pragma once
// The timed morphing search on a fixture level with its four rooms and its widgets.
#include "game/dialogs/dialog_common.hpp"
#include "game/dialogs/dialog_service.hpp"
#include "game/register_all.hpp"
#include "game/rules/secret.hpp"
#include "game/screen/int_scr_widgets.hpp"
#include "game/shell/mod_common.hpp"
#include "tests/game/rules/play_fixture.hpp"

namespace curio::test {

using game::SecretRules;

class SecretSearchTest : public PlayTest {
 protected:
  void SetUp() override {
    PlayTest::SetUp();
    rooms = SecretRules::Rooms();
    start_room = "rm_street_scr";
    for (const std::string& s : SecretRules::Stages()) rows.emplace_back(SecretRules::Event(s), "");
    for (const std::string& room : rooms)
      for (const std::string& s : SecretRules::Stages())
        for (int i = 1; i <= SecretRules::Count(s); ++i) {
          const std::string o = SecretRules::Object(room, s, i);
          objects[room].insert(objects[room].end(), {o, o + "_morph", "obj_" + o.substr(4)});
        }
    // The win's message and the window it opens in.
    extra_kinds.push_back(game::InterfaceWidget_Window);
    game::dialogs::RegisterDialogService(game);
    game::RegisterModule<game::dialogs::DialogCommon>(game, game::dialogs::DialogModulePath("common"));
    Play();
    game.cmn.SecretroomInit();  // as the mode's level does before a stage starts
    game.prg.current = "scr";
    global()["progress"]["scr"] = Json{{"common", Json::object()}};
    // Each object its own place, so a tap finds only it.
    int n = 0;
    for (const std::string& room : rooms)
      for (const std::string& o : objects[room]) {
        engine::Object& obj = engine.scene.At(o);
        obj.rect = {static_cast<double>(20 + 30 * (n % 30)), static_cast<double>(20 + 30 * (n / 30 % 20)), 20, 20};
        ++n;
      }
    // What each room does as it opens.
    for (const std::string& room : rooms)
      for (const std::string& s : SecretRules::Stages()) game.cmn.SecretroomhAddObj(room, s, SecretRules::Count(s));
    for (const std::string& s : SecretRules::Stages()) engine.strings.Set("str_task_scr_" + s, "Find the " + s);
    auto& ui = game.interface;
    ui.IntDialogScrAdd(30);
    ui.IntMorphScrAdd(30);
    ui.IntTaskpanelScrAdd(30);
    ui.IntTimerScrAdd(30);
  }
  SecretRules& sr() { return *rules().secret; }
  Json& secret() { return global()["secret"]; }
  std::string Current() { return secret().value("curren_task", ""); }
  bool Locked() { return engine.scene.At("obj_int_lock").input; }
  // The task the card's text names.
  std::string CardText() { return engine.scene.At(game::IntDialogScr::kText).more->params[0]; }
  std::string Counter() { return engine.scene.At(game::IntMorphScr::kCount).text; }
  // Starts the current stage and closes its task card.
  void StartStage() {
    game.cmn.StartMorhpTask();
    Advance(0.61);
    engine.input.TapObject(game::IntDialogScr::kButton);
    Advance(0.61);
  }
  // Takes an object of the room on screen while it shows its real picture.
  void Take(const std::string& object) {
    for (int step = 0; step < 100 && !engine.scene.At(object).input; ++step) Advance(0.1);
    ASSERT_TRUE(engine.scene.At(object).input) << object;
    EXPECT_EQ(engine.input.TapObject(object), object);
    Advance(1.01);
  }
  void Found(const std::string& room, const std::string& stage, int i) {
    secret()["location"][room][stage][i - 1] = true;
  }
};

}  // namespace curio::test
