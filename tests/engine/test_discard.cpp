#include <gtest/gtest.h>

#include "engine/discard.hpp"

namespace curio::test {
namespace {

using engine::Json;

Json ManyRows(int n) {
  Json j = Json::object();
  for (int i = 0; i < n; ++i) j["key" + std::to_string(i)] = {{"done", i}, {"room", "rm_" + std::to_string(i)}};
  return j;
}

TEST(Discarder, TakesEveryValueAndLeavesItNull) {
  engine::Discarder d;
  const std::vector<Json> values = {ManyRows(500), Json::array({1, 2, 3}), Json::object(), Json("text"), Json(3),
                                    Json()};
  for (Json v : values) {
    d.Put(std::move(v));
    EXPECT_TRUE(v.is_null()) << v.dump();
  }
  d.Wait();
  // Handed over again after the queue ran dry, and again while it is busy: each is freed, none is lost.
  for (int round = 0; round < 50; ++round) {
    Json a = ManyRows(100), b = ManyRows(10);
    d.Put(std::move(a));
    d.Put(std::move(b));
    if (round % 10 == 0) d.Wait();
  }
  d.Wait();
}

TEST(Discarder, FreesWhatIsLeftWhenItGoes) {
  // Under the leak checker a value still queued at the end would be reported.
  auto d = std::make_unique<engine::Discarder>();
  for (int i = 0; i < 20; ++i) d->Put(ManyRows(2000));
  d.reset();
}

}  // namespace
}  // namespace curio::test
