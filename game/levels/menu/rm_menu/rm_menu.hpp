#pragma once
// The main menu `rm_menu` ("assets/levels/menu/rm_menu/mod_menu"): play, options, profiles, quit, extras, the
// strategy guide and the links, the turning gear with its sub-menu, the bonus-chapter notice once per profile,
// and the menu ambience and music.
#include <string>

#include "game/shell/module.hpp"

namespace curio::game {

class RmMenu : public RoomModule {
 public:
  static constexpr const char* kName = "rm_menu";
  static constexpr const char* kPath = "assets/levels/menu/rm_menu/mod_menu";
  static constexpr double kGearStep = 0.785;  // an eighth of a turn, with pi taken as 3.14
  static constexpr double kGearTurn = 1.0, kGearRest = 0.5, kShield = 0.5;

  explicit RmMenu(Game& game);

  void Init() override;
  void PreOpen() override;
  void Open() override;
  void PreClose() override;
  void Close() override;

  void openGearSubMenu();
  void closeGearSubMenu();
  void gearOverAngle();
  void SetProfileText(const std::string& name);
  void GDPRDeleteData();
  void ButtonSetPos() {}
  void Save50OffButton();

  bool sub_menu_active = false;
  bool gear_wait = false;
  bool moregames_enabled = false;

 private:
  void Bind(const std::string& object, std::function<void()> action);
  void Play();
  void Extra();
  void CrossPromo();
  void Social();
  void MoreGames();
  void StoryNotices();
  void MenuSound();
};

}  // namespace curio::game
