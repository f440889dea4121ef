#include <climits>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>

#include "engine/asset_watch.hpp"
#include "engine/scene_prepare.hpp"
#include "support/fixture.hpp"

namespace curio::test {
namespace {

using engine::Engine;
using engine::Json;
using engine::Point;
using engine::Services;

TEST(Random, DrawsTheSameOnEveryStandardLibrary) {
  // The generator's output is fixed by the standard; these draws depend only on our own ranges.
  engine::Random r(42);
  std::vector<int> ints;
  for (int i = 0; i < 8; ++i) ints.push_back(r.Int(0, 99));
  EXPECT_EQ(ints, (std::vector<int>{6, 24, 50, 62, 81, 28, 36, 44}));
  EXPECT_DOUBLE_EQ(r.Real(), 0.27387410173717075);
}

TEST(Random, CoversItsRangesEvenly) {
  engine::Random r(7);
  std::vector<int> seen(6, 0);
  for (int i = 0; i < 60000; ++i) {
    int v = r.Int(-2, 3);
    ASSERT_GE(v, -2);
    ASSERT_LE(v, 3);
    ++seen[v + 2];
  }
  for (int n : seen) EXPECT_NEAR(n, 10000, 400);
  EXPECT_EQ(r.Int(5, 5), 5);
  EXPECT_EQ(r.Int(5, 1), 5);
  bool low = false, high = false;
  for (int i = 0; i < 1000; ++i) {
    int v = r.Int(INT_MIN, INT_MAX);  // the widest range does not overflow
    low = low || v < 0;
    high = high || v > 0;
    double d = r.Real();
    ASSERT_GE(d, 0.0);
    ASSERT_LT(d, 1.0);
  }
  EXPECT_TRUE(low && high);
}

// A studio's text measurement: 10 px a byte, 20 px a line, whatever the font.
class WideText : public engine::TextMeasure {
 public:
  Point Measure(std::string_view text, std::string_view font, double) const override {
    fonts.push_back(std::string(font));
    return {10.0 * static_cast<double>(text.size()), 20};
  }
  mutable std::vector<std::string> fonts;
};

// A studio's sound: it keeps what it was asked to play and lets the recorder record it too.
class StudioSound : public engine::Audio {
 public:
  using Audio::Audio;
  SoundId Play(engine::Channel c, std::string_view path, bool loop, double fade) override {
    played.emplace_back(path);
    return Audio::Play(c, path, loop, fade);
  }
  std::vector<std::string> played;
};

// A host's cursor and texture bookkeeping hear what the game asks and keep the engine's records.
class StudioCursor : public engine::Cursor {
 public:
  using Cursor::Cursor;
  bool Set(int number) override {
    shown.push_back(number);
    return Cursor::Set(number);
  }
  std::vector<int> shown;
};
class StudioTextures : public engine::Resources {
 public:
  using Resources::Resources;
  void Unload(std::string_view object) override {
    freed.emplace_back(object);
    Resources::Unload(object);
  }
  std::vector<std::string> freed;
};

// A studio's profile storage: files in a map.
class MapStorage : public engine::ProfileStorage {
 public:
  explicit MapStorage(std::map<std::string, std::string>& files) : files_(files) {}
  bool Read(const std::string& f, std::string& out) override {
    auto it = files_.find(f);
    if (it == files_.end()) return false;
    out = it->second;
    return true;
  }
  bool Write(const std::string& f, std::string_view content) override {
    files_[f] = std::string(content);
    return true;
  }
  bool Exists(const std::string& f) override { return files_.count(f) != 0; }
  bool Remove(const std::string& f) override { return files_.erase(f) != 0; }
  bool Rename(const std::string& from, const std::string& to) override {
    if (!files_.count(from)) return false;
    files_[to] = files_[from];
    files_.erase(from);
    return true;
  }

