/*
 * Checks how text tables in JSON files reach the engine's string store, and how asset names become
 * file paths. The fixture tests write small tables into a temporary folder, start an engine with
 * that folder as its assets, load the tables in order and look keys up. A later table wins over an
 * earlier one, while a load that fails returns false, logs a reason and leaves the earlier texts
 * alone. The path cases need no engine.
 */
#include <fstream>

#include "support/fixture.hpp"

using namespace curio::engine;
using curio::test::TempDir;

namespace {

class StringsTest : public ::testing::Test {
 protected:
  TempDir dir;
  Settings Make() const {
    Settings s;
    s.assets_dir = dir.str();
    return s;
  }
  void Write(const std::string& file, const std::string& text) const {
    // Binary mode keeps each \n a single byte, which the byte offsets expected below rely on. The
    // temporary stream closes at the end of the statement, so the file is complete before a Load.
    std::ofstream(dir.str() + "/" + file, std::ios::binary) << text;
  }
};

TEST_F(StringsTest, LaterTablesOverrideEarlierKeys) {
  Write("strings.json", R"({"str_a": "first", "str_b": "kept", "str_empty": "", "str_shared": "base"})");
  // The leading // line is not plain JSON, so the loader has to accept comments.
  Write("strings_qz.json", "// the game's own texts\n{\"str_shared\": \"qz\", \"str_c\": \"Zo\u00eb\"}");
  Engine e(Make());
  ASSERT_TRUE(e.strings.Load("assets/strings"));
  ASSERT_TRUE(e.strings.Load("assets/strings_qz"));
  EXPECT_EQ(e.strings.Get("str_shared"), "qz");
  EXPECT_EQ(e.strings.Get("str_b"), "kept");
  EXPECT_EQ(e.strings.Get("str_c"), "Zo\u00eb");
  EXPECT_TRUE(e.strings.Has("str_a"));
  EXPECT_FALSE(e.strings.Has("str_empty"));  // an empty text counts as missing
  EXPECT_FALSE(e.strings.Has("str_none"));
  EXPECT_EQ(e.strings.Get("str_none"), "");
  EXPECT_EQ(e.strings.Loaded(), (std::vector<std::string>{"assets/strings", "assets/strings_qz"}));

  e.strings.Set("str_none", "set by code");
  EXPECT_EQ(e.strings.Get("str_none"), "set by code");
}

TEST_F(StringsTest, DamagedTablesAreReportedWithTheirPlaceAndChangeNothing) {
  Write("strings.json", R"({"str_a": "ok"})");
  Write("broken.json", "{\n  \"str_a\": \"changed\",\n  \"str_b\" \"no colon\"\n}");
  Write("mixed.json", R"({"str_n": 5, "str_list": ["x"], "str_fine": "yes"})");
  Write("list.json", R"(["str_a", "text"])");
  Engine e(Make());
  ASSERT_TRUE(e.strings.Load("assets/strings"));

  EXPECT_FALSE(e.strings.Load("assets/broken"));
  // The place counts from 1 and is the last byte of the text found where a colon was due: 24 bytes
  // in the first two lines plus 20 columns make 44.
  EXPECT_TRUE(e.log.Contains(dir.str() + "/broken.json: line 3, column 20 (byte 44): syntax error"));
  EXPECT_EQ(e.strings.Get("str_a"), "ok");

  EXPECT_FALSE(e.strings.Load("assets/list"));
  EXPECT_TRUE(e.log.Contains("list.json is not a table"));

  EXPECT_FALSE(e.strings.Load("assets/missing"));
  EXPECT_TRUE(e.log.Contains("cannot open " + dir.str() + "/missing.json"));

  // Valid JSON that no table holds: a number too large for a double, nesting beyond any table.
  Write("huge.json", R"({"str_a": "changed", "str_n": 1e400})");
  EXPECT_FALSE(e.strings.Load("assets/huge"));
  EXPECT_TRUE(e.log.Contains("huge.json: number overflow parsing '1e400'"));
  const std::string deep = std::string(100000, '[') + std::string(100000, ']');
  Write("deep.json", "{\"str_a\": \"changed\", \"str_d\": " + deep + "}");
  EXPECT_FALSE(e.strings.Load("assets/deep"));
  // The brackets start at byte 31, after 30 bytes of prefix. The outer object is level 1, so the
  // 256th bracket, at 30 + 256 = 286, opens level 257.
  EXPECT_TRUE(e.log.Contains("deep.json: line 1, column 286 (byte 286): nested deeper than 256 levels"));
  EXPECT_EQ(e.strings.Get("str_a"), "ok");

  // Values that are not texts are skipped one by one; the rest of the table loads.
  EXPECT_TRUE(e.strings.Load("assets/mixed"));
  EXPECT_TRUE(e.log.Contains("\"str_n\" is not a text"));
  EXPECT_FALSE(e.strings.Has("str_n"));
  EXPECT_EQ(e.strings.Get("str_fine"), "yes");
}

// An empty result means the name is refused, as for one that climbs with "..", starts at the root
// or names no file. The "assets/" prefix is optional.
TEST(StringsPath, AssetPathsMapToFilesInsideTheAssetsFolder) {
  struct Case {
    const char* asset;
    const char* file;
  } cases[] = {
      {"assets/strings", "/data/strings.json"},
      {"assets/strings_qz", "/data/strings_qz.json"},
      {"strings", "/data/strings.json"},
      {"assets/levels/menu/str", "/data/levels/menu/str.json"},
      {"assets/../secret", ""},
      {"assets/a/../../b", ""},
      {"/etc/passwd", ""},
      {"assets/", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(Strings::FileFor("/data", c.asset), c.file) << c.asset;
  EXPECT_EQ(Strings::FileFor("/data/", "assets/strings"), "/data/strings.json");
}

// Uses the default settings, so it depends on the real assets being found from where the tests
// run.
TEST(StringsAssets, TheShippedTablesLoad) {
  Engine e;
  EXPECT_TRUE(e.strings.Load("assets/strings"));
  EXPECT_TRUE(e.strings.Load("assets/strings_qz"));
  EXPECT_EQ(e.strings.Get("window_title_qz"), "Curio");
}

}  // namespace
