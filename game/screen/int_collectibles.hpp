#pragma once
// The collectible notice `int_collectibles` ("assets/interface/int_collectibles"): the pick-up of the twelve
// collectibles (`spr_<room>_collect_<c>_<n>`), their record `kelm_global.collect` and the notice whose button
// leads to the collectibles room.
#include "game/screen/int_bonus_notice.hpp"

namespace curio::game {

class IntCollectibles : public BonusNotice {
 public:
  static constexpr const char* kName = "int_collectibles";
  static constexpr const char* kPath = "assets/interface/int_collectibles";
  static constexpr const char* kTextParking = "obj_int_collectibles_text";
  explicit IntCollectibles(Game& game);

  void Init(int z) override;

 protected:
  Json& Records() const override;
  void FillTables() override;
  void Taken(const std::string& event, bool fresh) override;
  void Recorded(const std::string& event, bool fresh) override;
  void Fill(const std::string& piece) override;
  void HiddenEnd() override;
  void HideOthers() override;

 private:
  // The collectibles whose icon carries a caption object.
  std::vector<std::string> text_;
};

}  // namespace curio::game
