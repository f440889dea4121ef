#pragma once
// Story videos, the visibility and input of the game screen's widgets, and the voice ducking of music and
// ambience.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "game/shell/game.hpp"

namespace curio::game {

class AudioRules;

class VideoRules {
 public:
  // The chapter's operation after a story video; `skipped` is true when the player skipped it.
  using End = std::function<void(bool skipped)>;
  static constexpr double kSkipTime = 1.5;

  VideoRules(Game& game, AudioRules& audio) : game_(game), audio_(audio) {}

  // Silences everything, plays the video in the video dialog and, when it ends or is skipped (only the first of
  // the two counts), brings the ambience and a new background track back and calls the chapter's operation.
  // The skip operation defaults to the end operation.
  void PlayDialogVideo(const std::string& video, End on_end, End on_skip = {},
                       std::optional<double> skip_time = std::nullopt, std::optional<int> input_block = std::nullopt);

  // The widget roots of the game screen for the current progress type.
  std::vector<std::string> InterfaceWidgets() const;
  void InterfaceSetVisible(bool on);
  void InterfaceSetInput(bool on);

  void VolumeFadingOn();
  void VolumeFadingOff();

 private:
  Game& game_;
  AudioRules& audio_;
  bool fading_ = false;
  double voice_ = 0, soundtrack_ = 0, env_ = 0;
};

}  // namespace curio::game
