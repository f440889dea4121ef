// The layering of the source tree: every folder includes only folders below it, and a chapter's rooms, scenes
// and mini-games include nothing of game/ but the room API and their own chapter. docs/architecture.md shows
// the same order as a map; this table is the one the build holds the tree to.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "engine/settings.hpp"

namespace {

namespace fs = std::filesystem;

// Lowest first. A folder may include its own files and those of any folder on a lower rank, never one on its own
// rank or above. "*" stands for any one folder name (each chapter is a folder of its own). A file belongs to the
// longest folder of the table that holds it.
struct Layer {
  int rank;
  const char* folder;
  bool files_only = false;  // holds only the files directly in the folder
  bool one_file = false;    // the entry names one file, not a folder
};
// Public headers are named as a host includes them after <curio/...>: "engine/scene.hpp", "curio.hpp" (the entry
// header, which declares what the shell and the registration define).
const std::vector<Layer> kLayers = {
    {0, "engine"},
    {1, "curio.hpp", false, true},
    {2, "game/shell"},
    {3, "game/widgets"},
    {4, "game/widgets/mini_ho"},
    {4, "game/widgets/mg"},
    {5, "game/dialogs"},
    {6, "game/rules"},
    {7, "game/screen"},
    {8, "game/phone"},
    {9, "game/rooms"},
    {10, "game/levels/*"},
    {10, "game/cheats"},
    {11, "game", true},
    {12, "app"},
};

// A room, hidden-object scene or mini-game of a chapter lives in game/levels/level<N>/<rm_|ho_|mg_...>/ and
// reaches the rest of the game through this one header (and its own chapter's files). The menu level's rooms are
// screens of the common dialogs and keep to the layering only.
constexpr const char* kRoomApi = "game/rooms/room_api.hpp";

const fs::path& Root() {
  static const fs::path root = fs::path(curio::engine::DefaultAssetsDir()).parent_path();
  return root;
}

std::vector<std::string> Split(const std::string& path) {
  std::vector<std::string> parts;
  for (const auto& p : fs::path(path)) parts.push_back(p.string());
  return parts;
}

// The table's folder that holds the path (as written in the table), or null.
const Layer* LayerOf(const std::string& path) {
  const auto parts = Split(path);
  const Layer* best = nullptr;
  size_t best_len = 0;
  for (const Layer& l : kLayers) {
    if (l.one_file) {
      if (path == l.folder) return &l;
      continue;
    }
    const auto pattern = Split(l.folder);
    if (pattern.size() >= parts.size()) continue;  // a folder holds files below it, not itself
    if (l.files_only && parts.size() != pattern.size() + 1) continue;
    bool match = true;
    for (size_t i = 0; i < pattern.size() && match; ++i) match = pattern[i] == "*" || pattern[i] == parts[i];
    if (match && pattern.size() > best_len) best = &l, best_len = pattern.size();
  }
  return best;
}

// The folder of a path as the table names it, with "*" filled in ("game/levels/level1").
std::string FolderOf(const std::string& path, const Layer& layer) {
  if (layer.one_file) return layer.folder;
  const auto parts = Split(path);
  std::string out;
  for (size_t i = 0; i < Split(layer.folder).size(); ++i) out += (i ? "/" : "") + parts[i];
  return out;
}

// The room folder of a chapter file ("game/levels/level1/rm_portal1"), or empty.
std::string RoomFolder(const std::string& path) {
  const auto parts = Split(path);
  if (parts.size() < 5 || parts[0] != "game" || parts[1] != "levels" || parts[2].rfind("level", 0) != 0) return {};
  const std::string& dir = parts[3];
  if (dir.rfind("rm_", 0) != 0 && dir.rfind("ho_", 0) != 0 && dir.rfind("mg_", 0) != 0) return {};
  return "game/levels/" + parts[2] + "/" + dir;
}

struct Include {
  std::string file;
  int line;
  std::string target;
};

std::vector<Include> Includes() {
  // A quoted include, or a public header named as a host names it (<curio/engine/x.hpp> is "engine/x.hpp").
  static const std::regex kInclude(R"re(^\s*#\s*include\s*(?:"([^"]+)"|<curio/([^>]+)>))re");
  std::vector<Include> out;
  // Public headers are read under the names the tree includes them by (include/curio/engine/x.hpp is
  // "engine/x.hpp").
  for (const char* top : {"engine", "game", "app", "include/curio"}) {
    const fs::path base = std::string(top) == "include/curio" ? Root() / top : Root();
    for (const auto& entry : fs::recursive_directory_iterator(Root() / top)) {
      const auto ext = entry.path().extension();
      if (!entry.is_regular_file() || (ext != ".cpp" && ext != ".hpp")) continue;
      const std::string rel = fs::relative(entry.path(), base).generic_string();
      const std::string dir = fs::path(rel).parent_path().generic_string();
      std::ifstream in(entry.path());
      std::string text;
      for (int n = 1; std::getline(in, text); ++n) {
        std::smatch m;
        if (!std::regex_search(text, m, kInclude)) continue;
        std::string target = m[1].matched ? m[1].str() : m[2].str();
        // A public header names a header beside it by its file name alone.
        if (target.find('/') == std::string::npos && fs::exists(entry.path().parent_path() / target))
          target = dir.empty() ? target : dir + "/" + target;
        out.push_back({rel, n, target});
      }
    }
  }
  return out;
}

// What is wrong with one include; empty when it keeps to the layering.
std::string Fault(const Include& inc) {
  const Layer* from = LayerOf(inc.file);
  if (!from) return "the file's folder is not in the layering table";
  const Layer* to = LayerOf(inc.target);
  if (!to) return "not a path from the tree's root, or its folder is not in the layering table";
  const std::string room = RoomFolder(inc.file);
  if (!room.empty() && inc.target.rfind("game/", 0) == 0 && inc.target != kRoomApi &&
      FolderOf(inc.target, *to) != FolderOf(inc.file, *from))
    return "a room reaches the game through " + std::string(kRoomApi) + " only";
  if (FolderOf(inc.target, *to) == FolderOf(inc.file, *from)) return {};
  if (to->rank < from->rank) return {};
  return std::string(from->folder) + " may not include " + to->folder;
}

TEST(Layers, EveryIncludePointsDown) {
  const auto includes = Includes();
  ASSERT_GT(includes.size(), 100u) << "no sources found under " << Root();
  std::string faults;
  for (const Include& inc : includes) {
    const std::string fault = Fault(inc);
    if (fault.empty()) continue;
    faults += inc.file + ":" + std::to_string(inc.line) + ": " + inc.target + ": " + fault + "\n";
  }
  EXPECT_EQ(faults, "");
}

// The engine's headers are the package's public surface and stand where they are installed from; engine/ holds its
// sources only, so a new header cannot be left out of the package unseen.
TEST(Layers, EngineHeadersStandInThePublicFolder) {
  std::string stray;
  for (const auto& entry : fs::directory_iterator(Root() / "engine"))
    if (entry.path().extension() == ".hpp") stray += entry.path().filename().string() + "\n";
  EXPECT_EQ(stray, "") << "move these to include/curio/engine/";
}

// A header that marks itself as the engine's inside is left out of the package, so a header the package installs
// that includes one would not compile at a host's.
TEST(Layers, InstalledHeadersIncludeNoneOfTheEnginesInside) {
  const auto inside = [](const fs::path& header) {
    std::ifstream in(header);
    for (std::string line; std::getline(in, line);)
      if (line.rfind("// The engine's inside:", 0) == 0) return true;
    return false;
  };
  std::set<std::string> inside_names;
  for (const auto& entry : fs::recursive_directory_iterator(Root() / "include/curio"))
    if (entry.path().extension() == ".hpp" && inside(entry.path()))
      inside_names.insert(fs::relative(entry.path(), Root() / "include/curio").generic_string());
  ASSERT_TRUE(inside_names.count("engine/save_writer.hpp")) << "the save writer is the engine's inside";
  std::string faults;
  for (const Include& inc : Includes()) {
    if (inc.file.rfind("engine/", 0) != 0 && inc.file != "curio.hpp") continue;
    if (fs::path(inc.file).extension() != ".hpp" || !fs::exists(Root() / "include/curio" / inc.file)) continue;
    if (inside_names.count(inc.file) || !inside_names.count(inc.target)) continue;
    faults += inc.file + ":" + std::to_string(inc.line) + ": " + inc.target + "\n";
  }
  EXPECT_EQ(faults, "") << "installed headers that include the engine's inside";
}

TEST(Layers, TableReadsAsDocumented) {
  struct Case {
    const char* file;
    const char* target;
    bool allowed;
  };
  for (const Case& c : std::vector<Case>{
           {"game/rules/hint.cpp", "game/shell/game.hpp", true},
           {"game/shell/mod_room.cpp", "game/rules/common_impl.hpp", false},
           {"game/widgets/int_popup.cpp", "game/screen/int_popup_impl.hpp", false},
           {"game/widgets/mg/input_code.cpp", "game/widgets/widget.hpp", true},
           {"game/widgets/widget.cpp", "game/widgets/mg/input_code.hpp", false},
           {"game/levels/level1/level1_chapter.cpp", "game/levels/menu/menu_util.hpp", false},
           {"game/levels/level1/level1_chapter.cpp", "game/levels/level1/mod_level1_inv.hpp", true},
           {"game/levels/level1/rm_portal1/rm_portal1.cpp", "game/rooms/room_api.hpp", true},
           {"game/levels/level1/rm_portal1/rm_portal1.cpp", "game/rooms/room_frame.hpp", false},
           {"game/levels/level1/rm_portal1/rm_portal1.cpp", "game/levels/level1/mod_level1_inv.hpp", true},
           {"game/levels/level1/rm_portal1/rm_portal1.cpp", "engine/engine.hpp", true},
           {"engine/scene.cpp", "game/shell/game.hpp", false},
           {"app/host.cpp", "game/register_all.hpp", true},
           {"game/shell/mod_common.hpp", "curio.hpp", true},
           {"curio.hpp", "engine/engine.hpp", true},
           {"curio.hpp", "game/shell/game.hpp", false},
           {"engine/engine.hpp", "curio.hpp", false},
           {"game/shell/game.hpp", "widget.hpp", false},
       })
    EXPECT_EQ(Fault({c.file, 1, c.target}).empty(), c.allowed) << c.file << " -> " << c.target;
}

// ---- calls by text ----

// A call by text ("module.Operation") reaches what an include of the module's header could: a literal target of
// CallNamed, Resolves or Handler::Named is held to the same table as the includes. The module is found by the
// `kName` its header declares.
struct TextCall {
  std::string file;
  int line;
  std::string module;
};

std::vector<TextCall> TextCalls() {
  static const std::regex kCall(R"re((?:CallNamed|Resolves|Handler::Named)\(\s*"([a-z0-9_]+)\.[A-Za-z0-9_]+")re");
  std::vector<TextCall> out;
  for (const char* top : {"game", "app"})
    for (const auto& entry : fs::recursive_directory_iterator(Root() / top)) {
      const auto ext = entry.path().extension();
      if (!entry.is_regular_file() || (ext != ".cpp" && ext != ".hpp")) continue;
      const std::string rel = fs::relative(entry.path(), Root()).generic_string();
      std::ifstream in(entry.path());
      std::string text;
      for (int n = 1; std::getline(in, text); ++n)
        for (std::sregex_iterator it(text.begin(), text.end(), kCall), end; it != end; ++it)
          out.push_back({rel, n, (*it)[1]});
    }
  return out;
}

// Module name to the headers that declare it.
std::multimap<std::string, std::string> ModuleHeaders() {
  static const std::regex kName(R"re(kName\s*=\s*"([a-z0-9_]+)")re");
  std::multimap<std::string, std::string> out;
  for (const char* top : {"game", "app"})
    for (const auto& entry : fs::recursive_directory_iterator(Root() / top)) {
      if (!entry.is_regular_file() || entry.path().extension() != ".hpp") continue;
      const std::string rel = fs::relative(entry.path(), Root()).generic_string();
      std::ifstream in(entry.path());
      std::string text;
      while (std::getline(in, text))
        for (std::sregex_iterator it(text.begin(), text.end(), kName), end; it != end; ++it) out.emplace((*it)[1], rel);
    }
  return out;
}

// The text calls that still reach up the layers (or a module not built yet), each waiting for a typed slot of
// the hubs; none is left, and a new one fails the test.
const std::vector<std::pair<std::string, std::string>> kTextCallsAwaitingSlots = {};

TEST(Layers, EveryCallByTextReachesWhatAnIncludeCould) {
  const auto calls = TextCalls();
  ASSERT_GT(calls.size(), 20u) << "no calls by text found under " << Root();
  const auto headers = ModuleHeaders();
  std::string faults;
  std::set<std::pair<std::string, std::string>> awaiting;
  for (const TextCall& call : calls) {
    std::string fault = "names no module of the tree";
    for (auto [it, end] = headers.equal_range(call.module); it != end; ++it) {
      fault = Fault({call.file, call.line, it->second});
      if (fault.empty()) break;
    }
    if (fault.empty()) continue;
    const std::pair<std::string, std::string> key{call.file, call.module};
    if (std::find(kTextCallsAwaitingSlots.begin(), kTextCallsAwaitingSlots.end(), key) !=
        kTextCallsAwaitingSlots.end()) {
      awaiting.insert(key);
      continue;
    }
    faults += call.file + ":" + std::to_string(call.line) + ": " + call.module + ": " + fault + "\n";
  }
  EXPECT_EQ(faults, "");
  // A waiting call made a slot leaves the list.
  EXPECT_EQ(awaiting.size(), kTextCallsAwaitingSlots.size());
}

TEST(Layers, ACallByTextIsHeldToTheIncludeTable) {
  const auto headers = ModuleHeaders();
  auto allowed = [&headers](const std::string& file, const std::string& module) {
    for (auto [it, end] = headers.equal_range(module); it != end; ++it)
      if (Fault({file, 1, it->second}).empty()) return true;
    return false;
  };
  EXPECT_TRUE(allowed("game/screen/int_deploy_inv.cpp", "common_impl"));
  EXPECT_TRUE(allowed("game/levels/menu/rm_intro/rm_intro.cpp", "rm_menu"));
  EXPECT_TRUE(allowed("game/levels/level1/rm_souvenirshop1/rm_souvenirshop1.cpp", "level1_inv"));
  EXPECT_FALSE(allowed("game/rules/back_key.cpp", "rm_menu"));
  EXPECT_FALSE(allowed("game/levels/level3/mg_absorption3/mg_absorption3.cpp", "int_infopanel_impl"));
  EXPECT_FALSE(allowed("game/shell/mod_common.cpp", "common_impl"));
}

}  // namespace
