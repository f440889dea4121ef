/*
 * Exercises the guide book from XML text to the structure and JSON built from it. The parser is
 * first fed strings directly, for whitespace, line marks, limits and error places. Then a
 * temporary assets directory lets files be written, replaced and removed between reads through the
 * engine, so a kept book has to follow its file. Failures come back as an empty answer with a
 * reason, and the tests separate a missing file, which is not logged, from a broken one, which is.
 */
#include <fstream>

#include "support/fixture.hpp"

using namespace curio::engine;
using curio::test::EngineTest;
using curio::test::TempDir;
using curio::test::TestSettings;

namespace {

TEST(GuideBookFile, TheShippedBookReadsAndEveryContentsLineFindsItsChapter) {
  TempDir dir;
  Engine e(TestSettings(dir));  // the repository's assets
  auto book = e.guide.Read("assets/guide/book.xml");
  ASSERT_TRUE(book) << e.guide.LastError();
  EXPECT_FALSE(book->toc_header.empty());
  // Stops here on an empty contents list, since the loop below would otherwise pass without
  // checking a single line.
  ASSERT_FALSE(book->toc.empty());
  EXPECT_LE(book->toc.size(), Guide::kMaxContents);
  for (const auto& title : book->toc) {
    // The title must equal a chapter's header exactly, and that chapter needs at least one page to
    // open at.
    bool found = std::any_of(book->chapters.begin(), book->chapters.end(),
                             [&](const GuideChapter& c) { return c.header == title && !c.pages.empty(); });
    EXPECT_TRUE(found) << title;
  }
  EXPECT_GT(book->PageCount(), 1u);
  EXPECT_TRUE(e.log.Lines().empty());
}

TEST(GuideParse, TextsBecomeLinesJoinedByTheLineMark) {
  const char* xml = R"(<guide>
    <toc header="  Contents  "><entry>
      One</entry></toc>
    <chapter header="One">
      <page>
        <text>
          Open the   drawer.<br/>
          Take the key.&amp;nl&amp;Leave.
        </text>
        <image src="map01.jpg"/><image src="map02.png"/>
      </page>
      <page><image src="only.jpg"/></page>
    </chapter>
    <chapter header="Empty"/>
  </guide>)";
  std::string error;
  auto book = Guide::Parse(xml, "book.xml", error);
  ASSERT_TRUE(book) << error;
  EXPECT_EQ(book->toc_header, "Contents");
  EXPECT_EQ(book->toc, (std::vector<std::string>{"One"}));
  ASSERT_EQ(book->chapters.size(), 2u);
  ASSERT_EQ(book->chapters[0].pages.size(), 2u);
  // Runs of blanks shrink to one space and the ends are trimmed, so the source's indentation
  // disappears. The break element becomes the line mark with no space around it, and the escaped
  // ampersands decode to the very same mark.
  EXPECT_EQ(book->chapters[0].pages[0].text, "Open the drawer.&nl&Take the key.&nl&Leave.");
  // A page with images alone has an empty text rather than a missing one.
  EXPECT_EQ(book->chapters[0].pages[1].text, "");
  // A chapter without pages is kept, and its JSON below must still hold an empty list, not null.
  EXPECT_TRUE(book->chapters[1].pages.empty());

  Json j = book->ToJson();
  EXPECT_EQ(j["toc"]["header"], "Contents");
  EXPECT_EQ(j["toc"]["chapters"], Json::array({"One"}));
  EXPECT_EQ(j["chapters"][0]["header"], "One");
  EXPECT_EQ(j["chapters"][0]["pages"][0]["images"], Json::parse(R"([{"src": "map01.jpg"}, {"src": "map02.png"}])"));
  EXPECT_EQ(j["chapters"][1]["pages"], Json::array());
}

TEST(GuideParse, AMalformedDescriptionNamesTheFileAndThePlace) {
  // Seven images are one more than a page may hold, and the eleven entries below one more than the
  // contents may hold.
  std::string seven = "<guide><chapter><page>";
  for (int i = 0; i < 7; ++i) seven += "<image src=\"p.jpg\"/>";
  seven += "</page></chapter></guide>";
  std::string eleven = "<guide><toc>";
  for (int i = 0; i < 11; ++i) eleven += "<entry>x</entry>";
  eleven += "</toc></guide>";
  // The expected error is a piece of the message, so a case can pin the place, the wording or
  // both. Places are line and column counted from 1: in the unexpected pages case the guide and
  // chapter tags take 7 + 9 = 16 characters, which puts the fault at 1:17.
  struct Case {
    std::string xml;
    std::string error;
  } cases[] = {
      {"<guide>\n  <chapter>\n    <page>\n  </chapter>\n</guide>", "book.xml:4:"},
      {"", "book.xml:1:1: "},
      {"<book/>", "book.xml:1:1: the root element must be <guide>"},
      {"<guide>\n<chapter>\n<page><image/></page></chapter></guide>", "book.xml:3:7: <image> needs a src"},
      {"<guide><chapter><pages/></chapter></guide>", "book.xml:1:17: unexpected <pages> in <chapter>"},
      {"<guide><chapter><page><text>a<b>b</b></text></page></chapter></guide>", "unexpected <b> in <text>"},
      {"<guide><chapter><page><text/><text/></page></chapter></guide>", "a <page> has one <text>"},
      {"<guide><toc/><toc/></guide>", "a <guide> has one <toc>"},
      {seven, "a <page> has at most 6 <image>"},
      {eleven, "a <toc> has at most 10 <entry>"},
      // Texts the game's form could not write: bytes that are not UTF-8, a reference to half a surrogate pair.
      {"<guide>\n<toc header=\"\xff\xfe\"/></guide>", "book.xml:2:1: <toc> holds a text that is not UTF-8"},
      {"<guide><chapter><page><text>&#xD800;</text></page></chapter></guide>", "<text> holds a text that is not UTF-8"},
      {"<guide><chapter><page><image src=\"\xc0\xaf.jpg\"/></page></chapter></guide>", "<image> holds a text"},
  };
  for (const auto& c : cases) {
    std::string error;
    EXPECT_FALSE(Guide::Parse(c.xml, "book.xml", error)) << c.xml;
    EXPECT_NE(error.find(c.error), std::string::npos) << error;
  }
}

