#pragma once
// The sliders of the dialogs (custom mode, options): a knob x from 0 to 240 and a fill bar whose crop width is
// x + 15. A press on the track moves the knob under the cursor, a drag moves it with the cursor, and the drop
// puts the drag handle back onto the knob. Objects of slider s under the prefix p: the track "obj_<p>_<s>_scroll",
// the drag handle "<p>_<s>_scroll_slider", the knob "spr_<p>_<s>_scroll_slider", the fill "spr_<p>_<s>_scroll_crop".
#include <functional>
#include <string>
#include <vector>

#include "game/shell/game.hpp"

namespace curio::game::dialogs {

class DialogSliders {
 public:
  static constexpr double kWidth = 240;
  static constexpr double kCropExtra = 15;

  DialogSliders(Game& game, std::string prefix) : game_(game), prefix_(std::move(prefix)) {}

  std::string Track(const std::string& s) const { return "obj_" + prefix_ + "_" + s + "_scroll"; }
  std::string Handle(const std::string& s) const { return prefix_ + "_" + s + "_scroll_slider"; }
  std::string Knob(const std::string& s) const { return "spr_" + prefix_ + "_" + s + "_scroll_slider"; }
  std::string Crop(const std::string& s) const { return "spr_" + prefix_ + "_" + s + "_scroll_crop"; }

  // Binds the track press, the handle's drag start (the first drag step) and its drop; `self` finds the slider
  // set again when a trigger fires.
  void Bind(const std::vector<std::string>& sliders, std::function<DialogSliders*()> self);

  // The knob's x, 0 when the knob is missing.
  double KnobX(const std::string& s) const;
  // Handle and knob at x, the fill bar cropped to x + 15 (no clamping: a setting outside the range shows so).
  void Place(const std::string& s, double x);
  void SetCrop(const std::string& s, double x);
  static double Clamp(double x);

  // The three pointer steps; the pointer is in screen space.
  void Down(const std::string& s, Point pointer);
  void Drag(const std::string& s, Point pointer);
  void Drop(const std::string& s, Point pointer);

  // What the dialog does with a new x (ScrollSet), after a press, at every drag step and at the drop.
  std::function<void(const std::string& s, double x)> on_set;
  std::function<void(const std::string&s)> after_press, after_step, after_drop;

  double slider_offx = 0;
  bool is_slider_startdrag = false;

 private:
  double CursorX(Point pointer) const;
  Game& game_;
  std::string prefix_;
};

}  // namespace curio::game::dialogs
