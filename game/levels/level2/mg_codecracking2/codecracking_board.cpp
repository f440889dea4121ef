/*
 * Keeps the state of a two-sided plug puzzle as lit flags, one selection per side and a held wrong
 * pair, and answers each press with what it led to. Click changes the flags and hands over to
 * TestPair, which either leaves a matching pair lit or holds a wrong one until EndWrongPair. A
 * connected pair is not stored: Connected works it out from the lit flags and the fixed links, and
 * the win test, the input test and the save rest on that.
 */
#include "game/levels/level2/mg_codecracking2/codecracking_board.hpp"

#include "game/levels/level2/saved_fields.hpp"

namespace curio::game {

namespace {
// Left plug to right plug; left 6 and right 3 belong to nothing.
constexpr int kLinks[CodecrackingBoard::kPlugs] = {7, 5, 2, 6, 4, 0, 1};

bool ValidPlug(int plug) { return plug >= 1 && plug <= CodecrackingBoard::kPlugs; }

// The left plug whose link is right plug r, 0 for none.
int PartnerOf(int right) {
  for (int l = 1; l <= CodecrackingBoard::kPlugs; ++l)
    if (kLinks[l - 1] == right) return l;
  return 0;
}
}  // namespace

int CodecrackingBoard::Link(int left) { return ValidPlug(left) ? kLinks[left - 1] : 0; }

bool CodecrackingBoard::Lit(Side side, int plug) const {
  if (!ValidPlug(plug)) return false;
  return (side == Side::kLeft ? left_ : right_)[plug - 1] != 0;
}

bool CodecrackingBoard::Connected(int left) const {
  const int right = Link(left);
  return right != 0 && Lit(Side::kLeft, left) && Lit(Side::kRight, right);
}

bool CodecrackingBoard::TakesInput(Side side, int plug) const {
  if (!ValidPlug(plug)) return false;
  // A right plug is judged through its left partner. Right 3 has none, so PartnerOf gives 0,
  // Connected(0) is false and the plug keeps taking presses.
  return !Connected(side == Side::kLeft ? plug : PartnerOf(plug));
}

CodecrackingBoard::Press CodecrackingBoard::Click(Side side, int plug) {
  if (HoldingWrongPair() || !TakesInput(side, plug)) return Press::kIgnored;
  std::array<int, kPlugs>& states = States(side);
  int& active = side == Side::kLeft ? left_active_ : right_active_;
  if (states[plug - 1] == 0) {
    // With left 1 selected, a press on left 3 darkens 1 before 3 becomes the selection.
    if (active != 0) states[active - 1] = 0;
    states[plug - 1] = 1;
    active = plug;
  } else {
    states[plug - 1] = 0;
    active = 0;
  }
  return TestPair();
}

CodecrackingBoard::Press CodecrackingBoard::TestPair() {
  if (left_active_ == 0 || right_active_ == 0) return Press::kToggled;
  if (Link(left_active_) == right_active_) {
    // Dropping the selections but not the lit flags is what keeps the pair: left 1 and right 7
    // stay lit, and the next press has no former selection to darken.
    left_active_ = right_active_ = 0;
    return IsWin() ? Press::kWon : Press::kRightPair;
  }
  wrong_left_ = left_active_;
  wrong_right_ = right_active_;
  return Press::kWrongPair;
}

void CodecrackingBoard::EndWrongPair() {
  // Reset clears the held pair too, so a hold that runs out after a reset must stop here; the
  // lines below would index with 0 - 1.
  if (!HoldingWrongPair()) return;
  left_[wrong_left_ - 1] = 0;
  right_[wrong_right_ - 1] = 0;
  wrong_left_ = wrong_right_ = 0;
  left_active_ = right_active_ = 0;
}

bool CodecrackingBoard::IsWin() const {
  for (int l = 1; l <= kPlugs; ++l) {
    if (Link(l) == 0) {
      // Left 6 has no link, so it has to be dark instead of connected.
      if (Lit(Side::kLeft, l)) return false;
    } else if (!Connected(l)) {
      return false;
    }
  }
  return true;
}

void CodecrackingBoard::Reset() {
  left_ = {};
  right_ = {};
  left_active_ = right_active_ = 0;
  wrong_left_ = wrong_right_ = 0;
}

void CodecrackingBoard::Save(engine::Json& entry) const {
  engine::Json left = engine::Json::array(), right = engine::Json::array();
  for (int p = 1; p <= kPlugs; ++p) {
    left.push_back(Connected(p) ? 1 : 0);
    right.push_back(Connected(PartnerOf(p)) ? 1 : 0);
  }
  entry["left_plugs_states"] = std::move(left);
  entry["right_active_plug"] = std::move(right);
}

void CodecrackingBoard::Load(const engine::Json& entry) {
  const auto read = [&entry](const char* key, std::array<int, kPlugs>& out) {
    out = {};
    const engine::Json* it = level2::Field(entry, key);
    if (!it || !it->is_array() || it->size() != kPlugs) return;
    for (int p = 0; p < kPlugs; ++p) {
      const engine::Json& v = (*it)[p];
      if (v.is_number() && v.get<double>() == 1) out[p] = 1;
    }
  };
  // Clears the selections and the held pair as well; the reads below only fill the lit flags.
  Reset();
  read("left_plugs_states", left_);
  read("right_active_plug", right_);
}

}  // namespace curio::game
