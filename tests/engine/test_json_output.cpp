// The saved files' JSON text: the same text the library's dump writes, or for doubles the same value.
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>

#include "engine/json_output.hpp"
#include "support/fixture.hpp"

using namespace curio::engine;

namespace {

std::string Reference(const Json& v) { return v.dump(1, '\t', false, Json::error_handler_t::replace); }

TEST(JsonOutput, WritesTheSameTextAsDump) {
  std::string controls;
  for (int c = 0; c < 0x20; ++c) controls += static_cast<char>(c);
  controls += "\x7f/";
  const std::vector<Json> cases = {
      nullptr,
      true,
      false,
      0,
      -1,
      std::numeric_limits<int64_t>::min(),
      std::numeric_limits<int64_t>::max(),
      std::numeric_limits<uint64_t>::max(),
      "",
      "plain",
      "quote\" back\\slash",
      controls,
      "\xc3\xa9 \xe2\x82\xac \xf0\x9f\x98\x80",  // two, three and four bytes
      "\xff",
      "\x80 lone continuation",
      "\xc0\xaf overlong",
      "\xe0\x80\x80 overlong",
      "\xed\xa0\x80 surrogate",
      "\xf4\x90\x80\x80 above the last code point",
      "\xf5\x80",
      "cut at the end \xe2\x82",
      "cut in the middle \xe2\x82x",
      "\xf0\x9f\x98",
      "\xc3\xc3\xa9",  // the byte that breaks a sequence starts the next one
      Json::object(),
      Json::array(),
      {{"a", Json::object()}, {"b", Json::array()}, {"", ""}},
      Json::array({Json::array(), Json::object(), Json::array({Json::array()})}),
      {{"\n\xff key", 1}, {"z", {1, "two", nullptr, {{"x", false}}}}},
      Json::binary({1, 2, 255}),
      Json::binary({}, 7),
      {{"bin", Json::binary({9})}},
  };
  for (const Json& v : cases) EXPECT_EQ(JsonText(v), Reference(v)) << Reference(v);
}

TEST(JsonOutput, DoublesReadBackAsTheSameDoubles) {
  const double big = std::numeric_limits<double>::max();
  const std::vector<double> cases = {0.0,  -0.0, 1.0,  -2.5,   0.1, 1.0 / 3, 123456.789,        1e20,
                                     1e21, 1e22, 1e-7, 5e-324, big, -big,    9007199254740993.0};
  for (double d : cases) {
    const std::string text = JsonText(Json(d));
    const Json back = Json::parse(text);
    ASSERT_TRUE(back.is_number_float()) << text;
    EXPECT_EQ(back.get<double>(), d) << text;
    EXPECT_EQ(std::signbit(back.get<double>()), std::signbit(d)) << text;
  }
  for (double d : {std::nan(""), std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity()})
    EXPECT_EQ(JsonText(Json(d)), "null");
  // Inside a record and a list as well.
  const Json v = {{"f", {0.5, 1.0, -0.0}}, {"i", 1}};
  EXPECT_EQ(Json::parse(JsonText(v)).dump(), v.dump());
}

// A text longer than the first buffer, laid out for less, for as much and for more than it takes: the buffer
// is moved on in the middle of keys, escapes and numbers.
TEST(JsonOutput, ALongTextIsTheSameWhateverLengthWasExpected) {
  Json v = Json::object();
  for (int i = 0; i < 600; ++i)
    v[i % 3 ? "key" + std::to_string(i) : "k\"\xff" + std::to_string(i)] = {{"n", i * 37 - 500}, {"t", "\t\xe2\x82"}};
  // Keys and texts longer than the piece the text is written in at a time, plain and with escapes.
  for (size_t n : {size_t{3000}, size_t{5000}, size_t{20000}}) {
    std::string plain(n, 'p'), odd(n, 'o');
    for (size_t i = 0; i < n; i += 97) odd[i] = i % 2 ? '\n' : '\xff';
    v[plain] = odd;
    v["list"].push_back(plain);
    v["list"].push_back(odd);
  }
  const std::string want = Reference(v);
  for (size_t expected : {size_t{0}, size_t{1}, want.size() / 3, want.size(), want.size() * 4})
    EXPECT_TRUE(JsonText(v, expected) == want) << expected;  // not a diff of two long texts
}

// Short texts of the bytes where UTF-8 and escaping have their edges, against the library's answer.
TEST(JsonOutput, AnyBytesInATextAreWrittenAsDumpWritesThem) {
  const unsigned char edges[] = {0x00, 0x1f, '"',  '\\', 'a',  0x7f, 0x80, 0x8f, 0x90, 0x9f, 0xa0, 0xbf,
                                 0xc0, 0xc2, 0xdf, 0xe0, 0xe1, 0xed, 0xef, 0xf0, 0xf4, 0xf5, 0xff};
  std::mt19937 rng(7);
  for (int n = 0; n < 20000; ++n) {
    std::string s(rng() % 7, '\0');
    for (char& c : s) c = static_cast<char>(edges[rng() % sizeof edges]);
    const Json v = {{s, s}};
    ASSERT_EQ(JsonText(v), Reference(v)) << Reference(v);
  }
}

// Keys and texts of every length up to forty, plain or with one byte that needs an escape or a replacement at
// every place: the bytes beside those that do (0x1f and 0x20, 0x21 to 0x23, 0x5b to 0x5d, 0x7f and 0x80) and a
// well-formed two-byte sequence.
TEST(JsonOutput, EveryLengthAndPlaceOfAnEscapedByteIsWrittenAsDumpWritesIt) {
  const std::string plain_fill = " !#[]~a\x7f";
  const std::vector<std::string> odd = {std::string(1, '\0'), "\x1f",    "\"", "\\", "\x80", "\xff",
                                        "\xc3\xa9",           "\xe2\x82"};
  for (size_t n = 0; n <= 40; ++n) {
    std::string base(n, 'a');
    for (size_t i = 0; i < n; ++i) base[i] = plain_fill[(i * 7 + n) % plain_fill.size()];
    const Json whole = {{base, base}};
    ASSERT_EQ(JsonText(whole), Reference(whole)) << n;
    for (size_t at = 0; at < n; ++at)
      for (const std::string& bad : odd) {
        std::string s = base;
        s.replace(at, 1, bad);
        const Json v = {{s, s}};
        ASSERT_EQ(JsonText(v), Reference(v)) << n << " " << at;
      }
  }
  // Indents past a word of tabs, in records and in lists.
  Json deep = {{"leaf", 1}, {"list", {1, "two"}}};
  for (int depth = 0; depth < 12; ++depth) {
    deep = {{"level" + std::to_string(depth), deep}, {"list", {deep, Json::array()}}};
    ASSERT_EQ(JsonText(deep), Reference(deep)) << depth;
  }
}

// Saved files are read back by earlier and later builds alike: the layout is pinned as text, not only against the
// library's dump, for a state with escapes in keys and texts, nested records and lists, and every kind of number.
TEST(JsonOutput, ASavedStateIsLaidOutExactlyAsBefore) {
  const Json state = {
      {"format", 3},
      {"progress",
       {{"std",
         {{"get_item\"quoted\"", {{"done", 1}, {"found", {"spr_a", "tab\there"}}, {"start", true}}},
          {"see_note", {{"pages", Json::array()}, {"state", Json::object()}}}}}}},
      {"profile", {{"name", "Zo\xc3\xab \\ \x01 \xff"}, {"score", -12}, {"time", 2.5}, {"whole", 3.0}}},
      {"seed", std::numeric_limits<uint64_t>::max()},
      {"skipped", nullptr},
  };
  const std::string want =
      "{\n"
      "\t\"format\": 3,\n"
      "\t\"profile\": {\n"
      "\t\t\"name\": \"Zo\xc3\xab \\\\ \\u0001 \xef\xbf\xbd\",\n"
      "\t\t\"score\": -12,\n"
      "\t\t\"time\": 2.5,\n"
      "\t\t\"whole\": 3.0\n"
      "\t},\n"
      "\t\"progress\": {\n"
      "\t\t\"std\": {\n"
      "\t\t\t\"get_item\\\"quoted\\\"\": {\n"
      "\t\t\t\t\"done\": 1,\n"
      "\t\t\t\t\"found\": [\n"
      "\t\t\t\t\t\"spr_a\",\n"
      "\t\t\t\t\t\"tab\\there\"\n"
      "\t\t\t\t],\n"
      "\t\t\t\t\"start\": true\n"
      "\t\t\t},\n"
      "\t\t\t\"see_note\": {\n"
      "\t\t\t\t\"pages\": [],\n"
      "\t\t\t\t\"state\": {}\n"
      "\t\t\t}\n"
      "\t\t}\n"
      "\t},\n"
      "\t\"seed\": 18446744073709551615,\n"
      "\t\"skipped\": null\n"
      "}";
  EXPECT_EQ(JsonText(state), want);
}

// Large records inside large records, some entries needing escapes: the inner record's entries are walked while
// the outer's wait, each in its key order.
TEST(JsonOutput, LargeRecordsInsideLargeRecordsKeepTheirOrder) {
  Json state = Json::object();
  for (int i = 0; i < 90; ++i) {
    Json& inner = state["record" + std::to_string(i)];
    for (int k = 0; k < 70 + i; ++k)
      inner[k % 5 ? "event" + std::to_string(k) : "ev\"" + std::to_string(k)] = {{"done", k % 2}, {"found", {"a", k}}};
    state["value" + std::to_string(i)] = i;
  }
  const std::string want = Reference(state);
  EXPECT_TRUE(JsonText(state) == want);  // not a diff of two long texts
}

// A record built field by field is the record the brace list builds, whatever the kinds of its values.
TEST(JsonFields, MakeWhatABraceListMakes) {
  const std::string name = "itm_int_inventory_a_name_past_the_short_text";
  std::string moved = name;
  const Json nested = {{"x", 1}, {"list", {1, 2, 3}}};
  EXPECT_EQ(Fields("type", "use", "obj", name, "room", std::move(moved)),
            (Json{{"type", "use"}, {"obj", name}, {"room", name}}));
  EXPECT_EQ(Fields("n", 1, "d", 0.5, "b", true, "none", nullptr, "inner", nested),
            (Json{{"n", 1}, {"d", 0.5}, {"b", true}, {"none", nullptr}, {"inner", nested}}));
  EXPECT_EQ(Fields("k", 1, "k", 2), (Json{{"k", 1}, {"k", 2}})) << "the first of a repeated key counts";
  EXPECT_EQ(Fields("k", 1, "k", 2)["k"], 1);
  EXPECT_TRUE(Fields().is_object());
  EXPECT_TRUE(Fields().empty());
}

}  // namespace
