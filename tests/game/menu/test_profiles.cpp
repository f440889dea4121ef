// The add-profile dialog and the profile list.
#include <filesystem>

#include "game/dialogs/dialog_profile.hpp"
#include "game/rules/common_impl.hpp"
#include "menu_fixture.hpp"

namespace curio::test {
namespace {

using game::dialogs::DialogAddprofile;

class MenuProfiles : public MenuTest {
 protected:
  // The first start up to the add-profile dialog in mode "new".
  void FirstStart() {
    StoreConsent();
    Start();
    ToMainMenu();
    ASSERT_EQ(Top(), "wnd_dialog_addprofile");
  }
  std::string Field() { return At(DialogAddprofile::kField).text; }
  const std::vector<std::string>& List() { return engine.profiles.List(); }
  DialogAddprofile& Add() { return *engine.modules.Get<DialogAddprofile>("dialog_addprofile"); }
  void NewProfile(const std::string& name) {
    Click("profile", "center");
    ASSERT_TRUE(TypeName(name));
    Click("addprofile", "left");
  }
  bool Shows(const std::string& object) {
    const engine::Object& o = At(object);
    return o.visible && o.active && o.input;
  }
};

TEST_F(MenuProfiles, TheNameTypedAtTheFirstStartBecomesTheCurrentProfileWithoutItsBlanks) {
  FirstStart();
  // Mode "new": only the create button, no cancel.
  EXPECT_FALSE(Shows("dialog_addprofile_button_left"));
  EXPECT_TRUE(Shows("dialog_addprofile_button_center"));
  EXPECT_FALSE(Shows("dialog_addprofile_button_right"));
  EXPECT_EQ(Field(), "Player");
  ASSERT_TRUE(TypeName("  Alice  "));
  Wait(0.35);
  EXPECT_EQ(Tap("dialog_addprofile_button_center"), "dialog_addprofile_button_center");
  EXPECT_EQ(List(), std::vector<std::string>{"Alice"});
  EXPECT_EQ(engine.profiles.Current(), "Alice");
  EXPECT_EQ(Field(), "Alice");
  EXPECT_TRUE(Stack().empty());
  EXPECT_EQ(At("txt_menu_button_profile").text, "Alice");
  // The fresh saved state is on disk once the save writer has written it.
  engine.profiles.Flush();
  EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(engine.settings.profile_dir) /
                                      engine::Profiles::FileName("Alice")));
  EXPECT_EQ(global()["progress"]["std"]["common"]["chapter"], "level1");
}

TEST_F(MenuProfiles, AnEmptyOrTakenNameGetsItsMessageOverTheDialog) {
  FirstStart();
  TypeName("    ");
  Click("addprofile", "center");
  EXPECT_EQ(Message(), "emptyfield");
  EXPECT_EQ(Field(), "");
  EXPECT_TRUE(List().empty());
  EXPECT_FALSE(TypeName("Bob"));  // the message lies over the field
  Click("common", "center");
  EXPECT_EQ(Top(), "wnd_dialog_addprofile");

  TypeName("Alice");
  Click("addprofile", "center");
  game.common.MenuProfile();
  NewProfile("aLICE");
  EXPECT_EQ(Message(), "existprofile");
  EXPECT_EQ(List(), std::vector<std::string>{"Alice"});
  for (const std::string& a : engine.profiles.Actions()) EXPECT_EQ(a.find("add aLICE"), std::string::npos) << a;
}

// Names are told apart with letter case ignored in every script a name is typed in, not in ASCII alone: the first
// and the last letter of each range that folds are letters, the neighbours just outside a range are not, and a
// byte that begins no well-formed character is no letter of its value ("\xEBve" is not "ëve").
TEST_F(MenuProfiles, NamesThatDifferOnlyInLetterCaseAreOneName) {
  FirstStart();
  TypeName("Ann");
  Click("addprofile", "center");
  const struct {
    const char* first;
    const char* second;
    bool same;
  } cases[] = {
      {"Ëve", "ëVE", true},       {"Zoë", "ZOË", true},       {"Łucja", "łUCJA", true}, {"Ÿsolde", "ÿSOLDE", true},
      {"Σοφίας", "ΣΟΦΊΑΣ", true}, {"Женя", "жЕНЯ", true},     {"Єва", "єВА", true},     {"İpek", "ipek", true},
      {"Eve", "Ëve", false},      {"Anna", "Anne", false},    {"Ölaf", "Olaf", false},  {"AZ", "az", true},
      {"@[", "`{", false},        {"ÀÞ", "àþ", true},         {"×", "÷", false},        {"¿", "ß", false},
      {"ß", "ÿ", false},          {"ĀĶ", "āķ", true},         {"ĹŇ", "ĺň", true},       {"ŊŶ", "ŋŷ", true},
      {"ŹŽ", "źž", true},         {"ΆΈΊΌΎΏ", "άέίόύώ", true}, {"\u0387", "ά", false},   {"ΑΫ", "αϋ", true},
      {"Ѐлена", "ѐлена", true},   {"Џана", "џана", true},     {"АЯ", "ая", true},       {"Ӏ", "ӏ", true},
      {"ѠҀ", "ѡҁ", true},         {"ҊҾ", "ҋҿ", true},         {"ӁӍ", "ӂӎ", true},       {"ӐԮ", "ӑԯ", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.first) + " / " + c.second);
    ASSERT_EQ(game.common.ProfileAdd(c.first), "");
    EXPECT_EQ(game.common.ProfileAdd(c.second), c.same ? "existprofile" : "");
    for (const std::string name : {c.first, c.second}) engine.profiles.Delete(name);
  }
  // Not taken for the listed name, the name goes to the store, which refuses it for what it is.
  ASSERT_EQ(game.common.ProfileAdd("ëve"), "");
  engine.log.Clear();
  EXPECT_EQ(game.common.ProfileAdd("\xEBve"), "existprofile");
  EXPECT_TRUE(engine.log.Contains("profile name refused (not UTF-8)"));
}

