// Every caption, subtitle, conversation line, task card and scene text the game can show has a text: a key
// without one shows an empty bar (and logs an error in cheat builds).
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <vector>

#include "game/levels/level3/marked_list.hpp"
#include "game/register_all.hpp"
#include "game/rooms/room_frame.hpp"
#include "game/shell/game.hpp"
#include "game/shell/mod_common.hpp"
#include "game/shell/module.hpp"
#include "support/fixture.hpp"
#include "support/scene_files.hpp"
#include "support/whole_game.hpp"

namespace {

namespace fs = std::filesystem;
using curio::engine::Json;
using curio::game::RoomFrame;

std::string ReadFile(const fs::path& p) {
  std::ifstream in(p);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// The room tables are the frame's own; reading them through a derived class keeps them out of its interface.
struct Tables : RoomFrame {
  static const std::vector<curio::game::IdleRow>& Idles(const RoomFrame& r) { return r.*(&Tables::idles); }
  static const std::vector<curio::game::VisitRow>& Visits(const RoomFrame& r) { return r.*(&Tables::visits); }
  static const std::vector<curio::game::DialogueRow>& Dialogues(const RoomFrame& r) { return r.*(&Tables::dialogues); }
};

// Names with a caption's prefix that are no texts: flags and operations.
const std::set<std::string> kNotTexts = {"bbt_poisonousplants2", "bbt_whoarethesepeople2", "sub_menu_active"};

// A note close-up shown with its caption: `bbt_<note>`, the note named by a literal or by a constant of its file.
void NoteKeys(const std::string& text, const std::string& file, std::map<std::string, std::string>& keys) {
  const std::regex call(R"re(NoteScale\(\{([^}]*)\},\s*true)re");
  for (std::sregex_iterator i(text.begin(), text.end(), call), end; i != end; ++i) {
    std::string arg = (*i)[1];
    std::smatch m;
    if (std::regex_match(arg, m, std::regex(R"re(\s*"([^"]+)"\s*)re")))
      arg = m[1];
    else if (std::regex_search(text, m, std::regex("\\b" + arg + R"re(\s*=\s*"([^"]+)")re")))
      arg = m[1];
    else
      ADD_FAILURE() << file << " shows a note whose name this test cannot read: " << arg;
    keys.emplace("bbt_" + curio::game::Common::GetObjectName(arg), file);
  }
}

// Keys the sources name whole: captions and subtitles, the task cards of the key tasks they add, and the
// captions of the notes they enlarge. A literal that a name is appended to ends in "_" and is no key.
void SourceKeys(std::map<std::string, std::string>& keys) {
  const fs::path root = fs::path(curio::engine::DefaultAssetsDir()).parent_path() / "game";
  const std::regex caption(R"re("((?:bbt|sub)_[A-Za-z0-9_]*[A-Za-z0-9])")re");
  const std::regex task(R"re("(task_[0-9]+_[0-9]+)")re");
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    const auto ext = entry.path().extension();
    if (ext != ".cpp" && ext != ".hpp") continue;
    const std::string text = ReadFile(entry.path());
    const std::string file = entry.path().lexically_relative(root).string();
    for (std::sregex_iterator i(text.begin(), text.end(), caption), end; i != end; ++i)
      if (!kNotTexts.count((*i)[1])) keys.emplace((*i)[1], file);
    for (std::sregex_iterator i(text.begin(), text.end(), task), end; i != end; ++i)
      keys.emplace("str_dialog_task_" + (*i)[1].str(), file);
    NoteKeys(text, file, keys);
  }
}

void SceneKeys(const Json& objects, const std::string& file, std::map<std::string, std::string>& keys) {
  if (!objects.is_array()) return;
  for (const auto& o : objects) {
    if (auto k = o.find("text_key"); k != o.end() && k->is_string()) keys.emplace(k->get<std::string>(), file);
    if (auto kids = o.find("children"); kids != o.end()) SceneKeys(*kids, file, keys);
  }
}

class ShownTexts : public curio::test::EngineTest {};

TEST_F(ShownTexts, EveryKeyTheGameCanShowHasAText) {
  std::map<std::string, std::string> keys;  // key -> where it is named
  SourceKeys(keys);
  const fs::path scenes = fs::path(engine.settings.assets_dir) / "scenes";
  curio::test::ForEachSceneFile(scenes, [&](const fs::path& file, const Json& doc) {
    if (doc.is_discarded()) return;
    SceneKeys(doc.value("objects", Json::array()), file.lexically_relative(scenes).string(), keys);
  });

  // Every room as a level would have loaded it: Init fills the captions the house rules give.
  curio::game::Game game(engine);
  curio::game::RegisterAll(game);
  curio::game::StartShell(game);
  engine.RunPending();
  std::vector<curio::game::GameModule*> inventories;
  for (const auto& path : engine.modules.Paths()) {
    bool loaded = false;
    for (const auto& name : engine.modules.Loaded())
      if (engine.modules.Find(name)->Path() == path) loaded = true;
    if (loaded) continue;
    curio::engine::Module* m = engine.modules.Load(path);
    // A list scene's places answer a tap with their caption.
    if (auto* list = dynamic_cast<curio::game::MarkedList*>(m))
      for (const auto& marked : list->Params().marked)
        keys.emplace("bbt_" + list->Short() + "_use_" + marked.task, list->Name() + " (marked tasks)");
    auto* room = dynamic_cast<RoomFrame*>(m);
    if (!room) {
      if (auto* inv = dynamic_cast<curio::game::GameModule*>(m); inv && inv->Name().ends_with("_inv")) {
        inv->Init();
        inventories.push_back(inv);
      }
      continue;
    }
    room->Init();
    const std::string where = room->Name() + " (tables)";
    for (const auto& r : Tables::Idles(*room)) keys.emplace(r.caption, where);
    for (const auto& r : Tables::Visits(*room))
      if (!r.caption.empty()) keys.emplace(r.caption, where);
    for (const auto& r : Tables::Dialogues(*room)) {
      const std::string object = r.event.substr(std::min(r.event.size(), 5 + room->Short().size()));
      for (int n = 1; n <= r.phrases; ++n)
        keys.emplace("str_" + room->Short() + "_" + object + "_" + std::to_string(n), where);
    }
  }

  // The deploy items' idle reactions, as a tap on a part's place runs them.
  std::string reacting;
  game.cmn.ShowBbt = [&](const std::string& key, int, bool) { keys.emplace(key, reacting); };
  for (curio::game::GameModule* inv : inventories)
    for (const std::string& op : inv->Operations())
      if (op.ends_with("_idle")) {
        reacting = inv->Name() + "." + op;
        engine.modules.CallNamed(reacting, {});
      }

  // The cameo's dialogues of the chapter inventories: their lines, and the caption after their gifts.
  game.cmn.DialogCharacterStart = [&](const curio::game::CharacterDialogue& d) {
    for (int n = 1; n <= d.phrases; ++n)
      keys.emplace("str_" + d.owner + "_" + d.object + "_" + std::to_string(n), reacting);
    if (d.before_end) d.before_end([] {});
  };
  for (curio::game::GameModule* inv : inventories)
    for (const std::string& op : inv->Operations())
      if (op.starts_with("dlg_") && !op.ends_with("_beg") && !op.ends_with("_end")) {
        reacting = inv->Name() + "." + op;
        engine.modules.CallNamed(reacting, {});
        engine.Advance(30);
      }

  for (const auto& [key, where] : keys)
    EXPECT_FALSE(engine.strings.Get(key).empty()) << where << " shows " << key << ", which has no text";
}

// The gates' hover bindings of scene data, each with the arguments it is called with (the gate's name first).
void GateHovers(const Json& objects, std::vector<curio::engine::Args>& calls) {
  if (!objects.is_array()) return;
  for (const auto& o : objects) {
    const auto on = o.find("on");
    const auto enter = on != o.end() ? on->find("enter") : o.end();
    if (on != o.end() && enter != on->end()) {
      const Json call = enter->is_object() ? enter->value("call", Json()) : *enter;
      if (call == "common_impl.GateMouseEnter") {
        curio::engine::Args args{o.value("name", "")};
        if (enter->is_object())
          for (const auto& a : enter->value("args", Json::array())) args.push_back(a);
        calls.push_back(std::move(args));
      }
    }
    if (auto kids = o.find("children"); kids != o.end()) GateHovers(*kids, calls);
  }
}

// Every popup the game can show names a place or a thing with a text: the gates' hover popups of scene data and of
// the rooms that bind gates at run time, the popups the sources name whole, and the room names of every chapter's
// map page. A key without a text shows an empty frame.
TEST_F(ShownTexts, EveryPopupTheGameCanShowHasAText) {
  std::map<std::string, std::string> keys;  // key -> where it is shown
  curio::game::Game game(engine);
  curio::game::RegisterAll(game);
  curio::game::StartShell(game);
  engine.RunPending();

  std::string where;
  game.interface.PopupShow = [&](const std::string& key, const std::array<std::string, 5>&) {
    keys.emplace(key, where);
  };
  const fs::path scenes = fs::path(engine.settings.assets_dir) / "scenes";
  curio::test::ForEachSceneFile(scenes, [&](const fs::path& file, const Json& doc) {
    if (doc.is_discarded()) return;
    std::vector<curio::engine::Args> calls;
    GateHovers(doc.value("objects", Json::array()), calls);
    for (const auto& args : calls) {
      where = file.lexically_relative(scenes).string() + " (" + args[0].get<std::string>() + ")";
      engine.modules.CallNamed("common_impl.GateMouseEnter", args);
    }
  });

  const fs::path root = fs::path(curio::engine::DefaultAssetsDir()).parent_path() / "game";
  const std::regex gate(R"re(GateMouseEnter\([^,()]*,\s*"([a-z0-9_]+)")re");
  const std::regex whole(R"re("(pop_[a-z0-9_]*[a-z0-9])")re");
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    const auto ext = entry.path().extension();
    if (ext != ".cpp" && ext != ".hpp") continue;
    const std::string text = ReadFile(entry.path());
    const std::string file = entry.path().lexically_relative(root).string();
    for (std::sregex_iterator i(text.begin(), text.end(), gate), end; i != end; ++i)
      keys.emplace("pop_" + (*i)[1].str(), file);
    for (std::sregex_iterator i(text.begin(), text.end(), whole), end; i != end; ++i) keys.emplace((*i)[1], file);
  }

  for (const curio::game::Chapter& c : game.chapters.All())
    for (const std::string& room : c.map_rooms) keys.emplace("pop_" + room, c.id + " (map)");

  EXPECT_GT(keys.size(), 30u);
  for (const auto& [key, at] : keys)
    EXPECT_FALSE(engine.strings.Get(key).empty()) << at << " shows " << key << ", which has no text";
}

// What the text objects themselves hold, in every chapter: the keys the rooms and their zones' searches gave
// them at the chapter's load (a search's rows, also those of a list kept off screen), and those of each scene's
// and mini-game's panels once the player is in it.
class HeldTexts : public curio::test::WholeGameTest {};

TEST_F(HeldTexts, EveryKeyATextObjectHoldsHasAText) {
  std::map<std::string, std::string> faults;  // the object and its key -> where first met
  auto check = [&](const std::string& where) {
    for (const std::string& f : KeysWithoutText()) faults.emplace(f, where);
  };
  for (const curio::test::StoryStart& c : curio::test::kStoryStarts) {
    LoadChapter(c.level, c.start);
    check(c.level);
    const std::vector<std::string> places = game.game.room_names;
    for (const std::string& place : places) {
      if (place.rfind("ho_", 0) != 0 && place.rfind("mg_", 0) != 0) continue;
      Go(place);
      check(std::string(c.level) + " " + place);
    }
  }
  for (const auto& [f, where] : faults) ADD_FAILURE() << where << ": " << f << ", which has no text";
}

}  // namespace
