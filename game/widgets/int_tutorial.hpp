#pragma once
// The tutorial bubble `int_tutorial` ("assets/shared/interface/int_tutorial"): one page of the in-game
// tutorial with its pointer arrows and answer buttons. A press on a button sends `Event_Tutorial_Click`.
#include <string>

#include "game/widgets/widget.hpp"

namespace curio::game {

// What the tutorial card needs of its look (`int_tutorial_impl`, provided by a higher layer): the card's opening
// at a size, which reports the id at its end, and its pointing arrows (counted from 1).
class TutorialLook {
 public:
  static constexpr const char* kName = "int_tutorial_impl";
  virtual ~TutorialLook() = default;
  virtual void ShowAnimSized(const std::string& id, engine::Point size) = 0;
  virtual void ArrowShow(int i, const engine::Json& arrow) = 0;
  virtual void ArrowHide(int i) = 0;
};

class IntTutorial : public Widget {
 public:
  static constexpr const char* kName = "int_tutorial";
  static constexpr const char* kPath = "assets/shared/interface/int_tutorial";
  static constexpr const char* kText = "txt_int_tutorial";
  static constexpr const char* kImplRoot = "int_tutorial_impl";
  static constexpr const char* kShield = "obj_int_tutorial_input";
  static constexpr const char* kCatcher = "obj_int_tutorial_transpanent";
  static constexpr const char* kTimer = "tmr_int_tutorial";
  explicit IntTutorial(Game& game);

  enum class Phase { Closed, Showing, Shown, Closing };

  void Init(int z) override;
  using Widget::Show;
  // Ignored unless the bubble is closed.
  void Show(const std::string& key, bool input, engine::Point at, const Json& arrows);
  // Ignored unless the bubble is shown.
  void Hide() override;
  bool IsActive() const { return phase_ != Phase::Closed; }
  bool GetTutorialActive();
  void MouseDown(const std::string& button_id);
  void ForceShowEnd();
  void ForceHideEnd();
  void EventAnimEnd(const std::string& id) override;

  Phase phase() const { return phase_; }

 private:
  Phase phase_ = Phase::Closed;
  bool input_ = false;
  int arrows_ = 0;
};

}  // namespace curio::game