// After the last profile is gone, whatever closes the add-profile dialog (the back key may), no game starts: the
// empty list's OK, the play button and any level switch ask for a profile again, and nothing else is offered.
TEST_F(MenuProfiles, NoGameStartsWithoutAProfile) {
  AddChapter("level1");
  FirstStart();
  TypeName("Ann");
  Click("addprofile", "center");
  game.common.MenuProfile();
  Click("profile", "right");
  Click("common", "left");
  ASSERT_TRUE(List().empty());
  auto asked = [this] { return Top() == "wnd_dialog_addprofile" && At("dialog_addprofile_button_center").input; };
  ASSERT_TRUE(asked());
  auto back = [this] {
    engine.modules.Get<game::CommonImpl>(game::CommonImpl::kName)->AndroidBackPressed();
    Wait(1);
  };
  back();
  ASSERT_EQ(Top(), "wnd_dialog_profile");
  Click("profile", "left");
  EXPECT_TRUE(asked());
  back();
  EXPECT_TRUE(Stack().empty());
  {
    engine::Engine::Dispatch guard(engine);
    game.common.MenuPlay();
  }
  EXPECT_TRUE(asked());
  EXPECT_EQ(Stack(), std::vector<std::string>{"wnd_dialog_addprofile"});  // no game-mode dialog under it
  back();
  {
    engine::Engine::Dispatch guard(engine);
    game.SwitchLevel("level1", std::nullopt);
  }
  Wait(1);
  EXPECT_TRUE(chapter_starts.empty());
  EXPECT_TRUE(asked());
  // A name given, the game starts under it.
  TypeName("Bob");
  Click("addprofile", "center");
  EXPECT_EQ(engine.profiles.Current(), "Bob");
}

TEST_F(MenuProfiles, SevenProfilesAtMostFromTheList) {
  FirstStart();
  TypeName("P1");
  Click("addprofile", "center");
  game.common.MenuProfile();
  for (int i = 2; i <= 7; ++i) NewProfile("P" + std::to_string(i));
  ASSERT_EQ(List().size(), 7u);
  EXPECT_EQ(engine.profiles.Current(), "P7");
  EXPECT_EQ(Top(), "wnd_dialog_profile");
  EXPECT_FALSE(At("dialog_profile_button_center").input);
  EXPECT_EQ(At("dialog_profile_button_center").r, 0.5);
  EXPECT_EQ(At("txt_dialog_profile_names_7").text, "P7");
  Click("profile", "center");
  EXPECT_EQ(Top(), "wnd_dialog_profile");

  // Deleting one of seven enables the new button again.
  Click("profile", "name", 3);
  Click("profile", "right");
  EXPECT_EQ(Message(), "delprofile");
  Click("common", "left");
  EXPECT_EQ(List().size(), 6u);
  EXPECT_TRUE(At("dialog_profile_button_center").input);
  EXPECT_EQ(At("dialog_profile_button_center").r, 1.0);
  EXPECT_FALSE(At("obj_dialog_profile_names_7").input);
  EXPECT_TRUE(At("btn_dialog_profile_names_7").input);
}

TEST_F(MenuProfiles, ChoosingASlotChangesNothingUntilOk) {
  FirstStart();
  TypeName("Alice");
  Click("addprofile", "center");
  game.common.MenuProfile();
  NewProfile("Bob");
  global()["gamemode"] = 2;
  engine.profiles.SaveAll();
  Click("profile", "name", 1);
  EXPECT_EQ(engine.profiles.Current(), "Bob");
  EXPECT_EQ(At("spr_dialog_profile_names_focus").parent->name, "obj_dialog_profile_names_1");
  Click("profile", "name", 5);  // an empty slot holds nothing to choose
  EXPECT_EQ(game.common.profile_current_row, 1);
  Click("profile", "left");
  EXPECT_EQ(engine.profiles.Current(), "Alice");
  EXPECT_TRUE(Stack().empty());
  // Alice's own saved state is the one in play.
  EXPECT_EQ(global()["gamemode"], 0);
}

