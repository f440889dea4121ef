/*
 * Declares the panel look together with its fixed values: colours, the two rest heights, slide
 * time, string keys and effect paths. The one piece of state declared here is the normal row
 * colour, which SetColor can replace and Init sets back.
 */
#pragma once
// This game's look of the hidden-object task panel, `int_taskpanel_impl` ("assets/interface/int_taskpanel_impl"):
// the row colours and text, the slides and the collect effect on a found object.
#include <string>

#include "game/widgets/int_taskpanel.hpp"

namespace curio::game {

// Colour components as fractions, where 1 is full strength.
struct RowColour {
  double r = 0, g = 0, b = 0;
};

class IntTaskPanelImpl : public IntTaskPanelLook {
 public:
  static constexpr const char* kName = "int_taskpanel_impl";
  static constexpr const char* kPath = "assets/interface/int_taskpanel_impl";
  // Takes precedence over the other two colours when a row is marked.
  static constexpr RowColour kMarked{1, 0.3203125, 0.48046875};
  static constexpr RowColour kComplete{0.21875, 0.71875, 0.59765625};
  static constexpr RowColour kNormal{0.933594, 0.8125, 0.628906};
  static constexpr int kTextSize = 17;
  // The hidden position is 92 units further along y than the shown one, and a slide covers that in
  // 0.6 s.
  static constexpr double kShownY = 700, kHiddenY = 792, kSlideTime = 0.6;
  static constexpr const char* kPattern = "str_int_taskpanel_pattern";
  // Used for a count above 1.
  static constexpr const char* kPatternMultiple = "str_int_taskpanel_pattern_multiple";
  static constexpr const char* kCollectSound = "audio/aud_hide_sfx";
  static constexpr const char* kCollectEffect = "assets/interface/resources/effects_ho";

  explicit IntTaskPanelImpl(Game& game) : IntTaskPanelLook(game, kName) {}

  void Init() override;
  void ShowAnim(const std::string& id) override;
  void HideAnim(const std::string& id) override;
  void SetTask(int row, const TaskRowDisplay& display) override;
  void MarkTaskAnim(int row, const std::string& id) override;
  void UnmarkTaskAnim(int row, const std::string& id) override;
  void CompleteTaskAnim(const std::string& object, int row, int remaining, const std::string& id, bool no_sound,
                        bool no_effect) override;
  // Replaces the normal colour.
  void SetColor(double r, double g, double b) { normal_ = {r, g, b}; }

  // The row number is the only link between a row's text and its highlight: row 2 owns
  // "txt_int_taskpanel_task_2" and "spr_int_taskpanel_task_2".
  static std::string RowText(int row) { return "txt_int_taskpanel_task_" + std::to_string(row); }
  static std::string RowHighlight(int row) { return "spr_int_taskpanel_task_" + std::to_string(row); }

 private:
  void Slide(double from, double to, int kind, const std::string& id);
  void Recolour(int row, const RowColour& c);

  // Read whenever a row is set or unmarked, so a change does not reach rows already drawn until
  // then.
  RowColour normal_ = kNormal;
};

}  // namespace curio::game
