// Message fields from outside: a wrong type reads as absent with a log line, numbers are clamped, and a receiver
// that throws costs only itself.
#include <limits>
#include <stdexcept>

#include "engine/bus.hpp"
#include "engine/log.hpp"
#include "engine/payload.hpp"
#include "support/fixture.hpp"

using namespace curio::engine;

namespace {

TEST(Payload, WrongTypesAndNullsReadAsAbsentWithALine) {
  Log log;
  // 1e300 is a valid double but lies beyond kMaxPlatformNumber and the range of int, so big and
  // small exercise the clamping on both sides.
  const Json fields = Json::parse(R"({"source": 5, "result": null, "name": "ann", "ok": true, "n": 2.9,
                                      "list": [1], "rec": {"a": 1}, "big": 1e300, "small": -1e300})");
  const Payload p("Event_X", fields, &log);
  EXPECT_EQ(p.Text("name"), "ann");
  EXPECT_EQ(p.Text("source"), std::nullopt);
  EXPECT_TRUE(log.Contains("Bus: Event_X: the field source is a number, not a text; it is read as absent"));
  EXPECT_EQ(p.Text("result"), std::nullopt);
  EXPECT_TRUE(log.Contains("the field result is null"));
  // The count is taken after the faulty reads, so the next read shows that a missing field adds no
  // line.
  const size_t lines = log.Lines().size();
  EXPECT_EQ(p.Text("missing"), std::nullopt);  // absent is no fault
  EXPECT_EQ(log.Lines().size(), lines);

  EXPECT_EQ(p.Flag("ok"), true);
  EXPECT_EQ(p.Flag("name"), std::nullopt);
  // The fraction is dropped, not rounded: 2.9 reads as 2.
  EXPECT_EQ(p.Int("n"), 2);
  EXPECT_EQ(p.Int("list"), std::nullopt);
  EXPECT_EQ(p.Number("big"), kMaxPlatformNumber);
  EXPECT_EQ(p.Number("small"), -kMaxPlatformNumber);
  // Int clamps before it narrows; in C++, converting 1e300 straight to int is undefined behaviour.
  EXPECT_EQ(p.Int("big"), std::numeric_limits<int>::max());
  EXPECT_NE(p.List("list"), nullptr);
  EXPECT_EQ(p.List("rec"), nullptr);
  EXPECT_NE(p.Record("rec"), nullptr);
  EXPECT_EQ(p.Record("name"), nullptr);
  // The fallback serves a field of the wrong type as well as a missing one.
  EXPECT_EQ(p.TextOr("source", "none"), "none");
}

TEST(Payload, FieldsThatAreNoRecordReadAsAbsent) {
  for (const Json& fields : {Json::array({1, 2}), Json("text"), Json(1e300), Json(true)}) {
    // A fresh log for each value, so a line from an earlier pass cannot satisfy the check below.
    Log log;
    const Payload p("Event_X", fields, &log);
    EXPECT_EQ(p.Text("source"), std::nullopt) << fields.dump();
    // An array's index does not work as a field name, even where element 0 is a number.
    EXPECT_EQ(p.Number("0"), std::nullopt) << fields.dump();
    EXPECT_TRUE(log.Contains("not a record")) << fields.dump();
  }
  Log log;
  // A default Json is null, which counts as an empty message and, unlike the values above, logs
  // nothing.
  EXPECT_EQ(Payload("Event_X", Json(), &log).Text("a"), std::nullopt);  // no fields at all
  EXPECT_TRUE(log.Lines().empty());
}

TEST(Payload, PlatformNumbersAreClampedAndNaNIsNone) {
  // NaN compares false with both bounds, so no clamped value could stand for it.
  EXPECT_EQ(PlatformNumber(std::numeric_limits<double>::quiet_NaN()), std::nullopt);
  EXPECT_EQ(PlatformNumber(std::numeric_limits<double>::infinity()), kMaxPlatformNumber);
  EXPECT_EQ(PlatformNumber(-1e300), -kMaxPlatformNumber);
  EXPECT_EQ(PlatformNumber(42.5), 42.5);
}

TEST(Bus, AReceiverThatThrowsIsLoggedAndTheOthersStillGetTheMessage) {
  Log log;
  Bus bus;
  bus.SetLog(&log);
  int after = 0;
  bus.Subscribe("Event_X", [](const Json&) { throw std::runtime_error("type must be string"); });
  // An int does not derive from std::exception, so it has no what() text and is logged as unknown.
  bus.Subscribe("Event_X", [](const Json&) { throw 7; });
  bus.Subscribe("Event_X", [&](const Json&) { ++after; });
  bus.Send("Event_X");
  bus.Send("Event_X");
  // Two sends, one count each: the throws of the first send do not stop the second.
  EXPECT_EQ(after, 2);
  EXPECT_TRUE(log.Contains("Error:: bus: a receiver of Event_X failed (type must be string); the message goes on"));
  EXPECT_TRUE(log.Contains("Error:: bus: a receiver of Event_X failed (an unknown exception)"));

  bus.Respond("Request_X", [](const Json&) -> Json { throw std::out_of_range("key"); });
  // A responder that throws gives the requester a null answer, and the exception does not reach
  // the caller.
  EXPECT_TRUE(bus.Request("Request_X").is_null());
  EXPECT_TRUE(log.Contains("Error:: bus: a receiver of Request_X failed (key)"));
}

}  // namespace
