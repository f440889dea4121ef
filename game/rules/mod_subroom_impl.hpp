#pragma once
// The zoom-zone switcher's animation companion `subroom_impl` ("assets/levels/common/mod_subroom_impl"): the
// veil, the opening and closing animations of a zone and the choice of its frame.
#include <string>

#include "engine/json.hpp"
#include "game/shell/game.hpp"
#include "game/shell/module.hpp"

namespace curio::game {

class SubroomImpl : public GameModule {
 public:
  static constexpr const char* kName = "subroom_impl";
  explicit SubroomImpl(Game& game) : GameModule(game, kName) {}

  void Init() override;

  std::string BLACK = "spr_subroom_black_screen";
  std::string FRAME = "grd_int_frame_subroom_impl";
  double black_alpha = 0.8;
  double show_time = 0.5;
  double hide_time = 0.5;
  // True while an opening or closing animation runs.
  bool subroom_anim = false;

  // Start the animations; their end is reported to EventAnimEnd of `subroom` with the id.
  void Show(const std::string& id, const std::string& zone, Point start, Point end, const Json& free_option,
            const std::optional<Point>& button);
  void Hide(const std::string& id, const std::string& zone, Point start, Point end);

 private:
  // The zone's alpha, position and scale tracks and the veil's; the alpha track's end reports the id.
  void PlayZoneTracks(const std::string& zone, const std::string& id, const engine::Keyframes& alpha,
                      const engine::Keyframes& pos, const engine::Keyframes& scale, const engine::Keyframes& veil);
};

}  // namespace curio::game
