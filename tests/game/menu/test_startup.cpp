// The start-up room and the start checks of the first opening of the main menu.
#include <atomic>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <functional>

#include "menu_fixture.hpp"
#include "support/held_storage.hpp"

namespace curio::test {
namespace {

using engine::bridge_req::kCanStart;
using engine::bridge_req::kConsent;
using engine::bridge_req::kNotificationFlag;
using engine::bridge_req::kNotificationPermission;

class MenuStartUp : public MenuTest {
 protected:
  // A phone start with consent given: both logos tapped away, then the intro video skipped while it plays.
  void SkipTheIntroVideoOnAPhone() {
    engine.settings.platform = "ios";
    UseScriptedBridge().SetAnswer(kConsent, 1);
    Start();
    Wait(0.6);
    for (int logo = 0; logo < 2; ++logo) {
      WaitFor([this] { return At("spr_intro_logo").input; });
      Tap("spr_intro_logo");
    }
    ASSERT_TRUE(WaitFor([this] { return engine.video.Playing("vid_intro_video"); }, 2));
    game.interface.widgets.dialog_video.SkipClick();
  }
  int TutorialSteps(const std::string& step) {
    int n = 0;
    for (const auto& f : Stats("Tutorial")) n += f.value("step_id", "") == step;
    return n;
  }
  // A saved game in casual mode with the phone's ledger beside it holding these bytes; the ledger's path.
  std::string SavedGameBesideLedger(std::string_view bytes) {
    StoreConsent();
    engine.profiles.SettingsData()["notifications_flag"] = 1;
    engine.profiles.Add("Alice");
    engine.profiles.Global() = engine::Json{{"gamemode", 2}};
    engine.profiles.SaveAll();
    const std::string ledger = engine.settings.profile_dir + "/phone_ledger.json";
    std::ofstream(ledger) << bytes;
    return ledger;
  }
};

TEST_F(MenuStartUp, FirstStartFromAnEmptyProfileFolderReachesTheAddProfileDialogOverTheMenu) {
  Start();
  ToMainMenu();
  EXPECT_EQ(Room(), "rm_menu");
  EXPECT_EQ(Top(), "wnd_dialog_addprofile");
  // The order a player sees.
  const std::vector<std::string> order = {"room: rm_intro",
                                          "notifications: permission asked",
                                          "consent: asked",
                                          "consent: accepted",
                                          "logo: tamberlyngames",
                                          "logo: sound",
                                          "video: intro ended",
                                          "room: rm_menu",
                                          "dialog: open addprofile new"};
  int last = -1;
  for (const std::string& step : order) {
    const int at = TraceAt(step);
    EXPECT_GT(at, last) << step;
    last = at;
  }
}

TEST_F(MenuStartUp, WithoutStoredConsentNothingGoesOnUntilTheConsentIsAccepted) {
  UseScriptedBridge();
  Start();
  Wait(0.6);
  EXPECT_EQ(Top(), "wnd_dialog_gdpr");
  EXPECT_EQ(TutorialSteps("loader_gdpr_show"), 1);
  Wait(20);
  EXPECT_FALSE(Traced("logo: tamberlyngames"));
  EXPECT_EQ(Room(), "rm_intro");

  Click("gdpr", "accept");
  EXPECT_EQ(bridge().State(kConsent), 1);
  EXPECT_EQ(TutorialSteps("loader_gdpr_ok"), 1);
  EXPECT_EQ(Stats("FirstOpen").size(), 1u);
  EXPECT_TRUE(Traced("logo: tamberlyngames"));
}

TEST_F(MenuStartUp, WithStoredConsentTheFirstLogoFadesInAtOnce) {
  UseScriptedBridge().SetAnswer(kConsent, 1);
  Start();
  Wait(0.6);
  EXPECT_TRUE(Traced("logo: tamberlyngames"));
  EXPECT_TRUE(Stack().empty());
  EXPECT_EQ(TutorialSteps("loader_gdpr_show") + TutorialSteps("loader_gdpr_ok"), 0);
  EXPECT_TRUE(Stats("FirstOpen").empty());
}

TEST_F(MenuStartUp, ConsentStoredByTheGameOnADesktopIsNotAskedAgainAtTheNextStart) {
  Start();
  Wait(0.6);
  Click("gdpr", "accept");
  trace.clear();
  Start();
  Wait(0.6);
  EXPECT_FALSE(Traced("consent: asked"));
  EXPECT_FALSE(Traced("notifications: permission asked"));
  EXPECT_TRUE(Traced("logo: tamberlyngames"));
}

TEST_F(MenuStartUp, AStartThatHadToWaitForThePlatformStillAsksForConsent) {
  auto& b = UseScriptedBridge();
  b.QueueAnswer(kCanStart, 0);
  b.QueueAnswer(kCanStart, 0);
  b.QueueAnswer(kCanStart, 0);
  b.SetAnswer(kCanStart, 1);
  b.SetAnswer(kConsent, 0);
  Start();
  Wait(0.6);
  EXPECT_TRUE(Stack().empty());  // waiting, one ask a second
  Wait(1.0);
  EXPECT_TRUE(Stack().empty());
  Wait(1.05);
  EXPECT_EQ(b.Count(kCanStart), 4);
  EXPECT_EQ(Top(), "wnd_dialog_gdpr");
  EXPECT_FALSE(Traced("logo: tamberlyngames"));
}

TEST_F(MenuStartUp, TheNotificationPermissionIsAskedOnlyWhileThePlatformFlagIsNotSet) {
  auto& b = UseScriptedBridge();
  b.SetAnswer(kConsent, 1);
  Start();
  Wait(0.6);
  EXPECT_EQ(b.Count(kNotificationPermission), 1);
  EXPECT_EQ(b.State(kNotificationFlag), 1);
  Start();
  Wait(0.6);
  EXPECT_EQ(b.Count(kNotificationPermission), 1);
}

TEST_F(MenuStartUp, AStoredNotificationFlagThatIsNoFlagReadsAsUnset) {
  for (const engine::Json& stored : {engine::Json("yes"), engine::Json(1e300)}) {
    engine.profiles.SettingsData()["notifications_flag"] = stored;
    trace.clear();
    Start();
    Wait(0.6);
    EXPECT_TRUE(Traced("notifications: permission asked")) << stored.dump();
    EXPECT_EQ(engine.profiles.SettingsData()["notifications_flag"], 1);
  }
}

TEST_F(MenuStartUp, ALogoThatIsNotTappedGoesOnByItself) {
  StoreConsent();
  Start();
  Wait(0.6);
  ASSERT_TRUE(Traced("logo: tamberlyngames"));
  Wait(0.8 + 3.0 + 0.8 + 0.1);
  EXPECT_TRUE(Traced("logo: sound"));
}

TEST_F(MenuStartUp, SkippingTheVideoLeadsToTheMenuAfterTheWaitAndStopsVideoAndMusic) {
  ASSERT_NO_FATAL_FAILURE(SkipTheIntroVideoOnAPhone());
  ASSERT_EQ(Stats("EndIntro").size(), 1u);
  EXPECT_EQ(Stats("EndIntro")[0]["skip"], true);
  EXPECT_EQ(TutorialSteps("tutor_intro_skip"), 1);
  Wait(0.55);
  EXPECT_TRUE(engine.video.Playing("vid_intro_video"));
  Wait(0.1);
  EXPECT_FALSE(engine.video.Playing("vid_intro_video"));
  EXPECT_FALSE(engine.audio.IsPlaying("audio/level1/mus/aud_preintro_mus"));
  Wait(1.05);
  EXPECT_EQ(Room(), "rm_menu");
  // The video's own end after a skip does not run the end a second time.
  Wait(20);
  EXPECT_EQ(Stats("EndIntro").size(), 1u);
}

// A player that runs a video's end when the video is stopped, as some platform players do.
class EndOnStopVideo : public engine::Video {
 public:
  using Video::Video;
  bool Play(std::string_view object, std::function<void()> on_end, bool loop) override {
    ends_[std::string(object)] = on_end;
    return Video::Play(object, std::move(on_end), loop);
  }
  void Stop(std::string_view object) override {
    Video::Stop(object);
    if (auto it = ends_.find(std::string(object)); it != ends_.end() && it->second) {
      auto end = std::move(it->second);
      ends_.erase(it);
      end();
    }
  }

