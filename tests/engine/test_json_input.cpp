// Reading JSON from outside: every fault is an answer, never an exception or a crash.
#include <climits>
#include <cmath>
#include <limits>

#include "engine/json_input.hpp"
#include "support/fixture.hpp"

using namespace curio::engine;

namespace {

std::string Nested(int depth, const char* open = "[", const char* close = "]") {
  std::string s;
  for (int i = 0; i < depth; ++i) s += open;
  for (int i = 0; i < depth; ++i) s += close;
  return s;
}

TEST(JsonInput, EveryFaultIsReportedWithItsReason) {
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
    EXPECT_EQ(fault.what.find("[json.exception"), std::string::npos) << fault.what;
    if (c.byte) {
      EXPECT_EQ(fault.byte, c.byte) << c.text.substr(0, 40);
    }
  }
}

TEST(JsonInput, DepthCountsOnlyListsAndRecordsNotTextsOrComments) {
  JsonFault fault;
  EXPECT_TRUE(ParseJson(Nested(kMaxJsonDepth), fault)) << fault.what;
  const std::string brackets(5000, '[');
  auto text = ParseJson("{\"t\": \"" + brackets + "\\\"" + brackets + "\"}", fault);
  ASSERT_TRUE(text) << fault.what;
  EXPECT_EQ((*text)["t"], brackets + "\"" + brackets);
  EXPECT_TRUE(ParseJson("// " + brackets + "\n{\"a\": 1 /* " + brackets + " */}", fault, true)) << fault.what;
  EXPECT_FALSE(ParseJson("// x\n{}", fault)) << "comments only when asked for";
}

TEST(JsonInput, DepthOfABuiltValue) {
  Json deep = 1;
  for (int i = 0; i < 100000; ++i) deep = Json::array({std::move(deep)});
  EXPECT_FALSE(JsonDepthWithin(deep));
  EXPECT_TRUE(JsonDepthWithin(Json(3)));
  EXPECT_TRUE(JsonDepthWithin(Json::parse(Nested(kMaxJsonDepth))));
  EXPECT_FALSE(JsonDepthWithin(Json::parse(Nested(kMaxJsonDepth + 1))));
  EXPECT_TRUE(JsonDepthWithin(Json::parse(Nested(3)), 3));
  EXPECT_FALSE(JsonDepthWithin(Json::parse(Nested(3)), 2));
}

TEST(JsonInput, IntegersOutsideIntReadAsAbsent) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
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
