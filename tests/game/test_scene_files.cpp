// Every scene file loads, and every trigger it binds names an operation that a module of the game publishes.
#include <filesystem>
#include <functional>
#include <map>
#include <set>

#include "game/register_all.hpp"
#include "game/shell/game.hpp"
#include "game/shell/mod_common.hpp"
#include "game/shell/module.hpp"
#include "support/fixture.hpp"
#include "support/scene_files.hpp"

namespace {

using curio::engine::Json;
using curio::test::ForEachSceneFile;

void CollectTargets(const Json& objects, const std::string& file, std::set<std::pair<std::string, std::string>>& out) {
  if (!objects.is_array()) return;
  for (const auto& o : objects) {
    if (auto on = o.find("on"); on != o.end() && on->is_object()) {
      for (const auto& h : *on) {
        if (h.is_string())
          out.emplace(h.get<std::string>(), file);
        else if (h.is_object() && h.contains("call"))
          out.emplace(h["call"].get<std::string>(), file);
      }
    }
    if (auto kids = o.find("children"); kids != o.end()) CollectTargets(*kids, file, out);
  }
}

class SceneFiles : public curio::test::EngineTest {};

TEST_F(SceneFiles, EveryFileLoadsAndEveryTriggerNamesAPublishedOperation) {
  namespace fs = std::filesystem;
  std::set<std::pair<std::string, std::string>> targets;
  const fs::path root = fs::path(engine.settings.assets_dir) / "scenes";
  size_t files = 0;
  ForEachSceneFile(root, [&](const fs::path& file, const Json& doc) {
    ++files;
    ASSERT_FALSE(doc.is_discarded()) << file;
    curio::engine::Engine check;
    std::string error;
    EXPECT_TRUE(check.scenedata.LoadJson(doc, file.string(), &error)) << error;
    // A time the clock cannot step through is put right with a log line at every load: the data holds none.
    EXPECT_FALSE(check.log.Contains("is out of range")) << file;
    CollectTargets(doc.value("objects", Json::array()), file.lexically_relative(root).string(), targets);
  });
  ASSERT_GT(files, 0u);

  // Every module of the game, as a level would have loaded it.
  curio::game::Game game(engine);
  curio::game::RegisterAll(game);
  curio::game::StartShell(game);
  engine.RunPending();
  for (const auto& path : engine.modules.Paths()) {
    bool loaded = false;
    for (const auto& name : engine.modules.Loaded())
      if (engine.modules.Find(name)->Path() == path) loaded = true;
    if (loaded) continue;
    // A level load initialises every chapter module it loads; rooms publish their table operations there.
    if (auto* m = dynamic_cast<curio::game::GameModule*>(engine.modules.Load(path));
        m && !dynamic_cast<curio::game::LevelModule*>(m))
      m->Init();
  }
  for (const auto& [target, file] : targets)
    EXPECT_TRUE(engine.modules.Resolves(target)) << file << " binds " << target << ", which no module publishes";
}

// The dialogs and the interface are loaded together into every level, where an object made under a name that is
// taken replaces the first one: no name may be given twice among them.
TEST_F(SceneFiles, NoTwoObjectsOfTheDialogsAndTheInterfaceShareAName) {
  namespace fs = std::filesystem;
  const fs::path root = fs::path(engine.settings.assets_dir) / "scenes";
  std::map<std::string, std::string> owner;
  for (const char* folder : {"shared", "interface"}) {
    ForEachSceneFile(root / folder, [&](const fs::path& file, const Json& doc) {
      if (doc.is_discarded()) return;
      const std::string here = file.lexically_relative(root).string();
      std::function<void(const Json&)> walk = [&](const Json& objects) {
        if (!objects.is_array()) return;
        for (const auto& o : objects) {
          if (const std::string name = o.value("name", ""); !name.empty()) {
            const auto [at, fresh] = owner.emplace(name, here);
            EXPECT_TRUE(fresh) << name << " is made by " << at->second << " and by " << here;
          }
          if (auto kids = o.find("children"); kids != o.end()) walk(*kids);
        }
      };
      walk(doc.value("objects", Json::array()));
    });
  }
  EXPECT_FALSE(owner.empty());
}

// Every scene file read from its text builds what the library's document of it builds, and every object has the
// properties PropertiesFromJson gives its record.
TEST_F(SceneFiles, EveryFileReadFromItsTextBuildsWhatItsParsedDocumentBuilds) {
  namespace fs = std::filesystem;
  const fs::path root = fs::path(engine.settings.assets_dir) / "scenes";
  size_t compared = 0;
  ForEachSceneFile(root, [&](const fs::path& file, const Json& doc) {
    ASSERT_FALSE(doc.is_discarded()) << file;
    curio::engine::Engine from_text, from_doc;
    // The file's parent, where the level would have made it.
    const std::string parent = doc.value("parent", std::string(curio::engine::Scene::kLevel));
    for (auto* e : {&from_text, &from_doc})
      if (!e->scene.Exists(parent)) e->scene.Create(parent, curio::engine::Scene::kLevel);
    std::string text_error, doc_error;
    EXPECT_TRUE(from_text.scenedata.LoadFile(file.string(), &text_error)) << text_error;
    EXPECT_TRUE(from_doc.scenedata.LoadJson(doc, file.string(), &doc_error)) << doc_error;
    EXPECT_EQ(curio::test::SceneBuilt(from_text.scene), curio::test::SceneBuilt(from_doc.scene)) << file;
    for (const auto& [given, built] : curio::test::PropertiesAsRecordsGive(from_text.scene, doc)) {
      EXPECT_EQ(given, built) << file;
      ++compared;
    }
  });
  EXPECT_GT(compared, 5000u);
}

// A task note the mother leaves in a room takes the tap a player gives it: its centre lies under no button of
// the screen's edges (the notes keep their place when they are attached to the room).
TEST_F(SceneFiles, TheMothersTaskNotesLieClearOfTheButtonsAtTheScreensEdges) {
  namespace fs = std::filesystem;
  const fs::path root = fs::path(engine.settings.assets_dir) / "scenes";
  for (const char* holder : {"int_button_menu", "int_button_hint", "int_button_map"})
    engine.scene.Create(holder, curio::engine::Scene::kInterface);
  for (const char* file :
       {"interface/int_button_task.json", "interface/int_button_menu_impl.json", "interface/int_button_hint_impl.json",
        "interface/int_button_map_impl.json", "levels/level1/mod_level1_inv.json"}) {
    std::string error;
    ASSERT_TRUE(engine.scenedata.LoadFile((root / file).string(), &error)) << file << ": " << error;
  }
  const char* buttons[] = {"obj_int_button_task", "obj_int_button_menu", "obj_int_button_hint",
                           "obj_int_button_map_button"};
  for (const char* note : {"obj_level1_inv_task_1_3", "obj_level1_inv_task_1_6", "obj_level1_inv_task_1_9"}) {
    const curio::engine::Rect n = engine.scene.ScreenRect(engine.scene.At(note), true);
    for (const char* button : buttons) {
      const curio::engine::Object* b = engine.scene.Find(button);
      ASSERT_NE(b, nullptr) << button;
      EXPECT_FALSE(engine.scene.ScreenRect(*b, true).Contains(n.cx(), n.cy())) << note << " lies under " << button;
    }
  }
}

// A hidden-object scene lays out its own task panel where it stands on the screen while the scene is open (the
// scene frame keeps it there as it slides with the task panel): at the bottom, inside the screen.
TEST_F(SceneFiles, AHiddenObjectScenesOwnPanelLiesAtTheBottomOfTheScreen) {
  namespace fs = std::filesystem;
  const fs::path root = fs::path(engine.settings.assets_dir) / "scenes";
  engine.scene.Create("room_hub", curio::engine::Scene::kLevel);
  std::string error;
  int panels = 0;
  for (const auto& entry : fs::recursive_directory_iterator(root / "levels")) {
    const std::string dir = entry.path().parent_path().filename().string();
    if (entry.path().extension() != ".json" || dir.rfind("ho_", 0) != 0) continue;
    ASSERT_TRUE(engine.scenedata.LoadFile(entry.path().string(), &error)) << entry.path() << ": " << error;
    const std::string panel = "obj_" + dir.substr(3) + "_panel";
    const curio::engine::Object* p = engine.scene.Find(panel);
    ASSERT_NE(p, nullptr) << panel;
    const curio::engine::Rect r = engine.scene.ScreenRect(*p, false);
    EXPECT_GE(r.y, 600) << panel;
    EXPECT_LE(r.y + r.h, 768) << panel;
    EXPECT_GE(r.x, 0) << panel;
    EXPECT_LE(r.x + r.w, 1024) << panel;
    ++panels;
  }
  EXPECT_EQ(panels, 13);
}

// A hint mark ("<find>_hint") lies on the picture of the find it marks, so a tap where the hint points takes it.
TEST_F(SceneFiles, AHintMarkLiesOnTheFindItMarks) {
  namespace fs = std::filesystem;
  const fs::path root = fs::path(engine.settings.assets_dir) / "scenes" / "levels";
  size_t marks = 0;
  ForEachSceneFile(root, [&](const fs::path& file, const Json& doc) {
    // Each object's area in its parent's space and its parent, by name.
    std::map<std::string, curio::engine::Rect> area;
    std::map<std::string, std::string> parent;
    std::function<void(const Json&, const std::string&)> walk = [&](const Json& list, const std::string& up) {
      if (!list.is_array()) return;
      for (const Json& o : list) {
        const std::string name = o.value("name", "");
        const Json rect = o.value("rect", Json::array({0, 0, 0, 0}));
        const double x = o.value("x", 0.0), y = o.value("y", 0.0);
        if (rect.is_array() && rect.size() == 4)
          area[name] = {x + rect[0].get<double>(), y + rect[1].get<double>(), rect[2].get<double>(),
                        rect[3].get<double>()};
        parent[name] = up;
        walk(o.value("children", Json::array()), name);
      }
    };
    walk(doc.value("objects", Json::array()), "");
    for (const auto& [name, r] : area) {
      if (name.size() < 9 || name.compare(0, 4, "obj_") != 0 || name.compare(name.size() - 5, 5, "_hint") != 0)
        continue;
      // A mark carried by its find may be moved by the find's own steps.
      const std::string find = "spr_" + name.substr(4, name.size() - 9);
      if (!area.count(find) || parent[find] != parent[name]) continue;
      ++marks;
      EXPECT_TRUE(r.Contains(area[find].cx(), area[find].cy()))
          << file.filename() << ": " << name << " lies apart from " << find;
    }
  });
  EXPECT_GT(marks, 0u);
}

// A click area lies over the picture it stands for, so a finger that taps what it sees reaches it: the areas named
// apart from their pictures (a leaflet, a dropper's highlight), and every "obj_<x>" whose "anm_<x>" is drawn from
// the start (a use place's use animation plays only after the drop, where the item lands; an "obj_" faded in
// from alpha 0 is a picture itself), in every chapter.
TEST_F(SceneFiles, AClickAreaLiesOverThePictureItStandsFor) {
  namespace fs = std::filesystem;
  const std::map<std::string, std::string> named = {
      {"obj_bookpicture2_sheet_click", "anm_bookpicture2_static_leaflet"},
      {"spr_perfumemaking2_dropper_clk", "spr_perfumemaking2_dropper_add"},
  };
  const fs::path root = fs::path(engine.settings.assets_dir) / "scenes";
  size_t pairs = 0;
  ForEachSceneFile(root, [&](const fs::path& file, const Json& doc) {
    struct Placed {
      curio::engine::Rect box, input;
      bool drawn, faded;
    };
    std::map<std::string, Placed> placed;
    std::function<void(const Json&, double, double, bool)> walk = [&](const Json& list, double ox, double oy,
                                                                      bool shown) {
      if (!list.is_array()) return;
      for (const Json& o : list) {
        const double x = ox + o.value("x", 0.0), y = oy + o.value("y", 0.0);
        auto area = [&](const char* key, const Json& fallback) {
          const Json r = o.value(key, fallback);
          if (!r.is_array() || r.size() != 4) return curio::engine::Rect{};
          return curio::engine::Rect{x + r[0].get<double>(), y + r[1].get<double>(), r[2].get<double>(),
                                     r[3].get<double>()};
        };
        const Json none = Json::array({0, 0, 0, 0});
        const bool here = shown && o.value("visible", true) && o.value("alpha", 1.0) != 0;
        const curio::engine::Rect box = area("rect", none);
        placed[o.value("name", "")] = {box, area("input_rect", o.value("rect", none)), here,
                                       o.value("alpha", 1.0) == 0};
        walk(o.value("children", Json::array()), x, y, here);
      }
    };
    walk(doc.value("objects", Json::array()), 0, 0, true);
    auto check = [&](const std::string& click, const std::string& picture) {
      const auto c = placed.find(click), p = placed.find(picture);
      if (c == placed.end() || p == placed.end()) return;
      ++pairs;
      const curio::engine::Rect& pic = p->second.box;
      EXPECT_TRUE(c->second.input.Contains(pic.cx(), pic.cy()))
          << file.filename() << ": " << click << " [" << c->second.input.x << "," << c->second.input.y << " "
          << c->second.input.w << "x" << c->second.input.h << "] lies apart from " << picture << " [" << pic.x << ","
          << pic.y << " " << pic.w << "x" << pic.h << "]";
    };
    for (const auto& [click, picture] : named) check(click, picture);
    for (const auto& [name, at] : placed) {
      if (name.rfind("obj_", 0) != 0 || name.find("_use_") != std::string::npos || at.faded) continue;
      const auto p = placed.find("anm_" + name.substr(4));
      if (p != placed.end() && p->second.drawn) check(name, p->first);
    }
  });
  EXPECT_GT(pairs, 0u);
}

// What an inventory item's close-up shows for a tap lies within the close-up, where the program lets a finger
// reach it: the centre of every picture and object under a "deploy_inv_" frame, in every chapter.
TEST_F(SceneFiles, EveryTapTargetOfACloseUpLiesWithinIt) {
  namespace fs = std::filesystem;
  const fs::path root = fs::path(engine.settings.assets_dir) / "scenes";
  size_t targets = 0;
  ForEachSceneFile(root, [&](const fs::path& file, const Json& doc) {
    struct CloseUpFrame {
      std::string name;
      curio::engine::Rect area;
    };
    std::function<void(const Json&, double, double, const CloseUpFrame*)> walk =
        [&](const Json& list, double ox, double oy, const CloseUpFrame* frame) {
          if (!list.is_array()) return;
          for (const Json& o : list) {
            const std::string name = o.value("name", "");
            const double x = ox + o.value("x", 0.0), y = oy + o.value("y", 0.0);
            const Json rect = o.value("rect", Json::array({0, 0, 0, 0}));
            curio::engine::Rect r;
            if (rect.is_array() && rect.size() == 4)
              r = {x + rect[0].get<double>(), y + rect[1].get<double>(), rect[2].get<double>(), rect[3].get<double>()};
            CloseUpFrame here;
            const CloseUpFrame* inside = frame;
            if (name.rfind("deploy_inv_", 0) == 0 && r.w > 0 && r.h > 0) {
              here = {name, r};
              inside = &here;
            } else if (frame && r.w > 0 && (name.rfind("spr_", 0) == 0 || name.rfind("obj_", 0) == 0)) {
              ++targets;
              EXPECT_TRUE(frame->area.Contains(r.cx(), r.cy()))
                  << file.filename() << ": " << name << "'s centre (" << r.cx() << "," << r.cy() << ") lies outside "
                  << frame->name;
            }
            walk(o.value("children", Json::array()), x, y, inside);
          }
        };
    walk(doc.value("objects", Json::array()), 0, 0, nullptr);
  });
  EXPECT_GT(targets, 0u);
}

// A sparkle area marks its pickup, a shadow falls under its item and a gate's highlight lights the gate: each
// companion lies on what it belongs to in every scene file, as the file builds it.
TEST_F(SceneFiles, EveryCompanionLiesOnWhatItBelongsTo) {
  namespace fs = std::filesystem;
  const fs::path root = fs::path(engine.settings.assets_dir) / "scenes";
  size_t pairs = 0;
  ForEachSceneFile(root, [&](const fs::path& file, const Json& doc) {
    ASSERT_FALSE(doc.is_discarded()) << file;
    curio::engine::Engine built;
    const std::string parent = doc.value("parent", std::string(curio::engine::Scene::kLevel));
    if (!built.scene.Exists(parent)) built.scene.Create(parent, curio::engine::Scene::kLevel);
    std::string error;
    ASSERT_TRUE(built.scenedata.LoadJson(doc, file.string(), &error)) << error;
    std::vector<std::string> names;
    std::function<void(const Json&)> walk = [&](const Json& list) {
      for (const Json& o : list) {
        names.push_back(o.value("name", ""));
        walk(o.value("children", Json::array()));
      }
    };
    walk(doc.value("objects", Json::array()));
    for (const std::string& name : names) {
      const std::string owner =
          curio::test::CompanionOwner(name, [&](const std::string& n) { return built.scene.Exists(n); });
      if (owner.empty()) continue;
      ++pairs;
      const curio::engine::Rect c = built.scene.ScreenRect(built.scene.At(name));
      const curio::engine::Rect o = built.scene.ScreenRect(built.scene.At(owner));
      EXPECT_TRUE(c.x == o.x && c.y == o.y && c.w == o.w && c.h == o.h)
          << file.lexically_relative(root).string() << ": " << name << " [" << c.x << "," << c.y << " " << c.w << "x"
          << c.h << "] lies apart from " << owner << " [" << o.x << "," << o.y << " " << o.w << "x" << o.h << "]";
    }
  });
  EXPECT_GT(pairs, 0u);
}

}  // namespace
