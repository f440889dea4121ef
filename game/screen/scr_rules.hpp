#pragma once
// The plain rules of the timed search's progress bar and clock: the clock's H:MM:SS split, the places of its five
// rolling digit strips and the medal limits; the six progress segments; the state each medal shows.
#include <array>
#include <cmath>
#include <string>

namespace curio::game::scr {

// ---- the clock ----

struct Hms {
  int h = 0, m = 0, s = 0;
};

// Whole seconds of a time: a damaged negative or endless one counts as 0, a huge one stops at a thousand years.
inline long long WholeSeconds(double t) {
  constexpr double kMost = 3.2e10;
  if (!std::isfinite(t) || t <= 0) return 0;
  return static_cast<long long>(t < kMost ? t : kMost);
}

inline Hms Split(double t) {
  const long long w = WholeSeconds(t);
  Hms r;
  r.h = static_cast<int>(w / 3600);
  r.m = static_cast<int>((w - 3600LL * r.h) / 60);
  r.s = static_cast<int>(w - 3600LL * r.h - 60LL * r.m);
  return r;
}

// A tens strip holds 0 1 2 3 4 5 0 (seven places), a ones strip 0 1 ... 9 0 (eleven); a 0 stands at the lower end.
inline constexpr std::array<double, 7> kTensY{138, 96, 48, 1, -45, -91, -136};
inline constexpr std::array<double, 11> kOnesY{230, 188, 138, 93, 47, 1, -45, -92, -137, -184, -231};

inline int TensPlace(int v) {
  const int p = v / 10 % 6 + 1;
  return p == 1 ? 7 : p;
}
inline int OnesPlace(int v) {
  const int p = v % 10 + 1;
  return p == 1 ? 11 : p;
}

// The five digits: the hours' ones figure, the minutes' tens and ones, the seconds' tens and ones.
inline constexpr int kDigits = 5;
inline bool IsTens(int digit) { return digit == 2 || digit == 4; }
inline int LastPlace(int digit) { return IsTens(digit) ? 7 : 11; }
inline double PlaceY(int digit, int place) {
  return IsTens(digit) ? kTensY[static_cast<size_t>(place - 1)] : kOnesY[static_cast<size_t>(place - 1)];
}
// The place each digit rolls to for a time (digit 1 first).
inline std::array<int, kDigits> Places(double t) {
  const Hms x = Split(t);
  return {OnesPlace(x.h), TensPlace(x.m), OnesPlace(x.m), TensPlace(x.s), OnesPlace(x.s)};
}
// The figure a digit shows at a place.
inline int Figure(int digit, int place) { return (place - 1) % (IsTens(digit) ? 6 : 10); }
// What the five digits read, as "H:MM:SS".
inline std::string Reading(double t) {
  const auto p = Places(t);
  std::string r;
  for (int d = 1; d <= kDigits; ++d) {
    r += static_cast<char>('0' + Figure(d, p[static_cast<size_t>(d - 1)]));
    if (d == 1 || d == 3) r += ':';
  }
  return r;
}

// The medals the clock takes away when its time reaches them.
struct Limit {
  double seconds;
  const char* medal;
};
inline constexpr std::array<Limit, 2> kLimits{{{360, "less_6minutes"}, {720, "less_12minutes"}}};

// ---- the progress bar ----

inline constexpr std::array<const char*, 4> kMedals{"win_scr", "less_12minutes", "less_6minutes", "no_hint"};
inline constexpr std::array<const char*, 6> kSegmentEvents{"get_puppet_scr",  "get_top_hat_scr",  "get_hourglass_scr",
                                                           "get_compass_scr", "get_lollipop_scr", "get_cameo_scr"};

enum class MedalState { Earned, Possible, Lost };
// Earned for good wins over still possible in the run, possible over lost.
inline MedalState Medal(bool earned, bool possible) {
  if (earned) return MedalState::Earned;
  return possible ? MedalState::Possible : MedalState::Lost;
}
// Alphas of the medal, its earned mark and its lost picture.
struct MedalAlphas {
  double medal, done, off;
};
inline MedalAlphas Alphas(MedalState s) {
  switch (s) {
    case MedalState::Earned:
      return {1, 1, 0};
    case MedalState::Possible:
      return {1, 0, 0};
    case MedalState::Lost:
      break;
  }
  return {0, 0, 1};
}

}  // namespace curio::game::scr