TEST_F(MenuProfiles, DeletingTheCurrentProfileMakesTheFirstCurrentAndAnotherKeepsTheCurrentOne) {
  FirstStart();
  TypeName("Alice");
  Click("addprofile", "center");
  game.common.MenuProfile();
  NewProfile("Bob");
  NewProfile("Cleo");
  ASSERT_EQ(engine.profiles.Current(), "Cleo");
  // Another profile: Cleo stays current and the selection follows her to her new slot.
  Click("profile", "name", 1);
  Click("profile", "right");
  Click("common", "left");
  EXPECT_EQ(List(), (std::vector<std::string>{"Bob", "Cleo"}));
  EXPECT_EQ(engine.profiles.Current(), "Cleo");
  EXPECT_EQ(game.common.profile_current_row, 2);
  // The current one: the first listed becomes current.
  Click("profile", "right");
  Click("common", "left");
  EXPECT_EQ(List(), std::vector<std::string>{"Bob"});
  EXPECT_EQ(engine.profiles.Current(), "Bob");
  // The last one: the add-profile dialog in mode "new" over the list.
  Click("profile", "right");
  Click("common", "left");
  EXPECT_TRUE(List().empty());
  EXPECT_EQ(Stack(), (std::vector<std::string>{"wnd_dialog_profile", "wnd_dialog_addprofile"}));
  EXPECT_FALSE(At("dialog_addprofile_button_right").input);
  EXPECT_EQ(At("txt_menu_button_profile").text, "");  // the deleted name is gone from the menu
  TypeName("Dora");
  Click("addprofile", "center");
  EXPECT_EQ(At("txt_dialog_profile_names_1").text, "Dora");
  EXPECT_EQ(At("txt_menu_button_profile").text, "Dora");
  EXPECT_EQ(Top(), "wnd_dialog_profile");
}

TEST_F(MenuProfiles, ANewProfileIsChosenByItsNameWhereverTheListPutsIt) {
  engine.profiles.SetListOrder([](const std::string& a, const std::string& b) { return a < b; });
  FirstStart();
  TypeName("Zed");
  Click("addprofile", "center");
  game.common.MenuProfile();
  NewProfile("Amy");
  ASSERT_EQ(List(), (std::vector<std::string>{"Amy", "Zed"}));
  EXPECT_EQ(engine.profiles.Current(), "Amy");
  EXPECT_EQ(game.common.profile_current_row, 1);
  EXPECT_EQ(At("spr_dialog_profile_names_focus").parent->name, "obj_dialog_profile_names_1");
  EXPECT_EQ(At("txt_menu_button_profile").text, "Amy");
}

TEST_F(MenuProfiles, ThePhoneKeyboardUpperCasesTheFirstLetterAndStopsAtTenBytes) {
  engine.settings.platform = "android";
  UseScriptedBridge();
  FirstStart();
  EXPECT_EQ(Stats("ShowWindowName").size(), 1u);
  EXPECT_TRUE(At(DialogAddprofile::kKeyboard).visible);
  DialogAddprofile& a = Add();
  a.ButtonTap("m");
  EXPECT_EQ(Field(), "M");
  a.ButtonTap("a");
  EXPECT_EQ(Field(), "Ma");
  for (int i = 0; i < 12; ++i) a.ButtonTap("x");
  EXPECT_EQ(Field(), "Maxxxxxxxx");
  EXPECT_EQ(engine.audio.CountRequests("play", "assets/audio/aud_click_menu"), 14);
  a.BackspaceTap();
  EXPECT_EQ(Field(), "Maxxxxxxx");
  // The first tap after an opening empties the field, backspace included.
  game.common.MenuProfile();
  Click("profile", "center");
  EXPECT_EQ(Field(), "Player");
  a.BackspaceTap();
  EXPECT_EQ(Field(), "");
}

TEST_F(MenuProfiles, TheTypedNameGoesToAnalyticsOnlyWithTheConsent) {
  engine.settings.platform = "ios";
  auto& b = UseScriptedBridge();
  b.SetAnswer(engine::bridge_req::kConsent, 0);
  Start();
  Wait(0.6);
  ASSERT_EQ(Top(), "wnd_dialog_gdpr");
  game.common.DialogWindowShow("addprofile", "new", false);
  TypeName("Alice");
  Click("addprofile", "center");
  EXPECT_EQ(engine.profiles.Current(), "Alice");
  EXPECT_TRUE(Stats("EnterName").empty());

  b.SetAnswer(engine::bridge_req::kConsent, 1);
  game.common.DialogWindowShow("addprofile", "new", false);
  TypeName("Bob");
  Click("addprofile", "center");
  ASSERT_EQ(Stats("EnterName").size(), 1u);
  EXPECT_EQ(Stats("EnterName")[0]["user_name"], "Bob");
}

TEST_F(MenuProfiles, TypedTextIsCutAtTheLimitOnACharacterBoundaryWithoutControlCharacters) {
  FirstStart();
  TypeName("Zo\xC3\xAB\n\x1B[2Jabcdefgh");
  EXPECT_EQ(Field(), "Zo\xC3\xAB[2Jabc");
  TypeName("abcdefghi\xC3\xAB");
  EXPECT_EQ(Field(), "abcdefghi");
}

}  // namespace
}  // namespace curio::test
