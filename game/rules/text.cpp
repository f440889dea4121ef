#include "game/rules/text.hpp"

#include <fmt/printf.h>

#include "engine/engine.hpp"
#include "game/shell/track.hpp"
#include "game/shell/saved_state.hpp"

namespace curio::game {

namespace {
constexpr const char* kBbtRecord = "bbt";
constexpr const char* kWrongRecord = "wrongapply";
constexpr const char* kWrongKey = "bbt_wrongapply";
constexpr const char* kWrongSound = "audio/aud_wrongapply";
constexpr const char* kTimerParent = "cmn_timers";
constexpr int kWrongVariants = 3;
constexpr int kWrongSounds = 3;
constexpr int kRandomTries = 32;

// A number from lo to hi that differs from `last` (any when `last` is outside the range).
int DrawOther(engine::Random& random, int lo, int hi, int last) {
  if (last < lo || last > hi || hi <= lo) return random.Int(lo, hi);
  const int v = random.Int(lo, hi - 1);
  return v >= last ? v + 1 : v;
}
}  // namespace

bool CaptionRules::TextsOn() const { return ModeAllows(game_, "text"); }

std::string CaptionRules::Suffix() const { return game_.prg.current == "scr" ? "_sc" : ""; }

void CaptionRules::Caption(const std::string& key) { game_.interface.BBTShow(key, Json::object()); }

void CaptionRules::ShowBbt(const std::string& key, int count, bool random) {
  if (!TextsOn()) return;
  const std::string suffix = Suffix();
  auto& e = game_.engine;
  if (e.settings.cheat) {
    const std::string text = e.strings.Get(key + suffix);
    if (text.empty() || text.find("bbt") != std::string::npos)
      e.log.Write("Error:: Text not found for " + key + suffix);
  }
  Json& rec = state::Obj(game_.kelm_global(), kBbtRecord);
  if (count <= 1) {
    Caption(key + suffix);
    return;
  }
  int entry = state::Int(rec, key, 1);
  if (random) {
    // The entry holds the variant shown last; an absent one counts as 1, so the first is never variant 1.
    const int v = DrawOther(e.random, 1, count, entry);
    rec[key] = v;
    Caption(fmt::sprintf("%s_%d%s", key, v, suffix));
    return;
  }
  // The entry holds the variant to show next; one outside the range (a count that shrank) starts over.
  if (entry < 1 || entry > count) entry = 1;
  Caption(fmt::sprintf("%s_%d%s", key, entry, suffix));
  rec[key] = entry >= count ? 1 : entry + 1;
}

void CaptionRules::WrongApply() {
  if (!TextsOn()) return;
  Json& rec = state::Obj(game_.kelm_global(), kWrongRecord);
  auto& random = game_.engine.random;
  const int sound = random.Int(1, kWrongSounds);
  const int variant = DrawOther(random, 1, kWrongVariants, state::Int(rec, kWrongKey, 0));
  rec[kWrongKey] = variant;
  Caption(fmt::sprintf("%s_%d", kWrongKey, variant));
  Sfx(game_, fmt::sprintf("%s%d", kWrongSound, sound));
}

int CaptionRules::FreeDelayedNumber() {
  auto& e = game_.engine;
  auto held = [&e](int n) { return e.scene.Exists(fmt::sprintf("%s%d", kDelayedTimerPrefix, n)); };
  for (int i = 0; i < kRandomTries; ++i) {
    const int n = e.random.Int(1, kDelayedNumbers);
    if (!held(n)) return n;
  }
  // Crowded: walk the range from a random start, and past its end when every number is held, so the call is
  // never lost and the search always ends.
  const int start = e.random.Int(1, kDelayedNumbers);
  for (int i = 0; i < kDelayedNumbers; ++i) {
    const int n = (start - 1 + i) % kDelayedNumbers + 1;
    if (!held(n)) return n;
  }
  int n = kDelayedNumbers + 1;
  while (held(n)) ++n;
  return n;
}

std::string CaptionRules::DelayedCall(double delay, std::function<void()> op) {
  auto& e = game_.engine;
  const std::string name = fmt::sprintf("%s%d", kDelayedTimerPrefix, FreeDelayedNumber());
  e.timers.Create(name, e.scene.Exists(kTimerParent) ? kTimerParent : engine::Scene::kLevelInternal, delay);
  e.scene.Bind(name, engine::Trigger::End, engine::Handler([&e, name, op = std::move(op)](const engine::PointerEvent&) {
                 auto run = op;  // the timer's deletion takes this handler with it
                 e.scene.Delete(name);
                 if (run) run();
                 return Json();
               }));
  e.timers.Play(name);
  return name;
}

}  // namespace curio::game
