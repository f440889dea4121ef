#pragma once
// The plain rules of the morphing collectibles: the numbers a collectible's name carries, the states one
// collectible goes through, and the two figures of the counter banner with what rolls when the count rises.
#include <optional>
#include <string>
#include <string_view>

namespace curio::game::morphing {

inline constexpr std::string_view kTag = "morphobject";
inline constexpr size_t kSuffix = 4;  // "_beg" or "_end"

// The chapter figure and the number of "..._morphobject_<c>_<n>_beg"; nothing when the name does not carry them.
struct Numbers {
  std::string chapter, number;
};
inline std::optional<Numbers> Parse(std::string_view name) {
  const size_t at = name.find(std::string(kTag) + "_");
  if (at == std::string_view::npos) return std::nullopt;
  std::string_view rest = name.substr(at + kTag.size() + 1);
  const size_t cut = rest.find('_');
  if (cut == std::string_view::npos || cut == 0 || rest.size() < cut + 1 + kSuffix + 1) return std::nullopt;
  Numbers n{std::string(rest.substr(0, cut)), std::string(rest.substr(cut + 1, rest.size() - cut - 1 - kSuffix))};
  return n;
}

// "morphobject_<c>_<n>" of a picture's name: from the tag to the end, less the state suffix.
inline std::string CollectibleOf(std::string_view sprite) {
  const size_t at = sprite.find(kTag);
  if (at == std::string_view::npos) return {};
  std::string_view rest = sprite.substr(at);
  return std::string(rest.substr(0, rest.size() >= kSuffix ? rest.size() - kSuffix : 0));
}

// One collectible: not started, then swapping between its two pictures (clickable only while it stands still),
// then picked (fading) and gone.
class Collectible {
 public:
  enum class Phase { NotStarted, Still, Swapping, Picked, Gone };

  void Start(bool beg_shown) {
    if (phase_ == Phase::Picked || phase_ == Phase::Gone) return;
    beg_shown_ = beg_shown;
    phase_ = Phase::Still;
  }
  // The cross-fade begins: both pictures lose input.
  bool BeginSwap() {
    if (phase_ != Phase::Still) return false;
    phase_ = Phase::Swapping;
    return true;
  }
  // The fade-in ended: the other picture is shown and takes input.
  void EndSwap() {
    if (phase_ != Phase::Swapping) return;
    beg_shown_ = !beg_shown_;
    phase_ = Phase::Still;
  }
  bool Pick() {
    if (phase_ != Phase::Still) return false;
    phase_ = Phase::Picked;
    return true;
  }
  void Gone() { phase_ = Phase::Gone; }

  Phase phase() const { return phase_; }
  bool BegShown() const { return beg_shown_; }
  bool Clickable() const { return phase_ == Phase::Still; }

 private:
  Phase phase_ = Phase::NotStarted;
  bool beg_shown_ = true;
};

// The banner's figures for a count of v: the new tens and ones, those of the count before (0 for a first count),
// and whether the tens figure rolls too. The banner has two figures: a count above 99 shows 99.
struct Figures {
  int left = 0, right = 0;
  int first_left = 0, first_right = 0;
  bool roll_left = false;
};
inline Figures CountFigures(int v) {
  const int shown = v < 0 ? 0 : (v > 99 ? 99 : v);
  const int before = v <= 0 ? 0 : (v - 1 > 99 ? 99 : v - 1);
  Figures f;
  f.left = shown / 10;
  f.right = shown % 10;
  f.first_left = before / 10;
  f.first_right = before % 10;
  f.roll_left = f.right == 0;
  return f;
}

// A swap interval: whole seconds from 3 to 15.
inline constexpr int kIntervalMin = 3, kIntervalMax = 15;

}  // namespace curio::game::morphing