 private:
  std::map<std::string, std::function<void()>> ends_;
};

class MenuStartUpEndOnStop : public MenuStartUp {
 protected:
  static void SetUpTestSuite() {
    SuiteServices() = [] {
      engine::Services s;
      s.video = [](engine::Engine& e) { return std::make_unique<EndOnStopVideo>(e); };
      return s;
    };
  }
  static void TearDownTestSuite() { SuiteServices() = nullptr; }
};

TEST_F(MenuStartUpEndOnStop, AVideoEndThatComesWithItsStopAfterASkipDoesNotEndTheIntroTwice) {
  ASSERT_NO_FATAL_FAILURE(SkipTheIntroVideoOnAPhone());
  Wait(1.8);
  ASSERT_EQ(engine.video.CountRequests("stop", "vid_intro_video"), 1);
  EXPECT_EQ(Room(), "rm_menu");
  EXPECT_EQ(Stats("EndIntro").size(), 1u);
  EXPECT_EQ(
      std::count_if(trace.begin(), trace.end(), [](const std::string& l) { return l.rfind("video: intro", 0) == 0; }),
      1);
}

TEST_F(MenuStartUp, WithoutASoundDeviceTheNoticeComesFirstAndItsOkGoesOnToTheProfileCheck) {
  engine.settings.no_sound_device = true;
  StoreConsent();
  Start();
  ToMainMenu();
  EXPECT_EQ(Message(), "noaudio");
  EXPECT_FALSE(game.common.GetWindowFlag());
  Click("common", "center");
  EXPECT_TRUE(game.common.GetWindowFlag());
  EXPECT_EQ(Top(), "wnd_dialog_addprofile");
}

TEST_F(MenuStartUp, AForcedScreenModeShowsTheNoticeAndItsCloseRunsTheNextChecks) {
  engine.settings.forced_screen_mode = true;
  StoreConsent();
  Start();
  ToMainMenu();
  ASSERT_EQ(Top(), "wnd_dialog_togglescreen");
  EXPECT_EQ(At("txt_dialog_togglescreen").text_key, "str_dialog_fullscreen");
  EXPECT_FALSE(game.common.IsSoundDeviceChecked());
  Click("togglescreen", "center");
  EXPECT_TRUE(game.common.IsSoundDeviceChecked());
  EXPECT_EQ(Top(), "wnd_dialog_addprofile");
}

TEST_F(MenuStartUp, AReturnFromAGameEntersTheMainMenuWithoutLogosOrChecks) {
  StoreConsent();
  MenuWithProfile();
  EXPECT_EQ(Room(), "rm_menu");
  EXPECT_FALSE(Traced("room: rm_intro"));
  EXPECT_FALSE(Traced("consent: asked"));
  EXPECT_TRUE(Stack().empty());
  EXPECT_FALSE(game.common.IsSoundDeviceChecked());
}

TEST_F(MenuStartUp, ADamagedProfileIsKeptAsideAndTheDamagedProfileMessageOpens) {
  StoreConsent();
  engine.profiles.Add("Alice");
  engine.profiles.SetCurrent("Alice");
  engine.profiles.Global() = engine::Json{{"gamemode", 2}};
  engine.profiles.SaveAll();
  const std::filesystem::path dir = engine.settings.profile_dir;
  const std::filesystem::path file = dir / engine::Profiles::FileName("Alice");
  ASSERT_TRUE(std::filesystem::exists(file));
  { std::ofstream(file, std::ios::trunc) << "{ not json"; }

  Start();
  ToMainMenu();
  EXPECT_EQ(Message(), "corrupt");
  bool kept = false;
  for (const auto& f : std::filesystem::directory_iterator(dir)) {
    if (f.path().filename().string().rfind(engine::Profiles::FileName("Alice") + ".damaged", 0) != 0) continue;
    std::ifstream in(f.path());
    std::string text((std::istreambuf_iterator<char>(in)), {});
    kept = text == "{ not json";
  }
  EXPECT_TRUE(kept);
  // The player goes on with the profile, which now loads.
  Click("common", "center");
  EXPECT_TRUE(Message().empty());
  EXPECT_EQ(engine.profiles.Current(), "Alice");
}

TEST_F(MenuStartUp, ADamagedProfileListIsReportedAndItsProfilesAreListedAgain) {
  engine.profiles.Add("Alice");
  engine.profiles.Global() = engine::Json{{"gamemode", 2}};
  engine.profiles.SaveAll();
  const std::filesystem::path dir = engine.settings.profile_dir;
  const std::string damage = "{\"profiles\": [\"Alice\"], \"current\": 1e400}";
  { std::ofstream(dir / "profiles.json", std::ios::trunc) << damage; }
  engine.profiles.Reopen();

  Start();
  ToMainMenu();  // the consent is asked and stored first, which writes the list anew
  EXPECT_EQ(Message(), "corrupt");
  Click("common", "center");
  EXPECT_TRUE(Message().empty());
  EXPECT_EQ(engine.profiles.Current(), "Alice");
  EXPECT_EQ(engine.profiles.List(), std::vector<std::string>{"Alice"});
  EXPECT_EQ(engine.profiles.Global().value("gamemode", 0), 2) << "her save is loaded, not replaced";
  std::ifstream kept(dir / "profiles.json.damaged-1");
  EXPECT_EQ(std::string((std::istreambuf_iterator<char>(kept)), {}), damage);
}

// A listed profile whose file is gone has nothing damaged to keep: its message says the saved game is not found,
// not that a copy was kept, and the player goes on with it from a fresh start.
TEST_F(MenuStartUp, AListedProfileWhoseFileIsGoneSaysSoAndNoCopyIsClaimed) {
  StoreConsent();
  engine.profiles.Add("Alice");
  engine.profiles.Add("Bob");
  engine.profiles.SetCurrent("Alice");
  engine.profiles.Global() = engine::Json{{"gamemode", 2}};
  engine.profiles.SaveAll();
  Start();
  ToMainMenu();
  ASSERT_TRUE(Message().empty());
  std::filesystem::remove(std::filesystem::path(engine.settings.profile_dir) / engine::Profiles::FileName("Bob"));

  game.common.ProfileSet("Bob", false);
  EXPECT_EQ(Message(), "corruptmissing");
  Click("common", "center");
  EXPECT_TRUE(Message().empty());
  EXPECT_EQ(engine.profiles.Current(), "Bob");
}

// A mended profile whose copy is kept but whose save cannot be written (a folder in the way of its temporary file):
// the failed save is told even when the notice of the mend takes its place on screen, and a start that finds the
// same damage again keeps no second copy.
TEST_F(MenuStartUp, AMendedProfileWhoseSaveFailsIsToldBothAndKeptOnce) {
  StoreConsent();
  engine.profiles.SettingsData()["notifications_flag"] = 1;
  engine.profiles.Add("Alice");
  engine.profiles.Global() = engine::Json{{"gamemode", "hard"}};
  engine.profiles.SaveAll();
  const std::string file = engine.profiles.FilePath("Alice");
  std::filesystem::create_directory(file + ".tmp");
  engine.profiles.Reopen();

  Start();
  engine.profiles.Flush();
  Wait(0.05);
  EXPECT_EQ(Message(), "savefailed");  // told over the logos
  Wait(40);                            // the logos and the video go on by themselves
  engine.profiles.Flush();
  Wait(0.05);
  ASSERT_EQ(Room(), "rm_menu");
  EXPECT_EQ(Message(), "profilemended");
  Click("common", "center");
  EXPECT_TRUE(Message().empty());
  game.common.GotoRoom("rm_menu", 0, false);
  EXPECT_EQ(Message(), "savefailed");
  EXPECT_TRUE(std::filesystem::exists(file + ".damaged-1"));
  EXPECT_FALSE(std::filesystem::exists(file + ".damaged-2"));
}

// The same failed save, told over the logos and then stood in the way of by the notice of the mend, is still told
// when the player goes on into another level before any room switch of this one.
TEST_F(MenuStartUp, AFailedSaveBehindTheMendNoticeIsToldInTheNextLevel) {
  StoreConsent();
  engine.profiles.SettingsData()["notifications_flag"] = 1;
  engine.profiles.Add("Alice");
  engine.profiles.Global() = engine::Json{{"gamemode", "hard"}};
  engine.profiles.SaveAll();
  std::filesystem::create_directory(engine.profiles.FilePath("Alice") + ".tmp");
  engine.profiles.Reopen();

  Start();
  engine.profiles.Flush();
  Wait(0.05);
  Wait(40);
  engine.profiles.Flush();
  Wait(0.05);
  ASSERT_EQ(Message(), "profilemended");
  Click("common", "center");
  ASSERT_TRUE(Message().empty());
  game.SwitchLevel("menu", std::string("game"));
  Wait(3);
  EXPECT_EQ(Message(), "savefailed");
}

// The profiles in a storage that can be made to take no writes, as a read-only folder.
class MenuStartUpHeld : public WithHeldStorage<MenuStartUp> {};

// A damaged profile whose file can be neither kept aside nor written over: the message says the file is left,
// its OK goes on with a fresh state in memory, and the player is told once that the game cannot be saved.
TEST_F(MenuStartUpHeld, ADamagedProfileThatCannotBeKeptIsToldOnceAndThePlayerGoesOn) {
  StoreConsent();
  engine.profiles.SettingsData()["notifications_flag"] = 1;  // asked at an earlier start
  engine.profiles.Add("Alice");
  engine.profiles.Global() = engine::Json{{"gamemode", 2}};
  engine.profiles.SaveAll();
  Held().files[engine::Profiles::FileName("Alice")] = "{ not json";
  const std::map<std::string, std::string> before = Held().files;
  Held().read_only = true;

  Start();
  ToMainMenu();
  EXPECT_EQ(Message(), "corruptnocopy");
  Click("common", "center");
  EXPECT_EQ(Message(), "savefailed");
  Click("common", "center");
  EXPECT_TRUE(Message().empty());
  EXPECT_EQ(Room(), "rm_menu");
  EXPECT_EQ(engine.profiles.Current(), "Alice");
  EXPECT_EQ(engine.profiles.Global().value("gamemode", -1), 0);  // a fresh state
  // A later check of the same profile tells nothing again.
  game.common.ProfileSet("Alice", false);
  Wait(1);
  EXPECT_TRUE(Message().empty());
  EXPECT_EQ(Held().files, before);
}

// A damaged profile whose move aside fails once is kept by a copy of its bytes before its fresh state takes the
// name, and the player is told that a copy was kept, as when the move goes through.
TEST_F(MenuStartUpHeld, ADamagedProfileWhoseMoveAsideFailsIsKeptByACopyAndTold) {
  StoreConsent();
  engine.profiles.SettingsData()["notifications_flag"] = 1;
  engine.profiles.Add("Alice");
  engine.profiles.Global() = engine::Json{{"gamemode", 2}};
  engine.profiles.SaveAll();
  const std::string file = engine::Profiles::FileName("Alice");
  Held().files[file] = "{ not json";
  Held().renames_to_fail = 1;

  Start();
  ToMainMenu();
  EXPECT_EQ(Message(), "corrupt");
  EXPECT_EQ(Held().files[file + ".damaged-1"], "{ not json");
  Click("common", "center");
  EXPECT_TRUE(Message().empty());
  EXPECT_EQ(engine.profiles.Notice("Alice"), "");
}

// The same in a profile folder (EPERM at that rename).
TEST_F(MenuStartUp, ADamagedProfileWhoseMoveAsideFailsIsKeptByACopyAndTold) {
  StoreConsent();
  engine.profiles.SettingsData()["notifications_flag"] = 1;
  engine.profiles.Add("Alice");
  engine.profiles.Global() = engine::Json{{"gamemode", 2}};
  engine.profiles.SaveAll();
  const std::string file = engine.profiles.FilePath("Alice");
  std::ofstream(file, std::ios::trunc) << "{ not json";
  engine.profiles.Reopen();
  std::atomic<bool> failed = false;
  engine.profiles.SetWriteFault([&](const std::string& path, std::string_view call) {
    if (failed || call != "rename" || path != file) return 0;
    failed = true;
    return EPERM;
  });

  Start();
  ToMainMenu();
  ASSERT_TRUE(failed);
  EXPECT_EQ(Message(), "corrupt");
  std::ifstream kept(file + ".damaged-1");
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), "{ not json");
}

