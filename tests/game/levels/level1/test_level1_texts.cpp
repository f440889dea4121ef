// Every text chapter 1 can show has its text in the string table: the captions of the idle reactions the rooms'
// and deploy items' tables bind, the phrases of their dialogues and the text keys of the chapter's scene data.
// An idle row whose use place is not in the scene is never bound, so its caption is never shown and not asked for.
#include <filesystem>
#include <set>

#include "engine/shown_text.hpp"
#include "game/rooms/deploy_frame.hpp"
#include "game/levels/level1/mod_level1_inv.hpp"
#include "game/widgets/panel_bookkeeping.hpp"
#include "support/scene_files.hpp"
#include "tests/game/levels/level1/rooms_fixture.hpp"

namespace curio::test {
namespace {

using engine::Json;

// The frame's tables are its own; a derived class may name them as members of the frame.
struct Level1FrameTables : game::RoomFrame {
  static constexpr auto kIdles = &Level1FrameTables::idles;
  static constexpr auto kDialogues = &Level1FrameTables::dialogues;
};

void CollectUsePlaces(const Json& j, std::set<std::string>& out) {
  if (j.is_object()) {
    const std::string name = j.value("name", "");
    if (name.rfind("obj_", 0) == 0 && name.find("_use_") != std::string::npos) out.insert(name);
    for (const auto& v : j) CollectUsePlaces(v, out);
  } else if (j.is_array()) {
    for (const auto& v : j) CollectUsePlaces(v, out);
  }
}

void CollectTextKeys(const Json& j, std::set<std::string>& out) {
  if (j.is_object()) {
    for (auto it = j.begin(); it != j.end(); ++it) {
      if (it.key() == "text_key" && it->is_string() && !it->get<std::string>().empty())
        out.insert(it->get<std::string>());
      else
        CollectTextKeys(*it, out);
    }
  } else if (j.is_array()) {
    for (const auto& v : j) CollectTextKeys(v, out);
  }
}

class Level1Texts : public Level1Rooms {
 protected:
  std::set<std::string> ShownKeys() {
    std::set<std::string> keys;
    auto bound = [this](const game::IdleRow& r) { return engine.scene.Exists(r.place); };
    for (const std::string& m : game::Level1Chapter().ModuleNames()) {
      auto* room = engine.modules.Get<game::RoomFrame>(m);
      if (!room) continue;
      for (const game::IdleRow& r : room->*Level1FrameTables::kIdles)
        if (bound(r)) keys.insert(r.caption);
      const std::string owner = room->Short();
      for (const game::DialogueRow& d : room->*Level1FrameTables::kDialogues) {
        const std::string object = d.event.substr(std::min(d.event.size(), 5 + owner.size()));
        for (int n = 1; n <= d.phrases; ++n) keys.insert("str_" + owner + "_" + object + "_" + std::to_string(n));
      }
    }
    auto& deploy = engine.modules.Get<game::Level1Inv>(game::Level1Inv::kName)->deploy();
    for (const game::DeployItemRow& d : deploy.items())
      for (const game::IdleRow& r : d.idles)
        if (bound(r)) keys.insert(r.caption);
    for (const Json& doc : SceneFiles()) CollectTextKeys(doc, keys);
    return keys;
  }
  // The chapter's scene files, or with `all` every scene file of the game (the interface, the common dialogs and
  // the port windows).
  std::vector<Json> SceneFiles(bool all = false) {
    namespace fs = std::filesystem;
    std::vector<Json> docs;
    const fs::path scenes = fs::path(engine.settings.assets_dir) / "scenes";
    const fs::path root = all ? scenes : scenes / "levels" / "level1";
    ForEachSceneFile(root, [&](const fs::path&, const Json& doc) { docs.push_back(doc); });
    return docs;
  }