 private:
  std::map<std::string, std::string>& files_;
};

TEST(Services, AHostReplacesTheHeadlessOnes) {
  TempDir dir;
  std::map<std::string, std::string> files;
  Services s;
  auto text = std::make_unique<WideText>();
  WideText* measure = text.get();
  s.text_measure = std::move(text);
  s.audio = [](Engine& e) { return std::make_unique<StudioSound>(e); };
  s.profile_storage = std::make_unique<MapStorage>(files);
  s.cursor = [](Engine& e) { return std::make_unique<StudioCursor>(e); };
  s.resources = [](Engine& e) { return std::make_unique<StudioTextures>(e); };
  Engine e(TestSettings(dir), std::move(s));

  e.cursor.Load(2, "cur_hand", 0);
  EXPECT_TRUE(e.cursor.Set(2));
  EXPECT_EQ(dynamic_cast<StudioCursor&>(e.cursor).shown, std::vector<int>{2});
  EXPECT_EQ(e.cursor.Current(), 2);
  e.scene.Create("spr_big", engine::Scene::kLevel);
  e.resources.Unload("spr_big");
  EXPECT_EQ(dynamic_cast<StudioTextures&>(e.resources).freed, std::vector<std::string>{"spr_big"});
  EXPECT_TRUE(e.resources.Unloaded("spr_big"));

  e.scene.Create("txt_a", engine::Scene::kLevel).text = "hello";
  e.scene.At("txt_a").more.edit().font = "font_big";
  EXPECT_EQ(e.scene.TextSize("txt_a"), (Point{50, 20}));
  EXPECT_EQ(measure->fonts, std::vector<std::string>{"font_big"});

  e.audio.Play(engine::Channel::Voice, "audio/voc_hello");
  auto* sound = dynamic_cast<StudioSound*>(&e.audio);
  ASSERT_NE(sound, nullptr);
  EXPECT_EQ(sound->played, std::vector<std::string>{"audio/voc_hello"});
  EXPECT_TRUE(e.audio.IsPlaying("audio/voc_hello"));

  ASSERT_TRUE(e.profiles.Add("Ann"));
  e.profiles.Global() = {{"gamemode", 2}};
  ASSERT_TRUE(e.profiles.SaveAll());
  EXPECT_TRUE(files.count(engine::Profiles::kIndexFile));
  EXPECT_TRUE(files.count(engine::Profiles::FileName("Ann")));
  EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(e.settings.profile_dir) / engine::Profiles::kIndexFile));

  // A second run on the same storage finds the profile and its state.
  Services again;
  again.profile_storage = std::make_unique<MapStorage>(files);
  Engine e2(TestSettings(dir), std::move(again));
  EXPECT_EQ(e2.profiles.List(), std::vector<std::string>{"Ann"});
  ASSERT_TRUE(e2.profiles.LoadCurrent());
  EXPECT_EQ(e2.profiles.Global()["gamemode"], 2);
}

// Packed data: every loader reads through the host's source, and nothing is looked for on disk.
class MemoryAssets : public engine::AssetSource {
 public:
  std::map<std::string, std::string> files;
  std::vector<std::string> asked;
  bool Read(const std::string& path, std::string& out) override {
    asked.push_back("read " + path);
    auto it = files.find(path);
    if (it == files.end()) return false;
    out = it->second;
    return true;
  }
  bool Exists(const std::string& path) override {
    asked.push_back("exists " + path);
    return files.count(path) != 0;
  }
  std::vector<std::string> List(const std::string& folder) override {
    std::vector<std::string> names;
    for (const auto& [path, text] : files)
      if (path.rfind(folder + "/", 0) == 0 && path.find('/', folder.size() + 1) == std::string::npos)
        names.push_back(path.substr(folder.size() + 1));
    return names;
  }
};

// A source that tells each file's version and counts its reads, named in messages by a folder of the test's own, so
// that no earlier test of the process has compiled its files.
class PreparedScenesAssets : public engine::AssetSource {
 public:
  explicit PreparedScenesAssets(std::string where) : where_(std::move(where)) {}
  std::map<std::string, std::pair<std::string, std::uint64_t>> files;  // text and version
  std::map<std::string, int> reads;
  bool Read(const std::string& path, std::string& out) override {
    ++reads[path];
    auto it = files.find(path);
    if (it == files.end()) return false;
    out = it->second.first;
    return true;
  }
  bool Exists(const std::string& path) override { return files.count(path) != 0; }
  std::vector<std::string> List(const std::string&) override { return {}; }
  std::optional<std::uint64_t> Version(const std::string& path) override {
    auto it = files.find(path);
    return it == files.end() ? std::nullopt : std::optional<std::uint64_t>(it->second.second);
  }
  bool Versioned() const override { return true; }
  std::string Where(const std::string& path) const override { return where_ + "/" + path; }

