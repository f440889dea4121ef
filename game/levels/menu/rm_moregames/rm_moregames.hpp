#pragma once
// The more-games room `rm_moregames` ("assets/levels/menu/rm_moregames/mod_moregames"): 22 buttons, each opening
// a store page in the browser, and an exit back to the main menu. The link table comes from the configuration
// ("moregames_links": one record {"mac", "other"} per button); a missing or non-web link opens nothing.
#include <string>
#include <vector>

#include "game/shell/module.hpp"

namespace curio::game {

class RmMoregames : public RoomModule {
 public:
  static constexpr const char* kName = "rm_moregames";
  static constexpr const char* kPath = "assets/levels/menu/rm_moregames/mod_moregames";
  static constexpr int kButtons = 22;

  explicit RmMoregames(Game& game);

  void Init() override;
  void PreOpen() override;
  void Open() override;
  void Close() override;

  void ChangeURL(int i);
  void HoverIn(const std::string& short_name);
  void HoverOut(const std::string& short_name);

  struct Link {
    std::string mac, other;
  };
  std::vector<Link> links;

 private:
  std::string Highlight(const std::string& short_name) const;
};

}  // namespace curio::game
