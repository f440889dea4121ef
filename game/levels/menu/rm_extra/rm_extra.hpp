#pragma once
// The extras room `rm_extra` of the menu level ("assets/levels/menu/rm_extra/mod_extra"): the bonus chapter, the
// replay and the expedition behind their story locks, the bonus rooms (loaded on first use, they come back here),
// and two sub-screens of its own: the music player and the wallpaper gallery (an art gallery lies in the scene
// too, with no control that opens it). The current track, wallpaper and art picture are published for the
// message dialogs that copy them.
#include <functional>
#include <map>
#include <string>

#include "engine/scene.hpp"
#include "game/shell/module.hpp"

namespace curio::game {

class RmExtra : public RoomModule {
 public:
  static constexpr const char* kName = "rm_extra";
  static constexpr const char* kPath = "assets/levels/menu/rm_extra/mod_extra";
  static constexpr int kTracks = 5, kPages = 5, kPictures = 8;
  static constexpr int kMusic = 2, kWallpaper = 3, kMainScreen = 4;
  static constexpr const char* kTrackNames[kTracks] = {"main_theme", "mystical", "dangerous_moment", "strange_things",
                                                       "hidden_object_theme"};

  explicit RmExtra(Game& game);

  void Init() override;
  void Open() override;
  void Close() override;

  // The main screen.
  void Play();
  void ButtonReplayroom();
  void ButtonExpeditionroom();
  void OpenBonusRoom(const std::string& room);
  void ButtonDownExit();
  void UpdateExtraScr(int n);
  void ActivateExtraScr(bool input, const std::string& root = {});

  // The music player.
  void AnimButtons(int track);
  void ExtraTrackSlider(int track = 0);
  void PlayExtraTrack(int track);
  void PauseExtraTrack(int track);
  void ButtonPlayTrack();
  void ButtonPlayCurrentTrack(int track);
  void ButtonNextTrack();
  void ButtonPrevTrack();
  void ButtonVolumeUp();
  void ButtonVolumeDown();
  void ButtonDownExtra();

  // The galleries ("wallpaper" or "art").
  void ChangePage(int step, const std::string& gallery);
  void PictureBig(const std::string& gallery, int i);
  void ButtonDownWallpaperBig();
  void Setwallpaper();
  void Saveart();

  // Public fields.
  int music_current = 1;
  int wallpaper_current_big = 1;
  int art_current_big = 1;
  bool music_is_play = false;
  std::map<std::string, int> art_current;  // the page on show, by gallery

 private:
  void BindControls();
  void Hover(const std::string& name, bool in, const std::string& screen = {});
  void MenuHover(bool in);
  void UpdateExtraScrEnd(int n);
  void SetTabClick(int n);
  void ButtonMusicDown(const std::string& kind, std::function<void()> then);
  void ShowPlayButton(bool pause);
  void ArmIcon(int track, bool playing);
  void StoppedLooks();
  void VolumeInput();
  int& Index(const std::string& gallery);
  int FirstPictureOn(const std::string& gallery, int page) const;

  int tab_current_ = kMainScreen;
  std::map<std::string, bool> bonus_loaded_;
  std::map<std::string, engine::Point> big_pos_;
  std::map<std::string, int> big_shown_;  // the thumbnail the big view came out of, by gallery
  std::function<void()> anim_end_;        // what the icon timer shows when it runs out
  bool first_music_ = true;
};

}  // namespace curio::game
