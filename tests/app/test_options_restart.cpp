// What the options save when they close comes back at the next start of the program, every slider and every
// switch, on the desktop and on phones: played by taps in one program, read in a second one on the same folder.
#include <filesystem>
#include <map>
#include <sstream>

#include "app/host.hpp"
#include "app/reach.hpp"
#include "support/fixture.hpp"
#include "support/program.hpp"

namespace curio::test {
namespace {

namespace fs = std::filesystem;

const char* const kSwitches[] = {"fullscreen", "widescreen", "cursor", "perfmode"};
const char* const kSliders[] = {"sfx", "env", "mus", "voc", "gamma"};

// What the options show: each switch's light and each slider's percentage.
using Looks = std::map<std::string, std::string>;

class OptionsRestart : public ::testing::TestWithParam<const char*> {
 protected:
  TempDir dir;
  engine::Settings settings = TestSettings(dir);

  void SetUp() override {
    settings.platform = GetParam();
    const fs::path saved =
        fs::path(settings.assets_dir).parent_path() / "tests" / "scripts" / "chapter1_resume.profiles";
    fs::copy(saved, settings.profile_dir, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
  }

  // One start of the program on the folder: the options opened from the main menu, what they show read, `play`
  // run in them and what they show then read, then closed with their button and the program closed.
  std::pair<Looks, Looks> Run(const std::function<void(app::Console&)>& play) {
    Program program(settings);
    engine::Engine& engine = program.engine;
    app::Host& host = program.host;
    app::Console& console = program.console;
    EXPECT_TRUE(host.Start()) << host.Problem();
    for (int i = 0; i < 100 && !game::WhyUnreachable(engine, "menu_button_options").empty(); ++i)
      console.Run("wait 0.5");
    EXPECT_EQ(console.Run("tap menu_button_options"), app::Console::Outcome::Ok);
    console.Run("wait 1");
    auto look = [&engine] {
      Looks looks;
      for (const char* s : kSwitches)
        looks[s] = std::to_string(engine.scene.At(std::string("spr_dialog_options_") + s + "_check_light").alpha);
      for (const char* s : kSliders)
        looks[s] = engine.scene.At(std::string("txt_dialog_options_") + s + "_percent").text;
      return looks;
    };
    const Looks opened = look();
    play(console);
    const Looks played = look();
    EXPECT_EQ(console.Run("tap dialog_options_button_center"), app::Console::Outcome::Ok);
    console.Run("wait 1");
    host.Close();
    return {opened, played};
  }
};

TEST_P(OptionsRestart, EverySettingTheOptionsSaveComesBack) {
  const auto [first, set] = Run([](app::Console& console) {
    // The window's middle is the screen's: each track pressed at a point of its own, each switch once.
    for (size_t i = 0; i < std::size(kSliders); ++i)
      console.Run("tap " + std::to_string(432 + 40 * i) + " " + std::to_string(194 + 45 * i));
    for (const char* s : kSwitches) console.Run(std::string("tap obj_dialog_options_") + s + "_check");
  });
  const Looks again = Run([](app::Console&) {}).first;
  for (const auto& [name, shown] : set) {
    EXPECT_NE(shown, first.at(name)) << name << " did not change";
    // The main menu of an android phone puts the performance mode back on at every opening.
    if (name == "perfmode" && std::string(GetParam()) == "android")
      EXPECT_EQ(again.at(name), first.at(name)) << name;
    else
      EXPECT_EQ(again.at(name), shown) << name;
  }
}

INSTANTIATE_TEST_SUITE_P(Platforms, OptionsRestart, ::testing::Values("pc", "android", "ios"));

}  // namespace
}  // namespace curio::test
