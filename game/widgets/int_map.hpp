#pragma once
// The map holder `int_map` ("assets/shared/interface/int_map"): the frame in which the chapter map opens and
// closes. It owns the open flag (`is_in_map` of the rules), the input guard during the fades and the release of
// the map's graphics on phones; the implementation `int_map_impl` draws the map and handles its clicks. While
// the map is closed its implementation is out of the scene.
#include "game/widgets/widget.hpp"

namespace curio::game {

class IntMap : public Widget {
 public:
  static constexpr const char* kName = "int_map";
  static constexpr const char* kPath = "assets/shared/interface/int_map";
  static constexpr const char* kImpl = "int_map_impl";
  static constexpr const char* kGuard = "int_map_input";
  explicit IntMap(Game& game);

  void Init(int z) override;
  // Opens the map with its fade-in.
  void Show() override;
  // Closes the map with its fade-out.
  void Close();
  void Hide() override { Close(); }
  void EventAnimEnd(const std::string& id) override;

 private:
  void SetOpenFlag(int on);
};

}  // namespace curio::game