// A file the program keeps beside the profiles (the phone's ledger) that could not be read is told as a list that
// could not be read is: it is left as it is, and nothing is saved over it in this run.
TEST_F(MenuStartUp, AKeptFileThatCannotBeReadIsTold) {
  const std::string ledger = SavedGameBesideLedger("{}\n");
  engine.profiles.SetReadFault([](const std::string& path, std::string_view) {
    return std::filesystem::path(path).filename() == "phone_ledger.json" ? EIO : 0;
  });
  std::string text, why;
  ASSERT_EQ(engine.profiles.ReadKeptFile("phone_ledger.json", text, why), engine::Profiles::ReadResult::kFailed);
  EXPECT_FALSE(engine.profiles.KeepOwnFile("phone_ledger.json", "{\"fresh\": 1}\n"));

  Start();
  ToMainMenu();
  EXPECT_EQ(Message(), "unreadable");
  engine.profiles.Flush();
  std::ifstream in(ledger);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "{}\n");
}

// A kept file found damaged (the phone's ledger) is told once, its bytes kept aside, as a damaged profile is.
TEST_F(MenuStartUp, AKeptFileFoundDamagedIsToldOnce) {
  const std::string ledger = SavedGameBesideLedger("{\"energy\": ");
  std::string text, why;
  ASSERT_EQ(engine.profiles.ReadKeptFile("phone_ledger.json", text, why), engine::Profiles::ReadResult::kRead);
  ASSERT_TRUE(engine.profiles.KeepOwnFileAside("phone_ledger.json"));
  EXPECT_TRUE(std::filesystem::exists(ledger + ".damaged-1"));

  Start();
  ToMainMenu();
  EXPECT_EQ(Message(), "keptdamaged");
  EXPECT_FALSE(engine.profiles.OwnFileDamageDue());
}

