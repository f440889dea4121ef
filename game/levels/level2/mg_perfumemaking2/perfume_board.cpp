/*
 * Keeps the state of the mix: the bottle under the pointer, the dropper's content, the drops in
 * the beaker and a flag for a drop still falling. PointerEnter() and PointerLeave() set the first,
 * and ReleaseDropper() moves an ingredient from bottle to dropper to beaker. EndPour() has to
 * follow each kPour, to clear the flag and judge the whole beaker. Save() and Load() carry just
 * the landed drops.
 */
#include "game/levels/level2/mg_perfumemaking2/perfume_board.hpp"

#include "game/levels/level2/saved_fields.hpp"

namespace curio::game {

namespace {
// 11 - 1 = 10, used both as the cap in Save() and the limit in Load(), so a saved list is not
// refused for its length.
constexpr int kMaxSaved = PerfumeBoard::kRecipeLength - 1;
}  // namespace

const std::array<PerfumeIngredient, 5>& PerfumeBoard::Ingredients() {
  // There is no water picture 5: alcohol uses picture 6.
  static const std::array<PerfumeIngredient, 5> ingredients = {{
      {"alcohol", "spr_perfumemaking2_alcohol", "pippete_spirt", "water6"},
      {"oil", "spr_perfumemaking2_oil", "pippete_oil", "water3"},
      {"arom_red", "obj_perfumemaking2_arom_red_use", "pippete_red", "water1"},
      {"arom_green", "obj_perfumemaking2_arom_green_use", "pippete_lime", "water4"},
      {"arom_yellow", "obj_perfumemaking2_arom_yellow_use", "pippete_yellow", "water2"},
  }};
  return ingredients;
}

const PerfumeIngredient* PerfumeBoard::Find(std::string_view id) {
  for (const PerfumeIngredient& i : Ingredients())
    if (id == i.id) return &i;
  return nullptr;
}

std::string PerfumeBoard::Highlight(std::string_view id) { return "spr_perfumemaking2_" + std::string(id) + "_add"; }

const std::array<const char*, PerfumeBoard::kRecipeLength>& PerfumeBoard::Recipe() {
  static const std::array<const char*, kRecipeLength> recipe = {
      "arom_red", "arom_yellow", "arom_red", "arom_green", "arom_yellow", "arom_red",
      "oil",      "alcohol",     "arom_red", "arom_green", "arom_green",
  };
  return recipe;
}

void PerfumeBoard::PointerEnter(std::string_view id) {
  // An unknown id leaves the current bottle as it was.
  if (Find(id)) mouse_ = std::string(id);
}

std::string PerfumeBoard::PointerLeave() {
  std::string left;
  left.swap(mouse_);
  return left;
}

PerfumeBoard::Release PerfumeBoard::ReleaseDropper(bool over_beaker) {
  // A bottle under the pointer takes precedence: the beaker counts just when there is none.
  if (mouse_.empty()) {
    if (over_beaker && !dropper_.empty()) {
      beaker_.push_back(dropper_);
      dropper_.clear();
      pouring_ = true;
      return Release::kPour;
    }
    return pouring_ ? Release::kBusy : Release::kPutBack;
  }
  if (dropper_.empty()) {
    dropper_ = mouse_;
    return Release::kFill;
  }
  if (dropper_ == mouse_) {
    dropper_.clear();
    return Release::kEmpty;
  }
  return Release::kNothing;
}

bool PerfumeBoard::FollowsRecipe() const {
  // Checked first, as the loop would otherwise read past the recipe's end.
  if (beaker_.size() > Recipe().size()) return false;
  for (size_t i = 0; i < beaker_.size(); ++i)
    if (beaker_[i] != Recipe()[i]) return false;
  return true;
}

PerfumeBoard::Check PerfumeBoard::EndPour() {
  pouring_ = false;
  // After red, yellow, red, a drop of oil fails against step four, arom_green, and all four drops
  // are lost.
  if (!FollowsRecipe()) {
    beaker_.clear();
    return Check::kWrong;
  }
  return beaker_.size() == Recipe().size() ? Check::kWon : Check::kRight;
}

void PerfumeBoard::Reset() {
  beaker_.clear();
  dropper_.clear();
  mouse_.clear();
  pouring_ = false;
}

void PerfumeBoard::Save(engine::Json& entry) const {
  // A drop still falling has not landed yet.
  size_t n = beaker_.size() - (pouring_ && !beaker_.empty() ? 1 : 0);
  // Four drops with the last still falling save three; a finished eleven save ten.
  if (n > static_cast<size_t>(kMaxSaved)) n = kMaxSaved;
  engine::Json list = engine::Json::array();
  for (size_t i = 0; i < n; ++i) list.push_back(beaker_[i]);
  entry["beaker_content"] = std::move(list);
}

bool PerfumeBoard::Load(const engine::Json& entry) {
  Reset();
  const engine::Json* it = level2::Field(entry, "beaker_content");
  if (!it || !it->is_array() || it->size() > static_cast<size_t>(kMaxSaved)) return false;
  // Collected aside, so one bad id leaves the beaker empty and not half filled.
  std::vector<std::string> beaker;
  for (const engine::Json& v : *it) {
    if (!v.is_string() || !Find(v.get<std::string>())) return false;
    beaker.push_back(v.get<std::string>());
  }
  beaker_ = std::move(beaker);
  return true;
}

}  // namespace curio::game
