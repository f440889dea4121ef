// The engine's hot paths at a chapter's size and at ten times that: picking under a moving pointer, a frame in
// which many animations or timers end, a send to many subscribers, and a lookup among many objects.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/engine.hpp"

using namespace curio::engine;

namespace {

constexpr double kFrame = 1.0 / 60;
constexpr int kRoomObjects = 150;
constexpr int kHudWidgets = 18;

Handler Tapped() {
  return Handler([](const PointerEvent&) { return Json(); });
}

// The HUD's tappable buttons along the bottom, over everything.
void AddHud(Engine& e, const std::string& prefix) {
  for (int i = 0; i < kHudWidgets; ++i) {
    Object& w = e.scene.Create(prefix + std::to_string(i), Scene::kInterface);
    w.x = i * 56;
    w.y = 700;
    w.z = 100 + i;
    w.rect = {0, 0, 48, 48};
    w.triggers[Trigger::Down] = Tapped();
  }
}

// One frame while the pointer moves over the scene: the move's pick (with enter and leave) and the frame's
// advance.
void PointerMoveFrames(benchmark::State& state, Engine& e) {
  state.counters["objects"] = static_cast<double>(e.scene.Size());
  int step = 0;
  for (auto _ : state) {
    const double x = (step * 7) % 1024, y = (step * 13) % 768;
    ++step;
    e.input.Move(x, y);
    e.Advance(kFrame);
  }
}

// A chapter's scene: one room on screen under the level, the others parked under the hidden room hub, every
// object tappable, and the HUD over it all.
void BuildChapter(Engine& e, int rooms) {
  e.scene.At(Scene::kRoomHub).visible = false;
  for (int r = 0; r < rooms; ++r) {
    const std::string room = "rm_bench" + std::to_string(r);
    Object& ro = e.scene.Create(room, r == 0 ? Scene::kLevel : Scene::kRoomHub);
    ro.rect = {0, 0, 1024, 768};
    for (int i = 0; i < kRoomObjects; ++i) {
      const std::string name = "spr_" + room + "_" + std::to_string(i);
      Object& o = e.scene.Create(name, room);
      o.x = (i % 15) * 64;
      o.y = (i / 15) * 64;
      o.z = i % 7;
      o.rect = {0, 0, 48, 48};
      o.triggers[Trigger::Down] = Tapped();
      o.triggers[Trigger::Enter] = Tapped();
    }
  }
  AddHud(e, "btn_hud");
}

void BM_PointerMoveFrame(benchmark::State& state) {
  Engine e;
  BuildChapter(e, static_cast<int>(state.range(0)));
  PointerMoveFrames(state, e);
}
BENCHMARK(BM_PointerMoveFrame)->Arg(30)->Arg(300)->Unit(benchmark::kMicrosecond);

// A room of many small tappable objects in groups of 50, one group in five scaled and one in ten turned, with the
// HUD over it: most moves miss, so the pick walks every object.
void BuildGroupedRoom(Engine& e, int objects) {
  constexpr int kGroup = 50;
  Object& room = e.scene.Create("rm_benchgroups", Scene::kLevel);
  room.rect = {0, 0, 1024, 768};
  for (int g = 0; g * kGroup < objects; ++g) {
    const std::string group = "obj_benchgroup" + std::to_string(g);
    Object& go = e.scene.Create(group, "rm_benchgroups");
    go.x = (g % 10) * 100;
    go.y = (g / 10) * 75;
    if (g % 5 == 0) go.sx = go.sy = 0.9;
    if (g % 10 == 3) go.angle = 0.2;
    for (int i = 0; i < kGroup && g * kGroup + i < objects; ++i) {
      Object& o = e.scene.Create("spr_" + group + "_" + std::to_string(i), group);
      o.x = (i % 10) * 10;
      o.y = (i / 10) * 14;
      o.rect = {0, 0, 6, 6};
      o.triggers[Trigger::Down] = Tapped();
      o.triggers[Trigger::Enter] = Tapped();
    }
  }
  AddHud(e, "btn_hudgroups");
}

void BM_PointerMoveFrameGrouped(benchmark::State& state) {
  Engine e;
  BuildGroupedRoom(e, static_cast<int>(state.range(0)));
  PointerMoveFrames(state, e);
}
BENCHMARK(BM_PointerMoveFrameGrouped)->Arg(5000)->Unit(benchmark::kMicrosecond);

// One frame in which every running animation ends, each at its own time within the frame.
void BM_FrameAnimationsEnd(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  Engine e;
  std::vector<std::string> names;
  for (int i = 0; i < n; ++i) {
    names.push_back("spr_fade" + std::to_string(i));
    e.scene.Create(names.back(), Scene::kLevel);
  }
  int ended = 0;
  for (auto _ : state) {
    state.PauseTiming();
    for (int i = 0; i < n; ++i) {
      Keyframes k{Prop::Alpha, {}};
      k.Add(0, 0, {0}).Add(kFrame * (i + 1) / (n + 1), 1, {1});
      e.anim.Play(names[i], k, [&ended] { ++ended; });
    }
    state.ResumeTiming();
    e.Advance(kFrame);
  }
  benchmark::DoNotOptimize(ended);
}
BENCHMARK(BM_FrameAnimationsEnd)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

// One frame in which every playing timer ends, each firing its end trigger.
void BM_FrameTimersEnd(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  Engine e;
  std::vector<std::string> names;
  int ended = 0;
  for (int i = 0; i < n; ++i) {
    names.push_back("tmr_bench" + std::to_string(i));
    e.timers.Create(names.back(), Scene::kLevel, kFrame * (i + 1) / (n + 1));
    e.scene.Bind(names.back(), Trigger::End, Handler([&ended](const PointerEvent&) {
                   ++ended;
                   return Json();
                 }));
  }
  for (auto _ : state) {
    state.PauseTiming();
    for (const auto& name : names) e.timers.Play(name);
    state.ResumeTiming();
    e.Advance(kFrame);
  }
  benchmark::DoNotOptimize(ended);
}
BENCHMARK(BM_FrameTimersEnd)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

// A send that reaches every subscriber of its message, among subscribers of other messages.
void BM_BusSend(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  Bus bus;
  int got = 0;
  for (int i = 0; i < n; ++i) {
    bus.Subscribe("Event_Bench_Target", [&got](const Json&) { ++got; });
    bus.Subscribe("Event_Bench_Other" + std::to_string(i % 50), [&got](const Json&) { ++got; });
  }
  const Json fields = {{"value", 1}};
  for (auto _ : state) bus.Send("Event_Bench_Target", fields);
  benchmark::DoNotOptimize(got);
}
BENCHMARK(BM_BusSend)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

// Lookup by a 30-character name among many objects.
void BM_SceneLookup30Chars(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  Engine e;
  std::vector<std::string> names;
  names.reserve(n);
  for (int i = 0; i < n; ++i) {
    std::string name = "spr_chapter_room_object_" + std::to_string(i);
    name.resize(30, 'x');
    names.push_back(name);
    e.scene.Create(names.back(), Scene::kLevel);
  }
  size_t i = 0;
  for (auto _ : state) {
    std::string_view name = names[i];
    i = (i + 7919) % names.size();
    benchmark::DoNotOptimize(e.scene.Find(name));
  }
}
BENCHMARK(BM_SceneLookup30Chars)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMicrosecond);

}  // namespace
