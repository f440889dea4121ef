#pragma once
// The plain rules of the ability button, the loupe and the scale panel: the chapter number a track's chapter key
// gives, the ability's travel table, the loupe's footprint lists and the scale panel's gauge with its spells.
#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace curio::game::tools {

// "level1" gives 1, "levelext" 4; anything else 0.
inline int ChapterNumber(std::string_view key) {
  if (key.size() <= 5 || key.substr(0, 5) != "level") return 0;
  const std::string_view rest = key.substr(5);
  if (rest == "ext") return 4;
  if (rest.size() == 1 && rest[0] >= '1' && rest[0] <= '9') return rest[0] - '0';
  return 0;
}

// ---- the ability button ----

// The room a time travel leads to from the room on screen; empty in a chapter without travels.
inline std::string AbilityTarget(int chapter, std::string_view room) {
  switch (chapter) {
    case 1:
      return room == "rm_mansionhallpast1" ? "rm_mansionhall1" : "rm_mansionhallpast1";
    case 2:
      if (room == "rm_mansionhallpast2") return "rm_mansionhall2";
      if (room == "rm_mansionhall2") return "rm_mansionhallpast2";
      return "rm_mansionhallpast3";
    case 3:
      if (room == "rm_portaritroompast3") return "rm_portraitroom3";
      if (room == "rm_mansionhallpast3") return "rm_mansionhall3";
      if (room == "rm_mansionhall3") return "rm_mansionhallpast3";
      if (room == "rm_gatespast3") return "rm_gates3";
      if (room == "rm_gates3") return "rm_gatespast3";
      return "rm_portaritroompast3";
    default:
      return {};
  }
}
inline const char* AbilityVideo(bool first_travel_of_chapter1) {
  return first_travel_of_chapter1 ? "vid_ability_transfer_past_epic" : "vid_ability_transfer_past_casual";
}
// The caption of a press while the charm cannot be used.
inline const char* AbilityDisabledCaption(int chapter, bool talked_to_richard) {
  return chapter == 1 && !talked_to_richard ? "bbt_button_ability_talkrichard" : "bbt_button_ability_disabled";
}

// ---- the loupe ----

inline std::vector<std::string> Footprints(int chapter) {
  if (chapter != 4) return {};
  return {"steps4_1", "steps4_2", "steps4_3", "steps4_4", "steps4_5"};
}

// ---- the scale panel ----

struct Spell {
  const char* name;
  int threshold;
};
inline constexpr std::array<Spell, 4> kSpells{{{"explosion", 2}, {"fly", 4}, {"sleep", 6}, {"heal", 8}}};
inline constexpr int kSegments = 8;
inline constexpr double kFullCrop = -320;

// The gauge: its fullness only rises, and each spell becomes available once, at its threshold.
class Gauge {
 public:
  // Raises the fullness one segment; answers the spell (1 to 4) that became available, or 0.
  int Increase() {
    ++fullness_;
    for (int n = 4; n >= 1; --n)
      if (fullness_ == kSpells[static_cast<size_t>(n - 1)].threshold) {
        available_[static_cast<size_t>(n - 1)] = true;
        return n;
      }
    return 0;
  }
  void UseUp(int n) {
    if (n >= 1 && n <= 4) available_[static_cast<size_t>(n - 1)] = false;
  }
  bool Available(int n) const { return n >= 1 && n <= 4 && available_[static_cast<size_t>(n - 1)]; }
  int fullness() const { return fullness_; }
  static double Crop(int fullness) { return kFullCrop / kSegments * fullness; }

 private:
  int fullness_ = 0;
  std::array<bool, 4> available_{};
};

}  // namespace curio::game::tools
