#pragma once
// The wallpaper-piece notice `int_screensavers` ("assets/interface/int_screensavers"): the pick-up of the
// twenty-four pieces (`spr_<zone>_screensaver_<c>_<n>`), their record `kelm_global.screensavers` with the count
// per chapter, and the notice whose button leads to the secret room.
#include "game/screen/int_bonus_notice.hpp"

namespace curio::game {

class IntScreensavers : public BonusNotice {
 public:
  static constexpr const char* kName = "int_screensavers";
  static constexpr const char* kPath = "assets/interface/int_screensavers";
  explicit IntScreensavers(Game& game);

  void Init(int z) override;
  // The chapter (1 to 4) a found piece counts for: the track's chapter, or in the expedition the event's own.
  int ChapterIndex(const std::string& event) const;

 protected:
  Json& Records() const override;
  void FillTables() override;
  void Taken(const std::string& event, bool fresh) override;
  void Recorded(const std::string& event, bool fresh) override;
  void Fill(const std::string& piece) override;
  void HideOthers() override;
  void MarkMore(const std::string& event) override;
  std::string IconKey(const std::string& piece) const override;
};

}  // namespace curio::game
