#pragma once
// The date and time card `int_datetime` ("assets/interface/int_datetime"), which every start adds: a full-screen
// card that darkens the room on screen, types a date caption and then a time caption, and waits for a click that
// closes it and lights the room again.
#include <string>

#include "game/widgets/widget.hpp"

namespace curio::game {

class IntDatetime : public Widget {
 public:
  static constexpr const char* kName = "int_datetime";
  static constexpr const char* kCard = "obj_int_datetime";
  static constexpr const char* kDate = "txt_int_datetime_date";
  static constexpr const char* kTime = "txt_int_datetime_time";
  static constexpr double kFadeTime = 0.3;
  explicit IntDatetime(Game& game) : Widget(game, kName) {}

  void Init(int z) override;
  using Widget::Show;
  // Either suffix may be empty (nothing typed for it); a time is typed only after a date.
  void Show(const std::string& date, const std::string& time, Callback on_end);
  void Close();

  // The typing time of one caption, whatever its length.
  double ANIM_TIME = 1.0;

 private:
  void Type(const std::string& caption, const std::string& suffix, Callback then);
  void WaitForClick();

  Callback func_end_;
};

}  // namespace curio::game
