#pragma once
// This game's look of the hint sparkles, `int_effects_impl` ("assets/interface/int_effects_impl"): one particle
// sparkle per target name, 3 s from the last request for it.
#include <set>
#include <string>

#include "game/widgets/int_effects.hpp"

namespace curio::game {

class IntEffectsImpl : public IntEffectsLook {
 public:
  static constexpr const char* kName = "int_effects_impl";
  static constexpr const char* kPath = "assets/interface/int_effects_impl";
  static constexpr const char* kResource = "assets/interface/resources/effects_ho_hint";
  static constexpr double kSparkleTime = 3.0;
  explicit IntEffectsImpl(Game& game);

  void Init() override { running_.clear(); }
  void HoHintShowAnim(const std::string& target, double x, double y, const std::string& id) override;

  const std::set<std::string>& running() const { return running_; }
  static std::string Sparkle(const std::string& target) { return "pfx_int_effects_ho_hint_" + target; }
  static std::string Timer(const std::string& target) { return "tmr_int_effects_ho_hint_" + target; }

 private:
  std::set<std::string> running_;
};

}  // namespace curio::game
