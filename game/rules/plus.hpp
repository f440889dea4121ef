#pragma once
// Plus markers of a complex inventory: an item of the strip lights its plus while one of its open events can be
// acted on now. The events come from the hint descriptors whose room is the complex inventory; the marker of an
// item is the particle system "fx_<item>_plus" and the picture "spr_<item>_plus". No chapter of this game shows
// such an inventory, so nothing calls these yet.
#include <string>
#include <utility>
#include <vector>

#include "game/shell/game.hpp"

namespace curio::game {

class CommonImpl;

class InvPlusRules {
 public:
  static constexpr const char* kRoom = "inv_complex_inv";
  static constexpr const char* kPlus = "assets/interface/resources/int_complex_inv/plus";
  static constexpr const char* kPlusOff = "assets/interface/resources/int_complex_inv/plus_na";
  static constexpr const char* kStrip = "obj_int_inventory";

  InvPlusRules(Game& game, CommonImpl& impl) : game_(game), impl_(impl) {}

  void Init();
  // Rebuilds the item table from the chapter's progress rows, then runs the check.
  void ArrInvPlus();
  void CheckInvPlus();
  void CheckInvPlusOnOff(const std::string& item, bool on);
  bool IsInvItemUsable(const std::string& use_place);

  // Per item, in the order of its first row, its events not done when the table was built.
  const std::vector<std::pair<std::string, std::vector<std::string>>>& table() const { return table_; }

 private:
  bool InStrip(const std::string& item) const;
  bool TakesInput(const Json& descriptor, const char* field) const;

  Game& game_;
  CommonImpl& impl_;
  std::vector<std::pair<std::string, std::vector<std::string>>> table_;
};

}  // namespace curio::game
