#pragma once
// The rules of the perfume mix: five ingredients, a dropper that holds one of them, the beaker that takes one
// drop per pour, and the eleven-drop recipe that every drop is checked against as it lands. No engine calls.
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "engine/json.hpp"

namespace curio::game {

struct PerfumeIngredient {
  const char* id;
  const char* drag_target;      // the object whose enter while dragging points at this bottle
  const char* dropper_picture;  // under the game's layers folder
  const char* water_picture;
};

class PerfumeBoard {
 public:
  static constexpr int kRecipeLength = 11;
  static constexpr int kFramesPerDrop = 3;

  static const std::array<PerfumeIngredient, 5>& Ingredients();
  // The ingredient of that id; nullptr for an unknown one.
  static const PerfumeIngredient* Find(std::string_view id);
  // The highlight of a bottle: "spr_perfumemaking2_<id>_add".
  static std::string Highlight(std::string_view id);
  static const std::array<const char*, kRecipeLength>& Recipe();

  // ---- the pointer over a bottle while the dropper is dragged ----
  void PointerEnter(std::string_view id);
  // Answers the id whose highlight goes off, empty when no bottle was under the pointer.
  std::string PointerLeave();
  const std::string& PointerIngredient() const { return mouse_; }
  const std::string& DropperIngredient() const { return dropper_; }

  // ---- releasing the dropper ----
  enum class Release {
    kPour,     // over the beaker with an ingredient: one drop goes in, the drop lands at EndPour
    kPutBack,  // over nothing: the dropper goes back on the table, keeping what it holds; the drag ends
    kBusy,     // over nothing while a drop is still landing: nothing changes
    kFill,     // over a bottle with an empty dropper: it takes that ingredient
    kEmpty,    // over the bottle of what it holds: it is emptied
    kNothing,  // over another bottle
  };
  // The release with the beaker test's answer (the dropper overlaps the beaker). Every answer but kPutBack
  // keeps the dropper on the pointer.
  Release ReleaseDropper(bool over_beaker);
  bool Pouring() const { return pouring_; }
  enum class Check {
    kRight,  // the beaker still follows the recipe
    kWon,    // the eleventh right drop
    kWrong,  // a drop out of the recipe: the beaker is emptied
  };
  // The poured drop has landed; the beaker is checked against the recipe.
  Check EndPour();

  const std::vector<std::string>& Beaker() const { return beaker_; }
  // The frame of the water animation: three per drop in the beaker, 0 when it is empty.
  int WaterFrame() const { return kFramesPerDrop * static_cast<int>(beaker_.size()); }
  // Entries 1 to n of the beaker equal recipe steps 1 to n; a beaker longer than the recipe is never right.
  bool FollowsRecipe() const;

  // Empties the beaker and the dropper and forgets the pointer's bottle.
  void Reset();

  // The saved `beaker_content`: the drops that have landed, at most the first ten (the winning drop is not kept:
  // the won event stands for it).
  void Save(engine::Json& entry) const;
  // Takes the saved drops when they are a list of at most ten known ids; otherwise the beaker stays empty and
  // the answer is false. The dropper and the pointer's bottle are not saved.
  bool Load(const engine::Json& entry);

 private:
  std::string dropper_, mouse_;
  std::vector<std::string> beaker_;
  bool pouring_ = false;
};

}  // namespace curio::game