// Gives each test an engine whose assets lie in its own temporary directory, empty until Write
// puts a file there.
class GuideFileTest : public ::testing::Test {
 protected:
  TempDir dir;
  // The settings are built from dir, so dir has to be declared before the engine; members are also
  // destroyed in reverse, which keeps the directory until the engine is gone.
  Engine engine{[this] {
    Settings s = TestSettings(dir);
    s.assets_dir = dir.str() + "/assets";
    return s;
  }()};
  void Write(const std::string& asset, const std::string& text) {
    std::string file = engine.AssetFile(asset);
    std::filesystem::create_directories(std::filesystem::path(file).parent_path());
    // The unnamed stream closes at the end of the statement, so the text is on disk before the
    // next read.
    std::ofstream(file) << text;
  }
};

TEST_F(GuideFileTest, AMissingFileIsQuietAndABrokenOneIsLogged) {
  EXPECT_FALSE(engine.guide.Read("assets/guide/book_fr.xml"));
  EXPECT_NE(engine.guide.LastError().find("cannot open"), std::string::npos);
  EXPECT_TRUE(engine.log.Lines().empty());  // the caller goes on to the next file

  Write("assets/guide/book_en.xml", "<guide>\n<chapter header=\"a\">\n<page><image/></page>\n</chapter>\n</guide>\n");
  EXPECT_TRUE(engine.guide.ReadJson("assets/guide/book_en.xml").is_null());
  EXPECT_TRUE(engine.log.Contains("Guide: assets/guide/book_en.xml:3:7: <image> needs a src"));

  Write("assets/guide/book.xml", "<guide><toc header=\"C\"/></guide>");
  Json j = engine.guide.ReadJson("assets/guide/book.xml");
  EXPECT_EQ(j["toc"]["header"], "C");
  EXPECT_EQ(j["chapters"], Json::array());
}

TEST_F(GuideFileTest, ABookIsReadAgainOnceItsFileChangesOrGoes) {
  const std::string path = "assets/guide/book.xml";
  Write(path, "<guide><toc header=\"A\"/></guide>");
  EXPECT_EQ(engine.guide.ReadJson(path)["toc"]["header"], "A");
  // With the file unchanged, a repeated read has to give the same book.
  EXPECT_EQ(engine.guide.ReadJson(path)["toc"]["header"], "A");
  Write(path, "<guide><toc header=\"Second\"/></guide>");
  EXPECT_EQ(engine.guide.ReadJson(path)["toc"]["header"], "Second");
  std::filesystem::remove(engine.AssetFile(path));
  // Once the file is gone the book read before must not be handed out in its place.
  EXPECT_FALSE(engine.guide.Read(path));
  EXPECT_NE(engine.guide.LastError().find("cannot open"), std::string::npos);
  Write(path, "<guide><toc header=\"Third\"/></guide>");
  EXPECT_EQ(engine.guide.ReadJson(path)["toc"]["header"], "Third");
  // A successful read clears the error left by the failed one above.
  EXPECT_TRUE(engine.guide.LastError().empty());
}

TEST_F(GuideFileTest, APageCountIsTheBooksOwnAndFollowsItsFile) {
  const std::string path = "assets/guide/book.xml";
  const std::string two = "<guide><chapter header=\"a\"><page/><page/></chapter></guide>";
  // Pages are summed over the chapters: 1 + 2 = 3.
  const std::string three =
      "<guide><chapter header=\"a\"><page/></chapter><chapter header=\"b\"><page/><page/></chapter></guide>";
  Write(path, two);
  EXPECT_EQ(engine.guide.PageCount(path), 2u);
  EXPECT_EQ(engine.guide.PageCount(path), 2u);  // the kept book
  ASSERT_TRUE(engine.guide.Read(path));
  EXPECT_EQ(engine.guide.Read(path)->PageCount(), 2u);
  Write(path, three);
  EXPECT_EQ(engine.guide.PageCount(path), 3u);
  EXPECT_EQ(engine.guide.Read(path)->PageCount(), 3u);
  Write(path, "<guide><chapter header=\"a\"><page><image/></page></chapter></guide>");
  // A file that no longer parses has no count; the 3 counted before must not linger.
  EXPECT_FALSE(engine.guide.PageCount(path));
  EXPECT_FALSE(engine.guide.Read(path));
  std::filesystem::remove(engine.AssetFile(path));
  EXPECT_FALSE(engine.guide.PageCount(path));
  EXPECT_NE(engine.guide.LastError().find("cannot open"), std::string::npos);
  EXPECT_FALSE(engine.guide.PageCount("assets/../outside.xml"));
}

TEST_F(GuideFileTest, PathsOutsideTheAssetsAreRefused) {
  // The file really exists beside the assets directory, so a failed read cannot be put down to a
  // missing file; the log line confirms that the path itself was refused.
  std::ofstream(dir.str() + "/outside.xml") << "<guide/>";
  EXPECT_FALSE(engine.guide.Read("assets/../outside.xml"));
  EXPECT_FALSE(engine.guide.Read("/etc/hostname"));
  EXPECT_TRUE(engine.log.Contains("Guide: refused path \"assets/../outside.xml\""));
}

}  // namespace