 private:
  std::string where_;
};

// Scene files compiled ahead, together, are read once and then placed by their loads as they would be unprepared: a
// bad one tells its fault at its load and builds nothing, one changed since is read again, and a module not
// registered has its file left alone; the same when the loads come while the files are still being compiled.
TEST(Services, PreparedSceneFilesAreReadOnceAndLoadAsUnprepared) {
  for (const bool during : {false, true}) {
    SCOPED_TRACE(during ? "loaded during the preparation" : "loaded after it");
    TempDir dir;
    auto source = std::make_unique<PreparedScenesAssets>(dir.str());
    PreparedScenesAssets* assets = source.get();
    assets->files = {
        {"scenes/prep/mod_a.json",
         {R"({"objects": [{"name": "obj_prep_a", "children": [{"name": "spr_prep_a", "x": 4,
           "on": {"down": "mod.Op"}}]}]})",
          1}},
        {"scenes/prep/mod_b.json", {R"({"objects": [{"name": "spr_prep_b", "x": "far"}]})", 1}},
        {"scenes/prep/mod_c.json", {R"({"objects": [{"name": "spr_prep_c_old"}]})", 1}},
        {"scenes/prep/mod_d.json", {R"({"objects": [{"name": "spr_prep_d"}]})", 1}},
    };
    Services s;
    s.assets = std::move(source);
    Engine e(TestSettings(dir), std::move(s));
    for (const char* m : {"a", "b", "c"})
      e.modules.Register(std::string("assets/prep/mod_") + m, [] { return std::make_unique<engine::Module>("prep"); });
    const std::vector<std::string> paths{"assets/prep/mod_a", "assets/prep/mod_b", "assets/prep/mod_c",
                                         "assets/prep/mod_d"};
    std::optional<engine::ScenePreparation> preparation;
    if (during)
      preparation.emplace(e, paths);
    else
      engine::PrepareSceneFiles(e, paths);
    EXPECT_EQ(assets->reads,
              (std::map<std::string, int>{
                  {"scenes/prep/mod_a.json", 1}, {"scenes/prep/mod_b.json", 1}, {"scenes/prep/mod_c.json", 1}}));
    EXPECT_FALSE(e.log.Contains("Scene data"));

    assets->files["scenes/prep/mod_c.json"] = {R"({"objects": [{"name": "spr_prep_c_new"}]})", 2};
    for (const char* m : {"a", "b", "c"}) e.modules.Load(std::string("assets/prep/mod_") + m);
    EXPECT_EQ(e.scene.ParentName("spr_prep_a"), "obj_prep_a");
    EXPECT_EQ(e.scene.At("spr_prep_a").x, 4);
    EXPECT_EQ(e.scene.At("spr_prep_a").triggers.at(engine::Trigger::Down).target, "mod.Op");
    EXPECT_FALSE(e.scene.Exists("spr_prep_b"));
    EXPECT_TRUE(e.log.Contains("Scene data: " + dir.str() + "/scenes/prep/mod_b.json: objects[0].x: must be a number"));
    EXPECT_TRUE(e.scene.Exists("spr_prep_c_new"));
    EXPECT_FALSE(e.scene.Exists("spr_prep_c_old"));
    EXPECT_EQ(assets->reads,
              (std::map<std::string, int>{
                  {"scenes/prep/mod_a.json", 1}, {"scenes/prep/mod_b.json", 1}, {"scenes/prep/mod_c.json", 2}}));
  }
}