// The free-to-play variant with a port layer that has not finished its start-up handshake.
class MenuStartUpF2p : public MenuStartUp {
 protected:
  bool started = false;
  std::function<void()> follow_up;
  void SetUp() override {
    MenuStartUp::SetUp();
    engine.settings.free_to_play = true;
    UseScriptedBridge().SetAnswer(kConsent, 1);
  }
  void StartWithPortLayer() {
    Start();
    game.port_common.IsGameStarted = [this] { return started; };
    game.port_common.IsGameStartedOff = [this] { started = false; };
    game.port_common.CheckConnections = [this](std::function<void()> f) { follow_up = std::move(f); };
    Wait(0.6);
    for (int logo = 0; logo < 2; ++logo) {
      WaitFor([this] { return At("spr_intro_logo").input; });
      Tap("spr_intro_logo");
    }
    Wait(0.8 + 0.85);  // the veil falls, the logo fades back in over the loading screen
  }
  std::string Text(int n) { return At("txt_menu_loading_" + std::to_string(n)).text_key; }
};

TEST_F(MenuStartUpF2p, TheLoadingTextsTurnEveryThreeSecondsUntilTheHandshakeThenTheVideoPlays) {
  StartWithPortLayer();
  ASSERT_EQ(engine.scene.ParentName("obj_intro_logo_loading_root"), "rm_intro");
  ASSERT_TRUE(follow_up);
  EXPECT_EQ(Text(2), "str_loading_2");
  Wait(3.0);
  EXPECT_EQ(Text(1), "str_loading_3");
  Wait(3.0);
  EXPECT_EQ(Text(2), "str_loading_1");
  Wait(3.0);
  EXPECT_EQ(Text(1), "str_loading_2");
  EXPECT_FALSE(engine.video.Playing("vid_intro_video"));
  // The answer only sets the mark; the rotation acts on it at its next turn.
  started = true;
  follow_up();
  EXPECT_FALSE(engine.video.Playing("vid_intro_video"));
  Wait(3.0);
  EXPECT_TRUE(engine.video.Playing("vid_intro_video"));
  EXPECT_EQ(At("txt_menu_loading_1").alpha, 0);
  int info = 0;
  for (const std::string& l : engine.log.Lines()) info += l.rfind("[Info] client: ", 0) == 0;
  EXPECT_EQ(info, 1);
  EXPECT_EQ(At("txt_menu_version_server").text, "server:   E_DEV");
  // The phone gave no client version: the label stands alone.
  EXPECT_EQ(At("txt_menu_version_game_client").text, "client:");
}

TEST_F(MenuStartUpF2p, AnUnknownUserAfterTheHandshakeShowsTheFailurePanelWhoseOkStartsAgain) {
  bridge().SetAnswer(engine::bridge_req::kUserId, "-1");
  StartWithPortLayer();
  started = true;
  follow_up();
  Wait(3.0);
  EXPECT_TRUE(At("obj_intro_connect_fail").visible);
  EXPECT_FALSE(started);  // the handshake is asked for again
  EXPECT_FALSE(engine.video.Playing("vid_intro_video"));
  trace.clear();
  EXPECT_EQ(Tap("spr_intro_connect_fail_ok"), "txt_intro_fail_ok");  // the label on the button takes the tap too
  EXPECT_FALSE(At("obj_intro_connect_fail").visible);
  Wait(1.05);
  EXPECT_TRUE(Traced("room: rm_intro"));
  EXPECT_TRUE(Traced("logo: tamberlyngames"));
}

}  // namespace
}  // namespace curio::test
