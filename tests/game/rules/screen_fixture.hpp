#pragma once
// Fixture chapter for the game-screen rules and widgets: the real shell, interface and rules, and a chapter
// "level1" with two rooms that adds the caption, bubble, tooltip, video, story and character frames, the window
// stack, the tutorial bubble and the HUD buttons with their real looks.
#include <string>
#include <vector>

#include "game/screen/int_popup_impl.hpp"
#include "game/rules/screen_rules.hpp"
#include "game/widgets/int_blackbartext.hpp"
#include "game/widgets/int_dialog.hpp"
#include "game/widgets/int_dialog_character.hpp"
#include "game/widgets/int_dialog_video.hpp"
#include "game/widgets/int_popup.hpp"
#include "game/widgets/int_tutorial.hpp"
#include "game/widgets/int_window.hpp"
#include "game/shell/messages.hpp"
#include "game/screen/interface_fixture.hpp"

namespace curio::test {

using engine::Json;

class ScreenTest : public InterfaceTest {
 protected:
  std::vector<std::string> rooms{"rm_a", "rm_b"};
  std::vector<std::string> events{"see_tutorial", "win_box", "win_a"};
  std::string type = "std";
  int mode = 1;  // the game mode the profile plays
  // Widget kinds the chapter adds, with their z-orders (absent: none given).
  std::vector<std::pair<std::string, std::optional<int>>> kinds{{game::InterfaceWidget_BlackBarText, 1500},
                                                                {game::InterfaceWidget_Dialog, 22},
                                                                {game::InterfaceWidget_Popup, 31},
                                                                {game::InterfaceWidget_DialogVideo, 1491},
                                                                {game::InterfaceWidget_DialogStory, 1491},
                                                                {game::InterfaceWidget_DialogCharacter, 1491},
                                                                {game::InterfaceWidget_Window, std::nullopt},
                                                                {game::InterfaceWidget_Tutorial, 25},
                                                                {game::InterfaceWidget_BtnGuide, 22},
                                                                {game::InterfaceWidget_BtnMap, 22},
                                                                {game::InterfaceWidget_BtnMenu, 12}};

  void Chapter() {
    for (const std::string& room : rooms)
      if (!engine.modules.Registered(game::ModulePath("level1", room))) AddRoom("level1", room);
    AddLevel("level1", [this](const std::optional<std::string>& param) {
      game.game = game::ChapterDesc{};
      game.game.room_names = rooms;
      for (const std::string& ev : events) game.game.progress_names.push_back({ev, "", {}});
      game.game.relations = Json::object();
      for (const auto& [kind, z] : kinds) game.interface.WidgetAdd(kind, z, "");
      game.common.LevelLoad("level1", type, "rm_a", param, {});
      screen().tutorial.SetParams();
    });
  }

  // Starts the game, makes a profile in the test's game mode and enters the chapter's first room.
  void Play() {
    Chapter();
    Start();
    MakeProfile();
    global()["gamemode"] = mode;
    engine.profiles.SaveAll();
    Start("level1");
    FinishSwitch();
    // One-shot sounds (the background tracks among them) play on for the length of any test.
    engine.audio.SetDefaultLength(10000);
    engine.audio.ClearRequests();
  }

  game::ScreenRules& screen() { return *game::ScreenRulesOf(game); }
  game::IntBlackBarText& bbt() { return *engine.modules.Get<game::IntBlackBarText>("int_blackbartext"); }
  game::IntWindow& windows() { return *engine.modules.Get<game::IntWindow>("int_window"); }
  game::IntTutorial& bubble() { return *engine.modules.Get<game::IntTutorial>("int_tutorial"); }

  std::string Caption() { return engine.scene.At(game::IntBlackBarText::kText).text_key; }
  int Plays(const std::string& path) const { return engine.audio.CountRequests("play", path); }
  int Stops(const std::string& path) const { return engine.audio.CountRequests("stop", path); }
  bool Playing(const std::string& path) const { return engine.audio.IsPlaying(path); }
  bool InputOf(const std::string& name) { return engine.scene.At(name).input; }
  // The fade of the last stop request of a path.
  double StopFade(const std::string& path) const {
    double fade = -1;
    for (const auto& r : engine.audio.Requests())
      if (r.action == "stop" && engine::Audio::Key(r.path) == engine::Audio::Key(path)) fade = r.value;
    return fade;
  }
  // The background track playing now (0 when none).
  int Track() const {
    for (int t = 1; t <= 9; ++t)
      if (engine.audio.IsPlaying("audio/" + game::AudioRules::TrackPath(t))) return t;
    return 0;
  }
};

}  // namespace curio::test