TEST(Services, EveryLoaderReadsThroughTheHostsAssetSource) {
  TempDir dir, docs;
  auto source = std::make_unique<MemoryAssets>();
  MemoryAssets* assets = source.get();
  assets->files = {
      {"strings.json", R"({"str_hello": "Hello"})"},
      {"scenes/levels/test/mod_room.json", R"({"objects": [{"name": "spr_packed", "parent": "kelm_level"}]})"},
      {"levels/test/aud/voc_a.ogg", "ogg"},
      {"guide/book.xml", R"(<guide><chapter header="One"><page><image src="a.jpg"/></page></chapter></guide>)"},
      {"extra/wallpaper_1.jpg", "picture"},
  };
  Services s;
  s.assets = std::move(source);
  engine::Settings settings = TestSettings(dir);
  settings.assets_dir = dir.str() + "/nothing-here";  // the folder is never read
  settings.documents_dir = docs.str();
  Engine e(settings, std::move(s));

  ASSERT_TRUE(e.strings.Load("assets/strings"));
  EXPECT_EQ(e.strings.Get("str_hello"), "Hello");
  ASSERT_TRUE(e.scenedata.LoadForModule("assets/levels/test/mod_room"));
  EXPECT_NE(e.scene.Find("spr_packed"), nullptr);
  EXPECT_TRUE(e.audio.Exists("assets/levels/test/aud/voc_a"));
  EXPECT_FALSE(e.audio.Exists("assets/levels/test/aud/voc_b"));
  EXPECT_TRUE(e.resources.FileExists("assets/levels/test/aud/voc_a", ".ogg"));
  EXPECT_TRUE(e.guide.Read("assets/guide/book.xml").has_value());
  // A file asked for without its extension is found by listing its folder, then copied out.
  ASSERT_TRUE(e.profiles.CopyToDocuments("assets/extra/wallpaper_1"));
  std::ifstream copied(docs.str() + "/wallpaper_1.jpg", std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(copied), {}), "picture");

  // A missing table is reported under the source's name for it; paths out of the data never reach the source.
  EXPECT_FALSE(e.strings.Load("assets/strings_none"));
  EXPECT_TRUE(e.log.Contains("Strings: cannot open assets/strings_none.json"));
  assets->asked.clear();
  EXPECT_FALSE(e.resources.FileExists("assets/../secret", ".ogg"));
  EXPECT_FALSE(e.strings.Load("assets/../secret"));
  EXPECT_TRUE(assets->asked.empty());
}

TEST(Services, TheHeadlessDisplayRefusesWhileTheModeIsForced) {
  engine::Display display;
  engine::Settings s;
  EXPECT_TRUE(display.ToggleScreenMode(s, "fullscreen"));
  EXPECT_TRUE(s.fullscreen);
  EXPECT_FALSE(display.ToggleScreenMode(s, "sideways"));
  s.forced_screen_mode = true;
  EXPECT_FALSE(display.ToggleScreenMode(s, "widescreen"));
  EXPECT_FALSE(s.widescreen);
}

