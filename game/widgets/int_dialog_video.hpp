#pragma once
// The video frame `int_dialog_video` ("assets/shared/interface/int_dialog_video"): shows a story video full
// screen with a skip button that may come up only after a delay, and the subtitles the engine sends.
#include <string>

#include "game/widgets/widget.hpp"

namespace curio::game {

// The engine's subtitle command: {show: 1 shows the text key `text_id`, anything else hides the subtitle}.
inline constexpr const char* Command_Video_Subtitle = "Command_Video_Subtitle";

// What the video dialog needs of its look (`int_dialog_video_impl`, provided by a higher layer): the skip button's
// and the subtitle's animations, each of which reports its id at its end.
class DialogVideoLook {
 public:
  static constexpr const char* kName = "int_dialog_video_impl";
  virtual ~DialogVideoLook() = default;
  virtual void SkipShowAnim(const std::string& id) = 0;
  virtual void SubtitleShowAnim(const std::string& id) = 0;
  virtual void SubtitleHideAnim(const std::string& id) = 0;
};

class IntDialogVideo : public Widget {
 public:
  static constexpr const char* kName = "int_dialog_video";
  static constexpr const char* kPath = "assets/shared/interface/int_dialog_video";
  static constexpr const char* kSkipButton = "obj_int_dialog_video_skip";
  static constexpr const char* kSkipTimer = "tmr_int_dialog_video_skip";
  static constexpr const char* kInputArea = "obj_int_dialog_video_input";
  static constexpr const char* kSubtitle = "txt_int_dialog_video_subtitle";
  // The cut-scene name reported for a video without a name (the intro).
  static constexpr const char* kIntroName = "vid_entrypoint_vid_intro";
  explicit IntDialogVideo(Game& game);

  void Init(int z) override;
  using Widget::Show;
  // Ignored while a video is current.
  void Show(const std::string& video, int input_block, Callback skip, double skip_delay);
  void Hide() override;
  // Runs the skip function once per video.
  void SkipClick();
  const std::string& GetDialogVideoActive() const { return current_; }
  void ShowSubtitle(const Json& fields);
  void HideSubtitle();
  void EventAnimEnd(const std::string& id) override;

 private:
  std::string current_;
  bool open_ = false;  // a video is current (the intro's may have an empty name)
  Callback skip_;
  double delay_ = 0;
};

}  // namespace curio::game
