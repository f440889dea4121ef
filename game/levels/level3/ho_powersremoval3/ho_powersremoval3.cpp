/*
 * Hands the shared list scene its parameters and replaces its win step. If the scene holds the win
 * animation, that plays under an interface lock and the frame's own win step runs from the
 * animation's callback; otherwise the frame's step runs at once.
 */
#include "game/levels/level3/ho_powersremoval3/ho_powersremoval3.hpp"

#include "engine/engine.hpp"

namespace curio::game {

namespace {
constexpr const char* kSounds = "audio/level3/sfx/aud_ho_powersremoval3_";
constexpr const char* kWinAnim = "anm_powersremoval3_win";
constexpr const char* kWinSound = "aud_ho_powersremoval3_6";
constexpr const char* kSkull = "spr_powersremoval3_blindskull3";

MarkedListParams SceneParams() {
  MarkedListParams p;
  p.name = HoPowersremoval3::kName;
  p.exit_room = "rm_sourcecore3";
  p.reward = "inv_blindskull3";
  p.marked = {{"obj_3", std::string(kSounds) + "5"},
              {"obj_4", std::string(kSounds) + "3"},
              {"obj_12", std::string(kSounds) + "4"}};
  p.drop_box = true;
  p.fade_before = true;
  return p;
}
}  // namespace

HoPowersremoval3::HoPowersremoval3(Game& game) : MarkedList(game, SceneParams()) {}

void HoPowersremoval3::Win() {
  auto& e = engine();
  if (!e.scene.Exists(kWinAnim)) {
    HoFrame::Win();
    return;
  }
  game.int_.Lock(true);
  game.cmn.AnimPlay(
      kWinAnim,
      [this] {
        auto& eng = engine();
        // Releases the lock taken before the animation, so the two calls stay paired and the won
        // dialog does not open under it.
        game.int_.Lock(false);
        HoFrame::Win();
        // The skull keeps full alpha up to 0.3 and reaches 0 at 0.6.
        if (eng.scene.Exists(kSkull))
          eng.anim.Play(kSkull, KeyRows(engine::Prop::Alpha, {{0, 1.0}, {0.3, 1.0}, {0.6, 0.0}}));
      },
      kWinSound);
}

}  // namespace curio::game
