#include <gtest/gtest.h>

#include "engine/discard.hpp"

#include <memory>
#include <string>
#include <thread>
#include <tuple>
#include <utility>
#include <vector>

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

// Tells the thread it was freed on.
struct DiscardWitness {
  std::shared_ptr<std::thread::id>* freed_on = nullptr;
  std::vector<std::string> texts = std::vector<std::string>(200, std::string(40, 'x'));
  explicit DiscardWitness(std::shared_ptr<std::thread::id>* at) : freed_on(at) {}
  DiscardWitness(DiscardWitness&& o) noexcept
      : freed_on(std::exchange(o.freed_on, nullptr)), texts(std::move(o.texts)) {}
  ~DiscardWitness() {
    if (freed_on) *freed_on = std::make_shared<std::thread::id>(std::this_thread::get_id());
  }
};

TEST(Discarder, FreesOtherValuesOnItsThreadAndWaitsForThem) {
  engine::Discarder d;
  std::vector<std::shared_ptr<std::thread::id>> freed(30);
  for (int i = 0; i < 30; ++i) {
    d.Drop(std::make_tuple(DiscardWitness(&freed[i]), std::vector<int>(100, i)));
    if (i % 3 == 0) d.Put(ManyRows(50));  // both kinds in one queue
  }
  d.Wait();
  for (int i = 0; i < 30; ++i) {
    ASSERT_TRUE(freed[i]) << i;
    EXPECT_NE(*freed[i], std::this_thread::get_id()) << i;
  }
}

TEST(Discarder, FreesWhatIsLeftWhenItGoes) {
  // Under the leak checker a value still queued at the end would be reported.
  auto d = std::make_unique<engine::Discarder>();
  std::shared_ptr<std::thread::id> freed;
  for (int i = 0; i < 20; ++i) d->Put(ManyRows(2000));
  d->Drop(DiscardWitness(&freed));
  d.reset();
  EXPECT_TRUE(freed);
}

}  // namespace
}  // namespace curio::test