  std::string Missing(const std::set<std::string>& keys) {
    std::string missing;
    for (const std::string& k : keys)
      if (!engine.strings.Has(k)) missing += k + "\n";
    return missing;
  }
};

TEST_F(Level1Texts, EveryTextTheChapterCanShowHasItsText) {
  EnterRoom("rm_policestation1");
  const std::set<std::string> keys = ShownKeys();
  ASSERT_GT(keys.size(), 20u);
  const std::string missing = Missing(keys);
  EXPECT_EQ(missing, "") << "no text for:\n" << missing;
}

// The mother's three dialogues and the key tasks of her notes, as the chapter inventory module starts them.
TEST_F(Level1Texts, TheMothersDialoguesAndTaskNotesHaveTheirTexts) {
  hold_dialogues = true;
  EnterRoom("rm_policestation1");
  auto* inv = engine.modules.Get<game::Level1Inv>(game::Level1Inv::kName);
  for (int n = 1; n <= 3; ++n) {
    inv->MotherDialogue(n);
    Advance(2);
    inv->TakeTaskNote(n);
  }
  ASSERT_EQ(dialogues.size(), 3u);
  ASSERT_EQ(tasks.size(), 3u);
  std::set<std::string> keys{"str_dialog_task_header_new_task"};
  for (const game::CharacterDialogue& d : dialogues)
    for (int n = 1; n <= d.phrases; ++n) keys.insert("str_" + d.owner + "_" + d.object + "_" + std::to_string(n));
  for (const std::string& task : tasks) keys.insert("str_dialog_task_" + task);
  const std::string missing = Missing(keys);
  EXPECT_EQ(missing, "") << "no text for:\n" << missing;
}

// Every use place of the chapter's scene data tapped: the captions of the reactions the rooms, close-ups,
// hidden-object scenes and mini-games bind to them by hand.
TEST_F(Level1Texts, EveryUsePlaceTappedShowsACaptionWithItsText) {
  EnterRoom("rm_policestation1");
  std::set<std::string> places;
  for (const Json& doc : SceneFiles()) CollectUsePlaces(doc, places);
  for (const std::string& place : places) {
    if (!engine.scene.Exists(place)) continue;
    engine.scene.Fire(place, engine::Trigger::Down);
    Advance(3);
  }
  const std::set<std::string> keys(captions.begin(), captions.end());
  ASSERT_GT(keys.size(), 20u);
  const std::string missing = Missing(keys);
  EXPECT_EQ(missing, "") << "no text for:\n" << missing;
}

// The tweezers have replies of their own for two places they don't belong to.
TEST_F(Level1Texts, TheTweezersWrongPlacesShowCaptionsWithTheirTexts) {
  EnterRoom("rm_souvenirshop1");
  for (const auto& [zone, place] : {std::pair{"zz_guardian1", "obj_guardian1_get_domino1_2"},
                                    std::pair{"zz_brokenmirror1", "obj_brokenmirror1_use_scarf1"}}) {
    Zone(zone);
    DropOn("inv_tweezers1", place);
    Advance(3);
    CloseZone();
  }
  const std::set<std::string> keys(captions.begin(), captions.end());
  EXPECT_TRUE(keys.count("bbt_guardian1_use_tweezers1_wrong"));
  EXPECT_TRUE(keys.count("bbt_brokenmirror1_use_tweezers1_wrong"));
  const std::string missing = Missing(keys);
  EXPECT_EQ(missing, "") << "no text for:\n" << missing;
}

// The interface, the common dialogs and the port windows: every key their scene data names, and the keys the
// widgets build for chapter 1 (task headers, rows of the task panel, hint refusals, cameo replies, note captions,
// info panels, find counters, room names of the map and the teleport card, names of the finds).
TEST_F(Level1Texts, TheInterfaceAndThePortWindowsHaveTheirTexts) {
  EnterRoom("rm_policestation1");
  std::set<std::string> keys;
  for (const Json& doc : SceneFiles(true)) CollectTextKeys(doc, keys);
  for (const char* k : {"str_dialog_task_header_new_task",
                        "str_dialog_task_header_current_task",
                        "str_dialog_task_header_done_task",
                        "str_int_taskpanel_pattern",
                        "str_int_taskpanel_pattern_multiple",
                        "hnt_hardcore",
                        "hnt_custommode",
                        "hnt_not_ready",
                        "bbt_button_skull_idle",
                        "bbt_button_skull_disabled",
                        "bbt_wrongapply",
                        "bbt_guardian1_note",
                        "bbt_homoney1_note1",
                        "bbt_officeequipment1_note2",
                        "bbt_mgcoordinates1_note",
                        "ifo_researchplace1_1",
                        "ifo_researchplace1_2",
                        "ifo_flowers1",
                        "ifo_mgdomino1",
                        "ifo_mgbattle1",
                        "ifo_mgcoordinates1",
                        "tsk_accounting1ho_task",
                        "tsk_workmess1ho_task",
                        "str_gdpr_text_info_ios",
                        "str_dialog_common_storylater"})
    keys.insert(k);
  for (const std::string& room : game::Level1Chapter().ModuleNames())
    if (room.rfind("rm_", 0) == 0) keys.insert("pop_" + room.substr(3));
  for (int n = 1; n <= 3; ++n) keys.insert("str_collect_1_" + std::to_string(n) + "_name");
  for (int n = 1; n <= 6; ++n) keys.insert("str_screensaver_1_" + std::to_string(n) + "_name");
  for (int n = 1; n <= 11; ++n) keys.insert("str_dialog_task_task_1_" + std::to_string(n));
  const std::string missing = Missing(keys);
  EXPECT_EQ(missing, "") << "no text for:\n" << missing;
}

// Each row of a hidden-object scene's task panel shows its task's text, under the key the panel gives the row.
TEST_F(Level1Texts, EveryTaskRowOfAHiddenObjectSceneHasItsText) {
  EnterRoom("rm_policestation1");
  std::set<std::string> keys;
  game.interface.TaskPanelTaskAdd = [](Json& rows, const std::string& name, int, int, const Json&) {
    rows.push_back(Json{{"name", name}});
  };
  game.int_.TaskPanelShow = [this, &keys](Json& rows, const std::string& given) {
    // Without a name the panel takes the scene on screen.
    const std::string room = game.room.GetCurrent();
    const std::string scene = given.empty() ? room.substr(room.find('_') + 1) : given;
    for (const Json& row : rows) keys.insert(game::PanelBookkeeping::TaskPanelGetTaskId(scene, row.value("name", "")));
  };
  for (const auto& [room, scene] :
       {std::pair{"rm_policestation1", "ho_hopersonalfile1"}, std::pair{"rm_artifactsstock1", "ho_homoney1"},
        std::pair{"rm_worldshall1", "ho_hoidentification1"}}) {
    Go(room);
    Go(scene);
  }
  ASSERT_GE(keys.size(), 30u);
  const std::string missing = Missing(keys);
  EXPECT_EQ(missing, "") << "no text for:\n" << missing;
}

// A text shows its parameters filled in: no "%param0%" or "%s" is left on screen.
TEST_F(Level1Texts, TextsShowTheirParametersFilledIn) {
  EnterRoom("rm_worldshall1");
  Go("ho_hoidentification1");
  std::string unfilled;
  for (const Json& doc : SceneFiles(true)) {
    std::set<std::string> names;
    std::function<void(const Json&)> walk = [&](const Json& j) {
      if (j.is_object()) {
        if (const std::string n = j.value("name", ""); n.rfind("txt_", 0) == 0) names.insert(n);
        for (const auto& v : j) walk(v);
      } else if (j.is_array()) {
        for (const auto& v : j) walk(v);
      }
    };
    walk(doc);
    for (const std::string& n : names) {
      const std::string shown = engine::ShownText(engine, n);
      if (shown.find("%param") != std::string::npos || shown.find("%s") != std::string::npos)
        unfilled += n + ": " + shown + "\n";
    }
  }
  EXPECT_EQ(unfilled, "");
  EXPECT_EQ(engine::ShownText(engine, "txt_hoidentification1_task").find('%'), std::string::npos);
}

}  // namespace
}  // namespace curio::test