// A scene file changed on disk between two level starts is what the next start places, with the assets folders'
// versions kept between starts or looked up at each; a start after no change looks at no file when they are kept.
TEST(Services, TheAssetsFolderSeesEveryChangeToASceneFileAtTheNextLevelStart) {
  namespace fs = std::filesystem;
  auto write = [](const fs::path& file, const std::string& name) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::trunc) << R"({"objects": [{"name": ")" + name + R"("}]})";
  };
  struct WatchAgain {
    ~WatchAgain() { engine::WatchAssetFolders(true); }
  } watch_again;
  for (bool watch : {true, false}) {
    SCOPED_TRACE(watch ? "watched" : "looked up at each start");
    engine::WatchAssetFolders(watch);
    TempDir dir;
    engine::Settings settings = TestSettings(dir);
    settings.assets_dir = dir.str() + "/assets";
    const fs::path folder = settings.assets_dir + "/scenes/watch";
    const fs::path file = folder / "mod_w.json";
    const fs::path later = settings.assets_dir + "/scenes/later/mod_l.json";  // neither it nor its folder yet
    write(file, "spr_watch_a");
    Engine e(settings);
    for (const char* m : {"assets/watch/mod_w", "assets/later/mod_l"})
      e.modules.Register(m, [] { return std::make_unique<engine::Module>("watch"); });
    auto start = [&] {
      e.SwitchLevel([&] {
        e.modules.Load("assets/watch/mod_w");
        e.modules.Load("assets/later/mod_l");
      });
    };
    start();
    ASSERT_TRUE(e.scene.Exists("spr_watch_a"));

    struct Change {
      const char* what;
      std::function<void()> make;
      std::vector<std::string> placed;
    };
    const std::vector<Change> changes = {
        {"edited in place, same size", [&] { write(file, "spr_watch_b"); }, {"spr_watch_b"}},
        {"replaced by rename",
         [&] {
           write(folder / "mod_w.tmp", "spr_watch_c");
           fs::rename(folder / "mod_w.tmp", file);
         },
         {"spr_watch_c"}},
        {"deleted", [&] { fs::remove(file); }, {}},
        {"created where none was", [&] { write(file, "spr_watch_d"); }, {"spr_watch_d"}},
        {"its folder replaced by rename",
         [&] {
           write(settings.assets_dir + "/scenes/watch_new/mod_w.json", "spr_watch_e");
           fs::rename(folder, settings.assets_dir + "/scenes/watch_old");
           fs::rename(settings.assets_dir + "/scenes/watch_new", folder);
         },
         {"spr_watch_e"}},
        {"edited in the new folder", [&] { write(file, "spr_watch_f"); }, {"spr_watch_f"}},
        {"created with a folder that was not there",
         [&] { write(later, "spr_watch_l"); },
         {"spr_watch_f", "spr_watch_l"}},
    };
    for (const Change& c : changes) {
      SCOPED_TRACE(c.what);
      c.make();
      start();
      std::vector<std::string> placed;
      for (const char* name :
           {"spr_watch_a", "spr_watch_b", "spr_watch_c", "spr_watch_d", "spr_watch_e", "spr_watch_f", "spr_watch_l"})
        if (e.scene.Exists(name)) placed.push_back(name);
      EXPECT_EQ(placed, c.placed);
    }
    const std::uint64_t looks = engine::AssetFolderLooks();
    start();
    EXPECT_EQ(engine::AssetFolderLooks() - looks, watch ? 0u : 2u);
    EXPECT_TRUE(e.scene.Exists("spr_watch_l"));

    // A link's target lies where no watch sees it: a scene file made a link is looked at at every start.
    const fs::path target = dir.str() + "/elsewhere/mod_target.json";
    write(target, "spr_watch_g");
    fs::remove(file);
    fs::create_symlink(target, file);
    start();
    EXPECT_TRUE(e.scene.Exists("spr_watch_g"));
    write(target, "spr_watch_h");
    start();
    EXPECT_TRUE(e.scene.Exists("spr_watch_h"));
    EXPECT_FALSE(e.scene.Exists("spr_watch_g"));
    EXPECT_FALSE(e.log.Contains("Scene data"));
  }
}

// A host's own source is asked each file's version at every level start, as it can tell no change of its own.
TEST(Services, AHostsAssetSourceIsAskedEachVersionAtEveryLevelStart) {
  TempDir dir;
  auto source = std::make_unique<PreparedScenesAssets>(dir.str());
  PreparedScenesAssets* assets = source.get();
  assets->files = {{"scenes/host/mod_h.json", {R"({"objects": [{"name": "spr_host_old"}]})", 1}}};
  Services s;
  s.assets = std::move(source);
  Engine e(TestSettings(dir), std::move(s));
  e.modules.Register("assets/host/mod_h", [] { return std::make_unique<engine::Module>("host"); });
  auto start = [&] { e.SwitchLevel([&] { e.modules.Load("assets/host/mod_h"); }); };
  start();
  EXPECT_TRUE(e.scene.Exists("spr_host_old"));
  assets->files["scenes/host/mod_h.json"] = {R"({"objects": [{"name": "spr_host_new"}]})", 2};
  start();
  EXPECT_TRUE(e.scene.Exists("spr_host_new"));
  EXPECT_FALSE(e.scene.Exists("spr_host_old"));
}

}  // namespace
}  // namespace curio::test
