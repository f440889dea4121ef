// Reading JSON from outside: every fault is an answer, never an exception or a crash.
#include <climits>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>

#include "engine/json_input.hpp"
#include "engine/settings.hpp"
#include "support/fixture.hpp"
#include "support/json_reading.hpp"

using namespace curio::engine;
using curio::test::LibraryReading;
using curio::test::SameJson;

namespace {

// Writes all the openings and then all the closings, so a depth of 3 gives [[[]]]. With the record
// opening used below, the innermost record has a key but no value, which is malformed; the depth
// limit has to be reported before the reader gets that far.
std::string Nested(int depth, const char* open = "[", const char* close = "]") {
  std::string s;
  for (int i = 0; i < depth; ++i) s += open;
  for (int i = 0; i < depth; ++i) s += close;
  return s;
}

TEST(JsonInput, EveryFaultIsReportedWithItsReason) {
  // Bytes are counted from 1, which leaves 0 free to mean unchecked. The unfinished record is 6
  // bytes long, so its end is reported at 7; the stray x is the 8th byte of its text; and the list
  // nested one too deep fails at the bracket that crosses the limit.
  struct Case {
    std::string text;
    const char* reason;
    size_t byte;  // 0: the reason names no place
  } cases[] = {
      {"1e400", "number overflow", 0},
      {"{\"a\": [1, -1e400]}", "number overflow", 0},
      {"{\"a\": ", "unexpected end of input", 7},
      {"[1, 2] x", "expected end of input", 8},
      {Nested(kMaxJsonDepth + 1), "nested deeper than", static_cast<size_t>(kMaxJsonDepth + 1)},
      {"{\"u\": " + Nested(100000, "{\"a\": ", "}") + "}", "nested deeper than", 0},
  };
  for (const Case& c : cases) {
    JsonFault fault;
    EXPECT_FALSE(ParseJson(c.text, fault)) << c.text.substr(0, 40);
    EXPECT_NE(fault.what.find(c.reason), std::string::npos) << fault.what;
    // The reason must not carry the library's own exception prefix.
    EXPECT_EQ(fault.what.find("[json.exception"), std::string::npos) << fault.what;
    if (c.byte) {
      EXPECT_EQ(fault.byte, c.byte) << c.text.substr(0, 40);
    }
  }
}

TEST(JsonInput, ReadsEveryTextAsTheLibraryDoes) {
  // No results are written down here: the library's reading of the same text is the expected
  // answer. The numbers sit on either side of the 64-bit integer limits and at the ends of the
  // range of doubles.
  const std::string cases[] = {
      "{}",
      "[]",
      " \t\r\n{ \"a\" : [ 1 , 2 ] }\n",
      "{\"b\": 1, \"a\": 2, \"b\": 3}",
      "[true, false, null]",
      "0",
      "-0",
      "7",
      "-7",
      "18446744073709551615",
      "18446744073709551616",
      "-9223372036854775808",
      "-9223372036854775809",
      "0.0",
      "-0.0",
      "1.5",
      "-1.5E+3",
      "2e-3",
      "0.1",
      "1e308",
      "1e309",
      "5e-324",
      "1e-400",
      "123456789012345678901234567890",
      "\"\"",
      "\"a\\\"b\\\\c\\/d\\b\\f\\n\\r\\t\"",
      "\"\\u00e9\\ud83d\\ude00\"",
      "\"caf\xc3\xa9\"",
      "\"\xff\"",
      "\"\x7f\"",
      "\xef\xbb\xbf{}",
      "{\"a\": {\"b\": {\"c\": [[[]]]}}}",
      // Malformed: nothing is read where the library reads nothing.
      "",
      " ",
      "{",
      "[1,]",
      "{\"a\":1,}",
      "01",
      "-",
      "1.",
      ".5",
      "1e",
      "+1",
      "tru",
      "nul",
      "[1 2]",
      "{\"a\" 1}",
      "{1: 2}",
      "\"a",
      "\"tab\there\"",
      "\"\\x\"",
      "\"\\u12\"",
      "[1] [2]",
      "// c\n[1]",
      "[1, /* c */ 2]",
  };
  for (const std::string& text : cases) {
    // Each text is read both ways, as the last two can be valid only where comments are allowed.
    for (const bool comments : {false, true}) {
      JsonFault fault;
      const std::optional<Json> ours = ParseJson(text, fault, comments);
      const std::optional<Json> theirs = LibraryReading(text, comments);
      // Has to stop the test on a mismatch, because both values are dereferenced below once ours
      // is present.
      ASSERT_EQ(ours.has_value(), theirs.has_value()) << text << (comments ? " (comments)" : "");
      if (ours) {
        EXPECT_TRUE(SameJson(*ours, *theirs)) << text << ": " << ours->dump() << " against " << theirs->dump();
      }
    }
  }
}

TEST(JsonInput, ReadsTheGamesOwnFilesAsTheLibraryDoes) {
  namespace fs = std::filesystem;
  const fs::path root = DefaultAssetsDir();
  int files = 0;
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    if (!entry.is_regular_file() || entry.path().extension() != ".json") continue;
    // Binary mode hands over the bytes as stored, with no line ending translated.
    std::ifstream in(entry.path(), std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    JsonFault fault;
    const std::optional<Json> ours = ParseJson(bytes.str(), fault);
    const std::optional<Json> theirs = LibraryReading(bytes.str(), false);
    ASSERT_EQ(ours.has_value(), theirs.has_value()) << entry.path();
    if (ours) {
      EXPECT_TRUE(SameJson(*ours, *theirs)) << entry.path();
    }
    ++files;
  }
  // Guards against a wrong or nearly empty directory, where the loop would pass with little
  // compared.
  EXPECT_GT(files, 100);
}

TEST(JsonInput, DepthCountsOnlyListsAndRecordsNotTextsOrComments) {
  JsonFault fault;
  EXPECT_TRUE(ParseJson(Nested(kMaxJsonDepth), fault)) << fault.what;
  const std::string brackets(5000, '[');
  // The escaped quote between the two runs does not end the text. A depth count that took it for
  // the end would go on to count the second run as lists.
  auto text = ParseJson("{\"t\": \"" + brackets + "\\\"" + brackets + "\"}", fault);
  ASSERT_TRUE(text) << fault.what;
  EXPECT_EQ((*text)["t"], brackets + "\"" + brackets);
  EXPECT_TRUE(ParseJson("// " + brackets + "\n{\"a\": 1 /* " + brackets + " */}", fault, true)) << fault.what;
  EXPECT_FALSE(ParseJson("// x\n{}", fault)) << "comments only when asked for";
}

TEST(JsonInput, DepthOfABuiltValue) {
  Json deep = 1;
  // Each step wraps the value in one more list. Moving it avoids copying the whole chain every
  // time.
  for (int i = 0; i < 100000; ++i) deep = Json::array({std::move(deep)});
  EXPECT_FALSE(JsonDepthWithin(deep));
  EXPECT_TRUE(JsonDepthWithin(Json(3)));
  EXPECT_TRUE(JsonDepthWithin(Json::parse(Nested(kMaxJsonDepth))));
  EXPECT_FALSE(JsonDepthWithin(Json::parse(Nested(kMaxJsonDepth + 1))));
  // The limit is inclusive: three nested lists are within 3 but not within 2.
  EXPECT_TRUE(JsonDepthWithin(Json::parse(Nested(3)), 3));
  EXPECT_FALSE(JsonDepthWithin(Json::parse(Nested(3)), 2));
}

TEST(JsonInput, IntegersOutsideIntReadAsAbsent) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  // Fractions are cut toward zero before the range counts: 2147483647.5 becomes INT_MAX and is
  // accepted, while 2147483648.0 is one too large and reads as absent. Texts, booleans and null
  // are absent too, even a text that spells a number.
  struct Case {
    Json value;
    std::optional<int> expect;
  } cases[] = {
      {Json(7), 7},
      {Json(-3), -3},
      {Json(2.9), 2},
      {Json(-2.9), -2},
      {Json(INT_MAX), INT_MAX},
      {Json(INT_MIN), INT_MIN},
      {Json(2147483647.5), INT_MAX},
      {Json(-2147483648.5), INT_MIN},
      {Json(2147483648.0), std::nullopt},
      {Json(2147483648LL), std::nullopt},
      {Json(-2147483649LL), std::nullopt},
      {Json(std::numeric_limits<std::uint64_t>::max()), std::nullopt},
      {Json(1e300), std::nullopt},
      {Json(-1e300), std::nullopt},
      {Json(nan), std::nullopt},
      {Json(inf), std::nullopt},
      {Json("5"), std::nullopt},
      {Json(true), std::nullopt},
      {Json(), std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(IntFromJson(c.value), c.expect) << c.value.dump();
}

}  // namespace
